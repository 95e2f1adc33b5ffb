#pragma once
// The layout editor's display objects of the raster images, of the legend of
// patterns and of the white masks; the page renderer prints the first two
// through them.  Layout units: thousandths of a preview pixel (a printer dot
// of the layout's first page), X to the right and Y upward.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/raster.h"
#include "views/objet_dessin_mep.h"

namespace drawing {
class TObjetMotifdeBase;
}

namespace views {

class TObjetGraphique;
class TRasterMep;
class TMotifsMep;

// --- Raster images ------------------------------------------------------------------

// The file a raster image's stored name stands for: the name itself when it
// exists; otherwise its bare name (after the last "\" or "/", so that a path
// stored by Windows is cut too) in the document's folder, then in the working
// folder.  The stored name when none exists (the load then fails).
std::string CheminImageMep(const std::string& NomImage, const std::string& DossierDocument);

class TDessinRasterMep : public TObjetDessinMEP {
 public:
  // Loads the item's image; a new (empty) item takes the image's size, one
  // image pixel per preview pixel; an existing one keeps its stored size.
  explicit TDessinRasterMep(TRasterMep* vRaster);

  bool ImageOk = false;
  // The last load failed with the loader's own message (a depth, a size
  // refused): its caller adds none.
  bool RefusSignale = false;
  std::unique_ptr<platform::Raster> UnRaster;
  int32_t LargRaster = 0, HautRaster = 0;  // layout units

  TRasterMep* Raster() const;
  // ImageOk: whether the file (found by CheminImageMep) loaded.
  bool ChargeImage(const std::string& NomImage);
  // The frame around (Xs, Ys), screen pixels.
  void AjoutePointsCadre(int32_t Xs, int32_t Ys, platform::Canvas& ACanvas) override;
  // The frame around the centre, screen points recomputed.
  void RecreePointsCadre();
  // Width and height +/- 10 %, written into the item.
  void Dimension(bool Sens) override;
  // Printing (EnImpression): the image stretched around the centre, which
  // the renderer has put in printer dots.  In the editor: the image in its
  // frame while fixed; the outline while dragged (magenta), or without an
  // image (dashed lime).
  void DessineCetObjet(platform::Canvas& ACanvas) override;

  // A picture drawn at any size (an SVG picture) drawn again at the size
  // its frame shows it in the editor; none while UnRaster is shown
  // stretched.
  std::unique_ptr<platform::Raster> RasterNet;

 private:
  // Draws the picture again at width x height pixels when that is far
  // enough from the size it was drawn at.
  void RedessineALaTaille(int32_t width, int32_t height);
  std::string chemin_;  // the file loaded
  // The last width asked of the loader, drawn or not, and the smallest one
  // it could not draw (0: none): neither is asked again.
  int32_t largeurEssayee_ = 0, largeurRefusee_ = 0;

 private:
  // The four corners around a point, layout units.
  void AjouteCoinsAutour(double x, double y);
};

// --- Legend of patterns ---------------------------------------------------------------


// The measures of a legend in its own pixels, from TailleListe of a few base
// sizes: no title when HauteurTitre is negative.
struct TDimListe {
  int32_t Largeur = 0, Hauteur = 0;
};
// LargDlm = T(100) x 10; HautDlm = T(110) x ((n + 1) div 2) + [T(150) +
// title height] + T(100).
TDimListe DimensionsListe(int32_t t100, int32_t t110, int32_t t150, int nbEntrees, int32_t HauteurTitre);
// The sample squares of n entries in two columns from (Xs, Y) down: even
// entries at Xs, odd ones at Xs + 5 x t100, each t100 square, a row every
// t110.
std::vector<platform::Rect> CasesListe(int32_t Xs, int32_t Y, int32_t t100, int32_t t110, int nbEntrees);

class TDessinListeMotifs : public TObjetDessinMEP {
 public:
  explicit TDessinListeMotifs(TMotifsMep* vListeMotifs);

  // In print, the printer's dots per dot of the layouts' resolution: the
  // legend the editor shows at one pixel per such dot prints at that size.
  double CoeffTailleFont = 1;
  int32_t LargDlm = 0, HautDlm = 0;  // dots of the layouts' resolution (printer dots in print)
  TMotifsMep* UneListeMotifs = nullptr;  // the item, not owned

  // A legend size in pixels: round(x x CoeffVisu x CoeffTailleFont) in
  // print, round(CoeffVisu x x x EchelleVue) otherwise.
  int32_t TailleListe(double x) const;
  // LargDlm, HautDlm, written into the item's Largeur and Hauteur.  The view
  // scale is 1 while measuring, put back also on an error.
  void CalculDimListeMotifs(platform::Canvas& ACanvas);
  void PlaceCadreListe(int32_t Xs, int32_t Ys);
  void AjoutePointsCadre(int32_t Xs, int32_t Ys, platform::Canvas& ACanvas) override;
  void RecadreListe();
  // The legend with its upper left corner at (Xs, Ys), Y downward.  The
  // samples see the legend-printing flag raised while the page prints; an
  // entry whose sample fails leaves its square white and the next is drawn.
  void DessineListeMotifs(platform::Canvas& ACanvas, int32_t Xs, int32_t Ys);
  // One entry's sample, outline and designation; false when its sample
  // failed (nothing more is drawn for it).
  bool DessineUnMotif(drawing::TObjetMotifdeBase& Motif, platform::Canvas& ACanvas, const platform::Rect& Rect);
  void DessineCetObjet(platform::Canvas& ACanvas) override;
  // CoeffVisu x (1 +/- 0.05), the frame rebuilt.
  void Dimension(bool Sens) override;
};

// --- Masks ---------------------------------------------------------------------------

class TDessinMasqueMep : public TObjetDessinMEP {
 public:
  explicit TDessinMasqueMep(TObjetGraphique* vMasque);

  // The edges under the cursor at the capture: 0-3, 0-1, 1-2, 2-3.
  bool SegG = false, SegH = false, SegD = false, SegB = false;
  bool EstActif = false;  // the current mask

  TObjetGraphique* Masque() const;
  void AjoutePointsCadre(int32_t Xs, int32_t Ys, platform::Canvas& ACanvas) override;
  // The edge flags from the cursor (screen pixels): within the pick
  // tolerance of the edge.
  void TesteCoteSousCurseur(int32_t X, int32_t Y);
  // A whole drag moves the four corners; an edge drag moves the flagged
  // edges only, and the item's origin follows the lower left corner.
  void Deplace(int32_t Xs, int32_t Ys) override;
  // Width and height exchanged on the same origin.
  void Tourne(bool Sens = true) override;
  void DessineCetObjet(platform::Canvas& ACanvas) override;

 private:
  // The corners from the origin at (Xs, Ys) on screen and the item's size.
  void PlaceCoins(int32_t Xs, int32_t Ys);
};

}  // namespace views
