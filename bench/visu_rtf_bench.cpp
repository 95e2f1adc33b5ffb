// A title block of 20 lines (bold centred title, coloured words, tabs, three
// sizes, two faces) measured and drawn on a Qt image: after a change of the
// view scale (every line measured again, new baselines scanned), and again at
// the same scale (the measure kept, the baselines from the cache).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <string>
#include <vector>

#include "foundation/contexte_foundation.h"
#include "platform/qt/qt_canvas.h"
#include "views/visu_rtf.h"

namespace {

void Application() {
  static int argc = 1;
  static char nom[] = "visu_rtf_bench";
  static char* argv[] = {nom, nullptr};
  static QGuiApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

std::vector<std::string> Cartouche() {
  std::vector<std::string> l = {
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
      "{\\f1\\fnil\\fcharset0 Times New Roman;}}",
      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}",
      "\\viewkind4\\uc1\\pard\\qc\\b\\f0\\fs32 Gouffre de la Pierre Saint-Martin\\b0\\fs20\\par"};
  for (int i = 1; i < 20; ++i) {
    const std::string n = std::to_string(i);
    l.push_back(std::string(i % 3 == 0 ? "\\pard\\qr" : "\\pard") + "\\f" + std::to_string(i % 2) + " Ligne " + n +
                "\\tab \\cf1 r\\'e9seau\\cf0\\tab \\i " + n + "00 m\\i0\\tab{\\fs16\\cf2 d\\'e9tail}\\par");
  }
  l.push_back("}");
  l.push_back("");
  return l;
}

void ApresChangementEchelle(benchmark::State& state) {
  Application();
  foundation::GardeContexteFoundation garde;
  platform::QtCanvasFactory qt;
  platform::ScopedCanvasFactory fabrique(qt);
  platform::QtCanvas image(1200, 900);
  double echelle = 0.2;
  for (auto _ : state) {
    echelle = echelle == 0.2 ? 0.21 : 0.2;
    foundation::ContexteFoundation().Vue.EchelleVue = echelle;
    // A viewer that has not measured at that scale: every line measured, its
    // baselines scanned.
    state.PauseTiming();
    views::TVisuRTF neuf(Cartouche(), false);
    state.ResumeTiming();
    benchmark::DoNotOptimize(neuf.DessineTexte(image, 10, 880));
  }
}
BENCHMARK(ApresChangementEchelle)->Unit(benchmark::kMicrosecond);

void MemeEchelle(benchmark::State& state) {
  Application();
  foundation::GardeContexteFoundation garde;
  platform::QtCanvasFactory qt;
  platform::ScopedCanvasFactory fabrique(qt);
  platform::QtCanvas image(1200, 900);
  foundation::ContexteFoundation().Vue.EchelleVue = 0.2;
  views::TVisuRTF visu(Cartouche(), false);
  visu.DessineTexte(image, 10, 880);
  for (auto _ : state) benchmark::DoNotOptimize(visu.DessineTexte(image, 10, 880));
}
BENCHMARK(MemeEchelle)->Unit(benchmark::kMicrosecond);

}  // namespace
