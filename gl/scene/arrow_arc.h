#pragma once
// An arrow bent along a circular arc in the local XY plane (as the torus
// lies), from StartAngle to StopAngle (degrees, clockwise seen from +Z),
// with a cone-shaped head at either end.  Its vertices are kept in a mesh
// built at the first drawing: the shaft rows, then the rows of the start
// end, then those of the stop end.  A display-list object.
#include <cstdint>
#include <vector>

#include "foundation/flags.h"
#include "gl/scene/arrow_heads.h"
#include "gl/scene/torus.h"

namespace gl {

enum class T3DArrowArcPart : uint8_t { aaArc, aaTopArrow, aaBottomArrow };
using T3DArrowArcParts = foundation::Flags<T3DArrowArcPart>;

class T3DArrowArc : public T3DArrowHeads {
 public:
  explicit T3DArrowArc(TComponent* owner = nullptr);
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DArrowArc>; }

  float ArcRadius() const { return fArcRadius; }
  void SetArcRadius(float value);
  // Degrees.
  float StartAngle() const { return FStartAngle; }
  void SetStartAngle(float value);
  float StopAngle() const { return FStopAngle; }
  void SetStopAngle(float value);
  T3DArrowArcParts Parts() const { return FParts; }
  void SetParts(T3DArrowArcParts value);

  // The arc's values, the mesh discarded, then the base's copy.
  void Assign(const TPersistent* source) override;
  // A change of the inherited BottomRadius, Slices or Stacks also discards
  // the mesh (Height and Loops leave it).
  void StructureChanged() override;
  // Builds the mesh when it is empty, then draws the shaft as triangles,
  // each end as a fan closing it and, with a head, the head's cone.  Every
  // face winds counter-clockwise on the side its normal points to.  With
  // fewer than one slice or stack nothing is drawn.
  void BuildList(T3DRenderContextInfo& rci) override;

  // The cached mesh: with the arc, Stacks + 1 shaft rows from the stop end
  // to the start end; then at the start end the head's disk, base and tip
  // rows, or one end ring without the head; then the same at the stop end.
  // Each row Slices + 1 vertices.  Empty until the first drawing and after
  // any change of shape.
  struct TMesh {
    std::vector<std::vector<T3DVertexRec>> rows;
    // The BottomRadius, Slices and Stacks it was built with.
    float bottomRadius = 0;
    int slices = 0, stacks = 0;
  };
  const TMesh& Mesh() const { return FMesh; }

 protected:
  // The heads shape the mesh's ends: it is built again.
  void HeadsChanged() override { FMesh.rows.clear(); }

 private:
  template <class T>
  void Store(T& field, T value) {
    if (field == value) return;
    field = value;
    FMesh.rows.clear();
    StructureChanged();
  }
  // The head angles (degrees) at the start and stop ends.
  void HeadAngles(float& gb, float& gt) const;
  void BuildMesh();

  float fArcRadius = 0.5f;
  float FStartAngle = 0;
  float FStopAngle = 360;
  T3DArrowArcParts FParts;
  TMesh FMesh;
};

}  // namespace gl
