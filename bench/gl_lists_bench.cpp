// The 3D engine's typed lists and bounding boxes: a million vectors appended
// one by one (the documented growth by 16, against the same growth made by
// copying into a block of exactly the new capacity), the per-frame sort of
// 100,000 distance keys with their objects, the extents of a million
// vectors, and the ray and triangle tests against a box.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/gl_random_bench.h"
#include "gl/core/bounding_boxes.h"
#include "gl/core/vector_geometry.h"
#include "gl/core/vector_lists.h"

using namespace gl;
using glbench::RandomVector;

namespace {

constexpr int kMillion = 1000000;

void AffineListAddBench(benchmark::State& state) {
  for (auto _ : state) {
    T3DAffineVectorList list;
    for (int i = 0; i < kMillion; ++i) list.Add(static_cast<float>(i), 1.0f, 2.0f);
    benchmark::DoNotOptimize(list.List());
  }
  state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(AffineListAddBench)->Unit(benchmark::kMillisecond);

// The growth as written, each step of 16 copying into a block of exactly the
// new capacity: the figure the geometric reserve avoids.
void ExactGrowthBy16Bench(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<TVector3f[]> block;
    int count = 0, capacity = 0;
    for (int i = 0; i < kMillion; ++i) {
      if (count == capacity) {
        std::unique_ptr<TVector3f[]> bigger(new TVector3f[static_cast<size_t>(capacity) + 16]);
        if (count) std::memcpy(bigger.get(), block.get(), sizeof(TVector3f) * static_cast<size_t>(count));
        block = std::move(bigger);
        capacity += 16;
      }
      block[static_cast<size_t>(count++)] = {static_cast<float>(i), 1, 2};
    }
    benchmark::DoNotOptimize(block.get());
  }
  state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(ExactGrowthBy16Bench)->Unit(benchmark::kMillisecond)->Iterations(1);

// The keys of a frame: squared distances to the camera, plus 1.
void SortSinglesWithObjectsBench(benchmark::State& state) {
  constexpr int kKeys = 100000;
  std::vector<float> keys(kKeys);
  for (float& k : keys) k = 1 + SquaredLengthOfVector3(RandomVector(1000));
  std::vector<TObject> objects(kKeys);
  for (auto _ : state) {
    state.PauseTiming();
    T3DSingleList values;
    values.AddSingles(keys);
    T3DPersistentObjectList list;
    for (TObject& o : objects) list.Add(&o);
    state.ResumeTiming();
    SortSinglesWithObjects(0, kKeys - 1, values, list);
    benchmark::DoNotOptimize(list.List());
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(SortSinglesWithObjectsBench)->Unit(benchmark::kMillisecond);

void GetExtentsBench(benchmark::State& state) {
  T3DAffineVectorList list;
  list.AdjustCapacityToAtLeast(kMillion);
  for (int i = 0; i < kMillion; ++i) list.Add(RandomVector(1000));
  for (auto _ : state) {
    TVector3f min, max;
    list.GetExtents(min, max);
    benchmark::DoNotOptimize(min);
    benchmark::DoNotOptimize(max);
  }
  state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(GetExtentsBench)->Unit(benchmark::kMillisecond);

void RayHitsAABBBench(benchmark::State& state) {
  constexpr int kRays = 4096;
  std::vector<TVector3f> origins(kRays), directions(kRays);
  for (int i = 0; i < kRays; ++i) {
    origins[static_cast<size_t>(i)] = RandomVector(20);
    directions[static_cast<size_t>(i)] = RandomVector(1);
  }
  const TAABB box = {{-3, -2, -1}, {4, 5, 6}};
  int i = 0;
  for (auto _ : state) {
    float tNear, tFar;
    benchmark::DoNotOptimize(RayHitsAABB(origins[static_cast<size_t>(i)], directions[static_cast<size_t>(i)], box, tNear, tFar));
    i = (i + 1) & (kRays - 1);
  }
}
BENCHMARK(RayHitsAABBBench);

void TriangleIntersectsAABBBench(benchmark::State& state) {
  constexpr int kTriangles = 4096;
  std::vector<TVector3f> corners(3 * kTriangles);
  for (TVector3f& c : corners) c = RandomVector(10);
  const TAABB box = {{-3, -2, -1}, {4, 5, 6}};
  int i = 0;
  for (auto _ : state) {
    const TVector3f* t = &corners[3 * static_cast<size_t>(i)];
    benchmark::DoNotOptimize(TriangleIntersectsAABB(box, t[0], t[1], t[2]));
    i = (i + 1) & (kTriangles - 1);
  }
}
BENCHMARK(TriangleIntersectsAABBBench);

}  // namespace
