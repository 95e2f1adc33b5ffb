// The extent of a node: its dimensions, boxes and sphere, the cached boxes
// of its subtree, and the point and ray tests.
#include <cmath>

#include "gl/core/planes.h"
#include "gl/core/vector_geometry.h"
#include "gl/scene/base_scene_object.h"

namespace gl {

namespace {

TVector3f Affine(const TVector4f& v) { return {v.X, v.Y, v.Z}; }

bool IsNullBox(const THmgBoundingBox& box) { return SameBoundingBoxes(box, NullBoundingBox); }

// a grown over b; a null a takes b.
void GrowBox(THmgBoundingBox& a, const THmgBoundingBox& b) {
  if (IsNullBox(a)) {
    a = b;
    return;
  }
  THmgBoundingBox result;
  EnlargeBoundingBox(a, b, result);
}

}  // namespace

TVector4f T3DBaseSceneObject::AxisAlignedDimensionsUnscaled() { return {0.5f, 0.5f, 0.5f, 0}; }

TVector4f T3DBaseSceneObject::AxisAlignedDimensions() {
  TVector4f dims = AxisAlignedDimensionsUnscaled();
  MultiplyComponents4InPlace(dims, ScaleVector());
  return dims;
}

// Length of the scaled half-extents, which is the distance from centre to corner: with scale
// (2,1,1) the dimensions become (1,0.5,0.5,0) and the radius is sqrt(1.5), about 1.22, so the
// sphere encloses the whole box.
float T3DBaseSceneObject::BoundingSphereRadius() { return LengthOfVector4(AxisAlignedDimensions()); }

// The same centre-to-corner length without scale, so the default half-extents of 0.5 give
// sqrt(0.75), about 0.87.
float T3DBaseSceneObject::BoundingSphereRadiusUnscaled() { return LengthOfVector4(AxisAlignedDimensionsUnscaled()); }

TAABB T3DBaseSceneObject::AxisAlignedBoundingBoxUnscaled(bool includeChildren) {
  const TVector4f dims = AxisAlignedDimensionsUnscaled();
  // The half-extents go out both ways from the origin, and fabs keeps Min at or below Max on every
  // axis even if the dimensions come back negative.
  TAABB box{{-std::fabs(dims.X), -std::fabs(dims.Y), -std::fabs(dims.Z)},
            {std::fabs(dims.X), std::fabs(dims.Y), std::fabs(dims.Z)}};
  if (includeChildren) {
    // Recurses over the whole subtree: each child's box, built in the child's own frame, is
    // carried into this node's frame by the child's matrix before merging, so deeper levels
    // compose their matrices on the way up.
    for (int i = 0; i < Count(); ++i) {
      T3DBaseSceneObject* child = Get(i);
      TAABB childBox = child->AxisAlignedBoundingBoxUnscaled(true);
      TransformAABBByMatrix(childBox, child->Matrix());
      MergeAABB(box, childBox);
    }
  }
  return box;
}

TAABB T3DBaseSceneObject::AxisAlignedBoundingBox(bool includeChildren) {
  TAABB box = AxisAlignedBoundingBoxUnscaled(includeChildren);
  // Only the xyz part of the scale vector is applied, once, to the merged box, children included.
  ScaleAABBByVector(box, Affine(ScaleVector()));
  return box;
}

TAABB T3DBaseSceneObject::AxisAlignedBoundingBoxAbsolute(bool includeChildren, bool useBarycenter) {
  return AABBFromBoundingBox(BoundingBoxAbsolute(includeChildren, useBarycenter));
}

TAABB T3DBaseSceneObject::AxisAlignedBoundingBoxEx() {
  // Reads the cached subtree box instead of walking the children, so the subtree is only walked
  // again when the change flags ask for it.
  TAABB box = AABBFromBoundingBox(BoundingBoxIncludingChildrenEx());
  ScaleAABBByVector(box, Affine(ScaleVector()));
  return box;
}

TAABB T3DBaseSceneObject::AxisAlignedBoundingBoxAbsoluteEx() {
  THmgBoundingBox box = BoundingBoxIncludingChildrenEx();
  TransformBoundingBoxByMatrix(box, AbsoluteMatrixAsAddress());
  return AABBFromBoundingBox(box);
}

THmgBoundingBox T3DBaseSceneObject::BoundingBox(bool includeChildren, bool useBarycenter) {
  THmgBoundingBox box = BoundingBoxFromAABB(AxisAlignedBoundingBox(includeChildren));
  // The box is moved by the barycenter's local position minus FPosition, so it sits about the
  // barycenter rather than the node's origin.
  if (useBarycenter)
    ShiftBoundingBox(box, SubtractVectors4To3(AbsoluteToLocal(BarycenterAbsolutePosition()), FPosition.AsVector()));
  return box;
}

THmgBoundingBox T3DBaseSceneObject::BoundingBoxUnscaled(bool includeChildren, bool useBarycenter) {
  THmgBoundingBox box = BoundingBoxFromAABB(AxisAlignedBoundingBoxUnscaled(includeChildren));
  if (useBarycenter)
    ShiftBoundingBox(box, SubtractVectors4To3(AbsoluteToLocal(BarycenterAbsolutePosition()), FPosition.AsVector()));
  return box;
}

THmgBoundingBox T3DBaseSceneObject::BoundingBoxAbsolute(bool includeChildren, bool useBarycenter) {
  // Starts unscaled and unshifted; the absolute matrix then places every corner, and the
  // barycenter shift is applied afterwards as an offset in absolute space.
  THmgBoundingBox box = BoundingBoxUnscaled(includeChildren, false);
  const TMatrix4f& absolute = AbsoluteMatrixAsAddress();
  for (TVector4f& corner : box.BBox) corner = TransformVector4(corner, absolute);
  if (useBarycenter)
    ShiftBoundingBox(box, SubtractVectors4To3(BarycenterAbsolutePosition(), AbsolutePositionAsAddress()));
  return box;
}

THmgBoundingBox T3DBaseSceneObject::ComputeBoundingBoxPersonalUnscaled() {
  THmgBoundingBox box = BoundingBoxFromAABB(AxisAlignedBoundingBoxUnscaled(false));
  // Unlike BoundingBox, the shift is the whole local barycenter position, not its offset from
  // FPosition.
  ShiftBoundingBox(box, Affine(AbsoluteToLocal(BarycenterAbsolutePosition())));
  return box;
}

T3DBaseSceneObject::TCachedBoxes& T3DBaseSceneObject::CachedBoxes() {
  // The cache is allocated on first use and owned by the node, so nodes never asked for their
  // boxes carry none.
  if (!FCachedBoxes) FCachedBoxes = std::make_unique<TCachedBoxes>();
  return *FCachedBoxes;
}

const THmgBoundingBox& T3DBaseSceneObject::BoundingBoxPersonalUnscaledEx() {
  TCachedBoxes& boxes = CachedBoxes();
  // Recomputed only while the structure flag is set; clearing it here makes later calls return the
  // stored box until the flag is raised again.
  if (FBBChanges.Contient(T3DObjectBBChange::oBBcStructure)) {
    boxes.PersonalUnscaled = ComputeBoundingBoxPersonalUnscaled();
    FBBChanges.Exclut(T3DObjectBBChange::oBBcStructure);
  }
  return boxes.PersonalUnscaled;
}

const THmgBoundingBox& T3DBaseSceneObject::BoundingBoxOfChildrenEx() {
  TCachedBoxes& boxes = CachedBoxes();
  if (FBBChanges.Contient(T3DObjectBBChange::oBBcChild)) {
    // Reset to the null box so the first non-null child box is taken as it is.
    boxes.OfChildren = NullBoundingBox;
    for (int i = 0; i < Count(); ++i) {
      T3DBaseSceneObject* child = Get(i);
      THmgBoundingBox box = child->BoundingBoxIncludingChildrenEx();
      // A child subtree with nothing to bound adds nothing.
      if (IsNullBox(box)) continue;
      TransformBoundingBoxByMatrix(box, child->Matrix());
      GrowBox(boxes.OfChildren, box);
    }
    FBBChanges.Exclut(T3DObjectBBChange::oBBcChild);
  }
  return boxes.OfChildren;
}

const THmgBoundingBox& T3DBaseSceneObject::BoundingBoxIncludingChildrenEx() {
  TCachedBoxes& boxes = CachedBoxes();
  // Both flags are tested before either helper runs, because each helper clears its own flag as it
  // rebuilds its part.
  if (FBBChanges.Contient(T3DObjectBBChange::oBBcStructure) || FBBChanges.Contient(T3DObjectBBChange::oBBcChild)) {
    // The personal box is copied, while the children's box is read straight from the cache.
    const THmgBoundingBox personal = BoundingBoxPersonalUnscaledEx();
    const THmgBoundingBox& children = BoundingBoxOfChildrenEx();
    boxes.IncludingChildren = personal;
    if (!IsNullBox(children)) GrowBox(boxes.IncludingChildren, children);
  }
  return boxes.IncludingChildren;
}

bool T3DBaseSceneObject::PointInObject(const TVector4f& point) {
  // The point is brought into the local frame by the inverse absolute matrix, multiplied by the
  // scale, and each coordinate compared with the scaled half-extents, so this is a box test on the
  // node's own extent.
  const TVector4f local = TransformVector4(point, InvAbsoluteMatrixAsAddress());
  const TVector4f dims = AxisAlignedDimensions();
  const TVector4f& scale = ScaleVector();
  return std::fabs(local.X * scale.X) <= dims.X && std::fabs(local.Y * scale.Y) <= dims.Y &&
         std::fabs(local.Z * scale.Z) <= dims.Z;
}

bool T3DBaseSceneObject::RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector,
                                          TVector4f* intersectPoint, TVector4f* intersectNormal) {
  const TVector4f centre = AbsolutePosition();
  TVector4f first{}, second{};
  // Only the bounding sphere is tested, not the node's real shape; with zero hits the result is
  // false and neither output is written.
  if (RayHitsSphere(rayStart, rayVector, centre, BoundingSphereRadius(), first, second) == 0) return false;
  if (intersectPoint) *intersectPoint = first;
  if (intersectNormal) {
    // The normal runs from the sphere centre to the first hit, as on a true sphere.
    TVector4f normal = SubtractVectors4(first, centre);
    NormalizeVector4InPlace(normal);
    *intersectNormal = normal;
  }
  return true;
}

}  // namespace gl
