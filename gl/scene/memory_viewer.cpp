/*
 * Renders a scene offscreen into a buffer of FWidth by FHeight and copies the result into
 * textures, including a cube map made in six passes. Changing the size or the buffer count
 * discards the buffer's rendering context, and the memory viewer makes it again, at the current
 * size, on its next Render. During cube-map rendering the camera's DeferredApply is swapped for
 * SetupCubeMapCamera. FCubeMapRotIdx is the state shared by RenderCubeMapTextures,
 * SetupCubeMapCamera and CopyToTextureMRT, selecting the face being drawn and copied. The viewer
 * classes are also registered for streaming.
 */
#include "gl/scene/memory_viewer.h"

#include <algorithm>
#include <vector>

#include "gl/core/exceptions.h"
#include "gl/core/vector_geometry.h"
#include "gl/materials/texture.h"
#include "gl/materials/texture_image.h"
#include "gl/scene/camera.h"
#include "gl/scene/published.h"
#include "gl/scene/scene_buffer_guards.h"

namespace gl {

namespace {

// The view of each cube face (+X, −X, +Y, −Y, +Z, −Z): the direction it
// looks along and its up vector, as cube-map sampling expects them.
struct TCubeFace {
  TVector4f direction;
  TVector4f up;
};
// Indexed by FCubeMapRotIdx in the same order as GL_TEXTURE_CUBE_MAP_POSITIVE_X plus the index, so
// entry 3 is the −Y face.
constexpr TCubeFace kCubeFaces[6] = {
    {{1, 0, 0, 0}, {0, -1, 0, 0}}, {{-1, 0, 0, 0}, {0, -1, 0, 0}}, {{0, 1, 0, 0}, {0, 0, 1, 0}},
    {{0, -1, 0, 0}, {0, 0, -1, 0}}, {{0, 0, 1, 0}, {0, -1, 0, 0}}, {{0, 0, -1, 0}, {0, -1, 0, 0}},
};

// Any minification filter other than plain nearest or linear counts as needing mipmaps.
bool UsesMipmaps(T3DMinFilter filter) {
  return filter != T3DMinFilter::miNearest && filter != T3DMinFilter::miLinear;
}

}  // namespace

// --- T3DNonVisualViewer ------------------------------------------------------------------

T3DNonVisualViewer::T3DNonVisualViewer(TComponent* owner)
    : TComponent(owner), FBuffer(std::make_unique<T3DSceneBuffer>(this)) {
  // The buffer's events are routed to the viewer, so a structural change in the buffer also
  // discards its context.
  FBuffer->OnChange = [this](TObject*) { DoBufferChange(); };
  FBuffer->OnStructuralChange = [this](TObject*) { DoBufferStructuralChange(); };
  FBuffer->OnPrepareGLContext = [this](TObject*) { PrepareGLContext(); };
}

T3DNonVisualViewer::~T3DNonVisualViewer() = default;

void T3DNonVisualViewer::DoBufferStructuralChange() { FBuffer->DestroyRC(); }

void T3DNonVisualViewer::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove && component == Camera()) SetCamera(nullptr);
  TComponent::Notification(component, operation);
}

// Sizes below 1 become 1 (0 gives 1), and setting the current value leaves the context alone.
void T3DNonVisualViewer::SetWidth(int value) {
  value = std::max(value, 1);
  if (value == FWidth) return;
  FWidth = value;
  DoBufferStructuralChange();
}

void T3DNonVisualViewer::SetHeight(int value) {
  value = std::max(value, 1);
  if (value == FHeight) return;
  FHeight = value;
  DoBufferStructuralChange();
}

void T3DNonVisualViewer::CopyToTexture(T3DTexture& texture) { CopyToTexture(texture, 0, 0, FWidth, FHeight, 0, 0); }

void T3DNonVisualViewer::CopyToTexture(T3DTexture& texture, int xSrc, int ySrc, int width, int height, int xDest,
                                       int yDest) {
  FBuffer->CopyToTexture(texture, xSrc, ySrc, width, height, xDest, yDest, 0);
}

void T3DNonVisualViewer::CopyToTextureMRT(T3DTexture& texture, int bufferIndex) {
  CopyToTextureMRT(texture, 0, 0, FWidth, FHeight, 0, 0, bufferIndex);
}

void T3DNonVisualViewer::CopyToTextureMRT(T3DTexture& texture, int xSrc, int ySrc, int width, int height, int xDest,
                                          int yDest, int bufferIndex) {
  // With no rendering context yet, nothing is copied.
  T3DContext* context = FBuffer->RenderingContext();
  if (!context) return;
  TActivation current(*context);
  T3DExtensionsAndEntryPoints& g = context->GL();
  T3DStateCache& states = context->GLStates();
  const TglTextureTarget native = texture.Image().NativeTextureTarget();
  const bool cubeMap = native == TglTextureTarget::ttTextureCube;
  T3DTextureHandle& handle = texture.TextureHandle();
  bool upload = false;
  GLuint name = 0;
  if (texture.IsFloatType()) {
    // A floating-point texture is the one its image makes, in its own
    // format: the region is copied into it at full range.
    name = texture.Handle();
  } else if (cubeMap && FCubeMapRotIdx > 0) {
    name = handle.Handle();
    upload = true;
  } else if (handle.IsAllocatedForContext()) {
    name = handle.Handle();
  } else {
    // The first copy in this context allocates the texture and must define its storage, so it
    // uploads instead of copying.
    name = handle.AllocateHandle();
    upload = true;
  }
  // Buffer 0 is the image the frame was drawn into; 1 to 3 the others
  // (the context knows where they are).
  g.ReadBuffer(context->ColorBuffer(bufferIndex));
  states.SetTextureBinding(0, native, name);
  states.SetActiveTexture(0);
  // For a cube map the face follows FCubeMapRotIdx, so index 2 gives
  // GL_TEXTURE_CUBE_MAP_POSITIVE_Y.
  const GLenum target = cubeMap ? static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + FCubeMapRotIdx)
                                : GLTargetOfTextureTarget(native);
  if (upload) {
    // The upload reads the whole frame and ignores the source and destination offsets; 256 by 256
    // needs 262144 bytes.
    std::vector<uint8_t> pixels(static_cast<size_t>(FWidth) * static_cast<size_t>(FHeight) * 4);
    states.SetPackAlignment(1);
    g.ReadPixels(0, 0, FWidth, FHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const bool mipmaps = UsesMipmaps(texture.MinFilter());
    // SGIS mipmap generation must be switched on before TexImage2D so the upload itself builds the
    // levels, and it is used for 2D targets only.
    if (mipmaps && g.SGIS_generate_mipmap && target == GL_TEXTURE_2D) {
      g.TexParameteri(target, GL_GENERATE_MIPMAP_SGIS, GL_TRUE);
    }
    states.SetUnpackAlignment(1);
    g.TexImage2D(target, 0, static_cast<GLint>(texture.OpenGLTextureFormat()), FWidth, FHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.data());
    // Otherwise mipmaps are generated after the upload on the native target, which for a cube map
    // is the whole cube rather than one face.
    if (mipmaps && !(g.SGIS_generate_mipmap && target == GL_TEXTURE_2D) && g.GenerateMipmap) {
      g.GenerateMipmap(GLTargetOfTextureTarget(native));
    }
  } else {
    g.CopyTexSubImage2D(target, 0, xDest, yDest, xSrc, ySrc, width, height);
  }
  // The frame's own buffer is read again by the buffer's read-backs.
  if (bufferIndex != 0) g.ReadBuffer(context->ColorBuffer(0));
  // Pending GL errors from the copy are cleared here rather than left for later calls to see.
  g.ClearError();
}

void T3DNonVisualViewer::SetupCubeMapCamera(T3DCamera* camera) {
  T3DContext* context = FBuffer->RenderingContext();
  if (!context) return;
  TgTransformation& pipeline = context->PipelineTransformation();
  // A 90-degree field of view at aspect 1 makes the six face views meet edge to edge around the
  // eye.
  pipeline.SetProjectionMatrix(BuildPerspectiveMatrix(90, 1, FCubeMapZNear, FCubeMapZFar));
  const TCubeFace& face = kCubeFaces[FCubeMapRotIdx];
  const TVector4f eye = camera->AbsolutePosition();
  pipeline.SetViewMatrix(BuildLookAtMatrix(eye, AddVectors4(eye, face.direction), face.up));
}

void T3DNonVisualViewer::RenderCubeMapTextures(T3DTexture* cubeMapTexture, float zFar, float zNear) {
  Assert(FWidth == FHeight, "Memory Viewer must render to a square!");
  T3DCamera* camera = Camera();
  Assert(camera != nullptr, "Camera not specified");
  Assert(cubeMapTexture != nullptr, "Texture not specified");
  // Non-positive planes take defaults: a camera depth of view of 100 gives zFar 100 and zNear 0.1.
  if (zFar <= 0) zFar = camera->DepthOfView();
  if (zNear <= 0) zNear = zFar * 0.001f;
  // The camera's own view step comes back on every way out.
  struct TRestore {
    T3DCamera* camera;
    TNotifyEvent previous;
    int32_t& face;
    ~TRestore() {
      camera->DeferredApply = std::move(previous);
      face = 0;
    }
  } restore{camera, camera->DeferredApply, FCubeMapRotIdx};
  camera->DeferredApply = [this, camera](TObject*) { SetupCubeMapCamera(camera); };
  FCubeMapZNear = zNear;
  FCubeMapZFar = zFar;
  const TVector4f position = camera->AbsolutePosition();
  FCubeMapTranslation = {-position.X, -position.Y, -position.Z};
  // The index is set before each Render so that SetupCubeMapCamera, installed as DeferredApply,
  // views the same face the copy then writes.
  for (FCubeMapRotIdx = 0; FCubeMapRotIdx < 6; ++FCubeMapRotIdx) {
    Render(nullptr);
    FBuffer->CopyToTexture(*cubeMapTexture, 0, 0, FWidth, FHeight, 0, 0,
                           static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + FCubeMapRotIdx));
  }
}

// --- T3DMemoryViewer ---------------------------------------------------------------------

T3DMemoryViewer::T3DMemoryViewer(TComponent* owner) : T3DNonVisualViewer(owner) {}

void T3DMemoryViewer::SetBufferCount(int value) {
  // Counts are clamped to 1 through 4 (6 gives 4), and a change discards the context so the next
  // Render makes it with the new count.
  value = std::clamp(value, 1, 4);
  if (value == FBufferCount) return;
  FBufferCount = value;
  FBuffer->DestroyRC();
}

// The context is made only once, sized to the current width and height before it is created.
void T3DMemoryViewer::InstantiateRenderingContext() {
  if (FBuffer->RCInstantiated()) return;
  FBuffer->Resize(0, 0, FWidth, FHeight);
  FBuffer->CreateRC(nullptr, true, FBufferCount);
}

void T3DMemoryViewer::Render(T3DBaseSceneObject* baseObject) {
  InstantiateRenderingContext();
  FBuffer->Render(baseObject);
}

// --- Streaming ---------------------------------------------------------------------

namespace {

// A viewer is not a scene node: it streams on its own, its camera named.
// The render events are bound again by code after a read.
[[maybe_unused]] const bool registered = [] {
  using V = T3DNonVisualViewer;
  // Width and Height default to 256, so these values are written only when they differ.
  std::vector<TPublishedProperty> properties = {
      ReferenceProperty<V, T3DCamera>("Camera", &V::Camera, &V::SetCamera),
      IntegerProperty<V>("Width", &V::Width, &V::SetWidth, 256),
      IntegerProperty<V>("Height", &V::Height, &V::SetHeight, 256)};
  // The buffer's settings, each written when changed.
  AddSubObjectProperties<V>(properties, "Buffer", SceneBufferProperties(),
                            [](V& v) -> T3DSceneBuffer& { return v.Buffer(); });
  RegisterStreamClass({"T3DNonVisualViewer", "", nullptr, std::move(properties)});
  using M = T3DMemoryViewer;
  // Only the memory viewer has a factory; the non-visual viewer is registered as a base whose
  // properties it inherits.
  RegisterStreamClass({"T3DMemoryViewer",
                       "T3DNonVisualViewer",
                       [] { return new T3DMemoryViewer(nullptr); },
                       {IntegerProperty<M>("BufferCount", &M::BufferCount, &M::SetBufferCount, 1)}});
  return true;
}();

}  // namespace

}  // namespace gl
