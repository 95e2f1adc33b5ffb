// Arbitrary bytes as a collection stream of the 3D engine, with two item
// classes registered, one of them unique.  A stream the collection cannot
// hold raises the engine's error (a std::runtime_error); nothing may crash,
// hang, allocate beyond what the bytes hold, or fail an assertion.  What was
// read is written again and reads back the same.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "gl/core/xcollection.h"
#include "fuzz/collection_stream.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TXCollection c;
  try {
    fuzzgl::ReadCollection(c, std::string(reinterpret_cast<const char*>(data), size));
    const std::string again = fuzzgl::WriteCollection(c);
    TXCollection copy;
    fuzzgl::ReadCollection(copy, again);
    if (fuzzgl::WriteCollection(copy) != again) __builtin_trap();
  } catch (const std::runtime_error& refusal) {
    // A documented refusal is expected; one without its reason is a fault.
    if (*refusal.what() == '\0') __builtin_trap();
  }
  return 0;
}
