// The graphic window's core at 1920 x 1080: a full redraw of 100,000 shot
// lines and 200,000 splay lines (general view and zoomed in), the same two
// axes by themselves on one thread and on the cores, the cost of
// combining the layers against the number of layers that drew something, a
// pan frame and a snap-circle move painted by the window, and the searches
// of the layers' objects, through the spatial index and by a plain scan of
// the lists: the nearest object of a click (within the snap radius) and of
// a mouse move (unbounded) among 1,000 to 100,000 lines of ten segments
// (up to 1,000,000 segments) spread as densely over a ground that grows
// with their number, the frame selection of a tenth of 100,000 lines.  Runs offscreen (QT_QPA_PLATFORM is set to "offscreen" when unset).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "drawing/calque.h"
#include "drawing/contexte_dessin.h"
#include "drawing/dessin_axe_gal.h"
#include "drawing/dessin_ligne.h"
#include "drawing/objet_trait.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "platform/qt/qt_canvas.h"
#include "platform/text_log_canvas.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "views/noyau_graphique.h"
#include "views/windows/fiche_graphique.h"
#include "drawing/contexte_drawing.h"
#include "survey/reseau_tenu.h"

using namespace drawing;

namespace {

platform::QtCanvasFactory& Fabrique() {
  static platform::QtCanvasFactory f;
  return f;
}

void Application() {
  static int argc = 1;
  static char nom[] = "fenetre_graphique_bench";
  static char* argv[] = {nom, nullptr};
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::CanvasFactory::Install(&Fabrique());
    return new QApplication(argc, argv);
  }();
  (void)app;
}

void VueInitiale() {
  Application();
  auto& v = foundation::ContexteFoundation().Vue;
  v.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  v.Xmin = v.Ymin = 0;
  v.XDebVue = 0;
  v.YDebVue = 108;
  v.LargeurVue = 192;
  v.HauteurVue = 108;
  foundation::ContexteFoundation().Impression.EnImpression = false;
  ContexteDrawing().Dessin.Affichage = EtatAffichage{};
}

double Hasard(uint32_t& graine) {
  graine = graine * 1103515245 + 12345;
  return (graine >> 8) / static_cast<double>(1 << 24);
}

// Stations on a random walk inside the 192 x 108 m view and the shots
// between consecutive ones.
struct Cheminement {
  Cheminement(int n, uint32_t graine) {
    double x = 96, y = 54;
    for (int i = 0; i <= n; ++i) {
      auto s = std::make_unique<survey::TPointSpeleo>();
      s->X = x;
      s->Y = y;
      stations.push_back(std::move(s));
      x = std::clamp(x + 2 * Hasard(graine) - 1, 1.0, 191.0);
      y = std::clamp(y + 2 * Hasard(graine) - 1, 1.0, 107.0);
    }
    for (int i = 0; i < n; ++i) {
      auto v = std::make_unique<survey::TVisee>();
      v->PtOrigCalc = stations[static_cast<size_t>(i)].get();
      v->PtCalc = stations[static_cast<size_t>(i) + 1].get();
      v->Marque = false;
      visees.push_back(std::move(v));
    }
  }
  ~Cheminement() {
    survey::GardeLiberationReseau liberation;
    visees.clear();
    stations.clear();
  }
  std::vector<std::unique_ptr<survey::TPointSpeleo>> stations;
  std::vector<std::unique_ptr<survey::TVisee>> visees;
};

class Noyau : public views::TNoyauGraphique {
 public:
  Noyau() : TNoyauGraphique(survey::ReseauDuDocument()) { FixeTailleBoite(1920, 1080); }
};

// 100,000 shots in odPtLever and 200,000 splays in odVisHab; general view (0)
// or a view 20 times closer (1).
void BM_RedessinComplet(benchmark::State& state) {
  VueInitiale();
  Cheminement visees(100'000, 4321), habillage(200'000, 777);
  {
    Noyau f;
    f.SetAffichable(views::EnsembleTypes({TypeObjetDessin::odPtLever, TypeObjetDessin::odVisHab}));
    auto axe = std::make_unique<TDessinAxeGal>();
    for (auto& v : visees.visees) axe->AjouteTrait(v.get());
    auto hab = std::make_unique<TDessinAxeGal>();
    for (auto& v : habillage.visees) hab->AjouteTrait(v.get());
    f.AjouteObjetDessin(TypeObjetDessin::odPtLever, std::move(axe));
    f.AjouteObjetDessin(TypeObjetDessin::odVisHab, std::move(hab));
    f.RedessineVisu();
    if (state.range(0)) f.ZoomeValeur(0.05);
    for (auto _ : state) f.RedessineVisu();
    state.SetLabel(state.range(0) ? "zoom x20" : "vue generale");
  }
}
BENCHMARK(BM_RedessinComplet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same objects painted straight onto one canvas, without the window:
// the difference with the full redraw is the window's own cost.
void BM_PeintureSeule(benchmark::State& state) {
  VueInitiale();
  Cheminement visees(100'000, 4321), habillage(200'000, 777);
  Noyau f;
  f.FixeTailleBoite(1920, 1080);
  f.RedessineVisu();
  if (state.range(0)) f.ZoomeValeur(0.05);
  TDessinAxeGal axe, hab;
  for (auto& v : visees.visees) axe.AjouteTrait(v.get());
  for (auto& v : habillage.visees) hab.AjouteTrait(v.get());
  platform::QtCanvas canvas(1920, 1080);
  for (auto _ : state) {
    axe.DessineObjet(canvas);
    hab.DessineObjet(canvas);
  }
  state.SetLabel(state.range(0) ? "zoom x20" : "vue generale");
}
BENCHMARK(BM_PeintureSeule)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A canvas that takes the calls of the batches and draws nothing: what the
// axis costs before the canvas rasterises.
class CanevasMuet : public platform::TextLogCanvas {
 public:
  using platform::TextLogCanvas::TextLogCanvas;
  void Batch(std::span<const platform::BatchCall> calls) override { benchmark::DoNotOptimize(calls.data()); }
};

// The two axes of the full redraw painted by themselves with at most one
// thread (FilsMax 1) or the machine's cores (0): their calls alone on a
// canvas that draws nothing (canvas 0) or painted on the image canvas (1),
// general view or zoomed in.
void BM_AxesSurLesCoeurs(benchmark::State& state) {
  VueInitiale();
  Cheminement visees(100'000, 4321), habillage(200'000, 777);
  Noyau f;
  f.RedessineVisu();
  if (state.range(1)) f.ZoomeValeur(0.05);
  TDessinAxeGal axe, hab;
  for (auto& v : visees.visees) axe.AjouteTrait(v.get());
  for (auto& v : habillage.visees) hab.AjouteTrait(v.get());
  foundation::GardeContexteFoundation garde;
  foundation::ContexteFoundation().FilsMax = static_cast<int>(state.range(2));
  CanevasMuet muet(1920, 1080);
  platform::QtCanvas image(1920, 1080);
  platform::Canvas& canvas = state.range(0) ? static_cast<platform::Canvas&>(image) : muet;
  for (auto _ : state) {
    axe.DessineObjet(canvas);
    hab.DessineObjet(canvas);
  }
  state.SetLabel(std::string(state.range(0) ? "image" : "appels seuls") + (state.range(1) ? ", zoom x20" : "") +
                 (state.range(2) == 1 ? ", un fil" : ", les coeurs"));
}
BENCHMARK(BM_AxesSurLesCoeurs)
    ->ArgsProduct({{0, 1}, {0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

// n layers each holding one line across the view.
void BM_Composition(benchmark::State& state) {
  VueInitiale();
  Noyau f;
  std::vector<std::unique_ptr<TObjetTrait>> styles;
  views::TListeObjetDessin visibles = 0;
  int n = 0;
  for (TypeObjetDessin k : OrdreCalques) {
    if (n == state.range(0)) break;
    if (k == TypeObjetDessin::odNotes) continue;
    styles.push_back(std::make_unique<TObjetTrait>());
    auto l = std::make_unique<TDessinLigne>(styles.back().get());
    l->AjoutePointLoc(0, n * 4000);
    l->AjoutePointLoc(192000, 108000 - n * 4000);
    f.AjouteObjetDessin(k, std::move(l));
    visibles |= BitTypeObjet(k);
    ++n;
  }
  f.ObjetsAffichables = views::TableDEnsemble(visibles);
  for (auto _ : state) f.RedessineVisu();
  state.counters["calques"] = f.CalquesCombines;
}
BENCHMARK(BM_Composition)->Arg(0)->Arg(1)->Arg(4)->Arg(12)->Arg(26)->Unit(benchmark::kMillisecond);

class Fenetre : public views::TFicheGraphique {
 public:
  // The window's model: a plain view with nothing of its own to build.
  class Modele : public views::TNoyauGraphique {
   public:
    Modele() : TNoyauGraphique(survey::ReseauDuDocument()) {}
    void InitDessin() override {}
  };
  Fenetre() : views::TFicheGraphique(nullptr, std::make_unique<Modele>()) {}
};

std::unique_ptr<Fenetre> FenetreOuverte() {
  auto f = views::TFicheGraphique::Cree<Fenetre>();
  f->resize(1920 + 120, 1080 + 40);
  f->show();
  QApplication::processEvents();
  f->BaseDessin->setFixedSize(1920, 1080);
  QApplication::processEvents();
  f->Noyau().RedessineVisu();
  return f;
}

// One frame of a right-button drag: the move and the paint of the shifted drawing.
void BM_ImageDeDeplacement(benchmark::State& state) {
  VueInitiale();
  auto f = FenetreOuverte();
  using B = views::TNoyauGraphique::Bouton;
  f->BaseDessinMouseDown(B::Droit, {}, 500, 500);
  int x = 500;
  for (auto _ : state) {
    x = x == 500 ? 503 : 500;
    f->BaseDessinMouseMove({}, x, 500);
    f->BaseDessin->repaint();
  }
  f->BaseDessinMouseUp(B::Droit, {}, x, 500);
}
BENCHMARK(BM_ImageDeDeplacement)->Unit(benchmark::kMillisecond);

// The snap circle moved by one mouse move: only the union of its old and new
// rectangles is painted (rendered through grab, which paints it for sure).
void BM_CercleAccroche(benchmark::State& state) {
  VueInitiale();
  auto f = FenetreOuverte();
  f->Noyau().AfficheAccroche = true;
  f->Noyau().FixeRayonAccroche(2.0);
  int x = 500;
  for (auto _ : state) {
    x = x == 500 ? 503 : 500;
    const platform::Rect avant = f->Noyau().CercleAccroche;
    f->BaseDessinMouseMove({}, x, 500);
    const platform::Rect& r = f->Noyau().CercleAccroche;
    const QRect zone = QRect(r.Left, r.Top, r.Width(), r.Height()) |
                       QRect(avant.Left, avant.Top, avant.Width(), avant.Height());
    benchmark::DoNotOptimize(f->BaseDessin->grab(zone));
  }

}
BENCHMARK(BM_CercleAccroche)->Unit(benchmark::kMicrosecond);

// n lines of ten 1-metre segments (random walks) spread over a ground as
// dense as 10,000 lines on 192 x 108 m, shown in odDessin; the view shows
// the whole ground on the paint box's 1920 x 1080 pixels.  Returns the
// ground's width.
double Lignes(Noyau& f, int64_t n) {
  const double k = std::sqrt(static_cast<double>(n) / 10'000);
  auto& v = foundation::ContexteFoundation().Vue;
  v.EchelleVue = 10 / k;
  v.YDebVue = 108 * k;
  v.LargeurVue = 192 * k;
  v.HauteurVue = 108 * k;
  static TObjetTrait trait;
  uint32_t graine = 5;
  for (int64_t i = 0; i < n; ++i) {
    auto l = std::make_unique<TDessinLigne>(&trait);
    double x = 192 * k * Hasard(graine), y = 108 * k * Hasard(graine);
    for (int k = 0; k < 11; ++k) {
      l->AjoutePointReel(x, y);
      x += 1.4 * Hasard(graine) - 0.7;
      y += 1.4 * Hasard(graine) - 0.7;
    }
    l->EstAffiche = true;
    f.AjouteObjetDessin(TypeObjetDessin::odDessin, std::move(l));
  }
  f.SetSelectable(views::EnsembleTypes({TypeObjetDessin::odDessin}));
  f.FixeRayonAccroche(0.5);
  return 192 * k;
}

// A click: the nearest line within the snap radius (0.5 m), range(1) 1
// through the index, 0 by a scan of the list, at pixels spread over the view.
void BM_ClicParmiLesLignes(benchmark::State& state) {
  VueInitiale();
  Noyau f;
  Lignes(f, state.range(0));
  const bool index = state.range(1) != 0;
  TInfoObjet r;
  f.ChercheObjetProcheDans(960, 540, f.RayonAccrocheLoc(), r);
  uint32_t graine = 9;
  int64_t trouves = 0;
  for (auto _ : state) {
    const auto x = static_cast<int32_t>(1920 * Hasard(graine)), y = static_cast<int32_t>(1080 * Hasard(graine));
    if (index)
      f.ChercheObjetProcheDans(x, y, f.RayonAccrocheLoc(), r);
    else
      f.ChercheObjetProcheParcours(x, y, r);
    trouves += r.D > -1 && r.D < f.RayonAccrocheLoc();
  }
  state.counters["segments"] = static_cast<double>(state.range(0) * 10);
  state.counters["trouves"] = benchmark::Counter(static_cast<double>(trouves), benchmark::Counter::kAvgIterations);
  state.SetLabel(index ? "index" : "parcours");
}
BENCHMARK(BM_ClicParmiLesLignes)
    ->ArgsProduct({{1000, 10'000, 100'000}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

// A mouse move: the nearest line wherever it is, at successive pixels 3
// apart along the view.
void BM_SourisParmiLesLignes(benchmark::State& state) {
  VueInitiale();
  Noyau f;
  Lignes(f, state.range(0));
  const bool index = state.range(1) != 0;
  TInfoObjet r;
  f.ChercheObjetProche(960, 540, r);
  int32_t x = 0;
  for (auto _ : state) {
    x = (x + 3) % 1920;
    if (index)
      f.ChercheObjetProche(x, 540 + x / 8, r);
    else
      f.ChercheObjetProcheParcours(x, 540 + x / 8, r);
    benchmark::DoNotOptimize(r.D);
  }
  state.counters["segments"] = static_cast<double>(state.range(0) * 10);
  state.SetLabel(index ? "index" : "parcours");
}
BENCHMARK(BM_SourisParmiLesLignes)
    ->ArgsProduct({{1000, 10'000, 100'000}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

// The index of a layer of n lines made again (as after a regeneration of
// the layer), with the click that makes it.
void BM_IndexRefait(benchmark::State& state) {
  VueInitiale();
  Noyau f;
  Lignes(f, state.range(0));
  TInfoObjet r;
  for (auto _ : state) {
    f.LeCalque(TypeObjetDessin::odDessin).Modifie();
    f.ChercheObjetProcheDans(960, 540, f.RayonAccrocheLoc(), r);
  }
  state.counters["lignes"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_IndexRefait)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// A frame over a tenth of the view's width selecting about 10,000 of
// 100,000 lines: through the index (1) or the layer's scan (0).
void BM_SelectionParCadre(benchmark::State& state) {
  VueInitiale();
  Noyau f;
  const double largeur = Lignes(f, 100'000), hauteur = largeur * 108 / 192;
  const bool index = state.range(0) != 0;
  const foundation::TPoint a = foundation::XYVersDessin(0.45 * largeur, hauteur),
                           b = foundation::XYVersDessin(0.55 * largeur, 0);
  const foundation::TRect cadre{a.X, a.Y, b.X, b.Y};
  std::vector<TObjetDessin*> liste;
  TCalque& calque = f.LeCalque(TypeObjetDessin::odDessin);
  f.SelectCadreCalque(TypeObjetDessin::odDessin, liste, cadre);
  for (auto _ : state) {
    state.PauseTiming();
    liste.clear();
    calque.DeselectTout();
    state.ResumeTiming();
    if (index)
      f.SelectCadreCalque(TypeObjetDessin::odDessin, liste, cadre);
    else
      calque.SelectCadre(liste, cadre);
  }
  state.counters["selectionnes"] = static_cast<double>(liste.size());
  state.SetLabel(index ? "index" : "parcours");
}
BENCHMARK(BM_SelectionParCadre)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
