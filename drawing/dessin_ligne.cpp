/*
 * Implements the objects built from a point list. TDessinBasique appends points while widening
 * EnvelRect, and measures a cursor against the object: segment distance, nearest point and foot of
 * the perpendicular. TDessinLigne draws with plain LineTo calls, with TraceurLigne for styles the
 * pen cannot draw, or along the Bézier path from CheminBezier. It also flattens that path into
 * CourbeBezier for the closed fills. The scratch buffers pixels_ and chemin_ are refilled by each
 * user before use. CibleCanvas passes the tracer's strokes to a canvas, and the circle and the arc
 * derive their geometry from their first points at every draw.
 */
#include "drawing/dessin_ligne.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <typeinfo>

#include "drawing/contexte_motifs.h"
#include "drawing/reglages_trace.h"
#include "foundation/arrondi.h"
#include "foundation/bezier.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "drawing/contexte_drawing.h"

namespace drawing {

using foundation::Arrondi;
using foundation::TPoint;
using foundation::TPointTopo;
using foundation::TRect;

namespace {

TPointTopo PtTopo(const TPoint& p) {
  TPointTopo r;
  r.X = r.SlH = p.X;
  r.Y = r.Z = p.Y;
  return r;
}

// The pixel diagonal of a rectangle.
double Diagonale(const TRect& r) {
  return std::hypot(static_cast<double>(r.Right) - r.Left, static_cast<double>(r.Bottom) - r.Top);
}

// Rounded length of the three legs of a piece's control polygon.
int32_t LongueurJambes(const TPoint* p) {
  // The control polygon is never shorter than the curve it bounds, so step counts based on it do
  // not undersample.
  const double l = foundation::DistancePoints(p[0], p[1]) + foundation::DistancePoints(p[1], p[2]) +
                   foundation::DistancePoints(p[2], p[3]);
  return Arrondi(l);
}

}  // namespace

// --- TDessinBasique ------------------------------------------------------------------

TDessinBasique::TDessinBasique(const TDefObjetTrait* vMotif, foundation::TObjetDeListe* unObjet)
    : TObjetDessin(unObjet) {
  ObjetMotif = vMotif;
  EstVisible = vMotif != nullptr;
  CodeAffichage = TypeObjetDessin::odDessin;
  // This forces the first CalculeEnveloppe to do its work.
  EnveloppeModifiee = true;
}

void TDessinBasique::AjoutePointLoc(int32_t X, int32_t Y) {
  PointsList.emplace_back(X, Y);
  // The first point replaces EnvelRect instead of being merged into whatever the field held
  // before.
  if (PointsList.size() == 1) {
    EnvelRect = PointsList.back().EnvelRect;
  } else {
    TRect r;
    foundation::UnionRectY(EnvelRect, PointsList.back().EnvelRect, r);
    EnvelRect = r;
  }
  EnveloppeModifiee = true;
}

void TDessinBasique::AjoutePointTopo(const TPointTopo& p) { AjoutePointLoc(Arrondi(p.X), Arrondi(p.Y)); }

void TDessinBasique::AjoutePointReel(double X, double Y) { AjoutePoint(foundation::XYVersDessin(X, Y)); }

void TDessinBasique::DupliquePoints(TDessinBasique& vNouveauDessin) const {
  // Going through the virtual AjoutePointLoc rebuilds the copy's envelope and applies any override
  // it has.
  for (const TPointDeBase& p : PointsList) vNouveauDessin.AjoutePointLoc(p.XLoc, p.YLoc);
}

void TDessinBasique::CalculPointsVue() {
  const TVueDessin vue;
  for (TPointDeBase& p : PointsList) p.PointVue(vue);
}

void TDessinBasique::DessinePoignees(platform::Canvas& canvas) {
  for (const TPointDeBase& p : PointsList) p.DessinePoignee(canvas);
}

void TDessinBasique::CalculeDimBmp() {
  // The envelope comes first, so a smoothed line's extent includes its control points. For
  // example, an envelope spanning pixels 120..300 gives XRmin 110, XRmax 310 and an offset of
  // -110.
  CalculeEnveloppe();
  const TPoint a = PointVueDessin(EnvelRect.Left, EnvelRect.Top);
  const TPoint b = PointVueDessin(EnvelRect.Right, EnvelRect.Bottom);
  XRmin = std::min(a.X, b.X) - 10;
  XRmax = std::max(a.X, b.X) + 10;
  YRmin = std::min(a.Y, b.Y) - 10;
  YRmax = std::max(a.Y, b.Y) + 10;
  ContexteDrawing().Dessin.Affichage.DecalageVueX = -XRmin;
  ContexteDrawing().Dessin.Affichage.DecalageVueY = -YRmin;
  CalculPointsVue();
}

void TDessinBasique::DistanceObjet(int32_t XPt, int32_t YPt, TInfoObjet& info) {
  info.NCav = info.NGal = -1;
  info.Pt1 = nullptr;
  info.ObjetProche = this;
  info.D = -1;
  // For an empty list, D stays -1.
  if (PointsList.empty()) return;
  // The cursor is converted to drawing units, so D is in drawing units.
  const TPointTopo curseur = PtTopo(foundation::EcranVersDessin({XPt, YPt}));
  if (PointsList.size() < 2) {
    info.D = foundation::DistanceXY(curseur, PointsList[0].PTopoLoc());
    return;
  }
  // Starting from the undefined positive value lets the first segment always win.
  double d = foundation::ValeurIndefiniePositive;
  for (size_t i = 1; i < PointsList.size(); ++i)
    d = std::min(d, DistanceAuSegment(PointsList[i - 1], PointsList[i], curseur.X, curseur.Y));
  info.D = d;
}

int TDessinBasique::PointLePlusProche(int32_t XPt, int32_t YPt) const {
  int meilleur = -1;
  double dMin = 0;
  const TPoint curseur = foundation::EcranVersDessin({XPt, YPt});
  for (size_t i = 0; i < PointsList.size(); ++i) {
    const double d = foundation::DistancePoints(curseur, PointsList[i].PointLoc());
    if (meilleur < 0 || d < dMin) {
      meilleur = static_cast<int>(i);
      dMin = d;
    }
  }
  return meilleur;
}

namespace {

// The nearest foot of the perpendicular from P onto segment A B that falls on
// the segment; the distance is kept when it beats dMin.
bool PiedSurSegment(const TPointTopo& A, const TPointTopo& B, const TPointTopo& P, double& dMin, TPointTopo& pied) {
  TPointTopo r;
  foundation::PiedPerpendiculaire(A, B, P, r);
  // A rejected foot leaves dMin and pied unchanged, so the caller's earlier best survives.
  if (r.SlH != 1 || !foundation::EstSurSegment(A, B, r)) return false;
  const double d = foundation::DistanceXY(r, P);
  if (d >= dMin) return false;
  dMin = d;
  pied = r;
  return true;
}

}  // namespace

TPointTopo TDessinBasique::PointPerp(const TPointTopo& UnPtLoc, int& iPt) const {
  iPt = -1;
  TPointTopo resultat;
  double dMin = foundation::ValeurIndefiniePositive;
  // iPt receives the later index of the best segment. With fewer than 2 points the loop does not
  // run, iPt stays -1 and resultat keeps its default.
  for (size_t a = 1; a < PointsList.size(); ++a) {
    if (PiedSurSegment(PointsList[a - 1].PTopoLoc(), PointsList[a].PTopoLoc(), UnPtLoc, dMin, resultat))
      iPt = static_cast<int>(a);
  }
  return resultat;
}

void CheminBezier(std::span<const TPoint> ancres, std::vector<TPoint>& chemin) {
  chemin.clear();
  if (ancres.empty()) return;
  // N anchors give N - 1 pieces of 3 steps plus the final point. For example, 4 anchors give 10
  // points, with the anchors at 0, 3, 6 and 9.
  chemin.resize(3 * ancres.size() - 2);
  for (size_t i = 0; i < ancres.size(); ++i) chemin[3 * i] = ancres[i];
  foundation::LisseBezier(chemin, static_cast<int>(chemin.size()), 80);
}

// --- TDessinLigne --------------------------------------------------------------------

TDessinLigne::TDessinLigne(const TDefObjetTrait* vMotif, foundation::TObjetDeListe* unObjet)
    : TDessinBasique(vMotif, unObjet) {
  if (vMotif == nullptr) ObjetMotif = &Motifs().TraitLigneBlanche;
}

void TDessinLigne::DessineObjet(platform::Canvas& canvas) {
  // An invisible fill bound borrows its fill's style before anything else is decided.
  if (EstLigneRemplie() && GraphRempli() != nullptr) ObjetMotif = GraphRempli();
  const bool enRouge = AffichageLu().TraceEnRouge;
  // Red applies when the whole display is red, or when this line is a fill bound still being
  // drawn.
  const bool rouge = enRouge || (DessinEnCours && EstLigneRemplie());
  if (!(EstVisible || rouge || Selecte)) return;
  // The red mode is set for this line only when it changes, which a line
  // drawn on another thread never does (it reads a snapshot there).
  if (rouge == enRouge) {
    TObjetDessin::DessineObjet(canvas);
    return;
  }
  GardeValeur<bool> garde(ContexteDrawing().Dessin.Affichage.TraceEnRouge, rouge);
  TObjetDessin::DessineObjet(canvas);
}

namespace {

// A style the canvas's pen cannot draw: drawn by the line tracer (any dash
// when printing; on screen, wide dashes and the hatched styles).
bool StyleSpecial(const TDefObjetTrait& trait) {
  const MesPenStyle s = trait.StylePlume;
  if (ImpressionLue().EnImpression) return s != MesPenStyle::mpsSolid;
  // On screen, a dash 1 pixel wide stays with the canvas pen; the same dash 2 pixels wide, or any
  // style after mpsDashDot, needs the tracer.
  return (s >= MesPenStyle::mpsDash && s <= MesPenStyle::mpsDashDot && trait.EpaisseurPlume > 1) ||
         s > MesPenStyle::mpsDashDot;
}

}  // namespace

bool TDessinLigne::TraceSimple() const {
  if (!EstVisible || EstLigneRemplie() || Selecte || DessinEnCours || StyleLisse()) return false;
  return ObjetMotif == nullptr || !StyleSpecial(*ObjetMotif);
}

// The exact type test leaves out derived objects such as fills, circles and arcs, whose
// DessineCetObjet differs.
bool TDessinLigne::TracableEnParallele() const { return typeid(*this) == typeid(TDessinLigne) && TraceSimple(); }

void TDessinLigne::DessineCetObjet(platform::Canvas& canvas) {
  if (PointsList.empty()) return;
  static const TDefObjetTrait continu;
  const TDefObjetTrait& trait = ObjetMotif != nullptr ? *ObjetMotif : continu;
  // The result is kept on the object, so it is still available after the draw.
  TraceSpecial = StyleSpecial(trait);
  try {
    // Smoothing needs at least 2 points; a single smoothed point falls through to the other
    // branches.
    if (trait.TraitLisse && PointsList.size() > 1) {
      DessineLissage(canvas, trait, TraceSpecial);
    } else if (TraceSpecial) {
      TracePolyligne(canvas, trait);
    } else {
      // With one point this only moves the pen and draws nothing.
      canvas.MoveTo(PointsList[0].XVue, PointsList[0].YVue);
      for (size_t i = 1; i < PointsList.size(); ++i) canvas.LineTo(PointsList[i].XVue, PointsList[i].YVue);
    }
  } catch (const std::runtime_error& erreur) {
    NoteObjetEnErreur(canvas, NoObjet);
  }
}

void TDessinLigne::TracePolyligne(platform::Canvas& canvas, const TDefObjetTrait& trait) {
  TraceurLigne traceur;
  // The dash pattern is scaled by the pixel diagonal of the view envelope.
  traceur.CalculeMotifLigne(trait, Diagonale(EnvelVue()));
  CibleCanvas cible(canvas);
  // The state is shared by all segments, so the dash pattern runs on across vertices. Only the
  // final segment is flagged as the last.
  EtatLigneTrace etat;
  for (size_t i = 1; i < PointsList.size(); ++i) {
    traceur.TraceLigneComplexe(PtTopo(PointsList[i - 1].PtVue()), PtTopo(PointsList[i].PtVue()), cible,
                               i + 1 == PointsList.size(), trait, etat);
  }
}

void TDessinLigne::DessineLissage(platform::Canvas& canvas, const TDefObjetTrait& trait, bool special) {
  pixels_.clear();
  // The path is built in view pixels here, whereas CalculeCourbeBezier and EnveloppeLissage build
  // it in drawing units.
  for (const TPointDeBase& p : PointsList) pixels_.push_back(p.PtVue());
  CheminBezier(pixels_, chemin_);
  if (!special) {
    canvas.PolyBezier(chemin_);
    return;
  }
  TraceBezierComplexe(canvas, trait);
}

void TDessinLigne::TraceBezierComplexe(platform::Canvas& canvas, const TDefObjetTrait& trait) {
  // The box includes the control points. chemin_ is not empty, because DessineLissage is only
  // reached with more than one point.
  int32_t xMin = chemin_[0].X, xMax = xMin, yMin = chemin_[0].Y, yMax = yMin;
  for (const TPoint& p : chemin_) {
    xMin = std::min(xMin, p.X);
    xMax = std::max(xMax, p.X);
    yMin = std::min(yMin, p.Y);
    yMax = std::max(yMax, p.Y);
  }
  TraceurLigne traceur;
  traceur.CalculeMotifLigne(trait, Diagonale({xMin, yMin, xMax, yMax}));
  CibleCanvas cible(canvas);
  EtatLigneTrace etat;
  // A path of 3N - 2 points holds N - 1 cubic pieces.
  const size_t pieces = (chemin_.size() - 1) / 3;
  TPoint precedent = chemin_[0];
  for (size_t j = 0; j < pieces; ++j) {
    const TPoint* p = &chemin_[3 * j];
    // This takes about one sample per 8 pixels of control polygon, and at least one. For example,
    // legs totalling 100 pixels give 12 steps.
    const int32_t n = std::max(1, LongueurJambes(p) / 8);
    const bool dernierePiece = j + 1 == pieces;
    for (int32_t i = 1; i <= n; ++i) {
      TPoint r;
      foundation::PointBezier(p[0], p[1], p[2], p[3], static_cast<float>(i) / static_cast<float>(n), r);
      // Repeated pixels are skipped, so the tracer never receives a zero-length stroke.
      if (r == precedent) continue;
      traceur.TraceLigneComplexe(PtTopo(precedent), PtTopo(r), cible, dernierePiece, trait, etat);
      precedent = r;
    }
  }
}

bool TDessinLigne::CalculeCourbeBezier() {
  CourbeBezier.clear();
  if (PointsList.empty()) return false;
  pixels_.clear();
  for (const TPointDeBase& p : PointsList) pixels_.push_back(p.PointLoc());
  CheminBezier(pixels_, chemin_);
  CourbeBezier.emplace_back(chemin_[0]);
  const size_t pieces = (chemin_.size() - 1) / 3;
  for (size_t j = 0; j < pieces; ++j) {
    const TPoint* p = &chemin_[3 * j];
    // This takes about one step per 100 drawing units; for example, legs totalling 1000 units give
    // 10 steps. Legs of about a million units or more exceed 9999 steps and end the flattening.
    const int32_t n = std::max(1, LongueurJambes(p) / 100);
    if (n > 9999) {
      CourbeBezier.clear();
      return false;
    }
    for (int32_t k = 1; k <= n; ++k) {
      TPoint r;
      foundation::PointBezier(p[0], p[1], p[2], p[3], static_cast<float>(k) / static_cast<float>(n), r);
      if (r != CourbeBezier.back().PointLoc()) CourbeBezier.emplace_back(r);
    }
  }
  // The last anchor is appended as given, whatever the rounding of the final sample.
  CourbeBezier.emplace_back(PointsList.back().PointLoc());
  return true;
}

void TDessinLigne::MajCourbeBezier() {
  CourbeBezier.clear();
  // When the line is not smoothed, or the flattening fails, the raw points are used instead.
  if (EstLissee() && CalculeCourbeBezier()) return;
  CourbeBezier.assign(PointsList.begin(), PointsList.end());
}

void TDessinLigne::EnveloppeLissage() {
  pixels_.clear();
  for (const TPointDeBase& p : PointsList) pixels_.push_back(p.PointLoc());
  CheminBezier(pixels_, chemin_);
  for (const TPoint& p : chemin_) {
    // The pixel's box, cut at the edge of the range where the conversions
    // saturate.
    const int32_t x1 = p.X == std::numeric_limits<int32_t>::max() ? p.X : p.X + 1;
    const int32_t y1 = p.Y == std::numeric_limits<int32_t>::max() ? p.Y : p.Y + 1;
    TRect r;
    foundation::UnionRectY(EnvelRect, {p.X, y1, x1, p.Y}, r);
    EnvelRect = r;
  }
}

void TDessinLigne::CalculeEnveloppe() {
  // Unsmoothed lines need no work here, because AjoutePointLoc already maintains their envelope.
  if (!EnveloppeModifiee) return;
  if (PointsList.size() > 2 && StyleLisse()) EnveloppeLissage();
  EnveloppeModifiee = false;
}

TPointTopo TDessinLigne::PointPerp(const TPointTopo& UnPtLoc, int& iPt) const {
  TPointTopo resultat = TDessinBasique::PointPerp(UnPtLoc, iPt);
  if (iPt < 1 || !StyleLisse()) return resultat;
  std::vector<TPoint> ancres;
  ancres.reserve(PointsList.size());
  for (const TPointDeBase& p : PointsList) ancres.push_back(p.PointLoc());
  std::vector<TPoint> chemin;
  CheminBezier(ancres, chemin);
  // This is the piece ending at anchor iPt. For example, iPt 2 searches the legs 3-4, 4-5 and 5-6
  // of the control polygon; if no foot lands there, the straight-segment foot is returned.
  const size_t debut = 3 * static_cast<size_t>(iPt - 1);
  double dMin = foundation::ValeurIndefiniePositive;
  TPointTopo pied;
  bool trouve = false;
  for (size_t j = debut; j < debut + 3 && j + 1 < chemin.size(); ++j)
    trouve = PiedSurSegment(PtTopo(chemin[j]), PtTopo(chemin[j + 1]), UnPtLoc, dMin, pied) || trouve;
  return trouve ? pied : resultat;
}

// --- CibleCanvas ---------------------------------------------------------------------

void CibleCanvas::Trait(const TPointTopo& A, const TPointTopo& B) {
  canvas_.MoveTo(Arrondi(A.X), Arrondi(A.Y));
  canvas_.LineTo(Arrondi(B.X), Arrondi(B.Y));
}

void CibleCanvas::Polygone(std::span<const TPointTopo> sommets, bool plein) {
  if (sommets.empty()) return;
  points_.clear();
  for (const TPointTopo& p : sommets) points_.push_back({Arrondi(p.X), Arrondi(p.Y)});
  // The tracer's polygons are filled, or outlined, in the pen colour.
  canvas_.Brush.Style = platform::BrushStyle::Solid;
  canvas_.Brush.Color = canvas_.Pen.Color;
  if (plein) {
    canvas_.Polygon(points_);
  } else {
    // An open outline is closed by repeating its first vertex.
    points_.push_back(points_.front());
    canvas_.Polyline(points_);
  }
}

// --- TDessinCercle, TDessinArc ---------------------------------------------------------

void TDessinCercle::DessineCetObjet(platform::Canvas& canvas) {
  if (PointsList.empty()) return;
  const TPointDeBase& c = PointsList[0];
  if (PointsList.size() == 1) {
    canvas.MoveTo(c.XVue, c.YVue);
    return;
  }
  // The radius is measured in pixels between view points, so it follows the zoom.
  const int32_t r = Arrondi(foundation::DistancePoints(c.PtVue(), PointsList[1].PtVue()));
  canvas.Ellipse(c.XVue - r, c.YVue - r, c.XVue + r, c.YVue + r);
}

void TDessinCercle::DistanceObjet(int32_t XPt, int32_t YPt, TInfoObjet& info) {
  TDessinBasique::DistanceObjet(XPt, YPt, info);
  if (PointsList.size() < 2) return;
  const TPoint curseur = foundation::EcranVersDessin({XPt, YPt});
  const double rayon = foundation::DistancePoints(PointsList[0].PointLoc(), PointsList[1].PointLoc());
  // For example, with radius 10, a cursor 4 units from the centre gives -6.
  info.D = foundation::DistancePoints(curseur, PointsList[0].PointLoc()) - rayon;
}

bool CentreCercle3Points(const TPointTopo& A, const TPointTopo& B, const TPointTopo& C, TPointTopo& centre) {
  const double bx = B.X - A.X, by = B.Y - A.Y;
  const double cx = C.X - A.X, cy = C.Y - A.Y;
  // d is twice the cross product and is zero for collinear points. The threshold is relative to
  // the coordinate scale, so the test does not depend on units. For A(0, 0), B(2, 0) and C(0, 2):
  // d is 8, b2 and c2 are 4, and the centre is (1, 1).
  const double d = 2 * (bx * cy - by * cx);
  const double echelle = std::max({std::abs(bx), std::abs(by), std::abs(cx), std::abs(cy)});
  if (echelle == 0 || std::abs(d) <= 1e-12 * echelle * echelle) return false;
  const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  centre = foundation::PtTopoXY(A.X + (cy * b2 - by * c2) / d, A.Y + (bx * c2 - cx * b2) / d);
  // Huge inputs can still overflow, so the centre is accepted only if both coordinates are finite.
  return std::isfinite(centre.X) && std::isfinite(centre.Y);
}

void TDessinArc::DessineCetObjet(platform::Canvas& canvas) {
  if (PointsList.empty()) return;
  const auto polyligne = [&] {
    canvas.MoveTo(PointsList[0].XVue, PointsList[0].YVue);
    // At most the first three points are drawn.
    for (size_t i = 1; i < PointsList.size() && i < 3; ++i) canvas.LineTo(PointsList[i].XVue, PointsList[i].YVue);
  };
  if (PointsList.size() < 3 ||
      !CentreCercle3Points(PointsList[0].PTopoLoc(), PointsList[1].PTopoLoc(), PointsList[2].PTopoLoc(), PtCentre)) {
    polyligne();
    return;
  }
  // Rayon and PtCentre are stored on the object in drawing units.
  Rayon = foundation::DistanceXY(PointsList[0].PTopoLoc(), PtCentre);
  const TPoint c = PointVueDessin(Arrondi(PtCentre.X), Arrondi(PtCentre.Y));
  const TPoint p0 = PointsList[0].PtVue(), p1 = PointsList[1].PtVue(), p2 = PointsList[2].PtVue();
  const int32_t r = Arrondi(foundation::DistancePoints(p0, c));
  // The canvas draws counter-clockwise on the screen (Y down) from the start
  // radial to the end radial: start at the end point whose way round passes
  // through the middle point.
  const auto angle = [&](const TPoint& p) {
    // Y is negated so that, on a screen where Y points down, angles grow counter-clockwise.
    return std::atan2(-static_cast<double>(p.Y - c.Y), static_cast<double>(p.X - c.X));
  };
  const double a0 = angle(p0);
  // For example, with p0 at 0°, p1 at 90° and p2 at 180°, 90 ≤ 180, so the arc runs from p0 to p2.
  // When p1 is not met first, the ends are swapped.
  const bool depuisDebut = foundation::NormaliseAngle(angle(p1) - a0) <= foundation::NormaliseAngle(angle(p2) - a0);
  const TPoint debut = depuisDebut ? p0 : p2, fin = depuisDebut ? p2 : p0;
  // A closed style draws the chord, which joins the two ends.
  if (ObjetMotif != nullptr && ObjetMotif->estFerme())
    canvas.Chord(c.X - r, c.Y - r, c.X + r, c.Y + r, debut.X, debut.Y, fin.X, fin.Y);
  else
    canvas.Arc(c.X - r, c.Y - r, c.X + r, c.Y + r, debut.X, debut.Y, fin.X, fin.Y);
}

}  // namespace drawing
