#pragma once
// Qt's texts that Qt's French catalogue (qtbase_fr of the system) lacks, in
// French: the strings Qt 6 put in contexts of its own that the catalogue
// does not know yet, among those of the dialogs the program opens.  Installed
// before Qt's catalogue, so that it only fills the gaps: a text the
// catalogue translates keeps its translation.
#include <QTranslator>

namespace app {

class TTraductionsQtComplementaires final : public QTranslator {
 public:
  using QTranslator::QTranslator;
  // The French text, or a null string when it is not in the table.
  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override;
  bool isEmpty() const override { return false; }
};

}  // namespace app
