#pragma once
// "Edition de la liste des motifs": the patterns a layout's legend lists,
// with its title and the title's font.  The list shows the library's line
// styles, fills and symbols of the kinds checked, only those in use (locked)
// when "motifs utilisés" is chosen; the legend changes only on OK.
#include <QDialog>
#include <memory>
#include <vector>

#include "drawing/fonte.h"
#include "drawing/liste_mtf.h"
#include "views/objets_mise_en_page.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace views {

class TEditMotifsDlg : public QDialog {
  Q_OBJECT
 public:
  // The legend's title, font and patterns copied; the list filled.
  TEditMotifsDlg(QWidget* owner, drawing::tListeMtf& vListeMtf, TMotifsMep& vMotifsMep);
  ~TEditMotifsDlg() override;

  QLineEdit* EditTitre = nullptr;
  QPushButton* FonteBtn = nullptr;
  QGroupBox* UtilisesRdg = nullptr;
  QRadioButton* TousMotifsRadio = nullptr;
  QRadioButton* MotifsUtilisesRadio = nullptr;
  QCheckBox* TraitsCkb = nullptr;
  QCheckBox* RemplisCkb = nullptr;
  QCheckBox* SymbsCkb = nullptr;
  QListWidget* MotifsListBox = nullptr;
  QLabel* ImageMotif = nullptr;
  QPushButton* TousBtn = nullptr;
  QPushButton* AucunBtn = nullptr;
  QPushButton* ReinitBtn = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* AnnulerBtn = nullptr;

  bool fUtilises = true;
  TMotifsMep* fMotifsMep;
  drawing::tListeMtf* fListeMtf;
  // The checked patterns (the list is owned, the patterns are the library's).
  std::vector<drawing::TObjetMotifdeBase*> ListeCourante;
  std::unique_ptr<drawing::TFontObjetType> fFonteTitre;

  // Refills the list from the library, keeping the selected entry.
  void RempliListe();
  // "Tous" checks every entry, "Aucun" none.
  void CocheTout(bool tous);
  // Checks exactly the entries of the legend's own list.
  void Reinit();
  // The font dialog of the port from the title font.
  void FonteBtnClick();
  // The pattern of an entry of the list.
  drawing::TObjetMotifdeBase* MotifDeLigne(int ligne) const;

  // OK without a checked pattern says so and cancels; OK writes the title,
  // the patterns and the font into the legend.
  void done(int resultat) override;

 private:
  void MajListeCourante();
  void DessineMotif();
  bool remplissage_ = false;
};

}  // namespace views
