/*
 * Converts between UTF-8, the form texts take in memory, and Windows-1252, Latin-1, UTF-16 and
 * UTF-32; it also counts and indexes characters, changes letter case and picks the encoding of a
 * file's bytes. LitCaractere decodes one code point and AjouteCaractere encodes one. Nearly every
 * other routine is a loop over these two, so a malformed byte becomes U+FFFD and advances the
 * reading by one byte. Car1252 and Octet1252 map single Windows-1252 bytes to code points and back
 * through one 32-entry table. TranslitteraWindows1252 rewrites each character the code page lacks
 * as nearby text through FormeProche and the composition table.
 */
#include "foundation/codage.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace foundation {
namespace {

// Code points of bytes 0x80..0x9F; the undefined bytes keep their own value.
constexpr std::array<char16_t, 32> kHaut1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes below 0x80 and from 0xA0 up are their own code point; only 0x80..0x9F go through the
// table.
char32_t Car1252(unsigned char o) {
  if (o >= 0x80 && o < 0xA0) return kHaut1252[o - 0x80];
  return o;
}

// Inverse of Car1252: the byte holding c, or -1 when the code page has none. Code points
// 0x80..0x9F are found only where the table keeps them at their own value, and anything above
// Latin-1 costs a linear search of the 32 entries.
int Octet1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i)
    if (kHaut1252[i] == c) return 0x80 + i;
  return -1;
}

// The Latin letters of U+0100..U+017F without their accent (the canonical
// decomposition's base letter; Đ, Ħ, Ł, Ŋ, Ŧ, ı, ĸ, ſ and the ligatures by
// their usual Latin letters), generated with Python's unicodedata.
constexpr std::array<const char*, 128> kLatinEtendu = {
    "A", "a", "A", "a", "A", "a", "C", "c", "C", "c", "C", "c", "C", "c", "D", "d",
    "D", "d", "E", "e", "E", "e", "E", "e", "E", "e", "E", "e", "G", "g", "G", "g",
    "G", "g", "G", "g", "H", "h", "H", "h", "I", "i", "I", "i", "I", "i", "I", "i",
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L", "l", "L", "l", "L",
    "l", "L", "l", "N", "n", "N", "n", "N", "n", "'n", "N", "n", "O", "o", "O", "o",
    "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r", "S", "s", "S", "s", "S", "s",
    "S", "s", "T", "t", "T", "t", "T", "t", "U", "u", "U", "u", "U", "u", "U", "u",
    "U", "u", "U", "u", "W", "w", "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z", "s"};

// Greek U+0391..U+03C9 in Latin letters (the letters with dialytika and
// tonos by their base letter; U+03A2, unassigned, by nothing).
constexpr std::array<const char*, 57> kGrec = {
    "A", "B", "G", "D", "E", "Z", "I", "Th", "I", "K", "L", "M", "N", "X", "O", "P",
    "R", "", "S", "T", "Y", "F", "Ch", "Ps", "O", "I", "Y", "a", "e", "i", "i", "y",
    "a", "b", "g", "d", "e", "z", "i", "th", "i", "k", "l", "m", "n", "x", "o", "p",
    "r", "s", "s", "t", "y", "f", "ch", "ps", "o"};

// Cyrillic U+0410..U+044F in Latin letters (the hard and soft signs by
// nothing).
constexpr std::array<const char*, 64> kCyrillique = {
    "A", "B", "V", "G", "D", "E", "Zh", "Z", "I", "Y", "K", "L", "M", "N", "O", "P",
    "R", "S", "T", "U", "F", "Kh", "Ts", "Ch", "Sh", "Shch", "", "Y", "", "E", "Yu", "Ya",
    "a", "b", "v", "g", "d", "e", "zh", "z", "i", "y", "k", "l", "m", "n", "o", "p",
    "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "", "y", "", "e", "yu", "ya"};

// A letter and a combining accent that make a letter of Windows-1252 (the
// canonical compositions of its accented letters), generated with Python's
// unicodedata.
struct Composition {
  char lettre;
  char16_t accent;
  char16_t compose;
};
constexpr Composition kCompositions[] = {
    {'A', 0x300, 0xC0},  {'A', 0x301, 0xC1},  {'A', 0x302, 0xC2},  {'A', 0x303, 0xC3},  {'A', 0x308, 0xC4},
    {'A', 0x30A, 0xC5},  {'C', 0x327, 0xC7},  {'E', 0x300, 0xC8},  {'E', 0x301, 0xC9},  {'E', 0x302, 0xCA},
    {'E', 0x308, 0xCB},  {'I', 0x300, 0xCC},  {'I', 0x301, 0xCD},  {'I', 0x302, 0xCE},  {'I', 0x308, 0xCF},
    {'N', 0x303, 0xD1},  {'O', 0x300, 0xD2},  {'O', 0x301, 0xD3},  {'O', 0x302, 0xD4},  {'O', 0x303, 0xD5},
    {'O', 0x308, 0xD6},  {'U', 0x300, 0xD9},  {'U', 0x301, 0xDA},  {'U', 0x302, 0xDB},  {'U', 0x308, 0xDC},
    {'Y', 0x301, 0xDD},  {'a', 0x300, 0xE0},  {'a', 0x301, 0xE1},  {'a', 0x302, 0xE2},  {'a', 0x303, 0xE3},
    {'a', 0x308, 0xE4},  {'a', 0x30A, 0xE5},  {'c', 0x327, 0xE7},  {'e', 0x300, 0xE8},  {'e', 0x301, 0xE9},
    {'e', 0x302, 0xEA},  {'e', 0x308, 0xEB},  {'i', 0x300, 0xEC},  {'i', 0x301, 0xED},  {'i', 0x302, 0xEE},
    {'i', 0x308, 0xEF},  {'n', 0x303, 0xF1},  {'o', 0x300, 0xF2},  {'o', 0x301, 0xF3},  {'o', 0x302, 0xF4},
    {'o', 0x303, 0xF5},  {'o', 0x308, 0xF6},  {'u', 0x300, 0xF9},  {'u', 0x301, 0xFA},  {'u', 0x302, 0xFB},
    {'u', 0x308, 0xFC},  {'y', 0x301, 0xFD},  {'y', 0x308, 0xFF},  {'S', 0x30C, 0x160}, {'s', 0x30C, 0x161},
    {'Z', 0x30C, 0x17D}, {'z', 0x30C, 0x17E}, {'Y', 0x308, 0x178}};

// The Windows-1252 text standing for a character it does not hold.
std::string_view FormeProche(char32_t c) {
  if (c >= 0x100 && c < 0x180) return kLatinEtendu[c - 0x100];
  // The comma-below letters U+0218..U+021B: bit 0 picks lower case and bit 1 picks T over S, so
  // U+0218 gives "S", U+0219 "s", U+021A "T" and U+021B "t".
  if (c >= 0x218 && c <= 0x21B) return (c & 1) ? ((c & 2) ? "t" : "s") : ((c & 2) ? "T" : "S");
  // The entry for U+03A2 is empty, so that character adds nothing to the output.
  if (c >= 0x391 && c <= 0x3C9) return kGrec[c - 0x391];
  // U+0401 and U+0451 lie outside the U+0410..U+044F table and get their base letter here.
  if (c == 0x401) return "E";
  if (c == 0x451) return "e";
  if (c >= 0x410 && c <= 0x44F) return kCyrillique[c - 0x410];
  // The Unicode space characters, narrow and ideographic ones included, become a plain space.
  if ((c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000) return " ";
  if (c == 0x2010 || c == 0x2011 || c == 0x2012 || c == 0x2212) return "-";
  if (c == 0x2032) return "'";
  if (c == 0x2033) return "\"";
  // Any other character the code page lacks, U+FFFD from malformed bytes included, becomes an
  // underscore.
  return "_";
}

}  // namespace

// Finds the first character Windows-1252 cannot hold, skipping ASCII bytes without decoding them;
// a malformed sequence, like U+FFFD itself, is reported as U+FFFD.
std::optional<char32_t> PremierHorsWindows1252(std::string_view t) {
  for (size_t i = 0; i < t.size();) {
    if (static_cast<unsigned char>(t[i]) < 0x80) {
      ++i;
      continue;
    }
    const char32_t c = LitCaractere(t, i);
    if (c == 0xFFFD || Octet1252(c) < 0) return c;
  }
  return std::nullopt;
}

// Builds a label such as "« é » (U+00E9)": the character itself, then its code in at least four
// upper-case hex digits.
std::string NomCaractere(char32_t c) {
  std::string r = "« ";
  AjouteCaractere(r, c);
  char code[16];
  std::snprintf(code, sizeof code, " » (U+%04X)", static_cast<unsigned>(c));
  return r + code;
}

std::string TranslitteraWindows1252(std::string_view t) {
  // A text that is already fully encodable is returned as it is, with no rebuild.
  if (!PremierHorsWindows1252(t)) return std::string(t);
  std::string r;
  r.reserve(t.size());
  for (size_t i = 0; i < t.size();) {
    const size_t debut = i;
    const char32_t c = LitCaractere(t, i);
    // An encodable character keeps its original bytes, the span from debut to where LitCaractere
    // left i.
    if (c != 0xFFFD && Octet1252(c) >= 0) {
      r.append(t.data() + debut, i - debut);
    } else if (c >= 0x300 && c <= 0x36F) {
      // A combining accent: with the letter before it, the accented letter
      // when the code page has it; otherwise the letter alone.
      if (r.empty()) continue;
      // Only an ASCII letter just before the accent can combine, since r.back() is one byte: "e"
      // followed by U+0301 pops the e and appends U+00E9 as two UTF-8 bytes. An accent with no
      // match, or one at the start of the text, is dropped.
      for (const Composition& k : kCompositions)
        if (k.lettre == r.back() && k.accent == c) {
          r.pop_back();
          AjouteCaractere(r, k.compose);
          break;
        }
    } else {
      // Everything else takes its nearby form from FormeProche.
      r.append(FormeProche(c));
    }
  }
  return r;
}

// The lead byte's high bits give the count n of continuation bytes and its low bits the top of the
// value; each continuation byte then adds six bits.
char32_t LitCaractere(std::string_view t, size_t& i) {
  const auto o = static_cast<unsigned char>(t[i]);
  if (o < 0x80) {
    ++i;
    return o;
  }
  int n;
  char32_t c;
  if ((o & 0xE0) == 0xC0) {
    n = 1;
    c = o & 0x1F;
  } else if ((o & 0xF0) == 0xE0) {
    n = 2;
    c = o & 0x0F;
  } else if ((o & 0xF8) == 0xF0) {
    n = 3;
    c = o & 0x07;
  } else {
    // A stray continuation byte, or a lead byte of 0xF8 and up, is malformed on its own.
    ++i;
    return 0xFFFD;
  }
  // Fewer than n bytes remain after the lead: with a size of 2, i at 0 and n of 2, 2 >= 2 and the
  // sequence is cut off.
  if (i + n >= t.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= n; ++k) {
    const auto s = static_cast<unsigned char>(t[i + k]);
    if ((s & 0xC0) != 0x80) {
      // Each failure advances i by one byte only, so the next byte is read again as a possible
      // lead; this is why each malformed byte counts as one character.
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (s & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are malformed.
  static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  // C0 80 decodes to 0, below kMin[1], and E0 80 80 decodes to 0, below 0x800, so both are
  // rejected.
  if (c < kMin[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += n + 1;
  return c;
}

// Writes the shortest UTF-8 form by value range. For U+00E9: 0xC0 | (0xE9 >> 6) = 0xC3, then 0x80
// | (0xE9 & 0x3F) = 0xA9.
void AjouteCaractere(std::string& t, char32_t c) {
  if (c < 0x80) {
    t.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    t.push_back(static_cast<char>(0xC0 | (c >> 6)));
    t.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    t.push_back(static_cast<char>(0xE0 | (c >> 12)));
    t.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    t.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    t.push_back(static_cast<char>(0xF0 | (c >> 18)));
    t.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    t.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    t.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string DepuisWindows1252(std::string_view octets) {
  std::string r;
  // Only a capacity hint, an eighth more than the input; the string grows past it when many bytes
  // lie above 0x7F.
  r.reserve(octets.size() + octets.size() / 8);
  for (char o : octets) {
    const auto u = static_cast<unsigned char>(o);
    if (u < 0x80)
      r.push_back(o);
    else
      AjouteCaractere(r, Car1252(u));
  }
  return r;
}

// Alternates between copying a whole ASCII run in one append and converting one non-ASCII
// character. A character the code page lacks, or a malformed sequence (U+FFFD), becomes '?'.
void AjouteWindows1252(std::string& sortie, std::string_view t) {
  for (size_t i = 0; i < t.size();) {
    // A run of ASCII bytes is copied as it is.
    size_t fin = i;
    // Eight bytes at a time while none has its high bit set.
    for (uint64_t mot; fin + 8 <= t.size(); fin += 8) {
      // memcpy reads the eight bytes with no alignment or aliasing requirement; the mask tests the
      // high bit of each byte.
      std::memcpy(&mot, t.data() + fin, 8);
      if (mot & 0x8080808080808080u) break;
    }
    while (fin < t.size() && static_cast<unsigned char>(t[fin]) < 0x80) ++fin;
    sortie.append(t.data() + i, fin - i);
    i = fin;
    // The text ended inside the ASCII run, so there is nothing left to convert.
    if (i == t.size()) break;
    // LitCaractere moves i past the whole sequence, so the next run starts after it.
    const int o = Octet1252(LitCaractere(t, i));
    sortie.push_back(o < 0 ? '?' : static_cast<char>(o));
  }
}

// Uses the same high-bit test as AjouteWindows1252 on four words at once, then goes byte by byte
// over the last 0 to 31 bytes.
bool EstAscii(std::string_view t) {
  const char* p = t.data();
  const char* const fin = p + t.size();
  // Thirty-two bytes at a time, their high bits gathered.
  for (; fin - p >= 32; p += 32) {
    uint64_t m[4];
    std::memcpy(m, p, sizeof m);
    if ((m[0] | m[1] | m[2] | m[3]) & 0x8080808080808080u) return false;
  }
  for (; p < fin; ++p)
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
  return true;
}

std::string VersWindows1252(std::string_view t) {
  std::string r;
  r.reserve(t.size());
  AjouteWindows1252(r, t);
  return r;
}

// Each character, malformed bytes included, becomes exactly one Windows-1252 byte (itself or '?'),
// so the size equals the character count.
size_t TailleWindows1252(std::string_view t) { return NombreCaracteres(t); }

std::string DepuisLatin1(std::string_view octets) {
  std::string r;
  r.reserve(octets.size());
  // Each Latin-1 byte is its own code point, so no table is needed.
  for (char o : octets) AjouteCaractere(r, static_cast<unsigned char>(o));
  return r;
}

std::string VersLatin1(std::string_view t) {
  std::string r;
  r.reserve(t.size());
  for (size_t i = 0; i < t.size();) {
    const char32_t c = LitCaractere(t, i);
    // Malformed input decodes to U+FFFD, which is above 0xFF, and so also becomes '?'.
    r.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
  }
  return r;
}

size_t NombreCaracteres(std::string_view t) {
  size_t n = 0;
  // n grows by one for each LitCaractere call; the decoded value is discarded, and only the
  // advance of i matters.
  for (size_t i = 0; i < t.size(); ++n) LitCaractere(t, i);
  return n;
}

size_t OctetDuCaractere(std::string_view t, size_t n) {
  size_t i = 0;
  // The loop stops at the end of the text, so an n past the last character gives t.size().
  while (n > 0 && i < t.size()) {
    LitCaractere(t, i);
    --n;
  }
  return i;
}

std::u32string VersUtf32(std::string_view t) {
  std::u32string r;
  r.reserve(t.size());
  for (size_t i = 0; i < t.size();) r.push_back(LitCaractere(t, i));
  return r;
}

std::string DepuisUtf32(std::u32string_view t) {
  std::string r;
  r.reserve(t.size());
  for (char32_t c : t) AjouteCaractere(r, c);
  return r;
}

char32_t Majuscule(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // Latin-1 upper and lower case differ by 32, except 0xD7 and 0xF7, which have no case. ÿ maps to
  // U+0178, outside Latin-1, and ß (0xDF) stays unchanged.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A pairs: mostly even upper / odd lower, shifted in two runs.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
    if (c == 0x131) return 'I';
    if (c == 0x17F) return 'S';
    // Elsewhere in U+0100..U+0177 the upper case is even, so an odd code steps down by one; U+0138
    // and U+0149 stay as they are.
    if (c >= 0x100 && c <= 0x177 && c != 0x138 && c != 0x149) return (c % 2 == 1) ? c - 1 : c;
  }
  return c;
}

char32_t Minuscule(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x178) return 0xFF;
  if (c >= 0x100 && c <= 0x17F) {
    // Mirrors Majuscule: an odd code in these runs steps up by one, so U+0139 gives U+013A.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x130) return 'i';
    // Elsewhere an even code steps up by one, so U+0100 gives U+0101; U+0138 and U+0149 stay as
    // they are.
    if (c >= 0x100 && c <= 0x177 && c != 0x138 && c != 0x149) return (c % 2 == 0) ? c + 1 : c;
  }
  return c;
}

std::string EnMajuscules(std::string_view t) {
  std::string r;
  r.reserve(t.size());
  for (size_t i = 0; i < t.size();) AjouteCaractere(r, Majuscule(LitCaractere(t, i)));
  return r;
}

std::string EnMinuscules(std::string_view t) {
  std::string r;
  r.reserve(t.size());
  for (size_t i = 0; i < t.size();) AjouteCaractere(r, Minuscule(LitCaractere(t, i)));
  return r;
}

bool EstUtf8Valide(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    char32_t v = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    // Stricter than LitCaractere: lead bytes C0 and C1, which can only start values below 0x80,
    // are refused outright, so two-byte forms need no minimum check.
    if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
      v = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      v = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      v = c & 0x07;
    } else {
      // Any other non-ASCII lead fails at once, including a stray continuation byte and F5 and up.
      return false;
    }
    if (i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      v = (v << 6) | (d & 0x3F);
    }
    if ((n == 2 && v < 0x800) || (n == 3 && (v < 0x10000 || v > 0x10FFFF)) || (v >= 0xD800 && v <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

std::u16string VersUtf16(std::string_view texte) {
  std::u16string r;
  r.reserve(texte.size());
  size_t i = 0;
  while (i < texte.size()) {
    char32_t c = LitCaractere(texte, i);
    // A value past U+FFFF splits into a surrogate pair. U+1F600 less 0x10000 is 0xF600, giving
    // 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      r.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      r.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      r.push_back(static_cast<char16_t>(c));
    }
  }
  return r;
}

std::string DepuisUtf16(std::string_view octets, bool grandBoutiste) {
  std::string r;
  r.reserve(octets.size());
  // Assembles the 16-bit unit at byte i in the given byte order; each caller first checks that i +
  // 1 is in range.
  const auto unite = [&](size_t i) {
    const auto a = static_cast<unsigned char>(octets[i]), b = static_cast<unsigned char>(octets[i + 1]);
    return static_cast<char32_t>(grandBoutiste ? (a << 8) | b : (b << 8) | a);
  };
  // Requiring i + 1 < size drops an odd last byte.
  for (size_t i = 0; i + 1 < octets.size(); i += 2) {
    char32_t c = unite(i);
    // A high surrogate joins the next unit only when a whole unit follows and that unit is a low
    // surrogate; the pair then takes four bytes.
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < octets.size()) {
      const char32_t bas = unite(i + 2);
      if (bas >= 0xDC00 && bas < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (bas - 0xDC00);
        i += 2;
      }
    }
    // Any surrogate still unpaired, high or low, becomes U+FFFD.
    if (c >= 0xD800 && c < 0xE000) c = 0xFFFD;
    AjouteCaractere(r, c);
  }
  return r;
}

std::string TexteSelonMarque(std::string_view octets) {
  // substr clamps its count, so an input shorter than the mark compares unequal instead of
  // throwing.
  if (octets.substr(0, 3) == "\xEF\xBB\xBF") {
    const std::string_view utf8 = octets.substr(3);
    // Valid UTF-8 after the mark is returned as it is. Otherwise it is rebuilt one character at a
    // time, and each malformed byte becomes U+FFFD.
    if (EstUtf8Valide(utf8)) return std::string(utf8);
    std::string r;
    size_t i = 0;
    while (i < utf8.size()) AjouteCaractere(r, LitCaractere(utf8, i));
    return r;
  }
  if (octets.substr(0, 2) == "\xFF\xFE") return DepuisUtf16(octets.substr(2), false);
  if (octets.substr(0, 2) == "\xFE\xFF") return DepuisUtf16(octets.substr(2), true);
  // Without a mark, the bytes are taken as Windows-1252.
  return DepuisWindows1252(octets);
}

std::string TexteDetecte(std::string_view octets) {
  if (octets.starts_with("\xEF\xBB\xBF") || octets.starts_with("\xFF\xFE") || octets.starts_with("\xFE\xFF"))
    return TexteSelonMarque(octets);
  const bool nonAscii =
      std::any_of(octets.begin(), octets.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  // Pure ASCII also goes through DepuisWindows1252, which copies it unchanged; only text with a
  // byte above 0x7F that also forms valid UTF-8 is kept as UTF-8.
  return nonAscii && EstUtf8Valide(octets) ? std::string(octets) : DepuisWindows1252(octets);
}

}  // namespace foundation
