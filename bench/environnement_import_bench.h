#pragma once
// The process-wide state an import benchmark runs in: a scripted dialog
// port, and the document, network, computation, import and import-window
// contexts, all put back when it ends; the gallery memory file in the
// folder given.
#include <string>

#include "formats/contexte_formats.h"
#include "formats/import/galeries_import.h"
#include "platform/scripted_dialogs.h"
#include "survey/contexte_document.h"
#include "survey/contexte_reseau.h"
#include "survey/rapport_calcul.h"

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

}  // namespace bench
