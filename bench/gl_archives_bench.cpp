// The 3D engine's archives and notices: a million integers and 100,000
// texts through the binary filer, 400,000 appends to an object list (its
// documented growth by 64 entries, against the same growth made by copying
// into a block of exactly the new capacity), and a colour's notice climbing
// four owners.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/flux.h"
#include "gl/core/base_classes.h"
#include "gl/core/color.h"
#include "gl/core/filers.h"
#include "gl/core/persistent_classes.h"

using namespace gl;

namespace {

constexpr int kIntegers = 1000000;
constexpr int kTexts = 100000;
constexpr int kEntries = 400000;

std::string Text(int i) { return "Galerie " + std::to_string(i) + " - é"; }

void WriteIntegersBench(benchmark::State& state) {
  for (auto _ : state) {
    foundation::TFluxMemoire stream;
    T3DBinaryWriter writer(stream);
    for (int i = 0; i < kIntegers; ++i) writer.WriteInteger(i * 37 - 500000);
    benchmark::DoNotOptimize(stream.Octets().data());
  }
  state.SetItemsProcessed(state.iterations() * kIntegers);
}
BENCHMARK(WriteIntegersBench)->Unit(benchmark::kMillisecond);

void ReadIntegersBench(benchmark::State& state) {
  foundation::TFluxMemoire written;
  T3DBinaryWriter writer(written);
  for (int i = 0; i < kIntegers; ++i) writer.WriteInteger(i * 37 - 500000);
  for (auto _ : state) {
    foundation::TFluxMemoire stream(written.Octets());
    T3DBinaryReader reader(stream);
    int64_t sum = 0;
    for (int i = 0; i < kIntegers; ++i) sum += reader.ReadInteger();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kIntegers);
}
BENCHMARK(ReadIntegersBench)->Unit(benchmark::kMillisecond);

void WriteTextsBench(benchmark::State& state) {
  std::vector<std::string> texts;
  for (int i = 0; i < kTexts; ++i) texts.push_back(Text(i));
  for (auto _ : state) {
    foundation::TFluxMemoire stream;
    T3DBinaryWriter writer(stream);
    for (const std::string& t : texts) writer.WriteString(t);
    benchmark::DoNotOptimize(stream.Octets().data());
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(WriteTextsBench)->Unit(benchmark::kMillisecond);

void ReadTextsBench(benchmark::State& state) {
  foundation::TFluxMemoire written;
  T3DBinaryWriter writer(written);
  for (int i = 0; i < kTexts; ++i) writer.WriteString(Text(i));
  for (auto _ : state) {
    foundation::TFluxMemoire stream(written.Octets());
    T3DBinaryReader reader(stream);
    size_t total = 0;
    for (int i = 0; i < kTexts; ++i) total += reader.ReadString().size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(ReadTextsBench)->Unit(benchmark::kMillisecond);

void ObjectListAddBench(benchmark::State& state) {
  TObject object;
  for (auto _ : state) {
    T3DPersistentObjectList list;
    for (int i = 0; i < kEntries; ++i) list.Add(&object);
    benchmark::DoNotOptimize(list.List());
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(ObjectListAddBench)->Unit(benchmark::kMillisecond);

// The growth as written, each step copying into a block of exactly the new
// capacity: the figure the list's geometric reserve avoids.
void ExactGrowthBy64Bench(benchmark::State& state) {
  TObject object;
  for (auto _ : state) {
    std::unique_ptr<TObject*[]> block;
    int count = 0, capacity = 0;
    for (int i = 0; i < kEntries; ++i) {
      if (count == capacity) {
        std::unique_ptr<TObject*[]> bigger(new TObject*[static_cast<size_t>(capacity) + 64]);
        if (count) std::memcpy(bigger.get(), block.get(), sizeof(TObject*) * static_cast<size_t>(count));
        block = std::move(bigger);
        capacity += 64;
      }
      block[static_cast<size_t>(count++)] = &object;
    }
    benchmark::DoNotOptimize(block.get());
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(ExactGrowthBy64Bench)->Unit(benchmark::kMillisecond);

// A colour in a material part owned by a component three levels deep.
void ColourNoticeBench(benchmark::State& state) {
  auto top = std::make_unique<T3DUpdateAbleComponent>(nullptr);
  auto* middle = new T3DUpdateAbleComponent(top.get());
  auto* bottom = new T3DUpdateAbleComponent(middle);
  T3DUpdateAbleObject part(bottom);
  T3DColor colour(&part);
  float red = 0;
  for (auto _ : state) {
    red = red > 0.5f ? 0 : red + 0.001f;
    colour.SetRed(red);
  }
}
BENCHMARK(ColourNoticeBench);

}  // namespace
