// Arbitrary bytes as a picture file read through the scripted picture port
// (its own BMP reader) into a bitmap, then imported into an RGBA image and
// written back to a 32-bit bitmap: a refused file leaves the bitmap as it
// was; an accepted one gives an image of the bitmap's size whose export
// has the same size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gl/materials/image.h"
#include "platform/pictures.h"

using namespace gl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::ScriptedPictures pictures;
  platform::ScopedPictures installed(pictures);
  TBitmap bitmap(3, 2, TPixelFormat::pf24bit);
  std::string error;
  if (!bitmap.LoadFromBytes(data, size, error)) {
    if (error.empty() || bitmap.Width() != 3 || bitmap.Height() != 2) std::abort();
    return 0;
  }
  // Sides the reader accepts but too large to import quickly are left.
  if (int64_t(bitmap.Width()) * bitmap.Height() > 1 << 20) return 0;
  T3DImage image;
  image.Assign(&bitmap);
  if (image.Height() != bitmap.Height() || image.Width() < bitmap.Width()) std::abort();
  std::unique_ptr<TBitmap> back = image.Create32BitsBitmap();
  if (!back || back->Width() != image.Width() || back->Height() != image.Height()) std::abort();
  return 0;
}
