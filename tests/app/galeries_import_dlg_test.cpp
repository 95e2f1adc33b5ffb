// The import's gallery dialog driven through its controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "app/echanges/galeries_import_dlg.h"
#include "formats/import/import_autres.h"
#include "platform/scripted_dialogs.h"
#include "tests/support/dossier_temp.h"
#include "formats/contexte_formats.h"

namespace {

// Builds the gallery-naming model over a temporary folder, with the gallery memory folder set to
// it and dialogs scripted, then checks that the Qt dialog mirrors the model and writes its changes
// back through its controls.
TEST(NommeGalDlgQt, ControlesEtResultat) {
  ASSERT_NE(QApplication::instance(), nullptr);  // made by the application tests' environment
  testsupport::DossierTemp dossier;
  formats::GardeImport import;
  formats::ContexteFormats().Import.DossierMemoireGaleries = dossier.Chemin();
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde(dialogues);
  formats::TNommeGalDlg modele;
  modele.Init(dossier.Fichier("a.tro"), "E1");
  modele.NouvelleGal("Galerie d'entrée", "1", nullptr, "E1");
  modele.NouvelleGal("Galerie n° 1", "10", nullptr, "2");
  modele.Ouvre();
  app::TNommeGalDlg dlg(modele);
  QTreeWidget* liste = dlg.findChild<QTreeWidget*>("ListeGal");
  ASSERT_NE(liste, nullptr);
  ASSERT_EQ(liste->topLevelItemCount(), 2);
  // Column 5 holds the designation; row 1 is the second gallery given to NouvelleGal, so it shows
  // that gallery's name.
  EXPECT_EQ(liste->topLevelItem(1)->text(5).toStdString(), "Galerie n° 1");
  EXPECT_TRUE(liste->isColumnHidden(1));
  EXPECT_FALSE(dlg.findChild<QPushButton*>("ChangeOrigineBtn")->isVisibleTo(&dlg));
  // Row 0 cannot be unchecked.
  liste->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  // The dialog puts the check back at once and shows one message, which the scripted dialogs
  // record instead of displaying.
  EXPECT_EQ(liste->topLevelItem(0)->checkState(0), Qt::Checked);
  ASSERT_EQ(dialogues.Messages().size(), 1u);
  EXPECT_EQ(dialogues.Messages()[0], "La galerie d'entrée doit obligatoirement être individualisée");
  dlg.findChild<QPushButton*>("ZeroBtn")->click();
  EXPECT_EQ(liste->topLevelItem(1)->checkState(0), Qt::Unchecked);
  EXPECT_FALSE(modele.Cochee(1));
  dlg.findChild<QPushButton*>("ToutBtn")->click();
  EXPECT_TRUE(modele.Cochee(1));
  // The queued prompt answers the rename question that a double-click on the designation column
  // asks; the new name must reach both the model and the row.
  dialogues.QueuePrompt(std::string("Aval"));
  emit liste->itemDoubleClicked(liste->topLevelItem(1), 5);
  EXPECT_EQ(modele.DesignGal(1), "Aval");
  EXPECT_EQ(liste->topLevelItem(1)->text(5).toStdString(), "Aval");
  // Execute is modal, so each button is clicked from a zero-delay timer that fires once the
  // dialog's event loop runs; each button gives its own result.
  QTimer::singleShot(0, &dlg, [&] { dlg.findChild<QPushButton*>("OKBtn")->click(); });
  EXPECT_EQ(dlg.Execute(), formats::ResultatNommeGal::Ok);
  QTimer::singleShot(0, &dlg, [&] { dlg.findChild<QPushButton*>("AnnulerBtn")->click(); });
  EXPECT_EQ(dlg.Execute(), formats::ResultatNommeGal::Annuler);
}

}  // namespace
