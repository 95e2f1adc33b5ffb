#pragma once
// The free print scale (TEchPrnDlg): "Echelle d'impression :" with up to six
// digits.  OK keeps the dialog open with "l'échelle doit être supérieure à 0"
// unless the text is a positive number, which becomes nouvEch (a 32-bit
// denominator: 100000 stays 100000).  The page-index sheet and the drawing
// view in page mode open it from the "Nouvelle..." item of their scale box.
#include <QDialog>
#include <cstdint>
#include <optional>

class QLineEdit;
class QPushButton;

namespace views {

class TEchPrnDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TEchPrnDlg(QWidget* parent = nullptr);

  // Modal: the scale chosen, none when cancelled.
  static std::optional<int32_t> Execute(QWidget* parent = nullptr);

  QLineEdit* EditEchelle = nullptr;
  QPushButton* BoutonOK = nullptr;
  int32_t nouvEch = 0;

  // FormCloseQuery: with OK, the scale read, or the message and the dialog
  // kept open.
  void done(int resultat) override;
};

}  // namespace views
