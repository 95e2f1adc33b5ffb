// The 3D engine's per-vertex and per-frame maths: matrix products and
// inversions, points transformed by the million, ray/triangle tests and
// quartic roots by the million, and one frame's frustum culling of a
// 100,000-shot network (one bounding sphere per shot).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/gl_random_bench.h"
#include "gl/core/planes.h"
#include "gl/core/polynomials.h"
#include "gl/core/vector_geometry.h"

using namespace gl;
using glbench::RandomVector;
using glbench::Uniform;

namespace {

constexpr int kMillion = 1000000;

// The 16 entries are drawn in −2..2 from the shared seeded engine, so every run benchmarks the
// same matrices.
TMatrix4f RandomMatrix() {
  TMatrix4f m;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] = Uniform(-2, 2);
  return m;
}

void MultiplyMatricesBench(benchmark::State& state) {
  const TMatrix4f a = RandomMatrix(), b = RandomMatrix();
  TMatrix4f r;
  for (auto _ : state) {
    // Marking the constant input as escaping stops the compiler from computing the product once
    // and hoisting it out of the loop.
    benchmark::DoNotOptimize(&a);
    MultiplyMatrices(a, b, r);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(MultiplyMatricesBench);

void InvertMatrixBench(benchmark::State& state) {
  const TMatrix4f a = RandomMatrix();
  for (auto _ : state) {
    // Copying the input back each iteration means every inversion starts from the same matrix,
    // rather than from the previous result inverted in place.
    TMatrix4f m = a;
    benchmark::DoNotOptimize(m);
    InvertMatrixInPlace(m);
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(InvertMatrixBench);

void TransformPointsBench(benchmark::State& state) {
  // The output buffer is allocated before timing, so each iteration measures only the million
  // transforms and the stores.
  std::vector<TVector3f> points(kMillion), out(kMillion);
  for (TVector3f& p : points) p = RandomVector(1000);
  const TMatrix4f m = MultiplyMatrices(BuildAxisRotationMatrix(TVector3f{1, 2, 3}, 0.7f), BuildTranslationMatrix3({5, 6, 7}));
  for (auto _ : state) {
    for (int i = 0; i < kMillion; ++i) out[i] = TransformPoint3(points[i], m);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(TransformPointsBench)->Unit(benchmark::kMillisecond);

void RayHitsTriangleBench(benchmark::State& state) {
  struct Ray {
    TVector4f start, direction;
  };
  std::vector<Ray> rays(kMillion);
  for (Ray& r : rays) {
    const TVector3f s = RandomVector(10), d = RandomVector(1);
    // The start gets w = 1, a point, and the direction gets w = 0, a vector, in homogeneous
    // coordinates.
    r = {{s.X, s.Y, s.Z, 1}, {d.X, d.Y, d.Z, 0}};
  }
  const TVector3f p1 = {-3, -3, 0}, p2 = {4, -2, 1}, p3 = {0, 5, -1};
  for (auto _ : state) {
    int hits = 0;
    TVector4f point, normal;
    // Each boolean result adds 0 or 1, so hits counts the rays that meet the triangle.
    for (const Ray& r : rays) hits += RayHitsTriangle(r.start, r.direction, p1, p2, p3, &point, &normal);
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(RayHitsTriangleBench)->Unit(benchmark::kMillisecond);

void QuarticRootsBench(benchmark::State& state) {
  // Each quartic takes five consecutive coefficients, so polynomial i starts at index 5 * i, for
  // five million doubles in all.
  std::vector<double> coefficients(5 * static_cast<size_t>(kMillion));
  for (double& c : coefficients) c = Uniform(-10, 10);
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < kMillion; ++i) {
      const TDoubleArray roots = QuarticRoots(&coefficients[5 * static_cast<size_t>(i)]);
      double smallest;
      // Only polynomials for which SmallestNonNegative reports a root add to the sum, which stays
      // live so that the root search cannot be dropped.
      if (SmallestNonNegative(roots, smallest)) sum += smallest;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(QuarticRootsBench)->Unit(benchmark::kMillisecond);

// The planes of one frame, then one sphere test per shot of a network
// spread over 2 km.
void FrustumCullingBench(benchmark::State& state) {
  constexpr int kShots = 100000;
  std::vector<TVector3f> centres(kShots);
  std::vector<float> radii(kShots);
  for (int i = 0; i < kShots; ++i) {
    centres[i] = RandomVector(1000);
    radii[i] = Uniform(0.5f, 10);
  }
  // The camera sits at (0, −1500, 300), looks at the origin with z up, and uses near 1 and far
  // 5000. The farthest corner of the ±1000 cube is about sqrt(1000² + 2500² + 1300²) ≈ 2990 away,
  // so the far plane discards no shot.
  const TMatrix4f mvp = MultiplyMatrices(BuildLookAtMatrix({0, -1500, 300, 1}, {0, 0, 0, 1}, {0, 0, 1, 0}),
                                         BuildPerspectiveMatrix(45, 1.6f, 1, 5000));
  for (auto _ : state) {
    // Letting the matrix escape forces the plane extraction to be redone, and timed, in every
    // iteration.
    benchmark::DoNotOptimize(&mvp);
    const TFrustum frustum = FrustumPlanesFromMatrix(mvp);
    int visible = 0;
    for (int i = 0; i < kShots; ++i) visible += !SphereOutsideFrustum(centres[i], radii[i], frustum);
    benchmark::DoNotOptimize(visible);
  }
  state.SetItemsProcessed(state.iterations() * kShots);
}
// One frame of 100,000 sphere tests is reported in microseconds.
BENCHMARK(FrustumCullingBench)->Unit(benchmark::kMicrosecond);

}  // namespace
