// The raster calibration's least-squares fit over 10, 1,000 and 100,000
// point pairs (a similarity with noise): the work is one pass for the means
// and one for the sums, so the time grows linearly with the pairs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "editor/calage_raster.h"

namespace {

void Remplit(editor::TCalageRaster& c, int n) {
  for (int i = 0; i < n; ++i) {
    const int x = static_cast<int>((int64_t{i} * 7919) % 20000), y = static_cast<int>((int64_t{i} * 104729) % 15000);
    c.AjoutePointImage({x, y});
    c.AjoutePointTerrain();
    foundation::TObjetTopo& t = *c.PointsTerrain.Last();
    t.Num = 1;
    t.SlH = 0;
    // 0.5 m a pixel turned 12°, a deterministic wobble of a few decimetres.
    t.X = 600000 + 0.4891 * x - 0.1040 * y + 0.3 * std::sin(i * 0.7);
    t.Y = 180000 + 0.1040 * x + 0.4891 * y + 0.3 * std::cos(i * 1.3);
  }
  c.PointDeux = {20000, 15000};
}

void BM_CalculeCalage(benchmark::State& state) {
  editor::TCalageRaster c;
  Remplit(c, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    c.CalculeCalage();
    benchmark::DoNotOptimize(c.ValeurPointDeux);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CalculeCalage)->Arg(10)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);

}  // namespace
