#pragma once
// A cylinder with hemispherical ends along its local Z axis, drawn with its
// own triangle strips; a display-list object.
#include "gl/scene/quadrics.h"

namespace gl {

class T3DCapsule : public T3DSceneObject {
 public:
  explicit T3DCapsule(TComponent* owner = nullptr);
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DCapsule>; }

  float Height() const { return FHeight; }
  void SetHeight(float value);
  float Radius() const { return FRadius; }
  void SetRadius(float value);
  int Slices() const { return FSlices; }
  void SetSlices(int value);
  int Stacks() const { return FStacks; }
  void SetStacks(int value);
  T3DCylinderParts Parts() const { return FParts; }
  void SetParts(T3DCylinderParts value);
  T3DCylinderAlignment Alignment() const { return FAlignment; }
  void SetAlignment(T3DCylinderAlignment value);

  // Parts and Radius, then the node's copy.
  void Assign(const TPersistent* source) override;
  // (|Radius|, |Radius|, Height / 2, 0): the capsule lies along local Z.
  TVector4f AxisAlignedDimensionsUnscaled() override;
  // The flat-capped cylinder of radius |Radius| over the drawn sides, along
  // local Z: the caps (normals ±Z) and the side (normal (x, y, 0), not
  // normalised), for the parts drawn; the nearest hit ahead of the start.
  bool RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector, TVector4f* intersectPoint = nullptr,
                        TVector4f* intersectNormal = nullptr) override;
  // Slices × Stacks segments around: the side strip, then Slices + 1 bands
  // at each end, turned by −90° about Z and shifted along Z for the
  // alignment.
  void BuildList(T3DRenderContextInfo& rci) override;

  // Places the capsule between two absolute points: positioned at the
  // start, Up along the segment (in the parent's frame), Height its length
  // (the list rebuilt), lifted by half the height, aligned on its centre.
  void Align(const TVector4f& startPoint, const TVector4f& endPoint);
  void Align(T3DBaseSceneObject* startObject, T3DBaseSceneObject* endObject);
  void Align(const TVector3f& startPoint, const TVector3f& endPoint);

 private:
  template <class T>
  void Store(T& field, T value) {
    if (field == value) return;
    field = value;
    StructureChanged();
  }
  // The shift along Z of the alignment.
  float Shift() const;

  T3DCylinderParts FParts;
  float FRadius = 0.5f;
  int FSlices = 4;
  int FStacks = 4;
  float FHeight = 1;
  T3DCylinderAlignment FAlignment = T3DCylinderAlignment::caCenter;
};

}  // namespace gl
