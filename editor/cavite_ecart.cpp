/*
 * Builds, for the offset-part editor, a temporary cave that borrows the real cave's shots and
 * stations, and undoes every change when the guard is destroyed. The public constructor delegates
 * to the private one, so once that one has finished the destructor runs even if a later step
 * throws. Each step first sets a pointer or flag (editionFixee_, temporaire_, emplacementPris_,
 * viseesPrises_), and the destructor undoes only the steps whose marker is set. SauveAffichage
 * copies the editor's display memory back into the part before the guard goes.
 */
#include "editor/cavite_ecart.h"

#include <stdexcept>

#include "drawing/annexe_cavite.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/donnees_dessin_basique.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "views/contexte_views.h"
#include "views/types_fiches.h"

namespace editor {

namespace {

// Turns a null network into a logic_error before the delegating constructor binds the reference
// member.
survey::TReseau& ReseauExige(survey::TReseau* r) {
  if (!r) throw std::logic_error("pas de réseau pour l'éditeur d'une partie à l'écart");
  return *r;
}

// The offset-part editor's display memory kept in the part.
class TMemoireEcart : public drawing::TDonneesFenetresCavite {
 public:
  // The editor's display settings stored in the part by SauveAffichage and handed back on the next
  // opening; the type is local to this file, so the dynamic_casts only recognise memories written
  // here.
  views::TCfAffichage Memoire;
};

}  // namespace

GardeCaviteEcart::GardeCaviteEcart(drawing::TDonneesEcart& ecart, survey::TReseau& reseau)
    : ecart_(ecart), reseau_(reseau) {}

GardeCaviteEcart::GardeCaviteEcart(drawing::TDonneesEcart& ecart, survey::TReseau* reseau)
    : GardeCaviteEcart(ecart, ReseauExige(reseau)) {
  // Set before the check, so a null active cave leaves reelle_ null and the destructor skips all
  // real-cave work.
  reelle_ = reseau_.LaCaviteActive;
  if (!reelle_) throw std::logic_error("pas de cavité active pour l'éditeur d'une partie à l'écart");
  bool& edition = views::ContexteViews().Visu.EditionEcart;
  // The old value is saved before editionFixee_ is set, so the destructor puts back exactly what
  // was there.
  editionAvant_ = edition;
  edition = editionFixee_ = true;

  // The cave, its lists never owning what they hold, in the network.
  auto cavite = std::make_unique<survey::TCavite>();
  cavite->NomCavite = reelle_->NomCavite;
  // The shot list and the gallery's station list hold the real cave's objects, so removing the
  // temporary cave must not free them.
  cavite->Visees.Possede = false;
  survey::TGalerie* galerie = cavite->AjouteGalerie(std::string());
  galerie->Points.Possede = false;
  // The network's former temporary cave is put back by the destructor.
  temporaireAvant_ = reseau_.CaviteTemporaire;
  // From here temporaire_ is set, so the destructor removes the cave from the network even if a
  // later step throws.
  temporaire_ = reseau_.AjouteCavite(std::move(cavite));
  reseau_.CaviteTemporaire = temporaire_;
  reseau_.LaCaviteActive = temporaire_;

  // The part's shots in its order, with their end stations.
  std::unordered_set<const survey::TPointSpeleo*> vues;
  for (survey::TVisee* v : ecart_.ViseesEcart.Visees) {
    if (!v) continue;
    temporaire_->Visees.AjouteNonPossede(v);
    galerie->ViseesDeLaGal.push_back(v);
    AjouteStation(v->PtOrigCalc, vues);
    AjouteStation(v->PtCalc, vues);
  }

  // The part in the plan slot, its reference shots the cave's.
  drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(temporaire_);
  if (!annexe) throw std::logic_error("cavité sans données de dessin");
  // The slot's drawing moves into ancienDessin_ and the part takes its place; the destructor
  // releases the part unfreed and moves the old drawing back.
  ancienDessin_ = std::move(annexe->LeDessinPlani);
  annexe->LeDessinPlani.reset(&ecart_);
  emplacementPris_ = true;
  viseesAvant_ = ecart_.ViseesDeRef();
  viseesPrises_ = true;
  ecart_.DefViseesDeRef(drawing::TViseesDeRef(&temporaire_->Visees));
  // These shots are the real cave's; the real cave's marks are cleared again below and on exit.
  for (survey::TVisee* v : ecart_.ViseesEcart.Visees)
    if (v) v->Marque = false;
  // Only a memory left by SauveAffichage is copied in; any other object, or none, leaves the
  // temporary cave's memory as it is.
  if (const auto* m = dynamic_cast<const TMemoireEcart*>(ecart_.AffichageEcart.get()))
    views::MemoiresAffichage(temporaire_)[views::cfEditeurEcart] = m->Memoire;
  temporaire_->Visees.TesteHabiExiste();
  temporaire_->CalculePointsExtremes();
  reelle_->DemarqueVisees();
}

void GardeCaviteEcart::AjouteStation(survey::TPointSpeleo* p, std::unordered_set<const survey::TPointSpeleo*>& vues) {
  // insert's second is false for a station already seen; null ends are skipped too.
  if (!p || !vues.insert(p).second) return;
  // First() is the one gallery the constructor added.
  temporaire_->Galeries.First()->Points.Add(p);
  temporaire_->ListePoints.Add(p);
}

void GardeCaviteEcart::SauveAffichage() {
  if (!temporaire_) return;
  auto* m = dynamic_cast<TMemoireEcart*>(ecart_.AffichageEcart.get());
  // When the part holds no memory or another kind, a new one of this file's type replaces it and
  // the old object is freed by the assignment.
  if (!m) {
    auto nouvelle = std::make_unique<TMemoireEcart>();
    m = nouvelle.get();
    ecart_.AffichageEcart = std::move(nouvelle);
  }
  m->Memoire = views::MemoiresAffichage(temporaire_)[views::cfEditeurEcart];
}

GardeCaviteEcart::~GardeCaviteEcart() {
  if (viseesPrises_) ecart_.DefViseesDeRef(viseesAvant_);
  if (emplacementPris_)
    if (drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(temporaire_)) {
      // The part is not the cave's: the slot lets go of it.
      static_cast<void>(annexe->LeDessinPlani.release());
      annexe->LeDessinPlani = std::move(ancienDessin_);
    }
  if (temporaire_) {
    reseau_.CaviteTemporaire = temporaireAvant_;
    reseau_.Cavites.Delete(reseau_.Cavites.IndexOf(temporaire_));
  }
  if (reelle_) {
    reseau_.LaCaviteActive = reelle_;
    // The temporary cave's list numbered the shots and the editor computed
    // their stations from it: the real cave's numbering and wall points again.
    reelle_->Visees.Renumerote();
    reelle_->DemarqueVisees();
    // Recomputed only when a temporary cave was made and the real cave is valid.
    if (temporaire_ && reelle_->CaviteValide()) reelle_->CalculeDessinCav();
  }
  if (editionFixee_) views::ContexteViews().Visu.EditionEcart = editionAvant_;
}

}  // namespace editor
