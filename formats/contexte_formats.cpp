/*
 * Holds the single formats context as a function-local static, registers a whole-context save
 * guard with the platform, and defines the guards that copy one member aside and restore it on
 * destruction.
 */
#include "formats/contexte_formats.h"

#include <memory>

#include "platform/contextes.h"
#include "formats/export/ports_export.h"
#include "formats/import/galeries_import.h"
#include "formats/import/import_autres.h"

namespace formats {

TContexteFormats& ContexteFormats() {
  // Built on first call, so the registration below can reach it during static initialization.
  static TContexteFormats contexte;
  return contexte;
}




namespace {
// Registers, at static initialization, a factory of GardeContexteFormats: each object it makes
// copies the whole context and writes it back when the last owner releases it.
[[maybe_unused]] const bool inscrit =
    platform::InscritContexte([] { return std::make_shared<GardeContexteFormats>(); });
}  // namespace

// Restores by assignment, so every change made to FenetresExport while the guard lives is undone;
// nested guards restore in reverse order of creation.
GardePortsExport::GardePortsExport() : sauve_(ContexteFormats().FenetresExport) {}
GardePortsExport::~GardePortsExport() { ContexteFormats().FenetresExport = sauve_; }

GardePortsImport::GardePortsImport() : sauve_(ContexteFormats().FenetresImport) {}
GardePortsImport::~GardePortsImport() { ContexteFormats().FenetresImport = sauve_; }

GardeImport::GardeImport() : sauve_(ContexteFormats().Import) {}
GardeImport::~GardeImport() { ContexteFormats().Import = sauve_; }

}  // namespace formats
