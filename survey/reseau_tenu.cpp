/*
 * Builds network handles that hold the network's token weakly, so a handle reads the network only
 * while that token still lives.
 */
#include "survey/reseau_tenu.h"

#include "survey/contexte_survey.h"
#include "survey/reseau.h"

namespace survey {

TReseauTenu::TReseauTenu(TReseau* reseau) {
  if (reseau) jeton_ = reseau->Jeton;
}

TCavite* TReseauTenu::CaviteActive() const {
  TReseau* r = Reseau();
  return r ? r->LaCaviteActive : nullptr;
}

TReseauTenu ReseauDuDocument() { return TReseauTenu(ContexteSurvey().Document.ReseauCourant); }

}  // namespace survey
