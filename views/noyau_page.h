#pragma once
// The graphic windows that show one printed page as their scanned image (the
// print preview, the layout editor), without their widgets: the page is the
// image of LargeurRaster x HauteurRaster view units (its pixels, or the layout editor's 1200-dpi dots), at
// view X from 0 to LargeurRaster and view Y from 0 to HauteurRaster.
//
// - AjustePage: the whole page, centred, MargePage pixels at least from the
//   paint box's edges; the view stays fitted while the box changes size,
//   until the user zooms or moves it.  "[ ]" fits it again.
// - Every other view keeps the page in sight: it is never smaller than half
//   the fitted page; when the page is narrower (lower) than the view it
//   stays whole within it, MargePage pixels from its edges, else the view
//   stays on the page and its margin.  The zooms about the view's centre
//   ("+", "-") or the cursor (the wheel) and the pan end there.
// - Around the sheet the view is grey (CouleurHorsPage): the paper's edge
//   shows.
// - The page, at the printer's resolution, is shrunk to the screen keeping
//   its darkest pixels, so that its frame, grid crosses and thin lines show
//   a pixel wide at least at every zoom; far out, from a copy of the page
//   already shrunk by a power of two (kept while the page and that factor
//   stay), so that a repaint does not read the whole page again.
#include <cstdint>
#include <memory>

#include "platform/canvas.h"
#include "views/noyau_graphique.h"

namespace views {

class TNoyauPage : public TNoyauGraphique {
 public:
  using TNoyauGraphique::TNoyauGraphique;
  // Pixels kept around the fitted page.
  static constexpr int32_t MargePage = 20;
  // The view around the sheet.
  static constexpr platform::Colour CouleurHorsPage = 0x808080;

  // The page whole in the paint box, redrawn; nothing while there is no
  // image or no box.
  void AjustePage();
  void ZoomTotal() override { AjustePage(); }
  // The scale of the fitted page on a box of W x H pixels; 0 without image.
  static double EchelleAjustee(double W, double H);
  // The view is the fitted one (no zoom or move since AjustePage).
  bool PageAjustee() const { return ajustee_; }
  // The page shown (its windows give it here, not through ImageScan, so
  // that no shrunk copy of a former page is shown).
  void ChangeImagePage(std::unique_ptr<platform::Canvas> image);

 protected:
  void BorneVue(double W, double H) override;
  void DessineImageScan(platform::Canvas& bmp) override;

 private:
  // The view fitted on a box of W x H: scale and corner.
  static void VueAjustee(double W, double H);
  bool ajustee_ = false;
  // The view as the last fit left it.
  TParamZoom vueAjustee_;
  // The page shrunk by facteurReduite_ keeping its darkest pixels; made
  // from the page given last.
  std::unique_ptr<platform::Canvas> reduite_;
  int32_t facteurReduite_ = 0;
};

}  // namespace views
