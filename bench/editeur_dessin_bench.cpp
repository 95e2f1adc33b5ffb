// The plan drawing editor on a generated cave of 10,000 shots whose plan
// drawing holds 10,000 lines of 10 points (100,000 points) tied to the
// shots, at 1920 x 1080: the regeneration of the display objects; a repaint
// of the paint box from the cached layers; the repaint of one mouse move
// while a symbol follows the cursor and while the rubber line of a line in
// progress follows it (overlay only, no layer redrawn); the validation of a
// 50-point line (every point tied to its shot, the snap points made again,
// the view redrawn); the snap of one click among 200,000 snap points
// (through the spatial index); the purge of the elements marked for
// deletion, 1,000 of 10,000 and 10,000 of 100,000 (linear: about ten times
// the time); the deletion of 1,000 selected lines (the question answered
// Yes, one purge pass, the snap points made again, the view redrawn); and
// one mouse move dragging a vertex of a 5,000-point line in vertex mode;
// the section editor opened on a new section (the click on a shot, the
// outline points found where the 10,000 lines cross the section, the
// editor built and painted once, then closed unvalidated); and one mouse
// move dragging a handle of a section frame under modification (the frame
// and its arrow made again, the view repainted).
// Runs offscreen (QT_QPA_PLATFORM is set to "offscreen" when unset).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <memory>

#include "bench/application_bench.h"
#include "bench/dessin_bench.h"
#include "bench/cavite_generee_bench.h"
#include "drawing/annexe_cavite.h"
#include "drawing/contexte_drawing.h"
#include "drawing/contexte_motifs.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/dessin_symbole.h"
#include "drawing/donnees_coupe.h"
#include "drawing/visees_dessin.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/point_compo.h"
#include "drawing/point_dessin.h"
#include "editor/efface_objets_dessin.h"
#include "editor/windows/contexte_editor_windows.h"
#include "platform/scoped_port.h"
#include "platform/scripted_dialogs.h"
#include "editor/windows/fiche_dessin_coupe.h"
#include "editor/windows/fiche_dessin_general.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/visee.h"
#include "tests/support/reseau_aleatoire.h"

namespace {

// The plan editor whose section editor is built, painted once and closed
// without being validated (its modal run left out).
class FicheBench : public editor::TFicheDessinGeneral {
 public:
  using editor::TFicheDessinGeneral::TFicheDessinGeneral;
  int PointsContour = 0;
  int EditeCoupe(drawing::TDonneesCoupe& coupe) override {
    editor::TFicheDessinCoupe f(this, coupe);
    f.init();
    f.resize(1280, 900);
    f.show();
    f.BaseDessin->repaint();
    PointsContour = coupe.LesPointsDessin.Count();
    return editor::mrNo;
  }
};

// The generated cave, its plan drawing of one 10-point line per shot, and
// the editor open on it.
struct Editeur {
  Editeur() {
    c = bench::CaviteGeneree(reseau, 10000);
    drawing::TDonneesDessinBasique& plan = *drawing::AnnexeDessin(c)->LeDessinPlani;
    plan.DefViseesDeRef(&c->Visees);
    plan.EchelleDessin = 500;
    bench::AjouteLignesParVisee(plan, *c);
    fiche = std::make_unique<FicheBench>(survey::ReseauDuDocument());
    fiche->init();
    fiche->resize(1920, 1080);
    fiche->show();
    QApplication::processEvents();
  }
  testsurvey::ReseauCalcul reseau;
  survey::TCavite* c = nullptr;
  std::unique_ptr<FicheBench> fiche;
};

// Never destroyed: once a section editor has been shown, the editor's
// window would be torn down after the toolkit's thread storage at exit.
Editeur& LEditeur() {
  static Editeur* e = new Editeur;
  return *e;
}

void BM_ReGenereDessin(benchmark::State& state) {
  Editeur& e = LEditeur();
  for (auto _ : state) e.fiche->ReGenereDessin();
  state.counters["lignes"] =
      static_cast<double>(e.fiche->Noyau().LeCalque(drawing::TypeObjetDessin::odDessin).NombreObjets());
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
  state.counters["suit"] = e.fiche->Noyau().DessinDeplTmp != nullptr;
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
  state.counters["fil"] = e.fiche->Noyau().TraceDerPoint;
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
  state.counters["compos"] = e.fiche->Noyau().LeCalque(drawing::TypeObjetDessin::odCompos).NombreObjets();
}
BENCHMARK(BM_ReGenereCompos)->Unit(benchmark::kMillisecond);

void BM_RedessineVue(benchmark::State& state) {
  Editeur& e = LEditeur();
  for (auto _ : state) e.fiche->Noyau().RedessineVue();
}
BENCHMARK(BM_RedessineVue)->Unit(benchmark::kMillisecond);

// One click snapped among 200,000 snap points.
void BM_AccrocheParmi200000(benchmark::State& state) {
  Editeur& e = LEditeur();
  auto& f = *e.fiche;
  drawing::TCalque& compos = f.Noyau().LeCalque(drawing::TypeObjetDessin::odCompos);
  for (int i = compos.NombreObjets(); i < 200000; ++i)
    f.Noyau().AjouteObjetDessin(drawing::TypeObjetDessin::odCompos,
                                std::make_unique<drawing::TPointCompo>((i % 1000) * 0.37, (i / 1000) * 0.41));
  f.Noyau().FixeRayonAccroche(2);
  f.Noyau().XSourisVd = 900;
  f.Noyau().YSourisVd = 500;
  // The layer's index made once, as by the first click after the snap
  // points were made.
  f.AccrocheAuCompo();
  for (auto _ : state) {
    f.Noyau().DerPointClique = foundation::EcranVersDessin({900, 500});
    f.AccrocheAuCompo();
    benchmark::DoNotOptimize(f.Noyau().DerPointClique);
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

// 1,000 of the drawing's lines selected together and deleted: the
// question answered Yes, the elements purged in one pass, the snap points
// made again, the view redrawn.  The lines are stored again between runs.
void BM_SupprimeMilleSelectionnes(benchmark::State& state) {
  Editeur& e = LEditeur();
  auto& f = *e.fiche;
  platform::ScriptedDialogs reponses;
  platform::ScopedDialogs port(reponses);
  if (!f.SelectBtn->isChecked()) f.SelectBtn->click();
  drawing::TListeDonneesDessin& liste = f.LeDessinUtile->ListeDonneesDessin;
  for (auto _ : state) {
    state.PauseTiming();
    f.Noyau().ListeObjetsSelectes.clear();
    auto& objets = f.Noyau().LeCalque(drawing::TypeObjetDessin::odDessin).ObjetsDessines;
    for (size_t i = 0; i < objets.size() && f.Noyau().ListeObjetsSelectes.size() < 1000; i += 7) {
      objets[i]->Selecte = true;
      f.Noyau().ListeObjetsSelectes.push_back(objets[i].get());
    }
    reponses.QueueAnswer(platform::Answer::Yes);
    state.ResumeTiming();
    f.PoubelButonClick();
    state.PauseTiming();
    // As many lines again, for the next run.
    for (int n = 0; n < 1000; ++n) {
      auto l = std::make_unique<drawing::TObjetDonneesBasique>();
      l->MotifDessin = &drawing::Motifs().TraitObjetDefaut;
      for (int k = 0; k < 10; ++k) {
        auto p = std::make_unique<drawing::TPointDessin>();
        p->VisRefDessin = e.c->Visees.nVisee(n * 7);
        p->LHab = 0.3 * k;
        p->AngleHab = 0.2 + 0.1 * k;
        l->Points.Add(std::move(p));
      }
      liste.AjouteDonneesDessin(std::move(l));
    }
    f.ReGenereDessin();
    state.ResumeTiming();
  }
  state.counters["lignes"] = f.Noyau().LeCalque(drawing::TypeObjetDessin::odDessin).NombreObjets();
  if (!f.SelectBtn->isChecked()) f.SelectBtn->click();
}
BENCHMARK(BM_SupprimeMilleSelectionnes)->Iterations(5)->Unit(benchmark::kMillisecond);

// A 5,000-point line taken for modification, Ctrl held, its middle vertex
// pressed: each mouse move drags the vertex and repaints.
void BM_GlisseUnSommetSur5000Points(benchmark::State& state) {
  Editeur& e = LEditeur();
  auto& f = *e.fiche;
  drawing::TListeDonneesDessin& liste = f.LeDessinUtile->ListeDonneesDessin;
  auto l = std::make_unique<drawing::TObjetDonneesBasique>();
  l->MotifDessin = &drawing::Motifs().TraitObjetDefaut;
  for (int k = 0; k < 5000; ++k) {
    auto p = std::make_unique<drawing::TPointDessin>();
    p->VisRefDessin = e.c->Visees.nVisee(k);
    p->LHab = 0.5;
    p->AngleHab = 0.3;
    l->Points.Add(std::move(p));
  }
  drawing::TObjetDonneesBasique* element = liste.AjouteDonneesDessin(std::move(l));
  f.ReGenereDessin();
  if (!f.SelectBtn->isChecked()) f.SelectBtn->click();
  f.SelectionneObjet(element->LObjetDessin);
  f.EntreModeSommets();
  auto* ligne = dynamic_cast<drawing::TDessinBasique*>(element->LObjetDessin);
  const foundation::TPoint sommet = foundation::DessinVersEcran(ligne->UnPointDeBase(2500).PointLoc());
  const auto souris = [&](QEvent::Type t, int x, int y) {
    const QPointF p(x, y);
    QMouseEvent m(t, p, f.BaseDessin->mapToGlobal(p), t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(f.BaseDessin, &m);
  };
  souris(QEvent::MouseMove, sommet.X, sommet.Y);
  souris(QEvent::MouseButtonPress, sommet.X, sommet.Y);
  int dx = 0;
  for (auto _ : state) {
    dx = (dx + 3) % 60;
    souris(QEvent::MouseMove, sommet.X + dx, sommet.Y - dx / 2);
    f.BaseDessin->repaint();
  }
  state.counters["saisi"] = f.Modele.Etats().SommetDeplace;
  souris(QEvent::MouseButtonRelease, sommet.X + dx, sommet.Y - dx / 2);
  f.SortModeSommets();
  f.AbandonBtnClick(f.AbandonBtn);
  element->effacer = true;
  f.EffaceObjetsDessin();
  f.ReGenereDessin();
  if (!f.SelectBtn->isChecked()) f.SelectBtn->click();
}
BENCHMARK(BM_GlisseUnSommetSur5000Points)->Unit(benchmark::kMicrosecond);

// The pixel of the middle of a shot, from the k-th on, that the paint box
// shows away from its edges.
foundation::TPoint MilieuDeVisee(Editeur& e, int k) {
  const int w = e.fiche->BaseDessin->width(), h = e.fiche->BaseDessin->height();
  for (; k < e.c->Visees.Count(); ++k) {
    const survey::TVisee& v = *e.c->Visees.nVisee(k);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    drawing::PositionPlan(*v.PointStation, false, x1, y1);
    drawing::PositionPlan(*v.PointVise, false, x2, y2);
    const foundation::TPoint p = foundation::PtTopoVersEcran(foundation::PtTopoXY((x1 + x2) / 2, (y1 + y2) / 2));
    if (p.X > 100 && p.X < w - 100 && p.Y > 100 && p.Y < h - 100) return p;
  }
  return {w / 2, h / 2};
}

// Section mode, a click on a shot: the new section's outline points found
// across the drawing's 10,000 lines, its envelope, gallery and splay
// points, then the section editor built and painted; it closes unvalidated.
void BM_OuvreEditeurDeSection(benchmark::State& state) {
  Editeur& e = LEditeur();
  auto& f = *e.fiche;
  const foundation::TPoint p = MilieuDeVisee(e, 5000);
  for (auto _ : state) {
    f.CoupeBtn->click();
    f.SimuleClic(p.X, p.Y);
  }
  state.counters["contour"] = f.PointsContour;
  state.counters["sections"] = f.LeDessinUtile->ListeCoupes.Count();
  if (!f.SelectBtn->isChecked()) f.SelectBtn->click();
}
BENCHMARK(BM_OuvreEditeurDeSection)->Unit(benchmark::kMillisecond);

// A stored section's frame selected for modification, Ctrl held, its left end
// pressed: each mouse move lengthens the section, makes the frame and its
// arrow again and repaints.  Abandoned (Esc) and removed afterwards.
void BM_GlissePoigneeDeSection(benchmark::State& state) {
  Editeur& e = LEditeur();
  auto& f = *e.fiche;
  auto nouvelle = std::make_unique<drawing::TDonneesCoupe>();
  nouvelle->LegendeCoupe = "B";
  nouvelle->legTmp = "B";
  nouvelle->PointDeCoupe->VisRefDessin = e.c->Visees.nVisee(5000);
  nouvelle->PointDeCoupe->LHab = 0.5;
  nouvelle->PointPosition->VisRefDessin = e.c->Visees.nVisee(5001);
  nouvelle->PointPosition->LHab = 0.5;
  drawing::TDonneesCoupe* coupe = f.LeDessinUtile->ListeCoupes.Add(std::move(nouvelle));
  f.ReGenereDessin();
  if (!f.SelectBtn->isChecked()) f.SelectBtn->click();
  auto* cadre = dynamic_cast<drawing::TDessinCoupe*>(coupe->LeDessinCoupe);
  if (!cadre) {
    state.SkipWithError("la section n'a pas de cadre");
    return;
  }
  // The frame selected: its modification (a click would also reach the
  // stations crowded under it).
  f.SelectionneObjet(cadre);
  const auto touche = [&](QEvent::Type t) {
    QKeyEvent k(t, Qt::Key_Control, t == QEvent::KeyPress ? Qt::ControlModifier : Qt::NoModifier);
    QApplication::sendEvent(&f, &k);
  };
  const auto souris = [&](QEvent::Type t, int x, int y) {
    const QPointF p(x, y);
    QMouseEvent m(t, p, f.BaseDessin->mapToGlobal(p), t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(f.BaseDessin, &m);
  };
  touche(QEvent::KeyPress);
  const foundation::TPoint bout = foundation::DessinVersEcran(cadre->UnPointDeBase(6).PointLoc());
  souris(QEvent::MouseMove, bout.X, bout.Y);
  souris(QEvent::MouseButtonPress, bout.X, bout.Y);
  int dx = 0;
  for (auto _ : state) {
    dx = (dx + 3) % 60;
    souris(QEvent::MouseMove, bout.X - dx, bout.Y + dx / 2);
    f.BaseDessin->repaint();
  }
  state.counters["saisi"] = f.Modele.Etats().SommetDeplace;
  souris(QEvent::MouseButtonRelease, bout.X - dx, bout.Y + dx / 2);
  touche(QEvent::KeyRelease);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&f, &esc);
  coupe->SupprimeDessinCoupe(f.Noyau().Calques);
  f.LeDessinUtile->ListeCoupes.Clear();
  f.ReGenereDessin();
}
BENCHMARK(BM_GlissePoigneeDeSection)->Unit(benchmark::kMicrosecond);

}  // namespace
