#pragma once
// Pixel rectangles converted between OpenGL (pixel format, data type) pairs
// through a common floating-point form, the block-compressed formats
// decoded, and images resampled and reduced to mipmap levels with a
// separable filter.  Pure CPU work: no OpenGL call.  Holds no state.
//
// Data is read and written tightly packed (no row alignment), in the
// machine's (little-endian) byte order.  The floating-point form puts 8-bit
// full intensity at 255.0.
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "gl/core/exceptions.h"

namespace gl {

// The one pixel of the common form: red, green, blue, alpha on the 0..255
// scale of 8-bit data.
struct TRGBAFloatPixel {
  float R = 0;
  float G = 0;
  float B = 0;
  float A = 0;
};

// The error of a conversion: "Unimplemented type of conversion" for a data
// type without the step asked for, "Invalid data type" for a pixel format
// the type's step does not handle.
class EGLImageUtils : public Exception {
 public:
  using Exception::Exception;
};

inline constexpr const char* UnimplementedConversionMessage = "Unimplemented type of conversion";
inline constexpr const char* InvalidDataTypeMessage = "Invalid data type";

// ATI's two-channel compressed format, which no decoder here reads.
inline constexpr GLenum COMPRESSED_LUMINANCE_ALPHA_3DC_ATI = 0x8837;

// data (width × height pixels of the row's type, in format) into array
// (width × height pixels), and back.
using TPixelUnpacker = void (*)(const void* data, TRGBAFloatPixel* array, GLenum format, int32_t width,
                                int32_t height);
using TPixelPacker = void (*)(const TRGBAFloatPixel* array, void* data, GLenum format, int32_t width,
                              int32_t height);

struct TPixelTypeConverter {
  GLenum Type;
  TPixelUnpacker Unpacker;  // nullptr: the type cannot be read
  TPixelPacker Packer;      // nullptr: the type cannot be written
};

// The 37 data types, searched from the first: the plain types (the only
// ones with packers), the packed types and the block-compressed types (read
// only; the sRGB S3TC and 3DC rows neither read nor written).
extern const std::array<TPixelTypeConverter, 37> PixelTypeConverters;

// The row of type, or nullptr when no row names it.
const TPixelTypeConverter* FindPixelTypeConverter(GLenum type);

// The bytes of a block of the compressed type (8 or 16), 0 for any other.
size_t CompressedBlockSize(GLenum type);

// The bytes the unpacker of type reads for width × height pixels in
// format: whole blocks for the compressed types; 0 for a size below 1.
// Raises EGLImageUtils as the unpacker would: "Unimplemented type of
// conversion" for a type that cannot be read, "Invalid data type" for a
// format it does not handle.
size_t SourceDataSize(GLenum format, GLenum type, int32_t width, int32_t height);

// Converts width × height pixels from source (sourceFormat, sourceType) to
// destination (destinationFormat, destinationType).  Nothing happens when
// the width or the height is below 1.  Large images are converted in bands
// of rows, on the worker pool, with the same bytes as one pass.  Raises
// EGLImageUtils (the destination may be partly written); every scratch array
// is freed first.
void ConvertPixels(const void* source, void* destination, GLenum sourceFormat, GLenum destinationFormat,
                   GLenum sourceType, GLenum destinationType, int32_t width, int32_t height);

// The filters of the resampler.
using TResamplingKernel = float (*)(float x);
// 1 − |x| inside (−1, 1), else 0.
float LinearKernel(float x);
// 1 at 0; 3 sin(u) sin(u / 3) / u² with u = π x |x| (in singles) inside
// (−3, 3); else 0.
float Lanczos3Kernel(float x);
// The half-width, in source pixels at scale 1, within which contributions
// are sought.
inline constexpr int32_t KernelWindow = 5;

// Resamples a sourceWidth × sourceHeight image into destinationWidth ×
// destinationHeight pixels of the same format and type: the first and last
// destination pixels fall on the first and last source pixels; the
// weights are not normalised (the packer clamps).  Nothing happens when a
// size is below 1.  Raises EGLImageUtils when the pair cannot be both
// read and written.
void ResamplePixels(const void* source, void* destination, GLenum format, GLenum type, TResamplingKernel kernel,
                    int32_t sourceWidth, int32_t sourceHeight, int32_t destinationWidth, int32_t destinationHeight);

// Writes levels 1 .. n of the width × height source into levels[0 .. n − 1],
// each half the size of the previous (never below 1), by the minification
// rule with scales of at least 0.25.  Nothing happens when a size is below
// 1.  Raises as ResamplePixels.
void BuildMipmapChain(const void* source, std::span<void* const> levels, GLenum format, GLenum type,
                      TResamplingKernel kernel, int32_t width, int32_t height);

}  // namespace gl
