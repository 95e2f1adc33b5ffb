#pragma once
// The process-wide state an import benchmark runs in: a scripted dialog
// port, and the document, network, computation, import and import-window
// contexts, all put back when it ends; the gallery memory file in the
// folder given.  The timing of one import.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "formats/contexte_formats.h"
#include "formats/import/galeries_import.h"
#include "formats/import/import_fichier_autre.h"
#include "platform/scripted_dialogs.h"
#include "survey/contexte_document.h"
#include "survey/contexte_reseau.h"
#include "survey/rapport_calcul.h"
#include "survey/reseau.h"

namespace bench {

struct EnvironnementImport {
  explicit EnvironnementImport(const std::string& dossierMemoire = {}) {
    if (!dossierMemoire.empty()) formats::ContexteFormats().Import.DossierMemoireGaleries = dossierMemoire;
  }
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde{dialogues};
  survey::GardeDocument document;
  survey::GardeContexteReseau reseauGarde;
  survey::GardeContexteCalcul calcul;
  formats::GardeImport import;
  formats::GardePortsImport ports;
};

// Times the import of the file as the type given, into a fresh network each
// time (made and freed outside the time); the benchmark fails when the file
// is refused.
inline void MesureImportFichier(benchmark::State& state, const std::string& chemin, int type) {
  for (auto _ : state) {
    state.PauseTiming();
    auto reseau = std::make_unique<survey::TReseau>();
    reseau->CreeCaviteSurface();
    state.ResumeTiming();
    const bool ok = formats::ImporteFichierAutre(chemin, type, false, reseau.get());
    benchmark::DoNotOptimize(ok);
    state.PauseTiming();
    if (!ok) state.SkipWithError("import refusé");
    reseau.reset();
    state.ResumeTiming();
  }
}

}  // namespace bench
