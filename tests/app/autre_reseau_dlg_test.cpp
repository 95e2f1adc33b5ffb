// The windows of the import from another document and of the comparison,
// driven through their controls; the report printed to PDF and read back
// with pdftotext, the oracle; the report's view of each compared cave.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/echanges/autre_reseau_dlg.h"
#include "document/composition.h"
#include "drawing/contexte_drawing.h"
#include "drawing/contexte_motifs.h"
#include "drawing/dessin_axe_gal.h"
#include "formats/import/autre_reseau/maj_cavite.h"
#include "foundation/flux.h"
#include "platform/files.h"
#include "platform/qt/qt_canvas.h"
#include "survey/bouclage.h"
#include "survey/compens.h"
#include "survey/contexte_survey.h"
#include "survey/rapport_calcul.h"
#include "survey/visee.h"
#include "tests/app/vues_essai.h"
#include "tests/support/oracles.h"
#include "tests/support/reseau_calcul.h"
#include "tests/views/windows/clic_sol.h"
#include "views/types_fiches.h"
#include "views/windows/fiche_select_transfert.h"
#include "drawing/donnees_coupe_long.h"
#include "formats/import/autre_reseau/ports_autre_reseau.h"
#include "platform/printer.h"
#include "platform/qt/qt_printer.h"
#include "platform/scripted_dialogs.h"
#include "survey/cavite.h"
#include "survey/reseau.h"
#include "tests/support/commande.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/garde_contextes.h"

namespace {

using testsupport::SortieCommande;

// A network with the surface and caves of these names.
void AjouteCavites(survey::TReseau& r, const std::vector<std::string>& noms) {
  r.CreeCaviteSurface();
  for (const std::string& n : noms) {
    auto c = std::make_unique<survey::TCavite>();
    c->NomCavite = n;
    r.AjouteCavite(std::move(c));
  }
}

TEST(AutreReseauDlg, ChoixDesCavitesCocheesParLaListe) {
  testsupport::GardeContextes contextes;
  survey::TReseau r;
  AjouteCavites(r, {"Trou A", "Trou B", "Trou C"});
  app::TImportCavitesDlg dlg(r);
  EXPECT_EQ(dlg.windowTitle().toStdString(), "Choix des cavités à importer");
  QListWidget* liste = dlg.findChild<QListWidget*>("CheckCavitesBox");
  ASSERT_NE(liste, nullptr);
  ASSERT_EQ(liste->count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(liste->item(i)->checkState(), Qt::Unchecked);
  liste->item(1)->setCheckState(Qt::Checked);
  std::vector<bool> choix(4, false);
  dlg.Transfere(choix);
  EXPECT_EQ(choix, (std::vector<bool>{false, false, true, false}));
}

TEST(AutreReseauDlg, ChoixDUneCavite) {
  testsupport::GardeContextes contextes;
  survey::TReseau r;
  AjouteCavites(r, {"Trou A", "Trou B", "Trou C"});
  struct Cas {
    std::string libelle, titre, texte;
  };
  const Cas cas[] = {{"", "Choix de la cavité à comparer", "Choisissez la cavité de comparaison :"},
                     {"Choisissez la cavité contenant la partie à importer", "Choix de la cavité à importer",
                      "Choisissez la cavité contenant la partie à importer"}};
  for (const Cas& c : cas) {
    app::TSelectCavDlg dlg(r, c.libelle);
    EXPECT_EQ(dlg.windowTitle().toStdString(), c.titre);
    EXPECT_EQ(dlg.findChild<QLabel*>("Libelle")->text().toStdString(), c.texte);
    // The last cave is selected first.
    EXPECT_EQ(dlg.CaviteChoisie(), r.UneCavite(3));
    dlg.findChild<QListWidget*>("ListeCavites")->setCurrentRow(0);
    EXPECT_EQ(dlg.CaviteChoisie(), r.UneCavite(1));
  }
}

TEST(AutreReseauDlg, RapportImprimeEnPdf) {
  EXIGE_PROGRAMMES("pdftotext");
  testsupport::GardeContextes contextes;
  testsupport::DossierTemp dossier;
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde(dialogues);
  platform::QtPdfOutput sortiePdf;
  platform::ScopedPdfOutput gardePdf(sortiePdf);
  formats::TRapportMaj rapport;
  rapport.Lignes = {"Cavite en cours : ar52  -  dans le fichier : /d/ouvert.cav",
                    "Cavite importée : ar52  -  dans le fichier : /d/ar52.th",
                    "",
                    std::string(93, '-'),
                    "",
                    "Visées existant dans la cavité en cours et pas dans la cavité importée",
                    "",
                    "Galerie : Galerie d'entrée",
                    "4\t -> \t5\t   6.5 °\t3.69\t   4.1 °",
                    "",
                    std::string(93, '-'),
                    "",
                    "Visées existant dans la cavité importée et pas dans la cavité en cours"};
  // Enough lines for a second page.
  for (int i = 0; i < 120; ++i) rapport.Lignes.push_back("ligne " + std::to_string(i));
  app::TRapportMajDlg dlg(rapport);
  EXPECT_EQ(dlg.windowTitle().toStdString(), "Rapport de recherche des visées manquantes");
  EXPECT_NE(dlg.findChild<QTextEdit*>("Rapport")->toPlainText().toStdString().find("Galerie : Galerie d'entrée"),
            std::string::npos);
  // A report without caves to show has no view buttons.
  EXPECT_FALSE(dlg.findChild<QPushButton*>("VisuCavit1Btn")->isVisibleTo(&dlg));
  EXPECT_FALSE(dlg.findChild<QPushButton*>("VisuCavit2Btn")->isVisibleTo(&dlg));
  int offertes = 0;
  dlg.Sortie.DialogueScripte = [&](int n, platform::Printer& p) {
    offertes = n;
    return std::optional<app::ChoixImpression>(app::ChoixImpression{&p, 0, 0});
  };
  dialogues.QueueFile(dossier.Fichier("rapport"));
  dlg.findChild<QPushButton*>("PrnBtn")->click();
  EXPECT_GE(offertes, 2);
  const std::string pdf = dossier.Fichier("rapport.pdf");
  const std::string texte = SortieCommande("pdftotext -layout '" + pdf + "' -");
  for (const char* attendu : {"Cavite en cours : ar52", "Cavite importée : ar52",
                              "Visées existant dans la cavité en cours et pas dans la cavité importée",
                              "Visées existant dans la cavité importée et pas dans la cavité en cours",
                              "Galerie : Galerie d'entrée", "ligne 119"})
    EXPECT_NE(texte.find(attendu), std::string::npos) << attendu;
  EXPECT_NE(texte.find(std::string(93, '-')), std::string::npos);
  // The tab stops keep the columns apart.
  EXPECT_NE(texte.find("->"), std::string::npos);
  EXPECT_EQ(texte.find("4 -> 5"), std::string::npos);
  EXPECT_EQ(texte.find("4->5"), std::string::npos);
}

TEST(AutreReseauDlg, ChoixDesMisesEnPageOKSuitLesCoches) {
  testsupport::GardeContextes contextes;
  std::vector<formats::TChoixMep> choix = {{"Trou A/Coupe nord/Page 1"}, {"Trou A/Coupe nord/Page 2"},
                                           {"Trou B/Coupe globale/Affiche"}};
  app::TImportMepDlg dlg(choix, 600);
  EXPECT_EQ(dlg.windowTitle().toStdString(), "Sélection des mises en pages à importer");
  QListWidget* liste = dlg.findChild<QListWidget*>("ListeMep");
  QPushButton* ok = dlg.findChild<QPushButton*>("OKBtn");
  ASSERT_TRUE(liste && ok);
  EXPECT_GE(liste->minimumWidth(), 600);
  ASSERT_EQ(liste->count(), 3);
  EXPECT_EQ(liste->item(2)->text().toStdString(), "Trou B/Coupe globale/Affiche");
  // OK follows the checks, both ways.
  struct Etape {
    int ligne;
    Qt::CheckState etat;
    bool ok;
  };
  const Etape etapes[] = {{-1, Qt::Unchecked, false},
                          {1, Qt::Checked, true},
                          {2, Qt::Checked, true},
                          {1, Qt::Unchecked, true},
                          {2, Qt::Unchecked, false}};
  for (const Etape& e : etapes) {
    if (e.ligne >= 0) liste->item(e.ligne)->setCheckState(e.etat);
    EXPECT_EQ(ok->isEnabled(), e.ok) << "après la ligne " << e.ligne;
  }
  liste->item(0)->setCheckState(Qt::Checked);
  dlg.Transfere(choix);
  EXPECT_TRUE(choix[0].Coche);
  EXPECT_FALSE(choix[1].Coche);
  EXPECT_FALSE(choix[2].Coche);
  // In plan, the list is narrower.
  app::TImportMepDlg plan(choix, 300);
  EXPECT_LT(plan.findChild<QListWidget*>("ListeMep")->minimumWidth(), 600);
}

TEST(AutreReseauDlg, ChoixDeLaCoupeAImporter) {
  testsupport::GardeContextes contextes;
  drawing::TDonneesCoupeLong nord, sud;
  nord.DesignCoupe = "Coupe nord";
  sud.DesignCoupe = "Coupe sud";
  const std::vector<drawing::TDonneesCoupeLong*> coupes = {&nord, &sud};
  {
    app::TChoixCoupeImportDlg dlg(coupes);
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Import du dessin d'une coupe");
    EXPECT_EQ(dlg.findChild<QLabel*>("Libelle")->text().toStdString(), "Choix de la coupe à importer");
    QComboBox* box = dlg.findChild<QComboBox*>("ChoixCoupeBox");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(1).toStdString(), "Coupe sud");
    // The first is chosen until another is.
    EXPECT_EQ(dlg.CoupeChoisie(), &nord);
    box->setCurrentIndex(1);
    EXPECT_EQ(dlg.CoupeChoisie(), &sud);
  }
  // Through the port: OK gives the chosen section, Cancel none.
  struct Cas {
    const char* bouton;
    int ligne;
    drawing::TDonneesCoupeLong* attendue;
  };
  const Cas cas[] = {{"OKBtn", 1, &sud}, {"OKBtn", 0, &nord}, {"AnnulerBtn", 1, nullptr}};
  for (const Cas& c : cas) {
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<app::TChoixCoupeImportDlg*>(w); d && d->isVisible()) {
          d->findChild<QComboBox*>("ChoixCoupeBox")->setCurrentIndex(c.ligne);
          d->findChild<QPushButton*>(c.bouton)->click();
        }
    });
    EXPECT_EQ(app::ChoisitCoupeImport(coupes), c.attendue) << c.bouton << " " << c.ligne;
  }
}

// The action on the report of a comparison once it is up, then OK; a report
// that does not come within 30 s, on a loaded machine, fails the test.
void SurLeRapport(const std::function<void(app::TRapportMajDlg&)>& action, bool& vu, int essais = 1500) {
  QTimer::singleShot(20, [action, &vu, essais] {
    if (auto* d = qobject_cast<app::TRapportMajDlg*>(QApplication::activeModalWidget()); d && d->isVisible()) {
      vu = true;
      action(*d);
      d->OKBtn->click();
      return;
    }
    if (essais > 0) return SurLeRapport(action, vu, essais - 1);
    ADD_FAILURE() << "pas de rapport";
    if (QWidget* m = QApplication::activeModalWidget()) m->close();
  });
}

// "de-a" for each marked shot of the cave, in order.
std::string Marquees(const survey::TCavite& c) {
  std::string r;
  for (const survey::TVisee* v : c.Visees)
    if (v->Marque) r += (r.empty() ? "" : " ") + v->PointStation->DesignPTopo + "-" + v->PointVise->DesignPTopo;
  return r;
}

// The polylines of the marked-shot style in the window's survey layer, with
// their number of points.
std::vector<int> LignesMarquees(views::TFicheSelectTransfert& f) {
  std::vector<int> r;
  for (const auto& o : f.Noyau().LeCalque(drawing::TypeObjetDessin::odPtLever).ObjetsDessines)
    if (const auto* l = dynamic_cast<const drawing::TDessinLignePlani*>(o.get());
        l && l->ObjetMotif == &drawing::Motifs().TraitSelectionVisees)
      r.push_back(l->NombrePoints());
  return r;
}

// A comparison of a cave with the document it was saved to, then changed:
// the report's two buttons each open the shot selection window on one cave,
// with that cave's document in force, its shots that the other cave lacks
// marked and drawn in green, nothing else shown or picked.  The open cave has
// a loop and a second entrance, so that computing it for the window leaves
// its shots pointing into corrections: those stay the open document's.
TEST(AutreReseauDlg, RapportMontreChaqueCaviteDansLaSelection) {
  testsupport::GardeContextes contextes;
  testsupport::DossierTemp dossier;
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde(dialogues);
  platform::QtCanvasFactory qt;
  platform::ScopedCanvasFactory fabrique(qt);
  document::InstalleDocument();
  app::InstalleFenetresAutreReseau();
  testsurvey::ReseauCalcul n;
  n.Surface("E", 0, 0, 0);
  n.Surface("F", 30, 10.2, 0);
  survey::TCavite* c = n.Cavite("Boucle");
  n.Visee(c, "E", "1", 90, 0, 10);
  n.Visee(c, "1", "2", 0, 0, 10);
  n.Visee(c, "2", "3", 90, 0, 10);
  n.Visee(c, "3", "1", 225, 0, 14.3);
  n.Visee(c, "3", "F", 90, 0, 10);
  survey::TVisee* changee = n.Visee(c, "2", "4", 0, 0, 5);
  n.Regenere();
  n.R().CalculeReseau();
  const std::string fichier = dossier.Fichier("autre.cav");
  {
    foundation::TFluxMemoire flux;
    ASSERT_TRUE(n.R().Ecrit(flux));
    ASSERT_TRUE(platform::WriteFileAtomic(fichier, flux.Octets()));
  }
  // The open cave's 2-4 is no longer the saved one.
  changee->Long = 7;
  n.R().CalculeReseau();
  survey::ContexteSurvey().Document.NomFichierCourant = dossier.Fichier("ouvert.cav");
  const survey::TReseau* ouvert = &n.R();
  const drawing::tListeMtf* bibliothequeOuverte = drawing::ContexteDrawing().Dessin.ListesMtfReseau;
  const survey::TListeBouclages* bouclesOuvertes = &survey::ListeBouclages();
  // The marked-shot style, in another colour than its own, is green only
  // while a cave is shown.
  uint32_t& couleur = drawing::Motifs().TraitSelectionVisees.CouleurPlume;
  couleur = 0x0000FF;

  // What each view must show: its caption, the network current, the marked shot.
  struct Vue {
    bool comparee;
    const char* titre;
    double longueur;  // of the marked shot 2-4
  };
  const Vue vues[] = {{false, "Visées existant dans la cavité en cours et pas dans la cavité importée", 7},
                      {true, "Visées existant dans la cavité importée et pas dans la cavité en cours", 5}};
  bool rapportVu = false;
  SurLeRapport(
      [&](app::TRapportMajDlg& d) {
        EXPECT_TRUE(d.VisuCavit1Btn->isVisibleTo(&d));
        EXPECT_TRUE(d.VisuCavit2Btn->isVisibleTo(&d));
        // The report's own context: the second document's objects, the open network current.
        EXPECT_EQ(survey::ContexteSurvey().Document.ReseauCourant, ouvert);
        const drawing::tListeMtf* bibliothequeRapport = drawing::ContexteDrawing().Dessin.ListesMtfReseau;
        const survey::TListeBouclages* bouclesRapport = &survey::ListeBouclages();
        EXPECT_NE(bibliothequeRapport, bibliothequeOuverte);
        for (const Vue& v : vues) {
          bool vu = false;
          essaivues::SurLaVue<views::TFicheSelectTransfert>(
              [&](views::TFicheSelectTransfert& f) {
                EXPECT_EQ(f.windowTitle().toStdString(), v.titre);
                EXPECT_EQ(couleur, 0x00FF00u);
                const survey::TReseau* r = survey::ContexteSurvey().Document.ReseauCourant;
                ASSERT_NE(r, nullptr);
                EXPECT_EQ(r == ouvert, !v.comparee);
                // The shown document's objects are the ones in use.
                EXPECT_EQ(drawing::ContexteDrawing().Dessin.ListesMtfReseau == bibliothequeOuverte, !v.comparee);
                EXPECT_EQ(&survey::ListeBouclages() == bouclesOuvertes, !v.comparee);
                survey::TCavite& cavite = *r->LaCaviteActive;
                EXPECT_EQ(cavite.NomCavite, "Boucle");
                for (const survey::TVisee* s : cavite.Visees) EXPECT_EQ(s->Marque, s->ViseeEquiv == nullptr);
                ASSERT_EQ(Marquees(cavite), "2-4");
                for (const survey::TVisee* s : cavite.Visees)
                  if (s->Marque) EXPECT_EQ(s->Long, v.longueur);
                EXPECT_EQ(LignesMarquees(f), std::vector<int>{2});
                // Only the survey lines, nothing to pick, no buttons nor status.
                EXPECT_TRUE(f.Noyau().ObjetsAffichables[drawing::TypeObjetDessin::odPtLever]);
                for (auto k : {drawing::TypeObjetDessin::odNumPt, drawing::TypeObjetDessin::odGalerie,
                               drawing::TypeObjetDessin::odVisHab, drawing::TypeObjetDessin::odPtSurf,
                               drawing::TypeObjetDessin::odDessin})
                  EXPECT_FALSE(f.Noyau().ObjetsAffichables[k]) << static_cast<int>(k);
                EXPECT_EQ(views::EnsembleDeTable(f.Noyau().ObjetsSelectionnables), 0u);
                EXPECT_FALSE(f.Panel1->isVisible());
                EXPECT_FALSE(f.StatusBar->isVisible());
                // A click on the shot 1-2 picks nothing.
                for (const survey::TVisee* s : cavite.Visees)
                  if (s->PointStation->DesignPTopo == "1" && s->PointVise->DesignPTopo == "2")
                    essaifenetres::CliqueAuSol(f, (s->PtOrigCalc->X + s->PtCalc->X) / 2,
                                               (s->PtOrigCalc->Y + s->PtCalc->Y) / 2);
                EXPECT_EQ(Marquees(cavite), "2-4");
              },
              vu);
          (v.comparee ? d.VisuCavit2Btn : d.VisuCavit1Btn)->click();
          EXPECT_TRUE(vu) << v.titre;
          // Back to the report's context.
          EXPECT_EQ(survey::ContexteSurvey().Document.ReseauCourant, ouvert);
          EXPECT_EQ(drawing::ContexteDrawing().Dessin.ListesMtfReseau, bibliothequeRapport);
          EXPECT_EQ(&survey::ListeBouclages(), bouclesRapport);
          EXPECT_EQ(couleur, 0x0000FFu);
        }
      },
      rapportVu);
  ASSERT_TRUE(formats::CompareCavites(fichier, 0));
  EXPECT_TRUE(rapportVu);
  EXPECT_EQ(survey::ContexteSurvey().Document.ReseauCourant, ouvert);
  EXPECT_EQ(drawing::ContexteDrawing().Dessin.ListesMtfReseau, bibliothequeOuverte);
  // The cave remembers no selection window.
  EXPECT_FALSE(views::MemoiresAffichage(c)[views::cfSelectionVisees].Ouvert);
  // Every correction the open cave's shots refer to is one the open
  // document holds: its loops, its adjustments and the temporary values of
  // its computation state; computing the cave again reads them.
  std::set<const survey::TValeurCompens*> valeurs;
  for (const auto& b : survey::ListeBouclages())
    for (const auto& branche : b->BranchesBouclage) valeurs.insert(branche->ValeurCompens.get());
  for (const auto& t : survey::ContexteSurvey().Calcul.ValeursTemporaires) valeurs.insert(t.get());
  for (const survey::TCompens* a : n.R().Compensations) valeurs.insert(a->Valeur.get());
  int bouclees = 0, compensees = 0;
  for (const survey::TVisee* v : c->Visees) {
    if (v->ValeurBouclage) ++bouclees;
    if (v->CoeffsCompens) ++compensees;
    EXPECT_TRUE(!v->ValeurBouclage || valeurs.count(v->ValeurBouclage)) << v->PointStation->DesignPTopo;
    EXPECT_TRUE(!v->CoeffsCompens || valeurs.count(v->CoeffsCompens)) << v->PointStation->DesignPTopo;
  }
  EXPECT_GT(bouclees, 0);
  EXPECT_GT(compensees, 0);
  c->CalculeTousPoints(false);
}

}  // namespace
