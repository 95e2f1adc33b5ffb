// The materials of a 3D view's frame: 100,000 objects applying and
// un-applying their material, in runs of equal materials that go round the
// view's four library materials and its two cube materials; on llvmpipe
// (time per frame) and on the counting table (OpenGL calls per object: an
// equal material after another costs none).  And a library material applied
// by name in a library of 1,000.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/gl_headless_bench.h"
#include "gl/core/pipeline_transform.h"
#include "gl/core/render_context_info.h"
#include "gl/materials/material_library.h"
#include "tests/gl/support/material_support.h"

using namespace gl;

namespace {

constexpr int kObjects = 100000;

// The view's six materials as its objects hold them: four walls linked to
// the library's materials, the envelope and the target cubes.
struct TViewMaterials {
  T3DMaterialLibrary library;
  std::vector<std::unique_ptr<T3DMaterial>> materials;
  TViewMaterials() {
    testsupport::FillViewLibrary(library);
    for (const char* name : {"Avant", "Dessus", "Arriere", "Dessous"}) {
      materials.push_back(std::make_unique<T3DMaterial>());
      materials.back()->SetMaterialLibrary(&library);
      materials.back()->SetLibMaterialName(name);
    }
    materials.push_back(std::make_unique<T3DMaterial>());
    testsupport::SetEnvelopeCube(*materials.back());
    materials.push_back(std::make_unique<T3DMaterial>());
    testsupport::SetTargetCube(*materials.back());
  }
  // One frame: every object's material applied and un-applied, runs of
  // `run` equal materials.
  void Frame(T3DRenderContextInfo& rci, int run) {
    for (int i = 0; i < kObjects; ++i) {
      T3DMaterial& material = *materials[size_t((i / run) % 6)];
      material.Apply(rci);
      while (material.UnApply(rci)) {
      }
    }
  }
};

void PrepareRci(T3DRenderContextInfo& rci) {
  rci.BufferLighting = true;
  rci.BufferDepthTest = true;
  rci.BufferFaceCull = false;
}

void BM_MaterialsFrameLlvmpipe(benchmark::State& state) {
  GardeContexteGlCore guard;
  auto context = bench::HeadlessContext(state);
  if (!context) return;
  context->Activate();
  TgTransformation transformation;
  T3DRenderContextInfo rci{};
  rci.GLStates = &context->GLStates();
  rci.PipelineTransformation = &transformation;
  PrepareRci(rci);
  {
    TViewMaterials view;
    const int run = int(state.range(0));
    view.Frame(rci, run);  // uploads the library's textures
    for (auto _ : state) view.Frame(rci, run);
    state.counters["objects"] = kObjects;
    view.library.DestroyHandles();
  }
  context->Deactivate();
}
BENCHMARK(BM_MaterialsFrameLlvmpipe)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MaterialsFrameCalls(benchmark::State& state) {
  testsupport::TMaterialCountingContext c;
  PrepareRci(c.rci);
  TViewMaterials view;
  const int run = int(state.range(0));
  view.Frame(c.rci, run);
  size_t calls = 0;
  for (auto _ : state) {
    c.recorder.calls.clear();
    view.Frame(c.rci, run);
    calls = c.recorder.calls.size();
  }
  state.counters["calls_per_object"] = double(calls) / kObjects;
}
BENCHMARK(BM_MaterialsFrameCalls)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ApplyMaterialByName(benchmark::State& state) {
  testsupport::TMaterialCountingContext c;
  PrepareRci(c.rci);
  T3DMaterialLibrary library;
  for (int i = 0; i < 1000; ++i) library.Materials().Add();
  std::vector<std::string> names;
  for (int i = 0; i < 1000; ++i) names.push_back(library.Materials().Items((i * 617) % 1000)->Name());
  for (const std::string& name : names) {
    library.ApplyMaterial(name, c.rci);
    library.UnApplyMaterial(c.rci);
  }
  size_t next = 0;
  for (auto _ : state) {
    c.recorder.calls.clear();
    benchmark::DoNotOptimize(library.ApplyMaterial(names[next], c.rci));
    library.UnApplyMaterial(c.rci);
    next = (next + 1) % names.size();
  }
}
BENCHMARK(BM_ApplyMaterialByName);

}  // namespace
