#pragma once
// What the maths tests share: glm views of the engine's matrices (glm's
// column-major memory is the engine's row-major layout, so the 16 floats are
// compared as stored), seeded random values and tolerant comparisons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "gl/core/rotations.h"
#include "gl/core/vector_types.h"

namespace gltest {

inline glm::mat4 ToGlm(const gl::TMatrix4f& m) {
  glm::mat4 g;
  std::memcpy(&g[0][0], &m, sizeof m);
  return g;
}

inline gl::TMatrix4f FromGlm(const glm::mat4& g) {
  gl::TMatrix4f m;
  std::memcpy(&m, &g[0][0], sizeof m);
  return m;
}

inline glm::quat ToGlm(const gl::TQuaternion& q) {
  return glm::quat(q.RealPart, q.ImagPart.X, q.ImagPart.Y, q.ImagPart.Z);
}

inline float LargestElement(const gl::TMatrix4f& m) {
  float r = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r = std::max(r, std::fabs(m[i][j]));
  return r;
}

// Every element within relative of itself or of the largest element of the
// expected matrix, whichever is larger.
inline void ExpectMatrixNear(const gl::TMatrix4f& actual, const gl::TMatrix4f& expected, double relative,
                             const std::string& what) {
  const double floor = LargestElement(expected);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const double e = expected[i][j];
      EXPECT_NEAR(actual[i][j], e, relative * std::max(std::fabs(e), floor))
          << what << ", element [" << i << "][" << j << "]";
    }
}

inline void ExpectVectorNear(const gl::TVector4f& actual, const gl::TVector4f& expected, double tolerance,
                             const std::string& what) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", component " << i;
}

inline void ExpectVectorNear(const gl::TVector3f& actual, const gl::TVector3f& expected, double tolerance,
                             const std::string& what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", component " << i;
}

// Seeded random values: a failure repeats.
class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(engine_); }
  double UniformDouble(double low, double high) { return std::uniform_real_distribution<double>(low, high)(engine_); }
  gl::TVector3f Vector3(float low, float high) { return {Uniform(low, high), Uniform(low, high), Uniform(low, high)}; }
  gl::TQuaternion UnitQuaternion() {
    gl::TQuaternion q = {Vector3(-1, 1), Uniform(-1, 1)};
    gl::NormalizeQuaternion(q);
    return q;
  }
  std::mt19937& Engine() { return engine_; }

 private:
  std::mt19937 engine_;
};

}  // namespace gltest
