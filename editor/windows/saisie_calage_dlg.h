#pragma once
// "Saisie des points de calage de l'image" (TSaisieCalageDlg): one checked row
// per clicked image point, with its ground coordinates and, while the fit is
// valid, its residuals.  A double click types a point's coordinates, a right
// press blanks the selected one, unchecking a row leaves its pair out of the
// fit; "Générer les coordonnées du carroyage" fills the blank checked points
// from the grid.  OK (enabled while the fit is valid) converts the given
// points from the system chosen in the frame into the network's, all of them
// or none: a failed conversion keeps the dialog open.
#include <QDialog>
#include <cstdint>
#include <string>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace views {
class TCadreProjectionSimple;
}

namespace editor {

class TCalageRaster;

class TSaisieCalageDlg : public QDialog {
  Q_OBJECT
 public:
  // The calibration is not owned; the frame shows the network's system.
  TSaisieCalageDlg(QWidget* parent, TCalageRaster& UnCalage, const std::string& projReseau, int32_t fuseauReseau);

  // The rows' check boxes into the points' states, then MajListe.
  void MajPoints();
  // The fit, the rows' texts, OK and the grid button.
  void MajListe();
  // Types the coordinates of the row's point (checked rows only).
  void ListeDblClick(QTreeWidgetItem* item);
  // Blanks the selected row's point.
  void EffacePointSelectionne();
  void CarroyageBtnClick();
  void done(int resultat) override;

  TCalageRaster& LeCalage;
  // True while the table is refilled: its change events are ignored.
  bool Affichage = false;

  QTreeWidget* ListeCalage = nullptr;
  QPushButton* CarroyageBtn = nullptr;
  QPushButton* BoutonOK = nullptr;
  views::TCadreProjectionSimple* CadreProjection = nullptr;

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  std::string projReseau_;
  int32_t fuseauReseau_;
};

}  // namespace editor
