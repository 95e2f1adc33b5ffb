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

// A closed grid of `triangles` triangles wrapped on a torus-like tube:
// each quad's corners, in the order the triangles take them.
std::vector<TVector3f> TubeCorners(int triangles) {
  const int columns = 250, rows = triangles / (2 * columns);
  auto point = [&](int i, int j) {
    const double a = 2 * std::numbers::pi * (i % columns) / columns, b = 2 * std::numbers::pi * (j % rows) / rows;
    return TVector3f{static_cast<float>((2 + std::cos(b)) * std::cos(a)),
                     static_cast<float>((2 + std::cos(b)) * std::sin(a)), static_cast<float>(std::sin(b))};
  };
  std::vector<TVector3f> corners;
  corners.reserve(static_cast<size_t>(6) * columns * rows);
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      corners.insert(corners.end(), {point(i, j), point(i + 1, j), point(i + 1, j + 1)});
      corners.insert(corners.end(), {point(i + 1, j + 1), point(i, j + 1), point(i, j)});
    }
  }
  return corners;
}

void Connect(T3DConnectivity& connectivity, const std::vector<TVector3f>& corners) {
  for (size_t k = 0; k + 2 < corners.size(); k += 3) connectivity.AddTriangle(corners[k], corners[k + 1], corners[k + 2]);
}

// The silhouette of range(0) triangles seen from a point outside the tube,
// the vertices merged from the triangles' corners each time.
void SilhouetteBench(benchmark::State& state) {
  const std::vector<TVector3f> corners = TubeCorners(static_cast<int>(state.range(0)));
  T3DSilhouetteParameters params;
  params.SeenFrom = {10, 7, 5};
  long edges = 0;
  for (auto _ : state) {
    T3DConnectivity connectivity;
    Connect(connectivity, corners);
    edges += static_cast<long>(connectivity.CreateSilhouette(params)->Indices.size());
  }
  benchmark::DoNotOptimize(edges);
  state.counters["triangles/s"] =
      benchmark::Counter(static_cast<double>(corners.size() / 3) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(SilhouetteBench)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

// The edge search alone, on a connectivity built once.
void SilhouetteEdgesBench(benchmark::State& state) {
  const std::vector<TVector3f> corners = TubeCorners(static_cast<int>(state.range(0)));
  T3DConnectivity connectivity;
  Connect(connectivity, corners);
  T3DSilhouetteParameters params;
  params.SeenFrom = {10, 7, 5};
  long edges = 0;
  for (auto _ : state) edges += static_cast<long>(connectivity.CreateSilhouette(params)->Indices.size());
  benchmark::DoNotOptimize(edges);
  state.counters["triangles/s"] =
      benchmark::Counter(static_cast<double>(corners.size() / 3) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(SilhouetteEdgesBench)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

}  // namespace
