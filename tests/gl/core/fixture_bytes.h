#pragma once
// The fixtures of the engine's tests (written by fixtures/make_fixtures.py)
// and bytes as hexadecimal text.
#include <fstream>
#include <iterator>
#include <string>

namespace gltest {

// folder: the fixtures' folder under the sources' root.
inline std::string FixturePath(const char* name, const char* folder = "tests/gl/core/fixtures") {
  return std::string(GRAVELUNE_SOURCE_DIR "/") + folder + "/" + name;
}

// The bytes of a fixture, "" when it cannot be read.
inline std::string Fixture(const char* name, const char* folder = "tests/gl/core/fixtures") {
  std::ifstream f(FixturePath(name, folder), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Upper-case digits, two a byte, separator between bytes.
inline std::string Hex(const std::string& bytes, const char* separator = "") {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string s;
  for (unsigned char c : bytes) {
    if (!s.empty()) s += separator;
    s += Digits[c >> 4];
    s += Digits[c & 15];
  }
  return s;
}

}  // namespace gltest
