/*
 * Keeps the one views context as a function-local static, picks the layout editor's north arrow,
 * and implements the guard with which an elevation block borrows the plan window. The guard's
 * member initializers capture every value before the constructor body changes any. The destructor
 * puts them back in roughly the reverse order, returns the layers last, then recomputes when the
 * section was developed or oriented. Two hooks are registered during static initialization: one
 * lets GardeContexteViews set the whole context aside, the other clears the context's references
 * into a network that goes.
 */
#include "views/contexte_views.h"

#include <memory>

#include "drawing/annexe_cavite.h"
#include "drawing/contexte_drawing.h"
#include "drawing/contexte_motifs.h"
#include "drawing/jeu_calques.h"
#include "drawing/liste_mtf.h"
#include "drawing/symbole.h"
#include "foundation/contexte_foundation.h"
#include "platform/contextes.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/reseau.h"
#include "views/noyau_visu_graphique.h"
#include "views/ports_vues.h"
#include "views/calcul_document.h"

namespace views {

// Built on the first call, which C++11 and later initialize once even across threads, and kept
// until the program exits.
TContexteViews& ContexteViews() {
  static TContexteViews contexte;
  return contexte;
}

drawing::TSymbole* SymboleFlecheCourant() {
  drawing::ContexteMotifs& m = drawing::Motifs();
  // A reference to the remembered pointer, so the assignment below also updates what the editor
  // remembers.
  drawing::TSymbole*& s = ContexteViews().EditeurMep.SymboleFleche;
  // Either built-in arrow is accepted as it is, without consulting the document library.
  if (s != nullptr && (s == m.FlecheNordGeo.get() || s == m.FlecheNordMag.get())) return s;
  // A pointer found in neither place falls through to the default: no library, or a library whose
  // list no longer holds it.
  if (s != nullptr)
    if (drawing::tListeMtf* bib = BibliothequeDocument())
      for (int i = 0; i < bib->ListeFlNord.Count(); ++i)
        if (bib->ListeFlNord.LeSymbole(i) == s) return s;
  // Also reached with a null pointer, so the first call before any editor returns the first
  // built-in arrow and remembers it.
  s = m.FlecheNordGeo.get();
  return s;
}

namespace {

// The two section kinds that make the guard recompute on exit.
bool SectionDeveloppee(foundation::TTypeDeDessin t) {
  return t == foundation::TTypeDeDessin::tddAltiDev || t == foundation::TTypeDeDessin::tddAltiOr;
}

}  // namespace

// Members initialize in declaration order, all from the current values, before the body below
// lends the window to the section.
GardeEmpruntFenetre::GardeEmpruntFenetre(TNoyauVisuGraphique& fenetre, drawing::TJeuCalques& calques,
                                         survey::TCavite& cavite, drawing::TDonneesCoupeLong& coupe,
                                         int typeAltitude, survey::TPointSpeleo* refAlti)
    : fenetre_(fenetre),
      calques_(calques),
      cavite_(cavite),
      recalcule_(SectionDeveloppee(coupe.TypeDeDessin())),
      type_(foundation::ContexteFoundation().Vue.TypeDessinCourant),
      active_(fenetre.CaviteActive()),
      typeAltitude_(ContexteViews().Visu.TypeAltitudeCourant),
      echelleTextes_(ContexteViews().Visu.EchelleTextesVue),
      refAlti_(cavite.RefCalculAlti),
      dessinAlti_(drawing::AnnexeDessin(&cavite) ? drawing::AnnexeDessin(&cavite)->LeDessinAlti : nullptr),
      viseesActives_(fenetre.LesViseesActives),
      selectes_(fenetre.ListeObjetsSelectes),
      uneVSelectee_(fenetre.UneVSelectee),
      creeCoupeVert_(fenetre.CreeCoupeVert),
      calculHorsPlage_(fenetre.CalculHorsPlage),
      estDessinPkTp_(fenetre.EstDessinPkTp),
      compteurObjets_(drawing::ContexteDrawing().Dessin.CompteurObjets) {
  // The destructor makes the same call to give each set of layers back.
  fenetre_.Calques.Echange(calques_);
  // A window without a network skips this; the destructor checks the network again.
  if (survey::TReseau* r = fenetre_.Reseau()) r->LaCaviteActive = &cavite;
  foundation::ContexteFoundation().Vue.TypeDessinCourant = coupe.TypeDeDessin();
  ContexteViews().Visu.TypeAltitudeCourant = typeAltitude;
  cavite.RefCalculAlti = refAlti;
  if (drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(&cavite)) annexe->LeDessinAlti = &coupe;
  // Forced on for the borrow; the saved flag comes back on exit.
  fenetre_.CreeCoupeVert = true;
}

GardeEmpruntFenetre::~GardeEmpruntFenetre() {
  drawing::ContexteDrawing().Dessin.CompteurObjets = compteurObjets_;
  fenetre_.EstDessinPkTp = estDessinPkTp_;
  fenetre_.CalculHorsPlage = calculHorsPlage_;
  fenetre_.CreeCoupeVert = creeCoupeVert_;
  fenetre_.UneVSelectee = uneVSelectee_;
  fenetre_.ListeObjetsSelectes = selectes_;
  fenetre_.LesViseesActives = viseesActives_;
  if (drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(&cavite_)) annexe->LeDessinAlti = dessinAlti_;
  cavite_.RefCalculAlti = refAlti_;
  ContexteViews().Visu.EchelleTextesVue = echelleTextes_;
  ContexteViews().Visu.TypeAltitudeCourant = typeAltitude_;
  foundation::ContexteFoundation().Vue.TypeDessinCourant = type_;
  survey::TReseau* r = fenetre_.Reseau();
  if (r) r->LaCaviteActive = active_;
  // The layers return after every value, so the window is whole again before any recomputation.
  fenetre_.Calques.Echange(calques_);
  if (recalcule_) {
    // Virtual points go even when there is no network to compute.
    cavite_.SupprimeTousPointsEntreeVirtuels();
    if (r) DocumentCalcule(*r);
  }
}

namespace {
// The value is unused; initializing it performs the registration.
[[maybe_unused]] const bool inscrit =
    platform::InscritContexte([] { return std::make_shared<GardeContexteViews>(); });

// A network that goes: the zoom dialog's cave, the altitude reference
// station, the layout editor's north arrow and the caves left out of the
// plan in the memories shared by caves without their own, when they are
// its own.
[[maybe_unused]] const bool oubli = survey::InscritOubliReseau([](const survey::TReseau& reseau) {
  TContexteViews& v = ContexteViews();
  // The whole choice goes back to its defaults: gallery 0, zoom kind 0, zone 1.
  if (reseau.DetientCavite(v.Visu.ChoixZoom.Cavite)) v.Visu.ChoixZoom = TChoixZoomGalPts{};
  if (reseau.DetientPoint(v.Visu.EntreeRefAlti)) v.Visu.EntreeRefAlti = nullptr;
  // Once cleared, the next SymboleFlecheCourant falls back to the first built-in arrow.
  if (reseau.DetientMotif(v.EditeurMep.SymboleFleche)) v.EditeurMep.SymboleFleche = nullptr;
  for (TCfAffichage& m : v.Visu.MemoiresSansCavite.Memoires)
    std::erase_if(m.CavNonDessinee, [&](const survey::TCavite* c) { return reseau.DetientCavite(c); });
});
}  // namespace

// The ports are copied in and assigned back when the guard goes.
GardePortsVues::GardePortsVues() : sauve_(ContexteViews().Ports) {}
GardePortsVues::~GardePortsVues() { ContexteViews().Ports = sauve_; }

}  // namespace views
