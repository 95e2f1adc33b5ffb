// The binary filer, byte for byte: integers in their smallest form, texts in
// every tagged form, extended floats against the bytes of an independent
// script (tests/gl/core/fixtures/make_fixtures.py), type errors and reads
// past the end.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "foundation/flux.h"
#include "gl/core/exceptions.h"
#include "gl/core/filers.h"
#include "tests/gl/core/fixture_bytes.h"

using namespace gl;
using gltest::Fixture;

namespace {

// Each value is narrowed to a char, so 0x80 to 0xFF give the high octets; the string is the
// stream's content byte for byte.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// Upper-case hex with one space between bytes, so a failure shows the differing byte and
// expectations read like "03 80 00".
std::string SpacedHex(const std::string& bytes) { return gltest::Hex(bytes, " "); }

// The writer writes to a fresh memory stream, and every octet written is returned once the lambda
// has run.
template <class F>
std::string Written(F write) {
  foundation::TFluxMemoire stream;
  T3DBinaryWriter writer(stream);
  write(writer);
  return stream.Octets();
}

// Reads one text value from the first byte, so the tag check and the decoding are left to
// ReadString.
std::string ReadText(const std::string& bytes) {
  foundation::TFluxMemoire stream(bytes);
  T3DBinaryReader reader(stream);
  return reader.ReadString();
}

}  // namespace

// The writer picks the smallest width that holds the value: tag 02 with one byte, 03 with two, 04
// with four, low byte first. For example, -129 is 0xFF7F in 16 bits, so it is written as "03 7F
// FF".
TEST(Filers, Integers) {
  struct Case {
    int32_t value;
    const char* hex;
  };
  // Each pair sits on either side of the signed 8-bit and 16-bit limits, and the last is the
  // smallest 32-bit value.
  const Case cases[] = {
      {127, "02 7F"},          {-128, "02 80"},         {128, "03 80 00"},
      {-129, "03 7F FF"},      {-32768, "03 00 80"},    {32767, "03 FF 7F"},
      {32768, "04 00 80 00 00"}, {-2147483647 - 1, "04 00 00 00 80"},
  };
  for (const Case& c : cases) {
    const std::string bytes = Written([&](T3DBinaryWriter& w) { w.WriteInteger(c.value); });
    EXPECT_EQ(SpacedHex(bytes), c.hex) << c.value;
    foundation::TFluxMemoire stream(bytes);
    T3DBinaryReader reader(stream);
    EXPECT_EQ(reader.ReadInteger(), c.value);
  }
  // The byte after tag 02 is read as signed, so 0xFF gives -1 and not 255.
  foundation::TFluxMemoire minusOne(Bytes({0x02, 0xFF}));
  EXPECT_EQ(T3DBinaryReader(minusOne).ReadInteger(), -1);
  // Booleans and list markers are bare tags with no payload: false 08, true 09, list begin 01,
  // list end 00.
  EXPECT_EQ(SpacedHex(Written([](T3DBinaryWriter& w) {
              w.WriteBoolean(false);
              w.WriteBoolean(true);
              w.WriteListBegin();
              w.WriteListEnd();
            })),
            "08 09 01 00");
}

TEST(Filers, Texts) {
  // WriteString stores UTF-16: tag 12, a four-byte count of units, then each unit low byte first.
  // "é€𝄞" counts 4 units because 𝄞 becomes the surrogate pair D834 DD1E.
  EXPECT_EQ(SpacedHex(Written([](T3DBinaryWriter& w) { w.WriteString("abc"); })), "12 03 00 00 00 61 00 62 00 63 00");
  EXPECT_EQ(SpacedHex(Written([](T3DBinaryWriter& w) { w.WriteString("é€𝄞"); })),
            "12 04 00 00 00 E9 00 AC 20 34 D8 1E DD");
  // WriteAnsiString converts to Windows-1252 (é to E9, € to 80) under tag 06, with a one-byte
  // length.
  EXPECT_EQ(SpacedHex(Written([](T3DBinaryWriter& w) { w.WriteAnsiString("é€"); })), "06 02 E9 80");
  // A length of 256 does not fit one byte, so tag 0C follows with the four-byte length 00 01 00
  // 00.
  const std::string long256 = Written([](T3DBinaryWriter& w) { w.WriteAnsiString(std::string(256, 'x')); });
  EXPECT_EQ(SpacedHex(long256.substr(0, 5)), "0C 00 01 00 00");
  EXPECT_EQ(ReadText(long256), std::string(256, 'x'));

  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  // Every tagged text form is accepted. Malformed or cut UTF-8 and a lone UTF-16 surrogate become
  // U+FFFD, which appears in the result as EF BF BD.
  const Case cases[] = {
      {"short 8-bit", Bytes({0x06, 3, 'a', 'b', 'c'}), "abc"},
      {"long 8-bit", Bytes({0x0C, 3, 0, 0, 0, 'a', 'b', 'c'}), "abc"},
      {"8-bit, Windows-1252", Bytes({0x06, 2, 0xE9, 0x80}), "é€"},
      {"UTF-8", Bytes({0x14, 3, 0, 0, 0, 'a', 'b', 'c'}), "abc"},
      {"UTF-8, two and three bytes", Bytes({0x14, 5, 0, 0, 0, 0xC3, 0xA9, 0xE2, 0x82, 0xAC}), "é€"},
      {"UTF-8, four bytes: a surrogate pair", Bytes({0x14, 4, 0, 0, 0, 0xF0, 0x9D, 0x84, 0x9E}), "𝄞"},
      {"UTF-8, following bytes not checked", Bytes({0x14, 2, 0, 0, 0, 0xC3, 'A'}), "\xC2\x81"},
      {"UTF-8 cut inside a character", Bytes({0x14, 3, 0, 0, 0, 'a', 0xE2, 0x82}), "a\xEF\xBF\xBD"},
      {"UTF-8 lead byte at the end", Bytes({0x14, 1, 0, 0, 0, 0xC3, 'z'}), "\xEF\xBF\xBD"},
      {"UTF-8, six bytes beyond 7FFFFFFF", Bytes({0x14, 6, 0, 0, 0, 0xFE, 0x80, 0x80, 0x80, 0x80, 0x80}),
       "\xEF\xBF\xBD"},
      {"UTF-16, a lone surrogate", Bytes({0x12, 2, 0, 0, 0, 0x00, 0xD8, 'a', 0}), "\xEF\xBF\xBD" "a"},
      {"empty", Bytes({0x12, 0, 0, 0, 0}), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadText(c.bytes), c.text) << c.name;

  // The tag-20 text reads nothing past its length.
  foundation::TFluxMemoire stream(Bytes({0x14, 2, 0, 0, 0, 'a', 0xE2, 0x02, 0x05}));
  T3DBinaryReader reader(stream);
  EXPECT_EQ(reader.ReadString(), "a\xEF\xBF\xBD");
  // The integer tag 02 with 5 starts right after the two counted bytes, even though they ended
  // inside a character.
  EXPECT_EQ(reader.ReadInteger(), 5);
}

TEST(Filers, TypeErrorsAndEnds) {
  foundation::TFluxMemoire stream(Bytes({0x02, 0x05, 0x00}));
  T3DBinaryReader reader(stream);
  try {
    // The stream holds an integer tag, so asking for a Boolean must throw.
    reader.ReadBoolean();
    FAIL() << "an integer read as a Boolean";
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "T3DBinaryReader, read type error");
  }
  // The mismatched tag is still consumed; only the tag byte has been read.
  EXPECT_EQ(stream.Position(), 1u) << "left after the tag that did not match";

  foundation::TFluxMemoire list(Bytes({0x00}));
  T3DBinaryReader listReader(list);
  // EndOfList only peeks at tag 00, so the position stays at 0.
  EXPECT_TRUE(listReader.EndOfList());
  EXPECT_EQ(list.Position(), 0u) << "a peek";
  EXPECT_EQ(listReader.NextValue(), TValueType::vaNull);
  listReader.ReadListEnd();
  EXPECT_EQ(list.Position(), 1u);
  // With the only byte consumed, peeking at an empty remainder throws instead of answering.
  EXPECT_THROW(listReader.EndOfList(), EReadError) << "past the end";

  struct Refusal {
    const char* name;
    std::string bytes;
    void (*read)(T3DBinaryReader&);
  };
  auto integer = [](T3DBinaryReader& r) { r.ReadInteger(); };
  auto text = [](T3DBinaryReader& r) { r.ReadString(); };
  // Each of these must throw EReadError. A length of 0x40000000 with one byte left, and two UTF-16
  // units with only three bytes, both run past the stream.
  const Refusal refusals[] = {
      {"a text read as an integer", Bytes({0x12, 0, 0, 0, 0}), integer},
      {"an integer read as a text", Bytes({0x02, 0}), text},
      {"an integer cut short", Bytes({0x04, 1, 2}), integer},
      {"a negative length", Bytes({0x12, 0xFF, 0xFF, 0xFF, 0xFF}), text},
      {"a length beyond the stream", Bytes({0x0C, 0x00, 0x00, 0x00, 0x40, 'a'}), text},
      {"UTF-16 units beyond the stream", Bytes({0x12, 0x02, 0, 0, 0, 'a', 0, 'b'}), text},
      {"a list begun by another tag", Bytes({0x00}), [](T3DBinaryReader& r) { r.ReadListBegin(); }},
      {"a float of another tag", Bytes({0x04, 0, 0, 0, 0}), [](T3DBinaryReader& r) { r.ReadFloat(); }},
      {"an empty stream", "", text},
  };
  for (const Refusal& r : refusals) {
    foundation::TFluxMemoire s(r.bytes);
    T3DBinaryReader rd(s);
    EXPECT_THROW(r.read(rd), EReadError) << r.name;
  }
  foundation::TFluxMemoire full;
  // Two octets cannot hold the tag, the four-byte length and three units, so the write has to fail
  // with EWriteError.
  full.FixeLimite(2);
  T3DBinaryWriter writer(full);
  EXPECT_THROW(writer.WriteString("abc"), EWriteError);
}

TEST(Filers, ExtendedFloatsAgreeWithTheScript) {
  const std::string expected = Fixture("extended_floats.bin");
  // Each of the six values takes 11 bytes: a tag and the 10-byte extended form.
  ASSERT_EQ(expected.size(), 6u * 11) << "tests/gl/core/fixtures/extended_floats.bin";
  // The values of the script, in its order.
  const long double values[] = {0.0L, 1.0L, -2.5L, 1e300L, std::ldexp(1.0L, -1074), std::ldexp(1.0L, -16400)};
  // 2^-16400 is only representable when long double has the 80-bit range; with a narrower type the
  // comparisons would not hold.
  static_assert(std::numeric_limits<long double>::min_exponent < -16000, "80-bit long double expected");
  const std::string written = Written([&](T3DBinaryWriter& w) {
    for (long double v : values) w.WriteFloat(v);
  });
  EXPECT_EQ(SpacedHex(written), SpacedHex(expected));
  foundation::TFluxMemoire stream(expected);
  T3DBinaryReader reader(stream);
  // Exact equality: the round trip must lose no bit.
  for (long double v : values) EXPECT_EQ(reader.ReadFloat(), v);

  // Signs, infinities and NaN; a value read from another machine's bytes.
  EXPECT_TRUE(std::signbit(DecodeExtended(EncodeExtended(-0.0L))));
  EXPECT_EQ(DecodeExtended(EncodeExtended(-std::numeric_limits<long double>::infinity())),
            -std::numeric_limits<long double>::infinity());
  EXPECT_TRUE(std::isnan(DecodeExtended(EncodeExtended(std::numeric_limits<long double>::quiet_NaN()))));
  // Ten bytes, low first: a 64-bit mantissa with an explicit integer bit, then the sign and the
  // exponent. 3FFF is the bias, so mantissa C000… gives 1.5, and BF FF adds the sign to give -1.0.
  EXPECT_EQ(DecodeExtended({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F}), 1.5L);
  EXPECT_EQ(DecodeExtended({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xBF}), -1.0L);
}

TEST(Filers, StringLists) {
  TStringList lines{{"un", "deux", "trois"}, {4, -5, 70000}};
  for (bool storeObjects : {false, true}) {
    foundation::TFluxMemoire stream;
    T3DBinaryWriter writer(stream);
    writer.WriteTStrings(&lines, storeObjects);
    stream.PlaceA(0);
    T3DBinaryReader reader(stream);
    // The target starts with other content, so the equality checks show ReadTStrings replaces it
    // rather than appending.
    TStringList read{{"old"}, {1}};
    reader.ReadTStrings(read);
    EXPECT_EQ(read.Strings, lines.Strings);
    // Without stored objects, each of the three objects reads back as 0.
    EXPECT_EQ(read.Objects, storeObjects ? lines.Objects : std::vector<int32_t>(3, 0));
  }
  // A null list writes only a true Boolean (09) and the integer 0 (02 00).
  EXPECT_EQ(SpacedHex(Written([](T3DBinaryWriter& w) { w.WriteTStrings(nullptr, true); })), "09 02 00");
}
