#pragma once
// "Calage d'une topo à digitaliser" (TFicheCaleDigit): the image calibration
// window on a scanned survey sheet, where the user clicks the points of a
// digitising calibration method (1 orientation and scale, 3 vertical and
// horizontal scale, 4 two calibration points and the vertical), prompted
// point by point in the status bar.  Validating asks the orientation and
// the scale length (TValeursCalageDlg) and, on OK, fills the cave's
// calibration and closes the window with OK; the calibration is not
// touched otherwise.
#include <cstdint>
#include <memory>
#include <string>

#include "editor/windows/fiche_cale_note.h"

class QLabel;

namespace survey {
class TCalageDigit;
}

namespace editor {

// The message of a calibration that cannot be computed.
inline constexpr const char* MessageCalageImpossible = "impossible de calculer le calage; chargement abandonné";

class TFicheCaleDigit : public TFicheCaleNote {
  Q_OBJECT
 public:
  TFicheCaleDigit(survey::TReseauTenu reseau, QWidget* parent, const std::string& NomFichier, uint8_t vTypeCalage,
                  survey::TCalageDigit& vCalageDigit);
  ~TFicheCaleDigit() override;

  // A left click adds the next point, up to the method's last one.
  void BaseDessinClick() override;
  // ARBtn from one point, ValidBtn once every point is given; the prompt.
  void MAJBtn() override;
  virtual void MajStatusBar();
  void ARBtnClick() override;
  void AnnuleBtnClick() override;
  // The values dialog; on OK the cave's calibration takes the method, the
  // values and the clicked points, and the window closes with OK.  Points
  // that cannot give a calibration (PointsCalculables) are refused with
  // MessageCalageImpossible, the window left open.
  void ValidBtnClick() override;

  QLabel* StatusBar = nullptr;
  uint8_t TypeCalage;
  std::unique_ptr<survey::TCalageDigit> CalageTmp;
  survey::TCalageDigit& UnCalageDigit;
  // Index of the method's last point: 4 for methods 1 and 3, 3 for method 4.
  uint8_t NbrePtsMax;
};

}  // namespace editor
