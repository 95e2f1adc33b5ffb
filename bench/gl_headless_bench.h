#pragma once
// A created headless context of the engine for the benchmarks that draw on
// llvmpipe, or the benchmark skipped naming why.
#include <benchmark/benchmark.h>

#include <memory>

#include "gl/core/contexte_gl_core.h"
#include "tests/gl/support/headless_context.h"

namespace bench {

inline std::unique_ptr<testsupport::THeadlessContext> HeadlessContext(benchmark::State& state) {
  auto context = std::make_unique<testsupport::THeadlessContext>();
  context->SetManager(gl::ContexteGlCore().vContextManager.get());
  try {
    context->CreateContext(nullptr);
  } catch (const gl::EGLContext& e) {
    state.SkipWithError(e.what());
    return nullptr;
  }
  return context;
}

}  // namespace bench
