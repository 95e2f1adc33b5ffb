#pragma once
// A headless OpenGL context for the tests: Mesa's surfaceless EGL platform
// (llvmpipe, no X server), the OpenGL API, a compatibility-profile context
// (the engine uses display lists, attribute stacks and fixed-function
// lighting), made current; with a size, a framebuffer object of that size
// (RGBA8 colour, 24-bit depth) bound for tests that read pixels.
#include <EGL/egl.h>

#include "tests/gl/support/missing_context.h"

#include <memory>
#include <string>

namespace testsupport {

class THeadlessGL {
 public:
  // The context made current, or nullptr with error naming what failed
  // (with the EGL error).  share: a context whose lists the new one shares.
  static std::unique_ptr<THeadlessGL> Create(std::string& error, int width = 0, int height = 0,
                                             const THeadlessGL* share = nullptr);
  ~THeadlessGL();
  THeadlessGL(const THeadlessGL&) = delete;
  THeadlessGL& operator=(const THeadlessGL&) = delete;

  bool MakeCurrent() const;
  // No context current.
  static void Release();

  EGLDisplay Display() const { return display_; }
  EGLContext Context() const { return context_; }

 private:
  THeadlessGL() = default;
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  unsigned framebuffer_ = 0;
  unsigned renderbuffers_[2] = {};
};

}  // namespace testsupport

// Makes `name` a headless context made current, or skips the test naming
// what failed.
#define GL_HEADLESS_OR_SKIP(name, ...)                                                        \
  std::string name##Error;                                                                    \
  auto name = ::testsupport::THeadlessGL::Create(name##Error __VA_OPT__(, ) __VA_ARGS__);     \
  if (!name) GL_CONTEXT_MISSING("no headless OpenGL context: " + name##Error)
