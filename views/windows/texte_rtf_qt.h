#pragma once
// A title block's rich text on Qt, which reads and writes no RTF of its own:
// the stored lines loaded into a QTextDocument through the viewer's tokenizer
// (views/ecriture_rtf.h), and the document written back as stored lines,
// both in memory.  Indents: the rich text's twips are document pixels at
// 96 per inch (twips / 15).
#include <string>
#include <vector>

class QTextDocument;

namespace views {

// Replaces the document's content with the paragraphs of the lines.
void ChargeTexteRTF(QTextDocument& document, const std::vector<std::string>& lignes);

// The stored lines of the document; a document of one empty paragraph gives
// the lines of an empty text, in the typing font given (name, half-points).
std::vector<std::string> TexteRTFDuDocument(const QTextDocument& document, const std::string& policeDefaut = "",
                                            int32_t demiPointsDefaut = 20);

}  // namespace views
