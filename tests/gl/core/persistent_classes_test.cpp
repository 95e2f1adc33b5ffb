// Persistent objects and the object list: every list operation, its growth,
// the archive against the bytes of tests/gl/core/fixtures/make_fixtures.py,
// the save and load forms, and corrupt archives.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "foundation/flux.h"
#include "gl/core/color.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/persistent_classes.h"
#include "tests/gl/core/fixture_bytes.h"
#include "tests/gl/core/test_items.h"
#include "tests/support/dossier_temp.h"

using namespace gl;
using gltest::Fixture;
using gltest::TTestItem;

namespace {

// The entries as letters: the item's label, "-" for nil.
std::string Entries(const T3DPersistentObjectList& list) {
  std::string s;
  for (int i = 0; i < list.Count(); ++i) {
    // The dynamic_cast gives null both for a nil entry and for an object that is not a TTestItem,
    // and both show as "-".
    auto* item = dynamic_cast<TTestItem*>(list[i]);
    s += item ? item->Label : "-";
  }
  return s;
}

// A minimal persistent class: the file signature "SIG1" is followed by one integer, so the exact
// bytes of an archive can be checked.
class TSigned : public T3DPersistentObject {
 public:
  // CreateNew is what cloning uses: without it, as TForgetful at the end of the file shows,
  // CreateClone fails an assertion.
  std::unique_ptr<T3DPersistentObject> CreateNew() const override { return std::make_unique<TSigned>(); }
  std::string FileSignature() const override { return "SIG1"; }
  void WriteToFiler(T3DVirtualWriter& writer) const override { writer.WriteInteger(Value); }
  void ReadFromFiler(T3DVirtualReader& reader) override { Value = reader.ReadInteger(); }
  int32_t Value = 0;
};

class ObjectList : public ::testing::Test {
 protected:
  // The reader finds classes by name, so TTestItem must be registered before any archive that
  // names it is loaded; an unregistered name is refused with "Class TFoo not found".
  void SetUp() override { ContexteGlCore().Classes.Register<TTestItem>(); }
};

}  // namespace

TEST_F(ObjectList, Operations) {
  TTestItem a(1, "A"), b(2, "B"), c(3, "C"), d(4, "D");
  T3DPersistentObjectList list;
  // Capacity is reserved GrowthDelta entries at a time, so the first Add reserves 64.
  EXPECT_EQ(list.GrowthDelta(), 64);
  EXPECT_EQ(list.Add(&a), 0);
  EXPECT_EQ(list.Capacity(), 64);
  list.Push(&b);
  list.Insert(0, &c);
  EXPECT_EQ(Entries(list), "CAB");
  // Move takes the entry out of index 0 and puts it back at index 2, so CAB becomes ABC; Move(2,
  // 0) undoes it.
  list.Move(0, 2);
  EXPECT_EQ(Entries(list), "ABC");
  list.Move(2, 0);
  EXPECT_EQ(Entries(list), "CAB");
  list.Exchange(0, 2);
  EXPECT_EQ(Entries(list), "BAC");
  // Remove returns the index it removed from, or -1 with the list left unchanged when the object
  // is absent.
  EXPECT_EQ(list.Remove(&d), -1);
  EXPECT_EQ(Entries(list), "BAC");
  EXPECT_EQ(list.Remove(&a), 1);
  EXPECT_EQ(list.IndexOf(&c), 1);
  // BAC less A is BC. Two nils at index 1 give B--C, AddNils appends a fifth entry, SetFirst turns
  // B into nil and SetLast puts D in the last slot: ---CD.
  list.InsertNils(1, 2);
  EXPECT_EQ(Entries(list), "B--C");
  list.AddNils(1);
  list.SetFirst(nullptr);
  list.SetLast(&d);
  EXPECT_EQ(Entries(list), "---CD");
  list.Pack();
  EXPECT_EQ(Entries(list), "CD");
  // A count of 0 removes nothing; (0, 1) then removes C.
  list.DeleteItems(0, 0);
  list.DeleteItems(0, 1);
  EXPECT_EQ(Entries(list), "D");
  EXPECT_EQ(list.Pop(), &d);
  // Pop on an empty list returns nullptr instead of failing.
  EXPECT_EQ(list.Pop(), nullptr) << "empty";

  T3DPersistentObjectList other;
  other.Add(&a);
  other.Add(&b);
  list.Add(&c);
  // The list holds only C, so A and B land at indexes 1 and 2 and the call returns 1; a null list
  // appends nothing and returns 0.
  EXPECT_EQ(list.AddObjects(&other), 1);
  EXPECT_EQ(list.AddObjects(nullptr), 0);
  EXPECT_EQ(Entries(list), "CAB");
  list.RemoveObjects(&other);
  EXPECT_EQ(Entries(list), "C");

  list.Add(&a);
  list.Add(&b);
  // The comparator returns an int whose sign orders the pair; y minus x sorts by descending Value:
  // C(3), B(2), A(1).
  list.Sort([](TObject* x, TObject* y) {
    return static_cast<TTestItem*>(y)->Value - static_cast<TTestItem*>(x)->Value;
  });
  EXPECT_EQ(Entries(list), "CBA");

  // Capacity: by GrowthDelta on single appends, exactly on bulk ones; a
  // capacity below Count lowers Count.
  list.SetCount(64);
  // SetCount(64) reaches exactly the reserved 64. The 65th Add grows the capacity by one delta to
  // 128, while SetCount(130) reserves exactly 130.
  EXPECT_EQ(list.Capacity(), 64);
  list.Add(&d);
  EXPECT_EQ(list.Capacity(), 128);
  list.SetCount(130);
  EXPECT_EQ(list.Capacity(), 130);
  // Lowering the capacity below Count cuts the list: only C and B are left.
  list.SetCapacity(2);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(Entries(list), "CB");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);

  // Indexes are checked: a programming error, not a crash.
  EXPECT_THROW(list.Get(0), EAssertionFailed);
  // Out-of-range indexes raise EAssertionFailed, and Error raises the list's own EListError.
  EXPECT_THROW(list.Delete(3), EAssertionFailed);
  EXPECT_THROW(list.Error(), EListError);
}

TEST_F(ObjectList, ReleasingOperations) {
  const int before = TTestItem::Live();
  {
    T3DPersistentObjectList list;
    for (const char* label : {"A", "B", "C", "D"}) list.Add(new TTestItem(0, label));
    // Entries 1 and 2 (B and C) are deleted and freed, so two of the four items are still alive.
    list.DeleteAndFreeItems(1, 2);
    EXPECT_EQ(Entries(list), "AD");
    EXPECT_EQ(TTestItem::Live(), before + 2);
    // A count that runs past the end is cut at the list's end, so only D is freed.
    list.DeleteAndFreeItems(1, 5);
    EXPECT_EQ(Entries(list), "A") << "within the list";
    list.Add(new TTestItem(0, "E"));
    list.Add(new TTestItem(0, "F"));
    // PopAndFree frees F and DeleteAndFree(0) frees A, which leaves E; RemoveAndFree then returns
    // E's index 0.
    list.PopAndFree();
    list.DeleteAndFree(0);
    EXPECT_EQ(Entries(list), "E");
    EXPECT_EQ(list.RemoveAndFree(list[0]), 0);
    EXPECT_EQ(TTestItem::Live(), before);
    list.Add(new TTestItem(0, "G"));
    list.Add(nullptr);
    // Clean frees every object, skips the nil entry and empties the list.
    list.Clean();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(TTestItem::Live(), before);
    // The list does not own what it holds.
    TTestItem kept;
    // kept is a stack object that the list still holds when the block ends, so the list's
    // destructor must not free its entries.
    list.Add(&kept);
  }
  auto freed = std::make_unique<T3DPersistentObjectList>();
  freed->Add(new TTestItem);
  // CleanFree frees the items and the list itself and resets the owning pointer to null.
  CleanFree(freed);
  EXPECT_EQ(freed, nullptr);
  EXPECT_EQ(TTestItem::Live(), before);
}

TEST_F(ObjectList, ArchiveBytes) {
  const std::string golden = Fixture("object_list.bin");
  // Fixture returns an empty string when the file gives nothing, and the assertion then stops the
  // test and names the file it expected.
  ASSERT_FALSE(golden.empty()) << "tests/gl/core/fixtures/object_list.bin";
  // A nil entry sits between the two items, 300 does not fit in one byte and the second label is
  // not plain ASCII, so the golden bytes cover each of these.
  TTestItem a(5, "A"), b(300, "Bé");
  T3DPersistentObjectList list;
  list.Add(&a);
  list.Add(nullptr);
  list.Add(&b);
  EXPECT_EQ(list.SaveToString(), golden);

  // Read into a list that held objects: they are released first.
  const int before = TTestItem::Live();
  // Loading over this list frees "old": the count rises by only 2, the two items read, and the nil
  // entry creates nothing.
  T3DPersistentObjectList read;
  read.Add(new TTestItem(0, "old"));
  std::vector<TObject*> created;
  read.LoadFromString(golden);
  EXPECT_EQ(TTestItem::Live(), before + 2);
  EXPECT_EQ(Entries(read), "A-Bé");
  EXPECT_EQ(static_cast<TTestItem*>(read[2])->Value, 300);
  // The event hears each object before it reads itself.
  foundation::TFluxMemoire stream(golden);
  // The second read, over the same bytes, frees the two items of the first read before creating
  // new ones, so the live count stays at before + 2.
  T3DBinaryReader reader(stream);
  read.ReadFromFilerWithEvent(reader, [&](TObject* o) {
    // The hook runs before the object reads its data, so the label is still empty.
    EXPECT_EQ(static_cast<TTestItem*>(o)->Label, "");
    created.push_back(o);
  });
  EXPECT_EQ(created.size(), 2u);
  EXPECT_EQ(TTestItem::Live(), before + 2);
  read.Clean();
  // A plain read calls the list's own AfterObjectCreatedByReader.
  struct TCountingList : T3DPersistentObjectList {
    // Only real objects trigger the hook; the nil entry of the golden archive does not, so the
    // count is 2.
    int created = 0;
    void AfterObjectCreatedByReader(TObject*) override { ++created; }
  } counting;
  counting.LoadFromString(golden);
  EXPECT_EQ(counting.created, 2);
  counting.Clean();

  // An object that is not persistent is written as nil, never its address.
  T3DColor colour;
  // A T3DColor is not a persistent object, so the expected bytes hold no address.
  T3DPersistentObjectList foreign;
  foreign.Add(&colour);
  EXPECT_EQ(foreign.SaveToString(), std::string("\x02\x00\x01\x08\x02\x00\x00", 7));
  // An integer entry read back is nil.
  read.LoadFromString(std::string("\x02\x00\x01\x09\x04\x78\x56\x34\x12\x00", 10));
  // The entry tagged as an integer gives one nil entry and does not fail the load.
  ASSERT_EQ(read.Count(), 1);
  EXPECT_EQ(read[0], nullptr);
}

TEST_F(ObjectList, RefusedArchives) {
  struct Refusal {
    const char* name;
    std::string bytes;
    const char* message;
  };
  // Each archive must be refused with exactly this message; one that loads counts as a failure,
  // and Clean frees whatever was read before the refusal.
  const Refusal refusals[] = {
      {"version 3", std::string("\x02\x03\x01\x00", 4), "T3DPersistentObjectListUnknown archive version: 3"},
      {"a class index outside the table", std::string("\x02\x00\x01\x02\x00\x02\x05", 7), "Broken ObjectList archive"},
      {"a negative class index", std::string("\x02\x00\x01\x02\xFF", 5), "Broken ObjectList archive"},
      {"an unknown tag", std::string("\x02\x00\x01\x05", 4), "Broken ObjectList archive"},
      {"an unregistered class", std::string("\x02\x00\x01", 3) + "\x06\x04TFoo", "Class TFoo not found"},
      {"a class that is not a persistent object", std::string("\x02\x00\x01", 3) + "\x06\x0FT3DCoordinates3",
       "Broken ObjectList archive"},
      {"no list", std::string("\x02\x00\x02\x00", 4), "T3DBinaryReader, read type error"},
  };
  for (const Refusal& r : refusals) {
    T3DPersistentObjectList list;
    try {
      list.LoadFromString(r.bytes);
      ADD_FAILURE() << r.name << " accepted";
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), r.message) << r.name;
    }
    list.Clean();
  }

  // Lists in lists: read to a depth, refused beyond it; a list cut short
  // inside another releases what it had read.
  auto nested = [](int depth) {
    // Each list names its classes afresh.
    const std::string list = std::string("\x02\x00\x01", 3) + "\x06\x17T3DPersistentObjectList";
    // Each level opens a list holding the next one; the innermost list holds one TTestItem, and
    // depth + 1 zero bytes follow, one for each list begun.
    std::string bytes;
    for (int i = 0; i < depth; ++i) bytes += list;
    bytes += std::string("\x02\x00\x01", 3) + "\x06\x09TTestItem" + std::string("\x02\x01\x12\x00\x00\x00\x00", 7);
    return bytes + std::string(static_cast<size_t>(depth) + 1, '\x00');
  };
  const int live = TTestItem::Live();
  // Up to MaxNesting - 1 levels are accepted: the outer list has one entry and exactly one item
  // exists. ReleaseObjectTree frees the nested lists together with the item.
  for (int depth : {1, 100, T3DVirtualReader::MaxNesting - 1}) {
    T3DPersistentObjectList list;
    list.LoadFromString(nested(depth));
    EXPECT_EQ(list.Count(), 1) << depth;
    EXPECT_EQ(TTestItem::Live(), live + 1) << depth;
    ReleaseObjectTree(list);
  }
  // From MaxNesting on, including a string 100000 levels deep, the load stops with EReadError, and
  // whatever had been built is still released by ReleaseObjectTree.
  for (int depth : {T3DVirtualReader::MaxNesting, 100000}) {
    T3DPersistentObjectList list;
    try {
      list.LoadFromString(nested(depth));
      ADD_FAILURE() << depth;
    } catch (const EReadError& e) {
      EXPECT_STREQ(e.what(), "Archive nested too deeply");
    }
    ReleaseObjectTree(list);
  }
  {
    T3DPersistentObjectList list;
    const std::string deep = nested(5);
    // Dropping the last three bytes cuts the innermost lists short; the live count checked below
    // shows that the items already read were freed.
    EXPECT_THROW(list.LoadFromString(deep.substr(0, deep.size() - 3)), EReadError);
    ReleaseObjectTree(list);
  }
  EXPECT_EQ(TTestItem::Live(), live);

  // Every truncation and seeded byte flips of a valid archive: a reader
  // error, never a crash, and never more entries than bytes.
  const std::string golden = Fixture("object_list.bin");
  const int before = TTestItem::Live();
  // Every strict prefix is refused, from the empty string up to one byte short of the whole
  // archive.
  for (size_t n = 0; n < golden.size(); ++n) {
    T3DPersistentObjectList list;
    EXPECT_THROW(list.LoadFromString(golden.substr(0, n)), Exception) << "cut at " << n;
    list.Clean();
  }
  // The fixed seed makes the flips repeat from run to run. Each pass changes 1, 2 or 3 bytes (1 +
  // k % 3), and errors are swallowed because only a bounded count and no leak are required.
  std::mt19937 random(143);
  for (int k = 0; k < 2000; ++k) {
    std::string bytes = golden;
    for (int flips = 1 + k % 3; flips > 0; --flips)
      bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
    T3DPersistentObjectList list;
    try {
      list.LoadFromString(bytes);
    } catch (const Exception&) {
    }
    EXPECT_LE(list.Count(), static_cast<int>(bytes.size()));
    ReleaseObjectTree(list);
  }
  EXPECT_EQ(TTestItem::Live(), before);
}

TEST(PersistentObject, SaveLoadAndAssign) {
  TSigned s;
  s.Value = 1234;
  const std::string bytes = s.SaveToString();
  // The signature comes first, then the value: 1234 is 0x04D2, which appears as D2 04 after the
  // byte 03.
  EXPECT_EQ(bytes, std::string("SIG1\x03\xD2\x04", 7));
  TSigned t;
  t.LoadFromString(bytes);
  EXPECT_EQ(t.Value, 1234);
  t.Value = 7;
  try {
    // A wrong signature is refused before any data is read, so Value keeps its 7.
    t.LoadFromString(std::string("SIG2\x03\xD2\x04", 7));
    FAIL();
  } catch (const EInvalidFileSignature& e) {
    EXPECT_STREQ(e.what(), "Invalid file signature");
  }
  EXPECT_EQ(t.Value, 7) << "no data read";
  // A string shorter than the signature is also refused as an invalid signature.
  EXPECT_THROW(t.LoadFromString("SI"), EInvalidFileSignature);

  // Assign and clones go through an archive; unrelated classes refuse.
  TSigned u;
  // Assign copies the value through an archive; a TTestItem is not a TSigned, so assigning one
  // raises EConvertError.
  u.Assign(&s);
  EXPECT_EQ(u.Value, 1234);
  auto clone = s.CreateClone();
  EXPECT_EQ(dynamic_cast<TSigned&>(*clone).Value, 1234);
  TTestItem item;
  EXPECT_THROW(u.Assign(&item), EConvertError);

  // Files: written whole, or not at all.
  testsupport::DossierTemp folder;
  // The temporary folder gives real paths. Saving into a subfolder that does not exist raises
  // EFCreateError, opening an absent file raises EFOpenError, and the file written holds exactly
  // the SaveToString bytes.
  const std::string path = folder.Fichier("s.bin");
  s.SaveToFile(path);
  TSigned fromFile;
  fromFile.LoadFromFile(path);
  EXPECT_EQ(fromFile.Value, 1234);
  EXPECT_THROW(s.SaveToFile(folder.Fichier("missing/s.bin")), EFCreateError);
  EXPECT_THROW(fromFile.LoadFromFile(folder.Fichier("absent.bin")), EFOpenError);
  EXPECT_EQ(testsupport::LitOctets(path), bytes);

  // A descendant that forgot its virtual constructor is a programming error.
  struct TForgetful : T3DPersistentObject {};
  // TForgetful inherits CreateNew without overriding it, so CreateClone fails an assertion.
  TForgetful forgetful;
  EXPECT_THROW(forgetful.CreateClone(), EAssertionFailed);
}
