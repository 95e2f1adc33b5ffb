// The plan drawing editor on a generated cave of 10,000 shots whose plan
// drawing holds 10,000 lines of 10 points (100,000 points) tied to the
// shots, at 1920 x 1080: the regeneration of the display objects; a repaint
// of the paint box from the cached layers; the repaint of one mouse move
// while a symbol follows the cursor (overlay only, no layer redrawn); and
// the purge of the elements marked for deletion, 1,000 of 10,000 and 10,000
// of 100,000 (linear: about ten times the time).  Runs offscreen
// (QT_QPA_PLATFORM is set to "offscreen" when unset).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <memory>

#include "bench/application_bench.h"
#include "drawing/annexe_cavite.h"
#include "drawing/contexte_drawing.h"
#include "drawing/contexte_motifs.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/dessin_symbole.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/point_dessin.h"
#include "editor/efface_objets_dessin.h"
#include "editor/windows/fiche_dessin_general.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/visee.h"
#include "tests/survey/reseau_aleatoire.h"

namespace {

// The generated cave, its plan drawing of one 10-point line per shot, and
// the editor open on it.
struct Editeur {
  Editeur() {
    bench::ApplicationBench();
    auto& v = foundation::ContexteFoundation().Vue;
    v.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
    foundation::ContexteFoundation().Impression.EnImpression = false;
    drawing::ContexteDrawing().Dessin.Affichage = drawing::EtatAffichage{};
    c = testsurvey::GenereCaviteAleatoire(reseau, {.Visees = 10000, .Graine = 42, .Variete = false});
    reseau.Regenere();
    reseau.R().LaCaviteActive = c;
    survey::ContexteSurvey().Document.ReseauCourant = &reseau.R();
    drawing::TDonneesDessinBasique& plan = *drawing::AnnexeDessin(c)->LeDessinPlani;
    plan.DefViseesDeRef(&c->Visees);
    plan.EchelleDessin = 500;
    for (survey::TVisee* visee : c->Visees) {
      auto l = std::make_unique<drawing::TObjetDonneesBasique>();
      l->MotifDessin = &drawing::Motifs().TraitObjetDefaut;
      for (int k = 0; k < 10; ++k) {
        auto p = std::make_unique<drawing::TPointDessin>();
        p->VisRefDessin = visee;
        p->LHab = 0.3 * k;
        p->AngleHab = 0.2 + 0.1 * k;
        l->Points.Add(std::move(p));
      }
      plan.ListeDonneesDessin.AjouteDonneesDessin(std::move(l));
    }
    fiche = std::make_unique<editor::TFicheDessinGeneral>();
    fiche->init();
    fiche->resize(1920, 1080);
    fiche->show();
    QApplication::processEvents();
  }
  testsurvey::ReseauCalcul reseau;
  survey::TCavite* c = nullptr;
  std::unique_ptr<editor::TFicheDessinGeneral> fiche;
};

Editeur& LEditeur() {
  static Editeur e;
  return e;
}

void BM_ReGenereDessin(benchmark::State& state) {
  Editeur& e = LEditeur();
  for (auto _ : state) e.fiche->ReGenereDessin();
  state.counters["lignes"] = static_cast<double>(
      e.fiche->LeCalque(drawing::TypeObjetDessin::odDessin).NombreObjets());
}
BENCHMARK(BM_ReGenereDessin)->Unit(benchmark::kMillisecond);

void BM_RepeintDepuisLesCalques(benchmark::State& state) {
  Editeur& e = LEditeur();
  for (auto _ : state) e.fiche->BaseDessin->repaint();
}
BENCHMARK(BM_RepeintDepuisLesCalques)->Unit(benchmark::kMillisecond);

// A symbol follows the cursor: each move repaints the overlay over the
// cached drawing.
void BM_SymboleSuitLaSouris(benchmark::State& state) {
  Editeur& e = LEditeur();
  drawing::TDessinSymbole symbole(drawing::Motifs().SymboleDeSecours());
  symbole.InitObjet(900, 500);
  e.fiche->DessinDeplTmp = &symbole;
  e.fiche->ObjetEnCours = true;
  e.fiche->SaisieDeplace = true;
  int x = 0;
  for (auto _ : state) {
    x = (x + 7) % 400;
    const QPointF p(700 + x, 500);
    QMouseEvent m(QEvent::MouseMove, p, e.fiche->BaseDessin->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(e.fiche->BaseDessin, &m);
    e.fiche->BaseDessin->repaint();
  }
  e.fiche->DessinDeplTmp = nullptr;
  e.fiche->ObjetEnCours = false;
  e.fiche->SaisieDeplace = false;
}
BENCHMARK(BM_SymboleSuitLaSouris)->Unit(benchmark::kMicrosecond);

// n lines without points, one in ten marked; the purge alone is timed.
void BM_EffaceObjetsDessin(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  drawing::TObjetTrait trait;
  for (auto _ : state) {
    state.PauseTiming();
    auto d = std::make_unique<drawing::TDonneesDessinBasique>();
    for (int i = 0; i < n; ++i) {
      auto l = std::make_unique<drawing::TObjetDonneesBasique>();
      l->MotifDessin = &trait;
      l->effacer = i % 10 == 0;
      d->ListeDonneesDessin.AjouteDonneesDessin(std::move(l));
    }
    state.ResumeTiming();
    editor::EffaceObjetsDessin(*d);
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EffaceObjetsDessin)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
