// Change notification along owner chains, the class library's components
// and collections, and the class registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gl/core/base_classes.h"
#include "gl/core/color.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"

using namespace gl;

namespace {

// Who was told, naming which sender, in order.
struct Journal {
  std::vector<std::string> lines;
  void Note(const std::string& who, TObject* sender) { lines.push_back(who + " <- " + Name(sender)); }
  static std::string Name(TObject* o) {
    if (!o) return "nil";
    if (auto* c = dynamic_cast<TComponent*>(o); c && !c->Name().empty()) return c->Name();
    return o->ClassName();
  }
};

class TSubObject : public T3DUpdateAbleObject {
 public:
  TSubObject(TPersistent* owner, Journal& journal) : T3DUpdateAbleObject(owner), journal_(journal) {}
  void NotifyChange(TObject* sender) override {
    journal_.Note("sub-object", sender);
    T3DUpdateAbleObject::NotifyChange(sender);
  }

 private:
  Journal& journal_;
};

class TRecordingComponent : public T3DUpdateAbleComponent {
 public:
  TRecordingComponent(TComponent* owner, const std::string& name, Journal& journal)
      : T3DUpdateAbleComponent(owner), journal_(journal) {
    SetName(name);
  }
  void NotifyChange(TObject* sender) override {
    journal_.Note(Name(), sender);
    T3DUpdateAbleComponent::NotifyChange(sender);
  }

 private:
  Journal& journal_;
};

// An owner of neither kind.
class TPlainOwner : public TPersistent {};

}  // namespace

TEST(Notification, BatchesAndSilentUpdates) {
  Journal journal;
  auto owner = std::make_unique<TRecordingComponent>(nullptr, "owner", journal);
  T3DUpdateAbleObject object(owner.get());
  int events = 0;
  object.SetOnNotifyChange([&](TObject* sender) {
    EXPECT_EQ(sender, &object);
    ++events;
  });

  object.NotifyChange(nullptr);
  EXPECT_EQ(journal.lines, std::vector<std::string>{"owner <- T3DUpdateAbleObject"}) << "names itself, not the sender";
  EXPECT_EQ(events, 1);

  journal.lines.clear();
  object.BeginUpdate();
  object.BeginUpdate();
  object.NotifyChange(&object);
  object.EndUpdate();
  EXPECT_TRUE(journal.lines.empty()) << "a notice inside an update reaches nobody";
  EXPECT_EQ(events, 1);
  object.EndUpdate();
  EXPECT_EQ(journal.lines, std::vector<std::string>{"owner <- T3DUpdateAbleObject"}) << "one notice for the batch";
  EXPECT_EQ(events, 2);
  EXPECT_EQ(object.Updating(), 0);

  try {
    object.EndUpdate();
    FAIL() << "an unbalanced EndUpdate passed";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Echec de l'assertion");
    EXPECT_EQ(e.File(), "base_classes.cpp");
  }
  EXPECT_EQ(object.Updating(), 0);

  // An owner of neither kind hears nothing; the event still fires.
  TPlainOwner plain;
  T3DUpdateAbleObject orphan(&plain);
  int orphanEvents = 0;
  orphan.SetOnNotifyChange([&](TObject*) { ++orphanEvents; });
  orphan.NotifyChange(nullptr);
  EXPECT_EQ(orphanEvents, 1);
}

TEST(Notification, RareEventsHoldNothingUntilGiven) {
  // A handler slot reads as the std::function it stands for: empty until
  // given, emptied by an empty handler, copied apart, called with its
  // arguments.
  TRareEvent<TNotifyEvent> slot;
  EXPECT_FALSE(slot);
  EXPECT_FALSE(slot.Get());
  TObject* heard = nullptr;
  slot = [&heard](TObject* sender) { heard = sender; };
  ASSERT_TRUE(slot);
  TObject sender;
  slot(&sender);
  EXPECT_EQ(heard, &sender);
  TRareEvent<TNotifyEvent> copy = slot;
  slot = TNotifyEvent();
  EXPECT_FALSE(slot) << "an empty handler leaves the slot empty";
  ASSERT_TRUE(copy);
  copy(nullptr);
  EXPECT_EQ(heard, nullptr);

  // The change notice of a sub-object is such a slot.
  T3DUpdateAbleObject object;
  EXPECT_FALSE(object.OnNotifyChange());
  int events = 0;
  object.SetOnNotifyChange([&](TObject*) { ++events; });
  object.NotifyChange(nullptr);
  EXPECT_EQ(events, 1);
  object.SetOnNotifyChange(nullptr);
  object.NotifyChange(nullptr);
  EXPECT_EQ(events, 1);
}

TEST(Notification, OwnerChains) {
  Journal journal;
  auto top = std::make_unique<TRecordingComponent>(nullptr, "top", journal);
  auto* middle = new TRecordingComponent(top.get(), "middle", journal);
  TSubObject sub(middle, journal);
  // One notice per hop, each naming its sender.
  T3DUpdateAbleObject leaf(&sub);
  leaf.NotifyChange(nullptr);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"sub-object <- T3DUpdateAbleObject", "middle <- TSubObject",
                                                     "top <- middle"}));

  // A colour tells an owner that hears notices, then runs the update-able
  // object's rules: an update-able owner is told twice.
  journal.lines.clear();
  T3DColor colour(&sub);
  colour.SetColor(clrWhite);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"sub-object <- T3DColor", "middle <- TSubObject", "top <- middle",
                                                     "sub-object <- T3DColor", "middle <- TSubObject",
                                                     "top <- middle"}));
  journal.lines.clear();
  T3DColor onComponent(middle);
  onComponent.SetRed(0.5f);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"middle <- T3DColor", "top <- middle", "middle <- T3DColor",
                                                     "top <- middle"}));
}

TEST(Notification, NotifyCollection) {
  Journal journal;
  auto owner = std::make_unique<TRecordingComponent>(nullptr, "owner", journal);
  auto itemClass = [](TCollection* c) { return new TCollectionItem(c); };
  TGNotifyCollection collection(owner.get(), itemClass);
  collection.Add();
  EXPECT_EQ(journal.lines, std::vector<std::string>{"owner <- TGNotifyCollection"});
  journal.lines.clear();
  collection.BeginUpdate();
  collection.Add();
  collection.Add();
  collection.Delete(0);
  EXPECT_TRUE(journal.lines.empty());
  collection.EndUpdate();
  EXPECT_EQ(journal.lines, std::vector<std::string>{"owner <- TGNotifyCollection"}) << "one notice for the batch";

  // Owned by something else: no event until one is given.
  TPlainOwner plain;
  TGNotifyCollection silent(&plain, itemClass);
  EXPECT_FALSE(silent.OnNotifyChange());
  silent.Add();
  int events = 0;
  silent.SetOnNotifyChange([&](TObject* sender) {
    EXPECT_EQ(sender, &silent);
    ++events;
  });
  silent.Add();
  EXPECT_EQ(events, 1);
  EXPECT_EQ(silent.GetOwner(), &plain);
}

TEST(ClassLibrary, CollectionItems) {
  TCollection collection([](TCollection* c) { return new TCollectionItem(c); });
  TCollectionItem* a = collection.Add();
  TCollectionItem* b = collection.Add();
  TCollectionItem* c = collection.Insert(0);
  EXPECT_EQ(a->ID(), 0);
  EXPECT_EQ(b->ID(), 1);
  EXPECT_EQ(c->ID(), 2);
  EXPECT_EQ(c->Index(), 0);
  EXPECT_EQ(a->Index(), 1);
  delete b;  // an item deleted leaves its collection
  EXPECT_EQ(collection.Count(), 2);
  EXPECT_EQ(collection.FindItemID(1), nullptr);
  EXPECT_EQ(collection.Add()->ID(), 3) << "IDs are never reused";
  collection.Clear();
  EXPECT_EQ(collection.Count(), 0);
  EXPECT_EQ(collection.NextID(), 4);
}

TEST(ClassLibrary, ComponentsAndFreeNotifications) {
  struct TWatcher : TComponent {
    explicit TWatcher(TComponent* owner) : TComponent(owner) {}
    std::vector<TComponent*> removed;
    void Notification(TComponent* c, TOperation op) override {
      if (op == TOperation::opRemove) removed.push_back(c);
      TComponent::Notification(c, op);
    }
  };
  auto root = std::make_unique<TComponent>(nullptr);
  auto* child = new TComponent(root.get());
  auto* grandchild = new TComponent(child);
  EXPECT_EQ(root->ComponentCount(), 1);
  EXPECT_EQ(grandchild->Owner(), child);

  // A watcher elsewhere hears when a component it watches goes.
  TWatcher watcher(nullptr);
  watcher.FreeNotification(grandchild);
  delete grandchild;
  EXPECT_EQ(watcher.removed, std::vector<TComponent*>{grandchild});
  EXPECT_EQ(child->ComponentCount(), 0);

  // And the watched component hears when the watcher goes.
  auto watched = std::make_unique<TWatcher>(nullptr);
  {
    TWatcher shortLived(nullptr);
    watched->FreeNotification(&shortLived);
  }
  EXPECT_EQ(watched->removed.size(), 1u);

  // Owned components go with their owner, marked as destroyed first.
  struct TMarked : TComponent {
    TMarked(TComponent* owner, bool& destroying) : TComponent(owner), destroying_(destroying) {}
    ~TMarked() override { destroying_ = ComponentState().Contient(TComponentStateItem::csDestroying); }
    bool& destroying_;
  };
  bool sawDestroying = false;
  new TMarked(child, sawDestroying);
  root.reset();
  EXPECT_TRUE(sawDestroying);

  TComponent loading(nullptr);
  loading.IncludeState(TComponentStateItem::csLoading);
  loading.Loaded();
  EXPECT_FALSE(loading.ComponentState().Contient(TComponentStateItem::csLoading));
}

TEST(ClassLibrary, OwnerNoticesReachOnlyTheComponentsThatListen) {
  // Writes "<name> +<inserted>" or "<name> -<removed>" for each notice.
  struct THearing : TComponent {
    THearing(TComponent* owner, const std::string& name, std::vector<std::string>& log, bool listens)
        : TComponent(owner), log_(log) {
      SetName(name);
      if (listens) HearOwnerNotices();
    }
    void Notification(TComponent* c, TOperation op) override {
      log_.push_back(Name() + (op == TOperation::opInsert ? " +" : " -") + (c ? c->Name() : "nil"));
      TComponent::Notification(c, op);
    }
    std::vector<std::string>& log_;
  };
  const auto named = [](TComponent* owner, const std::string& name) {
    auto* c = new TComponent(nullptr);
    c->SetName(name);
    owner->InsertComponent(c);
    return c;
  };
  std::vector<std::string> log;
  TComponent root(nullptr);
  new THearing(&root, "silent", log, false);
  TComponent* middle = named(&root, "middle");
  new THearing(middle, "deep", log, true);
  new THearing(&root, "near", log, true);

  // The listeners hear, from the last, down through an owner that does not
  // listen itself; the silent one hears nothing.
  log.clear();
  named(&root, "a");
  TComponent* b = named(&root, "b");
  delete b;
  EXPECT_EQ(log, (std::vector<std::string>{"near +a", "deep +a", "near +b", "deep +b", "near -b", "deep -b"}));

  // Many components added and freed under one owner: each notice reaches the
  // two listeners only, never the silent sibling nor the new components.
  log.clear();
  {
    TComponent crowd(nullptr);
    root.InsertComponent(&crowd);
    for (int i = 0; i < 2000; ++i) new THearing(&crowd, "quiet", log, false);
    root.RemoveComponent(&crowd);
  }
  EXPECT_EQ(log.size(), 4u);

  // A component holding a free notification listens while it holds it: it
  // drops it when the other leaves their common owner, and then hears no
  // more.
  TComponent elsewhere(nullptr);
  auto* watcher = new THearing(&elsewhere, "watcher", log, false);
  TComponent* watched = named(&root, "watched");
  watcher->FreeNotification(watched);
  root.InsertComponent(watcher);
  log.clear();
  named(&root, "c");
  delete watched;
  named(&root, "d");
  EXPECT_EQ(log, (std::vector<std::string>{"watcher +c", "near +c", "deep +c", "watcher -watched", "near -watched",
                                           "deep -watched", "near +d", "deep +d"}));
}

TEST(ClassLibrary, AssignmentAndRegistry) {
  TPlainOwner a;
  T3DColor colour;
  try {
    colour.Assign(&a);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TPlainOwner to a T3DColor");
  }
  try {
    colour.Assign(nullptr);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a nil to a T3DColor");
  }

  TClassRegistry& classes = ContexteGlCore().Classes;
  for (const char* name : {"T3DPersistentObjectList", "T3DCoordinates2", "T3DCoordinates3", "t3dcoordinates4"})
    EXPECT_NE(classes.Find(name), nullptr) << name;
  EXPECT_EQ(classes.Get("T3DCoordinates3")()->ClassName(), "T3DCoordinates3");
  try {
    classes.Get("TNothing");
    FAIL();
  } catch (const EClassNotFound& e) {
    EXPECT_STREQ(e.what(), "Class TNothing not found");
  }
}
