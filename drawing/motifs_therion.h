#pragma once
// The default Therion pattern set: a library (origin 1) whose entries carry
// Therion's type names, so that an imported line of type "wall" finds the
// style named "wall".
#include <memory>
#include <string_view>

#include "drawing/liste_mtf.h"

namespace drawing {

// The set as built at start-up: the three default textures, nine line
// styles, four fills, five fonts and the seven default symbols renamed; no
// north arrow and no surface symbol.
std::unique_ptr<tListeMtf> CreeListesMtfTherion();

// The kind of a Therion type: a line, an area or a point.
enum class GenreTherion { Ligne, Surface, Point };

// The name of the set's entry that draws a Therion type the set does not
// name itself (the closest line style, fill or symbol: "floor-meander" as
// "floor-step", "entrance" as the entrance triangle), or empty when none is
// close.  `type` is a type word, or a type, a colon and a subtype.
std::string_view MotifTherionProche(GenreTherion genre, std::string_view type);

// The fallbacks of lines and fills whose library or type cannot be resolved.
void InitTraitNonTrouve(TDefObjetTrait& t);
void InitRempliNonTrouve(TDefObjetTrait& t);

}  // namespace drawing
