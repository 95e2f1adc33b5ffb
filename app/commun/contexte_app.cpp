/*
 * Holds the single TContexteApp, created on first use, and registers with the platform a guard
 * that saves the whole context and restores it.
 */
#include "app/commun/contexte_app.h"

#include <memory>

#include "platform/contextes.h"

namespace app {

TContexteApp& ContexteApp() {
  static TContexteApp contexte;
  return contexte;
}

GardeConfig::GardeConfig() : sauve_(ContexteApp().Config) {}
GardeConfig::~GardeConfig() { ContexteApp().Config = sauve_; }

namespace {
[[maybe_unused]] const bool inscrit = platform::InscritContexte([] { return std::make_shared<GardeContexteApp>(); });
}  // namespace

}  // namespace app
