#pragma once
// The objects found under a rectangle of the viewport: a list of hit
// records (object, further selection names, nearest and farthest depth)
// kept sorted by the list's own sort type, and the technique that finds
// them with OpenGL's selection mode.
#include <cstdint>
#include <vector>

#include "gl/core/base_classes.h"
#include "gl/core/persistent_classes.h"
#include "gl/scene/select_technique.h"

namespace gl {

class T3DContext;

enum class TPickSortType : uint8_t { psDefault, psName, psMinDepth, psMaxDepth };
using TPickSubObjects = std::vector<int32_t>;

class TPickRecord : public TObject {
 public:
  T3DUpdateAbleComponent* AObject = nullptr;
  TPickSubObjects SubObjects;
  float ZMin = 0;
  float ZMax = 0;
};

// Owns its records.  Each list sorts by the type it was made with,
// whatever lists are made after it.
class T3DPickList : public T3DPersistentObjectList {
 public:
  explicit T3DPickList(TPickSortType sortType = TPickSortType::psDefault);
  ~T3DPickList() override;

  TPickSortType SortType() const { return FSortType; }
  // A new record placed after the records it does not sort before (in the
  // order reported for psDefault).
  void AddHit(T3DUpdateAbleComponent* object, const TPickSubObjects& subObjects, float zMin, float zMax);
  // Frees the records, then empties the list.
  void Clear() override;
  // The first record's index for the object; −1 for nullptr or when absent.
  int FindObject(const T3DUpdateAbleComponent* object) const;
  T3DUpdateAbleComponent* Hit(int index) const { return Record(index).AObject; }
  float Near(int index) const { return Record(index).ZMin; }
  float Far(int index) const { return Record(index).ZMax; }
  TPickSubObjects SubObjects(int index) const { return Record(index).SubObjects; }
  // −1, 0 or 1 by the list's sort type.
  int Compare(const TPickRecord& a, const TPickRecord& b) const;

 private:
  const TPickRecord& Record(int index) const { return *static_cast<const TPickRecord*>(Get(index)); }
  TPickSortType FSortType;
};

// Picking with OpenGL's selection mode (the compatibility profile): every
// object drawn gets a name of its own; the hit records come back from the
// selection buffer.  The context must be current from Start to Stop.
class T3DSelectRenderModeTechnique : public T3DBaseSelectTechnique {
 public:
  explicit T3DSelectRenderModeTechnique(T3DContext& context);

  T3DUpdateAbleComponent* GetCurrentObject() override;
  // Hands out the next name for the object.
  void SetCurrentObject(T3DUpdateAbleComponent* object) override;
  int32_t GetHits() override { return FHits; }
  void SetHits(int32_t value) override { FHits = value; }
  // At least 8.
  void SetObjectCountGuess(int32_t value) override;

  bool IsSupported() override;
  void Start() override;
  // The hits of the pass; after an overflow the guess doubles and false.
  bool Stop() override;
  // Not offered by this technique: EAbstractError.
  void PushObject(T3DUpdateAbleComponent* object) override;
  void PopObject() override;
  void LoadObject(T3DUpdateAbleComponent* object) override;
  // Clears list (or makes a psDefault one) and adds the hits, their depths
  // mapped onto 0..1.
  void FillPickingList(T3DPickList*& list) override;

  // The selection buffer, for a test that fills it by hand.
  std::vector<uint32_t>& SelectionBuffer() { return FBuffer; }

 private:
  T3DContext& FContext;
  std::vector<uint32_t> FBuffer;
};

// The depth OpenGL's selection mode reports, mapped onto 0..1.
float SelectionDepthToUnit(uint32_t depth);

}  // namespace gl
