/*
 * Keeps the installed window watch in the platform context, with a scripted watch as the fallback.
 * Track first drops any entry for the window, so with Track and Untrack alone each window has at
 * most one entry.
 */
#include "platform/window_watch.h"

#include <algorithm>

#include "platform/contexte_platform.h"

namespace platform {
namespace {
ScriptedWindowWatch fallback;
}  // namespace

WindowWatch& WindowWatch::Current() {
  auto* installed = ContextePlatform().CurrentWindowWatch;
  return installed ? *installed : fallback;
}

WindowWatch* WindowWatch::Install(WindowWatch* watch) {
  WindowWatch* previous = ContextePlatform().CurrentWindowWatch;
  ContextePlatform().CurrentWindowWatch = watch;
  return previous;
}

void ScriptedWindowWatch::Track(GLWindow window, void (*notify)(void*), void* data) {
  Untrack(window);
  Entries.push_back({window, notify, data});
}

void ScriptedWindowWatch::Untrack(GLWindow window) {
  Entries.erase(std::remove_if(Entries.begin(), Entries.end(), [&](const Entry& e) { return e.window == window; }),
                Entries.end());
}

void ScriptedWindowWatch::Fire(GLWindow window) {
  for (const Entry& e : Entries) {
    if (e.window == window) {
      // The notification runs on a copy, so it may track or untrack windows and change Entries
      // while it runs; the loop returns at once afterwards.
      const Entry copy = e;
      copy.notify(copy.data);
      return;
    }
  }
}

}  // namespace platform
