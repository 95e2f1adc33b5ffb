/*
 * Holds a scene buffer's fog settings and sends them to OpenGL in ApplyFog, which makes the
 * buffer's context current only if it is not already and releases it on every way out. The setters
 * send a change notice only for a different value; the colour setter sends one for any non-null
 * colour. In fdDefault mode, the driver's distance mode is read once into a scene-wide slot and
 * sent back on later calls.
 */
#include "gl/scene/fog.h"

#include "gl/core/exceptions.h"
#include "gl/scene/contexte_gl_scene.h"
#include "gl/scene/published.h"
#include "gl/scene/scene_buffer.h"

namespace gl {

// Any owner that is not a scene buffer leaves FSceneBuffer null and fails the assertion.
T3DFogEnvironment::T3DFogEnvironment(TPersistent* owner)
    : T3DUpdateAbleObject(owner), FSceneBuffer(dynamic_cast<T3DSceneBuffer*>(owner)) {
  Assert(FSceneBuffer != nullptr, "The owner of a fog environment must be a scene buffer");
  FFogColor = T3DColor::CreateInitialized(this, clrBlack);
}

T3DFogEnvironment::~T3DFogEnvironment() = default;

// There is no equality test, so even an identical colour sends a change notice.
void T3DFogEnvironment::SetFogColor(const T3DColor* value) {
  if (!value) return;
  FFogColor->Initialize(value->Color());
  NotifyChange(this);
}

// Each generated setter ignores an equal value, so repeated sets send no notice.
#define GL_FOG_SETTER(Name, Type, Field) \
  void T3DFogEnvironment::Set##Name(Type value) { \
    if (value == Field) return;                 \
    Field = value;                              \
    NotifyChange(this);                         \
  }
GL_FOG_SETTER(FogStart, float, FFogStart)
GL_FOG_SETTER(FogEnd, float, FFogEnd)
GL_FOG_SETTER(FogMode, TFogMode, FFogMode)
GL_FOG_SETTER(FogDistance, TFogDistance, FFogDistance)
#undef GL_FOG_SETTER

bool T3DFogEnvironment::IsAtDefaultValues() const {
  return FFogStart == 10 && FFogEnd == 1000 && FFogMode == TFogMode::fmLinear &&
         FFogDistance == TFogDistance::fdDefault;
}

void T3DFogEnvironment::ApplyFog() {
  T3DContext* context = FSceneBuffer->RenderingContext();
  if (!context) return;
  // made records whether this call activated the context, so that only then is it deactivated.
  const bool made = !context->Active();
  if (made) context->Activate();
  // The destructor runs on every return below, including the early one when the NV distance
  // extension is absent.
  struct TRelease {
    T3DContext* context;
    bool made;
    ~TRelease() {
      if (made) context->Deactivate();
    }
  } release{context, made};
  T3DExtensionsAndEntryPoints& g = context->GL();
  switch (FFogMode) {
    case TFogMode::fmLinear: g.Fogi(GL_FOG_MODE, GL_LINEAR); break;
    case TFogMode::fmExp:
      g.Fogi(GL_FOG_MODE, GL_EXP);
      g.Fogf(GL_FOG_DENSITY, FFogColor->Color().W);
      break;
    case TFogMode::fmExp2:
      g.Fogi(GL_FOG_MODE, GL_EXP2);
      g.Fogf(GL_FOG_DENSITY, FFogColor->Color().W);
      break;
  }
  // The colour goes out as four consecutive floats starting at X.
  g.Fogfv(GL_FOG_COLOR, &FFogColor->Color().X);
  g.Fogf(GL_FOG_START, FFogStart);
  g.Fogf(GL_FOG_END, FFogEnd);
  if (!g.NV_fog_distance) return;
  // A negative value means the driver's mode was not read yet; the first fdDefault call stores it
  // and sets nothing, and later ones send it back after fdEyeRadial or fdEyePlane changed it.
  int32_t& saved = ContexteGlScene().SavedFogDistanceMode;
  switch (FFogDistance) {
    case TFogDistance::fdDefault:
      if (saved < 0) {
        GLint mode = 0;
        g.GetIntegerv(GL_FOG_DISTANCE_MODE_NV, &mode);
        saved = mode;
      } else {
        g.Fogi(GL_FOG_DISTANCE_MODE_NV, saved);
      }
      break;
    case TFogDistance::fdEyeRadial: g.Fogi(GL_FOG_DISTANCE_MODE_NV, GL_EYE_RADIAL_NV); break;
    case TFogDistance::fdEyePlane: g.Fogi(GL_FOG_DISTANCE_MODE_NV, GL_EYE_PLANE_ABSOLUTE_NV); break;
    default: AssertionFailed("Unknown fog distance");
  }
}

// Another fog is copied with one notice and returns early; any other source goes to the base copy.
void T3DFogEnvironment::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DFogEnvironment*>(source)) {
    FFogColor->Initialize(other->FFogColor->Color());
    FFogStart = other->FFogStart;
    FFogEnd = other->FFogEnd;
    FFogMode = other->FFogMode;
    FFogDistance = other->FFogDistance;
    NotifyChange(this);
    return;
  }
  T3DUpdateAbleObject::Assign(source);
}

const std::vector<TPublishedProperty>& FogEnvironmentProperties() {
  using F = T3DFogEnvironment;
  static const std::vector<TPublishedProperty> properties = {
      ColorProperty<F>("FogColor", &F::FogColor),
      // Always written with the group: skipped at 0, a start or end of 0
      // would read back as 10 or 1000.
      SingleProperty<F>("FogStart", &F::FogStart, &F::SetFogStart, 10, TStoreRule::srAlways),
      SingleProperty<F>("FogEnd", &F::FogEnd, &F::SetFogEnd, 1000, TStoreRule::srAlways),
      EnumProperty<F>("FogMode", &F::FogMode, &F::SetFogMode, {"fmLinear", "fmExp", "fmExp2"}, TFogMode::fmLinear),
      EnumProperty<F>("FogDistance", &F::FogDistance, &F::SetFogDistance, {"fdDefault", "fdEyeRadial", "fdEyePlane"},
                      TFogDistance::fdDefault)};
  return properties;
}

}  // namespace gl
