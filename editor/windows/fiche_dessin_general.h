#pragma once
// The plan drawing editor (TFicheDessinGeneral), the base of the elevation
// editors: the editor window with the watermark switch (FiliBtn), the pages
// of a layout over the drawing (VisuMepBtn, MepCBox) and the neighbouring
// caves.  The main window opens it on the active cave's plan.
#include "editor/windows/fiche_dessin_manu.h"

#include <vector>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace views {
class TMiseEnPage;
}

namespace editor {

class TFicheDessinGeneral : public TFicheDessinManu {
  Q_OBJECT
 public:
  explicit TFicheDessinGeneral(survey::TReseauTenu reseau, QWidget* parent = nullptr);
  // The watermark copies are drawn again in every other window.
  ~TFicheDessinGeneral() override;

  void FormCreate() override;
  void FiliBtnClick();
  // The choice of the visible kinds; the neighbouring caves drawn when
  // odAutresCavites became shown.
  void ChoixObjetsVisuBtnClick();
  // Whether the neighbouring caves are shown: a plan, and more caves than
  // the surface cave and one.
  bool CalculeVoirCavitesVoisines() const;
  void UDAngleHabiChange(int degres);
  // The layouts of the current drawing kind whose pages meet the drawing's
  // extent, into MepCBox; the first becomes the current one when there is
  // none.
  void InitListeMep();
  // Down: with fewer than two layouts the current one's pages at once,
  // otherwise the list shown (the button up until a choice); up: the pages
  // removed.
  void VisuMepBtnClick();
  // The chosen layout (with several) becomes the current one; a page frame
  // per page into odBrouillon.
  void AfficheMep();
  // The shown list's choice.
  void MepCBoxCloseUp(int index);

  // The layouts of MepCBox, in its order (not owned).
  std::vector<views::TMiseEnPage*> ListeMep;
  // The layout shown over the drawing (not owned).
  views::TMiseEnPage* CourantVisuMep = nullptr;

  QToolButton* FiliBtn = nullptr;
  QToolButton* VisuMepBtn = nullptr;
  QComboBox* MepCBox = nullptr;
  QSpinBox* UDAngleHabi = nullptr;
  QLineEdit* EditAngleHabi = nullptr;
};

}  // namespace editor
