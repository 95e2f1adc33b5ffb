// Flattening smoothed lines and converting points between ground, drawing and
// screen: the per-point work of every drawn or exported line.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "foundation/bezier.h"
#include "foundation/point_topo.h"
#include "foundation/transformation_vue.h"
#include "foundation/contexte_foundation.h"

using namespace foundation;

namespace {

// Each segment adds three points (two control points and an end point) after the shared start, so
// the path holds 300,001 points.
constexpr int NombreSegments = 100000;

// A wavy cubic path of NombreSegments segments, in drawing units.
TPtTopoList CheminOndule() {
  TPtTopoList l;
  l.AjoutePoint(0, 0);
  // Segment i spans x from 3000·i to 3000·i + 3000. Its control points sit at y = 2500 for even i
  // and −2500 for odd i, e.g. i = 1 gives (4000, −2500), (5000, −2500) and an end at (6000,
  // 300·sin 0.37).
  for (int i = 0; i < NombreSegments; ++i) {
    const double x = 3000.0 * i;
    const double s = (i % 2 == 0) ? 1 : -1;
    l.AjoutePoint(x + 1000, 2500 * s);
    l.AjoutePoint(x + 2000, 2500 * s);
    l.AjoutePoint(x + 3000, 300 * std::sin(i * 0.37));
  }
  return l;
}

void BezierVersPolyligne100k(benchmark::State& state) {
  const TPtTopoList source = CheminOndule();
  TPtTopoList destination;
  for (auto _ : state) {
    BezierVersPolyligne(source, destination);
    benchmark::DoNotOptimize(destination.Count());
  }
  // The vertex count is the last iteration's; items processed count input segments.
  state.counters["sommets"] = destination.Count();
  state.SetItemsProcessed(state.iterations() * NombreSegments);
}
BENCHMARK(BezierVersPolyligne100k)->Unit(benchmark::kMillisecond);

void LisseBezier100k(benchmark::State& state) {
  std::vector<TPoint> chemin(3 * NombreSegments + 1);
  // Only the anchors, every third entry, are set: x = 1000·i, with y alternating 0 and 5000.
  // chemin is never rebuilt, so what LisseBezier writes into it carries into the next iteration.
  for (size_t i = 0; i < chemin.size(); i += 3)
    chemin[i] = TPoint{static_cast<int32_t>(i * 1000), static_cast<int32_t>((i / 3 % 2) * 5000)};
  for (auto _ : state) {
    LisseBezier(chemin, static_cast<int>(chemin.size()), 100);
    benchmark::DoNotOptimize(chemin.data());
  }
  state.SetItemsProcessed(state.iterations() * NombreSegments);
}
BENCHMARK(LisseBezier100k)->Unit(benchmark::kMillisecond);

void SolVersEcran100k(benchmark::State& state) {
  GardeTransfo garde;
  ContexteFoundation().Vue.Xmin = 850000;
  ContexteFoundation().Vue.Ymin = 6400000;
  ContexteFoundation().Vue.XDebVue = 12;
  ContexteFoundation().Vue.YDebVue = 900;
  ContexteFoundation().Vue.EchelleVue = 2.5;
  std::vector<TPointTopo> points;
  // The points start at the view's Xmin/Ymin and cover 1300 by 700 ground units.
  for (int i = 0; i < 100000; ++i) points.push_back(PtTopoXY(850000 + i * 0.013, 6400000 + i * 0.007));
  std::vector<TPoint> ecran(points.size());
  for (auto _ : state) {
    for (size_t i = 0; i < points.size(); ++i) ecran[i] = PtTopoVersEcran(points[i]);
    benchmark::DoNotOptimize(ecran.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(SolVersEcran100k)->Unit(benchmark::kMillisecond);

}  // namespace
