// The plan drawing of a neighbouring cave drawn into the other-caves layer of
// a window that shows a small active cave alone (as the drawing editors
// do): a generated cave of 10,000 shots with 10,000 drawn lines of 10 points
// (100,000 points).  Figures: the whole DessineCavitesVoisines (the
// neighbour's plan drawing computed, then its objects made) and the plan
// computation alone.  Runs offscreen (QT_QPA_PLATFORM is set to "offscreen"
// when unset).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/application_bench.h"
#include "drawing/annexe_cavite.h"
#include "drawing/contexte_drawing.h"
#include "drawing/contexte_motifs.h"
#include "drawing/elements_dessin.h"
#include "drawing/liste_donnees_dessin.h"
#include "foundation/contexte_foundation.h"
#include "survey/cavite.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"
#include "tests/support/reseau_aleatoire.h"
#include "views/noyau_visu_graphique.h"
#include "views/types_fiches.h"
#include "survey/reseau_tenu.h"

namespace {

constexpr int NVisees = 10'000, NLignes = 10'000, NPoints = 10;

// The active cave alone, at 1920 x 1080.
class Fenetre : public views::TNoyauVisuGraphique {
 public:
  Fenetre() : TNoyauVisuGraphique(survey::ReseauDuDocument()) { FixeTailleBoite(1920, 1080); }
  int iTypeFiche() override {
    AffichageDefaut = views::AffichageDefautCode(views::cfVisuDessinPlan);
    return views::cfVisuDessinPlan;
  }
  void InitDessin() override {
    MonoCavite = true;
    views::TNoyauVisuGraphique::InitDessin();
  }
};

// A small active cave and the neighbour with its lines, each point beside a
// station of the neighbour and tied to the shot that reached it.
struct Reseau {
  Reseau() {
    bench::ApplicationBench();
    foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
    active = testsurvey::GenereCaviteAleatoire(reseau, {.Visees = 200, .Graine = 5, .Variete = false}, "Active");
    voisine = testsurvey::GenereCaviteAleatoire(reseau, {.Visees = NVisees, .Graine = 42, .Variete = false}, "Voisine");
    reseau.Regenere();
    reseau.R().CalculeReseau();
    std::vector<survey::TVisee*> visees;
    for (survey::TVisee* v : voisine->Visees)
      if (v->PtCalc) visees.push_back(v);
    drawing::TAnnexeDessinCavite& annexe = *drawing::AnnexeDessin(voisine);
    annexe.LeDessinPlani->DefViseesDeRef(&voisine->Visees);
    drawing::TListeDonneesDessin& l = annexe.LeDessinPlani->ListeDonneesDessin;
    std::mt19937 g(11);
    std::uniform_real_distribution<double> ecart(-2, 2);
    for (int i = 0; i < NLignes; ++i) {
      auto e = std::make_unique<drawing::TObjetDonneesBasique>();
      e->MotifDessin = &drawing::Motifs().TraitObjetDefaut;
      for (int j = 0; j < NPoints; ++j) {
        survey::TVisee* v = visees[static_cast<size_t>(i + j) % visees.size()];
        const survey::TPointSpeleo* s = v->PtCalc;
        drawing::TPointDessin* p = e->AjoutePointDessin(false, s->X + ecart(g), s->Y + ecart(g));
        p->VisRefDessin = v;
        p->CalculePositionVisee();
      }
      l.AjouteDonneesDessin(std::move(e));
    }
    reseau.R().LaCaviteActive = active;
  }
  testsurvey::ReseauCalcul reseau;
  survey::TCavite* active = nullptr;
  survey::TCavite* voisine = nullptr;
};

Reseau& LeReseau() {
  static Reseau r;
  return r;
}

// The whole drawing of the neighbours (0), the neighbour's plan computation
// alone (1).
void BM_CavitesVoisines(benchmark::State& state) {
  Reseau& r = LeReseau();
  Fenetre f;
  f.Cree();
  for (auto _ : state) {
    if (state.range(0) == 0)
      f.DessineCavitesVoisines();
    else
      r.voisine->CalculeDessinPlani();
  }
  if (state.range(0) == 0) {
    const drawing::TCalque& calque = f.LeCalque(drawing::TypeObjetDessin::odAutresCavites);
    state.counters["objets"] = calque.NombreObjets();
    state.counters["points"] = NLignes * NPoints;
  }
  state.SetLabel(state.range(0) == 0 ? "dessin des voisines" : "calcul du plan seul");
}
BENCHMARK(BM_CavitesVoisines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
