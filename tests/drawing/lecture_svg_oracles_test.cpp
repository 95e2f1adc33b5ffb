// The SVG reader on real files, checked against programs that did not make
// them: the geometry against python3-svgelements, the picture against
// rsvg-convert, and Therion's maps against Therion's own model of the same
// survey listed by Survex's dump3d.  The files are a hand-written one, an
// Inkscape export and Therion exports, all made here; each check skips,
// saying why, when its program is missing.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/svg/chemin_svg.h"
#include "drawing/symbole.h"
#include "platform/files.h"
#include "platform/xml_document.h"
#include "tests/drawing/outils_lecture_svg.h"
#include "tests/support/fixtures.h"
#include "tests/support/oracles.h"

using drawing::TPointSVG;
using testsvg::Lecteur;

namespace {

const std::string Fixtures = std::string(GRAVELUNE_SOURCE_DIR) + "/tests/drawing/fixtures/svg/";
const std::string Oracle = std::string("/usr/bin/python3 ") + GRAVELUNE_SOURCE_DIR + "/tests/drawing/oracle_document_svg.py";

// --- svgelements -----------------------------------------------------------------------

struct Segment {
  char type = 0;  // M L Z C Q A
  std::vector<double> v;
  TPointSVG Fin() const { return type == 'A' ? TPointSVG{v[0], v[1]} : TPointSVG{v[v.size() - 2], v.back()}; }
};

struct FormeOracle {
  std::string nom;
  double m[6] = {1, 0, 0, 1, 0, 0};  // its own coordinates to the root's user units
  bool cercle = false;
  double cx = 0, cy = 0, r = 0;
  std::vector<std::vector<Segment>> sousChemins;
  TPointSVG Porte(TPointSVG p) const { return {m[0] * p.X + m[2] * p.Y + m[4], m[1] * p.X + m[3] * p.Y + m[5]}; }
};

std::optional<std::vector<FormeOracle>> FormesOracle(const std::string& fichier) {
  const auto sortie = testsupport::SortieOracle(Oracle + " formes '" + fichier + "'");
  if (!sortie) return std::nullopt;
  std::vector<FormeOracle> formes;
  std::istringstream s(*sortie);
  std::string ligne;
  bool fin = false;
  while (std::getline(s, ligne)) {
    std::istringstream l(ligne);
    std::string mot;
    l >> mot;
    if (mot == "FIN") {
      fin = true;
    } else if (mot == "FORME" || mot == "CERCLE") {
      FormeOracle f;
      std::string tag, id;
      l >> tag >> id;
      f.nom = tag + " " + id;
      for (double& v : f.m) l >> v;
      f.cercle = mot == "CERCLE";
      if (f.cercle) l >> f.cx >> f.cy >> f.r;
      formes.push_back(f);
    } else if (mot == "SOUS") {
      formes.back().sousChemins.emplace_back();
    } else if (!formes.empty() && !formes.back().sousChemins.empty()) {
      Segment seg;
      seg.type = mot[0];
      for (double x; l >> x;) seg.v.push_back(x);
      formes.back().sousChemins.back().push_back(seg);
    }
  }
  if (!fin) return std::nullopt;
  return formes;
}

TPointSVG Cubique(TPointSVG a, TPointSVG b, TPointSVG c, TPointSVG d, double t) {
  const double u = 1 - t;
  return {u * u * u * a.X + 3 * u * u * t * b.X + 3 * u * t * t * c.X + t * t * t * d.X,
          u * u * u * a.Y + 3 * u * u * t * b.Y + 3 * u * t * t * c.Y + t * t * t * d.Y};
}

// The point of a segment at u in [0, 1], from its start.
TPointSVG PointSegment(const Segment& s, TPointSVG debut, double u) {
  const auto pt = [&](size_t i) { return TPointSVG{s.v[i], s.v[i + 1]}; };
  switch (s.type) {
    case 'C':
      return Cubique(debut, pt(0), pt(2), pt(4), u);
    case 'Q': {
      const TPointSVG c = pt(0), f = pt(2);
      const double w = 1 - u;
      return {w * w * debut.X + 2 * w * u * c.X + u * u * f.X, w * w * debut.Y + 2 * w * u * c.Y + u * u * f.Y};
    }
    case 'A': {  // x y cx cy rx ry rotation t_start t_end sweep
      // The sweep and one grade on each side: the reader samples every even
      // grade from the nearest to the start.
      const double grade = std::copysign(std::numbers::pi / 200, s.v[9]);
      const double t = s.v[7] - grade + u * (s.v[9] + 2 * grade), co = std::cos(s.v[6]), si = std::sin(s.v[6]);
      return {s.v[2] + s.v[4] * co * std::cos(t) - s.v[5] * si * std::sin(t),
              s.v[3] + s.v[4] * si * std::cos(t) + s.v[5] * co * std::sin(t)};
    }
    default: {
      const TPointSVG f = s.Fin();
      return {debut.X + u * (f.X - debut.X), debut.Y + u * (f.Y - debut.Y)};
    }
  }
}

double Distance(TPointSVG a, TPointSVG b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

// The distance from p (the root's user units) to a segment of a shape: the
// nearest of 200 samples, refined by golden sections around it.
double DistanceSegment(TPointSVG p, const FormeOracle& f, TPointSVG debut, const Segment& s) {
  const auto d = [&](double u) { return Distance(p, f.Porte(PointSegment(s, debut, u))); };
  if (s.type == 'M') return Distance(p, f.Porte(s.Fin()));
  constexpr int N = 200;
  int meilleur = 0;
  double dmin = d(0);
  for (int i = 1; i <= N; ++i) {
    const double di = d(static_cast<double>(i) / N);
    if (di < dmin) dmin = di, meilleur = i;
  }
  double a = std::max(0.0, (meilleur - 1.0) / N), b = std::min(1.0, (meilleur + 1.0) / N);
  const double phi = (std::sqrt(5.0) - 1) / 2;
  for (int k = 0; k < 60; ++k) {
    const double x1 = b - phi * (b - a), x2 = a + phi * (b - a);
    if (d(x1) < d(x2))
      b = x2;
    else
      a = x1;
  }
  return std::min(dmin, d((a + b) / 2));
}

// A cubic whose control leg is shorter than the flattening's least step
// (in the drawing's units): the drawing's Bézier form draws nothing of it,
// so its end anchor is not a vertex of the line.
bool CubiqueSansTrace(const FormeOracle& f, const Segment& s, TPointSVG debut) {
  const TPointSVG d = f.Porte(debut), c1 = f.Porte({s.v[0], s.v[1]}), c2 = f.Porte({s.v[2], s.v[3]}),
                  e = f.Porte({s.v[4], s.v[5]});
  return Distance(d, c1) < 0.005 || Distance(d, e) < 0.005 || Distance(c2, e) < 0.005;
}

// Compares the drawing's lines, in order, with the oracle's shapes: one line
// per subpath (a circle per circle), every point of a line on its subpath,
// every vertex of the subpath among the line's points in order.  Returns ""
// when they agree; counts the points compared.
std::string CompareFormes(const drawing::TListeDonneesSVG& dessin, const std::vector<FormeOracle>& formes,
                          int& compares) {
  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
  const auto etend = [&](TPointSVG p) {
    xmin = std::min(xmin, p.X), xmax = std::max(xmax, p.X), ymin = std::min(ymin, p.Y), ymax = std::max(ymax, p.Y);
  };
  for (const FormeOracle& f : formes) {
    if (f.cercle) etend(f.Porte({f.cx, f.cy}));
    for (const auto& sc : f.sousChemins)
      for (const Segment& s : sc) etend(f.Porte(s.Fin()));
  }
  const double tol = 1e-6 * std::max(xmax - xmin, ymax - ymin);
  int ligne = 0;
  for (const FormeOracle& f : formes) {
    if (f.cercle) {
      if (ligne >= dessin.LesMultiPoints.Count()) return f.nom + " : aucune ligne";
      const drawing::TObjetDonneesBasique& l = *dessin.LesMultiPoints.UnObjet(ligne++);
      if (!l.EstCercle || l.Points.Count() != 2) return f.nom + " : pas un cercle";
      const TPointSVG c{l.LePointDessin(0)->Xhab, -l.LePointDessin(0)->Yhab};
      const TPointSVG r{l.LePointDessin(1)->Xhab, -l.LePointDessin(1)->Yhab};
      const double rayon = f.r * std::sqrt(std::fabs(f.m[0] * f.m[3] - f.m[1] * f.m[2]));
      if (Distance(c, f.Porte({f.cx, f.cy})) > tol || std::fabs(Distance(c, r) - rayon) > tol)
        return f.nom + " : cercle différent";
      compares += 2;
      continue;
    }
    for (size_t k = 0; k < f.sousChemins.size(); ++k) {
      const std::vector<Segment>& sc = f.sousChemins[k];
      if (sc.size() < 2) continue;  // a move alone draws nothing
      const std::string ici = f.nom + ", sous-chemin " + std::to_string(k) + " : ";
      if (ligne >= dessin.LesMultiPoints.Count()) return ici + "aucune ligne";
      const drawing::TObjetDonneesBasique& l = *dessin.LesMultiPoints.UnObjet(ligne++);
      std::vector<TPointSVG> pts;
      for (const drawing::TPointDessin* p : l.Points) pts.push_back({p->Xhab, -p->Yhab});
      // Every point on the subpath.
      for (size_t i = 0; i < pts.size(); ++i) {
        double d = 1e300;
        TPointSVG courant = sc[0].Fin();
        for (const Segment& s : sc) {
          // A circle too small for its chord is widened by 1.0001 here, to
          // exactly the half chord by svgelements: the centres differ by up
          // to 0.0142 of the radius.
          const bool cercleElargi = s.type == 'A' && std::fabs(s.v[4] - s.v[5]) <= 1e-9 * s.v[4] &&
                                    std::fabs(Distance(courant, s.Fin()) - 2 * s.v[4]) <= 1e-9 * s.v[4];
          const double jeu =
              cercleElargi ? 0.015 * s.v[4] * std::sqrt(std::fabs(f.m[0] * f.m[3] - f.m[1] * f.m[2])) : 0;
          d = std::min(d, std::max(0.0, DistanceSegment(pts[i], f, courant, s) - jeu));
          courant = s.Fin();
        }
        if (d > tol)
          return ici + "point " + std::to_string(i) + " (" + std::to_string(pts[i].X) + ", " +
                 std::to_string(pts[i].Y) + ") à " + std::to_string(d) + " du tracé";
        ++compares;
      }
      // Every vertex among the points, in order (an arc's end is only
      // sampled, at every even grade).
      size_t j = 0;
      TPointSVG courant = sc[0].Fin();
      for (const Segment& s : sc) {
        const TPointSVG fin = f.Porte(s.Fin());
        const bool sommet = s.type != 'A' && !(s.type == 'C' && CubiqueSansTrace(f, s, courant));
        courant = s.Fin();
        if (!sommet) continue;
        while (j < pts.size() && Distance(pts[j], fin) > tol) ++j;
        if (j == pts.size())
          return ici + "sommet " + s.type + " (" + std::to_string(fin.X) + ", " + std::to_string(fin.Y) + ") absent";
      }
    }
  }
  if (ligne != dessin.LesMultiPoints.Count())
    return std::to_string(dessin.LesMultiPoints.Count() - ligne) + " lignes de plus que les sous-chemins de l'oracle";
  return "";
}

// --- rsvg-convert ----------------------------------------------------------------------

// A length of the root in pixels at 96 dots per inch.
double Pixels(std::string_view longueur) {
  double v = 0;
  size_t n = 0;
  const std::string s(longueur);
  v = std::stod(s, &n);
  const std::string unite = s.substr(n);
  if (unite == "mm") return v / 25.4 * 96;
  if (unite == "cm") return v / 2.54 * 96;
  if (unite == "in") return v * 96;
  if (unite == "pt") return v / 72 * 96;
  return v;
}

constexpr double Zoom = 4;
constexpr uint32_t Fond = 0x808080;

struct Rendu {
  QImage image;
  double echelle = 1, dx = 0, dy = 0;  // pixel = d + (user - viewBox origin) x echelle
  double vbx = 0, vby = 0;
  QPointF Pixel(double x, double yHaut) const { return {dx + (x - vbx) * echelle, dy + (-yHaut - vby) * echelle}; }
};

// The file drawn by rsvg-convert at zoom 4 on a grey ground, its strokes
// widened to 3 pixels at least.  None when the renderer cannot draw it
// exactly, with the reason in raison; none after a failure when the file
// cannot be read or the widening script or rsvg-convert fails (the caller
// checks that rsvg-convert is there).  Its frame takes user units to pixels (the viewBox centred in the image),
// or, for fenetre, the viewport's pixels (what the reader gives an import);
// for fenetre every stroke is then made that one width, about 3 pixels:
// the reader keeps a pen's width as written, unscaled by the viewport.
std::optional<Rendu> Dessine(const std::string& fichier, const testsupport::DossierTemp& dossier,
                             std::string& raison, bool fenetre = false) {
  raison.clear();
  std::string octets;
  platform::ReadFile(fichier, octets);
  platform::XmlDocument doc;
  if (!doc.Parse(octets)) {
    ADD_FAILURE() << fichier << " : fichier illisible";
    return std::nullopt;
  }
  const platform::XmlNode racine = doc.DocumentElement();
  Rendu r;
  double vbw = 0, vbh = 0;
  // Without a viewBox, user units are pixels of the width and height.
  const std::string viewBox = racine.HasAttribute("viewBox") ? std::string(racine.Attribute("viewBox"))
                                                              : "0 0 " + std::to_string(Pixels(racine.Attribute("width"))) +
                                                                    " " + std::to_string(Pixels(racine.Attribute("height")));
  std::istringstream vb{viewBox};
  vb >> r.vbx >> r.vby >> vbw >> vbh;
  // The renderer places points in single precision: beyond 2^22 units a
  // point may be off by more than half a unit.
  if (std::max(std::fabs(r.vbx), std::fabs(r.vby)) + std::max(vbw, vbh) > double(1 << 22)) {
    raison = "rsvg-convert place les points en simple précision, et les coordonnées passent 2^22";
    return std::nullopt;
  }
  const double largeur = Zoom * Pixels(racine.Attribute("width")), hauteur = Zoom * Pixels(racine.Attribute("height"));
  // Pixels per user unit: "slice" scales by the larger ratio.
  const bool tranche = std::string_view(racine.Attribute("preserveAspectRatio")).find("slice") != std::string::npos;
  const double echelle = fenetre && tranche ? std::max(largeur / vbw, hauteur / vbh) : std::min(largeur / vbw, hauteur / vbh);
  const std::string copie = dossier.Fichier("elargi.svg"), png = dossier.Fichier("rendu.png");
  if (!testsupport::SortieOracle(Oracle + (fenetre ? " fixe '" : " elargit '") + fichier + "' '" + copie + "' " +
                                 std::to_string(3 / echelle) + " 2>&1"))
    return std::nullopt;
  if (!testsupport::SortieOracle("rsvg-convert --zoom " + std::to_string(Zoom) + " --background-color '#808080' -o '" +
                                 png + "' '" + copie + "' 2>&1"))
    return std::nullopt;
  r.image = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
  if (r.image.isNull()) {
    ADD_FAILURE() << png << " : image de rsvg-convert illisible";
    return std::nullopt;
  }
  r.echelle = std::min(r.image.width() / vbw, r.image.height() / vbh);
  r.dx = (r.image.width() - r.echelle * vbw) / 2;
  r.dy = (r.image.height() - r.echelle * vbh) / 2;
  if (fenetre) r.echelle = Zoom, r.dx = r.dy = r.vbx = r.vby = 0;
  return r;
}

bool Proche(QRgb c, uint32_t couleur, int ecart) {
  return std::abs(qRed(c) - static_cast<int>(couleur & 0xFF)) <= ecart &&
         std::abs(qGreen(c) - static_cast<int>((couleur >> 8) & 0xFF)) <= ecart &&
         std::abs(qBlue(c) - static_cast<int>((couleur >> 16) & 0xFF)) <= ecart;
}

// A line in the drawing's frame with its pen (when it is one colour) and
// its fill.
struct Trace {
  std::vector<TPointSVG> points;
  std::optional<uint32_t> couleur;
  double epaisseur = 0;  // user units
  std::optional<uint32_t> remplissage;
  std::string nom;
};

double DistancePolyligne(TPointSVG p, const std::vector<TPointSVG>& pts) {
  double d = pts.empty() ? 1e300 : Distance(p, pts[0]);
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const double dx = pts[i + 1].X - pts[i].X, dy = pts[i + 1].Y - pts[i].Y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((p.X - pts[i].X) * dx + (p.Y - pts[i].Y) * dy) / l2, 0.0, 1.0) : 0;
    d = std::min(d, Distance(p, {pts[i].X + t * dx, pts[i].Y + t * dy}));
  }
  return d;
}

bool Dedans(TPointSVG p, const std::vector<TPointSVG>& pts) {
  bool dedans = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
    if ((pts[i].Y > p.Y) != (pts[j].Y > p.Y) &&
        p.X < (pts[j].X - pts[i].X) * (p.Y - pts[i].Y) / (pts[j].Y - pts[i].Y) + pts[i].X)
      dedans = !dedans;
  return dedans;
}

// Each vertex and each midpoint has ink (a pixel off the grey ground)
// within one pixel, and, for a line with a one-colour pen, a pixel of that
// colour, or of a line or fill drawn later over that point.
std::string CompareRendu(const Rendu& r, const std::vector<Trace>& traces, int& sondes) {
  const auto cherche = [&](QPointF p, const auto& test) {
    const int x0 = static_cast<int>(std::floor(p.x())), y0 = static_cast<int>(std::floor(p.y()));
    for (int y = y0 - 1; y <= y0 + 1; ++y)
      for (int x = x0 - 1; x <= x0 + 1; ++x)
        if (x >= 0 && y >= 0 && x < r.image.width() && y < r.image.height() && test(r.image.pixel(x, y))) return true;
    return false;
  };
  const double unPixel = 1 / r.echelle;
  for (size_t i = 0; i < traces.size(); ++i) {
    const Trace& t = traces[i];
    std::vector<TPointSVG> sondesTrace = t.points;
    for (size_t k = 0; k + 1 < t.points.size(); ++k)
      sondesTrace.push_back({(t.points[k].X + t.points[k + 1].X) / 2, (t.points[k].Y + t.points[k + 1].Y) / 2});
    for (TPointSVG p : sondesTrace) {
      const QPointF q = r.Pixel(p.X, p.Y);
      const std::string ici = t.nom + " au pixel (" + std::to_string(q.x()) + ", " + std::to_string(q.y()) + ")";
      if (!cherche(q, [](QRgb c) { return !Proche(c, Fond, 40); })) return ici + " : pas d'encre";
      ++sondes;
      if (!t.couleur) continue;
      std::vector<uint32_t> couleurs{*t.couleur};
      for (size_t j = i + 1; j < traces.size(); ++j) {
        const Trace& u = traces[j];
        if (u.couleur && DistancePolyligne(p, u.points) <= std::max(u.epaisseur, 3 * unPixel) / 2 + 1.5 * unPixel)
          couleurs.push_back(*u.couleur);
        if (u.remplissage && u.points.size() > 2 && (Dedans(p, u.points) || DistancePolyligne(p, u.points) < 1.5 * unPixel))
          couleurs.push_back(*u.remplissage);
      }
      const auto bonne = [&](QRgb c) {
        return std::any_of(couleurs.begin(), couleurs.end(), [&](uint32_t v) { return Proche(c, v, 48); });
      };
      if (!cherche(q, bonne)) return ici + " : pas la couleur " + testsvg::Rvb(*t.couleur);
    }
  }
  return "";
}

// The lines of the drawing and the elements of its placed symbols, as the
// renderer should show them.
std::vector<Trace> Traces(const drawing::TListeDonneesSVG& dessin) {
  std::vector<Trace> traces;
  const auto style = [](const drawing::TDefObjetTrait& s, Trace& t) {
    // A pen of width 0 draws a line one pixel wide: on a line without fill,
    // its colour is what shows.
    if ((s.EpaisseurPlume > 0 || s.NumMotif != 0) && s.StylePlume == drawing::MesPenStyle::mpsSolid)
      t.couleur = s.CouleurPlume;
    t.epaisseur = s.EpaisseurPlume;
    if (s.NumMotif == 0) t.remplissage = s.CouleurPinceau;
  };
  for (int i = 0; i < dessin.LesMultiPoints.Count(); ++i) {
    const auto& l = *static_cast<const drawing::TTraitSVG*>(dessin.LesMultiPoints.UnObjet(i));
    Trace t;
    t.nom = "ligne " + std::to_string(i);
    if (l.EstCercle) {
      // The circle's rim, closed, in chords within a thousandth of its radius.
      const drawing::TPointDessin &c = *l.LePointDessin(0), &b = *l.LePointDessin(1);
      const double rayon = std::hypot(b.Xhab - c.Xhab, b.Yhab - c.Yhab);
      for (int k = 0; k <= 72; ++k)
        t.points.push_back({c.Xhab + rayon * std::cos(k * std::numbers::pi / 36),
                            c.Yhab + rayon * std::sin(k * std::numbers::pi / 36)});
    } else {
      for (const drawing::TPointDessin* p : l.Points) t.points.push_back({p->Xhab, p->Yhab});
    }
    if (auto* s = dynamic_cast<const drawing::TDefObjetTrait*>(l.MotifDessin)) style(*s, t);
    traces.push_back(t);
  }
  // A symbol's elements carried by the similarity of its base and extremity
  // onto the placement's two points.
  using C = std::complex<double>;
  for (int i = 0; i < dessin.LesSymboles.Count(); ++i) {
    const drawing::TObjetDonneesSymbole& p = *dessin.LesSymboles.UnObjet(i);
    const drawing::TDefSymbole* s = p.LeSymbole();
    const C b(s->PtBase.X, s->PtBase.Y), e(s->PtExtrem.X, s->PtExtrem.Y);
    const C d(p.LePointDessin(0)->Xhab, p.LePointDessin(0)->Yhab), f(p.LePointDessin(1)->Xhab, p.LePointDessin(1)->Yhab);
    const C m = (f - d) / (e - b);
    for (const drawing::tElementSymbole* el : s->LesElements) {
      Trace t;
      t.nom = "symbole " + std::to_string(i);
      for (int k = 0; k < el->NbPoints(); ++k) {
        const C z = d + (C(el->LePointEcran(k).X, el->LePointEcran(k).Y) - b) * m;
        t.points.push_back({z.real(), z.imag()});
      }
      style(*el->UnTrait, t);
      t.epaisseur *= std::abs(m);
      traces.push_back(t);
    }
  }
  return traces;
}

// Reads a file and checks it against both programs.
void VerifieFichier(const std::string& fichier, const char* nom) {
  Lecteur l;
  ASSERT_TRUE(l.dessin.ChargeFichierSVG(fichier, false)) << nom;
  // Nothing refused; at most the warning that names what is not drawn.
  for (const std::string& m : l.dialogues.Messages())
    EXPECT_EQ(m.rfind("Le dessin ne reproduit pas tout le fichier ", 0), 0u) << nom << " : " << m;
  if (testsupport::ModulesPythonPresents({"svgelements"})) {
    const auto formes = FormesOracle(fichier);
    ASSERT_TRUE(formes) << nom << " : l'oracle python3-svgelements a échoué";
    int compares = 0;
    EXPECT_EQ(CompareFormes(l.dessin, *formes, compares), "") << nom;
    std::printf("Oracle python3-svgelements (%s) : %d points de %d lignes sur leurs tracés\n", nom, compares,
                l.dessin.LesMultiPoints.Count());
  }
  std::string raison;
  if (!testsupport::OraclesPresents({"rsvg-convert"})) return;
  if (const auto rendu = Dessine(fichier, l.dossier, raison)) {
    int sondes = 0;
    EXPECT_EQ(CompareRendu(*rendu, Traces(l.dessin), sondes), "") << nom;
    std::printf("Oracle rsvg-convert --zoom 4 (%s) : %d sondes à l'encre\n", nom, sondes);
  } else if (!raison.empty()) {
    std::printf("Rendu de %s non comparé : %s\n", nom, raison.c_str());
  }
}

// What the reader drew, painted in the renderer's frame: each filled line
// filled in its fill colour, each line stroked in its pen colour (black for a
// pen of several colours) at its width, 3 pixels at least, as the renderer's
// copy is widened; the rest of the renderer's grey ground.
QImage PeintTraces(const Rendu& r, const std::vector<Trace>& traces) {
  QImage image(r.image.size(), QImage::Format_RGB32);
  image.fill(QColor(0x80, 0x80, 0x80));
  QPainter p(&image);
  // Antialiased, as the renderer paints: its edge pixels blend the line with
  // the ground, and so do these.
  p.setRenderHint(QPainter::Antialiasing);
  const auto couleur = [](uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
  for (const Trace& t : traces) {
    QPolygonF ligne;
    for (TPointSVG q : t.points) ligne << r.Pixel(q.X, q.Y);
    if (t.remplissage && t.points.size() > 2) {
      p.setPen(Qt::NoPen);
      p.setBrush(couleur(*t.remplissage));
      p.drawPolygon(ligne);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(couleur(t.couleur.value_or(0)), std::max(3.0, t.epaisseur * r.echelle), Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPolyline(ligne);
  }
  return image;
}

// Of the renderer's inked pixels (off the grey ground), the share that has
// ink of the reader's drawing within one pixel, and the share that has it
// in a colour near its own.
struct Couverture {
  double Encre = 0, Couleur = 0;
  int Pixels = 0;
};
Couverture Couvre(const Rendu& r, const QImage& nous) {
  Couverture c;
  int encre = 0, couleur = 0;
  for (int y = 0; y < r.image.height(); ++y)
    for (int x = 0; x < r.image.width(); ++x) {
      const QRgb eux = r.image.pixel(x, y);
      if (Proche(eux, Fond, 40)) continue;
      ++c.Pixels;
      bool e = false, k = false;
      for (int v = std::max(0, y - 1); v <= std::min(nous.height() - 1, y + 1); ++v)
        for (int u = std::max(0, x - 1); u <= std::min(nous.width() - 1, x + 1); ++u) {
          const QRgb n = nous.pixel(u, v);
          if (n == qRgb(0x80, 0x80, 0x80)) continue;
          e = true;
          k |= std::abs(qRed(n) - qRed(eux)) <= 48 && std::abs(qGreen(n) - qGreen(eux)) <= 48 &&
               std::abs(qBlue(n) - qBlue(eux)) <= 48;
        }
      encre += e;
      couleur += k;
    }
  if (c.Pixels > 0) c.Encre = double(encre) / c.Pixels, c.Couleur = double(couleur) / c.Pixels;
  return c;
}

// A copy of a fixture of programmes/ without its texts (the renderer would
// draw their glyphs), in the folder; "" when it cannot be made.
std::string CopieSansTextes(const std::string& nom, const testsupport::DossierTemp& dossier) {
  std::string octets;
  if (!platform::ReadFile(Fixtures + "programmes/" + nom, octets)) return "";
  for (size_t debut = octets.find("<text"); debut != std::string::npos; debut = octets.find("<text", debut)) {
    const size_t fin = octets.find("</text>", debut);
    if (fin == std::string::npos) return "";
    octets.erase(debut, fin + 7 - debut);
  }
  const std::string copie = dossier.Fichier(nom);
  testsupport::EcritOctets(copie, octets);
  return copie;
}

}  // namespace

// Files written by Inkscape, Therion and in TopoDroid's layout
// (fixtures/svg/programmes/): the share of the pixels that rsvg-convert
// inks that what the reader draws covers within one pixel, and covers in
// the same colour, 95 % at least each (both drawings are antialiased); the
// texts, which the reader keeps as texts, are left out of both drawings.
TEST(LectureSVGOracles, FichiersDeProgrammesContreRsvg) {
  EXIGE_PROGRAMMES("rsvg-convert");
  struct Cas {
    const char* fichier;
    const char* avertissement;  // the kinds named in the warning, or ""
  };
  const Cas cas[] = {
      {"inkscape_simple.svg", ""},
      {"inkscape_inkscape.svg", ""},
      {"topodroid_attributs.svg", ""},
      {"topodroid_classes.svg", ""},
      {"therion_rabbit.svg", "découpes (clip-path), dégradés et motifs de remplissage (url), motifs (pattern)"},
      {"gravelune_export.svg", ""},
      {"source_fenetres_imbriquees.svg", "découpes des éléments svg imbriqués"},
      {"inkscape_fenetres_imbriquees.svg", "découpes des éléments svg imbriqués"},
  };
  for (const Cas& c : cas) {
    Lecteur l;
    testsupport::DossierTemp dossier;
    const std::string copie = CopieSansTextes(c.fichier, dossier);
    ASSERT_FALSE(copie.empty()) << c.fichier;
    ASSERT_TRUE(l.dessin.ChargeFichierSVG(copie, false)) << c.fichier;
    const std::string attendu = *c.avertissement ? "Le dessin ne reproduit pas tout le fichier " + copie + " : " +
                                                       c.avertissement + "."
                                                 : "";
    EXPECT_EQ(l.dialogues.Messages(), *c.avertissement ? std::vector<std::string>{attendu} : std::vector<std::string>{})
        << c.fichier;
    std::string raison;
    const auto rendu = Dessine(copie, dossier, raison);
    ASSERT_TRUE(rendu) << c.fichier << " : " << raison;
    const Couverture couverture = Couvre(*rendu, PeintTraces(*rendu, Traces(l.dessin)));
    std::printf("%s : %d pixels à l'encre chez rsvg-convert, %.1f %% couverts, %.1f %% de la même couleur\n", c.fichier,
                couverture.Pixels, 100 * couverture.Encre, 100 * couverture.Couleur);
    EXPECT_GT(couverture.Pixels, 1000) << c.fichier;
    EXPECT_GE(couverture.Encre, 0.95) << c.fichier;
    EXPECT_GE(couverture.Couleur, 0.95) << c.fichier;
  }
}

// Read as an import (a sketch), a file is placed in its root's viewport:
// its width and height with their units, its viewBox and
// preserveAspectRatio, as rsvg-convert places it.  Files whose viewBox
// differs from their size: Inkscape's page fitted to the drawing (mm,
// "xMaxYMin slice"), a stretched one ("none", inches and centimetres),
// Therion's map (cm), TopoDroid's layout (the identity) and nested svg
// elements in a root of mm.  Read in user
// units, the Inkscape files miss most of rsvg's ink: the check sees the
// viewport.
TEST(LectureSVGOracles, FenetreRacineContreRsvg) {
  EXIGE_PROGRAMMES("rsvg-convert");
  struct Cas {
    const char* fichier;
    bool decaleSansFenetre;  // user units are not the viewport's pixels
  };
  const Cas cas[] = {{"inkscape_fenetre_tranche.svg", true},
                     {"inkscape_fenetre_etiree.svg", true},
                     {"inkscape_fenetres_imbriquees.svg", true},
                     {"therion_rabbit.svg", true},
                     {"topodroid_classes.svg", false}};
  for (const Cas& c : cas) {
    testsupport::DossierTemp dossier;
    const std::string copie = CopieSansTextes(c.fichier, dossier);
    ASSERT_FALSE(copie.empty()) << c.fichier;
    std::string raison;
    const auto rendu = Dessine(copie, dossier, raison, true);
    ASSERT_TRUE(rendu) << c.fichier << " : " << raison;
    Lecteur importe, fond;
    ASSERT_TRUE(importe.dessin.ChargeFichierSVG(copie, true)) << c.fichier;
    ASSERT_TRUE(fond.dessin.ChargeFichierSVG(copie, false)) << c.fichier;
    // Painted 3 pixels wide, as the renderer's copy.
    const auto fines = [](std::vector<Trace> traces) {
      for (Trace& t : traces) t.epaisseur = 0;
      return traces;
    };
    const Couverture couverture = Couvre(*rendu, PeintTraces(*rendu, fines(Traces(importe.dessin))));
    const Couverture sans = Couvre(*rendu, PeintTraces(*rendu, fines(Traces(fond.dessin))));
    std::printf("%s dans sa fenêtre : %d pixels à l'encre chez rsvg-convert, %.1f %% couverts, %.1f %% de la même "
                "couleur (%.1f %% en unités utilisateur)\n",
                c.fichier, couverture.Pixels, 100 * couverture.Encre, 100 * couverture.Couleur, 100 * sans.Encre);
    EXPECT_GT(couverture.Pixels, 1000) << c.fichier;
    EXPECT_GE(couverture.Encre, 0.95) << c.fichier;
    EXPECT_GE(couverture.Couleur, 0.95) << c.fichier;
    if (c.decaleSansFenetre)
      EXPECT_LT(sans.Encre, 0.5) << c.fichier;
    else
      EXPECT_GE(sans.Encre, 0.95) << c.fichier;
  }
}

// The ink columns of a PNG drawn on white: first and last.
std::pair<int, int> ColonnesEncrees(const QImage& image) {
  int premiere = -1, derniere = -1;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qRed(image.pixel(x, y)) < 128) {
        if (premiere < 0) premiere = x;
        derniere = x;
        break;
      }
  return {premiere, derniere};
}

// A text chunk: a text and a tspan that has no position of its own.
// rsvg-convert draws the tspan after the text and centres the whole chunk on
// the anchor, exactly as it draws the same letters in one text; the reader
// lays them out so too: the tspan where the text ends, the chunk from where
// the single text starts to where it ends.  Anchored on its own, the tspan
// would overlap the text.
TEST(LectureSVGOracles, TronconDeTexteCentreContreRsvg) {
  EXIGE_PROGRAMMES("rsvg-convert");
  const std::string racine = "width=\"600\" height=\"100\"";
  const auto texte = [&](const std::string& contenu) {
    return testsvg::Document("<text x=\"300\" y=\"60\" font-family=\"DejaVu Sans\" font-size=\"40\" "
                             "text-anchor=\"middle\">" + contenu + "</text>",
                             racine);
  };
  testsupport::DossierTemp dossier;
  std::pair<int, int> encre[2];
  // What the reader gives each file: the texts with their start and end X
  // and their anchor's Y.
  struct Lu {
    std::string texte;
    double debut, fin, y;
  };
  std::vector<Lu> lus[2];
  const std::string contenus[2] = {"Centre<tspan>sup</tspan>", "Centresup"};
  for (int i = 0; i < 2; ++i) {
    const std::string svg = dossier.Fichier("t" + std::to_string(i) + ".svg"), png = dossier.Fichier("t.png");
    testsupport::EcritOctets(svg, texte(contenus[i]));
    ASSERT_TRUE(testsupport::SortieOracle("rsvg-convert --background-color white -o '" + png + "' '" + svg + "' 2>&1"));
    encre[i] = ColonnesEncrees(QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32));
    ASSERT_GE(encre[i].first, 0);
    Lecteur l;
    ASSERT_TRUE(l.Lit(texte(contenus[i]), true));
    for (int k = 0; k < l.dessin.LesTextes.Count(); ++k)
      lus[i].push_back({l.Texte(k).UnTexte, l.Texte(k).Point1()->Xhab, l.Texte(k).Point2()->Xhab,
                        l.Texte(k).Point1()->Yhab});
  }
  // rsvg: one chunk is drawn as the single text, centred on x = 300.
  EXPECT_NEAR(encre[0].first, encre[1].first, 1);
  EXPECT_NEAR(encre[0].second, encre[1].second, 1);
  EXPECT_NEAR((encre[0].first + encre[0].second) / 2.0, 300, 4);
  // The reader: the same layout.
  ASSERT_EQ(lus[0].size(), 2u);
  ASSERT_EQ(lus[1].size(), 1u);
  const Lu &centre = lus[0][0], &sup = lus[0][1], &seul = lus[1][0];
  EXPECT_EQ(centre.texte, "Centre");
  EXPECT_EQ(sup.texte, "sup");
  EXPECT_NEAR(sup.debut, centre.fin, 1e-9);
  EXPECT_NEAR(centre.debut, seul.debut, 1e-6);
  EXPECT_NEAR(sup.fin, seul.fin, 1e-6);
  EXPECT_NEAR((seul.debut + seul.fin) / 2, 300, 1e-9);
  EXPECT_NEAR(sup.y, centre.y, 1e-9);
}

// A text in a nested viewport stretched twice as wide as it is high, read
// as an import (in the root viewport's pixels), against Inkscape's bounding
// box of the same text ("Nord": no descender): its baseline at the box's
// bottom within a pixel, its anchor left of the box by a side bearing of at
// most a fifth of its stretched em.  Its one size for both directions is
// named as approximated.
TEST(LectureSVGOracles, TexteDUneFenetreEtireeContreInkscape) {
  EXIGE_PROGRAMMES("inkscape");
  const std::string fichier = Fixtures + "programmes/inkscape_fenetres_imbriquees.svg";
  testsupport::DossierTemp dossier;
  const std::string commande = "cd '" + dossier.Chemin() + "' && XDG_CONFIG_HOME='" + dossier.Chemin() +
                               "' inkscape --query-id=etire --query-x --query-y --query-width --query-height '" +
                               fichier + "' 2>/dev/null";
  const auto requete = testsupport::SortieOracle(commande);
  ASSERT_TRUE(requete);
  std::istringstream boite(*requete);
  double x = 0, y = 0, largeur = 0, hauteur = 0;
  ASSERT_TRUE(boite >> x >> y >> largeur >> hauteur) << commande;
  Lecteur l;
  ASSERT_TRUE(l.dessin.ChargeFichierSVG(fichier, true));
  const drawing::TTexteSVG* nord = nullptr;
  for (int i = 0; i < l.dessin.LesTextes.Count(); ++i)
    if (l.Texte(i).UnTexte == "Nord") nord = &l.Texte(i);
  ASSERT_NE(nord, nullptr);
  // The root's 120 mm for its 640 units, the text's 20 units widened twice.
  const double emLarge = 20 * 2 * (120 / 25.4 * 96 / 640);
  const double ancreX = nord->Point1()->Xhab, ligne = -nord->Point1()->Yhab;
  EXPECT_NEAR(ligne, y + hauteur, 1.0);
  EXPECT_GE(x - ancreX, 0.0);
  EXPECT_LE(x - ancreX, emLarge / 5);
  EXPECT_EQ(l.dialogues.Messages(),
            std::vector<std::string>{"Le dessin ne reproduit pas tout le fichier " + fichier +
                                     " : découpes des éléments svg imbriqués, textes étirés (taille approchée)."});
}

// The program's own SVG export read back: every polyline it wrote is a line
// with the same points, in order, every path's subpaths are lines, and its
// texts and station numbers are texts again (the pixels are compared with
// rsvg-convert's above).
TEST(LectureSVGOracles, ExportDuProgrammeRelu) {
  const std::string fichier = Fixtures + "programmes/gravelune_export.svg";
  std::string octets;
  ASSERT_TRUE(platform::ReadFile(fichier, octets));
  platform::XmlDocument doc;
  ASSERT_TRUE(doc.Parse(octets));
  const auto nettoie = [](std::string_view t) {
    const size_t debut = t.find_first_not_of(" \t\r\n"), fin = t.find_last_not_of(" \t\r\n");
    return debut == std::string_view::npos ? std::string() : std::string(t.substr(debut, fin + 1 - debut));
  };
  std::vector<std::vector<TPointSVG>> polylignes;
  int sousChemins = 0;
  std::vector<std::string> textes;
  const std::function<void(platform::XmlNode)> parcours = [&](platform::XmlNode n) {
    const std::string_view nom = n.Name();
    if (nom == "defs") return;
    if (nom == "polyline") {
      std::istringstream points{std::string(n.Attribute("points"))};
      polylignes.emplace_back();
      for (std::string xy; points >> xy;) {
        const size_t virgule = xy.find(',');
        polylignes.back().push_back({std::stod(xy.substr(0, virgule)), -std::stod(xy.substr(virgule + 1))});
      }
    } else if (nom == "path") {
      const std::string_view d = n.Attribute("d");
      sousChemins += static_cast<int>(std::count_if(d.begin(), d.end(), [](char c) { return c == 'M' || c == 'm'; }));
    } else if ((nom == "text" && !n.FirstChild()) || nom == "tspan") {
      textes.push_back(nettoie(n.Text()));
    }
    for (platform::XmlNode c : n.Children()) parcours(c);
  };
  parcours(doc.DocumentElement());
  ASSERT_GE(polylignes.size(), 10u);
  ASSERT_GE(textes.size(), 10u);

  Lecteur l;
  ASSERT_TRUE(l.dessin.ChargeFichierSVG(fichier, false));
  EXPECT_EQ(l.dialogues.Messages(), std::vector<std::string>{});
  ASSERT_EQ(l.dessin.LesMultiPoints.Count(), static_cast<int>(polylignes.size()) + sousChemins);
  size_t suivante = 0;
  for (int i = 0; i < l.dessin.LesMultiPoints.Count() && suivante < polylignes.size(); ++i) {
    const drawing::TObjetDonneesBasique& ligne = *l.dessin.LesMultiPoints.UnObjet(i);
    const std::vector<TPointSVG>& attendue = polylignes[suivante];
    bool egale = ligne.Points.Count() == static_cast<int>(attendue.size());
    for (int k = 0; egale && k < ligne.Points.Count(); ++k)
      egale = std::fabs(ligne.LePointDessin(k)->Xhab - attendue[k].X) < 1e-9 &&
              std::fabs(ligne.LePointDessin(k)->Yhab - attendue[k].Y) < 1e-9;
    suivante += egale;
  }
  EXPECT_EQ(suivante, polylignes.size()) << "polyligne " << suivante << " absente ou déplacée";
  std::vector<std::string> lus;
  for (const drawing::TObjetTexte* t : l.dessin.LesTextes) lus.push_back(nettoie(t->UnTexte));
  std::sort(lus.begin(), lus.end());
  std::sort(textes.begin(), textes.end());
  EXPECT_EQ(lus, textes);
}

// TopoDroid's two export forms of one sketch (its older attributes, its
// current classes and station groups) read as an import: its legs are
// survey lines, its splays splay shots, its walls drawing, its labels
// station labels standing for their stations (a current label is 15 units
// below its station), each current station circle marked as its station's.
TEST(LectureSVGOracles, FormesDeTopoDroidLuesCommeUnCroquis) {
  // The stations, legs, splay ends and walls fabrique_topodroid.py draws.
  const std::string jambes = "100,-100 180,-120 visée; 180,-120 260,-110 visée; 260,-110 320,-160 visée; ";
  const std::string habi = "100,-100 90,-70 rayonnante; 180,-120 185,-150 rayonnante; 260,-110 250,-80 rayonnante; ";
  const std::string parois = "90,-70 140,-85 185,-95 250,-80 330,-140 -; 110,-130 185,-150 260,-140 310,-180 -; ";
  const std::string etiquettes = "1 100,-100 station; 2 180,-120 station; 3 260,-110 station; 4 320,-160 station; ";
  struct Cas {
    const char* fichier;
    std::string cercles;
  };
  const Cas cas[] = {{"topodroid_attributs.svg", ""},
                     {"topodroid_classes.svg", "100,-100 C 1; 180,-120 C 2; 260,-110 C 3; 320,-160 C 4; "}};
  for (const Cas& c : cas) {
    Lecteur l;
    ASSERT_TRUE(l.dessin.ChargeFichierSVG(Fixtures + "programmes/" + c.fichier, true)) << c.fichier;
    EXPECT_EQ(l.dialogues.Messages(), std::vector<std::string>{}) << c.fichier;
    std::string lignes, cercles, textes;
    for (int i = 0; i < l.dessin.LesMultiPoints.Count(); ++i) {
      const drawing::TTraitSVG& t = l.Ligne(i);
      if (t.EstCercle)
        cercles += testsvg::Nombre(t.LePointDessin(0)->Xhab) + "," + testsvg::Nombre(t.LePointDessin(0)->Yhab) +
                   " C " + t.StationMarquee + "; ";
      else
        lignes += testsvg::Points(t) + (t.EstViseeHabi ? " rayonnante" : t.EstCheminement ? " visée" : " -") + "; ";
    }
    for (int i = 0; i < l.dessin.LesTextes.Count(); ++i) {
      const drawing::TTexteSVG& t = l.Texte(i);
      textes += t.UnTexte + " " + testsvg::Nombre(t.XAncreEcrite) + "," + testsvg::Nombre(t.YAncreEcrite) +
                (t.EstNumTopo ? " station" : " -") + "; ";
    }
    EXPECT_EQ(lignes, jambes + habi + parois) << c.fichier;
    EXPECT_EQ(cercles, c.cercles) << c.fichier;
    EXPECT_EQ(textes, etiquettes) << c.fichier;
  }
}

TEST(LectureSVGOracles, FichierEcritALaMain) {
  EXIGE_PROGRAMMES("rsvg-convert");
  EXIGE_MODULES_PYTHON("svgelements");
  VerifieFichier(Fixtures + "composite.svg", "composite.svg");
  // What the file holds, read here: the symbol placed once, the circle.
  Lecteur l;
  ASSERT_TRUE(l.dessin.ChargeFichierSVG(Fixtures + "composite.svg", false));
  EXPECT_EQ(l.dessin.LesSymboles.Count(), 1);
}

TEST(LectureSVGOracles, ExportInkscape) {
  EXIGE_PROGRAMMES("inkscape");
  testsupport::DossierTemp dossier;
  const std::string sortie = dossier.Fichier("export.svg");
  // Inkscape keeps its preferences in the test's folder.
  const std::string commande = "cd '" + dossier.Chemin() + "' && XDG_CONFIG_HOME='" + dossier.Chemin() +
                               "' inkscape --actions='select-by-id:c1,e1,r1,t1;object-to-path;export-filename:" +
                               sortie + ";export-plain-svg;export-do' '" + Fixtures + "source_inkscape.svg' 2>&1";
  ASSERT_TRUE(testsupport::SortieOracle(commande));
  ASSERT_TRUE(platform::FileExists(sortie)) << commande;
  std::string octets;
  platform::ReadFile(sortie, octets);
  // The export holds what the check is about: shapes made paths, the
  // layer's inline display, the symbol and its two uses.
  EXPECT_EQ(octets.find("<circle"), std::string::npos);
  EXPECT_EQ(octets.find("<ellipse"), std::string::npos);
  EXPECT_EQ(octets.find("<rect"), std::string::npos);
  EXPECT_EQ(octets.find("<text"), std::string::npos);
  EXPECT_NE(octets.find("display:inline"), std::string::npos);
  EXPECT_NE(octets.find("<symbol"), std::string::npos);
  VerifieFichier(sortie, "export Inkscape");
  Lecteur l;
  ASSERT_TRUE(l.dessin.ChargeFichierSVG(sortie, false));
  EXPECT_EQ(l.dessin.LesSymboles.Count(), 2);
  EXPECT_EQ(l.bibliotheque.SymbolesSVG.Count(), 1);
  // The layer's inline display takes no colour from its paths.
  bool vert = false, violet = false;
  for (int i = 0; i < l.dessin.LesMultiPoints.Count(); ++i) {
    vert |= l.Ligne(i).ValeurImport.CouleurPlume == drawing::RGB(0, 0x80, 0);
    violet |= l.Ligne(i).ValeurImport.CouleurPlume == drawing::RGB(0x80, 0, 0x80);
  }
  EXPECT_TRUE(vert && violet);
}

namespace {

struct Visee {
  double x1, y1, x2, y2;
};

// The legs and splays of Therion's model, from "dump3d -l".
std::vector<Visee> ViseesModele(const std::string& fichier3d) {
  std::vector<Visee> r;
  std::istringstream s(testsupport::SortieOracle("dump3d -l '" + fichier3d + "'").value_or(""));
  std::string ligne;
  while (std::getline(s, ligne)) {
    std::istringstream l(ligne);
    std::string mot;
    double z1, z2;
    Visee v;
    if (l >> mot && mot == "LEG" && l >> v.x1 >> v.y1 >> z1 >> v.x2 >> v.y2 >> z2) r.push_back(v);
  }
  return r;
}

// Therion's map of a survey at 1:200 and its model; every leg and splay of
// the model has a two-point line of the drawing whose ends lie within
// 0.01 m of its own, once the drawing is carried onto the model by the
// similarity fitted between the two.
void VerifieTherion(const std::string& th) {
  testsupport::DossierTemp dossier;
  testsupport::EcritOctets(dossier.Fichier(th), testsupport::LitOctets(testsupport::Fixture(std::string("therion/") + th)));
  testsupport::EcritOctets(dossier.Fichier("thconfig"),
                           "source " + th +
                               "\nlayout plan\n  scale 1 200\nendlayout\n"
                               "export map -proj plan -fmt svg -layout plan -o plan.svg\n"
                               "export model -fmt survex -o modele.3d\n");
  ASSERT_TRUE(testsupport::SortieOracle("cd '" + dossier.Chemin() + "' && therion thconfig 2>&1")) << th;
  const std::string svg = dossier.Fichier("plan.svg");
  ASSERT_TRUE(platform::FileExists(svg)) << th;
  const std::string octets = testsupport::LitOctets(svg);
  // What makes these files worth reading: a DOCTYPE, defs groups placed by
  // <use x y> under scale(1,-1).
  EXPECT_NE(octets.find("<!DOCTYPE svg PUBLIC"), std::string::npos) << th;
  EXPECT_NE(octets.find("scale(1,-1)"), std::string::npos) << th;
  EXPECT_NE(octets.find("<use x="), std::string::npos) << th;
  VerifieFichier(svg, th.c_str());

  Lecteur l;
  ASSERT_TRUE(l.dessin.ChargeFichierSVG(svg, false));
  std::vector<std::pair<TPointSVG, TPointSVG>> lignes;
  for (const drawing::TObjetDonneesBasique* t : l.dessin.LesMultiPoints)
    if (t->Points.Count() == 2 && !t->EstCercle)
      lignes.push_back({{t->LePointDessin(0)->Xhab, t->LePointDessin(0)->Yhab},
                        {t->LePointDessin(1)->Xhab, t->LePointDessin(1)->Yhab}});
  EXIGE_PROGRAMMES("dump3d");
  const std::vector<Visee> visees = ViseesModele(dossier.Fichier("modele.3d"));
  ASSERT_FALSE(visees.empty()) << th;
  ASSERT_FALSE(lignes.empty()) << th;

  // The translation at the map's scale (a point is 1/72 inch, 1:200) that
  // brings the most line ends onto leg ends, then the similarity fitted on
  // those pairs by least squares.
  using C = std::complex<double>;
  const double k = 200 * 0.0254 / 72;
  std::vector<C> bouts, extremites;
  for (const auto& [a, b] : lignes) bouts.push_back(C(a.X, a.Y)), bouts.push_back(C(b.X, b.Y));
  for (const Visee& v : visees) extremites.push_back(C(v.x1, v.y1)), extremites.push_back(C(v.x2, v.y2));
  const auto appariements = [&](C a, C b) {
    std::vector<std::pair<C, C>> paires;
    for (const C& e : extremites) {
      const C* meilleur = nullptr;
      double d = 0.05;
      for (const C& q : bouts)
        if (std::abs(a * q + b - e) < d) d = std::abs(a * q + b - e), meilleur = &q;
      if (meilleur) paires.push_back({*meilleur, e});
    }
    return paires;
  };
  std::vector<std::pair<C, C>> paires;
  for (const C& q : bouts) {
    auto p = appariements(k, extremites[0] - k * q);
    if (p.size() > paires.size()) paires = std::move(p);
  }
  ASSERT_GT(paires.size(), extremites.size() / 2) << th;
  C mq = 0, me = 0;
  for (const auto& [q, e] : paires) mq += q, me += e;
  mq /= static_cast<double>(paires.size());
  me /= static_cast<double>(paires.size());
  C num = 0;
  double den = 0;
  for (const auto& [q, e] : paires) num += std::conj(q - mq) * (e - me), den += std::norm(q - mq);
  const C a = num / den, b = me - a * mq;
  EXPECT_NEAR(std::abs(a), k, 1e-4 * k) << th;

  int trouvees = 0;
  for (const Visee& v : visees) {
    const C e1(v.x1, v.y1), e2(v.x2, v.y2);
    bool trouvee = false;
    for (const auto& [p, q] : lignes) {
      const C d1 = a * C(p.X, p.Y) + b, d2 = a * C(q.X, q.Y) + b;
      trouvee |= (std::abs(d1 - e1) < 0.01 && std::abs(d2 - e2) < 0.01) ||
                 (std::abs(d1 - e2) < 0.01 && std::abs(d2 - e1) < 0.01);
    }
    EXPECT_TRUE(trouvee) << th << " : visée " << v.x1 << " " << v.y1 << " -> " << v.x2 << " " << v.y2;
    trouvees += trouvee;
  }
  std::printf("Modèle de Therion par dump3d (%s) : %d visées sur %zu retrouvées à 0,01 m\n", th.c_str(), trouvees,
              visees.size());
}

}  // namespace

TEST(LectureSVGOracles, CartesTherion) {
  EXIGE_PROGRAMMES("therion");
  VerifieTherion("ar52.th");
  VerifieTherion("demo.th");
}
