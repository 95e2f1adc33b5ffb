// The fit of TopoDroid SVG sketches onto their survey, the SVG reading left
// out: a synthetic survey of 2,000 legs and 16,000 splays with a plan and an
// extended elevation of 100,000 wall points each, drawn by the tests'
// generator (tests/document/genere_croquis_svg.py), and the same at
// four times the size.  Each iteration reads both files again (untimed),
// then fits the plan, matches the elevation's legs and splays (with its two
// elevation computations) and fits the elevation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/dialogues_silencieux.h"
#include "document/composition.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/visees_dessin.h"
#include "formats/contexte_formats.h"
#include "formats/import/import_fichier_autre.h"
#include "formats/import/therion/croquis_svg.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "survey/cavite.h"
#include "survey/contexte_reseau.h"
#include "survey/reseau.h"

namespace {

void BM_CalageCroquisSVG(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  char modele[] = "/tmp/gravelune-croquis-svg-XXXXXX";
  if (!mkdtemp(modele)) {
    state.SkipWithError("dossier temporaire");
    return;
  }
  const std::string dossier = modele;
  const std::string commande = "/usr/bin/python3 '" GRAVELUNE_SOURCE_DIR
                               "/tests/document/genere_croquis_svg.py' synthetique '" +
                               dossier + "' banc " + std::to_string(2000 * k) + " " + std::to_string(16000 * k) + " " +
                               std::to_string(100000 * k) + " >/dev/null";
  if (std::system(commande.c_str()) != 0) {
    state.SkipWithError("le générateur des croquis a échoué");
    return;
  }
  // The sketches under names the import does not look for: the survey alone.
  std::filesystem::rename(dossier + "/banc-1p.svg", dossier + "/plan.svg");
  std::filesystem::rename(dossier + "/banc-1s.svg", dossier + "/coupe.svg");
  bench::DialoguesOui silence;
  platform::ScopedDialogs dialogues(silence);
  survey::GardeContexteReseau contexte;
  document::InstalleDocument();
  formats::ContexteFormats().Import.DossierMemoireGaleries = dossier;
  auto reseau = std::make_unique<survey::TReseau>();
  reseau->CreeCaviteSurface();
  if (!formats::ImporteFichierAutre(dossier + "/banc.th", formats::TypeImportTopoDroid, false, reseau.get())) {
    state.SkipWithError("import du lever refusé");
    return;
  }
  survey::TCavite& cavite = *reseau->CaviteImportee;
  reseau->LaCaviteActive = &cavite;
  formats::TImportCroquisSVG import(*reseau, cavite);
  import.PrepareStations();
  size_t points = 0;
  double plan_ms = 0, appariement_ms = 0, coupe_ms = 0;
  int tours = 0;
  std::chrono::steady_clock::time_point t2;
  for (auto _ : state) {
    state.PauseTiming();
    auto plan = std::make_unique<drawing::TListeDonneesSVG>();
    auto coupe = std::make_unique<drawing::TListeDonneesSVG>();
    plan->LesViseesDessin = drawing::TViseesDeRef(&cavite.Visees);
    coupe->LesViseesDessin = drawing::TViseesDeRef(&cavite.Visees);
    if (!plan->ChargeFichierSVG(dossier + "/plan.svg", true) || !coupe->ChargeFichierSVG(dossier + "/coupe.svg", true)) {
      state.SkipWithError("lecture des croquis refusée");
      break;
    }
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    bool ok = import.CaleCroquisPlan(*plan, {});
    const auto t1 = std::chrono::steady_clock::now();
    {
      foundation::GardeTypeDessin alti(foundation::TTypeDeDessin::tddAltiOr);
      import.ViseesSVG.clear();
      ok = ok && import.AppareilleViseesCoupe(*coupe, {});
      t2 = std::chrono::steady_clock::now();
      ok = ok && import.CaleCroquisCoupe(*coupe, {});
    }
    const auto t3 = std::chrono::steady_clock::now();
    const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    plan_ms += ms(t1 - t0);
    appariement_ms += ms(t2 - t1);
    coupe_ms += ms(t3 - t2);
    ++tours;
    benchmark::DoNotOptimize(ok);
    state.PauseTiming();
    if (!ok) state.SkipWithError("calage refusé");
    points = 0;
    for (const drawing::TListeDonneesSVG* d : {plan.get(), coupe.get()})
      d->PourTousObjets([&](drawing::TObjetDonneesBasique& e) { points += static_cast<size_t>(e.Points.Count()); });
    plan.reset();
    coupe.reset();
    state.ResumeTiming();
  }
  state.counters["points"] = static_cast<double>(points);
  // Each step's share (milliseconds of wall time per iteration).
  if (tours > 0) {
    state.counters["plan_ms"] = plan_ms / tours;
    state.counters["appariement_ms"] = appariement_ms / tours;
    state.counters["coupe_ms"] = coupe_ms / tours;
  }
  reseau.reset();
  std::filesystem::remove_all(dossier);
}
BENCHMARK(BM_CalageCroquisSVG)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
