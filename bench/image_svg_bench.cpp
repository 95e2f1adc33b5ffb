// SVG documents opened as images, as the map panel, the digitiser and the
// layout editor open them (TChargeBitmap over QtRasterLoader, the SVG gate
// installed): checked against the SVG reader's bounds, then drawn by the
// SVG drawing engine, a process of its own started for each drawing, on a
// white image of the document's size; the times include the engine's
// start.
// - BM_ImageSvg/0: 5 MB of 67,000 small filled and stroked paths (a few
//   segments each) on a 2,000 x 1,500 document, loaded and drawn;
// - /1: 20 MB of 268,000 such paths, loaded and drawn;
// - /2: a compressed document of a few hundred kilobytes inflating to 120 MB
//   of paths, refused by the gate (its label says which) before the
//   engine sees it;
// - /3: the 5 MB document as the map panel calibrates it: its header read
//   twice, then the image turned by 12 degrees (its size kept between
//   them, the engine started twice);
// - /4: 3.5 MB of 60,000 paths styled by a sheet of 20,000 rules
//   (bench/regles_style_bench.h), which a renderer would take tens of
//   seconds to match, refused by the gate;
// - /5: a real map of 3.5 MB: the plan of a cave of 15,000 stations drawn
//   by Survex (`survexport --svg` with legs, crosses and station names,
//   after `cavern`; skipped without them), 4,900 x 3,100 pixels.
// Each reports the peak of resident memory over what the process held
// before (pic_Mo, 0 where the system does not let the peak be reset) and
// the engine's own peak (moteur_Mo).
// BM_RsvgConvert/0, /1 and /2 time rsvg-convert drawing the same 5 MB and
// 20 MB documents and the real map to a PNG, its peak of resident memory in
// pic_Mo (skipped without it).
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/memoire_bench.h"
#include "bench/processus_bench.h"
#include "bench/regles_style_bench.h"
#include "drawing/svg/image_svg.h"
#include "platform/qt/qt_raster.h"
#include "platform/raster.h"
#include "platform/scripted_dialogs.h"
#include "platform/svg_drawing.h"
#include "platform/svg_pictures.h"

namespace {

void Application() {
  static int argc = 1;
  static char nom[] = "image_svg_bench";
  static char* argv[] = {nom, nullptr};
  static QGuiApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

std::string Dossier() {
  const std::string d =
      std::filesystem::temp_directory_path().string() + "/gravelune-image-svg-bench-" + std::to_string(::getpid());
  std::filesystem::create_directories(d);
  return d;
}

// A document of that many small paths: a move, three relative lines and a
// close, each filled and stroked in one of a few colours.
std::string Document(int chemins) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> x(0, 2000), y(0, 1500), d(-6, 6);
  static const char* const couleurs[] = {"#c03020", "#2040c0", "#30a040", "#a0a020", "#6d4c41"};
  std::string s =
      "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"1500\">\n";
  s.reserve(static_cast<size_t>(chemins) * 80 + 200);
  char t[200];
  for (int i = 0; i < chemins; ++i) {
    std::snprintf(t, sizeof t,
                  "<path d=\"M%.1f %.1f l%.1f %.1f l%.1f %.1f l%.1f %.1f z\" fill=\"%s\" stroke=\"#000\"/>\n", x(gen),
                  y(gen), d(gen), d(gen), d(gen), d(gen), d(gen), d(gen), couleurs[i % 5]);
    s += t;
  }
  return s + "</svg>\n";
}

// The plan of a cave of 15,000 stations (a random walk branching every
// seventh station), drawn by Survex into the folder: the SVG file's path;
// empty, the benchmark skipped and the folder removed, when cavern or
// survexport cannot run.
std::string CarteSurvex(benchmark::State& state, const std::string& dossier) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> longueur(2, 15), azimut(0, 360), pente(-30, 30);
  std::ofstream svx(dossier + "/grotte.svx", std::ios::binary);
  svx << "*begin grotte\n*data normal from to tape compass clino\n";
  char t[120];
  for (int i = 1; i < 15000; ++i) {
    const int depart = i % 7 == 0 ? std::uniform_int_distribution<int>(std::max(0, i - 30), i - 1)(gen) : i - 1;
    std::snprintf(t, sizeof t, "%d %d %.2f %.1f %.1f\n", depart, i, longueur(gen), azimut(gen), pente(gen));
    svx << t;
  }
  svx << "*fix 0 0 0 0\n*end grotte\n";
  svx.close();
  long pic = 0;
  if (bench::LanceEnfant({"cavern", "-q", "grotte.svx"}, dossier, pic) < 0 ||
      bench::LanceEnfant({"survexport", "--svg", "--scale=500", "--legs", "--crosses", "--station-names", "grotte.3d",
                          "grotte.svg"},
                         dossier, pic) < 0) {
    state.SkipWithError("cavern ou survexport absent ou en échec");
    std::filesystem::remove_all(dossier);
    return "";
  }
  return dossier + "/grotte.svg";
}

void BM_ImageSvg(benchmark::State& state) {
  Application();
  const std::string dossier = Dossier();
  std::string chemin;
  if (state.range(0) == 2) {
    // The start of the document, then the same block of paths until 120 MB.
    const std::string debut = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"1500\">";
    std::string bloc = Document(300);  // within the deflate window: it compresses a thousandfold
    bloc = bloc.substr(bloc.find("<path"));
    bloc = bloc.substr(0, bloc.rfind("</svg>"));
    const int fois = static_cast<int>((120u << 20) / bloc.size());
    chemin = dossier + "/carte.svgz";
    // One gzip member, deflated piece by piece: the start, the blocks, the end.
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, 9, Z_DEFAULT_STRATEGY);
    std::ofstream f(chemin, std::ios::binary);
    std::vector<char> tampon(1 << 20);
    const auto donne = [&](const std::string& octets, int flush) {
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(octets.data()));
      z.avail_in = static_cast<uInt>(octets.size());
      do {
        z.next_out = reinterpret_cast<Bytef*>(tampon.data());
        z.avail_out = static_cast<uInt>(tampon.size());
        deflate(&z, flush);
        f.write(tampon.data(), static_cast<std::streamsize>(tampon.size() - z.avail_out));
      } while (z.avail_out == 0);
    };
    donne(debut, Z_NO_FLUSH);
    for (int i = 0; i < fois; ++i) donne(bloc, Z_NO_FLUSH);
    donne("</svg>", Z_FINISH);
    deflateEnd(&z);
  } else if (state.range(0) == 4) {
    chemin = dossier + "/regles.svg";
    std::ofstream(chemin, std::ios::binary) << bench::DocumentReglesDeStyle(20000, 60000);
  } else if (state.range(0) == 5) {
    chemin = CarteSurvex(state, dossier);
    if (chemin.empty()) return;
  } else {
    chemin = dossier + "/carte.svg";
    std::ofstream(chemin, std::ios::binary) << Document(state.range(0) == 1 ? 268000 : 67000);
  }
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde(dialogues);
  drawing::TPorteImagesSVG porte;
  platform::ScopedSvgGate gardePorte(porte);
  bench::PicMemoire pic;
  platform::ResetSvgEnginePeak();
  bool ok = false;
  for (auto _ : state) {
    // A loader of its own each time: none keeps the picture read before.
    platform::QtRasterLoader chargeur;
    platform::ScopedRasterLoader gardeChargeur(chargeur);
    if (state.range(0) == 3) {
      // The map panel's calibration: the header twice, then the turned image.
      ok = chargeur.ReadHeader(chemin) && chargeur.ReadHeader(chemin);
      std::unique_ptr<platform::Raster> tourne;
      ok = ok && platform::ChargeBitmapTourne(chemin, tourne, 12);
      benchmark::DoNotOptimize(ok);
      pic.Note();
      continue;
    }
    platform::TChargeBitmap bitmap;
    ok = bitmap.OuvreFichier(chemin);
    benchmark::DoNotOptimize(ok);
    pic.Note();
  }
  const bool refuse = state.range(0) == 2 || state.range(0) == 4;
  if (ok == refuse || (ok && !dialogues.Messages().empty()))
    state.SkipWithError(dialogues.Messages().empty() ? "issue inattendue" : dialogues.Messages().front().c_str());
  state.counters["pic_Mo"] = pic.Mo();
  state.counters["moteur_Mo"] = static_cast<double>(platform::SvgEnginePeakKb()) / 1024;
  state.counters["fichier_Mo"] = static_cast<double>(std::filesystem::file_size(chemin)) / (1 << 20);
  // The refused document's reason, else the file's name.
  const std::vector<std::string>& messages = dialogues.Messages();
  state.SetLabel(refuse && !messages.empty() ? messages.front().substr(messages.front().rfind(" : ") + 3)
                                                          : std::filesystem::path(chemin).filename().string());
  std::filesystem::remove_all(dossier);
}
BENCHMARK(BM_ImageSvg)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RsvgConvert(benchmark::State& state) {
  const std::string dossier = Dossier();
  std::string chemin = dossier + "/carte.svg";
  if (state.range(0) == 2) {
    chemin = CarteSurvex(state, dossier);
    if (chemin.empty()) return;
  } else {
    std::ofstream(chemin, std::ios::binary) << Document(state.range(0) == 1 ? 268000 : 67000);
  }
  const std::string nom = std::filesystem::path(chemin).filename().string();
  long picKo = 0;
  for (auto _ : state) {
    long pic = 0;
    const double s = bench::LanceEnfant({"rsvg-convert", "-b", "white", "-o", "carte.png", nom}, dossier, pic);
    if (s < 0) {
      state.SkipWithError("rsvg-convert absent ou en échec");
      break;
    }
    state.SetIterationTime(s);
    picKo = std::max(picKo, pic);
  }
  state.counters["pic_Mo"] = static_cast<double>(picKo) / 1024;
  state.counters["fichier_Mo"] = static_cast<double>(std::filesystem::file_size(chemin)) / (1 << 20);
  std::filesystem::remove_all(dossier);
}
BENCHMARK(BM_RsvgConvert)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
