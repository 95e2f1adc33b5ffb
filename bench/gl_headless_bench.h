#pragma once
// A created headless context of the engine for the benchmarks that draw on
// llvmpipe, or the benchmark skipped naming why.
#include <benchmark/benchmark.h>

#include <memory>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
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

// A memory context of width × height (one buffer), made current, or the
// benchmark skipped naming why.
inline std::unique_ptr<testsupport::THeadlessContext> HeadlessMemoryContext(benchmark::State& state, int width,
                                                                            int height) {
  auto context = std::make_unique<testsupport::THeadlessContext>();
  context->SetManager(gl::ContexteGlCore().vContextManager.get());
  try {
    context->CreateMemoryContext(nullptr, width, height, 1);
  } catch (const gl::Exception& e) {
    state.SkipWithError(e.what());
    return nullptr;
  }
  context->Activate();
  return context;
}

}  // namespace bench
