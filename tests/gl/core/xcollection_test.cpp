// Collections of items of several classes: the rules of addition, the moves
// between collections, and the collection stream against the bytes that
// fixtures/make_fixtures.py writes from the stream's layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/flux.h"
#include "gl/core/classes.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/filers.h"
#include "gl/core/xcollection.h"
#include "tests/gl/core/fixture_bytes.h"
#include "tests/gl/core/xcollection_streams.h"

using namespace gl;
using namespace std::string_literals;
using gltest::Fixture;
using gltest::Hex;
using gltest::ReadCollection;
using gltest::WriteCollection;

namespace {

// Counts its living objects and its Loaded calls.
class TTestBehaviour : public TXCollectionItem {
 public:
  using Inherited = TXCollectionItem;
  // The count lives in a function-local static reached through Live(), which returns a reference
  // so the constructor and destructor adjust it. Tests compare it with a value read at their
  // start.
  TTestBehaviour() { ++Live(); }
  ~TTestBehaviour() override { --Live(); }
  static std::string FriendlyName() { return "Test behaviour"; }
  static std::string FriendlyDescription() { return "A behaviour of the tests"; }
  // Counts calls, so AssignLoadedAndNamePaths can see that the collection's Loaded reached the
  // item.
  void Loaded() override { ++loaded; }
  static int& Live() {
    static int live = 0;
    return live;
  }
  int loaded = 0;
};

class TTestEffect : public TXCollectionItem {
 public:
  using Inherited = TXCollectionItem;
  // Only a friendly name is given; ItemClassesAndCreation shows that the class's description falls
  // back to it.
  static std::string FriendlyName() { return "Test effect"; }
};

class TUniqueItem : public TXCollectionItem {
 public:
  using Inherited = TXCollectionItem;
  static std::string FriendlyName() { return "Unique"; }
  // TDerivedUnique inherits this. CanAdd refuses a unique class, or one derived from it, while a
  // related item is held, as AdditionRules checks.
  static bool UniqueItem() { return true; }
};

// Unique too, by inheritance.
class TDerivedUnique : public TUniqueItem {
 public:
  using Inherited = TUniqueItem;
  static std::string FriendlyName() { return "Derived unique"; }
};

class TBehaviours;

// Refuses the collections of behaviours.
class TPickyItem : public TXCollectionItem {
 public:
  using Inherited = TXCollectionItem;
  static std::string FriendlyName() { return "Picky"; }
  // Defined after TBehaviours so that the dynamic_cast sees the complete type.
  static bool CanAddTo(const TXCollection& collection);
};

// A collection holding behaviours only.
class TBehaviours : public TXCollection {
 public:
  using TXCollection::TXCollection;
  // Restricts the collection to TTestBehaviour: Add and GetOrCreate of a TTestEffect throw
  // EAssertionFailed.
  TXCollectionItemClass ItemsClass() const override { return XClass<TTestBehaviour>(); }
};

bool TPickyItem::CanAddTo(const TXCollection& collection) {
  // Accepts any collection except a TBehaviours or one derived from it; dynamic_cast gives null
  // for every other class.
  return dynamic_cast<const TBehaviours*>(&collection) == nullptr;
}

// The item classes in a collection, in order, with their names.
std::string Contents(const TXCollection& c) {
  // Joins ClassName:Name pairs with ", ". An empty collection gives an empty string, and an
  // unnamed item ends with the colon.
  std::string s;
  for (int i = 0; i < c.Count(); ++i)
    s += (i ? ", " : "") + c.Items(i)->ClassType()->ClassName + ":" + c.Items(i)->Name();
  return s;
}

class XCollection : public ::testing::Test {
 protected:
  // The member guard is built before the body runs, so these registrations are undone when the
  // guard goes with the fixture, as Registry shows for an inner guard. TPickyItem and
  // TDerivedUnique stay unregistered.
  XCollection() {
    RegisterXCollectionItemClass(XClass<TTestBehaviour>());
    RegisterXCollectionItemClass(XClass<TTestEffect>());
    RegisterXCollectionItemClass(XClass<TUniqueItem>());
  }
  GardeContexteGlCore guard_;
};

TEST_F(XCollection, ItemClassesAndCreation) {
  TXCollectionItemClass behaviour = XClass<TTestBehaviour>();
  EXPECT_EQ(behaviour->ClassName, "TTestBehaviour");
  EXPECT_EQ(behaviour->FriendlyDescription(), "A behaviour of the tests");
  EXPECT_EQ(XClass<TTestEffect>()->FriendlyDescription(), "Test effect") << "the class's own friendly name";
  EXPECT_EQ(behaviour->ItemCategory(), "");
  EXPECT_TRUE(XClass<TDerivedUnique>()->UniqueItem()) << "inherited";
  EXPECT_TRUE(XClass<TDerivedUnique>()->InheritsFrom(XClass<TUniqueItem>()));
  EXPECT_FALSE(XClass<TUniqueItem>()->InheritsFrom(XClass<TDerivedUnique>()));

  TXCollection c;
  // Create both makes the item and adds it to c, naming it after the friendly name.
  TXCollectionItem* item = behaviour->Create(c);
  EXPECT_EQ(item->Name(), "Test behaviour") << "named by its class";
  EXPECT_EQ(item->Owner(), &c);
  EXPECT_EQ(c.Count(), 1);
  // A free item belongs to no collection, so its index is -1 and the caller owns it.
  std::unique_ptr<TXCollectionItem> free = XClass<TTestEffect>()->CreateFree();
  EXPECT_EQ(free->Owner(), nullptr);
  EXPECT_EQ(free->Index(), -1);
  // The base class has no friendly name, so making a free one throws EAbstractError.
  EXPECT_THROW(XClass<TXCollectionItem>()->CreateFree(), EAbstractError) << "the base class has no friendly name";
}

// The four rules of CanAdd, and the refusal at creation, which makes
// nothing.
TEST_F(XCollection, AdditionRules) {
  TXCollection c;
  XClass<TUniqueItem>()->Create(c);
  EXPECT_FALSE(c.CanAdd(XClass<TUniqueItem>())) << "a unique class twice";
  EXPECT_FALSE(c.CanAdd(XClass<TDerivedUnique>())) << "a class derived from a unique item's";
  EXPECT_TRUE(c.CanAdd(XClass<TTestEffect>())) << "an unrelated class";
  const int live = TTestBehaviour::Live();
  try {
    // The refused creation throws with the class and collection names and leaves the count at one.
    XClass<TUniqueItem>()->Create(c);
    ADD_FAILURE() << "a second unique item was made";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Addition of TUniqueItem to TXCollection rejected.");
  }
  EXPECT_EQ(c.Count(), 1);
  EXPECT_EQ(TTestBehaviour::Live(), live);

  TXCollection derived;
  XClass<TDerivedUnique>()->Create(derived);
  EXPECT_FALSE(derived.CanAdd(XClass<TUniqueItem>())) << "a unique class whose descendant is held";
  // Once the unique item has gone (moved, then deleted), its class is
  // welcome again.
  TXCollection spare;
  // Adding another collection's item moves it, so derived no longer holds a unique item, while
  // spare refuses one until it deletes its own.
  spare.Add(derived.Items(0));
  EXPECT_TRUE(derived.CanAdd(XClass<TUniqueItem>()));
  EXPECT_FALSE(spare.CanAdd(XClass<TUniqueItem>()));
  spare.Delete(0);
  EXPECT_TRUE(spare.CanAdd(XClass<TUniqueItem>()));

  TBehaviours behaviours;
  TXCollection plain;
  EXPECT_FALSE(behaviours.CanAdd(XClass<TPickyItem>())) << "the class refuses the collection";
  EXPECT_TRUE(plain.CanAdd(XClass<TPickyItem>()));
  std::unique_ptr<TXCollectionItem> effect = XClass<TTestEffect>()->CreateFree();
  // Both direct addition and GetOrCreate refuse a class outside TTestBehaviour, leaving the
  // collection empty.
  EXPECT_THROW(behaviours.Add(effect.get()), EAssertionFailed) << "outside the collection's item class";
  EXPECT_THROW(behaviours.GetOrCreate(XClass<TTestEffect>()), EAssertionFailed);
  EXPECT_EQ(behaviours.Count(), 0);
}

TEST_F(XCollection, OwnershipMovesAndOrder) {
  const int live = TTestBehaviour::Live();
  {
    TXCollection a, b;
    TXCollectionItem* first = XClass<TTestBehaviour>()->Create(a);
    TXCollectionItem* second = XClass<TTestEffect>()->Create(a);
    TXCollectionItem* third = XClass<TTestBehaviour>()->Create(a);
    first->SetName("first");
    second->SetName("second");
    third->SetName("third");

    // MoveUp at index 0 and MoveDown at the last index leave the order unchanged.
    first->MoveUp();
    third->MoveDown();
    EXPECT_EQ(Contents(a), "TTestBehaviour:first, TTestEffect:second, TTestBehaviour:third")
        << "the first up and the last down change nothing";
    second->MoveUp();
    EXPECT_EQ(second->Index(), 0);
    second->MoveDown();
    EXPECT_EQ(second->Index(), 1);

    EXPECT_EQ(a.IndexOfName("third"), 2);
    EXPECT_EQ(a.IndexOfName("Third"), -1) << "names compare exactly";
    EXPECT_EQ(a.IndexOfClass(XClass<TTestEffect>()), 1);
    EXPECT_EQ(a.GetByClass(XClass<TUniqueItem>()), nullptr);
    // IndexOfClass matches descendants, so the base class finds the item at 0.
    EXPECT_EQ(a.IndexOfClass(XClass<TXCollectionItem>()), 0) << "descendants count";
    // GetOrCreate returns the held item of that class instead of making another.
    EXPECT_EQ(a.GetOrCreate(XClass<TTestEffect>()), second) << "the one held";

    // Add of another collection's item moves it.
    EXPECT_EQ(b.Add(third), 0);
    EXPECT_EQ(third->Owner(), &b);
    EXPECT_EQ(a.Count(), 2);
    EXPECT_EQ(b.Count(), 1);
    // Remove ignores an item held by another collection.
    b.Remove(first);
    EXPECT_EQ(a.Count(), 2) << "Remove of another collection's item does nothing";

    // Delete releases the item and shifts the later ones.
    a.Delete(0);
    EXPECT_EQ(TTestBehaviour::Live(), live + 1);
    EXPECT_EQ(Contents(a), "TTestEffect:second");
    EXPECT_EQ(second->Index(), 0);
    EXPECT_THROW(a.Delete(1), EAssertionFailed);

    // An item released by its holder leaves the list.
    TXCollectionItem* made = b.GetOrCreate(XClass<TTestEffect>());
    EXPECT_EQ(b.Count(), 2);
    // Deleting an owned item directly takes it out of its collection's list.
    delete made;
    EXPECT_EQ(Contents(b), "TTestBehaviour:third");

    // A free item handed over belongs to the collection.
    EXPECT_EQ(b.Add(XClass<TTestBehaviour>()->CreateFree().release()), 1);
  }
  // When a and b leave scope they free their items, the handed-over one included, so the count
  // returns to its start.
  EXPECT_EQ(TTestBehaviour::Live(), live) << "the collections released their items";
}

TEST_F(XCollection, AssignLoadedAndNamePaths) {
  TComponent cube(nullptr);
  cube.SetName("Cube1");
  // Owned by the component Cube1, the collection's path is the component's name joined to
  // "XCollection", and an item's path adds its index in brackets. Without an owner each path is
  // the class name.
  TXCollection source(&cube);
  XClass<TTestEffect>()->Create(source)->SetName("fog");
  XClass<TTestBehaviour>()->Create(source)->SetName("spin");
  EXPECT_EQ(source.GetNamePath(), "Cube1.XCollection");
  EXPECT_EQ(source.Items(1)->GetNamePath(), "Cube1.XCollection[1]");
  EXPECT_EQ(TXCollection().GetNamePath(), "TXCollection");
  EXPECT_EQ(XClass<TTestEffect>()->CreateFree()->GetNamePath(), "TTestEffect");

  TXCollection copy;
  XClass<TUniqueItem>()->Create(copy);
  // Assign drops the held TUniqueItem and copies each source item as a new object owned by copy,
  // keeping class, name and order.
  copy.Assign(&source);
  EXPECT_EQ(Contents(copy), "TTestEffect:fog, TTestBehaviour:spin");
  EXPECT_NE(copy.Items(0), source.Items(0));
  EXPECT_EQ(copy.Items(0)->Owner(), &copy);

  // Loaded is passed on to the items: the behaviour at index 1 counts one call.
  copy.Loaded();
  EXPECT_EQ(static_cast<TTestBehaviour*>(copy.Items(1))->loaded, 1);

  TBehaviours other;
  // Assign accepts only a collection of the same class; a null source empties the collection.
  EXPECT_THROW(other.Assign(&source), EConvertError) << "only a collection of the same class";
  copy.Assign(nullptr);
  EXPECT_EQ(copy.Count(), 0);
}

// The stream written, against the script's bytes, and read back.
TEST_F(XCollection, StreamsAgainstScriptBytes) {
  TXCollection empty;
  // The empty collection's stream is checked against both literal bytes and the script's fixture;
  // its archive version is 1.
  EXPECT_EQ(Hex(WriteCollection(empty), " "), "04 58 43 4F 4C 02 01 02 00");
  EXPECT_EQ(WriteCollection(empty), Fixture("xcollection_empty.bin"));
  EXPECT_EQ(empty.ArchiveVersion(), 1);

  TXCollection c;
  XClass<TTestBehaviour>()->Create(c)->SetName("un");
  XClass<TTestEffect>()->Create(c)->SetName("deux");
  XClass<TTestBehaviour>()->Create(c)->SetName("trois é");
  EXPECT_EQ(Hex(WriteCollection(c)), Hex(Fixture("xcollection_items.bin")))
      << "a class named once, then its index";

  struct Case {
    const char* fixture;
    int32_t version;
    const char* contents;
  };
  const Case cases[] = {
      {"xcollection_empty.bin", 1, ""},
      {"xcollection_old.bin", 0, ""},
      {"xcollection_items.bin", 1, "TTestBehaviour:un, TTestEffect:deux, TTestBehaviour:trois é"},
  };
  // Each read begins with a TUniqueItem already held. Reading releases it, so only the stream's
  // items remain, and the old fixture reads as archive version 0.
  for (const Case& k : cases) {
    TXCollection read;
    XClass<TUniqueItem>()->Create(read);
    ReadCollection(read, Fixture(k.fixture));
    EXPECT_EQ(read.ArchiveVersion(), k.version) << k.fixture;
    EXPECT_EQ(Contents(read), k.contents) << k.fixture << ": the former items are released";
  }
}

// A stream the collection cannot hold stops with its message, keeping the
// items read before it, not the one whose record failed.
TEST_F(XCollection, RefusedStreams) {
  const std::string items = Fixture("xcollection_items.bin");
  const std::string header = "\x04XCOL\x02\x01";
  // The bytes of the first item record, cut from the items fixture; the assertion checks that the
  // slice starts with the two bytes opening that record.
  const std::string first = items.substr(9, 16 + 2 + 9);  // TTestBehaviour "un"
  ASSERT_EQ(first.substr(0, 2), "\x06\x0E");
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
    const char* kept;
  };
  // A record naming a class that is never registered, used by the first case.
  const std::string named = std::string("\x06\x07TUnseen") + "\x02\x00\x12\x00\x00\x00\x00"s;
  const Case cases[] = {
      {"unregistered class", header + "\x02\x01"s + named,
       "Class TUnseen unknown. Add the relevant unit to your \"uses\".", ""},
      {"class index beyond the names", header + "\x02\x02"s + first + "\x02\x01\x02\x00\x12\x00\x00\x00\x00"s,
       "Invalid classlistIndex: 1", "TTestBehaviour:un"},
      {"negative class index", header + "\x02\x01\x02\xFF\x02\x00\x12\x00\x00\x00\x00"s,
       "Invalid classlistIndex: -1", ""},
      {"count beyond the data", header + "\x04\xFF\xFF\xFF\x7F"s + first, "Corrupt item count: 2147483647", ""},
      {"negative count", header + "\x02\xFF"s, "Corrupt item count: -1", ""},
      {"unique class twice",
       header + "\x02\x02\x06\x0BTUniqueItem\x02\x00\x12\x00\x00\x00\x00\x02\x00\x02\x00\x12\x00\x00\x00\x00"s,
       "Addition of TUniqueItem to TXCollection rejected.", "TUniqueItem:"},
      {"item record of version 1", header + "\x02\x01"s + first.substr(0, 16) + "\x02\x01\x12\x00\x00\x00\x00"s,
       "TTestBehaviourUnknown archive version: 1", ""},
      {"cut in a name", items.substr(0, items.size() - 3), "Stream read error",
       "TTestBehaviour:un, TTestEffect:deux"},
  };
  // Each case reads into a fresh collection, and the thrown message is compared in full. Then the
  // items left are compared: those read before the failing record stay, so the class-index case
  // keeps "un" and the cut stream keeps the first two items.
  for (const Case& k : cases) {
    TXCollection c;
    try {
      ReadCollection(c, k.bytes);
      ADD_FAILURE() << k.name << ": read";
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), k.message) << k.name;
    }
    EXPECT_EQ(Contents(c), k.kept) << k.name;
  }
}

TEST_F(XCollection, Registry) {
  // Lookup by name is exact: the lower-case name finds nothing.
  EXPECT_EQ(FindXCollectionItemClassByName("TTestEffect"), XClass<TTestEffect>());
  EXPECT_EQ(FindXCollectionItemClassByName("ttesteffect"), nullptr) << "case counts";
  // Registering an already registered class adds no second entry, so one Unregister removes it.
  RegisterXCollectionItemClass(XClass<TTestEffect>());
  UnregisterXCollectionItemClass(XClass<TTestEffect>());
  EXPECT_EQ(FindXCollectionItemClassByName("TTestEffect"), nullptr) << "registered once, gone at once";
  {
    // The inner guard undoes the registration made under it when it leaves scope.
    GardeContexteGlCore inner;
    RegisterXCollectionItemClass(XClass<TDerivedUnique>());
  }
  EXPECT_EQ(FindXCollectionItemClassByName("TDerivedUnique"), nullptr) << "the guard puts the registry back";
}

}  // namespace
