#include "gl/materials/contexte_gl_materials.h"

#include "platform/contextes.h"

namespace gl {

TContexteGlMaterials& ContexteGlMaterials() {
  static TContexteGlMaterials contexte;
  return contexte;
}

namespace {
[[maybe_unused]] const bool inscrit =
    platform::InscritContexte([] { return std::make_shared<GardeContexteGlMaterials>(); });
}  // namespace

}  // namespace gl
