/*
 * Symbol definitions. A TDefSymbole is a list of tElementSymbole elements (polylines, circles
 * stored as centre plus one point, arcs of three points), a base and extremity point, a fixed size
 * and an optional text. Definitions come either from built-in table rows through InitSymbole and
 * AjouteDefElement, or from files. Reading accepts older file levels: integer points below 216,
 * circles given by three points below 202, a discarded real from 122 to 225, and DirFixe only from
 * 225. CalculeExtremites and CalculeBoite rewrite PtBase and PtExtrem from the element points, and
 * LongueurFixe turns the fixed size into drawing units.
 */
#include "drawing/def_symbole.h"

#include <algorithm>
#include <cmath>

#include "drawing/ports_motifs.h"
#include "drawing/contexte_drawing.h"

namespace drawing {

using foundation::TFlux;

namespace {

// Centre of the circle through three points; false when they are aligned.
bool CentreCercle(const TPointTopo& a, const TPointTopo& b, const TPointTopo& c, TPointTopo& centre) {
  // d is twice the cross product of the three points and is zero when they are collinear. Example:
  // a=(0,0), b=(2,0), c=(0,2) gives d=8, a2=0, b2=c2=4, so the centre is (8/8, 8/8) = (1,1).
  const double d = 2 * (a.X * (b.Y - c.Y) + b.X * (c.Y - a.Y) + c.X * (a.Y - b.Y));
  // An exact zero or a non-finite d rejects the triple, and centre is left unwritten.
  if (d == 0 || !std::isfinite(d)) return false;
  const double a2 = a.X * a.X + a.Y * a.Y, b2 = b.X * b.X + b.Y * b.Y, c2 = c.X * c.X + c.Y * c.Y;
  centre = PtTopoXY((a2 * (b.Y - c.Y) + b2 * (c.Y - a.Y) + c2 * (a.Y - b.Y)) / d,
                    (a2 * (c.X - b.X) + b2 * (a.X - c.X) + c2 * (b.X - a.X)) / d);
  return std::isfinite(centre.X) && std::isfinite(centre.Y);
}

// Only X and Y are compared; Num and the other fields of the points are ignored.
bool MemesXY(const TPointTopo& a, const TPointTopo& b) { return a.X == b.X && a.Y == b.Y; }

// Reference points of files below level 216: two Int32 (X, Y).
bool LitPointEntier(TFlux& f, TPointTopo& p) {
  int32_t x, y;
  if (!f.LitInteger(x) || !f.LitInteger(y)) return false;
  p = PtTopoXY(x, y);
  return true;
}

bool LitPointSymbole(TFlux& f, TPointTopo& p) {
  // From level 216 points use the full topo point format; earlier files hold two integers.
  return NiveauLu() >= 216 ? LitPtTopo(p, f) : LitPointEntier(f, p);
}

}  // namespace

// --- Elements ----------------------------------------------------------------------

tElementSymbole::tElementSymbole() : UnTrait(std::make_unique<TObjetTrait>()) {}

tElementSymbole::tElementSymbole(const TDefObjetTrait* vTrait, bool NoStyle, int32_t typeCourbe)
    : UnTrait(std::make_unique<TObjetTrait>()) {
  // With NoStyle the element keeps the default style and stays a polyline, whatever typeCourbe
  // says.
  if (NoStyle) return;
  if (vTrait) UnTrait->SetValeurTrait(vTrait->GetValeurTrait());
  TypeCourbe = typeCourbe;
}

void tElementSymbole::AjoutePointEcran(const TPointTopo& p) {
  // complet is the point count that makes the curve full. Example: a circle that already has 2
  // points and receives a third loses its last point first, so it keeps 2 points. Polylines
  // (complet 0) grow without limit.
  const int complet = TypeCourbe == CourbeCercle ? 2 : TypeCourbe == CourbeArc ? 3 : 0;
  if (complet > 0 && PointsEcran.Count() >= complet) PointsEcran.Delete(PointsEcran.Count() - 1);
  PointsEcran.AjoutePoint(p);
}

void tElementSymbole::Init(int NbPts, const TPoint* Points, int32_t dY, int32_t dX) {
  // Note the argument order: dY comes before dX, both here and in AjouteDefElement's call.
  for (int i = 0; i < NbPts; ++i) AjoutePointEcran(PtTopoXY(Points[i].X + dX, Points[i].Y + dY));
}

bool tElementSymbole::EcritObjet(TFlux& f) {
  return UnTrait->EcritObjet(f) && PointsEcran.EcritListe(f) && f.EcritInteger(TypeCourbe);
}

bool tElementSymbole::LitElement(TFlux& f) {
  if (!UnTrait->LitObjet(f)) return false;
  if (NiveauLu() >= 216) {
    if (!PointsEcran.LitListe(f)) return false;
  } else {
    // Before level 216 the points are integers; each one is converted and keeps its Num.
    foundation::TListeFichier<TObjetPoint> entiers;
    const bool lu = entiers.LitListe(f);
    // The points are converted even when the list read fails, so PointsEcran holds what was read
    // before false is returned.
    PointsEcran.Clear();
    for (const TObjetPoint* p : entiers) {
      TPointTopo t = PtTopoXY(p->X, p->Y);
      t.Num = p->Num;
      PointsEcran.AjoutePoint(t);
    }
    if (!lu) return false;
  }
  int32_t type;
  if (!f.LitInteger(type)) return false;
  // An unknown curve type rejects the element, and TypeCourbe keeps its previous value.
  if (type < CourbePolyligne || type > CourbeArc) return false;
  TypeCourbe = type;
  // Circles of old files are three points of the circle: keep the centre
  // and the first point.
  if (NiveauLu() < 202 && TypeCourbe == CourbeCercle && PointsEcran.Count() == 3) {
    // Example: (0,0), (2,0), (0,2) become centre (1,1) and point (0,0), so the radius is √2.
    // Collinear points keep all three.
    const TPointTopo a = PointsEcran.UnPtTopo(0), b = PointsEcran.UnPtTopo(1), c = PointsEcran.UnPtTopo(2);
    TPointTopo centre;
    if (CentreCercle(a, b, c, centre)) {
      PointsEcran.Clear();
      PointsEcran.AjoutePoint(centre);
      PointsEcran.AjoutePoint(a);
    }
  }
  return true;
}

std::unique_ptr<tElementSymbole> tElementSymbole::CloneElement() const {
  // The clone starts from the default constructor. The style is copied through CopieMotif, but
  // UneLigne and the Sauve fields are not carried over, so the clone has no drawing object until
  // CreeLigne.
  auto e = std::make_unique<tElementSymbole>();
  e->UnTrait->CopieMotif(*UnTrait);
  e->TypeCourbe = TypeCourbe;
  e->Masque = Masque;
  // Points are rebuilt from PtTopo(), so the clone fills its own list.
  for (const TObjetTopo* p : PointsEcran) e->PointsEcran.AjoutePoint(p->PtTopo());
  return e;
}

// --- Symbol definitions ----------------------------------------------------------------

TDefSymbole::TDefSymbole() : FonteTexte(std::make_unique<TFontObjetType>()) { TypeMotif = TTypeMotif::tmSymbole; }

void TDefSymbole::InitSymbole(const TDefinitSymbole& d) {
  DesignMotif = d.Design;
  // The table's integer points become the base and extremity in symbol units.
  PointVersPtTopo(d.PtB, PtBase);
  PointVersPtTopo(d.PtE, PtExtrem);
  ValDimFixe = d.Dim;
}

tElementSymbole* TDefSymbole::AjouteDefElement(const TDefinitForme& forme, int32_t dX, const TDefObjetTrait* vTrait,
                                               int32_t dY) {
  auto e = std::make_unique<tElementSymbole>(vTrait, false, forme.TCourbe);
  // The count is clamped to the 10 slots of Pts; a negative count adds no points.
  e->Init(std::clamp(forme.nbPts, 0, 10), forme.Pts.data(), dY, dX);
  // LesElements takes ownership; the returned pointer stays owned by the list.
  return LesElements.Add(std::move(e));
}

void TDefSymbole::CalculeExtremites() {
  const tElementSymbole* premier = UnElement(0);
  // Nothing changes when there are no elements or the first one has no points; both ends start at
  // its first point.
  if (!premier || premier->NbPoints() == 0) return;
  TPointTopo base = premier->LePointEcran(0), extrem = base;
  for (const tElementSymbole* e : LesElements) {
    // Circles only widen the X range by their radius and never become the base or extremity
    // points. Example: centre (10,0) and point (13,4) give r=5, so base.X ≤ 5 and extrem.X ≥ 15.
    if (e->TypeCourbe == CourbeCercle) {
      if (e->NbPoints() < 2) continue;
      const TPointTopo c = e->LePointEcran(0), p = e->LePointEcran(1);
      const double r = std::hypot(p.X - c.X, p.Y - c.Y);
      base.X = std::min(base.X, c.X - r);
      extrem.X = std::max(extrem.X, c.X + r);
      continue;
    }
    for (int i = 0; i < e->NbPoints(); ++i) {
      const TPointTopo p = e->LePointEcran(i);
      // The strict < keeps the first of several equally leftmost points. The >= lets the last
      // equally rightmost point win unless it coincides with the base.
      if (p.X < base.X) base = p;
      if (p.X >= extrem.X && !MemesXY(p, base)) extrem = p;
    }
  }
  PtBase = base;
  PtExtrem = extrem;
}

void TDefSymbole::CalculeExtremVisu() { CalculeBoite(true); }

void TDefSymbole::CalculeBoite(bool avecTexte) {
  // Infinite starting values mark an empty box; the test before the writes detects that nothing
  // was added.
  double xmin = INFINITY, ymin = INFINITY, xmax = -INFINITY, ymax = -INFINITY;
  auto etend = [&](double x, double y) {
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  };
  for (const tElementSymbole* e : LesElements) {
    // A circle adds (c.X−r, c.Y) and (c.X+r, p.Y), so its Y range comes from the centre and its
    // point, not from the full circle.
    if (e->TypeCourbe == CourbeCercle && e->NbPoints() >= 2) {
      const TPointTopo c = e->LePointEcran(0), p = e->LePointEcran(1);
      const double r = std::hypot(p.X - c.X, p.Y - c.Y);
      etend(c.X - r, c.Y);
      etend(c.X + r, p.Y);
      continue;
    }
    for (int i = 0; i < e->NbPoints(); ++i) {
      const TPointTopo p = e->LePointEcran(i);
      etend(p.X, p.Y);
    }
  }
  double largeur = 0, hauteur = 0;
  // The text counts only when asked for, present, and measurable by an installed MesureTexte that
  // succeeds with a positive width; that width is the divisor just below.
  if (avecTexte && ATexte && !TexteSymbol.empty() && ContexteDrawing().Ports.MesureTexte &&
      ContexteDrawing().Ports.MesureTexte(*FonteTexte, TexteSymbol, largeur, hauteur) && largeur > 0) {
    const double ligne = std::hypot(PtFinTexte.X - PtDebTexte.X, PtFinTexte.Y - PtDebTexte.Y);
    // Text height is the text line's length scaled by the measured height/width ratio. Example: a
    // line of 30 and a 60 × 12 measure give h=6.
    const double h = ligne * hauteur / largeur;
    etend(PtDebTexte.X, PtDebTexte.Y);
    etend(PtFinTexte.X, PtFinTexte.Y + h);
    etend(PtFinTexte.X, PtDebTexte.Y + h);
  }
  // With no points and no text the box stays empty, and PtBase and PtExtrem keep their values.
  if (xmin > xmax) return;
  PtBase.X = xmin;
  PtBase.Y = ymin;
  PtExtrem.X = xmax;
  PtExtrem.Y = ymax;
}

double TDefSymbole::HauteurSymb() const {
  double ymin = INFINITY, ymax = -INFINITY;
  for (const tElementSymbole* e : LesElements) {
    // For circles only point 1 (the point on the circle) counts, not the centre.
    const int debut = e->TypeCourbe == CourbeCercle ? 1 : 0;
    const int fin = e->TypeCourbe == CourbeCercle ? std::min(2, e->NbPoints()) : e->NbPoints();
    for (int i = debut; i < fin; ++i) {
      const double y = e->LePointEcran(i).Y;
      ymin = std::min(ymin, y);
      ymax = std::max(ymax, y);
    }
  }
  // Returns 0 when no element has a counted point.
  return ymin > ymax ? 0 : ymax - ymin;
}

double TDefSymbole::LongueurFixe() const {
  double v = ValDimFixe;
  const double dx = std::fabs(PtBase.X - PtExtrem.X);
  const double h = HauteurSymb();
  // With a fixed direction the size is scaled by width over height. Example: ValDimFixe 2, dx 100,
  // h 50 give v=4 and a result of 2000; without DirFixe the result is 1000.
  if (DirFixe && dx != 0 && h != 0) v = dx * ValDimFixe / h;
  return 1000 * v / 2;
}

bool TDefSymbole::EcritObjet(TFlux& f) {
  if (!TObjetMotifdeBase::EcritObjet(f)) return false;
  if (!EcritPtTopo(PtBase, f) || !EcritPtTopo(PtExtrem, f)) return false;
  if (!LesElements.EcritListe(f)) return false;
  // Writing order: base, extremity, elements, size, then the three flags; LitObjet reads them back
  // level by level.
  if (!f.EcritReal(ValDimFixe) || !f.EcritBoolean(DirFixe) || !f.EcritBoolean(EstFlecheN) || !f.EcritBoolean(ATexte))
    return false;
  // Text start, end, string and font are written only when ATexte is set.
  if (!ATexte) return true;
  return EcritPtTopo(PtDebTexte, f) && EcritPtTopo(PtFinTexte, f) && foundation::EcritChaineA(f, TexteSymbol) &&
         FonteTexte->EcritObjet(f);
}

bool TDefSymbole::LitObjet(TFlux& f) {
  if (!TObjetMotifdeBase::LitObjet(f)) return false;
  const int32_t niveau = NiveauLu();
  if (!LitPointSymbole(f, PtBase) || !LitPointSymbole(f, PtExtrem)) return false;
  if (!LesElements.LitListe(f)) return false;
  // Levels 122 to 225 hold an extra real before ValDimFixe, which is read and discarded; level 225
  // has both this real and DirFixe.
  if (niveau >= 122 && niveau <= 225) {
    double reserve;
    if (!f.LitReal(reserve)) return false;
  }
  if (!f.LitReal(ValDimFixe)) return false;
  if (niveau >= 225 && !f.LitBoolean(DirFixe)) return false;
  // Below level 216, EstFlecheN and ATexte keep their current values.
  if (niveau >= 216 && (!f.LitBoolean(EstFlecheN) || !f.LitBoolean(ATexte))) return false;
  // Files of level 216 hold the start of the text whether there is a text or not.
  if (niveau == 216 && !LitPtTopo(PtDebTexte, f)) return false;
  if (ATexte) {
    // At level 216 the start was already read above, so it is not read a second time here.
    if (niveau != 216 && !LitPtTopo(PtDebTexte, f)) return false;
    if (!LitPtTopo(PtFinTexte, f) || !foundation::LitChaineA(f, TexteSymbol) || !FonteTexte->LitObjet(f))
      return false;
  }
  // A north arrow always ends up with a fixed direction after reading.
  if (EstFlecheN) DirFixe = true;
  return true;
}

void TDefSymbole::CopieMotif(const TObjetMotifdeBase& source) {
  TObjetMotifdeBase::CopieMotif(source);
  const auto* s = dynamic_cast<const TDefSymbole*>(&source);
  // For a self-copy or another motif type, only the base-class part is copied.
  if (!s || s == this) return;
  PtBase = s->PtBase;
  PtExtrem = s->PtExtrem;
  ValDimFixe = s->ValDimFixe;
  EstFlecheN = s->EstFlecheN;
  DirFixe = s->DirFixe;
  ATexte = s->ATexte;
  TexteSymbol = s->TexteSymbol;
  FonteTexte->CopieMotif(*s->FonteTexte);
  PtDebTexte = s->PtDebTexte;
  PtFinTexte = s->PtFinTexte;
  SymboleModifie = s->SymboleModifie;
  // The existing elements are dropped and each source element is cloned.
  LesElements.Clear();
  for (const tElementSymbole* e : s->LesElements) LesElements.Add(e->CloneElement());
}

// --- Scale bar -------------------------------------------------------------------------

tnvEchelle::tnvEchelle() {
  // Columns advance by 253 up to 1265, then jump to 2530; the rows are 0, 50 and 100. PtsDef is
  // stored row by row at index l*7+c.
  static const int32_t colonnes[7] = {0, 253, 506, 759, 1012, 1265, 2530};
  static const int32_t lignes[3] = {0, 50, 100};
  for (int l = 0; l < 3; ++l)
    for (int c = 0; c < 7; ++c) PtsDef[static_cast<size_t>(l * 7 + c)] = {colonnes[c], lignes[l]};
  PtBase = PtTopoXY(0, 0);
  // The extremity is the last column on row 0, so the bar's length is 2530 units.
  PtExtrem = PtTopoXY(2530, 0);
}

}  // namespace drawing
