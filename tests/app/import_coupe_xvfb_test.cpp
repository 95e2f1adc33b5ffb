// The import of a long section from another document, as a caver does it:
// the test runs itself again on an Xvfb server of its own (xcb platform, the
// Qt dialogs), opens document A in the main window, clicks GestionCoupesBtn
// and "Importer une coupe depuis un autre fichier" with xdotool, types B's
// path into the file dialog and Return; the message names the section, and
// A saved with EnregistreButton and read again holds it on its own shots.
// Skipped where Xvfb or xdotool is missing.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>

#include "drawing/annexe_cavite.h"
#include "drawing/contexte_drawing.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/liste_mtf.h"
#include "foundation/flux.h"
#include "platform/files.h"
#include "platform/qt/qt_dialogs.h"
#include "survey/cavite.h"
#include "survey/contexte_reseau.h"
#include "survey/contexte_survey.h"
#include "survey/reseau.h"
#include "tests/app/vues_essai.h"
#include "tests/document/paire_olivier.h"
#include "tests/support/oracles.h"
#include "tests/support/sous_xvfb.h"

namespace {

using testsupport::Attend;
using testsupport::Clique;
using testsupport::Peint;
using testsupport::QuandModal;
using testsupport::Xdotool;

using namespace essaivues;

constexpr const char* kSousXvfb = "GRAVELUNE_IMPORT_COUPE_SOUS_XVFB";

bool Enregistre(survey::TReseau& r, const std::string& chemin) {
  foundation::TFluxMemoire flux;
  return r.Ecrit(flux) && platform::WriteFileAtomic(chemin, flux.Octets());
}

// A: Olivier.tro.  B: the same with a branch, and a partial developed
// section on three shared shots with a line drawn on them.
bool EcritDocuments(const std::string& a, const std::string& b, const std::string& dossier) {
  const std::string tro = dossier + "/branche.tro";
  EcritOctets(tro, paireolivier::OlivierAvecBranche());
  {
    std::unique_ptr<survey::TReseau> r = paireolivier::Importe(tro);
    if (!r) return false;
    survey::TCavite& c = *r->LaCaviteActive;
    drawing::TAnnexeDessinCavite& an = *drawing::AnnexeDessin(&c);
    drawing::TDonneesCoupeLong* s = an.LesCoupesLong.AjouteDonneeCoupe(
        foundation::TTypeDeDessin::tddAltiDev, drawing::TViseesDeRef(&c.Visees), true, "coupe commune");
    for (const char* code : {"OL6-OL10", "OL10-OL11", "OL11-OL12"}) s->AjouteViseeCoupe(paireolivier::V(c, code));
    auto ligne = std::make_unique<drawing::TObjetDonneesBasique>();
    ligne->MotifDessin = drawing::ContexteDrawing().Dessin.ListesMtfReseau->ListeTraits.UnObjet(0);
    ligne->AjoutePointDessin(false, 1, 0)->VisRefDessin = paireolivier::V(c, "OL6-OL10");
    ligne->AjoutePointDessin(false, 2, 0)->VisRefDessin = paireolivier::V(c, "OL11-OL12");
    s->ListeDonneesDessin.AjouteDonneesDessin(std::move(ligne));
    if (!Enregistre(*r, b)) return false;
  }
  std::unique_ptr<survey::TReseau> r = paireolivier::Importe(paireolivier::OlivierFixture());
  return r && Enregistre(*r, a);
}

QPoint Centre(QWidget& w) { return w.mapToGlobal(w.rect().center()); }

void SurLeServeur() {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  Environnement env;
  platform::QtDialogs dialogues;
  platform::ScopedDialogs vraisDialogues(dialogues);
  const std::string a = env.dossier.Fichier("A.cav"), b = env.dossier.Fichier("B.cav");
  {
    survey::GardeContexteReseau reseau;
    survey::GardeContexteCalcul calcul;
    ASSERT_TRUE(EcritDocuments(a, b, env.dossier.Chemin()));
  }
  TFichePrincipale f(FabriqueSurvey(), {a});
  f.show();
  f.move(0, 0);
  f.resize(1200, 900);
  ASSERT_TRUE(Attend([&] { return ReseauDe(f) && ReseauDe(f)->NombreCavites() == 2; }));
  ASSERT_TRUE(Attend([&] { return f.windowHandle() && f.windowHandle()->isExposed(); }));
  auto* gestion = Controle<QToolButton>(f, "GestionCoupesBtn");
  ASSERT_NE(gestion, nullptr);
  ASSERT_TRUE(Attend([&] { return gestion->isEnabled() && gestion->isVisible(); }));

  // The file dialog: B's path typed, then Return; the message read, then
  // Return.
  bool fichierTape = false;
  std::string message;
  QuandModal<QFileDialog>([&](QFileDialog&) {
    fichierTape = Xdotool({"type", "--delay", "20", QString::fromStdString(b)}) && Xdotool({"key", "Return"});
    QuandModal<QMessageBox>([&](QMessageBox& m) {
      message = m.text().toStdString();
      Xdotool({"key", "Return"});
    });
  });
  bool clique = false;
  QObject::connect(gestion, &QToolButton::clicked, [&] { clique = true; });
  Peint(f);
  ASSERT_TRUE(Clique(Centre(*gestion)));
  ASSERT_TRUE(Attend([&] { return clique; })) << "GestionCoupesBtn à " << Centre(*gestion).x() << ","
                                              << Centre(*gestion).y();
  auto* menu = f.findChild<QMenu*>("PopUpMenuCoupes");
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Attend([&] { return menu->isVisible() && menu->windowHandle() && menu->windowHandle()->isExposed(); }));
  QAction* importe = menu->findChild<QAction*>("ImportCoupe");
  ASSERT_NE(importe, nullptr);
  EXPECT_EQ(importe->text().toStdString(), "Importer une coupe depuis un autre fichier");
  ASSERT_TRUE(Clique(menu->mapToGlobal(menu->actionGeometry(importe).center())));
  ASSERT_TRUE(Attend([&] { return !message.empty() && !QApplication::activeModalWidget(); }));
  EXPECT_TRUE(fichierTape);
  EXPECT_EQ(message, "La coupe coupe commune a été importée dans la cavité");
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);

  // Saved with the button, as a person does.
  auto* enregistre = Controle<QToolButton>(f, "EnregistreButton");
  ASSERT_NE(enregistre, nullptr);
  ASSERT_TRUE(Attend([&] { return enregistre->isEnabled(); }));
  ASSERT_TRUE(Clique(Centre(*enregistre)));
  ASSERT_TRUE(Attend([&] { return !survey::ContexteSurvey().Document.DocumentModifie; }));

  // A read again: the section on A's shots of the same names, with its line.
  survey::GardeContexteReseau reseau;
  survey::GardeContexteCalcul calcul;
  auto relu = std::make_unique<survey::TReseau>();
  ASSERT_TRUE(relu->LitFichier(a));
  survey::TCavite& c = *relu->UneCavite(1);
  const drawing::TAnnexeDessinCavite& an = *drawing::AnnexeDessin(&c);
  const drawing::TDonneesCoupeLong* s = an.LesCoupesLong.Last();
  ASSERT_EQ(s->DesignCoupe, "coupe commune");
  ASSERT_EQ(s->ViseesCoupe.Count(), 3);
  EXPECT_EQ(s->LaViseeCoupe(0), paireolivier::V(c, "OL6-OL10"));
  EXPECT_EQ(s->LaViseeCoupe(2), paireolivier::V(c, "OL11-OL12"));
  EXPECT_EQ(s->ListeDonneesDessin.LesMultiPoints.Count(), 1);
  relu.reset();
}

TEST(ImportCoupeXvfb, CoupeDUnAutreFichierParLeBoutonDesCoupes) {
  if (qEnvironmentVariableIsSet(kSousXvfb)) {
    SurLeServeur();
    return;
  }
  EXIGE_PROGRAMMES("Xvfb");
  EXIGE_PROGRAMMES("xdotool");
  testsupport::RelanceSousXvfb(kSousXvfb, QStringLiteral("ImportCoupeXvfb.*"), 6 * testsupport::kAttenteMs);
}

}  // namespace
