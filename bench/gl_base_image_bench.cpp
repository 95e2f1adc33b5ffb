// The base image's CPU work: the mipmap chain of a 2048² RGBA8 image, and
// the narrowing of a 2048² RGB image to RGBA8.
#include <benchmark/benchmark.h>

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

}  // namespace
