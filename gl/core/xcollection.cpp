/*
 * Keeps an ordered list of owned items, each made by a registered class descriptor, and writes it
 * to and reads it back from a binary stream. A class descriptor makes an item, checks its runtime
 * type, stamps it with its class and name, and hands it to a collection once CanAdd has checked
 * the unique-class rules. Append and Detach keep the item's owner pointer, the list and the count
 * of unique items in step, and call Refresh after each change. WriteItems writes a signature, a
 * version and a count, then each item's class name the first time that class appears and its list
 * index after that. ReadItems accepts that layout and also older streams that begin with a bare
 * count, finding class names through the global registry.
 */
#include "gl/core/xcollection.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/persistent_classes.h"

namespace gl {

namespace {

// "XCOL" read as a little-endian integer.
constexpr int32_t XCollectionSignature = 'X' | ('C' << 8) | ('O' << 16) | ('L' << 24);
// The smallest item of a stream: a class index, a tag and one byte.  Its
// record may be shorter than the base item's version and name: an older
// stream's behaviour holds one integer, and an item class may read nothing.
constexpr uint64_t SmallestItemBytes = 2;

// Integer tags of any width; only these are read with ReadInteger when the first value of a stream
// is examined.
bool IsInteger(TValueType tag) {
  return tag == TValueType::vaInt8 || tag == TValueType::vaInt16 || tag == TValueType::vaInt32;
}

}  // namespace

// --- Item classes ---------------------------------------------------------------------

bool TXCollectionItemClassInfo::InheritsFrom(const TXCollectionItemClassInfo* other) const {
  // Walks the parent chain starting at this class, so a class counts as inheriting from itself.
  for (const TXCollectionItemClassInfo* c = this; c; c = c->Parent)
    if (c == other) return true;
  return false;
}

// The dynamic type of what New produced is compared with the class's recorded type before the item
// is stamped with its class and default name.
TXCollectionItem* TXCollectionItemClassInfo::Make() const {
  std::unique_ptr<TXCollectionItem> item(New());
  const TXCollectionItem& made = *item;
  Assert(typeid(made) == *Type, "Item class made as another class");
  item->class_ = this;
  item->name_ = FriendlyName();
  return item.release();
}

// The owner's CanAdd is checked before anything is made; Append then takes ownership of the raw
// pointer.
TXCollectionItem* TXCollectionItemClassInfo::Create(TXCollection& owner) const {
  if (!owner.CanAdd(this)) {
    const std::string message = "Addition of " + ClassName + " to " + owner.ClassName() + " rejected.";
    AssertionFailed(message.c_str());
  }
  TXCollectionItem* item = Make();
  owner.Append(item);
  return item;
}

// An item made with no owner: no CanAdd check applies, and the caller owns it.
std::unique_ptr<TXCollectionItem> TXCollectionItemClassInfo::CreateFree() const {
  return std::unique_ptr<TXCollectionItem>(Make());
}

// --- TXCollectionItem ------------------------------------------------------------------

TXCollectionItem::~TXCollectionItem() {
  // Removes itself so the owner's list never holds a freed pointer; Clear sets owner_ to null
  // first, so this step is skipped there.
  if (owner_) owner_->Detach(this);
}

TPersistent* TXCollectionItem::GetOwner() const { return owner_; }

// Only the name is copied between items; any other source goes to the base class.
void TXCollectionItem::Assign(const TPersistent* source) {
  if (const auto* item = dynamic_cast<const TXCollectionItem*>(source)) {
    name_ = item->name_;
    return;
  }
  TPersistent::Assign(source);
}

std::string TXCollectionItem::GetNamePath() const {
  if (!owner_) return TPersistent::GetNamePath();
  // For example, an item at index 2 of a collection whose path is "X.XCollection" gives
  // "X.XCollection[2]".
  return owner_->GetNamePath() + "[" + std::to_string(Index()) + "]";
}

int TXCollectionItem::Index() const { return owner_ ? owner_->IndexOf(this) : -1; }

// Swaps with the neighbour before it; at index 0, or with no owner (index -1), nothing moves.
void TXCollectionItem::MoveUp() {
  const int i = Index();
  if (i > 0) std::swap(owner_->list_[static_cast<size_t>(i)], owner_->list_[static_cast<size_t>(i - 1)]);
}

void TXCollectionItem::MoveDown() {
  const int i = Index();
  if (i >= 0 && i + 1 < owner_->Count())
    std::swap(owner_->list_[static_cast<size_t>(i)], owner_->list_[static_cast<size_t>(i + 1)]);
}

// Writes version 0 and then the name; ReadData accepts only version 0.
void TXCollectionItem::WriteData(T3DBinaryWriter& writer) const {
  writer.WriteInteger(0);
  writer.WriteString(name_);
}

void TXCollectionItem::ReadData(T3DVirtualReader& reader) {
  const int32_t version = reader.ReadInteger();
  if (version != 0) RaiseArchiveVersionError(ClassName(), version);
  SetName(reader.ReadString());
}

// Each item class must supply its own name; the base raises EAbstractError, and Make reaches it
// through FriendlyName.
std::string TXCollectionItem::FriendlyName() { throw EAbstractError(); }

std::string TXCollectionItem::FriendlyDescription() { return FriendlyName(); }

// --- TXCollection ----------------------------------------------------------------------

TXCollection::~TXCollection() { Clear(); }

TXCollectionItemClass TXCollection::ItemsClass() const { return XClass<TXCollectionItem>(); }

// A class is refused when its own CanAddTo declines, when it is unique and an item of it or of a
// subclass is present, or when a present unique item's class is it or one of its ancestors.
bool TXCollection::CanAdd(TXCollectionItemClass c) const {
  if (!c->CanAddTo(*this)) return false;
  // Without unique class on either side, no item needs a look.
  if (uniqueItems_ == 0 && !c->UniqueItem()) return true;
  for (const TXCollectionItem* item : list_) {
    if (c->UniqueItem() && item->class_->InheritsFrom(c)) return false;
    if (item->class_->UniqueItem() && c->InheritsFrom(item->class_)) return false;
  }
  return true;
}

// An item that belongs to another collection is detached from it first; the return value is the
// position at the end of the list.
int TXCollection::Add(TXCollectionItem* item) {
  Assert(item->class_ != nullptr, "Item not made by its class");
  Assert(item->class_->InheritsFrom(ItemsClass()), "Item class outside the collection's item class");
  Assert(CanAdd(item->class_), "Item refused by the collection");
  if (item->owner_) item->owner_->Detach(item);
  Append(item);
  return count_ - 1;
}

// Returns the first item whose class is c or a subclass of c; a new item is created only when
// there is none.
TXCollectionItem* TXCollection::GetOrCreate(TXCollectionItemClass c) {
  Assert(c->InheritsFrom(ItemsClass()), "Item class outside the collection's item class");
  if (TXCollectionItem* item = GetByClass(c)) return item;
  return c->Create(*this);
}

// Detach runs before delete, so the destructor finds owner_ null and does not search the list
// again.
void TXCollection::Delete(int index) {
  Assert(index >= 0 && index < count_, "Index out of range");
  TXCollectionItem* item = list_[static_cast<size_t>(index)];
  Detach(item);
  delete item;
}

void TXCollection::Remove(TXCollectionItem* item) {
  const int i = IndexOf(item);
  if (i >= 0) Delete(i);
}

// Swapping the list out first means a destructor that touches the collection sees it already
// empty.
void TXCollection::Clear() {
  std::vector<TXCollectionItem*> items;
  items.swap(list_);
  for (TXCollectionItem* item : items) {
    item->owner_ = nullptr;
    delete item;
  }
  uniqueItems_ = 0;
  Refresh();
}

int TXCollection::IndexOf(const TXCollectionItem* item) const {
  const auto it = std::find(list_.begin(), list_.end(), item);
  return it == list_.end() ? -1 : static_cast<int>(it - list_.begin());
}

int TXCollection::IndexOfClass(TXCollectionItemClass c) const {
  for (size_t i = 0; i < list_.size(); ++i)
    if (list_[i]->class_->InheritsFrom(c)) return static_cast<int>(i);
  return -1;
}

TXCollectionItem* TXCollection::GetByClass(TXCollectionItemClass c) const {
  const int i = IndexOfClass(c);
  return i < 0 ? nullptr : list_[static_cast<size_t>(i)];
}

int TXCollection::IndexOfName(const std::string& name) const {
  for (size_t i = 0; i < list_.size(); ++i)
    if (list_[i]->Name() == name) return static_cast<int>(i);
  return -1;
}

// A null source clears the collection. A source of the same dynamic type is rebuilt item by item
// through each item's own class, so CanAdd applies. Self-assignment returns early because Clear
// would destroy the source's items.
void TXCollection::Assign(const TPersistent* source) {
  if (!source) {
    Clear();
    return;
  }
  const auto* other = dynamic_cast<const TXCollection*>(source);
  if (other && typeid(*other) == typeid(*this)) {
    if (other == this) return;
    Clear();
    for (const TXCollectionItem* item : other->list_) item->class_->Create(*this)->Assign(item);
    return;
  }
  TPersistent::Assign(source);
}

void TXCollection::Loaded() {
  for (TXCollectionItem* item : list_) item->Loaded();
}

std::string TXCollection::GetNamePath() const {
  if (owner_) {
    const std::string path = owner_->GetNamePath();
    if (!path.empty()) return path + ".XCollection";
  }
  return ClassName();
}

// For example, items of classes A, B, A write "A", then "B", then index 0 in place of the third
// item's class name.
void TXCollection::WriteItems(T3DBinaryWriter& writer) {
  archiveVersion_ = 1;
  writer.WriteInteger(XCollectionSignature);
  writer.WriteInteger(archiveVersion_);
  writer.WriteInteger(count_);
  std::vector<TXCollectionItemClass> classes;
  for (const TXCollectionItem* item : list_) {
    const auto known = std::find(classes.begin(), classes.end(), item->class_);
    if (known == classes.end()) {
      writer.WriteAnsiString(item->class_->ClassName);
      classes.push_back(item->class_);
    } else {
      writer.WriteInteger(static_cast<int32_t>(known - classes.begin()));
    }
    item->WriteData(writer);
  }
}

void TXCollection::ReadItems(T3DVirtualReader& reader) {
  Clear();
  // The first value: the signature, or the count of an older stream.  A
  // value that is not an integer is taken as four raw bytes.
  int32_t first = 0;
  // A read error on the first value is treated as a count of 0.
  try {
    if (IsInteger(reader.NextValue())) {
      first = reader.ReadInteger();
    } else {
      reader.Read(&first, 4);
    }
  } catch (const EReadError&) {
    first = 0;
  }
  int32_t count = first;
  if (first == XCollectionSignature) {
    archiveVersion_ = reader.ReadInteger();
    count = reader.ReadInteger();
  } else {
    archiveVersion_ = 0;
  }
  // The count is checked against what the stream still holds, at least 2 bytes per item, before
  // any item is made, so a huge count from a corrupt stream fails at once.
  if (count < 0 || !reader.Stream().Contient(static_cast<uint64_t>(count), SmallestItemBytes))
    throw EReadError("Corrupt item count: " + std::to_string(count));
  std::vector<TXCollectionItemClass> classes;
  for (int32_t n = 0; n < count; ++n) {
    TXCollectionItemClass c;
    const TValueType tag = reader.NextValue();
    // A name marks the first occurrence of a class; it is appended in the same order WriteItems
    // used, so later indices refer to it.
    if (tag == TValueType::vaString || tag == TValueType::vaLString) {
      const std::string name = reader.ReadString();
      c = FindXCollectionItemClassByName(name);
      if (!c) throw EReadError("Class " + name + " unknown. Add the relevant unit to your \"uses\".");
      classes.push_back(c);
    } else {
      const int32_t index = reader.ReadInteger();
      if (index < 0 || static_cast<size_t>(index) >= classes.size())
        throw EReadError("Invalid classlistIndex: " + std::to_string(index));
      c = classes[static_cast<size_t>(index)];
    }
    if (!c->InheritsFrom(ItemsClass()) || !CanAdd(c))
      throw EReadError("Addition of " + c->ClassName + " to " + ClassName() + " rejected.");
    // Create appends the item before ReadData runs. On failure the item is deleted, its destructor
    // detaches it, and the items read before it are kept.
    TXCollectionItem* item = c->Create(*this);
    try {
      item->ReadData(reader);
    } catch (const Exception&) {
      // An item whose record could not be read is not kept half made.
      delete item;
      throw;
    }
  }
  Refresh();
}

// Every path that adds an item ends here, so the count of unique items stays in step with the
// list.
void TXCollection::Append(TXCollectionItem* item) {
  item->owner_ = this;
  list_.push_back(item);
  if (item->class_->UniqueItem()) ++uniqueItems_;
  Refresh();
}

// owner_ is cleared even when the item is not in the list.
void TXCollection::Detach(TXCollectionItem* item) {
  const auto it = std::find(list_.begin(), list_.end(), item);
  if (it != list_.end()) {
    list_.erase(it);
    if (item->class_->UniqueItem()) --uniqueItems_;
  }
  item->owner_ = nullptr;
  Refresh();
}


// --- Registry --------------------------------------------------------------------------

void RegisterXCollectionItemClass(TXCollectionItemClass c) {
  // A class that is already registered is not added twice.
  auto& classes = ContexteGlCore().XCollectionItemClasses;
  if (std::find(classes.begin(), classes.end(), c) == classes.end()) classes.push_back(c);
}

void UnregisterXCollectionItemClass(TXCollectionItemClass c) {
  auto& classes = ContexteGlCore().XCollectionItemClasses;
  classes.erase(std::remove(classes.begin(), classes.end(), c), classes.end());
}

// Returns the first registered class with the name, or null, which ReadItems turns into an error.
TXCollectionItemClass FindXCollectionItemClassByName(const std::string& name) {
  for (TXCollectionItemClass c : ContexteGlCore().XCollectionItemClasses)
    if (c->ClassName == name) return c;
  return nullptr;
}

}  // namespace gl
