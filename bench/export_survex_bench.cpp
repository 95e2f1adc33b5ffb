// The CSV, SVG and DXF exports of a generated loop-free cave of 100,000 shots
// (the computation benchmark's cave, seed 42), three ways in one run:
// - the writing alone, in this process, on the document read back from its
//   saved file and computed once (what cavtool does before it writes);
// - cavtool export svg|dxf|csv on the saved document (read, compute, write,
//   the process start included);
// - Survex's survexport writing the same format (legs, station markers and
//   names) from the .3d cavern computed from the same survey.
// The counter "Mo" is the size of the file written.  Processes are timed in
// real time; survexport's rows are skipped when Survex is not installed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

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
#include "tests/survey/reseau_aleatoire.h"
#include "tests/survey/survex_oracle.h"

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

void EcritureCsv(benchmark::State& state) {
  Document& d = LeDocument();
  const std::string sortie = Dossier() + "ecrit.csv";
  for (auto _ : state) {
    survey::TSauveFichTxt fichier;
    fichier.Texte = d.reseau->LaCaviteActive->TexteFichierCSV();
    if (!fichier.EcritLignes(sortie, survey::Encodage::Windows1252)) state.SkipWithError("écriture");
  }
  state.counters["Mo"] = TailleMo(sortie);
}
BENCHMARK(EcritureCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

// The network is already computed: what ConstruitDxf computes again is only
// the check that nothing changed.
void EcritureDxf(benchmark::State& state) {
  Document& d = LeDocument();
  const std::string sortie = Dossier() + "ecrit.dxf";
  for (auto _ : state) {
    formats::TFichierDxf fichier;
    if (!formats::ConstruitDxf(*d.reseau, fichier) || !fichier.EcritLignes(sortie, survey::Encodage::Windows1252))
      state.SkipWithError("écriture");
  }
  state.counters["Mo"] = TailleMo(sortie);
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
  for (auto _ : state) {
    dialogues.QueueFile(sortie);
    dialogues.QueueAnswer(platform::Answer::Yes);
    if (!vue.Exporte(false)) state.SkipWithError("écriture");
    state.PauseTiming();
    dialogues.Clear();
    state.ResumeTiming();
  }
  state.counters["Mo"] = TailleMo(sortie);
}
BENCHMARK(EcritureSvg)->Unit(benchmark::kMillisecond)->UseRealTime();

// cavtool export FORMAT on the saved document.
void Cavtool(benchmark::State& state, const std::string& format) {
#ifndef GRAVELUNE_CAVTOOL
  state.SkipWithError("cavtool is not built");
  return;
#else
  LesFichiers();
  const std::string sortie = Dossier() + "cavtool." + format;
  const std::string commande =
      std::string(GRAVELUNE_CAVTOOL) + " export " + format + " " + Dossier() + "reseau.cav " + sortie;
  for (auto _ : state)
    if (!Commande(commande)) state.SkipWithError("cavtool a échoué");
  state.counters["Mo"] = TailleMo(sortie);
#endif
}
BENCHMARK_CAPTURE(Cavtool, csv, std::string("csv"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Cavtool, dxf, std::string("dxf"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Cavtool, svg, std::string("svg"))->Unit(benchmark::kMillisecond)->UseRealTime();

// survexport --FORMAT on cavern's .3d of the same survey.
void Survexport(benchmark::State& state, const std::string& format) {
  if (!LesFichiers().Survex) {
    state.SkipWithError("cavern or survexport is not installed");
    return;
  }
  const std::string sortie = Dossier() + "survexport." + format;
  const std::string commande = "survexport --" + format + " --legs --crosses --station-names " + Dossier() +
                               "reseau.3d " + sortie;
  for (auto _ : state)
    if (!Commande(commande)) state.SkipWithError("survexport a échoué");
  state.counters["Mo"] = TailleMo(sortie);
}
BENCHMARK_CAPTURE(Survexport, csv, std::string("csv"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Survexport, dxf, std::string("dxf"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Survexport, svg, std::string("svg"))->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
