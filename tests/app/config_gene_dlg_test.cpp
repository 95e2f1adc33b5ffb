// The settings dialog driven through its controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "app/commun/config_generale.h"
#include "app/document/config_gene_dlg.h"
#include "drawing/objet_trait.h"
#include "platform/scripted_dialogs.h"
#include "survey/contexte_document.h"
#include "survey/ports_survey.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/garde_contextes.h"
#include "views/motifs/cadre_couleur.h"
#include "views/motifs/cadres_traits.h"
#include "app/commun/contexte_app.h"
#include "survey/contexte_survey.h"

using namespace app;

namespace {

// Each test's guard: `contextes` restores the shared contexts, and `dialogues` answers file,
// colour and message dialogs from its queues and logs them. `gardeDialogues` is declared after
// `dialogues` because members are built in declaration order, so the object it refers to exists
// first; destruction runs in reverse, so the scoped guard ends before `dialogues`.
struct Gardes {
  testsupport::GardeContextes contextes;
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs gardeDialogues{dialogues};
};

// Finds a child widget by object name. `EXPECT_NE` records a failure naming the control but lets
// the test go on, so null is returned when no child has that name.
template <class T>
T* Controle(QWidget& w, const char* nom) {
  T* t = w.findChild<T*>(QString::fromLatin1(nom));
  EXPECT_NE(t, nullptr) << nom;
  return t;
}

// The position (0 to 2) shown by an input-order group.
int Position(QWidget& d, const char* groupe) {
  // Checks the radio buttons named group plus digit, e.g. "RdgAzim" + "1" gives "RdgAzim1", and
  // returns the first checked index. Returns -1 when none of the three is checked.
  for (int p = 0; p < 3; ++p)
    if (Controle<QRadioButton>(d, (std::string(groupe) + std::to_string(p)).c_str())->isChecked()) return p;
  return -1;
}

// A press then a release at the widget's centre, for controls that react to the mouse rather than
// to a `click()` slot (the file edit, the colour frames). `sendEvent` delivers each event at once,
// so any dialog the click opens has run before this returns.
void CliqueSouris(QWidget* w) {
  const QPointF centre(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent appui(QEvent::MouseButtonPress, centre, w->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // After the release no button is held, hence `Qt::NoButton` for the buttons state.
  QMouseEvent relache(QEvent::MouseButtonRelease, centre, w->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &appui);
  QApplication::sendEvent(w, &relache);
}

}  // namespace

TEST(ConfigGeneDlg, SansFichierDeReglagesAfficheLesValeursIntegrees) {
  Gardes g;
  testsupport::DossierTemp dossier;
  // The settings are reset and then read from a file that does not exist, so the dialog can only
  // show built-in values.
  ContexteApp().Config = ConfigGenerale();
  LitConfigGenerale(dossier.Fichier("absent.ini"));
  TConfigGeneDlg d;
  d.show();
  EXPECT_EQ(d.windowTitle(), "Configuration du logiciel");
  // The built-in order puts azimuth, slope and length at positions 0, 1 and 2.
  EXPECT_EQ(Position(d, "RdgAzim"), 0);
  EXPECT_EQ(Position(d, "RdgPente"), 1);
  EXPECT_EQ(Position(d, "RdgLong"), 2);
  // Positions are shown from 1: the button for position 0 reads "1".
  EXPECT_EQ(Controle<QRadioButton>(d, "RdgAzim0")->text(), "1");
  EXPECT_EQ(Controle<QSpinBox>(d, "UDDeci")->value(), 1);
  // An empty pattern-file setting shows this placeholder, and the button that clears the file
  // stays hidden.
  EXPECT_EQ(Controle<QLineEdit>(d, "EditFichierMtf")->text(), "Aucun fichier utilisé");
  EXPECT_FALSE(Controle<QPushButton>(d, "AucunFichBtn")->isVisible());
  EXPECT_EQ(Controle<views::TCadreCouleur>(d, "CouleurFiligr")->Couleur(), 0xC0C0C0u);
  EXPECT_EQ(Controle<QComboBox>(d, "ContinentBox")->currentText(), "France");
  // Ten regions, with the first one, index 0, selected by default.
  EXPECT_EQ(Controle<QComboBox>(d, "ContinentBox")->count(), 10);
  EXPECT_TRUE(Controle<QCheckBox>(d, "DecliAutoChk")->isChecked());
  EXPECT_FALSE(Controle<QCheckBox>(d, "TopoFilChk")->isChecked());
  EXPECT_TRUE(Controle<QRadioButton>(d, "MoletteRdg0")->isChecked());
  EXPECT_TRUE(Controle<QCheckBox>(d, "PourTousChk")->isChecked());
}

TEST(ConfigGeneDlg, OrdreDeSaisieEtValidation) {
  Gardes g;
  ContexteApp().Config = ConfigGenerale();
  // Decimals start at 1 so that the later change to 3 can be seen.
  survey::ContexteSurvey().Affichage.DecimalesCoord = 1;
  TConfigGeneDlg d;
  d.show();
  // The slope to position 1 while the azimuth holds it: the azimuth goes to 2.
  Controle<QRadioButton>(d, "RdgPente0")->click();
  // Trace: before the click the positions are {0,1,2}. The slope takes position 0 from the
  // azimuth, and the azimuth takes the slope's old position 1.
  EXPECT_EQ(Position(d, "RdgAzim"), 1);
  EXPECT_EQ(Position(d, "RdgPente"), 0);
  EXPECT_EQ(Position(d, "RdgLong"), 2);
  // The length to position 2: the azimuth takes the free position 3.
  Controle<QRadioButton>(d, "RdgLong1")->click();
  EXPECT_EQ(Position(d, "RdgAzim"), 2);
  // These changes live only in the controls until OK is pressed.
  Controle<QSpinBox>(d, "UDDeci")->setValue(3);
  Controle<QCheckBox>(d, "TopoFilChk")->setChecked(true);
  Controle<QRadioButton>(d, "MoletteRdg1")->setChecked(true);
  Controle<QComboBox>(d, "ContinentBox")->setCurrentText("Europe");
  // A pattern file chosen through a click on the edit.
  g.dialogues.QueueFile("/motifs/mes motifs.mtf");
  CliqueSouris(Controle<QLineEdit>(d, "EditFichierMtf"));
  EXPECT_EQ(Controle<QLineEdit>(d, "EditFichierMtf")->text(), "/motifs/mes motifs.mtf");
  EXPECT_TRUE(Controle<QPushButton>(d, "AucunFichBtn")->isVisible());
  // The filter the dialog asked for, read from the scripted dialogs' log.
  EXPECT_EQ(g.dialogues.Log().back().options.Filter, "fichiers de motifs et fontes (*.mtf)|*.mtf");

  int region = -1;
  // The services are saved and put back around OK, so the callback that captures the local
  // `region` does not outlive it.
  ServicesConfig sauve = ContexteApp().Services;
  ContexteApp().Services.ChangeListeProjections = [&](int32_t r) { region = r; };
  Controle<QPushButton>(d, "OKBtn")->click();
  ContexteApp().Services = sauve;
  const ConfigGenerale& c = ContexteApp().Config;
  EXPECT_EQ(c.PosAzimut, 2);
  EXPECT_EQ(c.PosPente, 0);
  EXPECT_EQ(c.PosLongueur, 1);
  // The entry at each position names the measure shown there. With positions azimuth 2, slope 0
  // and length 1, position 0 holds slope (1), position 1 holds length (2) and position 2 holds
  // azimuth (0).
  EXPECT_EQ(c.OrdreSaisie, (std::array<int32_t, 3>{1, 2, 0}));
  EXPECT_EQ(survey::ContexteSurvey().Affichage.DecimalesCoord, 3);
  EXPECT_TRUE(c.SaisieTopofil);
  EXPECT_TRUE(c.SensMolette);
  // "Europe" is index 6 of the region list, and OK hands that index to the projection-list
  // service.
  EXPECT_EQ(c.RegionProjections, 6);
  EXPECT_EQ(region, 6);
  EXPECT_EQ(c.FichierMotifsDefaut, "/motifs/mes motifs.mtf");
}

TEST(ConfigGeneDlg, AnnulerNeChangeRienEtAucunFichierVideLeNom) {
  Gardes g;
  ContexteApp().Config = ConfigGenerale();
  ContexteApp().Config.FichierMotifsDefaut = "/motifs/a.mtf";
  TConfigGeneDlg d;
  d.show();
  EXPECT_EQ(Controle<QLineEdit>(d, "EditFichierMtf")->text(), "/motifs/a.mtf");
  // The decimals are changed in the control only; Cancel must leave the stored value at 1.
  Controle<QSpinBox>(d, "UDDeci")->setValue(0);
  Controle<QPushButton>(d, "AucunFichBtn")->click();
  EXPECT_EQ(Controle<QLineEdit>(d, "EditFichierMtf")->text(), "Aucun fichier utilisé");
  Controle<QPushButton>(d, "AnnulerBtn")->click();
  EXPECT_EQ(ContexteApp().Config.FichierMotifsDefaut, "/motifs/a.mtf");
  EXPECT_EQ(survey::ContexteSurvey().Affichage.DecimalesCoord, 1);

  // A fresh dialog reads the setting, still "/motifs/a.mtf". Clearing it and pressing OK stores an
  // empty string, not the placeholder text.
  TConfigGeneDlg d2;
  d2.show();
  Controle<QPushButton>(d2, "AucunFichBtn")->click();
  Controle<QPushButton>(d2, "OKBtn")->click();
  EXPECT_TRUE(ContexteApp().Config.FichierMotifsDefaut.empty());
}

// "Nombre de décimales" typed beyond its bounds: the keystroke is refused
// and a message says the bounds; OK keeps the value it had.
TEST(ConfigGeneDlg, DecimalesHorsBornesDitLesBornes) {
  Gardes g;
  ContexteApp().Config = ConfigGenerale();
  survey::ContexteSurvey().Affichage.DecimalesCoord = 2;
  TConfigGeneDlg d;
  d.show();
  auto* deci = Controle<QSpinBox>(d, "UDDeci");
  deci->setFocus();
  // With the text selected, the typed key replaces it instead of being appended.
  deci->selectAll();
  QKeyEvent quatre(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
  QApplication::sendEvent(deci, &quatre);
  // Lets any queued handling, such as the message, run before the checks.
  QApplication::processEvents();
  EXPECT_EQ(g.dialogues.Messages(),
            (std::vector<std::string>{"« Nombre de décimales » va de 0 à 3 : 4 n'est pas accepté."}));
  EXPECT_EQ(deci->value(), 2);
  // A number within the bounds is taken without a word.
  deci->selectAll();
  QKeyEvent trois(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
  QApplication::sendEvent(deci, &trois);
  QApplication::processEvents();
  // The count is still one: the accepted "3" added no message.
  EXPECT_EQ(g.dialogues.Messages().size(), 1u);
  EXPECT_EQ(deci->value(), 3);
  Controle<QPushButton>(d, "OKBtn")->click();
  EXPECT_EQ(survey::ContexteSurvey().Affichage.DecimalesCoord, 3);
}

// The style frames read the settings' styles and give them back: a changed
// frame its pen colour, dash and width, an untouched one the stored values,
// even a dash no frame shows.
TEST(ConfigGeneDlg, CadresDesStylesTopo) {
  Gardes g;
  ContexteApp().Config = ConfigGenerale();
  // Style 42 is a dash no combo entry shows; it must come back unchanged.
  ContexteApp().Config.TraitViseesAnnexes.StylePlume = 42;
  ContexteApp().Config.PointsSurface.TailleDesign = 3;
  TConfigGeneDlg d;
  d.show();
  auto* axe = Controle<views::TCadreTraitsTopo>(d, "CadreAxe");
  EXPECT_EQ(axe->title(), "axe du cheminement");
  // The axis frame starts from the settings' built-in pen colour.
  EXPECT_EQ(axe->UnTrait->CouleurPlume, 0x0000FFu);
  auto* surface = Controle<views::TCadreDefPtSurf>(d, "CadreDefPtSurf");
  EXPECT_TRUE(Controle<QCheckBox>(*surface, "CercleBox")->isChecked());
  EXPECT_EQ(Controle<QSpinBox>(*surface, "UpDown2")->value(), 3);

  Controle<QSpinBox>(*axe, "EpaisseurUD")->setValue(5);
  Controle<QComboBox>(*axe, "StyleTraitBox")->setCurrentIndex(1);
  // Queued answer for the colour dialog that the mouse click on the surface frame's colour box
  // opens.
  g.dialogues.QueueColour(0x00FF00);
  CliqueSouris(Controle<views::TCadreCouleur>(*surface, "CadreCouleur"));
  Controle<QCheckBox>(*surface, "CercleBox")->setChecked(false);
  Controle<QSpinBox>(*surface, "UpDown2")->setValue(7);
  Controle<QPushButton>(d, "OKBtn")->click();
  const ConfigGenerale& c = ContexteApp().Config;
  EXPECT_EQ(c.TraitAxe.EpaisseurPlume, 5);
  EXPECT_EQ(c.TraitAxe.StylePlume, 1);
  // The axis colour was never touched, so it keeps its stored value while width and dash change.
  EXPECT_EQ(c.TraitAxe.CouleurPlume, 0x0000FFu);
  EXPECT_EQ(c.TraitViseesAnnexes.StylePlume, 42);
  // The envelope frame was never touched, so the written style equals the built-in one.
  EXPECT_EQ(c.TraitEnveloppe, TraitEnveloppeDefaut());
  EXPECT_EQ(c.PointsSurface.Trait.CouleurPlume, 0x00FF00u);
  EXPECT_FALSE(c.PointsSurface.TracerCercle);
  EXPECT_EQ(c.PointsSurface.TailleDesign, 7);
}
