// The offset parts on a generated cave of 10,000 shots, at 1920 x 1080: the
// watermarks window on a part of 5,000 lines (one check-box change: the
// choice applied, only the copies whose flag changed made again, the view
// redrawn), and the offset-part editor opened and closed on a part of 5,000
// elements (the temporary cave made, the editor built and drawn, the part
// validated, the network put back).
// Runs offscreen (QT_QPA_PLATFORM is set to "offscreen" when unset).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QToolButton>
#include <memory>

#include "bench/application_bench.h"
#include "bench/cavite_generee_bench.h"
#include "drawing/annexe_cavite.h"
#include "drawing/calque.h"
#include "drawing/contexte_drawing.h"
#include "drawing/contexte_motifs.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/point_dessin.h"
#include "editor/windows/fiche_dessin_ecart.h"
#include "editor/windows/fiche_dessin_general.h"
#include "editor/windows/fiche_filigranes.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "platform/scoped_port.h"
#include "platform/scripted_dialogs.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/visee.h"
#include "tests/support/reseau_aleatoire.h"

namespace {

// The generated cave, a part on its first 1,000 shots holding 5,000 lines
// of 4 points tied to them, and the plan editor open.
struct Ecart {
  Ecart() {
    c = bench::CaviteGeneree(reseau, 10000);
    drawing::TDonneesDessinBasique& plan = *drawing::AnnexeDessin(c)->LeDessinPlani;
    plan.DefViseesDeRef(&c->Visees);
    plan.EchelleDessin = 500;
    auto e = std::make_unique<drawing::TDonneesEcart>();
    e->Proprio = &plan;
    e->EchelleDessin = 500;
    e->PositY = -200;
    for (int i = 0; i < 1000; ++i) e->ViseesEcart.Add(c->Visees.UnObjet(i));
    for (int i = 0; i < 5000; ++i) {
      auto l = std::make_unique<drawing::TObjetDonneesBasique>();
      l->MotifDessin = &drawing::Motifs().TraitObjetDefaut;
      for (int k = 0; k < 4; ++k) {
        auto p = std::make_unique<drawing::TPointDessin>();
        p->VisRefDessin = e->ViseesEcart.Visees[static_cast<size_t>(i % 1000)];
        p->LHab = 0.3 * k;
        p->AngleHab = 0.2 + 0.1 * k;
        l->Points.Add(std::move(p));
      }
      e->ListeDonneesDessin.AjouteDonneesDessin(std::move(l));
    }
    partie = plan.ListeEcarts.Add(std::move(e));
    fiche = std::make_unique<editor::TFicheDessinGeneral>(survey::ReseauDuDocument());
    fiche->init();
    fiche->resize(1920, 1080);
    fiche->show();
    QApplication::processEvents();
  }
  testsurvey::ReseauCalcul reseau;
  survey::TCavite* c = nullptr;
  drawing::TDonneesEcart* partie = nullptr;
  std::unique_ptr<editor::TFicheDessinGeneral> fiche;
};

// Never destroyed: at exit Qt's own globals are gone before function statics.
Ecart& LEcart() {
  static Ecart* e = new Ecart;
  return *e;
}

// "Motifs" unchecked then checked again: every line leaves the watermark,
// then comes back; each change is one iteration.
void BM_FiligranesChangementDeCase(benchmark::State& state) {
  Ecart& e = LEcart();
  auto w = views::TFicheGraphique::Cree<editor::TFicheFiligranes>(
      survey::ReseauDuDocument(), e.fiche.get(), *drawing::AnnexeDessin(e.c)->LeDessinPlani, *e.partie);
  w->resize(1920, 1080);
  w->show();
  QApplication::processEvents();
  for (auto _ : state) {
    w->MotifsCkB->click();
    w->BaseDessin->repaint();
  }
  state.counters["copies"] =
      static_cast<double>(w->Noyau().LeCalque(drawing::TypeObjetDessin::odAutreNiveau).NombreObjets());
  w->AbandonBtn->click();
}
BENCHMARK(BM_FiligranesChangementDeCase)->Unit(benchmark::kMillisecond);

// The part's editor opened, drawn once and validated; its window freed.
void BM_EditeurEcartOuvertFerme(benchmark::State& state) {
  Ecart& e = LEcart();
  platform::ScriptedDialogs reponses;
  platform::ScopedDialogs port(reponses);
  for (auto _ : state) {
    auto f = std::make_unique<editor::TFicheDessinEcart>(e.fiche.get(), *e.partie);
    f->init();
    f->show();
    QApplication::processEvents();
    f->ValidDessinEcartBtn->click();
  }
  state.counters["elements"] = static_cast<double>(e.partie->ListeDonneesDessin.NombreElements());
}
BENCHMARK(BM_EditeurEcartOuvertFerme)->Unit(benchmark::kMillisecond);

}  // namespace
