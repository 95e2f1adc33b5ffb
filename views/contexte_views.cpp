#include "views/contexte_views.h"

#include <memory>

#include "platform/contextes.h"
#include "views/ports_vues.h"

namespace views {

TContexteViews& ContexteViews() {
  static TContexteViews contexte;
  return contexte;
}






namespace {
[[maybe_unused]] const bool inscrit =
    platform::InscritContexte([] { return std::make_shared<GardeContexteViews>(); });
}  // namespace

GardePortsVues::GardePortsVues() : sauve_(ContexteViews().Ports) {}
GardePortsVues::~GardePortsVues() { ContexteViews().Ports = sauve_; }

}  // namespace views
