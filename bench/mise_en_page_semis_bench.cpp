// The working page set: a change of print scale resizes every page and
// places its frame again, in time linear in the number of pages.
#include <benchmark/benchmark.h>

#include <memory>

#include "drawing/calque.h"
#include "foundation/contexte_foundation.h"
#include "views/contexte_views.h"
#include "views/mise_en_page_semis.h"

using namespace views;

namespace {

// A page set of n pages, each with its frame, on an A4-sized paper; the
// contexts it touches are put back afterwards.
struct JeuDePages {
  explicit JeuDePages(int n) {
    foundation::ContexteVue& v = foundation::ContexteFoundation().Vue;
    v.EchelleVue = 1;
    v.YDebVue = 100000;
    TValFormat& f = ContexteViews().Formats.ValFormatCourant;
    f.LPageReal = 0.190;
    f.HPageReal = 0.277;
    TMiseEnPage modele;
    for (int i = 0; i < n; ++i) {
      auto p = std::make_unique<TPageSemis>();
      p->PointHautReel.X = 200.0 * (i % 100);
      p->PointHautReel.Y = 90000 - 300.0 * (i / 100);
      p->Vertical = i % 3 != 0;
      modele.ListePages.Add(std::move(p));
    }
    jeu = std::make_unique<TMiseEnPageSemis>(&calque, 1000);
    jeu->ChargeMiseEnPage(modele);
  }
  foundation::GardeContexteFoundation gardeFoundation;
  GardeContexteViews gardeViews;
  drawing::TCalque calque;
  std::unique_ptr<TMiseEnPageSemis> jeu;
};

void BM_ChangeEchelle(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  JeuDePages j(n);
  int32_t echelle = 1000;
  for (auto _ : state) {
    // Two scales in turn: every call changes the scale.
    echelle = echelle == 1000 ? 2000 : 1000;
    j.jeu->ChangeEchelle(echelle);
    benchmark::DoNotOptimize(j.jeu->DerPage()->PointBasReel);
  }
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ChangeEchelle)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
