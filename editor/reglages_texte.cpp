/*
 * A guard copies the editor's text settings when built and writes them back when destroyed.
 */
#include "editor/reglages_texte.h"

#include "editor/contexte_editor.h"

namespace editor {

GardeReglagesTexte::GardeReglagesTexte() : sauve_(ContexteEditor().Texte) {}
// Every change made meanwhile is undone, FonteSaisie included.
GardeReglagesTexte::~GardeReglagesTexte() { ContexteEditor().Texte = sauve_; }

}  // namespace editor
