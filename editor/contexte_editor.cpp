/*
 * Holds the single editor context and registers two hooks at static initialisation: a factory of
 * GardeContexteEditor given to the platform, and a network-removal hook that clears the font being
 * placed when that network holds it. Each Garde class copies its part of the context on
 * construction and copies it back on destruction.
 */
#include "editor/contexte_editor.h"

#include <memory>

#include "platform/contextes.h"
#include "drawing/fonte.h"
#include "editor/config.h"
#include "editor/image_notes.h"
#include "editor/ports_editeur.h"
#include "survey/reseau.h"

namespace editor {

TContexteEditor& ContexteEditor() {
  static TContexteEditor contexte;
  return contexte;
}

namespace {
[[maybe_unused]] const bool inscrit =
    platform::InscritContexte([] { return std::make_shared<GardeContexteEditor>(); });

// A network that goes: the font of the text being placed, when it is an
// entry of its library.
[[maybe_unused]] const bool oubli = survey::InscritOubliReseau([](const survey::TReseau& reseau) {
  drawing::TFontObjetType*& fonte = ContexteEditor().Texte.FonteSaisie;
  if (reseau.DetientMotif(fonte)) fonte = nullptr;
});
}  // namespace

GardeAnnexes::GardeAnnexes() : sauve_(ContexteEditor().Annexes) {}
GardeAnnexes::~GardeAnnexes() { ContexteEditor().Annexes = sauve_; }

GardeCartes::GardeCartes() : sauve_(ContexteEditor().Cartes) {}
GardeCartes::~GardeCartes() { ContexteEditor().Cartes = sauve_; }

GardePortsEditeur::GardePortsEditeur() : sauve_(ContexteEditor().Ports) {}
GardePortsEditeur::~GardePortsEditeur() { ContexteEditor().Ports = sauve_; }

}  // namespace editor
