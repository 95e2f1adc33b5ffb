/*
 * Converts pixel data between GL formats and types by way of TRGBAFloatPixel, whose channels use
 * roughly a 0–255 scale. Each row of PixelTypeConverters pairs a type with an unpacker into float
 * pixels and, for the plain types only, a packer back out. Plain types are routed through a
 * per-format layout, packed types through bit decoders, and compressed types through 4×4 block
 * decoders. ConvertPixels checks every format and type before touching memory, then converts in
 * bands. ResamplePixels and BuildMipmapChain unpack, filter rows then columns with kernel weights,
 * and pack back into the same type.
 */
#include "gl/materials/image_utils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "foundation/parallele.h"
#include "gl/core/utils.h"

namespace gl {

namespace {

// Every conversion error goes through these two, as an EGLImageUtils carrying one of the two fixed
// messages.
[[noreturn]] void RaiseUnimplemented() { throw EGLImageUtils(UnimplementedConversionMessage); }
[[noreturn]] void RaiseInvalidDataType() { throw EGLImageUtils(InvalidDataTypeMessage); }

// ---------------------------------------------------------------------------
// The pixel formats of the plain types.

// How a pixel of a format reads and writes: Count values; for each output
// channel (red, green, blue, alpha) the value it takes (Zero and Full: the
// constants 0 and 255); for each value written the channel it comes from
// (Luminance: the mean of red, green and blue).
constexpr int8_t Zero = -1;
constexpr int8_t Full = -2;
// Luminance is index 4, one past the four channels, so PackPlain can keep the mean in a fifth slot
// of its channel array.
constexpr int8_t Luminance = 4;

// Integer marks the *_INTEGER formats, whose values the plain Pack rules keep without clamping.
struct TFormatLayout {
  int Count = 0;
  int8_t Unpack[4] = {};
  int8_t Pack[4] = {};
  bool Integer = false;
};

// Each *_INTEGER case sets Integer and falls through to its normalised twin, so both share one
// layout. GL_BGR reads its stored values as blue, green and red (Unpack {2, 1, 0, Full}) and
// writes channels 2, 1, 0 in that order. An unknown format returns false.
bool LayoutOf(GLenum format, TFormatLayout& layout) {
  auto set = [&](int count, std::initializer_list<int8_t> unpack, std::initializer_list<int8_t> pack) {
    layout.Count = count;
    std::copy(unpack.begin(), unpack.end(), layout.Unpack);
    std::copy(pack.begin(), pack.end(), layout.Pack);
  };
  layout.Integer = false;
  switch (format) {
    case GL_RED_INTEGER: layout.Integer = true; [[fallthrough]];
    case GL_RED: set(1, {0, Zero, Zero, Full}, {0}); return true;
    case GL_GREEN_INTEGER: layout.Integer = true; [[fallthrough]];
    case GL_GREEN: set(1, {Zero, 0, Zero, Full}, {1}); return true;
    case GL_BLUE_INTEGER: layout.Integer = true; [[fallthrough]];
    case GL_BLUE: set(1, {Zero, Zero, 0, Full}, {2}); return true;
    case GL_ALPHA_INTEGER: layout.Integer = true; [[fallthrough]];
    case GL_ALPHA: set(1, {Zero, Zero, Zero, 0}, {3}); return true;
    case GL_RGB_INTEGER: layout.Integer = true; [[fallthrough]];
    case GL_RGB: set(3, {0, 1, 2, Full}, {0, 1, 2}); return true;
    case GL_RGBA_INTEGER: layout.Integer = true; [[fallthrough]];
    case GL_RGBA: set(4, {0, 1, 2, 3}, {0, 1, 2, 3}); return true;
    case GL_BGR_INTEGER: layout.Integer = true; [[fallthrough]];
    case GL_BGR: set(3, {2, 1, 0, Full}, {2, 1, 0}); return true;
    case GL_BGRA_INTEGER: layout.Integer = true; [[fallthrough]];
    case GL_BGRA: set(4, {2, 1, 0, 3}, {2, 1, 0, 3}); return true;
    case GL_LUMINANCE_INTEGER_EXT: layout.Integer = true; [[fallthrough]];
    case GL_LUMINANCE: set(1, {0, 0, 0, Full}, {Luminance}); return true;
    case GL_LUMINANCE_ALPHA_INTEGER_EXT: layout.Integer = true; [[fallthrough]];
    case GL_LUMINANCE_ALPHA: set(2, {0, 0, 0, 1}, {Luminance, 3}); return true;
    // Intensity copies its single value into all four channels, alpha included, and writes back
    // the mean of red, green and blue.
    case GL_INTENSITY: set(1, {0, 0, 0, 0}, {Luminance}); return true;
    case GL_RG_INTEGER: layout.Integer = true; [[fallthrough]];
    case GL_RG: set(2, {0, 1, Zero, Full}, {0, 1}); return true;
    default: return false;
  }
}

TFormatLayout CheckedLayout(GLenum format) {
  TFormatLayout layout;
  // Turns an unknown format into the invalid-data-type error, for both reading and writing.
  if (!LayoutOf(format, layout)) RaiseInvalidDataType();
  return layout;
}

// ---------------------------------------------------------------------------
// The plain types: one value per component, each read by the type's rule
// and written by its inverse, clamped to the type's range.

// Rounds toward zero; a value beyond 64 bits is held at the bound, NaN
// gives 0.
int64_t Trunc(double v) {
  // v == v is false only for NaN.
  if (!(v == v)) return 0;
  constexpr double bound = 9.2233720368547748e18;  // 2^63
  if (v >= bound) return std::numeric_limits<int64_t>::max();
  if (v <= -bound) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

// NaN compares false both ways and passes through unchanged; Trunc then maps it to 0.
double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

// A plain type's rules: Unpack from the stored value, Pack for the
// normalised formats and for the integer formats (the low bits kept).
template <typename T>
struct TPlainRule;

template <>
struct TPlainRule<uint8_t> {
  static float Unpack(uint8_t x) { return x; }
  // Normalised packing clamps to 0..255 and truncates, so 254.9 gives 254. Integer packing
  // truncates the full value and the cast keeps the low 8 bits, so 300 gives 44.
  static uint8_t Pack(float v, bool integer) {
    return static_cast<uint8_t>(integer ? Trunc(v) : Trunc(Clamp(v, 0, 255)));
  }
};
template <>
struct TPlainRule<int8_t> {
  static float Unpack(int8_t x) { return x; }
  static int8_t Pack(float v, bool integer) {
    // The normalised range is −127..127, so normalised packing never produces −128.
    return static_cast<int8_t>(integer ? Trunc(v) : Trunc(Clamp(v, -127, 127)));
  }
};
template <>
struct TPlainRule<uint16_t> {
  // Stored values are divided by 256 on the way in and multiplied by 256 on the way out: 65535
  // reads as about 255.996, and 255 writes 65280.
  static float Unpack(uint16_t x) { return x / 256.0f; }
  static uint16_t Pack(float v, bool integer) {
    const double x = double(v) * 256;
    return static_cast<uint16_t>(integer ? Trunc(x) : Trunc(Clamp(x, 0, 65535)));
  }
};
template <>
struct TPlainRule<int16_t> {
  // Same ×256 scaling as the unsigned short, with the normalised range clamped to −32767..32767.
  static float Unpack(int16_t x) { return x / 256.0f; }
  static int16_t Pack(float v, bool integer) {
    const double x = double(v) * 256;
    return static_cast<int16_t>(integer ? Trunc(x) : Trunc(Clamp(x, -32767, 32767)));
  }
};
template <>
struct TPlainRule<uint32_t> {
  // The 2^24 divisor maps the 32-bit range onto 0..256, so 0xFFFFFFFF reads as just under 256.
  static float Unpack(uint32_t x) { return static_cast<float>(x / 16777216.0); }
  static uint32_t Pack(float v, bool integer) {
    const double x = double(v) * 16777216.0;
    return static_cast<uint32_t>(integer ? Trunc(x) : Trunc(Clamp(x, 0, 4294967295.0)));
  }
};
template <>
struct TPlainRule<int32_t> {
  // The signed form reads onto about −128..128 with the same divisor and clamps to the full int32
  // range when packing.
  static float Unpack(int32_t x) { return static_cast<float>(x / 16777216.0); }
  static int32_t Pack(float v, bool integer) {
    const double x = double(v) * 16777216.0;
    return static_cast<int32_t>(integer ? Trunc(x) : Trunc(Clamp(x, -2147483648.0, 2147483647.0)));
  }
};
template <>
struct TPlainRule<float> {
  // A stored 1.0 reads as 255, and Pack divides by 255, so the round trip returns 1.0.
  static float Unpack(float x) { return x * 255.0f; }
  // v times the reciprocal of 255 in extended precision.
  static float Pack(float v, bool) { return static_cast<float>(static_cast<long double>(v) * (1.0L / 255.0L)); }
};
// Half floats, stored as their 16 bits.
struct THalf {
  // A distinct type, so that half floats get their own TPlainRule instead of the uint16_t one.
  uint16_t bits;
};
template <>
struct TPlainRule<THalf> {
  // Goes through HalfToSingle and SingleToHalf, with the same ×255 and ÷255 scaling as float.
  static float Unpack(THalf x) { return HalfToSingle(x.bits) * 255.0f; }
  static THalf Pack(float v, bool) { return {SingleToHalf(static_cast<float>(static_cast<long double>(v) / 255.0L))}; }
};

template <typename T>
void UnpackPlain(const void* data, TRGBAFloatPixel* array, GLenum format, int32_t width, int32_t height) {
  // An unknown format raises here before any pixel is read.
  const TFormatLayout layout = CheckedLayout(format);
  const size_t pixels = size_t(width) * size_t(height);
  const auto* in = static_cast<const unsigned char*>(data);
  for (size_t p = 0; p < pixels; ++p) {
    float v[4] = {};
    for (int c = 0; c < layout.Count; ++c) {
      T x;
      // memcpy reads each value regardless of alignment, so the source pointer needs no particular
      // alignment for T.
      std::memcpy(&x, in, sizeof(T));
      in += sizeof(T);
      v[c] = TPlainRule<T>::Unpack(x);
    }
    float out[4];
    for (int c = 0; c < 4; ++c) {
      const int8_t from = layout.Unpack[c];
      // Routes values to channels by the layout: a GL_LUMINANCE byte of 90 gives (90, 90, 90,
      // 255), and GL_ALPHA 40 gives (0, 0, 0, 40).
      out[c] = from == Zero ? 0.0f : (from == Full ? 255.0f : v[from]);
    }
    array[p] = {out[0], out[1], out[2], out[3]};
  }
}

template <typename T>
void PackPlain(const TRGBAFloatPixel* array, void* data, GLenum format, int32_t width, int32_t height) {
  const TFormatLayout layout = CheckedLayout(format);
  const size_t pixels = size_t(width) * size_t(height);
  auto* out = static_cast<unsigned char*>(data);
  for (size_t p = 0; p < pixels; ++p) {
    const TRGBAFloatPixel& px = array[p];
    // The fifth slot is the mean used by the Luminance entries, so (30, 60, 90, a) packs to
    // GL_LUMINANCE as 60.
    const float channels[5] = {px.R, px.G, px.B, px.A, (px.R + px.G + px.B) / 3.0f};
    for (int c = 0; c < layout.Count; ++c) {
      // The Integer flag picks the unclamped rule for the *_INTEGER formats.
      const T x = TPlainRule<T>::Pack(channels[layout.Pack[c]], layout.Integer);
      std::memcpy(out, &x, sizeof(T));
      out += sizeof(T);
    }
  }
}

// ---------------------------------------------------------------------------
// The packed types (read only): one byte, word or double word per pixel,
// the fields left in the high bits, never replicated.

enum class TPackedFormats { Rgb, RgbAndInteger, RgbaAndInteger };

// True when the BGR form exchanges red and blue; raises "Invalid data type"
// for a format the type does not take.
bool PackedSwap(GLenum format, TPackedFormats formats) {
  // Rgb accepts only GL_RGB and GL_BGR, RgbAndInteger also their integer forms, and RgbaAndInteger
  // only the four RGBA and BGRA forms. For example, GL_BGRA with a 4444 type returns true and
  // GL_RGB with it raises.
  switch (format) {
    case GL_RGB: case GL_BGR:
      if (formats == TPackedFormats::RgbaAndInteger) break;
      return format == GL_BGR;
    case GL_RGB_INTEGER: case GL_BGR_INTEGER:
      if (formats != TPackedFormats::RgbAndInteger) break;
      return format == GL_BGR_INTEGER;
    case GL_RGBA: case GL_BGRA: case GL_RGBA_INTEGER: case GL_BGRA_INTEGER:
      if (formats != TPackedFormats::RgbaAndInteger) break;
      return format == GL_BGRA || format == GL_BGRA_INTEGER;
    default: break;
  }
  // Reached for every refused combination; RaiseInvalidDataType does not return, so no value is
  // needed here.
  RaiseInvalidDataType();
}

// A packed pixel in RGB(A) order from its word w and its bytes b in memory
// order; alpha 0 for the types without it.
using TPackedDecoder = TRGBAFloatPixel (*)(uint32_t w, const unsigned char* b);

template <typename Word, TPackedFormats Formats, TPackedDecoder Decode>
void UnpackPacked(const void* data, TRGBAFloatPixel* array, GLenum format, int32_t width, int32_t height) {
  // The format is checked before the loop, so a refused format raises even for zero pixels.
  const bool swap = PackedSwap(format, Formats);
  const size_t pixels = size_t(width) * size_t(height);
  const auto* in = static_cast<const unsigned char*>(data);
  for (size_t p = 0; p < pixels; ++p, in += sizeof(Word)) {
    Word w;
    // The word is read in host byte order; decoders that work from memory order use the byte
    // pointer in instead.
    std::memcpy(&w, in, sizeof(Word));
    TRGBAFloatPixel px = Decode(w, in);
    // BGR and BGRA forms exchange red and blue after decoding, so each decoder gives one fixed
    // order.
    if (swap) std::swap(px.R, px.B);
    array[p] = px;
  }
}

// Fields are moved to the top of the byte without replication: a 3-bit red of 7 becomes 0xE0 =
// 224, not 255.
TRGBAFloatPixel Decode332(uint32_t w, const unsigned char*) {
  return {float(w & 0xE0), float((w << 3) & 0xE0), float((w << 6) & 0xC0), 0};
}
TRGBAFloatPixel Decode233Rev(uint32_t w, const unsigned char*) {
  return {float((w << 6) & 0xC0), float((w << 3) & 0xE0), float(w & 0xE0), 0};
}
// Bytes are taken in memory order, the first byte being red; the _REV form reads them back to
// front.
TRGBAFloatPixel Decode8888(uint32_t, const unsigned char* b) {
  return {float(b[0]), float(b[1]), float(b[2]), float(b[3])};
}
TRGBAFloatPixel Decode8888Rev(uint32_t, const unsigned char* b) {
  return {float(b[3]), float(b[2]), float(b[1]), float(b[0])};
}
TRGBAFloatPixel Decode4444(uint32_t, const unsigned char* b) {
  return {float((b[1] & 0x0F) << 4), float(b[1] & 0xF0), float((b[0] & 0x0F) << 4), float(b[0] & 0xF0)};
}
TRGBAFloatPixel Decode4444Rev(uint32_t, const unsigned char* b) {
  return {float((b[0] & 0x0F) << 4), float(b[0] & 0xF0), float((b[1] & 0x0F) << 4), float(b[1] & 0xF0)};
}
// Red 31 in the top five bits becomes 0xF8 = 248, and green 63 becomes 0xFC = 252.
TRGBAFloatPixel Decode565(uint32_t w, const unsigned char*) {
  return {float((w & 0xF800) >> 8), float((w & 0x07E0) >> 3), float((w & 0x001F) << 3), 0};
}
TRGBAFloatPixel Decode565Rev(uint32_t w, const unsigned char*) {
  return {float((w & 0x001F) << 3), float((w & 0x07E0) >> 3), float((w & 0xF800) >> 8), 0};
}
TRGBAFloatPixel Decode5551(uint32_t w, const unsigned char*) {
  return {float((w & 0x8000) >> 8), float((w & 0x7C00) >> 7), float((w & 0x03E0) >> 2), float((w & 0x001F) << 3)};
}
TRGBAFloatPixel Decode1555Rev(uint32_t w, const unsigned char*) {
  return {float((w & 0x001F) << 3), float((w & 0x03E0) >> 2), float((w & 0x7C00) >> 7), float((w & 0x8000) >> 8)};
}
// Both orders of the 10-bit type read alike.
TRGBAFloatPixel Decode1010102(uint32_t w, const unsigned char*) {
  // Each 10-bit field is shifted by 6 and divided by 256, so 1023 reads as 65472/256 = 255.75; the
  // 2-bit field of 3 reads as 192.
  return {float((w & 0x3FF) << 6) / 256.0f, float(((w >> 10) & 0x3FF) << 6) / 256.0f,
          float(((w >> 20) & 0x3FF) << 6) / 256.0f, float((w >> 30) << 14) / 256.0f};
}

// ---------------------------------------------------------------------------
// The block-compressed types (read only): blocks of 4 × 4 texels, block
// rows from the start of the data, texel t at column t mod 4 of row t div 4.

struct TColor8 {
  int R, G, B, A;
};

// Expands by multiplication, so the largest values are 248, 252 and 248; alpha is always 255.
TColor8 From565(uint16_t w) { return {(w >> 11) * 8, ((w >> 5) & 0x3F) * 4, (w & 0x1F) * 8, 255}; }

// The four colours and the 2-bit indices of a colour block; the
// three-colour palette only when allowed (DXT1) and c0 <= c1.
void DecodeColorBlock(const unsigned char* block, bool threeColors, TColor8 palette[4], uint32_t& indices) {
  uint16_t c0, c1;
  // Both endpoints and the 32 index bits are read by memcpy in host byte order.
  std::memcpy(&c0, block, 2);
  std::memcpy(&c1, block + 2, 2);
  std::memcpy(&indices, block + 4, 4);
  const TColor8 p0 = From565(c0);
  const TColor8 p1 = From565(c1);
  palette[0] = p0;
  palette[1] = p1;
  // Four-colour mode adds the two third-points with +1 rounding: red endpoints 248 and 0 give (496
  // + 1)/3 = 165 and (248 + 1)/3 = 83. Three-colour mode puts the midpoint at entry 2 and gives
  // entry 3 alpha 0.
  if (!threeColors || c0 > c1) {
    palette[2] = {(2 * p0.R + p1.R + 1) / 3, (2 * p0.G + p1.G + 1) / 3, (2 * p0.B + p1.B + 1) / 3, 255};
    palette[3] = {(p0.R + 2 * p1.R + 1) / 3, (p0.G + 2 * p1.G + 1) / 3, (p0.B + 2 * p1.B + 1) / 3, 255};
  } else {
    palette[2] = {(p0.R + p1.R) / 2, (p0.G + p1.G) / 2, (p0.B + p1.B) / 2, 255};
    palette[3] = {(p0.R + 2 * p1.R + 1) / 3, (p0.G + 2 * p1.G + 1) / 3, (p0.B + 2 * p1.B + 1) / 3, 0};
  }
}

enum class TAlphaPalette { Dxt5, Unsigned, Signed };

// The 16 values of an alpha block (8 bytes: two endpoints, 48 bits of
// 3-bit indices).
void DecodeAlphaBlock(const unsigned char* block, TAlphaPalette kind, int values[16]) {
  int a0, a1;
  if (kind == TAlphaPalette::Signed) {
    // Signed blocks read both endpoints as int8, so byte 0x81 is −127.
    a0 = static_cast<int8_t>(block[0]);
    a1 = static_cast<int8_t>(block[1]);
  } else {
    a0 = block[0];
    a1 = block[1];
  }
  // Only DXT5 adds rounding before dividing; the signed and unsigned channel blocks truncate.
  const int rounding7 = kind == TAlphaPalette::Dxt5 ? 3 : 0;
  const int rounding5 = kind == TAlphaPalette::Dxt5 ? 2 : 0;
  int palette[8] = {a0, a1};
  // With a0 > a1, six values are interpolated in sevenths: a0 = 255 and a1 = 0 give palette[2] =
  // (6·255 + 3)/7 = 219. Otherwise four values are interpolated in fifths, plus the two extremes.
  if (a0 > a1) {
    for (int i = 2; i < 8; ++i) palette[i] = ((8 - i) * a0 + (i - 1) * a1 + rounding7) / 7;
  } else {
    for (int i = 2; i < 6; ++i) palette[i] = ((6 - i) * a0 + (i - 1) * a1 + rounding5) / 5;
    palette[6] = kind == TAlphaPalette::Signed ? -127 : 0;
    palette[7] = kind == TAlphaPalette::Signed ? 127 : 255;
  }
  // The 48 index bits are read as two 24-bit groups of 8 texels each, 3 bits per texel from the
  // low end; texel 9 uses bits 3–5 of the second group.
  for (int group = 0; group < 2; ++group) {
    const unsigned char* g = block + 2 + 3 * group;
    const uint32_t bits = g[0] | (g[1] << 8) | (uint32_t(g[2]) << 16);
    for (int t = 0; t < 8; ++t) values[8 * group + t] = palette[(bits >> (3 * t)) & 7];
  }
}

// What a block of the type gives for its 16 texels.
using TBlockDecoder = void (*)(const unsigned char* block, TRGBAFloatPixel texels[16]);

template <size_t BlockSize, TBlockDecoder Decode>
void UnpackBlocks(const void* data, TRGBAFloatPixel* array, GLenum, int32_t width, int32_t height) {
  const auto* in = static_cast<const unsigned char*>(data);
  // Whole blocks are consumed in order, (width + 3)/4 per block row, and the format argument is
  // not used.
  const int32_t blocksX = (width + 3) / 4;
  const int32_t blocksY = (height + 3) / 4;
  TRGBAFloatPixel texels[16];
  for (int32_t by = 0; by < blocksY; ++by) {
    for (int32_t bx = 0; bx < blocksX; ++bx, in += BlockSize) {
      Decode(in, texels);
      for (int t = 0; t < 16; ++t) {
        const int32_t x = 4 * bx + t % 4;
        const int32_t y = 4 * by + t / 4;
        // Texels outside the image are decoded but not stored. With width 6 there are 2 blocks per
        // row, and the second block's columns 2 and 3 would land at x = 6 and 7, so they are
        // dropped.
        if (x < width && y < height) array[size_t(y) * size_t(width) + size_t(x)] = texels[t];
      }
    }
  }
}

template <bool ThreeColors>
void ColorTexels(const unsigned char* block, TRGBAFloatPixel texels[16], bool withAlpha) {
  TColor8 palette[4];
  uint32_t indices;
  DecodeColorBlock(block, ThreeColors, palette, indices);
  for (int t = 0; t < 16; ++t) {
    // Each texel's 2-bit index comes from the low end of the index word, texel 0 first.
    const TColor8& c = palette[(indices >> (2 * t)) & 3];
    texels[t].R = float(c.R);
    texels[t].G = float(c.G);
    texels[t].B = float(c.B);
    // When withAlpha is false, A keeps the value the caller set, which is how DXT3 and DXT5 keep
    // their separate alpha.
    if (withAlpha) texels[t].A = float(c.A);
  }
}

// DXT1 allows the three-colour palette and takes alpha from it.
void Dxt1Texels(const unsigned char* block, TRGBAFloatPixel texels[16]) { ColorTexels<true>(block, texels, true); }

// The first 8 bytes hold a 4-bit alpha per texel, four per 16-bit row word, scaled by 17 so 0xF
// becomes 255; the colour block is the second 8 bytes.
void Dxt3Texels(const unsigned char* block, TRGBAFloatPixel texels[16]) {
  for (int row = 0; row < 4; ++row) {
    const uint16_t word = uint16_t(block[2 * row] | (block[2 * row + 1] << 8));
    for (int col = 0; col < 4; ++col) texels[4 * row + col].A = float(((word >> (4 * col)) & 0xF) * 17);
  }
  ColorTexels<false>(block + 8, texels, false);
}

// Alpha is decoded first with DXT5 rounding; the colour block that follows leaves it in place.
void Dxt5Texels(const unsigned char* block, TRGBAFloatPixel texels[16]) {
  int alpha[16];
  DecodeAlphaBlock(block, TAlphaPalette::Dxt5, alpha);
  for (int t = 0; t < 16; ++t) texels[t].A = float(alpha[t]);
  ColorTexels<false>(block + 8, texels, false);
}

// One or two alpha blocks: (first, second) → texel by the layout; signed
// values are doubled, and the signed forms' constant alpha is 127.
enum class TChannels { Luminance, LuminanceAlpha, Red, RedGreen };

template <TChannels Channels, bool Signed>
void ChannelTexels(const unsigned char* block, TRGBAFloatPixel texels[16]) {
  const TAlphaPalette kind = Signed ? TAlphaPalette::Signed : TAlphaPalette::Unsigned;
  // Signed values are doubled to reach about the unsigned scale, so 127 gives 254 and −127 gives
  // −254.
  const int scale = Signed ? 2 : 1;
  const float opaque = Signed ? 127.0f : 255.0f;
  constexpr bool two = Channels == TChannels::LuminanceAlpha || Channels == TChannels::RedGreen;
  int first[16];
  int second[16] = {};
  DecodeAlphaBlock(block, kind, first);
  // The second block is decoded only for two-channel layouts; otherwise second stays all zero.
  if (two) DecodeAlphaBlock(block + 8, kind, second);
  for (int t = 0; t < 16; ++t) {
    const float a = float(scale * first[t]);
    const float b = float(scale * second[t]);
    switch (Channels) {
      case TChannels::Luminance: texels[t] = {a, a, a, opaque}; break;
      case TChannels::LuminanceAlpha: texels[t] = {a, a, a, b}; break;
      case TChannels::Red: texels[t] = {a, 0, 0, opaque}; break;
      case TChannels::RedGreen: texels[t] = {a, b, 0, opaque}; break;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------

const std::array<TPixelTypeConverter, 37> PixelTypeConverters = {{
    {GL_UNSIGNED_BYTE, &UnpackPlain<uint8_t>, &PackPlain<uint8_t>},
    {GL_UNSIGNED_BYTE_3_3_2, &UnpackPacked<uint8_t, TPackedFormats::Rgb, &Decode332>, nullptr},
    {GL_UNSIGNED_BYTE_2_3_3_REV, &UnpackPacked<uint8_t, TPackedFormats::Rgb, &Decode233Rev>, nullptr},
    {GL_BYTE, &UnpackPlain<int8_t>, &PackPlain<int8_t>},
    {GL_UNSIGNED_SHORT, &UnpackPlain<uint16_t>, &PackPlain<uint16_t>},
    {GL_SHORT, &UnpackPlain<int16_t>, &PackPlain<int16_t>},
    {GL_UNSIGNED_INT, &UnpackPlain<uint32_t>, &PackPlain<uint32_t>},
    {GL_INT, &UnpackPlain<int32_t>, &PackPlain<int32_t>},
    {GL_FLOAT, &UnpackPlain<float>, &PackPlain<float>},
    {GL_HALF_FLOAT, &UnpackPlain<THalf>, &PackPlain<THalf>},
    {GL_UNSIGNED_INT_8_8_8_8, &UnpackPacked<uint32_t, TPackedFormats::RgbaAndInteger, &Decode8888>, nullptr},
    {GL_UNSIGNED_INT_8_8_8_8_REV, &UnpackPacked<uint32_t, TPackedFormats::RgbaAndInteger, &Decode8888Rev>, nullptr},
    {GL_UNSIGNED_SHORT_4_4_4_4, &UnpackPacked<uint16_t, TPackedFormats::RgbaAndInteger, &Decode4444>, nullptr},
    {GL_UNSIGNED_SHORT_4_4_4_4_REV, &UnpackPacked<uint16_t, TPackedFormats::RgbaAndInteger, &Decode4444Rev>, nullptr},
    {GL_UNSIGNED_SHORT_5_6_5, &UnpackPacked<uint16_t, TPackedFormats::RgbAndInteger, &Decode565>, nullptr},
    {GL_UNSIGNED_SHORT_5_6_5_REV, &UnpackPacked<uint16_t, TPackedFormats::RgbAndInteger, &Decode565Rev>, nullptr},
    {GL_UNSIGNED_SHORT_5_5_5_1, &UnpackPacked<uint16_t, TPackedFormats::RgbaAndInteger, &Decode5551>, nullptr},
    {GL_UNSIGNED_SHORT_1_5_5_5_REV, &UnpackPacked<uint16_t, TPackedFormats::RgbaAndInteger, &Decode1555Rev>, nullptr},
    {GL_UNSIGNED_INT_10_10_10_2, &UnpackPacked<uint32_t, TPackedFormats::RgbaAndInteger, &Decode1010102>, nullptr},
    {GL_UNSIGNED_INT_2_10_10_10_REV, &UnpackPacked<uint32_t, TPackedFormats::RgbaAndInteger, &Decode1010102>, nullptr},
    {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, &UnpackBlocks<8, &Dxt1Texels>, nullptr},
    {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, &UnpackBlocks<8, &Dxt1Texels>, nullptr},
    {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, &UnpackBlocks<16, &Dxt3Texels>, nullptr},
    {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, &UnpackBlocks<16, &Dxt5Texels>, nullptr},
    {GL_COMPRESSED_SRGB_S3TC_DXT1_EXT, nullptr, nullptr},
    {GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT, nullptr, nullptr},
    {GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT, nullptr, nullptr},
    {GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT, nullptr, nullptr},
    {GL_COMPRESSED_LUMINANCE_LATC1_EXT, &UnpackBlocks<8, &ChannelTexels<TChannels::Luminance, false>>, nullptr},
    {GL_COMPRESSED_SIGNED_LUMINANCE_LATC1_EXT, &UnpackBlocks<8, &ChannelTexels<TChannels::Luminance, true>>,
     nullptr},
    {GL_COMPRESSED_LUMINANCE_ALPHA_LATC2_EXT, &UnpackBlocks<16, &ChannelTexels<TChannels::LuminanceAlpha, false>>,
     nullptr},
    {GL_COMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2_EXT,
     &UnpackBlocks<16, &ChannelTexels<TChannels::LuminanceAlpha, true>>, nullptr},
    {COMPRESSED_LUMINANCE_ALPHA_3DC_ATI, nullptr, nullptr},
    {GL_COMPRESSED_RED_RGTC1, &UnpackBlocks<8, &ChannelTexels<TChannels::Red, false>>, nullptr},
    {GL_COMPRESSED_SIGNED_RED_RGTC1, &UnpackBlocks<8, &ChannelTexels<TChannels::Red, true>>, nullptr},
    {GL_COMPRESSED_RG_RGTC2, &UnpackBlocks<16, &ChannelTexels<TChannels::RedGreen, false>>, nullptr},
    {GL_COMPRESSED_SIGNED_RG_RGTC2, &UnpackBlocks<16, &ChannelTexels<TChannels::RedGreen, true>>, nullptr},
}};

const TPixelTypeConverter* FindPixelTypeConverter(GLenum type) {
  // A linear search over the table. An unknown type gives nullptr, and a row that is found may
  // still lack an unpacker (the sRGB DXT and 3DC rows) or a packer (every type except the plain
  // ones).
  for (const TPixelTypeConverter& row : PixelTypeConverters) {
    if (row.Type == type) return &row;
  }
  return nullptr;
}

size_t CompressedBlockSize(GLenum type) {
  // Returns 0 for any type that is not block-compressed; the callers use that result as the test.
  switch (type) {
    case GL_COMPRESSED_RGB_S3TC_DXT1_EXT: case GL_COMPRESSED_RGBA_S3TC_DXT1_EXT:
    case GL_COMPRESSED_SRGB_S3TC_DXT1_EXT: case GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT:
    case GL_COMPRESSED_LUMINANCE_LATC1_EXT: case GL_COMPRESSED_SIGNED_LUMINANCE_LATC1_EXT:
    case GL_COMPRESSED_RED_RGTC1: case GL_COMPRESSED_SIGNED_RED_RGTC1:
      return 8;
    case GL_COMPRESSED_RGBA_S3TC_DXT3_EXT: case GL_COMPRESSED_RGBA_S3TC_DXT5_EXT:
    case GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT: case GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT:
    case GL_COMPRESSED_LUMINANCE_ALPHA_LATC2_EXT: case GL_COMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2_EXT:
    case COMPRESSED_LUMINANCE_ALPHA_3DC_ATI: case GL_COMPRESSED_RG_RGTC2: case GL_COMPRESSED_SIGNED_RG_RGTC2:
      return 16;
    default:
      return 0;
  }
}

namespace {

// The bytes of one stored value (plain types) or one pixel (packed types),
// 0 for the compressed types.
size_t ValueSize(GLenum type) {
  switch (type) {
    // Any type not listed here and not compressed counts as 4 bytes, which covers the int, float
    // and 32-bit packed types.
    case GL_UNSIGNED_BYTE: case GL_BYTE: case GL_UNSIGNED_BYTE_3_3_2: case GL_UNSIGNED_BYTE_2_3_3_REV: return 1;
    case GL_UNSIGNED_SHORT: case GL_SHORT: case GL_HALF_FLOAT: case GL_UNSIGNED_SHORT_4_4_4_4:
    case GL_UNSIGNED_SHORT_4_4_4_4_REV: case GL_UNSIGNED_SHORT_5_6_5: case GL_UNSIGNED_SHORT_5_6_5_REV:
    case GL_UNSIGNED_SHORT_5_5_5_1: case GL_UNSIGNED_SHORT_1_5_5_5_REV: return 2;
    default: return CompressedBlockSize(type) ? 0 : 4;
  }
}

// The plain types are exactly the rows that have a packer, so this picks the layout-driven sizing.
bool IsPlain(const TPixelTypeConverter& row) { return row.Packer != nullptr; }

size_t Multiply(size_t a, size_t b) {
  size_t r;
  // Saturates at the largest size_t instead of wrapping, so an overflowing product cannot come out
  // small.
  return __builtin_mul_overflow(a, b, &r) ? std::numeric_limits<size_t>::max() : r;
}

// The bytes of width × height pixels of a type that can be read; checks the
// format as the unpacker does.
size_t DataSize(const TPixelTypeConverter& row, GLenum format, int32_t width, int32_t height) {
  // Non-positive sizes give 0. Compressed types count whole blocks, so a 5×5 DXT1 image is 2·2·8 =
  // 32 bytes.
  if (width < 1 || height < 1) return 0;
  if (const size_t block = CompressedBlockSize(row.Type)) {
    return Multiply(Multiply(size_t((width + 3) / 4), size_t((height + 3) / 4)), block);
  }
  size_t perPixel = ValueSize(row.Type);
  if (IsPlain(row)) {
    // Plain types multiply the value size by the format's value count, so GL_RGB of GL_SHORT is
    // 2·3 = 6 bytes per pixel; an unknown format raises here.
    perPixel *= size_t(CheckedLayout(format).Count);
  } else {
    // The packed unpacker's format check, on one pixel of zeros.
    const uint32_t zero = 0;
    TRGBAFloatPixel px;
    row.Unpacker(&zero, &px, format, 1, 1);
  }
  return Multiply(Multiply(size_t(width), size_t(height)), perPixel);
}

const TPixelTypeConverter& ReadableRow(GLenum type) {
  const TPixelTypeConverter* row = FindPixelTypeConverter(type);
  // A type that is missing from the table and one that has no reader raise the same
  // unimplemented-conversion error.
  if (!row || !row->Unpacker) RaiseUnimplemented();
  return *row;
}

const TPixelTypeConverter& WritableRow(GLenum type) {
  const TPixelTypeConverter* row = FindPixelTypeConverter(type);
  // Only the plain types pass, because they are the only rows with a packer.
  if (!row || !row->Packer) RaiseUnimplemented();
  return *row;
}

// The pixels of one band of a conversion: about a megabyte of scratch.
constexpr size_t BandPixels = size_t(1) << 16;

}  // namespace

size_t SourceDataSize(GLenum format, GLenum type, int32_t width, int32_t height) {
  // Raises for a type that cannot be read or a format it refuses, and saturates rather than wraps
  // on overflow.
  return DataSize(ReadableRow(type), format, width, height);
}

void ConvertPixels(const void* source, void* destination, GLenum sourceFormat, GLenum destinationFormat,
                   GLenum sourceType, GLenum destinationType, int32_t width, int32_t height) {
  if (width < 1 || height < 1) return;
  // Every error is known before a pixel is touched, in the order the steps
  // would meet them: reading the source, then writing the destination.
  const TPixelTypeConverter& in = ReadableRow(sourceType);
  // Called only for its checks: sizing one row raises on a bad source format, and the result is
  // discarded.
  DataSize(in, sourceFormat, width, 1);
  const TPixelTypeConverter& out = WritableRow(destinationType);
  // Destination rows are packed tightly at outRowBytes each, which also gives each band's
  // destination offset.
  const size_t outRowBytes = DataSize(out, destinationFormat, width, 1);

  // Bands of whole block rows for the compressed sources.
  const int32_t rowUnit = CompressedBlockSize(sourceType) ? 4 : 1;
  // One row unit is a pixel row, or a block row of 4 pixel rows, so band row y starts at (y /
  // rowUnit)·inUnitBytes in the source.
  const size_t inUnitBytes = DataSize(in, sourceFormat, width, rowUnit);
  // Rows per band are as many as fit in BandPixels, capped at the height, rounded down to the unit
  // but never below it. Width 1000 gives 65 rows, or 64 for a block source; width 100000 still
  // gives 1, or 4.
  const int32_t bandRows = std::max<int32_t>(
      rowUnit, int32_t(std::min<size_t>(BandPixels / size_t(width), size_t(height))) / rowUnit * rowUnit);
  // The ceiling of height over band rows: height 200 with 64-row bands gives 4 bands, the last one
  // 8 rows.
  const size_t bands = (size_t(height) + size_t(bandRows) - 1) / size_t(bandRows);
  const auto* src = static_cast<const unsigned char*>(source);
  auto* dst = static_cast<unsigned char*>(destination);

  auto convertBands = [&](size_t first, size_t last) {
    // Each call has its own scratch sized for a full band; a shorter last band uses only its
    // start.
    std::vector<TRGBAFloatPixel> scratch(size_t(width) * size_t(std::min(bandRows, height)));
    for (size_t band = first; band < last; ++band) {
      const int32_t y = int32_t(band) * bandRows;
      const int32_t rows = std::min(bandRows, height - y);
      // For a block source the last band may end partway through a block row; UnpackBlocks stores
      // only texels inside the given height.
      in.Unpacker(src + size_t(y / rowUnit) * inUnitBytes, scratch.data(), sourceFormat, width, rows);
      out.Packer(scratch.data(), dst + size_t(y) * outRowBytes, destinationFormat, width, rows);
    }
  };
  // A single band runs on the calling thread. Otherwise ParTranches gets the band count and at
  // most NombreFils() as its second argument. Bands write disjoint destination rows from disjoint
  // source units.
  if (bands == 1) {
    convertBands(0, 1);
    return;
  }
  foundation::ParTranches(bands, std::min(bands, foundation::NombreFils()),
                          [&](size_t, size_t first, size_t last) { convertBands(first, last); });
}

// ---------------------------------------------------------------------------
// Resampling.

float LinearKernel(float x) {
  // A tent: 1 at 0, falling linearly to 0 at ±1.
  const float a = std::fabs(x);
  return a < 1 ? 1 - a : 0;
}

float Lanczos3Kernel(float x) {
  // x = 0 returns before the division by u², which would be 0/0.
  if (x == 0) return 1;
  if (std::fabs(x) >= 3) return 0;
  const float u = static_cast<float>(std::numbers::pi * x * std::fabs(x));
  return 3 * std::sin(u) * std::sin(u / 3) / (u * u);
}

namespace {

// The contributions of one axis: for destination index j, the pairs
// Index[Start[j] .. Start[j + 1]) and Weight[...].
struct TContributions {
  std::vector<size_t> Start;
  std::vector<int32_t> Index;
  std::vector<float> Weight;
};

TContributions Contributions(int32_t sourceSize, int32_t destinationSize, float scale, TResamplingKernel kernel,
                             bool minify) {
  TContributions list;
  list.Start.reserve(size_t(destinationSize) + 1);
  // Zero weights are skipped, so a destination's list holds only the taps that contribute.
  auto add = [&](int64_t k, float weight) {
    if (weight == 0) return;
    int64_t index = k;
    // Out-of-range taps are mirrored: k = −2 reads 2, and with size 10, k = 11 reads 2·10 − 1 − 11
    // = 8. The clamp then catches taps that mirror past the far end.
    if (k < 0) index = -k;
    else if (k >= sourceSize) index = 2 * int64_t(sourceSize) - 1 - k;
    list.Index.push_back(int32_t(std::clamp<int64_t>(index, 0, sourceSize - 1)));
    list.Weight.push_back(weight);
  };
  for (int32_t j = 0; j < destinationSize; ++j) {
    list.Start.push_back(list.Index.size());
    // The destination index is mapped back to source space by dividing by the scale.
    const float center = float(j) / scale;
    if (minify) {
      // When minifying, the window widens by 1/scale and each weight is kernel((centre −
      // k)·scale)·scale. At scale 0.5 the window doubles and every weight is halved.
      const float window = float(KernelWindow) / scale;
      const float fscale = 1.0f / scale;
      const int64_t last = int64_t(std::ceil(center + window));
      for (int64_t k = int64_t(std::floor(center - window)); k <= last; ++k) {
        add(k, kernel((center - float(k)) / fscale) / fscale);
      }
    } else {
      const int64_t last = int64_t(std::ceil(center + KernelWindow));
      // When magnifying, the kernel is sampled at its own width around the centre.
      for (int64_t k = int64_t(std::floor(center - KernelWindow)); k <= last; ++k) add(k, kernel(center - float(k)));
    }
  }
  list.Start.push_back(list.Index.size());
  return list;
}

// The pixel at source index i along the axis, times the weight, summed in
// list order from zero.
template <typename At>
TRGBAFloatPixel Sum(const TContributions& list, int32_t j, At at) {
  TRGBAFloatPixel s;
  for (size_t c = list.Start[j]; c < list.Start[size_t(j) + 1]; ++c) {
    const float w = list.Weight[c];
    const TRGBAFloatPixel& p = at(list.Index[c]);
    s.R += w * p.R;
    s.G += w * p.G;
    s.B += w * p.B;
    s.A += w * p.A;
  }
  return s;
}

// from (sw × h) → to (dw × h) along the rows.
void HorizontalPass(const TRGBAFloatPixel* from, int32_t sw, TRGBAFloatPixel* to, int32_t dw, int32_t h,
                    const TContributions& list) {
  for (int32_t y = 0; y < h; ++y) {
    // Each destination row is filtered from the same source row only.
    const TRGBAFloatPixel* row = from + size_t(y) * size_t(sw);
    for (int32_t x = 0; x < dw; ++x) {
      to[size_t(y) * size_t(dw) + size_t(x)] =
          Sum(list, x, [&](int32_t i) -> const TRGBAFloatPixel& { return row[i]; });
    }
  }
}

// from (w × sh) → to (w × dh) along the columns.
void VerticalPass(const TRGBAFloatPixel* from, TRGBAFloatPixel* to, int32_t w, int32_t dh,
                  const TContributions& list) {
  for (int32_t x = 0; x < w; ++x) {
    // Column by column; every destination pixel reads from the same source column x.
    for (int32_t y = 0; y < dh; ++y) {
      to[size_t(y) * size_t(w) + size_t(x)] =
          Sum(list, y, [&](int32_t i) -> const TRGBAFloatPixel& { return from[size_t(i) * size_t(w) + size_t(x)]; });
    }
  }
}

// The scale of an axis: the ends fall on the ends; a source of one pixel
// takes the destination's size, and a destination of one pixel 1 / S (its
// ends' rule gives 0, which has no window).
float AxisScale(int32_t sourceSize, int32_t destinationSize) {
  if (sourceSize == 1) return float(destinationSize);
  if (destinationSize == 1) return 1.0f / float(sourceSize);
  // The ends fall on the ends: 10 → 5 gives scale 4/9, so destination 4 is centred on source 9.
  return float(destinationSize - 1) / float(sourceSize - 1);
}

}  // namespace

void ResamplePixels(const void* source, void* destination, GLenum format, GLenum type, TResamplingKernel kernel,
                    int32_t sourceWidth, int32_t sourceHeight, int32_t destinationWidth, int32_t destinationHeight) {
  // A dimension below 1 on either side leaves the destination untouched.
  if (sourceWidth < 1 || destinationWidth < 1 || sourceHeight < 1 || destinationHeight < 1) return;
  // The whole source is unpacked before the writer check, so a type without a packer raises only
  // after that work.
  const TPixelTypeConverter& in = ReadableRow(type);
  std::vector<TRGBAFloatPixel> pixels(size_t(sourceWidth) * size_t(sourceHeight));
  in.Unpacker(source, pixels.data(), format, sourceWidth, sourceHeight);
  const TPixelTypeConverter& out = WritableRow(type);

  const float sx = AxisScale(sourceWidth, destinationWidth);
  const float sy = AxisScale(sourceHeight, destinationHeight);
  // minify is chosen per axis from that axis's scale, so one axis can shrink while the other
  // grows.
  const TContributions columns = Contributions(sourceWidth, destinationWidth, sx, kernel, sx < 1);
  std::vector<TRGBAFloatPixel> rows(size_t(destinationWidth) * size_t(sourceHeight));
  // The horizontal pass comes first, into a destinationWidth × sourceHeight buffer; the vertical
  // pass then reads that buffer.
  HorizontalPass(pixels.data(), sourceWidth, rows.data(), destinationWidth, sourceHeight, columns);
  const TContributions lines = Contributions(sourceHeight, destinationHeight, sy, kernel, sy < 1);
  // The source float buffer is reused for the final result.
  pixels.assign(size_t(destinationWidth) * size_t(destinationHeight), TRGBAFloatPixel{});
  VerticalPass(rows.data(), pixels.data(), destinationWidth, destinationHeight, lines);
  // The result is packed with the source's own format and type, so only types with a packer can be
  // resampled.
  out.Packer(pixels.data(), destination, format, destinationWidth, destinationHeight);
}

void BuildMipmapChain(const void* source, std::span<void* const> levels, GLenum format, GLenum type,
                      TResamplingKernel kernel, int32_t width, int32_t height) {
  if (width < 1 || height < 1) return;
  const TPixelTypeConverter& in = ReadableRow(type);
  // The working area: level 0, then every level asked for.
  std::vector<size_t> offsets{0};
  // Each level halves the previous one, floored and at least 1: 10×3 gives 5×1, then 2×1, then
  // 1×1.
  int32_t w = width, h = height;
  for (size_t i = 0; i < levels.size(); ++i) {
    offsets.push_back(offsets.back() + size_t(w) * size_t(h));
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
  }
  // offsets[i] is where level i starts in one float area, so each level is filtered from the float
  // copy of the one before it rather than from its packed bytes.
  std::vector<TRGBAFloatPixel> area(offsets.back() + size_t(w) * size_t(h));
  in.Unpacker(source, area.data(), format, width, height);
  // With no levels asked for, the source is still unpacked, which checks its format, but nothing
  // is written and no packer is needed.
  if (levels.empty()) return;
  const TPixelTypeConverter& out = WritableRow(type);
  // Sized for level 0, the largest result any horizontal pass can produce (w2 × h with w2 ≤ width
  // and h ≤ height).
  std::vector<TRGBAFloatPixel> scratch(size_t(width) * size_t(height));

  // The scale given to Contributions is the ends-to-ends ratio, but never below 0.25, and 0.25 for
  // a size of 1: 10 → 5 gives 4/9, and 2 → 1 would give 0 and becomes 0.25.
  auto reduced = [](int32_t size, int32_t next) {
    if (size == 1) return 0.25f;
    return std::max(0.25f, float(next - 1) / float(size - 1));
  };
  w = width;
  h = height;
  for (size_t i = 0; i < levels.size(); ++i) {
    const int32_t w2 = std::max(1, w / 2);
    const int32_t h2 = std::max(1, h / 2);
    // minify is forced on for every level, so the kernel always widens by the inverse of the
    // reduced scale.
    const TContributions columns = Contributions(w, w2, reduced(w, w2), kernel, true);
    const TContributions lines = Contributions(h, h2, reduced(h, h2), kernel, true);
    TRGBAFloatPixel* next = area.data() + offsets[i + 1];
    HorizontalPass(area.data() + offsets[i], w, scratch.data(), w2, h, columns);
    VerticalPass(scratch.data(), next, w2, h2, lines);
    // Each new level is packed straight into the caller's buffer levels[i]; level 0 itself is
    // never written back.
    out.Packer(next, levels[i], format, w2, h2);
    w = w2;
    h = h2;
  }
}

}  // namespace gl
