// Page mode of the plan view window on a generated cave of 100,000 shots
// (the survey tests' generator), offscreen, with one scripted 600-dpi
// printer offering A4: entering page mode (the printers and formats, a page
// set at the print scale, a new layout, the view redrawn) and leaving it; a
// change of print scale typed in the scale box (the pages measured again,
// the view redrawn); the page-index sheet built on the page set; the
// preview window of the first A4 page at 600 dpi.  Counters: the shots and
// the peak resident memory of the process.  QT_QPA_PLATFORM is set to
// "offscreen" when unset.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <memory>

#include "bench/application_bench.h"
#include "document/composition.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "platform/qt/qt_canvas.h"
#include "platform/scripted_printer.h"
#include "survey/cavite.h"
#include "tests/support/reseau_aleatoire.h"
#include "views/contexte_views.h"
#include "views/format_papier.h"
#include "views/mise_en_page_semis.h"
#include "views/windows/fiche_apercu.h"
#include "views/windows/fiche_prn_ta.h"
#include "views/windows/fiche_visu_dessin.h"

namespace {

void Application() {
  bench::ApplicationBench();
}

double PicMemoireMo() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024;  // kilobytes on Linux
}

// The cave, its plan view window (1400 x 900) and a 600-dpi A4 printer.
struct Plan {
  explicit Plan(int n) {
    imprimantes.Add(std::make_unique<platform::ScriptedPrinter>(
        "Bureau", std::vector<platform::PaperFormat>{{"A4", 9, 2100, 2970}}, 600));
    views::InitialiseListesFormats();
    auto& v = foundation::ContexteFoundation().Vue;
    v.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
    v.XDebVue = v.YDebVue = v.LargeurVue = v.HauteurVue = 0;
    foundation::ContexteFoundation().Impression.EnImpression = false;
    drawing::ContexteDrawing().Dessin.Affichage = drawing::EtatAffichage{};
    cave = testsurvey::GenereCaviteAleatoire(reseau, {.Visees = n, .Graine = 42, .Variete = false});
    reseau.Regenere();
    reseau.R().LaCaviteActive = cave;
    // The document computes its network before it shows a view.
    reseau.R().CalculeReseau();
    fenetre = views::TFicheGraphique::Cree<views::TFicheVisuPlan>(survey::ReseauDuDocument());
    fenetre->resize(1400, 900);
    fenetre->show();
    QApplication::processEvents();
  }
  void Entre() {
    if (!fenetre->ModePage->Actif()) fenetre->MenPageBtn->click();
  }
  void Quitte() {
    if (!fenetre->ModePage->Actif()) return;
    fenetre->ModePage->MiseEnPage->DefautMep->ModifMEP = false;
    fenetre->MenPageBtn->click();
  }
  platform::ScriptedPrinterService imprimantes;
  platform::ScopedPrinterService service{imprimantes};
  testsurvey::ReseauCalcul reseau;
  survey::TCavite* cave = nullptr;
  std::unique_ptr<views::TFicheVisuPlan> fenetre;
};

Plan& PlanDe(int n) {
  static std::unique_ptr<Plan> plan;
  if (!plan) {
    Application();
    plan = std::make_unique<Plan>(n);
  }
  return *plan;
}

void Compteurs(benchmark::State& state) {
  state.counters["visees"] = static_cast<double>(state.range(0));
  state.counters["echelle"] = foundation::ContexteFoundation().Impression.EchellePrn;
  state.counters["pic_Mo"] = PicMemoireMo();
}

void BM_EntreeModePage(benchmark::State& state) {
  Plan& p = PlanDe(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    p.Entre();
    state.PauseTiming();
    p.Quitte();
    state.ResumeTiming();
  }
  Compteurs(state);
}
BENCHMARK(BM_EntreeModePage)->Arg(100'000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The scale typed alternates between 1:1000 and 1:2000.
void BM_ChangementEchelle(benchmark::State& state) {
  Plan& p = PlanDe(static_cast<int>(state.range(0)));
  p.Entre();
  QComboBox* box = p.fenetre->EchelleBox;
  bool mille = false;
  for (auto _ : state) {
    mille = !mille;
    box->lineEdit()->setText(mille ? "1000" : "2000");
    emit box->lineEdit()->returnPressed();
  }
  Compteurs(state);
  p.Quitte();
}
BENCHMARK(BM_ChangementEchelle)->Arg(100'000)->Iterations(4)->Unit(benchmark::kMillisecond);

void BM_TableauAssemblage(benchmark::State& state) {
  Plan& p = PlanDe(static_cast<int>(state.range(0)));
  p.Entre();
  for (auto _ : state) {
    auto ta = views::TFicheGraphique::Cree<views::TFichePrnTA>(p.fenetre->Noyau(), *p.fenetre->ModePage->MiseEnPage);
    benchmark::DoNotOptimize(ta.get());
  }
  Compteurs(state);
  p.Quitte();
}
BENCHMARK(BM_TableauAssemblage)->Arg(100'000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ApercuA4_600dpi(benchmark::State& state) {
  Plan& p = PlanDe(static_cast<int>(state.range(0)));
  p.Entre();
  p.fenetre->ModePage->PrepareImpression();
  for (auto _ : state) {
    auto apercu =
        views::TFicheGraphique::Cree<views::TFicheApercu>(survey::ReseauDuDocument(), *p.fenetre->ModePage->MiseEnPage);
    apercu->resize(1200, 900);
    apercu->show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(apercu.get());
  }
  const views::TValFormat& f = views::ContexteViews().Formats.ValFormatCourant;
  state.counters["page_l"] = f.LargP;
  state.counters["page_h"] = f.HautP;
  Compteurs(state);
  p.Quitte();
}
BENCHMARK(BM_ApercuA4_600dpi)->Arg(100'000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
