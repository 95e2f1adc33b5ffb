// The platform context: an off-screen context made headless on llvmpipe
// through the whole route (throw-away context, format search, pbuffer,
// context, initialisation) and destroyed, and a full relaxation run of the
// pixel-format search against the scripted window system (nothing found:
// every query of the search is made).
#include <benchmark/benchmark.h>

#include <memory>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/windows_context.h"
#include "platform/egl/egl_window_system.h"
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
