// Therion scraps: the reading of a generated scrap of N lines of 20 points
// (every other line in Bézier rows), N/5 areas of three line identifiers
// each and N/10 stations (5,000 lines make 100,000 points and 1,000
// areas), for N from 1,000 to 20,000, to show the cost linear in size with
// the areas resolved through the identifiers; and the automatic
// calibration of a scrap of 500 stations on 500 survey stations of the
// same names; and the placement of two joined scraps of N points in all
// (lines of 20 points, 200 walls and 100 stations a scrap, the rest other
// lines), for N from 25,000 to 100,000, the blend of the join's moves a
// pass over the scrap's holds for each point.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/dialogues_silencieux.h"
#include "drawing/contexte_motifs.h"
#include "editor/therion/scrap_th2.h"
#include "platform/files.h"
#include "survey/point_speleo.h"

namespace {

std::string Dossier() {
  static const std::string d = [] {
    const std::string s = "/tmp/gravelune-scrap_th2-bench-" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(s);
    return s;
  }();
  return d;
}

std::string Scrap(int lignes) {
  std::string s = "encoding  utf-8\nscrap s -projection plan -scale [0 0 100 0 0 0 1 0 m]\n";
  char t[160];
  for (int a = 0; a < lignes / 5; ++a) {
    std::snprintf(t, sizeof t, "area water\n  l%d\n  l%d\n  l%d\nendarea\n", 3 * a % lignes, (3 * a + 1) % lignes,
                  (3 * a + 2) % lignes);
    s += t;
  }
  for (int i = 0; i < lignes; ++i) {
    const double x = (i % 100) * 50.0, y = (i / 100) * 50.0;
    std::snprintf(t, sizeof t, "line wall -id l%d\n  %.1f %.1f\n", i, x, y);
    s += t;
    if (i % 2 == 0) {
      // 19 straight points after the first.
      for (int k = 1; k < 20; ++k) {
        std::snprintf(t, sizeof t, "  %.1f %.1f\n", x + k * 2.0, y + (k % 2) * 3.0);
        s += t;
      }
    } else {
      // Six cubic rows of three pairs: 19 pairs after the first.
      for (int k = 0; k < 6; ++k) {
        const double b = x + k * 6.0;
        std::snprintf(t, sizeof t, "  %.1f %.1f %.1f %.1f %.1f %.1f\n", b + 2, y + 4, b + 4, y - 4, b + 6, y);
        s += t;
      }
      s += "  smooth off\n";
    }
    s += "endline\n";
    if (i % 10 == 0) {
      std::snprintf(t, sizeof t, "point %.1f %.1f station -name \"%d@s\"\n", x, y, i / 10);
      s += t;
    }
  }
  s += "endscrap\n";
  return s;
}

void BM_LisScrapTh2(benchmark::State& state) {
  drawing::InitialiseMotifs();
  bench::DialoguesOui dialogues;
  platform::ScopedDialogs garde(dialogues);
  const int n = static_cast<int>(state.range(0));
  const std::string chemin = Dossier() + "s" + std::to_string(n) + ".th2";
  platform::WriteFileAtomic(chemin, Scrap(n));
  for (auto _ : state) {
    auto d = std::make_unique<editor::TListeDonneesTH2>();
    if (!d->LisFichierTh2(chemin)) state.SkipWithError("lecture refusée");
    benchmark::DoNotOptimize(d->LesMultiPoints.Count());
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_LisScrapTh2)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_CalageScrap500(benchmark::State& state) {
  drawing::InitialiseMotifs();
  bench::DialoguesOui dialogues;
  platform::ScopedDialogs garde(dialogues);
  std::string s = "scrap s\n";
  std::vector<std::unique_ptr<survey::TPointSpeleo>> sondage;
  std::vector<survey::TPointSpeleo*> liste;
  char t[96];
  for (int i = 0; i < 500; ++i) {
    std::snprintf(t, sizeof t, "point %d %d station -name %d\n", i * 3, (i % 7) * 5, i);
    s += t;
    auto p = std::make_unique<survey::TPointSpeleo>();
    p->DesignPTopo = std::to_string(i);
    p->X = 1000 + i * 1.5;
    p->Y = 2000 + (i % 7) * 2.5;
    liste.push_back(p.get());
    sondage.push_back(std::move(p));
  }
  for (int i = 0; i < 2000; ++i) {
    std::snprintf(t, sizeof t, "line wall\n %d 0\n %d 10\nendline\n", i, i + 1);
    s += t;
  }
  s += "endscrap\n";
  const std::string chemin = Dossier() + "calage.th2";
  platform::WriteFileAtomic(chemin, s);
  editor::TListeDonneesTH2 d;
  if (!d.LisFichierTh2(chemin)) state.SkipWithError("lecture refusée");
  for (auto _ : state) {
    foundation::THelmert h;
    if (!editor::CaleScrapSurStations(d, liste, h)) state.SkipWithError("calage impossible");
  }
}
BENCHMARK(BM_CalageScrap500)->Unit(benchmark::kMicrosecond);

void BM_CalageScrapsJoints(benchmark::State& state) {
  drawing::InitialiseMotifs();
  bench::DialoguesOui dialogues;
  platform::ScopedDialogs garde(dialogues);
  const int points = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<survey::TPointSpeleo>> sondage;
  std::vector<survey::TPointSpeleo*> liste;
  for (int i = 0; i < 200; ++i) {
    auto p = std::make_unique<survey::TPointSpeleo>();
    p->DesignPTopo = std::to_string(i);
    p->X = i * 2.0;
    p->Y = (i % 3) * 0.5;
    liste.push_back(p.get());
    sondage.push_back(std::move(p));
  }
  std::string s;
  char t[96];
  for (int scrap = 0; scrap < 2; ++scrap) {
    s += scrap == 0 ? "scrap A\n" : "scrap B\n";
    // The sketch a little off the survey: B 5 cm up.
    const double dy = scrap * 0.05;
    for (int i = scrap * 100; i < scrap * 100 + 100; ++i) {
      std::snprintf(t, sizeof t, "point %.2f %.2f station -name %d\n", i * 2.0, (i % 3) * 0.5 + dy, i);
      s += t;
    }
    for (int l = 0; l < points / 40; ++l) {
      s += l < 200 ? "line wall\n" : "line pit\n";
      const double x0 = scrap * 200 + (l % 100) * 2.0, y0 = (l / 100 % 2 ? 3 : -3) + dy;
      for (int k = 0; k < 20; ++k) {
        std::snprintf(t, sizeof t, " %.2f %.2f\n", x0 + k * 0.1, y0 + (k % 2) * 0.2);
        s += t;
      }
      s += "endline\n";
    }
    s += "endscrap\n";
  }
  s += "join A B\n";
  const std::string chemin = Dossier() + "joints" + std::to_string(points) + ".th2";
  platform::WriteFileAtomic(chemin, s);
  for (auto _ : state) {
    state.PauseTiming();
    auto d = std::make_unique<editor::TListeDonneesTH2>();
    if (!d->LisFichierTh2(chemin)) state.SkipWithError("lecture refusée");
    state.ResumeTiming();
    foundation::THelmert h;
    if (!editor::CaleScrapSurStations(*d, liste, h)) state.SkipWithError("calage impossible");
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(points);
}
BENCHMARK(BM_CalageScrapsJoints)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
