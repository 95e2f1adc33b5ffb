#pragma once
// The generated cave of the windows' benchmarks: the Qt application made,
// the plan drawing kind, the screen (not the printer), the default display,
// then a cave of that many shots generated in the network, computed, active
// and the current document's.
#include "bench/application_bench.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "survey/contexte_survey.h"
#include "survey/reseau.h"
#include "tests/support/reseau_aleatoire.h"

namespace bench {

inline survey::TCavite* CaviteGeneree(testsurvey::ReseauCalcul& reseau, int visees) {
  ApplicationBench();
  auto& v = foundation::ContexteFoundation().Vue;
  v.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  foundation::ContexteFoundation().Impression.EnImpression = false;
  drawing::ContexteDrawing().Dessin.Affichage = drawing::EtatAffichage{};
  survey::TCavite* c = testsurvey::GenereCaviteAleatoire(reseau, {.Visees = visees, .Graine = 42, .Variete = false});
  reseau.Regenere();
  reseau.R().LaCaviteActive = c;
  survey::ContexteSurvey().Document.ReseauCourant = &reseau.R();
  return c;
}

}  // namespace bench
