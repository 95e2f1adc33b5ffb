/*
 * Runs the drawing view's core. TCanvasSuivi wraps a target canvas, forwards each drawing call and
 * keeps the bounding box of what was drawn; it holds consecutive line calls that share pen and
 * brush and sends them as one batch. TNoyauGraphique draws each displayed layer on a white scratch
 * bitmap through it, then ANDs only the touched rectangle onto the drawing bitmap, over an
 * optional scanned image. The view's origin, size and scale live in the shared foundation context;
 * AfficheVue derives the scale, records a five-entry zoom history and redraws. Mouse handlers
 * drive panning, the zoom window, the ruler and the snap circle, and picking searches layer
 * indexes in a growing square.
 */
#include "views/noyau_graphique.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "drawing/contexte_dessin.h"
#include "drawing/cree_dessin.h"
#include "drawing/deplacable.h"
#include "drawing/point_compo.h"
#include "foundation/arrondi.h"
#include "foundation/chaines.h"
#include "foundation/parallele.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/raster.h"
#include "views/ports_vues.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"

namespace views {

using enum drawing::TypeObjetDessin;
using foundation::Arrondi;
using foundation::TPoint;
using platform::Rect;

namespace {

constexpr platform::Colour CouleurFenetreZoom = 0x0000FF;
constexpr platform::Colour CouleurRegle = 0x800080;
constexpr platform::Colour CouleurCercle = 0xC0C0C0;

// For rectangles that do not overlap, the result has Left past Right or Top past Bottom.
Rect Intersection(const Rect& a, const Rect& b) {
  return Rect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
              std::min(a.Bottom, b.Bottom)};
}

// An empty side is ignored, so the union of a vanished rectangle and a new one does not stretch to
// the origin.
Rect Union(const Rect& a, const Rect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return Rect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
              std::max(a.Bottom, b.Bottom)};
}

// The caller's brush is saved and given back, so only the fill uses the colour.
void Remplit(platform::Canvas& c, const Rect& r, platform::Colour couleur) {
  const platform::CanvasBrush b = c.Brush;
  c.Brush = {couleur, platform::BrushStyle::Solid};
  c.FillRect(r);
  c.Brush = b;
}

}  // namespace

// A forward turn takes FacteursMolette[1] when sensMolette is set and [0] otherwise; a backward
// turn takes the other entry, so flipping the setting swaps the two factors.
double FacteurMolette(bool enAvant, bool sensMolette) {
  const int sens = sensMolette ? 1 : 0;
  return enAvant ? FacteursMolette[static_cast<size_t>(sens)] : FacteursMolette[static_cast<size_t>(1 - sens)];
}

// The carriage return splits the message into two lines; each value has one decimal, its padding
// removed.
std::string TexteCoordonnees(double X, double Y) {
  return "X = " + foundation::OteBlancs(foundation::ReelEnStr(X, 20, 1)) + "\r" + "Y = " +
         foundation::OteBlancs(foundation::ReelEnStr(Y, 20, 1));
}

// The factor is 180/π: gisement is turned from radians into degrees.
std::string TexteRegle(double distance, double gisement) {
  return foundation::OteBlancs(foundation::ReelEnStr(distance, 20, 1)) + " m  -> " +
         foundation::OteBlancs(foundation::ReelEnStr(gisement * 57.29577951308232, 20, 1)) + " °";
}

// --- The tracking canvas ------------------------------------------------------------------------

TCanvasSuivi::TCanvasSuivi(platform::Canvas& cible) : cible_(cible) {
  // The tracker starts from the target's state, so calls made before any change draw as on the
  // target.
  Pen = cible.Pen;
  Brush = cible.Brush;
  Font = cible.Font;
  Copy = cible.Copy;
  PenPos = cible.PenPos;
  // The base version is called: nothing is held yet and the target already has this origin.
  Canvas::SetBrushOrigin(cible.BrushOrigin().X, cible.BrushOrigin().Y);
}

void TCanvasSuivi::SetBrushOrigin(int32_t x, int32_t y) {
  // The kept calls were made with the former origin.
  Acheve();
  Canvas::SetBrushOrigin(x, y);
  // Both keep the new origin so the tracker's state and the target's stay equal.
  cible_.SetBrushOrigin(x, y);
}

// The box is kept in int64 and clamped to the canvas here: bounds -5..120 on a 100-wide canvas
// give 0..100. A box wholly off the canvas collapses and comes back as an empty Rect.
Rect TCanvasSuivi::Zone() const {
  if (vide_) return Rect{};
  const auto borne = [](int64_t v, int32_t max) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, max)); };
  const Rect r{borne(gauche_, Width()), borne(haut_, Height()), borne(droite_, Width()), borne(bas_, Height())};
  return r.Empty() ? Rect{} : r;
}

// Drops the box and any held calls without drawing them; DessineCalques calls it before each
// layer, after Acheve has flushed the last one.
void TCanvasSuivi::Oublie() {
  vide_ = true;
  nLot_ = 0;
}

// Sends the held calls with the pen and brush they were recorded under, and leaves the target with
// that pen and brush. nLot_ is zeroed before Batch, so the same calls are never sent twice.
void TCanvasSuivi::Acheve() const {
  if (nLot_ == 0) return;
  const size_t n = nLot_;
  nLot_ = 0;
  cible_.Pen = plumeLot_;
  cible_.Brush = pinceauLot_;
  cible_.Batch(std::span<const platform::BatchCall>(lot_.data(), n));
}

// Appends calls to the fixed-size lot_. The lot is flushed first when pen width, style or mode or
// the brush differ from the lot's, or when the new calls would overflow it. Pen colour is not
// compared because each BatchCall carries its own. A group larger than the whole lot goes straight
// to the target after Transmet.
void TCanvasSuivi::Garde(std::span<const platform::BatchCall> calls) {
  const bool meme = Pen.Width == plumeLot_.Width && Pen.Style == plumeLot_.Style && Pen.Mode == plumeLot_.Mode &&
                    Brush.Color == pinceauLot_.Color && Brush.Style == pinceauLot_.Style;
  if (nLot_ > 0 && (!meme || nLot_ + calls.size() > lot_.size())) Acheve();
  if (calls.size() > lot_.size()) {
    Transmet();
    cible_.Batch(calls);
    return;
  }
  // A new lot records the pen and brush it will be drawn with.
  if (nLot_ == 0) {
    plumeLot_ = Pen;
    pinceauLot_ = Brush;
  }
  std::copy(calls.begin(), calls.end(), lot_.begin() + static_cast<std::ptrdiff_t>(nLot_));
  nLot_ += calls.size();
}

// The resize counts as a change over the whole new size.
void TCanvasSuivi::SetSize(int32_t width, int32_t height) {
  Acheve();
  cible_.SetSize(width, height);
  Ajoute(0, 0, width, height);
}

void TCanvasSuivi::Transmet(bool police) {
  // The kept lines come first.
  Acheve();
  cible_.Pen = Pen;
  cible_.Brush = Brush;
  // Only texts read the font (its name is a string: not copied for every line).
  if (police) cible_.Font = Font;
  cible_.Copy = Copy;
  cible_.PenPos = PenPos;
}

// The margin around points is the pen width (at least 1) plus 2, e.g. 5 for a 3-wide pen, so thick
// strokes stay inside the box.
int32_t TCanvasSuivi::Marge() const { return std::max<int32_t>(Pen.Width, 1) + 2; }

// Corners may come in any order; after Oublie the first rectangle replaces the box instead of
// extending it.
void TCanvasSuivi::Ajoute(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const int64_t l = std::min(left, right), t = std::min(top, bottom);
  const int64_t r = std::max(left, right), b = std::max(top, bottom);
  if (vide_) {
    gauche_ = l, haut_ = t, droite_ = r, bas_ = b;
    vide_ = false;
  } else {
    gauche_ = std::min(gauche_, l), haut_ = std::min(haut_, t);
    droite_ = std::max(droite_, r), bas_ = std::max(bas_, b);
  }
}

// Each point adds a square of side 2m+1 about it; the +1 covers the last pixel, as rectangles here
// end one past it.
void TCanvasSuivi::AjoutePoints(std::span<const platform::Point> points) {
  const int32_t m = Marge();
  for (const platform::Point& p : points) Ajoute(p.X - m, p.Y - m, p.X + m + 1, p.Y + m + 1);
}

// A line is not drawn at once but held in the lot, so a run of LineTo calls reaches the target as
// one Batch; the target's PenPos catches up at the next Transmet.
void TCanvasSuivi::LineTo(int32_t x, int32_t y) {
  const platform::Point pts[2] = {PenPos, {x, y}};
  AjoutePoints(pts);
  const platform::BatchCall trait{platform::BatchCall::Kind::Line, Pen.Color, PenPos.X, PenPos.Y, x, y};
  Garde({&trait, 1});
  PenPos = {x, y};
}

// Transmet flushes the held lines first, so lines drawn earlier stay under this shape.
void TCanvasSuivi::Polyline(std::span<const platform::Point> points) {
  AjoutePoints(points);
  Transmet();
  cible_.Polyline(points);
  Reprend();
}

void TCanvasSuivi::PolyBezier(std::span<const platform::Point> points) {
  // A Bézier curve stays inside the hull of its control points.
  AjoutePoints(points);
  Transmet();
  cible_.PolyBezier(points);
  Reprend();
}

void TCanvasSuivi::Polygon(std::span<const platform::Point> points) {
  AjoutePoints(points);
  Transmet();
  cible_.Polygon(points);
  Reprend();
}

void TCanvasSuivi::PolyPolygon(std::span<const platform::Point> points, std::span<const uint32_t> counts,
                               platform::FillRule rule) {
  AjoutePoints(points);
  Transmet();
  cible_.PolyPolygon(points, counts, rule);
  Reprend();
}

// Shapes given by a bounding rectangle grow the box by the pen margin on every side, whatever the
// corner order. The arcs, chords and pies below use the same bound: their full ellipse rectangle.
#define GRAVELUNE_FORME(Nom)                                                     \
  void TCanvasSuivi::Nom(int32_t left, int32_t top, int32_t right, int32_t bottom) { \
    const int32_t m = Marge();                                                   \
    Ajoute(std::min(left, right) - m, std::min(top, bottom) - m, std::max(left, right) + m, \
           std::max(top, bottom) + m);                                           \
    Transmet();                                                                  \
    cible_.Nom(left, top, right, bottom);                                        \
    Reprend();                                                                   \
  }
GRAVELUNE_FORME(Rectangle)
GRAVELUNE_FORME(Ellipse)
#undef GRAVELUNE_FORME

#define GRAVELUNE_ARC(Nom)                                                                                \
  void TCanvasSuivi::Nom(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1, \
                         int32_t x2, int32_t y2) {                                                        \
    const int32_t m = Marge();                                                                            \
    Ajoute(std::min(left, right) - m, std::min(top, bottom) - m, std::max(left, right) + m,               \
           std::max(top, bottom) + m);                                                                    \
    Transmet();                                                                                           \
    cible_.Nom(left, top, right, bottom, x1, y1, x2, y2);                                                 \
    Reprend();                                                                                            \
  }
GRAVELUNE_ARC(Arc)
GRAVELUNE_ARC(Chord)
GRAVELUNE_ARC(Pie)
#undef GRAVELUNE_ARC

void TCanvasSuivi::FillRect(const Rect& r) {
  // Fills and frames add their rectangle as given, with no pen margin.
  Ajoute(r.Left, r.Top, r.Right, r.Bottom);
  Transmet();
  cible_.FillRect(r);
  Reprend();
}

void TCanvasSuivi::FrameRect(const Rect& r) {
  Ajoute(r.Left, r.Top, r.Right, r.Bottom);
  Transmet();
  cible_.FrameRect(r);
  Reprend();
}

// Only the held lines are flushed, not pen or brush: the pixel's colour is passed in.
void TCanvasSuivi::SetPixel(int32_t x, int32_t y, platform::Colour c) {
  Ajoute(x, y, x + 1, y + 1);
  Acheve();
  cible_.SetPixel(x, y, c);
}

void TCanvasSuivi::FloodFill(int32_t x, int32_t y, platform::Colour border) {
  // A flood fill may reach any pixel, so the whole canvas is marked.
  Ajoute(0, 0, Width(), Height());
  Transmet();
  cible_.FloodFill(x, y, border);
  Reprend();
}

void TCanvasSuivi::TextOut(int32_t x, int32_t y, std::string_view text) {
  // The font goes to the target first because the width and height below are measured there.
  Transmet(true);
  // The cell turns about its top-left corner: a square of the cell's
  // diagonal around that corner holds it whatever the angle.
  const int64_t w = cible_.TextWidth(text), h = cible_.TextHeight(text);
  // Capped at 2^24 so the square's corners stay within int32 for very long texts; a 100×20 text
  // gives d = 124.
  const int32_t d = static_cast<int32_t>(std::min<int64_t>(w + h + 4, 1 << 24));
  // Italic and overhanging glyphs may pass the advance width by part of the height.
  if (Font.Escapement % 3600 == 0)
    Ajoute(x - static_cast<int32_t>(h) - 2, y - 2, x + static_cast<int32_t>(w + h) + 2, y + static_cast<int32_t>(h) + 2);
  else
    Ajoute(x - d, y - d, x + d, y + d);
  cible_.TextOut(x, y, text);
  Reprend();
}

// The target's font is set, not only read, since the tracker's Font may differ from it until the
// next Transmet(true).
int32_t TCanvasSuivi::TextWidth(std::string_view text) const {
  cible_.Font = Font;
  return cible_.TextWidth(text);
}

int32_t TCanvasSuivi::TextHeight(std::string_view text) const {
  cible_.Font = Font;
  return cible_.TextHeight(text);
}

// When the tracker is its own source, the pixels live on the target, so the target is read
// instead.
void TCanvasSuivi::CopyRect(const Rect& destination, const Canvas& source, const Rect& sourceRect) {
  Ajoute(destination.Left, destination.Top, destination.Right, destination.Bottom);
  Transmet();
  cible_.CopyRect(destination, &source == this ? cible_ : source, sourceRect);
  Reprend();
}

namespace {

// The bounds of the lines' ends, of the ellipses' rectangles and of the
// pixels of the calls.
struct Bornes {
  // The bounds start inverted so the first call sets every one of them.
  int32_t xmin = std::numeric_limits<int32_t>::max(), ymin = xmin;
  int32_t xmax = std::numeric_limits<int32_t>::min(), ymax = xmax;
  void Ajoute(std::span<const platform::BatchCall> calls) {
    for (const platform::BatchCall& c : calls) {
      // A pixel uses only X1 and Y1; its X2 and Y2 are not read.
      const bool pixel = c.What == platform::BatchCall::Kind::Pixel;
      const int32_t x2 = pixel ? c.X1 : c.X2, y2 = pixel ? c.Y1 : c.Y2;
      xmin = std::min(xmin, std::min(c.X1, x2));
      ymin = std::min(ymin, std::min(c.Y1, y2));
      xmax = std::max(xmax, std::max(c.X1, x2));
      ymax = std::max(ymax, std::max(c.Y1, y2));
    }
  }
  // Merges the bounds of one slice into these.
  void Ajoute(const Bornes& b) {
    xmin = std::min(xmin, b.xmin), ymin = std::min(ymin, b.ymin);
    xmax = std::max(xmax, b.xmax), ymax = std::max(ymax, b.ymax);
  }
};

// From this many calls the bounds are read on several threads.
constexpr size_t AppelsBornesParalleles = 1 << 16;

}  // namespace

// A batch grows the box by the calls' bounds plus the pen margin, is held like single lines, and
// moves PenPos to the end of its last line.
void TCanvasSuivi::Batch(std::span<const platform::BatchCall> calls) {
  if (calls.empty()) return;
  // The bounds grown by the pen's margin and a line's last pixel (more than
  // a pixel needs: the zone is a bound).
  Bornes bornes;
  if (calls.size() < AppelsBornesParalleles) {
    bornes.Ajoute(calls);
  } else {
    // One Bornes per thread, each filled from its own slice only, so the slices share nothing
    // until the merge below.
    std::vector<Bornes> parTranche(foundation::NombreFils());
    foundation::ParTranches(calls.size(), parTranche.size(), [&](size_t t, size_t debut, size_t fin) {
      parTranche[t].Ajoute(calls.subspan(debut, fin - debut));
    });
    for (const Bornes& b : parTranche) bornes.Ajoute(b);
  }
  const int32_t xmin = bornes.xmin, ymin = bornes.ymin, xmax = bornes.xmax, ymax = bornes.ymax;
  const platform::BatchCall* dernierTrait = nullptr;
  // Searched from the end for the last line, so PenPos ends where drawing the calls one by one
  // would leave it.
  for (auto c = calls.rbegin(); c != calls.rend() && dernierTrait == nullptr; ++c)
    if (c->What == platform::BatchCall::Kind::Line) dernierTrait = &*c;
  const int64_t m = Marge();
  // In int64 so the margins cannot wrap at int32's edges: xmax = INT32_MAX gives an r past the
  // range, which borne brings back.
  const int64_t l = xmin - m, t = ymin - m, r = int64_t{xmax} + m + 1, b = int64_t{ymax} + m + 1;
  const auto borne = [](int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  };
  Ajoute(borne(l), borne(t), borne(r), borne(b));
  Garde(calls);
  // A line moves the current position to its end.
  if (dernierTrait != nullptr) PenPos = {dernierTrait->X2, dernierTrait->Y2};
}

// --- Construction -------------------------------------------------------------------------------

TNoyauGraphique::TNoyauGraphique(survey::TReseauTenu reseau) : reseauVue_(std::move(reseau)) {
  // The transform parameters are saved here and restored by the destructor.
  foundation::SauveTransfo(vSauveParamTransfo);
  // 1×1 bitmaps at first; AjusteBitmap and DessineCalques resize them to the paint box.
  BmpDessin = platform::CanvasFactory::Current().CreateBitmap(1, 1);
  BmpUndo = platform::CanvasFactory::Current().CreateBitmap(1, 1);
  brouillon_ = platform::CanvasFactory::Current().CreateBitmap(1, 1);
  ObjetsAffichables = AffichablesParDefaut();
  ObjetsSelectionnables = SelectionnablesParDefaut();
}

TNoyauGraphique::~TNoyauGraphique() {
  foundation::RestaureTransfo(vSauveParamTransfo);
}

// Besides the code it sets the default displayed kinds; Cree and FormClose call it before picking
// their memory slot.
int TNoyauGraphique::iTypeFiche() {
  AffichageDefaut = EnsembleTypes({odDessin});
  return cfBase;
}

// Reads the window's saved state from the active cave's memory. The code is clamped to
// 0..NombreCodesFiche-1, so an out-of-range code uses the nearest slot.
void TNoyauGraphique::Cree() {
  drawing::ContexteDrawing().Dessin.Affichage.AfficheCommentaires = false;
  const int code = iTypeFiche();
  TCfAffichage& m = MemoiresCaviteActive(Reseau())[static_cast<size_t>(std::clamp(code, 0, NombreCodesFiche - 1))];
  MemoireOuverte = m.Ouvert;
  if (m.Ouvert) {
    SetAffichable(m.Elnts);
    DernierZoom = m.SvDerZoom;
    // The saved origin counts only when it was recorded under the drawing type now current.
    OrigineDernierZoomConnue = m.OrigineConnue && m.TypeOrigine == foundation::ContexteFoundation().Vue.TypeDessinCourant;
    OrigineDernierZoomX = m.OrigineX;
    OrigineDernierZoomY = m.OrigineY;
  } else {
    SetAffichable(AffichageDefaut);
  }
  Initialise();
}

// Writes the slot Cree reads, so the next opening gets back the kinds shown, the last view and the
// origin.
void TNoyauGraphique::FormClose() {
  const int code = iTypeFiche();
  TCfAffichage& m = MemoiresCaviteActive(Reseau())[static_cast<size_t>(std::clamp(code, 0, NombreCodesFiche - 1))];
  m.Ouvert = true;
  m.Elnts = EnsembleDeTable(ObjetsAffichables);
  // Before any view was recorded the memory keeps an empty view.
  m.SvDerZoom = ZoomActif >= 1 && ZoomActif <= 5 ? DerZoom[static_cast<size_t>(ZoomActif)] : TParamZoom{};
  const auto& v = foundation::ContexteFoundation().Vue;
  const bool alti = foundation::EstDessinAlti();
  m.OrigineConnue = true;
  m.TypeOrigine = v.TypeDessinCourant;
  // An altitude drawing keeps SLmin and Zmin as its origin; a plan keeps Xmin and Ymin.
  m.OrigineX = alti ? v.SLmin : v.Xmin;
  m.OrigineY = alti ? v.Zmin : v.Ymin;
}

// The message shows once: CalqueEnErreur goes back to -1 before it. When the host defers it, the
// value stays for a later call.
void TNoyauGraphique::SignaleErreurCalque() {
  if (CalqueEnErreur < 0) return;
  if (hote_ && hote_->DiffereErreurCalque()) return;
  const int k = CalqueEnErreur;
  CalqueEnErreur = -1;
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, "lc= " + std::to_string(k));
}

// --- View ---------------------------------------------------------------------------------------

TParamZoom TNoyauGraphique::VueCourante() const {
  const auto& v = foundation::ContexteFoundation().Vue;
  return TParamZoom{v.XDebVue, v.YDebVue, v.HauteurVue, v.LargeurVue};
}

void TNoyauGraphique::FixeVue(const TParamZoom& z) {
  auto& v = foundation::ContexteFoundation().Vue;
  v.XDebVue = z.XDeb;
  v.YDebVue = z.Ydeb;
  v.LargeurVue = z.Largeur;
  v.HauteurVue = z.Hauteur;
}

// The bitmap follows the paint box; a zero box size keeps the bitmap's current size rather than
// shrinking it to nothing.
void TNoyauGraphique::AjusteBitmap() {
  auto& v = foundation::ContexteFoundation().Vue;
  int32_t w = BmpDessin->Width(), h = BmpDessin->Height();
  if (LargeurBoite() > 0) w = LargeurBoite();
  if (HauteurBoite() > 0) h = HauteurBoite();
  if (w != BmpDessin->Width() || h != BmpDessin->Height()) BmpDessin->SetSize(w, h);
  if (LargeurBoite() > 0) v.LargeurPaintBox = w;
  if (HauteurBoite() > 0) v.HauteurPaintBox = h;
}

// Derives the scale from the view and the bitmap, and draws the picture. When both view sizes are
// set, the smaller ratio lets the whole view fit: an 800×600 bitmap and a 400×100 m view give
// min(2, 6) = 2 pixels per metre. Returns false, drawing nothing, when the view is empty, the
// scale is refused or nothing changed.
bool TNoyauGraphique::AfficheVue(bool Redessine) {
  auto& v = foundation::ContexteFoundation().Vue;
  AjusteBitmap();
  // With both sizes zero no scale can be derived.
  if (v.LargeurVue == 0 && v.HauteurVue == 0) return false;
  const double ancienne = v.EchelleVue;
  const double W = BmpDessin->Width(), H = BmpDessin->Height();
  if (v.LargeurVue == 0)
    v.EchelleVue = H / v.HauteurVue;
  else if (v.HauteurVue == 0)
    v.EchelleVue = W / v.LargeurVue;
  else
    v.EchelleVue = std::min(W / v.LargeurVue, H / v.HauteurVue);
  // The negated test also refuses a NaN scale.
  if (!(v.EchelleVue < EchelleMaxVue)) {
    // Refused: the previous view and scale come back with the previous picture.
    if (echelleAffichee_ > 0) {
      FixeVue(vueAffichee_);
      v.EchelleVue = echelleAffichee_;
    } else {
      v.EchelleVue = ancienne;
    }
    return false;
  }
  // Without Redessine an unchanged scale redraws only during a pan.
  if (!Redessine && v.EchelleVue == ancienne && !DeplacementEnCours) return false;
  BorneVue(W, H);
  // The view is widened to fill the bitmap: at 2 pixels per metre on 800×600, a 400×100 m request
  // becomes 400×300 m.
  v.LargeurVue = W / v.EchelleVue;
  v.HauteurVue = H / v.EchelleVue;
  // A zoom or pan is pushed to the history; a plain redraw is pushed only when no entry is active.
  if (!Redessine || ZoomActif == 0) EmpileZoom();
  // Kept so a scale refused later can return to this view and scale.
  vueAffichee_ = VueCourante();
  echelleAffichee_ = v.EchelleVue;

  platform::Canvas& bmp = *BmpDessin;
  blanc_ = false;
  if (!AfficheCoupesVert) {
    foundation::EffaceBitmap(bmp);
    // blanc_ marks a wholly white bitmap, letting the first layer be swapped in instead of ANDed;
    // it does not hold while a clip rectangle is set.
    blanc_ = !bmp.ClipRect();
    bmp.Copy = platform::CopyMode::SrcCopy;
    // The scanned image goes under the layers when ToutDessiner or CalageNotes is set.
    if ((drawing::ContexteDrawing().Dessin.Affichage.ToutDessiner || CalageNotes) && ImageScan) {
      blanc_ = false;
      DessineImageScan(bmp);
    }
  }
  const TPoint a = foundation::EcranVersDessin({0, 0});
  const TPoint c = foundation::EcranVersDessin({bmp.Width(), bmp.Height()});
  // The visible rectangle in drawing units is set before the layers draw, since they read it.
  drawing::ContexteDrawing().Dessin.Affichage.RectVisibleDessin = foundation::TRect{a.X, a.Y, c.X, c.Y};
  DessineCalques();
  // While tracing, the layers-only picture is saved in BmpUndo so AfficheModif can restore it
  // before drawing the edited object again.
  if (TraceEnCours) {
    BmpUndo->SetSize(bmp.Width(), bmp.Height());
    BmpUndo->Copy = platform::CopyMode::SrcCopy;
    BmpUndo->Draw(0, 0, bmp);
    // The edited object is drawn unless it is the moved drawing not yet fixed, which TracePointeur
    // draws at the cursor instead.
    if (ObjetEdite && (ObjetEdite != DessinDeplTmp || (DessinDeplTmp && DessinDeplTmp->EstFixe)))
      ObjetEdite->DessineObjet(bmp);
  }
  if (!AfficheCoupesVert) Repeint();
  if (CalqueEnErreur >= 0) SignaleErreurCalque();
  return true;
}

// Draws the displayed layers in OrdreCalques order. Each one goes through the tracker onto the
// scratch bitmap, and only the rectangle it touched is ANDed onto the drawing: white scratch
// pixels leave the drawing as it was. The scratch is whitened again over that rectangle, so it is
// white before every layer.
void TNoyauGraphique::DessineCalques() {
  platform::Canvas& bmp = *BmpDessin;
  const int32_t w = bmp.Width(), h = bmp.Height();
  // The scratch must match the drawing's size for the rectangle copy.
  if (brouillon_->Width() != w || brouillon_->Height() != h) {
    brouillon_ = bmp.CreateBitmap(w, h);
  }
  auto& aff = drawing::ContexteDrawing().Dessin.Affichage;
  aff.ObjetsAffichablesCourants = ObjetsAffichables;
  CalquesCombines = 0;
  // Holds the layer being drawn, so a thrown error names it.
  TypeObjetDessin enCours = odNotes;
  TCanvasSuivi suivi(*brouillon_);
  const Rect toute{0, 0, w, h};
  try {
    for (TypeObjetDessin k : drawing::OrdreCalques) {
      enCours = k;
      aff.DessinAutresCavites = (k == odAutresCavites);
      if (!ObjetsAffichables[k]) continue;
      if (k == odNotes) {
        // A block's section is drawn over the plan: the plan's background stays.
        if (AfficheCoupesVert) continue;
        bmp.Copy = platform::CopyMode::SrcCopy;
        DessineNotes(bmp);
        blanc_ = false;
        continue;
      }
      drawing::TCalque& calque = Calques.LeCalque(k);
      if (calque.NombreObjets() == 0) continue;
      // The layer on the white scratch canvas, then ANDed over the rectangle it drew into;
      // the scratch goes back to white there.
      suivi.Oublie();
      // Default pen, brush and font for each layer, so one layer's state does not reach the next.
      suivi.Pen = platform::CanvasPen{};
      suivi.Brush = platform::CanvasBrush{};
      suivi.Font = platform::CanvasFont{};
      suivi.Copy = platform::CopyMode::SrcCopy;
      brouillon_->ClearClipRect();
      calque.DessineCalque(suivi);
      // Flushes the held lines before the box is read and the scratch copied.
      suivi.Acheve();
      const Rect r = Intersection(suivi.Zone(), toute);
      if (r.Empty()) continue;
      ++CalquesCombines;
      // Over a white drawing the AND is the layer itself: the pixels change
      // places, and the scratch gets the white ones.
      if (blanc_ && bmp.SwapPixels(*brouillon_)) {
        blanc_ = false;
        continue;
      }
      blanc_ = false;
      bmp.Copy = platform::CopyMode::SrcAnd;
      // SrcAnd: dark layer pixels darken the drawing, white ones leave it.
      bmp.CopyRect(r, *brouillon_, r);
      brouillon_->ClearClipRect();
      // Only the drawn rectangle is whitened, not the whole scratch.
      Remplit(*brouillon_, r, platform::kWhite);
    }
  } catch (const std::runtime_error& erreur) {
    // Reported after the redraw as "lc= " and the layer's kind; the objects
    // that failed alone were noted by their layer and go on.
    CalqueEnErreur = static_cast<int>(enCours);
    // The scratch may hold part of a layer; it is cleared so the next redraw starts from white.
    foundation::EffaceBitmap(*brouillon_);
  }
  // Back to SrcCopy so later drawing on the bitmap is not ANDed.
  aff.DessinAutresCavites = false;
  bmp.Copy = platform::CopyMode::SrcCopy;
  blanc_ = false;
}

// Draws another layer set over the current drawing. Pret swaps it in and sets AfficheCoupesVert;
// its destructor swaps back and restores the flag, also when an exception leaves the block.
void TNoyauGraphique::DessineCalquesCoupeVert(drawing::TJeuCalques& calques) {
  if (!BmpDessin || !brouillon_) return;
  struct Pret {
    drawing::TJeuCalques& fenetre;
    drawing::TJeuCalques& autre;
    bool& bloc;
    bool sauve;
    Pret(drawing::TJeuCalques& f, drawing::TJeuCalques& a, bool& b) : fenetre(f), autre(a), bloc(b), sauve(b) {
      fenetre.Echange(autre);
      bloc = true;
    }
    ~Pret() {
      bloc = sauve;
      fenetre.Echange(autre);
    }
  } pret(Calques, calques, AfficheCoupesVert);
  // DessineCalques zeroes CalquesCombines, so the earlier count is added back afterwards.
  const int combines = CalquesCombines;
  DessineCalques();
  CalquesCombines += combines;
}

// The image covers the bitmap except where the view at this scale is smaller: a 390.3 m wide view
// at 2 pixels per metre gives Right = 781 on an 800-wide bitmap.
platform::Rect TNoyauGraphique::RectImageScan(const platform::Canvas& bmp) {
  const auto& v = foundation::ContexteFoundation().Vue;
  Rect d{0, 0, bmp.Width(), bmp.Height()};
  const int32_t r = Arrondi(v.LargeurVue * v.EchelleVue), b = Arrondi(v.HauteurVue * v.EchelleVue);
  if (r < d.Right) d.Right = r;
  if (b < d.Bottom) d.Bottom = b;
  return d;
}

// The source rectangle is in image pixels: view metres times PixelsImageParUnite, with Y measured
// down from HauteurRaster because image rows go down while view Y goes up. With HauteurRaster
// 1000, YDebVue 800, HauteurVue 300 and k = 1, rows 200..500 are copied.
void TNoyauGraphique::DessineImageScan(platform::Canvas& bmp) {
  const auto& v = foundation::ContexteFoundation().Vue;
  bmp.Copy = platform::CopyMode::SrcCopy;
  const Rect d = RectImageScan(bmp);
  const double k = PixelsImageParUnite;
  const Rect s{Arrondi(v.XDebVue * k), Arrondi((v.HauteurRaster - v.YDebVue) * k),
               Arrondi((v.XDebVue + v.LargeurVue) * k), Arrondi((v.HauteurRaster - v.YDebVue + v.HauteurVue) * k)};
  bmp.CopyRect(d, *ImageScan, s);
}

// Does nothing here: the view is kept as it is.
void TNoyauGraphique::BorneVue(double, double) {}

// With AffichageCartes the active network's map is drawn and the plan background is not.
void TNoyauGraphique::DessineNotes(platform::Canvas& canvas) {
  if (AffichageCartes) {
    if (drawing::TObjetDessin* carte = CarteReseauActive()) carte->DessineObjet(canvas);
  } else if (FondDePlan) {
    FondDePlan->DessineObjet(canvas);
  }
}

// DerZoom[1..5] is the history, newest at 1: each push shifts entries down one place, and once
// five are held the oldest is overwritten.
void TNoyauGraphique::EmpileZoom() {
  if (NbreZoom < 5) ++NbreZoom;
  for (int i = NbreZoom; i >= 2; --i) DerZoom[static_cast<size_t>(i)] = DerZoom[static_cast<size_t>(i - 1)];
  DerZoom[1] = VueCourante();
  ZoomActif = 1;
}

// Steps to the next older entry and wraps to the newest after the last: with 3 entries and
// ZoomActif 3 it goes back to 1.
void TNoyauGraphique::ZoomPrecedent() {
  if (NbreZoom == 0) return;
  ++ZoomActif;
  if (ZoomActif > NbreZoom) ZoomActif = 1;
  FixeVue(DerZoom[static_cast<size_t>(ZoomActif)]);
  RedessineVisu();
}

void TNoyauGraphique::ZoomeZoom(const TParamZoom& z) {
  FixeVue(z);
  RedessineVisu();
}

// Both zooms start from the view shown.  The history entry ZoomActif is that
// view after every zoom, pan and ZoomPrecedent, but not after a redraw that is
// not recorded (the general view once the history holds a view): zooming from
// the entry then jumped, and the point under the cursor moved.
void TNoyauGraphique::ZoomeValeur(double v) {
  // The centre is kept: a 100 m wide view from XDeb 0 zoomed by 0.5 becomes 50 m wide from 25; a
  // top at 100 with height 100 becomes 75 with height 50.
  auto& vue = foundation::ContexteFoundation().Vue;
  const TParamZoom z = VueCourante();
  vue.LargeurVue = z.Largeur * v;
  vue.HauteurVue = v * z.Hauteur;
  vue.XDebVue = z.Largeur / 2 + z.XDeb - vue.LargeurVue / 2;
  vue.YDebVue = z.Ydeb - z.Hauteur / 2 + vue.HauteurVue / 2;
  AfficheVue(false);
}

// The drawing point under the cursor stays put: at scale E and factor v the new scale is E/v, and
// XDeb + x/E is the same before and after. With E = 2, x = 100, v = 0.5, XDeb grows by 25 and the
// point stays at XDeb + 50.
void TNoyauGraphique::ZoomeSurPoint(int32_t xc, int32_t yc, double v) {
  auto& vue = foundation::ContexteFoundation().Vue;
  const TParamZoom z = VueCourante();
  const double E = vue.EchelleVue;
  vue.LargeurVue = z.Largeur * v;
  vue.HauteurVue = v * z.Hauteur;
  vue.XDebVue = (xc - v * xc) / E + z.XDeb;
  vue.YDebVue = z.Ydeb - (yc - v * yc) / E;
  AfficheVue(false);
  Repeint();
}

// Frames the whole raster: 50 pixels' worth of extra width, the origin 20 pixels left of 0 and 10
// above the top, then the axis with more slack is centred. On 800×600 with a 100×100 raster, e =
// 6: the width becomes 108, dx = 25.3, so XDeb = -13.
void TNoyauGraphique::VueGenerale() {
  auto& v = foundation::ContexteFoundation().Vue;
  v.LargeurVue = v.LargeurRaster;
  v.HauteurVue = v.HauteurRaster;
  // A raster with one zero side gets a square view.
  if (v.LargeurVue == 0) v.LargeurVue = v.HauteurVue;
  if (v.HauteurVue == 0) v.HauteurVue = v.LargeurVue;
  const double W = LargeurBoite(), H = HauteurBoite();
  if (v.LargeurVue != 0 && v.HauteurVue != 0) {
    const double e = std::min(W / v.LargeurVue, H / v.HauteurVue);
    // The margins are whole metres, added in reals: at a scale of a few
    // pixels per 10,000 km they are at int32's edge, never past it.
    const auto metres = [](double m) { return static_cast<double>(Arrondi(m)); };
    v.LargeurVue += metres(50 / e);
    v.XDebVue = metres(-20 / e);
    v.YDebVue = metres(10 / e) + v.HauteurRaster;
    const double dx = W / e - v.LargeurVue, dy = H / e - v.HauteurVue;
    // The axis whose slack is larger is centred; the other keeps its margin.
    if (std::abs(dy) < std::abs(dx))
      v.XDebVue = -metres(dx / 2);
    else
      v.YDebVue = metres(dy / 2) + v.HauteurRaster;
  }
  // A general view is always redrawn, and enters the history only when no entry is active.
  AfficheVue(true);
}

// Frames a cave's box: its corners go to view metres, the scale fits the box into the visible part
// of the paint box with 200 pixels of room, the limiting axis is known, and the other axis is
// centred.
void TNoyauGraphique::ZoomeCavite(const TZoomCavite& r) {
  auto& v = foundation::ContexteFoundation().Vue;
  foundation::TPointTopo p;
  p.X = p.SlH = r.XInf;
  p.Y = p.Z = r.YSup;
  // Ground to view metres, as the screen conversions do, without their rounding.
  const auto versVue = [&](const foundation::TPointTopo& q, double& x, double& y) {
    const TPoint d = foundation::PtTopoVersDessin(q);
    x = static_cast<double>(d.X) / foundation::FacteurDessin;
    y = static_cast<double>(d.Y) / foundation::FacteurDessin;
  };
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  versVue(p, x1, y1);
  p.X = p.SlH = r.XSup;
  p.Y = p.Z = r.YInf;
  versVue(p, x2, y2);
  v.XDebVue = x1;
  v.YDebVue = y1;
  const double m = std::abs(x2 - x1), o = std::abs(y2 - y1);
  // Framed in what the window shows of the box (its scrolled part).
  const Rect zone = ZoneVisible();
  // A scrolled box shows only part of itself; framing then uses the visible size.
  const bool partielle = !zone.Empty() && (zone.Left != 0 || zone.Top != 0 || zone.Right != LargeurBoite() ||
                                           zone.Bottom != HauteurBoite());
  const double W = partielle ? zone.Width() : LargeurBoite(), H = partielle ? zone.Height() : HauteurBoite();
  if (m != 0 || o != 0) {
    double s = 0;
    bool hauteurLimite = false;
    if (m == 0) {
      s = H / o;
      hauteurLimite = true;
    } else if (o == 0) {
      s = W / m;
    } else {
      s = std::min(W / m, H / o);
      // The limiting axis is the ratio nearer to s; on a tie the width counts as limiting.
      hauteurLimite = std::abs(s - W / m) > std::abs(s - H / o);
    }
    // 200 pixels at scale s, added in metres to each size.
    v.HauteurVue = 200 / s + o;
    v.LargeurVue = 200 / s + m;
    const double s2 = hauteurLimite ? H / v.HauteurVue : W / v.LargeurVue;
    if (hauteurLimite)
      v.XDebVue -= (W / s2 - v.LargeurVue) / 2;
    else
      v.YDebVue += (H / s2 - v.HauteurVue) / 2;
    // Moves the origin 30 pixels left and up, so the box starts 30 pixels inside the corner.
    v.XDebVue += -30 / s2;
    v.YDebVue += 30 / s2;
    if (partielle) {
      // The box's parts out of sight around the zone.
      v.XDebVue -= zone.Left / s2;
      v.YDebVue += zone.Top / s2;
      // The view covers the whole box at s2, so the visible zone frames the cave.
      v.LargeurVue = LargeurBoite() / s2;
      v.HauteurVue = HauteurBoite() / s2;
    }
  }
  AfficheVue(false);
}

// --- Navigation ---------------------------------------------------------------------------------

void TNoyauGraphique::RepeintUnion(const Rect& a, const Rect& b) { RepeintZone(Union(a, b)); }

// A right press with Ctrl does not start a pan.
void TNoyauGraphique::BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) {
  CtrlPresse = t.Ctrl;
  SourisDeplacee = false;
  if (b == Bouton::Droit && !t.Ctrl) {
    BtnDroitBaisse = true;
    XDeplace = YDeplace = 0;
  }
  XSourisVd = x;
  YSourisVd = y;
}

void TNoyauGraphique::BaseDessinMouseMove(EtatTouches, int32_t x, int32_t y) {
  XSouris = x;
  YSouris = y;
  if (DebutCadre) {
    // The rubber frame's right and top edges follow the cursor.
    const foundation::TRect avant = foundation::RectDessinVersEcran(CadreSelect);
    const TPoint p = foundation::EcranVersDessin({x, y});
    CadreSelect.Right = p.X;
    CadreSelect.Top = p.Y;
    const foundation::TRect apres = foundation::RectDessinVersEcran(CadreSelect);
    // +1 so the frame's right and bottom lines are inside the repainted area.
    RepeintUnion(Rect{avant.Left, avant.Top, avant.Right + 1, avant.Bottom + 1},
                 Rect{apres.Left, apres.Top, apres.Right + 1, apres.Bottom + 1});
  }
  if (FenetreEnCours) {
    // Old and new windows are both repainted, so the old outline is cleared.
    const Rect avant = Rect{std::min(CoinFenetre1.X, CoinFenetre2.X), std::min(CoinFenetre1.Y, CoinFenetre2.Y),
                            std::max(CoinFenetre1.X, CoinFenetre2.X) + 2, std::max(CoinFenetre1.Y, CoinFenetre2.Y) + 2};
    CoinFenetre2 = {x, y};
    const Rect apres = Rect{std::min(CoinFenetre1.X, x), std::min(CoinFenetre1.Y, y),
                            std::max(CoinFenetre1.X, x) + 2, std::max(CoinFenetre1.Y, y) + 2};
    RepeintUnion(avant, apres);
    // Moves while the zoom window is open are not a drag, so the next right click still closes it.
    SourisDeplacee = false;
  } else if (BtnDroitBaisse) {
    SourisDeplacee = true;
    if (!DeplacementEnCours) {
      // The cursor is saved once, at the first move of a pan.
      curseurSauve_ = CurseurActuel();
      configSauvee_ = true;
      FixeCurseur(Curseur::Main);
    }
    // The offsets add up in pixels; the view itself changes only at mouse up.
    XDeplace += x - XSourisVd;
    YDeplace += y - YSourisVd;
    DeplacementEnCours = true;
    Repeint();
  } else if (RegleActive) {
    if (DebutRegle) {
      xRegle_ = x;
      yRegle_ = y;
      Repeint();
    }
  } else {
    // Once tracing has begun, the snap circle stays on.
    AfficheAccroche = AfficheAccroche || TraceEnCours;
    if (AfficheAccroche || PageSelectee) {
      // Radius in drawing units times the scale gives pixels: 3 units at 4 pixels per unit give a
      // circle 25 pixels wide.
      const int32_t r = Arrondi(RayonAccroche() * foundation::ContexteFoundation().Vue.EchelleVue);
      const Rect avant = CercleAccroche;
      CercleAccroche = Rect{x - r, y - r, x + r + 1, y + r + 1};
      RepeintUnion(avant, CercleAccroche);
    }
    if (ObjetEnCours) Repeint();
  }
  XSourisVd = x;
  YSourisVd = y;
}

void TNoyauGraphique::BaseDessinMouseUp(Bouton b, EtatTouches, int32_t x, int32_t y) {
  // Only a right press that began in this view ends a pan or a zoom window.
  if (b != Bouton::Droit || !BtnDroitBaisse) return;
  if (configSauvee_ && !FenetreEnCours) {
    FixeCurseur(curseurSauve_);
    configSauvee_ = false;
  }
  auto& v = foundation::ContexteFoundation().Vue;
  if (DeplacementEnCours) {
    // A 40-pixel drag to the right at 2 pixels per metre moves the origin 20 m left; Y is added
    // because screen Y grows downward while view Y grows upward.
    v.XDebVue -= XDeplace / v.EchelleVue;
    v.YDebVue += YDeplace / v.EchelleVue;
    AfficheVue(false);
    DeplacementEnCours = false;
    XDeplace = YDeplace = 0;
    Repeint();
  } else if (!SourisDeplacee && !RegleActive) {
    if (!FenetreEnCours) {
      curseurSauve_ = CurseurActuel();
      configSauvee_ = true;
      FixeCurseur(Curseur::Loupe);
      CoinFenetre1 = CoinFenetre2 = {x, y};
    } else {
      CoinFenetre2 = {x, y};
      const double e = v.EchelleVue;
      // Screen to view: x/E + XDeb and YDeb - y/E.
      const double x1 = CoinFenetre1.X / e + v.XDebVue, y1 = v.YDebVue - CoinFenetre1.Y / e;
      const double x2 = x / e + v.XDebVue, y2 = v.YDebVue - y / e;
      FixeCurseur(curseurSauve_);
      configSauvee_ = false;
      // A second click on the first one (a right double click) only closes the
      // zoom window: an empty view would leave the picture with no view.
      if (x2 != x1 || y2 != y1) {
        v.LargeurVue = std::abs(x2 - x1);
        v.HauteurVue = std::abs(y2 - y1);
        v.XDebVue = std::min(x1, x2);
        // YDeb is the top edge, so it takes the larger Y.
        v.YDebVue = std::max(y1, y2);
        AfficheVue(false);
      }
      Repeint();
    }
    // Toggled after both branches: the window is opened or closed.
    FenetreEnCours = !FenetreEnCours;
    Repeint();
  }
  SourisDeplacee = false;
  BtnDroitBaisse = false;
}

void TNoyauGraphique::BaseDessinClick() {
  const TPoint p = foundation::EcranVersDessin(PointSouris());
  if (RegleActive && !FenetreEnCours && !DeplacementEnCours) {
    foundation::TPointTopo sol;
    foundation::EcranVersPtTopo(PointSouris(), sol);
    // The ruler alternates: a first click sets its start; the second measures and keeps the line
    // on screen.
    if (DebutRegle) {
      DistanceRegle = foundation::DistanceXY(PointDebutRegle, sol);
      GistRegle = foundation::AzimutXY(PointDebutRegle, sol);
      DebutRegle = false;
      // The last line drawn stays on screen.
      regleFermee_ = true;
      xRegle_ = XSourisVd;
      yRegle_ = YSourisVd;
    } else {
      regleFermee_ = false;
      PointDebutRegle = sol;
      DebutRegle = true;
      DistanceRegle = -1.0;
      xRegle_ = XSourisVd;
      yRegle_ = YSourisVd;
    }
  }
  // ClickDeplace tells whether this click lands on another drawing point than the last one.
  ClickDeplace = !(p == DerPointClique);
  DerPointClique = p;
}

void TNoyauGraphique::BaseDessinDblClick() {
  if (!AfficherCoord || FenetreEnCours || DeplacementEnCours) return;
  foundation::TPointTopo sol;
  foundation::EcranVersPtTopo(PointSouris(), sol);
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information, TexteCoordonnees(sol.X, sol.Y));
}

// Escape only cancels an open zoom window; false lets the caller handle other keys.
bool TNoyauGraphique::FormKeyDown(int touche) {
  if (touche != ToucheEchap || !FenetreEnCours) return false;
  FixeCurseur(curseurSauve_);
  configSauvee_ = false;
  FenetreEnCours = false;
  BtnDroitBaisse = false;
  Repeint();
  return true;
}

void TNoyauGraphique::FormMouseWheel(bool enAvant, int32_t x, int32_t y) {
  XSourisVd = x;
  YSourisVd = y;
  ZoomeSurPoint(x, y, FacteurMolette(enAvant, SensMolette()));
}

// Toggling clears any line started or kept.
void TNoyauGraphique::ActiveRegle() {
  DebutRegle = false;
  regleFermee_ = false;
  RegleActive = !RegleActive;
  FixeCurseur(RegleActive ? Curseur::Croix : Curseur::Normal);
  if (!RegleActive) Repeint();
}

// The moved drawing follows the cursor until fixed; otherwise a rubber line joins the last clicked
// point to the cursor when TraceDerPoint is set.
void TNoyauGraphique::TracePointeur(platform::Canvas& canvas) {
  if (!ObjetEnCours) return;
  const platform::CanvasPen sauve = canvas.Pen;
  // NotXor: drawing the same line twice gives the pixels back.
  canvas.Pen = {CouleurRegle, 1, platform::PenStyle::Solid, platform::PenMode::NotXor};
  if (DessinDeplTmp && !DessinDeplTmp->EstFixe) {
    DessinDeplTmp->Deplace(XSourisVd, YSourisVd);
    DessinDeplTmp->DessineObjet(canvas);
  } else if (TraceDerPoint && (!DessinDeplTmp || !DessinDeplTmp->DessinEnCours)) {
    const TPoint d = foundation::DessinVersEcran(DerPointClique);
    canvas.MoveTo(d.X, d.Y);
    canvas.LineTo(XSourisVd, YSourisVd);
  }
  canvas.Pen = sauve;
}

// Pen, brush and font are saved and given back, so the overlays leave the canvas as they found it.
void TNoyauGraphique::DessineSurcouches(platform::Canvas& canvas) {
  const platform::CanvasPen pen = canvas.Pen;
  const platform::CanvasBrush brush = canvas.Brush;
  const platform::CanvasFont font = canvas.Font;
  if (!CercleAccroche.Empty() && !FenetreEnCours && !BtnDroitBaisse && !RegleActive) {
    canvas.Pen = {CouleurCercle, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
    canvas.Brush.Style = platform::BrushStyle::Clear;
    // CercleAccroche ends one past the circle on the right and bottom, hence the -1.
    canvas.Ellipse(CercleAccroche.Left, CercleAccroche.Top, CercleAccroche.Right - 1, CercleAccroche.Bottom - 1);
  }
  if (FenetreEnCours) {
    canvas.Pen = {CouleurFenetreZoom, 1, platform::PenStyle::Dash, platform::PenMode::NotXor};
    canvas.Brush.Style = platform::BrushStyle::Clear;
    canvas.Rectangle(CoinFenetre1.X, CoinFenetre1.Y, CoinFenetre2.X, CoinFenetre2.Y);
  }
  // The ruler shows while drawn or after being closed, and is hidden during a right press.
  if (RegleActive && (DebutRegle || regleFermee_) && !BtnDroitBaisse) {
    const TPoint a = foundation::PtTopoVersEcran(PointDebutRegle);
    canvas.Pen = {CouleurRegle, 1, platform::PenStyle::Solid, platform::PenMode::NotXor};
    canvas.MoveTo(a.X, a.Y);
    canvas.LineTo(xRegle_, yRegle_);
    foundation::TPointTopo sol;
    foundation::EcranVersPtTopo({xRegle_, yRegle_}, sol);
    const std::string texte =
        TexteRegle(foundation::DistanceXY(PointDebutRegle, sol), foundation::AzimutXY(PointDebutRegle, sol));
    canvas.Font.Color = CouleurRegle;
    canvas.Brush.Style = platform::BrushStyle::Clear;
    const int32_t mx = (a.X + xRegle_) / 2, my = (a.Y + yRegle_) / 2;
    // The text is centred on the middle of the line.
    canvas.TextOut(mx - canvas.TextWidth(texte) / 2, my, texte);
  }
  if (DebutCadre) {
    const foundation::TRect r = foundation::RectDessinVersEcran(CadreSelect);
    canvas.Pen = {CouleurRegle, 1, platform::PenStyle::Dash, platform::PenMode::NotXor};
    canvas.Brush.Style = platform::BrushStyle::Clear;
    canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  }
  TracePointeur(canvas);
  canvas.Pen = pen;
  canvas.Brush = brush;
  canvas.Font = font;
}

// --- Editing ------------------------------------------------------------------------------------

void TNoyauGraphique::InitModif(drawing::TObjetDessin* o) {
  // ObjetEdite is cleared while the object is taken out and the view redrawn without it.
  ObjetEdite = nullptr;
  if (o && o->CalqueObjet) {
    // The object leaves its layer and is held in sortiDuCalque_ while edited; when taking it
    // fails, any object held before stays held.
    if (auto sorti = SortObjetDessin(o)) sortiDuCalque_ = std::move(sorti);
    RedessineVisu();
  }
  ObjetEdite = o;
  AfficheModif();
}

// Restores the layers-only picture from BmpUndo when the sizes match, then draws the edited object
// over it.
void TNoyauGraphique::AfficheModif() {
  platform::Canvas& bmp = *BmpDessin;
  if (BmpUndo->Width() == bmp.Width() && BmpUndo->Height() == bmp.Height()) {
    bmp.Copy = platform::CopyMode::SrcCopy;
    bmp.Draw(0, 0, *BmpUndo);
  }
  if (ObjetEdite && (ObjetEdite != DessinDeplTmp || (DessinDeplTmp && DessinDeplTmp->EstFixe)))
    ObjetEdite->DessineObjet(bmp);
  Repeint();
}

// The held object goes back to its layer when RetablirObjet is set and it has one; otherwise it is
// destroyed. An object not taken from a layer is only forgotten.
void TNoyauGraphique::FinModif(bool RetablirObjet) {
  if (ObjetEdite && sortiDuCalque_.get() == ObjetEdite) {
    drawing::TCalque* c = ObjetEdite->CalqueObjet;
    if (RetablirObjet && c)
      AjouteObjetDessin(c->NatureCalque, std::move(sortiDuCalque_));
    else
      sortiDuCalque_.reset();
  }
  ObjetEdite = nullptr;
}

// --- Scanned image ------------------------------------------------------------------------------

bool TNoyauGraphique::ChargeFichierTiff(const std::string& nom) {
  platform::BusyCursor sablier;
  std::string fichier = nom;
  // Falls back to the bare file name when the given path does not exist.
  if (!platform::FileExists(fichier)) fichier = platform::FileNameOf(fichier);
  platform::TChargeBitmap chargeur;
  TiffValide = chargeur.OuvreFichier(fichier) && chargeur.Image;
  if (TiffValide) {
    // The decoded pixels become the scanned image: no second full copy.
    ImageScan = std::move(*chargeur.Image).TakeFullBitmap(*BmpDessin);
    auto& v = foundation::ContexteFoundation().Vue;
    v.LargeurRaster = ImageScan->Width();
    v.HauteurRaster = ImageScan->Height();
  } else if (!chargeur.RefusSignale) {
    // One message: the loader's own (a depth, a size refused) says more.
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, "Impossible de charger le fichier " + nom);
  }
  return TiffValide;
}

// The image's area is whitened on the drawing bitmap, so its old pixels do not remain under the
// layers.
void TNoyauGraphique::DechargeImage() {
  if (!ImageScan) return;
  ImageScan.reset();
  // Shown under the layers as RedessineVisu draws it: its place white.
  if (BmpDessin && !AfficheCoupesVert && (drawing::ContexteDrawing().Dessin.Affichage.ToutDessiner || CalageNotes)) {
    platform::Canvas& bmp = *BmpDessin;
    bmp.Brush = {platform::kWhite, platform::BrushStyle::Solid};
    bmp.FillRect(RectImageScan(bmp));
  }
}

// --- Layers -------------------------------------------------------------------------------------

drawing::TObjetDessin* TNoyauGraphique::AjouteObjetDessin(TypeObjetDessin k,
                                                         std::unique_ptr<drawing::TObjetDessin> o) {
  // enPhase is read before the add, because adding changes the layer.
  drawing::TCalque& c = LeCalque(k);
  TIndexCalque& index = index_[static_cast<size_t>(k)];
  const bool enPhase = index.EnPhase(c);
  drawing::TObjetDessin* ajoute = Calques.AjouteObjetDessin(k, std::move(o));
  index.Ajoute(c, ajoute, enPhase);
  return ajoute;
}

void TNoyauGraphique::EnleveObjetDessin(drawing::TCalque& calque) {
  // Removes the layer's last object; an empty layer is left alone.
  if (calque.NombreObjets() == 0) return;
  SupprimeObjetDessin(calque.UnObjetDessin(calque.NombreObjets() - 1));
}

// The taken object is discarded, which destroys it.
void TNoyauGraphique::SupprimeObjetDessin(drawing::TObjetDessin* o) { SortObjetDessin(o); }

// Removes a set of objects in one pass per layer, compared by address: nulls and duplicates in the
// list do no harm, and each affected layer is marked modified once.
void TNoyauGraphique::SupprimeObjetsDessin(const std::vector<drawing::TObjetDessin*>& objets) {
  const std::unordered_set<const drawing::TObjetDessin*> partants(objets.begin(), objets.end());
  std::vector<drawing::TCalque*> calques;
  for (const drawing::TObjetDessin* o : objets)
    if (o && o->CalqueObjet && std::find(calques.begin(), calques.end(), o->CalqueObjet) == calques.end())
      calques.push_back(o->CalqueObjet);
  std::vector<const drawing::TObjetDessin*> sortis;
  for (drawing::TCalque* c : calques) {
    TIndexCalque& index = index_[static_cast<size_t>(c->NatureCalque)];
    const bool enPhase = index.EnPhase(*c);
    sortis.clear();
    std::erase_if(c->ObjetsDessines, [&](const auto& p) {
      if (!partants.contains(p.get())) return false;
      sortis.push_back(p.get());
      return true;
    });
    c->Modifie();
    // The pointers are only keys of the index: the objects are gone.
    for (const drawing::TObjetDessin* o : sortis) index.Retire(*c, o, enPhase);
  }
}

// Hands back ownership; null when the object is null, has no layer or is not in its layer's list.
std::unique_ptr<drawing::TObjetDessin> TNoyauGraphique::SortObjetDessin(drawing::TObjetDessin* o) {
  drawing::TCalque* c = o ? o->CalqueObjet : nullptr;
  if (!c) return nullptr;
  auto& liste = c->ObjetsDessines;
  const auto it = std::find_if(liste.begin(), liste.end(), [o](const auto& p) { return p.get() == o; });
  if (it == liste.end()) return nullptr;
  TIndexCalque& index = index_[static_cast<size_t>(c->NatureCalque)];
  // Read before the list changes, as in AjouteObjetDessin.
  const bool enPhase = index.EnPhase(*c);
  std::unique_ptr<drawing::TObjetDessin> sorti = std::move(*it);
  liste.erase(it);
  c->Modifie();
  index.Retire(*c, o, enPhase);
  return sorti;
}

void TNoyauGraphique::ObjetDeplace(drawing::TObjetDessin* o) {
  if (o && o->CalqueObjet) index_[static_cast<size_t>(o->CalqueObjet->NatureCalque)].Deplace(*o->CalqueObjet, o);
}

// Brings the index in step with the layer before any query.
TIndexCalque& TNoyauGraphique::IndexAccorde(TypeObjetDessin k) {
  TIndexCalque& index = index_[static_cast<size_t>(k)];
  index.Accorde(LeCalque(k));
  return index;
}

void TNoyauGraphique::ObjetsDansZone(TypeObjetDessin k, const TBoite& zone, bool remplis,
                                     std::vector<drawing::TObjetDessin*>& sortie) {
  IndexAccorde(k).Candidats(zone, remplis, sortie);
}

void TNoyauGraphique::ClearCalques() {
  AnnonceVidageCalques();
  Calques.ClearCalques();
  OublieObjetsCalques();
  drawing::ContexteDrawing().Dessin.CompteurObjets = 0;
}

void TNoyauGraphique::OublieObjetsCalques() {
  const drawing::TObjetDessin* sorti = sortiDuCalque_.get();
  PageSelectee = nullptr;
  ResultatProche = drawing::TInfoObjet{};
  if (ObjetEdite != sorti) ObjetEdite = nullptr;
  if (DessinDeplTmp && DessinDeplTmp != sorti) DessinDeplTmp = nullptr;
}

void TNoyauGraphique::SelectCadreCalque(TypeObjetDessin k, std::vector<drawing::TObjetDessin*>& liste,
                                        const foundation::TRect& r) {
  if (!ObjetsAffichables[k]) return;
  // The frames of sections and offset parts are few: the layer's own scan.
  if (k == odCoupes || k == odEcarts) {
    Calques.LeCalque(k).SelectCadre(liste, r);
    return;
  }
  // The layer's scan on the objects near the frame: an object is caught by
  // a point's square of 5 units, which its box holds.
  std::vector<drawing::TObjetDessin*> proches;
  ObjetsDansZone(k, TBoite{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                           std::max(r.Top, r.Bottom)},
                 true, proches);
  std::vector<drawing::TObjetDessin*> resultat;
  std::vector<drawing::TObjetDessin*> remplis;
  foundation::TRect inter;
  for (drawing::TObjetDessin* o : proches) {
    if (o->EstRemplissage()) remplis.push_back(o);
    // Offset frames are selected on their box alone; basic drawings need one of their points'
    // boxes in the frame; other objects are not selected here.
    if (!o->EstAffiche || !foundation::IntersectionRectY(inter, o->EnvelRect, r)) continue;
    if (o->EstCadreEcart()) {
      o->Selecte = true;
    } else if (auto* b = dynamic_cast<drawing::TDessinBasique*>(o)) {
      for (const drawing::TPointDeBase& p : b->PointsList)
        if (foundation::IntersectionRectY(inter, p.EnvelRect, r)) {
          b->Selecte = true;
          break;
        }
    } else {
      continue;
    }
    if (o->Selecte) resultat.push_back(o);
  }
  // Sets only where there is something to look up: the fills, a list
  // already holding objects.
  std::unordered_set<const drawing::TObjetDessin*> pris;
  if (!remplis.empty()) pris.insert(resultat.begin(), resultat.end());
  // A fill is picked when its border is selected, not by its box; pris keeps it from being listed
  // twice.
  for (drawing::TObjetDessin* o : remplis) {
    if (!o->EstAffiche || !o->BordureSelectee()) continue;
    o->Selecte = true;
    if (pris.insert(o).second) resultat.push_back(o);
  }
  // An empty list takes the result as it is; otherwise only new objects are appended, keeping the
  // list's order.
  if (liste.empty()) {
    liste = std::move(resultat);
    return;
  }
  std::unordered_set<const drawing::TObjetDessin*> deja(liste.begin(), liste.end());
  for (drawing::TObjetDessin* o : resultat)
    if (deja.insert(o).second) liste.push_back(o);
}

void TNoyauGraphique::CreeDessin(drawing::TListeDonneesDessin& dessin, int32_t echelle) {
  drawing::CreeDessin(Calques, dessin, echelle);
}

void TNoyauGraphique::CreeDessinFdp(drawing::TListeDonneesDessin& dessin, TypeObjetDessin calque) {
  drawing::CreeDessinFdp(Calques, dessin, calque);
}

// --- Kind tables --------------------------------------------------------------------------------

void TNoyauGraphique::SetAffichable(TListeObjetDessin e) {
  // DerivePlansAffichables follows every change of the displayed kinds.
  ObjetsAffichables = TableDEnsemble(e);
  DerivePlansAffichables(ObjetsAffichables);
}

// Bit k of e stands for kind k: e = 0b101 sets kinds 0 and 2.
void TNoyauGraphique::RendAffichable(TListeObjetDessin e) {
  for (int k = 0; k < drawing::NombreTypesObjetDessin; ++k)
    if ((e >> k) & 1u) ObjetsAffichables.Types[static_cast<size_t>(k)] = true;
  DerivePlansAffichables(ObjetsAffichables);
}

void TNoyauGraphique::RendNonAffiche(TListeObjetDessin e) {
  for (int k = 0; k < drawing::NombreTypesObjetDessin; ++k)
    if ((e >> k) & 1u) ObjetsAffichables.Types[static_cast<size_t>(k)] = false;
  DerivePlansAffichables(ObjetsAffichables);
}

void TNoyauGraphique::SetSelectable(TListeObjetDessin e) { ObjetsSelectionnables = TableDEnsemble(e); }

// The current table is pushed so RestoreSelectable can bring it back; calls may nest.
void TNoyauGraphique::RendSelectable(TListeObjetDessin e) {
  SauveSelectables.push_back(ObjetsSelectionnables);
  ObjetsSelectionnables = TableDEnsemble(e);
}

void TNoyauGraphique::RestoreSelectable() {
  // A restore with nothing saved does nothing.
  if (SauveSelectables.empty()) return;
  ObjetsSelectionnables = SauveSelectables.back();
  SauveSelectables.pop_back();
}

// --- Picking ------------------------------------------------------------------------------------

namespace {

// One object of a layer weighed against the nearest so far, as a scan of
// the layers weighs them.
void Pese(drawing::TObjetDessin* o, TypeObjetDessin nature, int32_t x, int32_t y, drawing::TInfoObjet& r) {
  // A distance of -1 means none found. A frame under the point replaces the result
  // unconditionally, so the last such frame seen wins.
  if (!o->EstAffiche) return;
  if (nature == odCoupes || nature == odEcarts) {
    // A frame under the point wins at distance 0 over any line found.
    auto* cadre = dynamic_cast<drawing::TDessinRectDepl*>(o);
    if (!cadre || !cadre->EstSousCurseur(x, y)) return;
    r = drawing::TInfoObjet{};
    r.D = 0;
    r.ObjetProche = o;
    r.NatureObjet = nature;
    return;
  }
  // Fills are never picked by distance.
  if (o->EstRemplissage()) return;
  drawing::TInfoObjet candidat;
  candidat.D = -1;
  o->DistanceObjet(x, y, candidat);
  if (candidat.D < 0) return;
  // Only a strictly closer object replaces the nearest, so of equally near ones the first seen
  // stays.
  if (r.D == -1 || candidat.D < r.D) {
    r = candidat;
    r.ObjetProche = o;
    r.NatureObjet = nature;
  }
}

void Aucun(drawing::TInfoObjet& r) {
  r = drawing::TInfoObjet{};
  r.D = -1;
  r.ObjetProche = nullptr;
}

void CadreADistanceNulle(drawing::TInfoObjet& r) {
  if (r.ObjetProche && (r.NatureObjet == odCoupes || r.NatureObjet == odEcarts)) r.D = 0;
}

}  // namespace

// Scans every object of every selectable layer from odCompos to odDessinSVG, without the index.
void TNoyauGraphique::ChercheObjetProcheParcours(int32_t x, int32_t y, drawing::TInfoObjet& r) {
  Aucun(r);
  for (int k = static_cast<int>(odCompos); k <= static_cast<int>(odDessinSVG); ++k) {
    const auto nature = static_cast<TypeObjetDessin>(k);
    if (!ObjetsSelectionnables[nature]) continue;
    for (const auto& o : Calques.LeCalque(nature).ObjetsDessines) Pese(o.get(), nature, x, y, r);
  }
  CadreADistanceNulle(r);
}

// Returns whether the square held the whole extent of every indexed layer searched, in which case
// nothing was left outside it.
bool TNoyauGraphique::ChercheDansCarre(int32_t x, int32_t y, double rayon, drawing::TInfoObjet& r) {
  Aucun(r);
  const TPoint p = foundation::EcranVersDessin({x, y});
  const TBoite carre = TBoite::Autour(p.X, p.Y, rayon);
  bool tout = true;
  for (int k = static_cast<int>(odCompos); k <= static_cast<int>(odDessinSVG); ++k) {
    const auto nature = static_cast<TypeObjetDessin>(k);
    if (!ObjetsSelectionnables[nature]) continue;
    if (nature == odCoupes || nature == odEcarts) {
      for (const auto& o : Calques.LeCalque(nature).ObjetsDessines) Pese(o.get(), nature, x, y, r);
      continue;
    }
    TIndexCalque& index = IndexAccorde(nature);
    // One layer reaching past the square makes the result false.
    tout = tout && carre.Contient(index.Etendue());
    index.Candidats(carre, false, candidats_);
    for (drawing::TObjetDessin* o : candidats_) Pese(o, nature, x, y, r);
  }
  CadreADistanceNulle(r);
  return tout;
}

void TNoyauGraphique::ChercheObjetProche(int32_t x, int32_t y, drawing::TInfoObjet& r) {
  // An object outside the square is farther than its side's half: once the
  // nearest found is within it, nothing outside beats or ties it.  The
  // square grows fourfold while it finds nothing, and to the distance of
  // the nearest found when that one lies beyond it: one more pass then.
  double rayon = std::max(RayonAccrocheLoc(), 1000.0);
  while (!ChercheDansCarre(x, y, rayon, r) && !(r.ObjetProche && r.D <= rayon))
    rayon = r.ObjetProche ? std::max(r.D, rayon) : rayon * 4;
}

// Searches one square; a nearest beyond the radius, found in a corner of the square, counts as
// none.
void TNoyauGraphique::ChercheObjetProcheDans(int32_t x, int32_t y, double rayon, drawing::TInfoObjet& r) {
  ChercheDansCarre(x, y, rayon, r);
  if (r.ObjetProche && r.D > rayon) Aucun(r);
}

bool TNoyauGraphique::ClickDansRayon() {
  ChercheObjetProcheDans(XSouris, YSouris, RayonAccrocheLoc(), ResultatProche);
  // A hit must be strictly within the radius; a distance equal to it is not one.
  return ResultatProche.D > -1 && ResultatProche.D < RayonAccrocheLoc();
}

const drawing::TPointCompo* TNoyauGraphique::CompoProche(int32_t x, int32_t y, double rayon) {
  const TPoint p = foundation::EcranVersDessin({x, y});
  ObjetsDansZone(odCompos, TBoite::Autour(p.X, p.Y, rayon), false, candidats_);
  // In the layer's order: the nearest within the radius, the last of
  // equally near ones.
  const drawing::TPointCompo* trouve = nullptr;
  double plusPetite = -1;
  // plusPetite follows the nearest candidate seen so far, in layer order; a candidate farther than
  // it is skipped, and one beyond the radius only moves plusPetite.
  for (drawing::TObjetDessin* o : candidats_) {
    drawing::TInfoObjet info;
    o->DistanceObjet(x, y, info);
    if (info.D < 0 || (plusPetite >= 0 && info.D > plusPetite)) continue;
    plusPetite = info.D;
    if (info.D > rayon) continue;
    if (const auto* compo = dynamic_cast<const drawing::TPointCompo*>(o)) trouve = compo;
  }
  return trouve;
}

// Sets the rubber line's start and turns the line on.
void TNoyauGraphique::InitFilAlaPatte(int32_t x, int32_t y) {
  DerPointClique = {x, y};
  TraceDerPoint = true;
}

}  // namespace views
