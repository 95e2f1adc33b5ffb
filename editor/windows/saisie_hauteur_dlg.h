#pragma once
// "Rajout d'une visée verticale" (TSaisieHauteurDlg): where a vertical shot
// goes at an existing shot and how high.  "Avant le point" (at the shot's
// computed start station) or "Après le point" (at its end), each followed by
// the station's name; "Hauteur de la visée :" in metres, signed, two
// decimals.  On closing with OK, Avant and Hauteur hold the choice; a
// height of 0 turns the result into Cancel.
#include <QDialog>
#include <string>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace editor {

class TSaisieHauteurDlg : public QDialog {
  Q_OBJECT
 public:
  // The names of the shot's computed start and end stations.
  TSaisieHauteurDlg(QWidget* parent, const std::string& depart, const std::string& arrivee);

  void done(int resultat) override;

  bool Avant = true;
  double Hauteur = 0;

  QGroupBox* RadioGroup1 = nullptr;
  QButtonGroup* Items = nullptr;
  QLineEdit* EditHauteur = nullptr;
  QPushButton* BoutonOK = nullptr;
  QPushButton* BoutonAnnuler = nullptr;
};

}  // namespace editor
