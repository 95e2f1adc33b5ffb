// A large SVG background in a window's layers: 50,000 paths of four
// vertices (200,000 vertices) in 1,000 stroke colours, calibrated onto
// ground points.  Figures: the first show (read, finalised, calibrated,
// display objects built), a show again from what the first reading kept,
// stepping back and forth between two such backgrounds, and one paint of
// the layers at the view fitted on the drawing (1920 x 1080).  Runs
// offscreen.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "bench/dialogues_silencieux.h"
#include "drawing/contexte_drawing.h"
#include "drawing/liste_mtf.h"
#include "editor/dessin_svg.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/qt/qt_canvas.h"
#include "views/noyau_graphique.h"
#include "views/types_fiches.h"
#include "survey/reseau_tenu.h"

namespace {

using drawing::TypeObjetDessin;

// Builds one QGuiApplication per process on the first call and never deletes it. argc and argv are
// statics because Qt keeps references to them for the application's whole life. The offscreen
// platform is set only when QT_QPA_PLATFORM is empty, so a caller's own choice is kept.
void Application() {
  static int argc = 1;
  static char nom[] = "fond_svg_bench";
  static char* argv[] = {nom, nullptr};
  static QGuiApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

// The file: paths on a 250 x 200 grid of 40-unit cells, each a zigzag of
// four vertices.
std::string EcritFond(const std::string& chemin, int decalage) {
  // The whole file is built in memory, then written in one call.
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\">\n";
  char ligne[256];
  for (int i = 0; i < 50000; ++i) {
    // Grid of 250 columns by 200 rows. For example, i = 251 gives x = 40 + decalage and y = 40.
    // The second file is shifted by 7 units, so its paths differ from the first file's.
    const int x = (i % 250) * 40 + decalage, y = (i / 250) * 40;
    // Each decimal digit of c sets one channel, in steps of 25. For example, c = 123 gives red
    // 3·25 = 0x4b, green 2·25 = 0x32 and blue 1·25 = 0x19. So 1,000 distinct strokes are produced.
    const int c = i % 1000;
    std::snprintf(ligne, sizeof ligne,
                  "<path d=\"M %d %d L %d %d L %d %d L %d %d\" stroke=\"#%02x%02x%02x\" fill=\"none\"/>\n", x, y,
                  x + 10, y + 25, x + 20, y + 5, x + 30, y + 30, c % 10 * 25, c / 10 % 10 * 25, c / 100 * 25);
    s += ligne;
  }
  s += "</svg>\n";
  FILE* f = std::fopen(chemin.c_str(), "wb");
  // On failure the name returned is an empty string, not the path.
  if (!f) return {};
  std::fwrite(s.data(), 1, s.size(), f);
  std::fclose(f);
  return chemin;
}

struct Banc {
  // The bench's library is hung on the global drawing context for as long as the bench lives. The
  // view's origin is the first ground calibration point used in Fond.
  Banc() {
    Application();
    drawing::ContexteDrawing().Dessin.ListesMtfReseau = &bibliotheque;
    auto& v = foundation::ContexteFoundation().Vue;
    v.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
    v.Xmin = 600000;
    v.Ymin = 3000000;
    fiche.FixeTailleBoite(1920, 1080);
    fiche.RendAffichable(views::EnsembleTypes({TypeObjetDessin::odDessinSVG}));
    // The process id in the folder name keeps concurrent runs from writing to the same files.
    dossier = std::filesystem::temp_directory_path() / ("gravelune-fond-svg-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier);
    fichiers[0] = EcritFond((dossier / "a.svg").string(), 0);
    fichiers[1] = EcritFond((dossier / "b.svg").string(), 7);
  }
  ~Banc() {
    // The destructor body runs before the members are destroyed, so the global pointer is cleared
    // while the library still exists.
    drawing::ContexteDrawing().Dessin.ListesMtfReseau = nullptr;
    std::filesystem::remove_all(dossier);
  }
  // A background of the file: 10,000 SVG units onto 500 m.
  std::unique_ptr<editor::TDessinSVG> Fond(int k) const {
    auto d = std::make_unique<editor::TDessinSVG>();
    d->NomFichierSVG = fichiers[k];
    // Two drawing points 10,000 units apart are mapped to ground points 500 m apart, which gives
    // 0.05 m per SVG unit. The 250 × 40 = 10,000-unit grid therefore spans 500 m, and its 200 rows
    // span 400 m.
    d->PointsDessinCalage = {foundation::PtTopoXY(0, 0), foundation::PtTopoXY(10000, 0)};
    d->PointsTerrainCalage = {foundation::PtTopoXY(600000, 3000000), foundation::PtTopoXY(600500, 3000000)};
    return d;
  }

  // Members are built in order and destroyed in reverse. Each scope guard follows the object it
  // installs, and the view is built after the canvas factory is in place.
  bench::DialoguesOui silence;
  platform::ScopedDialogs dialogues{silence};
  platform::QtCanvasFactory qt;
  platform::ScopedCanvasFactory fabrique{qt};
  drawing::tListeMtf bibliotheque;
  views::TNoyauGraphique fiche{survey::TReseauTenu()};
  std::filesystem::path dossier;
  std::string fichiers[2];
};

void BM_PremierAffichage(benchmark::State& state) {
  Banc b;
  for (auto _ : state) {
    // A fresh background in each iteration, so nothing read before is reused. Clearing the layer
    // keeps display objects from piling up across iterations.
    auto d = b.Fond(0);
    if (!d->ChargeImageDessin(b.fiche)) state.SkipWithError("fond refusé");
    benchmark::DoNotOptimize(d->LesMultiPoints.Count());
    b.fiche.EffaceCalque(TypeObjetDessin::odDessinSVG);
  }
  // The number of SVG styles the library collected from the file's 1,000 colours.
  state.counters["styles"] = b.bibliotheque.MotifsSVG.Count();
}
BENCHMARK(BM_PremierAffichage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReaffichageDeMemoire(benchmark::State& state) {
  Banc b;
  auto d = b.Fond(0);
  // The first, untimed load reads the file. Each timed load reuses what that reading kept.
  if (!d->ChargeImageDessin(b.fiche)) state.SkipWithError("fond refusé");
  for (auto _ : state) {
    if (!d->ChargeImageDessin(b.fiche)) state.SkipWithError("fond refusé");
  }
  state.counters["objets"] = b.fiche.LeCalque(TypeObjetDessin::odDessinSVG).NombreObjets();
}
BENCHMARK(BM_ReaffichageDeMemoire)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AllerRetourEntreDeuxFonds(benchmark::State& state) {
  Banc b;
  auto a = b.Fond(0), c = b.Fond(1);
  // Both backgrounds are read once before timing, so the loop measures only switching between
  // them.
  a->ChargeImageDessin(b.fiche);
  c->ChargeImageDessin(b.fiche);
  for (auto _ : state) {
    if (!a->ChargeImageDessin(b.fiche) || !c->ChargeImageDessin(b.fiche)) state.SkipWithError("fond refusé");
  }
}
BENCHMARK(BM_AllerRetourEntreDeuxFonds)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeintureVueGenerale(benchmark::State& state) {
  Banc b;
  auto d = b.Fond(0);
  if (!d->ChargeImageDessin(b.fiche)) state.SkipWithError("fond refusé");
  views::TParamZoom z;
  // 500 × 400 m, the grid's extent at 0.05 m per unit, plus 10 on each side: 520 × 420.
  z.XDeb = -10;
  z.Ydeb = 10;
  z.Largeur = 520;
  z.Hauteur = 420;
  b.fiche.FixeVue(z);
  for (auto _ : state) b.fiche.RedessineVisu();
}
BENCHMARK(BM_PeintureVueGenerale)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
