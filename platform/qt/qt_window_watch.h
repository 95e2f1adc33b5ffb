#pragma once
// The window watch on Qt: the ancestors of a tracked native window's widget
// are watched, and the window's notification runs when one of them is about
// to be deleted (a form closed with deletion, deleteLater), while every
// native window is still there.  The widget's own deletion notifies nothing.
// And the X11 display of the Qt application, which the EGL window system of
// the contexts uses.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/window_watch.h"

namespace platform {

class QtWindowWatch final : public QObject, public WindowWatch {
 public:
  void Track(GLWindow window, void (*notify)(void* data), void* data) override;
  void Untrack(GLWindow window) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry {
    GLWindow window;
    void (*notify)(void* data);
    void* data;
    std::vector<QPointer<QWidget>> ancestors;
  };
  std::vector<Entry> entries_;
};

// The X11 display of the application (nullptr off X11).
void* QtX11Display();

}  // namespace platform
