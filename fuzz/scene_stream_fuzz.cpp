// Arbitrary bytes as a scene file: the binary component stream (first byte
// even) or its text form (odd), loaded into a scene that already holds a
// light and a cube.  A stream the scene cannot take raises the engine's
// error (a std::runtime_error) and leaves the scene's objects as they were;
// nothing may crash, hang, allocate beyond what the bytes hold, or fail an
// assertion.  A scene that loaded is saved, loaded again and saved again:
// the two saves are the same bytes, and so is their text form turned back.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "foundation/flux.h"
#include "gl/scene/component_stream.h"
#include "gl/scene/cube.h"
#include "gl/scene/light_source.h"
#include "gl/scene/scene.h"

using namespace gl;

namespace {

std::string Saved(T3DScene& scene) {
  foundation::TFluxMemoire stream;
  scene.SaveToStream(stream);
  return stream.Octets();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool text = (data[0] & 1) != 0;
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  T3DScene scene;
  scene.Objects().AddNewChild<T3DLightSource>()->SetName("Lumiere");
  scene.Objects().AddNewChild<T3DCube>()->SetName("Cube");
  const std::string before = Saved(scene);
  try {
    if (text) {
      scene.LoadFromStreamObject(ParseComponentStreamText(input));
    } else {
      foundation::TFluxMemoire stream(input);
      scene.LoadFromStream(stream);
    }
  } catch (const std::runtime_error& refusal) {
    // A documented refusal is expected; one without its reason is a fault.
    if (*refusal.what() == '\0') __builtin_trap();
    if (Saved(scene) != before) __builtin_trap();
    return 0;
  }
  const std::string first = Saved(scene);
  T3DScene again;
  foundation::TFluxMemoire stream(first);
  again.LoadFromStream(stream);
  if (Saved(again) != first) __builtin_trap();
  if (ComponentTextToBinary(ComponentBinaryToText(first)) != first) __builtin_trap();
  return 0;
}
