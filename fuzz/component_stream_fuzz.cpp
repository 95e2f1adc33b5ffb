// Arbitrary bytes as the stream of one component that is no scene node: a
// material library or a shader, in the binary component stream (first byte
// even) or its text form (odd), its pictures through the scripted picture
// port; its shader references find a shader named "Ombre".  A stream that cannot be read raises the engine's error (a
// std::runtime_error with its reason) and leaves nothing made; nothing may
// crash, hang, allocate beyond what the bytes hold, or fail an assertion.
// A component that was read is written, read again and written again: the
// two writings are the same bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "gl/materials/material_library.h"
#include "gl/materials/shader.h"
#include "gl/scene/component_stream.h"
#include "gl/scene/published.h"
#include "platform/pictures.h"

using namespace gl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  platform::ScriptedPictures pictures;
  platform::ScopedPictures installed(pictures);
  const bool text = (data[0] & 1) != 0;
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  T3DShader shader;
  shader.SetName("Ombre");
  const auto lookup = [&shader](std::string_view name) -> TComponent* { return name == "Ombre" ? &shader : nullptr; };
  std::string first;
  try {
    const TStreamObject object = text ? ParseComponentStreamText(input) : ParseComponentStream(input);
    // The classes of this target only (a viewer would make a context).
    if (object.ClassName != "T3DMaterialLibrary" && object.ClassName != "T3DShader") return 0;
    std::unique_ptr<TComponent> read = ComponentFromStreamObject(object, lookup);
    first = ComponentStreamBytes(StreamObjectOfComponent(*read));
  } catch (const std::runtime_error& refusal) {
    // A documented refusal is expected; one without its reason is a fault.
    if (*refusal.what() == '\0') __builtin_trap();
    return 0;
  }
  std::unique_ptr<TComponent> again = ComponentFromStreamObject(ParseComponentStream(first), lookup);
  if (ComponentStreamBytes(StreamObjectOfComponent(*again)) != first) __builtin_trap();
  return 0;
}
