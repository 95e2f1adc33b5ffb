// A node's extent: dimensions, boxes and sphere by scale, the cached boxes of
// a subtree and when they are stale, the point test in a turned and moved
// node and the ray against the bounding sphere in closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gl/core/bounding_boxes.h"
#include "gl/core/vector_geometry.h"
#include "gl/scene/base_scene_object.h"
#include "tests/gl/core/maths_support.h"

using gl::T3DBaseSceneObject;
using gl::T3DObjectBBChange;
using gl::TAABB;
using gl::TVector3f;
using gl::TVector4f;
using gltest::ExpectVectorNear;

namespace {

void ExpectBox(const TAABB& box, const TVector3f& min, const TVector3f& max, const std::string& what) {
  ExpectVectorNear(box.Min, min, 1e-5, what + ", Min");
  ExpectVectorNear(box.Max, max, 1e-5, what + ", Max");
}

void SetScale(T3DBaseSceneObject& node, float x, float y, float z) { node.Scale().SetVector(x, y, z); }

}  // namespace

TEST(SceneBounds, DimensionsBoxesAndSphereByScale) {
  struct Case {
    const char* name;
    TVector3f scale;
    TVector4f dims;
    float radius;
    TVector3f min, max;
  };
  const Case cases[] = {
      {"default", {1, 1, 1}, {0.5f, 0.5f, 0.5f, 0}, std::sqrt(0.75f), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"scale 2 on X", {2, 1, 1}, {1, 0.5f, 0.5f, 0}, std::sqrt(1.5f), {-1, -0.5f, -0.5f}, {1, 0.5f, 0.5f}},
      // A mirrored axis is not re-ordered: Min.X > Max.X.
      {"mirrored X", {-1, 1, 1}, {-0.5f, 0.5f, 0.5f, 0}, std::sqrt(0.75f), {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    T3DBaseSceneObject node;
    SetScale(node, c.scale.X, c.scale.Y, c.scale.Z);
    ExpectVectorNear(node.AxisAlignedDimensions(), c.dims, 1e-6, "dimensions");
    EXPECT_NEAR(node.BoundingSphereRadius(), c.radius, 1e-5f);
    EXPECT_NEAR(node.BoundingSphereRadiusUnscaled(), std::sqrt(0.75f), 1e-5f);
    ExpectBox(node.AxisAlignedBoundingBox(false), c.min, c.max, "scaled box");
    ExpectBox(node.AxisAlignedBoundingBoxUnscaled(false), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, "unscaled box");
  }
}

TEST(SceneBounds, AbsoluteBoxOfATurnedScaledSubtree) {
  T3DBaseSceneObject parent;
  parent.Position().SetPoint(10, 0, 0);
  auto* child = T3DBaseSceneObject::CreateAsChild<T3DBaseSceneObject>(&parent);
  child->Position().SetPoint(0, 3, 0);
  SetScale(*child, 2, 2, 2);
  // A quarter turn about Y: the child's box is a cube, so only the
  // position moves: (0, 3, 0) stays on the axis.
  parent.Turn(90);
  ExpectBox(parent.AxisAlignedBoundingBoxUnscaled(true), {-1, -0.5f, -1}, {1, 4, 1}, "with the child, local");
  ExpectBox(parent.AxisAlignedBoundingBoxAbsolute(true), {9, -0.5f, -1}, {11, 4, 1}, "absolute");
  ExpectBox(parent.AxisAlignedBoundingBoxAbsoluteEx(), {9, -0.5f, -1}, {11, 4, 1}, "absolute, from the cache");
  ExpectBox(child->AxisAlignedBoundingBoxAbsolute(false), {9, 2, -1}, {11, 4, 1}, "the child alone");
}

TEST(SceneBounds, CachedSubtreeBoxIsStaleAfterAChildIsAdded) {
  T3DBaseSceneObject parent;
  EXPECT_TRUE(parent.BBChanges().Contient(T3DObjectBBChange::oBBcChild)) << "stale at creation";
  EXPECT_TRUE(parent.BBChanges().Contient(T3DObjectBBChange::oBBcStructure));
  TAABB box = gl::AABBFromBoundingBox(parent.BoundingBoxIncludingChildrenEx());
  ExpectBox(box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, "alone");
  EXPECT_TRUE(parent.BBChanges().Vide());

  // The child is placed before it joins: its box lands in the parent's
  // frame, through the child's local matrix (scale 2, at X 3).
  auto* child = new T3DBaseSceneObject;
  child->Position().SetPoint(3, 0, 0);
  SetScale(*child, 2, 1, 1);
  parent.AddChild(child);
  EXPECT_TRUE(parent.BBChanges().Contient(T3DObjectBBChange::oBBcChild));
  box = gl::AABBFromBoundingBox(parent.BoundingBoxIncludingChildrenEx());
  ExpectBox(box, {-0.5f, -0.5f, -0.5f}, {4, 0.5f, 0.5f}, "with the child");
  ExpectBox(parent.AxisAlignedBoundingBoxEx(), {-0.5f, -0.5f, -0.5f}, {4, 0.5f, 0.5f}, "scaled, unit scale");

  // A grandchild marks both boxes above it.
  auto* grandChild = new T3DBaseSceneObject;
  grandChild->Position().SetPoint(0, 0, -5);
  child->AddChild(grandChild);
  EXPECT_TRUE(parent.BBChanges().Contient(T3DObjectBBChange::oBBcChild));
  box = gl::AABBFromBoundingBox(parent.BoundingBoxIncludingChildrenEx());
  ExpectBox(box, {-0.5f, -0.5f, -5.5f}, {4, 0.5f, 0.5f}, "with the grandchild");

  // Freeing the children marks the box again; the node's own box is left.
  parent.DeleteChildren();
  box = gl::AABBFromBoundingBox(parent.BoundingBoxIncludingChildrenEx());
  ExpectBox(box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, "children freed");
}

// A node without extent of its own contributes only its children.
TEST(SceneBounds, NodeWithoutExtentGivesItsChildrenBox) {
  class TPointlike : public T3DBaseSceneObject {
   public:
    TVector4f AxisAlignedDimensionsUnscaled() override { return {0, 0, 0, 0}; }
  };
  TPointlike group;
  group.Position().SetPoint(100, 0, 0);
  auto* child = T3DBaseSceneObject::CreateAsChild<T3DBaseSceneObject>(&group);
  child->Position().SetPoint(0, 2, 0);
  const TAABB box = gl::AABBFromBoundingBox(group.BoundingBoxIncludingChildrenEx());
  ExpectBox(box, {-0.5f, 1.5f, -0.5f}, {0.5f, 2.5f, 0.5f}, "only the child's box");
}

TEST(SceneBounds, PointInATurnedMovedScaledNode) {
  T3DBaseSceneObject node;
  node.Position().SetPoint(5, -2, 1);
  node.Turn(30);
  const TVector4f localX = node.AbsoluteRight();
  auto along = [&](float d) {
    TVector4f p = node.AbsolutePosition();
    gl::AddScaledToVector4(p, localX, d);
    p.W = 1;
    return p;
  };
  struct Case {
    const char* name;
    float scaleX;
    float distance;  // along the absolute local X
    bool inside;
  };
  const Case cases[] = {
      {"own position", 1, 0, true},
      {"0.6 along local X", 1, 0.6f, false},
      {"-0.6 along local X", 1, -0.6f, false},
      {"0.49 along local X", 1, 0.49f, true},
      {"scale 2, 0.9 along", 2, 0.9f, true},
      {"scale 2, 1.1 along", 2, 1.1f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetScale(node, c.scaleX, 1, 1);
    EXPECT_EQ(node.PointInObject(along(c.distance)), c.inside);
  }
}

TEST(SceneBounds, RayAgainstTheBoundingSphereInClosedForm) {
  T3DBaseSceneObject node;
  node.Position().SetPoint(1, 2, 3);
  SetScale(node, 2, 2, 2);
  const TVector4f centre{1, 2, 3, 1};
  const float r = std::sqrt(3.0f);  // |(1, 1, 1)|
  // The first hit at distance t ahead: t = −b ± sqrt(b² − c) with
  // b = d·(o − centre), c = |o − centre|² − r².
  auto closedForm = [&](const TVector4f& o, const TVector4f& d, bool inside) {
    const TVector4f oc = gl::SubtractVectors4(o, centre);
    const float b = gl::DotProduct4By3(oc, {d.X, d.Y, d.Z});
    const float c = gl::SquaredLengthOfVector4(oc) - r * r;
    const float t = inside ? -b + std::sqrt(b * b - c) : -b - std::sqrt(b * b - c);
    return TVector4f{o.X + t * d.X, o.Y + t * d.Y, o.Z + t * d.Z, 1};
  };
  struct Case {
    const char* name;
    TVector4f start, vector;
    bool inside;
  };
  const TVector4f diagonal = gl::NormalizedCopy4({1, 1, 0.5f, 0});
  const Case cases[] = {
      {"from inside: the exit point", {1.5f, 2.2f, 3, 1}, diagonal, true},
      {"from outside: the entry point", {-4, 2.5f, 3, 1}, {1, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TVector4f point{}, normal{};
    ASSERT_TRUE(node.RayCastIntersect(c.start, c.vector, &point, &normal));
    const TVector4f expected = closedForm(c.start, c.vector, c.inside);
    ExpectVectorNear(point, expected, 1e-4, "point");
    ExpectVectorNear(normal, gl::NormalizedCopy4(gl::SubtractVectors4(expected, centre)), 1e-4, "normal");
    EXPECT_EQ(normal.W, 0);
  }
  TVector4f untouched{7, 7, 7, 7};
  EXPECT_FALSE(node.RayCastIntersect({-4, 10, 3, 1}, {1, 0, 0, 0}, &untouched, nullptr)) << "a ray that misses";
  EXPECT_FALSE(node.RayCastIntersect({5, 2, 3, 1}, {1, 0, 0, 0})) << "a sphere behind the start";
  ExpectVectorNear(untouched, TVector4f{7, 7, 7, 7}, 0, "untouched");
}
