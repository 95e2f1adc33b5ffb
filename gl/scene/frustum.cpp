/*
 * Builds a truncated rectangular pyramid as one GL_QUADS list and streams its sizes. Through the
 * setters, ApexHeight stays above zero and at least Height, and every change goes through
 * StructureChanged so the list is rebuilt. BuildList derives the cut's half sizes and each slanted
 * face's normal from the same four sizes. The four sizes are streamed together as one 16-byte
 * binary property, not as separate singles.
 */
#include "gl/scene/frustum.h"

#include <cmath>
#include <cstring>

#include "gl/core/bounding_boxes.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/vector_geometry.h"
#include "gl/scene/published.h"

namespace gl {

// All six faces are shown at first.
T3DFrustrum::T3DFrustrum(TComponent* owner)
    : T3DSceneObject(owner),
      FParts{T3DFrustrumPart::fpTop,  T3DFrustrumPart::fpBottom, T3DFrustrumPart::fpFront,
             T3DFrustrumPart::fpBack, T3DFrustrumPart::fpLeft,   T3DFrustrumPart::fpRight} {}

void T3DFrustrum::SetApexHeight(float value) {
  // An apex on the base would make the cut's sizes 0 / 0.
  if (value == FApexHeight || value <= 0) return;
  // For example, with apex 1 and height 0.5, setting the apex to 0.3 drops Height to 0.3; the top
  // then shrinks to nothing and BuildList skips it.
  FApexHeight = value;
  if (FHeight > value) FHeight = value;
  StructureChanged();
}

void T3DFrustrum::SetHeight(float value) {
  if (value == FHeight || value < 0) return;
  FHeight = value;
  // Raising Height above the apex lifts the apex with it, so through the setters TopWidth can
  // reach 0 but not go negative.
  if (FApexHeight < value) FApexHeight = value;
  StructureChanged();
}

void T3DFrustrum::SetBaseWidth(float value) {
  if (value == FBaseWidth || value < 0) return;
  FBaseWidth = value;
  StructureChanged();
}

void T3DFrustrum::SetBaseDepth(float value) {
  if (value == FBaseDepth || value < 0) return;
  FBaseDepth = value;
  StructureChanged();
}

void T3DFrustrum::SetParts(T3DFrustrumParts value) {
  if (value == FParts) return;
  FParts = value;
  StructureChanged();
}

void T3DFrustrum::SetNormalDirection(T3DNormalDirection value) {
  if (value == FNormalDirection) return;
  FNormalDirection = value;
  StructureChanged();
}

// With the initial sizes, (1 − 0.5) × 1 / 1 gives a top of 0.5 by 0.5.
float T3DFrustrum::TopWidth() const { return (FApexHeight - FHeight) * FBaseWidth / FApexHeight; }
float T3DFrustrum::TopDepth() const { return (FApexHeight - FHeight) * FBaseDepth / FApexHeight; }

// A source of another class goes only to the node's copy.
void T3DFrustrum::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DFrustrum*>(source)) {
    FApexHeight = other->FApexHeight;
    FBaseDepth = other->FBaseDepth;
    FBaseWidth = other->FBaseWidth;
    FHeight = other->FHeight;
    FParts = other->FParts;
    FNormalDirection = other->FNormalDirection;
  }
  T3DSceneObject::Assign(source);
}

TVector4f T3DFrustrum::AxisAlignedDimensionsUnscaled() {
  return {0.5f * FBaseWidth, 0.5f * FHeight, 0.5f * FBaseDepth, 0};
}

TAABB T3DFrustrum::AxisAlignedBoundingBoxUnscaled() {
  TAABB box = T3DBaseSceneObject::AxisAlignedBoundingBoxUnscaled(false);
  box.Min.Y += 0.5f * FHeight;
  box.Max.Y += 0.5f * FHeight;
  // Each child's box is moved by the child's local matrix before the merge.
  for (int i = 0; i < Count(); ++i) {
    T3DBaseSceneObject* child = Get(i);
    TAABB childBox = child->AxisAlignedBoundingBoxUnscaled(true);
    TransformAABBByMatrix(childBox, child->Matrix());
    MergeAABB(box, childBox);
  }
  return box;
}

void T3DFrustrum::BuildList(T3DRenderContextInfo&) {
  T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
  // ndInside flips every normal, so lighting faces the inside.
  const float nd = FNormalDirection == T3DNormalDirection::ndOutside ? 1.0f : -1.0f;
  const float bw = 0.5f * FBaseWidth, bd = 0.5f * FBaseDepth;
  // tw and td are the halves of TopWidth and TopDepth.
  const float tw = (FApexHeight - FHeight) * bw / FApexHeight, td = (FApexHeight - FHeight) * bd / FApexHeight;
  const float h = 0.5f * FHeight;
  // alpha is the slope of the front and back faces, ApexHeight over the half depth; with apex 1
  // and depth 1, atan(2) gives the front a normal of about (0, 0.447, 0.894).
  const float alpha = std::atan(FApexHeight / bd), beta = std::atan(FApexHeight / bw);
  const float ca = std::cos(alpha), sa = std::sin(alpha), cb = std::cos(beta), sb = std::sin(beta);
  struct TCorner {
    float x, y, z, s, t;
  };
  // Each face sets one normal, then its four corners, each with its texture coordinates sent
  // through RoutedTexCoord2f before the vertex.
  auto face = [&](T3DFrustrumPart part, float nx, float ny, float nz, std::initializer_list<TCorner> corners) {
    if (!FParts.Contient(part)) return;
    g.Normal3f(nx, ny, nz);
    for (const TCorner& c : corners) {
      RoutedTexCoord2f(c.s, c.t);
      g.Vertex3f(c.x, c.y, c.z);
    }
  };
  g.Begin(GL_QUADS);
  face(T3DFrustrumPart::fpFront, 0, nd * ca, nd * sa,
       {{tw, h, td, 1, 1}, {-tw, h, td, 0, 1}, {-bw, -h, bd, 0, 0}, {bw, -h, bd, 1, 0}});
  face(T3DFrustrumPart::fpBack, 0, nd * ca, -nd * sa,
       {{tw, h, -td, 0, 1}, {bw, -h, -bd, 0, 0}, {-bw, -h, -bd, 1, 0}, {-tw, h, -td, 1, 1}});
  face(T3DFrustrumPart::fpLeft, -nd * sb, nd * cb, 0,
       {{-tw, h, td, 1, 1}, {-tw, h, -td, 0, 1}, {-bw, -h, -bd, 0, 0}, {-bw, -h, bd, 1, 0}});
  face(T3DFrustrumPart::fpRight, nd * sb, nd * cb, 0,
       {{tw, h, td, 0, 1}, {bw, -h, bd, 0, 0}, {bw, -h, -bd, 1, 0}, {tw, h, -td, 1, 1}});
  // With the apex at the cut, the top would be a quad of zero size, so it is left out.
  if (FApexHeight > FHeight)
    face(T3DFrustrumPart::fpTop, 0, nd, 0,
         {{-tw, h, -td, 0, 1}, {-tw, h, td, 0, 0}, {tw, h, td, 1, 0}, {tw, h, -td, 1, 1}});
  face(T3DFrustrumPart::fpBottom, 0, -nd, 0,
       {{-bw, -h, -bd, 0, 0}, {bw, -h, -bd, 1, 0}, {bw, -h, bd, 1, 1}, {-bw, -h, bd, 0, 1}});
  g.End();
}

// Mirrors the initial field values; the binary property is written only when this is true.
bool T3DFrustrum::StoresFrustrumSize() const {
  return FApexHeight != 1 || FBaseDepth != 1 || FBaseWidth != 1 || FHeight != 0.5f;
}

std::array<uint8_t, 16> T3DFrustrum::FrustrumSize() const {
  std::array<uint8_t, 16> bytes{};
  const float values[4] = {FApexHeight, FBaseDepth, FBaseWidth, FHeight};
  std::memcpy(bytes.data(), values, sizeof values);
  return bytes;
}

void T3DFrustrum::ReadFrustrumSize(const std::array<uint8_t, 16>& bytes) {
  float values[4];
  std::memcpy(values, bytes.data(), sizeof values);
  FApexHeight = values[0];
  FBaseDepth = values[1];
  FBaseWidth = values[2];
  FHeight = values[3];
  // The values skip the setters, so their range rules and the linking of ApexHeight and Height do
  // not apply; one StructureChanged follows.
  StructureChanged();
}

// --- Streaming ---------------------------------------------------------------------

namespace {

[[maybe_unused]] const bool registered = [] {
  using C = T3DFrustrum;
  RegisterStreamClass(
      {"T3DFrustrum",
       "T3DSceneObject",
       [] { return new T3DFrustrum(nullptr); },
       {SingleProperty<C>("ApexHeight", &C::ApexHeight, &C::SetApexHeight, 1, TStoreRule::srNever),
        SingleProperty<C>("BaseDepth", &C::BaseDepth, &C::SetBaseDepth, 1, TStoreRule::srNever),
        SingleProperty<C>("BaseWidth", &C::BaseWidth, &C::SetBaseWidth, 1, TStoreRule::srNever),
        SingleProperty<C>("Height", &C::Height, &C::SetHeight, 0.5f, TStoreRule::srNever),
        EnumProperty<C>("NormalDirection", &C::NormalDirection, &C::SetNormalDirection, {"ndInside", "ndOutside"},
                        T3DNormalDirection::ndOutside),
        SetProperty<C>("Parts", &C::Parts, &C::SetParts, {"fpTop", "fpBottom", "fpFront", "fpBack", "fpLeft", "fpRight"},
                       T3DFrustrumParts{T3DFrustrumPart::fpTop, T3DFrustrumPart::fpBottom, T3DFrustrumPart::fpFront,
                                        T3DFrustrumPart::fpBack, T3DFrustrumPart::fpLeft, T3DFrustrumPart::fpRight}),
        // The four sizes, written when one of them is not its initial value.
        BinaryProperty<C>(
            "FrustrumSize",
            [](C& o) {
              // An empty string means nothing is stored at the initial sizes.
              if (!o.StoresFrustrumSize()) return std::string();
              auto bytes = o.FrustrumSize();
              return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            },
            [](C& o, std::string_view data) {
              std::array<uint8_t, 16> bytes;
              // Copies exactly 16 bytes, the size registered below, from the data read.
              std::memcpy(bytes.data(), data.data(), 16);
              o.ReadFrustrumSize(bytes);
            },
            16, TStoreRule::srWhenNotDefault)}});
  return true;
}();

}  // namespace

}  // namespace gl
