// The network tools' windows on generated networks, offscreen: on a
// 50,000-shot network of 500 loops (a ladder of 500 squares with 100 long
// side branches), the opening of the loop-analysis window (the network
// computed with its misclosures, the chains, loops and rows), one loop cut
// with the computation that follows it, and one junction made in the
// junction window with its computation; on a 100,000-shot cave, the run of
// a gallery marked from a shot in the gallery-creation window; on 10,000
// leads, the continuation markers made again.  The 100,000-shot cave comes
// last: its network stays the current one.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <chrono>
#include <memory>
#include <random>
#include <string>

#include "bench/application_bench.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "survey/bouclage.h"
#include "survey/cavite.h"
#include "survey/galerie.h"
#include "survey/observation.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"
#include "tests/support/reseau_aleatoire.h"
#include "tests/support/reseau_calcul.h"
#include "views/jonctions.h"
#include "views/windows/fiche_graphique.h"
#include "views/windows/fiche_saisie_boucle.h"
#include "views/windows/fiche_select_gal.h"
#include "views/windows/fiche_visu_boucles.h"
#include "views/windows/fiche_visu_suites.h"

namespace {

void Application() {
  bench::ApplicationBench();
  auto& v = foundation::ContexteFoundation().Vue;
  v.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  v.XDebVue = v.YDebVue = v.LargeurVue = v.HauteurVue = 0;
  foundation::ContexteFoundation().Impression.EnImpression = false;
  drawing::ContexteDrawing().Dessin.Affichage = drawing::EtatAffichage{};
}

std::string A(int i) { return "a" + std::to_string(i); }
std::string B(int i) { return "b" + std::to_string(i); }

// The ladder: rails a0..a500 and b0..b500 due east, 10 m apart, joined by a
// rung at every station (500 squares, each a loop), read with small errors;
// from every fifth station of rail a, a branch of 485 one-metre shots due
// south.  50,002 shots.
struct Echelle {
  Echelle() {
    std::mt19937 g(5);
    std::normal_distribution<double> bruit(0, 0.2);
    n.Surface("E", 0, 0, 0);
    c = n.Cavite("Echelle");
    n.Visee(c, "E", A(0), 90, 0, 5);
    for (int i = 0; i <= 500; ++i) {
      if (i < 500) {
        n.Visee(c, A(i), A(i + 1), 90 + bruit(g), bruit(g), 10 + bruit(g) / 10);
        n.Visee(c, B(i), B(i + 1), 90 + bruit(g), bruit(g), 10 + bruit(g) / 10);
      }
      n.Visee(c, A(i), B(i), bruit(g), bruit(g), 10 + bruit(g) / 10);
    }
    for (int i = 0; i < 500; i += 5) {
      std::string avant = A(i);
      for (int k = 0; k < 485; ++k) {
        const std::string s = "s" + std::to_string(i) + "_" + std::to_string(k);
        n.Visee(c, avant, s, 180, -5, 1);
        avant = s;
      }
    }
    n.Regenere();
    n.R().LaCaviteActive = c;
  }
  testsurvey::ReseauCalcul n;
  survey::TCavite* c = nullptr;
};

Echelle& EchelleUnique() {
  static auto e = std::make_unique<Echelle>();
  return *e;
}

// The window at 1920 x 1080, shown: its view is set.
template <class F>
std::unique_ptr<F> Fenetre() {
  auto f = views::TFicheGraphique::Cree<F>(survey::ReseauDuDocument());
  f->resize(1920, 1080);
  f->show();
  QApplication::processEvents();
  return f;
}

void BM_OuvertureAnalyseBoucles(benchmark::State& state) {
  Application();
  Echelle& e = EchelleUnique();
  size_t lignes = 0;
  for (auto _ : state) {
    auto f = Fenetre<views::TFicheVisuBoucles>();
    lignes = static_cast<size_t>(f->ListeEcarts->count());
  }
  state.counters["visees"] = e.c->Visees.Count();
  state.counters["boucles"] = survey::ListeBouclages().Count();
  state.counters["lignes"] = static_cast<double>(lignes);
}
BENCHMARK(BM_OuvertureAnalyseBoucles)->Iterations(3)->Unit(benchmark::kMillisecond);

// A loop cut on a rung in the middle of the ladder, its computation and the
// window's drawing and list made again; the cut's removal is not counted.
void BM_CoupeBoucle(benchmark::State& state) {
  Application();
  Echelle& e = EchelleUnique();
  auto f = Fenetre<views::TFicheVisuBoucles>();
  survey::TVisee* barreau = nullptr;
  for (survey::TVisee* v : e.c->Visees)
    if (v->PointStation->DesignPTopo == A(250) && v->PointVise->DesignPTopo == B(250)) barreau = v;
  int ouvertes = 0;
  for (auto _ : state) {
    f->CoupeBoucle(*barreau);
    state.PauseTiming();
    ouvertes = 500 - survey::ListeBouclages().Count();
    f->ListeDuoPts.RetablitTout();
    state.ResumeTiming();
  }
  state.counters["boucles_ouvertes"] = ouvertes;
}
BENCHMARK(BM_CoupeBoucle)->Iterations(3)->Unit(benchmark::kMillisecond);

// A junction between the ends of two side branches, clicked in the junction
// window: the links, the computation under the wait window and the markers.
void BM_CreationJonction(benchmark::State& state) {
  Application();
  Echelle& e = EchelleUnique();
  auto f = Fenetre<views::TFicheSaisieBoucle>();
  survey::TPointSpeleo* p1 = e.n.Point(e.c, "s100_484");
  survey::TPointSpeleo* p2 = e.n.Point(e.c, "s105_484");
  // The view on the two ends, where a pixel is a few centimetres.
  f->Noyau().ZoomeCavite({p1->X - 10, p1->Y - 20, p2->X + 10, p2->Y + 20});
  f->Noyau().FixeRayonAccroche(0.5);
  const auto clique = [&](const survey::TPointSpeleo* p) {
    f->Noyau().DerPointClique = foundation::XYVersDessin(p->X, p->Y);
    const foundation::TPoint ecran = foundation::DessinVersEcran(f->Noyau().DerPointClique);
    f->Noyau().XSourisVd = ecran.X;
    f->Noyau().YSourisVd = ecran.Y;
    f->BaseDessinClick();
  };
  for (auto _ : state) {
    state.PauseTiming();
    // The junction of the previous iteration undone: the ends apart again.
    p1->PtBoucleAsso = p2->PtBoucleAsso = nullptr;
    e.n.R().CalculeReseau();
    f->CreeBoucleBtnClick();
    clique(p1);
    state.ResumeTiming();
    clique(p2);
  }
  state.counters["jonction"] = p1->PtBoucleAsso == p2;
  state.counters["boucles"] = survey::ListeBouclages().Count();
}
BENCHMARK(BM_CreationJonction)->Iterations(3)->Unit(benchmark::kMillisecond);

// The continuation markers of 10,000 leads made again.
void BM_MarquesSuites(benchmark::State& state) {
  Application();
  Echelle& e = EchelleUnique();
  static bool suites = false;
  if (!suites) {
    int n = 0;
    for (survey::TGalerie* gal : e.c->Galeries)
      for (survey::TPointSpeleo* p : gal->Points) {
        if (n == 10'000) break;
        p->SuiteObs.Ecrit().SuitePossible = static_cast<survey::TSuitePossible>(n % survey::NombreSuitesPossibles);
        p->SuiteObs.Ecrit().Add(std::make_unique<survey::TTypeDObs>());
        ++n;
      }
    suites = true;
  }
  auto f = Fenetre<views::TFicheVisuSuites>();
  for (auto _ : state) f->AfficheSuites();
  state.counters["marques"] = f->Noyau().LeCalque(drawing::TypeObjetDessin::odBrouillon).NombreObjets();
  // The window's redraw alone, which the markers end with.
  const auto t0 = std::chrono::steady_clock::now();
  f->Noyau().RedessineVue();
  state.counters["redessin_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
BENCHMARK(BM_MarquesSuites)->Unit(benchmark::kMillisecond);


// A cave of 100,000 shots (the survey tests' generator).
struct Grande {
  Grande() {
    c = testsurvey::GenereCaviteAleatoire(n, {.Visees = 100'000, .Graine = 11, .Variete = false});
    n.Regenere();
    n.R().LaCaviteActive = c;
  }
  testsurvey::ReseauCalcul n;
  survey::TCavite* c = nullptr;
};

// The run of a gallery from its first shot marked, kept to the gallery and
// drawn as selection lines.
void BM_MarqueGalerie(benchmark::State& state) {
  Application();
  static auto g = std::make_unique<Grande>();
  auto f = Fenetre<views::TFicheSelectGal>();
  // The first shot of the largest gallery.
  survey::TVisee* depart = nullptr;
  size_t plus = 0;
  for (survey::TGalerie* gal : g->c->Galeries)
    if (gal->ViseesDeLaGal.size() > plus && gal->PremiereVisee()) {
      plus = gal->ViseesDeLaGal.size();
      depart = gal->PremiereVisee();
    }
  int marquees = 0;
  for (auto _ : state) {
    f->SelectionneVisee(*depart);
    marquees = 0;
    for (const survey::TVisee* v : g->c->Visees) marquees += v->Marque;
  }
  // The marks alone, without the selection lines and the redraw.
  const auto t0 = std::chrono::steady_clock::now();
  g->c->MarqueVisees(depart);
  const survey::TGalerie* galerie = depart->GalDeLaVis();
  for (survey::TVisee* w : g->c->Visees)
    if (w->Marque && w->GalDeLaVis() != galerie) w->Marque = false;
  state.counters["marques_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  // The window's redraw alone, which the selection ends with.
  const auto t1 = std::chrono::steady_clock::now();
  f->Noyau().RedessineVue();
  state.counters["redessin_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count();
  state.counters["visees"] = g->c->Visees.Count();
  state.counters["marquees"] = marquees;
}
BENCHMARK(BM_MarqueGalerie)->Unit(benchmark::kMillisecond);

}  // namespace
