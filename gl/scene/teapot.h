#pragma once
// The classic Newell teapot, drawn from its public Bézier patch data with
// OpenGL's two-dimensional evaluators, scaled and turned upright in the
// Y-up frame by a fixed model matrix added in DoRender.  A display-list
// object.
#include <array>
#include <cstdint>

#include "gl/scene/custom_scene_object.h"

namespace gl {

class T3DTeapot : public T3DSceneObject {
 public:
  explicit T3DTeapot(TComponent* owner = nullptr);
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DTeapot>; }

  // The evaluation grid (quads per patch side), 5 at construction; not
  // streamed.  A grid below 2 is drawn as 2 and stored back as 2.
  uint32_t Grid() const { return FGrid; }
  void SetGrid(uint32_t value);

  // The constant (0.55, 0.25, 0.35, 0).
  TVector4f AxisAlignedDimensionsUnscaled() override;
  // Each of the 10 patches evaluated on the grid as a mesh of filled quads,
  // with its mirror images: 4 meshes for the rim, body, lid and bottom
  // (mirrored in Y, in X and in both), 2 for the handle and spout (mirrored
  // in Y); the front-face winding inverted around them.
  void BuildList(T3DRenderContextInfo& rci) override;
  // The model matrix turned by the teapot's own (scale 0.15, the data's Z
  // onto Y, a lift of 0.0375 along Z) before the material's passes; the
  // children come after, in the same pass.
  void DoRender(T3DRenderContextInfo& rci, bool renderSelf, bool renderChildren) override;

  // The public data set: 10 patches of 4 × 4 control-point indexes, row
  // by row, and 127 control points (x, y, z) in its Z-up frame.
  static const std::array<std::array<int32_t, 16>, 10>& PatchIndexes();
  static const std::array<TVector3f, 127>& ControlPoints();
  // The fixed model matrix (row-vector convention).
  static const TMatrix4f& ModelMatrix();

 private:
  uint32_t FGrid = 5;
};

}  // namespace gl
