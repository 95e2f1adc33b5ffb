// The Qt window of the graphic core, offscreen: the order of the handlers for
// the toolkit's mouse events, the wheel's notches, the two-phase creation,
// the overlays painted, the components dialog driven through its boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/views/windows/outils_fenetres.h"
#include "views/windows/fiche_graphique.h"
#include "views/windows/visu_compo_dlg.h"
#include "foundation/contexte_foundation.h"
#include "survey/reseau_tenu.h"

namespace {

using namespace essaifenetres;
using views::EnsembleTypes;
using B = views::TNoyauGraphique::Bouton;
using T = views::TNoyauGraphique::EtatTouches;

// A window that logs its handlers.
class FenetreEssai : public views::TFicheGraphique {
 public:
  // The window's model: the plain view whose hooks and handlers are the window's.
  class Modele : public views::TNoyauGraphique {
   public:
    // Each override forwards to the same-named method of the window, so every hook and handler the
    // core raises lands in FenetreEssai's logging versions.
    explicit Modele(FenetreEssai& f) : TNoyauGraphique(survey::ReseauDuDocument()), f_(f) {}
    int iTypeFiche() override { return f_.iTypeFiche(); }
    void InitDessin() override { f_.InitDessin(); }
    void BaseDessinMouseDown(B b, T t, int32_t x, int32_t y) override { f_.BaseDessinMouseDown(b, t, x, y); }
    void BaseDessinMouseUp(B b, T t, int32_t x, int32_t y) override { f_.BaseDessinMouseUp(b, t, x, y); }
    void BaseDessinMouseMove(T t, int32_t x, int32_t y) override { f_.BaseDessinMouseMove(t, x, y); }
    void BaseDessinClick() override { f_.BaseDessinClick(); }
    void BaseDessinDblClick() override { f_.BaseDessinDblClick(); }

   private:
    FenetreEssai& f_;
  };

  // The base receives a model that calls back into this window, so the window's own iTypeFiche,
  // InitDessin and handlers run whenever the core raises them.
  FenetreEssai() : views::TFicheGraphique(nullptr, std::make_unique<Modele>(*this)) {}

  // Sets the default display to drawing and text before returning; the creation test checks that
  // odTexte is shown and odPtLever is not, which shows this set was used rather than the core's
  // own.
  int iTypeFiche() {
    Noyau().AffichageDefaut = EnsembleTypes({odDessin, odTexte});
    return 11;
  }
  // Virtual so that Echoue can replace it with a version that throws during the second phase of
  // creation.
  virtual void InitDessin() { Journal.push_back("InitDessin"); }
  // Each handler logs first and then calls the core's implementation with a qualified name, so the
  // normal behaviour (click, pan, ruler) still runs; an unqualified call would dispatch to
  // Modele's override and come straight back here.
  void BaseDessinMouseDown(B b, T t, int32_t x, int32_t y) override {
    // For example, a left double-click press with Ctrl held logs "MouseDown gauche ctrl double".
    Journal.push_back(std::string("MouseDown") + Nom(b) + Mod(t) + (t.Double ? " double" : ""));
    Noyau().TNoyauGraphique::BaseDessinMouseDown(b, t, x, y);
  }
  void BaseDessinMouseUp(B b, T t, int32_t x, int32_t y) override {
    Journal.push_back(std::string("MouseUp") + Nom(b) + Mod(t));
    Noyau().TNoyauGraphique::BaseDessinMouseUp(b, t, x, y);
  }
  void BaseDessinMouseMove(T t, int32_t x, int32_t y) override {
    Journal.push_back("MouseMove");
    Noyau().TNoyauGraphique::BaseDessinMouseMove(t, x, y);
  }
  void BaseDessinClick() override {
    Journal.push_back("Click");
    Noyau().TNoyauGraphique::BaseDessinClick();
  }
  // Logs only and does not call the core, so no default double-click action runs during the tests.
  void BaseDessinDblClick() override { Journal.push_back("DblClick"); }
  std::vector<std::string> Journal;

 private:
  // Any button that is neither right nor middle is named " gauche".
  static const char* Nom(B b) { return b == B::Droit ? " droit" : b == B::Milieu ? " milieu" : " gauche"; }
  // Ctrl is written before Shift, so holding both gives " ctrl maj".
  static std::string Mod(T t) { return std::string(t.Ctrl ? " ctrl" : "") + (t.Maj ? " maj" : ""); }
};

class FenetresQt : public Fenetres {
 protected:
  // Cree runs the two-phase creation; showing the window and processing events lays the paint box
  // out before any event is sent to it.
  std::unique_ptr<FenetreEssai> Ouvre() {
    auto f = views::TFicheGraphique::Cree<FenetreEssai>();
    f->resize(900, 700);
    f->show();
    QApplication::processEvents();
    return f;
  }
  // A release reports no buttons still held, while a press or move reports the given button; the
  // event goes out synchronously, so the journal is complete as soon as the call returns.
  static void Envoie(QWidget* w, QEvent::Type type, Qt::MouseButton b, QPoint p, Qt::KeyboardModifiers m = {}) {
    const Qt::MouseButtons boutons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b);
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), b, boutons, m);
    QApplication::sendEvent(w, &e);
  }
};

// A table of event sequences, each paired with the exact order of logged handlers it must produce.
TEST_F(FenetresQt, OrdreDesGestionnairesParSequenceDEvenements) {
  using E = QEvent::Type;
  struct Pas {
    E type;
    Qt::MouseButton bouton;
    QPoint p;
  };
  struct Cas {
    const char* nom;
    std::vector<Pas> pas;
    Qt::KeyboardModifiers mod;
    std::vector<std::string> attendu;
  };
  const QPoint a(50, 40), b(80, 60);
  // The expected orders show that Click is raised before MouseUp, a right button never raises
  // Click, a drag still ends in Click, and the second press of a double-click arrives as a
  // MouseDown flagged double, followed by DblClick.
  const std::vector<Cas> cas = {
      {"clic", {{E::MouseButtonPress, Qt::LeftButton, a}, {E::MouseButtonRelease, Qt::LeftButton, a}}, {},
       {"MouseDown gauche", "Click", "MouseUp gauche"}},
      {"double clic",
       {{E::MouseButtonPress, Qt::LeftButton, a},
        {E::MouseButtonRelease, Qt::LeftButton, a},
        {E::MouseButtonDblClick, Qt::LeftButton, a},
        {E::MouseButtonRelease, Qt::LeftButton, a}},
       {},
       {"MouseDown gauche", "Click", "MouseUp gauche", "MouseDown gauche double", "DblClick", "MouseUp gauche"}},
      {"clic droit", {{E::MouseButtonPress, Qt::RightButton, a}, {E::MouseButtonRelease, Qt::RightButton, a}}, {},
       {"MouseDown droit", "MouseUp droit"}},
      {"glisser",
       {{E::MouseButtonPress, Qt::LeftButton, a}, {E::MouseMove, Qt::NoButton, b},
        {E::MouseButtonRelease, Qt::LeftButton, b}},
       {},
       {"MouseDown gauche", "MouseMove", "Click", "MouseUp gauche"}},
      {"ctrl clic", {{E::MouseButtonPress, Qt::LeftButton, a}, {E::MouseButtonRelease, Qt::LeftButton, a}},
       Qt::ControlModifier, {"MouseDown gauche ctrl", "Click", "MouseUp gauche ctrl"}},
      {"maj clic droit", {{E::MouseButtonPress, Qt::RightButton, a}, {E::MouseButtonRelease, Qt::RightButton, a}},
       Qt::ShiftModifier, {"MouseDown droit maj", "MouseUp droit maj"}},
  };
  auto f = Ouvre();
  for (const Cas& c : cas) {
    // The journal is cleared for each case so that only that case's handlers are compared.
    f->Journal.clear();
    for (const Pas& p : c.pas) Envoie(f->BaseDessin, p.type, p.bouton, p.p, c.mod);
    EXPECT_EQ(f->Journal, c.attendu) << c.nom;
    // Escape ends any mode the previous case left open, such as the zoom window a right click
    // opens, so each case starts from the same state.
    f->FormKeyDown(views::TNoyauGraphique::ToucheEchap);
  }
  // Ctrl with the right button is not a pan.
  Envoie(f->BaseDessin, E::MouseButtonPress, Qt::RightButton, a, Qt::ControlModifier);
  // With Ctrl held, a right press only records Ctrl and does not mark the right button as down for
  // panning.
  EXPECT_FALSE(f->Noyau().BtnDroitBaisse);
  EXPECT_TRUE(f->Noyau().CtrlPresse);
}

// Opening a window saves the shared view transform, and closing it gives that transform back.
TEST_F(FenetresQt, CreationEnDeuxTempsEtTransformRendue) {
  auto& v = foundation::ContexteFoundation().Vue;
  // These are the values the window must restore once it is destroyed.
  v.XDebVue = 123.25;
  v.EchelleVue = 4;
  {
    auto f = Ouvre();
    // The derived window's code and objects were used.
    EXPECT_EQ(f->Journal.front(), "InitDessin");
    EXPECT_TRUE(f->Noyau().ObjetsAffichables[odTexte]);
    EXPECT_FALSE(f->Noyau().ObjetsAffichables[odPtLever]);
    EXPECT_EQ(f->BaseDessin->objectName(), "BaseDessin");
    EXPECT_EQ(f->findChild<QToolButton*>("ButtonPlus")->toolTip(), "Zoom Plus");
    v.XDebVue = 5;
    v.LargeurVue = 40;
    // A redraw derives the scale from the box width and the view width, e.g. a 400-pixel box over
    // a view 40 wide gives a scale of 10.
    f->Noyau().RedessineVisu();
    EXPECT_EQ(v.EchelleVue, f->Noyau().LargeurBoite() / 40.0);
  }
  // The values set inside the window's lifetime are gone, and the values from before it opened are
  // back.
  EXPECT_EQ(v.XDebVue, 123.25);
  EXPECT_EQ(v.EchelleVue, 4);
}

// Each window restores the view that was current when it opened, so closing windows in reverse
// order unwinds the views one by one.
TEST_F(FenetresQt, FenetresImbriqueesRendentLeurTransformEnOrdreInverse) {
  auto& v = foundation::ContexteFoundation().Vue;
  v.LargeurVue = 7;
  v.XDebVue = 1.5;
  {
    auto a = Ouvre();
    v.LargeurVue = 50;
    v.XDebVue = 2.5;
    a->Noyau().RedessineVisu();
    const views::TParamZoom vueA = a->Noyau().VueCourante();
    {
      auto b = Ouvre();
      v.LargeurVue = 20;
      v.XDebVue = -3;
      b->Noyau().RedessineVisu();
    }
    // Closing b restores a's view (width 50, origin 2.5), not the view from before a opened.
    EXPECT_EQ(a->Noyau().VueCourante(), vueA);
  }
  // Closing a then restores the original width 7 and origin 1.5.
  EXPECT_EQ(v.LargeurVue, 7);
  EXPECT_EQ(v.XDebVue, 1.5);
  // A failure in the second phase destroys the window and gives the transform back.
  class Echoue : public FenetreEssai {
   public:
    // Changes the view and then throws; Cree must let the exception through and still undo the
    // change.
    void InitDessin() override {
      foundation::ContexteFoundation().Vue.XDebVue = 99;
      throw std::runtime_error("objets impossibles");
    }
  };
  // The throw inside InitDessin propagates out of Cree.
  EXPECT_THROW(views::TFicheGraphique::Cree<Echoue>(), std::runtime_error);
  EXPECT_EQ(v.XDebVue, 1.5);
}

// Here windows are built directly on a held network rather than through Cree, with the same saving
// and restoring of the view.
TEST_F(FenetresQt, LaFenetreTientSonModeleEtLeLacheEnPartant) {
  auto& v = foundation::ContexteFoundation().Vue;
  v.XDebVue = 1.5;
  {
    // A window holding its model, and one opened over it that Qt frees with
    // it: the transforms still come back in reverse order.
    views::TFicheGraphique a{survey::TReseauTenu()};
    // The window registers itself as its model's host.
    EXPECT_FALSE(a.Noyau().Hote() == nullptr);
    v.XDebVue = 2.5;
    // This child is parented to a, so Qt deletes it inside a's destructor; its saved origin of 2.5
    // comes back first, then a's 1.5.
    new views::TFicheGraphique(a.Noyau().ReseauVue(), &a);
    v.XDebVue = -3;
  }
  EXPECT_EQ(v.XDebVue, 1.5);

  // The model asks its window; a model without one keeps its own defaults.
  {
    views::TFicheGraphique f{survey::TReseauTenu()};
    views::TNoyauGraphique& modele = f.Noyau();
    // The model's box size is read from the window's paint box, so resizing the widget is enough
    // to change it.
    f.BaseDessin->resize(321, 123);
    EXPECT_EQ(modele.Hote(), static_cast<views::HoteVue*>(&f));
    EXPECT_EQ(modele.LargeurBoite(), 321);
    EXPECT_EQ(modele.HauteurBoite(), 123);
    // The cursor set through the model is the one the window shows.
    modele.FixeCurseur(views::TNoyauGraphique::Curseur::Croix);
    EXPECT_EQ(f.CurseurMontre(), views::TNoyauGraphique::Curseur::Croix);
  }
  // A model with no window has no host: it keeps the box size it is given, reports the normal
  // cursor, and can be repainted without a window.
  views::TNoyauGraphique modele{survey::TReseauTenu()};
  EXPECT_EQ(modele.Hote(), nullptr);
  modele.FixeTailleBoite(30, 20);
  EXPECT_EQ(modele.LargeurBoite(), 30);
  EXPECT_EQ(modele.CurseurActuel(), views::TNoyauGraphique::Curseur::Normal);
  modele.Repeint();
}

TEST_F(FenetresQt, RegleTraceeEtEtiquetee) {
  auto f = Ouvre();
  auto& v = foundation::ContexteFoundation().Vue;
  v.LargeurVue = 100;
  v.YDebVue = 80;
  f->Noyau().RedessineVisu();
  // Reference picture with no overlay, compared against after each step.
  const QImage vide = f->BaseDessin->grab().toImage();
  // Switching the ruler on also sets the cross cursor.
  f->RegleBtn->click();
  EXPECT_TRUE(f->Noyau().RegleActive);
  EXPECT_EQ(f->Noyau().CurseurActuel(), views::TNoyauGraphique::Curseur::Croix);
  // The first click anchors the ruler at (100, 300), and the move to (400, 300) draws the line
  // from that point.
  Envoie(f->BaseDessin, QEvent::MouseButtonPress, Qt::LeftButton, {100, 300});
  Envoie(f->BaseDessin, QEvent::MouseButtonRelease, Qt::LeftButton, {100, 300});
  QMouseEvent m(QEvent::MouseMove, QPointF(400, 300), f->BaseDessin->mapToGlobal(QPointF(400, 300)), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(f->BaseDessin, &m);
  const QImage regle = f->BaseDessin->grab().toImage();
  // The pixel at x 250 lies on the line between the two points.
  EXPECT_NE(regle.pixel(250, 300), vide.pixel(250, 300));
  // The label sits below the middle of the line.
  int encre = 0;
  // Scans a band 24 pixels deep just below the line, x 200 to 299, for the ink of the label.
  for (int y = 301; y < 325; ++y)
    for (int x = 200; x < 300; ++x)
      if (regle.pixel(x, y) != vide.pixel(x, y)) ++encre;
  EXPECT_GT(encre, 20);
  // The second click closes the measure; its line stays until the ruler goes off.
  Envoie(f->BaseDessin, QEvent::MouseButtonPress, Qt::LeftButton, {400, 300});
  Envoie(f->BaseDessin, QEvent::MouseButtonRelease, Qt::LeftButton, {400, 300});
  // The 300-pixel span divided by the scale gives the distance; the 1e-3 tolerance allows for
  // points rounded to whole millimetres.
  EXPECT_NEAR(f->Noyau().DistanceRegle, 300 / v.EchelleVue, 1e-3);  // points in whole millimetres
  // Closing the measure leaves the picture exactly as it was during the measure.
  EXPECT_EQ(f->BaseDessin->grab().toImage(), regle);
  f->RegleBtn->click();
  EXPECT_FALSE(f->Noyau().RegleActive);
  // Switching the ruler off removes the line and restores the reference picture.
  EXPECT_EQ(f->BaseDessin->grab().toImage(), vide);
}

TEST_F(FenetresQt, MoletteParCransDe120) {
  auto& v = foundation::ContexteFoundation().Vue;
  // Resets the view to width 100, origin 0 and height 0, then redraws, so each window starts from
  // the same view.
  const auto vue = [&](FenetreEssai& f) {
    v.LargeurVue = 100;
    v.HauteurVue = 0;
    v.XDebVue = v.YDebVue = 0;
    f.Noyau().RedessineVisu();
  };
  views::TParamZoom un;
  {
    auto f = Ouvre();
    vue(*f);
    const double largeur = v.LargeurVue;
    // One forward notch of 120 multiplies the width by 0.8, e.g. 100 becomes 80.
    f->Molette(120, QPoint(200, 150));
    un = f->Noyau().VueCourante();
    EXPECT_NEAR(un.Largeur, largeur * 0.8, 1e-9);
  }
  // Four quarter notches give the same view; a notch of 119 nothing.
  auto f = Ouvre();
  vue(*f);
  // Wheel deltas accumulate, and 119 stays below a notch, so the zoom count does not move.
  f->Molette(119, QPoint(200, 150));
  EXPECT_EQ(f->Noyau().NbreZoom, 1);
  // The -119 brings the remainder back to zero, so the four 30s that follow add up to exactly one
  // notch and give the same view as un.
  f->Molette(-119, QPoint(200, 150));
  for (int i = 0; i < 4; ++i) f->Molette(30, QPoint(200, 150));
  EXPECT_EQ(f->Noyau().VueCourante(), un);
  // A real wheel event on the paint box, backward.
  QWheelEvent e(QPointF(200, 150), f->BaseDessin->mapToGlobal(QPointF(200, 150)), QPoint(), QPoint(0, -120),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(f->BaseDessin, &e);
  EXPECT_NEAR(v.LargeurVue, un.Largeur * 1.2, 1e-9);
}

TEST_F(FenetresQt, SurcouchesPeintesSurLImageCachee) {
  auto f = Ouvre();
  auto& v = foundation::ContexteFoundation().Vue;
  v.LargeurVue = 100;
  f->Noyau().RedessineVisu();
  const QImage vide = f->BaseDessin->grab().toImage();
  // A right click opens the zoom window: its red dashed rubber rectangle is shown.
  Envoie(f->BaseDessin, QEvent::MouseButtonPress, Qt::RightButton, {20, 20});
  Envoie(f->BaseDessin, QEvent::MouseButtonRelease, Qt::RightButton, {20, 20});
  EXPECT_EQ(f->Noyau().CurseurActuel(), views::TNoyauGraphique::Curseur::Loupe);
  QMouseEvent m(QEvent::MouseMove, QPointF(120, 90), f->BaseDessin->mapToGlobal(QPointF(120, 90)), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(f->BaseDessin, &m);
  const QImage fenetre = f->BaseDessin->grab().toImage();
  int rouges = 0;
  // Counts changed pixels along the top edge of the rectangle from x 20 to 119; masking with
  // 0xFFFFFF ignores the alpha byte.
  for (int x = 20; x < 120; ++x)
    if ((fenetre.pixel(x, 20) & 0xFFFFFF) != (vide.pixel(x, 20) & 0xFFFFFF)) ++rouges;
  EXPECT_GT(rouges, 30);
  // The upper bound fails a solid edge, because dashes leave gaps.
  EXPECT_LT(rouges, 100);  // dashed
  // Esc takes it away and the picture comes back as it was.
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Escape sent to the window cancels the zoom window without closing the window itself.
  QApplication::sendEvent(f.get(), &esc);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->Noyau().CurseurActuel(), views::TNoyauGraphique::Curseur::Normal);
  EXPECT_EQ(f->BaseDessin->grab().toImage(), vide);
}

TEST_F(FenetresQt, GlisserDroitMontreLImageDecalee) {
  auto f = Ouvre();
  auto& v = foundation::ContexteFoundation().Vue;
  v.LargeurVue = 100;
  v.YDebVue = 80;
  // A vertical line at drawing x 10000 that crosses the visible rows.
  Ligne(f->Noyau(), odDessin, 0x0000FF, {{10000, 70000}, {10000, 20000}});
  f->Noyau().RedessineVisu();
  // The column of x 10 in a view 100 wide, e.g. column 90 for a box 900 pixels wide.
  const int colonne = static_cast<int>(std::lround(10 * f->Noyau().LargeurBoite() / 100.0));
  const QImage avant = f->BaseDessin->grab().toImage();
  ASSERT_EQ(avant.pixel(colonne, 100) & 0xFFFFFF, 0xFF0000u);
  const double x0 = v.XDebVue;
  // A right drag from (200, 200) to (225, 210), with the right button held during the move.
  Envoie(f->BaseDessin, QEvent::MouseButtonPress, Qt::RightButton, {200, 200});
  QMouseEvent m(QEvent::MouseMove, QPointF(225, 210), f->BaseDessin->mapToGlobal(QPointF(225, 210)),
                Qt::NoButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(f->BaseDessin, &m);
  // Live: the picture is shifted, the view not yet.
  const QImage pendant = f->BaseDessin->grab().toImage();
  // During the drag, the cached picture is drawn shifted by 25 pixels, while the old column shows
  // white and the view origin is unchanged.
  EXPECT_EQ(pendant.pixel(colonne + 25, 100) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(pendant.pixel(colonne, 100) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(v.XDebVue, x0);
  Envoie(f->BaseDessin, QEvent::MouseButtonRelease, Qt::RightButton, {225, 210});
  // On release, the origin moves back by the 25-pixel shift converted to drawing units.
  EXPECT_NEAR(v.XDebVue, x0 - 25 / v.EchelleVue, 1e-9);
  EXPECT_EQ(f->BaseDessin->grab().toImage().pixel(colonne + 25, 100) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(FenetresQt, FilALaPatteDuDernierPointAuCurseur) {
  auto f = Ouvre();
  auto& v = foundation::ContexteFoundation().Vue;
  v.LargeurVue = 100;
  v.YDebVue = 80;
  f->Noyau().RedessineVisu();
  const QImage vide = f->BaseDessin->grab().toImage();
  // The last point, at screen (50, 60), converted to drawing coordinates for the core.
  const foundation::TPoint p = foundation::EcranVersDessin({50, 60});
  f->Noyau().ObjetEnCours = true;
  f->Noyau().InitFilAlaPatte(p.X, p.Y);
  QMouseEvent m(QEvent::MouseMove, QPointF(250, 60), f->BaseDessin->mapToGlobal(QPointF(250, 60)), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(f->BaseDessin, &m);
  // A purple line, not-xor on white: its inverse colour over white.
  const QImage fil = f->BaseDessin->grab().toImage();
  // Pixel 150 is halfway between the point at x 50 and the cursor at x 250 on row 60.
  EXPECT_EQ(fil.pixel(150, 60) & 0xFFFFFF, 0x800080u);
  // Switching the line off and repainting restores the reference picture.
  f->Noyau().FilAlaPatteOff();
  f->Noyau().Repeint();
  EXPECT_EQ(f->BaseDessin->grab().toImage(), vide);
}

TEST_F(FenetresQt, TailleMinimaleDonneDesBarresDeDefilement) {
  auto f = Ouvre();
  EXPECT_FALSE(f->ZoneDessin->horizontalScrollBar()->isVisible());
  // Minimum sizes larger than the window make the box take those sizes and the scroll area show
  // both bars.
  f->HorzTailleMin = 2000;
  f->VertTailleMin = 1500;
  f->resize(900, 700);
  f->FormCanResize();
  QApplication::processEvents();
  EXPECT_EQ(f->Noyau().LargeurBoite(), 2000);
  EXPECT_EQ(f->Noyau().HauteurBoite(), 1500);
  EXPECT_TRUE(f->ZoneDessin->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(f->ZoneDessin->verticalScrollBar()->isVisible());
  // A minimum of -1 removes the limit, so the box shrinks back to fit inside the 900-pixel window.
  f->HorzTailleMin = f->VertTailleMin = -1;
  f->FormCanResize();
  QApplication::processEvents();
  EXPECT_LT(f->Noyau().LargeurBoite(), 900);
}

// The drawing views keep 80 pixels under the paint frame: the frame ends
// there, and a larger minimum height wins with a scroll bar.
TEST_F(FenetresQt, MargeSousLeDessin) {
  auto f = Ouvre();
  f->resize(900, 700);
  // With an 80-pixel margin, the paint frame ends 80 pixels above the window's bottom edge.
  f->MargeDessinBas = 80;
  f->FormCanResize();
  QApplication::processEvents();
  EXPECT_EQ(f->CadreDessin->geometry().bottom() + 1, f->height() - 80);
  EXPECT_FALSE(f->ZoneDessin->verticalScrollBar()->isVisible());
  // A minimum height of 800 is more than the space above the margin, so the box takes 800 and the
  // vertical bar appears.
  f->VertTailleMin = 800;
  f->FormCanResize();
  QApplication::processEvents();
  EXPECT_EQ(f->Noyau().HauteurBoite(), 800);
  EXPECT_TRUE(f->ZoneDessin->verticalScrollBar()->isVisible());
}

TEST_F(FenetresQt, CadreElastiqueSuitLeCurseur) {
  auto f = Ouvre();
  auto& v = foundation::ContexteFoundation().Vue;
  v.LargeurVue = 100;
  v.YDebVue = 80;
  f->Noyau().RedessineVisu();
  const QImage vide = f->BaseDessin->grab().toImage();
  const foundation::TPoint p = foundation::EcranVersDessin({30, 40});
  // A zero-size frame at screen (30, 40), expressed in drawing units.
  f->Noyau().CadreSelect = {p.X, p.Y, p.X, p.Y};
  f->Noyau().DebutCadre = true;
  // Calling the handler directly with DebutCadre set moves the frame's second corner to the
  // cursor.
  f->BaseDessinMouseMove({}, 130, 100);
  const foundation::TRect r = foundation::RectDessinVersEcran(f->Noyau().CadreSelect);
  // Converted back to the screen, the frame runs from the anchor to the cursor.
  EXPECT_EQ(r, (foundation::TRect{30, 40, 130, 100}));
  // Drawn purple and dashed over the picture, not-xor.
  const QImage cadre = f->BaseDessin->grab().toImage();
  int changes = 0;
  for (int x = 30; x < 130; ++x)
    if (cadre.pixel(x, 40) != vide.pixel(x, 40)) ++changes;
  // Between 30 and 99 changed pixels on the top edge means a dashed line was drawn.
  EXPECT_GT(changes, 30);
  EXPECT_LT(changes, 100);
  // Ending the frame and repainting removes it completely.
  f->Noyau().DebutCadre = false;
  f->Noyau().Repeint();
  EXPECT_EQ(f->BaseDessin->grab().toImage(), vide);
}

TEST_F(FenetresQt, ErreurDeCalqueSignaleeApresLaPeinture) {
  auto f = Ouvre();
  foundation::ContexteFoundation().Vue.LargeurVue = 100;
  f->Noyau().RedessineVisu();
  // A layer that failed during a redraw made by the paint: no message box
  // from inside the paint, one message after it.
  f->Noyau().CalqueEnErreur = 9;
  // The fixed size and the immediate repaint force a paint that rebuilds the bitmap at the new
  // width, during which layer 9 fails.
  f->BaseDessin->setFixedSize(500, 400);
  f->BaseDessin->repaint();
  EXPECT_EQ(f->Noyau().BmpDessin->Width(), 500);
  // No message is shown from inside the paint.
  EXPECT_TRUE(scripte_.Messages().empty());
  // The error is reported once events are processed after the paint.
  QApplication::processEvents();
  ASSERT_EQ(scripte_.Messages().size(), 1u);
  EXPECT_EQ(scripte_.Messages()[0], "lc= 9");
  // A second round of events adds nothing, so the error is reported only once.
  QApplication::processEvents();
  EXPECT_EQ(scripte_.Messages().size(), 1u);
}

TEST_F(FenetresQt, DialogueDesComposants) {
  // The set holds only splays, drawing and other caves, so the points box starts unchecked and the
  // splays box starts checked.
  views::TVisuCompoDlg d(false);
  drawing::TObjetsAffichables t = views::TableDEnsemble(EnsembleTypes({odPtLever, odDessin, odAutresCavites}));
  d.Init(t, false, true);
  auto* points = d.findChild<QCheckBox*>("ChkbPoints");
  auto* comment = d.findChild<QCheckBox*>("ChkbComment");
  auto* levers = d.findChild<QCheckBox*>("ChkbLevers");
  auto* vishab = d.findChild<QCheckBox*>("ChkbVishab");
  ASSERT_TRUE(points && comment && levers && vishab);
  EXPECT_EQ(comment->text(), "Commentaires");
  // "Commentaires" follows "Désign points topos".
  EXPECT_FALSE(comment->isEnabled());
  points->click();
  EXPECT_TRUE(comment->isEnabled());
  // "Visées d'habillage" needs splays and "Cheminement".
  EXPECT_TRUE(vishab->isEnabled());
  // Unchecking splays disables the surround-sights box.
  levers->click();
  EXPECT_FALSE(vishab->isEnabled());
  views::TVisuCompoDlg sansHab(false);
  // Initialised with the last argument false, the surround-sights box is disabled even though
  // splays are set.
  sansHab.Init(t, false, false);
  EXPECT_FALSE(sansHab.findChild<QCheckBox*>("ChkbVishab")->isEnabled());
  EXPECT_FALSE(d.findChild<QCheckBox*>("ChkbCoupes")->isEnabled());
  // OK with "Autres cavités" hidden clears odAutresCavites.
  d.findChild<QCheckBox*>("ChkbDessin")->click();
  // The transfer reflects the clicks: points on, splays and drawing off, and other caves cleared
  // because their box is hidden.
  d.TransfereValeurs(t);
  EXPECT_FALSE(t[odAutresCavites]);
  EXPECT_TRUE(t[odNumPt]);
  EXPECT_FALSE(t[odPtLever]);
  EXPECT_FALSE(t[odDessin]);
  EXPECT_FALSE(t[odAutreNiveau]);
  // Shown, it keeps its box.
  views::TVisuCompoDlg avec(true);
  drawing::TObjetsAffichables t2 = views::TableDEnsemble(EnsembleTypes({odAutresCavites}));
  // With other caves shown, the transfer keeps odAutresCavites as it was set.
  avec.Init(t2, true, false);
  avec.TransfereValeurs(t2);
  EXPECT_TRUE(t2[odAutresCavites]);
}

}  // namespace
