#pragma once
// The render target behind a viewer: the OpenGL rendering context of one
// window (or of an off-screen buffer of the viewport's size), the viewport,
// the background, the global switches (depth test, face culling, lighting,
// fog) and the camera.  A frame makes the context current, sets the base
// state, clears, sets projection and view from the camera, programs the
// scene's lights, renders the tree with a record filled here, swaps and
// keeps the frame statistics.  Everything runs on the user-interface
// thread; the rendering mark refuses a frame inside a frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/flags.h"
#include "gl/core/color.h"
#include "gl/core/context.h"
#include "gl/core/persistent_classes.h"
#include "gl/core/render_context_info.h"
#include "gl/scene/camera.h"
#include "gl/scene/custom_scene_object.h"
#include "gl/scene/scene.h"
#include "gl/scene/select_technique.h"

namespace gl {

class T3DCamera;
class T3DFogEnvironment;
class T3DImage;
class T3DPickList;
class T3DTexture;
class TBitmap;
struct TPublishedProperty;
struct TRect;

// The implementation values GetLimit reads.
enum class T3DLimitType : uint8_t {
  limClipPlanes, limEvalOrder, limLights, limListNesting, limModelViewStack, limNameStack, limPixelMapTable,
  limProjectionStack, limTextureSize, limTextureStack, limViewportDims, limAccumAlphaBits, limAccumBlueBits,
  limAccumGreenBits, limAccumRedBits, limAlphaBits, limAuxBuffers, limBlueBits, limGreenBits, limRedBits,
  limIndexBits, limStereo, limDoubleBuffer, limSubpixelBits, limDepthBits, limStencilBits, limNbTextureUnits
};

enum class T3DContextOption : uint8_t {
  roSoftwareMode, roDoubleBuffer, roStencilBuffer, roRenderToWindow, roTwoSideLighting, roStereo,
  roDestinationAlpha, roNoColorBuffer, roNoColorBufferClear, roNoSwapBuffers, roNoDepthBufferClear,
  roDebugContext, roForwardContext, roOpenGL_ES2_Context
};
using T3DContextOptions = foundation::Flags<T3DContextOption>;
enum class T3DDepthPrecision : uint8_t { dpDefault, dp16bits, dp24bits, dp32bits };
enum class T3DColorDepth : uint8_t { cdDefault, cd8bits, cd16bits, cd24bits, cdFloat64bits, cdFloat128bits };
enum class T3DShadeModel : uint8_t { smDefault, smSmooth, smFlat };

// The system colour of button faces (a negative Windows colour value).
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);

class T3DSceneBuffer : public T3DUpdateAbleObject,
                       public I3DSceneBuffer,
                       public I3DRenderBuffer,
                       public I3DSelectingBuffer {
 public:
  // Background clBtnFace with alpha 1, ambient (0.2, 0.2, 0.2, 1), depth
  // test, culling and lighting on, fog off, the defaults of anti-aliasing,
  // depth, colour and shading, the main layer, [roDoubleBuffer,
  // roRenderToWindow, roDebugContext]; no context, no camera.
  explicit T3DSceneBuffer(TPersistent* owner = nullptr);
  // Melt, DestroyRC, and the buffer leaves its camera's scene.
  ~T3DSceneBuffer() override;
  T3DSceneBuffer(const T3DSceneBuffer&) = delete;
  T3DSceneBuffer& operator=(const T3DSceneBuffer&) = delete;

  // --- The context ------------------------------------------------------------------

  // Destroys the context there is, asks the context manager for a new one
  // (none: EGLContext "Failed to create RenderingContext."), hands it the
  // options, joins the camera's scene (so that the context shares the
  // scene's lists when it is made), makes the OpenGL context on the device
  // or, for a memory context, an off-screen one of the viewport's size;
  // then the viewport, the base state and the clear colour.  The context
  // layer's error goes on and leaves the buffer without context; an OpenGL
  // below 1.1 is logged as fatal and raised as EGLContext "Need at least
  // OpenGL version 1.1" (the context stays).
  void CreateRC(TDeviceHandle device, bool memoryContext, int bufferCount = 1);
  // Nothing without context; otherwise Melt, the context destroyed, and the
  // buffer leaves its camera's scene.
  void DestroyRC();
  bool RCInstantiated() const { return FRenderingContext != nullptr; }
  T3DContext* RenderingContext() override { return FRenderingContext.get(); }
  T3DContextAcceleration Acceleration() const;
  // The options handed to a context not yet made; "Cannot alter an active
  // context" (EGLContext) on an active one; then OnPrepareGLContext.
  void SetupRCOptions(T3DContext& context);

  // --- The viewport ------------------------------------------------------------------

  // Width and height below 1 become 1; the OpenGL viewport follows at once
  // when there is a context.
  void Resize(int left, int top, int width, int height);
  // Stored as given, then a change.
  void SetViewPort(int x, int y, int width, int height);
  const TRectangle& ViewPort() const { return FViewPort; }
  int Width() const { return FViewPort.Width; }
  int Height() const { return FViewPort.Height; }
  int RenderDPI() const { return FRenderDPI; }

  // --- Frames --------------------------------------------------------------------------

  // One frame of the camera's scene, or of base and its subtree; nothing
  // without context or inside a frame.  Frozen: the copy is drawn again.
  void Render(T3DBaseSceneObject* base = nullptr);
  // A frame whose colour buffer is copied before the swap (RGBA bytes,
  // rows from the bottom, the viewport's size); false when no frame was
  // rendered (no context, inside a frame, frozen).
  bool RenderAndReadBack(std::vector<uint8_t>& rgba);
  // Fills the record and renders the tree (base, or the scene's root).
  void RenderScene(T3DScene& scene, int viewportWidth, int viewportHeight, T3DDrawState drawState,
                   T3DBaseSceneObject* base);
  // The clear of a frame (context current).
  void ClearBuffers();
  bool Rendering() const { return FRendering; }

  // A frame is rendered and kept; later frames draw the copy until Melt.
  void Freeze();
  void Melt();
  bool Freezed() const { return FFreezed; }

  // --- Statistics ---------------------------------------------------------------------

  // Seconds.
  float LastFrameTime() const { return FLastFrameTime; }
  // The average since the last reset.
  float FramesPerSecond() const { return FFramesPerSecond; }
  int FrameCount() const { return FFrameCount; }
  void ResetPerformanceMonitor();

  // --- Settings -----------------------------------------------------------------------

  // Unless a frame is being rendered, OnChange.
  void NotifyChange(TObject* sender) override;

  T3DCamera* Camera() const override { return FCamera; }
  // A camera that belongs to no scene leaves the buffer without camera;
  // the previous camera's scene forgets the buffer; the new camera's
  // transformation is marked changed; then a change.  A camera freed
  // while set leaves the buffer without camera.
  void SetCamera(T3DCamera* camera);
  void SetCamera(std::nullptr_t) { SetCamera(static_cast<T3DCamera*>(nullptr)); }
  // The scene's files give the buffer its camera back by name: an object
  // that is not a camera leaves it without one.
  void SetCamera(T3DBaseSceneObject* camera) override { SetCamera(dynamic_cast<T3DCamera*>(camera)); }

  TColor BackgroundColor() const { return FBackgroundColor; }
  void SetBackgroundColor(TColor value);
  float BackgroundAlpha() const { return FBackgroundAlpha; }
  void SetBackgroundAlpha(float value);
  T3DColor& AmbientColor() { return *FAmbientColor; }
  void SetAmbientColor(const T3DColor& value) { FAmbientColor->Assign(&value); }
  bool DepthTest() const { return FDepthTest; }
  void SetDepthTest(bool value);
  bool FaceCulling() const { return FFaceCulling; }
  void SetFaceCulling(bool value);
  bool Lighting() const { return FLighting; }
  void SetLighting(bool value);
  bool FogEnable() const { return FFogEnable; }
  void SetFogEnable(bool value);
  T3DShadeModel ShadeModel() const { return FShadeModel; }
  void SetShadeModel(T3DShadeModel value);

  // Structural changes: the context must be made again.
  T3DContextOptions ContextOptions() const { return FContextOptions; }
  void SetContextOptions(T3DContextOptions value);
  int32_t AccumBufferBits() const { return FAccumBufferBits; }
  void SetAccumBufferBits(int32_t value);
  T3DAntiAliasing AntiAliasing() const { return FAntiAliasing; }
  void SetAntiAliasing(T3DAntiAliasing value);
  T3DDepthPrecision DepthPrecision() const { return FDepthPrecision; }
  void SetDepthPrecision(T3DDepthPrecision value);
  T3DColorDepth ColorDepth() const { return FColorDepth; }
  void SetColorDepth(T3DColorDepth value);
  T3DContextLayer Layer() const { return FLayer; }
  void SetLayer(T3DContextLayer value);

  // The settings of another buffer (not its context, camera or events).
  void Assign(const TPersistent* source) override;

  // --- Events -------------------------------------------------------------------------

  TNotifyEvent OnChange;
  TNotifyEvent OnStructuralChange;
  TNotifyEvent OnPrepareGLContext;
  TNotifyEvent BeforeRender;
  // Set by the viewer: before every render that is not a print.
  TNotifyEvent ViewerBeforeRender;
  TNotifyEvent PostRender;
  // After the frame, the context released, still marked rendering.
  TNotifyEvent AfterRender;
  T3DDirectRenderEvent InitiateRendering;
  T3DDirectRenderEvent WrapUpRendering;

  // The matrices and the camera position of the current frame.
  const TMatrix4f& BaseProjectionMatrix() const { return FBaseProjectionMatrix; }
  const TVector4f& CameraAbsolutePosition() const { return FCameraAbsolutePosition; }

  // --- Fog ------------------------------------------------------------------------------

  // Applied before the scene when FogEnable is set.
  T3DFogEnvironment& FogEnvironment() { return *FFogEnvironment; }
  void SetFogEnvironment(const T3DFogEnvironment& value);

  // --- Matrix stacks (the context current) -----------------------------------------------

  // The current view matrix saved, matrix made the view matrix.
  void PushViewMatrix(const TMatrix4f& matrix);
  // The saved matrix back; "Unbalanced PopViewMatrix" with none.
  void PopViewMatrix();
  void PushProjectionMatrix(const TMatrix4f& matrix);
  // "Unbalanced PopProjectionMatrix" with none.
  void PopProjectionMatrix();
  TMatrix4f ProjectionMatrix() const;
  TMatrix4f ViewMatrix() const;
  TMatrix4f ModelMatrix() const;

  // --- Screen and world (screen points from the viewport's bottom left) ------------------

  // The pipeline reset and loaded, the pick rectangle's matrix (left, top,
  // right, bottom, y downwards) when given, then the camera's projection
  // and view (context current).
  void SetupViewForQueries(const TRect* pickRectangle = nullptr);
  // Unprojected through the current view-projection; the point itself
  // without camera or when it cannot be unprojected.
  TVector3f ScreenToWorld(const TVector3f& screenPoint);
  // W = 1.
  TVector4f ScreenToWorld(const TVector4f& screenPoint);
  // The window pixel (x, y downwards) at depth 0.
  TVector3f ScreenToWorld(int x, int y);
  // The view set up, then projected (the context made current for it).
  TVector3f WorldToScreen(const TVector3f& worldPoint);
  // W = 0.
  TVector4f WorldToScreen(const TVector4f& worldPoint);
  // Each point projected in place with the current matrices.
  void WorldToScreen(TVector4f* points, int count);
  // From the camera to the screen point's world place.
  TVector3f ScreenToVector(const TVector3f& screenPoint);
  // W = 0.
  TVector4f ScreenToVector(const TVector4f& screenPoint);
  TVector3f ScreenToVector(int x, int y);
  TVector3f VectorToScreen(const TVector3f& vectorFromCamera);
  // The world point of a window pixel for an orthogonal view; (0, 0, 0)
  // without camera.
  TVector3f OrthoScreenToWorld(int x, int y);
  bool ScreenVectorIntersectWithPlane(const TVector3f& screenPoint, const TVector3f& planePoint,
                                      const TVector3f& planeNormal, TVector4f& intersection);
  bool ScreenVectorIntersectWithPlaneXY(const TVector3f& screenPoint, float z, TVector4f& intersection);
  bool ScreenVectorIntersectWithPlaneYZ(const TVector3f& screenPoint, float x, TVector4f& intersection);
  bool ScreenVectorIntersectWithPlaneXZ(const TVector3f& screenPoint, float y, TVector4f& intersection);
  // The world point seen at the window pixel (y downwards).
  TVector3f PixelRayToWorld(int x, int y);
  // The distance along the view axis of a depth-buffer value.
  float PixelDepthToDistance(float depth);
  // The distance along the pixel's ray.
  float PixelToDistance(int x, int y);
  // The pixel (y downwards) as a Windows colour; 0 without camera.
  TColor GetPixelColor(int x, int y);
  // The depth-buffer value (0 to 1); 0 without camera.
  float GetPixelDepth(int x, int y);

  // --- Picking --------------------------------------------------------------------------

  T3DBaseSelectTechnique* SelectTechnique() override { return FSelector.get(); }
  // The objects drawn in the rectangle (y downwards) into list; then each
  // picked object's OnPicked in list order.
  void PickObjects(const TRect& rectangle, T3DPickList* pickList, int objectCountGuess);
  // A new list sorted by nearest depth; the caller owns it.
  std::unique_ptr<T3DPickList> GetPickedObjects(const TRect& rectangle, int objectCountGuess = 64);
  // The nearest object around the pixel, or nullptr.
  T3DBaseSceneObject* GetPickedObject(int x, int y);
  // The selection passes of the last PickObjects.
  int LastPickPasses() const { return FLastPickPasses; }

  // --- Images and files ---------------------------------------------------------------

  // The viewport's pixels; the caller owns the image.
  std::unique_ptr<T3DImage> CreateSnapShot();
  std::unique_ptr<TBitmap> CreateSnapShotBitmap();
  // A frame rendered into the bitmap through a temporary memory context of
  // its size; dpi 0: the screen's.
  void RenderToBitmap(TBitmap& bitmap, int dpi = 0);
  // A frame of the viewport's size saved under the name (asked for when
  // empty; an existing file only when the user says so), in the format its
  // extension names (PNG for ".png", a bitmap otherwise).
  void RenderToFile(const std::string& fileName, int dpi = 0);
  void RenderToFile(const std::string& fileName, int width, int height);
  // The viewport's RGBA floats, bottom row first, without header.
  void SaveAsFloatToFile(const std::string& fileName);
  void CopyToTexture(T3DTexture& texture);
  // The region into level 0 of the face target (0: the 2D target).
  void CopyToTexture(T3DTexture& texture, int xSrc, int ySrc, int width, int height, int xDest, int yDest,
                     GLenum target = 0);
  // The context must be current.
  int GetLimit(T3DLimitType limit);
  void ShowInfo(bool modal = false);
  void NotifyMouseMove(int /*shift*/, int /*x*/, int /*y*/) {}

 private:
  bool SaveBitmapFile(const TBitmap& bitmap, const std::string& fileName);
  class TCameraWatch;
  void Changed();
  void StructuralChanged();
  // The context current, the base state set.
  void SetupRenderingContext(T3DContext& context);
  void DoBaseRender(const TRectangle& viewport, int resolution, T3DDrawState drawState, T3DBaseSceneObject* base);
  void RenderFrozen();
  void RenderFrame(T3DBaseSceneObject* base, std::vector<uint8_t>* readBack);
  T3DScene* CameraScene() const;
  void LeaveScene();

  bool FRendering = false;
  std::unique_ptr<T3DContext> FRenderingContext;
  T3DPersistentObjectList FAfterRenderEffects;
  std::vector<TMatrix4f> FViewMatrixStack;
  std::vector<TMatrix4f> FProjectionMatrixStack;
  TMatrix4f FBaseProjectionMatrix{};
  TVector4f FCameraAbsolutePosition{};
  TRectangle FViewPort{0, 0, 1, 1};
  bool FFaceCulling = true;
  bool FFogEnable = false;
  bool FLighting = true;
  bool FDepthTest = true;
  TColor FBackgroundColor = clBtnFace;
  float FBackgroundAlpha = 1;
  std::unique_ptr<T3DColor> FAmbientColor;
  T3DAntiAliasing FAntiAliasing = T3DAntiAliasing::aaDefault;
  T3DDepthPrecision FDepthPrecision = T3DDepthPrecision::dpDefault;
  T3DColorDepth FColorDepth = T3DColorDepth::cdDefault;
  T3DContextOptions FContextOptions;
  T3DShadeModel FShadeModel = T3DShadeModel::smDefault;
  int32_t FRenderDPI = 96;
  int32_t FAccumBufferBits = 0;
  T3DContextLayer FLayer = T3DContextLayer::clMainPlane;
  T3DCamera* FCamera = nullptr;
  // The scene the camera was taken in: the buffer leaves it also when the
  // camera is being freed.
  T3DScene* FCameraScene = nullptr;
  std::unique_ptr<TCameraWatch> FCameraWatch;
  std::unique_ptr<T3DBaseSelectTechnique> FSelector;
  std::unique_ptr<T3DFogEnvironment> FFogEnvironment;
  int FLastPickPasses = 0;
  std::vector<uint8_t> FFreezeBuffer;
  bool FFreezed = false;
  TRectangle FFreezedViewPort{};
  // The base state this context holds already.
  struct TSentBase {
    bool valid = false;
    TVector4f ambient{};
    bool twoSide = false;
    GLenum shade = 0;
    GLint blueBits = 0;
  };
  TSentBase FSentBase;
  int32_t FFrameCount = 0;
  float FFramesPerSecond = 0;
  int64_t FFirstPerfCounter = 0;
  float FLastFrameTime = 0;
};

// The buffer's published properties, for the viewers that stream their
// buffer; unchanged settings are not written, nor a fog at its defaults.
const std::vector<TPublishedProperty>& SceneBufferProperties();

}  // namespace gl
