#pragma once
// A truncated rectangular pyramid: a base of BaseWidth × BaseDepth, the apex
// ApexHeight above it, cut at Height, centred vertically on the local origin
// (base at −Height / 2, top at +Height / 2), with any of its six faces,
// outward or inward normals and texture coordinates; a display-list object.
#include <array>
#include <cstdint>

#include "foundation/flags.h"
#include "gl/scene/quadric_object.h"

namespace gl {

enum class T3DFrustrumPart : uint8_t { fpTop, fpBottom, fpFront, fpBack, fpLeft, fpRight };
using T3DFrustrumParts = foundation::Flags<T3DFrustrumPart>;

class T3DFrustrum : public T3DSceneObject {
 public:
  explicit T3DFrustrum(TComponent* owner = nullptr);
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DFrustrum>; }

  float ApexHeight() const { return FApexHeight; }
  // Zero and negative values are ignored; a Height above the new value is
  // lowered to it.
  void SetApexHeight(float value);
  float Height() const { return FHeight; }
  // Negative values are ignored; an ApexHeight below the new value is
  // raised to it.
  void SetHeight(float value);
  float BaseWidth() const { return FBaseWidth; }
  // Negative values are ignored.
  void SetBaseWidth(float value);
  float BaseDepth() const { return FBaseDepth; }
  void SetBaseDepth(float value);
  T3DFrustrumParts Parts() const { return FParts; }
  void SetParts(T3DFrustrumParts value);
  T3DNormalDirection NormalDirection() const { return FNormalDirection; }
  void SetNormalDirection(T3DNormalDirection value);

  // The sizes of the cut: (ApexHeight − Height) × base / ApexHeight.
  float TopWidth() const;
  float TopDepth() const;

  // The four sizes, the parts and the normal direction, then the node's
  // copy.
  void Assign(const TPersistent* source) override;
  // (BaseWidth / 2, Height / 2, BaseDepth / 2, 0).
  TVector4f AxisAlignedDimensionsUnscaled() override;
  // The box of the dimensions shifted up by Height / 2 (so spanning y 0 to
  // Height, although the solid is drawn centred on the origin: the shift is
  // kept as the stored scenes expect it), merged with each child's box
  // through its local matrix.
  TAABB AxisAlignedBoundingBoxUnscaled();
  // One quad list: front, back, left, right, top (only when the apex lies
  // above the cut), bottom.
  void BuildList(T3DRenderContextInfo& rci) override;

  // The binary property "FrustrumSize": 16 bytes, the singles ApexHeight,
  // BaseDepth, BaseWidth and Height in that order (the machine's byte order, as the
  // stream's other singles); stored only when one of them differs from its
  // initial value; read back directly into the fields.
  bool StoresFrustrumSize() const;
  std::array<uint8_t, 16> FrustrumSize() const;
  void ReadFrustrumSize(const std::array<uint8_t, 16>& bytes);

 private:
  float FApexHeight = 1;
  float FBaseDepth = 1;
  float FBaseWidth = 1;
  float FHeight = 0.5f;
  T3DFrustrumParts FParts;
  T3DNormalDirection FNormalDirection = T3DNormalDirection::ndOutside;
};

}  // namespace gl
