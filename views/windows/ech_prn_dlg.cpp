/*
 * Asks for a print scale denominator. Execute runs the dialog modally and returns nouvEch only
 * when OK closed it. At OK, done parses the text with LitEchelle and keeps the dialog open with a
 * warning when it fails.
 */
#include "views/windows/ech_prn_dlg.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/qt/boutons_dialogue.h"
#include "views/echelles_impression.h"

namespace views {

TEchPrnDlg::TEchPrnDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("EchPrnDlg");
  setWindowTitle(QString::fromUtf8("Echelle d'impression"));
  EditEchelle = new QLineEdit(this);
  EditEchelle->setObjectName("EditEchelle");
  EditEchelle->setMaxLength(6);
  // The field allows up to six digits. Empty text passes the validator, so done must still check
  // the value. The validator belongs to the field.
  EditEchelle->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,6}"), EditEchelle));
  auto* champs = new QFormLayout;
  champs->addRow(QString::fromUtf8("Echelle d'impression :"), EditEchelle);
  auto* colonne = new QVBoxLayout(this);
  colonne->addLayout(champs);
  colonne->addLayout(platform::qt::BoutonsOKAnnuler(this, BoutonOK));
}

std::optional<int32_t> TEchPrnDlg::Execute(QWidget* parent) {
  TEchPrnDlg d(parent);
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return d.nouvEch;
}

void TEchPrnDlg::done(int resultat) {
  if (resultat == QDialog::Accepted) {
    int32_t e = 0;
    if (!LitEchelle(EditEchelle->text().toStdString(), e)) {
      platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning,
                                               "l'échelle doit être supérieure à 0");
      // Returning before QDialog::done leaves the dialog open and nouvEch unchanged.
      return;
    }
    nouvEch = e;
  }
  QDialog::done(resultat);
}

}  // namespace views
