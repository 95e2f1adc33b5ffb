// The rendering context and its manager, on a fake platform context that
// records its platform calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gl/core/context.h"
#include "gl/core/context_handles.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/windows_context.h"
#include "tests/gl/support/capturing_log.h"
#include "tests/gl/support/fake_context.h"

using gl::ContexteGlCore;
using gl::T3DContext;
using testsupport::TFakeContext;
using TTexts = std::vector<std::string>;

namespace {

// Returns a fake context that is registered with the global manager and already created. The
// caller's unique_ptr destroys it at the end of the test.
std::unique_ptr<TFakeContext> Created() {
  auto c = std::make_unique<TFakeContext>();
  c->SetManager(ContexteGlCore().vContextManager.get());
  c->CreateContext(nullptr);
  return c;
}

// Runs f and returns the message of the gl::EGLContext it raises, or "(nothing raised)". Other
// exception types pass through.
template <class F>
std::string EGLContextMessage(F f) {
  try {
    f();
  } catch (const gl::EGLContext& e) {
    return e.what();
  }
  return "(nothing raised)";
}

// This type is distinct from TFakeContext only so that a dynamic_cast can tell which registered
// class the manager chose.
class TSecondFake : public TFakeContext {};

}  // namespace

TEST(Context, NewContextDefaults) {
  TFakeContext c;
  EXPECT_EQ(c.ColorBits(), 32);
  EXPECT_EQ(c.AlphaBits(), 0);
  EXPECT_EQ(c.DepthBits(), 0);
  EXPECT_EQ(c.StencilBits(), 0);
  EXPECT_EQ(c.AccumBits(), 0);
  EXPECT_EQ(c.AuxBuffers(), 0);
  EXPECT_EQ(c.AntiAliasing(), gl::T3DAntiAliasing::aaDefault);
  EXPECT_EQ(c.Layer(), gl::T3DContextLayer::clMainPlane);
  EXPECT_TRUE(c.Options().Vide());
  EXPECT_EQ(c.Acceleration(), gl::T3DContextAcceleration::chaUnknown);
  EXPECT_FALSE(c.Active());
  EXPECT_TRUE(c.IsPraparationNeed());
  EXPECT_EQ(c.SharedContexts(), std::vector<T3DContext*>{&c});
  // Alone in its sharing group, a new context has no compatible context.
  EXPECT_EQ(c.FindCompatibleContext(), nullptr);
  EXPECT_TRUE(c.PipelineTransformation().LoadMatricesEnabled());
  EXPECT_FALSE(c.GL().FInitialized);
  EXPECT_TRUE(ContexteGlCore().vContextManager->IsListed(&c));
  // A plain context has no platform.
  T3DContext plain;
  // The base context has no platform part, so its platform operations raise EAbstractError.
  EXPECT_THROW(plain.IsValid(), gl::EAbstractError);
  EXPECT_THROW(plain.SwapBuffers(), gl::EAbstractError);
  EXPECT_THROW(plain.CreateContext(nullptr), gl::EAbstractError);
}

TEST(Context, ActivationCounts) {
  auto c = Created();
  EXPECT_EQ(EGLContextMessage([&] { c->CreateContext(nullptr); }), "Context already created");
  c->Activate();
  // Settings are refused while the context is active, so ColorBits stays 32.
  EXPECT_EQ(EGLContextMessage([&] { c->SetColorBits(16); }), "Cannot alter an active context");
  EXPECT_EQ(c->ColorBits(), 32);
  c->Activate();
  // Nested activations only move the count (2, then 1). The context, its GL table and its
  // multitexture coordinator stay current.
  c->Deactivate();
  EXPECT_EQ(ContexteGlCore().vCurrentGLContext, c.get());
  EXPECT_EQ(ContexteGlCore().vCurrentGL, &c->GL());
  EXPECT_EQ(ContexteGlCore().vCurrentXGL, &c->MultitextureCoordinator());
  EXPECT_EQ(c->ActivationCount(), 1);
  c->Deactivate();
  EXPECT_EQ(ContexteGlCore().vCurrentGLContext, nullptr);
  EXPECT_EQ(ContexteGlCore().vCurrentGL, ContexteGlCore().vDefaultGL.get());
  EXPECT_EQ(ContexteGlCore().vCurrentXGL, nullptr);
  // Once nothing is current, calls go to the default table, which aborts silently.
  EXPECT_THROW(ContexteGlCore().vCurrentGL->Flush(), gl::SilentAbort);
  // Two Activate calls and two Deactivate calls reached the platform only once each.
  EXPECT_EQ(c->platformCalls, (TTexts{"Create", "Activate", "Deactivate"}));
  c->SetColorBits(16);
  EXPECT_EQ(c->ColorBits(), 16);

  // Active written.
  c->SetActive(true);
  c->SetActive(true);
  EXPECT_EQ(c->ActivationCount(), 1);
  c->Activate();
  c->Activate();
  // The count goes from 1 to 3 with the two Activate calls. SetActive(false) then drops all 3 with
  // a single platform Deactivate.
  c->SetActive(false);
  EXPECT_EQ(c->ActivationCount(), 0);
  EXPECT_EQ(c->platformCalls, (TTexts{"Create", "Activate", "Deactivate", "Activate", "Deactivate"}));

  // Deactivating a context that is not current: the assertion, no count.
  auto other = Created();
  other->Activate();
  // C is not the current context, so Deactivate fails its assertion and neither count changes.
  EXPECT_THROW(c->Deactivate(), gl::EAssertionFailed);
  EXPECT_EQ(c->ActivationCount(), 0);
  EXPECT_EQ(other->ActivationCount(), 1);
  other->Deactivate();
}

TEST(Context, FailedActivation) {
  auto c = Created();
  c->failActivation = true;
  c->Activate();
  EXPECT_TRUE(c->Active());
  // A failed platform activation still marks the context active and current, but flags the
  // failure.
  EXPECT_TRUE(ContexteGlCore().vActivationFailed);
  EXPECT_EQ(ContexteGlCore().vCurrentGLContext, c.get());
  // The GL table stays the default one, so the first GL call of the frame aborts.
  EXPECT_EQ(ContexteGlCore().vCurrentGL, ContexteGlCore().vDefaultGL.get()) << "the frame ends at its first call";
  EXPECT_THROW(ContexteGlCore().vCurrentGL->Clear(GL_COLOR_BUFFER_BIT), gl::SilentAbort);
  c->Activate();
  c->Deactivate();
  c->Deactivate();
  // The failed activation is never undone on the platform, so no Deactivate is recorded.
  EXPECT_EQ(c->platformCalls, (TTexts{"Create", "Activate"})) << "no platform deactivation";
  EXPECT_EQ(ContexteGlCore().vCurrentGLContext, nullptr);
}

// The current trio is cleared by the last deactivation, whatever fails.
TEST(Context, LastDeactivationAlwaysClearsTheCurrentContext) {
  auto c = Created();
  c->Activate();
  c->invalid = true;
  // An invalid context raises on deactivation, yet the current context and table are cleared
  // anyway.
  EXPECT_EQ(EGLContextMessage([&] { c->Deactivate(); }), "Context not created");
  EXPECT_EQ(ContexteGlCore().vCurrentGLContext, nullptr);
  EXPECT_EQ(ContexteGlCore().vCurrentGL, ContexteGlCore().vDefaultGL.get());
  EXPECT_EQ(EGLContextMessage([&] { c->Activate(); }), "Context not created");
  c->invalid = false;
  c->failDeactivation = true;
  c->Activate();
  // The platform failure surfaces after the count has dropped to 0 and the current trio has been
  // cleared.
  EXPECT_EQ(EGLContextMessage([&] { c->Deactivate(); }), "deactivation failed");
  EXPECT_EQ(ContexteGlCore().vCurrentGLContext, nullptr);
  EXPECT_EQ(ContexteGlCore().vCurrentXGL, nullptr);
  EXPECT_EQ(c->ActivationCount(), 0);
  c->failDeactivation = false;
}

TEST(Context, SharingGroups) {
  auto a = Created();
  auto b = Created();
  auto c = Created();
  a->ShareLists(b.get());
  b->ShareLists(c.get());
  EXPECT_EQ(a->SharedContexts(), (std::vector<T3DContext*>{a.get(), b.get()}));
  // Groups are not transitive: B lists both partners, but A and C do not list each other.
  EXPECT_EQ(b->SharedContexts(), (std::vector<T3DContext*>{b.get(), a.get(), c.get()}));
  EXPECT_EQ(c->SharedContexts(), (std::vector<T3DContext*>{c.get(), b.get()}));
  EXPECT_EQ(a->FindCompatibleContext(), b.get());
  a->ShareLists(b.get());
  // A pair that already shares is not sent to the platform again, so the last platform call is
  // still the first ShareLists.
  EXPECT_EQ(a->platformCalls.back(), "ShareLists") << "asked once";
  auto refused = Created();
  // The platform refuses to share, so no group forms and nothing is compatible.
  refused->shareAnswer = false;
  refused->ShareLists(a.get());
  EXPECT_EQ(refused->FindCompatibleContext(), nullptr);
  // Destroying B takes it out of every group.
  b->DestroyContext();
  EXPECT_EQ(a->SharedContexts(), std::vector<T3DContext*>{a.get()});
  EXPECT_EQ(c->SharedContexts(), std::vector<T3DContext*>{c.get()});
  EXPECT_EQ(b->SharedContexts(), std::vector<T3DContext*>{b.get()});
}

TEST(Context, DestroyContextRestoresTheCurrentContext) {
  auto d = Created();
  auto self = Created();
  self->SetAcceleration(gl::T3DContextAcceleration::chaHardware);
  // D is current during the destruction of another context.
  d->Activate();
  d->platformCalls.clear();
  self->DestroyContext();
  EXPECT_EQ(ContexteGlCore().vCurrentGLContext, d.get());
  EXPECT_EQ(d->ActivationCount(), 1);
  // D is switched away from and back, and its single activation survives.
  EXPECT_EQ(d->platformCalls, (TTexts{"Deactivate", "Activate"}));
  // The context being destroyed is activated so its handles can be released in it, then
  // deactivated before the platform Destroy.
  EXPECT_EQ(self->platformCalls, (TTexts{"Create", "Activate", "Deactivate", "Destroy"}));
  // Destruction resets the acceleration to unknown and uninitialises the GL table.
  EXPECT_EQ(self->Acceleration(), gl::T3DContextAcceleration::chaUnknown);
  EXPECT_FALSE(self->GL().FInitialized);
  EXPECT_FALSE(self->IsValid());

  // A failure while the handles are released: D comes back all the same.
  auto failing = Created();
  gl::T3DVirtualHandle handle;
  handle.OnAllocate = [](gl::T3DVirtualHandle*, GLuint& name) { name = 5; };
  // OnDestroy raises while the failing context's handles are released.
  handle.OnDestroy = [](gl::T3DVirtualHandle*, GLuint&) { throw gl::EGLContext("release failed"); };
  d->Deactivate();
  failing->Activate();
  handle.AllocateHandle();
  failing->Deactivate();
  d->Activate();
  // The release error reaches the caller, yet D is current again with its count intact.
  EXPECT_EQ(EGLContextMessage([&] { failing->DestroyContext(); }), "release failed");
  EXPECT_EQ(ContexteGlCore().vCurrentGLContext, d.get());
  EXPECT_EQ(d->ActivationCount(), 1);
  EXPECT_EQ(failing->ActivationCount(), 0);
  handle.OnDestroy = nullptr;
  d->Deactivate();
}

TEST(Context, PreparationAndSelectOwnTable) {
  testsupport::TGLRecorder recorder;
  // Every GenLists returns name 1.
  recorder.answers[GL_ENTRY_INDEX(GenLists)] = [](const testsupport::TGLCall&) { return 1; };
  auto c = Created();
  int prepared = 0;
  gl::T3DListHandle handle;
  handle.OnPrapare = [&](T3DContext* context) {
    EXPECT_EQ(context, c.get());
    ++prepared;
  };
  // Handles are prepared only while the context is current, so this call does nothing.
  c->PrepareHandlesData();
  EXPECT_EQ(prepared, 0) << "not current";
  c->Activate();
  c->PrepareHandlesData();
  EXPECT_EQ(prepared, 1);
  EXPECT_FALSE(c->IsPraparationNeed());
  auto log = testsupport::CaptureLog();
  EXPECT_EQ(handle.AllocateHandle(), 1u);
  // Allocating a handle that has an OnPrapare makes the context need preparation again.
  EXPECT_TRUE(c->IsPraparationNeed()) << "a handle with a preparation allocated";
  gl::T3DListHandle failing;
  // Without the GenLists answer, the allocation below yields 0 and logs one line.
  recorder.answers.clear();
  EXPECT_EQ(failing.AllocateHandle(), 0u);
  ASSERT_EQ(log->lines.size(), 1u);
  EXPECT_EQ(log->lines[0].second, "No active rendering context");
  c->Deactivate();
  // SelectOwnTable installs the context's GL table as current even though the context is not
  // active.
  c->SelectOwnTable();
  EXPECT_EQ(ContexteGlCore().vCurrentGL, &c->GL());
}

// The destructor cannot raise: a context its manager does not list is
// reported as an internal error, and its destruction goes on.
TEST(Context, DelistingFailureIsLogged) {
  auto log = testsupport::CaptureLog();
  auto c = std::make_unique<TFakeContext>();
  // The context is delisted by hand, so the destructor's own delisting fails. That failure must be
  // logged, not raised.
  ContexteGlCore().vContextManager->DelistContext(c.get());
  c.reset();
  ASSERT_EQ(log->lines.size(), 1u);
  EXPECT_EQ(log->lines[0].second, "Internal error: Invalid context registration");
}

TEST(ContextManager, ClassesAndRegistration) {
  gl::T3DContextManager& manager = *ContexteGlCore().vContextManager;
  auto program = manager.CreateContext();
  // The class the program registered is used when no maker is given.
  EXPECT_NE(dynamic_cast<gl::T3DWindowsContext*>(program.get()), nullptr) << "the program's class, registered";
  EXPECT_EQ(program->Manager(), &manager);
  program.reset();
  // With no class registered, CreateContext returns null.
  ContexteGlCore().ContextClasses.clear();
  EXPECT_EQ(manager.CreateContext(), nullptr) << "no class registered";
  gl::AddContextClass(&gl::MakeContextOf<TFakeContext>);
  gl::AddContextClass(&gl::MakeContextOf<TSecondFake>);
  // With two classes registered and no maker given, the one added last (TSecondFake) is used.
  auto made = manager.CreateContext();
  EXPECT_NE(dynamic_cast<TSecondFake*>(made.get()), nullptr);
  EXPECT_EQ(made->Manager(), &manager);
  // An explicit maker overrides the registered order.
  auto first = manager.CreateContext(&gl::MakeContextOf<TFakeContext>);
  EXPECT_EQ(dynamic_cast<TSecondFake*>(first.get()), nullptr);
  EXPECT_EQ(manager.ContextCount(), 2);
  // Enlisting a context already listed raises and leaves the count at 2.
  EXPECT_EQ(EGLContextMessage([&] { manager.EnlistContext(made.get()); }), "Invalid context registration");
  EXPECT_EQ(manager.ContextCount(), 2);
  // LockContexts exposes the manager's list. It is paired with UnlockContexts before any context
  // is destroyed.
  auto& locked = manager.LockContexts();
  EXPECT_EQ(locked.size(), 2u);
  manager.UnlockContexts();
  made.reset();
  first.reset();
  // Destroying the contexts delists them.
  EXPECT_EQ(manager.ContextCount(), 0);
  EXPECT_EQ(EGLContextMessage([&] { manager.DelistContext(nullptr); }), "Invalid context registration");
}

TEST(ContextManager, LastDestroyNotifications) {
  gl::T3DContextManager& manager = *ContexteGlCore().vContextManager;
  gl::TObject n1, n2, n3;
  std::vector<gl::TObject*> called;
  auto record = [&](gl::TObject* sender) { called.push_back(sender); };
  // The same callback is registered for three objects, in order n1, n2, n3.
  for (gl::TObject* n : {&n1, &n2, &n3}) manager.LastContextDestroyNotification(n, record);
  auto a = Created();
  auto b = Created();
  EXPECT_EQ(manager.CreatedRCCount(), 2);
  a->DestroyContext();
  EXPECT_TRUE(called.empty()) << "another context lives";
  b->DestroyContext();
  // The notices run only when the last created context goes. They run in reverse order of
  // registration, and the list is emptied after them.
  EXPECT_EQ(called, (std::vector<gl::TObject*>{&n3, &n2, &n1}));
  EXPECT_TRUE(manager.NotificationObjects().empty());

  for (gl::TObject* n : {&n1, &n2, &n3}) manager.LastContextDestroyNotification(n, record);
  // Removing the middle object keeps the others in order. Removing it a second time raises.
  manager.RemoveNotification(&n2);
  EXPECT_EQ(manager.NotificationObjects(), (std::vector<gl::TObject*>{&n1, &n3}));
  EXPECT_EQ(EGLContextMessage([&] { manager.RemoveNotification(&n2); }), "Invalid notification removal");
  EXPECT_EQ(manager.NotificationObjects().size(), 2u);
}

TEST(ContextManager, Terminate) {
  {
    TFakeContext live;
    // Terminate leaves the manager in place while any context still exists.
    gl::T3DContextManager::Terminate();
    EXPECT_TRUE(ContexteGlCore().vContextManager) << "a context lives";
  }
  // With no context left, Terminate drops the manager.
  gl::T3DContextManager::Terminate();
  EXPECT_FALSE(ContexteGlCore().vContextManager);
  // Without a manager a handle is listed nowhere.
  gl::T3DListHandle orphan;
  // A handle made with no manager is enlisted nowhere and has no name.
  EXPECT_EQ(orphan.Handle(), 0u);
}

TEST(ContextManager, FinishTaskEvent) {
  gl::TFinishTaskEvent event;
  EXPECT_FALSE(event.Signalled());
  EXPECT_FALSE(event.WaitFor(0));
  event.SetEvent();
  EXPECT_TRUE(event.WaitFor(0));
  // The event is manual reset: a successful wait leaves it signalled until ResetEvent.
  EXPECT_TRUE(event.Signalled()) << "manual reset";
  event.ResetEvent();
  EXPECT_FALSE(event.Signalled());
}
