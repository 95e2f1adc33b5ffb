#pragma once
// The visual of an X11 window (Xlib kept out of the other files: its macros
// clash with ordinary names).
#include <cstdint>

namespace platform {

// The visual id of the window on the display; 0 when it cannot be read.
uint64_t X11WindowVisual(void* display, uintptr_t window);

}  // namespace platform
