// Rendering a tree on llvmpipe with a glm camera: the sorted orders (and the
// colour the blend equation gives for them), culling and picking, the axes
// (call sequence and pixels), a chain too deep for the matrix stack and a
// list that fails to compile; on the counting table, that matrices equal to
// the loaded ones are not loaded again.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gl/core/exceptions.h"
#include "gl/core/pipeline_transform.h"
#include "gl/scene/base_scene_object.h"
#include "tests/gl/scene/render_support.h"

using gl::T3DBaseSceneObject;
using gl::T3DDirectOpenGL;
using gl::T3DObjectsSorting;
using gl::T3DVisibilityCulling;
using scenetest::TFrame;
using scenetest::TQuad;

namespace {

// Allocates a quad that appends its name to log each time it builds its list, places it relative
// to parent and hands it to AddChild. The raw pointer is returned so that a test can paint it,
// hide it or nest more quads under it.
TQuad* AddQuad(T3DBaseSceneObject& parent, std::vector<std::string>& log, const std::string& name, float x, float y,
               float z, float half = 0.5f) {
  auto* quad = new TQuad(&log, name, half);
  quad->Position().SetPoint(x, y, z);
  parent.AddChild(quad);
  return quad;
}

// A direct drawing without extent that only logs its name.
T3DDirectOpenGL* AddMarker(T3DBaseSceneObject& parent, std::vector<std::string>& log, const std::string& name, float x,
                           float y, float z) {
  // CreateAsChild attaches the marker to parent. The marker has no vertices, so it shows in the
  // log but never on the pixels.
  auto* marker = T3DBaseSceneObject::CreateAsChild<T3DDirectOpenGL>(&parent);
  marker->SetName(name);
  marker->Position().SetPoint(x, y, z);
  // log is captured by reference, so it must outlive every render of the marker. The sender is
  // cast back to the scene object to read its name.
  marker->OnRender = [&log](gl::TObject* sender, gl::T3DRenderContextInfo&) {
    log.push_back(static_cast<T3DBaseSceneObject*>(sender)->Name());
  };
  return marker;
}

// Each channel may be off by 3 out of 255 to absorb blending round-off. Alpha is not compared.
void ExpectColourNear(const std::array<int, 4>& actual, int r, int g, int b, const std::string& what) {
  EXPECT_NEAR(actual[0], r, 3) << what;
  EXPECT_NEAR(actual[1], g, 3) << what;
  EXPECT_NEAR(actual[2], b, 3) << what;
}

}  // namespace

TEST(SceneRender, BlendedLastFartherFirstAndNearestFirst) {
  CONTEXT_OR_SKIP(c, TFrame::W, TFrame::H);
  TFrame frame(c);
  std::vector<std::string> log;
  T3DBaseSceneObject root;
  // Index order mixes them; the camera stands at (0, 0, 10).
  AddQuad(root, log, "o1", -3, 3, 0)->Paint(0, 1, 0);
  // Half-size 2 gives a side of 4 centred on the origin, so both blended quads cover the sampled
  // point (0.5, 0.5, 0).
  AddQuad(root, log, "bnear", 0, 0, 0, 2)->Paint(0, 0, 1, 0.5f);
  AddQuad(root, log, "o2", 0, 3, 0)->Paint(0, 1, 0);
  // At z = -2 this quad is 12 from the camera, against 10 for bnear, so it is the farther of the
  // two blended quads.
  AddQuad(root, log, "bfar", 0, 0, -2, 2)->Paint(1, 0, 0, 0.5f);
  AddQuad(root, log, "o3", 4, 3, 0)->Paint(0, 1, 0);

  frame.Clear();
  root.Render(c.rci);
  // The opaque quads come first in index order, then the blended ones, farthest first.
  EXPECT_EQ(log, (std::vector<std::string>{"o1", "o2", "o3", "bfar", "bnear"}));
  // Farther red first, then the nearer blue over it: blue/2 + red/4; the
  // other order would give red/2 + blue/4.
  ExpectColourNear(frame.At({0.5f, 0.5f, 0}), 64, 0, 128, "two half-transparent quads");
  // Render leaves the caller's record as it found it, even when a node chooses its own order.
  EXPECT_EQ(c.rci.ObjectsSorting, T3DObjectsSorting::osRenderBlendedLast) << "the record's sorting is back";

  log.clear();
  root.SetObjectsSorting(T3DObjectsSorting::osRenderNearestFirst);
  root.Render(c.rci);
  // Distances from (0, 0, 10): bnear 10, o2 √109 ≈ 10.44, o1 √118 ≈ 10.86, o3 √125 ≈ 11.18, bfar
  // 12. Blended quads are not held back in this mode.
  EXPECT_EQ(log, (std::vector<std::string>{"bnear", "o2", "o1", "o3", "bfar"}));
  // The scratch lists keep their memory from frame to frame.
  gl::TObject* const* scratch = root.ObjList().List();
  root.Render(c.rci);
  EXPECT_EQ(root.ObjList().List(), scratch);
  log.clear();
  root.SetObjectsSorting(T3DObjectsSorting::osRenderFarthestFirst);
  root.Render(c.rci);
  // This is exactly the reverse of the nearest-first order above.
  EXPECT_EQ(log, (std::vector<std::string>{"bfar", "o3", "o1", "o2", "bnear"}));
  EXPECT_EQ(c.rci.ObjectsSorting, T3DObjectsSorting::osRenderBlendedLast);
  // Every push made while rendering was popped again.
  EXPECT_EQ(c.transformation.StackPos(), 0);
}

// With a single child, the node's own farthest-first setting does not reach the child's record.
// Zero capacity shows that the scratch lists were never allocated.
TEST(SceneRender, OneChildIsRenderedWithoutSorting) {
  CONTEXT_OR_SKIP(c, TFrame::W, TFrame::H);
  TFrame frame(c);
  T3DBaseSceneObject node;
  node.SetObjectsSorting(T3DObjectsSorting::osRenderFarthestFirst);
  auto* child = T3DBaseSceneObject::CreateAsChild<T3DDirectOpenGL>(&node);
  T3DObjectsSorting seen = T3DObjectsSorting::osInherited;
  child->OnRender = [&](gl::TObject*, gl::T3DRenderContextInfo& rci) { seen = rci.ObjectsSorting; };
  node.Render(c.rci);
  EXPECT_EQ(seen, T3DObjectsSorting::osRenderBlendedLast) << "the node's sorting is not taken";
  EXPECT_EQ(node.ObjList().Capacity(), 0);
  EXPECT_EQ(node.DistList().Capacity(), 0);
}

TEST(SceneRender, VisibilityPickabilityAndCulling) {
  CONTEXT_OR_SKIP(c, TFrame::W, TFrame::H);
  TFrame frame(c);
  std::vector<std::string> log;
  T3DBaseSceneObject root;
  root.SetName("root");
  // Quads of half-size 0.5: each has a bounding sphere.
  AddQuad(root, log, "in", 0, 0, 0);
  // A hidden node is skipped together with everything under it, so underHidden never appears in
  // any case.
  TQuad* hidden = AddQuad(root, log, "hidden", 0, 0, 0);
  hidden->SetVisible(false);
  AddQuad(*hidden, log, "underHidden", 0, 0, 0);
  // When rendering, an unpickable node and its child are drawn. When picking, both are left out.
  TQuad* unpickable = AddQuad(root, log, "unpickable", 0, 0, 0);
  unpickable->SetPickable(false);
  AddQuad(*unpickable, log, "underUnpickable", 0, 0, 0);
  // Outside the view, with one child brought back inside and one further
  // out.
  TQuad* out = AddQuad(root, log, "out", 100, 0, 0);
  AddQuad(*out, log, "backInside", -100, 0, 0);
  AddQuad(*out, log, "furtherOut", 1, 0, 0);
  // y = 100 is outside the view too, but this style keeps the quad out of every culling mode.
  TQuad* always = AddQuad(root, log, "always", 0, 100, 0);
  always->ObjectStyle.Inclut(gl::T3DObjectStyle::osNoVisibilityCulling);

  struct Case {
    const char* name;
    T3DVisibilityCulling culling;
    bool picking;
    std::vector<std::string> drawn;
  };
  const Case cases[] = {
      {"no culling", T3DVisibilityCulling::vcNone, false,
       {"in", "unpickable", "underUnpickable", "out", "backInside", "furtherOut", "always"}},
      {"picking", T3DVisibilityCulling::vcNone, true, {"in", "out", "backInside", "furtherOut", "always"}},
      {"object based", T3DVisibilityCulling::vcObjectBased, false,
       {"in", "unpickable", "underUnpickable", "backInside", "always"}},
      // The subtree's box reaches back inside: "out" is kept, and each of
      // its children is culled by its own subtree's box.
      {"hierarchical", T3DVisibilityCulling::vcHierarchical, false,
       {"in", "unpickable", "underUnpickable", "out", "backInside", "always"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    log.clear();
    scenetest::TPickingBuffer buffer;
    // Each case starts from a freshly prepared record. That is why the fields TFrame set are set
    // again and LookAt recomputes the frustum and camera.
    gl::PrepareRenderContextInfo(c.rci, k.picking ? gl::T3DDrawState::dsPicking : gl::T3DDrawState::dsRendering);
    c.rci.GLStates = &c.States();
    c.rci.PipelineTransformation = &c.transformation;
    c.rci.ObjectsSorting = T3DObjectsSorting::osNone;
    c.rci.Buffer = &buffer;
    frame.LookAt({0, 0, 10}, {0, 0, 0});
    root.SetVisibilityCulling(k.culling);
    root.Render(c.rci);
    EXPECT_EQ(log, k.drawn);
    if (k.picking) {
      std::vector<std::string> named;
      for (gl::T3DUpdateAbleComponent* o : buffer.technique.named)
        named.push_back(static_cast<T3DBaseSceneObject*>(o)->Name());
      // Names are handed out in drawing order, root first. The unpickable branch gets none.
      EXPECT_EQ(named, (std::vector<std::string>{"root", "in", "out", "backInside", "furtherOut", "always"}));
    }
    // After Render the record still holds the value PrepareRenderContextInfo gave it, not root's
    // setting.
    EXPECT_EQ(c.rci.VisibilityCulling, T3DVisibilityCulling::vcInherited) << "the record's culling is back";
  }

  // Hierarchical culling takes a subtree wholly outside with its node (the
  // box of the children follows the child that moved).
  log.clear();
  // Rendering state is set explicitly so that the unpickable branch counts as drawn in the
  // expected list.
  c.rci.DrawState = gl::T3DDrawState::dsRendering;
  // Child 0 is backInside. At (1, 1, 0) under out it lands at world (101, 1, 0), so the whole
  // subtree lies outside and out, backInside and furtherOut are all culled.
  out->Get(0)->Position().SetPoint(1, 1, 0);
  root.SetVisibilityCulling(T3DVisibilityCulling::vcHierarchical);
  root.Render(c.rci);
  EXPECT_EQ(log, (std::vector<std::string>{"in", "unpickable", "underUnpickable", "always"}));
}

// Runs on the counting table, with no real context, and compares the exact call texts.
TEST(SceneRender, AxesCallSequence) {
  gl::GardeContexteGlCore guard;
  testsupport::TCountingGL counting;
  gl::T3DStateCache states;
  gl::T3DRenderContextInfo rci{};
  rci.GLStates = &states;
  rci.BufferDepthTest = true;
  // Lighting is switched on in the cache first, so turning it off for the axes is a real change
  // that the cache forwards.
  states.Enable(gl::T3DState::stLighting);
  T3DBaseSceneObject node;
  // The 0xCCCC pattern is 52428 in the stipple call, and 7.5 is the axis length. Each axis draws
  // its negative half at half intensity, then its positive half at full intensity.
  const std::vector<std::string> calls = counting.CallsOf([&] { node.DrawAxes(rci, 0xCCCC, 7.5f); });
  const std::vector<std::string> expected = {
      "glDisable(2896)", "glEnable(3042)", "glBlendFunc(770, 771)", "glEnable(2852)", "glLineStipple(1, 52428)",
      "glDepthFunc(515)", "glEnable(2929)", "glBegin(1)",
      "glColor3f(0.5, 0, 0)", "glVertex3f(0, 0, 0)", "glVertex3f(-7.5, 0, 0)",
      "glColor3f(1, 0, 0)", "glVertex3f(0, 0, 0)", "glVertex3f(7.5, 0, 0)",
      "glColor3f(0, 0.5, 0)", "glVertex3f(0, 0, 0)", "glVertex3f(0, -7.5, 0)",
      "glColor3f(0, 1, 0)", "glVertex3f(0, 0, 0)", "glVertex3f(0, 7.5, 0)",
      "glColor3f(0, 0, 0.5)", "glVertex3f(0, 0, 0)", "glVertex3f(0, 0, -7.5)",
      "glColor3f(0, 0, 1)", "glVertex3f(0, 0, 0)", "glVertex3f(0, 0, 7.5)", "glEnd()"};
  // Line width 1, factor 1 and depth writes are the cache's defaults: not
  // sent again.
  EXPECT_EQ(calls, expected);
}

TEST(SceneRender, AxesOnPixels) {
  CONTEXT_OR_SKIP(c, TFrame::W, TFrame::H);
  TFrame frame(c);
  T3DBaseSceneObject node;
  // Moving the node down one unit puts its X axis on world y = -1, where the samples are taken.
  node.Position().SetPoint(0, -1, 0);
  node.SetShowAxes(true);
  frame.Clear();
  node.Render(c.rci);
  // The stipple leaves gaps: the brightest red over a few pixels of the X
  // axis, on either side of the node's origin.
  auto reddest = [&](float x) {
    const glm::ivec2 p = frame.PixelOf({x, -1, 0});
    int best = 0;
    for (int dx = 0; dx < 6; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const std::array<int, 4> px = frame.Read(p.x + dx, p.y + dy);
        if (px[1] == 0 && px[2] == 0) best = std::max(best, px[0]);
      }
    return best;
  };
  EXPECT_EQ(reddest(3), 255) << "bright on +X";
  // The negative half is drawn at 0.5, giving about 128 after conversion to bytes.
  EXPECT_NEAR(reddest(-4), 128, 2) << "dim on -X";
}

TEST(SceneRender, TooDeepAChainLeavesTheStackAndRecordAsTheyWere) {
  CONTEXT_OR_SKIP(c, TFrame::W, TFrame::H);
  TFrame frame(c);
  T3DBaseSceneObject root;
  root.SetObjectsSorting(T3DObjectsSorting::osRenderFarthestFirst);
  root.SetVisibilityCulling(T3DVisibilityCulling::vcObjectBased);
  T3DBaseSceneObject* last = &root;
  // 200 nested nodes push more matrices than the transformation stack allows.
  for (int i = 0; i < 200; ++i) last = T3DBaseSceneObject::CreateAsChild<T3DBaseSceneObject>(last);
  // The stack position is taken before Render so that the unwound state can be compared with it.
  const int depth = c.transformation.StackPos();
  EXPECT_THROW(root.Render(c.rci), gl::EAssertionFailed);
  EXPECT_EQ(c.transformation.StackPos(), depth);
  // The record gets back TFrame's values, not root's farthest-first and object-based settings.
  EXPECT_EQ(c.rci.ObjectsSorting, T3DObjectsSorting::osRenderBlendedLast);
  EXPECT_EQ(c.rci.VisibilityCulling, T3DVisibilityCulling::vcNone);
}

namespace {

// Compiled into its list; raises while compiling when told.
class TFailingNode : public T3DBaseSceneObject {
 public:
  using T3DBaseSceneObject::T3DBaseSceneObject;
  // builds counts every compile attempt, failed ones included.
  void BuildList(gl::T3DRenderContextInfo&) override {
    ++builds;
    if (fail) throw std::runtime_error("drawing failed");
  }
  bool fail = true;
  int builds = 0;
};

}  // namespace

TEST(SceneRender, AListThatFailsToCompileLeavesTheFrameBalanced) {
  CONTEXT_OR_SKIP(c, TFrame::W, TFrame::H);
  TFrame frame(c);
  std::vector<std::string> log;
  T3DBaseSceneObject root;
  root.SetObjectsSorting(T3DObjectsSorting::osNone);
  auto* group = T3DBaseSceneObject::CreateAsChild<T3DBaseSceneObject>(&root);
  group->Position().SetPoint(1, 0, 0);
  // failing sits two levels deep, so the throw must unwind the pushes of both group and failing.
  auto* failing = T3DBaseSceneObject::CreateAsChild<TFailingNode>(group);
  failing->Position().SetPoint(0, 1, 0);
  // The marker is a later sibling of group, so an empty log shows that the throw ended the frame
  // before it.
  AddMarker(root, log, "after", 0, 0, 0);
  const gl::TMatrix4f model = c.transformation.ModelMatrix();

  EXPECT_THROW(root.Render(c.rci), std::runtime_error);
  EXPECT_EQ(c.transformation.StackPos(), 0);
  EXPECT_TRUE(gl::MatricesEqual(c.transformation.ModelMatrix(), model));
  EXPECT_EQ(c.rci.ObjectsSorting, T3DObjectsSorting::osRenderBlendedLast);
  // The list being compiled when the throw happened has been closed.
  EXPECT_FALSE(c.States().InsideList());
  EXPECT_TRUE(log.empty());

  failing->fail = false;
  root.Render(c.rci);
  EXPECT_EQ(log, (std::vector<std::string>{"after"})) << "the next frame draws";
  // Two builds show that the failed compile was not kept as a finished list, so the next frame
  // compiled again.
  EXPECT_EQ(failing->builds, 2);
}

TEST(SceneRender, MatricesEqualToTheLoadedOnesAreNotLoadedAgain) {
  scenetest::TCountingFrame f;
  T3DBaseSceneObject root;
  for (int i = 0; i < 3; ++i) T3DBaseSceneObject::CreateAsChild<T3DBaseSceneObject>(&root);
  // The first frame compiles the lists, so later counts only see drawing calls.
  f.CallsOf(root);  // compiles the lists
  auto loads = [&] {
    int n = 0;
    for (const std::string& call : f.CallsOf(root))
      if (call.rfind("glLoadMatrixf", 0) == 0) ++n;
    return n;
  };
  // All three children sit at their parent's place, so their model-view equals the loaded one.
  EXPECT_EQ(loads(), 0) << "every node at its parent's place";
  root.Get(1)->Position().SetPoint(0, 2, 0);
  // Only the moved child differs: its matrix is loaded, then root's is loaded back for the
  // following sibling.
  EXPECT_EQ(loads(), 2) << "the moved child's model-view, then the parent's back";
}

namespace {

// Logs when it renders; a pre-effect also moves the model matrix, which the
// object's own drawing must not see.
class TLoggingEffect : public gl::T3DEffect {
 public:
  using Inherited = gl::T3DEffect;
  static std::string FriendlyName() { return "Logging effect"; }
  gl::T3DEffectStage Stage() const override { return stage; }
  void Render(gl::T3DRenderContextInfo& rci) override {
    log->push_back(stage == gl::T3DEffectStage::esBeforeObject ? "pre" : "post");
    // Only the pre-effect moves the model matrix, to a translation far from the node. The check in
    // OnRender proves that the object's own drawing still gets its absolute matrix.
    if (stage == gl::T3DEffectStage::esBeforeObject)
      rci.PipelineTransformation->SetModelMatrix(gl::BuildTranslationMatrix3({50, 50, 50}));
  }
  gl::T3DEffectStage stage = gl::T3DEffectStage::esNone;
  std::vector<std::string>* log = nullptr;
};

}  // namespace

TEST(SceneRender, EffectsAroundTheObjectsDrawing) {
  CONTEXT_OR_SKIP(c, TFrame::W, TFrame::H);
  TFrame frame(c);
  std::vector<std::string> log;
  T3DBaseSceneObject root;
  T3DDirectOpenGL* node = AddMarker(root, log, "draw", 1, 2, 3);
  // This replaces the logging handler AddMarker installed, so "draw" is logged once, by this
  // lambda.
  node->OnRender = [&](gl::TObject*, gl::T3DRenderContextInfo& rci) {
    log.push_back("draw");
    EXPECT_TRUE(gl::MatricesEqual(rci.PipelineTransformation->ModelMatrix(), node->AbsoluteMatrix()));
  };
  // The after-stage effect is added first, so the logged order comes from the stages and not from
  // the order of insertion.
  for (gl::T3DEffectStage stage : {gl::T3DEffectStage::esAfterObject, gl::T3DEffectStage::esBeforeObject}) {
    auto* effect = node->AddNewEffect<TLoggingEffect>();
    effect->stage = stage;
    effect->log = &log;
  }
  root.Render(c.rci);
  EXPECT_EQ(log, (std::vector<std::string>{"pre", "draw", "post"}));
  EXPECT_EQ(c.transformation.StackPos(), 0);
  // The pre-effect's translation does not survive the frame.
  EXPECT_TRUE(gl::MatricesEqual(c.transformation.ModelMatrix(), gl::IdentityMatrix));
}

TEST(SceneRender, IgnoringTheDepthBufferPutsTheDepthTestBack) {
  CONTEXT_OR_SKIP(c, TFrame::W, TFrame::H);
  TFrame frame(c);
  T3DDirectOpenGL node;
  // With this style the depth test is off while the node draws. Afterwards it is put back to
  // whatever it was, on or off.
  node.ObjectStyle.Inclut(gl::T3DObjectStyle::osIgnoreDepthBuffer);
  bool testedWhileDrawing = true;
  node.OnRender = [&](gl::TObject*, gl::T3DRenderContextInfo&) {
    GLboolean on = GL_TRUE;
    c.GL().GetBooleanv(GL_DEPTH_TEST, &on);
    testedWhileDrawing = on != GL_FALSE;
  };
  for (bool before : {true, false}) {
    SCOPED_TRACE(before ? "depth test on" : "depth test off");
    if (before) {
      c.States().Enable(gl::T3DState::stDepthTest);
    } else {
      c.States().Disable(gl::T3DState::stDepthTest);
    }
    node.Render(c.rci);
    EXPECT_FALSE(testedWhileDrawing);
    GLboolean after = GL_FALSE;
    c.GL().GetBooleanv(GL_DEPTH_TEST, &after);
    // Both starting states are checked, so a blanket enable or disable afterwards would fail one
    // of the cases.
    EXPECT_EQ(after != GL_FALSE, before);
  }
}
