// Reading a document and computing it, on two generated networks written as
// .cav files: the 100,000-shot loop-free cave of calcul_bench (every entry
// type, three entrances) and a 20,000-shot cave with about 770 loops (a
// random tree whose stations are joined back to earlier ones).  Each step
// alone in this process (read, one walk of the read cave, compute), with the
// growth of the process's peak memory it takes (pic_Mo), then the whole
// `cavtool compute`
// (read, compute, print, exit) and Survex's cavern on the same survey, each
// in a child process whose peak resident memory is reported (pic_Mo); the
// cavtool runs also report their time as a percentage of cavern's
// (pourcent_cavern), both measured in the same run.  GRAVELUNE_BENCH_DOSSIER
// names a folder where the generated files are written and kept.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/memoire_bench.h"
#include "bench/processus_bench.h"
#include "document/composition.h"
#include "foundation/flux.h"
#include "survey/cavite.h"
#include "survey/contexte_reseau.h"
#include "survey/contexte_survey.h"
#include "survey/rapport_calcul.h"
#include "survey/fichier_reseau.h"
#include "survey/reseau.h"
#include "tests/support/reseau_aleatoire.h"
#include "tests/support/survex_oracle.h"

namespace {

using namespace survey;

// A generated network written as a document and as .svx text, in a folder of
// its own that goes at the end of the process.
struct Jeu {
  std::string Dossier;
  std::string Cav, Svx;
  int Visees = 0;
  double SecondesCavern = -1;  // measured once, on first use
  long PicCavernKo = 0;
  bool Garde = false;
};

Jeu Ecrit(testsurvey::ReseauCalcul& n, const std::string& nom) {
  Jeu j;
  // GRAVELUNE_BENCH_DOSSIER keeps the files in that folder (to profile the
  // programs on them); otherwise they go at the end.
  if (const char* d = std::getenv("GRAVELUNE_BENCH_DOSSIER")) {
    j.Dossier = d;
    j.Garde = true;
  } else {
    char modele[] = "/tmp/gravelune_lecture_XXXXXX";
    if (!::mkdtemp(modele)) std::abort();
    j.Dossier = modele;
  }
  j.Cav = j.Dossier + "/" + nom + ".cav";
  j.Svx = j.Dossier + "/" + nom + ".svx";
  for (const TCavite* c : n.R().Cavites)
    if (!c->EstSurface) j.Visees += c->Visees.Count();
  foundation::TFluxMemoire flux;
  if (!n.R().Ecrit(flux) || !foundation::EnregistreFlux(j.Cav, flux)) std::abort();
  testsurvey::EcrivainSvx svx(n.R().Cavites);
  const std::string texte = svx.Texte();
  FILE* f = std::fopen(j.Svx.c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(texte.data(), 1, texte.size(), f);
  std::fclose(f);
  return j;
}

Jeu& JeuDeTaille(int visees) {
  static auto* jeux = new std::map<int, Jeu>;
  if (auto it = jeux->find(visees); it != jeux->end()) return it->second;
  document::InstalleDocument();
  testsurvey::ReseauCalcul n;
  if (visees == 20000) {
    TCavite* c = testsurvey::GenereCaviteAleatoire(n, {.Visees = 20000 - 770, .Graine = 11, .Variete = false});
    testsurvey::AjouteBoucles(n, c, 770, 5);
  } else {
    TCavite* c = testsurvey::GenereCaviteAleatoire(n, {.Visees = visees, .Graine = 42});
    testsurvey::AjouteEntreesCoherentes(n, c, 2, 7);
  }
  if (jeux->empty())
    std::atexit([] {
      for (const auto& [taille, jeu] : *jeux)
        if (!jeu.Garde) std::system(("rm -rf '" + jeu.Dossier + "'").c_str());
    });
  return (*jeux)[visees] = Ecrit(n, "reseau" + std::to_string(visees));
}

using bench::LanceEnfant;
using bench::PicMemoire;

// Reading the document, with the growth of the peak memory it takes (the
// file's bytes, the model, the walk of each cave) and the memory the read
// document holds.
void BM_LectureDocument(benchmark::State& state) {
  const Jeu& j = JeuDeTaille(static_cast<int>(state.range(0)));
  double tenus = 0;
  // Outside the timed loop: nothing to pause yet.
  PicMemoire pic;
  for (auto _ : state) {
    const int64_t avant = bench::StatutOctets("VmRSS");
    std::unique_ptr<TReseau> r = OuvreReseau(j.Cav);
    if (!r) state.SkipWithError("lecture");
    // Closing the document is not part of the reading.
    state.PauseTiming();
    pic.Note();
    tenus = static_cast<double>(bench::StatutOctets("VmRSS") - avant) / (1 << 20);
    r.reset();
    state.ResumeTiming();
  }
  state.counters["visees_par_s"] = benchmark::Counter(static_cast<double>(j.Visees), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["pic_Mo"] = pic.Mo();
  state.counters["document_Mo"] = tenus;
}
BENCHMARK(BM_LectureDocument)->Arg(100000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Closing a document: the network and its caves freed.
void BM_FermetureDocument(benchmark::State& state) {
  const Jeu& j = JeuDeTaille(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<TReseau> r = OuvreReseau(j.Cav);
    if (!r) state.SkipWithError("lecture");
    state.ResumeTiming();
    r.reset();
  }
}
BENCHMARK(BM_FermetureDocument)->Arg(100000)->Unit(benchmark::kMillisecond);

// One walk of the read document's cave (the regeneration of its derived
// lists), which the reading does once and a computation many times.
void BM_RegenerationDocument(benchmark::State& state) {
  const Jeu& j = JeuDeTaille(static_cast<int>(state.range(0)));
  std::unique_ptr<TReseau> r = OuvreReseau(j.Cav);
  if (!r) {
    state.SkipWithError("lecture");
    return;
  }
  TCavite* c = r->Cavites.UnObjet(1);
  for (auto _ : state) c->ReGenereListePoints(false);
  state.counters["visees_par_s"] = benchmark::Counter(static_cast<double>(j.Visees), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RegenerationDocument)->Arg(100000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The computation of the document as read, as `cavtool compute` runs it
// (the entrance trials included); shots per second.
void BM_CalculDocument(benchmark::State& state) {
  const Jeu& j = JeuDeTaille(static_cast<int>(state.range(0)));
  std::unique_ptr<TReseau> r = OuvreReseau(j.Cav);
  if (!r) {
    state.SkipWithError("lecture");
    return;
  }
  const uint32_t evites = survey::ContexteSurvey().Calcul.ParcoursEvites;
  // Outside the timed loop: nothing to pause yet.
  PicMemoire pic;
  for (auto _ : state) {
    state.PauseTiming();
    for (TCavite* c : r->Cavites) c->ListeEntreesCalculees.Clear();
    state.ResumeTiming();
    r->CalculeReseau();
    state.PauseTiming();
    pic.Note();
    state.ResumeTiming();
  }
  state.counters["visees_par_s"] = benchmark::Counter(static_cast<double>(j.Visees), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["pic_Mo"] = pic.Mo();
  // The walks the entrance trials left out, per computation.
  state.counters["parcours_evites"] = static_cast<double>(survey::ContexteSurvey().Calcul.ParcoursEvites - evites) /
                                      static_cast<double>(state.iterations());
}
BENCHMARK(BM_CalculDocument)->Arg(100000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Survex's cavern on the same survey (reading the .svx, reducing, writing
// the .3d, the process start included), once per network.
double TempsCavern(Jeu& j) {
  if (j.SecondesCavern < 0 && testsurvey::CavernDisponible())
    j.SecondesCavern = LanceEnfant({"cavern", "--quiet", j.Svx}, j.Dossier, j.PicCavernKo);
  return j.SecondesCavern;
}

void BM_Cavern(benchmark::State& state) {
  Jeu& j = JeuDeTaille(static_cast<int>(state.range(0)));
  if (TempsCavern(j) < 0) {
    state.SkipWithError("cavern is not installed or failed");
    return;
  }
  for (auto _ : state) state.SetIterationTime(j.SecondesCavern);
  state.counters["pic_Mo"] = static_cast<double>(j.PicCavernKo) / 1024;
}
BENCHMARK(BM_Cavern)->Arg(100000)->Arg(20000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole `cavtool compute` in a child process: read, compute, print, exit.
void BM_CavtoolCompute(benchmark::State& state) {
  Jeu& j = JeuDeTaille(static_cast<int>(state.range(0)));
  long pic = 0, picMax = 0;
  double total = 0;
  for (auto _ : state) {
    const double s = LanceEnfant({GRAVELUNE_CAVTOOL, "compute", j.Cav}, j.Dossier, pic);
    if (s < 0) {
      state.SkipWithError("cavtool compute failed");
      return;
    }
    state.SetIterationTime(s);
    total += s;
    picMax = std::max(picMax, pic);
  }
  state.counters["pic_Mo"] = static_cast<double>(picMax) / 1024;
  if (TempsCavern(j) > 0)
    state.counters["pourcent_cavern"] = 100 * total / static_cast<double>(state.iterations()) / j.SecondesCavern;
}
BENCHMARK(BM_CavtoolCompute)->Arg(100000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
