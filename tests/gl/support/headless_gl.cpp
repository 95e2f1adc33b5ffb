#include "tests/gl/support/headless_gl.h"

#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/egl/egl_window_system.h"

namespace testsupport {

using platform::EglErrorName;

namespace {

// The display of every headless context, initialised once for the process
// (terminating it would destroy the contexts of the other fixtures).
EGLDisplay SurfacelessDisplay(std::string& error) {
  static EGLDisplay display = EGL_NO_DISPLAY;
  static bool tried = false;
  if (tried) {
    if (display == EGL_NO_DISPLAY) error = "the surfaceless EGL display could not be initialised";
    return display;
  }
  tried = true;
  EGLDisplay d = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (d == EGL_NO_DISPLAY) {
    error = "eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA): " + EglErrorName(eglGetError());
    return EGL_NO_DISPLAY;
  }
  EGLint major = 0;
  EGLint minor = 0;
  if (!eglInitialize(d, &major, &minor)) {
    error = "eglInitialize: " + EglErrorName(eglGetError());
    return EGL_NO_DISPLAY;
  }
  display = d;
  return display;
}

template <class F>
F Proc(const char* name) {
  return reinterpret_cast<F>(eglGetProcAddress(name));
}

}  // namespace

std::unique_ptr<THeadlessGL> THeadlessGL::Create(std::string& error, int width, int height,
                                                const THeadlessGL* share) {
  EGLDisplay display = SurfacelessDisplay(error);
  if (display == EGL_NO_DISPLAY) return nullptr;
  if (!eglBindAPI(EGL_OPENGL_API)) {
    error = "eglBindAPI(EGL_OPENGL_API): " + EglErrorName(eglGetError());
    return nullptr;
  }
  const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                               EGL_NONE};
  std::unique_ptr<THeadlessGL> gl(new THeadlessGL);
  gl->display_ = display;
  gl->context_ = eglCreateContext(display, EGL_NO_CONFIG_KHR, share ? share->context_ : EGL_NO_CONTEXT, attributes);
  if (gl->context_ == EGL_NO_CONTEXT) {
    error = "eglCreateContext (compatibility profile): " + EglErrorName(eglGetError());
    return nullptr;
  }
  if (!gl->MakeCurrent()) {
    error = "eglMakeCurrent: " + EglErrorName(eglGetError());
    return nullptr;
  }
  if (width > 0 && height > 0) {
    auto genFramebuffers = Proc<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers");
    auto bindFramebuffer = Proc<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer");
    auto genRenderbuffers = Proc<PFNGLGENRENDERBUFFERSPROC>("glGenRenderbuffers");
    auto bindRenderbuffer = Proc<PFNGLBINDRENDERBUFFERPROC>("glBindRenderbuffer");
    auto storage = Proc<PFNGLRENDERBUFFERSTORAGEPROC>("glRenderbufferStorage");
    auto attach = Proc<PFNGLFRAMEBUFFERRENDERBUFFERPROC>("glFramebufferRenderbuffer");
    auto status = Proc<PFNGLCHECKFRAMEBUFFERSTATUSPROC>("glCheckFramebufferStatus");
    auto viewport = Proc<void (*)(GLint, GLint, GLsizei, GLsizei)>("glViewport");
    genFramebuffers(1, &gl->framebuffer_);
    bindFramebuffer(GL_FRAMEBUFFER, gl->framebuffer_);
    genRenderbuffers(2, gl->renderbuffers_);
    const GLenum formats[2] = {GL_RGBA8, GL_DEPTH_COMPONENT24};
    const GLenum points[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
    for (int i = 0; i < 2; ++i) {
      bindRenderbuffer(GL_RENDERBUFFER, gl->renderbuffers_[i]);
      storage(GL_RENDERBUFFER, formats[i], width, height);
      attach(GL_FRAMEBUFFER, points[i], GL_RENDERBUFFER, gl->renderbuffers_[i]);
    }
    if (status(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      error = "the framebuffer object is not complete";
      return nullptr;
    }
    viewport(0, 0, width, height);
  }
  return gl;
}

THeadlessGL::~THeadlessGL() {
  if (context_ == EGL_NO_CONTEXT) return;
  if (framebuffer_ != 0 && MakeCurrent()) {
    Proc<PFNGLDELETEFRAMEBUFFERSPROC>("glDeleteFramebuffers")(1, &framebuffer_);
    Proc<PFNGLDELETERENDERBUFFERSPROC>("glDeleteRenderbuffers")(2, renderbuffers_);
  }
  if (eglGetCurrentContext() == context_) Release();
  eglDestroyContext(display_, context_);
}

bool THeadlessGL::MakeCurrent() const {
  return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

void THeadlessGL::Release() {
  EGLDisplay display = eglGetCurrentDisplay();
  if (display != EGL_NO_DISPLAY) eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

}  // namespace testsupport
