// The export commands of the main window, driven through its menu and tool
// bar on a small cave: the coordinate-system check of the KML and GPX
// commands, the KML objects window, the GPX surface-point question, the
// Google Earth button's preview and the DXF, CSV and VTopo files.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

#include "app/application.h"
#include "app/document/document_survey.h"
#include "app/echanges/objets_kml_dlg.h"
#include "app/fiche_principale.h"
#include "app/table/zone_visees.h"
#include "formats/export/kml/export_kml.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "projections/contexte_projections.h"
#include "projections/regions.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/galerie.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "tests/app/outils_fenetre.h"
#include "tests/app/saisie_essai.h"
#include "tests/support/dossier_temp.h"
#include "survey/contexte_survey.h"

using namespace app;
using essai::Controle;

namespace {

// The window on a new network: the surface point "E" at a UTM 32 position and
// a cave "Igue" of n shots of 2 m going north from it.
struct FenetreExport {
  // Holds the scripted dialogs: tests queue answers and files into them, then read back their
  // messages and log.
  essai::Gardes g;
  projections::GardeProjections catalogue;
  testsupport::DossierTemp dossier;
  // f is owned by the fixture and deleted in the destructor. r points into the document held by
  // the window's manager.
  TFichePrincipale* f = nullptr;
  survey::TReseau* r = nullptr;

  // Projections and application links are set up before the window is built. NouveauReseau must
  // run before the network is fetched, and the dynamic_cast relies on the survey factory's
  // document type.
  explicit FenetreExport(int n) {
    projections::ChargeListeProjections(projections::RegionFrance);
    InstalleLiaisonsApplication();
    f = new TFichePrincipale(FabriqueSurvey(), {});
    f->NouveauReseau();
    r = &dynamic_cast<TDocumentSurvey*>(f->Gestion().Reseau())->Reseau();
    r->Nom = "Massif";
    essai::AjouteCaviteLineaire(*r, n);
    // The first surface point gets UTM zone 32 coordinates, but Projection stays empty until
    // Rattache, so KML and GPX refuse by default.
    survey::TPointSpeleo* entree = r->LesPointsSurface()->First();
    entree->X = 326903.675;
    entree->Y = 5026481.521;
    entree->Z = 3005;
    // The current file name puts the document in the temporary folder, so the GoogleEarth test can
    // check that nothing is written beside it.
    survey::ContexteSurvey().Document.NomFichierCourant = dossier.Fichier("massif.cav");
    f->AfficheListeCavites(true);
  }
  // The network is freed through the window's manager before the window itself is deleted.
  ~FenetreExport() {
    f->Gestion().LibereReseau();
    delete f;
  }
  // This sets the coordinate system that the KML, GPX and Google Earth commands check before doing
  // anything.
  void Rattache() {
    r->Projection = "UTM";
    r->NumFuseau = 32;
  }
  // Asserting that the action is enabled first makes a disabled command fail with its name,
  // instead of triggering silently to no effect.
  void Menu(const char* nom) {
    QAction* a = Controle<QAction>(*f, nom);
    ASSERT_TRUE(a->isEnabled()) << nom;
    a->trigger();
  }
  // The tests treat a file that was never written as empty text.
  std::string Fichier(const std::string& nom) const { return testsupport::LitOctets(dossier.Fichier(nom)); }
};

// The message each of the three geographic commands shows when the network has no coordinate
// system.
const std::string kSansSysteme =
    "Cette fonction n'est possible que si le réseau est rattaché à un système de coordonnées";

}  // namespace

// Without Rattache, each of KML, GPX and the Google Earth button shows the same message once. A
// log of exactly 3 entries means no file dialog was opened.
TEST(ExportFenetre, KmlEtGpxDemandentUnSystemeDeCoordonnees) {
  FenetreExport w(3);
  for (const char* nom :
       {"ExportCSV", "ExportVTopo", "ExportDXF", "ExportKml", "ExportGPX", "ExportPartie", "ExportQave"})
    EXPECT_TRUE(Controle<QAction>(*w.f, nom)->isEnabled()) << nom;
  w.Menu("ExportKml");
  w.Menu("ExportGPX");
  Controle<QToolButton>(*w.f, "GEBtn")->click();
  EXPECT_EQ(w.g.dialogues.Messages(), (std::vector<std::string>{kSansSysteme, kSansSysteme, kSansSysteme}));
  // Nothing else was asked.
  EXPECT_EQ(w.g.dialogues.Log().size(), 3u);
}

TEST(ExportFenetre, FenetreDesObjetsKml) {
  FenetreExport w(3);
  w.Rattache();
  // Each case gives: OK or cancel, the boxes to uncheck, whether a file is written, and whether
  // the surface and gallery sections appear. Unchecking all four boxes writes nothing even with
  // OK.
  struct Cas {
    bool ok;
    std::vector<const char*> decocher;
    bool ecrit, surface, cheminement;
  } cas[] = {{true, {}, true, true, true},
             {true, {"ChkbSurface"}, true, false, true},
             {true, {"ChkbSurface", "ChkbLevers", "ChkbGaleries", "ChkbDessin"}, false, false, false},
             {false, {}, false, false, false}};
  int n = 0;
  for (const Cas& k : cas) {
    SCOPED_TRACE(n);
    const std::string nom = "igue" + std::to_string(n++) + ".kml";
    // A save file is queued only when one is expected; PendingAnswers of 0 afterwards shows that
    // nothing queued was left unused.
    if (k.ecrit) w.g.dialogues.QueueFile(w.dossier.Fichier(nom));
    QStringList coches;
    QString titre;
    // The handler runs on the modal dialog once it opens: it reads the title and the initially
    // checked boxes before unchecking any.
    essai::SurLaFenetreModale([&](QDialog& d) {
      titre = d.windowTitle();
      for (QCheckBox* b : d.findChildren<QCheckBox*>())
        if (b->isChecked()) coches << b->objectName();
      for (const char* c : k.decocher) essai::Enfant<QCheckBox>(d, c)->setChecked(false);
      essai::Clic(d, k.ok ? "OkBtn" : "AnnulBtn");
    });
    w.Menu("ExportKml");
    EXPECT_EQ(titre, "Objets à mettre dans le KML");
    // Every kind is proposed.
    EXPECT_EQ(coches, (QStringList{"ChkbSurface", "ChkbLevers", "ChkbGaleries", "ChkbDessin"}));
    EXPECT_EQ(w.g.dialogues.PendingAnswers(), 0u);
    const std::string texte = w.Fichier(nom);
    EXPECT_EQ(!texte.empty(), k.ecrit);
    if (!k.ecrit) continue;
    EXPECT_EQ(texte.find("Points de surface") != std::string::npos, k.surface);
    EXPECT_EQ(texte.find("Cheminement - Galeries") != std::string::npos, k.cheminement);
  }
  // No save dialog after a cancelled or empty choice.
  int sauvegardes = 0;
  for (const auto& s : w.g.dialogues.Log()) sauvegardes += s.event == platform::ScriptedDialogs::Event::Save;
  // Only the first two cases reach the save dialog.
  EXPECT_EQ(sauvegardes, 2);
}

TEST(ExportFenetre, GpxDemandeLesPointsDeSurface) {
  FenetreExport w(3);
  w.Rattache();
  // Yes, then No, is answered to the surface-point question: waypoints appear only after Yes, and
  // track points appear both times.
  for (bool oui : {true, false}) {
    const std::string nom = oui ? "oui.gpx" : "non.gpx";
    w.g.dialogues.QueueAnswer(oui ? platform::Answer::Yes : platform::Answer::No);
    w.g.dialogues.QueueFile(w.dossier.Fichier(nom));
    w.Menu("ExportGPX");
    const std::string texte = w.Fichier(nom);
    EXPECT_EQ(texte.find("<wpt") != std::string::npos, oui) << texte;
    EXPECT_NE(texte.find("<trkpt"), std::string::npos);
  }
  ASSERT_GE(w.g.dialogues.Log().size(), 1u);
  // The first logged event is that question, asked before any file dialog.
  EXPECT_EQ(w.g.dialogues.Log()[0].event, platform::ScriptedDialogs::Event::YesNo);
  EXPECT_EQ(w.g.dialogues.Log()[0].text, "Exporter les points de surface ?");
}

TEST(ExportFenetre, GoogleEarth) {
  FenetreExport w(3);
  w.Rattache();
  // Both shell outcomes are tried; ScopedShell puts the scripted shell in place for one iteration
  // only.
  for (platform::OpenResult reponse : {platform::OpenResult::Opened, platform::OpenResult::NoProgram}) {
    platform::ScriptedShell shell(reponse);
    platform::ScopedShell garde(shell);
    Controle<QToolButton>(*w.f, "GEBtn")->click();
    // One click opens exactly one file, the preview KML, which must be complete up to its closing
    // tag.
    ASSERT_EQ(shell.Opened.size(), 1u);
    // In the program's temporary folder: nothing left beside the document.
    EXPECT_EQ(shell.Opened[0], platform::SessionTemporaryFolder() + "KmlTmp.kml");
    EXPECT_NE(testsupport::LitOctets(shell.Opened[0]).find("</kml>"), std::string::npos);
    EXPECT_FALSE(platform::FileExists(w.dossier.Fichier("KmlTmp.kml")));
  }
  // The preview asks nothing; a desktop with no program for KML files says so.
  EXPECT_EQ(w.g.dialogues.Messages(),
            (std::vector<std::string>{"Aucun programme n'est installé pour ouvrir les fichiers KML"}));
}

TEST(ExportFenetre, DxfCsvEtVTopo) {
  FenetreExport w(3);
  struct Cas {
    const char* menu;
    const char* fichier;
    const char* attendu;
  } cas[] = {{"ExportDXF", "igue.dxf", "CAV_PTLEVER"}, {"ExportCSV", "igue.csv", "A3"}, {"ExportVTopo", "igue.tro", "A3"}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.menu);
    w.g.dialogues.QueueFile(w.dossier.Fichier(k.fichier));
    // The VTopo export asks whether the names are kept.
    if (std::string(k.menu) == "ExportVTopo") w.g.dialogues.QueueAnswer(platform::Answer::Yes);
    w.Menu(k.menu);
    EXPECT_NE(w.Fichier(k.fichier).find(k.attendu), std::string::npos);
    // 0 pending answers confirms that VTopo consumed its Yes and that no other export asked an
    // unexpected question.
    EXPECT_EQ(w.g.dialogues.PendingAnswers(), 0u);
  }
}
