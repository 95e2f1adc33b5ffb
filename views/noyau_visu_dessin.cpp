/*
 * Models of the drawing views built on the cave window: the common drawing view, the plan of the
 * drawn caves and the active cave's elevation, plus the guards that keep a long section's view and
 * editor settings inside the section's own window data. Initialise first runs the cave window's
 * construction. It then locks the library patterns the network uses, swaps the grid for coordinate
 * ticks and points the altitude reference at the active cave's entrance; the destructor undoes
 * these shared settings. The plan remembers, for each active cave, which caves were left out: the
 * list is written at FormClose, and every cave's drawn flag is restored then or at destruction. A
 * GardeAffVisuCoupe copies the section's remembered settings into the display memory slot for its
 * kind while it lives, and copies them back when it goes.
 */
#include "views/noyau_visu_dessin.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <numbers>

#include "drawing/annexe_cavite.h"
#include "drawing/contexte_dessin.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/dessin_point_surface.h"
#include "drawing/liste_mtf.h"
#include "drawing/quadrillage.h"
#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/liste_points.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "views/contexte_views.h"
#include "views/ports_vues.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"
#include "survey/contexte_survey.h"

namespace views {

using enum drawing::TypeObjetDessin;
using foundation::IdMsg;
using foundation::Msg;
using survey::TCavite;

namespace {

}  // namespace

// --- Drawing view ------------------------------------------------------------------------------

TNoyauVisuDessin::~TNoyauVisuDessin() {
  // Undoes Initialise's shared settings on whichever cave is active now: the library's patterns
  // are unmasked, the cave's altitude reference and the views' reference entrance are cleared, and
  // the altitude mode goes back to 0.
  if (drawing::tListeMtf* bibliotheque = BibliothequeDocument()) bibliotheque->DemasqueTousMotifs();
  if (TCavite* c = CaviteActive()) c->RefCalculAlti = nullptr;
  ContexteViews().Visu.TypeAltitudeCourant = 0;
  ContexteViews().Visu.EntreeRefAlti = nullptr;
}

int TNoyauVisuDessin::iTypeFiche() {
  // Besides returning the code, this sets AffichageDefaut from it, so the default shown kinds
  // follow the drawing kind current at the call; each drawing kind gets its own code.
  const int code = cfVisuDessinPlan + static_cast<int>(foundation::ContexteFoundation().Vue.TypeDessinCourant);
  AffichageDefaut = AffichageDefautCode(code);
  return code;
}

void TNoyauVisuDessin::Initialise() {
  TNoyauVisuGraphique::Initialise();
  ComposCoupe = true;
  survey::TReseau* reseau = Reseau();
  PkTpDisponible = false;
  // The scan starts at 1 because entry 0 is the surface cave (UneCavite(0), as
  // AjouteDernierPointSurface uses it); one cave with sketches is enough, yet every cave is still
  // visited.
  if (reseau)
    for (int i = 1; i < reseau->NombreCavites(); ++i)
      if (const drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(reseau->UneCavite(i)); a && a->PkTpExiste())
        PkTpDisponible = true;
  // The document library's patterns that the network uses are locked.
  if (drawing::tListeMtf* bibliotheque = BibliothequeDocument(); reseau && bibliotheque)
    for (drawing::TTypeMotif t : {drawing::TTypeMotif::tmTrait, drawing::TTypeMotif::tmRempli,
                                  drawing::TTypeMotif::tmSymbole, drawing::TTypeMotif::tmFonte})
      drawing::CalculeVerrousMtf(*reseau, *bibliotheque, t);
  // Coordinate ticks instead of the grid.
  EffaceCalque(odQuadrill);
  // Both pointers are cleared before one is set, so only the ticks matching EstDessinAlti exist
  // and the other pointer stays null; the layer owns the object, and the cast relies on
  // AjouteObjetDessin returning the object it added.
  MirePlani = nullptr;
  MireAlti = nullptr;
  if (foundation::EstDessinAlti())
    MireAlti = static_cast<drawing::TMireAlti*>(AjouteObjetDessin(odQuadrill, std::make_unique<drawing::TMireAlti>()));
  else
    MirePlani =
        static_cast<drawing::TMirePlani*>(AjouteObjetDessin(odQuadrill, std::make_unique<drawing::TMirePlani>()));
  AfficherPointEnable = true;
  // Without an active cave the entrance is null, so the views' reference entrance is cleared; a
  // cave without an entrance gets a null RefCalculAlti.
  TCavite* active = CaviteActive();
  survey::TPointSpeleo* entree = active ? active->LEntree() : nullptr;
  ContexteViews().Visu.EntreeRefAlti = entree;
  if (active) active->RefCalculAlti = entree;
  // Ticks shown by the display memory start on the entrance.
  if (entree && ObjetsAffichables.Types[static_cast<size_t>(odQuadrill)]) {
    // Plan ticks start on the entrance's X and Y; altitude ticks start on its Z in absolute mode
    // (true), as GrilleBtnClick's absolute case does.
    if (MirePlani) MirePlani->Init(entree->X, entree->Y);
    if (MireAlti) MireAlti->Init(true, entree->Z);
  }
  // Appended to the caption InitDessin wrote; without an active cave the caption ends with " - "
  // and nothing after it.
  Titre += " - " + (active ? active->NomCavite : std::string());
}

void TNoyauVisuDessin::FermeRemplissages() {
  // Every code between the first and last layer is visited, and codes that are not layers are
  // skipped.
  for (int k = static_cast<int>(drawing::TJeuCalques::PremierCalque);
       k <= static_cast<int>(drawing::TJeuCalques::DernierCalque); ++k) {
    const auto nature = static_cast<TypeObjetDessin>(k);
    if (!drawing::TJeuCalques::EstNatureCalque(nature)) continue;
    drawing::TCalque& calque = LeCalque(nature);
    // Only layers flagged CalqueModifie need TesteFermeture; the others are taken as already
    // closed by their last paint.
    if (!calque.CalqueModifie) continue;
    for (const auto& o : calque.ObjetsDessines)
      if (o && o->EstRemplissage()) o->TesteFermeture();
  }
}

bool TNoyauVisuDessin::SVGBtnClick() {
  const auto& exporte = ContexteViews().Ports.ExporteSVG;
  survey::TReseau* reseau = Reseau();
  // Without the hook or a network, nothing is closed or exported and false is returned.
  if (!exporte || !reseau) return false;
  // Fills are closed before the export, so the file gets the closed shapes a paint would have
  // drawn.
  FermeRemplissages();
  return exporte(*reseau, InitConstSVG(), &LeCalque(odAutreNiveau), ContexteViews().Visu.ExportSVGDirect);
}

void TNoyauVisuDessin::PkTpBtnClick() {
  // The layer's flag in the display memory decides the direction, so two clicks leave it as it
  // was; both ways end in a full redraw.
  if (ObjetsAffichables.Types[static_cast<size_t>(odPkTp)])
    RendNonAffiche(EnsembleTypes({odPkTp}));
  else
    RendAffichable(EnsembleTypes({odPkTp}));
  RedessineVue();
}

// --- Plan view ---------------------------------------------------------------------------------

TNoyauVisuPlan::~TNoyauVisuPlan() {
  // ferme_ stays false when FormClose never ran, as for a view built only for an export; the
  // caves' Adessiner and CaviteAffichee flags are then restored here.
  if (!ferme_) RendTousDessines();
}

void TNoyauVisuPlan::InitDessin() {
  TNoyauVisuDessin::InitDessin();
  survey::TReseau* reseau = Reseau();
  // The base InitDessin runs first; Initialise later extends the caption set here with " - " and
  // the active cave's name.
  Titre = Msg(IdMsg::VisuPlanTitre) + (reseau ? reseau->Nom : std::string());
  RendAffichable(EnsembleTypes({odNotes}));
  // NombreCavites includes the surface cave: a network of the surface and two caves gives 3 and
  // shows the button.
  DessinCavBtnVisible = !MonoCavite && reseau && reseau->NombreCavites() >= 3;
  if (!reseau) return;
  // The caves left out at the last closing, when they are still there.
  const std::vector<const TCavite*>& exclues = MemoiresCaviteActive(Reseau())[cfVisuDessinPlan].CavNonDessinee;
  for (int i = 1; i < reseau->NombreCavites(); ++i) {
    TCavite* c = reseau->UneCavite(i);
    if (std::find(exclues.begin(), exclues.end(), c) != exclues.end()) c->Adessiner = false;
  }
}

drawing::TConstantesSVG TNoyauVisuPlan::InitConstSVG() const {
  survey::TReseau* reseau = Reseau();
  if (!reseau) return {};
  return drawing::InitConstSVG(*reseau, foundation::TTypeDeDessin::tddPlani);
}

void TNoyauVisuPlan::GrillePlaniBtnClick(bool enfonce) {
  if (enfonce) {
    const TCavite* c = CaviteActive();
    const survey::TPointSpeleo* e = c ? c->LEntree() : nullptr;
    if (MirePlani && e) MirePlani->Init(e->X, e->Y);
    RendAffichable(EnsembleTypes({odQuadrill}));
  } else {
    RendNonAffiche(EnsembleTypes({odQuadrill}));
  }
  RedessineVue();
}

void TNoyauVisuPlan::FormClose() {
  // The base closing runs first, then the list is rebuilt from scratch from the current Adessiner
  // flags, so a cave drawn again since the last close drops out of it.
  TNoyauVisuDessin::FormClose();
  std::vector<const TCavite*>& exclues = MemoiresCaviteActive(Reseau())[cfVisuDessinPlan].CavNonDessinee;
  exclues.clear();
  if (survey::TReseau* reseau = Reseau())
    for (int i = 1; i < reseau->NombreCavites(); ++i)
      if (const TCavite* c = reseau->UneCavite(i); !c->Adessiner) exclues.push_back(c);
  // The flags are restored after being recorded, so other views of the network draw every cave;
  // ferme_ keeps the destructor from doing it a second time.
  RendTousDessines();
  ferme_ = true;
}

void TNoyauVisuPlan::RendTousDessines() {
  survey::TReseau* reseau = Reseau();
  if (!reseau) return;
  for (int i = 1; i < reseau->NombreCavites(); ++i) {
    TCavite* c = reseau->UneCavite(i);
    c->Adessiner = true;
    c->ParamDessinCavite.CaviteAffichee = true;
  }
}

void TNoyauVisuPlan::VisuEnregistrerPoint() {
  const auto& enregistre = ContexteViews().Ports.EnregistrePointClique;
  if (!enregistre) return;
  foundation::TPointTopo sol;
  // The last clicked drawing point is converted to ground coordinates; the hook returns true only
  // when it stored a point, and only then is the point drawn.
  foundation::DessinVersPtTopo(DerPointClique, sol);
  if (enregistre(*this, sol)) AjouteDernierPointSurface();
}

void TNoyauVisuPlan::AjouteDernierPointSurface() {
  survey::TReseau* reseau = Reseau();
  survey::TListedePoints* points = reseau ? reseau->LesPointsSurface() : nullptr;
  // Nothing is drawn without surface points; Last() is taken as the point the hook just stored.
  if (!points || points->Count() == 0) return;
  {
    // ParamCaviteCourant is null while the object is created, so the surface point takes no cave's
    // drawing parameters; the guard restores the previous value at the end of the block, before
    // the redraw.
    drawing::GardeValeur<survey::TParamDessinCavite*> param(drawing::ContexteDrawing().Dessin.Affichage.ParamCaviteCourant, nullptr);
    AjouteObjetDessin(odPtSurf, std::make_unique<drawing::TDessinPointSurface>(points->Last()));
  }
  RedessineVue();
  // The surface cave's point list is rebuilt after the redraw, so it includes the new point.
  if (TCavite* surface = reseau->UneCavite(0)) surface->ReGenereListePoints(false);
}

// --- Elevation view ------------------------------------------------------------------------------

namespace {

// A section's remembered settings of its view and of its drawing editor.
class TAffVisuCoupe : public drawing::TDonneesFenetresCavite {
 public:
  TCfAffichage Memoire;
  TCfAffichage MemoireDessin;
};

TAffVisuCoupe& MemoiresCoupe(drawing::TDonneesCoupeLong& coupe) {
  // Created on first use. A window-data object of another type fails the cast and is replaced by a
  // new, default one, so both memories then start from defaults.
  auto* m = dynamic_cast<TAffVisuCoupe*>(coupe.DonneesFenetres.get());
  if (!m) {
    auto nouveau = std::make_unique<TAffVisuCoupe>();
    m = nouveau.get();
    coupe.DonneesFenetres = std::move(nouveau);
  }
  return *m;
}

TCfAffichage& SauveAffVisuCoupe(drawing::TDonneesCoupeLong& coupe) { return MemoiresCoupe(coupe).Memoire; }

}  // namespace

TCfAffichage& SauveAffDessCoupe(drawing::TDonneesCoupeLong& coupe) { return MemoiresCoupe(coupe).MemoireDessin; }

GardeAffVisuCoupe::GardeAffVisuCoupe(drawing::TDonneesCoupeLong& coupe, survey::TReseauTenu reseau)
    : coupe_(coupe), code_(cfVisuDessinPlan + static_cast<int>(coupe.TypeDeDessin())), reseau_(std::move(reseau)) {
  // The section's memory overwrites the active cave's slot for that code, whatever another section
  // of the same kind left there.
  MemoiresCaviteActive(reseau_.Reseau())[static_cast<size_t>(code_)] = SauveAffVisuCoupe(coupe_);
}

GardeAffVisuCoupe::~GardeAffVisuCoupe() {
  // Whatever the view left in the slot goes back to the section when the guard goes.
  SauveAffVisuCoupe(coupe_) = MemoiresCaviteActive(reseau_.Reseau())[static_cast<size_t>(code_)];
}

std::string GenreCoupe(drawing::TDonneesCoupeLong& coupe) {
  using foundation::TTypeDeDessin;
  const TTypeDeDessin k = coupe.TypeDeDessin();
  // Only tddAltiProj reads as projected; every other kind reads as developed.
  std::string t = " (" + Msg(k == TTypeDeDessin::tddAltiProj ? IdMsg::VisuCoupeProjetee : IdMsg::VisuCoupeDeveloppee) +
                  " " + Msg(coupe.Partielle ? IdMsg::VisuCoupePartielle : IdMsg::VisuCoupeTotale) + ")";
  if (k != TTypeDeDessin::tddAltiDev) {
    // Below -900 the mean direction of the section's reference shots replaces AngleCoupeProj. The
    // angle is in radians: pi/4 gives 45 and the text "45°".
    const double direction = coupe.AngleCoupeProj < -900 ? drawing::DirectionViseesCoupe(coupe) : coupe.AngleCoupeProj;
    t += Msg(IdMsg::VisuCoupeDirection) + std::to_string(foundation::Arrondi(direction * 180 / std::numbers::pi)) + "°";
  }
  return t;
}

std::string TitreCoupe(const std::string& cavite, drawing::TDonneesCoupeLong& coupe) {
  return Msg(IdMsg::VisuCoupeTitre) + cavite + " - " + coupe.DesignCoupe + GenreCoupe(coupe);
}

void TNoyauVisuCoupe::Initialise() {
  TNoyauVisuDessin::Initialise();
  TCavite* c = CaviteActive();
  drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(c);
  // Replaces the whole caption, including the " - " and cave name that
  // TNoyauVisuDessin::Initialise appended; without a section the base caption stays.
  if (c && annexe && annexe->LeDessinAlti) Titre = TitreCoupe(c->NomCavite, *annexe->LeDessinAlti);
  // GrilleAbs starts down only when altitude ticks exist and the display memory shows odQuadrill;
  // GrilleRel starts up.
  GrilleAbs = MireAlti && ObjetsAffichables.Types[static_cast<size_t>(odQuadrill)];
  GrilleRel = false;
}

drawing::TConstantesSVG TNoyauVisuCoupe::InitConstSVG() const {
  survey::TReseau* reseau = Reseau();
  if (!reseau) return {};
  return drawing::InitConstSVG(*reseau, foundation::ContexteFoundation().Vue.TypeDessinCourant);
}

void TNoyauVisuCoupe::GrilleBtnClick(bool absolu) {
  // Both names are references to the flags: the clicked one toggles and the other goes up. For
  // example, with GrilleAbs down, a click on relative sets GrilleRel, clears GrilleAbs and keeps
  // the ticks shown, now relative. A second click leaves both up and hides the layer.
  bool& clique = absolu ? GrilleAbs : GrilleRel;
  bool& autre = absolu ? GrilleRel : GrilleAbs;
  clique = !clique;
  autre = false;
  if (clique) {
    const TCavite* c = CaviteActive();
    const survey::TPointSpeleo* e = c ? c->LEntree() : nullptr;
    // Without an entrance the ticks start at altitude 0.
    if (MireAlti) MireAlti->Init(absolu, e ? e->Z : 0.0);
    RendAffichable(EnsembleTypes({odQuadrill}));
  } else {
    RendNonAffiche(EnsembleTypes({odQuadrill}));
  }
  RedessineVue();
}

}  // namespace views
