// Pixel conversion and block decoding: the conversions between plain types
// and formats, the packed types, the blocks of S3TC, LATC and RGTC computed
// by hand and against Mesa's decoders (the blocks uploaded to llvmpipe and
// read back), the errors, and the bands of large images.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "foundation/contexte_foundation.h"
#include "gl/core/utils.h"
#include "gl/materials/image_utils.h"
#include "tests/gl/materials/conversion_error.h"
#include "tests/gl/support/headless_gl.h"

using namespace gl;
using testsupport::ConversionErrorOf;

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the values' bytes as they lie in memory, so a uint16_t such as 0xA9C5 gives its two bytes
// in the host's byte order. The 16- and 32-bit inputs of these tests are built this way.
template <typename T>
Bytes BytesOf(std::initializer_list<T> values) {
  Bytes b(values.size() * sizeof(T));
  std::memcpy(b.data(), values.begin(), b.size());
  return b;
}

// Runs only the type's unpacker, so tests see the float pixels between reading and packing. The
// vector holds width × height pixels, counted in size_t so the product cannot overflow int.
std::vector<TRGBAFloatPixel> Unpack(GLenum type, GLenum format, const Bytes& data, int32_t width, int32_t height) {
  std::vector<TRGBAFloatPixel> pixels(size_t(width) * size_t(height));
  FindPixelTypeConverter(type)->Unpacker(data.data(), pixels.data(), format, width, height);
  return pixels;
}

// Compares each channel exactly, so expected values must be the decoder's exact floats: whole
// numbers here, or fractions exact in binary such as 255.75. The label names the failing case and
// texel.
void ExpectPixel(const TRGBAFloatPixel& p, float r, float g, float b, float a, const std::string& what) {
  EXPECT_EQ(p.R, r) << what;
  EXPECT_EQ(p.G, g) << what;
  EXPECT_EQ(p.B, b) << what;
  EXPECT_EQ(p.A, a) << what;
}

}  // namespace

// Each case converts one pixel and compares every output byte. This pins down both the channel
// order and the values a format fills in: 255 for a missing alpha, 0 for a missing colour.
TEST(ConvertPixels, PlainTypesAndFormats) {
  struct Case {
    const char* what;
    Bytes source;
    GLenum sourceFormat, sourceType, destinationFormat, destinationType;
    Bytes expected;
  };
  // 3.0 lies above the 0..1 float range; the expected 255 shows it is clamped rather than wrapped.
  const float big = 3.0f;
  // Worked values: float 0.5 gives 127, since 0.5 × 255 = 127.5 is truncated. Luminance 60 equals
  // the mean of 30, 60 and 90. Signed byte −128 comes out as −127. Unsigned short 256 gives 1 and
  // 255 gives 0, dropping the low 8 bits; 0x1234 likewise gives 0x12.
  const Case cases[] = {
      {"RGB to RGBA", {10, 20, 30}, GL_RGB, GL_UNSIGNED_BYTE, GL_RGBA, GL_UNSIGNED_BYTE, {10, 20, 30, 255}},
      {"BGRA to RGBA", {1, 2, 3, 4}, GL_BGRA, GL_UNSIGNED_BYTE, GL_RGBA, GL_UNSIGNED_BYTE, {3, 2, 1, 4}},
      {"RGBA to BGRA", {1, 2, 3, 4}, GL_RGBA, GL_UNSIGNED_BYTE, GL_BGRA, GL_UNSIGNED_BYTE, {3, 2, 1, 4}},
      {"RGB to luminance", {30, 60, 90}, GL_RGB, GL_UNSIGNED_BYTE, GL_LUMINANCE, GL_UNSIGNED_BYTE, {60}},
      {"luminance alpha to RGBA", {7, 9}, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, GL_RGBA, GL_UNSIGNED_BYTE,
       {7, 7, 7, 9}},
      {"intensity to RGBA", {7}, GL_INTENSITY, GL_UNSIGNED_BYTE, GL_RGBA, GL_UNSIGNED_BYTE, {7, 7, 7, 7}},
      {"RG to RGBA", {7, 9}, GL_RG, GL_UNSIGNED_BYTE, GL_RGBA, GL_UNSIGNED_BYTE, {7, 9, 0, 255}},
      {"green to RGBA", {7}, GL_GREEN, GL_UNSIGNED_BYTE, GL_RGBA, GL_UNSIGNED_BYTE, {0, 7, 0, 255}},
      {"alpha to RGBA", {7}, GL_ALPHA, GL_UNSIGNED_BYTE, GL_RGBA, GL_UNSIGNED_BYTE, {0, 0, 0, 7}},
      {"RGBA to blue", {1, 2, 3, 4}, GL_RGBA, GL_UNSIGNED_BYTE, GL_BLUE, GL_UNSIGNED_BYTE, {3}},
      {"float to bytes", BytesOf<float>({1.0f, 0.5f, 0.0f, big}), GL_RGBA, GL_FLOAT, GL_RGBA, GL_UNSIGNED_BYTE,
       {255, 127, 0, 255}},
      {"bytes to float", {255, 51, 0, 255}, GL_RGBA, GL_UNSIGNED_BYTE, GL_RGBA, GL_FLOAT,
       BytesOf<float>({1.0f, 0.2f, 0.0f, 1.0f})},
      {"negative bytes clamp", BytesOf<int8_t>({-128, 127, 0}), GL_RGB, GL_BYTE, GL_RGB, GL_BYTE,
       BytesOf<int8_t>({-127, 127, 0})},
      {"unsigned short to byte", BytesOf<uint16_t>({65535, 256, 255}), GL_RGB, GL_UNSIGNED_SHORT, GL_RGB,
       GL_UNSIGNED_BYTE, {255, 1, 0}},
      {"unsigned short kept", BytesOf<uint16_t>({65535, 256, 255}), GL_RGB, GL_UNSIGNED_SHORT, GL_RGB,
       GL_UNSIGNED_SHORT, BytesOf<uint16_t>({65535, 256, 255})},
      {"short kept", BytesOf<int16_t>({-32767, 32767, -1}), GL_RGB, GL_SHORT, GL_RGB, GL_SHORT,
       BytesOf<int16_t>({-32767, 32767, -1})},
      {"unsigned int at its top", BytesOf<uint32_t>({4294967295u}), GL_RED, GL_UNSIGNED_INT, GL_RED, GL_UNSIGNED_INT,
       BytesOf<uint32_t>({4294967295u})},
      {"int kept", BytesOf<int32_t>({-2147483647 - 1, 2147483647 - 127, 16777216}), GL_RGB, GL_INT, GL_RGB, GL_INT,
       BytesOf<int32_t>({-2147483647 - 1, 2147483647 - 127, 16777216})},
      {"float kept", BytesOf<float>({0.25f, -1.5f, 7.0f}), GL_RGB, GL_FLOAT, GL_BGR, GL_FLOAT,
       BytesOf<float>({7.0f, -1.5f, 0.25f})},
      {"half floats", BytesOf<uint16_t>({0x3C00, 0x3800, 0x0000}), GL_RGB, GL_HALF_FLOAT, GL_RGB, GL_UNSIGNED_BYTE,
       {255, 127, 0}},
      {"bytes to half floats", {255, 51, 0}, GL_RGB, GL_UNSIGNED_BYTE, GL_RGB, GL_HALF_FLOAT,
       BytesOf<uint16_t>({0x3C00, SingleToHalf(0.2f), 0x0000})},
      {"integer format keeps the low byte", BytesOf<uint16_t>({0x1234}), GL_RED_INTEGER, GL_UNSIGNED_SHORT,
       GL_RED_INTEGER, GL_UNSIGNED_BYTE, {0x12}},
      {"integer luminance", {30, 60, 90}, GL_RGB_INTEGER, GL_UNSIGNED_BYTE, GL_LUMINANCE_INTEGER_EXT,
       GL_UNSIGNED_BYTE, {60}},
      {"packed 8888 to bytes", {1, 2, 3, 4}, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8, GL_RGBA, GL_UNSIGNED_BYTE,
       {3, 2, 1, 4}},
  };
  // Each case is a single 1 × 1 pixel; the two formats come before the two types in the argument
  // list.
  for (const Case& c : cases) {
    // Filled with 0xCD so any byte the converter leaves unwritten shows up as a mismatch. Its size
    // comes from the expected bytes, one destination pixel.
    Bytes out(c.expected.size(), 0xCD);
    ConvertPixels(c.source.data(), out.data(), c.sourceFormat, c.destinationFormat, c.sourceType, c.destinationType,
                  1, 1);
    EXPECT_EQ(out, c.expected) << c.what;
  }
  // The unpacked scale divides a 16-bit value by 256: 65535 / 256 = 255.99609375. Packing to a
  // byte then truncates this to 255, as in the unsigned-short case above.
  EXPECT_EQ(Unpack(GL_UNSIGNED_SHORT, GL_RED, BytesOf<uint16_t>({65535}), 1, 1)[0].R, 255.99609375f);
}

// Every packer undoes its type's reader: a byte through the 16- and 32-bit
// types comes back unchanged (a mipmapped 16-bit texture keeps its
// brightness).
TEST(ConvertPixels, RoundTripsThroughWiderTypes) {
  Bytes all(256);
  // Every byte value once, in order, as one row of luminance pixels.
  for (int i = 0; i < 256; ++i) all[i] = uint8_t(i);
  for (GLenum wide : {GL_UNSIGNED_SHORT, GL_SHORT, GL_UNSIGNED_INT, GL_INT}) {
    // Four bytes per pixel leaves room for the widest of the four types.
    std::vector<uint8_t> middle(256 * 4);
    Bytes back(256);
    const bool signedType = wide == GL_SHORT || wide == GL_INT;
    // For the signed types only bytes 0..127 are round-tripped, so the comparison covers the first
    // 128 values.
    const int count = signedType ? 128 : 256;  // the signed types stop at 127
    // Widens, then narrows with the same format, so only the type conversion is exercised; the hex
    // label names the failing wide type.
    ConvertPixels(all.data(), middle.data(), GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, wide, count, 1);
    ConvertPixels(middle.data(), back.data(), GL_LUMINANCE, GL_LUMINANCE, wide, GL_UNSIGNED_BYTE, count, 1);
    EXPECT_TRUE(std::equal(all.begin(), all.begin() + count, back.begin())) << std::hex << wide;
  }
}

// Packed fields widen by a left shift, with no copy of high bits. 0xA9 in 3_3_2 splits into 5, 2
// and 1, giving 5 × 32 = 160, 2 × 32 = 64 and 1 × 64 = 64. 5_6_5 0xA9C5 splits into 21, 14 and 5,
// giving 168, 56 and 40. All ones gives 248 and 252, not 255. Three-component formats leave the
// unpacked alpha at 0.
TEST(ConvertPixels, PackedTypes) {
  struct Case {
    const char* what;
    GLenum type, format;
    Bytes word;
    TRGBAFloatPixel expected;
  };
  // The 10-bit fields of 0xC01803FF hold 1023, 512 and 1, divided by 4 to 255.75, 128 and 0.25.
  // The 2-bit field 3 becomes 3 × 64 = 192. 2_10_10_10_REV with BGRA expects the same values with
  // red and blue swapped.
  const Case cases[] = {
      {"3_3_2", GL_UNSIGNED_BYTE_3_3_2, GL_RGB, {0xA9}, {160, 64, 64, 0}},
      {"3_3_2 BGR", GL_UNSIGNED_BYTE_3_3_2, GL_BGR, {0xA9}, {64, 64, 160, 0}},
      {"2_3_3_REV", GL_UNSIGNED_BYTE_2_3_3_REV, GL_RGB, {0xA9}, {64, 64, 160, 0}},
      {"8_8_8_8", GL_UNSIGNED_INT_8_8_8_8, GL_RGBA, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"8_8_8_8_REV", GL_UNSIGNED_INT_8_8_8_8_REV, GL_RGBA_INTEGER, {1, 2, 3, 4}, {4, 3, 2, 1}},
      {"4_4_4_4", GL_UNSIGNED_SHORT_4_4_4_4, GL_RGBA, {0x12, 0x34}, {64, 48, 32, 16}},
      {"4_4_4_4_REV", GL_UNSIGNED_SHORT_4_4_4_4_REV, GL_RGBA, {0x12, 0x34}, {32, 16, 64, 48}},
      {"4_4_4_4_REV BGRA", GL_UNSIGNED_SHORT_4_4_4_4_REV, GL_BGRA, {0x12, 0x34}, {64, 16, 32, 48}},
      {"5_6_5 white", GL_UNSIGNED_SHORT_5_6_5, GL_RGB, BytesOf<uint16_t>({0xFFFF}), {248, 252, 248, 0}},
      {"5_6_5", GL_UNSIGNED_SHORT_5_6_5, GL_RGB_INTEGER, BytesOf<uint16_t>({0xA9C5}), {168, 56, 40, 0}},
      {"5_6_5 BGR", GL_UNSIGNED_SHORT_5_6_5, GL_BGR, BytesOf<uint16_t>({0xA9C5}), {40, 56, 168, 0}},
      {"5_6_5_REV", GL_UNSIGNED_SHORT_5_6_5_REV, GL_RGB, BytesOf<uint16_t>({0xA9C5}), {40, 56, 168, 0}},
      {"5_5_5_1", GL_UNSIGNED_SHORT_5_5_5_1, GL_RGBA, BytesOf<uint16_t>({0xA9C5}), {128, 80, 112, 40}},
      {"1_5_5_5_REV", GL_UNSIGNED_SHORT_1_5_5_5_REV, GL_RGBA, BytesOf<uint16_t>({0xA9C5}), {40, 112, 80, 128}},
      {"10_10_10_2", GL_UNSIGNED_INT_10_10_10_2, GL_RGBA, BytesOf<uint32_t>({0xC01803FFu}), {255.75f, 128, 0.25f, 192}},
      {"2_10_10_10_REV BGRA", GL_UNSIGNED_INT_2_10_10_10_REV, GL_BGRA, BytesOf<uint32_t>({0xC01803FFu}),
       {0.25f, 128, 255.75f, 192}},
  };
  for (const Case& c : cases) {
    const TRGBAFloatPixel p = Unpack(c.type, c.format, c.word, 1, 1)[0];
    ExpectPixel(p, c.expected.R, c.expected.G, c.expected.B, c.expected.A, c.what);
  }
  // A packed type does not take a format of another shape.
  EXPECT_EQ(ConversionErrorOf([] { SourceDataSize(GL_RGBA, GL_UNSIGNED_SHORT_5_6_5, 1, 1); }), InvalidDataTypeMessage);
  // Sizing rejects a packed type paired with a format of the wrong shape. 3_3_2 is rejected with
  // RGB_INTEGER, although 5_6_5 unpacks with RGB_INTEGER above.
  EXPECT_EQ(ConversionErrorOf([] { SourceDataSize(GL_RGB_INTEGER, GL_UNSIGNED_BYTE_3_3_2, 1, 1); }),
            InvalidDataTypeMessage);
}

// Errors are observed through ConversionErrorOf as one of the library's message constants. The
// rest checks that sizes below 1 touch nothing, and how SourceDataSize counts bytes.
TEST(ConvertPixels, ErrorsAndEmptySizes) {
  const Bytes rgb = {1, 2, 3};
  Bytes out(8, 0xCD);
  // Bytes can be read but have no packer into 5_6_5, so the pair gives the unimplemented message
  // rather than the invalid one.
  EXPECT_EQ(ConversionErrorOf([&] {
              ConvertPixels(rgb.data(), out.data(), GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, GL_UNSIGNED_SHORT_5_6_5, 1, 1);
            }),
            UnimplementedConversionMessage);
  // A depth format is rejected as an invalid data type on either side, source here and destination
  // next.
  EXPECT_EQ(ConversionErrorOf([&] {
              ConvertPixels(rgb.data(), out.data(), GL_DEPTH_COMPONENT, GL_RGB, GL_UNSIGNED_BYTE, GL_UNSIGNED_BYTE, 1,
                            1);
            }),
            InvalidDataTypeMessage);
  EXPECT_EQ(ConversionErrorOf([&] {
              ConvertPixels(rgb.data(), out.data(), GL_RGB, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, GL_UNSIGNED_BYTE, 1,
                            1);
            }),
            InvalidDataTypeMessage);
  // The sRGB S3TC and 3DC rows neither read nor write; a type in no row.
  for (GLenum type :
       {GLenum(GL_COMPRESSED_SRGB_S3TC_DXT1_EXT), COMPRESSED_LUMINANCE_ALPHA_3DC_ATI, GLenum(GL_DOUBLE)}) {
    // None of these three source types has a reader, so each gives the unimplemented message even
    // with matching RGBA formats.
    EXPECT_EQ(ConversionErrorOf(
                  [&] { ConvertPixels(rgb.data(), out.data(), GL_RGBA, GL_RGBA, type, GL_UNSIGNED_BYTE, 1, 1); }),
              UnimplementedConversionMessage);
  }
  // Nothing is read or written for a size below 1.
  for (auto [w, h] : {std::pair{0, 4}, std::pair{4, 0}, std::pair{-1, 1}}) {
    // A null source can only pass if nothing is read. The unchanged 0xCD bytes checked after the
    // loop show nothing is written either, for widths and heights of 0 and −1.
    ConvertPixels(nullptr, out.data(), GL_RGB, GL_RGBA, GL_UNSIGNED_BYTE, GL_UNSIGNED_BYTE, w, h);
    // The test expects this destination type, unimplemented above, to pass for these sizes as
    // well.
    ConvertPixels(nullptr, out.data(), GL_RGB, GL_RGBA, GL_UNSIGNED_BYTE, GL_UNSIGNED_SHORT_5_6_5, w, h);
  }
  EXPECT_EQ(out, Bytes(8, 0xCD));
  // 3 × 2 pixels × 3 components × 2 bytes = 36.
  EXPECT_EQ(SourceDataSize(GL_RGB, GL_UNSIGNED_SHORT, 3, 2), 36u);
  // 5 × 5 rounds up to 2 × 2 blocks of 16 bytes, 64 bytes.
  EXPECT_EQ(SourceDataSize(GL_RGBA, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 5, 5), 64u);
  // A zero width gives zero bytes whatever the height.
  EXPECT_EQ(SourceDataSize(GL_RGBA, GL_UNSIGNED_BYTE, 0, 5), 0u);
}

// A large image is converted in bands on the pool: the same bytes as on one
// thread, for plain pixels and for block rows.
TEST(ConvertPixels, BandsOfALargeImage) {
  // A fixed seed, so a failure reproduces with the same bytes.
  std::mt19937 random(97);
  const int32_t width = 700, height = 401;
  Bytes rgb(size_t(width) * height * 3);
  for (auto& b : rgb) b = uint8_t(random());
  Bytes expected(size_t(width) * height * 4);
  // The reference is built by hand: each pixel's RGB is copied and alpha 255 appended.
  for (size_t p = 0; p < size_t(width) * height; ++p) {
    std::memcpy(&expected[4 * p], &rgb[3 * p], 3);
    expected[4 * p + 3] = 255;
  }
  Bytes pooled(expected.size());
  // Runs without the guard below, so the banded result is compared with the hand-made reference.
  ConvertPixels(rgb.data(), pooled.data(), GL_RGB, GL_RGBA, GL_UNSIGNED_BYTE, GL_UNSIGNED_BYTE, width, height);
  EXPECT_EQ(pooled, expected);

  // 300 is 75 blocks wide. 530 rows are 132 whole block rows plus 2 rows of a 133rd, so the image
  // ends inside a block row.
  const int32_t bw = 300, bh = 530;  // several bands, the last block row cut
  // SourceDataSize rounds up: 75 × 133 blocks × 16 bytes.
  Bytes blocks(SourceDataSize(GL_RGBA, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, bw, bh));
  for (auto& b : blocks) b = uint8_t(random());
  Bytes alone(size_t(bw) * bh * 4), onPool(alone.size());
  {
    // Within these braces FilsMax is set to 1, giving the one-thread result. The pooled call
    // follows after the guard's scope has closed.
    foundation::GardeContexteFoundation guard;
    foundation::ContexteFoundation().FilsMax = 1;
    ConvertPixels(blocks.data(), alone.data(), GL_RGBA, GL_RGBA, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_UNSIGNED_BYTE,
                  bw, bh);
  }
  ConvertPixels(blocks.data(), onPool.data(), GL_RGBA, GL_RGBA, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_UNSIGNED_BYTE,
                bw, bh);
  EXPECT_EQ(alone, onPool);
  // The unpacked floats of the whole image must equal the packed bytes exactly, so the DXT5 values
  // are whole numbers in 0..255 that pack unchanged. The last texel lies in the cut block row.
  const auto whole = Unpack(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_RGBA, blocks, bw, bh);
  const size_t last = whole.size() - 1;
  ExpectPixel(whole[last], alone[4 * last], alone[4 * last + 1], alone[4 * last + 2], alone[4 * last + 3],
              "the last texel, in the last band");
}

// ---------------------------------------------------------------------------
// Blocks.

namespace {

// A colour block: endpoints c0, c1 and the 2-bit indices.
Bytes ColorBlock(uint16_t c0, uint16_t c1, uint32_t indices) {
  // Eight bytes: c0 and c1 as 16-bit 5_6_5 colours, then 32 bits of indices. Each texel takes 2
  // bits, row by row, texel 0 in the lowest bits.
  Bytes b(8);
  std::memcpy(&b[0], &c0, 2);
  std::memcpy(&b[2], &c1, 2);
  std::memcpy(&b[4], &indices, 4);
  return b;
}

// An alpha block: endpoints and texel t taking index t mod 8.
Bytes AlphaBlock(uint8_t a0, uint8_t a1) {
  // Two endpoint bytes, then two groups of 24 bits, each holding 3-bit indices for eight texels,
  // texel 0 lowest.
  Bytes b = {a0, a1};
  // The same 24 bits are written for rows 0–1 and rows 2–3, so texel t gets index t mod 8.
  for (int group = 0; group < 2; ++group) {
    uint32_t bits = 0;
    // Index i sits at bit 3i: i = 1 sets bit 3, and i = 7 sets bits 21 to 23. The three bytes go
    // out low byte first.
    for (uint32_t i = 0; i < 8; ++i) bits |= i << (3 * i);
    b.push_back(uint8_t(bits));
    b.push_back(uint8_t(bits >> 8));
    b.push_back(uint8_t(bits >> 16));
  }
  return b;
}

// Takes the first argument by value, so the caller's bytes stay as they were.
Bytes Join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Texels 0, 1, 2, 3 of each row take indices 0, 1, 2, 3.
constexpr uint32_t IndicesByColumn = 0xE4E4E4E4u;

}  // namespace

// 0xF800 is red 31 in 5 bits, widened to 31 × 8 = 248.
TEST(DecodeBlocks, ColorBlocks) {
  // One colour: indices 0 to 2 opaque red, index 3 transparent red.
  auto red = Unpack(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, GL_RGBA, ColorBlock(0xF800, 0xF800, IndicesByColumn), 4, 4);
  // Equal endpoints select DXT1's three-colour mode, whose index 3 is transparent in the RGBA
  // form.
  for (int t = 0; t < 16; ++t) ExpectPixel(red[t], 248, 0, 0, t % 4 == 3 ? 0 : 255, "red " + std::to_string(t));

  struct Case {
    const char* what;
    GLenum type;
    Bytes block;
    TRGBAFloatPixel palette[4];
  };
  // c0 0xF800 > c1 0x001F selects four colours. Index 2 = 2 × 248 / 3 = 165.3 → 165 and index 3 =
  // 248 / 3 = 82.7 → 83, rounded to nearest.
  const Bytes fourColors = ColorBlock(0xF800, 0x001F, IndicesByColumn);
  // Swapped endpoints, c0 < c1, select three colours in DXT1. Index 2 is the half, 124, and index
  // 3 keeps an interpolated colour (165, 0, 83) with alpha 0. DXT3 and DXT5 ignore the order and
  // use four colours.
  const Bytes threeColors = ColorBlock(0x001F, 0xF800, IndicesByColumn);
  // Each 16-bit row gives its four texels the 4-bit alphas 0, 1, 3 and 15, low nibble first. These
  // are widened × 17 to 0, 17, 51 and 255.
  Bytes explicitAlpha = BytesOf<uint16_t>({0xF310, 0xF310, 0xF310, 0xF310});
  const Case cases[] = {
      {"DXT1 four colours", GL_COMPRESSED_RGB_S3TC_DXT1_EXT, fourColors,
       {{248, 0, 0, 255}, {0, 0, 248, 255}, {165, 0, 83, 255}, {83, 0, 165, 255}}},
      {"DXT1 three colours", GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, threeColors,
       {{0, 0, 248, 255}, {248, 0, 0, 255}, {124, 0, 124, 255}, {165, 0, 83, 0}}},
      {"DXT3 always four colours, nibble × 17", GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, Join(explicitAlpha, threeColors),
       {{0, 0, 248, 0}, {248, 0, 0, 17}, {83, 0, 165, 51}, {165, 0, 83, 255}}},
      {"DXT5 always four colours", GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, Join({9, 9, 0, 0, 0, 0, 0, 0}, threeColors),
       {{0, 0, 248, 9}, {248, 0, 0, 9}, {83, 0, 165, 9}, {165, 0, 83, 9}}},
  };
  // Every row of the block repeats the four indices, so texel t takes palette entry t mod 4.
  for (const Case& c : cases) {
    const auto texels = Unpack(c.type, GL_RGBA, c.block, 4, 4);
    for (int t = 0; t < 16; ++t) {
      const TRGBAFloatPixel& e = c.palette[t % 4];
      ExpectPixel(texels[t], e.R, e.G, e.B, e.A, std::string(c.what) + " texel " + std::to_string(t));
    }
  }
}

TEST(DecodeBlocks, AlphaBlocks) {
  struct Case {
    const char* what;
    GLenum type;
    Bytes block;
    float values[8];
    int channel;    // where the first value goes (0 red, 3 alpha)
    // Signed forms take 127 as their constant alpha, unsigned ones 255. Signed palettes truncate
    // toward zero and are then doubled: (4 × −101 + 50) / 5 = −70.8 → −70 → −140. Indices 6 and 7
    // give −127 and 127, doubled to −254 and 254.
    float opaque;   // the constant alpha, or −1 when alpha is decoded
  };
  const Bytes colors = ColorBlock(0, 0, 0);
  // DXT5 rounds: (6 × 200 + 100) / 7 = 185.7 → 186 and (5 × 200 + 2 × 100) / 7 = 171.4 → 171;
  // LATC1 truncates the first to 185. With a0 ≤ a1 there are five steps: (4 × 100 + 200) / 5 =
  // 120, then 140, 160 and 180, with indices 6 and 7 giving 0 and 255.
  const Case cases[] = {
      {"DXT5 a0 > a1", GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, Join(AlphaBlock(200, 100), colors),
       {200, 100, 186, 171, 157, 143, 129, 114}, 3, -1},
      {"DXT5 a0 <= a1", GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, Join(AlphaBlock(100, 200), colors),
       {100, 200, 120, 140, 160, 180, 0, 255}, 3, -1},
      {"LATC1 without rounding", GL_COMPRESSED_LUMINANCE_LATC1_EXT, AlphaBlock(200, 100),
       {200, 100, 185, 171, 157, 142, 128, 114}, 0, 255},
      {"RGTC1 a0 <= a1", GL_COMPRESSED_RED_RGTC1, AlphaBlock(100, 200), {100, 200, 120, 140, 160, 180, 0, 255}, 0, 255},
      // −101 and 50: the divisions truncate toward zero; doubled outputs.
      {"signed RGTC1", GL_COMPRESSED_SIGNED_RED_RGTC1, AlphaBlock(uint8_t(-101), 50),
       {-202, 100, -140, -80, -20, 38, -254, 254}, 0, 127},
      {"signed LATC1 a0 > a1", GL_COMPRESSED_SIGNED_LUMINANCE_LATC1_EXT, AlphaBlock(50, uint8_t(-101)),
       {100, -202, 56, 12, -28, -72, -114, -158}, 0, 127},
  };
  for (const Case& c : cases) {
    const auto texels = Unpack(c.type, GL_RGBA, c.block, 4, 4);
    for (int t = 0; t < 16; ++t) {
      const TRGBAFloatPixel& p = texels[t];
      // The values repeat every eight texels, following AlphaBlock's index t mod 8.
      const float v = c.values[t % 8];
      const std::string what = std::string(c.what) + " texel " + std::to_string(t);
      // For DXT5 only alpha is decoded from the alpha block, so the colour channels are not
      // checked.
      if (c.channel == 3) {
        EXPECT_EQ(p.A, v) << what;
      } else if (c.type == GL_COMPRESSED_LUMINANCE_LATC1_EXT || c.type == GL_COMPRESSED_SIGNED_LUMINANCE_LATC1_EXT) {
        ExpectPixel(p, v, v, v, c.opaque, what);
      } else {
        ExpectPixel(p, v, 0, 0, c.opaque, what);
      }
    }
  }
  // The two-block forms: the second block gives alpha (LATC2) or green
  // (RGTC2).
  const Bytes two = Join(AlphaBlock(10, 20), AlphaBlock(30, 40));
  // Texel 0 takes index 0 in both blocks, so a 1 × 1 image reads each block's first endpoint: 10
  // and 30, doubled to 20 and 60 by the signed forms. Where the second block is green, alpha is
  // 127 when signed and 255 when unsigned.
  ExpectPixel(Unpack(GL_COMPRESSED_LUMINANCE_ALPHA_LATC2_EXT, GL_RGBA, two, 1, 1)[0], 10, 10, 10, 30, "LATC2");
  ExpectPixel(Unpack(GL_COMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2_EXT, GL_RGBA, two, 1, 1)[0], 20, 20, 20, 60,
              "signed LATC2");
  ExpectPixel(Unpack(GL_COMPRESSED_RG_RGTC2, GL_RGBA, two, 1, 1)[0], 10, 30, 0, 255, "RGTC2");
  ExpectPixel(Unpack(GL_COMPRESSED_SIGNED_RG_RGTC2, GL_RGBA, two, 1, 1)[0], 20, 60, 0, 127, "signed RGTC2");
}

// Blocks cover the image from the top left: a 2 × 2 image keeps its block's
// top-left texels; a 5 × 5 image reads 2 × 2 blocks, left to right, top to
// bottom.
TEST(DecodeBlocks, ImagesNotMadeOfWholeBlocks) {
  // Indices 0xFFFFE4E4: rows 0 and 1 run 0, 1, 2, 3 and rows 2 and 3 all take index 3. Only the
  // top-left 2 × 2 texels, red then blue in each row, may appear.
  const auto small = Unpack(GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_RGB,
                            ColorBlock(0xF800, 0x001F, 0xFFFF0000u | 0x0000E4E4u), 2, 2);
  ExpectPixel(small[0], 248, 0, 0, 255, "(0, 0)");
  ExpectPixel(small[1], 0, 0, 248, 255, "(1, 0)");
  // The 2 × 2 image is stored two texels per row, so element 2 is (0, 1).
  ExpectPixel(small[2], 248, 0, 0, 255, "(0, 1)");
  ExpectPixel(small[3], 0, 0, 248, 255, "(1, 1)");

  // Red, green, blue and white in 5_6_5; green widens to 63 × 4 = 252.
  const uint16_t colors[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
  Bytes blocks;
  // Equal endpoints with all indices 0 make every texel of a block its endpoint colour.
  for (uint16_t c : colors) blocks = Join(blocks, ColorBlock(c, c, 0));
  // A 5 × 5 image needs 2 × 2 blocks of 8 bytes, 32 bytes.
  ASSERT_EQ(SourceDataSize(GL_RGB, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 5, 5), blocks.size());
  const auto image = Unpack(GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_RGB, blocks, 5, 5);
  ExpectPixel(image[0], 248, 0, 0, 255, "first block");
  // Element 4 is (4, 0), in the second block; 5 × 4 = 20 is (0, 4), in the third; 24 is (4, 4), in
  // the fourth.
  ExpectPixel(image[4], 0, 252, 0, 255, "second block");
  ExpectPixel(image[5 * 4], 0, 0, 248, 255, "third block");
  ExpectPixel(image[24], 248, 252, 248, 255, "fourth block");
}

// Mesa's decoders as the oracle: random blocks uploaded to llvmpipe and read
// back as RGBA bytes.  Mesa widens the 5- and 6-bit endpoints by copying
// their high bits where this decoder does not, so colours may differ by 7
// (5 bits) or 3 (6 bits) and one more for the interpolation's rounding.  In
// the three-colour DXT1 mode Mesa makes index 3 black where this decoder
// keeps the interpolated colour; both make it transparent, so only alpha
// is compared there.  Mesa scales signed values by 255/127 where this
// decoder doubles them, reads them back clamped at 0, and its signed
// palettes may differ from these by one step (these truncate toward zero):
// up to 3 apart on the 0..255 scale.
TEST(DecodeBlocks, AgreeWithMesa) {
  // Skips the test when no headless context can be made.
  GL_HEADLESS_OR_SKIP(context);
  struct Format {
    GLenum type;
    const char* extension;
    // Bound on the absolute difference per channel, on the 0..255 scale: 8 and 4 for 5- and 6-bit
    // colour, 1 for unsigned interpolated channels, 3 for signed ones, and 0 for exact.
    int tolerance[4];  // −1: channel not compared
  };
  const Format formats[] = {
      {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, "GL_EXT_texture_compression_s3tc", {8, 4, 8, 0}},
      {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, "GL_EXT_texture_compression_s3tc", {8, 4, 8, 0}},
      {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, "GL_EXT_texture_compression_s3tc", {8, 4, 8, 0}},
      {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, "GL_EXT_texture_compression_s3tc", {8, 4, 8, 1}},
      {GL_COMPRESSED_RED_RGTC1, "GL_ARB_texture_compression_rgtc", {1, 0, 0, 0}},
      {GL_COMPRESSED_SIGNED_RED_RGTC1, "GL_ARB_texture_compression_rgtc", {3, 0, 0, -1}},
      {GL_COMPRESSED_RG_RGTC2, "GL_ARB_texture_compression_rgtc", {1, 1, 0, 0}},
      {GL_COMPRESSED_SIGNED_RG_RGTC2, "GL_ARB_texture_compression_rgtc", {3, 3, 0, -1}},
      {GL_COMPRESSED_LUMINANCE_LATC1_EXT, "GL_EXT_texture_compression_latc", {1, -1, -1, 0}},
      {GL_COMPRESSED_LUMINANCE_ALPHA_LATC2_EXT, "GL_EXT_texture_compression_latc", {1, -1, -1, 1}},
      {GL_COMPRESSED_SIGNED_LUMINANCE_LATC1_EXT, "GL_EXT_texture_compression_latc", {3, -1, -1, -1}},
  };
  std::mt19937 random(98);
  // Three blocks by two, so block order across rows is compared too.
  const int32_t width = 12, height = 8;  // three blocks by two
  int compared = 0;
  for (const Format& f : formats) {
    // Formats whose extension the driver lacks are skipped and not counted.
    if (!epoxy_has_gl_extension(f.extension)) continue;
    ++compared;
    Bytes blocks(SourceDataSize(GL_RGBA, f.type, width, height));
    for (auto& b : blocks) b = uint8_t(random());
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The random bytes are uploaded unchanged, so Mesa decodes the same blocks as ConvertPixels
    // below.
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, f.type, width, height, 0, GLsizei(blocks.size()), blocks.data());
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << std::hex << f.type;
    Bytes mesa(size_t(width) * height * 4);
    // Rows come back without padding, matching the tight width × 4 layout ConvertPixels writes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, mesa.data());
    glDeleteTextures(1, &texture);
    Bytes ours(mesa.size());
    ConvertPixels(blocks.data(), ours.data(), GL_RGBA, GL_RGBA, f.type, GL_UNSIGNED_BYTE, width, height);
    for (size_t p = 0; p < size_t(width) * height; ++p) {
      // Index 3 of the three-colour mode: transparent here, black and
      // opaque in Mesa's reading of the RGB code.
      const bool dxt1 = f.type == GL_COMPRESSED_RGB_S3TC_DXT1_EXT || f.type == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
      // Only a DXT1 texel whose alpha here is 0 is taken as index 3 of the three-colour mode.
      const bool transparent = dxt1 && ours[4 * p + 3] == 0;
      for (int c = 0; c < 4; ++c) {
        // Channels marked −1 are skipped. For such a texel the colour is skipped too, and for RGB
        // DXT1 the alpha as well, since Mesa reads it as opaque.
        if (f.tolerance[c] < 0 || (transparent && (c < 3 || f.type == GL_COMPRESSED_RGB_S3TC_DXT1_EXT))) continue;
        EXPECT_NEAR(ours[4 * p + c], mesa[4 * p + c], f.tolerance[c])
            << std::hex << f.type << std::dec << " texel " << p << " channel " << c;
      }
    }
  }
  // Fails when every format was skipped, so the test cannot pass without comparing anything.
  EXPECT_GT(compared, 0) << "llvmpipe offers S3TC and RGTC";
}
