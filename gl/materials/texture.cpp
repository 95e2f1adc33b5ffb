/*
 * Keeps a texture's settings (image, format, filters, wraps, alpha treatment, mapping mode) and
 * turns them into a GL texture object in the current context, which it then binds and enables for
 * drawing. Setters store a value and mark one of two handles as stale: the texture handle for
 * anything that changes the uploaded pixels, the sampler handle for sampling parameters. Handle
 * and AllocateHandle later rebuild only what is marked: they make or re-target the object, apply
 * sampler parameters, upload the image, and restore the unit's earlier bindings. Apply/UnApply and
 * ApplyAsTextureN/UnApplyAsTextureN are used in pairs; they enable the target, load a texture
 * matrix for cube maps, set the environment and coordinate generation, and undo these.
 */
#include "gl/materials/texture.h"

#include <algorithm>

#include "gl/core/context.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/core/pipeline_transform.h"
#include "gl/core/render_context_info.h"
#include "gl/core/vector_geometry.h"
#include "gl/core/state_cache.h"

namespace gl {

namespace {

// The internal format of each texture format, tfDefault and tfExtended
// aside (their rows hold nothing of their own).
constexpr TglInternalFormat kFormatOfTextureFormat[] = {
    kDefaultTextureInternalFormat,     TglInternalFormat::tfRGB8,          TglInternalFormat::tfRGBA8,
    TglInternalFormat::tfRGB5,         TglInternalFormat::tfRGBA4,         TglInternalFormat::tfALPHA8,
    TglInternalFormat::tfLUMINANCE8,   TglInternalFormat::tfLUMINANCE8_ALPHA8, TglInternalFormat::tfINTENSITY8,
    TglInternalFormat::tfRGB8,         TglInternalFormat::tfRGBA_FLOAT16,  TglInternalFormat::tfRGBA_FLOAT32,
};

// The current GL context from the shared core state; it is null when none is current, which
// AllocateHandle and PrepareBuildList check first.
T3DContext* CurrentContext() { return ContexteGlCore().vCurrentGLContext; }
// Dereferenced without a check, so a context's entry points must be current whenever it is called.
T3DExtensionsAndEntryPoints& CurrentGL() { return *ContexteGlCore().vCurrentGL; }

// Maps a per-axis wrap choice to its GL value; the two mirror-clamp choices give literal enum
// numbers, and a value outside the enumeration falls through to GL_REPEAT.
GLint SeparateWrap(TglSeparateTextureWrap wrap) {
  switch (wrap) {
    case TglSeparateTextureWrap::twRepeat: return GL_REPEAT;
    case TglSeparateTextureWrap::twClampToEdge: return GL_CLAMP_TO_EDGE;
    case TglSeparateTextureWrap::twClampToBorder: return GL_CLAMP_TO_BORDER;
    case TglSeparateTextureWrap::twMirrorRepeat: return GL_MIRRORED_REPEAT;
    case TglSeparateTextureWrap::twMirrorClampToEdge: return 0x8743;
    case TglSeparateTextureWrap::twMirrorClampToBorder: return 0x8912;
  }
  return GL_REPEAT;
}

// Multisample targets take no sampler parameters; Apply, UnApply and the unit-N variants return at
// once for them.
bool IsMultisample(TglTextureTarget target) {
  return target == TglTextureTarget::ttTexture2DMultisample || target == TglTextureTarget::ttTexture2DMultisampleArray;
}

}  // namespace

// Both handles exist from construction on, so later code never checks them for null.
T3DTexture::T3DTexture(TPersistent* owner)
    : T3DUpdateAbleObject(owner),
      FTextureHandle(std::make_unique<T3DTextureHandle>()),
      FSamplerHandle(std::make_unique<T3DVirtualHandle>()) {
  FImage = std::make_unique<T3DPersistentImage>(this);
  // The persistent image's requests for a texture are passed on to this texture's OnTextureNeeded,
  // with the image as sender.
  FImage->OnTextureNeeded = [this](TObject*, std::string& name) {
    if (OnTextureNeeded) OnTextureNeeded(FImage.get(), name);
  };
  // Environment and border colours start as transparent black.
  FEnvColor = T3DColor::CreateInitialized(this, TVector4f{0, 0, 0, 0});
  FBorderColor = T3DColor::CreateInitialized(this, TVector4f{0, 0, 0, 0});
  // The sampler handle owns no GL object: allocating only sets its name to 1, so a nonzero
  // Handle() marks it allocated, and its data-update flag records whether sampler parameters must
  // be applied again.
  FSamplerHandle->OnAllocate = [](T3DVirtualHandle*, GLuint& name) { name = 1; };
  FSamplerHandle->OnDestroy = [](T3DVirtualHandle*, GLuint& name) { name = 0; };
}

// Deletes the GL texture, clears the sampler handle and drops the cached memory size.
T3DTexture::~T3DTexture() {
  DestroyHandles();
}

std::unique_ptr<T3DTextureImage> T3DTexture::MakeImage(const T3DTextureImageClass& imageClass) {
  std::unique_ptr<T3DTextureImage> image = imageClass.Create(this);
  // The forwarder reports FImage, the image current at the time of the request, so after
  // ReplaceImage it names the new image.
  image->OnTextureNeeded = [this](TObject*, std::string& name) {
    if (OnTextureNeeded) OnTextureNeeded(FImage.get(), name);
  };
  return image;
}

// The previous image is destroyed here and nothing is notified.
void T3DTexture::ReplaceImage(std::unique_ptr<T3DTextureImage> image) {
  FImage = std::move(image);
}

void T3DTexture::Assign(const TPersistent* source) {
  if (source == this) return;
  // From another texture every setting is copied, then both handles are flagged, so the next
  // Handle re-uploads and reapplies parameters.
  if (const auto* texture = dynamic_cast<const T3DTexture*>(source)) {
    FImageAlpha = texture->FImageAlpha;
    FTextureMode = texture->FTextureMode;
    FTextureWrap = texture->FTextureWrap;
    FTextureFormat = texture->FTextureFormat;
    FNormalMap = texture->FNormalMap;
    FCompression = texture->FCompression;
    FMinFilter = texture->FMinFilter;
    FMagFilter = texture->FMagFilter;
    FMappingMode = texture->FMappingMode;
    // Mapping(i) creates missing slots and so is not const; reading the other texture may create
    // its coordinates.
    auto& other = const_cast<T3DTexture&>(*texture);
    // Each of the four planes is re-initialised from the other texture's vector; the coordinate
    // objects are not shared.
    for (int i = 0; i < 4; ++i) Mapping(i).Initialize(other.Mapping(i).AsVector());
    FDisabled = texture->FDisabled;
    // SetImage copies the other image into this one, changing the image class first when they
    // differ.
    SetImage(texture->FImage.get());
    FImageBrightness = texture->FImageBrightness;
    FImageGamma = texture->FImageGamma;
    FFilteringQuality = texture->FFilteringQuality;
    FEnvColor->Initialize(texture->FEnvColor->Color());
    FBorderColor->Initialize(texture->FBorderColor->Color());
    FNormalMapScale = texture->FNormalMapScale;
  } else if (const auto* picture = dynamic_cast<const TPicture*>(source)) {
    FImage->Assign(picture->Graphic());
    return;
  } else if (dynamic_cast<const TGraphic*>(source)) {
    FImage->Assign(source);
    return;
  } else if (!source) {
    FDisabled = true;
    SetImage(nullptr);
  } else {
    T3DUpdateAbleObject::Assign(source);
    return;
  }
  // Reached only from the texture and null cases; the other branches return earlier.
  FlagHandlesChanged();
}

// Marks both pixel data and sampler parameters stale, so the next Handle re-uploads and reapplies.
void T3DTexture::FlagHandlesChanged() {
  FTextureHandle->NotifyChangesOfData();
  FSamplerHandle->NotifyChangesOfData();
}

void T3DTexture::NotifyChange(TObject* sender) {
  // An owner outside the update-able objects (an extra-texture item) hears
  // of the change first.
  if (auto* item = dynamic_cast<I3DNotifyAble*>(Owner()); item && !dynamic_cast<T3DUpdateAbleObject*>(Owner())) {
    item->NotifyChange(this);
  }
  // Only a change coming from an image marks the pixel data stale; other senders leave the handles
  // as they are.
  if (dynamic_cast<T3DTextureImage*>(sender)) FTextureHandle->NotifyChangesOfData();
  T3DUpdateAbleObject::NotifyChange(sender);
}

// For settings that alter the uploaded pixels; the next Handle uploads again.
void T3DTexture::NotifyImageChange() {
  FTextureHandle->NotifyChangesOfData();
  NotifyChange(this);
}

// For settings read only by ApplySamplerParameters; the next AllocateHandle applies them again
// without re-uploading.
void T3DTexture::NotifyParamsChange() {
  FSamplerHandle->NotifyChangesOfData();
  NotifyChange(this);
}

template <class T>
void T3DTexture::StoreParameter(T& field, T value) {
  // An equal value does nothing, so setting the same filter twice neither reapplies parameters nor
  // notifies.
  if (field == value) return;
  field = value;
  NotifyParamsChange();
}

template <class T>
void T3DTexture::StoreImageParameter(T& field, T value) {
  // For example a gamma going from 1 to 2.2 marks the texture data, and the next Handle uploads
  // the corrected pixels.
  if (field == value) return;
  field = value;
  NotifyImageChange();
}

void T3DTexture::SetImage(const T3DTextureImage* value) {
  // Null gives a fresh empty persistent image built from a nameless class entry.
  if (!value) {
    ReplaceImage(MakeImage({"", [](I3DTextureImageOwner* o) { return std::make_unique<T3DPersistentImage>(o); }}));
    return;
  }
  const T3DTextureImage& current = *FImage;
  // A different class is looked up by class name in the image registry and a new empty image
  // replaces the current one; the assertion fires when that class is not registered. Same class:
  // the current image is assigned in place.
  if (typeid(*value) != typeid(current)) {
    const T3DTextureImageClass* imageClass = TextureImageClassNamed(value->ClassName());
    Assert(imageClass != nullptr, ("Make sure you include the unit for " + value->ClassName() +
                                   " in your uses clause").c_str());
    ReplaceImage(MakeImage(*imageClass));
  }
  FImage->Assign(value);
}

void T3DTexture::SetImageClassName(const std::string& name) {
  // An empty name or the current class keeps the existing image and its content; otherwise a new
  // empty image of the named class replaces it.
  if (name.empty() || name == FImage->ClassName()) return;
  const T3DTextureImageClass* imageClass = TextureImageClassNamed(name);
  Assert(imageClass != nullptr, ("Make sure you include the unit for " + name + " in your uses clause").c_str());
  ReplaceImage(MakeImage(*imageClass));
}

// Alpha treatment, brightness and gamma change the uploaded pixels, so these three mark the
// texture data.
void T3DTexture::SetImageAlpha(T3DTextureImageAlpha value) { StoreImageParameter(FImageAlpha, value); }
void T3DTexture::SetImageBrightness(float value) { StoreImageParameter(FImageBrightness, value); }
void T3DTexture::SetImageGamma(float value) { StoreImageParameter(FImageGamma, value); }
// These setters mark only the sampler data.
void T3DTexture::SetMagFilter(T3DMagFilter value) { StoreParameter(FMagFilter, value); }
void T3DTexture::SetMinFilter(T3DMinFilter value) { StoreParameter(FMinFilter, value); }
void T3DTexture::SetTextureMode(T3DTextureMode value) { StoreParameter(FTextureMode, value); }
void T3DTexture::SetTextureWrap(T3DTextureWrap value) { StoreParameter(FTextureWrap, value); }
void T3DTexture::SetTextureWrapS(TglSeparateTextureWrap value) { StoreParameter(FTextureWrapS, value); }
void T3DTexture::SetTextureWrapT(TglSeparateTextureWrap value) { StoreParameter(FTextureWrapT, value); }
void T3DTexture::SetTextureWrapR(TglSeparateTextureWrap value) { StoreParameter(FTextureWrapR, value); }
void T3DTexture::SetCompression(TglInternalCompression value) { StoreParameter(FCompression, value); }
void T3DTexture::SetFilteringQuality(TglTextureFilteringQuality value) { StoreParameter(FFilteringQuality, value); }
void T3DTexture::SetTextureCompareMode(TglTextureCompareMode value) { StoreParameter(FTextureCompareMode, value); }
void T3DTexture::SetTextureCompareFunc(T3DComparisonFunction value) { StoreParameter(FTextureCompareFunc, value); }
void T3DTexture::SetDepthTextureMode(T3DDepthTextureMode value) { StoreParameter(FDepthTextureMode, value); }

void T3DTexture::SetTextureFormatEx(TglInternalFormat value) {
  // Also runs for an unchanged format while the normal-map flag is set, so leaving tfNormalMap for
  // a format with the same internal value still re-uploads.
  if (value == FTextureFormat && !FNormalMap) return;
  FTextureFormat = value;
  FNormalMap = false;
  NotifyImageChange();
}

// Normal-map wins, then the default format, then the first matching table row from index 1 on; a
// format listed in two rows is reported as the lower one, and a format in no row gives tfExtended.
T3DTextureFormat T3DTexture::GetTextureFormat() const {
  if (FNormalMap) return T3DTextureFormat::tfNormalMap;
  if (FTextureFormat == kDefaultTextureInternalFormat) return T3DTextureFormat::tfDefault;
  for (size_t i = 1; i < std::size(kFormatOfTextureFormat); ++i) {
    if (kFormatOfTextureFormat[i] == FTextureFormat) return T3DTextureFormat(i);
  }
  return T3DTextureFormat::tfExtended;
}

void T3DTexture::SetTextureFormat(T3DTextureFormat value) {
  // tfExtended has no row of its own and is ignored; the other values take their row's format.
  // Nothing is notified here.
  if (value == T3DTextureFormat::tfExtended) return;
  FTextureFormat = kFormatOfTextureFormat[size_t(value)];
  FNormalMap = value == T3DTextureFormat::tfNormalMap;
}

void T3DTexture::SetNormalMapScale(float value) {
  if (value == FNormalMapScale) return;
  FNormalMapScale = value;
  // The scale is used only when a grey image is turned into a normal map, so only then is a
  // re-upload requested.
  if (GetTextureFormat() == T3DTextureFormat::tfNormalMap) NotifyImageChange();
}

void T3DTexture::TellOwnerOfMapChange() {
  // Only an owner that takes texture-map changes hears of them; any other owner hears nothing from
  // here.
  if (auto* owner = dynamic_cast<I3DTextureNotifyAble*>(Owner())) owner->NotifyTexMapChange(this);
}

void T3DTexture::SetDisabled(bool value) {
  if (value == FDisabled) return;
  FDisabled = value;
  // A texture-aware owner hears of it as a map change, any other as a plain change.
  if (dynamic_cast<I3DTextureNotifyAble*>(Owner())) {
    TellOwnerOfMapChange();
  } else {
    NotifyChange(this);
  }
}

void T3DTexture::SetMappingMode(T3DTextureMappingMode value) {
  if (value == FMappingMode) return;
  // Going to or from tmmUser switches coordinate generation on or off, which the owner hears of as
  // a map change; a change between two generated modes is a plain change.
  const bool fromOrToUser = FMappingMode == T3DTextureMappingMode::tmmUser || value == T3DTextureMappingMode::tmmUser;
  FMappingMode = value;
  if (fromOrToUser) {
    TellOwnerOfMapChange();
  } else {
    NotifyChange(this);
  }
}

// Built on first use as the unit axis of its index: 0 gives (1,0,0,0), 2 gives (0,0,1,0). Callers
// pass 0 to 3.
T3DCoordinates4& T3DTexture::Mapping(int index) {
  auto& slot = FMapCoordinates[size_t(index)];
  if (!slot) {
    TVector4f value{0, 0, 0, 0};
    (&value.X)[index] = 1;
    slot = std::make_unique<T3DCoordinates4>(this);
    slot->SetStyle(T3DCoordinatesStyle::csVector);
    slot->Initialize(value);
  }
  return *slot;
}

// --- GL objects ---------------------------------------------------------------------

GLuint T3DTexture::AllocateHandle() {
  // Without a current context nothing is made and 0 is returned.
  if (!CurrentContext()) return 0;
  const TglTextureTarget target = FImage->NativeTextureTarget();
  // When the image wants another shape, the old object is deleted so a new one with that shape is
  // made; an image answering ttNoShape keeps the current object.
  if (target != TglTextureTarget::ttNoShape && target != FTextureHandle->Target()) FTextureHandle->DestroyHandle();
  if (FTextureHandle->Handle() == 0) FTextureHandle->AllocateHandle();
  // Pending data (a new object included) fixes the target and makes the sampler parameters pending
  // too, since a new object has none of them.
  if (FTextureHandle->IsDataNeedUpdate()) {
    FTextureHandle->SetTarget(target);
    FSamplerHandle->NotifyChangesOfData();
  }
  if (FSamplerHandle->Handle() == 0) FSamplerHandle->AllocateHandle();
  const TglTextureTarget handleTarget = FTextureHandle->Target();
  // No shape or an unsupported target gives 0, and nothing is bound or applied.
  if (handleTarget == TglTextureTarget::ttNoShape || !IsTextureTargetSupported(handleTarget)) return 0;
  const GLuint name = FTextureHandle->Handle();
  // Parameters are set on the object bound to the active unit; Handle's guard later restores the
  // earlier bindings.
  if (FSamplerHandle->IsDataNeedUpdate()) {
    T3DStateCache& states = CurrentContext()->GLStates();
    states.SetTextureBinding(int(states.ActiveTexture()), handleTarget, name);
    ApplySamplerParameters(GLTargetOfTextureTarget(handleTarget));
    FSamplerHandle->NotifyDataUpdated();
  }
  return name;
}

bool T3DTexture::IsHandleAllocated() { return FTextureHandle->Handle() != 0; }

// Up to date only when both handles exist, neither has pending data, and the image still wants the
// handle's target.
bool T3DTexture::UpToDate() {
  return FTextureHandle->Handle() != 0 && !FTextureHandle->IsDataNeedUpdate() && FSamplerHandle->Handle() != 0 &&
         !FSamplerHandle->IsDataNeedUpdate() && FImage->NativeTextureTarget() == FTextureHandle->Target();
}

void T3DTexture::PrepareBuildList() {
  // Builds the GL object ahead of drawing, but only with a current context and something stale.
  if (CurrentContext() && !UpToDate()) Handle();
}

GLuint T3DTexture::Handle() {
  T3DContext* context = CurrentContext();
  Assert(context != nullptr, "No active rendering context");
  T3DStateCache& states = context->GLStates();
  const int unit = int(states.ActiveTexture());
  // If this texture is bound on the active unit it is unbound first, so the remembered binding for
  // its target is 0 and it is left unbound after the call.
  if (FTextureHandle->Target() != TglTextureTarget::ttNoShape && FTextureHandle->Handle() != 0 &&
      states.GetTextureBinding(unit, FTextureHandle->Target()) == FTextureHandle->Handle()) {
    states.SetTextureBinding(unit, FTextureHandle->Target(), 0);
  }
  // Every target's binding on the unit, from target 1 on, is saved before AllocateHandle and the
  // upload change them.
  std::array<GLuint, TextureTargetCount> remembered{};
  for (int t = 1; t < TextureTargetCount; ++t) {
    remembered[size_t(t)] = states.GetTextureBinding(unit, TglTextureTarget(t));
  }
  // The bindings come back on every way out, an exception included.
  struct TRestore {
    T3DStateCache& states;
    int unit;
    const std::array<GLuint, TextureTargetCount>& bindings;
    ~TRestore() {
      for (int t = 1; t < TextureTargetCount; ++t) {
        states.SetTextureBinding(unit, TglTextureTarget(t), bindings[size_t(t)]);
      }
    }
  } restore{states, unit, remembered};

  GLuint name = AllocateHandle();
  // The pending flag is cleared before uploading; an unsupported target or format switches to the
  // error image and a 2D upload.
  if (FTextureHandle->IsDataNeedUpdate()) {
    FTextureHandle->NotifyDataUpdated();
    GLenum glTarget = GLTargetOfTextureTarget(FImage->NativeTextureTarget());
    if (!IsGLTargetSupported(glTarget) || !IsTextureFormatSupported(FTextureFormat)) {
      SwitchToErrorImage();
      // SwitchToErrorImage may make a new object for the 2D target, so its name is read again.
      name = FTextureHandle->Handle();
      glTarget = GL_TEXTURE_2D;
    }
    // Without direct state access the upload works on the bound object, so this one is bound on
    // the unit first.
    if (!context->GL().EXT_direct_state_access && FTextureHandle->Target() != TglTextureTarget::ttNoShape) {
      states.SetTextureBinding(unit, FTextureHandle->Target(), name);
    }
    UploadImage(glTarget);
  }
  return name;
}

// Replaces the image with a blank image holding the error picture and forces nearest filtering,
// both wraps, user mapping and no compression; a registered T3DBlankImage class is required, or
// the assertion in SetImageClassName fires.
void T3DTexture::SwitchToErrorImage() {
  T3DImage errorImage;
  errorImage.SetErrorImage();
  SetImageClassName("T3DBlankImage");
  FImage->Assign(&errorImage);
  FMagFilter = T3DMagFilter::maNearest;
  FMinFilter = T3DMinFilter::miNearest;
  FTextureWrap = T3DTextureWrap::twBoth;
  FMappingMode = T3DTextureMappingMode::tmmUser;
  FCompression = TglInternalCompression::tcNone;
  // Reallocates for the error image's target and applies the forced sampler settings; Handle then
  // uploads the image itself.
  AllocateHandle();
  FTextureHandle->NotifyDataUpdated();
}

void T3DTexture::DestroyHandles() {
  FTextureHandle->DestroyHandle();
  FSamplerHandle->DestroyHandle();
  // -1 makes TextureImageRequiredMemory recompute on its next call.
  FRequiredMemorySize = -1;
}

// --- Upload ---------------------------------------------------------------------------

GLenum T3DTexture::OpenGLTextureFormat() {
  TglInternalCompression compression = TglInternalCompression::tcNone;
  const T3DTextureFormat format = GetTextureFormat();
  // Compression applies only with ARB_texture_compression and a table format: tcDefault resolves
  // to the library default, then to none, and float formats never compress.
  if (CurrentGL().ARB_texture_compression && format != T3DTextureFormat::tfExtended) {
    compression = FCompression == TglInternalCompression::tcDefault ? kDefaultTextureCompression : FCompression;
    if (compression == TglInternalCompression::tcDefault) compression = TglInternalCompression::tcNone;
    if (IsFloatFormat(FTextureFormat)) compression = TglInternalCompression::tcNone;
  }
  if (compression == TglInternalCompression::tcNone || format == T3DTextureFormat::tfRGBAFloat16 ||
      format == T3DTextureFormat::tfRGBAFloat32 || format == T3DTextureFormat::tfExtended) {
    // Uncompressed, float and extended formats use their plain internal format.
    return InternalFormatOfTextureFormat(FTextureFormat);
  }
  T3DStateCache& states = CurrentContext()->GLStates();
  // The hint follows the quality, e.g. tcHighQuality sets the nicest hint, and the generic
  // compressed form of the format is returned.
  switch (compression) {
    case TglInternalCompression::tcStandard: states.SetTextureCompressionHint(T3DHintType::hintDontCare); break;
    case TglInternalCompression::tcHighQuality: states.SetTextureCompressionHint(T3DHintType::hintNicest); break;
    case TglInternalCompression::tcHighSpeed: states.SetTextureCompressionHint(T3DHintType::hintFastest); break;
    // Reached for a compression value outside the three named ones.
    default: AssertionFailed("Error: Unknown type!");
  }
  return GenericCompressedFormat(FTextureFormat);
}

void T3DTexture::UploadImage(GLenum glTarget) {
  (void)glTarget;
  T3DImage* img = FImage->GetBitmap32();
  // No bitmap or an empty one uploads nothing.
  if (!img || img->IsEmpty()) return;
  // The grey-to-normal conversion wraps along the sides the texture repeats; twBoth wraps both.
  if (GetTextureFormat() == T3DTextureFormat::tfNormalMap) {
    img->GrayScaleToNormalMap(FNormalMapScale,
                              FTextureWrap == T3DTextureWrap::twBoth || FTextureWrap == T3DTextureWrap::twHorizontal,
                              FTextureWrap == T3DTextureWrap::twBoth || FTextureWrap == T3DTextureWrap::twVertical);
  }
  // The colour of the texel at index, made transparent everywhere.
  const auto transparentLike = [img](size_t index) {
    img->Narrow();
    const uint8_t* texel = img->Data() + index * 4;
    img->SetAlphaTransparentForColor(T3DPixel32{texel[0], texel[1], texel[2], texel[3]});
  };
  // Alpha is derived after the normal-map conversion, so intensity-based modes read the converted
  // texels.
  switch (FImageAlpha) {
    case T3DTextureImageAlpha::tiaDefault: break;
    case T3DTextureImageAlpha::tiaAlphaFromIntensity:
    case T3DTextureImageAlpha::tiaLuminance: img->SetAlphaFromIntensity(); break;
    case T3DTextureImageAlpha::tiaSuperBlackTransparent: img->SetAlphaTransparentForColor(uint32_t{0}); break;
    case T3DTextureImageAlpha::tiaLuminanceSqrt:
      img->SetAlphaFromIntensity();
      img->SqrtAlpha();
      break;
    case T3DTextureImageAlpha::tiaOpaque: img->SetAlphaToValue(255); break;
    case T3DTextureImageAlpha::tiaTopLeftPointColorTransparent: transparentLike(0); break;
    case T3DTextureImageAlpha::tiaInverseLuminance:
      img->SetAlphaFromIntensity();
      img->InvertAlpha();
      break;
    case T3DTextureImageAlpha::tiaInverseLuminanceSqrt:
      img->SetAlphaFromIntensity();
      img->SqrtAlpha();
      img->InvertAlpha();
      break;
    case T3DTextureImageAlpha::tiaBottomRightPointColorTransparent:
      // std::max keeps the index at 0 for a zero width.
      transparentLike(size_t(std::max(img->Width() - 1, 0)));
      break;
  }
  // A value of 1 means no correction and skips the pass.
  if (FImageBrightness != 1) img->BrightnessCorrection(FImageBrightness);
  if (FImageGamma != 1) img->GammaCorrection(FImageGamma);
  const GLenum texFormat = OpenGLTextureFormat();
  // Mipmaps are built for any min filter from miNearestMipmapNearest on; the uploaded sizes come
  // back in FTexWidth, FTexHeight and FTexDepth.
  img->RegisterAsOpenGLTexture(*FTextureHandle, FMinFilter >= T3DMinFilter::miNearestMipmapNearest, texFormat,
                               FTexWidth, FTexHeight, FTexDepth);
  // A GL error drops the cached size so the next line recomputes it.
  if (CurrentGL().GetError() != GL_NO_ERROR) FRequiredMemorySize = -1;
  TextureImageRequiredMemory();
  // Unless KeepImageAfterTransfer is set, the image's bitmap is released once uploaded.
  if (!KeepImageAfterTransfer) FImage->ReleaseBitmap32();
}

void T3DTexture::ApplySamplerParameters(GLenum glTarget) {
  if (glTarget == GL_TEXTURE_2D_MULTISAMPLE || glTarget == GL_TEXTURE_2D_MULTISAMPLE_ARRAY) return;
  T3DExtensionsAndEntryPoints& g = CurrentGL();
  T3DStateCache& states = CurrentContext()->GLStates();
  // The unpack state is reset to tightly packed rows with no skips.
  states.SetUnpackAlignment(1);
  states.SetUnpackRowLength(0);
  states.SetUnpackSkipRows(0);
  states.SetUnpackSkipPixels(0);
  g.TexParameterfv(glTarget, GL_TEXTURE_BORDER_COLOR, &FBorderColor->Color().X);

  // The R wrap is set only with cube-map or 3D support.
  const bool setR = g.ARB_texture_cube_map || g.EXT_texture3D;
  GLint s = GL_REPEAT, t = GL_REPEAT, r = GL_REPEAT;
  if (g.VERSION_1_2 || g.EXT_texture_edge_clamp) {
    // twVertical clamps S only, twHorizontal clamps T and R; for example twVertical gives S
    // clamped to edge with T and R repeating.
    switch (FTextureWrap) {
      case T3DTextureWrap::twBoth: break;
      case T3DTextureWrap::twNone: s = t = r = GL_CLAMP_TO_EDGE; break;
      case T3DTextureWrap::twVertical: s = GL_CLAMP_TO_EDGE; break;
      case T3DTextureWrap::twHorizontal: t = r = GL_CLAMP_TO_EDGE; break;
      case T3DTextureWrap::twSeparate:
        s = SeparateWrap(FTextureWrapS);
        t = SeparateWrap(FTextureWrapT);
        r = SeparateWrap(FTextureWrapR);
        break;
    }
    g.TexParameteri(glTarget, GL_TEXTURE_WRAP_S, s);
    g.TexParameteri(glTarget, GL_TEXTURE_WRAP_T, t);
    if (setR) g.TexParameteri(glTarget, GL_TEXTURE_WRAP_R, r);
  } else {
    // Without edge clamping, GL_CLAMP stands for every clamp; a separate wrap
    // keeps the repeat of its repeating sides.
    const auto clampOrRepeat = [](TglSeparateTextureWrap wrap) {
      return wrap == TglSeparateTextureWrap::twRepeat || wrap == TglSeparateTextureWrap::twMirrorRepeat ? GL_REPEAT
                                                                                                        : GL_CLAMP;
    };
    switch (FTextureWrap) {
      case T3DTextureWrap::twBoth: break;
      case T3DTextureWrap::twNone: s = t = GL_CLAMP; break;
      case T3DTextureWrap::twVertical: s = GL_CLAMP; break;
      case T3DTextureWrap::twHorizontal: t = GL_CLAMP; break;
      case T3DTextureWrap::twSeparate:
        s = clampOrRepeat(FTextureWrapS);
        t = clampOrRepeat(FTextureWrapT);
        break;
    }
    g.TexParameteri(glTarget, GL_TEXTURE_WRAP_S, s);
    g.TexParameteri(glTarget, GL_TEXTURE_WRAP_T, t);
  }

  static constexpr GLint kMinFilters[] = {GL_NEAREST, GL_LINEAR, GL_NEAREST_MIPMAP_NEAREST,
                                          GL_LINEAR_MIPMAP_NEAREST, GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR_MIPMAP_LINEAR};
  static constexpr GLint kMinFallBacks[] = {GL_NEAREST, GL_LINEAR, GL_NEAREST, GL_LINEAR, GL_NEAREST, GL_LINEAR};
  // Rectangle targets or a missing LOD extension drop the mipmap part: miLinearMipmapLinear (index
  // 5) becomes GL_LINEAR.
  const bool fallBack = glTarget == GL_TEXTURE_RECTANGLE || !(g.EXT_texture_lod || g.SGIS_texture_lod);
  g.TexParameteri(glTarget, GL_TEXTURE_MIN_FILTER, (fallBack ? kMinFallBacks : kMinFilters)[size_t(FMinFilter)]);
  g.TexParameteri(glTarget, GL_TEXTURE_MAG_FILTER, FMagFilter == T3DMagFilter::maNearest ? GL_NEAREST : GL_LINEAR);
  if (g.EXT_texture_filter_anisotropic) {
    // Isotropic filtering gives anisotropy 1, any other quality 2.
    g.TexParameteri(glTarget, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                    FFilteringQuality == TglTextureFilteringQuality::tfIsotropic ? 1 : 2);
  }
  // Comparison and depth mode are set only for depth formats.
  if (IsDepthFormat(FTextureFormat)) {
    g.TexParameteri(glTarget, GL_TEXTURE_COMPARE_MODE,
                    FTextureCompareMode == TglTextureCompareMode::tcmNone ? GL_NONE : GL_COMPARE_R_TO_TEXTURE);
    g.TexParameteri(glTarget, GL_TEXTURE_COMPARE_FUNC, GLint(detail::ComparisonValues[size_t(FTextureCompareFunc)]));
    static constexpr GLint kDepthModes[] = {GL_LUMINANCE, GL_INTENSITY, GL_ALPHA};
    g.TexParameteri(glTarget, GL_DEPTH_TEXTURE_MODE, kDepthModes[size_t(FDepthTextureMode)]);
  }
}

int32_t T3DTexture::TextureImageRequiredMemory() {
  // Cached until DestroyHandles or an upload error resets it to -1.
  if (FRequiredMemorySize >= 0) return FRequiredMemorySize;
  int64_t w = FImage->Width(), h = FImage->Height();
  if (IsCompressedFormat(FTextureFormat)) {
    // Compressed formats count 4x4 blocks: 10x10 texels are 3x3 blocks.
    w = (w + 3) / 4;
    h = (h + 3) / 4;
  }
  const int64_t e = PixelSizeOfTextureFormat(FTextureFormat);
  int64_t size = w * h * e;
  if (FImage->Depth() > 0) size *= FImage->Depth();
  // Each mip level adds a quarter of the previous until one element is left: 256x256 with a pixel
  // size of 4 gives 262144 bytes plus 87380 for the levels, 349524 in all.
  if (FMinFilter >= T3DMinFilter::miNearestMipmapNearest) {
    for (int64_t m = size; m > e;) {
      m /= 4;
      size += m;
    }
  }
  if (FImage->NativeTextureTarget() == TglTextureTarget::ttTextureCube) size *= 6;
  // Clamped to the int32 range.
  FRequiredMemorySize = int32_t(std::min<int64_t>(size, INT32_MAX));
  return FRequiredMemorySize;
}

// --- Application ------------------------------------------------------------------------

namespace {

// Unit u made active, when there are units to choose from.
void SwitchToUnit(T3DStateCache& states, int unit) {
  // Without multitexture the active unit is left as it is.
  if (CurrentGL().ARB_multitexture) states.SetActiveTexture(GLuint(unit));
}

// The view matrix turned into a rotation taking eye directions back to the
// world: orthonormalised, then transposed.
TMatrix4f InverseViewRotation(const TMatrix4f& view) {
  TMatrix4f m = view;
  OrthonormalizeMatrix(m);
  TransposeMatrixInPlace(m);
  return m;
}

}  // namespace

void T3DTexture::SetTexEnv() {
  static constexpr GLint kModes[] = {GL_DECAL, GL_MODULATE, GL_BLEND, GL_REPLACE, GL_ADD};
  T3DExtensionsAndEntryPoints& g = CurrentGL();
  // The mode table is indexed by the enumeration order of FTextureMode.
  g.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, kModes[size_t(FTextureMode)]);
  g.TexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, &FEnvColor->Color().X);
}

void T3DTexture::Apply(T3DRenderContextInfo& rci) {
  // Multisample textures are never applied.
  if (IsMultisample(FTextureHandle->Target())) return;
  T3DStateCache& states = *rci.GLStates;
  // A disabled texture only needs its object in this context: once that is
  // made and up to date, nothing more is asked (every drawn object of the
  // 3D view applies one).
  const GLuint name = FDisabled && UpToDate() ? FTextureHandle->Handle() : Handle();
  // A zero name binds nothing, and the unit's state is left untouched.
  if (!FDisabled && name > 0) {
    const TglTextureTarget target = FTextureHandle->Target();
    SwitchToUnit(states, 0);
    states.SetTextureBinding(0, target, name);
    states.SetActiveTextureEnabled(target, true);
    if (target == TglTextureTarget::ttTextureCube) {
      // Reflection and normal maps get the inverse view rotation; light 0 prepends that light's
      // rotation; the camera mode builds a basis from up x direction, the negated direction and
      // up.
      const TMatrix4f viewRotation = InverseViewRotation(rci.PipelineTransformation->ViewMatrix());
      switch (FMappingMode) {
        case T3DTextureMappingMode::tmmCubeMapReflection:
        case T3DTextureMappingMode::tmmCubeMapNormal: states.SetTextureMatrix(viewRotation); break;
        case T3DTextureMappingMode::tmmCubeMapLight0:
          // Without a scene or lights the texture matrix stays as it was.
          if (rci.Scene && rci.Scene->LightCount() > 0) {
            TMatrix4f light = rci.Scene->Light(0)->AbsoluteMatrix();
            OrthonormalizeMatrix(light);
            states.SetTextureMatrix(MultiplyMatrices(light, viewRotation));
          }
          break;
        case T3DTextureMappingMode::tmmCubeMapCamera: {
          const TMatrix4f camera{CrossProduct4(rci.CameraUp, rci.CameraDirection), NegatedCopy4(rci.CameraDirection),
                                 rci.CameraUp, TVector4f{0, 0, 0, 1}};
          states.SetTextureMatrix(MultiplyMatrices(camera, viewRotation));
          break;
        }
        default: break;
      }
    }
    SetTexEnv();
    ApplyMappingMode();
  }
  // Runs for disabled textures too.
  CurrentContext()->MultitextureCoordinator().MapTexCoordToMain();
}

void T3DTexture::UnApply(T3DRenderContextInfo& rci) {
  const TglTextureTarget target = FTextureHandle->Target();
  // Mirrors Apply: nothing for disabled, shapeless or multisample textures; cube maps get their
  // texture matrix reset.
  if (FDisabled || target == TglTextureTarget::ttNoShape || IsMultisample(target)) return;
  T3DStateCache& states = *rci.GLStates;
  SwitchToUnit(states, 0);
  states.SetActiveTextureEnabled(target, false);
  if (target == TglTextureTarget::ttTextureCube) states.ResetTextureMatrix();
  UnApplyMappingMode();
}

// n counts units from 1, so unit n-1 is used; the active unit ends as 0 so later state goes to the
// main unit.
void T3DTexture::ApplyAsTextureN(int n, T3DRenderContextInfo& rci, const TMatrix4f* textureMatrix) {
  if (FDisabled || IsMultisample(FTextureHandle->Target())) return;
  T3DStateCache& states = *rci.GLStates;
  SwitchToUnit(states, n - 1);
  const GLuint name = Handle();
  const TglTextureTarget target = FTextureHandle->Target();
  if (target != TglTextureTarget::ttNoShape) {
    states.SetTextureBinding(n - 1, target, name);
    states.SetActiveTextureEnabled(target, true);
  }
  // An explicit matrix wins; otherwise a cube map takes the inverse of the model-view rotation
  // rather than of the view alone.
  if (textureMatrix) {
    states.SetTextureMatrix(*textureMatrix);
  } else if (target == TglTextureTarget::ttTextureCube) {
    states.SetTextureMatrix(InverseViewRotation(rci.PipelineTransformation->ModelViewMatrix()));
  }
  SetTexEnv();
  ApplyMappingMode();
  SwitchToUnit(states, 0);
}

// No disabled check: the target and generation on unit n-1 are turned off regardless, and the
// matrix is reset on request or for cube maps.
void T3DTexture::UnApplyAsTextureN(int n, T3DRenderContextInfo& rci, bool reloadIdentityTextureMatrix) {
  const TglTextureTarget target = FTextureHandle->Target();
  if (IsMultisample(target)) return;
  T3DStateCache& states = *rci.GLStates;
  SwitchToUnit(states, n - 1);
  if (target != TglTextureTarget::ttNoShape) states.SetActiveTextureEnabled(target, false);
  UnApplyMappingMode();
  if (reloadIdentityTextureMatrix || target == TglTextureTarget::ttTextureCube) states.ResetTextureMatrix();
  SwitchToUnit(states, 0);
}

void T3DTexture::ApplyMappingMode() {
  T3DExtensionsAndEntryPoints& g = CurrentGL();
  // R and Q are generated only with cube-map or 3D support; otherwise two coordinates are.
  const bool rAndQ = g.ARB_texture_cube_map || g.EXT_texture3D;
  static constexpr GLenum kCoords[] = {GL_S, GL_T, GL_R, GL_Q};
  static constexpr GLenum kGens[] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q};
  // Generation of the first count coordinates: their mode (unless 0), then
  // their planes (unless plane is 0), then enabled.
  const auto generate = [&](int count, GLenum mode, GLenum plane) {
    for (int i = 0; i < count; ++i) {
      if (mode) g.TexGeni(kCoords[i], GL_TEXTURE_GEN_MODE, GLint(mode));
      if (plane) g.TexGenfv(kCoords[i], plane, &Mapping(i).AsVector().X);
      g.Enable(kGens[i]);
    }
  };
  switch (FMappingMode) {
    case T3DTextureMappingMode::tmmUser: break;
    // Object-space planes come from Mapping, by default (1,0,0,0) for S, (0,1,0,0) for T, and so
    // on.
    case T3DTextureMappingMode::tmmObjectLinear: generate(rAndQ ? 4 : 2, GL_OBJECT_LINEAR, GL_OBJECT_PLANE); break;
    case T3DTextureMappingMode::tmmEyeLinear:
      g.TexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
      g.TexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
      // The eye planes are taken in eye space.
      g.MatrixMode(GL_MODELVIEW);
      g.PushMatrix();
      g.LoadIdentity();
      generate(rAndQ ? 4 : 2, 0, GL_EYE_PLANE);
      g.PopMatrix();
      break;
    case T3DTextureMappingMode::tmmSphere: generate(2, GL_SPHERE_MAP, 0); break;
    case T3DTextureMappingMode::tmmCubeMapReflection:
    case T3DTextureMappingMode::tmmCubeMapCamera:
      // The cube-map modes generate three coordinates, and only with cube-map support.
      if (g.ARB_texture_cube_map) generate(3, GL_REFLECTION_MAP, 0);
      break;
    case T3DTextureMappingMode::tmmCubeMapNormal:
    case T3DTextureMappingMode::tmmCubeMapLight0:
      if (g.ARB_texture_cube_map) generate(3, GL_NORMAL_MAP, 0);
      break;
    // Reached for a mapping mode outside the listed ones.
    default: AssertionFailed("Echec de l'assertion");
  }
}

void T3DTexture::UnApplyMappingMode() {
  // User mapping enabled no generation, so there is nothing to turn off.
  if (FMappingMode == T3DTextureMappingMode::tmmUser) return;
  T3DExtensionsAndEntryPoints& g = CurrentGL();
  g.Disable(GL_TEXTURE_GEN_S);
  g.Disable(GL_TEXTURE_GEN_T);
  // R and Q are disabled under the same extension test that let ApplyMappingMode enable them.
  if (g.EXT_texture3D || g.ARB_texture_cube_map) {
    g.Disable(GL_TEXTURE_GEN_R);
    g.Disable(GL_TEXTURE_GEN_Q);
  }
}

}  // namespace gl
