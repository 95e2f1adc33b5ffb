// The Swiss oblique cylinder, the Gauss-Laborde family, the oblique Laborde
// projection and the two Hotine variants, with PROJ's cs2cs as the oracle.
#include <gtest/gtest.h>

#include <cmath>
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
#include "projections/hotine.h"
#include "projections/laborde.h"
#include "projections/suisse_oblique.h"
#include "tests/projections/parametres_projection.h"
#include "tests/support/oracles.h"

using namespace projections;
using essai::CompareAvecCs2cs;
using essai::Maillage;
using essai::Nombre;
using essai::TPointGeo;

namespace {

TDonnees& Catalogue() {
  static TDonnees cat;
  static bool rempli = false;
  static const char* const lignes[] = {
      "Ellipsoide=\"Bessel\" \"Bessel 1841\" 6377397.155 0.0816968312",
      "Ellipsoide=\"Hayford 24\" \"Hayford 1924\" 6378388 0.0819918900",
      "Ellipsoide=\"Clarke66\" \"Clarke 1866\" 6378206.4 0.0822718542",
      "Datum=\"CH03\" \"CH1903\" \"Bessel\" 674.374 15.056 405.346",
      "Datum=\"Piton-des-Neiges\" \"Réunion (Piton des Neiges)\" \"Hayford 24\" 94 -948 -1262",
      "Datum=\"TANA 25\" \"Tananarive 1925\" \"Hayford 24\" -198.383 -240.517 -107.909",
      "Datum=\"NAD 27\" \"North American Datum 1927\" \"Clarke66\" -8 160 176",
      "Projection \"Gauss Rosenmund\"=\"Suisse MN03\" \"Suisse MN03 (CH1903)\" \"CH03\" 600000 200000 "
      "7°26'22.50'' 46°57'08.66''",
      "Projection \"Gauss Rosenmund\"=\"Suisse MN95\" \"Suisse MN95\" \"CH03\" 2600000 1200000 7°26'22.50'' "
      "46°57'08.66''",
      "Projection \"Gauss Laborde Courbure\"=\"Réunion PN\" \"Réunion (Piton des Neiges)\" "
      "\"Piton-des-Neiges\" 1 160000 50000 55°32' -21°07'",
      "Projection \"Gauss Laborde Equatoriale\"=\"Equatoriale\" \"x\" \"Piton-des-Neiges\" 0.9999 100000 "
      "2000000 55°30' -21°",
      "Projection \"Gauss Laborde Bitangente\"=\"Bitangente\" \"x\" \"Piton-des-Neiges\" 0.9999 100000 "
      "2000000 55°30' -21°",
      "Projection \"Gauss Laborde Oblique\"=\"Laborde\" \"Laborde Madagascar\" \"TANA 25\" 0.9995 400000 "
      "800000 46.43722917° -21g 21g",
      "Projection \"Hotine\"=\"Alaska 5001\" \"Alaska zone 1 (NAD 27)\" \"NAD 27\" 0.9999 5000000 -5000000 "
      "-133°40' 57° -36.8698976458°",
      "Projection \"Hotine centré\"=\"Alaska centré\" \"x\" \"NAD 27\" 0.9999 5000000 -5000000 -133°40' 57° "
      "-36.8698976458°",
      "Projection \"Hotine centré\"=\"Hotine sud\" \"x\" \"NAD 27\" 0.9996 100000 200000 115° -4° 40°",
      "Projection \"Hotine\"=\"Hotine sud naturel\" \"x\" \"NAD 27\" 0.9996 100000 200000 115° -4° 40°",
  };
  return essai::Remplit(cat, rempli, lignes);
}

TProjection& Proj(const char* nom) { return essai::ProjectionDe(Catalogue(), nom); }

}  // namespace

TEST(CylindresObliques, ParametresEtLignes) {
  struct Cas {
    const char* nature;
    std::vector<std::string> reels, angles;
  };
  const Cas cas[] = {
      {"Gauss Rosenmund", {"X0", "Y0"}, {"Landa0", "Phi0"}},
      {"Gauss Laborde", {"n1", "n2", "c", "X0", "Y0"}, {"LandaC"}},
      {"Gauss Laborde Courbure", {"k0", "X0", "Y0"}, {"Landa0", "Phi0"}},
      {"Gauss Laborde Equatoriale", {"k0", "X0", "Y0"}, {"Landa0", "Phi0"}},
      {"Gauss Laborde Bitangente", {"k0", "X0", "Y0"}, {"Landa0", "Phi0"}},
      {"Gauss Laborde Oblique", {"k0", "X0", "Y0"}, {"Landa0", "Phi0", "Theta0"}},
      {"Hotine", {"k0", "X0", "Y0"}, {"Landa0", "Phi0", "Theta0"}},
      {"Hotine centré", {"k0", "X0", "Y0"}, {"Landa0", "Phi0", "Theta0"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nature);
    auto p = essai::VerifieParametres(c.nature, c.reels, c.angles);
    ASSERT_TRUE(p);
    // A malformed angle raises and leaves the object invalid, the oblique
    // Laborde included: its line is refused rather than read with a wrong
    // azimuth.
    p->SetValid(true);
    EXPECT_THROW(p->SetParamAngle(0, "46.85"), EConversion);
    EXPECT_FALSE(p->Valid());
  }
  EXPECT_FALSE(CreeProjection("Cylindrique oblique"));
  TDonnees c;
  c.AjoutLigne("Ellipsoide=\"Hayford 24\" \"Hayford 1924\" 6378388 0.0819918900");
  c.AjoutLigne("Datum=\"TANA 25\" \"x\" \"Hayford 24\" -198.383 -240.517 -107.909");
  c.AjoutLigne(
      "Projection \"Gauss Laborde Oblique\"=\"Laborde\" \"x\" \"TANA 25\" 0.9995 400000 800000 46.43722917° -21g 21");
  EXPECT_FALSE(c.Systeme("Laborde").Trouve());

  // Each line written reads back into the same line, angle texts verbatim.
  for (const char* nom : {"Suisse MN03", "Réunion PN", "Laborde", "Alaska 5001", "Alaska centré"}) {
    SCOPED_TRACE(nom);
    const std::string ligne = Proj(nom).Ligne();
    TDonnees copie;
    for (const auto& e : Catalogue().LesEllipsoide())
      if (e->Nom != "GRS 80") copie.AjoutLigne(e->Ligne());
    for (const auto& d : Catalogue().LesDatum())
      if (d->Nom != "WGS84") copie.AjoutLigne(d->Ligne());
    copie.AjoutLigne(ligne);
    ASSERT_TRUE(copie.Systeme(nom).Projection);
    EXPECT_EQ(copie.Systeme(nom).Projection->Ligne(), ligne);
  }
  EXPECT_EQ(Proj("Laborde").Ligne(),
            "Projection \"Gauss Laborde Oblique\"=\"Laborde\" \"Laborde Madagascar\" \"TANA 25\" 0.9995 400000 800000 "
            "46.43722917° -21g 21g");
}

TEST(CylindresObliques, Suisse) {
  // The centre, to (600000, 200000) and back, and the comparison of the two
  // Swiss grids with cs2cs (EPSG:21781, EPSG:2056) are cases of
  // cas_projections.tsv.
  TProjection& mn03 = Proj("Suisse MN03");
  double lat, lon;
  // A non-finite grid point ends the iteration with NaN.
  mn03.VersLatLong(600000, std::nan(""), lat, lon);
  EXPECT_TRUE(std::isnan(lat));
}

TEST(CylindresObliques, GaussLaborde) {
  // Réunion's origin, the equatorial kind's equator point at northing Y0,
  // the round trips and the comparison with cs2cs (IGNF:REUN47GAUSSL) are
  // cases of cas_projections.tsv.  On the bitangent sphere the origin keeps
  // its latitude, so it lies n2 Phi0 from Y0.
  double x, y;
  const double n2 = 0.9999 * GrandeNormale(-21 * DegresVersRadians, 6378388, 0.08199189);
  Proj("Bitangente").VersGrille(-21 * DegresVersRadians, TexteVersAngle("55°30'"), x, y);
  EXPECT_NEAR(x, 100000, 1e-6);
  EXPECT_NEAR(y, 2000000 - n2 * 21 * DegresVersRadians, 1e-6);
  // Once valid, a parameter write derives the sphere again at once.
  auto p = CreeProjection("Gauss Laborde Courbure");
  p->Datum = Catalogue().UnDatum("Piton-des-Neiges");
  p->SetParamReal(0, 1);
  p->SetParamReal(1, 160000);
  p->SetParamReal(2, 50000);
  p->SetParamAngle(0, "55°32'");
  p->SetParamAngle(1, "-21°07'");
  p->SetValid(true);
  p->SetParamReal(1, 170000);
  p->VersGrille(TexteVersAngle("-21°07'"), TexteVersAngle("55°32'"), x, y);
  EXPECT_NEAR(x, 170000, 1e-6);
  EXPECT_NEAR(y, 50000, 1e-6);
}

TEST(CylindresObliques, LabordeMadagascar) {
  TProjection& l = Proj("Laborde");
  // The centre, to (X0, Y0), the round trip and the comparison with cs2cs
  // (EPSG:29701) are cases of cas_projections.tsv.
  double x, y, lat, lon;
  // A non-finite grid point gives NaN instead of looping.
  l.VersLatLong(std::nan(""), 800000, lat, lon);
  EXPECT_TRUE(std::isnan(lat));
  // A parameter written after a conversion is taken into account.
  l.VersGrille(-0.3, 0.8, x, y);
  auto copie = CreeProjection("Gauss Laborde Oblique");
  copie->LitDefinition("\"L\" \"x\" \"TANA 25\" 0.9995 400000 800000 46.43722917° -21g 21g", Catalogue());
  double x1, y1;
  copie->VersGrille(-0.3, 0.8, x1, y1);
  copie->SetParamReal(1, 500000);
  double x2, y2;
  copie->VersGrille(-0.3, 0.8, x2, y2);
  EXPECT_NEAR(x2 - x1, 100000, 1e-6);
}

TEST(CylindresObliques, Hotine) {
  // The centres, the round trips (the series of the inverse is better than
  // 1e-9 radian; both variants also work with a centre south of the equator)
  // and Alaska zone 1 against cs2cs (EPSG:26731 in metres) are cases of
  // cas_projections.tsv.
  const auto alaska = Maillage(54.5, 60, -141, -129.5, 0.5);
  EXIGE_PROGRAMMES("cs2cs");
  oracle::AnnonceOracle("cs2cs, the centred variant of Hotine");
  const std::string clrk66 = " +ellps=clrk66";
  // The centred variant is turned by the rectified angle gamma0 = asin(sin
  // Theta0 / D), which PROJ takes as +gamma.
  struct CasCentre {
    const char* nom;
    double lat0, lon0, azimut, k0, x0, y0;
    std::vector<TPointGeo> points;
  };
  const CasCentre centres[] = {
      {"Alaska centré", 57, -(133 + 40.0 / 60), -36.8698976458, 0.9999, 5000000, -5000000, alaska},
      {"Hotine sud", -4, 115, 40, 0.9996, 100000, 200000, Maillage(-8, 0, 111, 119, 1)},
  };
  const double e = 0.0822718542;
  for (const auto& k : centres) {
    const double phi = k.lat0 * DegresVersRadians;
    const double s = std::sin(phi);
    const double B = std::sqrt(1 + e * e * std::pow(std::cos(phi), 4) / (1 - e * e));
    const double D = B * std::sqrt(1 - e * e) / (std::cos(phi) * std::sqrt(1 - e * e * s * s));
    const double gamma0 = std::asin(std::sin(k.azimut * DegresVersRadians) / D) * RadiansVersDegres;
    CompareAvecCs2cs(Proj(k.nom), "+proj=longlat" + clrk66,
                     "+proj=omerc +lat_0=" + Nombre(k.lat0) + " +lonc=" + Nombre(k.lon0) + " +alpha=" +
                         Nombre(k.azimut) + " +gamma=" + Nombre(gamma0) + " +k=" + Nombre(k.k0) +
                         " +x_0=" + Nombre(k.x0) + " +y_0=" + Nombre(k.y0) + clrk66,
                     k.points);
  }
}
