/*
 * Looks up shots read so far by cave and position. It also sets aside and restores the network
 * state around a nested read: the guard copies each piece when built and writes it back in its
 * destructor, unless told to keep the new state.
 */
#include "survey/contexte_reseau.h"

#include "survey/parties_reseau.h"
#include "survey/visee.h"
#include "foundation/contexte_foundation.h"
#include "survey/contexte_survey.h"

namespace survey {

TVisee* ViseeLue(int32_t cavite, int32_t visee) {
  const auto& listes = ContexteSurvey().LectureReseau.ListesViseesLues;
  // A negative or too-large cave index, or a cave whose list is not recorded yet, gives none.
  if (cavite < 0 || static_cast<size_t>(cavite) >= listes.size() || !listes[static_cast<size_t>(cavite)]) return nullptr;
  return listes[static_cast<size_t>(cavite)]->UnObjet(visee);
}

GardeContexteReseau::GardeContexteReseau()
    : reseau_(ContexteSurvey().Document.ReseauCourant),
      listes_(ContexteSurvey().ListesDocument),
      niveau_(foundation::ContexteFoundation().NiveauFichier),
      points_(ContexteSurvey().PointsReseau),
      lecture_(ContexteSurvey().LectureReseau) {
  // Each registered save function runs now and returns the action that later restores its part; an
  // empty entry keeps its slot and is skipped.
  for (const auto& sauve : ContexteSurvey().Fabriques.Sauvegardes)
    restaurations_.push_back(sauve ? sauve() : std::function<void()>());
}

GardeContexteReseau::~GardeContexteReseau() {
  // After Conserve, the state read in place of the old one stays.
  if (conserve_) return;
  ContexteSurvey().Document.ReseauCourant = reseau_;
  // Operators and instruments, the pattern library, the maps, the loops, the
  // page layouts, then the file level.
  ContexteSurvey().ListesDocument = listes_;
  for (const auto& restaure : restaurations_)
    if (restaure) restaure();
  foundation::ContexteFoundation().NiveauFichier = niveau_;
  ContexteSurvey().PointsReseau = points_;
  ContexteSurvey().LectureReseau = lecture_;
}

}  // namespace survey
