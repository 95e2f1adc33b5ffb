// Therion's "extend" in each of its forms (given to the following shots, to
// a station, to a shot in either order; start, ignore, hide, a ratio)
// against therion itself: the places along its extended elevation (its XVI
// export, run in the test) and those of the cave's oriented elevation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/annexe_cavite.h"
#include "drawing/donnees_coupe_long.h"
#include "formats/import/therion/lecteur_therion.h"
#include "foundation/chaines.h"
#include "survey/point_speleo.h"
#include "tests/formats/import_test_support.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"
#include "tests/support/survex_oracle.h"

namespace testformats {
namespace {

// A leg as Therion draws it: its two stations and how far the second stands
// from the first along the elevation, in metres.
struct JambeTherion {
  std::string de, vers;
  double dx = 0;
};

// The places along Therion's extended elevation of a .th text, in metres, of
// each station it draws (a station drawn at the two ends of a loop has
// two), and the legs it draws between named stations; empty, the log
// said, when therion fails.
std::map<std::string, std::vector<double>> ElevationTherion(const std::string& th, const std::string& dossier,
                                                            std::string& journal,
                                                            std::vector<JambeTherion>* jambes = nullptr) {
  std::map<std::string, std::vector<double>> r;
  std::ofstream(dossier + "/oracle.th", std::ios::binary) << th;
  std::ofstream(dossier + "/oracle.thconfig") << "source oracle.th\nexport map -proj extended -fmt xvi -o oracle.xvi\n";
  if (testsurvey::LanceCommande("cd '" + dossier + "' && therion oracle.thconfig 2>&1", journal) != 0) return r;
  const std::string xvi = testsupport::LitOctets(dossier + "/oracle.xvi");
  // "set XVIgrid {x0 y0 dx 0 0 dy nx ny}": dx units for each metre of its
  // "set XVIgrids {1.0 m}".
  const size_t grille = xvi.find("set XVIgrid ");
  const size_t stations = xvi.find("set XVIstations {"), visees = xvi.find("set XVIshots");
  if (grille == std::string::npos || stations == std::string::npos || visees == std::string::npos) return r;
  std::istringstream g(xvi.substr(xvi.find('{', grille) + 1));
  double x0 = 0, y0 = 0, parMetre = 0;
  g >> x0 >> y0 >> parMetre;
  // The names drawn at each point, as the export writes its coordinates.
  std::map<std::pair<std::string, std::string>, std::set<std::string>> nomsAuPoint;
  std::istringstream lignes(xvi.substr(stations + 17, visees - stations - 17));
  for (std::string l; std::getline(lignes, l);) {
    const size_t a = l.find('{'), b = l.find('}');
    if (a == std::string::npos || b == std::string::npos) continue;
    std::istringstream m(l.substr(a + 1, b - a - 1));
    std::string xs, ys, nom;
    if (!(m >> xs >> ys >> nom)) continue;
    nomsAuPoint[{xs, ys}].insert(nom);
    const double x = std::stod(xs);
    std::vector<double>& places = r[nom];
    if (std::none_of(places.begin(), places.end(), [&](double p) { return std::fabs(p - x / parMetre) < 1e-4; }))
      places.push_back(x / parMetre);
  }
  if (!jambes) return r;
  // Each shot drawn between two points that name one station each (a
  // splay's end names none).
  std::istringstream traits(xvi.substr(visees, grille > visees ? grille - visees : std::string::npos));
  for (std::string l; std::getline(traits, l);) {
    const size_t a = l.find('{'), b = l.find('}');
    if (a == std::string::npos || b == std::string::npos) continue;
    std::istringstream m(l.substr(a + 1, b - a - 1));
    std::string x1, y1, x2, y2;
    if (l.find("XVIshots") != std::string::npos || !(m >> x1 >> y1 >> x2 >> y2)) continue;
    const auto de = nomsAuPoint.find({x1, y1}), vers = nomsAuPoint.find({x2, y2});
    if (de == nomsAuPoint.end() || vers == nomsAuPoint.end() || de->second.size() != 1 || vers->second.size() != 1)
      continue;
    jambes->push_back({*de->second.begin(), *vers->second.begin(), (std::stod(x2) - std::stod(x1)) / parMetre});
  }
  return r;
}

// The place of each station along the cave's oriented elevation, the .th
// imported as the user imports it.
struct ImportElevation {
  ReseauImport r;
  bool ok = false;
  explicit ImportElevation(const std::string& th) {
    drawing::InstalleAnnexeDessin();  // the caves get their drawings
    const std::string chemin = r.Dossier.Fichier("essai.th");
    testsupport::EcritOctets(chemin, th);
    ok = r.Importe(chemin, formats::TypeImportTopoDroid);
    if (!ok) return;
    r.R().CalculeReseau();
    drawing::CalculeDessinCoupeLong(*drawing::AnnexeDessin(r.Cavite())->LeDessinAltiOr);
  }
  const TPointSpeleo* Station(const std::string& nom) const {
    const TPointSpeleo* e = r.Cavite()->LEntree();
    return e && e->DesignPTopo == nom ? e : r.Station(nom);
  }
};

std::string Centreline(const std::string& corps) {
  return "survey s\n centreline\n  data normal from to length compass clino\n" + corps + " endcentreline\nendsurvey\n";
}

// A TopoDroid export (its header, splays and "# extend auto" as its exporter
// writes them) whose first two legs come before its first extend, heading
// one way then back; the lines given are added at the end of its block.
std::string TopoDroidAvantExtend(const std::string& fin = {}) {
  return "encoding utf-8\n# 2024.05.12 created by TopoDroid v 6.2.85\n\nsurvey grotte -title \"grotte\"\n\n"
         "  centerline\n    date 2024.05.11 \n    units length meters\n    units compass clino degrees\n"
         "    data normal from to length compass clino\n    # extend auto\n    0 . 1.71 299.3 -33.3\n"
         "    0 . 1.47 196.8 -11.9\n    0 1 4.25 200.0 -55.3\n    # extend auto\n    1 . 0.94 1.1 -5.4\n"
         "    1 2 8.53 20.3 -31.8\n    2 . 2.93 36.2 -13.3\n    extend right\n    2 3 6.10 95.0 -12.0\n"
         "    # extend auto\n    3 . 1.20 10.0 2.0\n    3 4 5.40 280.0 4.0\n    extend left\n"
         "    4 5 3.30 170.0 -8.0\n" + fin + "  endcenterline\n\nendsurvey\n";
}

// A first block without extend, then one that flags a station and a shot;
// the lines given are added at the end of the second block.
std::string BlocsSuivants(const std::string& fin = {}) {
  return "survey s\n centreline\n  data normal from to length compass clino\n  1 2 7.5 40 -10\n  2 3 6.2 200 5\n"
         "  3 4 5.1 300 -20\n endcentreline\n centreline\n  data normal from to length compass clino\n"
         "  4 5 4.3 10 0\n  5 6 9.6 95 -30\n  6 7 3.3 250 10\n  7 8 2.2 70 0\n  extend left 5\n"
         "  extend right 6 7\n" + fin + " endcentreline\nendsurvey\n";
}

// Every station Therion draws stands where Therion draws it (at one of its
// two places for the station closing a loop), along the elevation, from a
// station it draws once.
void CompareATherion(const std::string& th, const std::string& dossier) {
  std::string journal;
  const auto therion = ElevationTherion(th, dossier, journal);
  ASSERT_FALSE(therion.empty()) << journal;
  ImportElevation notre(th);
  ASSERT_TRUE(notre.ok) << (notre.r.Dialogues.Messages().empty() ? "" : notre.r.Dialogues.Messages().front());
  const auto reference = std::find_if(therion.begin(), therion.end(), [](const auto& e) { return e.second.size() == 1; });
  ASSERT_NE(reference, therion.end());
  const TPointSpeleo* ref = notre.Station(reference->first);
  ASSERT_NE(ref, nullptr) << reference->first;
  for (const auto& [nom, places] : therion) {
    const TPointSpeleo* p = notre.Station(nom);
    ASSERT_NE(p, nullptr) << nom;
    const double x = p->Slh - ref->Slh;
    double ecart = 1e9;
    for (const double place : places) ecart = std::min(ecart, std::fabs(place - reference->second[0] - x));
    EXPECT_LT(ecart, 0.005) << nom << " à " << x << " m de " << reference->first << ", Therion à "
                            << places[0] - reference->second[0];
  }
}

// Where Therion draws parts of its walk apart, each leg runs the way and the
// length Therion draws it, along the elevation.
void CompareSensATherion(const std::string& th, const std::string& dossier) {
  std::string journal;
  std::vector<JambeTherion> jambes;
  ASSERT_FALSE(ElevationTherion(th, dossier, journal, &jambes).empty()) << journal;
  ASSERT_FALSE(jambes.empty());
  ImportElevation notre(th);
  ASSERT_TRUE(notre.ok) << (notre.r.Dialogues.Messages().empty() ? "" : notre.r.Dialogues.Messages().front());
  for (const JambeTherion& j : jambes) {
    const TPointSpeleo* a = notre.Station(j.de);
    const TPointSpeleo* b = notre.Station(j.vers);
    ASSERT_TRUE(a && b) << j.de << " " << j.vers;
    EXPECT_NEAR(b->Slh - a->Slh, j.dx, 0.005) << j.de << " → " << j.vers;
  }
}

// In a loop, where the elevation closes the loop its own way, each leg is
// given the direction Therion draws it with, as the reader stages it (from
// its station to its target as written).
void CompareSensEcritsATherion(const std::string& th, const std::string& dossier) {
  std::string journal;
  std::vector<JambeTherion> jambes;
  ASSERT_FALSE(ElevationTherion(th, dossier, journal, &jambes).empty()) << journal;
  ASSERT_FALSE(jambes.empty());
  ReseauImport r;
  const std::string chemin = r.Dossier.Fichier("essai.th");
  testsupport::EcritOctets(chemin, th);
  formats::tImportTherion lecteur{&r.R()};
  lecteur.TypeAppli = formats::TypeImportTopoDroid;
  ASSERT_TRUE(lecteur.ImporterFichier(chemin));
  for (const JambeTherion& j : jambes) {
    if (std::fabs(j.dx) < 0.01) continue;  // drawn upright
    const auto visee = std::find_if(lecteur.ViseesImportes.begin(), lecteur.ViseesImportes.end(), [&](const auto& v) {
      return !v->ViHabi && ((v->DesignStat == j.de && v->DesignVis == j.vers) ||
                            (v->DesignStat == j.vers && v->DesignVis == j.de));
    });
    ASSERT_NE(visee, lecteur.ViseesImportes.end()) << j.de << " " << j.vers;
    const int ecrit = (*visee)->DesignStat == j.de ? 1 : -1;
    EXPECT_EQ((*visee)->SensCoupe * ecrit, j.dx > 0 ? 2 : -2) << j.de << " → " << j.vers;
  }
}

TEST(TherionExtend, CommeLaCoupeDeTherion) {
  EXIGE_PROGRAMMES("therion");
  testsupport::DossierTemp dossier;
  // What is compared: the places of the stations along the elevation; the
  // legs' extents where Therion draws parts of its walk apart; the legs'
  // directions in a loop the elevation closes its own way.
  enum Comparaison { Places, Jambes, Sens };
  struct Cas {
    const char* nom;
    std::string th;
    Comparaison comparaison = Places;
  };
  const Cas cas[] = {
      {"drapeaux des visées suivantes, visées écrites à rebours, rapport nul",
       Centreline("  extend right\n  1 2 7.5 40 -10\n  3 2 6.2 200 5\n  extend left\n  3 4 5.1 300 -20\n"
                  "  5 4 4.3 10 0\n  extend vertical\n  5 6 9.6 95 -80\n  extend right\n  6 7 3.3 250 10\n"
                  "  extend 0\n  7 8 4.1 160 -5\n  extend 100\n  8 9 2.8 20 15\n")},
      {"une visée nommée dans les deux ordres",
       Centreline("  extend right\n  1 2 7.5 40 -10\n  2 3 6.2 200 5\n  3 4 5.1 300 -20\n  4 5 4.3 10 0\n"
                  "  5 6 3.3 250 10\n  extend left 2 3\n  extend left 5 4\n  extend right 6 5\n")},
      {"un puits à la verticale, une visée au rapport nul",
       Centreline("  extend right\n  1 2 7.5 40 -10\n  2 3 12.0 130 -75\n  3 4 5.1 300 -20\n  4 5 4.3 10 -3\n"
                  "  extend vertical 2 3\n  extend 0 4 5\n")},
      {"drapeaux de points",
       Centreline("  1 2 7.5 40 -10\n  2 3 6.2 200 5\n  3 4 5.1 300 -20\n  4 5 4.3 10 0\n  5 6 9.6 95 -70\n"
                  "  6 7 3.3 250 10\n  7 8 2.2 70 0\n  extend right 1\n  extend left 3\n  extend vertical 5\n"
                  "  extend right 6\n  extend left 7 8\n")},
      {"reverse et normal, de point et de visée",
       Centreline("  1 2 7.5 40 -10\n  2 3 6.2 200 5\n  3 4 5.1 300 -20\n  4 5 4.3 10 0\n  5 6 3.3 250 10\n"
                  "  extend left 1\n  extend reverse 3\n  extend reverse 4 5\n  extend normal 5\n")},
      {"une branche",
       Centreline("  1 2 7.5 40 -10\n  2 3 6.2 200 5\n  2 4 5.1 300 -20\n  4 5 4.3 10 0\n  3 6 3 120 0\n"
                  "  extend right 1\n  extend left 4\n")},
      // Where Therion walks a junction's legs in another order than the
      // network, it closes the loop at another leg (the README says so):
      // here both close it at the same one.
      {"une boucle",
       Centreline("  extend left\n  0 1 3 0 0\n  3 1 14.142136 225 5\n  1 2 10 0 -5\n  2 3 10 90 0\n  3 6 5 30 -10\n")},
      {"un départ et une entrée",
       Centreline("  1 2 7.5 40 -10\n  2 3 6.2 200 5\n  3 4 5.1 300 -20\n  2 5 4.3 10 0\n  extend start 3\n")},
      {"l'entrée commence la coupe",
       Centreline("  1 2 7.5 40 -10\n  2 3 6.2 200 5\n  3 4 5.1 300 -20\n  station 3 \"\" entrance\n"
                  "  extend left 2\n  extend right 3\n")},
      {"l'entrée du survey commence la coupe",
       "survey s -entrance 3\n centreline\n  data normal from to length compass clino\n  1 2 7.5 40 -10\n"
       "  2 3 6.2 200 5\n  3 4 5.1 300 -20\n  extend left 2\n  extend right 3\n endcentreline\nendsurvey\n"},
      // A file that says anything of extend is drawn whole as Therion walks
      // it, the legs it leaves unflagged too: those before the first extend
      // of a TopoDroid export, those of a block before the one that flags a
      // station and a shot.
      {"deux visées avant le premier extend, comme TopoDroid les écrit", TopoDroidAvantExtend()},
      {"drapeaux de point et de visée dans un bloc suivant", BlocsSuivants()},
      {"reverse et normal des visées suivantes",
       Centreline("  1 2 7.5 40 -10\n  extend reverse\n  2 3 6.2 200 5\n  extend normal\n  3 4 5.1 300 -20\n"
                  "  4 5 2 10 0\n")},
      // Writing out the start Therion takes anyway changes nothing.
      {"le départ que Therion prend de lui-même", BlocsSuivants("  extend start 1\n")},
      {"le départ que Therion prend de lui-même, export TopoDroid", TopoDroidAvantExtend("    extend start 0\n")},
      // Without "extend start", each part of the walk starts where Therion
      // prefers: the highest dead end (station 2, not the file's first).  A
      // file that says nothing of extend keeps the oriented rule: these say
      // "extend normal", which changes nothing in Therion.
      {"le cul-de-sac le plus haut, pas la première station",
       Centreline("  0 1 10 263 0\n  extend right\n  1 2 10 300 30\n")},
      {"le plus haut de trois culs-de-sac", Centreline("  extend normal\n  1 2 10 90 0\n  2 3 10 90 20\n  2 4 10 0 -20\n")},
      {"les premières visées d'un export TopoDroid, avant son premier extend",
       Centreline("  200 201 3.25 2.9 26.3\n  201 202 8.74 139.0 31.8\n  extend right\n  202 204 1.83 91.6 -1.2\n"
                  "  204 205 6.43 90.2 4.7\n")},
      // Among stations at one height, the first the file names.
      {"culs-de-sac à la même hauteur", Centreline("  extend normal\n  2 3 10 90 0\n  3 4 10 90 0\n  1 2 10 90 0\n")},
      // A splay's end is a dead end, and its station is none.
      {"une rayonnante au-dessus de tout", Centreline("  extend normal\n  1 2 10 90 0\n  2 3 10 90 -10\n  2 - 2 0 80\n")},
      {"une rayonnante au cul-de-sac le plus haut", Centreline("  extend normal\n  1 2 10 90 0\n  2 3 10 90 -10\n  1 - 2 0 -60\n")},
      {"l'entrée la plus haute, pas la première nommée",
       Centreline("  extend normal\n  1 2 10 90 0\n  2 3 10 90 -10\n  3 4 10 90 10\n  4 5 10 0 10\n  station 3 \"\" entrance\n"
                  "  station 2 \"\" entrance\n")},
      {"le départ le plus haut, pas le dernier donné",
       Centreline("  1 2 10 90 0\n  2 3 10 90 10\n  3 4 10 90 -10\n  4 5 10 0 30\n  4 6 10 0 -30\n"
                  "  extend start 5\n  extend start 1\n  station 6 \"\" entrance\n")},
      // A shot given start starts the walk from its first station, along
      // it, before a station given start.
      {"une visée de départ",
       Centreline("  1 2 10 90 0\n  2 3 10 90 10\n  3 4 10 90 -10\n  4 5 10 0 30\n  4 6 10 0 -30\n"
                  "  extend start 5\n  extend start 4 3\n")},
      {"une visée de départ dans une boucle",
       Centreline("  1 2 10 90 0\n  2 3 10 0 10\n  3 1 10 200 -10\n  extend start 3 1\n")},
      // The walk from a station starts along its first leg not ignored, then
      // goes on in the file's order, ignored legs included.
      {"une visée ignorée en tête du départ, dans une boucle",
       Centreline("  group\n  extend ignore\n  1 2 10 90 0\n  endgroup\n  2 3 10 0 10\n  3 1 10 200 -10\n"
                  "  extend start 2\n"),
       Sens},
      {"une visée ignorée en tête d'une station de passage, dans une boucle",
       Centreline("  group\n  extend ignore\n  1 2 10 90 0\n  endgroup\n  0 2 5 270 0\n  2 3 10 0 10\n"
                  "  3 1 10 200 -10\n  extend start 0\n"),
       Sens},
      // "extend start" given to the following shots starts nothing.
      {"start donné aux visées suivantes",
       Centreline("  1 2 10 90 0\n  3 4 10 90 -10\n  4 5 10 0 30\n  4 6 10 0 -30\n  extend start\n"
                  "  2 3 10 90 10\n")},
      // An ignored leg starts the walk after every other, even from the
      // entrance or the start station; "extend ignore" holds for every leg
      // after it, whatever flag follows, until the block ends.
      {"ignore tient jusqu'à la fin du bloc",
       Centreline("  1 2 10 90 0\n  extend ignore\n  2 3 10 90 10\n  extend right\n  3 4 10 90 -10\n"
                  "  4 5 10 0 30\n  4 6 10 0 -30\n")},
      {"une visée ignorée sous ignore puis right", Centreline("  extend ignore\n  0 1 10 73 0\n  extend right\n"
                                                              "  0 2 10 302 0\n")},
      {"une entrée et un départ au bout de visées ignorées",
       Centreline("  2 3 10 90 10\n  3 4 10 90 -10\n  4 5 10 0 30\n  4 6 10 0 -30\n  extend ignore\n"
                  "  1 2 10 270 0\n  station 1 \"\" entrance\n  extend start 1\n")},
      {"seules des visées ignorées : la plus haute station",
       Centreline("  extend ignore\n  1 2 10 90 10\n  2 3 10 90 10\n  3 4 10 90 -10\n  4 5 10 0 -30\n"
                  "  4 6 10 0 -30\n")},
      // A second part of the walk starts where Therion prefers among the
      // stations not walked yet; "extend ignore A B" is walked from B to A.
      {"un point ignoré, la seconde partie",
       Centreline("  1 2 10 90 0\n  2 3 10 90 10\n  3 4 10 90 -10\n  4 5 10 0 30\n  4 6 10 0 -30\n"
                  "  extend ignore 3\n"),
       Jambes},
      {"une visée ignorée dans son sens, la seconde partie",
       Centreline("  1 2 10 90 0\n  3 4 10 90 -10\n  4 5 10 0 30\n  4 6 10 0 -30\n  2 3 10 90 10\n"
                  "  extend ignore 2 3\n  extend start 1\n"),
       Jambes},
      {"une visée ignorée parcourue dans l'autre sens",
       Centreline("  1 2 10 90 0\n  2 3 10 90 10\n  3 4 10 90 -10\n  4 5 10 0 30\n  4 6 10 0 -30\n"
                  "  extend ignore 2 3\n")},
      {"une visée ignorée vers le cul-de-sac le plus haut",
       Centreline("  1 2 10 90 0\n  2 3 10 90 10\n  3 4 10 90 -10\n  4 5 10 0 30\n  4 6 10 0 -30\n"
                  "  extend ignore 4 5\n"),
       Jambes},
      // Therion's sample: extend start 6, extend ignore 1 5, extend left 5.
      {"xelevation", testsupport::LitOctets(std::string(GRAVELUNE_SOURCE_DIR) +
                                               "/tests/formats/fixtures/therion/exemples/xelevation_cave3.th")},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    if (c.comparaison == Jambes) CompareSensATherion(c.th, dossier.Chemin());
    else if (c.comparaison == Sens) CompareSensEcritsATherion(c.th, dossier.Chemin());
    else CompareATherion(c.th, dossier.Chemin());
  }
}

// What the oriented elevation cannot draw as Therion does is said in one
// warning naming each line, and the file is imported; a station or a shot
// that is not in the file is refused at its line, as Therion refuses it.
TEST(TherionExtend, AvertissementsEtRefus) {
  const std::string corps = "  1 2 7.5 40 -10\n  2 3 6.2 200 5\n  3 4 5.1 300 -20\n";
  const std::string masque = "la coupe orientée montre toutes les visées.";
  const std::string ratio = "la coupe orientée dessine chaque visée de toute sa longueur horizontale.";
  const std::string boucle = "Therion peut fermer une boucle par une autre visée que la coupe orientée.";
  const std::string separe = "Therion dessine à part les visées que cela sépare du reste ; la coupe orientée les y relie.";
  struct Cas {
    std::string extend;       // after the shots, line 7 on
    std::vector<std::string> avertis;  // "<ligne> : « <commande> » : <raison>"
  } cas[] = {
      {"  extend hide 2 3\n", {"7 : « extend hide 2 3 » : " + masque}},
      {"  extend hide 3\n", {"7 : « extend hide 3 » : " + masque}},
      {"  extend 50 2 3\n  extend 150 3\n", {"7 : « extend 50 2 3 » : " + ratio, "8 : « extend 150 3 » : " + ratio}},
      {"  extend 0 3\n", {"7 : « extend 0 3 » : " + ratio}},
      {"  extend 100 2 3\n  extend 0 2 3\n", {}},
      {"  extend ignore 2 3\n", {"7 : « extend ignore 2 3 » : " + separe}},
      {"  extend ignore 2\n", {"7 : « extend ignore 2 » : " + separe}},
      {"  extend ignore 1\n  extend start 4\n  station 2 \"\" entrance\n", {}},
      // A shot given start starts the walk; given to the following shots,
      // start changes nothing in Therion.
      {"  extend start 2 3\n", {}},
      {"  extend hide\n  4 5 1 0 0\n  extend start\n  extend 50\n  5 6 1 0 0\n  extend ignore\n  6 7 1 0 0\n"
       "  extend left\n  7 8 1 0 0\n",
       {"7 : « extend hide » : " + masque, "10 : « extend 50 » : " + ratio}},
      // Given to the following legs, ignore changes nothing out of a loop.
      {"  extend ignore\n  4 2 3 0 0\n", {"7 : « extend ignore » : " + boucle}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.extend);
    ReseauImport r;
    const std::string chemin = r.Dossier.Fichier("essai.th");
    testsupport::EcritOctets(chemin, Centreline(corps + c.extend));
    ASSERT_TRUE(r.Importe(chemin, formats::TypeImportTopoDroid));
    std::string attendu;
    if (!c.avertis.empty()) {
      attendu = "La coupe orientée importée diffère de la coupe développée de Therion pour ces commandes extend :";
      for (const std::string& a : c.avertis) attendu += "\nessai.th, ligne " + a;
    }
    const std::vector<std::string> messages = r.Dialogues.Messages();
    EXPECT_EQ(messages.empty() ? std::string() : messages.front(), attendu);
    EXPECT_LE(messages.size(), 1u);
  }
  // Therion refuses a flag it does not know, a ratio out of 0 to 200, a
  // station or a shot that is not in the file.
  struct Refus {
    const char* extend;
    std::string message;
  } refus[] = {
      {"  extend auto 2\n", "essai.th, ligne 7 : la commande « extend auto 2 » n'est pas prise en charge."},
      {"  extend 250 2 3\n", "essai.th, ligne 7 : la commande « extend 250 2 3 » n'est pas prise en charge."},
      {"  extend left 2 3 4\n", "essai.th, ligne 7 : la commande « extend left 2 3 4 » n'est pas prise en charge."},
      {"  extend left 9\n", "essai.th, ligne 7 : la commande « extend left 9 » nomme « 9 », qui n'est pas dans le fichier."},
      {"  extend start 9\n",
       "essai.th, ligne 7 : la commande « extend start 9 » nomme « 9 », qui n'est pas dans le fichier."},
      {"  extend left 1 3\n",
       "essai.th, ligne 7 : la commande « extend left 1 3 » nomme « 1 3 », qui n'est pas dans le fichier."},
      // Whatever the flag or the ratio.
      {"  extend hide 1 3\n",
       "essai.th, ligne 7 : la commande « extend hide 1 3 » nomme « 1 3 », qui n'est pas dans le fichier."},
      {"  extend 50 2 9\n", "essai.th, ligne 7 : la commande « extend 50 2 9 » nomme « 9 », qui n'est pas dans le fichier."},
      {"  extend hide 9\n", "essai.th, ligne 7 : la commande « extend hide 9 » nomme « 9 », qui n'est pas dans le fichier."},
      {"  extend ignore 1 3\n",
       "essai.th, ligne 7 : la commande « extend ignore 1 3 » nomme « 1 3 », qui n'est pas dans le fichier."},
      // Therion names a missing station before a missing shot written above it.
      {"  extend start 1 3\n  extend 0 9\n",
       "essai.th, ligne 8 : la commande « extend 0 9 » nomme « 9 », qui n'est pas dans le fichier."},
  };
  for (const Refus& c : refus) {
    ReseauImport r;
    const std::string chemin = r.Dossier.Fichier("essai.th");
    testsupport::EcritOctets(chemin, Centreline(corps + c.extend));
    EXPECT_FALSE(r.Importe(chemin, formats::TypeImportTopoDroid)) << c.extend;
    EXPECT_EQ(r.R().Cavites.Count(), 1) << c.extend;
    const std::vector<std::string> messages = r.Dialogues.Messages();
    ASSERT_EQ(messages.size(), 1u) << c.extend;
    EXPECT_EQ(messages[0], c.message);
  }
}

// A long list is said in ten lines and the count of the others.
TEST(TherionExtend, AvertissementBorne) {
  std::string corps = "  1 2 7.5 40 -10\n  2 3 6.2 200 5\n  3 4 5.1 300 -20\n";
  for (int i = 0; i < 12; ++i) corps += "  extend hide " + std::to_string(1 + i % 3) + "\n";
  ReseauImport r;
  const std::string chemin = r.Dossier.Fichier("essai.th");
  testsupport::EcritOctets(chemin, Centreline(corps));
  ASSERT_TRUE(r.Importe(chemin, formats::TypeImportTopoDroid));
  std::string attendu = "La coupe orientée importée diffère de la coupe développée de Therion pour ces commandes extend :";
  for (int i = 0; i < 10; ++i)
    attendu += "\nessai.th, ligne " + std::to_string(7 + i) + " : « extend hide " + std::to_string(1 + i % 3) +
               " » : la coupe orientée montre toutes les visées.";
  attendu += "\n… et 2 autre(s) ligne(s).";
  ASSERT_EQ(r.Dialogues.Messages().size(), 1u);
  EXPECT_EQ(r.Dialogues.Messages()[0], attendu);
}

// The warning comes once nothing can stop the import any more: after the
// question on the shots the entrance does not reach, and not at all when
// the user stops there.
TEST(TherionExtend, AvertissementApresLesQuestions) {
  const std::string th = Centreline("  1 2 7.5 40 -10\n  2 3 6.2 200 5\n  5 6 5.1 300 -20\n  extend hide 2 3\n");
  for (const platform::Answer reponse : {platform::Answer::Yes, platform::Answer::No}) {
    ReseauImport r;
    const std::string chemin = r.Dossier.Fichier("essai.th");
    testsupport::EcritOctets(chemin, th);
    r.Dialogues.QueueAnswer(reponse);
    EXPECT_EQ(r.Importe(chemin, formats::TypeImportTopoDroid), reponse == platform::Answer::Yes);
    const auto& journal = r.Dialogues.Log();
    const auto question = std::find_if(journal.begin(), journal.end(), [](const auto& e) {
      return e.event == platform::ScriptedDialogs::Event::YesNo;
    });
    const auto avertissement = std::find_if(journal.begin(), journal.end(), [](const auto& e) {
      return e.text.find("commandes extend") != std::string::npos;
    });
    ASSERT_NE(question, journal.end());
    if (reponse == platform::Answer::Yes) EXPECT_GT(avertissement, question);
    else EXPECT_EQ(avertissement, journal.end());
  }
}

}  // namespace
}  // namespace testformats
