/*
 * Sums the shots' horizontal lengths by direction sector and paints the rose from those sums.
 * SecteurRose folds each azimuth into a half turn and picks a 10-unit sector. AjouteVisee feeds it
 * every shot from SommesSecteurs or SommesSecteursCavite and drops what is not finite. DessineRose
 * takes the centre and radius from the frame through GeometrieRose and places every point with
 * PointRose, clockwise from up with the screen's y growing downward. It scales each sector against
 * the largest total with RayonSecteur.
 */
#include "views/rose_orientations.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "foundation/arrondi.h"
#include "foundation/point_topo.h"
#include "survey/cavite.h"
#include "survey/visee.h"

namespace views {

namespace {

constexpr double Pi = std::numbers::pi;

// Half a turn in the unit.
double DemiTour(bool enGrades) { return enGrades ? 200 : 180; }

// Divides by the unit's half turn, so 90 degrees and 100 grades both give π/2.
double EnRadians(double d, bool enGrades) { return d * Pi / DemiTour(enGrades); }

// Radius of the points that only give a pie slice's radials.
constexpr double RayonRadiales = 1000;

// A non-finite length is dropped here; a non-finite azimuth gets -1 from SecteurRose and is
// dropped by the s >= 0 test.
void AjouteVisee(TSommesSecteurs& sommes, const TOrientationVisee& v, bool enGrades) {
  if (!std::isfinite(v.LongueurHoriz)) return;
  const int s = SecteurRose(v.Azimut, enGrades);
  if (s >= 0) sommes[static_cast<size_t>(s)] += v.LongueurHoriz;
}

}  // namespace

int SecteurRose(double azimut, bool enGrades) {
  if (!std::isfinite(azimut)) return -1;
  // Folding by π puts a shot and its reverse in one sector: 3π/2 (270 degrees) becomes π/2, that
  // is 90 degrees, and 90 / 10 gives sector 9.
  double a = foundation::NormaliseAngle(azimut);
  if (a >= Pi) a -= Pi;
  const int s = foundation::Tronque(a * DemiTour(enGrades) / Pi / 10);
  // The lower bound 0 and upper bound n - 1 keep the index inside the array whatever the rounding
  // of the product gives.
  return std::clamp(s, 0, SecteursUtilises(enGrades) - 1);
}

TSommesSecteurs SommesSecteurs(std::span<const TOrientationVisee> visees, bool enGrades) {
  TSommesSecteurs sommes{};
  for (const TOrientationVisee& v : visees) AjouteVisee(sommes, v, enGrades);
  return sommes;
}

TSommesSecteurs SommesSecteursCavite(const survey::TCavite& cavite, bool enGrades) {
  TSommesSecteurs sommes{};
  for (const survey::TVisee* v : cavite.Visees) AjouteVisee(sommes, {v->GTVisee(), v->LhCalc}, enGrades);
  return sommes;
}

platform::Colour CouleurSecteur(int k) {
  // ((k % 5) + 5) % 5 keeps a negative k in 0 to 4, so k = -1 takes the fifth entry, as k = 4
  // does.
  static constexpr platform::Colour couleurs[5] = {0x0000FF, 0xFFFF00, 0x00FFFF, 0x008000, 0xFF0000};
  return couleurs[((k % 5) + 5) % 5];
}

TGeometrieRose GeometrieRose(const platform::Rect& cadre) {
  TGeometrieRose g;
  g.Cx = cadre.Left + cadre.Width() / 2;
  g.Cy = cadre.Top + cadre.Height() / 2;
  // The smaller half side less 40 pixels leaves room for the labels and the arrow head at R + 15:
  // a 300 x 200 frame gives R = 100 - 40 = 60.
  g.R = std::min(cadre.Width() / 2, cadre.Height() / 2) - 40;
  return g;
}

platform::Point PointRose(const TGeometrieRose& g, double d, double r, bool enGrades) {
  const double a = EnRadians(d, enGrades);
  // x grows with sin and y falls with cos, so direction 0 points up and a quarter turn points
  // right.
  return {g.Cx + foundation::Arrondi(r * std::sin(a)), g.Cy - foundation::Arrondi(r * std::cos(a))};
}

int32_t RayonSecteur(const TGeometrieRose& g, const TSommesSecteurs& sommes, int k) {
  // The maximum runs over all 20 entries; in degrees the unused sectors 18 and 19 stay 0 and never
  // win. !(m > 0) also rejects a NaN total. With R = 100 and totals 50 and 20, the radii are 100
  // and 40.
  const double m = *std::max_element(sommes.begin(), sommes.end());
  if (!(m > 0) || k < 0 || k >= NbSecteursRose) return 0;
  return foundation::Arrondi(g.R * sommes[static_cast<size_t>(k)] / m);
}

void DessineRose(platform::Canvas& canvas, const platform::Rect& cadre, const TSommesSecteurs& sommes, bool enGrades,
                 platform::Colour fondCadre) {
  const TGeometrieRose g = GeometrieRose(cadre);
  const int n = SecteursUtilises(enGrades);
  // The half turn in whole units draws each diameter's far end and the second copy of each sector.
  const int demiTour = enGrades ? 200 : 180;

  canvas.Brush = {fondCadre, platform::BrushStyle::Solid};
  canvas.FillRect({cadre.Left + 1, cadre.Top + 1, cadre.Right - 1, cadre.Bottom - 1});
  canvas.Pen = platform::CanvasPen{};
  canvas.Brush = {platform::kWhite, platform::BrushStyle::Solid};

  // Graduations every 10 units, labelled every 20, each label clear of its
  // diameter's end.
  const int32_t h = canvas.TextHeight("400");
  // "400" is taken as the widest label, so every label is shifted by that width.
  const int32_t w = canvas.TextWidth("400");
  // Labels on the near end for i below iMilieu (directions under a quarter turn) lie in the upper
  // half and are raised one text height; in grades the east label, 100, is raised half.
  const int iMilieu = enGrades ? 10 : 9;
  for (int i = 0; i < n; ++i) {
    const int d = 10 * i;
    const platform::Point p = PointRose(g, d, g.R + 3, enGrades);
    const platform::Point q = PointRose(g, d + demiTour, g.R + 3, enGrades);
    canvas.MoveTo(p.X, p.Y);
    canvas.LineTo(q.X, q.Y);
    if (i % 2 != 0) continue;
    // Direction 0 gets no label: the north arrow and its "N" stand there.
    if (i != 0) {
      int32_t leve = 0;
      if (i < iMilieu)
        leve = h;
      else if (enGrades && i == 10)
        leve = foundation::Arrondi(h / 2.0);
      canvas.TextOut(p.X, p.Y - leve, std::to_string(d));
    }
    // Far-end labels are shifted left by a full label width, or by half for i = 0 (direction 180
    // or 200, at the bottom), which centres it. They are raised for i above 10, and by half for
    // the grade label 300.
    int32_t gauche = i == 0 ? foundation::Arrondi(w / 2.0) : w;
    int32_t leve = 0;
    if (enGrades && i == 10)
      leve = foundation::Arrondi(h / 2.0);
    else if (i > 10)
      leve = h;
    canvas.TextOut(q.X - gauche, q.Y - leve, std::to_string(d + demiTour));
  }

  // The circle, the north line with its arrow head, the east-west diameter.
  canvas.Ellipse(g.Cx - g.R, g.Cy - g.R, g.Cx + g.R, g.Cy + g.R);
  // The north line starts 15 pixels above the circle; the two strokes from that tip to ±3 pixels,
  // 10 pixels lower, make the arrow head.
  canvas.MoveTo(g.Cx, g.Cy - g.R - 15);
  canvas.LineTo(g.Cx, g.Cy + g.R);
  canvas.MoveTo(g.Cx, g.Cy - g.R - 15);
  canvas.LineTo(g.Cx - 3, g.Cy - g.R - 5);
  canvas.MoveTo(g.Cx, g.Cy - g.R - 15);
  canvas.LineTo(g.Cx + 3, g.Cy - g.R - 5);
  canvas.MoveTo(g.Cx - g.R, g.Cy);
  canvas.LineTo(g.Cx + g.R, g.Cy);
  // The caller's font size and height are saved so the size-15 "N" leaves them as they were.
  const int32_t taille = canvas.Font.Size;
  const int32_t hauteur = canvas.Font.Height;
  canvas.Font.Size = 15;
  canvas.Font.Height = 0;
  canvas.TextOut(g.Cx - canvas.TextWidth("N") / 2, g.Cy - g.R - 15 - canvas.TextHeight("N"), "N");
  canvas.Font.Size = taille;
  canvas.Font.Height = hauteur;

  // Each sector from direction 10k to 10(k + 1) clockwise (the pie runs
  // counter-clockwise on the screen, so from the far radial back), then the
  // same half a turn on.
  for (int k = 0; k < n; ++k) {
    const int32_t rk = RayonSecteur(g, sommes, k);
    // A sector with no length gets radius 0 and draws nothing; when every total is 0, no pie is
    // drawn.
    if (rk <= 0) continue;
    canvas.Brush = {CouleurSecteur(k), platform::BrushStyle::Solid};
    for (const int decalage : {0, demiTour}) {
      // RayonRadiales only fixes the radials' direction, far outside the bounding box. For k = 3
      // in degrees, the pies run from 30 to 40 and from 210 to 220.
      const platform::Point debut = PointRose(g, 10 * k + decalage, RayonRadiales, enGrades);
      const platform::Point fin = PointRose(g, 10 * (k + 1) + decalage, RayonRadiales, enGrades);
      canvas.Pie(g.Cx - rk, g.Cy - rk, g.Cx + rk, g.Cy + rk, fin.X, fin.Y, debut.X, debut.Y);
    }
  }
}

}  // namespace views
