#pragma once
// The process-wide values of the engine's widgets: the table of the widget
// classes that forms create by name, filled by the widgets' own files at
// start-up.  Making a widget needs a running Qt application.
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace gl {

// Makes a widget of the class under the given parent (nullptr: none).
using T3DWidgetMaker = std::function<QWidget*(QWidget* parent)>;

struct TContexteGlSceneWindows {
  std::map<std::string, T3DWidgetMaker, std::less<>> WidgetClasses;
};

// The one context of the folder.
TContexteGlSceneWindows& ContexteGlSceneWindows();

// Registers a widget class by its name (a second registration replaces the
// first).
void RegisterWidgetClass(const std::string& name, T3DWidgetMaker maker);
// The maker of the class of that name (exact case), nullptr when none.
const T3DWidgetMaker* FindWidgetClass(std::string_view name);

// Saves the widget classes and puts them back on exit.
class GardeContexteGlSceneWindows {
 public:
  GardeContexteGlSceneWindows() : classes_(ContexteGlSceneWindows().WidgetClasses) {}
  ~GardeContexteGlSceneWindows() { ContexteGlSceneWindows().WidgetClasses = classes_; }
  GardeContexteGlSceneWindows(const GardeContexteGlSceneWindows&) = delete;
  GardeContexteGlSceneWindows& operator=(const GardeContexteGlSceneWindows&) = delete;

 private:
  std::map<std::string, T3DWidgetMaker, std::less<>> classes_;
};

}  // namespace gl
