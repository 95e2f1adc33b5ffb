/*
 * Builds, moves and tests boxes in two forms: THmgBoundingBox, eight homogeneous corners whose
 * faces are written through the BoxFaceAxis and BoxFaceCorners tables, and TAABB, a Min and a Max
 * corner. Conversions go both ways, and AABBs grow by points and by other boxes. The tests cover
 * points, rays, two boxes each seen through a matrix, and triangles, the last by separating axes
 * about the box's centre.
 */
#include "gl/core/bounding_boxes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "gl/core/planes.h"
#include "gl/core/vector_geometry.h"

namespace gl {

namespace {

// Inclusive range test with its ends in either order: Between(2, 5, 1) is true, so edge and face
// spans need no sorting.
bool Between(float x, float a, float b) { return a <= b ? (x >= a && x <= b) : (x >= b && x <= a); }

// Whether an edge of one box (its corners in the other's frame) crosses a
// face of the other: the crossing point of the edge's line and the face's
// plane lies on the edge and within the face, axis by axis.
bool EdgesCrossFaces(const TAABBCorners& edgeCorners, const TAABBCorners& faceCorners) {
  const std::array<TVector4f, 6> planes = PlanesOfAABBFaces(faceCorners);
  for (const auto& edge : AABBEdges) {
    const TVector3f& p = edgeCorners[static_cast<size_t>(edge[0])];
    const TVector3f& q = edgeCorners[static_cast<size_t>(edge[1])];
    const TVector4f point = {p.X, p.Y, p.Z, 0};
    const TVector4f direction = {q.X - p.X, q.Y - p.Y, q.Z - p.Z, 0};
    for (int f = 0; f < 6; ++f) {
      TVector4f hit;
      if (LineHitsPlane(point, direction, planes[static_cast<size_t>(f)], &hit) != 1) continue;
      // The face's corners come straight from AABBToCorners, so the face is axis-aligned and the
      // span between its first and third corners in AABBFaces bounds the hit axis by axis.
      const TVector3f& first = faceCorners[static_cast<size_t>(AABBFaces[f][0])];
      const TVector3f& third = faceCorners[static_cast<size_t>(AABBFaces[f][2])];
      bool inside = true;
      for (int k = 0; k < 3 && inside; ++k) inside = Between(hit[k], p[k], q[k]) && Between(hit[k], first[k], third[k]);
      if (inside) return true;
    }
  }
  return false;
}

// Whether any of the corners, transformed by m, lies in a.
bool CornerInside(const TAABBCorners& corners, const TMatrix4f& m, const TAABB& a, TAABBCorners& transformed) {
  bool inside = false;
  // The out array gets all eight corners; the caller only reads it after a false result, when the
  // edge tests need every corner.
  for (size_t i = 0; i < 8; ++i) {
    transformed[i] = TransformPoint3(corners[i], m);
    inside = inside || PointInsideAABB(transformed[i], a);
  }
  return inside;
}

}  // namespace

void SetBoundingBoxPlane(THmgBoundingBox& box, int face, float value) {
  // Writes value on the face's axis into each corner listed for that face and sets its W to 1; the
  // other two coordinates stay.
  const int axis = BoxFaceAxis[face];
  for (int corner : BoxFaceCorners[face]) {
    box.BBox[corner][axis] = value;
    box.BBox[corner].W = 1;
  }
}

THmgBoundingBox BoundingBoxFromAABB(const TAABB& aabb) {
  // Face 2·axis takes Max and face 2·axis+1 takes Min, the same pairing EnlargeBoundingBox reads.
  THmgBoundingBox box = NullBoundingBox;
  for (int axis = 0; axis < 3; ++axis) {
    SetBoundingBoxPlane(box, 2 * axis, aabb.Max[axis]);
    SetBoundingBoxPlane(box, 2 * axis + 1, aabb.Min[axis]);
  }
  return box;
}

TAABB AABBFromBoundingBox(const THmgBoundingBox& box) {
  // Seeded with corner 0 rather than infinities; W is ignored.
  const TVector3f first = {box.BBox[0].X, box.BBox[0].Y, box.BBox[0].Z};
  TAABB a = {first, first};
  for (int i = 1; i < 8; ++i) AddPointToAABB(a, {box.BBox[i].X, box.BBox[i].Y, box.BBox[i].Z});
  return a;
}

bool SameBoundingBoxes(const THmgBoundingBox& a, const THmgBoundingBox& b) {
  // Compares raw bytes, so +0 and -0 differ while NaNs with the same bits compare equal.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

void EnlargeBoundingBox(THmgBoundingBox& a, const THmgBoundingBox& b, THmgBoundingBox& result) {
  // A corner of b beyond any corner of a's max or min face on an axis moves that whole face to it;
  // a itself changes, then is copied to result. With a's max-X face at 1 and a b corner at X = 3,
  // every max-X corner becomes 3.
  for (const TVector4f& corner : b.BBox) {
    for (int axis = 0; axis < 3; ++axis) {
      const int maxFace = 2 * axis, minFace = 2 * axis + 1;
      const float v = corner[axis];
      if (std::any_of(std::begin(BoxFaceCorners[maxFace]), std::end(BoxFaceCorners[maxFace]),
                      [&](int c) { return v > a.BBox[c][axis]; }))
        SetBoundingBoxPlane(a, maxFace, v);
      if (std::any_of(std::begin(BoxFaceCorners[minFace]), std::end(BoxFaceCorners[minFace]),
                      [&](int c) { return v < a.BBox[c][axis]; }))
        SetBoundingBoxPlane(a, minFace, v);
    }
  }
  result = a;
}

void TransformBoundingBoxByMatrix(THmgBoundingBox& box, const TMatrix4f& m) {
  for (TVector4f& corner : box.BBox) corner = TransformVector4(corner, m);
}

void ShiftBoundingBox(THmgBoundingBox& box, const TVector3f& offset) {
  // Resets W to 1 on each corner, unlike TransformBoundingBoxByMatrix, which keeps the W the
  // matrix gives.
  for (TVector4f& corner : box.BBox) corner = {corner.X + offset.X, corner.Y + offset.Y, corner.Z + offset.Z, 1};
}

void MergeAABB(TAABB& a, const TAABB& b) {
  for (int k = 0; k < 3; ++k) {
    if (b.Min[k] < a.Min[k]) a.Min[k] = b.Min[k];
    if (b.Max[k] > a.Max[k]) a.Max[k] = b.Max[k];
  }
}

void AddPointToAABB(TAABB& a, const TVector3f& p) {
  for (int k = 0; k < 3; ++k) {
    if (p[k] < a.Min[k]) a.Min[k] = p[k];
    if (p[k] > a.Max[k]) a.Max[k] = p[k];
  }
}

void TransformAABBByMatrix(TAABB& a, const TMatrix4f& m) {
  // All eight corners are transformed and bounded, so a rotated box gets the axis-aligned box
  // enclosing it, which can be larger than the original.
  const TVector3f lo = a.Min, hi = a.Max;
  const TVector3f first = TransformPoint3(lo, m);
  TAABB r = {first, first};
  const TVector3f others[7] = {{lo.X, lo.Y, hi.Z}, {lo.X, hi.Y, lo.Z}, {lo.X, hi.Y, hi.Z}, {hi.X, lo.Y, lo.Z},
                               {hi.X, lo.Y, hi.Z}, {hi.X, hi.Y, lo.Z}, {hi.X, hi.Y, hi.Z}};
  for (const TVector3f& corner : others) AddPointToAABB(r, TransformPoint3(corner, m));
  a = r;
}

void ScaleAABBByVector(TAABB& a, const TVector3f& v) {
  MultiplyComponents3InPlace(a.Min, v);
  MultiplyComponents3InPlace(a.Max, v);
}

void ShiftAABB(TAABB& a, const TVector3f& v) {
  AddToVector3(a.Min, v);
  AddToVector3(a.Max, v);
}

TAABBCorners AABBToCorners(const TAABB& a) {
  const TVector3f& lo = a.Min;
  const TVector3f& hi = a.Max;
  // Corners 0 to 3 go round the Min.Z face as (lo,lo), (hi,lo), (hi,hi), (lo,hi) in X and Y;
  // corners 4 to 7 repeat them at Max.Z, so corner i + 4 lies above corner i.
  return {{{lo.X, lo.Y, lo.Z}, {hi.X, lo.Y, lo.Z}, {hi.X, hi.Y, lo.Z}, {lo.X, hi.Y, lo.Z},
           {lo.X, lo.Y, hi.Z}, {hi.X, lo.Y, hi.Z}, {hi.X, hi.Y, hi.Z}, {lo.X, hi.Y, hi.Z}}};
}

std::array<TVector4f, 6> PlanesOfAABBFaces(const TAABBCorners& corners) {
  std::array<TVector4f, 6> planes;
  for (size_t f = 0; f < 6; ++f)
    planes[f] = PlaneFromPoints(corners[static_cast<size_t>(AABBFaces[f][0])],
                                corners[static_cast<size_t>(AABBFaces[f][1])],
                                corners[static_cast<size_t>(AABBFaces[f][2])]);
  return planes;
}

bool PointInsideAABB(const TVector3f& p, const TAABB& a) {
  return p.X >= a.Min.X && p.X <= a.Max.X && p.Y >= a.Min.Y && p.Y <= a.Max.Y && p.Z >= a.Min.Z && p.Z <= a.Max.Z;
}

bool AABBsOverlap(const TAABB& a, const TAABB& b) {
  // Boxes that only touch overlap, since only a strict gap on some axis separates them.
  for (int k = 0; k < 3; ++k)
    if (a.Min[k] > b.Max[k] || b.Min[k] > a.Max[k]) return false;
  return true;
}

bool RayHitsAABB(const TVector3f& origin, const TVector3f& direction, const TAABB& a, float& tNear, float& tFar) {
  // Slab test narrowing [tNear, tFar] axis by axis. Origin 0, direction (1,0,0), box X in [2,4]
  // and Y, Z in [-1,1] give tNear 2 and tFar 4; an origin inside gives a negative tNear.
  tNear = -std::numeric_limits<float>::infinity();
  tFar = std::numeric_limits<float>::infinity();
  for (int k = 0; k < 3; ++k) {
    if (direction[k] != 0) {
      const float r = 1 / direction[k];
      float t1 = (a.Min[k] - origin[k]) * r;
      float t2 = (a.Max[k] - origin[k]) * r;
      if (t1 > t2) std::swap(t1, t2);
      if (t1 > tNear) tNear = t1;
      if (t2 < tFar) tFar = t2;
      // Fails when the slabs stop overlapping or the span lies wholly behind the origin; tNear and
      // tFar then hold the values reached so far.
      if (tNear > tFar || tFar < 0) return false;
    } else if (origin[k] < a.Min[k] || origin[k] > a.Max[k]) {
      return false;
    }
  }
  return true;
}

bool TransformedAABBsIntersect(const TAABB& a, const TAABB& b, const TMatrix4f& aToB, const TMatrix4f& bToA) {
  // The corner tests run first; each also fills the transformed corners the edge tests below use.
  const TAABBCorners cornersA = AABBToCorners(a);
  const TAABBCorners cornersB = AABBToCorners(b);
  TAABBCorners bInA, aInB;
  if (CornerInside(cornersB, bToA, a, bInA)) return true;
  if (CornerInside(cornersA, aToB, b, aInB)) return true;
  // A's edges against B's faces, in B's frame; then, so that a box passing
  // through the other without a corner inside it is not missed, B's edges
  // against A's faces, in A's frame.
  return EdgesCrossFaces(aInB, cornersB) || EdgesCrossFaces(bInA, cornersA);
}

void MinMaxOfThree(float& min, float& max, float x0, float x1, float x2) {
  min = std::min({x0, x1, x2});
  max = std::max({x0, x1, x2});
}

bool PlaneBoxOverlap(const TVector3f& normal, const TVector3f& halfSize, float d) {
  TVector3f vmin, vmax;
  for (int k = 0; k < 3; ++k) {
    // vmin is the box corner furthest against the normal and vmax the one furthest along it; the
    // origin-centred box meets the plane when vmin is not above it and vmax not below.
    if (normal[k] > 0) {
      vmin[k] = -halfSize[k];
      vmax[k] = halfSize[k];
    } else {
      vmin[k] = halfSize[k];
      vmax[k] = -halfSize[k];
    }
  }
  if (DotProduct3(normal, vmin) + d > 0) return false;
  return DotProduct3(normal, vmax) + d >= 0;
}

bool TriangleIntersectsAABB(const TAABB& a, const TVector3f& v0, const TVector3f& v1, const TVector3f& v2) {
  const TVector3f centre = AddVectors3(ScaledCopy3(a.Min, 0.5f), ScaledCopy3(a.Max, 0.5f));
  const TVector3f h = SubtractVectors3(ScaledCopy3(a.Max, 0.5f), ScaledCopy3(a.Min, 0.5f));
  const TVector3f p[3] = {SubtractVectors3(v0, centre), SubtractVectors3(v1, centre), SubtractVectors3(v2, centre)};
  const TVector3f edges[3] = {SubtractVectors3(p[1], p[0]), SubtractVectors3(p[2], p[1]), SubtractVectors3(p[0], p[2])};

  // Nine axes, edge × X, Y, Z; of the three vertices the two whose
  // projections differ (for each edge, its first end and the opposite one).
  struct TAxisTest {
    int edge, axis, first, second;
  };
  static constexpr TAxisTest Tests[9] = {{0, 0, 0, 2}, {0, 1, 0, 2}, {0, 2, 1, 2}, {1, 0, 0, 2}, {1, 1, 0, 2},
                                         {1, 2, 0, 1}, {2, 0, 0, 1}, {2, 1, 0, 1}, {2, 2, 1, 2}};
  for (const TAxisTest& t : Tests) {
    const TVector3f& e = edges[t.edge];
    // The axis edge × unit axis t.axis, and the box's radius along it.
    const int u = (t.axis + 1) % 3, w = (t.axis + 2) % 3;
    // Edge (1,0,0) with axis Y gives u = 2, w = 0, so project(v) is v.Z and radius is h.Z: the two
    // chosen vertices' Z span is tested against the box's.
    auto project = [&](const TVector3f& v) { return e[w] * v[u] - e[u] * v[w]; };
    const float a0 = project(p[t.first]), a1 = project(p[t.second]);
    const float radius = std::fabs(e[w]) * h[u] + std::fabs(e[u]) * h[w];
    if (std::min(a0, a1) > radius || std::max(a0, a1) < -radius) return false;
  }

  for (int k = 0; k < 3; ++k) {
    float min, max;
    MinMaxOfThree(min, max, p[0][k], p[1][k], p[2][k]);
    if (min > h[k] || max < -h[k]) return false;
  }

  // The plane passes through p[0]; a degenerate triangle gives a zero normal, which
  // PlaneBoxOverlap accepts, leaving the twelve axes above to decide.
  const TVector3f normal = CrossProduct3(edges[0], edges[1]);
  return PlaneBoxOverlap(normal, h, -DotProduct3(normal, p[0]));
}

}  // namespace gl
