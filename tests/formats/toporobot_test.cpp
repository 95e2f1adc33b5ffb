// The TopoRobot and GHTopo reader: the real files of the fixtures (counted by
// the test's own reading of their lines, coordinates against Survex's
// cavern), small hand-made files for the edge cases, and a real file cut at
// every byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <unordered_map>

#include "formats/import/toporobot/lecteur_toporobot.h"
#include "foundation/dates.h"
#include "survey/lever.h"
#include "survey/operateur.h"
#include "tests/formats/import_test_support.h"
#include "tests/formats/survex_tro.h"
#include "formats/contexte_formats.h"
#include "tests/support/fixtures.h"
#include "tests/support/oracles.h"

namespace testformats {
namespace {

const testsupport::DossierFixtures kDossier("toporobot");

// --- The test's own reading of a TopoRobot file --------------------------------------------

struct PointLu {
  int serie = 0, point = 0, code = 0, session = 0;
  double L = 0, Az = 0, P = 0;
};
struct SerieLue {
  int num = 0, sd = 0, pd = 0, sf = 0, pf = 0;
  std::vector<PointLu> pts;
};
struct CodeLu {
  double az = 360, p = 360, etalon = 100;
};
struct FichierLu {
  std::vector<SerieLue> series;
  std::map<int, double> decli;  // by the number the points use
  std::map<int, CodeLu> codes;
  std::vector<std::array<double, 5>> entrees;  // X Y Z series point
  int lignesPoints = 0;
};

// Accepts only an optional leading minus followed by at least one digit, so "", "-", "+3" and
// "1.5" all return false and leave v untouched; LitFichier uses it to skip any line whose first
// two fields are not integers.
bool Entier(const std::string& s, int& v) {
  if (s.empty()) return false;
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (size_t k = i; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') return false;
  v = std::stoi(s);
  return true;
}

// Splits on tabs only and passes each field through foundation::OteBlancs; std::getline yields no
// field for an empty line and none after a final tab, so "1\t-1\t" gives two fields.
std::vector<std::string> Decoupe(const std::string& ligne) {
  std::vector<std::string> r;
  std::string champ;
  std::istringstream in(ligne);
  while (std::getline(in, champ, '\t')) r.push_back(foundation::OteBlancs(champ));
  return r;
}

// Reads a file the way the test expects the importer to: series and their point lines, sessions'
// declinations, instrument codes and entrances, with nothing taken from the importer. xtb selects
// how sessions and codes are numbered.
FichierLu LitFichier(const std::string& octets, bool xtb) {
  FichierLu f;
  std::string ligne;
  std::vector<std::string> lignes;
  for (char c : octets) {
    if (c == '\r' || c == '\n') {
      lignes.push_back(ligne);
      ligne.clear();
    } else {
      ligne += c;
    }
  }
  // The text after the last line break is kept as a line even with no terminator, so a file cut
  // mid-line still gives its partial last line.
  lignes.push_back(ligne);
  // In a .Tab file the -2 and -1 lines are numbered by their order (first session is 1, second is
  // 2); codeCourant is the series of the last series line seen, and other line kinds do not reset
  // it.
  int rangSession = 0, rangCode = 0, codeCourant = 0;
  for (const std::string& l : lignes) {
    const std::vector<std::string> c = Decoupe(l);
    int code = 0, second = 0;
    // Lines starting with "#", a decimal or text, and lines with a single field are ignored here.
    if (c.size() < 2 || !Entier(c[0], code) || !Entier(c[1], second)) continue;
    // Columns counted from 0; a missing column reads as 0.
    auto num = [&](size_t i) { return i < c.size() ? Num(c[i]) : 0.0; };
    if (code > 0) {
      // A new series starts whenever the first column differs from the previous series line's, so
      // series 1 coming back after series 2 is a separate entry, while a second header straight
      // after its own points only overwrites this entry's header fields.
      if (f.series.empty() || code != codeCourant) f.series.emplace_back();
      codeCourant = code;
      SerieLue& s = f.series.back();
      // Header line: columns 2 to 5 give the start station (series, point) and the end station,
      // e.g. "2 -1 1 1 1 2" leaves from 1-1 and ends on 1-2.
      if (second == -1) {
        s.num = code;
        s.sd = static_cast<int>(num(2)), s.pd = static_cast<int>(num(3));
        s.sf = static_cast<int>(num(4)), s.pf = static_cast<int>(num(5));
      } else if (second >= 0) {
        PointLu p;
        // The point's series is the header's number, not the first column, and stays 0 when no
        // header came first.
        p.serie = s.num;
        p.point = second;
        p.code = static_cast<int>(num(2));
        p.session = static_cast<int>(num(3));
        p.L = num(4), p.Az = num(5), p.P = num(6);
        s.pts.push_back(p);
        ++f.lignesPoints;
      }
    } else if (code == -2) {
      // Declination is column 8; in .xtb the key is the session number written on the line, in
      // .Tab it is the line's rank.
      f.decli[xtb ? second : ++rangSession] = num(8);
    } else if (code == -1) {
      // Compass unit code in column 2, clino unit code in column 3, tape calibration in percent in
      // column 7; keyed like the sessions.
      f.codes[xtb ? second : ++rangCode] = CodeLu{num(2), num(3), num(7)};
    } else if (code == -5) {
      // Entrance: X Y Z in columns 2 to 4, then the series and point of its station.
      f.entrees.push_back({num(2), num(3), num(4), num(5), num(6)});
    }
  }
  return f;
}

// Station name as the importer writes DesignPTopo, e.g. Nom(1, 0) gives "1-0".
std::string Nom(int serie, int point) { return std::to_string(serie) + "-" + std::to_string(point); }

struct Jambe {
  // de and a are station names; mesure is the point line whose reading the shot carries (length 0
  // for a join); jonction marks a shot added for a start or end station in another series.
  std::string de, a;
  PointLu mesure;
  bool jonction = false;
};

// The shots of the file, as the series run: from the start station to each
// point, with no-measure joins to a start or end in another series.
std::vector<Jambe> Jambes(const FichierLu& f) {
  // Example: series 2 headed "2 -1 1 1 1 2" with points 2-0 and 2-1 gives 1-1 to 2-0 with 2-0's
  // reading, 2-0 to 2-1, then a zero join 2-1 to 1-2.
  std::vector<Jambe> r;
  for (const SerieLue& s : f.series) {
    if (s.pts.empty()) continue;
    std::vector<std::pair<PointLu, bool>> pts;
    // A start station in another series becomes a synthetic first point with length 0 and the
    // first point's code and session, so the series' point 0 is measured from it.
    if (s.pts.front().serie != s.sd) pts.push_back({PointLu{s.sd, s.pd, s.pts.front().code, s.pts.front().session}, true});
    for (const PointLu& p : s.pts) pts.push_back({p, false});
    if (s.pts.back().serie != s.sf) pts.push_back({PointLu{s.sf, s.pf, s.pts.back().code, s.pts.back().session}, true});
    // pts[0] is never turned into a shot: it is either the synthetic start, equal to courante, or
    // the series' own first point, whose reading is ignored.
    std::string courante = Nom(s.sd, s.pd);
    for (size_t k = 1; k < pts.size(); ++k) {
      const std::string a = Nom(pts[k].first.serie, pts[k].first.point);
      // A point that names the current station again adds no shot, so repeated names give no
      // zero-length loops.
      if (a != courante) r.push_back({courante, a, pts[k].first, pts[k].second});
      courante = a;
    }
  }
  return r;
}

// Shots and stations reached from the entrance station; the entrance leaves
// the stations when one shot touches it, else a zero shot joins it.
struct Compte {
  int visees = 0, stations = 0;
  double longueur = 0;
};
// Follows every shot through a depth-first walk over station names, so only the part of the file
// connected to the entrance is counted, the way the importer keeps one cave.
Compte CompteIndependant(const std::vector<Jambe>& jambes, const std::string& entree) {
  std::unordered_map<std::string, std::vector<size_t>> parPoint;
  for (size_t i = 0; i < jambes.size(); ++i) {
    parPoint[jambes[i].de].push_back(i);
    parPoint[jambes[i].a].push_back(i);
  }
  // atteints holds every station found and starts with the entrance; pile is the stack of stations
  // still to expand.
  std::set<std::string> atteints{entree};
  std::vector<std::string> pile{entree};
  std::vector<bool> vue(jambes.size(), false);
  while (!pile.empty()) {
    const std::string p = pile.back();
    pile.pop_back();
    for (size_t i : parPoint[p]) {
      // A shot counts once it touches a reached station; reaching it again from its other end
      // changes nothing.
      vue[i] = true;
      for (const std::string& q : {jambes[i].de, jambes[i].a})
        if (atteints.insert(q).second) pile.push_back(q);
    }
  }
  Compte c;
  for (size_t i = 0; i < jambes.size(); ++i)
    if (vue[i]) {
      ++c.visees;
      c.longueur += jambes[i].mesure.L;
    }
  // operator[] inserts an empty list when no shot touches the entrance, which leaves degree 0: no
  // station removed and no join added.
  const size_t degre = parPoint[entree].size();
  // Example: reached {1-0, 1-1, 1-2} with 1-0 on one shot gives 2 stations; with 1-0 on two shots,
  // 3 stations and one extra shot.
  c.stations = static_cast<int>(atteints.size()) - (degre == 1 ? 1 : 0);
  if (degre >= 2) ++c.visees;
  return c;
}

// The same three figures taken from the imported cave, to set against CompteIndependant.
Compte CompteCavite(ReseauImport& r) {
  Compte c;
  c.visees = r.Cavite()->Visees.Count();
  c.stations = r.NombreStations();
  for (TVisee* v : r.Cavite()->Visees) c.longueur += v->Long;
  return c;
}

// The file's shots as .svx (units, calibration, declination and back-sights
// of each shot's code and session; zero joins as equates), the entrance
// station fixed.
std::string VersSvxTpRb(const FichierLu& f, const std::vector<Jambe>& jambes, const std::string& entree,
                        const std::array<double, 5>& e, const std::function<std::string(const std::string&)>& nom) {
  // Twelve significant digits keep the fixed coordinates and readings exact enough for the 0.01 m
  // comparisons.
  std::ostringstream o;
  o.precision(12);
  o << "*begin\n*fix " << nom(entree) << " " << e[0] << " " << e[1] << " " << e[2] << "\n";
  for (const Jambe& j : jambes) {
    // Any zero-length shot, join or real reading, is written as an equate so cavern merges the two
    // stations.
    if (j.mesure.L == 0) {
      o << "*equate " << nom(j.de) << " " << nom(j.a) << "\n";
      continue;
    }
    // at() throws when a shot names a code or session with no -1 or -2 line.
    const CodeLu& c = f.codes.at(j.mesure.code);
    // Codes above 380 mean grads; a compass code below 395 in grads, or below 355 in degrees,
    // marks back-sights, e.g. 350 and 390 are reversed, 360 and 400 are not.
    const bool grades = c.az > 380;
    const bool inv = grades ? c.az < 395 : c.az < 355;
    // Clino: above 380 grads, exactly 370 percent, anything else degrees.
    const std::string unP = c.p > 380 ? "grads" : c.p == 370 ? "percent" : "degrees";
    // The calibration is a percentage; below 10 % it is taken as 1, so 0 gives 1.0 and 98 gives
    // 0.98.
    const double etalon = c.etalon / 100 < 0.1 ? 1.0 : c.etalon / 100;
    // Units, declination and calibration are repeated before each shot, since each shot may use
    // another code or session.
    o << "*units compass " << (grades ? "grads" : "degrees") << "\n*units clino " << unP << "\n";
    o << "*declination " << f.decli.at(j.mesure.session) << (grades ? " grads" : " degrees") << "\n";
    o << "*calibrate tape 0 " << etalon << "\n*data normal from to tape compass clino\n";
    // A back-sight is turned into a fore-sight by adding a half turn, e.g. 45 under code 350 is
    // written as 225.
    const double az = j.mesure.Az + (inv ? (grades ? 200 : 180) : 0);
    o << nom(j.de) << " " << nom(j.a) << " " << j.mesure.L << " " << az << " " << j.mesure.P << "\n";
  }
  o << "*end\n";
  return o.str();
}

// The shot's vector (east, north, up) as the file gives it.
std::array<double, 3> Vecteur(const FichierLu& f, const Jambe& j) {
  // Joins carry no displacement.
  if (j.mesure.L == 0) return {0, 0, 0};
  const CodeLu& c = f.codes.at(j.mesure.code);
  const bool grades = c.az > 380;
  const bool inv = grades ? c.az < 395 : c.az < 355;
  const double etalon = c.etalon / 100 < 0.1 ? 1.0 : c.etalon / 100;
  const double tour = grades ? 400 : 360;
  // Half a turn for back-sights and the session's declination are added in the compass's own unit
  // before converting, e.g. 45 degrees plus 2.5 gives 47.5 degrees.
  const double az = (j.mesure.Az + (inv ? tour / 2 : 0) + f.decli.at(j.mesure.session)) * 2 * std::numbers::pi / tour;
  double p = 0;
  // Percent slope goes through atan, so 100 % gives 45 degrees; the unit rules match VersSvxTpRb
  // so the tree positions and cavern agree away from loops.
  if (c.p > 380)
    p = j.mesure.P * std::numbers::pi / 200;
  else if (c.p == 370)
    p = std::atan(j.mesure.P / 100);
  else
    p = j.mesure.P * std::numbers::pi / 180;
  const double l = j.mesure.L * etalon;
  // Example: L 10, azimuth 90 degrees, slope 0, no declination gives (10, 0, 0).
  return {l * std::cos(p) * std::sin(az), l * std::cos(p) * std::cos(az), l * std::sin(p)};
}

// Each station of the imported cave against cavern; the entrance surface
// point stands for the entrance station.  A station that cavern leaves where
// the shots of a tree from the entrance put it lies outside the loops'
// adjustment: it must be within tolerance; any other within the largest
// loop misclosure.
void CompareAvecSurvex(ReseauImport& r, const FichierLu& f, const std::vector<Jambe>& jambes, size_t rangEntree,
                       double tolerance, const std::string& fichier) {
  TCavite* c = r.Cavite();
  ASSERT_NE(c, nullptr);
  // Positions are computed before they are compared.
  r.R().CalculeReseau();
  const auto& e = f.entrees.at(rangEntree);
  // The entrance station comes from the -5 line's series and point columns.
  const std::string entree = Nom(static_cast<int>(e[3]), static_cast<int>(e[4]));
  std::unordered_map<std::string, std::string> noms;
  // Gives each station a plain .svx name, s0, s1 and on, in first-use order; the map then also
  // lists the stations written to cavern.
  auto nom = [&](const std::string& n) {
    auto it = noms.find(n);
    if (it == noms.end()) it = noms.emplace(n, "s" + std::to_string(noms.size())).first;
    return it->second;
  };
  // The tree walk and the loops' misclosures.
  std::unordered_map<std::string, std::vector<size_t>> parPoint;
  for (size_t i = 0; i < jambes.size(); ++i) {
    parPoint[jambes[i].de].push_back(i);
    parPoint[jambes[i].a].push_back(i);
  }
  std::unordered_map<std::string, std::array<double, 3>> arbre{{entree, {e[0], e[1], e[2]}}};
  std::vector<std::string> file{entree};
  std::vector<bool> utilisee(jambes.size(), false);
  double fermeture = 0;
  // A breadth-first walk: file grows while it is read, each shot is used once, and the first path
  // to a station fixes its tree position.
  for (size_t k = 0; k < file.size(); ++k) {
    const std::string p = file[k];
    for (size_t i : parPoint[p]) {
      if (utilisee[i]) continue;
      utilisee[i] = true;
      const auto v = Vecteur(f, jambes[i]);
      // A shot walked from its target end is applied backwards.
      const double sens = jambes[i].de == p ? 1 : -1;
      const std::string q = jambes[i].de == p ? jambes[i].a : jambes[i].de;
      const auto& a = arbre.at(p);
      const std::array<double, 3> b{a[0] + sens * v[0], a[1] + sens * v[1], a[2] + sens * v[2]};
      const auto it = arbre.find(q);
      if (it == arbre.end()) {
        arbre.emplace(q, b);
        file.push_back(q);
      } else {
        // A shot reaching a station already placed closes a loop; its gap is a misclosure, and the
        // largest one bounds how far the adjustment may move a station.
        fermeture = std::max(fermeture, std::hypot(b[0] - it->second[0], b[1] - it->second[1], b[2] - it->second[2]));
      }
    }
  }
  // Survex on the shots the entrance reaches.
  std::vector<Jambe> atteintes;
  // Only shots the walk used go to cavern, matching the part of the file the import keeps.
  for (size_t i = 0; i < jambes.size(); ++i)
    if (utilisee[i]) atteintes.push_back(jambes[i]);
  std::string erreur;
  const auto survex = PositionsSurvex(VersSvxTpRb(f, atteintes, entree, e, nom), r.Dossier.Chemin(), erreur);
  ASSERT_TRUE(erreur.empty()) << erreur;
  int horsBoucles = 0;
  // The entrance surface point stands in for the entrance station, which the import may replace.
  std::vector<std::pair<std::string, TPointSpeleo*>> points{{entree, c->LEntree()}};
  for (TGalerie* g : c->Galeries)
    for (TPointSpeleo* p : g->Points) points.emplace_back(p->DesignPTopo, p);
  for (const auto& [n, p] : points) {
    const auto it = noms.find(n);
    // Stations never named for cavern and null points are not compared.
    if (it == noms.end() || !p) continue;
    const auto s = survex.find(it->second);
    ASSERT_NE(s, survex.end()) << fichier << " " << n;
    const auto& t = arbre.at(n);
    // Within 1 cm of the tree position, cavern did not adjust the station, so it gets the tight
    // tolerance.
    const bool libre = std::hypot(t[0] - s->second[0], t[1] - s->second[1], t[2] - s->second[2]) < 0.01;
    const double tol = libre ? tolerance : fermeture + tolerance;
    horsBoucles += libre;
    EXPECT_NEAR(p->X, s->second[0], tol) << fichier << " " << n;
    EXPECT_NEAR(p->Y, s->second[1], tol) << fichier << " " << n;
    EXPECT_NEAR(p->Z, s->second[2], tol) << fichier << " " << n;
  }
  // More than three such stations are required, so the tight tolerance is applied to some stations
  // beyond the entrance.
  EXPECT_GT(horsBoucles, 3) << fichier;
}

// Returns the first trip whose date equals the given day, or nullptr when the date cannot be
// encoded or no trip has it.
TLever* LeverDate(TCavite* c, int annee, int mois, int jour) {
  foundation::TDateTime d;
  if (!foundation::EncodeDate(annee, mois, jour, d)) return nullptr;
  for (TLever* l : c->Levers)
    if (l->LaDate == d) return l;
  return nullptr;
}

// --- Real files ---------------------------------------------------------------------------------

TEST(FichiersTopoRobot, GrotteDuBison) {
  ReseauImport r;
  formats::ContexteFormats().Import.CalculDecliAuto = false;
  const std::string chemin = kDossier + "Grotte du Bison_01.Tab";
  ASSERT_TRUE(r.Importe(chemin, formats::TypeImportTopoRobot)) << ::testing::PrintToString(r.Dialogues.Messages());
  TCavite* c = r.Cavite();
  EXPECT_EQ(c->NomCavite, "Grotte du Bison_01");
  TPointSpeleo* s = r.PointSurface("Entrée Grotte du Bison_01");
  ASSERT_NE(s, nullptr);
  EXPECT_DOUBLE_EQ(s->X, 401925);
  EXPECT_DOUBLE_EQ(s->Y, 269807);
  EXPECT_DOUBLE_EQ(s->Z, 56);
  EXPECT_EQ(s->Commentaire.Texte(), "Sortie du 14 janvier 2013");
  // Here the entrance station is replaced by the surface point, so the first shot runs from it to
  // 1-1.
  EXPECT_EQ(r.Station("1-0"), nullptr);
  ASSERT_NE(r.Visee("Entrée Grotte du Bison_01", "1-1"), nullptr);
  // Trips: one per session, its two operator fields as two operators.
  ASSERT_EQ(c->Levers.Count(), 2);
  TLever* l1 = LeverDate(c, 2013, 1, 14);
  ASSERT_NE(l1, nullptr);
  ASSERT_NE(LeverDate(c, 2013, 7, 10), nullptr);
  ASSERT_EQ(l1->Operateurs.size(), 2u);
  EXPECT_EQ(l1->Operateurs[0]->DesignOpe, "H. Lalanne, Bl. Font, Fr. Maffre");
  EXPECT_EQ(l1->Operateurs[1]->DesignOpe, "Fr. Maffre");
  // 0 is the unit pair that the 360 codes give in ValeursDesLignes.
  EXPECT_EQ(l1->UniteAZ, 0);
  EXPECT_EQ(l1->UniteP, 0);
  EXPECT_DOUBLE_EQ(l1->EtalonL, 1.0);
  EXPECT_FALSE(l1->DecliAuto);
  // Shots, zero joins, stations and length.
  EXPECT_EQ(c->Visees.Count(), 58);
  EXPECT_EQ(r.NombreStations(), 57);
  // Shots between series that must come out with length 0.
  for (auto [de, a] : std::vector<std::pair<const char*, const char*>>{
           {"1-1", "2-0"}, {"2-12", "3-0"}, {"3-2", "2-13"}, {"2-16", "4-0"}, {"1-1", "5-0"}}) {
    TVisee* v = r.Visee(de, a);
    ASSERT_NE(v, nullptr) << de << " " << a;
    EXPECT_EQ(v->Long, 0) << de << " " << a;
  }
  EXPECT_NEAR(CompteCavite(r).longueur, 349.58, 1e-9);
  // Comments: the point's and the series name on the series' start station.
  EXPECT_EQ(r.Station("2-0")->Commentaire.Texte(), "départ aval");
  EXPECT_NE(r.Station("1-1")->Commentaire.Texte().find("galerie aval à partir du bas du puits"), std::string::npos);
  EXPECT_EQ(c->Galeries.First()->NomGalerie, "Haut et bas du puits dans le bosquet");
  // The independent reading.
  const FichierLu f = LitFichier(testsupport::LitOctets(chemin), false);
  // The import's figures above must equal the test's own reading of the file.
  const Compte attendu = CompteIndependant(Jambes(f), "1-0");
  EXPECT_EQ(attendu.visees, 58);
  EXPECT_EQ(attendu.stations, 57);
  EXPECT_TRUE(r.Dialogues.Messages().empty()) << ::testing::PrintToString(r.Dialogues.Messages());
}

TEST(FichiersTopoRobot, GrandAntoine) {
  ReseauImport r;
  formats::ContexteFormats().Import.CalculDecliAuto = false;
  const std::string chemin = kDossier + "00_Grand Antoine 2004-2008_01.Tab";
  ASSERT_TRUE(r.Importe(chemin, formats::TypeImportTopoRobot)) << ::testing::PrintToString(r.Dialogues.Messages());
  TCavite* c = r.Cavite();
  const FichierLu f = LitFichier(testsupport::LitOctets(chemin), false);
  // The point lines are counted first so a wrong reading of the file shows up before the counts
  // are compared.
  EXPECT_EQ(f.lignesPoints, 1603);
  const Compte attendu = CompteIndependant(Jambes(f), "1-0");
  const Compte lu = CompteCavite(r);
  EXPECT_EQ(lu.visees, attendu.visees);
  EXPECT_EQ(lu.stations, attendu.stations);
  EXPECT_NEAR(lu.longueur, attendu.longueur, 1e-6);
  // Years of two digits and one.
  for (int annee : {2004, 1999, 2005, 1997}) {
    bool trouve = false;
    for (TLever* l : c->Levers) {
      int a, m, j;
      if (foundation::DecodeDate(l->LaDate, a, m, j) && a == annee) trouve = true;
    }
    EXPECT_TRUE(trouve) << annee;
  }
  // No comment "0" from GHTopo's trailing column.
  for (TGalerie* g : c->Galeries)
    for (TPointSpeleo* p : g->Points)
      for (const std::string& l : p->Commentaire) EXPECT_NE(l, "0") << p->DesignPTopo;
}

TEST(FichiersTopoRobot, ToporabotDeuxCavites) {
  ReseauImport r;
  formats::ContexteFormats().Import.CalculDecliAuto = false;
  std::vector<std::string> listees;
  // The dialog lists the caves in file order; ticking box 1 then box 0 must leave only cave 0
  // chosen.
  formats::ContexteFormats().FenetresImport.AfficheChoixCavTpRb = [&](formats::TTpRbChoixCavDlg& d) {
    listees = d.Cavites;
    d.ListeCavBoxClickCheck(1, true);
    d.ListeCavBoxClickCheck(0, true);  // checking one unchecks the other
    EXPECT_EQ(d.Choisie(), 0);
    return true;
  };
  r.Dialogues.QueueAnswer(platform::Answer::Yes);  // the other cave's shots are left out
  const std::string chemin = kDossier + "Toporabot.xtb";
  ASSERT_TRUE(r.Importe(chemin, formats::TypeImportTopoRobot)) << ::testing::PrintToString(r.Dialogues.Messages());
  EXPECT_EQ(listees, (std::vector<std::string>{"GROTTE DUTROUX", "GROTTE DEBALLE"}));
  TCavite* c = r.Cavite();
  EXPECT_EQ(c->NomCavite, "GROTTE DUTROUX");
  TPointSpeleo* s = r.PointSurface("Entrée GROTTE DUTROUX");
  ASSERT_NE(s, nullptr);
  EXPECT_DOUBLE_EQ(s->X, 403460);
  EXPECT_DOUBLE_EQ(s->Y, 3089600);
  EXPECT_DOUBLE_EQ(s->Z, 540);
  EXPECT_EQ(r.Station("1-0"), nullptr);
  // Trips by the numbers written on the -2 and -1 lines.
  EXPECT_NE(LeverDate(c, 2012, 12, 31), nullptr);
  EXPECT_NE(LeverDate(c, 1988, 5, 28), nullptr);
  bool pourcent = false, grades = false;
  for (TLever* l : c->Levers) {
    // UniteP 2 is what code 370 gives and UniteAZ 1 with UniteP 1 what codes 390 and 400 give, as
    // in ValeursDesLignes.
    if (l->UniteP == 2) pourcent = true;
    if (l->UniteAZ == 1 && l->UniteP == 1) grades = true;
  }
  EXPECT_TRUE(pourcent);
  EXPECT_TRUE(grades);
  std::set<std::string> galeries;
  for (TGalerie* g : c->Galeries) galeries.insert(g->NomGalerie);
  EXPECT_TRUE(galeries.count("GALERIE PRINCIPALE"));
  EXPECT_TRUE(galeries.count("raccourci nord"));
  // xtb: sessions and codes are keyed by the numbers written on their lines.
  const FichierLu f = LitFichier(testsupport::LitOctets(chemin), true);
  // The walk from 1-0 reaches only the first cave's shots, as the import keeps only those.
  const Compte attendu = CompteIndependant(Jambes(f), "1-0");
  const Compte lu = CompteCavite(r);
  EXPECT_EQ(lu.visees, attendu.visees);
  EXPECT_EQ(lu.stations, attendu.stations);
  EXPECT_NEAR(lu.longueur, attendu.longueur, 1e-6);
}

TEST(FichiersTopoRobot, ShuangheCaviteChoisie) {
  ReseauImport r;
  // Cave 0 is chosen through the import context; up to three questions are answered yes.
  formats::ContexteFormats().Import.CaviteTopoRobot = 0;
  for (int i = 0; i < 3; ++i) r.Dialogues.QueueAnswer(platform::Answer::Yes);
  const std::string chemin = kDossier + "synthese_shuanghe_good.xtb";
  ASSERT_TRUE(r.Importe(chemin, formats::TypeImportTopoRobot)) << ::testing::PrintToString(r.Dialogues.Messages());
  TCavite* c = r.Cavite();
  EXPECT_EQ(c->NomCavite, "Dadong");
  // The other caves' shots were named by the branch walk, then left out.
  bool question = false;
  for (const auto& e : r.Dialogues.Log())
    if (e.event == platform::ScriptedDialogs::Event::YesNo) question = true;
  EXPECT_TRUE(question);
  bool an2011 = false;
  for (TLever* l : c->Levers) {
    int a, m, j;
    if (foundation::DecodeDate(l->LaDate, a, m, j) && a == 2011) an2011 = true;
  }
  EXPECT_TRUE(an2011);
  const FichierLu f = LitFichier(testsupport::LitOctets(chemin), true);
  const auto& e = f.entrees.at(0);
  // The entrance station comes from the file's first -5 line.
  const Compte attendu = CompteIndependant(Jambes(f), Nom(static_cast<int>(e[3]), static_cast<int>(e[4])));
  EXPECT_EQ(CompteCavite(r).visees, attendu.visees);
  EXPECT_EQ(CompteCavite(r).stations, attendu.stations);
}

TEST(FichiersTopoRobot, ErreursVolontairesSansChangement) {
  struct Cas {
    const char* fichier;
    const char* attendu;
  };
  // Arrestelia's point 148-3 has a slope of 97 degrees: the readings are
  // checked before the instrument codes are looked up.
  for (const Cas& cas : {Cas{"0000_Fichier_xtb_avec_erreurs_volontaires.xtb", "série 133 point 11 : la session 666 "},
                         Cas{"00_Synthese_Arrestelia.xtb", "00_Synthese_Arrestelia.xtb, ligne 2345 : pente impossible (97.00)."}}) {
    // A yes is queued in case a question comes before the error.
    ReseauImport r;
    r.Dialogues.QueueAnswer(platform::Answer::Yes);
    // A failed import must leave the document as before: one cave, no surface point, no operator,
    // exactly one message.
    EXPECT_FALSE(r.Importe(kDossier + cas.fichier, formats::TypeImportTopoRobot)) << cas.fichier;
    EXPECT_EQ(r.R().Cavites.Count(), 1) << cas.fichier;
    EXPECT_EQ(r.R().LesPointsSurface()->Count(), 0) << cas.fichier;
    EXPECT_EQ(r.R().ListeOperateurs.Count(), 0) << cas.fichier;
    const auto messages = r.Dialogues.Messages();
    ASSERT_EQ(messages.size(), 1u) << cas.fichier;
    EXPECT_NE(messages[0].find(cas.attendu), std::string::npos) << messages[0];
  }
}

TEST(FichiersTopoRobot, CoordonneesCommeSurvex) {
  EXIGE_PROGRAMMES("cavern", "dump3d");
  struct Cas {
    const char* fichier;
    bool xtb;
    double tolerance;
  };
  // All three files use a 0.01 m tolerance and their first entrance.
  for (const Cas& cas : {Cas{"Grotte du Bison_01.Tab", false, 0.01}, Cas{"00_Grand Antoine 2004-2008_01.Tab", false, 0.01},
                         Cas{"Toporabot.xtb", true, 0.01}}) {
    ReseauImport r;
    formats::ContexteFormats().Import.CalculDecliAuto = false;
    // Answers the question the two-cave file asks about the other cave's shots.
    r.Dialogues.QueueAnswer(platform::Answer::Yes);
    const std::string chemin = kDossier + cas.fichier;
    ASSERT_TRUE(r.Importe(chemin, formats::TypeImportTopoRobot)) << cas.fichier;
    const FichierLu f = LitFichier(testsupport::LitOctets(chemin), cas.xtb);
    CompareAvecSurvex(r, f, Jambes(f), 0, cas.tolerance, cas.fichier);
  }
}

// The file with deliberate errors, the readings that stop its import set
// right (sessions and codes 666, a length of 1009.28 m for 9.28 m): series
// 133 is given twice, the second time under its own header ("Série
// doublonnée").  One question names it with its two lines; going on, the
// copies are two series side by side, 133-1 lies 9.77 m at 199.70° from
// 133-0 (one series closed on itself put it 4.88 m away at 221°).
TEST(FichiersTopoRobot, SerieDoubleeDuFichierAErreurs) {
  std::string octets;
  {
    // Only lines starting "133\t" are rewritten; getline drops the LF, and each line is written
    // back ending in "\n".
    std::istringstream in(testsupport::LitOctets(kDossier + "0000_Fichier_xtb_avec_erreurs_volontaires.xtb"));
    std::string ligne;
    while (std::getline(in, ligne)) {
      if (ligne.rfind("133\t", 0) == 0) {
        std::vector<std::string> champs;
        std::istringstream l(ligne);
        std::string champ;
        while (std::getline(l, champ, '\t')) champs.push_back(champ);
        // Columns 2 and 3 are the code and session; column 4 is the length.
        for (size_t i : {2, 3})
          if (champs.size() > i && champs[i] == "666") champs[i] = "2";
        if (champs.size() > 4 && champs[4] == "1009.28") champs[4] = "9.28";
        ligne.clear();
        // Fields are joined with tabs again, the same count and order.
        for (size_t i = 0; i < champs.size(); ++i) ligne += (i ? "\t" : "") + champs[i];
      }
      octets += ligne + "\n";
    }
  }
  ReseauImport r;
  formats::ContexteFormats().Import.CalculDecliAuto = false;
  const std::string chemin = r.Dossier.Fichier("erreurs.xtb");
  testsupport::EcritOctets(chemin, octets);
  // Up to three questions answered yes, so the import goes on past the duplicate series.
  for (int i = 0; i < 3; ++i) r.Dialogues.QueueAnswer(platform::Answer::Yes);
  ASSERT_TRUE(r.Importe(chemin, formats::TypeImportTopoRobot)) << ::testing::PrintToString(r.Dialogues.Messages());
  ASSERT_FALSE(r.Dialogues.Log().empty());
  const std::string question = r.Dialogues.Log().front().text;
  EXPECT_EQ(r.Dialogues.Log().front().event, platform::ScriptedDialogs::Event::YesNo);
  EXPECT_NE(question.find("erreurs.xtb : "), std::string::npos) << question;
  // The question names both header lines of series 133 in the written file.
  EXPECT_NE(question.find("(série 133 : lignes 9299 et 9316)"), std::string::npos) << question;
  // Two shots 133-0 to 133-1 with the file's readings, none closing 133-14
  // on 133-0.
  int copies = 0;
  for (TVisee* v : r.Cavite()->Visees) {
    const std::string de = v->PointStation->DesignPTopo, a = v->PointVise->DesignPTopo;
    EXPECT_FALSE((de == "133-14" && a == "133-0") || (de == "133-0" && a == "133-14"));
    if (de != "133-0" || a != "133-1") continue;
    ++copies;
    EXPECT_DOUBLE_EQ(v->Long, 9.77);
    EXPECT_DOUBLE_EQ(v->Az, 199.7);
    EXPECT_DOUBLE_EQ(v->pente, -0.25);
  }
  EXPECT_EQ(copies, 2);
  r.R().CalculeReseau();
  TPointSpeleo* p0 = r.Station("133-0");
  TPointSpeleo* p1 = r.Station("133-1");
  ASSERT_TRUE(p0 && p1);
  const double dx = p1->X - p0->X, dy = p1->Y - p0->Y;
  // Horizontal length of the shot: 9.77 × cos 0.25° ≈ 9.7699 m.
  EXPECT_NEAR(std::hypot(dx, dy), 9.77 * std::cos(0.25 * std::numbers::pi / 180), 0.001);
  // atan2 gives a bearing in (-180, 180], so 199.7 comes back as -160.3 and 360 is added.
  EXPECT_NEAR(std::atan2(dx, dy) * 180 / std::numbers::pi + 360, 199.7, 0.01);
}

// --- Hand-made files ------------------------------------------------------------------------------

struct Fichier {
  // The year as written on the -2 line; two digits go through AnneeTopoRobot.
  std::string annee = "05";
  std::string codeAz = "360", codeP = "360", etalon = "100";
  std::string pente = "-5";
  // Series 1 header: from 1-0 to 1-2.
  std::string entete = "1\t-1\t1\t0\t1\t2\t0\t0\t0\tSerie un";
  std::string suite;      // more lines after series 1
  // Cave line and entrance line: the entrance sits at 100 200 300 on station 1-0, with comment
  // "ici".
  std::string cavites = "-6\t1\tEssai\r\n-5\t1\t100\t200\t300\t1\t0\tici\r\n";

  std::string Texte() const {
    return cavites + "-2\t1\t3\t4\t" + annee + "\tA\tB\t0\t2.5\r\n-1\t1\t" + codeAz + "\t" + codeP + "\t0\t0\t0\t" +
           etalon + "\t0\r\n" + entete + "\r\n1\t0\t1\t1\t0\t0\t0\t0\t0\t0\t0\r\n1\t1\t1\t1\t10\t45\t" + pente +
           "\t1\t2\t3\t4\tpremier\r\n1\t2\t1\t1\t5\t90\t" + pente + "\t1\t1\t1\t1\r\n" + suite;
  }
};

TEST(LecteurTopoRobot, ValeursDesLignes) {
  struct Cas {
    const char* nom;
    Fichier f;
    int annee;
    uint8_t uniteAz, uniteP, typeSaisie;
    bool invAz;
    double etalon;
  };
  // Each case is a default Fichier with one change applied.
  auto f = [](auto change) {
    Fichier x;
    change(x);
    return x;
  };
  const std::vector<Cas> cas{
      {"05", f([](Fichier&) {}), 2005, 0, 0, survey::SaisiePenteLongueur, false, 1.0},
      {"98", f([](Fichier& x) { x.annee = "98"; }), 1998, 0, 0, survey::SaisiePenteLongueur, false, 1.0},
      {"2012", f([](Fichier& x) { x.annee = "2012"; }), 2012, 0, 0, survey::SaisiePenteLongueur, false, 1.0},
      {"380", f([](Fichier& x) { x.codeP = "380"; }), 2005, 0, 0, survey::SaisieDenivLongueur, false, 1.0},
      {"370", f([](Fichier& x) { x.codeP = "370"; }), 2005, 0, 2, survey::SaisiePenteLongueur, false, 1.0},
      {"350", f([](Fichier& x) { x.codeAz = "350"; }), 2005, 0, 0, survey::SaisiePenteLongueur, true, 1.0},
      {"390", f([](Fichier& x) { x.codeAz = "390"; x.codeP = "400"; }), 2005, 1, 1, survey::SaisiePenteLongueur, true, 1.0},
      {"etalon 0", f([](Fichier& x) { x.etalon = "0"; }), 2005, 0, 0, survey::SaisiePenteLongueur, false, 1.0},
      {"etalon 98", f([](Fichier& x) { x.etalon = "98"; }), 2005, 0, 0, survey::SaisiePenteLongueur, false, 0.98},
  };
  for (const Cas& c : cas) {
    ReseauImport r;
    const std::string chemin = r.Dossier.Fichier("essai.tab");
    testsupport::EcritOctets(chemin, c.f.Texte());
    ASSERT_TRUE(r.Importe(chemin, formats::TypeImportTopoRobot)) << c.nom;
    // The shot 1-1 to 1-2 carries the session and code of its point line.
    TVisee* v = r.Visee("1-1", "1-2");
    ASSERT_NE(v, nullptr) << c.nom;
    const TLever* l = v->LeLever;
    int a, m, j;
    ASSERT_TRUE(foundation::DecodeDate(l->LaDate, a, m, j)) << c.nom;
    EXPECT_EQ(a, c.annee) << c.nom;
    EXPECT_EQ(m, 4) << c.nom;
    EXPECT_EQ(j, 3) << c.nom;
    // The declination comes from column 8 of the -2 line unchanged.
    EXPECT_DOUBLE_EQ(l->Declinaison, 2.5) << c.nom;
    EXPECT_EQ(l->UniteAZ, c.uniteAz) << c.nom;
    EXPECT_EQ(l->UniteP, c.uniteP) << c.nom;
    EXPECT_EQ(v->Typesaisie, c.typeSaisie) << c.nom;
    // With a height difference the reading lands in Deniv instead of pente.
    if (c.typeSaisie == survey::SaisieDenivLongueur)
      EXPECT_DOUBLE_EQ(v->Deniv, -5) << c.nom;
    else
      EXPECT_DOUBLE_EQ(v->pente, -5) << c.nom;
    EXPECT_EQ(v->InvAz, c.invAz) << c.nom;
    EXPECT_DOUBLE_EQ(l->EtalonL, c.etalon) << c.nom;
    // The target's dimensions and comment.
    TPointSpeleo* p = r.Station("1-1");
    EXPECT_DOUBLE_EQ(p->LargeurGA, 1);
    EXPECT_DOUBLE_EQ(p->LargeurDR, 2);
    EXPECT_DOUBLE_EQ(p->HauteurSup, 3);
    EXPECT_DOUBLE_EQ(p->HauteurInf, 4);
    EXPECT_EQ(p->Commentaire.Texte(), "premier");
  }
}

TEST(LecteurTopoRobot, SeriesEntreSeriesEtEntrees) {
  ReseauImport r;
  Fichier f;
  // Series 2 leaves from 1-1 and ends on 1-2; a second cave's entrance lies
  // on 2-0.
  f.suite = "2\t-1\t1\t1\t1\t2\t0\t0\t0\tSerie deux\r\n2\t0\t1\t1\t4\t180\t0\t0\t0\t0\t0\r\n"
            "2\t1\t1\t1\t3\t270\t0\t0\t0\t0\t0\r\n";
  // The second entrance sits on 2-0, not on a series start.
  f.cavites += "-6\t2\tAutre\r\n-5\t2\t150\t250\t350\t2\t0\tlà\r\n";
  const std::string chemin = r.Dossier.Fichier("essai.tab");
  testsupport::EcritOctets(chemin, f.Texte());
  ASSERT_TRUE(r.Importe(chemin, formats::TypeImportTopoRobot)) << ::testing::PrintToString(r.Dialogues.Messages());
  TVisee* debut = r.Visee("1-1", "2-0");
  ASSERT_NE(debut, nullptr);
  EXPECT_DOUBLE_EQ(debut->Long, 4);
  TVisee* fin = r.Visee("2-1", "1-2");
  ASSERT_NE(fin, nullptr);
  EXPECT_DOUBLE_EQ(fin->Long, 0);
  // The series name is added to its start station's comment.
  EXPECT_NE(r.Station("1-1")->Commentaire.Texte().find("Serie deux"), std::string::npos);
  // The second entrance: a surface point joined by a zero shot.
  TPointSpeleo* autre = r.PointSurface("Entrée Autre");
  ASSERT_NE(autre, nullptr);
  EXPECT_DOUBLE_EQ(autre->X, 150);
  ASSERT_NE(r.Visee("2-0", "Entrée Autre"), nullptr);
  EXPECT_NE(r.PointSurface("Entrée Essai"), nullptr);
}

// --- A series number given twice ------------------------------------------------------------

struct ViseeAttendue {
  std::string de, a;
  double L = 0, Az = 0, P = 0;
};

// Three fixed decimals, so readings compare as text, e.g. 199.7 becomes "199.700".
std::string Texte(const ViseeAttendue& v) {
  std::ostringstream o;
  o << std::fixed << std::setprecision(3) << v.de << " > " << v.a << " " << v.L << " " << v.Az << " " << v.P;
  return o.str();
}

// The cave's shots, sorted, the entrance surface point under its station's
// name and the zero shot that joins them left out.
std::vector<std::string> ViseesLues(ReseauImport& r, const std::string& surface, const std::string& entree) {
  std::vector<std::string> lues;
  for (TVisee* v : r.Cavite()->Visees) {
    std::string de = v->PointStation->DesignPTopo, a = v->PointVise->DesignPTopo;
    if ((de == surface && a == entree) || (de == entree && a == surface)) continue;
    // The surface point is renamed to the entrance station so expected lists can be written with
    // "1-0".
    if (de == surface) de = entree;
    if (a == surface) a = entree;
    lues.push_back(Texte({de, a, v->Long, v->Az, v->pente}));
  }
  std::sort(lues.begin(), lues.end());
  return lues;
}

// The shots as a Survex file, the entrance fixed, in degrees with the
// session's declination.
std::string SvxDesVisees(const std::vector<ViseeAttendue>& visees, const std::string& entree,
                         const std::array<double, 3>& fixe, double declinaison) {
  // Station names become .svx names, e.g. "1-0" becomes "s1_0".
  auto nom = [](std::string n) {
    std::replace(n.begin(), n.end(), '-', '_');
    return "s" + n;
  };
  std::ostringstream o;
  o.precision(12);
  o << "*begin\n*fix " << nom(entree) << " " << fixe[0] << " " << fixe[1] << " " << fixe[2] << "\n";
  // No units or calibration lines: the files here use codes 360, 360 and 100.
  o << "*declination " << declinaison << " degrees\n*data normal from to tape compass clino\n";
  for (const ViseeAttendue& v : visees)
    o << nom(v.de) << " " << nom(v.a) << " " << v.L << " " << v.Az << " " << v.P << "\n";
  o << "*end\n";
  return o.str();
}

// Series 1 given twice: again with its own header right after itself, again
// with its own header after series 2, or its points coming back after
// series 2 with no header.  One question names the series and the two
// lines; going on gives each part its series (a new header starts from its
// own start station, points without one go on from where the series
// stopped), checked shot by shot and, computed, against cavern; stopping
// leaves the document as it was and no file behind.
TEST(LecteurTopoRobot, SerieDonneeDeuxFois) {
  const std::string debut =
      "-6\t1\tEssai\r\n-5\t1\t100\t200\t300\t1\t0\tici\r\n-2\t1\t3\t4\t05\tA\tB\t0\t2.5\r\n"
      "-1\t1\t360\t360\t0\t0\t0\t100\t0\r\n";
  // Series 1 leaves from 1-0 and ends on 1-3, though its points stop at 1-2.
  const std::string serieUn =
      "1\t-1\t1\t0\t1\t3\t0\t0\t0\tSerie un\r\n1\t0\t1\t1\t0\t0\t0\t0\t0\t0\t0\r\n"
      "1\t1\t1\t1\t9.77\t199.7\t-0.25\t0\t0\t0\t0\r\n1\t2\t1\t1\t7.22\t119.24\t-1.59\t0\t0\t0\t0\r\n";
  // Series 2 leaves from 1-1 and ends on its own point 2-1.
  const std::string serieDeux =
      "2\t-1\t1\t1\t2\t1\t0\t0\t0\tSerie deux\r\n2\t0\t1\t1\t5\t180\t2\t0\t0\t0\t0\r\n"
      "2\t1\t1\t1\t6\t170\t-3\t0\t0\t0\t0\r\n";
  // Points 1-3 and 1-4 with no header of their own.
  const std::string suite = "1\t3\t1\t1\t10.01\t93.29\t1.18\t0\t0\t0\t0\r\n1\t4\t1\t1\t4\t10\t0.5\t0\t0\t0\t0\r\n";
  struct Cas {
    const char* nom;
    std::string texte;
    const char* lignes;
    std::vector<ViseeAttendue> visees;
  };
  const std::vector<ViseeAttendue> un{{"1-0", "1-1", 9.77, 199.7, -0.25}, {"1-1", "1-2", 7.22, 119.24, -1.59}};
  const std::vector<ViseeAttendue> deux{{"1-1", "2-0", 5, 180, 2}, {"2-0", "2-1", 6, 170, -3}};
  auto plus = [](std::vector<ViseeAttendue> a, const std::vector<ViseeAttendue>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<Cas> cas{
      // The same series copied with a second header: two chains side by
      // side, no shot from the first copy's end back to point 0.
      {"deuxieme en-tete", debut + serieUn + "\r\n" + serieUn, "série 1 : lignes 5 et 10", plus(un, un)},
      // Back after series 2 with a header leaving from 2-1.
      {"reprise avec en-tete", debut + serieUn + serieDeux + "1\t-1\t2\t1\t1\t4\t0\t0\t0\tSerie un bis\r\n" + suite,
       "série 1 : lignes 5 et 12",
       plus(plus(un, deux), {{"2-1", "1-3", 10.01, 93.29, 1.18}, {"1-3", "1-4", 4, 10, 0.5}})},
      // Back after series 2 with no header: on from 1-2.
      {"reprise sans en-tete", debut + serieUn + serieDeux + suite, "série 1 : lignes 5 et 12",
       plus(plus(un, deux), {{"1-2", "1-3", 10.01, 93.29, 1.18}, {"1-3", "1-4", 4, 10, 0.5}})},
  };
  for (const Cas& c : cas) {
    for (const bool poursuit : {true, false}) {
      ReseauImport r;
      formats::ContexteFormats().Import.CalculDecliAuto = false;
      const std::string chemin = r.Dossier.Fichier("essai.tab");
      testsupport::EcritOctets(chemin, c.texte);
      r.Dialogues.QueueAnswer(poursuit ? platform::Answer::Yes : platform::Answer::No);
      // The gallery dialog comes after the question, and only going on.
      std::vector<size_t> galeries;
      // Records how many log entries exist when the gallery dialog opens; 1 means it came right
      // after the single question.
      formats::ContexteFormats().FenetresImport.AfficheNommeGal = [&](formats::TNommeGalDlg&) {
        galeries.push_back(r.Dialogues.Log().size());
        return formats::ResultatNommeGal::Ok;
      };
      const bool ok = r.Importe(chemin, formats::TypeImportTopoRobot);
      EXPECT_EQ(galeries, poursuit ? std::vector<size_t>{1} : std::vector<size_t>{}) << c.nom;
      int questions = 0;
      for (const auto& e : r.Dialogues.Log()) {
        if (e.event != platform::ScriptedDialogs::Event::YesNo) continue;
        ++questions;
        EXPECT_EQ(e.text.rfind("essai.tab : ", 0), 0u) << c.nom << ": " << e.text;
        EXPECT_NE(e.text.find(c.lignes), std::string::npos) << c.nom << ": " << e.text;
      }
      EXPECT_EQ(questions, 1) << c.nom;
      EXPECT_TRUE(r.Dialogues.Messages().empty()) << c.nom << ::testing::PrintToString(r.Dialogues.Messages());
      if (!poursuit) {
        EXPECT_FALSE(ok) << c.nom;
        EXPECT_EQ(r.R().Cavites.Count(), 1) << c.nom;
        EXPECT_EQ(r.R().LesPointsSurface()->Count(), 0) << c.nom;
        EXPECT_EQ(r.R().ListeOperateurs.Count(), 0) << c.nom;
        // Stopping must leave only the source file in the folder, with its bytes unchanged.
        std::vector<std::string> fichiers;
        for (const auto& f : std::filesystem::directory_iterator(r.Dossier.Chemin()))
          fichiers.push_back(f.path().filename().string());
        EXPECT_EQ(fichiers, std::vector<std::string>{"essai.tab"}) << c.nom;
        EXPECT_EQ(testsupport::LitOctets(chemin), c.texte) << c.nom;
        continue;
      }
      ASSERT_TRUE(ok) << c.nom;
      std::vector<std::string> attendues;
      for (const ViseeAttendue& v : c.visees) attendues.push_back(Texte(v));
      std::sort(attendues.begin(), attendues.end());
      EXPECT_EQ(ViseesLues(r, "Entrée Essai", "1-0"), attendues) << c.nom;
      // The coordinate check runs only where cavern is found.
      if (!CavernPresent()) continue;
      r.R().CalculeReseau();
      std::string erreur;
      const auto survex =
          PositionsSurvex(SvxDesVisees(c.visees, "1-0", {100, 200, 300}, 2.5), r.Dossier.Chemin(), erreur);
      ASSERT_TRUE(erreur.empty()) << erreur;
      int comparees = 0;
      for (TGalerie* g : r.Cavite()->Galeries)
        for (TPointSpeleo* p : g->Points) {
          std::string n = p->DesignPTopo;
          std::replace(n.begin(), n.end(), '-', '_');
          const auto s = survex.find("s" + n);
          ASSERT_NE(s, survex.end()) << c.nom << " " << p->DesignPTopo;
          EXPECT_NEAR(p->X, s->second[0], 0.005) << c.nom << " " << p->DesignPTopo;
          EXPECT_NEAR(p->Y, s->second[1], 0.005) << c.nom << " " << p->DesignPTopo;
          EXPECT_NEAR(p->Z, s->second[2], 0.005) << c.nom << " " << p->DesignPTopo;
          ++comparees;
        }
      // At least three stations must have been compared, so an empty cave cannot pass.
      EXPECT_GE(comparees, 3) << c.nom;
    }
  }
}

TEST(LecteurTopoRobot, ChoixAnnuleOuVide) {
  for (bool ok : {false, true}) {
    ReseauImport r;
    Fichier f;
    // A second cave whose entrance lies on 1-2 with an empty comment, so the choice dialog lists
    // two caves.
    f.cavites += "-6\t2\tAutre\r\n-5\t2\t150\t250\t350\t1\t2\t\r\n";
    formats::ContexteFormats().FenetresImport.AfficheChoixCavTpRb = [ok](formats::TTpRbChoixCavDlg& d) {
      EXPECT_EQ(d.Cavites.size(), 2u);
      return ok;  // nothing checked
    };
    const std::string chemin = r.Dossier.Fichier("essai.tab");
    testsupport::EcritOctets(chemin, f.Texte());
    // Both answers end the import with the document unchanged.
    EXPECT_FALSE(r.Importe(chemin, formats::TypeImportTopoRobot));
    EXPECT_EQ(r.R().Cavites.Count(), 1);
    // "Annuler" says nothing here (the window says the import was
    // abandoned); OK with no cave ticked chose nothing: it says so, as
    // information, and the window adds no error.
    EXPECT_EQ(formats::ContexteFormats().Import.AbandonChoisi, ok);
    if (!ok) {
      EXPECT_TRUE(r.Dialogues.Messages().empty()) << ::testing::PrintToString(r.Dialogues.Messages());
      continue;
    }
    ASSERT_EQ(r.Dialogues.Log().size(), 1u);
    EXPECT_EQ(r.Dialogues.Log()[0].kind, platform::MessageKind::Information);
    EXPECT_EQ(r.Dialogues.Log()[0].text, "Aucune cavité n'a été choisie");
  }
}

// A session or code that names no line, or a reading no instrument gives:
// the message names the line, nothing changes.
TEST(LecteurTopoRobot, LignesFautivesNommees) {
  struct Cas {
    const char* ligne;
    const char* attendu;
  };
  for (const Cas& c : {Cas{"1\t3\t1\t7\t5\t0\t0\t0\t0\t0\t0\r\n", "série 1 point 3 : la session 7 "},
                       Cas{"1\t3\t9\t1\t5\t0\t0\t0\t0\t0\t0\r\n", "série 1 point 3 : le code 9 "},
                       Cas{"1\t3\t1\t1\t1e308\t0\t0\t0\t0\t0\t0\r\n", "essai.tab, ligne 9 : longueur impossible (1e308)."},
                       Cas{"1\t3\t1\t1\t5\t0\t0\t0\t0\t0\t20000\r\n", "ligne 9 : dimension de la galerie impossible (20000)."}}) {
    ReseauImport r;
    Fichier f;
    f.suite = c.ligne;
    const std::string chemin = r.Dossier.Fichier("essai.tab");
    testsupport::EcritOctets(chemin, f.Texte());
    EXPECT_FALSE(r.Importe(chemin, formats::TypeImportTopoRobot));
    const auto m = r.Dialogues.Messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].find(c.attendu), std::string::npos) << m[0];
    EXPECT_EQ(r.R().Cavites.Count(), 1);
    EXPECT_EQ(r.R().LesPointsSurface()->Count(), 0);
    EXPECT_EQ(r.R().ListeOperateurs.Count(), 0);
  }
}

TEST(LecteurTopoRobot, SansNomLaCaviteTientSonNomDuFichierEtUtf8) {
  ReseauImport r;
  Fichier f;
  // The cave line has an empty name and the entrance comment holds a non-ASCII letter.
  f.cavites = "-6\t1\t\r\n-5\t1\t100\t200\t300\t1\t0\tentrée\r\n";
  const std::string chemin = r.Dossier.Fichier("Trou été.xtb");
  testsupport::EcritOctets(chemin, f.Texte());  // UTF-8 bytes
  ASSERT_TRUE(r.Importe(chemin, formats::TypeImportTopoRobot)) << ::testing::PrintToString(r.Dialogues.Messages());
  // The name falls back to the file name without its extension.
  EXPECT_EQ(r.Cavite()->NomCavite, "Trou été");
  TPointSpeleo* s = r.PointSurface("Entrée Trou été");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Commentaire.Texte(), "entrée");
}

TEST(LecteurTopoRobot, LignesEtValeurs) {
  formats::LigneTopoRobot l;
  // Leading blanks are skipped; four integers are read and the rest of the line is kept as text.
  EXPECT_TRUE(formats::LitLigneTopoRobot("  12\t3\t1\t2\t10.5\t20", l));
  EXPECT_EQ(l.Code, 12);
  EXPECT_EQ(l.Second, 3);
  EXPECT_EQ(l.Troisieme, 1);
  EXPECT_EQ(l.Quatrieme, 2);
  EXPECT_EQ(l.Texte, "10.5\t20");
  // Lines starting with "#", a decimal, or nothing are refused.
  EXPECT_FALSE(formats::LitLigneTopoRobot("#1\t3\t1\t2", l));
  EXPECT_FALSE(formats::LitLigneTopoRobot("1.5\t3", l));
  EXPECT_FALSE(formats::LitLigneTopoRobot("", l));
  // A column that is not a number reads as 0; an empty column 7 leaves the text empty.
  const formats::ValeursTopoRobot v = formats::LitValeursTopoRobot("1\t2\tx\t4\t5\t6\t7\t\t\t0");
  EXPECT_EQ(v.V[2], 0);
  EXPECT_EQ(v.V[6], 7);
  EXPECT_EQ(v.Texte, "");
  EXPECT_EQ(formats::LitValeursTopoRobot("1\t2\t3\t4\t5\t6\t7\tnom\t\t1\t1.02").Texte, "nom");
  // Two-digit years: 49 gives 2049 and 50 gives 1950; 100 is kept as it is.
  EXPECT_EQ(formats::AnneeTopoRobot(49), 2049);
  EXPECT_EQ(formats::AnneeTopoRobot(50), 1950);
  EXPECT_EQ(formats::AnneeTopoRobot(100), 100);
}

// Cut at every byte: never a crash; each cut imports what it holds or
// changes nothing.
TEST(LecteurTopoRobot, FichierCoupeAChaqueOctet) {
  const std::string octets = testsupport::LitOctets(kDossier + "Grotte du Bison_01.Tab");
  // Every prefix from the empty file to the whole file is imported.
  for (size_t n = 0; n <= octets.size(); ++n) {
    ReseauImport r;
    const std::string chemin = r.Dossier.Fichier("coupe.tab");
    testsupport::EcritOctets(chemin, octets.substr(0, n));
    if (r.Importe(chemin, formats::TypeImportTopoRobot)) {
      // A success adds one cave to the one already there and must hold shots.
      EXPECT_EQ(r.R().Cavites.Count(), 2) << n;
      EXPECT_GT(r.Cavite()->Visees.Count(), 0) << n;
    } else {
      // A failure must change nothing: one cave, no surface point, no operator.
      EXPECT_EQ(r.R().Cavites.Count(), 1) << n;
      EXPECT_EQ(r.R().LesPointsSurface()->Count(), 0) << n;
      EXPECT_EQ(r.R().ListeOperateurs.Count(), 0) << n;
    }
  }
}

}  // namespace
}  // namespace testformats
