// The survey lines of a generated loop-free cave of 100,000 shots (the
// computation benchmark's cave, seed 42) written as DXF and SVG, against
// Survex's survexport writing the same format (legs, station markers and
// names) from the .3d that cavern computes from the same survey.
// The program's DXF also draws the galleries' outlines from the stations'
// passage widths (about half its size): survexport's DXF is therefore timed
// twice, legs only from the survey alone (Survexport/dxf), and with the
// walls (--walls) from the survey written with every station's passage
// dimensions (Survexport/dxf_murs), which is the same content as ours.
// The program's exports run in this process on the network computed once,
// each iteration the whole file through the save dialog; survexport runs as
// a child process, timed in real time.  The counter pourcent_survexport of
// each export is its mean time as a percentage of survexport's mean for the
// same format in the same run (legs only); for the DXF,
// pourcent_survexport_murs is the same against survexport with the walls.
// Mo is the size of the file written.
// survexport's rows and the percentages are left out when Survex is not
// installed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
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
#include "tests/support/reseau_aleatoire.h"
#include "tests/support/survex_oracle.h"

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

// The network generated and computed, its survey as reseau.svx and with the
// stations' passage dimensions as reseau_murs.svx, and, when Survex is
// installed, cavern's reseau.3d beside them in a folder of their own.
// cavern takes minutes on the survey with the passages (about four, against
// one without): its reseau_murs.3d is made the first time a run asks for it.
struct Reseau {
  std::string dossier;
  testsurvey::ReseauCalcul n;
  bool survex = false;
  // reseau_murs.3d is made; whether cavern succeeded.
  std::optional<bool> murs;
  bool Murs() {
    if (!murs) murs = survex && Commande("cd " + dossier + " && cavern --quiet reseau_murs.svx");
    return *murs;
  }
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
    testsurvey::EcrivainSvx murs(n.R().Cavites);
    murs.Passages = true;
    if (!platform::WriteFileAtomic(dossier + "reseau_murs.svx", murs.Texte())) std::abort();
    survex = Commande("command -v cavern") && Commande("command -v survexport") &&
             Commande("cd " + dossier + " && cavern --quiet reseau.svx");
  }
};

Reseau& LeReseau() {
  static Reseau* r = new Reseau;
  return *r;
}

// A survexport run: its format, and whether it draws the walls (from
// reseau_murs.3d) or the legs only (from reseau.3d).
struct Variante {
  std::string format;
  bool murs = false;
  std::string Nom() const { return format + (murs ? "_murs" : ""); }
  std::string Sortie() const { return "survexport_" + Nom() + "." + format; }
};

std::vector<std::string> ArgumentsSurvexport(const Variante& v) {
  std::vector<std::string> a{"survexport", "--" + v.format, "--legs", "--crosses", "--station-names"};
  if (v.murs) a.push_back("--walls");
  a.push_back(v.murs ? "reseau_murs.3d" : "reseau.3d");
  a.push_back(v.Sortie());
  return a;
}

// survexport's mean time for the variant, measured once in the run; -1 when
// Survex is missing or a run failed.
double TempsSurvexport(const Variante& v) {
  static std::map<std::string, double> temps;
  Reseau& r = LeReseau();
  if (!r.survex || (v.murs && !r.Murs())) return -1;
  if (const auto it = temps.find(v.Nom()); it != temps.end()) return it->second;
  double total = 0;
  for (int i = 0; i < Executions && total >= 0; ++i) {
    long pic = 0;
    const double s = bench::LanceEnfant(ArgumentsSurvexport(v), r.dossier, pic);
    total = s < 0 ? -1 : total + s;
  }
  std::remove((r.dossier + v.Sortie()).c_str());
  return temps[v.Nom()] = total < 0 ? -1 : total / Executions;
}

// The export written Executions times through the save dialog; its mean
// time against survexport's, legs only and, with murs, with the walls.
template <class Ecrit>
void Exporte(benchmark::State& state, const std::string& format, bool murs, Ecrit ecrit) {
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
  if (state.iterations() == 0) return;
  const double moyenne = total / static_cast<double>(state.iterations());
  if (const double reference = TempsSurvexport({format}); reference > 0)
    state.counters["pourcent_survexport"] = 100 * moyenne / reference;
  if (const double reference = murs ? TempsSurvexport({format, true}) : -1; reference > 0)
    state.counters["pourcent_survexport_murs"] = 100 * moyenne / reference;
}

void ExportDxf(benchmark::State& state) {
  Exporte(state, "dxf", true, [] { return formats::GenereFichierDxf(LeReseau().n.R()); });
}
BENCHMARK(ExportDxf)->Iterations(Executions)->Unit(benchmark::kMillisecond)->UseManualTime();

// The plan view without window built once; each iteration is its SVG
// button.
void ExportSvg(benchmark::State& state) {
  formats::TVueExportSVG vue(LeReseau().n.R(), false);
  Exporte(state, "svg", false, [&] { return vue.Exporte(false); });
}
BENCHMARK(ExportSvg)->Iterations(Executions)->Unit(benchmark::kMillisecond)->UseManualTime();

// survexport --FORMAT on cavern's .3d of the same survey, with --walls on
// the one written with the passage dimensions.
void Survexport(benchmark::State& state, const Variante& v) {
  Reseau& r = LeReseau();
  if (!r.survex) {
    state.SkipWithError("cavern or survexport is not installed");
    return;
  }
  if (v.murs && !r.Murs()) {
    state.SkipWithError("cavern a échoué sur le levé avec les passages");
    return;
  }
  for (auto _ : state) {
    long pic = 0;
    const double s = bench::LanceEnfant(ArgumentsSurvexport(v), r.dossier, pic);
    if (s < 0) {
      state.SkipWithError("survexport a échoué");
      break;
    }
    state.SetIterationTime(s);
  }
  state.counters["Mo"] = TailleMo(r.dossier + v.Sortie());
  std::remove((r.dossier + v.Sortie()).c_str());
}
BENCHMARK_CAPTURE(Survexport, dxf, Variante{"dxf"})
    ->Iterations(Executions)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(Survexport, dxf_murs, Variante{"dxf", true})
    ->Iterations(Executions)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(Survexport, svg, Variante{"svg"})
    ->Iterations(Executions)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
