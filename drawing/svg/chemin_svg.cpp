#include "drawing/svg/chemin_svg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/arrondi.h"
#include "foundation/chaines.h"

namespace drawing {

namespace {

constexpr std::string_view LettresCommandes = "MLHVCSQTAZmlhvcsqtaz";

bool EstLettreCommande(char c) { return LettresCommandes.find(c) != std::string_view::npos; }
bool EstChiffreSVG(char c) { return c >= '0' && c <= '9'; }
bool EstBlancSVG(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool Fini(TPointSVG p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

std::string_view Nettoie(std::string_view s) {
  while (!s.empty() && EstBlancSVG(s.front())) s.remove_prefix(1);
  while (!s.empty() && EstBlancSVG(s.back())) s.remove_suffix(1);
  return s;
}

// The end of the number that begins at i: an optional sign, digits, one ".",
// digits, and an exponent when "e" or "E" is followed by digits (with an
// optional sign).
size_t FinNombre(std::string_view t, size_t i) {
  const size_t n = t.size();
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  bool chiffres = false;
  while (i < n && EstChiffreSVG(t[i])) ++i, chiffres = true;
  if (i < n && t[i] == '.') {
    ++i;
    while (i < n && EstChiffreSVG(t[i])) ++i, chiffres = true;
  }
  if (chiffres && i < n && (t[i] == 'e' || t[i] == 'E')) {
    size_t j = i + 1;
    if (j < n && (t[j] == '+' || t[j] == '-')) ++j;
    if (j < n && EstChiffreSVG(t[j])) {
      while (j < n && EstChiffreSVG(t[j])) ++j;
      i = j;
    }
  }
  return i;
}

}  // namespace

namespace {

// The watch of this thread's reading; null when none.
thread_local TNombresHorsLimitesSVG* nombresHorsLimites = nullptr;

}  // namespace

TNombresHorsLimitesSVG::TNombresHorsLimitesSVG() : avant_(nombresHorsLimites) { nombresHorsLimites = this; }

TNombresHorsLimitesSVG::~TNombresHorsLimitesSVG() { nombresHorsLimites = avant_; }

void TNombresHorsLimitesSVG::Note(std::string_view texte) {
  if (vu_) return;
  vu_ = true;
  constexpr size_t kMontre = 20;
  premier_ = texte.size() > kMontre ? std::string(texte.substr(0, kMontre)) + "…" : std::string(texte);
}

double LitNombreSVG(std::string_view texte) {
  double v = 0;
  if (!foundation::LitReel(texte, v)) return 0;
  if (!std::isfinite(v)) {
    if (nombresHorsLimites) nombresHorsLimites->Note(texte);
    return 0;
  }
  return v;
}

foundation::TPointTopo TCoordSvg::PointTopo() const {
  foundation::TPointTopo p;
  p.X = LitNombreSVG(XStr);
  p.Y = LitNombreSVG(YStr);
  return p;
}

size_t TLigneSVG::NbNombres() const {
  if (Coords.empty()) return 0;
  return 2 * Coords.size() - (Coords.back().YStr.empty() ? 1 : 0);
}

std::string_view TLigneSVG::Nombre(size_t i) const {
  const TCoordSvg& c = Coords[i / 2];
  return i % 2 == 0 ? c.XStr : c.YStr;
}

namespace {

// Reads the text into commands and numbers: commande(letter) at each
// command letter, nombre(text) at each number (see DecoupeCommandes).
template <class FCommande, class FNombre>
void LitCommandes(std::string_view texte, FCommande&& commande, FNombre&& nombre) {
  char code = 0;          // the current command's letter (0 before any)
  size_t nombres = 0;     // the numbers it holds so far
  size_t i = 0;
  const size_t n = texte.size();
  while (i < n) {
    const char c = texte[i];
    if (EstLettreCommande(c)) {
      commande(c);
      code = c;
      nombres = 0;
      ++i;
      continue;
    }
    // The two flags of an arc are one character each ("a1 1 0 00 1 1").
    if ((c == '0' || c == '1') && (code | 0x20) == 'a' && (nombres % 7 == 3 || nombres % 7 == 4)) {
      nombre(texte.substr(i, 1));
      ++nombres;
      ++i;
      continue;
    }
    if (EstChiffreSVG(c) || c == '.' || c == '+' || c == '-') {
      const size_t fin = FinNombre(texte, i);
      nombre(texte.substr(i, fin - i));
      ++nombres;
      i = fin;
      continue;
    }
    ++i;  // a separator, or a character that path data does not hold
  }
}

}  // namespace

void DecoupeCommandes(std::string_view texte, std::vector<TLigneSVG>& commandes, size_t& nb) {
  nb = 0;
  const auto nouvelle = [&](char code) {
    if (nb == commandes.size()) commandes.emplace_back();
    TLigneSVG& l = commandes[nb++];
    l.Caractcode = code;
    l.Coords.clear();
  };
  LitCommandes(texte, nouvelle, [&](std::string_view nombre) {
    if (nb == 0) nouvelle(0);
    TLigneSVG& l = commandes[nb - 1];
    if (!l.Coords.empty() && l.Coords.back().YStr.empty())
      l.Coords.back().YStr = nombre;
    else
      l.Coords.push_back({nombre, {}});
  });
}

int64_t SommetsSVG(std::string_view texte) {
  int64_t sommets = 0, nombres = 0;
  char code = 0;
  // The vertices the numbers of the command ending make.
  const auto termine = [&] {
    switch (code & ~0x20) {
      case 'H':
      case 'V': sommets += nombres; break;
      case 'C': sommets += nombres / 6; break;
      case 'S':
      case 'Q': sommets += nombres / 4; break;
      case 'A': sommets += nombres / 7; break;
      case 'Z': sommets += 1; break;
      default: sommets += nombres / 2;  // M, L, T, or numbers before any letter
    }
  };
  LitCommandes(
      texte,
      [&](char c) {
        termine();
        code = c;
        nombres = 0;
      },
      [&](std::string_view) { ++nombres; });
  termine();
  return sommets;
}

void TLigneCheminSVG::Vide() {
  Points.clear();
  DeBezier = Quadratic = LigneFermee = false;
}

// --- Points --------------------------------------------------------------------

bool TEtatCheminSVG::AjoutePointAbsolu(TLigneCheminSVG& trait, TPointSVG pt) {
  if (!Fini(pt)) return false;
  trait.Points.push_back(pt);
  PointCourant = pt;
  return true;
}

bool TEtatCheminSVG::AjoutePointRelatif(TLigneCheminSVG& trait, TPointSVG pt) {
  return AjoutePointAbsolu(trait, {PointCourant.X + pt.X, PointCourant.Y + pt.Y});
}

void TEtatCheminSVG::AvancePoint(TPointSVG pt) {
  const TPointSVG p{PointCourant.X + pt.X, PointCourant.Y + pt.Y};
  if (Fini(p)) PointCourant = p;
}

// --- Interpretation ------------------------------------------------------------

void TEtatCheminSVG::CreeTraces(std::string_view d, const TFusion& fusion) {
  d = Nettoie(d);
  size_t debut = 0;
  for (size_t i = 1; i < d.size(); ++i) {
    if (d[i] == 'M' || d[i] == 'm') {
      CreeSousTrace(d.substr(debut, i - debut), fusion);
      debut = i;
    }
  }
  CreeSousTrace(d.substr(debut), fusion);
}

namespace {

// The centre form of an arc from its end points (the endpoint-to-centre
// conversion of the SVG 1.1 implementation notes), with the two radius
// corrections of this reader; false when no point is to be made.
bool CentreArc(TPointSVG p1, TPointSVG p2, double rx, double ry, double rotation, bool grand, bool balayage,
               TArcSVG& arc) {
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx == 0 || ry == 0) return false;
  const double phi = std::fmod(rotation, 360.0) * std::numbers::pi / 180;
  const double co = std::cos(phi), si = std::sin(phi);
  const double dx2 = (p1.X - p2.X) / 2, dy2 = (p1.Y - p2.Y) / 2;
  const double x1p = co * dx2 + si * dy2;
  const double y1p = -si * dx2 + co * dy2;
  const double demi = std::hypot(p2.X - p1.X, p2.Y - p1.Y) / 2;
  if (rx == ry && rx < demi) {
    // A circle too small for its chord: just larger than the half chord.
    rx = ry = demi * 1.0001;
    arc.RayonsCorriges = true;
  } else {
    const double lambda = (x1p / rx) * (x1p / rx) + (y1p / ry) * (y1p / ry);
    if (lambda - 1 > 1e-7) {
      arc.RayonsCorriges = true;
      rx *= std::sqrt(lambda);
      ry *= std::sqrt(lambda);
    }
  }
  const double rx2 = rx * rx, ry2 = ry * ry;
  const double den = rx2 * y1p * y1p + ry2 * x1p * x1p;
  if (den == 0 || !std::isfinite(den)) return false;
  // Negative only by rounding once the radii fit the chord.
  const double radicande = std::max(0.0, (rx2 * ry2 - den) / den);
  const double coef = (grand != balayage ? 1 : -1) * std::sqrt(radicande);
  const double cxp = coef * rx * y1p / ry;
  const double cyp = -coef * ry * x1p / rx;
  arc.Cx = co * cxp - si * cyp + (p1.X + p2.X) / 2;
  arc.Cy = si * cxp + co * cyp + (p1.Y + p2.Y) / 2;
  arc.Rx = rx;
  arc.Ry = ry;
  arc.Phi = phi;
  arc.Balayage = balayage;
  const auto grades = [](double y, double x) {
    double t = std::atan2(y, x);
    if (t < 0) t += 2 * std::numbers::pi;
    return t * 200 / std::numbers::pi;
  };
  double g1 = grades((y1p - cyp) / ry, (x1p - cxp) / rx);
  double g2 = grades((-y1p - cyp) / ry, (-x1p - cxp) / rx);
  if (balayage) {
    while (g1 > g2) g2 += 400;
  } else {
    while (g2 > g1) g1 += 400;
  }
  arc.Debut = g1;
  arc.Fin = g2;
  return std::isfinite(arc.Cx) && std::isfinite(arc.Cy) && std::isfinite(g1) && std::isfinite(g2) &&
         std::isfinite(rx) && std::isfinite(ry);
}

}  // namespace

void TEtatCheminSVG::CreeSousTrace(std::string_view piece, const TFusion& fusion) {
  size_t nb = 0;
  DecoupeCommandes(piece, commandes_, nb);
  size_t nbLignes = 0;  // lines finished; lignes_[nbLignes] is being built
  if (lignes_.empty()) lignes_.emplace_back();
  lignes_[0].Vide();
  const auto courante = [&]() -> TLigneCheminSVG& { return lignes_[nbLignes]; };
  // The line being built is finished (kept with two points or more) and an
  // empty one follows.
  const auto termine = [&] {
    PointsFaits += static_cast<int64_t>(courante().Points.size());
    if (courante().Points.size() >= 2) ++nbLignes;
    if (nbLignes == lignes_.size()) lignes_.emplace_back();
    courante().Vide();
  };
  // A Bézier line is closed off before a segment of another kind; the next
  // line starts at the current point.
  const auto fermeBezier = [&] {
    if (!courante().DeBezier) return;
    if (courante().Points.size() >= 2) {
      termine();
      courante().Points.push_back(PointCourant);
    } else {
      courante().DeBezier = courante().Quadratic = false;
    }
  };
  const auto prepareBezier = [&](bool quadratique) {
    TLigneCheminSVG& l = courante();
    if (l.Points.size() >= 2 && !(l.DeBezier && l.Quadratic == quadratique)) {
      termine();
      courante().Points.push_back(PointCourant);
    } else if (l.Points.empty()) {
      l.Points.push_back(PointCourant);
    }
    courante().DeBezier = true;
    courante().Quadratic = quadratique;
  };

  TPointSVG depart = PointCourant;  // the subpath start
  char famille = 0;                 // 'C' after C or S, 'Q' after Q or T
  TPointSVG controle;               // the last control point of that family
  for (size_t k = 0; k < nb; ++k) {
    const TLigneSVG& cmd = commandes_[k];
    // Past the bound, or a command that alone would pass it (an arc makes at
    // most 201 points, any other command one per pair of numbers).
    const int64_t auPlus = static_cast<int64_t>((cmd.Caractcode & ~0x20) == 'A' ? cmd.NbNombres() / 7 * 201
                                                                                 : cmd.NbNombres() / 2);
    if (PointsFaits + static_cast<int64_t>(courante().Points.size()) > MaxPoints || auPlus > MaxPoints) {
      Depasse = true;
      return;
    }
    const char code = cmd.Caractcode;
    const char maj = static_cast<char>(code & ~0x20);
    const bool relatif = code >= 'a' && code <= 'z' && code != 'z';
    const size_t n = cmd.NbNombres();
    const auto nombre = [&](size_t i) { return LitNombreSVG(cmd.Nombre(i)); };
    // A point of the segment starting at the current point.
    const auto point = [&](size_t i) {
      const TPointSVG p{nombre(i), nombre(i + 1)};
      return relatif ? TPointSVG{PointCourant.X + p.X, PointCourant.Y + p.Y} : p;
    };
    const auto reflet = [&](char f) {
      return famille == f ? TPointSVG{2 * PointCourant.X - controle.X, 2 * PointCourant.Y - controle.Y}
                          : PointCourant;
    };
    const char familleAvant = famille;
    famille = 0;
    if (code == 0 || maj == 'M' || maj == 'L') {
      fermeBezier();
      for (size_t i = 0; i + 1 < n; i += 2) {
        if (AjoutePointAbsolu(courante(), point(i)) && maj == 'M' && i == 0) depart = PointCourant;
      }
    } else if (maj == 'H' || maj == 'V') {
      fermeBezier();
      for (size_t i = 0; i < n; ++i) {
        TPointSVG p = PointCourant;
        double& v = maj == 'H' ? p.X : p.Y;
        v = relatif ? v + nombre(i) : nombre(i);
        AjoutePointAbsolu(courante(), p);
      }
    } else if (maj == 'Z') {
      fermeBezier();
      AjoutePointAbsolu(courante(), depart);
      courante().LigneFermee = true;
    } else if (maj == 'C' || maj == 'S' || maj == 'Q' || maj == 'T') {
      const bool quadratique = maj == 'Q' || maj == 'T';
      const bool lisse = maj == 'S' || maj == 'T';
      const size_t pas = maj == 'C' ? 6 : maj == 'T' ? 2 : 4;
      if (n < pas) continue;
      prepareBezier(quadratique);
      famille = familleAvant;
      for (size_t i = 0; i + pas <= n; i += pas) {
        TPointSVG pts[3];
        size_t m = 0;
        if (lisse) pts[m++] = reflet(quadratique ? 'Q' : 'C');
        for (size_t j = 0; j < pas; j += 2) pts[m++] = point(i + j);
        if (!std::all_of(pts, pts + m, Fini)) continue;
        for (size_t j = 0; j < m; ++j) courante().Points.push_back(pts[j]);
        PointCourant = pts[m - 1];
        controle = pts[m - 2];
        famille = quadratique ? 'Q' : 'C';
      }
    } else if (maj == 'A') {
      fermeBezier();
      for (size_t i = 0; i + 7 <= n; i += 7) {
        const bool nouvelleLigne = i > 0;
        if (nouvelleLigne) termine();
        const TPointSVG fin = point(i + 5);
        if (!Fini(fin)) continue;
        TArcSVG arc;
        arc.NouvelleLigne = nouvelleLigne;
        if (CentreArc(PointCourant, fin, nombre(i), nombre(i + 1), nombre(i + 2), nombre(i + 3) != 0,
                      nombre(i + 4) != 0, arc)) {
          const int64_t a = foundation::Arrondi64(arc.Debut), b = foundation::Arrondi64(arc.Fin);
          const int64_t pasG = arc.Balayage ? 1 : -1;
          const double co = std::cos(arc.Phi), si = std::sin(arc.Phi);
          for (int64_t g = a; arc.Balayage ? g <= b : g >= b; g += pasG) {
            if (g % 2 != 0) continue;
            const double t = static_cast<double>(g) * std::numbers::pi / 200;
            const TPointSVG p{arc.Cx + arc.Rx * co * std::cos(t) - arc.Ry * si * std::sin(t),
                              arc.Cy + arc.Rx * si * std::cos(t) + arc.Ry * co * std::sin(t)};
            if (!Fini(p)) continue;
            // The first sample at the start of the arc is the point the
            // line already ends at.
            if (!courante().Points.empty()) {
              const TPointSVG& dernier = courante().Points.back();
              const double tolerance = 1e-9 * (std::fabs(arc.Rx) + std::fabs(arc.Ry));
              if (std::fabs(p.X - dernier.X) <= tolerance && std::fabs(p.Y - dernier.Y) <= tolerance) continue;
            }
            courante().Points.push_back(p);
            ++arc.NbPoints;
          }
          if (ObservateurArcs) ObservateurArcs(arc);
        }
        PointCourant = fin;
      }
    }
  }
  termine();
  if (nbLignes > 0) fusion(std::span<const TLigneCheminSVG>(lignes_.data(), nbLignes));
}

// --- Holes ---------------------------------------------------------------------

namespace {

struct TBoite {
  double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
};

TBoite Boite(std::span<const TPointSVG> pts) {
  TBoite b{pts[0].X, pts[0].Y, pts[0].X, pts[0].Y};
  for (const TPointSVG& p : pts) {
    b.XMin = std::min(b.XMin, p.X);
    b.XMax = std::max(b.XMax, p.X);
    b.YMin = std::min(b.YMin, p.Y);
    b.YMax = std::max(b.YMax, p.Y);
  }
  return b;
}

// The sign of the turn a -> b -> c.
double Orientation(TPointSVG a, TPointSVG b, TPointSVG c) {
  return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
}

}  // namespace

namespace {

bool DansBoite(TPointSVG p, const TBoite& b) { return p.X >= b.XMin && p.X <= b.XMax && p.Y >= b.YMin && p.Y <= b.YMax; }

bool DansLigne(std::span<const TPointSVG> a, const TBoite& ba, std::span<const TPointSVG> b, const TBoite& bb) {
  if (ba.XMin >= bb.XMin && ba.XMax <= bb.XMax && ba.YMin >= bb.YMin && ba.YMax <= bb.YMax) return true;
  // A first point outside b's box is outside its outline.
  const TPointSVG p = a[0];
  if (!DansBoite(p, bb)) return false;
  // The far end of the segment lies left of b: min X − 2 × max X when that is
  // left of min X, else a point one width further left.
  const double loin = bb.XMin - 2 * bb.XMax;
  const TPointSVG f{loin < bb.XMin ? loin : bb.XMin - (bb.XMax - bb.XMin) - 1, (bb.YMin + bb.YMax) / 2};
  bool dedans = false;
  for (size_t i = 0; i < b.size(); ++i) {
    const TPointSVG u = b[i], v = b[(i + 1) % b.size()];
    // Half-open on the segment's line: an edge through a vertex counts once.
    if ((Orientation(p, f, u) > 0) == (Orientation(p, f, v) > 0)) continue;
    if (Orientation(u, v, p) * Orientation(u, v, f) < 0) dedans = !dedans;
  }
  return dedans;
}

}  // namespace

bool LigneDansLigne(std::span<const TPointSVG> a, std::span<const TPointSVG> b) {
  if (a.empty() || b.empty()) return false;
  return DansLigne(a, Boite(a), b, Boite(b));
}

void NoircitRemplissages(std::span<TRemplissageSVG> lignes) {
  const size_t n = lignes.size();
  std::vector<TBoite> boites(n);
  TBoite tout{0, 0, 0, 0};
  bool premiere = true;
  for (size_t i = 0; i < n; ++i) {
    if (lignes[i].Points.empty()) continue;
    const TBoite b = boites[i] = Boite(lignes[i].Points);
    tout = premiere ? b
                    : TBoite{std::min(tout.XMin, b.XMin), std::min(tout.YMin, b.YMin), std::max(tout.XMax, b.XMax),
                             std::max(tout.YMax, b.YMax)};
    premiere = false;
  }
  // An earlier line can hold a line only when its box holds the line's
  // first point: the earlier lines are found through a grid of cells over
  // the path, each line listed in the cells its box covers (a box covering
  // many cells is kept apart), so that a path of many subpaths side by side
  // is not compared pair by pair.
  // About as many cells as lines, as square as the path's box allows.
  const double largeur = std::max(tout.XMax - tout.XMin, 1e-300), hauteur = std::max(tout.YMax - tout.YMin, 1e-300);
  const double aspect = std::isfinite(largeur / hauteur) ? largeur / hauteur : 1;
  const auto nombreCellules = [&](double v) {
    return std::isfinite(v) ? static_cast<size_t>(std::clamp(std::ceil(v), 1.0, 1024.0)) : size_t{1};
  };
  const size_t colonnes = nombreCellules(std::sqrt(static_cast<double>(n) * aspect));
  const size_t rangees = nombreCellules(std::sqrt(static_cast<double>(n) / aspect));
  const auto cellule = [](double v, double debut, double etendue, size_t nb) {
    const double c = (v - debut) / etendue * static_cast<double>(nb);
    return std::isfinite(c) ? static_cast<size_t>(std::clamp(c, 0.0, static_cast<double>(nb - 1))) : size_t{0};
  };
  const auto colonne = [&](double x) { return cellule(x, tout.XMin, largeur, colonnes); };
  const auto rangee = [&](double y) { return cellule(y, tout.YMin, hauteur, rangees); };
  constexpr size_t MaxCellules = 64;
  std::vector<std::vector<uint32_t>> grille(colonnes * rangees);
  std::vector<uint32_t> grandes;
  std::vector<bool> trou(n, false);
  for (size_t i = 0; i < n; ++i) {
    if (lignes[i].Points.empty()) continue;
    const TRemplissageSVG& l = lignes[i];
    if (l.NumMotif == 0 && l.CouleurRemplissage == BlancSVG) {
      const TPointSVG p = l.Points[0];
      // The earliest holder wins alike whichever list names it first.
      const auto essaie = [&](uint32_t j) {
        if (!trou[i] && DansBoite(p, boites[j]))
          trou[i] = DansLigne(l.Points, boites[i], lignes[j].Points, boites[j]);
      };
      for (uint32_t j : grille[rangee(p.Y) * colonnes + colonne(p.X)]) essaie(j);
      for (uint32_t j : grandes) essaie(j);
    }
    const TBoite& b = boites[i];
    const size_t c0 = colonne(b.XMin), c1 = colonne(b.XMax), r0 = rangee(b.YMin), r1 = rangee(b.YMax);
    if ((c1 - c0 + 1) * (r1 - r0 + 1) > MaxCellules) {
      grandes.push_back(static_cast<uint32_t>(i));
      continue;
    }
    for (size_t r = r0; r <= r1; ++r)
      for (size_t c = c0; c <= c1; ++c) grille[r * colonnes + c].push_back(static_cast<uint32_t>(i));
  }
  for (size_t i = 0; i < n; ++i)
    if (lignes[i].NumMotif == 0 && lignes[i].CouleurRemplissage == BlancSVG && !trou[i])
      lignes[i].CouleurRemplissage = NoirSVG;
}

}  // namespace drawing
