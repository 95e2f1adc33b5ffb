// Context handles: on fake contexts over counting tables (exact calls), and
// on llvmpipe through headless contexts that really share their lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gl/core/context.h"
#include "gl/core/context_handles.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "tests/gl/support/capturing_log.h"
#include "tests/gl/support/missing_context.h"
#include "tests/gl/support/fake_context.h"
#include "tests/gl/support/headless_context.h"
#include "tests/gl/support/recording_table.h"

using gl::ContexteGlCore;
using gl::T3DContext;
using testsupport::TFakeContext;
using testsupport::TGLRecorder;

namespace {

// Makes a fake context that is registered with the global manager and already created, then
// installs the recorder's answers. GenLists returns nextName++, and the Is* queries answer 1.
// GenTextures and GenBuffers write nextName++ through their second argument, the output array, so
// each request must ask for one name. Each call replaces the earlier answers. All of them capture
// nextName by reference, so it must outlive every later GL call.
std::unique_ptr<TFakeContext> Created(TGLRecorder& recorder, GLuint& nextName) {
  auto c = std::make_unique<TFakeContext>();
  c->SetManager(ContexteGlCore().vContextManager.get());
  c->CreateContext(nullptr);
  recorder.answers[GL_ENTRY_INDEX(GenLists)] = [&nextName](const testsupport::TGLCall&) { return nextName++; };
  recorder.answers[GL_ENTRY_INDEX(IsList)] = [](const testsupport::TGLCall&) { return 1; };
  recorder.answers[GL_ENTRY_INDEX(IsTexture)] = [](const testsupport::TGLCall&) { return 1; };
  recorder.answers[GL_ENTRY_INDEX(IsBuffer)] = [](const testsupport::TGLCall&) { return 1; };
  // GL call index 1 of glGenTextures and glGenBuffers is the output pointer, so one name is
  // written straight into the caller's storage.
  recorder.onCall = [&nextName](const testsupport::TGLCall& call) {
    if (call.entry == GL_ENTRY_INDEX(GenTextures) || call.entry == GL_ENTRY_INDEX(GenBuffers)) {
      *static_cast<GLuint*>(const_cast<void*>(call.args[1].pointer)) = nextName++;
    }
  };
  return c;
}

// Two fake contexts sharing, A and B, and an unrelated C.
struct TFakes {
  // The recorder and nextName are declared before a, b and c, so they are built before Created
  // captures them and destroyed after the contexts.
  TGLRecorder recorder;
  // Names start at 11, so the first list, texture or buffer made in any of the three contexts gets
  // 11.
  GLuint nextName = 11;
  std::unique_ptr<TFakeContext> a = Created(recorder, nextName);
  std::unique_ptr<TFakeContext> b = Created(recorder, nextName);
  std::unique_ptr<TFakeContext> c = Created(recorder, nextName);
  // Only A and B form a sharing group, and C stays alone. The DestroyHandle tests rely on C being
  // able to hold nothing.
  TFakes() { a->ShareLists(b.get()); }
};

}  // namespace

TEST(ContextHandles, ListHandleLifeOnFakeContexts) {
  TFakes f;
  gl::T3DListHandle handle;
  EXPECT_EQ(handle.Handle(), 0u);
  EXPECT_FALSE(handle.IsAllocatedForContext());
  EXPECT_EQ(handle.RenderingContext(), nullptr);
  EXPECT_TRUE(handle.IsDataComplitelyUpdated());
  // With no context current, no name is generated and 0 comes back.
  EXPECT_EQ(handle.AllocateHandle(), 0u) << "no current context";

  f.a->Activate();
  const GLuint name = handle.AllocateHandle();
  EXPECT_EQ(name, 11u);
  // A second allocation in the same context finds its record and returns the same name without a
  // second GenLists.
  EXPECT_EQ(handle.AllocateHandle(), name);
  EXPECT_EQ(f.recorder.Count(GL_ENTRY_INDEX(GenLists)), 1);
  // A freshly made name needs its data uploaded until NotifyDataUpdated clears the mark.
  EXPECT_TRUE(handle.IsDataNeedUpdate());
  EXPECT_FALSE(handle.IsDataComplitelyUpdated());
  handle.NotifyDataUpdated();
  EXPECT_FALSE(handle.IsDataNeedUpdate());
  EXPECT_TRUE(handle.IsDataComplitelyUpdated());
  EXPECT_FALSE(handle.IsShared());
  f.a->Deactivate();

  // B borrows A's list.
  f.b->Activate();
  // B has no record yet, so Handle() is 0, but RenderingContext still names A, the context that
  // made the name.
  EXPECT_EQ(handle.Handle(), 0u);
  EXPECT_EQ(handle.RenderingContext(), f.a.get());
  // B finds A's record through the sharing group and borrows name 11, so both contexts now count
  // one owned handle.
  EXPECT_EQ(handle.AllocateHandle(), name);
  EXPECT_EQ(f.recorder.Count(GL_ENTRY_INDEX(GenLists)), 1);
  EXPECT_EQ(f.a->OwnedHandlesCount(), 1);
  EXPECT_EQ(f.b->OwnedHandlesCount(), 1);
  EXPECT_TRUE(handle.IsShared());
  // B's record copies A's updated state, so B would not upload the data again.
  EXPECT_FALSE(handle.IsDataNeedUpdate()) << "borrowed with its mark";
  handle.NotifyChangesOfData();
  EXPECT_TRUE(handle.IsDataNeedUpdate());
  f.b->Deactivate();

  // Destroying A keeps the list for B; destroying B deletes it.
  f.recorder.calls.clear();
  f.a->DestroyContext();
  EXPECT_EQ(f.recorder.Count(GL_ENTRY_INDEX(DeleteLists)), 0);
  // A handle nobody holds reports a RecordCount of 1 in these tests, so 2 means B alone still
  // holds the list. For that reason no DeleteLists is issued.
  EXPECT_EQ(handle.RecordCount(), 2u);
  f.b->DestroyContext();
  EXPECT_EQ(f.recorder.Count(GL_ENTRY_INDEX(DeleteLists)), 1);
  EXPECT_EQ(handle.RecordCount(), 1u);
  EXPECT_EQ(f.b->OwnedHandlesCount(), 0);
}

TEST(ContextHandles, VirtualHandlesAreNotShared) {
  TFakes f;
  gl::T3DVirtualHandle handle;
  GLuint next = 100;
  std::vector<GLuint> destroyed;
  handle.OnAllocate = [&](gl::T3DVirtualHandle* sender, GLuint& name) {
    EXPECT_EQ(sender, &handle);
    name = next++;
  };
  handle.OnDestroy = [&](gl::T3DVirtualHandle*, GLuint& name) { destroyed.push_back(name); };
  f.a->Activate();
  // The name comes from OnAllocate: next starts at 100, so A gets 100.
  EXPECT_EQ(handle.AllocateHandle(), 100u);
  EXPECT_FALSE(handle.IsShared());
  f.a->Deactivate();
  f.b->Activate();
  // Virtual handles are never shared, so B runs OnAllocate again and gets 101 instead of borrowing
  // A's 100.
  EXPECT_EQ(handle.AllocateHandle(), 101u) << "a name of its own in B";
  f.b->Deactivate();
  handle.DestroyHandle();
  // Names are destroyed newest record first: B's 101, then A's 100.
  EXPECT_EQ(destroyed, (std::vector<GLuint>{101, 100}));
}

// DestroyHandle with an unrelated context current once: each holder is
// activated in turn, and the unrelated one is current once again at the end.
TEST(ContextHandles, DestroyHandleRestoresTheCurrentContext) {
  TFakes f;
  gl::T3DListHandle handle;
  f.a->Activate();
  handle.AllocateHandle();
  f.a->Deactivate();
  f.b->Activate();
  handle.AllocateHandle();
  f.b->Deactivate();
  f.c->Activate();
  // Only the switches made by DestroyHandle itself are compared below.
  for (auto* c : {f.a.get(), f.b.get(), f.c.get()}) c->platformCalls.clear();
  handle.DestroyHandle();
  EXPECT_EQ(ContexteGlCore().vCurrentGLContext, f.c.get());
  EXPECT_EQ(f.c->ActivationCount(), 1);
  // C is switched away from once and back once, and its activation count of 1 is kept.
  EXPECT_EQ(f.c->platformCalls, (std::vector<std::string>{"Deactivate", "Activate"}));
  EXPECT_EQ(f.a->platformCalls, (std::vector<std::string>{"Activate", "Deactivate"}));
  EXPECT_EQ(f.b->platformCalls, (std::vector<std::string>{"Activate", "Deactivate"}));
  EXPECT_EQ(f.recorder.Count(GL_ENTRY_INDEX(DeleteLists)), 2) << "each holder deletes its name";
  EXPECT_EQ(handle.RecordCount(), 1u);
  f.c->Deactivate();

  // A failed platform activation: the records go, nothing is deleted.
  gl::T3DListHandle other;
  f.a->Activate();
  other.AllocateHandle();
  f.a->Deactivate();
  // A's platform activation now fails. DestroyHandle drops A's record without issuing DeleteLists
  // in a context it could not make current.
  f.a->failActivation = true;
  f.recorder.calls.clear();
  other.DestroyHandle();
  EXPECT_EQ(f.recorder.Count(GL_ENTRY_INDEX(DeleteLists)), 0);
  EXPECT_EQ(other.RecordCount(), 1u);
  f.a->failActivation = false;
}

// DestroyHandle while a holder is current: switched away from only when
// another context holds the object too; every name deleted, the owned
// counts back to 0, and the current context current as before with all its
// activations.
TEST(ContextHandles, DestroyHandleWithAHolderCurrent) {
  struct TCase {
    const char* what;
    bool alsoInB;
    // A is activated this many times before DestroyHandle runs. Nested activations must survive
    // the switch away and back.
    int activations;  // of A, current during DestroyHandle
    std::vector<std::string> aCalls;
    std::vector<std::string> bCalls;
  };
  const std::vector<TCase> cases = {
      {"A alone holds it", false, 1, {}, {}},
      {"A alone, activated twice", false, 2, {}, {}},
      {"A and B hold it",
       true,
       1,
       {"Deactivate", "Activate", "Deactivate", "Activate"},
       {"Activate", "Deactivate"}},
      {"A and B hold it, A activated twice",
       true,
       2,
       {"Deactivate", "Activate", "Deactivate", "Activate"},
       {"Activate", "Deactivate"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TFakes f;
    f.b->Activate();
    // Not shared: B's name is its own, made first.
    gl::T3DVirtualHandle handle;
    GLuint next = 100;
    std::vector<GLuint> deleted;
    handle.OnAllocate = [&](gl::T3DVirtualHandle*, GLuint& name) { name = next++; };
    handle.OnDestroy = [&](gl::T3DVirtualHandle*, GLuint& name) { deleted.push_back(name); };
    // When B also holds the handle it allocates first and gets 100, and A's later allocation gets
    // 101.
    if (c.alsoInB) handle.AllocateHandle();
    f.b->Deactivate();
    for (int i = 0; i < c.activations; ++i) f.a->Activate();
    handle.AllocateHandle();
    for (auto* context : {f.a.get(), f.b.get()}) context->platformCalls.clear();
    handle.DestroyHandle();
    EXPECT_EQ(ContexteGlCore().vCurrentGLContext, f.a.get());
    EXPECT_EQ(f.a->ActivationCount(), c.activations);
    EXPECT_EQ(f.a->platformCalls, c.aCalls);
    EXPECT_EQ(f.b->platformCalls, c.bCalls);
    // Deletion runs newest first: A's 101, then B's 100, or only 100 when A alone held it.
    EXPECT_EQ(deleted, c.alsoInB ? (std::vector<GLuint>{101, 100}) : (std::vector<GLuint>{100}));
    EXPECT_EQ(handle.RecordCount(), 1u);
    EXPECT_EQ(handle.Handle(), 0u);
    EXPECT_EQ(f.a->OwnedHandlesCount(), 0);
    EXPECT_EQ(f.b->OwnedHandlesCount(), 0);
    // The nested activations are undone, so no fake context is left current when TFakes is
    // destroyed.
    for (int i = 0; i < c.activations; ++i) f.a->Deactivate();
  }
}

// A list freed with its only holder current is gone from llvmpipe.
TEST(ContextHandlesOnLlvmpipe, ListDeletedInTheCurrentContext) {
  testsupport::THeadlessContext a;
  a.SetManager(ContexteGlCore().vContextManager.get());
  try {
    a.CreateContext(nullptr);
  } catch (const gl::EGLContext& e) {
    GL_CONTEXT_MISSING(std::string("no headless OpenGL context: ") + e.what());
  }
  a.Activate();
  GLuint name = 0;
  {
    gl::T3DListHandle list;
    name = list.AllocateHandle();
    list.NewList(GL_COMPILE);
    a.GL().Begin(GL_POINTS);
    a.GL().Vertex3f(0, 0, 0);
    a.GL().End();
    list.EndList();
    ASSERT_TRUE(a.GL().IsList(name));
  }
  EXPECT_FALSE(a.GL().IsList(name));
  // Freeing the list did not switch away from A.
  EXPECT_EQ(ContexteGlCore().vCurrentGLContext, &a);
  EXPECT_EQ(a.OwnedHandlesCount(), 0);
  a.Deactivate();
  a.DestroyContext();
}

TEST(ContextHandles, TextureHandles) {
  TFakes f;
  f.a->Activate();
  gl::T3DTextureHandle texture;
  texture.SetTarget(gl::TglTextureTarget::ttTexture2D);
  // Once a target is set, a second SetTarget leaves it unchanged.
  texture.SetTarget(gl::TglTextureTarget::ttTextureCube);
  EXPECT_EQ(texture.Target(), gl::TglTextureTarget::ttTexture2D);
  const GLuint name = texture.AllocateHandle();
  // Allocating a new name resets the target to ttNoShape.
  EXPECT_EQ(texture.Target(), gl::TglTextureTarget::ttNoShape) << "a new name";
  f.a->GLStates().SetTextureBinding(3, gl::TglTextureTarget::ttTexture2D, name);
  // Unit 1 holds a different name (name + 1), which must survive the destruction.
  f.a->GLStates().SetTextureBinding(1, gl::TglTextureTarget::ttTexture3D, name + 1);
  f.recorder.calls.clear();
  texture.DestroyHandle();
  EXPECT_EQ(f.a->GLStates().GetTextureBinding(3, gl::TglTextureTarget::ttTexture2D), 0u);
  EXPECT_EQ(f.a->GLStates().GetTextureBinding(1, gl::TglTextureTarget::ttTexture3D), name + 1);
  const std::vector<std::string> calls = f.recorder.Texts();
  // 3553 is GL_TEXTURE_2D. The texture must be unbound from unit 3 before glDeleteTextures runs.
  const auto bind = std::find(calls.begin(), calls.end(), "glBindTexture(3553, 0)");
  const auto deletion = std::find(calls.begin(), calls.end(), "glDeleteTextures(1, ptr)");
  EXPECT_TRUE(bind != calls.end() && deletion != calls.end() && bind < deletion) << "unbound first";
  f.a->Deactivate();
}

TEST(ContextHandles, BufferHandles) {
  TFakes f;
  f.a->Activate();
  char data[100] = {};
  auto buffer = gl::T3DBufferObjectHandle::CreateFromData<gl::T3DVBOArrayBufferHandle>(data, 100, GL_STATIC_DRAW);
  EXPECT_EQ(buffer->BufferSize(), 100);
  EXPECT_EQ(buffer->VBOTarget(), static_cast<GLenum>(GL_ARRAY_BUFFER));
  // 96 + 8 = 104 runs past the 100-byte store and is rejected. 92 + 8 = 100 ends exactly at its
  // end and is accepted.
  EXPECT_THROW(buffer->BufferSubData(96, 8, data), gl::EAssertionFailed);
  buffer->BufferSubData(92, 8, data);
  // An array buffer rejects the indexed binding calls.
  EXPECT_THROW(buffer->BindRange(0, 0, 4), gl::EAssertionFailed);
  EXPECT_THROW(buffer->BindBase(0), gl::EAssertionFailed);
  EXPECT_THROW(buffer->UnBindBase(0), gl::EAssertionFailed);
  buffer->Bind();
  EXPECT_EQ(f.a->GLStates().ArrayBufferBinding(), buffer->Handle());
  buffer->UnBind();
  EXPECT_EQ(f.a->GLStates().ArrayBufferBinding(), 0u);
  gl::T3DVBOElementArrayHandle elements;
  elements.AllocateHandle();
  elements.Bind();
  EXPECT_EQ(f.a->GLStates().ElementBufferBinding(), elements.Handle());
  EXPECT_EQ(gl::T3DContextHandle::CreateAndAllocate<gl::T3DUnpackPBOHandle>()->Target(),
            static_cast<GLenum>(GL_PIXEL_UNPACK_BUFFER));
  f.a->Deactivate();
  // With no context current, CreateAndAllocate raises instead of returning an unallocated handle.
  try {
    gl::T3DContextHandle::CreateAndAllocate<gl::T3DListHandle>();
    ADD_FAILURE() << "no current context";
  } catch (const gl::EGLContext& e) {
    EXPECT_STREQ(e.what(), "Auto-allocation failed");
  }
}

// Removing handles from the manager's list takes constant time and keeps the
// order of the others.
TEST(ContextHandles, ManagerHandleList) {
  gl::T3DContextManager& manager = *ContexteGlCore().vContextManager;
  auto first = std::make_unique<gl::T3DListHandle>();
  auto second = std::make_unique<gl::T3DListHandle>();
  auto third = std::make_unique<gl::T3DListHandle>();
  // The middle handle is removed, which leaves first and third in their order.
  second.reset();
  std::vector<gl::T3DContextHandle*> order;
  // The walk goes backward, so the newest handle comes first.
  manager.ForEachHandleBackward([&](gl::T3DContextHandle& h) { order.push_back(&h); });
  EXPECT_EQ(order, (std::vector<gl::T3DContextHandle*>{third.get(), first.get()}));
  EXPECT_EQ(manager.HandleCount(), 2u);
}

// Two headless contexts on llvmpipe, the second created sharing the first:
// the list made in A is B's, and survives A's destruction.
TEST(ContextHandlesOnLlvmpipe, SharedListSurvivesItsFirstContext) {
  auto a = std::make_unique<testsupport::THeadlessContext>();
  auto b = std::make_unique<testsupport::THeadlessContext>();
  for (auto* c : {a.get(), b.get()}) c->SetManager(ContexteGlCore().vContextManager.get());
  try {
    a->CreateContext(nullptr);
  } catch (const gl::EGLContext& e) {
    GL_CONTEXT_MISSING(std::string("no headless OpenGL context: ") + e.what());
  }
  // A is set up to share before B exists, so B is created into A's group.
  a->ShareLists(b.get());
  b->CreateContext(nullptr);
  // A context lists itself first, then its partners.
  EXPECT_EQ(b->SharedContexts(), (std::vector<T3DContext*>{b.get(), a.get()}));

  gl::T3DListHandle list;
  a->Activate();
  const GLuint name = list.AllocateHandle();
  ASSERT_NE(name, 0u);
  list.NewList(GL_COMPILE);
  a->GL().Begin(GL_POINTS);
  a->GL().End();
  list.EndList();
  list.NotifyDataUpdated();
  a->Deactivate();

  b->Activate();
  // B borrows the name A made and keeps its updated mark, so it does not recompile the list.
  EXPECT_EQ(list.AllocateHandle(), name);
  EXPECT_FALSE(list.IsDataNeedUpdate());
  b->Deactivate();

  a->DestroyContext();
  b->Activate();
  // Destroying A deleted nothing, because B still holds the list on the llvmpipe side.
  EXPECT_TRUE(b->GL().IsList(name)) << "B still holds the list";
  b->Deactivate();
  b->DestroyContext();
  EXPECT_EQ(list.RecordCount(), 1u);

  // Recreated alone, B no longer knows the list.
  b->CreateContext(nullptr);
  b->Activate();
  EXPECT_FALSE(b->GL().IsList(name));
  EXPECT_EQ(b->GL().GetError(), static_cast<GLenum>(GL_NO_ERROR));
  b->Deactivate();
}
