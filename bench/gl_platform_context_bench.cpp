// The platform context: an off-screen context made headless on llvmpipe
// through the whole route (throw-away context, format search, pbuffer,
// context, initialisation) and destroyed; a context made on the X11 window
// of a native widget, as the 3D view opens with one (on an X server only:
// xvfb-run -s "-screen 0 1280x1024x24" with QT_QPA_PLATFORM=xcb); and a
// full relaxation run of the pixel-format search against the scripted
// window system (nothing found: every query of the search is made).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "bench/application_bench.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/windows_context.h"
#include "platform/egl/egl_window_system.h"
#include "platform/qt/qt_window_watch.h"
#include "platform/scripted_gl_window_system.h"

using namespace gl;

namespace {

void OffScreenContextBench(benchmark::State& state) {
  platform::EglWindowSystem ws;
  if (!ws.Ready()) {
    state.SkipWithError(ws.Error().c_str());
    return;
  }
  platform::ScopedGLWindowSystem guard(ws);
  for (auto _ : state) {
    T3DWindowsContext context;
    context.SetManager(ContexteGlCore().vContextManager.get());
    context.CreateMemoryContext(nullptr, 256, 256, 1);
    context.DestroyContext();
  }
}
BENCHMARK(OffScreenContextBench)->Unit(benchmark::kMillisecond);

void WindowContextBench(benchmark::State& state) {
  bench::ApplicationBench();
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    state.SkipWithError("needs an X server (xvfb-run, QT_QPA_PLATFORM=xcb)");
    return;
  }
  platform::EglWindowSystem ws(platform::QtX11Display());
  if (!ws.Ready()) {
    state.SkipWithError(ws.Error().c_str());
    return;
  }
  platform::ScopedGLWindowSystem guard(ws);
  platform::QtWindowWatch watch;
  platform::ScopedWindowWatch watchGuard(watch);
  QWidget form;
  form.resize(640, 480);
  auto* view = new QWidget(&form);
  view->setAttribute(Qt::WA_NativeWindow);
  view->setGeometry(0, 0, 640, 480);
  form.show();
  for (int i = 0; i < 200 && !(view->windowHandle() && view->windowHandle()->isExposed()); ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  const platform::GLDevice device = ws.WindowDevice(static_cast<platform::GLWindow>(view->winId()));
  for (auto _ : state) {
    T3DWindowsContext context;
    context.SetManager(ContexteGlCore().vContextManager.get());
    context.SetOptions({T3DRCOption::rcoDoubleBuffered});
    context.SetDepthBits(24);
    context.CreateContext(device);
    context.DestroyContext();
  }
}
BENCHMARK(WindowContextBench)->Unit(benchmark::kMillisecond);

void FullRelaxationSearchBench(benchmark::State& state) {
  platform::ScriptedGLWindowSystem ws;
  platform::ScopedGLWindowSystem guard(ws);
  T3DWindowsContext context;
  context.GL().ResolveWglEntryPoints();
  context.GL().W_ARB_multisample = true;
  context.SetDepthBits(32);
  for (auto _ : state) {
    context.SetAntiAliasing(T3DAntiAliasing::csa16xHQ);
    context.ResetIntAttribs();
    context.AppendIntAttrib(wgl::DRAW_TO_WINDOW_ARB, 1);
    benchmark::DoNotOptimize(context.SearchPixelFormats(nullptr, 1));
    ws.Queries.clear();
    ws.Calls.clear();
  }
}
BENCHMARK(FullRelaxationSearchBench)->Unit(benchmark::kMicrosecond);

}  // namespace
