/*
 * Provides two modal dialogs over a network's instrument list, plus export and import of that list
 * to a file. TRectifInstrDlg refreshes the trip list and derives each instrument's kind from it
 * before listing them. A double-click opens the instrument sheet on one line, and every close goes
 * through done(), which resets undetermined kinds. TSupprInstrDlg lists, checked, the instruments
 * whose Utilise flag is clear after the trip list is rebuilt, and accept removes those left
 * checked. Each tree line keeps a raw pointer to its instrument, so a line is only meaningful
 * while the network's list still holds that instrument.
 */
#include "app/reseau/instruments_dlg.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <string>

#include "app/commun/protege.h"
#include "app/saisie/saisie_instr_dlg.h"
#include "foundation/catalogue.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/conversions_qt.h"
#include "survey/contexte_document.h"
#include "survey/dossiers.h"
#include "survey/gestion_listes.h"
#include "survey/instrument.h"
#include "survey/reseau.h"
#include "survey/contexte_survey.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;
using platform::qt::Q;

namespace {

// Data role in column 0 that holds the instrument pointer; LigneInstrument and InstrumentDe must
// use the same role.
constexpr int kRoleInstrument = Qt::UserRole;

// The suffix is appended to the message with no separator, for example a file path after the text.
void Information(IdMsg id, const std::string& suite = std::string()) {
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information, Msg(id) + suite);
}

// Shared by both dialogs: the lines are flat, so root decoration is off, and column 0 stretches
// with the window while column 1 keeps its width.
QTreeWidget* CreeListe(QWidget* parent) {
  auto* l = new QTreeWidget(parent);
  l->setObjectName(QStringLiteral("ListeInstruments"));
  l->setRootIsDecorated(false);
  l->setUniformRowHeights(true);
  l->setHeaderLabels({Q(Msg(IdMsg::AppGestDesignation)), Q(Msg(IdMsg::AppGestTypeMesure))});
  l->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  l->setMinimumSize(420, 260);
  return l;
}

// Used both to create a line and to redraw it after a correction; the pointer is stored untyped as
// void*, so InstrumentDe casts it back to TInstrument.
void LigneInstrument(QTreeWidgetItem* item, survey::TInstrument* i) {
  item->setText(0, Q(i->DesignInstr));
  item->setText(1, Q(survey::NomTypeInst(i->TypeInstr)));
  item->setData(0, kRoleInstrument, QVariant::fromValue(static_cast<void*>(i)));
}

// A null item gives null, and so does an item with no data in the role, since an invalid QVariant
// converts to a null void*.
survey::TInstrument* InstrumentDe(const QTreeWidgetItem* item) {
  return item ? static_cast<survey::TInstrument*>(item->data(0, kRoleInstrument).value<void*>()) : nullptr;
}

}  // namespace

// --- Correction -------------------------------------------------------------------------------

TRectifInstrDlg::TRectifInstrDlg(survey::TReseau& reseau, QWidget* parent) : QDialog(parent), reseau_(reseau) {
  setObjectName(QStringLiteral("RectifInstrDlg"));
  setWindowTitle(Q(Msg(IdMsg::AppGestRectifInstrTitre)));
  setModal(true);
  auto* v = new QVBoxLayout(this);
  liste_ = CreeListe(this);
  v->addWidget(liste_);
  QPushButton* ok = nullptr;
  v->addLayout(platform::qt::BoutonOK(this, ok));
  // Double-clicks run through Protege, so the handler is not called directly from the signal.
  connect(liste_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { Protege([this, item] { ListeInstrumentsDblClick(item); }); });
  // The trip list must be rebuilt first, because EtablitTypesInstruments derives each kind from
  // the trips; Remplit then shows those kinds.
  reseau_.CreeListeLevers();
  survey::EtablitTypesInstruments(reseau_.ListeDesLevers);
  Remplit();
}

void TRectifInstrDlg::Remplit() {
  liste_->clear();
  // Lines follow the order of ListeInstruments, and the first line is made current so the keyboard
  // has a line to start from.
  for (survey::TInstrument* i : reseau_.ListeInstruments) LigneInstrument(new QTreeWidgetItem(liste_), i);
  if (liste_->topLevelItemCount() > 0) liste_->setCurrentItem(liste_->topLevelItem(0));
}

// With an empty list the window is never shown, but done(Rejected) still runs, so the kinds are
// reset just as on a normal close.
int TRectifInstrDlg::exec() {
  if (reseau_.ListeInstruments.Vide()) {
    Information(IdMsg::AppGestAucunInstrRectif);
    done(Rejected);
    return Rejected;
  }
  return QDialog::exec();
}

// Every close passes here, whether OK, Escape or the empty case in exec, so kinds made
// undetermined by the constructor never outlive the dialog.
void TRectifInstrDlg::done(int r) {
  survey::AnnuleTypesIndetermines(reseau_.ListeInstruments);
  QDialog::done(r);
}

void TRectifInstrDlg::ListeInstrumentsDblClick(QTreeWidgetItem* item) {
  survey::TInstrument* i = InstrumentDe(item);
  if (!i) return;
  if (i->TypeInstr == survey::TTypeInst::tiIndet) {
    Information(IdMsg::AppGestInstrIndetermine);
    return;
  }
  survey::ContexteDocument& doc = survey::ContexteSurvey().Document;
  // The flag stays set only while the sheet is open; the local Fin's destructor clears it on any
  // exit from this method, including an exception thrown by the sheet.
  doc.RectifEnCours = true;
  struct Fin {
    ~Fin() { survey::ContexteSurvey().Document.RectifEnCours = false; }
  } fin;
  TSaisieInstrDlg fiche(this, *i, true);
  // Only an accepted sheet that reports a change sets UneModifInstr and redraws the line; a
  // cancelled sheet leaves both as they were.
  if (fiche.exec() == QDialog::Accepted && fiche.InstrumentModifie()) {
    UneModifInstr = true;
    LigneInstrument(item, i);
  }
}

// --- Deletion ---------------------------------------------------------------------------------

TSupprInstrDlg::TSupprInstrDlg(survey::TReseau& reseau, QWidget* parent) : QDialog(parent), reseau_(reseau) {
  setObjectName(QStringLiteral("SupprInstrDlg"));
  setWindowTitle(Q(Msg(IdMsg::AppGestSupprInstrTitre)));
  setModal(true);
  auto* v = new QVBoxLayout(this);
  auto* invite = new QLabel(Q(Msg(IdMsg::AppGestInstrInutilises)), this);
  invite->setWordWrap(true);
  v->addWidget(invite);
  liste_ = CreeListe(this);
  v->addWidget(liste_);
  QPushButton* ok = nullptr;
  v->addLayout(platform::qt::BoutonsOKAnnuler(this, ok));
  // Rebuilding the trip list refreshes the Utilise flags before the filter below, so an instrument
  // in use never gets a line.
  reseau_.CreeListeLevers();
  for (survey::TInstrument* i : reseau_.ListeInstruments) {
    if (i->Utilise) continue;
    auto* item = new QTreeWidgetItem(liste_);
    LigneInstrument(item, i);
    item->setCheckState(0, Qt::Checked);
  }
}

// The list is filled in the constructor, so an empty list means no instrument is unused; Rejected
// is returned without showing the window.
int TSupprInstrDlg::exec() {
  if (liste_->topLevelItemCount() == 0) {
    Information(IdMsg::AppGestAucunInstrSuppr);
    return Rejected;
  }
  return QDialog::exec();
}

// Instruments are removed by the pointer stored on each line, and the document is marked modified
// only if at least one was removed. The list is then cleared, so no line keeps the pointer of a
// removed instrument.
void TSupprInstrDlg::accept() {
  bool supprime = false;
  for (int k = 0; k < liste_->topLevelItemCount(); ++k) {
    QTreeWidgetItem* item = liste_->topLevelItem(k);
    if (item->checkState(0) != Qt::Checked) continue;
    reseau_.ListeInstruments.Remove(InstrumentDe(item));
    supprime = true;
  }
  if (supprime) survey::ContexteSurvey().Document.DocumentModifie = true;
  liste_->clear();
  QDialog::accept();
}

// --- The instrument file ----------------------------------------------------------------------

void ExporteInstruments(survey::TReseau& reseau) {
  // The path is derived from the current document's file name; when it has no folder, the working
  // folder is put in front of it.
  std::string chemin = survey::CheminFichierInstruments(survey::ContexteSurvey().Document.NomFichierCourant);
  // A document not saved yet is only a name: its list goes to the working folder.
  if (platform::FolderOf(chemin).empty()) chemin = survey::DossierDeTravail() + chemin;
  // The message names the path both on success and on failure.
  if (survey::EcritFichierInstruments(chemin, reseau.ListeInstruments))
    Information(IdMsg::AppGestInstrEnregistres, chemin);
  else
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error,
                                             Msg(IdMsg::AppGestInstrNonEnregistres) + chemin);
}

// Returns false when the dialog is cancelled, when the file cannot be imported (after an error
// message) and when nothing was added; the document is marked modified only when ajoutes is
// greater than 0.
bool ImporteInstruments(survey::TReseau& reseau) {
  platform::FileDialogOptions options;
  options.Filter = Msg(IdMsg::AppGestFiltreInstruments);
  options.InitialFolder = survey::DossierDeTravail();
  const auto choix = platform::Dialogs::Current().OpenFile(options);
  if (!choix) return false;
  int ajoutes = 0;
  if (!survey::ImporteFichierInstruments(choix->Path, reseau.ListeInstruments, &ajoutes)) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, Msg(IdMsg::AppGestInstrNonImportes));
    return false;
  }
  if (ajoutes > 0) survey::ContexteSurvey().Document.DocumentModifie = true;
  return ajoutes > 0;
}

}  // namespace app
