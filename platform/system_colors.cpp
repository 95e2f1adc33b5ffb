#include "platform/system_colors.h"

namespace platform {

namespace {

// Red in the low byte.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

// The default colours of the system colour table, by index: scroll bar,
// desktop, active and inactive captions, menu, window, window frame, menu
// text, window text, caption text, active and inactive borders, application
// workspace, highlight and its text, button face, shadow, grey text, button
// text, inactive caption text, button highlight, 3D dark shadow and light,
// tooltip text and background, (unused), hot light, gradients of the active
// and inactive captions, menu highlight, menu bar.
constexpr uint32_t Table[] = {
    Rgb(200, 200, 200), Rgb(0, 0, 0),       Rgb(153, 180, 209), Rgb(191, 205, 219), Rgb(240, 240, 240),
    Rgb(255, 255, 255), Rgb(100, 100, 100), Rgb(0, 0, 0),       Rgb(0, 0, 0),       Rgb(0, 0, 0),
    Rgb(180, 180, 180), Rgb(244, 247, 252), Rgb(171, 171, 171), Rgb(0, 120, 215),   Rgb(255, 255, 255),
    Rgb(240, 240, 240), Rgb(160, 160, 160), Rgb(109, 109, 109), Rgb(0, 0, 0),       Rgb(0, 0, 0),
    Rgb(255, 255, 255), Rgb(105, 105, 105), Rgb(227, 227, 227), Rgb(0, 0, 0),       Rgb(255, 255, 225),
    Rgb(0, 0, 0),       Rgb(0, 102, 204),   Rgb(185, 209, 234), Rgb(215, 228, 242), Rgb(51, 153, 255),
    Rgb(240, 240, 240),
};

}  // namespace

uint32_t SystemColor(int index) {
  return index >= 0 && index < static_cast<int>(sizeof Table / sizeof Table[0]) ? Table[index] : 0;
}

int32_t ColorToRGB(int32_t color) {
  return color < 0 ? static_cast<int32_t>(SystemColor(color & 0xFF)) : color;
}

}  // namespace platform
