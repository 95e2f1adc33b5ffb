/*
 * Holds a scene camera's lens (focal length, depth of view, near-plane bias, scene scale,
 * projection style) and an optional target object, and turns them into the pipeline's projection
 * and view matrices each frame. The lens setters clamp bad values and forget any kept field of
 * view. They then either mark the transformation changed through LensChanged, which is skipped
 * while loading, or call NotifyChange. ApplyPerspective records the near plane and viewport radius
 * that Reset and ZoomAll later read. Apply records the last viewing direction. The moving helpers
 * build a forward/right/up frame from the target, or from the camera's own axes without one, to
 * translate or rotate the camera, its target or another object.
 */
#include "gl/scene/camera.h"

#include <algorithm>
#include <cmath>

#include "gl/core/exceptions.h"
#include "gl/core/vector_geometry.h"
#include "gl/scene/published.h"
#include "gl/scene/scene_buffer.h"

namespace gl {

namespace {

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// These are the three styles that build a frustum from near plane n; they are checked only by the
// assertion in ApplyPerspective's lens branch.
bool IsPerspective(T3DCameraStyle style) {
  return style == T3DCameraStyle::csPerspective || style == T3DCameraStyle::csInfinitePerspective ||
         style == T3DCameraStyle::csPerspectiveKeepFOV;
}

}  // namespace

T3DCamera::T3DCamera(TComponent* owner) : T3DBaseSceneObject(owner) {
  // A target under the same owner is let go when it goes.
  HearOwnerNotices();
  // Matches the default FLastDirection, so a camera that has never been applied still reports −Z.
  Direction().SetVector(0, 0, -1);
}

// Going through the setter removes this camera from the target's free-notification list, so a
// target that outlives the camera will not notify a freed object.
T3DCamera::~T3DCamera() { SetTargetObject(nullptr); }

bool T3DCamera::LoadingCamera() const { return ComponentState().Contient(TComponentStateItem::csLoading); }

// −1 means "not captured": the next csPerspectiveKeepFOV projection measures both angles again
// from the frustum it would have built.
void T3DCamera::ForgetFieldOfView() {
  FFOVY = -1;
  FFOVX = -1;
}

void T3DCamera::LensChanged() {
  // While loading, properties arrive one at a time, so the transformation is not marked changed
  // for each of them.
  if (!LoadingCamera()) TransformationChanged();
}

// --- The lens --------------------------------------------------------------------------

void T3DCamera::SetFocalLength(float value) {
  if (value == FFocalLength) return;
  // A focal length of 0 or below becomes 1, which keeps the near plane in ApplyPerspective,
  // b·f·2·dpi/(maxDim·25.4), above zero.
  FFocalLength = value <= 0 ? 1 : value;
  ForgetFieldOfView();
  LensChanged();
}

void T3DCamera::SetDepthOfView(float value) {
  if (value == FDepthOfView) return;
  // Not clamped; it is added to the near plane to give zFar.
  FDepthOfView = value;
  ForgetFieldOfView();
  LensChanged();
}

void T3DCamera::SetSceneScale(float value) {
  if (value == FSceneScale) return;
  // Scale divides kx and ky in ApplyPerspective, so 0 is replaced by 1; negative values are kept.
  FSceneScale = value == 0 ? 1 : value;
  ForgetFieldOfView();
  NotifyChange(this);
}

void T3DCamera::SetNearPlaneBias(float value) {
  if (value == FNearPlaneBias) return;
  // The bias multiplies both the near plane and the frustum extents, so values of 0 or below
  // become 1.
  FNearPlaneBias = value <= 0 ? 1 : value;
  ForgetFieldOfView();
  NotifyChange(this);
}

void T3DCamera::SetCameraStyle(T3DCameraStyle value) {
  if (value == FCameraStyle) return;
  FCameraStyle = value;
  ForgetFieldOfView();
  NotifyChange(this);
}

void T3DCamera::SetKeepFOVMode(T3DCameraKeepFOVMode value) {
  if (value == FKeepFOVMode) return;
  FKeepFOVMode = value;
  ForgetFieldOfView();
  // The angles are forgotten in every style, but only csPerspectiveKeepFOV uses the mode, so only
  // that style notifies; switching to it later captures the angles again.
  if (FCameraStyle == T3DCameraStyle::csPerspectiveKeepFOV) NotifyChange(this);
}

void T3DCamera::SetTargetObject(T3DBaseSceneObject* value) {
  if (value == FTargetObject) return;
  // The old target is unregistered before the pointer changes and the new one registered after it;
  // the early return above avoids registering the same object twice.
  if (FTargetObject) FTargetObject->RemoveFreeNotification(this);
  FTargetObject = value;
  if (FTargetObject) FTargetObject->FreeNotification(this);
  LensChanged();
}

void T3DCamera::Notification(TComponent* component, TOperation operation) {
  // The target is going away, so the pointer is only cleared; calling SetTargetObject here would
  // unregister from an object that is being removed.
  if (operation == TOperation::opRemove && component == FTargetObject) FTargetObject = nullptr;
  T3DBaseSceneObject::Notification(component, operation);
}

float T3DCamera::GetFieldOfView(float viewportDimension) const {
  if (FFocalLength == 0) return 0;
  // Example: a dimension of 50 with focal length 50 gives 2·atan2(25, 50) ≈ 2·26.57° ≈ 53.13°.
  return static_cast<float>(2 * std::atan2(static_cast<double>(viewportDimension) / 2, FFocalLength) * kRadToDeg);
}

void T3DCamera::SetFieldOfView(float degrees, float viewportDimension) {
  // 0° and 180° (and beyond) would give an infinite or vanishing focal
  // length, and with it an undefined projection.
  if (!(degrees > 0 && degrees < 180)) return;
  // The inverse of GetFieldOfView: f = dimension / (2·tan(degrees/2)). For example, 90° over 100
  // gives 100 / (2·1) = 50.
  SetFocalLength(viewportDimension / (2 * std::tan(DegreesToRadiansSingle(degrees / 2))));
}

// --- Each frame ----------------------------------------------------------------------------

void T3DCamera::Apply(TgTransformation& pipeline) {
  // The handler replaces the whole computation, so the pipeline, FLastDirection and the structure
  // flags are left as they are.
  if (DeferredApply) {
    DeferredApply(this);
    return;
  }
  TMatrix4f view;
  const TVector4f eye = AbsolutePosition();
  TVector4f centre{};
  bool onTarget = false;
  if (FTargetObject) {
    centre = FTargetObject->AbsolutePosition();
    // A target at the camera's own position would make the look-at direction zero, so it counts as
    // no target.
    onTarget = SquaredDistanceBetween4(centre, eye) > 0;
  }
  if (onTarget) {
    FLastDirection = NormalizedCopy4(SubtractVectors4(centre, eye));
    view = BuildLookAtMatrix(eye, centre, Up().AsVector());
  } else {
    // Without target, or standing on it: the camera's own direction and up.
    const TMatrix4f m = Parent() ? Parent()->AbsoluteMatrix() : IdentityMatrix;
    const TVector4f d = TransformVector4(Direction().AsVector(), m);
    FLastDirection = d;
    const TVector4f u = TransformVector4(Up().AsVector(), m);
    // The look-at centre is one unit along the world direction from the eye.
    view = BuildLookAtMatrix(eye, AddVectors4(eye, d), u);
  }
  // The view is combined with the view the pipeline already holds instead of replacing it.
  pipeline.SetViewMatrix(MultiplyMatrices(view, pipeline.ViewMatrix()));
  ClearStructureChanged();
  // Adds oBBcStructure to the existing set rather than overwriting the set, so other pending flags
  // survive.
  T3DObjectBBChanges bb = BBChanges();
  bb.Inclut(T3DObjectBBChange::oBBcStructure);
  SetBBChanges(bb);
}

void T3DCamera::ApplyPerspective(TgTransformation& pipeline, const TRectangle& viewport, int width, int height,
                                 int dpi) {
  // A zero width or height would divide by zero in kx, ky and the half-diagonal.
  if (width < 1 || height < 1) return;
  const float W = static_cast<float>(width);
  const float H = static_cast<float>(height);
  TMatrix4f p = IdentityMatrix;
  // Pixel coordinates from (0, 0) to (W, H), with the lens and viewport rectangle ignored. An
  // 800×600 buffer gives a radius of √(640000+360000)/2 = 500.
  if (FCameraStyle == T3DCameraStyle::csOrtho2D) {
    FNearPlane = -1;
    p = BuildOrthoMatrix(0, W, 0, H, -1, 1);
    FViewPortRadius = std::sqrt(W * W + H * H) / 2;
  } else if (FCameraStyle == T3DCameraStyle::csCustom) {
    FViewPortRadius = std::sqrt(W * W + H * H) / 2;
    // Only the radius is prepared here (half-diagonal, which the handler may overwrite). The
    // pipeline's projection and FNearPlane are left for the handler.
    if (OnCustomPerspective) OnCustomPerspective(viewport, width, height, dpi, FViewPortRadius);
    return;
  } else {
    const float maxDim = std::max(W, H);
    const float b = FNearPlaneBias, f = FFocalLength, s = FSceneScale;
    float kx, ky;
    if (FCameraStyle == T3DCameraStyle::csOrthogonal) {
      // Orthogonal extents shrink as focal length grows (×100/f), so a longer lens zooms in as a
      // perspective one would.
      kx = b * 100 / (W * f * s);
      ky = b * 100 / (H * f * s);
    } else {
      Assert(IsPerspective(FCameraStyle), "Unknown camera style");
      kx = b / (W * s);
      ky = b / (H * s);
    }
    const float l = static_cast<float>(viewport.Left), t = static_cast<float>(viewport.Top);
    const float w = static_cast<float>(viewport.Width), h = static_cast<float>(viewport.Height);
    // With the viewport covering the whole buffer (l = t = 0, w = W, h = H) the frustum is
    // symmetric. For 800×600 with b = s = 1: right = 800·800·(1/800)/1600 = 0.5 and top =
    // 600·600·(1/600)/1600 = 0.375. An offset viewport shifts the edges.
    const float right = W * (2 * w + 2 * l - W) * kx / (2 * maxDim);
    const float left = -W * (W - 2 * l) * kx / (2 * maxDim);
    const float top = H * (2 * h + 2 * t - H) * ky / (2 * maxDim);
    const float bottom = -H * (H - 2 * t) * ky / (2 * maxDim);
    // The 25.4 factor converts the dpi between inches and millimetres. Example: f = 50, dpi = 96,
    // maxDim = 800, b = 1 gives n = 9600 / 20320 ≈ 0.4724.
    const float n = b * (f * 2 * static_cast<float>(dpi) / (maxDim * 25.4f));
    FNearPlane = n;
    const float zFar = n + FDepthOfView;
    switch (FCameraStyle) {
      case T3DCameraStyle::csPerspective:
        p = BuildFrustumMatrix(left, right, bottom, top, n, zFar);
        break;
      case T3DCameraStyle::csOrthogonal:
        p = BuildOrthoMatrix(left, right, bottom, top, n, zFar);
        break;
      case T3DCameraStyle::csInfinitePerspective: {
        // The limit of the frustum matrix as zFar grows without bound; e pulls depth slightly
        // inside the clip range so points far away are not clipped.
        constexpr float e = 0.0001f;
        p.X.X = 2 * n / (right - left);
        p.Y.Y = 2 * n / (top - bottom);
        p.Z.X = (right + left) / (right - left);
        p.Z.Y = (top + bottom) / (top - bottom);
        p.Z.Z = e - 1;
        p.Z.W = -1;
        p.W.Z = (e - 2) * n;
        p.W.W = 0;
        break;
      }
      case T3DCameraStyle::csPerspectiveKeepFOV: {
        // The angles are captured only on the first frame after ForgetFieldOfView. Later frames
        // keep the chosen angle and take the other extent from the aspect W/H. The frustum built
        // here is always symmetric, ignoring the viewport offset.
        if (FFOVY < 0) {
          FFOVY = 2 * std::atan2(static_cast<double>(top - bottom), 2.0 * n);
          FFOVX = 2 * std::atan2(static_cast<double>(right - left), 2.0 * n);
        }
        float x = 0, y = 0;
        if (FKeepFOVMode == T3DCameraKeepFOVMode::ckmHorizontalFOV) {
          x = static_cast<float>(std::tan(FFOVX / 2) * n);
          y = H * x / W;
        } else {
          y = static_cast<float>(std::tan(FFOVY / 2) * n);
          x = W * y / H;
        }
        p = BuildFrustumMatrix(-x, x, -y, y, n, zFar);
        break;
      }
      default:
        break;
    }
    // This is the tangent of the half-diagonal view angle. In the example above, √(0.5² + 0.375²)
    // = 0.625, and 0.625 / 0.4724 ≈ 1.32.
    FViewPortRadius = std::sqrt(right * right + top * top) / n;
  }
  // Combined with the projection already in the pipeline, as Apply does for the view.
  pipeline.SetProjectionMatrix(MultiplyMatrices(p, pipeline.ProjectionMatrix()));
}

// --- Moving ------------------------------------------------------------------------------

TVector4f T3DCamera::AbsoluteVectorToTarget() {
  if (!FTargetObject) return AbsoluteDirection();
  return NormalizedCopy4(SubtractVectors4(FTargetObject->AbsolutePosition(), AbsolutePosition()));
}

TVector4f T3DCamera::AbsoluteRightVectorToTarget() {
  if (!FTargetObject) return AbsoluteRight();
  TVector4f v = SubtractVectors4(FTargetObject->AbsolutePosition(), AbsolutePosition());
  // W is zeroed so the difference of two points acts as a direction in the cross product; right is
  // forward × up.
  v.W = 0;
  return NormalizedCopy4(CrossProduct4(v, AbsoluteUp()));
}

TVector4f T3DCamera::AbsoluteUpVectorToTarget() {
  if (!FTargetObject) return AbsoluteUp();
  // Recomputed as right × forward, so it is perpendicular to the line to the target even when the
  // stored up is not.
  return CrossProduct4(AbsoluteRightVectorToTarget(), AbsoluteVectorToTarget());
}

TVector4f T3DCamera::AbsoluteEyeSpaceVector(float forwardDistance, float rightDistance, float upDistance) {
  TVector4f v{0, 0, 0, 0};
  if (forwardDistance != 0) AddScaledToVector4(v, AbsoluteVectorToTarget(), forwardDistance);
  if (rightDistance != 0) AddScaledToVector4(v, AbsoluteRightVectorToTarget(), rightDistance);
  if (upDistance != 0) AddScaledToVector4(v, AbsoluteUpVectorToTarget(), upDistance);
  v.W = 0;
  return v;
}

void T3DCamera::MoveInEyeSpace(float forwardDistance, float rightDistance, float upDistance) {
  TVector4f v = AbsoluteEyeSpaceVector(forwardDistance, rightDistance, upDistance);
  // Position lives in the parent's frame, so the world displacement is taken into that frame
  // first.
  if (Parent()) v = Parent()->AbsoluteToLocal(v);
  Position().Translate(v);
}

void T3DCamera::MoveTargetInEyeSpace(float forwardDistance, float rightDistance, float upDistance) {
  if (!FTargetObject) return;
  TVector4f v = AbsoluteEyeSpaceVector(forwardDistance, rightDistance, upDistance);
  // The target's position lives in its own parent's frame, which may differ from the camera's
  // parent.
  if (FTargetObject->Parent()) v = FTargetObject->Parent()->AbsoluteToLocal(v);
  FTargetObject->Position().Translate(v);
}

void T3DCamera::MoveAroundTarget(float pitchDelta, float turnDelta) {
  if (FTargetObject) MoveObjectAround(FTargetObject, pitchDelta, turnDelta);
}

void T3DCamera::MoveAllAroundTarget(float pitchDelta, float turnDelta) {
  if (FTargetObject) MoveObjectAllAround(FTargetObject, pitchDelta, turnDelta);
}

void T3DCamera::RotateObject(T3DBaseSceneObject* object, float pitchDelta, float turnDelta, float rollDelta) {
  if (!object) return;
  // Scale and position are saved before orthonormalizing strips scale from the matrix, and are
  // written back at the end so that only orientation changes.
  const TVector4f scale = object->ScaleVector();
  const TVector4f position = object->Position().AsVector();
  TMatrix4f m = object->Matrix();
  OrthonormalizeMatrix(m);
  const TVector4f right = AbsoluteRightVectorToTarget();
  const TVector4f up = AbsoluteUpVectorToTarget();
  const TVector4f forward = AbsoluteVectorToTarget();
  const struct {
    TVector4f axis;
    float delta;
  } turns[] = {{forward, rollDelta}, {up, turnDelta}, {right, pitchDelta}};
  for (const auto& turn : turns) {
    if (turn.delta == 0) continue;
    // The camera's axis in the object's own frame.
    TVector4f axis = object->AbsoluteToLocal(TVector4f{turn.axis.X, turn.axis.Y, turn.axis.Z, 0});
    NormalizeVector4InPlace(axis);
    m = MultiplyMatrices(BuildAxisRotationMatrix(axis, DegreesToRadiansSingle(turn.delta)), m);
  }
  // The Z and Y rows of the rotated matrix become the new direction and up.
  object->Direction().SetDirectVector(NormalizedCopy4(TVector4f{m.Z.X, m.Z.Y, m.Z.Z, 0}));
  object->Up().SetDirectVector(NormalizedCopy4(TVector4f{m.Y.X, m.Y.Y, m.Y.Z, 0}));
  object->Scale().SetDirectVector(scale);
  object->Position().SetDirectVector(position);
  object->TransformationChanged();
}

void T3DCamera::RotateTarget(float pitchDelta, float turnDelta, float rollDelta) {
  if (FTargetObject) RotateObject(FTargetObject, pitchDelta, turnDelta, rollDelta);
}

void T3DCamera::AdjustDistanceToTarget(float distanceRatio) {
  if (!FTargetObject) return;
  const TVector4f target = FTargetObject->AbsolutePosition();
  TVector4f v = SubtractVectors4(AbsolutePosition(), target);
  // Example: camera at (0, 0, 10), target at the origin, ratio 0.5 gives (0, 0, 5). Ratio 1 leaves
  // the camera where it is.
  ScaleVector4InPlace(v, distanceRatio);
  v = AddVectors4(v, target);
  v.W = 1;
  SetAbsolutePosition(v);
}

float T3DCamera::DistanceToTarget() {
  if (!FTargetObject) return 1;
  return DistanceBetween4(FTargetObject->AbsolutePosition(), AbsolutePosition());
}

TVector4f T3DCamera::ScreenDeltaToVector(int deltaX, int deltaY, float ratio, const TVector4f& planeNormal) {
  TVector4f v = AbsoluteVectorToTarget();
  const TVector4f n{planeNormal.X, planeNormal.Y, planeNormal.Z, 0};
  // Removes the forward vector's component along the normal, which is a projection onto the plane
  // when planeNormal has unit length.
  AddScaledToVector4(v, n, -DotProduct4By3(v, TVector3f{n.X, n.Y, n.Z}));
  v.W = 0;
  NormalizeVector4InPlace(v);
  // Perpendicular to the in-plane forward vector: deltaX moves along it and deltaY moves along the
  // forward vector.
  const TVector4f u = CrossProduct4(v, n);
  TVector4f result{0, 0, 0, 0};
  AddScaledToVector4(result, u, deltaX * ratio);
  AddScaledToVector4(result, v, deltaY * ratio);
  result.W = 0;
  return result;
}

namespace {

// The ratio over the length of the in-plane components, when not tiny.
float InPlaneRatio(float a, float b, float ratio) {
  const float len = Length2D(a, b);
  // When the view is nearly perpendicular to the plane, such as looking straight down Z for XY,
  // the in-plane length is tiny, so the ratio is used unscaled.
  return len > 1e-10f ? ratio / len : ratio;
}

}  // namespace

TVector4f T3DCamera::ScreenDeltaToVectorXY(int deltaX, int deltaY, float ratio) {
  const TVector4f v = AbsoluteVectorToTarget();
  const float r = InPlaneRatio(v.X, v.Y, ratio);
  const float dx = deltaX * r, dy = deltaY * r;
  // Example: looking along +Y, with r = ratio, gives (deltaX·ratio, deltaY·ratio, 0); dx runs
  // along the in-plane right, (v.Y, −v.X).
  return {v.Y * dx + v.X * dy, v.Y * dy - v.X * dx, 0, 0};
}

TVector4f T3DCamera::ScreenDeltaToVectorXZ(int deltaX, int deltaY, float ratio) {
  const TVector4f v = AbsoluteVectorToTarget();
  const float r = InPlaneRatio(v.X, v.Z, ratio);
  const float dx = deltaX * r, dy = deltaY * r;
  // Example: looking along −Z gives (deltaX·ratio, 0, −deltaY·ratio), so a positive deltaY moves
  // forward along −Z.
  return {-v.Z * dx + v.X * dy, 0, v.Z * dy + v.X * dx, 0};
}

TVector4f T3DCamera::ScreenDeltaToVectorYZ(int deltaX, int deltaY, float ratio) {
  const TVector4f v = AbsoluteVectorToTarget();
  const float r = InPlaneRatio(v.Y, v.Z, ratio);
  const float dx = deltaX * r, dy = deltaY * r;
  return {0, v.Z * dx + v.Y * dy, v.Z * dy - v.Y * dx, 0};
}

bool T3DCamera::PointInFront(const TVector4f& point) {
  const TVector4f d = AbsoluteDirection();
  const TVector4f v = SubtractVectors4(point, AbsolutePosition());
  // Uses the camera's own absolute direction even when a target is set; points on the plane
  // through the camera count as not in front.
  return v.X * d.X + v.Y * d.Y + v.Z * d.Z > 0;
}

void T3DCamera::Reset(TgTransformation& pipeline, const TRectangle& viewport, int width, int height, int dpi) {
  Rotation().SetZ(0);
  // Set directly, so the kept angles are not forgotten and nothing is notified until
  // TransformationChanged below.
  FFocalLength = 50;
  // Must run before the position is set, because the distance is taken from the FNearPlane it
  // computes. Example: n ≈ 0.4724 with min(800, 600) gives 0.4724·600·0.25 ≈ 70.9.
  ApplyPerspective(pipeline, viewport, width, height, dpi);
  Up().SetVector(0, 1, 0);
  Position().SetPoint(0, 0, FNearPlane * static_cast<float>(std::min(width, height)) * 0.25f);
  Direction().SetVector(0, 0, -1);
  TransformationChanged();
}

void T3DCamera::ZoomAll(int width, int height) {
  Position().SetPoint(0, 0, 0);
  // Uses FNearPlane from the last projection; afterwards the direction points from the new
  // position back to the origin.
  Move(-FNearPlane * static_cast<float>(std::min(width, height)) * 0.25f);
  const TVector4f p = Position().AsVector();
  Direction().SetVector(-p.X, -p.Y, -p.Z);
}

void T3DCamera::Reset(const T3DSceneBuffer& buffer) {
  TgTransformation scratch;
  // The projection computed by Reset goes into this temporary stack, whose matrices are not
  // loaded.
  scratch.SetLoadMatricesEnabled(false);
  Reset(scratch, buffer.ViewPort(), buffer.Width(), buffer.Height(), buffer.RenderDPI());
}

void T3DCamera::ZoomAll(const T3DSceneBuffer& buffer) { ZoomAll(buffer.Width(), buffer.Height()); }

void T3DCamera::AutoLeveling(float factor) {
  const TVector4f y{0, 1, 0, 0};
  const TVector4f up = NormalizedCopy4(Up().AsVector());
  const float cosine = std::clamp(up.X * y.X + up.Y * y.Y + up.Z * y.Z, -1.0f, 1.0f);
  const float angle = static_cast<float>(std::acos(cosine) * kRadToDeg);
  const TVector4f axis = CrossProduct4(y, Up().AsVector());
  // Returns when up is within 1° of +Y, or when up is parallel or antiparallel to +Y, where the
  // cross product is zero.
  if (!(angle > 1) || SquaredLengthOfVector4(axis) == 0) return;
  // The right vector is kept so direction can be rebuilt perpendicular to the leveled up.
  const TVector4f r = CrossProduct4(Direction().AsVector(), Up().AsVector());
  // A step of angle / (factor × 10) degrees towards +Y, in the plane of the
  // up vector and +Y (an angle in degrees taken as radians would overshoot).
  const float step = DegreesToRadiansSingle(angle / (factor * 10));
  TVector4f towardsY = SubtractVectors4(y, ScaledCopy4(up, cosine));
  NormalizeVector4InPlace(towardsY);
  // Rotates up toward +Y within their common plane. Example: a 30° tilt with factor 1 is a 3°
  // step, leaving 27°.
  TVector4f leveled = AddVectors4(ScaledCopy4(up, std::cos(step)), ScaledCopy4(towardsY, std::sin(step)));
  leveled.W = 0;
  Up().SetAsVector(NormalizedCopy4(leveled));
  Direction().SetAsVector(CrossProduct4(Up().AsVector(), r));
  // The Z rotation becomes minus the elevation of the right vector, in degrees.
  Rotation().SetZ(static_cast<float>(-std::atan2(r.Y, std::sqrt(r.Z * r.Z + r.X * r.X)) * kRadToDeg));
}

void T3DCamera::Assign(const TPersistent* source) {
  T3DBaseSceneObject::Assign(source);
  const auto* other = dynamic_cast<const T3DCamera*>(source);
  if (!other) return;
  auto* from = const_cast<T3DCamera*>(other);
  // Copied through the setters so clamping and change handling apply, in this order.
  SetDepthOfView(from->FDepthOfView);
  SetFocalLength(from->FFocalLength);
  SetCameraStyle(from->FCameraStyle);
  SetSceneScale(from->FSceneScale);
  SetNearPlaneBias(from->FNearPlaneBias);
  SetKeepFOVMode(from->FKeepFOVMode);
  // A parented camera shares the source's target. A root camera instead copies the source's
  // absolute position and aims at the source's target without referencing it.
  if (Parent()) {
    SetTargetObject(from->FTargetObject);
  } else {
    SetAbsolutePosition(from->AbsolutePosition());
    if (from->FTargetObject) {
      TVector4f d = SubtractVectors4(from->FTargetObject->AbsolutePosition(), from->AbsolutePosition());
      d.W = 0;
      SetAbsoluteDirection(d);
    }
  }
}

void T3DCamera::DoRender(T3DRenderContextInfo& rci, bool, bool renderChildren) {
  // Only the children are drawn; the renderSelf flag is ignored.
  if (renderChildren && Count() > 0) RenderChildren(0, Count() - 1, rci);
}

// --- Streaming ---------------------------------------------------------------------

namespace {

// Runs once during static initialisation. SceneScale and NearPlaneBias are stored only when they
// differ from 1, and the enum names are listed in the same order as the enumerators.
[[maybe_unused]] const bool registered = [] {
  using C = T3DCamera;
  RegisterStreamClass(
      {"T3DCamera",
       "T3DBaseSceneObject",
       [] { return new T3DCamera(nullptr); },
       {SingleProperty<C>("DepthOfView", &C::DepthOfView, &C::SetDepthOfView, 100),
        SingleProperty<C>("FocalLength", &C::FocalLength, &C::SetFocalLength, 50),
        SingleProperty<C>("SceneScale", &C::SceneScale, &C::SetSceneScale, 1, TStoreRule::srWhenNotDefault),
        SingleProperty<C>("NearPlaneBias", &C::NearPlaneBias, &C::SetNearPlaneBias, 1, TStoreRule::srWhenNotDefault),
        ReferenceProperty<C, T3DBaseSceneObject>("TargetObject", &C::TargetObject, &C::SetTargetObject),
        EnumProperty<C>("CameraStyle", &C::CameraStyle, &C::SetCameraStyle,
                        {"csPerspective", "csOrthogonal", "csOrtho2D", "csCustom", "csInfinitePerspective",
                         "csPerspectiveKeepFOV"},
                        T3DCameraStyle::csPerspective),
        EnumProperty<C>("KeepFOVMode", &C::KeepFOVMode, &C::SetKeepFOVMode, {"ckmHorizontalFOV", "ckmVerticalFOV"},
                        T3DCameraKeepFOVMode::ckmHorizontalFOV)},
       {"ObjectsSorting", "VisibilityCulling", "PitchAngle", "RollAngle", "Scale.Coordinates", "ShowAxes", "TurnAngle", "Visible", "Pickable", "TagFloat"}});
  return true;
}();

}  // namespace

}  // namespace gl
