/*
 * Runs the shot-selection window. It builds the OK, Annuler, Effacer and Tout buttons and a status
 * line under the drawing, and forwards every model hook and mouse event to the base cave-view
 * versions. Because the hooks are virtual, a derived window can override them. A click selects
 * shots only while SelectViseeAutorise is set, and OK and Effacer then follow whether any shot is
 * selected. OK accepts the dialog and Annuler rejects it.
 */
#include "views/windows/fiche_select_transfert.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace views {

using enum drawing::TypeObjetDessin;

namespace {

// The snap radius of the window, in metres.
constexpr double RayonSelection = 0.5;

}  // namespace

TFicheSelectTransfert::TFicheSelectTransfert(survey::TReseauTenu reseau, QWidget* parent)
    : TFicheVisuGraphique(parent, std::make_unique<Modele>(*this, std::move(reseau))) {
  setObjectName("FicheSelectTransfert");
  setWindowTitle(QString::fromUtf8("Copie d'une partie d'une cavité"));
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  auto* boutons = new QHBoxLayout(Panel1);
  const auto bouton = [&](QPushButton*& b, const char* nom, const char* texte, const char* aide) {
    b = new QPushButton(QString::fromUtf8(texte), Panel1);
    b->setObjectName(nom);
    b->setToolTip(QString::fromUtf8(aide));
    b->setFocusPolicy(Qt::NoFocus);
    boutons->addWidget(b);
  };
  bouton(ValidBtn, "ValidBtn", "OK", "Valide la sélection");
  bouton(AnnuleBtn, "AnnuleBtn", "Annuler", "Abandon de la sélection");
  bouton(EffaceBtn, "EffaceBtn", "Effacer", "Désélectionne tout");
  bouton(ToutBtn, "ToutBtn", "Tout", "Sélectionne toutes les visées");
  ValidBtn->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  AnnuleBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  boutons->addStretch();
  // OK and Effacer wait for a selection; Tout is always available.
  ValidBtn->setEnabled(false);
  EffaceBtn->setEnabled(false);
  StatusBar = new QLabel(QString::fromUtf8("Sélectionnez la première visée à copier"), this);
  StatusBar->setObjectName("StatusBar");
  StatusBar->setAlignment(Qt::AlignCenter);
  StatusBar->setFrameShape(QFrame::StyledPanel);
  // Panel and status line are appended only when the drawing frame's layout is a QVBoxLayout.
  if (auto* cadre = qobject_cast<QVBoxLayout*>(CadreDessin->layout())) {
    cadre->addWidget(Panel1);
    cadre->addWidget(StatusBar);
  }
  connect(ValidBtn, &QPushButton::clicked, this, [this] { ValidBtnClick(); });
  connect(AnnuleBtn, &QPushButton::clicked, this, [this] { AnnuleBtnClick(); });
  connect(EffaceBtn, &QPushButton::clicked, this, [this] { EffaceBtnClick(); });
  connect(ToutBtn, &QPushButton::clicked, this, [this] { ToutBtnClick(); });
}

TFicheSelectTransfert::~TFicheSelectTransfert() = default;

int TFicheSelectTransfert::iTypeFiche() {
  Noyau().AffichageDefaut = AffichageDefautCode(cfSelectionVisees);
  return cfSelectionVisees;
}

void TFicheSelectTransfert::Initialise() { Noyau().TNoyauVisuGraphique::Initialise(); }

void TFicheSelectTransfert::InitDessin() {
  Modele& n = Noyau();
  // InitDessin always re-enables selection, so a derived window that uses clicks for other picks
  // must clear the flag after this runs.
  SelectViseeAutorise = true;
  // The kind comes from the virtual TypeDessinFenetre, so a derived window chooses it; the guard
  // is made only once.
  if (!typeDessin_) typeDessin_.emplace(TypeDessinFenetre());
  n.MonoCavite = true;
  n.TNoyauVisuGraphique::InitDessin();
  // Only survey objects can be picked, with the snap circle shown at 0.5 m.
  n.SetSelectable(EnsembleTypes({odPtLever}));
  n.AfficheAccroche = true;
  n.FixeRayonAccroche(RayonSelection);
}

void TFicheSelectTransfert::ReGenereDessin() { Noyau().TNoyauVisuGraphique::ReGenereDessin(); }

void TFicheSelectTransfert::InitBoxCavites() { Noyau().TNoyauVisuGraphique::InitBoxCavites(); }

// The mouse handlers only pass through to the base cave view.
void TFicheSelectTransfert::BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) {
  Noyau().TNoyauVisuGraphique::BaseDessinMouseDown(b, t, x, y);
}

void TFicheSelectTransfert::BaseDessinMouseMove(EtatTouches t, int32_t x, int32_t y) {
  Noyau().TNoyauVisuGraphique::BaseDessinMouseMove(t, x, y);
}

void TFicheSelectTransfert::BaseDessinMouseUp(Bouton b, EtatTouches t, int32_t x, int32_t y) {
  Noyau().TNoyauVisuGraphique::BaseDessinMouseUp(b, t, x, y);
}

void TFicheSelectTransfert::BaseDessinClick() {
  // The base click runs first, so the model's last clicked point is current when the selection
  // reads it.
  Noyau().TNoyauVisuGraphique::BaseDessinClick();
  if (!SelectViseeAutorise) return;
  Noyau().SelectVisees();
  MajBoutons();
}

// Both buttons mirror the model's UneVSelectee flag.
void TFicheSelectTransfert::MajBoutons() {
  ValidBtn->setEnabled(Noyau().UneVSelectee);
  EffaceBtn->setEnabled(Noyau().UneVSelectee);
}

void TFicheSelectTransfert::ValidBtnClick() { accept(); }

void TFicheSelectTransfert::AnnuleBtnClick() { reject(); }

// Deselection clears the flag, so both buttons are disabled directly.
void TFicheSelectTransfert::EffaceBtnClick() {
  Noyau().DeSelectToutesVisees(true);
  ValidBtn->setEnabled(false);
  EffaceBtn->setEnabled(false);
}

void TFicheSelectTransfert::ToutBtnClick() {
  Noyau().SelectToutesVisees();
  MajBoutons();
}

}  // namespace views
