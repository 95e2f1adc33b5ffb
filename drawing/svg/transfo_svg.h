#pragma once
// The "transform" attribute of SVG: its list of transforms, and a point
// carried through the lists of a node and of its ancestors.
#include <span>
#include <string_view>
#include <vector>

#include "drawing/svg/chemin_svg.h"

namespace drawing {

// One transform: X' = aX + cY + e, Y' = bX + dY + f.  EstScale: it came from
// "scale" (a text's size is multiplied by a).
struct tTransfo {
  bool EstScale = false;
  double Matrice[6] = {1, 0, 0, 1, 0, 0};
};

// Appends to `liste` the transforms of an attribute text, in its order: the
// earliest of "matrix", "translate", "scale", "rotate", "skewX" and "skewY"
// is read (its numbers after "(" up to ")", separated by commas or blanks),
// then the scan goes on after it.  A rotation by 0 makes none; about a centre
// other than (0, 0) it makes three (translate to the centre, rotate,
// translate back).
void CreeTransfos(std::string_view texte, std::vector<tTransfo>& liste);

// The transform that places the root's user units in its viewport, in CSS
// pixels (96 to the inch), as SVG 1.1 does: the viewBox (minimum x and y,
// width and height; none unless its width and height are positive) fills
// the viewport of the root's width and height, in pixels (zero or less when
// the attribute is missing or a percentage: a missing one follows the
// box's proportions from the other, both missing take the box's size).
// "preserveAspectRatio" ("[defer] <align> [meet|slice]") scales alike in
// both directions, by the smaller ratio for "meet" (the default) or the
// larger for "slice", and aligns the box's min, mid or max on the
// viewport's in each direction ("xMidYMid" by default); "none" scales each
// direction to fill the viewport.  An unreadable value is the default.
// Without a viewBox, user units are pixels: the identity.
tTransfo TransfoFenetreSVG(double largeur, double hauteur, std::span<const double> viewBox,
                           std::string_view preserveAspectRatio);

// The point through one list, from its last transform to its first; false,
// and the point unchanged, when the result would not be finite.
bool TransformePoint(std::span<const tTransfo> liste, TPointSVG& p);
// The point through the lists of a node and its ancestors, the node's first.
bool TransformePointImbrique(std::span<const std::vector<tTransfo>* const> listes, TPointSVG& p);

}  // namespace drawing
