#pragma once
// Watches the ancestors of the native windows that rendering contexts draw
// into, so that a context is destroyed before its window goes with an
// ancestor (the form that holds the viewer).  The Qt implementation lives in
// platform/qt; a scripted one records and fires on demand.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gl_window_system.h"
#include "platform/scoped_port.h"

namespace platform {

// Watches the ancestors of native windows: the notification of a window
// runs when one of its ancestors is about to be destroyed (not when the
// window itself is).  Tracking a window tracked already replaces its entry.
class WindowWatch {
 public:
  virtual ~WindowWatch() = default;
  virtual void Track(GLWindow window, void (*notify)(void* data), void* data) = 0;
  virtual void Untrack(GLWindow window) = 0;

  // The port in use; a scripted one stands in until one is installed.
  static WindowWatch& Current();
  static WindowWatch* Install(WindowWatch* watch);
};
using ScopedWindowWatch = ScopedPort<WindowWatch>;

// Records the tracked windows; Fire runs a window's notification as an
// ancestor's destruction would.
class ScriptedWindowWatch : public WindowWatch {
 public:
  struct Entry {
    GLWindow window;
    void (*notify)(void* data);
    void* data;
  };
  void Track(GLWindow window, void (*notify)(void* data), void* data) override;
  void Untrack(GLWindow window) override;
  // Runs the notification of the window, when tracked.
  void Fire(GLWindow window);
  std::vector<Entry> Entries;
};

}  // namespace platform
