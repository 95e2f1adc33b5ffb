// The second point pair of a digitising calibration (CalculeCalage), each
// method against the geometry worked out here: where the image's X axis
// lies on the ground, and the horizontal extent of two points once the
// sheet's tilt is taken off.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/contexte_foundation.h"
#include "survey/calage_digit.h"
#include "survey/point_speleo.h"
#include "tests/support/garde_contextes.h"

using namespace survey;
using foundation::TPoint;

namespace {

constexpr double Pi = std::numbers::pi;

struct Pixel {
  int32_t x, y;
};

// A calibration of that method over those image points, its origin station
// at (X, Y) = (SlH, Z) = (120, 80) and a second station at SlH 150.
class Calage : public ::testing::Test {
 protected:
  Calage() {
    auto& v = foundation::ContexteFoundation().Vue;
    v.Xmin = v.SLmin = 100;
    v.Ymin = v.Zmin = 50;
    zero_.X = zero_.Slh = 120;
    zero_.Y = zero_.Z = 80;
    deux_.X = deux_.Slh = 150;
    deux_.Y = deux_.Z = 60;
  }
  void Remplit(TCalageDigit& c, uint8_t methode, const std::vector<Pixel>& pixels, double orientation,
               double longueur) {
    c.MethodeOrient = methode;
    c.Orientation = orientation;
    c.LongueurEchelle = longueur;
    for (const Pixel& p : pixels) {
      auto o = std::make_unique<foundation::TObjetPoint>();
      o->X = p.x;
      o->Y = p.y;
      c.PointsImageDigit.Add(std::move(o));
    }
    c.PointZero = c.LePointImage(0);
    c.PointDeux = c.LePointImage(1);
    c.PointZeroSpel = &zero_;
    c.PointDeuxSpel = &deux_;
  }
  TPointSpeleo zero_, deux_;

 private:
  testsupport::GardeContextes contextes_;
};

}  // namespace

TEST_F(Calage, EchelleEtOrientation) {
  // The image's X axis on the ground, worked out from the sheet: the
  // reference line's true direction less its direction on the sheet is the
  // turn from the sheet to the ground; the sheet's +X (azimuth 90°) turned
  // by it, as an angle counter-clockwise from the ground's +X.
  struct Case {
    const char* nom;
    uint8_t methode;
    std::vector<Pixel> pixels;  // origin, reference line, scale
    double orientation;
    double tourneDegres;  // where the sheet's +X points, counter-clockwise from +X
  };
  const Case cases[] = {
      // A line drawn left to right named north: the sheet's +X is north.
      {"plan, ligne vers la droite, nord", CalageOrientationEchelle,
       {{40, 40}, {10, 500}, {110, 500}, {0, 0}, {100, 0}}, 0, 90},
      {"plan, ligne vers la droite, est", CalageOrientationEchelle,
       {{40, 40}, {10, 500}, {110, 500}, {0, 0}, {100, 0}}, 90, 0},
      // A line drawn upwards named north: the sheet is not turned.
      {"plan, ligne vers le haut, nord", CalageOrientationEchelle,
       {{40, 40}, {300, 10}, {300, 900}, {5, 5}, {5, 105}}, 0, 0},
      // The sheet's vertical leans right (clockwise) along (3, 4): the sheet
      // is turned back by atan(3/4), its +X that much above the ground's.
      {"coupe, verticale penchée", CalageEchellesHV, {{40, 40}, {0, 0}, {600, 800}, {0, 0}, {60, 80}}, 0,
       36.8698976458},
      // A line drawn straight up whose true direction is typed as 350°:
      // the sheet is turned 10° counter-clockwise onto the ground.
      {"coupe, référence saisie à 350°", CalageEchellesHV,
       {{40, 40}, {0, 0}, {0, 1000}, {0, 0}, {60, 80}}, 350, 10},
  };
  foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  for (const Case& c : cases) {
    foundation::GardeTypeDessin type(c.methode == CalageEchellesHV ? foundation::TTypeDeDessin::tddAltiOr
                                                                   : foundation::TTypeDeDessin::tddPlani);
    TCalageDigit k;
    // 10 m over the scale segment.
    Remplit(k, c.methode, c.pixels, c.orientation, 10);
    ASSERT_TRUE(k.CalculeCalage()) << c.nom;
    EXPECT_EQ(k.ValeurPointZero.X, 20000) << c.nom;
    EXPECT_EQ(k.ValeurPointZero.Y, 30000) << c.nom;
    EXPECT_EQ(k.PointDeux, (TPoint{40 + 1000, 40})) << c.nom;
    const double e = std::hypot(c.pixels[4].x - c.pixels[3].x, c.pixels[4].y - c.pixels[3].y);
    const double k1000 = 10 / e * 1000 * 1000;  // drawing units for 1000 pixels
    const double a = c.tourneDegres * Pi / 180;
    EXPECT_NEAR(k.ValeurPointDeux.X, 20000 + k1000 * std::cos(a), 1e-6) << c.nom;
    EXPECT_NEAR(k.ValeurPointDeux.Y, 30000 + k1000 * std::sin(a), 1e-6) << c.nom;
  }
}

TEST_F(Calage, EchelleDixMetresSurCentPixels) {
  // The acceptance figures: 10 m over 100 pixels, the line drawn left to
  // right; named north, 100,000 units north; named 90°, east.
  for (const auto& [orientation, dx, dy] : {std::tuple{0.0, 0.0, 100000.0}, std::tuple{90.0, 100000.0, 0.0}}) {
    TCalageDigit k;
    Remplit(k, CalageOrientationEchelle, {{0, 0}, {0, 50}, {100, 50}, {0, 10}, {100, 10}}, orientation, 10);
    ASSERT_TRUE(k.CalculeCalage());
    EXPECT_NEAR(k.ValeurPointDeux.X - k.ValeurPointZero.X, dx, 1e-6) << orientation;
    EXPECT_NEAR(k.ValeurPointDeux.Y - k.ValeurPointZero.Y, dy, 1e-6) << orientation;
  }
}

TEST_F(Calage, DeuxPoints) {
  // The horizontal extent of P0P1 measured across the true vertical: the
  // sheet's vertical line (P2P3, either way round) leans by (its direction -
  // the typed angle); the extent is the length of P0P1's component
  // perpendicular to that direction, as a cross product.
  struct Case {
    const char* nom;
    std::vector<Pixel> pixels;
    double orientation;
  };
  const Case cases[] = {
      {"verticale droite", {{100, 100}, {700, 400}, {50, 0}, {50, 900}}, 0},
      {"verticale penchée vers le bas", {{100, 100}, {700, 400}, {200, 900}, {50, 10}}, 0},
      {"verticale penchée, angle saisi", {{100, 100}, {700, 400}, {50, 10}, {200, 900}}, 7.5},
      {"second point à gauche", {{800, 100}, {300, 420}, {50, 10}, {80, 900}}, 0},
  };
  foundation::GardeTypeDessin type(foundation::TTypeDeDessin::tddAltiOr);
  for (const Case& c : cases) {
    TCalageDigit k;
    Remplit(k, CalageDeuxPoints, c.pixels, c.orientation, 0);
    ASSERT_TRUE(k.CalculeCalage()) << c.nom;
    // Drawing units: SlH 150 and the origin's Z 80 from the origin (100, 50).
    EXPECT_EQ(k.ValeurPointDeux.X, 50000) << c.nom;
    EXPECT_EQ(k.ValeurPointDeux.Y, 30000) << c.nom;
    const double vx = c.pixels[3].x - c.pixels[2].x, vy = c.pixels[3].y - c.pixels[2].y;
    const double lean = std::atan2(vx, vy) - c.orientation * Pi / 180;  // the true vertical on the sheet
    const double ux = std::sin(lean), uy = std::cos(lean);
    const double px = c.pixels[1].x - c.pixels[0].x, py = c.pixels[1].y - c.pixels[0].y;
    const double etendue = std::abs(px * uy - py * ux);
    const int32_t signe = px >= 0 ? 1 : -1;
    EXPECT_EQ(k.PointDeux.Y, c.pixels[0].y) << c.nom;
    EXPECT_NEAR(k.PointDeux.X, c.pixels[0].x + signe * etendue, 0.5) << c.nom;
  }
}

TEST_F(Calage, Refus) {
  struct Case {
    const char* nom;
    uint8_t methode;
    std::vector<Pixel> pixels;
    bool origine;  // with an origin station (the points are then the fault)
  };
  const Case cases[] = {
      {"sans station d'origine", CalageOrientationEchelle, {{0, 0}, {0, 50}, {100, 50}, {0, 10}, {100, 10}}, false},
      {"échelle d'un seul point", CalageOrientationEchelle, {{0, 0}, {0, 50}, {100, 50}, {7, 10}, {7, 10}}, true},
      {"orientation d'un seul point", CalageOrientationEchelle, {{0, 0}, {3, 50}, {3, 50}, {0, 10}, {100, 10}}, true},
      {"verticale d'un seul point", CalageEchellesHV, {{0, 0}, {3, 50}, {3, 50}, {0, 10}, {100, 10}}, true},
      {"points de calage confondus", CalageDeuxPoints, {{9, 9}, {9, 9}, {0, 10}, {0, 100}}, true},
      {"verticale de méthode 4 confondue", CalageDeuxPoints, {{0, 0}, {90, 9}, {5, 10}, {5, 10}}, true},
      {"points manquants", CalageOrientationEchelle, {{0, 0}, {0, 50}, {100, 50}}, true},
  };
  for (const Case& c : cases) {
    TCalageDigit k;
    Remplit(k, c.methode, c.pixels, 0, 10);
    if (!c.origine) k.PointZeroSpel = nullptr;
    EXPECT_FALSE(k.CalculeCalage()) << c.nom;
    EXPECT_EQ(TCalageDigit::PointsCalculables(c.methode, k.PointsImageDigit), !c.origine) << c.nom;
  }
  // Method 2 is placed by its raster calibration: nothing more to compute.
  TCalageDigit k;
  Remplit(k, CalagePointsCarroyage, {{0, 0}}, 0, 0);
  EXPECT_TRUE(k.CalculeCalage());
  EXPECT_EQ(k.ValeurPointZero.X, 20000);
}
