#pragma once
// A node that draws another node, its master, at its own place: the
// master's drawing and subtree in the proxy's frame, then the proxy's own
// children.  The master is not owned; its going away leaves the proxy
// without master.
#include <cstdint>

#include "foundation/flags.h"
#include "gl/scene/base_scene_object.h"

namespace gl {

// What the proxy takes from its master: its effects (nothing is drawn for
// them), its drawing and subtree, its local matrix.
enum class T3DProxyObjectOption : uint8_t { pooEffects, pooObjects, pooTransformation };
using T3DProxyObjectOptions = foundation::Flags<T3DProxyObjectOption>;

class T3DProxyObject : public T3DBaseSceneObject {
 public:
  // Every option.
  explicit T3DProxyObject(TComponent* owner = nullptr);
  ~T3DProxyObject() override;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DProxyObject>; }

  T3DBaseSceneObject* MasterObject() const { return FMasterObject; }
  // The free notice moves from the old master to the new one, then a
  // structure change.
  virtual void SetMasterObject(T3DBaseSceneObject* value);
  T3DProxyObjectOptions ProxyOptions() const { return FProxyOptions; }
  // A different value is stored, then a structure change.
  void SetProxyOptions(T3DProxyObjectOptions value);

  // The master, then the node's copy.
  void Assign(const TPersistent* source) override;
  // The master going away leaves the proxy without master.
  void Notification(TComponent* component, TOperation operation) override;

  // With a master: its extent, scaled by the master's scale (with
  // pooTransformation) or by the proxy's own; its barycentre moved to the
  // proxy's place.  Without: the node's own.
  TVector4f AxisAlignedDimensionsUnscaled() override;
  TVector4f AxisAlignedDimensions() override;
  TVector4f BarycenterAbsolutePosition() override;
  // The ray taken into the master's frame through the proxy's, the master's
  // test, the hit brought back; False without master.
  bool RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector, TVector4f* intersectPoint = nullptr,
                        TVector4f* intersectNormal = nullptr) override;
  // The master's silhouette; none (null) without master (silhouette.cpp).
  std::unique_ptr<T3DSilhouette> GenerateSilhouette(const T3DSilhouetteParameters& params) override;
  // The master's drawing in the proxy's frame (pooObjects), then the
  // proxy's own children; a proxy reached again while it draws (its own
  // master, directly or through others) draws nothing more.
  void DoRender(T3DRenderContextInfo& rci, bool renderSelf, bool renderChildren) override;

 private:
  T3DBaseSceneObject* FMasterObject = nullptr;
  T3DProxyObjectOptions FProxyOptions{T3DProxyObjectOption::pooEffects, T3DProxyObjectOption::pooObjects,
                                      T3DProxyObjectOption::pooTransformation};
  bool FRendering = false;
};

}  // namespace gl
