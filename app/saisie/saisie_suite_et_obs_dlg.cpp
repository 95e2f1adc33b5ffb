/*
 * Builds and runs the sheet for one observation of a continuation: a continuation type, its state,
 * a date, the observers and free comment lines. The constructor lays out the widgets and seeds the
 * date, either today or the trip's date and operators. InitRectif copies the observation UneObs
 * into the widgets and Transfere writes them back; both do nothing while UneObs is null. Suite
 * reads the chosen continuation type.
 */
#include "app/saisie/saisie_suite_et_obs_dlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/saisie/cadre_saisie_date.h"
#include "app/saisie/cadre_saisie_ope.h"
#include "app/saisie/lignes_texte.h"
#include "foundation/catalogue.h"
#include "foundation/dates.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/conversions_qt.h"
#include "platform/qt/windows1252_text.h"
#include "survey/contexte_document.h"
#include "survey/lever.h"
#include "survey/contexte_survey.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;
using platform::qt::Q;

TSaisieSuiteEtObsDlg::TSaisieSuiteEtObsDlg(const survey::TLever* vLever, QWidget* parent) : QDialog(parent) {
  setObjectName("SaisieSuiteEtObsDlg");
  setWindowTitle(Q(Msg(IdMsg::AppObsTitre)));
  auto* haut = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  TypeSuiteBox = new QComboBox(this);
  TypeSuiteBox->setObjectName("TypeSuiteBox");
  // Items go in enum order, so a combo index equals the enum value that Suite casts back.
  for (int i = 0; i < survey::NombreSuitesPossibles; ++i)
    TypeSuiteBox->addItem(Q(survey::TexteSuitePossible(static_cast<survey::TSuitePossible>(i))));
  TypeSuiteBox->setCurrentIndex(0);
  f->addRow(Q(Msg(IdMsg::AppObsTypeSuite)), TypeSuiteBox);
  EtatBox = new QComboBox(this);
  EtatBox->setObjectName("EtatBox");
  for (int i = 0; i < survey::NombreEtatsSuite; ++i)
    EtatBox->addItem(Q(survey::TexteEtatSuite(static_cast<survey::TEtatSuite>(i))));
  EtatBox->setCurrentIndex(0);
  f->addRow(Q(Msg(IdMsg::AppObsEtat)), EtatBox);
  haut->addLayout(f);
  CadreDate = new TCadreSaisieDate(this);
  CadreDate->setObjectName("CadreDate");
  haut->addWidget(CadreDate);
  CadreOpe = new TCadreSaisieOpe(this, ModeOperateurs::Observation);
  CadreOpe->setObjectName("CadreOpe");
  CadreOpe->Initialise();
  CadreOpe->FixeDesignPersonne(Msg(IdMsg::AppSuitesObservateurs));
  haut->addWidget(CadreOpe);
  MemoCommentaires = new QPlainTextEdit(this);
  platform::qt::KeepWindows1252(*MemoCommentaires);
  MemoCommentaires->setObjectName("MemoCommentaires");
  haut->addWidget(MemoCommentaires);
  QPushButton* ok = nullptr;
  haut->addLayout(platform::qt::BoutonsOKAnnuler(this, ok));
  // Today's date is used while a correction is in progress, when there is no trip, or when it is
  // the default trip; only a real trip gives its date and operators.
  if (survey::ContexteSurvey().Document.RectifEnCours || !vLever || vLever == survey::LeverParDefaut()) {
    CadreDate->FixeDateSaisie(foundation::Aujourdhui());
  } else {
    CadreDate->FixeDateSaisie(vLever->LaDate);
    CadreOpe->InitRectif(vLever->Operateurs);
  }
}

survey::TSuitePossible TSaisieSuiteEtObsDlg::Suite() const {
  // An empty selection (-1) falls back to the first continuation type rather than an invalid enum.
  return static_cast<survey::TSuitePossible>(std::max(TypeSuiteBox->currentIndex(), 0));
}

void TSaisieSuiteEtObsDlg::InitRectif() {
  if (!UneObs) return;
  CadreDate->FixeDateSaisie(UneObs->LaDate);
  CadreOpe->InitRectif(UneObs->Observateurs);
  EtatBox->setCurrentIndex(static_cast<int>(UneObs->Observation.EtatSuite));
  // With at least one comment line, the joined text loses its last character; with none, nothing
  // is chopped.
  MemoCommentaires->setPlainText(Q(Lignes(UneObs->Commentaires, "\n")).chopped(
      UneObs->Commentaires.empty() ? 0 : 1));
}

void TSaisieSuiteEtObsDlg::Transfere() {
  if (!UneObs) return;
  UneObs->LaDate = CadreDate->DateSaisie();
  CadreOpe->TransfereListe(UneObs->Observateurs);
  UneObs->Observation.EtatSuite = static_cast<survey::TEtatSuite>(std::max(EtatBox->currentIndex(), 0));
  UneObs->Commentaires.clear();
  const QString memo = MemoCommentaires->toPlainText();
  // Splitting an empty string would give one empty line, so an empty memo leaves no comment lines
  // at all.
  if (!memo.isEmpty())
    for (const QString& l : memo.split('\n')) UneObs->Commentaires.push_back(l.toStdString());
}

}  // namespace app
