#pragma once
// The style sheets of an SVG file: the rules of its "style" elements, with
// type, class and id selectors ("path", ".leg", "#a", "text.station", "*",
// several separated by commas), and the value a property takes on an
// element from them (the most specific rule, then the last one written).
//
// A rule with another selector (descendants, children, pseudo-classes,
// attributes) and an "@" block (fonts, media) apply to nothing: the reader
// names them in its message of what it does not draw.
//
// The rules are indexed by the part of their selector an element must
// carry (its id, else its first class, else its type, else none) and by
// the properties they declare: the value of a property on an element looks
// only at the rules declaring it under the element's id, classes, type and
// the universal selector, each list kept from the most specific and latest
// rule, so that reading a sheet of many rules over many elements stays
// linear in the rules and the elements.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/xml_document.h"

namespace drawing {

struct TSelecteurCSS {
  std::string Type;  // empty: any element
  std::string Id;
  std::vector<std::string> Classes;
  int Specificite = 0;  // ids * 10000 + classes * 100 + types
};

struct TRegleCSS {
  TSelecteurCSS Selecteur;
  std::string Declarations;  // as in a "style" attribute
};

class TFeuilleStyleSVG {
 public:
  // Adds the rules of a style sheet's text after those already read.
  void Ajoute(std::string_view texte);
  bool Vide() const { return regles_.empty(); }

  // The value of the property that the rules give the element; false when
  // no rule matching it declares the property.
  bool Valeur(platform::XmlNode element, std::string_view propriete, std::string_view& valeur) const;

  bool SelecteursIgnores = false;  // a rule with a selector of another kind was met
  bool BlocsIgnores = false;       // an "@" block was met
  // The selectors of every kind read, with those of the "@" blocks (each
  // comma or rule in them counted as one): what a renderer matching every
  // selector against every element would try per element.
  int64_t Selecteurs = 0;
  // Past MaxSelecteurs, the rules after are not kept: the file is refused.
  static constexpr int64_t MaxSelecteurs = 1'000'000;
  bool TropDeSelecteurs() const { return Selecteurs > MaxSelecteurs; }
  bool RenvoieUrl = false;  // a declaration of a rule names a "url(…)"

 private:
  // A rule declaring a property: where its value lies in its declarations.
  struct TEntree {
    int Specificite;
    uint32_t Regle;
    uint32_t Debut, Longueur;
  };
  using TListe = std::vector<TEntree>;
  const TListe* Liste(char sorte, std::string_view nom, std::string_view propriete) const;
  void Indexe(uint32_t regle);
  void Trie() const;

  std::vector<TRegleCSS> regles_;
  // By sort of key ('#' id, '.' class, 't' type in lower case, '*' none),
  // key and property in lower case, separated by a nul byte.
  mutable std::unordered_map<std::string, TListe> index_;
  mutable bool trie_ = true;
};

// Whether the element matches the selector.
bool Correspond(const TSelecteurCSS& s, platform::XmlNode element);
// Whether the element's "class" list holds that class.
bool PorteClasse(platform::XmlNode element, std::string_view classe);

}  // namespace drawing
