#include "tests/gl/support/headless_context.h"

#include "platform/egl/egl_window_system.h"

namespace testsupport {

THeadlessContext::~THeadlessContext() {
  if (IsValid()) DestroyContext();
}

void THeadlessContext::DoCreateContext(gl::TDeviceHandle) { CreateWithFramebuffer(0, 0); }

void THeadlessContext::CreateWithFramebuffer(int width, int height) {
  const THeadlessGL* share = shareWith_ && shareWith_->gl_ ? shareWith_->gl_.get() : nullptr;
  gl_ = THeadlessGL::Create(error_, width, height, share);
  if (!gl_) throw gl::EGLContext(error_);
  GL().Initialize(false);
  THeadlessGL::Release();
}

void THeadlessContext::NativeCreateMemoryContext(gl::TDeviceHandle, int width, int height, int) {
  CreateWithFramebuffer(width, height);
}

bool THeadlessContext::NativeShareLists(gl::T3DContext* other) {
  auto* headless = dynamic_cast<THeadlessContext*>(other);
  if (!headless) return false;
  if (!headless->IsValid()) {
    headless->shareWith_ = this;
    return true;
  }
  if (!IsValid()) {
    shareWith_ = headless;
    return true;
  }
  return shareWith_ == headless || headless->shareWith_ == this;
}

void THeadlessContext::NativeDestroyContext() {
  gl_.reset();
  shareWith_ = nullptr;
}

void THeadlessContext::NativeActivate() {
  if (!gl_->MakeCurrent()) throw gl::EGLContext("eglMakeCurrent: " + platform::EglErrorName(eglGetError()));
}

void THeadlessContext::NativeDeactivate() { THeadlessGL::Release(); }

}  // namespace testsupport
