/*
 * Implements the junction window's rules over survey stations: finding the station nearest a
 * click, checking that a second station may join the first, linking the two through PtBoucleAsso,
 * and finding or clearing a loop through the network's loop list.
 */
#include "views/jonctions.h"

#include <algorithm>
#include <cmath>

#include "survey/bouclage.h"
#include "survey/cavite.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"

namespace views {

using survey::TPointSpeleo;

TPointSpeleo* StationJonctionProche(const survey::TReseau& reseau, const foundation::TPointTopo& p, double rayon,
                                    bool liees) {
  TPointSpeleo* r = nullptr;
  double meilleure = rayon;
  // Caves are taken from index 1 on, and any cave flagged as surface is skipped as well.
  for (int i = 1; i < reseau.NombreCavites(); ++i) {
    const survey::TCavite* c = reseau.UneCavite(i);
    if (c->EstSurface) continue;
    for (TPointSpeleo* s : c->ListePoints) {
      if (s->TypePoint != survey::PointSouterrain || (liees && !s->PtBoucleAsso)) continue;
      const double d = std::hypot(s->X - p.X, s->Y - p.Y);
      // Using <= lets a station exactly at rayon qualify, and lets a later station at equal
      // distance replace an earlier one.
      if (d <= meilleure) {
        meilleure = d;
        r = s;
      }
    }
  }
  return r;
}

double RayonJonction(double rayonSol, double echelleVue) {
  // The negated test also catches zero, negative and NaN scales. Example: at 2 pixels per metre
  // the radius is 3 m, which is used whenever rayonSol is smaller.
  if (!(echelleVue > 0)) return rayonSol;
  return std::max(rayonSol, PixelsAccrocheJonction / echelleVue);
}

namespace {

// The shot joins the two stations.
bool Joint(const survey::TVisee* v, const TPointSpeleo* a, const TPointSpeleo* b) {
  return v && ((v->PointStation == a && v->PointVise == b) || (v->PointStation == b && v->PointVise == a));
}

}  // namespace

bool SecondPointValide(const TPointSpeleo& P1, const TPointSpeleo& P2) {
  if (&P1 == &P2) return false;
  if (Joint(P1.ViseeAvant, &P1, &P2)) return false;
  for (const survey::TVisee* v : P1.LstVis)
    if (Joint(v, &P1, &P2)) return false;
  for (const survey::TVisee* v : P2.LstVis)
    if (Joint(v, &P1, &P2)) return false;
  return true;
}

bool LieJonction(TPointSpeleo& P1, TPointSpeleo& P2) {
  bool change = false;
  // An existing association is never overwritten, so a station already linked elsewhere keeps its
  // partner.
  if (!P1.PtBoucleAsso) {
    P1.PtBoucleAsso = &P2;
    change = true;
  }
  if (!P2.PtBoucleAsso) {
    P2.PtBoucleAsso = &P1;
    change = true;
  }
  return change;
}

survey::TBouclage* BoucleDuPoint(const TPointSpeleo* P) {
  if (!P) return nullptr;
  for (const auto& b : survey::ListeBouclages())
    if (b->ChercheBranche(P) >= 0) return b.get();
  return nullptr;
}

void DelieBoucle(survey::TBouclage& boucle) {
  for (const auto& b : boucle.BranchesBouclage)
    if (b->PtArrivee) b->PtArrivee->PtBoucleAsso = nullptr;
}

}  // namespace views
