#include "survey/stock_objets.h"

#include "survey/point_speleo.h"
#include "survey/visee.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define GRAVELUNE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GRAVELUNE_ASAN 1
#endif
#endif
#ifdef GRAVELUNE_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace survey {

namespace {

// Before every object: its store (none for the heap), and under the address
// sanitiser its size (to poison its place when it is freed).  The objects
// stored here (shots, splays, stations) are aligned on 8 bytes, as the
// header keeps them: each takes what the heap would have taken.
struct EnTete {
  TStockObjets* stock;
#ifdef GRAVELUNE_ASAN
  std::size_t taille;
#endif
};
constexpr std::size_t Alignement = 8;
constexpr std::size_t TailleEnTete = sizeof(EnTete);
static_assert(TailleEnTete % Alignement == 0);
static_assert(alignof(TVisee) <= Alignement && alignof(TViseeHabi) <= Alignement && alignof(TPointSpeleo) <= Alignement,
              "an object of the store needs a larger alignment");
// The blocks grow from 64 kB (a small cave keeps a small store) to 2 MB.
// Blocks of 2 MB and more are aligned on the system's large pages and asked
// as such: filling 100,000 objects then costs a few dozen page faults
// instead of tens of thousands.
constexpr std::size_t PremierBloc = std::size_t{1} << 16;
constexpr std::size_t GrandePage = std::size_t{1} << 21;
constexpr std::size_t DernierBloc = GrandePage;

struct LibereBloc {
  void operator()(std::byte* p) const noexcept { std::free(p); }
};
using Bloc = std::unique_ptr<std::byte, LibereBloc>;

Bloc NouveauBloc(std::size_t taille) {
  if (taille < GrandePage) return Bloc(static_cast<std::byte*>(std::malloc(taille)));
  void* p = std::aligned_alloc(GrandePage, taille);
#ifdef MADV_HUGEPAGE
  if (p) ::madvise(p, taille, MADV_HUGEPAGE);
#endif
  return Bloc(static_cast<std::byte*>(p));
}

std::size_t Arrondi(std::size_t n) { return (n + Alignement - 1) & ~(Alignement - 1); }

thread_local TStockObjets* stockCourant = nullptr;

}  // namespace

class TStockObjets {
 public:
  void* Alloue(std::size_t n) {
    if (libre_ < n) {
      const std::size_t suivante = blocs_.empty() ? PremierBloc : std::min(2 * tailleBloc_, DernierBloc);
      // An object larger than the next block (none of the stored kinds is)
      // gets a block of whole large pages of its own size.
      tailleBloc_ = n <= suivante ? suivante : (n + GrandePage - 1) / GrandePage * GrandePage;
      Bloc b = NouveauBloc(tailleBloc_);
      if (!b) throw std::bad_alloc();
      suivant_ = b.get();
      libre_ = tailleBloc_;
      blocs_.push_back(std::move(b));
    }
    void* p = suivant_;
    suivant_ += n;
    libre_ -= n;
    ++vivants_;
    return p;
  }
  // An object of the store was freed; the store goes with the last one when
  // its cave has gone.
  void Rend(void* p, std::size_t n) {
#ifdef GRAVELUNE_ASAN
    // A freed object's place stays poisoned: a use after its deletion is
    // reported as with the heap.
    ASAN_POISON_MEMORY_REGION(p, n);
#else
    (void)p;
    (void)n;
#endif
    if (--vivants_ == 0 && orphelin_) delete this;
  }
  void Abandonne() {
    orphelin_ = true;
    if (vivants_ == 0) delete this;
  }
  std::size_t Blocs() const { return blocs_.size(); }

 private:
  std::vector<Bloc> blocs_;
  std::size_t tailleBloc_ = 0;
  std::byte* suivant_ = nullptr;
  std::size_t libre_ = 0;
  std::size_t vivants_ = 0;
  bool orphelin_ = false;
};

TPossesseurStock::TPossesseurStock() : stock_(new TStockObjets) {}
TPossesseurStock::~TPossesseurStock() { stock_->Abandonne(); }

GardeStock::GardeStock(TStockObjets& stock) : precedent_(stockCourant) { stockCourant = &stock; }
GardeStock::~GardeStock() { stockCourant = precedent_; }

void* AlloueObjet(std::size_t taille) {
  const std::size_t n = TailleEnTete + Arrondi(taille);
  TStockObjets* stock = stockCourant;
  void* bloc = stock ? stock->Alloue(n) : ::operator new(n);
  EnTete* e = static_cast<EnTete*>(bloc);
  e->stock = stock;
#ifdef GRAVELUNE_ASAN
  e->taille = n;
#endif
  return static_cast<std::byte*>(bloc) + TailleEnTete;
}

void LibereObjet(void* objet) noexcept {
  if (!objet) return;
  void* bloc = static_cast<std::byte*>(objet) - TailleEnTete;
  const EnTete e = *static_cast<EnTete*>(bloc);
  if (e.stock) {
#ifdef GRAVELUNE_ASAN
    e.stock->Rend(bloc, e.taille);
#else
    e.stock->Rend(bloc, 0);
#endif
  } else
    ::operator delete(bloc);
}

std::size_t NombreBlocsStock(const TStockObjets& stock) { return stock.Blocs(); }

}  // namespace survey
