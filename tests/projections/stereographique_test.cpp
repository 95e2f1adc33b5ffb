// The stereographic family, with PROJ's cs2cs as the oracle.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "essai_projections.h"
#include "foundation/chaines.h"
#include "oracle_proj.h"
#include "projections/angles.h"
#include "projections/donnees.h"
#include "projections/erreur_projection.h"
#include "projections/fabrique.h"
#include "projections/geodesie.h"
#include "projections/stereographique.h"
#include "tests/support/oracles.h"

using namespace projections;
using essai::Maillage;
using essai::Nombre;
using essai::TPointGeo;

namespace {

constexpr double kPi = std::numbers::pi;

TDonnees& Catalogue() {
  static TDonnees cat;
  static bool rempli = false;
  static const char* const lignes[] = {
      "Ellipsoide=\"Bessel\" \"Bessel 1841\" 6377397.155 0.0816968312",
      "Ellipsoide=\"Hayford 24\" \"Hayford 1924\" 6378388 0.0819918900",
      "Datum=\"RD 1918\" \"Amersfoort (RD)\" \"Bessel\" 565.2369 50.0087 465.658 -0.406857330322398 "
      "0.350732676542563 -1.8703473836068 4.0812",
      "Datum=\"Petrels-IGN 1972\" \"Terre Adélie (Petrels-IGN 1972)\" \"Hayford 24\" 365 194 166",
      "Projection \"Stéréographique Bitangente\"=\"Netherlands\" \"Pays-Bas (RD)\" \"RD 1918\" 0.9999079 155000 "
      "463000 5°23'15.5'' 52°09'22.178''",
      "Projection \"Stéréographique Polaire\"=\"Terre Adélie Petrels\" \"Terre Adélie (Petrels-IGN 1972)\" "
      "\"Petrels-IGN 1972\" 0.9995341 0 0 39°09' 1",
      "Projection \"Stéréographique Polaire\"=\"Nord\" \"x\" \"WGS84\" 0.994 2000000 2000000 -45° 0",
      "Projection \"Stéréographique Courbure\"=\"Courbure\" \"x\" \"RD 1918\" 0.9999079 155000 463000 "
      "5°23'15.5'' 52°09'22.178''",
      "Projection \"Stéréographique Equatoriale\"=\"Equatoriale\" \"x\" \"RD 1918\" 0.9999079 155000 463000 "
      "5°23'15.5'' 52°09'22.178''",
  };
  return essai::Remplit(cat, rempli, lignes);
}

TProjection& Proj(const char* nom) { return essai::ProjectionDe(Catalogue(), nom); }

// The point scale factor: a short step along the meridian, grid length over
// ellipsoid length.
double Echelle(TProjection& p, double lat, double lon, double a, double e) {
  const double d = 1e-7;
  double x1, y1, x2, y2;
  p.VersGrille(lat - d, lon, x1, y1);
  p.VersGrille(lat + d, lon, x2, y2);
  const double s = std::sin(lat);
  const double rho = a * (1 - e * e) / std::pow(1 - e * e * s * s, 1.5);
  return std::hypot(x2 - x1, y2 - y1) / (2 * d * rho);
}

}  // namespace

TEST(Stereographique, ParametresEtLignes) {
  struct Cas {
    const char* nature;
    std::vector<std::string> reels, angles, booleens;
  };
  const Cas cas[] = {
      {"Stéréographique", {"n1", "n2", "c", "X0", "Y0"}, {"LandaC", "PhiC"}, {}},
      {"Stéréographique Courbure", {"k0", "X0", "Y0"}, {"Landa0", "Phi0"}, {}},
      {"Stéréographique Equatoriale", {"k0", "X0", "Y0"}, {"Landa0", "Phi0"}, {}},
      {"Stéréographique Bitangente", {"k0", "X0", "Y0"}, {"Landa0", "Phi0"}, {}},
      {"Stéréographique Polaire", {"k0", "X0", "Y0"}, {"Landa0"}, {"Sud"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nature);
    auto p = CreeProjection(c.nature);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Nature(), c.nature);
    ASSERT_EQ(p->Nb_ParamReal(), static_cast<int>(c.reels.size()));
    ASSERT_EQ(p->Nb_ParamAngle(), static_cast<int>(c.angles.size()));
    ASSERT_EQ(p->Nb_ParamBoolean(), static_cast<int>(c.booleens.size()));
    for (size_t i = 0; i < c.reels.size(); ++i) EXPECT_EQ(p->GetNom_ParamReal(static_cast<int>(i)), c.reels[i]);
    for (size_t i = 0; i < c.angles.size(); ++i) EXPECT_EQ(p->GetNom_ParamAngle(static_cast<int>(i)), c.angles[i]);
    for (size_t i = 0; i < c.booleens.size(); ++i)
      EXPECT_EQ(p->GetNom_ParamBoolean(static_cast<int>(i)), c.booleens[i]);
    EXPECT_THROW(p->GetParamReal(static_cast<int>(c.reels.size())), EHorsLimites);
    p->SetValid(true);
    EXPECT_THROW(p->SetParamBoolean(static_cast<int>(c.booleens.size()), true), EHorsLimites);
    EXPECT_FALSE(p->Valid());
  }
  // The derived kinds show their own parameters; the lines read back.
  EXPECT_EQ(Proj("Netherlands").GetParamAngle(1), "52°09'22.178''");
  EXPECT_EQ(Proj("Terre Adélie Petrels").Ligne(),
            "Projection \"Stéréographique Polaire\"=\"Terre Adélie Petrels\" \"Terre Adélie (Petrels-IGN 1972)\" "
            "\"Petrels-IGN 1972\" 0.9995341 0 0 39°09' 1");
  // Remonte sets the raw constants; a text that does not parse changes
  // nothing.
  TStereographic brut;
  brut.Remonte(1, 6e6, 0, 10, 20, "5°", "52°");
  EXPECT_EQ(brut.GetParamAngle(0), "5°");
  EXPECT_EQ(brut.GetParamReal(4), 20);
  EXPECT_THROW(brut.Remonte(1, 6e6, 0, 30, 40, "5", "52°"), EConversion);
  EXPECT_EQ(brut.GetParamReal(4), 20);
}

TEST(Stereographique, PaysBas) {
  TProjection& nl = Proj("Netherlands");
  const double phi0 = TexteVersAngle("52°09'22.178''"), lambda0 = TexteVersAngle("5°23'15.5''");
  // The origins of the three kinds and their round trips are cases of
  // cas_projections.tsv.
  double x, y;
  // The scale factor at the origin is k0, and grows away from it.
  const double a = 6377397.155, e = 0.0816968312;
  EXPECT_NEAR(Echelle(nl, phi0, lambda0, a, e), 0.9999079, 1e-8);
  EXPECT_GT(Echelle(nl, 53.5 * DegresVersRadians, lambda0, a, e), 0.9999079);
  // Writing Phi0 of a valid object changes its conversions at once.
  auto p = CreeProjection("Stéréographique Bitangente");
  p->LitDefinition("\"NL\" \"x\" \"RD 1918\" 0.9999079 155000 463000 5°23'15.5'' 52°09'22.178''", Catalogue());
  p->SetParamAngle(1, "52°");
  p->VersGrille(52 * DegresVersRadians, lambda0, x, y);
  EXPECT_NEAR(x, 155000, 1e-6);
  EXPECT_NEAR(y, 463000, 1e-6);

  EXIGE_PROGRAMMES("cs2cs");
  oracle::AnnonceOracle("cs2cs, Netherlands bitangent stereographic against EPSG:28992");
  // The registry's grid (EPSG:28992) is the oblique stereographic on the Gauss
  // conformal sphere, not on the bitangent one: the two agree at the origin
  // and part slowly.  Measured over the country (50.75-53.5° N, 3.5-7.25° E):
  // at most 4.3 cm, 4.8 mm within 100 km of Amersfoort.
  const std::string geo = "+proj=longlat +ellps=bessel";
  const std::string rd = "+proj=sterea +lat_0=52.1561605555556 +lon_0=5.38763888888889 +k=0.9999079 +x_0=155000 "
                         "+y_0=463000 +ellps=bessel";
  const auto points = Maillage(50.75, 53.5, 3.5, 7.25, 0.25);
  std::vector<std::array<double, 2>> entree;
  for (const auto& pt : points) entree.push_back({pt.lon, pt.lat});
  const auto rdXY = oracle::Cs2cs(geo, rd, entree);
  ASSERT_TRUE(rdXY.has_value());
  double ecartMax = 0, ecartProche = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    nl.VersGrille(points[i].lat * DegresVersRadians, points[i].lon * DegresVersRadians, x, y);
    const double d = std::hypot(x - (*rdXY)[i][0], y - (*rdXY)[i][1]);
    ecartMax = std::max(ecartMax, d);
    if (std::hypot(x - 155000, y - 463000) < 100000) ecartProche = std::max(ecartProche, d);
  }
  std::cout << "[ mesure  ] écart au RD : " << ecartMax << " m au plus, " << ecartProche
            << " m à moins de 100 km\n";
  EXPECT_LT(ecartMax, 0.05);
  EXPECT_LT(ecartProche, 0.006);
}

TEST(Stereographique, Polaire) {
  TProjection& sud = Proj("Terre Adélie Petrels");
  TProjection& nord = Proj("Nord");
  // The poles' images, the round trips and the comparison with cs2cs are
  // cases of cas_projections.tsv.
  double x, y, lat, lon;
  // Landa0 runs from the pole towards increasing Y in the south, decreasing Y
  // in the north; X = X0 + rho sin(lambda - Landa0); parallels are circles.
  const double landaSud = TexteVersAngle("39°09'"), landaNord = -45 * DegresVersRadians;
  sud.VersGrille(-66 * DegresVersRadians, landaSud, x, y);
  EXPECT_NEAR(x, 0, 1e-6);
  EXPECT_GT(y, 0);
  const double rhoSud = y;
  for (double dl : {0.3, 1.2, -2.0}) {
    sud.VersGrille(-66 * DegresVersRadians, landaSud + dl, x, y);
    EXPECT_NEAR(std::hypot(x, y), rhoSud, 1e-6);
    EXPECT_NEAR(x, rhoSud * std::sin(dl), 1e-6);
  }
  nord.VersGrille(70 * DegresVersRadians, landaNord, x, y);
  EXPECT_NEAR(x, 2000000, 1e-6);
  EXPECT_LT(y, 2000000);
  // The inverse of the pole itself.
  sud.VersLatLong(0, 0, lat, lon);
  EXPECT_NEAR(lat, -kPi / 2, 1e-12);
}
