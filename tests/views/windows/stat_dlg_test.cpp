// "Statistiques du réseau": the statistics of real surveys against Survex
// cavern (lengths, vertical range and its stations, legs; per trip on LA
// SALLE), the five report files read back by other programs (unrtf and
// LibreOffice for the rich text, python3's csv for the tables), the edge
// cases in one table, the trip lines, and the tab printed to the built-in
// PDF printer (pdftotext).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <numbers>
#include <regex>
#include <set>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "foundation/chaines.h"
#include "foundation/codage.h"
#include "foundation/dates.h"
#include "platform/contexte_platform.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_printer.h"
#include "platform/scripted_printer.h"
#include "platform/scripted_dialogs.h"
#include "survey/bouclage.h"
#include "survey/contexte_document.h"
#include "survey/contexte_survey.h"
#include "survey/galerie.h"
#include "survey/lever.h"
#include "survey/point_speleo.h"
#include "survey/rapport_calcul.h"
#include "survey/reseau.h"
#include "tests/formats/import_test_support.h"
#include "tests/support/commande.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/fixtures.h"
#include "tests/support/oracles.h"
#include "tests/support/survex_oracle.h"
#include "tests/views/windows/outils_visu.h"
#include "views/windows/stat_dlg.h"

namespace {

using essaifenetres::Document;

const testsupport::DossierFixtures kVTopo("vtopo");

std::vector<std::string> Lignes(const std::string& texte) {
  std::vector<std::string> r;
  size_t debut = 0;
  while (debut < texte.size()) {
    size_t fin = texte.find('\n', debut);
    if (fin == std::string::npos) fin = texte.size();
    std::string l = texte.substr(debut, fin - debut);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    r.push_back(l);
    debut = fin + 1;
  }
  return r;
}

bool Contient(const std::string& texte, const std::string& cherche) { return texte.find(cherche) != std::string::npos; }

// The rows of a tab-separated Windows-1252 file as python3's csv reads them:
// quotes as any other character, or (guillemets) as its default dialect
// does, quoting fields.
std::vector<std::vector<std::string>> LitCsv(const std::string& chemin, bool guillemets = false) {
  testsupport::DossierTemp d;
  std::filesystem::copy_file(chemin, d.Fichier("lu.csv"));
  testsupport::EcritOctets(d.Fichier("lit.py"),
                           std::string("import csv, sys\n"
                                       "with open(sys.argv[1], encoding='cp1252', newline='') as f:\n"
                                       "    for r in csv.reader(f, delimiter='\\t'") +
                               (guillemets ? "" : ", quoting=csv.QUOTE_NONE") +
                               "):\n"
                           "        sys.stdout.buffer.write(('\\x1f'.join(r) + '\\n').encode('utf-8'))\n");
  const auto sortie =
      testsupport::SortieSiReussie("/usr/bin/python3 '" + d.Fichier("lit.py") + "' '" + d.Fichier("lu.csv") + "'");
  std::vector<std::vector<std::string>> rangs;
  if (!sortie) {
    ADD_FAILURE() << "python3 n'a pas lu " << chemin;
    return rangs;
  }
  for (const std::string& l : Lignes(*sortie)) {
    std::vector<std::string> champs;
    size_t debut = 0;
    for (;;) {
      const size_t fin = l.find('\x1f', debut);
      champs.push_back(l.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
      if (fin == std::string::npos) break;
      debut = fin + 1;
    }
    rangs.push_back(champs);
  }
  return rangs;
}

// unrtf's text of a rich-text file (it writes Latin-1), after its line of
// dashes.
std::string TexteUnrtf(const std::string& chemin) {
  testsupport::DossierTemp d;
  std::filesystem::copy_file(chemin, d.Fichier("lu.rtf"));
  const auto sortie = testsupport::SortieSiReussie("unrtf --text '" + d.Fichier("lu.rtf") + "' 2>/dev/null");
  if (!sortie) return {};
  const std::string texte = foundation::DepuisLatin1(*sortie);
  const size_t trait = texte.find("-----------------\n");
  return trait == std::string::npos ? texte : texte.substr(trait + 18);
}

double Nombre(const std::string& s) { return foundation::TexteEnReel(s); }

// cavern replaces legs between the same two stations by their mean, in its
// total length and its count of legs: such a leg after the first (tape,
// compass, clino, as the converter writes plain shots) is written in two
// halves through a station of its own.  n receives how many were cut.
std::string SansLegsParalleles(const std::string& svx, int& n) {
  n = 0;
  std::set<std::pair<std::string, std::string>> paires;
  std::string data, r;
  for (const std::string& l : Lignes(svx)) {
    if (l.rfind("*data", 0) == 0) data = l;
    std::istringstream mots(l);
    std::string de, a, longueur, az, pente;
    if (l.empty() || l[0] == '*' || data != "*data normal from to tape compass clino" ||
        !(mots >> de >> a >> longueur >> az >> pente)) {
      r += l + "\n";
      continue;
    }
    if (paires.insert(std::minmax(de, a)).second) {
      r += l + "\n";
      continue;
    }
    const std::string moitie = foundation::ReelEnTexteExact(Nombre(longueur) / 2);
    const std::string milieu = "parallele" + std::to_string(++n);
    r += de + " " + milieu + " " + moitie + " " + az + " " + pente + "\n";
    r += milieu + " " + a + " " + moitie + " " + az + " " + pente + "\n";
  }
  return r;
}

// The station a Survex name stands for.
const survey::TPointSpeleo* StationSvx(const testsurvey::EcrivainSvx& svx, const survey::TReseau& r,
                                       const std::string& nom) {
  for (const survey::TCavite* c : r.Cavites)
    for (const survey::TGalerie* g : c->Galeries)
      for (const survey::TPointSpeleo* p : g->Points)
        if (svx.Nom(p) == nom) return p;
  return nullptr;
}

// An imported survey opened in the dialog the way the statistics command
// opens it: computed with the report on, the document saved in the temporary
// folder under the name "reseau.gtx".
struct Ouvert {
  testformats::ReseauImport r;
  survey::TCavite* c = nullptr;
  std::unique_ptr<views::TStatDlg> dlg;
  double ecartMax = 0;  // the largest loop misclosure

  bool Ouvre(const std::string& fichier, const std::string& nomReseau = "Réseau") {
    for (int i = 0; i < 4; ++i) r.Dialogues.QueueAnswer(platform::Answer::Yes);
    if (!r.Importe(kVTopo + fichier)) return false;
    c = r.Cavite();
    if (!c) return false;
    r.R().Nom = nomReseau;
    r.R().LaCaviteActive = c;
    survey::ContexteSurvey().Document.ReseauCourant = &r.R();
    survey::ContexteSurvey().Document.NomFichierCourant = r.Dossier.Fichier("reseau.gtx");
    survey::GardeRapportCalcul rapport;
    r.R().CalculeReseau();
    for (const auto& j : survey::ListeBouclages())
      for (const auto& b : j->BranchesBouclage) ecartMax = std::max(ecartMax, std::hypot(b->EcartX, b->EcartY, b->EcartZ));
    dlg = std::make_unique<views::TStatDlg>(nullptr, r.R());
    return true;
  }
  std::string Fichier(const std::string& suffixe) const {
    return r.Dossier.Fichier(foundation::NettoieNomFichier(c->NomCavite) + suffixe);
  }
};

class StatDlg : public Document {};

// Loop-free surveys (and one with loops): the totals of the dialog, of its
// CSV total row and of its RTF report against cavern on the same shots.
TEST_F(StatDlg, TotauxSelonSurvex) {
  EXIGE_PROGRAMMES("cavern", "dump3d");
  std::cout << "[ oracle  ] Survex cavern (total and plan lengths, vertical range, legs); python3 csv; unrtf\n";
  struct Cas {
    const char* fichier;
    bool boucles;
  };
  for (const Cas& k : {Cas{"Olivier.tro", false}, Cas{"TestSections.tro", false},
                       Cas{"topo asperge avec ruisseau.TRO", true}}) {
    SCOPED_TRACE(k.fichier);
    Ouvert o;
    ASSERT_TRUE(o.Ouvre(k.fichier));
    const survey::TStatistiquesCavite& s = o.dlg->Stats;
    testsurvey::EcrivainSvx svx(o.r.R().Cavites);
    testsupport::DossierTemp d;
    int coupes = 0;
    const testsurvey::BilanSurvex b = testsurvey::LanceBilanSurvex(SansLegsParalleles(svx.Texte(), coupes), d.Chemin());
    ASSERT_TRUE(b.Ok) << b.Sortie;
    EXPECT_NEAR(s.TotalLP, b.Longueur, 0.05);
    EXPECT_EQ(s.NbreVisees + s.NbExclues + coupes, b.Visees);
    if (!k.boucles) {
      EXPECT_NEAR(s.TotalLH, b.LongueurPlan, 0.05);
      EXPECT_NEAR(s.Denivellee(), b.Denivellee, 0.05);
      // The highest and lowest stations, or one at the same height.
      ASSERT_TRUE(s.PtMax && s.PtMin);
      for (const auto& [nous, survex] : {std::pair{s.PtMax, b.Haut}, std::pair{s.PtMin, b.Bas}}) {
        const survey::TPointSpeleo* p = StationSvx(svx, o.r.R(), survex);
        ASSERT_NE(p, nullptr) << survex;
        EXPECT_TRUE(p == nous || std::abs(p->Z - nous->Z) < 0.005)
            << nous->DesignPTopo << " à " << nous->Z << ", Survex " << p->DesignPTopo << " à " << p->Z;
      }
    } else {
      EXPECT_GT(coupes, 0);
      EXPECT_GT(o.ecartMax, 0);
      EXPECT_NEAR(s.Denivellee(), b.Denivellee, o.ecartMax);
    }

    // The CSV's total row: 13 fields, cavern's length in the twelfth.
    const auto rangs = LitCsv(o.Fichier("-Stats.csv"));
    const auto entete = std::find_if(rangs.begin(), rangs.end(), [](const auto& r) { return r[0] == "Nom Galerie"; });
    ASSERT_NE(entete, rangs.end());
    EXPECT_EQ(*entete, (std::vector<std::string>{"Nom Galerie", "Galerie de rattachement", "Point de rattach",
                                                 "1er point", "dernier point", "Nombre de points",
                                                 "point le plus haut", "Z plus haut", "point le plus bas",
                                                 "Z plus bas", "dénivellée", "longueur", "longueur horizontale"}));
    ASSERT_EQ(rangs.back().size(), 13u);
    const std::vector<std::string>& total = rangs.back();
    EXPECT_EQ(total[0], "Total " + o.c->NomCavite);
    EXPECT_EQ(total[1], "Surface");
    EXPECT_EQ(Nombre(total[5]), s.NbreVisees);
    EXPECT_EQ(total[6], s.PtMax->DesignPTopo);
    EXPECT_NEAR(Nombre(total[10]), s.Denivellee(), 0.005);
    EXPECT_NEAR(Nombre(total[11]), b.Longueur, 0.05);
    EXPECT_NEAR(Nombre(total[12]), s.TotalLH, 0.005);
    // Each gallery row with shots, 13 fields, its name first.
    size_t galeries = 0;
    for (const survey::TStatsGalerie& g : s.Galeries) galeries += g.AVisees() ? 1 : 0;
    EXPECT_EQ(static_cast<size_t>(rangs.end() - entete - 2), galeries);
    for (auto it = entete + 1; it != rangs.end(); ++it) EXPECT_EQ(it->size(), 13u);

    // The report read back by unrtf.
    if (testsupport::OraclesPresents({"unrtf"})) {
      const std::string texte = TexteUnrtf(o.Fichier("-Stats.RTF"));
      const std::string developpement =
          "Développement de la Cavité : " + foundation::OteBlancs(foundation::ReelEnStr(s.TotalLP, 12, 1)) + " m";
      EXPECT_TRUE(Contient(texte, developpement)) << texte;
      EXPECT_TRUE(Contient(texte, "Cavité : " + o.c->NomCavite)) << texte;
      EXPECT_NEAR(foundation::TexteEnReel(foundation::OteBlancs(foundation::ReelEnStr(s.TotalLP, 12, 1))), b.Longueur,
                  0.05 + 0.05);
      // LibreOffice's text of the same file (once: it takes seconds).
      if (k.fichier == std::string("Olivier.tro") && testsupport::OraclesPresents({"soffice"})) {
        std::cout << "[ oracle  ] LibreOffice --convert-to txt\n";
        testsupport::DossierTemp profil, sortie;
        std::filesystem::copy_file(o.Fichier("-Stats.RTF"), sortie.Fichier("stats.rtf"));
        ASSERT_TRUE(testsupport::SortieSiReussie("soffice -env:UserInstallation=file://" + profil.Chemin() +
                                                 " --headless --convert-to 'txt:Text (encoded):UTF8' --outdir '" +
                                                 sortie.Chemin() + "' '" + sortie.Fichier("stats.rtf") +
                                                 "' >/dev/null 2>&1"));
        // Its text keeps runs of blanks with six-per-em spaces between them:
        // compared with every blank a space and runs made single.
        const auto serre = [](std::string t) {
          for (size_t i; (i = t.find("\u2006")) != std::string::npos;) t.replace(i, 3, " ");
          std::string r;
          for (char ch : t)
            if (!(ch == ' ' || ch == '\t') || r.empty() || r.back() != ' ') r += (ch == '\t' ? ' ' : ch);
          return r;
        };
        const std::string lo = serre(testsupport::LitOctets(sortie.Fichier("stats.txt")));
        EXPECT_TRUE(Contient(lo, developpement)) << lo;
        EXPECT_TRUE(Contient(lo, "Données du réseau : Réseau")) << lo;
        EXPECT_TRUE(Contient(lo, serre("Indice de verticalité : " + foundation::ReelEnStr(s.IndiceVerticalite(), 8, 3))))
            << lo;
      }
      const std::string calculs = TexteUnrtf(o.Fichier("-Calculs.rtf"));
      EXPECT_TRUE(Contient(calculs, "Précision des points de la cavité : " + o.c->NomCavite)) << calculs;
      EXPECT_TRUE(Contient(calculs, "précision linéaire")) << calculs;
    }
  }
}

// LA SALLE: each trip's shots alone in a .svx, the start stations it does
// not reach fixed where the program computed them: cavern's length and legs
// are the trip's "Longueur levée" and "Nbre visées".  The trips are listed
// by ascending date, in the dialog and in "-Levers.csv".
TEST_F(StatDlg, SeancesSelonSurvex) {
  EXIGE_PROGRAMMES("cavern", "dump3d");
  std::cout << "[ oracle  ] Survex cavern per trip (total length of legs, legs); python3 csv\n";
  Ouvert o;
  ASSERT_TRUE(o.Ouvre("LA SALLE.tro"));
  const survey::TCavite& c = *o.c;
  ASSERT_GT(c.Levers.Count(), 1);
  ASSERT_EQ(o.dlg->ViewLevers->topLevelItemCount(), c.Levers.Count());
  const auto rangs = LitCsv(o.r.Dossier.Fichier("Réseau-Levers.csv"));
  ASSERT_EQ(rangs.size(), static_cast<size_t>(c.Levers.Count()) + 1);
  EXPECT_EQ(rangs[0][0], "Date lever");
  double precedente = -1;
  for (int i = 0; i < c.Levers.Count(); ++i) {
    // The row's trip: the one of that date, length and shot count.
    const QTreeWidgetItem* rang = o.dlg->ViewLevers->topLevelItem(i);
    const std::vector<std::string>& csv = rangs[static_cast<size_t>(i) + 1];
    const survey::TLever* l = nullptr;
    for (const survey::TLever* x : c.Levers)
      if (x->DateTexte() == csv[0] && std::to_string(x->NbVisees) == csv[6] &&
          foundation::ReelEnTexteFixe(x->LongLevee, 1) == csv[5])
        l = x;
    ASSERT_NE(l, nullptr) << "rang " << i;
    SCOPED_TRACE(csv[0]);
    EXPECT_EQ(rang->text(0).toStdString(), csv[0]);
    if (l->LaDate != foundation::DateNonRenseignee) {
      EXPECT_GE(l->LaDate, precedente);
      precedente = l->LaDate;
    }
    testsurvey::EcrivainSvx svx(o.r.R().Cavites);
    svx.Filtre = [l](const survey::TVisee* v) { return v->LeLever == l; };
    testsupport::DossierTemp d;
    const testsurvey::BilanSurvex b = testsurvey::LanceBilanSurvex(svx.Texte(), d.Chemin());
    ASSERT_TRUE(b.Ok) << b.Sortie;
    EXPECT_NEAR(l->LongLevee, b.Longueur, 0.05);
    EXPECT_NEAR(Nombre(csv[5]), b.Longueur, 0.05 + 0.05);
    EXPECT_EQ(l->NbVisees, b.Visees);
    EXPECT_EQ(csv[6], std::to_string(b.Visees));
  }
}

// The edge cases, each a small cave in the statistics dialog.
TEST_F(StatDlg, CasLimites) {
  struct Cas {
    const char* nom;
    std::string reseau;
    std::function<void(testsurvey::ReseauCalcul&, survey::TCavite*)> construit;
    std::function<void(views::TStatDlg&, const std::string& dossier, platform::ScriptedDialogs&)> verifie;
    bool lectureSeule = false;
  };
  const auto puits = [](testsurvey::ReseauCalcul& n, survey::TCavite* c) {
    survey::TLever* l = n.Lever(c);
    foundation::EncodeDate(2020, 3, 1, l->LaDate);
    n.Visee(c, "E", "1", 0, -90, 30, l);
  };
  const auto stats = [](views::TStatDlg& d) { return d.EditStats->toPlainText().toStdString(); };
  const Cas cas[] = {
      {"puits de 30 m", "Puits", puits,
       [&](views::TStatDlg& d, const std::string&, platform::ScriptedDialogs&) {
         EXPECT_TRUE(Contient(stats(d), "Indice de verticalité :    1.000")) << stats(d);
         EXPECT_TRUE(Contient(stats(d), "Développement de la Cavité : 30.0 m"));
         EXPECT_TRUE(Contient(stats(d), "Développement horizontal  de la Cavité : 0.0 m"));
         EXPECT_TRUE(Contient(stats(d), "Dénivelée au dessous de l'entrée : 30.0 m"));
         EXPECT_FALSE(Contient(stats(d), "au dessus de l'entrée"));
         EXPECT_TRUE(Contient(stats(d), "Date du dernier relevé topo effectué : 01/03/2020"));
       }},
      {"galerie de visées exclues", "Exclues",
       [](testsurvey::ReseauCalcul& n, survey::TCavite* c) {
         n.Visee(c, "E", "1", 90, 0, 10);
         c->AjouteGalerie("Exclue");
         n.Visee(c, "1", "2", 0, 60, 20)->Exclue = 1;
       },
       [&](views::TStatDlg& d, const std::string&, platform::ScriptedDialogs&) {
         EXPECT_TRUE(Contient(stats(d), "Nombre de visées exclues : 1"));
         EXPECT_TRUE(Contient(stats(d), "Développement de la Cavité : 10.0 m"));
         // Its CSV row still says it has no counted shot.
         const auto r = std::find_if(d.EditCSV.begin(), d.EditCSV.end(),
                                     [](const std::string& l) { return l.rfind("Exclue\t", 0) == 0; });
         ASSERT_NE(r, d.EditCSV.end());
         EXPECT_TRUE(Contient(*r, "\t0\t2\t")) << *r;
         // No trip: no date line, no trip list, no operator.
         EXPECT_FALSE(Contient(stats(d), "Date du dernier relevé"));
         EXPECT_EQ(d.ViewLevers->topLevelItemCount(), 0);
         EXPECT_TRUE(Contient(d.MemoTopo->toPlainText().toStdString(),
                              "Il n'y a aucun opérateur recensé ayant participé à la topographie"));
       }},
      {"cavité sans visée", "Vide", [](testsurvey::ReseauCalcul&, survey::TCavite*) {},
       [&](views::TStatDlg& d, const std::string& dossier, platform::ScriptedDialogs&) {
         EXPECT_TRUE(Contient(stats(d), "Développement de la Cavité : 0.0 m"));
         EXPECT_TRUE(Contient(stats(d), "Nombre de visées : 0"));
         EXPECT_FALSE(Contient(stats(d), "Indice de verticalité"));
         EXPECT_TRUE(std::filesystem::exists(dossier + "/Gouffre-Stats.csv"));
       }},
      {"date : un lever non daté", "Dates",
       [](testsurvey::ReseauCalcul& n, survey::TCavite* c) {
         survey::TLever* a = n.Lever(c);
         survey::TLever* b = n.Lever(c);
         foundation::EncodeDate(2019, 5, 4, a->LaDate);
         b->LaDate = foundation::DateNonRenseignee;
         n.Visee(c, "E", "1", 0, 0, 5, a);
         n.Visee(c, "1", "2", 0, 0, 5, b);
       },
       [&](views::TStatDlg& d, const std::string&, platform::ScriptedDialogs&) {
         EXPECT_TRUE(Contient(stats(d), "Date du dernier relevé topo effectué : 04/05/2019")) << stats(d);
       }},
      {"date : aucun lever daté", "Dates",
       [](testsurvey::ReseauCalcul& n, survey::TCavite* c) {
         survey::TLever* a = n.Lever(c);
         a->LaDate = foundation::DateNonRenseignee;
         n.Visee(c, "E", "1", 0, 0, 5, a);
       },
       [&](views::TStatDlg& d, const std::string&, platform::ScriptedDialogs&) {
         EXPECT_TRUE(Contient(stats(d), "Date du dernier relevé topo effectué : non renseignée")) << stats(d);
       }},
      {"réseau nommé a/b", "a/b", puits,
       [&](views::TStatDlg& d, const std::string& dossier, platform::ScriptedDialogs& dialogues) {
         EXPECT_TRUE(std::filesystem::exists(dossier + "/a_b-Levers.csv"));
         EXPECT_TRUE(std::filesystem::exists(dossier + "/Gouffre-Stats.RTF"));
         EXPECT_TRUE(std::filesystem::exists(dossier + "/Gouffre-Calculs.rtf"));
         EXPECT_TRUE(dialogues.Messages().empty());
         EXPECT_TRUE(std::filesystem::exists(dossier + "/a_b-Opérateurs.csv"));
         EXPECT_EQ(d.FichiersEcrits.size(), 5u);
       }},
      {"dossier en lecture seule", "Seul", puits,
       [&](views::TStatDlg& d, const std::string& dossier, platform::ScriptedDialogs& dialogues) {
         EXPECT_TRUE(Contient(stats(d), "Indice de verticalité :    1.000"));
         EXPECT_EQ(d.FichiersEcrits.size(), 0u);
         ASSERT_EQ(d.FichiersEnEchec.size(), 5u);
         const auto messages = dialogues.Messages();
         ASSERT_EQ(messages.size(), 5u);
         EXPECT_TRUE(Contient(messages[0], dossier + "/Gouffre-Stats.RTF")) << messages[0];
         EXPECT_TRUE(Contient(messages[0], "n'a pas pu être enregistré")) << messages[0];
       },
       true},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    testsurvey::ReseauCalcul n;
    platform::ScriptedDialogs dialogues;
    platform::ScopedDialogs garde(dialogues);
    testsupport::DossierTemp dossier;
    n.R().Nom = k.reseau;
    n.Surface("E", 0, 0, 100);
    survey::TCavite* c = n.Cavite("Gouffre");
    k.construit(n, c);
    n.Regenere();
    survey::ContexteSurvey().Document.NomFichierCourant = dossier.Fichier("doc.gtx");
    const std::string courant = std::filesystem::current_path().string();
    if (k.lectureSeule) {
      // The super-user writes in a read-only folder: folders of the files'
      // names stand in the way of every write too.
      for (const char* f : {"Gouffre-Stats.RTF", "Gouffre-Stats.csv", "Gouffre-Calculs.rtf", "Seul-Levers.csv",
                            "Seul-Opérateurs.csv"})
        std::filesystem::create_directory(dossier.Fichier(f));
      ASSERT_EQ(::chmod(dossier.Chemin().c_str(), 0555), 0);
    }
    {
      survey::GardeRapportCalcul rapport;
      n.R().CalculeReseau();
      views::TStatDlg d(nullptr, n.R());
      k.verifie(d, dossier.Chemin(), dialogues);
    }
    if (k.lectureSeule) ::chmod(dossier.Chemin().c_str(), 0755);
    EXPECT_EQ(std::filesystem::current_path().string(), courant);
  }
}

// The statistics table read back by Python's csv module: one column name
// per field, the gallery rows and the total row as wide as the header, the
// horizontal lengths under their own name.
TEST_F(StatDlg, TableauCsvUnNomParChamp) {
  testsurvey::ReseauCalcul n;
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde(dialogues);
  testsupport::DossierTemp dossier;
  n.R().Nom = "Champs";
  n.Surface("E", 0, 0, 100);
  survey::TCavite* c = n.Cavite("Gouffre");
  n.Visee(c, "E", "1", 90, -30, 10);
  c->AjouteGalerie("Affluent");
  n.Visee(c, "1", "2", 0, 0, 20);
  n.Regenere();
  survey::ContexteSurvey().Document.NomFichierCourant = dossier.Fichier("doc.gtx");
  survey::GardeRapportCalcul rapport;
  n.R().CalculeReseau();
  views::TStatDlg d(nullptr, n.R());
  const auto rangs = LitCsv(dossier.Fichier("Gouffre-Stats.csv"));
  const auto entete = std::find_if(rangs.begin(), rangs.end(), [](const auto& r) { return r[0] == "Nom Galerie"; });
  ASSERT_NE(entete, rangs.end());
  ASSERT_EQ(entete->size(), 13u);
  EXPECT_EQ(entete->back(), "longueur horizontale");
  ASSERT_EQ(rangs.end() - entete, 4) << "two galleries and the total";
  for (auto r = entete + 1; r != rangs.end(); ++r) {
    SCOPED_TRACE((*r)[0]);
    ASSERT_EQ(r->size(), entete->size());
  }
  EXPECT_EQ((*(entete + 1))[0], "Galerie d'entrée");
  EXPECT_NEAR(Nombre((*(entete + 1))[12]), 10 * std::cos(std::numbers::pi / 6), 0.05);
  EXPECT_NEAR(Nombre((*(entete + 2))[12]), 20, 0.05);
  EXPECT_EQ(rangs.back()[0], "Total Gouffre");
  EXPECT_NEAR(Nombre(rangs.back()[12]), 20 + 10 * std::cos(std::numbers::pi / 6), 0.05);
}

// "-Levers.csv" read back by python3's csv as a spreadsheet reads it: one
// name per field in the header and as many fields in every row, the length a
// number, the operators in one field, a comment with a line break, a tab and
// quotes in one field.  A trip without start station (its end known) leaves
// two empty fields, in the file and in the list's row.
TEST_F(StatDlg, LeversRelusParCsv) {
  std::cout << "[ oracle  ] python3 csv\n";
  testsurvey::ReseauCalcul n;
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde(dialogues);
  testsupport::DossierTemp dossier;
  n.R().Nom = "Séances";
  n.Surface("E", 0, 0, 0);
  survey::TCavite* c = n.Cavite("Grotte");
  survey::TOperateur zoe, bernard;
  zoe.DesignOpe = "Zoé";
  bernard.DesignOpe = "Bernard";
  survey::TLever* un = n.Lever(c);
  foundation::EncodeDate(2021, 3, 1, un->LaDate);
  un->Operateurs = {&zoe};
  un->Commentaires = "deux\r\nlignes";
  survey::TLever* deux = n.Lever(c);
  foundation::EncodeDate(2021, 4, 2, deux->LaDate);
  deux->Operateurs = {&zoe, &bernard};
  deux->Commentaires = "salle \"du bas\"\tpuis 80,5 m";
  n.Visee(c, "E", "1", 0, 0, 5, un);
  n.Visee(c, "1", "2", 90, 0, 75.3, deux);
  n.Visee(c, "2", "3", 90, 0, 5, deux);
  n.Regenere();
  survey::ContexteSurvey().Document.NomFichierCourant = dossier.Fichier("doc.gtx");
  n.R().CalculeReseau();
  views::TStatDlg d(nullptr, n.R());
  const auto rangs = LitCsv(dossier.Fichier("Séances-Levers.csv"), true);
  ASSERT_EQ(rangs.size(), 3u);
  EXPECT_EQ(rangs[0], (std::vector<std::string>{"Date lever", "Galerie début séance", "Point début séance",
                                                "Galerie fin séance", "Point fin séance", "Longueur levée (m)",
                                                "Nbre visées", "Commentaires", "Opérateur(s)"}));
  for (const auto& r : rangs) EXPECT_EQ(r.size(), rangs[0].size()) << r[0];
  EXPECT_EQ(rangs[1][0], "01/03/2021");
  EXPECT_EQ(rangs[1][2], "E");
  EXPECT_EQ(rangs[1][4], "1");
  EXPECT_DOUBLE_EQ(Nombre(rangs[1][5]), 5.0);
  EXPECT_EQ(rangs[1][6], "1");
  EXPECT_EQ(rangs[1][7], "deux  lignes");
  EXPECT_EQ(rangs[1][8], "Zoé");
  EXPECT_EQ(rangs[2][0], "02/04/2021");
  EXPECT_EQ(rangs[2][5], "80.3");
  EXPECT_EQ(rangs[2][6], "2");
  EXPECT_EQ(rangs[2][7], "salle \"du bas\" puis 80,5 m");
  EXPECT_EQ(rangs[2][8], "Zoé / Bernard");

  survey::TLever sansDepart;
  foundation::EncodeDate(2021, 3, 1, sansDepart.LaDate);
  sansDepart.PointFin = n.Point(c, "1");
  sansDepart.LongLevee = 5;
  sansDepart.NbVisees = 1;
  EXPECT_EQ(views::LigneLeverCsv(sansDepart), "01/03/2021\t\t\tGalerie d'entrée\t1\t5.0\t1\t\t");
  EXPECT_EQ(views::CellulesLever(sansDepart),
            (std::vector<std::string>{"01/03/2021", "", "", "Galerie d'entrée", "1", "     5.0 m", "1", ""}));
}

// Unused trips dropped on opening mark the document modified; none dropped
// leaves it as it was.  Operators are listed by name in "-Opérateurs.csv".
TEST_F(StatDlg, LeversInutilisesEtOperateurs) {
  for (const bool inutilise : {false, true}) {
    SCOPED_TRACE(inutilise ? "un lever inutilisé" : "tous utilisés");
    testsurvey::ReseauCalcul n;
    platform::ScriptedDialogs dialogues;
    platform::ScopedDialogs garde(dialogues);
    testsupport::DossierTemp dossier;
    n.R().Nom = "Ops";
    n.Surface("E", 0, 0, 0);
    survey::TCavite* c = n.Cavite("Grotte");
    survey::TOperateur zoe, bernard;
    zoe.DesignOpe = "Zoé";
    bernard.DesignOpe = "Bernard";
    survey::TLever* a = n.Lever(c);
    a->Operateurs = {&zoe, &bernard};
    n.Visee(c, "E", "1", 0, 0, 12, a);
    if (inutilise) n.Lever(c);
    n.Regenere();
    survey::ContexteSurvey().Document.NomFichierCourant = dossier.Fichier("doc.gtx");
    survey::ContexteSurvey().Document.DocumentModifie = false;
    n.R().CalculeReseau();
    views::TStatDlg d(nullptr, n.R());
    EXPECT_EQ(survey::ContexteSurvey().Document.DocumentModifie, inutilise);
    EXPECT_EQ(c->Levers.Count(), 1);
    const auto rangs = LitCsv(dossier.Fichier("Ops-Opérateurs.csv"));
    ASSERT_EQ(rangs.size(), 6u);
    EXPECT_EQ(foundation::OteBlancs(rangs[4][0]), "Bernard");
    EXPECT_EQ(foundation::OteBlancs(rangs[5][0]), "Zoé");
    EXPECT_EQ(rangs[5][1], "1");
    EXPECT_EQ(rangs[5][2], "1");
    EXPECT_EQ(foundation::OteBlancs(rangs[5][3]), "12 m");
  }
}

// The network of the print tests, "Imprimé": a cave "Gouffre" of one 30 m
// shaft under the surface point E, its document named, computed.
void ReseauImprime(testsurvey::ReseauCalcul& n, const std::string& document) {
  n.R().Nom = "Imprimé";
  n.Surface("E", 0, 0, 100);
  survey::TCavite* c = n.Cavite("Gouffre");
  n.Visee(c, "E", "1", 0, -90, 30);
  n.Regenere();
  survey::ContexteSurvey().Document.NomFichierCourant = document;
  n.R().CalculeReseau();
}

// The window opens on the report's title, however long the report: the
// text view scrolled to its top, its cursor at the start.
TEST_F(StatDlg, OuvreSurLeTitre) {
  testsurvey::ReseauCalcul n;
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde(dialogues);
  testsupport::DossierTemp dossier;
  ReseauImprime(n, dossier.Fichier("doc.gtx"));
  views::TStatDlg d(nullptr, n.R());
  d.resize(400, 260);
  d.show();
  QCoreApplication::processEvents();
  ASSERT_GT(d.EditStats->verticalScrollBar()->maximum(), 0) << "the report must be longer than the view";
  EXPECT_EQ(d.EditStats->verticalScrollBar()->value(), 0);
  EXPECT_EQ(d.EditStats->textCursor().position(), 0);
}

// "Statistiques" printed as the tab shows its rich text, on a scripted
// printer: one command, its titles bold and centred together, its lines
// from one left edge, a bold label and its plain value side by side, and a
// paragraph longer than the page wrapped within the page's margins.
TEST_F(StatDlg, ImpressionDuTexteRiche) {
  testsurvey::ReseauCalcul n;
  platform::GardeContextePlatform gardePlatform;
  platform::ScriptedPrinterService service;
  platform::ScopedPrinterService gardeService(service);
  platform::ScriptedPrinter& prn = service.Add(std::make_unique<platform::ScriptedPrinter>(
      "Bureau", std::vector<platform::PaperFormat>{{"A4", 9, 2100, 2970}}, 300));
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde(dialogues);
  testsupport::DossierTemp dossier;
  // A document name long enough to wrap on the page.
  std::string nom;
  for (int i = 0; i < 6; ++i) nom += "réseau des grandes galeries ";
  ReseauImprime(n, dossier.Fichier(nom + "fin.gtx"));
  views::TStatDlg d(nullptr, n.R());
  d.DialogueImpressionScripte = [&](int, platform::Printer&) {
    return std::optional<platform::qt::ChoixPages>(platform::qt::ChoixPages{.Imprimante = &prn});
  };
  d.PageControl->setCurrentWidget(d.TabSheet1);
  ASSERT_TRUE(d.ImprimeBtnClick());
  EXPECT_EQ(prn.Commands, (std::vector<platform::SpoolJobs>{platform::SpoolJobs::OnePerCommand}));
  ASSERT_GE(prn.Jobs.size(), 1u);
  struct Texte {
    int x, y;
    std::string police, style, texte;
    int Largeur() const {
      platform::CanvasFont f;
      f.Name = police.substr(0, police.rfind(' '));
      f.Height = std::stoi(police.substr(police.rfind(' ') + 1));
      f.Style = static_cast<uint8_t>(style.find('b') != std::string::npos ? platform::kFontBold : 0);
      return QFontMetrics(platform::ToQFont(f)).horizontalAdvance(QString::fromStdString(texte));
    }
  };
  // "text x y Face h[ style]: texte" of the first page.
  std::vector<Texte> textes;
  const std::regex forme("text (-?\\d+) (-?\\d+) (.+? \\d+)( [biu]+)?: (.*)");
  for (const std::string& marque : prn.Jobs[0].Marks) {
    std::smatch m;
    if (!std::regex_match(marque, m, forme)) continue;
    textes.push_back({std::stoi(m[1]), std::stoi(m[2]), m[3], m[4].matched ? m[4].str().substr(1) : "", m[5]});
  }
  const auto cherche = [&](const std::string& debut) -> const Texte* {
    for (const Texte& t : textes)
      if (t.texte.rfind(debut, 0) == 0) return &t;
    return nullptr;
  };
  const Texte* titre = cherche("Données du réseau : Imprimé");
  const Texte* cavite = cherche("Cavité : Gouffre");
  const Texte* date = cherche("Date de calcul des données : ");
  const Texte* galerie = cherche("Galerie : ");
  ASSERT_TRUE(titre && cavite && date && galerie);
  EXPECT_EQ(titre->style, "b");
  EXPECT_EQ(date->style, "");
  EXPECT_EQ(galerie->style, "b");
  EXPECT_NE(titre->Largeur(), cavite->Largeur());
  EXPECT_NEAR(titre->x + titre->Largeur() / 2.0, cavite->x + cavite->Largeur() / 2.0, 3);
  EXPECT_GT(titre->x, date->x);
  // The gallery's name right after its bold label, on its line.
  const auto suivant = std::find_if(textes.begin(), textes.end(),
                                    [&](const Texte& t) { return t.y == galerie->y && t.x > galerie->x; });
  ASSERT_NE(suivant, textes.end());
  EXPECT_EQ(suivant->style, "");
  EXPECT_NEAR(suivant->x, galerie->x + galerie->Largeur(), 3);
  // The file's name wrapped: its paragraph on several lines from the same
  // left edge, every text within the page less its margins of half an inch.
  const Texte* fichier = cherche("Nom du fichier : ");
  ASSERT_NE(fichier, nullptr);
  EXPECT_EQ(fichier->x, date->x);
  const auto fin = std::find_if(textes.begin(), textes.end(),
                                [](const Texte& t) { return t.texte.find("fin.gtx") != std::string::npos; });
  ASSERT_NE(fin, textes.end());
  EXPECT_GT(fin->y, fichier->y);
  EXPECT_EQ(fin->x, date->x);
  const int largeurPage = 2480;  // A4 at 300 dots per inch
  for (const Texte& t : textes) EXPECT_LE(t.x + t.Largeur(), largeurPage - 150 + 2) << t.texte;
}

// "Statistiques" printed to the built-in PDF printer: pdftotext shows its
// lines.  The trip tab prints nothing.
TEST_F(StatDlg, ImpressionPdf) {
  EXIGE_PROGRAMMES("pdftotext");
  std::cout << "[ oracle  ] pdftotext\n";
  testsurvey::ReseauCalcul n;
  platform::GardeContextePlatform gardePlatform;
  platform::QtPdfOutput sortie;
  platform::ScopedPdfOutput gardeSortie(sortie);
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde(dialogues);
  testsupport::DossierTemp dossier;
  ReseauImprime(n, dossier.Fichier("doc.gtx"));
  views::TStatDlg d(nullptr, n.R());
  platform::Printer* pdf = &platform::ContextePlatform().BuiltInPdfPrinter;
  int dialogues_impression = 0;
  d.DialogueImpressionScripte = [&](int, platform::Printer&) {
    ++dialogues_impression;
    return std::optional<platform::qt::ChoixPages>(platform::qt::ChoixPages{.Imprimante = pdf});
  };
  d.PageControl->setCurrentWidget(d.TabSheet3);
  EXPECT_FALSE(d.ImprimeBtnClick());
  EXPECT_EQ(dialogues_impression, 0);

  d.PageControl->setCurrentWidget(d.TabSheet1);
  dialogues.QueueFile(dossier.Fichier("stats.pdf"));
  ASSERT_TRUE(d.ImprimeBtnClick());
  EXPECT_EQ(dialogues_impression, 1);
  // The text is set in a proportional face: runs of blanks are read as one.
  const auto blancsSimples = [](const std::string& t) {
    return std::regex_replace(t, std::regex("[ \t]+"), " ");
  };
  const std::string texte =
      blancsSimples(testsupport::SortieCommande("pdftotext -layout '" + dossier.Fichier("stats.pdf") + "' -"));
  for (const char* ligne : {"Données du réseau : Imprimé", "Cavité : Gouffre", "Indice de verticalité : 1.000",
                            "Développement de la Cavité : 30.0 m", "Galerie : Galerie d'entrée"})
    EXPECT_TRUE(Contient(texte, ligne)) << ligne << "\n" << texte;
}

}  // namespace
