/*
 * Builds a modal dialog whose combo lists the page numbers other than the active page's, each item
 * holding its number as data. Execute builds the dialog, fills it through init, runs it and
 * returns NouvNum, which done sets only on acceptance with an item selected.
 */
#include "views/windows/renum_page_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "views/choix_mise_en_page.h"
#include "views/mise_en_page_semis.h"
#include "views/page_semis.h"

namespace views {

namespace {
// The start of the caption; init appends the active page's number to it.
const char* const Titre = "Renumérotation de la page ";
}

TRenumPageDlg::TRenumPageDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("RenumPageDlg");
  setWindowTitle(QString::fromUtf8(Titre));
  NumBox = new QComboBox(this);
  NumBox->setObjectName("NumBox");
  auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  boutons->button(QDialogButtonBox::Ok)->setObjectName("OKBtn");
  boutons->button(QDialogButtonBox::Cancel)->setObjectName("CancelBtn");
  boutons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("Annuler"));
  connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* tout = new QVBoxLayout(this);
  tout->addWidget(new QLabel(QString::fromUtf8("choisir le nouveau  numéro :"), this));
  tout->addWidget(NumBox);
  tout->addWidget(boutons);
}

void TRenumPageDlg::init(const TMiseEnPageSemis& vMiseEnPage) {
  NumBox->clear();
  // The number is also stored as item data, so done reads it without parsing the text.
  for (int32_t n : NumerosAutresPages(vMiseEnPage)) NumBox->addItem(QString::number(n), n);
  if (NumBox->count() > 0) NumBox->setCurrentIndex(0);
  // Without an active page the caption keeps the bare title.
  if (vMiseEnPage.PageActive)
    setWindowTitle(QString::fromUtf8(Titre) + QString::number(vMiseEnPage.PageActive->NumPage));
}

void TRenumPageDlg::done(int resultat) {
  // done runs on every way of closing, so the choice is read here before the dialog goes; a cancel
  // leaves NouvNum at 0.
  if (resultat == QDialog::Accepted && NumBox->currentIndex() >= 0) NouvNum = NumBox->currentData().toInt();
  QDialog::done(resultat);
}

int32_t TRenumPageDlg::Execute(const TMiseEnPageSemis& vMiseEnPage, QWidget* parent) {
  TRenumPageDlg dlg(parent);
  dlg.init(vMiseEnPage);
  // 0 on cancel, and also on acceptance with an empty list, since NouvNum is then never set.
  return dlg.exec() == QDialog::Accepted ? dlg.NouvNum : 0;
}

}  // namespace views
