// Ray tests against the torus (the quartic per ray), rays per second; and
// the silhouette of a connectivity of n triangles (vertex merging and the
// edge search), triangles per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "gl/scene/silhouette.h"
#include "gl/scene/torus.h"

using namespace gl;

namespace {

void TorusRayBench(benchmark::State& state) {
  T3DTorus torus;
  std::mt19937 random(5);
  std::uniform_real_distribution<float> u(-1, 1);
  std::vector<TVector4f> starts(1024), vectors(1024);
  for (size_t i = 0; i < starts.size(); ++i) {
    starts[i] = {2 * u(random), 2 * u(random), 2 * u(random), 1};
    vectors[i] = {0.3f * u(random) - starts[i].X, 0.3f * u(random) - starts[i].Y, 0.1f * u(random) - starts[i].Z, 0};
  }
  long hits = 0, rays = 0;
  for (auto _ : state) {
    for (int n = 0; n < 1000000; ++n) {
      const size_t i = n & 1023;
      TVector4f point;
      hits += torus.RayCastIntersect(starts[i], vectors[i], &point);
      ++rays;
    }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["rays/s"] = benchmark::Counter(static_cast<double>(rays), benchmark::Counter::kIsRate);
}
BENCHMARK(TorusRayBench)->Unit(benchmark::kMillisecond);

// A closed grid of range(0) triangles wrapped on a torus-like tube, seen
// from a point outside it.
void SilhouetteBench(benchmark::State& state) {
  const int triangles = static_cast<int>(state.range(0));
  const int columns = 250, rows = triangles / (2 * columns);
  auto point = [&](int i, int j) {
    const double a = 2 * std::numbers::pi * (i % columns) / columns, b = 2 * std::numbers::pi * (j % rows) / rows;
    return TVector3f{static_cast<float>((2 + std::cos(b)) * std::cos(a)),
                     static_cast<float>((2 + std::cos(b)) * std::sin(a)), static_cast<float>(std::sin(b))};
  };
  T3DSilhouetteParameters params;
  params.SeenFrom = {10, 7, 5};
  long edges = 0;
  for (auto _ : state) {
    T3DConnectivity connectivity;
    for (int j = 0; j < rows; ++j) {
      for (int i = 0; i < columns; ++i) {
        connectivity.AddTriangle(point(i, j), point(i + 1, j), point(i + 1, j + 1));
        connectivity.AddTriangle(point(i + 1, j + 1), point(i, j + 1), point(i, j));
      }
    }
    edges += static_cast<long>(connectivity.CreateSilhouette(params)->Indices.size());
  }
  benchmark::DoNotOptimize(edges);
  state.counters["triangles/s"] =
      benchmark::Counter(static_cast<double>(2 * columns * rows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(SilhouetteBench)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

}  // namespace
