// The page renderer: one page of the working page set drawn on a canvas in
// printer dots, and its preview bitmap.
#include "foundation/contexte_foundation.h"
#include "platform/canvas.h"
#include "views/mise_en_page_semis.h"

namespace views {

void TMiseEnPageSemis::DessinePage(int NumPage, TPageSemis& Page, platform::Canvas& Canvas) {
  // Only the frame for now; the header, the grid, the layers and the sheet
  // items come with the renderer itself.
  (void)NumPage;
  const foundation::ContexteImpression& prn = foundation::ContexteFoundation().Impression;
  const foundation::TParamsImprimante p = prn.ParamsImprimante();
  const double dx = Page.PointBasReel.X - Page.PointHautReel.X;
  const double dy = Page.PointHautReel.Y - Page.PointBasReel.Y;
  const int32_t x0 = foundation::XVersImprimante(0, p);
  const int32_t y0 = foundation::YVersImprimante(0, p);
  const int32_t x1 = foundation::XVersImprimante(dx, p);
  const int32_t y1 = foundation::YVersImprimante(dy, p);
  Page.PtBmpBasCadre = {x0, y1};
  Page.PtBmpHautCadre = {x1, y0};
  if (!DefautMep->prnCadre) return;
  Canvas.Pen = platform::CanvasPen{};
  Canvas.Pen.Width = 2;
  const platform::Point coins[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
  Canvas.Polyline(coins);
}

std::unique_ptr<platform::Canvas> TMiseEnPageSemis::GenereApercu(int vNumPage) {
  TPageSemis* page = LaPage(vNumPage);
  if (page == nullptr) return nullptr;
  page->CalculeDimPrn();
  if (page->LargeurUtile <= 0 || page->HauteurUtile <= 0) return nullptr;
  std::unique_ptr<platform::Canvas> bitmap =
      platform::CanvasFactory::Current().CreateBitmap(page->LargeurUtile, page->HauteurUtile);
  if (bitmap == nullptr) return nullptr;
  foundation::ContexteImpression& prn = foundation::ContexteFoundation().Impression;
  const bool sauve = prn.ExportBitmap;
  prn.ExportBitmap = true;
  DessinePage(vNumPage + 1, *page, *bitmap);
  prn.ExportBitmap = sauve;
  return bitmap;
}

}  // namespace views
