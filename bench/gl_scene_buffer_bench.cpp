// The scene buffer: frames off-screen at 1081 × 593 on llvmpipe (an empty
// scene, then 10,000 quads drawn directly), each ended by glFinish so that
// the rasteriser's work is in the time; the buffer's context made and
// destroyed on a memory context and on the X11 window of a native widget
// (on an X server only: xvfb-run -s "-screen 0 1280x1024x24" with
// QT_QPA_PLATFORM=xcb); and, on the counting table, the state calls of a
// steady frame (enable, light, material: none is expected).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <string>

#include "bench/application_bench.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/scene/camera.h"
#include "gl/scene/light_source.h"
#include "gl/scene/scene_buffer.h"
#include "platform/egl/egl_devices.h"
#include "platform/egl/egl_window_system.h"
#include "platform/qt/qt_window_watch.h"
#include "tests/gl/support/fake_context.h"
#include "tests/gl/support/recording_table.h"

using namespace gl;

namespace {

constexpr int kWidth = 1081;
constexpr int kHeight = 593;

// A scene with a camera, a light and n quads in a square grid facing it.
struct TQuadScene {
  T3DScene scene;
  // Built after scene, since members start in declaration order and the camera is created under
  // scene's root.
  T3DCamera* camera = T3DBaseSceneObject::CreateAsChild<T3DCamera>(&scene.Objects());
  explicit TQuadScene(int n) {
    camera->Position().SetPoint(0, 0, 150);
    T3DBaseSceneObject::CreateAsChild<T3DLightSource>(&scene.Objects())->Position().SetPoint(0, 50, 50);
    // The smallest side whose square reaches n: 10,000 gives 100, 100 gives 10, and 0 leaves it at
    // 1 with no quads made.
    int side = 1;
    while (side * side < n) ++side;
    for (int i = 0; i < n; ++i) {
      auto* quad = T3DBaseSceneObject::CreateAsChild<T3DDirectOpenGL>(&scene.Objects());
      // Column i % side and row i / side, both shifted by side / 2 to centre the grid: with side
      // 100, quad 0 sits at (-50, -50) and quad 9999 at (49, 49), one unit apart, each 0.8 wide.
      quad->Position().SetPoint(static_cast<float>(i % side - side / 2), static_cast<float>(i / side - side / 2), 0);
      // Draws through the current table, so it needs a current context whenever the scene renders.
      quad->OnRender = [](TObject*, T3DRenderContextInfo&) {
        T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
        g.Begin(GL_QUADS);
        g.Vertex3f(-0.4f, -0.4f, 0);
        g.Vertex3f(0.4f, -0.4f, 0);
        g.Vertex3f(0.4f, 0.4f, 0);
        g.Vertex3f(-0.4f, 0.4f, 0);
        g.End();
      };
    }
  }
};

void FrameBench(benchmark::State& state) {
  GardeContexteGlCore guard;
  platform::EglWindowSystem ws;
  if (!ws.Ready()) {
    state.SkipWithError(ws.Error().c_str());
    return;
  }
  platform::ScopedGLWindowSystem wsGuard(ws);
  TQuadScene s(static_cast<int>(state.range(0)));
  T3DSceneBuffer buffer;
  buffer.SetCamera(s.camera);
  buffer.Resize(0, 0, kWidth, kHeight);
  buffer.CreateRC(nullptr, true, 1);
  buffer.PostRender = [](TObject*) { ContexteGlCore().vCurrentGL->Finish(); };
  // One frame rendered before the timed loop, so the iterations measure only repeated frames.
  buffer.Render();
  for (auto _ : state) buffer.Render();
  state.counters["quads"] = static_cast<double>(state.range(0));
}
BENCHMARK(FrameBench)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

void CreateRCMemoryBench(benchmark::State& state) {
  GardeContexteGlCore guard;
  platform::EglWindowSystem ws;
  if (!ws.Ready()) {
    state.SkipWithError(ws.Error().c_str());
    return;
  }
  platform::ScopedGLWindowSystem wsGuard(ws);
  T3DSceneBuffer buffer;
  buffer.Resize(0, 0, kWidth, kHeight);
  // Each iteration pairs CreateRC with DestroyRC, so the buffer holds at most one context and both
  // costs are timed.
  for (auto _ : state) {
    buffer.CreateRC(nullptr, true, 1);
    buffer.DestroyRC();
  }
}
BENCHMARK(CreateRCMemoryBench)->Unit(benchmark::kMillisecond);

void CreateRCWindowBench(benchmark::State& state) {
  bench::ApplicationBench();
  // The window handle below goes to EGL as an X11 window, so any other Qt platform skips.
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    state.SkipWithError("needs an X server (xvfb-run, QT_QPA_PLATFORM=xcb)");
    return;
  }
  GardeContexteGlCore guard;
  platform::EglWindowSystem ws(platform::QtX11Display());
  if (!ws.Ready()) {
    state.SkipWithError(ws.Error().c_str());
    return;
  }
  platform::ScopedGLWindowSystem wsGuard(ws);
  platform::QtWindowWatch watch;
  platform::ScopedWindowWatch watchGuard(watch);
  QWidget form;
  form.resize(kWidth, kHeight);
  auto* view = new QWidget(&form);
  // Gives the child its own native window, so winId() below names the view's window rather than
  // the form's.
  view->setAttribute(Qt::WA_NativeWindow);
  view->setGeometry(0, 0, kWidth, kHeight);
  form.show();
  // At most 200 slices of up to 10 ms of events, stopping once the view's window exists and is
  // exposed; if it never is, the benchmark still runs.
  for (int i = 0; i < 200 && !(view->windowHandle() && view->windowHandle()->isExposed()); ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  T3DSceneBuffer buffer;
  buffer.Resize(0, 0, kWidth, kHeight);
  const auto window = static_cast<platform::GLWindow>(view->winId());
  for (auto _ : state) {
    // A device per iteration, released after DestroyRC, so devices do not pile up across
    // iterations.
    platform::GLDevice device = platform::EglWindowDeviceOf(ws, window);
    buffer.CreateRC(device, false, 1);
    buffer.DestroyRC();
    platform::ReleaseEglWindowDevice(ws, device);
  }
}
BENCHMARK(CreateRCWindowBench)->Unit(benchmark::kMillisecond);

// A counting context that offers OpenGL 1.1.
class TCountingContext : public testsupport::TFakeContext {
 protected:
  void DoCreateContext(TDeviceHandle device) override {
    TFakeContext::DoCreateContext(device);
    GL().VERSION_1_1 = true;
  }
};

void SteadyFrameStateCallsBench(benchmark::State& state) {
  GardeContexteGlCore guard;
  testsupport::TGLRecorder recorder;
  testsupport::RecordMatrixCalls();
  recorder.integers[GL_BLUE_BITS] = 8;
  recorder.integers[GL_MAX_LIGHTS] = 8;
  // The engine's contexts come from this factory alone, so CreateRC below builds a
  // TCountingContext.
  ContexteGlCore().ContextClasses = {&MakeContextOf<TCountingContext>};
  TQuadScene s(100);
  T3DSceneBuffer buffer;
  buffer.SetCamera(s.camera);
  buffer.Resize(0, 0, kWidth, kHeight);
  buffer.CreateRC(nullptr, true, 1);
  // The first frame sets its states once; only the frames after it are counted.
  buffer.Render();
  double stateCalls = 0;
  for (auto _ : state) {
    // Only calls recorded by this Render are scanned; the clear below keeps the list from growing
    // across iterations.
    const size_t from = recorder.calls.size();
    buffer.Render();
    for (const std::string& call : recorder.TextsFrom(from)) {
      for (const char* prefix : {"glEnable", "glDisable", "glLight", "glMaterial"}) {
        // rfind at position 0 is a prefix test; none of the four prefixes starts another, so a
        // call counts at most once, and glLightModel counts under glLight.
        if (call.rfind(prefix, 0) == 0) ++stateCalls;
      }
    }
    recorder.calls.clear();
  }
  // The average of matching calls per steady frame.
  state.counters["state_calls_per_frame"] = stateCalls / static_cast<double>(state.iterations());
}
BENCHMARK(SteadyFrameStateCallsBench)->Unit(benchmark::kMicrosecond);

}  // namespace
