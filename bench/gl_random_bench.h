#pragma once
// Seeded inputs of the 3D engine's benchmarks: the same numbers at every run.
#include <random>

#include "gl/core/vector_types.h"

namespace glbench {

inline std::mt19937& Engine() {
  static std::mt19937 engine(90);  // outside the contexts: benchmark inputs
  return engine;
}

inline float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(Engine()); }

// A vector with each component in −extent..extent.
inline gl::TVector3f RandomVector(float extent) {
  return {Uniform(-extent, extent), Uniform(-extent, extent), Uniform(-extent, extent)};
}

}  // namespace glbench
