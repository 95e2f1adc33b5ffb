/*
 * Sets the current drawing type to plan, computes the network with the calculation report on while
 * the guard lives, rebuilds the trip list, then shows the statistics dialog modally.
 */
#include "app/statistiques.h"

#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "survey/rapport_calcul.h"
#include "survey/reseau.h"
#include "views/windows/stat_dlg.h"

namespace app {

void StatistiquesReseau(QWidget* parent, survey::TReseau& reseau) {
  if (!reseau.LaCaviteActive) return;
  survey::GardeRapportCalcul rapport(true);
  foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  reseau.CalculeReseau();
  reseau.CreeListeLevers();
  views::TStatDlg dlg(parent, reseau);
  dlg.exec();
}

}  // namespace app
