// Import of a Therion file whose stations an unbroken chain of 2,000, 4,000
// and 8,000 "equate" commands joins ("equate s0 s1", "equate s1 s2" ...):
// the chain's stations are one station, from which a shot leaves to each
// target.  The equates are written in the chain's order, in the reverse
// order (each one hangs the group so far under a new station) and shuffled:
// the import's cost grows with the file, whatever the order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/environnement_import_bench.h"
#include "formats/import/import_fichier_autre.h"
#include "platform/files.h"

namespace {

enum class Ordre { Chaine, Inverse, Melange };

// n + 1 shots from the stations s0 ... sn, and the n equates of the chain
// in the order given.
std::string FichierEgalites(int n, Ordre ordre) {
  std::string t = "survey banc -title \"Banc\"\n centerline\n  data normal from to length compass clino\n";
  for (int i = 0; i <= n; ++i)
    t += "  s" + std::to_string(i) + " t" + std::to_string(i) + " 5.00 " + std::to_string(i % 360) + " " +
         std::to_string(i % 60 - 30) + ".0\n";
  t += " endcenterline\n";
  std::vector<int> chainons(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) chainons[static_cast<size_t>(i)] = i;
  if (ordre == Ordre::Inverse) std::reverse(chainons.begin(), chainons.end());
  if (ordre == Ordre::Melange) std::shuffle(chainons.begin(), chainons.end(), std::mt19937(155));
  for (const int i : chainons) t += " equate s" + std::to_string(i) + " s" + std::to_string(i + 1) + "\n";
  return t + "endsurvey\n";
}

void MesureEgalites(benchmark::State& state, Ordre ordre) {
  const int n = static_cast<int>(state.range(0));
  const std::string dossier = std::filesystem::temp_directory_path().string() + "/gravelune-egalites-bench";
  std::filesystem::create_directories(dossier);
  const std::string chemin =
      dossier + "/egalites" + std::to_string(n) + "_" + std::to_string(static_cast<int>(ordre)) + ".th";
  platform::WriteFileAtomic(chemin, FichierEgalites(n, ordre));
  bench::EnvironnementImport environnement(dossier);
  bench::MesureImportFichier(state, chemin, formats::TypeImportTopoDroid);
  state.SetComplexityN(n);
}

void BM_EgalitesTherionChaine(benchmark::State& state) { MesureEgalites(state, Ordre::Chaine); }
void BM_EgalitesTherionInverse(benchmark::State& state) { MesureEgalites(state, Ordre::Inverse); }
void BM_EgalitesTherionMelange(benchmark::State& state) { MesureEgalites(state, Ordre::Melange); }
BENCHMARK(BM_EgalitesTherionChaine)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_EgalitesTherionInverse)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_EgalitesTherionMelange)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
