#include "views/echelle_v_symb.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "drawing/objet_dessin.h"
#include "drawing/style_canvas.h"
#include "foundation/arrondi.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "foundation/contexte_foundation.h"

namespace views {

using foundation::Arrondi;

namespace {
// In dots of the layouts' resolution (1200 dpi): ticks 0.42 mm, the labels
// 0.85 mm from the line, the pen 0.25 mm, the labels 8 points high.
constexpr double TraitEchelleV = 20;
constexpr double EcartChiffresEchelleV = 40;
constexpr double PlumeEchelleV = 12;
constexpr double PoliceEchelleV = 8.0 * 1200 / 72;
}  // namespace

tEchelleVSymb::tEchelleVSymb(TEchelleVert* echelle) : UneEchV(echelle) {
  const int32_t L = echelle ? echelle->Longueur : 0, W = echelle ? echelle->Largeur : 0;
  PtsDef = {foundation::TPoint{0, 0}, foundation::TPoint{0, L}, foundation::TPoint{W, L}, foundation::TPoint{W, 0}};
  PtBase = foundation::PtTopoXY(0, 0);
  PtExtrem = foundation::PtTopoXY(Arrondi(W / 2.0), L);
}

double tEchelleVSymb::AltitudeAffichee(double v) const {
  const TListeEchVert* l = UneEchV ? UneEchV->ListeProprio : nullptr;
  if (l == nullptr || l->Absolue) return v;
  return v - l->AltiEntree;
}

void tEchelleVSymb::DessineSymbole(const foundation::TPointTopo& PtDeb, const foundation::TPointTopo& PtFin,
                                   platform::Canvas& canvas) {
  const auto& imp = foundation::ContexteFoundation().Impression;
  const bool impression = imp.EnImpression;
  foundation::TPoint a{Arrondi(PtDeb.X), Arrondi(PtDeb.Y)}, b{Arrondi(PtFin.X), Arrondi(PtFin.Y)};
  if (!impression) {
    a = drawing::PointVueDessin(a.X, a.Y);
    b = drawing::PointVueDessin(b.X, b.Y);
  }
  const int32_t haut = std::min(a.Y, b.Y), bas = std::max(a.Y, b.Y);
  // The ticks, the labels' gap and font and the pen are sizes on paper, in
  // dots of the layouts' resolution, drawn at the line's own pixels per
  // such dot: the same on every printer and in the layout editor.  A scale
  // without a length (drawn in a view, not on a sheet) keeps pixel sizes.
  const double k = UneEchV != nullptr && UneEchV->Longueur > 0 ? (bas - haut) / static_cast<double>(UneEchV->Longueur)
                   : impression                               ? imp.PointsParPointMep()
                                                              : 0;
  const int32_t trait = k > 0 ? Arrondi(TraitEchelleV * k) : 5;
  const int32_t ecart = k > 0 ? Arrondi(EcartChiffresEchelleV * k) : 10;
  drawing::GardeStyleCanvas garde(canvas);
  canvas.Pen = {platform::kBlack, k > 0 ? std::max(1, Arrondi(PlumeEchelleV * k)) : 2, platform::PenStyle::Solid,
                platform::PenMode::Copy};
  canvas.MoveTo(a.X, a.Y);
  canvas.LineTo(b.X, b.Y);
  const TListeEchVert* l = UneEchV ? UneEchV->ListeProprio : nullptr;
  if (UneEchV == nullptr || l == nullptr || l->PasEchelle == 0 || a.Y == b.Y) return;
  const int32_t pas = l->PasEchelle;
  canvas.Font.Name = "Arial";
  canvas.Font.Escapement = 0;
  canvas.Font.Style = 0;
  canvas.Font.Color = canvas.Pen.Color;
  canvas.Font.Size = 8;
  canvas.Font.Height = k > 0 ? std::max(1, Arrondi(PoliceEchelleV * k)) : 0;
  canvas.Brush.Style = platform::BrushStyle::Clear;
  const double vH = AltitudeAffichee(UneEchV->YHReel), vB = AltitudeAffichee(UneEchV->YBReel);
  int32_t yH = 0, yB = 0;
  if (!impression) {
    yH = foundation::XYVersEcran(0, Arrondi(UneEchV->RefAltiH)).Y;
    yB = foundation::XYVersEcran(0, Arrondi(UneEchV->RefAltiB)).Y;
  }
  const double ecartReel = UneEchV->YHReel - UneEchV->YBReel;
  if (!impression && (ecartReel == 0 || yH == yB)) return;
  const int32_t demiN = Arrondi(canvas.TextHeight("N") / 2.0);
  const foundation::TParamsImprimante params = imp.ParamsImprimante();
  // At most one tick per pixel of the line, and a bounded walk.
  int64_t reste = static_cast<int64_t>(bas - haut) + 2;
  int64_t pasRestants = 1000000;
  for (double v = static_cast<double>(pas) * std::trunc(std::round(vB) / pas); v < vH && reste > 0 && pasRestants > 0;
       v += pas, --pasRestants) {
    const int32_t y = impression ? foundation::YVersImprimante(vH - v, params)
                                 : yH - Arrondi((v - vB) / (ecartReel / (yH - yB)));
    if (y <= haut || y >= bas) continue;
    --reste;
    const std::string valeur = std::to_string(Arrondi(v));
    if (UneEchV->ChiffreDr) {
      canvas.MoveTo(a.X, y);
      canvas.LineTo(a.X + trait, y);
      canvas.TextOut(a.X + ecart, y - demiN, valeur);
    } else {
      canvas.MoveTo(a.X, y);
      canvas.LineTo(a.X - trait, y);
      canvas.TextOut(a.X - ecart - canvas.TextWidth(valeur), y - demiN, valeur);
    }
  }
  Larg = std::abs(b.X - a.X);
  Haut = bas - haut;
}

}  // namespace views
