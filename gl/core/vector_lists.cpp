/*
 * Growable lists of fixed-size items kept in one raw byte block, typed lists built on them, and a
 * sort that moves objects with their float keys. The typed lists hold vectors, texture points,
 * quaternions, integers, reals or words. T3DBaseList owns the storage: capacity_ is the size
 * callers see, and reserved_ is the allocation behind it. SetCapacity sizes the block through
 * Reallocate, and UseMemory can place the items in a caller's block until the next capacity
 * change. T3DBaseVectorList reaches items through Xyz and SetXyz, so its loops serve any float
 * item width; derived lists override them with typed loops over List(). Items are moved with
 * memcpy and persisted as raw bytes, so they must be plain data.
 */
#include "gl/core/vector_lists.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

#include "gl/core/rotations.h"
#include "gl/core/vector_geometry.h"

namespace gl {

namespace {

// A zeroed block of n items; the allocation creates the items' objects.
uint8_t* NewBlock(int n, int itemSize) {
  // A capacity of 0 gets no block at all, so block_ is null for an empty allocation; std::free
  // accepts that later.
  if (n == 0) return nullptr;
  void* block = std::calloc(static_cast<size_t>(n), static_cast<size_t>(itemSize));
  // Failure throws std::bad_alloc, so a caller never sees a null block for n above 0.
  if (!block) throw std::bad_alloc();
  return static_cast<uint8_t*>(block);
}

// −1 for any other character lets ReadItemsData stop at the first pair that is not hexadecimal.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

// --- T3DBaseList -------------------------------------------------------------------------

T3DBaseList::T3DBaseList(int itemSize) : itemSize_(itemSize) {}

T3DBaseList::~T3DBaseList() {
  // A block handed in through UseMemory belongs to the caller and is not freed.
  if (!options_.Contient(T3DBaseListOption::bloExternalMemory)) std::free(block_);
}

// Only 0..count_−1 is valid; slots between count_ and capacity_ cannot be reached through it.
void T3DBaseList::CheckIndex(int index) const { Assert(index >= 0 && index < count_, "Invalid list index"); }

void T3DBaseList::Reallocate(int n) {
  uint8_t* block = NewBlock(n, itemSize_);
  // Up to capacity_ items are kept, not just count_, and the rest of the new block is zero. The
  // old block is freed only after the copy. For n of 0 the block is null and nothing is copied.
  const int kept = std::min(capacity_, n);
  if (block && kept > 0) std::memcpy(block, block_, static_cast<size_t>(kept) * static_cast<size_t>(itemSize_));
  if (!options_.Contient(T3DBaseListOption::bloExternalMemory)) std::free(block_);
  // The new block is the list's own, so the external mark is dropped and the destructor will free
  // it.
  options_.Exclut(T3DBaseListOption::bloExternalMemory);
  block_ = block;
  // Only reserved_ is set here; SetCapacity sets capacity_ after the call.
  reserved_ = n;
}

void T3DBaseList::SetCapacity(int n) {
  Assert(n >= 0, "Invalid list capacity");
  // An unchanged capacity returns before revision_ is bumped.
  if (n == capacity_) return;
  if (options_.Contient(T3DBaseListOption::bloExternalMemory)) {
    // The list leaves the caller's block for one of its own.
    Reallocate(n);
  } else if (n > reserved_) {
    // Geometric underneath, so that growing by GrowthDelta stays linear.
    const int64_t doubled = 2 * static_cast<int64_t>(reserved_);
    // Growth allocates at least double: reserved_ 10 and n 11 allocate 20 with capacity_ 11, so
    // later requests up to 20 need no new block. The int maximum bounds the 64-bit product before
    // the cast back.
    Reallocate(static_cast<int>(std::min<int64_t>(std::max<int64_t>(n, doubled), std::numeric_limits<int>::max())));
  } else if (n == 0 || n < reserved_ / 4) {
    // Shrinking reallocates only to 0 or below a quarter of reserved_: with reserved_ 100, n 30
    // keeps the block and n 24 moves to a block of 24.
    Reallocate(n);
  }
  capacity_ = n;
  // Items past the new capacity are dropped.
  if (count_ > n) count_ = n;
  ++revision_;
}

void T3DBaseList::SetCount(int n) {
  Assert(n >= 0, "Invalid list count");
  if (capacity_ < n) SetCapacity(n);
  // New items are zeroed only when SetCountResetsMemory() says so. Otherwise they show whatever
  // the block holds: zero in a fresh allocation, but old values after a Flush.
  if (n > count_ && SetCountResetsMemory())
    std::memset(block_ + static_cast<size_t>(count_) * itemSize_, 0, static_cast<size_t>(n - count_) * itemSize_);
  count_ = n;
  ++revision_;
}

void T3DBaseList::GrowForSingleAppend() {
  // A growthDelta_ of zero or less still grows by one. The doubling in SetCapacity keeps a run of
  // single appends from reallocating each time.
  if (count_ == capacity_) SetCapacity(capacity_ + std::max(growthDelta_, 1));
}

int T3DBaseList::GrowForValues(int n) {
  // count_ is raised before the loop. The index of the first new, unzeroed slot is returned for
  // the caller to fill: count 8, capacity 10, delta 4 and n 3 give count 11, capacity 14 and the
  // result 8.
  const int first = count_;
  count_ += n;
  while (capacity_ < count_) SetCapacity(capacity_ + std::max(growthDelta_, 1));
  return first;
}

void T3DBaseList::GrowForBulk(int n) {
  // One call sizes the list to exactly the needed count; SetCapacity rounds the allocation behind
  // it up.
  if (count_ + n > capacity_) SetCapacity(count_ + n);
}

void T3DBaseList::AddNulls(int n) {
  Assert(n >= 0, "Invalid list count");
  GrowForBulk(n);
  // GrowForBulk may move the block, so the address is taken after it.
  std::memset(block_ + static_cast<size_t>(count_) * itemSize_, 0, static_cast<size_t>(n) * itemSize_);
  count_ += n;
  ++revision_;
}

void T3DBaseList::InsertNulls(int index, int n) {
  if (n == 0) return;
  // index may equal count_, which appends.
  Assert(n > 0 && index >= 0 && index <= count_, "Invalid list index");
  GrowForBulk(n);
  // The address is taken after GrowForBulk, which may move the block. The tail moves up by n with
  // memmove because source and target overlap, and then the gap is zeroed. For count 5, index 2
  // and n 3, items 2..4 move to 5..7 and slots 2..4 are zeroed.
  uint8_t* at = block_ + static_cast<size_t>(index) * itemSize_;
  std::memmove(at + static_cast<size_t>(n) * itemSize_, at, static_cast<size_t>(count_ - index) * itemSize_);
  std::memset(at, 0, static_cast<size_t>(n) * itemSize_);
  count_ += n;
  ++revision_;
}

void T3DBaseList::AdjustCapacityToAtLeast(int n) {
  if (capacity_ < n) SetCapacity(n);
}

void T3DBaseList::UseMemory(void* block, int size) {
  // A remainder of size smaller than one item is ignored, and a block too small for the current
  // items is refused without any change.
  const int n = size / itemSize_;
  if (n < count_) return;
  // memmove keeps the copy correct if the caller's block overlaps the current one.
  if (count_ > 0) std::memmove(block, block_, static_cast<size_t>(count_) * itemSize_);
  if (!options_.Contient(T3DBaseListOption::bloExternalMemory)) std::free(block_);
  // The external mark keeps the destructor and Reallocate from freeing the caller's block, which
  // must outlive its use here. Any later capacity change moves the items into a block of the
  // list's own.
  options_.Inclut(T3DBaseListOption::bloExternalMemory);
  block_ = static_cast<uint8_t*>(block);
  capacity_ = n;
  // revision_ is left alone since the items are unchanged.
  reserved_ = n;
}

void T3DBaseList::Flush() {
  // The block and capacity stay, and the old bytes remain in the block.
  count_ = 0;
  ++revision_;
}

void T3DBaseList::Clear() {
  Flush();
  // SetCapacity(0) reallocates to a null block, releasing the memory.
  SetCapacity(0);
}

void T3DBaseList::Delete(int index) {
  CheckIndex(index);
  DeleteItems(index, 1);
}

void T3DBaseList::DeleteItems(int index, int n) {
  if (n == 0) return;
  // Writing n ≤ count_ − index keeps index + n from overflowing.
  Assert(n > 0 && index >= 0 && n <= count_ - index, "Invalid list index");
  uint8_t* at = block_ + static_cast<size_t>(index) * itemSize_;
  // The tail moves down over the removed items and capacity is unchanged. Count 6, index 1 and n 2
  // move items 3..5 to 1..3 and leave count 4.
  std::memmove(at, at + static_cast<size_t>(n) * itemSize_, static_cast<size_t>(count_ - index - n) * itemSize_);
  count_ -= n;
  ++revision_;
}

void* T3DBaseList::Scratch() {
  // One item's worth of bytes, made on first use and reused by Exchange and Move.
  if (!scratch_) scratch_ = std::make_unique<uint8_t[]>(static_cast<size_t>(itemSize_));
  return scratch_.get();
}

uint8_t* T3DBaseList::GetItemAddress(int index) const {
  CheckIndex(index);
  // The address holds only until the next capacity change, which may move the block.
  return block_ + static_cast<size_t>(index) * itemSize_;
}

void T3DBaseList::Exchange(int index1, int index2) {
  uint8_t* a = GetItemAddress(index1);
  uint8_t* b = GetItemAddress(index2);
  // 4-byte items swap through two locals without the scratch buffer; memcpy avoids reading the
  // byte block through a uint32_t pointer.
  if (itemSize_ == 4) {
    uint32_t x, y;
    std::memcpy(&x, a, 4);
    std::memcpy(&y, b, 4);
    std::memcpy(a, &y, 4);
    std::memcpy(b, &x, 4);
  } else {
    void* scratch = Scratch();
    std::memcpy(scratch, a, static_cast<size_t>(itemSize_));
    std::memcpy(a, b, static_cast<size_t>(itemSize_));
    std::memcpy(b, scratch, static_cast<size_t>(itemSize_));
  }
  ++revision_;
}

void T3DBaseList::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  uint8_t* from = GetItemAddress(curIndex);
  uint8_t* to = GetItemAddress(newIndex);
  const size_t size = static_cast<size_t>(itemSize_);
  // The moving item is saved first because the shift below overwrites its slot.
  void* scratch = Scratch();
  std::memcpy(scratch, from, size);
  // Items between the two positions shift one step toward the old slot. Moving 1 to 4 shifts items
  // 2..4 down to 1..3, and moving 4 to 1 shifts items 1..3 up to 2..4.
  if (curIndex < newIndex) {
    std::memmove(from, from + size, static_cast<size_t>(newIndex - curIndex) * size);
  } else {
    std::memmove(to + size, to, static_cast<size_t>(curIndex - newIndex) * size);
  }
  std::memcpy(to, scratch, size);
  ++revision_;
}

void T3DBaseList::Reverse() {
  // Pairs are swapped from both ends inward; the middle item of an odd count stays.
  for (int i = 0, j = count_ - 1; i < j; ++i, --j) Exchange(i, j);
  ++revision_;
}

void T3DBaseList::Assign(const TPersistent* source) {
  if (!source) {
    // A null source empties the list and frees its block.
    Clear();
    return;
  }
  const auto* list = dynamic_cast<const T3DBaseList*>(source);
  if (!list) {
    // Any other persistent object is handed to the base class.
    T3DPersistentObject::Assign(source);
    return;
  }
  // Self-assignment returns early, before the copy below would read and write one block.
  if (list == this) return;
  SetCapacity(list->count_);
  growthDelta_ = list->growthDelta_;
  // After SetCapacity the capacity equals the source count, so the list takes exactly that many
  // items; growthDelta_ and tagString_ come along too.
  count_ = capacity_;
  tagString_ = list->tagString_;
  ++revision_;
  // Items of another size are not taken: the list stays empty.
  if (list->itemSize_ == itemSize_) {
    if (count_ > 0) std::memcpy(block_, list->block_, static_cast<size_t>(count_) * itemSize_);
  } else {
    count_ = 0;
  }
}

void T3DBaseList::WriteToFiler(T3DVirtualWriter& writer) const {
  // Layout: version 0, count, item size, the raw items, and for vector lists a second 0.
  // ReadFromFiler reads them in the same order.
  writer.WriteInteger(0);
  writer.WriteInteger(count_);
  writer.WriteInteger(itemSize_);
  if (count_ > 0) writer.Write(block_, static_cast<size_t>(count_) * itemSize_);
  if (HasVectorListVersion()) writer.WriteInteger(0);
}

void T3DBaseList::ReadFromFiler(T3DVirtualReader& reader) {
  const int32_t version = reader.ReadInteger();
  // Only version 0 passes; any other value goes to RaiseFilerException.
  if (version != 0) RaiseFilerException(version);
  const int32_t count = reader.ReadInteger();
  const int32_t itemSize = reader.ReadInteger();
  // Items are read as raw bytes, so a stored item size other than this list's is refused.
  if (itemSize != itemSize_)
    throw EFilerException(ClassName() + "Unknown item size: " + std::to_string(itemSize));
  // The count is checked with Contient before SetCapacity, so a negative or refused count throws
  // before any allocation.
  if (count < 0 || !reader.Stream().Contient(static_cast<uint64_t>(count), static_cast<uint64_t>(itemSize_)))
    throw EReadError("Stream read error");
  SetCapacity(count);
  count_ = count;
  if (count > 0) reader.Read(block_, static_cast<size_t>(count) * itemSize_);
  ++revision_;
  if (HasVectorListVersion()) {
    const int32_t listVersion = reader.ReadInteger();
    if (listVersion != 0) RaiseFilerException(listVersion);
  }
}

std::string T3DBaseList::WriteItemsData() const {
  static constexpr char Digits[] = "0123456789ABCDEF";
  const std::string bytes = SaveToString();
  std::string text;
  // Each byte becomes two uppercase digits, high nibble first: byte 58 gives "3A".
  text.reserve(2 * bytes.size());
  for (unsigned char c : bytes) {
    text += Digits[c >> 4];
    text += Digits[c & 15];
  }
  return text;
}

void T3DBaseList::ReadItemsData(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / 2);
  // Pairs are decoded until one holds a non-hexadecimal character or fewer than two characters
  // remain, so an odd last character is dropped. Either case is accepted: "3a4" gives the one byte
  // 58. Whatever was decoded goes to LoadFromString.
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) break;
    bytes += static_cast<char>(high * 16 + low);
  }
  LoadFromString(bytes);
}

// --- T3DBaseVectorList -------------------------------------------------------------------

TVector3f T3DBaseVectorList::Xyz(int index) const {
  // The item is read as floats from its start, with no index check. Only the first Components()
  // are used, and a missing Y or Z reads as 0, so a two-float item gives (f0, f1, 0).
  const auto* f = reinterpret_cast<const float*>(Block() + static_cast<size_t>(index) * ItemSize());
  const int n = Components();
  return {f[0], n > 1 ? f[1] : 0, n > 2 ? f[2] : 0};
}

void T3DBaseVectorList::SetXyz(int index, const TVector3f& v) {
  auto* f = reinterpret_cast<float*>(Block() + static_cast<size_t>(index) * ItemSize());
  // Only the first Components() floats of the item are written.
  for (int k = 0; k < Components(); ++k) f[k] = v[k];
}

void T3DBaseVectorList::CheckSameCount(const T3DBaseList& list1, const T3DBaseList& list2) const {
  // Only the two arguments are compared; this list takes no part.
  Assert(list1.Count() == list2.Count(), "Lists of different counts");
}

void T3DBaseVectorList::GetExtents(TVector3f& min, TVector3f& max) const {
  // Starting at ±infinity lets the first item set both bounds; an empty list leaves min above max.
  constexpr float inf = std::numeric_limits<float>::infinity();
  min = {inf, inf, inf};
  max = {-inf, -inf, -inf};
  for (int i = 0; i < count_; ++i) {
    const TVector3f v = Xyz(i);
    for (int k = 0; k < 3; ++k) {
      if (v[k] < min[k]) min[k] = v[k];
      if (v[k] > max[k]) max[k] = v[k];
    }
  }
}

TVector3f T3DBaseVectorList::Sum() const {
  TVector3f sum = {0, 0, 0};
  // Items are read through Xyz, so components past the third are left out of the sum.
  for (int i = 0; i < count_; ++i) AddToVector3(sum, Xyz(i));
  return sum;
}

void T3DBaseVectorList::Normalize() {
  // Generic path through Xyz and SetXyz; a zero vector is left unchanged.
  for (int i = 0; i < count_; ++i) {
    TVector3f v = Xyz(i);
    NormalizeVector3InPlace(v);
    SetXyz(i, v);
  }
  AdvanceRevision();
}

float T3DBaseVectorList::MaxSpacing(const T3DBaseVectorList& other) const {
  CheckSameCount(*this, other);
  float spacing = 0;
  // Largest Manhattan distance between paired items, 0 for an empty list: (0, 0, 0) against (1, 2,
  // −1) gives 4.
  for (int i = 0; i < count_; ++i) spacing = std::max(spacing, ManhattanDistance3(Xyz(i), other.Xyz(i)));
  return spacing;
}

void T3DBaseVectorList::Translate(const TVector3f& delta) {
  for (int i = 0; i < count_; ++i) SetXyz(i, AddVectors3(Xyz(i), delta));
  AdvanceRevision();
}

void T3DBaseVectorList::Translate(const T3DBaseVectorList& list) {
  // The other list may be longer; its extra items are ignored.
  Assert(list.Count() >= count_, "A list shorter than this one");
  for (int i = 0; i < count_; ++i) SetXyz(i, AddVectors3(Xyz(i), list.Xyz(i)));
  AdvanceRevision();
}

void T3DBaseVectorList::TranslateInv(const T3DBaseVectorList& list) {
  Assert(list.Count() >= count_, "A list shorter than this one");
  for (int i = 0; i < count_; ++i) SetXyz(i, SubtractVectors3(Xyz(i), list.Xyz(i)));
  AdvanceRevision();
}

// The base has no generic interpolation; typed lists override it.
void T3DBaseVectorList::Lerp(const T3DBaseVectorList&, const T3DBaseVectorList&, float) { throw EAbstractError(); }

void T3DBaseVectorList::AngleLerp(const T3DBaseVectorList& list1, const T3DBaseVectorList& list2, float t) {
  CheckSameCount(list1, list2);
  // When both lists are one list or t is 1, list2 is copied; when t is 0, list1 is copied. Both
  // copies go through Assign, which also takes growthDelta_ and tagString_. Any other t fills the
  // list item by item with AngleLerpVectors3.
  if (&list1 == &list2 || t == 1) {
    Assign(&list2);
  } else if (t == 0) {
    Assign(&list1);
  } else {
    SetCapacity(list1.Count());
    count_ = list1.Count();
    for (int i = 0; i < count_; ++i) SetXyz(i, AngleLerpVectors3(list1.Xyz(i), list2.Xyz(i), t));
  }
  AdvanceRevision();
}

void T3DBaseVectorList::AngleCombine(const T3DBaseVectorList& list, float intensity) {
  CheckSameCount(*this, list);
  // Each item becomes item + other·intensity; the counts must be equal.
  for (int i = 0; i < count_; ++i) SetXyz(i, AngleCombineVectors3(Xyz(i), list.Xyz(i), intensity));
  AdvanceRevision();
}

void T3DBaseVectorList::Combine(const T3DBaseVectorList& list, float factor) {
  // Each item becomes item + other·factor on X, Y and Z; a longer other list is allowed.
  Assert(list.Count() >= count_, "A list shorter than this one");
  for (int i = 0; i < count_; ++i) {
    TVector3f v = Xyz(i);
    AddScaledToVector3(v, list.Xyz(i), factor);
    SetXyz(i, v);
  }
  AdvanceRevision();
}

// --- T3DAffineVectorList ------------------------------------------------------------------

std::unique_ptr<T3DPersistentObject> T3DAffineVectorList::CreateNew() const {
  return std::make_unique<T3DAffineVectorList>();
}

void T3DAffineVectorList::Add(const T3DAffineVectorList* list) {
  // A null list adds nothing, but revision_ still advances.
  if (list) AddBulk(list->List(), list->Count());
  AdvanceRevision();
}

TVector3f T3DAffineVectorList::Pop() {
  // An empty list returns the zero vector without calling the base Pop.
  if (count_ == 0) return {0, 0, 0};
  const TVector3f item = T3DTypedList::Pop();
  AdvanceRevision();
  return item;
}

int T3DAffineVectorList::FindOrAdd(const TVector3f& item) {
  // An equal item found by IndexOf is reused, so repeated calls with one vector add it only once;
  // the index returned is where it sits.
  int index = IndexOf(item);
  if (index < 0) {
    index = Add(item);
    AdvanceRevision();
  }
  return index;
}

void T3DAffineVectorList::Translate(const TVector3f& delta) { Translate(delta, 0, count_); }

void T3DAffineVectorList::Translate(const TVector3f& delta, int base, int nb) {
  // Writing nb ≤ count_ − base keeps base + nb from overflowing; source and destination are the
  // same range.
  Assert(base >= 0 && nb >= 0 && nb <= count_ - base, "Invalid list index");
  TranslateVectors3(List() + base, delta, nb, List() + base);
  AdvanceRevision();
}

void T3DAffineVectorList::TranslateItem(int index, const TVector3f& delta) {
  CheckIndex(index);
  AddToVector3(List()[index], delta);
  AdvanceRevision();
}

void T3DAffineVectorList::TranslateItems(int index, const TVector3f& delta, int nb) { Translate(delta, index, nb); }

void T3DAffineVectorList::CombineItem(int index, const TVector3f& v, float f) {
  CheckIndex(index);
  AddScaledToVector3(List()[index], v, f);
  AdvanceRevision();
}

void T3DAffineVectorList::TransformAsPoints(const TMatrix4f& m) {
  // Each item is treated as a point with W 1, so row W of m translates it; there is no perspective
  // divide.
  TVector3f* items = List();
  for (int i = 0; i < count_; ++i) items[i] = TransformPoint3(items[i], m);
  AdvanceRevision();
}

void T3DAffineVectorList::TransformAsVectors(const TMatrix4f& m) {
  // Directions take only the upper 3×3, so translation does not apply; an empty list skips the
  // conversion and keeps revision_.
  if (count_ > 0) TransformAsVectors(Matrix3FromMatrix4(m));
}

void T3DAffineVectorList::TransformAsVectors(const TMatrix3f& m) {
  TVector3f* items = List();
  for (int i = 0; i < count_; ++i) items[i] = TransformVector3By3x3(items[i], m);
  AdvanceRevision();
}

void T3DAffineVectorList::Normalize() {
  TVector3f* items = List();
  for (int i = 0; i < count_; ++i) NormalizeVector3InPlace(items[i]);
  AdvanceRevision();
}

void T3DAffineVectorList::Lerp(const T3DBaseVectorList& list1, const T3DBaseVectorList& list2, float t) {
  // Unless both inputs are T3DAffineVectorList, the call does nothing. The list is sized to
  // list1's count before writing. Each item is read before it is written, so this list may be one
  // of the inputs.
  const auto* a = dynamic_cast<const T3DAffineVectorList*>(&list1);
  const auto* b = dynamic_cast<const T3DAffineVectorList*>(&list2);
  if (!a || !b) return;
  CheckSameCount(*a, *b);
  SetCapacity(a->Count());
  count_ = a->Count();
  LerpVectorArrays3(a->List(), b->List(), count_, t, List());
  AdvanceRevision();
}

void T3DAffineVectorList::Scale(float factor) {
  // Count 0 or factor 1 returns early without advancing revision_. The items are scaled as one run
  // of 3·count_ floats, which relies on TVector3f being three packed floats.
  if (count_ == 0 || factor == 1) return;
  ScaleSingleBuffer(&List()->X, 3 * count_, factor);
  AdvanceRevision();
}

void T3DAffineVectorList::Scale(const TVector3f& factors) {
  TVector3f* items = List();
  for (int i = 0; i < count_; ++i) MultiplyComponents3InPlace(items[i], factors);
  AdvanceRevision();
}

// --- T3DVectorList, T3DTexPointList, T3DQuaternionList ---------------------------------------

std::unique_ptr<T3DPersistentObject> T3DVectorList::CreateNew() const { return std::make_unique<T3DVectorList>(); }

void T3DVectorList::Lerp(const T3DBaseVectorList& list1, const T3DBaseVectorList& list2, float t) {
  // Only two T3DVectorList inputs are interpolated, on all four components; otherwise nothing
  // changes.
  const auto* a = dynamic_cast<const T3DVectorList*>(&list1);
  const auto* b = dynamic_cast<const T3DVectorList*>(&list2);
  if (!a || !b) return;
  CheckSameCount(*a, *b);
  SetCapacity(a->Count());
  count_ = a->Count();
  LerpVectorArrays4(a->List(), b->List(), count_, t, List());
}

std::unique_ptr<T3DPersistentObject> T3DTexPointList::CreateNew() const {
  return std::make_unique<T3DTexPointList>();
}

void T3DTexPointList::Translate(const TTexPoint& delta) { TranslateTexPoints(List(), delta, count_, List()); }

void T3DTexPointList::ScaleAndTranslate(const TTexPoint& scale, const TTexPoint& delta) {
  ScaleTranslateTexPoints(List(), scale, delta, count_, List());
}

void T3DTexPointList::ScaleAndTranslate(const TTexPoint& scale, const TTexPoint& delta, int base, int nb) {
  // Only items base..base+nb−1 are changed, in place.
  Assert(base >= 0 && nb >= 0 && nb <= count_ - base, "Invalid list index");
  ScaleTranslateTexPoints(List() + base, scale, delta, nb, List() + base);
}

void T3DTexPointList::Lerp(const T3DBaseVectorList& list1, const T3DBaseVectorList& list2, float t) {
  const auto* a = dynamic_cast<const T3DTexPointList*>(&list1);
  const auto* b = dynamic_cast<const T3DTexPointList*>(&list2);
  if (!a || !b) return;
  CheckSameCount(*a, *b);
  SetCapacity(a->Count());
  count_ = a->Count();
  LerpTexPointArrays(a->List(), b->List(), count_, t, List());
}

std::unique_ptr<T3DPersistentObject> T3DQuaternionList::CreateNew() const {
  return std::make_unique<T3DQuaternionList>();
}

void T3DQuaternionList::Lerp(const T3DBaseVectorList& list1, const T3DBaseVectorList& list2, float t) {
  const auto* a = dynamic_cast<const T3DQuaternionList*>(&list1);
  const auto* b = dynamic_cast<const T3DQuaternionList*>(&list2);
  if (!a || !b) return;
  CheckSameCount(*a, *b);
  SetCapacity(a->Count());
  count_ = a->Count();
  // Each item is QuaternionSlerp of the pair at t rather than a component blend.
  for (int i = 0; i < count_; ++i) List()[i] = QuaternionSlerp(a->List()[i], b->List()[i], t);
}

void T3DQuaternionList::Combine(const T3DBaseVectorList& list, float factor) {
  const auto* quaternions = dynamic_cast<const T3DQuaternionList*>(&list);
  // Lists of other types fall back to the generic X, Y, Z combine.
  if (!quaternions) {
    T3DBaseVectorList::Combine(list, factor);
    return;
  }
  Assert(list.Count() >= count_, "A list shorter than this one");
  for (int i = 0; i < count_; ++i)
    List()[i] = MultiplyQuaternions(List()[i], QuaternionSlerp(IdentityQuaternion, quaternions->List()[i], factor));
}

// --- T3DIntegerList ---------------------------------------------------------------------

std::unique_ptr<T3DPersistentObject> T3DIntegerList::CreateNew() const {
  return std::make_unique<T3DIntegerList>();
}

void T3DIntegerList::AddSerie(int32_t base, int32_t delta, int n) {
  // n below 1 adds nothing. The slots are filled after GrowForBulk and count_ is raised last: base
  // 10, delta −3 and n 4 append 10, 7, 4, 1.
  if (n < 1) return;
  GrowForBulk(n);
  int32_t* items = List() + count_;
  // Unsigned steps: a serie that passes the integer range wraps.
  uint32_t value = static_cast<uint32_t>(base);
  for (int i = 0; i < n; ++i, value += static_cast<uint32_t>(delta)) items[i] = static_cast<int32_t>(value);
  count_ += n;
}

void T3DIntegerList::AddIntegers(const T3DIntegerList* list) {
  if (list) AddBulk(list->List(), list->Count());
}

void T3DIntegerList::Remove(int32_t value) {
  const int index = IndexOf(value);
  // Only the item at the index IndexOf returns is removed, so at most one.
  if (index >= 0) Delete(index);
}

int32_t T3DIntegerList::MinInteger() const {
  // An empty list gives 0, the same as a list whose minimum is 0.
  return count_ == 0 ? 0 : *std::min_element(List(), List() + count_);
}

int32_t T3DIntegerList::MaxInteger() const {
  return count_ == 0 ? 0 : *std::max_element(List(), List() + count_);
}

void T3DIntegerList::Sort() {
  // Ascending and in place; nothing happens below two items.
  if (count_ >= 2) QuickSort(0, count_ - 1);
}

void T3DIntegerList::QuickSort(int lo, int hi) {
  int32_t* items = List();
  do {
    int i = lo, j = hi;
    // Hoare partition around the middle item; the scans stop at items equal to the pivot, which
    // keeps them inside lo..hi.
    const int32_t pivot = items[(lo + hi) / 2];
    do {
      while (items[i] < pivot) ++i;
      while (items[j] > pivot) --j;
      if (i <= j) {
        std::swap(items[i], items[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    // The left part recurses while the loop carries on with the right part, saving a stack frame
    // per level.
    if (lo < j) QuickSort(lo, j);
    lo = i;
  } while (lo < hi);
}

void T3DIntegerList::SortAndRemoveDuplicates() {
  // After sorting, equal values sit together, so each item is compared with the last one kept. 3,
  // 1, 3, 2, 1 sorts to 1, 1, 2, 3, 3 and keeps 1, 2, 3. Capacity is unchanged.
  Sort();
  if (count_ < 2) return;
  int32_t* items = List();
  int kept = 1;
  for (int i = 1; i < count_; ++i)
    if (items[i] != items[kept - 1]) items[kept++] = items[i];
  count_ = kept;
}

int T3DIntegerList::BinarySearch(int32_t value) const {
  bool found;
  return BinarySearch(value, false, found);
}

int T3DIntegerList::BinarySearch(int32_t value, bool returnBestFit, bool& found) const {
  found = false;
  if (count_ == 0) return -1;
  const int32_t* items = List();
  // The list must be sorted ascending. lo and hi are exclusive bounds that start outside the
  // items, at −1 and count_.
  int lo = -1, hi = count_;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (value == items[mid]) {
      found = true;
      return mid;
    }
    if (value > items[mid]) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  // On a miss, lo is the last item below value, or −1 when all items are larger. For 2, 5, 9 and
  // value 6 the search narrows to lo 1 and hi 2, so it returns 1 with returnBestFit.
  return returnBestFit ? lo : -1;
}

int T3DIntegerList::AddSorted(int32_t value, bool ignoreDuplicates) {
  bool found;
  const int index = BinarySearch(value, true, found);
  if (found && ignoreDuplicates) return -1;
  // Inserting after the best fit keeps the order: 6 goes into 2, 5, 9 at index 2. A duplicate that
  // is not ignored goes right after the match found; −1 signals an ignored one.
  Insert(index + 1, value);
  return index + 1;
}

void T3DIntegerList::RemoveSorted(int32_t value) {
  const int index = BinarySearch(value);
  if (index >= 0) Delete(index);
}

void T3DIntegerList::Offset(int32_t delta) { Offset(delta, 0, count_); }

void T3DIntegerList::Offset(int32_t delta, int base, int nb) {
  Assert(base >= 0 && nb >= 0 && nb <= count_ - base, "Invalid list index");
  int32_t* items = List() + base;
  // Unsigned addition makes values that pass the integer range wrap.
  for (int i = 0; i < nb; ++i)
    items[i] = static_cast<int32_t>(static_cast<uint32_t>(items[i]) + static_cast<uint32_t>(delta));
}

// --- T3DSingleList, T3DDoubleList ------------------------------------------------------------

template <class V>
void T3DRealList<V>::AddSerie(V base, V delta, int n) {
  if (n < 1) return;
  this->GrowForBulk(n);
  V* items = this->List() + this->count_;
  V value = base;
  // delta is added again for each item, so float rounding accumulates over long series.
  for (int i = 0; i < n; ++i, value += delta) items[i] = value;
  this->count_ += n;
}

template <class V>
void T3DRealList<V>::Offset(V delta) {
  for (int i = 0; i < this->count_; ++i) this->List()[i] += delta;
}

template <class V>
void T3DRealList<V>::OffsetBy(const T3DRealList& list, const char* mismatch) {
  // Counts must match exactly; the caller supplies the error text.
  if (list.Count() != this->count_) throw Exception(mismatch);
  for (int i = 0; i < this->count_; ++i) this->List()[i] += list.List()[i];
}

template <class V>
void T3DRealList<V>::Scale(V factor) {
  for (int i = 0; i < this->count_; ++i) this->List()[i] *= factor;
}

template <class V>
void T3DRealList<V>::Sqr() {
  for (int i = 0; i < this->count_; ++i) this->List()[i] *= this->List()[i];
}

template <class V>
void T3DRealList<V>::Sqrt() {
  // Negative items become NaN.
  for (int i = 0; i < this->count_; ++i) this->List()[i] = std::sqrt(this->List()[i]);
}

template <class V>
V T3DRealList<V>::Sum() const {
  // The sum is accumulated in V, so a float list sums in single precision.
  V sum = 0;
  for (int i = 0; i < this->count_; ++i) sum += this->List()[i];
  return sum;
}

namespace {

// The extreme of n values kept as a single, the first of equal ones winning;
// 0 when n is 0.
template <class V, class Better>
float Extreme(const V* items, int n, Better better) {
  if (n == 0) return 0;
  // The running extreme is kept as a float, so double items are compared against, and returned as,
  // a rounded value.
  float extreme = static_cast<float>(items[0]);
  for (int i = 1; i < n; ++i)
    if (better(items[i], extreme)) extreme = static_cast<float>(items[i]);
  return extreme;
}

}  // namespace

template <class V>
float T3DRealList<V>::Min() const {
  return Extreme(this->List(), this->count_, [](V v, float extreme) { return v < extreme; });
}

template <class V>
float T3DRealList<V>::Max() const {
  return Extreme(this->List(), this->count_, [](V v, float extreme) { return v > extreme; });
}

// Explicit instantiations, since the member definitions live only in this file.
template class T3DRealList<float>;
template class T3DRealList<double>;

std::unique_ptr<T3DPersistentObject> T3DSingleList::CreateNew() const { return std::make_unique<T3DSingleList>(); }

std::unique_ptr<T3DPersistentObject> T3DDoubleList::CreateNew() const { return std::make_unique<T3DDoubleList>(); }

// --- The other lists ------------------------------------------------------------------

std::unique_ptr<T3DPersistentObject> T3DByteList::CreateNew() const { return std::make_unique<T3DByteList>(); }

std::unique_ptr<T3DPersistentObject> T3D4ByteList::CreateNew() const { return std::make_unique<T3D4ByteList>(); }

void T3D4ByteList::Add(float v) {
  // count_ is raised first, and the list grows when count_ reaches the capacity, so a free slot
  // always remains after the add. The value is stored through T3D4ByteData::FromFloat.
  ++count_;
  if (count_ >= Capacity()) SetCapacity(Capacity() + std::max(GrowthDelta(), 1));
  List()[count_ - 1] = T3D4ByteData::FromFloat(v);
  AdvanceRevision();
}

void T3D4ByteList::Add(const T3D4ByteList* list) {
  // A null or empty list returns before revision_ advances.
  if (!list || list->Count() == 0) return;
  AddBulk(list->List(), list->Count());
  AdvanceRevision();
}

std::unique_ptr<T3DPersistentObject> T3DLongWordList::CreateNew() const {
  return std::make_unique<T3DLongWordList>();
}

void T3DLongWordList::AddLongWords(const T3DLongWordList* list) {
  if (list) AddBulk(list->List(), list->Count());
}

void T3DLongWordList::Remove(uint32_t value) {
  const int index = IndexOf(value);
  if (index >= 0) Delete(index);
}

// --- SortSinglesWithObjects -------------------------------------------------------------------

namespace {

// Views two parallel arrays and keeps them in step: each move of a key moves the object at the
// same index.
struct TKeyedObjects {
  float* keys;
  TObject** objects;

  void Swap(int i, int j) {
    std::swap(keys[i], keys[j]);
    std::swap(objects[i], objects[j]);
  }

  void InsertionSort(int minIndex, int maxIndex) {
    // Insertion sort with a strict comparison, so equal keys keep their order within small ranges.
    for (int i = minIndex + 1; i <= maxIndex; ++i) {
      const float key = keys[i];
      TObject* object = objects[i];
      int j = i - 1;
      while (j >= minIndex && key < keys[j]) {
        keys[j + 1] = keys[j];
        objects[j + 1] = objects[j];
        --j;
      }
      keys[j + 1] = key;
      objects[j + 1] = object;
    }
  }

  void Sort(int minIndex, int maxIndex) {
    // Empty ranges and ranges of one or two items need at most one comparison and one swap.
    if (minIndex + 1 >= maxIndex) {
      if (maxIndex > minIndex && keys[maxIndex] < keys[minIndex]) Swap(minIndex, maxIndex);
      return;
    }
    // Ranges of fewer than 16 items use insertion sort.
    if (maxIndex - minIndex < 16) {
      InsertionSort(minIndex, maxIndex);
      return;
    }
    int i;
    do {
      i = minIndex;
      int j = maxIndex;
      // Hoare partition on the middle key; the left part recurses and the loop continues on the
      // right.
      const float pivot = keys[(i + j) / 2];
      do {
        while (keys[i] < pivot) ++i;
        while (keys[j] > pivot) --j;
        if (i <= j) {
          Swap(i, j);
          ++i;
          --j;
        }
      } while (i <= j);
      if (minIndex < j) Sort(minIndex, j);
      minIndex = i;
    } while (i < maxIndex);
  }
};

}  // namespace

void SortSinglesWithObjects(int minIndex, int maxIndex, T3DSingleList& values, T3DPersistentObjectList& objects) {
  // A range of fewer than two items returns before the bounds are checked. Both lists must hold
  // maxIndex; keys sort ascending and the objects follow the same permutation.
  if (maxIndex <= minIndex) return;
  Assert(minIndex >= 0 && maxIndex < values.Count() && maxIndex < objects.Count(), "Invalid list index");
  TKeyedObjects{values.List(), objects.List()}.Sort(minIndex, maxIndex);
}

}  // namespace gl
