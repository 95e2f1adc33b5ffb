#pragma once
// A sphere, or the part of one between two latitudes and two longitudes,
// drawn with its own triangle strips (one per stack) and optional caps on
// the cut latitudes; a display-list object.
#include "gl/scene/quadric_object.h"

namespace gl {

class T3DSphere : public T3DQuadricObject {
 public:
  using T3DQuadricObject::T3DQuadricObject;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DSphere>; }

  float Radius() const { return FRadius; }
  void SetRadius(float value);
  int Slices() const { return FSlices; }
  // Values below 1 are stored as 1.
  void SetSlices(int value);
  int Stacks() const { return FStacks; }
  void SetStacks(int value);
  T3DAngleLimit180 Top() const { return FTop; }
  void SetTop(T3DAngleLimit180 value);
  T3DAngleLimit180 Bottom() const { return FBottom; }
  void SetBottom(T3DAngleLimit180 value);
  T3DAngleLimit360 Start() const { return FStart; }
  // A start above Stop raises EAssertionFailed and changes nothing.
  void SetStart(T3DAngleLimit360 value);
  T3DAngleLimit360 Stop() const { return FStop; }
  // A stop below Start raises EAssertionFailed and changes nothing.
  void SetStop(T3DAngleLimit360 value);
  T3DCapType TopCap() const { return FTopCap; }
  void SetTopCap(T3DCapType value);
  T3DCapType BottomCap() const { return FBottomCap; }
  void SetBottomCap(T3DCapType value);

  // Radius, slices, stacks, top, bottom, start and stop (not the caps), then
  // the quadric object's copy.
  void Assign(const TPersistent* source) override;
  // |Radius| on each axis, W 0.
  TVector4f AxisAlignedDimensionsUnscaled() override;
  // The full sphere (limits and caps ignored): the nearer hit, and as normal
  // the local hit point turned into the absolute frame (length Radius).
  bool RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector, TVector4f* intersectPoint = nullptr,
                        TVector4f* intersectNormal = nullptr) override;
  // Max(Stacks, Slices) points on the circle of Radius across the line of
  // sight and their edges, with capping a fan about the centre, which is
  // always the last vertex (silhouette.cpp).
  std::unique_ptr<T3DSilhouette> GenerateSilhouette(const T3DSilhouetteParameters& params) override;
  // The top cap, the bands from top to bottom, the bottom cap, on the unit
  // sphere scaled by Radius; inside the polygon attributes, with the front
  // faces inverted for inward normals.
  void BuildList(T3DRenderContextInfo& rci) override;

 protected:
  // Whether a change went through: a structure change when it did.
  template <class T>
  void Store(T& field, T value) {
    if (field == value) return;
    field = value;
    StructureChanged();
  }

  float FRadius = 0.5f;
  int FSlices = 16;
  int FStacks = 16;
  T3DAngleLimit180 FTop = 90;
  T3DAngleLimit180 FBottom = -90;
  T3DAngleLimit360 FStart = 0;
  T3DAngleLimit360 FStop = 360;
  T3DCapType FTopCap = T3DCapType::ctNone;
  T3DCapType FBottomCap = T3DCapType::ctNone;
};

// The ray against the sphere of the given radius about the node's local
// origin, answered as T3DSphere answers (the superellipsoid shares it).
bool RayCastLocalSphere(T3DBaseSceneObject& node, float radius, const TVector4f& rayStart,
                        const TVector4f& rayVector, TVector4f* intersectPoint, TVector4f* intersectNormal);

}  // namespace gl
