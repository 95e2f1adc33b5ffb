/*
 * Builds the oversized and hostile SVG inputs of the tests. A sparse file gets its size from
 * truncate alone, and a gzip stream reaches any inflated size by concatenating gzip members, one
 * mebibyte member reused as often as needed. The hostile documents embed further payloads as
 * base64 data: URIs, among them a black PNG assembled chunk by chunk with deflate and crc32. Each
 * document carries the pattern of the reason expected when its drawing is stopped, or an empty
 * pattern when it must be drawn.
 */
#include "tests/support/documents_svg.h"

#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <stdexcept>

#include "tests/support/dossier_temp.h"

namespace testsupport {

void EcritSvgCreux(const std::string& chemin, uint64_t taille) {
  EcritOctets(chemin, kDebutSvg);
  // Growing the file with truncate leaves the tail as a hole that reads as zero bytes, so a file
  // of gigabytes costs no disk writes.
  if (::truncate(chemin.c_str(), static_cast<off_t>(taille)) != 0) throw std::runtime_error("truncate " + chemin);
}

std::string MembreGzip(const std::string& octets) {
  z_stream z{};
  // MAX_WBITS + 16 makes zlib write a gzip header and trailer instead of a zlib wrapper.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  // deflateBound sizes the buffer for the whole compressed output, so the single Z_FINISH call
  // below can end the stream.
  std::string sortie(deflateBound(&z, octets.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(octets.data()));
  z.avail_in = static_cast<uInt>(octets.size());
  z.next_out = reinterpret_cast<Bytef*>(sortie.data());
  z.avail_out = static_cast<uInt>(sortie.size());
  const int r = deflate(&z, Z_FINISH);
  sortie.resize(z.total_out);
  deflateEnd(&z);
  if (r != Z_STREAM_END) throw std::runtime_error("deflate");
  return sortie;
}

std::string SvgzGonflant(uint64_t taille) {
  constexpr uint64_t kMebi = 1 << 20;
  const uint64_t debut = std::strlen(kDebutSvg);
  std::string r = MembreGzip(kDebutSvg);
  // A size below the start's length gives the start alone, so the stream then inflates to more
  // than taille.
  uint64_t reste = taille > debut ? taille - debut : 0;
  // For a start of d bytes and taille = d + 2 MiB + 5, two copies of this member follow the
  // start's member and a last member of 5 blanks ends the stream.
  const std::string mebi = MembreGzip(std::string(kMebi, ' '));
  for (; reste >= kMebi; reste -= kMebi) r += mebi;
  if (reste > 0) r += MembreGzip(std::string(reste, ' '));
  return r;
}

std::string Base64(const std::string& octets) {
  static const char kChiffres[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string r;
  // Every three bytes give four characters, a short last group padded with '=': 4 bytes give (4 +
  // 2) / 3 * 4 = 8 characters.
  r.reserve((octets.size() + 2) / 3 * 4);
  for (size_t i = 0; i < octets.size(); i += 3) {
    // Bytes past the end read as 0, and the cast through uint8_t keeps bytes above 127 from
    // sign-extending.
    const auto o = [&](size_t k) { return k < octets.size() ? static_cast<uint32_t>(static_cast<uint8_t>(octets[k])) : 0u; };
    const uint32_t v = o(i) << 16 | o(i + 1) << 8 | o(i + 2);
    r += kChiffres[v >> 18 & 63];
    r += kChiffres[v >> 12 & 63];
    // With one byte left the last two characters are '='; with two left, only the last one.
    r += i + 1 < octets.size() ? kChiffres[v >> 6 & 63] : '=';
    r += i + 2 < octets.size() ? kChiffres[v & 63] : '=';
  }
  return r;
}

namespace {

void Gros32(std::string& s, uint32_t v) {
  for (int d = 24; d >= 0; d -= 8) s += static_cast<char>(v >> d & 0xFF);
}

std::string MorceauPng(const std::string& type, const std::string& donnees) {
  std::string s;
  Gros32(s, static_cast<uint32_t>(donnees.size()));
  const std::string corps = type + donnees;
  s += corps;
  // The CRC covers the chunk type and its data but not the length.
  Gros32(s, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(corps.data()), static_cast<uInt>(corps.size()))));
  return s;
}

// A grey PNG of that size, all black: a few hundred kilobytes of zlib.
std::string PngNoir(uint32_t cote) {
  z_stream z{};
  if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK) throw std::runtime_error("deflateInit");
  // The same all-zero buffer is fed once for every row.
  const std::string ligne(cote + 1, '\0');  // the filter byte, then the row
  std::string idat(1 << 20, '\0');
  size_t fait = 0;
  // The extra pass y == cote feeds no input and only calls Z_FINISH to flush the stream.
  for (uint32_t y = 0; y <= cote; ++y) {
    const bool fin = y == cote;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ligne.data()));
    z.avail_in = fin ? 0 : static_cast<uInt>(ligne.size());
    do {
      // The buffer doubles whenever less than 64 KiB is free; next_out is recomputed after it,
      // since a resize may move the data.
      if (idat.size() - fait < (1 << 16)) idat.resize(idat.size() * 2);
      z.next_out = reinterpret_cast<Bytef*>(idat.data() + fait);
      z.avail_out = static_cast<uInt>(idat.size() - fait);
      deflate(&z, fin ? Z_FINISH : Z_NO_FLUSH);
      fait = idat.size() - z.avail_out;
    } while (z.avail_in > 0 || (fin && z.avail_out == 0));
  }
  deflateEnd(&z);
  idat.resize(fait);
  std::string entete;
  Gros32(entete, cote);
  Gros32(entete, cote);
  entete += std::string("\x08\x00\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + MorceauPng("IHDR", entete) + MorceauPng("IDAT", idat) +
         MorceauPng("IEND", "");
}

}  // namespace

std::vector<DocumentHostile> DocumentsHostiles() {
  const std::string ns = "xmlns=\"http://www.w3.org/2000/svg\"";
  const std::string cent = "<svg " + ns + " width=\"100\" height=\"100\">";
  const std::string panique = "erreur interne : « assertion failed: h >= 0.0 »";
  std::vector<DocumentHostile> r;
  for (const char* taille : {"1e9", "3e6"})
    r.push_back({std::string("texte-") + taille + ".svg",
                 "<svg " + ns + " width=\"400\" height=\"300\"><text x=\"0\" y=\"200\" font-size=\"" + taille +
                     "\">W</text></svg>\n",
                 panique});
  const std::string interieur =
      "<svg " + ns + " width=\"30000\" height=\"30000\"><rect width=\"30000\" height=\"30000\" fill=\"red\"/></svg>";
  r.push_back({"svg-dans-data.svg",
               cent + "<image width=\"100\" height=\"100\" href=\"data:image/svg+xml;base64," + Base64(interieur) +
                   "\"/></svg>",
               ""});
  r.push_back({"bombe-png.svg",
               cent + "<image width=\"100\" height=\"100\" href=\"data:image/png;base64," + Base64(PngNoir(20000)) +
                   "\"/></svg>",
               ""});
  std::string formes;
  for (int k = 0; k < 1000; ++k) formes += "<rect width='1' height='1' fill='red'/>";
  std::string renvois;
  for (int k = 0; k < 1000; ++k) renvois += "&a;";
  r.push_back({"entite-balises.svg",
               "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY x \"<svg\">\n<!ENTITY a \"" + formes +
                   "\">\n<!ENTITY b \"" + renvois + "\">\n]>\n" + cent + "&b;</svg>",
               std::string("(") + kCauseMemoire + "|" + kCauseTemps + ")"});
  std::string regles;
  for (int k = 0; k < 20000; ++k) regles += ".a" + std::to_string(k) + ",";
  regles += "g { fill: red }";
  std::string groupes;
  for (int k = 0; k < 30000; ++k) groupes += "<g/>";
  r.push_back({"import-data.svg",
               cent + "<style>@import url(data:text/css;base64," + Base64(regles) + ");</style>" + groupes + "</svg>",
               kCauseTemps});
  r.push_back({"turbulence.svg",
               cent + "<filter id=\"f\"><feTurbulence baseFrequency=\"0.05\" numOctaves=\"100000\"/></filter>"
                      "<rect width=\"100\" height=\"100\" filter=\"url(#f)\"/></svg>",
               kCauseTemps});
  std::string flous;
  for (int k = 0; k < 200; ++k) flous += "<feGaussianBlur stdDeviation=\"5\"/>";
  r.push_back({"flous-en-chaine.svg",
               "<svg " + ns + " width=\"1000\" height=\"1000\"><filter id=\"f\" x=\"-1\" y=\"-1\" width=\"3\" "
                              "height=\"3\">" + flous +
                   "</filter><rect width=\"1000\" height=\"1000\" fill=\"red\" filter=\"url(#f)\"/></svg>",
               std::string("(") + kCauseMemoire + "|" + kCauseTemps + ")"});
  r.push_back({"flou-immense.svg",
               "<svg " + ns + " width=\"100\" height=\"100\" viewBox=\"0 0 100000 100000\"><filter id=\"f\">"
                              "<feGaussianBlur stdDeviation=\"1000000\"/></filter><rect width=\"100000\" "
                              "height=\"100000\" fill=\"blue\" filter=\"url(#f)\"/></svg>",
               ""});
  return r;
}

}  // namespace testsupport
