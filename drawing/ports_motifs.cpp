/*
 * Maps replaced pattern entries to their new entries, and forwards the document-modified signal to
 * its port when one is installed.
 */
#include "drawing/ports_motifs.h"
#include "drawing/contexte_drawing.h"

namespace drawing {

TObjetMotifdeBase* TRelogeMotifs::Reloge(TObjetMotifdeBase* ancien) const {
  const auto it = table_.find(ancien);
  return it == table_.end() ? ancien : it->second;
}

void SignaleDocumentModifie() {
  if (ContexteDrawing().Ports.DocumentModifie) ContexteDrawing().Ports.DocumentModifie();
}

}  // namespace drawing
