/*
 * Builds the dialog that asks where a vertical shot goes, before the start station or after the
 * end station, and how high it is. The two radio buttons take ids 0 and 1 in Items, with the first
 * checked by default. done reads the id and parses the height text, so Avant and Hauteur only mean
 * something after an accepted close.
 */
#include "editor/windows/saisie_hauteur_dlg.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "foundation/chaines.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/conversions_qt.h"

namespace editor {

using platform::qt::Q;
using platform::qt::SansRaccourci;

TSaisieHauteurDlg::TSaisieHauteurDlg(QWidget* parent, const std::string& depart, const std::string& arrivee)
    : QDialog(parent) {
  setObjectName("SaisieHauteurDlg");
  setWindowTitle(Q("Rajout d'une visée verticale"));
  RadioGroup1 = new QGroupBox(this);
  RadioGroup1->setObjectName("RadioGroup1");
  Items = new QButtonGroup(this);
  auto* radios = new QVBoxLayout(RadioGroup1);
  const QString textes[2] = {Q("Avant le point ") + SansRaccourci(depart),
                             Q("Après le point ") + SansRaccourci(arrivee)};
  for (int i = 0; i < 2; ++i) {
    auto* r = new QRadioButton(textes[i], RadioGroup1);
    r->setObjectName(QString("Item%1").arg(i));
    Items->addButton(r, i);
    radios->addWidget(r);
  }
  Items->button(0)->setChecked(true);
  EditHauteur = new QLineEdit(this);
  EditHauteur->setObjectName("EditHauteur");
  // The mask "####.99 m": a sign or digits, two decimals, the unit.
  EditHauteur->setValidator(
      new QRegularExpressionValidator(QRegularExpression("^ *[-+]?[0-9]{0,4}(\\.[0-9]{0,2})? *m?$"), EditHauteur));
  // The initial text fits the validator; selecting it below lets typing replace it.
  EditHauteur->setText("0 m");
  auto* champs = new QFormLayout;
  champs->addRow(Q("Hauteur de la visée :"), EditHauteur);
  auto* colonne = new QVBoxLayout(this);
  colonne->addWidget(RadioGroup1);
  colonne->addLayout(champs);
  colonne->addLayout(platform::qt::BoutonsOKAnnuler(this, BoutonOK, &BoutonAnnuler));
  EditHauteur->setFocus();
  EditHauteur->selectAll();
}

void TSaisieHauteurDlg::done(int resultat) {
  if (resultat == QDialog::Accepted) {
    Avant = Items->checkedId() == 0;
    std::string texte = EditHauteur->text().toStdString();
    // Everything from the first 'm' on is dropped, so "12.5 m" becomes "12.5 " before conversion;
    // a text without an m is kept whole.
    texte = texte.substr(0, texte.find('m'));
    Hauteur = foundation::TexteEnReel(texte);
    // A height that converts to 0 turns OK into a rejection, so the caller sees Cancel.
    if (Hauteur == 0) resultat = QDialog::Rejected;
  }
  QDialog::done(resultat);
}

}  // namespace editor
