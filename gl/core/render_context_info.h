#pragma once
// The record one render pass carries to every object, material and effect:
// which scene and buffer render, the camera, the viewport, the draw state,
// the sorting and culling modes, the context's state cache and matrix
// stack, the clipping information, the buffer's switches and the pass's
// flags.  It is cleared as a whole before it is filled.
#include <cstdint>

#include "foundation/flags.h"
#include "gl/core/state_types.h"
#include "gl/core/vector_types.h"

namespace gl {

class T3DStateCache;
class TgTransformation;
class T3DPersistentObjectList;
class TObject;

enum class T3DDrawState : uint8_t { dsRendering, dsPicking, dsPrinting };
enum class T3DObjectsSorting : uint8_t {
  osInherited, osNone, osRenderFarthestFirst, osRenderBlendedLast, osRenderNearestFirst
};
enum class T3DVisibilityCulling : uint8_t { vcInherited, vcNone, vcObjectBased, vcHierarchical };
using T3DMeshPrimitives = foundation::Flags<T3DMeshPrimitive>;

struct T3DSize {
  int32_t cx = 0;
  int32_t cy = 0;
};

struct T3DRenderContextClippingInfo {
  TVector4f Origin{};
  TVector4f ClippingDirection{};
  float ViewPortRadius = 0;
  float NearClippingDistance = 0;
  float FarClippingDistance = 0;
  TFrustum Frustum{};
};

// What a render asks of a light of the scene.
class I3DRenderLight {
 public:
  virtual ~I3DRenderLight() = default;
  virtual TMatrix4f AbsoluteMatrix() = 0;
};

// What a render asks of the scene: its lights, in order.
class I3DRenderScene {
 public:
  virtual ~I3DRenderScene() = default;
  virtual int LightCount() = 0;
  virtual I3DRenderLight* Light(int index) = 0;
};

// The buffer that renders; its users know its class.
class I3DRenderBuffer {
 public:
  virtual ~I3DRenderBuffer() = default;
};

struct T3DRenderContextInfo {
  I3DRenderScene* Scene = nullptr;
  I3DRenderBuffer* Buffer = nullptr;
  TVector4f CameraPosition{};
  TVector4f CameraDirection{};
  TVector4f CameraUp{};
  T3DSize ViewPortSize;
  int32_t RenderDPI = 0;
  // Reserved for objects that render with libraries of their own.
  TObject* MaterialLibrary = nullptr;
  TObject* LightMapLibrary = nullptr;
  int32_t FogDisabledCounter = 0;
  T3DDrawState DrawState = T3DDrawState::dsRendering;
  T3DObjectsSorting ObjectsSorting = T3DObjectsSorting::osInherited;
  T3DVisibilityCulling VisibilityCulling = T3DVisibilityCulling::vcInherited;
  T3DStateCache* GLStates = nullptr;
  TgTransformation* PipelineTransformation = nullptr;
  T3DRenderContextClippingInfo Rcci;
  TVector4f SceneAmbientColor{};
  bool BufferFaceCull = false;
  bool BufferLighting = false;
  bool BufferFog = false;
  bool BufferDepthTest = false;
  bool ProxySubObject = false;
  bool IgnoreMaterials = false;
  bool IgnoreBlendingRequests = false;
  bool IgnoreDepthRequests = false;
  bool Amalgamating = false;
  T3DPersistentObjectList* Lights = nullptr;
  T3DPersistentObjectList* AfterRenderEffects = nullptr;
  T3DMaterialLevel CurrentMaterialLevel = T3DMaterialLevel::mlAuto;
  T3DMeshPrimitives PrimitiveMask;
  int32_t OrderCounter = 0;
};

// Every primitive kind but mpNOPRIMITIVE (8190).
T3DMeshPrimitives AllMeshPrimitives();

// Clears the record and sets what does not depend on the buffer: every
// primitive, the automatic material level, the counters at 0, no lights,
// the draw state, and while picking IgnoreMaterials and Amalgamating.  The
// buffer adds the camera, the viewport, its switches and the clipping.
void PrepareRenderContextInfo(T3DRenderContextInfo& rci, T3DDrawState drawState);

}  // namespace gl
