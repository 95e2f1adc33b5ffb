// The material library's archive: libraries of 250 and 1,000 library
// materials, each with an enabled 64 × 64 picture texture, saved to memory
// and loaded back (pictures through the scripted picture port), to show the
// cost grows linearly with the count.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/flux.h"
#include "gl/materials/material_library.h"
#include "platform/pictures.h"

using namespace gl;

namespace {

// Each row of the 64 × 64 picture holds 64 * 3 bytes, and byte x of row y starts as (x * 7 + y *
// 13) truncated to 8 bits, so every material gets the same gradient picture apart from its first
// byte.
void Fill(T3DMaterialLibrary& library, int count) {
  TBitmap picture(64, 64, TPixelFormat::pf24bit);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64 * 3; ++x) picture.ScanLine(y)[x] = uint8_t(x * 7 + y * 13);
  }
  for (int i = 0; i < count; ++i) {
    // The first byte takes i truncated to 8 bits, so any 256 consecutive materials carry different
    // pictures; for example, i = 300 writes 44.
    picture.ScanLine(0)[0] = uint8_t(i);
    T3DLibMaterial* item = library.AddTextureMaterial("Matière " + std::to_string(i), picture);
    // Shininess goes round 0..127; material 300 gets 44.
    item->Material().FrontProperties().SetShininess(i % 128);
    item->TextureScale().SetPoint(2, 2, 1);
  }
}

// Serialises the whole library into a memory stream and hands back its bytes, which the load
// benchmark reads back and the save benchmark measures.
std::string Saved(T3DMaterialLibrary& library) {
  foundation::TFluxMemoire stream;
  library.SaveToStream(stream);
  return stream.Octets();
}

void SaveLibraryBench(benchmark::State& state) {
  platform::ScriptedPictures pictures;
  // The scripted picture port stays installed for the whole body, so the pictures of Fill, the
  // saves and the loads all go through it.
  platform::ScopedPictures installed(pictures);
  T3DMaterialLibrary library;
  Fill(library, int(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string archive = Saved(library);
    // The size of the last archive is kept so that it can be reported as the bytes counter.
    bytes = archive.size();
    benchmark::DoNotOptimize(archive.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(SaveLibraryBench)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

void LoadLibraryBench(benchmark::State& state) {
  platform::ScriptedPictures pictures;
  platform::ScopedPictures installed(pictures);
  T3DMaterialLibrary written;
  Fill(written, int(state.range(0)));
  // The archive is written once, before the timed loop, so only the loading is measured.
  const std::string archive = Saved(written);
  T3DMaterialLibrary library;
  for (auto _ : state) {
    // A fresh stream built from the archive each iteration makes every load start at the first
    // byte; the same library object takes every load.
    foundation::TFluxMemoire stream(archive);
    library.LoadFromStream(stream);
    benchmark::DoNotOptimize(library.Materials().Count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LoadLibraryBench)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
