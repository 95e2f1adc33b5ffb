// The oriented elevation editor on a generated cave of 10,000 shots whose
// whole oriented elevation holds 10,000 lines of 10 points (100,000 points)
// tied to the shots, at 1920 x 1080: one forced direction given to 1,000
// selected shots (their drawing mirrored, the elevation computed and its
// objects made again), alternately left and right so that each change
// turns them; and the abandon of the direction mode after such a change
// (every direction and angle given back, the drawing regenerated).  Then
// the shot selection window of a projected section on the same cave with
// every one of its 10,000 shots selected: the direction computed from them
// alone, and one Ctrl+click toggling a shot (selection, direction, its line
// and the selection's lines drawn again).  Runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <memory>

#include "bench/application_bench.h"
#include "bench/dessin_bench.h"
#include "drawing/annexe_cavite.h"
#include "drawing/contexte_drawing.h"
#include "drawing/donnees_coupe_long.h"
#include "editor/windows/contexte_editor_windows.h"
#include "editor/windows/fiche_dessin_alti_manu.h"
#include "editor/windows/fiche_select_visees_coupe.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/visee.h"
#include "tests/support/reseau_aleatoire.h"

namespace {

struct Cave {
  Cave() {
    bench::ApplicationBench();
    foundation::ContexteFoundation().Impression.EnImpression = false;
    drawing::ContexteDrawing().Dessin.Affichage = drawing::EtatAffichage{};
    c = testsurvey::GenereCaviteAleatoire(reseau, {.Visees = 10000, .Graine = 42, .Variete = false});
    reseau.Regenere();
    reseau.R().LaCaviteActive = c;
    survey::ContexteSurvey().Document.ReseauCourant = &reseau.R();
    reseau.R().CalculeReseau();
    a = drawing::AnnexeDessin(c);
    drawing::TDonneesCoupeLong& s = *a->LeDessinAltiOr;
    s.EchelleDessin = 500;
    bench::AjouteLignesParVisee(s, *c);
  }
  testsurvey::ReseauCalcul reseau;
  survey::TCavite* c = nullptr;
  drawing::TAnnexeDessinCavite* a = nullptr;
};

Cave& LaCave() {
  static Cave c;
  return c;
}

// The oriented elevation's editor, in the direction mode, every tenth shot
// selected.
struct Editeur {
  Editeur() {
    Cave& k = LaCave();
    k.a->LeDessinAlti = k.a->LeDessinAltiOr;
    foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddAltiOr;
    fiche = std::make_unique<editor::TFicheDessinAltiOrManu>(survey::ReseauDuDocument());
    fiche->init();
    fiche->resize(1920, 1080);
    fiche->show();
    QApplication::processEvents();
    fiche->BtnInverseVisees->click();
    Selectionne();
  }
  void Selectionne() {
    int i = 0;
    for (survey::TVisee* v : LaCave().c->Visees) v->Marque = i++ % 10 == 0;
  }
  std::unique_ptr<editor::TFicheDessinAltiOrManu> fiche;
};

Editeur& LEditeur() {
  static Editeur e;
  return e;
}

void BM_SensForce(benchmark::State& state) {
  Editeur& e = LEditeur();
  bool gauche = true;
  for (auto _ : state) {
    e.fiche->FixeSens(gauche ? editor::TSensForce::Gauche : editor::TSensForce::Droite);
    gauche = !gauche;
  }
  int modifiees = 0;
  for (const survey::TVisee* v : LaCave().c->Visees) modifiees += v->Modifiee;
  state.counters["visees_retournees"] = modifiees;
}
BENCHMARK(BM_SensForce)->Unit(benchmark::kMillisecond);

void BM_AbandonDuModeSens(benchmark::State& state) {
  Editeur& e = LEditeur();
  for (auto _ : state) {
    state.PauseTiming();
    if (!e.fiche->Modele.InverseTopo) e.fiche->BtnInverseVisees->click();
    e.Selectionne();
    e.fiche->FixeSens(editor::TSensForce::Gauche);
    state.ResumeTiming();
    e.fiche->AbandonSensBtn->click();
  }
}
BENCHMARK(BM_AbandonDuModeSens)->Unit(benchmark::kMillisecond);

// The selection window of a projected partial section holding every shot,
// modified.
struct Selection {
  Selection() {
    Cave& k = LaCave();
    LEditeur().fiche.reset();
    foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
    coupe = k.a->LesCoupesLong.AjouteDonneeCoupe(foundation::TTypeDeDessin::tddAltiProj,
                                                 drawing::TViseesDeRef(&k.c->Visees), true, "Toutes");
    for (survey::TVisee* v : k.c->Visees) coupe->AjouteViseeCoupe(v);
    coupe->MajListeViseesDeRef();
    fiche = editor::TFicheSelectCavitesCoupe::Nouvelle(survey::ReseauDuDocument(), *coupe, nullptr);
    fiche->CreeViseesCoupe();
    fiche->resize(1920, 1080);
    fiche->show();
    QApplication::processEvents();
  }
  drawing::TDonneesCoupeLong* coupe = nullptr;
  std::unique_ptr<editor::TFicheSelectCavitesCoupe> fiche;
};

Selection& LaSelection() {
  static Selection s;
  return s;
}

void BM_DirectionDesVisees(benchmark::State& state) {
  Selection& s = LaSelection();
  for (auto _ : state) s.fiche->CalculeDirection(false);
  state.counters["longueur_m"] = 2 * s.fiche->LongueurOrient;
}
BENCHMARK(BM_DirectionDesVisees)->Unit(benchmark::kMillisecond);

// A Ctrl+click on the middle of a shot: it is unmarked, then marked again
// by the next click.
void BM_ClicDeSelection(benchmark::State& state) {
  Selection& s = LaSelection();
  const survey::TVisee* v = LaCave().c->Visees.nVisee(5000);
  const foundation::TPoint e = foundation::PtTopoVersEcran(
      foundation::PtTopoXY((v->PtOrigCalc->X + v->PtCalc->X) / 2, (v->PtOrigCalc->Y + v->PtCalc->Y) / 2));
  const QPointF p(e.X, e.Y);
  for (auto _ : state)
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent m(t, p, s.fiche->BaseDessin->mapToGlobal(p), Qt::LeftButton,
                    t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::ControlModifier);
      QApplication::sendEvent(s.fiche->BaseDessin, &m);
    }
  int marquees = 0;
  for (const survey::TVisee* w : LaCave().c->Visees) marquees += w->Marque;
  state.counters["marquees"] = marquees;
}
BENCHMARK(BM_ClicDeSelection)->Unit(benchmark::kMillisecond);

}  // namespace
