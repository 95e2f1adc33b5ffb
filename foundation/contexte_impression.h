#pragma once
// The print transform: the values the page renderer and the printing set while
// a page is drawn on a printer, into an image or into a preview, and that the
// drawing objects, the line tracer and the page grid read (so it sits below
// the drawing objects).  One process-wide object;
// GardeImpression saves it and restores it.
#include <cstdint>
#include <functional>

#include "foundation/point_topo.h"
#include "foundation/transformation_vue.h"

namespace platform {
class Canvas;
}

namespace foundation {

// Printer dots per metre of paper for a resolution in dots per inch: the
// stated resolution is taken as exact on every device, so that a length
// printed at a scale measures its metres at that scale.
inline double PointsParMetre(double pointsParPouce) { return pointsParPouce / 0.0254; }

// The resolution of the dots the page layouts' sheet items are stored in
// (thousandths of such a dot, whatever printer the layout was made on or is
// printed on): a unit of paper, 25.4 / 1200 mm.  Sizes the layout editor
// shows in these dots (texts, the north arrow, a legend) are printed at the
// same size on paper on every printer.
inline constexpr double ResolutionMiseEnPage = 1200;

struct ContexteImpression {
  bool EnImpression = false;  // a page is being drawn (printer, image or preview)
  bool ExportBitmap = false;  // the page is drawn into an image
  // Print scale denominator: ground metres per paper metre.  32 bits, so
  // that a scale of 1:100000 and smaller survives everywhere.
  int32_t EchellePrn = 1;
  double ResolutionPrn = 600;  // dots per inch
  double CoeffPrn = PointsParMetre(600);  // dots per metre of paper
  TPointTopo OriginePagePrn;  // ground X, Y of the page's upper left corner
  int32_t DecalXPrn = 0;  // physical offsets, dots
  int32_t DecalYPrn = 0;
  double BandeEnTetePrn = 0.01;  // paper metres of the header band
  int32_t DxSousPage = 0;  // offset of the tile drawn within the page, dots
  int32_t DySousPage = 0;
  // Whether a rendering bitmap of that size can be made; none: asks the
  // installed canvas factory for one.
  std::function<bool(int32_t largeur, int32_t hauteur)> BitmapPossible;

  // The print cursor of the listings (views/grille_impression.h), in dots:
  // set by the listing that prints, read and advanced by its tables.
  int32_t YCourantPrn = 0;     // current Y on the canvas
  int32_t LargCaractPrn = 0;   // width of one character
  int32_t HautLignePrn = 0;    // height of one text line
  int32_t MargeGauchePrn = 0;  // left margin
  int32_t LargPagePrn = 0;
  int32_t HautPagePrn = 0;
  platform::Canvas* CanvasPrn = nullptr;  // where the tables are printed (not owned)

  // The values of the ground-to-printer conversions.
  TParamsImprimante ParamsImprimante() const;
  // Printer dots per dot of the layouts' resolution (ResolutionMiseEnPage):
  // how a size the layout editor shows in its dots prints on this printer.
  double PointsParPointMep() const { return CoeffPrn / PointsParMetre(ResolutionMiseEnPage); }
};


// Whether a bitmap of that size can be made (through BitmapPossible).
bool BitmapCreable(int32_t largeur, int32_t hauteur);

class GardeImpression {
 public:
  GardeImpression();
  ~GardeImpression();
  GardeImpression(const GardeImpression&) = delete;
  GardeImpression& operator=(const GardeImpression&) = delete;

 private:
  ContexteImpression sauve_;
};

}  // namespace foundation
