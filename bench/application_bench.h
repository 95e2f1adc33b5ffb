#pragma once
// The Qt application of a benchmark that shows windows: made once, offscreen
// unless a platform is asked, with the Qt canvas and the document's parts
// installed; never destroyed (at exit Qt's own globals are gone before
// function statics).
#include <QApplication>

#include "document/composition.h"
#include "platform/qt/qt_canvas.h"

namespace bench {

inline QApplication& ApplicationBench() {
  static int argc = 1;
  static char nom[] = "gravelune_bench";
  static char* argv[] = {nom, nullptr};
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static platform::QtCanvasFactory fabrique;
    platform::CanvasFactory::Install(&fabrique);
    document::InstalleDocument();
    return new QApplication(argc, argv);
  }();
  return *app;
}

}  // namespace bench
