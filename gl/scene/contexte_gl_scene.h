#pragma once
// The process-wide values of the scene graph: the driver's own fog-distance
// mode, read from OpenGL the first time a fog goes back to it (−1: not read
// yet).
#include <cstdint>

namespace gl {

struct TContexteGlScene {
  int32_t SavedFogDistanceMode = -1;
};

// The one context of the folder.
TContexteGlScene& ContexteGlScene();

// Saves the whole context and puts it back on exit.
class GardeContexteGlScene {
 public:
  GardeContexteGlScene() : sauve_(ContexteGlScene()) {}
  ~GardeContexteGlScene() { ContexteGlScene() = sauve_; }
  GardeContexteGlScene(const GardeContexteGlScene&) = delete;
  GardeContexteGlScene& operator=(const GardeContexteGlScene&) = delete;

 private:
  TContexteGlScene sauve_;
};

}  // namespace gl
