#include "editor/windows/contexte_editor_windows.h"

#include <memory>

#include "platform/contextes.h"

namespace editor {

TContexteEditorWindows& ContexteEditorWindows() {
  static TContexteEditorWindows contexte;
  return contexte;
}

namespace {
[[maybe_unused]] const bool inscrit =
    platform::InscritContexte([] { return std::make_shared<GardeContexteEditorWindows>(); });
}  // namespace

}  // namespace editor
