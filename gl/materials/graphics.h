#pragma once
// The pictures the engine's images are made from, as small values over the
// picture port (platform/pictures.h): a graphic of some class, the bitmap
// (24 or 32 bits, rows of (b, g, r[, a]) top row first, each row padded to
// 4 bytes), the PNG image (its colour type, rows of (b, g, r) and a row of
// alpha), a picture of any other format decoded whole, and the picture that
// holds one graphic and tells its owner when it changes.  Colours are
// converted at this boundary only: a Windows colour has red in its low byte.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gl/core/classes.h"
#include "gl/core/utils.h"
#include "platform/pictures.h"

namespace gl {

class TGraphic;

// A graphic class: its name and a way to make an empty one.
struct TGraphicClass {
  std::string Name;
  std::function<std::unique_ptr<TGraphic>()> Create;
};

class TGraphic : public TPersistent {
 public:
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual bool HasAlpha() const = 0;
  bool Empty() const { return Width() == 0 || Height() == 0; }
  // Takes the decoded picture (its size and pixels).
  virtual void SetPicture(const platform::DecodedPicture& picture) = 0;
  // The pixels as 32-bit rows (b, g, r, a), top row first.
  virtual platform::DecodedPicture Picture() const = 0;
  // The format a saved graphic is written in.
  virtual platform::PictureEncoding Encoding() const { return platform::PictureEncoding::Bmp; }
  virtual std::unique_ptr<TGraphic> Clone() const = 0;

  // Decodes a whole picture file held in bytes or read from a file through
  // the picture port; false, with the reason and the graphic unchanged,
  // when it cannot be read.
  bool LoadFromBytes(const uint8_t* data, size_t size, std::string& error);
  bool LoadFromFile(const std::string& fileName, std::string& error);
  // The picture file's bytes; false when the port cannot make them.
  bool SaveToBytes(std::vector<uint8_t>& bytes) const;
  // Written through a temporary file renamed over the target; raises
  // EFCreateError when the file cannot be written.
  bool SaveToFile(const std::string& fileName) const;

  void Assign(const TPersistent* source) override;
};

// A bitmap of 24 or 32 bits per pixel (pf24bit or pf32bit; any other
// format fails the assertion).
class TBitmap : public TGraphic {
 public:
  TBitmap() = default;
  TBitmap(int32_t width, int32_t height, TPixelFormat format);

  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  bool HasAlpha() const override { return format_ == TPixelFormat::pf32bit; }
  TPixelFormat PixelFormat() const { return format_; }
  // The size and pixel format; the pixels become black (alpha 0).
  void SetSize(int32_t width, int32_t height);
  void SetPixelFormat(TPixelFormat format);
  // Bytes between the starts of two rows.
  size_t Stride() const { return stride_; }
  uint8_t* ScanLine(int32_t row) { return bits_.data() + size_t(row) * stride_; }
  const uint8_t* ScanLine(int32_t row) const { return bits_.data() + size_t(row) * stride_; }
  // A pixel as a Windows colour (red in the low byte), and back.
  uint32_t PixelColour(int32_t x, int32_t y) const;
  void SetPixelColour(int32_t x, int32_t y, uint32_t colour);

  void SetPicture(const platform::DecodedPicture& picture) override;
  platform::DecodedPicture Picture() const override;
  std::unique_ptr<TGraphic> Clone() const override;
  // The graphic stretched onto the whole bitmap (nearest pixel).
  void StretchDraw(const TGraphic& graphic);

 private:
  void Allocate();
  int32_t width_ = 0, height_ = 0;
  TPixelFormat format_ = TPixelFormat::pf24bit;
  size_t stride_ = 0;
  std::vector<uint8_t> bits_;
};

// A PNG image: colour type 2 (RGB) or 6 (RGBA); rows of (b, g, r) and the
// alpha of each pixel (255 without transparency).
class TPngImage : public TGraphic {
 public:
  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  bool HasAlpha() const override { return colorType_ == 6; }
  uint8_t ColorType() const { return colorType_; }
  const uint8_t* ScanLine(int32_t row) const { return rgb_.data() + size_t(row) * size_t(width_) * 3; }
  const uint8_t* AlphaScanLine(int32_t row) const { return alpha_.data() + size_t(row) * size_t(width_); }
  // A pixel as a Windows colour.
  uint32_t Pixels(int32_t x, int32_t y) const;
  // The size changed, the pixels kept at their place; new pixels black and
  // transparent.
  void Resize(int32_t width, int32_t height);

  void SetPicture(const platform::DecodedPicture& picture) override;
  platform::DecodedPicture Picture() const override;
  platform::PictureEncoding Encoding() const override { return platform::PictureEncoding::Png; }
  std::unique_ptr<TGraphic> Clone() const override;

 private:
  int32_t width_ = 0, height_ = 0;
  uint8_t colorType_ = 2;
  std::vector<uint8_t> rgb_, alpha_;
};

// A picture of any other readable format (JPEG, GIF, ...), kept decoded;
// saved as a PNG file.
class TDecodedGraphic : public TGraphic {
 public:
  int32_t Width() const override { return picture_.Width; }
  int32_t Height() const override { return picture_.Height; }
  bool HasAlpha() const override { return picture_.HasAlpha; }
  void SetPicture(const platform::DecodedPicture& picture) override { picture_ = picture; }
  platform::DecodedPicture Picture() const override { return picture_; }
  platform::PictureEncoding Encoding() const override { return platform::PictureEncoding::Png; }
  std::unique_ptr<TGraphic> Clone() const override;

 private:
  platform::DecodedPicture picture_;
};

const TGraphicClass* BitmapGraphicClass();
const TGraphicClass* PngGraphicClass();
const TGraphicClass* DecodedGraphicClass();

// The holder of one graphic (or none) that tells OnChange when it changes.
class TPicture : public TPersistent {
 public:
  TGraphic* Graphic() const { return graphic_.get(); }
  // A copy of the graphic (none clears it); OnChange told.
  void SetGraphic(const TGraphic* graphic);
  // Takes the graphic over; OnChange told.
  void TakeGraphic(std::unique_ptr<TGraphic> graphic);
  int32_t Width() const { return graphic_ ? graphic_->Width() : 0; }
  int32_t Height() const { return graphic_ ? graphic_->Height() : 0; }
  // From another picture or a graphic; nullptr clears.
  void Assign(const TPersistent* source) override;

  TNotifyEvent OnChange;

 private:
  void Changed();
  std::unique_ptr<TGraphic> graphic_;
};

}  // namespace gl
