#pragma once
// The boundary of the window's event handlers.
#include <functional>

namespace app {

// Runs an event handler; an exception is reported once and goes no further.
// The 3D engine's silent abort ends the handler without a message.
void Protege(const std::function<void()>& action);

}  // namespace app
