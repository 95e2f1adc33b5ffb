/*
 * Builds the closing rows of buttons at the foot of dialogs, each a new QHBoxLayout that the
 * caller adds to the dialog's layout. RangeeOK makes the stretch and the default OK button, and
 * AjouteAnnuler appends Cancel after it, so OK always sits left of Cancel. BoutonsOKAnnuler and
 * BoutonOK combine these two helpers, while RangeeAccepteRejette builds its own pair without
 * icons. Every button is parented to the dialog and handed back through out-parameters.
 */
#include "platform/qt/boutons_dialogue.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <utility>

#include "foundation/catalogue.h"

namespace platform::qt {

namespace {

using foundation::IdMsg;
using foundation::Msg;

// The style's icon on the button, where the style puts icons on the buttons
// of dialogs (as on those of Qt's own button boxes and message boxes).
void Icone(QPushButton* b, QStyle::StandardPixmap icone) {
  // The hint is asked with the button as the widget, so its own style decides; when the hint is
  // off, the button stays text only.
  if (b->style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons, nullptr, b))
    b->setIcon(b->style()->standardIcon(icone, nullptr, b));
}

// The right-aligned row with its OK button: accepting the dialog, or running
// valide when one is given.
QHBoxLayout* RangeeOK(QDialog* d, QPushButton*& ok, std::function<void()> valide) {
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  ok = new QPushButton(QString::fromStdString(Msg(IdMsg::PlateformeOK)), d);
  ok->setObjectName("OKBtn");
  ok->setDefault(true);
  Icone(ok, QStyle::SP_DialogOkButton);
  boutons->addWidget(ok);
  // With valide, a click leaves the dialog open until valide accepts it; the dialog as context
  // drops the connection when the dialog goes.
  if (valide) QObject::connect(ok, &QPushButton::clicked, d, [v = std::move(valide)] { v(); });
  else QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
  return boutons;
}

void AjouteAnnuler(QDialog* d, QHBoxLayout* boutons, QPushButton** annuler) {
  auto* a = new QPushButton(QString::fromStdString(Msg(IdMsg::PlateformeAnnuler)), d);
  a->setObjectName("AnnulerBtn");
  // Not autoDefault, so focus on Cancel does not take the default from OK, and Enter still presses
  // OK.
  a->setAutoDefault(false);
  Icone(a, QStyle::SP_DialogCancelButton);
  boutons->addWidget(a);
  QObject::connect(a, &QPushButton::clicked, d, &QDialog::reject);
  if (annuler) *annuler = a;
}

}  // namespace

QHBoxLayout* BoutonsOKAnnuler(QDialog* d, QPushButton*& ok, QPushButton** annuler) {
  // The null valide selects the plain accept connection in RangeeOK.
  return BoutonsOKAnnuler(d, ok, annuler, nullptr);
}

QHBoxLayout* BoutonsOKAnnuler(QDialog* d, QPushButton*& ok, QPushButton** annuler, std::function<void()> valide) {
  QHBoxLayout* boutons = RangeeOK(d, ok, std::move(valide));
  AjouteAnnuler(d, boutons, annuler);
  return boutons;
}

QHBoxLayout* BoutonOK(QDialog* d, QPushButton*& ok) { return RangeeOK(d, ok, nullptr); }

QHBoxLayout* RangeeAccepteRejette(QDialog* d, const BoutonRangee& accepte, const BoutonRangee& rejette,
                                  QPushButton** boutonAccepte, QPushButton** boutonRejette) {
  auto* boutons = new QHBoxLayout();
  boutons->addStretch();
  auto* ok = new QPushButton(QString::fromStdString(accepte.Legende), d);
  ok->setObjectName(accepte.Nom);
  ok->setDefault(true);
  auto* annul = new QPushButton(QString::fromStdString(rejette.Legende), d);
  annul->setObjectName(rejette.Nom);
  boutons->addWidget(ok);
  boutons->addWidget(annul);
  QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
  QObject::connect(annul, &QPushButton::clicked, d, &QDialog::reject);
  if (boutonAccepte) *boutonAccepte = ok;
  if (boutonRejette) *boutonRejette = annul;
  return boutons;
}

}  // namespace platform::qt
