#pragma once
// Objects that archive themselves through the engine's filers (to a stream,
// a file or a string), and the growable list of object references that
// archives the objects it holds, creating them by class name when it reads.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/flux.h"
#include "gl/core/classes.h"
#include "gl/core/filers.h"

namespace gl {

class I3DPersistentObject {
 public:
  virtual ~I3DPersistentObject() = default;
  virtual void WriteToFiler(T3DVirtualWriter& writer) const = 0;
  virtual void ReadFromFiler(T3DVirtualReader& reader) = 0;
};

class T3DPersistentObject : public TPersistent, public I3DPersistentObject {
 public:
  T3DPersistentObject() = default;

  // The virtual constructor: a new object of this object's class.  Every
  // descendant that can be created overrides it.
  virtual std::unique_ptr<T3DPersistentObject> CreateNew() const;
  // A new object of this class holding a copy of this one.
  std::unique_ptr<T3DPersistentObject> CreateClone() const;
  // From an object of exactly this class: through an archive in memory;
  // otherwise the assignment of TPersistent.
  void Assign(const TPersistent* source) override;

  // The text written before the archive by the save operations ("" here).
  virtual std::string FileSignature() const { return ""; }
  virtual T3DVirtualWriterClass FileVirtualWriter() const { return BinaryWriterClass; }
  virtual T3DVirtualReaderClass FileVirtualReader() const { return BinaryReaderClass; }

  // Nothing here: descendants write and read their archive.
  void WriteToFiler(T3DVirtualWriter& writer) const override;
  void ReadFromFiler(T3DVirtualReader& reader) override;
  // Raises EFilerException "<class>Unknown archive version: <version>".
  [[noreturn]] void RaiseFilerException(int32_t version) const;

  // The signature (Windows-1252, raw), then the archive; writer class: the
  // binary writer when none is given.
  void SaveToStream(foundation::TFlux& stream, T3DVirtualWriterClass writerClass = nullptr) const;
  // A signature that differs raises EInvalidFileSignature before any data
  // is read.
  void LoadFromStream(foundation::TFlux& stream, T3DVirtualReaderClass readerClass = nullptr);
  // The file is replaced whole or left as it was (EFCreateError); the
  // default classes are the class's own.
  void SaveToFile(const std::string& fileName, T3DVirtualWriterClass writerClass = nullptr) const;
  // EFOpenError when the file cannot be read.
  void LoadFromFile(const std::string& fileName, T3DVirtualReaderClass readerClass = nullptr);
  // The archive's bytes, one char per byte.
  std::string SaveToString(T3DVirtualWriterClass writerClass = nullptr) const;
  void LoadFromString(std::string_view data, T3DVirtualReaderClass readerClass = nullptr);
};

// Raises EFilerException "<className>Unknown archive version: <version>".
[[noreturn]] void RaiseArchiveVersionError(const std::string& className, int32_t version);

// A new T made by its constructor, then read from reader.
template <class T>
std::unique_ptr<T> CreateFromFiler(T3DVirtualReader& reader) {
  auto object = std::make_unique<T>();
  object->ReadFromFiler(reader);
  return object;
}

// A list of object references that grows GrowthDelta entries at a time.  It
// does not own its objects: only the operations whose names say Free release
// them (and Clean, which frees them all).  Indexes are checked by assertion.
class T3DPersistentObjectList : public T3DPersistentObject {
 public:
  using T3DObjectListSortCompare = std::function<int(TObject* item1, TObject* item2)>;

  T3DPersistentObjectList() = default;
  // Drops the entries; the objects are not released.
  ~T3DPersistentObjectList() override = default;
  std::unique_ptr<T3DPersistentObject> CreateNew() const override;

  // Appends, growing by GrowthDelta when full; the new entry's index.
  int Add(TObject* item);
  void Push(TObject* item) { Add(item); }
  // Grows the capacity by GrowthDelta.
  void Expand();
  void AddNils(int n);
  void InsertNils(int index, int n);
  // Appends the entries of list; the index of the first (0 for no list).
  int AddObjects(const T3DPersistentObjectList* list);
  void RemoveObjects(const T3DPersistentObjectList* list);
  void Insert(int index, TObject* item);
  void Delete(int index);
  void DeleteItems(int index, int n);
  void Exchange(int index1, int index2);
  void Move(int curIndex, int newIndex);
  TObject* Get(int index) const;
  void Put(int index, TObject* item);
  TObject* operator[](int index) const { return Get(index); }
  TObject* First() const { return Get(0); }
  void SetFirst(TObject* item) { Put(0, item); }
  TObject* Last() const { return Get(count_ - 1); }
  void SetLast(TObject* item) { Put(count_ - 1, item); }
  int IndexOf(const TObject* item) const;
  // Deletes the first entry of item; its former index, or −1.
  int Remove(TObject* item);
  // Removes every nil entry, keeping the order of the others.
  void Pack();

  int Count() const { return count_; }
  // New entries are nil; the capacity grows to exactly n when short.
  void SetCount(int n);
  int Capacity() const { return static_cast<int>(list_.size()); }
  // A capacity below Count lowers Count.
  void SetCapacity(int n);
  void RequiredCapacity(int n);
  int GrowthDelta() const { return growthDelta_; }
  void SetGrowthDelta(int delta) { growthDelta_ = delta; }
  // The entries, Count of them.
  TObject* const* List() const { return list_.data(); }
  TObject** List() { return list_.data(); }

  // Count and Capacity become 0; the objects are not released.
  virtual void Clear();
  // Releases every object, from the last to the first; the entries become nil.
  void FreeItemObjects();
  // FreeItemObjects, then Clear.
  virtual void Clean();
  void DeleteAndFree(int index);
  // Releases the objects of entries index to index + n − 1 within the list,
  // then deletes the entries.
  void DeleteAndFreeItems(int index, int n);
  int RemoveAndFree(TObject* item);
  // The last entry, removed; nullptr when empty.
  TObject* Pop();
  void PopAndFree();
  void Sort(const T3DObjectListSortCompare& compare);

  // Raises EListError "Invalid list index".
  [[noreturn]] virtual void Error() const;
  // Called with every object that reading creates, before it reads itself.
  virtual void AfterObjectCreatedByReader(TObject* object);

  // Version 0, then a list: each persistent object as its class (the name
  // the first time, then its index among the names written) and its own
  // archive; a nil entry, or an object that is not persistent, as False, 0.
  void WriteToFiler(T3DVirtualWriter& writer) const override;
  // Releases the objects held, then reads an archive as written above,
  // creating each object through the class registry and calling event with
  // it before it reads itself.  A class index outside the classes read so
  // far, a class that is not a persistent object or an unknown tag raises
  // Exception "Broken ObjectList archive"; an unregistered name the
  // registry's EClassNotFound; lists nested too deeply EReadError; an
  // integer entry becomes nil.
  void ReadFromFilerWithEvent(T3DVirtualReader& reader, const std::function<void(TObject*)>& event);
  void ReadFromFiler(T3DVirtualReader& reader) override;

 private:
  void CheckIndex(int index) const;
  void QuickSort(int lo, int hi, const T3DObjectListSortCompare& compare);

  // Capacity entries, the first Count of them in use.
  std::vector<TObject*> list_;
  int count_ = 0;
  int growthDelta_ = 64;
};

// Clean, then the list itself is released.
void CleanFree(std::unique_ptr<T3DPersistentObjectList>& list);
// Clean, first releasing in the same way the objects of the entries that are
// object lists themselves: what reading an archive of nested lists made
// (which holds no list twice).
void ReleaseObjectTree(T3DPersistentObjectList& list);

}  // namespace gl
