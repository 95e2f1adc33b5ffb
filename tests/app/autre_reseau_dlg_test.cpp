// The windows of the import from another document and of the comparison,
// driven through their controls; the report printed to PDF and read back
// with pdftotext, the oracle.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>
#include <string>

#include "app/echanges/autre_reseau_dlg.h"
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
  if (SortieCommande("command -v pdftotext").empty()) GTEST_SKIP() << "poppler-utils absent";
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
  // The view buttons wait for the shot selection window.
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

}  // namespace
