#include "editor/contexte_editor.h"

#include <memory>

#include "platform/contextes.h"
#include "editor/config.h"
#include "editor/image_notes.h"
#include "editor/ports_editeur.h"

namespace editor {

TContexteEditor& ContexteEditor() {
  static TContexteEditor contexte;
  return contexte;
}

namespace {
[[maybe_unused]] const bool inscrit =
    platform::InscritContexte([] { return std::make_shared<GardeContexteEditor>(); });
}  // namespace

GardeAnnexes::GardeAnnexes() : sauve_(ContexteEditor().Annexes) {}
GardeAnnexes::~GardeAnnexes() { ContexteEditor().Annexes = sauve_; }

GardeCartes::GardeCartes() : sauve_(ContexteEditor().Cartes) {}
GardeCartes::~GardeCartes() { ContexteEditor().Cartes = sauve_; }

GardePortsEditeur::GardePortsEditeur() : sauve_(ContexteEditor().Ports) {}
GardePortsEditeur::~GardePortsEditeur() { ContexteEditor().Ports = sauve_; }

}  // namespace editor
