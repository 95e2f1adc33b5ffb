#pragma once
// The layout editor's view over layout space in the views' tests, and the
// A4 page they print on.
#include <memory>
#include <optional>

#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "views/contexte_views.h"
#include "views/format_papier.h"

namespace testviews {

// EchelleVue screen pixels per preview pixel, the screen's upper left corner
// at preview pixel (XDeb, YDeb) (Y up), in plan.
inline void VueMep(double EchelleVue, double XDeb = 0, double YDeb = 5000) {
  foundation::ContexteVue& v = foundation::ContexteFoundation().Vue;
  v.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  v.Xmin = v.Ymin = 0;
  v.EchelleVue = EchelleVue;
  v.XDebVue = XDeb;
  v.YDebVue = YDeb;
}

// An A4 sheet (190 x 277 mm printable) as the only and current paper format,
// printed at dpi dots per inch.
inline void PageA4Courante(views::TListeFormatsPapier& formats, double dpi) {
  auto f = std::make_unique<views::TFormatPapier>(true);
  f->NomFormat = "A4";
  f->LargP = f->LargBrut = 190;
  f->HautP = f->HautBrut = 277;
  formats.Add(std::move(f));
  auto& ctx = views::ContexteViews().Formats;
  ctx.FormatsPapierCourants = &formats;
  ctx.IndiceFormatCourant = 0;
  ctx.ValFormatCourant = formats.LeFormat(0)->ValFormat();
  auto& imp = foundation::ContexteFoundation().Impression;
  imp.ResolutionPrn = dpi;
  imp.CoeffPrn = foundation::PointsParMetre(dpi);
}

// The A4 of a printer's list (driver code 9) made the current paper, the
// list's formats measured first, the print transform at the printer's
// resolution; false when the printer or its A4 cannot be had.
inline bool A4Courant(views::TListeFormatsPapier& liste) {
  platform::Printer* prn = liste.Imprimante();
  if (!prn || !liste.ChargeFormatsImprimante()) return false;
  const int a4 = liste.FormatParCode(9);
  const std::optional<int32_t> dpi = prn->Resolution();
  if (a4 < 0 || !dpi) return false;
  auto& ctx = views::ContexteViews().Formats;
  ctx.FormatsPapierCourants = &liste;
  ctx.IndiceFormatCourant = a4;
  ctx.ValFormatCourant = liste.LeFormat(a4)->ValFormat();
  auto& imp = foundation::ContexteFoundation().Impression;
  imp.ResolutionPrn = *dpi;
  imp.CoeffPrn = foundation::PointsParMetre(*dpi);
  return true;
}

}  // namespace testviews
