// The texture of every library material on llvmpipe: Apply/UnApply of a
// disabled texture once its error image is uploaded (run for every wall
// polygon of the 3D view), the name asked in steady state, and the first
// upload of the error image in a context.
#include <benchmark/benchmark.h>

#include "bench/gl_headless_bench.h"
#include "gl/core/pipeline_transform.h"
#include "gl/core/render_context_info.h"
#include "gl/materials/texture.h"

namespace {

void BM_DisabledTextureApply(benchmark::State& state) {
  gl::GardeContexteGlCore guard;
  auto context = bench::HeadlessContext(state);
  if (!context) return;
  context->Activate();
  gl::TgTransformation transformation;
  gl::T3DRenderContextInfo rci{};
  rci.GLStates = &context->GLStates();
  rci.PipelineTransformation = &transformation;
  gl::T3DTexture texture;
  texture.Apply(rci);
  texture.UnApply(rci);
  for (auto _ : state) {
    texture.Apply(rci);
    texture.UnApply(rci);
  }
  texture.DestroyHandles();
  context->Deactivate();
}
BENCHMARK(BM_DisabledTextureApply);

void BM_TextureHandleSteady(benchmark::State& state) {
  gl::GardeContexteGlCore guard;
  auto context = bench::HeadlessContext(state);
  if (!context) return;
  context->Activate();
  gl::T3DTexture texture;
  texture.Handle();
  for (auto _ : state) benchmark::DoNotOptimize(texture.Handle());
  texture.DestroyHandles();
  context->Deactivate();
}
BENCHMARK(BM_TextureHandleSteady);

void BM_ErrorImageFirstUpload(benchmark::State& state) {
  gl::GardeContexteGlCore guard;
  auto context = bench::HeadlessContext(state);
  if (!context) return;
  context->Activate();
  gl::T3DTexture texture;
  for (auto _ : state) {
    texture.Handle();
    state.PauseTiming();
    texture.DestroyHandles();
    state.ResumeTiming();
  }
  context->Deactivate();
}
BENCHMARK(BM_ErrorImageFirstUpload)->Unit(benchmark::kMicrosecond);

}  // namespace
