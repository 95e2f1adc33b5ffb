#pragma once
// "saisie des valeurs de calage" (TValeursCalageDlg): the orientation and the
// real length of the scale of a digitising calibration.  Method 4 (two
// stations in elevation) asks no length.  In an elevation the orientation is
// the angle of the vertical reference.
#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace editor {

class TValeursCalageDlg : public QDialog {
  Q_OBJECT
 public:
  TValeursCalageDlg(QWidget* parent, uint8_t vTypeCalage);

  // Leaving the orientation field: its value into Orient; outside 0 to 360
  // a message, the value kept.
  void OrientEditExit();
  // With OK the length is read and must not be 0 (the dialog stays open);
  // with Cancel or method 4, Longueur 0.
  void done(int resultat) override;

  uint8_t TypeCalage;
  double Orient = 0;
  double Longueur = 0;

  QLabel* OrientLabel = nullptr;
  QLabel* IndicationLabel = nullptr;
  QLineEdit* OrientEdit = nullptr;
  QLabel* LongLabel = nullptr;
  QLineEdit* LongEdit = nullptr;
  QPushButton* BoutonOK = nullptr;
};

}  // namespace editor
