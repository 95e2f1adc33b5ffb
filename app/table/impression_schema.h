#pragma once
// The printed gallery diagram of a cave (survey/schema_galeries.h) on the
// printers of the printer port: the diagram is laid out in the dots of the
// printer's page with "Arial" 10 at its resolution, the print dialog offers
// the pages it fills, and each chosen page's band is drawn, clipped, as one
// print job of marks (vector output: no bitmap of the page, whatever the
// resolution).
#include <string>
#include <vector>

#include "survey/schema_galeries.h"

namespace platform {
class Printer;
struct PageMetrics;
}  // namespace platform

namespace survey {
class TCavite;
}

namespace app {

class SortieImpressionListe;

// The diagram's font measures on a page of that resolution.
survey::TMesuresSchema MesuresSchema(const platform::PageMetrics& page);

// Prints the pages (1-based numbers) of the diagram on the printer, on
// pages of those measures; false when cancelled or failed.
bool ImprimeSchema(platform::Printer& imprimante, const std::vector<int>& numeros,
                   const survey::TSchemaGaleries& schema, const platform::PageMetrics& page);

// ImprimeArbreGaleries: lays the diagram out for the printer, shows the
// print dialog (through the listing's output) and prints the chosen pages;
// false when cancelled or failed.
bool ImprimeArbreGaleries(const survey::TCavite& cavite, platform::Printer& imprimante, SortieImpressionListe& sortie);

}  // namespace app
