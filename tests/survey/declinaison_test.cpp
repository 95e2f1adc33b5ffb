/*
 * Checks the IGRF magnetic declination code in several ways: the built-in coefficient table
 * against the published coefficient files, the choice of model by date, and interpolation and
 * extrapolation of coefficients. It also covers poles and degenerate fields, damaged table input,
 * decimal years, and declinations against reference outputs and an independent synthesis written
 * here. Helpers split lines into fields and parse numbers; TablePubliee reads one published file,
 * and Publiees loads both once, on first use, into a static shared by all tests. Tests that need
 * the files stop at once through EXIGE_TABLES when they could not be read. Dialog messages go to a
 * ScriptedDialogs installed for a test's scope, so valid dates can be required to show none.
 */
#include "survey/declinaison.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <tuple>

#include "platform/scripted_dialogs.h"
#include "tests/support/fixtures.h"

using namespace survey;

namespace {

// Radians per degree: the declination code works in radians, and the tests compare in degrees.
constexpr double kDeg = std::numbers::pi / 180;
// Adding a file name to this folder gives that fixture's path; Chemin gives the folder for failure
// messages.
const testsupport::DossierFixtures kDossierIgrf("igrf");

// With the default space separator, spaces, tabs and carriage returns all split and empty fields
// are dropped, so " 1  0\t-29404.80\r" gives {"1", "0", "-29404.80"}. With any other separator
// empty fields are kept, so "a,,b," gives {"a", "", "b", ""}.
std::vector<std::string> Champs(const std::string& ligne, char separateur = ' ') {
  std::vector<std::string> r;
  std::string courant;
  for (char c : ligne) {
    if (c == separateur || (separateur == ' ' && (c == '\t' || c == '\r'))) {
      if (!courant.empty() || separateur != ' ') r.push_back(courant);
      courant.clear();
    } else {
      courant += c;
    }
  }
  if (!courant.empty() || separateur != ' ') r.push_back(courant);
  return r;
}

// Starts from NaN, which from_chars leaves untouched when nothing parses, so an empty or
// non-numeric field gives NaN. A leading '+' is skipped because from_chars rejects it, and text
// after the number is ignored.
double Nombre(const std::string& s) {
  double v = std::nan("");
  const char* debut = s.data() + (!s.empty() && s[0] == '+' ? 1 : 0);
  std::from_chars(debut, s.data() + s.size(), v);
  return v;
}

std::vector<std::string> LitLignes(const std::string& chemin) {
  std::ifstream f(chemin);
  std::vector<std::string> lignes;
  for (std::string l; std::getline(f, l);) lignes.push_back(l);
  return lignes;
}

// A published coefficient table: one column per epoch, then the secular variation.
struct TablePubliee {
  // One value per epoch column of the "g/h" header row; the header's last column is left out
  // because it holds the secular variation.
  std::vector<double> epoques;
  // Keyed by ('g' or 'h', n, m); each vector holds the epoch values and then the secular
  // variation, so index epoques.size() is the variation column.
  std::map<std::tuple<char, int, int>, std::vector<double>> valeurs;

  // Fields 0–2 must be the letter, the degree and the order; std::stoi throws on a row whose n or
  // m is not a number.
  bool Lit(const std::string& chemin) {
    for (const std::string& l : LitLignes(chemin)) {
      const auto c = Champs(l);
      if (c.empty()) continue;
      if (c[0] == "g/h") {
        for (size_t i = 3; i + 1 < c.size(); ++i) epoques.push_back(Nombre(c[i]));
      } else if (c[0] == "g" || c[0] == "h") {
        std::vector<double> v;
        for (size_t i = 3; i < c.size(); ++i) v.push_back(Nombre(c[i]));
        valeurs[{c[0][0], std::stoi(c[1]), std::stoi(c[2])}] = v;
      }
    }
    // Succeeds only with the full degree-13 set: degree n has n+1 g rows and n h rows, and summing
    // 2n+1 for n = 1..13 gives 195.
    return !epoques.empty() && valeurs.size() == 195;
  }
  // Exact equality only, and -1 when no column has that epoch; callers pass whole epochs.
  int Colonne(double epoque) const {
    for (size_t i = 0; i < epoques.size(); ++i)
      if (epoques[i] == epoque) return static_cast<int>(i);
    return -1;
  }
  double Valeur(char gh, int n, int m, int colonne) const {
    // The files hold no h rows for m = 0, so that value is taken as zero.
    if (gh == 'h' && m == 0) return 0;
    // at() throws for a missing row or column rather than returning a default.
    return valeurs.at({gh, n, m}).at(static_cast<size_t>(colonne));
  }
  int ColonneVS() const { return static_cast<int>(epoques.size()); }
};

struct TablesPubliees {
  TablePubliee igrf13, igrf14;
  bool ok = false;
  // ok needs both files; igrf14 is not read at all when igrf13 fails.
  TablesPubliees() {
    ok = igrf13.Lit(kDossierIgrf + "igrf13coeffs.txt") && igrf14.Lit(kDossierIgrf + "igrf14coeffs.txt");
  }
};

const TablesPubliees& Publiees() {
  // Built on the first call and shared afterwards, so the files are read once per run.
  static const TablesPubliees t;
  return t;
}

// A fatal assertion, so a test using it returns at once, with the folder in the message.
#define EXIGE_TABLES() ASSERT_TRUE(Publiees().ok) << "published IGRF tables unreadable in " << kDossierIgrf.Chemin()

// --- An independent synthesis, written for the tests -------------------------------
// Coefficients of a date straight from the published tables; Legendre functions
// from the explicit polynomial of P_n and its derivatives; geocentric position
// through Earth-centred Cartesian coordinates.

struct Gauss {
  // Indexed directly by [n][m] with n and m up to 13; row 0 stays zero.
  long double g[14][14] = {}, h[14][14] = {};
};

// Before 2020 it interpolates linearly between the IGRF-13 columns around t, assuming columns
// every 5 years from 1900: for t = 1997.5, i = floor(97.5/5) = 19 (the 1995 column) and f = 0.5.
// From 2020 it extrapolates the IGRF-13 2020 model by its yearly variation, and from 2025 the
// IGRF-14 2025 model likewise.
Gauss GaussALaDate(double t) {
  const TablesPubliees& p = Publiees();
  Gauss c;
  for (int n = 1; n <= 13; ++n)
    for (int m = 0; m <= n; ++m)
      for (char gh : {'g', 'h'}) {
        double v;
        if (t < 2020) {
          const TablePubliee& tb = p.igrf13;
          const int i = static_cast<int>(std::floor((t - 1900) / 5));
          const double f = (t - tb.epoques[static_cast<size_t>(i)]) / 5;
          const double a = tb.Valeur(gh, n, m, i), b = tb.Valeur(gh, n, m, i + 1);
          v = a + f * (b - a);
        } else if (t < 2025) {
          v = p.igrf13.Valeur(gh, n, m, p.igrf13.Colonne(2020)) + (t - 2020) * p.igrf13.Valeur(gh, n, m, p.igrf13.ColonneVS());
        } else {
          v = p.igrf14.Valeur(gh, n, m, p.igrf14.Colonne(2025)) + (t - 2025) * p.igrf14.Valeur(gh, n, m, p.igrf14.ColonneVS());
        }
        (gh == 'g' ? c.g : c.h)[n][m] = v;
      }
  return c;
}

long double Factorielle(int n) {
  long double r = 1;
  for (int i = 2; i <= n; ++i) r *= i;
  return r;
}

long double Binome(int n, int k) { return Factorielle(n) / (Factorielle(k) * Factorielle(n - k)); }

// Coefficients (by power of x) of the m-th derivative of the Legendre polynomial P_n.
std::vector<long double> DeriveeLegendre(int n, int m) {
  // P_n = 2^-n Σ_k (-1)^k C(n,k) C(2n-2k,n) x^(n-2k). For n = 2 this sets p = {-1/2, 0, 3/2}, i.e.
  // (3x² - 1)/2.
  std::vector<long double> p(static_cast<size_t>(n + 1), 0);
  for (int k = 0; 2 * k <= n; ++k)
    p[static_cast<size_t>(n - 2 * k)] = (k % 2 ? -1 : 1) * Binome(n, k) * Binome(2 * n - 2 * k, n) / std::pow(2.0L, n);
  // Each pass differentiates once by moving coefficient j to j-1, times j. The vector keeps its
  // length, so differentiating more than n times leaves all zeros, not an empty vector.
  for (int d = 0; d < m; ++d) {
    std::vector<long double> q(p.size(), 0);
    for (size_t j = 1; j < p.size(); ++j) q[j - 1] = p[j] * static_cast<long double>(j);
    p = q;
  }
  return p;
}

// Horner's rule with c[j] the coefficient of x^j; an empty c gives 0.
long double Polynome(const std::vector<long double>& c, long double x) {
  long double r = 0;
  for (size_t j = c.size(); j-- > 0;) r = r * x + c[j];
  return r;
}

struct ChampIndependant {
  long double X, Y, Z;
};

ChampIndependant SyntheseIndependante(const Gauss& c, long double latGc, long double lon, long double r) {
  // theta is the colatitude; the Legendre functions take x = cos theta and s = sin theta.
  const long double theta = std::numbers::pi_v<long double> / 2 - latGc;
  const long double x = std::cos(theta), s = std::sin(theta);
  long double X = 0, Y = 0, Z = 0;
  for (int n = 1; n <= 13; ++n) {
    // Radial factor (6371.2/r)^(n+2), with r in km.
    const long double rr = std::pow(6371.2L / r, n + 2);
    for (int m = 0; m <= n; ++m) {
      const std::vector<long double> Q = DeriveeLegendre(n, m);
      const std::vector<long double> dQ = DeriveeLegendre(n, m + 1);
      // Schmidt semi-normalisation: 1 for m = 0, otherwise sqrt(2 (n-m)!/(n+m)!).
      const long double schmidt = m == 0 ? 1 : std::sqrt(2 * Factorielle(n - m) / Factorielle(n + m));
      const long double q = Polynome(Q, x), dq = dQ.empty() ? 0 : Polynome(dQ, x);
      // P_n^m = schmidt · s^m · d^mP_n/dx^m, with no (-1)^m phase.
      const long double P = schmidt * std::pow(s, m) * q;
      // d/dtheta of s^m q(cos theta) by the product rule: m s^(m-1) cos theta q, minus s^(m+1) q'.
      // For m = n the derivative vector is all zeros, so dq is 0.
      const long double dP = schmidt * ((m > 0 ? m * std::pow(s, m - 1) * x * q : 0) - std::pow(s, m + 1) * dq);
      const long double cm = std::cos(m * lon), sm = std::sin(m * lon);
      const long double t = c.g[n][m] * cm + c.h[n][m] * sm;
      // X points north, from dP/dtheta. Y points east, from the longitude derivative divided by s,
      // which is zero at a pole. Z points down, with the (n+1) radial factor.
      X += rr * t * dP;
      Y += rr * m * (c.g[n][m] * sm - c.h[n][m] * cm) * P / s;
      Z -= rr * (n + 1) * t * P;
    }
  }
  return {X, Y, Z};
}

// Declination in degrees at a geodetic position (degrees, altitude in km).
double DeclinaisonIndependante(double annee, double lat, double lon, double altitude) {
  // Ellipsoid with semi-major axis a in km and flattening f; e2 is the squared eccentricity.
  const long double a = 6378.137L, f = 1 / 298.257223563L, e2 = f * (2 - f);
  const long double phi = lat * kDeg;
  const long double N = a / std::sqrt(1 - e2 * std::sin(phi) * std::sin(phi));
  // The geodetic position becomes a distance p from the axis and a height z along it, with N the
  // prime-vertical radius. atan2 and hypot then give the geocentric latitude and radius.
  const long double p = (N + altitude) * std::cos(phi);
  const long double z = (N * (1 - e2) + altitude) * std::sin(phi);
  const long double latGc = std::atan2(z, p);
  const ChampIndependant b = SyntheseIndependante(GaussALaDate(annee), latGc, lon * kDeg, std::hypot(p, z));
  // The field comes out along geocentric axes. Turning X and Z by psi, the gap between geodetic
  // and geocentric latitude, gives the geodetic northward component; Y needs no turn.
  const long double psi = phi - latGc;
  const long double X = b.X * std::cos(psi) + b.Z * std::sin(psi);
  return static_cast<double>(std::atan2(b.Y, X) / kDeg);
}

double DeclinaisonDegres(double annee, double lat, double lon, double altitudeMetres) {
  // The entry point returns radians, converted here to degrees; the altitude stays in metres.
  return CalculeDeclinaisonIGRF(annee, lat, lon, altitudeMetres) / kDeg;
}

}  // namespace

TEST(Declinaison, TableIntegree) {
  // The raw coefficient lines of the built-in table, header lines included.
  const auto lignes = LignesCoefficientsIGRF();
  ASSERT_EQ(lignes.size(), 1950u);
  const TTableIGRF& t = TableIGRF();
  ASSERT_EQ(t.Modeles.size(), 26u);
  EXPECT_EQ(t.AnneeMin, 1900);
  EXPECT_EQ(t.AnneeMax, 2030);

  const char* noms[26] = {"IGRF00", "IGRF05", "IGRF10", "IGRF15", "IGRF20", "IGRF25", "IGRF30",
                          "IGRF35", "IGRF40", "DGRF45", "DGRF50", "DGRF55", "DGRF60", "DGRF65",
                          "DGRF70", "DGRF75", "DGRF80", "DGRF85", "DGRF90", "DGRF95", "DGRF2000",
                          "DGRF2005", "DGRF2010", "DGRF2015", "IGRF2020", "IGRF25"};
  // Each model takes one header line plus one line per (n, m) pair, DegreMax(DegreMax+3)/2 of
  // them. The twenty degree-10 models take 66 lines each and the six degree-13 models 105, giving
  // 1320 + 630 = 1950.
  int ligne = 0;
  for (size_t i = 0; i < 26; ++i) {
    const TModeleIGRF& m = t.Modeles[i];
    const double epoque = 1900 + 5.0 * static_cast<double>(i);
    EXPECT_EQ(m.Nom, noms[i]);
    EXPECT_EQ(m.Epoque, epoque) << m.Nom;
    EXPECT_EQ(m.AnneeDebut, epoque) << m.Nom;
    EXPECT_EQ(m.AnneeFin, epoque + 5) << m.Nom;
    // Degree 10 up to 1995 and 13 from 2000. Only the 2020 and 2025 models carry a secular
    // variation, to degree 8.
    EXPECT_EQ(m.DegreMax, epoque < 2000 ? 10 : 13) << m.Nom;
    EXPECT_EQ(m.DegreVS, epoque < 2020 ? 0 : 8) << m.Nom;
    EXPECT_EQ(m.DegreAcceleration, 0) << m.Nom;
    EXPECT_EQ(m.AltitudeMin, -1.0) << m.Nom;
    EXPECT_EQ(m.AltitudeMax, 600.0) << m.Nom;
    EXPECT_EQ(m.LigneEntete, ligne) << m.Nom;
    // A header line begins with three spaces.
    EXPECT_EQ(std::string(lignes[static_cast<size_t>(ligne)]).substr(0, 3), "   ");
    ligne += 1 + m.DegreMax * (m.DegreMax + 3) / 2;
  }
  EXPECT_EQ(ligne, 1950);

  // First coefficient lines of the two models with secular variation.
  auto premiere = [&](size_t modele) { return Champs(lignes[static_cast<size_t>(t.Modeles[modele].LigneEntete) + 1]); };
  EXPECT_EQ(premiere(24), (std::vector<std::string>{"1", "0", "-29404.80", "0.00", "5.70", "0.00", "IGRF2020", "1"}));
  EXPECT_EQ(premiere(25), (std::vector<std::string>{"1", "0", "-29350.00", "0.00", "12.60", "0.00", "IGRF25", "1"}));
}

TEST(Declinaison, CoefficientsEgauxAuxTablesPubliees) {
  EXIGE_TABLES();
  const TablesPubliees& p = Publiees();
  const TTableIGRF& t = TableIGRF();
  int compares = 0;
  for (size_t i = 0; i < t.Modeles.size(); ++i) {
    const TModeleIGRF& m = t.Modeles[i];
    // The last model (2025) is checked against the IGRF-14 file and all others against IGRF-13.
    const bool dernier = i + 1 == t.Modeles.size();
    const TablePubliee& tb = dernier ? p.igrf14 : p.igrf13;
    const int col = tb.Colonne(m.Epoque);
    ASSERT_GE(col, 0) << m.Nom;
    // k walks the stored order: n, then m, then g before h, with h skipped for m = 0. So g(1,0) is
    // at 0, g(1,1) at 1, h(1,1) at 2 and g(2,0) at 3.
    size_t k = 0;
    for (int n = 1; n <= 13; ++n)
      for (int mm = 0; mm <= n; ++mm)
        for (char gh : {'g', 'h'}) {
          if (gh == 'h' && mm == 0) continue;
          // Above DegreMax the stored field must be zero, and above DegreVS the stored variation.
          const double champ = n <= m.DegreMax ? tb.Valeur(gh, n, mm, col) : 0.0;
          const double vs = n <= m.DegreVS ? tb.Valeur(gh, n, mm, tb.ColonneVS()) : 0.0;
          EXPECT_EQ(m.Champ[k], champ) << m.Nom << " " << gh << n << "," << mm;
          EXPECT_EQ(m.VS[k], vs) << m.Nom << " " << gh << n << "," << mm;
          ++k;
          ++compares;
        }
  }
  // 195 coefficients for each of the 26 models.
  EXPECT_EQ(compares, 26 * 195);
  // The definitive models are the same in both generations of the tables.
  for (double epoque = 1900; epoque <= 2015; epoque += 5)
    for (const auto& [cle, v] : p.igrf13.valeurs)
      EXPECT_EQ(v[static_cast<size_t>(p.igrf13.Colonne(epoque))],
                p.igrf14.valeurs.at(cle)[static_cast<size_t>(p.igrf14.Colonne(epoque))]);
}

TEST(Declinaison, ChoixDuModele) {
  struct Cas {
    double annee;
    double epoque;  // of the chosen model; 0 for out of range
    bool extrapole;
  };
  // Model i covers [epoch, epoch + 5). From 2020 the chosen model is extrapolated, and the 2025
  // model serves up to just below 2031 even though AnneeMax is 2030. Dates before 1900, from 2031,
  // and NaN all fail.
  const Cas cas[] = {
      {1899.999, 0, false}, {1900.0, 1900, false}, {1904.999, 1900, false}, {1905.0, 1905, false},
      {2010.5369863, 2010, false}, {2015.0, 2015, false}, {2019.99, 2015, false}, {2020.0, 2020, true},
      {2024.999, 2020, true}, {2025.0, 2025, true}, {2027.5, 2025, true}, {2030.0, 2025, true},
      {2030.999, 2025, true}, {2031.0, 0, false}, {std::nan(""), 0, false},
  };
  const TTableIGRF& t = TableIGRF();
  for (const Cas& c : cas) {
    TCoefficientsDate co;
    const bool ok = CoefficientsALaDate(t, c.annee, co);
    EXPECT_EQ(ok, c.epoque != 0) << c.annee;
    if (!ok) {
      // A failed choice sets Modele to -1.
      EXPECT_EQ(co.Modele, -1) << c.annee;
      continue;
    }
    EXPECT_EQ(t.Modeles[static_cast<size_t>(co.Modele)].Epoque, c.epoque) << c.annee;
    EXPECT_EQ(co.Extrapole, c.extrapole) << c.annee;
  }
}

TEST(Declinaison, InterpolationEtExtrapolation) {
  const TTableIGRF& t = TableIGRF();
  // 15 July 2010: between DGRF2010 and DGRF2015.
  const double juillet2010 = 2010 + 196.0 / 365;
  TCoefficientsDate c;
  ASSERT_TRUE(CoefficientsALaDate(t, juillet2010, c));
  EXPECT_EQ(t.Modeles[static_cast<size_t>(c.Modele)].Nom, "DGRF2010");
  EXPECT_EQ(t.Modeles[static_cast<size_t>(c.Modele) + 1].Nom, "DGRF2015");
  EXPECT_FALSE(c.Extrapole);
  EXPECT_EQ(c.Degre, 13);
  // Facteur is the share of the 5-year span elapsed: (196/365)/5 ≈ 0.107.
  const double f = (juillet2010 - 2010) / 5;
  EXPECT_NEAR(c.Facteur, f, 1e-12);
  // gh[0] is g(1,0), interpolated between its DGRF2010 and DGRF2015 values.
  EXPECT_NEAR(c.gh[0], -29496.57 + f * (-29441.46 + 29496.57), 1e-9);

  // 15 July 2027 (day 196): IGRF25 with its secular variation.
  const double juillet2027 = 2027 + 196.0 / 365;
  ASSERT_TRUE(CoefficientsALaDate(t, juillet2027, c));
  EXPECT_EQ(c.Modele, 25);
  EXPECT_TRUE(c.Extrapole);
  // -29350.0 and 12.6 are g(1,0) and its yearly variation on IGRF25's first line, as checked in
  // TableIntegree.
  EXPECT_NEAR(c.gh[0], -29350.0 + (juillet2027 - 2025) * 12.6, 1e-9);
  // Beyond the secular variation's degree the main field is kept.
  EXPECT_EQ(c.gh[80], t.Modeles[25].Champ[80]);
  EXPECT_EQ(c.gh[194], t.Modeles[25].Champ[194]);

  // Between a degree-10 and a degree-13 model the higher degrees take the later
  // model's share alone.
  ASSERT_TRUE(CoefficientsALaDate(t, 1997.5, c));
  EXPECT_EQ(t.Modeles[static_cast<size_t>(c.Modele)].Nom, "DGRF95");
  EXPECT_EQ(c.Degre, 13);
  // Index 120 = 10·12 is the first degree-11 coefficient. DGRF95 has none there, so only half of
  // DGRF2000's value remains.
  EXPECT_DOUBLE_EQ(c.gh[120], 0.5 * t.Modeles[20].Champ[120]);
  EXPECT_NE(t.Modeles[20].Champ[120], 0.0);

  // Both dates give a finite declination of a plausible size at 45°N 2°E.
  platform::ScriptedDialogs d;
  platform::ScopedDialogs port(d);
  for (double annee : {juillet2010, juillet2027}) {
    const double decl = DeclinaisonDegres(annee, 45, 2, 500);
    EXPECT_GT(decl, -3) << annee;
    EXPECT_LT(decl, 4) << annee;
  }
  // Valid dates show no dialog message.
  EXPECT_TRUE(d.Messages().empty());
}

TEST(Declinaison, DatesHorsDuModele) {
  platform::ScriptedDialogs d;
  platform::ScopedDialogs port(d);
  // Out of range, the result is 0 and "Date incorrecte" is shown once per call.
  EXPECT_EQ(CalculeDeclinaisonIGRF(1899.5, 45, 2, 500), 0.0);
  EXPECT_EQ(CalculeDeclinaisonIGRF(2031.0, 45, 2, 500), 0.0);
  EXPECT_EQ(d.Messages(), (std::vector<std::string>{"Date incorrecte", "Date incorrecte"}));

  // With its second argument true, the years accepted here run from 1900 to 2029; with false, even
  // 2010 is refused.
  EXPECT_FALSE(DeclinaisonCalculable(2030, true));
  EXPECT_FALSE(DeclinaisonCalculable(1899, true));
  EXPECT_FALSE(DeclinaisonCalculable(2010, false));
  EXPECT_TRUE(DeclinaisonCalculable(1900, true));
  EXPECT_TRUE(DeclinaisonCalculable(2029, true));
}

TEST(Declinaison, AucunEtatEntreLesAppels) {
  platform::ScriptedDialogs d;
  platform::ScopedDialogs port(d);
  // 2030.5 is still accepted, through the 2025 model.
  const double dates[] = {1900.0, 1945.0, 2015.0, 2020.0, 2025.0, 2029.9, 2030.0, 2030.5};
  std::vector<double> seules;
  for (double a : dates) seules.push_back(CalculeDeclinaisonIGRF(a, 45, 2, 500));
  // The same dates after other computations, an out-of-range date among them.
  for (size_t i = 0; i < std::size(dates); ++i) {
    CalculeDeclinaisonIGRF(1960.3, -30, 150, 0);
    CalculeDeclinaisonIGRF(1800, 0, 0, 0);
    CalculeDeclinaisonIGRF(dates[std::size(dates) - 1 - i], 10, 10, 10);
    EXPECT_EQ(CalculeDeclinaisonIGRF(dates[i], 45, 2, 500), seules[i]) << dates[i];
    // A zero would mean the out-of-range path was taken.
    EXPECT_NE(seules[i], 0.0) << dates[i];
  }
}

TEST(Declinaison, PolesEtChampIndefini) {
  TCoefficientsDate c;
  ASSERT_TRUE(CoefficientsALaDate(TableIGRF(), 2012.0, c));
  // Latitudes of 89.999 or more, 95 included, must give exactly the X and Y of 89.999; the
  // southern mirror must give the same Z.
  for (double pole : {90.0, 89.9995, 95.0}) {
    const TChampMagnetique a = ChampGeodesique(c, pole, 30, 1);
    const TChampMagnetique b = ChampGeodesique(c, 89.999, 30, 1);
    EXPECT_EQ(a.X, b.X) << pole;
    EXPECT_EQ(a.Y, b.Y) << pole;
    const TChampMagnetique s = ChampGeodesique(c, -pole, 30, 1);
    EXPECT_EQ(s.Z, ChampGeodesique(c, -89.999, 30, 1).Z) << pole;
    EXPECT_TRUE(std::isfinite(DeclinaisonDuChamp(a))) << pole;
  }
  // No horizontal field, or one negligible beside the vertical, gives NaN rather than an arbitrary
  // angle.
  EXPECT_TRUE(std::isnan(DeclinaisonDuChamp({0, 0, 0})));
  EXPECT_TRUE(std::isnan(DeclinaisonDuChamp({0.00001, 0.00002, 40000})));
  // atan2(0, -100) is exactly π.
  EXPECT_EQ(DeclinaisonDuChamp({-100, 0, 0}), std::numbers::pi);
  // Z has no effect: equal X and Y give 45 degrees, and opposite signs give -45.
  EXPECT_DOUBLE_EQ(DeclinaisonDuChamp({100, 100, 5}), std::numbers::pi / 4);
  EXPECT_DOUBLE_EQ(DeclinaisonDuChamp({100, -100, 5}), -std::numbers::pi / 4);
}

TEST(Declinaison, LectureDUneTableAbimee) {
  // Header fields line up with the values TableIntegree expects: name, epoch, DegreMax, DegreVS,
  // DegreAcceleration, start and end years, then altitude limits.
  const char* lignes[] = {
      "   A  2000.00  2  0  0 2000.00 2005.00 -1.0 600.0  A 0",
      " 1  0  -100.00  0.00  1.00 0 A 1",
      " 1  1   -10.00 20.00  0 0 A 2",
      " 2  0     5.00  0.00  0 0 A 3",
      " 2  5     6.00  0.00  0 0 A 4",  // wrong order: the model's reading stops here
      " 2  2     7.00  8.00  0 0 A 5",
      "   B  2005.00 20  1  0 2005.00 2010.00 -1.0 600.0  B 0",  // degree 20 is taken as 13
      " 1  0  -200.00  0.00  3.00 0 B 1",
  };
  const TTableIGRF t = LitCoefficientsIGRF(lignes);
  ASSERT_EQ(t.Modeles.size(), 2u);
  const TModeleIGRF& a = t.Modeles[0];
  // A's variation degree is 0, so the 1.00 on its g(1,0) line is dropped.
  EXPECT_EQ(a.DegreMax, 2);
  // The lines before the out-of-order (2,5) line are kept: g(1,0), g(1,1), h(1,1) and g(2,0). The
  // (2,2) line after the break is ignored, so the rest stays zero.
  EXPECT_EQ(std::vector<double>(a.Champ.begin(), a.Champ.begin() + 9),
            (std::vector<double>{-100, -10, 20, 5, 0, 0, 0, 0, 0}));
  EXPECT_EQ(a.VS[0], 0.0);  // no secular variation for this model
  const TModeleIGRF& b = t.Modeles[1];
  EXPECT_EQ(b.DegreMax, 13);
  // LigneEntete is the header's index among all the lines given.
  EXPECT_EQ(b.LigneEntete, 6);
  EXPECT_EQ(b.Champ[0], -200);
  // B's variation degree is 1, so the 3 on its g(1,0) line is kept.
  EXPECT_EQ(b.VS[0], 3);
  // B gives only g(1,0), so g(1,1) stays zero.
  EXPECT_EQ(b.Champ[1], 0.0);
  // The table's range runs from the first model's start year to the last one's end year.
  EXPECT_EQ(t.AnneeMin, 2000);
  EXPECT_EQ(t.AnneeMax, 2010);

  // No more than 31 models.
  std::vector<std::string> entetes;
  // 40 header lines with no coefficient rows.
  for (int i = 0; i < 40; ++i) entetes.push_back("   M 1900 1 0 0 " + std::to_string(1900 + i) + " " + std::to_string(1901 + i));
  std::vector<const char*> pointeurs;
  for (const auto& e : entetes) pointeurs.push_back(e.c_str());
  EXPECT_EQ(LitCoefficientsIGRF(pointeurs).Modeles.size(), 31u);
  EXPECT_TRUE(LitCoefficientsIGRF(std::span<const char* const>()).Modeles.empty());
}

TEST(Declinaison, AnneeDecimale) {
  struct Cas {
    int a, m, j;
    double attendue;
  };
  // The fraction is the day number over the year's length, with 1 January as day 1; the 0.75 of a
  // day added below is ignored. 1 July 2024 is day 183 of 366, and 31 December 2029 gives 365/365,
  // exactly 2030.
  const Cas cas[] = {{2024, 7, 1, 2024 + 183.0 / 366}, {2023, 1, 1, 2023 + 1.0 / 365},
                     {2029, 12, 31, 2030.0},           {2010, 7, 15, 2010 + 196.0 / 365}};
  for (const Cas& c : cas) {
    foundation::TDateTime d;
    ASSERT_TRUE(foundation::EncodeDate(c.a, c.m, c.j, d));
    double annee;
    ASSERT_TRUE(AnneeDecimale(d + 0.75, annee));
    EXPECT_DOUBLE_EQ(annee, c.attendue) << c.a << "-" << c.m << "-" << c.j;
  }
  double annee;
  // An unset date fails.
  EXPECT_FALSE(AnneeDecimale(foundation::DateNonRenseignee, annee));
}

// Oracle: the NOAA geomag70 sample output of IGRF-13 (declination to the minute).
// Every row is dated before 2025, where the built-in table holds IGRF-13's models.
TEST(Declinaison, SortieDeReferenceIgrf13) {
  const auto lignes = LitLignes(kDossierIgrf + "sample_out_IGRF13.txt");
  ASSERT_GE(lignes.size(), 21u) << "sample_out_IGRF13.txt truncated";
  platform::ScriptedDialogs d;
  platform::ScopedDialogs port(d);
  // The sign comes from a leading '-', so "-0,30" gives -0.5 degrees even though its degree part
  // is zero.
  auto angle = [](const std::string& s) {  // decimal degrees or "deg,min,sec"
    const auto p = Champs(s, ',');
    const bool negatif = !s.empty() && s[0] == '-';
    double v = std::fabs(Nombre(p[0]));
    if (p.size() > 1 && !p[1].empty()) v += Nombre(p[1]) / 60;
    if (p.size() > 2 && !p[2].empty()) v += Nombre(p[2]) / 3600;
    return negatif ? -v : v;
  };
  int lignesVerifiees = 0;
  // Row 0 is the header; rows with fewer than 7 fields are skipped.
  for (size_t i = 1; i < lignes.size(); ++i) {
    const auto c = Champs(lignes[i]);
    if (c.size() < 7) continue;
    double annee;
    const auto date = Champs(c[0], ',');
    // A date is either "year,month,day", converted through AnneeDecimale, or already a decimal
    // year.
    if (date.size() == 3) {
      foundation::TDateTime j;
      ASSERT_TRUE(foundation::EncodeDate(std::stoi(date[0]), std::stoi(date[1]), std::stoi(date[2]), j));
      ASSERT_TRUE(AnneeDecimale(j, annee));
    } else {
      annee = Nombre(c[0]);
    }
    // Altitude carries a unit letter: M for metres, F for feet (0.0003048 km each), and anything
    // else is taken as km.
    const char unite = c[2][0];
    double km = Nombre(c[2].substr(1));
    if (unite == 'M') km /= 1000;
    if (unite == 'F') km *= 0.0003048;
    const double lat = angle(c[3]), lon = angle(c[4]);
    // Degrees and minutes come in separate fields; a minus on either makes the whole value
    // negative, which covers a zero degree part.
    const bool negatif = c[5][0] == '-' || c[6][0] == '-';
    const double attendue = (negatif ? -1 : 1) * (std::fabs(Nombre(c[5])) + std::fabs(Nombre(c[6])) / 60);

    TCoefficientsDate co;
    ASSERT_TRUE(CoefficientsALaDate(TableIGRF(), annee, co)) << lignes[i];
    // C rows are in geocentric coordinates, the others geodetic.
    const TChampMagnetique b = c[1] == "C" ? ChampGeocentrique(co, lat, lon, km) : ChampGeodesique(co, lat, lon, km);
    const double calculee = DeclinaisonDuChamp(b) / kDeg;
    // Half a minute of rounding, and a day of difference in the date convention.
    EXPECT_NEAR(calculee, attendue, 0.6 / 60) << lignes[i];
    // Geodetic rows must also match bit for bit through the public entry point, with the altitude
    // converted back to metres.
    if (c[1] == "D") {
      EXPECT_DOUBLE_EQ(DeclinaisonDegres(annee, lat, lon, km * 1000), calculee) << lignes[i];
    }
    ++lignesVerifiees;
  }
  EXPECT_EQ(lignesVerifiees, 20);
  EXPECT_TRUE(d.Messages().empty());
}

// Oracle: the NOAA calculator with IGRF-14 (declination to 1e-5 degree).
TEST(Declinaison, CalculateurNoaaIgrf14) {
  const auto lignes = LitLignes(kDossierIgrf + "igrf14_noaa_calculator_mainfield.csv");
  ASSERT_GE(lignes.size(), 37u) << "NOAA calculator values truncated";
  int lignesVerifiees = 0;
  for (size_t i = 1; i < lignes.size(); ++i) {
    const auto c = Champs(lignes[i], ',');
    ASSERT_GE(c.size(), 7u) << lignes[i];
    // The year is the four characters from offset 6 of the date field.
    const double annee = Nombre(c[0].substr(6, 4));
    // Hemisphere letters set the sign: S and W are negative.
    const double lat = Nombre(c[1]) * (c[2] == "S" ? -1 : 1);
    const double lon = Nombre(c[3]) * (c[4] == "W" ? -1 : 1);
    // The first word of the altitude field, in km, converted to metres.
    const double altitude = Nombre(Champs(c[5])[0]) * 1000;
    const double attendue = Nombre(c[6]);
    // The calculator has the definitive 2020 model of IGRF-14 where the program
    // keeps IGRF-13's 2020 model: those rows differ by about a hundredth.
    const double tolerance = annee == 2020 ? 0.02 : 0.0005;
    EXPECT_NEAR(DeclinaisonDegres(annee, lat, lon, altitude), attendue, tolerance) << lignes[i];
    ++lignesVerifiees;
  }
  EXPECT_EQ(lignesVerifiees, 36);
}

// Oracle: the BGS test vectors of IGRF-14 in geocentric coordinates (0.01 nT).
TEST(Declinaison, VecteursGeocentriquesBgs) {
  const auto lignes = LitLignes(kDossierIgrf + "igrf14_bgs_pyigrf_geocentric_vectors.csv");
  ASSERT_FALSE(lignes.empty()) << "BGS vectors empty";
  int lignesVerifiees = 0;
  for (const std::string& l : lignes) {
    // Skips blank lines, '#' comments and the header row starting with 'y'.
    if (l.empty() || l[0] == '#' || l[0] == 'y') continue;
    const auto c = Champs(l, ',');
    ASSERT_EQ(c.size(), 7u) << l;
    const double annee = Nombre(c[0]);
    if (annee == 2020) continue;  // IGRF-14's definitive 2020 model, not the program's
    TCoefficientsDate co;
    ASSERT_TRUE(CoefficientsALaDate(TableIGRF(), annee, co)) << l;
    // The second column is a colatitude, turned into a latitude by 90 minus it. The fourth column
    // goes unchanged as ChampGeocentrique's last argument.
    const TChampMagnetique b = ChampGeocentrique(co, 90 - Nombre(c[1]), Nombre(c[2]), Nombre(c[3]));
    // 0.015 nT covers values rounded to 0.01 nT.
    EXPECT_NEAR(b.X, Nombre(c[4]), 0.015) << l;
    EXPECT_NEAR(b.Y, Nombre(c[5]), 0.015) << l;
    EXPECT_NEAR(b.Z, Nombre(c[6]), 0.015) << l;
    ++lignesVerifiees;
  }
  EXPECT_EQ(lignesVerifiees, 11);
}

// Oracle: the independent synthesis above, from the published tables.
TEST(Declinaison, SyntheseIndependante) {
  EXIGE_TABLES();
  platform::ScriptedDialogs d;
  platform::ScopedDialogs port(d);
  struct Cas {
    double annee, lat, lon, altitude;  // altitude in metres
  };
  // The cases cover each 5-year model and both extrapolation periods, sea level and mountain
  // heights, an altitude of -420 m, a point near the south pole, longitudes near ±180 and one at
  // 300 km.
  const Cas cas[] = {
      {1900.0, 48.85, 2.35, 35},       {1903.7, -33.9, 18.4, 0},        {1912.3, 64.1, -21.9, 50},
      {1927.9, 19.4, -99.1, 2240},     {1938.1, -54.8, -68.3, 10},      {1944.99, 35.7, 139.7, 40},
      {1951.6, 78.2, 15.6, 0},         {1963.2, -77.8, 166.7, 20},      {1970.0, 0.0, 0.0, 0},
      {1978.4, -12.0, -77.0, 150},     {1986.8, 61.2, -149.9, 30},      {1994.2, 1.3, 103.8, 15},
      {1997.5, 43.0, 0.5, 1800},       {2001.3, -41.3, 174.8, 5},       {2008.9, 27.99, 86.93, 8848},
      {2012.6, 31.5, 35.5, -420},      {2017.25, 71.3, -156.8, 0},      {2020.0, -64.8, -64.1, 0},
      {2022.7, 44.9, 5.9, 1200},       {2025.0, 10.5, -66.9, 900},      {2027.5, -25.3, 131.0, 500},
      {2029.99, 85.0, -40.0, 3000},    {2013.4, -89.9, 120.0, 2800},    {1955.5, 12.0, 179.9, 0},
      {1989.1, -5.0, -179.5, 300000},
  };
  for (const Cas& c : cas) {
    // The independent oracle takes the altitude in km, the tested code in metres.
    const double attendue = DeclinaisonIndependante(c.annee, c.lat, c.lon, c.altitude / 1000);
    EXPECT_NEAR(DeclinaisonDegres(c.annee, c.lat, c.lon, c.altitude), attendue, 1e-6)
        << c.annee << " " << c.lat << " " << c.lon << " " << c.altitude;
  }
  EXPECT_TRUE(d.Messages().empty());
}
