/*
 * Runs the installed shot-selection callback over the active underground cave and collects the
 * shots it leaves marked.
 */
#include "formats/export/choix_visees.h"

#include "formats/export/ports_export.h"
#include "survey/cavite.h"
#include "survey/reseau.h"
#include "formats/contexte_formats.h"

namespace formats {

std::optional<std::vector<survey::TVisee*>> ChoixViseesExport(survey::TReseau& reseau, const std::string& titre) {
  survey::TCavite* cavite = reseau.LaCaviteActive;
  const auto& choisit = ContexteFormats().FenetresExport.ChoisitVisees;
  if (!cavite || cavite->EstSurface || !choisit) return std::nullopt;
  // Marks are cleared first, so the result holds only the shots the window marked.
  cavite->Visees.DemarqueTous();
  // The true flag is the ComposCoupe setting.
  if (!choisit(TDemandeChoixVisees{titre, true, cavite, &reseau})) return std::nullopt;
  std::vector<survey::TVisee*> visees;
  for (survey::TVisee* v : cavite->Visees)
    if (v->Marque) visees.push_back(v);
  return visees;
}

}  // namespace formats
