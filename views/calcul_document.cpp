/*
 * Sends a network computation through the installed port, or lets the network compute itself.
 */
#include "views/calcul_document.h"

#include "survey/reseau.h"
#include "views/contexte_views.h"

namespace views {

void DocumentCalcule(survey::TReseau& reseau) {
  if (const auto& calcule = ContexteViews().Ports.CalculeReseau)
    calcule(reseau);
  else
    reseau.CalculeReseau();
}

}  // namespace views
