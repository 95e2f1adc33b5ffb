#pragma once
// "Choix des pages à imprimer" (TImprimePageDessinDlg): the pages of a layout
// to print (all, or a range when the layout has several) and whether they go
// to JPEG files instead of the printer.  OK closes only on a valid range
// (views::ControleChoixPages); otherwise the message is shown and the focus
// goes to the first page.  The print command reaches it through the views'
// port ChoixPagesImpression, which InstalleDialogueImpressionPages fills.
#include <QDialog>
#include <optional>
#include <string>

#include "views/ports_vues.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace views {

class TImprimePageDessinDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TImprimePageDessinDlg(QWidget* parent = nullptr);

  // The printer's name, the page count; "de la page" enabled only for
  // several pages, the fields then "1" and the page count.
  void Init(int vNbrePages, const std::string& NomImprimante);
  // Each radio button unchecks the other; the fields follow "de la page",
  // which puts the focus into the first page.
  void RdBtToutesClick();
  void RdBtDePageClick();
  // OK: the choice when it is valid, else the message and the focus in
  // EditPageDeb (the dialog stays open).  Cancel always closes.
  void done(int resultat) override;

  // Modal; the pages chosen, nullopt when cancelled.
  static std::optional<TChoixPagesImpression> Execute(int nbrePages, const std::string& nomImprimante,
                                                      QWidget* parent = nullptr);

  QLabel* LblDesignPrn = nullptr;
  QRadioButton* RdBtToutes = nullptr;
  QRadioButton* RdBtDePage = nullptr;
  QLineEdit* EditPageDeb = nullptr;
  QLineEdit* EditPageFin = nullptr;
  QCheckBox* CBPrnFich = nullptr;
  QPushButton* BoutonOK = nullptr;

  int NbrePages = 0;
  // Valid after OK.
  TChoixPagesImpression Choix;

 private:
  void ActiveChamps();
};

// Installs the dialog behind the print command's page choice.
void InstalleDialogueImpressionPages();

}  // namespace views
