/*
 * Runs the preview's page navigation. Each requested page is rendered by the page set into a
 * bitmap, which replaces the page image and sets the raster size in the view context. The fit
 * waits until the paint box has a size. CalageNotes is forced true while the preview lives and
 * given back by the destructor.
 */
#include "views/noyau_apercu.h"

#include <algorithm>
#include <utility>

#include "foundation/contexte_foundation.h"
#include "views/mise_en_page_semis.h"

namespace views {

TNoyauApercu::TNoyauApercu(survey::TReseauTenu reseau, TMiseEnPageSemis& vMiseEnPage)
    : TNoyauPage(std::move(reseau)), UneMep(vMiseEnPage), sauveCalageNotes_(CalageNotes) {
  CalageNotes = true;
}

TNoyauApercu::~TNoyauApercu() { CalageNotes = sauveCalageNotes_; }

// NbrePages plus one, so pages run from 0 to NbrePages().
int TNoyauApercu::NombrePages() const { return UneMep.NbrePages() + 1; }

void TNoyauApercu::InitDessin() { AffichePage(0); }

bool TNoyauApercu::AffichePage(int n) {
  if (NombrePages() <= 0) return false;
  n = std::clamp(n, 0, NombrePages() - 1);
  std::unique_ptr<platform::Canvas> image = UneMep.GenereApercu(n);
  if (image == nullptr) return false;
  auto& v = foundation::ContexteFoundation().Vue;
  v.LargeurRaster = image->Width();
  v.HauteurRaster = image->Height();
  ChangeImagePage(std::move(image));
  PageCourante = n;
  // The flag lets AppliqueVueDifferee fit later when the box has no size yet.
  vueDifferee_ = true;
  AppliqueVueDifferee();
  MajNavigation();
  return true;
}

void TNoyauApercu::AppliqueVueDifferee() {
  // Nothing happens while the paint box has no size; the flag stays set for a later call.
  if (!vueDifferee_ || LargeurBoite() <= 0 || HauteurBoite() <= 0) return;
  vueDifferee_ = false;
  AjustePage();
  Repeint();
}

void TNoyauApercu::NumPageBoxChange(int i) {
  if (i != PageCourante) AffichePage(i);
}

}  // namespace views
