/*
 * Implements the face colours, depth settings, custom blending parameters and the material that
 * owns them. Most setters go through StoreAndNotify, so an unchanged value sends no notice. A
 * material's parts are created only when first written, and reads fall back to shared default
 * instances. Apply either hands everything to the linked library material or sets polygon mode,
 * lighting and colours, culling, blending, fog, textures and depth, in that order, through the
 * render context's state cache. Linking resolves a name in the material library, rejects cycles
 * and over-long chains, and registers the material as a user of what it links.
 */
#include "gl/materials/material.h"

#include <algorithm>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/logger.h"
#include "gl/core/render_context_info.h"
#include "gl/core/state_cache.h"
#include "gl/materials/material_library.h"

namespace gl {

namespace {

// Stores a value that differs, then tells the object's owner.
template <class T>
void StoreAndNotify(T3DUpdateAbleObject& object, T& field, T value) {
  // Comparing before storing keeps repeated sets of the same value silent, so owners are not
  // re-notified for nothing.
  if (field == value) return;
  field = value;
  object.NotifyChange(&object);
}

}  // namespace

// --- Face properties ------------------------------------------------------------------

T3DFaceProperties::T3DFaceProperties(TPersistent* owner)
    : T3DUpdateAbleObject(owner),
      FAmbient(T3DColor::CreateInitialized(this, clrGray20)),
      FDiffuse(T3DColor::CreateInitialized(this, clrGray80)),
      FSpecular(T3DColor::CreateInitialized(this, clrBlack)),
      FEmission(T3DColor::CreateInitialized(this, clrBlack)) {}

// Unlike the other setters, this one notifies even when the colour is unchanged.
void T3DFaceProperties::SetColour(T3DColor& colour, const T3DColor& value) {
  colour.Initialize(value.Color());
  NotifyChange(this);
}

void T3DFaceProperties::SetShininess(int value) {
  // The clamp happens before the narrowing cast: 300 becomes 128, while a bare cast to uint8_t
  // would wrap it to 44; -5 becomes 0.
  StoreAndNotify(*this, FShininess, static_cast<T3DShininess>(std::clamp(value, 0, MaxShininess)));
}

void T3DFaceProperties::Apply(T3DRenderContextInfo& rci, T3DCullFaceMode face) const {
  // All five values go to the cache in one call for the given face, so front and back can differ.
  rci.GLStates->SetGLMaterialColors(face, FEmission->Color(), FAmbient->Color(), FDiffuse->Color(),
                                    FSpecular->Color(), FShininess);
}

void T3DFaceProperties::ApplyNoLighting(T3DRenderContextInfo&, T3DCullFaceMode) const {
  // Color4fv reads four consecutive floats starting at the address of X, so the diffuse colour's
  // components must be laid out X, Y, Z, W.
  ContexteGlCore().vCurrentGL->Color4fv(&FDiffuse->Color().X);
}

void T3DFaceProperties::Assign(const TPersistent* source) {
  const auto* other = dynamic_cast<const T3DFaceProperties*>(source);
  if (!other) return;
  // Initialize copies each colour without that colour's own notice, so the whole copy ends with
  // the single notice below.
  FAmbient->Initialize(other->FAmbient->Color());
  FDiffuse->Initialize(other->FDiffuse->Color());
  FSpecular->Initialize(other->FSpecular->Color());
  FEmission->Initialize(other->FEmission->Color());
  FShininess = other->FShininess;
  NotifyChange(this);
}

// --- Depth properties ------------------------------------------------------------------

void T3DDepthProperties::SetDepthTest(bool value) { StoreAndNotify(*this, FDepthTest, value); }
void T3DDepthProperties::SetDepthWrite(bool value) { StoreAndNotify(*this, FDepthWrite, value); }
// Clamped before the comparison, so 1.5 is stored as 1.0, and a second 1.5 sends no notice.
void T3DDepthProperties::SetZNear(float value) { StoreAndNotify(*this, FZNear, std::clamp(value, 0.0f, 1.0f)); }
void T3DDepthProperties::SetZFar(float value) { StoreAndNotify(*this, FZFar, std::clamp(value, 0.0f, 1.0f)); }
void T3DDepthProperties::SetDepthCompareFunction(T3DComparisonFunction value) { StoreAndNotify(*this, FCompareFunc, value); }
void T3DDepthProperties::SetDepthClamp(bool value) { StoreAndNotify(*this, FDepthClamp, value); }

void T3DDepthProperties::Apply(T3DRenderContextInfo& rci) const {
  T3DStateCache& states = *rci.GLStates;
  // The test is enabled only when both the material and the buffer ask for it; either one alone
  // turns it off.
  if (FDepthTest && rci.BufferDepthTest) {
    states.Enable(T3DState::stDepthTest);
  } else {
    states.Disable(T3DState::stDepthTest);
  }
  states.SetDepthWriteMask(FDepthWrite);
  states.SetDepthFunc(FCompareFunc);
  states.SetDepthRange(FZNear, FZFar);
  // Without the extension the clamp state is left as it was, whatever FDepthClamp says.
  if (ContexteGlCore().vCurrentGL->ARB_depth_clamp) {
    if (FDepthClamp) {
      states.Enable(T3DState::stDepthClamp);
    } else {
      states.Disable(T3DState::stDepthClamp);
    }
  }
}

void T3DDepthProperties::Assign(const TPersistent* source) {
  const auto* other = dynamic_cast<const T3DDepthProperties*>(source);
  if (!other) return;
  FDepthTest = other->FDepthTest;
  FDepthWrite = other->FDepthWrite;
  FZNear = other->FZNear;
  FZFar = other->FZFar;
  FCompareFunc = other->FCompareFunc;
  NotifyChange(this);
}

// --- Blending parameters -------------------------------------------------------------

void T3DBlendingParameters::SetUseAlphaFunc(bool value) { StoreAndNotify(*this, FUseAlphaFunc, value); }
void T3DBlendingParameters::SetAlphaFunctType(T3DComparisonFunction value) { StoreAndNotify(*this, FAlphaFuncType, value); }
void T3DBlendingParameters::SetAlphaFuncRef(float value) { StoreAndNotify(*this, FAlphaFuncRef, value); }
void T3DBlendingParameters::SetUseBlendFunc(bool value) { StoreAndNotify(*this, FUseBlendFunc, value); }

void T3DBlendingParameters::SetSeparateBlendFunc(bool value) {
  if (value == FSeparateBlendFunc) return;
  FSeparateBlendFunc = value;
  // Turning separation off makes the alpha factors follow the colour factors again. Turning it on
  // keeps them equal to the colour factors until they are set separately.
  if (!value) {
    FAlphaBlendFuncSFactor = FBlendFuncSFactor;
    FAlphaBlendFuncDFactor = FBlendFuncDFactor;
  }
  NotifyChange(this);
}

void T3DBlendingParameters::SetBlendFuncSFactor(T3DBlendFunction value) {
  if (value == FBlendFuncSFactor) return;
  FBlendFuncSFactor = value;
  // Keeps the alpha source factor in step with the colour factor while separation is off.
  if (!FSeparateBlendFunc) FAlphaBlendFuncSFactor = value;
  NotifyChange(this);
}

void T3DBlendingParameters::SetBlendFuncDFactor(T3DBlendFunction value) {
  if (value == FBlendFuncDFactor) return;
  FBlendFuncDFactor = value;
  if (!FSeparateBlendFunc) FAlphaBlendFuncDFactor = value;
  NotifyChange(this);
}

void T3DBlendingParameters::SetAlphaBlendFuncSFactor(T3DBlendFunction value) {
  // The alpha factors can only diverge from the colour factors after SeparateBlendFunc is set to
  // true.
  if (FSeparateBlendFunc) StoreAndNotify(*this, FAlphaBlendFuncSFactor, value);
}

void T3DBlendingParameters::SetAlphaBlendFuncDFactor(T3DBlendFunction value) {
  if (FSeparateBlendFunc) StoreAndNotify(*this, FAlphaBlendFuncDFactor, value);
}

void T3DBlendingParameters::Apply(T3DRenderContextInfo& rci) const {
  T3DStateCache& states = *rci.GLStates;
  // The alpha test is set independently of blending, so a test can be active with blending off.
  if (FUseAlphaFunc) {
    states.Enable(T3DState::stAlphaTest);
    states.SetGLAlphaFunction(FAlphaFuncType, FAlphaFuncRef);
  } else {
    states.Disable(T3DState::stAlphaTest);
  }
  if (!FUseBlendFunc) {
    states.Disable(T3DState::stBlend);
    // Returning here leaves the cached blend function as it was; only the enable bit changes.
    return;
  }
  states.Enable(T3DState::stBlend);
  if (FSeparateBlendFunc) {
    states.SetBlendFuncSeparate(FBlendFuncSFactor, FBlendFuncDFactor, FAlphaBlendFuncSFactor, FAlphaBlendFuncDFactor);
  } else {
    states.SetBlendFunc(FBlendFuncSFactor, FBlendFuncDFactor);
  }
}

// --- Material ---------------------------------------------------------------------------

T3DMaterial::T3DMaterial(TPersistent* owner) : T3DUpdateAbleObject(owner) {}

T3DMaterial::~T3DMaterial() {
  // Unregisters first, so the library material stops listing this material among its users.
  if (currentLibMaterial) currentLibMaterial->UnregisterUser(this);
  currentLibMaterial = nullptr;
}

namespace {

// The parts of a material that has not made its own: never changed, and
// owned by no material.
const T3DFaceProperties& DefaultFaceProperties() {
  // A single function-local static, built on first call and shared as both the front and back
  // default.
  static const T3DFaceProperties defaults;
  return defaults;
}

}  // namespace

const T3DFaceProperties& T3DMaterial::ReadFrontProperties() const {
  // Reading never allocates: a material that never touched its front face keeps a null part and
  // reads the shared default.
  return FFrontProperties ? *FFrontProperties : DefaultFaceProperties();
}

const T3DFaceProperties& T3DMaterial::ReadBackProperties() const {
  return FBackProperties ? *FBackProperties : DefaultFaceProperties();
}

const T3DDepthProperties& T3DMaterial::ReadDepthProperties() const {
  static const T3DDepthProperties defaults;
  return FDepthProperties ? *FDepthProperties : defaults;
}

const T3DBlendingParameters& T3DMaterial::ReadBlendingParams() const {
  static const T3DBlendingParameters defaults;
  return FBlendingParams ? *FBlendingParams : defaults;
}

void T3DMaterial::SetFrontProperties(const T3DFaceProperties& value) {
  // FrontProperties() creates the part if needed, so setting always leaves the material with a
  // part of its own.
  FrontProperties().Assign(&value);
  NotifyChange(this);
}

void T3DMaterial::SetBackProperties(const T3DFaceProperties& value) {
  BackProperties().Assign(&value);
  NotifyChange(this);
}

void T3DMaterial::SetDepthProperties(const T3DDepthProperties& value) {
  DepthProperties().Assign(&value);
  NotifyChange(this);
}

void T3DMaterial::SetBlendingParams(const T3DBlendingParameters& value) {
  BlendingParams().Assign(&value);
  NotifyChange(this);
}

void T3DMaterial::SetBlendingMode(T3DBlendingMode value) { StoreAndNotify(*this, FBlendingMode, value); }

void T3DMaterial::SetMaterialOptions(T3DMaterialOptions value) { StoreAndNotify(*this, FMaterialOptions, value); }

void T3DMaterial::SetFaceCulling(T3DFaceCulling value) { StoreAndNotify(*this, FFaceCulling, value); }

void T3DMaterial::SetPolygonMode(T3DPolygonMode value) { StoreAndNotify(*this, FPolygonMode, value); }

T3DTexture& T3DMaterial::Texture() {
  // Created with this material as owner, so the texture's notices can reach it.
  if (!FTexture) FTexture = std::make_unique<T3DTexture>(this);
  return *FTexture;
}

void T3DMaterial::SetTexture(const T3DTexture* value) {
  if (value) {
    Texture().Assign(value);
  } else {
    // Null frees the texture, so HasTexture answers false afterwards and Apply skips it.
    FTexture.reset();
  }
}

T3DTextureEx& T3DMaterial::TextureEx() {
  if (!FTextureEx) FTextureEx = std::make_unique<T3DTextureEx>(this);
  return *FTextureEx;
}

void T3DMaterial::SetTextureEx(const T3DTextureEx* value) {
  // Clearing a collection that was never created would create an empty one just to clear it, so
  // that case returns early.
  if (!value && !FTextureEx) return;
  if (value) {
    TextureEx().Assign(value);
  } else {
    // A null value clears the collection but keeps the object.
    TextureEx().Clear();
  }
}

void T3DMaterial::SetMaterialLibrary(T3DAbstractMaterialLibrary* value) {
  FMaterialLibrary = value;
  // Re-resolves the stored name in the new library. A null library yields no candidate, so the
  // material becomes unlinked.
  SetLibMaterialName(FLibMaterialName);
}

void T3DMaterial::SetLibMaterialName(const std::string& value) {
  T3DAbstractLibMaterial* candidate = FMaterialLibrary ? FMaterialLibrary->MaterialsCollection().GetMaterial(value)
                                                       : nullptr;
  // The cycle walk runs only for a T3DMaterialLibrary, the only kind that answers
  // LibMaterialByName. Other libraries link the candidate unchecked.
  if (const auto* library = dynamic_cast<const T3DMaterialLibrary*>(FMaterialLibrary)) {
    // The chain of links behind the candidate, each link the library
    // material named by the previous one's material.  A chain that comes
    // back to this material is a cycle whatever its length: linked, it
    // would apply itself without end.
    T3DAbstractLibMaterial* element = candidate;
    int steps = 0;
    // Example: this material M asks for A, A's material names B, and B's material is M. The walk
    // checks A (steps 1), then finds B's material is M, and the limit is reached. A chain of 15
    // links ending in a null element stops at 15 and is accepted; 16 non-null links are refused.
    while (element && steps < MaxLibMaterialLinks) {
      const auto* libMaterial = dynamic_cast<const T3DLibMaterial*>(element);
      if (libMaterial && &libMaterial->Material() == this) {
        // Setting steps to the limit makes a cycle and an over-long chain share the single refusal
        // below.
        steps = MaxLibMaterialLinks;
        break;
      }
      element = libMaterial ? library->LibMaterialByName(libMaterial->Material().LibMaterialName()) : nullptr;
      ++steps;
    }
    if (steps == MaxLibMaterialLinks) {
      GlobalLogSession().LogErrorFmt("Cyclic reference detected in material \"%s\"", {value});
      // Returning before the store keeps both the old name and the old link.
      return;
    }
  }
  // The name is stored even when the library has no such material, so a later SetMaterialLibrary
  // can still resolve it.
  FLibMaterialName = value;
  // Link is called only on a real change, avoiding a needless unregister/register pair and
  // texture-mapping notice.
  if (candidate != currentLibMaterial) Link(candidate);
}

void T3DMaterial::QuickAssignMaterial(T3DAbstractMaterialLibrary* library, T3DAbstractLibMaterial* libMaterial) {
  FMaterialLibrary = library;
  // The stored name is taken from the library material itself; a null library material leaves the
  // name empty.
  FLibMaterialName = libMaterial ? libMaterial->Name() : std::string();
  if (libMaterial != currentLibMaterial) Link(libMaterial);
}

void T3DMaterial::Link(T3DAbstractLibMaterial* libMaterial) {
  // The old link is released before the new one registers, so the material is never a user of two
  // library materials at once.
  if (currentLibMaterial) currentLibMaterial->UnregisterUser(this);
  currentLibMaterial = libMaterial;
  if (currentLibMaterial) currentLibMaterial->RegisterUser(this);
  // A texture-mapping notice rather than a plain change, since the textures in effect now come
  // from another material.
  NotifyTexMapChange(this);
}

void T3DMaterial::CutLibraryLink() {
  FMaterialLibrary = nullptr;
  FLibMaterialName.clear();
  // Neither UnregisterUser nor a notice is sent here.
  currentLibMaterial = nullptr;
}

bool T3DMaterial::MainTextureOnUnitZero() const {
  // True when the main texture exists and the extra collection leaves unit 0 unused, so the main
  // texture may occupy it.
  return FTexture && !IsTextureEnabled(FTextureEx.get(), 0);
}

void T3DMaterial::Apply(T3DRenderContextInfo& rci) {
  // While linked, every one of this material's own settings is skipped.
  if (currentLibMaterial) {
    currentLibMaterial->Apply(rci);
    return;
  }
  T3DStateCache& states = *rci.GLStates;
  states.Disable(T3DState::stColorMaterial);
  states.SetPolygonMode(FPolygonMode);
  // Line stipple is turned off for line drawing, so a stipple left by earlier drawing does not
  // carry over.
  if (FPolygonMode == T3DPolygonMode::pmLines) states.Disable(T3DState::stLineStipple);

  // Either the material's option or the buffer turning lighting off sends the diffuse colour as a
  // flat colour instead.
  if (FMaterialOptions.Contient(T3DMaterialOption::moNoLighting) || !rci.BufferLighting) {
    states.Disable(T3DState::stLighting);
    ReadFrontProperties().ApplyNoLighting(rci, T3DCullFaceMode::cmFront);
  } else {
    states.Enable(T3DState::stLighting);
    ReadFrontProperties().Apply(rci, T3DCullFaceMode::cmFront);
  }

  switch (FFaceCulling) {
    case T3DFaceCulling::fcBufferDefault:
      if (rci.BufferFaceCull) {
        states.Enable(T3DState::stCullFace);
      } else {
        states.Disable(T3DState::stCullFace);
      }
      // Back colours are sent even when the buffer culls, because the buffer's choice may change
      // between draws.
      ReadBackProperties().Apply(rci, T3DCullFaceMode::cmBack);
      break;
    // Back faces are culled here, so the back colours are not sent.
    case T3DFaceCulling::fcCull: states.Enable(T3DState::stCullFace); break;
    case T3DFaceCulling::fcNoCull:
      states.Disable(T3DState::stCullFace);
      ReadBackProperties().Apply(rci, T3DCullFaceMode::cmBack);
      break;
  }

  // When the context ignores blending requests, the blend and alpha-test state stays as the caller
  // left it.
  if (!rci.IgnoreBlendingRequests) {
    const auto blendAndTest = [&states](T3DBlendFunction source, T3DBlendFunction destination) {
      states.Enable(T3DState::stBlend);
      states.Enable(T3DState::stAlphaTest);
      states.SetBlendFunc(source, destination);
      // The alpha test discards fragments with alpha 0, so fully transparent texels never reach
      // the blend or the depth buffer.
      states.SetGLAlphaFunction(T3DComparisonFunction::cfGreater, 0);
    };
    const auto testOnly = [&states](float reference) {
      states.Disable(T3DState::stBlend);
      states.Enable(T3DState::stAlphaTest);
      // Example: bmAlphaTest50 keeps fragments with alpha 0.5 or more and discards those below,
      // with no blending.
      states.SetGLAlphaFunction(T3DComparisonFunction::cfGEqual, reference);
    };
    switch (FBlendingMode) {
      case T3DBlendingMode::bmOpaque:
        states.Disable(T3DState::stBlend);
        states.Disable(T3DState::stAlphaTest);
        break;
      case T3DBlendingMode::bmTransparency:
        blendAndTest(T3DBlendFunction::bfSrcAlpha, T3DBlendFunction::bfOneMinusSrcAlpha);
        break;
      case T3DBlendingMode::bmAdditive: blendAndTest(T3DBlendFunction::bfSrcAlpha, T3DBlendFunction::bfOne); break;
      case T3DBlendingMode::bmAlphaTest50: testOnly(0.5f); break;
      case T3DBlendingMode::bmAlphaTest100: testOnly(1.0f); break;
      case T3DBlendingMode::bmModulate: blendAndTest(T3DBlendFunction::bfDstColor, T3DBlendFunction::bfZero); break;
      // Reads the shared defaults when no parameters were made: source alpha, one minus source
      // alpha, and no alpha test.
      case T3DBlendingMode::bmCustom: ReadBlendingParams().Apply(rci); break;
    }
  }

  if (FMaterialOptions.Contient(T3DMaterialOption::moIgnoreFog) || !rci.BufferFog) {
    states.Disable(T3DState::stFog);
  } else {
    states.Enable(T3DState::stFog);
  }

  // Without extra textures, the main texture is applied if present. With them, the main one wins
  // only when unit 0 is free; otherwise the extras are applied, and only when they hold items.
  if (!FTextureEx) {
    if (FTexture) FTexture->Apply(rci);
  } else if (MainTextureOnUnitZero()) {
    FTexture->Apply(rci);
  } else if (FTextureEx->Count() > 0) {
    FTextureEx->Apply(rci);
  }

  // Depth comes last and is skipped when the context ignores depth requests.
  if (!rci.IgnoreDepthRequests) ReadDepthProperties().Apply(rci);
}

bool T3DMaterial::UnApply(T3DRenderContextInfo& rci) {
  if (currentLibMaterial) return currentLibMaterial->UnApply(rci);
  if (MainTextureOnUnitZero() && FTexture->Enabled()) {
    FTexture->UnApply(rci);
  } else if (FTextureEx) {
    FTextureEx->UnApply(rci);
  }
  // An unlinked material always answers false, asking for no further pass.
  return false;
}

bool T3DMaterial::Blended() const {
  if (currentLibMaterial) return currentLibMaterial->Blended();
  switch (FBlendingMode) {
    // Only these three modes blend with the destination; the alpha-test modes and bmOpaque count
    // as unblended.
    case T3DBlendingMode::bmTransparency:
    case T3DBlendingMode::bmAdditive:
    case T3DBlendingMode::bmModulate: return true;
    default: return false;
  }
}

void T3DMaterial::Assign(const TPersistent* source) {
  const auto* other = dynamic_cast<const T3DMaterial*>(source);
  if (!other) {
    T3DUpdateAbleObject::Assign(source);
    return;
  }
  // Returns early on self-assignment rather than copying a material onto itself.
  if (other == this) return;
  // A part neither material has made stays unmade: both read the
  // defaults.
  if (FBackProperties || other->FBackProperties) BackProperties().Assign(&other->ReadBackProperties());
  // The part is created only when this or the source has one; otherwise both keep reading the
  // defaults.
  if (FFrontProperties || other->FFrontProperties) FrontProperties().Assign(&other->ReadFrontProperties());
  FPolygonMode = other->FPolygonMode;
  FBlendingMode = other->FBlendingMode;
  FMaterialOptions = other->FMaterialOptions;
  SetTexture(other->FTexture.get());
  FFaceCulling = other->FFaceCulling;
  FMaterialLibrary = other->FMaterialLibrary;
  // The library is copied first so that the name is resolved, cycle-checked and linked in that
  // library.
  SetLibMaterialName(other->FLibMaterialName);
  if (other->FTextureEx) {
    TextureEx().Assign(other->FTextureEx.get());
  } else {
    TextureEx().Clear();
  }
  if (FDepthProperties || other->FDepthProperties) DepthProperties().Assign(&other->ReadDepthProperties());
  NotifyChange(this);
}

void T3DMaterial::NotifyChange(TObject*) {
  // An owner that does not implement I3DNotifyAble receives nothing.
  if (auto* owner = dynamic_cast<I3DNotifyAble*>(Owner())) owner->NotifyChange(this);
}

void T3DMaterial::NotifyTexMapChange(TObject*) {
  if (auto* owner = dynamic_cast<I3DTextureNotifyAble*>(Owner())) {
    owner->NotifyTexMapChange(this);
  } else {
    NotifyChange(this);
  }
}

void T3DMaterial::Notification(TComponent* sender, TOperation operation) {
  // Only the removal of this material's own library matters. The name is kept, so another library
  // set later can resolve it again.
  if (operation == TOperation::opRemove && sender && sender == FMaterialLibrary) {
    FMaterialLibrary = nullptr;
    if (currentLibMaterial) {
      currentLibMaterial->UnregisterUser(this);
      currentLibMaterial = nullptr;
    }
  }
}

void T3DMaterial::Loaded() {
  if (FTextureEx) FTextureEx->Loaded();
}

void T3DMaterial::PrepareBuildList() {
  // Linked, the library material's textures are the ones applied.
  if (currentLibMaterial) {
    // A link that is not a T3DLibMaterial prepares nothing.
    if (T3DLibMaterial* libMaterial = GetLibMaterial()) libMaterial->PrepareBuildList();
    return;
  }
  // A disabled texture too: applying it asks for its name in the context.
  if (FTexture) FTexture->PrepareBuildList();
  if (!FTextureEx) return;
  for (int i = 0; i < FTextureEx->Count(); ++i) {
    T3DTexture& texture = FTextureEx->Items(i)->Texture();
    // Disabled extra textures are skipped, matching what Apply would use.
    if (texture.Enabled()) texture.PrepareBuildList();
  }
}

void T3DMaterial::DestroyHandles() {
  if (FTexture) FTexture->DestroyHandles();
}

// Null both when unlinked and when the link is another kind of abstract library material.
T3DLibMaterial* T3DMaterial::GetLibMaterial() const { return dynamic_cast<T3DLibMaterial*>(currentLibMaterial); }

T3DMaterial& T3DMaterial::GetActualPrimaryMaterial() {
  if (T3DLibMaterial* libMaterial = GetLibMaterial()) return libMaterial->Material();
  return *this;
}

// Goes through Texture(), so it creates an empty main texture on whichever material is in effect
// if it has none.
T3DTexture& T3DMaterial::GetActualPrimaryTexture() { return GetActualPrimaryMaterial().Texture(); }

bool T3DMaterial::HasSecondaryTexture() const {
  const T3DLibMaterial* libMaterial = GetLibMaterial();
  // False whenever the material is unlinked, or is linked to something other than a
  // T3DLibMaterial.
  return libMaterial && libMaterial->Texture2Material();
}

}  // namespace gl
