#pragma once
// The platform-neutral rendering context, its manager and the process-wide
// current context.  A context holds its wished pixel format, its own
// entry-point table, state cache, multitexture coordinator and matrix stack,
// and the contexts it shares OpenGL objects with; the platform descendant
// creates, shares, activates and destroys the real context.  Activation is
// counted: only the outermost Activate and Deactivate reach the platform
// and change the current trio (ContexteGlCore().vCurrentGLContext,
// vCurrentGL, vCurrentXGL).
#include <cstdint>
#include <functional>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "foundation/flags.h"
#include "gl/core/classes.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/extensions_and_entry_points.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/core/pipeline_transform.h"
#include "gl/core/state_cache.h"

namespace gl {

class T3DContextHandle;
class T3DContextManager;

enum class T3DRCOption : uint8_t { rcoDoubleBuffered, rcoStereo, rcoDebug, rcoOGL_ES };
using T3DRCOptions = foundation::Flags<T3DRCOption>;
enum class T3DContextLayer : uint8_t { clUnderlay2, clUnderlay1, clMainPlane, clOverlay1, clOverlay2 };
enum class T3DContextAcceleration : uint8_t { chaUnknown, chaHardware, chaSoftware };
enum class T3DAntiAliasing : uint8_t {
  aaDefault, aaNone, aa2x, aa2xHQ, aa4x, aa4xHQ, aa6x, aa8x, aa16x, csa8x, csa8xHQ, csa16x, csa16xHQ
};

// The errors of contexts and of off-screen buffers, with a message only.
class EGLContext : public Exception {
 public:
  using Exception::Exception;
};
class EPBuffer : public Exception {
 public:
  using Exception::Exception;
};

// A device the platform context draws to (the platform layer's value).
using TDeviceHandle = void*;

class T3DContext : public TObject {
 public:
  // The defaults, its own table (not initialised), cache, coordinator and
  // matrix stack (loading on), shared with itself only; enlisted with the
  // process-wide manager ("Invalid context registration" when already).
  T3DContext();
  // Delists the context; a context the manager does not list is reported as
  // an internal error on the log session.  The platform class destroys its
  // valid platform context in its own destructor (the platform operations
  // are out of reach here).
  ~T3DContext() override;

  // The wished format; "Cannot alter an active context" while active.
  int32_t ColorBits() const { return FColorBits; }
  void SetColorBits(int32_t value);
  int32_t AlphaBits() const { return FAlphaBits; }
  void SetAlphaBits(int32_t value);
  int32_t DepthBits() const { return FDepthBits; }
  void SetDepthBits(int32_t value);
  int32_t StencilBits() const { return FStencilBits; }
  void SetStencilBits(int32_t value);
  int32_t AccumBits() const { return FAccumBits; }
  void SetAccumBits(int32_t value);
  int32_t AuxBuffers() const { return FAuxBuffers; }
  void SetAuxBuffers(int32_t value);
  T3DAntiAliasing AntiAliasing() const { return FAntiAliasing; }
  void SetAntiAliasing(T3DAntiAliasing value);
  T3DContextLayer Layer() const { return FLayer; }
  void SetLayer(T3DContextLayer value);
  T3DRCOptions Options() const { return FOptions; }
  void SetOptions(T3DRCOptions value);
  T3DContextAcceleration Acceleration() const { return FAcceleration; }
  void SetAcceleration(T3DContextAcceleration value);

  T3DContextManager* Manager() const { return FManager; }
  void SetManager(T3DContextManager* manager) { FManager = manager; }
  bool Active() const { return FActivationCount > 0; }
  // Activates or deactivates until Active reads the value.
  void SetActive(bool active);
  int ActivationCount() const { return FActivationCount; }
  bool IsPraparationNeed() const { return FIsPraparationNeed; }
  void SetPraparationNeed() { FIsPraparationNeed = true; }
  int OwnedHandlesCount() const { return FOwnedHandlesCount; }
  void ChangeOwnedHandlesCount(int delta) { FOwnedHandlesCount += delta; }
  T3DExtensionsAndEntryPoints& GL() { return *Fgl; }
  T3DMultitextureCoordinator& MultitextureCoordinator() { return *Fxgl; }
  T3DStateCache& GLStates() { return *FGLStates; }
  TgTransformation& PipelineTransformation() { return *FTransformation; }
  // Self first, then the contexts it shares objects with.
  const std::vector<T3DContext*>& SharedContexts() const { return FSharedContexts; }

  // The platform context on a device ("Context already created" when valid).
  void CreateContext(TDeviceHandle device);
  // An off-screen context (bufferCount 1 for a plain buffer).
  void CreateMemoryContext(TDeviceHandle outputDevice, int width, int height, int bufferCount);
  void Activate();
  void Deactivate();
  // Releases the handles' objects, leaves the sharing groups, destroys the
  // platform context, closes the table; the context current before is
  // current again after.
  void DestroyContext();
  void ShareLists(T3DContext* other);
  T3DContext* FindCompatibleContext() const;
  void PrepareHandlesData();
  void DestroyAllHandles();
  // This context's table becomes the current one.
  void SelectOwnTable();

  virtual bool IsValid();
  virtual void SwapBuffers();
  virtual TDeviceHandle RenderOutputDevice();

  // The buffer to read colour buffer index from (0: the one drawn, 1 to 3
  // the others of an off-screen context of several): a colour attachment
  // of the context's framebuffer when it has one, else the back (double
  // buffered) or front buffer for 0 and the auxiliary buffers after it.
  GLenum ColorBuffer(int index) const;
  // The framebuffer object that holds the colour buffers of an off-screen
  // context of several, 0 for any other context.
  GLuint ColorBuffersFramebuffer() const { return FFramebuffer; }

 protected:
  // The platform operations; EAbstractError here.
  virtual void DoCreateContext(TDeviceHandle device);
  virtual void NativeCreateMemoryContext(TDeviceHandle outputDevice, int width, int height, int bufferCount);
  virtual bool NativeShareLists(T3DContext* other);
  virtual void NativeDestroyContext();
  virtual void NativeActivate();
  virtual void NativeDeactivate();
  // Adds the members of the contexts Self shares with to its group, then
  // Self to theirs (after a platform sharing).
  void SpreadSharing();
  // Several colour buffers drawn into a framebuffer object of the context,
  // which is current: count colour attachments of width × height and a
  // depth buffer (with stencil when the wished format has stencil), bound
  // and all drawn to (one fragment output per buffer).  Without
  // framebuffer objects, or when the driver refuses the framebuffer,
  // EPBuffer ("Format not supported for pbuffer operation.") and nothing
  // is left made.  The context deletes them when it is destroyed.
  void MakeColorAttachments(int width, int height, int count);
  std::vector<T3DContext*> FSharedContexts;

 private:
  void CheckInactive() const;
  // The framebuffer of the colour buffers and its buffers deleted (the
  // context current), or only forgotten when it could not be made current.
  void DeleteColorAttachments();
  // The current trio cleared: no context current.
  static void ClearCurrent();

  int32_t FColorBits = 32;
  int32_t FAlphaBits = 0;
  int32_t FDepthBits = 0;
  int32_t FStencilBits = 0;
  int32_t FAccumBits = 0;
  int32_t FAuxBuffers = 0;
  T3DAntiAliasing FAntiAliasing = T3DAntiAliasing::aaDefault;
  T3DRCOptions FOptions;
  T3DContextManager* FManager = nullptr;
  int FActivationCount = 0;
  int FOwnedHandlesCount = 0;
  bool FIsPraparationNeed = true;
  std::unique_ptr<T3DExtensionsAndEntryPoints> Fgl;
  std::unique_ptr<T3DStateCache> FGLStates;
  std::unique_ptr<T3DMultitextureCoordinator> Fxgl;
  std::unique_ptr<TgTransformation> FTransformation;
  T3DContextAcceleration FAcceleration = T3DContextAcceleration::chaUnknown;
  T3DContextLayer FLayer = T3DContextLayer::clMainPlane;
  GLuint FFramebuffer = 0;
  std::vector<GLuint> FRenderbuffers;
};

// A context class: makes a context of that class.
using TContextClass = TContextClassForContext;
template <class C>
std::unique_ptr<T3DContext> MakeContextOf() {
  return std::make_unique<C>();
}
// Registers a class; the last one registered is the default.
void AddContextClass(TContextClass contextClass);

// The process-wide registry: the context classes' contexts, the living
// contexts (under a re-entrant lock), the created-context count with its
// last-destroy notifications, and every context handle in creation order.
class T3DContextManager : public TObject {
 public:
  T3DContextManager() = default;
  ~T3DContextManager() override;

  // A context of the class, or of the last registered one (nullptr when
  // none is); its Manager is this manager.
  std::unique_ptr<T3DContext> CreateContext(TContextClass contextClass = nullptr);
  // The enlisted contexts, locked until UnlockContexts.
  std::vector<T3DContext*>& LockContexts();
  void UnlockContexts();
  int ContextCount();
  bool IsListed(T3DContext* context);
  // "Invalid context registration" on a double enlistment or the delistment
  // of a context not listed.
  void EnlistContext(T3DContext* context);
  void DelistContext(T3DContext* context);
  void NoteContextCreated();
  // When the count returns to 0 the notifications run, last registered
  // first, once each.
  void NoteContextDestroyed();
  int CreatedRCCount();
  void LastContextDestroyNotification(TObject* object, TNotifyEvent event);
  // "Invalid notification removal" when the object registered none.
  void RemoveNotification(TObject* object);
  // The registered notifications' objects, in order.
  std::vector<TObject*> NotificationObjects();
  void NotifyPreparationNeed();
  void DestroyAllHandles();
  // The process-wide manager is freed when no context is enlisted.
  static void Terminate();

  // The handle list: creation order, constant-time removal.
  void AddHandle(T3DContextHandle* handle);
  void RemoveHandle(T3DContextHandle* handle);
  size_t HandleCount() const { return handleCount_; }
  // Calls f for every handle from the last to the first (f may not remove
  // handles).
  void ForEachHandleBackward(const std::function<void(T3DContextHandle&)>& f);

 private:
  struct TNotification {
    TObject* obj;
    TNotifyEvent Event;
  };
  std::recursive_mutex lock_;
  std::vector<T3DContext*> FList;
  std::vector<TNotification> FNotifications;
  int FCreatedRCCount = 0;
  T3DContextHandle* firstHandle_ = nullptr;
  T3DContextHandle* lastHandle_ = nullptr;
  size_t handleCount_ = 0;
};

// A manual-reset event, not signalled at first (the images' finish event;
// nothing creates one).
class TFinishTaskEvent {
 public:
  void SetEvent();
  void ResetEvent();
  // Waits until the event is signalled (at most timeoutMs); true when it is.
  bool WaitFor(int timeoutMs);
  bool Signalled();

 private:
  std::mutex mutex_;
  std::condition_variable signal_;
  bool signalled_ = false;
};

}  // namespace gl
