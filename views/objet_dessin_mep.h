#pragma once
// The base of the layout editor's display objects: one movable framed
// rectangle per sheet item of a layout (title block, north arrow, scale bar,
// vertical scale, raster image, legend, mask), drawn over the preview of the
// layout's first page.
//
// Layout space is the page at the layouts' resolution
// (foundation::ResolutionMiseEnPage, 1200 dots per inch): one such dot is one
// ground unit of the editor's view, so a position is stored in thousandths
// of a dot (UnitesMep per dot), X to the right and Y upward, and the sizes
// the items keep in pixels are such dots.  The editor shows the preview of
// page 1, made at the printer's resolution, stretched to that page; the page
// renderer converts to the printer's dots.  Screen pixels and layout units
// are converted by the shared view transform (EcranVersDessin,
// XYDessinVersEcran).
#include <cstdint>

#include "drawing/deplacable.h"
#include "platform/canvas.h"
#include "views/objets_mise_en_page.h"

namespace views {

// Layout units per preview pixel.
inline constexpr int32_t UnitesMep = 1000;

// Layout space is bounded to +- LimiteMep (two million preview pixels, far
// beyond any page), so that sizes read from a file cannot carry a corner out
// of the 32-bit drawing units; BorneMep rounds a position into it.
inline constexpr int32_t LimiteMep = 2'000'000'000;
int32_t BorneMep(double v);

// The colours of the display objects (Windows colour values).
inline constexpr platform::Colour CouleurVertMep = 0x008000;
inline constexpr platform::Colour CouleurCitronMep = 0x00FF00;
inline constexpr platform::Colour CouleurMagentaMep = 0xFF00FF;
inline constexpr platform::Colour CouleurRougeMep = 0x0000FF;
inline constexpr platform::Colour CouleurGrisClairMep = 0xC0C0C0;

// A screen pixel in layout units, and back.
foundation::TPoint EcranVersMep(int32_t Xs, int32_t Ys);
foundation::TPoint MepVersEcran(int32_t X, int32_t Y);

// The scale bar of a layout: its length in metres, its coefficient (the
// bar's share of a tenth of the scale, which keeps its figures one size) and
// its length in dots at the dots per metre given (the printer's, or the
// layouts' resolution in the editor).
struct TMesureBarreEchelle {
  double LongueurEchelle = 0;
  double CoeffEchelle = 1;
  int32_t Points = 0;
};

// The bar's length in dots from the print transform: CoeffEchelle / 10 x
// CoeffPrn (a tenth of the scale's metres printed at the printer's dots per
// paper metre; 2362 dots at 600 dpi).  The editor and the page renderer both
// take it from here, so the bar is its metres at the print scale on any
// printer.
int32_t LongueurBarrePoints(double CoeffEchelle, double CoeffPrn);

// Length in metres (-1: round(Echelle / 10)), CoeffEchelle := length x 10 /
// Echelle and the dots of LongueurBarrePoints; a scale below 1 counts as 1.
TMesureBarreEchelle MesureBarreEchelle(int32_t Largeur, int32_t Echelle, double CoeffPrn);

class TObjetDessinMEP : public drawing::TDessinRectDepl {
 public:
  // The framed rectangle with the given line style (none except for masks)
  // on its item; Reinitier := true.
  TObjetDessinMEP(const drawing::TDefObjetTrait* VMotif, TObjetGraphique* UnObjet);

  // The end of a drag stores the centre as the item's origin and rebuilds
  // the frame; a mask clears it while one of its sides is dragged.
  bool Reinitier = true;

  TObjetGraphique* Objet() const { return static_cast<TObjetGraphique*>(ObjetDonnees); }

  // Placed at a screen position: the corners cleared; an item's Hauteur of
  // -1 becomes 1; the position in layout units as corner 0 and as the
  // centre; the rest of the frame from AjoutePointsCadre on the canvas of a
  // scratch bitmap made for the call; the screen points computed; fixed.
  void InitObjet(int32_t Xs, int32_t Ys) override;
  // The frame from corner 0 at the screen position, measured on the canvas.
  virtual void AjoutePointsCadre(int32_t Xs, int32_t Ys, platform::Canvas& ACanvas) = 0;
  // The end of a drag: fixed; with Reinitier, the item's origin := the
  // centre rounded and the object placed again there; Reinitier := true.
  virtual void FinCapture();
  // Keeps the item whole on the sheet, 0..largeur by 0..hauteur layout
  // units (Y upward from its foot), marge inside its edges: when the frame
  // reaches past an edge, the item's origin moves by the least shift that
  // brings the frame on (a frame larger than the room keeps its left side
  // or its foot on the sheet's) and the object is placed again there.
  // True when it moved.
  bool RameneSurFeuille(double largeur, double hauteur, double marge);

  // The envelope of the corners, and while the object follows the mouse the
  // same box moved with the centre since the capture.
  void CalculeEnveloppe() override;

 protected:
  // Appends a corner given in screen pixels.
  void AjouteCoinEcran(int32_t Xs, int32_t Ys);
  // The screen position of the centre.
  foundation::TPoint CentreEcran() const;
  // The frame rebuilt with corner 0 at the centre on the canvas, screen
  // points computed.
  void RefaitCadre(platform::Canvas& ACanvas);
  // The outline 0-1-2-3-0 of the corners on screen with the pen given, the
  // brush as given (clear by default).
  void TraceContour(platform::Canvas& ACanvas, platform::Colour Couleur, int32_t Epaisseur,
                    platform::PenStyle Style = platform::PenStyle::Solid,
                    platform::CanvasBrush Pinceau = {platform::kWhite, platform::BrushStyle::Clear});
};

}  // namespace views
