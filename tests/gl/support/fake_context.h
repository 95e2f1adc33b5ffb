#pragma once
// A platform context for the tests of the rendering context: it records its
// platform calls, can be told to be invalid or to fail its activation, and
// draws into a counting table (its own table records its calls).
#include <string>
#include <vector>

#include "gl/core/context.h"
#include "tests/gl/support/recording_table.h"

namespace testsupport {

class TFakeContext : public gl::T3DContext {
 public:
  ~TFakeContext() override;

  // The platform calls in order ("Create", "Activate", "Deactivate",
  // "ShareLists", "Destroy", "CreateMemory").
  std::vector<std::string> platformCalls;
  // IsValid answers False whatever was created.
  bool invalid = false;
  bool failActivation = false;
  bool failDeactivation = false;
  bool shareAnswer = true;

  bool IsValid() override { return created && !invalid; }
  void SwapBuffers() override { platformCalls.push_back("Swap"); }
  gl::TDeviceHandle RenderOutputDevice() override { return nullptr; }

  bool created = false;

 protected:
  void DoCreateContext(gl::TDeviceHandle device) override;
  void NativeCreateMemoryContext(gl::TDeviceHandle outputDevice, int width, int height, int bufferCount) override;
  bool NativeShareLists(gl::T3DContext* other) override;
  void NativeDestroyContext() override;
  void NativeActivate() override;
  void NativeDeactivate() override;
};

}  // namespace testsupport
