// The screen port on Qt's primary screen.
#include <gtest/gtest.h>

#include "platform/qt/qt_ports.h"
#include "platform/qt/qt_screen.h"
#include "platform/screen.h"

TEST(ScreenQt, PrimaryScreen) {
  platform::QtScreen screen;
  const platform::ScreenCapabilities c = screen.Capabilities();
  EXPECT_GT(c.PixelsPerInchX, 0);
  EXPECT_GT(c.PixelsPerInchY, 0);
  EXPECT_GT(c.BitsPerPixel, 0);
  EXPECT_EQ(c.ColorCount, c.BitsPerPixel > 8 ? -1 : 1 << c.BitsPerPixel);
  // The Qt ports install it.
  platform::QtPorts ports;
  EXPECT_EQ(&platform::Screen::Current(), &ports.ScreenPort);
}
