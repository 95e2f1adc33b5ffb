// The scene: its root, update batches and the notices its buffers hear,
// the inherited modes, the search by name, the ray cast through the tree,
// the freeing of cameras among children, and the display lists a second
// buffer's context shares with the first on llvmpipe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gl/core/exceptions.h"
#include "gl/scene/camera.h"
#include "gl/scene/scene.h"
#include "tests/gl/materials/current_context.h"

using gl::T3DBaseSceneObject;
using gl::T3DScene;
using gl::TVector4f;

namespace {

// A scene buffer whose context the test sets; it records each sender passed to NotifyChange in
// order, so a test can count the notices each buffer hears and see who sent the last one.
class TRecordingBuffer : public gl::I3DSceneBuffer {
 public:
  // Stays null unless a test sets it. The scene reads it through RenderingContext, as BaseContext
  // shows once the buffer is added.
  gl::T3DContext* context = nullptr;
  std::vector<gl::TObject*> notices;
  gl::T3DContext* RenderingContext() override { return context; }
  void NotifyChange(gl::TObject* sender) override { notices.push_back(sender); }
};

// A node of a given half-size whose own ray test answers a fixed hit.
class TFixedHit : public T3DBaseSceneObject {
 public:
  TFixedHit(gl::TComponent* owner, float half, TVector4f hit) : T3DBaseSceneObject(owner), half_(half), hit_(hit) {}
  // The half-size is used on every axis, with w 0. With a half-size of 1000 the box spans -1000 to
  // 1000, so it contains a ray start at z 10.
  TVector4f AxisAlignedDimensionsUnscaled() override { return {half_, half_, half_, 0}; }
  // Ignores the ray and always reports the fixed point with a +Z normal, so the test chooses
  // exactly which point the scene compares.
  bool RayCastIntersect(const TVector4f&, const TVector4f&, TVector4f* point, TVector4f* normal) override {
    if (point) *point = hit_;
    if (normal) *normal = {0, 0, 1, 0};
    return true;
  }

 private:
  float half_;
  TVector4f hit_;
};

// Creates the node under the parent, names it and places it at (0, 0, z). Callers never free it
// themselves and leave that to the tree.
T3DBaseSceneObject* AddNode(T3DBaseSceneObject& parent, const std::string& name, float z) {
  auto* node = T3DBaseSceneObject::CreateAsChild<T3DBaseSceneObject>(&parent);
  node->SetName(name);
  node->Position().SetPoint(0, 0, z);
  return node;
}

}  // namespace

TEST(Scene, RootModesAndUpdates) {
  T3DScene scene;
  EXPECT_EQ(scene.Objects().Name(), "ObjectRoot");
  EXPECT_EQ(scene.Objects().Scene(), static_cast<gl::I3DSceneLink*>(&scene));
  // At the scene level, osInherited has nothing above it to inherit. Reading it back gives
  // osRenderBlendedLast, not the osNone set just before; vcInherited likewise reads back as
  // vcNone.
  scene.SetObjectsSorting(gl::T3DObjectsSorting::osNone);
  scene.SetObjectsSorting(gl::T3DObjectsSorting::osInherited);
  EXPECT_EQ(scene.ObjectsSorting(), gl::T3DObjectsSorting::osRenderBlendedLast);
  scene.SetVisibilityCulling(gl::T3DVisibilityCulling::vcObjectBased);
  scene.SetVisibilityCulling(gl::T3DVisibilityCulling::vcInherited);
  EXPECT_EQ(scene.VisibilityCulling(), gl::T3DVisibilityCulling::vcNone);

  T3DBaseSceneObject other;
  EXPECT_THROW(gl::T3DSceneRootObject{&other}, gl::EAssertionFailed) << "a root belongs to a scene";
  // EndUpdate with no open BeginUpdate fails an assertion, so updates must come in pairs.
  EXPECT_THROW(scene.EndUpdate(), gl::EAssertionFailed);

  TRecordingBuffer a, b;
  scene.AddBuffer(&a);
  scene.AddBuffer(&b);
  // Adding a buffer that is already present is ignored, so the count stays at 2.
  scene.AddBuffer(&a);
  EXPECT_EQ(scene.BufferCount(), 2);
  T3DBaseSceneObject* node = AddNode(scene.Objects(), "n", 0);
  // Drops the notices from creating and placing the node, so only the batched changes are counted.
  a.notices.clear();
  b.notices.clear();
  // Updates nest. The inner EndUpdate still leaves one update open, so the position and visibility
  // changes are held back. After the outer EndUpdate they arrive as one notice per buffer.
  scene.BeginUpdate();
  scene.BeginUpdate();
  node->Position().SetPoint(1, 1, 1);
  node->SetVisible(false);
  scene.EndUpdate();
  EXPECT_TRUE(a.notices.empty()) << "silent while an update is open";
  scene.EndUpdate();
  EXPECT_EQ(a.notices.size(), 1u);
  EXPECT_EQ(b.notices.size(), 1u) << "every buffer hears it";
  // Outside an update a change is sent at once, with the node as the sender.
  node->Position().SetPoint(2, 2, 2);
  EXPECT_EQ(a.notices.back(), node);
  scene.RemoveBuffer(&a);
  // Removing a buffer that is not present does nothing.
  scene.RemoveBuffer(&a);
  EXPECT_EQ(scene.BufferCount(), 1);
  scene.RemoveBuffer(&b);
  EXPECT_EQ(scene.BufferCount(), 0);

  int progressed = 0;
  scene.OnBeforeProgress = [&](gl::TObject*, double, double) { progressed += 1; };
  scene.OnProgress = [&](gl::TObject*, double dt, double) { progressed += dt == 0.25 ? 10 : 100; };
  node->OnProgress = [&](gl::TObject*, double, double t) { progressed += t == 3 ? 1000 : 10000; };
  // Each handler runs once. Before-progress adds 1, the scene's handler sees dt 0.25 and adds 10,
  // and the node's handler sees time 3 and adds 1000: 1 + 10 + 1000 = 1011.
  scene.Progress(0.25, 3);
  EXPECT_EQ(progressed, 1011);
  EXPECT_EQ(scene.CurrentDeltaTime(), 0.25);
}

TEST(Scene, FindsAGrandchildWithoutRegardToCase) {
  T3DScene scene;
  T3DBaseSceneObject* a = AddNode(scene.Objects(), "Galerie", 0);
  T3DBaseSceneObject* grandchild = AddNode(*AddNode(*a, "b", 0), "Puits", 0);
  // The search goes below the root's children and compares names without regard to case.
  EXPECT_EQ(scene.FindSceneObject("pUITS"), grandchild);
  EXPECT_EQ(scene.FindSceneObject("absent"), nullptr);
}

TEST(Scene, RayCastFindsTheNearestVisibleObject) {
  T3DScene scene;
  // Listed farthest first; the ray comes from +Z.
  AddNode(scene.Objects(), "far", -10);
  T3DBaseSceneObject* middle = AddNode(scene.Objects(), "middle", -5);
  T3DBaseSceneObject* group = AddNode(scene.Objects(), "group", 0);
  // The group sits at the origin, so this child's world z is 2, the nearest to the ray start at z
  // 10. The node set at x 20 lies off the ray.
  T3DBaseSceneObject* near = AddNode(*group, "near", 2);
  AddNode(scene.Objects(), "aside", 0)->Position().SetPoint(20, 0, 0);
  const TVector4f start{0, 0, 10, 1}, down{0, 0, -1, 0};
  TVector4f point{}, normal{};
  EXPECT_EQ(scene.RayCastIntersect(start, down, &point, &normal), near);
  // A plain node is hit on its bounding sphere, so the first hit along -Z is the centre's z of 2
  // plus the radius, with a +Z normal.
  const float r = near->BoundingSphereRadius();
  EXPECT_NEAR(point.Z, 2 + r, 1e-5) << "the sphere's first hit";
  EXPECT_NEAR(normal.Z, 1, 1e-5);

  // Hiding the group hides its child as well, so the next nearest node is the one at z -5.
  group->SetVisible(false);
  EXPECT_EQ(scene.RayCastIntersect(start, down), middle) << "an invisible subtree is skipped";
  EXPECT_EQ(scene.RayCastIntersect(start, {1, 0, 0, 0}), nullptr);

  // A large box the ray starts in, whose own hit is the nearest although its
  // box begins far behind the ray's start.
  auto* around = new TFixedHit(nullptr, 1000, {0, 0, 9, 1});
  // Nodes are ranked by the distance from the start to the point each one reports. This node's z 9
  // is 1 away, nearer than the visible node at -5, even though its box reaches far past the start.
  scene.Objects().AddChild(around);
  EXPECT_EQ(scene.RayCastIntersect(start, down, &point), around);
  EXPECT_EQ(point.Z, 9);
}

namespace {

// Logs its name and its parent's name when freed, so the log shows whether it was detached before
// being freed.
class TLoggedNode : public T3DBaseSceneObject {
 public:
  TLoggedNode(gl::TComponent* owner, std::vector<std::string>* log) : T3DBaseSceneObject(owner), log_(log) {}
  ~TLoggedNode() override { log_->push_back(Name() + (Parent() ? " under " + Parent()->Name() : "")); }

 private:
  std::vector<std::string>* log_;
};

// Logs the children it still holds when freed.
class TLoggedCamera : public gl::T3DCamera {
 public:
  TLoggedCamera(gl::TComponent* owner, std::vector<std::string>* log) : gl::T3DCamera(owner), log_(log) {}
  ~TLoggedCamera() override {
    std::string children;
    for (int i = 0; i < Count(); ++i) children += " " + Get(i)->Name();
    log_->push_back(Name() + " with" + (children.empty() ? " none" : children));
  }

 private:
  std::vector<std::string>* log_;
};

}  // namespace

TEST(Scene, DeletingChildrenFreesACameraFirstAndItsChildrenAfter) {
  std::vector<std::string> log;
  T3DScene scene;
  auto* a = new TLoggedNode(nullptr, &log);
  a->SetName("a");
  scene.Objects().AddChild(a);
  auto* b = new TLoggedNode(nullptr, &log);
  b->SetName("b");
  a->AddChild(b);
  auto* camera = new TLoggedCamera(nullptr, &log);
  camera->SetName("cam");
  a->AddChild(camera);
  for (const char* name : {"x", "y"}) {
    auto* child = new TLoggedNode(nullptr, &log);
    child->SetName(name);
    camera->AddChild(child);
  }
  auto* light = T3DBaseSceneObject::CreateAsChild<gl::T3DLightSource>(camera);
  // Creating a light under the camera puts it in the scene's slot 0.
  EXPECT_EQ(scene.LightInSlot(0), light);
  // The camera is freed first, after its children move up to a, then b and the moved children are
  // freed. That gives four log lines, since the light does not log.
  a->DeleteChildren();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "cam with none") << "the camera goes first, its children moved up";
  EXPECT_EQ(a->Count(), 0);
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(scene.LightInSlot(0), nullptr) << "the light left its slot";
}

// A second buffer's context, not made yet when it joins, is made sharing
// the base context's display lists; one made before cannot share with EGL.
TEST(Scene, NodesAddedAndFreedUnderTheRootAreNotToldOfEachOther) {
  // Counts the owner's notices a node hears.
  struct TCountingNode : T3DBaseSceneObject {
    // Counts every notice, then passes it to the base class so the usual handling still runs.
    TCountingNode(gl::TComponent* owner, int& heard) : T3DBaseSceneObject(owner), heard_(heard) {}
    void Notification(gl::TComponent* c, gl::TOperation op) override {
      ++heard_;
      T3DBaseSceneObject::Notification(c, op);
    }
    int& heard_;
  };
  struct TCountingCamera : gl::T3DCamera {
    // Counts only opInsert notices before passing each one on.
    TCountingCamera(gl::TComponent* owner, int& inserts) : gl::T3DCamera(owner), inserts_(inserts) {}
    void Notification(gl::TComponent* c, gl::TOperation op) override {
      if (op == gl::TOperation::opInsert) ++inserts_;
      gl::T3DCamera::Notification(c, op);
    }
    int& inserts_;
  };
  constexpr int n = 3000;
  int nodesHeard = 0, cameraInserts = 0;
  {
    T3DScene scene;
    // Each node is owned by the root and also added as its child, so the root frees them all when
    // the scene goes out of scope.
    auto* camera = new TCountingCamera(&scene.Objects(), cameraInserts);
    scene.Objects().AddChild(camera);
    T3DBaseSceneObject* last = nullptr;
    for (int i = 0; i < n; ++i) {
      last = new TCountingNode(&scene.Objects(), nodesHeard);
      scene.Objects().AddChild(last);
    }
    // The camera, which may aim at a sibling, hears each one come and still
    // lets go of its target when it goes.
    EXPECT_EQ(cameraInserts, n);
    camera->SetTargetObject(last);
    delete last;
    // Freeing the target clears the camera's reference to it.
    EXPECT_EQ(camera->TargetObject(), nullptr);
  }
  // Checked after the scope ends. Zero means no node heard any notice while its siblings were
  // added or while the scene and all its nodes were freed.
  EXPECT_EQ(nodesHeard, 0);
}

TEST(Scene, ASecondBufferSharesTheBaseContextsListsOnLlvmpipe) {
  // Makes a headless context bound to the shared context manager but not yet created.
  auto make = [] {
    auto c = std::make_unique<testsupport::THeadlessContext>();
    c->SetManager(gl::ContexteGlCore().vContextManager.get());
    return c;
  };
  auto base = make(), joining = make(), early = make();
  // The base and early contexts are created now. The joining one stays uncreated until after its
  // buffer has joined the scene.
  try {
    base->CreateContext(nullptr);
    early->CreateContext(nullptr);
  } catch (const gl::EGLContext& e) {
    GL_CONTEXT_MISSING(std::string("no headless OpenGL context: ") + e.what());
  }
  base->Activate();
  // An empty display list compiled in the base context, used only to test whether another context
  // shares its lists.
  const GLuint list = base->GL().GenLists(1);
  base->GL().NewList(list, GL_COMPILE);
  base->GL().EndList();
  base->Deactivate();

  T3DScene scene;
  TRecordingBuffer first, second, third;
  first.context = base.get();
  second.context = joining.get();
  third.context = early.get();
  scene.AddBuffer(&first);
  // The first buffer added supplies the base context.
  EXPECT_EQ(scene.BaseContext(), base.get());
  scene.AddBuffer(&second);
  scene.AddBuffer(&third);
  // Created after joining, so it is made sharing the base's lists. The early context was created
  // beforehand, so it sees no list and shares only with itself.
  joining->CreateContext(nullptr);
  joining->Activate();
  EXPECT_TRUE(joining->GL().IsList(list)) << "made sharing";
  joining->Deactivate();
  early->Activate();
  EXPECT_FALSE(early->GL().IsList(list)) << "made before it joined";
  early->Deactivate();
  EXPECT_EQ(early->SharedContexts(), std::vector<gl::T3DContext*>{early.get()});

  // Removing the base buffer hands the base role to the first remaining buffer. Once every buffer
  // is removed the base context is null.
  scene.RemoveBuffer(&first);
  EXPECT_EQ(scene.BaseContext(), joining.get()) << "the first remaining buffer's";
  scene.RemoveBuffer(&second);
  scene.RemoveBuffer(&third);
  EXPECT_EQ(scene.BaseContext(), nullptr);
}
