// The layout editor window on an A4 page at 600 dpi (a preview of 4488 x
// 6543 pixels) in a 1200 x 900 window: opening it (the preview made once and
// its masked copy), a full redraw with 100 title blocks, one frame of a Ctrl
// drag of one of them (the move and the drawing shown), and AppliqueMasques
// with 50 masks.  The counter "octets_apercus" is the memory of the preview
// and of its masked copy.
// QT_QPA_PLATFORM is set to "offscreen" when unset.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "bench/application_bench.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "platform/contextes.h"
#include "views/contexte_views.h"
#include "views/format_papier.h"
#include "views/mise_en_page_semis.h"
#include "views/objet_dessin_mep.h"
#include "views/windows/fiche_edit_mep.h"

namespace {

using namespace views;

// The page set of an A4 page printed at 600 dpi, with its editing copy.
struct PageA4 {
  PageA4() {
    bench::ApplicationBench();
    auto f = std::make_unique<TFormatPapier>(true);
    f->NomFormat = "A4";
    f->LargP = f->LargBrut = 190;
    f->HautP = f->HautBrut = 277;
    formats.Add(std::move(f));
    auto& ctx = ContexteViews().Formats;
    ctx.FormatsPapierCourants = &formats;
    ctx.IndiceFormatCourant = 0;
    ctx.ValFormatCourant = formats.LeFormat(0)->ValFormat();
    auto& imp = foundation::ContexteFoundation().Impression;
    imp.ResolutionPrn = 600;
    imp.CoeffPrn = foundation::PointsParMetre(600);
    imp.EchellePrn = 1000;
    pages = std::make_unique<TMiseEnPageSemis>(nullptr, 1000);
    pages->DefautMep->Echelle = 1000;
    pages->EditionMep = std::make_unique<TMiseEnPage>();
    CopieMiseEnPage(*pages->DefautMep, *pages->EditionMep, false);
  }
  std::unique_ptr<TFicheEditMEP> Ouvre() {
    auto f = TFicheGraphique::Cree<TFicheEditMEP>(*pages);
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
  for (auto _ : state) f->RedessineVue();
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

}  // namespace
