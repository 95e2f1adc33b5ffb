// Planes, ray intersections and frustum culling: the documented edge cases,
// and the culling test against the centre's clip coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gl/core/planes.h"
#include "gl/core/vector_geometry.h"
#include "tests/gl/core/maths_support.h"

using namespace gl;
using gltest::ExpectVectorNear;

namespace {

// No real result here has -99 in every component, so finding Unset after a call means the output
// was not written.
constexpr TVector4f Unset = {-99, -99, -99, -99};

}  // namespace

TEST(Planes, RayAndLineAgainstAPlane) {
  // The ray starts 5 behind the plane z = 0, whose normal points along +Z.
  const TVector4f start = {0, 0, -5, 1}, origin = {0, 0, 0, 1}, normal = {0, 0, 1, 0};
  struct Case {
    const char* name;
    TVector4f direction;
    bool withPoint, expected;
    TVector4f point;
  };
  // Slanted case: from z = -5 along (1, 1, 2), z reaches 0 at t = 2.5, which gives (2.5, 2.5, 0).
  const Case cases[] = {
      {"towards the plane", {0, 0, 1, 0}, true, true, {0, 0, 0, 1}},
      {"towards the plane, no point asked", {0, 0, 1, 0}, false, true, Unset},
      {"away from it", {0, 0, -1, 0}, true, false, Unset},
      // Without an output point only parallelism is tested.
      {"away from it, no point asked", {0, 0, -1, 0}, false, true, Unset},
      {"parallel", {1, 0, 0, 0}, true, false, Unset},
      {"parallel, no point asked", {1, 0, 0, 0}, false, false, Unset},
      {"slanted", {1, 1, 2, 0}, true, true, {2.5f, 2.5f, 0, 1}},
  };
  for (const Case& c : cases) {
    TVector4f point = Unset;
    // A null pointer asks for no point, which switches to the parallel-only test shown in the
    // cases.
    EXPECT_EQ(RayHitsPlane(start, c.direction, origin, normal, c.withPoint ? &point : nullptr), c.expected) << c.name;
    ExpectVectorNear(point, c.point, 1e-6, c.name);
  }

  const TVector4f plane = {0, 0, 1, -2};  // z = 2
  struct Line {
    const char* name;
    TVector4f point, direction;
    int expected;
    TVector4f hit;
  };
  // LineHitsPlane returns -1 for a line in the plane, 0 for one parallel beside it and 1 for a
  // crossing. A line is not a ray, so the crossing at z = 2 counts even though it lies behind the
  // start at z = 5.
  const Line lines[] = {
      {"in the plane", {1, 1, 2, 1}, {1, 0, 0, 0}, -1, Unset},
      {"parallel beside it", {1, 1, 0, 1}, {0, 1, 0, 0}, 0, Unset},
      {"crossing, behind the point", {1, 1, 5, 1}, {0, 0, 1, 0}, 1, {1, 1, 2, 1}},
  };
  for (const Line& c : lines) {
    TVector4f hit = Unset;
    EXPECT_EQ(LineHitsPlane(c.point, c.direction, plane, &hit), c.expected) << c.name;
    ExpectVectorNear(hit, c.hit, 1e-6, c.name);
    EXPECT_EQ(LineHitsPlane(c.point, c.direction, plane), c.expected) << c.name << ", no point asked";
  }

  // Three points at z = 3 give the plane (0, 0, 1, -3); evaluating (7, 8, 5) gives 5 - 3 = 2, and
  // a W of 1000 changes nothing.
  const TVector4f fromPoints = PlaneFromPoints({0, 0, 3}, {1, 0, 3}, {0, 1, 3});
  ExpectVectorNear(fromPoints, {0, 0, 1, -3}, 0, "plane through three points");
  EXPECT_FLOAT_EQ(PlaneEvaluatePoint3(fromPoints, {7, 8, 5}), 2);
  EXPECT_FLOAT_EQ(PlaneEvaluatePoint4(fromPoints, {7, 8, 5, 1000}), 2) << "W not read";
  EXPECT_TRUE(PointInFrontOfPlane({0, 0, 1}, {0, 0, 0}, {0, 0, 1}));
  // A point exactly on the plane is not in front of it.
  EXPECT_FALSE(PointInFrontOfPlane({5, 5, 0}, {0, 0, 0}, {0, 0, 1})) << "on the plane";
  // Collinear points span no area, so the normal is the zero vector.
  ExpectVectorNear(TriangleNormal3({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), TVector3f{0, 0, 0}, 0, "degenerate triangle");
  TVector4f plane2 = {0, 3, 4, 10};
  // The normal (0, 3, 4) has length 5 and all four components are divided by it, d included: (0,
  // 0.6, 0.8, 2).
  NormalizePlane(plane2);
  ExpectVectorNear(plane2, {0, 0.6f, 0.8f, 2}, 1e-6, "normalised plane");
}

TEST(Planes, RayAgainstATriangle) {
  const TVector3f p1 = {0, 0, 0}, p2 = {4, 0, 0}, p3 = {0, 4, 0};
  struct Case {
    const char* name;
    TVector4f start, direction;
    bool expected;
    TVector4f point;
  };
  // Vertices and points on an edge count as hits. A start that lies in the triangle's plane (t =
  // 0) is not one. The normal is (4,0,0) × (0,4,0) = (0,0,16), left at full length.
  const Case cases[] = {
      {"through the inside", {1, 1, 5, 1}, {0, 0, -1, 0}, true, {1, 1, 0, 1}},
      {"through a vertex", {0, 0, 5, 1}, {0, 0, -1, 0}, true, {0, 0, 0, 1}},
      {"through the far vertex", {4, 0, -2, 1}, {0, 0, 2, 0}, true, {4, 0, 0, 1}},
      {"through the hypotenuse", {2, 2, 5, 1}, {0, 0, -1, 0}, true, {2, 2, 0, 1}},
      {"beside it", {3, 3, 5, 1}, {0, 0, -1, 0}, false, Unset},
      {"behind the start", {1, 1, 5, 1}, {0, 0, 1, 0}, false, Unset},
      {"from the triangle's plane (t = 0)", {1, 1, 0, 1}, {0, 0, 1, 0}, false, Unset},
      {"parallel to it", {1, 1, 1, 1}, {1, 0, 0, 0}, false, Unset},
  };
  for (const Case& c : cases) {
    TVector4f point = Unset, normal = Unset;
    EXPECT_EQ(RayHitsTriangle(c.start, c.direction, p1, p2, p3, &point, &normal), c.expected) << c.name;
    ExpectVectorNear(point, c.point, 1e-6, c.name);
    if (c.expected) ExpectVectorNear(normal, {0, 0, 16, 0}, 0, std::string(c.name) + ": the normal is not normalised");
    EXPECT_EQ(RayHitsTriangle(c.start, c.direction, p1, p2, p3), c.expected) << c.name << ", no output";
  }
}

TEST(Planes, RayAgainstASphere) {
  const TVector4f centre = {0, 0, 0, 1};
  struct Case {
    const char* name;
    TVector4f start, direction;
    int expected;
    TVector4f first, second;
  };
  // The sphere has radius 2. Outputs beyond the returned count stay Unset: a start inside gives
  // only the exit, a tangent ahead gives its single point.
  const Case cases[] = {
      {"both points ahead", {0, 0, -5, 1}, {0, 0, 1, 0}, 2, {0, 0, -2, 1}, {0, 0, 2, 1}},
      {"from inside: the exit", {0, 0, 1, 1}, {0, 0, 1, 0}, 1, {0, 0, 2, 1}, Unset},
      {"tangent ahead", {2, 0, -5, 1}, {0, 0, 1, 0}, 1, {2, 0, 0, 1}, Unset},
      {"tangent behind", {2, 0, 5, 1}, {0, 0, 1, 0}, 0, Unset, Unset},
      {"wholly behind", {0, 0, 5, 1}, {0, 0, 1, 0}, 0, Unset, Unset},
      {"beside it", {3, 0, -5, 1}, {0, 0, 1, 0}, 0, Unset, Unset},
  };
  for (const Case& c : cases) {
    TVector4f first = Unset, second = Unset;
    EXPECT_EQ(RayHitsSphere(c.start, c.direction, centre, 2, first, second), c.expected) << c.name;
    ExpectVectorNear(first, c.first, 1e-6, c.name);
    ExpectVectorNear(second, c.second, 1e-6, c.name);
  }
  // Seen from 2 of its centre, a sphere of radius 1 fills a disc of radius
  // tan(30°)·2 at the centre's distance.
  EXPECT_NEAR(ApparentSphereRadius(2, 1), 2 / std::sqrt(3.0f), 1e-6);
}

TEST(Planes, FrustumCulling) {
  // A 60° field, aspect 1.5, near 1 and far 100, with the eye at (0,-10,0) looking at the origin,
  // Z up; the near plane is therefore y = -9 and the far plane y = 90.
  const TMatrix4f projection = BuildPerspectiveMatrix(60, 1.5f, 1, 100);
  const TMatrix4f view = BuildLookAtMatrix({0, -10, 0, 1}, {0, 0, 0, 1}, {0, 0, 1, 0});
  const TMatrix4f m = MultiplyMatrices(view, projection);
  const TFrustum frustum = FrustumPlanesFromMatrix(m);
  // With unit-length normals, PlaneEvaluatePoint3 gives signed distances, which the radius tests
  // below rely on.
  for (const TVector4f& plane : {frustum.pLeft, frustum.pTop, frustum.pRight, frustum.pBottom, frustum.pNear, frustum.pFar})
    EXPECT_NEAR(LengthOfVector4(plane), 1, 1e-6) << "normalised";
  // The near plane is 1 ahead of the eye, facing the visible volume.
  EXPECT_NEAR(PlaneEvaluatePoint3(frustum.pNear, {0, -9, 0}), 0, 1e-5);
  // The far plane lies 100 from the eye, so its test gets a looser tolerance.
  EXPECT_NEAR(PlaneEvaluatePoint3(frustum.pFar, {0, 90, 0}), 0, 1e-3);
  EXPECT_GT(PlaneEvaluatePoint3(frustum.pLeft, {0, 0, 0}), 0);

  EXPECT_FALSE(SphereOutsideFrustum({0, 0, 0}, 1, frustum)) << "inside";
  // A centre at y = -9.5 is half a unit in front of the near plane with radius 1, so the sphere
  // crosses it; at -10.01 it is 1.01 away, beyond the radius, and is culled.
  EXPECT_FALSE(SphereOutsideFrustum({0, -9.5f, 0}, 1, frustum)) << "straddling the near plane";
  EXPECT_TRUE(SphereOutsideFrustum({0, -12, 0}, 1, frustum)) << "behind the eye";
  EXPECT_TRUE(SphereOutsideFrustum({0, -9 - 1.01f, 0}, 1, frustum)) << "just beyond its radius";

  // Against the clip coordinates of the centre, on seeded random views.
  gltest::Random random(97);
  // The seeded views draw eyes, targets, fields of view, aspects and far distances at random, and
  // the same ones on every run.
  int outside = 0, inside = 0;
  for (int k = 0; k < 20; ++k) {
    const TVector3f eye = random.Vector3(-30, 30), target = random.Vector3(-5, 5);
    const TMatrix4f mvp = MultiplyMatrices(BuildLookAtMatrix({eye.X, eye.Y, eye.Z, 1}, {target.X, target.Y, target.Z, 1},
                                                             {0, 0, 1, 0}),
                                           BuildPerspectiveMatrix(random.Uniform(30, 100), random.Uniform(0.5f, 2), 0.5f,
                                                                  random.Uniform(20, 80)));
    const TFrustum f = FrustumPlanesFromMatrix(mvp);
    for (int i = 0; i < 500; ++i) {
      const TVector3f c = random.Vector3(-60, 60);
      // The centre is visible when -w ≤ x, y, z ≤ w. The six differences below are those bounds,
      // in the order the frustum's planes are listed above.
      const TVector4f clip = TransformVector4({c.X, c.Y, c.Z, 1}, mvp);
      // Centres within a relative 1e-4 of a face are skipped, because float rounding could put
      // them on either side.
      const float margin = std::fabs(clip.W) * 1e-4f + 1e-4f;
      const float distances[6] = {clip.W + clip.X, clip.W - clip.Y, clip.W - clip.X,
                                  clip.W + clip.Y, clip.W + clip.Z, clip.W - clip.Z};
      bool nearFace = false, out = false;
      for (float d : distances) {
        nearFace = nearFace || std::fabs(d) < margin;
        out = out || d < 0;
      }
      if (nearFace) continue;
      (out ? outside : inside)++;
      // A sphere of radius 0 is the point test, which must agree with the clip coordinates.
      EXPECT_EQ(SphereOutsideFrustum(c, 0, f), out) << "view " << k << ", point " << i;
      // A sphere containing a visible centre is never culled.
      if (!out) {
        // Growing the radius only adds volume, so a sphere around a visible centre must never be
        // culled, whatever its size.
        EXPECT_FALSE(SphereOutsideFrustum(c, random.Uniform(0, 50), f));
      }
    }
  }
  // Both counts must pass 100, so the visible and the culled cases are each exercised many times.
  EXPECT_GT(inside, 100);
  EXPECT_GT(outside, 100);
}
