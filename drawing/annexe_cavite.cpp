/*
 * Implements the drawing data attached to each cave: one plan drawing, a list of long sections
 * whose entry 0 is the cave's oriented elevation, imported sketches and two optional line styles.
 * Every structural change (construction, reading, merging, dropping an old section) ends in
 * DonneViseesEtCavite. That call links each drawing to the cave's shots and resets the two
 * elevation pointers to sections still in the list. Records are written and read as sketches, then
 * the plan drawing, then the long sections, and the configuration stream follows the
 * plan-then-sections order. Network-wide operations walk the plan drawing, the long sections and,
 * for most of them, the sketches in turn.
 */
#include "drawing/annexe_cavite.h"

#include "drawing/contexte_dessin.h"
#include "drawing/ports_dessin.h"
#include "foundation/catalogue.h"
#include "foundation/niveau_fichier.h"
#include "foundation/transformation_vue.h"
#include "survey/cavite.h"
#include "survey/lever.h"
#include "survey/reseau.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"
#include "survey/contexte_survey.h"

namespace drawing {

using foundation::IdMsg;
using foundation::Msg;
using foundation::TFlux;

namespace {

// The file level from which long sections are part of the cave's drawing record; older files stop
// after the plan drawing.
constexpr int32_t kNiveauCoupesLong = 204;

// A style is stored as a presence byte: 0 for none, or 1 followed by the object's own record.
bool EcritStyle(TFlux& f, TObjetTrait* style) {
  if (!style) return f.EcritOctet(0);
  return f.EcritOctet(1) && style->EcritObjet(f);
}

// If the presence byte cannot be read, the held style stays untouched. Otherwise it is dropped
// first, so a 0 byte leaves the cave without that style and any other value reads a new one.
bool LitStyle(TFlux& f, std::unique_ptr<TObjetTrait>& style) {
  uint8_t present = 0;
  if (!f.LitOctet(present)) return false;
  style.reset();
  if (present == 0) return true;
  style = std::make_unique<TObjetTrait>();
  return style->LitObjet(f);
}

}  // namespace

TAnnexeDessinCavite::TAnnexeDessinCavite(survey::TCavite& cavite)
    : Cavite(cavite), LeDessinPlani(std::make_unique<TDonneesDessinBasique>()) {
  // The global section goes in at position 0, so a section 0 exists from construction on.
  LesCoupesLong.CaviteProprio = &Cavite;
  auto globale = std::make_unique<TDonneesCoupeLong>();
  globale->ListeDonneesDessin.TypeDeDessin = foundation::TTypeDeDessin::tddAltiOr;
  globale->DesignCoupe = Msg(IdMsg::ReseauCoupeDeveloppeeGlobale);
  LesCoupesLong.Add(std::move(globale));
  DonneViseesEtCavite();
}

TAnnexeDessinCavite::~TAnnexeDessinCavite() = default;

void TAnnexeDessinCavite::DonneViseesEtCavite() {
  LeDessinPlani->DefViseesDeRef(&Cavite.Visees);
  for (TDonneesCoupeLong* c : LesCoupesLong) {
    c->DefCaviteProprio(&Cavite);
    c->DefViseesDeRef(&Cavite.Visees);
  }
  // LeDessinAltiOr always follows entry 0. The chosen elevation is kept only while it is still in
  // the list; otherwise it falls back to entry 0.
  LeDessinAltiOr = LesCoupesLong.First();
  if (!LeDessinAlti || LesCoupesLong.IndexOf(LeDessinAlti) < 0) LeDessinAlti = LeDessinAltiOr;
  for (TDessinPkTp* s : DessinsPkTp) {
    // Every sketch takes section 0 as its reference elevation.
    s->DessinAltiRef = LeDessinAltiOr;
    s->DefViseesDeRef(&Cavite.Visees);
  }
}

// --- The cave's record and the document --------------------------------------------------------------

bool TAnnexeDessinCavite::EcritStylesCavite(TFlux& f) {
  return EcritStyle(f, MotifAxeCavite.get()) && EcritStyle(f, MotifDimCavite.get());
}

bool TAnnexeDessinCavite::LitStylesCavite(TFlux& f) {
  return LitStyle(f, MotifAxeCavite) && LitStyle(f, MotifDimCavite);
}

bool TAnnexeDessinCavite::EcritDessins(TFlux& f) {
  // CaviteDessinCourante designates this cave while the records are written, through a guard
  // scoped to the call; LitDessins does the same for reading.
  GardeValeur<survey::TCavite*> cavite(ContexteDrawing().Dessin.CaviteDessinCourante, &Cavite);
  return DessinsPkTp.EcritListe(f) && LeDessinPlani->EcritObjet(f) && LesCoupesLong.EcritListe(f);
}

bool TAnnexeDessinCavite::LitDessins(TFlux& f) {
  GardeValeur<survey::TCavite*> cavite(ContexteDrawing().Dessin.CaviteDessinCourante, &Cavite);
  // The previous drawings are discarded before reading, so a failed read leaves partial data, not
  // the old drawings.
  LeDessinPlani = std::make_unique<TDonneesDessinBasique>();
  LesCoupesLong.Clear();
  LeDessinAlti = LeDessinAltiOr = nullptr;
  bool ok = DessinsPkTp.LitListe(f) && LeDessinPlani->LitObjet(f);
  // Sections are read only from level 204 on; an older file leaves the list empty.
  if (ok && foundation::ContexteFoundation().NiveauFichier.VersionFichierLue >= kNiveauCoupesLong) ok = LesCoupesLong.LitListe(f);
  // Runs even after a failed read, so the elevation pointers are rebuilt from the new list rather
  // than left null.
  DonneViseesEtCavite();
  return ok;
}

void TAnnexeDessinCavite::AffecteLeversCroquis() {
  for (TDessinPkTp* s : DessinsPkTp) {
    // A negative index, or an index with no lever behind it, falls back to the default lever.
    const survey::TLever* l = s->indLever < 0 ? nullptr : Cavite.Levers.UnLever(s->indLever);
    s->LeverDeRef = l ? l : survey::LeverParDefaut();
  }
}

// Drops section 1 only when it holds no layout and no drawing, and returns true. Otherwise it
// returns false and changes nothing.
bool TAnnexeDessinCavite::CorrigeCoupesAnciennes() {
  TDonneesCoupeLong* seconde = UneCoupeLong(1);
  if (!seconde || !seconde->MisesEnPageCoupe.Vide() || !seconde->DessinVide()) return false;
  // Nulling the chosen elevation here lets DonneViseesEtCavite reset it to section 0.
  if (LeDessinAlti == seconde) LeDessinAlti = nullptr;
  LesCoupesLong.Delete(1);
  TDonneesCoupeLong* premiere = UneCoupeLong(0);
  if (premiere->DesignCoupe == Msg(IdMsg::ReseauCoupeOrienteeGlobale))
    premiere->DesignCoupe = Msg(IdMsg::ReseauCoupeDeveloppeeGlobale);
  DonneViseesEtCavite();
  return true;
}

bool TAnnexeDessinCavite::EcritConfig(TFlux& f) {
  // Stops at the first failing record, with the plan configuration always first.
  if (!LeDessinPlani->EcritConfig(f)) return false;
  for (TDonneesCoupeLong* c : LesCoupesLong)
    if (!c->EcritConfig(f)) return false;
  return true;
}

bool TAnnexeDessinCavite::LitConfig(TFlux& f, bool coupesDecalees) {
  if (!LeDessinPlani->LitConfig(f)) return false;
  // Documents whose second long section was dropped on reading hold one more
  // configuration, first, for the first section.
  if (coupesDecalees && !LesCoupesLong.Vide() && !LesCoupesLong.First()->LitConfig(f)) return false;
  for (TDonneesCoupeLong* c : LesCoupesLong)
    if (!c->LitConfig(f)) return false;
  return true;
}

// --- Network-wide operations ---------------------------------------------------------------------------

void TAnnexeDessinCavite::ChangeProjection(const std::string& ancien, int32_t ancienFuseau, int32_t nouveauFuseau,
                                           const std::string& nouveau) {
  // Only the plan drawing is reprojected. Its ChangeProjection takes the new projection before its
  // zone, unlike this method's own parameter order.
  LeDessinPlani->ChangeProjection(ancien, ancienFuseau, nouveau, nouveauFuseau);
}

void TAnnexeDessinCavite::ChangeCouleurFiligr(uint32_t ancienne) {
  LeDessinPlani->ChangeCouleurFiligr(ancienne);
  for (TDonneesCoupeLong* c : LesCoupesLong) c->ChangeCouleurFiligr(ancienne);
}

bool TAnnexeDessinCavite::UtiliseMotif(const survey::TMotifDocument* m) {
  // The locks of a used pattern are set on the way.
  auto* motif = const_cast<TObjetMotifdeBase*>(MotifDe(m));
  // A document pattern without a drawing pattern is never reported as used.
  if (!motif) return false;
  // The search stops at the first drawing using the pattern, so the drawings after it are not
  // visited and their locks are not computed.
  if (LeDessinPlani->CalculeVerrousMtf(motif)) return true;
  for (TDonneesCoupeLong* c : LesCoupesLong)
    if (c->CalculeVerrousMtf(motif)) return true;
  for (TDessinPkTp* s : DessinsPkTp) {
    if (s->pktpDessinPlani.CalculVerrousMotifdeBase(motif) || s->pktpDessinAltiOr.CalculVerrousMotifdeBase(motif))
      return true;
    for (auto* liste : {&s->pktpCoupesPlani, &s->pktpCoupesAlti})
      for (TCoupePkTp* c : *liste)
        if (c->CalculVerrousMotifdeBase(motif)) return true;
  }
  return false;
}

void TAnnexeDessinCavite::FusionneMotifs(survey::TMotifDocument* motifGarde, survey::TMotifDocument* motifFusionne) {
  TObjetMotifdeBase* garde = MotifDe(motifGarde);
  TObjetMotifdeBase* fusionne = MotifDe(motifFusionne);
  // Nothing happens when the merged pattern has no drawing pattern. The kept one is passed on as
  // it is, even when null.
  if (!fusionne) return;
  LeDessinPlani->FusionneMotifsdeBase(garde, fusionne);
  const auto& fusionneMep = ContexteDrawing().PortsDonnees.FusionneMotifsMiseEnPage;
  for (TDonneesCoupeLong* c : LesCoupesLong) {
    c->FusionneMotifsdeBase(garde, fusionne);
    // Each section's layouts are merged only once the drawing layer's port has been installed.
    if (fusionneMep)
      for (foundation::TObjetDeListe* m : c->MisesEnPageCoupe) fusionneMep(*m, garde, fusionne);
  }
  for (TDessinPkTp* s : DessinsPkTp) {
    s->pktpDessinPlani.FusionneMotifsdeBase(garde, fusionne);
    s->pktpDessinAltiOr.FusionneMotifsdeBase(garde, fusionne);
    for (auto* liste : {&s->pktpCoupesPlani, &s->pktpCoupesAlti})
      for (TCoupePkTp* c : *liste) c->FusionneMotifsdeBase(garde, fusionne);
  }
}

double TAnnexeDessinCavite::EchelleParDefaut() const {
  // Plan scale 0 with section scales 0 and 500 gives 500. With no positive scale anywhere, the
  // result is -1.
  if (LeDessinPlani->EchelleDessin > 0) return LeDessinPlani->EchelleDessin;
  for (const TDonneesCoupeLong* c : LesCoupesLong)
    if (c->EchelleDessin > 0) return c->EchelleDessin;
  return -1;
}

void TAnnexeDessinCavite::RelogeMotifs(const TRelogeMotifs& reloge) {
  LeDessinPlani->RelogeMotifs(reloge);
  for (TDonneesCoupeLong* c : LesCoupesLong) c->RelogeMotifs(reloge);
  for (TDessinPkTp* s : DessinsPkTp) s->RelogeMotifs(reloge);
}

// --- Survey changes ---------------------------------------------------------------------------------------

void TAnnexeDessinCavite::CalculeDessinPlani() {
  // The outlines are cleared first, so an invalid cave ends with none and no drawing is computed.
  LeDessinPlani->ListePolyGal.Clear();
  if (!Cavite.CaviteValide()) return;
  ContexteDessin& d = ContexteDrawing().Dessin;
  // The plan drawing is placed in plan whatever the window asking for it.
  foundation::GardeTypeDessin plan(foundation::TTypeDeDessin::tddPlani);
  CalculeContoursPlani(Cavite, LeDessinPlani->ListePolyGal);
  GardeIndexVisees index;
  // The cave, its extent and the sections' coefficient stay set for the
  // windows that draw afterwards.
  d.CaviteDessinCourante = &Cavite;
  FixeEtendueDessin(Cavite.XMinCav, Cavite.XMaxCav, Cavite.YMinCav, Cavite.YMaxCav);
  // The plan drawing is computed with its own section coefficient, and the sketches with 1.0
  // before the plan coefficient is set again.
  d.CoeffRelatif = LeDessinPlani->CoeffDessinCoupes;
  LeDessinPlani->CalculeDessin();
  d.CoeffRelatif = 1.0;
  for (TDessinPkTp* s : DessinsPkTp) {
    s->pktpDessinPlani.CalculeDessin();
    for (TCoupePkTp* c : s->pktpCoupesPlani) {
      // Each sketch section is forced to coefficient 1.0 before its points are computed.
      c->LeCoeffDessinCoupe = 1.0;
      c->CalculePoints();
    }
  }
  d.CoeffRelatif = LeDessinPlani->CoeffDessinCoupes;
  d.RecalculeTextes = false;
}

void TAnnexeDessinCavite::EffaceObjetsSansPoints() {
  LeDessinPlani->EffaceObjetsSansPoints();
  for (TDonneesCoupeLong* c : LesCoupesLong) c->EffaceObjetsSansPoints();
  // Entries of deleted shots go; a partial section left without shot goes
  // with them (never the cave's own elevation), from the last.
  for (int i = LesCoupesLong.Count() - 1; i >= 0; --i) {
    TDonneesCoupeLong* c = UneCoupeLong(i);
    // Both values are taken before the test, so MajViseesEffacees runs on every section, including
    // the ones the test keeps.
    const bool vide = c->CoupeVide();
    const bool videe = c->MajViseesEffacees();
    if (c != LeDessinAltiOr && c->Partielle && (vide || videe)) SupprimeCoupeLong(i);
  }
  for (TDessinPkTp* s : DessinsPkTp) {
    s->pktpDessinPlani.EffaceObjetsSansPoints();
    s->pktpDessinAltiOr.EffaceObjetsSansPoints();
    for (auto* liste : {&s->pktpCoupesPlani, &s->pktpCoupesAlti})
      liste->SupprimeSi([](const TCoupePkTp* c) { return !c->ObjetValide(); });
  }
  DessinsPkTp.SupprimeSi([](const TDessinPkTp* s) { return s->EstDessinVide(); });
}

void TAnnexeDessinCavite::SupprimeCoupeLong(int position) {
  TDonneesCoupeLong* c = UneCoupeLong(position);
  // Refused for position 0, for the section held as LeDessinAltiOr, and for a position where no
  // section is found.
  if (!c || position == 0 || c == LeDessinAltiOr) return;
  // The network hears of the deletion while the section is still at its position. A cave outside
  // any network skips the announcement.
  if (Cavite.ReseauProprio) Cavite.ReseauProprio->AnnonceRetraitCoupeLong(&Cavite, position);
  if (LeDessinAlti == c) LeDessinAlti = LeDessinAltiOr;
  LesCoupesLong.Delete(position);
}

void TAnnexeDessinCavite::Nettoie(const survey::TSuppressions& s) {
  LeDessinPlani->Nettoie(s);
  for (TDonneesCoupeLong* c : LesCoupesLong) c->Nettoie(s);
  for (TDessinPkTp* d : DessinsPkTp) d->Nettoie(s);
}

std::vector<std::string> TAnnexeDessinCavite::CoupesAEffacer() const {
  std::vector<std::string> noms;
  // Starts at index 2, so neither the cave's elevation nor the second section is ever proposed.
  for (int i = 2; i < LesCoupesLong.Count(); ++i)
    if (const TDonneesCoupeLong* c = LesCoupesLong.UnObjet(i); c->TesteAEffacer()) noms.push_back(c->DesignCoupe);
  return noms;
}

void TAnnexeDessinCavite::AjouteDessinsCavite(survey::TAnnexeCavite& autre) {
  auto* a = dynamic_cast<TAnnexeDessinCavite*>(&autre);
  // An annex of another kind, or this same annex, leaves both caves untouched.
  if (!a || a == this) return;
  // Plan drawings, and then the two sections 0, are combined through the merged annex's
  // AjouteDessinCavite, the other annex being the object of each call and this one the argument.
  a->LeDessinPlani->AjouteDessinCavite(*LeDessinPlani);
  if (a->LeDessinAltiOr && LeDessinAltiOr) a->LeDessinAltiOr->AjouteDessinCavite(*LeDessinAltiOr);
  TDonneesCoupeLong* premiere = a->LesCoupesLong.First();
  // Every section of the other annex except its first moves, in order, to the end of this list.
  // What remains there is then deleted.
  for (auto& c : a->LesCoupesLong.ExtraitSi([&](const TDonneesCoupeLong* c) { return c != premiere; }))
    LesCoupesLong.Add(std::move(c));
  a->LesCoupesLong.SupprimeSi([](const TDonneesCoupeLong*) { return true; });
  // The other annex is left with no section and null elevation pointers.
  a->LeDessinAltiOr = a->LeDessinAlti = nullptr;
  for (auto& s : a->DessinsPkTp.ExtraitTout()) DessinsPkTp.Add(std::move(s));
  // Relinks the moved sections and sketches to this cave and its shots.
  DonneViseesEtCavite();
}

TAnnexeDessinCavite* AnnexeDessin(const survey::TCavite* cavite) {
  // Null for a null cave or for a cave whose annex is of another kind.
  return cavite ? dynamic_cast<TAnnexeDessinCavite*>(cavite->Annexe.get()) : nullptr;
}

void InstalleAnnexeDessin() {
  survey::ContexteSurvey().Ports.CreeAnnexeCavite = [](survey::TCavite& c) { return std::make_unique<TAnnexeDessinCavite>(c); };
}

}  // namespace drawing
