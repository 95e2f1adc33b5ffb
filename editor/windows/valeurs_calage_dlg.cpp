/*
 * Builds and validates the calibration values dialog. The constructor lays out the orientation and
 * scale-length fields with regex validators and unit-suffixed defaults, hides the length row for
 * method 4, and wires the orientation field's editingFinished to OrientEditExit. Values are read
 * back from the text by ValeurAvant, which drops the unit, so Orient and Longueur change only in
 * OrientEditExit and done. done keeps the dialog open on a zero length so it can be corrected.
 */
#include "editor/windows/valeurs_calage_dlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <string>

#include "foundation/chaines.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/conversions_qt.h"

namespace editor {

using platform::qt::Q;

namespace {

// The text before the unit (all of it when the unit was erased), cleaned as
// a number; empty reads 0.
double ValeurAvant(const QLineEdit* e, const char* unite) {
  // When the unit is absent, find gives npos and substr(0, npos) keeps the whole text; "12.5 °"
  // reads 12.5 from "12.5 ".
  const std::string texte = e->text().toStdString();
  return foundation::TexteEnReel(texte.substr(0, texte.find(unite)));
}

}  // namespace

TValeursCalageDlg::TValeursCalageDlg(QWidget* parent, uint8_t vTypeCalage) : QDialog(parent), TypeCalage(vTypeCalage) {
  setObjectName("ValeursCalageDlg");
  setWindowTitle(Q("saisie des valeurs de calage"));
  const bool alti = foundation::EstDessinAlti();
  OrientLabel = new QLabel(Q(alti ? "Valeur de la référence verticale : " : "Valeur de l'angle d'orientation :"), this);
  OrientLabel->setObjectName("OrientLabel");
  OrientEdit = new QLineEdit(this);
  OrientEdit->setObjectName("OrientEdit");
  // The masks "!999.99 °" and "9999999999.9 m": digits, the decimals, the unit.
  OrientEdit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(Q("^ *[0-9]{0,3}(\\.[0-9]{0,2})? *°?$")), OrientEdit));
  OrientEdit->setText(Q("0 °"));
  IndicationLabel = new QLabel(Q(alti ? "0 pour la verticale" : "0 pour le Nord"), this);
  IndicationLabel->setObjectName("IndicationLabel");
  LongLabel = new QLabel(Q("Longueur réelle de l'échelle :"), this);
  LongLabel->setObjectName("LongLabel");
  LongEdit = new QLineEdit(this);
  LongEdit->setObjectName("LongEdit");
  // Allows up to ten integer digits, one decimal and an optional metre sign.
  LongEdit->setValidator(
      new QRegularExpressionValidator(QRegularExpression("^ *[0-9]{0,10}(\\.[0-9]?)? *m?$"), LongEdit));
  LongEdit->setText("0 m");

  auto* grille = new QGridLayout;
  grille->addWidget(OrientLabel, 0, 0);
  grille->addWidget(OrientEdit, 0, 1);
  grille->addWidget(IndicationLabel, 1, 1);
  grille->addWidget(LongLabel, 2, 0);
  grille->addWidget(LongEdit, 2, 1);
  auto* colonne = new QVBoxLayout(this);
  colonne->addLayout(grille);
  colonne->addStretch();
  colonne->addLayout(platform::qt::BoutonsOKAnnuler(this, BoutonOK));
  // Method 4 hides the length row and fixes the height so the dialog shrinks to the orientation.
  if (TypeCalage == 4) {
    LongLabel->hide();
    LongEdit->hide();
    setFixedHeight(180);
  }
  // Reads the field each time editing finishes; done calls OrientEditExit again so the value is
  // read even when this signal never came.
  connect(OrientEdit, &QLineEdit::editingFinished, this, [this] { OrientEditExit(); });
}

void TValeursCalageDlg::OrientEditExit() {
  Orient = ValeurAvant(OrientEdit, "°");
  // Only a warning: the out-of-range value stays in Orient and closing is not blocked.
  if (Orient < 0 || Orient > 360)
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning,
                                             "l'orientation doit être comprise ente 0° et 360°");
}

void TValeursCalageDlg::done(int resultat) {
  // Cancel and method 4 close at once with Longueur 0; only an accepted method-4 exit reads
  // Orient, and it does so without the range warning.
  if (resultat != QDialog::Accepted || TypeCalage == 4) {
    // Method 4 asks only the vertical's angle: it is read as it stands.
    if (resultat == QDialog::Accepted) Orient = ValeurAvant(OrientEdit, "°");
    Longueur = 0;
    QDialog::done(resultat);
    return;
  }
  // Orient is read again, possibly warning again, before the length is checked.
  OrientEditExit();
  Longueur = ValeurAvant(LongEdit, "m");
  // Zero, including an emptied field, warns and returns without closing.
  if (Longueur == 0) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning,
                                             "La longueur de l'échelle ne doit pas être nulle");
    return;
  }
  // Only a positive length closes the dialog.
  if (Longueur > 0) QDialog::done(resultat);
}

}  // namespace editor
