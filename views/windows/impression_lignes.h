#pragma once
// Texts printed through the printer port, as the report dialogs print their
// tabs, after the print dialog (every page or a range, another printer), in
// one print job of all the pages:
// - lines of a memo: "Courier New" at 10 points, the lines from a margin of
//   one line, a tab going to the next multiple of 8 characters;
// - a rich text as its editor shows it: its faces, sizes, bold, italic,
//   underline and colours, its paragraphs' alignment and indents, its tab
//   stops and its lines wrapped to the page, laid out at the printer's
//   resolution within margins of half an inch and cut into pages between
//   lines; each run of a line is one text of the page.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/dialogue_impression.h"

class QTextDocument;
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

// The same for a rich text (the document is left as it is); false too for
// an empty document.
bool ImprimeTexteRiche(QWidget* parent, const std::string& titre, const QTextDocument& document,
                       platform::Printer*& imprimante, const TDialogueImpressionScripte& scripte);

}  // namespace views
