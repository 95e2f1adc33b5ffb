#pragma once
// Every character of the rich-text viewer's lines with its whole format
// (alignment included, element count left out): what the title-block tests
// compare between a stored text and the same text written back.
#include <string>
#include <utility>
#include <vector>

#include "foundation/chaines.h"
#include "views/visu_rtf.h"

namespace testsupport {

inline std::vector<std::vector<std::pair<std::string, views::TFormat>>> CaracteresRTF(
    const std::vector<std::string>& lignes) {
  const views::TTexteRTF r = views::LitTexteRTF(lignes);
  std::vector<std::vector<std::pair<std::string, views::TFormat>>> sortie;
  for (const auto& l : r.Lignes) {
    auto& ligne = sortie.emplace_back();
    for (const auto& s : l->ListeTextes) {
      views::TFormat f = s->UnFormat;
      f.Elements = 0;
      f.UnAlignmt = l->Alignmt;
      for (char32_t c : foundation::VersUtf32(s->Texte)) {
        std::string u;
        foundation::AjouteCaractere(u, c);
        ligne.emplace_back(u, f);
      }
    }
  }
  return sortie;
}

}  // namespace testsupport
