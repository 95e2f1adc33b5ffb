#pragma once
// "Echelle Verticale" (TEchelleVDlg): the step and the altitude type of the
// vertical scales of an elevation layout.  Editing an existing scale opens
// it on the list's values; a new one on an empty step.  OK refuses a step
// that is not above 0 and keeps the dialog open.
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace views {

class TListeEchVert;

class TEchelleVDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TEchelleVDlg(QWidget* parent = nullptr);

  QLineEdit* EditPas = nullptr;  // three digits followed by " m"
  QGroupBox* TypeAltiRdg = nullptr;
  QRadioButton* RelativeRadio = nullptr;
  QRadioButton* AbsolueRadio = nullptr;
  QPushButton* OKBtn = nullptr;
  TListeEchVert* UneEchelleVert = nullptr;  // the layout's vertical scales
  // Whether the dialog opens on the list's values (an existing scale edited).
  bool Prerempli = false;

  // FormClose with OK: PasEchelle and Absolue written, or the refusal of the
  // step and the dialog kept open.
  void done(int resultat) override;

  // Modal on the list: true when closed with OK.
  static bool Execute(TListeEchVert& liste, bool prerempli, QWidget* parent = nullptr);

 protected:
  // FormShow.
  void showEvent(QShowEvent* evenement) override;
};

}  // namespace views
