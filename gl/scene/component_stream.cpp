/*
 * Converts a tree of TStreamObject between a tagged binary form and an indented text form, in both
 * directions. TStreamWriter and TStreamReader walk the binary form, handing integers, booleans and
 * strings to T3DBinaryWriter and T3DBinaryReader and writing the tags 7, 10, 11, 14 and 15 by
 * hand. TTextWriter and TTextReader do the same for the text form. All four share ValidName, so
 * neither form holds a name the other cannot read back. A binary object is its class name, its
 * name, its properties up to a zero byte, then its children up to another zero byte. Readers throw
 * EReadError at the first bad byte or word, and the binary writer throws EWriteError on a refused
 * name.
 */
#include "gl/scene/component_stream.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

#include "foundation/codage.h"
#include "gl/core/exceptions.h"
#include "gl/core/filers.h"

namespace gl {

namespace {

// The tags of the kinds that the engine's archives do not use.
constexpr uint8_t TagIdent = 7;
constexpr uint8_t TagBinary = 10;
constexpr uint8_t TagSet = 11;
constexpr uint8_t TagCollection = 14;
constexpr uint8_t TagSingle = 15;

// Every binary read failure goes through here, so each message carries the same prefix;
// [[noreturn]] lets the switch default in Value end without a return.
[[noreturn]] void Bad(const std::string& what) { throw EReadError("Flux de scène invalide : " + what); }

// The cast makes every byte from 0x80 up pass, whether or not it forms valid UTF-8; ':', '=', ',',
// quotes and brackets all stop a name.
bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// The names of both forms: letters, digits, '_', '.' and bytes from 0x80
// on (UTF-8), so that the text form reads back what it wrote.  Values
// (identifiers) must not start as a number does nor be a word the text
// form gives another meaning; property names must not be one of its
// keywords.
enum class TNameUse { nuClass, nuObject, nuProperty, nuIdent, nuMember };

// Only an object may have an empty name. The 255 limit matches the single length byte written
// before each binary name. For example "3D" is refused as an identifier or set member but accepted
// as a class or property name, and "nan_1" is refused as an identifier because the text reader
// would take it for a NaN pattern.
bool ValidName(std::string_view name, TNameUse use) {
  if (name.empty()) return use == TNameUse::nuObject;
  if (name.size() > 255) return false;
  for (char c : name)
    if (!IsNameChar(c)) return false;
  if (use == TNameUse::nuIdent) {
    if (name[0] >= '0' && name[0] <= '9') return false;
    if (name == "True" || name == "False" || name == "nan" || name == "inf" || name.starts_with("nan_")) return false;
  }
  if (use == TNameUse::nuMember && name[0] >= '0' && name[0] <= '9') return false;
  // The text reader's loops treat these three words as block markers, so a property named "object"
  // would be read as a child and one named "end" would close the object.
  if (use == TNameUse::nuProperty && (name == "end" || name == "object" || name == "item")) return false;
  return true;
}

const char* NameUseText(TNameUse use) {
  switch (use) {
    case TNameUse::nuClass: return "nom de classe";
    case TNameUse::nuObject: return "nom d'objet";
    case TNameUse::nuProperty: return "nom de propriété";
    case TNameUse::nuIdent: return "identificateur";
    case TNameUse::nuMember: return "membre d'ensemble";
  }
  return "nom";
}

// Clamped at zero when the position is past the end, so the subtraction cannot wrap; Bytes
// compares every length against this before allocating.
uint64_t Remaining(foundation::TFlux& stream) {
  uint64_t size = stream.Taille(), position = stream.Position();
  return position < size ? size - position : 0;
}

// --- Binary writing ------------------------------------------------------------------

class TStreamWriter {
 public:
  explicit TStreamWriter(foundation::TFlux& stream) : writer_(stream) {}

  // Head, properties closed by one list end, children, then a second list end closing the object;
  // an object with no properties and no children therefore ends with two list ends in a row.
  void Object(const TStreamObject& object) {
    Head(object.ClassName, object.Name);
    Properties(object.Properties);
    for (const TStreamObject& child : object.Children) Object(child);
    writer_.WriteListEnd();
  }

  // Used alone by TComponentStreamWriter::BeginObject, whose caller must then write the properties
  // and both list ends in order.
  void Head(const std::string& className, const std::string& name) {
    Name(className, TNameUse::nuClass);
    Name(name, TNameUse::nuObject);
  }
  void Property(const std::string& name, const TStreamValue& value) {
    Name(name, TNameUse::nuProperty);
    Value(value);
  }
  // Closes the property list or the child list; which one depends only on when the caller calls
  // it.
  void End() { writer_.WriteListEnd(); }

 private:
  void Byte(uint8_t b) { writer_.Write(&b, 1); }

  // A name: one length byte and its bytes, no tag.
  void Name(const std::string& name, TNameUse use) {
    // Checked before this name's length byte goes out, so nothing of a refused name is written;
    // ValidName's 255 limit lets the size fit the cast to one byte.
    if (!ValidName(name, use)) throw EWriteError(std::string("Flux de scène : ") + NameUseText(use) + " invalide : " + name);
    Byte(static_cast<uint8_t>(name.size()));
    writer_.Write(name.data(), name.size());
  }

  void Properties(const std::vector<TStreamProperty>& properties) {
    for (const TStreamProperty& p : properties) {
      Name(p.Name, TNameUse::nuProperty);
      Value(p.Value);
    }
    writer_.WriteListEnd();
  }

  // Integers, booleans and strings use T3DBinaryWriter's own encodings, which the reader hands
  // back to T3DBinaryReader by tags 2–4, 8–9 and 6, 12, 18, 20; every other kind writes its tag
  // byte first and its data by hand.
  void Value(const TStreamValue& v) {
    switch (v.Kind) {
      case TStreamKind::skInteger:
        writer_.WriteInteger(v.Integer);
        break;
      case TStreamKind::skSingle: {
        Byte(TagSingle);
        uint8_t b[4];
        // The four bytes in memory order, no conversion; the reader copies them back the same way,
        // so a NaN keeps its payload.
        std::memcpy(b, &v.Single, 4);
        writer_.Write(b, 4);
        break;
      }
      case TStreamKind::skBoolean:
        writer_.WriteBoolean(v.Integer != 0);
        break;
      case TStreamKind::skIdent:
        Byte(TagIdent);
        Name(v.Text, TNameUse::nuIdent);
        break;
      case TStreamKind::skSet:
        Byte(TagSet);
        // A zero length byte then ends the set; it cannot be taken for a member because ValidName
        // refuses empty members.
        for (const std::string& m : v.Members) Name(m, TNameUse::nuMember);
        Byte(0);
        break;
      case TStreamKind::skString:
        writer_.WriteString(v.Text);
        break;
      case TStreamKind::skBinary: {
        Byte(TagBinary);
        auto n = static_cast<uint32_t>(v.Text.size());
        // The length goes out lowest byte first whatever the host order; e.g. 300 gives 2C 01 00
        // 00.
        uint8_t b[4] = {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
        writer_.Write(b, 4);
        writer_.Write(v.Text.data(), v.Text.size());
        break;
      }
      case TStreamKind::skCollection:
        // Each item is a list begin followed by its properties and their list end; the reader
        // expects the byte 1 at each item's start, and the final list end closes the collection.
        Byte(TagCollection);
        for (const auto& item : v.Items) {
          writer_.WriteListBegin();
          Properties(item);
        }
        writer_.WriteListEnd();
        break;
    }
  }

  T3DBinaryWriter writer_;
};

// --- Binary reading ------------------------------------------------------------------

class TStreamReader {
 public:
  explicit TStreamReader(foundation::TFlux& stream) : stream_(stream), reader_(stream) {}

  // Children are read until EndOfChildren finds the zero byte, each one level deeper so Head can
  // refuse excessive nesting.
  TStreamObject Object(int depth) {
    TStreamObject object = Head(depth);
    while (!EndOfChildren()) object.Children.push_back(Object(depth + 1));
    return object;
  }

  TStreamObject Head(int depth) {
    // Checked before anything is read, so a deeply nested input fails before it exhausts the call
    // stack.
    if (depth > MaxStreamNesting) Bad("objets imbriqués trop profondément");
    TStreamObject object;
    object.ClassName = Name(TNameUse::nuClass);
    object.Name = Name(TNameUse::nuObject);
    object.Properties = Properties(0);
    return object;
  }

  // A zero byte closes the object and is consumed; any other byte stays for the next child's
  // class-name length, which is never zero since class names cannot be empty.
  bool EndOfChildren() {
    if (Peek() != 0) return false;
    Byte();
    return true;
  }

 private:
  uint8_t Byte() {
    uint8_t b;
    if (stream_.Lit(&b, 1) != 1) Bad("fin de données inattendue");
    return b;
  }
  // Reads one byte and steps back, so the stream must support setting its position; a read past
  // the end fails here like any other.
  uint8_t Peek() {
    uint8_t b = Byte();
    stream_.PlaceA(stream_.Position() - 1);
    return b;
  }
  std::string Bytes(uint64_t n) {
    // The length is checked against what remains before the string is allocated, so a huge
    // declared length fails without allocating.
    if (n > Remaining(stream_)) Bad("longueur au-delà de la fin des données");
    std::string s(static_cast<size_t>(n), '\0');
    if (n && stream_.Lit(s.data(), s.size()) != s.size()) Bad("fin de données inattendue");
    return s;
  }
  std::string Name(TNameUse use) {
    // The length byte limits a name to 255 bytes, the same limit ValidName applies.
    std::string s = Bytes(Byte());
    if (!ValidName(s, use)) Bad(std::string(NameUseText(use)) + " invalide");
    return s;
  }

  // level: the number of collections the properties are inside.
  std::vector<TStreamProperty> Properties(int level) {
    std::vector<TStreamProperty> properties;
    while (Peek() != 0) {
      TStreamProperty p;
      p.Name = Name(TNameUse::nuProperty);
      p.Value = Value(level);
      properties.push_back(std::move(p));
    }
    Byte();
    return properties;
  }

  TStreamValue Value(int level) {
    // The tag is peeked, not consumed: the integer, boolean and string cases leave it for
    // T3DBinaryReader, which reads it itself, while the hand-written kinds drop it with Byte().
    uint8_t tag = Peek();
    TStreamValue v;
    switch (tag) {
      case 2:
      case 3:
      case 4:
        v = TStreamValue::OfInteger(reader_.ReadInteger());
        break;
      case 8:
      case 9:
        v = TStreamValue::OfBoolean(reader_.ReadBoolean());
        break;
      case 6:
      case 12:
      case 18:
      case 20:
        v = TStreamValue::OfString(reader_.ReadString());
        break;
      case TagSingle: {
        Byte();
        std::string b = Bytes(4);
        float f;
        std::memcpy(&f, b.data(), 4);
        v = TStreamValue::OfSingle(f);
        break;
      }
      case TagIdent:
        Byte();
        v = TStreamValue::OfIdent(Name(TNameUse::nuIdent));
        break;
      case TagSet:
        Byte();
        v.Kind = TStreamKind::skSet;
        while (Peek() != 0) v.Members.push_back(Name(TNameUse::nuMember));
        Byte();
        break;
      case TagBinary: {
        Byte();
        std::string b = Bytes(4);
        // Rebuilt lowest byte first, matching the writer, e.g. 2C 01 00 00 gives 300; Bytes(n)
        // then checks it against the remaining input.
        uint32_t n = uint32_t(uint8_t(b[0])) | uint32_t(uint8_t(b[1])) << 8 | uint32_t(uint8_t(b[2])) << 16 |
                     uint32_t(uint8_t(b[3])) << 24;
        v = TStreamValue::OfBinary(Bytes(n));
        break;
      }
      case TagCollection:
        // level counts the collections already entered, so with a limit of 4 a collection is
        // refused once four collections enclose it; the check comes before the tag is consumed.
        if (level >= MaxCollectionNesting) Bad("collections imbriquées trop profondément");
        Byte();
        v.Kind = TStreamKind::skCollection;
        while (Peek() != 0) {
          // Each item must open with the byte 1; its properties then run up to their own zero
          // byte.
          if (Byte() != 1) Bad("élément de collection mal formé");
          v.Items.push_back(Properties(level + 1));
        }
        Byte();
        break;
      default:
        // Any other tag, including 0 where a value was expected, ends the read with the tag's
        // number in the message.
        Bad("type de valeur inconnu " + std::to_string(tag));
    }
    return v;
  }

  foundation::TFlux& stream_;
  T3DBinaryReader reader_;
};

// --- Text writing --------------------------------------------------------------------

std::string SingleText(float f) {
  // A NaN keeps its bits.
  if (std::isnan(f)) {
    // A NaN's raw bits in lower-case hex, padded to eight digits, giving the twelve-character nan_
    // word that TTextReader checks for exactly.
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    char hex[16];
    auto r = std::to_chars(hex, hex + sizeof hex, bits, 16);
    std::string digits(hex, r.ptr);
    return "nan_" + std::string(8 - digits.size(), '0') + digits;
  }
  char buffer[64];
  // to_chars with no format gives the shortest text that reads back to the same float; e.g. 2.0f
  // gives "2", which then becomes "2.0", while "1e+20" and "-inf" already contain a marker letter
  // and are kept as they are.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
  std::string s(buffer, result.ptr);
  // A single always shows a point or an exponent, so that it is not taken
  // for an integer.
  if (s.find_first_of(".eni") == std::string::npos) s += ".0";
  return s;
}

// Printable runs go inside quotes with each quote doubled, and each byte below 32 becomes #n
// outside quotes; e.g. "a\nb" gives 'a'#10'b' and "it's" gives 'it''s'. Bytes from 0x80 up stay
// raw inside the quotes.
std::string QuotedText(const std::string& s) {
  std::string out;
  bool open = false;
  for (char c : s) {
    auto u = static_cast<unsigned char>(c);
    if (u < 32) {
      if (open) out += '\'';
      open = false;
      out += '#' + std::to_string(u);
    } else {
      if (!open) out += '\'';
      open = true;
      if (c == '\'') out += '\'';
      out += c;
    }
  }
  // Closes an open run; for an empty input this adds one quote and the next line adds the second,
  // giving ''. A string ending in a control byte ends with #n and no quote.
  if (open || out.empty()) out += '\'';
  if (out == "'") out += '\'';
  return out;
}

class TTextWriter {
 public:
  std::string Text;

  // Properties are written before children, though the reader also accepts them interleaved; an
  // empty object name gives "object : Class", which reads back as an empty name.
  void Object(const TStreamObject& object, int level) {
    Indent(level);
    Text += "object " + object.Name + ": " + object.ClassName + "\n";
    for (const TStreamProperty& p : object.Properties) Property(p, level + 1);
    for (const TStreamObject& child : object.Children) Object(child, level + 1);
    Indent(level);
    Text += "end\n";
  }

 private:
  void Indent(int level) { Text.append(static_cast<size_t>(level) * 2, ' '); }

  void Property(const TStreamProperty& p, int level) {
    Indent(level);
    Text += p.Name + " = ";
    const TStreamValue& v = p.Value;
    switch (v.Kind) {
      case TStreamKind::skInteger:
        Text += std::to_string(v.Integer);
        break;
      case TStreamKind::skSingle:
        Text += SingleText(v.Single);
        break;
      case TStreamKind::skBoolean:
        Text += v.Integer ? "True" : "False";
        break;
      case TStreamKind::skIdent:
        // Written bare; ValidName's rules for identifiers keep it from reading back as a number, a
        // boolean or a single.
        Text += v.Text;
        break;
      case TStreamKind::skSet:
        Text += '[';
        for (size_t i = 0; i < v.Members.size(); ++i) Text += (i ? ", " : "") + v.Members[i];
        Text += ']';
        break;
      case TStreamKind::skString:
        Text += QuotedText(v.Text);
        break;
      case TStreamKind::skBinary:
        Text += '{' + HexText(v.Text) + '}';
        break;
      case TStreamKind::skCollection:
        // "<" ends the line, each item is "item", its properties and "end" one level deeper, and
        // ">" sits at the property's own indent before the newline added below.
        Text += "<\n";
        for (const auto& item : v.Items) {
          Indent(level + 1);
          Text += "item\n";
          for (const TStreamProperty& ip : item) Property(ip, level + 2);
          Indent(level + 1);
          Text += "end\n";
        }
        Indent(level);
        Text += '>';
        break;
    }
    Text += '\n';
  }
};

// --- Text reading --------------------------------------------------------------------

class TTextReader {
 public:
  explicit TTextReader(std::string_view text) : text_(text) {}

  // One root object must make up the whole text; anything but blanks after its "end" is an error.
  TStreamObject Root() {
    TStreamObject root = Object(0);
    SkipBlank();
    if (pos_ < text_.size()) Fail("texte après la fin de l'objet racine");
    return root;
  }

 private:
  // The line number is counted from the newlines before pos_, so it names the line where reading
  // stopped.
  [[noreturn]] void Fail(const std::string& what) const {
    int line = 1;
    for (size_t i = 0; i < pos_ && i < text_.size(); ++i)
      if (text_[i] == '\n') ++line;
    throw EReadError("Texte de scène invalide, ligne " + std::to_string(line) + " : " + what);
  }
  void SkipBlank() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' ||
                                   text_[pos_] == '\n'))
      ++pos_;
  }
  void SkipSpaces() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  // Skips blanks, including newlines, then takes name characters; it returns an empty word,
  // without moving past it, when punctuation or the end of the text comes next.
  std::string Word() {
    SkipBlank();
    size_t start = pos_;
    while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }
  // The next word, left unread.
  std::string PeekWord() {
    size_t saved = pos_;
    std::string w = Word();
    pos_ = saved;
    return w;
  }
  void Expect(char c) {
    SkipBlank();
    if (pos_ >= text_.size() || text_[pos_] != c) Fail(std::string("« ") + c + " » attendu");
    ++pos_;
  }
  std::string CheckedName(std::string s, TNameUse use) {
    if (!ValidName(s, use)) Fail(std::string(NameUseText(use)) + " invalide");
    return s;
  }

  // Each step peeks one word to decide: "end" closes the object, "object" starts a child, and
  // anything else must be a property name.
  TStreamObject Object(int depth) {
    if (depth > MaxStreamNesting) Fail("objets imbriqués trop profondément");
    if (Word() != "object") Fail("« object » attendu");
    TStreamObject object;
    SkipSpaces();
    object.Name = CheckedName(Word(), TNameUse::nuObject);
    Expect(':');
    object.ClassName = CheckedName(Word(), TNameUse::nuClass);
    for (;;) {
      std::string w = PeekWord();
      if (w == "end") {
        Word();
        return object;
      }
      if (w == "object") {
        object.Children.push_back(Object(depth + 1));
        continue;
      }
      // An empty word means punctuation or the end of the text where a name was expected; without
      // this check Property would fail with a less precise message.
      if (w.empty()) Fail("nom de propriété, « object » ou « end » attendu");
      object.Properties.push_back(Property(0));
    }
  }

  TStreamProperty Property(int level) {
    TStreamProperty p;
    p.Name = CheckedName(Word(), TNameUse::nuProperty);
    Expect('=');
    p.Value = Value(level);
    return p;
  }

  // The value's first character picks its kind: a quote or '#' string, '{' binary, '[' set, '<'
  // collection, a sign or digit number, and otherwise a word.
  TStreamValue Value(int level) {
    SkipSpaces();
    if (pos_ >= text_.size()) Fail("valeur attendue");
    char c = text_[pos_];
    if (c == '\'' || c == '#') return TStreamValue::OfString(Quoted());
    if (c == '{') return TStreamValue::OfBinary(Hex());
    if (c == '[') {
      ++pos_;
      TStreamValue v;
      v.Kind = TStreamKind::skSet;
      SkipSpaces();
      // "[]" is an empty set; otherwise members are read one by one, separated by commas, until
      // ']'.
      if (pos_ < text_.size() && text_[pos_] == ']') {
        ++pos_;
        return v;
      }
      for (;;) {
        v.Members.push_back(CheckedName(Word(), TNameUse::nuMember));
        SkipSpaces();
        if (pos_ < text_.size() && text_[pos_] == ',') {
          ++pos_;
          continue;
        }
        Expect(']');
        return v;
      }
    }
    if (c == '<') {
      // Uses the same limit and level counting as the binary reader, so both forms refuse the same
      // nesting.
      if (level >= MaxCollectionNesting) Fail("collections imbriquées trop profondément");
      ++pos_;
      TStreamValue v;
      v.Kind = TStreamKind::skCollection;
      for (;;) {
        SkipBlank();
        if (pos_ < text_.size() && text_[pos_] == '>') {
          ++pos_;
          return v;
        }
        if (Word() != "item") Fail("« item » ou « > » attendu");
        std::vector<TStreamProperty> item;
        // Item properties run until the word "end", which the Word() call after the loop then
        // consumes.
        while (PeekWord() != "end") {
          if (PeekWord().empty()) Fail("nom de propriété ou « end » attendu");
          item.push_back(Property(level + 1));
        }
        Word();
        v.Items.push_back(std::move(item));
      }
    }
    // A leading sign also covers "-inf" written by SingleText: Number reads it as one token and
    // from_chars accepts it as a float.
    if (c == '-' || c == '+' || (c >= '0' && c <= '9')) return Number();
    std::string w = Word();
    if (w == "True") return TStreamValue::OfBoolean(true);
    if (w == "False") return TStreamValue::OfBoolean(false);
    if (w == "nan" || w == "inf") return TStreamValue::OfSingle(w == "nan" ? NAN : INFINITY);
    if (w.starts_with("nan_")) {
      uint32_t bits = 0;
      auto r = std::from_chars(w.data() + 4, w.data() + w.size(), bits, 16);
      // Exactly eight hex digits after "nan_" with nothing left over; the bits are copied in
      // unchanged, even if they do not form a NaN.
      if (w.size() != 12 || r.ec != std::errc() || r.ptr != w.data() + w.size()) Fail("nan_ mal formé : " + w);
      float f;
      std::memcpy(&f, &bits, 4);
      return TStreamValue::OfSingle(f);
    }
    return TStreamValue::OfIdent(CheckedName(w, TNameUse::nuIdent));
  }

  // Takes name characters and signs as one token so "1e-5" stays whole. Without '.', 'e', 'E', 'n'
  // or 'i' it must be an integer within 32 bits, e.g. "+7" gives 7 and "2147483648" fails;
  // otherwise it must parse fully as a float.
  TStreamValue Number() {
    size_t start = pos_;
    while (pos_ < text_.size() && (IsNameChar(text_[pos_]) || text_[pos_] == '-' || text_[pos_] == '+')) ++pos_;
    std::string_view s = text_.substr(start, pos_ - start);
    std::string_view digits = s;
    if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
    if (digits.find_first_of(".eEni") == std::string_view::npos) {
      int64_t n = 0;
      auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
      if (r.ec != std::errc() || r.ptr != digits.data() + digits.size() || n < INT32_MIN || n > INT32_MAX)
        Fail("entier invalide : " + std::string(s));
      return TStreamValue::OfInteger(static_cast<int32_t>(n));
    }
    float f = 0;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), f);
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) Fail("nombre invalide : " + std::string(s));
    return TStreamValue::OfSingle(f);
  }

  std::string Quoted() {
    std::string s;
    for (;;) {
      if (pos_ < text_.size() && text_[pos_] == '\'') {
        ++pos_;
        for (;;) {
          // A quoted run may not cross a line end, so a missing closing quote is reported on its
          // own line.
          if (pos_ >= text_.size() || text_[pos_] == '\n') Fail("texte entre apostrophes non fermé");
          if (text_[pos_] == '\'') {
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
              s += '\'';
              pos_ += 2;
              continue;
            }
            ++pos_;
            break;
          }
          s += text_[pos_++];
        }
      } else if (pos_ < text_.size() && text_[pos_] == '#') {
        ++pos_;
        int n = 0, digits = 0;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9' && digits < 3) {
          n = n * 10 + (text_[pos_++] - '0');
          ++digits;
        }
        // At most three digits, so "#2550" reads as #255 followed by '0' only if a quote follows;
        // values above 255 are refused.
        if (!digits || n > 255) Fail("caractère #n invalide");
        // #n is the character of code n (UTF-8 in memory).
        if (n < 0x80) {
          s += static_cast<char>(n);
        } else {
          // Codes 128–255 become two UTF-8 bytes, e.g. #233 gives C3 A9; QuotedText never writes
          // these codes as #n, so only hand-written text reaches this branch.
          s += static_cast<char>(0xC0 | (n >> 6));
          s += static_cast<char>(0x80 | (n & 0x3F));
        }
      } else {
        // The text form is UTF-8: other bytes would be read as one text
        // and written (as UTF-16) as another.
        if (!foundation::EstUtf8Valide(s)) Fail("texte entre apostrophes qui n'est pas de l'UTF-8");
        return s;
      }
    }
  }

  // Digits may be upper or lower case, and blanks are skipped anywhere, even between the two
  // digits of one byte; half holds a first digit still waiting for its pair.
  std::string Hex() {
    ++pos_;
    std::string bytes;
    int half = -1;
    for (;;) {
      if (pos_ >= text_.size()) Fail("« } » attendu");
      char c = text_[pos_++];
      if (c == '}') break;
      if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (d < 0) Fail("chiffre hexadécimal attendu");
      if (half < 0) {
        half = d;
      } else {
        bytes += static_cast<char>(half * 16 + d);
        half = -1;
      }
    }
    if (half >= 0) Fail("nombre impair de chiffres hexadécimaux");
    return bytes;
  }

  // A view only: the text passed to the constructor must outlive the reader.
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

// --- Values --------------------------------------------------------------------------

TStreamValue TStreamValue::OfInteger(int32_t v) {
  // Relies on the default Kind being skInteger.
  TStreamValue r;
  r.Integer = v;
  return r;
}
TStreamValue TStreamValue::OfSingle(float v) {
  TStreamValue r;
  r.Kind = TStreamKind::skSingle;
  r.Single = v;
  return r;
}
TStreamValue TStreamValue::OfBoolean(bool v) {
  TStreamValue r;
  r.Kind = TStreamKind::skBoolean;
  r.Integer = v ? 1 : 0;
  return r;
}
TStreamValue TStreamValue::OfIdent(std::string v) {
  TStreamValue r;
  r.Kind = TStreamKind::skIdent;
  r.Text = std::move(v);
  return r;
}
TStreamValue TStreamValue::OfSet(std::vector<std::string> members) {
  TStreamValue r;
  r.Kind = TStreamKind::skSet;
  r.Members = std::move(members);
  return r;
}
TStreamValue TStreamValue::OfString(std::string v) {
  TStreamValue r;
  r.Kind = TStreamKind::skString;
  r.Text = std::move(v);
  return r;
}
TStreamValue TStreamValue::OfBinary(std::string bytes) {
  TStreamValue r;
  r.Kind = TStreamKind::skBinary;
  r.Text = std::move(bytes);
  return r;
}

// The singles are compared with memcmp, so a NaN equals a NaN with the same bits, while 0.0 and
// -0.0 differ.
bool TStreamValue::operator==(const TStreamValue& other) const {
  return Kind == other.Kind && Integer == other.Integer && std::memcmp(&Single, &other.Single, sizeof Single) == 0 &&
         Text == other.Text && Members == other.Members && Items == other.Items;
}

// --- Object by object -------------------------------------------------------------

struct TComponentStreamWriter::TImpl {
  explicit TImpl(foundation::TFlux& stream) : writer(stream) {}
  TStreamWriter writer;
};

TComponentStreamWriter::TComponentStreamWriter(foundation::TFlux& stream) {
  // The signature goes out before the writer exists, so a failed write throws before anything else
  // is written.
  if (stream.Ecrit(ComponentStreamSignature.data(), 4) != 4) throw EWriteError("Stream write error");
  impl_ = std::make_unique<TImpl>(stream);
}
TComponentStreamWriter::~TComponentStreamWriter() = default;
void TComponentStreamWriter::BeginObject(const std::string& className, const std::string& name) {
  impl_->writer.Head(className, name);
}
void TComponentStreamWriter::Property(const std::string& name, const TStreamValue& value) {
  impl_->writer.Property(name, value);
}
void TComponentStreamWriter::EndProperties() { impl_->writer.End(); }
// Writes the same list end as EndProperties; the stream stays readable only if each object gets
// EndProperties after its properties and EndObject after its children.
void TComponentStreamWriter::EndObject() { impl_->writer.End(); }

struct TComponentStreamReader::TImpl {
  explicit TImpl(foundation::TFlux& stream) : reader(stream) {}
  TStreamReader reader;
};

TComponentStreamReader::TComponentStreamReader(foundation::TFlux& stream) {
  char signature[4];
  // The first four bytes must match the signature exactly before any object is read.
  if (stream.Lit(signature, 4) != 4 || std::string_view(signature, 4) != ComponentStreamSignature)
    Bad("signature « TPF0 » absente");
  impl_ = std::make_unique<TImpl>(stream);
}
TComponentStreamReader::~TComponentStreamReader() = default;
TStreamObject TComponentStreamReader::ReadObjectHead(int depth) { return impl_->reader.Head(depth); }
bool TComponentStreamReader::EndOfChildren() { return impl_->reader.EndOfChildren(); }

// --- Forms ---------------------------------------------------------------------------

void WriteComponentStream(foundation::TFlux& stream, const TStreamObject& root) {
  TComponentStreamWriter writer(stream);
  // Uses friendship to write the whole tree through the same writer the object-by-object methods
  // use.
  writer.impl_->writer.Object(root);
}

TStreamObject ReadComponentStream(foundation::TFlux& stream) {
  TComponentStreamReader reader(stream);
  return reader.impl_->reader.Object(0);
}

std::string ComponentStreamBytes(const TStreamObject& root) {
  foundation::TFluxMemoire stream;
  WriteComponentStream(stream, root);
  return stream.Octets();
}

TStreamObject ParseComponentStream(std::string_view bytes) {
  // The bytes are copied into a memory stream, so the view only has to last for this call.
  foundation::TFluxMemoire stream{std::string(bytes)};
  TStreamObject root = ReadComponentStream(stream);
  // One root must use all the bytes; anything after its closing zero byte is refused.
  if (stream.Position() != stream.Taille()) Bad("données après la fin de l'objet racine");
  return root;
}

std::string ComponentStreamText(const TStreamObject& root) {
  TTextWriter writer;
  writer.Object(root, 0);
  return writer.Text;
}

TStreamObject ParseComponentStreamText(std::string_view text) { return TTextReader(text).Root(); }

// The tree is rebuilt in between, so every name and length is checked on the way.
std::string ComponentBinaryToText(std::string_view bytes) { return ComponentStreamText(ParseComponentStream(bytes)); }

std::string ComponentTextToBinary(std::string_view text) {
  return ComponentStreamBytes(ParseComponentStreamText(text));
}

// Upper-case digits, two per byte with no separator, e.g. the bytes 0A FF give "0AFF"; an empty
// input gives an empty string.
std::string HexText(std::string_view bytes) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string s;
  s.reserve(bytes.size() * 2);
  for (char c : bytes) {
    auto u = static_cast<unsigned char>(c);
    s += digits[u >> 4];
    s += digits[u & 15];
  }
  return s;
}

}  // namespace gl
