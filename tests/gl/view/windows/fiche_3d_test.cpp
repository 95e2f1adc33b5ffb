// The 3D view's window on the offscreen platform: its controls by name, the
// toolkit's input turned into the view's operations (wheel notches, drags
// with exactly one button, Shift held), the buttons, the scene built when
// the program shows the window, and the viewer without context said once
// through the message port.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>
#include <memory>
#include <string>

#include "drawing/contexte_dessin.h"
#include "gl/view/windows/fiche_3d.h"
#include "platform/scripted_dialogs.h"
#include "survey/contexte_survey.h"
#include "tests/support/environnement_qt.h"
#include "tests/support/outils_dessin.h"
#include "tests/support/reseau_calcul.h"

[[maybe_unused]] ::testing::Environment* const environnement =
    testsupport::AjouteEnvironnementQt({.nom = "gl_view_windows_tests"});

namespace {

using gl::TFiche3D;

// The window on one cave of one 10 m shot east from an entrance at
// (1000, 2000, 300), the open view's default walls, the messages scripted.
struct TFenetre {
  testdessin::Contexte contexte;
  drawing::GardeValeur<bool> vue3D{survey::ContexteSurvey().Document.Vue3DActive, true};
  platform::ScriptedDialogs scripte;
  platform::ScopedDialogs dialogues{scripte};
  testsurvey::ReseauCalcul n;
  std::unique_ptr<TFiche3D> f;

  TFenetre() {
    n.Surface("E1", 1000, 2000, 300);
    n.Visee(n.Cavite("Droite"), "E1", "1", 90, 0, 10);
    n.Regenere();
    f = std::make_unique<TFiche3D>(&n.R());
    f->show();
    QApplication::processEvents();
  }
  template <class W>
  W* Controle(const char* nom) {
    auto* w = f->findChild<W*>(QString::fromLatin1(nom));
    EXPECT_NE(w, nullptr) << nom;
    return w;
  }
  gl::T3DNetworkView& v() { return f->Vue(); }
  void Souris(QEvent::Type type, QPoint p, Qt::MouseButtons boutons, Qt::KeyboardModifiers touches = {}) {
    const Qt::MouseButton bouton =
        type == QEvent::MouseMove ? Qt::NoButton : (boutons.testFlag(Qt::RightButton) ? Qt::RightButton : Qt::LeftButton);
    QMouseEvent e(type, QPointF(p), f->Viewer3D->mapToGlobal(QPointF(p)), bouton, boutons, touches);
    QApplication::sendEvent(f->Viewer3D, &e);
  }
  void Glisse(QPoint de, QPoint a, Qt::MouseButtons boutons, Qt::KeyboardModifiers touches = {}) {
    Souris(QEvent::MouseButtonPress, de, boutons, touches);
    Souris(QEvent::MouseMove, a, boutons, touches);
    Souris(QEvent::MouseButtonRelease, a, Qt::NoButton, touches);
  }
  void Molette(int delta) {
    const QPointF p(500, 300);
    QWheelEvent e(p, f->Viewer3D->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(f->Viewer3D, &e);
  }
};

double Distance(const gl::T3DCoordinates3& a, const gl::T3DCoordinates3& b) {
  return std::hypot(a.X() - b.X(), a.Y() - b.Y(), a.Z() - b.Z());
}

TEST(Fiche3D, ControlesParNom) {
  TFenetre t;
  TFiche3D& f = *t.f;
  EXPECT_EQ(f.windowTitle().toStdString(), "Visualisation 3D");
  EXPECT_EQ(f.size(), QSize(1126, 617));
  EXPECT_EQ(t.Controle<gl::T3DSceneViewer>("Viewer3D")->geometry(), QRect(40, 16, 1081, 593));
  EXPECT_TRUE(f.Viewer3D->hasMouseTracking());
  EXPECT_EQ(f.Viewer3D->Camera(), &t.v().Camera());
  const struct {
    const char* nom;
    const char* aide;
  } boutons[] = {{"ReInitBtn", "réinitialise la position"},
                 {"CubeBtn", "Affiche ou masque le parallélépipède enveloppe"},
                 {"BtnAxes", "Affiche ou masque les axes"},
                 {"VoirFacesBtn", "Afficher ou masquer les parois des galeries"}};
  for (const auto& b : boutons)
    if (auto* w = t.Controle<QToolButton>(b.nom)) {
      EXPECT_EQ(w->toolTip().toStdString(), b.aide) << b.nom;
      EXPECT_TRUE(w->isVisible() && w->isEnabled()) << b.nom;
    }
  for (const char* nom : {"chkAv", "ChkUp", "ChkAR", "ChkDown"})
    if (auto* c = t.Controle<QCheckBox>(nom)) EXPECT_TRUE(c->isChecked() && !c->isVisible()) << nom;

  // The viewer follows the window's size, keeping its margins.
  f.resize(1326, 717);
  QApplication::processEvents();
  EXPECT_EQ(f.Viewer3D->geometry(), QRect(40, 16, 1281, 693));
}

TEST(Fiche3D, LaMontreeParLeProgrammeConstruitLaScene) {
  TFenetre t;
  // Shown: walls (four per shot) placed, the camera away from its target.
  EXPECT_EQ(t.v().Conteneur().Count(), 4);
  EXPECT_FALSE(t.v().init);
  t.Controle<QToolButton>("VoirFacesBtn")->click();
  EXPECT_EQ(t.v().Conteneur().Count(), 1) << "the shot's line";
  // A hidden check box rebuilds the scene as it is.
  t.Controle<QCheckBox>("ChkUp")->click();
  EXPECT_EQ(t.v().Conteneur().Count(), 1);
}

TEST(Fiche3D, SansContexteLaVueLeDitUneFoisEtSesBoutonsMarchent) {
  TFenetre t;
  ASSERT_TRUE(t.f->Viewer3D->Failed());
  t.Controle<QToolButton>("VoirFacesBtn")->click();
  t.Controle<QToolButton>("ReInitBtn")->click();
  t.f->Viewer3D->repaint();
  QApplication::processEvents();
  const std::vector<std::string> messages = t.scripte.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind(gl::MsgVue3DImpossible, 0), 0u) << messages[0];
  EXPECT_GT(messages[0].size(), std::string(gl::MsgVue3DImpossible).size()) << "the reason follows";
  // The reason in French: the offscreen platform has no OpenGL window system.
  EXPECT_EQ(messages[0].substr(std::string(gl::MsgVue3DImpossible).size()),
            "pas de système de fenêtres OpenGL pour la plateforme « offscreen » (il y faut la plateforme xcb)");
  EXPECT_TRUE(t.f->isVisible());
}

TEST(Fiche3D, MoletteParCranEtRetour) {
  TFenetre t;
  for (int i = 0; i < 10; ++i) t.Molette(-120);
  EXPECT_NEAR(t.v().Camera().FocalLength(), 17.434, 1e-3);
  // Half notches act once two of them make one.
  t.Molette(60);
  EXPECT_NEAR(t.v().Camera().FocalLength(), 17.434, 1e-3);
  t.Molette(60);
  EXPECT_NEAR(t.v().Camera().FocalLength(), 17.434 * 1.1, 1e-3);

  // Moved about, then reset: the focal length and the placing of the first
  // show.
  const gl::TVector3f camera = t.v().Camera().Position().AsAffineVector();
  const gl::TVector3f cube = t.v().CubeCamera().Position().AsAffineVector();
  t.Glisse({100, 100}, {130, 80}, Qt::RightButton);
  t.Glisse({100, 100}, {140, 100}, Qt::LeftButton);
  t.Controle<QToolButton>("ReInitBtn")->click();
  EXPECT_EQ(t.v().Camera().FocalLength(), 50);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(t.v().Camera().Position().AsAffineVector()[i], camera[i], 1e-4);
    EXPECT_NEAR(t.v().CubeCamera().Position().AsAffineVector()[i], cube[i], 1e-4);
  }
}

TEST(Fiche3D, EnveloppeEtAxes) {
  TFenetre t;
  auto* cube = t.Controle<QToolButton>("CubeBtn");
  auto* axes = t.Controle<QToolButton>("BtnAxes");
  axes->click();
  EXPECT_FALSE(t.v().CubeEnveloppe().ShowAxes());
  cube->click();
  EXPECT_FALSE(t.v().CubeEnveloppe().GetVisible());
  EXPECT_FALSE(axes->isEnabled());
  cube->click();
  EXPECT_TRUE(t.v().CubeEnveloppe().GetVisible());
  EXPECT_TRUE(axes->isEnabled());
  EXPECT_FALSE(t.v().CubeEnveloppe().ShowAxes()) << "the axes' state is kept";
}

TEST(Fiche3D, GlissementsAvecExactementUnBouton) {
  TFenetre t;
  gl::T3DCamera& camera = t.v().Camera();
  const gl::T3DCoordinates3& centre = t.v().CubeEnveloppe().Position();
  const double distance = Distance(camera.Position(), centre);
  const double hauteur = camera.Position().Y();

  // Left: an orbit about the box's centre.
  t.Glisse({100, 100}, {110, 100}, Qt::LeftButton);
  EXPECT_NEAR(Distance(camera.Position(), centre), distance, 1e-4 * distance);
  EXPECT_NEAR(camera.Position().Y(), hauteur, 1e-4 * std::max(1.0, std::abs(hauteur)));
  EXPECT_EQ(camera.TargetObject(), &t.v().CubeCamera());
  EXPECT_EQ(t.v().mx, 110);

  // With Shift, Ctrl or another button held too: only the position is kept.
  const gl::TVector3f avant = camera.Position().AsAffineVector();
  const gl::TVector3f cube = t.v().CubeCamera().Position().AsAffineVector();
  const struct {
    Qt::MouseButtons boutons;
    Qt::KeyboardModifiers touches;
  } autres[] = {{Qt::LeftButton, Qt::ShiftModifier},
                {Qt::LeftButton, Qt::ControlModifier},
                {Qt::RightButton, Qt::AltModifier},
                {Qt::LeftButton | Qt::RightButton, Qt::NoModifier}};
  for (const auto& a : autres) {
    t.Glisse({200, 200}, {230, 170}, a.boutons, a.touches);
    EXPECT_EQ(t.v().mx, 230);
    EXPECT_EQ(t.v().mz, 170);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(camera.Position().AsAffineVector()[i], avant[i]);
      EXPECT_EQ(t.v().CubeCamera().Position().AsAffineVector()[i], cube[i]);
    }
  }

  // Right: the target cube moves one metre per pixel in the horizontal plane.
  t.Glisse({100, 100}, {110, 95}, Qt::RightButton);
  EXPECT_NEAR(t.v().CubeCamera().Position().X(), cube[0] - 10, 1e-4);
  EXPECT_NEAR(t.v().CubeCamera().Position().Y(), cube[1], 1e-4);
  EXPECT_NEAR(t.v().CubeCamera().Position().Z(), cube[2] - 5, 1e-4);
}

}  // namespace
