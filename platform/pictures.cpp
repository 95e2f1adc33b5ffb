/*
 * Resolves the picture port and implements the scripted one. Current falls back to a file-local
 * ScriptedPictures while the platform context holds no installed port. Install swaps the context's
 * pointer and returns the previous one, so a scope can put it back. Decode reads a BMP's headers
 * at fixed little-endian offsets, refuses anything but 24-bit or 32-bit files (uncompressed, or
 * with the usual masks), then copies the rows into top-first four-byte pixels. EncodeBmp writes
 * the reverse layout, bottom row first, and Encode accepts only the BMP encoding.
 */
#include "platform/pictures.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/contexte_platform.h"

namespace platform {

namespace {
// Serves every caller of Current while nothing is installed, so its Decodes and Encodes counters
// accumulate across all of them.
ScriptedPictures fallback;
}  // namespace

Pictures& Pictures::Current() {
  auto* installed = ContextePlatform().CurrentPictures;
  return installed ? *installed : fallback;
}

// The pointer is only stored, not owned, so the caller keeps p alive while it is installed;
// installing nullptr makes Current return the fallback again.
Pictures* Pictures::Install(Pictures* p) {
  Pictures* previous = ContextePlatform().CurrentPictures;
  ContextePlatform().CurrentPictures = p;
  return previous;
}

namespace {

// Little-endian reads and writes; the top byte is widened to uint32_t before the shift so that a
// byte of 0x80 or more does not reach the sign bit of an int.
uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;
constexpr size_t kInfoHeaderV4 = 108;
constexpr uint32_t kBitFields = 3;
// Red, green, blue and alpha of a 32-bit pixel (b, g, r, a).
constexpr uint32_t kMasks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};

}  // namespace

std::optional<DecodedPicture> ScriptedPictures::DecodeFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  // The whole file is read into memory and handed to Decode, which does the counting, so a file
  // decode counts once.
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return Decode(bytes.data(), bytes.size(), error);
}

std::optional<DecodedPicture> ScriptedPictures::Decode(const uint8_t* data, size_t size, std::string& error) {
  ++Decodes;
  // At least 54 bytes, so every header field read below, up to offset 34, lies inside the buffer.
  if (size < kFileHeader + kInfoHeader || data[0] != 'B' || data[1] != 'M') {
    error = "not a BMP file";
    return std::nullopt;
  }
  const uint32_t pixelsAt = U32(data + 10);
  const uint32_t infoSize = U32(data + 14);
  const auto width = int32_t(U32(data + 18));
  const auto rawHeight = int32_t(U32(data + 22));
  const int bits = U16(data + 28);
  const uint32_t compression = U32(data + 30);
  // Bit fields only as the usual masks of 32-bit pixels (alpha included
  // from a version 4 header on).
  bool masked = false;
  // The three colour masks follow the 40-byte info header at offset 54; the size test keeps reads
  // up to offset 70 inside the buffer, and the alpha mask at 66 is read only once masked is true.
  if (compression == kBitFields && bits == 32 && infoSize >= 56 && kFileHeader + 56 <= size) {
    masked = U32(data + 54) == kMasks[0] && U32(data + 58) == kMasks[1] && U32(data + 62) == kMasks[2];
  }
  // The fourth byte of a plain 32-bit pixel is no alpha.
  const bool alpha = masked && U32(data + 66) == kMasks[3];
  // INT32_MIN is refused before std::abs, whose result would not fit in an int32_t.
  if (infoSize < kInfoHeader || (bits != 24 && bits != 32) || (compression != 0 && !masked) || width <= 0 || rawHeight == 0 ||
      rawHeight == INT32_MIN || width > kMaxPictureSide || std::abs(rawHeight) > kMaxPictureSide) {
    error = "unsupported BMP header";
    return std::nullopt;
  }
  const int32_t height = std::abs(rawHeight);
  // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes and are stored
  // in 16.
  const size_t stride = (size_t(width) * size_t(bits / 8) + 3) / 4 * 4;
  // The bytes after the pixel offset must hold height whole rows, padding included; dividing
  // avoids forming the product stride × height.
  if (pixelsAt > size || (size - pixelsAt) / stride < size_t(height)) {
    error = "truncated BMP file";
    return std::nullopt;
  }
  DecodedPicture picture;
  picture.Width = width;
  picture.Height = height;
  picture.SourceBitsPerPixel = bits;
  picture.HasAlpha = alpha;
  picture.Format = "bmp";
  picture.Pixels.resize(size_t(width) * size_t(height) * 4);
  for (int32_t y = 0; y < height; ++y) {
    // Rows are stored bottom up unless the height is negative.
    const int32_t fileRow = rawHeight > 0 ? height - 1 - y : y;
    const uint8_t* from = data + pixelsAt + size_t(fileRow) * stride;
    uint8_t* to = picture.Pixels.data() + size_t(y) * size_t(width) * 4;
    for (int32_t x = 0; x < width; ++x, to += 4) {
      // Both layouts store b, g, r first, so three bytes copy straight across; the source then
      // advances 3 or 4 bytes a pixel.
      std::memcpy(to, from, 3);
      to[3] = alpha ? from[3] : 255;
      from += bits / 8;
    }
  }
  return picture;
}

bool EncodeBmp(const DecodedPicture& picture, std::vector<uint8_t>& bytes) {
  if (picture.Width <= 0 || picture.Height <= 0 ||
      picture.Pixels.size() != size_t(picture.Width) * size_t(picture.Height) * 4) {
    return false;
  }
  // A picture with alpha gets the 108-byte version 4 header with the masks Decode recognises, so
  // it decodes back with HasAlpha set.
  const int bits = picture.HasAlpha ? 32 : 24;
  const size_t info = picture.HasAlpha ? kInfoHeaderV4 : kInfoHeader;
  const size_t stride = (size_t(picture.Width) * size_t(bits / 8) + 3) / 4 * 4;
  const size_t total = kFileHeader + info + stride * size_t(picture.Height);
  // BMP sizes are 32-bit fields, so a larger file is refused rather than written with a wrapped
  // size.
  if (total > UINT32_MAX) return false;
  bytes.clear();
  bytes.reserve(total);
  bytes.push_back('B');
  bytes.push_back('M');
  Put32(bytes, uint32_t(total));
  Put32(bytes, 0);
  Put32(bytes, uint32_t(kFileHeader + info));
  Put32(bytes, uint32_t(info));
  Put32(bytes, uint32_t(picture.Width));
  // A positive height marks rows stored bottom up, which the row loop below produces.
  Put32(bytes, uint32_t(picture.Height));
  Put16(bytes, 1);
  Put16(bytes, uint16_t(bits));
  Put32(bytes, picture.HasAlpha ? kBitFields : 0);
  // Image size, both resolutions and both colour counts are left zero.
  for (int i = 0; i < 5; ++i) Put32(bytes, 0);
  if (picture.HasAlpha) {
    for (const uint32_t mask : kMasks) Put32(bytes, mask);
    Put32(bytes, 0x73524742);  // "sRGB"
    // Zero-fills the rest of the version 4 header up to the pixel offset written above.
    bytes.resize(kFileHeader + info, 0);
  }
  for (int32_t y = picture.Height - 1; y >= 0; --y) {
    const uint8_t* from = picture.Pixels.data() + size_t(y) * size_t(picture.Width) * 4;
    const size_t start = bytes.size();
    // With 24 bits only b, g, r are copied and the alpha byte is dropped; the resize then pads the
    // row to stride with zeros.
    for (int32_t x = 0; x < picture.Width; ++x, from += 4) bytes.insert(bytes.end(), from, from + bits / 8);
    bytes.resize(start + stride, 0);
  }
  return true;
}

// Every call is counted, including PNG requests, which return false without touching bytes.
bool ScriptedPictures::Encode(const DecodedPicture& picture, PictureEncoding encoding, std::vector<uint8_t>& bytes) {
  ++Encodes;
  return encoding == PictureEncoding::Bmp && EncodeBmp(picture, bytes);
}

}  // namespace platform
