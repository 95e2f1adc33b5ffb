#pragma once
// The engine's one widget: a native child window that shows a scene through
// the scene buffer it owns.  Its OpenGL context lives on the widget's own
// X11 window through the EGL window system in use (the program installs the
// one of Qt's X11 display); it is made as soon as the native window exists
// (a form calls winId() once it is built, so that the context is there
// before the first show) and goes with it.  Rendering is driven by paints
// only: a change of the buffer asks for one (update()), never renders at
// once.  On another platform than xcb there is no context: the viewer paints
// nothing and says so once through OnFailure, as for any failure of the
// context or of a frame, which never leaves through Qt's event dispatch.
#include <QPaintEngine>
#include <QPoint>
#include <QPointer>
#include <QWindow>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "gl/core/classes.h"
#include "gl/scene/camera.h"
#include "gl/scene/scene_buffer.h"

class QImage;

namespace gl {

enum class T3DVSyncMode : uint8_t { vsmSync, vsmNoSync };

// A touch: client position, contact width and height, the point's id, the
// number of points of the event, from a pen.
using T3DTouchEvent =
    std::function<void(int x, int y, int touchWidth, int touchHeight, int touchId, int touchCount, bool fromPen)>;
// The first failure of the viewer: the engine's message, and whether it is
// an internal error (a failed check) rather than a refusal of the system.
using T3DViewerFailureEvent = std::function<void(const std::string& message, bool internalError)>;

// A component too, for the streams of forms: its camera by name, its
// vertical sync, its buffer's settings, its field of view and PenAsTouch
// (the table is registered under "T3DSceneViewer"; the widget itself is
// made by its widget class, with its parent).
class T3DSceneViewer : public QWidget, public TComponent {
 public:
  // 100 × 100, no vertical sync, mouse tracking, touch accepted.
  explicit T3DSceneViewer(QWidget* parent = nullptr);
  // The context goes while the window is still there.
  ~T3DSceneViewer() override;
  // Once read from a stream: the native window is made at once, and with
  // it the context.
  void Loaded() override;

  T3DSceneBuffer& Buffer() { return FBuffer; }
  // The settings of another buffer (not its context, camera or events).
  void SetBuffer(const T3DSceneBuffer& settings) { FBuffer.Assign(&settings); }
  T3DCamera* Camera() const { return FBuffer.Camera(); }
  void SetCamera(T3DCamera* camera) { FBuffer.SetCamera(camera); }
  T3DVSyncMode VSync() const { return FVSync; }
  void SetVSync(T3DVSyncMode value) { FVSync = value; }
  bool PenAsTouch() const { return FPenAsTouch; }
  void SetPenAsTouch(bool value) { FPenAsTouch = value; }
  bool MouseInControl() const { return FMouseInControl; }

  // 0 without camera; otherwise the camera's angle over min(width, height).
  // Read before its camera (a stream sets it before the references are
  // found), it changes nothing.
  float FieldOfView() const;
  // Nothing without camera; otherwise the camera's focal length for it.
  void SetFieldOfView(float degrees);

  // A context exists and is valid.
  bool RenderingContextAvailable();
  float LastFrameTime() const { return FBuffer.LastFrameTime(); }
  float FramesPerSecond() const { return FBuffer.FramesPerSecond(); }
  void ResetPerformanceMonitor() { FBuffer.ResetPerformanceMonitor(); }
  // "12.34 FPS" for 2 decimals ('.' whatever the locale).
  std::string FramesPerSecondText(int decimals = 1) const;
  // A frame rendered now and read before its swap: width × height, 24 bits;
  // a null image when no frame could be rendered.
  QImage CreateSnapShotBitmap();
  // The failure was reported (the hook is called once).
  bool Failed() const { return FFailed; }

  std::function<void()> OnMouseEnter;
  std::function<void()> OnMouseLeave;
  T3DTouchEvent OnTouchDown;
  T3DTouchEvent OnTouchMove;
  T3DTouchEvent OnTouchUp;
  T3DViewerFailureEvent OnFailure;

  // The window is drawn by OpenGL only.
  QPaintEngine* paintEngine() const override { return nullptr; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void tabletEvent(QTabletEvent* event) override;

 private:
  // The context on the current native window (the previous one goes).
  void CreateContext();
  void DestroyContext();
  void VSyncStep();
  void Touch(int x, int y, int width, int height, int id, int count, bool fromPen, int state);
  // Runs f; what it raises is reported (once) instead of leaving.
  template <class F>
  bool Guarded(F&& f);
  void Fail(const std::string& message, bool internalError);
  void ResizeBuffer();

  T3DSceneBuffer FBuffer;
  T3DVSyncMode FVSync = T3DVSyncMode::vsmNoSync;
  // The device of the window (EGL's display with the native window).
  TDeviceHandle FOwnDC = nullptr;
  bool FMouseInControl = false;
  std::optional<QPoint> FLastScreenPos;
  bool FPenAsTouch = false;
  bool FFailed = false;
  // The swap interval last set on this context (EGL cannot read it back).
  std::optional<int> FSwapInterval;
  // The native window whose surface events are heard.
  QPointer<QWindow> FWatchedWindow;
};

}  // namespace gl
