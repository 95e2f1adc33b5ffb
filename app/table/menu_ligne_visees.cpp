// The shot table's row menus: the shot-row menu, rebuilt from the row's
// entries each time it opens, and the splay-row menu; their items run the
// cave edits of the row commands (commandes_visees.h).
#include <QAction>
#include <QMenu>

#include "app/commun/protege.h"
#include "app/document/document_reseau.h"
#include "app/document/gestion_document.h"
#include "app/table/menus_lignes.h"
#include "app/table/modele_visees.h"
#include "app/table/zone_visees.h"
#include "foundation/catalogue.h"
#include "platform/qt/conversions_qt.h"
#include "survey/cavite.h"
#include "survey/visee.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;
using platform::qt::Q;
using platform::qt::SansRaccourci;
using survey::TCavite;
using survey::TValeurVisee;
using survey::TVisee;
using survey::TViseeHabi;

namespace {

// Pairs a row-menu element with the object name its action gets; CreeMenusLignes walks
// kActionsFixes in order, so the fixed items appear in the menu in this order.
struct ActionFixe {
  ElementMenuLigne Element;
  const char* Nom;
};

// The fixed items in the menu's order, with their object names.
constexpr ActionFixe kActionsFixes[] = {
    {ElementMenuLigne::ChangerOrigine, "ChangerOrigine"},
    {ElementMenuLigne::CreerCompensation, "CreerCompensation"},
    {ElementMenuLigne::SupprimerFinGalerie, "SupprimerFinGalerie"},
    {ElementMenuLigne::IndividualiserFinGalerie, "IndividualiserFinGalerie"},
    {ElementMenuLigne::ChangerRattachement, "ChangerRattachement"},
    {ElementMenuLigne::ImporterPartie, "ImportPartieAutreCavite"},
    {ElementMenuLigne::PointDeBoucle, "PointdeBoucle"},
    {ElementMenuLigne::CreerBoucle, "CreerBoucle"},
    {ElementMenuLigne::TransfoViseeBouclage, "TransfoViseeBouclage"},
    {ElementMenuLigne::SupprimerRattachement, "SupprimerRattachement"},
    {ElementMenuLigne::TransfoEnHabi, "TransfoEnHabi"},
    {ElementMenuLigne::Renumeroter, "Renumeroter"},
};

}  // namespace

void TZoneVisees::CreeMenusLignes() {
  for (const ActionFixe& f : kActionsFixes) {
    // The action is created with no text: MajMenuLigne gives each one its caption, visibility and
    // enabled state each time the menu opens.
    QAction* a = popupMenuLigne_->addAction(QString());
    a->setObjectName(QString::fromLatin1(f.Nom));
    // actionsLigne_ holds one fixed action per element; MajMenuLigne looks actions up here by
    // element, and the CreerBoucle action is the anchor the follower items are inserted before.
    actionsLigne_[f.Element] = a;
    const ElementMenuLigne element = f.Element;
    // Only the element is captured, not the target: the target and the other-cave flag are read
    // when the item fires, from the entries of the menu's latest opening.
    connect(a, &QAction::triggered, this, [this, element] {
      Protege([this, element] {
        // The loop item goes where the menu's last opening said.
        TVisee* cible = nullptr;
        bool autreCavite = false;
        // With several entries of this element the last one wins; with none, the command gets a
        // null target and false.
        for (const EntreeMenuLigne& e : entreesLigne_)
          if (e.Element == element) {
            cible = e.Cible;
            autreCavite = e.AutreCavite;
          }
        CommandeMenuLigne(element, cible, autreCavite);
      });
    });
  }
  // The entries are rebuilt before every display; the table's context-menu handler also emits
  // aboutToShow itself before deciding whether to open the menu.
  connect(popupMenuLigne_, &QMenu::aboutToShow, this, [this] { Protege([this] { MajMenuLigne(); }); });
  QAction* habi = popupMenuHabi_->addAction(Q(Msg(IdMsg::AppMnuHabiEnVisee)));
  habi->setObjectName(QStringLiteral("HabiEnVisee"));
  connect(habi, &QAction::triggered, this, [this] { Protege([this] { HabiEnViseeClick(); }); });
}

void TZoneVisees::MajMenuLigne() {
  // The followers of the last opening go.
  for (QAction* a : suivantesBoucle_) {
    popupMenuLigne_->removeAction(a);
    delete a;
  }
  suivantesBoucle_.clear();
  entreesLigne_.clear();
  TCavite* c = CaviteActive();
  const int ligne = LigneFocus();
  TVisee* v = table_.ViseePrincipale(ligne);
  // No active cave, no shot at the focused row, or a splay row: every fixed item is hidden and the
  // followers are already gone, so the menu has nothing visible and the context-menu handler does
  // not open it.
  if (!c || !v || table_.EstHabi(ligne)) {
    for (auto& [element, action] : actionsLigne_) action->setVisible(false);
    return;
  }
  // ligne == 0 tells EntreesMenuLigne that the shot is on the table's first row.
  entreesLigne_ = EntreesMenuLigne(*c, *v, ligne == 0);
  // The followers go after the loop item, before the next fixed item.
  QAction* apresBoucle = actionsLigne_.at(ElementMenuLigne::CreerBoucle);
  for (const EntreeMenuLigne& e : entreesLigne_) {
    bool actif = e.Actif;
    // These two items open windows through callbacks of the main window: an unset callback leaves
    // them disabled.
    if (e.Element == ElementMenuLigne::CreerCompensation) actif = actif && static_cast<bool>(CreerCompensation);
    if (e.Element == ElementMenuLigne::ImporterPartie) actif = actif && static_cast<bool>(ImporterPartie);
    QAction* a = nullptr;
    if (e.Element == ElementMenuLigne::AllerAVisee) {
      a = new QAction(popupMenuLigne_);
      a->setObjectName(QStringLiteral("AllerAVisee"));
      popupMenuLigne_->insertAction(apresBoucle, a);
      suivantesBoucle_.push_back(a);
      TVisee* cible = e.Cible;
      // Unlike the fixed items, each follower captures its own target shot when it is created.
      connect(a, &QAction::triggered, this, [this, cible] {
        Protege([this, cible] { CommandeMenuLigne(ElementMenuLigne::AllerAVisee, cible, false); });
      });
    } else {
      a = actionsLigne_.at(e.Element);
    }
    a->setText(SansRaccourci(e.Libelle));
    a->setVisible(e.Visible);
    a->setEnabled(actif);
  }
}

void TZoneVisees::CommandeMenuLigne(ElementMenuLigne element, TVisee* cible, bool autreCavite) {
  using E = ElementMenuLigne;
  // Every element but these two is carried out by the row commands object.
  if (element != E::CreerCompensation && element != E::ImporterPartie) {
    commandes_.CommandeMenuLigne(element, cible, autreCavite);
    return;
  }
  // The items whose windows the main window opens.
  const int ligne = LigneFocus();
  // The document, cave and row are checked again when the item fires, with the same tests as the
  // menu's opening.
  if (!gestion_.Reseau() || !CaviteActive() || !table_.ViseePrincipale(ligne) || table_.EstHabi(ligne)) return;
  // A reference to the chosen callback member; an empty callback does nothing.
  const std::function<void()>& ouvre = element == E::CreerCompensation ? CreerCompensation : ImporterPartie;
  if (ouvre) ouvre();
}

void TZoneVisees::HabiEnViseeClick() { commandes_.HabiEnVisee(); }

}  // namespace app
