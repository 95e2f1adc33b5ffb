#include "editor/ajustement_alti.h"

#include <cmath>

#include "survey/cavite.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "views/calcul_document.h"

namespace editor {

using survey::TPointSpeleo;
using survey::TVisee;

namespace {

void Calcule(survey::TCavite& c) {
  if (c.ReseauProprio) views::DocumentCalcule(*c.ReseauProprio);
}

// The way back from S: each arriving shot in turn, up to a levelled start
// station (that shot included) or a station without arriving shot.  visite
// gets each shot; the station where the way stops is returned.  A walk
// longer than the stations cannot happen on a walked cave; it is cut.
template <class F>
TPointSpeleo* ParcourtRetour(TPointSpeleo& S, size_t limite, F&& visite) {
  TPointSpeleo* p = &S;
  for (size_t pas = 0; pas <= limite; ++pas) {
    TVisee* v = p->ViseeAvant;
    TPointSpeleo* o = v ? v->PtOrigCalc : nullptr;
    if (!o || o == p) return p;
    const bool arret = o->NiveauAltiDigit >= 0;
    visite(*v, *o);
    p = o;
    if (arret) break;
  }
  return p;
}

}  // namespace

void TAjustementAlti::DecoupeLignesAlti(const survey::TCavite& c) {
  TLignesAlti& lignes = ListeLignesAlti;
  lignes.clear();
  // At most a start and an end per shot: one allocation at the first cut.
  lignes.reserve(2 * static_cast<size_t>(c.Visees.Count()), static_cast<size_t>(c.Visees.Count()));
  const TPointSpeleo* fin = nullptr;
  // The shots and their ends lie anywhere in memory: each shot is asked
  // for ahead of its turn, and its end once the shot is at hand, so that a
  // large cave is read at the pace of a small one.
  constexpr int Avance = 8;
  const int n = c.Visees.Count();
  for (int i = 0; i < n; ++i) {
    if (i + 2 * Avance < n) __builtin_prefetch(c.Visees.nVisee(i + 2 * Avance));
    if (i + Avance < n) __builtin_prefetch(c.Visees.nVisee(i + Avance)->PtCalc, 1);
    const TVisee* v = c.Visees.nVisee(i);
    TPointSpeleo* o = v->PtOrigCalc;
    TPointSpeleo* e = v->PtCalc;
    if (!o || !e) continue;
    // The cheap tests first: the previous end is at hand, the gallery's
    // first shot lies elsewhere in memory.
    if (o != fin || lignes.empty() || !o->ViseeAvant || e->EstAnnexe() || v->EstDebutGal()) {
      lignes.NouvelleLigne(o);
      o->NiveauAltiDigit = -1;
    }
    lignes.Ajoute(e);
    e->NiveauAltiDigit = -1;
    fin = e;
  }
}

double TAjustementAlti::LongueurRetour(const TPointSpeleo& S) const {
  double total = 0;
  ParcourtRetour(const_cast<TPointSpeleo&>(S), ListeLignesAlti.Stations().size(),
                 [&](const TVisee& v, const TPointSpeleo&) { total += v.LCalc; });
  return total;
}

void TAjustementAlti::MarqueNiveau(TPointSpeleo& S, int niveau) {
  TotalLp = 0;
  S.NiveauAltiDigit = niveau;
  int avant = -1;
  TPointSpeleo* arret =
      ParcourtRetour(S, ListeLignesAlti.Stations().size(), [&](const TVisee& v, TPointSpeleo& o) {
        TotalLp += v.LCalc;
        avant = o.NiveauAltiDigit;
        o.NiveauAltiDigit = niveau;
      });
  ListeRefsAlti.push_back(arret);
  niveauxAvant_.push_back(arret == &S ? -1 : avant);
}

void TAjustementAlti::RepartitAjustement(survey::TCavite& c, const TPointSpeleo& S, double Zc) {
  if (!(TotalLp > 0)) return;
  const double a = (Zc - (vAjustZA ? S.Z : S.DzPt)) / TotalLp;
  if (!std::isfinite(a)) return;
  const int n = ValNivDigAlt;
  for (TVisee* v : c.Visees)
    if (v->PtOrigCalc && v->PtCalc && v->PtOrigCalc->NiveauAltiDigit == n && v->PtCalc->NiveauAltiDigit == n)
      v->AjustementZ = a * v->LCalc;
  Calcule(c);
}

void TAjustementAlti::AnnuleNiveau(survey::TCavite& c) {
  if (ValNivDigAlt <= 0) return;
  const int n = ValNivDigAlt;
  for (TPointSpeleo* p : ListeLignesAlti.Stations())
    if (p->NiveauAltiDigit == n) p->NiveauAltiDigit = -1;
  if (!ListeRefsAlti.empty()) {
    // The way's end station gets back the level it held before.
    ListeRefsAlti.back()->NiveauAltiDigit = niveauxAvant_.back();
    ListeRefsAlti.pop_back();
    niveauxAvant_.pop_back();
  }
  // A shot of the level undone has an unlevelled end now.
  for (TVisee* v : c.Visees) {
    const TPointSpeleo* o = v->PtOrigCalc;
    const TPointSpeleo* e = v->PtCalc;
    if (!o || !e || o->NiveauAltiDigit < 0 || e->NiveauAltiDigit < 0) v->AjustementZ = 0;
  }
  --ValNivDigAlt;
  Calcule(c);
}

bool TAjustementAlti::FinAjustement(survey::TCavite& c) {
  bool ecrite = false;
  for (TVisee* v : c.Visees) {
    const TPointSpeleo* o = v->PtOrigCalc;
    if (o && o->NiveauAltiDigit > 0) {
      const double dh = v->DhCalc + v->AjustementZ;
      if (std::isfinite(v->LhCalc) && std::isfinite(dh)) {
        survey::FixeLongueurHorizDeniv(*v, v->LhCalc, dh);
        ecrite = true;
      }
    }
    v->AjustementZ = 0;
  }
  if (ecrite) {
    for (TPointSpeleo* p : ListeLignesAlti.Stations()) p->NiveauAltiDigit = -1;
    Calcule(c);
  }
  ValNivDigAlt = -1;
  TotalLp = 0;
  ListeRefsAlti.clear();
  niveauxAvant_.clear();
  return ecrite;
}

std::vector<TTronconAlti> TAjustementAlti::TronconsAlti() const {
  const auto etat = [this](int niveau) {
    if (niveau < 0) return TEtatTroncon::Gris;
    return niveau < ValNivDigAlt ? TEtatTroncon::Vert : TEtatTroncon::Rouge;
  };
  std::vector<TTronconAlti> r;
  for (size_t l = 0; l < ListeLignesAlti.size(); ++l) {
    const std::span<TPointSpeleo* const> ligne = ListeLignesAlti[l];
    for (size_t i = 0; i < ligne.size(); ++i) {
      TPointSpeleo* p = ligne[i];
      if (i == 0 || p->NiveauAltiDigit != ligne[i - 1]->NiveauAltiDigit) {
        r.push_back({etat(p->NiveauAltiDigit), {}});
        if (i > 0) r.back().Stations.push_back(ligne[i - 1]);
      }
      r.back().Stations.push_back(p);
    }
  }
  return r;
}

}  // namespace editor
