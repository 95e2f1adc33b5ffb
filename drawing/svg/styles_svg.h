#pragma once
// The style sheets of an SVG file: the rules of its "style" elements, with
// type, class and id selectors ("path", ".leg", "#a", "text.station", "*",
// several separated by commas), and the value a property takes on an
// element from them (the most specific rule, then the last one written).
//
// A rule with another selector (descendants, children, pseudo-classes,
// attributes) and an "@" block (fonts, media) apply to nothing: the reader
// names them in its message of what it does not draw.
#include <string>
#include <string_view>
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

 private:
  std::vector<TRegleCSS> regles_;
};

// Whether the element matches the selector.
bool Correspond(const TSelecteurCSS& s, platform::XmlNode element);
// Whether the element's "class" list holds that class.
bool PorteClasse(platform::XmlNode element, std::string_view classe);

}  // namespace drawing
