#pragma once
// The EGL window system seen from code that may not include EGL's header
// (the viewer widget): the device of a native window, and its release with
// its surface.  Only the EGL window system on an X11 display gives window
// devices.
#include "platform/gl_window_system.h"

namespace platform {

// The device of the native window when system is EGL's on an X11 display;
// nullptr otherwise (no X11 display, another window system).
GLDevice EglWindowDeviceOf(GLWindowSystem& system, GLWindow window);

// The device made by EglWindowDeviceOf goes with its window surface (EGL
// lets a native window have one surface at a time); nothing for nullptr or
// another window system.
void ReleaseEglWindowDevice(GLWindowSystem& system, GLDevice device);

}  // namespace platform
