/*
 * Implements the graphic classes over the platform picture port. Loading and saving go through the
 * port's decoder and encoder. Each graphic converts between the port's 32-bit (b, g, r, a) rows
 * and its own storage in SetPicture and Picture: the bitmap keeps 3 or 4 bytes per pixel in
 * 4-byte-aligned rows, the PNG image splits colour from alpha, and the decoded graphic keeps the
 * port's picture as it is. TPicture owns one graphic, cloned or taken over, and calls OnChange
 * after each replacement.
 */
#include "gl/materials/graphics.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "gl/core/exceptions.h"
#include "gl/core/utils.h"

namespace gl {

// --- Graphic ------------------------------------------------------------------------

bool TGraphic::LoadFromBytes(const uint8_t* data, size_t size, std::string& error) {
  auto picture = platform::Pictures::Current().Decode(data, size, error);
  if (!picture) return false;
  SetPicture(*picture);
  return true;
}

bool TGraphic::LoadFromFile(const std::string& fileName, std::string& error) {
  auto picture = platform::Pictures::Current().DecodeFile(fileName, error);
  if (!picture) return false;
  SetPicture(*picture);
  return true;
}

bool TGraphic::SaveToBytes(std::vector<uint8_t>& bytes) const {
  return platform::Pictures::Current().Encode(Picture(), Encoding(), bytes);
}

bool TGraphic::SaveToFile(const std::string& fileName) const {
  std::vector<uint8_t> bytes;
  if (!SaveToBytes(bytes)) return false;
  // Encoding finishes before the file is touched, so an encoding failure returns false and writes
  // nothing.
  WriteBytesToFile(fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return true;
}

void TGraphic::Assign(const TPersistent* source) {
  // Any graphic class is accepted, because the pixels pass through the 32-bit port picture; the
  // receiver keeps its own class.
  if (const auto* graphic = dynamic_cast<const TGraphic*>(source)) {
    SetPicture(graphic->Picture());
    return;
  }
  TPersistent::Assign(source);
}

// --- Bitmap -------------------------------------------------------------------------

TBitmap::TBitmap(int32_t width, int32_t height, TPixelFormat format) : width_(width), height_(height), format_(format) {
  Allocate();
}

void TBitmap::Allocate() {
  // Negative sizes are clamped to 0, which gives an empty buffer.
  Assert(format_ == TPixelFormat::pf24bit || format_ == TPixelFormat::pf32bit);
  width_ = std::max(width_, 0);
  height_ = std::max(height_, 0);
  // Rows are padded to a multiple of 4 bytes: a width of 5 at 24 bits is 15 bytes, rounded up to
  // 16.
  stride_ = (size_t(width_) * size_t(BitsPerPixelOf(format_) / 8) + 3) / 4 * 4;
  bits_.assign(stride_ * size_t(height_), 0);
}

void TBitmap::SetSize(int32_t width, int32_t height) {
  width_ = width;
  height_ = height;
  Allocate();
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == format_) return;
  // The pixels are taken out in the old format before format_ changes, then rewritten through
  // SetPicture.
  const platform::DecodedPicture picture = Picture();
  format_ = format;
  SetPicture(picture);
}

uint32_t TBitmap::PixelColour(int32_t x, int32_t y) const {
  const uint8_t* p = ScanLine(y) + size_t(x) * size_t(BitsPerPixelOf(format_) / 8);
  // Stored bytes are (b, g, r), and p[2] (red) goes to the low byte: stored bytes 0x10, 0x20, 0x30
  // read as 0x102030.
  return p[2] | p[1] << 8 | uint32_t(p[0]) << 16;
}

void TBitmap::SetPixelColour(int32_t x, int32_t y, uint32_t colour) {
  uint8_t* p = ScanLine(y) + size_t(x) * size_t(BitsPerPixelOf(format_) / 8);
  // This is the inverse of PixelColour: the low byte (red) goes to p[2].
  p[0] = uint8_t(colour >> 16);
  p[1] = uint8_t(colour >> 8);
  p[2] = uint8_t(colour);
}

void TBitmap::SetPicture(const platform::DecodedPicture& picture) {
  // The format only widens here. A 24-bit bitmap becomes 32-bit for a source with alpha or of 32
  // bits, and a 32-bit bitmap stays 32-bit.
  if (picture.HasAlpha || picture.SourceBitsPerPixel == 32) format_ = TPixelFormat::pf32bit;
  width_ = picture.Width;
  height_ = picture.Height;
  Allocate();
  const size_t bytes = size_t(BitsPerPixelOf(format_) / 8);
  for (int32_t y = 0; y < height_; ++y) {
    // Source rows are packed at 4 bytes per pixel. The first 3 or 4 bytes of each pixel are
    // copied, so alpha is dropped at 24 bits.
    const uint8_t* from = picture.Pixels.data() + size_t(y) * size_t(width_) * 4;
    uint8_t* to = ScanLine(y);
    for (int32_t x = 0; x < width_; ++x, from += 4, to += bytes) std::memcpy(to, from, bytes);
  }
}

platform::DecodedPicture TBitmap::Picture() const {
  platform::DecodedPicture picture;
  picture.Width = width_;
  picture.Height = height_;
  picture.SourceBitsPerPixel = BitsPerPixelOf(format_);
  picture.HasAlpha = HasAlpha();
  picture.Format = "bmp";
  picture.Pixels.resize(size_t(width_) * size_t(height_) * 4);
  const size_t bytes = size_t(BitsPerPixelOf(format_) / 8);
  for (int32_t y = 0; y < height_; ++y) {
    const uint8_t* from = ScanLine(y);
    uint8_t* to = picture.Pixels.data() + size_t(y) * size_t(width_) * 4;
    for (int32_t x = 0; x < width_; ++x, from += bytes, to += 4) {
      std::memcpy(to, from, 3);
      // A 24-bit bitmap has no alpha byte, so each of its pixels reads as opaque.
      to[3] = bytes == 4 ? from[3] : 255;
    }
  }
  return picture;
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
  auto copy = std::make_unique<TBitmap>();
  copy->width_ = width_;
  copy->height_ = height_;
  copy->format_ = format_;
  copy->stride_ = stride_;
  copy->bits_ = bits_;
  return copy;
}

void TBitmap::StretchDraw(const TGraphic& graphic) {
  const platform::DecodedPicture picture = graphic.Picture();
  // An empty source draws nothing and leaves the pixels as they were.
  if (picture.Width <= 0 || picture.Height <= 0) return;
  const size_t bytes = size_t(BitsPerPixelOf(format_) / 8);
  for (int32_t y = 0; y < height_; ++y) {
    // Nearest pixel by truncation: a 4-row bitmap drawn from a 2-row picture takes rows 0, 0, 1, 1
    // (y × 2 / 4). The 64-bit product keeps large sizes from overflowing.
    const auto sy = int32_t(int64_t(y) * picture.Height / height_);
    uint8_t* to = ScanLine(y);
    for (int32_t x = 0; x < width_; ++x, to += bytes) {
      const auto sx = int32_t(int64_t(x) * picture.Width / width_);
      // Copies 3 or 4 bytes of the source's 4-byte pixel, matching the bitmap's depth.
      std::memcpy(to, picture.Pixels.data() + (size_t(sy) * size_t(picture.Width) + size_t(sx)) * 4, bytes);
    }
  }
}

// --- PNG image ----------------------------------------------------------------------

uint32_t TPngImage::Pixels(int32_t x, int32_t y) const {
  const uint8_t* p = ScanLine(y) + size_t(x) * 3;
  return p[2] | p[1] << 8 | uint32_t(p[0]) << 16;
}

void TPngImage::Resize(int32_t width, int32_t height) {
  // The fresh buffers start at zero, so pixels outside the old size are black and transparent.
  // Only the overlapping w × h corner is copied.
  std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3, 0), alpha(size_t(width) * size_t(height), 0);
  const int32_t w = std::min(width, width_), h = std::min(height, height_);
  for (int32_t y = 0; y < h; ++y) {
    std::memcpy(rgb.data() + size_t(y) * size_t(width) * 3, ScanLine(y), size_t(w) * 3);
    std::memcpy(alpha.data() + size_t(y) * size_t(width), AlphaScanLine(y), size_t(w));
  }
  width_ = width;
  height_ = height;
  rgb_ = std::move(rgb);
  alpha_ = std::move(alpha);
}

void TPngImage::SetPicture(const platform::DecodedPicture& picture) {
  width_ = picture.Width;
  height_ = picture.Height;
  // The colour type follows only the source's alpha flag, not its bit depth; without alpha every
  // pixel gets 255.
  colorType_ = picture.HasAlpha ? 6 : 2;
  const size_t count = size_t(width_) * size_t(height_);
  rgb_.resize(count * 3);
  alpha_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    std::memcpy(&rgb_[i * 3], &picture.Pixels[i * 4], 3);
    alpha_[i] = picture.HasAlpha ? picture.Pixels[i * 4 + 3] : 255;
  }
}

platform::DecodedPicture TPngImage::Picture() const {
  platform::DecodedPicture picture;
  picture.Width = width_;
  picture.Height = height_;
  picture.SourceBitsPerPixel = HasAlpha() ? 32 : 24;
  picture.HasAlpha = HasAlpha();
  picture.Format = "png";
  const size_t count = size_t(width_) * size_t(height_);
  picture.Pixels.resize(count * 4);
  for (size_t i = 0; i < count; ++i) {
    std::memcpy(&picture.Pixels[i * 4], &rgb_[i * 3], 3);
    picture.Pixels[i * 4 + 3] = alpha_[i];
  }
  return picture;
}

std::unique_ptr<TGraphic> TPngImage::Clone() const {
  auto copy = std::make_unique<TPngImage>();
  copy->width_ = width_;
  copy->height_ = height_;
  copy->colorType_ = colorType_;
  copy->rgb_ = rgb_;
  copy->alpha_ = alpha_;
  return copy;
}

std::unique_ptr<TGraphic> TDecodedGraphic::Clone() const {
  auto copy = std::make_unique<TDecodedGraphic>();
  copy->picture_ = picture_;
  return copy;
}

const TGraphicClass* BitmapGraphicClass() {
  // A function-local static gives each class one address that lasts for the program's life, so the
  // extension registry can keep the pointer.
  static const TGraphicClass c{"TBitmap", [] { return std::unique_ptr<TGraphic>(new TBitmap()); }};
  return &c;
}
const TGraphicClass* PngGraphicClass() {
  static const TGraphicClass c{"TPngImage", [] { return std::unique_ptr<TGraphic>(new TPngImage()); }};
  return &c;
}
const TGraphicClass* DecodedGraphicClass() {
  static const TGraphicClass c{"TDecodedGraphic", [] { return std::unique_ptr<TGraphic>(new TDecodedGraphic()); }};
  return &c;
}

// --- Picture ------------------------------------------------------------------------

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

void TPicture::SetGraphic(const TGraphic* graphic) {
  // The picture owns a clone and never the caller's graphic; nullptr empties it.
  graphic_ = graphic ? graphic->Clone() : nullptr;
  Changed();
}

void TPicture::TakeGraphic(std::unique_ptr<TGraphic> graphic) {
  graphic_ = std::move(graphic);
  Changed();
}

// nullptr is checked first so that it clears instead of reaching the base Assign. A TPicture is
// tested before a TGraphic.
void TPicture::Assign(const TPersistent* source) {
  if (!source) {
    SetGraphic(nullptr);
  } else if (const auto* picture = dynamic_cast<const TPicture*>(source)) {
    SetGraphic(picture->Graphic());
  } else if (const auto* graphic = dynamic_cast<const TGraphic*>(source)) {
    SetGraphic(graphic);
  } else {
    TPersistent::Assign(source);
  }
}

}  // namespace gl
