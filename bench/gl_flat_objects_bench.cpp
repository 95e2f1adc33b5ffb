// Flat objects and points on llvmpipe: the outline of a multi-polygon of a
// 10,000-node contour with 100 holes (ms per build); the plane's grid of
// 1,000 × 1,000 tiles, the frame that builds it and the frame that reuses
// it (ms); one frame of 1,000,000 points in each style at 1081 × 593 (ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <random>

#include "bench/gl_headless_bench.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/pipeline_transform.h"
#include "gl/core/render_context_info.h"
#include "gl/core/vector_geometry.h"
#include "gl/scene/multi_polygon.h"
#include "gl/scene/plane.h"
#include "gl/scene/points.h"
#include "tests/gl/support/headless_context.h"

using namespace gl;

namespace {

constexpr int Width = 1081;
constexpr int Height = 593;

void OutlineBuildBench(benchmark::State& state) {
  GardeContexteGlCore guard;
  T3DMultiPolygon p;
  // A circle of radius 100 and 10,000 nodes; 10 × 10 square holes of side
  // 5 on a grid of step 12 inside it.
  constexpr int nodes = 10000;
  for (int i = 0; i < nodes; ++i) {
    const double a = 2 * std::numbers::pi * i / nodes;
    p.AddNode(0, float(100 * std::cos(a)), float(100 * std::sin(a)), 0);
  }
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c) {
      const int h = 1 + r * 10 + c;
      const float x = -60 + 12 * c, y = -60 + 12 * r;
      p.AddNode(h, x, y, 0);
      p.AddNode(h, x + 5, y, 0);
      p.AddNode(h, x + 5, y + 5, 0);
      p.AddNode(h, x, y + 5, 0);
    }
  int pieces = 0;
  for (auto _ : state) {
    p.ContoursChanged();
    pieces = p.Outline().Count();
  }
  state.counters["pieces"] = pieces;
}
BENCHMARK(OutlineBuildBench)->Unit(benchmark::kMillisecond);

// A frame looking down at z = 0 from 400 units.
struct TFrame {
  TgTransformation pipeline;
  T3DRenderContextInfo rci;
  explicit TFrame(testsupport::THeadlessContext& context) {
    PrepareRenderContextInfo(rci, T3DDrawState::dsRendering);
    rci.GLStates = &context.GLStates();
    rci.PipelineTransformation = &pipeline;
    rci.ObjectsSorting = T3DObjectsSorting::osNone;
    rci.VisibilityCulling = T3DVisibilityCulling::vcNone;
    rci.ViewPortSize = {Width, Height};
    rci.CameraPosition = {0, 0, 400, 1};
    pipeline.SetLoadMatricesEnabled(true);
    pipeline.SetProjectionMatrix(BuildPerspectiveMatrix(45, float(Width) / Height, 1, 1000));
    pipeline.SetViewMatrix(BuildLookAtMatrix({0, 0, 400, 1}, {0, 0, 0, 1}, {0, 1, 0, 0}));
    context.GLStates().SetViewPort({0, 0, Width, Height});
    context.GLStates().Enable(T3DState::stDepthTest);
  }
};

// range(0): 1 builds the grid in every frame, 0 reuses it.
void PlaneGridFrameBench(benchmark::State& state) {
  const bool build = state.range(0) != 0;
  GardeContexteGlCore guard;
  auto context = bench::HeadlessMemoryContext(state, Width, Height);
  if (!context) return;
  {
    TFrame f(*context);
    T3DPlane plane;
    plane.SetStyle({T3DPlaneStyle::psTileTexture});
    plane.SetWidth(300);
    plane.SetHeight(300);
    plane.SetXTiles(1000);
    plane.SetYTiles(1000);
    T3DExtensionsAndEntryPoints& g = context->GL();
    float width = 300;
    auto frame = [&] {
      if (build) plane.SetWidth(width = 600 - width);
      g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      plane.Render(f.rci);
      g.Finish();
    };
    frame();
    for (auto _ : state) frame();
  }
  context->Deactivate();
}
BENCHMARK(PlaneGridFrameBench)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// range(0): the style; 1,000,000 points of size 2 with their own colours.
void PointsFrameBench(benchmark::State& state) {
  GardeContexteGlCore guard;
  auto context = bench::HeadlessMemoryContext(state, Width, Height);
  if (!context) return;
  {
    TFrame f(*context);
    T3DPoints points;
    points.Positions().Flush();
    std::mt19937 random(112);
    std::uniform_real_distribution<float> c(-150, 150), k(0, 1);
    constexpr int n = 1000000;
    points.Positions().SetCapacity(n);
    points.Colors().SetCapacity(n);
    for (int i = 0; i < n; ++i) {
      points.Positions().Add(c(random), c(random) * 0.6f, c(random));
      points.Colors().Add(k(random), k(random), k(random), 0.5f + k(random) / 2);
    }
    points.SetSize(2);
    points.SetStyle(static_cast<T3DPointStyle>(state.range(0)));
    T3DExtensionsAndEntryPoints& g = context->GL();
    auto frame = [&] {
      g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      points.Render(f.rci);
      g.Finish();
    };
    frame();
    for (auto _ : state) frame();
  }
  context->Deactivate();
}
BENCHMARK(PointsFrameBench)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
