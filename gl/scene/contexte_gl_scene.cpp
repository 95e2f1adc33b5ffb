/*
 * Gives the folder's one context, made on the first call and kept until the program ends.
 */
#include "gl/scene/contexte_gl_scene.h"

namespace gl {

TContexteGlScene& ContexteGlScene() {
  static TContexteGlScene contexte;
  return contexte;
}

}  // namespace gl
