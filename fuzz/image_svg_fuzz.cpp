// An SVG document opened as an image (drawing/svg/image_svg.h) on arbitrary
// bytes: nothing may crash or hang; a document is either refused with a
// reason, or read into a picture of at least 1 x 1 pixels whose shapes lie
// within its points, drawn on a logging canvas.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "drawing/svg/image_svg.h"
#include "platform/text_log_canvas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 18) return 0;
  std::string raison;
  const auto image = drawing::LitImageSVG(std::string(reinterpret_cast<const char*>(data), size), raison);
  if (!image) {
    if (raison.empty()) std::abort();
    return 0;
  }
  if (image->Width() < 1 || image->Height() < 1) std::abort();
  for (const drawing::TImageSVG::TForme& f : image->Formes)
    if (f.Debut > f.Fin || f.Fin > image->Points.size() || f.Epaisseur < 0) std::abort();
  platform::TextLogCanvas canvas(image->Width(), image->Height());
  image->Draw(canvas);
  return 0;
}
