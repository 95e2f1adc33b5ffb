#pragma once
// The small class library the engine's objects stand on: a root with its
// class name, persistent objects that assign themselves, components with an
// owner, owned components and free notifications, collections of items with
// an update count, and the registry that creates a class from its name.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "foundation/flags.h"

namespace gl {

// The name of a class as written in archives: its C++ name without its
// namespaces ("T3DColor").
std::string ClassNameOf(const std::type_info& type);

// The root of the engine's objects.  Objects have an identity: they are
// neither copied nor moved.
class TObject {
 public:
  TObject() = default;
  virtual ~TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;

  std::string ClassName() const { return ClassNameOf(typeid(*this)); }
};

using TNotifyEvent = std::function<void(TObject* sender)>;

// An object that can copy another into itself.
class TPersistent : public TObject {
 public:
  // Copies source into this object through source's AssignTo; a missing
  // source or an unrelated class raises EConvertError "Cannot assign a X to
  // a Y" ("nil" for a missing source).
  virtual void Assign(const TPersistent* source);
  // The object that owns this one, if any.
  virtual TPersistent* GetOwner() const { return nullptr; }
  // The object's path in the names of its owners: the class name here.
  virtual std::string GetNamePath() const { return ClassName(); }

 protected:
  // Copies this object into dest; here the assignment fails.
  virtual void AssignTo(TPersistent* dest) const;
  [[noreturn]] void AssignError(const TPersistent* source) const;
};

// --- Components -------------------------------------------------------------------

enum class TOperation { opInsert, opRemove };
enum class TComponentStateItem { csLoading, csReading, csDestroying };
using TComponentState = foundation::Flags<TComponentStateItem>;

// An object with an owner that releases it: a component made with an owner
// belongs to it and is deleted with it (or may be deleted before it, which
// takes it off the owner's list).  A component without owner belongs to
// whoever made it.
class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  TPersistent* GetOwner() const override { return owner_; }
  // The component's name.
  std::string GetNamePath() const override { return Name(); }
  const std::string& Name() const;
  void SetName(std::string name);
  int ComponentCount() const { return links_ ? static_cast<int>(links_->components.size()) : 0; }
  TComponent* Components(int index) const { return links_->components[static_cast<size_t>(index)]; }
  TComponentState ComponentState() const { return state_; }
  // The stream reader marks the components it reads (csLoading, csReading).
  void IncludeState(TComponentStateItem item) { state_.Inclut(item); }
  void ExcludeState(TComponentStateItem item) { state_.Exclut(item); }

  // Takes component from its former owner, if any, and makes this its owner;
  // the owner hears opInsert.
  void InsertComponent(TComponent* component);
  // Gives component up (it then has no owner); the owner hears opRemove.
  void RemoveComponent(TComponent* component);
  // Asks to hear (opRemove) when other is destroyed, and tells other likewise.
  void FreeNotification(TComponent* other);
  void RemoveFreeNotification(TComponent* other);
  // Told of an insertion or removal: a removed component is dropped from the
  // free notifications; the notice goes on to the owned components that
  // listen (see HearOwnerNotices), in their order from the last.  The others
  // have nothing to do with it: they hold no free notification and no
  // listener below them.
  virtual void Notification(TComponent* component, TOperation operation);
  // Called once the stream reader has set the component's properties; clears
  // csLoading.
  virtual void Loaded();
  // Marks the component and its owned components as being destroyed; the
  // destructor does it too, and a descendant whose destructor must see it
  // calls it first.
  void Destroying();

 protected:
  // A class whose Notification must hear every insertion and removal in its
  // owner (a sibling's end included, which FreeNotification does not record
  // between components of one owner) calls this in its constructor.
  void HearOwnerNotices();

 private:
  void RemoveFromFreeNotifies(TComponent* other);
  // True when a notice of the owner has something to do here: the component
  // listens, holds free notifications, or owns a component that is listening.
  bool Listening() const {
    return hearsOwner_ || (links_ && (!links_->freeNotifies.empty() || !links_->listeners.empty()));
  }
  // After a change that may have turned Listening() from wasListening: the
  // owner's list of listening components (and so on up) follows.
  void ListeningMayHaveChanged(bool wasListening);
  void AddListener(TComponent* component);
  void RemoveListener(TComponent* component);

  // What most components of a large scene never have (a name, owned
  // components, free notifications): made at the first need.
  struct TLinks {
    std::string name;
    std::vector<TComponent*> components;
    std::vector<TComponent*> freeNotifies;
    // The owned components that are listening, in the order of components
    // (which only grows at its end): a notice passes through these only, so
    // adding or removing a component costs nothing for the silent others.
    std::vector<TComponent*> listeners;
    uint64_t nextRank = 0;
  };
  TLinks& Links();

  TComponent* owner_ = nullptr;
  std::unique_ptr<TLinks> links_;
  // Rank in the owner's list: it grows with each insertion.
  uint64_t ownerRank_ = 0;
  bool hearsOwner_ = false;
  TComponentState state_;
};

// --- Collections -------------------------------------------------------------------

class TCollection;

// An item of a collection: it joins the collection it is made with, and
// leaves it when deleted.  The collection owns its items.
class TCollectionItem : public TPersistent {
 public:
  explicit TCollectionItem(TCollection* collection);
  ~TCollectionItem() override;

  TCollection* Collection() const { return collection_; }
  // Moves the item into another collection (nullptr: none).
  void SetCollection(TCollection* collection);
  // The item's number, unique in its collection and never reused.
  int ID() const { return id_; }
  int Index() const;
  void SetIndex(int index);
  TPersistent* GetOwner() const override;

 protected:
  // Tells the collection that this item (allItems: every item) changed,
  // unless an update of the collection is open.
  void Changed(bool allItems);

 private:
  friend class TCollection;
  TCollection* collection_ = nullptr;
  int id_ = 0;
};

enum class TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

// A list of items of one class.  Changes are announced through Update, once
// per change or once per batch between BeginUpdate and EndUpdate.
class TCollection : public TPersistent {
 public:
  // The item class: makes an item that joins the collection it is given.
  using TItemClass = std::function<TCollectionItem*(TCollection* collection)>;

  explicit TCollection(TItemClass itemClass);
  ~TCollection() override;

  TCollectionItem* Add();
  TCollectionItem* Insert(int index);
  void Delete(int index);
  void Clear();
  int Count() const { return static_cast<int>(items_.size()); }
  TCollectionItem* Items(int index) const { return items_[static_cast<size_t>(index)]; }
  TCollectionItem* FindItemID(int id) const;
  int NextID() const { return nextId_; }
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();
  int UpdateCount() const { return updateCount_; }
  // From another collection: its items assigned, one by one, to new items.
  void Assign(const TPersistent* source) override;

 protected:
  // A change of item (nullptr: of the collection or of every item).
  virtual void Update(TCollectionItem* item);
  virtual void Notify(TCollectionItem* item, TCollectionNotification action);
  void Changed();

 private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* item);
  void RemoveItem(TCollectionItem* item);

  TItemClass itemClass_;
  std::vector<TCollectionItem*> items_;
  int nextId_ = 0;
  int updateCount_ = 0;
};

// A collection with an owner.
class TOwnedCollection : public TCollection {
 public:
  TOwnedCollection(TPersistent* owner, TItemClass itemClass) : TCollection(std::move(itemClass)), owner_(owner) {}
  TPersistent* GetOwner() const override { return owner_; }

 private:
  TPersistent* owner_;
};

// --- Class registry -------------------------------------------------------------------

// Class names and the makers of their objects, for the archives that create
// objects by name.  Names are compared without regard to ASCII case.
class TClassRegistry {
 public:
  using TFactory = std::function<std::unique_ptr<TPersistent>()>;

  void Register(const std::string& name, TFactory factory);
  template <class T>
  void Register() {
    Register(ClassNameOf(typeid(T)), [] { return std::unique_ptr<TPersistent>(new T()); });
  }
  // nullptr for a name not registered.
  const TFactory* Find(std::string_view name) const;
  // Raises EClassNotFound "Class X not found" for a name not registered.
  const TFactory& Get(std::string_view name) const;

 private:
  std::map<std::string, TFactory, std::less<>> classes_;
};

}  // namespace gl
