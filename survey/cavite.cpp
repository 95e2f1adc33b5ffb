#include "survey/cavite.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/codage.h"
#include "foundation/niveau_fichier.h"
#include "foundation/utilitaires.h"
#include "platform/dialogs.h"
#include "survey/contexte_document.h"
#include "survey/profondeurs_lues.h"
#include "survey/rapport_calcul.h"
#include "foundation/contexte_foundation.h"
#include "survey/contexte_survey.h"

namespace survey {

using foundation::IdMsg;
using foundation::Msg;
using foundation::TFlux;

namespace {

constexpr int32_t kNiveauIdSvg = 503;

// The others keep their order; one pass over the list (a station's list is
// short and usually holds x).
template <class T>
[[gnu::always_inline]] inline void RetireTous(std::vector<T*>& liste, const T* x) {
  T** d = liste.data();
  const size_t n = liste.size();
  size_t k = 0;
  for (size_t i = 0; i < n; ++i)
    if (d[i] != x) d[k++] = d[i];
  liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(k), liste.end());
}

template <class T>
bool Contient(const std::vector<T*>& liste, const T* x) {
  return std::find(liste.begin(), liste.end(), x) != liste.end();
}

// Sign of the difference of two angles taken in ten-thousandths of a radian.
int CompareAngles(double a, double b) {
  const int32_t d = foundation::Arrondi((a - b) * 10000);
  return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

// Whether the shot goes to the next name depends only on its two names, so
// it is found at most once per shot and sort rather than at each comparison.
bool Incrementee(const TCleParcours& c) {
  if (c.incrementee < 0) c.incrementee = c.v->Incrementee() ? 1 : 0;
  return c.incrementee == 1;
}

TCleParcours CleParcours(TVisee* v) { return {v, v->PtCalc, v->AngleTri, v->CodeTri, -1}; }

// Order of the shots leaving a station during the walk: side and attachment
// shots first, then continuations (the one to the next name first), then the
// shots into other galleries; within a class by turn angle.
[[gnu::always_inline]] inline int CompareViseesParcours(const TCleParcours& a, const TCleParcours& b) {
  if (a.CodeTri != b.CodeTri) return a.CodeTri < b.CodeTri ? -1 : 1;
  if (a.CodeTri != 1) return CompareAngles(a.AngleTri, b.AngleTri);
  const bool ia = Incrementee(a);
  const bool ib = Incrementee(b);
  if (ia && !ib) return -1;
  if (ib && !ia) return 1;
  if (ia && ib) return 0;
  const std::string_view na = a.fin ? std::string_view(a.fin->DesignPTopo) : std::string_view();
  const std::string_view nb = b.fin ? std::string_view(b.fin->DesignPTopo) : std::string_view();
  const int d = na.compare(nb);
  return d < 0 ? -1 : (d == 0 ? 0 : 1);
}

// The shots of a station in walk order, equal ones kept in their order: a
// station has a few shots, which an insertion sort orders without the
// buffer a stable sort allocates at each of the walk's 100,000 stations.
// Many shots (a hub station) go to the stable sort.  Returns whether two
// neighbours of the sorted list rank equal: their order, and so the walk,
// then depends on the order the shots came in.
bool TrieParcours(std::vector<TCleParcours>& t) {
  if (t.size() < 2) return false;
  auto avant = [](const TCleParcours& a, const TCleParcours& b) { return CompareViseesParcours(a, b) < 0; };
  if (t.size() > 16) {
    std::stable_sort(t.begin(), t.end(), avant);
  } else {
    for (size_t i = 1; i < t.size(); ++i) {
      const TCleParcours x = t[i];
      size_t j = i;
      for (; j > 0 && avant(x, t[j - 1]); --j) t[j] = t[j - 1];
      t[j] = x;
    }
  }
  for (size_t i = 1; i < t.size(); ++i)
    if (CompareViseesParcours(t[i - 1], t[i]) == 0) return true;
  return false;
}

// A surface point reached by a cave's walk through one of its shots keeps that
// shot among its shots when it forgets how it was reached, so that every shot
// ending on it stays known to it (and is told when the point is freed).
void GardeViseeArrivee(TPointSpeleo* p) {
  if (p->ViseeAvant && !Contient(p->LstVis, p->ViseeAvant)) p->LstVis.push_back(p->ViseeAvant);
}

// Stable sort of stations by upper-cased name in the order of CompareNomsPoints.
void TrieParNom(std::vector<TPointSpeleo*>& points) {
  std::vector<std::pair<std::string, TPointSpeleo*>> cles;
  cles.reserve(points.size());
  for (TPointSpeleo* p : points) cles.emplace_back(foundation::EnMajuscules(p->DesignPTopo), p);
  std::stable_sort(cles.begin(), cles.end(),
                   [](const auto& a, const auto& b) { return foundation::CompareNomsPoints(a.first, b.first) < 0; });
  for (size_t i = 0; i < cles.size(); ++i) points[i] = cles[i].second;
}

}  // namespace

// --- Life -------------------------------------------------------------------------------

TCavite::TCavite() {
  Visees.CaviteProprio = this;
  if (ContexteSurvey().Ports.CreeAnnexeCavite) Annexe = ContexteSurvey().Ports.CreeAnnexeCavite(*this);
}

TCavite::~TCavite() {
  ContexteDocument& doc = ContexteSurvey().Document;
  if (doc.LeverCourant && Levers.IndexOf(doc.LeverCourant) >= 0) doc.LeverCourant = nullptr;
  Annexe.reset();
  ListePoints.Clear();
  ListeEntrees.Clear();
  Visees.Clear();
  Galeries.Clear();
  Levers.Clear();
}

// --- Record ---------------------------------------------------------------------------------

TListedePoints* TCavite::PointsSurfaceReseau() const {
  if (!CavitesReseau) return nullptr;
  const TCavite* surface = CavitesReseau->First();
  if (!surface || !surface->EstSurface) return nullptr;
  TGalerie* g = surface->Galeries.First();
  return g ? &g->Points : nullptr;
}

bool TCavite::EcritObjet(TFlux& f) {
  InitES(f);
  EcrisTexte(NomCavite);
  if (!ResultObjet) return false;
  if (!Levers.EcritListe(f) || !Galeries.EcritListe(f)) return ResultObjet = false;
  if (Annexe) {
    if (!Annexe->EcritStylesCavite(f)) return ResultObjet = false;
  } else if (!f.EcritOctet(0) || !f.EcritOctet(0)) {
    return ResultObjet = false;
  }
  const TListedePoints* surface = PointsSurfaceReseau();
  const int32_t entree = surface && EntreeSelectee ? surface->IndexOf(EntreeSelectee) : -1;
  EcrisInteger(entree, true);
  return EcrisInteger(idCavSvg);
}

bool TCavite::LitObjet(TFlux& f) {
  InitES(f);
  LisTexte(NomCavite);
  if (!ResultObjet) return false;
  if (!Levers.LitListe(f) || !Galeries.LitListe(f)) return ResultObjet = false;
  for (TGalerie* g : Galeries) g->CaviteRef = this;
  if (Annexe) {
    if (!Annexe->LitStylesCavite(f)) return ResultObjet = false;
  } else {
    // Without the drawing subsystem a style record cannot be read past.
    uint8_t axe = 1, dim = 1;
    if (!f.LitOctet(axe) || axe != 0 || !f.LitOctet(dim) || dim != 0) return ResultObjet = false;
  }
  LisInteger(IndexEntreeSelecte, true);
  if (foundation::ContexteFoundation().NiveauFichier.VersionFichierLue >= kNiveauIdSvg) return LisInteger(idCavSvg);
  idCavSvg = -1;
  return ResultObjet;
}

void TCavite::AffecteEntreeStockee() {
  const TListedePoints* surface = PointsSurfaceReseau();
  if (surface && IndexEntreeSelecte >= 0 && IndexEntreeSelecte < surface->Count())
    EntreeSelectee = surface->Item(IndexEntreeSelecte);
}

int TCavite::AffecteLeversVisees() {
  int absents = 0;
  for (TVisee* v : Visees) {
    const TLever* l = Levers.UnLever(v->indLever);
    if (!l) {
      l = LeverParDefaut();
      ++absents;
    }
    v->LeLever = l;
    for (TViseeHabi* h : v->ViseesHabi) h->LeLever = l;
    if (v->SaisieTopoFil) ATopofil = true;
  }
  if (absents > 0)
    platform::Dialogs::Current().ShowMessage(
        platform::MessageKind::Warning,
        foundation::RemplaceMarques(Msg(IdMsg::ViseesLeverAbsent), {NomCavite, foundation::EntierEnStr(absents)}));
  return absents;
}

// --- Lookups ----------------------------------------------------------------------------------

TPointSpeleo* TCavite::LEntree() const {
  const TVisee* v = Visees.First();
  return v ? v->PtOrigCalc : nullptr;
}

bool TCavite::EntreePlacee() const {
  const TPointSpeleo* e = LEntree();
  return e && e->PlaceSurLaGrille();
}

TVisee* TCavite::LaViseeImprimee(int i) const {
  return (i < 0 || static_cast<size_t>(i) >= ListeViseesImprimees.size()) ? nullptr
                                                                         : ListeViseesImprimees[static_cast<size_t>(i)];
}

TVisee* TCavite::PremiereViseeGalActive() const {
  return LaGalerieActive ? LaGalerieActive->PremiereVisee() : Visees.First();
}

TVisee* TCavite::DerniereViseeGalActive() const {
  if (!LaGalerieActive) return Visees.Last();
  return LaGalerieActive->ViseesDeLaGal.empty() ? nullptr : LaGalerieActive->ViseesDeLaGal.back();
}

TGalerie* TCavite::AjouteGalerie(const std::string& NomGal) {
  auto g = std::make_unique<TGalerie>();
  g->NomGalerie = Galeries.Vide() && NomGal.empty() ? Msg(IdMsg::GalerieDEntree) : NomGal;
  g->CaviteRef = this;
  LaGalerieActive = Galeries.Add(std::move(g));
  return LaGalerieActive;
}

void TCavite::NettoieLevers() {
  std::unordered_set<const TLever*> utilises;
  for (const TVisee* v : Visees)
    if (v->LeLever) utilises.insert(v->LeLever);
  TSuppressions s;
  for (TLever* l : Levers)
    if (!utilises.count(l)) s.AjouteLever(l);
  SupprimePoints(s);
}

void TCavite::InitStatsLevers() {
  NettoieLevers();
  // Every trip of the cave starts empty; a trip without shot keeps no end.
  // Shots under the default trip (shared, never changed) count for none.
  std::unordered_map<const TLever*, TLever*> propres;
  for (TLever* l : Levers) {
    l->PointDeb = l->PointFin = nullptr;
    l->LongLevee = l->LongExclue = 0;
    l->NbVisees = 0;
    propres.emplace(l, l);
  }
  for (TVisee* v : Visees) {
    const auto trouve = propres.find(v->LeLever);
    if (trouve == propres.end()) continue;
    TLever* l = trouve->second;
    if (!l->PointDeb) l->PointDeb = v->PtOrigCalc;
    l->PointFin = v->PtCalc;
    (v->EstExclue() ? l->LongExclue : l->LongLevee) += v->LCalc;
    ++l->NbVisees;
  }
}

TCavite* TCavite::CaviteDuPoint(const TPointSpeleo* p) { return p && p->GalduPt ? p->GalduPt->CaviteRef : nullptr; }

int32_t TCavite::DerIdGalSvg() const {
  int32_t m = -1;
  for (const TGalerie* g : Galeries) m = std::max(m, g->idGalSvg);
  return m + 1;
}

void TCavite::CreeListeEntreesCalculees(int n) {
  ListeEntreesCalculees.Clear();
  if (TPointSpeleo* p = EntreesCalcul.Item(n)) ListeEntreesCalculees.Add(p);
  for (int i = 0; i < EntreesCalcul.Count(); ++i)
    if (i != n) ListeEntreesCalculees.Add(EntreesCalcul.Item(i));
}

// --- Marks ------------------------------------------------------------------------------------

void TCavite::DemarquePoints() {
  for (TPointSpeleo* p : ListeEntrees) p->Marque = false;
  for (TPointSpeleo* p : ListePoints) p->Marque = false;
}

TPointSpeleo* TCavite::MarquePoints(TPointSpeleo* p) {
  while (p && p->ViseeAvant && !p->Marque) {
    p->Marque = true;
    p = p->ViseeAvant->PtOrigCalc;
  }
  return p;
}

void TCavite::MarquePointsDependants(TPointSpeleo* p) {
  DemarquePoints();
  if (!p) return;
  p->Marque = true;
  for (const TVisee* v : Visees) {
    if (v->PointStation == p && v->PointVise) v->PointVise->Marque = true;
    if (v->PointVise == p && v->PointStation) v->PointStation->Marque = true;
  }
}

void TCavite::DemarqueVisees() { Visees.DemarqueTous(); }

void TCavite::MarqueVisees(TVisee* v) {
  DemarqueVisees();
  const int debut = Visees.IndexOf(v);
  if (debut < 0) return;
  v->Marque = true;
  for (int i = debut + 1; i < Visees.Count(); ++i) {
    TVisee* s = Visees.UnObjet(i);
    const TVisee* avant = s->ViseePreced();
    if (avant && avant->Marque) s->Marque = true;
  }
}

void TCavite::MarqueEffacement(TVisee* v, bool effacer) {
  if (!v) return;
  v->AEffacer = effacer;
  for (int i = std::max(v->IndexCav + 1, 0); i < Visees.Count(); ++i) {
    TVisee* s = Visees.UnObjet(i);
    if (const TVisee* avant = s->ViseePreced()) s->AEffacer = avant->AEffacer;
  }
}

bool TCavite::EstPointDeBoucle(TPointSpeleo* p) {
  DemarquePoints();
  TVisee* v = p ? p->ViseeAvant : nullptr;
  bool boucle = false;
  if (v) {
    MarqueVisees(v);
    for (TVisee* s : Visees) {
      if (!s->Marque) continue;
      if (s->PtCalc) s->PtCalc->Marque = true;
      if (s != v && s->PtOrigCalc) s->PtOrigCalc->Marque = true;
    }
    // Up through the previous shots; the walk order bounds the climb.
    const TVisee* w = v;
    for (int pas = 0; w && pas <= Visees.Count(); ++pas) {
      if (w->PtOrigCalc && w->PtOrigCalc->Marque) {
        boucle = true;
        break;
      }
      w = w->ViseePreced();
    }
  }
  DemarquePoints();
  DemarqueVisees();
  return boucle;
}

// --- Regeneration -----------------------------------------------------------------------------

bool TCavite::ReGenereListePoints(bool vInit) {
  TAvertissementsCalcul avertissements;
  const bool rattachee = ReGenereListePoints(vInit, avertissements);
  SignaleAvertissements(avertissements);
  return rattachee;
}

bool TCavite::ReGenereListePoints(bool vInit, TAvertissementsCalcul& avertissements) {
  RemetPointsAZero();
  if (EstSurface) {
    ClasseParNomPointsSurface();
    PointsVirtuelsModifies = false;
    return true;
  }
  // Within a network computation the walk notes whether the survey alone
  // decided it (the walks of one computation, below).
  TBilanParcours bilan;
  TBilanParcours* note = ContexteSurvey().Calcul.CalculEnCours > 0 ? &bilan : nullptr;
  bilanParcours_ = {};
  const size_t avertissementsAvant = avertissements.size();
  TViseesPropres propres;
  propres.Prepare(Visees, PointsSurfaceReseau());
  RetireViseesDesPointsSurface(propres);
  const bool viseesCompletes = RemetViseesAZero();
  AccrocheViseesAuxPoints(propres);
  const bool orphelins = RetirePointsSansVisee();
  PrepareEntrees();
  ParcourtDepuisEntrees(propres, avertissements, note);
  if (vInit && AViseeNonRattachee()) return false;
  NumeroteVisees();
  const bool pointsAtteints = ClassePointsEtGaleries();
  RangeViseesParGalerie();
  PointsVirtuelsModifies = false;
  if (note) {
    bilan.Valide = true;
    bilan.Net = !orphelins && avertissements.size() == avertissementsAvant &&
                ParcoursNet(propres, viseesCompletes, pointsAtteints);
    bilanParcours_ = std::move(bilan);
  }
  return true;
}

bool TCavite::ParcoursNet(const TViseesPropres& propres, bool viseesCompletes, bool pointsAtteints) const {
  // The walk started from the entrances, taken in an order their names alone
  // give, and met no shot of another cave there.
  if (ListeEntrees.Vide()) return false;
  for (int i = 1; i < ListeEntrees.Count(); ++i)
    if (foundation::CompareNomsPoints(foundation::EnMajuscules(ListeEntrees.Item(i - 1)->DesignPTopo),
                                      foundation::EnMajuscules(ListeEntrees.Item(i)->DesignPTopo)) == 0)
      return false;
  for (const TPointSpeleo* e : ListeEntrees)
    for (const TVisee* v : e->LstVis)
      if (!propres.Visee(v)) return false;
  // Every shot joins two stations, every station was reached: every shot got
  // its rank from this walk and every station its own.  No gallery is empty
  // (empty galleries keep the order they came in).  No station left its
  // gallery: the point list holds the galleries' stations, which the passes
  // before and after the walk looked at.
  if (!viseesCompletes || !pointsAtteints) return false;
  for (const TGalerie* g : Galeries)
    if (g->Points.Vide()) return false;
  return true;
}

void TCavite::TViseesPropres::Prepare(const TListeDeVisees& liste, const TListedePoints* surface) {
  liste_ = &liste;
  complet_ = false;
  if (!surface) return;
  // The candidates: the shots the surface points hold and the main shot of
  // each splay they hold; which of them the cave's list holds.
  foundation::TTableAdresses<TVisee> candidates;
  for (const TPointSpeleo* p : *surface) {
    for (const TVisee* v : p->LstVis) candidates.Insere(v);
    for (const TViseeHabi* h : p->LVHabi)
      if (h) candidates.Insere(h->ViseeDeRef);
  }
  if (candidates.Taille() == 0) return;
  visees_.Reserve(candidates.Taille());
  for (const TVisee* v : liste)
    if (candidates.Contient(v)) visees_.Insere(v, 1);
  for (const TPointSpeleo* p : *surface) {
    for (const TVisee* v : p->LstVis) visees_.Insere(v, 0);
    for (const TViseeHabi* h : p->LVHabi) {
      if (!h) continue;
      const TVisee* v = h->ViseeDeRef;
      const int32_t* propre = visees_.Trouve(v);
      if (propre && *propre == 1 && v->ViseesHabi->IndexOf(h) >= 0) {
        habi_.Insere(h, 1);
      } else {
        // Another cave's splay, or one its main shot does not hold: only
        // every splay of the cave tells.
        Complete();
        return;
      }
    }
  }
}

void TCavite::TViseesPropres::Complete() const {
  if (complet_) return;
  complet_ = true;
  toutesVisees_.Reserve(static_cast<size_t>(liste_->Count()));
  size_t nbHabi = 0;
  for (const TVisee* v : *liste_) {
    toutesVisees_.Insere(v);
    nbHabi += static_cast<size_t>(v->ViseesHabi->Count());
  }
  toutesHabi_.Reserve(nbHabi);
  for (const TVisee* v : *liste_)
    for (const TViseeHabi* h : v->ViseesHabi) toutesHabi_.Insere(h);
}

bool TCavite::TViseesPropres::Visee(const TVisee* v) const {
  if (!complet_) {
    if (const int32_t* x = visees_.Trouve(v)) return *x == 1;
    Complete();
  }
  return toutesVisees_.Contient(v);
}

bool TCavite::TViseesPropres::Habi(const TViseeHabi* h) const {
  if (!complet_) {
    if (const int32_t* x = habi_.Trouve(h)) return *x == 1;
    Complete();
  }
  return toutesHabi_.Contient(h);
}

void TCavite::TViseesPropres::NotePropre(const TVisee* v) {
  if (!complet_ && !visees_.Insere(v, 1) && !Visee(v)) Complete();
}

// Every station of the galleries starts unreached, the lists empty.
void TCavite::RemetPointsAZero() {
  ListePoints.Clear();
  ListeEntrees.Clear();
  for (TGalerie* g : Galeries) {
    g->ViseesDeLaGal.clear();
    g->BrancheGal = -1;
    g->CaviteRef = this;
    g->GalMarquee = false;
    for (TPointSpeleo* p : g->Points) {
      const bool surface = p->EstPointSurface();
      if (surface) GardeViseeArrivee(p);
      p->GalduPt = g;
      p->IndexPtCav = surface ? 0 : -1;
      p->Marque = false;
      p->NbRatTot = p->NbRatGal = p->NbCalc = 0;
      p->ViseeAvant = nullptr;
      p->PtRattache = surface;
      p->LVHabi.clear();
      // The shots of a cave station are all this cave's: the list is rebuilt
      // whole below, so that no shot freed since the last regeneration stays.
      if (!surface) p->LstVis.clear();
      ListePoints.Add(p);
    }
  }
  // The ends of the first shot may be surface points, which no gallery of
  // this cave holds: their splays are gathered again too.
  if (const TVisee* v0 = Visees.First()) {
    if (v0->PointStation) v0->PointStation->LVHabi.clear();
    if (v0->PointVise) v0->PointVise->LVHabi.clear();
  }
}

// The surface cave only sorts its points by name.
void TCavite::ClasseParNomPointsSurface() {
  if (TGalerie* g = Galeries.First()) TrieParNom(g->Points.Points());
  // The point list follows the sorted galleries, so that the network's
  // numbering of the surface points is their order in the file.
  ListePoints.Clear();
  for (TGalerie* g : Galeries)
    for (TPointSpeleo* p : g->Points) ListePoints.Add(p);
}

// The surface points forget this cave's shots and splays.
void TCavite::RetireViseesDesPointsSurface(const TViseesPropres& propres) {
  auto nettoieSurface = [&](TPointSpeleo* p, TGalerie* gSurface) {
    auto& lv = p->LstVis;
    lv.erase(std::remove_if(lv.begin(), lv.end(), [&](const TVisee* v) { return !v || propres.Visee(v); }),
             lv.end());
    auto& lh = p->LVHabi;
    lh.erase(std::remove_if(lh.begin(), lh.end(), [&](const TViseeHabi* h) { return !h || propres.Habi(h); }),
             lh.end());
    if (gSurface) p->GalduPt = gSurface;
  };
  if (TListedePoints* surface = PointsSurfaceReseau()) {
    TGalerie* gSurface = CavitesReseau->First()->Galeries.First();
    for (TPointSpeleo* p : *surface) nettoieSurface(p, gSurface);
  } else {
    for (const TVisee* v : Visees)
      for (TPointSpeleo* p : {v->PointStation, v->PointVise})
        if (p && p->EstPointSurface()) nettoieSurface(p, nullptr);
  }
}

// The shots lose their walk order and orientation.
bool TCavite::RemetViseesAZero() {
  IndexTriVisees = -1;
  bool completes = true;
  for (TVisee* v : Visees) {
    // A shot joins stations of its own cave and surface points; an end that is
    // a station of another cave, or of no gallery (only a damaged file gives
    // one), is dropped.
    // Each end in turn (dropping one drops both when they are the same).
    auto remet = [&](TPointSpeleo* p) {
      if (!p || p->EstPointSurface()) return;
      if (!p->GalduPt || p->GalduPt->CaviteRef != this)
        v->RemplaceExtremite(p, nullptr);
      else
        p->LstVis.clear();
    };
    remet(v->PointStation);
    remet(v->PointVise);
    v->CodeTri = -1;
    v->InvVisee = false;
    // The computed ends follow the stored ones until the walk reduces the shot.
    TPointSpeleo* const o = v->PointStation;
    TPointSpeleo* const e = v->PointVise;
    v->PtOrigCalc = o;
    v->PtCalc = e;
    completes &= (o != nullptr) & (e != nullptr);
  }
  return completes;
}

// Shots, entrances and splays at their stations, and the depth read at each
// station the depth-gauge shots end at.
void TCavite::AccrocheViseesAuxPoints(TViseesPropres& propres) {
  std::vector<std::pair<TPointSpeleo*, double>> profondeurs;
  for (TVisee* v : Visees) {
    auto accroche = [&](TPointSpeleo* p) {
      if (!p) return;
      p->ProfondeurLue = StationDeProfondeur(p)->ProfondeurLue = std::numeric_limits<double>::quiet_NaN();
      if (p->EstPointSurface()) {
        if (!Contient(p->LstVis, static_cast<TVisee*>(v))) p->LstVis.push_back(v);
        propres.NotePropre(v);
        if (!ListeEntrees.Contient(p)) ListeEntrees.Add(p);
      } else {
        p->LstVis.push_back(v);
      }
    };
    accroche(v->PointStation);
    accroche(v->PointVise);
    if (v->Typesaisie == SaisieProfondeurLongueur && v->PointVise)
      profondeurs.emplace_back(StationDeProfondeur(v->PointVise), v->Deniv);
    // Most shots have no splay list at all.
    if (!v->ViseesHabi.Fait()) continue;
    for (TViseeHabi* h : v->ViseesHabi) {
      TPointSpeleo* s = h->PtStation();
      if (!s) continue;
      if (!s->EstPointSurface() || !Contient(s->LVHabi, h)) s->LVHabi.push_back(h);
    }
  }
  MoyennesProfondeurs(profondeurs, [](TPointSpeleo* p, double profondeur) { p->ProfondeurLue = profondeur; });
}

// Stations that no shot touches leave their gallery; the others make the
// point list.
bool TCavite::RetirePointsSansVisee() {
  ListePoints.Clear();
  TSuppressions orphelins;
  for (TGalerie* g : Galeries)
    for (int i = g->Points.Count() - 1; i >= 0; --i) {
      TPointSpeleo* p = g->Points.Item(i);
      if (p->LstVis.empty())
        orphelins.AjoutePoint(p);
      else
        ListePoints.Add(p);
    }
  if (orphelins.Vide()) return false;
  SupprimePoints(orphelins);
  return true;
}

// The entrances start unreached, attached and sorted by name; the selected
// entrance is one of them.
void TCavite::PrepareEntrees() {
  for (TPointSpeleo* e : ListeEntrees) {
    GardeViseeArrivee(e);
    e->Marque = false;
    e->NbRatTot = e->NbRatGal = e->NbCalc = 0;
    e->ViseeAvant = nullptr;
    e->PtRattache = true;
    e->CalculeLargeurs();
  }
  TrieParNom(ListeEntrees.Points());
  if (!ListeEntrees.Contient(EntreeSelectee) && !ListeEntrees.Vide()) EntreeSelectee = ListeEntrees.First();
}

// The walk: from the selected entrance, then from every entrance.  A cave tied
// to no surface point is walked from the station of its first shot.
void TCavite::ParcourtDepuisEntrees(const TViseesPropres& propres, TAvertissementsCalcul& avertissements,
                                    TBilanParcours* bilan) {
  if (ListeEntrees.Contient(EntreeSelectee))
    Parcourt(EntreeSelectee, propres, avertissements, bilan);
  else if (ListeEntrees.Vide() && Visees.First() && Visees.First()->PointStation)
    Parcourt(Visees.First()->PointStation, propres, avertissements, bilan);
  for (TPointSpeleo* e : ListeEntrees) Parcourt(e, propres, avertissements, bilan);
  // The surface gallery served the walk from the entrances: leave it clean.
  if (TListedePoints* surface = PointsSurfaceReseau(); surface && CavitesReseau->First() != this)
    CavitesReseau->First()->Galeries.First()->LstVisTri.clear();
}

// A shot the walk did not reach whose two ends touch only that shot.
bool TCavite::AViseeNonRattachee() const {
  for (const TVisee* v : Visees) {
    const TPointSpeleo* a = v->PointStation;
    const TPointSpeleo* b = v->PointVise;
    if (a && b && !a->Marque && !b->Marque && a->LstVis.size() == 1 && b->LstVis.size() == 1) return true;
  }
  return false;
}

// The shots in computation order, numbered; the stations count the shots that
// leave and reach them.
void TCavite::NumeroteVisees() {
  Visees.TrieParCle([](const TVisee* v) { return v->IndexCav; });
  for (int i = 0; i < Visees.Count(); ++i) {
    TVisee* v = Visees.UnObjet(i);
    v->IndexCav = i;
    TPointSpeleo* o = v->PtOrigCalc;
    TPointSpeleo* e = v->PtCalc;
    if (o) {
      ++o->NbRatTot;
      if (e && e->ViseeAvant == v) ++o->NbRatGal;
    }
    if (e) {
      if (e->EstPointSurface())
        ++e->NbRatTot;
      else
        ++e->NbCalc;
    }
  }
}

// Each station takes the rank of its arriving shot; the point list, the
// stations of every gallery and then the galleries (by their first station's
// rank, empty ones last) follow that rank.
bool TCavite::ClassePointsEtGaleries() {
  bool atteints = true;
  for (TPointSpeleo* p : ListePoints) {
    atteints &= p->Marque;
    if (p->ViseeAvant) {
      p->IndexPtCav = p->ViseeAvant->IndexCav;
      p->CalculeLargeurs();
    }
  }
  auto rang = [](const TPointSpeleo* p) { return p->IndexPtCav; };
  std::vector<TPointSpeleo*>& points = ListePoints.Points();
  TrieParCleEntiere(points, rang);
  // The point list was made of the galleries' stations: when each has a rank
  // of its own and knows its gallery of this cave, a gallery's stations in
  // rank order are its stations of the sorted list, in turn.  Otherwise (a
  // station unreached, listed twice, or a surface point) each gallery is
  // sorted.
  size_t stations = 0;
  for (const TGalerie* g : Galeries) stations += g->Points.Points().size();
  bool distincts = stations == points.size();
  for (size_t i = 0; i < points.size() && distincts; ++i)
    distincts = points[i]->GalduPt && points[i]->GalduPt->CaviteRef == this &&
                (i == 0 || points[i - 1]->IndexPtCav < points[i]->IndexPtCav);
  for (TGalerie* g : Galeries) {
    if (distincts)
      g->Points.Points().clear();
    else
      TrieParCleEntiere(g->Points.Points(), rang);
    g->ViseesDeLaGal.clear();
  }
  if (distincts)
    for (TPointSpeleo* p : points) p->GalduPt->Points.Points().push_back(p);
  Galeries.TrieStable([](const TGalerie* a, const TGalerie* b) {
    if (a->Points.Vide() || b->Points.Vide()) return !a->Points.Vide() && b->Points.Vide();
    return a->Points.First()->IndexPtCav < b->Points.First()->IndexPtCav;
  });
  return atteints;
}

// Every shot is listed by its gallery and knows its cave.
void TCavite::RangeViseesParGalerie() {
  for (TVisee* v : Visees) {
    TGalerie* g = v->GalDeLaVis();
    if (g && g->CaviteRef == this) g->ViseesDeLaGal.push_back(v);
    v->CavDeLaVis = this;
  }
}

// The walk keeps its own stack of frames, one per call of the two routines it
// stands for, so that no chain of stations, however long, can exhaust the
// machine's stack; each frame resumes where its routine's loop stood, which
// keeps the order of every step of the recursive description.
//
//   ParcourtGalerie (P, V): P reached: return.  Clear the LstVisTri of P's
//     gallery unless the gallery was already entered by this walk (always at
//     the start); mark the gallery; ParcourtDepuisPoint (P, V); then for each
//     shot S of the gallery's LstVisTri, including those appended meanwhile,
//     ParcourtGalerie (end of S, S).
//   ParcourtDepuisPoint (P, V): P reached: return.  P is reached by V; V gets
//     the next rank.  Each shot at P is oriented from P and classed; the shots
//     are sorted; those leading into another gallery (attachment shots
//     excepted) wait in its LstVisTri;
//     then each shot either closes a loop (its end is reached: it gets the
//     next rank) or, unless it leads into another gallery or is an attachment
//     shot, is followed: ParcourtDepuisPoint (end of S, S).
//
// Shots of other caves met at a surface point are not this cave's to walk.
void TCavite::Parcourt(TPointSpeleo* depart, const TViseesPropres& propres, TAvertissementsCalcul& avertissements,
                       TBilanParcours* bilan) {
  struct Cadre {
    TPointSpeleo* P;
    TVisee* V;
    std::vector<TVisee*>* tri;  // LstVisTri of P's gallery
    uint32_t* suivis;           // how many of its first shots end on reached stations
    uint32_t i;
    bool galerie;  // ParcourtGalerie, else ParcourtDepuisPoint
    uint8_t phase;
  };
  std::vector<TVisee*> triSansGalerie;
  auto triDe = [&](TPointSpeleo* p) { return p->GalduPt ? &p->GalduPt->LstVisTri : &triSansGalerie; };
  // A gallery entered again walks its waiting shots from the first, and each
  // shot already followed leads to a reached station, where the walk stops at
  // once.  Within this walk a gallery's list is cleared only at the start
  // (when no frame walks it) and a reached station stays reached: the shots
  // every frame has passed can be passed over.  The shared list of the
  // stations without gallery, cleared at each entry, is walked whole.
  std::unordered_map<const std::vector<TVisee*>*, uint32_t> suivisParListe;

  // The frames in a table that only grows: a push stays a store and an
  // increment, the table doubling only when it is full.
  struct Pile {
    std::vector<Cadre> t = std::vector<Cadre>(64);
    Cadre* debut = t.data();
    Cadre* fin = debut + t.size();
    Cadre* haut = debut;  // past the top frame
    bool empty() const { return haut == debut; }
    Cadre& back() { return haut[-1]; }
    void pop_back() { --haut; }
    [[gnu::always_inline]] void push_back(const Cadre& c) {
      if (haut == fin) [[unlikely]]
        Agrandit();
      *haut++ = c;
    }
    [[gnu::noinline]] void Agrandit() {
      const size_t n = t.size();
      t.resize(2 * n);
      debut = t.data();
      fin = debut + t.size();
      haut = debut + n;
    }
  } pile;
  std::vector<TCleParcours> cles, arrivee;  // a station's shots being sorted, and as they came
  const uint32_t calcul = ContexteSurvey().Calcul.CalculEnCours;
  pile.push_back({depart, nullptr, nullptr, nullptr, 0, true, 0});
  while (!pile.empty()) {
    // The top frame, changed in place (a push may move it: nothing reads it
    // after one).
    Cadre& c = pile.back();
    if (c.galerie) {
      if (c.phase == 0) {
        if (c.P->Marque) {
          pile.pop_back();
          continue;
        }
        TGalerie* g = c.P->GalduPt;
        c.tri = triDe(c.P);
        c.suivis = g ? &suivisParListe[c.tri] : nullptr;
        if (!g || !g->GalMarquee || !c.V) {
          c.tri->clear();
          if (c.suivis) *c.suivis = 0;
        }
        if (g) g->GalMarquee = true;
        c.phase = 1;
        c.i = 0;
        pile.push_back({c.P, c.V, nullptr, nullptr, 0, false, 0});
        continue;
      }
      const std::vector<TVisee*>& t = *c.tri;
      if (c.suivis && c.i < *c.suivis) c.i = *c.suivis;
      bool pousse = false;
      // The gallery's waiting shots come back after whole galleries were
      // walked: the shots two ahead and the end of the next are asked for.
      // A shot whose end is reached (or that has none) is passed over: its
      // frame would stop at once.
      while (c.i < t.size()) {
        if (c.i + 2 < t.size()) __builtin_prefetch(&t[c.i + 2]->PtCalc);
        if (c.i + 1 < t.size()) __builtin_prefetch(t[c.i + 1]->PtCalc);
        TVisee* s = t[c.i++];
        // Every shot before this one leads to a reached station (or to
        // none), and this one's end is reached before its frame ends.
        if (c.suivis) *c.suivis = c.i;
        if (s->PtCalc && !s->PtCalc->Marque) {
          pile.push_back({s->PtCalc, s, nullptr, nullptr, 0, true, 0});
          pousse = true;
          break;
        }
      }
      if (!pousse) pile.pop_back();
      continue;
    }
    // ParcourtDepuisPoint
    TPointSpeleo* p = c.P;
    std::vector<TVisee*>& lv = p->LstVis;
    const bool surface = p->EstPointSurface();
    auto propre = [&](const TVisee* s) { return !surface || propres.Visee(s); };
    if (c.phase == 0) {
      if (p->Marque) {
        pile.pop_back();
        continue;
      }
      p->ViseeAvant = c.V;
      p->Marque = true;
      if (c.V) {
        ++IndexTriVisees;
        RetireTous(lv, c.V);
        c.V->IndexCav = IndexTriVisees;
        p->PtRattache = c.V->PtOrigCalc && c.V->PtOrigCalc->PtRattache;
      }
      // The shots of the station and their other ends are far apart in
      // memory: the shots are asked for ahead, then every end at once once
      // each shot knows its direction, before any shot is computed.
      // A shot's walk fields lie in three adjacent cache lines: from its
      // reduced azimuth, its stations and its reduction's key.
      for (TVisee* s : lv) {
        __builtin_prefetch(&s->AzCalc);
        __builtin_prefetch(&s->PointStation);
        __builtin_prefetch(&s->CleReduction);
      }
      for (TVisee* s : lv) {
        if (!propre(s)) continue;
        s->InvVisee = p == s->PointVise;
        __builtin_prefetch(s->InvVisee ? s->PointStation : s->PointVise);
      }
      const TGalerie* const gp = p->GalduPt;
      bool versAutreGalerie = false;
      for (TVisee* s : lv) {
        if (!propre(s)) continue;
        s->CalculeVisee(avertissements, calcul);
        const TPointSpeleo* e = s->PtCalc;
        s->CodeTri = (!e || e->EstAnnexe() || s->EstViseeRattach()) ? 0 : 1;
        if (e && !e->EstPointSurface() && e->GalduPt != gp) {
          s->CodeTri = 2;
          versAutreGalerie = true;
        }
      }
      if (lv.size() == 2) {
        // Two shots, the common fork: one comparison (the order is
        // antisymmetric) orders them as the sort would and tells whether they
        // rank equal.
        const int d = CompareViseesParcours(CleParcours(lv[1]), CleParcours(lv[0]));
        if (bilan && d == 0) bilan->Egalites.push_back({{CleParcours(lv[0]), CleParcours(lv[1])}, lv});
        if (d < 0) std::swap(lv[0], lv[1]);
      } else if (lv.size() > 2) {
        cles.clear();
        for (TVisee* s : lv) cles.push_back(CleParcours(s));
        const bool egales = TrieParcours(cles);
        // The order they came in (the station's list, not yet rewritten)
        // decides between shots that rank equal.
        if (bilan && egales) {
          arrivee.clear();
          for (TVisee* s : lv) arrivee.push_back(CleParcours(s));
        }
        for (size_t i = 0; i < cles.size(); ++i) lv[i] = cles[i].v;
        if (bilan && egales) bilan->Egalites.push_back({arrivee, lv});
      }
      // Attachment shots are never walked through, not even into another
      // gallery.  Most stations have no shot into another gallery.
      if (versAutreGalerie) {
        std::vector<TVisee*>* tri = triDe(p);
        for (TVisee* s : lv)
          if (propre(s) && s->PtCalc && !s->PtCalc->Marque && s->CodeTri == 2 && !s->EstViseeRattach())
            tri->push_back(s);
      }
      c.phase = 1;
      c.i = 0;
    }
    // The shots in turn; the walk goes down a followed shot's branch and
    // comes back to the next.  A station's last shot followed leaves nothing
    // to do here: its frame gives way to the branch's.
    const uint32_t n = static_cast<uint32_t>(lv.size());
    bool pousse = false;
    while (c.i < n) {
      // The next shot's end is asked for while this one's branch is walked.
      if (c.i + 1 < n) __builtin_prefetch(lv[c.i + 1]->PtCalc);
      TVisee* s = lv[c.i++];
      if (!propre(s) || !s->PtCalc) continue;
      if (s->PtCalc->Marque) {
        ++IndexTriVisees;
        s->IndexCav = IndexTriVisees;
      } else if (s->CodeTri <= 1 && !s->EstViseeRattach()) {
        const Cadre suite{s->PtCalc, s, nullptr, nullptr, 0, false, 0};
        if (c.i == n)
          c = suite;
        else
          pile.push_back(suite);
        pousse = true;
        break;
      }
    }
    if (!pousse) pile.pop_back();
  }
}

void TCavite::TrieViseesOrdreTopo() {
  for (TPointSpeleo* p : ListePoints)
    if (p->LstVis.size() > 1)
      std::stable_sort(p->LstVis.begin(), p->LstVis.end(),
                       [](const TVisee* a, const TVisee* b) { return CompareAngles(a->AngleTri, b->AngleTri) < 0; });
}

void TCavite::ControleAnnexes() {
  bool change = false;
  for (TPointSpeleo* p : ListePoints) {
    const TVisee* v = p->ViseeAvant;
    if (v && v->PtOrigCalc && v->PtOrigCalc->NbRatGal == 1 && p->Annexe == 1) {
      p->Annexe = 0;
      change = true;
    }
  }
  if (change) ReGenereListePoints(false);
}

// --- The walks of one network computation -------------------------------------------------------

void TCavite::OublieParcoursDuCalcul() {
  // A walk left out is made before the computation lets the cave go (a
  // computation always resolves it in its last pass; this is a safeguard).
  if (etatParcours_ && etatParcours_->Differee) {
    etatParcours_->Differee = false;
    ReGenereListePoints(false);
  }
  bilanParcours_ = {};
  etatParcours_.reset();
}

void TCavite::NoteParcoursAvantEntreesVirtuelles() {
  etatParcours_.reset();
  if (!bilanParcours_.Valide || !bilanParcours_.Net) return;
  auto e = std::make_unique<TEtatParcours>();
  e->Entree = EntreeSelectee;
  e->IndexTriVisees = IndexTriVisees;
  e->Visees.reserve(static_cast<size_t>(Visees.Count()));
  for (TVisee* v : Visees) e->Visees.push_back(v);
  for (TGalerie* g : Galeries) {
    e->Galeries.push_back(g);
    e->PointsGaleries.push_back(g->Points.Points());
  }
  e->ListePoints = ListePoints.Points();
  e->ListeEntrees = ListeEntrees.Points();
  e->Bilan = bilanParcours_;
  for (const TLever* l : Levers) e->Declinaisons.emplace_back(l->Declinaison, l->UniteDeclin);
  etatParcours_ = std::move(e);
}

bool TCavite::DiffereRegeneration() {
  TEtatParcours* e = etatParcours_.get();
  if (!e || e->Differee || e->Jonctions || EntreeSelectee != e->Entree) return false;
  // The same shots and stations (the virtual entrances gone), the same
  // declinations.
  if (static_cast<size_t>(Visees.Count()) != e->Visees.size() ||
      static_cast<size_t>(Galeries.Count()) != e->Galeries.size() ||
      static_cast<size_t>(Levers.Count()) != e->Declinaisons.size())
    return false;
  size_t stations = 0, notees = 0;
  for (const TGalerie* g : Galeries) stations += static_cast<size_t>(g->Points.Count());
  for (const auto& points : e->PointsGaleries) notees += points.size();
  if (stations != notees) return false;
  for (int i = 0; i < Levers.Count(); ++i) {
    const TLever* l = Levers.UnObjet(i);
    if (std::make_pair(l->Declinaison, l->UniteDeclin) != e->Declinaisons[static_cast<size_t>(i)]) return false;
  }
  // Where two shots ranked equal, the order they come in now (their order in
  // the shot list, which the last walk numbered) gives the same walk.
  std::vector<TCleParcours> cles;
  for (const TEgalite& egalite : e->Bilan.Egalites) {
    cles = egalite.arrivee;
    std::stable_sort(cles.begin(), cles.end(), [](const TCleParcours& a, const TCleParcours& b) {
      return a.v->IndexFichier < b.v->IndexFichier;
    });
    TrieParcours(cles);
    for (size_t k = 0; k < cles.size(); ++k)
      if (cles[k].v != egalite.triee[k]) return false;
  }
  e->Differee = true;
  return true;
}

void TCavite::ResoutRegenerationDifferee(TAvertissementsCalcul& avertissements) {
  TEtatParcours* e = etatParcours_.get();
  if (!e || !e->Differee) {
    etatParcours_.reset();
    return;
  }
  e->Differee = false;
  // The cave's computation walks it again from the entrance of the next
  // trial (the entrance list the walk left out would have given).
  bool autreEntree = false;
  if (e->ListeEntrees.size() > 2 && EntreesCalculees && !ListeEntreesCalculees.Vide()) {
    const TPointSpeleo* premiere = ListeEntreesCalculees.First();
    autreEntree = premiere != EntreeSelectee &&
                  std::find(e->ListeEntrees.begin(), e->ListeEntrees.end(), premiere) != e->ListeEntrees.end();
  }
  if (autreEntree)
    RestaureParcours();
  else
    ReGenereListePoints(false, avertissements);
  etatParcours_.reset();
}

// The lists in the orders the walk left out would have given them: those of
// the walk it repeats.
void TCavite::RestaureParcours() {
  TEtatParcours& e = *etatParcours_;
  for (size_t i = 0; i < e.Visees.size(); ++i) e.Visees[i]->IndexCav = static_cast<int32_t>(i);
  Visees.TrieParCle([](const TVisee* v) { return v->IndexCav; });
  std::unordered_map<const TGalerie*, size_t> rang;
  for (size_t i = 0; i < e.Galeries.size(); ++i) rang.emplace(e.Galeries[i], i);
  Galeries.TrieStable([&](const TGalerie* a, const TGalerie* b) { return rang.at(a) < rang.at(b); });
  for (size_t i = 0; i < e.Galeries.size(); ++i) e.Galeries[i]->Points.Points() = std::move(e.PointsGaleries[i]);
  ListePoints.Points() = std::move(e.ListePoints);
  ListeEntrees.Points() = std::move(e.ListeEntrees);
  IndexTriVisees = e.IndexTriVisees;
  PointsVirtuelsModifies = false;
  bilanParcours_ = std::move(e.Bilan);
  ++ContexteSurvey().Calcul.ParcoursEvites;
}

// --- Virtual points ----------------------------------------------------------------------------

TPointSpeleo* TCavite::CreePointEntreeVirtuel(TPointSpeleo* E) {
  if (!E) return nullptr;
  auto pv = std::make_unique<TPointSpeleo>();
  pv->TypePoint = PointEntreeVirtuel;
  pv->DesignPTopo = E->DesignPTopo;
  pv->ZPlan = E->Z;
  pv->PtBoucleAsso = E;
  auto propre = [&](TGalerie* g) { return g && g->CaviteRef == this ? g : nullptr; };
  TGalerie* g = E->ViseeAvant ? propre(E->ViseeAvant->GalDeLaVis()) : nullptr;
  std::vector<TVisee*> touchees;
  for (TVisee* v : Visees)
    if (v->PointStation == E || v->PointVise == E) touchees.push_back(v);
  for (TVisee* v : touchees) {
    if (!g) g = propre(v->GalDeLaVis());
    // The end that is the entrance becomes the virtual point, whichever way
    // the shot was walked.
    v->RemplaceExtremite(E, pv.get());
  }
  if (!g) g = Galeries.First();
  if (!g) {
    for (TVisee* v : touchees) v->RemplaceExtremite(pv.get(), E);
    return nullptr;
  }
  pv->GalduPt = g;
  TPointSpeleo* r = g->Points.Add(std::move(pv));
  PointsVirtuelsModifies = true;
  return r;
}

void TCavite::RendEntreeVirtuelle(TPointSpeleo* E, TPointSpeleo* Pv, TSuppressions& s) {
  E->SLAffichee = Pv->SLAffichee;
  E->Slp = Pv->Slp;
  E->ZCalc = Pv->ZCalc;
  E->Dhh = Pv->Dhh;
  E->Dhb = Pv->Dhb;
  E->DzPt = Pv->DzPt;
  s.AjoutePoint(Pv, E);
}

void TCavite::SupprimePointEntreeVirtuel(TPointSpeleo* E, TPointSpeleo* Pv) {
  if (!E || !Pv || E == Pv) return;
  TSuppressions s;
  RendEntreeVirtuelle(E, Pv, s);
  SupprimePoints(s);
  PointsVirtuelsModifies = true;
}

void TCavite::SupprimeTousPointsEntreeVirtuels() {
  // Every virtual entrance of the galleries, whether the derived lists know it
  // yet or not.
  TSuppressions s;
  for (TGalerie* g : Galeries)
    for (int i = g->Points.Count() - 1; i >= 0; --i) {
      TPointSpeleo* pv = g->Points.Item(i);
      if (pv->TypePoint == PointEntreeVirtuel && pv->PtBoucleAsso) RendEntreeVirtuelle(pv->PtBoucleAsso, pv, s);
    }
  if (s.Vide()) return;
  SupprimePoints(s);
  PointsVirtuelsModifies = true;
}

TPointSpeleo* TCavite::CreePointBisVirtuel(TPointSpeleo* P) {
  auto bis = std::make_unique<TPointSpeleo>();
  bis->TypePoint = PointJonctionVirtuel;
  bis->DesignPTopo = P->DesignPTopo + Msg(IdMsg::SuffixePointBis);
  bis->PtBoucleAsso = P;
  bis->ZPlan = P->ZPlan;
  if (!P->PtBoucleAsso) P->PtBoucleAsso = bis.get();
  PointsVirtuelsModifies = true;
  return bis.release();
}

void TCavite::CreePointsJonctionVirtuels() {
  TAvertissementsCalcul avertissements;
  CreePointsJonctionVirtuels(avertissements);
  SignaleAvertissements(avertissements);
}

void TCavite::CreePointsJonctionVirtuels(TAvertissementsCalcul& avertissements) {
  // The pass changes the shots' attachments: its last walk is not the first's.
  if (etatParcours_) etatParcours_->Jonctions = true;
  for (TVisee* v : Visees) {
    if (v->TypeRattachement == 1) v->TypeRattachement = 0;
    TPointSpeleo* fin = v->PtCalc;
    if (!fin || fin->NbCalc < 2 || fin->ViseeAvant == v) continue;
    // The shot closes a loop: it ends on its own duplicate of the station.
    v->TypeRattachement = 0;
    TGalerie* g = v->GalDeLaVis();
    // A shot leaving an entrance belongs to no gallery of this cave: its
    // duplicate goes with the station it duplicates.
    if (!g || g->CaviteRef != this) g = fin->GalduPt;
    std::unique_ptr<TPointSpeleo> bis(CreePointBisVirtuel(fin));
    TPointSpeleo*& arrivee = v->InvVisee ? v->PointStation : v->PointVise;
    TPointSpeleo* ancien = arrivee;
    arrivee = bis.get();
    v->PtCalc = bis.get();
    if (v->PointStation != ancien && v->PointVise != ancien) RetireTous(ancien->LstVis, v);
    bis->LstVis.push_back(v);
    bis->GalduPt = g;
    if (g) {
      g->Points.Add(std::move(bis));
    } else {
      // Nowhere to keep it: the shot keeps its end.
      v->RemplaceExtremite(bis.get(), ancien);
      if (fin->PtBoucleAsso == bis.get()) fin->PtBoucleAsso = nullptr;
    }
  }
  ReGenereListePoints(false, avertissements);
}

void TCavite::SupprimePointsVirtuels() {
  TAvertissementsCalcul avertissements;
  SupprimePointsVirtuels(avertissements);
  SignaleAvertissements(avertissements);
}

void TCavite::SupprimePointsVirtuels(TAvertissementsCalcul& avertissements) {
  TSuppressions s;
  for (TVisee* v : Visees) {
    bool virtuel = false;
    for (TPointSpeleo* p : {v->PointStation, v->PointVise})
      if (p && p->TypePoint == PointJonctionVirtuel && p->PtBoucleAsso) {
        s.AjoutePoint(p, p->PtBoucleAsso);
        virtuel = true;
      }
    if (virtuel) {
      v->TypeRattachement = 1;
      PointsVirtuelsModifies = true;
    }
  }
  SupprimePoints(s);
  ReGenereListePoints(false, avertissements);
}

// --- Removal -------------------------------------------------------------------------------------

void TCavite::NettoieReferences(const TSuppressions& s) {
  for (TVisee* v : Visees) {
    for (TPointSpeleo* p : {v->PointStation, v->PointVise})
      if (s.PointSupprime(p)) v->RemplaceExtremite(p, s.Remplace(p));
    s.Redirige(v->PtOrigCalc);
    s.Redirige(v->PtCalc);
    s.Redirige(v->PointRefCompens);
    if (s.Levers().empty()) continue;
    s.Efface(v->LeLever);
    for (TViseeHabi* h : v->ViseesHabi) s.Efface(h->LeLever);
  }
  if (!s.Points().empty()) {
    for (TGalerie* g : Galeries)
      for (TPointSpeleo* p : g->Points) {
        if (s.PointSupprime(p)) continue;
        for (TPointSpeleo** r : {&p->PtBoucleAsso, &p->vPointOrigine})
          if (s.Redirige(*r) && *r == p) *r = nullptr;
      }
    for (TPointSpeleo** r : {&RefCalculAlti, &EntreeSelectee, &SauveEntreeSelectee, &PointImport})
      s.Redirige(*r);
    s.RetireDe(ListePoints.Points());
    s.RetireDe(ListeEntrees.Points());
    s.RetireDe(ListeEntreesCalculees.Points());
    s.RetireDe(EntreesCalcul.Points());
    for (TLever* l : Levers) {
      s.Redirige(l->PointDeb);
      s.Redirige(l->PointFin);
    }
    s.Redirige(CalageDigitPlani.PointZeroSpel);
    s.Redirige(CalageDigitPlani.PointDeuxSpel);
    s.Redirige(CalageDigitAlti.PointZeroSpel);
    s.Redirige(CalageDigitAlti.PointDeuxSpel);
  }
  if (Annexe) Annexe->Nettoie(s);
}

void TCavite::RetireSuppressions(const TSuppressions& s, const std::vector<TCavite*>& cavites) {
  // Stations leave the gallery that owns them, one pass per gallery: the
  // galleries they name first, then, for a gallery link that is not current,
  // every gallery of the network.
  std::unordered_set<const TPointSpeleo*> restants;
  std::unordered_set<const TGalerie*> nommees;
  for (const auto& [p, remplacant] : s.Points()) {
    restants.insert(p);
    if (p->GalduPt) nommees.insert(p->GalduPt);
  }
  auto retire = [&](TGalerie* g) {
    g->Points.SupprimeSi([&](const TPointSpeleo* p) { return restants.erase(p) > 0; });
  };
  for (TCavite* c : cavites)
    for (TGalerie* g : c->Galeries)
      if (!restants.empty() && nommees.count(g)) retire(g);
  for (TCavite* c : cavites)
    for (TGalerie* g : c->Galeries)
      if (!restants.empty() && !nommees.count(g)) retire(g);
  if (!s.Levers().empty())
    for (int i = Levers.Count() - 1; i >= 0; --i)
      if (s.LeverSupprime(Levers.UnObjet(i))) Levers.Delete(i);
}

void TCavite::SupprimePoints(const TSuppressions& s) {
  if (s.Vide()) return;
  std::vector<TCavite*> cavites;
  if (CavitesReseau)
    for (TCavite* c : *CavitesReseau) cavites.push_back(c);
  if (std::find(cavites.begin(), cavites.end(), this) == cavites.end()) cavites.push_back(this);
  for (TCavite* c : cavites) c->NettoieReferences(s);
  s.Efface(ContexteSurvey().Document.LeverCourant);
  AppliqueNettoyages(s);
  RetireSuppressions(s, cavites);
}

void DetruitCavites(foundation::TListeFichier<TCavite>& cavites) {
  GardeLiberationReseau garde;
  cavites.Clear();
}

// --- Network numbering -------------------------------------------------------------------------

void NumeroteTousPoints(const foundation::TListeFichier<TCavite>& cavites) {
  auto& index = ContexteSurvey().PointsReseau.ListePointsReseau;
  index.clear();
  std::unordered_set<const TPointSpeleo*> numerotes;
  auto numerote = [&](TPointSpeleo* p) {
    if (!p || !numerotes.insert(p).second) return;
    p->IndiceReseau = static_cast<int32_t>(index.size());
    index.push_back(p);
  };
  for (const TCavite* c : cavites) {
    for (TPointSpeleo* p : c->ListePoints) numerote(p);
    for (const TGalerie* g : c->Galeries)
      for (TPointSpeleo* p : g->Points) numerote(p);
  }
}

void RecreeIndexReseau(const foundation::TListeFichier<TCavite>& cavites) {
  auto& index = ContexteSurvey().PointsReseau.ListePointsReseau;
  index.clear();
  for (const TCavite* c : cavites)
    for (const TGalerie* g : c->Galeries)
      for (TPointSpeleo* p : g->Points) index.push_back(p);
  // A document written by this program lists its stations in index order:
  // the sort is then left out.
  const auto parIndice = [](const TPointSpeleo* a, const TPointSpeleo* b) { return a->IndiceReseau < b->IndiceReseau; };
  if (!std::is_sorted(index.begin(), index.end(), parIndice)) std::stable_sort(index.begin(), index.end(), parIndice);
  for (size_t i = 0; i < index.size(); ++i) index[i]->IndiceReseau = static_cast<int32_t>(i);
  for (TPointSpeleo* p : index)
    if (p->IndPtBoucle >= 0 && static_cast<size_t>(p->IndPtBoucle) < index.size())
      p->PtBoucleAsso = index[static_cast<size_t>(p->IndPtBoucle)];
}

}  // namespace survey
