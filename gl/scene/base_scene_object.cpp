/*
 * Implements the scene-graph node's tree edits, change notices, display-list compilation, property
 * setters, lazily made collections, copying, loading, progress and stream registration. Tree edits
 * keep FParent, the parent's FChildren and FScene in step, and push bounding-box staleness up
 * through SetBBChanges. Notices reach the scene only through NotifyChange, which
 * BeginUpdate/EndUpdate and stream reading hold back. StructureChanged sets ocStructure; GetHandle
 * later clears it, marks the list handle's data stale and records the list again through
 * BuildList.
 */
#include "gl/scene/base_scene_object.h"

#include <typeinfo>

#include "gl/core/exceptions.h"
#include "gl/scene/behaviours.h"
#include "gl/scene/published.h"

namespace gl {

namespace {

// Only ASCII A–Z are folded; other bytes are compared as they are, so names that differ only in
// non-ASCII case do not match.
bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// These are both the values the accessors return before the orientation exists and the values
// TOrientation starts from, so the two always agree.
constexpr TVector4f InitialDirection = {0, 0, 1, 0};
constexpr TVector4f InitialUp = {0, 1, 0, 0};
constexpr TVector4f InitialScale = {1, 1, 1, 0};
constexpr TVector4f InitialRotation = {0, 0, 0, 0};

void InitCoordinates(T3DCoordinates3& c, const TVector4f& value, T3DCoordinatesStyle style) {
  c.Initialize(value);
  c.SetStyle(style);
}

// Closes a display list still open when its drawing raised.
class TOpenList {
 public:
  explicit TOpenList(T3DListHandle& handle) : handle_(handle) {}
  // If BuildList throws, the destructor still ends the list, so the context is not left recording.
  // Close clears open_, so EndList is not called a second time.
  ~TOpenList() {
    if (open_) handle_.EndList();
  }
  void Close() {
    open_ = false;
    handle_.EndList();
  }

 private:
  T3DListHandle& handle_;
  bool open_ = true;
};

}  // namespace

// --- Construction --------------------------------------------------------------------

T3DBaseSceneObject::T3DBaseSceneObject(TComponent* owner)
    : T3DCoordinatesUpdateAbleComponent(owner),
      FPosition(this),
      FChanges{T3DObjectChange::ocTransformation, T3DObjectChange::ocAbsoluteMatrix,
               T3DObjectChange::ocInvAbsoluteMatrix, T3DObjectChange::ocStructure},
      FBBChanges{T3DObjectBBChange::oBBcChild, T3DObjectBBChange::oBBcStructure} {
  // W 1 makes the position a point. The orientation is not made here.
  InitCoordinates(FPosition, {0, 0, 0, 1}, T3DCoordinatesStyle::csPoint);
}

T3DBaseSceneObject::TOrientation::TOrientation(T3DBaseSceneObject* owner)
    : Direction(owner), Up(owner), Scaling(owner), Rotation(owner) {
  InitCoordinates(Direction, InitialDirection, T3DCoordinatesStyle::csVector);
  InitCoordinates(Up, InitialUp, T3DCoordinatesStyle::csVector);
  InitCoordinates(Scaling, InitialScale, T3DCoordinatesStyle::csVector);
  InitCoordinates(Rotation, InitialRotation, T3DCoordinatesStyle::csVector);
}

T3DBaseSceneObject::TOrientation& T3DBaseSceneObject::Orientation() {
  // Made only on the first call. Every accessor that may change Direction, Up, Scale or Rotation
  // comes through here.
  if (!FOrientation) FOrientation = std::make_unique<TOrientation>(this);
  return *FOrientation;
}

// While no orientation exists, this returns a reference to the constant and allocates nothing.
const TVector4f& T3DBaseSceneObject::DirectionVector() const {
  return FOrientation ? FOrientation->Direction.AsVector() : InitialDirection;
}

const TVector4f& T3DBaseSceneObject::UpVector() const {
  return FOrientation ? FOrientation->Up.AsVector() : InitialUp;
}

const TVector4f& T3DBaseSceneObject::ScaleVector() const {
  return FOrientation ? FOrientation->Scaling.AsVector() : InitialScale;
}

const TVector4f& T3DBaseSceneObject::RotationVector() const {
  return FOrientation ? FOrientation->Rotation.AsVector() : InitialRotation;
}

T3DBaseSceneObject::~T3DBaseSceneObject() {
  // The scene and the parent meet a node that is going.
  Destroying();
  // Cameras below are removed first; each one's children move up to that camera's parent before
  // the collections and the list are freed.
  DeleteCameras();
  FEffects.reset();
  FBehaviours.reset();
  FListHandle.reset();
  // Remove with keepChildren false leaves this node's own children attached to it, and
  // DeleteChildren frees them next.
  if (FParent) FParent->Remove(this, false);
  DeleteChildren();
}

// --- The tree ------------------------------------------------------------------------

int T3DBaseSceneObject::ParentIndexOf(const T3DBaseSceneObject* child) const {
  // From the end: the children freed or moved one by one usually go from
  // there.
  for (int i = FChildren.Count() - 1; i >= 0; --i)
    if (FChildren.List()[i] == child) return i;
  // −1 when child is not in the list.
  return -1;
}

int T3DBaseSceneObject::Index() const { return FParent ? FParent->ParentIndexOf(this) : -1; }

int T3DBaseSceneObject::IndexOfChild(const T3DBaseSceneObject* child) const { return FChildren.IndexOf(child); }

void T3DBaseSceneObject::SetIndex(int index) {
  if (!FParent) return;
  T3DBaseSceneObject* parent = FParent;
  // Clamped to the parent's range. With 3 children, 7 becomes 2 and −1 becomes 0.
  if (index > parent->Count() - 1) index = parent->Count() - 1;
  if (index < 0) index = 0;
  if (index == Index()) return;
  I3DSceneLink* scene = FScene;
  // The remove and the insert are bracketed in one scene update.
  if (scene) scene->BeginUpdate();
  parent->Remove(this, false);
  parent->Insert(index, this);
  if (scene) scene->EndUpdate();
}

bool T3DBaseSceneObject::HasSubChildren() const {
  for (int i = 0; i < Count(); ++i)
    if (Get(i)->SubComponent) return true;
  return false;
}

void T3DBaseSceneObject::CheckNotAncestor(const T3DBaseSceneObject* child) const {
  // Walks from this node up to the root; child equal to this node or to any ancestor fails the
  // assertion.
  for (const T3DBaseSceneObject* node = this; node; node = node->FParent)
    Assert(node != child, "A node cannot be put under itself");
}

void T3DBaseSceneObject::AddChild(T3DBaseSceneObject* child) {
  CheckNotAncestor(child);
  // A node is never in two child lists.
  if (child->FParent) child->FParent->Remove(child, false);
  if (FScene) FScene->AddLights(child);
  FChildren.Add(child);
  child->FParent = this;
  // SetScene recurses through the child's subtree. When the scene differs and the child had one,
  // the subtree's display lists are destroyed first.
  child->SetScene(FScene);
  // The child's absolute matrices now depend on the new parent, so both are marked stale.
  TransformationChanged();
  child->TransformationChanged();
  child->DoOnAddedToParent();
  // This node's children box is marked stale, and through SetBBChanges so is each ancestor's.
  T3DObjectBBChanges changes = FBBChanges;
  changes.Inclut(T3DObjectBBChange::oBBcChild);
  SetBBChanges(changes);
}

void T3DBaseSceneObject::Insert(int index, T3DBaseSceneObject* child) {
  CheckNotAncestor(child);
  if (child->FParent) child->FParent->Remove(child, false);
  FChildren.Insert(index, child);
  child->FParent = this;
  // The handles are destroyed whenever the scene differs, including when the child had no scene at
  // all.
  if (child->FScene != FScene) child->DestroyHandles();
  child->SetScene(FScene);
  if (FScene) FScene->AddLights(child);
  child->TransformationChanged();
  child->DoOnAddedToParent();
}

T3DBaseSceneObject* T3DBaseSceneObject::AddNewChild(T3DSceneObjectClass nodeClass) {
  // The node is owned by this node's owner, not by this node.
  T3DBaseSceneObject* node = nodeClass(Owner());
  AddChild(node);
  return node;
}

T3DBaseSceneObject* T3DBaseSceneObject::AddNewChildFirst(T3DSceneObjectClass nodeClass) {
  T3DBaseSceneObject* node = nodeClass(Owner());
  Insert(0, node);
  return node;
}

void T3DBaseSceneObject::Remove(T3DBaseSceneObject* child, bool keepChildren) {
  // Null, or a node under another parent, is ignored.
  if (!child || child->FParent != this) return;
  if (FScene) FScene->RemoveLights(child);
  // If this node owns the child as a component, that link is removed as well.
  if (child->Owner() == this) RemoveComponent(child);
  // The index is found, since FParent == this was checked above.
  FChildren.Delete(ParentIndexOf(child));
  child->FParent = nullptr;
  if (keepChildren) {
    BeginUpdate();
    // Goes from the last grandchild down, because MoveTo takes each one out of child's list and so
    // lower indexes stay valid. Sub-components stay with child. The update holds the moves'
    // notices until EndUpdate, which sends one.
    for (int i = child->Count() - 1; i >= 0; --i) {
      T3DBaseSceneObject* grandChild = child->Get(i);
      if (!grandChild->SubComponent) grandChild->MoveTo(this);
    }
    EndUpdate();
  } else {
    NotifyChange(this);
  }
}

void T3DBaseSceneObject::DeleteChildren() {
  DeleteCameras();
  if (FScene) FScene->RemoveLights(this);
  // Pop takes from the end, so the children are freed from last to first.
  while (FChildren.Count() > 0) {
    auto* child = static_cast<T3DBaseSceneObject*>(FChildren.Pop());
    // Its destructor does not come back to this list.
    child->FParent = nullptr;
    delete child;
  }
  T3DObjectBBChanges changes = FBBChanges;
  changes.Inclut(T3DObjectBBChange::oBBcChild);
  SetBBChanges(changes);
}

void T3DBaseSceneObject::DeleteCameras() {
  int i = 0;
  // i advances only when the child stays; after a removal the next child has slid into place i. A
  // removed camera's children are appended at the end and are visited later.
  while (i < Count()) {
    T3DBaseSceneObject* child = Get(i);
    // Recursing first frees the cameras nested deeper before testing this child.
    child->DeleteCameras();
    if (child->IsCamera()) {
      Remove(child, true);
      delete child;
    } else {
      ++i;
    }
  }
}

void T3DBaseSceneObject::MoveTo(T3DBaseSceneObject* newParent) {
  if (newParent == FParent) return;
  if (FParent) {
    FParent->Remove(this, false);
    FParent = nullptr;
  }
  if (newParent) {
    newParent->AddChild(this);
  } else {
    // With no new parent the node leaves the scene, and its subtree's display lists are destroyed.
    SetScene(nullptr);
  }
}

void T3DBaseSceneObject::MoveUp() {
  // Index() is this node's place among its parent's children.
  if (FParent) FParent->MoveChildUp(Index());
}

void T3DBaseSceneObject::MoveDown() {
  if (FParent) FParent->MoveChildDown(Index());
}

void T3DBaseSceneObject::MoveFirst() {
  if (FParent) FParent->MoveChildFirst(Index());
}

void T3DBaseSceneObject::MoveLast() {
  if (FParent) FParent->MoveChildLast(Index());
}

void T3DBaseSceneObject::MoveChildUp(int index) {
  // Nothing for the first place.
  if (index > 0) {
    FChildren.Exchange(index, index - 1);
    NotifyChange(this);
  }
}

void T3DBaseSceneObject::MoveChildDown(int index) {
  // Nothing for the last place.
  if (index < Count() - 1) {
    FChildren.Exchange(index, index + 1);
    NotifyChange(this);
  }
}

void T3DBaseSceneObject::MoveChildFirst(int index) {
  if (index != 0) {
    // Move shifts the children in between by one, whereas Exchange swaps only two.
    FChildren.Move(index, 0);
    NotifyChange(this);
  }
}

void T3DBaseSceneObject::MoveChildLast(int index) {
  if (index != Count() - 1) {
    FChildren.Move(index, Count() - 1);
    NotifyChange(this);
  }
}

void T3DBaseSceneObject::ExchangeChildren(int index1, int index2) {
  FChildren.Exchange(index1, index2);
  NotifyChange(this);
}

void T3DBaseSceneObject::ExchangeChildrenSafe(int index1, int index2) {
  const bool valid = index1 >= 0 && index1 < Count() && index2 >= 0 && index2 < Count();
  if (valid && index1 != index2) ExchangeChildren(index1, index2);
}

T3DBaseSceneObject* T3DBaseSceneObject::FindChild(std::string_view name, bool ownChildrenOnly) const {
  // The direct match is found first but returned only when no subtree has a hit. Example: children
  // A, whose grandchild is named x, and B named x; the search returns A's grandchild.
  T3DBaseSceneObject* direct = nullptr;
  for (int i = 0; i < Count() && !direct; ++i)
    if (SameTextAscii(Get(i)->Name(), name)) direct = Get(i);
  if (ownChildrenOnly) return direct;
  for (int i = 0; i < Count(); ++i)
    if (T3DBaseSceneObject* hit = Get(i)->FindChild(name, false)) return hit;
  return direct;
}

void T3DBaseSceneObject::SetScene(I3DSceneLink* scene) {
  // An equal scene stops the recursion there.
  if (scene == FScene) return;
  if (FScene) DestroyHandles();
  FScene = scene;
  for (int i = 0; i < Count(); ++i) Get(i)->SetScene(scene);
}

void T3DBaseSceneObject::DoOnAddedToParent() {
  if (OnAddedToParent) OnAddedToParent(this);
}

// --- Notification --------------------------------------------------------------------

bool T3DBaseSceneObject::IsOwnCoordinates(const TObject* sender) const {
  if (sender == &FPosition) return true;
  const TOrientation* o = FOrientation.get();
  return o && (sender == &o->Direction || sender == &o->Up || sender == &o->Scaling || sender == &o->Rotation);
}

bool T3DBaseSceneObject::Loading() const { return ComponentState().Contient(TComponentStateItem::csLoading); }

void T3DBaseSceneObject::NotifyChange(TObject* sender) {
  if (IsOwnCoordinates(sender)) return;
  // Without a scene nothing is told.
  if (FScene && !IsUpdating()) FScene->NotifyChange(this);
}

void T3DBaseSceneObject::EndUpdate() {
  Assert(FUpdateCount >= 1, "Unbalanced Begin/EndUpdate");
  // Only the outermost EndUpdate notifies. The assertion runs before the decrement, so an
  // unbalanced call fails before the count goes below zero.
  if (--FUpdateCount == 0) NotifyChange(this);
}

bool T3DBaseSceneObject::IsUpdating() const {
  return FUpdateCount > 0 || ComponentState().Contient(TComponentStateItem::csReading);
}

void T3DBaseSceneObject::StructureChanged() {
  // Only the first change since the last compile notifies; later ones are absorbed until GetHandle
  // clears the flag. osDirectDraw nodes draw without the list, so they notify on every change.
  if (!FChanges.Contient(T3DObjectChange::ocStructure)) {
    FChanges.Inclut(T3DObjectChange::ocStructure);
    NotifyChange(this);
  } else if (ObjectStyle.Contient(T3DObjectStyle::osDirectDraw)) {
    NotifyChange(this);
  }
}

void T3DBaseSceneObject::ClearStructureChanged() {
  // Called when the list is about to be rebuilt; since the drawing changed, the node's own box is
  // marked stale.
  FChanges.Exclut(T3DObjectChange::ocStructure);
  T3DObjectBBChanges changes = FBBChanges;
  changes.Inclut(T3DObjectBBChange::oBBcStructure);
  SetBBChanges(changes);
}

void T3DBaseSceneObject::SetBBChanges(T3DObjectBBChanges value) {
  // Stops when nothing changes, which also ends the walk up once an ancestor already has
  // oBBcChild.
  if (value == FBBChanges) return;
  FBBChanges = value;
  if (FParent) {
    T3DObjectBBChanges changes = FParent->FBBChanges;
    changes.Inclut(T3DObjectBBChange::oBBcChild);
    FParent->SetBBChanges(changes);
  }
}

// --- Display list --------------------------------------------------------------------

GLuint T3DBaseSceneObject::GetHandle(T3DRenderContextInfo& rci) {
  if (!FListHandle) {
    // A node going away compiles nothing more.
    if (ComponentState().Contient(TComponentStateItem::csDestroying)) return 0;
    FListHandle = std::make_unique<T3DListHandle>();
  }
  GLuint name = FListHandle->Handle();
  // AllocateHandle may also give 0, which the check below handles.
  if (name == 0) name = FListHandle->AllocateHandle();
  if (FChanges.Contient(T3DObjectChange::ocStructure)) {
    ClearStructureChanged();
    // The structure change becomes stale list data, so the handle's own data flag decides whether
    // to compile.
    FListHandle->NotifyChangesOfData();
  }
  // Without a current context there is nothing to compile into.
  if (name == 0 || !FListHandle->IsDataNeedUpdate()) return name;
  FListHandle->NewList(GL_COMPILE);
  TOpenList list(*FListHandle);
  // If BuildList throws, TOpenList ends the list and NotifyDataUpdated is skipped, so the data
  // stays stale and the list is compiled again on the next call.
  BuildList(rci);
  list.Close();
  FListHandle->NotifyDataUpdated();
  return name;
}

bool T3DBaseSceneObject::ListHandleAllocated() {
  // A list whose structure is stale does not count as allocated.
  return FListHandle && FListHandle->Handle() != 0 && !FChanges.Contient(T3DObjectChange::ocStructure);
}

void T3DBaseSceneObject::DestroyHandle() {
  if (FListHandle) FListHandle->DestroyHandle();
}

void T3DBaseSceneObject::DestroyHandles() {
  // Children first, then this node.
  for (int i = 0; i < Count(); ++i) Get(i)->DestroyHandles();
  DestroyHandle();
}

void T3DBaseSceneObject::BuildList(T3DRenderContextInfo&) {}

// --- Properties ----------------------------------------------------------------------

void T3DBaseSceneObject::SetPosition(const T3DCustomCoordinates& value) {
  // Only X, Y and Z are copied; the position keeps the W of a point.
  FPosition.SetPoint(value.X(), value.Y(), value.Z());
}

void T3DBaseSceneObject::SetDirection(const T3DCustomCoordinates& value) {
  // A zero vector gives no direction, so it is ignored.
  if (value.X() != 0 || value.Y() != 0 || value.Z() != 0) Direction().SetVector(value.X(), value.Y(), value.Z());
}

void T3DBaseSceneObject::SetUp(const T3DCustomCoordinates& value) {
  if (value.X() != 0 || value.Y() != 0 || value.Z() != 0) Up().SetVector(value.X(), value.Y(), value.Z());
}

void T3DBaseSceneObject::SetScale(const T3DCustomCoordinates& value) {
  Scale().Assign(&value);
  TransformationChanged();
}

void T3DBaseSceneObject::SetRotation(const T3DCustomCoordinates& value) {
  Rotation().Assign(&value);
  TransformationChanged();
}

// These setters go through StoreShown, so the scene hears only of a real change.
void T3DBaseSceneObject::SetShowAxes(bool value) { StoreShown(FShowAxes, value); }

void T3DBaseSceneObject::SetVisible(bool value) { StoreShown(FVisible, value); }

void T3DBaseSceneObject::SetPickable(bool value) { StoreShown(FPickable, value); }

void T3DBaseSceneObject::SetObjectsSorting(T3DObjectsSorting value) { StoreShown(FObjectsSorting, value); }

void T3DBaseSceneObject::SetVisibilityCulling(T3DVisibilityCulling value) { StoreShown(FVisibilityCulling, value); }

T3DPersistentObjectList& T3DBaseSceneObject::ObjList() {
  // Made on the first call and owned by the node.
  if (!objList) objList = std::make_unique<T3DPersistentObjectList>();
  return *objList;
}

T3DSingleList& T3DBaseSceneObject::DistList() {
  if (!distList) distList = std::make_unique<T3DSingleList>();
  return *distList;
}

// --- Behaviours and effects -------------------------------------------------------------

T3DBehaviours& T3DBaseSceneObject::Behaviours() {
  // The collection is given this node as its owner.
  if (!FBehaviours) FBehaviours = std::make_unique<T3DBehaviours>(this);
  return *FBehaviours;
}

T3DEffects& T3DBaseSceneObject::Effects() {
  if (!FEffects) FEffects = std::make_unique<T3DEffects>(this);
  return *FEffects;
}

void T3DBaseSceneObject::SetBehaviours(const T3DBehaviours& value) { Behaviours().Assign(&value); }

void T3DBaseSceneObject::SetEffects(const T3DEffects& value) { Effects().Assign(&value); }

T3DBaseBehaviour* T3DBaseSceneObject::GetOrCreateBehaviour(TXCollectionItemClass c) {
  return static_cast<T3DBaseBehaviour*>(Behaviours().GetOrCreate(c));
}

T3DEffect* T3DBaseSceneObject::GetOrCreateEffect(TXCollectionItemClass c) {
  return static_cast<T3DEffect*>(Effects().GetOrCreate(c));
}

T3DBaseBehaviour* T3DBaseSceneObject::AddNewBehaviour(TXCollectionItemClass c) {
  // Behaviours() is evaluated inside the assertion, so the collection exists before *FBehaviours
  // is dereferenced below.
  Assert(Behaviours().CanAdd(c), "Behaviour class refused by the behaviours");
  return static_cast<T3DBaseBehaviour*>(c->Create(*FBehaviours));
}

T3DEffect* T3DBaseSceneObject::AddNewEffect(TXCollectionItemClass c) {
  Assert(Effects().CanAdd(c), "Effect class refused by the effects");
  return static_cast<T3DEffect*>(c->Create(*FEffects));
}

// --- Copy, loading, progress -----------------------------------------------------------

void T3DBaseSceneObject::Assign(const TPersistent* source) {
  const auto* other = dynamic_cast<const T3DBaseSceneObject*>(source);
  if (!other) {
    // A source that is not a node falls to the component's Assign.
    T3DCoordinatesUpdateAbleComponent::Assign(source);
    return;
  }
  // The source's local matrix is rebuilt before it is read: its cache is
  // not part of its value.
  auto* from = const_cast<T3DBaseSceneObject*>(other);
  // The display lists go first, since the drawing will change.
  DestroyHandles();
  FVisible = from->FVisible;
  SetMatrix(from->Matrix());
  FShowAxes = from->FShowAxes;
  FObjectsSorting = from->FObjectsSorting;
  FVisibilityCulling = from->FVisibilityCulling;
  // Copied only when either side has an orientation. When neither does, both already read as zeros
  // and nothing is allocated.
  if (FOrientation || from->FOrientation) Rotation().SetDirectVector(from->RotationVector());
  // The old children are freed before any copies are made.
  DeleteChildren();
  if (FScene) FScene->BeginUpdate();
  for (int i = 0; i < from->Count(); ++i) {
    T3DBaseSceneObject* child = from->Get(i);
    // Each copy is made through the child's ClassType, appended to this node and owned by this
    // node's owner.
    T3DBaseSceneObject* copy = AddNewChild(child->ClassType());
    Assert(typeid(*copy) == typeid(*child), "The class of a copied child does not answer its own ClassType");
    copy->Assign(child);
  }
  if (FScene) FScene->EndUpdate();
  OnProgress = from->OnProgress;
  if (from->FBehaviours) {
    Behaviours().Assign(from->FBehaviours.get());
  } else {
    // A source without behaviours drops this node's own, so the copy has none either.
    FBehaviours.reset();
  }
  if (from->FEffects) {
    Effects().Assign(from->FEffects.get());
  } else {
    FEffects.reset();
  }
  TagFloat = from->TagFloat;
}

void T3DBaseSceneObject::Loaded() {
  T3DCoordinatesUpdateAbleComponent::Loaded();
  // W is set directly, without a notice; then the position sends one notice of its own for the
  // loaded values.
  FPosition.SetDirectW(1);
  FPosition.NotifyChange(&FPosition);
  if (FBehaviours) FBehaviours->Loaded();
  if (FEffects) FEffects->Loaded();
}

void T3DBaseSceneObject::DoProgress(const T3DProgressTimes& progressTime) {
  for (int i = Count() - 1; i >= 0; --i) Get(i)->DoProgress(progressTime);
  // The behaviours and then the effects run after the whole subtree, and the event runs last.
  if (FBehaviours) FBehaviours->DoProgress(progressTime);
  if (FEffects) FEffects->DoProgress(progressTime);
  if (OnProgress) OnProgress(this, progressTime.DeltaTime, progressTime.NewTime);
}

// --- Streaming ---------------------------------------------------------------------

namespace {

// A collection's "XCOL" stream, or nothing when it is missing or empty.
std::string CollectionData(TXCollection* collection) {
  // A missing or empty collection writes no data.
  if (!collection || collection->Count() == 0) return {};
  foundation::TFluxMemoire stream;
  T3DBinaryWriter writer(stream);
  collection->WriteItems(writer);
  return stream.Octets();
}

void ReadCollectionData(TXCollection& collection, std::string_view data) {
  // The bytes are copied into the memory stream.
  foundation::TFluxMemoire stream{std::string(data)};
  T3DBinaryReader reader(stream);
  collection.ReadItems(reader);
  // Bytes left over after ReadItems mean the data does not fit the collection, so the read fails
  // with EReadError.
  if (stream.Position() != stream.Taille()) throw EReadError("Flux de scène invalide : données après la collection");
}

// The properties every node publishes, the table the drawable classes
// build on.
[[maybe_unused]] const bool registered = [] {
  using C = T3DBaseSceneObject;
  // Registered with no parent class name and no factory, so the stream reader never makes a plain
  // base node; the drawable classes name it as their parent. Direction, Scale and Up pass their
  // vector readers, which read the stored values without making the orientation.
  RegisterStreamClass(
      {"T3DBaseSceneObject",
       "",
       nullptr,
       {
           EnumProperty<C>("ObjectsSorting", &C::ObjectsSorting, &C::SetObjectsSorting, ObjectsSortingMembers(),
                           T3DObjectsSorting::osInherited),
           EnumProperty<C>("VisibilityCulling", &C::VisibilityCulling, &C::SetVisibilityCulling,
                           VisibilityCullingMembers(), T3DVisibilityCulling::vcInherited),
           CoordinatesProperty<C>("Direction", &C::Direction, &C::DirectionVector),
           SingleProperty<C>("PitchAngle", &C::PitchAngle, &C::SetPitchAngle),
           CoordinatesProperty<C>("Position", &C::Position),
           SingleProperty<C>("RollAngle", &C::RollAngle, &C::SetRollAngle),
           CoordinatesProperty<C>("Scale", &C::Scale, &C::ScaleVector),
           BooleanProperty<C>("ShowAxes", &C::ShowAxes, &C::SetShowAxes, false),
           SingleProperty<C>("TurnAngle", &C::TurnAngle, &C::SetTurnAngle),
           CoordinatesProperty<C>("Up", &C::Up, &C::UpVector),
           BooleanProperty<C>("Visible", &C::GetVisible, &C::SetVisible, true),
           BooleanProperty<C>("Pickable", &C::GetPickable, &C::SetPickable, true),
           SingleProperty<C>(
               "TagFloat", [](C& o) { return o.TagFloat; }, [](C& o, float v) { o.TagFloat = v; }),
           BinaryProperty<C>(
               "BehavioursData", [](C& o) { return CollectionData(o.ExistingBehaviours()); },
               [](C& o, std::string_view data) { ReadCollectionData(o.Behaviours(), data); }, 0,
               TStoreRule::srWhenNotDefault),
           BinaryProperty<C>(
               "EffectsData", [](C& o) { return CollectionData(o.ExistingEffects()); },
               [](C& o, std::string_view data) { ReadCollectionData(o.Effects(), data); }, 0,
               TStoreRule::srWhenNotDefault),
       }});
  return true;
}();

}  // namespace

}  // namespace gl
