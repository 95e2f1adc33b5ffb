/*
 * Draws a surface station as a mark on the canvas, and draws a polygon point as two concentric
 * circles. The surface mark is either the surface symbol of the station's category, or a triangle
 * inscribed in a circle with the station's name beside it. Every size is derived from
 * TailleMarque, whose result depends on whether printing is under way. The mark's position and the
 * distance reported for picking both come from the TPointAxe built around the station.
 */
#include "drawing/dessin_point_surface.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "drawing/contexte_motifs.h"
#include "drawing/symbole.h"
#include "foundation/arrondi.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "survey/point_speleo.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"

namespace drawing {

using foundation::Arrondi;

namespace {

// The canvas font from a font entry.
void FonteCanvas(platform::Canvas& canvas, const TDefObjetFonte& fonte) {
  canvas.Font.Name = fonte.NomPolice;
  canvas.Font.Color = fonte.Couleur;
  canvas.Font.Size = fonte.Taille;
  canvas.Font.Height = 0;
  canvas.Font.Style = fonte.Style.Bits_();
}

}  // namespace

// The TPointAxe holds the station and its view position, and the drawing's envelope is copied from
// it once, at construction.
TDessinPointSurface::TDessinPointSurface(survey::TPointSpeleo* PtS)
    : PointCanevas(std::make_unique<TPointAxe>(nullptr, PtS)) {
  ObjetMotif = &Motifs().TraitPointsSurface;
  CodeAffichage = TypeObjetDessin::odCompos;
  EnvelRect = PointCanevas->EnvelRect;
}

// On screen the result is half the view scale, never below 3: an EchelleVue of 4 gives 3, and an
// EchelleVue of 10 gives 5.
double TDessinPointSurface::TailleMarque() {
  // On a page, 15 dots of the layouts' resolution: the same mark on paper
  // at every resolution.
  const auto& imp = foundation::ContexteFoundation().Impression;
  return imp.EnImpression ? 15 * imp.PointsParPointMep()
                          : std::max(foundation::ContexteFoundation().Vue.EchelleVue / 2, 3.0);
}

void TDessinPointSurface::DessineCetObjet(platform::Canvas& canvas) {
  const ContexteMotifs& motifs = Motifs();
  FonteCanvas(canvas, motifs.FonteSurface);
  const double s = TailleMarque();
  const survey::TPointSpeleo* station = PointCanevas->PointRef;
  auto* symbole = station ? dynamic_cast<TSymbSurface*>(MotifDe(station->CategorieSurface)) : nullptr;
  if (symbole != nullptr && symbole->ADuDessin()) {
    // The station's surface symbol stands for the mark.
    const auto& imp = foundation::ContexteFoundation().Impression;
    // The printed size from the dots per metre of the layouts' resolution,
    // not the printer's: the symbol is as large on paper at every resolution.
    const double coeffMep = foundation::PointsParMetre(foundation::ResolutionMiseEnPage);
    // When printing, L is the larger of coeffMep·0.05 divided by the print scale (taken as at
    // least 1) and EchellePrn·2/1000; on screen it is 2.5 marks converted from screen length to
    // view length.
    const double L = imp.EnImpression ? std::max(coeffMep * 0.05 / std::max(1, imp.EchellePrn),
                                                 2.0 * imp.EchellePrn / 1000)
                                      : foundation::LongueurEcranVersVue(2.5 * s);
    const bool alti = foundation::EstDessinAlti();
    // In an altimetric drawing the symbol goes at the station's Slh and ZCalc instead of its X and
    // Y.
    symbole->DessineSymbSurf(foundation::PtTopoXY(alti ? station->Slh : station->X, alti ? station->ZCalc : station->Y),
                             canvas, L);
    return;
  }
  // R is the radius of the circle and the height of the triangle's apex; the base corners lie at
  // 30° below the horizontal on a radius of 2s. For s = 3: R = 6, c = round(5.196) = 5, e = 3.
  const int32_t R = 2 * Arrondi(s);
  const int32_t X = PointCanevas->XVue, Y = PointCanevas->YVue;
  if (motifs.TracerCercle) canvas.Ellipse(X - R, Y - R, X + R, Y + R);
  // A 3 by 3 dot marks the exact centre.
  canvas.Ellipse(X - 1, Y - 1, X + 2, Y + 2);
  const int32_t c = Arrondi(2 * s * std::cos(std::numbers::pi / 6));
  const int32_t e = Arrondi(2 * s * std::sin(std::numbers::pi / 6));
  canvas.MoveTo(X - c, Y + e);
  canvas.LineTo(X, Y - R);
  canvas.LineTo(X + c, Y + e);
  canvas.LineTo(X - c, Y + e);
  // The name is written only while station numbers are displayed and the drawing has a station.
  if (!ContexteDrawing().Dessin.Affichage.ObjetsAffichablesCourants[TypeObjetDessin::odNumSurf] || PointCanevas->PointRef == nullptr) return;
  canvas.Font.Color = canvas.Pen.Color;
  // The font size scales with the mark and TailleDesign, with a floor of 6.
  canvas.Font.Size = Arrondi(std::max(s * canvas.Font.Size / 4 * motifs.TailleDesign, 6.0));
  const std::string nom = " " + PointCanevas->PointRef->DesignPTopo;
  // The text starts just right of the circle, past the pen width, and is centred vertically on the
  // point.
  canvas.TextOut(X + R + canvas.Pen.Width, Y - Arrondi(canvas.TextHeight(nom) / 2.0), nom);
}

// A point belongs to no cave or gallery, so both are -1, and the distance is the distance to the
// point alone.
void TDessinPointSurface::DistanceObjet(int32_t XPt, int32_t YPt, TInfoObjet& info) {
  info.NCav = info.NGal = -1;
  info.Pt1 = PointCanevas.get();
  info.Pt2 = nullptr;
  info.D = PointCanevas->DistancePoint(XPt, YPt);
  info.ObjetProche = this;
}

// r is 0.3 times the view scale with a floor of 2, enlarged when printing. For r = 2 the radii are
// 2·2 = 4 and 2·round(1.2) = 2.
void TDessinPointPolygo::DessineCetObjet(platform::Canvas& canvas) {
  double r = std::max(0.3 * foundation::ContexteFoundation().Vue.EchelleVue, 2.0);
  const auto& imp = foundation::ContexteFoundation().Impression;
  if (imp.EnImpression) r *= 5 * imp.PointsParPointMep();
  const int32_t X = PointCanevas->XVue, Y = PointCanevas->YVue;
  for (const int32_t rayon : {2 * Arrondi(r), 2 * Arrondi(0.6 * r)})
    canvas.Ellipse(X - rayon, Y - rayon, X + rayon, Y + rayon);
}

}  // namespace drawing
