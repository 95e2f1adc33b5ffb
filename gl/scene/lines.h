#pragma once
// Line objects of the scene graph, and the wireframe cube that node markers
// and the dummy cube draw.
// - T3DLineBase: the line style (colour, stipple pattern, width,
//   smoothing); no material: lighting off, the colour set directly.
// - T3DLinesNode, T3DLinesNodes: points with their own colour.
// - T3DNodedLines: a list of such nodes and markers drawn at them.
// - T3DLines: the nodes drawn as a polyline, separate segments, a closed
//   loop, a cubic spline, a Bezier curve or a NURBS curve.
// Every change of style, nodes or node colour is a structure change, so the
// object's display list is compiled again at the next render.
#include <cstdint>
#include <memory>

#include "foundation/flags.h"
#include "gl/core/color.h"
#include "gl/core/coordinates.h"
#include "gl/core/render_context_info.h"
#include "gl/core/vector_lists.h"
#include "gl/core/vector_types.h"
#include "gl/scene/custom_scene_object.h"
#include "gl/scene/nodes.h"

namespace gl {

enum class T3DLineNodesAspect : uint8_t { lnaInvisible, lnaAxes, lnaCube };
enum class T3DLineSplineMode : uint8_t {
  lsmLines,
  lsmCubicSpline,
  lsmBezierSpline,
  lsmNURBSCurve,
  lsmSegments,
  lsmLoop
};
enum class T3DLinesOption : uint8_t { loUseNodeColorForLines, loColorLogicXor };
using T3DLinesOptions = foundation::Flags<T3DLinesOption, uint8_t>;

// The twelve edges of the cube of edge size centred on the origin: lighting
// off, smoothed lines of width 1 in color; stipple: pattern $CCCC, factor
// 1, with source-alpha blending.  States go through the record's cache.
void WireCubeBuildList(T3DRenderContextInfo& rci, bool stipple, const TVector4f& color, float size);

class T3DLineBase : public T3DImmaterialSceneObject {
 public:
  // White, solid, width 1, not smoothed.
  explicit T3DLineBase(TComponent* owner = nullptr);
  ~T3DLineBase() override;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DLineBase>; }

  T3DColor& LineColor() const { return *FLineColor; }
  // The four components copied, then a structure change.
  void SetLineColor(const T3DColor& value);
  uint16_t LinePattern() const { return FLinePattern; }
  void SetLinePattern(uint16_t value);
  float LineWidth() const { return FLineWidth; }
  void SetLineWidth(float value);
  bool AntiAliased() const { return FAntiAliased; }
  void SetAntiAliased(bool value);

  // The style from another line object, then the object's copy.
  void Assign(const TPersistent* source) override;
  // A change of the line colour is a structure change.
  void NotifyChange(TObject* sender) override;
  // Lighting off; stipple, smoothing (with source-alpha blending), width;
  // the colour with glColor3fv when opaque, else glColor4fv (blended).
  void ApplyLineStyle(T3DRenderContextInfo& rci);

 protected:
  // Stores a different value, then a structure change.
  template <class T>
  void StoreChanged(T& field, T value) {
    if (field == value) return;
    field = value;
    StructureChanged();
  }

 private:
  std::unique_ptr<T3DColor> FLineColor;
  uint16_t FLinePattern = 0xFFFF;
  float FLineWidth = 1;
  bool FAntiAliased = false;
};

class T3DNodedLines;

class T3DLinesNode : public T3DNode {
 public:
  // The colour of the owning line object's NodeColor; its changes reach
  // the node list.  A list owned by anything else is a programming error
  // (EAssertionFailed).
  explicit T3DLinesNode(TCollection* collection);
  ~T3DLinesNode() override;

  T3DColor& Color() const { return *FColor; }
  void SetColor(const T3DColor& value) { FColor->Assign(&value); }
  // The coordinates and, from another line node, the colour.
  void Assign(const TPersistent* source) override;

 private:
  std::unique_ptr<T3DColor> FColor;
};

class T3DLinesNodes : public T3DNodes {
 public:
  explicit T3DLinesNodes(TPersistent* owner);
  T3DLinesNode* Items(int index) const { return static_cast<T3DLinesNode*>(T3DNodes::Items(index)); }
  T3DLinesNode* operator[](int index) const { return Items(index); }
  // The owner's structure change.
  void NotifyChange() override;
};

class T3DNodedLines : public T3DLineBase {
 public:
  // No nodes, blue node colour, axes markers of size 1.
  explicit T3DNodedLines(TComponent* owner = nullptr);
  ~T3DNodedLines() override;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DNodedLines>; }

  T3DLinesNodes& Nodes() const { return *FNodes; }
  // The node list replaced by a copy of value, then a structure change.
  void SetNodes(const T3DNodes& value);
  T3DLineNodesAspect NodesAspect() const { return FNodesAspect; }
  void SetNodesAspect(T3DLineNodesAspect value) { StoreChanged(FNodesAspect, value); }
  T3DColor& NodeColor() const { return *FNodeColor; }
  // The components copied (the nodes still of the old colour follow), then
  // a structure change.
  void SetNodeColor(const T3DColor& value);
  float NodeSize() const { return FNodeSize; }
  // 0 or less is stored as 1; always a structure change.
  void SetNodeSize(float value);

  // Appends a node, then a structure change: the coordinates' four values
  // (nullptr: the node stays at the origin), (x, y, z) with W 1, a vector
  // as it is, an affine vector with W 0.
  void AddNode(const T3DCoordinates3* coords);
  void AddNode(float x, float y, float z);
  void AddNode(const TVector4f& value);
  void AddNode(const TVector3f& value);

  // Nodes, aspect, node colour and size, then the line style's copy.
  void Assign(const TPersistent* source) override;
  // The largest absolute value of each of the nodes' four coordinates.
  TVector4f AxisAlignedDimensionsUnscaled() override;
  // The marker at (x, y, z): axes of half-length NodeSize / 2 (stippled
  // $CCCC) or a wire cube of NodeSize in color.
  void DrawNodeMarker(T3DRenderContextInfo& rci, float x, float y, float z, const TVector4f& color);

 private:
  void AppendNode(const TVector4f& value);
  // Nodes still of the previous node colour take the new one.
  void NodeColorChanged();
  std::unique_ptr<T3DLinesNodes> FNodes;
  T3DLineNodesAspect FNodesAspect = T3DLineNodesAspect::lnaAxes;
  std::unique_ptr<T3DColor> FNodeColor;
  float FNodeSize = 1;
  TVector4f FOldNodeColor{0, 0, 1, 1};
};

class T3DLines : public T3DNodedLines {
 public:
  // Division 10, polyline, no options, no NURBS data (tolerance 50).
  explicit T3DLines(TComponent* owner = nullptr);
  ~T3DLines() override;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DLines>; }

  int Division() const { return FDivision; }
  // Below 1 is stored as 1.
  void SetDivision(int value) { StoreChanged(FDivision, value < 1 ? 1 : value); }
  T3DLineSplineMode SplineMode() const { return FSplineMode; }
  void SetSplineMode(T3DLineSplineMode value) { StoreChanged(FSplineMode, value); }
  T3DLinesOptions Options() const { return FOptions; }
  // Always stored, always a structure change.
  void SetOptions(T3DLinesOptions value);
  T3DSingleList& NURBSKnots() const { return *FNURBSKnots; }
  int NURBSOrder() const { return FNURBSOrder; }
  void SetNURBSOrder(int value) { StoreChanged(FNURBSOrder, value); }
  float NURBSTolerance() const { return FNURBSTolerance; }
  void SetNURBSTolerance(float value) { StoreChanged(FNURBSTolerance, value); }

  // Division, spline mode and options (not the NURBS data), then the noded
  // lines' copy.
  void Assign(const TPersistent* source) override;
  // Nothing under two nodes; the line style, the curve of the spline mode,
  // then the node markers.
  void BuildList(T3DRenderContextInfo& rci) override;

 private:
  int FDivision = 10;
  T3DLineSplineMode FSplineMode = T3DLineSplineMode::lsmLines;
  T3DLinesOptions FOptions;
  int FNURBSOrder = 0;
  float FNURBSTolerance = 50;
  std::unique_ptr<T3DSingleList> FNURBSKnots;
};

}  // namespace gl
