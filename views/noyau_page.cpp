#include "views/noyau_page.h"

#include <algorithm>

#include "foundation/arrondi.h"
#include "foundation/contexte_foundation.h"

namespace views {

using foundation::Arrondi;

namespace {

// The corner (left or bottom) of a view of size vue along one axis of a page
// of size page: whole within the view with the margin when the page is the
// smaller, else the view on the page and its margin.
double Borne(double coin, double vue, double page, double marge) {
  const double a = -marge, b = page + marge - vue;
  return std::clamp(coin, std::min(a, b), std::max(a, b));
}

}  // namespace

double TNoyauPage::EchelleAjustee(double W, double H) {
  const auto& v = foundation::ContexteFoundation().Vue;
  if (v.LargeurRaster <= 0 || v.HauteurRaster <= 0 || W <= 0 || H <= 0) return 0;
  // A box too small for the margins keeps half its size for the page.
  const double l = std::max(W - 2.0 * MargePage, W / 2), h = std::max(H - 2.0 * MargePage, H / 2);
  return std::min(l / v.LargeurRaster, h / v.HauteurRaster);
}

void TNoyauPage::VueAjustee(double W, double H) {
  auto& v = foundation::ContexteFoundation().Vue;
  const double e = EchelleAjustee(W, H);
  v.EchelleVue = e;
  v.XDebVue = v.LargeurRaster / 2.0 - W / (2 * e);
  v.YDebVue = v.HauteurRaster / 2.0 + H / (2 * e);
}

void TNoyauPage::AjustePage() {
  auto& v = foundation::ContexteFoundation().Vue;
  const double W = LargeurBoite(), H = HauteurBoite();
  const double e = EchelleAjustee(W, H);
  if (e <= 0 || !(e < EchelleMaxVue)) return;
  VueAjustee(W, H);
  v.LargeurVue = W / e;
  v.HauteurVue = H / e;
  ajustee_ = true;
  vueAjustee_ = VueCourante();
  AfficheVue(true);
}

void TNoyauPage::BorneVue(double W, double H) {
  auto& v = foundation::ContexteFoundation().Vue;
  const double e = EchelleAjustee(W, H);
  if (e <= 0) return;
  // The fitted view follows the box until the view is changed.
  if (ajustee_ && VueCourante() == vueAjustee_) {
    VueAjustee(W, H);
    vueAjustee_ = {v.XDebVue, v.YDebVue, H / v.EchelleVue, W / v.EchelleVue};
    return;
  }
  ajustee_ = false;
  if (v.EchelleVue < e / 2) {
    // Never under half the fitted page, about the middle of the view asked.
    const double cx = v.XDebVue + v.LargeurVue / 2, cy = v.YDebVue - v.HauteurVue / 2;
    v.EchelleVue = e / 2;
    v.XDebVue = cx - W / (2 * v.EchelleVue);
    v.YDebVue = cy + H / (2 * v.EchelleVue);
  }
  const double l = W / v.EchelleVue, h = H / v.EchelleVue, marge = MargePage / v.EchelleVue;
  v.XDebVue = Borne(v.XDebVue, l, v.LargeurRaster, marge);
  v.YDebVue = Borne(v.YDebVue - h, h, v.HauteurRaster, marge) + h;
}

void TNoyauPage::ChangeImagePage(std::unique_ptr<platform::Canvas> image) {
  reduite_.reset();
  facteurReduite_ = 0;
  ImageScan = std::move(image);
}

void TNoyauPage::DessineImageScan(platform::Canvas& bmp) {
  // Grey where the image does not reach: the sheet's edge shows.
  bmp.Brush = {CouleurHorsPage, platform::BrushStyle::Solid};
  bmp.FillRect({0, 0, bmp.Width(), bmp.Height()});
  const auto& v = foundation::ContexteFoundation().Vue;
  if (!ImageScan || !(v.EchelleVue > 0)) return;
  // The page's pixels a screen pixel covers, and the power of two at most
  // that (4 and more only: a smaller shrink reads little of the page).
  const double couvre = PixelsImageParUnite / v.EchelleVue;
  int32_t facteur = 1;
  while (facteur < (1 << 12) && 2.0 * facteur <= couvre) facteur *= 2;
  if (facteur < 4) facteur = 1;
  const platform::Canvas* source = ImageScan.get();
  if (facteur > 1) {
    if (facteurReduite_ != facteur || !reduite_) {
      reduite_.reset();
      const int32_t w = (ImageScan->Width() + facteur - 1) / facteur, h = (ImageScan->Height() + facteur - 1) / facteur;
      reduite_ = ImageScan->CreateBitmap(w, h);
      if (reduite_) {
        reduite_->Stretch = platform::StretchMode::Darkest;
        reduite_->CopyRect({0, 0, w, h}, *ImageScan, {0, 0, w * facteur, h * facteur});
      }
      facteurReduite_ = reduite_ ? facteur : 0;
    }
    if (reduite_) {
      source = reduite_.get();
    } else {
      facteur = 1;
    }
  }
  // As the scanned image is drawn (TNoyauGraphique), from the page or its
  // shrunk copy, keeping the darkest pixels.
  bmp.Copy = platform::CopyMode::SrcCopy;
  const platform::Rect d = RectImageScan(bmp);
  const double k = PixelsImageParUnite / facteur;
  const platform::Rect s{Arrondi(v.XDebVue * k), Arrondi((v.HauteurRaster - v.YDebVue) * k),
                         Arrondi((v.XDebVue + v.LargeurVue) * k),
                         Arrondi((v.HauteurRaster - v.YDebVue + v.HauteurVue) * k)};
  const platform::StretchMode avant = bmp.Stretch;
  bmp.Stretch = platform::StretchMode::Darkest;
  bmp.CopyRect(d, *source, s);
  bmp.Stretch = avant;
}

}  // namespace views
