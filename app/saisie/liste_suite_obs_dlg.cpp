/*
 * Edits a station's continuation observations on a working copy, and writes that copy back into
 * the original list only when the dialog is accepted. Adding and editing each go through a modal
 * observation dialog run by ExecuteObservation. After each accepted change, Affiche sorts the copy
 * by date, rebuilds the tree and reselects the observation just touched through NouvelleObs. The
 * continuation kind is chosen with the first observation of an empty list and then locked.
 * EditeSuites calls Demarre before exec, so an empty list opens the observation dialog at once.
 */
#include "app/saisie/liste_suite_obs_dlg.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/saisie/lignes_texte.h"
#include "app/saisie/saisie_suite_et_obs_dlg.h"
#include "foundation/catalogue.h"
#include "foundation/dates.h"
#include "platform/dialogs.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/conversions_qt.h"
#include "survey/contexte_document.h"
#include "survey/galerie.h"
#include "survey/lever.h"
#include "survey/parties_reseau.h"
#include "survey/point_speleo.h"
#include "survey/contexte_survey.h"
#include "views/contexte_views.h"
#include "views/ports_vues.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;
using platform::qt::Q;
using survey::TPointSpeleo;

// With no trip given, observations are entered against the default trip returned by
// LeverParDefaut.
TListeSuiteObsDlg::TListeSuiteObsDlg(const survey::TLever* vLever, survey::TSuiteObs& vSuiteObs, TPointSpeleo* UnPoint,
                                     bool visuSeul, QWidget* parent)
    : QDialog(parent), VisuSeul(visuSeul), SuiteObsOrig(vSuiteObs), PointTmp(UnPoint),
      LeverSaisie(vLever ? vLever : survey::LeverParDefaut()) {
  setObjectName("ListeSuiteObsDlg");
  // Work happens on SuiteObs; the caller's list, held as SuiteObsOrig, changes only in accept, so
  // Cancel leaves it as it was.
  vSuiteObs.CopieListeObs(SuiteObs);
  auto* haut = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  NatureBox = new QComboBox(this);
  NatureBox->setObjectName("NatureBox");
  for (int i = 0; i < survey::NombreSuitesPossibles; ++i)
    NatureBox->addItem(Q(survey::TexteSuitePossible(static_cast<survey::TSuitePossible>(i))));
  NatureBox->setCurrentIndex(0);
  f->addRow(Q(Msg(IdMsg::AppSuitesNature)), NatureBox);
  haut->addLayout(f);
  ListeObs = new QTreeWidget(this);
  ListeObs->setObjectName("ListeObs");
  ListeObs->setRootIsDecorated(false);
  ListeObs->setHeaderLabels({Q(Msg(IdMsg::AppSuitesDate)), Q(Msg(IdMsg::AppSuitesEtat)),
                             Q(Msg(IdMsg::AppSuitesObservateurs)), Q(Msg(IdMsg::AppSuitesCommentaires))});
  haut->addWidget(ListeObs);
  LabelCommentaires = new QLabel(this);
  LabelCommentaires->setObjectName("LabelCommentaires");
  LabelCommentaires->setWordWrap(true);
  haut->addWidget(LabelCommentaires);
  haut->addLayout(platform::qt::BoutonsOKAnnuler(this, OKBtn));

  // In view-only mode the caption names the station's own gallery, otherwise the document's
  // current one; an empty name falls back to the station's.
  if (VisuSeul) NomGal = survey::NomGalerieDuPoint(PointTmp);
  else NomGal = survey::ContexteSurvey().Document.NomGalerieCourante;
  if (NomGal.empty()) NomGal = survey::NomGalerieDuPoint(PointTmp);
  MontreTitre();
  if (VisuSeul) {
    OKBtn->hide();
    NatureBox->setEnabled(false);
  } else {
    ListeObs->setContextMenuPolicy(Qt::CustomContextMenu);
    // The add and delete entries exist only when editing; delete is offered only when a line is
    // current.
    connect(ListeObs, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
      QMenu menu(this);
      menu.addAction(Q(Msg(IdMsg::AppSuitesAjouter)), this, [this] { AjouteLigne(); });
      if (ListeObs->currentItem())
        menu.addAction(Q(Msg(IdMsg::AppSuitesSupprimer)), this, [this] { SupprimeLigne(); });
      menu.exec(ListeObs->viewport()->mapToGlobal(pos));
    });
    connect(ListeObs, &QTreeWidget::itemDoubleClicked, this, [this] { EditeLigne(); });
  }
  connect(NatureBox, &QComboBox::activated, this,
          [this](int i) { SuiteObs.SuitePossible = static_cast<survey::TSuitePossible>(std::max(i, 0)); });
  connect(ListeObs, &QTreeWidget::currentItemChanged, this, [this] { MontreCommentaires(); });
  ListeObs->installEventFilter(this);
  ListeObs->viewport()->installEventFilter(this);
  // An empty list means the continuation kind is still to be chosen, with the first observation
  // (see EditeObservation).
  Nouveau = SuiteObs.Count() == 0;
  // The default runs the observation dialog modally and reports whether it was accepted.
  ExecuteObservation = [](TSaisieSuiteEtObsDlg& d) { return d.exec() == QDialog::Accepted; };
  Affiche();
}

bool TListeSuiteObsDlg::eventFilter(QObject* objet, QEvent* evenement) {
  const bool entree = objet == ListeObs && evenement->type() == QEvent::FocusIn;
  const bool clic = objet == ListeObs->viewport() && evenement->type() == QEvent::MouseButtonPress;
  // The event still goes on to QDialog, so the click or focus acts as usual after the last line is
  // selected.
  if ((entree || clic) && !ListeObs->currentItem() && ListeObs->topLevelItemCount() > 0)
    ListeObs->setCurrentItem(ListeObs->topLevelItem(ListeObs->topLevelItemCount() - 1));
  return QDialog::eventFilter(objet, evenement);
}

void TListeSuiteObsDlg::MontreTitre() {
  setWindowTitle(Q(Msg(VisuSeul ? IdMsg::AppSuitesVisualisation : IdMsg::AppSuitesSaisie) +
                   Msg(IdMsg::AppSuitesAuPoint) + (PointTmp ? PointTmp->DesignPTopo : std::string()) +
                   Msg(IdMsg::AppSuitesDeLaGalerie) + NomGal));
}

void TListeSuiteObsDlg::NommeGalerie(const std::string& nom) {
  NomGal = nom;
  MontreTitre();
}

void TListeSuiteObsDlg::Demarre() {
  if (Nouveau && !VisuSeul) AjouteLigne();
}

void TListeSuiteObsDlg::Affiche() {
  // Earlier first, equal dates in their order (insertion sort).
  for (int i = 1; i < SuiteObs.Count(); ++i) {
    const foundation::TDateTime d = SuiteObs.UnTypeDObs(i)->LaDate;
    int j = i;
    while (j > 0 && SuiteObs.UnTypeDObs(j - 1)->LaDate > d) --j;
    // Move takes the observation out at i and puts it back at j, so lines already sorted keep
    // their order; for dates 3, 1, 1, the second 1 moves to the front and the other 1 stays after
    // it.
    if (j != i) SuiteObs.Move(i, j);
  }
  ListeObs->clear();
  QTreeWidgetItem* courant = nullptr;
  for (int i = 0; i < SuiteObs.Count(); ++i) {
    survey::TTypeDObs* o = SuiteObs.UnTypeDObs(i);
    std::string observateurs;
    for (const survey::TOperateur* op : o->Observateurs)
      if (op) observateurs += op->DesignOpe + " ";
    // Observers are joined with a trailing space each; an unrecorded date shows the "not given"
    // text rather than a formatted date.
    const std::string date =
        o->LaDate == foundation::DateNonRenseignee ? Msg(IdMsg::AppSuitesNonRenseignee) : foundation::DateEnTexte(o->LaDate);
    auto* item = new QTreeWidgetItem(ListeObs, {Q(date), Q(survey::TexteEtatSuite(o->Observation.EtatSuite)),
                                                Q(observateurs), Q(Lignes(o->Commentaires, " "))});
    // The line of the observation just added or edited is found again by pointer, since sorting
    // may have moved it.
    if (o == NouvelleObs) courant = item;
  }
  if (courant) ListeObs->setCurrentItem(courant);
  // The combo is reset from the working copy, because EditeObservation may have taken the kind
  // from the observation dialog.
  NatureBox->setCurrentIndex(static_cast<int>(SuiteObs.SuitePossible));
  ListeObs->setFocus();
}

void TListeSuiteObsDlg::MontreCommentaires() {
  // With no current line, r is -1 and the label is cleared when no observation comes back;
  // multi-line comments keep their line breaks here, unlike the list column.
  const int r = ListeObs->currentItem() ? ListeObs->indexOfTopLevelItem(ListeObs->currentItem()) : -1;
  const survey::TTypeDObs* o = SuiteObs.UnTypeDObs(r);
  LabelCommentaires->setText(o ? Q(Lignes(o->Commentaires, "\n")).trimmed() : QString());
}

// Returns false on Cancel, leaving obs untouched; on OK the observation dialog writes its fields
// into obs through Transfere.
bool TListeSuiteObsDlg::EditeObservation(survey::TTypeDObs& obs, bool nouvelle) {
  TSaisieSuiteEtObsDlg dlg(LeverSaisie, this);
  dlg.UneObs = &obs;
  // Once the list has an observation, the kind is fixed: the observation dialog shows the list's
  // kind, disabled and greyed.
  if (!Nouveau) {
    dlg.TypeSuiteBox->setCurrentIndex(static_cast<int>(SuiteObs.SuitePossible));
    dlg.TypeSuiteBox->setEnabled(false);
    dlg.TypeSuiteBox->setStyleSheet("background-color: #C0C0C0;");
  }
  // InitRectif loads the existing observation's values; a new observation starts from the dialog's
  // defaults.
  if (!nouvelle) dlg.InitRectif();
  if (!ExecuteObservation(dlg)) return false;
  dlg.Transfere();
  // Only the first accepted observation of an empty list sets the kind; clearing Nouveau
  // afterwards locks it for every later one.
  if (Nouveau) SuiteObs.SuitePossible = dlg.Suite();
  Nouveau = false;
  return true;
}

void TListeSuiteObsDlg::AjouteLigne() {
  auto obs = std::make_unique<survey::TTypeDObs>();
  if (!EditeObservation(*obs, true)) {
    // Cancelling the first observation of an empty list closes the whole dialog; when this runs
    // from Demarre before exec, Termine tells EditeSuites not to show it.
    if (SuiteObs.Count() == 0) {
      Termine = true;
      reject();
    }
    return;
  }
  // Add takes ownership of the observation and returns it, so Affiche can reselect it after
  // sorting.
  NouvelleObs = SuiteObs.Add(std::move(obs));
  Affiche();
}

void TListeSuiteObsDlg::EditeLigne() {
  if (VisuSeul || !ListeObs->currentItem()) return;
  survey::TTypeDObs* o = SuiteObs.UnTypeDObs(ListeObs->indexOfTopLevelItem(ListeObs->currentItem()));
  if (!o) return;
  // An edit changes the observation in place and appends nothing.
  if (EditeObservation(*o, false)) {
    NouvelleObs = o;
    Affiche();
  }
}

void TListeSuiteObsDlg::SupprimeLigne() {
  if (!ListeObs->currentItem()) return;
  const int r = ListeObs->indexOfTopLevelItem(ListeObs->currentItem());
  if (platform::Dialogs::Current().AskYesNo(Msg(IdMsg::AppSuitesConfirmeSuppr)) != platform::Answer::Yes) return;
  SuiteObs.Delete(r);
  // The line above the deleted one becomes current, or the first line when the first was deleted.
  NouvelleObs = SuiteObs.UnTypeDObs(std::max(r - 1, 0));
  // Deleting the last observation accepts the dialog, so the empty list is written back at once.
  if (SuiteObs.Count() == 0) {
    accept();
    return;
  }
  Affiche();
}

void TListeSuiteObsDlg::accept() {
  // The working copy, with its kind and order, replaces the caller's list.
  SuiteObs.CopieListeObs(SuiteObsOrig);
  QDialog::accept();
}

bool EditeSuites(QWidget* owner, const survey::TLever* lever, TPointSpeleo& point, const std::string* nomGalerie) {
  TListeSuiteObsDlg dlg(lever, point.SuiteObs.Ecrit(), &point, false, owner);
  if (nomGalerie) dlg.NommeGalerie(*nomGalerie);
  dlg.Demarre();
  // Termine is set only when the first observation of an empty list was cancelled; the list dialog
  // is then never shown.
  if (dlg.Termine) return false;
  return dlg.exec() == QDialog::Accepted;
}

void InstalleEditionSuites() {
  views::ContexteViews().Ports.EditeSuitesPoint = [](TPointSpeleo& point, const survey::TLever* lever,
                                                     const std::string& nomGalerie) {
    // The active window becomes the owner, since the port's callers pass no widget.
    return EditeSuites(QApplication::activeWindow(), lever, point, &nomGalerie);
  };
}

}  // namespace app
