/*
 * Turns a C++ type into the short class name used by archives, and runs the object model:
 * persistent objects assign through the source's AssignTo, components keep owned children, mutual
 * free notifications and a rank-ordered list of listening children, and collections number their
 * items and batch change notices. Components reach their owners' notices only through the listener
 * lists, which ListeningMayHaveChanged keeps in step after every change of free notifications,
 * listeners or hearsOwner_. Destruction marks the whole subtree, then sends the free notices, then
 * deletes owned children from the last, then leaves the owner.
 */
#include "gl/core/classes.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "gl/core/exceptions.h"

namespace gl {

namespace {

// Only the bytes A to Z change, so "T3DColor" and "t3dcolor" give the same registry key.
std::string LowerAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// Items are unique in these lists and mostly leave from the end (an owner
// frees its components from the last): the search starts there.
template <class T>
void EraseItem(std::vector<T*>& list, T* item) {
  const auto it = std::find(list.rbegin(), list.rend(), item);
  // A reverse iterator's base points one past its element, so std::next(it).base() is the found
  // item itself; an absent item leaves the list unchanged.
  if (it != list.rend()) list.erase(std::next(it).base());
}

}  // namespace

std::string ClassNameOf(const std::type_info& type) {
  int status = 0;
  // On failure the status is non-zero or the buffer null, and the mangled name is used as it is.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // The namespaces, outside template arguments, go.
  int depth = 0;
  size_t start = 0;
  // Depth counts open template brackets, so only a "::" outside them moves start:
  // "gl::TFoo<gl::TBar>" sets start to 4 and gives "TFoo<gl::TBar>".
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    if (depth == 0 && name.compare(i, 2, "::") == 0) start = i + 2;
  }
  return name.substr(start);
}

// --- TPersistent ---------------------------------------------------------------------

void TPersistent::Assign(const TPersistent* source) {
  if (source) {
    // The source decides whether it can copy itself; the base AssignTo calls
    // dest->AssignError(this), naming the source class first and the destination second.
    source->AssignTo(this);
  } else {
    AssignError(nullptr);
  }
}

void TPersistent::AssignTo(TPersistent* dest) const { dest->AssignError(this); }

void TPersistent::AssignError(const TPersistent* source) const {
  throw EConvertError("Cannot assign a " + (source ? source->ClassName() : std::string("nil")) + " to a " +
                      ClassName());
}

// --- TComponent ----------------------------------------------------------------------

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Marks the whole subtree csDestroying before any notice goes out, so listeners can tell a dying
  // sender.
  Destroying();
  // Whoever asked to hear of this component's end hears it now; each notice
  // takes the pair off both lists.
  while (links_ && !links_->freeNotifies.empty()) {
    TComponent* other = links_->freeNotifies.back();
    other->Notification(this, TOperation::opRemove);
    // A descendant that does not pass the notice on still lets go.
    if (!links_->freeNotifies.empty() && links_->freeNotifies.back() == other) RemoveFreeNotification(other);
  }
  // Each child is unlinked before its delete, which clears its owner_, so its own destructor does
  // not call back into this list.
  while (links_ && !links_->components.empty()) {
    TComponent* child = links_->components.back();
    RemoveComponent(child);
    delete child;
  }
  // A component deleted before its owner takes itself off the owner's list here.
  if (owner_) owner_->RemoveComponent(this);
}

TComponent::TLinks& TComponent::Links() {
  if (!links_) links_ = std::make_unique<TLinks>();
  return *links_;
}

const std::string& TComponent::Name() const {
  static const std::string none;
  return links_ ? links_->name : none;
}

void TComponent::SetName(std::string name) {
  // An empty name on a component without links makes no TLinks.
  if (!links_ && name.empty()) return;
  Links().name = std::move(name);
}

void TComponent::InsertComponent(TComponent* component) {
  if (component->owner_) component->owner_->RemoveComponent(component);
  TLinks& links = Links();
  links.components.push_back(component);
  component->owner_ = this;
  // Ranks only grow, so the order of ranks is the order of components, which the rank-sorted
  // listener list relies on.
  component->ownerRank_ = links.nextRank++;
  if (component->Listening()) AddListener(component);
  // A listening newcomer is already in listeners and so hears its own opInsert.
  Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  // Sent while the component is still listed, so it hears its own opRemove, and the base
  // Notification drops any free notification between the two.
  Notification(component, TOperation::opRemove);
  if (links_) {
    EraseItem(links_->components, component);
    if (std::find(links_->listeners.begin(), links_->listeners.end(), component) != links_->listeners.end())
      RemoveListener(component);
  }
  component->owner_ = nullptr;
}

void TComponent::FreeNotification(TComponent* other) {
  if (!other || other == this) return;
  // Siblings of one owner record nothing; two components with no owner, or with different owners,
  // record each other.
  if (owner_ == nullptr || other->owner_ != owner_) {
    std::vector<TComponent*>& freeNotifies = Links().freeNotifies;
    if (std::find(freeNotifies.begin(), freeNotifies.end(), other) == freeNotifies.end()) {
      const bool wasListening = Listening();
      freeNotifies.push_back(other);
      ListeningMayHaveChanged(wasListening);
      // The reply finds other already listed in this component's list and stops, so each pair is
      // recorded once on each side.
      other->FreeNotification(this);
    }
  }
}

void TComponent::RemoveFreeNotification(TComponent* other) {
  RemoveFromFreeNotifies(other);
  other->RemoveFromFreeNotifies(this);
}

void TComponent::RemoveFromFreeNotifies(TComponent* other) {
  if (!links_) return;
  const bool wasListening = Listening();
  EraseItem(links_->freeNotifies, other);
  ListeningMayHaveChanged(wasListening);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove && component) RemoveFreeNotification(component);
  // From the last listener to the first, by rank: listeners may join or
  // leave the list (or the owner) while they hear the notice, each one
  // still present hears it once.
  uint64_t below = UINT64_MAX;
  while (links_) {
    const std::vector<TComponent*>& listeners = links_->listeners;
    auto at = std::lower_bound(listeners.begin(), listeners.end(), below,
                               [](const TComponent* c, uint64_t rank) { return c->ownerRank_ < rank; });
    if (at == listeners.begin()) break;
    TComponent* next = *std::prev(at);
    below = next->ownerRank_;
    next->Notification(component, operation);
  }
}

void TComponent::HearOwnerNotices() {
  const bool wasListening = Listening();
  hearsOwner_ = true;
  ListeningMayHaveChanged(wasListening);
}

void TComponent::ListeningMayHaveChanged(bool wasListening) {
  // AddListener and RemoveListener run this again for the owner, so a change climbs as far as
  // listening changes.
  if (!owner_ || Listening() == wasListening) return;
  if (wasListening) {
    owner_->RemoveListener(this);
  } else {
    owner_->AddListener(this);
  }
}

void TComponent::AddListener(TComponent* component) {
  const bool wasListening = Listening();
  std::vector<TComponent*>& listeners = Links().listeners;
  // Inserting after equal or lower ranks keeps the list sorted, which the lower_bound in
  // Notification requires.
  const auto at = std::upper_bound(listeners.begin(), listeners.end(), component->ownerRank_,
                                   [](uint64_t rank, const TComponent* c) { return rank < c->ownerRank_; });
  listeners.insert(at, component);
  ListeningMayHaveChanged(wasListening);
}

void TComponent::RemoveListener(TComponent* component) {
  if (!links_) return;
  const bool wasListening = Listening();
  EraseItem(links_->listeners, component);
  ListeningMayHaveChanged(wasListening);
}

// csReading is left as it was.
void TComponent::Loaded() { state_.Exclut(TComponentStateItem::csLoading); }

void TComponent::Destroying() {
  // Stops a second walk over an already marked subtree.
  if (state_.Contient(TComponentStateItem::csDestroying)) return;
  state_.Inclut(TComponentStateItem::csDestroying);
  if (!links_) return;
  for (TComponent* child : links_->components) child->Destroying();
}

// --- TCollectionItem -----------------------------------------------------------------

TCollectionItem::TCollectionItem(TCollection* collection) { SetCollection(collection); }

TCollectionItem::~TCollectionItem() {
  // The collection hears cnDeleting first, then cnExtracting from RemoveItem.
  if (collection_) collection_->Notify(this, TCollectionNotification::cnDeleting);
  SetCollection(nullptr);
}

void TCollectionItem::SetCollection(TCollection* collection) {
  if (collection == collection_) return;
  // RemoveItem clears collection_, so after a move only the new collection points at the item.
  if (collection_) collection_->RemoveItem(this);
  if (collection) collection->InsertItem(this);
}

int TCollectionItem::Index() const {
  if (!collection_) return -1;
  const auto& items = collection_->items_;
  return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int index) {
  const int current = Index();
  // Index must lie in 0 to Count() - 1; nothing happens for an item outside any collection.
  if (current < 0 || current == index) return;
  auto& items = collection_->items_;
  TCollectionItem* self = items[static_cast<size_t>(current)];
  items.erase(items.begin() + current);
  items.insert(items.begin() + index, self);
  // A reorder counts as a change of every item, so Update receives nullptr.
  Changed(true);
}

TPersistent* TCollectionItem::GetOwner() const { return collection_; }

void TCollectionItem::Changed(bool allItems) {
  if (collection_ && collection_->updateCount_ == 0) collection_->Update(allItems ? nullptr : this);
}

// --- TCollection ---------------------------------------------------------------------

TCollection::TCollection(TItemClass itemClass) : itemClass_(std::move(itemClass)) {}

TCollection::~TCollection() {
  // Each delete takes the item off items_ through its destructor, which shortens the list.
  updateCount_ = 1;  // no notices while the items go
  while (!items_.empty()) delete items_.back();
}

// The item joins this collection in its constructor, so it is the last one.
TCollectionItem* TCollection::Add() { return itemClass_(this); }

TCollectionItem* TCollection::Insert(int index) {
  TCollectionItem* item = Add();
  item->SetIndex(index);
  return item;
}

void TCollection::Delete(int index) { delete items_[static_cast<size_t>(index)]; }

void TCollection::Clear() {
  if (items_.empty()) return;
  // The deletions announce nothing; EndUpdate then calls Update once.
  BeginUpdate();
  while (!items_.empty()) delete items_.back();
  EndUpdate();
}

// IDs are never reused, so the ID of a deleted item finds nothing.
TCollectionItem* TCollection::FindItemID(int id) const {
  for (TCollectionItem* item : items_)
    if (item->id_ == id) return item;
  return nullptr;
}

void TCollection::EndUpdate() {
  // Only the EndUpdate that brings the count back to zero reaches Update.
  --updateCount_;
  Changed();
}

void TCollection::Assign(const TPersistent* source) {
  // Clear's own update nests inside this one, so one Update follows the copy; the new items take
  // fresh IDs rather than the source's.
  if (const auto* other = dynamic_cast<const TCollection*>(source)) {
    BeginUpdate();
    Clear();
    for (TCollectionItem* item : other->items_) Add()->Assign(item);
    EndUpdate();
    return;
  }
  TPersistent::Assign(source);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::Changed() {
  if (updateCount_ == 0) Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem* item) {
  items_.push_back(item);
  item->collection_ = this;
  // nextId_ never goes back: with items 0, 1 and 2, deleting 1 and adding one more gives ID 3.
  item->id_ = nextId_++;
  Notify(item, TCollectionNotification::cnAdded);
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* item) {
  Notify(item, TCollectionNotification::cnExtracting);
  EraseItem(items_, item);
  item->collection_ = nullptr;
  Changed();
}

// --- TClassRegistry ------------------------------------------------------------------

void TClassRegistry::Register(const std::string& name, TFactory factory) {
  // Registering a name again replaces its earlier factory.
  classes_[LowerAscii(name)] = std::move(factory);
}

const TClassRegistry::TFactory* TClassRegistry::Find(std::string_view name) const {
  const auto it = classes_.find(LowerAscii(name));
  return it == classes_.end() ? nullptr : &it->second;
}

const TClassRegistry::TFactory& TClassRegistry::Get(std::string_view name) const {
  const TFactory* factory = Find(name);
  // The message keeps the name as the caller wrote it, not its lowered key.
  if (!factory) throw EClassNotFound("Class " + std::string(name) + " not found");
  return *factory;
}

}  // namespace gl
