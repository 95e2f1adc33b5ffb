#pragma once
// An axis-aligned box centred on its local origin: width, height and depth,
// any subset of its six faces, facing out or in, with normals, texture
// coordinates and, for a current shader program, tangents and binormals.
// Drawn directly (osDirectDraw): its faces are sent at every render.
#include <array>
#include <cstdint>

#include "foundation/flags.h"
#include "gl/scene/custom_scene_object.h"

namespace gl {

enum class T3DCubePart : uint8_t { cpTop, cpBottom, cpFront, cpBack, cpLeft, cpRight };
using T3DCubeParts = foundation::Flags<T3DCubePart, uint8_t>;

inline constexpr T3DCubeParts AllCubeParts{T3DCubePart::cpTop,  T3DCubePart::cpBottom, T3DCubePart::cpFront,
                                           T3DCubePart::cpBack, T3DCubePart::cpLeft,   T3DCubePart::cpRight};

class T3DCube : public T3DSceneObject {
 public:
  // Sizes 1, the six faces, facing out; drawn directly.
  explicit T3DCube(TComponent* owner = nullptr);
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DCube>; }

  // Full sizes along X, Y and Z; a different value is stored, then a
  // structure change.
  float CubeWidth() const { return FCubeSize[0]; }
  float CubeHeight() const { return FCubeSize[1]; }
  float CubeDepth() const { return FCubeSize[2]; }
  void SetCubeWidth(float value) { SetSize(0, value); }
  void SetCubeHeight(float value) { SetSize(1, value); }
  void SetCubeDepth(float value) { SetSize(2, value); }
  T3DCubeParts Parts() const { return FParts; }
  void SetParts(T3DCubeParts value);
  T3DNormalDirection NormalDirection() const { return FNormalDirection; }
  void SetNormalDirection(T3DNormalDirection value);

  // Sizes, faces and direction from another cube, then the object's copy.
  void Assign(const TPersistent* source) override;
  // Half the sizes, W 0.
  TVector4f AxisAlignedDimensionsUnscaled() override;
  // The first face the ray enters (outward normal against the ray), with
  // 0.0001 of tolerance on the face's extent; the point and the outward
  // normal in absolute coordinates.  A ray leaving the box hits nothing.
  bool RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector, TVector4f* intersectPoint = nullptr,
                        TVector4f* intersectNormal = nullptr) override;
  // The outline of the selected faces seen with the parameters, through a
  // connectivity of their outward triangles (corners shared between faces
  // merged); the normal direction plays no part.
  std::unique_ptr<T3DSilhouette> GenerateSilhouette(const T3DSilhouetteParameters& params) override;
  // One GL_QUADS of the selected faces, front, back, left, right, top,
  // bottom: normal (and tangent, binormal to a current program's
  // "Tangent" and "Binormal"), then four corners each after its texture
  // coordinate on every mapped texture unit.
  void BuildList(T3DRenderContextInfo& rci) override;

 private:
  void SetSize(int index, float value);
  std::array<float, 3> FCubeSize{1, 1, 1};
  T3DCubeParts FParts = AllCubeParts;
  T3DNormalDirection FNormalDirection = T3DNormalDirection::ndOutside;
};

}  // namespace gl
