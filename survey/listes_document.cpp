/*
 * Returns the open document's operator or instrument list from the survey context, or a shared
 * empty list when none is set.
 */
#include "survey/listes_document.h"
#include "survey/contexte_survey.h"

namespace survey {

const TListeOperateurs& OperateursDocument() {
  static const TListeOperateurs vide;
  const TListeOperateurs* l = ContexteSurvey().ListesDocument.Operateurs;
  return l ? *l : vide;
}

const TListeInstruments& InstrumentsDocument() {
  static const TListeInstruments vide;
  const TListeInstruments* l = ContexteSurvey().ListesDocument.Instruments;
  return l ? *l : vide;
}

}  // namespace survey
