/*
 * Asks for confirmation before an erase, showing two read-only lists of names supplied by the
 * caller, ListeGal and ListeCoupesAEffacer, above a question with Oui and Non buttons. Oui accepts
 * and Non rejects. InstalleDialogueEffacement plugs the dialog into the ConfirmeEffacementVisees
 * port of the survey context. That hook answers true only when the user accepts; closing the
 * window or choosing Non answers false.
 */
#include "app/reseau/effacer_galerie_dlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/catalogue.h"
#include "survey/ports_survey.h"
#include "survey/contexte_survey.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;

namespace {

QString M(IdMsg id) { return QString::fromStdString(Msg(id)); }

// One row per string, in the order given. An empty vector gives an empty list.
QListWidget* Liste(QWidget* parent, const char* nom, const std::vector<std::string>& textes) {
  auto* l = new QListWidget(parent);
  l->setObjectName(nom);
  for (const std::string& t : textes) l->addItem(QString::fromStdString(t));
  return l;
}

}  // namespace

TEffacerGalerieDlg::TEffacerGalerieDlg(const std::vector<std::string>& ListeGal,
                                       const std::vector<std::string>& ListeCoupesAEffacer, QWidget* parent)
    : QDialog(parent) {
  setObjectName("EffacerGalerieDlg");
  setWindowTitle(M(IdMsg::EditionEffacementVisees));
  auto* haut = new QVBoxLayout(this);
  auto* titreGal = new QLabel(M(IdMsg::AppEffacementGaleries), this);
  titreGal->setObjectName("LabelGaleries");
  haut->addWidget(titreGal);
  ListeGaleries = Liste(this, "ListeGaleries", ListeGal);
  haut->addWidget(ListeGaleries);
  auto* titreCoupes = new QLabel(M(IdMsg::AppEffacementCoupes), this);
  titreCoupes->setObjectName("LabelCoupes");
  haut->addWidget(titreCoupes);
  ListeCoupes = Liste(this, "ListeCoupes", ListeCoupesAEffacer);
  haut->addWidget(ListeCoupes);
  auto* question = new QLabel(M(IdMsg::AppEffacementQuestion), this);
  question->setObjectName("LabelQuestion");
  haut->addWidget(question);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  OuiBtn = new QPushButton(M(IdMsg::AppEffacementOui), this);
  OuiBtn->setObjectName("OuiBtn");
  // Oui is never the default button, while Non is, so pressing Enter answers Non rather than
  // confirming the erase.
  OuiBtn->setAutoDefault(false);
  NonBtn = new QPushButton(M(IdMsg::AppEffacementNon), this);
  NonBtn->setObjectName("NonBtn");
  NonBtn->setDefault(true);
  boutons->addWidget(OuiBtn);
  boutons->addWidget(NonBtn);
  haut->addLayout(boutons);
  connect(OuiBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(NonBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void InstalleDialogueEffacement() {
  survey::ContexteSurvey().Ports.ConfirmeEffacementVisees = [](const std::vector<std::string>& galeries,
                                                const std::vector<std::string>& coupes) {
    // Each call builds a new dialog on the stack, parented to the active window, which is null
    // when no window is active.
    TEffacerGalerieDlg dlg(galeries, coupes, QApplication::activeWindow());
    return dlg.exec() == QDialog::Accepted;
  };
}

}  // namespace app
