// The raster calibration's least-squares fit against a pure-Python oracle
// (tests/editor/oracle_helmert.py: normal equations solved by Gaussian
// elimination in exact arithmetic) and, when installed, GDAL's gdaltransform
// (its first-order fit from ground control points); the point states, the
// texts of the table and the grid fill.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "editor/calage_raster.h"
#include "editor/contexte_editor.h"
#include "foundation/chaines.h"
#include "platform/scripted_dialogs.h"
#include "projections/contexte_projections.h"
#include "tests/projections/oracle_proj.h"
#include "tests/support/oracles.h"

using namespace editor;
using foundation::TPoint;
using foundation::TPointTopo;

namespace {

// Used to turn the test angles from degrees into radians.
constexpr double Pi = 3.14159265358979323846;
// Image size in pixels. It gives the far corner PointDeux and the line flip for GDAL.
constexpr int Largeur = 2000, Hauteur = 1500;

// A pixel of the image and the ground coordinates it should map to.
struct Paire {
  TPoint Image;
  double X, Y;
};

// A calibration whose pairs are all given and used.
void Remplit(TCalageRaster& c, const std::vector<Paire>& paires) {
  // Each pair adds an image point and then a ground point. The ground point is numbered from 1 in
  // order and checked with SlH 0, which LePointOK requires.
  for (const Paire& p : paires) {
    c.AjoutePointImage(p.Image);
    c.AjoutePointTerrain();
    foundation::TObjetTopo& t = *c.PointsTerrain.Last();
    t.Num = static_cast<uint32_t>(c.PointsTerrain.Count());
    t.SlH = 0;
    t.X = p.X;
    t.Y = p.Y;
  }
  // The far corner, whose fitted ground position ValeurPointDeux is compared with the expected
  // mapping.
  c.PointDeux = TPoint{Largeur, Hauteur};
}

// The pairs of an exact similarity: scale k metres a pixel, turned by the
// angle, the image's (0, 0) at the origin.
std::vector<Paire> Similitude(const std::vector<TPoint>& pixels, double k, double degres, double X0, double Y0) {
  // X = a·px − b·py + X0 and Y = b·px + a·py + Y0. For k = 0.5 at 90°, a ≈ 0 and b = 0.5, so pixel
  // (100, 100) maps to about (599950, 180050).
  const long double t = degres * Pi / 180, a = k * std::cos(t), b = k * std::sin(t);
  std::vector<Paire> r;
  for (const TPoint& p : pixels)
    r.push_back({p, static_cast<double>(a * p.X - b * p.Y + X0), static_cast<double>(b * p.X + a * p.Y + Y0)});
  return r;
}

// The oracle's answer: the four fit coefficients from its first line, then for each pair its
// residual texts and numbers.
struct Oracle {
  double A = 0, B = 0, X0 = 0, Y0 = 0;
  std::vector<std::string> Textes;    // the three residuals as the table shows them
  std::vector<std::vector<double>> Ecarts;
};

// The script path is built from GRAVELUNE_SOURCE_DIR and run with python3.
std::string ScriptOracle() { return std::string("/usr/bin/python3 ") + GRAVELUNE_SOURCE_DIR + "/tests/editor/oracle_helmert.py"; }

// Sends one line per pair: pixel X and Y, then the ground coordinates written exactly. Returns
// nullopt if the script fails, prints nothing, or its first line does not hold exactly four
// numbers.
std::optional<Oracle> DemandeOracle(const std::vector<Paire>& paires) {
  std::string entree;
  for (const Paire& p : paires)
    entree += std::to_string(p.Image.X) + " " + std::to_string(p.Image.Y) + " " + foundation::ReelEnTexteExact(p.X) +
              " " + foundation::ReelEnTexteExact(p.Y) + "\n";
  const auto sortie = oracle::Execute(ScriptOracle(), entree);
  if (!sortie) return std::nullopt;
  std::istringstream lignes(*sortie);
  std::string ligne;
  Oracle o;
  if (!std::getline(lignes, ligne)) return std::nullopt;
  const auto coefs = oracle::Nombres(ligne);
  if (coefs.size() != 4) return std::nullopt;
  o.A = coefs[0];
  o.B = coefs[1];
  o.X0 = coefs[2];
  o.Y0 = coefs[3];
  // Each further line is split at its last '|': the text before it is the table text, the numbers
  // after it are the residuals. A line without '|' is read whole as numbers, because npos + 1
  // wraps to 0.
  while (std::getline(lignes, ligne)) {
    const size_t fin = ligne.rfind('|');
    o.Textes.push_back(ligne.substr(0, fin));
    o.Ecarts.push_back(oracle::Nombres(ligne.substr(fin + 1)));
  }
  return o;
}

// Same layout as the oracle's texts: the X, Y and length residuals joined by '|'. When EcartCalage
// has no residual, it gives "(aucun)".
std::string TexteEcarts(const TCalageRaster& c, int i) {
  TEcartCalage e;
  if (!EcartCalage(c, i, e)) return "(aucun)";
  return StrEcart(e.X) + "|" + StrEcart(e.Y) + "|" + StrEcart(e.L);
}

// Five image crossings spread over the 2000 × 1500 image. Each case takes the first few.
const std::vector<TPoint> Croisements = {{100, 100}, {1900, 120}, {1850, 1400}, {150, 1380}, {1000, 750}};

struct CasExact {
  const char* nom;
  double degres;
  int nombre;  // the first pixels of Croisements
};
// From two pairs up to five, at angles 0, ±90, 30 and 180°. With exact data every case must fit
// with zero residuals.
const CasExact casExacts[] = {
    {"deux points, 30°", 30, 2},  {"trois points, 30°", 30, 3}, {"cinq points, 90°", 90, 5},
    {"quatre points, -90°", -90, 4}, {"trois points, 180°", 180, 3}, {"cinq points, 0°", 0, 5},
};

}  // namespace

TEST(CalageRaster, SimilitudesExactesSelonOracle) {
  for (const CasExact& cas : casExacts) {
    SCOPED_TRACE(cas.nom);
    const std::vector<TPoint> pixels(Croisements.begin(), Croisements.begin() + cas.nombre);
    const auto paires = Similitude(pixels, 0.5, cas.degres, 600000, 180000);
    TCalageRaster c;
    Remplit(c, paires);
    c.CalculeCalage();
    ASSERT_TRUE(c.HelmertOK);
    const auto o = DemandeOracle(paires);
    ASSERT_TRUE(o) << "oracle_helmert.py n'a pas répondu";
    // K is the fitted scale. The A and B tolerances scale with it, and the angle is compared
    // modulo 2π, so a 180° case may come back as −180°.
    const double K = static_cast<double>(c.crHlmK1);
    EXPECT_NEAR(K, 0.5, 1e-12);
    EXPECT_NEAR(static_cast<double>(c.crHlmA), o->A, 1e-9 * K);
    EXPECT_NEAR(static_cast<double>(c.crHlmB), o->B, 1e-9 * K);
    EXPECT_NEAR(static_cast<double>(c.crX0), o->X0, 1e-6);
    EXPECT_NEAR(static_cast<double>(c.crY0), o->Y0, 1e-6);
    EXPECT_NEAR(std::remainder(static_cast<double>(c.crTheta1) - cas.degres * Pi / 180, 2 * Pi), 0, 1e-12);
    for (int i = 0; i < cas.nombre; ++i) {
      TEcartCalage e;
      ASSERT_TRUE(EcartCalage(c, i, e));
      EXPECT_LE(e.L, 1e-6) << "point " << i;
      EXPECT_EQ(TexteEcarts(c, i), "       0.0|       0.0|       0.0") << "point " << i;
    }
    // The corners go where the similarity puts them.
    EXPECT_NEAR(c.ValeurPointUn.X, 600000, 1e-6);
    EXPECT_NEAR(c.ValeurPointUn.Y, 180000, 1e-6);
    const auto coin = Similitude({{Largeur, Hauteur}}, 0.5, cas.degres, 600000, 180000)[0];
    EXPECT_NEAR(c.ValeurPointDeux.X, coin.X, 1e-6);
    EXPECT_NEAR(c.ValeurPointDeux.Y, coin.Y, 1e-6);
    const TCalageImage img = c.CalageImage();
    EXPECT_TRUE(img.Calcule);
    EXPECT_EQ(img.Point2.X, Largeur);
    EXPECT_EQ(img.Valeur2.X, c.ValeurPointDeux.X);
  }
}

TEST(CalageRaster, PointsBruitesSelonOracle) {
  // Ten grid crossings with ground points off by a normal noise of 0.3 m.
  std::mt19937 gen(71);
  std::normal_distribution<double> bruit(0, 0.3);
  std::vector<TPoint> pixels;
  // For i = 0 this gives (100, 1400), and for i = 9 it gives (1720, 230).
  for (int i = 0; i < 10; ++i) pixels.push_back({100 + 180 * i, 1400 - 130 * i + (i % 3) * 40});
  auto paires = Similitude(pixels, 0.5, 12, 600000, 180000);
  for (Paire& p : paires) {
    p.X += bruit(gen);
    p.Y += bruit(gen);
  }
  TCalageRaster c;
  Remplit(c, paires);
  c.CalculeCalage();
  ASSERT_TRUE(c.HelmertOK);
  const auto o = DemandeOracle(paires);
  ASSERT_TRUE(o) << "oracle_helmert.py n'a pas répondu";
  const double K = static_cast<double>(c.crHlmK1);
  EXPECT_NEAR(static_cast<double>(c.crHlmA), o->A, 1e-9 * K);
  EXPECT_NEAR(static_cast<double>(c.crHlmB), o->B, 1e-9 * K);
  EXPECT_NEAR(static_cast<double>(c.crX0), o->X0, 1e-6);
  EXPECT_NEAR(static_cast<double>(c.crY0), o->Y0, 1e-6);
  ASSERT_EQ(o->Textes.size(), paires.size());
  bool unEcartVisible = false;
  for (int i = 0; i < 10; ++i) {
    TEcartCalage e;
    ASSERT_TRUE(EcartCalage(c, i, e));
    EXPECT_NEAR(e.X, o->Ecarts[static_cast<size_t>(i)][0], 1e-6) << "point " << i;
    EXPECT_NEAR(e.Y, o->Ecarts[static_cast<size_t>(i)][1], 1e-6) << "point " << i;
    EXPECT_EQ(TexteEcarts(c, i), o->Textes[static_cast<size_t>(i)]) << "point " << i;
    // At least one residual must reach 0.05 m, so exact-data behaviour cannot pass by chance.
    unEcartVisible = unEcartVisible || e.L >= 0.05;
  }
  EXPECT_TRUE(unEcartVisible) << "the noise shows in the residuals";
}

TEST(CalageRaster, CoinsSelonGdal) {
  EXIGE_PROGRAMMES("gdaltransform");
  for (const CasExact& cas : casExacts) {
    // A first-order fit takes at least three control points, so the two-pair case is skipped.
    if (cas.nombre < 3) continue;
    SCOPED_TRACE(cas.nom);
    const std::vector<TPoint> pixels(Croisements.begin(), Croisements.begin() + cas.nombre);
    const auto paires = Similitude(pixels, 0.5, cas.degres, 600000, 180000);
    TCalageRaster c;
    Remplit(c, paires);
    c.CalculeCalage();
    // GDAL counts lines from the top row, the calibration from the bottom one.
    std::string commande = "gdaltransform -order 1";
    for (const Paire& p : paires)
      commande += " -gcp " + std::to_string(p.Image.X) + " " + std::to_string(Hauteur - p.Image.Y) + " " +
                  foundation::ReelEnTexteExact(p.X) + " " + foundation::ReelEnTexteExact(p.Y);
    // In GDAL's line numbering, "0 1500" is the calibration's (0, 0) and "2000 0" is its far
    // corner (2000, 1500). The two output lines are compared with ValeurPointUn and
    // ValeurPointDeux.
    const auto sortie = oracle::Execute(commande, "0 " + std::to_string(Hauteur) + "\n" + std::to_string(Largeur) + " 0\n");
    ASSERT_TRUE(sortie) << "gdaltransform a échoué";
    std::istringstream lignes(*sortie);
    std::string l1, l2;
    ASSERT_TRUE(std::getline(lignes, l1) && std::getline(lignes, l2)) << *sortie;
    const auto un = oracle::Nombres(l1), deux = oracle::Nombres(l2);
    ASSERT_GE(un.size(), 2u) << l1;
    ASSERT_GE(deux.size(), 2u) << l2;
    EXPECT_NEAR(c.ValeurPointUn.X, un[0], 1e-6);
    EXPECT_NEAR(c.ValeurPointUn.Y, un[1], 1e-6);
    EXPECT_NEAR(c.ValeurPointDeux.X, deux[0], 1e-6);
    EXPECT_NEAR(c.ValeurPointDeux.Y, deux[1], 1e-6);
  }
}

TEST(CalageRaster, AjustementsInvalides) {
  // Each set leaves the fit invalid, the coefficients as they were and no
  // residual to show.
  struct Cas {
    const char* nom;
    std::vector<Paire> paires;
    int decoche;  // a row unchecked, -1 none
  };
  // Too few usable pairs (none, one, or two with one unchecked), every pixel in one place, or
  // every ground point equal.
  const Cas cas[] = {
      {"aucun point", {}, -1},
      {"une paire", {{{10, 10}, 600000, 180000}}, -1},
      {"deux paires dont une décochée", {{{10, 10}, 600000, 180000}, {{500, 10}, 600245, 180000}}, 1},
      {"tous les pixels au même endroit", {{{10, 10}, 600000, 180000}, {{10, 10}, 600245, 180000}, {{10, 10}, 600000, 180100}}, -1},
      {"tous les points du terrain égaux", {{{10, 10}, 600000, 180000}, {{500, 10}, 600000, 180000}, {{10, 700}, 600000, 180000}}, -1},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    TCalageRaster c;
    Remplit(c, k.paires);
    // SlH −1 unchecks the row, so the point leaves the fit.
    if (k.decoche >= 0) c.PointsTerrain[k.decoche]->SlH = -1;
    c.CalculeCalage();
    EXPECT_FALSE(c.HelmertOK);
    EXPECT_EQ(static_cast<double>(c.crHlmA), 0);
    EXPECT_FALSE(c.CalageImage().Calcule);
    for (int i = 0; i < c.PointsImage.Count(); ++i) EXPECT_EQ(TexteEcarts(c, i), "(aucun)");
  }
}

TEST(CalageRaster, EtatsDesPointsEtTextes) {
  TCalageRaster c;
  for (int i = 0; i < 3; ++i) c.AjoutePointImage({100 * i, 50 * i});
  // Grows the ground list to the three image points; each new ground point is blank.
  c.AjusteTerrain();
  ASSERT_EQ(c.PointsTerrain.Count(), 3);
  // A new ground point is blank and not used.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(c.LePointBlanc(i));
    EXPECT_FALSE(c.LePointValide(i));
    EXPECT_FALSE(c.LePointOK(i));
    EXPECT_EQ(c.StrX(i), "");
  }
  foundation::TObjetTopo& t = *c.PointsTerrain[1];
  t.Num = 2;
  t.X = 600123.5;
  t.Y = -17.4;
  EXPECT_FALSE(c.LePointOK(1)) << "given but unchecked";
  t.SlH = 0;
  EXPECT_TRUE(c.LePointOK(1));
  // The coordinates are rounded to whole metres and right-aligned in 12 characters: 600123.5
  // becomes 600124 and −17.4 becomes −17.
  EXPECT_EQ(c.StrX(1), "      600124");
  EXPECT_EQ(c.StrY(1), "         -17");
  EXPECT_EQ(c.StrX(1).size(), 12u);
  // Two image points more than ground points: cut back to the image list.
  c.AjoutePointTerrain();
  // Four ground points for three image points are cut back to three, and the image points are left
  // unchanged.
  c.AjusteTerrain();
  EXPECT_EQ(c.PointsTerrain.Count(), 3);
  EXPECT_EQ(c.LePointImage(2).X, 200);
  EXPECT_EQ(c.LePointImage(2).Y, 100);
}

TEST(CalageRaster, DecocherGardeLesCoordonnees) {
  // Two exact pairs and a wrong third one: unchecked, it leaves the fit and
  // keeps its coordinates; checked again, it spoils the residuals.
  auto paires = Similitude({{0, 0}, {1000, 0}, {0, 1000}}, 1, 0, 1000, 2000);
  paires[2].X += 30;
  TCalageRaster c;
  Remplit(c, paires);
  c.PointsTerrain[2]->SlH = -1;
  c.CalculeAdaptation();
  ASSERT_TRUE(c.HelmertOK);
  EXPECT_EQ(TexteEcarts(c, 0), "       0.0|       0.0|       0.0");
  EXPECT_EQ(c.StrX(2), "        1030");
  c.PointsTerrain[2]->SlH = 0;
  c.CalculeAdaptation();
  EXPECT_NE(TexteEcarts(c, 0), "       0.0|       0.0|       0.0");
}

TEST(CalageRaster, PasDuCarroyage) {
  struct Cas {
    double etendue, pas;
  };
  // Up to 500 the step is 10, up to 1000 it is 50, up to 10000 it is 100, and at 20000 it is 1000.
  const Cas cas[] = {{0, 10},     {400, 10},   {500, 10},     {500.5, 50},     {800, 50},
                     {1000, 50},  {1001, 100}, {5000, 100},   {10000, 100},    {20000, 1000}};
  for (const Cas& k : cas) EXPECT_EQ(PasCarroyage(k.etendue), k.pas) << "étendue " << k.etendue;
  struct Arrondi {
    double x, pas, attendu;
  };
  // Halves go to the even multiple: 125/50 = 2.5 gives 100, 175/50 = 3.5 gives 200, 25/10 = 2.5
  // gives 20, and −125/50 = −2.5 gives −100.
  const Arrondi arrondis[] = {{125, 50, 100}, {175, 50, 200}, {124.9, 50, 100}, {-125, 50, -100},
                              {15, 10, 20},   {25, 10, 20},   {150, 100, 200},  {600499, 1000, 600000}};
  for (const Arrondi& a : arrondis) EXPECT_EQ(ArrondiAuPas(a.x, a.pas), a.attendu) << a.x << " au pas " << a.pas;
}

TEST(CalageRaster, GenereCarroyage) {
  // Scale 1 m a pixel: the given checked points span the extent; the blank
  // checked ones take their fitted position rounded to its step; a blank
  // unchecked one stays blank.
  struct Cas {
    const char* nom;
    double etendue;
    TPoint pixel;
    double X, Y;  // the filled point
  };
  const Cas cas[] = {
      {"800 m, pas de 50 (125 vers 100)", 800, {125, 175}, 100, 200},
      {"400 m, pas de 10", 400, {125, 176}, 120, 180},
      {"5 km, pas de 100", 5000, {150, 249}, 200, 200},
      {"20 km, pas de 1000", 20000, {1500, 2500}, 2000, 2000},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    const int e = static_cast<int>(k.etendue);
    TCalageRaster c;
    // At scale 1 with no turn, ground equals pixel. The checked blank point at index 3 is filled
    // from its pixel rounded to the step: for 800 m, 125 becomes 100 and 175 becomes 200. The
    // unchecked one at (7, 7) stays blank.
    Remplit(c, Similitude({{0, 0}, {e, 0}, {e, e}}, 1, 0, 0, 0));
    c.AjoutePointImage(k.pixel);
    c.AjoutePointTerrain();
    c.PointsTerrain.Last()->SlH = 0;
    c.AjoutePointImage({7, 7});
    c.AjoutePointTerrain();
    c.GenereCarroyage();
    EXPECT_EQ(c.PointsTerrain[3]->X, k.X);
    EXPECT_EQ(c.PointsTerrain[3]->Y, k.Y);
    EXPECT_EQ(c.PointsTerrain[3]->Num, 1u);
    EXPECT_TRUE(c.LePointOK(3));
    EXPECT_TRUE(c.LePointBlanc(4));
    EXPECT_TRUE(c.HelmertOK);
  }
  // No grid without a valid fit.
  TCalageRaster seul;
  // A single pair gives no valid fit, so the checked blank point is not filled.
  Remplit(seul, {{{0, 0}, 0, 0}});
  seul.AjoutePointImage({5, 5});
  seul.AjoutePointTerrain();
  seul.PointsTerrain.Last()->SlH = 0;
  seul.GenereCarroyage();
  EXPECT_TRUE(seul.LePointBlanc(1));
}

TEST(CalageRaster, ConversionTousOuAucun) {
  projections::GardeContexteProjections gardeProj;
  platform::ScriptedDialogs dialogues;
  // The scripted dialogs catch the messages, so the test can read them back through Messages().
  platform::ScopedDialogs garde(dialogues);
  TCalageRaster c;
  c.NomImage = "carte.png";
  Remplit(c, {{{0, 0}, 700000, 6600000}, {{100, 0}, 700050, 6600000}});
  c.AjoutePointImage({3, 3});
  // The third ground point is added blank and keeps X 0 after both conversions.
  c.AjoutePointTerrain();  // blank: nothing to convert
  // An unknown system: nothing moves, the image is reported once.
  EXPECT_FALSE(c.ConvertitPointsTerrain("SystemeInconnu", 0, "Lambert93", 0));
  EXPECT_EQ(c.PointsTerrain[0]->X, 700000);
  EXPECT_EQ(c.PointsTerrain[1]->X, 700050);
  ASSERT_EQ(dialogues.Messages().size(), 1u);
  EXPECT_NE(dialogues.Messages()[0].find("carte.png"), std::string::npos);
  // The same system: nothing to do.
  EXPECT_TRUE(c.ConvertitPointsTerrain("Lambert93", 0, "Lambert93", 0));
  EXPECT_EQ(c.PointsTerrain[1]->X, 700050);
  EXPECT_EQ(c.PointsTerrain[2]->X, 0);
}
