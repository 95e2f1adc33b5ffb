/*
 * Shows a checkable list of caves from a model whose Cavites and Cochees vectors hold the names
 * and check states, and keeps the list in step with that model. The constructor builds the window
 * and fills it. Each user check goes to the model's ListeCavBoxClickCheck, which may change other
 * rows, so every row is then set again from Cochees. The remplissage_ flag is raised around every
 * change the dialog makes itself, so the itemChanged signals it causes are not sent back to the
 * model. InstalleDialogueChoixCavTpRb registers a lambda as the formats port that runs the window
 * modally over the active window.
 */
#include "app/echanges/choix_cavite_tprb_dlg.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "formats/import/galeries_import.h"
#include "formats/import/toporobot/lecteur_toporobot.h"
#include "foundation/catalogue.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/conversions_qt.h"
#include "formats/contexte_formats.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;
using platform::qt::Q;

TTpRbChoixCavDlg::TTpRbChoixCavDlg(formats::TTpRbChoixCavDlg& modele, QWidget* parent)
    : QDialog(parent), modele_(modele) {
  setObjectName("TpRbChoixCavDlg");
  setWindowTitle(Q(Msg(IdMsg::TpRbTitreChoix)));
  auto* haut = new QVBoxLayout(this);
  auto* plusieurs = new QLabel(Q(Msg(IdMsg::TpRbPlusieursCavites)), this);
  plusieurs->setObjectName("Label1");
  haut->addWidget(plusieurs);
  auto* choisissez = new QLabel(Q(Msg(IdMsg::TpRbChoisissez)), this);
  choisissez->setObjectName("Label2");
  haut->addWidget(choisissez);
  liste_ = new QListWidget(this);
  liste_->setObjectName("ListeCavBox");
  haut->addWidget(liste_);
  haut->addLayout(platform::qt::RangeeAccepteRejette(this, {Msg(IdMsg::NommeGalOK), "OKBtn"},
                                                    {Msg(IdMsg::NommeGalAnnuler), "AnnulerBtn"}));
  // Connected before Remplit runs, so filling the list emits itemChanged; the remplissage_ flag
  // raised in Remplit keeps those signals out of the model.
  connect(liste_, &QListWidget::itemChanged, this, &TTpRbChoixCavDlg::ListeCavBoxClickCheck);
  Remplit();
}

void TTpRbChoixCavDlg::Remplit() {
  remplissage_ = true;
  liste_->clear();
  for (size_t i = 0; i < modele_.Cavites.size(); ++i) {
    auto* item = new QListWidgetItem(Q(modele_.Cavites[i]), liste_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Cochees may be shorter than Cavites, and a missing entry counts as unchecked: three caves
    // with Cochees {true} give checked, unchecked, unchecked.
    const bool coche = i < modele_.Cochees.size() && modele_.Cochees[i];
    item->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
  }
  remplissage_ = false;
}

void TTpRbChoixCavDlg::ListeCavBoxClickCheck(QListWidgetItem* item) {
  if (remplissage_ || !item) return;
  modele_.ListeCavBoxClickCheck(liste_->row(item), item->checkState() == Qt::Checked);
  // The other rows follow the state (the rows stay: this item is in use).
  remplissage_ = true;
  for (int i = 0; i < liste_->count(); ++i) {
    const auto k = static_cast<size_t>(i);
    const bool coche = k < modele_.Cochees.size() && modele_.Cochees[k];
    liste_->item(i)->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
  }
  remplissage_ = false;
}

// True only when OK accepts; Cancel or closing the window gives false.
bool TTpRbChoixCavDlg::Execute() { return exec() == QDialog::Accepted; }

void InstalleDialogueChoixCavTpRb() {
  formats::ContexteFormats().FenetresImport.AfficheChoixCavTpRb = [](formats::TTpRbChoixCavDlg& modele) {
    TTpRbChoixCavDlg dlg(modele, QApplication::activeWindow());
    return dlg.Execute();
  };
}

}  // namespace app
