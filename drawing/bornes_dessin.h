#pragma once
// The extent a drawing read from a file may have: no cave drawing spans
// 10,000 km, and beyond it the conversions to drawing units and pixels would
// only saturate.  Every import of a drawing (Therion scraps, SVG backgrounds
// and drawings, the sketches of TopoDroid, Qave, PocketTopo and Auriga)
// refuses a point farther than LimiteCoordonneesDessin from the origin, or
// not at a number.
#include <cmath>

#include "drawing/point_dessin.h"

namespace drawing {

// Metres (or, for an SVG not yet calibrated, its units) from the origin.
inline constexpr double LimiteCoordonneesDessin = 1e7;

// A number within the limit (NaN and the infinities fail).
inline bool CoordonneeDansLesBornes(double v) { return std::abs(v) <= LimiteCoordonneesDessin; }

// A number within the limit on both axes.
inline bool PointDansLesBornes(const TPointDessin& p) {
  return CoordonneeDansLesBornes(p.Xhab) && CoordonneeDansLesBornes(p.Yhab);
}

// Every point of every element of a list of element pointers.
template <class Liste>
bool ElementsDansLesBornes(const Liste& liste) {
  for (const auto& element : liste)
    for (const TPointDessin* p : element->Points)
      if (!PointDansLesBornes(*p)) return false;
  return true;
}

}  // namespace drawing
