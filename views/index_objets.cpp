/*
 * Builds and maintains a spatial index for each layer. BoiteDeRecherche turns each drawing object
 * into an integer box, and Classe sends the object to a grid, to the box-less list or to the fill
 * list. Insere and Accorde then lay each grid object on every cell its box covers. Each object
 * carries a rank that follows the layer's list order: Accorde numbers a fresh build from 0, Ajoute
 * takes the next rank and Deplace keeps the old one, so Candidats can sort its hits back into list
 * order and drop duplicates by rank. places_ records where each object went, and EnPhase and
 * NotePhase compare the layer pointer, version, size and end objects to decide whether Accorde
 * must rebuild.
 */
#include "views/index_objets.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <tuple>

#include "drawing/calque.h"
#include "drawing/deplacable.h"
#include "drawing/dessin_axe_gal.h"
#include "drawing/dessin_ligne.h"
#include "drawing/point_compo.h"

namespace views {

namespace {

// Cells at most this many times the smallest (beyond, the coordinates of
// 32-bit drawings fit in one cell).
constexpr int NiveauMax = 40;

// Division rounded toward minus infinity, so negative coordinates get cells of their own: with
// cote 64, -1 gives -1 and -64 gives -1, where plain division would put -1 in cell 0 with the
// positives.
int64_t Plancher(int64_t v, int64_t cote) {
  const int64_t q = v / cote;
  return (v % cote != 0 && v < 0) ? q - 1 : q;
}

// An empty box becomes the single point; otherwise the box grows just enough to include it.
void Etend(TBoite& b, int64_t x, int64_t y) {
  if (b.Vide()) {
    b = {x, y, x, y};
    return;
  }
  b.XMin = std::min(b.XMin, x);
  b.YMin = std::min(b.YMin, y);
  b.XMax = std::max(b.XMax, x);
  b.YMax = std::max(b.YMax, y);
}

// Empty boxes stay empty, so an object without points never gains a box from the margin alone.
void Elargit(TBoite& b, int64_t m) {
  if (b.Vide()) return;
  b.XMin -= m;
  b.YMin -= m;
  b.XMax += m;
  b.YMax += m;
}

}  // namespace

// Union; an empty side leaves the other unchanged, so joining into a default TBoite starts from
// the first real box.
void TBoite::Joint(const TBoite& b) {
  if (b.Vide()) return;
  if (Vide()) {
    *this = b;
    return;
  }
  XMin = std::min(XMin, b.XMin);
  YMin = std::min(YMin, b.YMin);
  XMax = std::max(XMax, b.XMax);
  YMax = std::max(YMax, b.YMax);
}

// A negative radius counts as zero; floor and ceil round outward, so the box covers every unit the
// real square touches.
TBoite TBoite::Autour(double x, double y, double r) {
  // Far beyond any 32-bit drawing: the bounds stay clear of overflow.
  static constexpr double Borne = 4e15;
  const auto borne = [](double v) { return std::clamp(v, -Borne, Borne); };
  r = std::max(r, 0.0);
  return {static_cast<int64_t>(std::floor(borne(x - r))), static_cast<int64_t>(std::floor(borne(y - r))),
          static_cast<int64_t>(std::ceil(borne(x + r))), static_cast<int64_t>(std::ceil(borne(y + r)))};
}

// b is reset first, so it is empty whenever false is returned. The dynamic_cast chain takes the
// first kind that matches, in this order; any other kind returns false and is then given by every
// search.
bool BoiteDeRecherche(const drawing::TObjetDessin& o, TBoite& b) {
  b = {};
  // Section and offset-part frames are caught under the cursor in pixels.
  if (dynamic_cast<const drawing::TDessinRectDepl*>(&o)) return false;
  if (const auto* cercle = dynamic_cast<const drawing::TDessinCercle*>(&o)) {
    // The centre and a point of the circle: the disc.
    if (cercle->PointsList.size() < 2) return false;
    const drawing::TPointDeBase &c = cercle->PointsList[0], &p = cercle->PointsList[1];
    // Example: centre (0,0) and point (3,4) give r = 5, a box of -5..5, then -15..15 after the
    // margin.
    const int64_t r = static_cast<int64_t>(std::ceil(
        std::hypot(static_cast<double>(p.XLoc) - c.XLoc, static_cast<double>(p.YLoc) - c.YLoc)));
    b = {c.XLoc - r, c.YLoc - r, c.XLoc + r, c.YLoc + r};
  } else if (const auto* basique = dynamic_cast<const drawing::TDessinBasique*>(&o)) {
    for (const drawing::TPointDeBase& p : basique->PointsList) Etend(b, p.XLoc, p.YLoc);
  } else if (const auto* compo = dynamic_cast<const drawing::TPointCompo*>(&o)) {
    Etend(b, compo->Point.XLoc, compo->Point.YLoc);
  } else if (const auto* axe = dynamic_cast<const drawing::TDessinAxeGal*>(&o)) {
    // Each shot from its previous station, which may be another axis's.
    for (const auto& p : axe->PointsAxe) {
      Etend(b, p->XLoc, p->YLoc);
      if (p->PointRat) Etend(b, p->PointRat->XLoc, p->PointRat->YLoc);
    }
  } else {
    return false;
  }
  // An object without points measures nothing: an empty box, never met.
  Elargit(b, MargeBoite);
  return true;
}

// --- One layer ------------------------------------------------------------------------------------------

size_t TIndexCalque::HacheCle::operator()(const Cle& c) const noexcept {
  // X is mixed by multiplication and Y by rotation, then the high bits are folded into the low
  // ones, so buckets picked from low bits depend on both coordinates.
  const uint64_t h = static_cast<uint64_t>(c.X) * 0x9E3779B97F4A7C15ull ^ std::rotl(static_cast<uint64_t>(c.Y), 29);
  return static_cast<size_t>(h ^ (h >> 31));
}

bool TIndexCalque::EnPhase(const drawing::TCalque& c) const {
  // Any change of layer pointer, version or size, or an index never built or just emptied, means
  // the index is out of step.
  if (!valide_ || calque_ != &c || version_ != c.Version || taille_ != c.ObjetsDessines.size()) return false;
  // A list changed without a new version: its ends moved, most likely.
  return c.ObjetsDessines.empty() ||
         (premier_ == c.ObjetsDessines.front().get() && dernier_ == c.ObjetsDessines.back().get());
}

void TIndexCalque::NotePhase(const drawing::TCalque& c) {
  calque_ = &c;
  version_ = c.Version;
  taille_ = c.ObjetsDessines.size();
  // An empty list records null ends, which EnPhase does not compare because it tests empty()
  // first.
  premier_ = taille_ ? c.ObjetsDessines.front().get() : nullptr;
  dernier_ = taille_ ? c.ObjetsDessines.back().get() : nullptr;
  valide_ = true;
}

// pas_ is left as it was, because Accorde sets it again. Ranks restart at 0, and valide_ is
// cleared so EnPhase fails until NotePhase runs.
void TIndexCalque::Vide() {
  places_.clear();
  grilles_.clear();
  sansBoite_.clear();
  remplis_.clear();
  etendue_ = {};
  rangSuivant_ = 0;
  valide_ = false;
}

int TIndexCalque::NiveauDe(const TBoite& b) const {
  // The side gets +1 because edges are included. Example with pas_ 64: a box 0..100 has side 101,
  // which is too big for level 0 (64) but fits level 1 (128), so it covers at most two cells per
  // axis.
  const int64_t cote = std::max(b.XMax - b.XMin, b.YMax - b.YMin) + 1;
  int n = 0;
  while (n < NiveauMax && Cote(n) < cote) ++n;
  return n;
}

template <class F>
void TIndexCalque::PourCellules(int niveau, const TBoite& b, F f) const {
  // Every cell from the floor of the minimum to the floor of the maximum, inclusive: with cote
  // 128, X from 100 to 227 gives cells 0 and 1.
  const int64_t cote = Cote(niveau);
  for (int64_t x = Plancher(b.XMin, cote); x <= Plancher(b.XMax, cote); ++x)
    for (int64_t y = Plancher(b.YMin, cote); y <= Plancher(b.YMax, cote); ++y) f(Cle{x, y});
}

TIndexCalque::Place TIndexCalque::Classe(const drawing::TObjetDessin& o, uint64_t rang) {
  Place place{NiveauSansBoite, rang, {}};
  // Fills are tested before the box, so a fill never goes on a grid. Level 0 only marks a
  // non-empty box; Insere or Accorde compute the true level from pas_.
  if (o.EstRemplissage())
    place.Niveau = NiveauRemplis;
  else if (BoiteDeRecherche(o, place.Boite))
    place.Niveau = place.Boite.Vide() ? NiveauVide : 0;
  return place;
}

void TIndexCalque::Insere(drawing::TObjetDessin* o, Place place) {
  const uint64_t rang = place.Rang;
  // The lists take the object at their end, which is in rank order only when its rank is the
  // largest; Deplace sorts them again.
  if (place.Niveau == NiveauRemplis) {
    remplis_.push_back({rang, o, {}});
  } else if (place.Niveau == NiveauSansBoite) {
    sansBoite_.push_back({rang, o, {}});
  } else if (place.Niveau != NiveauVide) {
    place.Niveau = NiveauDe(place.Boite);
    if (grilles_.size() <= static_cast<size_t>(place.Niveau)) grilles_.resize(static_cast<size_t>(place.Niveau) + 1);
    Grille& g = grilles_[static_cast<size_t>(place.Niveau)];
    PourCellules(place.Niveau, place.Boite, [&](const Cle& k) { g[k].push_back({rang, o, place.Boite}); });
    // etendue_ only grows: Enleve does not shrink it, and only the next Accorde recomputes it.
    etendue_.Joint(place.Boite);
  }
  // An object without points has nothing to be found by until it moves.
  places_[o] = place;
}

void TIndexCalque::Enleve(const drawing::TObjetDessin* o) {
  const auto it = places_.find(o);
  if (it == places_.end()) return;
  // The place is copied before it is erased. The stored box, not the object's current points,
  // finds the cells the object was laid on. NiveauVide objects sit in no list, so nothing more is
  // done for them.
  const Place p = it->second;
  places_.erase(it);
  const auto hors = [o](std::vector<Element>& v) {
    const auto e = std::find_if(v.begin(), v.end(), [o](const Element& x) { return x.Objet == o; });
    if (e != v.end()) v.erase(e);
  };
  if (p.Niveau == NiveauRemplis) {
    hors(remplis_);
  } else if (p.Niveau == NiveauSansBoite) {
    hors(sansBoite_);
  } else if (p.Niveau >= 0) {
    Grille& g = grilles_[static_cast<size_t>(p.Niveau)];
    PourCellules(p.Niveau, p.Boite, [&](const Cle& k) {
      const auto c = g.find(k);
      if (c == g.end()) return;
      hors(c->second);
      // Empty cells are dropped so that g.size() counts only occupied cells, which Candidats
      // compares with the zone's cell count.
      if (c->second.empty()) g.erase(c);
    });
  }
}

void TIndexCalque::Accorde(const drawing::TCalque& c) {
  if (EnPhase(c)) return;
  // A rebuild from scratch: Vide resets ranks to 0, so the ranks follow the list positions.
  Vide();
  std::vector<Place> places;
  places.reserve(c.ObjetsDessines.size());
  std::vector<int64_t> cotes;
  TBoite etendue;
  for (const auto& o : c.ObjetsDessines) {
    places.push_back(Classe(*o, rangSuivant_++));
    const TBoite& b = places.back().Boite;
    // Only objects with a non-empty box feed the cell size, and pas_ must be set before any
    // NiveauDe call below.
    if (places.back().Niveau != 0) continue;
    cotes.push_back(std::max(b.XMax - b.XMin, b.YMax - b.YMin) + 1);
    etendue.Joint(b);
  }
  // The smallest cells about as large as the middle box, and large enough
  // for a few objects each: most objects then lie on the first grid, on one
  // to four cells, without a cell for each small one.
  pas_ = 64;
  if (!cotes.empty()) {
    auto milieu = cotes.begin() + static_cast<std::ptrdiff_t>(cotes.size() / 2);
    // nth_element puts the median side at milieu without a full sort.
    std::nth_element(cotes.begin(), milieu, cotes.end());
    const double surface = static_cast<double>(etendue.XMax - etendue.XMin + 1) *
                           static_cast<double>(etendue.YMax - etendue.YMin + 1);
    // densite is the side of a cell that would hold about four objects if they were spread evenly:
    // 100 objects over 1000 by 1000 give sqrt(4e6/100) = 200.
    const auto densite = static_cast<int64_t>(std::sqrt(4 * surface / static_cast<double>(cotes.size())));
    pas_ = std::max({pas_, *milieu, densite});
  }
  // The grids made in one go: every (grid, cell, object) sorted, then one
  // list of the right size per cell.
  struct Case {
    int Niveau;
    Cle Cellule;
    Element Elt;
  };
  std::vector<Case> cases;
  cases.reserve(cotes.size() * 2);
  places_.reserve(places.size());
  for (size_t i = 0; i < places.size(); ++i) {
    Place& p = places[i];
    drawing::TObjetDessin* o = c.ObjetsDessines[i].get();
    if (p.Niveau != 0) {
      // Lists and empty boxes go through Insere; since this loop follows the list, the lists come
      // out in rank order.
      Insere(o, p);
      continue;
    }
    p.Niveau = NiveauDe(p.Boite);
    PourCellules(p.Niveau, p.Boite, [&](const Cle& k) { cases.push_back({p.Niveau, k, {p.Rang, o, p.Boite}}); });
    etendue_.Joint(p.Boite);
    places_.emplace(o, p);
  }
  // Sorting by level, cell and then rank makes each run of equal (level, cell) one cell's list,
  // already in rank order.
  std::sort(cases.begin(), cases.end(), [](const Case& a, const Case& b) {
    return std::tie(a.Niveau, a.Cellule.X, a.Cellule.Y, a.Elt.Rang) < std::tie(b.Niveau, b.Cellule.X, b.Cellule.Y, b.Elt.Rang);
  });
  // The last case has the highest level, so this sizes grilles_ once.
  if (!cases.empty()) grilles_.resize(static_cast<size_t>(cases.back().Niveau) + 1);
  for (size_t debut = 0; debut < cases.size();) {
    size_t fin = debut + 1;
    while (fin < cases.size() && cases[fin].Niveau == cases[debut].Niveau && cases[fin].Cellule == cases[debut].Cellule)
      ++fin;
    std::vector<Element>& cellule = grilles_[static_cast<size_t>(cases[debut].Niveau)][cases[debut].Cellule];
    cellule.reserve(fin - debut);
    for (size_t k = debut; k < fin; ++k) cellule.push_back(cases[k].Elt);
    debut = fin;
  }
  // This is recorded last, so EnPhase succeeds only once the index is complete.
  NotePhase(c);
}

void TIndexCalque::Ajoute(const drawing::TCalque& c, drawing::TObjetDessin* o, bool enPhaseAvant) {
  // If the index was not in step before, the change is left to the next Accorde. The new rank is
  // above every other, matching the object's place at the end of the list, and NotePhase then
  // accepts the layer's new size, version and ends.
  if (!enPhaseAvant) return;
  Insere(o, Classe(*o, rangSuivant_++));
  NotePhase(c);
}

void TIndexCalque::Retire(const drawing::TCalque& c, const drawing::TObjetDessin* o, bool enPhaseAvant) {
  if (!enPhaseAvant) return;
  Enleve(o);
  NotePhase(c);
}

void TIndexCalque::Deplace(const drawing::TCalque& c, drawing::TObjetDessin* o) {
  // The list itself is unchanged, so the index must already be in step; an object the index never
  // placed is ignored.
  if (!EnPhase(c)) return;
  const auto it = places_.find(o);
  if (it == places_.end()) return;
  const uint64_t rang = it->second.Rang;
  // Enleve finds the old cells through the stored box before Classe measures the moved points.
  Enleve(o);
  // Back at its rank: the sorted lists keep their order.
  const auto remet = [](std::vector<Element>& v) {
    std::sort(v.begin(), v.end(), [](const Element& a, const Element& b) { return a.Rang < b.Rang; });
  };
  Insere(o, Classe(*o, rang));
  // Insere appended the object to its list, and sorting by rank puts it back in its place. Grid
  // cells are left unsorted because Candidats sorts its hits anyway.
  remet(sansBoite_);
  remet(remplis_);
}

void TIndexCalque::Candidats(const TBoite& zone, bool remplis, std::vector<drawing::TObjetDessin*>& sortie) const {
  std::vector<const Element*> trouves;
  for (size_t n = 0; n < grilles_.size(); ++n) {
    const Grille& g = grilles_[n];
    // An empty zone meets nothing on the grids, but the box-less objects (and the fills when asked
    // for) below are still returned.
    if (g.empty() || zone.Vide()) continue;
    const int niveau = static_cast<int>(n);
    const int64_t cote = Cote(niveau);
    // Each element is tested with its own box, because sharing a cell with the zone does not mean
    // meeting it.
    const auto prend = [&](const std::vector<Element>& v) {
      for (const Element& e : v)
        if (e.Boite.Rencontre(zone)) trouves.push_back(&e);
    };
    // A zone of more cells than the grid holds: the grid's cells are read.
    const double nx = static_cast<double>(Plancher(zone.XMax, cote) - Plancher(zone.XMin, cote) + 1);
    const double ny = static_cast<double>(Plancher(zone.YMax, cote) - Plancher(zone.YMin, cote) + 1);
    // The count is kept as a double so that a huge zone cannot overflow. Example: a zone over 1000
    // by 1000 cells, on a grid of 50 occupied cells, scans those 50 keys instead of making a
    // million lookups.
    if (nx * ny > static_cast<double>(g.size())) {
      const TBoite cellules{Plancher(zone.XMin, cote), Plancher(zone.YMin, cote), Plancher(zone.XMax, cote),
                            Plancher(zone.YMax, cote)};
      for (const auto& [k, v] : g)
        if (k.X >= cellules.XMin && k.X <= cellules.XMax && k.Y >= cellules.YMin && k.Y <= cellules.YMax) prend(v);
    } else {
      PourCellules(niveau, zone, [&](const Cle& k) {
        const auto c = g.find(k);
        if (c != g.end()) prend(c->second);
      });
    }
  }
  // Box-less objects are always candidates; NiveauVide objects never are.
  for (const Element& e : sansBoite_) trouves.push_back(&e);
  if (remplis)
    for (const Element& e : remplis_) trouves.push_back(&e);
  // An object lying on several cells is found once per cell. Ranks are unique per object, so
  // sorting by rank and dropping equal ranks gives each object once, in list order.
  std::sort(trouves.begin(), trouves.end(), [](const Element* a, const Element* b) { return a->Rang < b->Rang; });
  const auto fin = std::unique(trouves.begin(), trouves.end(),
                               [](const Element* a, const Element* b) { return a->Rang == b->Rang; });
  // sortie is cleared here, so it may still hold an earlier result when passed in.
  sortie.clear();
  sortie.reserve(static_cast<size_t>(fin - trouves.begin()));
  for (auto it = trouves.begin(); it != fin; ++it) sortie.push_back((*it)->Objet);
}

}  // namespace views
