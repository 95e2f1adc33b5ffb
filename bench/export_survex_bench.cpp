// The CSV, SVG and DXF exports of a generated loop-free cave of 100,000 shots
// (the computation benchmark's cave, seed 42), three ways in one run:
// - the writing alone, in this process, on the document read back from its
//   saved file and computed once (what cavtool does before it writes);
// - cavtool export svg|dxf|csv on the saved document (read, compute, write,
//   the process start included);
// - Survex's survexport writing the same format (legs, station markers and
//   names) from the .3d cavern computed from the same survey.
// The counter "Mo" is the size of the file written, pic_Mo the peak memory
// (of the child process, or the growth of this process's peak for the
// writing alone).  Processes are timed in real time; survexport's rows are
// skipped when Survex is not installed.  The written files are removed (a
// DXF of the cave is about 100 MB).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/memoire_bench.h"
#include "bench/processus_bench.h"
#include "document/composition.h"
#include "formats/export/dxf/export_dxf.h"
#include "formats/export/svg/vue_export_svg.h"
#include "platform/files.h"
#include "platform/scoped_port.h"
#include "platform/scripted_dialogs.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/contexte_reseau.h"
#include "survey/contexte_survey.h"
#include "survey/fichier_reseau.h"
#include "survey/reseau.h"
#include "survey/sauve_fich_txt.h"
#include "tests/support/reseau_aleatoire.h"
#include "tests/support/survex_oracle.h"

namespace {

constexpr int NombreVisees = 100000;

std::string Dossier() {
  static const std::string dossier = [] {
    char modele[] = "/tmp/gravelune_export_XXXXXX";
    const char* d = ::mkdtemp(modele);
    if (!d) std::abort();
    return std::string(d) + "/";
  }();
  return dossier;
}

double TailleMo(const std::string& chemin) {
  std::string octets;
  return platform::ReadFile(chemin, octets) ? static_cast<double>(octets.size()) / 1e6 : 0;
}

bool Commande(const std::string& commande) { return std::system((commande + " >/dev/null 2>&1").c_str()) == 0; }

// The generated document saved as reseau.cav, its survey as reseau.svx and,
// when cavern is installed, cavern's reseau.3d beside them.
struct Fichiers {
  bool Survex = false;
  Fichiers() {
    document::InstalleDocument();
    const std::string cav = Dossier() + "reseau.cav";
    testsurvey::ReseauCalcul n;
    testsurvey::GenereCaviteAleatoire(n, {.Visees = NombreVisees, .Graine = 42});
    n.R().Active();
    survey::ContexteSurvey().Document.NomFichierCourant = cav;
    if (!survey::EnregistreReseau(cav)) std::abort();
    n.R().Verrou.Release();
    testsurvey::EcrivainSvx svx(n.R().Cavites);
    if (!platform::WriteFileAtomic(Dossier() + "reseau.svx", svx.Texte())) std::abort();
    Survex = testsurvey::CavernDisponible() && Commande("command -v survexport") &&
             Commande("cd " + Dossier() + " && cavern --quiet reseau.svx");
  }
};

const Fichiers& LesFichiers() {
  static const Fichiers f;
  return f;
}

// The document read back from its file and computed, as cavtool has it
// before it writes.
struct Document {
  survey::GardeDocument document;
  survey::GardeContexteReseau contexte;
  std::unique_ptr<survey::TReseau> reseau;
  Document() {
    LesFichiers();
    reseau = survey::OuvreReseau(Dossier() + "reseau.cav");
    if (!reseau) std::abort();
    survey::ContexteSurvey().Document.NomFichierCourant = Dossier() + "reseau.cav";
    reseau->CalculeReseau();
    for (survey::TCavite* c : reseau->Cavites)
      if (!c->EstSurface) {
        reseau->LaCaviteActive = c;
        break;
      }
  }
};

Document& LeDocument() {
  static Document* d = new Document;
  return *d;
}

// The counters of a writing: the file's size and the growth of the peak
// memory; the file goes.
void Termine(benchmark::State& state, const bench::PicMemoire& pic, const std::string& sortie) {
  state.counters["Mo"] = TailleMo(sortie);
  state.counters["pic_Mo"] = pic.Mo();
  std::remove(sortie.c_str());
}

void EcritureCsv(benchmark::State& state) {
  Document& d = LeDocument();
  const std::string sortie = Dossier() + "ecrit.csv";
  bench::PicMemoire pic;
  for (auto _ : state) {
    survey::TSauveFichTxt fichier;
    fichier.Texte = d.reseau->LaCaviteActive->TexteFichierCSV();
    if (!fichier.EcritLignes(sortie, survey::Encodage::Windows1252)) state.SkipWithError("écriture");
    pic.Note();
  }
  Termine(state, pic, sortie);
}
BENCHMARK(EcritureCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

// The network is already computed: what the export computes again is only
// the check that nothing changed.  The file is written while it is built,
// as the program and cavtool write it.
void EcritureDxf(benchmark::State& state) {
  Document& d = LeDocument();
  const std::string sortie = Dossier() + "ecrit.dxf";
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde(dialogues);
  bench::PicMemoire pic;
  for (auto _ : state) {
    dialogues.QueueFile(sortie);
    dialogues.QueueAnswer(platform::Answer::Yes);
    if (!formats::GenereFichierDxf(*d.reseau)) state.SkipWithError("écriture");
    state.PauseTiming();
    pic.Note();
    dialogues.Clear();
    state.ResumeTiming();
  }
  Termine(state, pic, sortie);
}
BENCHMARK(EcritureDxf)->Unit(benchmark::kMillisecond)->UseRealTime();

// The plan view without window built once (the display objects of the
// drawing); each iteration is the view's SVG button.
void EcritureSvg(benchmark::State& state) {
  Document& d = LeDocument();
  const std::string sortie = Dossier() + "ecrit.svg";
  formats::TVueExportSVG vue(*d.reseau, false);
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde(dialogues);
  bench::PicMemoire pic;
  for (auto _ : state) {
    dialogues.QueueFile(sortie);
    dialogues.QueueAnswer(platform::Answer::Yes);
    if (!vue.Exporte(false)) state.SkipWithError("écriture");
    state.PauseTiming();
    pic.Note();
    dialogues.Clear();
    state.ResumeTiming();
  }
  Termine(state, pic, sortie);
}
BENCHMARK(EcritureSvg)->Unit(benchmark::kMillisecond)->UseRealTime();

// A child process run once per iteration, timed in real time, its peak
// memory reported (pic_Mo) and the file it wrote (Mo); a negative time when
// it failed.
double Lance(benchmark::State& state, const std::vector<std::string>& arguments, const std::string& sortie) {
  long pic = 0, picMax = 0;
  double total = 0;
  for (auto _ : state) {
    const double s = bench::LanceEnfant(arguments, Dossier(), pic);
    if (s < 0) {
      state.SkipWithError((arguments.front() + " a échoué").c_str());
      return -1;
    }
    state.SetIterationTime(s);
    total += s;
    picMax = std::max(picMax, pic);
  }
  state.counters["pic_Mo"] = static_cast<double>(picMax) / 1024;
  state.counters["Mo"] = TailleMo(sortie);
  std::remove(sortie.c_str());
  return total / static_cast<double>(state.iterations());
}

std::vector<std::string> ArgumentsSurvexport(const std::string& format) {
  return {"survexport", "--" + format, "--legs", "--crosses", "--station-names", "reseau.3d",
          "survexport." + format};
}

// Each program's run is timed this many times: one run alone moves with the
// machine's load and the file cache.
constexpr int ExecutionsParMesure = 3;

// A child process's benchmark: ExecutionsParMesure runs, timed by the
// process.
void ParProcessus(benchmark::internal::Benchmark* b) {
  b->Iterations(ExecutionsParMesure)->Unit(benchmark::kMillisecond)->UseManualTime();
}

// survexport's mean time for the format over ExecutionsParMesure runs, measured
// once in the run; -1 when a run failed.
double TempsSurvexport(const std::string& format) {
  static std::map<std::string, double> temps;  // outside the contexts: the run's measures
  if (!LesFichiers().Survex) return -1;
  if (const auto it = temps.find(format); it != temps.end()) return it->second;
  double total = 0;
  for (int i = 0; i < ExecutionsParMesure && total >= 0; ++i) {
    long pic = 0;
    const double s = bench::LanceEnfant(ArgumentsSurvexport(format), Dossier(), pic);
    total = s < 0 ? -1 : total + s;
  }
  std::remove((Dossier() + "survexport." + format).c_str());
  return temps[format] = total < 0 ? -1 : total / ExecutionsParMesure;
}

// cavtool export FORMAT on the saved document (read, compute, write, the
// process start included); pourcent_survexport: its mean time as a
// percentage of survexport's mean for the same format, in the same run.
void Cavtool(benchmark::State& state, const std::string& format) {
#ifndef GRAVELUNE_CAVTOOL
  state.SkipWithError("cavtool is not built");
  return;
#else
  LesFichiers();
  const double s = Lance(state, {GRAVELUNE_CAVTOOL, "export", format, "reseau.cav", "cavtool." + format},
                         Dossier() + "cavtool." + format);
  if (const double reference = TempsSurvexport(format); s > 0 && reference > 0)
    state.counters["pourcent_survexport"] = 100 * s / reference;
#endif
}
BENCHMARK_CAPTURE(Cavtool, csv, std::string("csv"))->Apply(ParProcessus);
BENCHMARK_CAPTURE(Cavtool, dxf, std::string("dxf"))->Apply(ParProcessus);
BENCHMARK_CAPTURE(Cavtool, svg, std::string("svg"))->Apply(ParProcessus);

// survexport --FORMAT on cavern's .3d of the same survey.
void Survexport(benchmark::State& state, const std::string& format) {
  if (!LesFichiers().Survex) {
    state.SkipWithError("cavern or survexport is not installed");
    return;
  }
  Lance(state, ArgumentsSurvexport(format), Dossier() + "survexport." + format);
}
BENCHMARK_CAPTURE(Survexport, csv, std::string("csv"))->Apply(ParProcessus);
BENCHMARK_CAPTURE(Survexport, dxf, std::string("dxf"))->Apply(ParProcessus);
BENCHMARK_CAPTURE(Survexport, svg, std::string("svg"))->Apply(ParProcessus);

}  // namespace
