// The symbol editor windows, offscreen: mouse events sent to the paint box at
// pixels converted from symbol units by the window's own transform, keys sent
// to the window, questions and prompts scripted, pictures grabbed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <complex>
#include <memory>
#include <string>
#include <vector>

#include "drawing/contexte_drawing.h"
#include "drawing/dessin_texte.h"
#include "drawing/liste_mtf.h"
#include "drawing/ports_motifs.h"
#include "drawing/symbole.h"
#include "editor/windows/fiche_dessin_symbole.h"
#include "foundation/contexte_foundation.h"
#include "foundation/flux.h"
#include "foundation/transformation_vue.h"
#include "editor/image_notes.h"
#include "editor/windows/fiche_cale_note.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_raster.h"
#include "platform/scripted_dialogs.h"
#include "survey/reseau.h"
#include "survey/reseau_tenu.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/garde_contextes.h"
#include "tests/survey/environnement_document.h"
#include "views/motifs/choix_motif_dlg.h"
#include "views/motifs/editeurs_motifs.h"

using namespace editor;
using drawing::TDefSymbole;
using drawing::tElementSymbole;
using foundation::PtTopoXY;
using foundation::TPointTopo;
using enum drawing::TypeObjetDessin;

namespace {

// A symbol, north arrow or surface symbol with polylines given by their points.
template <class S>
std::unique_ptr<S> Symbole(const std::vector<std::vector<TPointTopo>>& polylignes, TPointTopo base = {},
                           TPointTopo extremite = {}) {
  // Builds a symbol of type S named "essai" whose base and extremity default to a
  // default-constructed point when omitted. Each inner vector becomes one element, its points
  // added in the given order, so an empty outer vector gives a symbol with no element at all, the
  // starting state of the drawing tests.
  auto s = std::make_unique<S>();
  s->DesignMotif = "essai";
  s->PtBase = base;
  s->PtExtrem = extremite;
  for (const auto& points : polylignes) {
    auto e = std::make_unique<tElementSymbole>();
    for (const TPointTopo& p : points) e->AjoutePointEcran(p);
    // The element's ownership moves into the symbol's list, so the returned symbol owns every
    // element built here.
    s->LesElements.Add(std::move(e));
  }
  return s;
}

// Serializes the symbol through EcritObjet into a memory stream, so two calls can be compared byte
// for byte to show that a cancelled editor left the entry untouched. A failed write is reported as
// a non-fatal expectation and the bytes written so far are still returned.
std::string Octets(TDefSymbole& s) {
  foundation::TFluxMemoire f;
  EXPECT_TRUE(s.EcritObjet(f));
  return f.Octets();
}

class FicheSymbole : public ::testing::Test {
 protected:
  // Each call of the document-modified port bumps Modifications, so OKEtAnnuler can tell whether
  // closing the window marked the document. The hook is set in the constructor body, which runs
  // after every member, the context guard included, has been built.
  FicheSymbole() { drawing::ContexteDrawing().Ports.DocumentModifie = [this] { ++Modifications; }; }

  template <class F = TFicheDessinSymbole>
  std::unique_ptr<F> Ouvre(TDefSymbole& s) {
    // The window is created on the document's network with no parent and edits the given symbol by
    // reference. The 1500 x 1000 size leaves room for the paint box sizes checked in
    // OuvertureEtGardes.
    auto f = views::TFicheGraphique::Cree<F>(survey::ReseauDuDocument(), nullptr, s);
    f->resize(1500, 1000);
    f->show();
    // Lets the show and its layout happen before the test sends any mouse or key event.
    QApplication::processEvents();
    return f;
  }

  // The paint-box pixel of a point in symbol units.
  static QPointF Pixel(TPointTopo p) {
    // Pixel column counts from the view's left edge XDebVue, and the row counts downward from its
    // top YDebVue, hence the flipped Y. With XDebVue -50, YDebVue 150 and a scale of 2, the point
    // (43, 57) gives ((43 + 50) * 2, (150 - 57) * 2) = (186, 186).
    const auto& v = foundation::ContexteFoundation().Vue;
    return {(p.X - v.XDebVue) * v.EchelleVue, (v.YDebVue - p.Y) * v.EchelleVue};
  }
  static void Souris(views::TFicheGraphique& f, QEvent::Type t, QPointF e, Qt::MouseButton b,
                     Qt::KeyboardModifiers m = Qt::NoModifier) {
    // A release reports no button held, while a press or move reports b as held. A move carries no
    // triggering button, following the Qt convention for mouse moves.
    const Qt::MouseButtons tenus = t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b);
    // The event goes straight to the paint box through sendEvent, so it is handled before the call
    // returns. Its global position comes from the paint box's own mapping of the local pixel.
    QMouseEvent ev(t, e, f.BaseDessin->mapToGlobal(e), t == QEvent::MouseMove ? Qt::NoButton : b, tenus, m);
    QApplication::sendEvent(f.BaseDessin, &ev);
  }
  static void ClicPixel(views::TFicheGraphique& f, QPointF e, Qt::MouseButton b = Qt::LeftButton,
                        Qt::KeyboardModifiers m = Qt::NoModifier) {
    // A press and a release at the same pixel with the same modifiers, with no move in between, so
    // nothing reads as a drag.
    Souris(f, QEvent::MouseButtonPress, e, b, m);
    Souris(f, QEvent::MouseButtonRelease, e, b, m);
  }
  // Left button, no modifier, at a point given in symbol units.
  static void Clic(views::TFicheGraphique& f, double X, double Y) { ClicPixel(f, Pixel(PtTopoXY(X, Y))); }
  // Sent to the widget passed in, the window in these tests, not the paint box, so its key
  // handling is what runs. The press and the release carry the same modifiers.
  static void Touche(QWidget& f, int touche, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QKeyEvent appui(QEvent::KeyPress, touche, m);
    QApplication::sendEvent(&f, &appui);
    QKeyEvent relache(QEvent::KeyRelease, touche, m);
    QApplication::sendEvent(&f, &relache);
  }
  // Copies an element's points in order, to compare an imported copy with its source.
  static std::vector<TPointTopo> Points(const tElementSymbole& e) {
    std::vector<TPointTopo> r;
    for (int i = 0; i < e.NbPoints(); ++i) r.push_back(e.LePointEcran(i));
    return r;
  }
  // The fatal count check returns only from this helper, not from the calling test. The default
  // tolerance of 1e-9 suits points given exactly, while points placed by clicks are compared
  // within a pixel or two.
  static void AttendPoints(const tElementSymbole& e, const std::vector<TPointTopo>& attendus, double tolerance = 1e-9) {
    ASSERT_EQ(e.NbPoints(), static_cast<int>(attendus.size()));
    for (size_t i = 0; i < attendus.size(); ++i) {
      EXPECT_NEAR(e.LePointEcran(static_cast<int>(i)).X, attendus[i].X, tolerance) << "point " << i;
      EXPECT_NEAR(e.LePointEcran(static_cast<int>(i)).Y, attendus[i].Y, tolerance) << "point " << i;
    }
  }

  // The calibration window of the next template answered: its image points
  // (20, 80) and (180, 20) (Y upward) chosen, validated.
  static void RepondCalageModele() {
    // The zero-delay timer runs once the event loop turns, which happens inside the modal loop
    // opened by the next click. If the active modal widget is not a calibration window, nothing is
    // answered.
    QTimer::singleShot(0, [] {
      auto* c = qobject_cast<TFicheCaleNote*>(QApplication::activeModalWidget());
      if (!c) return;
      c->BiPoints = {foundation::TPoint{20, 80}, foundation::TPoint{180, 20}};
      // Both image points are set before validating, with the second one marked active.
      c->PtActif = 1;
      c->ValidBtnClick();
    });
  }

  // Counts the document-modified calls made while the fixture lives.
  int Modifications = 0;
  // Holds the queued answers, prompts and file names and logs every question and message. It is
  // declared before dialogues_, which refers to it, so it is built first and destroyed last.
  platform::ScriptedDialogs scripte_;

 private:
  // Each scoped guard is declared after the object it refers to, so members being destroyed in
  // reverse order ends each guard before its target.
  testsupport::GardeContextes contextes_;
  platform::ScopedDialogs dialogues_{scripte_};
  platform::QtCanvasFactory qt_;
  platform::ScopedCanvasFactory fabrique_{qt_};
  platform::QtRasterLoader chargeur_;
  platform::ScopedRasterLoader gardeChargeur_{chargeur_};

 protected:
  // The folder where the picture tests save their images.
  testsupport::DossierTemp dossier_;
};

TEST_F(FicheSymbole, OuvertureEtGardes) {
  // The view and grid settings are set to values other than the editor's, so the test can see the
  // window replace them while open and restore them once closed.
  auto& v = foundation::ContexteFoundation().Vue;
  v.TypeDessinCourant = foundation::TTypeDeDessin::tddAltiDev;
  v.EchelleFontes = 250;
  // The grid step is read before any window opens, to compare after it closes.
  const double pas = drawing::ContexteDrawing().Dessin.PasQuadrillage;
  struct Cas {
    const char* nom;
    TPointTopo base, extremite;
    // Expected raster width and height.
    int32_t etendue;
  };
  // The second case's expected extent equals the base-to-extremity distance, sqrt(30² + 40²) = 50.
  // A base on its extremity expects 200 instead.
  const Cas cas[] = {
      {"base on the extremity", PtTopoXY(0, 0), PtTopoXY(0, 0), 200},
      {"3-4-5", PtTopoXY(10, 10), PtTopoXY(40, 50), 50},
  };
  for (const Cas& c : cas) {
    auto s = Symbole<drawing::TSymbole>({{PtTopoXY(0, 0), PtTopoXY(10, 0), PtTopoXY(10, 10)}, {PtTopoXY(5, 5), PtTopoXY(6, 6)}},
                                        c.base, c.extremite);
    {
      auto f = Ouvre(*s);
      EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Dessin d'un symbole")) << c.nom;
      EXPECT_EQ(f->iTypeFiche(), 13);
      EXPECT_EQ(v.TypeDessinCourant, foundation::TTypeDeDessin::tddPlani) << c.nom;
      EXPECT_EQ(v.EchelleFontes, 1000) << c.nom;
      EXPECT_EQ(drawing::ContexteDrawing().Dessin.PasQuadrillage, 10) << c.nom;
      EXPECT_EQ(v.LargeurRaster, c.etendue) << c.nom;
      EXPECT_EQ(v.HauteurRaster, c.etendue) << c.nom;
      EXPECT_GE(f->BaseDessin->width(), 1000);
      EXPECT_GE(f->BaseDessin->height(), 710);
      EXPECT_EQ(f->Noyau().LeCalque(odQuadrill).NombreObjets(), 1) << c.nom;
      EXPECT_EQ(f->Noyau().LeCalque(odDessin).NombreObjets(), 2) << c.nom;
      // Five snap points for the five points of the two elements, 3 + 2.
      EXPECT_EQ(f->Noyau().LeCalque(odCompos).NombreObjets(), 5) << "one snap point per element point, " << c.nom;
    }
    EXPECT_EQ(v.TypeDessinCourant, foundation::TTypeDeDessin::tddAltiDev) << c.nom;
    EXPECT_EQ(v.EchelleFontes, 250) << c.nom;
    EXPECT_EQ(drawing::ContexteDrawing().Dessin.PasQuadrillage, pas) << c.nom;
  }
}

TEST_F(FicheSymbole, AimantEtAccroche) {
  auto s = Symbole<drawing::TSymbole>({{PtTopoXY(43, 57), PtTopoXY(100, 60)}});
  auto f = Ouvre(*s);
  auto& v = foundation::ContexteFoundation().Vue;
  // The view moved so that negative coordinates are on screen.
  v.XDebVue = -50;
  v.YDebVue = 150;
  // Redrawn after moving the view, so the window and Pixel, which reads the same view, agree on
  // the transform.
  f->Noyau().RedessineVue();
  struct Cas {
    const char* nom;
    bool accroche, aimant;
    QPointF decalage;  // pixels from the clicked symbol point
    TPointTopo clic, attendu;
  };
  // Tolerances below are half a pixel, so the rounding of a click to the nearest pixel stays
  // within them.
  const double unite = 1 / v.EchelleVue;  // one pixel in symbol units
  // The expected points show the magnet rounding to multiples of 10: (23, -7) becomes (20, -10). A
  // snap 3 px from a point returns that exact point, and the magnet then rounds (43, 57) to (40,
  // 60). With neither on, the 3-pixel offset stays in X.
  const Cas cas[] = {
      {"magnet", false, true, {0, 0}, PtTopoXY(23, -7), PtTopoXY(20, -10)},
      {"snap 3 px from a point", true, false, {3, 0}, PtTopoXY(43, 57), PtTopoXY(43, 57)},
      {"snap then magnet", true, true, {0, 3}, PtTopoXY(43, 57), PtTopoXY(40, 60)},
      {"no snap", false, false, {3, 0}, PtTopoXY(43, 57), PtTopoXY(43 + 3 * unite, 57)},
  };
  for (const Cas& c : cas) {
    f->AccrocheBtn->setChecked(c.accroche);
    f->MagnetBtn->setChecked(c.aimant);
    // In linear mode a click starts a new element whose first point is the one examined.
    ClicPixel(*f, Pixel(c.clic) + c.decalage);
    ASSERT_TRUE(f->ElementEnCours) << c.nom;
    const TPointTopo p = f->ElementEnCours->LePointEcran(f->ElementEnCours->NbPoints() - 1);
    EXPECT_NEAR(p.X, c.attendu.X, 0.5 * unite) << c.nom;
    EXPECT_NEAR(p.Y, c.attendu.Y, 0.5 * unite) << c.nom;
    // Escape after each case, so every case starts a fresh element.
    Touche(*f, Qt::Key_Escape);
    EXPECT_FALSE(f->ElementEnCours) << "Escape abandons, " << c.nom;
  }
  EXPECT_EQ(s->LesElements.Count(), 1) << "the entry is changed only by OK";
}

TEST_F(FicheSymbole, SaisiePolyligneAuClavier) {
  auto s = Symbole<drawing::TSymbole>({});
  auto f = Ouvre(*s);
  ASSERT_TRUE(f->LineaireBtn->isChecked());
  // Clicks each point in turn, in symbol units.
  const auto clics = [&](const std::vector<TPointTopo>& points) {
    for (const TPointTopo& p : points) Clic(*f, p.X, p.Y);
  };
  // Enter validates the clicked points.
  clics({PtTopoXY(10, 10), PtTopoXY(50, 10), PtTopoXY(50, 60)});
  EXPECT_TRUE(f->ValidBtn->isEnabled());
  Touche(*f, Qt::Key_Return);
  // UnSymbole is the window's working symbol. OKEtAnnuler shows that the entry itself changes only
  // on OK.
  ASSERT_EQ(f->UnSymbole->LesElements.Count(), 1);
  AttendPoints(*f->UnSymbole->UnElement(0), {PtTopoXY(10, 10), PtTopoXY(50, 10), PtTopoXY(50, 60)});
  EXPECT_FALSE(f->ElementEnCours);
  // Three snap points, one for each point of the validated element.
  EXPECT_EQ(f->Noyau().LeCalque(odCompos).NombreObjets(), 3) << "snap points rebuilt";
  // Backspace drops the last point; "F" closes from three points; Enter validates.
  clics({PtTopoXY(100, 100), PtTopoXY(150, 100)});
  // With only two points, F leaves the element as it is.
  Touche(*f, Qt::Key_F);
  EXPECT_EQ(f->ElementEnCours->NbPoints(), 2) << "two points are not closed";
  clics({PtTopoXY(150, 150), PtTopoXY(170, 170)});
  // Backspace drops (170, 170). F then closes the remaining three points by repeating the first
  // one, giving the four points expected below.
  Touche(*f, Qt::Key_Backspace);
  Touche(*f, Qt::Key_F);
  // The keypad's Enter, which Qt reports with the keypad modifier, validates like Return.
  Touche(*f, Qt::Key_Enter, Qt::KeypadModifier);
  ASSERT_EQ(f->UnSymbole->LesElements.Count(), 2);
  AttendPoints(*f->UnSymbole->UnElement(1),
               {PtTopoXY(100, 100), PtTopoXY(150, 100), PtTopoXY(150, 150), PtTopoXY(100, 100)});
  // Escape abandons; a lone point is not validated by Enter.
  clics({PtTopoXY(30, 30)});
  Touche(*f, Qt::Key_Return);
  EXPECT_TRUE(f->ElementEnCours) << "one point cannot be validated";
  Touche(*f, Qt::Key_Escape);
  EXPECT_FALSE(f->ElementEnCours);
  EXPECT_TRUE(f->isVisible()) << "Escape never closes the window";
  EXPECT_EQ(f->UnSymbole->LesElements.Count(), 2);
}

TEST_F(FicheSymbole, ModePoints) {
  auto s = Symbole<drawing::TSymbole>({{PtTopoXY(20, 20), PtTopoXY(120, 20)}});
  auto f = Ouvre(*s);
  // Unchecking Linéaire puts the window in point mode, where a click picks an element instead of
  // adding a point.
  f->LineaireBtn->click();
  ASSERT_FALSE(f->LineaireBtn->isChecked());
  // One unit beside the horizontal line picks element 0.
  Clic(*f, 70, 21);
  ASSERT_EQ(f->IndexRectif, 0) << "the click picks the element";
  EXPECT_EQ(f->Noyau().LeCalque(odDessin).NombreObjets(), 1) << "the original hidden, its copy shown";
  EXPECT_TRUE(f->SupprimeBtn->isEnabled());
  // Control pressed and released, so it is not held for the clicks that follow, which carry the
  // modifier themselves.
  Touche(*f, Qt::Key_Control);  // press and release: nothing held
  // Another button on a point of a 2-point polyline: nothing deleted.
  ClicPixel(*f, Pixel(PtTopoXY(120, 20)), Qt::RightButton, Qt::ControlModifier);
  EXPECT_EQ(f->ElementEnCours->NbPoints(), 2);
  // A drag moves the point (the magnet on: to the grid).
  f->MagnetBtn->setChecked(false);
  Souris(*f, QEvent::MouseButtonPress, Pixel(PtTopoXY(120, 20)), Qt::LeftButton, Qt::ControlModifier);
  // The intermediate move goes elsewhere, and only the release position is expected to stay.
  Souris(*f, QEvent::MouseMove, Pixel(PtTopoXY(100, 50)), Qt::LeftButton, Qt::ControlModifier);
  Souris(*f, QEvent::MouseMove, Pixel(PtTopoXY(120, 80)), Qt::LeftButton, Qt::ControlModifier);
  Souris(*f, QEvent::MouseButtonRelease, Pixel(PtTopoXY(120, 80)), Qt::LeftButton, Qt::ControlModifier);
  const double pixel = 1 / foundation::ContexteFoundation().Vue.EchelleVue;
  AttendPoints(*f->ElementEnCours, {PtTopoXY(20, 20), PtTopoXY(120, 80)}, pixel);
  // A click beside the segment inserts the foot of the perpendicular: the
  // click is 2 units from (70, 50) across the segment (direction (5, 3)).
  const double n = std::hypot(5.0, 3.0);
  ClicPixel(*f, Pixel(PtTopoXY(70 - 2 * 3 / n, 50 + 2 * 5 / n)), Qt::LeftButton, Qt::ControlModifier);
  AttendPoints(*f->ElementEnCours, {PtTopoXY(20, 20), PtTopoXY(70, 50), PtTopoXY(120, 80)}, 2 * pixel);
  // With three points another button deletes one.
  ClicPixel(*f, Pixel(PtTopoXY(70, 50)), Qt::RightButton, Qt::ControlModifier);
  AttendPoints(*f->ElementEnCours, {PtTopoXY(20, 20), PtTopoXY(120, 80)}, pixel);
  // Return ends the modification: IndexRectif goes back to -1, and element 0 is replaced rather
  // than a new one appended.
  Touche(*f, Qt::Key_Return);
  EXPECT_EQ(f->IndexRectif, -1);
  ASSERT_EQ(f->UnSymbole->LesElements.Count(), 1) << "validation replaces the edited element";
  AttendPoints(*f->UnSymbole->UnElement(0), {PtTopoXY(20, 20), PtTopoXY(120, 80)}, pixel);
}

// Esc ends an element taken back for modification, alone or with Ctrl
// held in point mode (the keyboard gives it with the Control modifier): the
// element as stored, nothing left to validate or abandon, the next clicks a
// new element.
TEST_F(FicheSymbole, EchapAvecCtrlEnModePoints) {
  // Run once with Ctrl released before Escape and once with Ctrl still held when Escape is
  // pressed.
  for (const bool ctrl : {false, true}) {
    SCOPED_TRACE(ctrl ? "Ctrl+Échap" : "Échap");
    auto s = Symbole<drawing::TSymbole>({{PtTopoXY(20, 20), PtTopoXY(120, 20)}});
    auto f = Ouvre(*s);
    f->LineaireBtn->click();
    Clic(*f, 70, 21);
    ASSERT_EQ(f->IndexRectif, 0);
    f->MagnetBtn->setChecked(false);
    // Ctrl is pressed but not released, so the window stays in point mode as its status text
    // shows.
    QKeyEvent ctrlAppui(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(f.get(), &ctrlAppui);
    ASSERT_EQ(f->BarreEtat->text().toStdString(), "Mode points");
    // A point dragged, Ctrl still held.
    Souris(*f, QEvent::MouseButtonPress, Pixel(PtTopoXY(120, 20)), Qt::LeftButton, Qt::ControlModifier);
    Souris(*f, QEvent::MouseMove, Pixel(PtTopoXY(120, 80)), Qt::LeftButton, Qt::ControlModifier);
    Souris(*f, QEvent::MouseButtonRelease, Pixel(PtTopoXY(120, 80)), Qt::LeftButton, Qt::ControlModifier);
    const double pixel = 1 / foundation::ContexteFoundation().Vue.EchelleVue;
    AttendPoints(*f->ElementEnCours, {PtTopoXY(20, 20), PtTopoXY(120, 80)}, pixel);
    // Without Ctrl, Ctrl is released before Escape, so Escape arrives with no modifier.
    if (!ctrl) {
      QKeyEvent ctrlRelache(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
      QApplication::sendEvent(f.get(), &ctrlRelache);
    }
    Touche(*f, Qt::Key_Escape, ctrl ? Qt::ControlModifier : Qt::NoModifier);
    EXPECT_EQ(f->IndexRectif, -1);
    EXPECT_FALSE(f->ElementEnCours);
    EXPECT_TRUE(f->PanelSaisie->isEnabled());
    EXPECT_FALSE(f->ValidBtn->isEnabled());
    EXPECT_FALSE(f->AbandonBtn->isEnabled());
    EXPECT_EQ(f->BarreEtat->text().toStdString(), "");
    // The stored element keeps its original points, so the dragged point was dropped with the
    // modification.
    AttendPoints(*f->UnSymbole->UnElement(0), {PtTopoXY(20, 20), PtTopoXY(120, 20)});
    // In the Ctrl case, Ctrl is released only after Escape, so the following clicks are not in
    // point mode.
    if (ctrl) {
      QKeyEvent ctrlRelache(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
      QApplication::sendEvent(f.get(), &ctrlRelache);
    }
    // "Linéaire" again: the next clicks make a new element.
    f->LineaireBtn->click();
    Clic(*f, 20, 150);
    Clic(*f, 120, 150);
    ASSERT_TRUE(f->ElementEnCours);
    EXPECT_EQ(f->IndexRectif, -1);
    EXPECT_EQ(f->ElementEnCours->NbPoints(), 2);
    Touche(*f, Qt::Key_Return);
    ASSERT_EQ(f->UnSymbole->LesElements.Count(), 2);
    // The original element stays first, and the new one is appended after it.
    AttendPoints(*f->UnSymbole->UnElement(0), {PtTopoXY(20, 20), PtTopoXY(120, 20)});
  }
}

TEST_F(FicheSymbole, SuppressionDemandee) {
  auto s = Symbole<drawing::TSymbole>({{PtTopoXY(20, 20), PtTopoXY(120, 20)}, {PtTopoXY(20, 100), PtTopoXY(120, 100)}});
  auto f = Ouvre(*s);
  f->LineaireBtn->click();
  // No is answered first, then Yes. Each pass picks the lower line again.
  for (const platform::Answer reponse : {platform::Answer::No, platform::Answer::Yes}) {
    Clic(*f, 70, 100);
    ASSERT_EQ(f->IndexRectif, 1);
    // The answer is queued before Delete, so the confirmation Delete asks consumes it.
    scripte_.QueueAnswer(reponse);
    Touche(*f, Qt::Key_Delete);
    ASSERT_FALSE(scripte_.Log().empty());
    EXPECT_EQ(scripte_.Log().back().text, "Voulez-vous supprimer cet élément ?");
    if (reponse == platform::Answer::No) {
      EXPECT_EQ(f->UnSymbole->LesElements.Count(), 2);
      // After No, the element is still picked. Abandon ends the modification, so the next pass can
      // pick it again.
      f->AbandonBtn->click();
      EXPECT_EQ(f->Noyau().LeCalque(odDessin).NombreObjets(), 2) << "abandon shows the element again";
    }
  }
  ASSERT_EQ(f->UnSymbole->LesElements.Count(), 1);
  // The remaining element is the upper one at Y = 20, so Yes deleted the picked lower line.
  EXPECT_EQ(f->UnSymbole->UnElement(0)->LePointEcran(0).Y, 20);
}

TEST_F(FicheSymbole, TailleEtDirection) {
  struct Cas {
    const char* nom;
    bool surface;
    bool tailleFixe;
    const char* taille;
    bool accepte;
    double attendue;
  };
  // The expected values show the rules. A size with surrounding spaces is read as 2.5, zero or an
  // unticked box gives -1, and text that is not a number is refused with a message: the window
  // stays open and the prior 7 is kept. A surface symbol has its direction box ticked and
  // disabled.
  const Cas cas[] = {
      {"a size", false, true, " 2.5 ", true, 2.5},
      {"size 0 is no fixed size", false, true, "0", true, -1},
      {"size not ticked", false, false, "3", true, -1},
      {"not a number", false, true, "abc", false, 7},
      {"surface symbol", true, true, "1", true, 1},
  };
  for (const Cas& c : cas) {
    std::unique_ptr<TDefSymbole> s;
    if (c.surface)
      s = Symbole<drawing::TSymbSurface>({});
    else
      s = Symbole<drawing::TSymbole>({});
    // A known prior value, so a refused size can be shown to leave it alone.
    s->ValDimFixe = 7;
    auto f = Ouvre(*s);
    EXPECT_EQ(f->DirFixeBox->isChecked(), c.surface) << c.nom;
    EXPECT_EQ(f->DirFixeBox->isEnabled(), !c.surface) << "a surface symbol keeps its direction, " << c.nom;
    f->TailleFixeBox->setChecked(c.tailleFixe);
    f->TailleEdit->setText(QString::fromUtf8(c.taille));
    // Cleared so the message list holds only what this close produced.
    scripte_.Clear();
    f->FermeBtn->click();
    EXPECT_EQ(f->result() == QDialog::Accepted, c.accepte) << c.nom;
    EXPECT_EQ(f->isVisible(), !c.accepte) << c.nom;
    EXPECT_EQ(s->ValDimFixe, c.attendue) << c.nom;
    if (!c.accepte) {
      ASSERT_EQ(scripte_.Messages().size(), 1u) << c.nom;
      EXPECT_EQ(scripte_.Messages()[0], "la taille doit être un nombre") << c.nom;
    } else {
      EXPECT_TRUE(s->SymboleModifie) << c.nom;
      EXPECT_EQ(s->DirFixe, c.surface) << c.nom;
    }
  }
}

TEST_F(FicheSymbole, OKEtAnnuler) {
  // OK without a change: the entry gets its extremities, the document is not modified.
  {
    auto s = Symbole<drawing::TSymbole>({{PtTopoXY(20, 20), PtTopoXY(120, 40)}});
    auto f = Ouvre(*s);
    f->FermeBtn->click();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(Modifications, 0);
    // The extremity X of 120 comes from the element's far point, although nothing else changed.
    EXPECT_EQ(s->PtExtrem.X, 120);
  }
  // Cancel after a change: No keeps the window open, Yes leaves the entry's bytes.
  {
    auto s = Symbole<drawing::TSymbole>({{PtTopoXY(20, 20), PtTopoXY(120, 40)}});
    // The entry's bytes before the window opens.
    const std::string avant = Octets(*s);
    auto f = Ouvre(*s);
    Clic(*f, 10, 10);
    Clic(*f, 50, 50);
    Touche(*f, Qt::Key_Return);
    // The prompt's answer is queued before the button that asks for the new name.
    scripte_.QueuePrompt("nouveau nom");
    f->DesignBtn->click();
    EXPECT_EQ(f->DesignEdit->text(), QString::fromUtf8("nouveau nom"));
    EXPECT_EQ(scripte_.Log().back().caption, "Symbole");
    scripte_.QueueAnswer(platform::Answer::No);
    f->AnnulerBtn->click();
    EXPECT_TRUE(f->isVisible()) << "No keeps the window open";
    EXPECT_EQ(scripte_.Log().back().text,
              "Le symbole a été modifié. Voulez-vous abandonner les modifications ?");
    scripte_.QueueAnswer(platform::Answer::Yes);
    f->AnnulerBtn->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_EQ(Octets(*s), avant) << "Cancel leaves the entry as it was";
    // Neither a refused nor an accepted Cancel marks the document.
    EXPECT_EQ(Modifications, 0);
  }
  // OK after a change: the entry holds the new element and name, the document is modified.
  {
    auto s = Symbole<drawing::TSymbole>({});
    auto f = Ouvre(*s);
    Clic(*f, 10, 10);
    Clic(*f, 50, 50);
    Touche(*f, Qt::Key_Return);
    Clic(*f, 80, 80);  // in progress: abandoned by OK
    f->FermeBtn->click();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(Modifications, 1);
    ASSERT_EQ(s->LesElements.Count(), 1);
    AttendPoints(*s->UnElement(0), {PtTopoXY(10, 10), PtTopoXY(50, 50)});
    // Base and extremity are taken from the only element's two points, (10, 10) and (50, 50).
    EXPECT_EQ(s->PtBase.X, 10);
    EXPECT_EQ(s->PtExtrem.X, 50);
  }
}

TEST_F(FicheSymbole, CercleEtArcDessines) {
  auto s = Symbole<drawing::TSymbole>({});
  auto f = Ouvre(*s);
  // A circle by its centre (60, 60) and a point (90, 60) on it, so its radius is 30.
  f->CercleBtn->click();
  Clic(*f, 60, 60);
  Clic(*f, 90, 60);
  Touche(*f, Qt::Key_Return);
  // An arc through (120, 60), (150, 90) and (180, 60) lies on the circle of centre (150, 60) and
  // radius 30, passing over its top.
  f->ArcBtn->click();
  Clic(*f, 120, 60);
  Clic(*f, 150, 90);
  Clic(*f, 180, 60);
  Touche(*f, Qt::Key_Return);
  ASSERT_EQ(f->UnSymbole->LesElements.Count(), 2);
  EXPECT_EQ(f->UnSymbole->UnElement(0)->TypeCourbe, drawing::CourbeCercle);
  EXPECT_EQ(f->UnSymbole->UnElement(1)->TypeCourbe, drawing::CourbeArc);
  // The grab paints the paint box into an image to inspect the drawn curves.
  const QImage image = f->BaseDessin->grab().toImage();
  // A black pixel within 2 px of the point (the grid is blue).
  const auto noir = [&](TPointTopo p) {
    const QPointF c = Pixel(p);
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const QColor k = image.pixelColor(static_cast<int>(std::lround(c.x())) + dx, static_cast<int>(std::lround(c.y())) + dy);
        if (k.red() < 60 && k.green() < 60 && k.blue() < 60) return true;
      }
    return false;
  };
  // Offsets of (±r, ±r) lie at distance 30 from a centre, on the diagonals.
  const double r = 30 / std::sqrt(2.0);
  struct Cas {
    const char* nom;
    TPointTopo p;
    bool trace;
  };
  // The 225° point of the arc's circle lies below its chord, outside the drawn upper arc. A point
  // 3 and 7 units from the circle's centre is far from its outline.
  const Cas cas[] = {
      {"circle at 45°", PtTopoXY(60 + r, 60 + r), true},
      {"circle at 225°", PtTopoXY(60 - r, 60 - r), true},
      {"arc at 135°", PtTopoXY(150 - r, 60 + r), true},
      {"below the arc", PtTopoXY(150 - r, 60 - r), false},
      {"circle centre", PtTopoXY(60 + 3, 60 + 7), false},
  };
  for (const Cas& c : cas) EXPECT_EQ(noir(c.p), c.trace) << c.nom;
}

TEST_F(FicheSymbole, TexteDeLaFlecheNord) {
  // Text is measured with the canvas, so the placed text gets a real width checked below.
  drawing::ContexteDrawing().Ports.MesureTexte = drawing::MesureTexteCanvas;
  auto s = Symbole<drawing::TSymbFlecheN>({{PtTopoXY(0, 0), PtTopoXY(0, 100)}});
  {
    // Opens the north arrow window, whose font box and text controls are used below.
    auto f = Ouvre<TFicheDessinFlecheN>(*s);
    EXPECT_EQ(f->PoliceBox->currentText(), QString::fromUtf8("Times New Roman"));
    EXPECT_FALSE(f->TexteGroupe->isVisibleTo(f.get()));
    // The text answer is queued before the button that asks for it.
    scripte_.QueuePrompt("Nm");
    f->NordMagBtn->click();
    EXPECT_EQ(scripte_.Log().back().text, "Texte de la flèche");
    ASSERT_TRUE(f->TexteEnCours);
    EXPECT_FALSE(f->NordMagBtn->isEnabled()) << "one text only";
    EXPECT_TRUE(f->TexteGroupe->isVisibleTo(f.get()));
    // A size that is not a positive whole number.
    for (const char* taille : {"0", "x"}) {
      scripte_.Clear();
      f->TailleBox->setEditText(QString::fromUtf8(taille));
      // Setting the edit text alone does not finish editing, so the signal is emitted directly.
      emit f->TailleBox->lineEdit()->editingFinished();
      ASSERT_EQ(scripte_.Messages().size(), 1u) << taille;
      EXPECT_EQ(scripte_.Messages()[0], "la taille doit être un nombre entier positif") << taille;
      EXPECT_EQ(f->TailleBox->currentText(), QStringLiteral("8")) << taille;
    }
    f->TailleBox->setCurrentText(QStringLiteral("24"));
    f->GrasBox->setChecked(true);
    Souris(*f, QEvent::MouseMove, Pixel(PtTopoXY(50, 80)), Qt::NoButton);
    Clic(*f, 50, 80);
    EXPECT_TRUE(f->ValidBtn->isEnabled());
    Touche(*f, Qt::Key_Return);
    EXPECT_FALSE(f->EditTexte);
    const TDefSymbole& u = *f->UnSymbole;
    EXPECT_TRUE(u.ATexte);
    EXPECT_EQ(u.TexteSymbol, "Nm");
    const double pixel = 1 / foundation::ContexteFoundation().Vue.EchelleVue;
    // The text's two ends straddle the click, so their middle falls within a pixel of it.
    EXPECT_NEAR((u.PtDebTexte.X + u.PtFinTexte.X) / 2, 50, pixel) << "the text is centred on the click";
    EXPECT_NEAR(u.PtDebTexte.Y, 80, pixel);
    EXPECT_NEAR(u.PtFinTexte.Y, 80, pixel);
    EXPECT_GT(std::abs(u.PtFinTexte.X - u.PtDebTexte.X), 1) << "the text's width";
    EXPECT_EQ(u.FonteTexte->NomPolice, "Times New Roman");
    EXPECT_EQ(u.FonteTexte->Taille, 24);
    EXPECT_TRUE(u.FonteTexte->Style.Contient(drawing::TStyleFonte::fsBold));
    // The text is not added as an element, so the entry still holds its one line.
    EXPECT_EQ(s->LesElements.Count(), 1);
    f->FermeBtn->click();
  }
  // After OK, the entry is marked as a north arrow and holds the text.
  EXPECT_TRUE(s->EstFlecheN);
  EXPECT_TRUE(s->ATexte);
  EXPECT_EQ(s->TexteSymbol, "Nm");
  // Reopened: the text is there; picked, Ctrl changes it, Delete removes it.
  {
    auto f = Ouvre<TFicheDessinFlecheN>(*s);
    ASSERT_TRUE(f->TexteEnCours);
    EXPECT_FALSE(f->NordMagBtn->isEnabled());
    f->LineaireBtn->click();
    // A click at the middle of the stored text picks the text rather than an element.
    Clic(*f, (s->PtDebTexte.X + s->PtFinTexte.X) / 2, s->PtDebTexte.Y);
    ASSERT_TRUE(f->EditTexte);
    scripte_.QueuePrompt("N");
    // A Control press with the text picked asks for new text, under its own lowercase prompt.
    Touche(*f, Qt::Key_Control);
    EXPECT_EQ(scripte_.Log().back().text, "texte de la flèche");
    EXPECT_EQ(f->TexteEnCours->tdTexte, "N");
    scripte_.QueueAnswer(platform::Answer::Yes);
    Touche(*f, Qt::Key_Delete);
    EXPECT_EQ(scripte_.Log().back().text, "Voulez-vous supprimer ce texte ?");
    EXPECT_FALSE(f->TexteEnCours);
    EXPECT_FALSE(f->UnSymbole->ATexte);
    EXPECT_TRUE(f->NordMagBtn->isEnabled());
  }
  EXPECT_TRUE(s->ATexte) << "the entry keeps its text without OK";
}

// Answers the pattern chooser, once it shows, with the first cell of its
// first tab; the number of entries it offered goes to offerts.
void ChoisitPremierMotif(int& offerts) {
  // offerts is captured by reference, so it must outlive the click that opens the chooser, during
  // whose modal loop this runs. It gets -1 when the chooser has no grid or list.
  QTimer::singleShot(0, [&offerts] {
    auto* d = qobject_cast<views::TChoixMotifDlg*>(QApplication::activeModalWidget());
    if (!d) return;
    offerts = d->GrilleMotifs && d->GrilleMotifs->ListeMotifsEnCours ? d->GrilleMotifs->ListeMotifsEnCours->Count() : -1;
    d->GrilleMotifs->SelectionneCellule(0, 0);
    d->GrilleMotifs->Confirme();
  });
}

TEST_F(FicheSymbole, ImportDepuisLaBibliotheque) {
  // A library holding an empty symbol, the symbol being edited and a surface symbol with two
  // elements.
  drawing::tListeMtf bibliotheque;
  const auto ajoute = [&](drawing::TListeSymboles& liste, std::unique_ptr<TDefSymbole> s) {
    return static_cast<TDefSymbole*>(liste.AjouteMotif(std::move(s)));
  };
  ajoute(bibliotheque.ListeSymboles, Symbole<drawing::TSymbole>({}));  // no drawing: not offered
  TDefSymbole* edite = ajoute(bibliotheque.ListeSymboles, Symbole<drawing::TSymbole>({{PtTopoXY(1, 1), PtTopoXY(2, 2)}}));
  TDefSymbole* source =
      ajoute(bibliotheque.ListeMotifsSurface,
             Symbole<drawing::TSymbSurface>({{PtTopoXY(10, 0), PtTopoXY(20, 0), PtTopoXY(20, 30)}, {PtTopoXY(5, 5), PtTopoXY(6, 6)}}));
  auto f = Ouvre(*edite);
  int offerts = 0;
  ChoisitPremierMotif(offerts);
  f->ImporteBtn->click();
  // Only the surface symbol is offered: the empty one has no drawing and the edited one is itself.
  EXPECT_EQ(offerts, 1) << "only the other symbols with a drawing";
  ASSERT_EQ(f->UnSymbole->LesElements.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    // Different pointers, so the window holds its own copies of the source's elements.
    EXPECT_NE(f->UnSymbole->UnElement(i), source->UnElement(i)) << "copies";
    AttendPoints(*f->UnSymbole->UnElement(i), Points(*source->UnElement(i)));
  }
  EXPECT_EQ(f->Noyau().LeCalque(odDessin).NombreObjets(), 2);
  EXPECT_EQ(edite->LesElements.Count(), 1) << "the entry waits for OK";
}

TEST_F(FicheSymbole, ImportDepuisUnFichierDeMotifs) {
  // The fixture is read directly, to get the elements the import should reproduce.
  const std::string chemin = GRAVELUNE_SOURCE_DIR "/tests/drawing/fixtures/mtf_511.mtf";
  drawing::tListeMtf attendue;
  ASSERT_TRUE(drawing::LitFichierMtf(chemin, attendue));
  const TDefSymbole* fleche = attendue.ListeSymboles.LeSymbole(0);
  ASSERT_EQ(fleche->DesignMotif, "Flèche");
  auto s = Symbole<drawing::TSymbole>({});
  auto f = Ouvre(*s);
  // The file name is queued before the button that asks for it.
  scripte_.QueueFile(chemin);
  int offerts = 0;
  ChoisitPremierMotif(offerts);
  f->ImporteFichierBtn->click();
  EXPECT_EQ(scripte_.Log().back().options.Filter, "Fichiers de motifs (mtf) ou Gravelune (cav)|*.mtf; *.cav");
  // The file offers two entries, and the first one picked matches the fixture's first symbol.
  EXPECT_EQ(offerts, 2) << "the symbol and the north arrow";
  ASSERT_EQ(f->UnSymbole->LesElements.Count(), fleche->LesElements.Count());
  for (int i = 0; i < fleche->LesElements.Count(); ++i) {
    EXPECT_EQ(f->UnSymbole->UnElement(i)->TypeCourbe, fleche->UnElement(i)->TypeCourbe);
    AttendPoints(*f->UnSymbole->UnElement(i), Points(*fleche->UnElement(i)));
  }
}

// A document read for its symbols leaves the open document as it was.
TEST(ImportSymbole, DepuisUnDocument) {
  // This test builds its own environment instead of the fixture, and opens a real document whose
  // library is the open one.
  testsurvey::EnvironnementDocument env;
  platform::QtCanvasFactory qt;
  platform::ScopedCanvasFactory fabrique{qt};
  auto reseau = std::make_unique<survey::TReseau>();
  ASSERT_TRUE(reseau->LitFichier(GRAVELUNE_SOURCE_DIR "/tests/survey/fixtures/document/reseau_511.cav"));
  reseau->Active();
  drawing::tListeMtf* ouverte = drawing::ContexteDrawing().Dessin.ListesMtfReseau;
  ASSERT_NE(ouverte, nullptr);
  auto* edite = static_cast<TDefSymbole*>(
      ouverte->ListeSymboles.AjouteMotif(Symbole<drawing::TSymbole>({{PtTopoXY(1, 1), PtTopoXY(2, 2)}})));
  // Serializes the whole network, so its bytes before and after the import can be compared.
  const auto octets = [&] {
    foundation::TFluxMemoire flux;
    EXPECT_TRUE(reseau->Ecrit(flux));
    return flux.Octets();
  };
  const std::string avant = octets();
  {
    // Same steps as Ouvre, on the symbol added to the open document's library.
    auto f = views::TFicheGraphique::Cree<TFicheDessinSymbole>(survey::ReseauDuDocument(), nullptr, *edite);
    f->resize(1500, 1000);
    f->show();
    QApplication::processEvents();
    env.Dialogues.QueueFile(GRAVELUNE_SOURCE_DIR "/tests/app/fixtures/motifs_511.cav");
    int offerts = 0;
    ChoisitPremierMotif(offerts);
    f->ImporteFichierBtn->click();
    EXPECT_EQ(offerts, 1) << "the one surface symbol with a drawing";
    ASSERT_EQ(f->UnSymbole->LesElements.Count(), 1);
    // The one element differs from the two-point line, so the imported outline replaced it.
    EXPECT_NE(f->UnSymbole->UnElement(0)->NbPoints(), 2) << "the surface symbol's outline replaced the line";
    // The document's library pointer is the same, so reading the other file did not replace it.
    EXPECT_EQ(drawing::ContexteDrawing().Dessin.ListesMtfReseau, ouverte);
    EXPECT_EQ(octets(), avant) << "the open document and its library unchanged";
  }
  EXPECT_EQ(edite->LesElements.Count(), 1);
  EXPECT_EQ(octets(), avant);
}

TEST_F(FicheSymbole, ModeleCaleSurDeuxClics) {
  // A white 200 x 100 picture calibrated by its pixels (20, 20) and (180, 80)
  // (rows from the top: image points (20, 80) and (180, 20), Y upward), which
  // the window marks; a red block at (100, 50), a blue one at (60, 30) and a
  // green one at (140, 70).
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx) {
      image.setPixelColor(100 + dx, 50 + dy, Qt::red);
      image.setPixelColor(60 + dx, 30 + dy, Qt::blue);
      image.setPixelColor(140 + dx, 70 + dy, Qt::green);
    }
  const std::string chemin = dossier_.Fichier("modele.png");
  ASSERT_TRUE(image.save(QString::fromStdString(chemin)));
  const TPointTopo clic1 = PtTopoXY(40, 150), clic2 = PtTopoXY(160, 60);
  // The similarity carrying two image points onto two drawing points.
  using C = std::complex<double>;
  // Complex numbers give the rotation, scale and shift that carry a onto p and b onto q. For z = a
  // the result is p, and for z = b it is p + (q - p) = q.
  const auto similitude = [](C a, C b, TPointTopo pp, TPointTopo qq) {
    const C p(pp.X, pp.Y), q(qq.X, qq.Y);
    return [=](double x, double y) {
      const C z = p + (C(x, y) - a) * (q - p) / (b - a);
      return PtTopoXY(z.real(), z.imag());
    };
  };
  const auto sol = similitude(C(20, 80), C(180, 20), clic1, clic2);
  // (100, 50) is the midpoint of the two image points, so the red block lands at the midpoint of
  // the two clicks, (100, 105).
  const TPointTopo rouge = sol(100, 50), bleu = sol(60, 70);
  auto s = Symbole<drawing::TSymbole>({});
  {
    auto f = Ouvre(*s);
    scripte_.QueueFile(chemin);
    // The answer to the calibration window is queued before the click that opens it.
    RepondCalageModele();
    f->AjouteModeleBtn->click();
    // The image points are validated, and the window now waits for the two drawing clicks.
    ASSERT_TRUE(f->CaleNoteActif);
    EXPECT_EQ(f->BarreEtat->text(), QString::fromUtf8("indiquez le premier point de calage de l'image"));
    Clic(*f, clic1.X, clic1.Y);
    EXPECT_EQ(f->BarreEtat->text(), QString::fromUtf8("Indiquez le deuxième point de calage"));
    Clic(*f, clic2.X, clic2.Y);
    EXPECT_FALSE(f->CaleNoteActif);
    EXPECT_FALSE(f->ElementEnCours) << "the clicks placed the template, not a line";
    TImageNotes* note = f->ModeleAffiche();
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(note->FicheChargee);
    EXPECT_EQ(f->Noyau().FondDePlan, note);
    const QImage vue = f->BaseDessin->grab().toImage();
    // True when some pixel of the 5 x 5 window is within 60 of the expected colour on each
    // channel.
    const auto couleur = [&](TPointTopo p, QColor attendue) {
      const QPointF c = Pixel(p);
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
          const QColor k = vue.pixelColor(static_cast<int>(std::lround(c.x())) + dx, static_cast<int>(std::lround(c.y())) + dy);
          if (std::abs(k.red() - attendue.red()) < 60 && std::abs(k.green() - attendue.green()) < 60 &&
              std::abs(k.blue() - attendue.blue()) < 60)
            return true;
        }
      return false;
    };
    EXPECT_TRUE(couleur(rouge, Qt::red)) << "the red block where the calibration puts it";
    EXPECT_TRUE(couleur(bleu, Qt::blue)) << "the blue block where the calibration puts it";
    EXPECT_TRUE(couleur(sol(140, 30), Qt::green)) << "the green block where the calibration puts it";
    EXPECT_TRUE(couleur(clic1, QColor(255, 255, 0))) << "the calibration mark under the first click";
    EXPECT_TRUE(couleur(clic2, QColor(255, 255, 0))) << "the calibration mark under the second click";
    f->OpaciteBar->setValue(10);
    EXPECT_EQ(note->Opacite, 128) << "10 x 255 / 20 = 127.5, halves to even";
    f->OpaciteBar->setValue(1);
    // 1 x 255 / 20 = 12.75, which rounds to 13.
    EXPECT_EQ(note->Opacite, 13);
    // Recalibrated by four clicks: the red block onto (100, 100), the blue one onto (60, 120).
    f->OpaciteBar->setValue(20);
    const TPointTopo a = PtTopoXY(100, 100), b = PtTopoXY(60, 120);
    f->RecaleModeleBtn->click();
    EXPECT_EQ(f->BarreEtat->text(), QString::fromUtf8("Recalage en cours. Indiquez le premier point de calage sur la topo"));
    const char* const suites[] = {"premier point de calage sur l'image", "deuxième point de calage sur la topo",
                                  "deuxième point de calage sur l'image"};
    // Drawing and image points alternate. Each image point is given by clicking where its block is
    // drawn under the current calibration.
    const TPointTopo clics[] = {a, rouge, b, bleu};
    // The new calibration carries the red block's image point onto a and the blue one's onto b,
    // and the green block at image point (140, 30) follows them.
    const TPointTopo vert = similitude(C(100, 50), C(60, 70), a, b)(140, 30);
    for (int i = 0; i < 4; ++i) {
      Clic(*f, clics[i].X, clics[i].Y);
      if (i < 3)
        EXPECT_EQ(f->BarreEtat->text(), QString::fromUtf8("Recalage en cours. Indiquez le ") + QString::fromUtf8(suites[i]));
    }
    EXPECT_FALSE(f->RecalEnCours);
    // Recalibrating adds a second template and leaves the first one as it was.
    ASSERT_EQ(f->ImagesModeles().Count(), 2) << "the new template appended";
    EXPECT_NE(f->ModeleAffiche(), note);
    const QImage recale = f->BaseDessin->grab().toImage();
    // Like couleur, but on a given grab.
    const auto couleurEn = [&](const QImage& im, TPointTopo p, QColor attendue) {
      const QPointF c = Pixel(p);
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
          const QColor k = im.pixelColor(static_cast<int>(std::lround(c.x())) + dx, static_cast<int>(std::lround(c.y())) + dy);
          if (std::abs(k.red() - attendue.red()) < 60 && std::abs(k.green() - attendue.green()) < 60 &&
              std::abs(k.blue() - attendue.blue()) < 60)
            return true;
        }
      return false;
    };
    EXPECT_TRUE(couleurEn(recale, vert, Qt::green)) << "the green block where the new calibration puts it";
    EXPECT_TRUE(couleurEn(recale, a, QColor(255, 255, 0))) << "the new calibration's mark";
    EXPECT_TRUE(couleurEn(recale, b, QColor(255, 255, 0))) << "the new calibration's mark";
    // Back to the first one, then the second deleted.
    f->ModelePrecedentBtn->click();
    EXPECT_EQ(f->ModeleAffiche(), note);
    // Forward again to the second template, which is then deleted after Yes.
    f->ModeleSuivantBtn->click();
    scripte_.QueueAnswer(platform::Answer::Yes);
    f->SupprimeModeleBtn->click();
    EXPECT_EQ(f->ModeleAffiche(), note);
  }
  // The templates stay for the next editor; deleting asks first.
  auto f = Ouvre(*s);
  TImageNotes* note = f->ModeleAffiche();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(f->Noyau().FondDePlan, note);
  // Unticking visibility removes the background without deleting the template.
  f->ModeleVisibleBox->click();
  EXPECT_EQ(f->Noyau().FondDePlan, nullptr) << "hidden";
  // No keeps the template. Yes removes it, leaving nothing displayed.
  for (const platform::Answer reponse : {platform::Answer::No, platform::Answer::Yes}) {
    scripte_.QueueAnswer(reponse);
    f->SupprimeModeleBtn->click();
    EXPECT_EQ(scripte_.Log().back().text, "Voulez-vous supprimer la note affichée ?");
  }
  EXPECT_EQ(f->ModeleAffiche(), nullptr);
  EXPECT_EQ(f->Noyau().FondDePlan, nullptr);
}

// Esc ends every editing of the window: a template waiting for its second
// calibration click goes with its prompt, a recalibration stops after its
// first click; the window stays, and the clicks that follow draw.
TEST_F(FicheSymbole, EchapTermineLesCalagesDesModeles) {
  // A plain white picture, since only the state of the calibration is checked here.
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  const std::string chemin = dossier_.Fichier("modele.png");
  ASSERT_TRUE(image.save(QString::fromStdString(chemin)));
  auto s = Symbole<drawing::TSymbole>({});
  auto f = Ouvre(*s);
  const int avant = f->ImagesModeles().Count();
  // Adds a template and gives its first drawing click, leaving it waiting for the second.
  const auto ajoute = [&] {
    scripte_.QueueFile(chemin);
    RepondCalageModele();
    f->AjouteModeleBtn->click();
    ASSERT_TRUE(f->CaleNoteActif);
    Clic(*f, 40, 150);
    ASSERT_EQ(f->BarreEtat->text().toStdString(), "Indiquez le deuxième point de calage");
  };
  // Two clicks must start a two-point line, which Escape then abandons.
  const auto dessine = [&](const char* quoi) {
    Clic(*f, 10, 10);
    Clic(*f, 50, 10);
    ASSERT_TRUE(f->ElementEnCours) << quoi;
    EXPECT_EQ(f->ElementEnCours->NbPoints(), 2) << quoi;
    Touche(*f, Qt::Key_Escape);
    EXPECT_FALSE(f->ElementEnCours) << quoi;
  };
  ajoute();
  Touche(*f, Qt::Key_Escape);
  EXPECT_FALSE(f->CaleNoteActif);
  EXPECT_EQ(f->BarreEtat->text().toStdString(), "");
  EXPECT_EQ(f->ImagesModeles().Count(), avant) << "the template waiting for its points is gone";
  EXPECT_TRUE(f->isVisible());
  dessine("after the calibration ended");
  // A template placed, then recalibrated: one click, Esc.
  ajoute();
  // The second calibration click places the template.
  Clic(*f, 160, 60);
  ASSERT_EQ(f->ImagesModeles().Count(), avant + 1);
  f->RecaleModeleBtn->click();
  ASSERT_TRUE(f->RecalEnCours);
  // One recalibration click, then Escape.
  Clic(*f, 100, 100);
  Touche(*f, Qt::Key_Escape);
  EXPECT_FALSE(f->RecalEnCours);
  EXPECT_EQ(f->BarreEtat->text().toStdString(), "");
  dessine("after the recalibration ended");
  // The count is unchanged, so the clicks after Escape drew rather than placed a template.
  EXPECT_EQ(f->ImagesModeles().Count(), avant + 1) << "no template made by the clicks after Esc";
}

TEST_F(FicheSymbole, InstalleDerriereLesMotifs) {
  // After the pattern editors alone, no symbol editor is available. The symbol editors are
  // installed next.
  views::InstalleEditeursMotifs();
  EXPECT_FALSE(views::EditeurMotifDisponible(drawing::TTypeMotif::tmSymbole));
  InstalleEditeursSymboles(survey::ReseauDuDocument);
  struct Cas {
    drawing::TTypeMotif type;
    const char* titre;
  };
  const Cas cas[] = {
      {drawing::TTypeMotif::tmSymbole, "Dessin d'un symbole"},
      {drawing::TTypeMotif::tmSurface, "Dessin d'un motif de surface"},
      {drawing::TTypeMotif::tmNord, "Dessin d'un flèche nord"},
  };
  for (const Cas& c : cas) {
    EXPECT_TRUE(views::EditeurMotifDisponible(c.type));
    std::unique_ptr<TDefSymbole> s;
    if (c.type == drawing::TTypeMotif::tmNord)
      s = Symbole<drawing::TSymbFlecheN>({});
    else if (c.type == drawing::TTypeMotif::tmSurface)
      s = Symbole<drawing::TSymbSurface>({});
    else
      s = Symbole<drawing::TSymbole>({});
    QString vu;
    // When the editor shows, its title is recorded and its OK button, found by object name, is
    // clicked.
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      vu = d->windowTitle();
      d->findChild<QPushButton*>("FermeBtn")->click();
    });
    // DessineMotif opens the editor, and closing it with OK gives true.
    EXPECT_TRUE(s->DessineMotif());
    EXPECT_EQ(vu.toStdString(), c.titre);
    // Only the north arrow editor marks the entry as a north arrow.
    EXPECT_EQ(s->EstFlecheN, c.type == drawing::TTypeMotif::tmNord);
  }
}

}  // namespace
