/*
 * Holds survey's single process-wide context and the guards that set parts of it aside. Each guard
 * copies its member when built and writes the copy back when destroyed, so code can work on a
 * changed context and then get the former state back. The whole-context guard combines the member
 * guards with plainly saved values. At load, the platform receives a factory for whole-context
 * guards and a way to read the open document's path.
 */
#include "survey/contexte_survey.h"

#include <memory>
#include <utility>

#include "platform/contexte_platform.h"
#include "platform/contextes.h"
#include "survey/contexte_document.h"
#include "survey/fichier_reseau.h"
#include "survey/listes_document.h"
#include "survey/parties_reseau.h"
#include "survey/point_speleo.h"
#include "survey/ports_survey.h"
#include "survey/rapport_calcul.h"

namespace survey {

// Each subscription takes the next id after DernierId, so the two routines get consecutive ids.
TContexteSurvey::TContexteSurvey() {
  // Subscribed here, not through AbonnementNettoyage, which reaches the
  // context being built.
  for (TNettoyage routine : {TNettoyage(NettoieCalcul), TNettoyage(NettoieBouclages)})
    Nettoyages.Abonnes.push_back({++Nettoyages.DernierId, std::move(routine)});
  EnregistrePartieBouclages(Fabriques);
  Calcul.Bouclages = CrochetsBouclages();
}

TContexteSurvey& ContexteSurvey() {
  // A function-local static is built on the first call, so the constructor's subscriptions and
  // hooks are in place before any caller sees the context.
  static TContexteSurvey contexte;
  return contexte;
}

// Members are initialised in declaration order: the member guards copy their parts first, then the
// plain values below are copied.
GardeContexteSurvey::GardeContexteSurvey()
    : lecture_(ContexteSurvey().LectureReseau),
      liberation_(ContexteSurvey().Liberation),
      recalculComplet_(ContexteSurvey().Bouclages.RecalculComplet),
      bouclagesActifs_(ContexteSurvey().Bouclages.Active),
      dossierDeDepart_(ContexteSurvey().DossierDeDepart) {}

// The destructor body runs before the member guards are destroyed, so these values are written
// back first. The member guards then restore their parts in reverse declaration order.
GardeContexteSurvey::~GardeContexteSurvey() {
  TContexteSurvey& c = ContexteSurvey();
  c.LectureReseau = lecture_;
  c.Liberation = liberation_;
  c.Bouclages.RecalculComplet = recalculComplet_;
  c.Bouclages.Active = bouclagesActifs_;
  c.DossierDeDepart = dossierDeDepart_;
}

namespace {
// The platform gets a factory that makes a new whole-context guard on each call.
[[maybe_unused]] const bool inscrit =
    platform::InscritContexte([] { return std::make_shared<GardeContexteSurvey>(); });
// The files written beside the open document take its permissions: the
// platform's writers learn its path here.
[[maybe_unused]] const bool documentConnu = [] {
  // The path is read on each call, so later document changes are seen.
  platform::ContextePlatform().CurrentDocument = [] { return ContexteSurvey().Document.NomFichierCourant; };
  return true;
}();
}  // namespace

// The guards of the members, each in the header of its member's type.
GardeDocument::GardeDocument() : sauve_(ContexteSurvey().Document) {}
GardeDocument::~GardeDocument() { ContexteSurvey().Document = sauve_; }

GardeFichierReseau::GardeFichierReseau() : sauve_(ContexteSurvey().FichierReseau) {}
GardeFichierReseau::~GardeFichierReseau() { ContexteSurvey().FichierReseau = sauve_; }

GardeListesDocument::GardeListesDocument() : sauve_(ContexteSurvey().ListesDocument) {}
GardeListesDocument::~GardeListesDocument() { ContexteSurvey().ListesDocument = sauve_; }

GardeFabriquesReseau::GardeFabriquesReseau() : sauve_(ContexteSurvey().Fabriques) {}
GardeFabriquesReseau::~GardeFabriquesReseau() { ContexteSurvey().Fabriques = sauve_; }

// Nested guards count up, so a release stays in progress while any guard is alive.
bool LiberationReseauEnCours() { return ContexteSurvey().Liberation.Niveau > 0; }
GardeLiberationReseau::GardeLiberationReseau() { ++ContexteSurvey().Liberation.Niveau; }
GardeLiberationReseau::~GardeLiberationReseau() { --ContexteSurvey().Liberation.Niveau; }
GardePointsReseau::GardePointsReseau() : sauve_(ContexteSurvey().PointsReseau) {}
GardePointsReseau::~GardePointsReseau() { ContexteSurvey().PointsReseau = sauve_; }

GardePortsSurvey::GardePortsSurvey() : sauve_(ContexteSurvey().Ports) {}
GardePortsSurvey::~GardePortsSurvey() { ContexteSurvey().Ports = sauve_; }
GardeAffichage::GardeAffichage() : sauve_(ContexteSurvey().Affichage) {}
GardeAffichage::~GardeAffichage() { ContexteSurvey().Affichage = sauve_; }

// The former flag is restored on destruction, so nesting works. For example, an outer true with an
// inner false gives true again once the inner guard ends.
GardeRapportCalcul::GardeRapportCalcul(bool actif) : sauve_(ContexteSurvey().Calcul.RapportCalculActif) {
  ContexteSurvey().Calcul.RapportCalculActif = actif;
}
GardeRapportCalcul::~GardeRapportCalcul() { ContexteSurvey().Calcul.RapportCalculActif = sauve_; }

}  // namespace survey
