// The altitude adjustment's cutting of a computed cave into runs, on 1,000
// to 100,000 shots: linear, the runs in one array reused from one cut to
// the next.  Model code only: it runs in a build without the windows.
#include <benchmark/benchmark.h>

#include "editor/ajustement_alti.h"
#include "survey/cavite.h"
#include "tests/support/reseau_aleatoire.h"

namespace {

void BM_DecoupeLignesAlti(benchmark::State& state) {
  testsurvey::ReseauCalcul reseau;
  survey::TCavite* c = testsurvey::GenereCaviteAleatoire(
      reseau, {.Visees = static_cast<int>(state.range(0)), .Graine = 7, .Variete = false});
  reseau.Regenere();
  reseau.R().CalculeReseau();
  editor::TAjustementAlti a;
  for (auto _ : state) {
    a.DecoupeLignesAlti(*c);
    benchmark::DoNotOptimize(a.ListeLignesAlti.Stations().data());
  }
  state.counters["lignes"] = static_cast<double>(a.ListeLignesAlti.size());
  state.counters["secondes_par_visee"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DecoupeLignesAlti)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond)->Complexity(
    benchmark::oN);

}  // namespace
