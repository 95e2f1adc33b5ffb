// Arbitrary bytes as a material library's archive, read through the
// scripted picture port into a library holding one material.  An archive
// that is refused raises the engine's error (a std::runtime_error) and
// leaves the library as it was; one that is read writes an archive that
// reads back and writes the same bytes.  Nothing may crash, hang, allocate
// beyond what the bytes hold, or fail an assertion.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "foundation/flux.h"
#include "gl/materials/material_library.h"
#include "platform/pictures.h"

using namespace gl;

namespace {

std::string Saved(T3DMaterialLibrary& library) {
  foundation::TFluxMemoire stream;
  library.SaveToStream(stream);
  return stream.Octets();
}

void Load(T3DMaterialLibrary& library, const std::string& bytes, bool adding) {
  foundation::TFluxMemoire stream(bytes);
  if (adding) {
    library.AddMaterialsFromStream(stream);
  } else {
    library.LoadFromStream(stream);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::ScriptedPictures pictures;
  platform::ScopedPictures installed(pictures);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const bool adding : {false, true}) {
    T3DMaterialLibrary library;
    TBitmap picture(2, 2, TPixelFormat::pf24bit);
    library.AddTextureMaterial("Roche", picture)->Material().FrontProperties().SetShininess(7);
    const std::string before = Saved(library);
    try {
      Load(library, bytes, adding);
    } catch (const std::runtime_error& refusal) {
      // A documented refusal is expected; one without its reason is a fault.
      if (*refusal.what() == '\0') __builtin_trap();
      if (Saved(library) != before || library.FDoNotClearMaterialsOnLoad) __builtin_trap();
      continue;
    }
    const std::string written = Saved(library);
    T3DMaterialLibrary again;
    Load(again, written, false);
    if (Saved(again) != written) __builtin_trap();
  }
  return 0;
}
