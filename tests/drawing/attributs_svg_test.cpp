// SVG attribute values: transforms, colours, style declarations, sizes and
// entities; transforms and colours checked against python3-svgelements when
// it is installed.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/svg/couleurs_svg.h"
#include "drawing/svg/transfo_svg.h"
#include "tests/support/commande.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"

using namespace drawing;

namespace {

// Writes the input to a file in a temporary folder and runs oracle_svgelements.py in the given
// mode with that file on its standard input; dossier lives until the command returns, so the file
// is there while it is read, and callers treat an empty result as a failed oracle.
std::optional<std::string> Oracle(const char* mode, const std::string& entree) {
  testsupport::DossierTemp dossier;
  const std::string fichier = dossier.Fichier("entree.txt");
  testsupport::EcritOctets(fichier, entree);
  return testsupport::SortieOracle(std::string("/usr/bin/python3 ") + GRAVELUNE_SOURCE_DIR +
                                   "/tests/drawing/oracle_svgelements.py " + mode + " < " + fichier);
}

// Collects what CreeTransfos parses from the text, in the order written.
std::vector<tTransfo> Transfos(std::string_view texte) {
  std::vector<tTransfo> l;
  CreeTransfos(texte, l);
  return l;
}

}  // namespace

TEST(TransfosSVG, ChaqueFonctionDonneSesTransformations) {
  const double c30 = std::cos(std::numbers::pi / 6), s30 = std::sin(std::numbers::pi / 6);
  // m follows the SVG matrix(a, b, c, d, e, f) layout; EstScale marks the entries scale produced.
  struct Matrice {
    bool EstScale;
    std::array<double, 6> m;
  };
  const Matrice rot30{false, {c30, s30, -s30, c30, 0, 0}};
  struct Cas {
    const char* texte;
    std::vector<Matrice> attendu;
  };
  // A rotation about a centre becomes translate to the centre, rotate, translate back, a centre at
  // the origin adds nothing and a zero angle yields no entry; a minus sign alone separates
  // numbers, as in translate(5-2), functions may touch without space, and a name without
  // parentheses yields nothing.
  const Cas cas[] = {
      {"rotate(30)", {rot30}},
      {"rotate(30,5,5)", {{false, {1, 0, 0, 1, 5, 5}}, rot30, {false, {1, 0, 0, 1, -5, -5}}}},
      {"rotate(30 5 5)", {{false, {1, 0, 0, 1, 5, 5}}, rot30, {false, {1, 0, 0, 1, -5, -5}}}},
      {"rotate(30, 0, 0)", {rot30}},
      {"rotate(0)", {}},
      {"rotate(0 5 5)", {}},
      {"translate(5)", {{false, {1, 0, 0, 1, 5, 0}}}},
      {"translate(5,-2)", {{false, {1, 0, 0, 1, 5, -2}}}},
      {"translate(5 -2)", {{false, {1, 0, 0, 1, 5, -2}}}},
      {"translate(5-2)", {{false, {1, 0, 0, 1, 5, -2}}}},
      {"scale(2)", {{true, {2, 0, 0, 2, 0, 0}}}},
      {"scale(2,3)", {{true, {2, 0, 0, 3, 0, 0}}}},
      {"scale(2 3)", {{true, {2, 0, 0, 3, 0, 0}}}},
      {"matrix(1,2,3,4,5,6)", {{false, {1, 2, 3, 4, 5, 6}}}},
      {"matrix(1 0 0 1 10 5)", {{false, {1, 0, 0, 1, 10, 5}}}},
      {"matrix(1, 0 0,1 10 , 5)", {{false, {1, 0, 0, 1, 10, 5}}}},
      {"skewX(45)", {{false, {1, 0, std::tan(std::numbers::pi / 4), 1, 0, 0}}}},
      {"skewY(45)", {{false, {1, std::tan(std::numbers::pi / 4), 0, 1, 0, 0}}}},
      {"translate(1,2) scale(3)", {{false, {1, 0, 0, 1, 1, 2}}, {true, {3, 0, 0, 3, 0, 0}}}},
      {"scale(3)translate(1 2)", {{true, {3, 0, 0, 3, 0, 0}}, {false, {1, 0, 0, 1, 1, 2}}}},
      {"translate(1e1 2E-1)", {{false, {1, 0, 0, 1, 10, 0.2}}}},
      {"", {}},
      {"rotate", {}},
  };
  // The count is asserted first so the index into attendu stays in range; 1e-15 allows only
  // rounding in the cosines and tangents.
  for (const Cas& c : cas) {
    const auto lu = Transfos(c.texte);
    ASSERT_EQ(lu.size(), c.attendu.size()) << c.texte;
    for (size_t i = 0; i < lu.size(); ++i) {
      EXPECT_EQ(lu[i].EstScale, c.attendu[i].EstScale) << c.texte << " #" << i;
      for (int k = 0; k < 6; ++k) EXPECT_NEAR(lu[i].Matrice[k], c.attendu[i].m[k], 1e-15) << c.texte << " #" << i << " [" << k << "]";
    }
  }
}

TEST(TransfosSVG, UnPointSuitLaListeDuDernierAuPremierPuisLesParents) {
  const auto noeud = Transfos("translate(10,0) scale(2)");
  const auto parent = Transfos("rotate(90)");
  const std::vector<tTransfo>* listes[] = {&noeud, &parent};
  TPointSVG p{1, 1};
  ASSERT_TRUE(TransformePointImbrique(listes, p));
  // scale: (2, 2); translate: (12, 2); rotate 90°: (-2, 12).
  EXPECT_NEAR(p.X, -2, 1e-12);
  EXPECT_NEAR(p.Y, 12, 1e-12);
  // A result that is not finite leaves the point as it was.
  const auto enorme = Transfos("scale(1e300)");
  // Scaling 1e300 by 1e300 overflows a double to infinity, so TransformePoint refuses and X keeps
  // 1e300.
  TPointSVG q{1e300, 1};
  EXPECT_FALSE(TransformePoint(enorme, q));
  EXPECT_EQ(q.X, 1e300);
}

// 300 random nestings, seeded so every run builds the same input, each point carried through 1 to
// 4 lists of 1 to 3 functions and compared with what svgelements gives for the same transforms
// written as one attribute.
TEST(TransfosSVG, OracleSvgelementsSurDesListesImbriquees) {
  std::mt19937 gen(2026);
  const auto reel = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen); };
  const auto entier = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); };
  const auto fonction = [&] {
    char t[160];
    // Comma or space between arguments, chosen per function, so both separators are exercised.
    const char* sep = entier(2) ? "," : " ";
    switch (entier(7)) {
      case 0: std::snprintf(t, sizeof t, "matrix(%.6f%s%.6f%s%.6f%s%.6f%s%.6f%s%.6f)", reel(-2, 2), sep, reel(-2, 2), sep,
                            reel(-2, 2), sep, reel(-2, 2), sep, reel(-50, 50), sep, reel(-50, 50)); break;
      case 1: std::snprintf(t, sizeof t, "translate(%.4f%s%.4f)", reel(-50, 50), sep, reel(-50, 50)); break;
      case 2: std::snprintf(t, sizeof t, "translate(%.4f)", reel(-50, 50)); break;
      case 3: std::snprintf(t, sizeof t, "scale(%.4f)", reel(0.1, 3)); break;
      case 4: std::snprintf(t, sizeof t, "scale(%.4f%s%.4f)", reel(0.1, 3), sep, reel(0.1, 3)); break;
      case 5: std::snprintf(t, sizeof t, "rotate(%.4f%s%.4f%s%.4f)", reel(-180, 180), sep, reel(-20, 20), sep, reel(-20, 20)); break;
      default: std::snprintf(t, sizeof t, entier(2) ? "skewX(%.4f)" : "skewY(%.4f)", reel(-40, 40)); break;
    }
    return std::string(t);
  };
  struct Cas {
    std::vector<std::string> listes;  // the node's first, then its ancestors'
    TPointSVG p;
  };
  std::vector<Cas> cas;
  std::string entree;
  for (int i = 0; i < 300; ++i) {
    Cas c;
    const int profondeur = 1 + entier(4);
    for (int k = 0; k < profondeur; ++k) {
      std::string l;
      // Functions follow each other with a space or with none, so adjacent functions are parsed
      // too.
      for (int n = 1 + entier(3); n > 0; --n) l += fonction() + (entier(2) ? " " : "");
      c.listes.push_back(l);
    }
    c.p = {reel(-100, 100), reel(-100, 100)};
    // The same as one attribute: the ancestors' transforms come first.
    std::string tout;
    // Reversed, the outermost ancestor's list leads, and read right to left the node's own list
    // still acts on the point first, the order TransformePointImbrique takes from pointeurs.
    for (auto it = c.listes.rbegin(); it != c.listes.rend(); ++it) tout += *it + " ";
    char point[80];
    // %.17g prints enough digits for the oracle to read back the same doubles; a tab separates the
    // point from the transforms.
    std::snprintf(point, sizeof point, "%.17g %.17g\t", c.p.X, c.p.Y);
    entree += point + tout + "\n";
    cas.push_back(c);
  }
  EXIGE_MODULES_PYTHON("svgelements");
  const auto sortie = Oracle("transfos", entree);
  ASSERT_TRUE(sortie) << "l'oracle des transformations a échoué";
  std::istringstream s(*sortie);
  for (const Cas& c : cas) {
    TPointSVG attendu;
    ASSERT_TRUE(s >> attendu.X >> attendu.Y);
    std::vector<std::vector<tTransfo>> listes;
    for (const std::string& l : c.listes) listes.push_back(Transfos(l));
    std::vector<const std::vector<tTransfo>*> pointeurs;
    for (const auto& l : listes) pointeurs.push_back(&l);
    TPointSVG p = c.p;
    ASSERT_TRUE(TransformePointImbrique(pointeurs, p));
    // The tolerance grows with the result: a point near 5000 is allowed 5e-9, one under 1 keeps
    // 1e-12.
    const double taille = std::max({1.0, std::fabs(attendu.X), std::fabs(attendu.Y)});
    EXPECT_NEAR(p.X, attendu.X, 1e-12 * taille) << c.listes[0];
    EXPECT_NEAR(p.Y, attendu.Y, 1e-12 * taille) << c.listes[0];
  }
  std::printf("Oracle python3-svgelements: %zu points transformés comparés\n", cas.size());
}

TEST(CouleursSVG, LesMotsClesEtLesFormesDiesesSuiventSvgelements) {
  std::vector<std::string> valeurs;
  // Every keyword of the table plus short and long hash forms in both cases go to the oracle, one
  // value per line.
  for (const TCouleurNommee& c : CouleursSVG) valeurs.emplace_back(c.Nom);
  for (const char* v : {"#f00", "#0F8", "#abc", "#FF0000", "#ff0000", "#123456", "#a1B2c3", "#000000", "#ffffff"})
    valeurs.emplace_back(v);
  std::string entree;
  for (const std::string& v : valeurs) entree += v + "\n";
  EXIGE_MODULES_PYTHON("svgelements");
  const auto sortie = Oracle("couleurs", entree);
  ASSERT_TRUE(sortie) << "l'oracle des couleurs a échoué";
  std::istringstream s(*sortie);
  // Where svgelements departs from the SVG 1.1 table: its aliceblue is
  // #FAF8FF, the table's #F0F8FF.
  const std::pair<std::string_view, uint32_t> fautesOracle[] = {{"aliceblue", 0xFFF8F0}};
  for (const std::string& v : valeurs) {
    uint32_t attendu = 0;
    ASSERT_TRUE(s >> attendu) << v;
    for (const auto& [nom, couleur] : fautesOracle)
      if (v == nom) {
        EXPECT_NE(attendu, couleur) << v << ": svgelements corrigé, retirer l'exception";
        attendu = couleur;
      }
    EXPECT_EQ(CouleurSVG(v), attendu) << v;
  }
  std::printf("Oracle python3-svgelements: %zu couleurs comparées\n", valeurs.size());
}

TEST(CouleursSVG, LesMotsClesGardentLOrdreDeLaTableEtSeLisentEntiers) {
  // "grey" right after "gray"; otherwise alphabetical.
  for (size_t i = 1; i < std::size(CouleursSVG); ++i) {
    const std::string_view a = CouleursSVG[i - 1].Nom, b = CouleursSVG[i].Nom;
    if (a == "gray") EXPECT_EQ(b, "grey");
    else if (a == "grey") EXPECT_EQ(b, "green");
    else EXPECT_LT(a, b);
  }
  // Names are read whatever their case and with outer spaces trimmed; a five-digit hash, bad hex
  // digits, url() and unknown words give 0, the same value as black, while rgb(255,0,0) gives red.
  const std::pair<const char*, uint32_t> cas[] = {
      {"darkblue", 0x8B0000}, {"DarkBlue", 0x8B0000}, {" blue ", 0xFF0000}, {"red", 0x0000FF},
      {"#f00", 0x0000FF},     {"#F00", 0x0000FF},     {"#ff000", 0},       {"#gg0000", 0},
      {"url(#red)", 0},       {"rgb(255,0,0)", 0x0000FF},    {"bluish", 0},       {"", 0},
  };
  for (const auto& [valeur, attendu] : cas) EXPECT_EQ(CouleurSVG(valeur), attendu) << valeur;
}

TEST(CouleursSVG, UnStyleSeLitParDeclaration) {
  struct Cas {
    const char* style;
    uint32_t remplissage;
    bool aucun;
    uint32_t trait;
  };
  // With no fill declaration, or with fill:none, the fill is white and aucun is set; fill-opacity
  // before fill does not hide the later fill:blue, a url() fill gives 0 with aucun clear, and no
  // stroke gives a stroke of 0.
  const Cas cas[] = {
      {"fill:red;stroke:blue", 0x0000FF, false, 0xFF0000},
      {"stroke:blue;fill:red", 0x0000FF, false, 0xFF0000},
      {" fill : #00ff00 ; stroke-width:2", 0x00FF00, false, 0},
      {"fill:none;stroke:darkblue", 0xFFFFFF, true, 0x8B0000},
      {"stroke-width:3", 0xFFFFFF, true, 0},
      {"fill-opacity:0.5;fill:blue", 0xFF0000, false, 0},
      {"fill:url(#motif)", 0, false, 0},
      {"", 0xFFFFFF, true, 0},
  };
  for (const Cas& c : cas) {
    // aucun starts false on each case, so a true result comes from RemplissageStyle itself.
    bool aucun = false;
    EXPECT_EQ(RemplissageStyle(c.style, aucun), c.remplissage) << c.style;
    EXPECT_EQ(aucun, c.aucun) << c.style;
    EXPECT_EQ(TraitStyle(c.style), c.trait) << c.style;
  }
}

TEST(CouleursSVG, TaillesEtEntites) {
  // A unit suffix is dropped, a comma reads as the decimal point and a leading sign is accepted,
  // while text that is not one number, such as 1.2.3, gives 0.
  const std::pair<const char*, double> tailles[] = {
      {"0.05mm", 0.05}, {"2pt", 2}, {"1,5", 1.5}, {"+3", 3}, {"abc", 0}, {"", 0}, {"-1.5px", -1.5}, {"1.2.3", 0},
  };
  for (const auto& [texte, attendu] : tailles) EXPECT_EQ(NettoieTailleSVG(texte), attendu) << texte;
  // Entities are replaced in a single pass, so &amp;lt; becomes &lt; and not <; &quot;, &apos;,
  // &gt; and &amp; are replaced, &AMP; included.
  const std::pair<const char*, const char*> entites[] = {
      {"&LT;b&lt;", "<b<"},
      {"&LT;b", "&LT;b"},
      {"a &amp;lt; b", "a &lt; b"},
      {"&quot;x&apos; &gt; &AMP; &amp;", "\"x' > & &"},
      {"sans entité", "sans entité"},
  };
  for (const auto& [texte, attendu] : entites) EXPECT_EQ(RemplaceEntites(texte), attendu) << texte;
}
