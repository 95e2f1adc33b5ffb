#pragma once
// The short route of AjouteReel (chaines.h) for the writers that put millions
// of numbers in a file: the characters written into the caller's buffer,
// with no text made.  Kept apart from chaines.h, which nearly every file
// includes.  Defined here so that a writer's constant number of decimals
// shapes the code where it is called.
#include <cmath>
#include <cstdint>
#include <cstring>

namespace foundation {

// Room a buffer needs from where EcritReelCourt writes (the bytes after the
// number's end may be overwritten).
inline constexpr int TailleReelCourt = 24;

namespace detail {

// The pairs of digits "00" to "99", one after the other.
inline constexpr char kPaires[] =
    "0001020304050607080910111213141516171819"
    "2021222324252627282930313233343536373839"
    "4041424344454647484950515253545556575859"
    "6061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline constexpr double kPuissancesCourt[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The digits of n ending at fin, the last d of them after a point (with
// zeros before them when n has fewer); gives where they start.
template <typename Entier>
inline char* EcritChiffres(char* fin, Entier n, int d) {
  char* c = fin;
  if (d > 0) {
    for (; d >= 2; d -= 2) {
      c -= 2;
      std::memcpy(c, kPaires + 2 * (n % 100), 2);
      n /= 100;
    }
    if (d > 0) {
      *--c = static_cast<char>('0' + n % 10);
      n /= 10;
    }
    *--c = '.';
  }
  // The integer part four digits at a time (one division for two pairs),
  // then the pair and the digit left.
  while (n >= 10000) {
    const Entier r = n % 10000;
    n /= 10000;
    c -= 4;
    std::memcpy(c, kPaires + 2 * (r / 100), 2);
    std::memcpy(c + 2, kPaires + 2 * (r % 100), 2);
  }
  if (n >= 100) {
    c -= 2;
    std::memcpy(c, kPaires + 2 * (n % 100), 2);
    n /= 100;
  }
  if (n >= 10) {
    c -= 2;
    std::memcpy(c, kPaires + 2 * n, 2);
  } else {
    *--c = static_cast<char>('0' + n);
  }
  return c;
}

}  // namespace detail

// Writes at p the characters AjouteReel (x, d) appends and gives their end,
// when the value takes the short route (d up to 15, x finite, x * 10^d below
// 4e15 and not near a half of the last decimal: nearly every coordinate);
// otherwise writes nothing and gives nullptr, and AjouteReel gives the text.
//
// The value is written as an integer count of the last decimal, which is the
// correctly rounded result whenever the product x * 10^d does not lie at a
// half: the product's rounding error is at most half an ulp of it, and half
// an ulp is at most e * 2^-53, so a product whose fraction lies farther than
// twice that from a half rounds the same way as the exact one.  (The bound
// asks no call of the library where the exact error would.)
inline char* EcritReelCourt(char* p, double x, int d) {
  if (d < 0 || d > 15 || !std::isfinite(x)) return nullptr;
  const double e = std::fabs(x) * detail::kPuissancesCourt[d];
  if (!(e < 4e15)) return nullptr;  // integer part and fraction exact below 2^52
  const double borne = e * 0x1p-52;
  // e is below 2^52: the truncation is the floor, exactly (through a signed
  // integer, which converts both ways in one instruction).
  const int64_t entier = static_cast<int64_t>(e);
  const double ecart = (e - static_cast<double>(entier)) - 0.5;
  if (std::fabs(ecart) <= borne) return nullptr;
  const uint64_t n = static_cast<uint64_t>(entier) + (ecart > 0 ? 1 : 0);
  // The digits from the last one, two at a time, in 32 bits when the count
  // fits (nearly every coordinate), and the sign of a value that does not
  // round to zero.  The number ends in the middle of tampon: the copy below
  // is of a fixed size, without a call.
  char tampon[2 * TailleReelCourt];
  char* const fin = tampon + TailleReelCourt;
  char* c = n <= UINT32_MAX ? detail::EcritChiffres(fin, static_cast<uint32_t>(n), d)
                            : detail::EcritChiffres(fin, n, d);
  if (x < 0 && n != 0) *--c = '-';
  std::memcpy(p, c, TailleReelCourt);
  return p + (fin - c);
}

}  // namespace foundation
