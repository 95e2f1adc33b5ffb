#pragma once
// The rules of the small layout dialogs, without their widgets: the sizes of
// a custom paper format and where a new one goes, the numbers a page may take
// in renumbering, the entrances offered as altitude reference, and whether
// the options show the group of the elevation blocks.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/transformation_vue.h"

namespace survey {
class TCavite;
class TPointSpeleo;
}  // namespace survey

namespace views {

class TListeFormatsPapier;
class TMiseEnPage;
class TMiseEnPageSemis;

// --- Custom paper formats (TCreeFormatDlg) --------------------------------------------------
// The smallest width and height of a custom format, millimetres.
inline constexpr int32_t TailleMinFormat = 10;
// The code of a custom format.
inline constexpr int32_t CodeFormatPerso = -1;

// A size typed in millimetres, blanks removed; false when it is not a whole
// number.
bool LitTailleFormat(const std::string& texte, int32_t& mm);
// Both sizes are at least TailleMinFormat.
bool TailleFormatAcceptee(int32_t largeur, int32_t hauteur);

// The new custom format of CreeFormatPapier: added to formats (once: a
// format of the same name or size is not added again) and, when added, to
// the process-wide list of the chosen printer.  Returns the position of the
// format in that process-wide list, -1 when it is not there.
int AjouteFormatPerso(TListeFormatsPapier& formats, const std::string& nom, int32_t largeur, int32_t hauteur,
                      bool& ajoute);

// --- Page renumbering (TRenumPageDlg) ------------------------------------------------------
// The numbers of every page of the set but the active one, in page order.
std::vector<int32_t> NumerosAutresPages(const TMiseEnPageSemis& semis);

// --- Altitude reference (TRefAltiCadre) -----------------------------------------------------
// The altitude modes of the reference: "par défaut", "altitudes absolues",
// "dénivellées relatives à l'entrée".
inline constexpr int TypeRefAbsolue = 1;

struct TChoixEntreeRef {
  // The entrances offered (none with fewer than two) and the position of the
  // one selected (-1 when none is offered).
  std::vector<survey::TPointSpeleo*> Entrees;
  int Selection = -1;
  // The reference entrance chosen.
  survey::TPointSpeleo* EntreeRef = nullptr;
};
// The cave's entrances for a remembered reference: with fewer than two, the
// cave's entrance and nothing to choose; otherwise the remembered one (the
// cave's entrance when none), the first when it is not among them.
TChoixEntreeRef ChoixEntreeRef(const survey::TCavite* cavite, survey::TPointSpeleo* entreeRef);
// The entrance choice is shown when there is one and the mode is not
// absolute altitudes.
bool EntreeRefVisible(const TChoixEntreeRef& choix, int typeRef);

// --- Layout options (TChoixOptionsMep) ------------------------------------------------------
// The group of the elevation blocks is shown in plan for a layout that has
// elevation blocks.
bool CoupesLongVisibles(foundation::TTypeDeDessin type, const TMiseEnPage& mep);

}  // namespace views
