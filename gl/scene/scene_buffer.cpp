/*
 * Owns one OpenGL rendering context and renders the scene of the camera it is given through it.
 * CreateRC configures the context from the buffer's settings, joins the camera's scene before the
 * context is made, and sends the first states. Each RenderFrame activates the context and sends
 * again only the light-model values that changed. It then clears, lets the camera load projection
 * and view, has the scene program its lights, renders the tree and the after-render effects, swaps
 * and updates the timings. Freeze keeps one frame's pixels, which later frames redraw until Melt;
 * setters report through Changed or StructuralChanged, and SceneBufferProperties publishes the
 * stored settings with their defaults.
 */
#include "gl/scene/scene_buffer.h"

#include <chrono>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/logger.h"
#include "gl/core/scope_guards.h"
#include "gl/core/vector_geometry.h"
#include "gl/scene/behaviours.h"
#include "gl/scene/camera.h"
#include "gl/scene/fog.h"
#include "gl/scene/published.h"
#include "gl/scene/scene_buffer_guards.h"

namespace gl {

namespace {

using Clock = std::chrono::steady_clock;

// The monotonic counter and its frequency (ticks per second), read once.
int64_t PerformanceCounter() { return static_cast<int64_t>(Clock::now().time_since_epoch().count()); }
// The clock period is num/den seconds per tick, so den/num is ticks per second: a nanosecond
// period (1/1000000000) gives 1e9.
const double kCounterFrequency = static_cast<double>(Clock::period::den) / static_cast<double>(Clock::period::num);

// cdDefault and cd24bits both come out as 24 bits, and so does any value the switch does not list.
int32_t ColorBitsOf(T3DColorDepth depth) {
  switch (depth) {
    case T3DColorDepth::cd8bits: return 8;
    case T3DColorDepth::cd16bits: return 16;
    case T3DColorDepth::cdFloat64bits: return 64;
    case T3DColorDepth::cdFloat128bits: return 128;
    case T3DColorDepth::cdDefault:
    case T3DColorDepth::cd24bits: break;
  }
  return 24;
}

// dpDefault and dp24bits both come out as 24 bits, as does any unlisted value.
int32_t DepthBitsOf(T3DDepthPrecision precision) {
  switch (precision) {
    case T3DDepthPrecision::dp16bits: return 16;
    case T3DDepthPrecision::dp32bits: return 32;
    case T3DDepthPrecision::dpDefault:
    case T3DDepthPrecision::dp24bits: break;
  }
  return 24;
}

}  // namespace

// Hears the end of the buffer's camera.
class T3DSceneBuffer::TCameraWatch : public TComponent {
 public:
  // Has no owner; it exists only to receive the free notification of the buffer's camera.
  explicit TCameraWatch(T3DSceneBuffer& buffer) : TComponent(nullptr), buffer_(buffer) {}
  void Notification(TComponent* component, TOperation operation) override {
    // When the watched camera goes, SetCamera(nullptr) drops it, takes the buffer out of its scene
    // and reports a change.
    if (operation == TOperation::opRemove && component == buffer_.FCamera) buffer_.SetCamera(nullptr);
    TComponent::Notification(component, operation);
  }

 private:
  T3DSceneBuffer& buffer_;
};

// The default context options here match the published default of ContextOptions, so a fresh
// buffer writes none.
T3DSceneBuffer::T3DSceneBuffer(TPersistent* owner)
    : T3DUpdateAbleObject(owner),
      FAmbientColor(T3DColor::CreateInitialized(this, clrGray20)),
      FContextOptions({T3DContextOption::roDoubleBuffer, T3DContextOption::roRenderToWindow,
                       T3DContextOption::roDebugContext}),
      FCameraWatch(std::make_unique<TCameraWatch>(*this)) {
  FFogEnvironment = std::make_unique<T3DFogEnvironment>(this);
  ResetPerformanceMonitor();
}

// Melt drops the frozen image, DestroyRC releases a context and leaves the scene, and LeaveScene
// covers a buffer that joined a scene without ever having a context.
T3DSceneBuffer::~T3DSceneBuffer() {
  Melt();
  DestroyRC();
  LeaveScene();
  // The watch goes before the camera pointer is forgotten.
  FCameraWatch.reset();
}

// --- The context ---------------------------------------------------------------------

void T3DSceneBuffer::SetupRCOptions(T3DContext& context) {
  using enum T3DContextOption;
  // Runs before the context is made, so these values shape the pixel format; OnPrepareGLContext
  // comes last and may still change any of them.
  context.SetAcceleration(FContextOptions.Contient(roSoftwareMode) ? T3DContextAcceleration::chaSoftware
                                                                    : T3DContextAcceleration::chaHardware);
  T3DRCOptions options;
  if (FContextOptions.Contient(roDoubleBuffer)) options.Inclut(T3DRCOption::rcoDoubleBuffered);
  if (FContextOptions.Contient(roStereo)) options.Inclut(T3DRCOption::rcoStereo);
  if (FContextOptions.Contient(roDebugContext)) options.Inclut(T3DRCOption::rcoDebug);
  if (FContextOptions.Contient(roOpenGL_ES2_Context)) options.Inclut(T3DRCOption::rcoOGL_ES);
  context.SetOptions(options);
  // roNoColorBuffer asks for zero colour bits whatever ColorDepth says.
  context.SetColorBits(FContextOptions.Contient(roNoColorBuffer) ? 0 : ColorBitsOf(FColorDepth));
  context.SetDepthBits(DepthBitsOf(FDepthPrecision));
  context.SetStencilBits(FContextOptions.Contient(roStencilBuffer) ? 8 : 0);
  context.SetAlphaBits(FContextOptions.Contient(roDestinationAlpha) ? 8 : 0);
  context.SetAccumBits(FAccumBufferBits);
  context.SetAuxBuffers(0);
  context.SetAntiAliasing(FAntiAliasing);
  context.SetLayer(FLayer);
  if (OnPrepareGLContext) OnPrepareGLContext(this);
}

// Any earlier context is released first, so a second call replaces the context rather than keeping
// two.
void T3DSceneBuffer::CreateRC(TDeviceHandle device, bool memoryContext, int bufferCount) {
  DestroyRC();
  TRenderingMark mark(FRendering);
  FRenderingContext = ContexteGlCore().vContextManager->CreateContext();
  if (!FRenderingContext) throw EGLContext("Failed to create RenderingContext.");
  SetupRCOptions(*FRenderingContext);
  T3DScene* scene = CameraScene();
  // The buffer joins the scene before its context is made: the first buffer's context becomes the
  // base context and later ones share its display lists, which with EGL is possible only for a
  // context not made yet.
  if (scene) scene->AddBuffer(this);
  {
    // Left without context, out of the scene's list; the error goes on.
    const OnScopeFailure guard([&] {
      FRenderingContext.reset();
      if (scene) scene->RemoveBuffer(this);
    });
    if (memoryContext) {
      FRenderingContext->CreateMemoryContext(device, FViewPort.Width, FViewPort.Height, bufferCount);
    } else {
      FRenderingContext->CreateContext(device);
    }
  }
  T3DContext& context = *FRenderingContext;
  // A new context holds OpenGL's initial state, so everything SetupRenderingContext caches must be
  // sent once more.
  FSentBase = {};
  TActivation current(context);
  // Checked with the new context current; the failure is logged as fatal and thrown.
  if (!context.GL().VERSION_1_1) {
    GlobalLogSession().LogFatalError("Need at least OpenGL version 1.1");
    throw EGLContext("Need at least OpenGL version 1.1");
  }
  context.GLStates().SetViewPort({FViewPort.Left, FViewPort.Top, FViewPort.Width, FViewPort.Height});
  SetupRenderingContext(context);
  // The clear colour here uses an alpha of 1; each frame sets it again with FBackgroundAlpha.
  context.GLStates().SetColorClearValue(ColorVectorFromWinColor(FBackgroundColor, 1));
}

// Without a context there is nothing to do, not even leaving the scene.
void T3DSceneBuffer::DestroyRC() {
  if (!FRenderingContext) return;
  Melt();
  T3DScene* scene = CameraScene();
  // The picking technique lives as long as the context.
  FSelector.reset();
  // The context is released before the scene is told the buffer left.
  FRenderingContext.reset();
  if (scene) scene->RemoveBuffer(this);
}

T3DContextAcceleration T3DSceneBuffer::Acceleration() const {
  return FRenderingContext ? FRenderingContext->Acceleration() : T3DContextAcceleration::chaUnknown;
}

// Called from CreateRC and at the start of every frame; the FSentBase comparisons keep a steady
// frame from repeating light-model calls.
void T3DSceneBuffer::SetupRenderingContext(T3DContext& context) {
  using enum T3DContextOption;
  T3DExtensionsAndEntryPoints& g = context.GL();
  T3DStateCache& states = context.GLStates();
  const bool forward = FContextOptions.Contient(roForwardContext);
  // What this context holds already is not sent again: a steady frame makes
  // no light-model call.
  TSentBase& sent = FSentBase;
  // first is taken before sent.valid becomes true at the end, so the colour mask and the dither
  // probe run once per context.
  const bool first = !sent.valid;
  // A new context holds OpenGL's initial state, which the state cache does
  // not know for dithering and the colour mask: those are sent once.
  if (first) states.SetColorWriting(true);
  // A forward context (roForwardContext) gets no light model, perspective hint, shade model or
  // dithering at all.
  if (!forward) {
    const TVector4f& ambient = FAmbientColor->Color();
    // Compares the raw bytes of the four floats, so any change in the ambient colour is sent
    // again.
    if (!sent.valid || std::memcmp(&sent.ambient, &ambient, sizeof ambient) != 0) {
      g.LightModelfv(GL_LIGHT_MODEL_AMBIENT, &ambient.X);
      sent.ambient = ambient;
    }
    const bool twoSide = FContextOptions.Contient(roTwoSideLighting);
    if (!sent.valid || sent.twoSide != twoSide) {
      g.LightModeli(GL_LIGHT_MODEL_TWO_SIDE, twoSide ? GL_TRUE : GL_FALSE);
      sent.twoSide = twoSide;
    }
    // The perspective hint is sent only once for each context.
    if (!sent.valid) g.Hint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    GLenum shade = GL_SMOOTH;
    switch (FShadeModel) {
      case T3DShadeModel::smDefault:
      case T3DShadeModel::smSmooth: break;
      case T3DShadeModel::smFlat: shade = GL_FLAT; break;
      // An unknown shade model asserts and falls back to GL_SMOOTH.
      default: AssertionFailed("Error: Unknown type!");
    }
    if (!sent.valid || sent.shade != shade) {
      g.ShadeModel(shade);
      sent.shade = shade;
    }
  }
  // Normalize is enabled on every frame regardless of the buffer's settings.
  states.Enable(T3DState::stNormalize);
  const auto set = [&states](T3DState state, bool on) { on ? states.Enable(state) : states.Disable(state); };
  set(T3DState::stDepthTest, FDepthTest);
  set(T3DState::stCullFace, FFaceCulling);
  set(T3DState::stLighting, FLighting);
  set(T3DState::stFog, FFogEnable);
  // Depth clamping is switched off only where the ARB_depth_clamp extension exists.
  if (g.ARB_depth_clamp) states.Disable(T3DState::stDepthClamp);
  if (!forward) {
    if (first) {
      // The blue depth is read once per context; 7 bits or fewer dither, so a 5-bit blue channel
      // dithers and an 8-bit one does not. The first call uses PerformEnable or PerformDisable
      // because the cache cannot know the initial dither state.
      g.GetIntegerv(GL_BLUE_BITS, &sent.blueBits);
      sent.blueBits <= 7 ? states.PerformEnable(T3DState::stDither) : states.PerformDisable(T3DState::stDither);
    } else {
      set(T3DState::stDither, sent.blueBits <= 7);
    }
  }
  // Texture matrices are reset to identity on every frame.
  states.ResetAllTextureMatrix();
  sent.valid = true;
}

// --- The viewport --------------------------------------------------------------------

void T3DSceneBuffer::Resize(int left, int top, int width, int height) {
  // Width and height are clamped to at least 1, so a 0×0 window gives a 1×1 viewport; without a
  // valid context the value is only stored for CreateRC and the next frame.
  FViewPort = {left, top, std::max(width, 1), std::max(height, 1)};
  if (!FRenderingContext || !FRenderingContext->IsValid()) return;
  TActivation current(*FRenderingContext);
  FRenderingContext->GLStates().SetViewPort({FViewPort.Left, FViewPort.Top, FViewPort.Width, FViewPort.Height});
}

// Unlike Resize, no clamping and no GL call: the stored viewport is used by the next frame, and
// Changed asks for a repaint.
void T3DSceneBuffer::SetViewPort(int x, int y, int width, int height) {
  FViewPort = {x, y, width, height};
  Changed();
}

// --- Frames --------------------------------------------------------------------------

void T3DSceneBuffer::Render(T3DBaseSceneObject* base) { RenderFrame(base, nullptr); }

// Returns false, leaving rgba untouched, while rendering, without a context or while frozen;
// otherwise rgba holds the frame.
bool T3DSceneBuffer::RenderAndReadBack(std::vector<uint8_t>& rgba) {
  if (FRendering || !FRenderingContext || FFreezed) return false;
  RenderFrame(nullptr, &rgba);
  return true;
}

// Returns silently while a frame is already being drawn or when there is no context.
void T3DSceneBuffer::RenderFrame(T3DBaseSceneObject* base, std::vector<uint8_t>* readBack) {
  using enum T3DContextOption;
  if (FRendering || !FRenderingContext) return;
  // A frozen buffer with an image redraws that image and renders nothing of the scene.
  if (FFreezed && !FFreezeBuffer.empty()) {
    RenderFrozen();
    return;
  }
  // t0 is taken before the scene bookkeeping, so FLastFrameTime includes it.
  const int64_t t0 = PerformanceCounter();
  T3DScene* scene = CameraScene();
  if (scene) {
    FCamera->AbsoluteMatrix();
    scene->AddBuffer(this);
  }
  {
    TRenderingMark mark(FRendering);
    {
      T3DContext& context = *FRenderingContext;
      TActivation current(context);
      T3DExtensionsAndEntryPoints& g = context.GL();
      // After ResetPerformanceMonitor the first frame restarts the frame-rate base.
      if (FFrameCount == 0) FFirstPerfCounter = PerformanceCounter();
      FRenderDPI = 96;
      g.ClearError();
      SetupRenderingContext(context);
      // Each frame clears with the background colour and FBackgroundAlpha.
      context.GLStates().SetColorClearValue(ColorVectorFromWinColor(FBackgroundColor, FBackgroundAlpha));
      ClearBuffers();
      g.CheckError();
      DoBaseRender(FViewPort, FRenderDPI, T3DDrawState::dsRendering, base);
      if (readBack) {
        // Read before the swap: after it the back buffer's content is
        // undefined.
        readBack->assign(static_cast<size_t>(FViewPort.Width) * static_cast<size_t>(FViewPort.Height) * 4, 0);
        // Finish waits for the frame to complete before the pixels are read.
        g.Finish();
        // The read buffer is chosen only when double buffered or when the context uses framebuffer
        // colour buffers.
        if (FContextOptions.Contient(roDoubleBuffer) || context.ColorBuffersFramebuffer())
          g.ReadBuffer(context.ColorBuffer(0));
        // Pack alignment 1 keeps rows tightly packed, matching the size of rgba.
        context.GLStates().SetPackAlignment(1);
        g.ReadPixels(0, 0, FViewPort.Width, FViewPort.Height, GL_RGBA, GL_UNSIGNED_BYTE, readBack->data());
      }
      if (!FContextOptions.Contient(roNoSwapBuffers)) context.SwapBuffers();
      ++FFrameCount;
      const int64_t t1 = PerformanceCounter();
      // Seconds for this frame: 16,000,000 ticks at 1e9 ticks per second give 0.016.
      FLastFrameTime = static_cast<float>(static_cast<double>(t1 - t0) / kCounterFrequency);
      if (t1 > FFirstPerfCounter) {
        // Average rate since the first frame: 120 frames over 2e9 ticks at 1e9 per second give 60.
        // The t1 > FFirstPerfCounter test avoids a division by zero.
        FFramesPerSecond = static_cast<float>(FFrameCount * kCounterFrequency / static_cast<double>(t1 - FFirstPerfCounter));
      }
      g.CheckError();
    }
    // AfterRender is called after the context activation's scope ends, but still inside the
    // rendering mark.
    if (AfterRender) AfterRender(this);
  }
}

// Called only from RenderFrame, after its rendering and context checks.
void T3DSceneBuffer::RenderFrozen() {
  using enum T3DContextOption;
  T3DContext& context = *FRenderingContext;
  TActivation current(context);
  T3DExtensionsAndEntryPoints& g = context.GL();
  context.GLStates().SetColorClearValue(ColorVectorFromWinColor(FBackgroundColor, FBackgroundAlpha));
  ClearBuffers();
  // With identity projection and modelview, raster position (−1, −1) is the viewport's bottom-left
  // corner.
  g.MatrixMode(GL_PROJECTION);
  g.LoadIdentity();
  g.MatrixMode(GL_MODELVIEW);
  g.LoadIdentity();
  g.RasterPos2f(-1, -1);
  // Unpack alignment 1 matches the tightly packed rows read by RenderAndReadBack.
  context.GLStates().SetUnpackAlignment(1);
  // Draws the image at the size of the viewport it was frozen with, even if the viewport has
  // changed since.
  g.DrawPixels(FFreezedViewPort.Width, FFreezedViewPort.Height, GL_RGBA, GL_UNSIGNED_BYTE, FFreezeBuffer.data());
  if (!FContextOptions.Contient(roNoSwapBuffers)) context.SwapBuffers();
}

// glClear honours the write masks, so depth writing and colour writing are turned on before their
// bits are added.
void T3DSceneBuffer::ClearBuffers() {
  using enum T3DContextOption;
  T3DStateCache& states = FRenderingContext->GLStates();
  GLbitfield mask = 0;
  if (!FContextOptions.Contient(roNoDepthBufferClear)) {
    states.SetDepthWriteMask(true);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  if (!FContextOptions.Contient(roNoColorBuffer) && !FContextOptions.Contient(roNoColorBufferClear)) {
    states.SetColorWriting(true);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  // The stencil buffer is cleared only when roStencilBuffer asked for one.
  if (FContextOptions.Contient(roStencilBuffer)) mask |= GL_STENCIL_BUFFER_BIT;
  // With every clear option off the mask is 0 and no call is made.
  if (mask != 0) FRenderingContext->GL().Clear(mask);
}

void T3DSceneBuffer::DoBaseRender(const TRectangle& viewport, int resolution, T3DDrawState drawState,
                                  T3DBaseSceneObject* base) {
  T3DContext& context = *FRenderingContext;
  TgTransformation& pipeline = context.PipelineTransformation();
  T3DStateCache& states = context.GLStates();
  // The base projection saved is the identity, taken before the camera changes it.
  pipeline.IdentityAll();
  FBaseProjectionMatrix = pipeline.ProjectionMatrix();
  T3DScene* scene = CameraScene();
  if (FCamera) {
    if (scene) scene->SetCurrentCamera(FCamera);
    // Perspective and then view: the camera's view must be in the pipeline before SetupLights,
    // which turns light positions into eye coordinates.
    FCamera->ApplyPerspective(pipeline, viewport, viewport.Width, viewport.Height, resolution);
    FCamera->Apply(pipeline);
    // The W row of the camera's absolute matrix, used as the camera position for this frame.
    FCameraAbsolutePosition = FCamera->AbsoluteMatrix().W;
  }
  context.MultitextureCoordinator().MapTexCoordToNull();
  context.MultitextureCoordinator().MapTexCoordToMain();
  // ViewerBeforeRender is skipped while printing; BeforeRender always runs.
  if (drawState != T3DDrawState::dsPrinting && ViewerBeforeRender) ViewerBeforeRender(this);
  if (BeforeRender) BeforeRender(this);
  if (scene) {
    scene->SetupLights(states.MaxLights(), states, pipeline);
    // The fog state is set again after BeforeRender, which may have changed it, before ApplyFog
    // sends the fog values.
    FFogEnable ? states.Enable(T3DState::stFog) : states.Disable(T3DState::stFog);
    if (FFogEnable) FFogEnvironment->ApplyFog();
    RenderScene(*scene, viewport.Width, viewport.Height, drawState, base);
  }
  if (PostRender) PostRender(this);
  // Every PushViewMatrix or PushProjectionMatrix during the frame must have been popped by now.
  Assert(FViewMatrixStack.empty(), "Unbalance Push/PopViewMatrix.");
  Assert(FProjectionMatrixStack.empty(), "Unbalance Push/PopProjectionMatrix.");
}

// Collects the frame's render information, drains the pending initialisations, renders the tree
// (or base) and then the after-render effects gathered while it rendered.
void T3DSceneBuffer::RenderScene(T3DScene& scene, int viewportWidth, int viewportHeight, T3DDrawState drawState,
                                 T3DBaseSceneObject* base) {
  T3DContext& context = *FRenderingContext;
  T3DStateCache& states = context.GLStates();
  TgTransformation& pipeline = context.PipelineTransformation();
  FAfterRenderEffects.Clear();
  // The scene reports this buffer as current while its objects render.
  scene.SetCurrentBuffer(this);

  T3DRenderContextInfo rci;
  PrepareRenderContextInfo(rci, drawState);
  rci.Scene = &scene;
  rci.Buffer = this;
  rci.AfterRenderEffects = &FAfterRenderEffects;
  rci.ObjectsSorting = scene.ObjectsSorting();
  rci.VisibilityCulling = scene.VisibilityCulling();
  rci.BufferFaceCull = FFaceCulling;
  rci.BufferLighting = FLighting;
  rci.BufferFog = FFogEnable;
  rci.BufferDepthTest = FDepthTest;
  rci.SceneAmbientColor = FAmbientColor->Color();
  if (FCamera) {
    rci.CameraPosition = FCameraAbsolutePosition;
    rci.CameraDirection = NormalizedCopy4(FCamera->LastDirection());
    const TVector4f up = FCamera->Up().AsVector();
    // (d × up) × d removes the part of up along the direction: d = (0, 0, −1) with up = (0, 1, 1)
    // gives (1, 0, 0) and then (0, 1, 0).
    rci.CameraUp =
        NormalizedCopy4(CrossProduct4(CrossProduct4(rci.CameraDirection, up), rci.CameraDirection));
    rci.Rcci.Origin = rci.CameraPosition;
    rci.Rcci.ClippingDirection = rci.CameraDirection;
    rci.Rcci.ViewPortRadius = FCamera->ViewPortRadius();
    rci.Rcci.NearClippingDistance = FCamera->NearPlane();
    // The far distance is near plus depth of view: 1 + 100 gives 101.
    rci.Rcci.FarClippingDistance = FCamera->NearPlane() + FCamera->DepthOfView();
  }
  rci.Rcci.Frustum = pipeline.Frustum();
  rci.ViewPortSize = {viewportWidth, viewportHeight};
  rci.RenderDPI = FRenderDPI;
  rci.GLStates = &states;
  rci.PipelineTransformation = &pipeline;
  rci.ProxySubObject = false;
  // Materials are ignored without a colour buffer and while picking; colour writing is then off
  // for the tree.
  rci.IgnoreMaterials =
      FContextOptions.Contient(T3DContextOption::roNoColorBuffer) || drawState == T3DDrawState::dsPicking;
  rci.Amalgamating = drawState == T3DDrawState::dsPicking;

  // Objects waiting for their first initialisation are drained with this frame's information
  // before anything renders.
  scene.InitializableObjects().Drain(scene, rci);
  states.SetColorWriting(!rci.IgnoreMaterials);
  if (InitiateRendering) InitiateRendering(this, rci);
  // Handle data the context marks as needing preparation is prepared before the first object
  // renders.
  if (context.IsPraparationNeed()) context.PrepareHandlesData();
  (base ? base : &scene.Objects())->Render(rci);
  // Colour writing is restored before the effects, so they draw colour even when the tree did not.
  states.SetColorWriting(true);
  for (int i = 0; i < FAfterRenderEffects.Count(); ++i) {
    static_cast<T3DEffect*>(FAfterRenderEffects.Get(i))->Render(rci);
  }
  if (WrapUpRendering) WrapUpRendering(this, rci);
}

// Renders one frame and keeps its pixels; if the frame is refused, the buffer stays unfrozen.
void T3DSceneBuffer::Freeze() {
  if (FFreezed || !FRenderingContext) return;
  std::vector<uint8_t> pixels;
  if (!RenderAndReadBack(pixels)) return;
  FFreezeBuffer = std::move(pixels);
  FFreezedViewPort = FViewPort;
  FFreezed = true;
}

// Releases the frozen image; the next frame renders the scene again.
void T3DSceneBuffer::Melt() {
  if (!FFreezed) return;
  FFreezeBuffer = {};
  FFreezed = false;
}

// With FFrameCount at 0, the next frame takes a new FFirstPerfCounter.
void T3DSceneBuffer::ResetPerformanceMonitor() {
  FFramesPerSecond = 0;
  FFrameCount = 0;
  FFirstPerfCounter = 0;
}

// --- Settings ------------------------------------------------------------------------

void T3DSceneBuffer::NotifyChange(TObject*) {
  // Changes made while a frame is drawn do not call OnChange.
  if (!FRendering && OnChange) OnChange(this);
}

void T3DSceneBuffer::Changed() { NotifyChange(this); }

// Ignored while the owning component is loading, so reading the settings fires no structural
// change.
void T3DSceneBuffer::StructuralChanged() {
  if (const auto* owner = dynamic_cast<const TComponent*>(Owner());
      owner && owner->ComponentState().Contient(TComponentStateItem::csLoading)) {
    return;
  }
  if (OnStructuralChange) OnStructuralChange(this);
}

// The remembered scene counts only while a camera is set.
T3DScene* T3DSceneBuffer::CameraScene() const { return FCamera ? FCameraScene : nullptr; }

void T3DSceneBuffer::LeaveScene() {
  if (FCameraScene) FCameraScene->RemoveBuffer(this);
}

// Only a camera whose Scene() is a T3DScene is accepted; any other leaves the buffer without a
// camera, and Changed is still called.
void T3DSceneBuffer::SetCamera(T3DCamera* camera) {
  if (camera == FCamera) return;
  if (FCamera) {
    LeaveScene();
    FCameraWatch->RemoveFreeNotification(FCamera);
    FCamera = nullptr;
    FCameraScene = nullptr;
  }
  if (camera) {
    if (auto* scene = dynamic_cast<T3DScene*>(camera->Scene())) {
      FCamera = camera;
      FCameraScene = scene;
      FCameraWatch->FreeNotification(camera);
      // Called so the new camera's matrices are brought up to date.
      camera->TransformationChanged();
    }
  }
  Changed();
}

void T3DSceneBuffer::SetBackgroundColor(TColor value) {
  if (value == FBackgroundColor) return;
  FBackgroundColor = value;
  Changed();
}

void T3DSceneBuffer::SetBackgroundAlpha(float value) {
  if (value == FBackgroundAlpha) return;
  FBackgroundAlpha = value;
  Changed();
}

// An equal value does nothing; a different one is stored and reported through Notice.
#define GL_SCENE_BUFFER_SETTER(Name, Type, Field, Notice) \
  void T3DSceneBuffer::Set##Name(Type value) {            \
    if (value == Field) return;                           \
    Field = value;                                        \
    Notice();                                             \
  }
// Display settings call Changed; settings SetupRCOptions reads call StructuralChanged.
GL_SCENE_BUFFER_SETTER(DepthTest, bool, FDepthTest, Changed)
GL_SCENE_BUFFER_SETTER(FaceCulling, bool, FFaceCulling, Changed)
GL_SCENE_BUFFER_SETTER(Lighting, bool, FLighting, Changed)
GL_SCENE_BUFFER_SETTER(FogEnable, bool, FFogEnable, Changed)
GL_SCENE_BUFFER_SETTER(ShadeModel, T3DShadeModel, FShadeModel, Changed)
GL_SCENE_BUFFER_SETTER(ContextOptions, T3DContextOptions, FContextOptions, StructuralChanged)
GL_SCENE_BUFFER_SETTER(AccumBufferBits, int32_t, FAccumBufferBits, StructuralChanged)
GL_SCENE_BUFFER_SETTER(AntiAliasing, T3DAntiAliasing, FAntiAliasing, StructuralChanged)
GL_SCENE_BUFFER_SETTER(DepthPrecision, T3DDepthPrecision, FDepthPrecision, StructuralChanged)
GL_SCENE_BUFFER_SETTER(ColorDepth, T3DColorDepth, FColorDepth, StructuralChanged)
GL_SCENE_BUFFER_SETTER(Layer, T3DContextLayer, FLayer, StructuralChanged)
#undef GL_SCENE_BUFFER_SETTER

void T3DSceneBuffer::Assign(const TPersistent* source) {
  // A source that is not a scene buffer goes to the base class.
  const auto* other = dynamic_cast<const T3DSceneBuffer*>(source);
  if (!other) {
    T3DUpdateAbleObject::Assign(source);
    return;
  }
  // The setters report only values that really change; camera, viewport and fog environment are
  // not copied.
  SetBackgroundColor(other->FBackgroundColor);
  SetBackgroundAlpha(other->FBackgroundAlpha);
  FAmbientColor->Assign(other->FAmbientColor.get());
  SetDepthTest(other->FDepthTest);
  SetFaceCulling(other->FFaceCulling);
  SetLighting(other->FLighting);
  SetFogEnable(other->FFogEnable);
  SetShadeModel(other->FShadeModel);
  SetContextOptions(other->FContextOptions);
  SetAccumBufferBits(other->FAccumBufferBits);
  SetAntiAliasing(other->FAntiAliasing);
  SetDepthPrecision(other->FDepthPrecision);
  SetColorDepth(other->FColorDepth);
  SetLayer(other->FLayer);
}

}  // namespace gl

namespace gl {

// Built once, on first use, and shared by every buffer afterwards.
const std::vector<TPublishedProperty>& SceneBufferProperties() {
  using B = T3DSceneBuffer;
  static const std::vector<TPublishedProperty> properties = [] {
    std::vector<TPublishedProperty> r = {
        IntegerProperty<B>("BackgroundColor", &B::BackgroundColor, &B::SetBackgroundColor, clBtnFace),
        BinaryProperty<B>(
            "AmbientColor.Color", [](B& b) { return Vector4Data(b.AmbientColor().DirectColor()); },
            [](B& b, std::string_view data) {
              TVector4f v{};
              // The ambient colour is stored as 16 bytes, four floats, and written only when it is
              // not clrGray20.
              ReadVector4Data(data, v);
              b.AmbientColor().SetDirectColor(v);
            },
            16, TStoreRule::srWhenNotDefault, Vector4Data(clrGray20)),
        SetProperty<B>("ContextOptions", &B::ContextOptions, &B::SetContextOptions,
                       {"roSoftwareMode", "roDoubleBuffer", "roStencilBuffer", "roRenderToWindow", "roTwoSideLighting",
                        "roStereo", "roDestinationAlpha", "roNoColorBuffer", "roNoColorBufferClear", "roNoSwapBuffers",
                        "roNoDepthBufferClear", "roDebugContext", "roForwardContext", "roOpenGL_ES2_Context"},
                       T3DContextOptions{T3DContextOption::roDoubleBuffer, T3DContextOption::roRenderToWindow,
                                         T3DContextOption::roDebugContext}),
        IntegerProperty<B>("AccumBufferBits", &B::AccumBufferBits, &B::SetAccumBufferBits, 0),
        BooleanProperty<B>("DepthTest", &B::DepthTest, &B::SetDepthTest, true),
        BooleanProperty<B>("FaceCulling", &B::FaceCulling, &B::SetFaceCulling, true),
        BooleanProperty<B>("FogEnable", &B::FogEnable, &B::SetFogEnable, false),
        BooleanProperty<B>("Lighting", &B::Lighting, &B::SetLighting, true),
        EnumProperty<B>("AntiAliasing", &B::AntiAliasing, &B::SetAntiAliasing,
                        {"aaDefault", "aaNone", "aa2x", "aa2xHQ", "aa4x", "aa4xHQ", "aa6x", "aa8x", "aa16x", "csa8x",
                         "csa8xHQ", "csa16x", "csa16xHQ"},
                        T3DAntiAliasing::aaDefault),
        EnumProperty<B>("DepthPrecision", &B::DepthPrecision, &B::SetDepthPrecision,
                        {"dpDefault", "dp16bits", "dp24bits", "dp32bits"}, T3DDepthPrecision::dpDefault),
        EnumProperty<B>("ColorDepth", &B::ColorDepth, &B::SetColorDepth,
                        {"cdDefault", "cd8bits", "cd16bits", "cd24bits", "cdFloat64bits", "cdFloat128bits"},
                        T3DColorDepth::cdDefault),
        EnumProperty<B>("ShadeModel", &B::ShadeModel, &B::SetShadeModel, {"smDefault", "smSmooth", "smFlat"},
                        T3DShadeModel::smDefault)};
    // The fog, written as a whole only when it is not at its defaults.
    AddSubObjectProperties<B>(r, "FogEnvironment", FogEnvironmentProperties(), &B::FogEnvironment,
                              [](B& b) { return !b.FogEnvironment().IsAtDefaultValues(); });
    // The table holds the listed properties followed by the fog's sub-properties.
    return r;
  }();
  return properties;
}

}  // namespace gl
