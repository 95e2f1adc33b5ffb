// Pixel conversion, block decoding and resampling on large images: a 4096²
// RGB image to RGBA (on one thread and on the pool, with the peak of
// resident memory it adds; "OnePass" converts through one scratch array of
// the whole image, as before the bands), DXT1 and DXT5 decoding of 4096²,
// Lanczos resampling of 2048² to 1024² and of 100 × 60 to 128 × 64, the
// mipmap chain of 2048² with the linear kernel.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/memoire_bench.h"
#include "foundation/contexte_foundation.h"
#include "gl/materials/image_utils.h"

using namespace gl;

namespace {

std::vector<uint8_t> RandomBytes(size_t n) {
  std::mt19937 random(121);
  std::vector<uint8_t> b(n);
  for (auto& x : b) x = uint8_t(random());
  return b;
}

constexpr int32_t Big = 4096;

// Counts the resident memory a call adds at its peak.
template <typename F>
void MeasurePeak(benchmark::State& state, F f) {
  const int64_t before = bench::StatutOctets("VmRSS");
  if (bench::RemetPicAZero()) {
    f();
    state.counters["peak_MiB"] = double(bench::StatutOctets("VmHWM") - before) / (1 << 20);
  }
}

void ConvertRgbToRgba(benchmark::State& state) {
  foundation::GardeContexteFoundation guard;
  foundation::ContexteFoundation().FilsMax = int(state.range(0));
  const auto source = RandomBytes(size_t(Big) * Big * 3);
  std::vector<uint8_t> destination(size_t(Big) * Big * 4, 1);
  auto convert = [&] {
    ConvertPixels(source.data(), destination.data(), GL_RGB, GL_RGBA, GL_UNSIGNED_BYTE, GL_UNSIGNED_BYTE, Big, Big);
  };
  for (auto _ : state) convert();
  MeasurePeak(state, convert);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size()));
}
BENCHMARK(ConvertRgbToRgba)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void ConvertRgbToRgbaOnePass(benchmark::State& state) {
  const auto source = RandomBytes(size_t(Big) * Big * 3);
  std::vector<uint8_t> destination(size_t(Big) * Big * 4, 1);
  const TPixelTypeConverter* row = FindPixelTypeConverter(GL_UNSIGNED_BYTE);
  auto convert = [&] {
    std::vector<TRGBAFloatPixel> scratch(size_t(Big) * Big);
    row->Unpacker(source.data(), scratch.data(), GL_RGB, Big, Big);
    row->Packer(scratch.data(), destination.data(), GL_RGBA, Big, Big);
  };
  for (auto _ : state) convert();
  MeasurePeak(state, convert);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size()));
}
BENCHMARK(ConvertRgbToRgbaOnePass)->Unit(benchmark::kMillisecond);

void DecodeBlocks(benchmark::State& state) {
  const GLenum type = GLenum(state.range(0));
  const auto blocks = RandomBytes(SourceDataSize(GL_RGBA, type, Big, Big));
  std::vector<uint8_t> destination(size_t(Big) * Big * 4);
  for (auto _ : state) {
    ConvertPixels(blocks.data(), destination.data(), GL_RGBA, GL_RGBA, type, GL_UNSIGNED_BYTE, Big, Big);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(destination.size()));
  state.SetLabel(type == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT ? "DXT1" : "DXT5");
}
BENCHMARK(DecodeBlocks)
    ->Arg(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT)
    ->Arg(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void ResampleLanczos(benchmark::State& state) {
  const int32_t sw = int32_t(state.range(0)), sh = int32_t(state.range(1));
  const int32_t dw = int32_t(state.range(2)), dh = int32_t(state.range(3));
  const auto source = RandomBytes(size_t(sw) * sh * 4);
  std::vector<uint8_t> destination(size_t(dw) * dh * 4);
  for (auto _ : state) {
    ResamplePixels(source.data(), destination.data(), GL_RGBA, GL_UNSIGNED_BYTE, &Lanczos3Kernel, sw, sh, dw, dh);
  }
}
BENCHMARK(ResampleLanczos)->Args({2048, 2048, 1024, 1024})->Args({100, 60, 128, 64})->Unit(benchmark::kMillisecond);

void MipmapChain(benchmark::State& state) {
  const int32_t size = 2048;
  const auto source = RandomBytes(size_t(size) * size * 4);
  std::vector<std::vector<uint8_t>> levels;
  std::vector<void*> addresses;
  for (int32_t s = size / 2; s >= 1; s /= 2) {
    levels.emplace_back(size_t(s) * s * 4);
    addresses.push_back(levels.back().data());
  }
  for (auto _ : state) {
    BuildMipmapChain(source.data(), addresses, GL_RGBA, GL_UNSIGNED_BYTE, &LinearKernel, size, size);
  }
}
BENCHMARK(MipmapChain)->Unit(benchmark::kMillisecond);

}  // namespace
