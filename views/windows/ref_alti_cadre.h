#pragma once
// TRefAltiCadre: the altitude reference of the height texts ("par défaut",
// "altitudes absolues", "dénivellées relatives à l'entrée") and, for a cave
// with several entrances and other than absolute altitudes, the entrance
// the heights start from.  Hiding the entrance choice lowers the group to
// 135 pixels (233 shown) and the frame by 100.
#include <QFrame>
#include <vector>

#include "views/choix_mise_en_page.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;

namespace views {

class TRefAltiCadre : public QFrame {
  Q_OBJECT
 public:
  static constexpr int HauteurGroupeAvecEntree = 233;
  static constexpr int HauteurGroupeSansEntree = 135;
  static constexpr int RetraitCadre = 100;

  explicit TRefAltiCadre(QWidget* parent = nullptr);

  QGroupBox* GroupeRef = nullptr;  // "Référence altimétrique"
  QWidget* RefRdg = nullptr;
  QButtonGroup* BoutonsRef = nullptr;
  QGroupBox* EntreeRefGr = nullptr;
  QComboBox* EntreeBox = nullptr;

  int InitHeight = 0;   // the frame's height with the entrance choice
  int DecalHeight = 0;  // the frame's height change of the last layout
  survey::TPointSpeleo* nEntreeRef = nullptr;
  int nTypeRef = 0;

  void init(const survey::TCavite* UneCavite, int TypeRef, survey::TPointSpeleo* EntreeRef);
  // Shows or hides the entrance choice and sizes the group and the frame.
  void RefRdgClick();
  void EntreeBoxChange();

 private:
  TChoixEntreeRef choix_;
};

}  // namespace views
