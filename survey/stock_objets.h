#pragma once
// The store of a cave's shots, splays and stations read from a file: large
// blocks from which the objects are cut one after the other, so that reading
// (and freeing) a survey of 100,000 shots costs a few allocations instead of
// one per object.
//
// The objects stay ordinary list items owned through std::unique_ptr: their
// classes route new and delete through AlloueObjet and LibereObjet.  An
// object made while a GardeStock is alive on the thread comes from that
// store; any other comes from the heap.  Each object carries a small header
// saying where it came from.  An object of a store that is deleted (a shot
// removed by an edit) keeps its place until the store goes; the store goes
// when its cave has gone and its last object was deleted, so an object moved
// to another cave (a merge, an import) stays valid whatever the order of the
// frees.  The model is used from one thread: the counts are not atomic.
#include <cstddef>
#include <memory>
#include <vector>

namespace survey {

class TStockObjets;

// Held by a cave: lets its store go once the objects cut from it are freed.
class TPossesseurStock {
 public:
  TPossesseurStock();
  ~TPossesseurStock();
  TPossesseurStock(const TPossesseurStock&) = delete;
  TPossesseurStock& operator=(const TPossesseurStock&) = delete;
  TStockObjets& Stock() { return *stock_; }

 private:
  TStockObjets* stock_;
};

// While alive, the shots, splays and stations made on this thread come from
// the store; the previous store (or the heap) comes back after.
class GardeStock {
 public:
  explicit GardeStock(TStockObjets& stock);
  ~GardeStock();
  GardeStock(const GardeStock&) = delete;
  GardeStock& operator=(const GardeStock&) = delete;

 private:
  TStockObjets* precedent_;
};

void* AlloueObjet(std::size_t taille);
void LibereObjet(void* objet) noexcept;

// The number of blocks a store holds (the tests see the bulk allocation).
std::size_t NombreBlocsStock(const TStockObjets& stock);

}  // namespace survey
