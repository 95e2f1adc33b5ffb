#pragma once
// Text converted from one encoding to another by the C library's iconv
// (glibc's own tables), an oracle independent of the program's code pages.
#include <iconv.h>

#include <string>

namespace testsupport {

// True, with the converted bytes in sortie, when every character of texte
// exists in both encodings (iconv's names: "UTF-8", "ISO-8859-2", "CP1250"...).
inline bool Transcode(const std::string& texte, const char* de, const char* vers, std::string& sortie) {
  iconv_t conv = iconv_open(vers, de);
  if (conv == reinterpret_cast<iconv_t>(-1)) return false;
  std::string entree = texte;
  std::string resultat(texte.size() * 4 + 16, '\0');
  char* in = entree.data();
  size_t resteEntree = entree.size();
  char* out = resultat.data();
  size_t resteSortie = resultat.size();
  const bool ok = iconv(conv, &in, &resteEntree, &out, &resteSortie) != static_cast<size_t>(-1) && resteEntree == 0;
  iconv_close(conv);
  if (!ok) return false;
  resultat.resize(resultat.size() - resteSortie);
  sortie = resultat;
  return true;
}

}  // namespace testsupport
