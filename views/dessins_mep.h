#pragma once
// The layout editor's display objects of the title blocks, the north arrow,
// the scale bar and the vertical scales (the raster images, the legend and
// the masks are in dessins_mep_images.h).  Each builds its frame of four
// corners, draws itself fixed and while dragged, and writes its position back
// into its item at the end of a drag (TObjetDessinMEP).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/point_topo.h"
#include "views/echelle_v_symb.h"
#include "views/objet_dessin_mep.h"
#include "views/visu_rtf.h"

namespace drawing {
class TSymbole;
class tnvEchelle;
}  // namespace drawing

namespace views {

// A title block: its anchor (the item's origin) is the lower left corner of
// the text.
class TDessinCartouche : public TObjetDessinMEP {
 public:
  explicit TDessinCartouche(TCartouche* UnCartouche);

  std::unique_ptr<TVisuRTF> UnVisuRtf;

  TCartouche* Cartouche() const { return static_cast<TCartouche*>(ObjetDonnees); }
  // The viewer has at least one formatted line.
  bool ADesLignes() const { return UnVisuRtf != nullptr && UnVisuRtf->ADesLignes(); }
  // The text measured on the canvas: corners at the anchor, right by the
  // block's width, then up by its height.
  void AjoutePointsCadre(int32_t Xs, int32_t Ys, platform::Canvas& ACanvas) override;
  // The item's lines and the viewer replaced by the new text, the object
  // placed again at corner 0.
  void ChangeTexte(const std::vector<std::string>& NouveauTexte);
  // Nothing without lines.  Fixed: the text with its lower left corner at
  // the anchor; a text too small for the zoom is the rectangle of its extent,
  // green 2-pixel pen and lime diagonal cross.  Dragged: the frame in a
  // 2-pixel magenta outline.
  void DessineCetObjet(platform::Canvas& ACanvas) override;
};

// The north arrow: its anchor is the foot of the arrow, which is Long
// preview pixels long (the item's Hauteur) and always points up the page.
class TDessinFlecheN : public TObjetDessinMEP {
 public:
  explicit TDessinFlecheN(TFlecheN* vFlecheN);

  bool ModifTexte = false;                    // the text is rebuilt before the next drawing
  drawing::TSymbole* SymboleFleche = nullptr;  // not owned
  std::string TexteFleche;                    // the text shown in the symbol
  std::string SauveTexte;                     // the symbol's own text

  TFlecheN* FlecheN() const { return static_cast<TFlecheN*>(ObjetDonnees); }
  // The item's Hauteur is the arrow's length: placing keeps it.
  void InitObjet(int32_t Xs, int32_t Ys) override;
  // The symbol drawn on the canvas from the foot up by Long; the corners are
  // those of its bounding rectangle (left-bottom, left-top, right-top,
  // right-bottom).
  void AjoutePointsCadre(int32_t Xs, int32_t Ys, platform::Canvas& ACanvas) override;
  // One wheel notch: Long by +-10 %, stored rounded into the item's Hauteur,
  // and the frame rebuilt at the foot.
  void Dimension(bool Sens) override;
  // The symbol from the foot to the tip with the arrow's text (the symbol's
  // own text put back after); selected, a 1-pixel light grey box around it.
  void DessineCetObjet(platform::Canvas& ACanvas) override;

 private:
  // Draws the symbol from the foot up by Long with TexteFleche.
  void DessineSymboleFleche(const foundation::TPoint& Pied, platform::Canvas& ACanvas);
};

// The horizontal scale bar, drawn by the process-wide scale-bar symbol.  Its
// anchor is the lower left corner of the bar as the page renderer prints it;
// the bar and its figures stand above it.
class TDessinEchelle : public TObjetDessinMEP {
 public:
  // The length in metres (-1: a tenth of the scale) and the layout's scale
  // denominator.
  TDessinEchelle(TObjetGraphique* vObjetGraph, int32_t vLongEchelle, int32_t vEchelle);

  int32_t CEch = 0;  // bar length in preview pixels
  double LongueurEchelle = 0;
  double CoeffEchelle = 1;

  // The bar measured on the canvas at the anchor (the symbol's Larg, Haut in
  // pixels): corners at the anchor, up by Haut, right by Larg.
  void AjoutePointsCadre(int32_t Xs, int32_t Ys, platform::Canvas& ACanvas) override;
  // A new length for the scale: the values as at creation, the frame
  // rebuilt (the caller ends with FinCapture).
  void RectifLongueur(int32_t vEchelle, int32_t nLong);
  // The bar from the anchor, CEch preview pixels long.
  void DessineCetObjet(platform::Canvas& ACanvas) override;

 private:
  void FixeLongueur(int32_t vLongEchelle, int32_t vEchelle);
  // The bar from its lower left corner at the anchor (layout units).
  void DessineBarre(const foundation::TPoint& Ancre, platform::Canvas& ACanvas);
  drawing::tnvEchelle* symbole_ = nullptr;  // the process-wide symbol, not owned
};

// A vertical scale of an elevation layout: its anchor is the frame's lower
// left corner; its length (the item's Longueur) and width are preview
// pixels.  Its ends are dragged through two zones of 60 x 90 preview pixels
// inside the frame.
class TDessinEchelleV : public TObjetDessinMEP {
 public:
  explicit TDessinEchelleV(TEchelleVert* vObjetGraph);

  foundation::TRect RectCaptHt, RectCaptBas;  // layout units, Top above Bottom
  bool CaptureHaut = false, CaptureBas = false, CaptureActive = false;
  std::unique_ptr<tEchelleVSymb> UnSymbEchV;

  TEchelleVert* EchelleV() const { return static_cast<TEchelleVert*>(ObjetDonnees); }
  // The symbol drawn up from the anchor by Longueur; corners at the anchor,
  // up by Longueur, right by Largeur.
  void AjoutePointsCadre(int32_t Xs, int32_t Ys, platform::Canvas& ACanvas) override;
  // Which end zone holds the cursor (strictly inside).
  void TesteCapture(int32_t Xs, int32_t Ys);
  // The captured end follows the cursor; a length at or below the owner
  // list's LMin is refused and leaves the length unchanged.
  void ModifLongueur(int32_t Xs, int32_t Ys);
  // The symbol 30 preview pixels right of the anchor; with a capture active
  // on a fixed scale, both end zones outlined in red.
  void DessineCetObjet(platform::Canvas& ACanvas) override;

 private:
  // The end zones from the current corners.
  void CalculeZonesCapture();
  int32_t LongueurMin() const;
};

}  // namespace views
