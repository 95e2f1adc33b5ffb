// Arbitrary bytes as the archive of the 3D engine's object list, whose test
// class reads every kind of value the binary filer knows.  A corrupt archive
// raises the engine's error (a std::runtime_error); nothing may crash, hang,
// allocate beyond what the bytes announce and hold, or fail an assertion.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/filers.h"
#include "gl/core/persistent_classes.h"

using namespace gl;

namespace {

class TFuzzItem : public T3DPersistentObject {
 public:
  std::unique_ptr<T3DPersistentObject> CreateNew() const override { return std::make_unique<TFuzzItem>(); }
  void WriteToFiler(T3DVirtualWriter& writer) const override {
    writer.WriteInteger(Value);
    writer.WriteString(Text);
    writer.WriteFloat(Real);
    writer.WriteBoolean(Flag);
    writer.WriteTStrings(&Lines, true);
  }
  void ReadFromFiler(T3DVirtualReader& reader) override {
    Value = reader.ReadInteger();
    Text = reader.ReadString();
    Real = reader.ReadFloat();
    Flag = reader.ReadBoolean();
    reader.ReadTStrings(Lines);
  }
  int32_t Value = 0;
  std::string Text;
  long double Real = 0;
  bool Flag = false;
  TStringList Lines;
};

// Lists nest: an item of the archive may be an object list itself.
const bool registered = [] {
  ContexteGlCore().Classes.Register<TFuzzItem>();
  return true;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  T3DPersistentObjectList list;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    list.LoadFromString(bytes);
    // What was read is written again and reads back the same.
    const std::string again = list.SaveToString();
    T3DPersistentObjectList copy;
    copy.LoadFromString(again);
    if (copy.SaveToString() != again) __builtin_trap();
    ReleaseObjectTree(copy);
  } catch (const std::runtime_error& refusal) {
    // A documented refusal is expected; one without its reason is a fault.
    if (*refusal.what() == '\0') __builtin_trap();
  }
  ReleaseObjectTree(list);
  return 0;
}
