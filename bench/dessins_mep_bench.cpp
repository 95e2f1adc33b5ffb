// The layout editor's display objects of the title blocks, the north arrow,
// the scale bar and the vertical scales drawn on the Qt image canvas over an
// A4 preview at 600 dpi (4488 x 6543 preview pixels), shown whole in a
// 1200 x 900 window: each object fixed, and while it follows the mouse (one
// drag frame: the move and the drawing).  A drag frame must stay within a
// few milliseconds.  Then 20 title blocks redrawn at an unchanged view scale:
// the counter "mesures" (baselines scanned again) stays at 0.
// QT_QPA_PLATFORM is set to "offscreen" when unset.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>
#include <string>
#include <vector>

#include "drawing/contexte_motifs.h"
#include "drawing/symbole.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "platform/qt/qt_canvas.h"
#include "views/dessins_mep.h"

namespace {

using namespace views;

void Application() {
  static int argc = 1;
  static char nom[] = "dessins_mep_bench";
  static char* argv[] = {nom, nullptr};
  static QGuiApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* a = new QGuiApplication(argc, argv);
    static platform::QtCanvasFactory fabrique;
    platform::CanvasFactory::Install(&fabrique);
    return a;
  }();
  (void)app;
}

// The usable A4 at 600 dpi in preview pixels (4488 x 6543), shown whole in
// the window: its height sets the scale.
constexpr int32_t HauteurApercu = 6543;
constexpr int32_t LargeurFenetre = 1200, HauteurFenetre = 900;

void VueApercu() {
  foundation::ContexteVue& v = foundation::ContexteFoundation().Vue;
  v.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  v.Xmin = v.Ymin = 0;
  v.EchelleVue = static_cast<double>(HauteurFenetre) / HauteurApercu;
  v.XDebVue = 0;
  v.YDebVue = HauteurApercu;
  foundation::ContexteImpression& imp = foundation::ContexteFoundation().Impression;
  imp.ResolutionPrn = 600;
  imp.CoeffPrn = foundation::PointsParMetre(600);
}

std::vector<std::string> Cartouche(int n) {
  std::vector<std::string> l = {
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil Times New Roman;}}",
      "{\\colortbl ;\\red255\\green0\\blue0;}",
      "\\pard\\qc\\b\\f0\\fs32 Gouffre " + std::to_string(n) + "\\b0\\fs20\\par"};
  for (int i = 1; i < 8; ++i)
    l.push_back("\\pard\\f" + std::to_string(i % 2) + " Ligne " + std::to_string(i) +
                "\\tab \\cf1 r\\'e9seau\\cf0\\par");
  l.push_back("}");
  return l;
}

// The objects of a plan layout: a title block, the north arrow, the scale
// bar of 100 m at 1:1000 and a vertical scale, placed on the preview.
struct Objets {
  Objets() {
    VueApercu();
    cartouche.Lignes = Cartouche(0);
    fleche.FlecheSymb = drawing::Motifs().FlecheNordMag.get();
    fleche.Hauteur = 1000;
    fleche.Largeur = 24;
    echelleV = liste.AjouteEchelleV();
    dessins.push_back(std::make_unique<TDessinCartouche>(&cartouche));
    dessins.push_back(std::make_unique<TDessinFlecheN>(&fleche));
    dessins.push_back(std::make_unique<TDessinEchelle>(&barre, 100, 1000));
    dessins.push_back(std::make_unique<TDessinEchelleV>(echelleV));
    const int32_t places[4][2] = {{700, 850}, {1000, 300}, {100, 850}, {50, 600}};
    for (size_t i = 0; i < dessins.size(); ++i) dessins[i]->InitObjet(places[i][0], places[i][1]);
  }
  TCartouche cartouche;
  TFlecheN fleche;
  TObjetGraphique barre;
  TListeEchVert liste;
  TEchelleVert* echelleV = nullptr;
  std::vector<std::unique_ptr<TObjetDessinMEP>> dessins;
};

const char* const NomsObjets[] = {"cartouche", "fleche", "echelle", "echelleV"};

void BM_ObjetFixe(benchmark::State& state) {
  Application();
  Objets o;
  platform::QtCanvas fenetre(LargeurFenetre, HauteurFenetre);
  TObjetDessinMEP& d = *o.dessins[static_cast<size_t>(state.range(0))];
  for (auto _ : state) d.DessineCetObjet(fenetre);
  state.SetLabel(NomsObjets[state.range(0)]);
}
BENCHMARK(BM_ObjetFixe)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_ObjetDeplace(benchmark::State& state) {
  Application();
  Objets o;
  platform::QtCanvas fenetre(LargeurFenetre, HauteurFenetre);
  TObjetDessinMEP& d = *o.dessins[static_cast<size_t>(state.range(0))];
  const foundation::TPoint c = d.UnPtDeBaseVue(0);
  d.Capture(c.X, c.Y);
  int32_t pas = 0;
  for (auto _ : state) {
    pas = (pas + 7) % 200;
    d.Deplace(c.X + pas, c.Y - pas / 2);
    d.DessineCetObjet(fenetre);
  }
  state.SetLabel(NomsObjets[state.range(0)]);
}
BENCHMARK(BM_ObjetDeplace)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// 20 title blocks measured once, then redrawn at the same view scale.
void BM_VingtCartouchesMemeEchelle(benchmark::State& state) {
  Application();
  VueApercu();
  std::vector<TCartouche> items(20);
  std::vector<std::unique_ptr<TDessinCartouche>> dessins;
  for (size_t i = 0; i < items.size(); ++i) {
    items[i].Lignes = Cartouche(static_cast<int>(i));
    dessins.push_back(std::make_unique<TDessinCartouche>(&items[i]));
    dessins.back()->InitObjet(20 + static_cast<int32_t>(i % 5) * 230, 150 + static_cast<int32_t>(i / 5) * 200);
  }
  platform::QtCanvas fenetre(LargeurFenetre, HauteurFenetre);
  for (auto& d : dessins) d->DessineCetObjet(fenetre);
  int64_t avant = 0;
  for (auto& d : dessins) avant += d->UnVisuRtf->MesuresBase();
  for (auto _ : state)
    for (auto& d : dessins) d->DessineCetObjet(fenetre);
  int64_t apres = 0;
  for (auto& d : dessins) apres += d->UnVisuRtf->MesuresBase();
  state.counters["mesures"] = static_cast<double>(apres - avant);
}
BENCHMARK(BM_VingtCartouchesMemeEchelle)->Unit(benchmark::kMillisecond);

}  // namespace
