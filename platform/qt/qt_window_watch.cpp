/*
 * Watches every ancestor widget of each tracked window's widget and calls that window's
 * notification when an ancestor receives DeferredDelete; also fetches the application's X11
 * display through Qt's native interface.
 */
#include "platform/qt/qt_window_watch.h"

#include <QEvent>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>

namespace platform {

void QtWindowWatch::Track(GLWindow window, void (*notify)(void*), void* data) {
  // Untracking first keeps one entry per window, so tracking it again replaces its notification
  // and ancestors.
  Untrack(window);
  Entry entry{window, notify, data, {}};
  // A window that is not a widget of this application gets an entry with no ancestors, so it is
  // never notified.
  if (QWidget* widget = QWidget::find(static_cast<WId>(window))) {
    for (QWidget* a = widget->parentWidget(); a; a = a->parentWidget()) {
      a->installEventFilter(this);
      entry.ancestors.emplace_back(a);
    }
  }
  entries_.push_back(std::move(entry));
}

void QtWindowWatch::Untrack(GLWindow window) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.window == window; }),
                 entries_.end());
}

// The deletion of an ancestor comes as its deferred deletion: the tracked
// windows below it are notified, last tracked first; a notification may
// untrack entries.
bool QtWindowWatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::DeferredDelete) return false;
  // Counting down with a bounds check, and copying the entry, keeps the loop valid when a
  // notification untracks entries.
  for (size_t i = entries_.size(); i > 0; --i) {
    if (i > entries_.size()) continue;
    const Entry entry = entries_[i - 1];
    const bool below = std::any_of(entry.ancestors.begin(), entry.ancestors.end(),
                                   [&](const QPointer<QWidget>& a) { return a.data() == watched; });
    if (below) entry.notify(entry.data);
  }
  return false;
}

void* QtX11Display() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

}  // namespace platform
