/*
 * Implements T3DImage, an 8-bit RGBA image built on T3DBaseImage. Imports from bitmaps, PNG
 * images, other graphics, the frame buffer and 2D textures each reset the base through
 * PrepareImport to one level of RGBA8, then fill fData bottom row first unless
 * VerticalReverseOnAssignFromBitmap is set. fBlank marks an image whose layout is set but whose
 * pixels are not: the shape setters raise it and SetBlank(false) sizes fData. Most pixel
 * operations call Narrow() first and then walk fData four bytes per pixel, skipping blank or empty
 * images. SetColorFormatDataType converts every level through ConvertPixels.
 */
#include "gl/materials/image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "foundation/arrondi.h"
#include "foundation/codage.h"
#include "gl/core/context.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/logger.h"
#include "gl/core/utils.h"

namespace gl {

namespace {

// Whether the current context takes BGR and BGRA pixels.
bool CurrentHasBGRA() {
  // With no current context this answers false, so imports then take the RGBA path that swaps
  // bytes in software.
  T3DContext* context = ContexteGlCore().vCurrentGLContext;
  return context && context->GL().EXT_bgra;
}

// Used by the frame-buffer and texture paths, which cannot work without a context; a missing one
// fails the assertion instead of being dereferenced.
T3DContext& CurrentContext() {
  T3DContext* context = ContexteGlCore().vCurrentGLContext;
  Assert(context != nullptr, "No current rendering context");
  return *context;
}

// Clamps the 64-bit result of foundation::Arrondi64 to 0..255 before narrowing, so an out-of-range
// value saturates at 0 or 255 instead of wrapping modulo 256.
uint8_t RoundedByte(double value) { return uint8_t(std::clamp<int64_t>(foundation::Arrondi64(value), 0, 255)); }

}  // namespace

T3DImage::T3DImage() = default;
T3DImage::~T3DImage() = default;

// --- Layout -------------------------------------------------------------------------

void T3DImage::SetBlank(bool value) {
  // Clearing the flag sizes fData to DataSize() for the current layout and keeps the bytes already
  // there; setting the flag leaves fData as it is.
  if (!value && !IsEmpty()) fData.resize(DataSize());
  fBlank = value;
}

template <class T>
void T3DImage::SetShape(T& field, T value) {
  // An equal value changes nothing, so setting the same size twice keeps the pixels valid; any
  // real change marks the image blank because fData no longer matches the layout.
  if (value == field) return;
  field = value;
  fBlank = true;
}

void T3DImage::SetWidth(int32_t value) {
  // A negative size fails the assertion before the field changes.
  Assert(value >= 0);
  SetShape(FLOD[0].Width, value);
}

void T3DImage::SetHeight(int32_t value) {
  Assert(value >= 0);
  SetShape(FLOD[0].Height, value);
}

void T3DImage::SetDepth(int32_t value) {
  Assert(value >= 0);
  SetShape(FLOD[0].Depth, value);
}

// The cube-map and array flags change how many faces or layers each level holds, so they blank the
// image like a size change.
void T3DImage::SetCubeMap(bool value) { SetShape(fCubeMap, value); }

void T3DImage::SetTextureArray(bool value) { SetShape(fTextureArray, value); }

void T3DImage::UnMipmap() {
  T3DBaseImage::UnMipmap();
  // After the base drops the extra levels, a filled image trims fData to the single level's size
  // and releases the spare capacity; a blank one has no pixels to trim.
  if (!fBlank && !IsEmpty()) {
    fData.resize(DataSize());
    fData.shrink_to_fit();
  }
}

void T3DImage::GenerateMipmap(TResamplingKernel filter) {
  // A blank image is left untouched, because there are no pixels to filter.
  if (!fBlank) T3DBaseImage::GenerateMipmap(filter);
}

// --- Assignment and imports ---------------------------------------------------------

void T3DImage::Assign(const TPersistent* source) {
  // For another image, a blank source copies only its layout and frees the pixel buffer, while a
  // filled one goes through the base copy; in both cases the blank flag follows the source.
  if (const auto* image = dynamic_cast<const T3DBaseImage*>(source)) {
    if (image->Blank()) {
      AssignLayout(*image);
      fData.clear();
      fData.shrink_to_fit();
    } else {
      T3DBaseImage::Assign(source);
    }
    fBlank = image->Blank();
    return;
  }
  if (const auto* bitmap = dynamic_cast<const TBitmap*>(source)) {
    // The bitmap path is taken only when BGR upload is available or the width is a multiple of 4,
    // the two cases the copy routines accept. Any pixel format other than pf24bit is handed to
    // CopyFromBitmap32, which asserts pf32bit.
    if (bitmap->Width() % 4 == 0 || CurrentHasBGRA()) {
      if (bitmap->PixelFormat() == TPixelFormat::pf24bit) {
        CopyFromBitmap24(*bitmap);
      } else {
        CopyFromBitmap32(*bitmap);
      }
      return;
    }
  }
  if (const auto* png = dynamic_cast<const TPngImage*>(source)) {
    CopyFromPng(*png);
    return;
  }
  if (const auto* graphic = dynamic_cast<const TGraphic*>(source)) {
    // Drawn into a 24-bit bitmap whose width is a multiple of 4.
    TBitmap drawn((graphic->Width() + 3) / 4 * 4, graphic->Height(), TPixelFormat::pf24bit);
    drawn.StretchDraw(*graphic);
    // Rounding the width up (10 becomes 12) keeps CopyFromBitmap24's multiple-of-4 assertion true
    // when the context has no BGR support.
    CopyFromBitmap24(drawn);
    return;
  }
  // Sources that none of the branches above take go to the base class's Assign.
  T3DBaseImage::Assign(source);
}

// Drops the extra levels first so that FLOD[0] is the only level, then resets every shape and
// format field to 8-bit RGBA. It neither sizes fData nor clears fBlank, so callers do both after
// it.
void T3DImage::PrepareImport(int32_t width, int32_t height) {
  UnMipmap();
  FLOD[0].Width = width;
  FLOD[0].Height = height;
  FLOD[0].Depth = 0;
  fInternalFormat = TglInternalFormat::tfRGBA8;
  fDataType = GL_UNSIGNED_BYTE;
  fCubeMap = false;
  fTextureArray = false;
  fColorFormat = GL_RGBA;
  fElementSize = 4;
}

int32_t T3DImage::ImportRow(int32_t bitmapRow) const {
  // The default flips the rows: with height 4, bitmap row 0 (the top) becomes image row 3, so
  // fData holds the bottom row first. With the flag set, rows map one to one.
  return VerticalReverseOnAssignFromBitmap ? bitmapRow : FLOD[0].Height - 1 - bitmapRow;
}

template <class Copy>
void T3DImage::ImportRows(const TBitmap& bitmap, GLenum colorFormat, int32_t elementSize, Copy copy) {
  PrepareImport(bitmap.Width(), bitmap.Height());
  fColorFormat = colorFormat;
  fElementSize = elementSize;
  // fData is zero-filled at full size before any row is written, so rows the callback skips read
  // as 0.
  fData.assign(DataSize(), 0);
  fBlank = false;
  const int32_t width = bitmap.Width();
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    // Rows are stored tightly at width·elementSize bytes, whatever the bitmap's own stride. For
    // example, width 8 with 3-byte pixels puts row 0 of a 2-high bitmap at image row 1, offset
    // 1·8·3 = 24.
    copy(bitmap.ScanLine(y), Data() + size_t(ImportRow(y)) * size_t(width) * size_t(elementSize), width);
  }
}

void T3DImage::CopyFromBitmap24(const TBitmap& bitmap) {
  Assert(bitmap.PixelFormat() == TPixelFormat::pf24bit);
  // With BGR support the rows are copied verbatim and tagged GL_BGR at 3 bytes per pixel. Without
  // it, each pixel is rebuilt as 4 bytes, swapping the first and third bytes and adding alpha 255.
  if (CurrentHasBGRA()) {
    ImportRows(bitmap, GL_BGR, 3, [](const uint8_t* from, uint8_t* to, int32_t width) {
      std::memcpy(to, from, size_t(width) * 3);
    });
    return;
  }
  // This assertion matches the condition Assign checks before choosing this path when BGR is
  // unavailable.
  Assert(bitmap.Width() % 4 == 0);
  ImportRows(bitmap, GL_RGBA, 4, [](const uint8_t* from, uint8_t* to, int32_t width) {
    for (int32_t x = 0; x < width; ++x, from += 3, to += 4) {
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
      to[3] = 255;
    }
  });
}

void T3DImage::CopyFromBitmap32(const TBitmap& bitmap) {
  Assert(bitmap.PixelFormat() == TPixelFormat::pf32bit);
  // Same choice as the 24-bit copy: verbatim GL_BGRA rows when the context takes them, otherwise
  // the first and third bytes are swapped and the fourth byte is kept as alpha.
  if (CurrentHasBGRA()) {
    ImportRows(bitmap, GL_BGRA, 4, [](const uint8_t* from, uint8_t* to, int32_t width) {
      std::memcpy(to, from, size_t(width) * 4);
    });
    return;
  }
  Assert(bitmap.Width() % 4 == 0);
  ImportRows(bitmap, GL_RGBA, 4, [](const uint8_t* from, uint8_t* to, int32_t width) {
    for (int32_t x = 0; x < width; ++x, from += 4, to += 4) {
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
      to[3] = from[3];
    }
  });
}

void T3DImage::AssignFromBitmap24WithoutRGBSwap(const TBitmap& bitmap) {
  Assert(bitmap.PixelFormat() == TPixelFormat::pf24bit && bitmap.Width() % 4 == 0);
  // Like the 24-bit RGBA path, except that the three colour bytes keep their stored order, so the
  // data is tagged GL_RGBA with the bitmap's byte order unchanged.
  ImportRows(bitmap, GL_RGBA, 4, [](const uint8_t* from, uint8_t* to, int32_t width) {
    for (int32_t x = 0; x < width; ++x, from += 3, to += 4) {
      std::memcpy(to, from, 3);
      to[3] = 255;
    }
  });
}

void T3DImage::CopyFromPng(const TPngImage& source) {
  const TPngImage* png = &source;
  std::unique_ptr<TGraphic> widened;
  // A width that is not a multiple of 4 is resized on a clone. widened owns that copy until the
  // call ends, and png then points at it.
  if (source.Width() % 4 != 0) {
    widened = source.Clone();
    auto* resized = static_cast<TPngImage*>(widened.get());
    resized->Resize((source.Width() + 3) / 4 * 4, source.Height());
    png = resized;
  }
  const int32_t width = png->Width(), height = png->Height();
  PrepareImport(width, height);
  fData.assign(DataSize(), 0);
  fBlank = false;
  // Colour types 2 and 6 take three bytes per pixel from the scan line in reverse order. Every
  // other type takes each pixel's colour word from Pixels(x, y), with the low byte as the first
  // channel.
  const bool rgb = png->ColorType() == 2 || png->ColorType() == 6;
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* from = png->ScanLine(y);
    const uint8_t* alpha = png->AlphaScanLine(y);
    // Rows are always stored bottom first here, whatever VerticalReverseOnAssignFromBitmap says:
    // PNG row 0 of a 3-high image goes to image row 2.
    uint8_t* to = Data() + size_t(height - 1 - y) * size_t(width) * 4;
    for (int32_t x = 0; x < width; ++x, from += 3, to += 4) {
      if (rgb) {
        to[0] = from[2];
        to[1] = from[1];
        to[2] = from[0];
      } else {
        const uint32_t colour = png->Pixels(x, y);
        to[0] = uint8_t(colour);
        to[1] = uint8_t(colour >> 8);
        to[2] = uint8_t(colour >> 16);
      }
      // Alpha comes from the separate alpha scan line when the image has one, and is 255
      // otherwise.
      to[3] = png->HasAlpha() ? alpha[x] : 255;
    }
  }
}

// --- Export -------------------------------------------------------------------------

std::unique_ptr<TBitmap> T3DImage::Create32BitsBitmap() {
  // A blank image gives nullptr. Otherwise the first swap forces the flag to false for the export
  // and the second puts the caller's value back, so the bitmap is flipped like a default import.
  if (fBlank) return nullptr;
  auto bitmap = std::make_unique<TBitmap>();
  bool reverse = false;
  std::swap(reverse, VerticalReverseOnAssignFromBitmap);
  AssignToBitmap(*bitmap);
  std::swap(reverse, VerticalReverseOnAssignFromBitmap);
  return bitmap;
}

void T3DImage::AssignToBitmap(TBitmap& bitmap) {
  // A blank image has no pixels to narrow: its bitmap stays black.
  if (!fBlank) Narrow();
  const int32_t width = Width(), height = Height();
  bitmap.SetPixelFormat(TPixelFormat::pf32bit);
  bitmap.SetSize(width, height);
  // A buffer shorter than width·height·4 bytes leaves the freshly sized bitmap as it is instead of
  // being read past its end.
  if (fBlank || fData.size() < size_t(width) * size_t(height) * 4) return;
  for (int32_t r = 0; r < height; ++r) {
    const uint8_t* from = Data() + size_t(r) * size_t(width) * 4;
    // Uses the same row mapping as ImportRow, with the first and third bytes swapped back, so a
    // 32-bit bitmap imported and exported with the same flag comes back in its own row and byte
    // order.
    uint8_t* to = bitmap.ScanLine(VerticalReverseOnAssignFromBitmap ? r : height - 1 - r);
    for (int32_t x = 0; x < width; ++x, from += 4, to += 4) {
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
      to[3] = from[3];
    }
  }
}

// --- Pixel operations ---------------------------------------------------------------

uint8_t* T3DImage::GetScanLine(int32_t index) {
  if (fBlank) return nullptr;
  Narrow();
  Assert(index >= 0 && index < Height());
  // Rows are width·4 bytes apart, the layout Narrow() leaves; row 0 is the bottom row of an image
  // imported without the flip flag.
  return Data() + size_t(index) * size_t(Width()) * 4;
}

template <class Fn>
void T3DImage::EachPixel(Fn fn) {
  if (fBlank || IsEmpty()) return;
  Narrow();
  // The count is the smaller of the layout's size and the buffer's size, divided by 4, so a buffer
  // shorter than the layout is never overrun; a 3×2 image gives 6 calls.
  const size_t count = std::min<size_t>(DataSize(), fData.size()) / 4;
  uint8_t* p = Data();
  for (size_t i = 0; i < count; ++i, p += 4) fn(p);
}

void T3DImage::SetAlphaFromIntensity() {
  // Uses the integer mean of the three colour bytes, so pure red (255, 0, 0) gets alpha 85.
  EachPixel([](uint8_t* p) { p[3] = uint8_t((p[0] + p[1] + p[2]) / 3); });
}

void T3DImage::SetAlphaTransparentForColor(T3DPixel24 colour) {
  EachPixel([colour](uint8_t* p) {
    // Only an exact match on all three bytes gives alpha 0; every other pixel gets 255, so the
    // previous alpha is replaced everywhere.
    p[3] = p[0] == colour.r && p[1] == colour.g && p[2] == colour.b ? 0 : 255;
  });
}

void T3DImage::SetAlphaTransparentForColor(uint32_t windowsColour) {
  // The low byte goes to the first field, the next byte to the second and the third byte to the
  // third, and the top byte is dropped: 0x00FF8000 gives 0x00, 0x80, 0xFF.
  SetAlphaTransparentForColor(
      T3DPixel24{uint8_t(windowsColour), uint8_t(windowsColour >> 8), uint8_t(windowsColour >> 16)});
}

void T3DImage::SetAlphaTransparentForColor(T3DPixel32 colour) {
  SetAlphaTransparentForColor(T3DPixel24{colour.r, colour.g, colour.b});
}

void T3DImage::SetAlphaToValue(uint8_t value) {
  EachPixel([value](uint8_t* p) { p[3] = value; });
}

void T3DImage::SetAlphaToFloatValue(float value) {
  // Truncates rather than rounds: 0.5 gives 127 (127.5 truncated). Values below 0 or above 1
  // saturate at 0 and 255.
  SetAlphaToValue(uint8_t(std::clamp(std::trunc(double(value) * 255), 0.0, 255.0)));
}

void T3DImage::InvertAlpha() {
  EachPixel([](uint8_t* p) { p[3] = uint8_t(255 - p[3]); });
}

void T3DImage::SqrtAlpha() {
  const uint8_t* table = SqrtTable255();
  // The new alpha is looked up from the colour mean, not from the old alpha, so it replaces the
  // alpha channel. The table must have 256 entries because the mean reaches 255.
  EachPixel([table](uint8_t* p) { p[3] = table[(p[0] + p[1] + p[2]) / 3]; });
}

void T3DImage::ApplyColourTable(const uint8_t* table) {
  // Red, green and blue go through the same 256-entry table; alpha is left alone.
  EachPixel([table](uint8_t* p) {
    p[0] = table[p[0]];
    p[1] = table[p[1]];
    p[2] = table[p[2]];
  });
}

void T3DImage::BrightnessCorrection(float factor) {
  if (fBlank || fData.empty()) return;
  Assert(factor >= 0);
  uint8_t table[256];
  // Each level i maps to Arrondi64(factor·i), capped at 255. Factor 1.5 sends 100 to 150 and 200
  // to 255.
  for (int i = 0; i < 256; ++i) table[i] = uint8_t(std::min<int64_t>(foundation::Arrondi64(double(factor) * i), 255));
  ApplyColourTable(table);
}

void T3DImage::GammaCorrection(float gamma) {
  if (fBlank || fData.empty()) return;
  Assert(gamma > 0);
  // The exponent is 1/gamma, but any gamma below 0.1 uses 10, as gamma 0.1 would. Gamma 2 maps 64
  // to 255·(64/255)^0.5 ≈ 127.75 before RoundedByte.
  const double power = gamma < 0.1f ? 10.0 : 1.0 / double(gamma);
  uint8_t table[256];
  for (int i = 0; i < 256; ++i) table[i] = RoundedByte(255 * std::pow(i / 255.0, power));
  ApplyColourTable(table);
}

void T3DImage::DownSampleByFactor2() {
  if (fBlank || IsEmpty()) return;
  Narrow();
  const int32_t width = Width(), height = Height();
  // Images narrower or shorter than 2 pixels are left as they are.
  if (width < 2 || height < 2) return;
  // Odd sizes drop the last column or row: a 5×3 image becomes 2×1, built from columns 0–3 of rows
  // 0–1.
  const int32_t half = width / 2;
  uint8_t* data = Data();
  for (int32_t y = 0; y < height / 2; ++y) {
    const uint8_t* row0 = data + size_t(2 * y) * size_t(width) * 4;
    const uint8_t* row1 = row0 + size_t(width) * 4;
    // Written at or before what is read next, so one pass in place holds.
    uint8_t* to = data + size_t(y) * size_t(half) * 4;
    for (int32_t x = 0; x < half; ++x, to += 4, row0 += 8, row1 += 8) {
      // Each channel is the truncated mean of the 2×2 block: 10, 11, 12 and 13 sum to 46, and 46
      // >> 2 gives 11.
      for (int c = 0; c < 4; ++c) to[c] = uint8_t((row0[c] + row0[c + 4] + row1[c] + row1[c + 4]) >> 2);
    }
  }
  // Only level 0's size changes; fData then shrinks to the new DataSize, dropping the stale tail
  // of the old rows.
  FLOD[0].Width = half;
  FLOD[0].Height = height / 2;
  fData.resize(DataSize());
  fData.shrink_to_fit();
}

void T3DImage::GrayScaleToNormalMap(float scale, bool wrapX, bool wrapY) {
  if (fBlank || IsEmpty()) return;
  Narrow();
  const int32_t width = Width(), height = Height();
  const uint8_t* data = Data();
  // Only the green byte is read as height.
  const auto green = [&](int32_t i, int32_t j) { return int(data[(size_t(j) * size_t(width) + size_t(i)) * 4 + 1]); };
  // The neighbours: wrapped with the size's mask, or the pixel itself at an
  // edge.
  const auto before = [](int32_t i, int32_t size, bool wrap) { return wrap ? (i - 1) & (size - 1) : std::max(i - 1, 0); };
  const auto after = [](int32_t i, int32_t size, bool wrap) {
    return wrap ? (i + 1) & (size - 1) : std::min(i + 1, size - 1);
  };
  const double s = scale;
  const auto clamp = [](double v) { return std::clamp(v, -128.0, 127.0); };
  // Results go to a separate buffer because every pixel reads its neighbours' original green
  // values; the buffer is copied over fData only after the whole pass.
  std::vector<uint8_t> scratch(size_t(width) * size_t(height) * 4);
  uint8_t* to = scratch.data();
  for (int32_t j = 0; j < height; ++j) {
    // With wrapping and height 8, row 0's upper neighbour is (0 − 1) & 7 = 7 and row 7's lower
    // neighbour is 8 & 7 = 0; without wrapping, row 0 uses itself.
    const int32_t up = before(j, height, wrapY), down = after(j, height, wrapY);
    for (int32_t i = 0; i < width; ++i, to += 4) {
      const double dx = s * (green(before(i, width, wrapX), j) - green(after(i, width, wrapX), j));
      const double dy = s * (green(i, up) - green(i, down));
      // d scales (dx, dy, 1) to length 127 before the +128 bias, so a flat area (dx = dy = 0)
      // gives d = 127 and the bytes (128, 128, 255).
      const double d = 127 / std::sqrt(dx * dx + dy * dy + 1);
      to[0] = RoundedByte(clamp(dx * d) + 128);
      to[1] = RoundedByte(clamp(dy * d) + 128);
      to[2] = RoundedByte(clamp(d) + 128);
      to[3] = 255;
    }
  }
  std::memcpy(Data(), scratch.data(), scratch.size());
}

void T3DImage::NormalizeNormalMap() {
  if (fBlank || IsEmpty()) return;
  Narrow();
  const size_t count = std::min<size_t>(DataSize(), fData.size()) / 4;
  uint8_t* p = Data();
  for (size_t i = 0; i < count; ++i, p += 4) {
    // Each channel is mapped to about −1..1 by (b − 128)/128, the vector is scaled to unit length
    // and rebiased by ·127 + 128. For example, (255, 128, 128) has length 127/128 and comes out as
    // (255, 128, 128) again. Alpha is not touched.
    double v[3] = {(p[0] - 128) / 128.0, (p[1] - 128) / 128.0, (p[2] - 128) / 128.0};
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length == 0) {
      // No direction: the normal facing the viewer.
      p[0] = 128;
      p[1] = 128;
      p[2] = 255;
      continue;
    }
    for (int c = 0; c < 3; ++c) p[c] = RoundedByte(std::clamp(v[c] / length, -1.0, 1.0) * 127 + 128);
  }
}

// --- Format change ------------------------------------------------------------------

void T3DImage::SetColorFormatDataType(GLenum colorFormat, GLenum dataType) {
  // A blank image has no pixels to convert, so only the format, type and element size change.
  if (fBlank) {
    fColorFormat = colorFormat;
    fDataType = dataType;
    fElementSize = PixelSizeOfFormatAndType(colorFormat, dataType);
    return;
  }
  // The old format, type, size and level table are captured before the fields change, because the
  // source offsets of the old layout are needed once the new format is in place.
  fOldColorFormat = fColorFormat;
  fOldDataType = fDataType;
  const uint32_t oldSize = DataSize();
  const T3DImagePiramid oldLevels = FLOD;
  fColorFormat = colorFormat;
  fDataType = dataType;
  fElementSize = PixelSizeOfFormatAndType(colorFormat, dataType);
  // An empty image keeps the new format fields and its fData unchanged.
  if (IsEmpty()) return;
  std::vector<uint8_t> converted(DataSize());
  // fData grows to at least the old size, so every old level offset lies inside the buffer.
  fData.resize(std::max<size_t>(fData.size(), oldSize));
  try {
    // Levels run from the last down to 0. Each is converted as one strip of width × height·layers
    // rows, so a 16×16 cube-map level is 16 wide and 96 rows.
    for (int level = fLevelCount - 1; level >= 0; --level) {
      // The faces or layers of each level, as the level table counts them.
      const int32_t layers = fTextureArray ? std::max(FLOD[0].Depth, 1)
                             : fCubeMap    ? 6
                                           : std::max(FLOD[level].Depth, 1);
      ConvertPixels(fData.data() + oldLevels[level].Offset, converted.data() + FLOD[level].Offset, fOldColorFormat,
                    fColorFormat, fOldDataType, fDataType, FLOD[level].Width, FLOD[level].Height * layers);
    }
  } catch (const EGLImageUtils&) {
    GlobalLogSession().LogErrorFmt("%s: can't convert image to RGBA8 format", {ClassName()});
    SetErrorImage();
    return;
  }
  fData = std::move(converted);
}

// --- Frame buffer and textures ------------------------------------------------------

void T3DImage::ReadPixels(const TRect& area) {
  T3DContext& context = CurrentContext();
  // The width is masked to a multiple of 4 (10 becomes 8) and a negative height becomes 0.
  PrepareImport((area.Right - area.Left) & 0xFFFC, std::max(area.Bottom - area.Top, 0));
  // fBlank is cleared and the zeroed buffer sized before the empty check, so a zero-sized area
  // leaves an image that is empty but not blank.
  fBlank = false;
  fData.assign(DataSize(), 0);
  if (IsEmpty()) return;
  T3DStateCache& states = context.GLStates();
  const GLuint alignment = states.PackAlignment();
  // Pack alignment 1 makes the driver write rows tightly at width·4 bytes, matching fData. The
  // previous alignment is put back after the read.
  states.SetPackAlignment(1);
  context.GL().ReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, Data());
  states.SetPackAlignment(alignment);
}

void T3DImage::DrawPixels(float x, float y) {
  if (fBlank || IsEmpty()) return;
  T3DContext& context = CurrentContext();
  T3DStateCache& states = context.GLStates();
  const GLuint alignment = states.UnpackAlignment();
  // Draws level 0 with the image's own format and type at raster position (x, y). Unpack alignment
  // 1 matches the tight rows, and the old value is restored afterwards.
  states.SetUnpackAlignment(1);
  context.GL().RasterPos2f(x, y);
  context.GL().DrawPixels(Width(), Height(), fColorFormat, fDataType, Data());
  states.SetUnpackAlignment(alignment);
}

void T3DImage::AssignFromTexture2D(GLuint textureName) {
  T3DContext& context = CurrentContext();
  T3DStateCache& states = context.GLStates();
  T3DExtensionsAndEntryPoints& gl = context.GL();
  const int unit = int(states.ActiveTexture());
  // The destructor puts the active unit's previous 2D binding back, so the binding is restored
  // even when a GL call below throws.
  struct TBindingRestore {
    T3DStateCache& states;
    int unit;
    GLuint previous;
    ~TBindingRestore() { states.SetTextureBinding(unit, TglTextureTarget::ttTexture2D, previous); }
  } restore{states, unit, states.GetTextureBinding(unit, TglTextureTarget::ttTexture2D)};
  states.SetTextureBinding(unit, TglTextureTarget::ttTexture2D, textureName);
  GLint width = 0, height = 0;
  gl.GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  gl.GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  // Sizes the driver could not have made read as nothing.
  const GLint maxSize = states.MaxTextureSize();
  if (width < 0 || height < 0 || width > maxSize || height > maxSize) width = height = 0;
  // Either size out of range zeroes both, and PrepareImport then yields an empty, non-blank image.
  PrepareImport(width, height);
  fData.assign(DataSize(), 0);
  if (!IsEmpty()) {
    const GLuint alignment = states.PackAlignment();
    states.SetPackAlignment(1);
    // Only level 0 is read, requested as RGBA unsigned bytes to match the layout PrepareImport
    // set.
    gl.GetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, Data());
    states.SetPackAlignment(alignment);
  }
  fBlank = false;
}

void T3DImage::AssignFromTexture2D(T3DTextureHandle& handle) {
  // A handle without a name gives a 0×0 RGBA8 image with no pixels; fBlank keeps its previous
  // value.
  if (handle.Handle() == 0) {
    PrepareImport(0, 0);
    fData.clear();
    return;
  }
  const GLuint name = handle.Handle();
  T3DContext* own = handle.RenderingContext();
  T3DContext* current = ContexteGlCore().vCurrentGLContext;
  // With no owning context, or the owner already current, the texture is read directly.
  if (!own || own == current) {
    AssignFromTexture2D(name);
    return;
  }
  // The handle's context for the read, the current one put back after.
  current->Deactivate();
  // The destructor deactivates the owner and reactivates the previously current context, also when
  // the read throws.
  struct TSwitchBack {
    T3DContext* own;
    T3DContext* current;
    ~TSwitchBack() {
      own->Deactivate();
      current->Activate();
    }
  } back{own, current};
  own->Activate();
  AssignFromTexture2D(name);
}

// --- Graphic classes ----------------------------------------------------------------

const TGraphicClass* GraphicClassForExtension(std::string_view extension) {
  // '.PNG' and 'png' both end up as the lowercase text after the dot is stripped. An empty
  // extension or a bare '.' returns nullptr before the format list is searched.
  if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  const std::string wanted = foundation::EnMinuscules(extension);
  if (wanted.empty()) return nullptr;
  // The first readable format with that extension decides: the bmp and png formats map to their
  // own classes and any other to DecodedGraphicClass().
  for (const platform::PictureFormat& format : platform::Pictures::Current().ReadableFormats()) {
    if (format.Extension != wanted) continue;
    if (format.Format == "bmp") return BitmapGraphicClass();
    if (format.Format == "png") return PngGraphicClass();
    return DecodedGraphicClass();
  }
  return nullptr;
}

}  // namespace gl
