#include "gl/core/filers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "foundation/codage.h"
#include "gl/core/exceptions.h"

namespace gl {

namespace {

constexpr int ExtendedBias = 16383;
constexpr int MantissaBits = 64;

[[noreturn]] void StreamReadError() { throw EReadError("Stream read error"); }

// UTF-16 code units as the little-endian bytes foundation's codec reads.
std::string UnitsToUtf8(const std::u16string& units) {
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t u : units) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  return foundation::DepuisUtf16(bytes, false);
}

// The tag-20 decoding: each lead byte says how many bytes follow (not
// checked), the value is gathered six bits a byte and brought back by the
// offset of its length; a sequence cut by the end gives U+FFFD.
std::string DecodeUtf8Bytes(std::string_view bytes) {
  static constexpr uint32_t Offsets[6] = {0, 0x3080, 0xE2080, 0x3C82080, 0xFA082080, 0x82082080};
  std::u16string units;
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<uint8_t>(bytes[i]);
    const size_t extra = lead < 0xC0 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead < 0xF8 ? 3 : lead < 0xFC ? 4 : 5;
    if (i + extra >= bytes.size()) {
      units += u'\uFFFD';
      break;
    }
    uint32_t value = 0;
    for (size_t k = 0; k <= extra; ++k) value = (value << 6) + static_cast<uint8_t>(bytes[i + k]);
    value -= Offsets[extra];
    i += extra + 1;
    if (value <= 0xFFFF) {
      units += static_cast<char16_t>(value);
    } else if (value > 0x7FFFFFFF) {
      units += u'\uFFFD';
    } else {
      value -= 0x10000;
      units += static_cast<char16_t>(0xD800 + (value >> 10));
      units += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
    }
  }
  return UnitsToUtf8(units);
}

}  // namespace

// --- Extended floats -----------------------------------------------------------------

std::array<uint8_t, 10> EncodeExtended(long double x) {
  uint64_t mantissa = 0;
  uint16_t exponent = 0;
  if (std::isnan(x)) {
    exponent = 0x7FFF;
    mantissa = 0xC000000000000000u;
  } else if (std::isinf(x)) {
    exponent = 0x7FFF;
    mantissa = 0x8000000000000000u;
  } else if (x != 0) {
    int e = 0;
    const long double m = std::frexp(std::fabs(x), &e);  // |x| = m·2^e, m in [0.5, 1)
    const int biased = e - 1 + ExtendedBias;
    if (biased >= 0x7FFF) {
      exponent = 0x7FFF;
      mantissa = 0x8000000000000000u;
    } else if (biased <= 0) {
      // A denormal: |x| = mantissa·2^(1 − bias − 63).
      mantissa = static_cast<uint64_t>(std::ldexp(std::fabs(x), ExtendedBias + MantissaBits - 2));
    } else {
      exponent = static_cast<uint16_t>(biased);
      mantissa = static_cast<uint64_t>(std::ldexp(m, MantissaBits));
    }
  }
  if (std::signbit(x)) exponent |= 0x8000;
  std::array<uint8_t, 10> bytes;
  for (int i = 0; i < 8; ++i) bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(mantissa >> (8 * i));
  bytes[8] = static_cast<uint8_t>(exponent & 0xFF);
  bytes[9] = static_cast<uint8_t>(exponent >> 8);
  return bytes;
}

long double DecodeExtended(const std::array<uint8_t, 10>& bytes) {
  uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | bytes[static_cast<size_t>(i)];
  const int signAndExponent = bytes[8] | (bytes[9] << 8);
  const bool negative = (signAndExponent & 0x8000) != 0;
  const int exponent = signAndExponent & 0x7FFF;
  long double value;
  if (exponent == 0x7FFF) {
    value = (mantissa << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                 : std::numeric_limits<long double>::quiet_NaN();
  } else {
    value = std::ldexp(static_cast<long double>(mantissa),
                       (exponent == 0 ? 1 : exponent) - ExtendedBias - (MantissaBits - 1));
  }
  return negative ? -value : value;
}

// --- T3DVirtualReader / Writer -----------------------------------------------------------

void T3DVirtualReader::ReadTypeError() const { throw EReadError(ClassName() + ", read type error"); }

void T3DVirtualReader::EnterNested() {
  if (nesting_ >= MaxNesting) throw EReadError("Archive nested too deeply");
  ++nesting_;
}

void T3DVirtualReader::ReadTStrings(TStringList& strings) {
  strings.Strings.clear();
  strings.Objects.clear();
  const bool storeObjects = ReadBoolean();
  const int32_t n = ReadInteger();
  for (int32_t i = 0; i < n; ++i) {
    strings.Strings.push_back(ReadString());
    strings.Objects.push_back(storeObjects ? ReadInteger() : 0);
  }
}

void T3DVirtualWriter::WriteTStrings(const TStringList* strings, bool storeObjects) {
  WriteBoolean(storeObjects);
  if (!strings) {
    WriteInteger(0);
    return;
  }
  WriteInteger(static_cast<int32_t>(strings->Strings.size()));
  for (size_t i = 0; i < strings->Strings.size(); ++i) {
    WriteString(strings->Strings[i]);
    if (storeObjects) WriteInteger(i < strings->Objects.size() ? strings->Objects[i] : 0);
  }
}

// --- T3DBinaryReader -------------------------------------------------------------------

void T3DBinaryReader::Read(void* buffer, size_t count) {
  if (Stream().Lit(buffer, count) != count) StreamReadError();
}

uint8_t T3DBinaryReader::ReadTag() {
  uint8_t tag;
  Read(&tag, 1);
  return tag;
}

size_t T3DBinaryReader::ReadLength(size_t unitSize) {
  int32_t length;
  Read(&length, 4);
  if (length < 0 || !Stream().Contient(static_cast<uint64_t>(length), unitSize)) StreamReadError();
  return static_cast<size_t>(length);
}

TValueType T3DBinaryReader::NextValue() {
  const uint8_t tag = ReadTag();
  Stream().PlaceA(Stream().Position() - 1);
  return static_cast<TValueType>(tag);
}

int32_t T3DBinaryReader::ReadInteger() {
  switch (static_cast<TValueType>(ReadTag())) {
    case TValueType::vaInt8: {
      int8_t v;
      Read(&v, 1);
      return v;
    }
    case TValueType::vaInt16: {
      int16_t v;
      Read(&v, 2);
      return v;
    }
    case TValueType::vaInt32: {
      int32_t v;
      Read(&v, 4);
      return v;
    }
    default:
      ReadTypeError();
  }
}

bool T3DBinaryReader::ReadBoolean() {
  switch (static_cast<TValueType>(ReadTag())) {
    case TValueType::vaFalse:
      return false;
    case TValueType::vaTrue:
      return true;
    default:
      ReadTypeError();
  }
}

std::string T3DBinaryReader::ReadString() {
  const auto tag = static_cast<TValueType>(ReadTag());
  size_t length;
  switch (tag) {
    case TValueType::vaString: {
      uint8_t n;
      Read(&n, 1);
      length = n;
      break;
    }
    case TValueType::vaLString:
    case TValueType::vaUTF8String:
      length = ReadLength(1);
      break;
    case TValueType::vaWString:
      length = ReadLength(2) * 2;
      break;
    default:
      ReadTypeError();
  }
  std::string bytes(length, '\0');
  Read(bytes.data(), length);
  switch (tag) {
    case TValueType::vaWString:
      return foundation::DepuisUtf16(bytes, false);
    case TValueType::vaUTF8String:
      return DecodeUtf8Bytes(bytes);
    default:
      return foundation::DepuisWindows1252(bytes);
  }
}

long double T3DBinaryReader::ReadFloat() {
  if (static_cast<TValueType>(ReadTag()) != TValueType::vaExtended) ReadTypeError();
  std::array<uint8_t, 10> bytes;
  Read(bytes.data(), bytes.size());
  return DecodeExtended(bytes);
}

void T3DBinaryReader::ReadListBegin() {
  if (static_cast<TValueType>(ReadTag()) != TValueType::vaList) ReadTypeError();
}

void T3DBinaryReader::ReadListEnd() {
  if (static_cast<TValueType>(ReadTag()) != TValueType::vaNull) ReadTypeError();
}

bool T3DBinaryReader::EndOfList() { return NextValue() == TValueType::vaNull; }

// --- T3DBinaryWriter -------------------------------------------------------------------

void T3DBinaryWriter::Write(const void* buffer, size_t count) {
  if (Stream().Ecrit(buffer, count) != count) throw EWriteError("Stream write error");
}

void T3DBinaryWriter::WriteTag(TValueType tag) {
  const auto byte = static_cast<uint8_t>(tag);
  Write(&byte, 1);
}

void T3DBinaryWriter::WriteInteger(int32_t value) {
  // The tag and the value in one write.
  uint8_t bytes[5];
  size_t size;
  if (value >= -128 && value <= 127) {
    bytes[0] = static_cast<uint8_t>(TValueType::vaInt8);
    size = 1;
  } else if (value >= -32768 && value <= 32767) {
    bytes[0] = static_cast<uint8_t>(TValueType::vaInt16);
    size = 2;
  } else {
    bytes[0] = static_cast<uint8_t>(TValueType::vaInt32);
    size = 4;
  }
  std::memcpy(bytes + 1, &value, size);  // the low bytes: little-endian
  Write(bytes, size + 1);
}

void T3DBinaryWriter::WriteBoolean(bool value) { WriteTag(value ? TValueType::vaTrue : TValueType::vaFalse); }

void T3DBinaryWriter::WriteString(std::string_view value) { WriteWideString(value); }

void T3DBinaryWriter::WriteFloat(long double value) {
  WriteTag(TValueType::vaExtended);
  const std::array<uint8_t, 10> bytes = EncodeExtended(value);
  Write(bytes.data(), bytes.size());
}

void T3DBinaryWriter::WriteListBegin() { WriteTag(TValueType::vaList); }

void T3DBinaryWriter::WriteListEnd() { WriteTag(TValueType::vaNull); }

void T3DBinaryWriter::WriteAnsiString(std::string_view value) {
  const std::string bytes = foundation::VersWindows1252(value);
  if (bytes.size() >= 256) {
    WriteTag(TValueType::vaLString);
    const auto n = static_cast<int32_t>(bytes.size());
    Write(&n, 4);
  } else {
    WriteTag(TValueType::vaString);
    const auto n = static_cast<uint8_t>(bytes.size());
    Write(&n, 1);
  }
  Write(bytes.data(), bytes.size());
}

void T3DBinaryWriter::WriteWideString(std::string_view value) {
  const std::u16string units = foundation::VersUtf16(value);
  WriteTag(TValueType::vaWString);
  const auto n = static_cast<int32_t>(units.size());
  std::string bytes(4 + 2 * units.size(), '\0');
  std::memcpy(bytes.data(), &n, 4);
  for (size_t i = 0; i < units.size(); ++i) {
    bytes[4 + 2 * i] = static_cast<char>(units[i] & 0xFF);
    bytes[5 + 2 * i] = static_cast<char>(units[i] >> 8);
  }
  Write(bytes.data(), bytes.size());
}

std::string Vector4Data(const TVector4f& v) {
  std::string data(sizeof v, '\0');
  std::memcpy(data.data(), &v, sizeof v);
  return data;
}

void ReadVector4Data(std::string_view data, TVector4f& v) {
  std::memcpy(&v, data.data(), std::min(data.size(), sizeof v));
}

std::unique_ptr<T3DVirtualReader> BinaryReaderClass(foundation::TFlux& stream) {
  return std::make_unique<T3DBinaryReader>(stream);
}

std::unique_ptr<T3DVirtualWriter> BinaryWriterClass(foundation::TFlux& stream) {
  return std::make_unique<T3DBinaryWriter>(stream);
}

}  // namespace gl
