#pragma once
// The material of a scene object: the colours of its front and back faces,
// lighting, face culling, the polygon mode, blending and alpha testing, fog,
// depth testing and writing, and its textures.  The object applies it before
// drawing and un-applies it after, drawing again while UnApply answers True.
// A material may instead be linked by name to a library material of a
// material library (material_library.h): it then applies that one, and its
// own settings are ignored.  Every OpenGL state change goes through the
// render context's state cache.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/flags.h"
#include "gl/core/base_classes.h"
#include "gl/core/color.h"
#include "gl/core/state_types.h"
#include "gl/materials/texture.h"
#include "gl/materials/texture_ex.h"

namespace gl {

class T3DAbstractMaterialLibrary;
class T3DAbstractLibMaterial;
class T3DLibMaterial;
struct T3DRenderContextInfo;

// Whatever can name the material library its materials come from.
class I3DMaterialLibrarySupported {
 public:
  virtual ~I3DMaterialLibrarySupported() = default;
  virtual T3DAbstractMaterialLibrary* GetMaterialLibrary() const = 0;
};

enum class T3DBlendingMode : uint8_t {
  bmOpaque, bmTransparency, bmAdditive, bmAlphaTest50, bmAlphaTest100, bmModulate, bmCustom
};
enum class T3DMaterialOption : uint8_t { moIgnoreFog, moNoLighting };
using T3DMaterialOptions = foundation::Flags<T3DMaterialOption>;
enum class T3DFaceCulling : uint8_t { fcBufferDefault, fcCull, fcNoCull };

// 0 to 128, OpenGL's range of the specular exponent.
using T3DShininess = uint8_t;
inline constexpr int MaxShininess = 128;

// The colours of one face: four owned colours and the shininess.
class T3DFaceProperties : public T3DUpdateAbleObject {
 public:
  // Ambient (0.2, 0.2, 0.2, 1), diffuse (0.8, 0.8, 0.8, 1), emission and
  // specular (0, 0, 0, 1), shininess 0.
  explicit T3DFaceProperties(TPersistent* owner = nullptr);

  T3DColor& Ambient() const { return *FAmbient; }
  T3DColor& Diffuse() const { return *FDiffuse; }
  T3DColor& Emission() const { return *FEmission; }
  T3DColor& Specular() const { return *FSpecular; }
  // Each copies the four components without the colour's own notice, then
  // notifies.
  void SetAmbient(const T3DColor& value) { SetColour(*FAmbient, value); }
  void SetDiffuse(const T3DColor& value) { SetColour(*FDiffuse, value); }
  void SetEmission(const T3DColor& value) { SetColour(*FEmission, value); }
  void SetSpecular(const T3DColor& value) { SetColour(*FSpecular, value); }
  T3DShininess Shininess() const { return FShininess; }
  // Clamped into 0..128; stored and notified only when it differs.
  void SetShininess(int value);

  // The face's material colours through the state cache (face: cmFront or
  // cmBack).
  void Apply(T3DRenderContextInfo& rci, T3DCullFaceMode face) const;
  // The current colour becomes the diffuse colour, whatever the face.
  void ApplyNoLighting(T3DRenderContextInfo& rci, T3DCullFaceMode face) const;
  // From other face properties: the four colours and the shininess, one
  // notice; any other source, or none, is ignored.
  void Assign(const TPersistent* source) override;

 private:
  void SetColour(T3DColor& colour, const T3DColor& value);

  std::unique_ptr<T3DColor> FAmbient, FDiffuse, FSpecular, FEmission;
  T3DShininess FShininess = 0;
};

// The depth test and writing of a material.
class T3DDepthProperties : public T3DUpdateAbleObject {
 public:
  explicit T3DDepthProperties(TPersistent* owner = nullptr) : T3DUpdateAbleObject(owner) {}

  bool DepthTest() const { return FDepthTest; }
  void SetDepthTest(bool value);
  bool DepthWrite() const { return FDepthWrite; }
  void SetDepthWrite(bool value);
  float ZNear() const { return FZNear; }
  // Clamped into [0, 1].
  void SetZNear(float value);
  float ZFar() const { return FZFar; }
  void SetZFar(float value);
  T3DComparisonFunction DepthCompareFunction() const { return FCompareFunc; }
  void SetDepthCompareFunction(T3DComparisonFunction value);
  bool DepthClamp() const { return FDepthClamp; }
  void SetDepthClamp(bool value);
  // Streamed only away from the defaults 0 and 1.
  bool StoreZNear() const { return FZNear != 0; }
  bool StoreZFar() const { return FZFar != 1; }

  // Depth test (with the buffer's), mask, function, range, and the clamp
  // when the driver has it.
  void Apply(T3DRenderContextInfo& rci) const;
  // From other depth properties: all but DepthClamp, one notice; any other
  // source, or none, is ignored.
  void Assign(const TPersistent* source) override;

 private:
  bool FDepthTest = true;
  bool FDepthWrite = true;
  float FZNear = 0;
  float FZFar = 1;
  T3DComparisonFunction FCompareFunc = T3DComparisonFunction::cfLEqual;
  bool FDepthClamp = false;
};

// The alpha test and blending of the custom blending mode.  While
// SeparateBlendFunc is False the alpha factors follow the colour factors.
// No copy of its own: an assignment fails as TPersistent's does.
class T3DBlendingParameters : public T3DUpdateAbleObject {
 public:
  explicit T3DBlendingParameters(TPersistent* owner = nullptr) : T3DUpdateAbleObject(owner) {}

  bool UseAlphaFunc() const { return FUseAlphaFunc; }
  void SetUseAlphaFunc(bool value);
  T3DComparisonFunction AlphaFunctType() const { return FAlphaFuncType; }
  void SetAlphaFunctType(T3DComparisonFunction value);
  float AlphaFuncRef() const { return FAlphaFuncRef; }
  void SetAlphaFuncRef(float value);
  bool UseBlendFunc() const { return FUseBlendFunc; }
  void SetUseBlendFunc(bool value);
  bool SeparateBlendFunc() const { return FSeparateBlendFunc; }
  // False copies the colour factors into the alpha factors.
  void SetSeparateBlendFunc(bool value);
  T3DBlendFunction BlendFuncSFactor() const { return FBlendFuncSFactor; }
  void SetBlendFuncSFactor(T3DBlendFunction value);
  T3DBlendFunction BlendFuncDFactor() const { return FBlendFuncDFactor; }
  void SetBlendFuncDFactor(T3DBlendFunction value);
  T3DBlendFunction AlphaBlendFuncSFactor() const { return FAlphaBlendFuncSFactor; }
  // Ignored while SeparateBlendFunc is False.
  void SetAlphaBlendFuncSFactor(T3DBlendFunction value);
  T3DBlendFunction AlphaBlendFuncDFactor() const { return FAlphaBlendFuncDFactor; }
  void SetAlphaBlendFuncDFactor(T3DBlendFunction value);
  bool StoreAlphaFuncRef() const { return FAlphaFuncRef > 0.001f || FAlphaFuncRef < -0.001f; }

  void Apply(T3DRenderContextInfo& rci) const;

 private:
  bool FUseAlphaFunc = false;
  bool FUseBlendFunc = true;
  bool FSeparateBlendFunc = false;
  T3DComparisonFunction FAlphaFuncType = T3DComparisonFunction::cfGreater;
  float FAlphaFuncRef = 0;
  T3DBlendFunction FBlendFuncSFactor = T3DBlendFunction::bfSrcAlpha;
  T3DBlendFunction FBlendFuncDFactor = T3DBlendFunction::bfOneMinusSrcAlpha;
  T3DBlendFunction FAlphaBlendFuncSFactor = T3DBlendFunction::bfSrcAlpha;
  T3DBlendFunction FAlphaBlendFuncDFactor = T3DBlendFunction::bfOneMinusSrcAlpha;
};

class T3DMaterial : public T3DUpdateAbleObject, public I3DTextureNotifyAble, public I3DMaterialLibrarySupported {
 public:
  // Default front, back, blending and depth parts; no texture,
  // fcBufferDefault, pmFill, bmOpaque, no options.
  explicit T3DMaterial(TPersistent* owner = nullptr);
  // Leaves the linked library material's users first.
  ~T3DMaterial() override;

  // Each part is made with its defaults on first request and owned by the
  // material from then on (a material linked to a library material never
  // needs its own).
  T3DFaceProperties& FrontProperties() const { return Made(FFrontProperties); }
  T3DFaceProperties& BackProperties() const { return Made(FBackProperties); }
  T3DDepthProperties& DepthProperties() const { return Made(FDepthProperties); }
  T3DBlendingParameters& BlendingParams() const { return Made(FBlendingParams); }
  // The parts as they read, without making them: a part not made yet
  // reads as a shared one holding the defaults.
  const T3DFaceProperties& ReadFrontProperties() const;
  const T3DFaceProperties& ReadBackProperties() const;
  const T3DDepthProperties& ReadDepthProperties() const;
  const T3DBlendingParameters& ReadBlendingParams() const;
  // Each copies the value into the owned part, then notifies.
  void SetFrontProperties(const T3DFaceProperties& value);
  void SetBackProperties(const T3DFaceProperties& value);
  void SetDepthProperties(const T3DDepthProperties& value);
  void SetBlendingParams(const T3DBlendingParameters& value);

  T3DBlendingMode BlendingMode() const { return FBlendingMode; }
  void SetBlendingMode(T3DBlendingMode value);
  T3DMaterialOptions MaterialOptions() const { return FMaterialOptions; }
  void SetMaterialOptions(T3DMaterialOptions value);
  T3DFaceCulling FaceCulling() const { return FFaceCulling; }
  void SetFaceCulling(T3DFaceCulling value);
  T3DPolygonMode PolygonMode() const { return FPolygonMode; }
  void SetPolygonMode(T3DPolygonMode value);

  // Made on first request, owned by the material.
  T3DTexture& Texture();
  bool HasTexture() const { return FTexture != nullptr; }
  // The texture when it exists, else nullptr.
  const T3DTexture* ExistingTexture() const { return FTexture.get(); }
  // A copy into the (made) texture; nullptr frees the texture.
  void SetTexture(const T3DTexture* value);
  T3DTextureEx& TextureEx();
  bool HasTextureEx() const { return FTextureEx != nullptr; }
  // A copy into the (made) collection; nothing when both are missing.
  void SetTextureEx(const T3DTextureEx* value);

  T3DAbstractMaterialLibrary* MaterialLibrary() const { return FMaterialLibrary; }
  T3DAbstractMaterialLibrary* GetMaterialLibrary() const override { return FMaterialLibrary; }
  // Stores the library, then sets LibMaterialName again, so that the name
  // is resolved in the new library.
  void SetMaterialLibrary(T3DAbstractMaterialLibrary* value);
  const std::string& LibMaterialName() const { return FLibMaterialName; }
  // Links the library material of that name, refusing a chain of links of
  // 16 library materials or one that comes back to this material (logged;
  // name and link kept).
  void SetLibMaterialName(const std::string& value);
  // Links the library material without a look-up nor a cycle check.
  void QuickAssignMaterial(T3DAbstractMaterialLibrary* library, T3DAbstractLibMaterial* libMaterial);

  void Apply(T3DRenderContextInfo& rci);
  // Whether the object must be drawn once more.
  bool UnApply(T3DRenderContextInfo& rci);
  // Counts as blended for sorting: bmTransparency, bmAdditive, bmModulate
  // (the linked library material's answer when linked).
  bool Blended() const;

  // From another material: faces, polygon mode, blending mode, options,
  // texture, culling, library and name (re-linked), extra textures, depth;
  // not the blending parameters.  Any other source goes to TPersistent.
  void Assign(const TPersistent* source) override;
  // Tells the owner, when it hears notices; nothing else.
  void NotifyChange(TObject* sender) override;
  // Tells the owner that hears texture-mapping notices, else NotifyChange.
  void NotifyTexMapChange(TObject* sender) override;
  // A component going away: the library, when it is that one, is forgotten.
  void Notification(TComponent* sender, TOperation operation) override;
  // The loaded notice to the extra textures.
  void Loaded();
  // Makes and uploads, ahead of a list's compilation, every texture the
  // material's application would ask for (the linked library material's,
  // its own even disabled, the enabled extra ones), so that no list
  // records an upload.
  void PrepareBuildList();
  void DestroyHandles();

  bool MaterialIsLinkedToLib() const { return currentLibMaterial != nullptr; }
  T3DAbstractLibMaterial* CurrentLibMaterial() const { return currentLibMaterial; }
  // The linked library material when it is a T3DLibMaterial.
  T3DLibMaterial* GetLibMaterial() const;
  // The linked library material's material, else this one.
  T3DMaterial& GetActualPrimaryMaterial();
  T3DTexture& GetActualPrimaryTexture();
  bool HasSecondaryTexture() const;

  // What is streamed: faces, depth, blending mode and texture only while
  // not linked; the extra textures only when they hold an item.
  bool StoreMaterialProps() const { return currentLibMaterial == nullptr; }
  bool StoreTextureEx() const { return FTextureEx && FTextureEx->Count() > 0; }

  // The linked library material going away: library, name and link are
  // cleared without a notice.
  void CutLibraryLink();

 private:
  bool MainTextureOnUnitZero() const;
  // Unregisters from the old link, links libMaterial, registers with it,
  // then the texture-mapping notice.
  void Link(T3DAbstractLibMaterial* libMaterial);

  template <class P>
  P& Made(std::unique_ptr<P>& part) const {
    if (!part) part = std::make_unique<P>(const_cast<T3DMaterial*>(this));
    return *part;
  }

  mutable std::unique_ptr<T3DFaceProperties> FFrontProperties, FBackProperties;
  mutable std::unique_ptr<T3DDepthProperties> FDepthProperties;
  T3DBlendingMode FBlendingMode = T3DBlendingMode::bmOpaque;
  mutable std::unique_ptr<T3DBlendingParameters> FBlendingParams;
  std::unique_ptr<T3DTexture> FTexture;
  std::unique_ptr<T3DTextureEx> FTextureEx;
  T3DAbstractMaterialLibrary* FMaterialLibrary = nullptr;
  std::string FLibMaterialName;
  T3DMaterialOptions FMaterialOptions;
  T3DFaceCulling FFaceCulling = T3DFaceCulling::fcBufferDefault;
  T3DPolygonMode FPolygonMode = T3DPolygonMode::pmFill;
  T3DAbstractLibMaterial* currentLibMaterial = nullptr;
};

// The most links the chain behind a library-material name may have.
inline constexpr int MaxLibMaterialLinks = 16;

}  // namespace gl
