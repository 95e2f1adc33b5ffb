#pragma once
// The RGBA image the rest of the engine handles: a base image with the
// operations on 8-bit RGBA pixels.  Imports from bitmaps, PNG images and
// other pictures (stored bottom row first), export to a 32-bit bitmap, the
// alpha rules, brightness and gamma, normal maps, down-sampling, the frame
// buffer's pixels, a 2D texture read back, and a change of pixel format
// level by level.  A blank image has its size and formats but no pixels.
#include <cstdint>
#include <memory>
#include <string_view>

#include "gl/materials/base_image.h"
#include "gl/materials/graphics.h"

namespace gl {

// A rectangle of the window: its edges.
struct TRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class T3DImage : public T3DBaseImage {
 public:
  T3DImage();
  ~T3DImage() override;

  // From an image (a blank one gives its layout only), a 24- or 32-bit
  // bitmap, a PNG image, any other graphic (drawn into a 24-bit bitmap
  // widened to a multiple of 4), else the base assignment.
  void Assign(const TPersistent* source) override;

  bool Blank() const override { return fBlank; }
  // False sizes the data for the layout (unless the image is empty).
  void SetBlank(bool value);
  int32_t Width() const { return FLOD[0].Width; }
  int32_t Height() const { return FLOD[0].Height; }
  int32_t Depth() const { return FLOD[0].Depth; }
  // Each raises EAssertionFailed for a negative value; a new value makes
  // the image blank.
  void SetWidth(int32_t value);
  void SetHeight(int32_t value);
  void SetDepth(int32_t value);
  void SetCubeMap(bool value);
  void SetTextureArray(bool value);

  // The bitmap's bottom row goes to the last image row instead of its top
  // row.
  bool VerticalReverseOnAssignFromBitmap = false;

  // A 24-bit bitmap whose width is a multiple of 4, its bytes kept in their
  // order, alpha 255.
  void AssignFromBitmap24WithoutRGBSwap(const TBitmap& bitmap);
  // A 2D texture's level 0 read as RGBA through the current context's state
  // cache (the unit's 2D binding put back).
  void AssignFromTexture2D(GLuint textureName);
  // The handle's texture in the handle's own context; an empty image when
  // the handle has no name in the current context.
  void AssignFromTexture2D(T3DTextureHandle& handle);
  // A new 32-bit bitmap, top row first; nullptr for a blank image.
  std::unique_ptr<TBitmap> Create32BitsBitmap();
  void AssignToBitmap(TBitmap& bitmap);
  // Converts every level's pixels to the pair; a conversion that cannot be
  // made is logged and leaves the error image.  A blank image only stores
  // the pair.
  void SetColorFormatDataType(GLenum colorFormat, GLenum dataType);
  // The address of a row of the narrowed image; nullptr for a blank one.
  uint8_t* GetScanLine(int32_t index);

  void SetAlphaFromIntensity();
  void SetAlphaTransparentForColor(uint32_t windowsColour);
  void SetAlphaTransparentForColor(T3DPixel32 colour);
  void SetAlphaTransparentForColor(T3DPixel24 colour);
  void SetAlphaToValue(uint8_t value);
  void SetAlphaToFloatValue(float value);
  void InvertAlpha();
  void SqrtAlpha();
  void BrightnessCorrection(float factor);
  void GammaCorrection(float gamma);
  void DownSampleByFactor2();
  // The size of the area (its width with the two low bits cleared) read
  // from the origin of the current read buffer.
  void ReadPixels(const TRect& area);
  void DrawPixels(float x, float y);
  void GrayScaleToNormalMap(float scale, bool wrapX = true, bool wrapY = true);
  void NormalizeNormalMap();

  void GenerateMipmap(TResamplingKernel filter) override;
  void UnMipmap() override;

 protected:
  void KeepBlank(bool blank) override { fBlank = blank; }

 private:
  // A new value of a size or shape field makes the image blank.
  template <class T>
  void SetShape(T& field, T value);
  // The common start of the imports and reads: one level of 8-bit RGBA of
  // that size.
  void PrepareImport(int32_t width, int32_t height);
  // The bitmap's rows copied into their image rows by
  // copy(bitmap row, image row, width), the image one level of that format.
  template <class Copy>
  void ImportRows(const TBitmap& bitmap, GLenum colorFormat, int32_t elementSize, Copy copy);
  // Image row of a bitmap row.
  int32_t ImportRow(int32_t bitmapRow) const;
  void CopyFromBitmap24(const TBitmap& bitmap);
  void CopyFromBitmap32(const TBitmap& bitmap);
  void CopyFromPng(const TPngImage& png);
  void ApplyColourTable(const uint8_t* table);
  // Runs fn on each (r, g, b, a) pixel of the narrowed image; nothing for a
  // blank or empty one.
  template <class Fn>
  void EachPixel(Fn fn);

  bool fBlank = false;
  GLenum fOldColorFormat = 0;
  GLenum fOldDataType = 0;
};

// The graphic class that reads pictures of the extension (a leading "."
// ignored, any case), from the formats the picture port reads; nullptr
// when none does.
const TGraphicClass* GraphicClassForExtension(std::string_view extension);

}  // namespace gl
