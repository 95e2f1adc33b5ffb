#include "gl/scene/contexte_gl_scene.h"

#include <memory>

#include "platform/contextes.h"

namespace gl {

TContexteGlScene& ContexteGlScene() {
  static TContexteGlScene context;
  return context;
}

namespace {
[[maybe_unused]] const bool inscrit =
    platform::InscritContexte([] { return std::make_shared<GardeContexteGlScene>(); });
}  // namespace

}  // namespace gl
