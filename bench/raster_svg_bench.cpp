// SVG documents past the SVG reader's bound handed to the raster loader, as
// the digitiser, the layouts, the map panel and a moved background hand
// them (TChargeBitmap over QtRasterLoader), each refused with the SVG
// reader's message before Qt's SVG plugin reads it:
// - BM_RasterSvgTropGros/0: a file of 1 GB named .svg (a drawing's start,
//   then a hole: a file that size on disk, as a reader sees it);
// - /1: the same file named .png (Qt takes it by its first bytes);
// - /2: a gzip bomb named .svgz: about a megabyte on disk, one gzip member
//   inflating to 1 GB (the drawing's start, then blanks), refused once the
//   counted inflation passes the bound.
// Each reports its peak of resident memory over the process's (pic_Mo, 0
// where the system does not let the peak be reset) and the process's whole
// peak so far (VmHWM_Mo).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/memoire_bench.h"
#include "platform/qt/qt_raster.h"
#include "platform/raster.h"
#include "platform/scripted_dialogs.h"

namespace {

// Qt's image plugins, offscreen unless a platform is set.
void Application() {
  static int argc = 1;
  static char nom[] = "raster_svg_bench";
  static char* argv[] = {nom, nullptr};
  static QGuiApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

const char* const kDebut = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">";
constexpr uint64_t kGo = uint64_t{1} << 30;

std::string Dossier() {
  const std::string d = std::filesystem::temp_directory_path().string() + "/gravelune-raster-svg-bench-" +
                        std::to_string(::getpid());
  std::filesystem::create_directories(d);
  return d;
}

bool Creux(const std::string& chemin) {
  std::ofstream(chemin, std::ios::binary) << kDebut;
  return ::truncate(chemin.c_str(), static_cast<off_t>(kGo)) == 0;
}

// One gzip member: the start, then blanks up to 1 GB, deflated piece by piece.
bool Bombe(const std::string& chemin) {
  std::ofstream f(chemin, std::ios::binary);
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  std::string morceau = kDebut;
  const std::string blancs(1 << 20, ' ');
  std::vector<char> sortie(1 << 20);
  uint64_t fournis = 0;
  for (bool fin = false; !fin;) {
    if (morceau.empty())
      morceau = blancs.substr(0, static_cast<size_t>(std::min<uint64_t>(blancs.size(), kGo - fournis)));
    fournis += morceau.size();
    fin = fournis >= kGo;
    z.next_in = reinterpret_cast<Bytef*>(morceau.data());
    z.avail_in = static_cast<uInt>(morceau.size());
    do {
      z.next_out = reinterpret_cast<Bytef*>(sortie.data());
      z.avail_out = static_cast<uInt>(sortie.size());
      deflate(&z, fin ? Z_FINISH : Z_NO_FLUSH);
      f.write(sortie.data(), static_cast<std::streamsize>(sortie.size() - z.avail_out));
    } while (z.avail_out == 0);
    morceau.clear();
  }
  deflateEnd(&z);
  return static_cast<bool>(f);
}

void BM_RasterSvgTropGros(benchmark::State& state) {
  Application();
  const char* const noms[] = {"plan.svg", "plan.png", "plan.svgz"};
  const std::string chemin = Dossier() + "/" + noms[state.range(0)];
  if (!(state.range(0) == 2 ? Bombe(chemin) : Creux(chemin))) {
    state.SkipWithError("fichier non écrit");
    return;
  }
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde(dialogues);
  platform::QtRasterLoader chargeur;
  platform::ScopedRasterLoader gardeChargeur(chargeur);
  bench::PicMemoire pic;
  for (auto _ : state) {
    state.PauseTiming();
    dialogues.Clear();
    state.ResumeTiming();
    platform::TChargeBitmap bitmap;
    const bool ok = bitmap.OuvreFichier(chemin);
    benchmark::DoNotOptimize(ok);
    pic.Note();
    state.PauseTiming();
    if (ok || dialogues.Messages().size() != 1) state.SkipWithError("fichier accepté");
    state.ResumeTiming();
  }
  state.counters["pic_Mo"] = pic.Mo();
  state.counters["VmHWM_Mo"] = static_cast<double>(bench::StatutOctets("VmHWM")) / (1 << 20);
  state.counters["fichier_Mo"] = static_cast<double>(std::filesystem::file_size(chemin)) / (1 << 20);
  state.SetLabel(noms[state.range(0)]);
  std::filesystem::remove(chemin);
}
BENCHMARK(BM_RasterSvgTropGros)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
