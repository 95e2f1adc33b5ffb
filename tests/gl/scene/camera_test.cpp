// The camera: its lens setters and fields of view, the projection of each
// style read back from Mesa after glFrustum / glOrtho and compared with glm,
// the view compared with glm::lookAt, and its movements about a target.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "gl/core/pipeline_transform.h"
#include "gl/core/vector_geometry.h"
#include "gl/scene/camera.h"
#include "tests/gl/core/maths_support.h"
#include "tests/gl/materials/current_context.h"

using gl::T3DBaseSceneObject;
using gl::T3DCamera;
using gl::T3DCameraKeepFOVMode;
using gl::T3DCameraStyle;
using gl::TMatrix4f;
using gl::TVector4f;
using gltest::ExpectMatrixNear;
using gltest::ExpectVectorNear;
using gltest::FromGlm;

namespace {

constexpr int kW = 1081;
constexpr int kH = 593;
constexpr int kDpi = 96;
constexpr gl::TRectangle kFull{0, 0, kW, kH};

TMatrix4f ReadMatrix(testsupport::TCurrentContext& c, GLenum which) {
  TMatrix4f m{};
  c.GL().GetFloatv(which, &m.X.X);
  return m;
}

// What Mesa makes of glFrustum or glOrtho with these bounds.
TMatrix4f MesaProjection(testsupport::TCurrentContext& c, bool frustum, double l, double r, double b, double t,
                         double n, double f) {
  c.GL().MatrixMode(GL_PROJECTION);
  c.GL().LoadIdentity();
  if (frustum) {
    c.GL().Frustum(l, r, b, t, n, f);
  } else {
    c.GL().Ortho(l, r, b, t, n, f);
  }
  const TMatrix4f m = ReadMatrix(c, GL_PROJECTION_MATRIX);
  c.GL().LoadIdentity();
  c.GL().MatrixMode(GL_MODELVIEW);
  return m;
}

// The camera's projection as loaded into OpenGL.
TMatrix4f CameraProjection(testsupport::TCurrentContext& c, T3DCamera& camera, const gl::TRectangle& viewport, int w,
                           int h) {
  gl::TgTransformation pipeline;
  pipeline.SetLoadMatricesEnabled(true);
  camera.ApplyPerspective(pipeline, viewport, w, h, kDpi);
  return ReadMatrix(c, GL_PROJECTION_MATRIX);
}

}  // namespace

TEST(Camera, LensSettersClampAndForgetTheKeptAngles) {
  T3DCamera camera;
  EXPECT_EQ(camera.FocalLength(), 50);
  EXPECT_EQ(camera.DepthOfView(), 100);
  EXPECT_EQ(camera.Direction().AsVector().Z, -1);
  EXPECT_EQ(camera.DistanceToTarget(), 1) << "no target";

  struct Case {
    const char* what;
    void (T3DCamera::*set)(float);
    float (T3DCamera::*get)() const;
    float value, stored;
  } cases[] = {
      {"focal 0", &T3DCamera::SetFocalLength, &T3DCamera::FocalLength, 0, 1},
      {"focal -5", &T3DCamera::SetFocalLength, &T3DCamera::FocalLength, -5, 1},
      {"focal 35", &T3DCamera::SetFocalLength, &T3DCamera::FocalLength, 35, 35},
      {"scale 0", &T3DCamera::SetSceneScale, &T3DCamera::SceneScale, 0, 1},
      {"scale -2", &T3DCamera::SetSceneScale, &T3DCamera::SceneScale, -2, -2},
      {"bias 0", &T3DCamera::SetNearPlaneBias, &T3DCamera::NearPlaneBias, 0, 1},
      {"bias -1", &T3DCamera::SetNearPlaneBias, &T3DCamera::NearPlaneBias, -1, 1},
      {"depth 0", &T3DCamera::SetDepthOfView, &T3DCamera::DepthOfView, 0, 0},
  };
  for (const Case& k : cases) {
    T3DCamera cam;
    cam.SetCameraStyle(T3DCameraStyle::csPerspectiveKeepFOV);
    gl::TgTransformation pipeline;
    cam.ApplyPerspective(pipeline, kFull, kW, kH, kDpi);
    ASSERT_GT(cam.KeptFOVY(), 0) << k.what;
    (cam.*k.set)(k.value);
    EXPECT_EQ((cam.*k.get)(), k.stored) << k.what;
    EXPECT_EQ(cam.KeptFOVY(), -1) << k.what << ": the kept angles are forgotten";
  }
}

TEST(Camera, FieldOfViewAndBack) {
  T3DCamera camera;
  EXPECT_EQ(camera.GetFieldOfView(593), 160.8560791015625f);
  camera.SetFieldOfView(camera.GetFieldOfView(593), 593);
  EXPECT_NEAR(camera.FocalLength(), 50, 1e-3);
  camera.SetFieldOfView(90, 400);
  EXPECT_NEAR(camera.FocalLength(), 200, 1e-3);
  EXPECT_NEAR(camera.GetFieldOfView(400), 90, 1e-4);
  // Angles that would give an infinite or vanishing focal length.
  for (float degrees : {0.0f, 180.0f, 200.0f, -30.0f, NAN}) {
    camera.SetFieldOfView(degrees, 400);
    EXPECT_NEAR(camera.FocalLength(), 200, 1e-3) << degrees;
  }
}

TEST(Camera, KeepFovKeepsItsAngleAcrossResizesUntilTheLensChanges) {
  for (auto mode : {T3DCameraKeepFOVMode::ckmHorizontalFOV, T3DCameraKeepFOVMode::ckmVerticalFOV}) {
    T3DCamera camera;
    camera.SetCameraStyle(T3DCameraStyle::csPerspectiveKeepFOV);
    camera.SetKeepFOVMode(mode);
    gl::TgTransformation pipeline;
    camera.ApplyPerspective(pipeline, kFull, kW, kH, kDpi);
    const double fovx = camera.KeptFOVX(), fovy = camera.KeptFOVY();
    EXPECT_NEAR(fovx, 2 * std::atan2(1.0, 2 * camera.NearPlane()), 1e-6);
    // A new window size: the kept angle stays and gives the frustum.
    pipeline.SetProjectionMatrix(gl::IdentityMatrix);
    camera.ApplyPerspective(pipeline, {0, 0, 500, 800}, 500, 800, kDpi);
    EXPECT_EQ(camera.KeptFOVX(), fovx);
    const TMatrix4f& p = pipeline.ProjectionMatrix();
    // For a symmetric frustum element (0,0) is n / x and (1,1) is n / y.
    if (mode == T3DCameraKeepFOVMode::ckmHorizontalFOV) {
      EXPECT_NEAR(p.X.X, 1 / std::tan(fovx / 2), 1e-5);
      EXPECT_NEAR(p.Y.Y, p.X.X * 500 / 800, 1e-5);
    } else {
      EXPECT_NEAR(p.Y.Y, 1 / std::tan(fovy / 2), 1e-5);
      EXPECT_NEAR(p.X.X, p.Y.Y * 800 / 500, 1e-5);
    }
    // A new focal length: captured anew at the next projection.
    camera.SetFocalLength(80);
    EXPECT_EQ(camera.KeptFOVX(), -1);
    camera.ApplyPerspective(pipeline, {0, 0, 500, 800}, 500, 800, kDpi);
    EXPECT_GT(camera.KeptFOVX(), 0);
    EXPECT_NE(camera.KeptFOVX(), fovx);
  }
}

TEST(Camera, ProjectionOfEachStyleAgainstMesaAndGlm) {
  CONTEXT_OR_SKIP(c);
  T3DCamera camera;
  // The figures of a 1081 × 593 window at 96 DPI with the defaults.
  const double n = 1.0 * (50.0 * 2 * kDpi / (kW * 25.4));
  const double right = 0.5, top = 593.0 / (2 * 1081.0), farPlane = n + 100;
  TMatrix4f p = CameraProjection(c, camera, kFull, kW, kH);
  EXPECT_NEAR(camera.NearPlane(), 0.349632, 1e-6);
  EXPECT_NEAR(top, 0.274283, 1e-6);
  ExpectMatrixNear(p, MesaProjection(c, true, -right, right, -top, top, n, farPlane), 1e-6, "perspective, Mesa");
  ExpectMatrixNear(p, FromGlm(glm::frustum(-right, right, -top, top, n, farPlane)), 1e-6, "perspective, glm");
  EXPECT_NEAR(camera.ViewPortRadius(), std::sqrt(right * right + top * top) / n, 1e-5);

  // Orthogonal: the extents times 100 / f.
  camera.SetCameraStyle(T3DCameraStyle::csOrthogonal);
  p = CameraProjection(c, camera, kFull, kW, kH);
  ExpectMatrixNear(p, MesaProjection(c, false, -right * 2, right * 2, -top * 2, top * 2, n, farPlane), 1e-6,
                   "orthogonal, Mesa");

  // 2D: the window's pixels.
  camera.SetCameraStyle(T3DCameraStyle::csOrtho2D);
  p = CameraProjection(c, camera, kFull, kW, kH);
  ExpectMatrixNear(p, MesaProjection(c, false, 0, kW, 0, kH, -1, 1), 1e-6, "2D, Mesa");
  EXPECT_EQ(camera.NearPlane(), -1);

  // Infinite: the listed elements exactly.
  camera.SetCameraStyle(T3DCameraStyle::csInfinitePerspective);
  p = CameraProjection(c, camera, kFull, kW, kH);
  const float nf = camera.NearPlane();
  const float rf = 0.5f, tf = 593.0f / 2162.0f;
  TMatrix4f expected = gl::IdentityMatrix;
  expected.X.X = 2 * nf / (rf + rf);
  expected.Y.Y = 2 * nf / (tf + tf);
  expected.Z.Z = 0.0001f - 1;
  expected.Z.W = -1;
  expected.W.Z = (0.0001f - 2) * nf;
  expected.W.W = 0;
  ExpectMatrixNear(p, expected, 1e-6, "infinite");
}

TEST(Camera, AnOffsetViewportGivesAsymmetricExtentsAndAnEmptyOneChangesNothing) {
  CONTEXT_OR_SKIP(c);
  T3DCamera camera;
  camera.SetSceneScale(2);
  camera.SetNearPlaneBias(1.5f);
  const gl::TRectangle viewport{100, 50, 600, 400};
  const double W = 800, H = 500, M = 800, b = 1.5, s = 2;
  const double kx = b / (W * s), ky = b / (H * s);
  const double right = W * (2 * 600 + 2 * 100 - W) * kx / (2 * M), left = -W * (W - 2 * 100) * kx / (2 * M);
  const double top = H * (2 * 400 + 2 * 50 - H) * ky / (2 * M), bottom = -H * (H - 2 * 50) * ky / (2 * M);
  const double n = b * (50.0 * 2 * kDpi / (M * 25.4));
  const TMatrix4f p = CameraProjection(c, camera, viewport, 800, 500);
  ExpectMatrixNear(p, MesaProjection(c, true, left, right, bottom, top, n, n + 100), 1e-6, "offset viewport");
  ExpectMatrixNear(p, FromGlm(glm::frustum(left, right, bottom, top, n, n + 100)), 1e-6, "offset viewport, glm");

  for (auto size : {std::pair{0, 500}, std::pair{800, 0}, std::pair{-3, -3}}) {
    gl::TgTransformation pipeline;
    pipeline.SetProjectionMatrix(p);
    camera.ApplyPerspective(pipeline, viewport, size.first, size.second, kDpi);
    EXPECT_TRUE(gl::MatricesEqual(pipeline.ProjectionMatrix(), p)) << size.first << " × " << size.second;
  }
}

TEST(Camera, CustomStyleLeavesTheProjectionToItsHandler) {
  T3DCamera camera;
  camera.SetCameraStyle(T3DCameraStyle::csCustom);
  int calls = 0;
  camera.OnCustomPerspective = [&](const gl::TRectangle&, int w, int h, int dpi, float& radius) {
    ++calls;
    EXPECT_EQ(radius, 500);  // half the diagonal of 600 × 800
    EXPECT_EQ(w + h + dpi, 600 + 800 + kDpi);
    radius = 7;
  };
  gl::TgTransformation pipeline;
  camera.ApplyPerspective(pipeline, {0, 0, 600, 800}, 600, 800, kDpi);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(camera.ViewPortRadius(), 7);
  EXPECT_TRUE(gl::MatricesEqual(pipeline.ProjectionMatrix(), gl::IdentityMatrix));
}

TEST(Camera, ViewWithTargetWithoutTargetAndStandingOnIt) {
  T3DBaseSceneObject world;
  world.Position().SetPoint(1, 2, 3);
  world.Turn(30);
  auto* camera = T3DBaseSceneObject::CreateAsChild<T3DCamera>(&world);
  auto* target = T3DBaseSceneObject::CreateAsChild<T3DBaseSceneObject>(&world);
  camera->Position().SetPoint(4, 5, 6);
  target->Position().SetPoint(-2, 1, 0.5f);

  // Looking at the target, with the up vector as stored.
  camera->SetTargetObject(target);
  gl::TgTransformation pipeline;
  camera->Apply(pipeline);
  auto glmOf = [](const TVector4f& v) { return glm::vec3(v.X, v.Y, v.Z); };
  const TVector4f eye = camera->AbsolutePosition(), centre = target->AbsolutePosition();
  ExpectMatrixNear(pipeline.ViewMatrix(),
                   FromGlm(glm::lookAt(glmOf(eye), glmOf(centre), glmOf(camera->Up().AsVector()))), 1e-5,
                   "with target");
  ExpectVectorNear(camera->LastDirection(), gl::NormalizedCopy4(gl::SubtractVectors4(centre, eye)), 1e-6,
                   "direction to the target");

  // Without target: direction and up through the parent's matrix; the
  // direction kept as it comes.
  camera->SetTargetObject(nullptr);
  camera->Direction().SetVector(0, -1, -1);
  const TMatrix4f m = world.AbsoluteMatrix();
  const TVector4f d = gl::TransformVector4(camera->Direction().AsVector(), m);
  const TVector4f u = gl::TransformVector4(camera->Up().AsVector(), m);
  pipeline.SetViewMatrix(gl::IdentityMatrix);
  camera->Apply(pipeline);
  const glm::vec3 e = glmOf(camera->AbsolutePosition());
  ExpectMatrixNear(pipeline.ViewMatrix(), FromGlm(glm::lookAt(e, e + glmOf(d), glmOf(u))), 1e-5, "without target");
  ExpectVectorNear(camera->LastDirection(), d, 1e-6, "the direction through the parent");
  const TMatrix4f ownView = pipeline.ViewMatrix();

  // Standing on the target: the view it has without target.
  target->SetAbsolutePosition(camera->AbsolutePosition());
  camera->SetTargetObject(target);
  pipeline.SetViewMatrix(gl::IdentityMatrix);
  camera->Apply(pipeline);
  ExpectMatrixNear(pipeline.ViewMatrix(), ownView, 1e-6, "on the target");
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(pipeline.ViewMatrix()[i][j]));

  // The deferred hook replaces the whole step.
  int deferred = 0;
  camera->DeferredApply = [&](gl::TObject*) { ++deferred; };
  pipeline.SetViewMatrix(gl::IdentityMatrix);
  camera->Apply(pipeline);
  EXPECT_EQ(deferred, 1);
  EXPECT_TRUE(gl::MatricesEqual(pipeline.ViewMatrix(), gl::IdentityMatrix));
}

TEST(Camera, MovementsAboutTheTarget) {
  auto setUp = [](T3DBaseSceneObject& world) {
    auto* camera = T3DBaseSceneObject::CreateAsChild<T3DCamera>(&world);
    auto* target = T3DBaseSceneObject::CreateAsChild<T3DBaseSceneObject>(&world);
    camera->Position().SetPoint(0, 3, 10);
    target->Position().SetPoint(0, 3, 0);
    camera->SetTargetObject(target);
    return std::pair{camera, target};
  };
  {
    T3DBaseSceneObject world;
    auto [camera, target] = setUp(world);
    // A pure turn about a vertical up keeps the distance and the height.
    camera->MoveAroundTarget(0, 40);
    EXPECT_NEAR(camera->DistanceToTarget(), 10, 1e-4);
    EXPECT_NEAR(camera->AbsolutePosition().Y, 3, 1e-4);
    EXPECT_NEAR(std::atan2(camera->Position().X(), camera->Position().Z()) * 180 / M_PI, 40, 1e-3);
    camera->MoveAroundTarget(25, 0);
    EXPECT_NEAR(camera->DistanceToTarget(), 10, 1e-4);
    EXPECT_GT(std::fabs(camera->AbsolutePosition().Y - 3), 1) << "a pitch changes the height";
    camera->AdjustDistanceToTarget(0.5f);
    EXPECT_NEAR(camera->DistanceToTarget(), 5, 1e-4);
    EXPECT_TRUE(camera->PointInFront({0, 0, -50, 1}) != camera->PointInFront({0, 0, 50, 1}));
  }
  {
    // Screen deltas in each plane, the vector to the target along one axis.
    struct Case {
      const char* what;
      gl::TVector3f targetAt;
      TVector4f (T3DCamera::*f)(int, int, float);
      TVector4f expected;
    } cases[] = {
        // XY, (a, b) = (x, y) = (0, 1): (b dx', b dy', 0).
        {"XY along +Y", {0, 5, 0}, &T3DCamera::ScreenDeltaToVectorXY, {2, 3, 0, 0}},
        // XY, (a, b) = (1, 0): (a dy', −a dx', 0).
        {"XY along +X", {5, 0, 0}, &T3DCamera::ScreenDeltaToVectorXY, {3, -2, 0, 0}},
        // XZ, (x, z) = (0, −1): (−z dx', 0, z dy').
        {"XZ along -Z", {0, 0, -5}, &T3DCamera::ScreenDeltaToVectorXZ, {2, 0, -3, 0}},
        // XZ, (x, z) = (1, 0): (x dy', 0, x dx').
        {"XZ along +X", {5, 0, 0}, &T3DCamera::ScreenDeltaToVectorXZ, {3, 0, 2, 0}},
        // YZ, (y, z) = (1, 0): (0, y dy', −y dx').
        {"YZ along +Y", {0, 5, 0}, &T3DCamera::ScreenDeltaToVectorYZ, {0, 3, -2, 0}},
        // YZ, (y, z) = (0, 1): (0, z dx', z dy').
        {"YZ along +Z", {0, 0, 5}, &T3DCamera::ScreenDeltaToVectorYZ, {0, 2, 3, 0}},
        // Perpendicular to the plane: the ratio stays undivided, all zero.
        {"XY along +Z", {0, 0, 5}, &T3DCamera::ScreenDeltaToVectorXY, {0, 0, 0, 0}},
    };
    for (const Case& k : cases) {
      T3DBaseSceneObject world;
      auto* camera = T3DBaseSceneObject::CreateAsChild<T3DCamera>(&world);
      auto* target = T3DBaseSceneObject::CreateAsChild<T3DBaseSceneObject>(&world);
      target->Position().SetPoint(k.targetAt);
      camera->SetTargetObject(target);
      ExpectVectorNear((camera->*k.f)(4, 6, 0.5f), k.expected, 1e-5, k.what);
    }
  }
  {
    // The target turns about the camera's up vector (+Y here): its
    // direction stays horizontal and turns by the angle.
    T3DBaseSceneObject world;
    auto [camera, target] = setUp(world);
    target->Direction().SetVector(1, 0, 0);
    camera->RotateTarget(0, 90);
    const TVector4f d = target->Direction().AsVector();
    EXPECT_NEAR(d.Y, 0, 1e-5);
    EXPECT_NEAR(d.X, 0, 1e-5);
    EXPECT_NEAR(std::fabs(d.Z), 1, 1e-5);
    ExpectVectorNear(target->Up().AsVector(), {0, 1, 0, 0}, 1e-5, "the up about which it turns");
    ExpectVectorNear(target->Position().AsVector(), {0, 3, 0, 1}, 0, "the position stays");
  }
  {
    // Eye-space moves in the parent's frame: forward goes to the target.
    T3DBaseSceneObject world;
    world.Position().SetPoint(5, 0, 0);
    auto [camera, target] = setUp(world);
    camera->MoveInEyeSpace(4, 0, 0);
    EXPECT_NEAR(camera->DistanceToTarget(), 6, 1e-4);
    camera->MoveTargetInEyeSpace(0, 0, 2);
    EXPECT_NEAR(target->Position().Y(), 5, 1e-4);
  }
}

TEST(Camera, TheTargetsFreeingLeavesTheCameraWithout) {
  T3DBaseSceneObject world;
  auto* camera = T3DBaseSceneObject::CreateAsChild<T3DCamera>(&world);
  auto* target = T3DBaseSceneObject::CreateAsChild<T3DBaseSceneObject>(&world);
  camera->SetTargetObject(target);
  delete target;
  EXPECT_EQ(camera->TargetObject(), nullptr);
  EXPECT_EQ(camera->DistanceToTarget(), 1);
  EXPECT_FALSE(camera->RayCastIntersect({0, 0, 10, 1}, {0, 0, -1, 0}));
}

TEST(Camera, AutoLevelingAndCopy) {
  // A tilted camera comes back towards +Y step by step, its direction kept
  // at right angles to the up vector.
  T3DCamera camera;
  camera.Up().SetVector(0.5f, 1, 0);
  float before = std::acos(camera.Up().AsVector().Y);
  for (int i = 0; i < 5; ++i) {
    camera.AutoLeveling(1);
    const TVector4f up = camera.Up().AsVector();
    const float after = std::acos(std::fmin(1.0f, up.Y));
    EXPECT_LT(after, before) << "step " << i;
    before = after;
    EXPECT_NEAR(gl::DotProduct4(up, camera.Direction().AsVector()), 0, 1e-5);
  }
  // Each step is a tenth of the angle left.
  const float left = before;
  camera.AutoLeveling(1);
  EXPECT_NEAR(std::acos(std::fmin(1.0f, camera.Up().AsVector().Y)), left * 0.9f, 1e-4);
  camera.Up().SetVector(0, 1, 0);
  camera.AutoLeveling(1);
  ExpectVectorNear(camera.Up().AsVector(), {0, 1, 0, 0}, 0, "already level: unchanged");

  // A camera without parent takes the lens, the absolute position and the
  // direction towards the source's target.
  T3DBaseSceneObject world;
  world.Position().SetPoint(0, 10, 0);
  auto* source = T3DBaseSceneObject::CreateAsChild<T3DCamera>(&world);
  auto* target = T3DBaseSceneObject::CreateAsChild<T3DBaseSceneObject>(&world);
  source->Position().SetPoint(0, 0, 5);
  source->SetTargetObject(target);
  source->SetFocalLength(80);
  source->SetCameraStyle(T3DCameraStyle::csOrthogonal);
  T3DCamera copy;
  copy.Assign(source);
  EXPECT_EQ(copy.FocalLength(), 80);
  EXPECT_EQ(copy.CameraStyle(), T3DCameraStyle::csOrthogonal);
  EXPECT_EQ(copy.TargetObject(), nullptr);
  ExpectVectorNear(copy.AbsolutePosition(), {0, 10, 5, 1}, 1e-5, "absolute position");
  ExpectVectorNear(copy.AbsoluteDirection(), {0, 0, -1, 0}, 1e-5, "towards the target");
  // One with a parent shares the target.
  auto* child = T3DBaseSceneObject::CreateAsChild<T3DCamera>(&world);
  child->Assign(source);
  EXPECT_EQ(child->TargetObject(), target);
}
