#pragma once
// The node a buffer looks at the scene from.  Besides its place in the tree
// it holds the lens: focal length, depth of view, near-plane bias, scene
// scale and the projection style.  Each frame the buffer asks it for the
// projection (ApplyPerspective) and then for the view (Apply).  A camera
// with a target object looks at that object whatever its own direction
// says.  It draws only its children and is never hit by a ray.
#include <functional>

#include "gl/core/pipeline_transform.h"
#include "gl/scene/base_scene_object.h"

namespace gl {

class T3DSceneBuffer;

enum class T3DCameraStyle {
  csPerspective,
  csOrthogonal,
  csOrtho2D,
  csCustom,
  csInfinitePerspective,
  csPerspectiveKeepFOV
};
enum class T3DCameraKeepFOVMode { ckmHorizontalFOV, ckmVerticalFOV };
// The projection of csCustom: viewport, width, height, DPI and the viewport
// radius it may set.
using TOnCustomPerspective =
    std::function<void(const TRectangle& viewport, int width, int height, int dpi, float& viewPortRadius)>;

class T3DCamera : public T3DBaseSceneObject {
 public:
  // Focal length 50, depth of view 100, bias and scale 1, looking along −Z,
  // perspective, no field of view kept.
  explicit T3DCamera(TComponent* owner = nullptr);
  // The target first.
  ~T3DCamera() override;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DCamera>; }
  bool IsCamera() const override { return true; }

  // --- The lens ------------------------------------------------------------------------

  float FocalLength() const { return FFocalLength; }
  // Not above 0 becomes 1; the kept fields of view are forgotten; the
  // transformation of the camera and its children is marked changed.
  void SetFocalLength(float value);
  float DepthOfView() const { return FDepthOfView; }
  void SetDepthOfView(float value);
  float SceneScale() const { return FSceneScale; }
  // 0 becomes 1.
  void SetSceneScale(float value);
  float NearPlaneBias() const { return FNearPlaneBias; }
  // Not above 0 becomes 1.
  void SetNearPlaneBias(float value);
  T3DCameraStyle CameraStyle() const { return FCameraStyle; }
  void SetCameraStyle(T3DCameraStyle value);
  T3DCameraKeepFOVMode KeepFOVMode() const { return FKeepFOVMode; }
  // Notifies only for csPerspectiveKeepFOV.
  void SetKeepFOVMode(T3DCameraKeepFOVMode value);
  T3DBaseSceneObject* TargetObject() const { return FTargetObject; }
  // The camera hears when the target is freed, and then has none.
  void SetTargetObject(T3DBaseSceneObject* value);
  TOnCustomPerspective OnCustomPerspective;
  // When assigned, Apply only calls it.
  TNotifyEvent DeferredApply;

  // Results of the last frame.
  float NearPlane() const { return FNearPlane; }
  float ViewPortRadius() const { return FViewPortRadius; }
  const TVector4f& LastDirection() const { return FLastDirection; }
  // The angles csPerspectiveKeepFOV keeps, in radians; −1: none captured.
  double KeptFOVY() const { return FFOVY; }
  double KeptFOVX() const { return FFOVX; }

  // Degrees seen over a viewport dimension (pixels) taken as the focal
  // length's unit; 0 for a focal length of 0.
  float GetFieldOfView(float viewportDimension) const;
  // The focal length that gives the angle over that dimension; an angle
  // outside ]0, 180[ leaves the focal length as it is.
  void SetFieldOfView(float degrees, float viewportDimension);

  // --- Each frame --------------------------------------------------------------------

  // The view matrix, multiplied into the pipeline's: looking at the target,
  // or along the direction and up taken through the parent's matrix.  A
  // camera standing on its target looks as without target.
  void Apply(TgTransformation& pipeline);
  // The projection matrix of the style, multiplied into the pipeline's;
  // nothing when width or height is below 1.
  void ApplyPerspective(TgTransformation& pipeline, const TRectangle& viewport, int width, int height, int dpi);

  // --- Moving ----------------------------------------------------------------------------

  // Unit vector to the target (the absolute direction without target).
  TVector4f AbsoluteVectorToTarget();
  TVector4f AbsoluteRightVectorToTarget();
  TVector4f AbsoluteUpVectorToTarget();
  // forward × vector to the target + right × right vector + up × up vector.
  TVector4f AbsoluteEyeSpaceVector(float forwardDistance, float rightDistance, float upDistance);
  void MoveInEyeSpace(float forwardDistance, float rightDistance, float upDistance);
  void MoveTargetInEyeSpace(float forwardDistance, float rightDistance, float upDistance);
  // The orbit about the target (degrees); nothing without target.
  void MoveAroundTarget(float pitchDelta, float turnDelta);
  void MoveAllAroundTarget(float pitchDelta, float turnDelta);
  // Turns another object in the camera's frame: roll about the viewing
  // direction, turn about the up vector, pitch about the right vector.
  void RotateObject(T3DBaseSceneObject* object, float pitchDelta, float turnDelta, float rollDelta = 0);
  void RotateTarget(float pitchDelta, float turnDelta, float rollDelta = 0);
  // The distance to the target times ratio, along the same line.
  void AdjustDistanceToTarget(float distanceRatio);
  // 1 without target.
  float DistanceToTarget();
  // A movement in the plane of normal planeNormal for a screen delta.
  TVector4f ScreenDeltaToVector(int deltaX, int deltaY, float ratio, const TVector4f& planeNormal);
  TVector4f ScreenDeltaToVectorXY(int deltaX, int deltaY, float ratio);
  TVector4f ScreenDeltaToVectorXZ(int deltaX, int deltaY, float ratio);
  TVector4f ScreenDeltaToVectorYZ(int deltaX, int deltaY, float ratio);
  bool PointInFront(const TVector4f& point);
  // Back to the start: no roll, focal length 50, up +Y, looking along −Z
  // from a distance that fits the viewport.
  void Reset(TgTransformation& pipeline, const TRectangle& viewport, int width, int height, int dpi);
  // The same for the buffer's viewport and resolution (the projection goes
  // into a scratch stack: the buffer's context is left alone).
  void Reset(const T3DSceneBuffer& buffer);
  // From the origin's side, at the distance Reset gives, looking at it.
  void ZoomAll(int width, int height);
  // The same for the buffer's viewport.
  void ZoomAll(const T3DSceneBuffer& buffer);
  // Brings the up vector a step of (its angle to +Y) / (factor × 10)
  // degrees nearer to +Y; nothing within 1°.
  void AutoLeveling(float factor);

  // The node's copy, then the lens; see the source.
  void Assign(const TPersistent* source) override;
  void Notification(TComponent* component, TOperation operation) override;
  bool RayCastIntersect(const TVector4f&, const TVector4f&, TVector4f* = nullptr, TVector4f* = nullptr) override {
    return false;
  }
  void DoRender(T3DRenderContextInfo& rci, bool renderSelf, bool renderChildren) override;

 private:
  bool LoadingCamera() const;
  void ForgetFieldOfView();
  // The transformation marked changed, unless loading (it notifies).
  void LensChanged();
  float FFocalLength = 50;
  float FDepthOfView = 100;
  float FNearPlane = 0;
  float FNearPlaneBias = 1;
  float FViewPortRadius = 0;
  T3DBaseSceneObject* FTargetObject = nullptr;
  TVector4f FLastDirection{0, 0, -1, 0};
  T3DCameraStyle FCameraStyle = T3DCameraStyle::csPerspective;
  T3DCameraKeepFOVMode FKeepFOVMode = T3DCameraKeepFOVMode::ckmHorizontalFOV;
  float FSceneScale = 1;
  double FFOVY = -1;
  double FFOVX = -1;
};

}  // namespace gl
