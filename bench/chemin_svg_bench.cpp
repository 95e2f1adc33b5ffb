// The SVG attribute parsers on large inputs: path data from 5 to 50 MB
// (1,000,000 commands at 50 MB, one in ten an arc, half of them relative),
// read with the allocations counted per number; and the transforms, read
// and applied to 1,000,000 points nested five deep.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "drawing/svg/chemin_svg.h"
#include "drawing/svg/transfo_svg.h"

namespace {

// Counts every global operator new call in the process, relaxed because only totals are read;
// CheminSVG reads it before and after its timed loop.
std::atomic<long> allocations{0};

}  // namespace

// Each allocation is counted before malloc, and a zero-byte request asks malloc for one byte; a
// failed malloc throws bad_alloc as the standard operator new does.
void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Both delete forms free with free, pairing with the malloc in operator new.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace drawing;

namespace {

// About `octets` bytes of path data in subpaths of 20 commands.
std::string DonneesChemin(size_t octets, long& commandes, long& nombres) {
  // The fixed seed makes the path data the same on every run.
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> r(-500, 500);
  std::string d;
  d.reserve(octets + 200);
  commandes = nombres = 0;
  char t[256];
  int n = 0;
  // The command kind comes from n: n % 20 == 0 starts a subpath with an absolute M, n % 10 == 5 is
  // an arc, n % 3 == 0 a curve, else a line; odd n are relative, so n = 15 gives 'a' and n = 3
  // gives 'c'.
  while (d.size() < octets) {
    const bool relatif = n % 2 == 1;
    if (n % 20 == 0) {
      std::snprintf(t, sizeof t, "M%.3f %.3f ", r(gen), r(gen));
      nombres += 2;
    } else if (n % 10 == 5) {
      std::snprintf(t, sizeof t, "%c%.3f %.3f %.2f 0 1 %.3f %.3f ", relatif ? 'a' : 'A', 40 + r(gen) / 20,
                    30 + r(gen) / 25, r(gen) / 5, r(gen) / 10, r(gen) / 10);
      // The arc's seven numbers include its two flags, 0 and 1.
      nombres += 7;
    } else if (n % 3 == 0) {
      std::snprintf(t, sizeof t, "%c%.3f,%.3f %.3f,%.3f %.3f,%.3f ", relatif ? 'c' : 'C', r(gen), r(gen), r(gen),
                    r(gen), r(gen), r(gen));
      nombres += 6;
    } else {
      // One letter with three coordinate pairs, so the parser must repeat the lineto implicitly.
      std::snprintf(t, sizeof t, "%c%.3f %.3f %.3f %.3f %.3f,%.3f ", relatif ? 'l' : 'L', r(gen), r(gen), r(gen),
                    r(gen), r(gen), r(gen));
      nombres += 6;
    }
    d += t;
    ++commandes;
    ++n;
  }
  return d;
}

void CheminSVG(benchmark::State& state) {
  long commandes = 0, nombres = 0;
  // range(0) is in megabytes: 5 << 20 asks for 5,242,880 bytes.
  const std::string d = DonneesChemin(static_cast<size_t>(state.range(0)) << 20, commandes, nombres);
  TEtatCheminSVG etat;
  long points = 0;
  const auto fusion = [&](std::span<const TLigneCheminSVG> lignes) {
    for (const TLigneCheminSVG& l : lignes) points += static_cast<long>(l.Points.size());
  };
  // The untimed first pass lets the working lists grow, so the count taken next holds only
  // allocations that recur per pass.
  etat.CreeTraces(d, fusion);  // the working lists take their room
  const long avant = allocations.load();
  long tours = 0;
  for (auto _ : state) {
    // Reset each pass, so the counter shows the points of one pass.
    points = 0;
    etat.CreeTraces(d, fusion);
    ++tours;
  }
  state.SetBytesProcessed(static_cast<int64_t>(d.size()) * state.iterations());
  state.counters["commandes"] = static_cast<double>(commandes);
  state.counters["points"] = static_cast<double>(points);
  state.counters["allocations_par_nombre"] =
      static_cast<double>(allocations.load() - avant) / static_cast<double>(nombres * std::max(tours, 1L));
  state.counters["ns_par_octet"] = benchmark::Counter(static_cast<double>(d.size()) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CheminSVG)->Arg(5)->Arg(10)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond);

void TransfosSVG(benchmark::State& state) {
  const char* textes[5] = {"translate(120.5,-33) scale(1.5)", "rotate(30 5 5)", "matrix(1 0.2 -0.1 1 10 5)",
                           "scale(2 0.5) skewX(10)", "translate(-4 8) rotate(-12.5)"};
  std::vector<TPointSVG> points(1000000);
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> r(-1000, 1000);
  for (TPointSVG& p : points) p = {r(gen), r(gen)};
  for (auto _ : state) {
    // The transforms are parsed inside the loop, so parsing is timed along with applying them.
    std::vector<std::vector<tTransfo>> listes(5);
    for (int i = 0; i < 5; ++i) CreeTransfos(textes[i], listes[static_cast<size_t>(i)]);
    const std::vector<tTransfo>* chaine[5] = {&listes[0], &listes[1], &listes[2], &listes[3], &listes[4]};
    double somme = 0;
    // Each point is copied, so every pass transforms the same input.
    for (TPointSVG p : points) {
      TransformePointImbrique(chaine, p);
      somme += p.X;
    }
    // Using the sum keeps the transform loop from being optimized away.
    benchmark::DoNotOptimize(somme);
  }
  state.SetItemsProcessed(static_cast<int64_t>(points.size()) * state.iterations());
}
BENCHMARK(TransfosSVG)->Unit(benchmark::kMillisecond);

}  // namespace
