// The scene buffer's services around a rendered view: matrix stacks,
// screen and world conversions, pixel reads, picking, snapshots, renders
// into bitmaps, files and textures, and the implementation limits.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/planes.h"
#include "gl/core/scope_guards.h"
#include "gl/core/utils.h"
#include "gl/core/vector_geometry.h"
#include "gl/materials/graphics.h"
#include "gl/materials/image.h"
#include "gl/materials/texture.h"
#include "gl/materials/texture_image.h"
#include "gl/scene/camera.h"
#include "gl/scene/fog.h"
#include "gl/scene/pick_list.h"
#include "gl/scene/scene_buffer.h"
#include "gl/scene/scene_buffer_guards.h"
#include "platform/files.h"

namespace gl {

namespace {

// Drops W and keeps X, Y and Z; Point4 is the reverse, with the given W added.
TVector3f Affine(const TVector4f& v) { return {v.X, v.Y, v.Z}; }
TVector4f Point4(const TVector3f& v, float w) { return {v.X, v.Y, v.Z, w}; }

// The context current for a scope when there is one.
class TOptionalActivation {
 public:
  explicit TOptionalActivation(T3DContext* context) : context_(context) {
    if (context_) context_->Activate();
  }
  ~TOptionalActivation() {
    if (context_) context_->Deactivate();
  }
  TOptionalActivation(const TOptionalActivation&) = delete;
  TOptionalActivation& operator=(const TOptionalActivation&) = delete;

 private:
  T3DContext* context_;
};

// Gives the extension with its dot, lower-cased: "Shot.PNG" gives ".png". It gives an empty string
// when there is no dot, or when the last dot lies before the last slash or backslash, so
// "dir.v/file" has no extension.
std::string LowerExtension(const std::string& fileName) {
  const size_t dot = fileName.find_last_of('.');
  const size_t slash = fileName.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = fileName.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

}  // namespace

// --- Fog --------------------------------------------------------------------------------

void T3DSceneBuffer::SetFogEnvironment(const T3DFogEnvironment& value) { FFogEnvironment->Assign(&value); }

// --- Matrix stacks ------------------------------------------------------------------------

void T3DSceneBuffer::PushViewMatrix(const TMatrix4f& matrix) {
  // Needs a context, since FRenderingContext is dereferenced without a check. The current view
  // matrix is saved on the buffer's own stack before it is replaced, so each push must be matched
  // by a PopViewMatrix.
  TgTransformation& pipeline = FRenderingContext->PipelineTransformation();
  FViewMatrixStack.push_back(pipeline.ViewMatrix());
  pipeline.SetViewMatrix(matrix);
}

void T3DSceneBuffer::PopViewMatrix() {
  // The saved matrix is restored before it is removed from the stack, so the last push is undone
  // first.
  Assert(!FViewMatrixStack.empty(), "Unbalanced PopViewMatrix");
  FRenderingContext->PipelineTransformation().SetViewMatrix(FViewMatrixStack.back());
  FViewMatrixStack.pop_back();
}

// Works like PushViewMatrix, on the projection matrix and with a separate stack.
void T3DSceneBuffer::PushProjectionMatrix(const TMatrix4f& matrix) {
  TgTransformation& pipeline = FRenderingContext->PipelineTransformation();
  FProjectionMatrixStack.push_back(pipeline.ProjectionMatrix());
  pipeline.SetProjectionMatrix(matrix);
}

void T3DSceneBuffer::PopProjectionMatrix() {
  Assert(!FProjectionMatrixStack.empty(), "Unbalanced PopProjectionMatrix");
  FRenderingContext->PipelineTransformation().SetProjectionMatrix(FProjectionMatrixStack.back());
  FProjectionMatrixStack.pop_back();
}

// These three read the pipeline as it stands now, whether a frame or SetupViewForQueries left it
// that way. They need a context.
TMatrix4f T3DSceneBuffer::ProjectionMatrix() const {
  return FRenderingContext->PipelineTransformation().ProjectionMatrix();
}
TMatrix4f T3DSceneBuffer::ViewMatrix() const { return FRenderingContext->PipelineTransformation().ViewMatrix(); }
TMatrix4f T3DSceneBuffer::ModelMatrix() const { return FRenderingContext->PipelineTransformation().ModelMatrix(); }

// --- Screen and world -------------------------------------------------------------------

void T3DSceneBuffer::SetupViewForQueries(const TRect* pick) {
  // Every matrix is reset to identity first, so nothing left over from an earlier frame or query
  // carries into this one.
  TgTransformation& pipeline = FRenderingContext->PipelineTransformation();
  pipeline.IdentityAll();
  if (pick) {
    // The pick rectangle is turned into a centre and size with y upwards. For example, (10, 20,
    // 14, 24) on a viewport 600 high gives x 12, y 600 - 22 = 578, and w = h = 4. The abs calls
    // let the corners come in either order.
    const float x = static_cast<float>(pick->Left + pick->Right) / 2;
    const float y = static_cast<float>(FViewPort.Height) - static_cast<float>(pick->Top + pick->Bottom) / 2;
    const float w = static_cast<float>(std::abs(pick->Right - pick->Left));
    const float h = static_cast<float>(std::abs(pick->Bottom - pick->Top));
    pipeline.SetProjectionMatrix(BuildPickMatrix(x, y, w, h, FViewPort));
  }
  // This is taken before the camera adds its perspective, so it holds the identity or the pick
  // matrix.
  FBaseProjectionMatrix = pipeline.ProjectionMatrix();
  if (FCamera) {
    // The camera is made the scene's current camera before its projection and view are applied.
    // The camera's position is kept so that the ScreenToVector family can use it later.
    if (T3DScene* scene = CameraScene()) scene->SetCurrentCamera(FCamera);
    FCamera->ApplyPerspective(pipeline, FViewPort, FViewPort.Width, FViewPort.Height, FRenderDPI);
    FCamera->Apply(pipeline);
    FCameraAbsolutePosition = FCamera->AbsoluteMatrix().W;
  }
}

TVector3f T3DSceneBuffer::ScreenToWorld(const TVector3f& screenPoint) {
  if (!FCamera || !FRenderingContext) return screenPoint;
  TVector4f world{};
  // Uses the view-projection the pipeline holds at this moment, without a fresh setup. Callers
  // therefore rely on a frame or on SetupViewForQueries having set it.
  if (!UnprojectWindowPoint(screenPoint, FRenderingContext->PipelineTransformation().ViewProjectionMatrix(),
                            FViewPort, world)) {
    return screenPoint;
  }
  return Affine(world);
}

TVector4f T3DSceneBuffer::ScreenToWorld(const TVector4f& screenPoint) {
  return Point4(ScreenToWorld(Affine(screenPoint)), 1);
}

// Window y (downwards) becomes viewport y (upwards). With a height of 600, y = 100 becomes 500.
// Depth 0 is the near end.
TVector3f T3DSceneBuffer::ScreenToWorld(int x, int y) {
  return ScreenToWorld(TVector3f{static_cast<float>(x), static_cast<float>(FViewPort.Height - y), 0});
}

TVector3f T3DSceneBuffer::WorldToScreen(const TVector3f& worldPoint) {
  if (!FCamera || !FRenderingContext) return worldPoint;
  // Unlike ScreenToWorld, this makes the context current and rebuilds the camera view first. As a
  // result, any matrices pushed before the call are replaced.
  TActivation current(*FRenderingContext);
  SetupViewForQueries();
  TVector4f window{};
  if (!ProjectPointToWindow(worldPoint, FRenderingContext->PipelineTransformation().ViewProjectionMatrix(),
                            FViewPort, window)) {
    return worldPoint;
  }
  return Affine(window);
}

TVector4f T3DSceneBuffer::WorldToScreen(const TVector4f& worldPoint) {
  return Point4(WorldToScreen(Affine(worldPoint)), 0);
}

// Here the current matrices are used as they stand, with no setup. A point that cannot be
// projected keeps its old value. A projected point takes the full window vector, W included.
void T3DSceneBuffer::WorldToScreen(TVector4f* points, int count) {
  if (!FCamera || !FRenderingContext) return;
  const TMatrix4f& m = FRenderingContext->PipelineTransformation().ViewProjectionMatrix();
  for (int i = 0; i < count; ++i) {
    TVector4f window{};
    if (ProjectPointToWindow(Affine(points[i]), m, FViewPort, window)) points[i] = window;
  }
}

// The direction runs from the camera position stored by the last setup or frame to the unprojected
// screen point. It is not normalized.
TVector3f T3DSceneBuffer::ScreenToVector(const TVector3f& screenPoint) {
  return SubtractVectors3(ScreenToWorld(screenPoint), Affine(FCameraAbsolutePosition));
}

TVector4f T3DSceneBuffer::ScreenToVector(const TVector4f& screenPoint) {
  return Point4(ScreenToVector(Affine(screenPoint)), 0);
}

// Unlike ScreenToWorld(int, int), y is passed on here as given, without the flip.
TVector3f T3DSceneBuffer::ScreenToVector(int x, int y) {
  return ScreenToVector(TVector3f{static_cast<float>(x), static_cast<float>(y), 0});
}

TVector3f T3DSceneBuffer::VectorToScreen(const TVector3f& vectorFromCamera) {
  return WorldToScreen(AddVectors3(Affine(FCameraAbsolutePosition), vectorFromCamera));
}

// f is world units per pixel. With a near-plane bias of 1, a focal length of 50, a scene scale of
// 1 and an 800 x 600 viewport, f = 100 / 50 / 800 = 0.0025. Pixel x 500 then lies (500 - 400) *
// 0.0025 = 0.25 along the right vector from the camera.
TVector3f T3DSceneBuffer::OrthoScreenToWorld(int x, int y) {
  if (!FCamera) return {0, 0, 0};
  const float f = FCamera->NearPlaneBias() * 100 / (FCamera->FocalLength() * FCamera->SceneScale()) /
                  static_cast<float>(std::max(FViewPort.Width, FViewPort.Height));
  TVector4f up{}, right{};
  // A camera with a target measures up and right relative to that target. Otherwise the camera's
  // own absolute axes are used.
  if (FCamera->TargetObject()) {
    up = FCamera->AbsoluteUpVectorToTarget();
    right = FCamera->AbsoluteRightVectorToTarget();
  } else {
    up = FCamera->AbsoluteUp();
    right = FCamera->AbsoluteRight();
  }
  TVector4f p = FCamera->AbsolutePosition();
  // The offsets are measured from the viewport centre: y - Height/2 along up and x - Width/2 along
  // right. Integer halves are used, so an odd size rounds the centre down.
  p = CombineVectors4(p, up, static_cast<float>(y - FViewPort.Height / 2) * f);
  p = CombineVectors4(p, right, static_cast<float>(x - FViewPort.Width / 2) * f);
  return Affine(p);
}

bool T3DSceneBuffer::ScreenVectorIntersectWithPlane(const TVector3f& screenPoint, const TVector3f& planePoint,
                                                    const TVector3f& planeNormal, TVector4f& intersection) {
  if (!FCamera) return false;
  // The ray starts at the stored camera position and runs towards the screen point's world place.
  // RayHitsPlane fills intersection, whose W is then set to 1 whatever the outcome.
  const TVector4f start = Point4(Affine(FCameraAbsolutePosition), 1);
  const TVector4f direction = Point4(ScreenToVector(screenPoint), 0);
  const bool hit =
      RayHitsPlane(start, direction, Point4(planePoint, 1), Point4(planeNormal, 0), &intersection);
  intersection.W = 1;
  return hit;
}

bool T3DSceneBuffer::ScreenVectorIntersectWithPlaneXY(const TVector3f& screenPoint, float z,
                                                      TVector4f& intersection) {
  // This is the plane z = const with normal +Z. The W that the general form set to 1 is set to 0
  // here, and the YZ and XZ forms do the same.
  const bool hit = ScreenVectorIntersectWithPlane(screenPoint, {0, 0, z}, {0, 0, 1}, intersection);
  intersection.W = 0;
  return hit;
}

bool T3DSceneBuffer::ScreenVectorIntersectWithPlaneYZ(const TVector3f& screenPoint, float x,
                                                      TVector4f& intersection) {
  const bool hit = ScreenVectorIntersectWithPlane(screenPoint, {x, 0, 0}, {1, 0, 0}, intersection);
  intersection.W = 0;
  return hit;
}

bool T3DSceneBuffer::ScreenVectorIntersectWithPlaneXZ(const TVector3f& screenPoint, float y,
                                                      TVector4f& intersection) {
  const bool hit = ScreenVectorIntersectWithPlane(screenPoint, {0, y, 0}, {0, 1, 0}, intersection);
  intersection.W = 0;
  return hit;
}

// Converts a depth value into distance with near*far / (far - depthOfView*depth). With near 1 and
// depth of view 99, far is 100. Depth 0 gives 100/100 = 1, the near plane, and depth 1 gives
// 100/(100 - 99) = 100, the far plane. An Ortho2D camera uses a depth of view of 2.
float T3DSceneBuffer::PixelDepthToDistance(float depth) {
  if (!FCamera) return 0;
  const float depthOfView =
      FCamera->CameraStyle() == T3DCameraStyle::csOrtho2D ? 2.0f : FCamera->DepthOfView();
  const float nearPlane = FCamera->NearPlane();
  const float farPlane = nearPlane + depthOfView;
  return nearPlane * farPlane / (farPlane - depthOfView * depth);
}

TVector3f T3DSceneBuffer::PixelRayToWorld(int x, int y) {
  if (!FCamera) return {0, 0, 0};
  const float depth = GetPixelDepth(x, y);
  // The pixel's direction is normalized, and the centre ray c stands for the view axis. The depth
  // distance is measured along that axis, so dividing it by the cosine between the two rays gives
  // the length along the pixel's own ray. For example, 10 along the axis at 60 degrees becomes 20.
  const TVector3f v =
      NormalizedCopy3(ScreenToVector(TVector3f{static_cast<float>(x), static_cast<float>(FViewPort.Height - y), 0}));
  const TVector3f c = ScreenToVector(
      TVector3f{static_cast<float>(FViewPort.Width) / 2, static_cast<float>(FViewPort.Height) / 2, 0});
  const float distance = PixelDepthToDistance(depth) / AngleCosine3(c, v);
  TVector3f result = v;
  ScaleVector3InPlace(result, distance);
  return AddVectors3(Affine(FCameraAbsolutePosition), result);
}

// Does the same division as PixelRayToWorld. The vectors are built through ScreenToVector(int,
// int), which takes y as given.
float T3DSceneBuffer::PixelToDistance(int x, int y) {
  if (!FCamera) return 0;
  const TVector3f v = ScreenToVector(x, y);
  const TVector3f c = ScreenToVector(FViewPort.Width / 2, FViewPort.Height / 2);
  return PixelDepthToDistance(GetPixelDepth(x, y)) / AngleCosine3(c, v);
}

TColor T3DSceneBuffer::GetPixelColor(int x, int y) {
  if (!FCamera || !FRenderingContext) return 0;
  TActivation current(*FRenderingContext);
  // Pack alignment 1 lets a 3-byte read fill the buffer without row padding. y is flipped because
  // OpenGL's rows count from the bottom. The bytes are packed as red | green << 8 | blue << 16.
  uint8_t rgb[4] = {};
  FRenderingContext->GLStates().SetPackAlignment(1);
  FRenderingContext->GL().ReadPixels(x, FViewPort.Height - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  return static_cast<TColor>(rgb[0] | (rgb[1] << 8) | (rgb[2] << 16));
}

float T3DSceneBuffer::GetPixelDepth(int x, int y) {
  if (!FCamera || !FRenderingContext) return 0;
  TActivation current(*FRenderingContext);
  float depth = 0;
  FRenderingContext->GLStates().SetPackAlignment(1);
  // Reads a single float from the depth buffer at the flipped row. It gives 0 (the near end) when
  // there is no camera or context.
  FRenderingContext->GL().ReadPixels(x, FViewPort.Height - y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  return depth;
}

// --- Picking ----------------------------------------------------------------------------

void T3DSceneBuffer::PickObjects(const TRect& rectangle, T3DPickList* pickList, int objectCountGuess) {
  if (!FCamera || !FRenderingContext) return;
  // Picking renders the scene, so it is refused inside a frame. The rendering mark then keeps the
  // frame guard set and stops NotifyChange from firing OnChange during the passes.
  Assert(!FRendering, "Already rendering");
  Assert(pickList != nullptr, "No pick list");
  T3DContext& context = *FRenderingContext;
  TActivation current(context);
  TRenderingMark mark(FRendering);
  // The selector is made on the first pick with this context and is kept for later picks.
  if (!FSelector) FSelector = std::make_unique<T3DSelectRenderModeTechnique>(context);
  context.MultitextureCoordinator().MapTexCoordToNull();
  // The projection is narrowed to the pick rectangle, so only what is drawn inside it can register
  // hits.
  SetupViewForQueries(&rectangle);
  FSelector->SetHits(-1);
  if (objectCountGuess > 0) FSelector->SetObjectCountGuess(objectCountGuess);
  T3DScene* scene = CameraScene();
  FLastPickPasses = 0;
  bool complete = false;
  // The selector decides how many passes are needed. Each pass is Start, render, then Stop, and a
  // Stop that returns false runs the scene again. The DPI is reset to 96 on each pass.
  while (!complete) {
    FSelector->Start();
    FRenderDPI = 96;
    // A pass that raises leaves selection mode before the error goes on.
    {
      const OnScopeFailure guard([&] { FSelector->Stop(); });
      if (scene) RenderScene(*scene, FViewPort.Width, FViewPort.Height, T3DDrawState::dsPicking, nullptr);
    }
    ++FLastPickPasses;
    complete = FSelector->Stop();
  }
  // OnPicked handlers run only after the list is complete and in its sorted order. Entries that
  // are not scene objects are skipped.
  FSelector->FillPickingList(pickList);
  for (int i = 0; i < pickList->Count(); ++i) {
    if (auto* object = dynamic_cast<T3DBaseSceneObject*>(pickList->Hit(i)); object && object->OnPicked) {
      object->OnPicked(object);
    }
  }
}

std::unique_ptr<T3DPickList> T3DSceneBuffer::GetPickedObjects(const TRect& rectangle, int objectCountGuess) {
  // The psMinDepth sort puts the nearest object at index 0, which GetPickedObject relies on.
  auto list = std::make_unique<T3DPickList>(TPickSortType::psMinDepth);
  PickObjects(rectangle, list.get(), objectCountGuess);
  return list;
}

T3DBaseSceneObject* T3DSceneBuffer::GetPickedObject(int x, int y) {
  // The rectangle reaches one pixel around (x, y) on each side. It returns nullptr when nothing
  // was hit or when the first hit is not a scene object.
  std::unique_ptr<T3DPickList> list = GetPickedObjects({x - 1, y - 1, x + 1, y + 1}, 64);
  return list->Count() > 0 ? dynamic_cast<T3DBaseSceneObject*>(list->Hit(0)) : nullptr;
}

// --- Images and files -------------------------------------------------------------------

std::unique_ptr<T3DImage> T3DSceneBuffer::CreateSnapShot() {
  // The image always has the viewport's size. Pixels are read only when there is a context and the
  // camera belongs to a scene.
  auto image = std::make_unique<T3DImage>();
  image->SetWidth(FViewPort.Width);
  image->SetHeight(FViewPort.Height);
  image->SetBlank(false);
  if (CameraScene() && FRenderingContext) {
    TActivation current(*FRenderingContext);
    image->ReadPixels({0, 0, FViewPort.Width, FViewPort.Height});
  }
  return image;
}

std::unique_ptr<TBitmap> T3DSceneBuffer::CreateSnapShotBitmap() { return CreateSnapShot()->Create32BitsBitmap(); }

void T3DSceneBuffer::RenderToBitmap(TBitmap& bitmap, int dpi) {
  Assert(!FRendering, "Already rendering");
  TRenderingMark mark(FRendering);
  // The window's context is put aside for the render and given back on
  // every way out.
  struct TSetAside {
    std::unique_ptr<T3DContext>& slot;
    std::unique_ptr<T3DContext> window;
    TSentBase& sent;
    TSentBase windowSent;
    ~TSetAside() {
      slot = std::move(window);
      sent = windowSent;
    }
  } aside{FRenderingContext, std::move(FRenderingContext), FSentBase, FSentBase};
  FSentBase = {};
  std::unique_ptr<T3DContext> temporary = ContexteGlCore().vContextManager->CreateContext();
  // Failing here throws after the window's context has been moved aside. TSetAside's destructor
  // puts that context back as the exception leaves.
  if (!temporary) throw EGLContext("Failed to create RenderingContext.");
  SetupRCOptions(*temporary);
  // SetupRCOptions handed the buffer's options to the context. This call empties them for the
  // memory context, and the colour bits follow the bitmap with a minimum of 8.
  temporary->SetOptions({});
  temporary->SetColorBits(std::max(BitsPerPixelOf(bitmap.PixelFormat()), 8));
  temporary->SetAntiAliasing(T3DAntiAliasing::aaNone);
  temporary->CreateMemoryContext(nullptr, bitmap.Width(), bitmap.Height(), 1);
  FRenderingContext = std::move(temporary);
  T3DContext& context = *FRenderingContext;
  // The temporary context goes before the window's comes back.
  struct TDrop {
    // TDrop is declared after aside, so it is destroyed first. The temporary context is therefore
    // freed before TSetAside restores the window's context.
    std::unique_ptr<T3DContext>& slot;
    ~TDrop() { slot.reset(); }
  } drop{FRenderingContext};
  {
    TActivation current(context);
    T3DExtensionsAndEntryPoints& g = context.GL();
    SetupRenderingContext(context);
    context.GLStates().SetColorClearValue(ColorVectorFromWinColor(FBackgroundColor, 1));
    context.GLStates().SetViewPort({0, 0, bitmap.Width(), bitmap.Height()});
    ClearBuffers();
    // A dpi of 0 falls back to the screen's logical pixels per inch. The value stays in FRenderDPI
    // after the call.
    FRenderDPI = dpi != 0 ? dpi : ScreenLogPixelsX();
    DoBaseRender({0, 0, bitmap.Width(), bitmap.Height()}, FRenderDPI, T3DDrawState::dsPrinting, nullptr);
    g.Finish();
    // The picture: OpenGL's rows from the bottom into the bitmap's from the
    // top, (r, g, b, a) into (b, g, r[, a]).
    std::vector<uint8_t> rgba(static_cast<size_t>(bitmap.Width()) * static_cast<size_t>(bitmap.Height()) * 4);
    context.GLStates().SetPackAlignment(1);
    g.ReadPixels(0, 0, bitmap.Width(), bitmap.Height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Bitmap row r comes from OpenGL row Height - 1 - r. For a bitmap 3 high, row 0 reads the last
    // row read back. Only bitmaps with alpha receive the fourth byte.
    const int bytes = bitmap.HasAlpha() ? 4 : 3;
    for (int row = 0; row < bitmap.Height(); ++row) {
      const uint8_t* from = rgba.data() + static_cast<size_t>(bitmap.Height() - 1 - row) *
                                              static_cast<size_t>(bitmap.Width()) * 4;
      uint8_t* to = bitmap.ScanLine(row);
      for (int x = 0; x < bitmap.Width(); ++x, from += 4, to += bytes) {
        to[0] = from[2];
        to[1] = from[1];
        to[2] = from[0];
        if (bytes == 4) to[3] = from[3];
      }
    }
  }
  // Runs with the temporary context deactivated but still held, and with the rendering mark still
  // set.
  if (AfterRender) AfterRender(this);
}

bool T3DSceneBuffer::SaveBitmapFile(const TBitmap& bitmap, const std::string& fileName) {
  // Files ending in ".png" (any case) go through a PNG image. Every other name is saved by the
  // bitmap itself. The caller does not use the result.
  if (LowerExtension(fileName) == ".png") {
    TPngImage png;
    png.SetPicture(bitmap.Picture());
    return png.SaveToFile(fileName);
  }
  return bitmap.SaveToFile(fileName);
}

void T3DSceneBuffer::RenderToFile(const std::string& fileName, int dpi) {
  Assert(!FRendering, "Already rendering");
  // The frame is rendered before the file name is asked for or the overwrite is confirmed.
  // Cancelling either one discards the render.
  TBitmap bitmap(FViewPort.Width, FViewPort.Height, TPixelFormat::pf24bit);
  RenderToBitmap(bitmap, dpi);
  std::string name = fileName;
  if (name.empty() && !AskSavePictureFileName(name, "")) return;
  if (platform::FileExists(name) && !ConfirmYesNo("Overwrite file " + name + "?")) return;
  SaveBitmapFile(bitmap, name);
}

void T3DSceneBuffer::RenderToFile(const std::string& fileName, int width, int height) {
  Assert(!FRendering, "Already rendering");
  TBitmap bitmap(width, height, TPixelFormat::pf24bit);
  // The DPI scales with the ratio of the output size to the viewport, so the content keeps its
  // layout. A width of 1600 with a screen at 96 and a viewport 800 wide gives 192 dpi. The max
  // with 1 prevents a division by zero.
  RenderToBitmap(bitmap, width * ScreenLogPixelsX() / std::max(FViewPort.Width, 1));
  std::string name = fileName;
  if (name.empty() && !AskSavePictureFileName(name, "")) return;
  if (platform::FileExists(name) && !ConfirmYesNo("Overwrite file " + name + "?")) return;
  SaveBitmapFile(bitmap, name);
}

void T3DSceneBuffer::SaveAsFloatToFile(const std::string& fileName) {
  if (!CameraScene() || !FRenderingContext) return;
  // Each pixel takes 16 bytes, four 32-bit floats in RGBA order, so a 2 x 2 viewport writes 64
  // bytes.
  std::string bytes(static_cast<size_t>(FViewPort.Width) * static_cast<size_t>(FViewPort.Height) * 16, '\0');
  {
    TActivation current(*FRenderingContext);
    FRenderingContext->GLStates().SetPackAlignment(1);
    FRenderingContext->GL().ReadPixels(0, 0, FViewPort.Width, FViewPort.Height, GL_RGBA, GL_FLOAT, bytes.data());
  }
  // A failed write raises EFCreateError with the file name.
  if (!platform::WriteFileAtomic(fileName, bytes)) throw EFCreateError("Cannot create file \"" + fileName + "\"");
}

void T3DSceneBuffer::CopyToTexture(T3DTexture& texture) {
  CopyToTexture(texture, 0, 0, FViewPort.Width, FViewPort.Height, 0, 0, 0);
}

void T3DSceneBuffer::CopyToTexture(T3DTexture& texture, int xSrc, int ySrc, int width, int height, int xDest,
                                   int yDest, GLenum target) {
  if (!FRenderingContext) return;
  TActivation current(*FRenderingContext);
  // The image class is replaced only when it differs. The blank image then takes the region's
  // size, and a non-zero target marks it as a cube map.
  if (texture.ImageClassName() != "T3DBlankImage") texture.SetImageClassName("T3DBlankImage");
  auto& blank = static_cast<T3DBlankImage&>(texture.Image());
  blank.SetWidth(width);
  blank.SetHeight(height);
  blank.SetDepth(0);
  blank.SetCubeMap(target != 0);
  const GLuint name = texture.Handle();
  const TglTextureTarget native = blank.NativeTextureTarget();
  // The texture is bound on unit 0 and that unit is made active. The region is then copied from
  // the current read buffer: (xSrc, ySrc) of the framebuffer goes to (xDest, yDest) of level 0.
  FRenderingContext->GLStates().SetTextureBinding(0, native, name);
  FRenderingContext->GLStates().SetActiveTexture(0);
  FRenderingContext->GL().CopyTexSubImage2D(target != 0 ? target : GL_TEXTURE_2D, 0, xDest, yDest, xSrc, ySrc,
                                            width, height);
}

// Needs a context made current by the caller, since FRenderingContext is used without a check.
int T3DSceneBuffer::GetLimit(T3DLimitType limit) {
  using enum T3DLimitType;
  T3DExtensionsAndEntryPoints& g = FRenderingContext->GL();
  GLenum name = 0;
  switch (limit) {
    case limClipPlanes: name = GL_MAX_CLIP_PLANES; break;
    case limEvalOrder: name = GL_MAX_EVAL_ORDER; break;
    case limLights: name = GL_MAX_LIGHTS; break;
    case limListNesting: name = GL_MAX_LIST_NESTING; break;
    case limModelViewStack: name = GL_MAX_MODELVIEW_STACK_DEPTH; break;
    case limNameStack: name = GL_MAX_NAME_STACK_DEPTH; break;
    case limPixelMapTable: name = GL_MAX_PIXEL_MAP_TABLE; break;
    case limProjectionStack: name = GL_MAX_PROJECTION_STACK_DEPTH; break;
    case limTextureSize: name = GL_MAX_TEXTURE_SIZE; break;
    case limTextureStack: name = GL_MAX_TEXTURE_STACK_DEPTH; break;
    // Two dimensions are read as doubles, and the larger one is rounded to an int.
    case limViewportDims: {
      GLdouble dims[2] = {};
      g.GetDoublev(GL_MAX_VIEWPORT_DIMS, dims);
      return static_cast<int>(std::lround(std::max(dims[0], dims[1])));
    }
    case limAccumAlphaBits: name = GL_ACCUM_ALPHA_BITS; break;
    case limAccumBlueBits: name = GL_ACCUM_BLUE_BITS; break;
    case limAccumGreenBits: name = GL_ACCUM_GREEN_BITS; break;
    case limAccumRedBits: name = GL_ACCUM_RED_BITS; break;
    case limAlphaBits: name = GL_ALPHA_BITS; break;
    case limAuxBuffers: name = GL_AUX_BUFFERS; break;
    case limBlueBits: name = GL_BLUE_BITS; break;
    case limGreenBits: name = GL_GREEN_BITS; break;
    case limRedBits: name = GL_RED_BITS; break;
    case limIndexBits: name = GL_INDEX_BITS; break;
    case limStereo: name = GL_STEREO; break;
    case limDoubleBuffer: name = GL_DOUBLEBUFFER; break;
    case limSubpixelBits: name = GL_SUBPIXEL_BITS; break;
    case limDepthBits: name = GL_DEPTH_BITS; break;
    case limStencilBits: name = GL_STENCIL_BITS; break;
    case limNbTextureUnits:
      // Without ARB_multitexture the answer is 1 unit, and no query is made.
      if (!g.ARB_multitexture) return 1;
      name = GL_MAX_TEXTURE_UNITS;
      break;
  }
  // An enum value outside the listed cases leaves name at 0, and the result is 0.
  if (name == 0) return 0;
  GLint value = 0;
  g.GetIntegerv(name, &value);
  return value;
}

void T3DSceneBuffer::ShowInfo(bool /*modal*/) {
  // Nothing happens without a context. Otherwise the context is current while the message shows.
  if (!FRenderingContext) return;
  TActivation current(*FRenderingContext);
  // No information window is registered in this program.
  ShowPlainMessage("InfoForm not available.");
}

}  // namespace gl
