// The symbol editor window on a symbol of 500 polylines of 20 points (10,000
// points) in a 1500 x 1000 window: opening it (the working copy, the layers
// of the elements and of their snap points, the first drawing), and one
// frame of a point drag in point mode (the edited element rebuilt and the
// whole drawing redrawn for the mouse move).  The counter "objets" is the
// number of objects in the drawing and snap-point layers.
// QT_QPA_PLATFORM is set to "offscreen" when unset.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QToolButton>
#include <memory>

#include "bench/application_bench.h"
#include "drawing/symbole.h"
#include "editor/windows/fiche_dessin_symbole.h"
#include "foundation/contexte_foundation.h"
#include "foundation/point_topo.h"

namespace {

using editor::TFicheDessinSymbole;
using foundation::PtTopoXY;

constexpr int NombreElements = 500, PointsParElement = 20;

// Polylines in 25 rows of 20, each a zigzag over a 40 x 30 cell of a
// 1000-unit symbol.
std::unique_ptr<drawing::TSymbole> GrandSymbole() {
  auto s = std::make_unique<drawing::TSymbole>();
  s->DesignMotif = "grand";
  s->PtBase = PtTopoXY(0, 0);
  s->PtExtrem = PtTopoXY(1000, 0);
  for (int i = 0; i < NombreElements; ++i) {
    auto e = std::make_unique<drawing::tElementSymbole>();
    const double x0 = 10 + 50.0 * (i % 20), y0 = 10 + 38.0 * (i / 20);
    for (int j = 0; j < PointsParElement; ++j) e->AjoutePointEcran(PtTopoXY(x0 + 2.0 * j, y0 + (j % 2) * 30.0));
    s->LesElements.Add(std::move(e));
  }
  return s;
}

std::unique_ptr<TFicheDessinSymbole> Ouvre(drawing::TSymbole& s) {
  auto f = views::TFicheGraphique::Cree<TFicheDessinSymbole>(survey::ReseauDuDocument(), nullptr, s);
  f->resize(1500, 1000);
  f->show();
  QApplication::processEvents();
  return f;
}

// The paint-box pixel of a point in symbol units.
void Pixel(double X, double Y, int32_t& x, int32_t& y) {
  const auto& v = foundation::ContexteFoundation().Vue;
  x = static_cast<int32_t>((X - v.XDebVue) * v.EchelleVue);
  y = static_cast<int32_t>((v.YDebVue - Y) * v.EchelleVue);
}

void Ouverture(benchmark::State& state) {
  bench::ApplicationBench();
  auto s = GrandSymbole();
  int64_t objets = 0;
  for (auto _ : state) {
    auto f = Ouvre(*s);
    objets = f->Noyau().LeCalque(drawing::TypeObjetDessin::odDessin).NombreObjets() +
             f->Noyau().LeCalque(drawing::TypeObjetDessin::odCompos).NombreObjets();
    benchmark::DoNotOptimize(f.get());
  }
  state.counters["objets"] = static_cast<double>(objets);
}
BENCHMARK(Ouverture)->Unit(benchmark::kMillisecond);

void DeplacementPoint(benchmark::State& state) {
  bench::ApplicationBench();
  auto s = GrandSymbole();
  auto f = Ouvre(*s);
  f->LineaireBtn->click();
  // The first element picked on its first segment, then its first point
  // caught with Ctrl held.
  const drawing::tElementSymbole& e = *f->UnSymbole->UnElement(0);
  int32_t x = 0, y = 0;
  Pixel((e.LePointEcran(0).X + e.LePointEcran(1).X) / 2, (e.LePointEcran(0).Y + e.LePointEcran(1).Y) / 2, x, y);
  using B = views::TNoyauGraphique::Bouton;
  f->BaseDessinMouseDown(B::Gauche, {}, x, y);
  f->BaseDessinClick();
  f->BaseDessinMouseUp(B::Gauche, {}, x, y);
  if (f->IndexRectif != 0) {
    state.SkipWithError("the element was not picked");
    return;
  }
  Pixel(e.LePointEcran(0).X, e.LePointEcran(0).Y, x, y);
  const views::TNoyauGraphique::EtatTouches ctrl{.Ctrl = true};
  f->BaseDessinMouseDown(B::Gauche, ctrl, x, y);
  int i = 0;
  for (auto _ : state) {
    ++i;
    f->BaseDessinMouseMove(ctrl, x + 5 * (i % 8), y + 3 * (i % 5));
    benchmark::DoNotOptimize(f->Noyau().BmpDessin.get());
  }
  f->BaseDessinMouseUp(B::Gauche, ctrl, x, y);
}
BENCHMARK(DeplacementPoint)->Unit(benchmark::kMillisecond);

}  // namespace
