#pragma once
// "Création d'une coupe partielle" (TCreerCoupeDlg): a new partial long
// section of the active cave, developed ("Développée", tddAltiOr) or
// projected ("Projetée", tddAltiProj), named "Coupe partielle n° " + (the
// cave's long sections + 1) + " (Dev)" or " (Proj)" until the user types a
// name (a typed name stays when the kind changes).  OK appends the section
// to the cave's long sections and opens the cave-and-shot selection window
// on it (ContexteEditorWindows().SelectionCavitesCoupe); when that window is
// not confirmed the section is removed and the dialog stays open.
#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace survey {
class TCavite;
}

namespace editor {

// The name proposed for the cave's next partial section of that kind.
std::string DesignCoupePartielle(int nombreCoupes, bool projetee);

class TCreerCoupeDlg : public QDialog {
  Q_OBJECT
 public:
  TCreerCoupeDlg(survey::TCavite& cavite, QWidget* parent = nullptr);
  ~TCreerCoupeDlg() override;

  QLineEdit* EditDesign = nullptr;
  QGroupBox* TypeCoupeRdg = nullptr;
  QRadioButton* DevelopeeBtn = nullptr;
  QRadioButton* ProjeteeBtn = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* AnnuleBtn = nullptr;
  // The name proposed for the kind chosen, and whether the user changed the text.
  std::string DesignDefaut;
  bool TexteChange = false;

  // The kind chosen: the proposed name follows it unless a name was typed.
  void TypeCoupeRdgClick();
  // The section appended and chosen; accepted when the selection was
  // confirmed.
  void OKBtnClick();

 private:
  survey::TCavite& cavite_;
};

}  // namespace editor
