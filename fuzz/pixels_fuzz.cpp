// Arbitrary bytes as a pixel rectangle: the first bytes choose the source
// format and type (any row of the conversion table, the block-compressed
// types included), the destination format and type, the width and the
// height (1 to 64); the rest is the data, used only when it holds the
// bytes the source needs.  A pair that cannot be converted raises the
// conversion error; nothing may crash, read past the data or write past
// the destination.  Plain pairs are also resampled and reduced to mipmaps.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gl/materials/image_utils.h"

using namespace gl;

namespace {

constexpr std::array<GLenum, 28> Formats = {
    GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA, GL_RGB, GL_RGBA, GL_BGR, GL_BGRA, GL_LUMINANCE, GL_LUMINANCE_ALPHA,
    GL_INTENSITY, GL_RG, GL_RED_INTEGER, GL_GREEN_INTEGER, GL_BLUE_INTEGER, GL_ALPHA_INTEGER, GL_RGB_INTEGER,
    GL_RGBA_INTEGER, GL_BGR_INTEGER, GL_BGRA_INTEGER, GL_LUMINANCE_INTEGER_EXT, GL_LUMINANCE_ALPHA_INTEGER_EXT,
    GL_RG_INTEGER, GL_DEPTH_COMPONENT, GL_STENCIL_INDEX, GL_COLOR_INDEX, GL_RGBA8, 0};

GLenum Format(uint8_t b) { return Formats[b % Formats.size()]; }
// One row past the table stands for a type in no row.
GLenum Type(uint8_t b) {
  const size_t i = b % (PixelTypeConverters.size() + 1);
  return i < PixelTypeConverters.size() ? PixelTypeConverters[i].Type : GLenum(GL_DOUBLE);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  const GLenum sourceFormat = Format(data[0]), sourceType = Type(data[1]);
  const GLenum destinationFormat = Format(data[2]), destinationType = Type(data[3]);
  const int32_t width = 1 + data[4] % 64, height = 1 + data[5] % 64;
  const std::vector<uint8_t> source(data + 6, data + size);
  size_t needed = 0;
  try {
    needed = SourceDataSize(sourceFormat, sourceType, width, height);
  } catch (const EGLImageUtils&) {
    return 0;
  }
  if (source.size() < needed) return 0;
  // The widest pixel written: four 4-byte values.
  std::vector<uint8_t> destination(size_t(width) * height * 16);
  try {
    ConvertPixels(source.data(), destination.data(), sourceFormat, destinationFormat, sourceType, destinationType,
                  width, height);
  } catch (const EGLImageUtils&) {
  }
  try {
    const int32_t w2 = 1 + width / 3, h2 = 1 + height / 2;
    std::vector<uint8_t> resampled(size_t(w2) * h2 * 16);
    ResamplePixels(source.data(), resampled.data(), sourceFormat, sourceType, &Lanczos3Kernel, width, height, w2, h2);
    std::vector<std::vector<uint8_t>> levels;
    std::vector<void*> addresses;
    for (int32_t w = width, h = height, i = 0; i < 3; ++i) {
      w = w > 1 ? w / 2 : 1;
      h = h > 1 ? h / 2 : 1;
      levels.emplace_back(size_t(w) * h * 16);
      addresses.push_back(levels.back().data());
    }
    BuildMipmapChain(source.data(), addresses, sourceFormat, sourceType, &LinearKernel, width, height);
  } catch (const EGLImageUtils&) {
  }
  return 0;
}
