#include "foundation/pool_objets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define POOL_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POOL_TEST_ASAN 1
#endif
#endif
#ifdef POOL_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

using foundation::TPoolObjets;
using foundation::TPoolsParTaille;

std::vector<void*> Remplit(TPoolObjets& p, size_t n) {
  std::vector<void*> v;
  for (size_t i = 0; i < n; ++i) {
    v.push_back(p.Alloue());
    // The whole slot is the caller's (the sanitiser reports a poisoned byte).
    std::memset(v.back(), static_cast<int>(i), p.TailleEmplacement());
  }
  return v;
}

// Slot sizes and alignments of every kind: each slot aligned, the slots of
// a fill apart by at least their size, whatever the chunk they lie in.
TEST(PoolObjets, EmplacementsAlignesEtDisjoints) {
  struct Cas {
    size_t Taille, Alignement;
  };
  const Cas cas[] = {{1, 8}, {24, 16}, {328, 16}, {416, 16}, {512, 16}, {100, 64}, {5000, 256}, {70000, 16}};
  for (const Cas& c : cas) {
    TPoolObjets p(c.Taille, c.Alignement, false);
    EXPECT_GE(p.TailleEmplacement(), c.Taille) << c.Taille;
    EXPECT_EQ(p.TailleEmplacement() % c.Alignement, 0u) << c.Taille;
    std::vector<void*> v = Remplit(p, 600);
    for (void* e : v) EXPECT_EQ(reinterpret_cast<uintptr_t>(e) % c.Alignement, 0u) << c.Taille;
    std::vector<uintptr_t> a;
    for (void* e : v) a.push_back(reinterpret_cast<uintptr_t>(e));
    std::sort(a.begin(), a.end());
    for (size_t i = 1; i < a.size(); ++i) ASSERT_GE(a[i] - a[i - 1], c.Taille) << c.Taille << " slot " << i;
    for (void* e : v) p.Rend(e);
  }
}

// Freed slots are given again before a new one is cut: a pool filled,
// half freed and filled again keeps its chunks and gives back exactly the
// freed places; emptied, whatever the order of the frees, it cuts the next
// fill in the first fill's order from the same chunks.
TEST(PoolObjets, EmplacementsReutilisesSansCroissance) {
  TPoolObjets p(416, alignof(std::max_align_t), false);
  const std::vector<void*> v = Remplit(p, 20000);
  const size_t tranches = p.Tranches();
  EXPECT_GE(tranches, 2u);
  // 8 MB in a few chunks, not one allocation per object.
  EXPECT_LT(tranches, 20u);
  std::set<void*> liberes;
  for (size_t i = 0; i < v.size(); i += 2) {
    liberes.insert(v[i]);
    p.Rend(v[i]);
  }
  EXPECT_EQ(p.Vivants(), 10000u);
  std::set<void*> repris;
  for (void* e : Remplit(p, 10000)) repris.insert(e);
  EXPECT_EQ(repris, liberes);
  EXPECT_EQ(p.Tranches(), tranches);
  for (void* e : repris) p.Rend(e);
  for (size_t i = 1; i < v.size(); i += 2) p.Rend(v[i]);
  EXPECT_EQ(p.Vivants(), 0u);
  EXPECT_EQ(p.Tranches(), tranches);

  for (int cycle = 0; cycle < 3; ++cycle) {
    std::vector<void*> w = Remplit(p, 20000);
    EXPECT_EQ(p.Tranches(), tranches) << cycle;
    EXPECT_TRUE(w == v) << "cycle " << cycle << ": not cut in the first fill's order";
    // Freed in the reverse order of a list's destruction as in its order.
    if (cycle % 2) std::reverse(w.begin(), w.end());
    for (void* e : w) p.Rend(e);
  }
  EXPECT_EQ(p.Tranches(), tranches);
}

// A family whose base fits the pool's slot and whose derived class does not:
// the derived objects go to the heap and back, the base objects to the pool
// and back, whatever pointer type deletes them.
class Petit {
 public:
  virtual ~Petit() = default;
  static TPoolsParTaille<2>& Pools() {
    static TPoolsParTaille<2> pools({sizeof(Petit), sizeof(Petit) + 16});
    return pools;
  }
  static void* operator new(size_t taille) { return Pools().Alloue(taille); }
  static void operator delete(void* o, size_t taille) noexcept { Pools().Rend(o, taille); }
  char Octets[40] = {};
};
class Moyen : public Petit {
 public:
  char Plus[16] = {};
};
class Grand : public Petit {
 public:
  char Plus[400] = {};
};

TEST(PoolObjets, ClasseDeriveeTropGrandeSurLeTas) {
  if (foundation::PoolsContournes()) GTEST_SKIP() << "GRAVELUNE_SANS_POOL";
  const auto& pools = Petit::Pools().Pools();
  EXPECT_EQ(Petit::Pools().PoolPour(sizeof(Grand)), nullptr);
  {
    std::vector<std::unique_ptr<Petit>> objets;
    for (int i = 0; i < 50; ++i) {
      objets.push_back(std::make_unique<Petit>());
      objets.push_back(std::make_unique<Moyen>());
      objets.push_back(std::make_unique<Grand>());
      std::memset(static_cast<Grand*>(objets.back().get())->Plus, 1, sizeof(Grand::Plus));
    }
    EXPECT_EQ(pools[0].Vivants(), 50u);
    EXPECT_EQ(pools[1].Vivants(), 50u);
  }
  EXPECT_EQ(pools[0].Vivants(), 0u);
  EXPECT_EQ(pools[1].Vivants(), 0u);
}

// Asked to go round the pool, every slot comes from the heap: no chunk, and
// the sanitiser sees each block as the heap's.
TEST(PoolObjets, ContournementParLeTas) {
  TPoolObjets p(416, 64, true);
  std::vector<void*> v = Remplit(p, 100);
  EXPECT_EQ(p.Tranches(), 0u);
  for (void* e : v) EXPECT_EQ(reinterpret_cast<uintptr_t>(e) % 64, 0u);
  for (void* e : v) p.Rend(e);
}

#ifdef POOL_TEST_ASAN
// Under the address sanitiser a free slot and the part of a chunk not yet
// cut are poisoned, a given slot is not, and a use of a freed object is
// reported.
TEST(PoolObjets, EmplacementsLibresEmpoisonnes) {
  TPoolObjets p(100, 16, false);
  void* garde = p.Alloue();  // keeps the chunk while the others come and go
  char* a = static_cast<char*>(p.Alloue());
  char* b = static_cast<char*>(p.Alloue());
  EXPECT_FALSE(__asan_region_is_poisoned(a, p.TailleEmplacement()));
  EXPECT_TRUE(__asan_address_is_poisoned(b + p.TailleEmplacement())) << "not yet cut";
  p.Rend(a);
  EXPECT_TRUE(__asan_address_is_poisoned(a));
  EXPECT_TRUE(__asan_address_is_poisoned(a + p.TailleEmplacement() - 1));
  EXPECT_FALSE(__asan_address_is_poisoned(b));
  EXPECT_DEATH(
      {
        volatile char* perdu = a;
        perdu[10] = 1;
      },
      "use-after-poison");
  char* c = static_cast<char*>(p.Alloue());
  EXPECT_EQ(c, a) << "the freed slot is given first";
  EXPECT_FALSE(__asan_region_is_poisoned(c, p.TailleEmplacement()));
  p.Rend(b);
  p.Rend(c);
  p.Rend(garde);
}
#endif

}  // namespace
