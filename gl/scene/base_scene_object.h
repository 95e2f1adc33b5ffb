#pragma once
// The node of the scene graph: every camera, light, geometric object, line
// set and grouping cube derives from it.  A node owns its position,
// direction, up vector, scale and rotation, a list of child nodes in
// rendering order, a display-list handle, cached matrices and bounding
// boxes.  Direction, up vector, scale and rotation are made together at the
// first access that may change them (until then they read as their initial
// values): most nodes of a large scene never change them.
//
// Its transformation: the local matrix is built from the coordinates (row 0
// the left vector Up × Direction times Scale.X, row 1 Up times Scale.Y,
// row 2 Direction times Scale.Z, row 3 Position), the absolute matrix is
// local × parent's absolute; both and the inverse are caches, marked stale
// down the subtree when a coordinate changes and recomputed, parent first,
// when read.  Angles are in degrees.
#include <functional>
#include <memory>
#include <string_view>

#include "foundation/flags.h"
#include "gl/core/bounding_boxes.h"
#include "gl/core/context_handles.h"
#include "gl/core/coordinates.h"
#include "gl/core/persistent_classes.h"
#include "gl/core/render_context_info.h"
#include "gl/core/vector_lists.h"
#include "gl/core/vector_types.h"
#include "gl/scene/behaviours.h"
#include "gl/scene/scene_link.h"

namespace gl {

enum class T3DObjectStyle { osDirectDraw, osIgnoreDepthBuffer, osNoVisibilityCulling };
using T3DObjectStyles = foundation::Flags<T3DObjectStyle>;
// What must be recomputed: the local matrix from the coordinates, the
// absolute matrix, its inverse, the display list.
enum class T3DObjectChange { ocTransformation, ocAbsoluteMatrix, ocInvAbsoluteMatrix, ocStructure };
using T3DObjectChanges = foundation::Flags<T3DObjectChange>;
// Which cached boxes are stale: the children's, the node's own.
enum class T3DObjectBBChange { oBBcChild, oBBcStructure };
using T3DObjectBBChanges = foundation::Flags<T3DObjectBBChange>;

class T3DBaseSceneObject;
struct T3DSilhouette;
struct T3DSilhouetteParameters;
// A scene-object class: makes a node of that class with the given owner.
using T3DSceneObjectClass = T3DBaseSceneObject* (*)(TComponent* owner);
template <class T>
T3DBaseSceneObject* MakeSceneObject(TComponent* owner) {
  return new T(owner);
}

class T3DBaseSceneObject : public T3DCoordinatesUpdateAbleComponent {
 public:
  // A detached node (no parent, no scene) at the origin, looking along +Z
  // with +Y up, unit scale; every change flag set.
  explicit T3DBaseSceneObject(TComponent* owner = nullptr);
  // Frees the cameras below first, leaves the parent, then frees the other
  // children, last to first.
  ~T3DBaseSceneObject() override;

  // A node of class T owned by parent (as component) and appended to it.
  template <class T>
  static T* CreateAsChild(T3DBaseSceneObject* parent) {
    T* node = new T(parent);
    parent->AddChild(node);
    return node;
  }
  // The node's class; every descendant that can be copied answers its own
  // (Assign checks it).
  virtual T3DSceneObjectClass ClassType() const { return &MakeSceneObject<T3DBaseSceneObject>; }
  // True for cameras, which a node frees before its other children.
  virtual bool IsCamera() const { return false; }

  // --- The tree ---------------------------------------------------------------------

  T3DBaseSceneObject* Parent() const { return FParent; }
  // MoveTo.
  void SetParent(T3DBaseSceneObject* parent) { MoveTo(parent); }
  I3DSceneLink* Scene() const { return FScene; }
  int Count() const { return FChildren.Count(); }
  T3DBaseSceneObject* Get(int index) const { return static_cast<T3DBaseSceneObject*>(FChildren.Get(index)); }
  T3DBaseSceneObject* operator[](int index) const { return Get(index); }
  // The position among the parent's children, −1 without parent.
  int Index() const;
  // Nothing without parent; index clamped to the parent's children; the
  // node is taken out and inserted there, inside one update of the scene.
  void SetIndex(int index);
  int IndexOfChild(const T3DBaseSceneObject* child) const;
  // A node published as a property of its owner: it stays where it is when
  // its parent is removed keeping its children.
  bool SubComponent = false;
  bool HasSubChildren() const;

  // Appends child, first detaching it from any other parent; its subtree
  // joins the node's scene (lights included) and its matrices follow.
  virtual void AddChild(T3DBaseSceneObject* child);
  // Detaches child from its parent and inserts it at index; a child coming
  // from another scene loses its display lists.
  virtual void Insert(int index, T3DBaseSceneObject* child);
  // A new node of the class, owned by the node's owner, appended (First:
  // inserted at 0).
  virtual T3DBaseSceneObject* AddNewChild(T3DSceneObjectClass nodeClass);
  virtual T3DBaseSceneObject* AddNewChildFirst(T3DSceneObjectClass nodeClass);
  template <class T>
  T* AddNewChild() {
    return static_cast<T*>(AddNewChild(&MakeSceneObject<T>));
  }
  // Detaches child when it is one of the node's children (nothing
  // otherwise); it is not freed.  keepChildren: its own children (but
  // sub-components) come to this node, the last one first.
  virtual void Remove(T3DBaseSceneObject* child, bool keepChildren);
  // Frees every child, cameras first, then from the last to the first.
  virtual void DeleteChildren();
  // Frees the cameras of the subtree; their children move up to the
  // camera's parent.
  void DeleteCameras();
  // Detaches the node and appends it to newParent (none: leaves the scene).
  virtual void MoveTo(T3DBaseSceneObject* newParent);
  void MoveUp();
  void MoveDown();
  void MoveFirst();
  void MoveLast();
  void MoveChildUp(int index);
  void MoveChildDown(int index);
  void MoveChildFirst(int index);
  void MoveChildLast(int index);
  // The list's index checks apply.
  void ExchangeChildren(int index1, int index2);
  // Nothing unless both are valid indexes and differ.
  void ExchangeChildrenSafe(int index1, int index2);
  // The first direct child of that name (without regard to case); unless
  // ownChildrenOnly, a hit in a child's subtree, searched in child order,
  // comes before it.
  T3DBaseSceneObject* FindChild(std::string_view name, bool ownChildrenOnly) const;
  // The subtree joins scene; a subtree leaving a scene loses its display
  // lists.
  virtual void SetScene(I3DSceneLink* scene);
  virtual void DoOnAddedToParent();

  // --- Notification -----------------------------------------------------------------

  // Tells the scene, unless an update is open or the node is being read.
  // Notices of the node's own coordinates are taken by CoordinateChanged,
  // which tells the scene once per change.
  void NotifyChange(TObject* sender) override;
  void BeginUpdate() { ++FUpdateCount; }
  // The last one notifies; one too many fails the assertion.
  void EndUpdate();
  bool IsUpdating() const;
  int UpdateCount() const { return FUpdateCount; }
  // The display list is compiled again before the next use.
  virtual void StructureChanged();
  void ClearStructureChanged();
  T3DObjectChanges Changes() const { return FChanges; }
  T3DObjectBBChanges BBChanges() const { return FBBChanges; }
  // A change goes up: each ancestor's children box is stale.
  void SetBBChanges(T3DObjectBBChanges value);

  // --- Display list -----------------------------------------------------------------

  // The node's list in the current context, compiled (through BuildList)
  // when it has none, its data changed or the structure changed; 0 without
  // list handle.
  GLuint GetHandle(T3DRenderContextInfo& rci);
  bool ListHandleAllocated();
  T3DListHandle* ListHandle() const { return FListHandle.get(); }
  virtual void DestroyHandle();
  // DestroyHandle of every node of the subtree, children first.
  void DestroyHandles();
  // Records the node's drawing; nothing here.
  virtual void BuildList(T3DRenderContextInfo& rci);

  // --- Properties -------------------------------------------------------------------

  T3DCoordinates3& Position() { return FPosition; }
  // Made on first access, with their initial values.
  T3DCoordinates3& Direction() { return Orientation().Direction; }
  T3DCoordinates3& Up() { return Orientation().Up; }
  T3DCoordinates3& Scale() { return Orientation().Scaling; }
  T3DCoordinates3& Rotation() { return Orientation().Rotation; }
  // Their values, without making them: (0, 0, 1, 0), (0, 1, 0, 0),
  // (1, 1, 1, 0) and zeros until made.
  const TVector4f& DirectionVector() const;
  const TVector4f& UpVector() const;
  const TVector4f& ScaleVector() const;
  const TVector4f& RotationVector() const;
  bool HasOrientation() const { return FOrientation != nullptr; }
  // X, Y, Z as a point.
  void SetPosition(const T3DCustomCoordinates& value);
  // X, Y, Z as a vector, unless all three are 0.
  void SetDirection(const T3DCustomCoordinates& value);
  void SetUp(const T3DCustomCoordinates& value);
  // Assigned, then TransformationChanged.
  void SetScale(const T3DCustomCoordinates& value);
  void SetRotation(const T3DCustomCoordinates& value);
  bool ShowAxes() const { return FShowAxes; }
  void SetShowAxes(bool value);
  virtual bool GetVisible() const { return FVisible; }
  virtual void SetVisible(bool value);
  virtual bool GetPickable() const { return FPickable; }
  virtual void SetPickable(bool value);
  // False here; objects with a material answer from it.
  virtual bool Blended() const { return false; }
  T3DObjectsSorting ObjectsSorting() const { return FObjectsSorting; }
  void SetObjectsSorting(T3DObjectsSorting value);
  T3DVisibilityCulling VisibilityCulling() const { return FVisibilityCulling; }
  void SetVisibilityCulling(T3DVisibilityCulling value);
  T3DObjectStyles ObjectStyle;
  // Made when given: few nodes have them.
  TRareEvent<T3DProgressEvent> OnProgress;
  TRareEvent<TNotifyEvent> OnAddedToParent;
  TRareEvent<TNotifyEvent> OnPicked;
  TObject* TagObject = nullptr;
  float TagFloat = 0;
  // The scratch lists of the children's sort (made on first use).
  T3DPersistentObjectList& ObjList();
  T3DSingleList& DistList();

  // --- Extent and hit tests (base_scene_object_bounds.cpp) ---------------------------

  // Half-sizes along the local axes: a unit cube here, W 0.
  virtual TVector4f AxisAlignedDimensionsUnscaled();
  // The unscaled half-sizes times Scale, component by component.
  virtual TVector4f AxisAlignedDimensions();
  // The length of X, Y, Z of the dimensions.
  float BoundingSphereRadius();
  float BoundingSphereRadiusUnscaled();
  // ±|dimensions| per axis, with each child's box (its own children
  // included) taken through its local matrix and merged; not cached.
  TAABB AxisAlignedBoundingBoxUnscaled(bool includeChildren = true);
  // The same box times Scale, not re-ordered (a negative scale gives
  // Min > Max).
  TAABB AxisAlignedBoundingBox(bool includeChildren = true);
  // The box around the eight absolute corners.
  TAABB AxisAlignedBoundingBoxAbsolute(bool includeChildren = true, bool useBarycenter = false);
  // From the cached box including the children: scaled, or in absolute space.
  TAABB AxisAlignedBoundingBoxEx();
  TAABB AxisAlignedBoundingBoxAbsoluteEx();
  // The corners of the boxes above; useBarycenter shifts them so that the
  // barycentre takes the origin's place.
  THmgBoundingBox BoundingBox(bool includeChildren = true, bool useBarycenter = false);
  THmgBoundingBox BoundingBoxUnscaled(bool includeChildren = true, bool useBarycenter = false);
  THmgBoundingBox BoundingBoxAbsolute(bool includeChildren = true, bool useBarycenter = false);
  virtual THmgBoundingBox ComputeBoundingBoxPersonalUnscaled();
  // The three cached boxes, in the node's local unscaled frame, recomputed
  // when their flag says they are stale (the null box stands for empty);
  // their store is made at the first request.
  const THmgBoundingBox& BoundingBoxPersonalUnscaledEx();
  const THmgBoundingBox& BoundingBoxOfChildrenEx();
  const THmgBoundingBox& BoundingBoxIncludingChildrenEx();
  // An absolute point inside the scaled box, bounds included.
  virtual bool PointInObject(const TVector4f& point);
  // The ray (unit vector) against the bounding sphere about the absolute
  // position; the first hit and the outward normal there (W 0).
  virtual bool RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector,
                                TVector4f* intersectPoint = nullptr, TVector4f* intersectNormal = nullptr);
  // The outline of the bounding sphere seen with the parameters: 21 points
  // round it (0.98 of the apparent radius for ssOmni) and their edges, with
  // capping the centre as vertex 21 and a fan of cap triangles; seen from
  // inside the sphere or on it (ssOmni), an empty silhouette (silhouette.cpp).
  virtual std::unique_ptr<T3DSilhouette> GenerateSilhouette(const T3DSilhouetteParameters& params);

  // --- Rendering (base_scene_object_render.cpp) ---------------------------------------

  // Draws the node and, as it decides, its subtree into the frame the record
  // describes: the picking filter, culling, the model matrix, the selection
  // name, the axes, the effects around the node's drawing.  The record's
  // sorting and culling and the transformation stack are as they were on
  // the way out, also when a drawing raises.
  void Render(T3DRenderContextInfo& rci);
  // The node's own drawing when renderSelf (DrawSelf), then all its
  // children when renderChildren.
  virtual void DoRender(T3DRenderContextInfo& rci, bool renderSelf, bool renderChildren);
  // The visible children first..last, in the order the record's sorting
  // (or the node's own) gives.
  void RenderChildren(int firstChildIndex, int lastChildIndex, T3DRenderContextInfo& rci);
  // The local axes from the origin to ±length, stippled with pattern: X red,
  // Y green, Z blue, dim on the negative half.
  void DrawAxes(T3DRenderContextInfo& rci, uint16_t pattern, float length);
  // BuildList directly (osDirectDraw, or while amalgamating); otherwise the
  // display list replayed through the state cache.
  void DrawSelf(T3DRenderContextInfo& rci);

  // --- Behaviours and effects ---------------------------------------------------------

  // The collections, made on first access and owned by the node.
  T3DBehaviours& Behaviours();
  T3DEffects& Effects();
  // The collections when they were made, nullptr otherwise (a render asks
  // this way, making nothing).
  T3DBehaviours* ExistingBehaviours() const { return FBehaviours.get(); }
  T3DEffects* ExistingEffects() const { return FEffects.get(); }
  // Copies of the items of value.
  void SetBehaviours(const T3DBehaviours& value);
  void SetEffects(const T3DEffects& value);
  // The first item of class c (or of a class derived from it), made when
  // there is none; c must be a behaviour (an effect) class: EAssertionFailed
  // otherwise.
  T3DBaseBehaviour* GetOrCreateBehaviour(TXCollectionItemClass c);
  T3DEffect* GetOrCreateEffect(TXCollectionItemClass c);
  // A new item of class c; a class the collection refuses fails the
  // assertion and nothing is made.
  T3DBaseBehaviour* AddNewBehaviour(TXCollectionItemClass c);
  T3DEffect* AddNewEffect(TXCollectionItemClass c);
  template <class T>
  T* GetOrCreateBehaviour() {
    return static_cast<T*>(GetOrCreateBehaviour(XClass<T>()));
  }
  template <class T>
  T* GetOrCreateEffect() {
    return static_cast<T*>(GetOrCreateEffect(XClass<T>()));
  }
  template <class T>
  T* AddNewBehaviour() {
    return static_cast<T*>(AddNewBehaviour(XClass<T>()));
  }
  template <class T>
  T* AddNewEffect() {
    return static_cast<T*>(AddNewEffect(XClass<T>()));
  }

  // --- Copy, loading, progress -------------------------------------------------------

  // From another node: visibility, local matrix, axes, sorting, culling,
  // rotation, copies of its children (inside one update of the scene),
  // OnProgress, TagFloat.  Style, pickability, name and the other events
  // stay.
  void Assign(const TPersistent* source) override;
  // Position's W is 1 again, and the position notifies; the behaviours and
  // effects hear it.  The stream reader calls it on every node it made,
  // once the whole tree is read and its references resolved.
  void Loaded() override;

  // The hooks of the component stream.  GetChildren calls proc for each
  // child that is not a sub-component, in order (the children a stream
  // writes).  GetParentComponent: the scene when the parent is a scene's
  // root, else the parent.  SetParentComponent: under a scene's root for a
  // scene, under a node for a node, detached for anything else.
  void GetChildren(const std::function<void(T3DBaseSceneObject*)>& proc) const;
  TComponent* GetParentComponent() const;
  bool HasParent() const { return FParent != nullptr; }
  void SetParentComponent(TComponent* value);
  // The children from the last to the first, then OnProgress.
  void DoProgress(const T3DProgressTimes& progressTime) override;

  // --- Transformation ------------------------------------------------------------------

  // Marks the local matrix stale and the absolute matrices of the subtree,
  // and notifies; nothing when the local matrix is already stale.
  void TransformationChanged();
  // Hears the coordinates: keeps Direction and Up orthonormal (Direction
  // wins), then TransformationChanged, then one notice.
  void CoordinateChanged(T3DCustomCoordinates* sender) override;
  void RebuildMatrix();
  const TMatrix4f& Matrix();
  const TMatrix4f& LocalMatrix() const { return FLocalMatrix; }
  const TMatrix4f& DirectAbsoluteMatrix() const { return FAbsoluteMatrix; }
  const TMatrix4f& AbsoluteMatrixAsAddress();
  TMatrix4f AbsoluteMatrix() { return AbsoluteMatrixAsAddress(); }
  // The local matrix that gives this absolute one under the parent.
  void SetAbsoluteMatrix(const TMatrix4f& value);
  const TMatrix4f& InvAbsoluteMatrixAsAddress();
  TMatrix4f InvAbsoluteMatrix() { return InvAbsoluteMatrixAsAddress(); }
  // Direction, Up, Scale and Position from m; shear is not kept.
  void SetMatrix(const TMatrix4f& m);
  // The local matrix as given; neither the coordinates nor the children
  // are touched.
  void ForceLocalMatrix(const TMatrix4f& m);

  TVector4f AbsolutePosition() { return AbsoluteMatrixAsAddress().W; }
  const TVector4f& AbsolutePositionAsAddress() { return AbsoluteMatrixAsAddress().W; }
  TVector3f AbsoluteAffinePosition();
  void SetAbsolutePosition(const TVector4f& value);
  void SetAbsoluteAffinePosition(const TVector3f& value);
  virtual TVector4f BarycenterAbsolutePosition() { return AbsolutePosition(); }
  TVector4f AbsoluteDirection();
  TVector3f AbsoluteAffineDirection();
  void SetAbsoluteDirection(const TVector4f& value);
  void SetAbsoluteAffineDirection(const TVector3f& value);
  TVector4f AbsoluteUp();
  TVector3f AbsoluteAffineUp();
  void SetAbsoluteUp(const TVector4f& value);
  void SetAbsoluteAffineUp(const TVector3f& value);
  // The absolute local X axis, normalised; Left is its opposite.
  TVector4f AbsoluteRight();
  TVector4f AbsoluteLeft();
  TVector4f AbsoluteXVector();
  TVector4f AbsoluteYVector();
  TVector4f AbsoluteZVector();
  TVector4f AbsoluteScale();
  TVector3f AbsoluteAffineScale();
  void SetAbsoluteScale(const TVector4f& value);
  void SetAbsoluteAffineScale(const TVector3f& value);
  // Direction × Up and Up × Direction of the local coordinates.
  TVector4f Right() const;
  TVector4f LeftVector() const;
  TVector3f AffineRight() const;
  TVector3f AffineLeftVector() const;

  // W takes part: 0 converts a direction, 1 a point.
  TVector4f AbsoluteToLocal(const TVector4f& v);
  TVector4f LocalToAbsolute(const TVector4f& v);
  // As a point.
  TVector3f AbsoluteToLocal(const TVector3f& v);
  TVector3f LocalToAbsolute(const TVector3f& v);

  // Between absolute positions, on X, Y and Z; 0 to no object.
  float DistanceTo(T3DBaseSceneObject* other);
  float DistanceTo(const TVector4f& point);
  float DistanceTo(const TVector3f& point);
  float SqrDistanceTo(T3DBaseSceneObject* other);
  float SqrDistanceTo(const TVector4f& point);
  float SqrDistanceTo(const TVector3f& point);
  float BarycenterSqrDistanceTo(const TVector4f& point);

  void Translate(float tx, float ty, float tz);
  // Along Direction, Up and Direction × Up.
  void Move(float distance);
  void Lift(float distance);
  void Slide(float distance);
  // Looks at the target's absolute position (or at a point), up vector
  // given in absolute space.
  void PointTo(T3DBaseSceneObject* target, const TVector4f& upVector);
  void PointTo(const TVector4f& absolutePosition, const TVector4f& upVector);
  // The orbit about target: the angle from the up axis changes by
  // pitchDelta (kept 0.025 rad away from either pole), then the position
  // turns by turnDelta about the up axis; the distance stays, Direction and
  // Up stay.  Nothing for no target or a target the node stands on.
  void MoveObjectAround(T3DBaseSceneObject* target, float pitchDelta, float turnDelta);
  // The orbit that turns the node with it: it keeps looking at the target.
  void MoveObjectAllAround(T3DBaseSceneObject* target, float pitchDelta, float turnDelta);

  void Pitch(float angle);
  void Turn(float angle);
  void Roll(float angle);
  float PitchAngle() const { return RotationVector().X; }
  float TurnAngle() const { return RotationVector().Y; }
  float RollAngle() const { return RotationVector().Z; }
  // Turns Direction and Up by the difference (not while loading) and
  // stores the angle within −180..180.
  void SetPitchAngle(float value);
  void SetTurnAngle(float value);
  void SetRollAngle(float value);
  void ResetRotations();
  void ResetAndPitchTurnRoll(float degX, float degY, float degZ);
  // Turns about the absolute X, Y and Z axes in that order (zeros skipped).
  void RotateAbsolute(float rx, float ry, float rz);
  void RotateAbsolute(const TVector3f& axis, float angle);

 protected:
  // Made when the node first compiles its list.
  std::unique_ptr<T3DListHandle> FListHandle;

 private:
  // The coordinates most nodes never change, made together at the first
  // access that may change one of them.
  struct TOrientation {
    explicit TOrientation(T3DBaseSceneObject* owner);
    T3DCoordinates3 Direction;
    T3DCoordinates3 Up;
    T3DCoordinates3 Scaling;
    T3DCoordinates3 Rotation;
  };
  TOrientation& Orientation();
  std::unique_ptr<TOrientation> FOrientation;
  struct TCachedBoxes {
    THmgBoundingBox PersonalUnscaled = NullBoundingBox;
    THmgBoundingBox OfChildren = NullBoundingBox;
    THmgBoundingBox IncludingChildren = NullBoundingBox;
  };
  // Made at the first request: most nodes are never asked for their boxes.
  TCachedBoxes& CachedBoxes();
  std::unique_ptr<TCachedBoxes> FCachedBoxes;
  // Steps 2 and 3 of TransformationChanged: true when the local matrix was
  // not stale yet.
  bool MarkTransformationChanged();
  bool Loading() const;
  bool IsOwnCoordinates(const TObject* sender) const;
  void SetAngle(int axis, float value);
  // Pitch (0), turn (1) or roll (2) about axis.
  void TurnOrientation(TVector4f axis, float radians, int angleIndex);
  // The coordinates' AsVector from an absolute value, through the parent.
  void SetFromAbsolute(T3DCoordinates3& coordinates, const TVector4f& absolute);
  // Stores a shown value and notifies, when it changes.
  template <class T>
  void StoreShown(T& field, T value) {
    if (value == field) return;
    field = value;
    NotifyChange(this);
  }
  int ParentIndexOf(const T3DBaseSceneObject* child) const;
  // A node put under itself or its own subtree would make a loop: the
  // assertion fails before anything changes.
  void CheckNotAncestor(const T3DBaseSceneObject* child) const;

  TMatrix4f FAbsoluteMatrix = IdentityMatrix;
  // Made at the first request: few nodes are asked for their inverse.
  std::unique_ptr<TMatrix4f> FInvAbsoluteMatrix;
  TMatrix4f FLocalMatrix = IdentityMatrix;
  T3DCoordinates3 FPosition;
  T3DObjectChanges FChanges;
  T3DBaseSceneObject* FParent = nullptr;
  I3DSceneLink* FScene = nullptr;
  T3DObjectBBChanges FBBChanges;
  T3DPersistentObjectList FChildren;
  bool FVisible = true;
  int FUpdateCount = 0;
  bool FShowAxes = false;
  bool FIsCalculating = false;
  T3DObjectsSorting FObjectsSorting = T3DObjectsSorting::osInherited;
  T3DVisibilityCulling FVisibilityCulling = T3DVisibilityCulling::vcInherited;
  bool FPickable = true;
  std::unique_ptr<T3DBehaviours> FBehaviours;
  std::unique_ptr<T3DEffects> FEffects;
  std::unique_ptr<T3DPersistentObjectList> objList;
  std::unique_ptr<T3DSingleList> distList;
};

}  // namespace gl
