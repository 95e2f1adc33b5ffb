/*
 * Draws a billboard quad each time the sprite renders. BuildList takes two axis vectors from the
 * current model-view matrix, (m.X.X, m.Y.X, m.Z.X) and (m.X.Y, m.Y.Y, m.Z.Y), and rescales them to
 * the half width and half height. It optionally rotates about (m.X.Z, m.Y.Z, m.Z.Z), then sends
 * four textured corners. Setters only notify a change; they do not mark a structure change. The
 * table registered at the end streams size, rotation, alpha and mirroring.
 */
#include "gl/scene/sprite.h"

#include <algorithm>
#include <cmath>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/extensions_and_entry_points.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/core/pipeline_transform.h"
#include "gl/core/state_cache.h"
#include "gl/scene/published.h"

namespace gl {

T3DSprite::T3DSprite(TComponent* owner) : T3DSceneObject(owner) {
  // Direct drawing runs BuildList at each render, which the axes taken from the current model-view
  // require.
  ObjectStyle.Inclut(T3DObjectStyle::osDirectDraw);
  ObjectStyle.Inclut(T3DObjectStyle::osNoVisibilityCulling);
}

void T3DSprite::StoreNotified(float& field, float value) {
  // An equal value returns silently, so repeating a set sends no notification.
  if (field == value) return;
  field = value;
  NotifyChange(this);
}

void T3DSprite::SetAlphaChannel(float value) {
  // For example, 1.4 becomes 1 and -0.2 becomes 0. The clamp comes before the equality test, so a
  // value that clamps to the current one notifies nothing.
  value = std::clamp(value, 0.0f, 1.0f);
  StoreNotified(FAlphaChannel, value);
}

void T3DSprite::SetMirrorU(bool value) {
  // Unlike StoreNotified, this notifies even when the value is unchanged; SetMirrorV and SetSize
  // do the same.
  FMirrorU = value;
  NotifyChange(this);
}

void T3DSprite::SetMirrorV(bool value) {
  FMirrorV = value;
  NotifyChange(this);
}

void T3DSprite::SetSize(float width, float height) {
  FWidth = width;
  FHeight = height;
  NotifyChange(this);
}

void T3DSprite::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DSprite*>(source)) {
    FWidth = other->FWidth;
    FHeight = other->FHeight;
    FRotation = other->FRotation;
    FAlphaChannel = other->FAlphaChannel;
  }
  T3DSceneObject::Assign(source);
}

TVector4f T3DSprite::AxisAlignedDimensionsUnscaled() {
  // The Z half-extent repeats the width's half; for example, width 2 and height 3 give (1, 1.5,
  // 1).
  return {std::fabs(FWidth) * 0.5f, std::fabs(FHeight) * 0.5f, std::fabs(FWidth) * 0.5f, 0};
}

namespace {

// v scaled to the given length; a zero vector stays zero.
TVector3f WithLength(const TVector3f& v, float length) {
  const float n = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
  // A zero vector is returned as it is instead of dividing by zero.
  if (n == 0) return v;
  const float f = length / n;
  return {v.X * f, v.Y * f, v.Z * f};
}

}  // namespace

void T3DSprite::BuildList(T3DRenderContextInfo& rci) {
  T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
  T3DMultitextureCoordinator* xgl = ContexteGlCore().vCurrentXGL;
  // Alpha 1 leaves the material untouched. Otherwise both faces get the alpha, so it holds
  // whichever face is drawn.
  if (FAlphaChannel != 1.0f) {
    rci.GLStates->SetGLMaterialAlphaChannel(GL_FRONT, FAlphaChannel);
    rci.GLStates->SetGLMaterialAlphaChannel(GL_BACK, FAlphaChannel);
  }
  const TMatrix4f& m = rci.PipelineTransformation->ModelViewMatrix();
  // Rescaling removes the model-view's own scale from the axes; for example, Width 2 gives ax a
  // length of 1 whatever the matrix scale.
  const TVector3f ax = WithLength({m.X.X, m.Y.X, m.Z.X}, FWidth * 0.5f);
  const TVector3f ay = WithLength({m.X.Y, m.Y.Y, m.Z.Y}, FHeight * 0.5f);
  const bool turned = FRotation != 0;
  // The matrix is pushed only when there is a rotation and popped after the quad. The rotation
  // axis comes from the same matrix as ax and ay.
  if (turned) {
    g.PushMatrix();
    g.Rotatef(FRotation, m.X.Z, m.Y.Z, m.Z.Z);
  }
  // s is 1 on the +ax side, t on the +ay side, unless mirrored.
  const float sPlus = FMirrorU ? 0.0f : 1.0f, tPlus = FMirrorV ? 0.0f : 1.0f;
  const struct {
    float u, v;
  } corners[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  g.Begin(GL_QUADS);
  for (const auto& c : corners) {
    // A positive corner gets sPlus and the other side its complement; for example, with MirrorU, s
    // is 0 at +ax and 1 at -ax.
    const float s = c.u > 0 ? sPlus : 1 - sPlus, t = c.v > 0 ? tPlus : 1 - tPlus;
    // Texture coordinates go to the multitexture coordinator when one exists, otherwise straight
    // to the GL entry point.
    if (xgl)
      xgl->TexCoord2f(s, t);
    else
      g.TexCoord2f(s, t);
    // Without negative zeros.
    const float p[3] = {c.u * ax.X + c.v * ay.X + 0.0f, c.u * ax.Y + c.v * ay.Y + 0.0f,
                        c.u * ax.Z + c.v * ay.Z + 0.0f};
    g.Vertex3fv(p);
  }
  g.End();
  if (turned) g.PopMatrix();
}

// --- Streaming ---------------------------------------------------------------------

namespace {

// AlphaChannel is written only when it differs from 1. Rotation is registered without a default
// value.
[[maybe_unused]] const bool registered = [] {
  using C = T3DSprite;
  RegisterStreamClass({"T3DSprite",
                       "T3DSceneObject",
                       [] { return new T3DSprite(nullptr); },
                       {SingleProperty<C>("Width", &C::Width, &C::SetWidth, 1),
                        SingleProperty<C>("Height", &C::Height, &C::SetHeight, 1),
                        SingleProperty<C>("Rotation", &C::Rotation, &C::SetRotation),
                        SingleProperty<C>("AlphaChannel", &C::AlphaChannel, &C::SetAlphaChannel, 1,
                                          TStoreRule::srWhenNotDefault),
                        BooleanProperty<C>("MirrorU", &C::MirrorU, &C::SetMirrorU, false),
                        BooleanProperty<C>("MirrorV", &C::MirrorV, &C::SetMirrorV, false)}});
  return true;
}();

}  // namespace

}  // namespace gl
