/*
 * Implements plane, ray, triangle, sphere and frustum geometry on the engine's single-precision
 * vectors, reducing 4-component points to X, Y and Z where only 3D matters. Intersection points
 * are start + t·vector. The triangle test is the Möller–Trumbore method, and the frustum planes
 * are sums and differences of matrix columns.
 */
#include "gl/core/planes.h"

#include <cmath>

#include "gl/core/vector_geometry.h"

namespace gl {

namespace {

TVector3f Xyz(const TVector4f& v) { return {v.X, v.Y, v.Z}; }

// Column j of a row-indexed matrix: with points multiplied as rows, component j of p × m is p ·
// column j, which FrustumPlanesFromMatrix combines.
TVector4f Column(const TMatrix4f& m, int j) { return {m[0][j], m[1][j], m[2][j], m[3][j]}; }

}  // namespace

TVector3f TriangleNormal3(const TVector3f& p1, const TVector3f& p2, const TVector3f& p3) {
  TVector3f n = CrossProduct3(SubtractVectors3(p2, p1), SubtractVectors3(p3, p1));
  NormalizeVector3InPlace(n);
  return n;
}

TVector3f TriangleNormal4(const TVector4f& p1, const TVector4f& p2, const TVector4f& p3) {
  return TriangleNormal3(Xyz(p1), Xyz(p2), Xyz(p3));
}

// d = −p1 · n puts p1, and so p2 and p3, on the plane. Example: (0,0,1), (1,0,1) and (0,1,1) give
// n = (0,0,1) and d = −1, the plane z = 1.
TVector4f PlaneFromPoints(const TVector3f& p1, const TVector3f& p2, const TVector3f& p3) {
  const TVector3f n = TriangleNormal3(p1, p2, p3);
  return {n.X, n.Y, n.Z, -DotProduct3(p1, n)};
}

void NormalizePlane(TVector4f& plane) { ScaleVector4InPlace(plane, 1 / LengthOfVector4(plane)); }

float PlaneEvaluatePoint4(const TVector4f& plane, const TVector4f& p) {
  return plane.X * p.X + plane.Y * p.Y + plane.Z * p.Z + plane.W;
}

float PointPlaneOffset(const TVector3f& p, const TVector3f& planePoint, const TVector3f& planeNormal) {
  return DotProduct3(SubtractVectors3(p, planePoint), planeNormal);
}

bool PointInFrontOfPlane(const TVector3f& p, const TVector3f& planePoint, const TVector3f& planeNormal) {
  return PointPlaneOffset(p, planePoint, planeNormal) > 0;
}

bool RayHitsPlane(const TVector4f& rayStart, const TVector4f& rayVector, const TVector4f& planePoint,
                  const TVector4f& planeNormal, TVector4f* intersection) {
  // Four-component dot products, so the W of rayVector and planeNormal count as well.
  const float d = DotProduct4(rayVector, planeNormal);
  const bool notParallel = std::fabs(d) > SmallThreshold;
  if (!notParallel || !intersection) return notParallel;
  // t solves (start + t·vector − planePoint) · n = 0; t ≤ 0 rejects a plane behind the start or
  // through it.
  const float t = DotProduct4(SubtractVectors4(planePoint, rayStart), planeNormal) * (1 / d);
  if (t <= 0) return false;
  *intersection = CombineVectors4(rayStart, rayVector, t);
  return true;
}

int LineHitsPlane(const TVector4f& point, const TVector4f& direction, const TVector4f& plane,
                  TVector4f* intersection) {
  const float a = DotProduct4(plane, direction);
  const float b = PlaneEvaluatePoint4(plane, point);
  // Exact comparison: a nearly parallel line gives a distant point rather than 0.
  if (a == 0) return b == 0 ? -1 : 0;
  // Example: plane (0,0,1,−2), point at the origin, direction (0,0,1,0): a = 1 and b = −2, so t =
  // 2 and the point has z = 2.
  if (intersection) *intersection = CombineVectors4(point, direction, -b / a);
  return 1;
}

bool RayHitsTriangle(const TVector4f& rayStart, const TVector4f& rayVector, const TVector3f& p1, const TVector3f& p2,
                     const TVector3f& p3, TVector4f* intersection, TVector4f* normal) {
  // det near zero means the ray runs parallel to the triangle's plane. Both faces are hit, since
  // det may have either sign.
  const TVector3f e1 = SubtractVectors3(p2, p1);
  const TVector3f e2 = SubtractVectors3(p3, p1);
  const TVector3f direction = Xyz(rayVector);
  const TVector3f pv = CrossProduct3(direction, e2);
  const float det = DotProduct3(e1, pv);
  if (det > -SmallThreshold && det < SmallThreshold) return false;
  const float inv = 1 / det;
  const TVector3f tv = SubtractVectors3(Xyz(rayStart), p1);
  // u and v are the barycentric weights of p2 and p3 at the hit; u ≥ 0, v ≥ 0 and u + v ≤ 1 keep
  // it inside, boundary included.
  const float u = DotProduct3(tv, pv) * inv;
  if (u < 0 || u > 1) return false;
  const TVector3f qv = CrossProduct3(tv, e1);
  const float v = inv * DotProduct3(direction, qv);
  if (v < 0 || u + v > 1) return false;
  const float t = inv * DotProduct3(e2, qv);
  if (t <= 0) return false;
  if (intersection) *intersection = CombineVectors4(rayStart, rayVector, t);
  if (normal) {
    const TVector3f n = CrossProduct3(e1, e2);
    *normal = {n.X, n.Y, n.Z, 0};
  }
  return true;
}

int RayHitsSphere(const TVector4f& rayStart, const TVector4f& rayVector, const TVector4f& centre, float radius,
                  TVector4f& intersection1, TVector4f& intersection2) {
  const TVector3f start = Xyz(rayStart), direction = Xyz(rayVector), c = Xyz(centre);
  // p is the parameter of the ray's point nearest the centre, and e below is half the chord.
  // Example: start at the origin, vector (1,0,0), centre (5,0,0), radius 1: p = 5, d2 = 1, e = 1,
  // hits at 4 and 6.
  const float p = DotProduct3(SubtractVectors3(c, start), direction);
  TVector3f nearest = start;
  AddScaledToVector3(nearest, direction, p);
  const float d2 = radius * radius - SquaredDistanceBetween3(c, nearest);
  if (d2 < 0) return 0;
  // Exactly tangent: one touching point, reported only when it lies ahead.
  if (d2 == 0) {
    if (p <= 0) return 0;
    intersection1 = CombineVectors4(rayStart, rayVector, p);
    return 1;
  }
  const float e = std::sqrt(d2);
  if (p >= e) {
    intersection1 = CombineVectors4(rayStart, rayVector, p - e);
    intersection2 = CombineVectors4(rayStart, rayVector, p + e);
    return 2;
  }
  // The entry p − e is behind and the exit is not, so the start lies inside the sphere.
  if (p + e >= 0) {
    intersection1 = CombineVectors4(rayStart, rayVector, p + e);
    return 1;
  }
  return 0;
}

float ApparentSphereRadius(float distance, float radius) {
  const float d2 = distance * distance;
  const float r2 = radius * radius;
  const float f = std::sqrt(d2 - r2);
  // k reduces to r²/f, so the result is r·d/f. Example: distance 2, radius 1: f = √3, k = 1/√3,
  // result 2/√3 ≈ 1.155.
  const float k = (d2 + r2 - f * f) / (2 * f);
  return std::sqrt(r2 + k * k);
}

TFrustum FrustumPlanesFromMatrix(const TMatrix4f& m) {
  const TVector4f c0 = Column(m, 0), c1 = Column(m, 1), c2 = Column(m, 2), c3 = Column(m, 3);
  // With clip = p × m and w = p · c3, a point is inside when −w ≤ x, y, z ≤ w. Each bound gives c3
  // ± cj ≥ 0, so the normals point inwards; bottom is c3 + c1 and top c3 − c1.
  TFrustum f = {AddVectors4(c3, c0),      SubtractVectors4(c3, c1), SubtractVectors4(c3, c0),
                AddVectors4(c3, c1),      AddVectors4(c3, c2),      SubtractVectors4(c3, c2)};
  for (TVector4f* plane : {&f.pLeft, &f.pTop, &f.pRight, &f.pBottom, &f.pNear, &f.pFar}) NormalizePlane(*plane);
  return f;
}

}  // namespace gl
