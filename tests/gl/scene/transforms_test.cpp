// The nodes' transforms against glm, which builds the same matrices from
// the same vectors: the local and absolute matrices and their inverses, the
// lazy marks, the orthonormal Direction and Up, the rotations, the look-at
// basis and the orbit about a target.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "gl/core/vector_geometry.h"
#include "gl/scene/base_scene_object.h"
#include "tests/gl/core/maths_support.h"
#include "tests/gl/scene/scene_fixture.h"

using gl::T3DBaseSceneObject;
using gl::T3DObjectChange;
using gl::TMatrix4f;
using gl::TVector3f;
using gl::TVector4f;
using gltest::ExpectMatrixNear;
using gltest::ExpectVectorNear;

namespace {

glm::vec3 G3(const TVector4f& v) { return {v.X, v.Y, v.Z}; }
glm::vec4 G4(const TVector4f& v) { return {v.X, v.Y, v.Z, v.W}; }
TVector4f T4(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

// The local matrix glm builds from the node's own coordinates: columns (in
// glm's sense, rows in ours) Up × Direction × Scale.X, Up × Scale.Y,
// Direction × Scale.Z, Position.
glm::mat4 GlmLocal(T3DBaseSceneObject& node) {
  const glm::vec3 d = G3(node.Direction().AsVector());
  const glm::vec3 u = G3(node.Up().AsVector());
  const TVector4f& s = node.Scale().AsVector();
  glm::mat4 m;
  m[0] = glm::vec4(glm::cross(u, d) * s.X, 0);
  m[1] = glm::vec4(u * s.Y, 0);
  m[2] = glm::vec4(d * s.Z, 0);
  m[3] = G4(node.Position().AsVector());
  return m;
}

// The absolute matrix: glm multiplies column vectors, so the parent comes
// first.
glm::mat4 GlmAbsolute(T3DBaseSceneObject& node) {
  return node.Parent() ? GlmAbsolute(*node.Parent()) * GlmLocal(node) : GlmLocal(node);
}

void ExpectOrthonormal(T3DBaseSceneObject& node, const std::string& what) {
  const glm::vec3 d = G3(node.Direction().AsVector());
  const glm::vec3 u = G3(node.Up().AsVector());
  EXPECT_NEAR(glm::length(d), 1, 1e-6) << what;
  EXPECT_NEAR(glm::length(u), 1, 1e-6) << what;
  EXPECT_NEAR(glm::dot(d, u), 0, 1e-6) << what;
}

// A parent turned, scaled unevenly and moved, and its child turned and
// moved: every matrix of the chain differs from the identity.
struct TChain {
  T3DBaseSceneObject* parent = new T3DBaseSceneObject;
  T3DBaseSceneObject* child = new T3DBaseSceneObject;
  explicit TChain(TVector4f parentScale = {2, 0.5f, 3, 0}) {
    parent->Direction().SetVector(1, 2, 0.5f);
    parent->Up().SetVector(0.3f, 0, 1);
    parent->Scale().SetVector(parentScale);
    parent->Position().SetPoint(4, -2, 7);
    child->Direction().SetVector(-0.2f, 1, 0.4f);
    child->Position().SetPoint(1, 2, 3);
    parent->AddChild(child);
  }
  ~TChain() { delete parent; }
};

}  // namespace

TEST(SceneTransforms, DefaultNodeAndLazyMarks) {
  T3DBaseSceneObject parent;
  auto* child = new T3DBaseSceneObject;
  parent.AddChild(child);
  ExpectMatrixNear(child->Matrix(), gl::IdentityMatrix, 0, "local");
  ExpectMatrixNear(child->AbsoluteMatrix(), gl::IdentityMatrix, 0, "absolute");
  ExpectMatrixNear(child->InvAbsoluteMatrix(), gl::IdentityMatrix, 0, "inverse");
  EXPECT_TRUE(child->Changes().Vide() || child->Changes() == gl::T3DObjectChanges{T3DObjectChange::ocStructure});

  parent.Position().Translate(TVector3f{1, 0, 0});
  // Only the marks: the stored matrix is the old one until it is read.
  EXPECT_TRUE(child->Changes().Contient(T3DObjectChange::ocAbsoluteMatrix));
  EXPECT_TRUE(child->Changes().Contient(T3DObjectChange::ocInvAbsoluteMatrix));
  EXPECT_FALSE(child->Changes().Contient(T3DObjectChange::ocTransformation));
  ExpectMatrixNear(child->DirectAbsoluteMatrix(), gl::IdentityMatrix, 0, "stored absolute");
  ExpectVectorNear(child->AbsolutePosition(), {1, 0, 0, 1}, 0, "absolute position");
  EXPECT_FALSE(child->Changes().Contient(T3DObjectChange::ocAbsoluteMatrix));

  ExpectVectorNear(child->Right(), {-1, 0, 0, 0}, 0, "Right");
  ExpectVectorNear(child->AbsoluteRight(), {1, 0, 0, 0}, 0, "AbsoluteRight");
  ExpectVectorNear(child->AbsoluteLeft(), {-1, 0, 0, 0}, 0, "AbsoluteLeft");
}

TEST(SceneTransforms, MatricesAndInversesAgreeWithGlm) {
  struct Case {
    const char* name;
    TVector4f parentScale;
  };
  // The unit scale takes the rigid inverse, the others the general one.
  const Case cases[] = {{"uneven parent scale", {2, 0.5f, 3, 0}},
                        {"uniform parent scale", {2, 2, 2, 0}},
                        {"unit parent scale", {1, 1, 1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TChain chain(c.parentScale);
    ExpectOrthonormal(*chain.parent, "parent");
    ExpectOrthonormal(*chain.child, "child");
    const glm::mat4 absolute = GlmAbsolute(*chain.child);
    ExpectMatrixNear(chain.child->Matrix(), gltest::FromGlm(GlmLocal(*chain.child)), 1e-6, "local");
    ExpectMatrixNear(chain.child->AbsoluteMatrix(), gltest::FromGlm(absolute), 1e-6, "absolute");
    ExpectMatrixNear(chain.child->InvAbsoluteMatrix(), gltest::FromGlm(glm::inverse(absolute)), 1e-6, "inverse");
    ExpectMatrixNear(chain.parent->InvAbsoluteMatrix(), gltest::FromGlm(glm::inverse(GlmAbsolute(*chain.parent))),
                     1e-6, "parent's inverse");

    const TVector4f point = {0.5f, -3, 2, 1};
    ExpectVectorNear(chain.child->AbsoluteToLocal(chain.child->LocalToAbsolute(point)), point, 1e-5, "round trip");
    const TVector3f p3 = chain.child->AbsoluteToLocal(chain.child->LocalToAbsolute(TVector3f{0.5f, -3, 2}));
    ExpectVectorNear({p3.X, p3.Y, p3.Z, 1}, point, 1e-5, "round trip of a 3D point");
    ExpectVectorNear(chain.child->LocalToAbsolute(TVector4f{0, 0, 1, 0}), T4(absolute * glm::vec4(0, 0, 1, 0)),
                     1e-5, "a direction does not move");
    EXPECT_NEAR(chain.child->DistanceTo(chain.parent),
                glm::length(glm::vec3(absolute[3]) - G3(chain.parent->Position().AsVector())), 1e-5);
  }
}

TEST(SceneTransforms, AbsoluteSettersUnderATransformedParent) {
  TChain chain;
  T3DBaseSceneObject& child = *chain.child;
  child.SetAbsolutePosition({-1, 5, 2, 1});
  ExpectVectorNear(child.AbsolutePosition(), {-1, 5, 2, 1}, 1e-5, "position");
  child.SetAbsoluteAffinePosition({3, 3, 3});
  ExpectVectorNear(child.AbsolutePosition(), {3, 3, 3, 1}, 1e-5, "affine position");
  // The parent's translation does not enter a direction.
  const TVector4f direction = gl::NormalizedCopy4({1, -1, 2, 0});
  child.SetAbsoluteAffineDirection({1, -1, 2});
  ExpectVectorNear(child.AbsoluteDirection(), direction, 1e-5, "affine direction");
  ExpectOrthonormal(child, "after the direction");
}

TEST(SceneTransforms, DirectionAndUpStayOrthonormal) {
  T3DBaseSceneObject node;
  node.Direction().SetVector(1, 1, 0);
  const glm::vec3 d = glm::normalize(glm::vec3(1, 1, 0));
  ExpectVectorNear(node.Direction().AsVector(), {d.x, d.y, d.z, 0}, 1e-6, "Direction kept");
  const glm::vec3 u = glm::normalize(glm::cross(glm::cross(d, glm::vec3(0, 1, 0)), d));
  ExpectVectorNear(node.Up().AsVector(), {u.x, u.y, u.z, 0}, 1e-6, "Up bent towards it");

  node.Up().SetVector(0, 0, 2);
  ExpectVectorNear(node.Up().AsVector(), {0, 0, 1, 0}, 1e-6, "Up kept when set");
  ExpectOrthonormal(node, "after Up");

  // A zero direction through the property is ignored; set on the
  // coordinates it becomes +Z.
  T3DBaseSceneObject other;
  gl::T3DCoordinates3 zero;
  zero.SetStyle(gl::T3DCoordinatesStyle::csVector);
  other.Direction().SetVector(1, 0, 0);
  other.SetDirection(zero);
  ExpectVectorNear(other.Direction().AsVector(), {1, 0, 0, 0}, 0, "ignored");
  other.Direction().SetVector(0, 0, 0);
  ExpectVectorNear(other.Direction().AsVector(), {0, 0, 1, 0}, 0, "zero becomes +Z");

  // Parallel to Up: the fallback axes still give an orthonormal pair.
  struct Case {
    TVector4f up, direction;
  };
  const Case parallel[] = {{{0, 1, 0, 0}, {0, 1, 0, 0}},
                           {{0, 1, 0, 0}, {0, -3, 0, 0}},
                           {{0, 0, 1, 0}, {0, 0, 1, 0}},
                           {{0, 0, 1, 0}, {0, 0, -1, 0}}};
  for (const Case& c : parallel) {
    T3DBaseSceneObject n;
    n.Up().SetVector(c.up);
    n.Direction().SetVector(c.direction);
    ExpectVectorNear(n.Direction().AsVector(), gl::NormalizedCopy4(c.direction), 1e-6, "direction kept");
    ExpectOrthonormal(n, "parallel case");
  }
}

TEST(SceneTransforms, PitchAngleTurnsByTheDifferenceAndStoresItNormalised) {
  T3DBaseSceneObject node;
  const glm::vec3 axis = G3(node.Right());
  node.SetPitchAngle(370);
  // Up × matrix about the right vector by (0 − 370)°: glm's rotation by
  // +370° of column vectors.
  const glm::mat4 r = glm::rotate(glm::mat4(1), glm::radians(370.0f), axis);
  ExpectVectorNear(node.Up().AsVector(), T4(r * glm::vec4(0, 1, 0, 0)), 1e-6, "Up");
  ExpectVectorNear(node.Direction().AsVector(), T4(r * glm::vec4(0, 0, 1, 0)), 1e-6, "Direction");
  EXPECT_FLOAT_EQ(node.PitchAngle(), 10);

  // While loading only the angle is recorded.
  T3DBaseSceneObject loading;
  loading.IncludeState(gl::TComponentStateItem::csLoading);
  loading.SetTurnAngle(-190);
  EXPECT_FLOAT_EQ(loading.TurnAngle(), 170);
  ExpectVectorNear(loading.Direction().AsVector(), {0, 0, 1, 0}, 0, "unchanged while loading");

  node.ResetRotations();
  ExpectVectorNear(node.Rotation().AsVector(), {0, 0, 0, 1}, 0, "Rotation");
  ExpectMatrixNear(node.Matrix(), gl::IdentityMatrix, 0, "reset matrix");
}

TEST(SceneTransforms, PitchTurnAndRollAgreeWithGlm) {
  struct Case {
    const char* name;
    void (T3DBaseSceneObject::*turn)(float);
    // The axis of the rotation from the node before it.
    glm::vec3 (*axis)(T3DBaseSceneObject&);
    // glm's angle for the node's angle (the pitch turns the other way).
    float sign;
  };
  const Case cases[] = {
      {"Pitch", &T3DBaseSceneObject::Pitch, [](T3DBaseSceneObject& n) { return G3(n.Right()); }, 1},
      {"Turn", &T3DBaseSceneObject::Turn, [](T3DBaseSceneObject& n) { return G3(n.Up().AsVector()); }, -1},
      {"Roll", &T3DBaseSceneObject::Roll, [](T3DBaseSceneObject& n) { return G3(n.Direction().AsVector()); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    T3DBaseSceneObject node;
    node.Direction().SetVector(0.3f, 0.2f, 1);
    const glm::vec4 up = G4(node.Up().AsVector()), direction = G4(node.Direction().AsVector());
    const glm::mat4 r = glm::rotate(glm::mat4(1), c.sign * glm::radians(25.0f), c.axis(node));
    (node.*c.turn)(25);
    ExpectVectorNear(node.Up().AsVector(), T4(r * up), 1e-6, "Up");
    ExpectVectorNear(node.Direction().AsVector(), T4(r * direction), 1e-6, "Direction");
    ExpectOrthonormal(node, "after");
  }
}

TEST(SceneTransforms, PointToGivesTheLookAtBasis) {
  // A uniform scale keeps right angles in the parent's space.
  TChain chain({2, 2, 2, 0});
  const glm::vec3 target(10, -4, 2), up(0, 0, 1);
  chain.child->PointTo(TVector4f{target.x, target.y, target.z, 1}, TVector4f{up.x, up.y, up.z, 0});
  const glm::vec3 eye = G3(chain.child->AbsolutePosition());
  // glm's view matrix holds the basis in its rows: side, up, −forward.
  const glm::mat4 view = glm::lookAt(eye, target, up);
  const glm::vec3 side(view[0][0], view[1][0], view[2][0]);
  const glm::vec3 trueUp(view[0][1], view[1][1], view[2][1]);
  const glm::vec3 forward(-view[0][2], -view[1][2], -view[2][2]);
  const auto absolute = [&](const TVector4f& local) {
    return gl::NormalizedCopy4(chain.child->Parent()->LocalToAbsolute(local));
  };
  ExpectVectorNear(absolute(chain.child->Direction().AsVector()), {forward.x, forward.y, forward.z, 0}, 1e-5,
                   "direction");
  ExpectVectorNear(absolute(chain.child->Up().AsVector()), {trueUp.x, trueUp.y, trueUp.z, 0}, 1e-5, "up");
  ExpectVectorNear(absolute(chain.child->Right()), {side.x, side.y, side.z, 0}, 1e-5, "right");
}

TEST(SceneTransforms, MatrixSettersKeepOnlyWhatTheCoordinatesHold) {
  // A turned, scaled and moved matrix: the coordinates read back from it
  // rebuild it.
  glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(3, -1, 2)) *
                glm::rotate(glm::mat4(1), 0.7f, glm::normalize(glm::vec3(1, 2, -1))) *
                glm::scale(glm::mat4(1), glm::vec3(2, 3, 0.5f));
  // Row 0 of the engine's matrix is Up × Direction.
  m[0] = glm::vec4(glm::cross(glm::vec3(m[1]), glm::vec3(m[2])) / (3 * 0.5f) * 2.0f, 0);
  T3DBaseSceneObject node;
  node.SetMatrix(gltest::FromGlm(m));
  ExpectVectorNear(node.Scale().AsVector(), {2, 3, 0.5f, 0}, 1e-6, "scale");
  ExpectVectorNear(node.Position().AsVector(), {3, -1, 2, 1}, 0, "position");
  ExpectMatrixNear(node.Matrix(), gltest::FromGlm(m), 1e-6, "rebuilt");

  // A shear is not kept: row 0 comes back along Up × Direction, with the
  // length of the row given.
  glm::mat4 sheared = m;
  sheared[0] += glm::vec4(0.5f * glm::vec3(m[1]), 0);
  node.SetMatrix(gltest::FromGlm(sheared));
  glm::mat4 unsheared = m;
  unsheared[0] = m[0] / 2.0f * glm::length(glm::vec3(sheared[0]));
  ExpectMatrixNear(node.Matrix(), gltest::FromGlm(unsheared), 1e-5, "shear dropped");

  // Forced, the local matrix is taken as it is and the coordinates stay.
  const TVector4f scale = node.Scale().AsVector();
  node.ForceLocalMatrix(gltest::FromGlm(sheared));
  ExpectMatrixNear(node.Matrix(), gltest::FromGlm(sheared), 0, "forced");
  ExpectVectorNear(node.Scale().AsVector(), scale, 0, "scale kept");

  // Set as an absolute matrix under a parent (whose uniform scale keeps
  // the local matrix free of shear), it reads back.
  TChain chain({2, 2, 2, 0});
  chain.child->SetAbsoluteMatrix(gltest::FromGlm(m));
  ExpectMatrixNear(chain.child->AbsoluteMatrix(), gltest::FromGlm(m), 1e-5, "absolute");
}

TEST(SceneTransforms, RotateAbsoluteTurnsAboutWorldAxes) {
  struct Case {
    const char* name;
    std::function<void(T3DBaseSceneObject&)> rotate;
    glm::vec3 axis;
    float degrees;
  };
  // The engine's rotation of row vectors by a is glm's of column vectors by
  // −a: RotateAbsolute (axis, angle) turns like glm by −angle, the
  // three-angle form by +angle.
  const Case cases[] = {
      {"about an axis", [](T3DBaseSceneObject& n) { n.RotateAbsolute(TVector3f{0, 1, 0}, 40); }, {0, 1, 0}, -40},
      {"three angles, one given", [](T3DBaseSceneObject& n) { n.RotateAbsolute(0, 0, 25); }, {0, 0, 1}, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    T3DBaseSceneObject node;
    node.Direction().SetVector(1, 0.5f, 2);
    const glm::mat4 before = GlmLocal(node);
    // The world axis in the node's own space (it stands at the origin).
    const glm::vec3 local = glm::vec3(glm::inverse(before) * glm::vec4(c.axis, 1));
    c.rotate(node);
    ExpectMatrixNear(node.Matrix(), gltest::FromGlm(before * glm::rotate(glm::mat4(1), glm::radians(c.degrees), local)),
                     1e-6, "matrix");
  }
}

// --- The orbit ----------------------------------------------------------------------------

namespace {

// The orbit written with glm: the direction from the target tilts from the
// up axis by the new angle, in the plane of the up axis and the old
// direction, then turns about the up axis.
glm::vec3 GlmOrbit(const glm::vec3& own, const glm::vec3& target, const glm::vec3& up, float pitchDelta,
                   float turnDelta) {
  const glm::vec3 v = own - target;
  const glm::vec3 n = glm::normalize(v);
  const float theta = std::acos(glm::clamp(glm::dot(up, n), -1.0f, 1.0f));
  const float tilted = glm::clamp(theta + glm::radians(pitchDelta), 0.025f, 3.1165926f);
  const glm::vec3 axis = glm::normalize(glm::cross(up, n));
  glm::vec4 offset = glm::rotate(glm::mat4(1), tilted, axis) * glm::vec4(up, 0);
  offset = glm::rotate(glm::mat4(1), glm::radians(turnDelta), up) * offset;
  return target + glm::vec3(offset) * glm::length(v);
}

struct TOrbit {
  scenetest::TRecordingScene scene;
  T3DBaseSceneObject root;
  T3DBaseSceneObject* target = new T3DBaseSceneObject;
  T3DBaseSceneObject* camera = new T3DBaseSceneObject;
  TOrbit() {
    root.Position().SetPoint(100, 200, 300);
    root.Turn(30);
    root.AddChild(target);
    root.AddChild(camera);
    target->Position().SetPoint(1, 2, 3);
    camera->Position().SetPoint(-20, 15, 40);
    camera->Up().SetVector(0.1f, 1, 0.2f);
    root.SetScene(&scene);
  }
  float Distance() { return camera->DistanceTo(target); }
  // The angle between the camera's up axis and its direction from the
  // target.
  float Tilt() {
    const glm::vec3 n = glm::normalize(G3(camera->AbsolutePosition()) - G3(target->AbsolutePosition()));
    return std::acos(glm::dot(G3(camera->AbsoluteUp()), n));
  }
};

}  // namespace

TEST(SceneOrbit, MoveObjectAroundAgreesWithGlmAndKeepsTheDistance) {
  TOrbit o;
  const float distance = o.Distance();
  const float steps[][2] = {{10, 0}, {0, 25}, {-7.5f, -40}, {3, 170}, {-1, 0.5f}};
  for (const auto& step : steps) {
    const glm::vec3 expected = GlmOrbit(G3(o.camera->AbsolutePosition()), G3(o.target->AbsolutePosition()),
                                        G3(o.camera->AbsoluteUp()), step[0], step[1]);
    o.camera->MoveObjectAround(o.target, step[0], step[1]);
    const glm::vec3 actual = G3(o.camera->AbsolutePosition());
    EXPECT_LT(glm::length(actual - expected), 1e-5f * distance) << step[0] << ", " << step[1];
    EXPECT_NEAR(o.Distance(), distance, 1e-5 * distance);
  }
}

TEST(SceneOrbit, StopsBeforeThePolesAndComesBackAfterAFullTurn) {
  TOrbit o;
  o.camera->MoveObjectAround(o.target, -200, 0);
  EXPECT_NEAR(o.Tilt(), 0.025, 1e-4) << "above the target";
  o.camera->MoveObjectAround(o.target, 400, 0);
  EXPECT_NEAR(o.Tilt(), 3.1165926, 1e-4) << "below the target";

  o.camera->MoveObjectAround(o.target, -90, 0);
  const TVector4f start = o.camera->AbsolutePosition();
  o.camera->MoveObjectAround(o.target, 0, 360);
  ExpectVectorNear(o.camera->AbsolutePosition(), start, 1e-4 * o.Distance(), "after 360");
  for (int i = 0; i < 8; ++i) o.camera->MoveObjectAround(o.target, 0, 45);
  ExpectVectorNear(o.camera->AbsolutePosition(), start, 1e-4 * o.Distance(), "after 8 × 45");
}

TEST(SceneOrbit, OnTheTargetNothingMoves) {
  TOrbit o;
  o.camera->Position().SetPoint(1, 2, 3);
  const TVector4f before = o.camera->Position().AsVector();
  o.scene.notices.clear();
  o.camera->MoveObjectAround(o.target, 10, 20);
  o.camera->MoveObjectAllAround(o.target, 10, 20);
  ExpectVectorNear(o.camera->Position().AsVector(), before, 0, "position");
  EXPECT_TRUE(o.scene.notices.empty());
  o.camera->MoveObjectAround(nullptr, 10, 20);
}

TEST(SceneOrbit, MoveObjectAllAroundKeepsLookingAtTheTarget) {
  TOrbit o;
  const float distance = o.Distance();
  o.camera->MoveObjectAllAround(o.target, 20, 35);
  EXPECT_NEAR(o.Distance(), distance, 1e-5 * distance);
  const TVector4f toTarget =
      gl::NormalizedCopy4(gl::SubtractVectors4(o.target->AbsolutePosition(), o.camera->AbsolutePosition()));
  ExpectVectorNear(o.camera->AbsoluteDirection(), toTarget, 1e-5, "looking at the target");
}
