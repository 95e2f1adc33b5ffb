#pragma once
// Slots of one size cut from large chunks, for the objects a document holds
// by the hundred thousand (the shots, splays and stations of a cave): reading
// and freeing a survey of 100,000 shots then costs a few dozen chunk
// allocations instead of one heap block per object.
//
// - A slot never moves: the model's pointers to its objects stay valid.
// - A freed slot is given again before a new one is cut.  Once the pool is
//   entirely free (a document closed) the next objects are cut again in
//   order from its first chunk: the objects read one after the other lie
//   one after the other, and opening and closing documents one after the
//   other does not grow the pool.  The chunks are kept for the life of the
//   process (what the largest document took): reading a document again
//   then takes no page of the system (releasing them made every reading
//   pay its page faults again, twice the time of a reading into kept
//   memory, and a higher peak).
// - The chunks grow from 64 kB (a small document keeps a small pool) to
//   2 MB, asked on the system's large pages.
// - Under the address sanitiser a free slot is poisoned: a use after its
//   object's deletion is reported.  While an object lives, the addresses of
//   the chunks are hidden from the leak checker, so that a chunk is
//   reachable only through the objects in it: a leaked object keeps its
//   chunk, which is reported at exit (with the stack of the chunk's
//   allocation, not of the object's).
// - GRAVELUNE_SANS_POOL=1 in the environment sends every object of every
//   pool to the heap (a leak is then reported object by object).
// - The model is used from one thread (the drawing threads neither make nor
//   free objects of a pool): the pool takes no lock.  A debug build stops on
//   a call from another thread than the first one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <thread>
#include <utility>
#include <vector>

namespace foundation {

// Whether GRAVELUNE_SANS_POOL asks for the heap (read once).
bool PoolsContournes();

class TPoolObjets {
 public:
  // Slots of at least taille bytes aligned on alignement (a power of two);
  // contourne: every slot from the heap.
  explicit TPoolObjets(std::size_t taille, std::size_t alignement = alignof(std::max_align_t),
                       bool contourne = PoolsContournes());
  // Frees the chunks: the objects still in the pool go with them.
  ~TPoolObjets();
  TPoolObjets(const TPoolObjets&) = delete;
  TPoolObjets& operator=(const TPoolObjets&) = delete;

  void* Alloue();
  // p: a slot this pool gave, or null.
  void Rend(void* p) noexcept;

  std::size_t TailleEmplacement() const { return emplacement_; }
  std::size_t Tranches() const { return tranches_.size(); }
  std::size_t Vivants() const { return vivants_; }
  bool Contourne() const { return contourne_; }

 private:
  void NouvelleTranche();
  // Cuts the next slots from this chunk.
  void Coupe(std::size_t tranche);
  void LibereTranches() noexcept;
  // Hides the chunks from the leak checker again (an object lives).
  void CacheTranches() noexcept;
  void VerifieFil() const noexcept;

  std::size_t emplacement_;
  std::size_t alignement_;
  bool contourne_;
  // Addresses into the chunks, hidden (Cache in pool_objets.cpp): the
  // chunks themselves, the next slot to cut and the end of the last chunk,
  // the first free slot (each free slot holds the hidden address of the
  // next one).
  struct Tranche {
    std::uintptr_t Adresse;
    std::size_t Taille;
  };
  std::vector<Tranche> tranches_;
  std::size_t courante_ = 0;  // the chunk slots are being cut from
  std::uintptr_t suivant_ = 0, fin_ = 0;
  std::uintptr_t libre_ = 0;
  std::size_t vivants_ = 0;
  // The chunks, seen by the leak checker while the pool is entirely free.
  std::vector<void*> visibles_;
#ifndef NDEBUG
  mutable std::thread::id fil_;
#endif
};

// The class-level new and delete of a family of classes: an object comes
// from the pool of the smallest slot that holds it, an object larger than
// every slot (a derived class that adds fields) from the heap.  The family
// has a virtual destructor, so delete is given the object's own size and
// the object goes back where it came from.
template <std::size_t N>
class TPoolsParTaille {
 public:
  // The sizes in increasing order.
  explicit TPoolsParTaille(const std::array<std::size_t, N>& tailles) : pools_(Cree(tailles)) {}

  void* Alloue(std::size_t taille) {
    TPoolObjets* p = PoolPour(taille);
    return p ? p->Alloue() : ::operator new(taille);
  }
  void Rend(void* objet, std::size_t taille) noexcept {
    if (!objet) return;
    if (TPoolObjets* p = PoolPour(taille))
      p->Rend(objet);
    else
#if defined(__cpp_sized_deallocation)
      ::operator delete(objet, taille);
#else
      // Compilers without sized deallocation (clang by default) free by address.
      ::operator delete(objet);
#endif
  }
  // The pool that takes objects of this size, null for the heap.
  TPoolObjets* PoolPour(std::size_t taille) {
    for (TPoolObjets& p : pools_)
      if (taille <= p.TailleEmplacement()) return &p;
    return nullptr;
  }
  const std::array<TPoolObjets, N>& Pools() const { return pools_; }

 private:
  template <std::size_t... I>
  static std::array<TPoolObjets, N> CreeIndices(const std::array<std::size_t, N>& t, std::index_sequence<I...>) {
    return {TPoolObjets(t[I])...};
  }
  static std::array<TPoolObjets, N> Cree(const std::array<std::size_t, N>& t) {
    return CreeIndices(t, std::make_index_sequence<N>{});
  }
  std::array<TPoolObjets, N> pools_;
};

}  // namespace foundation
