/*
 * Hosts a scene buffer on a native child window. The buffer's context is made on the widget's EGL
 * window device when Qt reports a native window id. It is destroyed before that surface goes, and
 * when the viewer is destroyed. Buffer changes only schedule paints, and paintEvent does the
 * rendering. Each call into the buffer that can throw runs through Guarded, so the first failure
 * reaches OnFailure once. Touch and tablet input are reduced to bit states and passed to the touch
 * hooks by Touch. The static block registers the widget maker and the stream table.
 */
#include "gl/scene/windows/scene_viewer.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPlatformSurfaceEvent>
#include <QPointingDevice>
#include <QResizeEvent>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QWindow>
#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <vector>

#include "gl/core/exceptions.h"
#include "gl/scene/published.h"
#include "gl/scene/windows/contexte_gl_scene_windows.h"
#include "platform/egl/egl_devices.h"
#include "platform/gl_window_system.h"

namespace gl {

namespace {

// These are bits and Touch tests each one separately, so a state holding several fires move, then
// down, then up.
enum TTouchState { tsDown = 1, tsMove = 2, tsUp = 4 };

}  // namespace

T3DSceneViewer::T3DSceneViewer(QWidget* parent) : QWidget(parent), TComponent(nullptr) {
  // The widget gets a native window of its own for the EGL surface, and Qt draws no background or
  // paint over what OpenGL renders.
  setAttribute(Qt::WA_NativeWindow);
  setAttribute(Qt::WA_PaintOnScreen);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_AcceptTouchEvents);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  resize(100, 100);
  // A VSync change takes effect through this hook at the next frame.
  FBuffer.ViewerBeforeRender = [this](TObject*) { VSyncStep(); };
  FBuffer.OnChange = [this](TObject*) {
    // No paint is asked for while a frame is being rendered or while the buffer is frozen.
    if (!FBuffer.Rendering() && !FBuffer.Freezed()) update();
  };
  // New options need a new context: on the same window.
  FBuffer.OnStructuralChange = [this](TObject*) {
    // Recreates the context only when a device exists; before the native window is made,
    // CreateContext picks up the new options later.
    if (FOwnDC) CreateContext();
  };
}

T3DSceneViewer::~T3DSceneViewer() {
  // The context is destroyed here, before QWidget's destructor tears down the native window.
  if (FWatchedWindow) FWatchedWindow->removeEventFilter(this);
  DestroyContext();
}

void T3DSceneViewer::Loaded() {
  TComponent::Loaded();
  // winId() forces the native window into being, and its WinIdChange event makes the context.
  winId();
}

// --- The context ---------------------------------------------------------------------

void T3DSceneViewer::CreateContext() {
  // Any earlier context and device go first; the new context starts with an unknown swap interval,
  // and the buffer gets the window's size before CreateRC runs.
  DestroyContext();
  platform::GLWindowSystem& system = platform::GLWindowSystem::Current();
  FOwnDC = platform::EglWindowDeviceOf(system, static_cast<platform::GLWindow>(winId()));
  if (!FOwnDC) {
    Fail("No OpenGL window system for the platform " + QGuiApplication::platformName().toStdString() +
             " (the xcb platform is needed)",
         false);
    return;
  }
  FSwapInterval.reset();
  ResizeBuffer();
  const bool made = Guarded([this] { FBuffer.CreateRC(FOwnDC, false, 1); });
  // A failed context also gives back the device and leaves FOwnDC null.
  if (!made) DestroyContext();
}

void T3DSceneViewer::DestroyContext() {
  // The context goes before the device it was made on.
  FBuffer.DestroyRC();
  if (FOwnDC) {
    platform::ReleaseEglWindowDevice(platform::GLWindowSystem::Current(), FOwnDC);
    FOwnDC = nullptr;
  }
}

bool T3DSceneViewer::RenderingContextAvailable() {
  return FBuffer.RCInstantiated() && FBuffer.RenderingContext()->IsValid();
}

// The first matching handler wins, so std::logic_error (reported as internal) must come before
// std::exception (reported as a refusal); SilentAbort stops the work with no report.
template <class F>
bool T3DSceneViewer::Guarded(F&& f) {
  try {
    f();
    return true;
  } catch (const SilentAbort&) {
    // Ended without a word by design.
  } catch (const std::logic_error& e) {
    Fail(e.what(), true);
  } catch (const std::exception& e) {
    Fail(e.what(), false);
  }
  return false;
}

void T3DSceneViewer::Fail(const std::string& message, bool internalError) {
  // Only the first failure is reported, and FFailed stays set for the viewer's life.
  if (FFailed) return;
  FFailed = true;
  if (OnFailure) OnFailure(message, internalError);
}

// --- Events --------------------------------------------------------------------------

bool T3DSceneViewer::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WinIdChange:
      // A native window was made (or made again): the context goes on it,
      // and its end is watched.
      if (FWatchedWindow) FWatchedWindow->removeEventFilter(this);
      FWatchedWindow = windowHandle();
      if (FWatchedWindow) FWatchedWindow->installEventFilter(this);
      // A WinIdChange that leaves no native id makes no context.
      if (internalWinId() != 0) CreateContext();
      break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
      auto* touch = static_cast<QTouchEvent*>(event);
      const QInputDevice* device = touch->device();
      // Points from a stylus device are flagged fromPen, and Touch drops them unless PenAsTouch is
      // set.
      const bool fromPen = device && device->type() == QInputDevice::DeviceType::Stylus;
      const int count = static_cast<int>(touch->points().size());
      for (const QEventPoint& p : touch->points()) {
        int state = 0;
        switch (p.state()) {
          case QEventPoint::State::Pressed: state = tsDown; break;
          case QEventPoint::State::Updated: state = tsMove; break;
          case QEventPoint::State::Released: state = tsUp; break;
          // Stationary points keep state 0, so Touch fires no hook for them, but count still
          // includes them.
          default: break;
        }
        const QSizeF size = p.ellipseDiameters();
        Touch(static_cast<int>(p.position().x()), static_cast<int>(p.position().y()), static_cast<int>(size.width()),
              static_cast<int>(size.height()), p.id(), count, fromPen, state);
      }
      // The event is handled here and not passed on to QWidget::event.
      event->accept();
      return true;
    }
    default: break;
  }
  return QWidget::event(event);
}

bool T3DSceneViewer::eventFilter(QObject* watched, QEvent* event) {
  // The context goes while the surface it draws on still exists.
  if (watched == FWatchedWindow.data() && event->type() == QEvent::PlatformSurface &&
      static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
          QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
    DestroyContext();
  }
  return QWidget::eventFilter(watched, event);
}

void T3DSceneViewer::paintEvent(QPaintEvent*) {
  // A window moved on the screen is resized once more, which sets the
  // viewport again.
  const QPoint screen = mapToGlobal(QPoint(0, 0));
  // FLastScreenPos starts empty, so the first paint always counts as a move; the posted resize is
  // handled later through resizeEvent, not during this paint.
  if (screen != FLastScreenPos) {
    if (FBuffer.RCInstantiated()) QCoreApplication::postEvent(this, new QResizeEvent(size(), size()));
    FLastScreenPos = screen;
  }
  // Nothing renders without a valid context or with a zero-sized widget.
  if (RenderingContextAvailable() && width() > 0 && height() > 0) Guarded([this] { FBuffer.Render(); });
}

void T3DSceneViewer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ResizeBuffer();
}

void T3DSceneViewer::ResizeBuffer() {
  // Sizes are in device pixels: a 100 × 100 widget at ratio 1.5 gives a 150 × 150 buffer.
  const qreal ratio = devicePixelRatioF();
  Guarded([&] {
    FBuffer.Resize(0, 0, static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
  });
}

void T3DSceneViewer::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  FMouseInControl = true;
  if (OnMouseEnter) OnMouseEnter();
}

void T3DSceneViewer::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  FMouseInControl = false;
  if (OnMouseLeave) OnMouseLeave();
}

void T3DSceneViewer::tabletEvent(QTabletEvent* event) {
  int state = 0;
  switch (event->type()) {
    case QEvent::TabletPress: state = tsDown; break;
    case QEvent::TabletMove: state = tsMove; break;
    case QEvent::TabletRelease: state = tsUp; break;
    default: break;
  }
  // Other tablet events, and every tablet event when PenAsTouch is off, are ignored and left to
  // Qt.
  if (state == 0 || !FPenAsTouch) {
    event->ignore();
    return;
  }
  const QPointF p = event->position();
  // A tablet pen is a single point with no contact size, identified by its device's numeric id.
  Touch(static_cast<int>(p.x()), static_cast<int>(p.y()), 0, 0, static_cast<int>(event->pointingDevice()->uniqueId().numericId()), 1,
        true, state);
  event->accept();
}

void T3DSceneViewer::Touch(int x, int y, int width, int height, int id, int count, bool fromPen, int state) {
  if (fromPen && !FPenAsTouch) return;
  if ((state & tsMove) && OnTouchMove) OnTouchMove(x, y, width, height, id, count, fromPen);
  if ((state & tsDown) && OnTouchDown) OnTouchDown(x, y, width, height, id, count, fromPen);
  if ((state & tsUp) && OnTouchUp) OnTouchUp(x, y, width, height, id, count, fromPen);
}

// --- Frames --------------------------------------------------------------------------

void T3DSceneViewer::VSyncStep() {
  T3DContext* context = FBuffer.RenderingContext();
  // Nothing happens without the swap-control extension or its entry point.
  if (!context || !context->GL().W_EXT_swap_control || !context->GL().WSwapIntervalEXT) return;
  int interval = 0;
  switch (FVSync) {
    case T3DVSyncMode::vsmSync: interval = 1; break;
    case T3DVSyncMode::vsmNoSync: interval = 0; break;
    default: AssertionFailed();
  }
  // FSwapInterval is empty after CreateContext, so the first frame of each context always sets it;
  // later frames set it only when VSync has changed.
  if (FSwapInterval == interval) return;
  context->GL().WSwapIntervalEXT(interval);
  FSwapInterval = interval;
}

std::string T3DSceneViewer::FramesPerSecondText(int decimals) const {
  char text[64];
  // The precision is clamped to 0..20, so 59.96 at 1 decimal gives "60.0 FPS"; a conversion error
  // returns " FPS" alone.
  const auto [end, error] = std::to_chars(text, text + sizeof text, static_cast<double>(FramesPerSecond()),
                                          std::chars_format::fixed, std::clamp(decimals, 0, 20));
  if (error != std::errc()) return " FPS";
  return std::string(text, end) + " FPS";
}

QImage T3DSceneViewer::CreateSnapShotBitmap() {
  std::vector<uint8_t> rgba;
  if (!RenderingContextAvailable()) return {};
  bool rendered = false;
  Guarded([&] { rendered = FBuffer.RenderAndReadBack(rgba); });
  if (!rendered) return {};
  // The read-back is RGBA, 4 bytes a pixel, with rows from the bottom; each row is copied flipped
  // and without alpha, so for h = 100 image row 0 comes from buffer row 99.
  const int w = FBuffer.Width(), h = FBuffer.Height();
  QImage image(w, h, QImage::Format_RGB888);
  // OpenGL's rows go from the bottom.
  for (int y = 0; y < h; ++y) {
    const uint8_t* from = rgba.data() + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4;
    uchar* to = image.scanLine(y);
    for (int x = 0; x < w; ++x) {
      to[3 * x] = from[4 * x];
      to[3 * x + 1] = from[4 * x + 1];
      to[3 * x + 2] = from[4 * x + 2];
    }
  }
  return image;
}

float T3DSceneViewer::FieldOfView() const {
  const T3DCamera* camera = Camera();
  if (!camera) return 0;
  // The shorter side sets the angle: an 800 × 600 viewer passes 600.
  return camera->GetFieldOfView(static_cast<float>(std::min(width(), height())));
}

void T3DSceneViewer::SetFieldOfView(float degrees) {
  if (T3DCamera* camera = Camera()) camera->SetFieldOfView(degrees, static_cast<float>(std::min(width(), height())));
}

namespace {

// Forms that hold a viewer make it by its class name, then set its
// published properties from the stream's table: the camera by name, the
// vertical sync, the buffer's settings (each written when changed), the
// field of view (written when not 0) and PenAsTouch (always written).  The
// events are bound again by code.
[[maybe_unused]] const bool registered = [] {
  // Forms create the widget through this maker; the stream class is registered with no maker and
  // no parent class name.
  RegisterWidgetClass("T3DSceneViewer", [](QWidget* parent) { return new T3DSceneViewer(parent); });
  using V = T3DSceneViewer;
  std::vector<TPublishedProperty> properties = {
      ReferenceProperty<V, T3DCamera>("Camera", &V::Camera, &V::SetCamera),
      EnumProperty<V>("VSync", &V::VSync, &V::SetVSync, {"vsmSync", "vsmNoSync"}, T3DVSyncMode::vsmNoSync)};
  AddSubObjectProperties<V>(properties, "Buffer", SceneBufferProperties(),
                            [](V& v) -> T3DSceneBuffer& { return v.Buffer(); });
  properties.push_back(SingleProperty<V>("FieldOfView", &V::FieldOfView, &V::SetFieldOfView));
  TPublishedProperty pen = BooleanProperty<V>("PenAsTouch", &V::PenAsTouch, &V::SetPenAsTouch, false);
  // PenAsTouch is written whatever its value, unlike the other properties.
  pen.Rule = TStoreRule::srAlways;
  properties.push_back(std::move(pen));
  RegisterStreamClass({"T3DSceneViewer", "", nullptr, std::move(properties)});
  return true;
}();

}  // namespace

}  // namespace gl
