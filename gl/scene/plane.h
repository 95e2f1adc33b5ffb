#pragma once
// A flat rectangle in its local XY plane, facing +Z: one quad, or a grid of
// tiles kept until a size, tile count or style changes, with texture
// coordinates that repeat the texture per tile, shifted by offsets and
// scaled by scopes.  Drawn directly (osDirectDraw): sent at every render.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/flags.h"
#include "gl/materials/image.h"
#include "gl/scene/custom_scene_object.h"

namespace gl {

class T3DSceneBuffer;

enum class T3DPlaneStyle : uint8_t { psSingleQuad, psTileTexture };
using T3DPlaneStyles = foundation::Flags<T3DPlaneStyle, uint8_t>;

// Absolute coordinates to window coordinates (x, y, depth): the scene
// buffer's conversion.
using T3DWorldToScreen = std::function<TVector3f(const TVector3f& world)>;

class T3DPlane : public T3DSceneObject {
 public:
  // 1 × 1, one tile, scopes 1, no offset, single quad with tiled texture;
  // drawn directly.
  explicit T3DPlane(TComponent* owner = nullptr);
  ~T3DPlane() override;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DPlane>; }

  // Each setter stores a different value, forgets the grid and is a
  // structure change.
  float Width() const { return FWidth; }
  void SetWidth(float value) { StoreChanged(FWidth, value); }
  float Height() const { return FHeight; }
  void SetHeight(float value) { StoreChanged(FHeight, value); }
  float XOffset() const { return FXOffset; }
  void SetXOffset(float value) { StoreChanged(FXOffset, value); }
  float YOffset() const { return FYOffset; }
  void SetYOffset(float value) { StoreChanged(FYOffset, value); }
  // Above 1 is stored as 1; no lower bound.
  float XScope() const { return FXScope; }
  void SetXScope(float value) { StoreChanged(FXScope, value > 1 ? 1.0f : value); }
  float YScope() const { return FYScope; }
  void SetYScope(float value) { StoreChanged(FYScope, value > 1 ? 1.0f : value); }
  uint32_t XTiles() const { return FXTiles; }
  void SetXTiles(uint32_t value) { StoreChanged(FXTiles, value); }
  uint32_t YTiles() const { return FYTiles; }
  void SetYTiles(uint32_t value) { StoreChanged(FYTiles, value); }
  T3DPlaneStyles Style() const { return FStyle; }
  void SetStyle(T3DPlaneStyles value);
  // The grid points kept from the last grid drawing (0: none).
  int MeshPointCount() const { return static_cast<int>(FMesh.size()); }

  // The nine values from another plane, the grid forgotten, a structure
  // change; then the object's copy.
  void Assign(const TPersistent* source) override;
  // (|Width| / 2, |Height| / 2, 0), W 0.
  TVector4f AxisAlignedDimensionsUnscaled() override;
  // The ray from the side it starts on toward the plane: the crossing point
  // within the rectangle, and the plane's absolute direction (negated from
  // the −Z side) as normal.
  bool RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector, TVector4f* intersectPoint = nullptr,
                        TVector4f* intersectNormal = nullptr) override;
  // The four corners, the four edges, and the two cap triangles when asked.
  std::unique_ptr<T3DSilhouette> GenerateSilhouette(const T3DSilhouetteParameters& params) override;
  // The window rectangle of the four corners through worldToScreen,
  // smallest to largest, rounded half to even; (0, 0, 0, 0) without a
  // conversion.
  TRect ScreenRect(const T3DWorldToScreen& worldToScreen);
  // The same through the buffer's world-to-screen conversion; (0, 0, 0, 0)
  // without a buffer.
  TRect ScreenRect(T3DSceneBuffer* buffer);
  // (point − absolute position) · absolute direction: the signed distance
  // for a unit direction.
  float PointDistance(const TVector4f& point);
  // Normal +Z (tangent +X and binormal +Y to a current program's
  // "Tangent" and "Binormal"); two triangles with psSingleQuad, else the
  // grid of XTiles × YTiles cells, built when not kept.
  void BuildList(T3DRenderContextInfo& rci) override;

 private:
  struct TMeshPoint {
    float x, y, z, s, t;
  };
  template <class T>
  void StoreChanged(T& field, T value) {
    if (field == value) return;
    field = value;
    FMesh.clear();
    StructureChanged();
  }
  float FXOffset = 0, FYOffset = 0;
  float FXScope = 1, FYScope = 1;
  float FWidth = 1, FHeight = 1;
  uint32_t FXTiles = 1, FYTiles = 1;
  T3DPlaneStyles FStyle{T3DPlaneStyle::psSingleQuad, T3DPlaneStyle::psTileTexture};
  // (YTiles + 1) rows of (XTiles + 1) points, row after row.
  std::vector<TMeshPoint> FMesh;
};

}  // namespace gl
