/*
 * Holds the single process-wide TContexteFoundation and the guards that save part of it when built
 * and restore it when destroyed, so nested guards unwind in reverse order. During static
 * initialization, a factory for whole-context guards is handed to the platform layer.
 */
#include "foundation/contexte_foundation.h"

#include <memory>

#include "platform/contextes.h"
#include "foundation/contexte_impression.h"
#include "foundation/niveau_fichier.h"
#include "foundation/transformation_vue.h"

namespace foundation {

TContexteFoundation& ContexteFoundation() {
  // A function-local static is built on the first call, and C++ makes that initialization
  // thread-safe.
  static TContexteFoundation contexte;
  return contexte;
}




namespace {
[[maybe_unused]] const bool inscrit = platform::InscritContexte([] { return std::make_shared<GardeContexteFoundation>(); });
}  // namespace

GardeImpression::GardeImpression() : sauve_(ContexteFoundation().Impression) {}
GardeImpression::~GardeImpression() { ContexteFoundation().Impression = sauve_; }

GardeNiveauFichier::GardeNiveauFichier() : sauve_(ContexteFoundation().NiveauFichier) {}
GardeNiveauFichier::~GardeNiveauFichier() { ContexteFoundation().NiveauFichier = sauve_; }

GardeTypeDessin::GardeTypeDessin(TTypeDeDessin type) : sauve_(ContexteFoundation().Vue.TypeDessinCourant) { ContexteFoundation().Vue.TypeDessinCourant = type; }
GardeTypeDessin::~GardeTypeDessin() { ContexteFoundation().Vue.TypeDessinCourant = sauve_; }

}  // namespace foundation
