/*
 * Builds the print preview window on its model. The constructor hides the graphic window's tool
 * panel and visible-objects button, puts a row of page-navigation controls above the paint box and
 * sends their signals to the model's page handlers. The model calls InitDessin and MajNavigation
 * back through Modele so the window can fill the page box and enable the arrows. Showing the
 * window and resizing the paint box each let the model apply its deferred view.
 */
#include "views/windows/fiche_apercu.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace views {

TFicheApercu::TFicheApercu(survey::TReseauTenu reseau, TMiseEnPageSemis& mep, QWidget* parent)
    : TFicheGraphique(parent, std::make_unique<Modele>(*this, std::move(reseau), mep)) {
  setObjectName("FicheApercu");
  setWindowTitle(QString::fromUtf8("Aperçu avant impression"));
  PanelOutils->setVisible(false);
  ChoixObjetsVisuBtn->setVisible(false);
  PanelFleches = new QWidget(this);
  PanelFleches->setObjectName("PanelFleches");
  auto* fleches = new QHBoxLayout(PanelFleches);
  fleches->setContentsMargins(0, 0, 0, 0);
  const auto bouton = [&](QToolButton*& b, const char* nom, const char* aide, const char* texte) {
    b = new QToolButton(PanelFleches);
    b->setObjectName(nom);
    b->setToolTip(QString::fromUtf8(aide));
    b->setText(QString::fromUtf8(texte));
    b->setFocusPolicy(Qt::NoFocus);
  };
  bouton(DebutBtn, "DebutBtn", "Première page", "|<");
  bouton(PrecedBtn, "PrecedBtn", "Page précédente", "<");
  NumPageBox = new QComboBox(PanelFleches);
  NumPageBox->setObjectName("NumPageBox");
  bouton(SuivantBtn, "SuivantBtn", "Page suivante", ">");
  bouton(FinBtn, "FinBtn", "Dernière page", ">|");
  for (QWidget* w : {static_cast<QWidget*>(DebutBtn), static_cast<QWidget*>(PrecedBtn),
                     static_cast<QWidget*>(NumPageBox), static_cast<QWidget*>(SuivantBtn),
                     static_cast<QWidget*>(FinBtn)})
    fleches->addWidget(w);
  fleches->addStretch();
  // The arrow panel goes first in the drawing frame's column only when that layout is a
  // QVBoxLayout; with any other layout it is placed in no layout.
  if (auto* cadre = qobject_cast<QVBoxLayout*>(CadreDessin->layout())) cadre->insertWidget(0, PanelFleches);
  // The filter is what lets eventFilter see the paint box's resize events.
  BaseDessin->installEventFilter(this);

  connect(DebutBtn, &QToolButton::clicked, this, [this] { Noyau().DebutBtnClick(); });
  connect(PrecedBtn, &QToolButton::clicked, this, [this] { Noyau().PrecedBtnClick(); });
  connect(SuivantBtn, &QToolButton::clicked, this, [this] { Noyau().SuivantBtnClick(); });
  connect(FinBtn, &QToolButton::clicked, this, [this] { Noyau().FinBtnClick(); });
  // activated is emitted only for a user's choice, not for the setCurrentIndex in MajNavigation;
  // index 0 is page 1.
  connect(NumPageBox, &QComboBox::activated, this, [this](int i) { Noyau().NumPageBoxChange(i); });
}

TFicheApercu::~TFicheApercu() = default;

void TFicheApercu::InitDessin() {
  Modele& n = Noyau();
  PanelFleches->setVisible(n.NavigationVisible());
  {
    // No signal of the box leaves while it is cleared and refilled.
    const QSignalBlocker bloque(NumPageBox);
    NumPageBox->clear();
    if (n.NavigationVisible())
      for (int i = 1; i <= n.NombrePages(); ++i) NumPageBox->addItem(QString::number(i));
  }
  // Qualified call to the preview model's own step: an unqualified Noyau().InitDessin() would go
  // through Modele's override back into this method and never end.
  n.TNoyauApercu::InitDessin();
}

void TFicheApercu::MajNavigation() {
  const Modele& n = Noyau();
  DebutBtn->setEnabled(n.DebutActif());
  PrecedBtn->setEnabled(n.DebutActif());
  SuivantBtn->setEnabled(n.FinActif());
  FinBtn->setEnabled(n.FinActif());
  const QSignalBlocker bloque(NumPageBox);
  // Selects only an entry the box holds: with navigation hidden the box is empty, count is 0 and
  // nothing is selected.
  if (n.PageCourante < NumPageBox->count()) NumPageBox->setCurrentIndex(n.PageCourante);
}

void TFicheApercu::showEvent(QShowEvent* e) {
  TFicheGraphique::showEvent(e);
  Noyau().AppliqueVueDifferee();
}

bool TFicheApercu::eventFilter(QObject* objet, QEvent* e) {
  // Runs for every resize of the paint box, before the graphic window's own filter sees the event.
  if (objet == BaseDessin && e->type() == QEvent::Resize) Noyau().AppliqueVueDifferee();
  return TFicheGraphique::eventFilter(objet, e);
}

}  // namespace views
