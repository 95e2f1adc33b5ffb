/*
 * Builds and searches per-printer lists of paper formats. Listing asks the driver for names, codes
 * and sheet sizes. Measuring then makes each format the current paper, reads its page size in dots
 * and turns it into usable millimetres; it also sets the print offsets and the greatest usable
 * size in the shared contexts. Custom formats are appended after the driver's, and NbreFormatPrn
 * marks where the driver's formats end. ContexteFormats holds one list per printer and a pointer
 * into one of them.
 */
#include "views/format_papier.h"

#include <algorithm>
#include <optional>

#include "foundation/arrondi.h"
#include "foundation/chaines.h"
#include "foundation/codage.h"
#include "foundation/contexte_impression.h"
#include "foundation/contexte_foundation.h"
#include "views/contexte_views.h"

namespace views {

using foundation::Arrondi;
using foundation::ContexteImpression;
using foundation::PointsParMetre;

int32_t DecalMinimal(int32_t decalage, int32_t minimumMep, double pointsParPouce) {
  // Converts the minimum from layout dots to printer dots and keeps the larger offset. When the
  // printer resolution equals the layout resolution, the minimum is minimumMep itself.
  return std::max(decalage, Arrondi(minimumMep * pointsParPouce / foundation::ResolutionMiseEnPage));
}

TValFormat TFormatPapier::ValFormat() const {
  TValFormat v;
  v.NomFormat = NomFormat;
  v.CodeFormat = CodeFormat;
  v.Materiel = Materiel;
  v.LargP = LargP;
  v.HautP = HautP;
  // Millimetres divided by 1000 give metres: 210 gives 0.21.
  v.LPageReal = LargP / 1000.0;
  v.HPageReal = HautP / 1000.0;
  v.LPapier = LargBrut;
  v.HPapier = HautBrut;
  return v;
}

std::string TFormatPapier::DesignFormat() {
  if (LargBrut == 0 || HautBrut == 0) {
    // The method is not const because a missing sheet size is filled from the usable size and
    // stays filled.
    LargBrut = LargP;
    HautBrut = HautP;
  }
  return NomFormat + " (" + foundation::EntierEnStr(LargBrut) + "x" + foundation::EntierEnStr(HautBrut) + ")";
}

platform::Printer* TListeFormatsPapier::Imprimante() const {
  const std::vector<platform::Printer*> liste = platform::PrinterList();
  if (IndicePrn < 0 || IndicePrn >= static_cast<int>(liste.size())) return nullptr;
  return liste[static_cast<size_t>(IndicePrn)];
}

void TListeFormatsPapier::CreeListeFormats(platform::Printer& prn) {
  Clear();
  FormatsCharges = false;
  NbreFormatPrn = -1;
  const auto formats = prn.PaperFormats();
  if (!formats) return;
  for (const platform::PaperFormat& p : *formats) {
    auto f = std::make_unique<TFormatPapier>(true);
    f->NomFormat = p.Name;
    f->CodeFormat = p.Code;
    // Converts tenths of a millimetre to millimetres: 2970 gives 297.
    f->LargBrut = Arrondi(p.WidthTenthMm / 10.0);
    f->HautBrut = Arrondi(p.HeightTenthMm / 10.0);
    Add(std::move(f));
  }
  FormatsCharges = true;
  // This is the index of the last driver format; formats appended later by AjoutFormatAListe come
  // after it.
  NbreFormatPrn = Count() - 1;
}

bool TListeFormatsPapier::ChangeFormat(platform::Printer& prn, int n) {
  const TFormatPapier* f = LeFormat(n);
  return f && prn.SetPaper(f->CodeFormat);
}

bool TListeFormatsPapier::CreeListeDimensions(platform::Printer& prn) {
  // Measuring goes through every format: the paper current before (the
  // user's choice, or the driver's default) is current again afterwards,
  // so that what prints next is not on the last format measured.
  struct RemetPapier {
    platform::Printer& prn;
    std::optional<int32_t> code;
    ~RemetPapier() {
      if (code) prn.SetPaper(*code);
    }
  } remet{prn, prn.PaperCode()};
  if (!prn.SetOrientation(platform::PageOrientation::Portrait)) return false;
  const auto m = prn.Metrics();
  if (!m) return false;
  ContexteImpression& imp = foundation::ContexteFoundation().Impression;
  imp.DecalXPrn = DecalMinimal(m->OffsetX, DecalXMinMep, m->DpiX);
  imp.DecalYPrn = DecalMinimal(m->OffsetY, DecalYMinMep, m->DpiX);
  CoeffPrinterPrn = PointsParMetre(m->DpiX);
  if (CoeffPrinterPrn <= 0) return false;
  ContexteFormats& ctx = ContexteViews().Formats;
  ctx.LargMaxFormat = 0;
  ctx.HautMaxFormat = 0;
  for (int i = 0; i < Count(); ++i) {
    if (!ChangeFormat(prn, i)) return false;
    const auto page = prn.Metrics();
    if (!page) return false;
    TFormatPapier* f = LeFormat(i);
    // Page dots less both offsets, divided by dots per metre, give metres; less the margin, times
    // 1000, they give millimetres. At 600 dpi (about 23622 dots per metre), a 4960-dot page with
    // offset 100 gives 4760/23622 ≈ 0.2015 m. Less 0.001 m, that is about 200.5 mm before Arrondi.
    f->LargP = Arrondi(((page->PageWidth - 2.0 * imp.DecalXPrn) / CoeffPrinterPrn - MargeXFormat / 1000.0) * 1000);
    f->HautP = Arrondi(((page->PageHeight - 2.0 * imp.DecalYPrn) / CoeffPrinterPrn - MargeYFormat / 1000.0) * 1000);
    ctx.LargMaxFormat = std::max(ctx.LargMaxFormat, f->LargP);
    ctx.HautMaxFormat = std::max(ctx.HautMaxFormat, f->HautP);
  }
  return true;
}

bool TListeFormatsPapier::ChargeFormatsImprimante() {
  platform::Printer* prn = Imprimante();
  if (!prn) return false;
  CreeListeFormats(*prn);
  if (!FormatsCharges) return false;
  return CreeListeDimensions(*prn);
}

int TListeFormatsPapier::FormatParCode(int32_t Code) const {
  for (int i = 0; i < Count(); ++i)
    if (LeFormat(i)->CodeFormat == Code) return i;
  return -1;
}

int TListeFormatsPapier::FormatParDims(int32_t L, int32_t H) const {
  for (int i = 0; i < Count(); ++i)
    if (LeFormat(i)->LargP == L && LeFormat(i)->HautP == H) return i;
  return -1;
}

int TListeFormatsPapier::FormatParTexte(const std::string& Nom) const {
  const std::string cle = foundation::EnMajuscules(Nom);
  for (int i = 0; i < Count(); ++i)
    if (foundation::EnMajuscules(LeFormat(i)->NomFormat) == cle) return i;
  return -1;
}

int TListeFormatsPapier::IndiceFormat(const TValFormat& vFormat) const {
  // Codes below -4 match no format.
  if (vFormat.CodeFormat < -4) return -1;
  int i = FormatParTexte(vFormat.NomFormat);
  if (i < 0) i = FormatParDims(vFormat.LargP, vFormat.HautP);
  if (i < 0 && vFormat.CodeFormat > 0) i = FormatParCode(vFormat.CodeFormat);
  return i;
}

bool TListeFormatsPapier::AjoutFormatAListe(const TValFormat& vFormat) {
  if (IndiceFormat(vFormat) >= 0) return false;
  auto f = std::make_unique<TFormatPapier>(false);
  f->NomFormat = vFormat.NomFormat;
  f->CodeFormat = vFormat.CodeFormat;
  f->LargP = vFormat.LargP;
  f->HautP = vFormat.HautP;
  Add(std::move(f));
  return true;
}

int TListeFormatsPapier::FormatVoisin(bool& HorsFormat, const TValFormat& vFormat) const {
  // Only driver formats are searched, never the custom ones appended after them.
  const int dernier = std::min<int>(NbreFormatPrn, Count() - 1);
  const auto contient = [](int32_t l1, int32_t h1, int32_t l2, int32_t h2) { return l1 >= l2 && h1 >= h2; };
  HorsFormat = false;
  for (int i = 0; i <= dernier; ++i)
    if (contient(LeFormat(i)->LargP, LeFormat(i)->HautP, vFormat.LargP, vFormat.HautP)) return i;
  HorsFormat = true;
  int candidat = -1;
  // Among the formats that fit inside vFormat, a later one replaces the candidate only when it
  // contains that candidate. For vFormat 300x400, 210x297 followed by 250x350 gives the second;
  // had the second been 290x200, the first would stay.
  for (int i = 0; i <= dernier; ++i) {
    const TFormatPapier* f = LeFormat(i);
    if (!contient(vFormat.LargP, vFormat.HautP, f->LargP, f->HautP)) continue;
    if (candidat < 0 || contient(f->LargP, f->HautP, LeFormat(candidat)->LargP, LeFormat(candidat)->HautP))
      candidat = i;
  }
  return candidat;
}

bool ImprimanteUtilisable(int i) {
  const std::vector<platform::Printer*> liste = platform::PrinterList();
  if (i < 0 || i >= static_cast<int>(liste.size())) return false;
  return liste[static_cast<size_t>(i)]->Resolution().has_value();
}

TValFormat DimPrnFormat(const TValFormat& vFormat) {
  const ContexteImpression& imp = foundation::ContexteFoundation().Impression;
  TValFormat r = vFormat;
  // This is the inverse of the measurement: millimetres to metres, margin added back, times dots
  // per metre, plus both offsets.
  r.LPageReal = (vFormat.LargP / 1000.0 + MargeXFormat / 1000.0) * imp.CoeffPrn + 2.0 * imp.DecalXPrn;
  r.HPageReal = (vFormat.HautP / 1000.0 + MargeYFormat / 1000.0) * imp.CoeffPrn + 2.0 * imp.DecalYPrn;
  return r;
}

TFormatPapier* ContexteFormats::FormatCourant() const {
  return FormatsPapierCourants ? FormatsPapierCourants->LeFormat(IndiceFormatCourant) : nullptr;
}

void InitialiseListesFormats() {
  ContexteFormats& ctx = ContexteViews().Formats;
  // The pointer is reset first because it points into lists that are about to be destroyed.
  ctx.FormatsPapierCourants = nullptr;
  ctx.IndiceFormatCourant = -1;
  ctx.ListesFormatsImprimantes.clear();
  const std::vector<platform::Printer*> imprimantes = platform::PrinterList();
  for (size_t i = 0; i < imprimantes.size(); ++i) {
    // Each list starts empty; ChargeFormatsImprimante queries and measures it later.
    ctx.ListesFormatsImprimantes.push_back(std::make_unique<TListeFormatsPapier>(static_cast<int>(i)));
    ctx.ListesFormatsImprimantes.back()->NomImprimante = imprimantes[i]->Name();
  }
}

// The current lists are moved aside and a fresh context takes their place.
GardeFormats::GardeFormats() : sauve_(std::move(ContexteViews().Formats)) { ContexteViews().Formats = ContexteFormats(); }

// Anything put in the context while the guard lived is discarded.
GardeFormats::~GardeFormats() { ContexteViews().Formats = std::move(sauve_); }

}  // namespace views
