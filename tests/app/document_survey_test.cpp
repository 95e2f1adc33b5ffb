// The main window on the survey model's network: caves listed, the table
// filled from a cave, the document saved and read back, a cave deleted.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QComboBox>
#include <QHeaderView>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <cmath>

#include "app/commun/config_generale.h"
#include "app/document/document_survey.h"
#include "app/fiche_principale.h"
#include "app/reseau/choix_fusion_dlg.h"
#include "app/table/modele_visees.h"
#include "app/table/zone_visees.h"
#include "document/composition.h"
#include "drawing/annexe_cavite.h"
#include "drawing/donnees_dessin_basique.h"
#include "platform/files.h"
#include "platform/scripted_dialogs.h"
#include "projections/contexte_projections.h"
#include "projections/regions.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/galerie.h"
#include "survey/lever.h"
#include "survey/parties_reseau.h"
#include "survey/ports_survey.h"
#include "survey/reseau.h"
#include "tests/app/document_essai.h"
#include "tests/app/outils_fenetre.h"
#include "tests/app/saisie_essai.h"
#include "tests/support/dossier_temp.h"
#include "views/motifs/cadre_couleur.h"
#include "app/commun/contexte_app.h"
#include "survey/contexte_survey.h"

using namespace app;
using platform::Answer;
using essai::AjouteCaviteEssai;
using essai::Gardes;

TEST(DocumentSurvey, TableSurLeReseauEnregistrementEtSuppressionDeCavite) {
  // The scripted dialogues in g answer the file and yes/no prompts below in the order they are
  // queued, and keep a log and the messages shown.
  Gardes g;
  testsupport::DossierTemp dossier;
  TFichePrincipale f(FabriqueSurvey(), {});
  f.NouveauReseau();
  // The network held by the window's management may not be a survey document, so the cast is
  // checked before any use.
  auto* doc = dynamic_cast<TDocumentSurvey*>(f.Gestion().Reseau());
  ASSERT_NE(doc, nullptr);
  // Creating the network must also make it the current network of the shared survey context.
  EXPECT_EQ(survey::ContexteSurvey().Document.ReseauCourant, &doc->Reseau());
  doc->FixeNom("Causse");
  // Igue gets 4 shots and Aven 7; the combo then lists Aven at index 0, so index 1 below is Igue
  // and the table drops from 7 rows to 4.
  AjouteCaviteEssai(doc->Reseau(), "Igue", 4);
  AjouteCaviteEssai(doc->Reseau(), "Aven", 7);
  f.AfficheListeCavites(true);
  auto* caves = f.findChild<QComboBox*>("CavitesBox");
  ASSERT_EQ(caves->count(), 2);
  EXPECT_EQ(caves->itemText(0), "Aven");
  EXPECT_EQ(f.Zone().Table().Nombre(), 7);  // the last cave is active
  caves->setCurrentIndex(1);
  // Qt emits activated only on a user's choice, never for setCurrentIndex, so the signal is sent
  // by hand to run the handler that refills the table.
  emit caves->activated(1);
  EXPECT_EQ(f.Zone().Table().Nombre(), 4);
  // Row 3, column 1 is the aimed station of the fourth shot; the cell text is padded, hence the
  // trim.
  EXPECT_EQ(f.Zone().Modele().data(f.Zone().Modele().index(3, 1)).toString().trimmed(), "4");

  // Saved and read back: the same caves and shots.
  survey::ContexteSurvey().Document.DocumentModifie = true;
  // The document is marked modified and set to ask for a name, so EnregistreDocument takes its
  // path from the queued file.
  survey::ContexteSurvey().Document.DemandeNomFichier = true;
  g.dialogues.QueueFile(dossier.Fichier("causse.cav"));
  ASSERT_TRUE(f.EnregistreDocument());
  // The same combo pointer is checked after opening: the widget stays and is refilled with the two
  // caves read back.
  f.OuvreDocument(dossier.Fichier("causse.cav"));
  ASSERT_NE(f.Gestion().Reseau(), nullptr);
  EXPECT_EQ(caves->count(), 2);
  EXPECT_GT(f.Zone().Table().Nombre(), 0);

  // Deleting the active cave.
  caves->setCurrentIndex(caves->findText("Aven"));
  // Aven is made the active cave first, since the action deletes the active one.
  emit caves->activated(caves->currentIndex());
  // The Yes is queued before the trigger so that it answers the confirmation the deletion asks
  // for.
  g.dialogues.QueueAnswer(Answer::Yes);
  f.findChild<QAction*>("SuppressionCav")->trigger();
  ASSERT_EQ(caves->count(), 1);
  EXPECT_EQ(caves->itemText(0), "Igue");
  EXPECT_EQ(f.Zone().Table().Nombre(), 4);
  // Painting the viewport runs the view's drawing over the refilled table.
  f.findChild<QTableView*>("VisuVisees")->viewport()->grab();
  // Every test here releases the network itself before the window goes.
  f.Gestion().LibereReseau();
}

namespace {

// sendEvent delivers the key press synchronously, so the view's delete handling, and any question
// it asks, is done when this returns.
void Supprime(QTableView* vue) {
  QKeyEvent e(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(vue, &e);
}

}  // namespace

TEST(DocumentSurvey, SuppressionDUneViseeDansLaTable) {
  Gardes g;
  TFichePrincipale f(FabriqueSurvey(), {});
  f.NouveauReseau();
  auto* doc = dynamic_cast<TDocumentSurvey*>(f.Gestion().Reseau());
  ASSERT_NE(doc, nullptr);
  AjouteCaviteEssai(doc->Reseau(), "Igue", 4);
  // Caves are taken by number here; in these tests 1 is the first cave added.
  survey::TCavite* c = doc->Reseau().UneCavite(1);
  // A splay on the shot 1 -> 2, shown in the table.
  auto h = std::make_unique<survey::TViseeHabi>();
  // A splay of length 1 on shot 1 (1 -> 2); the station list is then rebuilt so that it matches.
  h->Long = 1;
  c->LaVisee(1)->AjouteViseeHabi(std::move(h));
  c->ReGenereListePoints(false);
  f.AfficheListeCavites(true);
  f.Zone().AfficheViseesHab = true;
  // With splays shown and the table refilled, the 4 shots and the 1 splay give 5 rows.
  f.Zone().RemplitListeVisees(nullptr);
  ASSERT_EQ(f.Zone().Table().Nombre(), 5);
  auto* vue = f.findChild<QTableView*>("VisuVisees");
  // Without the shot-entry dialog nothing offers to add a shot.
  EXPECT_FALSE(f.findChild<QToolButton*>("AjoutButton")->isEnabled());

  // No: the table and the document stay as they were.
  survey::ContexteSurvey().Document.DocumentModifie = false;
  // LigneDe maps a shot to its row, which splay rows can move away from the shot's index.
  f.Zone().SelectionneLigne(f.Zone().Table().LigneDe(c->LaVisee(1)));
  g.dialogues.QueueAnswer(Answer::No);
  Supprime(vue);
  // The confirmation names the shot by its start and end stations.
  EXPECT_EQ(g.dialogues.Log().back().text, "Voulez-vous supprimer la visée 1 -> 2");
  EXPECT_EQ(f.Zone().Table().Nombre(), 5);
  EXPECT_EQ(c->Visees.Count(), 4);
  // The flag was cleared before, so a refusal must leave it clear.
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);

  // Yes: the row and its splay go, 1 joins 3 and 2 is no more.
  g.dialogues.QueueAnswer(Answer::Yes);
  Supprime(vue);
  // Five rows minus the shot and its splay gives 3; the cave keeps 3 of its 4 shots.
  EXPECT_EQ(f.Zone().Table().Nombre(), 3);
  ASSERT_EQ(c->Visees.Count(), 3);
  EXPECT_EQ(c->LaVisee(1)->PtOrigCalc->DesignPTopo, "1");
  EXPECT_EQ(c->LaVisee(1)->PtCalc->DesignPTopo, "3");
  EXPECT_EQ(c->ListePoints.Count(), 3);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  // Each row holds the cave's shot of the same index, so rows and shots are aligned again, with no
  // splay row left.
  for (int i = 0; i < f.Zone().Table().Nombre(); ++i) EXPECT_EQ(f.Zone().Table().Visee(i), c->LaVisee(i));
  vue->viewport()->grab();
  f.Gestion().LibereReseau();
}

TEST(DocumentSurvey, ChoixDesCavitesAFusionner) {
  Gardes g;
  // The guards restore the survey ports and network factories afterwards; the two installs make
  // FusionneCavites open the choice window.
  survey::GardePortsSurvey ports;
  survey::GardeFabriquesReseau fabriques;
  InstalleDialogueChoixFusion();
  survey::InstallePortsReseau();
  TFichePrincipale f(FabriqueSurvey(), {});
  f.NouveauReseau();
  auto* doc = dynamic_cast<TDocumentSurvey*>(f.Gestion().Reseau());
  ASSERT_NE(doc, nullptr);
  survey::TReseau& r = doc->Reseau();
  for (const char* nom : {"A", "B", "C", "D"}) AjouteCaviteEssai(r, nom, 3);
  // B, C and D each share a junction with A's last station.
  survey::TPointSpeleo* jonction = r.UneCavite(1)->UneGalerie(0)->Points.Last();
  // Linking the last station of B, C and D to A's last station makes them the candidates for
  // merging into A.
  for (int i = 2; i <= 4; ++i) r.UneCavite(i)->UneGalerie(0)->Points.Last()->PtBoucleAsso = jonction;
  // A is the active cave, so the window lists only the other three.
  r.LaCaviteActive = r.UneCavite(1);

  // The window: every cave ticked; C unticked before OK.
  QStringList vus;
  // FusionneCavites blocks in the modal window, so this zero-delay timer runs inside its event
  // loop, while the window is open.
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<TChoixFusionDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), "Choix des cavités à fusionner");
    for (int i = 0; i < dlg->Liste()->count(); ++i) {
      vus << dlg->Liste()->item(i)->text();
      EXPECT_EQ(dlg->Liste()->item(i)->checkState(), Qt::Checked);
    }
    // Item 1 is C, which stays a cave of its own.
    dlg->Liste()->item(1)->setCheckState(Qt::Unchecked);
    dlg->findChild<QPushButton*>("OKBtn")->click();
  });
  ASSERT_TRUE(r.FusionneCavites());
  EXPECT_EQ(vus, (QStringList{"B", "C", "D"}));
  ASSERT_EQ(r.NombreCavites(), 3);
  EXPECT_EQ(r.UneCavite(1)->NomCavite, "A");
  EXPECT_EQ(r.UneCavite(2)->NomCavite, "C");
  // A absorbs B and D: 3 shots and one gallery from each of the three caves, so 9 shots and 3
  // galleries.
  EXPECT_EQ(r.UneCavite(1)->Visees.Count(), 9);
  EXPECT_EQ(r.UneCavite(1)->Galeries.Count(), 3);

  // Cancel merges nothing.
  QTimer::singleShot(0, [&] {
    // This timer fires on the window that seul.Execute opens below, and cancels it.
    auto* dlg = qobject_cast<TChoixFusionDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    dlg->findChild<QPushButton*>("AnnulerBtn")->click();
  });
  TChoixFusionDlg seul({"X", "Y"});
  // Execute gives no value when cancelled, so nothing is merged.
  EXPECT_FALSE(seul.Execute().has_value());
  f.Gestion().LibereReseau();
}

TEST(DocumentSurvey, AjoutEtRectificationParLaFenetreDeSaisie) {
  Gardes g;
  survey::GardePortsSurvey ports;
  int appels = 0;
  // This port replaces the shot-entry window. A correction sets azimuth 123; the first new shot
  // gets length 4 and an aimed station 5; later calls cancel.
  survey::ContexteSurvey().Ports.DialogueSaisieVisee = [&](survey::TDemandeSaisieVisee& d) {
    if (d.Rectification) {
      d.Visee->Az = 123;
      return true;
    }
    if (++appels > 1) return false;  // the second window is cancelled
    d.Visee->Long = 4;
    auto* p = new survey::TPointSpeleo();
    p->DesignPTopo = "5";
    d.Visee->PointVise = p;
    return true;
  };
  TFichePrincipale f(FabriqueSurvey(), {});
  f.NouveauReseau();
  auto* doc = dynamic_cast<TDocumentSurvey*>(f.Gestion().Reseau());
  ASSERT_NE(doc, nullptr);
  AjouteCaviteEssai(doc->Reseau(), "Igue", 4);
  survey::TCavite* c = doc->Reseau().UneCavite(1);
  f.AfficheListeCavites(true);
  ASSERT_EQ(f.Zone().Table().Nombre(), 4);
  // Row 3 is the last shot (3 -> 4), so the new shot starts at 4 and is appended as index 4.
  f.Zone().SelectionneLigne(3);
  auto* ajout = f.findChild<QToolButton*>("AjoutButton");
  ASSERT_TRUE(ajout->isEnabled());
  ajout->click();
  // The window was called twice, accepted and then cancelled, and only the accepted shot was
  // added.
  EXPECT_EQ(appels, 2);
  ASSERT_EQ(c->Visees.Count(), 5);
  EXPECT_EQ(f.Zone().Table().Nombre(), 5);
  EXPECT_EQ(c->LaVisee(4)->PtOrigCalc->DesignPTopo, "4");
  EXPECT_EQ(c->LaVisee(4)->PtCalc->DesignPTopo, "5");
  EXPECT_EQ(f.Zone().Table().Visee(4), c->LaVisee(4));

  // A double click corrects the shot through the same window.
  auto* vue = f.findChild<QTableView*>("VisuVisees");
  f.Zone().SelectionneLigne(2);
  // The signal is sent as the view would send it on a double click on row 2.
  emit vue->doubleClicked(f.Zone().Modele().index(2, 0));
  EXPECT_EQ(c->LaVisee(2)->Az, 123);
  // Column 2 shows the azimuth with one decimal and a degree sign.
  EXPECT_EQ(f.Zone().Modele().data(f.Zone().Modele().index(2, 2)).toString().trimmed().toStdString(), "123.0 °");
  f.Gestion().LibereReseau();
}

namespace {

// The cave "Igue" of n shots turning by 30° with a trip of 1° declination,
// its entrance placed in LT 93.
survey::TCavite* CaviteLambert93(survey::TReseau& r, int n) {
  r.Projection = "LT 93";
  // The projection is named first, then its parameters are looked up by that name.
  r.ChercheParamsProj();
  AjouteCaviteEssai(r, "Igue", n);
  // The entrance is the last surface point, set at X 640000, Y 6350000, Z 1200.
  survey::TPointSpeleo* entree = r.LesPointsSurface()->Last();
  entree->X = 640000;
  entree->Y = 6350000;
  entree->Z = 1200;
  survey::TCavite* c = r.UneCavite(r.NombreCavites() - 1);
  // A single trip with a declination of 1 degree is added; every shot refers to it by index 0.
  auto lever = std::make_unique<survey::TLever>();
  lever->UniteDeclin = survey::UniteDeclinDegres;
  lever->Declinaison = 1;
  c->Levers.Add(std::move(lever));
  for (int i = 0; i < c->Visees.Count(); ++i) {
    c->LaVisee(i)->indLever = 0;
    // Shot i turns by 30° per shot: for n = 5 the azimuths are 0, 30, 60, 90 and 120, each with
    // length 25.
    c->LaVisee(i)->Az = 30.0 * i;
    c->LaVisee(i)->Long = 25;
  }
  // Links each shot to its trip through indLever, set just above.
  c->AffecteLeversVisees();
  return c;
}

// Copies each station's topographic point in the order of ListePoints, so two calls compare by
// index.
std::vector<foundation::TPointTopo> Stations(const survey::TCavite& c) {
  std::vector<foundation::TPointTopo> p;
  for (const survey::TPointSpeleo* s : c.ListePoints) p.push_back(s->PtTopo());
  return p;
}

}  // namespace

// "Configuration" with another region while a network in LT 93 is open: the
// network's definition goes back into the new catalogue (the catalogue's
// notice says the region does not list it), so every station keeps its
// coordinates when the network is computed again and no convergence is
// lost; the offset parts in the former watermark colour take the new one.
TEST(DocumentSurvey, ConfigurationAutreRegionGardeLesCoordonnees) {
  Gardes g;
  document::InstalleDocument();
  // Changing the region in the configuration then reloads the projection list through this
  // service.
  ContexteApp().Services.ChangeListeProjections = [](int32_t region) { projections::ChangeListeProjections(region); };
  TFichePrincipale f(FabriqueSurvey(), {});
  f.NouveauReseau();
  auto* doc = dynamic_cast<TDocumentSurvey*>(f.Gestion().Reseau());
  ASSERT_NE(doc, nullptr);
  survey::TReseau& r = doc->Reseau();
  survey::TCavite* c = CaviteLambert93(r, 5);
  drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(c);
  ASSERT_NE(annexe, nullptr);
  // One offset takes the current watermark colour and one another colour, to show that only the
  // first follows the change.
  drawing::TDonneesEcart* ancienne = annexe->LeDessinPlani->ListeEcarts.Add(std::make_unique<drawing::TDonneesEcart>());
  ancienne->CouleurFiligr = ContexteApp().Config.CouleurFiligrane;
  drawing::TDonneesEcart* autre = annexe->LeDessinPlani->ListeEcarts.Add(std::make_unique<drawing::TDonneesEcart>());
  autre->CouleurFiligr = 0x123456;
  f.AfficheListeCavites(true);
  // Coordinates are shown in the table before the change; the check at the end sees that they
  // still are.
  f.findChild<QToolButton*>("CoordBtn")->click();
  r.CalculeReseau();
  // A convergence near zero would leave the stations in place, and then the comparison below would
  // prove nothing.
  ASSERT_GT(std::fabs(c->CalculeConvergence()), 0.001) << "a convergence that moves the stations";
  const std::vector<foundation::TPointTopo> avant = Stations(*c);
  survey::ContexteSurvey().Document.DocumentModifie = false;
  // The flag and the messages are cleared, so what follows counts only what the configuration
  // does.
  g.dialogues.Clear();

  // Scripts the next modal window: the Europe region, a green watermark, then OK.
  essai::SurLaFenetreModale([](QDialog& d) {
    d.findChild<QComboBox*>("ContinentBox")->setCurrentText("Europe");
    d.findChild<views::TCadreCouleur*>("CouleurFiligr")->FixeCouleur(0x00FF00);
    d.findChild<QPushButton*>("OKBtn")->click();
  });
  f.findChild<QAction*>("Configuration")->trigger();
  EXPECT_EQ(projections::ContexteProjections().RegionCourante, 6);
  // Only one message: the notice that the network's projection is not in the region's list.
  ASSERT_EQ(g.dialogues.Messages().size(), 1u);
  EXPECT_EQ(g.dialogues.Messages()[0],
            "La projection LT 93 utilisée pour ce réseau ne figure pas dans la liste des projections. Vérifiez que la "
            "liste des projections utilisée est la bonne (menu configuration)");
  EXPECT_EQ(ancienne->CouleurFiligr, 0x00FF00u);
  EXPECT_EQ(autre->CouleurFiligr, 0x123456u);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);

  r.CalculeReseau();
  // Computing again shows no further message.
  EXPECT_EQ(g.dialogues.Messages().size(), 1u) << "the convergence is computed";
  const std::vector<foundation::TPointTopo> apres = Stations(*c);
  ASSERT_EQ(apres.size(), avant.size());
  // Each station is within 1e-6 of where it was before the region changed.
  for (size_t i = 0; i < avant.size(); ++i) {
    EXPECT_NEAR(apres[i].X, avant[i].X, 1e-6) << i;
    EXPECT_NEAR(apres[i].Y, avant[i].Y, 1e-6) << i;
    EXPECT_NEAR(apres[i].Z, avant[i].Z, 1e-6) << i;
  }
  // The table shows them, its columns as they were.
  EXPECT_TRUE(f.findChild<QToolButton*>("CoordBtn")->isChecked());
  f.Gestion().LibereReseau();
}

// More decimals while the coordinates are shown: the rows show them at once.
TEST(DocumentSurvey, ConfigurationDecimalesRafraichitLesCoordonnees) {
  Gardes g;
  TFichePrincipale f(FabriqueSurvey(), {});
  f.NouveauReseau();
  auto* doc = dynamic_cast<TDocumentSurvey*>(f.Gestion().Reseau());
  ASSERT_NE(doc, nullptr);
  CaviteLambert93(doc->Reseau(), 3);
  f.AfficheListeCavites(true);
  f.findChild<QToolButton*>("CoordBtn")->click();
  survey::ContexteSurvey().Affichage.DecimalesCoord = 1;
  // The row texts are invalidated so that they are formatted again with one decimal.
  f.Zone().InvalideTextesVisees();
  const auto x = [&] { return f.Zone().Modele().data(f.Zone().Modele().index(2, 9)).toString().trimmed(); };
  // Length minus the index of the dot counts the digits after it plus one: "123.4" gives 5 - 3 =
  // 2, so one decimal.
  ASSERT_EQ(x().size() - x().indexOf('.'), 2) << x().toStdString();
  essai::SurLaFenetreModale([](QDialog& d) {
    d.findChild<QSpinBox*>("UDDeci")->setValue(3);
    d.findChild<QPushButton*>("OKBtn")->click();
  });
  f.findChild<QAction*>("Configuration")->trigger();
  // Three decimals now, without another invalidation: "123.456" gives 7 - 3 = 4.
  EXPECT_EQ(x().size() - x().indexOf('.'), 4) << x().toStdString();
  f.Gestion().LibereReseau();
}

// The table lists the splay shots after opening as it did when the document
// was saved (kept in the companion file); a companion file that does not say
// leaves the table as it is.
TEST(DocumentSurvey, AffichageDesViseesDHabillageGardeAvecLeDocument) {
  Gardes g;
  testsupport::DossierTemp dossier;
  TFichePrincipale f(FabriqueSurvey(), {});
  f.NouveauReseau();
  auto* doc = dynamic_cast<TDocumentSurvey*>(f.Gestion().Reseau());
  ASSERT_NE(doc, nullptr);
  AjouteCaviteEssai(doc->Reseau(), "Igue", 3);
  survey::TCavite* c = doc->Reseau().UneCavite(1);
  auto h = std::make_unique<survey::TViseeHabi>();
  h->Long = 1;
  c->LaVisee(1)->AjouteViseeHabi(std::move(h));
  c->ReGenereListePoints(false);
  f.AfficheListeCavites(true);
  auto* entete = f.findChild<QTableView*>("VisuVisees")->horizontalHeader();
  const auto titre = [&] { return f.Zone().Modele().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(); };
  ASSERT_EQ(titre(), "Point Visé  +");
  // The header of column 1 toggles the splays: the click shows them, giving 3 shots plus 1 splay,
  // 4 rows.
  emit entete->sectionClicked(1);
  ASSERT_EQ(f.Zone().Table().Nombre(), 4);

  const std::string chemin = dossier.Fichier("igue.cav");
  survey::ContexteSurvey().Document.DocumentModifie = true;
  survey::ContexteSurvey().Document.DemandeNomFichier = true;
  g.dialogues.QueueFile(chemin);
  ASSERT_TRUE(f.EnregistreDocument());
  // As at the next start of the program: the table hides them.
  f.Zone().AfficheViseesHab = false;
  // Opening takes the setting from the companion file saved with the document: "-" and 4 rows,
  // splays shown.
  f.OuvreDocument(chemin);
  EXPECT_EQ(titre(), "Point Visé  -");
  EXPECT_EQ(f.Zone().Table().Nombre(), 4);

  // Hidden when saved: hidden after opening.
  emit entete->sectionClicked(1);
  // The second click hides the splays before saving again.
  survey::ContexteSurvey().Document.DocumentModifie = true;
  ASSERT_TRUE(f.EnregistreDocument());
  f.Zone().AfficheViseesHab = true;
  f.OuvreDocument(chemin);
  EXPECT_EQ(titre(), "Point Visé  +");
  EXPECT_EQ(f.Zone().Table().Nombre(), 3);

  // Without companion file, as it is.
  ASSERT_TRUE(platform::RemoveFile(platform::ChangeExtension(chemin, ".CFG")));
  // Once the companion file with the .CFG extension is gone, the flag set here decides what the
  // table shows after opening.
  f.Zone().AfficheViseesHab = true;
  f.OuvreDocument(chemin);
  EXPECT_EQ(titre(), "Point Visé  -");
  // Every message shown during the test was an information.
  for (const platform::ScriptedDialogs::Shown& m : g.dialogues.Log())
    EXPECT_EQ(m.kind, platform::MessageKind::Information) << m.text;
  f.Gestion().LibereReseau();
}
