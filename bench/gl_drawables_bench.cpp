// The view's drawables on llvmpipe into a 1081 × 593 frame: 100,000 lines
// of two nodes (the shots) and 400,000 polygons of four nodes (the walls,
// 800,000 tessellations): the first frame, which compiles every list, and
// the steady frame that replays them (ms), with the process's peak memory;
// and the making of 400,000 four-node polygons (time and heap bytes per
// polygon).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "bench/gl_headless_bench.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/pipeline_transform.h"
#include "gl/core/render_context_info.h"
#include "gl/core/vector_geometry.h"
#include "gl/scene/lines.h"
#include "gl/scene/polygon.h"
#include "tests/gl/support/headless_context.h"

using namespace gl;

namespace {

// Every frame is drawn into a memory context of this size.
constexpr int Width = 1081;
constexpr int Height = 593;

// ru_maxrss is given in kilobytes on Linux, so dividing by 1024 yields megabytes; it is the
// process's peak so far, including earlier benchmarks in the same run.
double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// n children of the kind asked, spread in a 200-unit cube.
void Fill(T3DBaseSceneObject& root, int n, bool polygons) {
  // A fixed seed places the same children at each run, so runs compare.
  std::mt19937 random(108);
  std::uniform_real_distribution<float> c(-100, 100);
  for (int i = 0; i < n; ++i) {
    const float x = c(random), y = c(random), z = c(random);
    // A polygon is a unit square standing in the xz plane at height y; a line joins two nodes with
    // its nodes hidden.
    if (polygons) {
      auto* p = new T3DPolygon;
      p->AddNode(x, y, z);
      p->AddNode(x + 1, y, z);
      p->AddNode(x + 1, y, z + 1);
      p->AddNode(x, y, z + 1);
      root.AddChild(p);
    } else {
      auto* l = new T3DLines;
      l->SetNodesAspect(T3DLineNodesAspect::lnaInvisible);
      l->SetLineWidth(2);
      l->AddNode(x, y, z);
      l->AddNode(x + 1, y + 0.5f, z + 0.25f);
      root.AddChild(l);
    }
  }
}

// range(0): 0 lines, 1 polygons.
void DrawablesFrameBench(benchmark::State& state) {
  const bool polygons = state.range(0) != 0;
  const int n = polygons ? 400000 : 100000;
  GardeContexteGlCore guard;
  // The helper returns the context already made current; it is deactivated after the block below.
  auto context = bench::HeadlessMemoryContext(state, Width, Height);
  if (!context) return;
  {
    T3DBaseSceneObject root;
    Fill(root, n, polygons);
    TgTransformation pipeline;
    T3DRenderContextInfo rci;
    PrepareRenderContextInfo(rci, T3DDrawState::dsRendering);
    rci.GLStates = &context->GLStates();
    rci.PipelineTransformation = &pipeline;
    // No sorting and no culling, so every child is drawn in every frame.
    rci.ObjectsSorting = T3DObjectsSorting::osNone;
    rci.VisibilityCulling = T3DVisibilityCulling::vcNone;
    rci.ViewPortSize = {Width, Height};
    rci.CameraPosition = {0, 0, 400, 1};
    pipeline.SetLoadMatricesEnabled(true);
    // The eye at z = 400 sees the cube, whose z spans -100 to 101, at distances 299 to 500, well
    // within the near plane 1 and far plane 1000.
    pipeline.SetProjectionMatrix(BuildPerspectiveMatrix(45, float(Width) / Height, 1, 1000));
    pipeline.SetViewMatrix(BuildLookAtMatrix({0, 0, 400, 1}, {0, 0, 0, 1}, {0, 1, 0, 0}));
    context->GLStates().SetViewPort({0, 0, Width, Height});
    context->GLStates().Enable(T3DState::stDepthTest);
    T3DExtensionsAndEntryPoints& g = context->GL();
    // Finish makes each frame wait until the driver has drawn it, so the time covers the rendering
    // and not just the calls.
    auto frame = [&] {
      g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      root.Render(rci);
      g.Finish();
    };
    // The first frame, which compiles the lists, is timed by hand outside the loop and kept apart
    // as a counter.
    const auto start = std::chrono::steady_clock::now();
    frame();
    state.counters["first_frame_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (auto _ : state) frame();
    state.counters["peak_MB"] = PeakMegabytes();
  }
  context->Deactivate();
}
BENCHMARK(DrawablesFrameBench)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void MakePolygonsBench(benchmark::State& state) {
  const int n = 400000;
  GardeContexteGlCore guard;
  double bytes = 0;
  for (auto _ : state) {
    // uordblks counts the heap bytes in use, so the difference after Fill, divided by n, is the
    // heap growth per polygon.
    const size_t before = mallinfo2().uordblks;
    auto root = std::make_unique<T3DBaseSceneObject>();
    Fill(*root, n, true);
    bytes = double(mallinfo2().uordblks - before) / n;
    // Freeing the scene is left out of the timing.
    state.PauseTiming();
    root.reset();
    state.ResumeTiming();
  }
  state.counters["bytes_per_polygon"] = bytes;
  // kIsRate with kInvert turns polygons per second into seconds per polygon.
  state.counters["time_per_polygon"] =
      benchmark::Counter(double(n) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(MakePolygonsBench)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
