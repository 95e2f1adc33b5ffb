// The print command of the working page set: the page dialog's choice, the
// pages drawn tile by tile on the printer (one print job per page), or band
// by band into JPEG files at the printer's resolution.
#include "views/impression_page.h"

#include <algorithm>
#include <memory>

#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/codage.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "foundation/utilitaires.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/jpeg_writer.h"
#include "platform/printer.h"
#include "platform/wait_windows.h"
#include "survey/dossiers.h"
#include "views/contexte_views.h"
#include "views/mise_en_page_semis.h"

namespace views {

using foundation::IdMsg;
using foundation::Msg;

namespace {

// The print context's values that a print or an export changes while it
// draws, put back on every path: EnImpression, ExportBitmap and the tile
// offsets.
class GardeEtatImpression {
 public:
  GardeEtatImpression()
      : enImpression_(foundation::ContexteFoundation().Impression.EnImpression),
        exportBitmap_(foundation::ContexteFoundation().Impression.ExportBitmap),
        dx_(foundation::ContexteFoundation().Impression.DxSousPage),
        dy_(foundation::ContexteFoundation().Impression.DySousPage) {}
  ~GardeEtatImpression() {
    foundation::ContexteFoundation().Impression.EnImpression = enImpression_;
    foundation::ContexteFoundation().Impression.ExportBitmap = exportBitmap_;
    foundation::ContexteFoundation().Impression.DxSousPage = dx_;
    foundation::ContexteFoundation().Impression.DySousPage = dy_;
  }
  GardeEtatImpression(const GardeEtatImpression&) = delete;
  GardeEtatImpression& operator=(const GardeEtatImpression&) = delete;

 private:
  bool enImpression_;
  bool exportBitmap_;
  int32_t dx_;
  int32_t dy_;
};

void ErreurImpression() {
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, Msg(IdMsg::ImpressionErreur));
}

std::string MessagePageEnCours(int p) {
  return foundation::RemplaceMarques(Msg(IdMsg::ImpressionPageEnCours), {foundation::EntierEnStr(p + 1)});
}

// The printer's largest own format (by area), the paper a custom format that
// no printer format carries is printed on; -1 when the printer has none.
int PlusGrandFormat(const TListeFormatsPapier& liste) {
  int meilleur = -1;
  int64_t surface = -1;
  const int dernier = std::min<int>(liste.NbreFormatPrn, liste.Count() - 1);
  for (int i = 0; i <= dernier; ++i) {
    const int64_t s = int64_t{liste.LeFormat(i)->LargP} * liste.LeFormat(i)->HautP;
    if (s > surface) {
      surface = s;
      meilleur = i;
    }
  }
  return meilleur;
}

// The printer paper that carries the current format: the format itself when
// it is the printer's, else the neighbouring printer format, asking first
// whether to print cropped when that one is smaller.  nullopt ends the
// command (No, or a printer without formats: said).
std::optional<int> FormatImpression(const TListeFormatsPapier& liste, int indice, const TFormatPapier& format) {
  if (indice <= liste.NbreFormatPrn) return indice;
  bool horsFormat = false;
  int voisin = liste.FormatVoisin(horsFormat, format.ValFormat());
  if (voisin < 0) {
    // Neither contains it nor fits inside it: the largest paper, cropped.
    horsFormat = true;
    voisin = PlusGrandFormat(liste);
  }
  if (voisin < 0) {
    ErreurImpression();
    return std::nullopt;
  }
  if (horsFormat &&
      platform::Dialogs::Current().AskYesNo(Msg(IdMsg::ImpressionFormatRogne)) != platform::Answer::Yes)
    return std::nullopt;
  return voisin;
}

// The canvas made white, in plain copy, unclipped, with the pen and font of
// a new bitmap (not those the former tile left), its hatches starting at the
// page's corner (dx, dy) dots to its upper left.
void PrepareTuile(platform::Canvas& c, int32_t dx, int32_t dy) {
  c.ClearClipRect();
  c.Copy = platform::CopyMode::SrcCopy;
  c.Pen = platform::CanvasPen{};
  c.Font = platform::CanvasFont{};
  c.Brush = platform::CanvasBrush{};
  c.Brush.Color = platform::kWhite;
  c.Brush.Style = platform::BrushStyle::Solid;
  c.FillRect({0, 0, c.Width(), c.Height()});
  c.SetBrushOrigin(-dx, -dy);
}

bool FinJpegInsensible(const std::string& nom, std::string_view fin) {
  if (nom.size() < fin.size()) return false;
  return foundation::EnMajuscules(nom.substr(nom.size() - fin.size())) == foundation::EnMajuscules(std::string(fin));
}

}  // namespace

std::optional<std::string> ControleChoixPages(bool toutes, std::string_view deb, std::string_view fin, bool prnFich,
                                              int nbrePages, TChoixPagesImpression& choix) {
  int32_t pageDeb = 1, pageFin = nbrePages;
  bool debLu = true, finLu = true;
  if (!toutes) {
    debLu = foundation::LitEntier(foundation::OteBlancs(deb), pageDeb);
    finLu = foundation::LitEntier(foundation::OteBlancs(fin), pageFin);
  }
  if (!debLu || pageDeb < 1 || pageDeb > nbrePages)
    return foundation::RemplaceMarques(Msg(IdMsg::ImpressionPageDebut), {foundation::EntierEnStr(nbrePages)});
  if (!finLu || pageFin < pageDeb || pageFin > nbrePages)
    return foundation::RemplaceMarques(Msg(IdMsg::ImpressionPageFin),
                                       {foundation::EntierEnStr(pageDeb), foundation::EntierEnStr(nbrePages)});
  choix.PageDeb = pageDeb;
  choix.PageFin = pageFin;
  choix.PrnFich = prnFich;
  return std::nullopt;
}

std::string NomJpegPropose() {
  const PortsVues& ports = ContexteViews().Ports;
  const std::string cavite = ports.NomCaviteActive ? ports.NomCaviteActive() : std::string();
  return cavite + " prn" + (foundation::EstDessinAlti() ? "Alti" : "Plani") +
         foundation::EntierEnStr(foundation::ContexteFoundation().Impression.EchellePrn);
}

std::string BaseNomJpeg(const std::string& chemin) {
  for (std::string_view fin : {".jpg", ".jpeg"})
    if (FinJpegInsensible(chemin, fin) && platform::FileNameOf(chemin).size() > fin.size())
      return chemin.substr(0, chemin.size() - fin.size());
  return chemin;
}

std::string FichierJpegPage(const std::string& base, int p, int a, int b) {
  return a == b ? base + ".jpg" : base + "-" + foundation::EntierEnStr(p + 1) + ".jpg";
}

std::optional<std::string> ChoisitBaseJpeg(int a, int b) {
  platform::Dialogs& d = platform::Dialogs::Current();
  platform::FileDialogOptions options;
  options.Title = Msg(IdMsg::ImpressionTitreJpeg);
  options.Filter = Msg(IdMsg::ImpressionFiltreJpeg);
  options.DefaultExtension = "jpg";
  options.InitialFolder = survey::DossierDeTravail();
  options.FileName = foundation::NettoieNomFichier(NomJpegPropose());
  for (;;) {
    const auto choix = d.SaveFile(options);
    if (!choix) return std::nullopt;
    options.FilterIndex = choix->FilterIndex;
    const std::string base = BaseNomJpeg(choix->Path);
    // The files that will really be replaced, not the name typed.
    std::vector<std::string> existants;
    for (int p = a; p <= b; ++p) {
      const std::string f = FichierJpegPage(base, p, a, b);
      if (platform::FileExists(f)) existants.push_back(f);
    }
    if (existants.empty()) return base;
    std::string question;
    if (existants.size() == 1) {
      question = foundation::RemplaceMarques(Msg(IdMsg::FichierExisteRemplacer), {existants.front()});
    } else {
      std::string liste;
      for (const std::string& f : existants) liste += (liste.empty() ? "" : ", ") + f;
      question = foundation::RemplaceMarques(Msg(IdMsg::ImpressionFichiersExistent), {liste});
    }
    if (d.AskYesNo(question) == platform::Answer::Yes) return base;
    options.FileName = platform::FileNameOf(choix->Path);
  }
}

bool TMiseEnPageSemis::ImprimePages(int a, int b, int64_t maxPoints) {
  a = std::max(a, 0);
  b = std::min(b, NbrePages());
  if (a > b) return false;
  ContexteFormats& formats = ContexteViews().Formats;
  TListeFormatsPapier* liste = formats.FormatsPapierCourants;
  const TFormatPapier* format = formats.FormatCourant();
  platform::Printer* prn = liste ? liste->Imprimante() : nullptr;
  if (!prn || !format) {
    ErreurImpression();
    return false;
  }
  const std::optional<int> papier = FormatImpression(*liste, formats.IndiceFormatCourant, *format);
  if (!papier) return false;
  if (!liste->ChangeFormat(*prn, *papier)) {
    ErreurImpression();
    return false;
  }
  // The tiles follow the page's own format (a custom one included), cut
  // small enough for one reused bitmap.
  for (int p = a; p <= b; ++p) {
    if (!LaPage(p)->CreeSousPages(maxPoints)) {
      ErreurImpression();
      return false;
    }
  }
  const std::optional<int32_t> dpi = prn->Resolution();
  if (!dpi || *dpi <= 0) {
    ErreurImpression();
    return false;
  }
  foundation::ContexteImpression& imp = foundation::ContexteFoundation().Impression;
  imp.ResolutionPrn = *dpi;
  // Each page a spool job of its own, in its own orientation.
  if (!prn->BeginCommand(DefautMep->Design, platform::SpoolJobs::OnePerPage)) return false;

  GardeEtatImpression garde;
  std::unique_ptr<platform::Canvas> bitmap;
  bool reussi = true;
  for (int p = a; p <= b && reussi; ++p) {
    TPageSemis& page = *LaPage(p);
    platform::WaitMessage attente(MessagePageEnCours(p));
    imp.DxSousPage = imp.DySousPage = 0;
    std::unique_ptr<platform::PrintJob> travail =
        prn->BeginJob(page.Vertical ? platform::PageOrientation::Portrait : platform::PageOrientation::Landscape);
    if (!travail) {
      reussi = false;
      break;
    }
    bool tuilesFaites = true;
    for (const TSousPage& sp : page.SousPages) {
      // Tiles of a page share their size but for the last row and column:
      // the former bitmap goes before a new one is made.
      if (!bitmap || bitmap->Width() != sp.SpLarg || bitmap->Height() != sp.SpHaut) {
        bitmap.reset();
        bitmap = platform::CanvasFactory::Current().CreateBitmap(sp.SpLarg, sp.SpHaut);
      }
      if (!bitmap) {
        tuilesFaites = false;
        break;
      }
      PrepareTuile(*bitmap, sp.dxSp, sp.dySp);
      imp.DxSousPage = sp.dxSp;
      imp.DySousPage = sp.dySp;
      DessinePage(p + 1, page, *bitmap);
      if (!travail->DrawTile(*bitmap, sp.PrnRect)) {
        tuilesFaites = false;
        break;
      }
    }
    if (!tuilesFaites) {
      travail->Abort();
      reussi = false;
    } else {
      reussi = travail->End();
    }
  }
  bitmap.reset();
  if (!reussi) {
    prn->EndCommand(false);
    ErreurImpression();
    return false;
  }
  return prn->EndCommand(true);
}

bool TMiseEnPageSemis::ExportePagesJpeg(int a, int b, const std::string& nom) {
  a = std::max(a, 0);
  b = std::min(b, NbrePages());
  if (a > b) return false;
  const ContexteFormats& formats = ContexteViews().Formats;
  platform::Printer* prn = formats.FormatsPapierCourants ? formats.FormatsPapierCourants->Imprimante() : nullptr;
  const std::optional<int32_t> dpi = prn ? prn->Resolution() : std::nullopt;
  if (!formats.FormatCourant() || !dpi || *dpi <= 0) {
    ErreurImpression();
    return false;
  }
  foundation::ContexteImpression& imp = foundation::ContexteFoundation().Impression;
  imp.ResolutionPrn = *dpi;

  GardeEtatImpression garde;
  imp.ExportBitmap = true;
  for (int p = a; p <= b; ++p) {
    TPageSemis& page = *LaPage(p);
    platform::WaitMessage attente(MessagePageEnCours(p));
    // Width and height already turned with the page.
    page.CalculeDimPrn();
    imp.DxSousPage = imp.DySousPage = 0;
    const auto bande = [&](platform::Canvas& c, int32_t haut) {
      imp.DxSousPage = 0;
      imp.DySousPage = haut;
      DessinePage(p + 1, page, c);
      return true;
    };
    if (!platform::WriteJpeg(FichierJpegPage(nom, p, a, b), page.LargeurUtile, page.HauteurUtile, *dpi, bande))
      return false;
  }
  return true;
}

void TMiseEnPageSemis::Imprime() {
  const int nbre = NbrePages() + 1;
  const PortsVues& ports = ContexteViews().Ports;
  if (nbre <= 0 || !ports.ChoixPagesImpression) return;
  const ContexteFormats& formats = ContexteViews().Formats;
  platform::Printer* prn = formats.FormatsPapierCourants ? formats.FormatsPapierCourants->Imprimante() : nullptr;
  const std::optional<TChoixPagesImpression> choix = ports.ChoixPagesImpression(nbre, prn ? prn->Name() : "");
  if (choix) {
    const int a = choix->PageDeb - 1;
    const int b = choix->PageFin - 1;
    if (choix->PrnFich) {
      if (const std::optional<std::string> base = ChoisitBaseJpeg(a, b)) {
        platform::BusyCursor sablier;
        ExportePagesJpeg(a, b, *base);
      }
    } else {
      platform::BusyCursor sablier;
      ImprimePages(a, b);
    }
  }
  if (prn) prn->SetOrientation(platform::PageOrientation::Portrait);
}

}  // namespace views
