/*
 * Reads the primary screen's logical dots per inch, rounded to whole numbers, and its depth; the
 * colour count is 1 << depth up to 8 bits (8 gives 256), otherwise -1.
 */
#include "platform/qt/qt_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform {

ScreenCapabilities QtScreen::Capabilities() {
  ScreenCapabilities c;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return c;
  c.PixelsPerInchX = static_cast<int32_t>(std::lround(screen->logicalDotsPerInchX()));
  c.PixelsPerInchY = static_cast<int32_t>(std::lround(screen->logicalDotsPerInchY()));
  c.BitsPerPixel = screen->depth();
  c.ColorCount = c.BitsPerPixel > 8 ? -1 : 1 << c.BitsPerPixel;
  return c;
}

}  // namespace platform
