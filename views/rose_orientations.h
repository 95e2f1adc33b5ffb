#pragma once
// The shot-direction rose (the model of TOrientDlg): the horizontal lengths
// of a cave's shots summed by direction in sectors of 10 degrees or 10
// grades, directions taken as axes (a shot and its reverse fall in the same
// sector), and the rose painted through the canvas port: graduations,
// labels, circle, north arrow, then each sector twice, on both sides of the
// centre.  Directions run clockwise from north (up), east on the right.
#include <array>
#include <cstdint>
#include <span>

#include "platform/canvas.h"

namespace survey {
class TCavite;
}

namespace views {

// Sectors 0-17 are used in degrees, 0-19 in grades.
constexpr int NbSecteursRose = 20;
using TSommesSecteurs = std::array<double, NbSecteursRose>;

// One shot as the rose reads it.
struct TOrientationVisee {
  double Azimut = 0;         // working azimuth, radians
  double LongueurHoriz = 0;  // horizontal length, metres
};

constexpr int SecteursUtilises(bool enGrades) { return enGrades ? 20 : 18; }

// The sector of an azimuth: brought into [0, 2π), then into [0, π), then
// trunc(angle in the unit / 10); an angle that rounds up to the half turn
// stays in the last sector.  -1 for an azimuth that is not finite.
int SecteurRose(double azimut, bool enGrades);

// The horizontal lengths summed by sector (a shot whose azimuth or length
// is not finite counts nowhere).
TSommesSecteurs SommesSecteurs(std::span<const TOrientationVisee> visees, bool enGrades);

// The shots of the cave, excluded ones included, each with its working
// azimuth (GTVisee) and its computed horizontal length.
TSommesSecteurs SommesSecteursCavite(const survey::TCavite& cavite, bool enGrades);

// The colour of sector k: red, aqua, yellow, green, blue by k modulo 5.
platform::Colour CouleurSecteur(int k);

// Where the rose stands in a frame.
struct TGeometrieRose {
  int32_t Cx = 0;
  int32_t Cy = 0;
  int32_t R = 0;  // radius of the circle; the largest sector reaches it
};
TGeometrieRose GeometrieRose(const platform::Rect& cadre);

// The point at direction d (in the unit) and radius r from the centre.
platform::Point PointRose(const TGeometrieRose& g, double d, double r, bool enGrades);

// The radius of sector k: round(R x total(k) / largest total); 0 when no
// total is above 0.
int32_t RayonSecteur(const TGeometrieRose& g, const TSommesSecteurs& sommes, int k);

// Paints the rose in the frame: its inside (one pixel in) filled with
// fondCadre, then, in black on white, the graduations and their labels, the
// circle, the north arrow with its "N", and the sectors when one total is
// above 0.  The canvas's pen, brush and font are left as the rose set them
// (the font's size is put back).
void DessineRose(platform::Canvas& canvas, const platform::Rect& cadre, const TSommesSecteurs& sommes, bool enGrades,
                 platform::Colour fondCadre);

}  // namespace views
