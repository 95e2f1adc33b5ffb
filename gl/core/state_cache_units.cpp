// The state cache's materials, lights and texture units.
#include <cmath>
#include <cstring>
#include <numbers>

#include "gl/core/color.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/state_cache.h"
#include "gl/core/utils.h"

namespace gl {

namespace {

T3DExtensionsAndEntryPoints& GL() { return *ContexteGlCore().vCurrentGL; }

// Slots of each face's four-colour row in FFrontBackColors; the constructor, the setters and the
// getters all index with these names, so the order only has to agree among them.
enum TColour { cEmission, cAmbient, cDiffuse, cSpecular };

// SameRGB ignores W. SameRGBA compares all four components by exact float equality.
bool SameRGB(const TVector4f& a, const TVector4f& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; }
bool SameRGBA(const TVector4f& a, const TVector4f& b) { return SameRGB(a, b) && a.W == b.W; }

// The face index of an OpenGL face: the back's 1, the front's 0.
int FaceIndex(GLenum face) { return face == GL_BACK ? 1 : 0; }

// Any cull mode other than front or back fails the assertion. The GLenum overload above instead
// sends every non-back value, GL_FRONT_AND_BACK included, to the front slot 0.
int FaceIndex(T3DCullFaceMode face) {
  Assert(face == T3DCullFaceMode::cmFront || face == T3DCullFaceMode::cmBack, "Only cmFront or cmBack supported");
  return face == T3DCullFaceMode::cmBack ? 1 : 0;
}

void CheckLight(int light) { Assert(light >= 0 && light < T3DStateCache::LightCount, "Light number out of range"); }

void CheckUnit(int unit) {
  Assert(unit >= 0 && unit < T3DStateCache::TextureUnitCount, "Texture unit out of range");
}

// OpenGL defines GL_LIGHTi as GL_LIGHT0 + i, so light 3 gives GL_LIGHT0 + 3.
GLenum LightName(int light) { return GL_LIGHT0 + static_cast<GLenum>(light); }

}  // namespace

// Seeds the caches with starting values. A later setter that is called outside a list with an
// equal value sends nothing, so these values stand for what the context is taken to hold.
T3DStateCache::T3DStateCache() {
  for (auto& face : FFrontBackColors) {
    face[cEmission] = clrBlack;
    face[cAmbient] = clrGray20;
    face[cDiffuse] = clrGray80;
    face[cSpecular] = clrBlack;
  }
  for (int i = 0; i < LightCount; ++i) {
    FLightStates.Position[i] = {0, 0, 0, 0};
    FLightStates.Ambient[i] = clrBlack;
    // Only light 0 starts with white diffuse and specular, as in fixed-function OpenGL; the others
    // start black.
    FLightStates.Diffuse[i] = i == 0 ? clrWhite : clrBlack;
    FLightStates.Specular[i] = i == 0 ? clrWhite : clrBlack;
    FLightStates.SpotDirection[i] = {0, 0, -1, 0};
    // X holds the cosine of the cutoff and Y the spot exponent. -1 is cos 180°, matching the
    // FSpotCutoff of 180 set below.
    FLightStates.SpotCosCutoffExponent[i] = {-1, 0, 0, 0};
    FLightStates.Attenuation[i] = {0, 0, 0, 0};
    FSpotCutoff[i] = 180;
  }
}

// --- Materials ---------------------------------------------------------------------

void T3DStateCache::SetGLMaterialColors(T3DCullFaceMode face, const TVector4f& emission, const TVector4f& ambient,
                                        const TVector4f& diffuse, const TVector4f& specular, GLint shininess) {
  // f indexes the cache and glFace is what OpenGL is told; both come from the same cull mode.
  const int f = FaceIndex(face);
  const GLenum glFace = GLValue(face);
  T3DExtensionsAndEntryPoints& g = GL();
  TVector4f* cached = FFrontBackColors[f];
  // Inside a display list the colour cache and shininess cache are not written; only
  // MaterialSentInList decides which values the list skips.
  if (FInsideList) {
    // With repeats skipped, a value the list already sent for this face is
    // left out; the others are sent in full (four components).
    const GLfloat shine[4] = {static_cast<GLfloat>(shininess), 0, 0, 0};
    // Shininess is put into a four-float block the size of a colour before the check, e.g. 32
    // becomes {32, 0, 0, 0}.
    if (!MaterialSentInList(&FFrontBackShininess[f], shine, sizeof shine)) {
      Note(T3DStateType::sttLighting);
      g.Materiali(glFace, GL_SHININESS, shininess);
    }
    // These are parallel tables: colours[i] pairs a caller's value with its OpenGL name and
    // which[i] gives its cache slot, so index 1 pairs ambient with cAmbient.
    const std::pair<const TVector4f*, GLenum> colours[] = {
        {&emission, GL_EMISSION}, {&ambient, GL_AMBIENT}, {&diffuse, GL_DIFFUSE}, {&specular, GL_SPECULAR}};
    const int which[] = {cEmission, cAmbient, cDiffuse, cSpecular};
    for (int i = 0; i < 4; ++i) {
      if (MaterialSentInList(&cached[which[i]], colours[i].first, sizeof(TVector4f))) continue;
      Note(T3DStateType::sttLighting);
      g.Materialfv(glFace, colours[i].second, &colours[i].first->X);
    }
    return;
  }
  // Outside a list each value is compared with the cache and sent only when it differs. The cache
  // is written before the GL call, so it matches what OpenGL was told.
  if (FFrontBackShininess[f] != shininess) {
    FFrontBackShininess[f] = shininess;
    g.Materiali(glFace, GL_SHININESS, shininess);
  }
  // send passes the address of the cached copy, which has just been set to the caller's colour.
  auto send = [&](int which, const TVector4f& colour, GLenum name, bool differs) {
    if (!differs) return;
    cached[which] = colour;
    g.Materialfv(glFace, name, &cached[which].X);
  };
  // Emission, ambient and specular compare RGB only, so a call that changes only their alpha
  // leaves both the cache and OpenGL as they were. Diffuse compares all four components.
  send(cEmission, emission, GL_EMISSION, !SameRGB(cached[cEmission], emission));
  send(cAmbient, ambient, GL_AMBIENT, !SameRGB(cached[cAmbient], ambient));
  send(cDiffuse, diffuse, GL_DIFFUSE, !SameRGBA(cached[cDiffuse], diffuse));
  send(cSpecular, specular, GL_SPECULAR, !SameRGB(cached[cSpecular], specular));
}

// Changes only the alpha of the face's diffuse colour and keeps the cached RGB.
void T3DStateCache::SetGLMaterialAlphaChannel(GLenum face, GLfloat alpha) {
  T3DExtensionsAndEntryPoints& g = GL();
  // Without lighting, OpenGL colours vertices from the current colour, so the alpha goes there:
  // GL_CURRENT_COLOR is read back, W is replaced and the colour is resent. The material cache is
  // not touched.
  if (!FStates.Contient(T3DState::stLighting)) {
    TVector4f colour{};
    g.GetFloatv(GL_CURRENT_COLOR, &colour.X);
    colour.W = alpha;
    g.Color4fv(&colour.X);
    return;
  }
  // GL_FRONT_AND_BACK resolves to the front slot through FaceIndex.
  TVector4f& diffuse = FFrontBackColors[FaceIndex(face)][cDiffuse];
  // In a list, the cached RGB is sent with the new alpha on every call, and the cache is left
  // unchanged.
  if (FInsideList) {
    Note(T3DStateType::sttLighting);
    const TVector4f sent = {diffuse.X, diffuse.Y, diffuse.Z, alpha};
    g.Materialfv(face, GL_DIFFUSE, &sent.X);
    return;
  }
  // Exact float compare: setting alpha 0.5 after 0.5 returns here with no GL call.
  if (diffuse.W == alpha) return;
  diffuse.W = alpha;
  g.Materialfv(face, GL_DIFFUSE, &diffuse.X);
}

void T3DStateCache::SetGLMaterialDiffuseColor(GLenum face, const TVector4f& diffuse) {
  T3DExtensionsAndEntryPoints& g = GL();
  // Unlit, the whole colour becomes the current vertex colour and is not cached.
  if (!FStates.Contient(T3DState::stLighting)) {
    g.Color4fv(&diffuse.X);
    return;
  }
  TVector4f& cached = FFrontBackColors[FaceIndex(face)][cDiffuse];
  if (FInsideList) {
    // For a single face, a repeat within the list is skipped. For GL_FRONT_AND_BACK the list's
    // record is cleared and the colour is always sent, since one call sets both faces.
    if (face != GL_FRONT_AND_BACK && MaterialSentInList(&cached, &diffuse, sizeof diffuse)) return;
    if (face == GL_FRONT_AND_BACK) ForgetListMaterial();
    Note(T3DStateType::sttLighting);
  } else {
    // Outside a list, GL_FRONT_AND_BACK is compared with and stored in the front slot only.
    if (SameRGBA(cached, diffuse)) return;
    cached = diffuse;
  }
  g.Materialfv(face, GL_DIFFUSE, &diffuse.X);
}

// The getters return references into the cache. After ResetGLMaterialColors or ForgetMaterial
// these hold the 0x7F fill until a setter stores a colour.
const TVector4f& T3DStateCache::GetMaterialEmission(T3DCullFaceMode face) const {
  return FFrontBackColors[FaceIndex(face)][cEmission];
}
const TVector4f& T3DStateCache::GetMaterialAmbient(T3DCullFaceMode face) const {
  return FFrontBackColors[FaceIndex(face)][cAmbient];
}
const TVector4f& T3DStateCache::GetMaterialDiffuse(T3DCullFaceMode face) const {
  return FFrontBackColors[FaceIndex(face)][cDiffuse];
}
const TVector4f& T3DStateCache::GetMaterialSpecular(T3DCullFaceMode face) const {
  return FFrontBackColors[FaceIndex(face)][cSpecular];
}
GLint T3DStateCache::GetMaterialShininess(T3DCullFaceMode face) const { return FFrontBackShininess[FaceIndex(face)]; }

// Sends the default material to both faces, then fills the colour cache so the next colour setter
// for either face resends. Shininess is cached as 0 because 0 was just sent.
void T3DStateCache::ResetGLMaterialColors() {
  T3DExtensionsAndEntryPoints& g = GL();
  g.Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &clrGray20.X);
  g.Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &clrGray80.X);
  g.Materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, &clrBlack.X);
  g.Materialfv(GL_FRONT_AND_BACK, GL_EMISSION, &clrBlack.X);
  g.Materiali(GL_FRONT_AND_BACK, GL_SHININESS, 0);
  std::memset(FFrontBackColors, 0x7F, sizeof FFrontBackColors);
  FFrontBackShininess[0] = FFrontBackShininess[1] = 0;
}

// 0x7F in every colour byte is no colour a material is given; no shininess
// is negative.
void T3DStateCache::ForgetMaterial() {
  std::memset(FFrontBackColors, 0x7F, sizeof FFrontBackColors);
  FFrontBackShininess[0] = FFrontBackShininess[1] = -1;
}

// --- Lights --------------------------------------------------------------------------

int T3DStateCache::MaxLights() {
  // Zero means not yet queried, so GL_MAX_LIGHTS is fetched on the first call and kept after that.
  if (FMaxLights == 0) GL().GetIntegerv(GL_MAX_LIGHTS, &FMaxLights);
  return FMaxLights;
}

// Every light change ends here. It marks the shader copy stale for GetLightStateAsAddress and
// calls the listener if one is set.
void T3DStateCache::LightsChanged() {
  FShaderLightStatesChanged = true;
  if (OnLightsChanged) OnLightsChanged(this);
}

bool T3DStateCache::GetLightEnabling(int light) const {
  CheckLight(light);
  return FLightEnabling[light];
}

void T3DStateCache::SetLightEnabling(int light, bool enabled) {
  CheckLight(light);
  // In a list the call is always recorded and sent, and the cached flag is not changed.
  if (FInsideList) {
    Note(T3DStateType::sttLighting);
  } else {
    if (FLightEnabling[light] == enabled) return;
    FLightEnabling[light] = enabled;
  }
  // OpenGL's enable state is touched only when FFFPLight is set; the cache and the index list are
  // kept either way.
  if (FFFPLight) {
    if (enabled) {
      GL().Enable(LightName(light));
    } else {
      GL().Disable(LightName(light));
    }
  }
  // FLightIndices is rebuilt from the cached flags in ascending order. With lights 2 and 5 enabled
  // it holds {2, 5} and FLightNumber is 2. Inside a list the flags are unchanged, so the rebuild
  // gives the same result.
  FLightNumber = 0;
  for (int i = 0; i < LightCount; ++i) {
    if (FLightEnabling[i]) FLightIndices[FLightNumber++] = i;
  }
  LightsChanged();
}

namespace {

// A list-aware light value: outside a list an equal value does nothing;
// true when the value is to be sent (stored first outside a list).
template <class T>
bool ChangeLightValue(bool insideList, T& cached, const T& value, bool same) {
  if (insideList) return true;
  if (same) return false;
  cached = value;
  return true;
}

}  // namespace

const TVector4f& T3DStateCache::GetLightAmbient(int light) const {
  CheckLight(light);
  return FLightStates.Ambient[light];
}
const TVector4f& T3DStateCache::GetLightDiffuse(int light) const {
  CheckLight(light);
  return FLightStates.Diffuse[light];
}
const TVector4f& T3DStateCache::GetLightSpecular(int light) const {
  CheckLight(light);
  return FLightStates.Specular[light];
}

// Each expansion defines one colour setter. Outside a list it returns on an exact RGBA match,
// otherwise it stores the colour. In a list it always records the call. It then sends the colour
// if FFFPLight is set and announces the change through LightsChanged.
#define GL_STATE_CACHE_LIGHT_COLOUR(Name, Array, Parameter)                                              \
  void T3DStateCache::SetLight##Name(int light, const TVector4f& colour) {                               \
    CheckLight(light);                                                                                   \
    TVector4f& cached = FLightStates.Array[light];                                                       \
    if (!ChangeLightValue(FInsideList, cached, colour, SameRGBA(cached, colour))) return;                \
    if (FInsideList) Note(T3DStateType::sttLighting);                                                    \
    if (FFFPLight) GL().Lightfv(LightName(light), Parameter, &colour.X);                                 \
    LightsChanged();                                                                                     \
  }
GL_STATE_CACHE_LIGHT_COLOUR(Ambient, Ambient, GL_AMBIENT)
GL_STATE_CACHE_LIGHT_COLOUR(Diffuse, Diffuse, GL_DIFFUSE)
GL_STATE_CACHE_LIGHT_COLOUR(Specular, Specular, GL_SPECULAR)
#undef GL_STATE_CACHE_LIGHT_COLOUR

GLfloat T3DStateCache::GetSpotCutoff(int light) const {
  CheckLight(light);
  return FSpotCutoff[light];
}

void T3DStateCache::SetSpotCutoff(int light, GLfloat degrees) {
  CheckLight(light);
  // Outside a list FSpotCutoff is stored only when it changes; in a list it is left alone and the
  // value is always sent.
  if (!ChangeLightValue(FInsideList, FSpotCutoff[light], degrees, FSpotCutoff[light] == degrees)) return;
  if (FInsideList) {
    Note(T3DStateType::sttLighting);
  } else {
    // The shader copy holds the cosine: 90° gives cos(π/2) ≈ 0, and 180° gives -1, the
    // constructor's value. In a list this is not updated, just as FSpotCutoff is not.
    FLightStates.SpotCosCutoffExponent[light].X = std::cos(degrees * std::numbers::pi_v<float> / 180);
  }
  // GL_SPOT_CUTOFF is passed in degrees, as fixed-function OpenGL takes it.
  if (FFFPLight) GL().Lightfv(LightName(light), GL_SPOT_CUTOFF, &degrees);
  LightsChanged();
}

// The scalar light values: the cached component, its OpenGL name.
#define GL_STATE_CACHE_LIGHT_SCALAR(Name, Array, Component, Parameter)                                   \
  GLfloat T3DStateCache::Get##Name(int light) const {                                                    \
    CheckLight(light);                                                                                   \
    return FLightStates.Array[light].Component;                                                          \
  }                                                                                                      \
  void T3DStateCache::Set##Name(int light, GLfloat value) {                                              \
    CheckLight(light);                                                                                   \
    GLfloat& cached = FLightStates.Array[light].Component;                                               \
    if (!ChangeLightValue(FInsideList, cached, value, cached == value)) return;                          \
    if (FInsideList) Note(T3DStateType::sttLighting);                                                    \
    if (FFFPLight) GL().Lightfv(LightName(light), Parameter, &value);                                    \
    LightsChanged();                                                                                     \
  }
// The exponent lives in Y of SpotCosCutoffExponent, beside the cutoff cosine in X. The constant,
// linear and quadratic attenuation factors use X, Y and Z of Attenuation.
GL_STATE_CACHE_LIGHT_SCALAR(SpotExponent, SpotCosCutoffExponent, Y, GL_SPOT_EXPONENT)
GL_STATE_CACHE_LIGHT_SCALAR(ConstantAtten, Attenuation, X, GL_CONSTANT_ATTENUATION)
GL_STATE_CACHE_LIGHT_SCALAR(LinearAtten, Attenuation, Y, GL_LINEAR_ATTENUATION)
GL_STATE_CACHE_LIGHT_SCALAR(QuadAtten, Attenuation, Z, GL_QUADRATIC_ATTENUATION)
#undef GL_STATE_CACHE_LIGHT_SCALAR

const TVector4f& T3DStateCache::GetLightPosition(int light) const {
  CheckLight(light);
  return FLightStates.Position[light];
}

// Position and spot direction are cached and announced only. No Lightfv is sent, and no list call
// is recorded.
void T3DStateCache::SetLightPosition(int light, const TVector4f& position) {
  CheckLight(light);
  if (SameRGBA(FLightStates.Position[light], position)) return;
  FLightStates.Position[light] = position;
  LightsChanged();
}

TVector3f T3DStateCache::GetLightSpotDirection(int light) const {
  CheckLight(light);
  const TVector4f& d = FLightStates.SpotDirection[light];
  return {d.X, d.Y, d.Z};
}

void T3DStateCache::SetLightSpotDirection(int light, const TVector3f& direction) {
  CheckLight(light);
  TVector4f& d = FLightStates.SpotDirection[light];
  if (d.X == direction.X && d.Y == direction.Y && d.Z == direction.Z) return;
  // W is always stored as 0, whatever was there before.
  d = {direction.X, direction.Y, direction.Z, 0};
  LightsChanged();
}

// The shader copy is rebuilt only after LightsChanged has marked it stale; otherwise the same
// address is returned as it stands.
const T3DShaderLightSourceState* T3DStateCache::GetLightStateAsAddress() {
  if (!FShaderLightStatesChanged) return &FShaderLightStates;
  // At most eight slots are filled. For example, ten enabled lights give n = 8, and only the first
  // eight indices are used.
  const int n = std::min(FLightNumber, 8);
  auto copy = [&](int slot, int light) {
    FShaderLightStates.Position[slot] = FLightStates.Position[light];
    FShaderLightStates.Ambient[slot] = FLightStates.Ambient[light];
    FShaderLightStates.Diffuse[slot] = FLightStates.Diffuse[light];
    FShaderLightStates.Specular[slot] = FLightStates.Specular[light];
    FShaderLightStates.SpotDirection[slot] = FLightStates.SpotDirection[light];
    FShaderLightStates.SpotCosCutoffExponent[slot] = FLightStates.SpotCosCutoffExponent[light];
    FShaderLightStates.Attenuation[slot] = FLightStates.Attenuation[light];
  };
  // With no light enabled nothing is copied and the old slot contents stay, yet the stale flag is
  // still cleared.
  if (n > 0) {
    // With VERSION_3_0, slots 0..7 take lights 0..7 by number, whichever are enabled. Otherwise
    // slot i takes the i-th enabled light from FLightIndices, packing the enabled lights together.
    if (GL().VERSION_3_0) {
      for (int i = 0; i < 8; ++i) copy(i, i);
    } else {
      for (int i = n - 1; i >= 0; --i) copy(i, FLightIndices[i]);
    }
  }
  FShaderLightStatesChanged = false;
  return &FShaderLightStates;
}

// --- Texture units -----------------------------------------------------------------

void T3DStateCache::SetActiveTexture(GLuint unit) {
  T3DExtensionsAndEntryPoints& g = GL();
  // Without multitexturing the call is dropped and FActiveTexture is not changed.
  if (!g.ARB_multitexture) return;
  CheckUnit(static_cast<int>(unit));
  // A list records the switch every time; outside one, a repeat of the current unit is skipped.
  if (FInsideList) {
    Note(T3DStateType::sttTexture);
  } else {
    if (unit == FActiveTexture) return;
    FActiveTexture = unit;
  }
  g.ActiveTexture(GL_TEXTURE0 + unit);
}

GLuint T3DStateCache::GetTextureBinding(int unit, TglTextureTarget target) const {
  CheckUnit(unit);
  return FTextureBinding[unit][static_cast<int>(target)];
}

double T3DStateCache::GetTextureBindingTime(int unit, TglTextureTarget target) const {
  CheckUnit(unit);
  return FTextureBindingTime[unit][static_cast<int>(target)];
}

void T3DStateCache::SetTextureBinding(int unit, TglTextureTarget target, GLuint texture) {
  CheckUnit(unit);
  // The empty target has no OpenGL binding point, so it is ignored and its time is not stamped.
  if (target == TglTextureTarget::ttNoShape) return;
  const int t = static_cast<int>(target);
  // Outside a list, a binding equal to the cache does no GL work; in a list the bind is always
  // issued.
  if (texture != FTextureBinding[unit][t] || FInsideList) {
    if (FInsideList) {
      Note(T3DStateType::sttTexture);
    } else {
      FTextureBinding[unit][t] = texture;
    }
    // The unit is switched only for the bind and the previous unit is restored afterwards. Both
    // switches go through SetActiveTexture, so its cache and list handling apply.
    const GLuint active = FActiveTexture;
    SetActiveTexture(static_cast<GLuint>(unit));
    GL().BindTexture(GLTargetOfTextureTarget(target), texture);
    SetActiveTexture(active);
  }
  // The time is stamped on every call, even when the binding was already current, so it records
  // the last request for this unit and target.
  FTextureBindingTime[unit][t] = ApplicationTime();
}

GLuint T3DStateCache::GetSamplerBinding(int unit) const {
  CheckUnit(unit);
  return FSamplerBinding[unit];
}

void T3DStateCache::SetSamplerBinding(int unit, GLuint sampler) {
  // Out-of-range units return here without asserting, unlike the other unit methods.
  if (unit < 0 || unit >= TextureUnitCount) return;
  if (FInsideList) {
    Note(T3DStateType::sttTexture);
  } else {
    if (FSamplerBinding[unit] == sampler) return;
    FSamplerBinding[unit] = sampler;
  }
  // glBindSampler takes the unit number itself, not GL_TEXTURE0 + unit, so no active-unit switch
  // is needed.
  GL().BindSampler(static_cast<GLuint>(unit), sampler);
}

bool T3DStateCache::GetActiveTextureEnabled(TglTextureTarget target) const {
  return FActiveTextureEnabling[FActiveTexture][static_cast<int>(target)];
}

void T3DStateCache::SetActiveTextureEnabled(TglTextureTarget target, bool enabled) {
  // Enabling is cached per active unit and target, so FActiveTexture must already name the
  // intended unit.
  bool& cached = FActiveTextureEnabling[FActiveTexture][static_cast<int>(target)];
  if (FInsideList) {
    Note(T3DStateType::sttEnable);
  } else {
    if (cached == enabled) return;
    cached = enabled;
  }
  if (enabled) {
    GL().Enable(GLTargetOfTextureTarget(target));
  } else {
    GL().Disable(GLTargetOfTextureTarget(target));
  }
}

bool T3DStateCache::TextureMatrixIsIdentity(int unit) const {
  // Only units 0..3 track whether their texture matrix is identity.
  Assert(unit >= 0 && unit < 4, "Texture unit out of range");
  return FTextureMatrixIsIdentity[unit];
}

void T3DStateCache::SetTextureMatrix(const TMatrix4f& matrix) {
  if (FInsideList) {
    Note(T3DStateType::sttTransform);
  } else if (FActiveTexture < 4) {
    FTextureMatrixIsIdentity[FActiveTexture] = false;
  }
  T3DExtensionsAndEntryPoints& g = GL();
  // The matrix mode is switched to GL_TEXTURE for the load, and GL_MODELVIEW is current on return.
  g.MatrixMode(GL_TEXTURE);
  g.LoadMatrixf(&matrix.X.X);
  g.MatrixMode(GL_MODELVIEW);
}

void T3DStateCache::ResetTextureMatrix() {
  T3DExtensionsAndEntryPoints& g = GL();
  g.MatrixMode(GL_TEXTURE);
  g.LoadIdentity();
  if (FActiveTexture < 4) FTextureMatrixIsIdentity[FActiveTexture] = true;
  g.MatrixMode(GL_MODELVIEW);
}

void T3DStateCache::ResetAllTextureMatrix() {
  const GLuint active = FActiveTexture;
  T3DExtensionsAndEntryPoints& g = GL();
  g.MatrixMode(GL_TEXTURE);
  // Only units not already known to be identity are switched to and reset; the caller's unit is
  // restored through SetActiveTexture at the end.
  for (int unit = 3; unit >= 0; --unit) {
    if (FTextureMatrixIsIdentity[unit]) continue;
    SetActiveTexture(static_cast<GLuint>(unit));
    g.LoadIdentity();
    FTextureMatrixIsIdentity[unit] = true;
  }
  g.MatrixMode(GL_MODELVIEW);
  SetActiveTexture(active);
}

// Texture 0 on every target of the active unit, whose cached bindings are
// cleared; the empty target, which OpenGL rejects, is left out.
namespace {
void UnbindUnit(T3DExtensionsAndEntryPoints& g, GLuint (&bindings)[TextureTargetCount]) {
  for (int t = 1; t < TextureTargetCount; ++t) {
    g.BindTexture(GLTargetOfTextureTarget(static_cast<TglTextureTarget>(t)), 0);
    bindings[t] = 0;
  }
}
}  // namespace

void T3DStateCache::ResetGLTexture(int unit) {
  CheckUnit(unit);
  T3DExtensionsAndEntryPoints& g = GL();
  // The unit is selected directly, bypassing SetActiveTexture, and the cache is then set to 0 to
  // match the final GL_TEXTURE0.
  g.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  UnbindUnit(g, FTextureBinding[unit]);
  g.ActiveTexture(GL_TEXTURE0);
  FActiveTexture = 0;
}

void T3DStateCache::ResetGLCurrentTexture() {
  T3DExtensionsAndEntryPoints& g = GL();
  // Without multitexturing only unit 0's bindings are cleared, and FActiveTexture is left as it
  // is.
  if (!g.ARB_multitexture) {
    UnbindUnit(g, FTextureBinding[0]);
    return;
  }
  // Walks from the highest usable unit down to 0, so the last ActiveTexture leaves unit 0
  // selected, which FActiveTexture then records. The count is capped at TextureUnitCount, the size
  // of FTextureBinding.
  for (int unit = std::min<int>(MaxTextureImageUnits(), TextureUnitCount) - 1; unit >= 0; --unit) {
    g.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    UnbindUnit(g, FTextureBinding[unit]);
  }
  FActiveTexture = 0;
}

// --- Limits ----------------------------------------------------------------------------

GLint& T3DStateCache::Limit(GLint& field, GLenum name, bool offered) {
  // A cached zero means not yet known. The limit is queried only when offered is true, so a zero
  // reply, or an absent extension, keeps returning 0.
  if (field == 0 && offered) GL().GetIntegerv(name, &field);
  return field;
}

GLint T3DStateCache::MaxTextureSize() { return Limit(FMaxTextureSize, GL_MAX_TEXTURE_SIZE); }
GLint T3DStateCache::Max3DTextureSize() { return Limit(FMax3DTextureSize, GL_MAX_3D_TEXTURE_SIZE); }
GLint T3DStateCache::MaxCubeTextureSize() { return Limit(FMaxCubeTextureSize, GL_MAX_CUBE_MAP_TEXTURE_SIZE); }
GLint T3DStateCache::MaxArrayTextureSize() { return Limit(FMaxArrayTextureSize, GL_MAX_ARRAY_TEXTURE_LAYERS); }
GLint T3DStateCache::MaxTextureImageUnits() { return Limit(FMaxTextureImageUnits, GL_MAX_TEXTURE_IMAGE_UNITS); }
GLint T3DStateCache::MaxTextureUnits() { return Limit(FMaxTextureUnits, GL_MAX_TEXTURE_IMAGE_UNITS); }
GLint T3DStateCache::MaxTextureAnisotropy() {
  // The anisotropy and sample limits are queried only when their extension flag is set.
  return Limit(FMaxTextureAnisotropy, GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, GL().EXT_texture_filter_anisotropic);
}
GLint T3DStateCache::MaxSamples() { return Limit(FMaxSamples, GL_MAX_SAMPLES, GL().EXT_multisample); }

}  // namespace gl
