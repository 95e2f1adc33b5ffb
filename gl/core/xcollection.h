#pragma once
// Collections whose items may be of different classes, all descending from
// one item base class, and which stream themselves with the class name of
// each item.  An item class is described once by XClass<T>(): its name, its
// base, its class-level answers and its constructor.  Items are made through
// their class (Create), which names them and appends them to their
// collection; the collection owns its items.
//
// An item class T derives from TXCollectionItem (or from another item
// class), declares `using Inherited = <its base>;`, is default-constructible
// and answers `static std::string FriendlyName()`; it may hide the other
// class-level answers (FriendlyDescription, ItemCategory, UniqueItem,
// CanAddTo) with static functions of the same signature.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "gl/core/base_classes.h"
#include "gl/core/filers.h"

namespace gl {

class TXCollection;
class TXCollectionItem;

// The description of an item class: what a class reference gives.
struct TXCollectionItemClassInfo {
  std::string ClassName;
  const std::type_info* Type = nullptr;
  // The base item class; none for TXCollectionItem.
  const TXCollectionItemClassInfo* Parent = nullptr;
  TXCollectionItem* (*New)() = nullptr;
  std::string (*FriendlyName)() = nullptr;
  std::string (*FriendlyDescription)() = nullptr;
  std::string (*ItemCategory)() = nullptr;
  bool (*UniqueItem)() = nullptr;
  bool (*CanAddTo)(const TXCollection& collection) = nullptr;

  // This class is other or descends from it.
  bool InheritsFrom(const TXCollectionItemClassInfo* other) const;
  // A new item of this class named by FriendlyName, appended to owner, which
  // owns it.  The owner must accept the class (CanAdd): otherwise
  // EAssertionFailed "Addition of <item class> to <collection class>
  // rejected." before anything is made.
  TXCollectionItem* Create(TXCollection& owner) const;
  // The same without owner: the caller owns the item.
  std::unique_ptr<TXCollectionItem> CreateFree() const;

 private:
  TXCollectionItem* Make() const;
};
using TXCollectionItemClass = const TXCollectionItemClassInfo*;

template <class T>
TXCollectionItemClass XClass();

class TXCollectionItem : public T3DInterfacedPersistent {
 public:
  using Inherited = void;

  // Items are made by their class's Create, which sets their class and name.
  TXCollectionItem() = default;
  // Leaves its owner's list.
  ~TXCollectionItem() override;

  TXCollection* Owner() const { return owner_; }
  TPersistent* GetOwner() const override;
  // The class the item was made as.
  TXCollectionItemClass ClassType() const { return class_; }

  const std::string& Name() const { return name_; }
  virtual std::string ItemName() const { return name_; }
  virtual void SetName(const std::string& value) { name_ = value; }
  // From another item: its name; otherwise the assignment of TPersistent.
  void Assign(const TPersistent* source) override;
  // "<owner's name path>[<index>]"; the class name without owner.
  std::string GetNamePath() const override;
  // Called on each item once its collection has been read.
  virtual void Loaded() {}

  // The position in the owner's list, -1 without owner.
  int Index() const;
  // Exchanged with the previous item (the next one); nothing at the start
  // (the end) of the list.
  void MoveUp();
  void MoveDown();

  // The item record of the collection stream: the record's version (0),
  // then the name.
  virtual void WriteData(T3DBinaryWriter& writer) const;
  // A version other than 0 raises EFilerException.
  virtual void ReadData(T3DVirtualReader& reader);

  // Class-level answers.  FriendlyName is the class's own (abstract here:
  // EAbstractError); FriendlyDescription is FriendlyName unless a class
  // hides it.
  static std::string FriendlyName();
  static std::string FriendlyDescription();
  static std::string ItemCategory() { return ""; }
  static bool UniqueItem() { return false; }
  static bool CanAddTo(const TXCollection&) { return true; }

 private:
  friend struct TXCollectionItemClassInfo;
  friend class TXCollection;
  TXCollection* owner_ = nullptr;
  TXCollectionItemClass class_ = nullptr;
  std::string name_;
};

class TXCollection : public TPersistent {
 public:
  explicit TXCollection(TPersistent* owner = nullptr) : owner_(owner) {}
  // Releases the items.
  ~TXCollection() override;

  TPersistent* Owner() const { return owner_; }
  TPersistent* GetOwner() const override { return owner_; }
  int Count() const { return count_; }
  TXCollectionItem* Items(int index) const { return list_[static_cast<size_t>(index)]; }
  // The version of the last stream written (1) or read (0 for the older
  // form, which starts with the count).
  int32_t ArchiveVersion() const { return archiveVersion_; }

  // The base class of the items (TXCollectionItem here).
  virtual TXCollectionItemClass ItemsClass() const;
  // The class accepts this collection; a unique class is held by no item
  // yet (of it or a descendant); and no unique item's class is c or one of
  // its bases.
  virtual bool CanAdd(TXCollectionItemClass c) const;

  // Takes item (from the collection holding it, or from the caller when it
  // has none) and appends it; its index.  A class outside ItemsClass or
  // refused by CanAdd fails an assertion and changes nothing.
  int Add(TXCollectionItem* item);
  // The first item of class c or a descendant, or a new one of class c.
  TXCollectionItem* GetOrCreate(TXCollectionItemClass c);
  // Releases the item at index (checked by assertion); the later ones move
  // down.
  void Delete(int index);
  // Delete of item when this collection holds it; nothing otherwise.
  void Remove(TXCollectionItem* item);
  // Releases every item.
  void Clear();
  int IndexOf(const TXCollectionItem* item) const;
  // The first item of class c or a descendant: its index or -1, itself or
  // nullptr.
  int IndexOfClass(TXCollectionItemClass c) const;
  TXCollectionItem* GetByClass(TXCollectionItemClass c) const;
  // The first item whose Name is name exactly, or -1.
  int IndexOfName(const std::string& name) const;

  // From nullptr: empty; from a collection of this very class: copies of
  // its items, made by their classes; otherwise the assignment of
  // TPersistent.
  void Assign(const TPersistent* source) override;
  // Each item's Loaded.
  void Loaded();
  // "<owner's name path>.XCollection", or the class name when the owner
  // has no name path.
  std::string GetNamePath() const override;

  // The collection stream: the integer "XCOL", version 1, the count, then
  // each item's class (its name the first time, the index among the names
  // already written afterwards, from 0) and record.
  void WriteItems(T3DBinaryWriter& writer);
  // Replaces the items with those of a stream (or of the older form, which
  // starts with the count).  A count beyond the data, an unregistered class
  // name ("Class <name> unknown. Add the relevant unit to your "uses".") or
  // a class index outside the names read ("Invalid classlistIndex: <i>")
  // raise EReadError, a record of another version EFilerException; the
  // items read until then stay, not the one whose record failed.
  void ReadItems(T3DVirtualReader& reader);

 private:
  friend struct TXCollectionItemClassInfo;
  friend class TXCollectionItem;
  void Append(TXCollectionItem* item);
  void Detach(TXCollectionItem* item);
  void Refresh() { count_ = static_cast<int>(list_.size()); }

  TPersistent* owner_;
  std::vector<TXCollectionItem*> list_;
  int count_ = 0;
  // The items whose class is unique: none spares CanAdd its look at them.
  int uniqueItems_ = 0;
  int32_t archiveVersion_ = 0;
};

// The process-wide registry of item classes (in ContexteGlCore()), read by
// the collection streams.  A class is registered once; the look-up compares
// names exactly (case counts).
void RegisterXCollectionItemClass(TXCollectionItemClass c);
void UnregisterXCollectionItemClass(TXCollectionItemClass c);
TXCollectionItemClass FindXCollectionItemClassByName(const std::string& name);

namespace detail {
template <class T>
TXCollectionItemClass XClassParent() {
  if constexpr (std::is_void_v<typename T::Inherited>) {
    return nullptr;
  } else {
    return XClass<typename T::Inherited>();
  }
}
}  // namespace detail

// The description of item class T, made once.
template <class T>
TXCollectionItemClass XClass() {
  static_assert(std::is_base_of_v<TXCollectionItem, T>);
  static const TXCollectionItemClassInfo info = [] {
    TXCollectionItemClassInfo i;
    i.ClassName = ClassNameOf(typeid(T));
    i.Type = &typeid(T);
    i.Parent = detail::XClassParent<T>();
    i.New = []() -> TXCollectionItem* { return new T(); };
    i.FriendlyName = &T::FriendlyName;
    i.FriendlyDescription = &T::FriendlyDescription == &TXCollectionItem::FriendlyDescription
                                ? &T::FriendlyName
                                : &T::FriendlyDescription;
    i.ItemCategory = &T::ItemCategory;
    i.UniqueItem = &T::UniqueItem;
    i.CanAddTo = &T::CanAddTo;
    return i;
  }();
  return &info;
}

}  // namespace gl
