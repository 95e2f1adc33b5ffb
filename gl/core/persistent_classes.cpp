/*
 * Archives objects through virtual writers and readers, and keeps an index-based list of object
 * pointers that can archive its persistent items. An object's stream form is its file signature in
 * Windows-1252 bytes, followed by whatever its WriteToFiler writes. Files and strings are built on
 * an in-memory stream, and Assign clones through the same round trip. The list keeps count_ items
 * inside list_, whose size is the capacity. Its archive holds a version, then each item as a class
 * reference followed by the item's own data; reading rebuilds items through the class registry and
 * frees partial results when an item fails.
 */
#include "gl/core/persistent_classes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <typeinfo>

#include "foundation/codage.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/scope_guards.h"
#include "platform/files.h"

namespace gl {

namespace {

// Thrown for any item tag or class reference the list reader cannot use.
[[noreturn]] void BrokenArchive() { throw Exception("Broken ObjectList archive"); }

// Brackets a read in EnterNested/LeaveNested; the destructor leaves the nesting even when the read
// throws.
class TNesting {
 public:
  explicit TNesting(T3DVirtualReader& reader) : reader_(reader) { reader_.EnterNested(); }
  ~TNesting() { reader_.LeaveNested(); }
  TNesting(const TNesting&) = delete;
  TNesting& operator=(const TNesting&) = delete;

 private:
  T3DVirtualReader& reader_;
};

}  // namespace

// --- T3DPersistentObject ---------------------------------------------------------------

std::unique_ptr<T3DPersistentObject> T3DPersistentObject::CreateNew() const {
  // Only the base class may use this; a subclass without its own CreateNew fails here instead of
  // producing a base object.
  Assert(typeid(*this) == typeid(T3DPersistentObject), "A persistent class without its own CreateNew");
  return std::make_unique<T3DPersistentObject>();
}

std::unique_ptr<T3DPersistentObject> T3DPersistentObject::CreateClone() const {
  std::unique_ptr<T3DPersistentObject> clone = CreateNew();
  // Assign copies the state, through the archive round trip when the source has the same type.
  clone->Assign(this);
  return clone;
}

void T3DPersistentObject::Assign(const TPersistent* source) {
  // Same dynamic type only: the source is saved to memory, the stream is rewound to 0, and this
  // object reads it back. Any other source goes to TPersistent::Assign.
  if (source && typeid(*source) == typeid(*this)) {
    foundation::TFluxMemoire stream;
    static_cast<const T3DPersistentObject*>(source)->SaveToStream(stream);
    stream.PlaceA(0);
    LoadFromStream(stream);
    return;
  }
  TPersistent::Assign(source);
}

void T3DPersistentObject::WriteToFiler(T3DVirtualWriter&) const {}

void T3DPersistentObject::ReadFromFiler(T3DVirtualReader&) {}

void T3DPersistentObject::RaiseFilerException(int32_t version) const { RaiseArchiveVersionError(ClassName(), version); }

void RaiseArchiveVersionError(const std::string& className, int32_t version) {
  throw EFilerException(className + "Unknown archive version: " + std::to_string(version));
}

void T3DPersistentObject::SaveToStream(foundation::TFlux& stream, T3DVirtualWriterClass writerClass) const {
  // A null writer class means the binary one.
  const std::unique_ptr<T3DVirtualWriter> writer = (writerClass ? writerClass : BinaryWriterClass)(stream);
  const std::string signature = foundation::VersWindows1252(FileSignature());
  // An empty signature writes nothing, and LoadFromStream then checks nothing.
  if (!signature.empty()) writer->Write(signature.data(), signature.size());
  WriteToFiler(*writer);
}

void T3DPersistentObject::LoadFromStream(foundation::TFlux& stream, T3DVirtualReaderClass readerClass) {
  const std::unique_ptr<T3DVirtualReader> reader = (readerClass ? readerClass : BinaryReaderClass)(stream);
  const std::string signature = foundation::VersWindows1252(FileSignature());
  if (!signature.empty()) {
    std::string read(signature.size(), '\0');
    // The signature is read straight from the stream as raw bytes; a short read or any differing
    // byte throws before the filer reads.
    if (stream.Lit(read.data(), read.size()) != read.size() || read != signature)
      throw EInvalidFileSignature("Invalid file signature");
  }
  ReadFromFiler(*reader);
}

void T3DPersistentObject::SaveToFile(const std::string& fileName, T3DVirtualWriterClass writerClass) const {
  foundation::TFluxMemoire stream;
  // The archive is built in memory first so the file is written in one atomic step; the file
  // writer is used by default.
  SaveToStream(stream, writerClass ? writerClass : FileVirtualWriter());
  if (!platform::WriteFileAtomic(fileName, stream.Octets()))
    throw EFCreateError("Cannot create file \"" + fileName + "\". " + std::strerror(errno));
}

void T3DPersistentObject::LoadFromFile(const std::string& fileName, T3DVirtualReaderClass readerClass) {
  std::string bytes;
  if (!platform::ReadFile(fileName, bytes))
    throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
  // The whole file is read, then parsed from memory.
  foundation::TFluxMemoire stream(std::move(bytes));
  LoadFromStream(stream, readerClass ? readerClass : FileVirtualReader());
}

std::string T3DPersistentObject::SaveToString(T3DVirtualWriterClass writerClass) const {
  foundation::TFluxMemoire stream;
  // A null writer class passes through and gives the binary writer.
  SaveToStream(stream, writerClass);
  return stream.Octets();
}

void T3DPersistentObject::LoadFromString(std::string_view data, T3DVirtualReaderClass readerClass) {
  foundation::TFluxMemoire stream{std::string(data)};
  LoadFromStream(stream, readerClass);
}

// --- T3DPersistentObjectList -----------------------------------------------------------

std::unique_ptr<T3DPersistentObject> T3DPersistentObjectList::CreateNew() const {
  return std::make_unique<T3DPersistentObjectList>();
}

void T3DPersistentObjectList::CheckIndex(int index) const {
  Assert(index >= 0 && index < count_, "Invalid list index");
}

int T3DPersistentObjectList::Add(TObject* item) {
  // Capacity is list_.size(); a full list grows by growthDelta_, so a delta of 0 or less still
  // grows by one.
  if (count_ == Capacity()) Expand();
  list_[static_cast<size_t>(count_)] = item;
  return count_++;
}

void T3DPersistentObjectList::Expand() { SetCapacity(Capacity() + std::max(growthDelta_, 1)); }

void T3DPersistentObjectList::AddNils(int n) {
  if (n <= 0) return;
  RequiredCapacity(count_ + n);
  // The new slots are set to nil because slots past count_ may still hold old pointers.
  std::fill_n(list_.begin() + count_, n, nullptr);
  count_ += n;
}

void T3DPersistentObjectList::InsertNils(int index, int n) {
  if (n <= 0) return;
  Assert(index >= 0 && index <= count_, "Invalid list index");
  RequiredCapacity(count_ + n);
  // The tail moves right by n, copied from its end backwards, then the gap is nilled: [a,b,c] with
  // InsertNils(1,2) becomes [a,nil,nil,b,c].
  std::move_backward(list_.begin() + index, list_.begin() + count_, list_.begin() + count_ + n);
  std::fill_n(list_.begin() + index, n, nullptr);
  count_ += n;
}

int T3DPersistentObjectList::AddObjects(const T3DPersistentObjectList* list) {
  if (!list) return 0;
  const int first = count_;
  const int n = list->count_;
  // SetCount grows the capacity and nils the new slots before the copy. The result is the first
  // appended index; a null list gives 0 and adds nothing.
  SetCount(first + n);
  std::copy_n(list->list_.begin(), n, list_.begin() + first);
  return first;
}

void T3DPersistentObjectList::RemoveObjects(const T3DPersistentObjectList* list) {
  if (!list) return;
  // Each pointer removes only its first occurrence here; pointers absent from this list are
  // skipped.
  for (int i = 0; i < list->count_; ++i) Remove(list->list_[static_cast<size_t>(i)]);
}

void T3DPersistentObjectList::Insert(int index, TObject* item) {
  Assert(index >= 0 && index <= count_, "Invalid list index");
  if (count_ == Capacity()) Expand();
  // The same shift as InsertNils with one slot; index == count_ appends.
  std::move_backward(list_.begin() + index, list_.begin() + count_, list_.begin() + count_ + 1);
  list_[static_cast<size_t>(index)] = item;
  ++count_;
}

void T3DPersistentObjectList::Delete(int index) { DeleteItems(index, 1); }

void T3DPersistentObjectList::DeleteItems(int index, int n) {
  if (n <= 0) return;
  Assert(index >= 0 && n <= count_ - index, "Invalid list index");
  // The items are dropped from the list, not freed.
  std::move(list_.begin() + index + n, list_.begin() + count_, list_.begin() + index);
  count_ -= n;
}

void T3DPersistentObjectList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  std::swap(list_[static_cast<size_t>(index1)], list_[static_cast<size_t>(index2)]);
}

void T3DPersistentObjectList::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  CheckIndex(curIndex);
  CheckIndex(newIndex);
  const auto begin = list_.begin();
  if (curIndex < newIndex) {
    // One rotation moves the item and shifts the others by one: [a,b,c,d] with Move(0,2) gives
    // [b,c,a,d], and Move(3,1) gives [a,d,b,c].
    std::rotate(begin + curIndex, begin + curIndex + 1, begin + newIndex + 1);
  } else {
    std::rotate(begin + newIndex, begin + curIndex, begin + curIndex + 1);
  }
}

TObject* T3DPersistentObjectList::Get(int index) const {
  CheckIndex(index);
  return list_[static_cast<size_t>(index)];
}

void T3DPersistentObjectList::Put(int index, TObject* item) {
  CheckIndex(index);
  list_[static_cast<size_t>(index)] = item;
}

int T3DPersistentObjectList::IndexOf(const TObject* item) const {
  // Only the first count_ slots are searched; the first match wins, and -1 means none.
  const auto end = list_.begin() + count_;
  const auto it = std::find(list_.begin(), end, item);
  return it == end ? -1 : static_cast<int>(it - list_.begin());
}

int T3DPersistentObjectList::Remove(TObject* item) {
  const int index = IndexOf(item);
  if (index >= 0) Delete(index);
  return index;
}

void T3DPersistentObjectList::Pack() {
  // Nils are removed, keeping the other items in order.
  const auto end = std::remove(list_.begin(), list_.begin() + count_, nullptr);
  count_ = static_cast<int>(end - list_.begin());
}

void T3DPersistentObjectList::SetCount(int n) {
  Assert(n >= 0, "Invalid list index");
  RequiredCapacity(n);
  // Growing nils the new items; shrinking only lowers the count.
  if (n > count_) std::fill(list_.begin() + count_, list_.begin() + n, nullptr);
  count_ = n;
}

void T3DPersistentObjectList::SetCapacity(int n) {
  Assert(n >= 0, "Invalid list index");
  if (n == Capacity()) return;
  // Shrinking below the count cuts the count too, without freeing the dropped items.
  if (n < count_) count_ = n;
  if (n == 0) {
    // A capacity of 0 releases the storage.
    list_ = {};
  } else {
    // resize reserves geometrically: appends stay linear whatever the delta.
    list_.resize(static_cast<size_t>(n), nullptr);
  }
}

void T3DPersistentObjectList::RequiredCapacity(int n) {
  if (n > Capacity()) SetCapacity(n);
}

void T3DPersistentObjectList::Clear() {
  count_ = 0;
  SetCapacity(0);
}

void T3DPersistentObjectList::FreeItemObjects() {
  // Items are freed from the end and each slot is nilled; the count stays, which is why Clean
  // follows with Clear.
  for (int i = count_ - 1; i >= 0; --i) {
    delete list_[static_cast<size_t>(i)];
    list_[static_cast<size_t>(i)] = nullptr;
  }
}

void T3DPersistentObjectList::Clean() {
  FreeItemObjects();
  Clear();
}

void T3DPersistentObjectList::DeleteAndFree(int index) {
  // The item is taken out of the list before it is freed.
  TObject* item = Get(index);
  Delete(index);
  delete item;
}

void T3DPersistentObjectList::DeleteAndFreeItems(int index, int n) {
  if (n <= 0) return;
  Assert(index >= 0 && index <= count_, "Invalid list index");
  // n is cut to the items from index on: count 5, index 3, n 10 frees 2.
  n = std::min(n, count_ - index);
  for (int i = index; i < index + n; ++i) {
    delete list_[static_cast<size_t>(i)];
    list_[static_cast<size_t>(i)] = nullptr;
  }
  DeleteItems(index, n);
}

int T3DPersistentObjectList::RemoveAndFree(TObject* item) {
  const int index = IndexOf(item);
  if (index >= 0) {
    Delete(index);
    delete item;
  }
  return index;
}

TObject* T3DPersistentObjectList::Pop() {
  if (count_ == 0) return nullptr;
  // The last item is handed back unfreed; an empty list gives nullptr, and deleting that in
  // PopAndFree does nothing.
  return list_[static_cast<size_t>(--count_)];
}

void T3DPersistentObjectList::PopAndFree() { delete Pop(); }

void T3DPersistentObjectList::Sort(const T3DObjectListSortCompare& compare) {
  if (count_ > 1) QuickSort(0, count_ - 1, compare);
}

void T3DPersistentObjectList::QuickSort(int lo, int hi, const T3DObjectListSortCompare& compare) {
  // Partitions around the middle item until i and j cross; the left part recurses while the right
  // part is handled by this outer loop.
  do {
    int i = lo, j = hi;
    TObject* pivot = list_[static_cast<size_t>((lo + hi) / 2)];
    do {
      while (compare(list_[static_cast<size_t>(i)], pivot) < 0) ++i;
      while (compare(list_[static_cast<size_t>(j)], pivot) > 0) --j;
      if (i <= j) {
        std::swap(list_[static_cast<size_t>(i)], list_[static_cast<size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (lo < j) QuickSort(lo, j, compare);
    lo = i;
  } while (lo < hi);
}

void T3DPersistentObjectList::Error() const { throw EListError("Invalid list index"); }

void T3DPersistentObjectList::AfterObjectCreatedByReader(TObject*) {}

void T3DPersistentObjectList::WriteToFiler(T3DVirtualWriter& writer) const {
  // Archive layout: version 0, then a list. Each item is either False, 0 for an item that is not
  // persistent, or a class reference followed by the item's own data.
  writer.WriteInteger(0);
  writer.WriteListBegin();
  std::vector<const std::type_info*> classes;
  for (int i = 0; i < count_; ++i) {
    const auto* object = dynamic_cast<const T3DPersistentObject*>(list_[static_cast<size_t>(i)]);
    if (!object) {
      // Nil, or an object that cannot be archived: its address would mean
      // nothing when read back.
      writer.WriteBoolean(false);
      writer.WriteInteger(0);
      continue;
    }
    const std::type_info& type = typeid(*object);
    const auto known = std::find_if(classes.begin(), classes.end(), [&](const std::type_info* t) { return *t == type; });
    // A class is written by name on its first appearance and afterwards by its position among the
    // names written: A, B, A gives "A", "B", then 0.
    if (known == classes.end()) {
      writer.WriteString(object->ClassName());
      classes.push_back(&type);
    } else {
      writer.WriteInteger(static_cast<int32_t>(known - classes.begin()));
    }
    object->WriteToFiler(writer);
  }
  writer.WriteListEnd();
}

void T3DPersistentObjectList::ReadFromFilerWithEvent(T3DVirtualReader& reader,
                                                     const std::function<void(TObject*)>& event) {
  const TNesting nesting(reader);
  // Existing items are freed before reading.
  Clean();
  const int32_t version = reader.ReadInteger();
  // Only version 0 is read.
  if (version != 0) RaiseFilerException(version);
  reader.ReadListBegin();
  std::vector<TClassRegistry::TFactory> classes;
  while (!reader.EndOfList()) {
    const TClassRegistry::TFactory* factory = nullptr;
    // The value type tells the item forms apart. An integer refers to a class read earlier, a
    // string names a new class looked up in the registry, and a boolean is a nil item whose
    // following integer is consumed.
    switch (reader.NextValue()) {
      case TValueType::vaInt8:
      case TValueType::vaInt16:
      case TValueType::vaInt32: {
        const int32_t index = reader.ReadInteger();
        // An index must name a class already read in this list.
        if (index < 0 || static_cast<size_t>(index) >= classes.size()) BrokenArchive();
        factory = &classes[static_cast<size_t>(index)];
        break;
      }
      case TValueType::vaString:
      case TValueType::vaLString:
      case TValueType::vaWString:
      case TValueType::vaUTF8String:
        classes.push_back(ContexteGlCore().Classes.Get(reader.ReadString()));
        factory = &classes.back();
        break;
      case TValueType::vaFalse:
      case TValueType::vaTrue:
        reader.ReadBoolean();
        reader.ReadInteger();
        Add(nullptr);
        continue;
      default:
        BrokenArchive();
    }
    // made owns the new object until Add, so a throw below frees it.
    std::unique_ptr<TPersistent> made = (*factory)();
    auto* object = dynamic_cast<T3DPersistentObject*>(made.get());
    // A registry class that does not derive from T3DPersistentObject cannot read itself.
    if (!object) BrokenArchive();
    // The event sees the object before its data is read.
    if (event) event(object);
    {
      // A list cut short releases what it had read: nothing else holds it.
      const OnScopeFailure guard([&] {
        // When the object is a list, the items it has read so far are freed before made releases
        // the list itself.
        if (auto* list = dynamic_cast<T3DPersistentObjectList*>(object)) ReleaseObjectTree(*list);
      });
      object->ReadFromFiler(reader);
    }
    Add(made.release());
  }
  reader.ReadListEnd();
}

void T3DPersistentObjectList::ReadFromFiler(T3DVirtualReader& reader) {
  // The hook runs once for each object created.
  ReadFromFilerWithEvent(reader, [this](TObject* object) { AfterObjectCreatedByReader(object); });
}

void ReleaseObjectTree(T3DPersistentObjectList& list) {
  // Nested lists are emptied depth first, then this list's items are freed and its storage
  // released.
  for (int i = 0; i < list.Count(); ++i)
    if (auto* inner = dynamic_cast<T3DPersistentObjectList*>(list[i])) ReleaseObjectTree(*inner);
  list.Clean();
}

void CleanFree(std::unique_ptr<T3DPersistentObjectList>& list) {
  // The items are freed before the list itself.
  if (list) list->Clean();
  list.reset();
}

}  // namespace gl
