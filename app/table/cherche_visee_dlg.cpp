/*
 * Finds a shot of the table by its designation, over all trips or over one. InitPoints lists the
 * table's trips in date-key order under an "all" entry and prepares the search through
 * LeverChange, which runs again on every later trip choice. OK hands the typed name, the three
 * options and whether one trip is chosen to the search; a hit keeps its index in ViseeCherchee and
 * closes the dialog, a miss says so and leaves it open. The option boxes are read from the entry
 * context at construction and written back on destruction.
 */
#include "app/table/cherche_visee_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/commun/contexte_saisie.h"
#include "app/saisie/choix_lever_dlg.h"
#include "app/table/recherche_visees.h"
#include "app/table/table_visees.h"
#include "foundation/catalogue.h"
#include "platform/dialogs.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/conversions_qt.h"
#include "survey/lever.h"
#include "app/commun/contexte_app.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;

namespace {
using platform::qt::Q;
}  // namespace

// OK goes to OkClick, which accepts only when a shot is found.
TChercheViseeDlg::TChercheViseeDlg(TTableVisees& table, TRechercheVisees& recherche, QWidget* parent)
    : QDialog(parent), table_(table), recherche_(recherche) {
  setObjectName(QStringLiteral("ChercheViseeDlg"));
  setWindowTitle(Q(Msg(IdMsg::AppRechercheTitre)));
  auto* v = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  lever_ = new QComboBox(this);
  lever_->setObjectName(QStringLiteral("LeverBox"));
  form->addRow(Q(Msg(IdMsg::AppRechercheLever)), lever_);
  v->addLayout(form);
  v->addWidget(new QLabel(Q(Msg(IdMsg::AppRechercheDesignation)), this));
  nom_ = new QLineEdit(this);
  nom_->setObjectName(QStringLiteral("NomEdit"));
  v->addWidget(nom_);
  exacte_ = new QCheckBox(Q(Msg(IdMsg::AppRechercheExacte)), this);
  exacte_->setObjectName(QStringLiteral("ExacteChk"));
  commentaires_ = new QCheckBox(Q(Msg(IdMsg::AppRechercheCommentaires)), this);
  commentaires_->setObjectName(QStringLiteral("CommentairesChk"));
  galeries_ = new QCheckBox(Q(Msg(IdMsg::AppRechercheGaleries)), this);
  galeries_->setObjectName(QStringLiteral("GaleriesChk"));
  for (QCheckBox* c : {exacte_, commentaires_, galeries_}) v->addWidget(c);
  // The boxes come back as they were left.
  const OptionsRecherche& options = ContexteApp().Saisie.OptionsChercheVisee;
  exacte_->setChecked(options.Exacte);
  commentaires_->setChecked(options.Commentaires);
  galeries_->setChecked(options.Galeries);
  QPushButton* ok = nullptr;
  v->addLayout(platform::qt::BoutonsOKAnnuler(this, ok, nullptr, [this] { OkClick(); }));
  // Each trip choice prepares the search again for that trip.
  connect(lever_, &QComboBox::currentIndexChanged, this, [this] { LeverChange(); });
}

TChercheViseeDlg::~TChercheViseeDlg() {
  // Written back however the dialog was closed, so the next search opens with the same boxes.
  ContexteApp().Saisie.OptionsChercheVisee = {exacte_->isChecked(), commentaires_->isChecked(), galeries_->isChecked()};
}

void TChercheViseeDlg::InitPoints() {
  levers_ = TRechercheVisees::LeversDeLaTable(table_);
  // The stable sort keeps the table's order among trips with equal date keys.
  std::stable_sort(levers_.begin(), levers_.end(),
                   [](const survey::TLever* a, const survey::TLever* b) { return CleDateLever(*a) < CleDateLever(*b); });
  // The blocker keeps clear, addItem and setCurrentIndex from calling LeverChange on each change;
  // the single explicit call below prepares the search once.
  const QSignalBlocker bloque(lever_);
  lever_->clear();
  lever_->addItem(Q(Msg(IdMsg::AppRechercheTous)));
  for (const survey::TLever* l : levers_) lever_->addItem(Q(l->DateTexte()));
  lever_->setCurrentIndex(0);
  LeverChange();
}

void TChercheViseeDlg::LeverChange() {
  const int i = lever_->currentIndex();
  // Index 0 is the "all" entry and index i is levers_[i - 1]; with three trips, index 2 gives
  // levers_[1]. Index 0 or one out of range gives null, the whole table.
  const survey::TLever* l = (i >= 1 && static_cast<size_t>(i) <= levers_.size()) ? levers_[static_cast<size_t>(i - 1)] : nullptr;
  recherche_.Prepare(table_, l);
  nom_->setFocus();
}

void TChercheViseeDlg::OkClick() {
  const OptionsRecherche o{exacte_->isChecked(), commentaires_->isChecked(), galeries_->isChecked()};
  // The last argument is true when a single trip is chosen; a negative result means no shot
  // matched.
  ViseeCherchee = recherche_.Lance(nom_->text().toStdString(), o, lever_->currentIndex() > 0);
  if (ViseeCherchee >= 0) {
    accept();
    return;
  }
  // Nothing found: said, and the dialog stays for another name.
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information,
                                           foundation::RemplaceMarques(Msg(IdMsg::AppPointNonTrouve),
                                                                       {nom_->text().toStdString()}));
  nom_->setFocus();
  // The name is selected so that typing another one replaces it.
  nom_->selectAll();
}

}  // namespace app
