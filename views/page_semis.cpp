/*
 * Stores a grid page's ground corners and orientation, sizes the page in printer dots and cuts it
 * into tiles. CreeSousPages runs CalculeDimPrn for the current format and print context, then
 * DecoupeSousPages. That halves the larger side until a tile fits the dot cap and a bitmap of that
 * size can be made, then lays tiles row by row.
 */
#include "views/page_semis.h"

#include <algorithm>

#include "foundation/arrondi.h"
#include "foundation/contexte_impression.h"
#include "views/format_papier.h"
#include "foundation/contexte_foundation.h"
#include "views/contexte_views.h"

namespace views {

using foundation::Arrondi;
using foundation::BitmapCreable;
using foundation::ContexteImpression;
using foundation::TFlux;

bool TPageSemis::EcritObjet(TFlux& f) {
  InitES(f);
  // Storing the point result in ResultObjet lets the EcrisBoolean step join the chain, so its
  // return covers all three fields.
  ResultObjet = foundation::EcritPtTopo(PointHautReel, f) && foundation::EcritPtTopo(PointBasReel, f);
  return EcrisBoolean(Vertical);
}

bool TPageSemis::LitObjet(TFlux& f) {
  InitES(f);
  ResultObjet = foundation::LitPtTopo(PointHautReel, f) && foundation::LitPtTopo(PointBasReel, f);
  return LisBoolean(Vertical);
}

void TPageSemis::CalculeDimPrn() {
  const ContexteImpression& imp = foundation::ContexteFoundation().Impression;
  const TFormatPapier* F = ContexteViews().Formats.FormatCourant();
  if (!F) {
    // No paper chosen: nothing to print.
    HauteurUtile = LargeurUtile = 0;
    return;
  }
  const double larg = F->LargP;
  const double haut = F->HautP;
  // The paper side plus its margin is scaled by CoeffPrn per thousand, and the offset is added on
  // both edges. A height of 1000 with no margin, CoeffPrn 2000 and DecalYPrn 10 gives 2020 dots.
  const double cote1 = (haut + MargeYFormat) * imp.CoeffPrn / 1000 + 2.0 * imp.DecalYPrn;
  const double cote2 = (larg + MargeXFormat) * imp.CoeffPrn / 1000 + 2.0 * imp.DecalXPrn;
  // Landscape swaps the sides, so the paper height becomes the printed width.
  if (Vertical) {
    HauteurUtile = Arrondi(cote1);
    LargeurUtile = Arrondi(cote2);
  } else {
    HauteurUtile = Arrondi(cote2);
    LargeurUtile = Arrondi(cote1);
  }
}

bool TPageSemis::CreeSousPages(int64_t maxPoints) {
  CalculeDimPrn();
  return DecoupeSousPages(HauteurUtile, LargeurUtile, maxPoints);
}

namespace {
// Halves the larger side (the width when they are equal) and counts it.
void DemiCote(int64_t& h, int64_t& w, int32_t& nh, int32_t& nw) {
  if (h > w) {
    h /= 2;
    ++nh;
  } else {
    w /= 2;
    ++nw;
  }
}
// Below this side a bitmap that still cannot be made means printing cannot
// be done at all.
constexpr int64_t CoteMinimal = 256;
}  // namespace

bool TPageSemis::DecoupeSousPages(int32_t hauteur, int32_t largeur, int64_t maxPoints) {
  SousPages.clear();
  HauteurUtile = hauteur;
  LargeurUtile = largeur;
  // A zero or negative size gives no tiles and returns false.
  if (hauteur <= 0 || largeur <= 0) return false;
  int64_t h = hauteur, w = largeur;
  int32_t nh = 0, nw = 0;
  // At least one dot: halving the larger side then never makes a side of 0.
  const int64_t plafond = std::clamp<int64_t>(maxPoints, 1, MaxPointsSousPage);
  while (h * w > plafond) DemiCote(h, w, nh, nw);
  while (!BitmapCreable(static_cast<int32_t>(w), static_cast<int32_t>(h))) {
    if (h <= CoteMinimal && w <= CoteMinimal) return false;
    DemiCote(h, w, nh, nw);
  }
  const int64_t H = hauteur, W = largeur;
  for (int64_t y = 0; y < H;) {
    // Halving can lose a dot each time, and the last row or column absorbs up to nh or nw extra
    // dots. A height of 10001 halved once gives rows of 5000 and 5001.
    const int64_t hr = (H - y <= h + nh) ? H - y : h;
    for (int64_t x = 0; x < W;) {
      const int64_t wt = (W - x <= w + nw) ? W - x : w;
      TSousPage sp;
      sp.SpLarg = static_cast<int32_t>(wt);
      sp.SpHaut = static_cast<int32_t>(hr);
      sp.dxSp = static_cast<int32_t>(x);
      sp.dySp = static_cast<int32_t>(y);
      sp.PrnRect = {static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x + wt),
                    static_cast<int32_t>(y + hr)};
      SousPages.push_back(sp);
      x += wt;
    }
    y += hr;
  }
  return true;
}

// Tiles, printer sizes and the printer-dot frame corners are not copied; they stay as they were on
// this page.
void TPageSemis::CopiePage(const TPageSemis& PageSource) {
  PointHautReel = PageSource.PointHautReel;
  PointBasReel = PageSource.PointBasReel;
  Vertical = PageSource.Vertical;
  DimLpage = PageSource.DimLpage;
  DimHpage = PageSource.DimHpage;
  NumPage = PageSource.NumPage;
  UnDessinPage = PageSource.UnDessinPage;
  Active = PageSource.Active;
  PosLib = PageSource.PosLib;
  LibWeb = PageSource.LibWeb;
}

}  // namespace views
