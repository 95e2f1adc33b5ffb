// The shot-direction rose: the sector sums (axes, not directions; 10-degree
// or 10-grade sectors; a table of named cases), the sectors drawn on the
// recording canvas, and pixel probes of the painted rose on the Qt image
// canvas at the middle of a sector, on both sides of the centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "platform/qt/qt_canvas.h"
#include "platform/text_log_canvas.h"
#include "views/rose_orientations.h"

using namespace views;

namespace {

// Checks the shot-direction rose from sums to pixels. SommesSecteurs folds each shot's azimuth
// onto a half turn and adds its length to one of the ten-unit sectors. DessineRose turns those
// sums into logged "Pie" commands or painted pixels, located again here through GeometrieRose and
// PointRose. CouleurSecteur gives each sector its colour. NonNuls and Pies reduce the results to
// values the case tables can compare directly.
constexpr double Pi = std::numbers::pi;
// Shot azimuths are given in radians, so degrees and grades are converted first: Deg(45) is π/4
// and Gr(200) is π.
double Deg(double d) { return d * Pi / 180; }
double Gr(double g) { return g * Pi / 200; }

// The non-zero sectors of the sums.
std::map<int, double> NonNuls(const TSommesSecteurs& s) {
  // Keyed by sector index, so an empty map means every sum is zero, as expected for the
  // zero-length and all-zero cases.
  std::map<int, double> r;
  for (int k = 0; k < NbSecteursRose; ++k)
    if (s[static_cast<size_t>(k)] != 0) r[k] = s[static_cast<size_t>(k)];
  return r;
}

// rfind from position 0 can only match at the very start, so this counts log lines that begin with
// "Pie ".
int Pies(const platform::TextLogCanvas& c) {
  int n = 0;
  for (const std::string& l : c.Log) n += l.rfind("Pie ", 0) == 0;
  return n;
}

}  // namespace

TEST(RoseOrientations, SommesParSecteur) {
  struct Cas {
    const char* nom;
    bool grades;
    std::vector<TOrientationVisee> visees;
    std::map<int, double> attendu;
  };
  // The largest double below π, which must stay in the last degree sector (17) rather than wrap to
  // sector 0.
  const double quasiDemiTour = std::nextafter(Pi, 0.0);
  // Each expected map traces the rule: fold onto the half turn, then divide by 10 units. 225°
  // folds to 45°, so sector 4 gets 10 + 5 = 15. −10° folds to 170°, giving sector 17. 95 gr is
  // 85.5°, which is sector 9 when counted in grades but sector 8 in degrees. Shots with NaN or
  // infinite values are skipped, so only the last shot reaches sector 3.
  const Cas cas[] = {
      {"10 m à 45° et 5 m à 225°: le même axe", false, {{Deg(45), 10}, {Deg(225), 5}}, {{4, 15}}},
      {"180° tombe dans le secteur 0", false, {{Deg(180), 3}}, {{0, 3}}},
      {"200 gr tombe dans le secteur 0", true, {{Gr(200), 3}}, {{0, 3}}},
      {"0° et 360°", false, {{0, 1}, {2 * Pi, 2}}, {{0, 3}}},
      {"juste avant le demi-tour: dernier secteur", false, {{quasiDemiTour, 1}}, {{17, 1}}},
      {"juste avant le tour: dernier secteur en grades", true, {{std::nextafter(2 * Pi, 0.0), 1}}, {{19, 1}}},
      {"azimut négatif", false, {{Deg(-10), 2}}, {{17, 2}}},
      {"plusieurs tours", false, {{Deg(45 + 720), 2}}, {{4, 2}}},
      {"399 gr", true, {{Gr(399), 4}}, {{19, 4}}},
      {"95 gr en grades, 85.5° en degrés", true, {{Gr(95), 1}}, {{9, 1}}},
      {"85.5° en degrés", false, {{Gr(95), 1}}, {{8, 1}}},
      {"longueur nulle", false, {{Deg(35), 0}}, {}},
      {"azimut ou longueur non finis: ignorés", false,
       {{std::nan(""), 5}, {std::numeric_limits<double>::infinity(), 5}, {Deg(35), std::nan("")}, {Deg(35), 1}},
       {{3, 1}}},
  };
  // Streaming c.nom labels any failure with the name of its case.
  for (const Cas& c : cas) EXPECT_EQ(NonNuls(SommesSecteurs(c.visees, c.grades)), c.attendu) << c.nom;
}

TEST(RoseOrientations, EnDegresLesSecteurs18Et19RestentVides) {
  // A shot in the middle of every tenth of a degree of the whole turn.
  std::vector<TOrientationVisee> visees;
  // Each shot sits at a tenth of a degree plus 0.05°, so none falls on a sector boundary. A 10°
  // sector gets 100 shots from its own half and 100 from the opposite half, hence 200. With 180°
  // split into 18 sectors, sectors 18 and 19 get nothing.
  for (int i = 0; i < 3600; ++i) visees.push_back({Deg((i + 0.5) / 10.0), 1});
  const TSommesSecteurs degres = SommesSecteurs(visees, false);
  for (int k = 0; k < 18; ++k) EXPECT_DOUBLE_EQ(degres[static_cast<size_t>(k)], 200) << k;
  EXPECT_EQ(degres[18], 0);
  EXPECT_EQ(degres[19], 0);
  // In grades the same shots fill the twenty sectors.
  const TSommesSecteurs grades = SommesSecteurs(visees, true);
  // A grade sector spans 9°, so it gets about 90 + 90 = 180 shots. The bound of 150 avoids
  // depending on where the boundaries fall.
  for (int k = 0; k < 20; ++k) EXPECT_GT(grades[static_cast<size_t>(k)], 150) << k;
}

TEST(RoseOrientations, SecteursDessinesDeuxFoisEtJamaisSansLongueur) {
  struct Cas {
    const char* nom;
    bool grades;
    TSommesSecteurs sommes;
    int pies;
  };
  // Value-initialised sums are all zero, so each case sets only the sectors it needs.
  TSommesSecteurs un{};
  un[4] = 15;
  TSommesSecteurs troisDontUnNul{};
  troisDontUnNul[0] = 1;
  troisDontUnNul[17] = 2;
  // Sector 5 is set to zero explicitly, to show that a zero sum draws nothing.
  troisDontUnNul[5] = 0;
  // Sectors 18 and 19 lie beyond the 18 sectors of a degree half turn.
  TSommesSecteurs horsDegres{};
  horsDegres[18] = 5;
  horsDegres[19] = 5;
  horsDegres[2] = 1;
  // Each non-zero sector gives two pies: one at its angle and one opposite. In degrees, horsDegres
  // draws only sector 2, so 2 pies; in grades all three sectors are drawn, so 6.
  const Cas cas[] = {
      {"tout à zéro: aucun secteur", false, TSommesSecteurs{}, 0},
      {"tout à zéro en grades", true, TSommesSecteurs{}, 0},
      {"un secteur, de part et d'autre", false, un, 2},
      {"deux secteurs non nuls", false, troisDontUnNul, 4},
      {"18 et 19 jamais dessinés en degrés", false, horsDegres, 2},
      {"18 et 19 dessinés en grades", true, horsDegres, 6},
  };
  for (const Cas& c : cas) {
    platform::TextLogCanvas canvas(500, 500);
    DessineRose(canvas, {0, 0, 500, 500}, c.sommes, c.grades, 0xC0C0C0);
    EXPECT_EQ(Pies(canvas), c.pies) << c.nom;
    // The circle is always there.
    EXPECT_NE(std::find(canvas.Log.begin(), canvas.Log.end(), "Ellipse 40,40,460,460"), canvas.Log.end()) << c.nom;
  }
}

TEST(RoseOrientations, SecteurDessineAuMilieuDeSonAngleDesDeuxCotes) {
  struct Cas {
    const char* nom;
    bool grades;
    int plusGrand;
    int autre;  // half the largest total
  };
  const Cas cas[] = {
      {"nord-est en degrés", false, 4, 1},
      {"près du nord en degrés", false, 0, 12},
      {"grades", true, 13, 7},
      {"dernier secteur en grades", true, 19, 3},
  };
  for (const Cas& c : cas) {
    // The 400×420 frame must give GeometrieRose a radius of 160; the ASSERT stops the case before
    // any probe if it does not.
    platform::QtCanvas canvas(400, 420);
    const platform::Rect cadre{0, 0, 400, 420};
    TSommesSecteurs s{};
    // With the largest sum at 40, the sum of 20 should reach half the radius. The probes at 0.3 R
    // and 0.75 R sit on either side of that edge.
    s[static_cast<size_t>(c.plusGrand)] = 40;
    s[static_cast<size_t>(c.autre)] = 20;
    DessineRose(canvas, cadre, s, c.grades, 0xC0C0C0);
    const TGeometrieRose g = GeometrieRose(cadre);
    ASSERT_EQ(g.R, 160) << c.nom;
    const int demiTour = c.grades ? 200 : 180;
    // Adding a half turn in the current unit probes the opposite copy of each sector as well.
    for (const int cote : {0, demiTour}) {
      // The largest sector reaches the circle; the other only half way.
      const double milieu = 10 * c.plusGrand + 5 + cote;
      // All three radii are below R, so they lie inside a sector that reaches the circle.
      for (const double r : {0.25, 0.5, 0.9}) {
        const platform::Point p = PointRose(g, milieu, r * g.R, c.grades);
        EXPECT_EQ(canvas.Pixel(p.X, p.Y), CouleurSecteur(c.plusGrand)) << c.nom << " côté " << cote << " r " << r;
      }
      const double milieuAutre = 10 * c.autre + 5 + cote;
      const platform::Point dedans = PointRose(g, milieuAutre, 0.3 * g.R, c.grades);
      const platform::Point dehors = PointRose(g, milieuAutre, 0.75 * g.R, c.grades);
      EXPECT_EQ(canvas.Pixel(dedans.X, dedans.Y), CouleurSecteur(c.autre)) << c.nom << " côté " << cote;
      EXPECT_EQ(canvas.Pixel(dehors.X, dehors.Y), platform::kWhite) << c.nom << " côté " << cote;
    }
    // Away from the sectors the circle is white, outside it the frame's colour.
    const platform::Point vide = PointRose(g, 10 * ((c.plusGrand + 6) % 18) + 5, 0.5 * g.R, c.grades);
    EXPECT_EQ(canvas.Pixel(vide.X, vide.Y), platform::kWhite) << c.nom;
    EXPECT_EQ(canvas.Pixel(5, 5), 0xC0C0C0u) << c.nom;
  }
}

TEST(RoseOrientations, CouleursParSecteurModuloCinq) {
  const platform::Colour attendu[] = {0x0000FF, 0xFFFF00, 0x00FFFF, 0x008000, 0xFF0000};
  // Colours repeat every five sectors, so sector 7 expects attendu[2].
  for (int k = 0; k < NbSecteursRose; ++k) EXPECT_EQ(CouleurSecteur(k), attendu[k % 5]) << k;
}
