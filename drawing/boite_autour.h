#pragma once
// The box about a drawing position, held in the 32-bit range: a position at
// the range's edge (what a conversion to drawing units saturates to) gives a
// box cut at the edge, never an overflow.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "foundation/point_topo.h"

namespace drawing {

// The box of half-side d about (x, y), Top above Bottom.
inline foundation::TRect BoiteAutour(int32_t x, int32_t y, int32_t d) {
  const auto borne = [](int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  };
  return {borne(int64_t{x} - d), borne(int64_t{y} + d), borne(int64_t{x} + d), borne(int64_t{y} - d)};
}

}  // namespace drawing
