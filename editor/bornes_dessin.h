#pragma once
// The extent a drawing read from a file may have.  A scrap whose scale, or
// an SVG whose coordinates, put a point farther than LimiteCoordonneesDessin
// from the origin (or not at a number) is refused with a message naming the
// file: no cave drawing spans 10,000 km, and beyond it the conversions to
// drawing units and pixels would only saturate.
#include <string>

#include "drawing/bornes_dessin.h"

namespace editor {

class TDessinSVG;

// The limit and its tests are the drawing's (drawing/bornes_dessin.h).
using drawing::ElementsDansLesBornes;
using drawing::LimiteCoordonneesDessin;
using drawing::PointDansLesBornes;

// True when every point of the lines, symbols and texts (and, for a Therion
// scrap, of its stations) is within the limit.
bool DessinDansLesBornes(const TDessinSVG& dessin);

// The message of a drawing refused for its extent.
std::string MessageDessinHorsBornes(const std::string& chemin);

// The message of a scrap placed on the survey's stations beyond the limit.
const std::string& MessageCalageHorsBornes();

// True when the drawing read from the file is within the limit; otherwise
// the message is shown (as an error) and false is returned.
bool AdmetDessin(const TDessinSVG& dessin, const std::string& chemin);

}  // namespace editor
