// The 3D view on a generated cave of 100,000 shots with 5 splay shots per
// 10 shots: opening (the network and every cave's plan drawing computed, the
// extents measured), the scene built in walls mode (400,000 quadrilaterals)
// and in lines mode (150,000 lines), the switch between them, and the
// resident memory's peak growth.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/memoire_bench.h"
#include "gl/view/network_view.h"
#include "survey/contexte_survey.h"
#include "tests/drawing/outils_dessin.h"
#include "tests/survey/reseau_aleatoire.h"

namespace {

constexpr int Shots = 100000;

struct TGenerated {
  testdessin::Contexte contexte;
  drawing::GardeValeur<bool> vue3D{survey::ContexteSurvey().Document.Vue3DActive, true};
  testsurvey::ReseauCalcul n;
  TGenerated() { testsurvey::GenereCaviteAleatoire(n, {.Visees = Shots, .Graine = 7, .RadiantesParDix = 5}); }
};

void BM_Vue3DOuverture(benchmark::State& state) {
  TGenerated g;
  bench::PicMemoire pic;
  for (auto _ : state) {
    gl::T3DNetworkView view(&g.n.R());
    benchmark::DoNotOptimize(view.Extents());
    pic.Note();
  }
  state.counters["pic_Mo"] = pic.Mo();
}
BENCHMARK(BM_Vue3DOuverture)->Unit(benchmark::kMillisecond)->Iterations(3);

// Argument 1: walls; 0: lines.
void BM_Vue3DConstruitScene(benchmark::State& state) {
  TGenerated g;
  gl::T3DNetworkView view(&g.n.R());
  view.VoirFaces = state.range(0) != 0;
  bench::PicMemoire pic;
  for (auto _ : state) {
    view.ConstruitScene3D();
    pic.Note();
  }
  state.counters["objets"] = view.Conteneur().Count();
  state.counters["pic_Mo"] = pic.Mo();
}
BENCHMARK(BM_Vue3DConstruitScene)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// Walls to lines and back.
void BM_Vue3DBascule(benchmark::State& state) {
  TGenerated g;
  gl::T3DNetworkView view(&g.n.R());
  view.FormShow();
  for (auto _ : state) {
    view.VoirFacesBtnClick();
    view.VoirFacesBtnClick();
  }
  state.counters["objets"] = view.Conteneur().Count();
}
BENCHMARK(BM_Vue3DBascule)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
