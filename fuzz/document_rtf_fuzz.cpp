// Arbitrary bytes as the lines of a title block read into paragraphs (the
// title-block editor's reader, on the viewer's tokenizer), written again and
// read back.  None may crash, hang or allocate without bound, and the
// written text must read back to as many paragraphs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "views/ecriture_rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> lignes(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      lignes.emplace_back();
    } else {
      lignes.back() += static_cast<char>(data[i]);
    }
  }
  views::RetireGroupeGenerateur(lignes);
  const views::TDocumentRTF lu = views::LitDocumentRTF(lignes);
  const views::TDocumentRTF relu = views::LitDocumentRTF(views::EcritTexteRTF(lu));
  if (relu.Paragraphes.size() != lu.Paragraphes.size()) std::abort();
  return 0;
}
