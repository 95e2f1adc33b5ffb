/*
 * Resets a render context record to its defaults, then sets the draw state, every primitive from
 * mpTRIANGLES to mpPATCHES, and the two picking flags.
 */
#include "gl/core/render_context_info.h"

namespace gl {

T3DMeshPrimitives AllMeshPrimitives() {
  T3DMeshPrimitives all;
  for (int p = int(T3DMeshPrimitive::mpTRIANGLES); p <= int(T3DMeshPrimitive::mpPATCHES); ++p) {
    all.Inclut(T3DMeshPrimitive(p));
  }
  return all;
}

void PrepareRenderContextInfo(T3DRenderContextInfo& rci, T3DDrawState drawState) {
  rci = T3DRenderContextInfo{};
  rci.PrimitiveMask = AllMeshPrimitives();
  rci.DrawState = drawState;
  const bool picking = drawState == T3DDrawState::dsPicking;
  rci.IgnoreMaterials = picking;
  rci.Amalgamating = picking;
}

}  // namespace gl
