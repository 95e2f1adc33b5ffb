#pragma once
// The dialogs of the elevation blocks of a plan layout: TMepRectifCoupeDlg
// edits a block's legend and altitude reference ("NomCavite", "NomCoupe",
// "EditLegende", "RefAltiCadre"); TMepAjoutCoupeDlg adds a block, choosing
// its cave ("ListeCavitesBox", shown with more than two caves, the surface
// counting) and one of the cave's long sections that no block of the layout
// uses yet ("ListeCoupesBox", in NomCoupe's place).  OK stays disabled while
// the section list is empty, so that no block lacks a section.
#include <QDialog>

#include "survey/reseau_tenu.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace drawing {
class TDonneesCoupeLong;
}

namespace views {

class TCoupeAlti;
class TMiseEnPage;
class TRefAltiCadre;

class TMepRectifCoupeDlg : public QDialog {
  Q_OBJECT
 public:
  // reseau: the network of the view that asks (its caves and sections).
  explicit TMepRectifCoupeDlg(survey::TReseauTenu reseau, QWidget* parent = nullptr);

  QLabel* NomCavite = nullptr;
  QLabel* NomCoupe = nullptr;
  QPlainTextEdit* EditLegende = nullptr;
  TRefAltiCadre* RefAltiCadre = nullptr;
  QPushButton* OKBtn = nullptr;
  int InitHeight = 0;

  // The block's cave and section names, its legend and altitude reference.
  void init(const TCoupeAlti& bloc);
  void RefAltiCadreRefRdgClick();
  // The legend from the memo; the entrance when its choice is shown; the
  // altitude type.
  void MajCoupeAlti(TCoupeAlti& bloc) const;

 protected:
  // The labels' and the memo's layout, with room for the combo boxes of the
  // add dialog.
  QWidget* LigneCavite = nullptr;
  QWidget* LigneCoupe = nullptr;
  // The network of the view that made the dialog.
  survey::TReseauTenu Document;
};

class TMepAjoutCoupeDlg : public TMepRectifCoupeDlg {
  Q_OBJECT
 public:
  TMepAjoutCoupeDlg(TMiseEnPage& layout, survey::TReseauTenu reseau, QWidget* owner = nullptr);

  QComboBox* ListeCavitesBox = nullptr;
  QComboBox* ListeCoupesBox = nullptr;
  TMiseEnPage* UneMep = nullptr;
  survey::TCavite* LaCaviteChoisie = nullptr;

  // The sections of the chosen cave not used by a block of the layout; the
  // cave's current elevation selected, else the first.
  void ListeCavitesBoxChange();
  // The chosen section's number in its cave, -1 when none.
  int CoupeChoisie() const;
  // The new block's cave, section, legend and altitude reference.
  void MajNouvelleCoupe(TCoupeAlti& bloc) const;
};

}  // namespace views
