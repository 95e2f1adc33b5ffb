/*
 * Builds the "Visualisation 3D" dialog around a T3DNetworkView: the model is made first, then four
 * buttons, four hidden check boxes and the scene viewer, which draws through the model's camera.
 * Button clicks, program-initiated shows, and the wheel, press and move events that the dialog
 * filters from the viewer all pass through Execute. Execute runs the model's handler, reports a
 * failure once through Signale, refreshes the axes button and asks the viewer to repaint. The
 * destructor deletes the viewer so that it goes before FVue.
 */
#include "gl/view/windows/fiche_3d.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWheelEvent>
#include <algorithm>
#include <exception>

#include "gl/core/exceptions.h"
#include "platform/dialogs.h"

namespace gl {

namespace {

// The buttons and modifier keys of a mouse event as the model reads them.
T3DShiftState Etat(const QMouseEvent& e) {
  // Bascule sets or clears each item from this event, using the modifiers and the buttons held at
  // the moment it happened.
  T3DShiftState s;
  const Qt::KeyboardModifiers m = e.modifiers();
  s.Bascule(T3DShiftStateItem::ssShift, m.testFlag(Qt::ShiftModifier));
  s.Bascule(T3DShiftStateItem::ssCtrl, m.testFlag(Qt::ControlModifier));
  s.Bascule(T3DShiftStateItem::ssAlt, m.testFlag(Qt::AltModifier));
  const Qt::MouseButtons b = e.buttons();
  s.Bascule(T3DShiftStateItem::ssLeft, b.testFlag(Qt::LeftButton));
  s.Bascule(T3DShiftStateItem::ssRight, b.testFlag(Qt::RightButton));
  s.Bascule(T3DShiftStateItem::ssMiddle, b.testFlag(Qt::MiddleButton));
  return s;
}

// All buttons share one column at x 8, each 23 by 22 pixels; the callers space them 40 pixels
// apart starting from y 24.
QToolButton* Bouton(QWidget* parent, const char* nom, const char* texte, const char* aide, int y) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(nom));
  b->setText(QString::fromUtf8(texte));
  b->setToolTip(QString::fromUtf8(aide));
  b->setAutoRaise(true);
  b->setGeometry(8, y, 23, 22);
  return b;
}

}  // namespace

TFiche3D::TFiche3D(survey::TReseau* network, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Visualisation 3D"));
  setGeometry(291, 184, 1126, 617);
  // The model first: computing the network and its drawings may raise, and
  // then there is no window to show.
  FVue = std::make_unique<T3DNetworkView>(network);

  ReInitBtn = Bouton(this, "ReInitBtn", "R", "réinitialise la position", 24);
  CubeBtn = Bouton(this, "CubeBtn", "C", "Affiche ou masque le parallélépipède enveloppe", 64);
  BtnAxes = Bouton(this, "BtnAxes", "A", "Affiche ou masque les axes", 104);
  VoirFacesBtn = Bouton(this, "VoirFacesBtn", "F", "Afficher ou masquer les parois des galeries", 144);
  // Each click runs its handler through Execute, so a failure is reported and both the axes button
  // and the picture are refreshed afterwards.
  connect(ReInitBtn, &QToolButton::clicked, this, [this] { Execute([this] { FVue->ReInitBtnClick(); }); });
  connect(CubeBtn, &QToolButton::clicked, this, [this] { Execute([this] { FVue->CubeBtnClick(); }); });
  connect(BtnAxes, &QToolButton::clicked, this, [this] { Execute([this] { FVue->BtnAxesClick(); }); });
  connect(VoirFacesBtn, &QToolButton::clicked, this, [this] { Execute([this] { FVue->VoirFacesBtnClick(); }); });

  const char* noms[] = {"chkAv", "ChkUp", "ChkAR", "ChkDown"};
  const char* textes[] = {"Av", "Up", "Ar", "Down"};
  // Coches has four slots, matching the four names and texts. The boxes start checked and hidden,
  // and a click rebuilds the scene just as a show does.
  for (size_t i = 0; i < Coches.size(); ++i) {
    auto* c = new QCheckBox(QString::fromLatin1(textes[i]), this);
    c->setObjectName(QString::fromLatin1(noms[i]));
    c->setChecked(true);
    c->setVisible(false);
    connect(c, &QCheckBox::clicked, this, [this] { Execute([this] { FVue->FormShow(); }); });
    Coches[i] = c;
  }

  Viewer3D = new T3DSceneViewer(this);
  Viewer3D->setObjectName(QStringLiteral("Viewer3D"));
  Viewer3D->setGeometry(ViewerLeft, ViewerTop, ViewerWidth, ViewerHeight);
  Viewer3D->Buffer().SetBackgroundColor(0x000000);
  Viewer3D->SetPenAsTouch(false);
  // The viewer draws through the model's camera, so FVue must outlive the viewer.
  Viewer3D->SetCamera(&FVue->Camera());
  // Render failures go through Signale, so they share a single report with the exceptions raised
  // by handlers.
  Viewer3D->OnFailure = [this](const std::string& message, bool) { Signale(message); };
  // The dialog filters the viewer's events so it can turn them into model calls.
  Viewer3D->installEventFilter(this);
  // Sets the axes button from the envelope's visibility before any click.
  MetAJourBoutons();
  // The context exists before the first show.
  Viewer3D->winId();
}

// The viewer (and its context) goes before the scene it shows.
TFiche3D::~TFiche3D() {
  // Deleted here, before the members are destroyed and FVue with them, so the viewer never
  // outlives the camera it was given.
  delete Viewer3D;
  Viewer3D = nullptr;
}

template <class F>
void TFiche3D::Execute(F&& handler) {
  try {
    handler();
  } catch (const SilentAbort&) {
    // An operation the context cannot do ends without a word.
  } catch (const std::exception& e) {
    Signale(e.what());
  }
  // Runs after success and failure alike, since a failing handler may already have changed the
  // envelope or the scene.
  MetAJourBoutons();
  if (Viewer3D) Viewer3D->update();
}

void TFiche3D::Signale(const std::string& raison) {
  // The flag is never cleared, so one message stands for the window's whole life and later
  // failures are dropped.
  if (FEchecSignale) return;
  FEchecSignale = true;
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, MsgVue3DImpossible + raison);
}

void TFiche3D::MetAJourBoutons() { BtnAxes->setEnabled(FVue->BtnAxesEnabled()); }

void TFiche3D::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows come from the window system, for example when a minimised window is
  // restored; they skip the rebuild.
  if (!event->spontaneous()) Execute([this] { FVue->FormShow(); });
}

void TFiche3D::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The margins of the window's first size, right 5 and bottom 8.
  constexpr int droite = 1126 - ViewerLeft - ViewerWidth;
  constexpr int bas = 617 - ViewerTop - ViewerHeight;
  if (Viewer3D)
    Viewer3D->setGeometry(ViewerLeft, ViewerTop, std::max(1, width() - ViewerLeft - droite),
                          std::max(1, height() - ViewerTop - bas));
}

void TFiche3D::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // A purely horizontal wheel has zero vertical delta and goes to the base class unhandled.
  if (delta == 0) {
    QDialog::wheelEvent(event);
    return;
  }
  Execute([this, delta] { FVue->MouseWheel(delta); });
  event->accept();
}

bool TFiche3D::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Viewer3D) {
    // The wheel over the viewer turns as over the window.
    if (event->type() == QEvent::Wheel) {
      // Returning true stops the viewer from handling the wheel itself, so each turn counts only
      // once.
      wheelEvent(static_cast<QWheelEvent*>(event));
      return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
      // The event pointer is used only inside Execute, while the event still exists.
      const auto* e = static_cast<QMouseEvent*>(event);
      const QPoint p = e->position().toPoint();
      Execute([this, e, p] { FVue->Viewer3DMouseDown(Etat(*e), p.x(), p.y()); });
    } else if (event->type() == QEvent::MouseMove) {
      const auto* e = static_cast<QMouseEvent*>(event);
      const QPoint p = e->position().toPoint();
      Execute([this, e, p] { FVue->Viewer3DMouseMove(Etat(*e), p.x(), p.y()); });
    }
  }
  // Press and move events are not consumed here; after the model has seen them, they go to the
  // base class filter.
  return QDialog::eventFilter(watched, event);
}

}  // namespace gl
