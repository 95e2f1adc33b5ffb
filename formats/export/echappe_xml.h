#pragma once
// The character data of the XML files the exports write (SVG, KML, GPX), all
// in UTF-8 and declared so.
#include <string>
#include <string_view>

namespace formats {

// Text as XML character data of a UTF-8 file: & < > " ' escaped, characters
// XML does not allow (control characters but tab and line ends, malformed
// bytes, U+FFFE and U+FFFF) left out; every other character as itself.
std::string EchappeXml(std::string_view texte);
// The same text appended to sortie.
void AjouteEchappeXml(std::string& sortie, std::string_view texte);
// Whether XML 1.0 admits the character in a document.
bool CaractereXml(char32_t c);

}  // namespace formats
