/*
 * The layout editor's display objects for title blocks, the north arrow, the scale bar and
 * vertical scales, each keeping its corners in layout units and converting them with MepVersEcran
 * and EcranVersMep. AjoutePointsCadre builds an object's frame, usually by drawing or measuring
 * its symbol or text on the given canvas and reading back the size it reports. DessineCetObjet
 * then draws the object from its rounded PtCentre. The scale bar shares one process-wide symbol,
 * so each bar writes its length and coefficient into it before every drawing. On a vertical scale,
 * TesteCapture must run before ModifLongueur, which acts only on the end that TesteCapture
 * flagged.
 */
#include "views/dessins_mep.h"

#include <algorithm>
#include <cmath>

#include "drawing/contexte_dessin.h"
#include "drawing/contexte_motifs.h"
#include "drawing/def_symbole.h"
#include "drawing/style_canvas.h"
#include "drawing/symbole.h"
#include "foundation/arrondi.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"

namespace views {

using drawing::GardeValeur;
using foundation::Arrondi;
using foundation::TPoint;
using platform::Canvas;

namespace {

// The scale-bar symbol's rows: the bar is 100 of its 2530 units high.
constexpr double HauteurBarreSymbole = 100.0 / 2530;

// Left of the vertical scale's line from its frame's origin, and the end
// zones' half-width and height, layout units.
constexpr int32_t DecalageEchelleV = 30 * UnitesMep;
// Each end zone reaches this far either side of the frame's middle, so it is 60 preview pixels
// wide in layout units.
constexpr int32_t DemiLargeurZone = 30 * UnitesMep;
// Zones run this far into the frame from each end; a scale shorter than twice this length has
// overlapping zones.
constexpr int32_t HauteurZone = 90 * UnitesMep;

}  // namespace

// --- Title blocks -------------------------------------------------------------------------

TDessinCartouche::TDessinCartouche(TCartouche* UnCartouche)
    : TObjetDessinMEP(nullptr, UnCartouche),
      UnVisuRtf(std::make_unique<TVisuRTF>(UnCartouche != nullptr ? UnCartouche->Lignes : std::vector<std::string>{},
                                           false)) {}

// Corner 0 is the anchor. The block then goes right by its width and up by its height.
void TDessinCartouche::AjoutePointsCadre(int32_t Xs, int32_t Ys, Canvas& ACanvas) {
  PointsList.clear();
  int32_t l = 0, h = 0;
  // If the viewer is missing or cannot measure, l and h stay 0 and all four corners fall on the
  // anchor.
  if (UnVisuRtf != nullptr && UnVisuRtf->CalculeDimRTF(ACanvas)) {
    l = UnVisuRtf->LongMax;
    h = UnVisuRtf->HTexte;
  }
  // Screen y grows downward, so Ys - h puts the top corners h pixels above the anchor.
  AjouteCoinEcran(Xs, Ys);
  AjouteCoinEcran(Xs + l, Ys);
  AjouteCoinEcran(Xs + l, Ys - h);
  AjouteCoinEcran(Xs, Ys - h);
}

// The item and the viewer both take the new lines before the object is placed again, so the new
// frame is measured on the new text.
void TDessinCartouche::ChangeTexte(const std::vector<std::string>& NouveauTexte) {
  if (TCartouche* c = Cartouche()) c->Lignes = NouveauTexte;
  UnVisuRtf = std::make_unique<TVisuRTF>(NouveauTexte, false);
  // Corner 0 is the anchor. An object with no corners yet is placed at its screen centre instead.
  const TPoint e = PointsList.empty() ? CentreEcran() : MepVersEcran(PointsList[0].XLoc, PointsList[0].YLoc);
  InitObjet(e.X, e.Y);
}

// If DessineTexte returns true, the text itself was drawn. Otherwise it cannot be drawn at this
// zoom, and its rebuilt extent is filled with the lime cross hatch instead.
void TDessinCartouche::DessineCetObjet(Canvas& ACanvas) {
  if (!ADesLignes()) return;
  if (EstFixe) {
    const TPoint a = CentreEcran();
    if (UnVisuRtf->DessineTexte(ACanvas, a.X, a.Y)) return;
    RefaitCadre(ACanvas);
    TraceContour(ACanvas, CouleurVertMep, 2, platform::PenStyle::Solid,
                 {CouleurCitronMep, platform::BrushStyle::DiagCross});
  } else {
    RefaitCadre(ACanvas);
    TraceContour(ACanvas, CouleurMagentaMep, 2);
  }
}

// --- North arrow ------------------------------------------------------------------------------

TDessinFlecheN::TDessinFlecheN(TFlecheN* vFlecheN) : TObjetDessinMEP(nullptr, vFlecheN) {
  // A null item keeps the defaults: SymboleFleche stays null, and every drawing and frame method
  // then returns early or gives a collapsed frame.
  if (vFlecheN == nullptr) return;
  Long = vFlecheN->Hauteur;
  SymboleFleche = vFlecheN->FlecheSymb;
  // The symbol's extremities are computed once here, before any drawing uses them.
  if (SymboleFleche != nullptr) SymboleFleche->CalculeExtremites();
  // Fills both SauveTexte and TexteFleche from the item. DessineCetObjet redoes this when
  // ModifTexte is set.
  vFlecheN->CreeTexteFlecheN(SauveTexte, TexteFleche);
}

// Hauteur is read before the base placing and written back after it, so the arrow's length
// survives whatever the base InitObjet stores in the item.
void TDessinFlecheN::InitObjet(int32_t Xs, int32_t Ys) {
  TFlecheN* f = FlecheN();
  const int32_t hauteur = f != nullptr ? f->Hauteur : 0;
  TObjetDessinMEP::InitObjet(Xs, Ys);
  if (f != nullptr) f->Hauteur = hauteur;
}

void TDessinFlecheN::DessineSymboleFleche(const TPoint& Pied, Canvas& ACanvas) {
  if (SymboleFleche == nullptr) return;
  const TPoint e = MepVersEcran(Pied.X, Pied.Y);
  // A symbol that draws no element leaves its box on the foot.
  SymboleFleche->RectSymb = {e.X, e.Y, e.X, e.Y};
  // Until the end of this function, the symbol shows TexteFleche instead of its own text.
  GardeValeur<std::string> texte(SymboleFleche->TexteSymbol, TexteFleche);
  // The tip stands Long preview pixels above the foot in layout units and is bounded to layout
  // range. For example, with Long 50 the tip is 50 * UnitesMep above the foot.
  const TPoint pointe{Pied.X, BorneMep(Pied.Y + Long * UnitesMep)};
  SymboleFleche->DessineSymbole(foundation::PtTopoXY(Pied.X, Pied.Y), foundation::PtTopoXY(pointe.X, pointe.Y),
                                ACanvas);
}

void TDessinFlecheN::AjoutePointsCadre(int32_t Xs, int32_t Ys, Canvas& ACanvas) {
  // An existing corner 0 is the foot, so rebuilding the frame keeps the arrow in place. Only a
  // first placing takes the cursor.
  const TPoint pied = PointsList.empty() ? EcranVersMep(Xs, Ys) : PointsList[0].PointLoc();
  PointsList.clear();
  if (SymboleFleche == nullptr) {
    // Without a symbol there is nothing to measure, so the frame collapses onto the foot.
    for (int i = 0; i < 4; ++i) AjoutePointLoc(pied.X, pied.Y);
    return;
  }
  // Drawing fills RectSymb, which the corners below read. It is on screen, hence AjouteCoinEcran.
  DessineSymboleFleche(pied, ACanvas);
  const foundation::TRect r = SymboleFleche->RectSymb;
  AjouteCoinEcran(r.Left, r.Bottom);
  AjouteCoinEcran(r.Left, r.Top);
  AjouteCoinEcran(r.Right, r.Top);
  AjouteCoinEcran(r.Right, r.Bottom);
}

void TDessinFlecheN::Dimension(bool Sens) {
  TObjetDessinMEP::Dimension(Sens);
  // The base call has changed Long by one notch (for example 50 to 55), and the rounded value
  // becomes the item's Hauteur before the frame is rebuilt at the centre.
  if (TFlecheN* f = FlecheN()) f->Hauteur = Arrondi(Long);
  const TPoint e = CentreEcran();
  InitObjet(e.X, e.Y);
}

void TDessinFlecheN::DessineCetObjet(Canvas& ACanvas) {
  if (SymboleFleche == nullptr) return;
  // The text is rebuilt once, on the first drawing after ModifTexte is set.
  if (ModifTexte) {
    if (const TFlecheN* f = FlecheN()) f->CreeTexteFlecheN(SauveTexte, TexteFleche);
    ModifTexte = false;
  }
  DessineSymboleFleche({Arrondi(PtCentre.X), Arrondi(PtCentre.Y)}, ACanvas);
  // RectSymb holds the extent of the symbol just drawn, so the selection box matches this drawing.
  if (Selecte) {
    const foundation::TRect r = SymboleFleche->RectSymb;
    ACanvas.Pen = {CouleurGrisClairMep, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
    ACanvas.Brush.Style = platform::BrushStyle::Clear;
    ACanvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  }
}

// --- Scale bar ---------------------------------------------------------------------------------

TDessinEchelle::TDessinEchelle(TObjetGraphique* vObjetGraph, int32_t vLongEchelle, int32_t vEchelle)
    : TObjetDessinMEP(nullptr, vObjetGraph), symbole_(drawing::Motifs().SymboleEchelle.get()) {
  FixeLongueur(vLongEchelle, vEchelle);
}

// Takes the length first, then the scale, which is the reverse order from RectifLongueur.
void TDessinEchelle::FixeLongueur(int32_t vLongEchelle, int32_t vEchelle) {
  // The editor shows the page in dots of the layouts' resolution.
  const TMesureBarreEchelle b = MesureBarreEchelle(
      vLongEchelle, vEchelle, foundation::PointsParMetre(foundation::ResolutionMiseEnPage));
  // These three values come from one measurement, so the bar's length, coefficient and pixel count
  // stay consistent.
  LongueurEchelle = b.LongueurEchelle;
  CoeffEchelle = b.CoeffEchelle;
  CEch = b.Points;
}

void TDessinEchelle::DessineBarre(const TPoint& Ancre, Canvas& ACanvas) {
  if (symbole_ == nullptr) return;
  // The symbol is shared, so this bar's values are written before each drawing. Larg and Haut are
  // zeroed so that after the draw they hold this bar's size only.
  symbole_->LongueurEchelle = LongueurEchelle;
  symbole_->CoeffEchelle = CoeffEchelle;
  symbole_->Larg = symbole_->Haut = 0;
  // On screen the symbol draws its checkerboard down from its start: the
  // start is the bar's height above the anchor.
  const double e = foundation::ContexteFoundation().Vue.EchelleVue;
  // The bar's height on screen. For example, with CEch 200 and EchelleVue 1: 200 * 100 / 2530 ≈
  // 7.9, which rounds to 8 pixels.
  const int32_t hauteur = Arrondi(Arrondi(CEch * e) * HauteurBarreSymbole);
  // The height is divided by the scale to get back to preview pixels, then converted to layout
  // units. A scale of 0 starts the symbol at the anchor and avoids dividing by zero.
  const double y = Ancre.Y + (e > 0 ? hauteur / e * UnitesMep : 0);
  symbole_->DessineSymbole(foundation::PtTopoXY(Ancre.X, y),
                           foundation::PtTopoXY(Ancre.X + static_cast<double>(CEch) * UnitesMep, y), ACanvas);
}

void TDessinEchelle::AjoutePointsCadre(int32_t Xs, int32_t Ys, Canvas& ACanvas) {
  const TPoint ancre = PointsList.empty() ? EcranVersMep(Xs, Ys) : PointsList[0].PointLoc();
  // Only corner 0, the anchor, is kept. It is added when absent, and the three corners below
  // follow it.
  PointsList.resize(std::min<size_t>(PointsList.size(), 1));
  if (PointsList.empty()) AjoutePointLoc(ancre.X, ancre.Y);
  DessineBarre(ancre, ACanvas);
  // Larg and Haut are the values the symbol set during the draw just made, or 0 without a symbol.
  const int32_t l = symbole_ != nullptr ? symbole_->Larg : 0, h = symbole_ != nullptr ? symbole_->Haut : 0;
  AjouteCoinEcran(Xs, Ys - h);
  AjouteCoinEcran(Xs + l, Ys - h);
  AjouteCoinEcran(Xs + l, Ys);
}

void TDessinEchelle::RectifLongueur(int32_t vEchelle, int32_t nLong) {
  FixeLongueur(nLong, vEchelle);
  // A throwaway 1 x 1 canvas, used only so RefaitCadre can measure. If the factory returns null,
  // the frame is not rebuilt.
  std::unique_ptr<Canvas> brouillon = platform::CanvasFactory::Current().CreateBitmap(1, 1);
  if (brouillon != nullptr) RefaitCadre(*brouillon);
}

void TDessinEchelle::DessineCetObjet(Canvas& ACanvas) {
  DessineBarre({Arrondi(PtCentre.X), Arrondi(PtCentre.Y)}, ACanvas);
}

// --- Vertical scales ---------------------------------------------------------------------------

TDessinEchelleV::TDessinEchelleV(TEchelleVert* vObjetGraph)
    : TObjetDessinMEP(nullptr, vObjetGraph), UnSymbEchV(std::make_unique<tEchelleVSymb>(vObjetGraph)) {
  // A vertical scale starts fixed, unlike the objects that are placed by dragging.
  EstFixe = true;
}

int32_t TDessinEchelleV::LongueurMin() const {
  const TEchelleVert* e = EchelleV();
  // The owner list's LMin, or 0 with no item or no list, in which case any positive length passes
  // ModifLongueur.
  return e != nullptr && e->ListeProprio != nullptr ? e->ListeProprio->LMin : 0;
}

void TDessinEchelleV::AjoutePointsCadre(int32_t Xs, int32_t Ys, Canvas& ACanvas) {
  const TPoint p = EcranVersMep(Xs, Ys);
  PointsList.clear();
  // Corner order: 0 anchor (lower left), 1 upper left, 2 upper right, 3 lower right, in layout
  // units with y up.
  AjoutePointLoc(p.X, p.Y);
  const TEchelleVert* e = EchelleV();
  // Sizes read from a file may be anything: the corners stay in layout space.
  const double L = e != nullptr ? static_cast<double>(e->Longueur) * UnitesMep : 0;
  const double W = e != nullptr ? static_cast<double>(e->Largeur) * UnitesMep : 0;
  UnSymbEchV->DessineSymbole(foundation::PtTopoXY(p.X, p.Y), foundation::PtTopoXY(p.X, p.Y + L), ACanvas);
  const int32_t haut = BorneMep(p.Y + L), droite = BorneMep(p.X + W);
  AjoutePointLoc(p.X, haut);
  AjoutePointLoc(droite, haut);
  AjoutePointLoc(droite, p.Y);
  // View points first, then the end zones from the new corners, so TesteCapture sees this frame.
  CalculPointsVue();
  CalculeZonesCapture();
}

void TDessinEchelleV::CalculeZonesCapture() {
  if (PointsList.size() < 4) return;
  // xm is the frame's horizontal middle. For example, corners at x 0 and 100 give xm 50, and the
  // zones span 50 ± DemiLargeurZone.
  const double xm = Arrondi((static_cast<double>(PointsList[0].XLoc) + PointsList[3].XLoc) / 2);
  const double bas = PointsList[0].YLoc, haut = PointsList[1].YLoc;
  const int32_t gauche = BorneMep(xm - DemiLargeurZone), droite = BorneMep(xm + DemiLargeurZone);
  // The bottom zone rises HauteurZone from the lower edge, and the top zone hangs HauteurZone from
  // the upper edge. Top stays above Bottom.
  RectCaptBas = {gauche, BorneMep(bas + HauteurZone), droite, BorneMep(bas)};
  RectCaptHt = {gauche, BorneMep(haut), droite, BorneMep(haut - HauteurZone)};
}

void TDessinEchelleV::TesteCapture(int32_t Xs, int32_t Ys) {
  const TPoint c = EcranVersMep(Xs, Ys);
  const auto dedans = [&](const foundation::TRect& r) {
    // Strict bounds, so a cursor exactly on a zone's edge captures nothing. Where the zones
    // overlap, both flags can be set.
    return r.Left < c.X && c.X < r.Right && r.Bottom < c.Y && c.Y < r.Top;
  };
  CaptureHaut = dedans(RectCaptHt);
  CaptureBas = dedans(RectCaptBas);
}

void TDessinEchelleV::ModifLongueur(int32_t Xs, int32_t Ys) {
  TEchelleVert* e = EchelleV();
  if (e == nullptr || PointsList.size() < 4) return;
  const TPoint c = EcranVersMep(Xs, Ys);
  const int32_t lMin = LongueurMin();
  if (CaptureHaut) {
    // Length from the bottom edge (corner 0) up to the cursor. For example, bottom at 0 and cursor
    // at 120 * UnitesMep give L 120.
    const int32_t L = Arrondi((static_cast<double>(c.Y) - PointsList[0].YLoc) / UnitesMep);
    // A length at or below LMin is refused, and corners and item stay as they were.
    if (L > lMin) {
      e->Longueur = L;
      const int32_t y = BorneMep(PointsList[0].YLoc + static_cast<double>(L) * UnitesMep);
      PointsList[1].FixePosition(PointsList[1].XLoc, y);
      PointsList[2].FixePosition(PointsList[2].XLoc, y);
    }
    // Runs even when the length is refused, so the view points always match the corners.
    CalculPointsVue();
  }
  if (CaptureBas) {
    // Length from the top edge (corner 1) down to the cursor. The top stays put and the bottom
    // follows.
    const int32_t L = Arrondi((static_cast<double>(PointsList[1].YLoc) - c.Y) / UnitesMep);
    if (L > lMin) {
      e->Longueur = L;
      const int32_t y = BorneMep(PointsList[1].YLoc - static_cast<double>(L) * UnitesMep);
      PointsList[0].FixePosition(PointsList[0].XLoc, y);
      PointsList[3].FixePosition(PointsList[3].XLoc, y);
      // The anchor is the lower left corner, so PtCentre follows corner 0 when the bottom end
      // moves.
      PtCentre = foundation::PtTopoXY(PointsList[0].XLoc, y);
    }
    CalculPointsVue();
  }
  // The zones follow the moved corners before the next TesteCapture.
  CalculeZonesCapture();
}

void TDessinEchelleV::DessineCetObjet(Canvas& ACanvas) {
  const TEchelleVert* e = EchelleV();
  if (e == nullptr) return;
  // The symbol is drawn DecalageEchelleV to the right of the anchor. The top comes from the item's
  // Longueur, not from the corners.
  const double x = PtCentre.X + DecalageEchelleV;
  const double haut = PtCentre.Y + static_cast<double>(e->Longueur) * UnitesMep;
  UnSymbEchV->DessineSymbole(foundation::PtTopoXY(x, PtCentre.Y), foundation::PtTopoXY(x, haut), ACanvas);
  // Recomputed at every drawing, so the zones track any corner change made since the last one.
  CalculeZonesCapture();
  if (CaptureActive && EstFixe) {
    ACanvas.Pen = {CouleurRougeMep, 2, platform::PenStyle::Solid, platform::PenMode::Copy};
    ACanvas.Brush.Style = platform::BrushStyle::Clear;
    for (const foundation::TRect& r : {RectCaptHt, RectCaptBas}) {
      // Left and Top map to one screen corner and Right and Bottom to the other, so the outline
      // matches the zone.
      const TPoint a = MepVersEcran(r.Left, r.Top), b = MepVersEcran(r.Right, r.Bottom);
      ACanvas.Rectangle(a.X, a.Y, b.X, b.Y);
    }
  }
}

}  // namespace views
