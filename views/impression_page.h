#pragma once
// What the print command of a page set decides before it draws: the page
// dialog's checks, the name proposed for the JPEG files, the files a range of
// pages writes, and the save dialog that asks before replacing them.  The
// printing and the export themselves are TMiseEnPageSemis::ImprimePages and
// ExportePagesJpeg (views/mise_en_page_semis.h).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "views/ports_vues.h"

namespace views {

// The page dialog's OK: "toutes" gives pages 1..nbrePages, otherwise the two
// fields read as integers.  The message that refuses the choice, nullopt when
// it is kept (choix then holds the pages and the check box): a first page
// that is empty, not a number or outside 1..nbrePages gets "la page du début
// doit être comprise entre 1 et N"; then an end page that is empty, not a
// number, below the first page or above N gets "la page de fin doit être
// comprise entre <début> et N".
std::optional<std::string> ControleChoixPages(bool toutes, std::string_view deb, std::string_view fin, bool prnFich,
                                              int nbrePages, TChoixPagesImpression& choix);

// The name proposed for the JPEG files: the active cave's name, " prn",
// "Plani" or "Alti" after the current drawing kind, and the print scale
// ("Grotte prnPlani500").
std::string NomJpegPropose();
// The chosen path without a final ".jpg" or ".jpeg" (any case); any other
// dot stays ("plan.v2.jpg" gives "plan.v2").
std::string BaseNomJpeg(const std::string& chemin);
// The file of page p (0-based) of the range a..b: base + "-" + (p + 1) +
// ".jpg" when the range holds several pages, base + ".jpg" for one.
std::string FichierJpegPage(const std::string& base, int p, int a, int b);
// The save dialog "Enregistrement sous format JPEG" proposing NomJpegPropose:
// the base of the files of pages a..b, nullopt when cancelled.  When some of
// those files exist, the question names them and No opens the dialog again.
std::optional<std::string> ChoisitBaseJpeg(int a, int b);

}  // namespace views
