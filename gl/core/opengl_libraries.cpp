/*
 * Loads the OpenGL and GLU libraries with dlopen and reaches EGL through libEGL's exports, keeping
 * handles, exports and hooks in the context core. Each handle is a shared_ptr whose deleter calls
 * dlclose, so resetting the core's pointer unloads the library once no other holder remains. The
 * EGL look-ups go through hooks in ContexteGlCore().Egl, which are filled with the system routines
 * only when nothing has set them.
 */
#include "gl/core/opengl_libraries.h"

#include <dlfcn.h>

#include <memory>

#include "gl/core/contexte_gl_core.h"
#include "platform/gl_window_system.h"

namespace gl {

namespace {

// A library handle that unloads the library when its last holder goes.
std::shared_ptr<void> Open(const std::string& name) {
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* message = dlerror();
    // dlerror can return null; in that case the library name stands in as the message.
    ContexteGlCore().LastLoadError = message ? message : name;
    return nullptr;
  }
  return std::shared_ptr<void>(handle, [](void* h) { dlclose(h); });
}

// libEGL's exports, looked up on first use.
const TEglExports& LoadedEglExports() {
  TContexteGlCore& c = ContexteGlCore();
  // A failed open leaves the handle null, so the next call tries to open again.
  if (!c.EglLibrary) {
    c.EglLibrary = Open("libEGL.so.1");
    if (!c.EglLibrary) return c.EglExports;
    void* library = c.EglLibrary.get();
    // dlsym gives null for a missing export; the callers below test each pointer before use.
    c.EglExports.GetProcAddress = reinterpret_cast<void* (*)(const char*)>(dlsym(library, "eglGetProcAddress"));
    c.EglExports.GetCurrentDisplay = reinterpret_cast<void* (*)()>(dlsym(library, "eglGetCurrentDisplay"));
    c.EglExports.QueryString = reinterpret_cast<const char* (*)(void*, int32_t)>(dlsym(library, "eglQueryString"));
  }
  return c.EglExports;
}

void* SystemGetProcAddress(const char* name) {
  const TEglExports& e = LoadedEglExports();
  return e.GetProcAddress ? e.GetProcAddress(name) : nullptr;
}

const char* SystemCurrentDisplayString(int32_t name) {
  const TEglExports& e = LoadedEglExports();
  if (!e.GetCurrentDisplay || !e.QueryString) return nullptr;
  void* display = e.GetCurrentDisplay();
  // Without a current display the answer is nullptr, and no query is made.
  return display ? e.QueryString(display, name) : nullptr;
}

}  // namespace

bool LoadOpenGLLibraries(const std::string& glName, const std::string& gluName) {
  FreeOpenGLLibraries();
  TContexteGlCore& c = ContexteGlCore();
  c.OpenGLLibrary = Open(glName);
  // GLU is opened only after libGL loads, and any failure frees both, so the core holds both
  // libraries or neither.
  c.GLULibrary = c.OpenGLLibrary ? Open(gluName) : nullptr;
  if (c.OpenGLLibrary && c.GLULibrary) return true;
  FreeOpenGLLibraries();
  return false;
}

void FreeOpenGLLibraries() {
  TContexteGlCore& c = ContexteGlCore();
  c.OpenGLLibrary.reset();
  c.GLULibrary.reset();
}

bool EnsureOpenGLLoaded() {
  const TContexteGlCore& c = ContexteGlCore();
  // Loads by the system names only when either handle is missing.
  return (c.OpenGLLibrary && c.GLULibrary) || LoadOpenGLLibraries(OpenGLLibraryName, GLULibraryName);
}

std::string LastSystemError() { return ContexteGlCore().LastLoadError; }

void* OpenGLLibraryExport(const char* name) {
  const TContexteGlCore& c = ContexteGlCore();
  return c.OpenGLLibrary ? dlsym(c.OpenGLLibrary.get(), name) : nullptr;
}

void* EglGetProcAddress(const char* name) {
  TEglAccess& egl = ContexteGlCore().Egl;
  // A hook already set is used as is; the system routine fills it only when empty.
  if (!egl.GetProcAddress) egl.GetProcAddress = &SystemGetProcAddress;
  return egl.GetProcAddress(name);
}

const char* EglCurrentDisplayString(int32_t name) {
  TEglAccess& egl = ContexteGlCore().Egl;
  if (!egl.CurrentDisplayString) egl.CurrentDisplayString = &SystemCurrentDisplayString;
  return egl.CurrentDisplayString(name);
}

bool IsMesaDriver() {
  const TContexteGlCore& c = ContexteGlCore();
  // A set override answers without asking EGL.
  if (c.ForcedMesaDriver) return *c.ForcedMesaDriver;
  // The current display's vendor, else the one of the window system's
  // display (before any context is current).
  const char* current = EglCurrentDisplayString(EglVendorName);
  const std::string vendor = current ? current : platform::GLWindowSystem::Current().Vendor();
  // Any vendor string that contains Mesa counts.
  return vendor.find("Mesa") != std::string::npos;
}

}  // namespace gl
