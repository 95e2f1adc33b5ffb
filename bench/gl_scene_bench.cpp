// The scene graph at the 3D view's scale: 100,000 and 400,000 children
// appended one by one, each with its display list compiled on a headless
// context, then freed at once (time and peak memory); 25,000 to 400,000
// children added under a scene's root and freed with it; the absolute matrices
// of 10,000 and 100,000 children read after their parent moved, and the
// parent moved again before any read (only its own marks); a million steps
// of the camera's orbit.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/gl_headless_bench.h"
#include "bench/memoire_bench.h"
#include "gl/core/render_context_info.h"
#include "gl/scene/base_scene_object.h"
#include "gl/scene/camera.h"
#include "gl/scene/scene.h"

using namespace gl;

namespace {

// A wall: one quadrilateral in its display list (none when told).
class TWall : public T3DBaseSceneObject {
 public:
  using T3DBaseSceneObject::T3DBaseSceneObject;
  bool draws = true;
  void BuildList(T3DRenderContextInfo&) override {
    if (!draws) return;
    T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
    g.Begin(GL_QUADS);
    g.Vertex3f(0, 0, 0);
    g.Vertex3f(1, 0, 0);
    g.Vertex3f(1, 0, 1);
    g.Vertex3f(0, 0, 1);
    g.End();
  }
};

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// range(1): 0 when the lists are empty, which leaves out what the driver
// spends on storing their vertices.  Mesa 22.3's llvmpipe keeps the
// commands of every short list in one store shared by the context's group,
// and glEndList looks for room there by scanning the places every other
// live list holds: the time with drawing lists grows with the square of n
// there whatever the engine calls (one glGenLists for all names changes
// nothing), while the empty lists show the tree's own linear cost.
void AddChildrenWithListsThenFreeBench(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool draws = state.range(1) != 0;
  auto context = bench::HeadlessContext(state);
  if (!context) return;
  context->Activate();
  T3DRenderContextInfo rci;
  PrepareRenderContextInfo(rci, T3DDrawState::dsRendering);
  rci.GLStates = &context->GLStates();
  double added = 0, freed = 0;
  bench::PicMemoire peak;
  for (auto _ : state) {
    T3DBaseSceneObject container;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
      auto* wall = new TWall;
      wall->draws = draws;
      container.AddChild(wall);
      wall->GetHandle(rci);
    }
    const auto middle = std::chrono::steady_clock::now();
    peak.Note();
    container.DeleteChildren();
    const auto end = std::chrono::steady_clock::now();
    added += Milliseconds(middle - start);
    freed += Milliseconds(end - middle);
  }
  context->Deactivate();
  const double iterations = static_cast<double>(state.iterations());
  state.counters["add_ms"] = added / iterations;
  state.counters["free_ms"] = freed / iterations;
  state.counters["peak_MB"] = peak.Mo();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(AddChildrenWithListsThenFreeBench)
    ->Args({100000, 1})
    ->Args({400000, 1})
    ->Args({100000, 0})
    ->Args({400000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The same without a context: the tree alone.
void AddChildrenThenFreeBench(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  double added = 0, freed = 0;
  for (auto _ : state) {
    T3DBaseSceneObject container;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) container.AddChild(new TWall);
    const auto middle = std::chrono::steady_clock::now();
    container.DeleteChildren();
    const auto end = std::chrono::steady_clock::now();
    added += Milliseconds(middle - start);
    freed += Milliseconds(end - middle);
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["add_ms"] = added / iterations;
  state.counters["free_ms"] = freed / iterations;
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(AddChildrenThenFreeBench)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

// The same under a scene's root, each child owned by the root as a view
// makes them, beside a camera that hears each one come.
void AddChildrenUnderSceneThenFreeBench(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  double added = 0, freed = 0;
  for (auto _ : state) {
    auto scene = std::make_unique<T3DScene>();
    T3DBaseSceneObject::CreateAsChild<T3DCamera>(&scene->Objects());
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
      auto* node = T3DBaseSceneObject::CreateAsChild<T3DBaseSceneObject>(&scene->Objects());
      node->Position().SetPoint(static_cast<float>(i % 1000) * 3, static_cast<float>(i / 1000) * 3, 0);
    }
    const auto middle = std::chrono::steady_clock::now();
    scene.reset();
    const auto end = std::chrono::steady_clock::now();
    added += Milliseconds(middle - start);
    freed += Milliseconds(end - middle);
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["add_ms"] = added / iterations;
  state.counters["free_ms"] = freed / iterations;
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(AddChildrenUnderSceneThenFreeBench)
    ->Arg(25000)
    ->Arg(100000)
    ->Arg(400000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The parent moved, then every child's absolute matrix read once.
void MoveParentThenReadChildrenBench(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  T3DBaseSceneObject parent;
  for (int i = 0; i < n; ++i) {
    auto* child = new T3DBaseSceneObject;
    child->Position().SetPoint(static_cast<float>(i), 1, 2);
    parent.AddChild(child);
  }
  float sum = 0;
  for (auto _ : state) {
    parent.Translate(0.5f, 0, 0);
    for (int i = 0; i < n; ++i) sum += parent.Get(i)->AbsoluteMatrixAsAddress().W.X;
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(MoveParentThenReadChildrenBench)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The parent moved again before any read: its children are marked already.
void MoveParentAgainBench(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  T3DBaseSceneObject parent;
  for (int i = 0; i < n; ++i) parent.AddChild(new T3DBaseSceneObject);
  parent.Translate(0.5f, 0, 0);
  for (auto _ : state) parent.Translate(0.5f, 0, 0);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MoveParentAgainBench)->Arg(10000)->Arg(100000);

void OrbitBench(benchmark::State& state) {
  T3DBaseSceneObject root;
  auto* target = new T3DBaseSceneObject;
  auto* camera = new T3DBaseSceneObject;
  root.AddChild(target);
  root.AddChild(camera);
  target->Position().SetPoint(1, 2, 3);
  camera->Position().SetPoint(-20, 15, 40);
  constexpr int kSteps = 1000000;
  for (auto _ : state) {
    for (int i = 0; i < kSteps; ++i) camera->MoveObjectAround(target, (i % 7) - 3.0f, 0.5f);
  }
  benchmark::DoNotOptimize(camera->AbsolutePosition());
  state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(OrbitBench)->Unit(benchmark::kMillisecond);

}  // namespace
