#pragma once
// SVG documents past a size bound, made cheaply: a sparse file of any size
// (its blocks never written), and a small gzip stream inflating to any size
// (gzip members one after another, as a compressed SVG document may hold
// them, each inflating to a mebibyte of blanks); and the small documents
// that make librsvg panic, run for ever or take gigabytes.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// The first bytes of the documents made here.
inline constexpr const char* kDebutSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">";

// A file of `taille` bytes: kDebutSvg, then zero bytes never written.
void EcritSvgCreux(const std::string& chemin, uint64_t taille);
// One gzip member of the bytes.
std::string MembreGzip(const std::string& octets);
// A gzip stream inflating to exactly `taille` bytes (at least the start's):
// kDebutSvg, then blanks.
std::string SvgzGonflant(uint64_t taille);

// A document small enough for every bound of size, elements and uses that
// still makes librsvg panic, run for ever or take gigabytes, and what
// stops it where it is drawn: the named cause (a regular expression over
// the reason), or drawn (an empty cause: librsvg gives up what it cannot
// hold and draws the rest).
struct DocumentHostile {
  std::string Nom;
  std::string Octets;
  std::string Cause;
};
// The causes of DocumentsHostiles.
inline constexpr const char* kCauseTemps = "(il a dépassé [0-9]+ s de calcul|il n'a pas fini en [0-9]+ s)";
inline constexpr const char* kCauseMemoire = "il a dépassé la mémoire qui lui est permise";
// A text 1e9 or 3e6 pixels high (a panic in librsvg's text layout), an SVG
// image of 30000 x 30000 in a data: URI on a 100 x 100 picture, a PNG
// bomb of 20000 x 20000 in a data: URI, an entity whose value holds markup
// (1,000 shapes, its reference repeated 1,000 times), style rules that only
// an @import url(data:...) brings (20,000 selectors over 30,000 groups), a
// turbulence of 100,000 octaves, 200 chained blurs, a blur of 1e6 over an
// area of 1e5 units.
std::vector<DocumentHostile> DocumentsHostiles();
// The bytes in base64.
std::string Base64(const std::string& octets);

}  // namespace testsupport
