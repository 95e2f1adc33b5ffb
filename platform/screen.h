#pragma once
// The screen: its logical pixels per inch, its depth and its number of
// colours (-1 beyond 8 bits), for the engine's picture services.
#include <cstdint>

#include "platform/scoped_port.h"

namespace platform {

struct ScreenCapabilities {
  int32_t PixelsPerInchX = 96;
  int32_t PixelsPerInchY = 96;
  int32_t BitsPerPixel = 24;
  int32_t ColorCount = -1;
};

class Screen {
 public:
  virtual ~Screen() = default;
  virtual ScreenCapabilities Capabilities() = 0;

  // The port in use; a scripted one (96 dpi, 24 bits) stands in until one is
  // installed.
  static Screen& Current();
  static Screen* Install(Screen* s);
};
using ScopedScreen = ScopedPort<Screen>;

// Answers what it holds (96 dpi, 24 bits unless told otherwise).
class ScriptedScreen : public Screen {
 public:
  ScreenCapabilities Capabilities() override { return Answer; }
  ScreenCapabilities Answer;
};

}  // namespace platform
