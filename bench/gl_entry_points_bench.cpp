// The OpenGL entry-point table: Initialize on llvmpipe (1,040 entries
// resolved, 237 extensions tested), which runs at every context creation,
// and the test of the 237 extension names on a 10 kB extension string.
#include <benchmark/benchmark.h>

#include <string>

#include "gl/core/extensions_and_entry_points.h"
#include "tests/gl/support/headless_gl.h"

using namespace gl;

namespace {

void InitializeOnLlvmpipeBench(benchmark::State& state) {
  std::string error;
  auto context = testsupport::THeadlessGL::Create(error);
  if (!context) {
    state.SkipWithError(error.c_str());
    return;
  }
  T3DExtensionsAndEntryPoints table;
  for (auto _ : state) {
    table.Initialize(false);
    benchmark::DoNotOptimize(table.BindTexture);
  }
  table.Close();
}
BENCHMARK(InitializeOnLlvmpipeBench)->Unit(benchmark::kMillisecond);

// A 10 kB string of the table's own names among made-up ones, each name
// once, in the order a driver might list them.
std::string ExtensionString() {
  std::string s;
  for (int i = 0; s.size() < 10000; ++i) {
    s += "GL_VENDOR" + std::to_string(i) + "_made_up_extension ";
    if (i % 2 == 0 && i / 2 < GLExtensionFlagCount) s += std::string(GLExtensionNames[i / 2]) + ' ';
  }
  return s;
}

void HasExtensionBench(benchmark::State& state) {
  T3DExtensionsAndEntryPoints table;
  table.FBuffer = ExtensionString();
  for (auto _ : state) {
    int found = 0;
    for (int i = 0; i < GLExtensionFlagCount; ++i) found += table.HasExtension(GLExtensionNames[i]);
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * GLExtensionFlagCount);
}
BENCHMARK(HasExtensionBench)->Unit(benchmark::kMicrosecond);

}  // namespace
