#pragma once
// The attribute values of SVG that are not geometry: colours (the 147
// keywords of SVG 1.1 and the "#" forms), the declarations of a "style",
// the clean-up of widths, sizes and radii, and the entities of texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace drawing {

// A keyword and its colour, red in the low byte.
struct TCouleurNommee {
  std::string_view Nom;
  uint32_t Couleur;
};
// The SVG 1.1 keywords in the order of its table (alphabetical, except that
// "grey" comes right after "gray").
extern const TCouleurNommee CouleursSVG[147];

// Two keywords equal in any letter case (ASCII letters: SVG's keywords).
bool EgalSansCasse(std::string_view a, std::string_view b);

// A colour value, red in the low byte: "#RRGGBB" and "#RGB", "rgb(…)" and
// "rgba(…)" of integers or percentages (clamped, alpha dropped), or a whole
// keyword in any letter case (blanks around it ignored); 0 for any other
// text (url(…), an unknown word).
uint32_t CouleurSVG(std::string_view valeur);

// The value of a property in a "style" text (declarations split on ";",
// name and value on ":"; the last declaration of the name wins), trimmed and
// without a "!important" mark;
// false when the property is not declared.
bool ValeurStyle(std::string_view style, std::string_view propriete, std::string_view& valeur);
// The first declaration of a "style" text, taken off it: its name and its
// value, trimmed, the value without a "!important" mark; false when no
// declaration is left.
bool DeclarationSuivante(std::string_view& style, std::string_view& nom, std::string_view& valeur);
// The fill colour a style gives: white when it declares no fill or "none"
// (aucun tells which).
uint32_t RemplissageStyle(std::string_view style, bool& aucun);
// The stroke colour a style gives: black when it declares none.
uint32_t TraitStyle(std::string_view style);

// A width, size, radius, "width" or "height": only digits, "+", "-", "." and
// "," are kept, a comma read as a point ("0.05mm" reads 0.05, "1,5" 1.5);
// an unreadable text reads 0.
double NettoieTailleSVG(std::string_view valeur);

// The entities "&lt;", "&gt;", "&amp;", "&apos;" and "&quot;" replaced in
// this order; once one occurs in lower case, all its occurrences are
// replaced whatever their case.
std::string RemplaceEntites(std::string texte);

}  // namespace drawing
