#pragma once
// "Fiche d'instrument": the sheet of one measuring instrument, its kind
// offered by what it measures, its units, slope zero, reading coefficient,
// calibration and precision.
//
// Controls (objectName): TypeMesureLbl (the measure's name), DesignationEdit
// "Désignation :", MarqueEdit "Marque :", TypeInstrBox "Type d'instrument :",
// UnitesBox "Unités :", ZeroPentesBox "Zéro pentes", CoeffLectureEdit
// "Coefficient de lecture :", CoeffEtalonLbl ("Coefficient d'étalonnage :" or
// "Correction angulaire :"), CoeffEtalonEdit, CoeffEtalonUniteLbl,
// PrecisionEdit "Précision :", PrecisionUniteLbl, OKBtn, AnnulerBtn.
#include <QDialog>

#include "platform/qt/number_edit.h"
#include "survey/instrument.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace app {

class TSaisieInstrDlg : public QDialog {
  Q_OBJECT
 public:
  // Edits the given instrument; with rectifEnCours its values fill the sheet
  // and confirming a change marks the document modified (a number left as
  // shown keeps its value bit for bit).
  TSaisieInstrDlg(QWidget* AOwner, survey::TInstrument& VInstrument, bool rectifEnCours = false);

  // Checks the numbers (a thread counter's reading coefficient and a length
  // instrument's calibration must not be 0: the message names the field,
  // which takes the focus, and the sheet stays open), then copies the sheet
  // into the instrument and closes.
  void OkClick();
  // After OK: the instrument differs from what it was.
  bool InstrumentModifie() const { return modifie_; }

 private:
  void TypeChange();
  // The user chose another unit: the angle correction and the precision
  // show the same angles in it.
  void UnitesChange();
  void Transfere();
  bool EstTopofil() const;
  survey::TInstrument& instrument_;
  bool rectif_;
  bool modifie_ = false;
  QLabel* typeMesure_ = nullptr;
  QLineEdit* designation_ = nullptr;
  QLineEdit* marque_ = nullptr;
  QComboBox* type_ = nullptr;
  QLabel* unitesLbl_ = nullptr;
  QComboBox* unites_ = nullptr;
  QLabel* zeroLbl_ = nullptr;
  QComboBox* zero_ = nullptr;
  QLabel* coeffLectureLbl_ = nullptr;
  platform::qt::NumberEdit* coeffLecture_ = nullptr;
  QLabel* coeffEtalonLbl_ = nullptr;
  platform::qt::NumberEdit* coeffEtalon_ = nullptr;
  QLabel* coeffEtalonUnite_ = nullptr;
  platform::qt::NumberEdit* precision_ = nullptr;
  QLabel* precisionUnite_ = nullptr;
  // The unit the correction and the precision are shown in (-1: none), and
  // for each the value last given (read, typed) in its unit and what the
  // last change of unit showed for it: a field left as converted gives that
  // value back whole when the unit changes back.
  int uniteChamps_ = -1;
  struct Converti {
    double source = 0;
    int unite = -1;
    double montre = 0;
    bool valide = false;
  };
  Converti convertis_[2];
};

}  // namespace app
