/*
 * Lets the user build the list of operators for a survey trip or an observation. A combo box
 * offers the document's operators sorted by name, and buttons move the chosen one into a list,
 * remove the current list line, or create a new operator. Both widgets hold raw TOperateur
 * pointers packed into item data, so the operators must outlive the frame. Initialise fills the
 * combo, InitRectif fills the list from an existing record, and TransfereListe copies the list
 * back out. MiseAJourBoutons is rerun after every change to keep the add button in step.
 */
#include "app/saisie/cadre_saisie_ope.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/catalogue.h"
#include "platform/dialogs.h"
#include "platform/qt/conversions_qt.h"
#include "survey/listes_document.h"
#include "survey/contexte_survey.h"
#include "survey/textes_windows1252.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;
using platform::qt::Q;
using survey::TOperateur;

namespace {

// List items keep their operator under this role. Combo rows use Qt::UserRole instead, which is
// the role QComboBox::currentData and insertItem use by default.
constexpr int RoleOperateur = Qt::UserRole + 1;

// Pointers travel through QVariant as plain integers and no ownership is taken. A variant holding
// no value yields nullptr.
TOperateur* OperateurDe(const QVariant& v) { return reinterpret_cast<TOperateur*>(v.value<quintptr>()); }
QVariant Donnee(TOperateur* o) { return QVariant::fromValue(reinterpret_cast<quintptr>(o)); }

// Case-insensitive order shared by the initial sort and by later insertions, so "bernard" comes
// before "Claude".
bool AvantDansChoix(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; }

}  // namespace

TCadreSaisieOpe::TCadreSaisieOpe(QWidget* parent, ModeOperateurs mode)
    : QGroupBox(Q(Msg(IdMsg::AppLeverOperateurs)), parent), mode_(mode) {
  setObjectName(QStringLiteral("CadreSaisieOpe"));
  auto* g = new QGridLayout(this);
  designPersonne_ = new QLabel(Q(Msg(IdMsg::AppLeverOperateursListe)), this);
  designPersonne_->setObjectName(QStringLiteral("DesignPersonne"));
  liste_ = new QListWidget(this);
  liste_->setObjectName(QStringLiteral("ListeOpe"));
  choix_ = new QComboBox(this);
  choix_->setObjectName(QStringLiteral("OperateursBox"));
  // Sized by a typical name, not by measuring every operator.
  choix_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  choix_->setMinimumContentsLength(20);
  ajoute_ = new QPushButton(QStringLiteral("<---"), this);
  ajoute_->setObjectName(QStringLiteral("AjouteOpeBtn"));
  retire_ = new QPushButton(QStringLiteral("--->"), this);
  retire_->setObjectName(QStringLiteral("RetireOpeBtn"));
  nouveau_ = new QPushButton(QStringLiteral("+"), this);
  nouveau_->setObjectName(QStringLiteral("NouvelOpeBtn"));
  g->addWidget(designPersonne_, 0, 0);
  // The list spans rows 1 to 3 of column 0, beside the two arrow buttons stacked in column 1.
  g->addWidget(liste_, 1, 0, 3, 1);
  g->addWidget(ajoute_, 1, 1);
  g->addWidget(retire_, 2, 1);
  g->addWidget(choix_, 1, 2);
  g->addWidget(nouveau_, 1, 3);
  connect(ajoute_, &QPushButton::clicked, this, [this] { AjouteClick(); });
  connect(retire_, &QPushButton::clicked, this, [this] { RetireClick(); });
  connect(nouveau_, &QPushButton::clicked, this, [this] { NouveauClick(); });
  connect(choix_, &QComboBox::currentIndexChanged, this, [this] { MiseAJourBoutons(); });
  MiseAJourBoutons();
}

void TCadreSaisieOpe::Initialise() {
  std::vector<TOperateur*> operateurs;
  for (TOperateur* o : survey::OperateursDocument())
    if (mode_ == ModeOperateurs::Observation || !survey::RogneNom(o->DesignOpe).empty()) operateurs.push_back(o);
  std::vector<std::pair<QString, TOperateur*>> tries;
  tries.reserve(operateurs.size());
  for (TOperateur* o : operateurs) tries.emplace_back(Q(o->DesignOpe), o);
  // The sort is stable, so operators whose names compare equal keep their document order.
  std::stable_sort(tries.begin(), tries.end(),
                   [](const auto& a, const auto& b) { return AvantDansChoix(a.first, b.first); });
  // Built as one model: a document may hold thousands of operators.
  auto* modele = new QStandardItemModel(choix_);
  QList<QStandardItem*> lignes;
  lignes.reserve(static_cast<qsizetype>(tries.size()));
  for (const auto& [nom, o] : tries) {
    auto* ligne = new QStandardItem(nom);
    ligne->setData(Donnee(o), Qt::UserRole);
    lignes.append(ligne);
  }
  // With no operators, no column is appended and the model simply has no rows.
  if (!lignes.isEmpty()) modele->appendColumn(lignes);
  // Signals are blocked while the model changes, so MiseAJourBoutons runs once, explicitly, after
  // the index is set.
  const QSignalBlocker bloque(choix_);
  choix_->setModel(modele);  // frees the previous model, which the box owns
  choix_->setCurrentIndex(choix_->count() > 0 ? 0 : -1);
  MiseAJourBoutons();
}

void TCadreSaisieOpe::InitRectif(const survey::TListeDOperateurs& ListeOpe) {
  // Null entries of the record are skipped, and the last line added ends up current.
  liste_->clear();
  for (TOperateur* o : ListeOpe)
    if (o) AjouteALaListe(o);
  MiseAJourBoutons();
}

void TCadreSaisieOpe::TransfereListe(survey::TListeDOperateurs& ListeOpe) const {
  // The output is replaced, not appended to. In Lever mode, lines whose trimmed text is blank are
  // dropped. Lines without an operator pointer are dropped in both modes.
  ListeOpe.clear();
  for (int i = 0; i < liste_->count(); ++i) {
    const QListWidgetItem* l = liste_->item(i);
    if (mode_ == ModeOperateurs::Lever && survey::RogneNom(platform::qt::VersStd(l->text())).empty()) continue;
    if (TOperateur* o = OperateurDe(l->data(RoleOperateur))) ListeOpe.push_back(o);
  }
}

void TCadreSaisieOpe::FixeDesignPersonne(const std::string& texte) { designPersonne_->setText(Q(texte + " :")); }

void TCadreSaisieOpe::AjouteALaListe(TOperateur* o) {
  auto* l = new QListWidgetItem(Q(o->DesignOpe), liste_);
  l->setData(RoleOperateur, Donnee(o));
  liste_->setCurrentItem(l);
}

TOperateur* TCadreSaisieOpe::OperateurChoisi() const {
  return choix_->currentIndex() < 0 ? nullptr : OperateurDe(choix_->currentData());
}

void TCadreSaisieOpe::MiseAJourBoutons() {
  TOperateur* o = OperateurChoisi();
  bool present = false;
  // Linear scan of the list for the chosen pointer, stopping at the first match.
  for (int i = 0; o && i < liste_->count() && !present; ++i)
    present = OperateurDe(liste_->item(i)->data(RoleOperateur)) == o;
  // Add is enabled only for a chosen operator that is not already listed. The remove button is not
  // touched here.
  ajoute_->setEnabled(o && !present);
}

void TCadreSaisieOpe::AjouteClick() {
  TOperateur* o = OperateurChoisi();
  if (!o) return;
  // Observation mode also refuses a chosen row whose text is empty.
  if (mode_ == ModeOperateurs::Observation && choix_->currentText().isEmpty()) return;
  AjouteALaListe(o);
  MiseAJourBoutons();
}

void TCadreSaisieOpe::RetireClick() {
  const int i = liste_->currentRow();
  if (i < 0) return;
  delete liste_->takeItem(i);
  // Selects the line above the removed one, or the new first line. Removing row 3 selects row 2;
  // removing row 0 selects the former row 1.
  if (liste_->count() > 0) liste_->setCurrentRow(std::max(i - 1, 0));
  MiseAJourBoutons();
}

int TCadreSaisieOpe::InsereDansChoix(TOperateur* o) {
  const QString nom = Q(o->DesignOpe);
  int i = 0;
  while (i < choix_->count() && !AvantDansChoix(nom, choix_->itemText(i))) ++i;
  choix_->insertItem(i, nom, Donnee(o));
  return i;
}

void TCadreSaisieOpe::NouveauClick() {
  const auto reponse =
      survey::DemandeNom(Msg(IdMsg::AppLeverNouvelOperateur), Msg(IdMsg::AppLeverNomOperateur), "");
  if (!reponse) return;
  // Only Lever mode trims the typed name. A cancelled prompt or an empty name adds nothing.
  const std::string nom = mode_ == ModeOperateurs::Lever ? survey::RogneNom(*reponse) : *reponse;
  if (nom.empty()) return;
  survey::TListeOperateurs* document = survey::ContexteSurvey().ListesDocument.Operateurs;
  if (!document) return;
  // An operator with that name is reused rather than created again. A new one is handed over to
  // the document list, and its row is inserted with combo signals blocked.
  TOperateur* o = document->ChercheOperateurParStr(nom);
  if (!o) {
    auto nouveau = std::make_unique<TOperateur>();
    nouveau->DesignOpe = nom;
    o = document->Add(std::move(nouveau));
    const QSignalBlocker bloque(choix_);
    InsereDansChoix(o);
  }
  AjouteALaListe(o);
  MiseAJourBoutons();
}

void TCadreSaisieOpe::LectureSeule() {
  // Only the editing controls are hidden; the list and its label stay visible.
  for (QWidget* w : std::initializer_list<QWidget*>{choix_, ajoute_, retire_, nouveau_}) w->hide();
}

}  // namespace app
