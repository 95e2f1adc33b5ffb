/*
 * Gives callers that hold only a GLWindowSystem access to EGL window devices, checking the
 * concrete type with dynamic_cast before each call.
 */
#include "platform/egl/egl_devices.h"

#include "platform/egl/egl_window_system.h"

namespace platform {

GLDevice EglWindowDeviceOf(GLWindowSystem& system, GLWindow window) {
  auto* egl = dynamic_cast<EglWindowSystem*>(&system);
  // A zero window also gives no device.
  if (!egl || !egl->Ready() || !egl->OnX11() || window == 0) return nullptr;
  return egl->WindowDevice(window);
}

void ReleaseEglWindowDevice(GLWindowSystem& system, GLDevice device) {
  if (auto* egl = dynamic_cast<EglWindowSystem*>(&system)) egl->ReleaseDevice(device);
}

}  // namespace platform
