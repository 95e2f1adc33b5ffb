// The base image: the mipmap chain of a 2048² RGBA8 image, the narrowing of
// a 2048² RGB image to RGBA8, and on llvmpipe (headless) the upload of a
// 1024² RGBA8 image with its mipmaps and of the error image with the
// driver's mipmaps, as each context of the 3D view makes it.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/gl_headless_bench.h"
#include "gl/core/context_handles.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/materials/base_image.h"

using namespace gl;

namespace {

class TBenchImage : public T3DBaseImage {
 public:
  TBenchImage(int32_t size, GLenum format, TglInternalFormat internalFormat, int32_t elementSize) {
    FLOD[0].Width = size;
    FLOD[0].Height = size;
    fColorFormat = format;
    fInternalFormat = internalFormat;
    fElementSize = elementSize;
    fData.assign(DataSize(), 0x5A);
  }
};

void GenerateMipmap2048(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TBenchImage image(2048, GL_RGBA, TglInternalFormat::tfRGBA8, 4);
    state.ResumeTiming();
    image.GenerateMipmap(&LinearKernel);
    benchmark::DoNotOptimize(image.Data());
  }
}
BENCHMARK(GenerateMipmap2048)->Unit(benchmark::kMillisecond);

void NarrowRgb2048(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TBenchImage image(2048, GL_RGB, TglInternalFormat::tfRGB8, 3);
    state.ResumeTiming();
    image.Narrow();
    benchmark::DoNotOptimize(image.Data());
  }
}
BENCHMARK(NarrowRgb2048)->Unit(benchmark::kMillisecond);

void Upload(benchmark::State& state, T3DBaseImage& image) {
  GardeContexteGlCore guard;
  auto context = bench::HeadlessContext(state);
  if (!context) return;
  context->Activate();
  for (auto _ : state) {
    T3DTextureHandle handle;
    handle.SetTarget(TglTextureTarget::ttTexture2D);
    int32_t w, h, d;
    image.RegisterAsOpenGLTexture(handle, true, GL_RGBA8, w, h, d);
    context->GL().Finish();
    if (state.iterations() == 0) {
      context->GLStates().SetTextureBinding(0, TglTextureTarget::ttTexture2D, handle.Handle());
      GLint width = 0;
      context->GL().GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
      if (width != w) state.SkipWithError("nothing uploaded");
    }
  }
  context->Deactivate();
}

void UploadWithMipmaps1024(benchmark::State& state) {
  TBenchImage image(1024, GL_RGBA, TglInternalFormat::tfRGBA8, 4);
  image.GenerateMipmap(&LinearKernel);
  Upload(state, image);
}
BENCHMARK(UploadWithMipmaps1024)->Unit(benchmark::kMillisecond);

void UploadErrorImage(benchmark::State& state) {
  TBenchImage image(64, GL_RGBA, TglInternalFormat::tfRGBA8, 4);
  image.SetErrorImage();
  image.Narrow();
  Upload(state, image);
}
BENCHMARK(UploadErrorImage)->Unit(benchmark::kMicrosecond);

}  // namespace
