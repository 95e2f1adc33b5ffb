/*
 * Draws closed outlines and their fills. DessineCetObjet briefly closes PointsList on its first
 * point and flattens it into CourbeBezier. DessineSurface then turns that curve into pixels in
 * contour_ and grows EnvelRect. Plain or selected fills go straight to the canvas polygon; the
 * other fills go to RempliSurface, which reads contour_ and sets XRmin..YRmax. RempliSurface
 * builds a bitmap of the visible part only, paints hatches with Croisillons and the texture with
 * the tiling routine kept in ContexteDrawing, and lays the result on the target.
 */
#include "drawing/dessin_ferme.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/arrondi.h"
#include "foundation/transformation_vue.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"

namespace drawing {

using foundation::TPoint;
using foundation::TRect;
using platform::BrushStyle;

// The old routine is moved out before the new one is moved in, so the caller gets back exactly
// what was installed and can put it back later. An empty function makes RempliSurface skip the
// texture step.
FonctionPavageTexture InstallePavageTexture(FonctionPavageTexture f) {
  FonctionPavageTexture ancienne = std::move(ContexteDrawing().PavageTexture);
  ContexteDrawing().PavageTexture = std::move(f);
  return ancienne;
}

int32_t EspacementCroisillons() {
  const auto& v = foundation::ContexteFoundation().Vue;
  // For example, EchelleVue 0.5 is raised to 1, and with EchelleFontes 6000 this gives round(6.0)
  // = 6, which becomes 8. EchelleVue 2 with the same EchelleFontes gives 12. The result is never
  // below 8, so the loops in Croisillons always move forward.
  const int32_t s = foundation::Arrondi(std::max(v.EchelleVue, 1.0) * v.EchelleFontes / 1000.0);
  return s < 9 ? 8 : s;
}

void TDessinFerme::DessineCetObjet(platform::Canvas& canvas) {
  if (PointsList.size() < 3) {
    TDessinLigne::DessineCetObjet(canvas);
    return;
  }
  // The closing copy makes the flattened curve end where it began. The guard's destructor pops
  // that copy on every exit, including an exception, so PointsList keeps its original points.
  // While the copy is in place it counts towards EstLissee's more-than-2 test.
  PointsList.push_back(PointsList.front());
  struct RetireFermeture {
    std::vector<TPointDeBase>& points;
    ~RetireFermeture() { points.pop_back(); }
  } retire{PointsList};
  MajCourbeBezier();
  DessineSurface(CourbeBezier, canvas);
  // This runs before the guard is destroyed at the closing brace, so the view position of the
  // closing point is also computed and then dropped.
  CalculPointsVue();
}

void TDessinFerme::DessineSurface(const std::vector<TPointDeBase>& UneCourbe, platform::Canvas& canvas) {
  contour_.clear();
  contour_.reserve(UneCourbe.size());
  for (const TPointDeBase& p : UneCourbe) {
    contour_.push_back(PointVueDessin(p.XLoc, p.YLoc));
    TRect r;
    // EnvelRect is not reset first: here it can only grow to cover each curve point.
    foundation::UnionRectY(EnvelRect, p.EnvelRect, r);
    EnvelRect = r;
  }
  const bool sansMotif = ObjetMotif == nullptr || ObjetMotif->NumMotif <= 0;
  const bool pinceauSimple = canvas.Brush.Style == BrushStyle::Solid || canvas.Brush.Style == BrushStyle::Clear;
  // Selection takes precedence over any pattern or texture. The brush set for it is not restored
  // here.
  if ((sansMotif && pinceauSimple) || Selecte) {
    if (Selecte) {
      canvas.Brush.Style = BrushStyle::DiagCross;
      canvas.Brush.Color = CouleurSelectionRemplie;
    }
    canvas.Polygon(contour_);
  } else {
    RempliSurface(canvas);
  }
  // The offset that CalculeDimBmp sets is cleared after every surface, so it serves one drawing
  // only.
  ContexteDrawing().Dessin.Affichage.DecalageVueX = 0;
  ContexteDrawing().Dessin.Affichage.DecalageVueY = 0;
}

void TDessinFerme::RempliSurface(platform::Canvas& canvas) {
  LargeurBmp = HauteurBmp = 0;
  // Every early return leaves LargeurBmp and HauteurBmp at 0.
  if (contour_.empty() || ObjetMotif == nullptr) return;
  // The object's pixel extent widened by 10 pixels, as for a bitmap of the
  // whole object; only its part on the target (and inside its clipping) is
  // made.
  const TPoint a = PointVueDessin(EnvelRect.Left, EnvelRect.Top);
  const TPoint b = PointVueDessin(EnvelRect.Right, EnvelRect.Bottom);
  XRmin = std::min(a.X, b.X) - 10;
  XRmax = std::max(a.X, b.X) + 10;
  YRmin = std::min(a.Y, b.Y) - 10;
  YRmax = std::max(a.Y, b.Y) + 10;
  int32_t x0 = std::max(XRmin, 0), y0 = std::max(YRmin, 0);
  // For example, XRmin -50 and XRmax 900 on a canvas 800 wide give x0 = 0, x1 = 800 and w = 800.
  int32_t x1 = std::min(XRmax, canvas.Width()), y1 = std::min(YRmax, canvas.Height());
  if (const auto clip = canvas.ClipRect()) {
    x0 = std::max(x0, clip->Left);
    y0 = std::max(y0, clip->Top);
    x1 = std::min(x1, clip->Right);
    y1 = std::min(y1, clip->Bottom);
  }
  // The object is wholly off the target or clipped away, so nothing is drawn.
  if (x1 <= x0 || y1 <= y0) return;
  const int32_t w = x1 - x0, h = y1 - y0;
  std::vector<platform::Point> contour;
  contour.reserve(contour_.size());
  // The outline is shifted so that target pixel (x0, y0) becomes bitmap pixel (0, 0).
  for (const TPoint& p : contour_) contour.push_back({p.X - x0, p.Y - y0});

  std::unique_ptr<platform::Canvas> bmp = canvas.CreateBitmap(w, h);
  LargeurBmp = w;
  HauteurBmp = h;
  bmp->Brush.Color = ObjetMotif->CouleurPinceau;
  bmp->Brush.Style =
      static_cast<BrushStyle>(static_cast<uint8_t>(ObjetMotif->StylePinceau) % platform::kBrushStyleCount);
  if (bmp->Brush.Style == BrushStyle::Solid)
    bmp->FillRect({0, 0, w, h});
  else if (bmp->Brush.Style != BrushStyle::Clear)
    Croisillons(*bmp, x0 - XRmin, y0 - YRmin, XRmax - XRmin);
  const FonctionPavageTexture& pavage = ContexteDrawing().PavageTexture;
  // The texture is added only when NumMotif is positive, a texture is present and a routine is
  // installed; otherwise the brush result stays.
  if (ObjetMotif->NumMotif > 0 && ObjetMotif->UneTexture != nullptr && pavage)
    pavage(*bmp, w, h, *ObjetMotif->UneTexture, CoeffEchelleDessin, x0 - XRmin, y0 - YRmin);

  // Outside the outline (filled by the alternate rule) becomes white: a
  // mask black inside and white outside is or-ed onto the bitmap.
  {
    std::unique_ptr<platform::Canvas> masque = canvas.CreateBitmap(w, h);
    masque->Pen = platform::CanvasPen{platform::kBlack, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
    masque->Brush = platform::CanvasBrush{platform::kBlack, BrushStyle::Solid};
    masque->Polygon(contour);
    // The OR copy leaves the bitmap unchanged where the mask is black and turns it white where the
    // mask is white.
    bmp->Copy = platform::CopyMode::SrcPaint;
    bmp->Draw(0, 0, *masque);
    bmp->Copy = platform::CopyMode::SrcCopy;
  }
  bmp->Pen = canvas.Pen;
  // The target pen's own mode is not applied inside the bitmap.
  bmp->Pen.Mode = platform::PenMode::Copy;
  // A clear brush makes this second Polygon draw the outline only.
  bmp->Brush.Style = BrushStyle::Clear;
  bmp->Polygon(contour);

  const platform::CopyMode mode = canvas.Copy;
  // AND with white leaves the target as it was, so only the outline and its inside show. The
  // target's copy mode is put back afterwards.
  canvas.Copy = platform::CopyMode::SrcAnd;
  canvas.Draw(x0, y0, *bmp);
  canvas.Copy = mode;
}

void TDessinFerme::Croisillons(platform::Canvas& vBmp, int32_t origineX, int32_t origineY, int32_t largeurTotale) {
  const int32_t w = vBmp.Width(), h = vBmp.Height();
  if (w <= 0 || h <= 0) return;
  // The default of -1 makes the whole extent end at this part's right edge.
  if (largeurTotale < 0) largeurTotale = w + origineX;
  const int32_t s = EspacementCroisillons();
  const BrushStyle style = vBmp.Brush.Style;
  vBmp.Pen = platform::CanvasPen{vBmp.Brush.Color, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
  const bool horizontales = style == BrushStyle::Horizontal || style == BrushStyle::Cross;
  const bool verticales = style == BrushStyle::Vertical || style == BrushStyle::Cross;
  const bool montantes = style == BrushStyle::FDiagonal || style == BrushStyle::DiagCross;
  const bool descendantes = style == BrushStyle::BDiagonal || style == BrushStyle::DiagCross;
  // First multiple of s at or after v.
  const auto premier = [s](int64_t v) { return v <= 0 ? 0 : (v + s - 1) / s * s; };
  if (horizontales) {
    for (int64_t y = premier(origineY); y < origineY + h; y += s) {
      // For example, with origineY 50, s 8 and h 30, y takes 56, 64 and 72, giving yb 6, 14 and
      // 22; at 80 the loop stops.
      const auto yb = static_cast<int32_t>(y - origineY);
      vBmp.MoveTo(0, yb);
      vBmp.LineTo(w, yb);
    }
  }
  if (verticales) {
    for (int64_t x = premier(origineX); x < origineX + w; x += s) {
      const auto xb = static_cast<int32_t>(x - origineX);
      vBmp.MoveTo(xb, 0);
      vBmp.LineTo(xb, h);
    }
  }
  // The diagonals of the whole bitmap, each drawn only over this part: the
  // pixels of a line at 45 degrees do not depend on where it is cut.
  if (montantes) {
    // From (0, c) up to (c, 0) excluded: x + y = c.
    for (int64_t c = premier(origineX + origineY); c < origineX + origineY + w + h - 1; c += s) {
      const int64_t cb = c - origineX - origineY;  // x + y = cb in the part
      // The lower bounds come from the whole-extent x being at least 0, the local y = cb - x being
      // at most h - 1, and the local x being at least 0.
      const int64_t xDeb = std::max<int64_t>({-origineX, cb - (h - 1), 0});
      // The upper bounds keep the whole-extent x below c, which drops the excluded end (c, 0),
      // keep x at most w - 1, and keep y at least 0. For origin (0, 0) with w and h 20 and c 8,
      // this draws from (0, 8) towards (8, 0), covering x 0..7.
      const int64_t xFin = std::min<int64_t>({c - origineX - 1, w - 1, cb});
      if (xFin < xDeb) continue;
      vBmp.MoveTo(static_cast<int32_t>(xDeb), static_cast<int32_t>(cb - xDeb));
      vBmp.LineTo(static_cast<int32_t>(xFin + 1), static_cast<int32_t>(cb - xFin - 1));
    }
  }
  if (descendantes) {
    // From (W, c) down to (W - c, 0) excluded: y - x = c - W.
    for (int64_t c = premier(int64_t{largeurTotale} + origineY - origineX - (w - 1));
         c - largeurTotale < origineY - origineX + h; c += s) {
      // For origin (0, 0), w and h 20, largeurTotale 20 and c 8: d is -12, xDeb is 13 and xFin is
      // 19. The line runs from (19, 7) towards (12, 0); x 12 is the excluded end (W - c, 0).
      const int64_t d = c - largeurTotale - origineY + origineX;  // y - x = d in the part
      const int64_t xDeb = std::max<int64_t>({largeurTotale - c - origineX + 1, 0, -d});
      const int64_t xFin = std::min<int64_t>({largeurTotale - origineX, w - 1, h - 1 - d});
      if (xFin < xDeb) continue;
      vBmp.MoveTo(static_cast<int32_t>(xFin), static_cast<int32_t>(xFin + d));
      vBmp.LineTo(static_cast<int32_t>(xDeb - 1), static_cast<int32_t>(xDeb - 1 + d));
    }
  }
}

}  // namespace drawing
