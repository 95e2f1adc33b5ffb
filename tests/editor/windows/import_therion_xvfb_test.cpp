// A Therion scrap brought into the plan editor on a real X server: the test
// runs itself again on an Xvfb server of its own (xcb platform, the Qt
// dialogs), imports M1b.th, opens the plan editor, clicks its Therion
// button ("Th2", clicked through the toolkit), types the scrap's path into the file dialog with xdotool and Return; in
// the preview, every named station's red label is drawn beside the pixel
// of the survey station of that name, and "Incorporer" is clicked with the
// mouse; the scrap's lines are then the plan's.  Skipped where Xvfb or
// xdotool is missing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/therion/scrap_th2.h"
#include "editor/windows/fiche_dessin_general.h"
#include "editor/windows/fiche_import_dessin_th.h"
#include "formats/contexte_formats.h"
#include "formats/import/import_autres.h"
#include "formats/import/import_fichier_autre.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/qt/qt_dialogs.h"
#include "survey/cavite.h"
#include "survey/contexte_reseau.h"
#include "survey/contexte_survey.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "tests/editor/windows/outils_editeur.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"
#include "tests/support/sous_xvfb.h"
#include "tests/support/fixtures.h"

namespace {

using testsupport::Attend;
using testsupport::Clique;
using testsupport::Peint;
using testsupport::QuandModal;
using testsupport::Xdotool;

constexpr const char* kSousXvfb = "GRAVELUNE_IMPORT_TH2_SOUS_XVFB";
const testsupport::DossierFixtures kTherion("therion");

bool Rouge(QRgb c) { return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90; }

class ImportTherionXvfb : public essaifenetres::BaseEditeurs {
 protected:
  void SurLeServeur() {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    platform::QtDialogs vrais;
    platform::ScopedDialogs garde(vrais);
    formats::ContexteFormats().Import.DossierMemoireGaleries = dossier_.Chemin();
    auto reseau = std::make_unique<survey::TReseau>();
    reseau->CreeCaviteSurface();
    ASSERT_TRUE(formats::ImporteFichierAutre(kTherion + "M1b.th", formats::TypeImportTopoDroid, false, reseau.get()));
    reseau->LaCaviteActive = reseau->CaviteImportee;
    reseau->CalculeReseau();
    survey::ContexteSurvey().Document.ReseauCourant = reseau.get();
    survey::TCavite& cavite = *reseau->LaCaviteActive;

    auto f = OuvreEditeur<editor::TFicheDessinGeneral>();
    f->move(0, 0);
    ASSERT_TRUE(Attend([&] { return f->windowHandle() && f->windowHandle()->isExposed(); }));

    bool tape = false, incorpore = false;
    int etiquettes = 0, manquees = 0;
    std::string sansEtiquette, message;
    QuandModal<QFileDialog>([&](QFileDialog&) {
      tape = Xdotool({"type", "--delay", "20", QString::fromStdString(kTherion + "M1b-plan.th2")}) &&
             Xdotool({"key", "Return"});
      // The scrap's entrances have no pattern of their own: one message
      // names them before the preview, answered with Return.
      QuandModal<QMessageBox>([&](QMessageBox& boite) {
        message = boite.text().toStdString();
        Xdotool({"key", "Return"});
        QuandModal<editor::TFicheImportDessinTh>([&](editor::TFicheImportDessinTh& apercu) {
          ASSERT_TRUE(Attend([&] { return apercu.Calage.HelmertOK && apercu.BaseDessin->width() > 0; }));
          Peint(apercu);
          const QImage image = apercu.BaseDessin->grab().toImage();
          // Each station's name is written in red up and to the right of its
          // mark: red there, beside the survey station of that name.
          std::vector<const survey::TPointSpeleo*> sondage(cavite.ListePoints.begin(), cavite.ListePoints.end());
          sondage.insert(sondage.end(), cavite.ListeEntrees.begin(), cavite.ListeEntrees.end());
          for (const survey::TPointSpeleo* s : sondage) {
            bool nomme = false;
            for (const editor::TStationTh& t : apercu.UnDessinTh2->ListeStations)
              nomme = nomme || t.NomStation == s->DesignPTopo;
            if (!nomme) continue;
            const foundation::TPoint e = foundation::PtTopoVersEcran(foundation::PtTopoXY(s->X, s->Y));
            // A station at the picture's right or top edge has its label
            // outside the picture (the view fits the stations to it).
            if (e.X < 0 || e.Y < 0 || e.X + 40 >= image.width() || e.Y - 22 < 0 || e.Y >= image.height()) continue;
            bool rouge = false;
            int noirs = 0;
            for (int y = e.Y - 22; y <= e.Y + 2; ++y)
              for (int x = e.X + 6; x <= e.X + 40; ++x) {
                rouge = rouge || (image.valid(x, y) && Rouge(image.pixel(x, y)));
                noirs += image.valid(x, y) && qGray(image.pixel(x, y)) < 60;
              }
            // A label under the scrap's own drawing (a pit's teeth, drawn
            // black on white over it) is hidden by it.
            if (!rouge && noirs > 0) continue;
            ++etiquettes;
            if (!rouge) {
              ++manquees;
              sansEtiquette += s->DesignPTopo + " (" + std::to_string(e.X) + ", " + std::to_string(e.Y) + " sur " +
                               std::to_string(image.width()) + ") ";
            }
          }
          incorpore = Clique(apercu.IncorporeBtn->mapToGlobal(apercu.IncorporeBtn->rect().center()));
        });
      });
    });
    Peint(*f);
    // Clicked by the toolkit (its place on the screen is not the point).
    f->ImportTherionBtn->click();
    ASSERT_TRUE(Attend([&] { return !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(tape);
    EXPECT_EQ(message, "Types Thérion sans motif de leur nom, dessinés avec le motif de secours : point entrance");
    EXPECT_TRUE(incorpore);
    // The 24 stations, but those on the edge or under the drawing.
    EXPECT_GE(etiquettes, 22);
    EXPECT_EQ(manquees, 0) << sansEtiquette;
    EXPECT_EQ(Plan(&cavite).ListeDonneesDessin.LesMultiPoints.Count(), 79);
    EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
    f->close();
    f.reset();
    survey::ContexteSurvey().Document.ReseauCourant = &N.R();
  }

  testsupport::DossierTemp dossier_;
  survey::GardeContexteReseau contexteReseau_;
};

TEST_F(ImportTherionXvfb, ScrapDeM1bIncorporeDansLePlan) {
  if (qEnvironmentVariableIsSet(kSousXvfb)) {
    SurLeServeur();
    return;
  }
  EXIGE_PROGRAMMES("Xvfb");
  EXIGE_PROGRAMMES("xdotool");
  testsupport::RelanceSousXvfb(kSousXvfb, QStringLiteral("ImportTherionXvfb.*"), 8 * testsupport::kAttenteMs);
}

}  // namespace
