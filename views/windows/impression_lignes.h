#pragma once
// Lines of text printed through the printer port, as the report dialogs
// print their memos: after the print dialog (every page or a range, another
// printer), "Courier New" at 10 points, one job per page, the lines from a
// margin of one line, a tab going to the next multiple of 8 characters.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/dialogue_impression.h"

class QWidget;

namespace platform {
class Printer;
}

namespace views {

// Stands in for the print dialog (tests); none shows it.
using TDialogueImpressionScripte =
    std::function<std::optional<platform::qt::ChoixPages>(int nombrePages, platform::Printer& courante)>;

// Prints the lines under the command's title on imprimante (the port's
// first printer when it is none or no longer listed; it becomes the printer
// chosen in the dialog).  False when nothing was printed: no line, the
// dialog cancelled, no printer page, or a failure ("erreur d'impression").
bool ImprimeLignes(QWidget* parent, const std::string& titre, const std::vector<std::string>& lignes,
                   platform::Printer*& imprimante, const TDialogueImpressionScripte& scripte);

}  // namespace views
