#include "foundation/pool_objets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define GRAVELUNE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GRAVELUNE_ASAN 1
#endif
#endif
#ifdef GRAVELUNE_ASAN
#include <sanitizer/asan_interface.h>
#define POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define DEPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POISON(p, n) static_cast<void>(0)
#define DEPOISON(p, n) static_cast<void>(0)
#endif

namespace foundation {

namespace {

constexpr std::size_t PremiereTranche = std::size_t{1} << 16;
constexpr std::size_t GrandePage = std::size_t{1} << 21;
constexpr std::size_t DerniereTranche = GrandePage;

// An address as the pool keeps it: its complement, which no scan of the
// leak checker takes for a pointer (it lies outside the user's address
// space).  Null is kept as Aucune.
std::uintptr_t Cache(const void* p) { return ~reinterpret_cast<std::uintptr_t>(p); }
std::byte* Montre(std::uintptr_t v) { return reinterpret_cast<std::byte*>(~v); }
const std::uintptr_t Aucune = Cache(nullptr);

}  // namespace

bool PoolsContournes() {
  static const bool contournes = [] {
    const char* v = std::getenv("GRAVELUNE_SANS_POOL");
    return v && *v && std::strcmp(v, "0") != 0;
  }();
  return contournes;
}

TPoolObjets::TPoolObjets(std::size_t taille, std::size_t alignement, bool contourne)
    : alignement_(std::max(alignement, alignof(std::uintptr_t))),
      contourne_(contourne),
      suivant_(Aucune),
      fin_(Aucune),
      libre_(Aucune) {
  // A slot holds the link of the free list, and every slot of a chunk is
  // aligned as the chunk is.
  const std::size_t n = std::max(taille, sizeof(std::uintptr_t));
  emplacement_ = (n + alignement_ - 1) / alignement_ * alignement_;
}

TPoolObjets::~TPoolObjets() { LibereTranches(); }

void TPoolObjets::VerifieFil() const noexcept {
#ifndef NDEBUG
  const std::thread::id ici = std::this_thread::get_id();
  if (fil_ == std::thread::id())
    fil_ = ici;
  else if (fil_ != ici) {
    std::fputs("TPoolObjets: an object of a pool made or freed on a second thread\n", stderr);
    std::abort();
  }
#endif
}

void TPoolObjets::NouvelleTranche() {
  const std::size_t suivante =
      tranches_.empty() ? PremiereTranche : std::min(2 * tranches_.back().Taille, DerniereTranche);
  // A slot larger than the next chunk (none of the model's is) gets a chunk
  // of whole pages of its own.
  const std::size_t page = suivante >= GrandePage ? GrandePage : std::size_t{4096};
  const std::size_t taille = std::max(suivante, (emplacement_ + page - 1) / page * page);
  const std::size_t alignement =
      std::max({alignement_, alignof(std::max_align_t), taille >= GrandePage ? GrandePage : std::size_t{0}});
  void* p = std::aligned_alloc(alignement, (taille + alignement - 1) / alignement * alignement);
  if (!p) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Filling 100,000 objects then costs a few dozen page faults instead of
  // tens of thousands.
  if (taille >= GrandePage) ::madvise(p, taille, MADV_HUGEPAGE);
#endif
  POISON(p, taille);
  tranches_.push_back({Cache(p), taille});
  Coupe(tranches_.size() - 1);
}

void TPoolObjets::Coupe(std::size_t tranche) {
  courante_ = tranche;
  suivant_ = tranches_[tranche].Adresse;
  fin_ = Cache(Montre(tranches_[tranche].Adresse) + tranches_[tranche].Taille);
}

void TPoolObjets::LibereTranches() noexcept {
  for (const Tranche& t : tranches_) {
    DEPOISON(Montre(t.Adresse), t.Taille);
    std::free(Montre(t.Adresse));
  }
  tranches_.clear();
  suivant_ = fin_ = libre_ = Aucune;
  CacheTranches();
}

void TPoolObjets::CacheTranches() noexcept {
  std::fill(visibles_.begin(), visibles_.end(), nullptr);
  visibles_.clear();
}

void* TPoolObjets::Alloue() {
  VerifieFil();
  if (contourne_) return ::operator new(emplacement_, std::align_val_t(alignement_));
  if (vivants_ == 0) CacheTranches();
  std::byte* p;
  if (libre_ != Aucune) {
    p = Montre(libre_);
    DEPOISON(p, emplacement_);
    std::memcpy(&libre_, p, sizeof libre_);
  } else {
    if (suivant_ == Aucune || static_cast<std::size_t>(Montre(fin_) - Montre(suivant_)) < emplacement_) {
      if (courante_ + 1 < tranches_.size())
        Coupe(courante_ + 1);
      else
        NouvelleTranche();
    }
    p = Montre(suivant_);
    suivant_ = Cache(p + emplacement_);
    DEPOISON(p, emplacement_);
  }
  ++vivants_;
  return p;
}

void TPoolObjets::Rend(void* p) noexcept {
  if (!p) return;
  VerifieFil();
  if (contourne_) {
    ::operator delete(p, std::align_val_t(alignement_));
    return;
  }
  // The last object gone, the free list is dropped and the slots are cut
  // again in order from the first chunk; the chunks stay, seen by the leak
  // checker while nothing lives in them.
  if (--vivants_ == 0) {
    libre_ = Aucune;
    for (const Tranche& t : tranches_) {
      POISON(Montre(t.Adresse), t.Taille);
      visibles_.push_back(Montre(t.Adresse));
    }
    if (!tranches_.empty()) Coupe(0);
    return;
  }
  std::memcpy(p, &libre_, sizeof libre_);
  libre_ = Cache(p);
  POISON(p, emplacement_);
}

}  // namespace foundation
