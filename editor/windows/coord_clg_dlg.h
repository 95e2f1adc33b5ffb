#pragma once
// "Point de calage n° <n>" (TCoordClgDlg): the ground X and Y of one point of
// a raster calibration, typed in metres or kilometres.  The unit starts as
// last chosen in this dialog (at first "m") and is remembered on OK.
#include <QDialog>

#include "foundation/point_topo.h"

class QPushButton;

namespace views {
class TCadreSaisieCoord;
}

namespace editor {

class TCoordClgDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TCoordClgDlg(QWidget* parent = nullptr);

  // The caption names the point.
  void DesignPt(int nPt);
  // X and Y in metres with the coordinates' decimals, the unit set to "m";
  // a field left as shown gives the point's value back bit for bit.
  void InitRectif(const foundation::TObjetTopo& vPt);
  // X and Y read into the point ('.' point), × 1000 in "Km"; the unit kept.
  void Transfere(foundation::TObjetTopo& vPt);

  views::TCadreSaisieCoord* CadreSaisieCoord = nullptr;
  QPushButton* BoutonOK = nullptr;
};

}  // namespace editor
