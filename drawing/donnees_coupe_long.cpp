/*
 * Keeps a long section's list of shot entries in step with the survey and with its drawing, and
 * reads and writes that list. Each TViseeCoupe pairs a shot pointer with a direction;
 * TDonneesCoupeLong holds these in ViseesCoupe and, when Partielle, mirrors their shots into
 * viseesPropres_, which DefViseesDeRef hands to the drawing base as reference shots.
 * MajListeViseesDeRef pushes each entry's direction back onto its shot's SensDessinCoupeOr, so it
 * has to run again after entries are rebuilt or pruned. Reading follows the level held in the
 * shared foundation context, and entries left without a shot are dropped both after reading and
 * before writing. The free functions build copies of a section and prune entries whose shot or
 * cave is gone.
 */
#include "drawing/donnees_coupe_long.h"

#include <unordered_map>
#include <unordered_set>

#include "drawing/contexte_dessin.h"
#include "drawing/ports_dessin.h"
#include "foundation/niveau_fichier.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/contexte_reseau.h"
#include "survey/reseau.h"
#include "survey/suppressions.h"
#include "survey/visee.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"
#include "survey/contexte_survey.h"

namespace drawing {

using foundation::TFlux;

namespace {

constexpr int32_t kNiveauIndexCavite = 509;
constexpr int32_t kNiveauEntreeIgnoree = 507;
constexpr int32_t kNiveauSens = 220;
constexpr int32_t kNiveauCoupeLong = 204;

// Read at each call from the shared foundation context, so every record in one read takes its
// layout from the same level.
int32_t Niveau() { return foundation::ContexteFoundation().NiveauFichier.VersionFichierLue; }

// Stands for the page layouts while no page-layout module is installed: it
// reads and writes nothing, so only sections without layout are read.
class TMiseEnPageAbsente : public foundation::TObjetDeListe {
 public:
  bool EcritObjet(TFlux&) override { return false; }
  bool LitObjet(TFlux&) override { return false; }
};

// When the port holds no class, TMiseEnPageAbsente is used, so MisesEnPageCoupe always has a class
// to create its items with.
foundation::TClassObjetDeListe ClasseMisesEnPage() {
  const foundation::TClassObjetDeListe c = ContexteDrawing().PortsDonnees.ClasseMiseEnPage;
  return c ? c : foundation::ClasseDe<TMiseEnPageAbsente>();
}

}  // namespace

// --- Entries ------------------------------------------------------------------------------------------

bool TViseeCoupe::EcritObjet(TFlux& f) {
  InitES(f);
  // A missing shot is written as -1 in both indices.
  EcrisInteger(UneVisee ? UneVisee->IndexCavDeLaVis : -1);
  EcrisInteger(UneVisee ? UneVisee->IndexFichier : -1);
  return EcrisOctet(static_cast<uint8_t>(SensVisee));
}

bool TViseeCoupe::LitObjet(TFlux& f) {
  const int32_t niveau = Niveau();
  int32_t cavite = -1, visee = -1, ignore = 0;
  uint8_t sens = 0;
  InitES(f);
  // Before level 509 the record holds no cave index: the entry belongs to the cave being read, the
  // last shot list read so far, e.g. 3 lists read gives cave 2.
  if (niveau >= kNiveauIndexCavite)
    LisInteger(cavite);
  else
    cavite = static_cast<int32_t>(survey::ContexteSurvey().LectureReseau.ListesViseesLues.size()) - 1;
  LisInteger(visee);
  // Only exactly level 507 holds the extra Int32; it is read to keep the stream aligned, then
  // discarded.
  if (niveau == kNiveauEntreeIgnoree) LisInteger(ignore);
  // Only the direction byte's read decides the result; the integer reads above are not checked.
  if (!LisOctet(sens)) return false;
  // From level 220 the byte is a signed direction, e.g. 0xFF gives -1; before, it is a boolean
  // where nonzero gives -1 and zero gives 1.
  SensVisee = niveau >= kNiveauSens ? static_cast<int8_t>(sens) : (sens != 0 ? -1 : 1);
  // An entry whose UneVisee comes back null is dropped by TDonneesCoupeLong::LitObjet once the
  // whole list is read.
  UneVisee = survey::ViseeLue(cavite, visee);
  return true;
}

// --- Long sections ----------------------------------------------------------------------------------

TDonneesCoupeLong::TDonneesCoupeLong() : MisesEnPageCoupe(ClasseMisesEnPage()) {}

TDonneesCoupeLong::~TDonneesCoupeLong() = default;

// When UnObjet yields no entry, nullptr is returned; SensViseeCoupe gives 0 in the same case.
survey::TVisee* TDonneesCoupeLong::LaViseeCoupe(int i) const {
  const TViseeCoupe* e = ViseesCoupe.UnObjet(i);
  return e ? e->UneVisee : nullptr;
}

int8_t TDonneesCoupeLong::SensViseeCoupe(int i) const {
  const TViseeCoupe* e = ViseesCoupe.UnObjet(i);
  return e ? e->SensVisee : 0;
}

// Linear scan comparing pointers; a null shot never matches, even against an entry with no shot.
bool TDonneesCoupeLong::ViseeExiste(const survey::TVisee* UneVisee) const {
  if (!UneVisee) return false;
  for (const TViseeCoupe* e : ViseesCoupe)
    if (e->UneVisee == UneVisee) return true;
  return false;
}

void TDonneesCoupeLong::AjouteViseeCoupe(survey::TVisee* vVisee) {
  auto e = std::make_unique<TViseeCoupe>();
  e->UneVisee = vVisee;
  // Only the low byte is kept and reinterpreted as signed, e.g. 255 becomes -1 and 2 stays 2; a
  // null shot gets direction 1.
  e->SensVisee = vVisee ? static_cast<int8_t>(static_cast<uint8_t>(vVisee->SensDessinCoupeOr & 0xFF)) : 1;
  ViseesCoupe.Add(std::move(e));
}

// Copies just the shot pointer and direction into a new entry, so the source entry stays owned by
// its own list.
void TDonneesCoupeLong::TransfereViseeCoupe(const TViseeCoupe& vViseeCoupe) {
  auto e = std::make_unique<TViseeCoupe>();
  e->UneVisee = vViseeCoupe.UneVisee;
  e->SensVisee = vViseeCoupe.SensVisee;
  ViseesCoupe.Add(std::move(e));
}

void TDonneesCoupeLong::MajListeViseesCoupe(const survey::TListeDeVisees& Visees) {
  // A partial section keeps its chosen entries and only refreshes their directions; Visees is
  // ignored.
  if (Partielle) {
    for (TViseeCoupe* e : ViseesCoupe)
      if (e->UneVisee) e->SensVisee = static_cast<int8_t>(static_cast<uint8_t>(e->UneVisee->SensDessinCoupeOr & 0xFF));
    return;
  }
  // A whole section rebuilds its entries from scratch, so any entry added by hand is lost and
  // shots drawn forwards get none.
  ViseesCoupe.Clear();
  for (survey::TVisee* v : Visees)
    if (v->SensDessinCoupeOr != 1) AjouteViseeCoupe(v);
}

void TDonneesCoupeLong::GenereListeCavitesCoupe() {
  ListeCavitesCoupe.clear();
  // vues keeps each cave once while the vector keeps first-seen order; e.g. entries of caves A, B,
  // A give [A, B], after the owner for a whole section, which is then not repeated.
  std::unordered_set<const survey::TCavite*> vues;
  auto ajoute = [&](survey::TCavite* c) {
    if (c && vues.insert(c).second) ListeCavitesCoupe.push_back(c);
  };
  if (!Partielle) ajoute(CavProprio);
  for (const TViseeCoupe* e : ViseesCoupe)
    if (e->UneVisee) ajoute(e->UneVisee->CavDeLaVis);
}

void TDonneesCoupeLong::NettoieAutresCav(const survey::TCavite* vCav) {
  // A null shot does not count as another cave's, so its entry and points are left as they are.
  auto autre = [vCav](const survey::TVisee* v) { return v && v->CavDeLaVis != vCav; };
  ViseesCoupe.SupprimeSi([&](const TViseeCoupe* e) { return autre(e->UneVisee); });
  ListeDonneesDessin.PourTousObjets([&](TObjetDonneesBasique& o) {
    for (TPointDessin* p : o.Points)
      if (autre(p->VisRefDessin)) p->VisRefDessin = nullptr;
  });
  for (TDonneesCoupe* c : ListeCoupes)
    for (TPointDessin* p : {c->PointDeCoupe.get(), c->PointPosition.get()})
      if (autre(p->VisRefDessin)) p->VisRefDessin = nullptr;
  // Rebuilds the partial reference list so it no longer holds the shots whose entries were dropped
  // above.
  RafraichitViseesPropres();
}

bool TDonneesCoupeLong::CoupeVide() const {
  if (!Partielle) return false;
  for (const TViseeCoupe* e : ViseesCoupe)
    if (e->UneVisee && !e->UneVisee->AEffacer) return false;
  return true;
}

bool TDonneesCoupeLong::TesteAEffacer() const {
  if (!Partielle) return false;
  for (const TViseeCoupe* e : ViseesCoupe)
    if (!e->UneVisee || !e->UneVisee->AEffacer) return false;
  return true;
}

bool TDonneesCoupeLong::MajViseesEffacees() {
  ViseesCoupe.SupprimeSi([](const TViseeCoupe* e) { return e->UneVisee && e->UneVisee->AEffacer; });
  RafraichitViseesPropres();
  // A whole section never reports itself empty here, even with no entries left.
  return Partielle && ViseesCoupe.Vide();
}

void TDonneesCoupeLong::DefViseesDeRef(TViseesDeRef visees) {
  // The own list is passed by address, so later RafraichitViseesPropres updates reach the drawing
  // without calling this again.
  TDonneesDessinBasique::DefViseesDeRef(Partielle ? TViseesDeRef(&viseesPropres_) : visees);
  // The shots read from a file are drawn forwards until their sections
  // give them their stored directions back.
  MajListeViseesDeRef();
}

void TDonneesCoupeLong::MajListeViseesDeRef() {
  // Cleared only for a partial section; a whole section's reference shots belong to the caller and
  // are not touched.
  if (Partielle) viseesPropres_.Visees.clear();
  for (const TViseeCoupe* e : ViseesCoupe) {
    if (!e->UneVisee) continue;
    if (Partielle) viseesPropres_.Add(e->UneVisee);
    // Runs for whole sections too, writing each entry's stored direction back onto its shot.
    e->UneVisee->SensDessinCoupeOr = e->SensVisee;
  }
}

void TDonneesCoupeLong::RafraichitViseesPropres() {
  if (!Partielle) return;
  viseesPropres_.Visees.clear();
  for (const TViseeCoupe* e : ViseesCoupe)
    if (e->UneVisee) viseesPropres_.Add(e->UneVisee);
}

void TDonneesCoupeLong::Nettoie(const survey::TSuppressions& s) {
  TDonneesDessinBasique::Nettoie(s);
  // With no shot removed, the entries and own list stay as they are.
  if (s.Visees().empty()) return;
  ViseesCoupe.SupprimeSi([&](const TViseeCoupe* e) { return s.ViseeSupprimee(e->UneVisee); });
  // Filters viseesPropres_ directly, so the partial reference list loses removed shots without a
  // full refresh.
  std::erase_if(viseesPropres_.Visees, [&](const survey::TVisee* v) { return s.ViseeSupprimee(v); });
}

bool TDonneesCoupeLong::EcritObjet(TFlux& f) {
  if (!TDonneesDessinBasique::EcritObjet(f)) return false;
  // Entries whose shot is gone are not written.
  ViseesCoupe.SupprimeSi([](const TViseeCoupe* e) { return !e->UneVisee; });
  const bool ok = f.EcritBoolean(Partielle) && ViseesCoupe.EcritListe(f) && foundation::EcritChaineA(f, DesignCoupe) &&
                  MisesEnPageCoupe.EcritListe(f);
  return ResultObjet = ok;
}

bool TDonneesCoupeLong::LitObjet(TFlux& f) {
  if (!TDonneesDessinBasique::LitObjet(f)) return false;
  // Records older than level 204 end after the drawing; the section keeps the values it already
  // had.
  if (Niveau() < kNiveauCoupeLong) return ResultObjet = true;
  bool ok = f.LitBoolean(Partielle) && ViseesCoupe.LitListe(f);
  // An entry naming a shot that the document does not hold is dropped.
  ViseesCoupe.SupprimeSi([](const TViseeCoupe* e) { return !e->UneVisee; });
  ok = ok && foundation::LitChaineA(f, DesignCoupe) && MisesEnPageCoupe.LitListe(f);
  return ResultObjet = ok;
}

// --- The list of a cave ------------------------------------------------------------------------

TDonneesCoupeLong* TListeDonneesCoupe::AjouteDonneeCoupe(foundation::TTypeDeDessin vTypeDessin, TViseesDeRef vVisees,
                                                         bool vPartielle, const std::string& vDesignCoupe) {
  // Partielle and CavProprio are set before DefViseesDeRef, which picks the own list or the given
  // shots from Partielle.
  auto c = std::make_unique<TDonneesCoupeLong>();
  c->Partielle = vPartielle;
  c->ListeDonneesDessin.TypeDeDessin = vTypeDessin;
  c->CavProprio = CaviteProprio;
  c->DefViseesDeRef(vVisees);
  c->DesignCoupe = vDesignCoupe;
  return Add(std::move(c));
}

// --- Copies ------------------------------------------------------------------------------------------

namespace {

// Copies settings only: no entries, owner, reference shots or drawing.
std::unique_ptr<TDonneesCoupeLong> MemesReglages(const TDonneesCoupeLong& coupe) {
  auto c = std::make_unique<TDonneesCoupeLong>();
  c->Partielle = coupe.Partielle;
  c->DesignCoupe = coupe.DesignCoupe;
  c->ListeDonneesDessin.TypeDeDessin = coupe.TypeDeDessin();
  c->AngleCoupeProj = coupe.AngleCoupeProj;
  c->EchelleDessin = coupe.EchelleDessin;
  return c;
}

}  // namespace

std::unique_ptr<TDonneesCoupeLong> CopieCoupeLongEquiv(const TDonneesCoupeLong& coupe) {
  auto c = MemesReglages(coupe);
  for (const TViseeCoupe* e : coupe.ViseesCoupe) {
    // Entries without a shot or whose shot has no ViseeEquiv are skipped, so the copy may hold
    // fewer entries.
    if (!e->UneVisee || !e->UneVisee->ViseeEquiv) continue;
    TViseeCoupe copie;
    copie.UneVisee = e->UneVisee->ViseeEquiv;
    copie.SensVisee = e->SensVisee;
    c->TransfereViseeCoupe(copie);
  }
  return c;
}

std::unique_ptr<TDonneesCoupeLong> DupliqueCoupeLong(TDonneesCoupeLong& coupe) {
  auto c = MemesReglages(coupe);
  c->CavProprio = coupe.CavProprio;
  // Entries are copied before DefViseesDeRef, so a partial copy builds its own reference list from
  // them and their directions are reapplied.
  for (const TViseeCoupe* e : coupe.ViseesCoupe) c->TransfereViseeCoupe(*e);
  // The copy draws on the same shots.
  c->DefViseesDeRef(coupe.ViseesDeRef());
  coupe.CopieDessinVersNouveau(*c);
  return c;
}

void NettoieViseesCoupeLong(TDonneesCoupeLong& coupe) {
  // The caves of the network: those of the owner's network, else of the open
  // document, else the owner alone.
  const foundation::TListeFichier<survey::TCavite>* cavites = nullptr;
  if (coupe.CavProprio && coupe.CavProprio->CavitesReseau)
    cavites = coupe.CavProprio->CavitesReseau;
  else if (survey::ContexteSurvey().Document.ReseauCourant)
    cavites = &survey::ContexteSurvey().Document.ReseauCourant->Cavites;
  std::unordered_set<const survey::TCavite*> presentes;
  // With no cave list and no owner, presentes stays empty and the next step drops every entry.
  if (cavites)
    for (const survey::TCavite* c : *cavites) presentes.insert(c);
  else if (coupe.CavProprio)
    presentes.insert(coupe.CavProprio);
  // A shot whose cave is gone is never looked into.
  coupe.ViseesCoupe.SupprimeSi([&](const TViseeCoupe* e) {
    return !e->UneVisee || !e->UneVisee->CavDeLaVis || !presentes.count(e->UneVisee->CavDeLaVis);
  });
  // Each cave's shot set is filled once, on first meeting that cave; later entries of the same
  // cave reuse it.
  std::unordered_map<const survey::TCavite*, std::unordered_set<const survey::TVisee*>> visees;
  for (const TViseeCoupe* e : coupe.ViseesCoupe) {
    // The pruning above left only entries with both a shot and a cave, so neither pointer is null
    // here.
    const survey::TCavite* c = e->UneVisee->CavDeLaVis;
    if (visees.count(c)) continue;
    auto& ensemble = visees[c];
    for (const survey::TVisee* v : c->Visees) ensemble.insert(v);
  }
  coupe.ViseesCoupe.SupprimeSi(
      [&](const TViseeCoupe* e) { return !visees[e->UneVisee->CavDeLaVis].count(e->UneVisee); });
  // The surviving entries' directions go back onto their shots, and a partial section's reference
  // list is rebuilt from them.
  coupe.MajListeViseesDeRef();
}

}  // namespace drawing
