// The RGBA image: importing a 4096² RGBA PNG decoded by Qt's image I/O
// (time, and the process's peak memory as a counter), narrowing a 2048²
// BGR image to RGBA8, the gamma table and the normal map of 2048², and the
// down-sampling of 4096².
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <vector>

#include "gl/materials/image.h"
#include "platform/qt/qt_pictures.h"

using namespace gl;

namespace {

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

// A picture of that size with some variety in every channel.
platform::DecodedPicture Picture(int32_t size, bool alpha) {
  platform::DecodedPicture p;
  p.Width = size;
  p.Height = size;
  p.HasAlpha = alpha;
  p.Pixels.resize(size_t(size) * size_t(size) * 4);
  for (size_t i = 0; i < p.Pixels.size(); ++i) p.Pixels[i] = uint8_t((i * 2654435761u) >> 13);
  return p;
}

void ImportPng4096(benchmark::State& state) {
  platform::QtPictures port;
  platform::ScopedPictures installed(port);
  std::vector<uint8_t> file;
  if (!port.Encode(Picture(4096, true), platform::PictureEncoding::Png, file)) {
    state.SkipWithError("no PNG");
    return;
  }
  for (auto _ : state) {
    TPngImage png;
    std::string error;
    png.LoadFromBytes(file.data(), file.size(), error);
    T3DImage image;
    image.Assign(&png);
    benchmark::DoNotOptimize(image.Data());
  }
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(ImportPng4096)->Unit(benchmark::kMillisecond);

std::unique_ptr<T3DImage> Image(int32_t size) {
  TBitmap bitmap;
  bitmap.SetPicture(Picture(size, false));
  auto image = std::make_unique<T3DImage>();
  image->Assign(&bitmap);
  return image;
}

void Narrow2048(benchmark::State& state) {
  auto source = Image(2048);
  source->SetColorFormatDataType(GL_BGR, GL_UNSIGNED_BYTE);
  for (auto _ : state) {
    state.PauseTiming();
    T3DImage image;
    image.Assign(source.get());
    state.ResumeTiming();
    image.Narrow();
  }
}
BENCHMARK(Narrow2048)->Unit(benchmark::kMillisecond);

void GammaCorrection2048(benchmark::State& state) {
  auto image = Image(2048);
  for (auto _ : state) image->GammaCorrection(2.2f);
}
BENCHMARK(GammaCorrection2048)->Unit(benchmark::kMillisecond);

void GrayScaleToNormalMap2048(benchmark::State& state) {
  auto image = Image(2048);
  for (auto _ : state) image->GrayScaleToNormalMap(2.0f, true, true);
}
BENCHMARK(GrayScaleToNormalMap2048)->Unit(benchmark::kMillisecond);

void DownSampleByFactor2_4096(benchmark::State& state) {
  auto source = Image(4096);
  for (auto _ : state) {
    state.PauseTiming();
    T3DImage image;
    image.Assign(source.get());
    state.ResumeTiming();
    image.DownSampleByFactor2();
  }
}
BENCHMARK(DownSampleByFactor2_4096)->Unit(benchmark::kMillisecond);

}  // namespace
