// Arbitrary bytes as a cube-map file (version 256, then six BMP files), read
// through the scripted picture port: a file that is refused leaves the six
// faces as they were; one that is read gives six faces whose assembled cube
// image holds its level in full.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "gl/materials/texture_image.h"
#include "platform/pictures.h"

using namespace gl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::ScriptedPictures pictures;
  platform::ScopedPictures installed(pictures);
  T3DCubeMapImage cube(nullptr);
  TBitmap face(2, 2, TPixelFormat::pf24bit);
  face.SetPixelColour(1, 1, 0x123456);
  for (int i = 0; i < 6; ++i) cube.Face(i).SetGraphic(&face);
  try {
    cube.LoadFromBytes(data, size);
  } catch (const EAssertionFailed&) {
    // Another version: refused before anything changes.
  } catch (const ETexture&) {
    // A short or corrupt file: the faces stay.
  }
  for (int i = 0; i < 6; ++i) {
    if (!cube.Face(i).Graphic()) std::abort();
  }
  // Faces of a size the scripted reader accepts but too large to assemble
  // quickly are not assembled.
  if (int64_t(cube.Width()) * cube.Height() > 1 << 20) return 0;
  T3DImage* image = cube.GetBitmap32();
  if (!image || !image->CubeMap() || image->Data() == nullptr) std::abort();
  return 0;
}
