// The typed lists: growth and Revision as tables, the item operations, the
// integer list's searches, the sort of singles with objects against the
// standard sorts, and the archives against the bytes of
// tests/gl/core/fixtures/make_fixtures.py.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/rotations.h"
#include "gl/core/vector_geometry.h"
#include "gl/core/vector_lists.h"
#include "tests/gl/core/fixture_bytes.h"
#include "tests/gl/core/test_items.h"

using namespace gl;
using gltest::Fixture;

namespace {

// Copies Count items from the raw List() pointer so whole lists compare with ==.
std::vector<int32_t> Items(const T3DIntegerList& list) { return {list.List(), list.List() + list.Count()}; }

// Exact equality of 3-vectors.
bool Equal(const TVector3f& a, const TVector3f& b) { return VectorsEqual3(a, b); }

// n vectors (i, 0, 0).
void Fill(T3DAffineVectorList& list, int n) {
  // Vectors (i, 0, 0) for i = 0..n-1.
  for (int i = 0; i < n; ++i) list.Add(static_cast<float>(i), 0.0f, 0.0f);
}

}  // namespace

// Count, Capacity and Revision after each step, from a fresh list.
TEST(VectorLists, GrowthAndRevisions) {
  // prepare runs before Revision is sampled and act after, so revisions counts only act's changes;
  // count and capacity are read after act.
  struct Case {
    const char* name;
    std::function<void(T3DBaseList&)> prepare;  // before the revision is read
    std::function<void(T3DBaseList&)> act;
    int count, capacity;
    int revisions;  // Revision advanced by act
  };
  // The lambdas receive the base class; every list built below is an affine vector list, so the
  // downcast holds.
  auto affine = [](T3DBaseList& l) -> T3DAffineVectorList& { return static_cast<T3DAffineVectorList&>(l); };
  const TVector3f v = {1, 2, 3};
  // Growth as the cases show: the first append allocates 16 items and the 17th doubles to 32,
  // while AddNulls and SetCount allocate exactly the count needed (19 and 5). A single Add
  // advances Revision by 2, Flush by 1; FindOrAdd of a present item, Scale by 1, Scale of an empty
  // list and Move to the same place advance it by 0.
  const Case cases[] = {
      {"first Add: capacity 16", {}, [&](T3DBaseList& l) { affine(l).Add(v); }, 1, 16, 2},
      {"17th Add: 32",
       [&](T3DBaseList& l) {
         for (int i = 0; i < 16; ++i) affine(l).Add(v);
       },
       [&](T3DBaseList& l) { affine(l).Add(v); }, 17, 32, 2},
      {"three vectors at 15/16: 18/32",
       [&](T3DBaseList& l) {
         // 15 items plus three at once passes 16, so the capacity doubles to 32.
         for (int i = 0; i < 15; ++i) affine(l).Add(v);
       },
       [&](T3DBaseList& l) { affine(l).Add(v, v, v); }, 18, 32, 2},
      {"AddNulls (3) on a full 16: exactly 19",
       [&](T3DBaseList& l) {
         // On a full list of 16, AddNulls(3) grows to exactly 19, not to a doubled 32.
         for (int i = 0; i < 16; ++i) affine(l).Add(v);
       },
       [](T3DBaseList& l) { l.AddNulls(3); }, 19, 19, 2},
      {"SetCount (5) on an empty list", {}, [](T3DBaseList& l) { l.SetCount(5); }, 5, 5, 2},
      {"Flush keeps the capacity", [&](T3DBaseList& l) { affine(l).Add(v); }, [](T3DBaseList& l) { l.Flush(); }, 0,
       16, 1},
      {"Clear releases it", [&](T3DBaseList& l) { affine(l).Add(v); }, [](T3DBaseList& l) { l.Clear(); }, 0, 0, 2},
      {"FindOrAdd of a present vector", [&](T3DBaseList& l) { affine(l).Add(v); },
       [&](T3DBaseList& l) { EXPECT_EQ(affine(l).FindOrAdd(v), 0); }, 1, 16, 0},
      {"FindOrAdd of a new vector: twice", [&](T3DBaseList& l) { affine(l).Add(v); },
       [&](T3DBaseList& l) { EXPECT_EQ(affine(l).FindOrAdd({9, 9, 9}), 1); }, 2, 16, 2},
      {"Pop: the delete, then once more", [&](T3DBaseList& l) { affine(l).Add(v); },
       [&](T3DBaseList& l) { EXPECT_TRUE(Equal(affine(l).Pop(), v)); }, 0, 16, 2},
      {"Pop of an empty list", {}, [&](T3DBaseList& l) { EXPECT_TRUE(Equal(affine(l).Pop(), {0, 0, 0})); }, 0, 0, 0},
      {"Add of a missing list still counts", {}, [&](T3DBaseList& l) { affine(l).Add(nullptr); }, 0, 0, 1},
      {"Scale by 1: nothing", [&](T3DBaseList& l) { affine(l).Add(v); }, [&](T3DBaseList& l) { affine(l).Scale(1); },
       1, 16, 0},
      {"Scale of an empty list: nothing", {}, [&](T3DBaseList& l) { affine(l).Scale(2); }, 0, 0, 0},
      {"Scale by 2", [&](T3DBaseList& l) { affine(l).Add(v); }, [&](T3DBaseList& l) { affine(l).Scale(2); }, 1, 16,
       1},
      {"Put", [&](T3DBaseList& l) { affine(l).Add(v); }, [&](T3DBaseList& l) { affine(l).Put(0, v); }, 1, 16, 1},
      {"Exchange", [&](T3DBaseList& l) { affine(l).Add(v, v); }, [](T3DBaseList& l) { l.Exchange(0, 1); }, 2, 16, 1},
      {"Move to itself: nothing", [&](T3DBaseList& l) { affine(l).Add(v, v); }, [](T3DBaseList& l) { l.Move(1, 1); },
       2, 16, 0},
      {"Reverse of 5: a swap each, and one more", [&](T3DBaseList& l) { l.SetCount(5); },
       [](T3DBaseList& l) { l.Reverse(); }, 5, 5, 3},
      {"SetCapacity below Count lowers it", [&](T3DBaseList& l) { l.SetCount(5); },
       [](T3DBaseList& l) { l.SetCapacity(2); }, 2, 2, 1},
  };
  // A fresh list per case, checked empty with no capacity before prepare runs.
  for (const Case& c : cases) {
    T3DAffineVectorList list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
    if (c.prepare) c.prepare(list);
    const uint32_t before = list.Revision();
    c.act(list);
    EXPECT_EQ(list.Count(), c.count) << c.name;
    EXPECT_EQ(list.Capacity(), c.capacity) << c.name;
    // An unsigned difference stays correct even if Revision wraps.
    EXPECT_EQ(list.Revision() - before, static_cast<uint32_t>(c.revisions)) << c.name;
  }

  // The other classes: their own operations leave Revision alone; the
  // 4-byte list counts its appends and grows one item earlier.
  T3DVectorList vectors;
  // On the 4-vector list, Put and Add leave Revision alone, and Pop's delete is its only step
  // counted.
  vectors.Add(TVector4f{1, 2, 3, 4});
  const uint32_t revision = vectors.Revision();
  vectors.Put(0, {5, 6, 7, 8});
  vectors.Add(TVector4f{1, 1, 1, 1});
  vectors.Pop();
  EXPECT_EQ(vectors.Revision(), revision + 1) << "Pop's delete alone";
  T3D4ByteList cells;
  // Float appends grow one item earlier: 16 of them already give capacity 32, while 16 integer
  // appends stay at 16.
  for (int i = 0; i < 16; ++i) cells.Add(1.5f);
  EXPECT_EQ(cells.Capacity(), 32) << "16 single appends";
  T3D4ByteList others;
  for (int i = 0; i < 16; ++i) others.Add(7);
  EXPECT_EQ(others.Capacity(), 16) << "integers grow as usual";
  const uint32_t cellRevision = cells.Revision();
  // Appending a missing list counts no revision; appending others copies its 16 items to indices
  // 16..31, so cells[17] is 7 and cells[1] still 1.5.
  cells.Add(nullptr);
  cells.Add(&others);
  cells.Put(0, T3D4ByteData::FromInt(3));
  EXPECT_EQ(cells.Revision() - cellRevision, 2u) << "an empty append counts nothing; the append, Put";
  EXPECT_EQ(cells[17].Int(), 7);
  EXPECT_EQ(cells[1].Float(), 1.5f);
}

TEST(VectorLists, ZeroFillingAndExternalMemory) {
  // By default SetCount zeroes the items it exposes, even where values were written before the
  // Flush.
  T3DIntegerList list;
  list.Add(1, 2, 3);
  list.Flush();
  // The items 1, 2, 3 remain in memory after the Flush; SetCount(3) must clear them.
  list.SetCount(3);
  EXPECT_EQ(Items(list), (std::vector<int32_t>{0, 0, 0})) << "zeros";
  list.Put(0, 7);
  list.Put(1, 8);
  list.Flush();
  // With the option off, the old 7 and 8 show through.
  list.SetSetCountResetsMemory(false);
  list.SetCount(2);
  EXPECT_EQ(Items(list), (std::vector<int32_t>{7, 8})) << "not cleared with the option off";

  // On a block of the caller's: the items move there, and leave it for a
  // block of the list's own when the capacity changes.
  int32_t block[6] = {};
  // A 24-byte block holds 6 integers; the two items move into it, so the next Add writes block[2].
  list.UseMemory(block, sizeof block);
  EXPECT_TRUE(list.Options().Contient(T3DBaseListOption::bloExternalMemory));
  EXPECT_EQ(list.Capacity(), 6);
  EXPECT_EQ(list.List(), block);
  list.Add(9);
  EXPECT_EQ(block[2], 9);
  int32_t tooSmall[1];
  // A 4-byte block cannot hold the 3 items, so the call is ignored.
  list.UseMemory(tooSmall, sizeof tooSmall);
  EXPECT_EQ(list.List(), block) << "a block that cannot hold the items";
  // Changing the capacity moves the items into memory of the list's own and clears the
  // external-memory option.
  list.SetCapacity(10);
  EXPECT_FALSE(list.Options().Contient(T3DBaseListOption::bloExternalMemory));
  EXPECT_NE(list.List(), block);
  EXPECT_EQ(Items(list), (std::vector<int32_t>{7, 8, 9})) << "carried over";
  list.Put(0, 1);
  // Writes after the move reach only the list's own block.
  EXPECT_EQ(block[0], 7) << "the caller's block is left alone";
}

TEST(VectorLists, ItemOperations) {
  T3DAffineVectorList list;
  // A 4-vector is stored without its W, and a texture point with Z = 0, as list[1] = (4, 5, 0)
  // shows below.
  list.Add(TVector4f{1, 2, 3, 99});
  list.Add(TTexPoint{4, 5});
  list.Add(1, 2, 3);
  const int xy[2] = {7, 8};
  // Room is reserved before the AddNC append that follows.
  list.AdjustCapacityToAtLeast(10);
  // The pair and the third value make (7, 8, 9), found at index 3 below.
  list.AddNC(xy, 9);
  EXPECT_EQ(list.IndexOf({1, 2, 3}), 0);
  EXPECT_EQ(list.IndexOf({7, 8, 9}), 3);
  EXPECT_EQ(list.IndexOf({0, 0, 1}), -1);
  // Items are now (1,2,3), 0, (4,5,0), (1,2,3), (7,8,9); Move(1, 4) takes the zero to the end, so
  // index 1 is (4, 5, 0) again.
  list.Insert(1, {0, 0, 0});
  list.Move(1, 4);
  EXPECT_TRUE(Equal(list[4], {0, 0, 0}));
  EXPECT_TRUE(Equal(list[1], {4, 5, 0}));
  list.Delete(4);
  // (1,2,3) + (1,1,1) = (2,3,4); then (4,5,0) + 2 × (1,0,0) = (6,5,0).
  list.TranslateItem(0, {1, 1, 1});
  list.CombineItem(1, {1, 0, 0}, 2);
  EXPECT_TRUE(Equal(list[0], {2, 3, 4}));
  EXPECT_TRUE(Equal(list[1], {6, 5, 0}));
  // As points the translation applies; as vectors only the 3×3 part is used, so the second call
  // changes nothing.
  list.TransformAsPoints(BuildTranslationMatrix3({10, 0, 0}));
  EXPECT_TRUE(Equal(list[0], {12, 3, 4}));
  list.TransformAsVectors(BuildTranslationMatrix3({10, 0, 0}));
  EXPECT_TRUE(Equal(list[0], {12, 3, 4})) << "vectors are not translated";
  // Per-axis scale: (12, 3, 4) becomes (12, 6, -4).
  list.Scale(TVector3f{1, 2, -1});
  EXPECT_TRUE(Equal(list[0], {12, 6, -4}));

  TVector3f min, max;
  // With no items, min stays at +infinity and max at -infinity.
  T3DAffineVectorList().GetExtents(min, max);
  EXPECT_EQ(min.X, std::numeric_limits<float>::infinity());
  EXPECT_EQ(max.Z, -std::numeric_limits<float>::infinity());
  // (12, 6, -4), (16, 10, 0), (11, 4, -3), (17, 16, -9).
  list.GetExtents(min, max);
  EXPECT_TRUE(Equal(min, {11, 4, -9}));
  EXPECT_TRUE(Equal(max, {17, 16, 0}));
  // 12 + 16 + 11 + 17 = 56, 6 + 10 + 4 + 16 = 36, -4 + 0 - 3 - 9 = -16.
  EXPECT_TRUE(Equal(list.Sum(), {56, 36, -16}));

  // Lerps, translations and combinations between lists.
  T3DAffineVectorList a, b, r;
  // a holds (i, 0, 0) and b the same moved 10 along Y, three items each.
  Fill(a, 3);
  Fill(b, 3);
  b.Translate({0, 10, 0});
  // Item 2: (2, 0, 0) a quarter of the way to (2, 10, 0) is (2, 2.5, 0).
  r.Lerp(a, b, 0.25f);
  EXPECT_TRUE(Equal(r[2], {2, 2.5f, 0}));
  r.TranslateInv(a);
  EXPECT_TRUE(Equal(r[2], {0, 2.5f, 0}));
  // Item 1: (1, 2.5, 0) - (1, 0, 0) + 2 × (1, 10, 0) = (2, 22.5, 0).
  r.Combine(b, 2);
  EXPECT_TRUE(Equal(r[1], {2, 22.5f, 0}));
  // The largest distance between items at the same index is 10.
  EXPECT_FLOAT_EQ(a.MaxSpacing(b), 10);
  T3DAffineVectorList shorter;
  Fill(shorter, 2);
  // Lists of different counts fail an assertion instead of reading past the shorter one.
  EXPECT_THROW(a.Lerp(shorter, b, 0.5f), EAssertionFailed);
  EXPECT_THROW(a.Translate(shorter), EAssertionFailed);
  EXPECT_THROW(a.MaxSpacing(shorter), EAssertionFailed);
  T3DVectorList other;
  // A source of another class is ignored: r keeps its 3 items.
  r.Lerp(other, b, 0.5f);
  EXPECT_EQ(r.Count(), 3) << "a list of another class: nothing";

  // Pop of every kind answers its zero value on an empty list.
  EXPECT_EQ(T3DVectorList().Pop().W, 0);
  // The quaternion list answers the identity, whose real part is 1.
  EXPECT_EQ(T3DTexPointList().Pop().S, 0);
  EXPECT_EQ(T3DQuaternionList().Pop().RealPart, 1) << "the identity";
  EXPECT_EQ(T3DIntegerList().Pop(), 0);
  EXPECT_EQ(T3D4ByteList().Pop().UInt(), 0u);

  // The base Lerp is abstract.
  struct TBare : T3DBaseVectorList {
    // Item size 12, with no Lerp of its own, so the base version runs.
    TBare() : T3DBaseVectorList(12) {}
  };
  TBare bare;
  EXPECT_THROW(bare.Lerp(bare, bare, 0.5f), EAbstractError);
  // An index past Count and a negative count both fail an assertion.
  EXPECT_THROW(list.Get(17), EAssertionFailed);
  EXPECT_THROW(list.SetCount(-1), EAssertionFailed);
}

TEST(VectorLists, OtherKinds) {
  T3DVectorList vectors;
  vectors.AddPoint({1, 2, 3});
  vectors.AddVector({1, 2, 3});
  // An existing point answers its first index, 0; an absent one is appended at index 2.
  EXPECT_EQ(vectors.FindOrAddPoint({1, 2, 3}), 0);
  EXPECT_EQ(vectors.FindOrAddPoint({4, 5, 6}), 2);
  // Three 3-vectors appended with the shared W of 7, giving 6 items.
  vectors.Add({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 7);
  EXPECT_EQ(vectors.Count(), 6);
  EXPECT_EQ(vectors[5].W, 7);

  T3DTexPointList points;
  points.Add(1, 2);
  points.Add(0.5f, 0.25f);
  // Each point is multiplied by (2, 4), then (1, 1) is added: (0.5, 0.25) gives (2, 2) and (1, 2)
  // gives (3, 9); the later Translate by (-1, -1) makes the latter (2, 8).
  points.ScaleAndTranslate({2, 4}, {1, 1});
  EXPECT_EQ(points[1].S, 2);
  EXPECT_EQ(points[1].T, 2);
  points.Translate(TTexPoint{-1, -1});
  EXPECT_EQ(points[0].T, 8);
  TVector3f min, max;
  // Items (2, 8) and (1, 1) give min (1, 1, 0) and max (2, 8, 0).
  points.GetExtents(min, max);
  EXPECT_TRUE(Equal(min, {1, 1, 0})) << "Z taken as 0";
  EXPECT_TRUE(Equal(max, {2, 8, 0}));

  T3DQuaternionList q1, q2, slerped;
  q1.Add(IdentityQuaternion);
  q2.Add(QuaternionFromAngleAxis(90, ZVector));
  // Halfway between the identity and 90 degrees about Z is the 45-degree rotation.
  slerped.Lerp(q1, q2, 0.5f);
  const TQuaternion half = QuaternionFromAngleAxis(45, ZVector);
  EXPECT_NEAR(slerped[0].RealPart, half.RealPart, 1e-6);
  EXPECT_NEAR(slerped[0].ImagPart.Z, half.ImagPart.Z, 1e-6);
  // Combine with weight 0.5 lands on the same 45-degree rotation.
  q1.Combine(q2, 0.5f);
  EXPECT_NEAR(q1[0].ImagPart.Z, half.ImagPart.Z, 1e-6);
  EXPECT_EQ(q2.IndexOf(QuaternionFromAngleAxis(90, ZVector)), 0);

  T3DSingleList singles;
  // Four values from 1 in steps of 0.5: 1, 1.5, 2, 2.5.
  singles.AddSerie(1, 0.5f, 4);
  EXPECT_FLOAT_EQ(singles.Sum(), 1 + 1.5f + 2 + 2.5f);
  // All values are positive, so squaring then taking the root gives them back.
  singles.Sqr();
  singles.Sqrt();
  EXPECT_FLOAT_EQ(singles.Max(), 2.5f);
  T3DSingleList three;
  three.Add(1, 2);
  three.Add(3.0f);
  // Offset with lists of unequal counts throws before changing any item.
  try {
    singles.Offset(three);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "SingleList count do not match");
  }
  EXPECT_FLOAT_EQ(singles[0], 1) << "nothing changed";
  T3DDoubleList doubles;
  doubles.Add(0.1);
  doubles.Add(0.2);
  // The doubles come back as singles, hence the f literals.
  EXPECT_EQ(doubles.Min(), 0.1f) << "as a single";
  EXPECT_EQ(doubles.Max(), 0.2f);
  // An empty list's Min is 0.
  EXPECT_EQ(T3DDoubleList().Min(), 0);
  T3DDoubleList one;
  one.Add(1.0);
  EXPECT_THROW(doubles.Offset(one), Exception);

  T3DLongWordList words;
  // Removing 6 shifts 7 down to index 1.
  words.Add(5u, 6u, 7u);
  words.Remove(6u);
  EXPECT_EQ(words.IndexOf(7u), 1);
  T3DByteList bytes;
  // Inserting at 0 shifts 200 to index 1.
  bytes.Add(200);
  bytes.Insert(0, 1);
  EXPECT_EQ(bytes[1], 200);
}

TEST(VectorLists, IntegerSearches) {
  T3DIntegerList list;
  // 5, 1, 3, 3, 1 sorted with duplicates dropped is 1, 3, 5.
  list.AddIntegers(std::vector<int32_t>{5, 1, 3, 3, 1});
  list.SortAndRemoveDuplicates();
  EXPECT_EQ(Items(list), (std::vector<int32_t>{1, 3, 5}));
  bool found;
  // Without the flag, an absent value answers -1.
  EXPECT_EQ(list.BinarySearch(4), -1);
  // With the flag true, an absent 4 answers 1, the index of 3, the last item below it; found
  // reports the miss.
  EXPECT_EQ(list.BinarySearch(4, true, found), 1);
  EXPECT_FALSE(found);
  // 0 is below every item, so -1; 9 is above them all, so the last index, 2.
  EXPECT_EQ(list.BinarySearch(0, true, found), -1);
  EXPECT_EQ(list.BinarySearch(9, true, found), 2);
  // A present 5 answers its own index and sets found.
  EXPECT_EQ(list.BinarySearch(5, false, found), 2);
  EXPECT_TRUE(found);
  // AddSorted returns the index where the value was inserted.
  EXPECT_EQ(list.AddSorted(4), 2);
  EXPECT_EQ(Items(list), (std::vector<int32_t>{1, 3, 4, 5}));
  // With the flag true an existing value is refused with -1; without it a duplicate goes after the
  // equal item.
  EXPECT_EQ(list.AddSorted(3, true), -1);
  EXPECT_EQ(list.AddSorted(3), 2) << "after the equal item";
  // One 3 is removed; an absent 42 changes nothing.
  list.RemoveSorted(3);
  list.RemoveSorted(42);
  EXPECT_EQ(Items(list), (std::vector<int32_t>{1, 3, 4, 5}));
  EXPECT_EQ(T3DIntegerList().BinarySearch(1), -1);
  EXPECT_EQ(list.MinInteger(), 1);
  EXPECT_EQ(list.MaxInteger(), 5);
  // Adds 10 to 2 items from index 1: 3 becomes 13, 4 becomes 14.
  list.Offset(10, 1, 2);
  EXPECT_EQ(Items(list), (std::vector<int32_t>{1, 13, 14, 5}));
  // Appends 100, 97, 94 at indices 4, 5, 6.
  list.AddSerie(100, -3, 3);
  EXPECT_EQ(list[6], 94);

  std::mt19937 random(92);
  // Sizes 0, 1, 2, 17 and 1000 with values -25..24, which repeat, checked against std::sort.
  for (int n : {0, 1, 2, 17, 1000}) {
    T3DIntegerList sorted;
    std::vector<int32_t> expected;
    for (int i = 0; i < n; ++i) expected.push_back(static_cast<int32_t>(random() % 50) - 25);
    sorted.AddIntegers(expected.data(), n);
    sorted.Sort();
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Items(sorted), expected) << n;
  }
}

TEST(VectorLists, SortSinglesWithObjects) {
  gltest::TTestItem a(0, "A"), b(0, "B"), c(0, "C");
  // Sorts the whole range 0..Count-1 of the keys, moving each object with its key, and returns
  // both lists in their new order.
  auto run = [](std::vector<float> keys, std::vector<TObject*> objects) {
    T3DSingleList values;
    values.AddSingles(keys);
    T3DPersistentObjectList list;
    for (TObject* o : objects) list.Add(o);
    SortSinglesWithObjects(0, values.Count() - 1, values, list);
    std::vector<TObject*> sortedObjects(list.List(), list.List() + list.Count());
    return std::make_pair(std::vector<float>(values.List(), values.List() + values.Count()), sortedObjects);
  };
  // Objects follow their keys: 1 was b's, 2 c's, 3 a's.
  const auto three = run({3, 1, 2}, {&a, &b, &c});
  EXPECT_EQ(three.first, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(three.second, (std::vector<TObject*>{&b, &c, &a}));
  EXPECT_EQ(run({-2, -5, -1}, {&a, &b, &c}).first, (std::vector<float>{-5, -2, -1}));
  EXPECT_EQ(run({2, 1}, {&a, &b}).second, (std::vector<TObject*>{&b, &a}));

  // Against the standard sorts, objects standing for their keys' places:
  // stable up to 16 items, any order of equal keys above.
  std::mt19937 random(161);
  // One item per possible index, so each object pointer stands for its key's original place.
  std::vector<gltest::TTestItem> pool(3000);
  for (int n : {16, 16, 5, 1, 17, 100, 3000}) {
    std::vector<float> keys(static_cast<size_t>(n));
    std::vector<TObject*> objects;
    for (int i = 0; i < n; ++i) {
      // Size 16 runs twice with every key equal to 4, so the stability check sees only ties; other
      // sizes use keys from -5.5 to 13.5.
      keys[static_cast<size_t>(i)] = n == 16 ? 4.0f : static_cast<float>(random() % 20) - 5.5f;
      objects.push_back(&pool[static_cast<size_t>(i)]);
    }
    std::vector<size_t> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // A stable sort of the indices gives each sorted place's original index.
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return keys[x] < keys[y]; });
    auto [sortedKeys, sortedObjects] = run(keys, objects);
    for (int i = 0; i < n; ++i) {
      const size_t from = order[static_cast<size_t>(i)];
      EXPECT_EQ(sortedKeys[static_cast<size_t>(i)], keys[from]) << n << ", " << i;
      // Up to 16 items the order must equal the stable one; above, only the key carried with each
      // object is checked.
      if (n <= 16) {
        EXPECT_EQ(sortedObjects[static_cast<size_t>(i)], objects[from]) << n << ", " << i;
      } else {
        // The object moved with its key.
        const auto at = std::find(objects.begin(), objects.end(), sortedObjects[static_cast<size_t>(i)]);
        // The object's original key must equal the key now at its place.
        EXPECT_EQ(keys[static_cast<size_t>(at - objects.begin())], sortedKeys[static_cast<size_t>(i)]);
      }
    }
  }
}

TEST(VectorLists, ArchivesAndItemsText) {
  const std::string affineBytes = Fixture("affine_list.bin");
  const std::string texBytes = Fixture("texpoint_list.bin");
  // The fixture sizes are checked first, so a missing or changed fixture fails before any
  // comparison.
  ASSERT_EQ(affineBytes.size(), 32u);
  ASSERT_EQ(texBytes.size(), 14u);
  T3DAffineVectorList affine;
  affine.Add(1, 2, 3);
  affine.Add(4, 5, 6);
  EXPECT_EQ(affine.SaveToString(), affineBytes);
  T3DTexPointList points;
  points.Add(0.5f, 0.25f);
  EXPECT_EQ(points.SaveToString(), texBytes);
  // The item text is compared with a fixed string; the reads below also accept it in lower case.
  EXPECT_EQ(affine.WriteItemsData(), "02000202020C0000803F000000400000404000008040""0000A0400000C0400200");

  // Either case; the text ends at the first pair that is not hexadecimal.
  std::string lower = affine.WriteItemsData();
  // Lowercases the text; one read appends "zz12" and the other a lone "0", and both still read
  // exactly 2 items.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char ch) { return static_cast<char>(std::tolower(ch)); });
  for (const std::string& text : {lower + "zz12", affine.WriteItemsData() + "0"}) {
    T3DAffineVectorList read;
    read.ReadItemsData(text);
    ASSERT_EQ(read.Count(), 2) << text;
    EXPECT_TRUE(Equal(read[1], {4, 5, 6}));
  }
  T3DTexPointList readPoints;
  readPoints.LoadFromString(texBytes);
  EXPECT_EQ(readPoints[0].T, 0.25f);

  // Assign: capacity, growth, count, tag and items.
  affine.SetTagString("tag");
  // The tag and growth delta set here must be carried over by Assign.
  affine.SetGrowthDelta(5);
  T3DAffineVectorList copy;
  copy.Assign(&affine);
  EXPECT_EQ(copy.Count(), 2);
  // The copy's capacity equals the count, 2, not the source's 16.
  EXPECT_EQ(copy.Capacity(), 2);
  EXPECT_EQ(copy.GrowthDelta(), 5);
  EXPECT_EQ(copy.TagString(), "tag");
  EXPECT_TRUE(Equal(copy[0], {1, 2, 3}));
  T3DIntegerList integers;
  integers.Add(1, 2, 3);
  // Integer items are 4 bytes and affine vectors 12, so nothing is taken and the copy is left with
  // no items.
  copy.Assign(&integers);
  EXPECT_EQ(copy.Count(), 0) << "items of another size are not taken";
  // Single items are also 4 bytes, so the 3 integers are taken.
  T3DSingleList singles;
  singles.Assign(&integers);
  EXPECT_EQ(singles.Count(), 3) << "items of the same size are";
  // Assigning nothing empties the list and releases its capacity.
  copy.Assign(nullptr);
  EXPECT_EQ(copy.Capacity(), 0);
  gltest::TTestItem item;
  // An object that is not a list cannot be assigned and raises EConvertError.
  EXPECT_THROW(copy.Assign(&item), EConvertError);
  auto clone = affine.CreateClone();
  EXPECT_EQ(static_cast<T3DAffineVectorList&>(*clone).Count(), 2);

  // Refused archives leave the list as it was.
  struct Refusal {
    const char* name;
    std::string bytes;
    const char* message;
  };
  // Each refusal alters the fixture bytes (the first two, bytes 4 and 5, byte 3, or a cut to 20
  // bytes), and each message starts with the class name directly followed by the reason.
  const Refusal refusals[] = {
      {"version 3", std::string("\x02\x03", 2) + affineBytes.substr(2), "T3DAffineVectorListUnknown archive version: 3"},
      {"a foreign item size", affineBytes.substr(0, 4) + "\x02\x10" + affineBytes.substr(6),
       "T3DAffineVectorListUnknown item size: 16"},
      {"a count beyond the data", std::string("\x02\x00\x02\x03", 4) + affineBytes.substr(4), "Stream read error"},
      {"a negative count", std::string("\x02\x00\x02\xFF", 4) + affineBytes.substr(4), "Stream read error"},
      {"a truncated text", affineBytes.substr(0, 20), "Stream read error"},
  };
  for (const Refusal& r : refusals) {
    // A list of 4 items whose count and Revision must survive the failed load.
    T3DAffineVectorList kept;
    Fill(kept, 4);
    const uint32_t revision = kept.Revision();
    try {
      kept.LoadFromString(r.bytes);
      ADD_FAILURE() << r.name;
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), r.message) << r.name;
    }
    // Count and Revision unchanged: a refused archive changes nothing before it throws.
    EXPECT_EQ(kept.Count(), 4) << r.name;
    EXPECT_EQ(kept.Revision(), revision) << r.name;
  }
  T3DAffineVectorList kept;
  Fill(kept, 4);
  std::string text = affine.WriteItemsData();
  // Text cut to 40 characters raises EReadError and leaves the 4 items.
  EXPECT_THROW(kept.ReadItemsData(text.substr(0, 40)), EReadError);
  EXPECT_EQ(kept.Count(), 4);

  // Each registered name yields a factory whose product reports that same class name.
  for (const char* name : {"T3DAffineVectorList", "T3DVectorList", "T3DTexPointList", "T3DSingleList",
                           "T3DDoubleList", "T3D4ByteList", "T3DLongWordList"})
    EXPECT_EQ(ContexteGlCore().Classes.Get(name)()->ClassName(), name);
  // Find answers nullptr for classes that were never registered.
  for (const char* name : {"T3DIntegerList", "T3DByteList", "T3DQuaternionList"})
    EXPECT_EQ(ContexteGlCore().Classes.Find(name), nullptr) << name << " is not registered";
}
