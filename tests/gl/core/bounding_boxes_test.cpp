// Bounding boxes: the documented cases, then independent oracles written
// here on seeded random cases: corners transformed one by one, a ray clipped
// against six half-spaces, a triangle clipped against the box's planes, and
// the separating-axis test of two boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "gl/core/bounding_boxes.h"
#include "gl/core/planes.h"
#include "gl/core/rotations.h"
#include "gl/core/vector_geometry.h"

using namespace gl;

namespace {

// Wraps VectorsEqual3 so each check below compares a pair of vectors in one call.
bool Same(const TVector3f& a, const TVector3f& b) { return VectorsEqual3(a, b); }

// A seeded std::mt19937, so every run draws the same cases; each test below takes its own seed and
// gets its own stream.
class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(engine_); }
  TVector3f Vector(float lo, float hi) { return {Uniform(lo, hi), Uniform(lo, hi), Uniform(lo, hi)}; }
  TAABB Box(float extent, float size) {
    // Each axis gets its centre in [-extent, extent] and its half-size in [0.1, size], so Min lies
    // below Max by at least 0.2. For example, centre 3 with half-size 2 gives [1, 5].
    const TVector3f c = Vector(-extent, extent), h = Vector(0.1f, size);
    return {SubtractVectors3(c, h), AddVectors3(c, h)};
  }

 private:
  std::mt19937 engine_;
};

// The part of the line origin + t·direction inside the box, by clipping
// against the six half-spaces: [t0, t1], empty when t0 > t1.
void ClipRay(const TVector3f& origin, const TVector3f& direction, const TAABB& box, double& t0, double& t1) {
  // With no constraint the whole line is inside; each half-space can only narrow [t0, t1].
  t0 = -INFINITY;
  t1 = INFINITY;
  for (int k = 0; k < 3; ++k) {
    // Half-spaces x ≥ min and x ≤ max as n·x ≤ d.
    const double normals[2] = {-1, 1};
    // The half-space x ≥ min is written as −x ≤ −min, which is why the minimum bound is negated.
    const double bounds[2] = {-box.Min[k], box.Max[k]};
    for (int s = 0; s < 2; ++s) {
      const double nd = normals[s] * direction[k];
      // excess is n·origin − d, positive when the origin lies outside this half-space; n·(origin +
      // t·direction) ≤ d becomes excess + t·nd ≤ 0.
      const double excess = normals[s] * origin[k] - bounds[s];
      if (nd == 0) {
        // A line parallel to the plane either meets it for every t or for none. With a non-zero
        // direction some other half-space sets a finite t1, so t0 = INFINITY leaves the interval
        // empty.
        if (excess > 0) t0 = INFINITY;
      } else if (nd > 0) {
        // A positive nd gives an upper bound on t. For example, origin x = −2, direction x = 1,
        // box [0, 1]: the max side gives t1 = 3 and the min side gives t0 = 2.
        t1 = std::min(t1, -excess / nd);
      } else {
        // Dividing by a negative nd flips the inequality, so this side bounds t from below.
        t0 = std::max(t0, -excess / nd);
      }
    }
  }
}

// The polygon of the triangle clipped by the planes x[k] ≥ min − margin and
// x[k] ≤ max + margin (Sutherland-Hodgman).
std::vector<std::array<double, 3>> ClipTriangle(const TVector3f& a, const TVector3f& b, const TVector3f& c,
                                                const TAABB& box, double margin) {
  // The polygon is carried in double, so its own rounding stays well under the 1e-5 margin used by
  // the caller.
  std::vector<std::array<double, 3>> polygon = {{a.X, a.Y, a.Z}, {b.X, b.Y, b.Z}, {c.X, c.Y, c.Z}};
  for (int k = 0; k < 3; ++k) {
    for (int side = 0; side < 2; ++side) {
      auto inside = [&](const std::array<double, 3>& p) {
        return side == 0 ? p[k] >= box.Min[k] - margin : p[k] <= box.Max[k] + margin;
      };
      const double bound = side == 0 ? box.Min[k] - margin : box.Max[k] + margin;
      std::vector<std::array<double, 3>> out;
      for (size_t i = 0; i < polygon.size(); ++i) {
        const auto& p = polygon[i];
        const auto& q = polygon[(i + 1) % polygon.size()];
        if (inside(p)) out.push_back(p);
        if (inside(p) != inside(q)) {
          // The two ends lie on opposite sides, so p[k] ≠ q[k] and the division is defined. For
          // example, p[k] = −1, q[k] = 3 and bound 0 give t = 0.25.
          const double t = (bound - p[k]) / (q[k] - p[k]);
          out.push_back({p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]), p[2] + t * (q[2] - p[2])});
        }
      }
      polygon = out;
      // Once every point is clipped away no later plane can bring any back, so the empty result
      // means no intersection.
      if (polygon.empty()) return polygon;
    }
  }
  return polygon;
}

// The signed separation of two boxes, A in its own frame, B placed in A's
// frame by a rotation and a translation (B's points p map to p·R + t): the
// largest gap over the fifteen axes of the separating-axis test (positive:
// apart).
double Separation(const TAABB& a, const TAABB& b, const TMatrix4f& bToA) {
  auto corners = [](const TAABB& box, const TMatrix4f* m) {
    std::array<std::array<double, 3>, 8> r;
    const TAABBCorners c = AABBToCorners(box);
    for (size_t i = 0; i < 8; ++i) {
      // A null matrix leaves A's corners in its own frame.
      const TVector3f p = m ? TransformPoint3(c[i], *m) : c[i];
      r[i] = {p.X, p.Y, p.Z};
    }
    return r;
  };
  const auto ca = corners(a, nullptr), cb = corners(b, &bToA);
  std::vector<std::array<double, 3>> axes;
  std::array<double, 3> ea[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, eb[3];
  for (int i = 0; i < 3; ++i) {
    // Points are row vectors mapped as p·R + t, so row i of bToA is the image of B's i-th unit
    // axis in A's frame.
    eb[i] = {bToA[i][0], bToA[i][1], bToA[i][2]};
    axes.push_back(ea[i]);
    axes.push_back(eb[i]);
  }
  // The nine cross products of the edge directions complete the fifteen axes.
  for (auto& u : ea)
    for (auto& v : eb) axes.push_back({u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]});
  double separation = -INFINITY;
  for (const auto& axis : axes) {
    const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    // Parallel edges give a near-zero cross product with no direction to project on.
    if (length < 1e-6) continue;
    auto extent = [&](const std::array<std::array<double, 3>, 8>& c, double& lo, double& hi) {
      lo = INFINITY;
      hi = -INFINITY;
      for (const auto& p : c) {
        // Dividing by the length makes the gaps on different axes comparable distances.
        const double d = (p[0] * axis[0] + p[1] * axis[1] + p[2] * axis[2]) / length;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
      }
    };
    double la, ha, lb, hb;
    extent(ca, la, ha);
    extent(cb, lb, hb);
    // The gap is positive when B's interval lies wholly above or below A's. A positive maximum
    // means some axis separates the boxes; a negative one means they overlap on every axis.
    separation = std::max(separation, std::max(lb - ha, la - hb));
  }
  return separation;
}

}  // namespace

TEST(BoundingBoxes, Cases) {
  const TAABB box = {{0, 0, 0}, {1, 2, 3}};
  const THmgBoundingBox hmg = BoundingBoxFromAABB(box);
  const TVector4f corner0 = hmg.BBox[0], corner6 = hmg.BBox[6];
  // Corner 0 holds the maximum on every axis and corner 6 the minimum, both with W = 1.
  EXPECT_TRUE(corner0.X == 1 && corner0.Y == 2 && corner0.Z == 3 && corner0.W == 1);
  EXPECT_TRUE(corner6.X == 0 && corner6.Y == 0 && corner6.Z == 0 && corner6.W == 1);
  const TAABB back = AABBFromBoundingBox(hmg);
  EXPECT_TRUE(Same(back.Min, box.Min) && Same(back.Max, box.Max));
  // The corner order of the 8-corner box.
  const int extremes[8][3] = {{1, 1, 1}, {1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}, {0, 0, 1}, {0, 0, 0}, {0, 1, 0}};
  for (int i = 0; i < 8; ++i)
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(hmg.BBox[i][k], extremes[i][k] ? box.Max[k] : box.Min[k]) << "corner " << i << ", axis " << k;
  EXPECT_TRUE(SameBoundingBoxes(hmg, BoundingBoxFromAABB(box)));
  EXPECT_FALSE(SameBoundingBoxes(hmg, NullBoundingBox));

  // The null box enlarged by a box at positive coordinates keeps its
  // minimum faces at 0.
  THmgBoundingBox grown = NullBoundingBox, result;
  EnlargeBoundingBox(grown, BoundingBoxFromAABB({{2, 3, 4}, {5, 6, 7}}), result);
  const TAABB enlarged = AABBFromBoundingBox(result);
  EXPECT_TRUE(Same(enlarged.Min, {0, 0, 0}));
  EXPECT_TRUE(Same(enlarged.Max, {5, 6, 7}));
  THmgBoundingBox shifted = hmg;
  ShiftBoundingBox(shifted, {1, 1, 1});
  EXPECT_TRUE(Same(AABBFromBoundingBox(shifted).Min, {1, 1, 1}));

  float tNear, tFar;
  EXPECT_FALSE(RayHitsAABB({5, 1, 1}, {0, 0, 1}, box, tNear, tFar)) << "parallel, outside the X slab";
  EXPECT_TRUE(RayHitsAABB({0.5f, 1, 1}, {0, 0, 1}, box, tNear, tFar)) << "from inside";
  EXPECT_TRUE(tNear < 0 && tFar > 0);
  // From z = 1 at unit speed along +Z, the face z = 3 is reached at t = 2.
  EXPECT_FLOAT_EQ(tFar, 2);
  // The origin at z = 5 is past the maximum z of 3 and moves away, so the whole slab lies at
  // negative t.
  EXPECT_FALSE(RayHitsAABB({0.5f, 1, 5}, {0, 0, 1}, box, tNear, tFar)) << "the box behind";

  // Boxes touching on the face x = 1 count as overlapping, while a gap of 0.01 does not.
  EXPECT_TRUE(AABBsOverlap(box, {{1, 0, 0}, {2, 2, 3}})) << "sharing a face";
  EXPECT_FALSE(AABBsOverlap(box, {{1.01f, 0, 0}, {2, 2, 3}}));
  EXPECT_TRUE(PointInsideAABB({1, 2, 3}, box));
  EXPECT_FALSE(PointInsideAABB({1, 2, 3.001f}, box));

  EXPECT_TRUE(TriangleIntersectsAABB(box, {0.2f, 0.2f, 0.2f}, {0.8f, 0.3f, 0.5f}, {0.4f, 1.5f, 2.5f})) << "inside";
  EXPECT_FALSE(TriangleIntersectsAABB(box, {2, -1, -1}, {2, 5, -1}, {2, 0, 9})) << "its plane beside the box";
  EXPECT_TRUE(TriangleIntersectsAABB(box, {-5, -5, 1.5f}, {10, -5, 1.5f}, {-5, 10, 1.5f})) << "cutting through it";

  TAABB scaled = box;
  ScaleAABBByVector(scaled, {-1, 1, 1});
  // The X extent [0, 1] becomes Min.X = −0 and Max.X = −1, left in that order.
  EXPECT_GT(scaled.Min.X, scaled.Max.X) << "not re-ordered";
  TAABB merged = box;
  MergeAABB(merged, {{-1, 5, 1}, {0, 6, 2}});
  EXPECT_TRUE(Same(merged.Min, {-1, 0, 0}) && Same(merged.Max, {1, 6, 3}));
  TAABB moved = box;
  ShiftAABB(moved, {1, 1, 1});
  EXPECT_TRUE(Same(moved.Max, {2, 3, 4}));
  // Each face's plane passes through its four corners.
  const TAABBCorners corners = AABBToCorners(box);
  const std::array<TVector4f, 6> planes = PlanesOfAABBFaces(corners);
  for (int f = 0; f < 6; ++f) {
    EXPECT_NEAR(LengthOfVector4(planes[static_cast<size_t>(f)]), 1, 1e-6);
    for (int corner : AABBFaces[f])
      EXPECT_NEAR(PlaneEvaluatePoint3(planes[static_cast<size_t>(f)], corners[static_cast<size_t>(corner)]), 0, 1e-6)
          << "face " << f;
  }
  float lo, hi;
  MinMaxOfThree(lo, hi, 3, -1, 2);
  EXPECT_TRUE(lo == -1 && hi == 3);

  // A stick through a box: no corner of either lies in the other, and only
  // the stick's edges cross the box's faces.
  const TAABB cube = {{-5, -5, -5}, {5, 5, 5}};
  const TAABB stick = {{-0.5f, -0.5f, -20}, {0.5f, 0.5f, 20}};
  // Both argument orders must succeed, because no corner of either box lies inside the other.
  EXPECT_TRUE(TransformedAABBsIntersect(cube, stick, IdentityMatrix, IdentityMatrix));
  EXPECT_TRUE(TransformedAABBsIntersect(stick, cube, IdentityMatrix, IdentityMatrix));
  const TMatrix4f away = BuildTranslationMatrix3({20, 0, 0});
  // With the stick moved by 20 its X extent is [19.5, 20.5], beyond the cube's face at 5.
  EXPECT_FALSE(TransformedAABBsIntersect(cube, stick, InvertedMatrix(away), away));
}

TEST(BoundingBoxes, TransformsAndRaysAgainstOracles) {
  Random random(81);
  for (int k = 0; k < 500; ++k) {
    const std::string what = "case " + std::to_string(k);
    TAABB box = random.Box(10, 5);
    const TMatrix4f m = MultiplyMatrices(
        MultiplyMatrices(BuildScaleMatrix3(random.Vector(-2, 2)),
                         QuaternionToMatrix(QuaternionFromAngleAxis(random.Uniform(0, 360), random.Vector(-1, 1)))),
        BuildTranslationMatrix3(random.Vector(-10, 10)));
    // The box of the eight transformed corners.
    TAABB expected;
    bool first = true;
    for (const TVector3f& c : AABBToCorners(box)) {
      const TVector3f p = TransformPoint3(c, m);
      // The first corner seeds the box, and adding that same corner again changes nothing.
      if (first) expected = {p, p};
      AddPointToAABB(expected, p);
      first = false;
    }
    TAABB transformed = box;
    TransformAABBByMatrix(transformed, m);
    EXPECT_TRUE(Same(transformed.Min, expected.Min) && Same(transformed.Max, expected.Max)) << what;
    THmgBoundingBox hmg = BoundingBoxFromAABB(box);
    TransformBoundingBoxByMatrix(hmg, m);
    const TAABB fromHmg = AABBFromBoundingBox(hmg);
    EXPECT_TRUE(Same(fromHmg.Min, expected.Min) && Same(fromHmg.Max, expected.Max)) << what;

    // Rays: the slab test against clipping by the six half-spaces.
    TVector3f direction = random.Vector(-1, 1);
    // Every fifth case zeroes one direction component to reach the parallel branch of both tests.
    if (k % 5 == 0) direction[k % 3] = 0;
    const TVector3f origin = random.Vector(-20, 20);
    double t0, t1;
    ClipRay(origin, direction, box, t0, t1);
    // A hit needs a non-empty interval that does not lie wholly behind the origin.
    const bool expectedHit = t0 <= t1 && t1 >= 0;
    // Rays that graze the box or leave it almost at the origin are skipped, because float and
    // double answers may differ there.
    if (std::isfinite(t0) && std::isfinite(t1) && std::fabs(t1 - t0) < 1e-3) continue;
    if (std::isfinite(t1) && std::fabs(t1) < 1e-3) continue;
    float tNear, tFar;
    EXPECT_EQ(RayHitsAABB(origin, direction, box, tNear, tFar), expectedHit) << what;
    if (expectedHit) {
      // The tolerance is 1e-3 of |t|, and never less than 1e-3.
      EXPECT_NEAR(tNear, t0, 1e-3 * std::max(1.0, std::fabs(t0))) << what;
      EXPECT_NEAR(tFar, t1, 1e-3 * std::max(1.0, std::fabs(t1))) << what;
    }
  }
}

TEST(BoundingBoxes, TrianglesAgainstClipping) {
  Random random(82);
  int hits = 0, misses = 0;
  for (int k = 0; k < 3000; ++k) {
    const TAABB box = random.Box(2, 2);
    const TVector3f a = random.Vector(-5, 5), b = random.Vector(-5, 5), c = random.Vector(-5, 5);
    // A case within 1e-5 of a face is skipped.
    const bool grown = !ClipTriangle(a, b, c, box, 1e-5).empty();
    const bool shrunk = !ClipTriangle(a, b, c, box, -1e-5).empty();
    // When the grown and shrunk boxes disagree, the triangle lies within 1e-5 of a face and either
    // answer could be right.
    if (grown != shrunk) continue;
    EXPECT_EQ(TriangleIntersectsAABB(box, a, b, c), grown) << "case " << k;
    (grown ? hits : misses)++;
  }
  // Requiring many cases of each outcome means a function that always answers the same way still
  // fails.
  EXPECT_GT(hits, 300);
  EXPECT_GT(misses, 300);
}

TEST(BoundingBoxes, TransformedBoxesAgainstSeparatingAxes) {
  Random random(83);
  int hits = 0, misses = 0;
  for (int k = 0; k < 2000; ++k) {
    // Every fourth case lets B reach half-sizes of 8, which gives long boxes that can cross A with
    // no corner inside it.
    const TAABB a = random.Box(1, 3), b = random.Box(1, k % 4 == 0 ? 8 : 3);
    const TMatrix4f bToA =
        MultiplyMatrices(QuaternionToMatrix(QuaternionFromAngleAxis(random.Uniform(0, 360), random.Vector(-1, 1))),
                         BuildTranslationMatrix3(random.Vector(-6, 6)));
    // TransformedAABBsIntersect takes both directions of the mapping, so the inverse is passed
    // beside bToA.
    const TMatrix4f aToB = InvertedMatrix(bToA);
    const double separation = Separation(a, b, bToA);
    // Boxes within 1e-4 of touching are skipped, since rounding could decide them either way.
    if (std::fabs(separation) < 1e-4) continue;
    EXPECT_EQ(TransformedAABBsIntersect(a, b, aToB, bToA), separation < 0) << "case " << k << ", " << separation;
    (separation < 0 ? hits : misses)++;
  }
  EXPECT_GT(hits, 200);
  EXPECT_GT(misses, 200);
}
