#include "views/dessin_page_semis.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/arrondi.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "foundation/contexte_foundation.h"

namespace views {

using foundation::Arrondi;

TDessinPageSemis::TDessinPageSemis(TPageSemis* page) : TDessinRectDepl(page), page_(page) {
  CodeAffichage = drawing::TypeObjetDessin::odDessin;
}

namespace {

// The drawing's origin in ground metres, in plan or in elevation.
foundation::TPointTopo OrigineDessin() {
  const foundation::ContexteVue& v = foundation::ContexteFoundation().Vue;
  return foundation::EstDessinAlti() ? foundation::PtTopoXY(v.SLmin, v.Zmin) : foundation::PtTopoXY(v.Xmin, v.Ymin);
}

}  // namespace

void TDessinPageSemis::ReconstruitPage() {
  if (page_ == nullptr) return;
  // In reals: the centre of a page at a very small scale lies beyond the
  // 32-bit range of the drawing's units.
  const foundation::TPointTopo o = OrigineDessin();
  const double cx = o.X + PtCentre.X / foundation::FacteurDessin;
  const double cy = o.Y + PtCentre.Y / foundation::FacteurDessin;
  const double l = page_->DimLpage / 2, h = page_->DimHpage / 2;
  page_->PointHautReel = foundation::PtTopoXY(cx - l, cy + h);
  page_->PointBasReel = foundation::PtTopoXY(cx + l, cy - h);
  PointsList.clear();
  AjoutePointReel(cx - l, cy - h);
  AjoutePointReel(cx - l, cy + h);
  AjoutePointReel(cx + l, cy + h);
  AjoutePointReel(cx + l, cy - h);
  CalculPointsVue();
}

void TDessinPageSemis::InitDimensions() {
  EstFixe = true;
  if (page_ == nullptr) return;
  // The centre of the page's corners, neither rounded nor bounded: the page
  // keeps its place whatever its scale, and a scale changed back gives the
  // pages they had.
  const foundation::TPointTopo o = OrigineDessin();
  PtCentre = foundation::PtTopoXY(
      foundation::FacteurDessin * ((page_->PointHautReel.X + page_->PointBasReel.X) / 2 - o.X),
      foundation::FacteurDessin * ((page_->PointHautReel.Y + page_->PointBasReel.Y) / 2 - o.Y));
  ReconstruitPage();
}

void TDessinPageSemis::Deplace(int32_t Xs, int32_t Ys) {
  if (!EstFixe) TDessinDeplacable::Deplace(Xs, Ys);
  ReconstruitPage();
}

void TDessinPageSemis::DessineCetObjet(platform::Canvas& canvas) {
  if (PointsList.size() < 4 || page_ == nullptr) return;
  const auto& imp = foundation::ContexteFoundation().Impression;
  uint32_t couleur = page_->Active ? 0x00FF00 : page_->CouleurPage;
  if (page_->EstTa) couleur = 0x0000FF;
  canvas.Pen = {couleur, 3, Selecte ? platform::PenStyle::Dot : platform::PenStyle::Solid, platform::PenMode::Copy};
  canvas.Brush = {platform::kWhite, platform::BrushStyle::Solid};
  canvas.Font.Height = 0;
  canvas.Font.Escapement = 0;
  canvas.Font.Color = couleur;
  canvas.Font.Size = Arrondi(foundation::ContexteFoundation().Vue.EchelleVue * 8 / 3);
  const foundation::TPoint p0 = PointsList[0].PtVue(), p2 = PointsList[2].PtVue();
  const int32_t largeur = std::abs(p2.X - p0.X), hauteur = std::abs(p2.Y - p0.Y);
  if (imp.EnImpression) {
    // Pen and largest font in dots and points of the layouts' resolution:
    // the same index sheet on paper at every resolution.
    const double k = imp.PointsParPointMep();
    canvas.Pen = {0x800080, std::max(1, Arrondi(10 * k)), platform::PenStyle::Solid, platform::PenMode::Copy};
    canvas.Brush.Style = platform::BrushStyle::Clear;
    canvas.Font.Color = 0x00FF00;
    canvas.Font.Size = std::min(std::max(largeur, hauteur) / 10, std::max(1, Arrondi(100 * k)));
  }
  std::vector<platform::Point> cadre;
  for (int i = 0; i < 4; ++i) cadre.push_back({PointsList[i].XVue, PointsList[i].YVue});
  cadre.push_back(cadre.front());
  canvas.Polyline(cadre);
  if (largeur > 20 && !page_->EstTa && page_->NumPage >= 0) {
    const std::string numero = std::to_string(page_->NumPage);
    canvas.TextOut(p0.X + 10, p0.Y - canvas.TextHeight(numero) - 10, numero);
  }
}

}  // namespace views
