/*
 * Implements counted activation of a rendering context, its teardown, its off-screen colour
 * attachments and its share-list groups, together with the process-wide T3DContextManager and a
 * manual-reset event. Activate and Deactivate keep the global current trio in ContexteGlCore() in
 * step with the outermost activation only. DestroyContext makes Self current for the duration and
 * releases every handle through the manager's list, newest first. Afterwards it makes the
 * previously current context current again. The manager guards its context list, its created count
 * and its notifications with a recursive mutex; its intrusive handle list takes no lock. Platform
 * work goes to virtual Native methods, which throw EAbstractError at this level.
 */
#include "gl/core/context.h"

#include <algorithm>
#include <chrono>

#include "gl/core/context_handles.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/logger.h"
#include "gl/core/scope_guards.h"

namespace gl {

namespace {

// Keeps sharing lists free of duplicates, which SpreadSharing relies on when it merges groups.
void Append(std::vector<T3DContext*>& list, T3DContext* context) {
  if (std::find(list.begin(), list.end(), context) == list.end()) list.push_back(context);
}

}  // namespace

std::shared_ptr<T3DContextManager> MakeContextManager() { return std::make_shared<T3DContextManager>(); }

// --- The context ---------------------------------------------------------------------

T3DContext::T3DContext()
    : FSharedContexts{this},
      Fgl(std::make_unique<T3DExtensionsAndEntryPoints>()),
      FGLStates(std::make_unique<T3DStateCache>()),
      Fxgl(std::make_unique<T3DMultitextureCoordinator>(FGLStates.get())),
      FTransformation(std::make_unique<TgTransformation>()) {
  FTransformation->SetLoadMatricesEnabled(true);
  // Only contexts built while a manager exists are enlisted. The destructor logs an error for a
  // context it finds unlisted at that point.
  if (const auto& manager = ContexteGlCore().vContextManager) manager->EnlistContext(this);
}

T3DContext::~T3DContext() {
  TContexteGlCore& c = ContexteGlCore();
  // Cleared first, so that the global current context never points at a destroyed object.
  if (c.vCurrentGLContext == this) ClearCurrent();
  // Removes Self from every partner's list, so that no partner keeps a dangling pointer to it.
  for (T3DContext* other : FSharedContexts) {
    if (other == this) continue;
    auto& list = other->FSharedContexts;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  const auto& manager = c.vContextManager;
  if (!manager) return;
  if (manager->IsListed(this)) {
    manager->DelistContext(this);
  } else {
    // The failure is logged rather than thrown, because this runs in a destructor.
    GlobalLogSession().LogError("Internal error: Invalid context registration");
  }
}

void T3DContext::CheckInactive() const {
  if (Active()) throw EGLContext("Cannot alter an active context");
}

#define GL_CONTEXT_FORMAT_SETTER(Name, Type)   \
  void T3DContext::Set##Name(Type value) {     \
    CheckInactive();                           \
    F##Name = value;                           \
  }
// Each expansion refuses the change while the context is active, because the format applies only
// when the platform context is made.
GL_CONTEXT_FORMAT_SETTER(ColorBits, int32_t)
GL_CONTEXT_FORMAT_SETTER(AlphaBits, int32_t)
GL_CONTEXT_FORMAT_SETTER(DepthBits, int32_t)
GL_CONTEXT_FORMAT_SETTER(StencilBits, int32_t)
GL_CONTEXT_FORMAT_SETTER(AccumBits, int32_t)
GL_CONTEXT_FORMAT_SETTER(AuxBuffers, int32_t)
GL_CONTEXT_FORMAT_SETTER(AntiAliasing, T3DAntiAliasing)
GL_CONTEXT_FORMAT_SETTER(Layer, T3DContextLayer)
GL_CONTEXT_FORMAT_SETTER(Options, T3DRCOptions)
GL_CONTEXT_FORMAT_SETTER(Acceleration, T3DContextAcceleration)
#undef GL_CONTEXT_FORMAT_SETTER

void T3DContext::SetActive(bool active) {
  // Loops because each Activate or Deactivate moves the count by one. For example, with a count of
  // 3, SetActive(false) deactivates three times, while SetActive(true) from 0 activates once.
  while (Active() != active) {
    if (active) {
      Activate();
    } else {
      Deactivate();
    }
  }
}

void T3DContext::CreateContext(TDeviceHandle device) {
  if (IsValid()) throw EGLContext("Context already created");
  DoCreateContext(device);
  // The created count rises only after the platform creation returns; if that throws, nothing is
  // counted.
  if (FManager) FManager->NoteContextCreated();
}

void T3DContext::CreateMemoryContext(TDeviceHandle outputDevice, int width, int height, int bufferCount) {
  if (IsValid()) throw EGLContext("Context already created");
  NativeCreateMemoryContext(outputDevice, width, height, bufferCount);
  if (FManager) FManager->NoteContextCreated();
}

void T3DContext::ClearCurrent() {
  TContexteGlCore& c = ContexteGlCore();
  c.vCurrentGLContext = nullptr;
  c.vCurrentGL = c.vDefaultGL.get();
  c.vCurrentXGL = nullptr;
}

// A failed platform activation is noted and swallowed; the current table is
// then the all-stub one, so that the frame ends at its first OpenGL call.
void T3DContext::Activate() {
  TContexteGlCore& c = ContexteGlCore();
  // Only the first activation reaches the platform; nested activations just check that Self is
  // still current and raise the count.
  if (FActivationCount == 0) {
    if (!IsValid()) throw EGLContext("Context not created");
    c.vActivationFailed = false;
    try {
      NativeActivate();
    } catch (const Exception&) {
      c.vActivationFailed = true;
    } catch (const SilentAbort&) {
      c.vActivationFailed = true;
    }
    // The coordinator and Self still become current after a failed activation, so that
    // Deactivate's check and its balancing continue to work.
    c.vCurrentGL = c.vActivationFailed ? c.vDefaultGL.get() : Fgl.get();
    c.vCurrentXGL = Fxgl.get();
    c.vCurrentGLContext = this;
  } else {
    Assert(c.vCurrentGLContext == this, "vCurrentGLContext <> Self");
  }
  ++FActivationCount;
}

// The trio is cleared on the last deactivation whatever happens there.
void T3DContext::Deactivate() {
  TContexteGlCore& c = ContexteGlCore();
  Assert(c.vCurrentGLContext == this, "vCurrentGLContext <> Self");
  if (FActivationCount <= 0) throw EGLContext("Unbalanced context activations");
  // Inner deactivations only lower the count; the trio stays in place until the last one.
  if (--FActivationCount > 0) return;
  if (!IsValid()) {
    ClearCurrent();
    throw EGLContext("Context not created");
  }
  {
    // The guard clears the trio even if NativeDeactivate throws. After a failed activation there
    // is nothing on the platform side to release, so the native call is skipped.
    const OnScopeExit guard([] { ClearCurrent(); });
    if (!c.vActivationFailed) NativeDeactivate();
  }
}

void T3DContext::DestroyContext() {
  TContexteGlCore& c = ContexteGlCore();
  // The previously current context is remembered and deactivated, so that Self can be activated
  // cleanly on top of it.
  T3DContext* previous = c.vCurrentGLContext == this ? nullptr : c.vCurrentGLContext;
  if (previous) previous->Deactivate();
  // Handles release their objects for the current context, so Self must be current while they do.
  Activate();
  // Self leaves the current place and the previous context takes it back,
  // also when a step below fails.
  auto restore = [&] {
    if (c.vCurrentGLContext == this) {
      while (FActivationCount > 0) Deactivate();
    }
    if (previous) previous->Activate();
  };
  {
    const OnScopeExit guard(restore);
    if (const auto& manager = c.vContextManager) {
      // Handles are released newest first, mirroring the order in which they were added.
      manager->ForEachHandleBackward([](T3DContextHandle& h) { h.ReleaseForCurrentContext(); });
    }
    if (FManager) FManager->NoteContextDestroyed();
    for (T3DContext* other : FSharedContexts) {
      if (other == this) continue;
      auto& list = other->FSharedContexts;
      list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    // The group is reset to Self alone, restoring the state set up by the constructor.
    FSharedContexts = {this};
    DeleteColorAttachments();
    while (FActivationCount > 0) Deactivate();
    NativeDestroyContext();
  }
  // Reached only when no step above threw, because the guard's exception propagates past these
  // lines.
  FAcceleration = T3DContextAcceleration::chaUnknown;
  Fgl->Close();
}

GLenum T3DContext::ColorBuffer(int index) const {
  // For example, with a framebuffer, index 2 gives GL_COLOR_ATTACHMENT2. Without one, index 2
  // gives GL_AUX1, and index 0 gives GL_BACK when the context is double buffered.
  if (FFramebuffer) return static_cast<GLenum>(GL_COLOR_ATTACHMENT0 + index);
  if (index > 0) return static_cast<GLenum>(GL_AUX0 + index - 1);
  return FOptions.Contient(T3DRCOption::rcoDoubleBuffered) ? GL_BACK : GL_FRONT;
}

void T3DContext::MakeColorAttachments(int width, int height, int count) {
  T3DExtensionsAndEntryPoints& g = GL();
  const auto refuse = [] { throw EPBuffer("Format not supported for pbuffer operation."); };
  if (!g.ARB_framebuffer_object && !g.VERSION_3_0) refuse();
  GLint attachments = 0, drawBuffers = 0;
  g.GetIntegerv(GL_MAX_COLOR_ATTACHMENTS, &attachments);
  g.GetIntegerv(GL_MAX_DRAW_BUFFERS, &drawBuffers);
  // The count must fit both the attachment limit and the draw-buffer limit, because every
  // attachment is also drawn to.
  if (count > attachments || count > drawBuffers) refuse();
  // 128 bits selects 32-bit float channels, 64 bits selects 16-bit float channels, and anything
  // else selects 8-bit channels.
  const GLenum colour = FColorBits == 128 ? GL_RGBA32F : FColorBits == 64 ? GL_RGBA16F : GL_RGBA8;
  g.GenFramebuffers(1, &FFramebuffer);
  GLStates().SetFrameBuffer(FFramebuffer);
  std::vector<GLenum> buffers;
  for (int i = 0; i < count; ++i) buffers.push_back(static_cast<GLenum>(GL_COLOR_ATTACHMENT0 + i));
  // One renderbuffer more than count is made; the extra one, at the back, holds depth or
  // depth-stencil.
  FRenderbuffers.assign(static_cast<size_t>(count) + 1, 0);
  g.GenRenderbuffers(static_cast<GLsizei>(FRenderbuffers.size()), FRenderbuffers.data());
  for (int i = 0; i < count; ++i) {
    g.BindRenderbuffer(GL_RENDERBUFFER, FRenderbuffers[static_cast<size_t>(i)]);
    g.RenderbufferStorage(GL_RENDERBUFFER, colour, width, height);
    g.FramebufferRenderbuffer(GL_FRAMEBUFFER, buffers[static_cast<size_t>(i)], GL_RENDERBUFFER,
                              FRenderbuffers[static_cast<size_t>(i)]);
  }
  g.BindRenderbuffer(GL_RENDERBUFFER, FRenderbuffers.back());
  if (FStencilBits > 0) {
    g.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, FRenderbuffers.back());
  } else {
    g.RenderbufferStorage(GL_RENDERBUFFER, FDepthBits > 0 && FDepthBits <= 16 ? GL_DEPTH_COMPONENT16
                                                                               : GL_DEPTH_COMPONENT24,
                          width, height);
    g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, FRenderbuffers.back());
  }
  g.BindRenderbuffer(GL_RENDERBUFFER, 0);
  // An incomplete framebuffer is deleted before the throw, so a refused request leaves no objects
  // behind.
  if (g.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    DeleteColorAttachments();
    refuse();
  }
  g.DrawBuffers(count, buffers.data());
  g.ReadBuffer(GL_COLOR_ATTACHMENT0);
}

void T3DContext::DeleteColorAttachments() {
  if (!FFramebuffer) return;
  // After a failed activation, the current table is the stub table, so the names are only
  // forgotten.
  if (!ContexteGlCore().vActivationFailed) {
    GLStates().SetFrameBuffer(0);
    GL().DeleteFramebuffers(1, &FFramebuffer);
    GL().DeleteRenderbuffers(static_cast<GLsizei>(FRenderbuffers.size()), FRenderbuffers.data());
  }
  FFramebuffer = 0;
  FRenderbuffers.clear();
}

void T3DContext::ShareLists(T3DContext* other) {
  // An existing partner, or a refusal by the platform, leaves the group unchanged.
  if (std::find(FSharedContexts.begin(), FSharedContexts.end(), other) != FSharedContexts.end()) return;
  if (!NativeShareLists(other)) return;
  FSharedContexts.push_back(other);
  SpreadSharing();
}

// Index 0 is always Self and is skipped. Only the groups of the members present at the start are
// merged. For example, if A shares with B and B already shares with C, A's list {A, B} becomes {A,
// B, C}, and A is then appended to the lists of B and C.
void T3DContext::SpreadSharing() {
  const size_t first = FSharedContexts.size();
  for (size_t i = 1; i < first; ++i) {
    const std::vector<T3DContext*> members = FSharedContexts[i]->FSharedContexts;
    for (T3DContext* m : members) Append(FSharedContexts, m);
  }
  const size_t second = FSharedContexts.size();
  for (size_t i = 1; i < second; ++i) Append(FSharedContexts[i]->FSharedContexts, this);
}

T3DContext* T3DContext::FindCompatibleContext() const {
  // Returns the first member other than Self, or nullptr when Self shares with nobody.
  for (T3DContext* c : FSharedContexts) {
    if (c != this) return c;
  }
  return nullptr;
}

void T3DContext::PrepareHandlesData() {
  TContexteGlCore& c = ContexteGlCore();
  // Runs only while Self is current, so that the handles prepare data for the right context. The
  // flag stays set otherwise.
  if (c.vCurrentGLContext != this) return;
  if (const auto& manager = c.vContextManager) {
    manager->ForEachHandleBackward([this](T3DContextHandle& h) {
      if (h.OnPrapare) h.OnPrapare(this);
    });
  }
  FIsPraparationNeed = false;
}

void T3DContext::DestroyAllHandles() {
  Activate();
  {
    // The guard balances the Activate above even when a handle's release throws.
    const OnScopeExit guard([this] { Deactivate(); });
    if (const auto& manager = ContexteGlCore().vContextManager) {
      manager->ForEachHandleBackward([](T3DContextHandle& h) { h.ReleaseForCurrentContext(); });
    }
  }
}

void T3DContext::SelectOwnTable() { ContexteGlCore().vCurrentGL = Fgl.get(); }

bool T3DContext::IsValid() { throw EAbstractError(); }
void T3DContext::SwapBuffers() { throw EAbstractError(); }
TDeviceHandle T3DContext::RenderOutputDevice() { throw EAbstractError(); }
void T3DContext::DoCreateContext(TDeviceHandle) { throw EAbstractError(); }
void T3DContext::NativeCreateMemoryContext(TDeviceHandle, int, int, int) { throw EAbstractError(); }
bool T3DContext::NativeShareLists(T3DContext*) { throw EAbstractError(); }
void T3DContext::NativeDestroyContext() { throw EAbstractError(); }
void T3DContext::NativeActivate() { throw EAbstractError(); }
void T3DContext::NativeDeactivate() { throw EAbstractError(); }

void AddContextClass(TContextClass contextClass) { ContexteGlCore().ContextClasses.push_back(contextClass); }

// --- The manager -----------------------------------------------------------------------

T3DContextManager::~T3DContextManager() {
  // Only unlinks the handles, so none keeps pointers into a destroyed list. The handles themselves
  // are not freed here.
  for (T3DContextHandle* h = firstHandle_; h;) {
    T3DContextHandle* next = h->nextHandle_;
    h->prevHandle_ = h->nextHandle_ = nullptr;
    h = next;
  }
}

std::unique_ptr<T3DContext> T3DContextManager::CreateContext(TContextClass contextClass) {
  if (!contextClass) {
    const auto& classes = ContexteGlCore().ContextClasses;
    if (classes.empty()) return nullptr;
    // With no class given, the last one registered is used.
    contextClass = classes.back();
  }
  std::unique_ptr<T3DContext> context = contextClass();
  context->SetManager(this);
  return context;
}

std::vector<T3DContext*>& T3DContextManager::LockContexts() {
  // The lock stays held until UnlockContexts. Because it is re-entrant, the holding thread may
  // still call the other manager methods in between.
  lock_.lock();
  return FList;
}

void T3DContextManager::UnlockContexts() { lock_.unlock(); }

int T3DContextManager::ContextCount() {
  std::lock_guard guard(lock_);
  return static_cast<int>(FList.size());
}

bool T3DContextManager::IsListed(T3DContext* context) {
  std::lock_guard guard(lock_);
  return std::find(FList.begin(), FList.end(), context) != FList.end();
}

void T3DContextManager::EnlistContext(T3DContext* context) {
  std::lock_guard guard(lock_);
  if (std::find(FList.begin(), FList.end(), context) != FList.end()) {
    throw EGLContext("Invalid context registration");
  }
  FList.push_back(context);
}

void T3DContextManager::DelistContext(T3DContext* context) {
  std::lock_guard guard(lock_);
  auto i = std::find(FList.begin(), FList.end(), context);
  if (i == FList.end()) throw EGLContext("Invalid context registration");
  FList.erase(i);
}

void T3DContextManager::NoteContextCreated() {
  std::lock_guard guard(lock_);
  ++FCreatedRCCount;
}

void T3DContextManager::NoteContextDestroyed() {
  std::lock_guard guard(lock_);
  // For example, with two contexts created, the first destroy leaves a count of 1 and runs
  // nothing; the second reaches 0 and runs every notification.
  if (--FCreatedRCCount != 0) return;
  while (!FNotifications.empty()) {
    // Each entry is popped before its event runs, so every notification fires once. The events run
    // under the re-entrant lock and may call back into the manager.
    const TNotification n = FNotifications.back();
    FNotifications.pop_back();
    n.Event(n.obj);
  }
}

int T3DContextManager::CreatedRCCount() {
  std::lock_guard guard(lock_);
  return FCreatedRCCount;
}

void T3DContextManager::LastContextDestroyNotification(TObject* object, TNotifyEvent event) {
  std::lock_guard guard(lock_);
  FNotifications.push_back({object, std::move(event)});
}

void T3DContextManager::RemoveNotification(TObject* object) {
  std::lock_guard guard(lock_);
  auto i = std::find_if(FNotifications.begin(), FNotifications.end(),
                        [&](const TNotification& n) { return n.obj == object; });
  if (i == FNotifications.end()) throw EGLContext("Invalid notification removal");
  FNotifications.erase(i);
}

std::vector<TObject*> T3DContextManager::NotificationObjects() {
  std::lock_guard guard(lock_);
  std::vector<TObject*> objects;
  for (const TNotification& n : FNotifications) objects.push_back(n.obj);
  return objects;
}

void T3DContextManager::NotifyPreparationNeed() {
  std::lock_guard guard(lock_);
  for (T3DContext* c : FList) c->SetPraparationNeed();
}

void T3DContextManager::DestroyAllHandles() {
  std::lock_guard guard(lock_);
  // Contexts are processed newest first; each one activates itself to release its handles.
  for (auto i = FList.rbegin(); i != FList.rend(); ++i) (*i)->DestroyAllHandles();
}

void T3DContextManager::Terminate() {
  auto& manager = ContexteGlCore().vContextManager;
  // Frees the manager only while no context is enlisted, because living contexts would otherwise
  // delist from a freed manager.
  if (manager && manager->ContextCount() == 0) manager.reset();
}

void T3DContextManager::AddHandle(T3DContextHandle* handle) {
  // New handles are linked at the tail, so the list keeps creation order.
  handle->prevHandle_ = lastHandle_;
  handle->nextHandle_ = nullptr;
  if (lastHandle_) {
    lastHandle_->nextHandle_ = handle;
  } else {
    firstHandle_ = handle;
  }
  lastHandle_ = handle;
  ++handleCount_;
}

void T3DContextManager::RemoveHandle(T3DContextHandle* handle) {
  if (handle->prevHandle_) {
    handle->prevHandle_->nextHandle_ = handle->nextHandle_;
  } else if (firstHandle_ == handle) {
    firstHandle_ = handle->nextHandle_;
  } else {
    return;  // not in this list
  }
  if (handle->nextHandle_) {
    handle->nextHandle_->prevHandle_ = handle->prevHandle_;
  } else {
    lastHandle_ = handle->prevHandle_;
  }
  handle->prevHandle_ = handle->nextHandle_ = nullptr;
  --handleCount_;
}

void T3DContextManager::ForEachHandleBackward(const std::function<void(T3DContextHandle&)>& f) {
  for (T3DContextHandle* h = lastHandle_; h; h = h->prevHandle_) f(*h);
}

// --- The finish event -------------------------------------------------------------

void TFinishTaskEvent::SetEvent() {
  {
    std::lock_guard guard(mutex_);
    signalled_ = true;
  }
  // Waiters are woken after the lock is released; the flag has already been set under it.
  signal_.notify_all();
}

void TFinishTaskEvent::ResetEvent() {
  std::lock_guard guard(mutex_);
  signalled_ = false;
}

bool TFinishTaskEvent::WaitFor(int timeoutMs) {
  std::unique_lock lock(mutex_);
  // The predicate covers spurious wake-ups and an event that was already set. The wait returns
  // false when the timeout passes without a signal.
  return signal_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return signalled_; });
}

bool TFinishTaskEvent::Signalled() {
  std::lock_guard guard(mutex_);
  return signalled_;
}

}  // namespace gl
