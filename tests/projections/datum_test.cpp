/*
 * Checks the ellipsoid and datum types of the catalogue: how their definition lines are read,
 * refused and written back, how a datum goes to geocentric coordinates and through WGS84, and,
 * when cs2cs is installed, how its shifts compare with PROJ's +towgs84. Each test builds its own
 * TDonnees from the lines below, so that a datum can find its ellipsoid by name. WGS84 is looked
 * up without being added, because the catalogue holds it from the start.
 */
#include "projections/datum.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/codage.h"
#include "oracle_proj.h"
#include "projections/angles.h"
#include "projections/donnees.h"
#include "projections/erreur_projection.h"
#include "projections/geodesie.h"
#include "tests/support/oracles.h"

using namespace projections;

namespace {

// An ellipsoid line holds four tokens: the name, the description, the semi-major axis a in metres
// and the eccentricity e.
const char* const kClarke = "Ellipsoide=\"Clarke80\" \"Clarke 1880\" 6378249.2 0.0824832568";
const char* const kHayford24 = "Ellipsoide=\"Hayford 24\" \"Hayford 1924\" 6378388 0.0819918899790";
// The NTF line gives three shift parameters after the ellipsoid name; the Ste-Anne line below
// gives seven.
const char* const kNTF = "Datum=\"NTF\" \"Nouvelle Triangulation Française\" \"Clarke80\" -168 -60 320";
const char* const kSteAnne =
    "Datum=\"Ste-Anne\" \"Guadeloupe (Ste-Anne)\" \"Hayford 24\" -472.29 -5.63 -304.12 0.4362 -0.8374 0.2563 1.8984";

// Returns the bytes SaveToStream writes for one datum, so the tests can check its encoding and its
// line end.
std::string Ecrit(const TDatum& d) {
  foundation::TFluxMemoire flux;
  d.SaveToStream(flux);
  return flux.Octets();
}

}  // namespace

TEST(Ellipsoide, LigneEtAxes) {
  TDonnees cat;
  cat.AjoutLigne(kClarke);
  cat.AjoutLigne("Ellipsoide=\"Virgule\" \"x\" 6378388,5 0,08");
  TEllipsoide* c = cat.UnEllipsoide("Clarke80");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->Valid);
  EXPECT_EQ(c->Description, "Clarke 1880");
  EXPECT_EQ(c->a, 6378249.2);
  EXPECT_EQ(c->e, 0.0824832568);
  // The expected values follow from b = a·√(1−e²) and 1/f = a/(a−b): 6378249.2 × √(1 −
  // 0.0824832568²) ≈ 6356515.0, and 6378249.2 / 21734.2 ≈ 293.466.
  EXPECT_NEAR(c->b(), 6356515.0, 1e-3);
  EXPECT_NEAR(c->Invf(), 293.466021, 1e-6);
  EXPECT_EQ(c->Ligne(), kClarke);
  // A comma is read as the decimal point.
  ASSERT_NE(cat.UnEllipsoide("Virgule"), nullptr);
  EXPECT_EQ(cat.UnEllipsoide("Virgule")->a, 6378388.5);

  TEllipsoide t;
  t.a = 6378137;
  t.SetInvf(298.257222101);
  // SetInvf derives e from the flattening f = 1/298.257222101 as √(2f − f²).
  EXPECT_NEAR(t.e, 0.0818191910428, 1e-12);
  // A b equal to a leaves no flattening, so e becomes 0.
  t.SetB(6378137);
  EXPECT_EQ(t.e, 0);
  EXPECT_TRUE(std::isinf(t.Invf()));  // a sphere: a - b is 0
  TEllipsoide copie;
  copie.Assign(*c);
  EXPECT_EQ(copie.Ligne(), c->Ligne());
  // The copy matches the original line for line, yet Assign does not make it Valid.
  EXPECT_FALSE(copie.Valid);

  // Token counts other than 4 are refused.
  TEllipsoide refuse;
  EXPECT_THROW(refuse.LitDefinition("\"A\" \"B\" 6378137"), EHorsLimites);
  EXPECT_THROW(refuse.LitDefinition("\"A\" \"B\" 6378137 0.08 1"), EHorsLimites);
  // A token that is not a number raises EConversion rather than EHorsLimites.
  EXPECT_THROW(refuse.LitDefinition("\"A\" \"B\" 6378137 abc"), EConversion);
  // A refused definition leaves the ellipsoid not Valid.
  EXPECT_FALSE(refuse.Valid);
}

TEST(Datum, LignesLuesEtEcrites) {
  TDonnees cat;
  cat.AjoutLigne(kClarke);
  cat.AjoutLigne(kHayford24);
  // Each case gives a line, the line expected back when it differs, whether only three parameters
  // are given (Reduit) and whether the line ends with the " *" token (NoIgnGrille).
  struct Cas {
    std::string ligne;
    std::string relue;  // empty: the same line
    bool reduit;
    bool sansGrille;
  };
  // When written back, "+1" loses its sign and the scale 1.123456789 is cut to eight significant
  // digits, 1.1234568.
  const Cas cas[] = {
      // NTF with no grid token and no grid file beside the executable: the
      // fixed shift everywhere, written back without " *".
      {kNTF, "", true, false},
      {"Datum=\"D7\" \"Sept\" \"Hayford 24\" -472.29 -5.63 -304.12 0.4362 -0.8374 0.2563 1.8984", "", false, false},
      {"Datum=\"Etoile\" \"x\" \"Clarke80\" +1 2 3 *", "Datum=\"Etoile\" \"x\" \"Clarke80\" 1 2 3 *", true, true},
      {"Datum=\"Etoile7\" \"x\" \"Clarke80\" 1 2 3 0.1 0.2 0.3 1.123456789 *",
       "Datum=\"Etoile7\" \"x\" \"Clarke80\" 1 2 3 0.1 0.2 0.3 1.1234568 *", false, true},
      // A grid file that does not exist is remembered and written back.
      {"Datum=\"Absente\" \"x\" \"Clarke80\" 1 2 3 \"/nulle/part/grille.txt\"", "", true, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.ligne);
    // Each line must add exactly one datum, which then sits last in LesDatum.
    const int avant = cat.NbDatum();
    cat.AjoutLigne(c.ligne);
    ASSERT_EQ(cat.NbDatum(), avant + 1);
    const TDatum& d = *cat.LesDatum().back();
    EXPECT_TRUE(d.Valid);
    EXPECT_EQ(d.Reduit, c.reduit);
    EXPECT_EQ(d.NoIgnGrille, c.sansGrille);
    // No case loads a grid, including the ones marked " *".
    EXPECT_EQ(d.GrilleIgn(), nullptr);
    // The comparison is made in Windows-1252 and includes the CRLF that SaveToStream ends each
    // line with.
    EXPECT_EQ(Ecrit(d), foundation::VersWindows1252(c.relue.empty() ? c.ligne : c.relue) + "\r\n");
  }
  const TDatum& ntf = *cat.UnDatum("NTF");
  EXPECT_EQ(ntf.Ellipsoide, cat.UnEllipsoide("Clarke80"));
  EXPECT_EQ(Ecrit(ntf).substr(0, 40), "Datum=\"NTF\" \"Nouvelle Triangulation Fran");
  // Byte 40 is the ç of "Française", which is a single byte in Windows-1252.
  EXPECT_EQ(Ecrit(ntf)[40], '\xE7');  // written in Windows-1252

  // An NTF datum naming a grid file that is absent is marked "no grid".
  TDatum ntfAbsente;
  // The "Absente" datum above keeps its missing file name. This one is named NTF, and its missing
  // file name is replaced by " *" in the line.
  ntfAbsente.LitDefinition("\"NTF\" \"x\" \"Clarke80\" -168 -60 320 \"/nulle/part/gr3df97a.txt\"", cat);
  EXPECT_TRUE(ntfAbsente.NoIgnGrille);
  EXPECT_EQ(ntfAbsente.Ligne(), "Datum=\"NTF\" \"x\" \"Clarke80\" -168 -60 320 *");

  TDatum copie;
  copie.Assign(*cat.UnDatum("D7"));
  // Nom is set on the copy before the lines are compared, so the comparison bears only on what
  // Assign carried over.
  copie.Nom = "D7";
  EXPECT_EQ(copie.Ligne(), cat.UnDatum("D7")->Ligne());

  // These are refused: two, five and nine numbers, an ellipsoid absent from the catalogue, and a
  // shift that is not a number. The accepted lines above have three or seven numbers, with an
  // optional grid token.
  const char* const refusees[] = {
      "\"A\" \"B\" \"Clarke80\" 1 2",
      "\"A\" \"B\" \"Clarke80\" 1 2 3 4 5",
      "\"A\" \"B\" \"Clarke80\" 1 2 3 4 5 6 7 8 9",
      "\"A\" \"B\" \"Inconnu\" 1 2 3",
      "\"A\" \"B\" \"Clarke80\" 1 2 x",
  };
  for (const char* r : refusees) {
    SCOPED_TRACE(r);
    TDatum d;
    EXPECT_ANY_THROW(d.LitDefinition(r, cat));
    EXPECT_FALSE(d.Valid);
  }
  TDatum d;
  // The message names the missing ellipsoid first, then the datum.
  try {
    d.LitDefinition("\"A\" \"B\" \"Inconnu\" 1 2 3", cat);
  } catch (const EHorsLimites& e) {
    EXPECT_STREQ(e.what(), "Ellipsoïde Inconnu inconnu dans le datum A");
  }
}

TEST(Datum, AllerRetourParLePivot) {
  TDonnees cat;
  cat.AjoutLigne(kClarke);
  cat.AjoutLigne(kHayford24);
  cat.AjoutLigne(kNTF);
  cat.AjoutLigne(kSteAnne);
  // WGS84 was never added with AjoutLigne; the catalogue already holds it.
  for (const char* nom : {"NTF", "Ste-Anne", "WGS84"}) {
    const TDatum& d = *cat.UnDatum(nom);
    // With paris true, longitudes are counted from the Paris meridian.
    for (bool paris : {false, true}) {
      SCOPED_TRACE(std::string(nom) + (paris ? " Paris" : ""));
      const double lat = 46.123 * DegresVersRadians, lon = -1.25 * DegresVersRadians;
      double x, y, z, lat2, lon2;
      // The round trip through the datum's own geocentric coordinates must hold to 1e-11 radian, a
      // tighter bound than the trip through WGS84 below.
      d.VersCartesien(lat, lon, paris, x, y, z);
      d.VersLatLong(x, y, z, paris, lat2, lon2);
      EXPECT_NEAR(lat2, lat, 1e-11);
      EXPECT_NEAR(lon2, lon, 1e-11);
      double latW, lonW;
      d.VersWGS84(lat, lon, latW, lonW);
      d.DepuisWGS84(latW, lonW, lat2, lon2);
      // Through WGS84 latitude and longitude the height the shift gave is
      // dropped, which moves the point by a few millimetres.
      EXPECT_NEAR(lat2, lat, 1e-9);
      EXPECT_NEAR(lon2, lon, 1e-9);
    }
  }
  // The Paris meridian is 2°20'14.025'' east of Greenwich.
  const TDatum& ntf = *cat.UnDatum("NTF");
  double x1, y1, z1, x2, y2, z2;
  // With the flag set, longitude 0 is the Paris meridian, so it must give the same point as
  // MeridienParis() counted from Greenwich.
  ntf.VersCartesien(0.8, 0, true, x1, y1, z1);
  ntf.VersCartesien(0.8, MeridienParis(), false, x2, y2, z2);
  EXPECT_DOUBLE_EQ(x1, x2);
  EXPECT_DOUBLE_EQ(y1, y2);
}

// Three- and seven-parameter shifts against PROJ's +towgs84, compared in WGS84
// latitude and longitude (PROJ keeps the height of the input, as the datums
// here drop it); 1.5e-10 radian is a millimetre on the ground.
TEST(Datum, DecalagesSelonProj) {
  TDonnees cat;
  cat.AjoutLigne(kClarke);
  cat.AjoutLigne(kHayford24);
  cat.AjoutLigne(kNTF);
  cat.AjoutLigne(kSteAnne);
  struct Cas {
    const char* datum;
    const char* towgs84;
    double lat, lon;
  };
  const Cas cas[] = {
      {"NTF", "-168,-60,320", 48.85, 2.35},
      {"NTF", "-168,-60,320", 42.5, 9.2},
      {"Ste-Anne", "-472.29,-5.63,-304.12,0.4362,-0.8374,0.2563,1.8984", 16.25, -61.55},
      {"Ste-Anne", "-472.29,-5.63,-304.12,0.4362,-0.8374,0.2563,1.8984", 15.9, -61.3},
  };
  EXIGE_PROGRAMMES("cs2cs");
  oracle::AnnonceOracle("cs2cs, +towgs84 three and seven parameters");
  constexpr double unMillimetre = 1.5e-10;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.datum);
    const TDatum& d = *cat.UnDatum(c.datum);
    // The PROJ source uses the datum's own a and e plus the case's shift; the target uses WGS84's
    // a and e with a null shift.
    const std::string datum = "+proj=longlat " + oracle::Figure(d.Ellipsoide->a, d.Ellipsoide->e) + " +towgs84=" + c.towgs84;
    const std::string wgs84 = "+proj=longlat " + oracle::Figure(AWGS84, EWGS84) + " +towgs84=0,0,0";
    // The point is given longitude first, in degrees; each output row holds longitude, latitude
    // and height.
    const auto r = oracle::Cs2cs(datum, wgs84, {{c.lon, c.lat}});
    ASSERT_TRUE(r.has_value());
    double latW, lonW;
    d.VersWGS84(c.lat * DegresVersRadians, c.lon * DegresVersRadians, latW, lonW);
    EXPECT_NEAR(lonW, (*r)[0][0] * DegresVersRadians, unMillimetre);
    EXPECT_NEAR(latW, (*r)[0][1] * DegresVersRadians, unMillimetre);
    // And back from WGS84 to the datum.
    const auto retour = oracle::Cs2cs(wgs84, datum, {{c.lon, c.lat}});
    ASSERT_TRUE(retour.has_value());
    double lat, lon;
    d.DepuisWGS84(c.lat * DegresVersRadians, c.lon * DegresVersRadians, lat, lon);
    EXPECT_NEAR(lon, (*retour)[0][0] * DegresVersRadians, unMillimetre);
    EXPECT_NEAR(lat, (*retour)[0][1] * DegresVersRadians, unMillimetre);
  }
}
