#pragma once
// Numbers and argument lists as text for the engine's messages: the general
// format of reals ("%g", 15 significant digits) and a format routine over a
// list of values of mixed kinds.  Reals always use '.', whatever the locale.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace gl {

class TObject;

// One value of an argument list, with its kind.
class TVarRec {
 public:
  enum class TKind { vtInteger, vtInt64, vtExtended, vtBoolean, vtString, vtPointer, vtObject };

  TVarRec(int v) : kind_(TKind::vtInteger), integer_(v) {}
  TVarRec(long v) : kind_(TKind::vtInt64), integer_(v) {}
  TVarRec(long long v) : kind_(TKind::vtInt64), integer_(v) {}
  TVarRec(unsigned v) : kind_(TKind::vtInt64), integer_(v) {}
  TVarRec(unsigned long v) : kind_(TKind::vtInt64), integer_(static_cast<int64_t>(v)) {}
  TVarRec(double v) : kind_(TKind::vtExtended), real_(v) {}
  TVarRec(float v) : kind_(TKind::vtExtended), real_(v) {}
  TVarRec(long double v) : kind_(TKind::vtExtended), real_(v) {}
  TVarRec(bool v) : kind_(TKind::vtBoolean), integer_(v) {}
  TVarRec(const char* v) : kind_(TKind::vtString), text_(v ? v : "") {}
  TVarRec(std::string v) : kind_(TKind::vtString), text_(std::move(v)) {}
  TVarRec(std::string_view v) : kind_(TKind::vtString), text_(v) {}
  TVarRec(const void* v) : kind_(TKind::vtPointer), pointer_(v) {}
  TVarRec(const TObject* v) : kind_(TKind::vtObject), object_(v) {}

  TKind Kind() const { return kind_; }
  int64_t Integer() const { return integer_; }
  long double Real() const { return real_; }
  const std::string& Text() const { return text_; }
  const void* Pointer() const { return pointer_; }
  const TObject* Object() const { return object_; }

 private:
  TKind kind_;
  int64_t integer_ = 0;
  long double real_ = 0;
  std::string text_;
  const void* pointer_ = nullptr;
  const TObject* object_ = nullptr;
};

// x with at most precision significant digits (1..18), trailing zeros
// dropped: fixed notation from 1e-5 up to precision digits before the point,
// otherwise scientific as "1.5E-7" or "1E20".  "NAN", "INF", "-INF".
std::string FormatGeneral(long double x, int precision = 15);

// The text of format with each specifier replaced by the next argument:
// "%" [index ":"] ["-"] [width] ["." precision] type, type one of d u x
// (integers; precision: at least that many digits), s (precision: at most
// that many characters), f e g (reals; precision: decimals, or significant
// digits for e and g), p (an address); "%%" is "%".  A specifier that does
// not match its argument, or an argument missing, raises EConvertError
// "Format 'F' invalid or incompatible with argument".
std::string Format(std::string_view format, std::span<const TVarRec> args);
inline std::string Format(std::string_view format, std::initializer_list<TVarRec> args) {
  return Format(format, std::span<const TVarRec>(args.begin(), args.size()));
}

}  // namespace gl
