// Elevation blocks on a plan layout, on a generated cave of 50,000 shots
// (the survey tests' generator) with five long sections over all its shots
// (two developed, three projected at 0, 60 and 120 degrees), in the plan
// view window (1400 x 900, offscreen) in page mode with one scripted 600-dpi
// printer offering A4, the five blocks added to the layout and spread apart:
// - a change of print scale typed in the scale box (the pages measured
//   again, the five blocks' margins, legends and frames made again around
//   their kept sections, the view redrawn), between 1:1000 and 1:2000, and
//   the blocks' full rebuild alone (CreeCoupesAltiMep);
// - the building of one block of the developed section, and of a projected
//   one; the network's computation that ends a developed block's build;
// - a screen redraw of the view with its five blocks, and without them.
// Counters: the shots, the blocks and the peak resident memory of the
// process.  QT_QPA_PLATFORM is set to "offscreen" when unset.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

#include "bench/application_bench.h"
#include "drawing/annexe_cavite.h"
#include "drawing/contexte_drawing.h"
#include "drawing/donnees_coupe_long.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "platform/scripted_printer.h"
#include "survey/cavite.h"
#include "tests/support/reseau_aleatoire.h"
#include "views/contexte_views.h"
#include "views/dessin_coupe_vert.h"
#include "views/format_papier.h"
#include "views/mise_en_page.h"
#include "views/mise_en_page_semis.h"
#include "views/objets_mise_en_page.h"
#include "views/windows/fiche_visu_dessin.h"

namespace {

constexpr int Visees = 50'000;
constexpr int Blocs = 5;

double PicMemoireMo() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024;  // kilobytes on Linux
}

// The cave, its five sections, the plan window in page mode and the five
// blocks of its layout.
struct Plan {
  Plan() {
    bench::ApplicationBench();
    imprimantes.Add(std::make_unique<platform::ScriptedPrinter>(
        "Bureau", std::vector<platform::PaperFormat>{{"A4", 9, 2100, 2970}}, 600));
    views::InitialiseListesFormats();
    views::ContexteViews().MisesEnPage.ListesMisesEnPage[0] = &listes;
    auto& v = foundation::ContexteFoundation().Vue;
    v.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
    v.XDebVue = v.YDebVue = v.LargeurVue = v.HauteurVue = 0;
    foundation::ContexteFoundation().Impression.EnImpression = false;
    drawing::ContexteDrawing().Dessin.Affichage = drawing::EtatAffichage{};
    cave = testsurvey::GenereCaviteAleatoire(reseau, {.Visees = Visees, .Graine = 42, .Variete = false});
    reseau.Regenere();
    reseau.R().CalculeReseau();
    reseau.R().LaCaviteActive = cave;
    drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(cave);
    const std::pair<foundation::TTypeDeDessin, double> sections[Blocs] = {
        {foundation::TTypeDeDessin::tddAltiDev, 0},   {foundation::TTypeDeDessin::tddAltiDev, 0},
        {foundation::TTypeDeDessin::tddAltiProj, 0},  {foundation::TTypeDeDessin::tddAltiProj, 60},
        {foundation::TTypeDeDessin::tddAltiProj, 120}};
    for (int i = 0; i < Blocs; ++i) {
      drawing::TDonneesCoupeLong* s = a->LesCoupesLong.AjouteDonneeCoupe(
          sections[i].first, drawing::TViseesDeRef(&cave->Visees), false, "Coupe " + std::to_string(i));
      s->AngleCoupeProj = sections[i].second * std::numbers::pi / 180;
      refs[i] = a->LesCoupesLong.IndexOf(s);
    }
    a->LeDessinAlti = a->UneCoupeLong(refs[0]);
    fenetre = views::TFicheGraphique::Cree<views::TFicheVisuPlan>(survey::ReseauDuDocument());
    fenetre->resize(1400, 900);
    fenetre->show();
    QApplication::processEvents();
    fenetre->MenPageBtn->click();
    fenetre->ModePage->RempliEchelles(1000);
    // The blocks added through AjoutCoupeBtn, then spread over the plan.
    int n = 0;
    fenetre->ModePage->DemandeCoupe = [&](views::TMiseEnPage&, views::TCoupeAlti& b) {
      b.CaviteRef = reseau.R().Cavites.IndexOf(cave);
      b.CoupeRef = refs[n++];
      b.Legende = {"Coupe " + std::to_string(n), "Aléatoire"};
      return true;
    };
    for (int i = 0; i < Blocs; ++i) fenetre->findChild<QToolButton*>("AjoutCoupeBtn")->click();
    views::TMiseEnPage& mep = Mep();
    for (int i = 0; i < mep.ListeCoupesAlti.Count(); ++i) mep.UneCoupeAlti(i)->XOrig += 300'000 * i;
    fenetre->ModePage->CreeCoupesAltiMep(mep);
    fenetre->Noyau().RedessineVue();
  }
  views::TMiseEnPage& Mep() { return *fenetre->ModePage->MiseEnPage->DefautMep; }

  platform::ScriptedPrinterService imprimantes;
  platform::ScopedPrinterService service{imprimantes};
  views::TListeMisesEnPage listes;
  testsurvey::ReseauCalcul reseau;
  survey::TCavite* cave = nullptr;
  int refs[Blocs] = {};
  std::unique_ptr<views::TFicheVisuPlan> fenetre;
};

// Made once and left to the end of the process (its guards restore the
// process-wide state in the order they were taken).
Plan& LePlan() {
  static Plan* plan = new Plan;
  return *plan;
}

void Compteurs(benchmark::State& state, Plan& p) {
  state.counters["visees"] = Visees;
  state.counters["blocs"] = static_cast<double>(p.fenetre->ModePage->DessinsCoupes().size());
  state.counters["pic_Mo"] = PicMemoireMo();
}

// The scale typed alternates between 1:2000 and 1:1000.
void BM_ChangementEchelleCinqBlocs(benchmark::State& state) {
  Plan& p = LePlan();
  QComboBox* box = p.fenetre->EchelleBox;
  bool deuxMille = false;
  for (auto _ : state) {
    deuxMille = !deuxMille;
    box->lineEdit()->setText(deuxMille ? "2000" : "1000");
    emit box->lineEdit()->returnPressed();
  }
  if (deuxMille) {
    box->lineEdit()->setText("1000");
    emit box->lineEdit()->returnPressed();
  }
  Compteurs(state, p);
  state.counters["echelle"] = foundation::ContexteFoundation().Impression.EchellePrn;
}
BENCHMARK(BM_ChangementEchelleCinqBlocs)->Iterations(4)->Unit(benchmark::kMillisecond);

void BM_CreeCoupesAltiMep(benchmark::State& state) {
  Plan& p = LePlan();
  for (auto _ : state) p.fenetre->ModePage->CreeCoupesAltiMep(p.Mep());
  Compteurs(state, p);
}
BENCHMARK(BM_CreeCoupesAltiMep)->Iterations(3)->Unit(benchmark::kMillisecond);

// One block built by borrowing the plan window: of the developed section
// (Arg 0), or of the projected one at 0 degrees (Arg 2).
void BM_ConstructionBloc(benchmark::State& state) {
  Plan& p = LePlan();
  views::TCoupeAlti item;
  item.CaviteRef = p.reseau.R().Cavites.IndexOf(p.cave);
  item.CoupeRef = p.refs[state.range(0)];
  item.Legende = {"Coupe"};
  item.FonteLegendes = p.Mep().ListeCoupesAlti.FonteLegendes;
  int64_t objets = 0;
  for (auto _ : state) {
    views::TDessinCoupeVert b(item, 1000, false, p.fenetre->Noyau());
    objets = b.CalquesCoupe.NombreObjets();
  }
  state.counters["objets"] = static_cast<double>(objets);
  Compteurs(state, p);
}
BENCHMARK(BM_ConstructionBloc)->Arg(0)->Arg(2)->Iterations(3)->Unit(benchmark::kMillisecond);

// The network's computation that a developed block's build ends with, to
// put back the coordinates its developed elevation changed.
void BM_CalculeReseau(benchmark::State& state) {
  Plan& p = LePlan();
  for (auto _ : state) p.reseau.R().CalculeReseau();
  Compteurs(state, p);
}
BENCHMARK(BM_CalculeReseau)->Iterations(3)->Unit(benchmark::kMillisecond);

// A full redraw of the view with its five blocks (Arg 1) or with the block
// layer emptied (Arg 0).
void BM_RedessinEcran(benchmark::State& state) {
  Plan& p = LePlan();
  const bool avecBlocs = state.range(0) != 0;
  if (!avecBlocs) p.fenetre->Noyau().EffaceCalque(drawing::TypeObjetDessin::odCoupesVert);
  for (auto _ : state) p.fenetre->Noyau().RedessineVue();
  Compteurs(state, p);
  if (!avecBlocs) p.fenetre->ModePage->CreeCoupesAltiMep(p.Mep());
}
BENCHMARK(BM_RedessinEcran)->Arg(1)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
