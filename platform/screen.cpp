/*
 * Current returns the screen installed in the platform context, else a file-local ScriptedScreen;
 * Install replaces it and returns the previous one, possibly null.
 */
#include "platform/screen.h"

#include "platform/contexte_platform.h"

namespace platform {
namespace {
ScriptedScreen fallback;
}  // namespace

Screen& Screen::Current() {
  auto* installed = ContextePlatform().CurrentScreen;
  return installed ? *installed : fallback;
}

Screen* Screen::Install(Screen* s) {
  Screen* previous = ContextePlatform().CurrentScreen;
  ContextePlatform().CurrentScreen = s;
  return previous;
}

}  // namespace platform
