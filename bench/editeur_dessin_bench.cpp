// The plan drawing editor on a generated cave of 10,000 shots whose plan
// drawing holds 10,000 lines of 10 points (100,000 points) tied to the
// shots, at 1920 x 1080: the regeneration of the display objects; a repaint
// of the paint box from the cached layers; the repaint of one mouse move
// while a symbol follows the cursor and while the rubber line of a line in
// progress follows it (overlay only, no layer redrawn); the validation of a
// 50-point line (every point tied to its shot, the snap points made again,
// the view redrawn); the snap of one click among 200,000 snap points; and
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
#include "drawing/point_compo.h"
#include "drawing/point_dessin.h"
#include "editor/efface_objets_dessin.h"
#include "editor/windows/fiche_dessin_general.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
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

// One mouse move on the paint box, repainted.
void Bouge(Editeur& e, int x) {
  const QPointF p(700 + x, 500);
  QMouseEvent m(QEvent::MouseMove, p, e.fiche->BaseDessin->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                Qt::NoModifier);
  QApplication::sendEvent(e.fiche->BaseDessin, &m);
  e.fiche->BaseDessin->repaint();
}

// A symbol created by a click in the symbol mode follows the cursor: each
// move repaints the overlay over the cached drawing.
void BM_SymboleSuitLaSouris(benchmark::State& state) {
  Editeur& e = LEditeur();
  e.fiche->SymbBtn->click();
  e.fiche->SimuleClic(900, 500);
  int x = 0;
  for (auto _ : state) {
    x = (x + 7) % 400;
    Bouge(e, x);
  }
  state.counters["suit"] = e.fiche->DessinDeplTmp != nullptr;
  e.fiche->AbandonBtnClick(e.fiche->AbandonBtn);
  e.fiche->SymbBtn->click();
}
BENCHMARK(BM_SymboleSuitLaSouris)->Unit(benchmark::kMicrosecond);

// The rubber line of a line in progress follows the cursor.
void BM_FilSuitLaSouris(benchmark::State& state) {
  Editeur& e = LEditeur();
  e.fiche->LigneBtn->click();
  e.fiche->SimuleClic(900, 500);
  e.fiche->SimuleClic(950, 520);
  int x = 0;
  for (auto _ : state) {
    x = (x + 7) % 400;
    Bouge(e, x);
  }
  state.counters["fil"] = e.fiche->TraceDerPoint;
  e.fiche->AbandonBtnClick(e.fiche->AbandonBtn);
  e.fiche->LigneBtn->click();
}
BENCHMARK(BM_FilSuitLaSouris)->Unit(benchmark::kMicrosecond);

// A line of 50 clicks validated: its points tied to their shots, the snap
// points made again (over the drawing's 100,000 vertices) and the view
// redrawn.  The line is taken out of the drawing again between runs.
void BM_ValideLigne50Points(benchmark::State& state) {
  Editeur& e = LEditeur();
  auto& f = *e.fiche;
  f.LigneBtn->click();
  f.AccrocheTmpBtn->setChecked(false);
  f.SensiActiveBtn->setChecked(false);
  f.SensiActiveBtnClick();
  drawing::TListeDonneesDessin& liste = f.LeDessinUtile->ListeDonneesDessin;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 50; ++i) f.SimuleClic(300 + 25 * i, 300 + (i % 7) * 40);
    state.ResumeTiming();
    f.ValidBtnClick();
    state.PauseTiming();
    drawing::TObjetDonneesBasique* l = liste.LesMultiPoints.Last();
    if (drawing::TObjetDessin* o = l->LObjetDessin) o->CalqueObjet->SupprimeObjet(o);
    liste.LesMultiPoints.Extract(liste.LesMultiPoints.Count() - 1).reset();
    state.ResumeTiming();
  }
  f.ReGenereCompos(false);
  f.LigneBtn->click();
}
BENCHMARK(BM_ValideLigne50Points)->Unit(benchmark::kMillisecond);

// The parts of a validation: the snap points made again, the view redrawn.
void BM_ReGenereCompos(benchmark::State& state) {
  Editeur& e = LEditeur();
  for (auto _ : state) e.fiche->ReGenereCompos(false);
  state.counters["compos"] = e.fiche->LeCalque(drawing::TypeObjetDessin::odCompos).NombreObjets();
}
BENCHMARK(BM_ReGenereCompos)->Unit(benchmark::kMillisecond);

void BM_RedessineVue(benchmark::State& state) {
  Editeur& e = LEditeur();
  for (auto _ : state) e.fiche->RedessineVue();
}
BENCHMARK(BM_RedessineVue)->Unit(benchmark::kMillisecond);

// One click snapped among 200,000 snap points (a linear scan of the layer).
void BM_AccrocheParmi200000(benchmark::State& state) {
  Editeur& e = LEditeur();
  auto& f = *e.fiche;
  drawing::TCalque& compos = f.LeCalque(drawing::TypeObjetDessin::odCompos);
  for (int i = compos.NombreObjets(); i < 200000; ++i)
    f.AjouteObjetDessin(drawing::TypeObjetDessin::odCompos,
                        std::make_unique<drawing::TPointCompo>((i % 1000) * 0.37, (i / 1000) * 0.41));
  f.FixeRayonAccroche(2);
  f.XSourisVd = 900;
  f.YSourisVd = 500;
  for (auto _ : state) {
    f.DerPointClique = foundation::EcranVersDessin({900, 500});
    f.AccrocheAuCompo();
    benchmark::DoNotOptimize(f.DerPointClique);
  }
  state.counters["compos"] = compos.NombreObjets();
  f.ReGenereCompos(false);
}
BENCHMARK(BM_AccrocheParmi200000)->Unit(benchmark::kMillisecond);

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
