/*
 * Turns reals and argument lists into text through std::to_chars, so the output does not depend on
 * the C locale. Digits rounds a real to a count of significant digits and splits off its sign and
 * decimal exponent. Scientific and FormatGeneral lay those digits out, while Fixed, Hex and
 * PadDigits each serve one specifier of Format. Format walks the format string once. For each
 * specifier it reads the optional index, left flag, width and precision, takes the next TVarRec,
 * checks its kind against the type letter, and pads the text to the width.
 */
#include "gl/core/text_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "gl/core/classes.h"
#include "gl/core/exceptions.h"

namespace gl {

namespace {

// The significant digits of x (at most precision, trailing zeros dropped)
// and the power of ten of the first one: x = 0.d1d2… × 10^exponent.
struct TDigits {
  // Set only when the to_chars text starts with '-'; digits and exponent describe the magnitude.
  bool negative = false;
  // Always holds at least one digit; trailing zeros are removed, but a lone digit is kept.
  std::string digits;
  // One more than the scientific exponent: 1234.5 has 4, and 0.00012 has -3.
  int exponent = 0;
};

// Uses precision-1 decimals in scientific form, which gives exactly precision significant digits,
// already rounded. For 1234.5 at 15 this is "1.23450000000000e+03", so the digits are "12345" and
// the exponent is 4. The exponent is read from the rounded text, so a value that rounds up to the
// next power of ten raises the exponent with it.
TDigits Digits(long double x, int precision) {
  char buffer[80];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, precision - 1);
  const std::string_view text(buffer, static_cast<size_t>(r.ptr - buffer));
  TDigits d;
  size_t i = 0;
  if (text[i] == '-') {
    d.negative = true;
    ++i;
  }
  for (; i < text.size() && text[i] != 'e'; ++i)
    if (text[i] != '.') d.digits += text[i];
  // atoi reads the signed exponent after 'e': "+03" gives 3 and "-07" gives -7; then 1 is added.
  d.exponent = std::atoi(std::string(text.substr(i + 1)).c_str()) + 1;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// "1.5E-7", "1E20".
std::string Scientific(const TDigits& d) {
  // Prints exponent-1, undoing the +1 of Digits: the digits "15" with exponent -6 give "1.5E-7".
  std::string s = d.negative ? "-" : "";
  s += d.digits[0];
  if (d.digits.size() > 1) {
    s += '.';
    s.append(d.digits, 1);
  }
  s += 'E';
  s += std::to_string(d.exponent - 1);
  return s;
}

// Only called for non-finite values, so anything that is not NaN is an infinity of the sign of x.
std::string NonFinite(long double x) {
  if (std::isnan(x)) return "NAN";
  return x > 0 ? "INF" : "-INF";
}

std::string Fixed(long double x, int decimals) {
  if (!std::isfinite(x)) return NonFinite(x);
  char buffer[5000];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return NonFinite(x);
  return std::string(buffer, r.ptr);
}

// 17 bytes hold the 16 hex digits of any uint64_t. to_chars writes lowercase, so letters are
// raised; then zeros are added in front. For example, 255 with minimum 4 gives "00FF".
std::string Hex(uint64_t v, int minimumDigits) {
  char buffer[17];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, 16);
  std::string s(buffer, r.ptr);
  for (char& c : s)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  while (static_cast<int>(s.size()) < minimumDigits) s.insert(s.begin(), '0');
  return s;
}

// Zeros go after a leading '-', and minimum counts digits only: "-5" with minimum 3 gives "-005".
// A minimum of -1 leaves the text unchanged.
std::string PadDigits(std::string digits, int minimum) {
  const bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.erase(0, 1);
  while (static_cast<int>(digits.size()) < minimum) digits.insert(digits.begin(), '0');
  return negative ? "-" + digits : digits;
}

}  // namespace

std::string FormatGeneral(long double x, int precision) {
  if (!std::isfinite(x)) return NonFinite(x);
  if (x == 0) return "0";
  // Clamps precision: 0 or less becomes 1, and 20 becomes 18.
  precision = std::max(1, std::min(precision, 18));
  const TDigits d = Digits(x, precision);
  // Scientific notation is used above precision digits before the point or below 1e-5. At 15, 1e20
  // has exponent 21 and gives "1E20", and 1.5e-7 has exponent -6 and gives "1.5E-7".
  if (d.exponent > precision || d.exponent < -4) return Scientific(d);
  std::string s = d.negative ? "-" : "";
  const int n = static_cast<int>(d.digits.size());
  // Below 1: for 0.00012 the digits "12" with exponent -3 give "0." + "000" + "12".
  if (d.exponent <= 0) {
    s += "0.";
    s.append(static_cast<size_t>(-d.exponent), '0');
    s += d.digits;
  } else if (d.exponent >= n) {
    s += d.digits;
    s.append(static_cast<size_t>(d.exponent - n), '0');
  } else {
    s.append(d.digits, 0, static_cast<size_t>(d.exponent));
    s += '.';
    s.append(d.digits, static_cast<size_t>(d.exponent));
  }
  return s;
}

std::string Format(std::string_view format, std::span<const TVarRec> list) {
  auto invalid = [&]() -> EConvertError {
    return EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
  };
  // Returns -1 when no digit stands at i, so callers can tell an absent field from 0. It rejects
  // values above 100000, so a width or precision cannot overflow an int.
  auto number = [&](size_t& i) {
    int n = -1;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
      n = (n < 0 ? 0 : n) * 10 + (format[i] - '0');
      if (n > 100000) throw invalid();
      ++i;
    }
    return n;
  };
  std::string out;
  // The index of the argument for the next specifier. "%1:d" resets it to 1, so the specifier
  // after that continues with argument 2.
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    // A lone '%' at the end of the format is invalid.
    if (++i >= format.size()) throw invalid();
    if (format[i] == '%') {
      out += '%';
      continue;
    }
    size_t start = i;
    int n = number(i);
    // An index needs digits before ':'; "%:d" is invalid.
    if (i < format.size() && format[i] == ':') {
      if (n < 0) throw invalid();
      next = static_cast<size_t>(n);
      ++i;
      start = i;
      n = number(i);
    }
    bool left = false;
    // '-' counts as the left flag only right after '%' or after the index; in "%5-d" the '-' is
    // taken as the type letter and rejected.
    if (i == start && i < format.size() && format[i] == '-') {
      left = true;
      ++i;
      n = number(i);
    }
    const int width = n;
    int precision = -1;
    if (i < format.size() && format[i] == '.') {
      ++i;
      precision = number(i);
      if (precision < 0) throw invalid();
    }
    // A format that ends inside a specifier, or one with more specifiers than arguments, is
    // invalid.
    if (i >= format.size() || next >= list.size()) throw invalid();
    const TVarRec& a = list[next++];
    const bool integral = a.Kind() == TVarRec::TKind::vtInteger || a.Kind() == TVarRec::TKind::vtInt64;
    const bool real = a.Kind() == TVarRec::TKind::vtExtended;
    std::string text;
    // OR-ing with 0x20 folds ASCII capitals to lowercase, so "%D" works like "%d".
    switch (format[i] | 0x20) {
      case 'd':
        if (!integral) throw invalid();
        text = PadDigits(std::to_string(a.Integer()), precision);
        break;
      case 'u':
        if (!integral) throw invalid();
        // vtInteger is cast to 32 bits, so -1 prints as 4294967295; vtInt64 is cast to 64 bits, so
        // -1 prints as 18446744073709551615.
        text = PadDigits(std::to_string(a.Kind() == TVarRec::TKind::vtInteger ? static_cast<uint32_t>(a.Integer())
                                                                                 : static_cast<uint64_t>(a.Integer())),
                         precision);
        break;
      case 'x':
        if (!integral) throw invalid();
        // The same widths apply for hex: -1 as vtInteger gives "FFFFFFFF". The precision is the
        // minimum digit count.
        text = Hex(a.Kind() == TVarRec::TKind::vtInteger ? static_cast<uint32_t>(a.Integer())
                                                           : static_cast<uint64_t>(a.Integer()),
                   precision);
        break;
      case 's':
        if (a.Kind() != TVarRec::TKind::vtString) throw invalid();
        // A precision cuts the string to that many characters; a precision longer than the string
        // keeps it whole.
        text = precision >= 0 ? a.Text().substr(0, static_cast<size_t>(precision)) : a.Text();
        break;
      case 'f':
        if (!real) throw invalid();
        // Defaults to 2 decimals and caps them at 18.
        text = Fixed(a.Real(), precision < 0 ? 2 : std::min(precision, 18));
        break;
      case 'e': {
        if (!real) throw invalid();
        if (!std::isfinite(a.Real())) {
          text = NonFinite(a.Real());
          break;
        }
        // Every digit kept, the exponent signed and of three digits at least.
        const int digits = std::max(1, std::min(precision < 0 ? 15 : precision, 18));
        char buffer[80];
        const auto r =
            std::to_chars(buffer, buffer + sizeof buffer, a.Real(), std::chars_format::scientific, digits - 1);
        const std::string s(buffer, r.ptr);
        // Scientific to_chars always writes 'e', a sign and at least two exponent digits, so
        // "1.5e+00" becomes "1.5E+000".
        const size_t e = s.find('e');
        std::string exponent = s.substr(e + 2);
        while (exponent.size() < 3) exponent.insert(exponent.begin(), '0');
        text = s.substr(0, e) + "E" + s[e + 1] + exponent;
        break;
      }
      case 'g':
        if (!real) throw invalid();
        // Defaults to 15 significant digits; FormatGeneral clamps the value to the range 1..18.
        text = FormatGeneral(a.Real(), precision < 0 ? 15 : precision);
        break;
      case 'p':
        if (a.Kind() != TVarRec::TKind::vtPointer && a.Kind() != TVarRec::TKind::vtObject) throw invalid();
        // Prints the address of a pointer or object as 2*sizeof(void*) hex digits, which is 16 on
        // a 64-bit build.
        text = Hex(reinterpret_cast<uintptr_t>(a.Kind() == TVarRec::TKind::vtPointer
                                                   ? a.Pointer()
                                                   : static_cast<const void*>(a.Object())),
                   2 * static_cast<int>(sizeof(void*)));
        break;
      default:
        throw invalid();
    }
    // Pads only when the width exceeds the text; an absent width (-1) or a shorter one never cuts
    // the text.
    if (width > static_cast<int>(text.size())) {
      const std::string blanks(static_cast<size_t>(width) - text.size(), ' ');
      text = left ? text + blanks : blanks + text;
    }
    out += text;
  }
  return out;
}

}  // namespace gl
