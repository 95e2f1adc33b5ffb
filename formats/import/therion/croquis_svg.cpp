#include "formats/import/therion/croquis_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <queue>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "drawing/annexe_cavite.h"
#include "drawing/bornes_dessin.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_drawing.h"
#include "drawing/croquis.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/point_dessin.h"
#include "drawing/svg/lecture_svg.h"
#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/codage.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "survey/cavite.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"

namespace formats {

using drawing::TListeDonneesSVG;
using drawing::TPointDessin;
using drawing::TTexteSVG;
using drawing::TTraitSVG;
using foundation::TPointTopo;
using survey::TPointSpeleo;
using survey::TVisee;

namespace {

// A label point within this distance of a drawn line's end marks that end's
// station (sketch units).
constexpr double kRayonEtiquette = 0.01;
// Drawn legs agree on a turn of the whole drawing when their directions,
// turned by it, are within this of their computed ones (radians).
constexpr double kEcartTour = 0.03141593;
// A drawn leg whose horizontal extent is below this (metres) runs neither
// way: it turns no shot.
constexpr double kEtendueSens = 0.01;
// The legs drawn at their own horizontal length give the scale: those whose
// ratio of length to drawn extent is within this fraction of the median one.
constexpr double kEcartEchelle = 0.01;
// The drawing and the program's elevation develop a leg alike when its two
// vectors (metres) are apart by no more than this plus this fraction of its
// length.
constexpr double kEcartDeveloppement = 0.01;
constexpr double kEcartDeveloppementRelatif = 0.01;
// A drawn splay is matched only to a splay of its station whose height
// difference is within this of its own (metres).
constexpr double kEcartHabi = 0.05;
constexpr double kDecalageQave = -0.2;

bool FinitBienSansCasse(const std::string& texte, const std::string& fin) {
  return texte.size() >= fin.size() &&
         foundation::EnMinuscules(texte.substr(texte.size() - fin.size())) == foundation::EnMinuscules(fin);
}

// The file of that name in the folder, whatever the case of its name; empty
// when there is none.
std::string FichierSansCasse(const std::string& dossier, const std::string& nom) {
  const std::string voulu = foundation::EnMinuscules(nom);
  std::string trouve;
  for (const std::string& n : platform::FileNamesIn(dossier))
    if (foundation::EnMinuscules(n) == voulu && (trouve.empty() || n < trouve)) trouve = n;
  return trouve.empty() ? std::string() : dossier + trouve;
}

int64_t Cellule(double v, double pas) {
  return static_cast<int64_t>(std::clamp(std::floor(v / pas), -1e15, 1e15));
}

struct HachagePaire {
  size_t operator()(const std::pair<const TPointSpeleo*, const TPointSpeleo*>& c) const {
    return std::hash<const void*>{}(c.first) * 31 ^ std::hash<const void*>{}(c.second);
  }
};

struct HachageCellule {
  size_t operator()(const std::pair<int64_t, int64_t>& c) const {
    return std::hash<int64_t>{}(c.first * 0x9E3779B97F4A7C15ull ^ c.second);
  }
};

// Points numbered in order, found by position within a fixed radius through
// a grid of cells of that size.
class TGrilleRayon {
 public:
  explicit TGrilleRayon(double rayon) : rayon_(rayon) {}

  void Ajoute(double x, double y) {
    const int rang = static_cast<int>(points_.size());
    points_.push_back({x, y});
    cellules_[{Cellule(x, rayon_), Cellule(y, rayon_)}].push_back(rang);
  }
  // Calls f(rang) for every point closer than the radius, in increasing
  // rang.
  template <class F>
  void PourProches(double x, double y, F f) const {
    std::vector<int> proches;
    const int64_t cx = Cellule(x, rayon_), cy = Cellule(y, rayon_);
    for (int64_t i = cx - 1; i <= cx + 1; ++i)
      for (int64_t j = cy - 1; j <= cy + 1; ++j) {
        const auto it = cellules_.find({i, j});
        if (it == cellules_.end()) continue;
        for (int rang : it->second) {
          const auto [px, py] = points_[static_cast<size_t>(rang)];
          if (std::hypot(px - x, py - y) < rayon_) proches.push_back(rang);
        }
      }
    std::sort(proches.begin(), proches.end());
    for (int rang : proches) f(rang);
  }
  // The first point closer than the radius; -1 when none.
  int PremierProche(double x, double y) const {
    int premier = -1;
    PourProches(x, y, [&](int rang) {
      if (premier < 0) premier = rang;
    });
    return premier;
  }

 private:
  double rayon_;
  std::vector<std::pair<double, double>> points_;
  std::unordered_map<std::pair<int64_t, int64_t>, std::vector<int>, HachageCellule> cellules_;
};

// The nearest of a set of numbered points (the first on ties), through a grid
// of about one point per cell searched ring by ring.
class TGrillePlusProche {
 public:
  struct Point {
    double x, y;
    int rang;
  };

  explicit TGrillePlusProche(std::vector<Point> points) : points_(std::move(points)) {
    if (points_.empty()) return;
    xmin_ = xmax_ = points_[0].x;
    ymin_ = ymax_ = points_[0].y;
    for (const Point& p : points_) {
      xmin_ = std::min(xmin_, p.x);
      xmax_ = std::max(xmax_, p.x);
      ymin_ = std::min(ymin_, p.y);
      ymax_ = std::max(ymax_, p.y);
    }
    const double w = xmax_ - xmin_, h = ymax_ - ymin_, n = static_cast<double>(points_.size());
    if (!std::isfinite(w) || !std::isfinite(h)) {
      // Points too far apart for a step: one cell holds them all.
      pas_ = std::numeric_limits<double>::infinity();
      nx_ = ny_ = 1;
    } else {
      pas_ = std::sqrt(w * h / n);
      if (!(pas_ > 0)) pas_ = std::max(w, h) / n;
      if (!(pas_ > 0) || !std::isfinite(pas_)) pas_ = 1;
      // No more cells than four per point.
      while (Colonnes(w) * Colonnes(h) > 4 * n + 16) pas_ *= 2;
      nx_ = Colonnes(w);
      ny_ = Colonnes(h);
    }
    debuts_.assign(static_cast<size_t>(nx_ * ny_ + 1), 0);
    for (const Point& p : points_) ++debuts_[static_cast<size_t>(Indice(p.x, p.y)) + 1];
    for (size_t i = 1; i < debuts_.size(); ++i) debuts_[i] += debuts_[i - 1];
    ordre_.resize(points_.size());
    std::vector<int64_t> place(debuts_.begin(), debuts_.end() - 1);
    for (size_t k = 0; k < points_.size(); ++k)
      ordre_[static_cast<size_t>(place[static_cast<size_t>(Indice(points_[k].x, points_[k].y))]++)] = k;
  }

  // The rang of the nearest point; -1 when there are none.
  int PlusProche(double x, double y) const {
    if (points_.empty()) return -1;
    const int64_t cx = Case(x, xmin_), cy = Case(y, ymin_);
    // The first ring that reaches the grid, and the last one that can hold a point.
    const int64_t k0 = std::max({int64_t{0}, -cx, cx - (nx_ - 1), -cy, cy - (ny_ - 1)});
    const int64_t kmax = k0 + std::max(nx_, ny_);
    double meilleure = std::numeric_limits<double>::infinity();
    int rang = -1;
    for (int64_t k = k0; k <= kmax; ++k) {
      const auto visite = [&](int64_t i, int64_t j) {
        if (i < 0 || j < 0 || i >= nx_ || j >= ny_) return;
        const size_t c = static_cast<size_t>(j * nx_ + i);
        for (int64_t q = debuts_[c]; q < debuts_[c + 1]; ++q) {
          const Point& p = points_[ordre_[static_cast<size_t>(q)]];
          const double d = std::hypot(p.x - x, p.y - y);
          if (d < meilleure || (d == meilleure && p.rang < rang)) {
            meilleure = d;
            rang = p.rang;
          }
        }
      };
      if (k == 0) {
        visite(cx, cy);
      } else {
        // Only the ring's cells on the grid: a point far outside it has
        // rings far wider than the grid.
        const int64_t i0 = std::max(cx - k, int64_t{0}), i1 = std::min(cx + k, nx_ - 1);
        const int64_t j0 = std::max(cy - k + 1, int64_t{0}), j1 = std::min(cy + k - 1, ny_ - 1);
        for (const int64_t j : {cy - k, cy + k})
          if (j >= 0 && j < ny_)
            for (int64_t i = i0; i <= i1; ++i) visite(i, j);
        for (const int64_t i : {cx - k, cx + k})
          if (i >= 0 && i < nx_)
            for (int64_t j = j0; j <= j1; ++j) visite(i, j);
      }
      // A point of a later ring lies at least k cells away.
      if (rang >= 0 && meilleure < static_cast<double>(k) * pas_) break;
    }
    return rang;
  }

 private:
  int64_t Colonnes(double etendue) const { return static_cast<int64_t>(std::floor(etendue / pas_)) + 1; }
  // The cell of a coordinate, counted from the grid's corner; far outside
  // the grid only the side matters, and without a finite step every
  // coordinate is in the one cell.
  int64_t Case(double v, double origine) const {
    const double c = std::floor((v - origine) / pas_);
    return std::isnan(c) ? 0 : static_cast<int64_t>(std::clamp(c, -1e15, 1e15));
  }
  int64_t Indice(double x, double y) const {
    const int64_t i = std::clamp<int64_t>(Case(x, xmin_), 0, nx_ - 1);
    const int64_t j = std::clamp<int64_t>(Case(y, ymin_), 0, ny_ - 1);
    return j * nx_ + i;
  }

  std::vector<Point> points_;
  double xmin_ = 0, xmax_ = 0, ymin_ = 0, ymax_ = 0, pas_ = 1;
  int64_t nx_ = 1, ny_ = 1;
  std::vector<int64_t> debuts_;
  std::vector<size_t> ordre_;
};

// The gap between two angles of [0, 2π), round the circle.
double EcartAngles(double a, double b) {
  const double d = std::fabs(a - b);
  return std::min(d, 2 * std::numbers::pi - d);
}

// A drawn leg against its shot in the developed elevation: the turn that
// carries the drawn azimuth onto the computed one (the shot drawn in its
// computed sense), and the one onto the computed azimuth mirrored (drawn the
// other way).
struct TTourJambe {
  double Meme, Oppose;
};

// The turn of the whole drawing: the angle added to every drawn azimuth
// that the most legs agree on (each leg within the tolerance, drawn either
// way).  No turn when no other angle is agreed on by more legs; none (an
// empty result) when no turn is agreed on by more than half the legs, or
// two turns apart are agreed on alike: the legs would then be turned or
// reversed at random.
std::optional<double> TourDuDessin(const std::vector<TTourJambe>& jambes) {
  std::vector<double> candidats;
  size_t accordsSansTour = 0;
  for (const TTourJambe& j : jambes) {
    if (EcartAngles(j.Meme, 0) <= kEcartTour || EcartAngles(j.Oppose, 0) <= kEcartTour) ++accordsSansTour;
    candidats.push_back(j.Meme);
    // A leg drawn upright agrees with one turn only, whichever way it goes.
    if (EcartAngles(j.Meme, j.Oppose) > 2 * kEcartTour) candidats.push_back(j.Oppose);
  }
  if (candidats.empty()) return 0.0;
  std::sort(candidats.begin(), candidats.end());
  // Each candidate's window of ± the tolerance, round the circle: the
  // candidates in it (at most one per leg), found in the sorted angles laid
  // out three times, a turn apart.
  const size_t n = candidats.size();
  const double tour = 2 * std::numbers::pi;
  std::vector<double> angles;
  angles.reserve(3 * n);
  for (const double decalage : {-tour, 0.0, tour})
    for (const double c : candidats) angles.push_back(c + decalage);
  std::vector<size_t> accords(n);
  for (size_t k = 0; k < n; ++k) {
    const double centre = candidats[k];
    accords[k] = static_cast<size_t>(std::upper_bound(angles.begin(), angles.end(), centre + kEcartTour) -
                                     std::lower_bound(angles.begin(), angles.end(), centre - kEcartTour));
  }
  size_t meilleur = 0;
  for (size_t k = 1; k < n; ++k)
    if (accords[k] > accords[meilleur]) meilleur = k;
  if (2 * std::max(accordsSansTour, accords[meilleur]) <= jambes.size()) return std::nullopt;
  if (accordsSansTour >= accords[meilleur]) return 0.0;
  // The mean of the window's candidates, round its centre.
  const double centre = candidats[meilleur];
  double somme = 0;
  size_t nombre = 0;
  for (const double c : candidats) {
    double d = c - centre;
    if (d > std::numbers::pi) d -= tour;
    if (d < -std::numbers::pi) d += tour;
    if (std::fabs(d) <= kEcartTour) {
      somme += d;
      ++nombre;
    }
  }
  const double retenu = foundation::NormaliseAngle(centre + somme / static_cast<double>(nombre));
  // Another turn, apart from this one, agreed on by as many legs.
  for (size_t k = 0; k < n; ++k)
    if (accords[k] == accords[meilleur] && EcartAngles(candidats[k], retenu) > 2 * kEcartTour) return std::nullopt;
  return retenu;
}

// A drawn vector turned so that its azimuth grows by the angle.
TPointTopo Tourne(double dx, double dy, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return drawing::PointPlan(dx * c + dy * s, dy * c - dx * s);
}

// A text's anchor as the file writes it (x, y), where its alignment does not
// move it; a text along a path, its first point.
TPointTopo AncreEcrite(const TTexteSVG& t) {
  if (t.EstSurCourbe()) return drawing::PointPlan(t.Point1()->Xhab, t.Point1()->Yhab);
  return drawing::PointPlan(t.XAncreEcrite, t.YAncreEcrite);
}

// A fitted point within the bound of every drawing import, its tie to its
// shot finite.
bool PointPlace(const TPointDessin& p) {
  return drawing::PointDansLesBornes(p) && std::isfinite(p.LHab) && std::isfinite(p.AngleHab);
}

// Every point of the elements from debut on is placed.
bool ElementsPlaces(const TListeDonneesSVG& d, const TDebutElements& debut) {
  const auto finis = [](const drawing::TObjetDonneesBasique* e) {
    for (const TPointDessin* p : e->Points)
      if (!PointPlace(*p)) return false;
    return true;
  };
  for (int i = debut.Lignes; i < d.LesMultiPoints.Count(); ++i)
    if (!finis(d.LesMultiPoints.UnObjet(i))) return false;
  for (int i = debut.Symboles; i < d.LesSymboles.Count(); ++i)
    if (!finis(d.LesSymboles.UnObjet(i))) return false;
  for (int i = debut.Textes; i < d.LesTextes.Count(); ++i)
    if (!finis(d.LesTextes.UnObjet(i))) return false;
  return true;
}

TDebutElements Debut(const TListeDonneesSVG& d) {
  return {d.LesMultiPoints.Count(), d.LesSymboles.Count(), d.LesTextes.Count()};
}

// Cuts the lists back to their sizes at debut (lines through the one routine
// that also takes them out of their fills).
void Tronque(TListeDonneesSVG& d, const TDebutElements& debut) {
  std::unordered_set<const drawing::TObjetDonneesBasique*> nouvelles;
  for (int i = debut.Lignes; i < d.LesMultiPoints.Count(); ++i) nouvelles.insert(d.LesMultiPoints.UnObjet(i));
  if (!nouvelles.empty()) d.SupprimeLignes([&](const drawing::TObjetDonneesBasique* l) { return nouvelles.count(l) != 0; });
  while (d.LesSymboles.Count() > debut.Symboles) d.LesSymboles.Delete(d.LesSymboles.Count() - 1);
  while (d.LesTextes.Count() > debut.Textes) d.LesTextes.Delete(d.LesTextes.Count() - 1);
}

}  // namespace

// --- File names ---------------------------------------------------------------------------------

namespace {

// A file's name cut before the first "." after the survey's name (which
// may hold dots), or before its first "." when it does not begin with it.
std::string Souche(const std::string& chemin, const std::string& nomLeve) {
  const std::string nom = platform::FileNameOf(chemin);
  const bool apresLeve = !nomLeve.empty() && nom.size() >= nomLeve.size() &&
                         foundation::EnMinuscules(nom.substr(0, nomLeve.size())) == foundation::EnMinuscules(nomLeve);
  return nom.substr(0, nom.find('.', apresLeve ? nomLeve.size() : 0));
}

// TopoDroid's export of a cross-section plot by itself.
bool EstSectionSeule(const std::string& souche) {
  const std::string minuscules = foundation::EnMinuscules(souche);
  return minuscules.find("-xs-") != std::string::npos || minuscules.find("-xh-") != std::string::npos;
}

// The first names of a list, then how many more.
std::string PremiersNoms(const std::vector<std::string>& noms, const std::string& separateur) {
  constexpr size_t kNommes = 10;
  std::string r;
  for (size_t i = 0; i < noms.size() && i < kNommes; ++i) r += (i ? separateur : "") + noms[i];
  if (noms.size() > kNommes)
    r += separateur + foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::ImportCroquisEtAutres),
                                                  {foundation::EntierEnStr(static_cast<int64_t>(noms.size() - kNommes))});
  return r;
}

}  // namespace

TGenreCroquisSVG GenreCroquisSVG(const std::string& chemin, const std::string& nomLeve) {
  TGenreCroquisSVG g;
  const std::string souche = Souche(chemin, nomLeve);
  // A cross-section plot exported by itself: its sketch is no plan.
  if (EstSectionSeule(souche)) return g;
  if (FinitBienSansCasse(souche, "p")) {
    g.EstPlan = true;
    g.NomCoupe = souche.substr(0, souche.size() - 1) + "s.svg";
  } else if (FinitBienSansCasse(souche, "_PLAN")) {
    g.EstPlan = true;
    g.NomCoupe = souche.substr(0, souche.size() - 5) + "_EXTENDED_E.svg";
    g.Decalage = kDecalageQave;
  }
  return g;
}

std::vector<std::string> FichiersCroquisSVG(const std::string& cheminTh) {
  const std::string dossier = platform::FolderOf(cheminTh);
  const std::string base = foundation::EnMinuscules(platform::FileNameOf(platform::ChangeExtension(cheminTh, "")));
  std::vector<std::string> r;
  for (const std::string& n : platform::FileNamesIn(dossier)) {
    const std::string m = foundation::EnMinuscules(n);
    if (m.size() >= base.size() + 4 && m.compare(0, base.size(), base) == 0 && FinitBienSansCasse(m, ".svg"))
      r.push_back(dossier + n);
  }
  std::sort(r.begin(), r.end(), [](const std::string& a, const std::string& b) {
    const std::string la = foundation::EnMinuscules(a), lb = foundation::EnMinuscules(b);
    return la != lb ? la < lb : a < b;
  });
  return r;
}

// --- What a file or an import may have to put back ------------------------------------------------

struct TImportCroquisSVG::Etat {
  int NombreCroquis = 0;
  drawing::TDessinPkTp* Dernier = nullptr;
  TDebutElements Plan, Coupe;
  drawing::TDonneesDessinBasique* AltiRef = nullptr;
  drawing::TDonneesCoupeLong* DessinAlti = nullptr;
  int Traits = 0, Symboles = 0, Fontes = 0;
  std::vector<int32_t> Sens;
  std::vector<double> SlhFix;
};

drawing::TAnnexeDessinCavite& TImportCroquisSVG::Annexe() const {
  drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(&cavite_);
  if (!annexe || !drawing::ContexteDrawing().Dessin.ListesMtfReseau)
    throw std::logic_error("import de croquis sans données de dessin de la cavité ni bibliothèque");
  return *annexe;
}

TImportCroquisSVG::Etat TImportCroquisSVG::Photographie() const {
  const drawing::TAnnexeDessinCavite& annexe = Annexe();
  Etat e;
  e.NombreCroquis = annexe.DessinsPkTp.Count();
  e.Dernier = annexe.DessinsPkTp.Last();
  if (e.Dernier) {
    e.Plan = Debut(e.Dernier->pktpDessinPlani);
    e.Coupe = Debut(e.Dernier->pktpDessinAltiOr);
    e.AltiRef = e.Dernier->DessinAltiRef;
  }
  e.DessinAlti = annexe.LeDessinAlti;
  const drawing::tListeMtf& b = *drawing::ContexteDrawing().Dessin.ListesMtfReseau;
  e.Traits = b.MotifsDTT.Count();
  e.Symboles = b.SymbolesDTT.Count();
  e.Fontes = b.FontesDTT.Count();
  for (const TVisee* v : cavite_.Visees) {
    e.Sens.push_back(v->SensDessinCoupeOr);
    for (const survey::TViseeHabi* h : v->ViseesHabi) e.SlhFix.push_back(h->SlhFix);
  }
  return e;
}

void TImportCroquisSVG::Restaure(const Etat& e) {
  drawing::TAnnexeDessinCavite& annexe = Annexe();
  while (annexe.DessinsPkTp.Count() > e.NombreCroquis) annexe.DessinsPkTp.Delete(annexe.DessinsPkTp.Count() - 1);
  if (e.Dernier) {
    Tronque(e.Dernier->pktpDessinPlani, e.Plan);
    Tronque(e.Dernier->pktpDessinAltiOr, e.Coupe);
    e.Dernier->DessinAltiRef = e.AltiRef;
  }
  annexe.LeDessinAlti = e.DessinAlti;
  // The entries the files added to the library are used by nothing left.
  drawing::tListeMtf& b = *drawing::ContexteDrawing().Dessin.ListesMtfReseau;
  while (b.MotifsDTT.Count() > e.Traits) b.MotifsDTT.ExtraitMotif(b.MotifsDTT.Count() - 1);
  while (b.SymbolesDTT.Count() > e.Symboles) b.SymbolesDTT.ExtraitMotif(b.SymbolesDTT.Count() - 1);
  while (b.FontesDTT.Count() > e.Fontes) b.FontesDTT.ExtraitMotif(b.FontesDTT.Count() - 1);
  size_t i = 0, j = 0;
  for (TVisee* v : cavite_.Visees) {
    if (i < e.Sens.size()) v->SensDessinCoupeOr = e.Sens[i++];
    for (survey::TViseeHabi* h : v->ViseesHabi)
      if (j < e.SlhFix.size()) h->SlhFix = e.SlhFix[j++];
  }
}

// --- The import ----------------------------------------------------------------------------------

TImportCroquisSVG::TImportCroquisSVG(survey::TReseau& reseau, survey::TCavite& cavite)
    : reseau_(reseau), cavite_(cavite) {}

TImportCroquisSVG::~TImportCroquisSVG() = default;

TPointSpeleo* TImportCroquisSVG::Station(const std::string& nom) const {
  const auto it = stations_.find(nom);
  return it == stations_.end() ? nullptr : it->second;
}

void TImportCroquisSVG::PrepareStations() {
  // The surface cave's lists first: they take back the surface points,
  // the entrance among them, which then get their splays again from this
  // cave's lists.
  if (survey::TCavite* surface = reseau_.UneCavite(0)) surface->ReGenereListePoints(false);
  cavite_.ReGenereListePoints(false);
  cavite_.CalculeTousPoints(true);
  stations_.clear();
  for (TPointSpeleo* p : cavite_.ListePoints) stations_.emplace(p->DesignPTopo, p);
  if (TPointSpeleo* e = cavite_.LEntree()) stations_.emplace(e->DesignPTopo, e);
  ParcoursTopoDroid();
}

void TImportCroquisSVG::ParcoursTopoDroid() {
  fermetures_.clear();
  arrivees_.clear();
  std::vector<const TVisee*> jambes;
  std::unordered_map<const TPointSpeleo*, std::vector<size_t>> incidentes;
  // The legs in the file's order when it is known (the cave's own order is
  // its computation's), each once, then any the file's order lacks.
  std::unordered_set<const TVisee*> restantes(cavite_.Visees.begin(), cavite_.Visees.end());
  std::vector<const TVisee*> ordre;
  for (const TVisee* v : OrdreFichier)
    if (restantes.erase(v)) ordre.push_back(v);
  for (const TVisee* v : cavite_.Visees)
    if (restantes.count(v)) ordre.push_back(v);
  for (const TVisee* v : ordre) {
    if (!v->PointStation || !v->PointVise || v->PointStation == v->PointVise) continue;
    incidentes[v->PointStation].push_back(jambes.size());
    incidentes[v->PointVise].push_back(jambes.size());
    jambes.push_back(v);
  }
  if (jambes.empty()) return;
  // The passes over the legs in file order, without passing them again and
  // again: a leg is met at its rank in the first pass that finds one of its
  // stations placed before it.  A station placed at (pass, rank) makes its
  // legs of a later rank met in that pass, the others in the next one; the
  // legs are taken in the order of these moments.
  using Moment = std::pair<int64_t, int64_t>;
  using Rencontre = std::pair<Moment, size_t>;
  std::priority_queue<Rencontre, std::vector<Rencontre>, std::greater<>> file;
  std::unordered_set<const TPointSpeleo*> placees;
  std::vector<bool> faites(jambes.size(), false);
  const auto place = [&](const TPointSpeleo* s, Moment m) {
    placees.insert(s);
    for (const size_t j : incidentes[s])
      if (!faites[j]) file.push({{static_cast<int64_t>(j) > m.second ? m.first : m.first + 1, static_cast<int64_t>(j)}, j});
  };
  place(jambes[0]->PointStation, {0, -1});
  while (!file.empty()) {
    const auto [moment, j] = file.top();
    file.pop();
    if (faites[j]) continue;
    faites[j] = true;
    const TVisee* v = jambes[j];
    const bool de = placees.count(v->PointStation) != 0, vers = placees.count(v->PointVise) != 0;
    if (de && vers) {
      fermetures_.insert(v);
      continue;
    }
    const TPointSpeleo* depuis = de ? v->PointStation : v->PointVise;
    const TPointSpeleo* atteinte = de ? v->PointVise : v->PointStation;
    arrivees_[atteinte] = {v, depuis, false};
    arrivees_.emplace(depuis, TArrivee{v, atteinte, true});
    place(atteinte, moment);
  }
}

bool TImportCroquisSVG::ImporteCroquisSVG(const std::string& cheminTh) {
  FichiersSVG = FichiersCroquisSVG(cheminTh);
  NomLeve = platform::FileNameOf(platform::ChangeExtension(cheminTh, ""));
  ToutesRetournees.clear();
  if (FichiersSVG.empty()) return true;
  drawing::TAnnexeDessinCavite& annexe = Annexe();
  PrepareStations();
  annexe.DessinsPkTp.SupprimeSi([](const drawing::TDessinPkTp* s) { return s->EstDessinVide(); });
  const Etat avant = Photographie();
  for (const std::string& f : FichiersSVG)
    if (!ImporteCroquisFichierSVG(f)) {
      Restaure(avant);
      return false;
    }
  // Once nothing can cancel the sketches any more: the files left out, and
  // the shots the elevations turned.
  if (const std::string laisses = LaissesDeCote(); !laisses.empty())
    platform::Dialogs::Current().ShowMessage(
        platform::MessageKind::Warning,
        foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::ImportCroquisLaissesDeCote), {laisses}));
  if (!ToutesRetournees.empty())
    platform::Dialogs::Current().ShowMessage(
        platform::MessageKind::Warning,
        foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::ImportCroquisViseesRetournees),
                                    {PremiersNoms(ToutesRetournees, ", ")}));
  return true;
}

std::string TImportCroquisSVG::LaissesDeCote() const {
  // The plans, and the elevation found beside each, are read.
  std::unordered_set<std::string> lus;
  for (const std::string& f : FichiersSVG) {
    const TGenreCroquisSVG g = GenreCroquisSVG(f, NomLeve);
    if (!g.EstPlan) continue;
    lus.insert(f);
    if (const std::string coupe = FichierSansCasse(platform::FolderOf(f), g.NomCoupe); !coupe.empty()) lus.insert(coupe);
  }
  std::vector<std::string> laisses;
  for (const std::string& f : FichiersSVG) {
    if (lus.count(f)) continue;
    const std::string souche = Souche(f, NomLeve);
    std::string pourquoi;
    if (EstSectionSeule(souche)) {
      pourquoi = foundation::Msg(foundation::IdMsg::ImportCroquisLaisseSection);
    } else if (FinitBienSansCasse(souche, "s") || FinitBienSansCasse(souche, "_EXTENDED_E")) {
      const bool qave = FinitBienSansCasse(souche, "_EXTENDED_E");
      const std::string plan = qave ? souche.substr(0, souche.size() - 11) + "_PLAN.svg"
                                    : souche.substr(0, souche.size() - 1) + "p.svg";
      pourquoi = foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::ImportCroquisLaisseSansPlan), {plan});
    } else {
      pourquoi = foundation::Msg(foundation::IdMsg::ImportCroquisLaisseNom);
    }
    laisses.push_back("« " + platform::FileNameOf(f) + " » : " + pourquoi);
  }
  return laisses.empty() ? std::string() : "\n" + PremiersNoms(laisses, "\n");
}

bool TImportCroquisSVG::ImporteCroquisFichierSVG(const std::string& chemin) {
  const TGenreCroquisSVG genre = GenreCroquisSVG(chemin, NomLeve);
  if (!genre.EstPlan) return true;
  DecalageEtiquettes = genre.Decalage;
  drawing::GardeValeur<int32_t> echelle(foundation::ContexteFoundation().Vue.EchelleFontes, 1000);
  foundation::GardeTypeDessin type(foundation::TTypeDeDessin::tddPlani);
  // The plan, then its elevation, each on its own: one that cannot be
  // fitted takes nothing of the other with it.
  if (!ImporteDessin(chemin, false)) return false;
  const std::string coupe = FichierSansCasse(platform::FolderOf(chemin), genre.NomCoupe);
  return coupe.empty() || ImporteDessin(coupe, true);
}

bool TImportCroquisSVG::ImporteDessin(const std::string& chemin, bool coupe) {
  drawing::TAnnexeDessinCavite& annexe = Annexe();
  // What this file may have to put back.
  const Etat avant = Photographie();
  drawing::TDessinPkTp* croquis = avant.Dernier;
  if (!croquis) {
    croquis = annexe.DessinsPkTp.Add(std::make_unique<drawing::TDessinPkTp>());
    croquis->DefViseesDeRef(drawing::TViseesDeRef(&cavite_.Visees));
  }
  // While it is fitted, no recomputation of the cave's elevation places the
  // sketch's new elevation points, which have no shot yet.
  croquis->DessinAltiRef = nullptr;

  TListeDonneesSVG& dessin = coupe ? croquis->pktpDessinAltiOr : croquis->pktpDessinPlani;
  const TDebutElements debut = Debut(dessin);
  if (!dessin.ChargeFichierSVG(chemin, true)) {
    // The reader said why; the file is left out, the cave and its other
    // sketches go on.
    Restaure(avant);
    platform::Dialogs::Current().ShowMessage(
        platform::MessageKind::Warning,
        foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::ImportCroquisSvgIllisible), {chemin}));
    return true;
  }
  Raison.clear();
  bool cale = false;
  if (coupe) {
    foundation::GardeTypeDessin alti(foundation::TTypeDeDessin::tddAltiOr);
    annexe.LeDessinAlti = annexe.LeDessinAltiOr;
    ViseesSVG.clear();
    ViseesRetournees.clear();
    cale = AppareilleViseesCoupe(dessin, debut) && CaleCroquisCoupe(dessin, debut) && Places(dessin, debut);
    ViseesSVG.clear();
  } else {
    cale = CaleCroquisPlan(dessin, debut) && Places(dessin, debut);
  }
  if (!cale) {
    Restaure(avant);
    std::string question =
        foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::ImportCroquisSvgEchec), {chemin});
    if (!Raison.empty())
      question = foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::ImportCroquisSvgEchecCause),
                                             {question, Raison});
    return platform::Dialogs::Current().AskYesNo(question) == platform::Answer::Yes;
  }
  croquis->DessinAltiRef = coupe ? annexe.LeDessinAltiOr : avant.AltiRef;
  if (coupe)
    for (const std::string& nom : ViseesRetournees)
      if (std::find(ToutesRetournees.begin(), ToutesRetournees.end(), nom) == ToutesRetournees.end())
        ToutesRetournees.push_back(nom);
  return true;
}

// --- The fits ---------------------------------------------------------------------------------------

bool TImportCroquisSVG::Places(const TListeDonneesSVG& dessin, const TDebutElements& debut) {
  if (ElementsPlaces(dessin, debut)) return true;
  Raison = foundation::Msg(foundation::IdMsg::ImportCroquisHorsLimites);
  return false;
}

std::string TImportCroquisSVG::RaisonSansEtiquette(const TListeDonneesSVG& dessin, const TDebutElements& debut) const {
  // Texts that name stations without the style of a label: the first few
  // named, with the size and colour of the first.
  constexpr int kNommes = 5;
  std::string noms;
  const TTexteSVG* premier = nullptr;
  int nombre = 0;
  for (int i = debut.Textes; i < dessin.LesTextes.Count(); ++i) {
    const auto* t = dynamic_cast<const TTexteSVG*>(dessin.LesTextes.UnObjet(i));
    if (!t || t->EstNumTopo || !Station(t->UnTexte)) continue;
    if (!premier) premier = t;
    if (nombre++ < kNommes) noms += (noms.empty() ? "« " : ", « ") + t->UnTexte + " »";
  }
  if (!premier) return foundation::Msg(foundation::IdMsg::ImportCroquisSansEtiquette);
  if (nombre > kNommes) noms += "…";
  return foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::ImportCroquisEtiquettesNonLues),
                                     {noms, premier->TailleEcrite, premier->CouleurEcrite});
}

bool TImportCroquisSVG::EtiquettesSurLeursStations(const std::vector<TTexteSVG*>& liees) {
  for (const TTexteSVG* t : liees)
    if (t->SansMarqueStation) {
      Raison = foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::ImportCroquisEtiquetteSansMarque),
                                           {t->UnTexte});
      return false;
    }
  return true;
}

std::vector<TTexteSVG*> TImportCroquisSVG::LieEtiquettes(TListeDonneesSVG& dessin, const TDebutElements& debut) {
  std::vector<TTexteSVG*> liees;
  for (int i = debut.Textes; i < dessin.LesTextes.Count(); ++i) {
    auto* t = dynamic_cast<TTexteSVG*>(dessin.LesTextes.UnObjet(i));
    if (!t || !t->EstNumTopo || !t->Point1()) continue;
    TPointSpeleo* p = Station(t->UnTexte);
    if (!p) continue;
    // Matched by its anchor as written, whatever its alignment; a linked
    // label is removed once the drawing is fitted.
    const TPointTopo a = AncreEcrite(*t);
    t->Point1()->Xhab = a.X + DecalageEtiquettes;
    t->Point1()->Yhab = a.Y;
    t->PointChemin = p;
    liees.push_back(t);
  }
  return liees;
}

template <class Place>
void TImportCroquisSVG::TraiteElements(TListeDonneesSVG& dessin, const TDebutElements& debut, bool oteEtiquettes,
                                       Place place) {
  const drawing::TViseesDeRef visees = dessin.LesViseesDessin;
  drawing::GardeIndexVisees index;
  const auto traite = [&](drawing::TObjetDonneesBasique& e) {
    for (TPointDessin* p : e.Points) {
      if (!place(*p)) {
        p->VisRefDessin = nullptr;
        continue;
      }
      p->ChercheViseeRef(visees);
    }
    e.Points.SupprimeSi([](const TPointDessin* p) { return p->VisRefDessin == nullptr; });
    e.CalculeSommesCtrl();
  };
  // The survey lines go, and so do the marks of the stations (a circle, a
  // path carrying a marker) and the cross-sections' leader lines, which are
  // no drawing.
  std::unordered_set<const drawing::TObjetDonneesBasique*> otees;
  for (int i = debut.Lignes; i < dessin.LesMultiPoints.Count(); ++i) {
    drawing::TObjetDonneesBasique* l = dessin.LesMultiPoints.UnObjet(i);
    const auto* t = dynamic_cast<const TTraitSVG*>(l);
    if (t && (t->EstCheminement || t->EstLienSection || !t->StationMarquee.empty()))
      otees.insert(l);
    else
      traite(*l);
  }
  if (!otees.empty()) dessin.SupprimeLignes([&](const drawing::TObjetDonneesBasique* l) { return otees.count(l) != 0; });
  for (int i = debut.Symboles; i < dessin.LesSymboles.Count(); ++i) traite(*dessin.LesSymboles.UnObjet(i));
  int rang = 0;
  dessin.LesTextes.SupprimeSi([&](drawing::TObjetTexte* t) {
    if (rang++ < debut.Textes) return false;
    const auto* s = dynamic_cast<const TTexteSVG*>(t);
    if (oteEtiquettes && s && s->PointChemin) return true;
    traite(*t);
    return false;
  });
}

bool TImportCroquisSVG::CaleCroquisPlan(TListeDonneesSVG& dessin, const TDebutElements& debut) {
  foundation::GardeTypeDessin type(foundation::TTypeDeDessin::tddPlani);
  // The corner: the smallest X and Y of the new texts' anchors as written.
  double coinX = 0, coinY = 0;
  bool premier = true;
  for (int i = debut.Textes; i < dessin.LesTextes.Count(); ++i) {
    const auto* t = dynamic_cast<const TTexteSVG*>(dessin.LesTextes.UnObjet(i));
    if (!t || !t->Point1()) continue;
    const TPointTopo a = AncreEcrite(*t);
    coinX = premier ? a.X : std::min(coinX, a.X);
    coinY = premier ? a.Y : std::min(coinY, a.Y);
    premier = false;
  }
  // Without a label on a station the drawing cannot be placed: it is not
  // imported.
  const std::vector<TTexteSVG*> liees = LieEtiquettes(dessin, debut);
  if (liees.empty()) {
    Raison = RaisonSansEtiquette(dessin, debut);
    return false;
  }
  if (!EtiquettesSurLeursStations(liees)) return false;
  // The nearest and the farthest labels from the corner, scanned from the
  // last (a later one replaces the kept one only when strictly nearer or
  // farther).
  const TTexteSVG* proche = nullptr;
  const TTexteSVG* loin = nullptr;
  double dProche = 0, dLoin = 0;
  for (auto it = liees.rbegin(); it != liees.rend(); ++it) {
    const TPointDessin& a = *(*it)->Point1();
    const double d = std::hypot(a.Xhab - coinX, a.Yhab - coinY);
    if (!proche || d < dProche) {
      proche = *it;
      dProche = d;
    }
    if (!loin || d > dLoin) {
      loin = *it;
      dLoin = d;
    }
  }
  const TPointDessin& a1 = *proche->Point1();
  const TPointDessin& a2 = *loin->Point1();
  foundation::TAffine similitude;
  // Two labels on one station (or one label) give no similarity.
  if (!similitude.CalculeCoeffsCoords(a1.Xhab, a1.Yhab, a2.Xhab, a2.Yhab, proche->PointChemin->X,
                                      proche->PointChemin->Y, loin->PointChemin->X, loin->PointChemin->Y)) {
    Raison = proche->PointChemin == loin->PointChemin
                 ? foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::ImportCroquisUneEtiquette),
                                               {proche->PointChemin->DesignPTopo})
                 : foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::ImportCroquisEtiquettesConfondues),
                                               {proche->UnTexte, loin->UnTexte});
    return false;
  }
  // Each point placed from the station drawn nearest to it: its drawn
  // offset from that station, turned and scaled by the similarity, from
  // the station's place.  The stations a long survey's rounded readings
  // place apart from where its drawing puts them carry their walls along;
  // where they agree, this is the similarity itself.
  struct TRepere {
    double X, Y;  // the station's place carried by the similarity
    const TPointSpeleo* Station;
  };
  std::vector<TRepere> reperes;
  std::vector<TGrillePlusProche::Point> marques;
  for (const TTexteSVG* t : liees) {
    const TPointDessin& a = *t->Point1();
    const TPointTopo r = similitude.PointTransfo(drawing::PointPlan(a.Xhab, a.Yhab));
    marques.push_back({a.Xhab, a.Yhab, static_cast<int>(reperes.size())});
    reperes.push_back({r.X, r.Y, t->PointChemin});
  }
  const TGrillePlusProche grille(std::move(marques));
  TraiteElements(dessin, debut, true, [&](TPointDessin& p) {
    const int k = grille.PlusProche(p.Xhab, p.Yhab);
    if (k < 0) return false;
    const TPointTopo r = similitude.PointTransfo(drawing::PointPlan(p.Xhab, p.Yhab));
    const TRepere& q = reperes[static_cast<size_t>(k)];
    p.Xhab = q.Station->X + (r.X - q.X);
    p.Yhab = q.Station->Y + (r.Y - q.Y);
    return true;
  });
  return true;
}

bool TImportCroquisSVG::AppareilleViseesCoupe(TListeDonneesSVG& dessin, const TDebutElements& debut) {
  drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(&cavite_);
  drawing::TDonneesCoupeLong* coupe = annexe ? annexe->LeDessinAltiOr : nullptr;
  if (!coupe) return false;
  foundation::GardeTypeDessin type(foundation::TTypeDeDessin::tddAltiOr);
  ViseesRetournees.clear();
  // The developed distance and the altitude of every station.
  coupe->MajListeViseesCoupe(cavite_.Visees);
  drawing::NettoieViseesCoupeLong(*coupe);
  drawing::CalculeDessinCoupeLong(*coupe);

  // The labels' anchors and their stations, in text order.
  const std::vector<TTexteSVG*> liees = LieEtiquettes(dessin, debut);
  if (liees.empty()) {
    Raison = RaisonSansEtiquette(dessin, debut);
    return false;
  }
  if (!EtiquettesSurLeursStations(liees)) return false;
  TGrilleRayon etiquettes(kRayonEtiquette);
  for (const TTexteSVG* t : liees) etiquettes.Ajoute(t->Point1()->Xhab, t->Point1()->Yhab);
  const auto stationA = [&](const TPointDessin& p) -> TPointSpeleo* {
    const int k = etiquettes.PremierProche(p.Xhab, p.Yhab);
    return k < 0 ? nullptr : liees[static_cast<size_t>(k)]->PointChemin;
  };

  // The first shot joining each pair of stations, either way.
  std::unordered_map<std::pair<const TPointSpeleo*, const TPointSpeleo*>, TVisee*, HachagePaire> jonctions;
  const auto cle = [](const TPointSpeleo* a, const TPointSpeleo* b) { return a < b ? std::pair(a, b) : std::pair(b, a); };
  for (TVisee* v : cavite_.Visees)
    if (v->PointStation && v->PointVise) jonctions.emplace(cle(v->PointStation, v->PointVise), v);

  // The side each shot is drawn on from the station a, by its own
  // direction in the program's elevation (whatever the walk placed its
  // stations by): 1 rightwards, -1 leftwards, 0 upright.
  const auto sensDepuis = [](const TVisee& v, const TPointSpeleo* a) {
    return v.PtOrigCalc == a ? v.SensCoupe : v.PtCalc == a ? -v.SensCoupe : 0;
  };
  // The drawn legs matched to their shots, each against its shot's own
  // vector in the elevation (its horizontal length on its side, its height
  // difference).
  int jambesDessinees = 0;
  std::vector<TTourJambe> tours;
  for (int i = debut.Lignes; i < dessin.LesMultiPoints.Count(); ++i) {
    const auto* l = dynamic_cast<const TTraitSVG*>(dessin.LesMultiPoints.UnObjet(i));
    if (!l || !l->EstCheminement || l->EstViseeHabi || l->Points.Count() < 2) continue;
    ++jambesDessinees;
    TPointSpeleo* a = stationA(*l->LePointDessin(0));
    TPointSpeleo* b = stationA(*l->LePointDessin(1));
    if (!a || !b) continue;
    const auto j = jonctions.find(cle(a, b));
    if (j == jonctions.end()) continue;
    auto vs = std::make_unique<TViseeSVG>();
    vs->SDeb = a->DesignPTopo;
    vs->Sfin = b->DesignPTopo;
    vs->Pt1 = l->LePointDessin(0)->PointTopo();
    vs->Pt2 = l->LePointDessin(1)->PointTopo();
    vs->ViseeTopo = j->second;
    const double lh = sensDepuis(*j->second, a) * std::fabs(j->second->LhCalc), dz = b->Z - a->Z;
    const double calcule = foundation::AzimutAlti(drawing::PointPlan(0, 0), drawing::PointPlan(lh, dz));
    const double dessine = foundation::AzimutXY(vs->Pt1, vs->Pt2);
    // A leg of no length, drawn or computed, says nothing of the turn, nor
    // does a loop's closing leg, drawn wherever the rest of its loop left
    // its stations.
    if ((vs->Pt1.X != vs->Pt2.X || vs->Pt1.Y != vs->Pt2.Y) && (lh != 0 || dz != 0) && !FermeBoucle(j->second))
      tours.push_back({foundation::NormaliseAngle(calcule - dessine),
                       foundation::NormaliseAngle(2 * std::numbers::pi - calcule - dessine)});
    ViseesSVG.push_back(std::move(vs));
  }
  if (ViseesSVG.empty()) {
    Raison = jambesDessinees == 0
                 ? foundation::Msg(foundation::IdMsg::ImportCroquisSansJambe)
                 : foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::ImportCroquisJambesSansVisee),
                                               {foundation::EntierEnStr(jambesDessinees)});
    return false;
  }
  // The drawing's own turn (a drawing turned as a whole, by its transforms
  // or as it was drawn): each drawn leg is compared with its shot, and
  // measured, once turned back.
  const std::optional<double> tour = TourDuDessin(tours);
  if (!tour) {
    Raison = foundation::Msg(foundation::IdMsg::ImportCroquisOrientationIncertaine);
    return false;
  }
  TourCoupe = *tour;
  const auto dessinee = [&](const TViseeSVG& vs) {
    return Tourne(vs.Pt2.X - vs.Pt1.X, vs.Pt2.Y - vs.Pt1.Y, TourCoupe);
  };
  // The scale, in metres per sketch unit, from the legs drawn at their own
  // horizontal length: those whose ratio is the median one's.  A loop's
  // leg that the drawing develops at another length than its own (a
  // loop's closing leg, a stretched leg), and a shot drawn upright (extend
  // vertical: no sense in the elevation, whatever its own horizontal
  // length), give none.
  const auto donneEchelle = [&](const TViseeSVG& vs) {
    return vs.ViseeTopo->SensCoupe != 0 && !FermeBoucle(vs.ViseeTopo);
  };
  std::vector<double> rapports;
  for (const auto& vs : ViseesSVG) {
    const double x = std::fabs(dessinee(*vs).X), lh = std::fabs(vs->ViseeTopo->LhCalc);
    if (donneEchelle(*vs) && x > 0 && lh > 0 && std::isfinite(lh / x)) rapports.push_back(lh / x);
  }
  double totalTopo = 0, totalCroquis = 0;
  if (!rapports.empty()) {
    std::nth_element(rapports.begin(), rapports.begin() + static_cast<std::ptrdiff_t>(rapports.size() / 2),
                     rapports.end());
    const double median = rapports[rapports.size() / 2];
    for (const auto& vs : ViseesSVG) {
      const double x = std::fabs(dessinee(*vs).X), lh = std::fabs(vs->ViseeTopo->LhCalc);
      if (!donneEchelle(*vs) || !(x > 0) || std::fabs(lh / x - median) > kEcartEchelle * median) continue;
      totalTopo += lh;
      totalCroquis += x;
    }
  }
  const double s = totalTopo / totalCroquis;
  if (!(totalCroquis > 0) || !(s > 0) || !std::isfinite(s)) {
    Raison = foundation::Msg(foundation::IdMsg::ImportCroquisJambesSansEtendue);
    return false;
  }
  EchelleCoupe = s;
  // A shot is turned where its drawn leg runs the other way horizontally;
  // a slope drawn otherwise (a loop's leg) says nothing of its direction,
  // nor does a loop's closing leg, which TopoDroid draws between stations
  // it placed by the rest of the loop, whatever its extend.
  for (const auto& vs : ViseesSVG) {
    const double x = dessinee(*vs).X;
    const int sens = sensDepuis(*vs->ViseeTopo, Station(vs->SDeb));
    if (sens != 0 && std::fabs(x) * s >= kEtendueSens && (x < 0) != (sens < 0) && !FermeBoucle(vs->ViseeTopo)) {
      vs->ViseeTopo->SensDessinCoupeOr = -vs->ViseeTopo->SensDessinCoupeOr;
      const std::string nom = vs->ViseeTopo->PointStation->DesignPTopo + "-" + vs->ViseeTopo->PointVise->DesignPTopo;
      if (std::find(ViseesRetournees.begin(), ViseesRetournees.end(), nom) == ViseesRetournees.end())
        ViseesRetournees.push_back(nom);
    }
  }

  EtenduesHabi(dessin, debut, liees, s);

  // The elevation again, the shots' directions held.
  coupe->MajListeViseesCoupe(cavite_.Visees);
  coupe->FixeSensVisee = true;
  drawing::NettoieViseesCoupeLong(*coupe);
  drawing::CalculeDessinCoupeLong(*coupe);
  coupe->FixeSensVisee = false;
  coupe->MajListeViseesCoupe(cavite_.Visees);

  // Each drawn leg carried onto its stations; where the two elevations
  // develop it at different lengths, its points are placed by their
  // nearer station instead.
  for (auto& vs : ViseesSVG) {
    const TPointSpeleo* a = Station(vs->SDeb);
    const TPointSpeleo* b = Station(vs->Sfin);
    if (!a || !b) continue;
    vs->Place1 = drawing::PointPlan(a->Slh, a->Z);
    vs->Place2 = drawing::PointPlan(b->Slh, b->Z);
    const TPointTopo d = dessinee(*vs);
    const double dx = b->Slh - a->Slh, dz = b->Z - a->Z;
    vs->DevelopeeAutrement = std::hypot(s * d.X - dx, s * d.Y - dz) >
                             kEcartDeveloppement + kEcartDeveloppementRelatif * std::hypot(dx, dz);
    vs->TransfoValide =
        vs->vTrans.CalculeCoeffsCoords(vs->Pt1.X, vs->Pt1.Y, vs->Pt2.X, vs->Pt2.Y, a->Slh, a->Z, b->Slh, b->Z) ||
        vs->DevelopeeAutrement;
  }
  return true;
}

void TImportCroquisSVG::EtenduesHabi(const TListeDonneesSVG& dessin, const TDebutElements& debut,
                                     const std::vector<TTexteSVG*>& liees, double echelle) {
  for (TPointSpeleo* p : cavite_.ListePoints)
    for (survey::TViseeHabi* h : p->LVHabi) h->CalculeViseeHabi();
  if (TPointSpeleo* e = cavite_.LEntree())
    for (survey::TViseeHabi* h : e->LVHabi) h->CalculeViseeHabi();
  TGrilleRayon etiquettes(kRayonEtiquette);
  for (const TTexteSVG* t : liees) etiquettes.Ajoute(t->Point1()->Xhab, t->Point1()->Yhab);

  // Each station's drawn splays (their extent and height, metres), the
  // stations in the order of their first drawn splay.
  struct TDessinee {
    double Etendue, Hauteur;
  };
  std::vector<TPointSpeleo*> ordre;
  std::unordered_map<TPointSpeleo*, std::vector<TDessinee>> dessinees;
  for (int i = debut.Lignes; i < dessin.LesMultiPoints.Count(); ++i) {
    const auto* l = dynamic_cast<const TTraitSVG*>(dessin.LesMultiPoints.UnObjet(i));
    if (!l || !l->EstViseeHabi || l->Points.Count() < 2) continue;
    const TPointDessin& p1 = *l->LePointDessin(0);
    const TPointDessin& p2 = *l->LePointDessin(1);
    const TPointTopo d = Tourne(p2.Xhab - p1.Xhab, p2.Yhab - p1.Yhab, TourCoupe);
    std::vector<TPointSpeleo*> vues;
    etiquettes.PourProches(p1.Xhab, p1.Yhab, [&](int k) {
      TPointSpeleo* station = liees[static_cast<size_t>(k)]->PointChemin;
      if (std::find(vues.begin(), vues.end(), station) != vues.end()) return;
      vues.push_back(station);
      auto [it, nouvelle] = dessinees.try_emplace(station);
      if (nouvelle) ordre.push_back(station);
      it->second.push_back({echelle * d.X, echelle * d.Y});
    });
  }

  // The first drawn leg of each shot.
  std::unordered_map<const TVisee*, const TViseeSVG*> jambes;
  for (const auto& vs : ViseesSVG) jambes.emplace(vs->ViseeTopo, vs.get());
  for (TPointSpeleo* station : ordre) {
    const std::vector<TDessinee>& traits = dessinees[station];
    const std::vector<survey::TViseeHabi*>& habi = station->LVHabi;
    // TopoDroid draws a station's splays along the leg that placed it in
    // its walk (the first station's along the first leg leaving it), each
    // at its horizontal extent along it, the way the leg is drawn: the
    // extent each splay should be drawn at, when that leg is drawn.
    bool predites = false;
    double ux = 0, uy = 1, sens = 1;
    if (const auto a = arrivees_.find(station); a != arrivees_.end())
      if (const auto j = jambes.find(a->second.Visee); j != jambes.end()) {
        const TPointSpeleo* de = a->second.Depart ? station : a->second.Autre;
        const TPointSpeleo* vers = a->second.Depart ? a->second.Autre : station;
        const TViseeSVG& vs = *j->second;
        double x = Tourne(vs.Pt2.X - vs.Pt1.X, vs.Pt2.Y - vs.Pt1.Y, TourCoupe).X;
        if (Station(vs.SDeb) != de) x = -x;
        if (std::fabs(x) * echelle >= kEtendueSens && x < 0) sens = -1;
        const double dx = vers->X - de->X, dy = vers->Y - de->Y, lh = std::hypot(dx, dy);
        if (lh > 0) {
          ux = dx / lh;
          uy = dy / lh;
        }
        predites = true;
      }
    // Every drawn splay against every splay of its height: the gap in
    // height and in extent (where it can be foreseen; else how much the
    // drawn extent exceeds the splay's horizontal length), then the
    // nearest pairs taken first, each splay and each drawn one once.
    struct TPaire {
      double Ecart;
      size_t Trait, Habi;
    };
    // The splays by height: each drawn splay meets only those of its
    // height.
    std::vector<size_t> parHauteur;
    for (size_t k = 0; k < habi.size(); ++k)
      if (std::isfinite(habi[k]->DhCalc)) parHauteur.push_back(k);
    std::sort(parHauteur.begin(), parHauteur.end(),
              [&](size_t a, size_t b) { return habi[a]->DhCalc < habi[b]->DhCalc; });
    std::vector<TPaire> paires;
    for (size_t t = 0; t < traits.size(); ++t)
      for (auto it = std::lower_bound(parHauteur.begin(), parHauteur.end(), traits[t].Hauteur - kEcartHabi,
                                      [&](size_t k, double v) { return habi[k]->DhCalc < v; });
           it != parHauteur.end() && habi[*it]->DhCalc <= traits[t].Hauteur + kEcartHabi; ++it) {
        const size_t k = *it;
        const survey::TViseeHabi& h = *habi[k];
        const double dh = std::fabs(h.DhCalc - traits[t].Hauteur);
        if (!(dh < kEcartHabi)) continue;
        const double ecart =
            predites ? std::hypot(dh, traits[t].Etendue - sens * ((h.X - station->X) * ux + (h.Y - station->Y) * uy))
                     : dh + std::max(0.0, std::fabs(traits[t].Etendue) - std::fabs(h.LhCalc));
        if (std::isfinite(ecart)) paires.push_back({ecart, t, k});
      }
    std::sort(paires.begin(), paires.end(), [](const TPaire& a, const TPaire& b) {
      return a.Ecart != b.Ecart ? a.Ecart < b.Ecart : a.Trait != b.Trait ? a.Trait < b.Trait : a.Habi < b.Habi;
    });
    std::vector<bool> traitPris(traits.size(), false), habiPrise(habi.size(), false);
    for (const TPaire& p : paires) {
      if (traitPris[p.Trait] || habiPrise[p.Habi]) continue;
      traitPris[p.Trait] = habiPrise[p.Habi] = true;
      habi[p.Habi]->SlhFix = traits[p.Trait].Etendue;
    }
  }
}

bool TImportCroquisSVG::CaleCroquisCoupe(TListeDonneesSVG& dessin, const TDebutElements& debut) {
  foundation::GardeTypeDessin type(foundation::TTypeDeDessin::tddAltiOr);
  // Each leg's two ends, numbered 2 i and 2 i + 1.
  std::vector<TGrillePlusProche::Point> bouts;
  for (size_t i = 0; i < ViseesSVG.size(); ++i) {
    const TViseeSVG& v = *ViseesSVG[i];
    if (!v.TransfoValide) continue;
    bouts.push_back({v.Pt1.X, v.Pt1.Y, static_cast<int>(2 * i)});
    bouts.push_back({v.Pt2.X, v.Pt2.Y, static_cast<int>(2 * i + 1)});
  }
  if (bouts.empty()) {
    Raison = foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::ImportCroquisJambesSansVisee),
                                         {foundation::EntierEnStr(static_cast<int64_t>(ViseesSVG.size()))});
    return false;
  }
  const TGrillePlusProche grille(std::move(bouts));
  TraiteElements(dessin, debut, true, [&](TPointDessin& p) {
    const int k = grille.PlusProche(p.Xhab, p.Yhab);
    if (k < 0) return false;
    const TViseeSVG& v = *ViseesSVG[static_cast<size_t>(k / 2)];
    if (!v.DevelopeeAutrement) {
      const TPointTopo r = v.vTrans.PointTransfo(drawing::PointPlan(p.Xhab, p.Yhab));
      p.Xhab = r.X;
      p.Yhab = r.Y;
      return true;
    }
    // Its drawn offset from the station it was drawn nearest to, at that
    // station's place: neither squashed nor stretched with the leg.
    const bool fin = k % 2 == 1;
    const TPointTopo& dessinee = fin ? v.Pt2 : v.Pt1;
    const TPointTopo& place = fin ? v.Place2 : v.Place1;
    const TPointTopo d = Tourne(p.Xhab - dessinee.X, p.Yhab - dessinee.Y, TourCoupe);
    p.Xhab = place.X + EchelleCoupe * d.X;
    p.Yhab = place.Y + EchelleCoupe * d.Y;
    return true;
  });
  return true;
}

}  // namespace formats
