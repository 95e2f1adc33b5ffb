// The 3D engine's collections and logger: a collection of 10,000 items of
// two classes written to its stream and read back, and a million lines
// logged to a file at once (the file opened and closed for each line) and
// through the buffer (written when the session ends).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "foundation/flux.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/filers.h"
#include "gl/core/logger.h"
#include "gl/core/xcollection.h"

using namespace gl;

namespace {

// Both counts are reused by SetItemsProcessed, so the reported rate is per item or per line, not
// per iteration.
constexpr int kItems = 10000;
constexpr int kLines = 1000000;

// The two item classes differ only in the name their static FriendlyName returns, giving the
// collection two classes to write and read back.
class TBenchBehaviour : public TXCollectionItem {
 public:
  using Inherited = TXCollectionItem;
  static std::string FriendlyName() { return "Behaviour"; }
};

class TBenchEffect : public TXCollectionItem {
 public:
  using Inherited = TXCollectionItem;
  static std::string FriendlyName() { return "Effect"; }
};

// Indices divisible by 3 make effects and the rest make behaviours: of 10,000 items, 3,334 effects
// and 6,666 behaviours, each named after its index, such as "item 42".
void Fill(TXCollection& c) {
  for (int i = 0; i < kItems; ++i)
    (i % 3 ? XClass<TBenchBehaviour>() : XClass<TBenchEffect>())->Create(c)->SetName("item " + std::to_string(i));
}

void WriteCollectionBench(benchmark::State& state) {
  TXCollection c;
  Fill(c);
  for (auto _ : state) {
    // A fresh stream each iteration, so every write starts empty and the timing covers a full
    // write of all items.
    foundation::TFluxMemoire stream;
    T3DBinaryWriter writer(stream);
    c.WriteItems(writer);
    benchmark::DoNotOptimize(stream.Octets().data());
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(WriteCollectionBench)->Unit(benchmark::kMillisecond);

void ReadCollectionBench(benchmark::State& state) {
  GardeContexteGlCore guard;
  // Both item classes are registered inside the guard before anything is read; the write benchmark
  // does without this step.
  RegisterXCollectionItemClass(XClass<TBenchBehaviour>());
  RegisterXCollectionItemClass(XClass<TBenchEffect>());
  TXCollection c;
  Fill(c);
  // The collection is written once, outside the timing; each iteration then reads it back from a
  // new stream built from those same bytes.
  foundation::TFluxMemoire written;
  T3DBinaryWriter writer(written);
  c.WriteItems(writer);
  for (auto _ : state) {
    foundation::TFluxMemoire stream(written.Octets());
    T3DBinaryReader reader(stream);
    TXCollection read;
    read.ReadItems(reader);
    benchmark::DoNotOptimize(read.Count());
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(ReadCollectionBench)->Unit(benchmark::kMillisecond);

void LogLinesBench(benchmark::State& state) {
  // range(0) is 0 for the unbuffered run and 1 for the buffered one.
  const bool buffered = state.range(0) != 0;
  // The process id in the folder name keeps two runs at once from sharing a log file.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("gravelune-log-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  for (auto _ : state) {
    {
      TLogSession log((folder / "bench.log").string(), TLogTimeFormat::lfNone, {TLogLevel::lkInfo}, false, buffered,
                      0, false, true, false);
      for (int i = 0; i < kLines; ++i) log.LogInfo("Galerie principale, visée 42");
    }
  }
  // The folder and its log are removed only after every iteration is done.
  std::filesystem::remove_all(folder);
  state.SetItemsProcessed(state.iterations() * kLines);
  state.SetLabel(buffered ? "buffered" : "unbuffered");
}
// One iteration per mode is a million lines already.
BENCHMARK(LogLinesBench)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
