// The scene graph's tree: its operations as one table of trees written as
// text, the freeing rules under AddressSanitizer, and the notices a
// recording scene receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gl/core/exceptions.h"
#include "gl/scene/base_scene_object.h"
#include "tests/gl/core/maths_support.h"
#include "tests/gl/scene/scene_fixture.h"

using gl::T3DBaseSceneObject;
using gl::T3DObjectBBChange;
using scenetest::TRecordingScene;
using scenetest::TTree;

// Each case builds a tree from its text, runs one operation, compares the resulting text, then
// walks the attached tree. In the text, "r(a(x),b)" is r with children a and b, where a holds x.
// Detached roots follow after a space. A "?" is a node the text did not name, as the AddNewChild
// cases show.
TEST(SceneTree, OperationsKeepParentAndChildListsConsistent) {
  struct Case {
    const char* name;
    const char* tree;
    // The operation gets the whole TTree so that it can look nodes up by the names used in the
    // tree text, as t["x"].
    std::function<void(TTree&)> operation;
    // Detached nodes are listed after the attached tree, separated by spaces, as in "r(a,b) x"
    // once x has been moved to nothing.
    const char* expected;
  };
  const Case cases[] = {
      {"Insert detaches from the old parent", "r(a(x),b)", [](TTree& t) { t["b"]->Insert(0, t["x"]); },
       "r(a,b(x))"},
      {"Insert within the same parent", "r(a,b,c)", [](TTree& t) { t["r"]->Insert(0, t["c"]); }, "r(c,a,b)"},
      {"MoveTo detaches from the old parent", "r(a(x),b)", [](TTree& t) { t["x"]->MoveTo(t["b"]); },
       "r(a,b(x))"},
      {"MoveTo the current parent changes nothing", "r(a,b)", [](TTree& t) { t["a"]->MoveTo(t["r"]); },
       "r(a,b)"},
      {"MoveTo nothing detaches", "r(a(x),b)", [](TTree& t) { t["x"]->MoveTo(nullptr); }, "r(a,b) x"},
      {"AddChild of an attached node moves it", "r(a(x),b)", [](TTree& t) { t["b"]->AddChild(t["x"]); },
       "r(a,b(x))"},
      {"Remove keeping the children appends them, the last first", "r(a(x,y,z),b)",
       [](TTree& t) { t["r"]->Remove(t["a"], true); }, "r(b,z,y,x) a"},
      {"Remove keeps a sub-component where it is", "r(a(x,y),b)",
       [](TTree& t) {
         // Marked as a sub-component, x stays under a when a is removed with its children kept, so
         // only y moves up to r.
         t["x"]->SubComponent = true;
         t["r"]->Remove(t["a"], true);
       },
       "r(b,y) a(x)"},
      {"Remove without the children detaches the subtree", "r(a(x),b)",
       [](TTree& t) { t["r"]->Remove(t["a"], false); }, "r(b) a(x)"},
      {"Remove of a grandchild does nothing", "r(a(x),b)", [](TTree& t) { t["r"]->Remove(t["x"], false); },
       "r(a(x),b)"},
      {"Index 100 among 3 siblings is the last place", "r(a,b,c)", [](TTree& t) { t["a"]->SetIndex(100); },
       "r(b,c,a)"},
      {"Index -5 is the first place", "r(a,b,c)", [](TTree& t) { t["c"]->SetIndex(-5); }, "r(c,a,b)"},
      {"Index of a root does nothing", "r(a,b)", [](TTree& t) { t["r"]->SetIndex(1); }, "r(a,b)"},
      {"MoveUp", "r(a,b,c)", [](TTree& t) { t["b"]->MoveUp(); }, "r(b,a,c)"},
      {"MoveUp of the first does nothing", "r(a,b,c)", [](TTree& t) { t["a"]->MoveUp(); }, "r(a,b,c)"},
      {"MoveDown of the last does nothing", "r(a,b,c)", [](TTree& t) { t["c"]->MoveDown(); }, "r(a,b,c)"},
      {"MoveFirst", "r(a,b,c)", [](TTree& t) { t["c"]->MoveFirst(); }, "r(c,a,b)"},
      {"MoveLast", "r(a,b,c)", [](TTree& t) { t["a"]->MoveLast(); }, "r(b,c,a)"},
      {"ExchangeChildren", "r(a,b,c)", [](TTree& t) { t["r"]->ExchangeChildren(0, 2); }, "r(c,b,a)"},
      {"ExchangeChildrenSafe outside the list", "r(a,b,c)", [](TTree& t) { t["r"]->ExchangeChildrenSafe(0, 3); },
       "r(a,b,c)"},
      {"AddNewChild appends a node of the class", "r(a)",
       [](TTree& t) { t["r"]->AddNewChild<T3DBaseSceneObject>(); }, "r(a,?)"},
      {"AddNewChildFirst inserts it first", "r(a)",
       [](TTree& t) { t["r"]->AddNewChildFirst(&gl::MakeSceneObject<T3DBaseSceneObject>); }, "r(?,a)"},
      {"A node under its own subtree is refused", "r(a(x),b)",
       [](TTree& t) {
         // Both an ancestor under its own descendant and a node inserted into itself throw
         // EAssertionFailed; the expected text shows the tree left as it was.
         EXPECT_THROW(t["x"]->AddChild(t["a"]), gl::EAssertionFailed);
         EXPECT_THROW(t["a"]->Insert(0, t["a"]), gl::EAssertionFailed);
       },
       "r(a(x),b)"},
      {"DeleteChildren frees the subtree", "r(a(x),b)", [](TTree& t) { t["r"]->DeleteChildren(); }, "r"},
      {"DeleteCameras keeps the camera's children one level up", "r(a(cam(k,l),m),b)",
       [](TTree& t) { t["r"]->DeleteCameras(); }, "r(a(m,l,k),b)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh tree per case, so no case sees nodes moved or freed by an earlier one.
    TTree tree(c.tree);
    c.operation(tree);
    EXPECT_EQ(tree.Text(), c.expected);
    // Every child names its parent, and its index is its place.
    std::function<void(T3DBaseSceneObject*)> check = [&](T3DBaseSceneObject* node) {
      for (int i = 0; i < node->Count(); ++i) {
        EXPECT_EQ(node->Get(i)->Parent(), node) << TTree::Describe(node);
        EXPECT_EQ(node->Get(i)->Index(), i);
        // The recursion starts at tree.root, so the detached roots listed after a space in the
        // text are not walked.
        check(node->Get(i));
      }
    };
    check(tree.root);
  }
}

// The names differ from the searched ones only in case and are still found, so matching here
// ignores case. With false the grandchild in the first subtree wins over the later direct child;
// with true the direct child is returned.
TEST(SceneTree, FindChildPrefersAHitInAnEarlierSubtree) {
  TTree tree("r(p(A1),A2)");
  tree["A1"]->SetName("A");
  tree["A2"]->SetName("a");
  // Taken by place in the tree rather than through the labels, since the names have just been
  // changed.
  T3DBaseSceneObject* grandChild = tree.root->Get(0)->Get(0);
  T3DBaseSceneObject* child = tree.root->Get(1);
  EXPECT_EQ(tree.root->FindChild("a", false), grandChild);
  EXPECT_EQ(tree.root->FindChild("A", true), child);
  EXPECT_EQ(tree.root->FindChild("P", true), tree.root->Get(0));
  // A name matching nothing, at any depth, gives nullptr.
  EXPECT_EQ(tree.root->FindChild("q", false), nullptr);
}

// EndUpdate without a matching BeginUpdate throws, and the count stays at 0 instead of going below
// it.
TEST(SceneTree, UnbalancedEndUpdateFailsAndKeepsTheCount) {
  T3DBaseSceneObject node;
  try {
    node.EndUpdate();
    // Reached only if EndUpdate returned without throwing.
    ADD_FAILURE() << "no assertion";
  } catch (const gl::EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Unbalanced Begin/EndUpdate");
  }
  EXPECT_EQ(node.UpdateCount(), 0);
  node.BeginUpdate();
  node.EndUpdate();
  // After a balanced pair the count is back at 0, so one more EndUpdate is unbalanced again.
  EXPECT_THROW(node.EndUpdate(), gl::EAssertionFailed);
  EXPECT_EQ(node.UpdateCount(), 0);
}

// A node added to a second parent is in one list only, and freeing both
// parents frees it once (the sanitizer build sees a second free).
TEST(SceneTree, NodeAddedTwiceIsFreedOnce) {
  // All three nodes share one callback, so the total of 3 means first, second and child each ran
  // it exactly once.
  int freed = 0;
  const auto count = [&freed](T3DBaseSceneObject*) { ++freed; };
  auto* first = new scenetest::TCountedNode(nullptr, count);
  auto* second = new scenetest::TCountedNode(nullptr, count);
  auto* child = new scenetest::TCountedNode(nullptr, count);
  first->AddChild(child);
  second->AddChild(child);
  // The second AddChild took the child out of the first list, so first's count is 0 and the child
  // sits at index 0 of second.
  EXPECT_EQ(first->Count(), 0);
  EXPECT_EQ(second->IndexOfChild(child), 0);
  // First no longer lists the child, so only the deletion of second frees it.
  delete first;
  delete second;
  EXPECT_EQ(freed, 3);
}

// The children a parent owns as a component (made as its children) go with
// it once, whichever list frees them.
TEST(SceneTree, ChildrenMadeAsChildrenAreFreedOnce) {
  int freed = 0;
  // Only root is a counted node, so 1 means root was freed once and nothing was freed twice.
  auto* root = new scenetest::TCountedNode(nullptr, [&freed](T3DBaseSceneObject*) { ++freed; });
  // CreateAsChild makes the node a child of root and a component owned by it, as the next two
  // checks show.
  auto* a = T3DBaseSceneObject::CreateAsChild<T3DBaseSceneObject>(root);
  T3DBaseSceneObject::CreateAsChild<T3DBaseSceneObject>(a);
  EXPECT_EQ(a->Owner(), root);
  EXPECT_EQ(root->ComponentCount(), 1);
  // Leaving its parent, a node leaves the parent's components too.
  root->Remove(a, false);
  EXPECT_EQ(root->ComponentCount(), 0);
  // Back in root's child list, a and its child must go when root is deleted, without a second free
  // through the component list.
  root->AddChild(a);
  delete root;
  EXPECT_EQ(freed, 1);
}

// --- Notices --------------------------------------------------------------------------

namespace {

// Links the tree r(a(x),b) to a recording scene. NoticesOf clears the recorded notices, runs f and
// returns how many arrived during it.
struct TSceneTree {
  TRecordingScene scene;
  TTree tree{"r(a(x),b)"};
  TSceneTree() { tree.root->SetScene(&scene); }
  size_t NoticesOf(std::function<void()> f) {
    scene.notices.clear();
    f();
    return scene.notices.size();
  }
};

}  // namespace

TEST(SceneTreeNotices, ACoordinateChangeReachesTheSceneOnce) {
  TSceneTree s;
  T3DBaseSceneObject* x = s.tree["x"];
  // Once on a node whose matrix is stale, once on one just read, once when
  // the direction bends Up with it.
  EXPECT_EQ(s.NoticesOf([&] { x->Position().SetX(1); }), 1u);
  x->AbsoluteMatrix();
  EXPECT_EQ(s.NoticesOf([&] { x->Position().SetY(2); }), 1u);
  // Each notice records the node it came from.
  EXPECT_EQ(s.scene.notices.back(), x);
  EXPECT_EQ(s.NoticesOf([&] { x->Direction().SetVector(1, 0, 0); }), 1u);
  EXPECT_EQ(s.NoticesOf([&] { x->Up().SetVector(0, 0, 1); }), 1u);

  // The inner EndUpdate leaves the count at 1, so the two changes send nothing yet.
  EXPECT_EQ(s.NoticesOf([&] {
              x->BeginUpdate();
              x->BeginUpdate();
              x->Position().SetX(3);
              x->Scale().SetVector(2, 2, 2);
              x->EndUpdate();
            }),
            0u);
  // The outer EndUpdate sends a single notice covering both changes.
  EXPECT_EQ(s.NoticesOf([&] { x->EndUpdate(); }), 1u);

  // While csReading is set a coordinate change sends nothing. The state is cleared after the check
  // so the fixture ends in its normal state.
  x->IncludeState(gl::TComponentStateItem::csReading);
  EXPECT_EQ(s.NoticesOf([&] { x->Position().SetX(4); }), 0u);
  x->ExcludeState(gl::TComponentStateItem::csReading);
}

TEST(SceneTreeNotices, StructureChangedNotifiesOnceUnlessDrawnDirectly) {
  TSceneTree s;
  T3DBaseSceneObject* a = s.tree["a"];
  // Cleared first, since a node just added to a tree may still carry ocStructure, as the
  // transforms test allows. A mark left over would absorb the first call.
  a->ClearStructureChanged();
  EXPECT_EQ(s.NoticesOf([&] {
              a->StructureChanged();
              a->StructureChanged();
            }),
            1u);
  a->ClearStructureChanged();
  // With osDirectDraw every call notifies, so the two calls below give two notices.
  a->ObjectStyle.Inclut(gl::T3DObjectStyle::osDirectDraw);
  EXPECT_EQ(s.NoticesOf([&] {
              a->StructureChanged();
              a->StructureChanged();
            }),
            2u);
}

TEST(SceneTreeNotices, ClearStructureChangedMarksTheBoxesUpToTheRoot) {
  TSceneTree s;
  // All box marks are emptied first, so only what ClearStructureChanged sets is seen.
  for (const char* name : {"r", "a", "x", "b"}) s.tree[name]->SetBBChanges({});
  s.tree["x"]->ClearStructureChanged();
  EXPECT_FALSE(s.tree["x"]->Changes().Contient(gl::T3DObjectChange::ocStructure));
  // x gets oBBcStructure, each ancestor up to r gets oBBcChild, and b, outside the path, gets
  // nothing.
  EXPECT_EQ(s.tree["x"]->BBChanges(), gl::T3DObjectBBChanges{T3DObjectBBChange::oBBcStructure});
  EXPECT_EQ(s.tree["a"]->BBChanges(), gl::T3DObjectBBChanges{T3DObjectBBChange::oBBcChild});
  EXPECT_EQ(s.tree["r"]->BBChanges(), gl::T3DObjectBBChanges{T3DObjectBBChange::oBBcChild});
  EXPECT_TRUE(s.tree["b"]->BBChanges().Vide());
}

TEST(SceneTreeNotices, LightsFollowTheSubtreesThatJoinAndLeave) {
  TSceneTree s;
  TTree other("n(m)");
  s.scene.events.clear();
  // Moving b to the front comes inside one BeginUpdate/EndUpdate pair, with b's lights removed and
  // added again.
  s.tree["b"]->SetIndex(0);
  s.tree["b"]->AddChild(other.root);
  // m, two levels below b, takes the scene through n.
  EXPECT_EQ(other["m"]->Scene(), &s.scene);
  // Removing b with its children kept appends n to r. b's lights leave, and n's lights leave and
  // come back as n rejoins under r.
  s.tree["r"]->Remove(s.tree["b"], true);
  const std::vector<std::string> expected = {"BeginUpdate",    "RemoveLights b", "AddLights b",
                                             "EndUpdate",      "AddLights n",    "RemoveLights b",
                                             "RemoveLights n", "AddLights n"};
  EXPECT_EQ(s.scene.events, expected);
  // Moved out of every scene, the subtree leaves it.
  other.root->MoveTo(nullptr);
  EXPECT_EQ(other["m"]->Scene(), nullptr);
}

// --- Copy, progress, loading ------------------------------------------------------------

namespace {

// A node class of its own, which copies answer.
class TMarker : public T3DBaseSceneObject {
 public:
  using T3DBaseSceneObject::T3DBaseSceneObject;
  // Returning TMarker's own factory lets Assign make a TMarker for a TMarker child; the
  // dynamic_cast checks below depend on it.
  gl::T3DSceneObjectClass ClassType() const override { return &gl::MakeSceneObject<TMarker>; }
};

}  // namespace

TEST(SceneTreeCopy, AssignCopiesTheTreeAndTheShownState) {
  T3DBaseSceneObject source;
  source.SetName("source");
  source.SetVisible(false);
  source.Direction().SetVector(1, 0, 1);
  source.Scale().SetVector(2, 1, 1);
  source.Position().SetPoint(3, 4, 5);
  source.SetShowAxes(true);
  source.SetObjectsSorting(gl::T3DObjectsSorting::osNone);
  source.SetVisibilityCulling(gl::T3DVisibilityCulling::vcNone);
  source.SetPickable(false);
  source.ObjectStyle.Inclut(gl::T3DObjectStyle::osDirectDraw);
  source.TagFloat = 2.5f;
  int ticks = 0;
  source.OnProgress = [&ticks](gl::TObject*, double, double) { ++ticks; };
  // The first child is a TMarker with one child at x = 7, and the second is a plain node, so the
  // copy must keep each class and the grandchild's coordinates.
  source.AddNewChild<TMarker>()->AddNewChild<T3DBaseSceneObject>()->Position().SetPoint(7, 0, 0);
  source.AddNewChild<T3DBaseSceneObject>();

  TRecordingScene scene;
  TTree target("t(old)");
  target.root->SetScene(&scene);
  // The copy replaces the old child "old": Describe shows only new, unnamed nodes under t.
  target.root->Assign(&source);

  T3DBaseSceneObject& copy = *target.root;
  EXPECT_EQ(TTree::Describe(&copy), "t(?(?),?)");
  EXPECT_NE(dynamic_cast<TMarker*>(copy.Get(0)), nullptr);
  EXPECT_EQ(dynamic_cast<TMarker*>(copy.Get(1)), nullptr);
  EXPECT_EQ(copy.Get(0)->Get(0)->Position().X(), 7);
  // The local matrices are compared, which covers direction, scale and position at once.
  gltest::ExpectMatrixNear(copy.Matrix(), source.Matrix(), 1e-6, "local matrix");
  EXPECT_FALSE(copy.GetVisible());
  EXPECT_TRUE(copy.ShowAxes());
  EXPECT_EQ(copy.ObjectsSorting(), gl::T3DObjectsSorting::osNone);
  EXPECT_EQ(copy.VisibilityCulling(), gl::T3DVisibilityCulling::vcNone);
  EXPECT_EQ(copy.TagFloat, 2.5f);
  // The handler was copied, so the copy's progress runs source's lambda. A count of 1 shows that
  // the copied children carry no handler.
  copy.DoProgress({0.1, 1, 0, 0});
  EXPECT_EQ(ticks, 1);
  // Neither the name, the style nor the pickability.
  EXPECT_EQ(copy.Name(), "t");
  EXPECT_TRUE(copy.ObjectStyle.Vide());
  EXPECT_TRUE(copy.GetPickable());
  // The copies are made inside batches of the scene (one per copied node).
  const auto begins = std::count(scene.events.begin(), scene.events.end(), "BeginUpdate");
  EXPECT_GE(begins, 1);
  EXPECT_EQ(std::count(scene.events.begin(), scene.events.end(), "EndUpdate"), begins);

  // A coordinates object is not a scene node, and assigning it throws EConvertError.
  EXPECT_THROW(copy.Assign(&copy.Position()), gl::EConvertError);
  // A child class that does not answer its own class cannot be copied.
  source.AddChild(new scenetest::TCountedNode(nullptr, [](T3DBaseSceneObject*) {}));
  EXPECT_THROW(copy.Assign(&source), gl::EAssertionFailed);
}

TEST(SceneTreeCopy, ProgressGoesToTheChildrenLastFirstThenTheEvent) {
  TTree tree("r(a(x),b)");
  std::vector<std::string> order;
  for (const char* name : {"r", "a", "x", "b"}) {
    T3DBaseSceneObject* node = tree[name];
    node->OnProgress = [&order, node](gl::TObject* sender, double delta, double time) {
      EXPECT_EQ(sender, node);
      EXPECT_EQ(delta, 0.25);
      EXPECT_EQ(time, 3.0);
      order.push_back(node->Name());
    };
  }
  // The first two fields arrive in every handler as delta and time, 0.25 and 3.0.
  tree.root->DoProgress({0.25, 3.0, 0, 0});
  // The order traced: r's children are handled last to first, so b comes first, then a's subtree
  // with x before a, and r's own event last.
  EXPECT_EQ(order, (std::vector<std::string>{"b", "x", "a", "r"}));
}

TEST(SceneTreeCopy, LoadedMakesThePositionAPointAndTellsTheScene) {
  TSceneTree s;
  T3DBaseSceneObject* a = s.tree["a"];
  // The position is stored with W = 0, like a direction, and without going through the point
  // setter.
  a->Position().SetDirectVector({1, 2, 3, 0});
  // Loaded sets W to 1 and sends one notice, after which the absolute position reads as the point
  // (1, 2, 3).
  EXPECT_EQ(s.NoticesOf([&] { a->Loaded(); }), 1u);
  EXPECT_EQ(a->Position().W(), 1);
  gltest::ExpectVectorNear(a->AbsolutePosition(), {1, 2, 3, 1}, 0, "loaded position");
}
