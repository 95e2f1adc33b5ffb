/*
 * Converts between ground metres, integer drawing millimetres and screen pixels, using the
 * process-wide view held in ContexteFoundation().Vue. The current drawing kind chooses the origin:
 * the three elevation kinds use SLmin and Zmin, and every other kind, the cross section included,
 * uses Xmin and Ymin. The screen conversions scale by EchelleVue pixels per metre from the view's
 * corner, XDebVue and YDebVue, with screen Y flipped. The printer conversions clamp their dots to
 * ±2^28.
 */
#include "foundation/transformation_vue.h"

#include <algorithm>
#include <limits>

#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "foundation/contexte_foundation.h"

namespace foundation {

// Copies only the TParamsTransfo part: the marker byte DebutParamTransfo and TypeDessinCourant are
// left as they are.
void SauveTransfo(TSauveParamsTransfo& R) { static_cast<TParamsTransfo&>(R) = static_cast<const TParamsTransfo&>(ContexteFoundation().Vue); }

void RestaureTransfo(const TSauveParamsTransfo& R) {
  static_cast<TParamsTransfo&>(ContexteFoundation().Vue) = static_cast<const TParamsTransfo&>(R);
}

// --- Drawing kinds ------------------------------------------------------------------

bool EstDessinAlti(TTypeDeDessin type) {
  return type == TTypeDeDessin::tddAltiDev || type == TTypeDeDessin::tddAltiOr || type == TTypeDeDessin::tddAltiProj;
}

bool EstDessinCoupe(TTypeDeDessin type) { return type == TTypeDeDessin::tddCoupe; }

bool EstDessinAlti() { return EstDessinAlti(ContexteFoundation().Vue.TypeDessinCourant); }

bool EstDessinCoupe() { return EstDessinCoupe(ContexteFoundation().Vue.TypeDessinCourant); }

std::string MotDessinAlti(TTypeDeDessin type) {
  switch (type) {
    case TTypeDeDessin::tddAltiDev:
    case TTypeDeDessin::tddAltiOr:
      return Msg(IdMsg::MotAltiDeveloppee);
    case TTypeDeDessin::tddAltiProj:
      return Msg(IdMsg::MotAltiProjetee);
    default:
      return {};
  }
}

std::string MotEtendueDessin(bool partielle) {
  return Msg(partielle ? IdMsg::MotEtenduePartielle : IdMsg::MotEtendueTotale);
}

// --- Ground <-> drawing ------------------------------------------------------------------

TPoint XYVersDessin(double X, double Y) {
  const ContexteVue& v = ContexteFoundation().Vue;
  // With Xmin = 100 and X = 123.4567, the result is 1000 × 23.4567 = 23456.7, which rounds to
  // 23457.
  const double x0 = EstDessinAlti() ? v.SLmin : v.Xmin;
  const double y0 = EstDessinAlti() ? v.Zmin : v.Ymin;
  return TPoint{Arrondi(FacteurDessin * (X - x0)), Arrondi(FacteurDessin * (Y - y0))};
}

TPoint PtTopoVersDessin(const TPointTopo& P) { return XYVersDessin(P.X, P.Y); }

void XYDessinVersPtTopo(int32_t x, int32_t y, TPointTopo& P) { XYDessinVersPtTopo(ContexteFoundation().Vue, x, y, P); }

void XYDessinVersPtTopo(const ContexteVue& v, int32_t x, int32_t y, TPointTopo& P) {
  const double dx = static_cast<double>(x) / FacteurDessin;
  const double dy = static_cast<double>(y) / FacteurDessin;
  if (EstDessinAlti(v.TypeDessinCourant)) {
    // An elevation point gets its distance and altitude in both field pairs, so callers may read
    // either SlH/Z or X/Y. For example, x = 23457 with SLmin = 100 gives 123.457.
    P.SlH = P.X = dx + v.SLmin;
    P.Z = P.Y = dy + v.Zmin;
  } else {
    P.X = dx + v.Xmin;
    P.Y = dy + v.Ymin;
  }
}

void DessinVersPtTopo(const TPoint& D, TPointTopo& P) { XYDessinVersPtTopo(D.X, D.Y, P); }

// --- Drawing <-> screen ---------------------------------------------------------------------

TPoint XYDessinVersEcran(int32_t x, int32_t y) { return XYDessinVersEcran(ContexteFoundation().Vue, x, y); }

TPoint DessinVersEcran(const TPoint& D) { return XYDessinVersEcran(D.X, D.Y); }

TRect RectDessinVersEcran(const TRect& R) {
  const TPoint a = XYDessinVersEcran(R.Left, R.Top);
  const TPoint b = XYDessinVersEcran(R.Right, R.Bottom);
  // Screen Y runs opposite to drawing Y, so a drawing rectangle's Top usually converts below its
  // Bottom; taking min and max puts the corners back in order.
  return TRect{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

TPoint EcranVersDessin(const TPoint& px) {
  const ContexteVue& v = ContexteFoundation().Vue;
  const double E = v.EchelleVue;
  // This inverts XYDessinVersEcran. With E = 2, XDebVue = 10 and YDebVue = 100, the pixel (50, 40)
  // gives 35 m and 80 m, which is (35000, 80000).
  return TPoint{Arrondi((px.X / E + v.XDebVue) * FacteurDessin), Arrondi((v.YDebVue - px.Y / E) * FacteurDessin)};
}

TPoint EcranVersVue(const TPoint& px) {
  const ContexteVue& v = ContexteFoundation().Vue;
  const double E = v.EchelleVue;
  return TPoint{Arrondi(px.X / E + v.XDebVue), Arrondi(v.YDebVue - px.Y / E)};
}

void EcranVersPtTopo(const TPoint& px, TPointTopo& P) { DessinVersPtTopo(EcranVersDessin(px), P); }

TPoint PtTopoVersEcran(const TPointTopo& P) { return DessinVersEcran(PtTopoVersDessin(P)); }

TPoint XYVersEcran(double X, double Y) { return DessinVersEcran(XYVersDessin(X, Y)); }

double LongueurEcranVersVue(double longueur) { return longueur / ContexteFoundation().Vue.EchelleVue; }

// --- Small tools ----------------------------------------------------------------------------

void DessineCroix(platform::Canvas& canvas, int32_t x, int32_t y, int32_t d) {
  canvas.MoveTo(x - d, y);
  canvas.LineTo(x + d, y);
  canvas.MoveTo(x, y - d);
  canvas.LineTo(x, y + d);
}

TRect RectBitmap(const platform::Canvas& bitmap) { return TRect{0, 0, bitmap.Width(), bitmap.Height()}; }

void EffaceBitmap(platform::Canvas& bitmap) {
  // The brush stays solid white afterwards.
  bitmap.Brush.Color = platform::kWhite;
  bitmap.Brush.Style = platform::BrushStyle::Solid;
  bitmap.FillRect(RectBitmap(bitmap));
}

void DecomposeCouleur(uint32_t couleur, uint8_t& rouge, uint8_t& vert, uint8_t& bleu) {
  // The red byte is the lowest, so CouleurMarqueVisee 0x91F9CF gives red 0xCF.
  rouge = static_cast<uint8_t>(couleur & 0xFF);
  vert = static_cast<uint8_t>((couleur >> 8) & 0xFF);
  bleu = static_cast<uint8_t>((couleur >> 16) & 0xFF);
}

namespace {

// The largest printer dot a conversion gives (2^28): far past any page, and
// far enough from the 32-bit limits that the ticks, arms and offsets drawn
// about a dot cannot overflow, whatever the coordinates and the scale.
constexpr int64_t PointsMax = int64_t{1} << 28;

int32_t BornePoints(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, -PointsMax, PointsMax)); }

}  // namespace

int32_t XVersImprimante(double x, const TParamsImprimante& p) {
  // The value is computed in 64 bits before clamping. With x = 50, EchellePrn = 500 and CoeffPrn =
  // 11811, it gives 1181 dots, plus DecalXPrn, minus the tile offset.
  return BornePoints(static_cast<int64_t>(Arrondi(x / p.EchellePrn * p.CoeffPrn)) + p.DecalXPrn - p.DxSousPage);
}

int32_t YVersImprimante(double y, const TParamsImprimante& p) {
  // Unlike X, the header band is added in paper metres before the conversion to dots.
  return BornePoints(static_cast<int64_t>(Arrondi((y / p.EchellePrn + p.BandeEnTetePrn) * p.CoeffPrn)) - p.DySousPage);
}

}  // namespace foundation
