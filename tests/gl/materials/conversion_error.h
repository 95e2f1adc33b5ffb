#pragma once
// The message of the conversion error a call raises, "" when it raises none.
#include <functional>
#include <string>

#include "gl/materials/image_utils.h"

namespace testsupport {

inline std::string ConversionErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const gl::EGLImageUtils& e) {
    return e.what();
  }
  return "";
}

}  // namespace testsupport
