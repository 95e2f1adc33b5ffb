// The layout editor window on an A4 page at 600 dpi (a preview of 4488 x
// 6543 pixels) in a 1200 x 900 window: opening it (the preview made once and
// its masked copy), a full redraw with 100 title blocks, one frame of a Ctrl
// drag of one of them (the move and the drawing shown), and AppliqueMasques
// with 50 masks; and opening it on the plan of a generated cave of 50,000
// shots, the page at the scale that fits the whole cave.  The counter
// "octets_apercus" is the memory of the preview and of its masked copy;
// "pic_ouverture_Mo" the growth of the resident memory's peak while the
// window opens, "pic_Mo" the peak of the whole process.
// QT_QPA_PLATFORM is set to "offscreen" when unset.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "bench/application_bench.h"
#include "bench/memoire_bench.h"
#include "drawing/jeu_calques.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "foundation/point_topo.h"
#include "platform/contextes.h"
#include "survey/cavite.h"
#include "tests/support/reseau_aleatoire.h"
#include "tests/support/vue_mep.h"
#include "views/contexte_views.h"
#include "views/format_papier.h"
#include "views/mise_en_page_semis.h"
#include "views/noyau_visu_dessin.h"
#include "views/objet_dessin_mep.h"
#include "views/windows/fiche_edit_mep.h"
#include "survey/reseau_tenu.h"

namespace {

using namespace views;

// The page set of an A4 page printed at 600 dpi, with its editing copy.
struct PageA4 {
  PageA4() {
    bench::ApplicationBench();
    testviews::PageA4Courante(formats, 600);
    auto& imp = foundation::ContexteFoundation().Impression;
    imp.EchellePrn = 1000;
    pages = std::make_unique<TMiseEnPageSemis>(nullptr, 1000);
    pages->DefautMep->Echelle = 1000;
    pages->EditionMep = std::make_unique<TMiseEnPage>();
    CopieMiseEnPage(*pages->DefautMep, *pages->EditionMep, false);
  }
  std::unique_ptr<TFicheEditMEP> Ouvre() {
    auto f = TFicheGraphique::Cree<TFicheEditMEP>(survey::ReseauDuDocument(), *pages);
    f->resize(1200, 900);
    f->show();
    QApplication::processEvents();
    return f;
  }
  TListeFormatsPapier formats;
  std::unique_ptr<TMiseEnPageSemis> pages;
};

void OuvertureA4(benchmark::State& state) {
  PageA4 a4;
  int64_t octets = 0;
  for (auto _ : state) {
    auto f = a4.Ouvre();
    octets = 2 * int64_t{f->BmpApercu->Width()} * f->BmpApercu->Height() * 4;
    benchmark::DoNotOptimize(f.get());
  }
  state.counters["octets_apercus"] = static_cast<double>(octets);
}
BENCHMARK(OuvertureA4)->Unit(benchmark::kMillisecond);

// 100 title blocks spread over the page.
void CentCartouches(TMiseEnPage& m) {
  for (int i = 0; i < 100; ++i) {
    auto* c = m.ListeCartouches.Add(std::make_unique<TCartouche>());
    c->Lignes = {"{\\rtf1\\fs40 Cartouche " + std::to_string(i) + "\\par\\fs20 Grotte de l'Olivier\\par}"};
    c->XOrig = (200 + 400 * (i % 10)) * UnitesMep;
    c->YOrig = (300 + 600 * (i / 10)) * UnitesMep;
  }
}

void RedessinCentObjets(benchmark::State& state) {
  PageA4 a4;
  CentCartouches(*a4.pages->EditionMep);
  auto f = a4.Ouvre();
  for (auto _ : state) f->Noyau().RedessineVue();
}
BENCHMARK(RedessinCentObjets)->Unit(benchmark::kMillisecond);

void ImageDeGlissement(benchmark::State& state) {
  PageA4 a4;
  CentCartouches(*a4.pages->EditionMep);
  auto f = a4.Ouvre();
  const TCartouche& c = *a4.pages->EditionMep->ListeCartouches.UnObjet(55);
  const foundation::TPoint p = MepVersEcran(c.XOrig, c.YOrig);
  TNoyauGraphique::EtatTouches ctrl;
  ctrl.Ctrl = true;
  f->BaseDessinMouseDown(TNoyauGraphique::Bouton::Gauche, ctrl, p.X + 3, p.Y - 3);
  int dx = 0;
  for (auto _ : state) {
    dx = (dx + 1) % 40;
    f->BaseDessinMouseMove(ctrl, p.X + 3 + dx, p.Y - 3);
  }
  f->BaseDessinMouseUp(TNoyauGraphique::Bouton::Gauche, ctrl, p.X + 3 + dx, p.Y - 3);
}
BENCHMARK(ImageDeGlissement)->Unit(benchmark::kMillisecond);

void CinquanteMasques(benchmark::State& state) {
  PageA4 a4;
  for (int i = 0; i < 50; ++i) {
    auto* k = a4.pages->EditionMep->ListeMasquesMep.Add(std::make_unique<TObjetGraphique>());
    k->XOrig = (100 + 80 * i) * UnitesMep;
    k->YOrig = (200 + 120 * i) * UnitesMep;
    k->Largeur = 400 * UnitesMep;
    k->Hauteur = 300 * UnitesMep;
  }
  auto f = a4.Ouvre();
  for (auto _ : state) f->AppliqueMasques();
}
BENCHMARK(CinquanteMasques)->Unit(benchmark::kMillisecond);

// The resident memory's peak of the process, in MB.
double PicMemoireMo() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024;  // kilobytes on Linux
}

// The plan view's model with a paint box of its own.
class TPlanSansFenetre : public TNoyauVisuPlan {
 public:
  TPlanSansFenetre() : TNoyauVisuPlan(survey::ReseauDuDocument()) { FixeTailleBoite(1200, 900); }
};

// A generated cave of n shots, its plan view framed on the whole network,
// and a page set printing the plan's layers on one portrait A4 page at
// 600 dpi, at the scale that fits the cave, with its editing copy.
struct PlanA4 {
  explicit PlanA4(int n) {
    bench::ApplicationBench();
    cave = testsurvey::GenereCaviteAleatoire(reseau, {.Visees = n, .Graine = 42, .Variete = false});
    reseau.Regenere();
    reseau.R().LaCaviteActive = cave;
    reseau.R().CalculeReseau();
    vue = std::make_unique<TPlanSansFenetre>();
    vue->Cree();
    vue->ZoomeCavite(vue->ZoomGeneral);
    testviews::PageA4Courante(formats, 600);
    const TZoomCavite z = vue->ZoomGeneral;
    const auto echelle =
        static_cast<int32_t>(std::ceil(std::max((z.XSup - z.XInf) / 0.190, (z.YSup - z.YInf) / 0.267))) + 1;
    pages = std::make_unique<TMiseEnPageSemis>(nullptr, echelle);
    for (int k = 0; k < drawing::NombreTypesObjetDessin; ++k) {
      const auto type = static_cast<drawing::TypeObjetDessin>(k);
      if (!drawing::TJeuCalques::EstNatureCalque(type)) continue;
      pages->CalquesPrn[static_cast<size_t>(k)] = &vue->LeCalque(type);
      objets += vue->LeCalque(type).NombreObjets();
    }
    TMiseEnPage& mep = *pages->DefautMep;
    mep.Echelle = echelle;
    mep.ObjetsImprimes = 0xFFFFFFFFu;
    mep.prnCadre = mep.Carroyage = true;
    TPageSemis* page = pages->LaPage(0);
    page->PointHautReel = foundation::PtTopoXY(z.XInf, z.YSup);
    TMiseEnPageSemis::CalculeBasPage(*page);
    page->CalculeDimPrn();
    pages->EditionMep = std::make_unique<TMiseEnPage>();
    CopieMiseEnPage(mep, *pages->EditionMep, false);
  }
  std::unique_ptr<TFicheEditMEP> Ouvre() {
    auto f = TFicheGraphique::Cree<TFicheEditMEP>(survey::ReseauDuDocument(), *pages);
    f->resize(1200, 900);
    f->show();
    QApplication::processEvents();
    return f;
  }
  testsurvey::ReseauCalcul reseau;
  survey::TCavite* cave = nullptr;
  std::unique_ptr<TPlanSansFenetre> vue;
  TListeFormatsPapier formats;
  std::unique_ptr<TMiseEnPageSemis> pages;
  double objets = 0;
};

// The inked pixels of an image, counted on one pixel in 16.
int64_t Encre(const platform::Canvas& c) {
  int64_t n = 0;
  for (int32_t y = 0; y < c.Height(); y += 4)
    for (int32_t x = 0; x < c.Width(); x += 4) n += c.Pixel(x, y) != platform::kWhite;
  return n * 16;
}

void OuverturePlan(benchmark::State& state) {
  PlanA4 plan(static_cast<int>(state.range(0)));
  int64_t octets = 0, encre = 0;
  double croissancePicMo = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const bool remis = bench::RemetPicAZero();
    const int64_t avant = bench::StatutOctets("VmRSS");
    state.ResumeTiming();
    auto f = plan.Ouvre();
    state.PauseTiming();
    if (remis) croissancePicMo = std::max(croissancePicMo, static_cast<double>(bench::StatutOctets("VmHWM") - avant) / (1 << 20));
    octets = 2 * int64_t{f->BmpApercu->Width()} * f->BmpApercu->Height() * 4;
    encre = Encre(*f->BmpApercu);
    f.reset();
    state.ResumeTiming();
  }
  state.counters["objets"] = plan.objets;
  state.counters["echelle"] = plan.pages->DefautMep->Echelle;
  state.counters["encre"] = static_cast<double>(encre);
  state.counters["octets_apercus"] = static_cast<double>(octets);
  state.counters["pic_ouverture_Mo"] = croissancePicMo;
  state.counters["pic_Mo"] = PicMemoireMo();
}
BENCHMARK(OuverturePlan)->Arg(50'000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
