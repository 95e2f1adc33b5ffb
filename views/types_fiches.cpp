/*
 * Builds the sets of drawing-object kinds and converts them. EnsembleTypes ORs one bit per kind;
 * EnsembleDeTable and TableDEnsemble translate between the bit set and the per-kind table over
 * NombreTypesObjetDessin kinds. The default visible kinds of each form-type code sit in a table
 * built on first use and read through AffichageDefautCode. Display memories live per cave in its
 * drawing annex and are created by MemoiresDe on first request; without an annex, one shared set
 * in the views context serves.
 */
#include "views/types_fiches.h"

#include <memory>

#include "drawing/annexe_cavite.h"
#include "survey/contexte_document.h"
#include "survey/reseau.h"
#include "survey/contexte_survey.h"
#include "views/contexte_views.h"

namespace views {

using enum drawing::TypeObjetDessin;

TListeObjetDessin EnsembleTypes(std::initializer_list<TypeObjetDessin> types) {
  TListeObjetDessin e = 0;
  // An empty list gives 0; a kind given twice just sets its bit again.
  for (TypeObjetDessin t : types) e |= drawing::BitTypeObjet(t);
  return e;
}

TListeObjetDessin EnsembleDeTable(const TObjetsAffichables& table) {
  TListeObjetDessin e = 0;
  for (int k = 0; k < drawing::NombreTypesObjetDessin; ++k)
    if (table.Types[static_cast<size_t>(k)]) e |= uint32_t{1} << k;
  return e;
}

TObjetsAffichables TableDEnsemble(TListeObjetDessin ensemble) {
  TObjetsAffichables t;
  // Bits at or above NombreTypesObjetDessin are dropped, so a round trip through the table keeps
  // only the known kinds.
  for (int k = 0; k < drawing::NombreTypesObjetDessin; ++k) t.Types[static_cast<size_t>(k)] = (ensemble >> k) & 1u;
  return t;
}

TObjetsAffichables AffichablesParDefaut() {
  return TableDEnsemble(EnsembleTypes({odPtSurf, odPtLever, odVisHab, odGalerie, odDessin, odHabillage, odTexte,
                                       odCoupes, odCoupesLever, odCoupesDessin, odCoupesHabillage, odCoupesTexte,
                                       odEcarts, odEcartsLevers, odEcartsGaleries, odEcartsDessin, odEcartsHabillage,
                                       odEcartsTexte, odPkTp}));
}

TObjetsAffichables SelectionnablesParDefaut() {
  return TableDEnsemble(
      EnsembleTypes({odPtSurf, odPtLever, odGalerie, odDessin, odHabillage, odTexte, odCoupes, odEcarts}));
}

// Each derived kind is on only when both of its parent kinds are, for example odCoupes on and
// odPtLever off turns odCoupesLever off. The derived entries are overwritten, so this must run
// again after any parent kind changes.
void DerivePlansAffichables(TObjetsAffichables& t) {
  t[odCoupesLever] = t[odCoupes] && t[odPtLever];
  t[odCoupesDessin] = t[odCoupes] && t[odDessin];
  t[odCoupesHabillage] = t[odCoupes] && t[odDessin];
  t[odCoupesTexte] = t[odCoupes] && t[odTexte];
  t[odEcartsLevers] = t[odEcarts] && t[odPtLever];
  t[odEcartsDessin] = t[odEcarts] && t[odDessin];
  t[odEcartsHabillage] = t[odEcarts] && t[odDessin];
  t[odEcartsTexte] = t[odEcarts] && t[odTexte];
  t[odAutreNiveau] = t[odDessin];
}

namespace {

// The default visible kinds of each form-type code, in code order.
const std::array<TListeObjetDessin, 24>& DefautsCodes() {
  // The static is built once, by the lambda, on the first call, and shared by every caller.
  // Entries 1 to 3 share editeur and 5 to 9 share visu. The table has 24 entries while
  // NombreCodesFiche is 26, so codes 24 and 25 fall to code 0's set in AffichageDefautCode.
  static const std::array<TListeObjetDessin, 24> table = [] {
    const TListeObjetDessin editeur =
        EnsembleTypes({odCompos, odPtLever, odGalerie, odDessin, odHabillage, odTexte, odAutreNiveau, odCoupes,
                       odCoupesLever, odCoupesDessin, odCoupesHabillage, odCoupesTexte, odEcarts, odEcartsLevers,
                       odEcartsGaleries, odEcartsDessin, odEcartsHabillage, odEcartsTexte});
    const TListeObjetDessin visu = EnsembleTypes(
        {odPtSurf, odPtLever, odVisHab, odGalerie, odDessin, odHabillage, odTexte, odAutreNiveau, odCoupes,
         odCoupesDessin, odCoupesHabillage, odCoupesTexte, odEcarts, odEcartsLevers, odEcartsDessin,
         odEcartsHabillage, odEcartsTexte});
    return std::array<TListeObjetDessin, 24>{
        EnsembleTypes({odDessin}),  // 0: base, page index, print preview, plain cave window
        editeur,                    // 1: plan drawing editor
        editeur,                    // 2: developed-elevation editor
        editeur,                    // 3: oriented-elevation editor
        EnsembleTypes({odCompos, odPtLever, odGalerie, odDessin, odHabillage, odTexte}),  // 4: cross section
        visu,                                                                              // 5 to 9: drawing views
        visu,
        visu,
        visu,
        visu,
        EnsembleTypes({odCompos, odDessinSVG}),                                            // 10: SVG calibration
        EnsembleTypes({odCompos, odPtSurf, odPtLever, odDessin}),                          // 11: junction entry
        EnsembleTypes({odCompos, odDessin, odNotes}),                                      // 12: image calibration
        EnsembleTypes({odCompos, odDessin, odQuadrill, odNotes, odBrouillon}),             // 13: symbol editor
        EnsembleTypes({odDessin}),                                                         // 14: layout editor
        EnsembleTypes({odCompos, odPtLever, odDessin, odHabillage, odTexte}),              // 15: SVG drawing
        EnsembleTypes({odNumPt, odPtLever, odGalerie, odDessin, odHabillage, odTexte, odCoupes, odEcarts,
                       odPkTp}),                                                           // 16: shot selection
        EnsembleTypes({odPtLever, odDessinSVG}),                                           // 17: gallery selection
        EnsembleTypes({odCompos, odPtLever, odGalerie, odDessin, odHabillage, odTexte, odCoupes, odCoupesLever,
                       odCoupesDessin, odCoupesHabillage, odCoupesTexte}),                 // 18: offset part
        EnsembleTypes({odPtLever, odGalerie, odDessin, odHabillage, odTexte, odCoupes, odCoupesLever,
                       odCoupesDessin, odCoupesHabillage, odCoupesTexte, odEcarts, odEcartsLevers,
                       odEcartsGaleries, odEcartsDessin, odEcartsHabillage, odEcartsTexte}),  // 19: drawing selection
        EnsembleTypes({odDessin, odHabillage, odTexte, odAutreNiveau}),                       // 20: watermarks
        EnsembleTypes({odPtLever, odGalerie, odDessin, odHabillage, odTexte, odBrouillon}),   // 21: continuations
        EnsembleTypes({odPtSurf, odPtLever, odBrouillon}),                                    // 22: loop analysis
        EnsembleTypes({odCompos, odPtLever, odDessinSVG}),                                    // 23: scrap import
    };
  }();
  return table;
}

// The memories of a cave, held in its drawing annex.
class TMemoiresCavite : public drawing::TDonneesFenetresCavite, public TMemoiresFenetres {};

// The first request for a cave with an annex creates its memories there; the annex owns them
// through its unique_ptr and they go with it. The double base lets the annex hold them as drawing
// data while the views read them as TMemoiresFenetres. If the annex already holds window data of
// another type, dynamic_cast gives null and the shared set serves.
TMemoiresFenetres& MemoiresDe(survey::TCavite* cavite) {
  drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(cavite);
  if (!annexe) return ContexteViews().Visu.MemoiresSansCavite;
  if (!annexe->DonneesFenetres) annexe->DonneesFenetres = std::make_unique<TMemoiresCavite>();
  auto* m = dynamic_cast<TMemoiresCavite*>(annexe->DonneesFenetres.get());
  return m ? *m : ContexteViews().Visu.MemoiresSansCavite;
}

}  // namespace

TListeObjetDessin AffichageDefautCode(int code) {
  // A code outside 0 to 23, such as -1 or 24, gets code 0's set, odDessin alone.
  if (code < 0 || code >= static_cast<int>(DefautsCodes().size())) return DefautsCodes()[0];
  return DefautsCodes()[static_cast<size_t>(code)];
}

TListeObjetDessin DefautDigitaliseur(bool alti) {
  TListeObjetDessin e = EnsembleTypes(
      {odNumPt, odNumSurf, odCompos, odPtSurf, odPtLever, odVisHab, odDessin, odHabillage, odNotes, odBrouillon});
  // The elevation digitiser also shows the cross sections.
  if (alti) e |= drawing::BitTypeObjet(odCoupes);
  return e;
}

TListeObjetDessin DefautSelectionCoupeLong() {
  return EnsembleTypes({odPtLever, odGalerie, odDessin, odHabillage, odTexte});
}

TMemoiresAffichage& MemoiresAffichage(survey::TCavite* cavite) { return MemoiresDe(cavite).Memoires; }

TZoomCavite& ZoomCaviteDe(survey::TCavite* cavite) { return MemoiresDe(cavite).ZoomCavite; }

TMemoiresAffichage& MemoiresCaviteActive(const survey::TReseau* reseau) {
  // A null network passes no cave, so its callers share the process-wide memories.
  return MemoiresAffichage(reseau ? reseau->LaCaviteActive : nullptr);
}

// The shared set is reset in place: references taken earlier still point at it and now see default
// memories.
void OublieMemoiresSansCavite() { ContexteViews().Visu.MemoiresSansCavite = TMemoiresFenetres{}; }

}  // namespace views
