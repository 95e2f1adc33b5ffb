// The Therion centreline reader: the real TopoDroid and PocketTopo exports
// against Therion itself (station positions from its .3d export read back by
// dump3d, leg totals from its log), and the reader's rules on small files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "formats/import/therion/lecteur_therion.h"
#include "foundation/chaines.h"
#include "foundation/dates.h"
#include "projections/contexte_projections.h"
#include "projections/regions.h"
#include "survey/declinaison.h"
#include "survey/lever.h"
#include "tests/formats/import_test_support.h"
#include "tests/formats/noeuds_dump3d.h"
#include "tests/support/fixtures.h"
#include "tests/support/oracles.h"
#include "tests/support/survex_oracle.h"
#include "tests/support/transcodage.h"

namespace testformats {
namespace {

const testsupport::DossierFixtures kDossierTherion("therion");

// therion and dump3d are installed; when they are not, with CI=true, the test
// fails here.
bool TherionPresent() { return testsupport::OraclesPresents({"therion", "dump3d"}); }

// The magnetic declinations Therion's log gives, in degrees, by year (its
// "geomag declinations" table, one line "2023.1.1  2.7877" for each 1 January).
using DeclinaisonsTherion = std::map<int, double>;

// Therion's declination at a decimal year, interpolated between the two
// 1 January values of its log around it; NaN when they are missing.
double DeclinaisonTherion(const DeclinaisonsTherion& table, double annee) {
  const int a = static_cast<int>(std::floor(annee));
  const auto debut = table.find(a), fin = table.find(a + 1);
  if (debut == table.end() || fin == table.end()) return std::nan("");
  return debut->second + (annee - a) * (fin->second - debut->second);
}

// Runs Therion on a .th text: the positions of the named stations of its .3d
// export by name (the survey prefix removed), its total of leg lengths and
// the declinations of its log.
std::map<std::string, std::array<double, 3>> PositionsTherion(const std::string& th, const std::string& dossier,
                                                               const std::string& prefixe, double& totalJambes,
                                                               DeclinaisonsTherion* declinaisons = nullptr) {
  std::map<std::string, std::array<double, 3>> r;
  {
    std::ofstream(dossier + "/oracle.th", std::ios::binary) << th;
    std::ofstream(dossier + "/oracle.thconfig") << "source oracle.th\nexport model -fmt survex -o oracle.3d\n";
  }
  std::string sortie;
  if (testsurvey::LanceCommande("cd '" + dossier + "' && therion oracle.thconfig 2>&1", sortie) != 0) return r;
  std::ifstream journal(dossier + "/therion.log");
  bool tableDeclinaisons = false;
  for (std::string l; std::getline(journal, l);) {
    const size_t p = l.find("Total length of survey legs =");
    if (p != std::string::npos) totalJambes = foundation::TexteEnReel(foundation::OteBlancs(l.substr(p + 29, 8)));
    if (l.rfind("geomag declinations", 0) == 0) {
      tableDeclinaisons = true;
      continue;
    }
    int annee = 0, mois = 0, jour = 0;
    double d = 0;
    if (tableDeclinaisons && std::sscanf(l.c_str(), " %d.%d.%d %lf", &annee, &mois, &jour, &d) == 4) {
      if (declinaisons && mois == 1 && jour == 1) (*declinaisons)[annee] = d;
    } else {
      tableDeclinaisons = false;
    }
  }
  if (testsurvey::LanceCommande("dump3d '" + dossier + "/oracle.3d' 2>&1", sortie) != 0) return r;
  for (const auto& [n, p] : NoeudsDump3d(sortie))
    if (n.rfind(prefixe, 0) == 0) r[n.substr(prefixe.size())] = p;
  return r;
}

// Legs, splays and leg length counted from the file's lines: a shot line
// has five fields; the length is in the column the data command names.
struct CompteTh {
  int jambes = 0, habi = 0;
  double longueur = 0;
};

CompteTh CompteLignes(const std::string& texte) {
  CompteTh c;
  int colL = 2;
  bool donnees = false;
  std::istringstream lignes(texte);
  for (std::string l; std::getline(lignes, l);) {
    std::istringstream m(l);
    std::vector<std::string> mots;
    for (std::string w; m >> w;) mots.push_back(w);
    if (mots.empty() || mots[0][0] == '#') continue;
    if (mots[0] == "data") {
      donnees = true;
      for (size_t i = 2; i < mots.size(); ++i)
        if (mots[i] == "length" || mots[i] == "tape") colL = static_cast<int>(i) - 2;
      continue;
    }
    if (!donnees || mots.size() != 5) continue;
    double v;
    if (!foundation::LitReel(mots[2], v) || !foundation::LitReel(mots[3], v)) continue;
    if (mots[1] == "." || mots[1] == "-")
      ++c.habi;
    else {
      ++c.jambes;
      c.longueur += foundation::TexteEnReel(mots[static_cast<size_t>(colL)]);
    }
  }
  return c;
}

struct FichierTh {
  const char* nom;
  const char* cavite;
  const char* prefixe;  // of Therion's station names
  double totalLog;      // "Total length of survey legs" of therion.log
};

TEST(FichiersTherion, CommeTherion) {
  const FichierTh fichiers[] = {{"Beast_Cave.orig.th", "Beast Cave", "Beast_Cave.", 6.31},
                                {"demo.th", "demo", "", 30.27},
                                {"ar52.th", "ar52", "ar52.", 30.16},
                                {"M1b.th", "M1b", "M1b.", 89.28}};
  const bool therion = TherionPresent();
  for (const FichierTh& f : fichiers) {
    projections::GardeProjections catalogue;
    ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
    ReseauImport r;
    const std::string chemin = kDossierTherion + f.nom;
    const std::string avant = testsupport::LitOctets(chemin);
    ASSERT_TRUE(r.Importe(chemin, formats::TypeImportTopoDroid)) << f.nom;
    TCavite* c = r.Cavite();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->NomCavite, f.cavite);
    const CompteTh attendu = CompteLignes(avant);
    int jambes = 0, habi = 0;
    double longueur = 0;
    for (const TVisee* v : c->Visees) {
      habi += v->ViseesHabi->Count();
      if (v->Exclue == 2) continue;  // the join to the surface point
      ++jambes;
      longueur += v->Long;
    }
    EXPECT_EQ(jambes, attendu.jambes) << f.nom;
    EXPECT_EQ(habi, attendu.habi) << f.nom;
    EXPECT_NEAR(longueur, attendu.longueur, 1e-9) << f.nom;
    EXPECT_NEAR(longueur, f.totalLog, 0.005) << f.nom;
    EXPECT_EQ(testsupport::LitOctets(chemin), avant);
    // Only M1b has a coordinate system and a date without a declination
    // command: its trip computes the declination of its date and place.
    EXPECT_EQ(c->Levers.First()->DecliAuto, std::string(f.nom) == "M1b.th") << f.nom;
    if (c->Levers.First()->DecliAuto) {
      // 4 October 2023 at M1b's entrance (3005 m): Therion's log gives
      // 2.909° (interpolated between its 1 January values), the trip computes
      // 2.903° with the field model at the entrance's height.
      r.R().CalculeReseau();
      EXPECT_NEAR(c->Levers.First()->Declinaison, 2.903, 0.001) << f.nom;
    }
    if (!therion) continue;
    // Therion computes the file as it stands: M1b (a UTM fix and a date, no
    // declination command) with the magnetic declination of its date and
    // place and the meridian convergence of its fix, as the network does.
    double total = 0;
    DeclinaisonsTherion declinaisons;
    const auto oracle = PositionsTherion(avant, r.Dossier.Chemin(), f.prefixe, total, &declinaisons);
    ASSERT_FALSE(oracle.empty()) << f.nom;
    EXPECT_NEAR(total, f.totalLog, 1e-9) << f.nom;
    r.R().CalculeReseau();
    EXPECT_TRUE(r.Dialogues.Messages().empty()) << f.nom << " : " << r.Dialogues.Messages().front();
    const survey::TLever& lever = *c->Levers.First();
    if (lever.DecliAuto) {
      double annee = 0;
      ASSERT_TRUE(survey::AnneeDecimale(lever.LaDate, annee));
      const double therion = DeclinaisonTherion(declinaisons, annee);
      std::cout << "[ oracle  ] " << f.nom << " du " << foundation::DateEnTexte(lever.LaDate)
                << " : déclinaison de Therion " << therion << " °, du lever " << lever.Declinaison << " °\n";
      EXPECT_NEAR(lever.Declinaison, therion, 0.02) << f.nom;
    }
    int compares = 0;
    std::vector<TPointSpeleo*> points{c->LEntree()};
    for (TGalerie* g : c->Galeries)
      for (TPointSpeleo* p : g->Points) points.push_back(p);
    for (const TPointSpeleo* p : points) {
      const auto it = oracle.find(p->DesignPTopo);
      ASSERT_NE(it, oracle.end()) << f.nom << " " << p->DesignPTopo;
      EXPECT_NEAR(p->X, it->second[0], 0.01) << f.nom << " " << p->DesignPTopo;
      EXPECT_NEAR(p->Y, it->second[1], 0.01) << f.nom << " " << p->DesignPTopo;
      EXPECT_NEAR(p->Z, it->second[2], 0.01) << f.nom << " " << p->DesignPTopo;
      ++compares;
    }
    EXPECT_EQ(compares, static_cast<int>(points.size()));
  }
  if (!therion) MANQUE("therion, dump3d") << "les positions ne sont pas comparées à Therion";
}

TEST(FichiersTherion, BeastCave) {
  ReseauImport r;
  formats::tImportTherion lecteur(&r.R());
  lecteur.TypeAppli = formats::TypeImportTopoDroid;
  ASSERT_TRUE(lecteur.ImporterFichier(kDossierTherion + "Beast_Cave.orig.th"));
  EXPECT_EQ(lecteur.NomSource, "TopoDroid");
  TCavite* c = r.Cavite();
  ASSERT_EQ(c->Levers.Count(), 1);
  EXPECT_EQ(foundation::DateEnTexte(c->Levers.First()->LaDate), "29/04/2023");
  ASSERT_EQ(c->Levers.First()->Operateurs.size(), 1u);
  EXPECT_EQ(c->Levers.First()->Operateurs[0]->DesignOpe, "Peter Anderson-Sprecher");
  const TPointSpeleo* e = c->LEntree();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->EstPointSurface());
  EXPECT_EQ(e->DesignPTopo, "0");
  EXPECT_EQ(e->X, 0);
  EXPECT_EQ(e->Y, 0);
  EXPECT_EQ(e->Z, 0);
  const TVisee* v01 = r.Visee("0", "1");
  const TVisee* v12 = r.Visee("1", "2");
  ASSERT_TRUE(v01 && v12);
  EXPECT_EQ(v01->SensDessinCoupeOr, 0);  // extend vertical
  EXPECT_EQ(v12->SensDessinCoupeOr, 2);  // extend right
  const TPointSpeleo* s1 = r.Station("1");
  EXPECT_NEAR(s1->HauteurSup, 0.77 * std::sin(74.2 * std::numbers::pi / 180), 5e-4);
  EXPECT_NEAR(s1->HauteurSup, 0.741, 5e-4);
  EXPECT_NEAR(s1->HauteurInf, 0.049, 5e-4);
}

TEST(FichiersTherion, DemoEtM1b) {
  projections::GardeProjections catalogue;
  ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionAutres));
  {
    ReseauImport r;
    ASSERT_TRUE(r.Importe(kDossierTherion + "demo.th", formats::TypeImportTopoDroid));
    for (const char* n : {"503.1", "503.2", "503.3", "504.0", "504.6"}) EXPECT_NE(r.Station(n), nullptr) << n;
    EXPECT_NE(r.Visee("503.2", "504.0"), nullptr);
    const TPointSpeleo* e = r.Cavite()->LEntree();
    EXPECT_EQ(e->DesignPTopo, "503.0");
    EXPECT_NEAR(e->X, 600123.000, 1e-9);
    EXPECT_NEAR(e->Y, 200456.000, 1e-9);
    EXPECT_NEAR(e->Z, 777.770, 1e-9);
  }
  {
    ReseauImport r;
    ASSERT_TRUE(r.Importe(kDossierTherion + "M1b.th", formats::TypeImportTopoDroid));
    EXPECT_EQ(r.R().Projection, "UTM");
    EXPECT_EQ(r.R().NumFuseau, 32);
    const TPointSpeleo* s = r.PointSurface("0");
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->X, 326903.675, 1e-9);
    EXPECT_NEAR(s->Y, 5026481.521, 1e-9);
    EXPECT_NEAR(s->Z, 3005, 1e-9);
  }
}

// A .th file of a few lines through the reader (type 7), the reader kept for
// its staged records.
struct LectureTh {
  ReseauImport r;
  formats::tImportTherion lecteur{&r.R()};
  bool ok = false;
  explicit LectureTh(const std::string& texte, const std::string& nom = "essai.th") {
    const std::string chemin = r.Dossier.Fichier(nom);
    testsupport::EcritOctets(chemin, texte);
    lecteur.TypeAppli = formats::TypeImportTopoDroid;
    ok = lecteur.ImporterFichier(chemin);
  }
  const formats::TViseeImport& Vi(size_t i) const { return *lecteur.ViseesImportes.at(i); }
  const formats::TLeverImport& Lev() const { return *lecteur.LeversImportes.at(0); }
};

std::string Bloc(const std::string& corps, const std::string& data = "data normal from to length compass clino") {
  return "survey s\n centerline\n " + data + "\n" + corps + " endcenterline\nendsurvey\n";
}

const std::string kFixturesTh = std::string(GRAVELUNE_SOURCE_DIR) + "/tests/formats/fixtures/therion/";

// The names of the files of a folder.
std::set<std::string> Contenu(const std::string& dossier) {
  std::set<std::string> noms;
  for (const auto& e : std::filesystem::directory_iterator(dossier)) noms.insert(e.path().filename().string());
  return noms;
}

// A .th text imported (type 7) from its own folder that must be refused with
// exactly one error message: the network unchanged, the file unchanged and
// no file left beside it.  The message, or "" when the import went through.
std::string MessageDeRefus(const std::string& texte, const std::string& nom = "essai.th") {
  ReseauImport r;
  const std::string chemin = r.Dossier.Fichier(nom);
  testsupport::EcritOctets(chemin, texte);
  const std::set<std::string> avant = Contenu(r.Dossier.Chemin());
  if (r.Importe(chemin, formats::TypeImportTopoDroid)) return {};
  EXPECT_EQ(r.R().Cavites.Count(), 1) << nom;
  EXPECT_EQ(r.R().LesPointsSurface()->Count(), 0) << nom;
  EXPECT_EQ(r.R().ListeOperateurs.Count(), 0) << nom;
  EXPECT_EQ(testsupport::LitOctets(chemin), texte) << nom;
  EXPECT_EQ(Contenu(r.Dossier.Chemin()), avant) << nom;
  const auto& log = r.Dialogues.Log();
  EXPECT_EQ(log.size(), 1u) << nom;
  if (log.empty()) return "?";
  EXPECT_EQ(log[0].kind, platform::MessageKind::Error) << nom;
  return log[0].text;
}


TEST(TherionEnTete, NomsDeCavite) {
  struct Cas {
    std::string texte, nom, cavite;
  } cas[] = {
      {"survey x -title \"Grotte Bleue \"\ncenterline\ndata normal from to length compass clino\n1 2 3 4 5\n", "a.th",
       "Grotte Bleue"},
      {"survey nue\ncenterline\ndata normal from to length compass clino\n1 2 3 4 5\n", "a.th", "nue"},
      {"centerline\ndata normal from to length compass clino\n1 2 3 4 5\n", "fichier.x.th", "fichier"},
      // Qave writes its survey line "survey NAME_N \" and goes on with a
      // blank line: the cave is named without "_N".
      {"# 2020 created by Qave\nsurvey word_12 \\\n\ncenterline\ndata normal from to length compass clino\n"
       "1 2 3 4 5\n",
       "a.th", "word"},
      // Latin-1 bytes are no UTF-8: the name keeps the 8-bit text.
      {"survey x -title \"Mudr\xe1k\"\ncenterline\ndata normal from to length compass clino\n1 2 3 4 5\n", "a.th",
       "Mudrák"},
      {"survey x -title \"Mudr\xc3\xa1k\"\ncenterline\ndata normal from to length compass clino\n1 2 3 4 5\n", "a.th",
       "Mudrák"},
  };
  for (const Cas& c : cas) {
    LectureTh l(c.texte, c.nom);
    ASSERT_TRUE(l.ok) << c.texte;
    EXPECT_EQ(l.r.Cavite()->NomCavite, c.cavite) << c.texte;
  }
}

TEST(TherionEnTete, SansCentrelineEchoue) {
  // The message says what the file holds instead of a centreline.
  const std::string sans = "essai.th : il ne contient aucun bloc « centerline », donc aucune visée";
  struct Cas {
    std::string texte, raison;
  } cas[] = {
      {"survey x\n1 2 3 4 5\n", sans},
      {"survey x\ncenterlines\nx\n", sans},
      {"survey x\ncenterline", "aucune visée n'y a été trouvée"},
      // TopoDroid's maps file, drawings and a layout.
      {"encoding utf-8\n# 2023.10.04 created by TopoDroid v 6.2.13\nmap m1p -projection plan\n  M1b-1p\nendmap\n"
       "map m1s -projection extended\n  M1b-1s\nendmap\n",
       sans + ", seulement des cartes (« map »)"},
      {"input M1b-1p.th2\nscrap s1\nendscrap\nmap m\n s1\nendmap\nlayout l\nendlayout\n",
       sans + ", seulement des dessins (« scrap »), des cartes (« map ») et des mises en page (« layout »)"},
      // An "input" without a file, which Therion refuses at its line.
      {"survey x\n# input\n  input # rien\nendsurvey\n", "essai.th, ligne 3 : la commande « input » n'y nomme aucun fichier"},
  };
  for (const Cas& c : cas) {
    LectureTh l(c.texte);
    EXPECT_FALSE(l.ok) << c.texte;
    EXPECT_EQ(l.r.R().Cavites.Count(), 1);
    ASSERT_EQ(l.r.Dialogues.Messages().size(), 1u) << c.texte;
    EXPECT_EQ(l.r.Dialogues.Messages()[0], "il n'y a aucune ligne à importer. Vérifiez la structure du fichier " +
                                               l.r.Dossier.Fichier("essai.th") + " : " + c.raison + ".")
        << c.texte;
  }
}

TEST(TherionBlocs, ColonnesEtVisees) {
  // Columns in another order.
  LectureTh a(Bloc("1 0 10 5 3.5\n", "data normal to from compass clino tape"));
  ASSERT_TRUE(a.ok);
  EXPECT_EQ(a.Vi(0).DesignStat, "0");
  EXPECT_EQ(a.Vi(0).DesignVis, "1");
  EXPECT_EQ(a.Vi(0).Az, 10);
  EXPECT_EQ(a.Vi(0).P, 5);
  EXPECT_EQ(a.Vi(0).L, 3.5);
  // A later data command without dimensions: they stay 0.
  LectureTh b(Bloc("0 1 2 30 4 1 2 3 4\n data normal from to length compass clino\n 1 2 2 30 4\n",
                   "data normal from to length compass clino left right up down"));
  ASSERT_TRUE(b.ok);
  EXPECT_EQ(b.Vi(0).DimG, 1);
  EXPECT_EQ(b.Vi(0).DimB, 4);
  EXPECT_EQ(b.Vi(1).DimG, 0);
  EXPECT_EQ(b.Vi(1).DimB, 0);
  // Splays, the zero splay, and stations named like commands.
  LectureTh c(Bloc("fix1 cs2 3 40 5\n cs2 . 1 2 3\n cs2 - 1.5 2 3\n cs2 - 0 0 0\n cs2 date3 2 3 4\n"));
  ASSERT_TRUE(c.ok);
  ASSERT_EQ(c.lecteur.ViseesImportes.size(), 5u);
  EXPECT_EQ(c.Vi(0).DesignStat, "fix1");
  EXPECT_FALSE(c.Vi(0).ViHabi);
  EXPECT_TRUE(c.Vi(1).ViHabi);
  EXPECT_TRUE(c.Vi(2).ViHabi);
  EXPECT_FALSE(c.Vi(3).ViHabi);
  EXPECT_EQ(c.Vi(3).DesignVis, "cs2");
  EXPECT_EQ(c.Vi(4).DesignVis, "date3");
  EXPECT_EQ(c.r.Cavite()->Visees.Count(), 2);
}

TEST(TherionBlocs, CommentairesExtendInverse) {
  LectureTh l(
      "survey s\ncenterline\n # avant\n # donnees\n data normal from to length compass clino\n"
      " 0 1 1 0 0\n # sur la suivante\n 1 2 1 90 0\n extend left\n 2 3 1 0 0\n extend ignore\n 3 4 1 0 0\n"
      " extend vertical\n 4 5 1 0 0 # fin\n 6 5 1 0 0\nendcenterline\n");
  ASSERT_TRUE(l.ok);
  EXPECT_EQ(l.Lev().Comment, " avant donnees");
  EXPECT_EQ(l.Vi(1).oldComment, " sur la suivante");
  EXPECT_EQ(l.Vi(4).oldComment, " fin");
  // "extend ignore" keeps the direction in force; the legs before the first
  // extend go as Therion's walk goes, to the right from its start.
  const int attendu[] = {2, 2, -2, -2, 0, 0};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(l.Vi(i).SensCoupe, attendu[i]) << i;
  EXPECT_FALSE(l.Vi(0).Inverse);
  EXPECT_FALSE(l.Vi(1).Inverse);
  EXPECT_TRUE(l.Vi(5).Inverse);  // 6 never met
  // The first shot when the second starts from its start station.
  LectureTh p(Bloc(" 1 0 1 0 0\n 1 2 1 90 0\n"));
  ASSERT_TRUE(p.ok);
  EXPECT_TRUE(p.Vi(0).Inverse);
}

// The forms of "extend" given to the following shots, after "extend left":
// left, right and vertical give them their direction, normal the direction
// of Therion's walk (to the right here: a shot's flag does not turn the
// walk), reverse the other way, a ratio of 0 draws them upright;
// start, ignore, hide and another ratio keep the direction in force, and so
// does TopoDroid's "# extend auto" before its splays (a comment to Therion,
// which TopoDroid's own elevation follows too).  A flag Therion does not
// know (in capitals, "auto") or a command it cannot take is refused at its
// line.  The forms given to stations and shots are compared with Therion's
// own elevation in therion_extend_test.cpp.
TEST(TherionBlocs, FormesDeExtend) {
  struct Cas {
    const char* ligne;
    int sens;  // of the shot after it; ignored when refused
    bool refusee;
  } cas[] = {
      {"extend right", 2, false},          {"extend vertical", 0, false},
      {"extend normal", 2, false},         {"extend reverse", -2, false},
      {"extend left", -2, false},          {"extend start", -2, false},
      {"extend ignore", -2, false},        {"extend hide", -2, false},
      {"extend 0", 0, false},              {"extend 50", -2, false},
      {"# extend auto", -2, false},        {"# extend right", -2, false},
      {"extend right # à droite", 2, false}, {"extend LEFT", 0, true},
      {"extend Right", 0, true},           {"extend auto", 0, true},
      {"extend", 0, true},                 {"extend left 0 1 2", 0, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.ligne);
    const std::string texte = Bloc(" extend left\n 0 1 1 90 -5\n " + std::string(c.ligne) + "\n 1 2 1 90 -5\n");
    if (c.refusee) {
      EXPECT_EQ(MessageDeRefus(texte), "essai.th, ligne 6 : la commande « " + std::string(c.ligne) +
                                           " » n'est pas prise en charge.");
      continue;
    }
    LectureTh l(texte);
    ASSERT_TRUE(l.ok);
    ASSERT_EQ(l.lecteur.ViseesImportes.size(), 2u);
    EXPECT_EQ(l.Vi(0).SensCoupe, -2);
    EXPECT_EQ(l.Vi(1).SensCoupe, c.sens);
    // A commented extend is no comment of the next shot.
    if (c.ligne[0] == '#') EXPECT_EQ(l.Vi(1).oldComment, "");
  }
}

TEST(TherionBlocs, Dates) {
  // A block's date is the middle of its earliest and latest dates, wherever
  // they stand in it; a year stands for its middle day, a month for the
  // middle of its first 28 days (the 14th at noon, as therion 6.1.6 places
  // a block dated 2023.05 between those of the 14th and the 15th), a range
  // for its first date, as Therion computes the declination of a block.
  struct Cas {
    const char* avant;  // lines before the data command
    const char* apres;  // lines after the shot
    const char* date;
  } cas[] = {{" date 2023.04.29\n", "", "29/04/2023"},
             {" date 2023\n", "", "02/07/2023"},
             {" date 2023.05\n", "", "14/05/2023"},
             {" date 2008.01.01 - 2008.03.02\n", "", "01/01/2008"},
             {" date 2008.01.01@10:30:00\n", "", "01/01/2008"},
             {" date 2000.01.01\n date 2020.01.01\n", "", "31/12/2009"},
             {" date 2020.01.01\n date 2001.01.01\n date 2000.01.01\n", "", "31/12/2009"},
             {"", " date 2023.04.29\n", "29/04/2023"}};
  for (const Cas& c : cas) {
    LectureTh l(std::string("survey s\n centerline\n") + c.avant + " data normal from to length compass clino\n"
                " 0 1 1 0 0\n" + c.apres + " endcenterline\nendsurvey\n");
    ASSERT_TRUE(l.ok) << c.avant << c.apres;
    EXPECT_EQ(foundation::DateEnTexte(l.Lev().DateLev), c.date) << c.avant << c.apres;
  }
  // Without a date the trip has none; a date that is none is refused.
  LectureTh sans(Bloc(" 0 1 1 0 0\n"));
  ASSERT_TRUE(sans.ok);
  EXPECT_EQ(sans.Lev().DateLev, 0);
  EXPECT_EQ(sans.r.Cavite()->Levers.First()->LaDate, foundation::DateNonRenseignee);
  for (const std::string arg : {"jamais", "2023.13.40", "2023/04/29", "2023.04.29 2023.05.01", "2023.04.29 -"})
    EXPECT_EQ(MessageDeRefus(Bloc(" 0 1 1 0 0\n", "date " + arg + "\n data normal from to length compass clino")),
              "essai.th, ligne 3 : date impossible (" + arg + ").")
        << arg;
}

TEST(TherionBlocs, Unites) {
  struct Cas {
    const char* unites;
    double L, Az, P, Dim;
    int unitAz, unitP;
  } cas[] = {
      {"units length meters", 2, 30, 4, 1, 0, 0},
      {"units length centimetres", 0.02, 30, 4, 1, 0, 0},
      {"units length dimensions feet", 2 * 0.3048, 30, 4, 0.3048, 0, 0},
      {"units tape 2 yards", 4 * 0.9144, 30, 4, 1, 0, 0},
      {"units compass clino grads", 2, 30, 4, 1, 3, 3},
      // Therion reads mils as grads.
      {"units compass mils", 2, 30, 4, 1, 3, 0},
      {"units compass clino minutes", 2, 0.5, 4 / 60.0, 1, 0, 0},
      {"units length 10 mm", 0.02, 30, 4, 1, 0, 0},
      {"units clino percent", 2, 30, 4, 1, 0, 4},
  };
  for (const Cas& c : cas) {
    LectureTh l(Bloc(" 0 1 2 30 4 1\n", std::string(c.unites) + "\n data normal from to length compass clino left"));
    ASSERT_TRUE(l.ok) << c.unites;
    EXPECT_DOUBLE_EQ(l.Vi(0).L, c.L) << c.unites;
    EXPECT_DOUBLE_EQ(l.Vi(0).Az, c.Az) << c.unites;
    EXPECT_DOUBLE_EQ(l.Vi(0).P, c.P) << c.unites;
    EXPECT_DOUBLE_EQ(l.Vi(0).DimG, c.Dim) << c.unites;
    EXPECT_EQ(l.Lev().UnitAZ, c.unitAz) << c.unites;
    EXPECT_EQ(l.Lev().UnitP, c.unitP) << c.unites;
  }
  // A unit the reader cannot convert stops the import, which changes nothing.
  for (const char* u : {"units length furlongs", "units compass percent", "units length degrees",
                        "units length km", "units backcompass grads", "units hauteur metres"}) {
    LectureTh l(Bloc(" 0 1 2 30 4\n", std::string(u) + "\n data normal from to length compass clino"));
    EXPECT_FALSE(l.ok) << u;
    EXPECT_EQ(l.r.R().Cavites.Count(), 1) << u;
    EXPECT_EQ(l.r.R().LesPointsSurface()->Count(), 0) << u;
    ASSERT_EQ(l.r.Dialogues.Messages().size(), 1u) << u;
  }
}

TEST(TherionBlocs, SystemesEtPointsFixes) {
  projections::GardeProjections catalogue;
  ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionAutres));
  LectureTh u("survey s\ncs UTM33\ncenterline\nfix 0 500100 4800200 1234.5\n"
              "data normal from to length compass clino\n0 1 1 0 0\nendcenterline\n");
  ASSERT_TRUE(u.ok);
  EXPECT_EQ(u.r.R().Projection, "UTM");
  EXPECT_EQ(u.r.R().NumFuseau, 33);
  const TPointSpeleo* p = u.r.PointSurface("0");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->X, 500100);
  EXPECT_EQ(p->Y, 4800200);
  EXPECT_EQ(p->Z, 1234.5);
  // Longitude and latitude to UTM on WGS84, against PROJ.
  LectureTh g("survey s\ncenterline\ncs long-lat\nfix 0 6.85 45.42 2000\n"
              "data normal from to length compass clino\n0 1 1 0 0\nendcenterline\n");
  ASSERT_TRUE(g.ok);
  const TPointSpeleo* q = g.r.PointSurface("0");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(g.r.R().NumFuseau, 32);
  EXIGE_PROGRAMMES("cs2cs");
  std::string sortie;
  ASSERT_EQ(testsurvey::LanceCommande("echo '45.42 6.85' | cs2cs -f %.4f EPSG:4326 EPSG:32632", sortie), 0);
  std::istringstream m(sortie);
  double e = 0, n = 0;
  m >> e >> n;
  EXPECT_NEAR(q->X, e, 0.001);
  EXPECT_NEAR(q->Y, n, 0.001);
}

TEST(TherionDessins, AurigaEtSvg) {
  // Type 6: the sketch beside the file, present or not; no width computation.
  for (const bool avecTxt : {false, true}) {
    ReseauImport r;
    const std::string chemin = r.Dossier.Fichier("grotte.th");
    testsupport::EcritOctets(chemin, Bloc(" 0 1 2 30 4\n 1 . 1 0 80\n"));
    if (avecTxt) testsupport::EcritOctets(r.Dossier.Fichier("grotte.TXT"), "");
    ASSERT_TRUE(r.Importe(chemin, formats::TypeImportAuriga));
    EXPECT_EQ(r.Station("1")->HauteurSup, 0);
  }
  ReseauImport r;
  const std::string chemin = r.Dossier.Fichier("grotte.th");
  testsupport::EcritOctets(chemin, Bloc(" 0 1 2 30 4\n 1 . 1 0 80\n"));
  ASSERT_TRUE(r.Importe(chemin, formats::TypeImportTopoDroid));
  EXPECT_NEAR(r.Station("1")->HauteurSup, std::sin(80 * std::numbers::pi / 180), 1e-3);
  // The new cave left the network's list after the computation only to come
  // back as its last cave.
  EXPECT_EQ(r.R().Cavites.Count(), 2);
}

// --- What the reader refuses rather than read wrong ---------------------------------------------

std::string RefusDonnees(const std::string& fichier, int ligne, const std::string& style) {
  return fichier + ", ligne " + std::to_string(ligne) + " : les données « " + style +
         " » ne sont pas prises en charge (il faut from, to, length, compass et clino).";
}

TEST(TherionRefus, StylesDeDonnees) {
  // The files: northings and eastings, depths in place of clino (back
  // readings are read: therion_variantes_test.cpp).
  struct Fichier {
    const char* nom;
    int ligne;
    const char* style;
  } fichiers[] = {{"cartesien.th", 6, "cartesian"}, {"plongee.th", 7, "diving"}};
  for (const Fichier& f : fichiers) {
    const std::string texte = testsupport::LitOctets(kFixturesTh + f.nom);
    ASSERT_FALSE(texte.empty()) << f.nom;
    EXPECT_EQ(MessageDeRefus(texte, f.nom), RefusDonnees(f.nom, f.ligne, f.style));
  }
  // The other styles Therion knows, and a normal one that lacks a column.
  struct Cas {
    const char* data;
    const char* style;
  } cas[] = {{"data nosurvey from to", "nosurvey"},
             {"data topofil from to fromcount tocount compass clino", "topofil"},
             {"data cylpolar from to length compass depthchange", "cylpolar"},
             {"data from to length compass", "normal"},
             {"data normal from to tape bearing clino-", "normal"}};
  for (const Cas& c : cas)
    EXPECT_EQ(MessageDeRefus(Bloc(" 0 1 2.5 30 -4\n", c.data)), RefusDonnees("essai.th", 3, c.style)) << c.data;
  // A style that no shot line follows, or that a readable data command
  // replaces before them, stops nothing.
  for (const std::string& corps : {std::string(" 0 1 2.5 30 -4\n data cartesian from to northing easting altitude\n"),
                                   std::string(" data diving from to length compass depthchange\n"
                                               " data normal from to length compass clino\n 0 1 2.5 30 -4\n")}) {
    LectureTh l(Bloc(corps));
    EXPECT_TRUE(l.ok) << corps;
    EXPECT_TRUE(l.r.Dialogues.Log().empty()) << corps;
  }
}

// Therion's passage sizes of a "data dimensions" block (its .plt export,
// in feet: left, up, down, right) against the stations' passage dimensions;
// the shots import as Therion places them.  A size not given ("-") is left
// to the splays (Therion takes its neighbour's).
TEST(FichiersTherion, BlocDeDimensions) {
  const std::string chemin = kDossierTherion + "dimensions.th";
  const std::string texte = testsupport::LitOctets(chemin);
  ReseauImport r;
  ASSERT_TRUE(r.Importe(chemin, formats::TypeImportTopoDroid));
  EXPECT_TRUE(r.Dialogues.Messages().empty());
  EXPECT_EQ(r.Cavite()->Visees.Count(), 7);
  const auto point = [&](const std::string& nom) {
    TPointSpeleo* e = r.Cavite()->LEntree();
    return e && e->DesignPTopo == nom ? e : r.Station(nom);
  };
  EXPECT_NE(point("0"), nullptr);
  EXPECT_NEAR(point("3")->HauteurSup, 3.5, 1e-9);
  EXPECT_NEAR(point("4")->LargeurGA, 2.1, 1e-9);
  if (!TherionPresent()) return;
  {
    std::ofstream(r.Dossier.Fichier("dimensions.thconfig"))
        << "source dimensions.th\nexport model -fmt compass -o dimensions.plt\n";
  }
  std::string sortie;
  ASSERT_EQ(testsurvey::LanceCommande("cd '" + r.Dossier.Chemin() + "' && cp '" + chemin +
                                          "' . && therion dimensions.thconfig 2>&1",
                                      sortie),
            0)
      << sortie;
  std::istringstream plt(testsupport::LitOctets(r.Dossier.Fichier("dimensions.plt")));
  int comparees = 0;
  for (std::string l; std::getline(plt, l);) {
    std::istringstream m(l);
    std::string code, n, e, z, station, p;
    std::array<double, 4> lud{};  // left, up, down, right
    if (!(m >> code >> n >> e >> z >> station >> p >> lud[0] >> lud[1] >> lud[2] >> lud[3]) ||
        (code != "M" && code != "D"))
      continue;
    const std::string nom = station.substr(1);
    // Station 4's height and station 6's sizes are not given.
    if (nom == "6") continue;
    const TPointSpeleo* q = point(nom);
    ASSERT_NE(q, nullptr) << nom;
    EXPECT_NEAR(q->LargeurGA, lud[0] * 0.3048, 0.005) << nom;
    if (nom != "4") EXPECT_NEAR(q->HauteurSup, lud[1] * 0.3048, 0.005) << nom;
    EXPECT_NEAR(q->HauteurInf, lud[2] * 0.3048, 0.005) << nom;
    EXPECT_NEAR(q->LargeurDR, lud[3] * 0.3048, 0.005) << nom;
    ++comparees;
  }
  EXPECT_GE(comparees, 7);
  double total = 0;
  const auto oracle = PositionsTherion(texte, r.Dossier.Chemin(), "pas_ours.", total);
  ASSERT_FALSE(oracle.empty());
  r.R().CalculeReseau();
  const TPointSpeleo* origine = point("0");
  for (const auto& [nom, position] : oracle) {
    const TPointSpeleo* q = point(nom);
    ASSERT_NE(q, nullptr) << nom;
    EXPECT_NEAR(q->X - origine->X, position[0], 0.01) << nom;
    EXPECT_NEAR(q->Y - origine->Y, position[1], 0.01) << nom;
    EXPECT_NEAR(q->Z - origine->Z, position[2], 0.01) << nom;
  }
}

// A "data dimensions" block Therion refuses is refused at its line: another
// reading than the station and its sizes, a station no shot reaches, a
// size that is no number.
TEST(TherionRefus, BlocsDeDimensions) {
  const std::string corps = " 0 1 2.5 30 -4\n 1 2 3 100 0\n";
  struct Cas {
    const char* dimensions;
    std::string message;
  } cas[] = {
      {" data dimensions from to left right up down\n 1 2 1 1 1 1\n",
       "essai.th, ligne 6 : la colonne « from » des données n'est pas prise en charge."},
      {" data dimensions left right up down\n 1 1 1 1\n",
       "essai.th, ligne 6 : la colonne « dimensions » des données n'est pas prise en charge."},
      {" data dimensions station left right up down\n 9 1 1 1 1\n",
       "essai.th, ligne 7 : le point « 9 » n'est pas dans le fichier."},
      {" data dimensions station left right up down\n 1 1 1 1\n",
       "essai.th, ligne 7 : 4 lecture(s) au lieu des 5 de la commande data de la ligne 6."},
  };
  for (const Cas& c : cas) EXPECT_EQ(MessageDeRefus(Bloc(corps + c.dimensions)), c.message) << c.dimensions;
  EXPECT_NE(MessageDeRefus(Bloc(corps + " data dimensions station left right up down\n 1 1 x 1 1\n")), "");
  // Shots after the block are read with the columns of the next data command.
  LectureTh l(Bloc(corps + " data dimensions station up down\n 1 2 0.5\n data normal from to length compass clino\n"
                           " 2 3 1 0 0\n"));
  ASSERT_TRUE(l.ok);
  EXPECT_EQ(l.lecteur.ViseesImportes.size(), 3u);
  EXPECT_NEAR(l.r.Station("1")->HauteurSup, 2, 1e-9);
  EXPECT_NEAR(l.r.Station("1")->HauteurInf, 0.5, 1e-9);
}

TEST(TherionRefus, Etalonnages) {
  // The reader applies no calibration: one that changes a reading of a
  // column stops the import at the first shot line it would change.  One
  // that Therion refuses (checked with therion 6.1.6) is refused at its
  // line: quantities are named exactly, back compass and clino are none,
  // one or two numbers follow, a scale is not 0.
  const std::string nonPrise = " » n'est pas prise en charge.";
  auto etalonnage = [](const std::string& texte) {
    return "l'étalonnage « " + texte + " » n'est pas pris en charge (il faut des lectures déjà corrigées).";
  };
  auto grandeur = [](const std::string& texte, const std::string& mot) {
    return "l'étalonnage « " + texte + " » nomme « " + mot + " », qui n'est pas une grandeur que Therion étalonne.";
  };
  struct Cas {
    std::string avant;  // lines before the data command
    std::string apres;  // lines after it, before the shot
    int ligne;          // of the refusal; 0: imported
    std::string message;
    std::string data = "data normal from to length compass clino";
  } cas[] = {
      {" calibrate compass 2.5\n", "", 3, etalonnage("calibrate compass 2.5")},
      {" calibrate tape clino 0.1 1.02 # ruban\n", "", 3, etalonnage("calibrate tape clino 0.1 1.02")},
      {"", " calibrate length 0 1.05\n", 4, etalonnage("calibrate length 0 1.05")},
      // A forward reading's calibration changes its back reading (Therion's
      // back length calibration changes nothing: refused all the same).
      {" calibrate compass 2\n", "", 3, etalonnage("calibrate compass 2"),
       "data normal from to length backcompass clino"},
      {" calibrate clino 1\n", "", 3, etalonnage("calibrate clino 1"), "data normal from to length compass backclino"},
      {" calibrate length 1\n", "", 3, etalonnage("calibrate length 1"),
       "data normal from to backlength compass clino"},
      // Quantities Therion does not calibrate: typos, other words, a back
      // compass or clino, a quantity in capitals, "default".
      {" calibrate compas 2.0\n", "", 3, grandeur("calibrate compas 2.0", "compas")},
      {" calibrate temperature 2.0\n", "", 3, grandeur("calibrate temperature 2.0", "temperature")},
      {" calibrate foo 2.0\n", "", 3, grandeur("calibrate foo 2.0", "foo")},
      {" calibrate length compas 0\n", "", 3, grandeur("calibrate length compas 0", "compas")},
      {" calibrate backcompass 180\n", "", 3, grandeur("calibrate backcompass 180", "backcompass")},
      {"", " calibrate backclino 0\n", 4, grandeur("calibrate backclino 0", "backclino")},
      {" calibrate Clino -0.2\n", "", 3, grandeur("calibrate Clino -0.2", "Clino")},
      {" calibrate compass 2.5 1.1\n calibrate default\n", "", 4, "la commande « calibrate default" + nonPrise},
      // Without a number, with three, a scale of 0, a number that is none.
      {" calibrate bearing x\n", "", 3, "la commande « calibrate bearing x" + nonPrise},
      {" calibrate compass\n", "", 3, "la commande « calibrate compass" + nonPrise},
      {" calibrate length 0 1 2\n", "", 3, "la commande « calibrate length 0 1 2" + nonPrise},
      {" calibrate length 2.0 0\n", "", 3, "la commande « calibrate length 2.0 0" + nonPrise},
      {" calibrate tape 1.0 x\n", "", 3, "la commande « calibrate tape 1.0 x" + nonPrise},
      // Changes nothing, or nothing that is read: Therion's quantities of
      // other data, of dimensions without columns, none at all.
      {" calibrate compass 0\n calibrate tape 0 1\n", "", 0, ""},
      {" calibrate counter 2\n calibrate depth x y z 1 2\n", "", 0, ""},
      {" calibrate left 0.3\n calibrate dimensions 0.1\n", "", 0, ""},
      {" calibrate 0 1\n", "", 0, ""},
      // Taken back before the shot, or commented out.
      {" calibrate compass 2.5\n calibrate compass 0.0\n", "", 0, ""},
      {" # calibrate compass 2.5\n", "", 0, ""},
  };
  for (const Cas& c : cas) {
    const std::string texte = "survey s\n centerline\n" + c.avant + " " + c.data + "\n" + c.apres +
                              " 0 1 2.5 30 -4\n endcenterline\nendsurvey\n";
    const std::string attendu = c.ligne ? "essai.th, ligne " + std::to_string(c.ligne) + " : " + c.message : "";
    EXPECT_EQ(MessageDeRefus(texte), attendu) << texte;
  }
  // Dimensions are read when they have columns.
  EXPECT_EQ(MessageDeRefus(
                Bloc(" 0 1 2.5 30 -4 1\n", "calibrate dimensions 0.1\n data normal from to length compass clino left")),
            "essai.th, ligne 3 : l'étalonnage « calibrate dimensions 0.1 » n'est pas pris en charge (il faut des "
            "lectures déjà corrigées).");
  // The fixture; a calibration of one block does not reach the next one,
  // nor the shots before it.
  EXPECT_EQ(MessageDeRefus(testsupport::LitOctets(kFixturesTh + "etalonnage.th"), "etalonnage.th"),
            "etalonnage.th, ligne 7 : l'étalonnage « calibrate compass 2.5 » n'est pas pris en charge (il faut des "
            "lectures déjà corrigées).");
  LectureTh l("survey s\ncenterline\ndata normal from to length compass clino\n0 1 2.5 30 -4\ncalibrate compass 3\n"
              "endcenterline\ncenterline\ndata normal from to length compass clino\n1 2 2 40 -5\nendcenterline\n");
  EXPECT_TRUE(l.ok);
  EXPECT_EQ(l.lecteur.ViseesImportes.size(), 2u);
}

TEST(TherionRefus, FichiersInclus) {
  // Only "input" lines: the files are named, the commented one is not, with
  // the line of the first.
  ReseauImport r;
  const std::string chemin = r.Dossier.Fichier("inclusions.th");
  testsupport::EcritOctets(chemin, testsupport::LitOctets(kFixturesTh + "inclusions.th"));
  ASSERT_FALSE(r.Importe(chemin, formats::TypeImportTopoDroid));
  EXPECT_EQ(r.R().Cavites.Count(), 1);
  ASSERT_EQ(r.Dialogues.Messages().size(), 1u);
  EXPECT_EQ(r.Dialogues.Messages()[0], "il n'y a aucune ligne à importer. Vérifiez la structure du fichier " + chemin +
                                           " : inclusions.th, ligne 3 : il inclut d'autres fichiers par « input », "
                                           "qui ne sont pas lus : "
                                           "entree.th, galerie nord.th.");
  // A file with shots of its own is refused at its inclusion too, inside a
  // block or not: the stations of the included file would be missing.
  for (const std::string& texte : {std::string("survey s\ninput a.th\ncenterline\nfix 0 1 2 3\nendcenterline\n"),
                                   "survey s\ninput a.th\n" + Bloc(" 0 1 2 3 4\n"),
                                   Bloc(" 0 1 2 3 4\n input a.th\n 1 2 2 3 4\n")}) {
    const std::string message = MessageDeRefus(texte);
    EXPECT_NE(message.find("essai.th, ligne "), std::string::npos) << message;
    EXPECT_NE(message.find("par « input », qui ne sont pas lus : a.th."), std::string::npos) << message;
  }
  // Without inclusion the message gives no such reason.
  EXPECT_EQ(MessageDeRefus("survey s\n# input a.th\n").find("input"), std::string::npos);
}

// A later block in other angle units gives its shots a trip of their own:
// that trip computes its declination too, from the file's earliest date
// when it has none.
TEST(TherionDeclinaison, ChaqueLeverDuFichier) {
  projections::GardeProjections catalogue;
  ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
  LectureTh l(
      "survey s\ncs UTM32\ncenterline\ndate 2023.10.04\nfix 0 326903.675 5026481.521 3005\n"
      "data normal from to length compass clino\n0 1 10 0 0\nendcenterline\n"
      "centerline\nunits compass clino grads\ndata normal from to length compass clino\n1 2 10 100 0\n"
      "endcenterline\n");
  ASSERT_TRUE(l.ok);
  // A trip per block, each computing its declination: the undated one from
  // the file's earliest date, as in Therion.
  ASSERT_EQ(l.lecteur.LeversImportes.size(), 2u);
  EXPECT_TRUE(l.lecteur.LeversImportes[0]->AutoDecli);
  EXPECT_TRUE(l.lecteur.LeversImportes[1]->AutoDecli);
  EXPECT_EQ(foundation::DateEnTexte(l.lecteur.LeversImportes[1]->DateLev), "04/10/2023");
  EXPECT_EQ(l.lecteur.LeversImportes[1]->UnitAZ, 3);
}

TEST(TherionDeclinaison, CalculeeSansCommande) {
  projections::GardeProjections catalogue;
  ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
  struct Cas {
    const char* entete;  // before the centreline
    const char* bloc;    // inside, before the data command
    bool autoDecli;
    double decli;
  } cas[] = {
      {"cs UTM32\n", "date 2023.10.04\nfix 0 326903.675 5026481.521 3005\n", true, 0},
      {"", "cs long-lat\nfix 0 6.79 45.37 3005\ndate 2023.10.04\n", true, 0},
      // A declination command keeps its value, also 0 or after the data command.
      {"cs UTM32\ndeclination 1.5 degrees\n", "date 2023.10.04\nfix 0 326903.675 5026481.521 3005\n", false, 1.5},
      {"cs UTM32\n", "date 2023.10.04\nfix 0 326903.675 5026481.521 3005\ndeclination 0 deg\n", false, 0},
      // No date, no coordinate system, no fixed point in it.
      {"cs UTM32\n", "fix 0 326903.675 5026481.521 3005\n", false, 0},
      {"", "date 2023.10.04\nfix 0 326903.675 5026481.521 3005\n", false, 0},
      {"cs UTM32\n", "date 2023.10.04\n", false, 0},
  };
  for (const Cas& c : cas) {
    LectureTh l(std::string("survey s\n") + c.entete + "centerline\n" + c.bloc +
                "data normal from to length compass clino\n0 1 10 0 0\nendcenterline\n");
    ASSERT_TRUE(l.ok) << c.entete << c.bloc;
    EXPECT_EQ(l.Lev().AutoDecli, c.autoDecli) << c.entete << c.bloc;
    EXPECT_EQ(l.Lev().Decli, c.decli) << c.entete << c.bloc;
    const survey::TLever& lever = *l.r.Cavite()->Levers.First();
    EXPECT_EQ(lever.DecliAuto, c.autoDecli) << c.entete << c.bloc;
    // The network computation gives the trip the declination of its date
    // at the entrance, and turns the shot by it.
    l.r.R().CalculeReseau();
    if (c.autoDecli) {
      EXPECT_GT(lever.Declinaison, 2.8) << c.bloc;
      EXPECT_LT(lever.Declinaison, 3.0) << c.bloc;
    } else {
      EXPECT_EQ(lever.Declinaison, c.decli) << c.entete << c.bloc;
    }
  }
}

// --- Closed world: what is applied, what changes nothing, what is refused ------------------------

// The commands and options that change no position are skipped: the file
// with them stages the same shots, trip settings and fixed point as without.
TEST(TherionCommandes, SansEffetSurLesVisees) {
  const std::string base =
      "survey s\n centerline\n  fix 0 10 20 30\n  data normal from to length compass clino\n"
      "  0 1 2.5 30 -4\n  1 2 3 40 -5\n endcenterline\nendsurvey\n";
  const std::string avec =
      "encoding utf-8\n# un commentaire\nsurvey s -title \"Grotte\" -id g1 -author 2024.01.01 \"A. B\" "
      "-copyright 2024 \"(c)\" -entrance 2 -person-rename \"A B\" \"A. B\"\n"
      " comment\n  centerline\n   0 1 99 99 99\n  endcentreline\n endcomment\n"
      " scrap p1 -projection plan\n  point 0 0 station -name 0\n endscrap\n"
      " map m1\n  p1\n endmap\n"
      " grade g\n  length 0.1 m\n endgrade\n"
      " join p1 p1\n"
      " centerline -id c1 -title \"Amont\" -author 2024 \"A\" -copyright 2024 \"B\"\n"
      "  explo-date 2023.01.01\n  explo-team \"C D\"\n  instrument compass \"Suunto\"\n"
      "  sd length 0.05 m\n  grade g\n  walls off\n  vthreshold 60 deg\n  copyright 2024 \"E\"\n"
      "  infer plumbs off\n  infer equates off\n  fix 0 10 20 30\n  flags not duplicate\n"
      "  data normal from to length compass clino\n  0 1 2.5 30 -4\n  flags splay\n"
      "  station 1 \"jonction\" entrance continuation\n  mark 1 painted\n  1 2 3 40 -5\n  flags not splay\n"
      " endcenterline\nendsurvey\n";
  LectureTh a(base), b(avec);
  ASSERT_TRUE(a.ok);
  ASSERT_TRUE(b.ok) << (b.r.Dialogues.Messages().empty() ? "" : b.r.Dialogues.Messages()[0]);
  ASSERT_EQ(a.lecteur.ViseesImportes.size(), b.lecteur.ViseesImportes.size());
  for (size_t i = 0; i < a.lecteur.ViseesImportes.size(); ++i) {
    EXPECT_EQ(a.Vi(i).DesignStat, b.Vi(i).DesignStat) << i;
    EXPECT_EQ(a.Vi(i).DesignVis, b.Vi(i).DesignVis) << i;
    EXPECT_EQ(a.Vi(i).L, b.Vi(i).L) << i;
    EXPECT_EQ(a.Vi(i).Az, b.Vi(i).Az) << i;
    EXPECT_EQ(a.Vi(i).P, b.Vi(i).P) << i;
  }
  EXPECT_EQ(b.Lev().Decli, 0);
  EXPECT_EQ(b.r.Cavite()->NomCavite, "Grotte");
  const TPointSpeleo* e = b.r.Cavite()->LEntree();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->DesignPTopo, "0");
  EXPECT_EQ(e->X, 10);
}

std::string Refus(int ligne, const std::string& quoi) {
  return "essai.th, ligne " + std::to_string(ligne) + " : " + quoi;
}

// Every command, option, data column or reading the reader cannot apply as
// Therion does refuses the file, naming the line and what it is.
TEST(TherionRefus, CommandesOptionsColonnesEtLectures) {
  const std::string data = "data normal from to length compass clino";
  const std::string commande = "la commande « ";
  const std::string nonPrise = " » n'est pas prise en charge.";
  struct Cas {
    std::string texte, message;
  } cas[] = {
      // Commands that would move stations, or that Therion has elsewhere.
      {Bloc(" 0 1 2.5 30 -4\n", "grid-angle 2 degrees\n " + data), Refus(3, commande + "grid-angle 2 degrees" + nonPrise)},
      {Bloc(" 0 1 2.5 30 -4\n station-names p \"\"\n 1 2 3 40 -5\n"),
       Refus(5, commande + "station-names p \"\"" + nonPrise)},
      {Bloc(" 0 1 2.5 30 -4\n", "infer plumbs on\n " + data), Refus(3, commande + "infer plumbs on" + nonPrise)},
      {Bloc(" 0 1 2.5 30 -4\n break\n 1 2 3 40 -5\n"), Refus(5, commande + "break" + nonPrise)},
      {Bloc(" endgroup\n 0 1 2.5 30 -4\n"), Refus(4, commande + "endgroup" + nonPrise)},
      {Bloc(" 0 1 2.5 30 -4\n survey t\n"), Refus(5, commande + "survey t" + nonPrise)},
      {"survey s\nzork 12 # ?\n" + Bloc(" 0 1 2.5 30 -4\n").substr(9), Refus(2, commande + "zork 12" + nonPrise)},
      {"survey s\nimport amont.3d\n" + Bloc(" 0 1 2.5 30 -4\n").substr(9),
       Refus(2, commande + "import amont.3d" + nonPrise)},
      // Options.
      {"survey s -namespace peut-etre\n" + Bloc(" 0 1 2.5 30 -4\n").substr(9),
       Refus(1, "l'option « -namespace » de la commande « survey » n'est pas prise en charge.")},
      {"survey s -attr x y\n" + Bloc(" 0 1 2.5 30 -4\n").substr(9),
       Refus(1, "l'option « -attr » de la commande « survey » n'est pas prise en charge.")},
      {"survey s\n centerline -walls on\n " + data + "\n 0 1 2.5 30 -4\n endcenterline\nendsurvey\n",
       Refus(2, "l'option « -walls » de la commande « centerline » n'est pas prise en charge.")},
      // Data columns, at the first shot line.
      {Bloc(" 0 1 2.5 30 -4 x\n", data + " hop"), Refus(3, "la colonne « hop » des données n'est pas prise en charge.")},
      {Bloc(" 0 1 2.5\n 30 -4\n", "data normal from to length newline compass clino"),
       Refus(3, "les données sur plusieurs lignes (« newline ») ne sont pas prises en charge.")},
      // Shot lines with too few or too many readings.
      {Bloc(" 0 1 2.5 30\n"), Refus(4, "4 lecture(s) au lieu des 5 de la commande data de la ligne 3.")},
      {Bloc(" 0 1 2.5 30 -4 7\n"), Refus(4, "6 lecture(s) au lieu des 5 de la commande data de la ligne 3.")},
      {Bloc(" comment\n 0 1 2.5 30 -4\n endcomment\n"), Refus(4, commande + "comment" + nonPrise)},
      {"survey s\n centerline\n 0 1 2.5 30\n endcenterline\nendsurvey\n",
       Refus(3, "4 lecture(s) au lieu des 5 des données sans commande data (from to length compass clino).")},
      // Declinations without a unit Therion knows.
      {Bloc(" 0 1 2.5 30 -4\n", "declination 2.5\n " + data), Refus(3, "déclinaison impossible (2.5).")},
      {Bloc(" 0 1 2.5 30 -4\n", "declination 1.5 percent\n " + data), Refus(3, "déclinaison impossible (1.5 percent).")},
      {"survey s -declination [5]\n" + Bloc(" 0 1 2.5 30 -4\n").substr(9), Refus(1, "déclinaison impossible (5).")},
      // A splay from a station no leg reaches (within an inner survey: the
      // station named as the import names it).
      {Bloc(" 0 1 2.5 30 -4\n 9 - 3 45 0\n 1 2 3 40 -5\n"),
       Refus(5, "la visée rayonnante part du point « 9 », qu'aucune visée ne relie au reste de la topographie : "
                "Therion ne peut pas le placer.")},
      {"survey s\nsurvey t\n" + Bloc(" 9 . 3 45 0\n 0 1 2.5 30 -4\n").substr(9) + "endsurvey\n",
       Refus(5, "la visée rayonnante part du point « 9@t », qu'aucune visée ne relie au reste de la topographie : "
                "Therion ne peut pas le placer.")},
  };
  for (const Cas& c : cas) EXPECT_EQ(MessageDeRefus(c.texte), c.message) << c.texte;
}

// A group's settings hold until its end; the shots after it take the
// settings before it again.
TEST(TherionBlocs, Groupes) {
  LectureTh l(Bloc(" 0 1 10 20 1\n group\n  units length feet\n  units compass grads\n  declination 2 degrees\n"
                   "  data normal from to compass clino length\n  1 2 30 2 10\n endgroup\n 2 3 10 20 1\n"));
  ASSERT_TRUE(l.ok);
  ASSERT_EQ(l.lecteur.ViseesImportes.size(), 3u);
  const formats::TLeverImport* dans = l.Vi(1).LeverTmp;
  EXPECT_DOUBLE_EQ(l.Vi(1).L, 10 * 0.3048);
  EXPECT_EQ(l.Vi(1).Az, 30);
  EXPECT_EQ(dans->UnitAZ, 3);
  EXPECT_EQ(dans->Decli, 2);
  for (size_t i : {0u, 2u}) {
    EXPECT_EQ(l.Vi(i).L, 10) << i;
    EXPECT_EQ(l.Vi(i).Az, 20) << i;
    EXPECT_EQ(l.Vi(i).LeverTmp->UnitAZ, 0) << i;
    EXPECT_EQ(l.Vi(i).LeverTmp->Decli, 0) << i;
  }
}

// A declination holds for the shots after it in its block; a survey's
// declination for its blocks and those of the surveys inside it, unless a
// block gives its own.
TEST(TherionBlocs, PorteeDesDeclinaisons) {
  LectureTh l("survey s -declination [90 minutes]\n centerline\n  data normal from to length compass clino\n"
              "  0 1 1 0 0\n  declination 10 mils\n  1 2 1 0 0\n endcenterline\n survey t\n  centerline\n"
              "   data normal from to length compass clino\n   0 1 1 0 0\n  endcenterline\n endsurvey\n equate 2 0@t\nendsurvey\n");
  ASSERT_TRUE(l.ok);
  ASSERT_EQ(l.lecteur.ViseesImportes.size(), 3u);
  EXPECT_EQ(l.Vi(0).LeverTmp->Decli, 1.5);
  EXPECT_EQ(l.Vi(0).LeverTmp->UnitDecli, 0);
  EXPECT_EQ(l.Vi(1).LeverTmp->Decli, 10);
  EXPECT_EQ(l.Vi(1).LeverTmp->UnitDecli, 1);  // grads
  EXPECT_EQ(l.Vi(2).LeverTmp->Decli, 1.5);
  EXPECT_EQ(l.Vi(2).DesignStat, "2");  // 0@t, joined by the equate
}

// Each line is decoded in the encoding the file declares from the next line
// on; an encoding Therion does not know, or a line that is not in the
// declared one, refuses the file.
TEST(TherionEnTete, Codages) {
  const std::string fin = "\"\n  data normal from to length compass clino\n  0 1 2.5 30 -4\n endcenterline\nendsurvey\n";
  struct Cas {
    const char* codage;  // as the file names it
    const char* iconv;   // as iconv names it
    std::string nom, equipe;
  } cas[] = {
      {"iso8859-2", "ISO-8859-2", "Jaskyňa Škrečová", "Ján Kováč"},
      {"CP1250", "CP1250", "Jaskyňa Škrečová", "Ján Kováč"},
      {"iso8859-1", "ISO-8859-1", "Grotte Müller", "José Nuñez"},
      {"cp1252", "CP1252", "Grotte Müller", "Œdipe €"},
      {"cp1251", "CP1251", "Пещера", "Иван Петров"},
      {"iso8859-5", "ISO-8859-5", "Пещера", "Иван Петров"},
      {"iso8859-7", "ISO-8859-7", "Σπήλαιο", "Γιώργος"},
      {"cp1253", "CP1253", "Σπήλαιο", "Γιώργος"},
      {"utf-8", "UTF-8", "Jaskyňa Škrečová", "Ján Kováč"},
  };
  for (const Cas& c : cas) {
    // The text written in the encoding it declares.
    std::string octets;
    ASSERT_TRUE(testsupport::Transcode(std::string("encoding ") + c.codage + "\nsurvey s -title \"" + c.nom +
                                           "\"\n centerline\n  team \"" + c.equipe + fin,
                                       "UTF-8", c.iconv, octets))
        << c.codage;
    LectureTh l(octets);
    ASSERT_TRUE(l.ok) << c.codage;
    EXPECT_EQ(l.r.Cavite()->NomCavite, c.nom) << c.codage;
    ASSERT_EQ(l.Lev().TeamList.size(), 1u) << c.codage;
    EXPECT_EQ(l.Lev().TeamList[0], c.equipe) << c.codage;
  }
  const std::string reste = "\n centerline\n  data normal from to length compass clino\n  0 1 2.5 30 -4\n"
                            " endcenterline\nendsurvey\n";
  EXPECT_EQ(MessageDeRefus("encoding iso8859-15\nsurvey s" + reste),
            "essai.th, ligne 1 : le codage « iso8859-15 » n'est pas pris en charge (il faut ASCII, UTF-8, ISO8859-1, "
            "ISO8859-2, ISO8859-5, ISO8859-7, CP1250, CP1251, CP1252 ou CP1253).");
  EXPECT_EQ(MessageDeRefus("encoding ascii\nsurvey s -title \"Mudr\xe1k\"" + reste),
            "essai.th, ligne 2 : le texte n'est pas écrit dans le codage « ascii » que le fichier annonce.");
  EXPECT_EQ(MessageDeRefus("# entête\nencoding utf-8\nsurvey s\n# Mudr\xe1k" + reste),
            "essai.th, ligne 4 : le texte n'est pas écrit dans le codage « utf-8 » que le fichier annonce.");
  // A byte ISO-8859-7 leaves undefined.
  EXPECT_EQ(MessageDeRefus("encoding iso8859-7\nsurvey s -title \"\xae\"" + reste),
            "essai.th, ligne 2 : le texte n'est pas écrit dans le codage « iso8859-7 » que le fichier annonce.");
}

// A line ending with "\" goes on with the next one, comment lines too, as in
// Therion, a Qave survey line too.
TEST(TherionEnTete, LignesContinuees) {
  LectureTh l("survey s\n centerline\n  data normal from to \\\n   length compass clino\n  0 1 2.\\\n5 30 -4\n"
              "  1 2 3 40 -5 # note \\\n  9 9 9 9 9 9 9\n  2 3 \\   \n 5 60 -7\n endcenterline\nendsurvey\n");
  ASSERT_TRUE(l.ok) << (l.r.Dialogues.Messages().empty() ? "" : l.r.Dialogues.Messages()[0]);
  ASSERT_EQ(l.lecteur.ViseesImportes.size(), 3u);
  EXPECT_EQ(l.Vi(0).L, 2.5);
  EXPECT_EQ(l.Vi(1).DesignVis, "2");
  EXPECT_EQ(l.Vi(2).DesignStat, "2");
  EXPECT_EQ(l.Vi(2).L, 5);
  // A refusal names the first line of the continued one.
  EXPECT_EQ(MessageDeRefus("survey s\n centerline\n  data normal from to length compass clino\n  0 1 \\\n  2.5 x -4\n"
                           " endcenterline\nendsurvey\n"),
            "essai.th, ligne 4 : azimut impossible (x).");
  // The lines after name their own line in the file.
  EXPECT_EQ(MessageDeRefus("# created by Qave\nsurvey BDDA \\\n\ncenterline\n  data normal from to \\\n"
                           "   length compass clino\n  0 1 2.5 30 -4\n  1 2 3 x -5\nendcenterline\n"),
            "essai.th, ligne 8 : azimut impossible (x).");
  // A survey line whose "\" takes the centreline command into the survey's
  // name leaves no centreline, as in Therion.
  const std::string sansBloc = MessageDeRefus(
      "# created by Qave\nsurvey word_12\\\ncenterline\n  data normal from to length compass clino\n"
      "  0 1 2.5 30 -4\nendcenterline\n");
  EXPECT_TRUE(sansBloc.ends_with(" : essai.th, ligne 2 : la ligne finit par « \\ », et Therion la poursuit par la "
                                 "suivante, la commande « centerline » : il ne reste aucun bloc « centerline », donc "
                                 "aucune visée."))
      << sansBloc;
}

TEST(FichiersTherion, CoupeAChaqueLigne) {
  const std::string texte = testsupport::LitOctets(kDossierTherion + "Beast_Cave.orig.th");
  size_t fin = 0;
  int reussies = 0;
  while ((fin = texte.find('\n', fin)) != std::string::npos) {
    ++fin;
    ReseauImport r;
    for (int i = 0; i < 4; ++i) r.Dialogues.QueueAnswer(platform::Answer::Yes);
    const std::string chemin = r.Dossier.Fichier("coupe.th");
    testsupport::EcritOctets(chemin, texte.substr(0, fin));
    if (r.Importe(chemin, formats::TypeImportTopoDroid)) {
      ++reussies;
      EXPECT_EQ(r.R().Cavites.Count(), 2);
    } else {
      EXPECT_EQ(r.R().Cavites.Count(), 1) << fin;
      EXPECT_EQ(r.R().LesPointsSurface()->Count(), 0) << fin;
      EXPECT_EQ(r.R().ListeOperateurs.Count(), 0) << fin;
    }
  }
  EXPECT_GT(reussies, 10);
}

}  // namespace
}  // namespace testformats
