/*
 * Keeps the one computation state reached through ContexteSurvey().Calcul: report lines, warnings,
 * per-cave convergences and references to stations. Warnings about a shot are said once per shot
 * through ViseesSignalees, and coordinate-system warnings once per text. GardeContexteCalcul sets
 * the whole state aside, while GardeCalculEnCours saves only the depth counter.
 */
#include "survey/rapport_calcul.h"

#include <algorithm>
#include <utility>

#include "platform/dialogs.h"
#include "survey/bouclage.h"
#include "survey/contexte_document.h"
#include "survey/contexte_survey.h"
#include "survey/reseau.h"
#include "survey/suppressions.h"

namespace survey {

void NettoieCalcul(const TSuppressions& s) {
  ContexteCalcul& k = ContexteSurvey().Calcul;
  s.Redirige(k.PtSurfaceSaisie);
  for (TCompens* a : k.ListeEcartsCompens) a->Nettoie(s);
  // The open network's adjustments follow their stations too; one whose
  // start or end station goes without replacement is deleted.
  if (TReseau* r = ContexteSurvey().Document.ReseauCourant)
    for (int i = r->Compensations.Count() - 1; i >= 0; --i) {
      // Walking from the last index means removing entry i does not shift the entries still to
      // visit.
      TCompens* a = r->Compensations.UnObjet(i);
      // The ends are noted before Nettoie, so an end it clears can be told apart from one that was
      // already null.
      const bool debut = a->PtDebut != nullptr;
      const bool fin = a->PtFin != nullptr;
      a->Nettoie(s);
      if ((debut && !a->PtDebut) || (fin && !a->PtFin)) r->SupprimeCompensation(i);
    }
  // Each convergence is stored with the entrance it was computed at, so removing any station drops
  // them all.
  if (!s.Points().empty()) k.Convergences.clear();
}


bool RapportCalculActif() { return ContexteSurvey().Calcul.RapportCalculActif; }

void AjouteRapport(const std::string& ligne) { ContexteSurvey().Calcul.ListeRapportCalcul.push_back(ligne); }

void SignaleAvertissements(const TAvertissementsCalcul& avertissements) {
  ContexteCalcul& k = ContexteSurvey().Calcul;
  // A warning without a shot is always added; one with a shot only when insert finds that shot
  // new.
  for (const TAvertissementCalcul& a : avertissements)
    if (!a.Visee || k.ViseesSignalees.insert(a.Visee).second) k.Avertissements.push_back(a.Texte);
}

void AvertitSysteme(const std::string& texte) {
  std::vector<std::string>& l = ContexteSurvey().Calcul.AvertissementsSysteme;
  if (std::find(l.begin(), l.end(), texte) == l.end()) l.push_back(texte);
}

void MontreAvertissementsSysteme(std::vector<std::string>& dejaMontres) {
  std::string texte;
  for (const std::string& a : ContexteSurvey().Calcul.AvertissementsSysteme) {
    // Texts already in dejaMontres are skipped and new ones are recorded, so with nothing new no
    // dialog opens.
    if (std::find(dejaMontres.begin(), dejaMontres.end(), a) != dejaMontres.end()) continue;
    dejaMontres.push_back(a);
    texte += (texte.empty() ? "" : "\n") + a;
  }
  if (!texte.empty()) platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning, texte);
}

void OublieCalculReseau() {
  ContexteCalcul& k = ContexteSurvey().Calcul;
  k.ListeEcartsCompens.Clear();
  k.CoupeDevel.Vide();
  k.Convergences.clear();
  k.PtSurfaceSaisie = nullptr;
  k.ListeRapportCalcul.clear();
  VideAvertissements();
}

void VideAvertissements() {
  ContexteSurvey().Calcul.Avertissements.clear();
  ContexteSurvey().Calcul.ViseesSignalees.clear();
  ContexteSurvey().Calcul.AvertissementsSysteme.clear();
}

GardeContexteCalcul::GardeContexteCalcul() : sauve_(std::move(ContexteSurvey().Calcul)) {
  ContexteCalcul& k = ContexteSurvey().Calcul;
  // The state is reset to a fresh default, but the loop-closure hooks are copied back so the fresh
  // state still closes loops.
  k = ContexteCalcul{};
  // Loop closure stays installed.
  k.Bouclages = sauve_.Bouclages;
}

GardeContexteCalcul::~GardeContexteCalcul() { ContexteSurvey().Calcul = std::move(sauve_); }

// A second swap restores the state; the destructor then moves back whatever sauve_ holds at that
// moment.
void GardeContexteCalcul::Echange() { std::swap(ContexteSurvey().Calcul, sauve_); }

GardeCalculEnCours::GardeCalculEnCours() : sauve_(ContexteSurvey().Calcul.CalculEnCours) {
  // The destructor restores the saved value instead of decrementing, so nested guards unwind
  // exactly.
  ContexteSurvey().Calcul.CalculEnCours = sauve_ + 1;
}

GardeCalculEnCours::~GardeCalculEnCours() { ContexteSurvey().Calcul.CalculEnCours = sauve_; }

}  // namespace survey
