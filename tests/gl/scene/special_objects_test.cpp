// The nodes drawable objects derive from and the special nodes, rendered:
// material passes, materials skipped or not sent again, lists called inside
// the attributes they change, direct drawing with and without a list,
// render-point callbacks, proxies and camera-invariant subtrees on pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gl/core/exceptions.h"
#include "gl/materials/material_library.h"
#include "gl/materials/shader.h"
#include "gl/scene/custom_scene_object.h"
#include "gl/scene/proxy_object.h"
#include "tests/gl/scene/render_support.h"
#include "tests/gl/scene/scene_fixture.h"

using gl::T3DBaseSceneObject;
using gl::T3DCameraInvarianceMode;
using gl::T3DDirectOpenGL;
using gl::T3DObjectsSorting;
using scenetest::TFrame;
using scenetest::TQuad;

namespace {

// Asks for `more` passes after the first.
class TPassesShader : public gl::T3DShader {
 public:
  // This is the number of passes still to ask for; each un-apply uses one up.
  int more = 2;

 protected:
  // The post-decrement returns true while the count was positive, so with 2 the answers are true,
  // true, false, and the quad is drawn three times.
  bool UnApplyShader(gl::T3DRenderContextInfo&) override { return more-- > 0; }
};

// rfind with position 0 only matches at the start, which makes this a starts-with count.
int CountPrefix(const std::vector<std::string>& calls, const std::string& prefix) {
  int n = 0;
  for (const std::string& c : calls)
    if (c.rfind(prefix, 0) == 0) ++n;
  return n;
}

}  // namespace

TEST(SceneMaterials, LibraryMaterialPassesAndTheAppliedColours) {
  CONTEXT_OR_SKIP(c, TFrame::W, TFrame::H);
  TFrame frame(c);
  c.rci.BufferLighting = true;
  std::vector<std::string> log;
  gl::T3DMaterialLibrary library;
  gl::T3DLibMaterial* passes = library.Materials().Add();
  passes->SetName("passes");
  TPassesShader shader;
  passes->SetShader(&shader);
  TQuad quad(&log, "q");
  // The quad is linked to the library material that carries the multi-pass shader, so its Render
  // goes through that shader's passes.
  quad.Material().QuickAssignMaterial(&library, passes);
  quad.Render(c.rci);
  // The quad logs its name on every draw, so the log's length counts the passes.
  EXPECT_EQ(log.size(), 3u) << "drawn once, then twice more as the un-apply asks";

  TQuad plain(&log, "p");
  // The paint sets the diffuse colour that Render applies; it is then read back from the GL's
  // front material to check what was actually sent.
  plain.Paint(0.2f, 0.4f, 0.6f, 1);
  plain.Render(c.rci);
  float diffuse[4] = {};
  c.GL().GetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
  EXPECT_FLOAT_EQ(diffuse[0], 0.2f);
  EXPECT_FLOAT_EQ(diffuse[1], 0.4f);
  EXPECT_FLOAT_EQ(diffuse[2], 0.6f);
}

TEST(SceneMaterials, IgnoredOrUnchangedMaterialsSendNothing) {
  // The counting frame records each GL entry as text, so the tests compare call lists instead of
  // pixels.
  scenetest::TCountingFrame f;
  T3DBaseSceneObject root;
  auto* a = new TQuad(nullptr, "a");
  auto* b = new TQuad(nullptr, "b");
  // Both quads get the same paint, so the second can reuse the material state the first left
  // behind.
  a->Paint(0.5f, 0.25f, 1, 0.5f);
  b->Paint(0.5f, 0.25f, 1, 0.5f);
  root.AddChild(a);
  f.rci.IgnoreMaterials = true;
  // With materials ignored only the geometry is drawn: one glBegin, and no material, colour,
  // enable or blend call.
  std::vector<std::string> calls = f.CallsOf(root);
  EXPECT_EQ(CountPrefix(calls, "glBegin"), 1);
  EXPECT_EQ(CountPrefix(calls, "glMaterial") + CountPrefix(calls, "glColor") + CountPrefix(calls, "glEnable") +
                CountPrefix(calls, "glBlendFunc"),
            0)
      << "IgnoreMaterials";

  // Lit, as the view's walls are.
  f.rci.IgnoreMaterials = false;
  // The alpha of 0.5 in the paint leads to the blending enable counted next.
  f.rci.BufferLighting = true;
  calls = f.CallsOf(root);
  EXPECT_GT(CountPrefix(calls, "glMaterial"), 0) << "the material is applied";
  EXPECT_GT(CountPrefix(calls, "glEnable(3042)"), 0) << "blending";
  // The same material again: the second object sends no material call.
  root.AddChild(b);
  calls = f.CallsOf(root);
  // The first glEnd closes a's drawing, so everything after it belongs to b.
  const size_t second = std::find(calls.begin(), calls.end(), "glEnd()") - calls.begin();
  // The index is cast to a signed type for the iterator arithmetic.
  const std::vector<std::string> afterFirst(calls.begin() + static_cast<long>(second) + 1, calls.end());
  // b still draws its own geometry but sends no material, colour, enable or blend call, because
  // its material equals the one already applied.
  EXPECT_EQ(CountPrefix(afterFirst, "glBegin"), 1);
  EXPECT_EQ(CountPrefix(afterFirst, "glMaterial") + CountPrefix(afterFirst, "glColor") +
                CountPrefix(afterFirst, "glEnable") + CountPrefix(afterFirst, "glBlendFunc"),
            0);
}

namespace {

// Compiled into its list; changes the line width there when told.
class TListNode : public gl::T3DImmaterialSceneObject {
 public:
  explicit TListNode(bool changesState) : changesState_(changesState) {}
  // Only the node built with true touches the cached line width while its list is compiled.
  void BuildList(gl::T3DRenderContextInfo& rci) override {
    if (changesState_) rci.GLStates->SetLineWidth(3);
  }

 private:
  // This flag decides whether compiling the list changes any GL state.
  bool changesState_;
};

}  // namespace

TEST(SceneMaterials, ListsAreCalledInsideTheAttributesTheyChange) {
  scenetest::TCountingFrame f;
  TListNode withState(true), bare(false);
  // The first call for each node compiles its list, withState getting list 1 and bare list 2; the
  // later calls replay those lists.
  f.CallsOf(withState);
  f.CallsOf(bare);
  std::vector<std::string> calls = f.CallsOf(withState);
  // Only the list that changed state while it was compiled is wrapped in an attribute push and
  // pop.
  EXPECT_EQ(calls, (std::vector<std::string>{"glPushAttrib(4)", "glCallList(1)", "glPopAttrib()"}));
  calls = f.CallsOf(bare);
  EXPECT_EQ(calls, (std::vector<std::string>{"glCallList(2)"}));
}

TEST(SceneSpecialObjects, DirectDrawingWithAndWithoutItsList) {
  CONTEXT_OR_SKIP(c, TFrame::W, TFrame::H);
  TFrame frame(c);
  T3DDirectOpenGL direct;
  int calls = 0;
  // The handler checks that it receives the node itself and the very context passed to Render.
  direct.OnRender = [&](gl::TObject* sender, gl::T3DRenderContextInfo& rci) {
    EXPECT_EQ(sender, &direct);
    EXPECT_EQ(&rci, &c.rci);
    ++calls;
  };
  // With direct drawing the handler runs on every Render.
  for (int i = 0; i < 3; ++i) direct.Render(c.rci);
  EXPECT_EQ(calls, 3) << "every frame";
  // Switching to a build list clears the direct-draw style, so the handler runs once while the
  // list is compiled and the later renders replay that list.
  direct.SetUseBuildList(true);
  EXPECT_FALSE(direct.ObjectStyle.Contient(gl::T3DObjectStyle::osDirectDraw));
  for (int i = 0; i < 3; ++i) direct.Render(c.rci);
  EXPECT_EQ(calls, 4) << "compiled once";
  // StructureChanged marks the list stale, so the next Render compiles it again and runs the
  // handler once more.
  direct.StructureChanged();
  for (int i = 0; i < 2; ++i) direct.Render(c.rci);
  EXPECT_EQ(calls, 5) << "compiled again after a change";
  EXPECT_EQ(direct.BoundingSphereRadius(), 0) << "no extent";
}

namespace {

// Each member function logs its name so the order in which the render point calls its handlers can
// be read off the log.
struct TListener {
  std::vector<std::string>* log;
  std::string name;
  void Draw(gl::TObject*, gl::T3DRenderContextInfo&) { log->push_back("draw " + name); }
  void Gone(gl::TObject*) { log->push_back("gone " + name); }
  void Other(gl::TObject*, gl::T3DRenderContextInfo&) { log->push_back("other " + name); }
};

// A free function cannot capture, so PlainDraw reaches the test's log through this global pointer.
std::vector<std::string>* plainLog = nullptr;
void PlainDraw(gl::TObject*, gl::T3DRenderContextInfo&) { plainLog->push_back("draw plain"); }

}  // namespace

// The registrations are a's Draw with Gone, b's Draw with Gone, a's Other, a second a Draw without
// Gone, and PlainDraw.
TEST(SceneSpecialObjects, RenderPointCallbacks) {
  std::vector<std::string> log;
  plainLog = &log;
  TListener a{&log, "a"}, b{&log, "b"};
  // The render point only forwards the context to its handlers, so a value-initialised one is
  // enough here.
  gl::T3DRenderContextInfo rci{};
  {
    gl::T3DRenderPoint point;
    point.RegisterCallBack(&a, &TListener::Draw, &TListener::Gone);
    point.RegisterCallBack(&b, &TListener::Draw, &TListener::Gone);
    point.RegisterCallBack(&a, &TListener::Other);
    point.RegisterCallBack(&a, &TListener::Draw);
    point.RegisterCallBack(&PlainDraw);
    // Removing a's first Draw also removes the Gone registered with it, so only one "gone a" can
    // come later.
    point.UnRegisterCallBack(&a, &TListener::Draw);  // the first of a's two
    point.UnRegisterCallBack(&b, &TListener::Other);  // never registered
    point.BuildList(rci);
    // The remaining order follows registration: b's Draw, a's Other, a's later Draw, then
    // PlainDraw.
    EXPECT_EQ(log, (std::vector<std::string>{"draw b", "other a", "draw a", "draw plain"}));
    log.clear();
    point.UnRegisterCallBack(&PlainDraw);
    point.RegisterCallBack(&a, &TListener::Draw, &TListener::Gone);
    // PlainDraw has left and a new a Draw with Gone is added: b Draw, a Other, a Draw and a Draw
    // make 4.
    EXPECT_EQ(point.CallBackCount(), 4);
  }
  // Going away clears: the free handlers from the last pair to the first.
  EXPECT_EQ(log, (std::vector<std::string>{"gone a", "gone b"}));
}

TEST(SceneSpecialObjects, ProxyDrawsItsMasterAtItsPlace) {
  CONTEXT_OR_SKIP(c, TFrame::W, TFrame::H);
  TFrame frame(c);
  std::vector<std::string> log;
  T3DBaseSceneObject root;
  root.SetName("root");
  // The master quad sits at (−3, 0, 0) as a child of the root, so the root also draws it directly.
  auto* master = new TQuad(&log, "master");
  master->Paint(1, 0, 0);
  master->Position().SetPoint(-3, 0, 0);
  root.AddChild(master);
  auto* proxy = T3DBaseSceneObject::CreateAsChild<gl::T3DProxyObject>(&root);
  proxy->Position().SetPoint(3, 2, 0);
  proxy->SetMasterObject(master);
  auto* own = new TQuad(&log, "own");
  own->Paint(0, 1, 0);
  proxy->AddChild(own);
  // The proxy's own child sits at (3, 2, 0) + (0, −4, 0) = (3, −2, 0).
  own->Position().SetPoint(0, -4, 0);

  // With its transformation the master stands at the proxy's place moved
  // by its own position: (0, 2, 0); without, at the proxy's place.
  frame.Clear();
  root.Render(c.rci);
  // The master is drawn once as the root's child and once through the proxy, and then the proxy's
  // own child is drawn.
  EXPECT_EQ(log, (std::vector<std::string>{"master", "master", "own"}));
  // The probes sit 0.1 beyond each placed origin, inside the drawn quad; red marks the master and
  // green the proxy's own child.
  EXPECT_EQ(frame.At({0.1f, 2.1f, 0})[0], 255);
  EXPECT_EQ(frame.At({3.1f, -1.9f, 0})[1], 255) << "the proxy's own child";
  frame.Clear();
  // With only pooObjects the master's own position is left out, so it appears at the proxy's (3,
  // 2, 0) and no longer at (0, 2, 0).
  proxy->SetProxyOptions({gl::T3DProxyObjectOption::pooObjects});
  root.Render(c.rci);
  EXPECT_EQ(frame.At({3.1f, 2.1f, 0})[0], 255);
  EXPECT_EQ(frame.At({0.1f, 2.1f, 0})[0], 0);
  // The flag set while the master is drawn for the proxy is cleared again after the render.
  EXPECT_FALSE(c.rci.ProxySubObject);
  EXPECT_NEAR(proxy->BarycenterAbsolutePosition().X, 3, 1e-6);

  // Its own master: drawn once, with its own children.
  log.clear();
  // A proxy that is its own master is not drawn again through itself; the master quad still draws
  // once as the root's child.
  proxy->SetMasterObject(proxy);
  root.Render(c.rci);
  EXPECT_EQ(log, (std::vector<std::string>{"master", "own"}));

  // A master that goes: only the proxy's own children.
  proxy->SetMasterObject(master);
  // Deleting the master clears the proxy's link, so the next render draws only the proxy's own
  // child.
  delete master;
  EXPECT_EQ(proxy->MasterObject(), nullptr);
  log.clear();
  root.Render(c.rci);
  EXPECT_EQ(log, (std::vector<std::string>{"own"}));
  // The transformation stack is back at its bottom, so the pushes and pops balanced on each of
  // these paths.
  EXPECT_EQ(c.transformation.StackPos(), 0);
}

namespace {

class TInvariantQuad : public gl::T3DCameraInvariantObject {
 public:
  // With direct drawing BuildList runs on each Render, so every view below is drawn afresh.
  TInvariantQuad() { ObjectStyle.Inclut(gl::T3DObjectStyle::osDirectDraw); }
  void BuildList(gl::T3DRenderContextInfo&) override {
    // The quad is drawn through the current context's entry points: a yellow unit square from the
    // node's origin toward +X and +Y.
    gl::T3DExtensionsAndEntryPoints& g = *gl::ContexteGlCore().vCurrentGL;
    g.Color3f(1, 1, 0);
    g.Begin(GL_QUADS);
    g.Vertex3f(0, 0, 0);
    g.Vertex3f(1, 0, 0);
    g.Vertex3f(1, 1, 0);
    g.Vertex3f(0, 1, 0);
    g.End();
  }
};

}  // namespace

TEST(SceneSpecialObjects, CameraInvariantSubtreesStayOnScreen) {
  CONTEXT_OR_SKIP(c, TFrame::W, TFrame::H);
  TFrame frame(c);
  TInvariantQuad quad;
  struct Case {
    const char* name;
    T3DCameraInvarianceMode mode;
    gl::TVector3f position;
    // Each case puts the eye and centre in two different views; position and the probe offset are
    // chosen per mode.
    int probeDy;  // the orientation mode flips Y
    glm::vec3 eye1, centre1, eye2, centre2;
  };
  // The quad's corner is at the node's origin, which each mode puts on the
  // screen's centre whatever the camera does.
  const Case cases[] = {
      {"position: the camera moves", T3DCameraInvarianceMode::cimPosition, {0, 0, -5}, 2, {0, 0, 10}, {0, 0, 0},
       {7, 3, 20}, {7, 3, 10}},
      {"orientation: the camera turns", T3DCameraInvarianceMode::cimOrientation, {0, 0, 5}, -3, {0, 0, 10}, {0, 0, 0},
       {4, 1, 2}, {9, 0, -5}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    quad.SetCamInvarianceMode(k.mode);
    quad.Position().SetPoint(k.position.X, k.position.Y, k.position.Z);
    std::vector<std::array<int, 4>> seen;
    for (int view = 0; view < 2; ++view) {
      frame.LookAt(view ? k.eye2 : k.eye1, view ? k.centre2 : k.centre1);
      // The view is saved so the test can check that Render puts the camera's view back after
      // changing it for the invariant subtree.
      const gl::TMatrix4f cameraView = c.transformation.ViewMatrix();
      frame.Clear();
      quad.Render(c.rci);
      EXPECT_TRUE(gl::MatricesEqual(c.transformation.ViewMatrix(), cameraView)) << "the view is back";
      // The probe lies just right of the screen's centre, where the quad's corner is pinned, so it
      // falls inside the quad.
      seen.push_back(frame.Read(TFrame::W / 2 + 2, TFrame::H / 2 + k.probeDy));
      // Outside the quad, left of the centre.
      EXPECT_EQ(frame.Read(TFrame::W / 2 - 4, TFrame::H / 2 - 4)[0], 0);
    }
    // Opaque yellow in both views shows the quad stayed at the centre whatever the camera did.
    EXPECT_EQ(seen[0], (std::array<int, 4>{255, 255, 0, 255}));
    EXPECT_EQ(seen[1], seen[0]);
  }
  // Without invariance the same quad leaves the centre when the camera
  // moves.
  quad.SetCamInvarianceMode(T3DCameraInvarianceMode::cimNone);
  quad.Position().SetPoint(0, 0, 0);
  frame.LookAt({7, 3, 20}, {7, 3, 10});
  frame.Clear();
  quad.Render(c.rci);
  // With cimNone at the origin and the camera looking at (7, 3, 10), the quad is off the centre,
  // so the probe sees no red.
  EXPECT_EQ(frame.Read(TFrame::W / 2 + 2, TFrame::H / 2 + 2)[0], 0);
}

TEST(SceneSpecialObjects, BlendedByMaterialAndTheRootsOwner) {
  struct Case {
    gl::T3DBlendingMode mode;
    bool blended;
  };
  // Only transparency, additive and modulate count as blended; opaque, both alpha tests and custom
  // do not.
  const Case cases[] = {
      {gl::T3DBlendingMode::bmOpaque, false},      {gl::T3DBlendingMode::bmTransparency, true},
      {gl::T3DBlendingMode::bmAdditive, true},     {gl::T3DBlendingMode::bmAlphaTest50, false},
      {gl::T3DBlendingMode::bmAlphaTest100, false}, {gl::T3DBlendingMode::bmModulate, true},
      {gl::T3DBlendingMode::bmCustom, false},
  };
  gl::T3DSceneObject object;
  for (const Case& k : cases) {
    object.Material().SetBlendingMode(k.mode);
    EXPECT_EQ(object.Blended(), k.blended) << static_cast<int>(k.mode);
  }
  // Copies keep the material and the hint.
  object.Hint = "paroi";
  object.Material().SetBlendingMode(gl::T3DBlendingMode::bmAdditive);
  gl::T3DSceneObject copy;
  // Assign copies the hint and the material, so the copy is blended through bmAdditive.
  copy.Assign(&object);
  EXPECT_EQ(copy.Hint, "paroi");
  EXPECT_TRUE(copy.Blended());

  // The root belongs to the scene that owns it, and only a scene may.
  class TSceneComponent : public gl::TComponent, public scenetest::TRecordingScene {
   public:
    TSceneComponent() : gl::TComponent(nullptr) {}
  };
  TSceneComponent scene;
  gl::T3DSceneRootObject root(&scene);
  EXPECT_EQ(root.Scene(), &scene);
  EXPECT_TRUE(root.ObjectStyle.Contient(gl::T3DObjectStyle::osDirectDraw));
  gl::TComponent notAScene(nullptr);
  // A component that is not a scene fails the root's assertion when it is constructed.
  EXPECT_THROW(gl::T3DSceneRootObject{&notAScene}, gl::EAssertionFailed);
}

TEST(SceneSpecialObjects, ProxyExtentAndRayThroughItsMaster) {
  T3DBaseSceneObject master;
  master.Position().SetPoint(-10, 0, 0);
  master.Scale().SetVector(2, 2, 2);
  gl::T3DProxyObject proxy;
  // Without a master the ray test reports no hit.
  EXPECT_FALSE(proxy.RayCastIntersect({0, 0, -10, 1}, {0, 0, 1, 0})) << "no master";
  proxy.Position().SetPoint(5, 0, 0);
  proxy.SetMasterObject(&master);
  // By default the dimensions carry the master's scale: 0.5 × 2 = 1 on each axis.
  gltest::ExpectVectorNear(proxy.AxisAlignedDimensions(), gl::TVector4f{1, 1, 1, 0}, 1e-6, "master's scale");
  proxy.SetProxyOptions({gl::T3DProxyObjectOption::pooObjects});
  // With only pooObjects the proxy's own unit scale gives the base half extent of 0.5.
  gltest::ExpectVectorNear(proxy.AxisAlignedDimensions(), gl::TVector4f{0.5f, 0.5f, 0.5f, 0}, 1e-6, "own scale");
  // A ray down Z through the proxy's place meets the master's sphere
  // (radius √3 at scale 2), brought to the proxy's place.
  gl::TVector4f point{}, normal{};
  ASSERT_TRUE(proxy.RayCastIntersect({5, 0, -10, 1}, {0, 0, 1, 0}, &point, &normal));
  // The hit comes back through the master's frame: its scale is undone.
  gltest::ExpectVectorNear(point, gl::TVector4f{5, 0, -std::sqrt(3.0f) / 2, 1}, 1e-4, "hit");
  // The normal comes back as the unit vector facing the ray's start.
  gltest::ExpectVectorNear(normal, gl::TVector4f{0, 0, -1, 0}, 1e-4, "normal");
}
