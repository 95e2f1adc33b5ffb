// The page renderer on a plan of a generated cave of 100,000 shots: one A4
// page at 600 dpi covering the whole cave (the scale chosen so that it
// fits), drawn from the plan view's own layers onto the Qt image canvas
// (DessinePage on a reused page bitmap), and the preview of that page
// (GenereApercu: a new bitmap each time).  Counters: the page in dots, the
// objects of the layers, the inked pixels of the page, and the peak
// resident memory of the process.  QT_QPA_PLATFORM is set to "offscreen"
// when unset.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdint>
#include <memory>

#include "document/composition.h"
#include "drawing/jeu_calques.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "platform/qt/qt_canvas.h"
#include "survey/cavite.h"
#include "tests/support/reseau_aleatoire.h"
#include "views/contexte_views.h"
#include "views/mise_en_page_semis.h"
#include "views/noyau_visu_dessin.h"
#include "survey/reseau_tenu.h"

namespace {

void Application() {
  static int argc = 1;
  static char nom[] = "rendu_page_bench";
  static char* argv[] = {nom, nullptr};
  static QGuiApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static platform::QtCanvasFactory fabrique;
    platform::CanvasFactory::Install(&fabrique);
    document::InstalleDocument();
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

double PicMemoireMo() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024;  // kilobytes on Linux
}

// The plan view's model with a paint box of its own.
class TPlanSansFenetre : public views::TNoyauVisuPlan {
 public:
  TPlanSansFenetre() : TNoyauVisuPlan(survey::ReseauDuDocument()) { FixeTailleBoite(1200, 900); }
};

// The cave, its plan view built and framed on the whole network, and a
// page set at a scale that fits the cave on one portrait A4 page at 600 dpi.
struct Plan {
  explicit Plan(int n) {
    cave = testsurvey::GenereCaviteAleatoire(reseau, {.Visees = n, .Graine = 42, .Variete = false});
    reseau.Regenere();
    reseau.R().LaCaviteActive = cave;
    reseau.R().CalculeReseau();
    vue = std::make_unique<TPlanSansFenetre>();
    vue->Cree();
    vue->ZoomeCavite(vue->ZoomGeneral);
    auto* format = formats.Add(std::make_unique<views::TFormatPapier>(true));
    format->NomFormat = "A4";
    format->LargP = 190;
    format->HautP = 277;
    views::ContexteFormats& cf = views::ContexteViews().Formats;
    cf.FormatsPapierCourants = &formats;
    cf.IndiceFormatCourant = 0;
    cf.ValFormatCourant = format->ValFormat();
    foundation::ContexteImpression& imp = foundation::ContexteFoundation().Impression;
    imp.ResolutionPrn = 600;
    imp.CoeffPrn = foundation::PointsParMetre(600);
    const views::TZoomCavite z = vue->ZoomGeneral;
    const double echelle = std::max((z.XSup - z.XInf) / 0.190, (z.YSup - z.YInf) / 0.267);
    jeu = std::make_unique<views::TMiseEnPageSemis>(nullptr, static_cast<int32_t>(std::ceil(echelle)) + 1);
    for (int k = 0; k < drawing::NombreTypesObjetDessin; ++k) {
      const auto type = static_cast<drawing::TypeObjetDessin>(k);
      if (!drawing::TJeuCalques::EstNatureCalque(type)) continue;
      jeu->CalquesPrn[static_cast<size_t>(k)] = &vue->LeCalque(type);
      objets += vue->LeCalque(type).NombreObjets();
    }
    views::TMiseEnPage& mep = *jeu->DefautMep;
    mep.ObjetsImprimes = 0xFFFFFFFFu;
    mep.prnCadre = mep.Carroyage = true;
    page = jeu->LaPage(0);
    page->PointHautReel = foundation::PtTopoXY(z.XInf, z.YSup);
    views::TMiseEnPageSemis::CalculeBasPage(*page);
    page->CalculeDimPrn();
  }
  testsurvey::ReseauCalcul reseau;
  survey::TCavite* cave = nullptr;
  std::unique_ptr<TPlanSansFenetre> vue;
  views::TListeFormatsPapier formats;
  std::unique_ptr<views::TMiseEnPageSemis> jeu;
  views::TPageSemis* page = nullptr;
  double objets = 0;
};

Plan& PlanDe(int n) {
  static std::unique_ptr<Plan> plan;
  if (!plan) plan = std::make_unique<Plan>(n);
  return *plan;
}

int64_t Encre(const platform::Canvas& c) {
  int64_t n = 0;
  for (int32_t y = 0; y < c.Height(); y += 4)
    for (int32_t x = 0; x < c.Width(); x += 4) n += c.Pixel(x, y) != platform::kWhite;
  return n * 16;
}

void Compteurs(benchmark::State& state, const Plan& p, const platform::Canvas& c) {
  state.counters["largeur"] = p.page->LargeurUtile;
  state.counters["hauteur"] = p.page->HauteurUtile;
  state.counters["echelle"] = foundation::ContexteFoundation().Impression.EchellePrn;
  state.counters["objets"] = p.objets;
  state.counters["encre"] = static_cast<double>(Encre(c));
  state.counters["pic_Mo"] = PicMemoireMo();
}

void BM_DessinePageA4_600dpi(benchmark::State& state) {
  Application();
  Plan& p = PlanDe(static_cast<int>(state.range(0)));
  platform::QtCanvas page(p.page->LargeurUtile, p.page->HauteurUtile);
  for (auto _ : state) {
    foundation::EffaceBitmap(page);
    page.ClearClipRect();
    p.jeu->DessinePage(1, *p.page, page);
  }
  Compteurs(state, p, page);
}
BENCHMARK(BM_DessinePageA4_600dpi)->Arg(100'000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_GenereApercuA4_600dpi(benchmark::State& state) {
  Application();
  Plan& p = PlanDe(static_cast<int>(state.range(0)));
  std::unique_ptr<platform::Canvas> apercu;
  for (auto _ : state) {
    apercu.reset();
    apercu = p.jeu->GenereApercu(0);
    benchmark::DoNotOptimize(apercu.get());
  }
  if (apercu) Compteurs(state, p, *apercu);
}
BENCHMARK(BM_GenereApercuA4_600dpi)->Arg(100'000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
