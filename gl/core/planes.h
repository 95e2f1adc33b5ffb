#pragma once
// Planes, the intersections of rays and lines with planes, triangles and
// spheres, and the frustum of a view with its sphere culling test.  A plane is
// a TVector4f (a, b, c, d): normal (a, b, c), offset d, positive on the side
// the normal points to.  Singles; nothing allocates.
#include "gl/core/vector_types.h"

namespace gl {

// The normalised (p2 − p1) × (p3 − p1); a degenerate triangle gives zero.
TVector3f TriangleNormal3(const TVector3f& p1, const TVector3f& p2, const TVector3f& p3);
// The same on the X, Y and Z of the points.
TVector3f TriangleNormal4(const TVector4f& p1, const TVector4f& p2, const TVector4f& p3);
TVector4f PlaneFromPoints(const TVector3f& p1, const TVector3f& p2, const TVector3f& p3);
// All four values divided by the length of the normal.
void NormalizePlane(TVector4f& plane);
inline float PlaneEvaluatePoint3(const TVector4f& plane, const TVector3f& p) {
  return plane.X * p.X + plane.Y * p.Y + plane.Z * p.Z + plane.W;
}
// The point's W is not read.
float PlaneEvaluatePoint4(const TVector4f& plane, const TVector4f& p);
// (p − planePoint) · planeNormal.
float PointPlaneOffset(const TVector3f& p, const TVector3f& planePoint, const TVector3f& planeNormal);
bool PointInFrontOfPlane(const TVector3f& p, const TVector3f& planePoint, const TVector3f& planeNormal);

// The ray from rayStart along rayVector against the plane through planePoint
// with normal planeNormal: False when parallel within 1e-30.  Without an
// output point a plane behind the start also answers True; with one, only a
// plane ahead does, and the point is written.
bool RayHitsPlane(const TVector4f& rayStart, const TVector4f& rayVector, const TVector4f& planePoint,
                  const TVector4f& planeNormal, TVector4f* intersection = nullptr);
// 1: one intersection point (written when asked for); 0: a line parallel to
// the plane; −1: a line lying in it.
int LineHitsPlane(const TVector4f& point, const TVector4f& direction, const TVector4f& plane,
                  TVector4f* intersection = nullptr);
// True for a hit strictly ahead of the start, edges and vertices included;
// the normal written is (p2 − p1) × (p3 − p1), not normalised, W = 0.
bool RayHitsTriangle(const TVector4f& rayStart, const TVector4f& rayVector, const TVector3f& p1, const TVector3f& p2,
                     const TVector3f& p3, TVector4f* intersection = nullptr, TVector4f* normal = nullptr);
// The number of intersections ahead of the start (rayVector of unit length):
// 2 (entry, exit), 1 (from inside: the exit; tangent: the touching point) or 0.
int RayHitsSphere(const TVector4f& rayStart, const TVector4f& rayVector, const TVector4f& centre, float radius,
                  TVector4f& intersection1, TVector4f& intersection2);
// The radius of the disc a sphere covers seen from distance of its centre
// (distance above radius).
float ApparentSphereRadius(float distance, float radius);

// The six planes of the view volume of m = model-view × projection,
// normalised, normals inside.
TFrustum FrustumPlanesFromMatrix(const TMatrix4f& m);
// True when the centre lies more than radius outside one of the planes.  All
// six are evaluated, without branches: culling runs per object and frame.
inline bool SphereOutsideFrustum(const TVector3f& centre, float radius, const TFrustum& frustum) {
  const float m = -radius;
  auto outside = [&](const TVector4f& plane) { return static_cast<int>(PlaneEvaluatePoint3(plane, centre) < m); };
  return (outside(frustum.pLeft) | outside(frustum.pTop) | outside(frustum.pRight) | outside(frustum.pBottom) |
          outside(frustum.pNear) | outside(frustum.pFar)) != 0;
}

}  // namespace gl
