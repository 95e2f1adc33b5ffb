#include "views/renumerotation_mise_en_page.h"

#include <vector>

#include "drawing/annexe_cavite.h"
#include "drawing/donnees_coupe_long.h"
#include "survey/cavite.h"
#include "survey/reseau.h"
#include "views/contexte_views.h"
#include "views/mise_en_page.h"
#include "views/objets_mise_en_page.h"

namespace views {

void CoupeLongSupprimee(TMiseEnPage& mep, int32_t cavite, int32_t coupe) {
  for (int i = mep.ListeCoupesAlti.Count() - 1; i >= 0; --i) {
    TCoupeAlti* c = mep.ListeCoupesAlti.UnObjet(i);
    if (c->CaviteRef != cavite) continue;
    if (c->CoupeRef == coupe)
      mep.ListeCoupesAlti.Delete(i);
    else if (c->CoupeRef > coupe)
      --c->CoupeRef;
  }
}

void CaviteSupprimee(TMiseEnPage& mep, int32_t cavite) {
  for (int i = mep.ListeCoupesAlti.Count() - 1; i >= 0; --i) {
    TCoupeAlti* c = mep.ListeCoupesAlti.UnObjet(i);
    if (c->CaviteRef == cavite)
      mep.ListeCoupesAlti.Delete(i);
    else if (c->CaviteRef > cavite)
      --c->CaviteRef;
  }
  std::erase(mep.ListeCavites, cavite);
  for (int32_t& c : mep.ListeCavites)
    if (c > cavite) --c;
  if (mep.CavitRef == cavite)
    mep.CavitRef = mep.EntreeRef = -1;
  else if (mep.CavitRef > cavite)
    --mep.CavitRef;
}

namespace {

std::vector<TMiseEnPage*> ToutesMisesEnPage(survey::TReseau& reseau) {
  std::vector<TMiseEnPage*> toutes = MisesEnPageDeListe(ContexteViews().MisesEnPage.ListesMisesEnPage[0]);
  for (survey::TCavite* c : reseau.Cavites)
    if (drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(c))
      for (drawing::TDonneesCoupeLong* coupe : a->LesCoupesLong)
        for (TMiseEnPage* m : MisesEnPageDeListe(&coupe->MisesEnPageCoupe)) toutes.push_back(m);
  return toutes;
}

}  // namespace

void CoupeLongSupprimee(survey::TReseau& reseau, int32_t cavite, int32_t coupe) {
  for (TMiseEnPage* m : ToutesMisesEnPage(reseau)) CoupeLongSupprimee(*m, cavite, coupe);
}

void CaviteSupprimee(survey::TReseau& reseau, int32_t cavite) {
  for (TMiseEnPage* m : ToutesMisesEnPage(reseau)) CaviteSupprimee(*m, cavite);
}

}  // namespace views
