// An A0 page at 600 dpi (about 20,200 x 28,300 dots, 2.3 GB as one bitmap)
// of the working page set, printed in tiles of at most
// MaxPointsTuileImpression dots into one reused Qt image, and written as a
// JPEG file in bands.  The printer is a fixed A0 printer whose jobs only look
// at each tile (a recording printer would keep a copy of the whole page).
// Counters: the tiles, the page's dots, one tile's bytes and the process's
// peak resident memory; the JPEG export runs first, so its peak is its own
// (run one alone with --benchmark_filter to see it apart).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QGuiApplication>
#include <memory>
#include <string>

#include "drawing/calque.h"
#include "foundation/contexte_foundation.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/qt/qt_canvas.h"
#include "views/contexte_views.h"
#include "views/mise_en_page_semis.h"

namespace {

void Application() {
  static int argc = 1;
  static char nom[] = "impression_bench";
  static char* argv[] = {nom, nullptr};
  static QGuiApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

// Counts the tiles and reads one pixel of each, keeping nothing.
class JobComptant : public platform::PrintJob {
 public:
  explicit JobComptant(int64_t& tuiles, int64_t& points) : tuiles_(tuiles), points_(points) {}
  bool DrawTile(const platform::Canvas& tile, const platform::Rect& where) override {
    ++tuiles_;
    points_ += int64_t{where.Width()} * where.Height();
    benchmark::DoNotOptimize(tile.Pixel(0, 0));
    return true;
  }
  bool DrawLine(platform::Point, platform::Point, const platform::CanvasPen&) override { return true; }
  bool DrawText(platform::Point, std::string_view, const platform::CanvasFont&) override { return true; }
  bool SetClip(const std::optional<platform::Rect>&) override { return true; }
  bool End() override { return true; }
  void Abort() override {}

 private:
  int64_t& tuiles_;
  int64_t& points_;
};

class ImprimanteA0 : public platform::FixedPrinter {
 public:
  ImprimanteA0() : FixedPrinter("A0", {{"A0", 280, 8410, 11890}}, 600) {}
  bool BeginCommand(const std::string&, platform::SpoolJobs = platform::SpoolJobs::OnePerCommand) override {
    return true;
  }
  std::unique_ptr<platform::PrintJob> BeginJob(platform::PageOrientation) override {
    return std::make_unique<JobComptant>(Tuiles, Points);
  }
  bool EndCommand(bool complete) override { return complete; }
  int64_t Tuiles = 0;
  int64_t Points = 0;
};

class Service : public platform::PrinterService {
 public:
  std::vector<platform::Printer*> InstalledPrinters() override { return {&Imprimante}; }
  ImprimanteA0 Imprimante;
};

// The A0 printer measured and chosen, a page set of one page with its frame.
struct PageA0 {
  PageA0() {
    Application();
    views::InitialiseListesFormats();
    views::ContexteFormats& f = views::ContexteViews().Formats;
    views::TListeFormatsPapier& l = *f.ListesFormatsImprimantes.front();
    Pret = l.ChargeFormatsImprimante();
    f.FormatsPapierCourants = &l;
    f.IndiceFormatCourant = 0;
    if (Pret) f.ValFormatCourant = l.LeFormat(0)->ValFormat();
    foundation::ContexteFoundation().Impression.CoeffPrn = l.CoeffPrinterPrn;
    Jeu = std::make_unique<views::TMiseEnPageSemis>(&Cadres, 500);
    Jeu->DefautMep->prnCadre = true;
  }
  double PicMo() const {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
  }

  platform::QtCanvasFactory Qt;
  platform::ScopedCanvasFactory GardeFabrique{Qt};
  Service Imprimantes;
  platform::ScopedPrinterService GardeService{Imprimantes};
  views::GardeFormats GardeFormats;
  drawing::TCalque Cadres;
  std::unique_ptr<views::TMiseEnPageSemis> Jeu;
  bool Pret = false;
};

void BM_JpegPageA0(benchmark::State& state) {
  PageA0 a0;
  if (!a0.Pret) return state.SkipWithError("the A0 printer could not be measured");
  const std::string base = "/tmp/gravelune_impression_bench_" + std::to_string(::getpid());
  for (auto _ : state)
    if (!a0.Jeu->ExportePagesJpeg(0, 0, base)) state.SkipWithError("the JPEG file could not be written");
  const views::TPageSemis& page = *a0.Jeu->LaPage(0);
  std::string octets;
  if (platform::ReadFile(base + ".jpg", octets)) state.counters["fichier_Mo"] = static_cast<double>(octets.size()) / 1e6;
  platform::RemoveFile(base + ".jpg");
  state.counters["largeur"] = page.LargeurUtile;
  state.counters["hauteur"] = page.HauteurUtile;
  state.counters["pic_Mo"] = a0.PicMo();
}
BENCHMARK(BM_JpegPageA0)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ImpressionPageA0(benchmark::State& state) {
  PageA0 a0;
  if (!a0.Pret) return state.SkipWithError("the A0 printer could not be measured");
  for (auto _ : state) {
    a0.Imprimantes.Imprimante.Tuiles = a0.Imprimantes.Imprimante.Points = 0;
    if (!a0.Jeu->ImprimePages(0, 0)) state.SkipWithError("the page could not be printed");
  }
  const views::TPageSemis& page = *a0.Jeu->LaPage(0);
  int64_t tuile = 0;
  for (const views::TSousPage& sp : page.SousPages) tuile = std::max<int64_t>(tuile, int64_t{sp.SpLarg} * sp.SpHaut);
  state.counters["tuiles"] = static_cast<double>(a0.Imprimantes.Imprimante.Tuiles);
  state.counters["points_M"] = static_cast<double>(a0.Imprimantes.Imprimante.Points) / 1e6;
  state.counters["tuile_Mo"] = static_cast<double>(tuile) * 4 / (1024.0 * 1024.0);
  state.counters["pic_Mo"] = a0.PicMo();
}
BENCHMARK(BM_ImpressionPageA0)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
