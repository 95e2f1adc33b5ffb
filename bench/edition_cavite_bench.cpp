// The cave edits on large caves: one shot deleted (regeneration included),
// the second half of a cave deleted, renaming in series, the merge of two
// caves, and one shot appended through a scripted shot-entry dialog (the
// wait a caver feels between two typed shots).  Each cave is a main gallery
// with a side station every fifth station and a side gallery every
// hundredth.  Also the row menu's rules on the last shot of such a cave, as
// each right click rebuilds them, and on a station computed about a hundred
// times.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/dialogues_silencieux.h"
#include "app/table/menus_lignes.h"
#include "platform/dialogs.h"
#include "survey/cavite.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/ports_survey.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "survey/contexte_survey.h"

using namespace survey;

namespace {

// The cave editor asks a gallery name: "G".
class Oui : public bench::DialoguesOui {
 public:
  Oui() : bench::DialoguesOui(std::string("G")) {}
};

TCavite* Grotte(TReseau& r, const std::string& nom, const std::string& entree, int n) {
  r.CreeCaviteSurface();
  auto e = std::make_unique<TPointSpeleo>();
  e->TypePoint = PointSurface;
  e->DesignPTopo = entree;
  e->GalduPt = r.UneCavite(0)->UneGalerie(0);
  TPointSpeleo* avant = r.LesPointsSurface()->Add(std::move(e));
  auto c = std::make_unique<TCavite>();
  c->NomCavite = nom;
  TCavite* cav = r.AjouteCavite(std::move(c));
  TGalerie* principale = cav->AjouteGalerie("");
  auto station = [&](TGalerie* g, const std::string& s, int annexe) {
    auto p = std::make_unique<TPointSpeleo>();
    p->DesignPTopo = s;
    p->Annexe = annexe;
    p->GalduPt = g;
    return g->Points.Add(std::move(p));
  };
  int visees = 0;
  auto visee = [&](TPointSpeleo* a, TPointSpeleo* b, double az) {
    auto v = std::make_unique<TVisee>();
    v->PointStation = a;
    v->PointVise = b;
    v->Az = az;
    v->Long = 3;
    cav->Visees.Add(std::move(v));
    ++visees;
  };
  int k = 0;
  // visee() counts the shots it adds.
  while (visees < n) {
    ++k;
    TPointSpeleo* p = station(principale, nom + std::to_string(k), 0);
    visee(avant, p, (k * 7) % 360);
    avant = p;
    if (k % 5 == 0 && visees < n) visee(p, station(principale, nom + std::to_string(k) + "a", 1), 90);
    if (k % 100 == 0 && visees < n) {
      TGalerie* laterale = cav->AjouteGalerie("L" + std::to_string(k));
      visee(p, station(laterale, nom + "L" + std::to_string(k), 0), 180);
    }
  }
  cav->LaGalerieActive = principale;
  cav->ReGenereListePoints(false);
  r.LaCaviteActive = cav;
  return cav;
}

void SuppressionDUneVisee(benchmark::State& state) {
  Oui oui;
  platform::ScopedDialogs dialogues(oui);
  for (auto _ : state) {
    state.PauseTiming();
    auto r = std::make_unique<TReseau>();
    TCavite* c = Grotte(*r, "A", "E1", static_cast<int>(state.range(0)));
    TVisee* v = c->LaVisee(c->Visees.Count() / 2);
    while (v->PtCalc && v->PtCalc->NbRatTot >= 2) v = c->LaVisee(v->IndexCav + 1);
    state.ResumeTiming();
    benchmark::DoNotOptimize(r->SupprimeVisee(v));
    state.PauseTiming();
    r.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(SuppressionDUneVisee)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

void SuppressionDeLaSecondeMoitie(benchmark::State& state) {
  Oui oui;
  platform::ScopedDialogs dialogues(oui);
  GardePortsSurvey ports;
  ContexteSurvey().Ports.ConfirmeEffacementVisees = [](const auto&, const auto&) { return true; };
  for (auto _ : state) {
    state.PauseTiming();
    auto r = std::make_unique<TReseau>();
    TCavite* c = Grotte(*r, "A", "E1", static_cast<int>(state.range(0)));
    // The main gallery's shot half-way.
    TVisee* v = c->LaVisee(c->Visees.Count() / 2);
    while (v->PtCalc && v->PtCalc->EstAnnexe()) v = c->LaVisee(v->IndexCav + 1);
    state.ResumeTiming();
    benchmark::DoNotOptimize(r->SupprimeViseesSuivantes(v));
    state.PauseTiming();
    state.counters["visees restantes"] = c->Visees.Count();
    r.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(SuppressionDeLaSecondeMoitie)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void RenumerotationEnSerie(benchmark::State& state) {
  TReseau r;
  TCavite* c = Grotte(r, "A", "E1", static_cast<int>(state.range(0)));
  for (auto _ : state) c->RenumTpRb(c->LaVisee(0));
  state.counters["stations"] = c->ListePoints.Count();
}
BENCHMARK(RenumerotationEnSerie)->Arg(100000)->Unit(benchmark::kMillisecond);

void FusionDeDeuxCavites(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto r = std::make_unique<TReseau>();
    TCavite* b = Grotte(*r, "B", "E2", n);
    TCavite* a = Grotte(*r, "A", "E1", n);
    b->ListePoints.Last()->PtBoucleAsso = a->ListePoints.Last();
    state.ResumeTiming();
    benchmark::DoNotOptimize(a->FusionneCavite(b));
    state.PauseTiming();
    r.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(FusionDeDeuxCavites)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

void AjoutDUneVisee(benchmark::State& state) {
  GardePortsSurvey ports;
  TReseau r;
  TCavite* c = Grotte(r, "A", "E1", static_cast<int>(state.range(0)));
  int k = 0;
  ContexteSurvey().Ports.DialogueSaisieVisee = [&](TDemandeSaisieVisee& d) {
    d.Visee->Az = 45;
    d.Visee->Long = 2;
    auto* p = new TPointSpeleo();
    p->DesignPTopo = "N" + std::to_string(++k);
    d.Visee->PointVise = p;
    return true;
  };
  TVisee* source = c->DerniereViseeGalActive();
  for (auto _ : state) {
    TValeurVisee* cree = nullptr;
    benchmark::DoNotOptimize(c->CreeVisee(source, cree));
    source = static_cast<TVisee*>(cree);
  }
}
BENCHMARK(AjoutDUneVisee)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(20);

// The entries of the row menu of the cave's last shot, computed stations
// known: the walk that finds the other shots computed at its station.
void MenuDeLaLigne(benchmark::State& state) {
  auto r = std::make_unique<TReseau>();
  TCavite* c = Grotte(*r, "A", "E1", static_cast<int>(state.range(0)));
  r->CalculeReseau();
  const TVisee* v = c->LaVisee(c->Visees.Count() - 1);
  for (auto _ : state) benchmark::DoNotOptimize(app::EntreesMenuLigne(*c, *v, false));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(MenuDeLaLigne)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The same on a station computed many times: a shot from every range(1)-th
// station of the main gallery closes on its last station, whose row menu
// then lists every other shot computed there.
void MenuDUnPointCalculePlusieursFois(benchmark::State& state) {
  auto r = std::make_unique<TReseau>();
  TCavite* c = Grotte(*r, "A", "E1", static_cast<int>(state.range(0)));
  TGalerie* principale = c->UneGalerie(0);
  TPointSpeleo* fin = principale->Points.Last();
  const int pas = static_cast<int>(state.range(1));
  for (int i = pas; i < principale->Points.Count() - 1; i += pas) {
    auto v = std::make_unique<TVisee>();
    v->PointStation = principale->Points.Item(i);
    v->PointVise = fin;
    v->Az = 45;
    v->Long = 3;
    c->Visees.Add(std::move(v));
  }
  c->ReGenereListePoints(false);
  r->CalculeReseau();
  // A shot ending on the station computed the most times.
  const TVisee* v = c->LaVisee(0);
  for (const TVisee* w : c->Visees)
    if (w->PtCalc && (!v->PtCalc || w->PtCalc->NbCalc > v->PtCalc->NbCalc)) v = w;
  size_t entrees = 0;
  for (auto _ : state) {
    const auto menu = app::EntreesMenuLigne(*c, *v, false);
    entrees = menu.size();
    benchmark::DoNotOptimize(menu.data());
  }
  state.counters["entrees"] = static_cast<double>(entrees);
  state.counters["calculs"] = v->PtCalc ? v->PtCalc->NbCalc : 0;
}
BENCHMARK(MenuDUnPointCalculePlusieursFois)->Args({10000, 1000})->Args({10000, 100})->Args({100000, 1000})->Unit(benchmark::kMillisecond);

}  // namespace
