/*
 * Keeps the process-wide table of widget makers, looked up by exact name, and gives the platform a
 * maker for a guard that saves the table and puts it back when the guard is destroyed.
 */
#include "gl/scene/windows/contexte_gl_scene_windows.h"

#include <memory>

#include "platform/contextes.h"

namespace gl {

TContexteGlSceneWindows& ContexteGlSceneWindows() {
  // The table is made on first use, so registrations from other files' static initialisers can
  // fill it.
  static TContexteGlSceneWindows context;
  return context;
}

void RegisterWidgetClass(const std::string& name, T3DWidgetMaker maker) {
  ContexteGlSceneWindows().WidgetClasses.insert_or_assign(name, std::move(maker));
}

const T3DWidgetMaker* FindWidgetClass(std::string_view name) {
  auto it = ContexteGlSceneWindows().WidgetClasses.find(name);
  return it == ContexteGlSceneWindows().WidgetClasses.end() ? nullptr : &it->second;
}

namespace {
[[maybe_unused]] const bool inscrit =
    platform::InscritContexte([] { return std::make_shared<GardeContexteGlSceneWindows>(); });
}  // namespace

}  // namespace gl
