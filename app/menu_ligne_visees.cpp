// The shot table's row menus: the shot-row menu, rebuilt from the row's
// entries each time it opens, with the cave edits its items run, and the
// splay-row menu.
#include <QAction>
#include <QMenu>

#include "app/document_reseau.h"
#include "app/gestion_document.h"
#include "app/menus_lignes.h"
#include "app/modele_visees.h"
#include "app/protege.h"
#include "app/zone_visees.h"
#include "foundation/catalogue.h"
#include "platform/dialogs.h"
#include "platform/qt/conversions_qt.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/ports_survey.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "survey/contexte_survey.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;
using platform::qt::Q;
using survey::TCavite;
using survey::TValeurVisee;
using survey::TVisee;
using survey::TViseeHabi;

namespace {

// A caption shows '&' as it stands, not as a mnemonic mark.
QString Libelle(const std::string& s) { return Q(s).replace(QLatin1Char('&'), QStringLiteral("&&")); }

// Pairs a shot-row menu element with the object name its QAction is given; kActionsFixes lists one
// per fixed item, in menu order.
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

// Builds the fixed actions once, with empty captions; their text, visibility and enabled state are
// set by MajMenuLigne on each opening. A triggered fixed item finds its target in entreesLigne_,
// the entries of that last opening.
void TZoneVisees::CreeMenusLignes() {
  for (const ActionFixe& f : kActionsFixes) {
    QAction* a = popupMenuLigne_->addAction(QString());
    a->setObjectName(QString::fromLatin1(f.Nom));
    actionsLigne_[f.Element] = a;
    const ElementMenuLigne element = f.Element;
    // The element is copied into the lambda so that each action runs its own command.
    connect(a, &QAction::triggered, this, [this, element] {
      Protege([this, element] {
        // The loop item goes where the menu's last opening said.
        TVisee* cible = nullptr;
        bool autreCavite = false;
        // The scan has no break, so when several entries share the element, the last one gives the
        // target; with none, the command gets a null target and autreCavite false.
        for (const EntreeMenuLigne& e : entreesLigne_)
          if (e.Element == element) {
            cible = e.Cible;
            autreCavite = e.AutreCavite;
          }
        CommandeMenuLigne(element, cible, autreCavite);
      });
    });
  }
  // Refreshing on aboutToShow makes the items match the row focused at that moment, not the one
  // focused when the menu was built.
  connect(popupMenuLigne_, &QMenu::aboutToShow, this, [this] { Protege([this] { MajMenuLigne(); }); });
  // The splay-row menu has a single item, which turns the focused splay back into a shot.
  QAction* habi = popupMenuHabi_->addAction(Q(Msg(IdMsg::AppMnuHabiEnVisee)));
  habi->setObjectName(QStringLiteral("HabiEnVisee"));
  connect(habi, &QAction::triggered, this, [this] { Protege([this] { HabiEnViseeClick(); }); });
}

// Rebuilds the items from EntreesMenuLigne for the focused row. Without an active cave or a main
// shot, or on a splay row, every fixed item is hidden and the entry list stays empty, so a later
// trigger finds no target.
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
  if (!c || !v || table_.EstHabi(ligne)) {
    for (auto& [element, action] : actionsLigne_) action->setVisible(false);
    return;
  }
  // The third argument tells EntreesMenuLigne whether the focused row is the table's first.
  entreesLigne_ = EntreesMenuLigne(*c, *v, ligne == 0);
  // The followers go after the loop item, before the next fixed item.
  QAction* apresBoucle = actionsLigne_.at(ElementMenuLigne::CreerBoucle);
  for (const EntreeMenuLigne& e : entreesLigne_) {
    bool actif = e.Actif;
    // Compensation creation and partial import stay disabled until their handlers are installed,
    // since the commands only call those std::function members.
    if (e.Element == ElementMenuLigne::CreerCompensation) actif = actif && static_cast<bool>(CreerCompensation);
    if (e.Element == ElementMenuLigne::ImporterPartie) actif = actif && static_cast<bool>(ImporterPartie);
    QAction* a = nullptr;
    // Each AllerAVisee entry gets a new action inserted just before CreerBoucle. Successive
    // followers therefore keep the entries' order, and each captures its own target instead of
    // looking it up.
    if (e.Element == ElementMenuLigne::AllerAVisee) {
      a = new QAction(popupMenuLigne_);
      a->setObjectName(QStringLiteral("AllerAVisee"));
      popupMenuLigne_->insertAction(apresBoucle, a);
      suivantesBoucle_.push_back(a);
      TVisee* cible = e.Cible;
      connect(a, &QAction::triggered, this, [this, cible] {
        Protege([this, cible] { CommandeMenuLigne(ElementMenuLigne::AllerAVisee, cible, false); });
      });
    } else {
      // at() throws std::out_of_range if an entry's element has no fixed action; the aboutToShow
      // handler runs under Protege.
      a = actionsLigne_.at(e.Element);
    }
    a->setText(Libelle(e.Libelle));
    a->setVisible(e.Visible);
    a->setEnabled(actif);
  }
}

// Runs an edit that may free shots while the table holds none of the row values. On true the table
// is left empty and LignesModifiees is called. On false the same rows are put back and the focused
// row is selected again. On an exception the rows are dropped and the exception is rethrown.
bool TZoneVisees::EditionSansLignes(const std::function<bool()>& edition) {
  const int ligne = LigneFocus();
  std::vector<TValeurVisee*> lignes;
  modele_->Reinitialise([&] { lignes = table_.Detache(); });
  bool fait = false;
  try {
    fait = edition();
  } catch (const std::exception&) {
    // What the edit freed before it failed is not known: the rows go.
    modele_->Reinitialise([this] { table_.Vide(); });
    LignesModifiees();
    throw;
  }
  if (fait) {
    modele_->Reinitialise([this] { table_.Vide(); });
    LignesModifiees();
  } else {
    modele_->Reinitialise([&] { table_.Rattache(std::move(lignes)); });
    SelectionneLigne(ligne);
  }
  return fait;
}

// Refreshes the active cave after an edit and selects aSelectionner only if it still belongs to
// the cave; nullptr skips the selection. The cave pointer is read before RafraichitCavite.
void TZoneVisees::ApresEditionCavite(TVisee* aSelectionner) {
  TCavite* c = CaviteActive();
  RafraichitCavite();
  if (c && aSelectionner && c->EstViseeDeLaCavite(aSelectionner)) SelectionneLigne(table_.LigneDe(aSelectionner));
  MajMnuSauve();
}

// Checks the document, cave, focused shot and splay state again, because they may have changed
// since the menu opened; any of them missing makes the item do nothing.
void TZoneVisees::CommandeMenuLigne(ElementMenuLigne element, TVisee* cible, bool autreCavite) {
  using E = ElementMenuLigne;
  DocumentReseau* r = gestion_.Reseau();
  TCavite* c = CaviteActive();
  const int ligne = LigneFocus();
  TVisee* v = table_.ViseePrincipale(ligne);
  if (!r || !c || !v || table_.EstHabi(ligne)) return;
  switch (element) {
    case E::ChangerOrigine: {
      // With no surface-point picker installed, or no point chosen, the origin stays unchanged.
      const auto& choix = survey::ContexteSurvey().Ports.ChoisitPointSurface;
      survey::TPointSpeleo* p = choix ? choix(*c, c->EntreeSelectee) : nullptr;
      if (!p) return;
      c->ChangeEntree(v, p);
      RemplitListeVisees(v);
      AfficheGaleries();
      AnnuleCoordonnees();
      MajMnuSauve();
      return;
    }
    case E::CreerCompensation:
      if (CreerCompensation) CreerCompensation();
      return;
    case E::SupprimerFinGalerie: {
      survey::TReseau* reseau = c->ReseauProprio;
      if (!reseau) return;
      // The adjustments know their paths once the network is computed.
      if (r->ACompensations()) r->CalculeReseau();
      // The shot above is remembered before the table is detached. It is kept only if it survives
      // the deletion, and then serves as the new active gallery's source and as the row to select.
      TVisee* dessus = table_.ViseePrincipale(ligne - 1);
      if (!EditionSansLignes([&] { return reseau->SupprimeViseesSuivantes(v); })) return;
      if (!c->EstViseeDeLaCavite(dessus)) dessus = nullptr;
      if (!c->LaGalerieActive && dessus) c->LaGalerieActive = dessus->GalDeLaVis();
      RemplitListeVisees(dessus);
      MajMenuCoupes();
      AfficheGaleries();
      AnnuleCoordonnees();
      MajMnuSauve();
      return;
    }
    case E::IndividualiserFinGalerie: {
      if (survey::TGalerie* g = v->GalDeLaVis()) c->LaGalerieActive = g;
      if (r->ACompensations()) r->CalculeReseau();
      // A refused individualisation clears the shot marks IndividualiseGalerie may have left, and
      // nothing is refreshed.
      if (!c->IndividualiseGalerie(v)) {
        c->DemarqueVisees();
        return;
      }
      survey::ContexteSurvey().Document.DocumentModifie = true;
      if (survey::TGalerie* g = v->GalDeLaVis()) c->LaGalerieActive = g;
      RemplitListeVisees(v);
      AfficheGaleries();
      MajMnuSauve();
      return;
    }
    case E::ChangerRattachement:
      if (c->ChangeRattachPt(v)) ApresEditionCavite(v);
      return;
    case E::ImporterPartie:
      if (ImporterPartie) ImporterPartie();
      return;
    case E::PointDeBoucle:
    case E::AllerAVisee:
      // A loop target in another cave only gets an information message; otherwise the focus moves
      // to the target, provided it is still a shot of the cave.
      if (autreCavite) {
        platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information,
                                                 Msg(IdMsg::AppBoucleAutreCavite));
      } else if (cible && c->EstViseeDeLaCavite(cible)) {
        SelectionneLigne(table_.LigneDe(cible));
      }
      return;
    case E::CreerBoucle:
      if (c->CreeBoucle(v)) ApresEditionCavite(v);
      return;
    case E::TransfoViseeBouclage:
      if (c->TransfoViseeBouclage(v)) ApresEditionCavite(v);
      return;
    case E::SupprimerRattachement:
      // Nothing is reselected, because the removed attachment shot can no longer be a row.
      if (EditionSansLignes([&] { return c->SupprimeViseeRat(v); })) ApresEditionCavite(nullptr);
      return;
    case E::TransfoEnHabi: {
      TViseeHabi* h = nullptr;
      // Success means TransfoEnHabi returned a splay. Splays are shown so that RemplitListeVisees
      // can select the new one.
      if (!EditionSansLignes([&] { return (h = c->TransfoEnHabi(v)) != nullptr; })) return;
      AfficheViseesHab = true;
      RemplitListeVisees(h);
      AnnuleCoordonnees();
      MajMnuSauve();
      return;
    }
    case E::Renumeroter:
      // The document is marked modified and the cave refreshed whatever the renumbering did.
      c->RenumTpRb(v);
      survey::ContexteSurvey().Document.DocumentModifie = true;
      ApresEditionCavite(v);
      return;
  }
}

// The static_cast relies on the EstHabi check just above. The new shot is selected after the table
// is refilled.
void TZoneVisees::HabiEnViseeClick() {
  TCavite* c = CaviteActive();
  const int ligne = LigneFocus();
  if (!c || !table_.EstHabi(ligne)) return;
  auto* h = static_cast<TViseeHabi*>(table_.Visee(ligne));
  TVisee* nouvelle = nullptr;
  if (!EditionSansLignes([&] { return (nouvelle = c->HabiEnVisee(h)) != nullptr; })) return;
  RemplitListeVisees(nouvelle);
  AnnuleCoordonnees();
  MajMnuSauve();
}

}  // namespace app
