// A node's display list: compiled once per context and replayed, compiled
// again after a structure change, and left closed when the drawing raises;
// on llvmpipe (real lists) and on the counting table (exact calls).
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gl/core/context.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/render_context_info.h"
#include "gl/scene/base_scene_object.h"
#include "tests/gl/materials/current_context.h"
#include "tests/gl/support/fake_context.h"
#include "tests/gl/support/recording_table.h"

using gl::T3DBaseSceneObject;

namespace {

// Draws one point; raises instead when told.
class TPointNode : public T3DBaseSceneObject {
 public:
  using T3DBaseSceneObject::T3DBaseSceneObject;
  // Counts the build before drawing, so a build that raises still counts; it raises after the
  // point is drawn, while the list is still being compiled, and sets seen only when it does not
  // raise.
  void BuildList(gl::T3DRenderContextInfo& rci) override {
    ++builds;
    gl::T3DExtensionsAndEntryPoints& g = *gl::ContexteGlCore().vCurrentGL;
    g.Begin(GL_POINTS);
    g.Vertex3f(0, 0, 0);
    g.End();
    if (fail) throw std::runtime_error("drawing failed");
    seen = &rci;
  }
  int builds = 0;
  bool fail = false;
  const gl::T3DRenderContextInfo* seen = nullptr;
};

}  // namespace

TEST(SceneDisplayList, CompiledOnceUntilTheStructureChangesOnLlvmpipe) {
  CONTEXT_OR_SKIP(c);
  gl::PrepareRenderContextInfo(c.rci, gl::T3DDrawState::dsRendering);
  c.rci.GLStates = &c.States();
  TPointNode node;
  EXPECT_FALSE(node.ListHandleAllocated());

  // The first request compiles the list; the second returns the same name without building again.
  const GLuint name = node.GetHandle(c.rci);
  ASSERT_NE(name, 0u);
  EXPECT_EQ(node.GetHandle(c.rci), name);
  EXPECT_EQ(node.builds, 1);
  EXPECT_EQ(node.seen, &c.rci) << "the record goes to the drawing";
  EXPECT_TRUE(c.GL().IsList(name));
  EXPECT_TRUE(node.ListHandleAllocated());

  // StructureChanged marks the list as not allocated, yet the next request compiles into the same
  // name.
  node.StructureChanged();
  EXPECT_FALSE(node.ListHandleAllocated());
  EXPECT_EQ(node.GetHandle(c.rci), name);
  EXPECT_EQ(node.builds, 2);

  // A drawing that raises: the list is closed and the cache out of list
  // mode; the next request compiles.
  node.StructureChanged();
  node.fail = true;
  // The third build throws out of GetHandle with the list open.
  EXPECT_THROW(node.GetHandle(c.rci), std::runtime_error);
  EXPECT_FALSE(c.States().InsideList());
  GLint open = -1;
  // GL_LIST_INDEX reads 0 when no list is being compiled.
  c.GL().GetIntegerv(GL_LIST_INDEX, &open);
  EXPECT_EQ(open, 0) << "no list left open";
  node.fail = false;
  EXPECT_EQ(node.GetHandle(c.rci), name);
  // Builds so far: 1 first compile, 2 after the first change, 3 the build that raised, 4 this
  // compile; the next request only replays.
  EXPECT_EQ(node.builds, 4);
  EXPECT_EQ(node.GetHandle(c.rci), name);
  EXPECT_EQ(node.builds, 4);

  node.DestroyHandles();
  EXPECT_FALSE(c.GL().IsList(name));
  // Deleting the list must not switch the current context away from the test's.
  EXPECT_EQ(gl::ContexteGlCore().vCurrentGLContext, c.context.get()) << "the context stays current";
}

TEST(SceneDisplayList, ExactCallsOnTheCountingTable) {
  gl::GardeContexteGlCore guard;
  testsupport::TGLRecorder recorder;
  // glGenLists answers 7, so the node's handle is 7, and glIsList answers true for it.
  recorder.answers[GL_ENTRY_INDEX(GenLists)] = [](const testsupport::TGLCall&) { return 7; };
  recorder.answers[GL_ENTRY_INDEX(IsList)] = [](const testsupport::TGLCall&) { return 1; };
  auto context = std::make_unique<testsupport::TFakeContext>();
  context->SetManager(gl::ContexteGlCore().vContextManager.get());
  context->CreateContext(nullptr);
  // Without a current context there is nothing to compile.
  gl::T3DRenderContextInfo rci{};
  TPointNode node;
  // No context is active yet, so GetHandle gives 0 and never calls BuildList.
  EXPECT_EQ(node.GetHandle(rci), 0u);
  EXPECT_EQ(node.builds, 0);

  context->Activate();
  rci.GLStates = &context->GLStates();
  // The index keeps the calls made before activation out of the checked texts.
  const size_t start = recorder.calls.size();
  EXPECT_EQ(node.GetHandle(rci), 7u);
  EXPECT_EQ(node.GetHandle(rci), 7u);
  std::vector<std::string> lists;
  for (const std::string& call : recorder.TextsFrom(start))
    if (call.rfind("glNewList", 0) == 0 || call.rfind("glEndList", 0) == 0 || call.rfind("glGenLists", 0) == 0)
      lists.push_back(call);
  // Two requests give one allocation and one compilation; 4864 is GL_COMPILE.
  EXPECT_EQ(lists, (std::vector<std::string>{"glGenLists(1)", "glNewList(7, 4864)", "glEndList()"}));

  node.StructureChanged();
  const size_t again = recorder.calls.size();
  node.GetHandle(rci);
  // The count covers the whole recording: the first compile plus the one after the change.
  EXPECT_EQ(recorder.Count(GL_ENTRY_INDEX(NewList)), 2);
  EXPECT_EQ(recorder.TextsFrom(again).back(), "glEndList()");
  node.DestroyHandles();
  context->Deactivate();
}
