// The OpenGL state cache and the matrix stack: redundant setter calls (no
// OpenGL call at all), a display list with a recorded entry called on
// llvmpipe, one frame of n objects each pushing the stack, setting its model
// matrix and popping with loading on (the per-object share of a 100,000-shot
// view's frame), the creation of a cache against the fixed 4 MiB list
// table it no longer allocates; the material of every object of the 3D view
// when it is the cached one, a repeated texture binding, a texture
// coordinate sent to two units, and half floats.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "gl/core/color.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/core/utils.h"
#include "gl/core/extensions_and_entry_points.h"
#include "gl/core/pipeline_transform.h"
#include "gl/core/state_cache.h"
#include "tests/gl/support/headless_gl.h"

using namespace gl;

namespace {

// The headless context with its resolved table made current in the engine.
struct THeadless {
  std::unique_ptr<testsupport::THeadlessGL> context;
  T3DExtensionsAndEntryPoints table;
  std::string error;

  THeadless() : context(testsupport::THeadlessGL::Create(error, 64, 64)) {
    if (!context) return;
    table.Initialize(false);
    ContexteGlCore().vCurrentGL = &table;
  }
  ~THeadless() {
    if (context) table.Close();
    ContexteGlCore().vCurrentGL = ContexteGlCore().vDefaultGL.get();
  }
  // False, the benchmark skipped with the reason, without a context.
  bool Ready(benchmark::State& state) const {
    if (!context) state.SkipWithError(error.c_str());
    return context != nullptr;
  }
};

// On the default table every OpenGL entry raises: a redundant write that
// made a call would stop the benchmark.
void RedundantSettersBench(benchmark::State& state) {
  T3DStateCache cache;
  for (auto _ : state) {
    for (int i = 0; i < 250000; ++i) {
      cache.SetLineWidth(1.0f);
      cache.SetDepthFunc(T3DComparisonFunction::cfLess);
      cache.SetBlendFunc(T3DBlendFunction::bfOne, T3DBlendFunction::bfZero);
      cache.Disable(T3DState::stLighting);
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(RedundantSettersBench)->Unit(benchmark::kMillisecond);

void CallListWithEntryBench(benchmark::State& state) {
  THeadless gl;
  if (!gl.Ready(state)) return;
  T3DStateCache cache;
  const GLuint list = gl.table.GenLists(1);
  cache.NewList(list, GL_COMPILE);
  cache.SetLineWidth(2);
  cache.SetPolygonMode(T3DPolygonMode::pmLines);
  cache.EndList();
  for (auto _ : state) cache.CallList(list);
  gl.table.Finish();
  gl.table.DeleteLists(list, 1);
}
BENCHMARK(CallListWithEntryBench)->Unit(benchmark::kMicrosecond);

void ObjectsFrameBench(benchmark::State& state) {
  THeadless gl;
  if (!gl.Ready(state)) return;
  TgTransformation stack;
  stack.SetLoadMatricesEnabled(true);
  TMatrix4f model = IdentityMatrix;
  const int objects = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < objects; ++i) {
      stack.Push();
      model.W.X = static_cast<float>(i);
      stack.SetModelMatrix(model);
      stack.Pop();
    }
    gl.table.Finish();
  }
  state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(ObjectsFrameBench)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void CreateCacheBench(benchmark::State& state) {
  for (auto _ : state) {
    auto cache = std::make_unique<T3DStateCache>();
    benchmark::DoNotOptimize(cache.get());
  }
  state.counters["bytes"] = static_cast<double>(sizeof(T3DStateCache));
}
BENCHMARK(CreateCacheBench)->Unit(benchmark::kMicrosecond);

// What each cache used to allocate and zero up front: a 32-bit entry for
// every name from 1 to 1,048,575.
void FixedListTableBench(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<uint32_t> table(1048575, 0);
    benchmark::DoNotOptimize(table.data());
  }
  state.counters["bytes"] = 1048575.0 * 4;
}
BENCHMARK(FixedListTableBench)->Unit(benchmark::kMicrosecond);

// The material sent once on llvmpipe, then repeated on the default table,
// where a call would stop the benchmark.
void UnchangedMaterialBench(benchmark::State& state) {
  T3DStateCache cache;
  const TVector4f diffuse = {0.5f, 0.25f, 0.125f, 1};
  THeadless gl;
  if (!gl.Ready(state)) return;
  cache.SetGLMaterialColors(T3DCullFaceMode::cmFront, clrBlack, clrGray20, diffuse, clrBlack, 10);
  ContexteGlCore().vCurrentGL = ContexteGlCore().vDefaultGL.get();
  for (auto _ : state) {
    cache.SetGLMaterialColors(T3DCullFaceMode::cmFront, clrBlack, clrGray20, diffuse, clrBlack, 10);
  }
  ContexteGlCore().vCurrentGL = &gl.table;
}
BENCHMARK(UnchangedMaterialBench)->Unit(benchmark::kNanosecond);

void RepeatedTextureBindingBench(benchmark::State& state) {
  THeadless gl;
  if (!gl.Ready(state)) return;
  T3DStateCache cache;
  GLuint texture = 0;
  gl.table.GenTextures(1, &texture);
  cache.SetTextureBinding(0, TglTextureTarget::ttTexture2D, texture);
  for (auto _ : state) cache.SetTextureBinding(0, TglTextureTarget::ttTexture2D, texture);
  gl.table.DeleteTextures(1, &texture);
}
BENCHMARK(RepeatedTextureBindingBench)->Unit(benchmark::kNanosecond);

void DualTexCoordBench(benchmark::State& state) {
  THeadless gl;
  if (!gl.Ready(state)) return;
  T3DStateCache cache;
  T3DMultitextureCoordinator xgl(&cache);
  ContexteGlCore().vCurrentXGL = &xgl;
  xgl.MapTexCoordToDual();
  for (auto _ : state) {
    gl.table.Begin(GL_POINTS);
    for (int i = 0; i < 1000; ++i) xgl.TexCoord2f(0.5f, 0.25f);
    gl.table.End();
  }
  gl.table.Finish();
  ContexteGlCore().vCurrentXGL = nullptr;
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(DualTexCoordBench)->Unit(benchmark::kMicrosecond);

void HalfToSingleBench(benchmark::State& state) {
  for (auto _ : state) {
    float sum = 0;
    for (uint32_t i = 0; i < 1000000; ++i) sum += HalfToSingle(static_cast<uint16_t>(i & 0x7BFF));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(HalfToSingleBench)->Unit(benchmark::kMillisecond);

void SingleToHalfBench(benchmark::State& state) {
  std::vector<float> values(1000000);
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(i) * 0.0625f - 30000.0f;
  for (auto _ : state) {
    uint32_t sum = 0;
    for (float v : values) sum += SingleToHalf(v);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(SingleToHalfBench)->Unit(benchmark::kMillisecond);

}  // namespace
