// Rendering contexts and their handles on the headless context: the list
// handles of a large 3D view's walls made, allocated and freed last to first
// (linear: 100,000 and 400,000), a context destroyed with 100,000 live
// handles, and a nested activation (the cost of every Activate inside a
// frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/gl_headless_bench.h"
#include "gl/core/context.h"
#include "gl/core/context_handles.h"
#include "gl/core/contexte_gl_core.h"
#include "tests/gl/support/headless_context.h"

using namespace gl;

namespace {

void ListHandlesBench(benchmark::State& state) {
  auto context = bench::HeadlessContext(state);
  if (!context) return;
  const auto n = static_cast<size_t>(state.range(0));
  context->Activate();
  for (auto _ : state) {
    std::vector<std::unique_ptr<T3DListHandle>> handles(n);
    for (auto& h : handles) {
      h = std::make_unique<T3DListHandle>();
      h->AllocateHandle();
    }
    while (!handles.empty()) handles.pop_back();
  }
  context->Deactivate();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(ListHandlesBench)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

void DestroyContextBench(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto context = bench::HeadlessContext(state);
    if (!context) return;
    std::vector<std::unique_ptr<T3DListHandle>> handles(100000);
    context->Activate();
    for (auto& h : handles) {
      h = std::make_unique<T3DListHandle>();
      h->AllocateHandle();
    }
    context->Deactivate();
    state.ResumeTiming();
    context->DestroyContext();
    state.PauseTiming();
    handles.clear();
    context.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(DestroyContextBench)->Unit(benchmark::kMillisecond)->Iterations(5);

void NestedActivationBench(benchmark::State& state) {
  auto context = bench::HeadlessContext(state);
  if (!context) return;
  context->Activate();
  for (auto _ : state) {
    context->Activate();
    context->Deactivate();
  }
  context->Deactivate();
}
BENCHMARK(NestedActivationBench)->Unit(benchmark::kNanosecond);

}  // namespace
