// The survey lines of a generated loop-free cave of 100,000 shots (the
// computation benchmark's cave, seed 42) written as DXF and SVG, against
// Survex's survexport writing the same format (legs, station markers and
// names) from the .3d that cavern computes from the same survey.
// The program's exports run in this process on the network computed once,
// each iteration the whole file through the save dialog; survexport runs as
// a child process, timed in real time.  The counter pourcent_survexport of
// each export is its mean time as a percentage of survexport's mean for the
// same format in the same run; Mo is the size of the file written.
// survexport's rows and the percentages are left out when Survex is not
// installed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/processus_bench.h"
#include "document/composition.h"
#include "formats/export/dxf/export_dxf.h"
#include "formats/export/svg/vue_export_svg.h"
#include "platform/files.h"
#include "platform/scoped_port.h"
#include "platform/scripted_dialogs.h"
#include "survey/cavite.h"
#include "survey/reseau.h"
#include "tests/survey/reseau_aleatoire.h"
#include "tests/survey/survex_oracle.h"

namespace {

constexpr int NombreVisees = 100000;
// Each program's run is timed this many times: one run alone moves with the
// machine's load and the file cache.
constexpr int Executions = 3;

bool Commande(const std::string& commande) { return std::system((commande + " >/dev/null 2>&1").c_str()) == 0; }

double TailleMo(const std::string& chemin) {
  std::string octets;
  return platform::ReadFile(chemin, octets) ? static_cast<double>(octets.size()) / 1e6 : 0;
}

// The network generated and computed, its survey as reseau.svx and, when
// Survex is installed, cavern's reseau.3d beside it in a folder of its own.
struct Reseau {
  std::string dossier;
  testsurvey::ReseauCalcul n;
  bool survex = false;
  Reseau() {
    document::InstalleDocument();
    char modele[] = "/tmp/gravelune_cheminement_XXXXXX";
    const char* d = ::mkdtemp(modele);
    if (!d) std::abort();
    dossier = std::string(d) + "/";
    testsurvey::GenereCaviteAleatoire(n, {.Visees = NombreVisees, .Graine = 42});
    n.R().CalculeReseau();
    for (survey::TCavite* c : n.R().Cavites)
      if (!c->EstSurface) n.R().LaCaviteActive = c;
    testsurvey::EcrivainSvx svx(n.R().Cavites);
    if (!platform::WriteFileAtomic(dossier + "reseau.svx", svx.Texte())) std::abort();
    survex = Commande("command -v cavern") && Commande("command -v survexport") &&
             Commande("cd " + dossier + " && cavern --quiet reseau.svx");
  }
};

Reseau& LeReseau() {
  static Reseau* r = new Reseau;
  return *r;
}

std::vector<std::string> ArgumentsSurvexport(const std::string& format) {
  return {"survexport", "--" + format, "--legs", "--crosses", "--station-names", "reseau.3d", "survexport." + format};
}

// survexport's mean time for the format, measured once in the run; -1 when
// Survex is missing or a run failed.
double TempsSurvexport(const std::string& format) {
  static std::map<std::string, double> temps;
  Reseau& r = LeReseau();
  if (!r.survex) return -1;
  if (const auto it = temps.find(format); it != temps.end()) return it->second;
  double total = 0;
  for (int i = 0; i < Executions && total >= 0; ++i) {
    long pic = 0;
    const double s = bench::LanceEnfant(ArgumentsSurvexport(format), r.dossier, pic);
    total = s < 0 ? -1 : total + s;
  }
  std::remove((r.dossier + "survexport." + format).c_str());
  return temps[format] = total < 0 ? -1 : total / Executions;
}

// The export written Executions times through the save dialog; its mean
// time against survexport's.
template <class Ecrit>
void Exporte(benchmark::State& state, const std::string& format, Ecrit ecrit) {
  Reseau& r = LeReseau();
  const std::string sortie = r.dossier + "ecrit." + format;
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde(dialogues);
  double total = 0;
  for (auto _ : state) {
    dialogues.QueueFile(sortie);
    dialogues.QueueAnswer(platform::Answer::Yes);
    const auto debut = std::chrono::steady_clock::now();
    if (!ecrit()) state.SkipWithError("écriture");
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    state.SetIterationTime(s);
    total += s;
    dialogues.Clear();
  }
  state.counters["Mo"] = TailleMo(sortie);
  std::remove(sortie.c_str());
  if (const double reference = TempsSurvexport(format); reference > 0 && state.iterations() > 0)
    state.counters["pourcent_survexport"] = 100 * total / static_cast<double>(state.iterations()) / reference;
}

void ExportDxf(benchmark::State& state) {
  Exporte(state, "dxf", [] { return formats::GenereFichierDxf(LeReseau().n.R()); });
}
BENCHMARK(ExportDxf)->Iterations(Executions)->Unit(benchmark::kMillisecond)->UseManualTime();

// The plan view without window built once; each iteration is its SVG
// button.
void ExportSvg(benchmark::State& state) {
  formats::TVueExportSVG vue(LeReseau().n.R(), false);
  Exporte(state, "svg", [&] { return vue.Exporte(false); });
}
BENCHMARK(ExportSvg)->Iterations(Executions)->Unit(benchmark::kMillisecond)->UseManualTime();

// survexport --FORMAT on cavern's .3d of the same survey.
void Survexport(benchmark::State& state, const std::string& format) {
  Reseau& r = LeReseau();
  if (!r.survex) {
    state.SkipWithError("cavern or survexport is not installed");
    return;
  }
  for (auto _ : state) {
    long pic = 0;
    const double s = bench::LanceEnfant(ArgumentsSurvexport(format), r.dossier, pic);
    if (s < 0) {
      state.SkipWithError("survexport a échoué");
      break;
    }
    state.SetIterationTime(s);
  }
  state.counters["Mo"] = TailleMo(r.dossier + "survexport." + format);
  std::remove((r.dossier + "survexport." + format).c_str());
}
BENCHMARK_CAPTURE(Survexport, dxf, std::string("dxf"))
    ->Iterations(Executions)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(Survexport, svg, std::string("svg"))
    ->Iterations(Executions)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
