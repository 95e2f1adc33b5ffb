/*
 * Runs a modal print dialog held on the stack. It fills a combo box from PrinterList with the
 * current printer preselected and offers all pages or a range. After exec it returns the choice,
 * or nullopt when the dialog is not accepted. The widgets are children of dlg, read after exec
 * returns, and destroyed with it.
 */
#include "platform/qt/dialogue_impression.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "foundation/catalogue.h"
#include "platform/printer.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/conversions_qt.h"

namespace platform::qt {

using foundation::IdMsg;
using foundation::Msg;

std::optional<ChoixPages> DialogueImpression(QWidget* parent, int nombrePages, Printer& courante) {
  QDialog dlg(parent);
  dlg.setObjectName(QStringLiteral("DialogueImpression"));
  dlg.setWindowTitle(Q(Msg(IdMsg::AppImpressionTitre)));
  auto* v = new QVBoxLayout(&dlg);
  auto* form = new QFormLayout;
  auto* imprimantes = new QComboBox(&dlg);
  imprimantes->setObjectName(QStringLiteral("Imprimantes"));
  const std::vector<Printer*> liste = PrinterList();
  for (size_t i = 0; i < liste.size(); ++i) {
    imprimantes->addItem(Q(liste[i]->Name()));
    // Printers are matched by address, so courante is preselected only if it is one of the listed
    // objects; otherwise the combo keeps its first entry.
    if (liste[i] == &courante) imprimantes->setCurrentIndex(static_cast<int>(i));
  }
  form->addRow(Q(Msg(IdMsg::AppImpressionImprimante)), imprimantes);
  v->addLayout(form);
  auto* toutes = new QRadioButton(Q(Msg(IdMsg::AppImpressionToutes)), &dlg);
  toutes->setObjectName(QStringLiteral("Toutes"));
  auto* intervalle = new QRadioButton(Q(Msg(IdMsg::AppImpressionPages)), &dlg);
  intervalle->setObjectName(QStringLiteral("Intervalle"));
  toutes->setChecked(true);
  auto* de = new QSpinBox(&dlg);
  auto* a = new QSpinBox(&dlg);
  de->setObjectName(QStringLiteral("De"));
  a->setObjectName(QStringLiteral("A"));
  // A maximum of at least 1 keeps the spin boxes valid when nombrePages is 0 or negative; both
  // then show 1.
  for (QSpinBox* s : {de, a}) s->setRange(1, std::max(1, nombrePages));
  a->setValue(std::max(1, nombrePages));
  v->addWidget(toutes);
  auto* h = new QHBoxLayout;
  h->addWidget(intervalle);
  h->addWidget(de);
  h->addWidget(new QLabel(Q(Msg(IdMsg::AppImpressionA)), &dlg));
  h->addWidget(a);
  v->addLayout(h);
  QPushButton* ok = nullptr;
  v->addLayout(BoutonsOKAnnuler(&dlg, ok));
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  ChoixPages c;
  const int i = imprimantes->currentIndex();
  // An empty list leaves index -1, so courante is returned as the printer.
  c.Imprimante = (i >= 0 && static_cast<size_t>(i) < liste.size()) ? liste[static_cast<size_t>(i)] : &courante;
  // With "Toutes" checked, both pages stay 0, meaning every page.
  if (intervalle->isChecked()) {
    c.PremierePage = de->value();
    // A reversed range is not swapped: De 5 and A 3 gives 5 to max(5,3)=5, page 5 only.
    c.DernierePage = std::max(de->value(), a->value());
  }
  return c;
}

}  // namespace platform::qt
