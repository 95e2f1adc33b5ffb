// The shot entry window, driven through its controls: from the main window's
// Add button and double click, and on its own on a small cave.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <deque>
#include <functional>

#include "app/commun/config_generale.h"
#include "app/document/document_survey.h"
#include "app/fiche_principale.h"
#include "app/saisie/liste_suite_obs_dlg.h"
#include "app/saisie/saisie_suite_et_obs_dlg.h"
#include "app/saisie/saisie_visee_dlg.h"
#include "app/table/modele_visees.h"
#include "app/table/zone_visees.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/galerie.h"
#include "survey/lever.h"
#include "survey/observation.h"
#include "survey/parties_reseau.h"
#include "survey/ports_survey.h"
#include "survey/rapport_calcul.h"
#include "survey/reseau.h"
#include "tests/app/outils_fenetre.h"
#include "tests/app/saisie_tapee.h"
#include "tests/support/oracles.h"
#include "tests/support/survex_oracle.h"
#include "app/commun/contexte_app.h"
#include "survey/contexte_survey.h"

using namespace app;
using essai::Ed;
using essai::Focus;
using essai::Gardes;
using essai::Script;
using essai::Tape;

namespace {

// Member order is construction order: the guards and survey ports exist before anything else, the
// default entry settings are reset and the window installed before TFichePrincipale is built, and
// destruction runs in reverse, so the guards outlive the main window.
struct Fenetre {
  Gardes g;
  survey::GardePortsSurvey ports;
  // The window is installed before the main window looks for it.
  struct Installe {
    Installe() {
      // Assigning a default-constructed ContexteSaisieVisee drops settings such as csPentes or
      // csNumCroissant that an earlier test changed, so each window opens on the default entry
      // settings.
      ContexteApp().SaisieVisee = ContexteSaisieVisee();
      InstalleDialogueSaisieVisee();
    }
  } installe;
  TFichePrincipale f{FabriqueSurvey(), {}};
  survey::TCavite* c = nullptr;
  // n is the number of shots in the linear cave, shown as rows 0 to n-1; selecting row n-1 makes
  // Add continue from the end of the last shot. For example, n = 4 ends on A4, so the window
  // proposes A4 to A5.
  explicit Fenetre(int n) {
    f.NouveauReseau();
    // The survey document behind the new network receives the test cave, and c keeps a pointer
    // into it for the checks.
    auto* doc = dynamic_cast<TDocumentSurvey*>(f.Gestion().Reseau());
    c = essai::AjouteCaviteLineaire(doc->Reseau(), n);
    f.AfficheListeCavites(true);
    f.Zone().SelectionneLigne(n - 1);
  }
  // The network is freed here, before the members are destroyed, so c must not be used after the
  // destructor starts.
  ~Fenetre() { f.Gestion().LibereReseau(); }
  // As a gtest rule, ASSERT_TRUE inside a void helper only returns from the helper; the calling
  // test goes on and fails on its own later checks.
  void Ajoute() {
    auto* ajout = f.findChild<QToolButton*>("AjoutButton");
    ASSERT_TRUE(ajout->isEnabled());
    ajout->click();
  }
};

}  // namespace

// Each script step answers one state of the modal window. After every accepted Enter the window is
// expected to come back proposing the next point, so the steps see A5, then A6, then A7, and the
// last step closes it with Escape.
TEST(SaisieVisee, TroisViseesTapeesPuisEchap) {
  Fenetre w(4);
  Script s;
  s.Ajoute([](TSaisieViseeDlg& d) {
    EXPECT_EQ(d.windowTitle(), "Saisie d'une visée");
    EXPECT_EQ(Ed(d, "EditStation")->text(), "A4");
    EXPECT_EQ(Ed(d, "EditVise")->text(), "A5");
    EXPECT_EQ(Focus(d), "EditAzimut");
    // Tab moves from azimuth to slope to length, and the newline validates the shot.
    Tape("123.5\t-12\t8.42\n");
  });
  s.Ajoute([](TSaisieViseeDlg& d) {
    EXPECT_EQ(Ed(d, "EditVise")->text(), "A6");
    EXPECT_EQ(Focus(d), "EditAzimut");
    // The comma must give the same 8.42 as the dot does in the first shot; the check on LaVisee(5)
    // covers this.
    Tape("10\t5\t8,42\n");  // the keypad's decimal key of a French keyboard
  });
  s.Ajoute([](TSaisieViseeDlg& d) {
    EXPECT_EQ(Ed(d, "EditVise")->text(), "A7");
    Tape("20\t0\t3\n");
  });
  s.Ajoute([](TSaisieViseeDlg&) { Tape("\x1b"); });
  s.Lance();
  // The click runs the window modally, and every script step runs inside that call, so the checks
  // below see the finished entry.
  w.Ajoute();
  // Restantes() of zero shows that all four steps ran, so the window reopened after each of the
  // three shots.
  EXPECT_EQ(s.Restantes(), 0);
  // 4 existing shots + 3 typed = 7; Escape adds nothing.
  ASSERT_EQ(w.c->Visees.Count(), 7);
  EXPECT_EQ(w.f.Zone().Table().Nombre(), 7);
  // Indices 0 to 3 hold the existing shots, so index 4 is the first typed one, A4 to A5.
  const survey::TVisee* v = w.c->LaVisee(4);
  EXPECT_EQ(v->PtOrigCalc->DesignPTopo, "A4");
  EXPECT_EQ(v->PtCalc->DesignPTopo, "A5");
  EXPECT_DOUBLE_EQ(v->Az, 123.5);
  EXPECT_DOUBLE_EQ(v->pente, -12);
  EXPECT_DOUBLE_EQ(v->Long, 8.42);
  EXPECT_DOUBLE_EQ(w.c->LaVisee(5)->Long, 8.42);
  EXPECT_EQ(w.c->LaVisee(6)->PtCalc->DesignPTopo, "A7");
  // Row 6 of the table must show the very object the cave stores, not a copy.
  EXPECT_EQ(w.f.Zone().Table().Visee(6), w.c->LaVisee(6));
}

// With the positions set to 0, 1 and 2, length comes first in focus and tab order, so
// "4.5\t270\t-3" reads as length 4.5, azimuth 270 and slope -3.
TEST(SaisieVisee, OrdreLongueurDabord) {
  Fenetre w(2);
  // These are set after the window exists but before Add, so the entry window reads them when it
  // opens.
  ContexteApp().Config.PosLongueur = 0;
  ContexteApp().Config.PosAzimut = 1;
  ContexteApp().Config.PosPente = 2;
  Script s;
  s.Ajoute([](TSaisieViseeDlg& d) {
    EXPECT_EQ(Focus(d), "EditLongueur");
    Tape("4.5\t270\t-3\n");
  });
  s.Ajoute([](TSaisieViseeDlg& d) {
    // The reopened window again puts the focus on the first field of the configured order.
    EXPECT_EQ(Focus(d), "EditLongueur");
    Tape("\x1b");
  });
  s.Lance();
  w.Ajoute();
  // 2 existing shots + 1 typed = 3.
  ASSERT_EQ(w.c->Visees.Count(), 3);
  EXPECT_DOUBLE_EQ(w.c->LaVisee(2)->Long, 4.5);
  EXPECT_DOUBLE_EQ(w.c->LaVisee(2)->Az, 270);
  EXPECT_DOUBLE_EQ(w.c->LaVisee(2)->pente, -3);
}

// Each case checks where a limit falls. A refused shot must leave the window open with the typed
// values, show exactly one message and focus the field at fault. An accepted one adds a shot and
// shows no message.
TEST(SaisieVisee, RefusGardeLaFenetreEtLaCaviteIntacte) {
  struct Cas {
    QString touches;  // typed in the azimuth, slope, length order
    int pentes;       // input type
    int zero;         // the trip's slope origin
    bool accepte;
    std::string message;
    const char* focus;
    uint8_t uniteAz = 0;  // 1: grades
  };
  const std::string az = "La valeur de l'angle azimutal doit être comprise entre -360 et +360 degrés";
  // Worked limits. Azimuth 360 passes but 360.01 fails, and in grades 400 passes but -400.5 fails.
  // Slope -90 passes but 90.5 fails. With slope origin 1 the range is 0 to 180, so 180 passes and
  // -1 fails. Input type 2 refuses a length of 4 for a height of 5 but accepts length 0, while
  // type 3 accepts the same 5 and 4.
  const Cas cas[] = {
      {"360\t0\t2", 0, 0, true, "", ""},
      {"360.01\t0\t2", 0, 0, false, az, "EditAzimut"},
      {"-360.01\t0\t2", 0, 0, false, az, "EditAzimut"},
      {"0\t-90\t2", 0, 0, true, "", ""},
      {"0\t90.5\t2", 0, 0, false,
       "La valeur de l'angle de pente doit être comprise entre -90 et +90 degrés", "EditPente"},
      {"0\t180\t2", 1, 1, true, "", ""},
      {"0\t-1\t2", 0, 1, false,
       "La valeur de l'angle de pente doit être comprise entre 0 et +180 degrés", "EditPente"},
      {"0\t5\t4", 2, 0, false, "La longueur doit être supérieure ou égale à la hauteur", "EditPente"},
      {"0\t5\t0", 2, 0, true, "", ""},
      {"0\t5\t4", 3, 0, true, "", ""},
      {"400\t0\t2", 0, 0, true, "", "", 1},
      {"-400.5\t0\t2", 0, 0, false,
       "La valeur de l'angle azimutal doit être comprise entre -400 et +400 grades", "EditAzimut", 1},
  };
  // A fresh two-shot window per case keeps the expected counts at 2 or 3 whatever earlier cases
  // did.
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.touches.toStdString());
    Fenetre w(2);
    // The default trip is shared state. Its slope origin and azimuth unit are saved here and put
    // back once the window has closed, so later cases and tests see the original values.
    survey::TLever* l = const_cast<survey::TLever*>(survey::LeverParDefaut());
    ASSERT_NE(l, nullptr);
    const int32_t zero = l->ZeroPente;
    const uint8_t unite = l->UniteAZ;
    l->ZeroPente = k.zero;
    l->UniteAZ = k.uniteAz;
    // With csMemoPentes set, the csPentes given here is the input type the window is expected to
    // open with.
    ContexteApp().SaisieVisee.ConfigSaisieCourante.csMemoPentes = true;
    ContexteApp().SaisieVisee.ConfigSaisieCourante.csPentes = k.pentes;
    Script s;
    QString focus, texte;
    // Focus and azimuth text are captured by reference while the refused window is still open;
    // Escape then closes it so that Add returns.
    s.Ajoute([&](TSaisieViseeDlg& d) {
      Tape(k.touches + "\n");
      if (!k.accepte) {
        EXPECT_TRUE(d.isVisible());
        focus = Focus(d);
        texte = Ed(d, "EditAzimut")->text();
        Tape("\x1b");
      }
    });
    // An accepted shot reopens the window for the next one, so a second step is needed to close
    // it.
    if (k.accepte) s.Ajoute([](TSaisieViseeDlg&) { Tape("\x1b"); });
    s.Lance();
    w.Ajoute();
    l->ZeroPente = zero;
    l->UniteAZ = unite;
    // One more shot only when accepted: 2 + 1 = 3, otherwise 2.
    EXPECT_EQ(w.c->Visees.Count(), k.accepte ? 3 : 2);
    EXPECT_EQ(w.f.Zone().Table().Nombre(), k.accepte ? 3 : 2);
    const auto messages = w.g.dialogues.Messages();
    if (k.accepte) {
      EXPECT_TRUE(messages.empty());
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0], k.message);
      EXPECT_EQ(focus, k.focus);
      // section('\t', 0, 0) gives the first typed field, e.g. "360.01" from "360.01\t0\t2", which
      // must still be in the azimuth edit.
      EXPECT_EQ(texte, k.touches.section('\t', 0, 0));  // typed values kept
    }
  }
}

// Correction goes through the table's double click and must edit the shot in place. The first pass
// changes azimuth and target name with OK; the second pass changes the azimuth and cancels.
TEST(SaisieVisee, CorrectionParDoubleClicEtAnnulation) {
  Fenetre w(3);
  auto* vue = w.f.findChild<QTableView*>("VisuVisees");
  ASSERT_NE(vue, nullptr);
  // A2's continuation is marked as a shaft before the correction; the same mark must still be
  // there after A2 is renamed to B2.
  w.c->LaVisee(1)->PtCalc->SuiteObs.Ecrit().SuitePossible = survey::TSuitePossible::spPuits;
  Script s;
  s.Ajoute([](TSaisieViseeDlg& d) {
    EXPECT_EQ(d.windowTitle(), "Rectification d'une visée");
    EXPECT_EQ(d.findChild<QPushButton*>("SuitesBtn")->text(), "??");
    EXPECT_EQ(Ed(d, "EditStation")->text(), "A1");
    EXPECT_EQ(Ed(d, "EditVise")->text(), "A2");
    // Shot A1 to A2 has length 2 and is shown with two decimals.
    EXPECT_EQ(Ed(d, "EditLongueur")->text(), "2.00");
    Ed(d, "EditAzimut")->setText("45");
    Ed(d, "EditVise")->setText("B2");
    d.findChild<QPushButton*>("OKBtn")->click();
  });
  s.Lance();
  // The row is selected first so the selection matches the row whose double click is emitted.
  w.f.Zone().SelectionneLigne(1);
  emit vue->doubleClicked(w.f.Zone().Modele().index(1, 0));
  EXPECT_DOUBLE_EQ(w.c->LaVisee(1)->Az, 45);
  EXPECT_EQ(w.c->LaVisee(1)->PtCalc->DesignPTopo, "B2");
  // The continuations of the corrected points come back as they were.
  EXPECT_EQ(w.c->LaVisee(1)->PtCalc->SuiteObs->SuitePossible, survey::TSuitePossible::spPuits);
  // Still 3 shots: OK replaced the values of shot 1 and added none.
  EXPECT_EQ(w.c->Visees.Count(), 3);
  // The correction leaves the settings of new shots alone.
  EXPECT_TRUE(ContexteApp().SaisieVisee.ConfigSaisieCourante.csNumCroissant);

  // Cancel changes nothing.
  Script t;
  // The edit to 99 is discarded by Cancel, so the azimuth stays at the 45 stored by the first
  // pass.
  t.Ajoute([](TSaisieViseeDlg& d) {
    Ed(d, "EditAzimut")->setText("99");
    d.findChild<QPushButton*>("AnnulerBtn")->click();
  });
  t.Lance();
  emit vue->doubleClicked(w.f.Zone().Modele().index(1, 0));
  EXPECT_DOUBLE_EQ(w.c->LaVisee(1)->Az, 45);
}

// Four windows in a row check which settings carry over to the next new shot: the thread counter
// reading, the topofil check box and the splay choice carry over, while the input type falls back
// to "P+L".
TEST(SaisieVisee, ReglagesQuiSuiventDUneViseeALautre) {
  Fenetre w(4);
  // The topofil option is turned on in the configuration, which this test uses to reach the
  // TopofilCheck box.
  ContexteApp().Config.SaisieTopofil = true;
  Script s;
  s.Ajoute([](TSaisieViseeDlg& d) {
    // Checking topofil must move the focus to the start reading, so the focus is put back on the
    // azimuth before typing the four fields 10, 0, 120 and 95.
    d.findChild<QCheckBox*>("TopofilCheck")->click();
    EXPECT_EQ(Focus(d), "EditLectDeb");
    Ed(d, "EditAzimut")->setFocus();
    Tape("10\t0\t120\t95\n");
  });
  s.Ajoute([](TSaisieViseeDlg& d) {
    // The thread counter goes on; the input type is chosen for this shot.
    EXPECT_EQ(Ed(d, "EditLectDeb")->text(), "95");
    EXPECT_TRUE(d.findChild<QCheckBox*>("TopofilCheck")->isChecked());
    // Unchecking topofil and picking RbSaisie2 gives a shot stored as SaisieDenivLongueur, with
    // -1.5 read as the height difference and 2 as the length.
    d.findChild<QCheckBox*>("TopofilCheck")->click();
    d.findChild<QRadioButton*>("RbSaisie2")->click();
    Ed(d, "EditAzimut")->setFocus();
    Tape("30\t-1.5\t2\n");
  });
  s.Ajoute([](TSaisieViseeDlg& d) {
    // "Conserver saisie des pentes" unchecked: back to "P+L".
    EXPECT_TRUE(d.findChild<QRadioButton*>("RbSaisie0")->isChecked());
    EXPECT_TRUE(d.findChild<QRadioButton*>("RbHabillage")->isVisible());
    // The splay starts from the station of the previous shot; the check on RefPtStat below
    // confirms this.
    d.findChild<QRadioButton*>("RbHabillage")->setChecked(true);
    d.findChild<QRadioButton*>("RbDepartStation")->setChecked(true);
    Ed(d, "EditAzimut")->setFocus();
    Tape("90\t0\t1.5\n");
  });
  s.Ajoute([](TSaisieViseeDlg& d) {
    EXPECT_TRUE(d.findChild<QRadioButton*>("RbHabillage")->isChecked());
    Tape("\x1b");
  });
  s.Lance();
  w.Ajoute();
  EXPECT_EQ(s.Restantes(), 0);
  // 4 + topofil shot + height-difference shot = 6; the splay is stored under shot 5, not in
  // Visees.
  ASSERT_EQ(w.c->Visees.Count(), 6);
  const survey::TVisee* t = w.c->LaVisee(4);
  EXPECT_TRUE(t->SaisieTopoFil);
  EXPECT_EQ(t->TopofilDeb, 120);
  EXPECT_EQ(t->TopofilFin, 95);
  // The computed length is the difference of the thread readings: 120 - 95 = 25.
  EXPECT_DOUBLE_EQ(t->LCalc, 25);
  const survey::TVisee* h = w.c->LaVisee(5);
  EXPECT_EQ(h->Typesaisie, survey::SaisieDenivLongueur);
  EXPECT_DOUBLE_EQ(h->Deniv, -1.5);
  EXPECT_DOUBLE_EQ(h->Long, 2);
  // The splay typed from shot 5's window hangs on shot 5, with its azimuth 90 and its start at the
  // station.
  ASSERT_EQ(h->ViseesHabi->Count(), 1);
  EXPECT_TRUE(h->LaViseeHabi(0)->RefPtStat);
  EXPECT_DOUBLE_EQ(h->LaViseeHabi(0)->Az, 90);
}

// Checks the names proposed around the NumCroissant and InvViseeCheck boxes, then a new shot
// started from the middle of a branch.
TEST(SaisieVisee, NomsProposesEtViseeInversee) {
  Fenetre w(4);
  Script s;
  s.Ajoute([](TSaisieViseeDlg& d) {
    // From A4, unchecking NumCroissant proposes A3, and checking it again gives back A5.
    d.findChild<QCheckBox*>("NumCroissantCheck")->click();
    EXPECT_EQ(Ed(d, "EditVise")->text(), "A3");
    d.findChild<QCheckBox*>("NumCroissantCheck")->click();
    EXPECT_EQ(Ed(d, "EditVise")->text(), "A5");
    // Inverted: the new point is typed in the station edit.
    d.findChild<QCheckBox*>("InvViseeCheck")->click();
    EXPECT_EQ(Ed(d, "EditStation")->text(), "A5");
    EXPECT_EQ(Ed(d, "EditVise")->text(), "A4");
    EXPECT_TRUE(Ed(d, "EditStation")->isEnabled());
    EXPECT_FALSE(Ed(d, "EditVise")->isEnabled());
    Ed(d, "EditAzimut")->setFocus();
    // The inverted shot is stored from A5 to A4, but its position is computed from the known A4
    // towards the new A5.
    Tape("180\t10\t3\n");
  });
  s.Ajoute([](TSaisieViseeDlg&) { Tape("\x1b"); });
  s.Lance();
  w.Ajoute();
  ASSERT_EQ(w.c->Visees.Count(), 5);
  const survey::TVisee* v = w.c->LaVisee(4);
  EXPECT_EQ(v->PointStation->DesignPTopo, "A5");
  EXPECT_EQ(v->PointVise->DesignPTopo, "A4");
  // Computed from the known station towards the new one.
  EXPECT_EQ(v->PtOrigCalc->DesignPTopo, "A4");
  EXPECT_EQ(v->PtCalc->DesignPTopo, "A5");

  // From the middle of a branch nothing is proposed; the name has the focus.
  Script t;
  t.Ajoute([](TSaisieViseeDlg& d) {
    // The inversion carries over from the previous new shot.
    EXPECT_TRUE(d.findChild<QCheckBox*>("InvViseeCheck")->isChecked());
    EXPECT_EQ(Ed(d, "EditVise")->text().toStdString(), "A2");
    EXPECT_EQ(Ed(d, "EditStation")->text().toStdString(), "");
    EXPECT_EQ(Focus(d).toStdString(), "EditStation");
    // The first field typed is the new name, B1, because the focus starts in the station edit; the
    // three readings follow.
    Tape("B1\t10\t0\t2\n");
  });
  t.Ajoute([](TSaisieViseeDlg&) { Tape("\x1b"); });
  t.Lance();
  // Row 1 is shot A1 to A2, so Add starts from A2, which is not at the end of the branch.
  w.f.Zone().SelectionneLigne(1);
  w.Ajoute();
  // 5 after the first part + B1 = 6.
  ASSERT_EQ(w.c->Visees.Count(), 6);
  const survey::TVisee* b = nullptr;
  // The new shot's place in Visees is not checked, so the shots are scanned for the one computed
  // towards B1; the last match wins.
  for (const survey::TVisee* x : w.c->Visees)
    if (x->PtCalc && x->PtCalc->DesignPTopo == "B1") b = x;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->PtOrigCalc->DesignPTopo, "A2");
  EXPECT_DOUBLE_EQ(b->Long, 2);
}

// The window is built directly, without a main window, on a shot from a surface point and with no
// previous shot, to check which shot types are offered and what is published to the survey
// context.
TEST(SaisieVisee, PremiereViseeDepuisUnPointDeSurface) {
  Gardes g;
  survey::GardePortsSurvey ports;
  survey::TCavite c;
  survey::TPointSpeleo entree;
  entree.TypePoint = survey::PointSurface;
  entree.DesignPTopo = "E";
  survey::TVisee v;
  v.PointStation = v.PtOrigCalc = &entree;
  TSaisieViseeDlg d(c);
  d.Init(v, nullptr);
  // A dialog that was never shown reports isVisible() false for all its children, so this check
  // alone proves little; the isHidden() checks below tell the explicitly hidden buttons from the
  // one left shown.
  EXPECT_FALSE(d.findChild<QRadioButton*>("RbHabillage")->isVisible() &&
               !d.findChild<QRadioButton*>("RbHabillage")->isHidden());
  EXPECT_TRUE(d.findChild<QRadioButton*>("RbHabillage")->isHidden());
  EXPECT_TRUE(d.findChild<QRadioButton*>("RbRattachement")->isHidden());
  EXPECT_FALSE(d.findChild<QRadioButton*>("RbNormale")->isHidden());
  // The cave has no position yet: its trip's declination takes the surface
  // point's; a shot from an underground station publishes none.
  EXPECT_EQ(survey::ContexteSurvey().Calcul.PtSurfaceSaisie, &entree);
  survey::TPointSpeleo station;
  station.DesignPTopo = "1";
  survey::TVisee suivante;
  suivante.PointStation = suivante.PtOrigCalc = &station;
  TSaisieViseeDlg d2(c);
  // Init with an underground station and a previous shot must reset PtSurfaceSaisie, which the
  // first dialog had set.
  d2.Init(suivante, &v);
  EXPECT_EQ(survey::ContexteSurvey().Calcul.PtSurfaceSaisie, nullptr);
}

// Checks an attachment chosen through the survey port, first cancelled and then answered with A1,
// followed by a shot opening a new gallery named through a queued prompt.
TEST(SaisieVisee, RattachementEtNouvelleGalerie) {
  Fenetre w(4);
  survey::TPointSpeleo* a1 = w.c->LaVisee(0)->PtCalc;
  int demandes = 0;
  survey::TPointSpeleo* reponse = nullptr;
  // The lambda captures reponse by reference, so changing reponse between clicks changes what the
  // next request gets. The count shows that each attachment click makes exactly one request.
  survey::ContexteSurvey().Ports.ChoisitPointRattachement = [&](const survey::TDemandeRattachement& d) {
    ++demandes;
    EXPECT_EQ(d.Point->DesignPTopo, "A4");
    return reponse;
  };
  w.g.dialogues.QueuePrompt(std::string("Galerie B"));
  Script s;
  s.Ajoute([&](TSaisieViseeDlg& d) {
    // A cancelled choice returns to a normal shot.
    d.findChild<QRadioButton*>("RbRattachement")->setChecked(true);
    EXPECT_TRUE(d.findChild<QRadioButton*>("RbNormale")->isChecked());
    // The first request got a null answer, which put RbNormale back; this one gets A1, which fills
    // the target edit.
    reponse = a1;
    d.findChild<QRadioButton*>("RbRattachement")->setChecked(true);
    EXPECT_EQ(Ed(d, "EditVise")->text(), "A1");
    Ed(d, "EditAzimut")->setFocus();
    Tape("200\t0\t6\n");
  });
  s.Ajoute([](TSaisieViseeDlg& d) {
    // The new gallery's name comes from the string queued with QueuePrompt, and the target edit is
    // emptied so a name in the new gallery can be typed.
    d.findChild<QPushButton*>("NouvelleGalerieBtn")->click();
    EXPECT_EQ(Ed(d, "EditGalerie")->text(), "Galerie B");
    EXPECT_EQ(Ed(d, "EditVise")->text(), "");
    Ed(d, "EditVise")->setText("B1");
    Ed(d, "EditAzimut")->setFocus();
    Tape("10\t0\t2\n");
  });
  s.Ajoute([](TSaisieViseeDlg&) { Tape("\x1b"); });
  s.Lance();
  w.Ajoute();
  EXPECT_EQ(demandes, 2);
  // 4 + attachment A4 to A1 + B1 = 6.
  ASSERT_EQ(w.c->Visees.Count(), 6);
  bool rattachement = false, galerie = false;
  for (const survey::TVisee* v : w.c->Visees) {
    // The attachment is recognised by its target being the existing A1 object, not a new point
    // with the same name.
    if (v->PointVise == a1 && v->PointStation && v->PointStation->DesignPTopo == "A4") rattachement = true;
    if (v->PointVise && v->PointVise->DesignPTopo == "B1")
      galerie = v->PointVise->GalduPt && v->PointVise->GalduPt->NomGalerie == "Galerie B";
  }
  EXPECT_TRUE(rattachement);
  EXPECT_TRUE(galerie);
}

// Every input type, unit and slope origin typed through the window, then the
// computed stations against Survex's cavern on the same readings.
TEST(SaisieVisee, TypesEtUnitesSelonSurvex) {
  // The test depends on the external programs cavern and dump3d named here.
  EXIGE_PROGRAMMES("cavern", "dump3d");
  Fenetre w(6);
  ContexteApp().Config.SaisieTopofil = true;
  // The trips: azimuth unit, slope unit, slope origin, thread counter.
  auto lever = [&](uint8_t az, uint8_t p, int32_t zero, bool topofil = false) {
    auto l = std::make_unique<survey::TLever>();
    l->UniteAZ = az;
    l->UniteP = p;
    l->ZeroPente = zero;
    l->Topofil = topofil;
    l->LaDate = 40000 + w.c->Levers.Count();
    // Each trip has a shot of the cave, so that no cleaning drops it.
    survey::TLever* lever = w.c->Levers.Add(std::move(l));
    w.c->LaVisee(w.c->Levers.Count() - 1)->LeLever = lever;
    return lever;
  };
  // The arguments follow the order of the lambda: azimuth unit, slope unit, slope origin, thread
  // counter.
  survey::TLever* degres = lever(0, 0, 0);
  survey::TLever* grades = lever(1, 1, 0);
  survey::TLever* pourcent = lever(0, 2, 0);
  survey::TLever* haut = lever(0, 0, 1);
  survey::TLever* basGrades = lever(1, 1, -1);
  survey::TLever* compteur = lever(0, 0, 0, true);
  // type picks the radio button RbSaisie<type>; invAz and invP are the reversal boxes, inversee
  // the inverted shot, topofil the thread counter; nouveau is the new point's name and touches the
  // keys typed from the azimuth on.
  struct Cas {
    survey::TLever* lever;
    int type;  // the "Saisie Pentes" choice
    bool invAz, invP, inversee, topofil;
    QString nouveau, touches;
  };
  const std::vector<Cas> cas = {
      {degres, 0, false, false, false, false, "B1", "30\t-10\t5\n"},
      {grades, 0, false, false, false, false, "B2", "150\t20\t4\n"},
      {pourcent, 0, false, false, false, false, "B3", "200\t-30\t6\n"},
      {haut, 0, false, false, false, false, "B4", "45\t100\t3\n"},
      {basGrades, 0, false, false, false, false, "B5", "300\t80\t5\n"},
      {degres, 1, false, false, false, false, "B6", "60\t15\t4\n"},
      {grades, 1, false, false, false, false, "B7", "320\t-12\t4\n"},
      {degres, 2, false, false, false, false, "B8", "90\t-2\t5\n"},
      {degres, 3, false, false, false, false, "B9", "120\t1.5\t3\n"},
      {degres, 4, false, false, false, false, "B10", "10\t3\t4\n"},
      {degres, 4, false, false, false, false, "B11", "20\t5\t4\n"},
      {degres, 0, true, true, false, false, "B12", "250\t10\t5\n"},
      {grades, 0, true, false, false, false, "B13", "50\t-5\t3.5\n"},
      {degres, 0, false, false, true, false, "B14", "180\t10\t3\n"},
      {compteur, 0, false, false, false, true, "B15", "10\t-20\t120\t95\n"},
  };
  // click() is used rather than setChecked() so that the clicked signal fires. It is called only
  // when the state differs, because clicking an already correct box would flip it.
  auto coche = [](TSaisieViseeDlg& d, const char* nom, bool oui) {
    auto* c = d.findChild<QCheckBox*>(QLatin1String(nom));
    ASSERT_NE(c, nullptr) << nom;
    if (c->isChecked() != oui) c->click();
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nouveau.toStdString());
    // The shot follows the last one typed, with the trip of the case.
    w.f.Zone().SelectionneLigne(w.f.Zone().Table().Nombre() - 1);
    survey::ContexteSurvey().Document.LeverCourant = k.lever;
    Script s;
    s.Ajoute([&](TSaisieViseeDlg& d) {
      // The trip chosen through its field: the choice opens on the current one.
      survey::ContexteSurvey().Document.LeverCourant = k.lever;
      // Clicking the trip field opens a modal choice window whose loop blocks here; the zero timer
      // runs inside that loop and accepts the choice with OK.
      QTimer::singleShot(0, [] {
        QWidget* choix = QApplication::activeModalWidget();
        ASSERT_TRUE(choix && choix->objectName() == "ChoixLeverDlg");
        choix->findChild<QPushButton*>("OKBtn")->click();
      });
      // A button release at (2, 2) is sent straight to the trip field, which is expected to open
      // the trip choice.
      QMouseEvent clic(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
      QApplication::sendEvent(Ed(d, "EditLever"), &clic);
      coche(d, "TopofilCheck", k.topofil);
      d.findChild<QRadioButton*>(QStringLiteral("RbSaisie%1").arg(k.type))->click();
      coche(d, "InvAzCheck", k.invAz);
      coche(d, "InvPCheck", k.invP);
      coche(d, "InvViseeCheck", k.inversee);
      // In an inverted shot the new point is the station, so the name goes into the station edit.
      Ed(d, k.inversee ? "EditStation" : "EditVise")->setText(k.nouveau);
      Ed(d, "EditAzimut")->setFocus();
      Tape(k.touches);
      // A refused shot would leave the window open.
      EXPECT_NE(QApplication::activeModalWidget(), &d) << "refusé : " << Focus(d).toStdString();
      // Escape closes a refused window here, so the script and Add can still finish after the
      // failed expectation.
      if (QApplication::activeModalWidget() == &d) Tape("\x1b");
    });
    // The window reopens after the accepted shot and this step closes it.
    s.Ajoute([](TSaisieViseeDlg&) { Tape("\x1b"); });
    s.Lance();
    w.Ajoute();
    ASSERT_EQ(s.Restantes(), 0);
  }
  // 6 starting shots + 15 cases = 21.
  ASSERT_EQ(w.c->Visees.Count(), 6 + static_cast<int>(cas.size()));
  // Each shot with its trip, input type and reversals.
  for (const Cas& k : cas) {
    const survey::TVisee* v = nullptr;
    for (const survey::TVisee* x : w.c->Visees)
      if (x->PtCalc && x->PtCalc->DesignPTopo == k.nouveau.toStdString()) v = x;
    ASSERT_NE(v, nullptr) << k.nouveau.toStdString();
    EXPECT_EQ(v->LeLever, k.lever) << k.nouveau.toStdString();
    EXPECT_EQ(v->Typesaisie, k.type) << k.nouveau.toStdString();
    EXPECT_EQ(v->InvAz, k.invAz) << k.nouveau.toStdString();
    EXPECT_EQ(v->InvP, k.invP) << k.nouveau.toStdString();
    // Only the inverted case has the new name on the station side.
    EXPECT_EQ(v->PointStation->DesignPTopo == k.nouveau.toStdString(), k.inversee) << k.nouveau.toStdString();
  }
  // The readings as typed.
  const survey::TVisee* t = w.c->LaVisee(w.c->Visees.Count() - 1);
  EXPECT_TRUE(t->SaisieTopoFil);
  EXPECT_EQ(t->TopofilDeb, 120);
  EXPECT_EQ(t->LeLever, compteur);
  auto* doc = dynamic_cast<TDocumentSurvey*>(w.f.Gestion().Reseau());
  survey::TReseau& r = doc->Reseau();
  // Coordinates are computed, the caves are written as Survex text, and cavern runs on it in a
  // temporary folder; each point must lie within 0.01 of cavern's position for the name the writer
  // gave it.
  r.CalculeReseau();
  testsurvey::EcrivainSvx svx(r.Cavites);
  testsupport::DossierTemp dossier;
  const testsurvey::ResultatSurvex res = testsurvey::LanceCavern(svx.Texte(), dossier.Chemin());
  ASSERT_TRUE(res.Ok) << res.Erreur;
  int compares = 0;
  for (const survey::TPointSpeleo* p : w.c->ListePoints) {
    const auto it = res.Positions.find(svx.Nom(p));
    ASSERT_NE(it, res.Positions.end()) << p->DesignPTopo;
    // Three-argument std::hypot gives the straight distance between the two positions.
    const double d = std::hypot(p->X - it->second[0], p->Y - it->second[1], p->Z - it->second[2]);
    EXPECT_LE(d, 0.01) << p->DesignPTopo << "\n" << svx.Texte();
    ++compares;
  }
  // One comparison per point: 6 starting points + 15 new = 21.
  EXPECT_EQ(compares, 6 + static_cast<int>(cas.size()));
}

namespace {

// Selects the row, then emits the table's doubleClicked for column 0 of that row, as the
// correction tests do by hand.
void DoubleClic(Fenetre& w, int ligne) {
  auto* vue = w.f.findChild<QTableView*>("VisuVisees");
  ASSERT_NE(vue, nullptr);
  w.f.Zone().SelectionneLigne(ligne);
  emit vue->doubleClicked(w.f.Zone().Modele().index(ligne, 0));
}

// Linear search, enough for the short splay lists of a point.
bool Contient(const std::vector<survey::TViseeHabi*>& l, const survey::TViseeHabi* h) {
  return std::find(l.begin(), l.end(), h) != l.end();
}

}  // namespace

// A splay corrected through its row: another start point, azimuth and
// comment take effect, and the splay hangs on its new station.
TEST(SaisieVisee, CorrectionDUnHabillage) {
  Fenetre w(3);
  survey::TVisee* v = w.c->LaVisee(1);  // A1 -> A2
  // The splay starts at the target A2, azimuth 90, length 1.5, comment "paroi".
  auto nouvelle = std::make_unique<survey::TViseeHabi>();
  nouvelle->RefPtStat = false;
  nouvelle->Az = 90;
  nouvelle->Long = 1.5;
  nouvelle->CommentVisee.push_back("paroi");
  survey::TViseeHabi* h = v->AjouteViseeHabi(std::move(nouvelle));
  w.c->ReGenereListePoints(false);
  // Splays must be shown as rows for LigneDe to find h and for its double click to open the
  // correction.
  w.f.Zone().AfficheViseesHab = true;
  w.f.Zone().RemplitListeVisees(v);
  const int ligne = w.f.Zone().Table().LigneDe(h);
  ASSERT_GE(ligne, 0);
  ASSERT_TRUE(w.f.Zone().Table().EstHabi(ligne));
  survey::TPointSpeleo* a1 = v->PointStation;
  survey::TPointSpeleo* a2 = v->PointVise;
  ASSERT_TRUE(Contient(a2->LVHabi, h));
  const struct Cas {
    bool depuisStation;
    const char* az;
    const char* commentaire;
    bool ok;
  } cas[] = {{true, "100", "paroi est", true}, {false, "180", "plafond", true}, {true, "300", "rien", false}};
  // The expected azimuth and comment are updated only by passes ending in OK, so the cancelled
  // third pass must leave 180 and "plafond".
  double az = 90;
  std::string commentaire = "paroi";
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.az);
    Script s;
    s.Ajoute([&](TSaisieViseeDlg& d) {
      EXPECT_EQ(d.windowTitle(), "Rectification d'une visée");
      EXPECT_TRUE(d.findChild<QRadioButton*>("RbHabillage")->isChecked());
      auto* station = d.findChild<QRadioButton*>("RbDepartStation");
      auto* vise = d.findChild<QRadioButton*>("RbDepartVise");
      EXPECT_EQ(station->text(), "A1");
      EXPECT_EQ(vise->text(), "A2");
      // The splay's present start is checked.
      EXPECT_EQ(station->isChecked(), h->RefPtStat);
      (k.depuisStation ? station : vise)->setChecked(true);
      Ed(d, "EditAzimut")->setText(k.az);
      d.findChild<QPlainTextEdit*>("MemoHabi")->setPlainText(k.commentaire);
      d.findChild<QPushButton*>(k.ok ? "OKBtn" : "AnnulerBtn")->click();
    });
    s.Lance();
    // The row is looked up again on each pass, since moving the splay to another station may
    // change its row.
    DoubleClic(w, w.f.Zone().Table().LigneDe(h));
    ASSERT_EQ(s.Restantes(), 0);
    if (k.ok) {
      az = std::stod(k.az);
      commentaire = k.commentaire;
      EXPECT_EQ(h->RefPtStat, k.depuisStation);
    }
    // Still one splay of the same shot, on its chosen station only.
    ASSERT_EQ(v->ViseesHabi->Count(), 1);
    EXPECT_EQ(v->LaViseeHabi(0), h);
    // After the last OK the splay hangs on A2 again: in A2's list and not in A1's.
    EXPECT_EQ(h->PtStation(), h->RefPtStat ? a1 : a2);
    EXPECT_EQ(Contient(a1->LVHabi, h), h->RefPtStat);
    EXPECT_EQ(Contient(a2->LVHabi, h), !h->RefPtStat);
    EXPECT_DOUBLE_EQ(h->Az, az);
    EXPECT_EQ(h->CommentVisee.Texte(), commentaire);
  }
  // The computed end follows the new start: 1.5 m due south of A2.
  auto* doc = dynamic_cast<TDocumentSurvey*>(w.f.Gestion().Reseau());
  doc->Reseau().CalculeReseau();
  // From A2 with azimuth 180 and length 1.5, X is unchanged and Y drops by 1.5.
  EXPECT_NEAR(h->X, a2->X, 1e-9);
  EXPECT_NEAR(h->Y, a2->Y - 1.5, 1e-9);
  // Splays never enter Visees, so the count stays at 3.
  EXPECT_EQ(w.c->Visees.Count(), 3);
}

// Another trip chosen while correcting a shot goes to the shots downstream of
// it that used the old one; the shots before it and those of a third trip
// keep theirs.
TEST(SaisieVisee, CorrectionAvecUnAutreLever) {
  Fenetre w(5);
  auto lever = [&](int jours) {
    auto l = std::make_unique<survey::TLever>();
    l->LaDate = 40000 + jours;
    return w.c->Levers.Add(std::move(l));
  };
  survey::TLever* ancien = lever(0);
  survey::TLever* nouveau = lever(1);
  survey::TLever* autre = lever(2);
  for (int i = 0; i < 5; ++i) {
    survey::TVisee* v = w.c->LaVisee(i);
    v->LeLever = i == 3 ? autre : ancien;
    // indLever is set to match LeLever, since the check below expects shot 1's index to follow the
    // change.
    v->indLever = w.c->Levers.IndexOf(v->LeLever);
  }
  // A splay downstream follows its shot's trip.
  survey::TViseeHabi* h = w.c->LaVisee(2)->AjouteViseeHabi(std::make_unique<survey::TViseeHabi>());
  h->LeLever = ancien;
  w.c->ReGenereListePoints(false);
  Script s;
  s.Ajoute([&](TSaisieViseeDlg& d) {
    // The current trip is set before the click so that the choice opens on the new trip and OK
    // picks it.
    survey::ContexteSurvey().Document.LeverCourant = nouveau;
    QTimer::singleShot(0, [] {
      QWidget* choix = QApplication::activeModalWidget();
      ASSERT_TRUE(choix && choix->objectName() == "ChoixLeverDlg");
      choix->findChild<QPushButton*>("OKBtn")->click();
    });
    QMouseEvent clic(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Ed(d, "EditLever"), &clic);
    d.findChild<QPushButton*>("OKBtn")->click();
  });
  s.Lance();
  DoubleClic(w, 1);
  ASSERT_EQ(s.Restantes(), 0);
  const survey::TLever* attendus[] = {ancien, nouveau, nouveau, autre, nouveau};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(w.c->LaVisee(i)->LeLever, attendus[i]) << i;
  EXPECT_EQ(h->LeLever, nouveau);
  EXPECT_EQ(w.c->LaVisee(1)->indLever, w.c->Levers.IndexOf(nouveau));
}

// The "??" button edits the continuation notes of the new point of a typed
// shot, and those of the station while correcting one; a cancelled shot
// keeps nothing of what was typed there.
TEST(SaisieVisee, SuitesParLeBoutonPointsDInterrogation) {
  Fenetre w(3);
  // Clicks "??" and answers the observation window (kind, comment) and the
  // list that follows it.
  auto suites = [](TSaisieViseeDlg& d, int nature, const QString& commentaire) {
    QTimer::singleShot(0, [nature, commentaire] {
      auto* obs = qobject_cast<TSaisieSuiteEtObsDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(obs, nullptr);
      QTimer::singleShot(0, [] {
        auto* liste = qobject_cast<TListeSuiteObsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(liste, nullptr);
        EXPECT_EQ(liste->SuiteObs.Count(), 1);
        liste->OKBtn->click();
      });
      obs->TypeSuiteBox->setCurrentIndex(nature);
      obs->MemoCommentaires->setPlainText(commentaire);
      obs->accept();
    });
    d.findChild<QPushButton*>("SuitesBtn")->click();
  };
  Script s;
  s.Ajoute([&](TSaisieViseeDlg& d) {
    // A new shot opens with the notes aimed at the target point.
    EXPECT_TRUE(d.findChild<QRadioButton*>("RbAuVise")->isChecked());
    suites(d, 2, "puits à descendre");
    Ed(d, "EditAzimut")->setFocus();
    Tape("0\t-80\t4\n");
  });
  s.Ajoute([&](TSaisieViseeDlg& d) {
    // Typed, then cancelled with the shot.
    suites(d, 3, "oublié");
    Tape("\x1b");
  });
  s.Lance();
  w.Ajoute();
  ASSERT_EQ(s.Restantes(), 0);
  // 3 + the first typed shot = 4; the cancelled one adds nothing.
  ASSERT_EQ(w.c->Visees.Count(), 4);
  // Index 3 is the typed shot: its target A4 gets the shaft note and one observation, while its
  // station A3 gets none.
  survey::TPointSpeleo* a4 = w.c->LaVisee(3)->PtCalc;
  survey::TPointSpeleo* a3 = w.c->LaVisee(3)->PtOrigCalc;
  ASSERT_EQ(a4->DesignPTopo, "A4");
  EXPECT_EQ(a4->SuiteObs->SuitePossible, survey::TSuitePossible::spPuits);
  ASSERT_EQ(a4->SuiteObs->Count(), 1);
  EXPECT_EQ(a4->SuiteObs->UnTypeDObs(0)->Commentaires.Texte(), "puits à descendre");
  EXPECT_EQ(a3->SuiteObs->Count(), 0);

  // Correcting the shot: the notes of its station this time.
  Script t;
  t.Ajoute([&](TSaisieViseeDlg& d) {
    // RbAuStation sends the notes to A3, leaving A4's shaft note and single observation as they
    // were.
    d.findChild<QRadioButton*>("RbAuStation")->setChecked(true);
    suites(d, 3, "escalade en face");
    d.findChild<QPushButton*>("OKBtn")->click();
  });
  t.Lance();
  DoubleClic(w, 3);
  ASSERT_EQ(t.Restantes(), 0);
  EXPECT_EQ(a3->SuiteObs->SuitePossible, survey::TSuitePossible::spEscalad);
  ASSERT_EQ(a3->SuiteObs->Count(), 1);
  EXPECT_EQ(a4->SuiteObs->SuitePossible, survey::TSuitePossible::spPuits);
  EXPECT_EQ(a4->SuiteObs->Count(), 1);
}

// What was typed for a normal shot (the new point's name, its dimensions and
// comment) survives a change of shot type and back, whatever the other type
// showed meanwhile, and OK stores it; the station's dimensions left untouched
// come back whole.  Gestures: H splay, N normal, R attachment to A1, r
// attachment cancelled, I "Visée inversée".
TEST(SaisieVisee, SaisieNormaleGardeeAuChangementDeType) {
  struct Cas {
    const char* gestes;
    bool inversee;   // the new point's name then in the station edit
    bool auStation;  // the station's stored dimensions shown, not typed
  };
  const Cas cas[] = {
      {"HN", false, false}, {"r", false, false},  {"RN", false, false},
      {"HRN", false, false}, {"RIN", true, false}, {"HN", false, true},
  };
  const char* dims[] = {"EditLargeurG", "EditLargeurDr", "EditHauteurSup", "EditHauteurInf"};
  for (const Cas& k : cas) {
    SCOPED_TRACE(std::string(k.gestes) + (k.auStation ? " au point stationné" : ""));
    Fenetre w(4);
    survey::TPointSpeleo* a1 = w.c->LaVisee(0)->PtCalc;
    survey::TPointSpeleo* a4 = w.c->LaVisee(3)->PtCalc;
    ASSERT_EQ(a4->DesignPTopo, "A4");
    // A4's stored dimensions have more decimals than the window shows, so a later exact comparison
    // proves they were not rewritten from the rounded text.
    a4->LargeurGA = 1.23456, a4->LargeurDR = 2.34567, a4->HauteurSup = 3.45678, a4->HauteurInf = 0.45678;
    survey::TPointSpeleo* reponse = nullptr;
    survey::ContexteSurvey().Ports.ChoisitPointRattachement = [&](const survey::TDemandeRattachement&) {
      return reponse;
    };
    // Shown values are A4's rounded to two decimals: 2.34567 gives "2.35", 3.45678 gives "3.46"
    // and 0.45678 gives "0.46".
    const QStringList tapees = k.auStation ? QStringList{"1.23", "2.35", "3.46", "0.46"}
                                           : QStringList{"1.1", "2.2", "3.3", "0.4"};
    Script s;
    s.Ajoute([&](TSaisieViseeDlg& d) {
      if (k.auStation) {
        d.findChild<QRadioButton*>("RbAuStation")->click();
      } else {
        for (int i = 0; i < 4; ++i) Ed(d, dims[i])->setText(tapees[i]);
        d.findChild<QPlainTextEdit*>("MemoCommentaire")->setPlainText("étroiture");
      }
      Ed(d, "EditVise")->setText("12");
      for (const char g : std::string(k.gestes)) {
        const char* bouton = g == 'H'   ? "RbHabillage"
                             : g == 'N' ? "RbNormale"
                             : g == 'I' ? "InvViseeCheck"
                                        : "RbRattachement";
        // Only 'R' answers with A1; 'r' gets nullptr, which cancels the attachment and puts
        // RbNormale back.
        reponse = g == 'R' ? a1 : nullptr;
        d.findChild<QAbstractButton*>(bouton)->click();
      }
      EXPECT_TRUE(d.findChild<QRadioButton*>("RbNormale")->isChecked());
      // After 'I' the names swap edits: the new "12" is in the station edit and the known A4 in
      // the target edit.
      EXPECT_EQ(Ed(d, k.inversee ? "EditStation" : "EditVise")->text().toStdString(), "12");
      EXPECT_EQ(Ed(d, k.inversee ? "EditVise" : "EditStation")->text().toStdString(), "A4");
      for (int i = 0; i < 4; ++i) EXPECT_EQ(Ed(d, dims[i])->text().toStdString(), tapees[i].toStdString()) << dims[i];
      if (!k.auStation)
        EXPECT_EQ(d.findChild<QPlainTextEdit*>("MemoCommentaire")->toPlainText().toStdString(), "étroiture");
      Ed(d, "EditAzimut")->setText("10");
      Ed(d, "EditPente")->setText("0");
      Ed(d, "EditLongueur")->setText("2");
      d.findChild<QPushButton*>("OKBtn")->click();
    });
    s.Ajoute([](TSaisieViseeDlg&) { Tape("\x1b"); });
    s.Lance();
    w.Ajoute();
    ASSERT_EQ(s.Restantes(), 0);
    // 4 + the normal shot = 5; no attachment or splay survives the gestures.
    ASSERT_EQ(w.c->Visees.Count(), 5);
    const survey::TVisee* v = w.c->LaVisee(4);
    const survey::TPointSpeleo* nouveau = k.inversee ? v->PointStation : v->PointVise;
    ASSERT_NE(nouveau, nullptr);
    EXPECT_EQ(nouveau->DesignPTopo, "12");
    EXPECT_EQ((k.inversee ? v->PointVise : v->PointStation), a4);
    if (k.auStation) {
      // Shown with two decimals, stored as they were.
      EXPECT_EQ(a4->LargeurGA, 1.23456);
      EXPECT_EQ(a4->LargeurDR, 2.34567);
      EXPECT_EQ(a4->HauteurSup, 3.45678);
      EXPECT_EQ(a4->HauteurInf, 0.45678);
    } else {
      // The typed dimensions belong to the new point, and A4's stored width stays untouched.
      EXPECT_DOUBLE_EQ(nouveau->LargeurGA, 1.1);
      EXPECT_DOUBLE_EQ(nouveau->LargeurDR, 2.2);
      EXPECT_DOUBLE_EQ(nouveau->HauteurSup, 3.3);
      EXPECT_DOUBLE_EQ(nouveau->HauteurInf, 0.4);
      EXPECT_EQ(nouveau->Commentaire.Texte(), "étroiture");
      EXPECT_EQ(a4->LargeurGA, 1.23456);
    }
  }
}

// A new gallery belongs to a normal shot: an attachment chosen afterwards
// joins the current gallery, and the new gallery comes back with the normal
// type after a splay; the splay's start chosen comes back with the splay
// type.
TEST(SaisieVisee, GalerieEtDepartSelonLeType) {
  Fenetre w(4);
  survey::TPointSpeleo* a1 = w.c->LaVisee(0)->PtCalc;
  survey::ContexteSurvey().Ports.ChoisitPointRattachement = [&](const survey::TDemandeRattachement&) { return a1; };
  const std::string courante = w.c->LaGalerieActive->NomGalerie;
  w.g.dialogues.QueuePrompt(std::string("Galerie B"));
  w.g.dialogues.QueuePrompt(std::string("Galerie C"));
  // clique goes through QAbstractButton, so radio buttons and push buttons alike are clicked with
  // their signals.
  auto clique = [](TSaisieViseeDlg& d, const char* nom) { d.findChild<QAbstractButton*>(nom)->click(); };
  Script s;
  s.Ajoute([&](TSaisieViseeDlg& d) {
    clique(d, "NouvelleGalerieBtn");
    EXPECT_EQ(Ed(d, "EditGalerie")->text().toStdString(), "Galerie B");
    clique(d, "RbRattachement");
    // The attachment drops the gallery just opened, so "Galerie B" is never created, which the
    // count of zero checks.
    EXPECT_EQ(Ed(d, "EditGalerie")->text().toStdString(), courante);
    Ed(d, "EditAzimut")->setText("200");
    Ed(d, "EditPente")->setText("0");
    Ed(d, "EditLongueur")->setText("6");
    clique(d, "OKBtn");
  });
  s.Ajoute([&](TSaisieViseeDlg& d) {
    clique(d, "RbNormale");
    clique(d, "NouvelleGalerieBtn");
    Ed(d, "EditVise")->setText("C1");
    // A splay shows the current gallery, and returning to normal must bring back "Galerie C" and
    // the typed "C1".
    clique(d, "RbHabillage");
    EXPECT_EQ(Ed(d, "EditGalerie")->text().toStdString(), courante);
    clique(d, "RbNormale");
    EXPECT_EQ(Ed(d, "EditGalerie")->text().toStdString(), "Galerie C");
    EXPECT_EQ(Ed(d, "EditVise")->text().toStdString(), "C1");
    Ed(d, "EditAzimut")->setText("10");
    Ed(d, "EditPente")->setText("0");
    Ed(d, "EditLongueur")->setText("2");
    clique(d, "OKBtn");
  });
  s.Ajoute([&](TSaisieViseeDlg& d) {
    clique(d, "RbHabillage");
    clique(d, "RbDepartStation");
    clique(d, "RbNormale");
    clique(d, "RbHabillage");
    // The start chosen for the splay in this window survives the switch to a normal shot and back.
    EXPECT_TRUE(d.findChild<QRadioButton*>("RbDepartStation")->isChecked());
    Ed(d, "EditAzimut")->setText("90");
    Ed(d, "EditPente")->setText("0");
    Ed(d, "EditLongueur")->setText("1.5");
    clique(d, "OKBtn");
  });
  s.Ajoute([](TSaisieViseeDlg&) { Tape("\x1b"); });
  s.Lance();
  w.Ajoute();
  ASSERT_EQ(s.Restantes(), 0);
  std::vector<std::string> galeries;
  for (const survey::TGalerie* g : w.c->Galeries) galeries.push_back(g->NomGalerie);
  EXPECT_EQ(std::count(galeries.begin(), galeries.end(), "Galerie B"), 0);
  // 4 + attachment + C1 = 6; the third window's splay hangs on shot C1 rather than entering
  // Visees.
  ASSERT_EQ(w.c->Visees.Count(), 6);
  bool rattachement = false;
  const survey::TVisee* c1 = nullptr;
  for (const survey::TVisee* v : w.c->Visees) {
    if (v->PointVise == a1 && v->PointStation && v->PointStation->DesignPTopo == "A4") rattachement = true;
    if (v->PointVise && v->PointVise->DesignPTopo == "C1") c1 = v;
  }
  EXPECT_TRUE(rattachement);
  ASSERT_NE(c1, nullptr);
  ASSERT_NE(c1->PointVise->GalduPt, nullptr);
  EXPECT_EQ(c1->PointVise->GalduPt->NomGalerie, "Galerie C");
  ASSERT_EQ(c1->ViseesHabi->Count(), 1);
  // The splay was typed in the window that followed C1, so it hangs on C1's shot, from its
  // station.
  EXPECT_TRUE(c1->LaViseeHabi(0)->RefPtStat);
}
