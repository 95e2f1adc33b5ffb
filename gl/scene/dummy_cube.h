#pragma once
// An invisible grouping node: it carries a transformation and children,
// shows itself as a stippled wire cube only when asked, can compile all its
// children into one display list (amalgamation), and can ignore the
// camera's position or orientation.  Drawn directly (osDirectDraw).
#include <functional>
#include <memory>

#include "gl/core/color.h"
#include "gl/core/context_handles.h"
#include "gl/scene/custom_scene_object.h"

namespace gl {

// Asked before each render: False hides the node and its subtree.
using T3DVisibilityDeterminationEvent = std::function<bool(TObject* sender, T3DRenderContextInfo& rci)>;

class T3DGroupBatches;

class T3DDummyCube : public T3DCameraInvariantObject {
 public:
  // Edge 1, white, hidden at run time, not amalgamated; drawn directly.
  explicit T3DDummyCube(TComponent* owner = nullptr);
  ~T3DDummyCube() override;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DDummyCube>; }

  float CubeSize() const { return FCubeSize; }
  // A different value is stored, then a structure change.
  void SetCubeSize(float value);
  T3DColor& EdgeColor() const { return *FEdgeColor; }
  // A copy of value (not the cube's own colour), then a structure change.
  void SetEdgeColor(const T3DColor& value);
  bool VisibleAtRunTime() const { return FVisibleAtRunTime; }
  void SetVisibleAtRunTime(bool value);
  bool Amalgamate() const { return FAmalgamate; }
  // A different value is stored; switched off, the group list goes; then
  // the object's structure change.
  void SetAmalgamate(bool value);
  T3DVisibilityDeterminationEvent OnVisibilityDetermination;
  // The list the amalgamated children were compiled into.
  T3DListHandle& GroupList() const { return *FGroupList; }
  // The lists and buffers the amalgamated children were compiled into.
  const T3DGroupBatches& Batches() const { return *FBatches; }

  // Size, edge colour and run-time visibility (not Amalgamate) from another
  // dummy cube, a notice, then the camera-invariant object's copy.
  void Assign(const TPersistent* source) override;
  // |CubeSize| / 2 on each axis, W 0.
  TVector4f AxisAlignedDimensionsUnscaled() override;
  // Never hit.
  bool RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector, TVector4f* intersectPoint = nullptr,
                        TVector4f* intersectNormal = nullptr) override;
  // Without children its absolute position; with children the mean of
  // theirs (W included).
  TVector4f BarycenterAbsolutePosition() override;
  // The stippled wire cube of CubeSize in the edge colour when visible at
  // run time; nothing otherwise.
  void BuildList(T3DRenderContextInfo& rci) override;
  // Nothing when OnVisibilityDetermination says False.  Amalgamated (and
  // not inside another dummy cube's compilation): the cube and its subtree
  // are compiled once into the group list, each descendant drawing directly
  // into it, the long runs of plain polygons and lines taken out into
  // buffer objects (group_batches.h), and the whole is replayed.  It is
  // compiled again only after the dummy cube's own structure change, or in
  // a context that lacks it: a descendant that changes afterwards is not
  // seen until then.
  void DoRender(T3DRenderContextInfo& rci, bool renderSelf, bool renderChildren) override;
  // Amalgamated, the group list goes; then the object's structure change.
  void StructureChanged() override;

 private:
  float FCubeSize = 1;
  std::unique_ptr<T3DColor> FEdgeColor;
  bool FVisibleAtRunTime = false;
  bool FAmalgamate = false;
  std::unique_ptr<T3DListHandle> FGroupList;
  std::unique_ptr<T3DGroupBatches> FBatches;  // FGroupList and the lists and buffers after it
};

}  // namespace gl
