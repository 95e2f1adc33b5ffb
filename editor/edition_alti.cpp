/*
 * Performs the elevation digitiser's edits on a cave and keeps what is needed to undo the last
 * one. The locating helpers decide where a click goes. TEditionAlti then either rewrites a
 * station's arriving shot or splits a shot around a new station through InsereVisee. Before each
 * change the previous record is forgotten and the shot's measured values are saved, so Annule
 * restores exactly one edit. The stored shot pointers are only checked for membership in the cave
 * before use.
 */
#include "editor/edition_alti.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "survey/cavite.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/suppressions.h"
#include "survey/visee.h"

namespace editor {

using foundation::TPointTopo;
using survey::TPointSpeleo;
using survey::TVisee;

// The inverse of RemetDans: both copy the same nine fields, so a field added to one must be added
// to the other.
TMesuresVisee TMesuresVisee::De(const survey::TValeurVisee& v) {
  TMesuresVisee m;
  m.Typesaisie = v.Typesaisie;
  m.SaisieTopoFil = v.SaisieTopoFil;
  m.TopofilDeb = v.TopofilDeb;
  m.TopofilFin = v.TopofilFin;
  m.Az = v.Az;
  m.pente = v.pente;
  m.Long = v.Long;
  m.LH = v.LH;
  m.Deniv = v.Deniv;
  return m;
}

void TMesuresVisee::RemetDans(survey::TValeurVisee& v) const {
  v.Typesaisie = Typesaisie;
  v.SaisieTopoFil = SaisieTopoFil;
  v.TopofilDeb = TopofilDeb;
  v.TopofilFin = TopofilFin;
  v.Az = Az;
  v.pente = pente;
  v.Long = Long;
  v.LH = LH;
  v.Deniv = Deniv;
}

TPointSpeleo* PointPlusProcheSlh(const survey::TCavite& c, const TPointTopo& p) {
  TPointSpeleo* meilleur = nullptr;
  double dSlh = 0, dZ = 0;
  for (int i = 0; i <= c.IndexFinCavite(); ++i) {
    TPointSpeleo* s = c.LePoint(i);
    if (!s) continue;
    const double d = std::fabs(s->Slh - p.SlH);
    const double z = std::fabs(s->Z - p.Z);
    // A strictly nearer Slh always replaces the best; on equal Slh distance the station nearer p
    // in Z wins.
    if (!meilleur || d < dSlh || (d == dSlh && z < dZ)) {
      meilleur = s;
      dSlh = d;
      dZ = z;
    }
  }
  return meilleur;
}

std::optional<TInsertionAlti> InsereSurStation(const survey::TCavite& c, const TPointSpeleo& s, const TPointTopo& p) {
  int a = c.ListePoints.IndexOf(&s);
  if (a < 0) return std::nullopt;
  // a steps on when p lies nearer the next station's altitude than s does. Example: s.Z 10, next Z
  // 20, p.Z 18 gives |20-18| = 2 < 10.
  if (a < c.IndexFinCavite()) {
    const TPointSpeleo* suivante = c.LePoint(a + 1);
    if (std::fabs(suivante->Z - p.Z) < std::fabs(s.Z - suivante->Z)) ++a;
  } else if (a > 0) {
    const TPointSpeleo* precedente = c.LePoint(a - 1);
    if (std::fabs(precedente->Z - p.Z) > std::fabs(s.Z - precedente->Z)) ++a;
  }
  // a serves only this test: a first station whose index stayed 0 gets no insertion.
  if (a < 1 || !s.ViseeAvant) return std::nullopt;
  // Example: s "12" at Z 10 with p at Z 8 gives "12-bas".
  const std::string nom = s.DesignPTopo + "-" + (s.Z > p.Z ? "bas" : "haut");
  // A second station inserted on the same side takes a number.
  return TInsertionAlti{s.ViseeAvant, c.StationNommee(nom) ? c.IncDesignPt(nom) : nom, s.GalduPt, s.Slh};
}

std::optional<TInsertionAlti> InsereSurVisee(const survey::TCavite& c, const TPointTopo& p) {
  TVisee* choisie = nullptr;
  double ecart = 0;
  for (TVisee* v : c.Visees) {
    const TPointSpeleo* o = v->PtOrigCalc;
    const TPointSpeleo* e = v->PtCalc;
    if (!o || !e) continue;
    // Strict bounds: a shot with an end exactly at p's SlH is skipped.
    if (!((o->Slh < p.SlH && p.SlH < e->Slh) || (e->Slh < p.SlH && p.SlH < o->Slh))) continue;
    TPointTopo i;
    foundation::IntersectionVerticaleAlti(o->PtTopo(), e->PtTopo(), p, i);
    // No crossing with p's vertical leaves Z undefined, and the shot is skipped.
    if (foundation::EstIndefini(i.Z)) continue;
    const double d = std::fabs(i.Z - p.Z);
    // Only a strictly smaller gap replaces, so the first shot wins ties.
    if (!choisie || d < ecart) {
      choisie = v;
      ecart = d;
    }
  }
  if (!choisie) return std::nullopt;
  return TInsertionAlti{choisie, c.IncDesignPt(choisie->PtOrigCalc->DesignPTopo + "-"), choisie->GalDeLaVis(), p.SlH};
}

int InverseCoupe(survey::TCavite& c, TVisee& V) {
  // The marks are cleared after the reversal, so later marking starts from none.
  c.Visees.MarqueVisees(&V);
  int n = 0;
  for (TVisee* v : c.Visees)
    if (v->Marque) {
      v->SensDessinCoupeOr = -v->SensDessinCoupeOr;
      ++n;
    }
  c.Visees.DemarqueTous();
  return n;
}

// --- Edits ------------------------------------------------------------------------------------------

bool TEditionAlti::DeplaceAltitude(TPointSpeleo& s, const TPointTopo& p, double rayon) {
  ModifAltiSeule = false;
  TVisee* V = s.ViseeAvant;
  // A NaN Slh fails the radius test too, since the comparison is then false.
  if (!(std::fabs(s.Slh - p.SlH) < rayon) || !V || !V->PtOrigCalc) return false;
  const double dh = p.Z - V->PtOrigCalc->Z;
  if (!std::isfinite(dh) || !std::isfinite(V->LhCalc)) return false;
  // The previous edit is forgotten only once this one is certain; V's values are then saved for
  // Annule.
  Oublie();
  DerMesures = TMesuresVisee::De(*V);
  DerViseeModifiee = V;
  // Example: computed start Z 100 and p.Z 95 give height difference -5, so s lands at Z 95.
  survey::FixeLongueurHorizDeniv(*V, V->LhCalc, dh);
  DernierPoint = &s;
  ModifAltiSeule = true;
  return true;
}

TPointSpeleo* TEditionAlti::AjoutePointAlti(survey::TCavite& c, TPointSpeleo& s, const TPointTopo& p, double rayon) {
  ModifAltiSeule = false;
  const std::optional<TInsertionAlti> ou =
      std::fabs(s.Slh - p.SlH) < rayon ? InsereSurStation(c, s, p) : InsereSurVisee(c, p);
  if (!ou || !ou->Visee || !ou->Galerie || !std::isfinite(p.Z)) return nullptr;
  auto station = std::make_unique<TPointSpeleo>();
  station->DesignPTopo = ou->Nom;
  station->GalduPt = ou->Galerie;
  station->Slh = ou->Slh;
  station->Z = p.Z;
  TPointSpeleo* N = ou->Galerie->Points.Add(std::move(station));
  // The new station is its own origin point.
  N->vPointOrigine = N;
  InsereVisee(c, *ou->Visee, *N);
  DernierPoint = N;
  return N;
}

void TEditionAlti::InsereVisee(survey::TCavite& c, TVisee& V, TPointSpeleo& N) {
  // Both ends are read before V's end is replaced.
  TPointSpeleo* debut = V.PtOrigCalc;
  TPointSpeleo* fin = V.PtCalc;
  Oublie();
  auto w = std::make_unique<TVisee>();
  TVisee* W = w.get();
  DerViseeCree = W;
  DerViseeModifiee = &V;
  DerPointVise = fin;
  DerMesures = TMesuresVisee::De(V);
  // The computed horizontal length, shared in the ratio of the developed
  // lengths (N on the vertical of the end takes all of it).
  double t = 1;
  // Example: start Slh 0, end Slh 10 and N at Slh 4 give t = 0.4. With LhCalc 20, V keeps 8 and W
  // takes 12.
  if (debut && fin && fin->Slh != debut->Slh) t = std::clamp((N.Slh - debut->Slh) / (fin->Slh - debut->Slh), 0.0, 1.0);
  const double lh = std::isfinite(V.LhCalc) ? V.LhCalc : 0;
  survey::FixeLongueurHorizDeniv(V, t * lh, N.Z - (debut ? debut->Z : N.Z));
  V.RemplaceExtremite(fin, &N);
  N.ViseeAvant = &V;
  W->LeLever = V.LeLever;
  W->indLever = V.indLever;
  W->Az = V.Az;
  // W is walked from N: its azimuth reads the way V's computed direction does.
  W->InvAz = V.InversionEffective(V.InvAz);
  W->SensCoupeInverse = V.SensCoupeInverse;
  W->SensDessinCoupeOr = V.SensDessinCoupeOr;
  // V's and W's height differences add up to fin.Z minus the start's Z, so fin keeps its altitude.
  survey::FixeLongueurHorizDeniv(*W, (1 - t) * lh, fin ? fin->Z - N.Z : 0);
  W->PointStation = &N;
  W->PointVise = fin;
  c.Visees.Add(std::move(w));
  c.ReGenereListePoints(false);
}

bool TEditionAlti::Annule(survey::TCavite& c) {
  // The record is dropped when its shot no longer belongs to the cave.
  if (!DerViseeModifiee || !c.EstViseeDeLaCavite(DerViseeModifiee)) {
    Oublie();
    return false;
  }
  TVisee& V = *DerViseeModifiee;
  if (!ModifAltiSeule) {
    if (!DerViseeCree || !DernierPoint || !c.EstViseeDeLaCavite(DerViseeCree)) {
      Oublie();
      return false;
    }
    TPointSpeleo* N = DernierPoint;
    // V gets back its former end before N and W are removed.
    V.RemplaceExtremite(N, DerPointVise);
    survey::TSuppressions s;
    s.AjoutePoint(N);
    s.AjouteVisee(DerViseeCree);
    c.SupprimePoints(s);
    c.Visees.Delete(c.Visees.IndexOf(DerViseeCree));
  }
  DerMesures.RemetDans(V);
  if (!ModifAltiSeule) c.ReGenereListePoints(false);
  // Forgotten here so the same edit cannot be undone twice.
  Oublie();
  return true;
}

void TEditionAlti::Oublie() {
  DernierPoint = nullptr;
  DerViseeCree = nullptr;
  DerViseeModifiee = nullptr;
  DerPointVise = nullptr;
  ModifAltiSeule = false;
}

}  // namespace editor
