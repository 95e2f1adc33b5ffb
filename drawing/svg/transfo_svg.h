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

// The point through one list, from its last transform to its first; false,
// and the point unchanged, when the result would not be finite.
bool TransformePoint(std::span<const tTransfo> liste, TPointSVG& p);
// The point through the lists of a node and its ancestors, the node's first.
bool TransformePointImbrique(std::span<const std::vector<tTransfo>* const> listes, TPointSVG& p);

}  // namespace drawing
