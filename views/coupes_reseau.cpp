/*
 * Implements the cut guard. Coupe adds a substitute station, redirects one end of a shot to it and
 * pushes the cut onto coupes_. Defait removes one cut's substitute. Retablit, RetablitTout and the
 * destructor unwind the cuts through it. cavitesModifiees_ collects the caves waiting for
 * ReGenereListePoints until ReGenereCavites empties it. positions_ and rattachements_ are a
 * snapshot taken once, before the first cut. Every undo path calls AvantRetablissement before the
 * first Defait, so that nothing still shows a substitute when it is freed.
 */
#include "views/coupes_reseau.h"

#include <algorithm>
#include <memory>

#include "drawing/contexte_dessin.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/contexte_survey.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/suppressions.h"
#include "survey/visee.h"
#include "views/calcul_document.h"

namespace views {

using drawing::GardeValeur;
using survey::TCavite;
using survey::TPointSpeleo;

namespace {

// The suffix of a substitute's name.
constexpr const char* SuffixeSubstitut = " (Bis)";

}  // namespace

GardeCoupes::GardeCoupes(survey::TReseau* reseau) : reseau_(reseau) {}

GardeCoupes::~GardeCoupes() {
  if (coupes_.empty()) return;
  // No computation here (nothing may leave a destructor): what the
  // computations stored comes back as it was before the first cut.
  GardeValeur<bool> modifie(survey::ContexteSurvey().Document.DocumentModifie,
                           survey::ContexteSurvey().Document.DocumentModifie);
  if (AvantRetablissement) AvantRetablissement();
  // Latest first, as in RetablitTout.
  while (!coupes_.empty()) {
    const TDuoPoints d = coupes_.back();
    coupes_.pop_back();
    Defait(d);
  }
  RestaureRattachements();
  ReGenereCavites();
  // Rewrites the coordinates saved before the first cut, and the attachment kinds once more.
  RestaureEtatCalcule();
}

// Linear search; the first cut whose shot is v wins.
int GardeCoupes::CoupeDeVisee(const survey::TVisee* v) const {
  for (size_t i = 0; i < coupes_.size(); ++i)
    if (coupes_[i].ViseePoint == v) return static_cast<int>(i);
  return -1;
}

void GardeCoupes::Modifiee(TCavite* c) {
  // Null is ignored and a cave is listed once, however often it is cut.
  if (c && std::find(cavitesModifiees_.begin(), cavitesModifiees_.end(), c) == cavitesModifiees_.end())
    cavitesModifiees_.push_back(c);
}

void GardeCoupes::SauveEtatCalcule() {
  // A non-empty snapshot means an earlier cut already saved the state before any cut.
  if (!reseau_ || !positions_.empty()) return;
  for (TCavite* c : reseau_->Cavites) {
    for (survey::TGalerie* g : c->Galeries)
      for (TPointSpeleo* p : g->Points) positions_.push_back({p, p->X, p->Y, p->Z, p->Slh});
    for (survey::TVisee* v : c->Visees) rattachements_.push_back({v, v->TypeRattachement});
  }
}

void GardeCoupes::RestaureEtatCalcule() const {
  for (const Position& p : positions_) {
    p.Point->X = p.X;
    p.Point->Y = p.Y;
    p.Point->Z = p.Z;
    p.Point->Slh = p.Slh;
  }
  RestaureRattachements();
}

void GardeCoupes::RestaureRattachements() const {
  for (const Rattachement& r : rattachements_) r.Visee->TypeRattachement = r.Type;
}

void GardeCoupes::OublieRattachements(TCavite* c) {
  if (!c) return;
  for (survey::TVisee* v : c->Visees) v->TypeRattachement = 0;
}

const TDuoPoints* GardeCoupes::Coupe(survey::TVisee& v, TPointSpeleo& reel, bool associe) {
  // A shot with no end at reel cannot be cut there, and one with both ends at reel leaves no way
  // to tell which end moves.
  if ((v.PointStation != &reel && v.PointVise != &reel) || (v.PointStation == &reel && v.PointVise == &reel))
    return nullptr;
  TCavite* c = v.CavDeLaVis;
  survey::TGalerie* g = v.GalDeLaVis();
  // A shot without a gallery, or with one of another cave, uses reel's gallery.
  if (!g || g->CaviteRef != c) g = reel.GalduPt;
  if (!c || !g) return nullptr;
  GardeValeur<bool> modifie(survey::ContexteSurvey().Document.DocumentModifie,
                           survey::ContexteSurvey().Document.DocumentModifie);
  // Taken before the substitute exists, so it holds the coordinates of the uncut network only.
  SauveEtatCalcule();
  auto s = std::make_unique<TPointSpeleo>();
  s->TypePoint = survey::PointSubstitut;
  s->DesignPTopo = reel.DesignPTopo + SuffixeSubstitut;
  s->X = reel.X;
  s->Y = reel.Y;
  s->Z = reel.Z;
  s->Slh = reel.Slh;
  s->GalduPt = g;
  if (associe) s->PtBoucleAsso = &reel;
  // The gallery takes ownership; the raw pointer stays valid until Defait frees the substitute.
  TPointSpeleo* substitut = g->Points.Add(std::move(s));
  v.RemplaceExtremite(&reel, substitut);
  coupes_.push_back({&reel, substitut, &v, c});
  Modifiee(c);
  OublieRattachements(c);
  // Points into coupes_: the next cut or any undo may move or remove it.
  return &coupes_.back();
}

void GardeCoupes::Defait(const TDuoPoints& d) {
  // The substitute may have moved to another cave since the cut; the recorded cave is used only
  // when it is found in none.
  TCavite* c = TCavite::CaviteDuPoint(d.PtVirtuel);
  if (!c) c = d.CavitPt;
  survey::TGalerie* g = d.PtVirtuel->GalduPt;
  // Every reference to the substitute, wherever it lies now, goes to the
  // real station; the substitute leaves its gallery and is freed.
  survey::TSuppressions s;
  s.AjoutePoint(d.PtVirtuel, d.PtReel);
  // The substitute is replaced by the real station everywhere it is referenced.
  c->SupprimePoints(s);
  // A gallery made of the substitute alone goes with it.
  if (g && g->Points.Vide()) {
    TCavite* proprio = g->CaviteRef ? g->CaviteRef : c;
    if (proprio->LaGalerieActive == g) proprio->LaGalerieActive = nullptr;
    proprio->Galeries.SupprimeSi([g](const survey::TGalerie* x) { return x == g; });
    // A removed active gallery gives way to the cave's last one.
    if (!proprio->LaGalerieActive) proprio->LaGalerieActive = proprio->Galeries.Last();
  }
  Modifiee(c);
  // Both caves are marked because the substitute may have left the cut cave.
  Modifiee(d.CavitPt);
}

void GardeCoupes::Retablit(size_t i) {
  // An index out of range is ignored.
  if (i >= coupes_.size()) return;
  GardeValeur<bool> modifie(survey::ContexteSurvey().Document.DocumentModifie,
                           survey::ContexteSurvey().Document.DocumentModifie);
  if (AvantRetablissement) AvantRetablissement();
  const TDuoPoints d = coupes_[i];
  // Later cuts move down by one: undoing cut 1 of three makes the former cut 2 become cut 1.
  coupes_.erase(coupes_.begin() + static_cast<std::ptrdiff_t>(i));
  Defait(d);
  // The last cut gone, the shots have their own attachment kinds again.
  if (coupes_.empty())
    RestaureRattachements();
  else
    OublieRattachements(d.CavitPt);
  ReGenereCavites();
}

void GardeCoupes::ReGenereCavites() {
  GardeValeur<bool> modifie(survey::ContexteSurvey().Document.DocumentModifie,
                           survey::ContexteSurvey().Document.DocumentModifie);
  // Taken and cleared first, so a cave marked again during regeneration waits for the next call.
  const std::vector<TCavite*> cavites = std::move(cavitesModifiees_);
  cavitesModifiees_.clear();
  for (TCavite* c : cavites) c->ReGenereListePoints(false);
}

void GardeCoupes::RetablitTout() {
  // Nothing recorded: no callback and no computation.
  if (coupes_.empty() && cavitesModifiees_.empty() && rattachements_.empty()) return;
  GardeValeur<bool> modifie(survey::ContexteSurvey().Document.DocumentModifie,
                           survey::ContexteSurvey().Document.DocumentModifie);
  if (!coupes_.empty() && AvantRetablissement) AvantRetablissement();
  // The latest first: each cut finds the stations as it left them.
  while (!coupes_.empty()) {
    const TDuoPoints d = coupes_.back();
    coupes_.pop_back();
    Defait(d);
  }
  // The shots' own attachment kinds, before the walk that reads them.
  RestaureRattachements();
  ReGenereCavites();
  // With no network, the snapshot stays and the coordinates are not recomputed.
  if (!reseau_) return;
  // The coordinates saved before the first cut come back unless the
  // computation gives them.
  struct Restaure {
    const GardeCoupes& garde;
    bool fait = false;
    ~Restaure() {
      if (!fait) garde.RestaureEtatCalcule();
    }
  } restaure{*this};
  DocumentCalcule(*reseau_);
  restaure.fait = true;
  // Emptied only after a successful computation, so the next cut takes a fresh snapshot.
  positions_.clear();
  rattachements_.clear();
}

}  // namespace views
