/*
 * Keeps the one materials context as a function-local static. During static initialisation it
 * registers the three material classes in the core registry, and it gives the platform a factory
 * for the context-saving guard.
 */
#include "gl/materials/contexte_gl_materials.h"

#include "gl/core/contexte_gl_core.h"
#include "gl/materials/material_library.h"
#include "gl/materials/shader.h"
#include "platform/contextes.h"

namespace gl {

TContexteGlMaterials& ContexteGlMaterials() {
  static TContexteGlMaterials contexte;
  return contexte;
}

void RegisterMaterialClasses(TClassRegistry& classes) {
  classes.Register("T3DMaterialLibrary", [] { return std::unique_ptr<TPersistent>(new T3DMaterialLibrary(nullptr)); });
  classes.Register("T3DMaterial", [] { return std::unique_ptr<TPersistent>(new T3DMaterial(nullptr)); });
  classes.Register("T3DShader", [] { return std::unique_ptr<TPersistent>(new T3DShader(nullptr)); });
}

namespace {
// The classes forms stream by name, registered when the program starts.
[[maybe_unused]] const bool registered = (RegisterMaterialClasses(ContexteGlCore().Classes), true);
// The platform receives a factory rather than a guard, so each guard it makes copies the context
// when created and puts it back when destroyed.
[[maybe_unused]] const bool inscrit =
    platform::InscritContexte([] { return std::make_shared<GardeContexteGlMaterials>(); });
}  // namespace

}  // namespace gl
