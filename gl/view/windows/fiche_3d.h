#pragma once
// The 3D view's window "Visualisation 3D": the model of the view (its scene,
// extents and handlers) shown through a scene viewer, with the four buttons
// of the left margin (reset, envelope box, axes, walls or lines) and four
// hidden check boxes that rebuild the scene.  The toolkit's input becomes
// the model's operations: a press and a move over the viewer with the
// buttons and modifier keys held, the wheel per notch; a move only changes
// the scene, whose notices ask the viewer for a paint.
//
// A viewer that cannot render (no context, a frame that fails) and a scene
// that cannot be built are said once, "Impossible d'afficher la vue 3D : "
// and the reason in French (the engine's English messages translated,
// messages_vue3d.h), through the message port; the window stays open
// without a picture and its buttons keep working.
//
// The program installs the EGL window system of Qt's X11 display before the
// window is made and keeps it while the window lives.
#include <QCheckBox>
#include <QDialog>
#include <QToolButton>
#include <array>
#include <memory>
#include <string>

#include "gl/scene/windows/scene_viewer.h"
#include "gl/view/network_view.h"

class QShowEvent;
class QWheelEvent;
class QResizeEvent;

namespace gl {

// The text that starts the message of a view that cannot show its picture.
inline constexpr const char* MsgVue3DImpossible = "Impossible d'afficher la vue 3D : ";

class TFiche3D : public QDialog {
 public:
  // network: the open network (nullptr: an empty scene).  The viewer's
  // native window, and with it its context, is made here, before the first
  // show.
  explicit TFiche3D(survey::TReseau* network, QWidget* parent = nullptr);
  ~TFiche3D() override;

  T3DNetworkView& Vue() { return *FVue; }
  T3DSceneViewer* Viewer3D = nullptr;
  QToolButton* ReInitBtn = nullptr;
  QToolButton* CubeBtn = nullptr;
  QToolButton* BtnAxes = nullptr;
  QToolButton* VoirFacesBtn = nullptr;
  std::array<QCheckBox*, 4> Coches{};
  // A failure was said (it is said once).
  bool EchecSignale() const { return FEchecSignale; }

 protected:
  // The window shown by the program (not by the system): the scene built.
  void showEvent(QShowEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // The viewer keeps its margins: it grows with the window.
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Runs a handler of the model; what it raises is said once.
  template <class F>
  void Execute(F&& handler);
  void Signale(const std::string& raison);
  void MetAJourBoutons();

  std::unique_ptr<T3DNetworkView> FVue;
  bool FEchecSignale = false;
};

}  // namespace gl
