#pragma once
// The process-wide values of the scene graph: the table of the classes the
// scene streams create by name, filled by the classes' own files at
// start-up, and the whole property table of each class, made on first use.
#include <cctype>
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

struct TContexteGlScene {
  std::map<std::string, TStreamClass, TLessNoCase> StreamClasses;
  // Points into StreamClasses: emptied whenever that changes.
  std::map<std::string, std::vector<const TPublishedProperty*>, TLessNoCase> PropertyTables;
};

// The one context of the folder.
TContexteGlScene& ContexteGlScene();

// Saves the classes and puts them back on exit (the tables are made again).
class GardeContexteGlScene {
 public:
  GardeContexteGlScene() : sauve_(ContexteGlScene().StreamClasses) {}
  ~GardeContexteGlScene() {
    ContexteGlScene().StreamClasses = sauve_;
    ContexteGlScene().PropertyTables.clear();
  }
  GardeContexteGlScene(const GardeContexteGlScene&) = delete;
  GardeContexteGlScene& operator=(const GardeContexteGlScene&) = delete;

 private:
  std::map<std::string, TStreamClass, TLessNoCase> sauve_;
};

}  // namespace gl
