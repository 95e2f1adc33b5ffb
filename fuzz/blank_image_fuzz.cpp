// Arbitrary bytes as the text of a blank-image file ("[BlankImage]" with
// Width, Height and Depth): a reading either fails with its reason and
// leaves the values as they were, or gives values within the bounds a
// texture can take.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gl/materials/texture_image.h"

using namespace gl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int32_t width = -7, height = -7, depth = -7;
  std::string error;
  if (!ReadBlankImageText(text, width, height, depth, error)) {
    if (error.empty() || width != -7 || height != -7 || depth != -7) std::abort();
    return 0;
  }
  if (width < 1 || width > kMaxBlankImageSide || height < 1 || height > kMaxBlankImageSide || depth < 0 ||
      depth > kMaxBlankImageDepth) {
    std::abort();
  }
  if (int64_t(width) * height * (depth > 0 ? depth : 1) * 4 > kMaxBlankImageBytes) std::abort();
  return 0;
}
