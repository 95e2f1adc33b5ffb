#pragma once
// The component stream: a tree of objects, each with its class name, its
// name, its stored properties (a name and a tagged value) and its child
// objects, in a binary form built on the engine's value tags and in a
// readable text form ("object Name: Class", "Property = value", "end").
// The two forms convert into each other without loss.  The layout is
// written down in README.md of this folder.
//
// Every length, count and name read is checked against what remains of the
// input before anything is allocated; a bad input raises EReadError with a
// French message.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/flux.h"

namespace gl {

// The kind of a stored value.  The binary tag of each is given in README.md.
enum class TStreamKind : uint8_t {
  skInteger,     // 32-bit signed, in the smallest of the three integer forms
  skSingle,      // IEEE single
  skBoolean,     // False, True
  skIdent,       // a member of an enumeration, or a reference by name
  skSet,         // the names of the members of a set
  skString,      // text (UTF-8 in memory, UTF-16 in the binary form)
  skBinary,      // an exact block of bytes (binary properties)
  skCollection,  // items, each a list of properties
};

struct TStreamProperty;

struct TStreamValue {
  TStreamKind Kind = TStreamKind::skInteger;
  int32_t Integer = 0;  // skInteger, skBoolean (0 or 1)
  float Single = 0;     // skSingle
  std::string Text;     // skIdent, skString, skBinary
  std::vector<std::string> Members;                  // skSet
  std::vector<std::vector<TStreamProperty>> Items;  // skCollection

  static TStreamValue OfInteger(int32_t v);
  static TStreamValue OfSingle(float v);
  static TStreamValue OfBoolean(bool v);
  static TStreamValue OfIdent(std::string v);
  static TStreamValue OfSet(std::vector<std::string> members);
  static TStreamValue OfString(std::string v);
  static TStreamValue OfBinary(std::string bytes);
  // Same kind and same value (singles compared bit for bit).
  bool operator==(const TStreamValue& other) const;
};

struct TStreamProperty {
  std::string Name;
  TStreamValue Value;
  bool operator==(const TStreamProperty&) const = default;
};

// One object of the stream and the objects below it.
struct TStreamObject {
  std::string ClassName;
  std::string Name;
  std::vector<TStreamProperty> Properties;
  std::vector<TStreamObject> Children;
  bool operator==(const TStreamObject&) const = default;
};

// The four bytes that open the binary form.
inline constexpr std::string_view ComponentStreamSignature = "TPF0";
// Objects nested deeper than this are refused when read, and collections
// inside the items of collections deeper than the other.
inline constexpr int MaxStreamNesting = 256;
inline constexpr int MaxCollectionNesting = 4;

// The binary form written object by object, without a tree in memory: the
// signature at construction, then per object BeginObject, its properties,
// EndProperties, its children, EndObject.
class TComponentStreamWriter {
 public:
  explicit TComponentStreamWriter(foundation::TFlux& stream);
  ~TComponentStreamWriter();
  void BeginObject(const std::string& className, const std::string& name);
  void Property(const std::string& name, const TStreamValue& value);
  void EndProperties();
  void EndObject();

 private:
  friend void WriteComponentStream(foundation::TFlux& stream, const TStreamObject& root);
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

// The binary form read object by object: the signature is checked at
// construction; ReadObjectHead gives the next object's class, name and
// properties (no children); EndOfChildren, after a head or a child, tells
// (and passes) the end of the current object.
class TComponentStreamReader {
 public:
  explicit TComponentStreamReader(foundation::TFlux& stream);
  ~TComponentStreamReader();
  // depth: the object's nesting, refused above MaxStreamNesting.
  TStreamObject ReadObjectHead(int depth);
  bool EndOfChildren();

 private:
  friend TStreamObject ReadComponentStream(foundation::TFlux& stream);
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

// The binary form of root, appended to the stream.
void WriteComponentStream(foundation::TFlux& stream, const TStreamObject& root);
// Reads one binary form from the stream's position.
TStreamObject ReadComponentStream(foundation::TFlux& stream);
// The same over bytes in memory.
std::string ComponentStreamBytes(const TStreamObject& root);
TStreamObject ParseComponentStream(std::string_view bytes);

// The text form of root (lines ended by "\n", two spaces per level).
std::string ComponentStreamText(const TStreamObject& root);
// Reads the text form; a syntax error names its line.
TStreamObject ParseComponentStreamText(std::string_view text);

// Conversions between the two forms.
std::string ComponentBinaryToText(std::string_view bytes);
std::string ComponentTextToBinary(std::string_view text);

// The bytes of a hexadecimal text (two digits per byte, spaces allowed) and
// back (upper-case digits, no space).
std::string HexText(std::string_view bytes);

}  // namespace gl
