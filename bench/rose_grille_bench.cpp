// The shot-direction rose's sums over 10,000 and 100,000 shots (random
// bearings and lengths, both units; the cost must stay linear), and a
// printed table of 10,000 rows of five columns written on A4 pages at 300
// dpi on the Qt image canvas (a new page whenever the cursor passes the
// page's foot, as a listing does).
//
// Runs offscreen (QT_QPA_PLATFORM is set to "offscreen" when unset).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <random>
#include <string>
#include <vector>

#include "foundation/contexte_foundation.h"
#include "platform/qt/qt_canvas.h"
#include "views/grille_impression.h"
#include "views/rose_orientations.h"

namespace {

// Creates one QGuiApplication on first call and reuses it afterwards, with the offscreen platform
// unless QT_QPA_PLATFORM is already set, so the canvas can measure and draw text without a
// display.
void Application() {
  static int argc = 1;
  static char nom[] = "rose_grille_bench";
  static char* argv[] = {nom, nullptr};
  static QGuiApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

void BM_SommesRose(benchmark::State& state) {
  // The fixed seed gives every run the same shots, so timings compare across runs and sizes.
  std::mt19937 g(11);
  std::uniform_real_distribution<double> azimut(-10, 10), longueur(0, 30);
  std::vector<views::TOrientationVisee> visees(static_cast<size_t>(state.range(0)));
  for (auto& v : visees) v = {azimut(g), longueur(g)};
  // A nonzero second argument asks for the sums in grades; the same shots are used in both units.
  const bool grades = state.range(1) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(views::SommesSecteurs(visees, grades));
  // Items are counted as iterations times shots, so the rate per shot shows whether the cost stays
  // linear from 10,000 to 100,000.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SommesRose)->Args({10000, 0})->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMicrosecond);

void BM_GrilleImprimee(benchmark::State& state) {
  Application();
  // An A4 sheet at 300 dpi: 210 mm / 25.4 × 300 ≈ 2480 and 297 mm / 25.4 × 300 ≈ 3508 dots.
  constexpr int32_t largeur = 2480, hauteur = 3508;
  platform::QtCanvas page(largeur, hauteur);
  page.Font.Name = "Courier New";
  page.Font.Size = 10;
  foundation::GardeImpression garde;
  foundation::ContexteImpression& c = foundation::ContexteFoundation().Impression;
  c.CanvasPrn = &page;
  // These are measured after the font is set above, so the column widths and line height follow
  // Courier New at size 10.
  c.LargCaractPrn = page.TextWidth("W");
  c.HautLignePrn = page.TextHeight("M");
  c.MargeGauchePrn = 100;
  c.LargPagePrn = largeur;
  c.HautPagePrn = hauteur;
  const int lignes = static_cast<int>(state.range(0));
  int pages = 0;
  for (auto _ : state) {
    views::TGrille grille;
    grille.AjouteColonne("Station", views::TAlignement::taLeftJustify, 10);
    grille.AjouteColonne("Visée", views::TAlignement::taLeftJustify, 10);
    grille.AjouteColonne("Long.", views::TAlignement::taRightJustify, 8);
    grille.AjouteColonne("Az.", views::TAlignement::taRightJustify, 7);
    grille.AjouteColonne("Pente", views::TAlignement::taCenter, 7);
    c.YCourantPrn = 100;
    grille.TraceEntete();
    for (int i = 0; i < lignes; ++i) {
      // A new page starts when fewer than two line heights remain: with a line height of 40, a row
      // at Y 3440 breaks, since 3440 + 80 > 3508.
      if (c.YCourantPrn + 2 * c.HautLignePrn > hauteur) {
        grille.FinitGrille();
        // The same canvas is blanked to white in place of a new sheet.
        page.Brush = {platform::kWhite, platform::BrushStyle::Solid};
        page.FillRect({0, 0, largeur, hauteur});
        ++pages;
        c.YCourantPrn = 100;
        grille.TraceEntete();
      }
      grille.EffaceColonnes();
      grille.LitColonne(0, "A" + std::to_string(i));
      grille.LitColonne(1, "A" + std::to_string(i + 1));
      grille.LitColonne(2, "12.34");
      grille.LitColonne(3, "123.4");
      grille.LitColonne(4, "-12.5");
      grille.EcritLigne();
    }
    grille.FinitGrille();
  }
  // Pages accumulate over all iterations; kAvgIterations divides by the iteration count to report
  // pages per table.
  state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * lignes);
}
BENCHMARK(BM_GrilleImprimee)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
