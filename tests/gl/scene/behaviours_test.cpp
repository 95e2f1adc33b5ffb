// A scene object's behaviours and effects: which classes each collection
// takes, the node's accessors, the progress order, the passes around an
// object's drawing, and the item streams against the bytes that
// fixtures/make_fixtures.py writes from the stream's layout.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/flux.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/filers.h"
#include "gl/core/persistent_classes.h"
#include "gl/core/render_context_info.h"
#include "gl/scene/base_scene_object.h"
#include "gl/scene/behaviours.h"
#include "tests/gl/core/fixture_bytes.h"
#include "tests/gl/core/xcollection_streams.h"
#include "tests/gl/support/fake_context.h"
#include "tests/gl/support/recording_table.h"

using namespace gl;
using gltest::Hex;
using gltest::ReadCollection;
using gltest::WriteCollection;

namespace {

// Relative folder that SceneFixture hands to gltest::Fixture with each file name; the files in it
// are the bytes that fixtures/make_fixtures.py writes.
constexpr const char* FixtureFolder = "tests/gl/scene/fixtures";

std::string SceneFixture(const char* name) { return gltest::Fixture(name, FixtureFolder); }

// What the test items did, in order.
std::vector<std::string>& Log() {
  // A function-local static, so it is shared by every test in the file; the fixture's constructor
  // clears it, or one test's entries would leak into the next test's expected log.
  static std::vector<std::string> log;
  return log;
}

// Logs "<name> <time>" on each progress and "<name> loaded" on loading; the progress and loading
// tests read these entries back from Log.
class TTestBehaviour : public T3DBehaviour {
 public:
  using Inherited = T3DBehaviour;
  static std::string FriendlyName() { return "Test behaviour"; }
  void DoProgress(const T3DProgressTimes& t) override {
    Log().push_back(Name() + " " + std::to_string(static_cast<int>(t.NewTime)));
  }
  void Loaded() override { Log().push_back(Name() + " loaded"); }
};

// Overrides nothing but its friendly name, so it never writes to Log; that is why loading in the
// accessor test logs only the two TTestBehaviour items.
class TOtherBehaviour : public T3DBehaviour {
 public:
  using Inherited = T3DBehaviour;
  static std::string FriendlyName() { return "Other behaviour"; }
};

class TUniqueBehaviour : public T3DBehaviour {
 public:
  using Inherited = T3DBehaviour;
  static std::string FriendlyName() { return "Unique behaviour"; }
  // Returning true makes the behaviours refuse a second item of this class; the first case table
  // checks this after one has been added.
  static bool UniqueItem() { return true; }
};

// An effect of no stage: it never renders.
class TTestEffect : public T3DEffect {
 public:
  using Inherited = T3DEffect;
  static std::string FriendlyName() { return "Test effect"; }
  void DoProgress(const T3DProgressTimes& t) override {
    Log().push_back(Name() + " " + std::to_string(static_cast<int>(t.NewTime)));
  }
  // Logs a render only when a pass actually calls it, so an empty Log shows that a pass skipped
  // the effect.
  void Render(T3DRenderContextInfo&) override { Log().push_back("render " + Name()); }
};

// An effect of the stage it is given.
class TStagedEffect : public TTestEffect {
 public:
  using Inherited = TTestEffect;
  static std::string FriendlyName() { return "Staged effect"; }
  // Reports whatever the public field holds; with the default esNone it acts like a TTestEffect
  // until a test sets the stage.
  T3DEffectStage Stage() const override { return stage; }
  T3DEffectStage stage = T3DEffectStage::esNone;
};

// An item that is neither a behaviour nor an effect.
class TStrayItem : public TXCollectionItem {
 public:
  using Inherited = TXCollectionItem;
  // Derives straight from TXCollectionItem, so it is the class that both collections are expected
  // to refuse.
  static std::string FriendlyName() { return "Stray"; }
};

// "class:name, …".
std::string Contents(const TXCollection& c) {
  std::string s;
  // New items take their class's friendly name until renamed, so an unnamed TOtherBehaviour
  // appears as "TOtherBehaviour:Other behaviour".
  for (int i = 0; i < c.Count(); ++i)
    s += (i ? ", " : "") + c.Items(i)->ClassType()->ClassName + ":" + c.Items(i)->Name();
  return s;
}

// The second field is the one the items log as NewTime: At(7) makes a TTestBehaviour named "b1"
// log "b1 7".
T3DProgressTimes At(double time) { return {1, time, 1, 1}; }

class SceneBehaviours : public ::testing::Test {
 protected:
  SceneBehaviours() {
    Log().clear();
    // Registers exactly the three classes that the read-back cases expect to come out of the
    // fixture streams.
    RegisterXCollectionItemClass(XClass<TTestBehaviour>());
    RegisterXCollectionItemClass(XClass<TOtherBehaviour>());
    RegisterXCollectionItemClass(XClass<TTestEffect>());
  }
  GardeContexteGlCore guard_;
};

}  // namespace

TEST_F(SceneBehaviours, EachCollectionTakesItsOwnKindOnly) {
  T3DBaseSceneObject node;
  // One unique behaviour goes in first, so the "a second unique behaviour" case is refused; CanAdd
  // only asks, so this item stays the collection's only one.
  node.AddNewBehaviour<TUniqueBehaviour>();
  struct Case {
    const char* name;
    TXCollection* collection;
    TXCollectionItemClass c;
    bool accepted;
  };
  const Case cases[] = {
      {"a behaviour in the behaviours", &node.Behaviours(), XClass<TTestBehaviour>(), true},
      {"the effects' base in the behaviours", &node.Behaviours(), XClass<T3DEffect>(), false},
      {"an effect in the behaviours", &node.Behaviours(), XClass<TStagedEffect>(), false},
      {"an item that is no behaviour in the behaviours", &node.Behaviours(), XClass<TStrayItem>(), false},
      {"a second unique behaviour", &node.Behaviours(), XClass<TUniqueBehaviour>(), false},
      {"an effect in the effects", &node.Effects(), XClass<TStagedEffect>(), true},
      {"the effects' base in the effects", &node.Effects(), XClass<T3DEffect>(), true},
      {"the behaviours' base in the effects", &node.Effects(), XClass<T3DBehaviour>(), false},
      {"a behaviour in the effects", &node.Effects(), XClass<TTestBehaviour>(), false},
      {"an item that is no effect in the effects", &node.Effects(), XClass<TStrayItem>(), false},
  };
  // Each case only queries CanAdd; nothing is added here, which is why the contents check further
  // down still sees just the unique behaviour.
  for (const Case& k : cases) EXPECT_EQ(k.collection->CanAdd(k.c), k.accepted) << k.name;

  // A refused class makes nothing, whichever way it is asked for (the
  // typed accessors do not even compile for it).
  const std::vector<std::pair<const char*, std::function<void()>>> refused = {
      {"AddNewBehaviour of an effect", [&] { node.AddNewBehaviour(XClass<TTestEffect>()); }},
      {"AddNewEffect of a behaviour", [&] { node.AddNewEffect(XClass<TTestBehaviour>()); }},
      {"GetOrCreateBehaviour of an effect", [&] { node.GetOrCreateBehaviour(XClass<TTestEffect>()); }},
      {"GetOrCreateEffect of a behaviour", [&] { node.GetOrCreateEffect(XClass<TTestBehaviour>()); }},
      {"an item made by its class straight into the behaviours",
       [&] { XClass<TStrayItem>()->Create(node.Behaviours()); }},
  };
  // Every refused call must throw EAssertionFailed, and the next two checks confirm that none of
  // them left an item behind in either collection.
  for (const auto& [name, call] : refused) EXPECT_THROW(call(), EAssertionFailed) << name;
  EXPECT_EQ(Contents(node.Behaviours()), "TUniqueBehaviour:Unique behaviour");
  EXPECT_EQ(node.Effects().Count(), 0);
}

TEST_F(SceneBehaviours, OwnerMustBeASceneObject) {
  T3DBaseSceneObject node;
  TXCollection notANode;
  // A null owner and a collection that is no scene object are both rejected, for behaviours and
  // for effects alike.
  for (TPersistent* owner : {static_cast<TPersistent*>(nullptr), static_cast<TPersistent*>(&notANode)}) {
    EXPECT_THROW(T3DBehaviours{owner}, EAssertionFailed);
    EXPECT_THROW(T3DEffects{owner}, EAssertionFailed);
  }
  T3DEffects effects(&node);
  EXPECT_EQ(effects.Owner(), &node);
}

TEST_F(SceneBehaviours, NodeMakesItsCollectionsOnFirstAccessAndCopiesThem) {
  T3DBaseSceneObject source;
  // A fresh node has neither collection; Behaviours() makes its collection on first call and
  // returns that same one afterwards.
  EXPECT_EQ(source.ExistingBehaviours(), nullptr);
  EXPECT_EQ(source.ExistingEffects(), nullptr);
  T3DBehaviours& behaviours = source.Behaviours();
  EXPECT_EQ(&source.Behaviours(), &behaviours) << "made once";
  EXPECT_EQ(source.ExistingBehaviours(), &behaviours);
  EXPECT_EQ(source.ExistingEffects(), nullptr) << "the other one is not made with it";

  // GetOrCreateBehaviour returns the existing item of the class on its second call, while
  // AddNewBehaviour always appends, so two TTestBehaviour items end up side by side.
  TTestBehaviour* first = source.GetOrCreateBehaviour<TTestBehaviour>();
  EXPECT_EQ(source.GetOrCreateBehaviour<TTestBehaviour>(), first);
  first->SetName("avance");
  source.AddNewBehaviour<TTestBehaviour>()->SetName("recule");
  source.AddNewBehaviour<TOtherBehaviour>();
  // Index 1 is the second item, the one that AddNewBehaviour appended after "avance".
  EXPECT_EQ(behaviours.GetBehaviour(1)->Name(), "recule");

  // The copy takes copies of the behaviours and gives up its own effects,
  // since the source has none.
  T3DBaseSceneObject copy;
  // The copy holds an effect beforehand; assigning from a source with no effects must drop the
  // collection entirely, not merely empty it.
  copy.AddNewEffect<TTestEffect>();
  copy.Assign(&source);
  EXPECT_EQ(Contents(*copy.ExistingBehaviours()),
            "TTestBehaviour:avance, TTestBehaviour:recule, TOtherBehaviour:Other behaviour");
  // A different pointer at index 0 shows the items were copied rather than shared with the source.
  EXPECT_NE(copy.ExistingBehaviours()->Items(0), first);
  EXPECT_EQ(copy.ExistingEffects(), nullptr);

  T3DBaseSceneObject other;
  other.SetBehaviours(source.Behaviours());
  EXPECT_EQ(Contents(other.Behaviours()), Contents(source.Behaviours()));

  // Loading tells the items.
  source.Loaded();
  // Only TTestBehaviour overrides Loaded, so the TOtherBehaviour item adds no entry.
  EXPECT_EQ(Log(), (std::vector<std::string>{"avance loaded", "recule loaded"}));
}

TEST_F(SceneBehaviours, NamePathsEndInTheCollectionsNames) {
  T3DBaseSceneObject unnamed;
  T3DBaseSceneObject lamp;
  lamp.SetName("Lampe");
  lamp.AddNewEffect<TTestEffect>();
  lamp.AddNewEffect<TTestEffect>();
  struct Case {
    std::string path;
    const char* expected;
  };
  // A named owner prefixes its name and an item adds its index, e.g. "Lampe.Effects[1]"; an
  // unnamed owner gives the collection's class name alone.
  const Case cases[] = {
      {lamp.Behaviours().GetNamePath(), "Lampe.Behaviours"},
      {lamp.Effects().GetNamePath(), "Lampe.Effects"},
      {lamp.Effects().GetEffect(1)->GetNamePath(), "Lampe.Effects[1]"},
      {unnamed.Behaviours().GetNamePath(), "T3DBehaviours"},
      {unnamed.Effects().GetNamePath(), "T3DEffects"},
  };
  for (const Case& k : cases) EXPECT_EQ(k.path, k.expected);
}

TEST_F(SceneBehaviours, ProgressReachesChildrenThenBehavioursThenEffects) {
  T3DBaseSceneObject root;
  root.SetName("root");
  auto* a = root.AddNewChild<T3DBaseSceneObject>();
  auto* b = root.AddNewChild<T3DBaseSceneObject>();
  a->AddNewBehaviour<TTestBehaviour>()->SetName("a's");
  b->AddNewEffect<TTestEffect>()->SetName("b's");
  root.AddNewEffect<TTestEffect>()->SetName("e1");
  root.AddNewBehaviour<TTestBehaviour>()->SetName("b1");
  root.AddNewBehaviour<TTestBehaviour>()->SetName("b2");
  root.OnProgress = [](TObject*, double, double newTime) {
    Log().push_back("root " + std::to_string(static_cast<int>(newTime)));
  };
  root.DoProgress(At(7));
  // e1 was added before b1 and b2 yet logs after them, so the order follows the collections rather
  // than insertion; child b logs before a because children go last to first.
  EXPECT_EQ(Log(), (std::vector<std::string>{"b's 7", "a's 7", "b1 7", "b2 7", "e1 7", "root 7"}))
      << "children last to first, then the behaviours and the effects in order, then the event";
  EXPECT_EQ(a->ExistingEffects(), nullptr) << "progress makes no collection";
  EXPECT_EQ(b->ExistingBehaviours(), nullptr) << "progress makes no collection";
}

TEST_F(SceneBehaviours, PlainEffectsDrawNothingAndQueueNothing) {
  testsupport::TGLRecorder recorder;
  auto context = std::make_unique<testsupport::TFakeContext>();
  context->SetManager(ContexteGlCore().vContextManager.get());
  context->CreateContext(nullptr);
  context->Activate();

  T3DBaseSceneObject node;
  node.AddNewEffect<TTestEffect>();
  node.AddNewEffect<TTestEffect>();
  // Preloaded with one entry so the test can see that plain effects neither append to the list nor
  // disturb what is already there.
  T3DPersistentObjectList afterScene;
  T3DBaseSceneObject earlier;
  afterScene.Add(&earlier);
  T3DRenderContextInfo rci{};
  PrepareRenderContextInfo(rci, T3DDrawState::dsRendering);
  rci.GLStates = &context->GLStates();
  rci.AfterRenderEffects = &afterScene;

  // Counting from the current size rather than zero ignores any calls the recorder saw while the
  // context was being set up.
  const size_t start = recorder.calls.size();
  node.Effects().RenderPreEffects(rci);
  node.Effects().RenderPostEffects(rci);
  EXPECT_EQ(recorder.calls.size(), start) << "no OpenGL call";
  EXPECT_TRUE(Log().empty()) << "no effect rendered";
  ASSERT_EQ(afterScene.Count(), 1);
  EXPECT_EQ(afterScene.Get(0), &earlier);
  context->Deactivate();
}

TEST_F(SceneBehaviours, PassesRenderEachStageInItsPlaceAndQueueTheSceneOnesOnce) {
  T3DBaseSceneObject node;
  // The second before-object effect sits last, behind the none entry, so the pre pass rendering it
  // right after "before" shows that it walks the list in order; the indices are 0 before, 1 after,
  // 2 scene, 3 none, 4 before 2.
  const std::pair<const char*, T3DEffectStage> effects[] = {
      {"before", T3DEffectStage::esBeforeObject}, {"after", T3DEffectStage::esAfterObject},
      {"scene", T3DEffectStage::esAfterScene},    {"none", T3DEffectStage::esNone},
      {"before 2", T3DEffectStage::esBeforeObject},
  };
  for (const auto& [name, stage] : effects) {
    TStagedEffect* effect = node.AddNewEffect<TStagedEffect>();
    effect->SetName(name);
    effect->stage = stage;
  }
  T3DPersistentObjectList afterScene;
  T3DRenderContextInfo rci{};
  rci.AfterRenderEffects = &afterScene;

  node.Effects().RenderPreEffects(rci);
  EXPECT_EQ(Log(), (std::vector<std::string>{"render before", "render before 2"}));
  node.Effects().RenderPostEffects(rci);
  EXPECT_EQ(Log(), (std::vector<std::string>{"render before", "render before 2", "render after"}));
  // Both passes ran, yet the after-scene effect (index 2) is queued just once.
  ASSERT_EQ(afterScene.Count(), 1) << "queued by one pass only";
  EXPECT_EQ(afterScene.Get(0), node.Effects().GetEffect(2));

  // A record without the list: the scene's effects are not queued, the
  // others still render.
  Log().clear();
  // With no list in the record, the after-scene effect is simply not queued and the pass still
  // renders the before-object effects.
  rci.AfterRenderEffects = nullptr;
  node.Effects().RenderPreEffects(rci);
  EXPECT_EQ(Log(), (std::vector<std::string>{"render before", "render before 2"}));
}

// Written streams equal the script's bytes; the script's streams of both
// versions read back.
TEST_F(SceneBehaviours, ItemStreamsAgainstScriptBytes) {
  T3DBaseSceneObject node;
  node.AddNewBehaviour<TTestBehaviour>()->SetName("avance");
  node.AddNewBehaviour<TTestBehaviour>()->SetName("recule");
  node.AddNewBehaviour<TOtherBehaviour>()->SetName("saute");
  node.AddNewEffect<TTestEffect>()->SetName("lueur");
  // A name beyond ASCII, so the written bytes must match the script's encoding of that name.
  node.AddNewEffect<TTestEffect>()->SetName("halo é");
  // Compares hex strings with a space between bytes, so a failure shows which byte differs.
  EXPECT_EQ(Hex(WriteCollection(node.Behaviours()), " "), Hex(SceneFixture("behaviours_v1.bin"), " "));
  EXPECT_EQ(Hex(WriteCollection(node.Effects()), " "), Hex(SceneFixture("effects_v1.bin"), " "));
  // Writing uses version 1, the version of the two _v1 fixtures just compared.
  EXPECT_EQ(node.Effects().ArchiveVersion(), 1);

  // Twenty default-named items, the expected contents of behaviours_v0_many.bin.
  const std::string twenty = [] {
    std::string s;
    for (int i = 0; i < 20; ++i) s += (i ? ", " : "") + std::string("TTestBehaviour:Test behaviour");
    return s;
  }();
  struct Case {
    const char* fixture;
    bool effects;
    int32_t version;
    std::string contents;
  };
  const Case cases[] = {
      {"behaviours_v1.bin", false, 1, "TTestBehaviour:avance, TTestBehaviour:recule, TOtherBehaviour:saute"},
      {"effects_v1.bin", true, 1, "TTestEffect:lueur, TTestEffect:halo é"},
      // The older form holds no names: the items keep their class's.
      {"behaviours_v0.bin", false, 0,
       "TTestBehaviour:Test behaviour, TTestBehaviour:Test behaviour, TOtherBehaviour:Other behaviour"},
      {"effects_v0.bin", true, 0, "TTestEffect:Test effect, TTestEffect:Test effect"},
      {"behaviours_v0_many.bin", false, 0, twenty},
  };
  for (const Case& k : cases) {
    T3DBaseSceneObject reader;
    // The cast gives both branches of the conditional the same type, since T3DEffects& and
    // T3DBehaviours& are different reference types.
    TXCollection& c = k.effects ? static_cast<TXCollection&>(reader.Effects()) : reader.Behaviours();
    ASSERT_NO_THROW(ReadCollection(c, SceneFixture(k.fixture))) << k.fixture;
    // The version comes from the stream that was read: 0 for the older fixtures and 1 for the
    // newer ones.
    EXPECT_EQ(c.ArchiveVersion(), k.version) << k.fixture;
    EXPECT_EQ(Contents(c), k.contents) << k.fixture;
  }
}

TEST_F(SceneBehaviours, AnotherRecordVersionFailsAndKeepsTheItemsBefore) {
  struct Case {
    const char* fixture;
    bool effects;
    const char* kept;
  };
  // Each file holds a readable first record and then a record of another version; kept lists what
  // the first record produced.
  const Case cases[] = {
      {"behaviours_v1_bad.bin", false, "TTestBehaviour:avance"},
      {"effects_v1_bad.bin", true, "TTestEffect:lueur"},
      {"effects_v0_bad.bin", true, "TTestEffect:Test effect"},
  };
  for (const Case& k : cases) {
    T3DBaseSceneObject reader;
    TXCollection& c = k.effects ? static_cast<TXCollection&>(reader.Effects()) : reader.Behaviours();
    // Reading throws EFilerException, but the items read before the bad record stay in the
    // collection, as the next check shows.
    EXPECT_THROW(ReadCollection(c, SceneFixture(k.fixture)), EFilerException) << k.fixture;
    EXPECT_EQ(Contents(c), k.kept) << k.fixture;
  }
}
