/*
 * Offers the scale-bar lengths for one scale and keeps the chosen one. Execute sets DlgEchelle
 * before exec; showEvent fills the combo from LongueursEchelle when the dialog appears. Each index
 * change copies the item's data into DlgLong, which Execute returns after OK.
 */
#include "views/windows/long_ech_dlg.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/boutons_dialogue.h"
#include "views/dialogues_mep.h"

namespace views {

TLongEchDlg::TLongEchDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("LongEchDlg");
  setWindowTitle(QString::fromUtf8("Choix de la longueur de l'échelle"));
  LongBox = new QComboBox(this);
  LongBox->setObjectName("LongBox");
  connect(LongBox, &QComboBox::currentIndexChanged, this, &TLongEchDlg::LongBoxChange);
  auto* colonne = new QVBoxLayout(this);
  colonne->addWidget(new QLabel(QString::fromUtf8("Longueur de l'échelle : "), this));
  colonne->addWidget(LongBox);
  colonne->addLayout(platform::qt::BoutonsOKAnnuler(this, OKBtn));
}

void TLongEchDlg::showEvent(QShowEvent* evenement) {
  // Signals are blocked while refilling so that clear and addItem do not call LongBoxChange with
  // passing indices.
  LongBox->blockSignals(true);
  LongBox->clear();
  for (int32_t l : LongueursEchelle(DlgEchelle)) LongBox->addItem(QString::number(l), l);
  LongBox->blockSignals(false);
  LongBox->setCurrentIndex(0);
  // Called directly because the first addItem already made index 0 current silently, so
  // setCurrentIndex(0) emits nothing.
  LongBoxChange(0);
  QDialog::showEvent(evenement);
}

void TLongEchDlg::LongBoxChange(int index) {
  // An empty list gives index -1 and leaves DlgLong unchanged, 0 by default.
  if (index >= 0) DlgLong = LongBox->itemData(index).toInt();
}

std::optional<int32_t> TLongEchDlg::Execute(int32_t echelle, QWidget* parent) {
  TLongEchDlg d(parent);
  d.DlgEchelle = echelle;
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return d.DlgLong;
}

}  // namespace views
