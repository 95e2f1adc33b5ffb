#pragma once
// The process-wide values of the engine's base: the class registry that
// archives create objects from, the log session and the seed of the random
// numbers.
#include <cstdint>
#include <memory>

#include "gl/core/classes.h"
#include "gl/core/logger.h"

namespace gl {

// The registry of the engine's base classes: the object list, the
// coordinates (2, 3 and 4) and the streamable typed lists.
TClassRegistry CoreClasses();

struct TContexteGlCore {
  TClassRegistry Classes = CoreClasses();
  // Silent: the program never initialises it.
  std::shared_ptr<TLogSession> LogSession = std::make_shared<TLogSession>();
  // The state of Random.
  uint32_t RandSeed = 0;
};

// The one context of the folder.
TContexteGlCore& ContexteGlCore();

// Saves the whole context and puts it back on exit.
class GardeContexteGlCore {
 public:
  GardeContexteGlCore() : sauve_(ContexteGlCore()) {}
  ~GardeContexteGlCore() { ContexteGlCore() = sauve_; }
  GardeContexteGlCore(const GardeContexteGlCore&) = delete;
  GardeContexteGlCore& operator=(const GardeContexteGlCore&) = delete;

 private:
  TContexteGlCore sauve_;
};

// A uniform random number in [0, 1), from the context's seed (a linear
// congruential generator: seed × 134775813 + 1, modulo 2^32).
double Random();

}  // namespace gl
