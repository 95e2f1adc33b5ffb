/*
 * Provides dialogs to rename or merge a network's operators and to delete unused ones, plus export
 * and import of the operator names. TRectifOpeDlg works on a copy: ListeDesign holds one name per
 * operator, in document order. The combo shows the distinct sorted names, and Valider rewrites
 * every occurrence of the chosen name in the copy. Only accept passes the copy to
 * RenommeOperateurs, so cancelling leaves the network untouched. IndexCourant keeps the combo line
 * across refills. TSupprOpeDlg lists, checked, the operators whose Utilise flag is clear after the
 * trip list is rebuilt, and accept deletes those left checked.
 */
#include "app/reseau/operateurs_dlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/commun/protege.h"
#include "foundation/catalogue.h"
#include "platform/dialogs.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/conversions_qt.h"
#include "platform/qt/windows1252_text.h"
#include "survey/contexte_document.h"
#include "survey/dossiers.h"
#include "survey/fichier_reseau.h"
#include "survey/gestion_listes.h"
#include "survey/lecture_bornee.h"
#include "survey/operateur.h"
#include "survey/reseau.h"
#include "survey/contexte_survey.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;
using platform::qt::Q;
using platform::qt::VersStd;

namespace {

// Data role on list lines that holds the operator pointer, read back in TSupprOpeDlg::accept.
constexpr int kRoleOperateur = Qt::UserRole;

}  // namespace

// --- Renaming and merging ---------------------------------------------------------------------

TRectifOpeDlg::TRectifOpeDlg(survey::TReseau& reseau, QWidget* parent) : QDialog(parent), reseau_(reseau) {
  setObjectName(QStringLiteral("RectifOpeDlg"));
  setWindowTitle(Q(Msg(IdMsg::AppGestRectifOpeTitre)));
  setModal(true);
  auto* v = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  choix_ = new QComboBox(this);
  choix_->setObjectName(QStringLiteral("OperateurBox"));
  choix_->setMinimumContentsLength(24);
  edition_ = new QLineEdit(this);
  platform::qt::KeepWindows1252(*edition_);
  edition_->setObjectName(QStringLiteral("DesignationEdit"));
  f->addRow(Q(Msg(IdMsg::AppGestChoixOpe)), choix_);
  f->addRow(Q(Msg(IdMsg::AppGestNouvelleDesignation)), edition_);
  v->addLayout(f);
  valider_ = new QPushButton(Q(Msg(IdMsg::AppGestValiderModif)), this);
  valider_->setObjectName(QStringLiteral("ValiderBtn"));
  // Not auto-default, so the button does not become the Enter button when it takes focus.
  valider_->setAutoDefault(false);
  v->addWidget(valider_, 0, Qt::AlignRight);
  QPushButton* ok = nullptr;
  v->addLayout(platform::qt::BoutonsOKAnnuler(this, ok));
  // A new choice reloads the edit with that name; every edit re-checks whether Valider applies.
  connect(choix_, &QComboBox::currentIndexChanged, this, [this] { ChoixChange(); });
  connect(edition_, &QLineEdit::textChanged, this, [this] { EditionChange(); });
  connect(valider_, &QPushButton::clicked, this, [this] { Protege([this] { ValiderClick(); }); });

  reseau_.CreeListeLevers();
  // Entry k of ListeDesign pairs with the k-th operator of ListeOperateurs, and this pairing holds
  // only while the network list is not changed during the dialog.
  ListeDesign.reserve(static_cast<size_t>(reseau_.ListeOperateurs.Count()));
  for (const survey::TOperateur* o : reseau_.ListeOperateurs) ListeDesign.push_back(o->DesignOpe);
  IndexCourant = 0;
  // With no name to select, line IndexCourant (0) is chosen.
  RemplitChoix(nullptr);
}

void TRectifOpeDlg::RemplitChoix(const std::string* aSelectionner) {
  // Repeats are dropped and the names sorted; for example, {"B","A","B"} gives the lines "A" and
  // "B".
  const std::vector<std::string> noms = survey::NomsDistinctsTries(ListeDesign);
  QStringList lignes;
  lignes.reserve(static_cast<qsizetype>(noms.size()));
  for (const std::string& n : noms) lignes << Q(n);
  if (aSelectionner) {
    // If the given name is not among the lines, IndexCourant is left as it was.
    const auto it = std::find(noms.begin(), noms.end(), *aSelectionner);
    if (it != noms.end()) IndexCourant = static_cast<int>(it - noms.begin());
  }
  // Keeps the line in range: with 3 names and IndexCourant 5 it becomes 2; with no names the bound
  // is max(0, -1) = 0 and the combo gets -1.
  IndexCourant = std::clamp(IndexCourant, 0, std::max(0, static_cast<int>(noms.size()) - 1));
  {
    // Signals are blocked while the combo is emptied and refilled, so ChoixChange does not run on
    // a half-built list and overwrite IndexCourant; it is called once after the block.
    const QSignalBlocker bloque(choix_);
    choix_->clear();
    choix_->addItems(lignes);
    choix_->setCurrentIndex(noms.empty() ? -1 : IndexCourant);
  }
  ChoixChange();
}

void TRectifOpeDlg::ChoixChange() {
  // An empty combo gives -1, which leaves IndexCourant unchanged.
  if (choix_->currentIndex() >= 0) IndexCourant = choix_->currentIndex();
  edition_->setText(choix_->currentText());
  edition_->setFocus();
  EditionChange();
}

void TRectifOpeDlg::EditionChange() {
  // Enabled only when a name is chosen and the edit differs from it; for example, typing the name
  // back exactly disables the button again.
  valider_->setEnabled(choix_->currentIndex() >= 0 && edition_->text() != choix_->currentText());
}

void TRectifOpeDlg::ValiderClick() {
  if (choix_->currentIndex() < 0) return;
  const std::string ancien = VersStd(choix_->currentText());
  const std::string nouveau = VersStd(edition_->text());
  // Every operator bearing the old name takes the new one. Renaming "B" to "A" in {"B","A","B"}
  // gives {"A","A","A"}, one combo line, and the merge itself happens on accept.
  std::replace(ListeDesign.begin(), ListeDesign.end(), ancien, nouveau);
  UneModifOpe = true;
  // The new name is reselected so the choice follows it to its place after the resort.
  RemplitChoix(&nouveau);
  valider_->setEnabled(false);
}

void TRectifOpeDlg::accept() {
  // The body runs inside Protege; QDialog::accept follows whether or not anything was renamed.
  Protege([this] {
    if (!UneModifOpe) return;
    survey::ContexteSurvey().Document.DocumentModifie = true;
    survey::RenommeOperateurs(reseau_, ListeDesign);
  });
  QDialog::accept();
}

// --- Deletion ---------------------------------------------------------------------------------

TSupprOpeDlg::TSupprOpeDlg(survey::TReseau& reseau, QWidget* parent) : QDialog(parent), reseau_(reseau) {
  setObjectName(QStringLiteral("SupprOpeDlg"));
  setWindowTitle(Q(Msg(IdMsg::AppGestSupprOpeTitre)));
  setModal(true);
  auto* v = new QVBoxLayout(this);
  auto* invite = new QLabel(Q(Msg(IdMsg::AppGestOpeInutilises)), this);
  invite->setWordWrap(true);
  v->addWidget(invite);
  liste_ = new QListWidget(this);
  liste_->setObjectName(QStringLiteral("ListeOperateurs"));
  liste_->setMinimumSize(320, 240);
  v->addWidget(liste_);
  QPushButton* ok = nullptr;
  v->addLayout(platform::qt::BoutonsOKAnnuler(this, ok));
  // Refreshes the Utilise flags before the filter below.
  reseau_.CreeListeLevers();
  for (survey::TOperateur* o : reseau_.ListeOperateurs) {
    if (o->Utilise) continue;
    auto* item = new QListWidgetItem(Q(o->DesignOpe), liste_);
    // The flag is added because a QListWidgetItem is not user-checkable by default.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    item->setData(kRoleOperateur, QVariant::fromValue(static_cast<void*>(o)));
  }
}

int TSupprOpeDlg::exec() {
  if (liste_->count() == 0) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information, Msg(IdMsg::AppGestAucunOpeSuppr));
    return Rejected;
  }
  return QDialog::exec();
}

void TSupprOpeDlg::accept() {
  // Checked pointers are collected and sorted so the predicate can use binary_search, one
  // logarithmic test per operator instead of a scan of the checked list.
  std::vector<const void*> partants;
  for (int k = 0; k < liste_->count(); ++k)
    if (liste_->item(k)->checkState() == Qt::Checked) partants.push_back(liste_->item(k)->data(kRoleOperateur).value<void*>());
  if (!partants.empty()) {
    std::sort(partants.begin(), partants.end());
    reseau_.ListeOperateurs.SupprimeSi(
        [&](const survey::TOperateur* o) { return std::binary_search(partants.begin(), partants.end(), o); });
    survey::ContexteSurvey().Document.DocumentModifie = true;
  }
  liste_->clear();
  QDialog::accept();
}

// --- The operator list file -------------------------------------------------------------------

void ExporteOperateurs(survey::TReseau& reseau) {
  // Names are sorted without repeats; with none, only a message is shown and no file is written.
  const std::vector<std::string> noms = survey::NomsOperateursTries(reseau.ListeOperateurs);
  platform::Dialogs& d = platform::Dialogs::Current();
  if (noms.empty()) {
    d.ShowMessage(platform::MessageKind::Information, Msg(IdMsg::AppGestAucunOpeExport));
    return;
  }
  // The file is named from the network; the success message names only the file, while the failure
  // message gives the full path.
  const std::string nom = reseau.NomReseau() + "-ope.txt";
  const std::string chemin = survey::DossierDeTravail() + nom;
  if (survey::EcritFichierOperateurs(chemin, noms))
    d.ShowMessage(platform::MessageKind::Information, Msg(IdMsg::AppGestOpeEnregistres) + nom);
  else
    d.ShowMessage(platform::MessageKind::Error, Msg(IdMsg::AppGestOpeNonEnregistres) + chemin);
}

bool ImporteOperateurs(survey::TReseau& reseau) {
  platform::FileDialogOptions options;
  options.Filter = Msg(IdMsg::AppGestFiltreOperateurs);
  options.InitialFolder = survey::DossierDeTravail();
  platform::Dialogs& d = platform::Dialogs::Current();
  const auto choix = d.OpenFile(options);
  if (!choix) return false;
  // Bounded as every import: a file past the size bound is refused from its
  // size, before it is read.
  std::string octets;
  // A non-empty reason means the file was refused or not read. The message fills AppFichierNonLu
  // with the path and adds the reason.
  if (const std::string raison = survey::LitFichierBorne(choix->Path, octets); !raison.empty()) {
    d.ShowMessage(platform::MessageKind::Error,
                  survey::AvecRaison(foundation::RemplaceMarques(Msg(IdMsg::AppFichierNonLu), {choix->Path}), raison));
    return false;
  }
  // When no operator is added, the result is false and the document is not marked modified.
  if (survey::AjouteOperateurs(survey::LignesFichierTexte(octets), reseau.ListeOperateurs) == 0) return false;
  survey::ContexteSurvey().Document.DocumentModifie = true;
  return true;
}

}  // namespace app
