/*
 * Builds the year dialog: a spin box limited to AnneeMin..AnneeMax, its inner line edit capped at
 * four characters, and OK/Cancel buttons. Execute runs it modally and reads the spin box only when
 * the dialog is accepted.
 */
#include "views/windows/choix_annee_dlg.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/dates.h"
#include "platform/qt/boutons_dialogue.h"

namespace views {

TChoixAnneDlg::TChoixAnneDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("ChoixAnneDlg");
  setWindowTitle(QString::fromUtf8("Nord magnétique"));
  UpDown = new QSpinBox(this);
  UpDown->setObjectName("UpDown");
  UpDown->setRange(AnneeMin, AnneeMax);
  // The spin box's own line edit is fetched so it can be named and limited to four characters.
  EditAnnee = UpDown->findChild<QLineEdit*>();
  EditAnnee->setObjectName("EditAnnee");
  EditAnnee->setMaxLength(4);
  // FormCreate: the current year.
  int annee = AnneeMin, mois = 1, jour = 1;
  foundation::DecodeDate(foundation::Aujourdhui(), annee, mois, jour);
  // Clamping keeps an out-of-range system year valid; for example, 2150 becomes 2100.
  UpDown->setValue(std::clamp(annee, AnneeMin, AnneeMax));
  auto* champs = new QFormLayout;
  champs->addRow(QString::fromUtf8("Indiquez l'année du lever :"), UpDown);
  auto* colonne = new QVBoxLayout(this);
  colonne->addLayout(champs);
  colonne->addLayout(platform::qt::BoutonsOKAnnuler(this, OKBtn));
}

std::optional<int32_t> TChoixAnneDlg::Execute(QWidget* parent) {
  TChoixAnneDlg d(parent);
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return d.UpDown->value();
}

}  // namespace views
