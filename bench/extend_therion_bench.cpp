// Import of a Therion file whose "extend ignore" commands cut the extended
// elevation's walk into 7,500, 15,000 and 30,000 parts, the size of merged
// projects: a gallery c0 ... cn whose every leg is ignored from its first
// station (walked only backwards), written first, and beside each station
// ci a side passage ci ai bi whose first leg is ignored from ci.  Each part
// starts at the highest end bi of a side passage not walked yet, the dead
// end Therion prefers, and stops at ci, where the gallery's ignore forbids
// going on: the starts are ranked once, and the import's cost grows with
// the file, whatever the number of parts (and the warning naming the
// ignores stays ten lines).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/environnement_import_bench.h"
#include "formats/import/import_fichier_autre.h"
#include "platform/files.h"

namespace {

std::string FichierParties(int n) {
  std::string visees, extend;
  const auto nom = [](char c, int i) { return std::string(1, c) + std::to_string(i); };
  for (int i = 0; i < n; ++i) {
    visees += "  " + nom('c', i) + " " + nom('c', i + 1) + " 5.00 " + std::to_string(i % 360) + " -5.0\n";
    extend += "  extend ignore " + nom('c', i) + " " + nom('c', i + 1) + "\n";
  }
  for (int i = 0; i < n; ++i) {
    visees += "  " + nom('c', i) + " " + nom('a', i) + " 3.00 " + std::to_string((i + 90) % 360) + " 2.0\n";
    visees += "  " + nom('a', i) + " " + nom('b', i) + " 2.00 " + std::to_string((i + 180) % 360) + " 0.0\n";
    extend += "  extend ignore " + nom('c', i) + " " + nom('a', i) + "\n";
  }
  return "survey banc -title \"Banc\"\n centerline\n  data normal from to length compass clino\n" + visees + extend +
         " endcenterline\nendsurvey\n";
}

void BM_ExtendTherionParties(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string dossier = std::filesystem::temp_directory_path().string() + "/gravelune-extend-bench";
  std::filesystem::create_directories(dossier);
  const std::string chemin = dossier + "/parties" + std::to_string(n) + ".th";
  platform::WriteFileAtomic(chemin, FichierParties(n));
  bench::EnvironnementImport environnement(dossier);
  bench::MesureImportFichier(state, chemin, formats::TypeImportTopoDroid);
  // The walk's parts: the n side passages with their gallery station, and
  // the gallery's last station.
  state.counters["parties"] = n + 1;
  state.SetComplexityN(n);
}
BENCHMARK(BM_ExtendTherionParties)->Arg(7500)->Arg(15000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
