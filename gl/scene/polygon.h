#pragma once
// Filled outlines: a material object outlined by a list of nodes, smoothed
// into a cubic spline when asked (T3DPolygonBase), and filled as a flat,
// possibly concave polygon through GLU's tessellator, top side, bottom side
// or both (T3DPolygon).  The 3D view draws each wall facet as one polygon
// of four nodes.
#include <cstdint>
#include <memory>

#include "foundation/flags.h"
#include "gl/core/coordinates.h"
#include "gl/scene/custom_scene_object.h"
#include "gl/scene/lines.h"
#include "gl/scene/nodes.h"

namespace gl {

class T3DPolygonBase : public T3DSceneObject {
 public:
  // Plain nodes (MakeNodeList), Division 10, straight edges.
  explicit T3DPolygonBase(TComponent* owner = nullptr);
  ~T3DPolygonBase() override;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DPolygonBase>; }

  T3DNodes& Nodes() const { return *FNodes; }
  // A copy of value's nodes, then a structure change.
  void SetNodes(const T3DNodes& value);
  int Division() const { return FDivision; }
  // Below 1 is stored as 1; a different value is a structure change.
  void SetDivision(int value);
  T3DLineSplineMode SplineMode() const { return FSplineMode; }
  void SetSplineMode(T3DLineSplineMode value);

  // Appends a node, then a structure change: the coordinates' four values
  // (nullptr: the node stays at the origin), (x, y, z) with W 1, a vector
  // as it is, an affine vector with W 0.
  void AddNode(const T3DCoordinates3* coords);
  void AddNode(float x, float y, float z);
  void AddNode(const TVector4f& value);
  void AddNode(const TVector3f& value);

  // Nodes, division and spline mode, then the object's copy.
  void Assign(const TPersistent* source) override;
  // A change of the node list is a structure change.
  void NotifyChange(TObject* sender) override;

 protected:
  // A descendant with nodes of another class makes its list itself, owned
  // by the polygon.
  T3DPolygonBase(TComponent* owner, std::unique_ptr<T3DNodes> nodes);
  // Plain nodes owned by polygon.
  static std::unique_ptr<T3DNodes> MakeNodeList(T3DPolygonBase* polygon);

 private:
  void AppendNode(const TVector4f& value);
  std::unique_ptr<T3DNodes> FNodes;
  int FDivision = 10;
  T3DLineSplineMode FSplineMode = T3DLineSplineMode::lsmLines;
};

enum class T3DPolygonPart : uint8_t { ppTop, ppBottom };
using T3DPolygonParts = foundation::Flags<T3DPolygonPart, uint8_t>;

class T3DPolygon : public T3DPolygonBase {
 public:
  // Both sides.
  explicit T3DPolygon(TComponent* owner = nullptr);
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DPolygon>; }

  T3DPolygonParts Parts() const { return FParts; }
  void SetParts(T3DPolygonParts value);

  // The parts, then the polygon base's copy.
  void Assign(const TPersistent* source) override;
  // The top through the tessellator with the outline's normal (none when it
  // is zero), the nodes in order; the bottom with the opposite normal, the
  // nodes in reverse order.  Textured; smoothed by Division steps per span
  // in every mode but lsmLines.  Nothing under two nodes.
  void BuildList(T3DRenderContextInfo& rci) override;

 private:
  T3DPolygonParts FParts{T3DPolygonPart::ppTop, T3DPolygonPart::ppBottom};
};

}  // namespace gl
