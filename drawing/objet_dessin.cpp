/*
 * Turns drawing coordinates into screen or printer pixels and carries the drawing path shared by
 * every drawing object. TVueDessin reads the view, print and offset state once when it is built;
 * PointVueDessin builds a new one for each point. TObjetDessin::DessineObjet culls by the
 * envelope, then calls CalculPointsVue, AppliqueStyleObjet, the subclass's DessineCetObjet and the
 * handles. LieElement keeps the object and the element it shows pointing at each other.
 */
#include "drawing/objet_dessin.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "drawing/boite_autour.h"
#include "drawing/contexte_motifs.h"
#include "drawing/objet_donnees_basique.h"
#include "drawing/reglages_trace.h"
#include "drawing/style_canvas.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "survey/cavite.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"

namespace drawing {

using foundation::TPoint;
using foundation::TRect;

TVueDessin::TVueDessin() : vue_(VueLue()) {
  const EtatAffichage& a = AffichageLu();
  impression_ = ImpressionLue().EnImpression;
  decalageActif_ = a.DecalageActif;
  decalageVueX_ = a.DecalageVueX;
  decalageVueY_ = a.DecalageVueY;
  decalageX_ = a.DecalageX;
  decalageY_ = a.DecalageY;
}

TPoint TVueDessin::Imprimante(int32_t x, int32_t y) const {
  const EtatAffichage& a = AffichageLu();
  // In the symbol frame, Y is flipped against the frame height: with a height of 100, y = 30
  // becomes 70.
  if (a.RepereSymbole) return {x, a.HauteurRepereSymbole - y};
  const auto& imp = ImpressionLue();
  foundation::TPointTopo sol;
  // The position goes back to a survey point and is then measured from the page origin. Y is taken
  // the other way round, so that it grows down the page.
  foundation::XYDessinVersPtTopo(vue_, x, y, sol);
  const foundation::TParamsImprimante params = imp.ParamsImprimante();
  return {foundation::XVersImprimante(sol.X - imp.OriginePagePrn.X, params),
          foundation::YVersImprimante(imp.OriginePagePrn.Y - sol.Y, params)};
}

TPoint PointVueDessin(int32_t x, int32_t y) { return TVueDessin()(x, y); }

namespace {
// The largest pixel of a point (2^28): far past any screen or page.
constexpr int32_t PixelMaxPoint = 1 << 28;
}  // namespace

// --- TPointDeBase -----------------------------------------------------------------

void TPointDeBase::FixePosition(int32_t x, int32_t y) {
  XLoc = x;
  YLoc = y;
  EnvelRect = BoiteAutour(x, y, 5);
}

void TPointDeBase::PointVue() {
  const TPoint p = PointVueDessin(XLoc, YLoc);
  // Held far from the 32-bit limits, so that the handles, arrows and
  // offsets drawn about the pixel cannot overflow at any scale.
  XVue = std::clamp(p.X, -PixelMaxPoint, PixelMaxPoint);
  YVue = std::clamp(p.Y, -PixelMaxPoint, PixelMaxPoint);
}

foundation::TPointTopo TPointDeBase::PTopoLoc() const {
  foundation::TPointTopo p;
  p.X = p.SlH = XLoc;
  p.Y = p.Z = YLoc;
  return p;
}

double TPointDeBase::DistancePoint(int32_t XPt, int32_t YPt) const {
  // The screen position is first turned into drawing units, so the result is in drawing units.
  return foundation::DistancePoints(foundation::EcranVersDessin({XPt, YPt}), PointLoc());
}

void TPointDeBase::DessinePoignee(platform::Canvas& canvas) const {
  canvas.FrameRect({XVue - 5, YVue - 5, XVue + 5, YVue + 5});
}

double DistanceAuSegment(const TPointDeBase& A, const TPointDeBase& B, double x, double y) {
  const double ax = A.XLoc, ay = A.YLoc;
  const double dx = B.XLoc - ax, dy = B.YLoc - ay;
  const double l2 = dx * dx + dy * dy;
  // t is the foot's position along AB, clamped to the segment. For A(0,0) and B(10,0), the point
  // (4,3) gives t = 0.4 and a distance of 3, while (15,3) gives t = 1 and hypot(5,3) ≈ 5.83. When
  // A equals B, t is 0 and the result is the distance to A.
  const double t = l2 == 0 ? 0 : std::clamp(((x - ax) * dx + (y - ay) * dy) / l2, 0.0, 1.0);
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// --- TObjetDessin -----------------------------------------------------------------

TObjetDessin::TObjetDessin(foundation::TObjetDeListe* unObjet)
    : ObjetDonnees(unObjet),
      ObjetMotif(&Motifs().TraitObjetDefaut),
      clFiligrane(ContexteDrawing().Dessin.CouleurFiligraneCourante),
      ParamCavite(ContexteDrawing().Dessin.Affichage.ParamCaviteCourant),
      NoObjet(++ContexteDrawing().Dessin.CompteurObjets) {}

// Untying here keeps the element from holding a pointer to a freed object.
TObjetDessin::~TObjetDessin() { DelieElement(); }

void TObjetDessin::LieElement(TObjetDonneesBasique* unElement) {
  // A reference, so that the assignments below change the stored link.
  TObjetDonneesBasique*& lie = LienElement.Element;
  if (lie == unElement) return;
  // The old element is cleared only while it still names this object.
  if (lie != nullptr && lie->LObjetDessin == this) lie->LObjetDessin = nullptr;
  lie = unElement;
  if (unElement == nullptr) return;
  // The element's previous object loses its link, so an element is shown by at most one object.
  if (unElement->LObjetDessin != nullptr && unElement->LObjetDessin != this)
    unElement->LObjetDessin->LienElement.Element = nullptr;
  unElement->LObjetDessin = this;
}

void TObjetDessin::DistanceObjet(int32_t, int32_t, TInfoObjet& info) {
  // The base answer names no cave, gallery or points, and D = -1, which marks an object that does
  // not measure.
  info.NCav = info.NGal = -1;
  info.Pt1 = info.Pt2 = nullptr;
  info.D = -1;
  info.ObjetProche = this;
}

TRect TObjetDessin::EnvelVue() const {
  const TVueDessin vue;
  const TPoint a = vue(EnvelRect.Left, EnvelRect.Top);
  const TPoint b = vue(EnvelRect.Right, EnvelRect.Bottom);
  return {a.X, a.Y, b.X, b.Y};
}

bool TObjetDessin::EstMasque() const {
  // An object of an offset part takes its answer from the part's frame.
  if (EstObjetEcart && EcartDeRef != nullptr) return EcartDeRef->EstMasque();
  return ParamCavite != nullptr && !ParamCavite->CaviteAffichee;
}

bool TObjetDessin::EstCaviteSelectee() const {
  if (EstObjetEcart && EcartDeRef != nullptr) return EcartDeRef->EstCaviteSelectee();
  return ParamCavite != nullptr && ParamCavite->CaviteSelectee;
}

// Later overrides win. For example, in other-caves mode a selected object is drawn in silver, not
// in the selection colour.
void TObjetDessin::AppliqueStyleObjet(platform::Canvas& canvas) {
  const EtatAffichage& a = AffichageLu();
  AppliqueTrait(canvas, ObjetMotif);
  if (a.TraceEnRouge) canvas.Pen.Color = CouleurRouge;
  if (Selecte) {
    canvas.Pen.Color = clSelecte;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = platform::PenStyle::Dash;
  }
  if (EstDessinFiligrane) canvas.Brush.Color = canvas.Pen.Color = clFiligrane;
  if (a.DessinAutresCavites) canvas.Brush.Color = canvas.Pen.Color = CouleurArgent;
}

void TObjetDessin::DessineObjet(platform::Canvas& canvas) {
  const EtatAffichage& a = AffichageLu();
  if (ObjetMotif != nullptr && ObjetMotif->MotifMasque) return;
  if (EstObjetEcart && EcartDeRef != nullptr && !EcartDeRef->ADessiner()) return;
  if (EstDessinFiligrane && a.FiligranesMasques) return;
  bool assezGrand = true;
  bool visible = true;
  // For symbol elements and in offset mode, no culling runs, and visible and assezGrand stay true.
  if (!EstElementSymbole && !a.DecalageActif) {
    CalculeEnveloppe();
    TRect inter;
    visible = foundation::IntersectionRectY(inter, EnvelRect, a.RectVisibleDessin);
    EstAffiche = visible;
    // The pixel size matters only for an object that is on screen.
    if (visible && !TailleIndifferente()) {
      const TRect r = EnvelVue();
      // The 64-bit width avoids overflow for huge envelopes, and the minimum of 1 lets a flat line
      // count by its length. For example, 1 × 8 = 8 is skipped, while 3 × 4 = 12 is drawn.
      const int64_t l = std::max<int64_t>(1, std::llabs(static_cast<int64_t>(r.Right) - r.Left));
      const int64_t h = std::max<int64_t>(1, std::llabs(static_cast<int64_t>(r.Bottom) - r.Top));
      assezGrand = l * h > 10;
    }
  }
  if (!EstElementSymbole && CodeAffichage != TypeObjetDessin::odQuadrill && !(assezGrand && visible) &&
      !a.ToutDessiner && !a.DecalageActif)
    return;
  CalculPointsVue();
  GardeStyleCanvas garde(canvas);
  AppliqueStyleObjet(canvas);
  DessineCetObjet(canvas);
  // EstAffiche is set here, also for objects drawn through ToutDessiner or as grids.
  EstAffiche = true;
  if (Selecte) {
    canvas.Brush.Color = CouleurArgent;
    DessinePoignees(canvas);
  }
}

void TObjetDessin::DessineVisuMotif(platform::Canvas& canvas, const TDefObjetTrait* vMotif) {
  const double echelle = foundation::ContexteFoundation().Vue.EchelleVue;
  CalculPointsVue();
  GardeStyleCanvas garde(canvas);
  // The previewed style stays as the object's ObjetMotif after the call.
  ObjetMotif = vMotif;
  AppliqueTrait(canvas, vMotif);
  if (vMotif != nullptr && vMotif->NumMotif == -1) foundation::ContexteFoundation().Vue.EchelleVue = 50;
  // The guard restores the saved scale when it goes out of scope, also if DessineCetObjet throws.
  struct RemetEchelle {
    double e;
    ~RemetEchelle() { foundation::ContexteFoundation().Vue.EchelleVue = e; }
  } remet{echelle};
  DessineCetObjet(canvas);
}

std::string EntoureEspaces(std::string_view texte) {
  std::string r;
  r.reserve(texte.size() + 2);
  r += ' ';
  r += texte;
  r += ' ';
  return r;
}

}  // namespace drawing
