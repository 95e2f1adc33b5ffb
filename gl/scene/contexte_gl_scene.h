#pragma once
// The process-wide values of the scene graph: the driver's own fog-distance
// mode, read from OpenGL the first time a fog goes back to it (−1: not read
// yet); the table of the classes the scene streams create by name, filled
// by the classes' own files at start-up, and the whole property table of
// each class, made on first use; the gathering of a group being compiled.
#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "gl/scene/published.h"

namespace gl {

// Names compared without regard to ASCII case.
struct TLessNoCase {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
      int x = std::tolower(static_cast<unsigned char>(a[i]));
      int y = std::tolower(static_cast<unsigned char>(b[i]));
      if (x != y) return x < y;
    }
    return a.size() < b.size();
  }
};

class T3DGroupCapture;

struct TContexteGlScene {
  int32_t SavedFogDistanceMode = -1;
  std::map<std::string, TStreamClass, TLessNoCase> StreamClasses;
  // Points into StreamClasses: emptied whenever that changes.
  std::map<std::string, std::vector<const TPublishedProperty*>, TLessNoCase> PropertyTables;
  // The gathering of a dummy cube's children while it compiles them
  // (group_batches.cpp), reached by the entry points it puts in place of
  // OpenGL's; none otherwise.
  T3DGroupCapture* GroupCapture = nullptr;
};

// The one context of the folder.
TContexteGlScene& ContexteGlScene();

// Saves the fog mode and the classes and puts them back on exit (the
// property tables are made again).
class GardeContexteGlScene {
 public:
  GardeContexteGlScene()
      : fog_(ContexteGlScene().SavedFogDistanceMode), classes_(ContexteGlScene().StreamClasses) {}
  ~GardeContexteGlScene() {
    ContexteGlScene().SavedFogDistanceMode = fog_;
    ContexteGlScene().StreamClasses = classes_;
    ContexteGlScene().PropertyTables.clear();
  }
  GardeContexteGlScene(const GardeContexteGlScene&) = delete;
  GardeContexteGlScene& operator=(const GardeContexteGlScene&) = delete;

 private:
  int32_t fog_;
  std::map<std::string, TStreamClass, TLessNoCase> classes_;
};

}  // namespace gl
