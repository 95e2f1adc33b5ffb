#pragma once
// The style sheets of an SVG file: the rules of its "style" elements, with
// type, class and id selectors ("path", ".leg", "#a", "text.station", "*",
// several separated by commas), and the value a property takes on an
// element from them (the most specific rule, then the last one written).
//
// A rule with another selector (descendants, children, pseudo-classes,
// attributes) and an "@" block (fonts, media) apply to nothing: the reader
// names them in its message of what it does not draw.  A statement
// ("@charset", "@namespace", "@import …;") ends at its semicolon, and the
// rules after it are read.  An "@import" of a "data:" URL of type text/css
// ("url(data:text/css,…)", its text percent-encoded or in base64, or the
// same URL as a string) is read where it stands, as a renderer reads it,
// its own imports with it; any other import (a file, another type, a media
// condition after the URL) is not read, and is named as such.
//
// Adding a sheet only cuts it into rules and counts its selectors.  A sheet
// serves one document: the first value asked indexes the rules for the
// document of the element it is asked for.  Each selector goes under the
// part it requires (its id, one of its classes, its type, else none) that
// the fewest elements of that document carry; a selector of a part no
// element carries matches none and is left out, and a rule's declarations
// are read once, when one of its selectors is kept.  An element looks each
// of its own parts up once, so that it tries only the rules that it may
// match, each once; for each part and property the list of the selectors
// declaring it is kept from the most specific and latest one, made the
// first time it is needed.  Reading a sheet of many rules over many
// elements stays linear in the sheet and the elements.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml_document.h"

namespace drawing {

class TFeuilleStyleSVG {
 public:
  TFeuilleStyleSVG();
  ~TFeuilleStyleSVG();
  TFeuilleStyleSVG(const TFeuilleStyleSVG&) = delete;
  TFeuilleStyleSVG& operator=(const TFeuilleStyleSVG&) = delete;

  // Adds the rules of a style sheet's text after those already read.
  void Ajoute(std::string_view texte);
  // No selector of a kind it reads was met.
  bool Vide() const { return selecteursLus_ == 0; }

  // The value of the property that the rules give the element, an element
  // of the same document as the first one asked; false when no rule
  // matching it declares the property, or once the selectors tried in vain
  // passed MaxEssaisRates.
  bool Valeur(platform::XmlNode element, std::string_view propriete, std::string_view& valeur) const;

  bool SelecteursIgnores = false;  // a rule with a selector of another kind was met
  bool BlocsIgnores = false;       // an "@" block was met
  bool ImportsIgnores = false;     // an "@import" that is not read was met
  // The selectors of every kind read, with those of the "@" blocks (each
  // comma or rule in them counted as one) and of the sheets imported: what
  // a renderer matching every selector against every element would try per
  // element.
  int64_t Selecteurs = 0;
  // Past MaxSelecteurs, the rules after are not kept: the file is refused.
  static constexpr int64_t MaxSelecteurs = 1'000'000;
  bool TropDeSelecteurs() const { return Selecteurs > MaxSelecteurs; }
  // Imports within imports past MaxImbricationImports levels, or the texts
  // imported past MaxOctetsImportes bytes once decoded, are not read: the
  // file is refused.
  static constexpr int MaxImbricationImports = 16;
  static constexpr int64_t MaxOctetsImportes = 128 << 20;
  bool ImportsHorsBornes = false;
  bool RenvoieUrl = false;       // a rule's declarations name a "url(…)"
  bool NommeMarqueurs = false;   // a rule's declarations name a "marker"

  // The declarations read (each block once, when the index is made); the
  // selectors tried on an element, and those of them that did not match it.
  mutable int64_t DeclarationsLues = 0;
  mutable int64_t Essais = 0;
  mutable int64_t EssaisRates = 0;
  // Past this many selectors tried in vain, no value is given any more: the
  // file is refused (an ordinary sheet, each rule under its rarest part,
  // tries hardly any in vain).
  int64_t MaxEssaisRates = 20'000'000;
  bool TropDEssais() const { return EssaisRates > MaxEssaisRates; }

 private:
  // A rule as read: its selectors from Debut to Accolade in its text, its
  // declarations from Accolade + 1 to Fin.
  struct TRegleLue {
    uint32_t Texte, Debut, Accolade, Fin;
  };
  struct TIndex;
  void AjouteTexte(std::string_view texte, int niveau);
  void Importe(std::string_view prelude, int niveau);
  void Indexe(platform::XmlNode element) const;

  // The texts read, without their comments: the rules' selectors and
  // declarations are read in them.
  std::vector<std::unique_ptr<const std::string>> textes_;
  std::vector<TRegleLue> regles_;
  int64_t selecteursLus_ = 0;
  int64_t octetsImportes_ = 0;
  mutable std::unique_ptr<TIndex> index_;
};

// Calls f on each element of the tree under racine, racine first, in
// document order, without recursion.
template <class F>
void ParcourtElements(platform::XmlNode racine, F&& f) {
  for (platform::XmlNode n = racine;;) {
    f(n);
    if (const platform::XmlNode fils = n.FirstChild()) {
      n = fils;
      continue;
    }
    while (!(n == racine) && !n.NextSibling()) n = n.Parent();
    if (n == racine) return;
    n = n.NextSibling();
  }
}

// Whether the element's "class" list holds that class.
bool PorteClasse(platform::XmlNode element, std::string_view classe);

}  // namespace drawing
