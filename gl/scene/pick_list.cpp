/*
 * Picking through OpenGL's selection mode: Start sizes the selection buffer from the object-count
 * guess, resets the name counter and pushes one name. Each SetCurrentObject then loads the next
 * integer name and records the object at that index of the object stack. Stop returns to render
 * mode and keeps the hit count; a negative count doubles the guess and returns false, so the
 * caller must run the pass again. FillPickingList walks the buffer's records, maps each record's
 * first name back to its object through the stack, and adds it to a pick list, which inserts it at
 * its sorted place.
 */
#include "gl/scene/pick_list.h"

#include <algorithm>
#include <cctype>

#include "gl/core/context.h"
#include "gl/core/exceptions.h"

namespace gl {

namespace {

// Compares byte by byte after lowercasing; when one string is a prefix of the other, the shorter
// sorts first, so "ab" against "ABC" gives −1.
int CompareTextIgnoringCase(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Gives the sign of a float difference directly; truncating a difference of 0.3 to int would give
// 0 and wrongly report equal depths.
int Sign(float value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

// A null object compares as the empty name, so it sorts before any named object.
const std::string& NameOf(const T3DUpdateAbleComponent* object) {
  static const std::string none;
  return object ? object->Name() : none;
}

// The object stack's size outside a pass.
constexpr size_t kObjectStackSize = 512;

}  // namespace

// --- T3DPickList ----------------------------------------------------------------------

T3DPickList::T3DPickList(TPickSortType sortType) : FSortType(sortType) {}

T3DPickList::~T3DPickList() { FreeItemObjects(); }

void T3DPickList::Clear() {
  FreeItemObjects();
  T3DPersistentObjectList::Clear();
}

int T3DPickList::Compare(const TPickRecord& a, const TPickRecord& b) const {
  switch (FSortType) {
    case TPickSortType::psName: return CompareTextIgnoringCase(NameOf(a.AObject), NameOf(b.AObject));
    case TPickSortType::psMinDepth: return Sign(a.ZMin - b.ZMin);
    case TPickSortType::psMaxDepth: return Sign(a.ZMax - b.ZMax);
    case TPickSortType::psDefault: break;
  }
  // psDefault makes every pair equal; AddHit never searches for it and just appends.
  return 0;
}

void T3DPickList::AddHit(T3DUpdateAbleComponent* object, const TPickSubObjects& subObjects, float zMin, float zMax) {
  auto* record = new TPickRecord;
  record->AObject = object;
  record->SubObjects = subObjects;
  record->ZMin = zMin;
  record->ZMax = zMax;
  // The list is kept sorted: the new record goes after every record it does
  // not sort before (binary search, one insertion).
  int at = Count();
  if (FSortType != TPickSortType::psDefault) {
    TObject* const* items = List();
    // upper_bound lands after equal keys, so ties keep their arrival order: with depths 0.2, 0.5,
    // 0.5, a new 0.5 goes to index 3.
    at = static_cast<int>(std::upper_bound(items, items + Count(), record,
                                           [this](const TObject* a, const TObject* b) {
                                             return Compare(*static_cast<const TPickRecord*>(a),
                                                            *static_cast<const TPickRecord*>(b)) < 0;
                                           }) -
                          items);
  }
  Insert(at, record);
}

int T3DPickList::FindObject(const T3DUpdateAbleComponent* object) const {
  if (!object) return -1;
  for (int i = 0; i < Count(); ++i) {
    if (Record(i).AObject == object) return i;
  }
  return -1;
}

// --- T3DSelectRenderModeTechnique -------------------------------------------------------

float SelectionDepthToUnit(uint32_t depth) {
  // Shifting keeps 31 bits, so the largest depth maps to exactly 1 and 0x80000000 maps to about
  // 0.5.
  return static_cast<float>(static_cast<double>(depth >> 1) / 2147483647.0);
}

T3DSelectRenderModeTechnique::T3DSelectRenderModeTechnique(T3DContext& context) : FContext(context) {
  FObjectCountGuess = 8;
  FObjectStack.resize(kObjectStackSize, nullptr);
}

T3DUpdateAbleComponent* T3DSelectRenderModeTechnique::GetCurrentObject() {
  const auto at = static_cast<size_t>(FCurrentName);
  return at < FObjectStack.size() ? FObjectStack[at] : nullptr;
}

void T3DSelectRenderModeTechnique::SetCurrentObject(T3DUpdateAbleComponent* object) {
  const auto at = static_cast<size_t>(FCurrentName);
  // Grows by doubling, or straight to at + 1 when that is larger, so any name gets a slot.
  if (at >= FObjectStack.size()) FObjectStack.resize(std::max<size_t>(FObjectStack.size() * 2, at + 1), nullptr);
  FObjectStack[at] = object;
  // LoadName replaces the top of the name stack pushed in Start, so a hit's first name is this
  // object's index in FObjectStack.
  FContext.GL().LoadName(static_cast<GLuint>(FCurrentName));
  ++FCurrentName;
}

void T3DSelectRenderModeTechnique::SetObjectCountGuess(int32_t value) { FObjectCountGuess = std::max(value, 8); }

bool T3DSelectRenderModeTechnique::IsSupported() { return FContext.GL().VERSION_1_1; }

void T3DSelectRenderModeTechnique::Start() {
  T3DExtensionsAndEntryPoints& g = FContext.GL();
  const size_t guess = static_cast<size_t>(FObjectCountGuess);
  // GL is told four entries per guessed object, the size of a record with one name; the 32 extra
  // entries are only zeroed.
  FBuffer.assign(guess * 4 + 32, 0);
  g.SelectBuffer(static_cast<GLsizei>(guess * 4), FBuffer.data());
  g.RenderMode(GL_SELECT);
  g.InitNames();
  FCurrentName = 0;
  // Restores the base size if the stack was ever made smaller.
  if (FObjectStack.size() < kObjectStackSize) FObjectStack.resize(kObjectStackSize, nullptr);
  FStackPosition = 0;
  g.PushName(0);
}

bool T3DSelectRenderModeTechnique::Stop() {
  T3DExtensionsAndEntryPoints& g = FContext.GL();
  g.Flush();
  // OpenGL returns the number of hit records here, or a negative value when the buffer overflowed.
  FHits = g.RenderMode(GL_RENDER);
  // A pass that overflowed is run again with twice the room: h hits cost a
  // logarithmic number of passes.
  if (FHits < 0) SetObjectCountGuess(FObjectCountGuess * 2);
  return FHits >= 0;
}

void T3DSelectRenderModeTechnique::PushObject(T3DUpdateAbleComponent*) { throw EAbstractError(); }
void T3DSelectRenderModeTechnique::PopObject() { throw EAbstractError(); }
void T3DSelectRenderModeTechnique::LoadObject(T3DUpdateAbleComponent*) { throw EAbstractError(); }

void T3DSelectRenderModeTechnique::FillPickingList(T3DPickList*& list) {
  if (list) {
    list->Clear();
  } else {
    list = new T3DPickList(TPickSortType::psDefault);
  }
  if (FHits >= 0) {
    size_t next = 0;
    TPickSubObjects subObjects;
    for (int32_t hit = 0; hit < FHits; ++hit) {
      // A record is: n, z1, z2, then n names; one cut short by the buffer's
      // end ends the walk.
      if (next + 3 > FBuffer.size()) break;
      const size_t names = FBuffer[next];
      // A record with no names has no object to map, so it also ends the walk.
      if (names == 0 || next + 3 + names > FBuffer.size()) break;
      const size_t first = FBuffer[next + 3];
      subObjects.assign(FBuffer.begin() + static_cast<std::ptrdiff_t>(next + 4),
                        FBuffer.begin() + static_cast<std::ptrdiff_t>(next + 3 + names));
      // A name beyond the stack gives a hit with a null object.
      T3DUpdateAbleComponent* object = first < FObjectStack.size() ? FObjectStack[first] : nullptr;
      list->AddHit(object, subObjects, SelectionDepthToUnit(FBuffer[next + 1]), SelectionDepthToUnit(FBuffer[next + 2]));
      next += 3 + names;
    }
  }
  // Drops the slots added during the pass, back to the base size.
  if (FObjectStack.size() > kObjectStackSize) FObjectStack.resize(kObjectStackSize);
}

}  // namespace gl
