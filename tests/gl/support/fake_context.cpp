#include "tests/gl/support/fake_context.h"

namespace testsupport {

TFakeContext::~TFakeContext() {
  invalid = false;
  failDeactivation = false;
  if (IsValid()) DestroyContext();
}

// The context's own table becomes a counting table with the extensions the
// handles ask for.
void TFakeContext::DoCreateContext(gl::TDeviceHandle) {
  platformCalls.push_back("Create");
  created = true;
  InstallRecordingTable(GL());
  GL().FInitialized = true;
  GL().ARB_multitexture = true;
  GL().ARB_vertex_buffer_object = true;
}

void TFakeContext::NativeCreateMemoryContext(gl::TDeviceHandle device, int, int, int) {
  DoCreateContext(device);
  platformCalls.back() = "CreateMemory";
}

bool TFakeContext::NativeShareLists(gl::T3DContext*) {
  platformCalls.push_back("ShareLists");
  return shareAnswer;
}

void TFakeContext::NativeDestroyContext() {
  platformCalls.push_back("Destroy");
  created = false;
}

void TFakeContext::NativeActivate() {
  platformCalls.push_back("Activate");
  if (failActivation) throw gl::EGLContext("activation failed");
}

void TFakeContext::NativeDeactivate() {
  platformCalls.push_back("Deactivate");
  if (failDeactivation) throw gl::EGLContext("deactivation failed");
}

}  // namespace testsupport
