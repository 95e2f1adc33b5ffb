#pragma once
// The texture of a material: the image that makes its pixels, how those
// pixels are converted and uploaded, how they are sampled, and the GL
// texture object per context that holds them.  The upload is lazy: the
// first time the texture's name is asked for in a context, or after its
// image or parameters changed.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gl/core/base_classes.h"
#include "gl/core/color.h"
#include "gl/core/context_handles.h"
#include "gl/core/coordinates.h"
#include "gl/core/state_types.h"
#include "gl/core/texture_format.h"
#include "gl/materials/texture_image.h"

namespace gl {

class T3DTexture;
struct T3DRenderContextInfo;

// An owner that hears when a texture's mapping or enabling changes.
class I3DTextureNotifyAble : public virtual I3DNotifyAble {
 public:
  virtual void NotifyTexMapChange(TObject* sender) = 0;
};

enum class T3DTextureMode : uint8_t { tmDecal, tmModulate, tmBlend, tmReplace, tmAdd };
enum class T3DTextureWrap : uint8_t { twBoth, twNone, twVertical, twHorizontal, twSeparate };
enum class T3DMinFilter : uint8_t {
  miNearest, miLinear, miNearestMipmapNearest, miLinearMipmapNearest, miNearestMipmapLinear, miLinearMipmapLinear
};
enum class T3DMagFilter : uint8_t { maNearest, maLinear };
enum class T3DTextureImageAlpha : uint8_t {
  tiaDefault, tiaAlphaFromIntensity, tiaSuperBlackTransparent, tiaLuminance, tiaLuminanceSqrt, tiaOpaque,
  tiaTopLeftPointColorTransparent, tiaInverseLuminance, tiaInverseLuminanceSqrt, tiaBottomRightPointColorTransparent
};
enum class T3DTextureMappingMode : uint8_t {
  tmmUser, tmmObjectLinear, tmmEyeLinear, tmmSphere, tmmCubeMapReflection, tmmCubeMapNormal, tmmCubeMapLight0,
  tmmCubeMapCamera
};
enum class T3DTextureFormat : uint8_t {
  tfDefault, tfRGB, tfRGBA, tfRGB16, tfRGBA16, tfAlpha, tfLuminance, tfLuminanceAlpha, tfIntensity, tfNormalMap,
  tfRGBAFloat16, tfRGBAFloat32, tfExtended
};
enum class T3DDepthTextureMode : uint8_t { dtmLuminance, dtmIntensity, dtmAlpha };

// The internal format every texture starts with, and the compression a
// tcDefault texture asks for.
inline constexpr TglInternalFormat kDefaultTextureInternalFormat = TglInternalFormat::tfRGBA8;
inline constexpr TglInternalCompression kDefaultTextureCompression = TglInternalCompression::tcNone;

class T3DTexture : public T3DUpdateAbleObject, public I3DTextureImageOwner {
 public:
  explicit T3DTexture(TPersistent* owner = nullptr);
  ~T3DTexture() override;

  // From a texture: the look and the image, the separate wraps, the depth
  // comparison, KeepImageAfterTransfer and OnTextureNeeded excepted, without
  // notices; nullptr: disabled with a new persistent image.  Both handles
  // are flagged changed after either.
  void Assign(const TPersistent* source) override;
  void NotifyChange(TObject* sender) override;
  void NotifyImageChange();
  void NotifyParamsChange();

  // The owner interface of the image.
  TglInternalFormat TextureFormat() const override { return FTextureFormat; }
  void FlagHandlesChanged() override;

  T3DTextureImage& Image() const { return *FImage; }
  // nullptr: a new persistent image; another class: a new image of that
  // class; then the image takes the value.
  void SetImage(const T3DTextureImage* value);
  std::string ImageClassName() const { return FImage->ClassName(); }
  // A registered class replaces the image; an unregistered name fails the
  // assertion, the image kept.  No notice.
  void SetImageClassName(const std::string& name);

  T3DTextureImageAlpha ImageAlpha() const { return FImageAlpha; }
  void SetImageAlpha(T3DTextureImageAlpha value);
  float ImageBrightness() const { return FImageBrightness; }
  void SetImageBrightness(float value);
  float ImageGamma() const { return FImageGamma; }
  void SetImageGamma(float value);
  T3DMagFilter MagFilter() const { return FMagFilter; }
  void SetMagFilter(T3DMagFilter value);
  T3DMinFilter MinFilter() const { return FMinFilter; }
  void SetMinFilter(T3DMinFilter value);
  T3DTextureMode TextureMode() const { return FTextureMode; }
  void SetTextureMode(T3DTextureMode value);
  T3DTextureWrap TextureWrap() const { return FTextureWrap; }
  void SetTextureWrap(T3DTextureWrap value);
  TglSeparateTextureWrap TextureWrapS() const { return FTextureWrapS; }
  void SetTextureWrapS(TglSeparateTextureWrap value);
  TglSeparateTextureWrap TextureWrapT() const { return FTextureWrapT; }
  void SetTextureWrapT(TglSeparateTextureWrap value);
  TglSeparateTextureWrap TextureWrapR() const { return FTextureWrapR; }
  void SetTextureWrapR(TglSeparateTextureWrap value);
  // A view of the internal format; a normal map is remembered apart, as it
  // shares tfRGB's internal format.  Setting stores without a notice.
  T3DTextureFormat GetTextureFormat() const;
  void SetTextureFormat(T3DTextureFormat value);
  TglInternalFormat TextureFormatEx() const { return FTextureFormat; }
  void SetTextureFormatEx(TglInternalFormat value);
  TglInternalCompression Compression() const { return FCompression; }
  void SetCompression(TglInternalCompression value);
  TglTextureFilteringQuality FilteringQuality() const { return FFilteringQuality; }
  void SetFilteringQuality(TglTextureFilteringQuality value);
  T3DTextureMappingMode MappingMode() const { return FMappingMode; }
  void SetMappingMode(T3DTextureMappingMode value);
  // Made on first request, (1,0,0,0), (0,1,0,0), (0,0,1,0), (0,0,0,1).
  T3DCoordinates4& MappingSCoordinates() { return Mapping(0); }
  T3DCoordinates4& MappingTCoordinates() { return Mapping(1); }
  T3DCoordinates4& MappingRCoordinates() { return Mapping(2); }
  T3DCoordinates4& MappingQCoordinates() { return Mapping(3); }
  bool HasMappingCoordinates(int index) const { return FMapCoordinates[size_t(index)] != nullptr; }
  T3DColor& EnvColor() { return *FEnvColor; }
  T3DColor& BorderColor() { return *FBorderColor; }
  bool Disabled() const { return FDisabled; }
  void SetDisabled(bool value);
  bool Enabled() const { return !FDisabled; }
  void SetEnabled(bool value) { SetDisabled(!value); }
  float NormalMapScale() const { return FNormalMapScale; }
  void SetNormalMapScale(float value);
  TglTextureCompareMode TextureCompareMode() const { return FTextureCompareMode; }
  void SetTextureCompareMode(TglTextureCompareMode value);
  T3DComparisonFunction TextureCompareFunc() const { return FTextureCompareFunc; }
  void SetTextureCompareFunc(T3DComparisonFunction value);
  T3DDepthTextureMode DepthTextureMode() const { return FDepthTextureMode; }
  void SetDepthTextureMode(T3DDepthTextureMode value);
  bool KeepImageAfterTransfer = false;
  T3DTextureNeededEvent OnTextureNeeded;

  T3DTextureHandle& TextureHandle() { return *FTextureHandle; }
  T3DVirtualHandle& SamplerHandle() { return *FSamplerHandle; }
  int32_t TexWidth() const { return FTexWidth; }
  int32_t TexHeight() const { return FTexHeight; }
  int32_t TexDepth() const { return FTexDepth; }

  // The GL name in the current context, the sampling parameters sent when
  // they changed; 0 without a current context or for a target without
  // shape.
  GLuint AllocateHandle();
  // The name, allocated and uploaded as needed; the active unit's bindings
  // are the same after as before.
  GLuint Handle();
  bool IsHandleAllocated();
  // The name made and uploaded now, ahead of a list's compilation, so that
  // no list records an upload; nothing more when it is up to date in the
  // current context (or there is none).
  void PrepareBuildList();
  // The GL objects of both handles deleted in every context.
  void DestroyHandles();

  // Bytes of GL memory the image takes, mipmaps and cube faces counted.
  int32_t TextureImageRequiredMemory();
  // The internal-format code an upload would ask for now.
  GLenum OpenGLTextureFormat();
  bool IsFloatType() const { return IsFloatFormat(FTextureFormat); }

  // Binding for drawing: unit 0 (the main texture), unit n - 1 (n = 1 is
  // unit 0), and the texture-coordinate generation of the current unit.
  void Apply(T3DRenderContextInfo& rci);
  void UnApply(T3DRenderContextInfo& rci);
  void ApplyAsTextureN(int n, T3DRenderContextInfo& rci, const TMatrix4f* textureMatrix = nullptr);
  void UnApplyAsTextureN(int n, T3DRenderContextInfo& rci, bool reloadIdentityTextureMatrix);
  void ApplyAsTexture2(T3DRenderContextInfo& rci, const TMatrix4f* textureMatrix = nullptr) {
    ApplyAsTextureN(2, rci, textureMatrix);
  }
  void UnApplyAsTexture2(T3DRenderContextInfo& rci, bool reloadIdentityTextureMatrix) {
    UnApplyAsTextureN(2, rci, reloadIdentityTextureMatrix);
  }
  void ApplyMappingMode();
  void UnApplyMappingMode();

 protected:
  virtual void UploadImage(GLenum glTarget);
  virtual void ApplySamplerParameters(GLenum glTarget);

 private:
  std::unique_ptr<T3DTextureImage> MakeImage(const T3DTextureImageClass& imageClass);
  void ReplaceImage(std::unique_ptr<T3DTextureImage> image);
  void SwitchToErrorImage();
  // Name and sampling parameters made and current in this context, for the
  // image's present target.
  bool UpToDate();
  void TellOwnerOfMapChange();
  T3DCoordinates4& Mapping(int index);
  void SetTexEnv();
  template <class T>
  void StoreParameter(T& field, T value);
  template <class T>
  void StoreImageParameter(T& field, T value);

  std::unique_ptr<T3DTextureHandle> FTextureHandle;
  std::unique_ptr<T3DVirtualHandle> FSamplerHandle;
  TglInternalFormat FTextureFormat = kDefaultTextureInternalFormat;
  bool FNormalMap = false;
  T3DTextureMode FTextureMode = T3DTextureMode::tmDecal;
  T3DTextureWrap FTextureWrap = T3DTextureWrap::twBoth;
  T3DMinFilter FMinFilter = T3DMinFilter::miLinearMipmapLinear;
  T3DMagFilter FMagFilter = T3DMagFilter::maLinear;
  bool FDisabled = true;
  std::unique_ptr<T3DTextureImage> FImage;
  T3DTextureImageAlpha FImageAlpha = T3DTextureImageAlpha::tiaDefault;
  float FImageBrightness = 1, FImageGamma = 1;
  T3DTextureMappingMode FMappingMode = T3DTextureMappingMode::tmmUser;
  std::array<std::unique_ptr<T3DCoordinates4>, 4> FMapCoordinates;
  TglInternalCompression FCompression = TglInternalCompression::tcDefault;
  int32_t FRequiredMemorySize = -1;
  TglTextureFilteringQuality FFilteringQuality = TglTextureFilteringQuality::tfIsotropic;
  int32_t FTexWidth = 0, FTexHeight = 0, FTexDepth = 0;
  std::unique_ptr<T3DColor> FEnvColor, FBorderColor;
  float FNormalMapScale = 0.125f;
  TglSeparateTextureWrap FTextureWrapS{}, FTextureWrapT{}, FTextureWrapR{};
  TglTextureCompareMode FTextureCompareMode = TglTextureCompareMode::tcmNone;
  T3DComparisonFunction FTextureCompareFunc = T3DComparisonFunction::cfLEqual;
  T3DDepthTextureMode FDepthTextureMode = T3DDepthTextureMode::dtmLuminance;
};

}  // namespace gl
