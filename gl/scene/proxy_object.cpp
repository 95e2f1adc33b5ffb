/*
 * Lets a scene node stand in for another node, its master. The proxy keeps a non-owning pointer to
 * the master plus a free-notification subscription on it, so Notification can drop the pointer
 * when the master goes. Extent, barycentre and ray casts are answered by the master's own code,
 * mapped through the proxy's frame. DoRender draws the master under the current model matrix
 * composed with the master's own, with a guard against re-entry, before the proxy's children.
 * Registration publishes the master as a name reference and the options as a set.
 */
#include "gl/scene/proxy_object.h"

#include "gl/core/pipeline_transform.h"
#include "gl/core/vector_geometry.h"
#include "gl/scene/published.h"

namespace gl {

T3DProxyObject::T3DProxyObject(TComponent* owner) : T3DBaseSceneObject(owner) {
  // A master under the same owner is let go when it goes.
  HearOwnerNotices();
}

T3DProxyObject::~T3DProxyObject() {
  // A proxy that is its own master never subscribed to itself (see SetMasterObject), so there is
  // nothing to remove; any other master would otherwise keep a notice aimed at a destroyed object.
  if (FMasterObject && FMasterObject != this) FMasterObject->RemoveFreeNotification(this);
}

void T3DProxyObject::SetMasterObject(T3DBaseSceneObject* value) {
  // The same value needs no move of the notice and raises no structure change.
  if (value == FMasterObject) return;
  // The old master's notice is removed before the pointer is overwritten, since nothing reaches
  // the old master afterwards.
  if (FMasterObject && FMasterObject != this) FMasterObject->RemoveFreeNotification(this);
  FMasterObject = value;
  if (FMasterObject && FMasterObject != this) FMasterObject->FreeNotification(this);
  StructureChanged();
}

void T3DProxyObject::SetProxyOptions(T3DProxyObjectOptions value) {
  if (value == FProxyOptions) return;
  FProxyOptions = value;
  StructureChanged();
}

void T3DProxyObject::Assign(const TPersistent* source) {
  // Only a proxy source supplies a master; for any other source the master is left as it is.
  if (const auto* other = dynamic_cast<const T3DProxyObject*>(source)) SetMasterObject(other->FMasterObject);
  T3DBaseSceneObject::Assign(source);
}

void T3DProxyObject::Notification(TComponent* component, TOperation operation) {
  // Cleared directly rather than through SetMasterObject: the departing component is not asked to
  // remove its notice, and no structure change is raised.
  if (operation == TOperation::opRemove && component == FMasterObject) FMasterObject = nullptr;
  T3DBaseSceneObject::Notification(component, operation);
}

TVector4f T3DProxyObject::AxisAlignedDimensionsUnscaled() {
  return FMasterObject ? FMasterObject->AxisAlignedDimensionsUnscaled()
                       : T3DBaseSceneObject::AxisAlignedDimensionsUnscaled();
}

TVector4f T3DProxyObject::AxisAlignedDimensions() {
  if (!FMasterObject) return T3DBaseSceneObject::AxisAlignedDimensions();
  TVector4f dims = FMasterObject->AxisAlignedDimensionsUnscaled();
  const bool masterScale = FProxyOptions.Contient(T3DProxyObjectOption::pooTransformation);
  // Example: a master unscaled extent of (1, 2, 3) and master scale (2, 2, 2) with
  // pooTransformation give (2, 4, 6). Without the option, the proxy's own scale multiplies the
  // extent instead.
  MultiplyComponents4InPlace(dims, masterScale ? FMasterObject->ScaleVector() : ScaleVector());
  return dims;
}

TVector4f T3DProxyObject::BarycenterAbsolutePosition() {
  // A self-master would make this call itself without end.
  if (!FMasterObject || FMasterObject == this) return T3DBaseSceneObject::BarycenterAbsolutePosition();
  // The offset of the master's barycentre from its origin. Example: master at (10, 0, 0) with
  // barycentre (11, 0, 0) gives (1, 0, 0); with the proxy at (0, 5, 0) the result is (1, 5, 0). W
  // stays that of the proxy's position.
  const TVector4f offset =
      SubtractVectors4(FMasterObject->BarycenterAbsolutePosition(), FMasterObject->AbsolutePosition());
  TVector4f position = AbsolutePosition();
  position.X += offset.X;
  position.Y += offset.Y;
  position.Z += offset.Z;
  return position;
}

bool T3DProxyObject::RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector,
                                      TVector4f* intersectPoint, TVector4f* intersectNormal) {
  if (!FMasterObject || FMasterObject == this) return false;
  // W = 1 makes the start a point that takes translation; W = 0 on the next line makes the vector
  // a direction that ignores it.
  TVector4f start = AbsoluteToLocal(TVector4f{rayStart.X, rayStart.Y, rayStart.Z, 1});
  TVector4f vector = AbsoluteToLocal(TVector4f{rayVector.X, rayVector.Y, rayVector.Z, 0});
  // Coordinates local to the proxy are read as local to the master, which places the master's
  // geometry where the proxy is. The direction is renormalised because the two frames may scale
  // differently.
  start = FMasterObject->LocalToAbsolute(start);
  vector = NormalizedCopy4(FMasterObject->LocalToAbsolute(vector));
  TVector4f point{}, normal{};
  if (!FMasterObject->RayCastIntersect(start, vector, &point, &normal)) return false;
  // The hit returns by the same path: master absolute to master local, then read as proxy local
  // and made absolute.
  if (intersectPoint) *intersectPoint = LocalToAbsolute(FMasterObject->AbsoluteToLocal(point));
  if (intersectNormal) {
    // Forced to a direction so that no translation moves the normal.
    normal.W = 0;
    *intersectNormal = NormalizedCopy4(LocalToAbsolute(FMasterObject->AbsoluteToLocal(normal)));
  }
  return true;
}

void T3DProxyObject::DoRender(T3DRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
  if (FRendering) return;
  // Restores the flag and rci.ProxySubObject on every exit, including an exception from the
  // master's drawing.
  struct TRendering {
    bool& flag;
    bool& proxySubObject;
    bool savedProxySubObject;
    ~TRendering() {
      flag = false;
      proxySubObject = savedProxySubObject;
    }
  } rendering{FRendering, rci.ProxySubObject, rci.ProxySubObject};
  FRendering = true;
  if (FMasterObject && FProxyOptions.Contient(T3DProxyObjectOption::pooObjects)) {
    rci.ProxySubObject = true;
    if (FProxyOptions.Contient(T3DProxyObjectOption::pooTransformation)) {
      TgTransformation& pipeline = *rci.PipelineTransformation;
      // The master's local matrix is composed onto the current model matrix, so the master draws
      // with its own transform inside the proxy's frame.
      pipeline.SetModelMatrix(MultiplyMatrices(FMasterObject->Matrix(), pipeline.ModelMatrix()));
    }
    // The master's subtree is drawn only when it has children.
    FMasterObject->DoRender(rci, renderSelf, FMasterObject->Count() > 0);
    // Restored before the proxy's own children, which draw as ordinary nodes.
    rci.ProxySubObject = rendering.savedProxySubObject;
  }
  // With no children the range runs from 0 to −1.
  if (renderChildren) RenderChildren(0, Count() - 1, rci);
  ClearStructureChanged();
}

// --- Streaming ---------------------------------------------------------------------

namespace {

[[maybe_unused]] const bool registered = [] {
  using C = T3DProxyObject;
  // MasterObject is written as the master's name and set through fixups once the whole tree is
  // read. The options default to all three members, as the constructor sets them, so an unchanged
  // proxy writes no ProxyOptions. The base's VisibilityCulling and EffectsData are not published.
  RegisterStreamClass({"T3DProxyObject",
                       "T3DBaseSceneObject",
                       [] { return new T3DProxyObject(nullptr); },
                       {ReferenceProperty<C, T3DBaseSceneObject>("MasterObject", &C::MasterObject, &C::SetMasterObject),
                        SetProperty<C>("ProxyOptions", &C::ProxyOptions, &C::SetProxyOptions,
                                       {"pooEffects", "pooObjects", "pooTransformation"},
                                       T3DProxyObjectOptions{T3DProxyObjectOption::pooEffects,
                                                             T3DProxyObjectOption::pooObjects,
                                                             T3DProxyObjectOption::pooTransformation})},
                       {"VisibilityCulling", "EffectsData"}});
  return true;
}();

}  // namespace

}  // namespace gl
