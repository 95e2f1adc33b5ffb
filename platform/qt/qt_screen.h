#pragma once
// The primary screen of the Qt application.
#include "platform/screen.h"

namespace platform {

class QtScreen final : public Screen {
 public:
  // Its logical dots per inch and depth; the scripted answer without a
  // screen.
  ScreenCapabilities Capabilities() override;
};

}  // namespace platform
