// The JPEG export of an A0 page at 600 dpi (19,900 x 28,100 pixels, 2.2 GB
// as one bitmap) in bands of the Qt image canvas: a frame, a grid every
// 100 pixels, a hatched block and diagonals, drawn again on every band.
// Counters: the bands, the file's size and the process's peak resident
// memory (this process holds nothing else: the peak is the band's and the
// encoder's).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

#include "platform/files.h"
#include "platform/jpeg_writer.h"
#include "platform/qt/qt_canvas.h"

using namespace platform;

namespace {

constexpr int32_t kLargeur = 19900;
constexpr int32_t kHauteur = 28100;

void DessinePage(Canvas& c, int32_t top) {
  c.Pen = {kBlack, 5, PenStyle::Solid, PenMode::Copy};
  c.Brush = {kWhite, BrushStyle::Clear};
  c.Rectangle(100, 100 - top, kLargeur - 100, kHauteur - 100 - top);
  c.Pen.Width = 1;
  c.Pen.Color = RgbColour(160, 160, 160);
  for (int32_t x = 0; x < kLargeur; x += 100) {
    c.MoveTo(x, -top);
    c.LineTo(x, kHauteur - top);
  }
  for (int32_t y = 0; y < kHauteur; y += 100) {
    c.MoveTo(0, y - top);
    c.LineTo(kLargeur, y - top);
  }
  c.Pen = {RgbColour(0, 0, 200), 3, PenStyle::Solid, PenMode::Copy};
  c.Brush = {RgbColour(200, 0, 0), BrushStyle::DiagCross};
  c.Rectangle(3000, 4000 - top, 12000, 20000 - top);
  for (int32_t x = 0; x < kLargeur; x += 997) {
    c.MoveTo(x, -top);
    c.LineTo(kLargeur - x, kHauteur - top);
  }
}

void BM_JpegA0Bandes(benchmark::State& state) {
  QtCanvasFactory usine;
  ScopedCanvasFactory gu(usine);
  const int32_t bande = static_cast<int32_t>(state.range(0));
  const std::string fichier = "/tmp/gravelune_jpeg_bench_" + std::to_string(::getpid()) + ".jpg";
  int64_t bandes = 0;
  for (auto _ : state) {
    bandes = 0;
    const bool ok = WriteJpeg(
        fichier, kLargeur, kHauteur, 600,
        [&](Canvas& c, int32_t top) {
          ++bandes;
          DessinePage(c, top);
          return true;
        },
        bande);
    if (!ok) state.SkipWithError("the JPEG file could not be written");
  }
  std::string octets;
  if (ReadFile(fichier, octets)) state.counters["fichier_Mo"] = static_cast<double>(octets.size()) / 1e6;
  RemoveFile(fichier);
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  state.counters["bandes"] = static_cast<double>(bandes);
  state.counters["pic_Mo"] = static_cast<double>(u.ru_maxrss) / 1024.0;
}
// Bands of the default size (about 16 Mpixels), then of 256 rows.
BENCHMARK(BM_JpegA0Bandes)->Arg(0)->Arg(256)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
