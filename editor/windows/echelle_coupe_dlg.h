#pragma once
// "Saisie de l'échelle des sections" (TEchelleCoupeDlg): the coefficient of
// the cross sections' drawings relative to the drawing, one of seven, from a
// list that cannot be typed into.
#include <QDialog>
#include <array>

class QComboBox;

namespace editor {

class TEchelleCoupeDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TEchelleCoupeDlg(QWidget* parent = nullptr);

  // "/ 10", "/ 5", "/ 2", "1", "x 2", "x 5", "x 10".
  static constexpr std::array<double, 7> Coefficients{0.1, 0.2, 0.5, 1, 2, 5, 10};
  QComboBox* EchelleCoupeBox = nullptr;

  // Selects the item whose coefficient equals vCoeff exactly (none otherwise).
  void InitSaisieEchelle(double vCoeff);
  // The selected item's coefficient; 1 when none is selected.
  double CoeffCoupe() const;
};

}  // namespace editor
