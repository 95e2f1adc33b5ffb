/*
 * Keeps, for each handle, a list of per-context records of one OpenGL object name. Record 0 is an
 * empty placeholder returned whenever a context has no record, and FLastHandle caches the record
 * last matched to the current context. AllocateHandle adds a record for the current context,
 * reusing a name from a member of its sharing group when the kind is shareable and otherwise
 * calling the subclass's GenerateName. DestroyHandle and ReleaseForCurrentContext delete names
 * through DeleteName, switching contexts when needed. The per-record FChanged flags drive the
 * data-update queries, and the subclasses supply name generation, deletion and binding through the
 * context's state cache.
 */
#include "gl/core/context_handles.h"

#include <algorithm>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/logger.h"
#include "gl/core/scope_guards.h"

namespace gl {

namespace {

// Accessors over the process-wide core context; GL() dereferences vCurrentGL, so it always yields
// some table, the default one while no context is current.
T3DContext* Current() { return ContexteGlCore().vCurrentGLContext; }
T3DExtensionsAndEntryPoints& GL() { return *ContexteGlCore().vCurrentGL; }
bool ActivationFailed() { return ContexteGlCore().vActivationFailed; }

// True when member appears in the sharing group of of; a linear search over that group.
bool InGroup(const T3DContext* member, const T3DContext* of) {
  const auto& group = of->SharedContexts();
  return std::find(group.begin(), group.end(), member) != group.end();
}

}  // namespace

// Record 0 exists from construction, so FindContextHandle always has a fallback and FLastHandle is
// never null; when no manager exists the handle is simply not listed, and the manager is kept only
// as a weak reference.
T3DContextHandle::T3DContextHandle() {
  FHandles.push_back(std::make_unique<T3DRCHandle>());
  FLastHandle = FHandles[0].get();
  if (const auto& manager = ContexteGlCore().vContextManager) {
    manager->AddHandle(this);
    manager_ = manager;
  }
}

T3DContextHandle::~T3DContextHandle() {
  if (auto manager = manager_.lock()) manager->RemoveHandle(this);
}

// A null context means the current one. The cached record is tried first, then records from index
// 1 on; record 0 is the fallback, so a context without a record sees name 0 and FChanged false.
T3DRCHandle* T3DContextHandle::FindContextHandle(T3DContext* context) {
  if (!context) context = Current();
  if (FLastHandle->FRenderingContext == context) return FLastHandle;
  for (size_t i = 1; i < FHandles.size(); ++i) {
    if (FHandles[i]->FRenderingContext == context) return FHandles[i].get();
  }
  return FHandles[0].get();
}

// Example: after switching from context A to B, FLastHandle moves to B's record, or to record 0
// when B has none.
void T3DContextHandle::SyncWithCurrentContext() {
  if (FLastHandle->FRenderingContext != Current()) FLastHandle = FindContextHandle(Current());
}

GLuint T3DContextHandle::Handle() {
  SyncWithCurrentContext();
  return FLastHandle->FHandle;
}

bool T3DContextHandle::IsAllocatedForContext(T3DContext* context) { return FindContextHandle(context)->FHandle != 0; }

// Returns the existing name when the current context has one, and 0 when no context is current.
// Otherwise a record for the current context is appended and made the cached one before it is
// filled.
GLuint T3DContextHandle::AllocateHandle() {
  const GLuint existing = Handle();
  T3DContext* current = Current();
  if (existing != 0 || !current) return existing;
  FHandles.push_back(std::make_unique<T3DRCHandle>());
  T3DRCHandle* record = FHandles.back().get();
  record->FRenderingContext = current;
  FLastHandle = record;
  bool borrowed = false;
  if (IsShareable()) {
    const auto& group = current->SharedContexts();
    // The group is scanned from its end, and the first member with a nonzero name lends it
    // together with its FChanged flag, so stale data stays reported as stale. The borrowing
    // context still counts the name among its owned handles.
    for (auto member = group.rbegin(); member != group.rend(); ++member) {
      const T3DRCHandle* holder = FindContextHandle(*member);
      if (holder->FHandle == 0) continue;
      record->FHandle = holder->FHandle;
      record->FChanged = holder->FChanged;
      current->ChangeOwnedHandlesCount(1);
      borrowed = true;
      break;
    }
  }
  // A generated name starts with FChanged true, so IsDataNeedUpdate asks for its data to be
  // loaded; a failed generation (0) adds no owned handle.
  if (!borrowed) {
    record->FHandle = GenerateName();
    record->FChanged = record->FHandle != 0;
    if (record->FHandle != 0) current->ChangeOwnedHandlesCount(1);
  }
  // The record is kept even with name 0, and only an error is logged; a nonzero name triggers a
  // preparation request when OnPrapare is set and the manager still exists.
  if (record->FHandle == 0) {
    GlobalLogSession().LogError("No active rendering context");
  } else if (OnPrapare) {
    if (auto manager = manager_.lock()) manager->NotifyPreparationNeed();
  }
  return record->FHandle;
}

void T3DContextHandle::DestroyHandle() {
  T3DContext* previous = Current();
  // Deletes the last record's object in its context, current by then, and
  // drops the record.
  auto releaseLast = [&] {
    // The record about to go must not stay the last one found.
    FLastHandle = FHandles[0].get();
    // The record's own context is credited with the decrement, which need not be the context
    // current at the call.
    T3DRCHandle& record = *FHandles.back();
    if (record.FHandle != 0) {
      // After a failed activation the table is the stub one: nothing is
      // asked of OpenGL.
      if (!ActivationFailed() && IsNameValid(record.FHandle)) DeleteName(record.FHandle);
      record.FRenderingContext->ChangeOwnedHandlesCount(-1);
      record = {nullptr, 0, true};
    }
    FHandles.pop_back();
  };
  // Only the current context holds the object (the case of every node of a
  // scene freed while its view draws): deleted there, with no context
  // switched.
  const bool heldByCurrentOnly =
      previous && !ActivationFailed() && std::all_of(FHandles.begin() + 1, FHandles.end(), [&](const auto& r) {
        return r->FHandle == 0 || r->FRenderingContext == previous;
      });
  if (heldByCurrentOnly) {
    // If the loop fails, the cache is pointed back at record 0, since the cached record may
    // already have been popped.
    const OnScopeFailure guard([&] { FLastHandle = FHandles[0].get(); });
    while (FHandles.size() > 1) releaseLast();
    return;
  }
  // The context current before leaves with all its activations, and gets
  // them back whatever happens, once the context left current is
  // deactivated.
  const int levels = previous ? previous->ActivationCount() : 0;
  for (int i = 0; i < levels; ++i) previous->Deactivate();
  auto restore = [&] {
    // Whatever context the loop left current is deactivated before previous is re-entered; with
    // previous null, levels is 0 and nothing is reactivated.
    if (T3DContext* left = Current()) left->Deactivate();
    for (int i = 0; i < levels; ++i) previous->Activate();
  };
  {
    const OnScopeFailure guard([&] {
      FLastHandle = FHandles[0].get();
      restore();
    });
    while (FHandles.size() > 1) {
      // A record with name 0 is popped without activating anything; each holder is activated only
      // around its own deletion, so DeleteName runs against that context's table.
      T3DContext* context = FHandles.back()->FHandle != 0 ? FHandles.back()->FRenderingContext : nullptr;
      if (context) context->Activate();
      releaseLast();
      if (context) context->Deactivate();
    }
    FLastHandle = FHandles[0].get();
  }
  // Reached on normal exit; on failure the guard has already restored the activations.
  restore();
}

void T3DContextHandle::ReleaseForCurrentContext() {
  T3DContext* current = Current();
  if (!current) return;
  bool otherHolder = false;
  if (IsShareable()) {
    // Because record 0 always exists, size() - 1 never wraps, and with only record 0 the loop body
    // never runs. A record counts as another holder only if it has a nonzero name and belongs to a
    // different context in the current one's group; the shared name is then left alive.
    for (size_t i = FHandles.size() - 1; i >= 1 && !otherHolder; --i) {
      const T3DRCHandle& r = *FHandles[i];
      otherHolder = r.FRenderingContext != current && r.FHandle != 0 && r.FRenderingContext &&
                    InGroup(r.FRenderingContext, current);
    }
  }
  // Only the last matching record is removed, and the method returns at once, so the erase never
  // disturbs the running index.
  for (size_t i = FHandles.size() - 1; i >= 1; --i) {
    T3DRCHandle& r = *FHandles[i];
    if (r.FRenderingContext != current || r.FHandle == 0) continue;
    if (!otherHolder && !ActivationFailed() && IsNameValid(r.FHandle)) DeleteName(r.FHandle);
    current->ChangeOwnedHandlesCount(-1);
    // The cache must not keep pointing at the record about to be erased.
    if (FLastHandle == &r) FLastHandle = FHandles[0].get();
    FHandles.erase(FHandles.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

T3DContext* T3DContextHandle::RenderingContext() {
  T3DContext* current = Current();
  // The current context is preferred; the texture DeleteName uses this to pick the state cache
  // whose bindings it clears.
  if (current && FindContextHandle(current)->FHandle != 0) return current;
  for (size_t i = 1; i < FHandles.size(); ++i) {
    if (FHandles[i]->FHandle != 0) return FHandles[i]->FRenderingContext;
  }
  return nullptr;
}

bool T3DContextHandle::IsDataNeedUpdate() {
  SyncWithCurrentContext();
  // True for a context without an object (name 0, including the empty record) or one whose record
  // is flagged changed.
  return FLastHandle->FHandle == 0 || FLastHandle->FChanged;
}

bool T3DContextHandle::IsDataComplitelyUpdated() {
  // Records with a null context or name 0 are ignored; with no records beyond record 0 the answer
  // is true.
  for (size_t i = 1; i < FHandles.size(); ++i) {
    const T3DRCHandle& r = *FHandles[i];
    if (r.FRenderingContext && r.FHandle != 0 && r.FChanged) return false;
  }
  return true;
}

void T3DContextHandle::NotifyDataUpdated() {
  T3DContext* current = Current();
  if (!current) return;
  // For a shareable kind, every group member holding a name is marked loaded. Example: A and B
  // sharing name 7 are both cleared after A loads it. Members without a record reach the empty
  // record, whose name 0 leaves it untouched.
  if (IsShareable()) {
    for (T3DContext* member : current->SharedContexts()) {
      T3DRCHandle* r = FindContextHandle(member);
      if (r->FHandle != 0) r->FChanged = false;
    }
  } else {
    T3DRCHandle* r = FindContextHandle(current);
    if (r->FHandle != 0) r->FChanged = false;
  }
  SyncWithCurrentContext();
}

void T3DContextHandle::NotifyChangesOfData() {
  // Record 0 is skipped, so the empty record never becomes flagged.
  for (size_t i = 1; i < FHandles.size(); ++i) FHandles[i]->FChanged = true;
  if (OnPrapare) {
    if (auto manager = manager_.lock()) manager->NotifyPreparationNeed();
  }
}

bool T3DContextHandle::IsShared() {
  T3DContext* current = Current();
  Assert(current != nullptr, "No active rendering context");
  if (!IsShareable()) return false;
  bool shared = false;
  // Only members other than the current context count, and only when they hold a nonzero name.
  for (T3DContext* member : current->SharedContexts()) {
    if (member != current && FindContextHandle(member)->FHandle != 0) shared = true;
  }
  SyncWithCurrentContext();
  return shared;
}

// --- Lists ---------------------------------------------------------------------------

bool T3DListHandle::IsNameValid(GLuint name) const { return GL().IsList(name) != GL_FALSE; }

// A return of 0 leaves the record at name 0, which AllocateHandle logs as an error.
GLuint T3DListHandle::GenerateName() { return GL().GenLists(1); }

void T3DListHandle::DeleteName(GLuint& name) {
  if (ActivationFailed()) return;
  T3DExtensionsAndEntryPoints& g = GL();
  // Pending errors are cleared first, so CheckError concerns the deletion; the caller's name is
  // zeroed.
  g.ClearError();
  g.DeleteLists(name, 1);
  name = 0;
  g.CheckError();
}

void T3DListHandle::NewList(GLenum mode) {
  SyncWithCurrentContext();
  // The state cache receives name 0 when this context has no list.
  Current()->GLStates().NewList(FindContextHandle(nullptr)->FHandle, mode);
}

void T3DListHandle::EndList() { Current()->GLStates().EndList(); }

void T3DListHandle::CallList() {
  SyncWithCurrentContext();
  Current()->GLStates().CallList(FindContextHandle(nullptr)->FHandle);
}

// --- Textures --------------------------------------------------------------------------

bool T3DTextureHandle::IsNameValid(GLuint name) const { return GL().IsTexture(name) != GL_FALSE; }

void T3DTextureHandle::SetTarget(TglTextureTarget target) {
  // Once a target is taken, later calls are ignored until GenerateName resets it to ttNoShape.
  if (FTarget == TglTextureTarget::ttNoShape) FTarget = target;
}

GLuint T3DTextureHandle::GenerateName() {
  GLuint name = 0;
  GL().GenTextures(1, &name);
  FTarget = TglTextureTarget::ttNoShape;
  return name;
}

void T3DTextureHandle::DeleteName(GLuint& name) {
  if (ActivationFailed()) return;
  T3DExtensionsAndEntryPoints& g = GL();
  g.GetError();
  // In the holding context's state cache, each binding equal to the name is reset to 0 on every
  // unit (unit 0 only without ARB_multitexture), so the cache keeps no deleted name; with no
  // holder the cache is left alone.
  if (T3DContext* context = RenderingContext()) {
    T3DStateCache& states = context->GLStates();
    const int units = g.ARB_multitexture ? T3DStateCache::TextureUnitCount : 1;
    for (int unit = 0; unit < units; ++unit) {
      for (int t = 0; t < TextureTargetCount; ++t) {
        const auto target = static_cast<TglTextureTarget>(t);
        if (states.GetTextureBinding(unit, target) == name) states.SetTextureBinding(unit, target, 0);
      }
    }
  }
  g.DeleteTextures(1, &name);
  name = 0;
  g.CheckError();
}

// --- Virtual handles ----------------------------------------------------------------

GLuint T3DVirtualHandle::GenerateName() {
  GLuint name = 0;
  // Without OnAllocate the name stays 0 and AllocateHandle logs an error.
  if (OnAllocate) OnAllocate(this, name);
  return name;
}

void T3DVirtualHandle::DeleteName(GLuint& name) {
  if (ActivationFailed()) return;
  T3DExtensionsAndEntryPoints& g = GL();
  g.ClearError();
  // OnDestroy receives the name by reference, and only the handler can zero it here.
  if (OnDestroy) OnDestroy(this, name);
  g.CheckError();
}

// --- Buffer objects ------------------------------------------------------------------

bool T3DBufferObjectHandle::IsNameValid(GLuint name) const { return GL().IsBuffer(name) != GL_FALSE; }
bool T3DBufferObjectHandle::IsSupported() const { return GL().ARB_vertex_buffer_object; }

GLuint T3DBufferObjectHandle::GenerateName() {
  GLuint name = 0;
  GL().GenBuffers(1, &name);
  return name;
}

void T3DBufferObjectHandle::DeleteName(GLuint& name) {
  if (ActivationFailed()) return;
  T3DExtensionsAndEntryPoints& g = GL();
  g.GetError();
  // The buffer is unbound through the state cache before deletion.
  UnBind();
  g.DeleteBuffers(1, &name);
  name = 0;
  g.CheckError();
}

void T3DBufferObjectHandle::BindRange(GLuint, GLintptr, GLsizeiptr) { AssertionFailed("BindRange only XBO and UBO"); }
void T3DBufferObjectHandle::BindBase(GLuint) { AssertionFailed("BindRange only XBO and UBO"); }
void T3DBufferObjectHandle::UnBindBase(GLuint) { AssertionFailed("BindRange only XBO and UBO"); }

void T3DBufferObjectHandle::BufferData(const void* data, int32_t size, GLenum usage) {
  // FSize feeds BufferSubData's bounds assertion; the data goes to whatever buffer is bound to
  // Target(), hence BindBufferData.
  FSize = size;
  GL().BufferData(Target(), size, data, usage);
}

void T3DBufferObjectHandle::BindBufferData(const void* data, int32_t size, GLenum usage) {
  Bind();
  BufferData(data, size, usage);
}

void T3DBufferObjectHandle::BufferSubData(int32_t offset, int32_t size, const void* data) {
  // Widened to 64 bits so offset + size cannot overflow; e.g. offset 100 and size 50 with FSize
  // 120 fail the assertion.
  Assert(static_cast<int64_t>(offset) + size <= FSize);
  GL().BufferSubData(Target(), offset, size, data);
}

// The mapping calls act on the buffer bound to Target(), so Bind comes first.
void* T3DBufferObjectHandle::MapBuffer(GLenum access) { return GL().MapBuffer(Target(), access); }
void* T3DBufferObjectHandle::MapBufferRange(GLintptr offset, GLsizeiptr length, GLbitfield access) {
  return GL().MapBufferRange(Target(), offset, length, access);
}
void T3DBufferObjectHandle::Flush(GLintptr offset, GLsizeiptr length) {
  GL().FlushMappedBufferRange(Target(), offset, length);
}
bool T3DBufferObjectHandle::UnmapBuffer() { return GL().UnmapBuffer(Target()) != GL_FALSE; }

// Binding goes through the current context's state cache; Handle() is 0 when this context has no
// buffer, which binds nothing.
void T3DVBOArrayBufferHandle::Bind() { Current()->GLStates().SetArrayBufferBinding(Handle()); }
void T3DVBOArrayBufferHandle::UnBind() { Current()->GLStates().SetArrayBufferBinding(0); }
void T3DVBOElementArrayHandle::Bind() { Current()->GLStates().SetElementBufferBinding(Handle()); }
void T3DVBOElementArrayHandle::UnBind() { Current()->GLStates().SetElementBufferBinding(0); }
bool T3DUnpackPBOHandle::IsSupported() const { return GL().ARB_pixel_buffer_object; }
void T3DUnpackPBOHandle::Bind() { Current()->GLStates().SetPixelUnpackBufferBinding(Handle()); }
void T3DUnpackPBOHandle::UnBind() { Current()->GLStates().SetPixelUnpackBufferBinding(0); }

}  // namespace gl
