/*
 * Copies printable ASCII that needs no escaping straight into the output, decodes every other
 * character, writes the five markup characters as entities and drops what XML 1.0 does not admit.
 * EchappeXml only reserves room and hands the work to AjouteEchappeXml.
 */
#include "formats/export/echappe_xml.h"

#include "foundation/codage.h"

namespace formats {

bool CaractereXml(char32_t c) {
  // A malformed byte is read as U+FFFD: left out with the others.
  return (c >= 0x20 || c == U'\t' || c == U'\n' || c == U'\r') && c != 0xFFFD && c != 0xFFFE && c != 0xFFFF;
}

void AjouteEchappeXml(std::string& r, std::string_view texte) {
  size_t i = 0;
  while (i < texte.size()) {
    // Plain ASCII goes as it is.
    const char o = texte[i];
    if (static_cast<unsigned char>(o) >= 0x20 && static_cast<unsigned char>(o) < 0x80 && o != '&' && o != '<' &&
        o != '>' && o != '"' && o != '\'') {
      r += o;
      ++i;
      continue;
    }
    // Reads the whole character at i and moves i past its bytes.
    const char32_t c = foundation::LitCaractere(texte, i);
    switch (c) {
      case U'&': r += "&amp;"; break;
      case U'<': r += "&lt;"; break;
      case U'>': r += "&gt;"; break;
      case U'"': r += "&quot;"; break;
      case U'\'': r += "&apos;"; break;
      default:
        // A control byte such as 0x01 is dropped, while a tab or a line end is kept.
        if (CaractereXml(c)) foundation::AjouteCaractere(r, c);
    }
  }
}

std::string EchappeXml(std::string_view texte) {
  std::string r;
  // Room for the text as it is: each entity makes the result longer.
  r.reserve(texte.size());
  AjouteEchappeXml(r, texte);
  return r;
}

}  // namespace formats
