/*
 * Builds the altitude-reference frame from three radio buttons in BoutonsRef and an entrance combo
 * in its own group. init fills the combo from ChoixEntreeRef and checks the button whose id is
 * TypeRef. RefRdgClick shows or hides the entrance group, sets the fixed heights of the group and
 * the frame, and records the height change in DecalHeight. EntreeBoxChange maps the combo's index
 * back to an entrance in choix_.Entrees. Callers read the result from nTypeRef and nEntreeRef.
 */
#include "views/windows/ref_alti_cadre.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "survey/point_speleo.h"

namespace views {

TRefAltiCadre::TRefAltiCadre(QWidget* parent) : QFrame(parent) {
  setObjectName("RefAltiCadre");
  GroupeRef = new QGroupBox(QString::fromUtf8("Référence altimétrique"), this);
  GroupeRef->setObjectName("GroupeRef");
  RefRdg = new QWidget(GroupeRef);
  RefRdg->setObjectName("RefRdg");
  BoutonsRef = new QButtonGroup(this);
  auto* radios = new QVBoxLayout(RefRdg);
  int n = 0;
  for (const char* texte : {"par défaut", "altitudes absolues", "dénivellées relatives à l'entrée"}) {
    auto* b = new QRadioButton(QString::fromUtf8(texte), RefRdg);
    radios->addWidget(b);
    // Ids follow the order of the texts, 0 to 2, so a button's id is the TypeRef value it stands
    // for.
    BoutonsRef->addButton(b, n++);
  }
  EntreeRefGr = new QGroupBox(QString::fromUtf8("Choix de l'entrée de référence :"), GroupeRef);
  EntreeRefGr->setObjectName("EntreeRefGr");
  EntreeBox = new QComboBox(EntreeRefGr);
  EntreeBox->setObjectName("EntreeBox");
  auto* entree = new QVBoxLayout(EntreeRefGr);
  entree->addWidget(EntreeBox);
  auto* groupe = new QVBoxLayout(GroupeRef);
  groupe->addWidget(RefRdg);
  groupe->addWidget(EntreeRefGr);
  groupe->addStretch();
  auto* tout = new QVBoxLayout(this);
  tout->setContentsMargins(0, 0, 0, 0);
  tout->addWidget(GroupeRef);
  GroupeRef->setFixedHeight(HauteurGroupeAvecEntree);
  // The frame is 12 pixels taller than the group; RetraitCadre is taken off this height when the
  // entrance choice is hidden.
  InitHeight = HauteurGroupeAvecEntree + 12;
  setFixedHeight(InitHeight);
  connect(BoutonsRef, &QButtonGroup::idClicked, this, [this] { RefRdgClick(); });
  // activated fires only on a choice by the user, not on the setCurrentIndex call in init.
  connect(EntreeBox, &QComboBox::activated, this, [this] { EntreeBoxChange(); });
}

void TRefAltiCadre::init(const survey::TCavite* UneCavite, int TypeRef, survey::TPointSpeleo* EntreeRef) {
  // nEntreeRef starts at the entrance ChoixEntreeRef settled on, not at the EntreeRef argument.
  choix_ = ChoixEntreeRef(UneCavite, EntreeRef);
  nEntreeRef = choix_.EntreeRef;
  EntreeBox->clear();
  for (const survey::TPointSpeleo* e : choix_.Entrees) EntreeBox->addItem(QString::fromStdString(e->DesignPTopo));
  if (choix_.Selection >= 0) EntreeBox->setCurrentIndex(choix_.Selection);
  // For an id with no button, no button is checked, but the value is still stored in nTypeRef.
  if (QAbstractButton* b = BoutonsRef->button(TypeRef)) b->setChecked(true);
  // init does not call RefRdgClick, so the entrance group's visibility and the heights stay as
  // they are until a button is clicked.
  nTypeRef = TypeRef;
}

void TRefAltiCadre::RefRdgClick() {
  const int avant = height();
  // checkedId is -1 when no button is checked, and that case is taken as 0.
  nTypeRef = std::max(BoutonsRef->checkedId(), 0);
  const bool montre = EntreeRefVisible(choix_, nTypeRef);
  EntreeRefGr->setVisible(montre);
  GroupeRef->setFixedHeight(montre ? HauteurGroupeAvecEntree : HauteurGroupeSansEntree);
  setFixedHeight(montre ? InitHeight : InitHeight - RetraitCadre);
  // Measured after the resize, for example -100 when hiding the choice takes the frame from 245 to
  // 145 pixels.
  DecalHeight = height() - avant;
  // When the choice is shown again, the combo's current entrance is taken so that nEntreeRef
  // matches what is displayed.
  if (montre) EntreeBoxChange();
}

void TRefAltiCadre::EntreeBoxChange() {
  const int i = EntreeBox->currentIndex();
  // An empty combo (-1) or an index outside the list keeps the previous entrance.
  if (i >= 0 && static_cast<size_t>(i) < choix_.Entrees.size()) nEntreeRef = choix_.Entrees[static_cast<size_t>(i)];
}

}  // namespace views
