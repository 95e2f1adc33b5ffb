/*
 * Builds the closed outline of a fill from the lines that bound it. TestEstFerme copies the
 * bounding lines into working lines and joins those whose ends touch (ConnecteLignes). It then
 * finds the crossings of every pair of working lines, using box grids to limit the tests
 * (CherchePaires). Next it orders each line's crossings along its curve (PrepareParcours) and
 * searches for a cycle of crossings that passes from line to line (ClasseIntersections).
 * CreeLigneDessinee follows that cycle to make the outline. The crossing index, the per-line
 * orders and the step budget are set by TestEstFerme, and drawing fills the outline only when the
 * last test found the fill closed.
 */
#include "drawing/dessin_remplissage.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

#include "drawing/style_canvas.h"
#include "foundation/arrondi.h"
#include "foundation/point_topo.h"
#include "foundation/utilitaires.h"
#include "drawing/contexte_drawing.h"

namespace drawing {

using foundation::TPoint;

namespace {

// Same point, segment overlap, merge of crossings; ends touching.
constexpr double ToleranceCommune = 10;
constexpr double ToleranceBouts = 30;
// The cycle search's step budget: a search that closes visits each crossing
// a few times; past the budget the search is exploring a tangle.
constexpr int64_t PasMinimum = 100'000;
// The budget is set once per TestEstFerme and shared by every starting line: with 50 crossings it
// allows 100000 + 100·50 = 105000 neighbour tries in all.
constexpr int64_t PasParCroisement = 100;

// Squares are taken in 64 bits, so the squared difference of two 32-bit coordinates cannot
// overflow.
int64_t Carre(int64_t v) { return v * v; }
int64_t Distance2(const TPoint& a, const TPoint& b) {
  return Carre(int64_t{a.X} - b.X) + Carre(int64_t{a.Y} - b.Y);
}
double Distance(const TPoint& a, const TPoint& b) {
  return std::hypot(static_cast<double>(a.X) - b.X, static_cast<double>(a.Y) - b.Y);
}

// Both coordinate pairs of the topo point hold the drawing position, so the same point is passed
// whichever pair is read.
foundation::TPointTopo PtTopo(const TPoint& p) {
  foundation::TPointTopo r;
  r.X = r.SlH = p.X;
  r.Y = r.Z = p.Y;
  return r;
}

// A closed rectangle in drawing units.
struct Boite {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Each side moves out by m: a margin of 10 turns a point's box into a 20 by 20 square.
  Boite Gonflee(double m) const { return {x0 - m, y0 - m, x1 + m, y1 + m}; }
};
// Edges that only touch count as overlapping.
bool Chevauchent(const Boite& a, const Boite& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}
Boite BoitePoint(const TPoint& p) { return {double(p.X), double(p.Y), double(p.X), double(p.Y)}; }

// A grid of boxes: each item is listed in the cells its box covers (items
// covering too many cells are kept aside and tested at every search).  A
// search calls back each item whose box meets the searched box, once.
class GrilleBoites {
 public:
  // The cell size is kept at 1 or more, so PlageDe never divides by zero or by a tiny size.
  explicit GrilleBoites(double cellule) : cellule_(std::max(cellule, 1.0)) {}

  // Ids index boites_ and marques_ directly, so both grow to fit the largest id. With cells of 10,
  // a 200 by 200 box covers 21·21 = 441 cells, which is more than 256, so it goes to grands_
  // instead of the cells.
  void Ajoute(int id, const Boite& b) {
    if (static_cast<size_t>(id) >= boites_.size()) {
      boites_.resize(static_cast<size_t>(id) + 1);
      marques_.resize(static_cast<size_t>(id) + 1, 0);
    }
    boites_[static_cast<size_t>(id)] = b;
    ids_.push_back(id);
    const Plage p = PlageDe(b);
    if (p.Nombre() > MaxCellulesItem) {
      grands_.push_back(id);
      return;
    }
    for (int64_t cx = p.cx0; cx <= p.cx1; ++cx)
      for (int64_t cy = p.cy0; cy <= p.cy1; ++cy) cellules_[Cle(cx, cy)].push_back(id);
  }

  template <class F>
  void Cherche(const Boite& b, F&& f) {
    const Plage p = PlageDe(b);
    if (p.Nombre() > MaxCellulesRecherche) {
      for (const int id : ids_)
        if (Chevauchent(boites_[static_cast<size_t>(id)], b)) f(id);
      return;
    }
    // Each search gets a new mark number. Marks start at 0 and the first search uses 1, so marks
    // left by earlier searches never match.
    ++marque_;
    const auto teste = [&](int id) {
      int32_t& m = marques_[static_cast<size_t>(id)];
      if (m == marque_) return;
      m = marque_;
      if (Chevauchent(boites_[static_cast<size_t>(id)], b)) f(id);
    };
    for (int64_t cx = p.cx0; cx <= p.cx1; ++cx) {
      for (int64_t cy = p.cy0; cy <= p.cy1; ++cy) {
        const auto it = cellules_.find(Cle(cx, cy));
        if (it == cellules_.end()) continue;
        for (const int id : it->second) teste(id);
      }
    }
    for (const int id : grands_) teste(id);
  }

 private:
  static constexpr int64_t MaxCellulesItem = 256;
  static constexpr int64_t MaxCellulesRecherche = 4096;
  struct Plage {
    int64_t cx0, cy0, cx1, cy1;
    int64_t Nombre() const { return (cx1 - cx0 + 1) * (cy1 - cy0 + 1); }
  };
  // Cell indexes are floors of the coordinate divided by the cell size, so with cells of 10 a box
  // from -5 to 25 spans cells -1 to 2. The clamp keeps the quotient within int64 range.
  Plage PlageDe(const Boite& b) const {
    const auto c = [this](double v) {
      return static_cast<int64_t>(std::floor(std::clamp(v, -4e15, 4e15) / cellule_));
    };
    return {c(b.x0), c(b.y0), c(b.x1), c(b.y1)};
  }
  // Two different cells can share a key. That only adds candidates to a search, since Chevauchent
  // still filters every item it reports.
  static uint64_t Cle(int64_t cx, int64_t cy) {
    return (static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ULL) ^ static_cast<uint64_t>(cy);
  }
  double cellule_;
  std::unordered_map<uint64_t, std::vector<int>> cellules_;
  std::vector<Boite> boites_;
  // The number of the last search that tested each id.
  std::vector<int32_t> marques_;
  std::vector<int> ids_, grands_;
  int32_t marque_ = 0;
};

// The index of a curve's point nearest a position (the first on ties): a
// linear scan for short curves, a grid searched in growing squares for long
// ones.
class PlusProche {
 public:
  // Only a reference to the curve is kept, so the curve must outlive the object. Curves of up to
  // 64 points use the linear scan. For longer ones the cell is the larger of 16 and the extent
  // divided by the square root of the point count: 10000 points spread over 5000 units give cells
  // of 50.
  explicit PlusProche(const std::vector<TPoint>& courbe) : courbe_(courbe) {
    if (courbe.size() <= 64) return;
    Boite e = BoitePoint(courbe[0]);
    for (const TPoint& p : courbe) {
      e.x0 = std::min<double>(e.x0, p.X);
      e.y0 = std::min<double>(e.y0, p.Y);
      e.x1 = std::max<double>(e.x1, p.X);
      e.y1 = std::max<double>(e.y1, p.Y);
    }
    etendue_ = std::max(e.x1 - e.x0, e.y1 - e.y0);
    pas_ = std::max(16.0, etendue_ / std::sqrt(static_cast<double>(courbe.size())));
    grille_ = std::make_unique<GrilleBoites>(pas_);
    for (size_t i = 0; i < courbe.size(); ++i) grille_->Ajoute(static_cast<int>(i), BoitePoint(courbe[i]));
  }

  // Every point within distance r lies inside the square of half-width r, so a best point found at
  // distance r or less cannot be beaten by a point outside it. Otherwise r grows fourfold, and
  // once it passes 4·(extent + step) the linear scan decides. Ties go to the lower index, as in
  // Lineaire.
  int32_t Cherche(const TPoint& P) const {
    if (!grille_) return Lineaire(P);
    for (double r = pas_;; r *= 4) {
      int meilleur = -1;
      int64_t dMin = 0;
      grille_->Cherche(BoitePoint(P).Gonflee(r), [&](int id) {
        const int64_t d = Distance2(courbe_[static_cast<size_t>(id)], P);
        if (meilleur < 0 || d < dMin || (d == dMin && id < meilleur)) {
          meilleur = id;
          dMin = d;
        }
      });
      if (meilleur >= 0 && static_cast<double>(dMin) <= r * r) return meilleur;
      if (r > 4 * etendue_ + 4 * pas_) return Lineaire(P);
    }
  }

  // The strict comparison keeps the first of equally near points. An empty curve gives -1.
  int32_t Lineaire(const TPoint& P) const {
    int32_t meilleur = -1;
    int64_t dMin = 0;
    for (size_t i = 0; i < courbe_.size(); ++i) {
      const int64_t d = Distance2(courbe_[i], P);
      if (meilleur < 0 || d < dMin) {
        meilleur = static_cast<int32_t>(i);
        dMin = d;
      }
    }
    return meilleur;
  }

 private:
  const std::vector<TPoint>& courbe_;
  std::unique_ptr<GrilleBoites> grille_;
  // Both are set only when a grid is built.
  double pas_ = 16, etendue_ = 0;
};

// A chunk of a working line's curve: points a to b.
struct Troncon {
  // Index into the vector of lines given to CherchePaires.
  int ligne;
  // Indexes into Courbe: b is a plus the line's step, except for a shorter last chunk.
  int32_t a, b;
  Boite boite;   // of its points
  double marge;  // beyond which no crossing with it can be found
};

// The segment crossing test of segments PQ and RS: the intersection of the
// two lines, counted when it lies within 10 units of overlap of both.
bool CroisementSegments(const TPoint& P, const TPoint& Q, const TPoint& R, const TPoint& S, TPoint& I) {
  // The crossing lies on PQ when its distances to P and Q add up to PQ's length; the 10 units of
  // slack accept points just past the ends. For P = (0,0), Q = (100,0) and X = (104,0): 104 + 4 =
  // 108 ≤ 110, so it is accepted. Only a result flagged by SlH == 1 with finite coordinates is
  // used.
  foundation::TPointTopo X;
  foundation::IntersectionDroites(PtTopo(P), PtTopo(Q), PtTopo(R), PtTopo(S), X);
  if (X.SlH != 1 || !std::isfinite(X.X) || !std::isfinite(X.Y)) return false;
  const auto d = [&](const TPoint& A) { return std::hypot(A.X - X.X, A.Y - X.Y); };
  if (d(P) + d(Q) > Distance(P, Q) + ToleranceCommune) return false;
  if (d(R) + d(S) > Distance(R, S) + ToleranceCommune) return false;
  // The crossing is rounded to whole drawing units.
  I = {foundation::Arrondi(X.X), foundation::Arrondi(X.Y)};
  return true;
}

// Step of the chunks of a working line.
int32_t PasLigne(const TLigneTracee& l) { return l.Lissee && l.Courbe.size() > 10 ? 10 : 1; }

// Curve ends closer than 30 units.
bool BoutsTouchent(const TPoint& a, const TPoint& b) { return Distance2(a, b) < ToleranceBouts * ToleranceBouts; }

// One working line from two whose curve ends touch, tested in this order:
// start of i near start of j (i reversed, then j without its first point),
// start of i near end of j (i reversed, then j reversed without its last
// point), start of j near end of i (j reversed, then i reversed without its
// last point), end of i near end of j (i, then j reversed without its last
// point).  Points and curve points alike.  The new line is smoothed when i is.
std::unique_ptr<TLigneTracee> CreeLigneConnectee(const TLigneTracee& li, const TLigneTracee& lj) {
  // Points and curve points are both copied, so the joined line still takes part in the
  // shared-point search. When i runs B to A and j runs A' to C, with A near A', the result runs A
  // to B reversed, then j from its second point, so one of the two touching ends is dropped.
  auto nouvelle = std::make_unique<TLigneTracee>();
  nouvelle->Lissee = li.Lissee;
  const auto ajoute = [&](const TLigneTracee& l, bool inverse, bool sansPremier, bool sansDernier) {
    const auto copie = [&](const std::vector<TPoint>& source, std::vector<TPoint>& cible) {
      std::vector<TPoint> v = source;
      // Points are removed before the copy is reversed, so the point dropped is always j's or i's
      // original end nearest the join.
      if (sansPremier && !v.empty()) v.erase(v.begin());
      if (sansDernier && !v.empty()) v.pop_back();
      if (inverse) std::reverse(v.begin(), v.end());
      cible.insert(cible.end(), v.begin(), v.end());
    };
    copie(l.Points, nouvelle->Points);
    copie(l.Courbe, nouvelle->Courbe);
  };
  if (BoutsTouchent(li.Courbe.front(), lj.Courbe.front())) {
    ajoute(li, true, false, false);
    ajoute(lj, false, true, false);
  } else if (BoutsTouchent(li.Courbe.front(), lj.Courbe.back())) {
    ajoute(li, true, false, false);
    ajoute(lj, true, false, true);
  } else if (BoutsTouchent(lj.Courbe.front(), li.Courbe.back())) {
    ajoute(lj, true, false, false);
    ajoute(li, true, false, true);
  } else {
    ajoute(li, false, false, false);
    ajoute(lj, true, false, true);
  }
  return nouvelle;
}

// A point of a line of the first line of a pair closer than 10 units to a
// point of the second: an exact crossing there.
struct Connexion {
  int l1, l2;
  int32_t p;
};

// The shared points of every pair of lines (i, j), i < j, in the order of
// the documented loops: for each point of i, the later lines with a point
// closer than 10 units (a point's crossing is at its own position, so one
// such point of j is enough).  Repeated positions of a line count once in
// the grid.
std::vector<Connexion> CreeConnectionsPoints(const std::vector<TLigneTracee*>& lignes) {
  // Each line's points are sorted and repeated positions removed, so each position of a line sits
  // once in the grid of 10-unit cells.
  const int n = static_cast<int>(lignes.size());
  std::vector<Connexion> connexions;
  struct PointLigne {
    int ligne;
    TPoint p;
  };
  std::vector<PointLigne> points;
  for (int k = 0; k < n; ++k)
    for (const TPoint& p : lignes[static_cast<size_t>(k)]->Points) points.push_back({k, p});
  std::sort(points.begin(), points.end(), [](const PointLigne& a, const PointLigne& b) {
    return std::tie(a.ligne, a.p.X, a.p.Y) < std::tie(b.ligne, b.p.X, b.p.Y);
  });
  points.erase(std::unique(points.begin(), points.end(),
                           [](const PointLigne& a, const PointLigne& b) { return a.ligne == b.ligne && a.p == b.p; }),
               points.end());
  GrilleBoites grille(ToleranceCommune);
  for (size_t i = 0; i < points.size(); ++i) grille.Ajoute(static_cast<int>(i), BoitePoint(points[i].p));
  std::vector<int> voisines;
  for (int k = 0; k < n; ++k) {
    const std::vector<TPoint>& pts = lignes[static_cast<size_t>(k)]->Points;
    for (size_t p = 0; p < pts.size(); ++p) {
      // A run of identical consecutive points reuses the neighbours found for its first point, but
      // each index still yields its own connections.
      if (p == 0 || pts[p] != pts[p - 1]) {
        voisines.clear();
        grille.Cherche(BoitePoint(pts[p]).Gonflee(ToleranceCommune), [&](int id) {
          const PointLigne& q = points[static_cast<size_t>(id)];
          // Only later lines strictly within 10 units count, so each pair is recorded once, with
          // l1 < l2.
          if (q.ligne > k && Distance2(q.p, pts[p]) < ToleranceCommune * ToleranceCommune)
            voisines.push_back(q.ligne);
        });
        std::sort(voisines.begin(), voisines.end());
        voisines.erase(std::unique(voisines.begin(), voisines.end()), voisines.end());
      }
      for (const int k2 : voisines) connexions.push_back({k, k2, static_cast<int32_t>(p)});
    }
  }
  // Sorting by pair and then by point index keeps each pair's connections together, in the same
  // order as the chunk pairs merged in CherchePaires.
  std::sort(connexions.begin(), connexions.end(), [](const Connexion& a, const Connexion& b) {
    return std::tie(a.l1, a.l2, a.p) < std::tie(b.l1, b.l2, b.p);
  });
  return connexions;
}

}  // namespace

// The crossings already made, by pair of lines and cell of 10 units, for the
// merge of crossings closer than 10 units.
struct IndexCroisements {
  // The key uses the ordered pair of lines, so crossings recorded as (A, B) and as (B, A) fall
  // under different keys.
  struct Cle {
    const TLigneTracee* l1;
    const TLigneTracee* l2;
    int64_t cx, cy;
    bool operator==(const Cle&) const = default;
  };
  struct Hache {
    size_t operator()(const Cle& c) const {
      size_t h = std::hash<const void*>()(c.l1);
      h = h * 31 + std::hash<const void*>()(c.l2);
      h = h * 0x9E3779B97F4A7C15ULL + static_cast<size_t>(c.cx);
      return h * 1000003 + static_cast<size_t>(c.cy);
    }
  };
  std::unordered_map<Cle, std::vector<const TIntersect*>, Hache> cellules;
  // Cells are 10 units wide, floored: -5 goes to cell -1 and 25 to cell 2.
  static int64_t Cellule(int32_t v) { return static_cast<int64_t>(std::floor(v / ToleranceCommune)); }
};

// --- TIntersect -------------------------------------------------------------------

int32_t TIntersect::IndiceEncadre(const TLigneTracee& ligne) const { return PlusProche(ligne.Courbe).Lineaire(Point); }

// --- TDessinRemplissage ------------------------------------------------------------

TDessinRemplissage::TDessinRemplissage(const TDefObjetTrait* VMotif, foundation::TObjetDeListe* UnObjet)
    : TDessinBasique(VMotif, UnObjet) {
  // LigneDessinee draws through TraitTmp, which takes the motif's settings with smoothing turned
  // off; ChangeMotif does the same.
  if (VMotif != nullptr) TraitTmp.CopieMotif(*VMotif);
  TraitTmp.TraitLisse = false;
  LigneDessinee = std::make_unique<TDessinFerme>(&TraitTmp);
}

TDessinRemplissage::~TDessinRemplissage() = default;

bool TDessinRemplissage::EstEffacable() const {
  return std::any_of(ListeLignes.begin(), ListeLignes.end(), [this](const TDessinLigne* l) { return ACree(l); });
}

// Walks the list from its end, returning the last line for which ACree holds, or null when there
// is none.
TDessinLigne* TDessinRemplissage::DerLigneCree() const {
  for (auto it = ListeLignes.rbegin(); it != ListeLignes.rend(); ++it)
    if (ACree(*it)) return *it;
  return nullptr;
}

void TDessinRemplissage::ChangeMotif(const TDefObjetTrait* nvMotif) {
  ObjetMotif = nvMotif;
  if (nvMotif != nullptr) TraitTmp.CopieMotif(*nvMotif);
  TraitTmp.TraitLisse = false;
}

// Missing lines count as unselected.
bool TDessinRemplissage::BordureSelectee() const {
  return std::any_of(ListeLignes.begin(), ListeLignes.end(),
                     [](const TDessinLigne* l) { return l != nullptr && l->Selecte; });
}

// A fill is closed when a cycle of crossings is found. Failing that, or while a line is
// incomplete, FermeOK is left false and the lines are drawn on their own.
bool TDessinRemplissage::TestEstFerme() {
  BudgetEpuise = false;
  index_ = std::make_unique<IndexCroisements>();
  LignesTracees.clear();
  Intersections.clear();
  if (DessinEnCours && ListeLignes.size() > 1) FermeOK = true;
  // Joining runs only with two or more lines, and only if the last line is missing or has at least
  // two points. A missing line makes ConnecteLignes fail, and the fill is then listed in error.
  if (ListeLignes.size() > 1 && (ListeLignes.back() == nullptr || ListeLignes.back()->NombrePoints() > 1) &&
      !ConnecteLignes())
    NoteEnErreur();
  // Each working line needs at least two crossings, one to reach it and one to leave it. A single
  // working line can have none.
  bool ferme = LignesTracees.size() > 1;
  if (ferme) {
    CreeToutesIntersections();
    std::unordered_map<const TLigneTracee*, int> nombre;
    for (const auto& x : Intersections) {
      ++nombre[x->Ligne1];
      ++nombre[x->Ligne2];
    }
    for (const auto& l : LignesTracees) ferme = ferme && nombre[l.get()] >= 2;
  }
  if (ferme) {
    PrepareParcours();
    // The budget is set before the loop, so every starting line draws on the same count.
    pasRestants_ = PasMinimum + PasParCroisement * static_cast<int64_t>(Intersections.size());
    ferme = false;
    // Each working line is tried in turn as the start, with the visited flags and ranks cleared
    // before each try. The loop stops at the first cycle found or when the budget runs out.
    for (const auto& l : LignesTracees) {
      for (const auto& x : Intersections) {
        x->Utilisee = false;
        x->Rang = -1;
      }
      if (ClasseIntersections(l.get())) {
        ferme = true;
        break;
      }
      if (BudgetEpuise) break;
    }
  }
  if (ferme) CreeLigneDessinee();
  FermeOK = ferme;
  // The working lists outlive the test only when GardeListesTravail is set.
  if (!GardeListesTravail) {
    LignesTracees.clear();
    Intersections.clear();
    parcours_.clear();
    index_.reset();
  }
  return ferme;
}

bool TDessinRemplissage::LigneManquante() const {
  return std::find(ListeLignes.begin(), ListeLignes.end(), nullptr) != ListeLignes.end();
}

// The object is added to the error list at most once.
void TDessinRemplissage::NoteEnErreur() const {
  auto& erreurs = ContexteDrawing().Dessin.Affichage.ObjetsEnErreur;
  if (std::find(erreurs.begin(), erreurs.end(), NoObjet) == erreurs.end()) erreurs.push_back(NoObjet);
}

// Returns false only when a bounding line is missing. Each working line keeps the line's points
// and its refreshed Bézier curve, with Origine set to its index in ListeLignes.
bool TDessinRemplissage::ConnecteLignes() {
  LignesTracees.clear();
  if (LigneManquante()) return false;
  const auto copies = [this] {
    LignesTracees.clear();
    for (size_t i = 0; i < ListeLignes.size(); ++i) {
      TDessinLigne* l = ListeLignes[i];
      auto t = std::make_unique<TLigneTracee>();
      l->MajCourbeBezier();
      for (const TPointDeBase& p : l->PointsList) t->Points.push_back(p.PointLoc());
      for (const TPointDeBase& p : l->CourbeBezier) t->Courbe.push_back(p.PointLoc());
      t->Lissee = l->EstLissee();
      t->Origine = static_cast<int>(i);
      LignesTracees.push_back(std::move(t));
    }
  };
  copies();

  // Every line ever made, in list order (a joined line goes to the end, the
  // two it replaces leave), with the grid of their curve ends.
  std::vector<std::unique_ptr<TLigneTracee>> toutes;
  // The copies let LignesTracees be rebuilt from the originals if every line joins into one.
  for (const auto& l : LignesTracees) toutes.push_back(std::make_unique<TLigneTracee>(*l));
  std::vector<bool> vivante(toutes.size(), true);
  GrilleBoites bouts(ToleranceBouts);
  const auto ajouteBouts = [&](size_t i) {
    const TLigneTracee& l = *toutes[i];
    if (l.Courbe.empty()) return;
    // The ends of line i have ids 2i (start) and 2i+1 (end), so id / 2 gives the line and id % 2
    // the end.
    bouts.Ajoute(static_cast<int>(2 * i), BoitePoint(l.Courbe.front()));
    bouts.Ajoute(static_cast<int>(2 * i + 1), BoitePoint(l.Courbe.back()));
  };
  for (size_t i = 0; i < toutes.size(); ++i) ajouteBouts(i);
  // A join can only remove ends: a line found touching nothing stays so, and
  // the first touching pair of the list is found by one pass in list order.
  bool joint = false;
  // Joined lines are appended and the loop bound grows with them, so a new line can itself be
  // joined later. For each line, j becomes the lowest-index live line with an end within 30 units.
  for (size_t i = 0; i < toutes.size(); ++i) {
    if (!vivante[i] || toutes[i]->Courbe.empty()) continue;
    const TLigneTracee& li = *toutes[i];
    size_t j = toutes.size();
    for (const TPoint& bout : {li.Courbe.front(), li.Courbe.back()}) {
      bouts.Cherche(BoitePoint(bout).Gonflee(ToleranceBouts), [&](int id) {
        const auto k = static_cast<size_t>(id / 2);
        if (k == i || !vivante[k] || k >= j) return;
        const TLigneTracee& lk = *toutes[k];
        if (BoutsTouchent(bout, id % 2 == 0 ? lk.Courbe.front() : lk.Courbe.back())) j = k;
      });
    }
    if (j == toutes.size()) continue;
    const TLigneTracee& lj = *toutes[j];
    auto nouvelle = CreeLigneConnectee(li, lj);
    vivante[i] = vivante[j] = false;
    toutes.push_back(std::move(nouvelle));
    vivante.push_back(true);
    ajouteBouts(toutes.size() - 1);
    joint = true;
  }
  if (!joint) return true;
  LignesTracees.clear();
  for (size_t i = 0; i < toutes.size(); ++i)
    if (vivante[i]) LignesTracees.push_back(std::move(toutes[i]));
  // A single chain gives no crossings: the separate lines are used instead.
  if (LignesTracees.size() == 1) copies();
  return true;
}

TIntersect* TDessinRemplissage::AjouteUneIntersection(TLigneTracee* Ligne1, TLigneTracee* Ligne2, int32_t j,
                                                      int32_t i, const TPoint& Pt) {
  // A crossing is dropped when the same ordered pair already has one within 10 units. With 10-unit
  // cells, any such crossing lies in the 3 by 3 block around Pt's cell: Pt = (25,-3) is in cell
  // (2,-1), so cells 1 to 3 by -2 to 0 are searched.
  if (!index_) index_ = std::make_unique<IndexCroisements>();
  const int64_t cx = IndexCroisements::Cellule(Pt.X), cy = IndexCroisements::Cellule(Pt.Y);
  for (int64_t x = cx - 1; x <= cx + 1; ++x) {
    for (int64_t y = cy - 1; y <= cy + 1; ++y) {
      const auto it = index_->cellules.find({Ligne1, Ligne2, x, y});
      if (it == index_->cellules.end()) continue;
      for (const TIntersect* autre : it->second)
        if (Distance2(autre->Point, Pt) <= ToleranceCommune * ToleranceCommune) return nullptr;
    }
  }
  auto x = std::make_unique<TIntersect>();
  x->Point = Pt;
  x->Ligne1 = Ligne1;
  x->Ligne2 = Ligne2;
  x->iBez1 = i;
  // The arguments are (j, i): i is the curve index on Ligne1 and j the one on Ligne2. A
  // shared-point crossing is passed -1 for both, which marks it exact.
  x->iBez2 = j;
  x->Exacte = i == -1;
  index_->cellules[{Ligne1, Ligne2, cx, cy}].push_back(x.get());
  Intersections.push_back(std::move(x));
  return Intersections.back().get();
}

void TDessinRemplissage::CreeToutesIntersections() {
  std::vector<TLigneTracee*> lignes;
  for (const auto& l : LignesTracees) lignes.push_back(l.get());
  CherchePaires(lignes);
}

// Searches the crossings of this single pair of lines.
void TDessinRemplissage::CreeIntersect(TLigneTracee* Ligne1, TLigneTracee* Ligne2) {
  CherchePaires({Ligne1, Ligne2});
}

void TDessinRemplissage::CherchePaires(const std::vector<TLigneTracee*>& lignes) {
  const std::vector<Connexion> connexions = CreeConnectionsPoints(lignes);
  const int n = static_cast<int>(lignes.size());

  // Chunks of every curve; pairs of chunks of two lines that can give a
  // crossing.
  std::vector<Troncon> troncons;
  // The step is 10 for a smoothed line with more than 10 curve points, otherwise 1. With step 10,
  // a curve of 25 points gives the chunks 0–10, 10–20 and 20–24.
  std::vector<int32_t> pas(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    const TLigneTracee& l = *lignes[static_cast<size_t>(k)];
    const int32_t s = PasLigne(l);
    pas[static_cast<size_t>(k)] = s;
    const auto dernier = static_cast<int32_t>(l.Courbe.size()) - 1;
    for (int32_t a = 0; a < dernier; a += s) {
      const int32_t b = std::min(a + s, dernier);
      Boite boite = BoitePoint(l.Courbe[static_cast<size_t>(a)]);
      for (int32_t i = a + 1; i <= b; ++i) {
        const TPoint& p = l.Courbe[static_cast<size_t>(i)];
        boite.x0 = std::min<double>(boite.x0, p.X);
        boite.y0 = std::min<double>(boite.y0, p.Y);
        boite.x1 = std::max<double>(boite.x1, p.X);
        boite.y1 = std::max<double>(boite.y1, p.Y);
      }
      // A single segment gives crossings only within the ellipse of its
      // overlap tolerance: sqrt(5 L + 25) across for a length L.
      double marge = ToleranceCommune;
      // Points whose distances to a segment's ends add up to at most L + 10 form an ellipse with
      // half-width sqrt(5L + 25). For L = 100 that is about 22.9, so the margin is 23.9.
      if (b - a == 1) {
        const double L = Distance(l.Courbe[static_cast<size_t>(a)], l.Courbe[static_cast<size_t>(b)]);
        marge = std::max(marge, std::sqrt(5 * L + 25) + 1);
      }
      troncons.push_back({k, a, b, boite, marge});
    }
  }
  struct PaireTroncons {
    int l1, l2;
    int32_t a, d;
    int t1, t2;
  };
  std::vector<PaireTroncons> paires;
  if (!troncons.empty()) {
    std::vector<double> tailles;
    tailles.reserve(troncons.size());
    for (const Troncon& t : troncons)
      tailles.push_back(std::max(t.boite.x1 - t.boite.x0, t.boite.y1 - t.boite.y0) + 2 * t.marge);
    // The grid cell is the median chunk size, margins included, and never less than 32.
    std::nth_element(tailles.begin(), tailles.begin() + static_cast<std::ptrdiff_t>(tailles.size() / 2), tailles.end());
    GrilleBoites grille(std::max(32.0, tailles[tailles.size() / 2]));
    for (size_t i = 0; i < troncons.size(); ++i)
      grille.Ajoute(static_cast<int>(i), troncons[i].boite.Gonflee(troncons[i].marge));
    for (size_t i = 0; i < troncons.size(); ++i) {
      const Troncon& t1 = troncons[i];
      grille.Cherche(t1.boite.Gonflee(t1.marge), [&](int id) {
        const Troncon& t2 = troncons[static_cast<size_t>(id)];
        // Chunks of the same line are never paired, and each pair of lines is taken once, from its
        // lower-index line.
        if (t2.ligne <= t1.ligne) return;
        const bool segments = t1.b - t1.a == 1 && t2.b - t2.a == 1;
        // A pair involving a longer chunk also needs the two boxes within 10 units of each other.
        // A pair of single segments relies on the margin test alone.
        if (!segments && !Chevauchent(t1.boite.Gonflee(ToleranceCommune), t2.boite.Gonflee(ToleranceCommune))) return;
        paires.push_back({t1.ligne, t2.ligne, t1.a, t2.a, static_cast<int>(i), id});
      });
    }
    // Sorting by lines and then by chunk start matches the order of the connections, which the
    // loop below merges.
    std::sort(paires.begin(), paires.end(), [](const PaireTroncons& x, const PaireTroncons& y) {
      return std::tie(x.l1, x.l2, x.a, x.d) < std::tie(y.l1, y.l2, y.a, y.d);
    });
  }

  // Each pair of lines in order: the shared points, then the chunk pairs.
  size_t ic = 0, ip = 0;
  std::vector<std::unique_ptr<PlusProche>> proches(static_cast<size_t>(n));
  const auto plusProche = [&](int k, const TPoint& P) {
    auto& pp = proches[static_cast<size_t>(k)];
    if (!pp) pp = std::make_unique<PlusProche>(lignes[static_cast<size_t>(k)]->Courbe);
    return pp->Cherche(P);
  };
  // For each pair of lines, the shared-point crossings are added first. A segment crossing found
  // later within 10 units of one of them is then dropped by AjouteUneIntersection.
  while (ic < connexions.size() || ip < paires.size()) {
    int l1, l2;
    if (ip >= paires.size() || (ic < connexions.size() && std::tie(connexions[ic].l1, connexions[ic].l2) <=
                                                              std::tie(paires[ip].l1, paires[ip].l2))) {
      l1 = connexions[ic].l1;
      l2 = connexions[ic].l2;
    } else {
      l1 = paires[ip].l1;
      l2 = paires[ip].l2;
    }
    TLigneTracee* L1 = lignes[static_cast<size_t>(l1)];
    TLigneTracee* L2 = lignes[static_cast<size_t>(l2)];
    for (; ic < connexions.size() && connexions[ic].l1 == l1 && connexions[ic].l2 == l2; ++ic) {
      const TPoint P = L1->Points[static_cast<size_t>(connexions[ic].p)];
      // A shared point gets, on each curve, the index of the nearest curve point. Each line's
      // PlusProche is built on first use and reused.
      if (TIntersect* x = AjouteUneIntersection(L1, L2, -1, -1, P)) {
        x->iBez1 = plusProche(l1, P);
        x->iBez2 = plusProche(l2, P);
      }
    }
    const std::vector<TPoint>& C1 = L1->Courbe;
    const std::vector<TPoint>& C2 = L2->Courbe;
    const int32_t s1 = pas[static_cast<size_t>(l1)], s2 = pas[static_cast<size_t>(l2)];
    const auto dernier1 = static_cast<int32_t>(C1.size()) - 1, dernier2 = static_cast<int32_t>(C2.size()) - 1;
    const auto segments = [&](int32_t u, int32_t v) {
      TPoint I;
      if (CroisementSegments(C1[static_cast<size_t>(u)], C1[static_cast<size_t>(u) + 1], C2[static_cast<size_t>(v)],
                             C2[static_cast<size_t>(v) + 1], I))
        AjouteUneIntersection(L1, L2, v, u, I);
    };
    for (; ip < paires.size() && paires[ip].l1 == l1 && paires[ip].l2 == l2; ++ip) {
      const Troncon& t1 = troncons[static_cast<size_t>(paires[ip].t1)];
      const Troncon& t2 = troncons[static_cast<size_t>(paires[ip].t2)];
      const int32_t a = t1.a, b = t1.b, d = t2.a, e = t2.b;
      if (b - a == 1 && e - d == 1) {
        segments(a, d);
        continue;
      }
      const TPoint& pa = C1[static_cast<size_t>(a)];
      const TPoint& pb = C1[static_cast<size_t>(b)];
      const TPoint& qd = C2[static_cast<size_t>(d)];
      const TPoint& qe = C2[static_cast<size_t>(e)];
      constexpr double t2max = ToleranceCommune * ToleranceCommune;
      if (Distance2(qd, pa) <= t2max || Distance2(qe, pa) <= t2max)
        AjouteUneIntersection(L1, L2, d, a, pa);
      else if (Distance2(qd, pb) <= t2max || Distance2(qe, pb) <= t2max)
        AjouteUneIntersection(L1, L2, e, b, pb);
      // The segments are tested over both chunks widened by one step on each side, with u + 1 and
      // v + 1 kept on the curves. For step 10, chunk 10–20 and a 25-point curve, u runs from 0 to
      // min(30, 23) = 23. Crossings found twice across overlapping chunks are merged.
      const int32_t u1 = std::min(b + s1, dernier1 - 1), v1 = std::min(e + s2, dernier2 - 1);
      for (int32_t u = std::max(0, a - s1); u <= u1; ++u)
        for (int32_t v = std::max(0, d - s2); v <= v1; ++v) segments(u, v);
    }
  }
}

int TDessinRemplissage::IndexLigne(const TLigneTracee* l) const {
  // Position is cached by PrepareParcours and checked before use; otherwise a linear search is
  // made, and -1 means the line is not a working line.
  if (l != nullptr && l->Position >= 0 && static_cast<size_t>(l->Position) < LignesTracees.size() &&
      LignesTracees[static_cast<size_t>(l->Position)].get() == l)
    return l->Position;
  for (size_t i = 0; i < LignesTracees.size(); ++i)
    if (LignesTracees[i].get() == l) return static_cast<int>(i);
  return -1;
}

// Each crossing is listed on both of its lines and ordered along each line by its curve index,
// then by distance from that curve point. The stable sort keeps creation order on full ties. Pos1
// and Pos2 record its place in each list, which the cycle search uses to step to neighbours.
void TDessinRemplissage::PrepareParcours() {
  parcours_.assign(LignesTracees.size(), {});
  for (size_t i = 0; i < LignesTracees.size(); ++i) LignesTracees[i]->Position = static_cast<int>(i);
  for (const auto& x : Intersections) {
    const int k1 = IndexLigne(x->Ligne1), k2 = IndexLigne(x->Ligne2);
    // Crossings are made between working lines only: anything else is a
    // fault of this code, not of the drawing.
    if (k1 < 0 || k2 < 0) throw std::logic_error("croisement hors des lignes de travail");
    parcours_[static_cast<size_t>(k1)].push_back(x.get());
    parcours_[static_cast<size_t>(k2)].push_back(x.get());
  }
  for (size_t k = 0; k < parcours_.size(); ++k) {
    const TLigneTracee* l = LignesTracees[k].get();
    struct Cle {
      int32_t i;
      double d;
    };
    std::vector<std::pair<Cle, TIntersect*>> v;
    v.reserve(parcours_[k].size());
    for (TIntersect* x : parcours_[k]) {
      const int32_t i = x->IndiceSur(l);
      // A crossing with no valid curve index sorts at distance 0.
      const double d = i >= 0 && static_cast<size_t>(i) < l->Courbe.size()
                           ? Distance(l->Courbe[static_cast<size_t>(i)], x->Point)
                           : 0;
      v.push_back({{i, d}, x});
    }
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
      return a.first.i != b.first.i ? a.first.i < b.first.i : a.first.d < b.first.d;
    });
    for (size_t p = 0; p < v.size(); ++p) {
      TIntersect* x = v[p].second;
      parcours_[k][p] = x;
      x->iDeb = v[p].first.i;
      x->DIdeb = v[p].first.d;
      (x->Ligne1 == l ? x->Pos1 : x->Pos2) = static_cast<int32_t>(p);
    }
  }
}

// A depth-first walk from the line's first crossing: from each crossing it moves along the other
// line to a neighbouring crossing, and getting back to the start closes a cycle. Ranks are set
// while unwinding. For a walk D, A, B back to D: B gets 1, A gets 2, and D, first set to 0, ends
// with 3.
bool TDessinRemplissage::ClasseIntersections(TLigneTracee* LigneTr) {
  if (parcours_.size() != LignesTracees.size()) PrepareParcours();
  const int k0 = IndexLigne(LigneTr);
  if (k0 < 0 || parcours_[static_cast<size_t>(k0)].empty()) return false;
  TIntersect* debut = parcours_[static_cast<size_t>(k0)][0];
  // One frame per crossing on the walk: the line walked from it, its place
  // in that line's order, the neighbours tried so far.
  struct Cadre {
    TIntersect* inter;
    int ligne;
    int32_t pos;
    int essai;
    TIntersect* voisin;
  };
  std::vector<Cadre> pile;
  debut->Utilisee = true;
  pile.push_back({debut, k0, 0, 0, nullptr});
  bool retour = false, reussi = false;
  while (!pile.empty()) {
    Cadre& c = pile.back();
    if (retour) {
      retour = false;
      if (reussi) {
        c.inter->Rang = c.voisin->Rang + 1;
        pile.pop_back();
        retour = true;
        continue;
      }
    }
    const std::vector<TIntersect*>& liste = parcours_[static_cast<size_t>(c.ligne)];
    const auto dernier = static_cast<int32_t>(liste.size()) - 1;
    // The previous neighbour first, then the next one; the first of the
    // list tries the next, the last the previous.
    int32_t candidat = -1;
    if (c.pos > 0 && c.pos < dernier)
      candidat = c.essai == 0 ? c.pos - 1 : c.essai == 1 ? c.pos + 1 : -1;
    else if (c.pos == 0)
      candidat = c.essai == 0 && dernier >= 1 ? 1 : -1;
    else
      candidat = c.essai == 0 ? c.pos - 1 : -1;
    // With no neighbour left to try, the crossing is freed so other branches can pass through it,
    // and the parent frame goes on to its next try.
    if (candidat < 0) {
      c.inter->Utilisee = false;
      pile.pop_back();
      retour = true;
      reussi = false;
      continue;
    }
    ++c.essai;
    // Each neighbour try costs one step; when the budget is spent the search stops, leaving flags
    // that TestEstFerme clears before any later try.
    if (--pasRestants_ < 0) {
      BudgetEpuise = true;
      return false;
    }
    TIntersect* v = liste[static_cast<size_t>(candidat)];
    c.voisin = v;
    // A visited crossing other than the start is a dead end for this try, and the same frame goes
    // on to its next neighbour.
    if (v->Utilisee) {
      reussi = v == debut;
      if (reussi) v->Rang = 0;
      retour = true;
      continue;
    }
    const TLigneTracee* ligne = LignesTracees[static_cast<size_t>(c.ligne)].get();
    TLigneTracee* autre = v->AutreLigne(ligne);
    const int ka = IndexLigne(autre);
    if (ka < 0) throw std::logic_error("croisement hors des lignes de travail");
    v->Utilisee = true;
    // The new frame walks the other line from the crossing's place in that line's order, so the
    // walk alternates lines.
    pile.push_back({v, ka, autre == v->Ligne1 ? v->Pos1 : v->Pos2, 0, nullptr});
  }
  return reussi;
}

// The cycle's crossings are taken in rank order and need to number at least two. The walk starts
// at the first crossing whose successor joins the same two lines, or at the first crossing if
// there is none.
void TDessinRemplissage::CreeLigneDessinee() {
  TDessinFerme& contour = *LigneDessinee;
  contour.PointsList.clear();
  contour.EnvelRect = {};
  contour.EnveloppeModifiee = true;
  contour.CoeffEchelleDessin = CoeffEchelleDessin;
  std::vector<TIntersect*> cycle;
  for (const auto& x : Intersections)
    if (x->Rang >= 0) cycle.push_back(x.get());
  std::stable_sort(cycle.begin(), cycle.end(),
                   [](const TIntersect* a, const TIntersect* b) { return a->Rang < b->Rang; });
  const size_t m = cycle.size();
  if (m < 2) return;
  const auto memesLignes = [](const TIntersect* a, const TIntersect* b) {
    return (a->Ligne1 == b->Ligne1 && a->Ligne2 == b->Ligne2) || (a->Ligne1 == b->Ligne2 && a->Ligne2 == b->Ligne1);
  };
  size_t ia = 0;
  for (size_t k = 0; k < m; ++k) {
    if (memesLignes(cycle[k], cycle[(k + 1) % m])) {
      ia = k;
      break;
    }
  }
  const TIntersect* a = cycle[ia];
  const TIntersect* suivant = cycle[(ia + 1) % m];
  const TLigneTracee* ligne = suivant->EstSur(a->Ligne1) ? a->Ligne1 : a->Ligne2;
  for (size_t pas = 0; pas < m; ++pas) {
    const TIntersect* k = cycle[(ia + pas) % m];
    const TIntersect* b = cycle[(ia + pas + 1) % m];
    // The line walked is the current one when both crossings are on it,
    // otherwise the one they share.
    if (!(k->EstSur(ligne) && b->EstSur(ligne))) ligne = b->EstSur(k->Ligne1) ? k->Ligne1 : k->Ligne2;
    const std::vector<TPoint>& courbe = ligne->Courbe;
    if (courbe.size() > 2) {
      const int32_t ik = k->IndiceSur(ligne), ib = b->IndiceSur(ligne);
      // For a crossing that is not exact, one curve point is skipped at one end of the run. With
      // ik = 3 and ib = 7 it adds points 4 to 7; with ik = 7 and ib = 3 it adds 7 down to 4; then
      // b's point follows.
      const int32_t decale = k->Exacte ? 0 : 1;
      const auto dernier = static_cast<int32_t>(courbe.size()) - 1;
      const auto ajoute = [&](int32_t j) {
        if (j >= 0 && j <= dernier) contour.AjoutePoint(courbe[static_cast<size_t>(j)]);
      };
      if (ik <= ib) {
        for (int32_t j = ik + decale; j <= ib; ++j) ajoute(j);
      } else {
        for (int32_t j = ik; j >= ib + decale; --j) ajoute(j);
      }
    }
    contour.AjoutePoint(b->Point);
    ligne = b->AutreLigne(ligne);
  }
  // The first point is repeated to close the outline; every step adds at least b's point, so the
  // list is not empty here.
  contour.AjoutePoint(contour.PointsList.front().PointLoc());
}

// The envelope is the union of the present lines' envelopes; with no line present, EnvelRect is
// left unchanged.
void TDessinRemplissage::CalculeEnveloppe() {
  bool premiere = true;
  for (TDessinLigne* l : ListeLignes) {
    if (l == nullptr) continue;
    l->CalculeEnveloppe();
    if (premiere) {
      EnvelRect = l->EnvelRect;
      premiere = false;
    } else {
      foundation::TRect r;
      foundation::UnionRectY(EnvelRect, l->EnvelRect, r);
      EnvelRect = r;
    }
  }
}

// The base class fills the other fields, then D becomes the smallest distance to any line with
// points, or ValeurIndefiniePositive when there is none.
void TDessinRemplissage::DistanceObjet(int32_t XPt, int32_t YPt, TInfoObjet& info) {
  TDessinBasique::DistanceObjet(XPt, YPt, info);
  double dMin = foundation::ValeurIndefiniePositive;
  for (TDessinLigne* l : ListeLignes) {
    if (l == nullptr || l->PointsList.empty()) continue;
    TInfoObjet i;
    l->DistanceObjet(XPt, YPt, i);
    dMin = std::min(dMin, i.D);
  }
  info.D = dMin;
  info.ObjetProche = this;
}

void TDessinRemplissage::CalculPointsVue() {
  for (TDessinLigne* l : ListeLignes)
    if (l != nullptr) l->CalculPointsVue();
}

void TDessinRemplissage::DessineCetObjet(platform::Canvas& canvas) {
  // With a bounding line missing, nothing is drawn and the fill is listed in error.
  if (LigneManquante()) {
    NoteEnErreur();
    return;
  }
  try {
    if (DessinEnCours || !FermeOK) {
      // An open fill, or one being drawn, shows only its finished lines, drawn with TraceEnRouge
      // set for that block.
      GardeValeur<bool> rouge(ContexteDrawing().Dessin.Affichage.TraceEnRouge, true);
      for (TDessinLigne* l : ListeLignes)
        if (!l->DessinEnCours) l->DessineObjet(canvas);
    } else {
      // The outline is drawn with the canvas as the fill's style left it.
      LigneDessinee->Selecte = Selecte;
      LigneDessinee->CoeffEchelleDessin = CoeffEchelleDessin;
      LigneDessinee->DessineSurface(LigneDessinee->PointsList, canvas);
      for (TDessinLigne* l : ListeLignes) {
        if (l->EstVisible)
          l->DessineObjet(canvas);
        else
          l->EstAffiche = true;
      }
    }
    // The view offsets are reset to 0 once the fill and its lines are drawn.
    ContexteDrawing().Dessin.Affichage.DecalageVueX = 0;
    ContexteDrawing().Dessin.Affichage.DecalageVueY = 0;
    // A selected fill redraws each finished line as selected, then clears that line's selection.
    if (Selecte) {
      for (TDessinLigne* l : ListeLignes) {
        if (l->DessinEnCours) continue;
        l->Selecte = true;
        l->CalculPointsVue();
        l->DessineObjet(canvas);
        l->Selecte = false;
      }
    }
  } catch (const std::runtime_error& erreur) {
    // A runtime error while drawing lists the fill in error instead of passing on.
    NoteEnErreur();
  }
}

// --- TDessinLigne: the fills a line bounds ------------------------------------------

void TDessinLigne::CreeListeRemplisProprio(const std::vector<std::unique_ptr<TObjetDessin>>& vObjetsDessines) {
  // Collects, in object order and once each, every fill among the drawn objects whose bounding
  // lines include this line.
  ListeRemplisProprio.clear();
  for (const auto& o : vObjetsDessines) {
    auto* r = dynamic_cast<TDessinRemplissage*>(o.get());
    if (r == nullptr) continue;
    if (std::find(r->ListeLignes.begin(), r->ListeLignes.end(), this) == r->ListeLignes.end()) continue;
    if (std::find(ListeRemplisProprio.begin(), ListeRemplisProprio.end(), r) == ListeRemplisProprio.end())
      ListeRemplisProprio.push_back(r);
  }
}

}  // namespace drawing
