// Arbitrary bytes as a collection stream of the 3D engine, with two item
// classes registered, one of them unique.  A stream the collection cannot
// hold raises the engine's error (a std::runtime_error); nothing may crash,
// hang, allocate beyond what the bytes hold, or fail an assertion.  What was
// read is written again and reads back the same.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "foundation/flux.h"
#include "gl/core/filers.h"
#include "gl/core/xcollection.h"

using namespace gl;

namespace {

class TFuzzBehaviour : public TXCollectionItem {
 public:
  using Inherited = TXCollectionItem;
  static std::string FriendlyName() { return "Behaviour"; }
};

class TFuzzUnique : public TXCollectionItem {
 public:
  using Inherited = TXCollectionItem;
  static std::string FriendlyName() { return "Unique"; }
  static bool UniqueItem() { return true; }
};

const bool registered = [] {
  RegisterXCollectionItemClass(XClass<TFuzzBehaviour>());
  RegisterXCollectionItemClass(XClass<TFuzzUnique>());
  return true;
}();

std::string Written(TXCollection& c) {
  foundation::TFluxMemoire stream;
  T3DBinaryWriter writer(stream);
  c.WriteItems(writer);
  return stream.Octets();
}

void ReadInto(TXCollection& c, const std::string& bytes) {
  foundation::TFluxMemoire stream(bytes);
  T3DBinaryReader reader(stream);
  c.ReadItems(reader);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TXCollection c;
  try {
    ReadInto(c, std::string(reinterpret_cast<const char*>(data), size));
    const std::string again = Written(c);
    TXCollection copy;
    ReadInto(copy, again);
    if (Written(copy) != again) __builtin_trap();
  } catch (const std::runtime_error&) {
  }
  return 0;
}
