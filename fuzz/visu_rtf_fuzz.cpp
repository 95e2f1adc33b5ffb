// Arbitrary bytes as the lines of a title block's rich text: the reader, then
// the measure on the recording canvas at a screen scale and while printing.
// None may crash, hang or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/contexte_foundation.h"
#include "platform/text_log_canvas.h"
#include "views/visu_rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> lignes(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      lignes.emplace_back();
    } else {
      lignes.back() += static_cast<char>(data[i]);
    }
  }
  foundation::GardeContexteFoundation garde;
  auto& ctx = foundation::ContexteFoundation();
  ctx.Impression.EnImpression = false;
  ctx.Vue.EchelleVue = size > 0 ? (data[0] % 16) / 8.0 : 1;
  platform::TextLogCanvas canvas(200, 200);
  views::TVisuRTF visu(lignes, false);
  if (visu.CalculeDimRTF(canvas)) {
    ctx.Impression.EnImpression = true;
    ctx.Impression.ResolutionPrn = 600;
    visu.CalculeDimRTF(canvas);
  }
  return 0;
}
