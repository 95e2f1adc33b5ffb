// Arbitrary bytes as the stream of a scene object's behaviours (first byte
// even) or effects (odd), in the current form or the older one, with one
// behaviour class and one effect class registered.  A stream the collection
// cannot hold raises the engine's error (a std::runtime_error); nothing may
// crash, hang, allocate beyond what the bytes hold, or fail an assertion.
// What was read is written again and reads back the same.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "gl/scene/base_scene_object.h"
#include "gl/scene/behaviours.h"
#include "fuzz/collection_stream.h"

using namespace gl;

namespace {

class TFuzzBehaviour : public T3DBehaviour {
 public:
  using Inherited = T3DBehaviour;
  static std::string FriendlyName() { return "Behaviour"; }
};

class TFuzzEffect : public T3DEffect {
 public:
  using Inherited = T3DEffect;
  static std::string FriendlyName() { return "Effect"; }
};

const bool registered = [] {
  RegisterXCollectionItemClass(XClass<TFuzzBehaviour>());
  RegisterXCollectionItemClass(XClass<TFuzzEffect>());
  return true;
}();

TXCollection& Collection(T3DBaseSceneObject& node, bool effects) {
  if (effects) return node.Effects();
  return node.Behaviours();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool effects = (data[0] & 1) != 0;
  T3DBaseSceneObject node;
  TXCollection& c = Collection(node, effects);
  try {
    fuzzgl::ReadCollection(c, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    const std::string again = fuzzgl::WriteCollection(c);
    T3DBaseSceneObject other;
    TXCollection& copy = Collection(other, effects);
    fuzzgl::ReadCollection(copy, again);
    if (fuzzgl::WriteCollection(copy) != again) __builtin_trap();
  } catch (const std::runtime_error& refusal) {
    // A documented refusal is expected; one without its reason is a fault.
    if (*refusal.what() == '\0') __builtin_trap();
  }
  return 0;
}
