/*
 * Builds the page-choice dialog and hands its result to the print command. The constructor lays
 * out the widgets, and Init fills them for one layout's page count and printer. The two radio
 * handlers keep exactly one button checked and enable the range fields only with "de la page";
 * done checks the choice through ControleChoixPages before it lets the dialog close. Execute runs
 * a fresh instance modally, and InstalleDialogueImpressionPages puts a lambda calling Execute into
 * the views' port.
 */
#include "views/windows/imprime_page_dessin_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "platform/dialogs.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/conversions_qt.h"
#include "views/contexte_views.h"
#include "views/impression_page.h"

namespace views {

using foundation::IdMsg;
using foundation::Msg;
using platform::qt::Q;

TImprimePageDessinDlg::TImprimePageDessinDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("ImprimePageDessinDlg");
  setWindowTitle(Q(Msg(IdMsg::ImpressionChoixPages)));
  LblDesignPrn = new QLabel(Q(Msg(IdMsg::ImpressionImprimante)), this);
  LblDesignPrn->setObjectName("LblDesignPrn");
  RdBtToutes = new QRadioButton(Q(Msg(IdMsg::ImpressionToutes)), this);
  RdBtToutes->setObjectName("RdBtToutes");
  RdBtToutes->setChecked(true);
  RdBtDePage = new QRadioButton(Q(Msg(IdMsg::ImpressionDeLaPage)), this);
  RdBtDePage->setObjectName("RdBtDePage");
  // Each button unchecks the other itself, as the form's two handlers do.
  RdBtToutes->setAutoExclusive(false);
  RdBtDePage->setAutoExclusive(false);
  EditPageDeb = new QLineEdit(this);
  EditPageDeb->setObjectName("EditPageDeb");
  EditPageFin = new QLineEdit(this);
  EditPageFin->setObjectName("EditPageFin");
  for (QLineEdit* e : {EditPageDeb, EditPageFin}) {
    // Three characters allow page numbers up to 999.
    e->setMaxLength(3);
    e->setMaximumWidth(60);
  }
  auto* lblFin = new QLabel(Q(Msg(IdMsg::ImpressionALaPage)), this);
  lblFin->setObjectName("LblPageFin");
  lblFin->setBuddy(EditPageFin);
  CBPrnFich = new QCheckBox(Q(Msg(IdMsg::ImpressionFichierJpeg)), this);
  CBPrnFich->setObjectName("CBPrnFich");

  auto* pages = new QGridLayout;
  pages->addWidget(RdBtToutes, 0, 0, 1, 4);
  pages->addWidget(RdBtDePage, 1, 0);
  pages->addWidget(EditPageDeb, 1, 1);
  pages->addWidget(lblFin, 1, 2);
  pages->addWidget(EditPageFin, 1, 3);
  pages->setColumnStretch(4, 1);
  auto* colonne = new QVBoxLayout(this);
  colonne->addWidget(LblDesignPrn);
  colonne->addLayout(pages);
  colonne->addWidget(CBPrnFich);
  colonne->addLayout(platform::qt::BoutonsOKAnnuler(this, BoutonOK));

  // clicked fires only on user clicks, not on setChecked, so the handlers' own setChecked calls
  // never re-enter them.
  connect(RdBtToutes, &QRadioButton::clicked, this, [this] { RdBtToutesClick(); });
  connect(RdBtDePage, &QRadioButton::clicked, this, [this] { RdBtDePageClick(); });
  // Run before Init so that the fields start disabled while "Toutes" is checked.
  ActiveChamps();
}

void TImprimePageDessinDlg::Init(int vNbrePages, const std::string& NomImprimante) {
  setWindowTitle(Q(Msg(IdMsg::ImpressionChoixPages)));
  LblDesignPrn->setText(Q(Msg(IdMsg::ImpressionImprimante) + NomImprimante));
  NbrePages = vNbrePages;
  // With one page or none, the range button is disabled and only all pages can be chosen; with 3
  // pages the fields read "1" and "3".
  RdBtDePage->setEnabled(vNbrePages > 1);
  EditPageDeb->setText(QStringLiteral("1"));
  EditPageFin->setText(Q(foundation::EntierEnStr(vNbrePages)));
  ActiveChamps();
}

void TImprimePageDessinDlg::ActiveChamps() {
  const bool plage = RdBtDePage->isChecked();
  EditPageDeb->setEnabled(plage);
  EditPageFin->setEnabled(plage);
}

void TImprimePageDessinDlg::RdBtToutesClick() {
  RdBtToutes->setChecked(true);
  RdBtDePage->setChecked(false);
  ActiveChamps();
}

void TImprimePageDessinDlg::RdBtDePageClick() {
  RdBtDePage->setChecked(true);
  RdBtToutes->setChecked(false);
  ActiveChamps();
  EditPageDeb->setFocus();
}

void TImprimePageDessinDlg::done(int resultat) {
  if (resultat == QDialog::Accepted) {
    // Only OK is checked. ControleChoixPages receives both buttons' state, the two texts, the JPEG
    // box, the page count and Choix to fill; a returned message means the choice is refused.
    const std::optional<std::string> refus =
        ControleChoixPages(RdBtToutes->isChecked(), EditPageDeb->text().toStdString(),
                           EditPageFin->text().toStdString(), CBPrnFich->isChecked(), NbrePages, Choix);
    if (refus) {
      platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning, *refus);
      EditPageDeb->setFocus();
      // Returning without calling QDialog::done keeps the dialog open, so exec goes on and the
      // user can correct the range.
      return;
    }
  }
  // Cancel, or an OK that passed the check, reaches the base done, which ends exec with resultat.
  QDialog::done(resultat);
}

std::optional<TChoixPagesImpression> TImprimePageDessinDlg::Execute(int nbrePages, const std::string& nomImprimante,
                                                                    QWidget* parent) {
  // A new dialog on each call lives on the stack until return; Choix is copied into the optional
  // before it goes.
  TImprimePageDessinDlg d(parent);
  d.Init(nbrePages, nomImprimante);
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return d.Choix;
}

void InstalleDialogueImpressionPages() {
  ContexteViews().Ports.ChoixPagesImpression = [](int nbrePages, const std::string& nomImprimante) {
    // The active window is looked up at each page choice, not at installation, so the dialog is
    // parented to whatever window is active at that moment, possibly none.
    return TImprimePageDessinDlg::Execute(nbrePages, nomImprimante, QApplication::activeWindow());
  };
}

}  // namespace views
