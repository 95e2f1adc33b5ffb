// SVG path data: numbers and tokens, the interpreter's lines, arc sampling,
// holes; checked against python3-svgelements (paths) and python3-shapely
// (the inside test) when they are installed.
#include "drawing/svg/chemin_svg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/commande.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"

using namespace drawing;

namespace {

std::vector<TLigneCheminSVG> Lignes(std::string_view d, std::vector<TArcSVG>* arcs = nullptr) {
  std::vector<TLigneCheminSVG> r;
  TEtatCheminSVG etat;
  if (arcs) etat.ObservateurArcs = [arcs](const TArcSVG& a) { arcs->push_back(a); };
  etat.CreeTraces(d, [&](std::span<const TLigneCheminSVG> lignes) { r.insert(r.end(), lignes.begin(), lignes.end()); });
  return r;
}

std::string Texte(const std::vector<TLigneCheminSVG>& lignes) {
  std::ostringstream s;
  for (const TLigneCheminSVG& l : lignes) {
    s << (l.DeBezier ? (l.Quadratic ? "Q" : "C") : "P") << (l.LigneFermee ? "z" : "") << "{";
    for (const TPointSVG& p : l.Points) s << " " << p.X << "," << p.Y;
    s << " } ";
  }
  return s.str();
}

bool Proches(const std::vector<TLigneCheminSVG>& a, const std::vector<TLigneCheminSVG>& b, double tol = 1e-12) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].DeBezier != b[i].DeBezier || a[i].Quadratic != b[i].Quadratic || a[i].LigneFermee != b[i].LigneFermee ||
        a[i].Points.size() != b[i].Points.size())
      return false;
    for (size_t j = 0; j < a[i].Points.size(); ++j)
      if (std::hypot(a[i].Points[j].X - b[i].Points[j].X, a[i].Points[j].Y - b[i].Points[j].Y) > tol) return false;
  }
  return true;
}

TLigneCheminSVG Plain(std::vector<TPointSVG> p, bool ferme = false) { return {std::move(p), false, false, ferme}; }
TLigneCheminSVG Cubique(std::vector<TPointSVG> p) { return {std::move(p), true, false, false}; }
TLigneCheminSVG Quadratique(std::vector<TPointSVG> p) { return {std::move(p), true, true, false}; }

}  // namespace

TEST(CheminSVG, LesNombresSeDecoupentSelonLesSignesLesPointsEtLesLettres) {
  struct Cas {
    const char* nom;
    const char* texte;
    std::vector<std::vector<std::string>> commandes;  // letter, then its numbers
  };
  const Cas cas[] = {
      {"signes et points collés", "M10-5.5.5", {{"M", "10", "-5.5", ".5"}}},
      {"exposants, e et E", "M1e-3 1E-3 2e+2-3E2", {{"M", "1e-3", "1E-3", "2e+2", "-3E2"}}},
      {"plus après un nombre", "L1+2+.5", {{"L", "1", "+2", "+.5"}}},
      {"données avant toute lettre", "1,2 3 4", {{"", "1", "2", "3", "4"}}},
      {"lettres collées", "M1 2L3 4z", {{"M", "1", "2"}, {"L", "3", "4"}, {"z"}}},
      {"drapeaux d'arc d'un caractère", "a1 1 0 00 1 1", {{"a", "1", "1", "0", "0", "0", "1", "1"}}},
      {"drapeaux suivis d'un nombre", "a1 1 0 0110 10", {{"a", "1", "1", "0", "0", "1", "10", "10"}}},
      {"deux arcs compacts", "a1 1 0 00 1 1 2 2 0 1120 3",
       {{"a", "1", "1", "0", "0", "0", "1", "1", "2", "2", "0", "1", "1", "20", "3"}}},
      {"e sans chiffres: pas un exposant", "M1e 2", {{"M", "1", "2"}}},
      {"séparateurs divers", "M\t1\n,2\r\n3", {{"M", "1", "2", "3"}}},
  };
  for (const Cas& c : cas) {
    std::vector<TLigneSVG> commandes;
    size_t nb = 0;
    DecoupeCommandes(c.texte, commandes, nb);
    std::vector<std::vector<std::string>> lu;
    for (size_t i = 0; i < nb; ++i) {
      std::vector<std::string> l{commandes[i].Caractcode ? std::string(1, commandes[i].Caractcode) : ""};
      for (size_t j = 0; j < commandes[i].NbNombres(); ++j) l.emplace_back(commandes[i].Nombre(j));
      lu.push_back(l);
    }
    EXPECT_EQ(lu, c.commandes) << c.nom;
  }
}

TEST(CheminSVG, UnNombreIlisibleOuInfiniLitZero) {
  const std::pair<const char*, double> cas[] = {
      {"1e-3", 1e-3}, {"1E3", 1000}, {"-.5", -0.5}, {"+3", 3}, {"5.", 5},
      {"-", 0},       {".", 0},      {"1e999", 0},  {"-1e999", 0},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(LitNombreSVG(texte), attendu) << texte;
  // A watch notes the numbers too large, not the tiny or unreadable ones;
  // the innermost watch notes, the outer one sees nothing of it.
  TNombresHorsLimitesSVG dehors;
  {
    TNombresHorsLimitesSVG montre;
    for (const char* texte : {"1e-999", "-", ".", "3"}) LitNombreSVG(texte);
    EXPECT_TRUE(montre.Aucun());
    LitNombreSVG("-1e999");
    LitNombreSVG("1e400");
    EXPECT_FALSE(montre.Aucun());
    EXPECT_EQ(montre.Premier(), "-1e999");
  }
  EXPECT_TRUE(dehors.Aucun());
  LitNombreSVG("1e999");
  EXPECT_EQ(dehors.Premier(), "1e999");
}

TEST(CheminSVG, LesCommandesDonnentLesLignesDuTrace) {
  struct Cas {
    const char* nom;
    const char* d;
    std::vector<TLigneCheminSVG> lignes;
  };
  const Cas cas[] = {
      {"M et trois paires", "M 1 2 3 4 5 6", {Plain({{1, 2}, {3, 4}, {5, 6}})}},
      {"m relatif", "m 1 2 3 4 5 6", {Plain({{1, 2}, {4, 6}, {9, 12}})}},
      {"H et V, un point par nombre", "M 0 0 H 10 20 30 v 1 2", {Plain({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 1}, {30, 3}})}},
      {"Z ferme sur le départ", "M 1 1 L 10 1 L 10 10 Z", {Plain({{1, 1}, {10, 1}, {10, 10}, {1, 1}}, true)}},
      {"C puis S reflète le point de contrôle", "M 0 0 C 1 1 2 1 3 0 S 5 -1 6 0",
       {Cubique({{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, -1}, {5, -1}, {6, 0}})}},
      {"c relatif: contrôles depuis le début du segment", "M 1 1 c 1 1 2 1 3 0 1 1 2 1 3 0",
       {Cubique({{1, 1}, {2, 2}, {3, 2}, {4, 1}, {5, 2}, {6, 2}, {7, 1}})}},
      {"L puis S part du point courant", "M 0 0 L 3 0 S 5 1 6 0",
       {Plain({{0, 0}, {3, 0}}), Cubique({{3, 0}, {3, 0}, {5, 1}, {6, 0}})}},
      {"Q puis L clôt la quadratique", "M 0 0 Q 1 2 2 0 L 4 0",
       {Quadratique({{0, 0}, {1, 2}, {2, 0}}), Plain({{2, 0}, {4, 0}})}},
      {"T reflète le contrôle de Q ou T", "M 0 0 T 2 2 T 4 0", {Quadratique({{0, 0}, {0, 0}, {2, 2}, {4, 4}, {4, 0}})}},
      {"C puis Q change de famille", "M 0 0 C 1 1 2 1 3 0 Q 4 1 5 0",
       {Cubique({{0, 0}, {1, 1}, {2, 1}, {3, 0}}), Quadratique({{3, 0}, {4, 1}, {5, 0}})}},
      {"S après Q: pas de reflet", "M 0 0 Q 1 1 2 0 S 3 1 4 0",
       {Quadratique({{0, 0}, {1, 1}, {2, 0}}), Cubique({{2, 0}, {2, 0}, {3, 1}, {4, 0}})}},
      {"Z après une courbe", "M 0 0 C 1 1 2 1 3 0 Z", {Cubique({{0, 0}, {1, 1}, {2, 1}, {3, 0}}), Plain({{3, 0}, {0, 0}}, true)}},
      {"m ouvre un second sous-tracé depuis la fin du premier", "M 0 0 L 10 0 m 1 1 l 1 0",
       {Plain({{0, 0}, {10, 0}}), Plain({{11, 1}, {12, 1}})}},
      {"z puis m: depuis le départ refermé", "M 5 5 l 5 0 z m 1 1 l 1 0", {Plain({{5, 5}, {10, 5}, {5, 5}}, true), Plain({{6, 6}, {7, 6}})}},
      {"C tronqué abandonné", "M 0 0 L 1 0 C 1 2 3 4", {Plain({{0, 0}, {1, 0}})}},
      {"seconde courbe tronquée abandonnée", "M 0 0 C 1 1 2 1 3 0 4 4", {Cubique({{0, 0}, {1, 1}, {2, 1}, {3, 0}})}},
      {"paire incomplète abandonnée", "M 0 0 L 1 0 2", {Plain({{0, 0}, {1, 0}})}},
      {"rayon nul: pas de point, le point courant avance", "M 0 0 A 0 5 0 0 1 10 0 L 10 5", {Plain({{0, 0}, {10, 5}})}},
      {"un point seul ne fait pas de ligne", "M 3 3", {}},
      {"texte vide", "  ", {}},
      {"somme infinie: le point n'est pas fait", "M 1e308 0 l 1e308 0 L 0 0", {Plain({{1e308, 0}, {0, 0}})}},
  };
  for (const Cas& c : cas) {
    const auto lu = Lignes(c.d);
    EXPECT_TRUE(Proches(lu, c.lignes)) << c.nom << "\n  lu:      " << Texte(lu) << "\n  attendu: " << Texte(c.lignes);
  }
}

TEST(CheminSVG, LesEcrituresEquivalentesDonnentLeMemeTrace) {
  const std::pair<const char*, const char*> cas[] = {
      {"M0 0a1 1 0 00 1 1", "M0 0 a1 1 0 0 0 1 1"},
      {"M0 0a10 7 0 0110 10", "M0 0 a10 7 0 0 1 10 10"},
      {"M1E3 1e1L0 0", "M1000 10 L0 0"},
      {"M 1 2 3 4", "M 1 2 L 3 4"},
      {"m 1 2 3 4", "m 1 2 l 3 4"},
      {"M0 0h10 20", "M0 0 h10 h20"},
      {"M0,0L10,0Z", "M 0 0 L 10 0 Z"},
      {"M0 0C1 1 2 2 3 3 4 4 5 5 6 6", "M0 0 C1 1 2 2 3 3 C 4 4 5 5 6 6"},
  };
  for (const auto& [a, b] : cas) EXPECT_TRUE(Proches(Lignes(a), Lignes(b))) << a << " / " << b << "\n  " << Texte(Lignes(a)) << "\n  " << Texte(Lignes(b));
}

// The vertices a renderer places a path's markers on, counted by the
// reader's own cutting of path data: numbers glued by their points, implicit
// repetitions, arcs with one-character flags, relative commands, a
// "points" value; on paths of lines, as many as the points the interpreter
// makes, whatever their notation.
TEST(CheminSVG, LesSommetsSontCeuxDuDecoupage) {
  const std::pair<const char*, int64_t> cas[] = {
      {"M0 0L.1.2.1.2.1.2", 4},
      {"M0 0 1 1 2 2", 3},
      {"m0 0l1 1 2 2", 3},
      {"M0 0H1 2 3v4", 5},
      {"M0 0C1 1 2 2 3 3 4 4 5 5 6 6", 3},
      {"M0 0s1 1 2 2 3 3 4 4Q1 1 2 2T5 5 6 6", 6},
      {"M0 0a1 1 0 00 1 1 2 2 0 1120 3", 3},
      {"M0 0L1 1ZM2 2L3 3z", 6},
      {"0,0 1,1 2,2", 3},
      {".1.2.3.4.5.6", 3},
      {"M0 0L1", 1},
      {"", 0},
  };
  for (const auto& [d, sommets] : cas) EXPECT_EQ(SommetsSVG(d), sommets) << d;

  std::mt19937 gen(17);
  const auto nombre = [&] {
    const int v = std::uniform_int_distribution<int>(-999, 999)(gen);
    switch (std::uniform_int_distribution<int>(0, 3)(gen)) {
      case 0: return std::to_string(v);
      case 1: return std::to_string(v / 10) + "." + std::to_string(std::abs(v % 10));
      case 2: return std::string(v < 0 ? "-" : "") + "." + std::to_string(std::abs(v));
      default: return std::to_string(v % 10) + "e" + std::to_string(std::abs(v % 3));
    }
  };
  const std::string lettres = "MmLlHhVvZz";
  for (int essai = 0; essai < 300; ++essai) {
    std::string d = "M" + nombre() + " " + nombre();
    std::string avant = "0";  // the last number written
    const auto ajoute = [&](int n) {
      for (int k = 0; k < n; ++k) {
        std::string x = nombre();
        // Glued when the number's own sign or second point parts it.
        const bool colle = x[0] == '-' || (x[0] == '.' && avant.find_first_of(".e") != std::string::npos &&
                                           avant.find('e') == std::string::npos);
        d += colle && gen() % 2 ? "" : gen() % 2 ? " " : ",";
        d += x;
        avant = x;
      }
    };
    for (int c = std::uniform_int_distribution<int>(1, 12)(gen); c > 0; --c) {
      const char l = lettres[gen() % lettres.size()];
      d += l;
      avant = "";
      if ((l | 0x20) == 'z') continue;
      const int par = (l | 0x20) == 'h' || (l | 0x20) == 'v' ? 1 : 2;
      ajoute(par * std::uniform_int_distribution<int>(1, 4)(gen));
    }
    TEtatCheminSVG etat;
    etat.CreeTraces(d, [](std::span<const TLigneCheminSVG>) {});
    EXPECT_EQ(SommetsSVG(d), etat.PointsFaits) << d;
  }
}

TEST(CheminSVG, UnArcDeDeuxCentsGradesDonneUnPointParGradePair) {
  // Half an ellipse of radii 10 and 5 from the parameter angle g0 (grades):
  // the samples are the even grades between round(g0) and round(g0 + 200).
  for (const double g0 : {0.3, 1.2, 37.3, 38.2, 38.0, 39.0, 150.6, 399.4}) {
    for (const bool balayage : {true, false}) {
      const double t0 = g0 * std::numbers::pi / 200;
      const TPointSVG debut{10 * std::cos(t0), 5 * std::sin(t0)};
      const TPointSVG fin{-debut.X, -debut.Y};
      char d[200];
      std::snprintf(d, sizeof d, "M %.17g %.17g A 10 5 0 0 %d %.17g %.17g", debut.X, debut.Y, balayage ? 1 : 0, fin.X, fin.Y);
      std::vector<TArcSVG> arcs;
      const auto lignes = Lignes(d, &arcs);
      ASSERT_EQ(arcs.size(), 1u) << d;
      ASSERT_EQ(lignes.size(), 1u) << d;
      const long depart = std::lround(g0);
      const bool pair = depart % 2 == 0;
      // The sample at the start point itself (g0 whole and even) is not
      // made again: no segment of zero length begins the arc.
      const int debutEchantillonne = g0 == std::floor(g0) && pair ? 1 : 0;
      EXPECT_EQ(arcs[0].NbPoints, (pair ? 101 : 100) - debutEchantillonne) << d;
      EXPECT_EQ(lignes[0].Points.size(), 1u + static_cast<size_t>((pair ? 101 : 100) - debutEchantillonne)) << d;
      for (size_t i = 1; i < lignes[0].Points.size(); ++i)
        EXPECT_GT(std::hypot(lignes[0].Points[i].X - lignes[0].Points[i - 1].X,
                             lignes[0].Points[i].Y - lignes[0].Points[i - 1].Y),
                  1e-6)
            << d << " point " << i;
      // The end point is among the samples when the end angle is an even
      // grade (g0 whole and even), and never appended of itself.
      const TPointSVG dernier = lignes[0].Points.back();
      const bool finEchantillonnee = g0 == std::floor(g0) && pair;
      EXPECT_EQ(std::hypot(dernier.X - fin.X, dernier.Y - fin.Y) < 1e-9, finEchantillonnee) << d;
      for (size_t i = 1; i < lignes[0].Points.size(); ++i) {
        const TPointSVG p = lignes[0].Points[i];
        // The centre of a half ellipse comes through the square root of a
        // radicand near 0: about 1e-8 of the radius.
        EXPECT_NEAR((p.X / 10) * (p.X / 10) + (p.Y / 5) * (p.Y / 5), 1, 1e-7) << d;
      }
    }
  }
}

TEST(CheminSVG, UnArcRepeteOuvreUneLigneQuiNePartPasDuPointCourant) {
  struct Cas {
    const char* nom;
    const char* d;
    size_t lignes;
  };
  const Cas cas[] = {
      {"deux arcs d'une commande", "M 0 0 A 5 3 0 0 1 4 1 6 4 0 1 0 8 2", 2},
      {"deux commandes A", "M 0 0 A 5 3 0 0 1 4 1 A 6 4 0 1 0 8 2", 1},
      {"arc après une courbe: la courbe est close", "M 0 0 C 1 1 2 1 3 0 A 5 3 0 0 1 7 1", 2},
  };
  for (const Cas& c : cas) {
    std::vector<TArcSVG> arcs;
    const auto lignes = Lignes(c.d, &arcs);
    ASSERT_EQ(lignes.size(), c.lignes) << c.nom << ": " << Texte(lignes);
    ASSERT_EQ(arcs.size(), 2u - (std::string_view(c.d).find('C') != std::string_view::npos)) << c.nom;
    const TLigneCheminSVG& derniere = lignes.back();
    EXPECT_FALSE(derniere.DeBezier) << c.nom;
    // The samples of the last arc end the last line; the arc's end point is
    // never appended.
    EXPECT_EQ(derniere.Points.size() >= static_cast<size_t>(arcs.back().NbPoints), true) << c.nom;
  }
  // The second arc of one command does not begin with the first arc's end.
  const auto lignes = Lignes("M 0 0 A 5 3 0 0 1 4 1 6 4 0 1 0 8 2");
  EXPECT_GT(std::hypot(lignes[1].Points[0].X - 4, lignes[1].Points[0].Y - 1), 1e-6);
  EXPECT_EQ(lignes[0].Points[0].X, 0);
}

// --- Oracle: python3-svgelements ------------------------------------------------------

namespace {

// One segment of the oracle.
struct SegmentOracle {
  char type = 0;             // M L Z C Q A, or E: svgelements refused the path
  std::vector<double> v;     // its numbers, as the script writes them
};

bool OracleChemins(const std::vector<std::string>& chemins, std::vector<std::vector<SegmentOracle>>& resultat) {
  testsupport::DossierTemp dossier;
  const std::string entree = dossier.Fichier("chemins.txt");
  {
    std::ofstream f(entree);
    for (const std::string& d : chemins) f << d << "\n";
  }
  const auto sortie = testsupport::SortieOracle(std::string("/usr/bin/python3 ") + GRAVELUNE_SOURCE_DIR +
                                                "/tests/drawing/oracle_svgelements.py chemins < " + entree);
  if (!sortie) return false;
  std::istringstream s(*sortie);
  std::string ligne;
  resultat.assign(1, {});
  while (std::getline(s, ligne)) {
    if (ligne == "FIN") {
      resultat.emplace_back();
      continue;
    }
    std::istringstream l(ligne);
    SegmentOracle seg;
    std::string type;
    l >> type;
    seg.type = type == "ERREUR" ? 'E' : type[0];
    for (double x; l >> x;) seg.v.push_back(x);
    resultat.back().push_back(seg);
  }
  resultat.pop_back();
  return resultat.size() == chemins.size();
}

// An expected point: a vertex or control point, or the sample of an arc.
struct PointAttendu {
  TPointSVG p;
  int arc = -1;
};
struct LigneAttendue {
  std::vector<PointAttendu> points;
  bool DeBezier = false, Quadratic = false, LigneFermee = false;
};

// The lines the documented construction makes of the oracle's segments; the
// arcs take the sample counts and new-line marks our interpreter reported.
std::vector<LigneAttendue> Construction(const std::vector<SegmentOracle>& segs, const std::vector<TArcSVG>& arcs,
                                        std::string& erreur) {
  std::vector<LigneAttendue> r;
  LigneAttendue l;
  TPointSVG courant;
  size_t arc = 0;
  const auto termine = [&] {
    if (l.points.size() >= 2) r.push_back(l);
    l = {};
  };
  const auto fermeBezier = [&] {
    if (l.DeBezier && l.points.size() >= 2) {
      termine();
      l.points.push_back({courant});
    }
    l.DeBezier = l.Quadratic = false;
  };
  const auto bezier = [&](bool quad) {
    if (l.points.size() >= 2 && !(l.DeBezier && l.Quadratic == quad)) {
      termine();
      l.points.push_back({courant});
    } else if (l.points.empty()) {
      l.points.push_back({courant});
    }
    l.DeBezier = true;
    l.Quadratic = quad;
  };
  for (const SegmentOracle& s : segs) {
    const auto pt = [&](size_t i) { return TPointSVG{s.v[i], s.v[i + 1]}; };
    switch (s.type) {
      case 'M':
        termine();
        l.points.push_back({pt(0)});
        courant = pt(0);
        break;
      case 'L':
      case 'Z':
        fermeBezier();
        l.points.push_back({pt(0)});
        courant = pt(0);
        if (s.type == 'Z') l.LigneFermee = true;
        break;
      case 'C':
      case 'Q':
        bezier(s.type == 'Q');
        for (size_t i = 0; i < s.v.size(); i += 2) l.points.push_back({pt(i)});
        courant = pt(s.v.size() - 2);
        break;
      case 'A':
        fermeBezier();
        if (arc >= arcs.size()) {
          erreur = "arc de l'oracle sans arc lu";
          return r;
        }
        if (arcs[arc].NouvelleLigne) termine();
        for (int i = 0; i < arcs[arc].NbPoints; ++i) l.points.push_back({{}, static_cast<int>(arc)});
        ++arc;
        courant = pt(0);
        break;
    }
  }
  termine();
  if (arc != arcs.size()) erreur = "arcs lus en plus de ceux de l'oracle";
  return r;
}

// Compares our lines of one path with the oracle's; "" when they agree.
std::string CompareOracle(std::string_view d, const std::vector<SegmentOracle>& segs) {
  std::vector<TArcSVG> arcs;
  const auto lignes = Lignes(d, &arcs);
  std::string erreur;
  const auto attendues = Construction(segs, arcs, erreur);
  if (!erreur.empty()) return erreur;
  if (attendues.size() != lignes.size())
    return "lignes: " + std::to_string(lignes.size()) + " au lieu de " + std::to_string(attendues.size());
  // The path's size for the tolerances.
  double taille = 1;
  for (const SegmentOracle& s : segs)
    for (double x : s.v) taille = std::max(taille, std::fabs(x));
  std::vector<const SegmentOracle*> arcsOracle;
  for (const SegmentOracle& s : segs)
    if (s.type == 'A') arcsOracle.push_back(&s);
  for (size_t a = 0; a < arcs.size(); ++a) {
    const auto& o = arcsOracle[a]->v;  // x y cx cy rx ry rotation t_start t_end sweep
    const TArcSVG& n = arcs[a];
    // svgelements fits radii too small for their chord to about 1e-7; a
    // circle too small is widened by 1.0001 here, which moves its centre by
    // up to 0.0142 of the half chord.
    const bool cercleElargi = n.Rx == n.Ry && std::fabs(n.Rx - o[4]) > 1e-9 * taille;
    const double tolCentre = cercleElargi ? 0.015 * n.Rx : n.RayonsCorriges ? 1e-6 * taille : 1e-9;
    if (std::hypot(n.Cx - o[2], n.Cy - o[3]) > tolCentre)
      return "centre de l'arc " + std::to_string(a) + ": " + std::to_string(n.Cx) + "," + std::to_string(n.Cy) +
             " au lieu de " + std::to_string(o[2]) + "," + std::to_string(o[3]);
  }
  for (size_t i = 0; i < lignes.size(); ++i) {
    const TLigneCheminSVG& n = lignes[i];
    const LigneAttendue& o = attendues[i];
    const std::string ici = "ligne " + std::to_string(i) + ": ";
    if (n.DeBezier != o.DeBezier || n.Quadratic != o.Quadratic || n.LigneFermee != o.LigneFermee)
      return ici + "genre différent";
    if (n.Points.size() != o.points.size())
      return ici + std::to_string(n.Points.size()) + " points au lieu de " + std::to_string(o.points.size());
    for (size_t j = 0; j < n.Points.size(); ++j) {
      const TPointSVG p = n.Points[j];
      if (o.points[j].arc < 0) {
        if (std::hypot(p.X - o.points[j].p.X, p.Y - o.points[j].p.Y) > 1e-9 * taille)
          return ici + "point " + std::to_string(j) + " différent";
        continue;
      }
      const TArcSVG& arc = arcs[static_cast<size_t>(o.points[j].arc)];
      const auto& v = arcsOracle[static_cast<size_t>(o.points[j].arc)]->v;
      if (arc.Rx == arc.Ry && std::fabs(arc.Rx - v[4]) > 1e-9 * taille) continue;  // widened circle, above
      // The sample on the oracle's ellipse, at its parameter t.
      const double co = std::cos(v[6]), si = std::sin(v[6]);
      const double dx = p.X - v[2], dy = p.Y - v[3];
      const double u = co * dx + si * dy, w = -si * dx + co * dy;
      const double t = std::atan2(w / v[5], u / v[4]);
      const double ex = v[2] + v[4] * co * std::cos(t) - v[5] * si * std::sin(t);
      const double ey = v[3] + v[4] * si * std::cos(t) + v[5] * co * std::sin(t);
      const double tolRayon = (arc.RayonsCorriges ? 1e-6 : 1e-9) * std::max({v[4], v[5], taille});
      if (std::hypot(p.X - ex, p.Y - ey) > tolRayon) return ici + "échantillon " + std::to_string(j) + " hors de l'ellipse";
      // Inside the sweep, give or take one grade.
      const double tour = 2 * std::numbers::pi, grade = std::numbers::pi / 200;
      const double sens = v[9] >= 0 ? 1 : -1;
      const double parcouru = std::fmod(std::fmod(sens * (t - v[7]), tour) + tour, tour);
      const double balayage = std::fabs(v[9]);
      if (parcouru > balayage + grade * 1.0001 && parcouru < tour - grade * 1.0001)
        return ici + "échantillon " + std::to_string(j) + " hors du balayage";
    }
  }
  return "";
}

// Random path data with every command in both cases, implicit repeats,
// compact numbers and exponents.
class GenerateurChemins {
 public:
  explicit GenerateurChemins(unsigned graine) : gen_(graine) {}

  std::string Chemin() {
    texte_.clear();
    dernier_.clear();
    Lettre(Tire(2) ? 'M' : 'm');
    Paire();
    const int n = 1 + Tire(8);
    for (int i = 0; i < n; ++i) {
      const char lettres[] = "MLHVCSQTAZ";
      char c = lettres[Tire(10)];
      if (Tire(2)) c = static_cast<char>(c + 32);
      Lettre(c);
      const int repetitions = (c | 0x20) == 'z' ? 1 : 1 + Tire(3);
      for (int k = 0; k < repetitions; ++k) {
        switch (c | 0x20) {
          case 'm': case 'l': case 't': Paire(); break;
          case 'h': case 'v': Nombre(); break;
          case 'c': Paire(); Paire(); Paire(); break;
          case 's': case 'q': Paire(); Paire(); break;
          case 'a': {
            Positif();
            if (Tire(4) == 0) Ecrit(dernier_); else Positif();  // a circle now and then
            Nombre();
            Drapeau();
            Drapeau();
            Paire();
            break;
          }
          default: break;
        }
      }
    }
    return texte_;
  }

 private:
  int Tire(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen_); }

  void Lettre(char c) {
    if (Tire(2)) texte_ += ' ';
    texte_ += c;
    dernier_.clear();
    drapeauAvant_ = false;
  }
  // A number written with a separator that keeps it apart from the one before.
  void Ecrit(const std::string& n) {
    const bool collable = !dernier_.empty() &&
                          (n[0] == '-' || n[0] == '+' ||
                           (n[0] == '.' && dernier_.find_first_of(".eE") != std::string::npos));
    if (dernier_.empty())
      texte_ += Tire(2) ? " " : "";
    else if (!(collable && Tire(2)))
      texte_ += Tire(3) == 0 ? "," : (Tire(4) == 0 ? " , " : " ");
    texte_ += n;
    dernier_ = n;
    drapeauAvant_ = false;
  }
  std::string Forme(double x) {
    char tampon[64];
    switch (Tire(5)) {
      case 0: std::snprintf(tampon, sizeof tampon, "%d", static_cast<int>(std::lround(x))); break;
      case 1: std::snprintf(tampon, sizeof tampon, "%.3e", x); break;
      case 2: std::snprintf(tampon, sizeof tampon, "%.2E", x); break;
      default: std::snprintf(tampon, sizeof tampon, "%.3f", x); break;
    }
    std::string s = tampon;
    // ".5" and "-.5" as well as "0.5".
    if (Tire(3) == 0) {
      if (s.rfind("0.", 0) == 0) s.erase(0, 1);
      else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    }
    if (Tire(10) == 0 && s[0] != '-') s = "+" + s;
    return s;
  }
  void Nombre() { Ecrit(Forme(std::uniform_real_distribution<double>(-100, 100)(gen_))); }
  void Positif() { Ecrit(Forme(std::uniform_real_distribution<double>(0.5, 60)(gen_))); }
  void Paire() { Nombre(); Nombre(); }
  void Drapeau() {
    const std::string f = Tire(2) ? "1" : "0";
    // Flags are single characters: written together half of the time.
    if (drapeauAvant_ && Tire(2)) texte_ += f;
    else Ecrit(f);
    dernier_ = f;
    drapeauAvant_ = true;
  }

  std::mt19937 gen_;
  std::string texte_, dernier_;
  bool drapeauAvant_ = false;  // the number before was an arc flag
};

// svgelements reflects the previous control point for S after Q or T, and
// for T after C or S, where SVG takes the current point: such paths are not
// compared (the table above holds both cases).
bool LissageHorsFamille(std::string_view d) {
  std::vector<TLigneSVG> commandes;
  size_t nb = 0;
  DecoupeCommandes(d, commandes, nb);
  for (size_t i = 1; i < nb; ++i) {
    const char avant = static_cast<char>(commandes[i - 1].Caractcode & ~0x20);
    const char ici = static_cast<char>(commandes[i].Caractcode & ~0x20);
    if ((ici == 'S' && (avant == 'Q' || avant == 'T')) || (ici == 'T' && (avant == 'C' || avant == 'S'))) return true;
  }
  return false;
}

void VerifieOracle(const std::vector<std::string>& chemins, const char* jeu) {
  EXIGE_MODULES_PYTHON("svgelements");
  std::vector<std::vector<SegmentOracle>> oracle;
  ASSERT_TRUE(OracleChemins(chemins, oracle)) << "l'oracle des tracés a échoué";
  int compares = 0, refuses = 0, lissages = 0, echecs = 0;
  for (size_t i = 0; i < chemins.size(); ++i) {
    if (!oracle[i].empty() && oracle[i][0].type == 'E') {
      ++refuses;
      continue;
    }
    if (LissageHorsFamille(chemins[i])) {
      ++lissages;
      continue;
    }
    const std::string e = CompareOracle(chemins[i], oracle[i]);
    ++compares;
    if (!e.empty() && ++echecs <= 10) ADD_FAILURE() << jeu << ": \"" << chemins[i] << "\": " << e;
  }
  EXPECT_EQ(echecs, 0) << jeu;
  std::printf("Oracle python3-svgelements (%s): %d tracés comparés, %d refusés par l'oracle, %d lissages hors famille\n",
              jeu, compares, refuses, lissages);
}

}  // namespace

TEST(CheminSVG, OracleSvgelementsSurLesCasDeLaTable) {
  VerifieOracle({"M 1 2 3 4 5 6", "m 1 2 3 4 5 6", "M10-5.5.5 3", "M1e-3 1E-3 L 5 5", "M 0 0 C 1 1 2 1 3 0 S 5 -1 6 0",
                 "M 0 0 L 3 0 S 5 1 6 0", "M 0 0 Q 1 2 2 0 L 4 0", "M 0 0 T 2 2 T 4 0", "M 0 0 L 10 0 m 1 1 l 1 0",
                 "M 0 0 H 10 20 30", "M0 0a1 1 0 00 1 1", "M 0 0 A 5 3 30 1 1 10 10", "M 0 0 L 1 0 C 1 2 3 4",
                 "M 5 5 l 5 0 z m 1 1 l 1 0", "M 0 0 a 10 7 20 1 0 5 5 10 7 20 0 1 5 -5"},
                "table");
}

TEST(CheminSVG, OracleSvgelementsSurDesTracesAleatoires) {
  GenerateurChemins g(20261212);
  std::vector<std::string> chemins;
  for (int i = 0; i < 10000; ++i) chemins.push_back(g.Chemin());
  VerifieOracle(chemins, "aléatoires");
}

TEST(CheminSVG, OracleSvgelementsSurLesTracesDInkscape) {
  // Inkscape turns rectangles, circles, ellipses, arcs, Béziers and a text
  // into paths; every "d" it writes is compared.
  EXIGE_PROGRAMMES("inkscape");
  testsupport::DossierTemp dossier;
  const std::string source = dossier.Fichier("source.svg"), sortie = dossier.Fichier("chemins.svg");
  testsupport::EcritOctets(source, R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
  <rect x="10" y="10" width="50" height="30" rx="5"/>
  <circle cx="100" cy="50" r="20"/>
  <ellipse cx="150" cy="50" rx="30" ry="12" transform="rotate(20 150 50)"/>
  <path d="M 10 100 A 30 20 15 1 1 70 120 a 10 10 0 0 0 20 0"/>
  <path d="M 100 100 C 120 80 140 120 160 100 S 190 140 170 160 Q 150 180 120 170 T 100 150 z"/>
  <text x="20" y="180" font-size="20">Grotte à Béziers</text>
</svg>
)svg");
  ASSERT_TRUE(testsupport::SortieOracle("inkscape --actions=\"select-all:all;object-to-path;export-filename:" + sortie +
                                        ";export-plain-svg;export-do\" " + source + " 2>&1"));
  const std::string svg = testsupport::LitOctets(sortie);
  ASSERT_FALSE(svg.empty()) << "inkscape n'a rien écrit";
  std::vector<std::string> chemins;
  for (size_t i = svg.find(" d=\""); i != std::string::npos; i = svg.find(" d=\"", i + 1)) {
    const size_t debut = i + 4, fin = svg.find('"', debut);
    chemins.push_back(svg.substr(debut, fin - debut));
  }
  ASSERT_GE(chemins.size(), 6u);
  VerifieOracle(chemins, "inkscape");
}

// --- Holes ----------------------------------------------------------------------

TEST(TrousSVG, UnSousTraceBlancDansUnPrecedentResteBlanc) {
  // Two subpaths, the second inside the first, both white-filled: the first
  // turns black, the second stays white (a hole); a third beside them turns
  // black; an unfilled or coloured line is left alone.
  const std::vector<TPointSVG> exterieur{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  const std::vector<TPointSVG> interieur{{3, 3}, {6, 3}, {6, 6}, {3, 3}};
  const std::vector<TPointSVG> a_cote{{20, 0}, {25, 0}, {25, 5}, {20, 0}};
  struct Cas {
    const char* nom;
    std::vector<TRemplissageSVG> lignes;
    std::vector<uint32_t> couleurs;
  };
  const Cas cas[] = {
      {"trou",
       {{exterieur, 0, BlancSVG}, {interieur, 0, BlancSVG}, {a_cote, 0, BlancSVG}},
       {NoirSVG, BlancSVG, NoirSVG}},
      {"l'intérieur d'abord: pas de trou",
       {{interieur, 0, BlancSVG}, {exterieur, 0, BlancSVG}},
       {NoirSVG, NoirSVG}},
      {"dans une ligne non remplie: trou quand même",
       {{exterieur, -1, BlancSVG}, {interieur, 0, BlancSVG}},
       {BlancSVG, BlancSVG}},
      {"couleurs et lignes sans remplissage inchangées",
       {{exterieur, 0, 0x0000FF}, {a_cote, -1, BlancSVG}},
       {0x0000FF, BlancSVG}},
  };
  for (const Cas& c : cas) {
    std::vector<TRemplissageSVG> lignes = c.lignes;
    NoircitRemplissages(lignes);
    for (size_t i = 0; i < lignes.size(); ++i) EXPECT_EQ(lignes[i].CouleurRemplissage, c.couleurs[i]) << c.nom << " #" << i;
  }
}

TEST(TrousSVG, LaPariteDesCroisementsSuitShapely) {
  // Star-shaped polygons b and a point p of a second line a whose bounding
  // box pokes out of b's, so that the crossing parity decides.  Both the
  // part's far point (min X − 2 × max X, left of b when max X > 0) and the
  // one used otherwise are exercised: polygons on both sides of X = 0.
  std::mt19937 gen(81);
  const auto reel = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen); };
  struct Cas {
    std::vector<TPointSVG> b;
    TPointSVG p;
  };
  std::vector<Cas> cas;
  std::string entree;
  for (int i = 0; i < 2000; ++i) {
    Cas c;
    const TPointSVG centre{reel(-200, 200), reel(-200, 200)};
    const int n = 3 + static_cast<int>(reel(0, 12));
    std::vector<double> angles;
    for (int k = 0; k < n; ++k) angles.push_back(reel(0, 2 * std::numbers::pi));
    std::sort(angles.begin(), angles.end());
    for (double t : angles) {
      const double r = reel(5, 60);
      c.b.push_back({centre.X + r * std::cos(t), centre.Y + r * std::sin(t)});
    }
    c.p = {centre.X + reel(-70, 70), centre.Y + reel(-70, 70)};
    char t[64];
    std::snprintf(t, sizeof t, "%.17g %.17g |", c.p.X, c.p.Y);
    entree += t;
    for (const TPointSVG& q : c.b) {
      std::snprintf(t, sizeof t, " %.17g %.17g", q.X, q.Y);
      entree += t;
    }
    entree += "\n";
    cas.push_back(std::move(c));
  }
  testsupport::DossierTemp dossier;
  testsupport::EcritOctets(dossier.Fichier("polygones.txt"), entree);
  EXIGE_MODULES_PYTHON("shapely");
  const auto sortie = testsupport::SortieOracle(std::string("/usr/bin/python3 ") + GRAVELUNE_SOURCE_DIR +
                                                "/tests/drawing/dedans_shapely.py < " + dossier.Fichier("polygones.txt"));
  ASSERT_TRUE(sortie) << "l'oracle du test d'inclusion a échoué";
  std::istringstream s(*sortie);
  int compares = 0;
  for (const Cas& c : cas) {
    int attendu = 0;
    ASSERT_TRUE(s >> attendu);
    if (attendu < 0) continue;  // on an edge
    // The line a: its first point p, then a point far outside b's box.
    const std::vector<TPointSVG> a{c.p, {c.p.X + 1000, c.p.Y}};
    EXPECT_EQ(LigneDansLigne(a, c.b), attendu == 1) << "point " << c.p.X << "," << c.p.Y;
    ++compares;
  }
  std::printf("Oracle python3-shapely: %d points comparés\n", compares);
}

TEST(TrousSVG, BoitesAuxProportionsExtremes) {
  // A path far wider than high (or the reverse) asks for more cells than
  // any count holds: the grid keeps its bound, and the holes are those of
  // the comparison pair by pair.
  for (const bool large : {true, false}) {
    const auto pt = [&](double u, double v) { return large ? TPointSVG{u, v} : TPointSVG{v, u}; };
    const std::vector<TPointSVG> bande{pt(0, 0), pt(1e100, 0), pt(1e100, 1), pt(0, 1), pt(0, 0)};
    const std::vector<TPointSVG> dedans{pt(1, 0.25), pt(2, 0.25), pt(2, 0.75), pt(1, 0.25)};
    const std::vector<TPointSVG> dehors{pt(-5, 3), pt(-4, 3), pt(-4, 4), pt(-5, 3)};
    std::vector<TRemplissageSVG> lignes = {{bande, 0, BlancSVG}, {dedans, 0, BlancSVG}, {dehors, 0, BlancSVG}};
    NoircitRemplissages(lignes);
    EXPECT_EQ(lignes[0].CouleurRemplissage, NoirSVG) << large;
    EXPECT_EQ(lignes[1].CouleurRemplissage, BlancSVG) << large;
    EXPECT_EQ(lignes[2].CouleurRemplissage, NoirSVG) << large;
  }
}

TEST(TrousSVG, LaGrilleRetrouveLesTrousDeLaComparaisonParPaires) {
  // The hole rule through its grid of cells against every earlier line
  // compared pair by pair: random triangles and squares, nested, scattered
  // over a square or a long strip, some boxes spanning much of the path.
  std::mt19937 gen(82);
  const auto reel = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen); };
  for (int essai = 0; essai < 60; ++essai) {
    const double largeur = essai % 3 == 0 ? 10000 : 300, hauteur = essai % 3 == 0 ? 3 : 300;
    const int n = 2 + static_cast<int>(reel(0, 400));
    std::vector<std::vector<TPointSVG>> formes;
    std::vector<TRemplissageSVG> lignes;
    for (int i = 0; i < n; ++i) {
      const double x = reel(0, largeur), y = reel(0, hauteur);
      const double t = reel(0.1, 1) * (essai % 5 == 0 && i % 7 == 0 ? largeur : 20);
      std::vector<TPointSVG> f;
      if (i % 2 == 0)
        f = {{x, y}, {x + t, y}, {x + t, y + t}, {x, y + t}, {x, y}};
      else
        f = {{x + t, y}, {x, y + t}, {x + t / 2, y - t}, {x + t, y}};
      formes.push_back(std::move(f));
    }
    for (size_t i = 0; i < formes.size(); ++i)
      lignes.push_back({formes[i], static_cast<int32_t>(i % 5 == 4 ? -1 : 0), i % 9 == 8 ? 0x00FF00u : BlancSVG});
    std::vector<TRemplissageSVG> attendu = lignes;
    for (size_t i = 0; i < attendu.size(); ++i) {
      if (attendu[i].NumMotif != 0 || attendu[i].CouleurRemplissage != BlancSVG) continue;
      bool trou = false;
      for (size_t j = 0; j < i && !trou; ++j) trou = LigneDansLigne(attendu[i].Points, attendu[j].Points);
      if (!trou) attendu[i].CouleurRemplissage = NoirSVG;
    }
    NoircitRemplissages(lignes);
    for (size_t i = 0; i < lignes.size(); ++i)
      ASSERT_EQ(lignes[i].CouleurRemplissage, attendu[i].CouleurRemplissage) << "essai " << essai << ", ligne " << i;
  }
}
