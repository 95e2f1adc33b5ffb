/*
 * Keeps the library's single context as a function-local static, with its catalogue built on first
 * access. A guard swaps the whole context out and back; the guard is registered with the platform
 * at static initialisation.
 */
#include "projections/contexte_projections.h"

#include <memory>

#include "platform/contextes.h"
#include "projections/regions.h"

namespace projections {

TContexteProjections& ContexteProjections() {
  static TContexteProjections contexte;
  // Building the catalogue comes back here for the factory's tables: the
  // catalogue is set before it is filled.
  if (!contexte.Catalogue) {
    contexte.Catalogue = std::make_unique<TDonnees>();
    ConstruitCatalogueRegion(contexte, 0);
  }
  return contexte;
}

TDonnees& CatalogueProjections() { return *ContexteProjections().Catalogue; }

// The factory tables are copied, not moved, so the fresh catalogue is built with the same
// registrations. The catalogue slot is refilled before ConstruitCatalogueRegion, so a call back
// into ContexteProjections finds it non-null and does not build again.
GardeContexteProjections::GardeContexteProjections() {
  TContexteProjections& c = ContexteProjections();
  fabrique_ = c.Fabrique;
  catalogue_ = std::move(c.Catalogue);
  region_ = c.RegionCourante;
  liste_ = std::move(c.ListeRegionCourante);
  c.Catalogue = std::make_unique<TDonnees>();
  ConstruitCatalogueRegion(c, region_);
}

GardeContexteProjections::~GardeContexteProjections() {
  TContexteProjections& c = ContexteProjections();
  c.Catalogue = std::move(catalogue_);
  c.RegionCourante = region_;
  c.ListeRegionCourante = std::move(liste_);
  c.Fabrique = std::move(fabrique_);
}

namespace {
[[maybe_unused]] const bool inscrit =
    platform::InscritContexte([] { return std::make_shared<GardeContexteProjections>(); });
}  // namespace

}  // namespace projections
