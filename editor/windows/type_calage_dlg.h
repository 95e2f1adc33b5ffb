#pragma once
// "Choix du type de calage" (TTypeCalageDlg): the method of a digitising
// calibration.  In plan "Orientation + Echelle" or "Points de carroyage ", in
// an elevation "Echelle horizontale" or "2 points plani".  With OK the modal
// result is 1001 + the item + (0 in plan, 2 in an elevation): the method is
// the result less 1000; otherwise it is 2 (Cancel).
#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;

namespace editor {

inline constexpr int ResultatTypeCalage = 1000;

class TTypeCalageDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TTypeCalageDlg(QWidget* parent = nullptr);

  // The item chosen (0 or 1).
  int ItemIndex() const;
  void done(int resultat) override;

  QGroupBox* rdgTypeCalage = nullptr;
  QButtonGroup* Items = nullptr;
  QPushButton* BoutonOK = nullptr;
  QPushButton* BoutonAnnuler = nullptr;
};

}  // namespace editor
