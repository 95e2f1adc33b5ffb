/*
 * Draws the fixed-size pixel marks of the single-point objects. Each class passes its TypeMarque
 * to DessineMarque, which reads that entry of the Marques table and draws its strokes, either
 * crosses or clear-brush circles, centred on the view pixel Point.XVue/YVue that CalculPointsVue
 * refreshes through Point.PointVue. Texts go through TexteMarque, which sets the whole font and a
 * solid white brush before each call. Constructors either convert a ground position in metres or,
 * through the EnDessin tag, keep a drawing position as given.
 */
#include "drawing/point_compo.h"

#include <cmath>
#include <numbers>

#include "drawing/contexte_motifs.h"
#include "foundation/arrondi.h"
#include "foundation/chaines.h"
#include "foundation/transformation_vue.h"
#include "drawing/contexte_drawing.h"

namespace drawing {

using foundation::Arrondi;

namespace {

// A width of 0 keeps the pen's width, this colour keeps the pen's colour
// (the object's style).
constexpr uint32_t CouleurDuStyle = 0xFFFFFFFF;

// A cross stroke; epaisseur 0 keeps the pen's current width, because DessineMarque changes the
// width only when it is above 0.
constexpr TraitMarque Croix(int32_t epaisseur, uint32_t couleur, int32_t taille) {
  return {false, epaisseur, couleur, taille};
}
constexpr TraitMarque Cercle(int32_t epaisseur, uint32_t couleur, int32_t rayon) {
  return {true, epaisseur, couleur, rayon};
}

// MarquePoint indexes this table by the enum value, so rows must stay in TypeMarque order. Only
// the first NombreTraits slots are drawn. Note paints a wide red cross of 11, then a white cross
// of 5 over its centre, then a thin red cross of 7 on top. Suite and DirectCoupe have no strokes
// because their classes draw a text or an arrow themselves.
constexpr std::array<DefMarque, NombreTypesMarque> Marques{{
    {1, {Croix(0, CouleurDuStyle, 5)}},                                                         // Compo
    {1, {Croix(3, CouleurRouge, 11)}},                                                          // Boucle
    {1, {Croix(3, CouleurArgent, 11)}},                                                         // BoucleAOter
    {3, {Croix(5, CouleurRouge, 11), Croix(5, CouleurBlanche, 5), Croix(1, CouleurRouge, 7)}},  // Note
    {1, {Cercle(3, CouleurRouge, 10)}},                                                         // Visu
    {1, {Cercle(2, CouleurVerteVive, 10)}},                                                     // StatHabi
    {1, {Croix(4, CouleurVerteFoncee, 11)}},                                                    // NoteVert
    {0, {}},                                                                                    // Suite
    {0, {}},                                                                                    // DirectCoupe
    {1, {Croix(0, CouleurRouge, 8)}},                                                           // AxeCoupe
}};

// The text of a mark: typeface of the marks, font colour, white background.
void TexteMarque(platform::Canvas& canvas, int32_t x, int32_t y, const std::string& texte, int32_t taille,
                 uint32_t couleur, uint8_t style = 0) {
  canvas.Font.Name = PoliceMarques;
  canvas.Font.Height = 0;
  canvas.Font.Size = taille;
  canvas.Font.Style = style;
  canvas.Font.Color = couleur;
  // The solid white brush gives the text an opaque background. The brush and font stay set on the
  // canvas after the call.
  canvas.Brush.Color = CouleurBlanche;
  canvas.Brush.Style = platform::BrushStyle::Solid;
  canvas.TextOut(x, y, texte);
}

}  // namespace

const DefMarque& MarquePoint(TypeMarque type) { return Marques[static_cast<size_t>(type)]; }

void DessineMarque(platform::Canvas& canvas, TypeMarque type, int32_t x, int32_t y) {
  const DefMarque& m = MarquePoint(type);
  // Strokes are drawn in order, so later ones paint over earlier ones. Width and colour changes
  // persist from stroke to stroke and after the call. A stroke with width 0 or CouleurDuStyle
  // inherits whatever pen the previous stroke or the caller left; this is how Compo draws in the
  // object's own style.
  for (int i = 0; i < m.NombreTraits; ++i) {
    const TraitMarque& t = m.Traits[static_cast<size_t>(i)];
    if (t.Epaisseur > 0) canvas.Pen.Width = t.Epaisseur;
    if (t.Couleur != CouleurDuStyle) canvas.Pen.Color = t.Couleur;
    if (t.Cercle) {
      // The clear brush draws only the outline, and it is left clear for later drawing on this
      // canvas.
      canvas.Brush.Style = platform::BrushStyle::Clear;
      // The box spans Taille on each side, so a radius of 10 gives a circle 20 pixels across.
      canvas.Ellipse(x - t.Taille, y - t.Taille, x + t.Taille, y + t.Taille);
    } else {
      foundation::DessineCroix(canvas, x, y, t.Taille);
    }
  }
}

// --- TPointCompo ------------------------------------------------------------------------

TPointCompo::TPointCompo(double Xp, double Yp) : TPointCompo(EnDessin{}, foundation::XYVersDessin(Xp, Yp)) {}

// The envelope is copied from Point once, here; the constructor also gives the component style and
// the kind odCompos.
TPointCompo::TPointCompo(EnDessin, const foundation::TPoint& p) : Point(p) {
  ObjetMotif = &Motifs().TraitPointCompose;
  CodeAffichage = TypeObjetDessin::odCompos;
  EnvelRect = Point.EnvelRect;
}

void TPointCompo::DessineClique(platform::Canvas& canvas) const {
  canvas.Brush.Color = CouleurRouge;
  canvas.Brush.Style = platform::BrushStyle::Solid;
  // Solid red disc of radius 20. DessineCetObjet draws it after the mark, so it covers the cross.
  canvas.Ellipse(Point.XVue - 20, Point.YVue - 20, Point.XVue + 20, Point.YVue + 20);
}

void TPointCompo::DessineCetObjet(platform::Canvas& canvas) {
  DessineMarque(canvas, TypeMarque::Compo, Point.XVue, Point.YVue);
  if (PointClique) DessineClique(canvas);
}

void TPointCompo::DistanceObjet(int32_t XPt, int32_t YPt, TInfoObjet& info) {
  info.NCav = info.NGal = -1;
  info.Pt1 = info.Pt2 = nullptr;
  info.D = Point.DistancePoint(XPt, YPt);
  info.ObjetProche = this;
}

void TPointBoucle::DessineCetObjet(platform::Canvas& canvas) {
  // Del switches from the red cross to the silver one, both 3 wide and 11 across.
  DessineMarque(canvas, Del ? TypeMarque::BoucleAOter : TypeMarque::Boucle, Point.XVue, Point.YVue);
}

// --- Notes -----------------------------------------------------------------------------------

TPointNote::TPointNote(int32_t X, int32_t Y) : TPointCompo(EnDessin{}, foundation::EcranVersDessin({X, Y})) {}

void TPointNote::DessineCetObjet(platform::Canvas& canvas) {
  DessineMarque(canvas, TypeMarque::Note, Point.XVue, Point.YVue);
}

void TPointVisu::DessineCetObjet(platform::Canvas& canvas) {
  DessineMarque(canvas, TypeMarque::Visu, Point.XVue, Point.YVue);
}

void TPointStatHabi::DessineCetObjet(platform::Canvas& canvas) {
  DessineMarque(canvas, TypeMarque::StatHabi, Point.XVue, Point.YVue);
}

void TPointNoteVert::DessineCetObjet(platform::Canvas& canvas) {
  DessineMarque(canvas, TypeMarque::NoteVert, Point.XVue, Point.YVue);
}

void TPointSuite::DessineCetObjet(platform::Canvas& canvas) {
  TexteMarque(canvas, Point.XVue + 5, Point.YVue, "??", 15, CouleursSuite[TypeSuite ? 1 : 0], platform::kFontBold);
}

void TPointCalage::DessineCetObjet(platform::Canvas& canvas) {
  // The note's three-stroke mark, then the number 20 pixels right of it and 10 pixels up, in red.
  TPointNote::DessineCetObjet(canvas);
  TexteMarque(canvas, Point.XVue + 20, Point.YVue - 10, foundation::EntierEnStr(Num), 12, CouleurRouge);
}

TPointDirectCoupe::TPointDirectCoupe(int32_t X, int32_t Y, double direction)
    : TPointNote(X, Y), Angle(-direction - std::numbers::pi) {}

TPointDirectCoupe::TPointDirectCoupe(const foundation::TPoint& dessin, double direction)
    : TPointNote(EnDessin{}, dessin), Angle(-direction - std::numbers::pi) {}

void TPointDirectCoupe::DessineCetObjet(platform::Canvas& canvas) {
  using std::numbers::pi;
  // The width and colour stay set on the pen after drawing.
  canvas.Pen.Width = 2;
  canvas.Pen.Color = CouleurRouge;
  // q lies 20 pixels from the point, in the direction itself, because Angle − π = −direction − 2π.
  // For direction 0, Angle = −π and q = (x+20, y). The two strokes then run from the point to
  // (x+20, y−8) and (x+20, y+8), a chevron with its apex on the point.
  const double qx = Point.XVue + 20 * std::cos(Angle - pi);
  const double qy = Point.YVue + 20 * std::sin(Angle - pi);
  for (const double a : {Angle - pi / 2, Angle + pi / 2}) {
    canvas.MoveTo(Point.XVue, Point.YVue);
    canvas.LineTo(Arrondi(qx + 8 * std::cos(a)), Arrondi(qy + 8 * std::sin(a)));
  }
}

// --- Named points ------------------------------------------------------------------------------

void TPointDesign::DessineCetObjet(platform::Canvas& canvas) {
  TPointCompo::DessineCetObjet(canvas);
  // The name is drawn only while the odNumPt kind is displayed; the mark is drawn either way.
  if (!ContexteDrawing().Dessin.Affichage.ObjetsAffichablesCourants[TypeObjetDessin::odNumPt]) return;
  TexteMarque(canvas, Point.XVue + 10, Point.YVue - 10, design, 10, platform::kBlack);
}

void TPointTopoTH::DessineCetObjet(platform::Canvas& canvas) {
  // The Compo stroke keeps the pen colour (CouleurDuStyle), so setting red here makes the cross
  // red. The name is then drawn in red whatever the display flags are.
  canvas.Pen.Color = CouleurRouge;
  canvas.Brush.Color = CouleurBlanche;
  DessineMarque(canvas, TypeMarque::Compo, Point.XVue, Point.YVue);
  if (PointClique) DessineClique(canvas);
  TexteMarque(canvas, Point.XVue + 10, Point.YVue - 10, design, 10, CouleurRouge);
}

TDessinAxeCoupe::TDessinAxeCoupe(foundation::TObjetDeListe* unObjet, double Xp, double Yp) : TPointCompo(Xp, Yp) {
  ObjetDonnees = unObjet;
}

void TDessinAxeCoupe::DessineCetObjet(platform::Canvas& canvas) {
  DessineMarque(canvas, TypeMarque::AxeCoupe, Point.XVue, Point.YVue);
}

}  // namespace drawing
