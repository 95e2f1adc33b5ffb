// The picture gate of SVG documents (ControleDocumentSVG) on the files made
// to stall a style index or a marker count of bench/feuilles_hostiles_bench.h
// (/0 to /3); "admis" tells whether the file passed (the label gives the
// reason of a refusal), pic_Mo the peak of resident memory over what the
// process held before (0 where the system does not let the peak be reset).
// The reader on the same style files: BM_LectureSVGHostile in
// lecture_svg_bench.cpp.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/feuilles_hostiles_bench.h"
#include "bench/memoire_bench.h"
#include "drawing/svg/lecture_svg.h"

namespace {

void BM_PorteSVGHostile(benchmark::State& state) {
  const std::string octets = bench::FichierHostile(static_cast<int>(state.range(0)));
  bool admis = false;
  std::string raison;
  double pic = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string copie = octets;
    bench::PicMemoire memoire;
    state.ResumeTiming();
    admis = drawing::ControleDocumentSVG(std::move(copie), raison);
    state.PauseTiming();
    memoire.Note();
    pic = memoire.Mo();
    state.ResumeTiming();
  }
  state.counters["Mo"] = static_cast<double>(octets.size()) / (1 << 20);
  state.counters["pic_Mo"] = pic;
  state.counters["admis"] = admis;
  state.SetLabel(admis ? "admis" : raison);
}
BENCHMARK(BM_PorteSVGHostile)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
