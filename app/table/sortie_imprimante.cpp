/*
 * Prints the listing's pages on a printer: it measures a fixed-pitch font at the page's
 * resolution, asks for the pages and printer through the Qt print dialog (or a scripted
 * replacement), narrows the chosen range to the pages that exist and draws each page as one job
 * inside a single print command. ImprimeEnTravaux frames BeginCommand, one BeginJob and End per
 * page and EndCommand, and shows one error message on any failure. ImprimePages turns each page's
 * elements into lines and texts on its job.
 */
#include "app/table/sortie_imprimante.h"

#include <QFontMetrics>
#include <algorithm>

#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/qt/dialogue_impression.h"
#include "platform/qt/qt_canvas.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;

// No range given (both bounds 0 or less) selects every page. With 5 pages: first 0, last 3 gives
// 1..3; first 4, last 0 gives 4..5; last 9 is cut to 5; a first page past the last gives an empty
// list.
std::vector<int> PagesChoisies(const ChoixImpression& choix, int nombrePages) {
  int premiere = 1, derniere = nombrePages;
  if (choix.PremierePage > 0 || choix.DernierePage > 0) {
    premiere = std::max(1, choix.PremierePage);
    derniere = std::min(nombrePages, choix.DernierePage > 0 ? choix.DernierePage : nombrePages);
  }
  std::vector<int> r;
  for (int p = premiere; p <= derniere; ++p) r.push_back(p);
  return r;
}

bool ImprimeEnTravaux(platform::Printer& imprimante, const std::string& titre, platform::PageOrientation sens,
                      int nombre, const std::function<bool(platform::PrintJob&, int)>& dessine) {
  // No pages, or a command the printer refuses to begin: false, with no message and no EndCommand.
  if (nombre <= 0 || !imprimante.BeginCommand(titre)) return false;
  bool reussi = true;
  // The loop stops at the first failure: no job is begun for the pages after it.
  for (int i = 0; i < nombre && reussi; ++i) {
    std::unique_ptr<platform::PrintJob> travail = imprimante.BeginJob(sens);
    if (!travail) {
      reussi = false;
    } else if (!dessine(*travail, i)) {
      travail->Abort();
      reussi = false;
    } else {
      reussi = travail->End();
    }
  }
  // The failed command is ended with false and the error is shown once, whatever page failed.
  if (!reussi) {
    imprimante.EndCommand(false);
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, Msg(IdMsg::AppErreurImpression));
    return false;
  }
  return imprimante.EndCommand(true);
}

namespace {

// "Courier New" at 10 points on a page of that resolution.
platform::CanvasFont PoliceListe(const platform::PageMetrics& page) {
  platform::CanvasFont f;
  f.Name = "Courier New";
  // 10 points at the page's vertical resolution: at 300 dpi, 10 * 300 / 72 = 41.67, rounded to 42
  // pixels; a resolution of 0 or less is taken as 1, which still gives at least 1 pixel.
  f.Height = std::max(1, foundation::Arrondi(10.0 * std::max(page.DpiY, 1) / 72.0));
  return f;
}

}  // namespace

MesuresListe TSortieImprimante::Mesures(const platform::PageMetrics& page) {
  const QFontMetrics fm(platform::ToQFont(PoliceListe(page)));
  MesuresListe m;
  m.LargeurPage = page.PageWidth;
  m.HauteurPage = page.PageHeight;
  // The width of "W" stands for every character: the font is fixed-pitch.
  m.LargeurCar = fm.horizontalAdvance(QStringLiteral("W"));
  m.HauteurLigne = fm.height();
  return m;
}

std::optional<ChoixImpression> TSortieImprimante::Dialogue(int nombrePages, platform::Printer& imprimante) {
  // When set, the scripted dialog replaces the Qt dialog entirely.
  if (DialogueScripte) return DialogueScripte(nombrePages, imprimante);
  const auto c = platform::qt::DialogueImpression(parent_, nombrePages, imprimante);
  if (!c) return std::nullopt;
  ChoixImpression choix;
  choix.Imprimante = c->Imprimante;
  choix.PremierePage = c->PremierePage;
  choix.DernierePage = c->DernierePage;
  return choix;
}

bool TSortieImprimante::ImprimePages(platform::Printer& imprimante, const std::vector<int>& numeros,
                                     const std::vector<PageListe>& pages, const platform::PageMetrics& page) {
  // Page measures that are zero or negative give false before any print command begins.
  if (page.DpiX <= 0 || page.DpiY <= 0 || page.PageWidth <= 0 || page.PageHeight <= 0) return false;
  std::vector<const PageListe*> choisies;
  for (int n : numeros)
    if (n >= 1 && static_cast<size_t>(n) <= pages.size()) choisies.push_back(&pages[static_cast<size_t>(n - 1)]);
  const platform::CanvasFont police = PoliceListe(page);
  platform::CanvasPen plume;
  // One pixel per 150 dpi, at least 1: 300 dpi gives 2, 120 dpi gives 1.
  plume.Width = std::max(1, page.DpiX / 150);
  // The jobs take the orientation of the page's shape, wider than high meaning landscape.
  const auto sens =
      page.PageWidth > page.PageHeight ? platform::PageOrientation::Landscape : platform::PageOrientation::Portrait;
  return ImprimeEnTravaux(imprimante, Msg(IdMsg::AppImpressionTitre), sens, static_cast<int>(choisies.size()),
                          [&](platform::PrintJob& travail, int i) {
                            for (const ElementPage& e : choisies[static_cast<size_t>(i)]->Elements) {
                              const bool fait = e.Trait ? travail.DrawLine({e.X, e.Y}, {e.X2, e.Y2}, plume)
                                                        : travail.DrawText({e.X, e.Y}, e.Texte, police);
                              if (!fait) return false;
                            }
                            return true;
                          });
}

bool TSortieImprimante::Imprime(const ChoixImpression& choix, const std::vector<PageListe>& pages,
                                const platform::PageMetrics& page) {
  // A choice without a printer prints nothing and returns false.
  if (!choix.Imprimante) return false;
  return ImprimePages(*choix.Imprimante, PagesChoisies(choix, static_cast<int>(pages.size())), pages, page);
}

}  // namespace app
