/*
 * Shows a list of names, each with a checkbox that starts checked, and on OK returns the indexes
 * of the rows still checked. Cancelling gives no value at all, so the caller can tell it apart
 * from an accept with nothing checked. InstalleDialogueChoixFusion plugs the dialog into the
 * ChoisitCavitesFusion port of the survey context, so survey code can ask for the choice through
 * that hook without knowing Qt.
 */
#include "app/reseau/choix_fusion_dlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/catalogue.h"
#include "survey/ports_survey.h"
#include "survey/contexte_survey.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;

TChoixFusionDlg::TChoixFusionDlg(const std::vector<std::string>& noms, QWidget* parent) : QDialog(parent) {
  setObjectName("ChoixFusionDlg");
  setWindowTitle(QString::fromStdString(Msg(IdMsg::EditionChoixFusion)));
  auto* haut = new QVBoxLayout(this);
  liste_ = new QListWidget(this);
  liste_->setObjectName("ListeCavites");
  for (const std::string& n : noms) {
    auto* item = new QListWidgetItem(QString::fromStdString(n), liste_);
    // ItemIsUserCheckable is added to the existing flags so the user can toggle the box. Every row
    // starts checked, so OK with no change keeps all names.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  haut->addWidget(liste_);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  auto* ok = new QPushButton(QString::fromStdString(Msg(IdMsg::AppCfgOK)), this);
  ok->setObjectName("OKBtn");
  ok->setDefault(true);
  auto* annuler = new QPushButton(QString::fromStdString(Msg(IdMsg::AppCfgAnnuler)), this);
  annuler->setObjectName("AnnulerBtn");
  annuler->setAutoDefault(false);
  boutons->addWidget(ok);
  boutons->addWidget(annuler);
  haut->addLayout(boutons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
}

// Rows were added in the order of the noms vector, so the indexes refer to that vector. For
// example, three names with the second unchecked give {0, 2}.
std::vector<int> TChoixFusionDlg::Cochees() const {
  std::vector<int> r;
  for (int i = 0; i < liste_->count(); ++i)
    if (liste_->item(i)->checkState() == Qt::Checked) r.push_back(i);
  return r;
}

std::optional<std::vector<int>> TChoixFusionDlg::Execute() {
  // Any rejection, including closing the window, gives nullopt. An accept with every box unchecked
  // gives an empty vector instead.
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Cochees();
}

void InstalleDialogueChoixFusion() {
  survey::ContexteSurvey().Ports.ChoisitCavitesFusion = [](const std::vector<std::string>& noms) {
    // A new dialog is built on the stack for each call. It is parented to the active window, which
    // is null when no window is active.
    TChoixFusionDlg dlg(noms, QApplication::activeWindow());
    return dlg.Execute();
  };
}

}  // namespace app
