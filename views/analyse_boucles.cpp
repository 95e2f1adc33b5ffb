/*
 * Computes, without widgets, what the loop windows show: a pen per colour number, polylines
 * grouping consecutive shots, each gallery's colour index, and the text rows of the misclosure
 * list. The functions only read the survey data they are given. LignesEcarts also reads the global
 * loop list from ListeBouclages.
 */
#include "views/analyse_boucles.h"

#include <cmath>
#include <unordered_map>

#include "foundation/chaines.h"
#include "survey/bouclage.h"
#include "survey/cavite.h"
#include "survey/compens.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"

namespace views {

using survey::TPointSpeleo;
using survey::TVisee;

// The double modulo maps negatives to their positive residue: n = −2 gives −2 + 9 = 7, and n = 11
// gives 2.
uint32_t CouleurBoucle(int n) { return PaletteBoucles[static_cast<size_t>(((n % 9) + 9) % 9)]; }

std::vector<TTronconColore> TronconsColores(const survey::TListeDeVisees& visees,
                                            const std::function<int(const TVisee&)>& numero) {
  std::vector<TTronconColore> r;
  const TPointSpeleo* fin = nullptr;
  int courant = -1;
  for (const TVisee* v : visees) {
    // A missing shot, or one without computed stations, counts as negative and breaks the current
    // run.
    const int n = v && v->PtOrigCalc && v->PtCalc ? numero(*v) : -1;
    if (n < 0) {
      // The run is reset, so the next drawn shot starts a new polyline even if it has the same
      // number.
      courant = -1;
      continue;
    }
    // Shots A→B, then B→C, both numbered 1, give one polyline A, B, C. A following shot C′→D
    // starts a new one, because C′ is not the last end C.
    if (courant != n || v->PtOrigCalc != fin || v->EstDebutGal() || v->PtCalc->EstAnnexe()) {
      r.push_back({n, {v->PtOrigCalc}});
      courant = n;
    }
    r.back().Points.push_back(v->PtCalc);
    fin = v->PtCalc;
  }
  return r;
}

std::vector<std::pair<const survey::TGalerie*, int>> CouleursGaleries(const survey::TCavite& c) {
  std::vector<std::pair<const survey::TGalerie*, int>> r;
  std::unordered_map<const survey::TGalerie*, int> couleurs;
  for (const TVisee* v : c.Visees) {
    const survey::TGalerie* g = v->GalDeLaVis();
    // A gallery's first shot in the cave's order fixes its colour. Later shots of the same gallery
    // are skipped.
    if (!g || couleurs.count(g)) continue;
    int n = 0;
    if (!r.empty()) {
      const TPointSpeleo* depart = v->PtOrigCalc;
      int position = 0;
      if (depart)
        for (size_t i = 0; i < depart->LstVis.size(); ++i)
          if (depart->LstVis[i] == v) position = static_cast<int>(i);
      const auto parent = couleurs.find(depart ? depart->GalduPt : nullptr);
      // A position of 2 from a station whose gallery has index 3 gives (2 + 3 + 1) % 9 = 6.
      n = (position + (parent == couleurs.end() ? 0 : parent->second) + 1) % 9;
    }
    couleurs.emplace(g, n);
    r.emplace_back(g, n);
  }
  return r;
}

// ReelEnStr pads the number, and the blanks are stripped afterwards.
std::string EcartTexte(double v) { return foundation::OteBlancs(foundation::ReelEnStr(v, 0, 2)); }

namespace {

std::string Nom(const TPointSpeleo* p) { return p ? p->DesignPTopo : std::string(); }

}  // namespace

std::vector<TLigneEcart> LignesEcarts(const survey::TReseau& reseau, const survey::TCavite* active) {
  std::vector<TLigneEcart> r;
  if (reseau.Compensations.Count() > 0) {
    r.push_back({"Compensations", std::nullopt});
    int i = 0;
    for (const survey::TCompens* a : reseau.Compensations) {
      // An adjustment's colour uses its value's index when it has one, else its position in the
      // list.
      const int n = a->Valeur ? a->Valeur->IndexCompens : i;
      // dl is horizontal only: dx = 3 and dy = 4 give dl = 5.
      r.push_back({"de " + Nom(a->PtDebut) + " à " + Nom(a->PtFin) + " dx = " + EcartTexte(a->EcartX) +
                       " dy = " + EcartTexte(a->EcartY) + " dz = " + EcartTexte(a->EcartZ) +
                       " dl = " + EcartTexte(std::sqrt(a->EcartX * a->EcartX + a->EcartY * a->EcartY)),
                   CouleurBoucle(n)});
      ++i;
    }
    r.push_back({"", std::nullopt});
    // With no active cave, the EMQ shown is √0 = 0.
    const double precision = active ? active->PrecisCav : 0;
    r.push_back({"EMQ sur les compensations : " + foundation::ReelEnStr(std::sqrt(precision), 12, 2), std::nullopt});
    r.push_back({"", std::nullopt});
  }
  const survey::TListeBouclages& boucles = survey::ListeBouclages();
  if (boucles.Vide()) return r;
  r.push_back({"Bouclages", std::nullopt});
  for (const auto& b : boucles) {
    const uint32_t couleur = CouleurBoucle(b->IndexBoucle);
    // The common station is checked per branch, so a loop without one gives one "Erreur" per
    // branch except the last. A loop with fewer than two branches gives no row.
    for (int i = 0; i + 1 < b->Count(); ++i) {
      const survey::TBrancheBouclage& br = *b->UneBranche(i);
      if (!b->PtCommun) {
        r.push_back({"Erreur", couleur});
        continue;
      }
      // The arrival is the station's name when it is linked, else the branch's stored designation.
      const std::string arrivee = br.PtArrivee ? br.PtArrivee->DesignPTopo : br.DesignArrivee;
      r.push_back({"de " + b->PtCommun->DesignPTopo + " à " + arrivee + " dx = " + EcartTexte(br.EcartX) +
                       " dy = " + EcartTexte(br.EcartY) + " dz = " + EcartTexte(br.EcartZ),
                   couleur});
    }
  }
  return r;
}

}  // namespace views
