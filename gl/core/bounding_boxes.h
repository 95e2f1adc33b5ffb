#pragma once
// Bounding volumes of scene objects: the axis-aligned box (TAABB) and the
// box of eight homogeneous corners (THmgBoundingBox), their conversions,
// growth, merging, shifts, scales and transforms, and the point, ray, box
// and triangle tests of picking and spatial partitioning.  Singles; nothing
// allocates.
#include <array>

#include "gl/core/vector_types.h"

namespace gl {

// Valid when Min ≤ Max on every axis; nothing checks it.
struct TAABB {
  TVector3f Min, Max;
};

// Eight corners (W = 1), by the extreme each takes on X, Y, Z:
// 0 (max, max, max), 1 (max, min, max), 2 (max, min, min), 3 (max, max, min),
// 4 (min, max, max), 5 (min, min, max), 6 (min, min, min), 7 (min, max, min).
struct THmgBoundingBox {
  TVector4f BBox[8];
};
static_assert(sizeof(THmgBoundingBox) == 128);

// The corners of a TAABB in a second order: 0 (minX, minY, minZ), 1 (maxX,
// minY, minZ), 2 (maxX, maxY, minZ), 3 (minX, maxY, minZ), 4 (minX, minY,
// maxZ), 5 (maxX, minY, maxZ), 6 (maxX, maxY, maxZ), 7 (minX, maxY, maxZ).
using TAABBCorners = std::array<TVector3f, 8>;

// The faces of THmgBoundingBox, each fixing one axis: 0 X max, 1 X min,
// 2 Y max, 3 Y min, 4 Z max, 5 Z min.
inline constexpr int BoxFaceCorners[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 4, 7, 3},
                                             {1, 5, 6, 2}, {0, 1, 5, 4}, {2, 3, 7, 6}};
inline constexpr int BoxFaceAxis[6] = {0, 0, 1, 1, 2, 2};
// The edges and faces of TAABBCorners.
inline constexpr int AABBEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                         {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
inline constexpr int AABBFaces[6][4] = {{1, 2, 6, 5}, {2, 3, 7, 6}, {0, 1, 2, 3},
                                        {0, 3, 7, 4}, {0, 1, 5, 4}, {5, 6, 7, 4}};

// The box of scene objects before anything is computed: every corner at the
// origin.
inline constexpr THmgBoundingBox NullBoundingBox = {{{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1},
                                                     {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}}};

// The coordinate fixed by face (0-5) := value on its four corners, W := 1.
void SetBoundingBoxPlane(THmgBoundingBox& box, int face, float value);
THmgBoundingBox BoundingBoxFromAABB(const TAABB& aabb);
TAABB AABBFromBoundingBox(const THmgBoundingBox& box);
// The 128 bytes compared.
bool SameBoundingBoxes(const THmgBoundingBox& a, const THmgBoundingBox& b);
// Widens a, in place, over the corners of b, face by face; result := a.
void EnlargeBoundingBox(THmgBoundingBox& a, const THmgBoundingBox& b, THmgBoundingBox& result);
// Each corner := corner × m, all four components.
void TransformBoundingBoxByMatrix(THmgBoundingBox& box, const TMatrix4f& m);
// offset added to every corner, W := 1.
void ShiftBoundingBox(THmgBoundingBox& box, const TVector3f& offset);

// a := the union of a and b.
void MergeAABB(TAABB& a, const TAABB& b);
void AddPointToAABB(TAABB& a, const TVector3f& p);
// a := the box of its eight corners transformed as points.
void TransformAABBByMatrix(TAABB& a, const TMatrix4f& m);
// Min and Max times v, component by component (a negative factor is not
// re-ordered).
void ScaleAABBByVector(TAABB& a, const TVector3f& v);
void ShiftAABB(TAABB& a, const TVector3f& v);
TAABBCorners AABBToCorners(const TAABB& a);
// The plane (normal, D) through the first three corners of each face of
// AABBFaces.
std::array<TVector4f, 6> PlanesOfAABBFaces(const TAABBCorners& corners);
// Bounds included.
bool PointInsideAABB(const TVector3f& p, const TAABB& a);
// Touching boxes overlap.
bool AABBsOverlap(const TAABB& a, const TAABB& b);
// The slab test: False when the ray misses; otherwise True with the entry
// and exit parameters (tNear negative when the origin is inside).
bool RayHitsAABB(const TVector3f& origin, const TVector3f& direction, const TAABB& a, float& tNear, float& tFar);
// a and b each in its own frame, aToB and bToA mapping points of one into
// the other: True when a corner of one lies in the other, or an edge of one
// crosses a face of the other.
bool TransformedAABBsIntersect(const TAABB& a, const TAABB& b, const TMatrix4f& aToB, const TMatrix4f& bToA);
// The separating-axis test of a triangle against a box.
bool TriangleIntersectsAABB(const TAABB& a, const TVector3f& v0, const TVector3f& v1, const TVector3f& v2);
void MinMaxOfThree(float& min, float& max, float x0, float x1, float x2);
// Whether the plane (normal, d) meets the box centred at the origin with
// these half sizes.
bool PlaneBoxOverlap(const TVector3f& normal, const TVector3f& halfSize, float d);

}  // namespace gl
