// The gate in front of the SVG pictures' renderer (drawing/svg/image_svg.h)
// on arbitrary bytes: nothing may crash or hang; a document is either
// admitted, or refused with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "drawing/svg/image_svg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 18) return 0;
  std::string raison;
  const drawing::TPorteImagesSVG porte;
  if (!porte.Admits(std::string(reinterpret_cast<const char*>(data), size), raison) && raison.empty()) std::abort();
  return 0;
}
