/*
 * Objects placed and dragged on screen. TDessinDeplacable keeps a centre, a half-length Long and
 * an orientation Orient in radians, and rebuilds its two end points from them. Capture and Deplace
 * follow the cursor in drawing units. TDessinEcart adds a frame that can bind itself into a
 * caller's pointer field and clears that field when destroyed. TDessinCoupe draws a section frame
 * with its legend and, with at least eight points, an arrow and a text. The last part maps small
 * arrow shapes from their base and extremity onto two pixel points by a similarity;
 * DessinePointeFleche picks a solid or an open head.
 */
#include "drawing/deplacable.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "drawing/boite_autour.h"
#include "drawing/reglages_trace.h"
#include "drawing/style_canvas.h"
#include "foundation/arrondi.h"
#include "foundation/chaines.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "foundation/contexte_foundation.h"

namespace drawing {

using foundation::Arrondi;
using foundation::TPoint;
using foundation::TPointTopo;
using platform::Canvas;

namespace {

// Two degrees in radians, the step of each Tourne call.
constexpr double Deg2 = 2 * std::numbers::pi / 180;
constexpr uint32_t Violet = 0x800080;

double DistancePixels(const TPoint& a, const TPoint& b) { return foundation::DistancePoints(a, b); }

}  // namespace

// --- TDessinDeplacable -----------------------------------------------------------

TDessinDeplacable::TDessinDeplacable(const TDefObjetTrait* vMotif, foundation::TObjetDeListe* unObjet)
    : TDessinBasique(vMotif, unObjet) {}

// Sens true increases Orient; each call turns by two degrees.
void TDessinDeplacable::Tourne(bool Sens) { Orient += Sens ? Deg2 : -Deg2; }

// Each step is ±10%, and the two directions do not cancel: 1000 becomes 1100, then 990.
void TDessinDeplacable::Dimension(bool Sens) { Long *= Sens ? 1.1 : 0.9; }

void TDessinDeplacable::InitDimensions() {
  // With fewer than two points the length is zero and the centre moves to the only point if there
  // is one; Orient is left as it was.
  if (PointsList.size() < 2) {
    Long = 0;
    if (!PointsList.empty()) PtCentre = PointsList[0].PTopoLoc();
  } else {
    const TPointTopo a = PointsList[0].PTopoLoc(), b = PointsList[1].PTopoLoc();
    // Long is half the distance. The centre is the midpoint, and Orient is the azimuth of a→b
    // shifted by a quarter turn and negated.
    Long = foundation::DistanceXY(a, b) / 2;
    Orient = -(foundation::AzimutXY(a, b) + std::numbers::pi / 2);
    PtCentre = foundation::PtTopoXY((a.X + b.X) / 2, (a.Y + b.Y) / 2);
  }
  // EstFixe marks the object as placed; Capture, InitObjet and Deplace-based dragging work with it
  // cleared.
  EstFixe = true;
}

void TDessinDeplacable::InitObjet(int32_t Xs, int32_t Ys) {
  // Screen pixels are converted to drawing units before anything is stored.
  const TPoint c = foundation::EcranVersDessin({Xs, Ys});
  PtCentre = foundation::PtTopoXY(c.X, c.Y);
  // A new object starts horizontal, with its two points 500 drawing units either side of the
  // click.
  Long = 1000;
  Orient = 0;
  AjoutePointLoc(Arrondi(c.X - Long / 2), c.Y);
  AjoutePointLoc(Arrondi(c.X + Long / 2), c.Y);
  EstFixe = false;
}

void TDessinDeplacable::Capture(int32_t Xs, int32_t Ys) {
  // AncienCentre keeps the position the drag started from.
  AncienCentre = PtCentre;
  const TPoint c = foundation::EcranVersDessin({Xs, Ys});
  // The offset between the centre and the grip point lets Deplace keep that point under the cursor
  // instead of jumping the centre to it. Example: centre (100,200) and cursor (90,210) give DxCapt
  // 10 and DyCapt −10.
  DxCapt = PtCentre.X - c.X;
  DyCapt = PtCentre.Y - c.Y;
  EstFixe = false;
}

void TDessinDeplacable::Deplace(int32_t Xs, int32_t Ys) {
  const TPoint c = foundation::EcranVersDessin({Xs, Ys});
  const TPointTopo avant = PtCentre;
  PtCentre = foundation::PtTopoXY(c.X + DxCapt, c.Y + DyCapt);
  const int32_t x = Arrondi(PtCentre.X), y = Arrondi(PtCentre.Y);
  // The hit box is a small box of 5 around the rounded centre.
  EnvelRect = BoiteAutour(x, y, 5);
  // DeplaceX and DeplaceY hold only this call's movement; TDessinEcart shifts its points by them.
  DeplaceX = PtCentre.X - avant.X;
  DeplaceY = PtCentre.Y - avant.Y;
}

void TDessinDeplacable::CalculePointsDeplacable() {
  while (PointsList.size() < 2) PointsList.emplace_back();
  // End points are centre ± (cos, sin)·Long. Example: Orient 0, Long 500 and centre (0,0) give
  // (500,0) and (−500,0).
  const double c = std::cos(Orient) * Long, s = std::sin(Orient) * Long;
  PointsList[0].FixePosition(Arrondi(PtCentre.X + c), Arrondi(PtCentre.Y + s));
  PointsList[1].FixePosition(Arrondi(PtCentre.X - c), Arrondi(PtCentre.Y - s));
}

void TDessinDeplacable::DessineCetObjet(Canvas& canvas) {
  // Drawing points first, then view points from them, then the drawing itself.
  CalculePointsDeplacable();
  CalculPointsVue();
  DessineObjetDeplacable(canvas);
}

// --- TDessinRectDepl ------------------------------------------------------------------

TDessinRectDepl::TDessinRectDepl(foundation::TObjetDeListe* unObjet) : TDessinDeplacable(nullptr, unObjet) {}

bool TDessinRectDepl::EstSousCurseur(int32_t X, int32_t Y) {
  // Points 0 and 2 are opposite corners. The test box is widened by 10 pixels on each side, with
  // PointBas holding the larger screen Y.
  if (PointsList.size() < 3) return false;
  const TPoint a = PointsList[0].PtVue(), b = PointsList[2].PtVue();
  PointBas = {std::min(a.X, b.X) - 10, std::max(a.Y, b.Y) + 10};
  PointHaut = {std::max(a.X, b.X) + 10, std::min(a.Y, b.Y) - 10};
  return X >= PointBas.X && X <= PointHaut.X && Y >= PointHaut.Y && Y <= PointBas.Y;
}

bool TDessinRectDepl::EstPageSousCurseur(int32_t X, int32_t Y) const {
  // The const_cast is needed because EstSousCurseur writes PointBas and PointHaut.
  return Capturable && const_cast<TDessinRectDepl*>(this)->EstSousCurseur(X, Y);
}

// --- TDessinEcart ---------------------------------------------------------------------

TDessinEcart::~TDessinEcart() {
  // The bound field is cleared only if it still points to this object, so a field rebound
  // elsewhere is left alone.
  if (LienDonnees.Champ != nullptr && *LienDonnees.Champ == this) *LienDonnees.Champ = nullptr;
}

void TDessinEcart::LieDonnees(TObjetDessin*& Champ) {
  // The field is released from any earlier frame first, so that frame's destructor will no longer
  // clear it.
  DelieDonnees(Champ);
  Champ = this;
  LienDonnees.Champ = &Champ;
}

void TDessinEcart::DelieDonnees(TObjetDessin*& Champ) {
  // The old frame's link is dropped only when it refers to this very field.
  if (auto* ancien = dynamic_cast<TDessinEcart*>(Champ); ancien != nullptr && ancien->LienDonnees.Champ == &Champ)
    ancien->LienDonnees.Champ = nullptr;
  Champ = nullptr;
}

void TDessinEcart::Deplace(int32_t Xs, int32_t Ys) {
  TDessinDeplacable::Deplace(Xs, Ys);
  // The movement is rounded to whole drawing units at each call before the points are shifted.
  const int32_t dx = Arrondi(DeplaceX), dy = Arrondi(DeplaceY);
  for (TPointDeBase& p : PointsList) p.FixePosition(p.XLoc + dx, p.YLoc + dy);
  CalculPointsVue();
}

void TDessinEcart::DessineCetObjet(Canvas& canvas) {
  // The frame is drawn only when placed, framed and with points; the last LineTo closes it back to
  // point 0.
  if (EstFixe && Encadre && !PointsList.empty()) {
    GardeStyleCanvas garde(canvas);
    AppliqueTrait(canvas, TraitCadre);
    // Another cave's drawing is drawn in silver, frames included.
    if (AffichageLu().DessinAutresCavites) canvas.Pen.Color = CouleurArgent;
    canvas.MoveTo(PointsList[0].XVue, PointsList[0].YVue);
    for (size_t i = 1; i < PointsList.size(); ++i) canvas.LineTo(PointsList[i].XVue, PointsList[i].YVue);
    canvas.LineTo(PointsList[0].XVue, PointsList[0].YVue);
  }
  // While being moved, or when selected, a white rectangle with a violet outline spans points 0
  // and 2.
  if ((!EstFixe || Selecte) && PointsList.size() > 2) {
    canvas.Pen = {Violet, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
    canvas.Brush = {platform::kWhite, platform::BrushStyle::Solid};
    const TPoint a = PointsList[0].PtVue(), b = PointsList[2].PtVue();
    canvas.Rectangle(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y));
  }
}

// --- TDessinCoupe ---------------------------------------------------------------------

TDessinCoupe::TDessinCoupe(foundation::TObjetDeListe* unObjet) : TDessinEcart(unObjet) {}

void TDessinCoupe::Deplace(int32_t Xs, int32_t Ys) {
  TDessinEcart::Deplace(Xs, Ys);
  const int32_t x = Arrondi(PtCentre.X), y = Arrondi(PtCentre.Y);
  // Example: centre (100,50), LCoupe 40 and HCoupe 30 give EnvelRect {100, 80, 140, 50}.
  EnvelRect = {x, y + HCoupe, x + LCoupe, y};
}

double FacteurFleche() {
  const auto& imp = foundation::ContexteFoundation().Impression;
  // When printing or exporting, the factor comes from points per point and the print scale, with
  // the scale held to at least 1; on screen it is EchelleVue.
  if (imp.EnImpression || imp.ExportBitmap) return 22884.0 * imp.PointsParPointMep() / std::max(1, imp.EchellePrn);
  return foundation::ContexteFoundation().Vue.EchelleVue;
}

void TDessinCoupe::CreeDessinFleche() {
  // The arrow is built from points 6 and 7, so at least eight points are needed.
  if (PointsList.size() < 8) return;
  // k scales every arrow distance by the font scale: EchelleFontes 1000 gives k=1, so the offsets
  // are 3, 2 and 4 ground units.
  const double k = foundation::ContexteFoundation().Vue.EchelleFontes / 1000.0;
  const double a = AngleTraitFleche;
  const double pi = std::numbers::pi;
  TPointTopo P6, P7;
  foundation::XYDessinVersPtTopo(PointsList[6].XLoc, PointsList[6].YLoc, P6);
  foundation::XYDessinVersPtTopo(PointsList[7].XLoc, PointsList[7].YLoc, P7);
  TPointTopo P6b = P6, P7b = P7;
  // P6b lies 3k beyond P6 against angle a, and P7b lies 3k beyond P7 along a.
  foundation::PointRayonne(P6, a + pi, 3 * k, false, P6b);
  foundation::PointRayonne(P7, a, 3 * k, false, P7b);
  // Normally the arrow sits at the P7 end with its head on the a−π/2 side, and the text at P6.
  // Inverse swaps the ends and puts the head on the a+π/2 side.
  if (!Inverse) {
    Pt0Fleche = P7;
    Pt1Fleche = P7b;
    PtBaseFleche = PtBoutFleche = P7b;
    foundation::PointRayonne(P7b, a - pi / 2, 2 * k, false, PtBaseFleche);
    foundation::PointRayonne(P7b, a - pi / 2, 4 * k, false, PtBoutFleche);
    Pt0Texte = P6;
    Pt1Texte = P6b;
    PtDessinTexte = P6b;
    foundation::PointRayonne(P6b, a + pi, 2 * k, false, PtDessinTexte);
  } else {
    Pt0Fleche = P6;
    Pt1Fleche = P6b;
    PtBaseFleche = PtBoutFleche = P6b;
    foundation::PointRayonne(P6b, a + pi / 2, 2 * k, false, PtBaseFleche);
    foundation::PointRayonne(P6b, a + pi / 2, 4 * k, false, PtBoutFleche);
    Pt0Texte = P7;
    Pt1Texte = P7b;
    PtDessinTexte = P7b;
    foundation::PointRayonne(P7b, a, 2 * k, false, PtDessinTexte);
  }
  // The text shift goes to both X/Y and SlH/Z, so the elevation conversion below sees the same
  // offset.
  PtDessinTexte.X += dDecalDesX;
  PtDessinTexte.Y += dDecalDesY;
  PtDessinTexte.SlH += dDecalDesX;
  PtDessinTexte.Z += dDecalDesY;
  // In an elevation view all seven points are converted to elevation coordinates.
  if (foundation::EstDessinAlti()) {
    for (TPointTopo* p : {&Pt0Fleche, &Pt1Fleche, &PtBaseFleche, &PtBoutFleche, &Pt0Texte, &Pt1Texte, &PtDessinTexte})
      foundation::PtTopoVersAlti(*p);
  }
  const TPoint f = foundation::PtTopoVersDessin(Pt1Fleche), t = foundation::PtTopoVersDessin(PtDessinTexte);
  PointFleche.FixePosition(f.X, f.Y);
  PointTexte.FixePosition(t.X, t.Y);
}

namespace {

TPoint Pixel(const TPointTopo& sol) {
  const TPoint d = foundation::PtTopoVersDessin(sol);
  return PointVueDessin(d.X, d.Y);
}

}  // namespace

void TDessinCoupe::TracerFleche(Canvas& canvas) {
  const double f = FacteurFleche();
  // One polyline runs from p0 to p1 and on to the head's tip.
  const TPoint p0 = Pixel(Pt0Fleche), p1 = Pixel(Pt1Fleche), bout = Pixel(PtBoutFleche), base = Pixel(PtBaseFleche);
  canvas.MoveTo(p0.X, p0.Y);
  canvas.LineTo(p1.X, p1.Y);
  canvas.LineTo(bout.X, bout.Y);
  canvas.Brush.Style = platform::BrushStyle::Clear;
  const TPoint t0 = Pixel(Pt0Texte), t1 = Pixel(Pt1Texte), td = Pixel(PtDessinTexte);
  canvas.MoveTo(t0.X, t0.Y);
  canvas.LineTo(t1.X, t1.Y);
  // The legend is right-aligned at the text point and centred vertically on it.
  canvas.TextOut(td.X - canvas.TextWidth(Legende), td.Y - Arrondi(canvas.TextHeight(Legende) / 2.0), Legende);
  // The solid head runs from the tip towards base, sized EchelleFontes·f/1000·2 pixels.
  DessinePointeFleche(bout, base, Arrondi(foundation::ContexteFoundation().Vue.EchelleFontes * f / 1000 * 2), false, canvas);
}

void TDessinCoupe::DessineCoupeFixe(Canvas& canvas) {
  // With fewer than four points nothing is drawn and FADessiner reports that.
  if (PointsList.size() < 4) {
    FADessiner = false;
    return;
  }
  const TPoint p0 = PointsList[0].PtVue(), p1 = PointsList[1].PtVue(), p2 = PointsList[2].PtVue(),
               p3 = PointsList[3].PtVue();
  // A section whose first or second side is 20 pixels or less is not drawn.
  FADessiner = DistancePixels(p0, p1) > 20 && DistancePixels(p1, p2) > 20;
  if (!FADessiner) return;
  // A blank legend gives no label; otherwise the legend is padded with spaces.
  const std::string etiquette = foundation::OteBlancs(Legende).empty() ? std::string() : EntoureEspaces(Legende);
  canvas.Brush = {platform::kWhite, platform::BrushStyle::Solid};
  const auto& imp = foundation::ContexteFoundation().Impression;
  // On screen the factor is EchelleVue/3. Printing replaces it, bitmap export replaces both, and
  // the result is then scaled by the font scale. Example: EchelleVue 3 and EchelleFontes 1000 give
  // a size of 8.
  double facteur = foundation::ContexteFoundation().Vue.EchelleVue / 3;
  if (imp.EnImpression) facteur = imp.CoeffPrn / (std::max(1, imp.EchellePrn) * 6.4 * 3);
  if (imp.ExportBitmap) facteur = 7628.0 * imp.PointsParPointMep() / std::max(1, imp.EchellePrn);
  facteur *= foundation::ContexteFoundation().Vue.EchelleFontes / 1000.0;
  // The font size and height are saved here and restored at the end; Height is set to 0 so that
  // Size takes effect.
  const int32_t tailleAvant = canvas.Font.Size;
  const int32_t hauteurAvant = canvas.Font.Height;
  canvas.Font.Height = 0;
  canvas.Font.Size = Arrondi(8 * facteur);
  canvas.Font.Style |= platform::kFontItalic;
  canvas.Font.Color = canvas.Pen.Color;
  // Sections of a PKTP sketch use dash-dot-dot lines.
  canvas.Pen.Style = DessinPktp ? platform::PenStyle::DashDotDot : platform::PenStyle::Solid;
  canvas.Pen.Width = 1;
  const bool page = imp.EnImpression || imp.ExportBitmap;
  // On a page the arrow is drawn before the frame; on screen it is drawn after the frame.
  if (page && !DessinPktp && PointsList.size() >= 8) {
    CreeDessinFleche();
    TracerFleche(canvas);
  }
  canvas.Brush = {platform::kWhite, platform::BrushStyle::Solid};
  canvas.MoveTo(p3.X, p3.Y);
  canvas.LineTo(p0.X, p0.Y);
  canvas.LineTo(p1.X, p1.Y);
  canvas.LineTo(p2.X, p2.Y);
  canvas.LineTo(p3.X, p3.Y);
  // Sections of a PKTP sketch get a size-10 label and no arrow.
  if (DessinPktp) {
    canvas.Font.Size = 10;
  } else if (!page && PointsList.size() >= 8) {
    CreeDessinFleche();
    TracerFleche(canvas);
  }
  // The label is drawn only if it fits along side p3–p0 with 20 pixels to spare.
  if (!etiquette.empty() && canvas.TextWidth(etiquette) <= DistancePixels(p3, p0) - 20) {
    canvas.Brush = {platform::kWhite, platform::BrushStyle::Solid};
    canvas.TextOut(p0.X + 10, p0.Y - Arrondi(canvas.TextHeight("T") / 2.0), etiquette);
  }
  canvas.Font.Size = tailleAvant;
  canvas.Font.Height = hauteurAvant;
}

void TDessinCoupe::DessineCetObjet(Canvas& canvas) {
  // A placed section draws in full; one being moved shows only a violet rectangle of LCoupe ×
  // HCoupe from its centre.
  if (EstFixe) {
    DessineCoupeFixe(canvas);
    return;
  }
  canvas.Pen.Color = Violet;
  canvas.Pen.Style = platform::PenStyle::Solid;
  canvas.Pen.Width = 1;
  canvas.Brush = {platform::kWhite, platform::BrushStyle::Solid};
  const int32_t x = Arrondi(PtCentre.X), y = Arrondi(PtCentre.Y);
  const TPoint a = PointVueDessin(x, y), b = PointVueDessin(x + LCoupe, y + HCoupe);
  canvas.Rectangle(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y));
}

// --- Arrow shapes -----------------------------------------------------------------------

void TSymboleDefini::dessine(const TPoint& PtDeb, const TPoint& PtFin, Canvas& canvas) {
  // Points 5 pixels apart or less draw nothing.
  if (DistancePixels(PtDeb, PtFin) <= 5) return;
  using C = std::complex<double>;
  const C b(PtBase.X, PtBase.Y), e(PtExtrem.X, PtExtrem.Y);
  const C d(PtDeb.X, PtDeb.Y), f(PtFin.X, PtFin.Y);
  if (e == b) return;
  // m rotates and scales, so base maps to PtDeb and extremity to PtFin. Example: base (0,0),
  // extremity (70,0), PtDeb (100,100) and PtFin (100,170) give m=i, and (70,−20) maps to
  // (120,170).
  const C m = (f - d) / (e - b);
  PointsTrans.resize(PointsInit.size());
  for (size_t i = 0; i < PointsInit.size(); ++i) {
    const C z = d + (C(PointsInit[i].X, PointsInit[i].Y) - b) * m;
    PointsTrans[i] = {Arrondi(z.real()), Arrondi(z.imag())};
  }
  DessineSymbole(canvas);
}

void TSymboleDefini::DessineSymbole(Canvas& canvas) {
  // The default shape is an open polyline through the mapped points.
  if (PointsTrans.empty()) return;
  canvas.MoveTo(PointsTrans[0].X, PointsTrans[0].Y);
  for (size_t i = 1; i < PointsTrans.size(); ++i) canvas.LineTo(PointsTrans[i].X, PointsTrans[i].Y);
}

void TFleche::DessineSymbole(Canvas& canvas) {
  GardeStyleCanvas garde(canvas);
  // A black filled polygon with a pen of width 2; the guard restores the canvas style afterwards.
  canvas.Pen = {platform::kBlack, 2, platform::PenStyle::Solid, platform::PenMode::Copy};
  canvas.Brush = {platform::kBlack, platform::BrushStyle::Solid};
  std::vector<platform::Point> p;
  for (const TPoint& t : PointsTrans) p.push_back({t.X, t.Y});
  canvas.Polygon(p);
}

void TPointeFleche::init() {
  NbPt = 4;
  // The points are the tip, one barb, the notch and the other barb; the head is 70 units long
  // along X.
  PointsInit = {{0, 0}, {70, -20}, {50, 0}, {70, 20}};
  PtBase = {0, 0};
  PtExtrem = {70, 0};
}

void TFlecheAjouree::DessineSymbole(Canvas& canvas) {
  // The open head draws only the two barbs meeting at the tip, 1→0→3.
  if (PointsTrans.size() < 4) return;
  GardeStyleCanvas garde(canvas);
  canvas.Pen = {platform::kBlack, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
  canvas.MoveTo(PointsTrans[1].X, PointsTrans[1].Y);
  canvas.LineTo(PointsTrans[0].X, PointsTrans[0].Y);
  canvas.LineTo(PointsTrans[3].X, PointsTrans[3].Y);
}

void DessinePointeFleche(const TPoint& Pointe, const TPoint& Base, int32_t Taille, bool Ajouree, Canvas& canvas) {
  // Sizes of 5 or less, or a tip equal to its base, draw nothing.
  if (Taille <= 5) return;
  const double d = DistancePixels(Pointe, Base);
  if (d == 0) return;
  // fin lies Taille pixels from the tip towards Base, and the shape's extremity maps onto it, so
  // the head is Taille long. Example: tip (0,0), base (0,100) and Taille 20 give fin (0,20).
  const TPoint fin = {Arrondi(Pointe.X + (Base.X - Pointe.X) * Taille / d),
                      Arrondi(Pointe.Y + (Base.Y - Pointe.Y) * Taille / d)};
  if (Ajouree) {
    TFlecheAjouree f;
    f.dessine(Pointe, fin, canvas);
  } else {
    TPointeFleche f;
    f.dessine(Pointe, fin, canvas);
  }
}

}  // namespace drawing
