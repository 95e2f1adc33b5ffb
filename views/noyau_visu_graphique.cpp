/*
 * The cave window's model shared by the drawing views. From the computed network it fills the
 * drawing layers of a plan or of the active cave's elevation, keeps the extents and zooms, finds
 * the station or shot under a click, and handles shot and frame selection. Initialise resets flags
 * and lets InitDessin set the window up; GenereObjetsPlani or GenereObjetsAlti then rebuild the
 * layers and write the extent into ContexteFoundation().Vue and ZoomGeneral. They end in
 * ZoomeApresGeneration, which applies the last view, or stores it until the paint box has a size
 * (AppliqueVueDifferee). Objects are created under GardeValeur guards that set the drawing
 * context's current cave parameters and restore them. The shots' Marque flag is shared:
 * ConstruitAxes uses it and clears it, and the selection methods keep the selection in it.
 */
#include "views/noyau_visu_graphique.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <unordered_map>
#include <utility>

#include "drawing/annexe_cavite.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_motifs.h"
#include "drawing/cree_dessin.h"
#include "drawing/deplacable.h"
#include "drawing/dessin_axe_gal.h"
#include "drawing/dessin_point_surface.h"
#include "drawing/dessin_texte.h"
#include "drawing/elements_dessin.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/point_compo.h"
#include "drawing/quadrillage.h"
#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "platform/dialogs.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "views/contexte_views.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"
#include "survey/contexte_survey.h"

namespace views {

using enum drawing::TypeObjetDessin;
using drawing::GardeValeur;
using drawing::TDessinAxeGal;
using foundation::Arrondi;
using survey::TCavite;
using survey::TPointSpeleo;
using survey::TVisee;

namespace {

// Only the plan kind counts; elevations and sections do not.
bool EnPlan() { return foundation::ContexteFoundation().Vue.TypeDessinCourant == foundation::TTypeDeDessin::tddPlani; }

// A copy of the pointers, so a walk over it does not depend on later changes to the list.
std::vector<TVisee*> ViseesDe(const survey::TListeDeVisees& l) {
  std::vector<TVisee*> r;
  r.reserve(static_cast<size_t>(l.Count()));
  for (TVisee* v : l) r.push_back(v);
  return r;
}

std::vector<TVisee*> ViseesDe(const drawing::TViseesDeRef& l) {
  std::vector<TVisee*> r;
  // A negative count is taken as 0, and null entries are dropped, so the result may be shorter
  // than Count().
  r.reserve(static_cast<size_t>(std::max(l.Count(), 0)));
  for (int i = 0; i < l.Count(); ++i)
    if (TVisee* v = l.LaVisee(i)) r.push_back(v);
  return r;
}

// The rectangle grows to hold (x, y); a position that is not finite changes nothing.
void Elargit(TZoomCavite& z, double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  z.XInf = std::min(z.XInf, x);
  z.XSup = std::max(z.XSup, x);
  z.YInf = std::min(z.YInf, y);
  z.YSup = std::max(z.YSup, y);
}

// The objects of a layer (shown and hidden) that the predicate holds are freed.
template <class Pred>
void RetireObjets(drawing::TCalque& calque, Pred pred) {
  // Shown and hidden objects are both tested; the layer is flagged changed even when nothing
  // matched.
  std::erase_if(calque.ObjetsDessines, [&](const auto& o) { return pred(o.get()); });
  std::erase_if(calque.ObjetsMasques, [&](const auto& o) { return pred(o.get()); });
  calque.Modifie();
  calque.CalqueModifie = true;
}

}  // namespace

// --- Scale ------------------------------------------------------------------------------------

int32_t EchelleAuto(double largeur, double hauteur) {
  // m is the larger of the two ratios. Above 1000 the answer is 1000; otherwise it is the nearer
  // of the two listed scales around m, the smaller one on a tie. For 57 by 27 ground metres, m =
  // max(300, 100) = 300, between 500 and 250; 300 - 250 = 50 <= 200 gives 250. Below 50, or with a
  // NaN extent, no bracket matches and 50 is returned.
  const double m = std::max(largeur / 0.19, hauteur / 0.27);
  if (m > 1000) return 1000;
  static constexpr int32_t Echelles[] = {1000, 750, 500, 250, 200, 100, 50};
  for (size_t i = 0; i + 1 < std::size(Echelles); ++i) {
    const double haut = Echelles[i], bas = Echelles[i + 1];
    if (haut >= m && m >= bas) return m - bas <= haut - m ? Echelles[i + 1] : Echelles[i];
  }
  return 50;
}

// --- Survey axes --------------------------------------------------------------------------------
//
// What the axes are: passes over the list of shots, in list order, skipping
// the shots already drawn; a pass cuts its shots into runs (a new run where
// the gallery changes or after a shot that is not in the elevation), makes
// one axis per run and appends each shot to its run's axis
// (TDessinAxeGal::AjouteTrait): the first shot of an axis brings both its
// stations, a later one joins only when its origin already has an axis
// point.  The passes go on while one adds shots and some are left.
//
// Repeating whole passes is quadratic when the list runs against the survey
// order.  The same appends are made here in the same order without visiting
// the shots that cannot join: within a pass only the first computable shot
// of each run (its axis's first shot) and the shots whose origin has an axis
// point act, in list order.  A shot waits on its origin station; when that
// station gets its first axis point the shot becomes ready, in this pass when
// it lies further in the list, in the next one otherwise.  The runs of a pass
// are kept in a list of the shots still waiting, updated where shots leave.
void ConstruitAxes(const std::vector<TVisee*>& visees, bool coupeVert, const drawing::TDefObjetTrait* motif,
                   const std::function<void(std::unique_ptr<TDessinAxeGal>)>& ajoute) {
  const int n = static_cast<int>(visees.size());
  // Every station of every shot loses its axis point and every shot its mark, so AjouteTrait sees
  // nothing from an earlier build; a selection kept in the marks is lost too.
  for (TVisee* v : visees) {
    for (TPointSpeleo* p : {v->PointStation, v->PointVise, v->PtOrigCalc, v->PtCalc})
      if (p) p->PtGraph = nullptr;
    v->Marque = false;
  }
  std::vector<char> calculable(static_cast<size_t>(n));
  std::vector<const survey::TGalerie*> galerie(static_cast<size_t>(n));
  std::vector<char> coupure(static_cast<size_t>(n));
  int restants = 0;
  for (int i = 0; i < n; ++i) {
    const TVisee* v = visees[static_cast<size_t>(i)];
    // Only shots with both computed stations can go on an axis; restants counts them, and the
    // passes end when it reaches 0.
    calculable[static_cast<size_t>(i)] = v->PtOrigCalc && v->PtCalc;
    restants += calculable[static_cast<size_t>(i)];
    galerie[static_cast<size_t>(i)] = v->GalDeLaVis();
    const TVisee* p = v->ViseePreced();
    // A cut belongs to the shot following one that is out of the elevation. It is fixed for the
    // whole build from the original predecessor and cuts runs in plan too.
    coupure[static_cast<size_t>(i)] = p && !p->EstDansCoupe;
  }
  // The shots not drawn yet, linked in list order; the first shot of each run.
  std::vector<int> prec(static_cast<size_t>(n)), suiv(static_cast<size_t>(n));
  // A doubly linked list of the shots not drawn yet, with -1 and n as its ends; unlinking drawn
  // shots lets a run see the shot now before it.
  for (int i = 0; i < n; ++i) {
    prec[static_cast<size_t>(i)] = i - 1;
    suiv[static_cast<size_t>(i)] = i + 1;
  }
  const auto debutDeSuite = [&](int i) {
    // A shot starts a run when it is the first shot left, when the shot left before it lies in
    // another gallery, or when it carries a cut.
    const int p = prec[static_cast<size_t>(i)];
    return p < 0 || galerie[static_cast<size_t>(i)] != galerie[static_cast<size_t>(p)] || coupure[static_cast<size_t>(i)];
  };
  std::set<int> debuts;
  // Indices rise, so each insertion with the end hint takes constant time.
  for (int i = 0; i < n; ++i)
    if (debutDeSuite(i)) debuts.insert(debuts.end(), i);
  // The shots waiting on each origin station (grouped by station).
  std::unordered_map<const TPointSpeleo*, int> rangStation;
  std::vector<int> stationDe(static_cast<size_t>(n), -1);
  for (int i = 0; i < n; ++i) {
    if (!calculable[static_cast<size_t>(i)]) continue;
    // Each distinct origin station gets a dense rank in order of first appearance; a shot that
    // cannot be drawn keeps -1 and waits on nothing.
    const auto [it, nouveau] =
        rangStation.emplace(visees[static_cast<size_t>(i)]->PtOrigCalc, static_cast<int>(rangStation.size()));
    stationDe[static_cast<size_t>(i)] = it->second;
  }
  // A counting sort by station: debutAttente holds prefix counts, and attente the waiting shots
  // grouped by station, in list order within a group. Example: shots 0 and 2 wait on A (rank 0),
  // shot 1 on B (rank 1): counts [0, 2, 1], prefixes [0, 2, 3], attente = [0, 2, 1].
  std::vector<int> debutAttente(rangStation.size() + 1, 0), attente(static_cast<size_t>(restants));
  for (int i = 0; i < n; ++i)
    if (stationDe[static_cast<size_t>(i)] >= 0) ++debutAttente[static_cast<size_t>(stationDe[static_cast<size_t>(i)]) + 1];
  for (size_t k = 1; k < debutAttente.size(); ++k) debutAttente[k] += debutAttente[k - 1];
  {
    std::vector<int> place(debutAttente.begin(), debutAttente.end() - 1);
    for (int i = 0; i < n; ++i)
      if (stationDe[static_cast<size_t>(i)] >= 0) attente[static_cast<size_t>(place[static_cast<size_t>(stationDe[static_cast<size_t>(i)])]++)] = i;
  }

  // chefDeSuite maps a pass's leader to its run start, and axeDeSuite maps that start to the axis
  // the leader made; prets holds the shots freed too early in the list for the current pass.
  std::vector<int> chefDeSuite(static_cast<size_t>(n), -1);  // leader -> its run's first shot, this pass
  std::vector<TDessinAxeGal*> axeDeSuite(static_cast<size_t>(n), nullptr);
  std::vector<int> prets;
  while (restants > 0) {
    // A min-heap, so shots act in list order as a sequential pass would; a shot may be pushed
    // twice, and the mark check drops the repeat.
    std::priority_queue<int, std::vector<int>, std::greater<int>> file;
    for (int i : prets) file.push(i);
    prets.clear();
    std::vector<int> chefs;
    // For each run, the first calculable shot still listed, found by walking the linked list up to
    // the next run's start; a run without one is skipped.
    for (auto it = debuts.begin(); it != debuts.end(); ++it) {
      int j = *it;
      const auto suivant = std::next(it);
      const int fin = suivant == debuts.end() ? n : *suivant;
      while (j < n && !calculable[static_cast<size_t>(j)]) {
        j = suiv[static_cast<size_t>(j)];
        if (j >= fin) j = n;
      }
      if (j >= n) continue;
      chefDeSuite[static_cast<size_t>(j)] = *it;
      chefs.push_back(j);
      file.push(j);
    }
    std::vector<std::unique_ptr<TDessinAxeGal>> axes;
    std::vector<int> marquees;
    // Called when a station gets its first axis point. Each unmarked shot waiting on it joins this
    // pass if it lies after the current shot, since a sequential pass would still reach it;
    // otherwise it joins the next pass.
    const auto libere = [&](const TPointSpeleo* station, int i) {
      const auto it = rangStation.find(station);
      if (it == rangStation.end()) return;
      for (int k = debutAttente[static_cast<size_t>(it->second)]; k < debutAttente[static_cast<size_t>(it->second) + 1]; ++k) {
        const int w = attente[static_cast<size_t>(k)];
        if (visees[static_cast<size_t>(w)]->Marque) continue;
        if (w > i)
          file.push(w);
        else
          prets.push_back(w);
      }
    };
    while (!file.empty()) {
      const int i = file.top();
      file.pop();
      TVisee* v = visees[static_cast<size_t>(i)];
      if (v->Marque) continue;
      TDessinAxeGal* axe = nullptr;
      // The leader makes a fresh axis, with the elevation flag and the cave's axis pattern, and
      // records it under its run start.
      if (const int r = chefDeSuite[static_cast<size_t>(i)]; r >= 0) {
        auto a = std::make_unique<TDessinAxeGal>();
        a->EstDessinCoupeVert = coupeVert;
        if (motif) a->ObjetMotif = motif;
        axe = axeDeSuite[static_cast<size_t>(r)] = a.get();
        axes.push_back(std::move(a));
      } else {
        // Any other shot takes its run's axis: the greatest run start not beyond it, found by
        // upper_bound and one step back. The first shot left is always a run start, so such a
        // start exists.
        axe = axeDeSuite[static_cast<size_t>(*std::prev(debuts.upper_bound(i)))];
      }
      // The axis is null when the run's leader has not acted in this pass; the shot is then
      // skipped.
      if (!axe) continue;
      TPointSpeleo* origine = v->PtOrigCalc;
      TPointSpeleo* fin = v->PtCalc;
      // Whether each station already had an axis point, so the code can tell below whether
      // AjouteTrait gave it its first one.
      const bool origineAvant = origine->PtGraph != nullptr, finAvant = fin->PtGraph != nullptr;
      axe->AjouteTrait(v);
      // AjouteTrait marks the shot when it joined; an unmarked shot stays listed for a later pass.
      if (!v->Marque) continue;
      marquees.push_back(i);
      if (!origineAvant && origine->PtGraph) libere(origine, i);
      if (!finAvant && fin->PtGraph) libere(fin, i);
    }
    // The leader records are cleared, so the next pass, whose runs differ, starts from empty maps.
    for (int j : chefs) {
      axeDeSuite[static_cast<size_t>(chefDeSuite[static_cast<size_t>(j)])] = nullptr;
      chefDeSuite[static_cast<size_t>(j)] = -1;
    }
    // The pass's axes go to the caller after the pass, in the order they were made.
    for (auto& a : axes) ajoute(std::move(a));
    // A pass that draws nothing ends the build; shots whose origin never gets an axis point stay
    // undrawn.
    if (marquees.empty()) break;
    restants -= static_cast<int>(marquees.size());
    // The drawn shots leave the list; the runs change where they were.
    std::vector<int> voisins;
    // Drawn shots are unlinked; each one's follower is rechecked below because its predecessor
    // changed.
    for (int i : marquees) {
      const int p = prec[static_cast<size_t>(i)], s = suiv[static_cast<size_t>(i)];
      if (p >= 0) suiv[static_cast<size_t>(p)] = s;
      if (s < n) {
        prec[static_cast<size_t>(s)] = p;
        voisins.push_back(s);
      }
      debuts.erase(i);
    }
    // Example: shots 0 and 2 lie in gallery G and shot 1 in H. Once 1 is drawn, 2's predecessor is
    // 0, in the same gallery and with no cut, so 2 stops being a run start and the two runs merge.
    for (int s : voisins) {
      if (visees[static_cast<size_t>(s)]->Marque) continue;
      if (debutDeSuite(s))
        debuts.insert(s);
      else
        debuts.erase(s);
    }
  }
  // The marks used for the build are cleared before returning.
  for (TVisee* v : visees) v->Marque = false;
}

// --- Construction -------------------------------------------------------------------------------

TNoyauVisuGraphique::TNoyauVisuGraphique(survey::TReseauTenu reseau) : TNoyauGraphique(std::move(reseau)) {
  // The active shots exist from construction on; Initialise sets them again after InitDessin.
  DefinitViseesActives();
}

TNoyauVisuGraphique::~TNoyauVisuGraphique() = default;

void TNoyauVisuGraphique::DefinitViseesActives() {
  // Both are reset first, so with no active cave, or in the section kind, the window has no active
  // shots and no search list.
  LesViseesActives = drawing::TViseesDeRef{};
  ListeDeViseesRecherche = nullptr;
  TCavite* c = CaviteActive();
  if (!c || foundation::EstDessinCoupe()) return;
  if (foundation::EstDessinAlti()) {
    drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(c);
    // An elevation's shots are its section's reference shots; without a section they stay empty,
    // while the search list is still the cave's own.
    if (annexe && annexe->LeDessinAlti) LesViseesActives = annexe->LeDessinAlti->ViseesDeRef();
  } else {
    LesViseesActives = drawing::TViseesDeRef(&c->Visees);
  }
  // Selections work on a cave's own list, where the chain of shots is.
  ListeDeViseesRecherche = &c->Visees;
}

void CalculePourVue(survey::TReseau* reseau) {
  // No computation without a network, in the section kind, while gaps are edited, or without the
  // hook.
  if (!reseau || foundation::EstDessinCoupe() || ContexteViews().Visu.EditionEcart) return;
  if (const auto& calcule = ContexteViews().Ports.CalculeReseau) calcule(*reseau);
}

void TNoyauVisuGraphique::CreeCalculee() {
  // The network is computed before the objects are created, so they read fresh coordinates.
  CalculePourVue(Reseau());
  Cree();
}

void TNoyauVisuGraphique::Initialise() {
  // Read once, so the whole construction uses the same gap-editing mode.
  const bool ecart = ContexteViews().Visu.EditionEcart;
  survey::TReseau* reseau = Reseau();
  // These flags are reset before InitDessin, so the window's own InitDessin can raise them;
  // MonoCavite's value is then published.
  RegleActive = false;
  MonoCavite = false;
  AxesSeuls = false;
  InitDessin();
  ContexteViews().Visu.DessinMonoCavite = MonoCavite;
  drawing::ContexteDrawing().Dessin.CompteurObjets = 0;
  EstDessinPkTp = false;
  // InitDessin may have changed the drawing kind (the shot selection shows
  // the plan): the shots shown follow the kind the objects are built for.
  DefinitViseesActives();
  const bool coupe = foundation::EstDessinCoupe();
  if (!coupe && !ecart && reseau) {
    for (int i = 1; i < reseau->NombreCavites(); ++i) {
      TCavite* c = reseau->UneCavite(i);
      // In plan, every shot of the caves from 1 gets direction 1 again. AViseesHabi is only raised
      // here, not lowered.
      for (TVisee* v : c->Visees) v->SensDessinCoupeOr = 1;
      c->Visees.TesteHabiExiste();
      if (c->Visees.ViseesHabExistent) AViseesHabi = true;
    }
  }
  // Gallery outlines start hidden over imported sketches.
  if (!MemoireOuverte && (AffichageDefaut & drawing::BitTypeObjet(odGalerie))) {
    // Reached only when no display memory was opened and the defaults show galleries, so a
    // remembered choice is kept.
    drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(CaviteActive());
    if (annexe && annexe->PkTpExiste())
      RendNonAffiche(EnsembleTypes({odGalerie}));
    else
      RendAffichable(EnsembleTypes({odGalerie}));
  }
  // A remembered view is put back on the ground it showed, wherever the
  // drawing origin lies now.
  if (OrigineDernierZoomConnue) {
    // garderTerrain_ makes ZoomeApresGeneration shift the remembered view by how far the drawing
    // origin moved.
    origineConnue_ = garderTerrain_ = true;
    origineX_ = OrigineDernierZoomX;
    origineY_ = OrigineDernierZoomY;
  }
  if (foundation::EstDessinAlti()) {
    drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(CaviteActive());
    // The section's shot list is tidied only outside gap editing.
    if (!ecart && annexe && annexe->LeDessinAlti) drawing::NettoieViseesCoupeLong(*annexe->LeDessinAlti);
    GenereObjetsAlti();
  } else if (!coupe) {
    GenereObjetsPlani();
  }
  // Cleared here too, because a generation may return early without reaching ZoomeApresGeneration.
  garderTerrain_ = false;
  // The grid is added after generation, which clears the layers first.
  AjouteObjetDessin(odQuadrill, std::make_unique<drawing::TQuadrillage>());
  if (CalculHorsPlage)
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning,
                                              foundation::Msg(foundation::IdMsg::VisuEtendueTropGrande));
  // An extent too large shows a warning and leaves FicheOuverte false.
  FicheOuverte = !CalculHorsPlage;
}

// --- Extent -------------------------------------------------------------------------------------

std::vector<TCavite*> TNoyauVisuGraphique::CavitesDessinees() const {
  std::vector<TCavite*> r;
  survey::TReseau* reseau = Reseau();
  if (!reseau) return r;
  // One cave: the window is about it, whether the multi-cave views draw it or not.
  if (MonoCavite || foundation::EstDessinAlti()) {
    // With one cave or in an elevation, only the active cave counts, and only when it is valid and
    // not the surface, even with its Adessiner flag down.
    TCavite* c = reseau->LaCaviteActive;
    if (c && !c->EstSurface && c->CaviteValide()) r.push_back(c);
    return r;
  }
  for (int i = 1; i < reseau->NombreCavites(); ++i) {
    TCavite* c = reseau->UneCavite(i);
    // Caves from 1 that are valid, to be drawn and not the surface.
    if (c->CaviteValide() && c->Adessiner && !c->EstSurface) r.push_back(c);
  }
  return r;
}

void TNoyauVisuGraphique::EtendueCavitePlani(TCavite& cavite, bool premiere) {
  auto& v = foundation::ContexteFoundation().Vue;
  const drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(&cavite);
  // The font scale grows to the largest plan drawing scale among the caves so far;
  // GenereObjetsPlani starts it at -1.
  if (annexe) v.EchelleFontes = std::max(annexe->LeDessinPlani->EchelleDessin, v.EchelleFontes);
  if (v.EchelleFontes < 0) v.EchelleFontes = Arrondi(cavite.EchelleParDefaut());
  cavite.CalculeDessinPlani();
  // Still negative only when the cave's default scale was; it then takes a scale suited to the
  // cave's computed extent.
  if (v.EchelleFontes < 0) v.EchelleFontes = EchelleAuto(cavite.XMaxCav - cavite.XMinCav, cavite.YMaxCav - cavite.YMinCav);
  // The cave's zoom holds what is drawn of it: its stations, the surface
  // points its shots reach and the ends of the splays drawn.
  TZoomCavite z{cavite.XMinCav, cavite.YMinCav, cavite.XMaxCav, cavite.YMaxCav};
  ElargitAuDessin(z, ViseesDe(cavite.Visees));
  ZoomCaviteDe(&cavite) = z;
  // The first cave sets the view's extent; later caves widen it.
  survey::EtendVueACavite(v, cavite, premiere, true);
}

void TNoyauVisuGraphique::EtenduePointsSurface() {
  auto& v = foundation::ContexteFoundation().Vue;
  survey::TReseau* reseau = Reseau();
  const survey::TListedePoints* points = reseau ? reseau->LesPointsSurface() : nullptr;
  const int n = points ? points->Count() : 0;
  // With two points or more, the view's extent is their bounding box on every axis: X, Y,
  // developed length and Z.
  if (n >= 2) {
    const TPointSpeleo* p0 = points->Item(0);
    v.Xmin = v.Xmax = p0->X;
    v.Ymin = v.Ymax = p0->Y;
    v.SLmin = v.SLmax = p0->Slh;
    v.Zmin = v.Zmax = p0->Z;
    for (const TPointSpeleo* p : *points) {
      v.Xmin = std::min(v.Xmin, p->X);
      v.Xmax = std::max(v.Xmax, p->X);
      v.Ymin = std::min(v.Ymin, p->Y);
      v.Ymax = std::max(v.Ymax, p->Y);
      v.SLmin = std::min(v.SLmin, p->Slh);
      v.SLmax = std::max(v.SLmax, p->Slh);
      v.Zmin = std::min(v.Zmin, p->Z);
      v.Zmax = std::max(v.Zmax, p->Z);
    }
    return;
  }
  // The point there is, else the active cave's entrance, else (0, 0).
  foundation::TPointTopo c;
  if (n == 1) {
    c = points->Item(0)->PtTopo();
  } else if (TCavite* a = CaviteActive(); a && a->LEntree()) {
    c = a->LEntree()->PtTopo();
  }
  // With fewer than two points, a 200 m span on each axis is centred on the one point, else on the
  // active cave's entrance, else on 0; a point at X 1000 gives 900 to 1100.
  v.Xmin = c.X - 100;
  v.Xmax = c.X + 100;
  v.Ymin = c.Y - 100;
  v.Ymax = c.Y + 100;
  v.SLmin = c.SlH - 100;
  v.SLmax = c.SlH + 100;
  v.Zmin = c.Z - 100;
  v.Zmax = c.Z + 100;
}

void TNoyauVisuGraphique::DefiniZoomGeneral(double& xmin, double& xmax, double& ymax, double& ymin) {
  // The arguments come as xmin, xmax, ymax, ymin. A zero span on either axis widens all four
  // bounds by 50, in the caller's variables too: X 10 to 10 with Y 0 to 30 becomes X -40 to 60
  // with Y -50 to 80.
  if (xmax == xmin || ymax == ymin) {
    xmin -= 50;
    xmax += 50;
    ymin -= 50;
    ymax += 50;
  }
  ZoomGeneral = TZoomCavite{xmin, ymin, xmax, ymax};
}

// --- Objects ------------------------------------------------------------------------------------

void TNoyauVisuGraphique::GenereObjetsPlani() {
  auto& v = foundation::ContexteFoundation().Vue;
  // Starts at -1, so the first cave's drawing scale or default sets the font scale.
  v.EchelleFontes = -1;
  ClearCalques();
  ListeObjetsSelectes.clear();
  UneVSelectee = false;
  const std::vector<TCavite*> cavites = CavitesDessinees();
  bool premiere = true;
  for (TCavite* c : cavites) {
    // A cave with no station (IndexFinCavite below 0) adds no extent and no zoom.
    if (c->IndexFinCavite() < 0) continue;
    EtendueCavitePlani(*c, premiere);
    premiere = false;
  }
  // When no cave counted, the extent comes from the surface points.
  if (premiere) EtenduePointsSurface();
  // Every surface point of the network is drawn, also in a window of one
  // cave: the drawing coordinates must hold them too.
  double xMin = v.Xmin, xMax = v.Xmax, yMin = v.Ymin, yMax = v.Ymax;
  survey::TReseau* reseauSurface = Reseau();
  if (const survey::TListedePoints* points = reseauSurface ? reseauSurface->LesPointsSurface() : nullptr)
    for (const TPointSpeleo* p : *points) {
      xMin = std::min(xMin, p->X), xMax = std::max(xMax, p->X);
      yMin = std::min(yMin, p->Y), yMax = std::max(yMax, p->Y);
    }
  // NaN coordinates fail the comparison the other way round: refused too.
  if (!(xMax - xMin <= EtendueMaxDessin) || !(yMax - yMin <= EtendueMaxDessin)) {
    // The method stops here with the layers already cleared, so nothing is drawn, and Initialise
    // warns.
    CalculHorsPlage = true;
    return;
  }
  CalculHorsPlage = false;
  // The padded extent becomes ZoomGeneral, which then widens to each cave's zoom, holding its
  // splay ends and surface points.
  DefiniZoomGeneral(v.Xmin, v.Xmax, v.Ymax, v.Ymin);
  for (TCavite* c : cavites)
    if (c->IndexFinCavite() >= 0) {
      const TZoomCavite& z = ZoomCaviteDe(c);
      Elargit(ZoomGeneral, z.XInf, z.YInf);
      Elargit(ZoomGeneral, z.XSup, z.YSup);
    }
  // Raster sizes are the extent plus 1 %, rounded: 200 m gives 202.
  v.LargeurRaster = Arrondi((v.Xmax - v.Xmin) * 1.01);
  v.HauteurRaster = Arrondi((v.Ymax - v.Ymin) * 1.01);
  int32_t echelleTextes = -1;
  // The largest text scale set on a drawn cave; with none set (all -1), the view uses 1000.
  for (const TCavite* c : cavites)
    if (c->EchelleTextesDft != -1) echelleTextes = std::max(echelleTextes, c->EchelleTextesDft);
  ContexteViews().Visu.EchelleTextesVue = echelleTextes == -1 ? 1000 : echelleTextes;

  auto& affichage = drawing::ContexteDrawing().Dessin.Affichage;
  survey::TReseau* reseau = Reseau();
  if (const survey::TListedePoints* points = reseau ? reseau->LesPointsSurface() : nullptr) {
    // Surface points are drawn with no cave's parameters.
    GardeValeur<survey::TParamDessinCavite*> param(affichage.ParamCaviteCourant, nullptr);
    for (TPointSpeleo* p : *points) AjouteObjetDessin(odPtSurf, std::make_unique<drawing::TDessinPointSurface>(p));
  }
  for (TCavite* c : cavites) {
    // Each cave's objects are created with its own drawing parameters current; the guard restores
    // the previous ones at the end of each iteration.
    GardeValeur<survey::TParamDessinCavite*> param(affichage.ParamCaviteCourant, &c->ParamDessinCavite);
    CreeAxesGaleries(ViseesDe(c->Visees), c);
    drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(c);
    // With AxesSeuls or no drawing data, the cave gets only its axes and splays.
    if (AxesSeuls || !annexe) continue;
    for (drawing::TDessinPkTp* s : annexe->DessinsPkTp) {
      EstDessinPkTp = true;
      drawing::CreeDessinPkTpPlani(Calques, *s);
    }
    AjouteContours(*c, *annexe->LeDessinPlani, false);
    CreeDessinCavite(*annexe->LeDessinPlani);
  }
  ZoomeApresGeneration();
}

void TNoyauVisuGraphique::GenereObjetsAlti() {
  auto& v = foundation::ContexteFoundation().Vue;
  TCavite* c = CaviteActive();
  drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(c);
  if (!c || !annexe || !annexe->LeDessinAlti) return;
  drawing::TDonneesCoupeLong& coupe = *annexe->LeDessinAlti;
  // The elevation's extent: both stations of every reference shot.
  v.EchelleFontes = std::max(coupe.EchelleDessin, v.EchelleFontes);
  // As in plan, the font scale is the larger of the section's and the current one, else the cave's
  // default; unlike GenereObjetsPlani, it is not reset to -1 first.
  if (v.EchelleFontes < 0) v.EchelleFontes = Arrondi(c->EchelleParDefaut());
  drawing::CalculeDessinCoupeLong(coupe);
  // Annex elements are computed only for the vertical section build.
  if (CreeCoupeVert) c->CalculeElementsAnnexes();
  const std::vector<TVisee*> visees = ViseesDe(LesViseesActives);
  bool vide = true;
  // The bounds start from the first station seen, so nothing from an earlier build leaks in; with
  // no station they are all 0.
  for (const TVisee* r : visees)
    for (const TPointSpeleo* p : {r->PtOrigCalc, r->PtCalc}) {
      if (!p) continue;
      if (vide) {
        c->SlMinCav = c->SlMaxCav = p->Slh;
        c->ZMinCav = c->ZMaxCav = p->Z;
        vide = false;
      }
      c->SlMinCav = std::min(c->SlMinCav, p->Slh);
      c->SlMaxCav = std::max(c->SlMaxCav, p->Slh);
      c->ZMinCav = std::min(c->ZMinCav, p->Z);
      c->ZMaxCav = std::max(c->ZMaxCav, p->Z);
    }
  if (vide) c->SlMinCav = c->SlMaxCav = c->ZMinCav = c->ZMaxCav = 0;
  if (v.EchelleFontes < 0) v.EchelleFontes = EchelleAuto(c->SlMaxCav - c->SlMinCav, c->ZMaxCav - c->ZMinCav);
  v.SLmin = c->SlMinCav;
  v.Zmin = c->ZMinCav;
  v.SLmax = c->SlMaxCav;
  v.Zmax = c->ZMaxCav;
  // Here the method returns before ClearCalques, so the layers keep what they held.
  if (v.SLmax - v.SLmin > EtendueMaxDessin || v.Zmax - v.Zmin > EtendueMaxDessin) {
    CalculHorsPlage = true;
    return;
  }
  CalculHorsPlage = false;
  ContexteViews().Visu.EchelleTextesVue = -1;
  ClearCalques();
  ListeObjetsSelectes.clear();
  UneVSelectee = false;
  v.LargeurRaster = Arrondi((v.SLmax - v.SLmin) * 1.01);
  v.HauteurRaster = Arrondi((v.Zmax - v.Zmin) * 1.01);
  // A flat extent gets a height of half its width: 300 m wide and 0 high gives 150.
  if (v.HauteurRaster == 0) v.HauteurRaster = Arrondi(v.LargeurRaster / 2.0);
  DefiniZoomGeneral(v.SLmin, v.SLmax, v.Zmax, v.Zmin);
  // After padding, the general zoom grows to the attached stations and splay ends of the reference
  // shots.
  ElargitAuDessin(ZoomGeneral, visees);

  GardeValeur<survey::TParamDessinCavite*> param(drawing::ContexteDrawing().Dessin.Affichage.ParamCaviteCourant, &c->ParamDessinCavite);
  // Same rule as the plan, for one cave: its text scale, or 1000 when it is unset.
  ContexteViews().Visu.EchelleTextesVue = c->EchelleTextesDft == -1 ? 1000 : c->EchelleTextesDft;
  // The cave's entrances are drawn as surface points, except for a vertical section.
  if (!CreeCoupeVert)
    for (TPointSpeleo* e : c->ListeEntrees) AjouteObjetDessin(odPtSurf, std::make_unique<drawing::TDessinPointSurface>(e));
  CreeAxesGaleries(visees, c);
  if (!AxesSeuls) {
    AjouteContours(*c, coupe, true);
    for (drawing::TDessinPkTp* s : annexe->DessinsPkTp) {
      // Only sketches drawn on this section are added.
      if (s->DessinAltiRef != annexe->LeDessinAlti) continue;
      EstDessinPkTp = true;
      drawing::CreeDessinPkTpAlti(Calques, *s);
    }
    CreeDessinCavite(coupe);
  }
  // A vertical section build stops before any zoom.
  if (CreeCoupeVert) return;
  ZoomeApresGeneration();
}

void TNoyauVisuGraphique::ZoomeApresGeneration() {
  const auto& v = foundation::ContexteFoundation().Vue;
  const bool alti = foundation::EstDessinAlti();
  // The drawing origin is the low corner of the extent: X and Y in plan, developed length and Z in
  // an elevation.
  const double x0 = alti ? v.SLmin : v.Xmin, y0 = alti ? v.Zmin : v.Ymin;
  const bool garde = garderTerrain_ && origineConnue_;
  // Example: with the old origin at X 1000 and the new at 990, dx = 10, and the remembered view's
  // start moves by +10 to stay on the same ground.
  const double dx = origineX_ - x0, dy = origineY_ - y0;
  garderTerrain_ = false;
  // The new origin is recorded in every case, for the next regeneration.
  origineConnue_ = true;
  origineX_ = x0;
  origineY_ = y0;
  zoomDiffere_.reset();
  TParamZoom z;
  // A view made for direct SVG export skips the marks and the remembered view, and opens on the
  // general zoom.
  if (!ContexteViews().Visu.ExportSVGDirect) {
    ReGenereCompos(false);
    // A last view of zero width or height counts as none.
    if (DernierZoom.Largeur != 0 && DernierZoom.Hauteur != 0) {
      z = DernierZoom;
      if (garde) {
        // The view stays on the same ground when the drawing origin moved.
        z.XDeb += dx;
        z.Ydeb += dy;
      }
    }
  }
  // A window not laid out yet takes its view, and draws, at its real size.
  if (!BoiteDimensionnee()) {
    // Replaces any earlier pending view; AppliqueVueDifferee applies it once the box has its size.
    zoomDiffere_ = z;
    return;
  }
  AppliqueZoom(z);
}

void TNoyauVisuGraphique::AppliqueZoom(const TParamZoom& z) {
  // A zoom of zero width or height means the general extent.
  if (z.Largeur != 0 && z.Hauteur != 0)
    ZoomeZoom(z);
  else
    ZoomeCavite(ZoomGeneral);
}

void TNoyauVisuGraphique::OuvreAjustee() {
  using drawing::TypeObjetDessin;
  // The layers whose shown objects make up the fitted extent; a layer hidden in the display memory
  // is left out.
  static constexpr TypeObjetDessin kCavites[] = {
      TypeObjetDessin::odPtLever, TypeObjetDessin::odVisHab,    TypeObjetDessin::odGalerie, TypeObjetDessin::odDessin,
      TypeObjetDessin::odHabillage, TypeObjetDessin::odTexte, TypeObjetDessin::odPtSurf};
  // Stays empty when no listed layer has a point. Below, the found extent replaces ZoomGeneral
  // only when it is positive in both directions, so a lone point or a straight line keeps the
  // computed one.
  std::optional<TZoomCavite> emprise;
  for (const TypeObjetDessin t : kCavites) {
    if (!ObjetsAffichables[t]) continue;
    for (const auto& o : LeCalque(t).ObjetsDessines) {
      const auto* d = dynamic_cast<const drawing::TDessinBasique*>(o.get());
      if (!d) continue;
      for (const drawing::TPointDeBase& p : d->PointsList) {
        // In an elevation the point's X is its developed length, its Y its
        // altitude.
        foundation::TPointTopo g;
        // Each point's local drawing position is converted back to ground coordinates.
        foundation::XYDessinVersPtTopo(p.XLoc, p.YLoc, g);
        if (!emprise) emprise = TZoomCavite{g.X, g.Y, g.X, g.Y};
        Elargit(*emprise, g.X, g.Y);
      }
    }
  }
  // Nothing shown yet: the caves' extent as computed.
  if (emprise && emprise->XSup > emprise->XInf && emprise->YSup > emprise->YInf) ZoomGeneral = *emprise;
  // The remembered view is dropped, so the window opens on the fitted extent.
  DernierZoom = {};
  if (BoiteDimensionnee()) {
    zoomDiffere_.reset();
    ZoomeCavite(ZoomGeneral);
  } else {
    // An empty pending zoom means ZoomGeneral once the box has its size.
    zoomDiffere_ = TParamZoom{};
  }
}

void TNoyauVisuGraphique::AppliqueVueDifferee() {
  // Does nothing without a pending view or while the box has no size; the pending view is cleared
  // before it is applied, so it runs once.
  if (!zoomDiffere_ || !BoiteDimensionnee()) return;
  const TParamZoom z = *zoomDiffere_;
  zoomDiffere_.reset();
  AppliqueZoom(z);
}

void TNoyauVisuGraphique::ReGenereDessin() {
  AnnonceVidageCalques();
  // The view shown stays.  The history entry is older than it after a
  // redraw that records nothing (a general view, the paint box resized, a
  // view set directly): taking it moved and rescaled the drawing.
  if (const TParamZoom* vue = VueAffichee())
    DernierZoom = *vue;
  else
    DernierZoom = ZoomActif >= 1 && ZoomActif <= 5 ? DerZoom[static_cast<size_t>(ZoomActif)] : VueCourante();
  // In the section kind nothing is rebuilt once the view is saved.
  if (foundation::EstDessinCoupe()) return;
  // The rebuild keeps the saved view on the same ground even if the drawing origin moved.
  garderTerrain_ = true;
  if (foundation::EstDessinAlti())
    GenereObjetsAlti();
  else
    GenereObjetsPlani();
  garderTerrain_ = false;
}

void TNoyauVisuGraphique::ReGenereTextes() {
  AnnonceVidageCalques();
  // Only the text layers are emptied and rebuilt; other objects stay.
  EffaceCalque(odTexte);
  EffaceCalque(odCoupesTexte);
  EffaceCalque(odEcartsTexte);
  const bool alti = foundation::EstDessinAlti();
  auto& d = drawing::ContexteDrawing().Dessin;
  for (TCavite* c : CavitesDessinees()) {
    drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(c);
    if (!annexe) continue;
    drawing::TDonneesDessinBasique* dessin = alti ? annexe->LeDessinAlti : annexe->LeDessinPlani.get();
    if (!dessin) continue;
    // Each cave's texts are built with it as the current drawing cave and with its parameters;
    // both are restored after each cave.
    GardeValeur<TCavite*> courante(d.CaviteDessinCourante, c);
    GardeValeur<survey::TParamDessinCavite*> param(drawing::ContexteDrawing().Dessin.Affichage.ParamCaviteCourant, &c->ParamDessinCavite);
    drawing::CreeTextesDessinCavite(Calques, *dessin);
  }
  ReGenereCompos(false);
  RedessineVue();
}

void TNoyauVisuGraphique::ReGenereCompos(bool redessine) {
  drawing::TCalque& compos = LeCalque(odCompos);
  // Every mark except the notes (TPointNote) is removed, so the notes survive the rebuild.
  RetireObjets(compos, [](const drawing::TObjetDessin* o) { return !dynamic_cast<const drawing::TPointNote*>(o); });
  auto& affichage = drawing::ContexteDrawing().Dessin.Affichage;
  const auto marque = [&](TypeObjetDessin k) {
    // One mark for each point of each line and axis of the layer, with the object's cave
    // parameters; the points are collected first and the marks added afterwards.
    std::vector<std::pair<foundation::TPoint, survey::TParamDessinCavite*>> points;
    for (const auto& o : LeCalque(k).ObjetsDessines) {
      if (const auto* l = dynamic_cast<const drawing::TDessinLigne*>(o.get())) {
        for (const drawing::TPointDeBase& p : l->PointsList) points.emplace_back(p.PointLoc(), o->ParamCavite);
      } else if (const auto* a = dynamic_cast<const TDessinAxeGal*>(o.get())) {
        for (const auto& p : a->PointsAxe) points.emplace_back(p->PointLoc(), o->ParamCavite);
      }
    }
    for (const auto& [p, param] : points) {
      GardeValeur<survey::TParamDessinCavite*> garde(affichage.ParamCaviteCourant, param);
      foundation::TPointTopo sol;
      foundation::DessinVersPtTopo(p, sol);
      AjouteObjetDessin(odCompos, std::make_unique<drawing::TPointCompo>(sol.X, sol.Y));
    }
  };
  // With AfficheComposTopo down and AfficheComposChemin up, the axes, the galleries and the
  // drawing all get marks; with only AfficheComposChemin down, only the axes do.
  if (AfficheComposTopo || AfficheComposChemin) marque(odPtLever);
  if (AfficheComposTopo) marque(odGalerie);
  if (!AfficheComposChemin) marque(odDessin);
  if (redessine) RedessineVue();
}

void TNoyauVisuGraphique::CreeAxesGaleries(const std::vector<TVisee*>& visees, TCavite* cavite) {
  const drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(cavite);
  // The cave's axis pattern when it has one; otherwise each axis keeps its default.
  const drawing::TDefObjetTrait* motif = annexe && annexe->MotifAxeCavite ? annexe->MotifAxeCavite.get() : nullptr;
  // Axes go into odPtLever as the passes make them.
  ConstruitAxes(visees, CreeCoupeVert, motif,
                [this](std::unique_ptr<TDessinAxeGal> a) { AjouteObjetDessin(odPtLever, std::move(a)); });
  if (AxesSeuls) return;
  // Splays are drawn only when at least one shot has any, and they are appended to odVisHab
  // without emptying it.
  if (std::any_of(visees.begin(), visees.end(), [](const TVisee* v) { return !v->ViseesHabi->Vide(); }))
    DessineViseesHabi(visees, false);
}

std::vector<std::pair<const TPointSpeleo*, survey::TViseeHabi*>> TNoyauVisuGraphique::HabiDessinees(
    const std::vector<TVisee*>& visees) const {
  std::vector<std::pair<const TPointSpeleo*, survey::TViseeHabi*>> r;
  const bool plan = !foundation::EstDessinAlti();
  // The shots' stations in shot order, each marked when its splays are drawn.
  std::unordered_map<const TPointSpeleo*, size_t> rang;
  // Each station appears once, in the order the shots first name it, so a station shared by
  // several shots lists its splays once.
  std::vector<const TPointSpeleo*> stations;
  std::vector<char> marquee;
  for (const TVisee* v : visees)
    for (const TPointSpeleo* p : {v->PtOrigCalc, v->PtCalc})
      if (p && rang.emplace(p, stations.size()).second) {
        stations.push_back(p);
        marquee.push_back(0);
      }
  for (const TVisee* v : visees) {
    // A station is marked when a shot on it is Accrochable, or for every shot when
    // DessinToutesHabi is set.
    if (!DessinToutesHabi && !v->Accrochable) continue;
    for (const TPointSpeleo* p : {v->PtOrigCalc, v->PtCalc})
      if (p) marquee[rang[p]] = 1;
  }
  for (size_t i = 0; i < stations.size(); ++i) {
    if (!marquee[i]) continue;
    // In plan, a splay is kept only when its |PCalc| is below AngleMaxHabi; an elevation keeps
    // them all.
    for (survey::TViseeHabi* h : stations[i]->LVHabi)
      if (!plan || std::abs(h->PCalc) < AngleMaxHabi) r.emplace_back(stations[i], h);
  }
  return r;
}

void TNoyauVisuGraphique::DessineViseesHabi(const std::vector<TVisee*>& visees, bool vider) {
  // With vider, the splay layer is emptied first; CreeAxesGaleries appends instead.
  if (vider) EffaceCalque(odVisHab);
  const bool plan = !foundation::EstDessinAlti();
  for (const auto& [s, h] : HabiDessinees(visees)) {
    auto o = std::make_unique<drawing::TDessinViseeHabi>(h);
    // Each splay is a two-point line from its station to its end: X and Y in plan, developed
    // length and altitude in an elevation.
    if (plan) {
      o->AjoutePointReel(s->X, s->Y);
      o->AjoutePointReel(h->X, h->Y);
    } else {
      o->AjoutePointReel(s->Slh, s->ZCalc);
      o->AjoutePointReel(h->SlH, h->Z);
    }
    // The object reads the window's display memory through this pointer.
    o->pListeAffichables = &ObjetsAffichables;
    AjouteObjetDessin(odVisHab, std::move(o));
  }
}

void TNoyauVisuGraphique::ElargitAuDessin(TZoomCavite& z, const std::vector<TVisee*>& visees) const {
  const bool plan = !foundation::EstDessinAlti();
  for (const TVisee* v : visees)
    for (const TPointSpeleo* p : {v->PtOrigCalc, v->PtCalc}) {
      // Only stations with defined coordinates that are attached or on the surface widen the zoom.
      if (!p || p->CoordonneesIndefinies() || !(p->PtRattache || p->EstPointSurface())) continue;
      if (plan)
        Elargit(z, p->X, p->Y);
      else
        Elargit(z, p->Slh, p->Z);
    }
  if (AxesSeuls) return;
  // Splay ends count too, unless only axes are drawn; a splay of a station with undefined
  // coordinates is skipped.
  for (const auto& [s, h] : HabiDessinees(visees)) {
    if (s->CoordonneesIndefinies()) continue;
    if (plan)
      Elargit(z, h->X, h->Y);
    else
      Elargit(z, h->SlH, h->Z);
  }
}

void TNoyauVisuGraphique::CreeDessinCavite(drawing::TDonneesDessinBasique& dessin) {
  drawing::CreeDessinCavite(Calques, dessin);
}

void TNoyauVisuGraphique::CreeDessinCaviteVoisine(TCavite& cavite) {
  drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(&cavite);
  if (!annexe || !cavite.CaviteValide()) return;
  auto& d = drawing::ContexteDrawing().Dessin;
  drawing::TCalque& calque = LeCalque(odAutresCavites);
  {
    // The computation leaves its cave, that cave's extent and its sections'
    // coefficient set: this window's cave keeps its own.
    GardeValeur<TCavite*> courante(d.CaviteDessinCourante, d.CaviteDessinCourante);
    // Each guard saves the current value, so whatever CalculeDessinPlani changes is put back at
    // the end of the block.
    GardeValeur<double> xMin(d.XMinDessin, d.XMinDessin), xMax(d.XMaxDessin, d.XMaxDessin);
    GardeValeur<double> yMin(d.YMinDessin, d.YMinDessin), yMax(d.YMaxDessin, d.YMaxDessin);
    GardeValeur<double> coeff(d.CoeffRelatif, d.CoeffRelatif);
    cavite.CalculeDessinPlani();
  }
  // A neighbour lying beyond what the drawing coordinates hold from this
  // window's origin cannot be shown: it is left out.
  const auto& v = foundation::ContexteFoundation().Vue;
  // Each bound of the neighbour must lie within EtendueMaxDessin of this window's low corner; a
  // NaN bound fails too.
  const auto horsPlage = [](double a, double b) { return !(std::abs(a - b) <= EtendueMaxDessin); };
  if (horsPlage(cavite.XMinCav, v.Xmin) || horsPlage(cavite.XMaxCav, v.Xmin) || horsPlage(cavite.YMinCav, v.Ymin) ||
      horsPlage(cavite.YMaxCav, v.Ymin))
    return;
  // During creation the neighbour is the current drawing cave, with its parameters; both are
  // restored on return.
  GardeValeur<TCavite*> courante(d.CaviteDessinCourante, &cavite);
  GardeValeur<survey::TParamDessinCavite*> param(d.Affichage.ParamCaviteCourant, &cavite.ParamDessinCavite);
  drawing::TDonneesDessinBasique& dessin = *annexe->LeDessinPlani;
  drawing::TListeDonneesDessin& l = dessin.ListeDonneesDessin;
  // Texts on a curve keep the neighbour's drawing scale as their initial one; straight texts and
  // symbols get their sizes computed.
  for (drawing::TObjetTexte* t : l.LesTextes) {
    if (t->EstSurCourbe()) {
      auto* o = dynamic_cast<drawing::TTexteSurLigne*>(t->CreeObjetDessin(drawing::ClasseTexteSurLigne, calque));
      if (o) o->EchelleDessinInitial = dessin.EchelleDessin;
    } else if (auto* o = dynamic_cast<drawing::TDessinTexte*>(t->CreeObjetDessin(drawing::ClasseTexte, calque))) {
      o->InitDimensions();
    }
  }
  for (drawing::TObjetDonneesSymbole* s : l.LesSymboles)
    if (auto* o = dynamic_cast<drawing::TDessinDeplacable*>(s->CreeObjetDessin(drawing::ClasseSymbole, calque)))
      o->InitDimensions();
  for (drawing::TObjetDonneesBasique* e : l.LesMultiPoints) e->CreeObjetDessin(drawing::ClasseDeLigne(*e), calque);
  for (drawing::TObjetDonneesRemplir* r : l.LesRemplissages) r->CreeDessinRempli(calque);
  // Flagged changed so the layer is painted anew.
  calque.CalqueModifie = true;
}

void TNoyauVisuGraphique::DessineCavitesVoisines() {
  // Emptied first, so the neighbours are rebuilt from scratch; every cave from 1 except the active
  // one is tried.
  EffaceCalque(odAutresCavites);
  survey::TReseau* reseau = Reseau();
  if (!reseau) return;
  for (int i = 1; i < reseau->NombreCavites(); ++i)
    if (TCavite* c = reseau->UneCavite(i); c != reseau->LaCaviteActive) CreeDessinCaviteVoisine(*c);
}

void TNoyauVisuGraphique::AjouteContours(TCavite& cavite, drawing::TDonneesDessinBasique& dessin, bool alti) {
  survey::TReseau* reseau = Reseau();
  // The cave's position in the network list (-1 without a network) is given to each contour, along
  // with the polygon's rank n.
  const int32_t ncav = reseau ? reseau->Cavites.IndexOf(&cavite) : -1;
  const drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(&cavite);
  const drawing::TDefObjetTrait* motif = annexe && annexe->MotifDimCavite ? annexe->MotifDimCavite.get() : nullptr;
  int32_t n = 0;
  for (const drawing::tPolyGal* p : dessin.ListePolyGal) {
    // One side becomes one line: an elevation envelope, which may be filled, or a plan gallery
    // line; a side with fewer than two points is dropped.
    const auto cote = [&](bool gauche, bool remplir) {
      std::unique_ptr<drawing::TDessinLigneGalerie> l;
      if (alti)
        l = std::make_unique<drawing::TDessinEnvelCoupe>(ncav, remplir, n);
      else
        l = std::make_unique<drawing::TDessinLigneGalerie>(ncav, n);
      if (motif) l->ObjetMotif = motif;
      const drawing::TAjoutePointReel ajoute = [&l](double x, double y) { l->AjoutePointReel(x, y); };
      if (gauche)
        p->AffecteCoordG(ajoute);
      else
        p->AffecteCoordD(ajoute);
      if (l->NombrePoints() > 1) AjouteObjetDessin(odGalerie, std::move(l));
    };
    // A filled elevation polygon makes a single filled line from its left side and no right side;
    // any other polygon makes both sides as separate lines.
    cote(true, alti && p->remplie);
    if (!(alti && p->remplie)) cote(false, false);
    // n counts every polygon, including those whose lines were dropped, so the ranks follow the
    // list.
    ++n;
  }
}

void TNoyauVisuGraphique::RedessinCavitesDessinees() {
  survey::TReseau* reseau = Reseau();
  if (!reseau) return;
  bool aucune = true;
  TZoomCavite z;
  for (TCavite* c : reseau->Cavites) {
    // Every cave's CaviteAffichee follows its Adessiner flag, the surface included; the zoom joins
    // only caves that are drawn and valid, and not the surface.
    c->ParamDessinCavite.CaviteAffichee = c->Adessiner;
    if (!c->Adessiner || c->EstSurface || !c->CaviteValide()) continue;
    const TZoomCavite& zc = ZoomCaviteDe(c);
    if (aucune) {
      z = zc;
      aucune = false;
    } else {
      z.XInf = std::min(z.XInf, zc.XInf);
      z.YInf = std::min(z.YInf, zc.YInf);
      z.XSup = std::max(z.XSup, zc.XSup);
      z.YSup = std::max(z.YSup, zc.YSup);
    }
  }
  // With no such cave, ZoomGeneral stays as it was.
  if (!aucune) DefiniZoomGeneral(z.XInf, z.XSup, z.YSup, z.YInf);
  for (int k = static_cast<int>(drawing::TJeuCalques::PremierCalque); k <= static_cast<int>(drawing::TJeuCalques::DernierCalque); ++k) {
    const auto nature = static_cast<TypeObjetDessin>(k);
    // The refresh below leaves these layers untouched.
    if (nature == odPtSurf || nature == odQuadrill || nature == odNotes || nature == odBrouillon ||
        nature == odAutresCavites || nature == odDessinSVG || !drawing::TJeuCalques::EstNatureCalque(nature))
      continue;
    drawing::TCalque& calque = LeCalque(nature);
    calque.AfficheObjets();
    calque.MasqueObjets();
    calque.CalqueModifie = true;
  }
  InitBoxCavites();
  ZoomeCavite(ZoomGeneral);
}

// --- Cave chooser and zoom on a gallery or a point --------------------------------------------

void TNoyauVisuGraphique::InitBoxCavites() {
  ListeCavitesBox.clear();
  // Reset first, so a single-cave window or an elevation has an empty, hidden box; the box shows
  // only with two entries or more, and the host is told in every case.
  IndexCaviteBox = -1;
  BoxCavitesVisible = false;
  survey::TReseau* reseau = Reseau();
  if (!MonoCavite && !foundation::EstDessinAlti() && reseau) {
    IndexCaviteBox = reseau->AfficheListeCavites(ListeCavitesBox, true);
    BoxCavitesVisible = ListeCavitesBox.size() > 1;
  }
  if (HoteVisu* h = HoteCavites()) h->MontreListeCavites();
}

void TNoyauVisuGraphique::BoxCavitesChange(int index) {
  // An index outside the list is ignored.
  if (index < 0 || static_cast<size_t>(index) >= ListeCavitesBox.size()) return;
  CaviteDessinee = ListeCavitesBox[static_cast<size_t>(index)].second;
  ZoomeCavite(ZoomCaviteDe(CaviteDessinee));
}

void TNoyauVisuGraphique::ZoomGalPtsBtnClick() {
  TCavite* c = CaviteDessinee ? CaviteDessinee : CaviteActive();
  if (!c) return;
  TZoomCavite r;
  // Zooms only when the dialog returns a zone; the cave chosen in the box takes precedence over
  // the active one.
  if (DemandeZoneZoom(*c, r)) ZoomeCavite(r);
}

// --- Picking ------------------------------------------------------------------------------------

TPointSpeleo* TNoyauVisuGraphique::CherchePointProche(const foundation::TPointTopo& p) const {
  // meilleure is the nearest distance seen, even beyond the radius, and resultat changes only when
  // that nearest lies within it. The result is therefore the overall nearest station if it is
  // within the radius, else null; ties keep the first found.
  double meilleure = -1;
  TPointSpeleo* resultat = nullptr;
  const double rayon = RayonAccroche();
  const bool alti = foundation::EstDessinAlti();
  const double px = alti ? p.SlH : p.X, py = alti ? p.Z : p.Y;
  const auto candidat = [&](TPointSpeleo* s) {
    if (!s) return;
    // A station farther along one axis than the best distance cannot be
    // nearer: the distance is not computed.
    if (meilleure >= 0 &&
        (std::abs((alti ? s->Slh : s->X) - px) >= meilleure || std::abs((alti ? s->Z : s->Y) - py) >= meilleure))
      return;
    const double d = s->DistPoint(p);
    if (meilleure < 0 || d < meilleure) {
      meilleure = d;
      if (d < rayon) resultat = s;
    }
  };
  // Surface points are tried first, then each drawn cave's stations from 0 to IndexFinCavite.
  survey::TReseau* reseau = Reseau();
  if (const survey::TListedePoints* points = reseau ? reseau->LesPointsSurface() : nullptr)
    for (TPointSpeleo* s : *points) candidat(s);
  for (TCavite* c : CavitesDessinees())
    for (int i = 0; i <= c->IndexFinCavite(); ++i) candidat(c->LePoint(i));
  return resultat;
}

void TNoyauVisuGraphique::BaseDessinClick() {
  TNoyauGraphique::BaseDessinClick();
  // No lookup with Ctrl held, with the ruler active, with point display disabled or with a page
  // selected; the base click has still recorded the point.
  if (CtrlPresse || RegleActive || !AfficherPointEnable || PageSelectee) return;
  TPointSpeleo* station = nullptr;
  {
    // The search runs with sensibilita set to RayonRecherchePoint, restored at the end of the
    // block.
    GardeValeur<double> rayon(sensibilita, RayonRecherchePoint);
    foundation::TPointTopo sol;
    foundation::DessinVersPtTopo(DerPointClique, sol);
    station = CherchePointProche(sol);
  }
  // In an elevation, a station outside the section counts as none; when there is none, only a plan
  // offers to register a point there.
  if (!station || (foundation::EstDessinAlti() && !station->PointsDansCoupe)) {
    if (EnPlan()) VisuEnregistrerPoint();
    return;
  }
  VisuInfoPoint(*station);
}

TVisee* TNoyauVisuGraphique::ChercheViseeProche() {
  foundation::TPointTopo sol;
  foundation::DessinVersPtTopo(DerPointClique, sol);
  const double rayon = RayonAccroche();
  const bool alti = foundation::EstDessinAlti();
  const double px = alti ? sol.SlH : sol.X, py = alti ? sol.Z : sol.Y;
  // The nearest shot within the radius, the first on ties, in the order the
  // shots come: a shot whose box is not nearer than the radius and the best
  // distance cannot be it, and its distance is not computed.
  TVisee* trouvee = nullptr;
  // Example: for a shot from (0, 0) to (10, 0) and a click at (12, 1), hx = 2 and hy = 1; with
  // dMin at 1.5 the shot is skipped because hx is not below it.
  double dMin = rayon;
  const auto candidate = [&](TVisee* v) {
    if (!v || !v->PointStation || !v->PointVise) return;
    // An elevation shows only the shots in it (the others' abscissas are
    // left from another elevation).
    if (alti && !v->EstDansCoupe) return;
    const TPointSpeleo& a = *v->PointStation;
    const TPointSpeleo& b = *v->PointVise;
    const double ax = alti ? a.Slh : a.X, ay = alti ? a.Z : a.Y;
    const double bx = alti ? b.Slh : b.X, by = alti ? b.Z : b.Y;
    // For each axis, how far the click lies outside the shot's box; 0 when inside.
    const double hx = std::max({std::min(ax, bx) - px, px - std::max(ax, bx), 0.0});
    const double hy = std::max({std::min(ay, by) - py, py - std::max(ay, by), 0.0});
    if (hx >= dMin || hy >= dMin) return;
    const double d = v->DistVisee(sol);
    if (d < dMin) {
      trouvee = v;
      dMin = d;
    }
  };
  // A single-cave window searches its active shots; otherwise every drawn cave's shots are
  // searched.
  if (MonoCavite) {
    for (int i = 0; i < LesViseesActives.Count(); ++i) candidate(LesViseesActives.LaVisee(i));
  } else {
    for (TCavite* c : CavitesDessinees())
      for (TVisee* v : c->Visees) candidate(v);
  }
  // The search list moves to the found shot's cave when that cave owns the shot, so selections
  // continue in that cave's chain.
  if (trouvee && trouvee->CavDeLaVis && trouvee->CavDeLaVis->EstViseeDeLaCavite(trouvee))
    ListeDeViseesRecherche = &trouvee->CavDeLaVis->Visees;
  return trouvee;
}

// --- Shot selection -----------------------------------------------------------------------------

bool TNoyauVisuGraphique::UneViseeMarquee() const {
  if (!ListeDeViseesRecherche) return false;
  // True when any shot of the search list is marked.
  for (const TVisee* v : *ListeDeViseesRecherche)
    if (v->Marque) return true;
  return false;
}

void TNoyauVisuGraphique::SelectVisees() {
  TVisee* s = ChercheViseeProche();
  if (!s || !ListeDeViseesRecherche) return;
  ListeDeViseesRecherche->SelectVisees(s);
  GenereLignesViseesSelectees(odPtLever);
  // UneVSelectee follows whether the list has a last selected shot.
  UneVSelectee = ListeDeViseesRecherche->DerViseeSelectee != nullptr;
}

void TNoyauVisuGraphique::MultiSelectVisees(Bouton bouton, EtatTouches touches) {
  // The clicked point only: the click of a selecting window opens nothing.
  TNoyauGraphique::BaseDessinClick();
  TVisee* s = ChercheViseeProche();
  survey::TListeDeVisees* l = ListeDeViseesRecherche;
  if (!s || !l) return;
  // With the right button, only Ctrl without Shift deselects the shots after the clicked one;
  // other right clicks do nothing, and other buttons are ignored.
  if (bouton == Bouton::Droit) {
    if (touches.Ctrl && !touches.Maj) DeselectViseesSuivantes();
    return;
  }
  if (bouton != Bouton::Gauche) return;
  // The clicked shot becomes the last selected before the marks change.
  l->DerViseeSelectee = s;
  const bool selection = UneVSelectee && UneViseeMarquee();
  if ((!touches.Maj && !touches.Ctrl) || !selection) {
    // A plain click, or Ctrl or Shift with nothing selected: s alone.
    l->DemarqueTous();
    s->Marque = true;
    UneVSelectee = true;
  } else if (touches.Ctrl) {
    // Ctrl toggles only the clicked shot; UneVSelectee then reflects whether anything stays
    // marked.
    s->Marque = !s->Marque;
    UneVSelectee = UneViseeMarquee();
  } else {
    // Shift: the run between s and the selection, along the previous shots.
    // Every walk stops after as many steps as there are shots.
    const int n = l->Count();
    // f and d are the first and last marked shots in list order.
    TVisee* f = nullptr;
    TVisee* d = nullptr;
    for (TVisee* v : *l)
      if (v->Marque) {
        if (!f) f = v;
        d = v;
      }
    TVisee* atteinte = nullptr;
    TVisee* x = s->ViseePreced();
    // Walking back from the shot before s: meeting f or d means s lies after that part of the
    // selection.
    for (int pas = 0; x && pas < n; ++pas, x = x->ViseePreced())
      if (x == f || x == d) {
        atteinte = x;
        break;
      }
    // Walking back from a shot: whether s comes before arret (none: no stop).
    const auto precede = [&](const TVisee* depuis, const TVisee* arret) {
      const TVisee* y = depuis ? depuis->ViseePreced() : nullptr;
      for (int pas = 0; y && pas < n; ++pas, y = y->ViseePreced()) {
        if (y == arret) return false;
        if (y == s) return true;
      }
      return false;
    };
    const auto marqueJusqua = [&](TVisee* depuis, const TVisee* dernier, bool inclus) {
      TVisee* y = depuis;
      for (int pas = 0; y && pas < n; ++pas, y = y->ViseePreced()) {
        if (y == dernier && !inclus) break;
        y->Marque = true;
        if (y == dernier) break;
      }
    };
    // Example with the chain 1 <- 2 <- 3 <- 4: with selection {2}, Shift-clicking 4 meets 2 from
    // 3, so 4 and 3 are marked. With selection {3}, Shift-clicking 1 meets nothing, but walking
    // back from 3 reaches 1, so 2 and 1 are marked. The last case walks back from d, stopping at
    // f.
    if (atteinte)
      marqueJusqua(s, atteinte, false);
    else if (f && f != s && precede(f, nullptr))
      marqueJusqua(f->ViseePreced(), s, true);
    else if (d && d != s && precede(d, f))
      marqueJusqua(d->ViseePreced(), s, true);
  }
  // The lines are rebuilt after every left click.
  GenereLignesViseesSelectees(odPtLever);
}

void TNoyauVisuGraphique::SelectViseesSuivantes() {
  // Nothing happens without a last selected shot.
  if (!ListeDeViseesRecherche || !ListeDeViseesRecherche->DerViseeSelectee) return;
  ListeDeViseesRecherche->SelectViseesSuivantes();
  GenereLignesViseesSelectees(odPtLever);
}

void TNoyauVisuGraphique::DeselectViseesSuivantes() {
  TVisee* s = ChercheViseeProche();
  if (!s || !ListeDeViseesRecherche) return;
  ListeDeViseesRecherche->DeselectViseesSuivantes(s);
  UneVSelectee = UneViseeMarquee();
  GenereLignesViseesSelectees(odPtLever);
}

void TNoyauVisuGraphique::SelectToutesVisees() {
  if (!ListeDeViseesRecherche) return;
  ListeDeViseesRecherche->SelectToutesVisees();
  // Selecting everything counts as a selection only when the list has shots.
  UneVSelectee = ListeDeViseesRecherche->Count() > 0;
  GenereLignesViseesSelectees(odPtLever);
}

void TNoyauVisuGraphique::DeSelectToutesVisees(bool redessine) {
  if (ListeDeViseesRecherche) ListeDeViseesRecherche->DeSelectToutesVisees();
  UneVSelectee = false;
  EffaceLignesViseesSelectees(odPtLever, redessine);
}

void TNoyauVisuGraphique::RetireLignesSelection(TypeObjetDessin k) {
  // Removes every TDessinLignePlani of the layer, shown or hidden, not only the selection lines.
  RetireObjets(LeCalque(k), [](const drawing::TObjetDessin* o) { return dynamic_cast<const drawing::TDessinLignePlani*>(o) != nullptr; });
}

void TNoyauVisuGraphique::EffaceLignesViseesSelectees(TypeObjetDessin k, bool redessine) {
  RetireLignesSelection(k);
  if (redessine) RedessineVue();
}

void TNoyauVisuGraphique::GenereLignesViseesSelectees(TypeObjetDessin k) {
  RetireLignesSelection(k);
  const bool alti = foundation::EstDessinAlti();
  auto& affichage = drawing::ContexteDrawing().Dessin.Affichage;
  for (TCavite* c : CavitesDessinees()) {
    GardeValeur<survey::TParamDessinCavite*> param(affichage.ParamCaviteCourant, &c->ParamDessinCavite);
    std::unique_ptr<drawing::TDessinLignePlani> ligne;
    const TPointSpeleo* finPrecedente = nullptr;
    // The line in progress goes into the layer when a new one starts and after each cave.
    const auto ferme = [&] {
      if (ligne) AjouteObjetDessin(k, std::move(ligne));
    };
    for (TVisee* v : c->Visees) {
      if (!v->Marque || !v->PtOrigCalc || !v->PtCalc) continue;
      // An elevation shows only the shots in it.
      if (alti && !v->EstDansCoupe) continue;
      TPointSpeleo* debut = v->PtOrigCalc;
      // A new line starts at the first shot, where the origin has no ViseeAvant, at a gallery
      // start, when the end is an annex station, or when the origin is not the previous end.
      // Marked shots A-B, B-C and D-E give two lines, A-B-C and D-E.
      if (!ligne || !debut->ViseeAvant || v->EstDebutGal() || v->PtCalc->EstAnnexe() || debut != finPrecedente) {
        ferme();
        ligne = std::make_unique<drawing::TDessinLignePlani>(&drawing::Motifs().TraitSelectionVisees);
        ligne->CodeAffichage = k;
        ligne->AjoutePoint(*debut);
      }
      ligne->AjoutePoint(*v->PtCalc);
      finPrecedente = v->PtCalc;
    }
    ferme();
  }
  // The layer is made displayable, so the selection shows even if it was hidden.
  RendAffichable(EnsembleTypes({k}));
  RedessineVue();
}

// --- Frame selection ----------------------------------------------------------------------------

void TNoyauVisuGraphique::CreeCadreSelect(bool deselect) {
  // No frame while Ctrl is held.
  if (CtrlPresse) return;
  if (!DebutCadre) {
    if (deselect) DeSelectDessin();
    DebutCadre = true;
    // On the first click the frame starts as a point at the click; with deselect, the drawing
    // selection is dropped first.
    CadreSelect = foundation::TRect{DerPointClique.X, DerPointClique.Y, DerPointClique.X, DerPointClique.Y};
    Repeint();
    return;
  }
  DebutCadre = false;
  CadreSelect.Right = DerPointClique.X;
  CadreSelect.Top = DerPointClique.Y;
  // On the second click the corners are sorted so Left <= Right and Bottom <= Top, whichever way
  // the frame was drawn.
  if (CadreSelect.Left > CadreSelect.Right) std::swap(CadreSelect.Left, CadreSelect.Right);
  if (CadreSelect.Bottom > CadreSelect.Top) std::swap(CadreSelect.Bottom, CadreSelect.Top);
  SelectDessinParCadre();
  RedessineVue();
}

void TNoyauVisuGraphique::SelectDessinParCadre() {
  // Only these five layers are searched.
  for (TypeObjetDessin k : {odDessin, odHabillage, odTexte, odCoupes, odEcarts})
    SelectCadreCalque(k, ListeObjetsSelectes, CadreSelect);
}

void TNoyauVisuGraphique::OublieObjetsCalques() {
  TNoyauGraphique::OublieObjetsCalques();
  // The selected objects are forgotten along with the layers' objects, so the list keeps no
  // pointer to them.
  ListeObjetsSelectes.clear();
}

void TNoyauVisuGraphique::DeSelectDessin() {
  // Each object's flag is cleared before the list is emptied.
  for (drawing::TObjetDessin* o : ListeObjetsSelectes) o->Selecte = false;
  ListeObjetsSelectes.clear();
  RedessineVue();
}

}  // namespace views
