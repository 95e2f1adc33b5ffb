/*
 * Draws symbols defined in their own frame, from PtBase to PtExtrem, by mapping each element's
 * points onto a placed segment PtDeb–PtFin. The mapping is either a complex-number similarity or,
 * when DirFixe is set, the transform from CalculeTransEch. It also draws the scale bar, surface
 * symbols scaled to a given length, movable placed symbols and definition previews. Pen widths,
 * colours and definition points are changed only for the time of one draw and put back by local
 * destructor guards. For a north arrow, RectSymb gathers the view box of everything that is drawn.
 */
#include "drawing/dessin_symbole.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <typeinfo>
#include <vector>

#include "drawing/contexte_motifs.h"
#include "drawing/dessin_texte.h"
#include "drawing/style_canvas.h"
#include "drawing/symbole.h"
#include "foundation/arrondi.h"
#include "foundation/bezier.h"
#include "foundation/chaines.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"

namespace drawing {

using foundation::Arrondi;
using platform::Canvas;

namespace {

// Both coordinates must be finite, or the complex mapping below would spread NaN or infinity into
// every drawn point.
bool Fini(const TPointTopo& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

// The object is of class T itself, not of a class derived from it.
template <class T>
bool EstDeClasse(const TObjetDessin* o) {
  return o != nullptr && typeid(*o) == typeid(T);
}

}  // namespace

// --- Element lines ----------------------------------------------------------------

void tElementSymbole::CreeLigne() {
  // A closed trace that is not a curve is drawn as a filled shape; an arc or circle type takes
  // priority over this.
  const bool rempli = !EstCourbe() && UnTrait->estFerme();
  // The existing drawing object is reused only if its dynamic type matches the wanted kind. The
  // plain-line case checks the exact class, so an object of any class derived from TDessinLigne is
  // replaced rather than reused.
  const bool bonne = UneLigne && (TypeCourbe == CourbeArc ? dynamic_cast<TDessinArc*>(UneLigne.get()) != nullptr
                                  : TypeCourbe == CourbeCercle
                                      ? dynamic_cast<TDessinCercle*>(UneLigne.get()) != nullptr
                                  : rempli ? dynamic_cast<TDessinFermeSymbole*>(UneLigne.get()) != nullptr
                                           : EstDeClasse<TDessinLigne>(UneLigne.get()));
  // Replaced only on a mismatch, so repeated draws of the same element keep one object.
  if (!bonne) {
    if (TypeCourbe == CourbeArc)
      UneLigne = std::make_shared<TDessinArc>(UnTrait.get());
    else if (TypeCourbe == CourbeCercle)
      UneLigne = std::make_shared<TDessinCercle>(UnTrait.get());
    else if (rempli)
      UneLigne = std::make_shared<TDessinFermeSymbole>(UnTrait.get());
    else
      UneLigne = std::make_shared<TDessinLigne>(UnTrait.get());
  }
  // Set on every call, for reused objects too, so the object always draws with the element's
  // current trace.
  UneLigne->ObjetMotif = UnTrait.get();
  UneLigne->EstVisible = true;
  UneLigne->EstElementSymbole = true;
}

// Hidden elements draw nothing. Otherwise the screen points are turned into drawing coordinates,
// which replace the previous point list.
void tElementSymbole::DessineObjet(Canvas& canvas) {
  if (Masque) return;
  CreeLigne();
  UneLigne->PointsList.clear();
  for (const TObjetTopo* p : PointsEcran) UneLigne->AjoutePoint(foundation::XYVersDessin(p->X, p->Y));
  // The points were just replaced, so the envelope must be recomputed before drawing.
  UneLigne->EnveloppeModifiee = true;
  UneLigne->DessineObjet(canvas);
}

// With a smooth style and more than two points, a Bézier path is built through the view points and
// each cubic segment is sampled at 16 steps. A path of 10 points, which is 3 segments, gives 1 +
// 48 polygon vertices. Otherwise the view points are used as they are.
void TDessinFermeSymbole::DessineCetObjet(Canvas& canvas) {
  if (PointsList.empty()) return;
  std::vector<platform::Point> contour;
  if (StyleLisse() && PointsList.size() > 2) {
    pixels_.clear();
    for (const TPointDeBase& p : PointsList) pixels_.push_back(p.PtVue());
    CheminBezier(pixels_, chemin_);
    contour.push_back({chemin_[0].X, chemin_[0].Y});
    for (size_t j = 0; j + 3 < chemin_.size(); j += 3) {
      for (int k = 1; k <= 16; ++k) {
        foundation::TPoint r;
        foundation::PointBezier(chemin_[j], chemin_[j + 1], chemin_[j + 2], chemin_[j + 3], k / 16.0f, r);
        contour.push_back({r.X, r.Y});
      }
    }
  } else {
    for (const TPointDeBase& p : PointsList) contour.push_back({p.XVue, p.YVue});
  }
  canvas.Polygon(contour);
}

// --- DessineSymbole -----------------------------------------------------------------

void TDefSymbole::DessineSymbole(const TPointTopo& PtDeb, const TPointTopo& PtFin, Canvas& canvas) {
  // Length of the symbol in its own frame; zero, negative or non-finite lengths return early,
  // because the mapping and CoeffTrait divide by it.
  const double longueurSymbole = foundation::DistanceXY(PtBase, PtExtrem);
  if (!(longueurSymbole > 0) || !std::isfinite(longueurSymbole) || !Fini(PtDeb) || !Fini(PtFin)) return;
  EtatAffichage& a = ContexteDrawing().Dessin.Affichage;
  // RepereSymbole is true only for a north arrow while printing, through a GardeValeur held for
  // the whole call.
  GardeValeur<bool> repere(a.RepereSymbole, EstFlecheN && foundation::ContexteFoundation().Impression.EnImpression);
  using C = std::complex<double>;
  const C b(PtBase.X, PtBase.Y), d(PtDeb.X, PtDeb.Y);
  // m rotates and scales the definition vector onto the placed one. With base (0,0), extrem
  // (10,0), deb (100,100) and fin (100,120), m = 20i/10 = 2i, so the point (5,1) maps to (100,100)
  // + (5+i)·2i = (98,110).
  const C m = (C(PtFin.X, PtFin.Y) - d) / (C(PtExtrem.X, PtExtrem.Y) - b);
  // The fixed-direction transform is computed once here, before the lambda uses vTransEch.
  if (DirFixe) foundation::CalculeTransEch(PtBase, PtExtrem, PtDeb, PtFin, vTransEch);
  const auto transforme = [&](const TPointTopo& p) {
    TPointTopo r = p;
    if (DirFixe) {
      foundation::AppliqueTransEch(p, vTransEch, r);
    } else {
      const C z = d + (C(p.X, p.Y) - b) * m;
      r.X = z.real();
      r.Y = z.imag();
    }
    return r;
  };
  const foundation::TPoint pixDeb = PointVueDessin(Arrondi(PtDeb.X), Arrondi(PtDeb.Y));
  const foundation::TPoint pixFin = PointVueDessin(Arrondi(PtFin.X), Arrondi(PtFin.Y));
  // Pixels per definition unit along the symbol; it scales the pen widths of open traces.
  CoeffTrait = foundation::DistancePoints(pixDeb, pixFin) / longueurSymbole;
  bool premier = true;
  for (tElementSymbole* e : LesElements) {
    if (e->Masque) continue;
    e->CreeLigne();
    TDessinLigne& ligne = *e->UneLigne;
    ligne.PointsList.clear();
    const int32_t epaisseur = e->UnTrait->EpaisseurPlume;
    // Only open traces have their pen scaled, with a minimum of 1: width 2 with CoeffTrait 3.4
    // gives Arrondi(6.8) = 7. Closed traces keep their width.
    if (!e->UnTrait->estFerme())
      e->UnTrait->EpaisseurPlume = std::max(1, Arrondi(epaisseur * CoeffTrait));
    // Puts the original width back when the iteration ends, including after an exception from
    // drawing; for closed traces it writes back the unchanged value.
    struct Remet {
      int32_t& w;
      int32_t v;
      ~Remet() { w = v; }
    } remet{e->UnTrait->EpaisseurPlume, epaisseur};
    for (const TObjetTopo* p : e->PointsEcran) ligne.AjoutePointTopo(transforme(p->PtTopo()));
    ligne.EnveloppeModifiee = true;
    ligne.DessineObjet(canvas);
    // For a north arrow, RectSymb becomes the union of each drawn element's view envelope,
    // normalised so Left ≤ Right and Top ≤ Bottom; premier marks the first one.
    if (EstFlecheN) {
      const foundation::TRect r = ligne.EnvelVue();
      const foundation::TRect n{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                                std::max(r.Top, r.Bottom)};
      if (premier) {
        RectSymb = n;
      } else {
        RectSymb = {std::min(RectSymb.Left, n.Left), std::min(RectSymb.Top, n.Top), std::max(RectSymb.Right, n.Right),
                    std::max(RectSymb.Bottom, n.Bottom)};
      }
      premier = false;
    }
  }
  // The text object is created once and reused. Its two points are the mapped text start and end.
  // BoiteTexte is cleared before drawing, so an empty box afterwards means no box was produced.
  if (ATexte && !TexteSymbol.empty()) {
    if (!DessinTexteSymbol) DessinTexteSymbol = std::make_shared<TDessinTexte>();
    TDessinTexte& t = *DessinTexteSymbol;
    t.tdTexte = TexteSymbol;
    t.tdFonte = FonteTexte.get();
    t.EstElementSymbole = true;
    t.PointsList.clear();
    t.AjoutePointTopo(transforme(PtDebTexte));
    t.AjoutePointTopo(transforme(PtFinTexte));
    t.InitDimensions();
    t.BoiteTexte = {};
    t.DessineObjet(canvas);
    // A north arrow's box holds its letter too: the layout editor frames,
    // picks and keeps on the sheet the arrow as it prints.
    if (EstFlecheN && !t.BoiteTexte.Empty()) {
      const platform::Rect& b = t.BoiteTexte;
      // If no element set RectSymb (premier still true), the text box alone becomes it.
      RectSymb = premier ? foundation::TRect{b.Left, b.Top, b.Right, b.Bottom}
                         : foundation::TRect{std::min(RectSymb.Left, b.Left), std::min(RectSymb.Top, b.Top),
                                             std::max(RectSymb.Right, b.Right), std::max(RectSymb.Bottom, b.Bottom)};
    }
  }
}

// --- The scale bar --------------------------------------------------------------------

namespace {

// A length in fixed notation with at most three decimals, without the
// zeros after the last significant one.
std::string TexteLongueurBarre(double v) {
  // Zeros are trimmed only when there is a decimal point, so "100" keeps its zeros, "2.500"
  // becomes "2.5" and "3.000" becomes "3".
  std::string t = foundation::ReelEnTexteFixe(v, 3);
  if (t.find('.') != std::string::npos) {
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
  }
  return t;
}

}  // namespace

// Returns the half and full labels, switching to kilometres from 10000 up: 25000 gives "12.5 km"
// and "25 km", and 500 gives "250 m" and "500 m". The full length is rounded to an integer before
// it is divided.
EtiquettesBarre EtiquettesEchelle(double longueur) {
  const bool km = std::fabs(longueur) >= 10000;
  const double k = km ? 1000 : 1;
  const std::string unite = km ? " km" : " m";
  return {TexteLongueurBarre(longueur / 2 / k) + unite,
          TexteLongueurBarre(static_cast<double>(foundation::Arrondi64(longueur)) / k) + unite};
}

// The 21 definition points PtsDef are mapped to pixels as 3 rows of 7 (index ligne*7+colonne). The
// two bands between the rows are drawn as a 2 by 6 checkerboard, with the labels above.
void tnvEchelle::DessineSymbole(const TPointTopo& PtDeb, const TPointTopo& PtFin, Canvas& canvas) {
  using C = std::complex<double>;
  const bool impression = foundation::ContexteFoundation().Impression.EnImpression;
  foundation::TPoint d = PointVueDessin(Arrondi(PtDeb.X), Arrondi(PtDeb.Y));
  foundation::TPoint f = PointVueDessin(Arrondi(PtFin.X), Arrondi(PtFin.Y));
  const C base(PtBase.X, PtBase.Y), ext(PtExtrem.X, PtExtrem.Y);
  // Equal base and extremity would make the mapping divide by zero.
  if (ext == base) return;
  std::array<foundation::TPoint, 21> pts{};
  const auto calcule = [&] {
    const C cd(d.X, d.Y), m = (C(f.X, f.Y) - cd) / (ext - base);
    for (size_t i = 0; i < pts.size(); ++i) {
      const C z = cd + (C(PtsDef[i].X, PtsDef[i].Y) - base) * m;
      pts[i] = {Arrondi(z.real()), Arrondi(z.imag())};
    }
  };
  calcule();
  // When printing, both ends move up by the distance from pts[0] to pts[14], which is the first
  // column from the top row to the bottom row. The points are then recomputed.
  if (impression) {
    const int32_t h = Arrondi(foundation::DistancePoints(pts[0], pts[14]));
    d.Y -= h;
    f.Y -= h;
    calcule();
  }
  // A bar shorter than one pixel is not drawn.
  if (foundation::DistancePoints(d, f) < 1) return;
  GardeStyleCanvas garde(canvas);
  canvas.Pen = {platform::kBlack, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
  canvas.Brush.Style = platform::BrushStyle::Solid;
  const auto P = [&](int ligne, int colonne) { return pts[static_cast<size_t>(ligne * 7 + colonne)]; };
  for (int ligne = 0; ligne < 2; ++ligne) {
    for (int c = 0; c < 6; ++c) {
      // Row 0 is black on odd columns and row 1 on even ones, so neighbouring cells alternate in
      // both directions.
      const bool noir = (c % 2 == 0) == (ligne == 1);
      canvas.Brush.Color = noir ? platform::kBlack : platform::kWhite;
      const foundation::TPoint q[4] = {P(ligne, c), P(ligne, c + 1), P(ligne + 1, c + 1), P(ligne + 1, c)};
      const platform::Point cellule[4] = {{q[0].X, q[0].Y}, {q[1].X, q[1].Y}, {q[2].X, q[2].Y}, {q[3].X, q[3].Y}};
      canvas.Polygon(cellule);
    }
  }
  const double longueurPixels = foundation::DistancePoints(P(0, 0), P(0, 6));
  // The labels' size follows the bar's length in pixels, on screen as on a
  // page: the bar and its figures keep their proportions on every output.
  double taille = 50.0 * longueurPixels / 2530;
  if (CoeffEchelle != 0) taille /= CoeffEchelle;
  canvas.Font.Name = "Arial";
  canvas.Font.Color = canvas.Pen.Color;
  canvas.Font.Escapement = 0;
  canvas.Font.Size = std::max(1, Arrondi(taille));
  // Height is set from the point size at 96/72, so size 25 gives 33, with a minimum of 1.
  canvas.Font.Height = std::max(1, Arrondi(taille * 96 / 72));
  canvas.Brush.Style = platform::BrushStyle::Clear;
  const int32_t hBarre = Arrondi(foundation::DistancePoints(P(0, 0), P(2, 0)));
  const int32_t hTexte = canvas.TextHeight("0");
  // The labels' top is one text height above the point that is one bar height above P(2,0).
  const int32_t y = P(2, 0).Y - hBarre - hTexte;
  const auto [moitie, tout] = EtiquettesEchelle(LongueurEchelle);
  canvas.TextOut(P(0, 0).X, y, "0");
  canvas.TextOut(P(0, 5).X - Arrondi(canvas.TextWidth(moitie) / 2.0), y, moitie);
  // The full-length label ends at the bar's right end, P(0,6).
  canvas.TextOut(P(0, 6).X - canvas.TextWidth(tout), y, tout);
  // The drawn width and height are kept in Larg and Haut.
  Larg = Arrondi(longueurPixels);
  Haut = hBarre + hTexte;
}

// --- Surface symbols ---------------------------------------------------------------------

void TSymbSurface::DessineSymbSurf(const TPointTopo& P, Canvas& canvas, double L) {
  // The symbol is drawn with length L around P, so the definition's origin-to-base and
  // origin-to-extremity distances are scaled by L/n. Non-finite or zero sizes return early.
  const double n = foundation::DistanceXY(PtBase, PtExtrem);
  if (!(n > 0) || !std::isfinite(n) || !std::isfinite(L)) return;
  const double a = foundation::AzimutXY(PtBase, PtExtrem);
  ValDimFixe = L;
  const TPointTopo origine = foundation::PtTopoXY(0, 0);
  const double d0 = foundation::DistanceXY(origine, PtBase) * L / n;
  const double d1 = foundation::DistanceXY(origine, PtExtrem) * L / n;
  TPointTopo debut = P, fin = P;
  // The start is radiated from P along -a by d0 and the end along a by d1.
  foundation::PointRayonne(P, -a, d0, true, debut);
  foundation::PointRayonne(P, a, d1, true, fin);
  struct Couleurs {
    tElementSymbole* e;
    uint32_t plume, pinceau;
  };
  std::vector<Couleurs> sauve;
  const ContexteMotifs& motifs = Motifs();
  // With CouleurPourTous, every element takes the surface-point trace colours. The original
  // colours are saved first and Remet's destructor restores them after drawing.
  if (motifs.CouleurPourTous) {
    for (tElementSymbole* e : LesElements) {
      sauve.push_back({e, e->UnTrait->CouleurPlume, e->UnTrait->CouleurPinceau});
      e->UnTrait->CouleurPlume = motifs.TraitPointsSurface.CouleurPlume;
      e->UnTrait->CouleurPinceau = motifs.TraitPointsSurface.CouleurPinceau;
    }
  }
  struct Remet {
    std::vector<Couleurs>& s;
    ~Remet() {
      for (const Couleurs& c : s) {
        c.e->UnTrait->CouleurPlume = c.plume;
        c.e->UnTrait->CouleurPinceau = c.pinceau;
      }
    }
  } remet{sauve};
  // Both ends are converted to drawing coordinates before DessineSymbole maps the elements onto
  // them.
  const foundation::TPoint dd = foundation::XYVersDessin(debut.X, debut.Y);
  const foundation::TPoint df = foundation::XYVersDessin(fin.X, fin.Y);
  DessineSymbole(foundation::PtTopoXY(dd.X, dd.Y), foundation::PtTopoXY(df.X, df.Y), canvas);
}

// --- Placed symbols --------------------------------------------------------------------

TDessinSymbole::TDessinSymbole(TDefSymbole* symbole, foundation::TObjetDeListe* unObjet)
    : TDessinDeplacable(nullptr, unObjet), Symbole(symbole) {
  // A placed symbol starts with the default object trace and is visible.
  ObjetMotif = &Motifs().TraitObjetDefaut;
  EstVisible = true;
  CodeAffichage = TypeObjetDessin::odDessin;
}

void TDessinSymbole::InitObjet(int32_t Xs, int32_t Ys) {
  TDessinDeplacable::InitObjet(Xs, Ys);
  // A fixed-dimension symbol overrides the length set by the base initialisation with its fixed
  // length.
  if (Symbole != nullptr && Symbole->DimFixe()) Long = Symbole->LongueurFixe();
}

void TDessinSymbole::InitDimensions() {
  TDessinDeplacable::InitDimensions();
  if (Symbole != nullptr && Symbole->DimFixe()) Long = Symbole->LongueurFixe();
}

// Resizing has no effect on a fixed-dimension symbol: Long is reset to its fixed length and Sens
// is ignored.
void TDessinSymbole::Dimension(bool Sens) {
  if (Symbole != nullptr && Symbole->DimFixe())
    Long = Symbole->LongueurFixe();
  else
    TDessinDeplacable::Dimension(Sens);
}

void TDessinSymbole::DessineObjet(Canvas& canvas) {
  // A masked motif hides every placed copy.
  if (Symbole != nullptr && Symbole->MotifMasque) return;
  TDessinDeplacable::DessineObjet(canvas);
}

void TDessinSymbole::DessineObjetDeplacable(Canvas& canvas) {
  // The symbol is drawn between the first two points; with fewer points nothing is drawn.
  if (Symbole == nullptr || PointsList.size() < 2) return;
  Symbole->DessineSymbole(PointsList[0].PTopoLoc(), PointsList[1].PTopoLoc(), canvas);
}

// --- Previews ----------------------------------------------------------------------------

void TDefSymbole::TraceVisuMotif(Canvas& bitmap) {
  {
    // The preview forces ToutDessiner on. It saves PtBase and PtExtrem, because CalculeExtremVisu
    // may change them, and Remet restores them when the block closes, before the overlays are
    // drawn.
    GardeValeur<bool> tout(ContexteDrawing().Dessin.Affichage.ToutDessiner, true);
    const TPointTopo base = PtBase, extrem = PtExtrem;
    struct Remet {
      TPointTopo& b;
      TPointTopo& e;
      TPointTopo vb, ve;
      ~Remet() {
        b = vb;
        e = ve;
      }
    } remet{PtBase, PtExtrem, base, extrem};
    CalculeExtremVisu();
    // North arrows are previewed along a vertical segment; other symbols along a diagonal.
    if (EstFlecheN)
      DessineSymbole(foundation::PtTopoXY(45000, -160000), foundation::PtTopoXY(45000, -10000), bitmap);
    else
      DessineSymbole(foundation::PtTopoXY(25000, -150000), foundation::PtTopoXY(100000, -40000), bitmap);
  }
  // North and surface motifs get no overlay marks, and none are drawn while printing a legend.
  if (TypeMotif == TTypeMotif::tmNord || TypeMotif == TTypeMotif::tmSurface) return;
  if (ContexteDrawing().Dessin.Affichage.ImpressionLegende) return;
  GardeStyleCanvas garde(bitmap);
  // A fixed dimension is marked by a red circle crossed by two diagonals.
  if (DimFixe()) {
    bitmap.Pen = {CouleurRouge, 2, platform::PenStyle::Solid, platform::PenMode::Copy};
    bitmap.Brush.Style = platform::BrushStyle::Clear;
    bitmap.Ellipse(140, 131, 168, 159);
    bitmap.MoveTo(140, 131);
    bitmap.LineTo(168, 159);
    bitmap.MoveTo(168, 131);
    bitmap.LineTo(140, 159);
  }
  // A fixed direction is marked by a green arrow pointing up.
  if (DirFixe) {
    bitmap.Pen = {0x008000, 2, platform::PenStyle::Solid, platform::PenMode::Copy};
    bitmap.MoveTo(154, 162);
    bitmap.LineTo(154, 120);
    bitmap.LineTo(149, 130);
    bitmap.MoveTo(154, 120);
    bitmap.LineTo(159, 130);
  }
}

}  // namespace drawing
