// The layout editor's raster image, legend and mask objects on the Qt image
// canvas of an A4 preview at 600 dpi (4960 x 7016 pixels, one preview pixel
// per screen pixel): a legend of 200 line styles measured (CalculDimListeMotifs)
// and drawn (DessineListeMotifs); each object drawn fixed, and dragged (one
// mouse move then the drawing, as a frame of a drag).  QT_QPA_PLATFORM is set
// to "offscreen" when unset.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "drawing/objet_trait.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_raster.h"
#include "views/dessins_mep_images.h"
#include "views/objets_mise_en_page.h"

namespace {

constexpr int32_t LargA4 = 4960, HautA4 = 7016;

void Application() {
  static int argc = 1;
  static char nom[] = "dessins_mep_images_bench";
  static char* argv[] = {nom, nullptr};
  static QGuiApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static platform::QtCanvasFactory fabrique;
    platform::CanvasFactory::Install(&fabrique);
    static platform::QtRasterLoader images;
    platform::RasterLoader::Install(&images);
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
  foundation::ContexteVue& v = foundation::ContexteFoundation().Vue;
  v.EchelleVue = 1;
  v.XDebVue = 0;
  v.YDebVue = HautA4;
}

// A legend of n line styles with a title, its lower left corner at (100, 100)
// preview pixels.
struct Legende {
  std::vector<std::unique_ptr<drawing::TObjetTrait>> styles;
  views::TMotifsMep item;
  explicit Legende(int n, double coeff = 1) {
    item.TitreListe = "Légende du plan";
    item.CoeffVisu = coeff;
    item.XOrig = 100'000, item.YOrig = 100'000;
    for (int i = 0; i < n; ++i) {
      auto s = std::make_unique<drawing::TObjetTrait>();
      s->DesignMotif = "Style " + std::to_string(i);
      s->EpaisseurPlume = 1 + i % 4;
      s->CouleurPlume = static_cast<uint32_t>(i * 0x10305);
      item.ListeMotifsMep.push_back(s.get());
      styles.push_back(std::move(s));
    }
  }
};

void BM_MesureLegende200(benchmark::State& state) {
  Application();
  Legende l(200);
  views::TDessinListeMotifs o(&l.item);
  platform::QtCanvas c(1, 1);
  for (auto _ : state) {
    o.CalculDimListeMotifs(c);
    benchmark::DoNotOptimize(l.item.Hauteur);
  }
  state.counters["hauteur"] = l.item.Hauteur;
}
BENCHMARK(BM_MesureLegende200)->Unit(benchmark::kMicrosecond);

void BM_DessinLegende200(benchmark::State& state) {
  Application();
  Legende l(200, 0.5);
  views::TDessinListeMotifs o(&l.item);
  platform::QtCanvas c(LargA4, HautA4);
  for (auto _ : state) o.DessineListeMotifs(c, 100, 100);
  state.counters["entrees"] = 200;
}
BENCHMARK(BM_DessinLegende200)->Unit(benchmark::kMillisecond);

// The three objects of one kind placed on the preview; state.range(0): 0 a
// raster image of 1200 x 800 pixels, 1 a legend of 20 styles, 2 a mask.
struct Objets {
  std::string image = QDir::tempPath().toStdString() + "/dessins_mep_images_bench.png";
  views::TRasterMep raster;
  Legende legende{20};
  views::TObjetGraphique masque;
  std::unique_ptr<views::TObjetDessinMEP> objet;
  explicit Objets(int genre) {
    QImage img(1200, 800, QImage::Format_RGB32);
    for (int y = 0; y < 800; ++y)
      for (int x = 0; x < 1200; ++x) img.setPixelColor(x, y, QColor(x % 256, y % 256, (x + y) % 256));
    img.save(QString::fromStdString(image));
    if (genre == 0) {
      raster.NomRaster = image;
      raster.XOrig = 2000'000, raster.YOrig = 3000'000;
      objet = std::make_unique<views::TDessinRasterMep>(&raster);
    } else if (genre == 1) {
      objet = std::make_unique<views::TDessinListeMotifs>(&legende.item);
    } else {
      masque.XOrig = 1000'000, masque.YOrig = 1000'000, masque.Largeur = 2000'000, masque.Hauteur = 1500'000;
      objet = std::make_unique<views::TDessinMasqueMep>(&masque);
    }
    const auto* item = static_cast<views::TObjetGraphique*>(objet->ObjetDonnees);
    const foundation::TPoint e = foundation::XYDessinVersEcran(item->XOrig, item->YOrig);
    objet->InitObjet(e.X, e.Y);
  }
  ~Objets() { QFile::remove(QString::fromStdString(image)); }
};

void BM_ObjetFixe(benchmark::State& state) {
  Application();
  Objets o(static_cast<int>(state.range(0)));
  platform::QtCanvas c(LargA4, HautA4);
  for (auto _ : state) o.objet->DessineCetObjet(c);
}
BENCHMARK(BM_ObjetFixe)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ObjetDeplace(benchmark::State& state) {
  Application();
  Objets o(static_cast<int>(state.range(0)));
  platform::QtCanvas c(LargA4, HautA4);
  const foundation::TPoint e = o.objet->PointsList[0].PtVue();
  o.objet->Capture(e.X, e.Y);
  int pas = 0;
  for (auto _ : state) {
    ++pas;
    o.objet->Deplace(e.X + pas % 50, e.Y - pas % 30);
    o.objet->DessineCetObjet(c);
  }
  o.objet->FinCapture();
}
BENCHMARK(BM_ObjetDeplace)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
