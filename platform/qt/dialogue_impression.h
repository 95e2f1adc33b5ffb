#pragma once
// The print dialog every window opens before it prints: the printers of the
// printer port (the current one chosen) and every page or a range.
#include <optional>

class QWidget;

namespace platform {
class Printer;
}

namespace platform::qt {

struct ChoixPages {
  Printer* Imprimante = nullptr;  // the printer chosen
  int PremierePage = 0;           // the range, 1-based; 0 and 0: every page
  int DernierePage = 0;
};

// "Impression" (objectName "DialogueImpression"): the combo box
// "Imprimantes", the buttons "Toutes" and "Intervalle", the spin boxes "De"
// and "A" over 1 to nombrePages; nullopt when cancelled.
std::optional<ChoixPages> DialogueImpression(QWidget* parent, int nombrePages, Printer& courante);

}  // namespace platform::qt
