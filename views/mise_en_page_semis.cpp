/*
 * Edits the page grid of one layout on a drawing layer. DefautMep holds the pages being edited,
 * and each page has a frame object on UnCalque that is recreated or repositioned whenever the page
 * moves, turns or changes scale. Page sizes come from the global print scale and the current paper
 * format, so these must be set before pages are computed. ChargeMiseEnPage replaces the edited
 * layout with a deep copy, and SauveMiseEnPage copies it back out without the frames. PageActive
 * and NumPageActive track the selected page, and ActivePage renumbers the pages.
 */
#include "views/mise_en_page_semis.h"

#include <algorithm>
#include <unordered_set>

#include "drawing/calque.h"
#include "drawing/deplacable.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "views/contexte_views.h"
#include "views/dessin_page_semis.h"

namespace views {

// The active-layout flag is saved and forced to true, then restored when the guard ends.
GardeMiseEnPageActive::GardeMiseEnPageActive() : sauve_(ContexteViews().Visu.MiseEnPageActive) {
  ContexteViews().Visu.MiseEnPageActive = true;
}

GardeMiseEnPageActive::~GardeMiseEnPageActive() { ContexteViews().Visu.MiseEnPageActive = sauve_; }

TMiseEnPageSemis::TMiseEnPageSemis(drawing::TCalque* VCalque, int32_t ValEchelle)
    : DefautMep(std::make_unique<TMiseEnPage>()), EditionMep(std::make_unique<TMiseEnPage>()), UnCalque(VCalque) {
  // The scale must be set before CreePage, because CalculeBasPage reads it.
  foundation::ContexteFoundation().Impression.EchellePrn = ValEchelle;
  CreePage();
}

TMiseEnPageSemis::~TMiseEnPageSemis() {
  if (UnCalque == nullptr) return;
  // Only this editor's page frames are removed from the layer; other drawn objects stay.
  std::unordered_set<const drawing::TObjetDessin*> cadres;
  for (const TPageSemis* page : DefautMep->ListePages)
    if (page->UnDessinPage) cadres.insert(page->UnDessinPage);
  std::erase_if(UnCalque->ObjetsDessines, [&](const auto& o) { return cadres.contains(o.get()); });
  UnCalque->Modifie();
  UnCalque->CalqueModifie = true;
}

void TMiseEnPageSemis::CalculeBasPage(TPageSemis& UnePage) {
  const double E = foundation::ContexteFoundation().Impression.EchellePrn;
  const TValFormat& format = ContexteViews().Formats.ValFormatCourant;
  // LPageReal and HPageReal are in metres, so multiplying by the scale gives ground size. With L =
  // 0.2, H = 0.29 and scale 500, a portrait page is 140 by 100 and a landscape page is 95 by
  // 142.5.
  const double L = format.LPageReal, H = format.HPageReal;
  // The header band lies above the drawing in both orientations, so it comes
  // off the page's height: a landscape page taking the sheet's whole short
  // side would put its lower edge the band below the printable area.
  if (UnePage.Vertical) {
    UnePage.DimHpage = (H - 0.01) * E;
    UnePage.DimLpage = E * L;
  } else {
    UnePage.DimHpage = (L - 0.01) * E;
    UnePage.DimLpage = (H - 0.005) * E;
  }
  // The bottom corner lies right of and below the top corner, since Y grows upwards.
  UnePage.PointBasReel.X = UnePage.PointHautReel.X + UnePage.DimLpage;
  UnePage.PointBasReel.Y = UnePage.PointHautReel.Y - UnePage.DimHpage;
}

void TMiseEnPageSemis::ActivePage(TPageSemis* VPage) {
  // A null VPage, or one not in the list, leaves no active page and sets NumPageActive to -1.
  // Every page gets a 1-based number.
  NumPageActive = -1;
  int i = 0;
  for (TPageSemis* page : DefautMep->ListePages) {
    page->NumPage = i + 1;
    page->Active = page == VPage;
    if (page->Active) NumPageActive = i;
    ++i;
  }
  PageActive = VPage;
}

void TMiseEnPageSemis::CreeCadre(TPageSemis& page) {
  page.UnDessinPage = nullptr;
  if (UnCalque == nullptr) return;
  auto cadre = std::make_unique<TDessinPageSemis>(&page);
  cadre->InitDimensions();
  // The page stores the frame's address on the layer. Without a layer, the page has no frame.
  page.UnDessinPage = UnCalque->AjouteObjet(std::move(cadre));
  UnCalque->CalqueModifie = true;
}

void TMiseEnPageSemis::ReplaceCadre(TPageSemis& page) {
  if (auto* cadre = dynamic_cast<drawing::TDessinDeplacable*>(page.UnDessinPage)) {
    cadre->InitDimensions();
    if (cadre->CalqueObjet) cadre->CalqueObjet->CalqueModifie = true;
  }
}

// A new page is shifted half a page right and down from the active or last page, takes its
// orientation, and is inserted just after it. With no pages, it is placed at screen point (1, 1).
TPageSemis* TMiseEnPageSemis::CreePage() {
  auto nouvelle = std::make_unique<TPageSemis>();
  TPageSemis* modele = PageActive ? PageActive : DerPage();
  if (modele == nullptr) {
    foundation::EcranVersPtTopo(foundation::TPoint{1, 1}, nouvelle->PointHautReel);
  } else {
    nouvelle->PointHautReel = modele->PointHautReel;
    nouvelle->PointHautReel.X += modele->DimLpage / 2;
    nouvelle->PointHautReel.Y -= modele->DimHpage / 2;
    nouvelle->Vertical = modele->Vertical;
  }
  CalculeBasPage(*nouvelle);
  TPageSemis* page = modele == nullptr
                         ? DefautMep->ListePages.Add(std::move(nouvelle))
                         : DefautMep->ListePages.Insert(DefautMep->ListePages.IndexOf(modele) + 1, std::move(nouvelle));
  ActivePage(page);
  CreeCadre(*page);
  DefautMep->ModifMEP = true;
  return page;
}

void TMiseEnPageSemis::SupprimePage() {
  auto& pages = DefautMep->ListePages;
  const int i = PageActive ? pages.IndexOf(PageActive) : -1;
  // The last remaining page cannot be deleted. The page before becomes active, or the second page
  // when the first is deleted.
  if (pages.Count() <= 1 || i < 0) return;
  TPageSemis* suivante = pages.UnObjet(i == 0 ? 1 : i - 1);
  if (UnCalque && PageActive->UnDessinPage) {
    UnCalque->SupprimeObjet(PageActive->UnDessinPage);
    UnCalque->CalqueModifie = true;
  }
  pages.Delete(i);
  // PageActive is cleared because it points at the page that was just deleted.
  PageActive = nullptr;
  ActivePage(suivante);
  DefautMep->ModifMEP = true;
}

void TMiseEnPageSemis::RenumerotePage(int NouvNum) {
  auto& pages = DefautMep->ListePages;
  const int i = PageActive ? pages.IndexOf(PageActive) : -1;
  if (i < 0) return;
  // The new number is clamped to the page count. With 5 pages, 9 becomes position 5 (index 4).
  const int vers = std::clamp(NouvNum, 1, pages.Count()) - 1;
  if (vers == i) return;
  pages.Insert(vers, pages.Extract(i));
  ActivePage(PageActive);
  // The order of the pages is saved with the layout.
  DefautMep->ModifMEP = true;
}

void TMiseEnPageSemis::ChangeEchelle(int32_t VEchelle) {
  int32_t& echelle = foundation::ContexteFoundation().Impression.EchellePrn;
  // Setting the same scale again does not mark the layout as modified.
  if (VEchelle == echelle) return;
  echelle = VEchelle;
  ChangeDimPages();
}

void TMiseEnPageSemis::ChangeDimPages() {
  for (TPageSemis* page : DefautMep->ListePages) {
    CalculeBasPage(*page);
    ReplaceCadre(*page);
  }
  DefautMep->ModifMEP = true;
}

void TMiseEnPageSemis::TournePage(TPageSemis* VPage) {
  if (VPage == nullptr) return;
  VPage->Vertical = !VPage->Vertical;
  CalculeBasPage(*VPage);
  ReplaceCadre(*VPage);
  DefautMep->ModifMEP = true;
}

// The whole layer is emptied, not only the page frames, and a frame is then built for each copied
// page.
void TMiseEnPageSemis::ChargeMiseEnPage(const TMiseEnPage& VMep) {
  if (UnCalque) {
    UnCalque->ObjetsDessines.clear();
    UnCalque->Modifie();
    UnCalque->CalqueModifie = true;
  }
  // The frames are gone: no page may point at one while the copy runs.
  for (TPageSemis* page : DefautMep->ListePages) page->UnDessinPage = nullptr;
  PageActive = nullptr;
  NumPageActive = -1;
  CopieMiseEnPage(VMep, *DefautMep, true);
  for (TPageSemis* page : DefautMep->ListePages) {
    CalculeBasPage(*page);
    CreeCadre(*page);
  }
  DefautMep->InitMEP = false;
  // A loaded layout without pages gets a default page, but its modified state stays as it was
  // loaded.
  if (DefautMep->ListePages.Vide()) {
    const bool modifiee = DefautMep->ModifMEP;
    CreePage();
    DefautMep->ModifMEP = modifiee;
  }
  ActivePage(DerPage());
}

bool TMiseEnPageSemis::SauveMiseEnPage(TMiseEnPage*& LaMeP) {
  foundation::TListeFichierBase* liste = nullptr;
  // When a new layout is needed, it goes to the list of the current drawing kind. Without that
  // list, false is returned and LaMeP stays null.
  if (LaMeP == nullptr) {
    liste = ContexteViews().MisesEnPage.Liste(foundation::ContexteFoundation().Vue.TypeDessinCourant);
    if (liste == nullptr) return false;
  }
  // The flags are cleared before the copy, so both the editor and the saved layout read as
  // unmodified.
  DefautMep->ModifMEP = false;
  DefautMep->InitMEP = false;
  if (LaMeP == nullptr) LaMeP = AjouteMiseEnPage(*liste, std::make_unique<TMiseEnPage>());
  CopieMiseEnPage(*DefautMep, *LaMeP, true);
  // Frames belong to the editor's layer, so the saved pages do not point at them.
  for (TPageSemis* page : LaMeP->ListePages) page->UnDessinPage = nullptr;
  return true;
}

bool TMiseEnPageSemis::CreeSousPages() {
  bool ok = true;
  // Every page is tried even after one fails, and the result is false if any page failed.
  for (TPageSemis* page : DefautMep->ListePages) ok = page->CreeSousPages() && ok;
  return ok;
}

}  // namespace views
