#pragma once
// A rendering context of the engine on the tests' headless EGL context.  EGL
// shares objects only between contexts created sharing: sharing with a
// context not created yet makes that one share at its creation; two
// contexts that exist already cannot start sharing.
#include <memory>
#include <string>

#include "gl/core/context.h"
#include "tests/gl/support/headless_gl.h"

namespace testsupport {

class THeadlessContext : public gl::T3DContext {
 public:
  ~THeadlessContext() override;

  bool IsValid() override { return gl_ != nullptr; }
  void SwapBuffers() override {}
  gl::TDeviceHandle RenderOutputDevice() override { return nullptr; }
  // Why the last creation failed.
  const std::string& Error() const { return error_; }

 protected:
  // Creates the EGL context (sharing as decided), initialises the table on
  // it and leaves no context current; EGLContext when EGL refuses.
  void DoCreateContext(gl::TDeviceHandle device) override;
  // A memory context draws into a framebuffer of its size (none for 0 × 0).
  void NativeCreateMemoryContext(gl::TDeviceHandle device, int width, int height, int bufferCount) override;
  bool NativeShareLists(gl::T3DContext* other) override;
  void NativeDestroyContext() override;
  void NativeActivate() override;
  void NativeDeactivate() override;

 private:
  void CreateWithFramebuffer(int width, int height);
  std::unique_ptr<THeadlessGL> gl_;
  THeadlessContext* shareWith_ = nullptr;
  std::string error_;
};

}  // namespace testsupport
