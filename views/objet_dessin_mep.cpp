/*
 * Places and draws the layout editor's framed items. Free functions convert between screen pixels
 * and layout units and size the scale bar. TObjetDessinMEP keeps each item's corners in layout
 * units around a centre. InitObjet and RefaitCadre rebuild those corners from a screen position,
 * corner 0 first, and leave the rest of the frame to the derived item's AjoutePointsCadre.
 * FinCapture ends a drag by storing the centre as the item's origin, and RameneSurFeuille pulls an
 * item back onto the sheet by moving that origin and placing the item again.
 */
#include "views/objet_dessin_mep.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "foundation/arrondi.h"
#include "foundation/transformation_vue.h"

namespace views {

using foundation::Arrondi;
using foundation::TPoint;

TPoint EcranVersMep(int32_t Xs, int32_t Ys) { return foundation::EcranVersDessin({Xs, Ys}); }

TPoint MepVersEcran(int32_t X, int32_t Y) { return foundation::XYDessinVersEcran(X, Y); }

// Rounding comes before the clamp, so a value past plus or minus LimiteMep lands exactly on the
// bound.
int32_t BorneMep(double v) { return std::clamp(Arrondi(v), -LimiteMep, LimiteMep); }

int32_t LongueurBarrePoints(double CoeffEchelle, double CoeffPrn) { return Arrondi(CoeffEchelle / 10 * CoeffPrn); }

TMesureBarreEchelle MesureBarreEchelle(int32_t Largeur, int32_t Echelle, double CoeffPrn) {
  TMesureBarreEchelle b;
  const int32_t e = std::max(1, Echelle);
  // Example: Echelle 1000 with Largeur -1 gives 100 m and CoeffEchelle 100 x 10 / 1000 = 1, while
  // Largeur 50 gives 0.5.
  b.LongueurEchelle = Largeur == -1 ? Arrondi(e / 10.0) : Largeur;
  // LongueurEchelle is a double, so this division keeps its fraction.
  b.CoeffEchelle = b.LongueurEchelle * 10 / e;
  b.Points = LongueurBarrePoints(b.CoeffEchelle, CoeffPrn);
  return b;
}

// --- TObjetDessinMEP -------------------------------------------------------------

TObjetDessinMEP::TObjetDessinMEP(const drawing::TDefObjetTrait* VMotif, TObjetGraphique* UnObjet)
    : drawing::TDessinRectDepl(UnObjet) {
  ObjetMotif = VMotif;
}

void TObjetDessinMEP::InitObjet(int32_t Xs, int32_t Ys) {
  PointsList.clear();
  if (TObjetGraphique* o = Objet(); o != nullptr && o->Hauteur == -1) o->Hauteur = 1;
  const TPoint c = EcranVersMep(Xs, Ys);
  AjoutePointLoc(c.X, c.Y);
  PtCentre = foundation::PtTopoXY(c.X, c.Y);
  // The 1 x 1 bitmap only gives the derived item a canvas to measure on; when none can be made,
  // only corner 0 is kept.
  std::unique_ptr<platform::Canvas> brouillon = platform::CanvasFactory::Current().CreateBitmap(1, 1);
  if (brouillon != nullptr) AjoutePointsCadre(Xs, Ys, *brouillon);
  CalculPointsVue();
  EstFixe = true;
}

void TObjetDessinMEP::FinCapture() {
  EstFixe = true;
  if (Reinitier) {
    if (TObjetGraphique* o = Objet()) {
      o->XOrig = Arrondi(PtCentre.X);
      o->YOrig = Arrondi(PtCentre.Y);
    }
    const TPoint e = CentreEcran();
    InitObjet(e.X, e.Y);
  }
  // Reinitier is reset after every drag, so a mask's clearing of it lasts for one drag only.
  Reinitier = true;
}

namespace {

// The box of the corners, layout units.
struct BoiteCoins {
  double Gauche, Droite, Bas, Haut;
};
// Reads points[0] unchecked, so the list must not be empty; both callers test for that first.
BoiteCoins Coins(const std::vector<drawing::TPointDeBase>& points) {
  const double x = points[0].XLoc, y = points[0].YLoc;
  BoiteCoins b{x, x, y, y};
  for (const drawing::TPointDeBase& p : points) {
    b.Gauche = std::min<double>(b.Gauche, p.XLoc);
    b.Droite = std::max<double>(b.Droite, p.XLoc);
    b.Bas = std::min<double>(b.Bas, p.YLoc);
    b.Haut = std::max<double>(b.Haut, p.YLoc);
  }
  return b;
}

}  // namespace

bool TObjetDessinMEP::RameneSurFeuille(double largeur, double hauteur, double marge) {
  TObjetGraphique* o = Objet();
  if (o == nullptr) return false;
  // The shift along one axis that puts [debut, fin] within [a, b].
  const auto decalage = [](double debut, double fin, double a, double b) {
    // Example: a frame 90..130 in room 10..110 moves by floor(-20) = -20. A frame 0..200 in that
    // room would need -90, which puts its left side at -90 < 10, so ceil(10 - 0) = 10 wins and the
    // left side stays on the sheet.
    double d = fin > b ? std::floor(b - fin) : 0;
    if (debut + d < a) d = std::ceil(a - debut);
    return d;
  };
  bool deplace = false;
  // The frame is rebuilt from screen pixels: a second look catches what
  // their rounding put back past an edge.
  for (int essai = 0; essai < 3 && !PointsList.empty(); ++essai) {
    const BoiteCoins b = Coins(PointsList);
    const double dx = decalage(b.Gauche, b.Droite, marge, largeur - marge);
    const double dy = decalage(b.Bas, b.Haut, marge, hauteur - marge);
    if (dx == 0 && dy == 0) break;
    o->XOrig = BorneMep(o->XOrig + dx);
    o->YOrig = BorneMep(o->YOrig + dy);
    PtCentre = foundation::PtTopoXY(o->XOrig, o->YOrig);
    const TPoint e = CentreEcran();
    InitObjet(e.X, e.Y);
    deplace = true;
  }
  return deplace;
}

void TObjetDessinMEP::CalculeEnveloppe() {
  if (PointsList.empty()) return;
  auto [gauche, droite, bas, haut] = Coins(PointsList);
  // While the object follows the mouse, the box also covers itself shifted by the centre's move
  // since the capture; for example, dx = 30 widens Droite by 30 and keeps Gauche.
  if (!EstFixe) {
    const double dx = PtCentre.X - AncienCentre.X, dy = PtCentre.Y - AncienCentre.Y;
    gauche = std::min(gauche, gauche + dx);
    droite = std::max(droite, droite + dx);
    bas = std::min(bas, bas + dy);
    haut = std::max(haut, haut + dy);
  }
  // Y grows upward, so the rectangle's top is haut and its bottom is bas.
  EnvelRect = {BorneMep(gauche), BorneMep(haut), BorneMep(droite), BorneMep(bas)};
}

void TObjetDessinMEP::AjouteCoinEcran(int32_t Xs, int32_t Ys) {
  const TPoint p = EcranVersMep(Xs, Ys);
  AjoutePointLoc(p.X, p.Y);
}

TPoint TObjetDessinMEP::CentreEcran() const { return MepVersEcran(Arrondi(PtCentre.X), Arrondi(PtCentre.Y)); }

void TObjetDessinMEP::RefaitCadre(platform::Canvas& ACanvas) {
  const TPoint e = CentreEcran();
  PointsList.clear();
  AjoutePointLoc(Arrondi(PtCentre.X), Arrondi(PtCentre.Y));
  AjoutePointsCadre(e.X, e.Y, ACanvas);
  CalculPointsVue();
}

void TObjetDessinMEP::TraceContour(platform::Canvas& ACanvas, platform::Colour Couleur, int32_t Epaisseur,
                                   platform::PenStyle Style, platform::CanvasBrush Pinceau) {
  if (PointsList.size() < 4) return;
  ACanvas.Pen = {Couleur, Epaisseur, Style, platform::PenMode::Copy};
  ACanvas.Brush = Pinceau;
  const platform::Point coins[4] = {{PointsList[0].XVue, PointsList[0].YVue},
                                    {PointsList[1].XVue, PointsList[1].YVue},
                                    {PointsList[2].XVue, PointsList[2].YVue},
                                    {PointsList[3].XVue, PointsList[3].YVue}};
  // A clear brush draws a closed line through the four corners, so nothing inside is painted; any
  // other brush fills the polygon.
  if (Pinceau.Style == platform::BrushStyle::Clear) {
    const platform::Point boucle[5] = {coins[0], coins[1], coins[2], coins[3], coins[0]};
    ACanvas.Polyline(boucle);
  } else {
    ACanvas.Polygon(coins);
  }
}

}  // namespace views
