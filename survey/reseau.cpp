/*
 * Implements the network document: building and tearing down its parts, holding its caves,
 * converting its coordinate system, keeping trip lists and adjustments consistent after deletions,
 * and writing SVG identifiers and an XML listing. Much of the work goes through the process-wide
 * contexts of ContexteSurvey(): the constructor publishes the network, its operator and instrument
 * lists and its parts there through Active, and the destructor withdraws them. Teardown follows a
 * fixed order: the registered forget routines run first, then the context pointers are cleared,
 * and then owned objects are freed with the ones that refer to others going first. Station
 * numbering before a write and the projection and merge ports installed for the survey model are
 * also here.
 */
#include "survey/reseau.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/codage.h"
#include "foundation/utilitaires.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "projections/services.h"
#include "survey/annexe_minimale.h"
#include "survey/arbre_galeries.h"
#include "survey/contexte_document.h"
#include "survey/contexte_reseau.h"
#include "survey/listes_document.h"
#include "survey/rapport_calcul.h"
#include "survey/contexte_survey.h"
#include "survey/textes_windows1252.h"

namespace survey {

using foundation::IdMsg;
using foundation::Msg;

namespace {

// Creation order of the parts. Each part is stored at the index of its own genre, so this order
// only decides which part is built first.
constexpr std::array<TGenrePartie, NombrePartiesReseau> Genres = {
    TGenrePartie::BibliothequeMotifs, TGenrePartie::Cartes, TGenrePartie::Bouclages, TGenrePartie::MisesEnPagePlan};

}  // namespace

// --- Life -----------------------------------------------------------------------------------------

TReseau::TReseau() {
  // Every slot of Parties is filled here, which is why Active and the part loops below can
  // dereference them.
  for (TGenrePartie g : Genres) Parties[static_cast<size_t>(g)] = CreePartie(g, *this);
  Active();
}

TReseau::~TReseau() {
  // Whatever the upper folders keep pointing into the network goes first,
  // while all of it is still there.
  OublieReseau(*this);
  // The computation's state refers to stations: it goes next.
  OublieCalculReseau();
  // Each pointer is cleared only while it still names this network's object. If another network
  // became current in the meantime, its registration stays in place.
  ContexteDocument& doc = ContexteSurvey().Document;
  if (doc.ReseauCourant == this) doc.ReseauCourant = nullptr;
  ContexteListesDocument& listes = ContexteSurvey().ListesDocument;
  if (listes.Operateurs == &ListeOperateurs) listes.Operateurs = nullptr;
  if (listes.Instruments == &ListeInstruments) listes.Instruments = nullptr;
  ContexteLectureReseau& lecture = ContexteSurvey().LectureReseau;
  // Drops this network's shot lists and caves from the reading context, so no pointer into caves
  // freed below remains there.
  for (TCavite* c : Cavites) {
    auto& lues = lecture.ListesViseesLues;
    lues.erase(std::remove(lues.begin(), lues.end(), &c->Visees), lues.end());
    if (lecture.CaviteEnLecture == c) lecture.CaviteEnLecture = nullptr;
  }
  // The trip index is non-owning and points into caves, so it is emptied before DetruitCavites
  // frees them.
  ListeDesLevers.clear();
  // What refers to stations and shots goes before them; what refers to
  // patterns before the library.
  Parties[static_cast<size_t>(TGenrePartie::Bouclages)].reset();
  // Stored adjustments refer to stations, so they go after the loops but before the caves that own
  // those stations.
  Compensations.Clear();
  DetruitCavites(Cavites);
  Parties[static_cast<size_t>(TGenrePartie::Cartes)].reset();
  Parties[static_cast<size_t>(TGenrePartie::MisesEnPagePlan)].reset();
  Parties[static_cast<size_t>(TGenrePartie::BibliothequeMotifs)].reset();
}

// Sets the process-wide current network and lists, then lets each part publish itself. Parties are
// assumed non-null, as the constructor guarantees.
void TReseau::Active() {
  ContexteSurvey().Document.ReseauCourant = this;
  ContexteSurvey().ListesDocument.Operateurs = &ListeOperateurs;
  ContexteSurvey().ListesDocument.Instruments = &ListeInstruments;
  for (const auto& p : Parties) p->Active();
}

// Compares addresses only, with a linear scan over the caves.
bool TReseau::DetientCavite(const TCavite* cavite) const {
  if (!cavite) return false;
  for (const TCavite* c : Cavites)
    if (c == cavite) return true;
  return false;
}

// Checks both the cave's own station list and every gallery's stations, so a station found in
// either one counts.
bool TReseau::DetientPoint(const TPointSpeleo* point) const {
  if (!point) return false;
  for (const TCavite* c : Cavites) {
    if (c->ListePoints.Contient(point)) return true;
    for (const TGalerie* g : c->Galeries)
      if (g->Points.Contient(point)) return true;
  }
  return false;
}

// A null pattern or a missing library answers false before the library is asked.
bool TReseau::DetientMotif(const TMotifDocument* motif) const {
  const auto& bibliotheque = Parties[static_cast<size_t>(TGenrePartie::BibliothequeMotifs)];
  return motif && bibliotheque && bibliotheque->DetientMotif(motif);
}

namespace {

// Filled while the program starts (before main), read only afterwards; kept
// until the process ends, so that a network freed while the statics go
// still finds it.
std::vector<TOubliReseau>& Oublis() {
  // Allocated once and never deleted, so the routines stay reachable even during static
  // destruction.
  static auto* oublis = new std::vector<TOubliReseau>;  // outside the contexts: what every network runs as it goes
  return *oublis;
}

}  // namespace

// Always returns true, so that a call can initialise a constant at static-initialisation time.
bool InscritOubliReseau(TOubliReseau routine) {
  Oublis().push_back(std::move(routine));
  return true;
}

void OublieReseau(const TReseau& reseau) {
  for (const TOubliReseau& o : Oublis()) o(reseau);
}

// --- Caves ------------------------------------------------------------------------------------------

void TReseau::VerifieSansCaviteTemporaire() const {
  // Only a temporary cave actually present in Cavites raises the error; a pointer left set to a
  // cave outside the list passes.
  if (CaviteTemporaire && Cavites.IndexOf(CaviteTemporaire) >= 0)
    throw std::logic_error("le réseau tient une cavité temporaire : il ne peut être ni calculé ni écrit");
}

// The back-pointers and the AssureAnnexe preparation happen before the list takes ownership, so
// the cave is complete when it becomes visible in Cavites.
TCavite* TReseau::AjouteCavite(std::unique_ptr<TCavite> cavite) {
  cavite->ReseauProprio = this;
  cavite->CavitesReseau = &Cavites;
  AssureAnnexe(*cavite);
  return Cavites.Add(std::move(cavite));
}

// The position is taken while the cave is still listed, so parts can adjust their per-position
// data. A cave not in the network, or a null part, triggers nothing.
void TReseau::AnnonceRetraitCavite(const TCavite* cavite, const TCavite* heritiere) {
  const int32_t position = Cavites.IndexOf(cavite);
  if (position < 0) return;
  for (auto& p : Parties)
    if (p) p->CaviteRetiree(*this, position, heritiere);
}

void TReseau::AnnonceRetraitCoupeLong(const TCavite* cavite, int32_t coupe) {
  const int32_t position = Cavites.IndexOf(cavite);
  if (position < 0) return;
  for (auto& p : Parties)
    if (p) p->CoupeLongRetiree(*this, position, coupe);
}

// Announces the removal before Remove, while the cave's position is still valid for the parts.
void TReseau::RetireCavite(TCavite* cavite) {
  AnnonceRetraitCavite(cavite, nullptr);
  Cavites.Remove(cavite);
}

// Acts only on an empty network, which keeps the surface cave at position 0.
void TReseau::CreeCaviteSurface() {
  if (!Cavites.Vide()) return;
  auto c = std::make_unique<TCavite>();
  c->NomCavite = Msg(IdMsg::ReseauNomSurface);
  c->EstSurface = true;
  c->AjouteGalerie(Msg(IdMsg::ReseauPointsDeSurface));
  LaCaviteActive = AjouteCavite(std::move(c));
}

// Returns null when the first cave is not the surface or has no gallery.
TListedePoints* TReseau::LesPointsSurface() const {
  const TCavite* s = Cavites.First();
  if (!s || !s->EstSurface) return nullptr;
  TGalerie* g = s->Galeries.First();
  return g ? &g->Points : nullptr;
}

TPointSpeleo* TReseau::LePointSurface(int i) const {
  const TListedePoints* l = LesPointsSurface();
  return l ? l->Item(i) : nullptr;
}

// The surface is ensured first, so a new cave lands at position 1 or later. premiere is read
// before the add: a count of 1 means only the surface exists, so on an empty network the first
// cave's name also becomes the network name when Nom is empty.
bool TReseau::CreeCavite() {
  CreeCaviteSurface();
  const auto nom = DemandeNom(Msg(IdMsg::ReseauSaisieNomCavite), Msg(IdMsg::ReseauNomDeLaCavite), "");
  if (!nom) return false;
  auto c = std::make_unique<TCavite>();
  c->NomCavite = *nom;
  const bool premiere = Cavites.Count() == 1;
  LaCaviteActive = AjouteCavite(std::move(c));
  if (premiere && Nom.empty()) Nom = *nom;
  return true;
}

// With fewer than two caves (the surface alone, or none), the active cave becomes the first one
// (or null) and the list stays empty.
int TReseau::AfficheListeCavites(TListeCavites& liste, bool vueDessin) {
  liste.clear();
  if (Cavites.Count() < 2) {
    LaCaviteActive = Cavites.First();
    return -1;
  }
  std::vector<std::pair<std::string, TCavite*>> cles;
  // Starts at 1 to leave out the surface. In a drawing view, a cave is skipped when it has no end
  // station or is not to be drawn.
  for (int i = 1; i < Cavites.Count(); ++i) {
    TCavite* c = Cavites.UnObjet(i);
    if (vueDessin && (!c->LePoint(c->IndexFinCavite()) || !c->Adessiner)) continue;
    cles.emplace_back(foundation::EnMajuscules(c->NomCavite), c);
  }
  // Sorts on upper-cased names; the stable sort keeps caves with equal keys in network order.
  std::stable_sort(cles.begin(), cles.end(),
                   [](const auto& a, const auto& b) { return foundation::CompareNomsPoints(a.first, b.first) < 0; });
  if (!LaCaviteActive) {
    const int32_t rappel = ContexteSurvey().Document.CaviteRappelee;
    // The recalled position is used only when it falls in 1..Count-1; otherwise the last cave is
    // used. Example: with 3 caves and a recalled value of 5, cave 2 becomes active.
    LaCaviteActive = rappel >= 1 && rappel < Cavites.Count() ? Cavites.UnObjet(rappel) : Cavites.Last();
  }
  // Stays -1 when the active cave was filtered out of a drawing view.
  int active = -1;
  for (const auto& [cle, c] : cles) {
    if (c == LaCaviteActive) active = static_cast<int>(liste.size());
    liste.emplace_back(c->NomCavite, c);
  }
  return active;
}

// --- Coordinate system ------------------------------------------------------------------------------

std::string TReseau::ProjectStr() const {
  if (Projection.empty()) return Msg(IdMsg::ReseauCoordonneesIndependantes);
  // Example: projection P with zone 3 gives P, followed by the zone separator message, then "3";
  // zones of 0 or less are left out.
  if (NumFuseau > 0) return Projection + Msg(IdMsg::ReseauTiretFuseau) + foundation::EntierEnStr(NumFuseau);
  return Projection;
}

void TReseau::ChercheParamsProj() {
  // An empty projection and "UTM" keep no catalogue lines; any other name copies what the
  // catalogue lookup returns.
  if (Projection.empty() || Projection == "UTM") {
    ParamsEllipsoide.clear();
    ParamsDatum.clear();
    ParamsProjection.clear();
    return;
  }
  const projections::TParamsProj p = projections::ChercheParamsProj(Projection);
  ParamsEllipsoide = p.Ellipsoide;
  ParamsDatum = p.Datum;
  ParamsProjection = p.Projection;
}

void TReseau::ChargeParamsProj() {
  if (Projection.empty()) return;
  projections::ChargeParamsProj(Projection, projections::TParamsProj{ParamsEllipsoide, ParamsDatum, ParamsProjection});
}

void TReseau::TransformePointTopo(bool enKm, const std::string& systeme, foundation::TPointTopo& point,
                                  int32_t zone) const {
  // The kilometre scaling applies even when no conversion follows. Example: 12.5 becomes 12500.
  if (enKm) {
    point.X *= 1000;
    point.Y *= 1000;
  }
  if (systeme.empty() || Projection.empty() || (systeme == Projection && zone == NumFuseau)) return;
  // The target system (the network's) is named first, then the source, as in the other conversion
  // calls of this file.
  projections::ChangeProjectionPoint(Projection, NumFuseau, systeme, zone, point);
}

// Only X and Y pass through the conversion, without kilometre scaling; the station's other fields
// are untouched.
void TReseau::TransformePointSurface(TPointSpeleo& point, const std::string& systeme, int32_t zone) const {
  foundation::TPointTopo p;
  p.X = point.X;
  p.Y = point.Y;
  TransformePointTopo(false, systeme, p, zone);
  point.X = p.X;
  point.Y = p.Y;
}

void TReseau::TransformeObjetTopo(bool enKm, const std::string& systeme, foundation::TObjetTopo& objet,
                                  int32_t zone) const {
  foundation::TPointTopo p;
  p.X = objet.X;
  p.Y = objet.Y;
  TransformePointTopo(enKm, systeme, p, zone);
  objet.X = p.X;
  objet.Y = p.Y;
}

namespace {

// A point of the document in the old system: the first surface point, else
// the first computed entrance of a cave.
bool PointSonde(const TReseau& r, foundation::TPointTopo& sonde) {
  // Rejects null stations and non-finite coordinates, so the probe is always a usable point.
  auto prend = [&](const TPointSpeleo* p) {
    if (!p || !std::isfinite(p->X) || !std::isfinite(p->Y)) return false;
    sonde.X = p->X;
    sonde.Y = p->Y;
    return true;
  };
  if (const TListedePoints* surface = r.LesPointsSurface())
    for (const TPointSpeleo* p : *surface)
      if (prend(p)) return true;
  for (const TCavite* c : r.Cavites)
    if (!c->EstSurface && prend(c->LEntree())) return true;
  return false;
}

}  // namespace

bool TReseau::ChangementProjectionPossible(const std::string& ancien, int32_t ancienFuseau, int32_t nouveauFuseau,
                                           const std::string& nouveau) const {
  // Both names must be found in the catalogue with a non-negative index; the first one that is not
  // found is reported and stops the check.
  auto& dialogues = platform::Dialogs::Current();
  for (const std::string* nom : {&ancien, &nouveau}) {
    int index = -1;
    bool multiple = false;
    if (!projections::ChercheProjection(*nom, index, multiple) || index < 0) {
      dialogues.ShowMessage(platform::MessageKind::Error,
                            foundation::RemplaceMarques(Msg(IdMsg::ReseauProjectionInconnue), {*nom}));
      return false;
    }
  }
  // With no usable probe point the change is allowed. The converted probe is thrown away, since
  // the test only checks that a conversion succeeds.
  foundation::TPointTopo sonde;
  if (PointSonde(*this, sonde) &&
      projections::ChangeProjectionPoint(nouveau, nouveauFuseau, ancien, ancienFuseau, sonde) != projections::CodeFait) {
    dialogues.ShowMessage(platform::MessageKind::Error,
                          foundation::RemplaceMarques(Msg(IdMsg::ReseauConversionImpossible), {ancien, nouveau}));
    return false;
  }
  return true;
}

bool TReseau::ChangeProjection(const std::string& ancien, int32_t ancienFuseau, int32_t nouveauFuseau,
                               const std::string& nouveau) {
  // Independent coordinates on either side, or the same system: nothing to
  // convert.
  if (ancien.empty() || nouveau.empty() || (ancien == nouveau && ancienFuseau == nouveauFuseau)) return true;
  // The whole check runs before anything is converted, so a refusal leaves every object in the old
  // system.
  if (!ChangementProjectionPossible(ancien, ancienFuseau, nouveauFuseau, nouveau)) return false;
  if (TListedePoints* surface = LesPointsSurface())
    TPointsSurface(*surface).ChangeProjection(ancien, ancienFuseau, nouveauFuseau, nouveau);
  Partie(TGenrePartie::MisesEnPagePlan).ChangeProjection(ancien, ancienFuseau, nouveauFuseau, nouveau);
  for (TCavite* c : Cavites) {
    if (c->Annexe) c->Annexe->ChangeProjection(ancien, ancienFuseau, nouveauFuseau, nouveau);
    c->CalageDigitPlani.ChangeProjectionCalage(ancien, ancienFuseau, nouveau, nouveauFuseau);
  }
  Partie(TGenrePartie::Cartes).ChangeProjection(ancien, ancienFuseau, nouveauFuseau, nouveau);
  return true;
}

// --- Trips, deletions, merges ------------------------------------------------------------------------

void TReseau::CreeListeLevers() {
  // Every flag is reset first, so only the operators and instruments reached below end up marked
  // as used.
  for (TOperateur* o : ListeOperateurs) o->Utilise = false;
  for (TInstrument* i : ListeInstruments) i->Utilise = false;
  ListeDesLevers.clear();
  for (TCavite* c : Cavites)
    for (TLever* l : c->Levers) {
      ListeDesLevers.push_back(l);
      for (TOperateur* o : l->Operateurs)
        if (o) o->Utilise = true;
      // The three instrument slots of a trip; empty slots are skipped.
      for (TInstrument* i : {l->InstrumentAz, l->InstrumentP, l->InstrumentL})
        if (i) i->Utilise = true;
    }
  // Every station the galleries own, whether or not the cave's derived
  // station list is current: an operator named only by an observation is in
  // use and must not be deleted as unused.
  for (TCavite* c : Cavites)
    for (TGalerie* g : c->Galeries)
      for (TPointSpeleo* p : g->Points)
        for (TTypeDObs* obs : p->SuiteObs)
          for (TOperateur* o : obs->Observateurs)
            if (o) o->Utilise = true;
}

void TReseau::NettoieLiensSupprimes() {
  // Walks backwards because SupprimeCompensation deletes at i and shifts later entries down. An
  // adjustment goes when either of its end stations is marked.
  for (int i = Compensations.Count() - 1; i >= 0; --i) {
    TCompens* c = Compensations.UnObjet(i);
    const bool debut = c->PtDebut && c->PtDebut->PtAEffacer;
    if (!debut && (!c->PtFin || !c->PtFin->PtAEffacer)) continue;
    SupprimeCompensation(i);
  }
  if (!LaCaviteActive) return;
  // The bound is inclusive of IndexFinCavite. Only the active cave's loop partners are cleared.
  for (int i = 0; i <= LaCaviteActive->IndexFinCavite(); ++i) {
    TPointSpeleo* p = LaCaviteActive->LePoint(i);
    if (p && p->PtBoucleAsso && p->PtBoucleAsso->PtAEffacer) p->PtBoucleAsso = nullptr;
  }
}

// Returns quietly for a position with no adjustment. Shot and splay-shot pointers to its values
// are cleared before Delete frees them.
void TReseau::SupprimeCompensation(int i) {
  TCompens* c = Compensations.UnObjet(i);
  if (!c) return;
  // No shot keeps the corrections of an adjustment that goes.
  if (const TValeurCompens* valeur = c->Valeur.get())
    for (TCavite* cav : Cavites)
      for (TVisee* v : cav->Visees) {
        if (v->CoeffsCompens == valeur) v->CoeffsCompens = nullptr;
        for (TViseeHabi* h : v->ViseesHabi)
          if (h->CoeffsCompens == valeur) h->CoeffsCompens = nullptr;
      }
  Compensations.Delete(i);
  // Keeps DerCompens on the same entry. Example: DerCompens 4, deleting 2 or 4 gives 3, while
  // deleting 5 leaves 4.
  if (i <= DerCompens) --DerCompens;
}

bool TReseau::SupprimeVisee(TVisee* visee) {
  TCavite* c = LaCaviteActive;
  if (!c || !c->SupprimeVisee(visee, true)) return false;
  // NettoieLiensSupprimes reads PtAEffacer on the marked stations, so it must run after the shots
  // go but before EffacePointsMarques frees those stations.
  c->EffaceViseesSupprimees();
  NettoieLiensSupprimes();
  c->EffacePointsMarques();
  return true;
}

bool TReseau::SupprimeViseesSuivantes(TVisee* visee) {
  TCavite* c = LaCaviteActive;
  if (!c || !c->SupprimeViseesSuivantes(visee)) return false;
  c->EffaceViseesSupprimees();
  NettoieLiensSupprimes();
  c->EffacePointsMarques();
  return true;
}

std::vector<TCavite*> TReseau::CavitesFusionnables() const {
  std::unordered_set<const TCavite*> trouvees;
  const TCavite* active = LaCaviteActive;
  // The surface flag and position 0 are both excluded, along with the active cave itself.
  auto candidate = [&](const TCavite* c) {
    if (c && c != active && !c->EstSurface && c != Cavites.First()) trouvees.insert(c);
  };
  if (active) {
    // Looks in both directions: active stations pointing to other caves, then other caves'
    // stations pointing into the active cave. The set removes repeats, and the result is then
    // listed in network order.
    for (const TGalerie* g : active->Galeries)
      for (const TPointSpeleo* p : g->Points)
        if (p->PtBoucleAsso) candidate(TCavite::CaviteDuPoint(p->PtBoucleAsso));
    for (const TCavite* c : Cavites) {
      if (c == active) continue;
      for (const TGalerie* g : c->Galeries)
        for (const TPointSpeleo* p : g->Points)
          if (p->PtBoucleAsso && TCavite::CaviteDuPoint(p->PtBoucleAsso) == active) candidate(c);
    }
  }
  std::vector<TCavite*> liste;
  for (TCavite* c : Cavites)
    if (trouvees.count(c)) liste.push_back(c);
  return liste;
}

bool TReseau::FusionneCavites() {
  const std::vector<TCavite*> liste = CavitesFusionnables();
  if (liste.empty()) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information, Msg(IdMsg::ReseauPasDeFusion));
    return false;
  }
  const auto& fusion = ContexteSurvey().Fabriques.FusionneCavites;
  // The merge is the factory installed by InstallePortsReseau; without one the answer is false.
  return fusion ? fusion(*this, liste) : false;
}

// --- Patterns ------------------------------------------------------------------------------------------

bool TReseau::UtiliseMotif(const TMotifDocument* motif, TUsageMotif usage) {
  switch (usage) {
    case TUsageMotif::DessinsCavites:
      for (TCavite* c : Cavites)
        if (c->Annexe && c->Annexe->UtiliseMotif(motif)) return true;
      return false;
    case TUsageMotif::FlecheNord:
      return Partie(TGenrePartie::MisesEnPagePlan).UtiliseMotif(motif);
    case TUsageMotif::SymboleSurface:
      if (const TListedePoints* s = LesPointsSurface())
        for (const TPointSpeleo* p : *s)
          if (p->CategorieSurface == motif) return true;
      return false;
    case TUsageMotif::Aucun:
      break;
  }
  return false;
}

void TReseau::FusionneMotifsDeBase(TMotifDocument* garde, TMotifDocument* fusionne) {
  Partie(TGenrePartie::BibliothequeMotifs).ReprendRoleFonte(garde, fusionne);
  Partie(TGenrePartie::MisesEnPagePlan).FusionneMotifs(garde, fusionne);
  for (TCavite* c : Cavites)
    if (c->Annexe) c->Annexe->FusionneMotifs(garde, fusionne);
}

void TReseau::FusionneFlecheN(TMotifDocument* garde, TMotifDocument* fusionne) {
  Partie(TGenrePartie::MisesEnPagePlan).FusionneFlecheN(garde, fusionne);
}

void TReseau::FusionneMotifsSurface(TMotifDocument* garde, TMotifDocument* fusionne) {
  if (TListedePoints* s = LesPointsSurface())
    for (TPointSpeleo* p : *s)
      if (p->CategorieSurface == fusionne) p->CategorieSurface = garde;
}

void TReseau::ChangeCouleurFiligr(uint32_t ancienne) {
  for (TCavite* c : Cavites)
    if (c->Annexe) c->Annexe->ChangeCouleurFiligr(ancienne);
}

void TReseau::LieSymbolesSurface() {
  const TPartieReseau& bibliotheque = Partie(TGenrePartie::BibliothequeMotifs);
  // Walks the process-wide station index, not only the surface list; stations with a negative
  // vCatPt are left unchanged.
  for (TPointSpeleo* p : ContexteSurvey().PointsReseau.ListePointsReseau)
    if (p && p->vCatPt >= 0) p->CategorieSurface = bibliotheque.SymboleSurface(p->vCatPt);
}

// --- SVG identifiers and the XML listing -----------------------------------------------------------

int32_t TReseau::DerIdCavSvg() const {
  // Returns one past the highest cave identifier, and 0 when there are no caves or none has an
  // identifier yet. Example: ids 0, 3 and -1 give 4.
  int32_t m = -1;
  for (const TCavite* c : Cavites) m = std::max(m, c->idCavSvg);
  return m + 1;
}

// Caves marked -1 receive identifiers after the current maximum, in cave order; within each cave,
// unassigned galleries are numbered the same way from DerIdGalSvg.
void TReseau::MajIdSvg() {
  int32_t suivant = DerIdCavSvg();
  for (TCavite* c : Cavites) {
    if (c->idCavSvg == -1) c->idCavSvg = suivant++;
    int32_t galerie = c->DerIdGalSvg();
    for (TGalerie* g : c->Galeries)
      if (g->idGalSvg == -1) g->idGalSvg = galerie++;
  }
}

namespace {

// Any byte of 0x20 or more is copied unchanged, including the high bytes of multibyte UTF-8.
// Control bytes other than tab, newline and carriage return are dropped.
std::string EchappeXml(const std::string& s) {
  std::string r;
  for (char ch : s) {
    switch (ch) {
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '&': r += "&amp;"; break;
      case '"': r += "&quot;"; break;
      case '\'': r += "&apos;"; break;
      case '\t':
      case '\n':
      case '\r': r += ch; break;
      default:
        // Other control characters have no place in XML 1.0.
        if (static_cast<unsigned char>(ch) >= 0x20) r += ch;
    }
  }
  return r;
}

std::string Identifiant(int32_t n) { return foundation::ReelEnStrZeros(n, 4, 0); }

// The element of every gallery hanging, directly or not, from gallery 0 of
// the computation order, each inside the element of the gallery it hangs
// from.
void XmlGaleries(const TCavite& c, int profondeur, std::string& xml) {
  if (c.Galeries.Vide()) return;
  const TArbreGaleries arbre(c);
  // The walk visits each gallery twice: on entry it opens the element and writes its name, on
  // leaving it closes the element. The indentation is two spaces per level.
  arbre.Parcourt(arbre.Racine(), profondeur, [&](const TArbreGaleries::Etape& e) {
    const std::string marge(static_cast<size_t>(2 * e.Niveau), ' ');
    if (!e.Entree) {
      xml += marge + "</galerie>\n";
      return;
    }
    const TGalerie* g = c.UneGalerie(e.Galerie);
    xml += marge + "<galerie id=\"" + Identifiant(c.idCavSvg) + "_" + Identifiant(g->idGalSvg) + "\">\n";
    xml += marge + "  <nom>" + EchappeXml(g->NomGalerie) + "</nom>\n";
  });
}

}  // namespace

bool TReseau::CreeXmlCavites(const std::string& dossier) {
  // Identifiers are assigned first, so every id written is a real one rather than -1.
  MajIdSvg();
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Reseau>\n";
  // Position 0, the surface, is not listed.
  for (int i = 1; i < Cavites.Count(); ++i) {
    const TCavite& c = *Cavites.UnObjet(i);
    xml += "  <cavite id=\"" + Identifiant(c.idCavSvg) + "\">\n";
    xml += "    <nom>" + EchappeXml(c.NomCavite) + "</nom>\n";
    XmlGaleries(c, 2, xml);
    xml += "  </cavite>\n";
  }
  xml += "</Reseau>\n";
  // The file name is fixed, so each call replaces the previous listing in that folder.
  const std::string chemin = (dossier.empty() ? platform::CurrentFolder() : dossier) + "/Test.XML";
  return platform::WriteFileAtomic(chemin, xml);
}

// --- Numbering and ports ------------------------------------------------------------------------------

void NumeroteStationsEcriture(const foundation::TListeFichier<TCavite>& cavites) {
  for (TCavite* c : cavites) {
    // Virtual points are removed only from caves holding a station with a negative TypePoint.
    bool virtuels = false;
    for (const TGalerie* g : c->Galeries)
      for (const TPointSpeleo* p : g->Points) virtuels = virtuels || p->TypePoint < 0;
    if (!virtuels) continue;
    c->SupprimeTousPointsEntreeVirtuels();
    c->SupprimePointsVirtuels();
  }
  auto& index = ContexteSurvey().PointsReseau.ListePointsReseau;
  index.clear();
  for (const TCavite* c : cavites)
    for (const TGalerie* g : c->Galeries)
      for (TPointSpeleo* p : g->Points) {
        // A station's IndiceReseau equals its index position. Example: galleries with 3 and 2
        // stations get 0–2 and 3–4.
        p->IndiceReseau = static_cast<int32_t>(index.size());
        index.push_back(p);
      }
}

void InstallePortsReseau() {
  ContexteSurvey().Ports.ChangeProjectionPoint = [](double& x, double& y, const std::string& ancien, int32_t ancienFuseau,
                                     int32_t nouveauFuseau, const std::string& nouveau) {
    foundation::TPointTopo p;
    p.X = x;
    p.Y = y;
    // On a failed conversion, x and y are left as they were.
    if (projections::ChangeProjectionPoint(nouveau, nouveauFuseau, ancien, ancienFuseau, p) == projections::CodeFait) {
      x = p.X;
      y = p.Y;
    }
  };
  ContexteSurvey().Ports.ConversionProjection = [](const std::string& ancien, int32_t ancienFuseau, int32_t nouveauFuseau,
                                    const std::string& nouveau) -> std::function<void(double&, double&)> {
    // Shared ownership keeps the grid conversion alive for as long as any copy of the returned
    // function exists.
    auto conversion = std::make_shared<projections::TConversionGrille>(ancien, ancienFuseau, nouveau, nouveauFuseau);
    // An empty function tells the caller that the conversion could not be set up.
    if (conversion->Code() != projections::CodeFait) return {};
    return [conversion](double& x, double& y) { conversion->Convertit(x, y); };
  };
  ContexteSurvey().Ports.TransformePointSurface = [](TPointSpeleo& p, const std::string& systeme, int32_t zone) {
    // Does nothing when no network is current.
    if (const TReseau* r = ContexteSurvey().Document.ReseauCourant) r->TransformePointSurface(p, systeme, zone);
  };
  // The cave merge is the active cave's, which asks through its ports.
  ContexteSurvey().Fabriques.FusionneCavites = [](TReseau& r, const std::vector<TCavite*>& cavites) {
    return r.LaCaviteActive && r.LaCaviteActive->ChoisitEtFusionneCavites(cavites);
  };
}

}  // namespace survey
