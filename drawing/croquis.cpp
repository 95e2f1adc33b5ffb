/*
 * Sketches attached to survey data. A TDessinPkTp holds a plan drawing, an elevation drawing and
 * two lists of TCoupePkTp sections, and each section keeps one reference station. Cleaning after
 * deletions, pattern relocation and file I/O all fan out from the sketch to its two drawings and
 * to every section. Writing stores the reference survey's index in the current cave, then the plan
 * drawing, plan sections, elevation drawing and elevation sections in that order, and reading
 * expects the same order. Both run with ContexteCroquis held at true.
 */
#include "drawing/croquis.h"

#include "drawing/contexte_dessin.h"
#include "survey/cavite.h"
#include "survey/point_speleo.h"
#include "survey/suppressions.h"
#include "drawing/contexte_drawing.h"

namespace drawing {

using foundation::TFlux;

// --- Sketch sections ----------------------------------------------------------------------------

void TCoupePkTp::Nettoie(const survey::TSuppressions& s) {
  TDonneesCoupe::Nettoie(s);
  // The section data is cleaned first, then the station reference goes through Redirige so it
  // follows the deletions recorded in s.
  s.Redirige(StationRef);
}

bool TCoupePkTp::EcritObjet(TFlux& f) {
  if (!TDonneesCoupe::EcritObjet(f)) return false;
  // The station is stored by its network index, not as a pointer, and a section without a station
  // writes -1; LitObjet turns the index back through LePointReseau.
  return EcrisInteger(StationRef ? StationRef->IndiceReseau : -1);
}

bool TCoupePkTp::LitObjet(TFlux& f) {
  if (!TDonneesCoupe::LitObjet(f)) return false;
  // The -1 default is only passed on when LisInteger fails, and then false is returned before any
  // lookup.
  int32_t i = -1;
  if (!LisInteger(i)) return false;
  StationRef = survey::LePointReseau(i);
  return true;
}

// --- Sketches -----------------------------------------------------------------------------------------

TDessinPkTp::TDessinPkTp() { pktpDessinAltiOr.TypeDeDessin = foundation::TTypeDeDessin::tddAltiOr; }

// The sketch is empty only when both drawings have no multi-points and both section lists are
// empty, so a sketch with only one section still counts as drawn.
bool TDessinPkTp::EstDessinVide() const {
  return pktpDessinPlani.LesMultiPoints.Vide() && pktpDessinAltiOr.LesMultiPoints.Vide() && pktpCoupesPlani.Vide() &&
         pktpCoupesAlti.Vide();
}

// The plan and elevation drawings get the same reference shots; sections are left untouched.
void TDessinPkTp::DefViseesDeRef(const TViseesDeRef& visees) {
  pktpDessinPlani.LesViseesDessin = visees;
  pktpDessinAltiOr.LesViseesDessin = visees;
}

void TDessinPkTp::Nettoie(const survey::TSuppressions& s) {
  // The reference survey goes through Efface before each part does its own cleaning.
  s.Efface(LeverDeRef);
  pktpDessinPlani.Nettoie(s);
  pktpDessinAltiOr.Nettoie(s);
  for (TCoupePkTp* c : pktpCoupesPlani) c->Nettoie(s);
  for (TCoupePkTp* c : pktpCoupesAlti) c->Nettoie(s);
}

void TDessinPkTp::RelogeMotifs(const TRelogeMotifs& reloge) {
  pktpDessinPlani.RelogeMotifs(reloge);
  pktpDessinAltiOr.RelogeMotifs(reloge);
  for (TCoupePkTp* c : pktpCoupesPlani) c->RelogeMotifs(reloge);
  for (TCoupePkTp* c : pktpCoupesAlti) c->RelogeMotifs(reloge);
}

bool TDessinPkTp::EcritObjet(TFlux& f) {
  // Holds ContexteCroquis at true for the scope of this call, so the nested writers of drawings
  // and sections see the sketch context.
  GardeValeur<bool> croquis(ContexteDrawing().Dessin.ContexteCroquis, true);
  // indLever is refreshed only when there is a current cave and a reference survey; otherwise its
  // previous value is written unchanged.
  if (const survey::TCavite* cavite = ContexteDrawing().Dessin.CaviteDessinCourante; cavite && LeverDeRef)
    indLever = cavite->Levers.IndexOf(LeverDeRef);
  InitES(f);
  if (!EcrisInteger(indLever)) return false;
  // The order must match LitObjet. && stops at the first failed part, and ResultObjet keeps the
  // outcome.
  return ResultObjet = pktpDessinPlani.EcritObjet(f) && pktpCoupesPlani.EcritListe(f) &&
                       pktpDessinAltiOr.EcritObjet(f) && pktpCoupesAlti.EcritListe(f);
}

bool TDessinPkTp::LitObjet(TFlux& f) {
  GardeValeur<bool> croquis(ContexteDrawing().Dessin.ContexteCroquis, true);
  InitES(f);
  // Only the index is read here; it is not turned back into LeverDeRef in this method.
  if (!LisInteger(indLever)) return false;
  const bool ok = pktpDessinPlani.LitObjet(f) && pktpCoupesPlani.LitListe(f) && pktpDessinAltiOr.LitObjet(f) &&
                  pktpCoupesAlti.LitListe(f);
  // Back-links and the plan/elevation flag are set on whatever sections were read, even when
  // reading failed partway, before ok is returned.
  for (TCoupePkTp* c : pktpCoupesPlani) {
    c->UnDessinPkTp = this;
    c->CoupePkTpPlani = true;
  }
  for (TCoupePkTp* c : pktpCoupesAlti) {
    c->UnDessinPkTp = this;
    c->CoupePkTpPlani = false;
  }
  return ResultObjet = ok;
}

}  // namespace drawing
