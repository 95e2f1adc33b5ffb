/*
 * The gallery diagram is printed through the platform printer. MesuresSchema gives the layout the
 * page size and the text measures of the diagram's font at the page's resolution.
 * ImprimeArbreGaleries lays the diagram out and shows the print dialog; it repeats both when
 * another printer is chosen. ImprimeSchema then draws each chosen page's elements in one print
 * job. Layout and printing use the same PageMetrics, so the diagram's positions are in that page's
 * dots.
 */
#include "app/table/impression_schema.h"

#include <QFontMetrics>
#include <algorithm>

#include "app/table/sortie_imprimante.h"
#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/qt/qt_canvas.h"
#include "survey/cavite.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;

namespace {

// "Arial" (Liberation Sans on Linux) at that size in points, at the page's
// horizontal resolution.
platform::CanvasFont PoliceSchema(const platform::PageMetrics& page, int taille, bool gras) {
  platform::CanvasFont f;
  f.Name = "Arial";
  // The height is taille times DpiX/72, rounded, and at least 1. Example: 10 points at 300 dpi
  // gives 41.7, so 42 dots.
  f.Height = std::max(1, foundation::Arrondi(taille * std::max(page.DpiX, 1) / 72.0));
  f.Style = gras ? platform::kFontBold : 0;
  return f;
}

}  // namespace

survey::TMesuresSchema MesuresSchema(const platform::PageMetrics& page) {
  survey::TMesuresSchema m;
  m.LargeurPage = page.PageWidth;
  m.HauteurPage = page.PageHeight;
  m.HauteurTexte = QFontMetrics(platform::ToQFont(PoliceSchema(page, 10, false))).height();
  // page is captured by value, so the lambda stays usable after this function returns.
  m.LargeurTexte = [page](std::string_view texte, int taille, bool gras) {
    return static_cast<int32_t>(QFontMetrics(platform::ToQFont(PoliceSchema(page, taille, gras)))
                                    .horizontalAdvance(QString::fromUtf8(texte.data(), static_cast<int>(texte.size()))));
  };
  return m;
}

bool ImprimeSchema(platform::Printer& imprimante, const std::vector<int>& numeros,
                   const survey::TSchemaGaleries& schema, const platform::PageMetrics& page) {
  if (page.DpiX <= 0 || page.DpiY <= 0 || page.PageWidth <= 0 || page.PageHeight <= 0) return false;
  std::vector<int> choisies;
  // Pages outside 1 to NombrePages are dropped. The job's page count and the index i refer to this
  // filtered list.
  for (int n : numeros)
    if (n >= 1 && n <= schema.NombrePages()) choisies.push_back(n);
  platform::CanvasPen plume;
  plume.Width = survey::EpaisseurTraitSchema;
  const auto sens =
      page.PageWidth > page.PageHeight ? platform::PageOrientation::Landscape : platform::PageOrientation::Portrait;
  return ImprimeEnTravaux(imprimante, Msg(IdMsg::AppImpressionTitre), sens, static_cast<int>(choisies.size()),
                          [&](platform::PrintJob& travail, int i) {
                            // The page's band, at the top of the sheet.
                            if (!travail.SetClip(platform::Rect{0, 0, page.PageWidth, schema.HauteurBande}))
                              return false;
                            for (const survey::TElementSchema& e : schema.ElementsPage(choisies[static_cast<size_t>(i)] - 1)) {
                              const bool fait = e.Trait ? travail.DrawLine({e.X, e.Y}, {e.X2, e.Y2}, plume)
                                                        : travail.DrawText({e.X, e.Y}, e.Texte, PoliceSchema(page, e.Taille, e.Gras));
                              if (!fait) return false;
                            }
                            return true;
                          });
}

bool ImprimeArbreGaleries(const survey::TCavite& cavite, platform::Printer& imprimante, SortieImpressionListe& sortie) {
  platform::Printer* choisie = &imprimante;
  for (;;) {
    // Portrait is set before reading the metrics, so the layout uses a portrait page.
    choisie->SetOrientation(platform::PageOrientation::Portrait);
    const std::optional<platform::PageMetrics> page = choisie->Metrics();
    if (!page) return false;
    const survey::TSchemaGaleries schema = survey::SchemaGaleries(cavite, MesuresSchema(*page));
    const auto choix = sortie.Dialogue(schema.NombrePages(), *choisie);
    if (!choix) return false;
    // Another printer: the diagram is laid out again on its page.
    if (choix->Imprimante && choix->Imprimante != choisie) {
      choisie = choix->Imprimante;
      continue;
    }
    // Prints with the same metrics the diagram was laid out with.
    return ImprimeSchema(*choisie, PagesChoisies(*choix, schema.NombrePages()), schema, *page);
  }
}

}  // namespace app
