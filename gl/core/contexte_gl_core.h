#pragma once
// The process-wide values of the engine's base: the class registry that
// archives create objects from, the log session, the seed of the random
// numbers, the item classes of the collection streams, and OpenGL's: the
// current and default entry-point tables, the loaded libraries, the way to
// EGL and the switches the tests turn.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <GL/gl.h>

#include "gl/core/classes.h"
#include "gl/core/extensions_and_entry_points.h"
#include "gl/core/logger.h"
#include "gl/core/wgl_entry_points.h"

namespace gl {

class T3DContext;
class T3DContextManager;
class T3DMultitextureCoordinator;
struct TXCollectionItemClassInfo;
using TContextClassForContext = std::unique_ptr<T3DContext> (*)();

// The registry of the engine's base classes: the object list, the
// coordinates (2, 3 and 4) and the streamable typed lists.
TClassRegistry CoreClasses();

// The two EGL calls the engine's base makes, looked up in libEGL on first
// use (gl/core includes no EGL header); a test installs its own.
struct TEglAccess {
  // eglGetProcAddress.
  void* (*GetProcAddress)(const char* name) = nullptr;
  // eglQueryString on the current display (EGL_VENDOR, EGL_VERSION,
  // EGL_EXTENSIONS); nullptr without a current display.
  const char* (*CurrentDisplayString)(int32_t name) = nullptr;
};

// libEGL's own exports behind the default TEglAccess.
struct TEglExports {
  void* (*GetProcAddress)(const char* name) = nullptr;
  void* (*GetCurrentDisplay)() = nullptr;
  const char* (*QueryString)(void* display, int32_t name) = nullptr;
};

// glMatrixMode and glLoadMatrixf of the system's OpenGL library.
using TMatrixModeCall = void(GLAPIENTRY*)(GLenum mode);
using TLoadMatrixfCall = void(GLAPIENTRY*)(const GLfloat* m);
TMatrixModeCall SystemMatrixMode();
TLoadMatrixfCall SystemLoadMatrixf();

// Milliseconds since start-up on the monotonic clock, whole.
double MonotonicMilliseconds();

// The program's context class (T3DWindowsContext) and its window-system
// adapters, registered when the context is made.
TContextClassForContext WindowsContextClass();
const T3DWglEntryPoints* WindowsContextAdapters();

// A new, empty context manager.
std::shared_ptr<T3DContextManager> MakeContextManager();

// A table created and closed: every OpenGL entry is its stub.
std::shared_ptr<T3DExtensionsAndEntryPoints> MakeDefaultGL();

struct TContexteGlCore {
  TClassRegistry Classes = CoreClasses();
  // Silent: the program never initialises it.
  std::shared_ptr<TLogSession> LogSession = std::make_shared<TLogSession>();
  // Ends the program when an initialised session reaches a message limit
  // with mlaHalt (exit status 1); a test installs its own.
  std::function<void()> LogHalt = [] { std::exit(1); };
  // The item classes that collection streams may name (xcollection.h);
  // none in the program.
  std::vector<const TXCollectionItemClassInfo*> XCollectionItemClasses;
  // The state of Random.
  uint32_t RandSeed = 0;

  // The table of no context, closed for the whole run.
  std::shared_ptr<T3DExtensionsAndEntryPoints> vDefaultGL = MakeDefaultGL();
  // The current context's table, vDefaultGL while none is current.
  T3DExtensionsAndEntryPoints* vCurrentGL = vDefaultGL.get();
  // The current context and its multitexture coordinator (none while no
  // context is current); the last platform activation failed.
  T3DContext* vCurrentGLContext = nullptr;
  T3DMultitextureCoordinator* vCurrentXGL = nullptr;
  bool vActivationFailed = false;
  // The context manager (none once terminated) and the context classes, the
  // last one the default.
  std::shared_ptr<T3DContextManager> vContextManager = MakeContextManager();
  std::vector<TContextClassForContext> ContextClasses = {WindowsContextClass()};
  // Cleared by the first Initialize of the process, which logs the
  // renderer information.
  bool FirstInitialization = true;
  // The loaded OpenGL and GLU libraries (empty: not loaded), unloaded when
  // the last holder lets them go, at the latest when the program ends; the
  // system's message of the last failed load.
  std::shared_ptr<void> OpenGLLibrary;
  std::shared_ptr<void> GLULibrary;
  std::string LastLoadError;
  // libEGL and its exports, looked up once; the EGL calls of the engine's
  // base (those exports unless a test installs its own).
  std::shared_ptr<void> EglLibrary;
  TEglExports EglExports;
  TEglAccess Egl;
  // The window-system adapters copied into each table (the platform
  // context's, forwarding to the window-system port).
  const T3DWglEntryPoints* WglAdapters = WindowsContextAdapters();
  // glMatrixMode and glLoadMatrixf of the system's library (which sends
  // them to the current context): the matrix stack's only calls outside the
  // entry-point tables; a test points them at its recorder.
  TMatrixModeCall MatrixMode = SystemMatrixMode();
  TLoadMatrixfCall LoadMatrixf = SystemLoadMatrixf();
  // The application clock (ApplicationTime): its source, whole milliseconds
  // since start-up (a test installs its own), the last reading, the tie
  // increment and the last value returned.
  double (*ApplicationClock)() = &MonotonicMilliseconds;
  double ApplicationTimeLast = -1;
  double ApplicationTimeTie = 0.1;
  double ApplicationTimeResult = 0;
  // Forces IsMesaDriver's answer (tests).
  std::optional<bool> ForcedMesaDriver;
};

// The one context of the folder.
TContexteGlCore& ContexteGlCore();

// Saves the whole context and puts it back on exit; meanwhile a new empty
// context manager stands in (a test's contexts and handles never meet
// another test's).
class GardeContexteGlCore {
 public:
  GardeContexteGlCore() : sauve_(ContexteGlCore()) { ContexteGlCore().vContextManager = MakeContextManager(); }
  ~GardeContexteGlCore() { ContexteGlCore() = sauve_; }
  GardeContexteGlCore(const GardeContexteGlCore&) = delete;
  GardeContexteGlCore& operator=(const GardeContexteGlCore&) = delete;

 private:
  TContexteGlCore sauve_;
};

// A uniform random number in [0, 1), from the context's seed (a linear
// congruential generator: seed × 134775813 + 1, modulo 2^32).
double Random();

}  // namespace gl
