/*
 * Keeps the references held by layouts consistent when the network's caves or longitudinal
 * sections are removed or merged. Caves are referenced by position, sections by position within
 * their cave, and entrances by station index. CoupeLongRetiree and CaviteRetiree apply the
 * per-layout updates to the plan layouts and to every section layout of every cave. RetientEntrees
 * is called before stations are renumbered, and the function it returns is called afterwards to
 * restore the entrance numbers.
 */
#include "views/renumerotation_mise_en_page.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "drawing/annexe_cavite.h"
#include "drawing/donnees_coupe_long.h"
#include "foundation/catalogue.h"
#include "platform/dialogs.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "views/contexte_views.h"
#include "views/dessin_coupe_vert.h"
#include "views/mise_en_page.h"
#include "views/objets_mise_en_page.h"

namespace views {

// Deletes the blocks of the cave's section and shifts its later sections down one, then returns
// the number deleted. With sections 0 to 3 and section 1 removed, blocks of 1 go, 2 becomes 1 and
// 3 becomes 2. The walk runs backwards so that Delete does not skip an item.
int CoupeLongSupprimee(TMiseEnPage& mep, int32_t cavite, int32_t coupe) {
  int retires = 0;
  for (int i = mep.ListeCoupesAlti.Count() - 1; i >= 0; --i) {
    TCoupeAlti* c = mep.ListeCoupesAlti.UnObjet(i);
    if (c->CaviteRef != cavite) continue;
    if (c->CoupeRef == coupe) {
      mep.ListeCoupesAlti.Delete(i);
      ++retires;
    } else if (c->CoupeRef > coupe) {
      --c->CoupeRef;
    }
  }
  return retires;
}

namespace {

// Every later cave position among the caves not drawn and the reference
// moves one down.
void DecaleCavites(TMiseEnPage& mep, int32_t cavite) {
  for (int32_t& c : mep.ListeCavites)
    if (c > cavite) --c;
  if (mep.CavitRef > cavite) --mep.CavitRef;
}

}  // namespace

void CaviteSupprimee(TMiseEnPage& mep, int32_t cavite) {
  for (int i = mep.ListeCoupesAlti.Count() - 1; i >= 0; --i) {
    TCoupeAlti* c = mep.ListeCoupesAlti.UnObjet(i);
    if (c->CaviteRef == cavite)
      mep.ListeCoupesAlti.Delete(i);
    else if (c->CaviteRef > cavite)
      --c->CaviteRef;
  }
  // The erase must come before the shift: shifting first would turn cave+1 into cave, and those
  // entries would then be erased.
  std::erase(mep.ListeCavites, cavite);
  // Losing the reference cave also clears its entrance.
  if (mep.CavitRef == cavite) mep.CavitRef = mep.EntreeRef = -1;
  DecaleCavites(mep, cavite);
}

void CaviteFusionnee(TMiseEnPage& mep, int32_t cavite, int32_t heritiere, int32_t coupesHeritiere) {
  // The heir's position is taken before the removal; for example, removing cave 2 with heir 5
  // makes the heir 4.
  const int32_t nouvelle = heritiere > cavite ? heritiere - 1 : heritiere;
  for (TCoupeAlti* c : mep.ListeCoupesAlti) {
    if (c->CaviteRef == cavite) {
      c->CaviteRef = nouvelle;
      // Section 0 keeps its number, and any other section k becomes k + coupesHeritiere - 1. With
      // 3 heir sections, 1 becomes 3 and 2 becomes 4.
      if (c->CoupeRef > 0) c->CoupeRef += coupesHeritiere - 1;
    } else if (c->CaviteRef > cavite) {
      --c->CaviteRef;
    }
  }
  std::erase(mep.ListeCavites, cavite);
  // This is set to the pre-removal position, which DecaleCavites then shifts exactly as nouvelle
  // was. EntreeRef is kept.
  if (mep.CavitRef == cavite) mep.CavitRef = heritiere;
  DecaleCavites(mep, cavite);
}

namespace {

// Collects the plan layouts plus the layouts of every longitudinal section of every cave that has
// a drawing annex.
std::vector<TMiseEnPage*> ToutesMisesEnPage(const foundation::TListeFichierBase* plans, survey::TReseau& reseau) {
  std::vector<TMiseEnPage*> toutes = MisesEnPageDeListe(plans);
  for (survey::TCavite* c : reseau.Cavites)
    if (drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(c))
      for (drawing::TDonneesCoupeLong* coupe : a->LesCoupesLong)
        for (TMiseEnPage* m : MisesEnPageDeListe(&coupe->MisesEnPageCoupe)) toutes.push_back(m);
  return toutes;
}

}  // namespace

void CoupeLongRetiree(const foundation::TListeFichierBase* plans, survey::TReseau& reseau, int32_t cavite,
                      int32_t coupe, bool signale) {
  std::string mises;
  for (TMiseEnPage* m : ToutesMisesEnPage(plans, reseau))
    if (CoupeLongSupprimee(*m, cavite, coupe) > 0) mises += std::string(mises.empty() ? "" : ", ") + '"' + m->Design + '"';
  // The user hears of the open document's layouts only (a second document
  // read for an import is trimmed without a word).
  if (mises.empty() || !signale) return;
  // A cave or section that is not found leaves its mark in the message as an empty string.
  const survey::TCavite* c = reseau.UneCavite(cavite);
  const drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(c);
  const drawing::TDonneesCoupeLong* section = annexe ? annexe->UneCoupeLong(coupe) : nullptr;
  platform::Dialogs::Current().ShowMessage(
      platform::MessageKind::Information,
      foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::MepBlocsCoupeRetires),
                                  {section ? section->DesignCoupe : std::string(), c ? c->NomCavite : std::string(),
                                   mises}));
}

void CaviteRetiree(const foundation::TListeFichierBase* plans, survey::TReseau& reseau, int32_t cavite,
                   const survey::TCavite* heritiere) {
  // A null heir gives -1, so every layout simply drops the cave; a heir without an annex counts as
  // having 0 sections.
  const int32_t position = heritiere ? reseau.Cavites.IndexOf(heritiere) : -1;
  const drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(heritiere);
  const int32_t coupes = annexe ? annexe->NombreCoupesLong() : 0;
  for (TMiseEnPage* m : ToutesMisesEnPage(plans, reseau))
    if (position >= 0)
      CaviteFusionnee(*m, cavite, position, coupes);
    else
      CaviteSupprimee(*m, cavite);
}

// Records each entrance reference held by a layout or altitude section block, by address, with the
// station it names now. The returned function must run while those layouts and blocks still exist.
std::function<void()> RetientEntrees(const foundation::TListeFichierBase* plans, survey::TReseau& reseau) {
  struct Retenue {
    int32_t* numero;
    const survey::TPointSpeleo* point;
  };
  std::vector<Retenue> retenues;
  const auto retient = [&](int32_t& numero) {
    // Negative numbers name no station and are not recorded.
    if (numero >= 0) retenues.push_back({&numero, PointReseau(numero)});
  };
  for (TMiseEnPage* m : ToutesMisesEnPage(plans, reseau)) {
    retient(m->EntreeRef);
    for (TCoupeAlti* c : m->ListeCoupesAlti) retient(c->CAltEntreeRef);
  }
  return [retenues = std::move(retenues)] {
    // The stations are only compared here: one freed by the renumbering is
    // simply not found.
    const auto& index = survey::ContexteSurvey().PointsReseau.ListePointsReseau;
    // Builds the station-to-index map once, so each reference is found without scanning the list
    // again.
    std::unordered_map<const survey::TPointSpeleo*, int32_t> numeros;
    numeros.reserve(index.size());
    for (size_t i = 0; i < index.size(); ++i) numeros.emplace(index[i], static_cast<int32_t>(i));
    for (const Retenue& r : retenues) {
      const auto trouve = r.point ? numeros.find(r.point) : numeros.end();
      *r.numero = trouve == numeros.end() ? -1 : trouve->second;
    }
  };
}

}  // namespace views
