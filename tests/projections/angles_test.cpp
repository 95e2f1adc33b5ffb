/*
 * Checks how angle texts are read and written in degree-minute-second, decimal-minute,
 * decimal-degree and grade forms, to and from radians, and the exact messages for refused texts.
 * It also checks the floor helpers and the choice of round and sexagesimal steps. Test texts use d
 * for the degree sign and pass through T before every call. PasAngulaire links these parts: it
 * turns a length on a radius into an angle, then into a step in the chosen unit.
 */
#include "projections/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "projections/erreur_projection.h"

using namespace projections;

namespace {

const char* const kDeg = "\u00B0";
// Every d becomes the degree sign, so "ad" is really "a°" and fails on the number a, not on a
// missing unit.
std::string T(const std::string& s) {
  // "d" in the test texts stands for the degree sign.
  std::string r;
  for (char c : s) {
    if (c == 'd') r += kDeg; else r += c;
  }
  return r;
}

// Returns the EConversion message, or empty when the text is read without throwing; other
// exception types escape and fail the test.
std::string MessageDe(const std::string& texte) {
  try {
    TexteVersAngle(texte);
  } catch (const EConversion& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(Angles, TextesLus) {
  struct Cas {
    const char* texte;
    double degres;
  };
  // 2°20'14.025'' is 2 + 20/60 + 14.025/3600 = 2.3372291666…°, the same value MeridienParis is
  // checked against below. A grade is 0.9 degree, so 46.85g gives 42.165°.
  const Cas cas[] = {
      {"2d20'14.025''", 2.3372291666666667}, {"-0d30'", -0.5},       {"46d30'", 46.5},
      {"46d30.5'", 46.508333333333333},      {"46.85g", 42.165},     {"55g", 49.5},
      {"-5.4d", -5.4},                       {"0", 0},               {"+3d", 3},
      {"-2d20'14.025''", -2.3372291666666667}, {"-177d", -177},      {"0d00'00.001''", 1.0 / 3600000},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    EXPECT_NEAR(TexteVersAngle(T(c.texte)) * RadiansVersDegres, c.degres, 1e-12);
  }
  EXPECT_NEAR(MeridienParis(), 2.3372291666666667 * DegresVersRadians, 1e-15);
}

TEST(Angles, TextesRefuses) {
  struct Cas {
    const char* texte;
    const char* message;  // empty: a number conversion error
  };
  // A bare number needs a unit, except a lone 0 ("-0" is refused). Degrees or minutes followed by
  // a smaller unit must be whole, a decimal comma is refused, and a unit with no number reports an
  // empty number.
  const Cas cas[] = {
      {"", "Erreur de conversion d'angle, texte vide"},
      {"46.85", "Erreur de conversion d'angle, unité inconnue"},
      {"10", "Erreur de conversion d'angle, unité inconnue"},
      {"-0", "Erreur de conversion d'angle, unité inconnue"},
      {"12x", "Erreur de conversion d'angle, unité inconnue"},
      {"2d20'14.025'", "Erreur de conversion d'angle, l'unité des secondes '' n'a pas été trouvée"},
      {"2d20''", "Erreur de conversion d'angle, l'unité des secondes '' n'a pas été trouvée"},
      {"20'", "Erreur de conversion d'angle, l'unité des degrés ° n'a pas été trouvée"},
      {"2.5d20'", "'2.5' n'est pas un nombre entier correct"},
      {"2d20.5'10''", "'20.5' n'est pas un nombre entier correct"},
      {"ad", "'a' n'est pas un nombre correct"},
      {"g", "'' n'est pas un nombre correct"},
      {"1,5g", "'1,5' n'est pas un nombre correct"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    EXPECT_EQ(MessageDe(T(c.texte)), c.message);
  }
}

TEST(Angles, TextesEcrits) {
  struct Cas {
    TUniteAngle unite;
    double degres;
    const char* texte;
  };
  // Zero trailing fields are dropped ("45d"), and minutes and seconds pad to two digits
  // ("1d02'03''"). In decimal minutes 30' stays whole but 30.5' takes three decimals. A tiny
  // negative value keeps its minus sign ("-0d").
  const Cas cas[] = {
      {TUniteAngle::uaDMS, 2.3372291666666667, "2d20'14.025''"},
      {TUniteAngle::uaDMS, 45, "45d"},
      {TUniteAngle::uaDMS, 45.5, "45d30'"},
      {TUniteAngle::uaDMS, -0.25, "-0d15'"},
      {TUniteAngle::uaDMS, 1 + 2.0 / 60 + 3.0 / 3600, "1d02'03''"},
      {TUniteAngle::uaDMS, -1e-9, "-0d"},
      {TUniteAngle::uaDM, 46.5, "46d30'"},
      {TUniteAngle::uaDM, 46.508333333333333, "46d30.500'"},
      {TUniteAngle::uaDM, -1e-9, "-0d"},
      {TUniteAngle::uaDM, 3, "3d"},
      {TUniteAngle::uaDegre, 2.17682332, "2.17682332d"},
      {TUniteAngle::uaDegre, -177, "-177.00000000d"},
      {TUniteAngle::uaGrade, 42.165, "46.85000000g"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    const std::string texte = AngleVersTexte(c.unite, c.degres * DegresVersRadians);
    EXPECT_EQ(texte, T(c.texte));
    // Every text made here reads back (to the precision it carries).
    EXPECT_NEAR(TexteVersAngle(texte), c.degres * DegresVersRadians, 1e-9);
  }
}

TEST(Angles, PlanchersEtPas) {
  EXPECT_EQ(PlancherReel(-2.0), -3.0);
  EXPECT_EQ(PlancherReel(-2.5), -3.0);
  EXPECT_EQ(PlancherReel(2.5), 2.0);
  EXPECT_EQ(PlancherReel(0.0), 0.0);
  EXPECT_EQ(PlancherEntier(-0.1), -1);
  // PartieDecimale is x minus PlancherReel(x): 2.25 − 2 = 0.25 and −2.0 − (−3.0) = 1.0.
  EXPECT_DOUBLE_EQ(PartieDecimale(-2.0), 1.0);
  EXPECT_DOUBLE_EQ(PartieDecimale(2.25), 0.25);

  struct Cas {
    double x, pas;
  };
  // Each step is 1, 2 or 5 times a power of ten: 3 gives 2, 4 gives 5, 140 gives 100 and 7000
  // gives 5000.
  const Cas arrondis[] = {{1, 1}, {3, 2}, {4, 5}, {8, 10}, {1000, 1000}, {0.003, 0.002},
                          {0.01, 0.01}, {0.15, 0.2}, {140, 100}, {7000, 5000}};
  for (const auto& c : arrondis) {
    SCOPED_TRACE(c.x);
    EXPECT_NEAR(PasArrondi(c.x), c.pas, c.pas * 1e-12);
  }
  // The steps seen here are 1, 2, 3, 5, 10, 15, 20, 30 and 60; the switch from 30 to 60 falls
  // between 42.4 and 42.5.
  const Cas sexagesimaux[] = {{1, 1}, {1.5, 2}, {2.45, 2}, {2.5, 3}, {4, 5}, {8, 10},
                              {13, 15}, {18, 20}, {25, 30}, {42.4, 30}, {42.5, 60}, {60, 60}};
  for (const auto& c : sexagesimaux) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(PasSexagesimal(c.x), c.pas);
  }
  // Only values from 1 to 60 are accepted; anything below, above, or NaN raises logic_error.
  EXPECT_THROW(PasSexagesimal(0.5), std::logic_error);
  EXPECT_THROW(PasSexagesimal(61), std::logic_error);
  EXPECT_THROW(PasSexagesimal(std::nan("")), std::logic_error);
}

TEST(Angles, PasAngulaire) {
  const double r = 6371000;
  const double metresParDegre = r * DegresVersRadians;
  // 3 degrees of arc -> 2 degrees (round step); 5 minutes -> 5 minutes;
  // 40 seconds of arc -> 30 seconds in DMS, half a minute in decimal minutes.
  EXPECT_NEAR(PasAngulaire(r, 3 * metresParDegre, TUniteAngle::uaDegre), 2 * DegresVersRadians, 1e-15);
  EXPECT_NEAR(PasAngulaire(r, 3 * metresParDegre, TUniteAngle::uaDMS), 2 * DegresVersRadians, 1e-15);
  EXPECT_NEAR(PasAngulaire(r, 5 * metresParDegre / 60, TUniteAngle::uaDMS), 5 * DegresVersRadians / 60, 1e-15);
  EXPECT_NEAR(PasAngulaire(r, 40 * metresParDegre / 3600, TUniteAngle::uaDMS), 30 * DegresVersRadians / 3600,
              1e-15);
  // 40 seconds are 0.667 minute, whose round step is 0.5 minute.
  EXPECT_NEAR(PasAngulaire(r, 40 * metresParDegre / 3600, TUniteAngle::uaDM), 0.5 * DegresVersRadians / 60, 1e-15);
  // Below one second the DMS step becomes a round decimal one: 0.3 second gives 0.2 second.
  EXPECT_NEAR(PasAngulaire(r, 0.3 * metresParDegre / 3600, TUniteAngle::uaDMS), 0.2 * DegresVersRadians / 3600,
              1e-16);
  EXPECT_NEAR(PasAngulaire(r, 3 * r * GradesVersRadians, TUniteAngle::uaGrade), 2 * GradesVersRadians, 1e-15);
  EXPECT_THROW(PasAngulaire(r, 1000, static_cast<TUniteAngle>(7)), EConversion);
  // Radii (a parallel's, for a graticule) on which exactly one degree or one
  // minute of arc divides to a hair above 60 minutes or seconds: still the
  // sexagesimal step 60.
  for (double rayon : {2594280.7892657486, 8374853.351882503}) {
    SCOPED_TRACE(rayon);
    // degre is one degree of arc on this radius, so the expected step is exactly one degree, and
    // one minute for a sixtieth of it.
    const double degre = rayon * DegresVersRadians;
    for (TUniteAngle unite : {TUniteAngle::uaDMS, TUniteAngle::uaDM})
      EXPECT_NEAR(PasAngulaire(rayon, degre, unite), DegresVersRadians, 1e-15);
    EXPECT_NEAR(PasAngulaire(rayon, degre / 60, TUniteAngle::uaDMS), DegresVersRadians / 60, 1e-15);
  }
}
