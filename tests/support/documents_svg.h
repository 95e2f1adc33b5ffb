#pragma once
// SVG documents past a size bound, made cheaply: a sparse file of any size
// (its blocks never written), and a small gzip stream inflating to any size
// (gzip members one after another, as a compressed SVG document may hold
// them, each inflating to a mebibyte of blanks).
#include <cstdint>
#include <string>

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

}  // namespace testsupport
