#pragma once
// The engine's archives: a reader and a writer of values over a byte stream,
// and their binary form, in which a tag byte precedes every value.  Texts are
// UTF-8 in memory; the writer stores them as UTF-16, the reader also takes
// Windows-1252 and UTF-8 texts.  A read past the end of the stream, a value
// of another type than the one asked for or a length beyond what remains
// raises EReadError, before anything is allocated.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/flux.h"
#include "gl/core/classes.h"
#include "gl/core/vector_types.h"

namespace gl {

// The tag before each value of the binary form.
enum class TValueType : uint8_t {
  vaNull = 0,         // end of a list
  vaList = 1,         // start of a list
  vaInt8 = 2,         // 1 byte, signed
  vaInt16 = 3,        // 2 bytes, signed, little-endian
  vaInt32 = 4,        // 4 bytes, signed, little-endian
  vaExtended = 5,     // 10 bytes: an 80-bit extended float
  vaString = 6,       // 1 length byte, then Windows-1252 characters
  vaFalse = 8,
  vaTrue = 9,
  vaLString = 12,     // 4-byte length, then Windows-1252 characters
  vaWString = 18,     // 4-byte length in UTF-16 code units, then the units
  vaUTF8String = 20,  // 4-byte length in bytes, then UTF-8 bytes
};

// The 80-bit extended float of x (sign, 15-bit exponent, 64-bit mantissa with
// its explicit integer bit, little-endian), built from the value, not copied
// from memory.
std::array<uint8_t, 10> EncodeExtended(long double x);
// The value of 10 bytes of an extended float (infinities and NaN included);
// the nearest long double.
long double DecodeExtended(const std::array<uint8_t, 10>& bytes);

// Lines of text, each with an associated integer.
struct TStringList {
  std::vector<std::string> Strings;
  std::vector<int32_t> Objects;
};

class T3DVirtualReader : public TObject {
 public:
  explicit T3DVirtualReader(foundation::TFlux& stream) : stream_(stream) {}

  foundation::TFlux& Stream() const { return stream_; }
  // Reads count raw bytes.
  virtual void Read(void* buffer, size_t count) = 0;
  // The tag of the next value, left unread.
  virtual TValueType NextValue() = 0;
  virtual int32_t ReadInteger() = 0;
  virtual bool ReadBoolean() = 0;
  virtual std::string ReadString() = 0;
  virtual long double ReadFloat() = 0;
  virtual void ReadListBegin() = 0;
  virtual void ReadListEnd() = 0;
  // Whether the next value ends a list, left unread.
  virtual bool EndOfList() = 0;
  // Raises EReadError "<reader class>, read type error".
  [[noreturn]] void ReadTypeError() const;
  // Replaces the lines with those read: a Boolean (integers stored), a count,
  // then each text (and its integer).
  void ReadTStrings(TStringList& strings);

  // Archives read inside one another (object lists in object lists): one
  // nested deeper than MaxNesting raises EReadError "Archive nested too
  // deeply" instead of exhausting the stack.
  static constexpr int MaxNesting = 256;
  void EnterNested();
  void LeaveNested() { --nesting_; }

 private:
  foundation::TFlux& stream_;
  int nesting_ = 0;
};

class T3DVirtualWriter : public TObject {
 public:
  explicit T3DVirtualWriter(foundation::TFlux& stream) : stream_(stream) {}

  foundation::TFlux& Stream() const { return stream_; }
  // Writes count raw bytes.
  virtual void Write(const void* buffer, size_t count) = 0;
  virtual void WriteInteger(int32_t value) = 0;
  virtual void WriteBoolean(bool value) = 0;
  virtual void WriteString(std::string_view value) = 0;
  virtual void WriteFloat(long double value) = 0;
  virtual void WriteListBegin() = 0;
  virtual void WriteListEnd() = 0;
  // Whether the integers are stored, the count (0 for no list), then each
  // line (and its integer).
  void WriteTStrings(const TStringList* strings, bool storeObjects);

 private:
  foundation::TFlux& stream_;
};

class T3DBinaryReader : public T3DVirtualReader {
 public:
  using T3DVirtualReader::T3DVirtualReader;

  void Read(void* buffer, size_t count) override;
  TValueType NextValue() override;
  // Tags 2, 3 and 4, sign-extended.
  int32_t ReadInteger() override;
  bool ReadBoolean() override;
  // Tags 6 and 12 (Windows-1252), 18 (UTF-16) and 20 (UTF-8, decoded byte by
  // byte; a sequence cut by the end of the text gives U+FFFD).
  std::string ReadString() override;
  long double ReadFloat() override;
  void ReadListBegin() override;
  void ReadListEnd() override;
  bool EndOfList() override;

 private:
  uint8_t ReadTag();
  // A 4-byte length, checked against what remains (units of unitSize bytes).
  size_t ReadLength(size_t unitSize);
};

class T3DBinaryWriter : public T3DVirtualWriter {
 public:
  using T3DVirtualWriter::T3DVirtualWriter;

  void Write(const void* buffer, size_t count) override;
  // In the smallest of the three integer forms.
  void WriteInteger(int32_t value) override;
  void WriteBoolean(bool value) override;
  // As a wide string.
  void WriteString(std::string_view value) override;
  void WriteFloat(long double value) override;
  void WriteListBegin() override;
  void WriteListEnd() override;
  // Windows-1252 text: tag 6 and one length byte below 256 bytes, tag 12 and
  // a 4-byte length from 256 on.
  virtual void WriteAnsiString(std::string_view value);
  // Tag 18, the length in UTF-16 code units, the units.
  virtual void WriteWideString(std::string_view value);

 private:
  void WriteTag(TValueType tag);
};

// The 16-byte data of the binary form properties of colours ("Color") and
// coordinates ("Coordinates"): X, Y, Z, W as little-endian singles.  A short
// read leaves the components it does not reach.
std::string Vector4Data(const TVector4f& v);
void ReadVector4Data(std::string_view data, TVector4f& v);

// The reader and writer classes of the save and load operations.
using T3DVirtualReaderClass = std::unique_ptr<T3DVirtualReader> (*)(foundation::TFlux& stream);
using T3DVirtualWriterClass = std::unique_ptr<T3DVirtualWriter> (*)(foundation::TFlux& stream);
std::unique_ptr<T3DVirtualReader> BinaryReaderClass(foundation::TFlux& stream);
std::unique_ptr<T3DVirtualWriter> BinaryWriterClass(foundation::TFlux& stream);

}  // namespace gl
