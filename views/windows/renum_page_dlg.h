#pragma once
// "Renumérotation de la page " (TRenumPageDlg): the new number of the active
// page of the page set, chosen among the numbers of the other pages.
#include <QDialog>
#include <cstdint>

class QComboBox;

namespace views {

class TMiseEnPageSemis;

class TRenumPageDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TRenumPageDlg(QWidget* parent = nullptr);

  QComboBox* NumBox = nullptr;
  // The number chosen (FormCloseQuery); 0 before.
  int32_t NouvNum = 0;

  // The numbers of the other pages, the first selected; the active page's
  // number appended to the caption.
  void init(const TMiseEnPageSemis& vMiseEnPage);
  void done(int resultat) override;

  // Modal on the page set: the number chosen, 0 when cancelled.
  static int32_t Execute(const TMiseEnPageSemis& vMiseEnPage, QWidget* parent = nullptr);
};

}  // namespace views
