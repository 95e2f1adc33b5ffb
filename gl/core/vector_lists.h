#pragma once
// Growable typed arrays of plain values in one contiguous block, handed
// whole to OpenGL: vectors, texture points, quaternions, integers, singles,
// doubles, bytes, 4-byte cells and unsigned words.  Each list is a typed
// view of the block of T3DBaseList, which knows the item size.
//
// Capacity follows the documented rules (a single append grows it by
// GrowthDelta, a bulk append to exactly what is needed); the block beneath
// is reserved geometrically, so appending one item at a time stays linear.
// Revision counts the changes that consumers look for; which operations
// advance it is said class by class.  Indexes are checked by assertion.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/flags.h"
#include "gl/core/exceptions.h"
#include "gl/core/persistent_classes.h"
#include "gl/core/vector_types.h"

namespace gl {

enum class T3DBaseListOption { bloExternalMemory, bloSetCountResetsMemory };
using T3DBaseListOptions = foundation::Flags<T3DBaseListOption>;

class T3DBaseList : public T3DPersistentObject {
 public:
  ~T3DBaseList() override;

  int Count() const { return count_; }
  // A negative count fails the assertion.  The capacity grows to exactly n
  // when short; new items are zeros when SetCountResetsMemory is on.
  void SetCount(int n);
  int Capacity() const { return capacity_; }
  // The block holds n items, the contents kept up to the smaller size; a
  // capacity below Count lowers Count.  A list on external memory takes a
  // block of its own, carrying its items.
  virtual void SetCapacity(int n);
  int GrowthDelta() const { return growthDelta_; }
  void SetGrowthDelta(int delta) { growthDelta_ = delta; }
  bool SetCountResetsMemory() const { return options_.Contient(T3DBaseListOption::bloSetCountResetsMemory); }
  void SetSetCountResetsMemory(bool on) { options_.Bascule(T3DBaseListOption::bloSetCountResetsMemory, on); }
  T3DBaseListOptions Options() const { return options_; }
  const std::string& TagString() const { return tagString_; }
  void SetTagString(std::string tag) { tagString_ = std::move(tag); }
  uint32_t Revision() const { return revision_; }
  void SetRevision(uint32_t revision) { revision_ = revision; }
  int ItemSize() const { return itemSize_; }

  // n zero items appended (the capacity grows to exactly what is needed).
  void AddNulls(int n);
  // n zero items inserted at index.
  void InsertNulls(int index, int n);
  void AdjustCapacityToAtLeast(int n);
  // Count × item size, in bytes.
  int DataSize() const { return count_ * itemSize_; }
  // Moves the items into block, which the caller owns and the list never
  // releases, when its size holds them all; nothing otherwise.
  void UseMemory(void* block, int size);
  // Count 0, the capacity kept.
  void Flush();
  // Count 0, the block released.
  void Clear();
  void Delete(int index);
  void DeleteItems(int index, int n);
  void Exchange(int index1, int index2);
  // Lifts the item out and puts it down at newIndex; nothing when equal.
  void Move(int curIndex, int newIndex);
  void Reverse();
  uint8_t* GetItemAddress(int index) const;

  // From another list: its capacity, growth, count and tag, and its items
  // when the item sizes are equal (left empty otherwise); nullptr: Clear.
  void Assign(const TPersistent* source) override;

  // Version 0, Count, the item size, the raw block, and for the vector lists
  // but texture points a second version 0.
  void WriteToFiler(T3DVirtualWriter& writer) const override;
  // Reads the same.  A version other than 0 raises EFilerException; an item
  // size other than the list's raises EFilerException and a count beyond
  // what remains EReadError, both before the list changes.
  void ReadFromFiler(T3DVirtualReader& reader) override;
  // The "Items" text of the component streams: the archive in upper-case
  // hexadecimal.
  std::string WriteItemsData() const;
  // Pairs of hexadecimal digits (either case) up to the first pair that is
  // not one, loaded as an archive.
  void ReadItemsData(std::string_view text);

 protected:
  explicit T3DBaseList(int itemSize);

  uint8_t* Block() const { return block_; }
  void AdvanceRevision() { ++revision_; }
  void CheckIndex(int index) const;
  // Room for one more item: GrowthDelta more when full.
  void GrowForSingleAppend();
  // n more items counted, then the capacity grown by GrowthDelta until they
  // fit; the index of the first.
  int GrowForValues(int n);
  // Room for n more items, the capacity becoming exactly what is needed.
  void GrowForBulk(int n);
  // Whether the archive ends with the vector lists' second version.
  virtual bool HasVectorListVersion() const { return false; }

  int count_ = 0;

 private:
  void Reallocate(int n);
  void* Scratch();

  int capacity_ = 0;
  int growthDelta_ = 16;
  std::unique_ptr<uint8_t[]> scratch_;
  T3DBaseListOptions options_ = {T3DBaseListOption::bloSetCountResetsMemory};
  uint32_t revision_ = 0;
  std::string tagString_;
  uint8_t* block_ = nullptr;
  // Items the block beneath holds (at least Capacity when it is the list's own).
  int reserved_ = 0;
  int itemSize_;
};

// A list whose items begin with the singles X, Y, Z (texture points: S, T,
// and Z taken as 0).
class T3DBaseVectorList : public T3DBaseList {
 public:
  // (+∞, +∞, +∞) and (−∞, −∞, −∞) widened by every item.
  void GetExtents(TVector3f& min, TVector3f& max) const;
  TVector3f Sum() const;
  // Advances Revision.
  virtual void Normalize();
  // The largest Manhattan distance between items of equal index; equal
  // counts (assertion).
  float MaxSpacing(const T3DBaseVectorList& other) const;
  // Each advances Revision; the list given is at least as long (assertion).
  virtual void Translate(const TVector3f& delta);
  virtual void Translate(const T3DBaseVectorList& list);
  virtual void TranslateInv(const T3DBaseVectorList& list);
  // Item i := list1 item i + (list2 item i − list1 item i)·t, for lists of
  // the concrete class's own kind; EAbstractError here.
  virtual void Lerp(const T3DBaseVectorList& list1, const T3DBaseVectorList& list2, float t);
  // Item i := the interpolation of the angle triples (equal counts).
  void AngleLerp(const T3DBaseVectorList& list1, const T3DBaseVectorList& list2, float t);
  void AngleCombine(const T3DBaseVectorList& list, float intensity);
  virtual void Combine(const T3DBaseVectorList& list, float factor);

 protected:
  using T3DBaseList::T3DBaseList;
  bool HasVectorListVersion() const override { return true; }
  // The first singles of each item, as X, Y, Z.
  int Components() const { return ItemSize() / 4 < 3 ? ItemSize() / 4 : 3; }
  TVector3f Xyz(int index) const;
  void SetXyz(int index, const TVector3f& v);
  // Assertion when list2's count differs.
  void CheckSameCount(const T3DBaseList& list1, const T3DBaseList& list2) const;
};

// Four bytes seen as bytes, a signed or unsigned integer, a single or two
// 16-bit words.
struct T3D4ByteData {
  uint8_t Bytes[4] = {0, 0, 0, 0};

  static T3D4ByteData FromInt(int32_t v) { return From(v); }
  static T3D4ByteData FromUInt(uint32_t v) { return From(v); }
  static T3D4ByteData FromFloat(float v) { return From(v); }
  int32_t Int() const { return As<int32_t>(); }
  uint32_t UInt() const { return As<uint32_t>(); }
  float Float() const { return As<float>(); }
  uint16_t Word(int i) const {
    uint16_t w;
    std::memcpy(&w, Bytes + 2 * i, 2);
    return w;
  }

 private:
  template <class V>
  static T3D4ByteData From(V v) {
    T3D4ByteData d;
    std::memcpy(d.Bytes, &v, 4);
    return d;
  }
  template <class V>
  V As() const {
    V v;
    std::memcpy(&v, Bytes, 4);
    return v;
  }
};
static_assert(sizeof(T3D4ByteData) == 4);

// What the typed operations need to know of an item.
template <class T>
struct TListItem {
  static T Zero() { return T{}; }
  static bool Equal(const T& a, const T& b) { return a == b; }
};
template <>
struct TListItem<TVector3f> {
  static TVector3f Zero() { return {0, 0, 0}; }
  static bool Equal(const TVector3f& a, const TVector3f& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; }
};
template <>
struct TListItem<TVector4f> {
  static TVector4f Zero() { return {0, 0, 0, 0}; }
  static bool Equal(const TVector4f& a, const TVector4f& b) {
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z && a.W == b.W;
  }
};
template <>
struct TListItem<TTexPoint> {
  static TTexPoint Zero() { return {0, 0}; }
  static bool Equal(const TTexPoint& a, const TTexPoint& b) { return a.S == b.S && a.T == b.T; }
};
template <>
struct TListItem<TQuaternion> {
  static TQuaternion Zero() { return IdentityQuaternion; }
  static bool Equal(const TQuaternion& a, const TQuaternion& b) {
    return a.RealPart == b.RealPart && a.ImagPart.X == b.ImagPart.X && a.ImagPart.Y == b.ImagPart.Y &&
           a.ImagPart.Z == b.ImagPart.Z;
  }
};
template <>
struct TListItem<T3D4ByteData> {
  static T3D4ByteData Zero() { return {}; }
};

// The typed view and the operations every concrete list shares.  With
// OwnRevision, appends, Insert and Put advance Revision.
template <class T, class Base, bool OwnRevision>
class T3DTypedList : public Base {
 public:
  static_assert(std::is_trivially_copyable_v<T>);
  using Item = T;

  T* List() const { return reinterpret_cast<T*>(this->Block()); }
  T Get(int index) const {
    this->CheckIndex(index);
    return List()[index];
  }
  T operator[](int index) const { return Get(index); }
  void Put(int index, const T& item) {
    this->CheckIndex(index);
    List()[index] = item;
    Changed();
  }
  int Add(const T& item) {
    this->GrowForSingleAppend();
    List()[this->count_] = item;
    Changed();
    return this->count_++;
  }
  void Push(const T& item) { Add(item); }
  void Insert(int index, const T& item) {
    Assert(index >= 0 && index <= this->count_, "Invalid list index");
    this->GrowForSingleAppend();
    T* items = List();
    std::memmove(items + index + 1, items + index, sizeof(T) * static_cast<size_t>(this->count_ - index));
    items[index] = item;
    ++this->count_;
    Changed();
  }
  // The last item, removed; the zero value when empty.
  T Pop() {
    if (this->count_ == 0) return TListItem<T>::Zero();
    const T item = List()[this->count_ - 1];
    this->Delete(this->count_ - 1);
    return item;
  }
  // The first item equal to item, −1 when none.
  int IndexOf(const T& item) const {
    const T* items = List();
    for (int i = 0; i < this->count_; ++i)
      if (TListItem<T>::Equal(items[i], item)) return i;
    return -1;
  }
  int FindOrAdd(const T& item) {
    const int index = IndexOf(item);
    return index >= 0 ? index : Add(item);
  }

 protected:
  using Base::Base;
  T3DTypedList() : Base(static_cast<int>(sizeof(T))) {}

  void Changed() {
    if constexpr (OwnRevision) this->AdvanceRevision();
  }
  // Appends without looking at the capacity; the caller has reserved room.
  int AddNC(const T& item) {
    Assert(this->count_ < this->Capacity(), "AddNC beyond the capacity");
    List()[this->count_] = item;
    Changed();
    return this->count_++;
  }
  // Several values appended in order (the multi-value growth).
  void AddValues(std::initializer_list<T> values) {
    const int first = this->GrowForValues(static_cast<int>(values.size()));
    std::memcpy(List() + first, values.begin(), sizeof(T) * values.size());
    Changed();
  }
  // n items appended from an address (the bulk growth).
  void AddBulk(const T* items, int n) {
    if (n <= 0) return;
    this->GrowForBulk(n);
    std::memcpy(List() + this->count_, items, sizeof(T) * static_cast<size_t>(n));
    this->count_ += n;
  }
};

// --- The vector lists ---------------------------------------------------------------

// Every append, Insert, Put, Pop, FindOrAdd, transform, translation, Lerp and
// scaling (but by 1 or of an empty list) advances Revision.
class T3DAffineVectorList : public T3DTypedList<TVector3f, T3DBaseVectorList, true> {
 public:
  T3DAffineVectorList() = default;
  std::unique_ptr<T3DPersistentObject> CreateNew() const override;

  using T3DTypedList::Add;
  int Add(const TVector4f& v) { return Add(TVector3f{v.X, v.Y, v.Z}); }
  void Add(const TVector3f& a, const TVector3f& b) { AddValues({a, b}); }
  void Add(const TVector3f& a, const TVector3f& b, const TVector3f& c) { AddValues({a, b, c}); }
  int Add(const TVector2f& v) { return Add(TVector3f{v.X, v.Y, 0}); }
  int Add(const TTexPoint& v) { return Add(TVector3f{v.S, v.T, 0}); }
  int Add(float x, float y) { return Add(TVector3f{x, y, 0}); }
  int Add(float x, float y, float z) { return Add(TVector3f{x, y, z}); }
  int Add(int x, int y, int z) { return Add(IntVector(x, y, z)); }
  int AddNC(int x, int y, int z) { return T3DTypedList::AddNC(IntVector(x, y, z)); }
  // xy: two integers.
  int Add(const int* xy, int z) { return Add(IntVector(xy[0], xy[1], z)); }
  int AddNC(const int* xy, int z) { return T3DTypedList::AddNC(IntVector(xy[0], xy[1], z)); }
  // All the items of list (none for nullptr); advances Revision even so.
  void Add(const T3DAffineVectorList* list);
  TVector3f Pop();
  int FindOrAdd(const TVector3f& item);

  void Translate(const TVector3f& delta) override;
  void Translate(const T3DBaseVectorList& list) override { T3DBaseVectorList::Translate(list); }
  // On nb items from base.
  void Translate(const TVector3f& delta, int base, int nb);
  void TranslateItem(int index, const TVector3f& delta);
  void TranslateItems(int index, const TVector3f& delta, int nb);
  // Item index += v × f.
  void CombineItem(int index, const TVector3f& v, float f);
  void TransformAsPoints(const TMatrix4f& m);
  // By the upper 3×3 of m, when the list is not empty.
  void TransformAsVectors(const TMatrix4f& m);
  void TransformAsVectors(const TMatrix3f& m);
  void Normalize() override;
  void Lerp(const T3DBaseVectorList& list1, const T3DBaseVectorList& list2, float t) override;
  // Every single times factor, unless factor is 1 or the list is empty.
  void Scale(float factor);
  void Scale(const TVector3f& factors);

 private:
  static TVector3f IntVector(int x, int y, int z) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }
};

// Homogeneous vectors: directions (W = 0) and points (W = 1).
class T3DVectorList : public T3DTypedList<TVector4f, T3DBaseVectorList, false> {
 public:
  T3DVectorList() = default;
  std::unique_ptr<T3DPersistentObject> CreateNew() const override;

  using T3DTypedList::Add;
  int Add(const TVector3f& v, float w) { return Add(TVector4f{v.X, v.Y, v.Z, w}); }
  int Add(float x, float y, float z, float w) { return Add(TVector4f{x, y, z, w}); }
  // Three items with the same W.
  void Add(const TVector3f& a, const TVector3f& b, const TVector3f& c, float w) {
    AddValues({{a.X, a.Y, a.Z, w}, {b.X, b.Y, b.Z, w}, {c.X, c.Y, c.Z, w}});
  }
  int AddVector(const TVector3f& v) { return Add(v, 0); }
  int AddPoint(const TVector3f& v) { return Add(v, 1); }
  int AddPoint(float x, float y, float z) { return Add(TVector4f{x, y, z, 1}); }
  // The point (v, 1), appended when absent.
  int FindOrAddPoint(const TVector3f& v) { return FindOrAdd(TVector4f{v.X, v.Y, v.Z, 1}); }
  void Lerp(const T3DBaseVectorList& list1, const T3DBaseVectorList& list2, float t) override;
};

class T3DTexPointList : public T3DTypedList<TTexPoint, T3DBaseVectorList, false> {
 public:
  T3DTexPointList() = default;
  std::unique_ptr<T3DPersistentObject> CreateNew() const override;

  using T3DTypedList::Add;
  int Add(const TVector2f& v) { return Add(TTexPoint{v.X, v.Y}); }
  int Add(float s, float t) { return Add(TTexPoint{s, t}); }
  int Add(int s, int t) { return Add(IntPoint(s, t)); }
  // st: two integers.
  int Add(const int* st) { return Add(IntPoint(st[0], st[1])); }
  int AddNC(int s, int t) { return T3DTypedList::AddNC(IntPoint(s, t)); }
  int AddNC(const int* st) { return T3DTypedList::AddNC(IntPoint(st[0], st[1])); }
  using T3DBaseVectorList::Translate;
  void Translate(const TTexPoint& delta);
  // Each point × scale + delta, per component (on nb points from base).
  void ScaleAndTranslate(const TTexPoint& scale, const TTexPoint& delta);
  void ScaleAndTranslate(const TTexPoint& scale, const TTexPoint& delta, int base, int nb);
  void Lerp(const T3DBaseVectorList& list1, const T3DBaseVectorList& list2, float t) override;

 protected:
  // Texture points end their archive without the second version.
  bool HasVectorListVersion() const override { return false; }

 private:
  static TTexPoint IntPoint(int s, int t) { return {static_cast<float>(s), static_cast<float>(t)}; }
};

class T3DQuaternionList : public T3DTypedList<TQuaternion, T3DBaseVectorList, false> {
 public:
  T3DQuaternionList() = default;
  std::unique_ptr<T3DPersistentObject> CreateNew() const override;

  using T3DTypedList::Add;
  int Add(const TVector3f& imaginary, float real) { return Add(TQuaternion{imaginary, real}); }
  int Add(float x, float y, float z, float w) { return Add(TQuaternion{{x, y, z}, w}); }
  // Item i := the slerp of the two lists' items.
  void Lerp(const T3DBaseVectorList& list1, const T3DBaseVectorList& list2, float t) override;
  // From a quaternion list: item i := item i ⊗ slerp (identity, list item i,
  // factor); from another list, the vector combination.
  void Combine(const T3DBaseVectorList& list, float factor) override;
};

// --- The scalar lists -----------------------------------------------------------------

class T3DIntegerList : public T3DTypedList<int32_t, T3DBaseList, false> {
 public:
  T3DIntegerList() = default;
  std::unique_ptr<T3DPersistentObject> CreateNew() const override;

  using T3DTypedList::Add;
  using T3DTypedList::AddNC;
  void Add(int32_t a, int32_t b) { AddValues({a, b}); }
  void Add(int32_t a, int32_t b, int32_t c) { AddValues({a, b, c}); }
  void Add(const T3DIntegerList* list) { AddIntegers(list); }
  // n values: base, base + delta, …
  void AddSerie(int32_t base, int32_t delta, int n);
  void AddIntegers(const int32_t* values, int n) { AddBulk(values, n); }
  void AddIntegers(const T3DIntegerList* list);
  void AddIntegers(std::span<const int32_t> values) { AddBulk(values.data(), static_cast<int>(values.size())); }
  // Deletes the first occurrence of value.
  void Remove(int32_t value);
  int32_t MinInteger() const;
  int32_t MaxInteger() const;
  void Sort();
  void SortAndRemoveDuplicates();
  // On an ascending list: the index of value, or −1 (returnBestFit: the
  // index of the last item below value, −1 when none).
  int BinarySearch(int32_t value) const;
  int BinarySearch(int32_t value, bool returnBestFit, bool& found) const;
  // Inserted after the items not above it; −1 and nothing added for a value
  // present when ignoreDuplicates.
  int AddSorted(int32_t value, bool ignoreDuplicates = false);
  void RemoveSorted(int32_t value);
  void Offset(int32_t delta);
  void Offset(int32_t delta, int base, int nb);

 private:
  void QuickSort(int lo, int hi);
};

// The operations of the lists of reals: Sum accumulates in V; the extremes
// are kept as singles, the first of equal ones winning, 0 when empty.
template <class V>
class T3DRealList : public T3DTypedList<V, T3DBaseList, false> {
 public:
  // n values from base, each the one before plus delta, rounded as it goes.
  void AddSerie(V base, V delta, int n);
  void Offset(V delta);
  void Scale(V factor);
  void Sqr();
  void Sqrt();
  V Sum() const;
  float Min() const;
  float Max() const;

 protected:
  // Item i += list item i; a list of another count raises Exception
  // (mismatch) and changes nothing.
  void OffsetBy(const T3DRealList& list, const char* mismatch);
};

class T3DSingleList : public T3DRealList<float> {
 public:
  T3DSingleList() = default;
  std::unique_ptr<T3DPersistentObject> CreateNew() const override;

  using T3DRealList::Add;
  using T3DRealList::Offset;
  void Add(float a, float b) { AddValues({a, b}); }
  void AddSingles(const float* values, int n) { AddBulk(values, n); }
  void AddSingles(std::span<const float> values) { AddBulk(values.data(), static_cast<int>(values.size())); }
  // "SingleList count do not match" for a list of another count.
  void Offset(const T3DSingleList& list) { OffsetBy(list, "SingleList count do not match"); }
};

class T3DDoubleList : public T3DRealList<double> {
 public:
  T3DDoubleList() = default;
  std::unique_ptr<T3DPersistentObject> CreateNew() const override;

  using T3DRealList::Offset;
  // "DoubleList count do not match" for a list of another count.
  void Offset(const T3DDoubleList& list) { OffsetBy(list, "DoubleList count do not match"); }
};

class T3DByteList : public T3DTypedList<uint8_t, T3DBaseList, false> {
 public:
  T3DByteList() = default;
  std::unique_ptr<T3DPersistentObject> CreateNew() const override;
};

// Every append that adds something, Insert and Put advance Revision.
class T3D4ByteList : public T3DTypedList<T3D4ByteData, T3DBaseList, true> {
 public:
  T3D4ByteList() = default;
  std::unique_ptr<T3DPersistentObject> CreateNew() const override;

  using T3DTypedList::Add;
  // One single: counted first, the capacity grown once when the new count
  // has reached it (so this append grows one item earlier than the others).
  void Add(float v);
  void Add(float a, float b) { AddValues({T3D4ByteData::FromFloat(a), T3D4ByteData::FromFloat(b)}); }
  void Add(float a, float b, float c) { AddValues({FromF(a), FromF(b), FromF(c)}); }
  void Add(float a, float b, float c, float d) { AddValues({FromF(a), FromF(b), FromF(c), FromF(d)}); }
  void Add(int32_t a) { Add(T3D4ByteData::FromInt(a)); }
  void Add(int32_t a, int32_t b) { AddValues({FromI(a), FromI(b)}); }
  void Add(int32_t a, int32_t b, int32_t c) { AddValues({FromI(a), FromI(b), FromI(c)}); }
  void Add(int32_t a, int32_t b, int32_t c, int32_t d) { AddValues({FromI(a), FromI(b), FromI(c), FromI(d)}); }
  void Add(uint32_t a) { Add(T3D4ByteData::FromUInt(a)); }
  void Add(uint32_t a, uint32_t b) { AddValues({FromU(a), FromU(b)}); }
  void Add(uint32_t a, uint32_t b, uint32_t c) { AddValues({FromU(a), FromU(b), FromU(c)}); }
  void Add(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { AddValues({FromU(a), FromU(b), FromU(c), FromU(d)}); }
  void Add(const T3D4ByteList* list);

 private:
  static T3D4ByteData FromF(float v) { return T3D4ByteData::FromFloat(v); }
  static T3D4ByteData FromI(int32_t v) { return T3D4ByteData::FromInt(v); }
  static T3D4ByteData FromU(uint32_t v) { return T3D4ByteData::FromUInt(v); }
};

class T3DLongWordList : public T3DTypedList<uint32_t, T3DBaseList, false> {
 public:
  T3DLongWordList() = default;
  std::unique_ptr<T3DPersistentObject> CreateNew() const override;

  using T3DTypedList::Add;
  using T3DTypedList::AddNC;
  void Add(uint32_t a, uint32_t b) { AddValues({a, b}); }
  void Add(uint32_t a, uint32_t b, uint32_t c) { AddValues({a, b, c}); }
  void Add(const T3DLongWordList* list) { AddLongWords(list); }
  void AddLongWords(const uint32_t* values, int n) { AddBulk(values, n); }
  void AddLongWords(const T3DLongWordList* list);
  void AddLongWords(std::span<const uint32_t> values) { AddBulk(values.data(), static_cast<int>(values.size())); }
  void Remove(uint32_t value);
};

// Sorts values items minIndex..maxIndex ascending (insertion sort up to 16
// items, equal keys keeping their order; quicksort above) and exchanges the
// entries of objects of the same indexes alike.
void SortSinglesWithObjects(int minIndex, int maxIndex, T3DSingleList& values, T3DPersistentObjectList& objects);

}  // namespace gl
