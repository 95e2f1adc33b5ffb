#pragma once
// The round objects drawn with the quadric drawer: a flat disk, ring or
// sector in the local XY plane; and the cylinder family standing on the
// local Y axis (the drawer's Z turned onto +Y): cone, cylinder (possibly
// truncated, aligned on its centre, top or bottom) and annulus (a thick
// tube with inner and outer walls).  Display-list material objects.
#include <cstdint>

#include "foundation/flags.h"
#include "gl/scene/quadric_object.h"

namespace gl {

class T3DDisk : public T3DQuadricObject {
 public:
  using T3DQuadricObject::T3DQuadricObject;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DDisk>; }

  float StartAngle() const { return FStartAngle; }
  void SetStartAngle(float value);
  float SweepAngle() const { return FSweepAngle; }
  void SetSweepAngle(float value);
  float OuterRadius() const { return FOuterRadius; }
  void SetOuterRadius(float value);
  float InnerRadius() const { return FInnerRadius; }
  void SetInnerRadius(float value);
  int Slices() const { return FSlices; }
  void SetSlices(int value);
  int Loops() const { return FLoops; }
  void SetLoops(int value);

  // The six values from another disk, then the quadric object's copy.
  void Assign(const TPersistent* source) override;
  // (|OuterRadius|, |OuterRadius|, 0, 0).
  TVector4f AxisAlignedDimensionsUnscaled() override;
  // The plane through the absolute position with the absolute direction as
  // normal, hit ahead of the start inside the ring and, for a sweep below
  // 360, inside the sector; nothing with a sweep of 0 or less.
  bool RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector, TVector4f* intersectPoint = nullptr,
                        TVector4f* intersectNormal = nullptr) override;
  void BuildList(T3DRenderContextInfo& rci) override;

 private:
  float FStartAngle = 0;
  float FSweepAngle = 360;
  float FOuterRadius = 0.5f;
  float FInnerRadius = 0;
  int FSlices = 16;
  int FLoops = 2;
};

class T3DCylinderBase : public T3DQuadricObject {
 public:
  using T3DQuadricObject::T3DQuadricObject;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DCylinderBase>; }

  float BottomRadius() const { return FBottomRadius; }
  void SetBottomRadius(float value);
  float Height() const { return FHeight; }
  void SetHeight(float value);
  int Slices() const { return FSlices; }
  void SetSlices(int value);
  int Stacks() const { return FStacks; }
  void SetStacks(int value);
  int Loops() const { return FLoops; }
  // Values below 1 are ignored.
  void SetLoops(int value);
  // The radius at the top: BottomRadius here, 0 for the cone, TopRadius for
  // the cylinder.
  virtual float EffectiveTopRadius() const { return FBottomRadius; }

  // The five values, then the quadric object's copy.
  void Assign(const TPersistent* source) override;
  // The outline of the truncated cone of at least 5 segments (Slices left
  // as it is) with flat ends, through a connectivity (silhouette.cpp).
  std::unique_ptr<T3DSilhouette> GenerateSilhouette(const T3DSilhouetteParameters& params) override;

 protected:
  template <class T>
  void Store(T& field, T value) {
    if (field == value) return;
    field = value;
    StructureChanged();
  }

  float FBottomRadius = 0.5f;
  int FSlices = 16;
  int FStacks = 4;
  int FLoops = 1;
  float FHeight = 1;
};

enum class T3DConePart : uint8_t { coSides, coBottom };
using T3DConeParts = foundation::Flags<T3DConePart>;

class T3DCone : public T3DCylinderBase {
 public:
  explicit T3DCone(TComponent* owner = nullptr);
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DCone>; }

  T3DConeParts Parts() const { return FParts; }
  void SetParts(T3DConeParts value);
  float EffectiveTopRadius() const override { return 0; }

  void Assign(const TPersistent* source) override;
  // (|BottomRadius|, Height / 2, |BottomRadius|, 0).
  TVector4f AxisAlignedDimensionsUnscaled() override;
  // The nearest hit of the parts drawn: the bottom disc (normal: the
  // absolute down) and the side (unit outward normal).
  bool RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector, TVector4f* intersectPoint = nullptr,
                        TVector4f* intersectNormal = nullptr) override;
  void BuildList(T3DRenderContextInfo& rci) override;

 private:
  T3DConeParts FParts;
};

enum class T3DCylinderPart : uint8_t { cySides, cyBottom, cyTop };
using T3DCylinderParts = foundation::Flags<T3DCylinderPart>;
enum class T3DCylinderAlignment : uint8_t { caCenter, caTop, caBottom };

class T3DCylinder : public T3DCylinderBase {
 public:
  explicit T3DCylinder(TComponent* owner = nullptr);
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DCylinder>; }

  T3DCylinderParts Parts() const { return FParts; }
  void SetParts(T3DCylinderParts value);
  float TopRadius() const { return FTopRadius; }
  void SetTopRadius(float value);
  T3DCylinderAlignment Alignment() const { return FAlignment; }
  void SetAlignment(T3DCylinderAlignment value);
  float EffectiveTopRadius() const override { return FTopRadius; }

  // Parts and TopRadius (not the alignment), then the base's copy.
  void Assign(const TPersistent* source) override;
  // (r, Height / 2, r, 0), r the larger of |TopRadius| and |BottomRadius|.
  TVector4f AxisAlignedDimensionsUnscaled() override;
  // The nearest hit of the parts drawn: the caps within their own radius
  // (normals ±Y), the side (normal (x, −slope × r, z), not normalised).
  bool RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector, TVector4f* intersectPoint = nullptr,
                        TVector4f* intersectNormal = nullptr) override;
  void BuildList(T3DRenderContextInfo& rci) override;

  // Places the cylinder between two absolute points: positioned at the
  // start, Up along the segment (in the parent's frame), Height its length,
  // lifted by half the height, aligned on its centre.
  void Align(const TVector4f& startPoint, const TVector4f& endPoint);
  void Align(T3DBaseSceneObject* startObject, T3DBaseSceneObject* endObject);
  void Align(const TVector3f& startPoint, const TVector3f& endPoint);

 private:
  // The heights of the bottom and the top for the alignment.
  void Extent(float& bottom, float& top) const;

  T3DCylinderParts FParts;
  float FTopRadius = 0.5f;
  T3DCylinderAlignment FAlignment = T3DCylinderAlignment::caCenter;
};

enum class T3DAnnulusPart : uint8_t { anInnerSides, anOuterSides, anBottom, anTop };
using T3DAnnulusParts = foundation::Flags<T3DAnnulusPart>;

class T3DAnnulus : public T3DCylinderBase {
 public:
  explicit T3DAnnulus(TComponent* owner = nullptr);
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DAnnulus>; }

  T3DAnnulusParts Parts() const { return FParts; }
  void SetParts(T3DAnnulusParts value);
  float BottomInnerRadius() const { return FBottomInnerRadius; }
  void SetBottomInnerRadius(float value);
  float TopInnerRadius() const { return FTopInnerRadius; }
  void SetTopInnerRadius(float value);
  float TopRadius() const { return FTopRadius; }
  void SetTopRadius(float value);

  // Parts and the three radii, then the base's copy.
  void Assign(const TPersistent* source) override;
  TVector4f AxisAlignedDimensionsUnscaled() override;
  // The nearest hit of the parts drawn: the rings of the caps (normals ±Y),
  // the outer wall (normal away from the axis) and the inner wall (normal
  // toward the axis).
  bool RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector, TVector4f* intersectPoint = nullptr,
                        TVector4f* intersectNormal = nullptr) override;
  void BuildList(T3DRenderContextInfo& rci) override;

 private:
  T3DAnnulusParts FParts;
  float FBottomInnerRadius = 0.3f;
  float FTopInnerRadius = 0.3f;
  float FTopRadius = 0.5f;
};

}  // namespace gl
