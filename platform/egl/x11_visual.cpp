/*
 * Reads the visual id of an X11 window through the attributes Xlib reports for it.
 */
#include "platform/egl/x11_visual.h"

#include <X11/Xlib.h>

namespace platform {

uint64_t X11WindowVisual(void* display, uintptr_t window) {
  XWindowAttributes attributes;
  // No display, or unreadable attributes: 0.
  if (!display || !XGetWindowAttributes(static_cast<Display*>(display), static_cast<::Window>(window), &attributes)) {
    return 0;
  }
  return XVisualIDFromVisual(attributes.visual);
}

}  // namespace platform
