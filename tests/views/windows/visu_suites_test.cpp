// The continuation window and its report on Qt, offscreen: the markers
// filtered by the kind boxes (a table), the Ctrl+click that edits a
// station's continuations through the views' port with the pick radius put
// back, the save button, and the report: its lines, the file beside the
// document (written only when a cave has leads, holding the caves up to the
// last one with leads, its name cleaned, a failure named), and its printing
// read back with pdftotext.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <filesystem>
#include <iostream>
#include <set>

#include "drawing/point_compo.h"
#include "foundation/codage.h"
#include "platform/contexte_platform.h"
#include "platform/files.h"
#include "platform/qt/qt_printer.h"
#include "survey/fichier_reseau.h"
#include "survey/observation.h"
#include "tests/support/commande.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"
#include "tests/views/windows/clic_sol.h"
#include "tests/views/windows/outils_boucles.h"
#include "views/etat_suites.h"
#include "views/ports_vues.h"
#include "views/windows/fiche_visu_suites.h"

namespace {

using namespace essaifenetres;
using survey::TEtatSuite;
using survey::TSuitePossible;
using views::TFicheVisuSuites;

// Adds to Boucles the helpers that put leads on stations and read the markers back, plus the
// temporary folder dossier_ that the save and report tests write into.
class Suites : public Boucles {
 protected:
  // A lead of that kind at the station, its last observation in that state.
  static void Suite(survey::TPointSpeleo* p, TSuitePossible genre, TEtatSuite etat, const std::string& note = "") {
    // The kind goes on the station's lead record, and the observation is appended after any
    // earlier ones. A second call on the same station therefore adds a later observation rather
    // than replacing the first.
    p->SuiteObs.Ecrit().SuitePossible = genre;
    auto o = std::make_unique<survey::TTypeDObs>();
    o->Observation.EtatSuite = etat;
    // An empty note adds no comment line to the observation.
    if (!note.empty()) o->Commentaires.push_back(note);
    p->SuiteObs.Ecrit().Add(std::move(o));
  }
  // The cave "Petite" with a shaft still open at 4, a climb done at B3, a dig
  // to revisit at A; station 1 has a kind but no observation.
  survey::TCavite* PetiteAvecSuites() {
    survey::TCavite* c = Petite();
    Suite(N.Point(c, "4"), TSuitePossible::spPuits, TEtatSuite::eeEnCours, "puits de 20 m");
    Suite(N.Point(c, "B3"), TSuitePossible::spEscalad, TEtatSuite::eeTermine);
    Suite(N.Point(c, "A"), TSuitePossible::spDesob, TEtatSuite::eeARevoir);
    // Station 1 gets only a kind. MarqueursFiltresParGenre expects markers at 4, B3 and A alone,
    // so a kind without an observation draws no marker.
    N.Point(c, "1")->SuiteObs.Ecrit().SuitePossible = TSuitePossible::spPuits;
    return c;
  }
  // The markers: the stations they stand on, by name, with whether the lead is open.
  static std::map<std::string, bool> Marques(TFicheVisuSuites& f, const survey::TCavite* c) {
    std::map<std::string, bool> r;
    // A marker is matched to a station by exact equality of drawing coordinates. One matching no
    // station is filed under "?", and two markers on the same station collapse into one map entry.
    for (const auto& o : f.Noyau().LeCalque(odBrouillon).ObjetsDessines) {
      const auto* m = dynamic_cast<const drawing::TPointSuite*>(o.get());
      if (!m) continue;
      std::string nom = "?";
      for (const survey::TGalerie* g : c->Galeries)
        for (const survey::TPointSpeleo* p : g->Points)
          if (foundation::XYVersDessin(p->X, p->Y) == m->PtLoc()) nom = p->DesignPTopo;
      // TypeSuite is kept as a bool. The expected maps give true for 4 (eeEnCours) and A
      // (eeARevoir), and false for B3 (eeTermine).
      r[nom] = m->TypeSuite;
    }
    return r;
  }
  // A left click with Ctrl held at a ground position.
  static void CtrlClic(TFicheVisuSuites& f, double x, double y) { CliqueAuSol(f, x, y, Qt::ControlModifier); }
  testsupport::DossierTemp dossier_;
};

TEST_F(Suites, MarqueursFiltresParGenre) {
  survey::TCavite* c = PetiteAvecSuites();
  auto f = Montre<TFicheVisuSuites>();
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Visualisation des suites possibles"));
  EXPECT_EQ(f->iTypeFiche(), views::cfVisuSuites);
  // The index into BoitesSuites follows this order, and every box starts checked.
  const std::vector<std::string> textes{"Arrêt sur rien", "Désob", "Puits", "Escalade", "Siphon", "Autre"};
  for (size_t i = 0; i < textes.size(); ++i) {
    EXPECT_EQ(f->BoitesSuites[i]->text().toStdString(), textes[i]);
    EXPECT_TRUE(f->BoitesSuites[i]->isChecked()) << textes[i];
  }
  EXPECT_EQ(Controle<QPushButton>(*f, "VisuListeContin")->toolTip(),
            QString::fromUtf8("Génère un état des continuations possibles"));
  EXPECT_EQ(Controle<QPushButton>(*f, "SauveBtn")->toolTip(), QString::fromUtf8("Enregistre le fichier"));
  using M = std::map<std::string, bool>;
  // With all boxes checked, each station with an observed lead has one marker.
  EXPECT_EQ(Marques(*f, c), (M{{"4", true}, {"B3", false}, {"A", true}}));
  // Each step, then the markers left.
  struct Cas {
    const char* quoi;
    std::function<void()> action;
    M marques;
  } cas[] = {
      {"Aucun", [&] { Controle<QPushButton>(*f, "AucunBtn")->click(); }, {}},
      {"Puits seul", [&] { Controle<QCheckBox>(*f, "PuitsBox")->click(); }, {{"4", true}}},
      {"Puits et Escalade", [&] { Controle<QCheckBox>(*f, "EscaladBox")->click(); }, {{"4", true}, {"B3", false}}},
      {"Escalade seule", [&] { Controle<QCheckBox>(*f, "PuitsBox")->click(); }, {{"B3", false}}},
      {"Tous", [&] { Controle<QPushButton>(*f, "TousBtn")->click(); }, {{"4", true}, {"B3", false}, {"A", true}}},
  };
  for (const Cas& k : cas) {
    k.action();
    EXPECT_EQ(Marques(*f, c), k.marques) << k.quoi;
  }
}

TEST_F(Suites, CtrlClicEditeLesSuitesDUneStation) {
  survey::TCavite* c = PetiteAvecSuites();
  // The flag is cleared first so the test can see that a confirmed edit sets it.
  survey::ContexteSurvey().Document.DocumentModifie = false;
  struct Appel {
    survey::TPointSpeleo* point;
    const survey::TLever* lever;
    std::string galerie;
  };
  std::vector<Appel> appels;
  bool confirme = true;
  // The port is replaced by a recorder. When confirme holds, it adds a dive lead to the station,
  // which is what gives B2 a marker afterwards.
  views::ContexteViews().Ports.EditeSuitesPoint = [&](survey::TPointSpeleo& p, const survey::TLever* l,
                                                        const std::string& g) {
    appels.push_back({&p, l, g});
    if (confirme) Suite(&p, TSuitePossible::spPlongeee, TEtatSuite::eeEnCours);
    return confirme;
  };
  auto f = Montre<TFicheVisuSuites>();
  auto* sauve = Controle<QPushButton>(*f, "SauveBtn");
  // Save stays disabled while the document is unmodified.
  EXPECT_FALSE(sauve->isEnabled());
  const double rayon = f->Noyau().RayonAccroche();
  ASSERT_LT(rayon, 1.5);
  // A plain click edits nothing.
  const survey::TPointSpeleo* b2 = N.Point(c, "B2");
  // Without Ctrl the click goes to the ordinary handler and the port is never called.
  CliqueAuSol(*f, b2->X, b2->Y);
  EXPECT_TRUE(appels.empty());
  // Ctrl+click 1.5 m from B2: within 2 m, so B2.
  CtrlClic(*f, b2->X + 1.5, b2->Y);
  ASSERT_EQ(appels.size(), 1u);
  EXPECT_EQ(appels[0].point, b2);
  // The shot passed to the port is the one arriving at B2, and the gallery name is B2's gallery,
  // "Branche".
  EXPECT_EQ(appels[0].lever, b2->ViseeAvant->LeLever);
  EXPECT_EQ(appels[0].galerie, "Branche");
  EXPECT_DOUBLE_EQ(f->Noyau().RayonAccroche(), rayon);
  EXPECT_TRUE(Marques(*f, c).count("B2"));
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_TRUE(sauve->isEnabled());
  // Cancelled: nothing changes; far from every station: no dialog.
  survey::ContexteSurvey().Document.DocumentModifie = false;
  confirme = false;
  // When cancelled, the port is still called (second entry), but the document stays unmodified.
  CtrlClic(*f, N.Point(c, "3")->X, N.Point(c, "3")->Y);
  EXPECT_EQ(appels.size(), 2u);
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
  // The point (15, 5) is more than 2 m from every station of Petite, so no dialog is asked for.
  CtrlClic(*f, 15, 5);
  EXPECT_EQ(appels.size(), 2u);
  EXPECT_DOUBLE_EQ(f->Noyau().RayonAccroche(), rayon);
  // The radius is back also when the dialog fails.
  views::ContexteViews().Ports.EditeSuitesPoint = [](survey::TPointSpeleo&, const survey::TLever*,
                                                      const std::string&) -> bool {
    throw std::runtime_error("dialogue en échec");
  };
  foundation::TPointTopo sol = N.Point(c, "3")->PtTopo();
  EXPECT_THROW(f->EditeSuite(sol), std::runtime_error);
  EXPECT_DOUBLE_EQ(f->Noyau().RayonAccroche(), rayon);
}

TEST_F(Suites, EnregistrementDuDocument) {
  PetiteAvecSuites();
  survey::GardeFichierReseau fichier;
  survey::ContexteDocument& doc = survey::ContexteSurvey().Document;
  // The document is named inside the temporary folder, and DemandeNomFichier is false, so the save
  // writes there without asking for a name.
  doc.NomFichierCourant = dossier_.Fichier("suites.cav");
  doc.DemandeNomFichier = false;
  doc.DocumentModifie = true;
  auto f = Montre<TFicheVisuSuites>();
  auto* sauve = Controle<QPushButton>(*f, "SauveBtn");
  ASSERT_TRUE(sauve->isEnabled());
  // A successful save writes the file, clears the modified flag and disables the button again.
  sauve->click();
  EXPECT_TRUE(platform::FileExists(dossier_.Fichier("suites.cav")));
  EXPECT_FALSE(doc.DocumentModifie);
  EXPECT_FALSE(sauve->isEnabled());
}

class EtatSuites : public Suites {
 protected:
  // The file as lines (Windows-1252 read back, CR LF cut).
  static std::vector<std::string> LignesFichier(const std::string& chemin) {
    // The report is read back from Windows-1252 and split on CR LF. Text after the last CR LF
    // would be dropped, so the check below fails if the file ends with a line lacking CR LF.
    const std::string texte = foundation::DepuisWindows1252(testsupport::LitOctets(chemin));
    std::vector<std::string> r;
    size_t debut = 0;
    for (size_t i; (i = texte.find("\r\n", debut)) != std::string::npos; debut = i + 2)
      r.push_back(texte.substr(debut, i - debut));
    EXPECT_EQ(debut, texte.size()) << "une ligne sans CR LF";
    return r;
  }
  static int Compte(const std::vector<std::string>& l, const std::string& t) {
    // Counts lines equal to t as a whole, not lines containing it.
    return static_cast<int>(std::count(l.begin(), l.end(), t));
  }
};

TEST_F(EtatSuites, SansSuiteAucunFichier) {
  Petite();
  // The second cave has one vertical shot and no leads, and plain Petite has none either. Both
  // caves print the no-leads line, hence the count of 2 and no file written.
  survey::TCavite* b = N.Cavite("Gouffre");
  N.Visee(b, "E", "g1", 0, -90, 20);
  N.Regenere();
  N.R().Nom = "Causse";
  survey::ContexteSurvey().Document.NomFichierCourant = dossier_.Fichier("causse.cav");
  views::TVisuSuitesDlg d(N.R());
  EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Etat des suites possibles"));
  // An empty FichierEcrit means no file was written.
  EXPECT_TRUE(d.FichierEcrit.empty());
  EXPECT_FALSE(platform::FileExists(views::CheminEtatSuites(N.R())));
  EXPECT_EQ(Compte(d.Etat.Lignes, "Aucune suite recensée dans cette cavité."), 2);
  EXPECT_EQ(d.Etat.Lignes.front(), " Etat des continuations du réseau Causse");
  EXPECT_TRUE(d.Memo->toPlainText().contains(QString::fromUtf8("Aucune suite recensée dans cette cavité.")));
}

TEST_F(EtatSuites, FichierJusquALaDerniereCaviteAvecSuites) {
  PetiteAvecSuites();
  survey::TCavite* b = N.Cavite("Gouffre");
  N.Visee(b, "E", "g1", 0, -90, 20);
  N.Regenere();
  // The ':' and '/' in this name become '_' in the file name, giving "Causse_
  // A_B-Continuations.txt".
  N.R().Nom = "Causse: A/B";
  N.R().CalculeReseau();
  survey::ContexteSurvey().Document.NomFichierCourant = dossier_.Fichier("causse.cav");
  // Recorded so the test can check that writing the report leaves the current folder where it was.
  const std::string dossierCourant = platform::CurrentFolder();
  views::TVisuSuitesDlg d(N.R());
  // Beside the document, the forbidden characters turned to "_"; the
  // current folder untouched.
  EXPECT_EQ(d.FichierEcrit, dossier_.Fichier("Causse_ A_B-Continuations.txt"));
  EXPECT_EQ(platform::CurrentFolder(), dossierCourant);
  const std::vector<std::string> fichier = LignesFichier(d.FichierEcrit);
  const std::vector<std::string>& memo = d.Etat.Lignes;
  // The heading lines, each followed by an empty line.
  const std::vector<std::string> debut{" Etat des continuations du réseau Causse: A/B", "",
                                       " Système de coordonnées : " + N.R().ProjectStr(), "",
                                       " Continuations possibles dans la cavité Petite", "", "",
                                       " Dans la galerie Galerie d'entrée", ""};
  ASSERT_GE(fichier.size(), debut.size());
  EXPECT_EQ(std::vector<std::string>(fichier.begin(), fichier.begin() + static_cast<long>(debut.size())), debut);
  // The stations' own lines, in gallery order.
  std::vector<std::string> attendu = debut;
  const survey::TCavite* c = N.R().UneCavite(1);
  for (const char* galerie : {"Galerie d'entrée", "Branche"}) {
    const survey::TGalerie* g = nullptr;
    for (const survey::TGalerie* x : c->Galeries)
      if (x->NomGalerie == galerie) g = x;
    ASSERT_NE(g, nullptr);
    // Only the second gallery gets a heading here, because the first one's heading is already the
    // last line of debut.
    if (std::string(galerie) == "Branche") {
      attendu.emplace_back();
      attendu.push_back(" Dans la galerie Branche");
      attendu.emplace_back();
    }
    for (const survey::TPointSpeleo* p : g->Points)
      if (p->SuiteRenseignee()) p->ImprimeSuites(attendu);
  }
  EXPECT_EQ(fichier, attendu);
  // The file stops after Petite, the last cave with leads. Gouffre's heading and the no-leads line
  // appear only in the memo.
  EXPECT_EQ(Compte(fichier, " Continuations possibles dans la cavité Gouffre"), 0);
  EXPECT_EQ(Compte(fichier, "Aucune suite recensée dans cette cavité."), 0);
  // The memo goes on with the second cave.
  EXPECT_EQ(std::vector<std::string>(memo.begin(), memo.begin() + static_cast<long>(fichier.size())), fichier);
  EXPECT_EQ(std::vector<std::string>(memo.begin() + static_cast<long>(fichier.size()), memo.end()),
            (std::vector<std::string>{" Continuations possibles dans la cavité Gouffre", "", "",
                                      "Aucune suite recensée dans cette cavité."}));
  EXPECT_TRUE(d.Memo->toPlainText().contains(QString::fromUtf8("puits de 20 m")));
}

TEST_F(EtatSuites, EchecDEcritureNommeLeFichier) {
  PetiteAvecSuites();
  N.R().Nom = "Causse";
  survey::ContexteSurvey().Document.NomFichierCourant = dossier_.Fichier("causse.cav");
  // A folder where the file would go.
  std::filesystem::create_directory(dossier_.Fichier("Causse-Continuations.txt"));
  views::TVisuSuitesDlg d(N.R());
  EXPECT_TRUE(d.FichierEcrit.empty());
  ASSERT_FALSE(scripte_.Log().empty());
  EXPECT_EQ(scripte_.Log().back().kind, platform::MessageKind::Error);
  EXPECT_NE(scripte_.Log().back().text.find(dossier_.Fichier("Causse-Continuations.txt")), std::string::npos);
  // The report shows all the same.
  EXPECT_TRUE(d.Memo->toPlainText().contains(QString::fromUtf8(" Continuations possibles dans la cavité Petite")));
}

TEST_F(EtatSuites, ImpressionPdf) {
  EXIGE_PROGRAMMES("pdftotext");
  std::cout << "[ oracle  ] pdftotext\n";
  PetiteAvecSuites();
  N.R().Nom = "Causse";
  survey::ContexteSurvey().Document.NomFichierCourant = dossier_.Fichier("causse.cav");
  // Both guards restore the platform context and PDF output when the test ends.
  platform::GardeContextePlatform gardePlatform;
  platform::QtPdfOutput sortie;
  platform::ScopedPdfOutput gardeSortie(sortie);
  views::TVisuSuitesDlg d(N.R());
  platform::Printer* pdf = &platform::ContextePlatform().BuiltInPdfPrinter;
  // The scripted print dialog picks the built-in PDF printer. The queued file answers the prompt
  // for the PDF's name.
  d.DialogueImpressionScripte = [&](int, platform::Printer&) {
    return std::optional<platform::qt::ChoixPages>(platform::qt::ChoixPages{.Imprimante = pdf});
  };
  scripte_.QueueFile(dossier_.Fichier("suites.pdf"));
  ASSERT_TRUE(d.ImprimeBtnClick());
  // The -layout option keeps each line's text together, and "-" sends the text to standard output
  // for the searches below.
  const std::string texte = testsupport::SortieCommande("pdftotext -layout '" + dossier_.Fichier("suites.pdf") + "' -");
  EXPECT_NE(texte.find("Continuations possibles dans la cavité Petite"), std::string::npos) << texte;
  EXPECT_NE(texte.find("puits de 20 m"), std::string::npos) << texte;
}

}  // namespace
