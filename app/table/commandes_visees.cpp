/*
 * These commands keep the shot table and its view in step with edits to the active cave of the
 * document's network. Each command gets the cave through CaviteActive and runs a dialog callback
 * (CreeVisee, RectifVisee) or a cave or network edit. It then marks the document modified and
 * updates the rows, either by inserting and invalidating only the rows touched or by refilling the
 * whole list, and finally refreshes the displayed coordinates and the save menu. Edits that may
 * free shots first detach or empty the table's rows (GardeLignes, EditionSansLignes), so that no
 * row points at a freed shot. While niveauCalcul_ is positive, CalculeReseau computes the network
 * at most once; GardeCalcul scopes wrap the calls that may compute.
 */
#include "app/table/commandes_visees.h"

#include <algorithm>

#include "app/document/document_reseau.h"
#include "app/document/gestion_document.h"
#include "foundation/catalogue.h"
#include "platform/dialogs.h"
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
using survey::TCavite;
using survey::TValeurVisee;
using survey::TVisee;
using survey::TViseeHabi;

namespace {

// Sets one of the document's editing flags for the life of the guard.
class GardeDrapeau {
 public:
  // Saves the flag's value before setting it. The destructor restores that saved value rather than
  // clearing the flag, so nested guards on one flag leave it set until the outermost guard goes.
  explicit GardeDrapeau(bool& drapeau) : drapeau_(drapeau), sauve_(drapeau) { drapeau_ = true; }
  ~GardeDrapeau() { drapeau_ = sauve_; }
  GardeDrapeau(const GardeDrapeau&) = delete;
  GardeDrapeau& operator=(const GardeDrapeau&) = delete;

 private:
  // This is a reference, so the guard must not outlive the object that holds the flag.
  bool& drapeau_;
  bool sauve_;
};

// Puts the detached rows back into the table when it goes, also when the
// work in between raised.
class GardeLignes {
 public:
  // Takes the detached rows. The destructor hands them back through Rattache even when the work in
  // between raised.
  GardeLignes(TTableVisees& table, std::vector<TValeurVisee*> lignes) : table_(table), lignes_(std::move(lignes)) {}
  ~GardeLignes() { table_.Rattache(std::move(lignes_)); }
  GardeLignes(const GardeLignes&) = delete;
  GardeLignes& operator=(const GardeLignes&) = delete;

 private:
  TTableVisees& table_;
  std::vector<TValeurVisee*> lignes_;
};

// Runs its work when it goes, also when the scope is left by an exception.
template <class F>
class ALaSortie {
 public:
  // EditionSansLignes uses this to empty the table when its edit succeeded or raised.
  explicit ALaSortie(F f) : f_(std::move(f)) {}
  ~ALaSortie() { f_(); }
  ALaSortie(const ALaSortie&) = delete;
  ALaSortie& operator=(const ALaSortie&) = delete;

 private:
  F f_;
};

}  // namespace

TCommandesVisees::TCommandesVisees(TGestionDocument& gestion, VueTableVisees& vue) : gestion_(gestion), vue_(vue) {}

// Null when there is no network; otherwise whatever UneCavite gives for the network's active
// position.
TCavite* TCommandesVisees::CaviteActive() const {
  const DocumentReseau* r = gestion_.Reseau();
  return r ? r->UneCavite(r->CaviteActive()) : nullptr;
}

void TCommandesVisees::CalculeReseau() {
  DocumentReseau* r = gestion_.Reseau();
  // With a positive nesting level, a call is skipped once the network has been computed at that
  // level. At level zero, every call computes.
  if (!r || (niveauCalcul_ > 0 && calculFait_)) return;
  r->CalculeReseau();
  if (niveauCalcul_ > 0) calculFait_ = true;
}

void TCommandesVisees::MajCoordonnees() {
  // Nothing is computed when coordinates are not shown.
  if (!survey::ContexteSurvey().Affichage.CoordonneesAffichees) return;
  GardeCalcul calcul(*this);
  CalculeReseau();
  vue_.InvalideTextesVisees();
}

void TCommandesVisees::Ajoute() {
  TCavite* c = CaviteActive();
  if (!c || !CreeVisee) return;
  // Every single-row insertion sits between the view's before and after notifications, so the
  // view's model never sees a half-changed table.
  const auto insere = [this](int ligne, TValeurVisee* v) {
    vue_.AvantInsertion(ligne);
    table_.Insere(ligne, v);
    vue_.ApresInsertion();
    vue_.LignesModifiees();
  };
  // Keeps creating shots until CreeVisee returns null. Each pass starts from the shot in focus,
  // and the focus moves to the new shot at the end of the pass, so each shot follows the previous
  // one.
  for (;;) {
    // These counts are taken before creation. If the new shot changes the number of galleries or
    // entries, the whole cave is redrawn instead of inserting one row.
    const int galeries = c->Galeries.Count();
    const int entrees = c->ListeEntrees.Count();
    TVisee* source = table_.ViseePrincipale(vue_.LigneFocus());
    // Makes sure there is an active gallery whenever the cave has galleries.
    if (!c->LaGalerieActive && !c->Galeries.Vide()) c->LaGalerieActive = c->UneGalerie(0);
    TValeurVisee* cree = CreeVisee(*c, source);
    if (!cree) break;
    GardeCalcul calcul(*this);
    survey::ContexteSurvey().Document.DocumentModifie = true;
    // For the first splay created while splays are hidden, the refilled list shows splays and
    // already contains the new row, so no insertion is needed.
    if (cree->EstHabi && !AfficheViseesHab) {
      AfficheViseesHab = true;
      vue_.RemplitListeVisees(cree);
    } else if (table_.Nombre() > 0) {
      int insertion;
      if (cree->EstHabi) {
        TVisee* reference = static_cast<TViseeHabi*>(cree)->ViseeDeRef;
        // A splay goes after its reference shot's row, offset by its index among that shot's
        // splays. Example: reference at row 5, splay at index 2, so insertion is 7 and the row
        // lands at 8, after splays 0 and 1 at rows 6 and 7.
        insertion = table_.LigneDe(reference) + (reference ? reference->ViseesHabi->IndexOf(cree) : 0);
      } else {
        // A main shot goes after the shot that precedes it in the cave's list, and also after that
        // shot's splays when they are shown. Example: previous shot at row 3 with 2 splays shown,
        // so insertion is 5 and the new row is 6.
        source = c->LaVisee(c->Visees.IndexOf(static_cast<TVisee*>(cree)) - 1);
        insertion = table_.LigneDe(source);
        if (insertion >= 0 && AfficheViseesHab) insertion += source->ViseesHabi->Count();
      }
      // A shot that closes a loop may change the order of the walk.
      const bool boucle = !cree->EstHabi && c->EstViseeBouclage(static_cast<TVisee*>(cree));
      // Only an unchanged structure allows the single-row insertion; anything else redraws the
      // whole cave.
      if (galeries == c->Galeries.Count() && entrees == c->ListeEntrees.Count() && !boucle)
        insere(insertion + 1, cree);
      else
        vue_.RafraichitCavite();
    } else {
      // In an empty table, the shot becomes row 0.
      insere(0, cree);
    }
    // The coordinates shown include the new station.
    MajCoordonnees();
    // The focus follows the new shot, which becomes the source of the next pass.
    vue_.SelectionneLigne(table_.LigneDe(cree));
    vue_.MajEtatControles();
  }
  // This runs once, after the last dialog has returned null.
  c->NettoieLevers();
  vue_.MajMnuSauve();
}

void TCommandesVisees::Insere() {
  TCavite* c = CaviteActive();
  const int ligne = vue_.LigneFocus();
  TVisee* source = table_.ViseePrincipale(ligne);
  if (!c || !source || !CreeVisee) return;
  TValeurVisee* cree = nullptr;
  {
    GardeDrapeau insertion(survey::ContexteSurvey().Document.InsertionVisee);
    // CreeVisee sees InsertionVisee set, and the flag returns to its previous value even if the
    // call raises.
    cree = CreeVisee(*c, source);
  }
  if (!cree) return;
  survey::ContexteSurvey().Document.DocumentModifie = true;
  // This is the source's row before insertion. The new shot takes that row and pushes the source
  // down by one.
  const int ligneSource = table_.LigneDe(source);
  if (cree->EstHabi) {
    // The dialog made it a splay of the source.
    AfficheViseesHab = true;
    vue_.RemplitListeVisees(cree);
  } else {
    vue_.AvantInsertion(ligneSource);
    table_.Insere(ligneSource, cree);
    vue_.ApresInsertion();
    vue_.LignesModifiees();
    // The source now starts at the new station: its texts and its splays'.
    const int l = table_.LigneDe(source);
    // The source row plus its splay rows when shown. Example: source now at row 8 with 3 splays
    // shown, so rows 8 to 11 are invalidated.
    const int fin = l + (AfficheViseesHab ? source->ViseesHabi->Count() : 0);
    for (int i = l; i <= fin; ++i) table_.Invalide(i);
    vue_.TextesChanges(l, fin);
    vue_.SelectionneLigne(table_.LigneDe(cree));
  }
  // The coordinates shown include the new station.
  MajCoordonnees();
  vue_.MajMnuSauve();
}

void TCommandesVisees::Rectifie() {
  TCavite* c = CaviteActive();
  TValeurVisee* v = table_.Visee(vue_.LigneFocus());
  if (!c || !v || !RectifVisee) return;
  // The shot's position in the cave before the dialog. If the correction moves it, the list is
  // refilled instead of redrawing in place.
  const int32_t position = v->IndexCav;
  bool corrigee = false;
  {
    GardeDrapeau rectif(survey::ContexteSurvey().Document.RectifEnCours);
    corrigee = RectifVisee(*c, *v);
  }
  if (!corrigee) return;
  survey::ContexteSurvey().Document.DocumentModifie = true;
  if (v->IndexCav == position) {
    const int l = table_.LigneDe(v);
    // The shot stayed in place, so every row from it down to the end is marked stale and redrawn.
    table_.InvalideDepuis(l);
    vue_.TextesChanges(l, table_.Nombre() - 1);
  } else {
    vue_.RemplitListeVisees(v);
  }
  // The coordinates shown follow the corrected shot.
  MajCoordonnees();
  vue_.MajMnuSauve();
}

void TCommandesVisees::SupprimeVisee() {
  DocumentReseau* r = gestion_.Reseau();
  TCavite* c = CaviteActive();
  int i = vue_.LigneFocus();
  // Keeps the original focus row for the final selection, since i may be clamped below.
  const int supprimee = i;
  TValeurVisee* v = table_.Visee(i);
  if (!r || !c || !v) return;
  const bool habi = v->EstHabi;
  const int galeries = c->Galeries.Count();
  if (habi) {
    // Only splays are confirmed here; a main shot's questions come from the network's
    // SupprimeVisee.
    if (platform::Dialogs::Current().AskYesNo(Msg(IdMsg::AppSupprimerHabi)) != platform::Answer::Yes) return;
    TVisee* principale = static_cast<TViseeHabi*>(v)->ViseeDeRef;
    // The row goes before the splay is freed.
    vue_.AvantRetrait(i, i);
    table_.Retire(i, i);
    vue_.ApresRetrait();
    if (principale) principale->ViseesHabi.Ecrit().Remove(v);
    survey::ContexteSurvey().Document.DocumentModifie = true;
  } else {
    auto* principale = static_cast<TVisee*>(v);
    // The last row of the shot's block, which includes its splay rows when shown. Example: row 4
    // with 3 splays shown, so rows 4 to 7 are removed.
    const int derniere = i + (AfficheViseesHab ? principale->ViseesHabi->Count() : 0);
    // While the network deletes (and frees) the shot and its splays, the
    // table holds no row: nothing can be drawn from a freed shot, even while
    // the network's questions are on screen.
    bool fait = false;
    vue_.Reinitialise([&] {
      {
        GardeLignes lignes(table_, table_.Detache());
        fait = r->SupprimeVisee(*principale);
      }
      // The guard's scope has already reattached the rows. The block is cut out only when the
      // network deleted the shot; otherwise the table is back as it was.
      if (fait) table_.Retire(i, derniere);
    });
    // The deletion was declined or failed, so the rows are untouched and only the focus is put
    // back.
    if (!fait) {
      vue_.SelectionneLigne(i);
      return;
    }
  }
  vue_.LignesModifiees();
  // Clamps to the last row. This gives -1 on an empty table, which the else branch handles.
  if (i >= table_.Nombre()) i = table_.Nombre() - 1;
  if (table_.Nombre() > 0) {
    table_.InvalideDepuis(i);
    vue_.TextesChanges(i, table_.Nombre() - 1);
    vue_.SelectionneLigne(i);
  } else {
    vue_.AucuneLigne();
  }
  if (habi) {
    vue_.VerifieViseesHabi();
  } else {
    // The coordinates shown without the deleted stations, computed once.
    GardeCalcul calcul(*this);
    MajCoordonnees();
    // A deletion that removed galleries redraws the gallery list.
    if (galeries != c->Galeries.Count()) vue_.AfficheGaleries();
    vue_.MajMenuCoupes();
  }
  // The row above the deleted one.
  if (supprimee > 0) vue_.SelectionneLigne(std::min(supprimee - 1, table_.Nombre() - 1));
  // An empty table gets a controls update here, since no row selection ran.
  if (table_.Nombre() == 0) vue_.MajEtatControles();
  vue_.MajMnuSauve();
}

void TCommandesVisees::SupprimeCaviteActive() {
  DocumentReseau* r = gestion_.Reseau();
  const int32_t position = r ? r->CaviteActive() : -1;
  // Positions 0 and below are never deleted by this command.
  if (!r || position < 1) return;
  if (platform::Dialogs::Current().AskYesNo(Msg(IdMsg::AppSupprimerCavite) + r->NomCavite(position)) !=
      platform::Answer::Yes)
    return;
  // The cave that becomes active: the next item of the selector, else the
  // previous one; positions after the deleted cave move down by one.
  const std::vector<int32_t> positions = vue_.PositionsCavites();
  const auto trouvee = std::find(positions.begin(), positions.end(), position);
  int32_t suivante = -1;
  if (trouvee != positions.end()) {
    if (trouvee + 1 != positions.end())
      suivante = *(trouvee + 1);
    else if (trouvee != positions.begin())
      suivante = *(trouvee - 1);
  }
  // Example: the selector holds 0, 2, 5 and 3. Deleting 5 picks 3, which is unchanged since it
  // lies before 5. Deleting 2 picks 5, which becomes 4. A position missing from the selector
  // leaves -1.
  if (suivante > position) --suivante;
  // Nothing on screen may read the cave once it is freed: the table, the
  // selectors and the editing state let go of it first.
  vue_.LacheCavite();
  survey::ContexteSurvey().Document.NomGalerieCourante.clear();
  // On failure, the lists are redrawn and the active cave is not changed.
  if (!r->SupprimeCavite(position)) {
    vue_.AfficheListeCavites(true);
    return;
  }
  r->FixeCaviteActive(suivante);
  survey::ContexteSurvey().Document.DocumentModifie = true;
  vue_.AfficheListeCavites(true);
  vue_.MajMnuSauve();
}

// --- The row menus' cave edits ------------------------------------------------------------------

bool TCommandesVisees::EditionSansLignes(const std::function<bool()>& edition) {
  // Saves the focus row, so it can be restored when the edit does nothing.
  const int ligne = vue_.LigneFocus();
  std::vector<TValeurVisee*> lignes;
  // The rows are detached inside a view reset, so the table is empty for the whole edit.
  vue_.Reinitialise([&] { lignes = table_.Detache(); });
  // The rows go unless the edit says it did nothing: what an edit that
  // raised freed before it failed is not known either.
  bool fait = true;
  {
    // The destructor also runs when the edit raises, with fait still true. In that case the table
    // is emptied, the view is told, and the detached rows are not put back.
    ALaSortie vide([&] {
      if (!fait) return;
      vue_.Reinitialise([this] { table_.Vide(); });
      vue_.LignesModifiees();
    });
    fait = edition();
  }
  if (!fait) {
    // The edit reported doing nothing, so the detached rows are reattached and the focus is
    // restored.
    vue_.Reinitialise([&] { table_.Rattache(std::move(lignes)); });
    vue_.SelectionneLigne(ligne);
  }
  return fait;
}

void TCommandesVisees::ApresEditionCavite(TVisee* aSelectionner) {
  TCavite* c = CaviteActive();
  vue_.RafraichitCavite();
  // A shot is selected only if it still belongs to the cave after the refresh.
  if (c && aSelectionner && c->EstViseeDeLaCavite(aSelectionner))
    vue_.SelectionneLigne(table_.LigneDe(aSelectionner));
  vue_.MajMnuSauve();
}

void TCommandesVisees::CommandeMenuLigne(ElementMenuLigne element, TVisee* cible, bool autreCavite) {
  using E = ElementMenuLigne;
  DocumentReseau* r = gestion_.Reseau();
  TCavite* c = CaviteActive();
  const int ligne = vue_.LigneFocus();
  TVisee* v = table_.ViseePrincipale(ligne);
  // Menu commands act only on a main shot. A splay row in focus, or a missing network, cave or
  // shot, does nothing.
  if (!r || !c || !v || table_.EstHabi(ligne)) return;
  switch (element) {
    case E::ChangerOrigine: {
      const auto& choix = survey::ContexteSurvey().Ports.ChoisitPointSurface;
      // Without the chooser port, or when it returns no point, nothing changes.
      survey::TPointSpeleo* p = choix ? choix(*c, c->EntreeSelectee) : nullptr;
      if (!p) return;
      c->ChangeEntree(v, p);
      vue_.RemplitListeVisees(v);
      vue_.AfficheGaleries();
      vue_.AnnuleCoordonnees();
      vue_.MajMnuSauve();
      return;
    }
    case E::CreerCompensation:
    case E::ImporterPartie:
      // These two items do nothing in this command.
      return;
    case E::SupprimerFinGalerie: {
      survey::TReseau* reseau = c->ReseauProprio;
      if (!reseau) return;
      // The adjustments know their paths once the network is computed.
      if (r->ACompensations()) r->CalculeReseau();
      // The shot above is read before the edit empties the table. It is kept only if it still
      // belongs to the cave, and then it is reselected.
      TVisee* dessus = table_.ViseePrincipale(ligne - 1);
      if (!EditionSansLignes([&] { return reseau->SupprimeViseesSuivantes(v); })) return;
      if (!c->EstViseeDeLaCavite(dessus)) dessus = nullptr;
      if (!c->LaGalerieActive && dessus) c->LaGalerieActive = dessus->GalDeLaVis();
      vue_.RemplitListeVisees(dessus);
      vue_.MajMenuCoupes();
      vue_.AfficheGaleries();
      vue_.AnnuleCoordonnees();
      vue_.MajMnuSauve();
      return;
    }
    case E::IndividualiserFinGalerie: {
      // The shot's gallery is made active both before and after individualising, since the edit
      // may give the shot another gallery.
      if (survey::TGalerie* g = v->GalDeLaVis()) c->LaGalerieActive = g;
      if (r->ACompensations()) r->CalculeReseau();
      if (!c->IndividualiseGalerie(v)) {
        c->DemarqueVisees();
        return;
      }
      survey::ContexteSurvey().Document.DocumentModifie = true;
      if (survey::TGalerie* g = v->GalDeLaVis()) c->LaGalerieActive = g;
      vue_.RemplitListeVisees(v);
      vue_.AfficheGaleries();
      vue_.MajMnuSauve();
      return;
    }
    case E::ChangerRattachement:
      if (c->ChangeRattachPt(v)) ApresEditionCavite(v);
      return;
    case E::PointDeBoucle:
    case E::AllerAVisee:
      // A target in another cave is not jumped to; a message is shown instead.
      if (autreCavite) {
        platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information,
                                                 Msg(IdMsg::AppBoucleAutreCavite));
      } else if (cible && c->EstViseeDeLaCavite(cible)) {
        vue_.SelectionneLigne(table_.LigneDe(cible));
      }
      return;
    case E::CreerBoucle:
      if (c->CreeBoucle(v)) ApresEditionCavite(v);
      return;
    case E::TransfoViseeBouclage:
      if (c->TransfoViseeBouclage(v)) ApresEditionCavite(v);
      return;
    case E::SupprimerRattachement:
      // Nothing is selected afterwards, since the removed shot may be gone.
      if (EditionSansLignes([&] { return c->SupprimeViseeRat(v); })) ApresEditionCavite(nullptr);
      return;
    case E::TransfoEnHabi: {
      TViseeHabi* h = nullptr;
      // h receives the new splay so the refilled list can show it, with splays turned on.
      if (!EditionSansLignes([&] { return (h = c->TransfoEnHabi(v)) != nullptr; })) return;
      AfficheViseesHab = true;
      vue_.RemplitListeVisees(h);
      vue_.AnnuleCoordonnees();
      vue_.MajMnuSauve();
      return;
    }
    case E::Renumeroter:
      // Renumbering gives no result, so the document is always marked modified.
      c->RenumTpRb(v);
      survey::ContexteSurvey().Document.DocumentModifie = true;
      ApresEditionCavite(v);
      return;
  }
}

void TCommandesVisees::HabiEnVisee() {
  TCavite* c = CaviteActive();
  const int ligne = vue_.LigneFocus();
  // Acts only on a splay row.
  if (!c || !table_.EstHabi(ligne)) return;
  auto* h = static_cast<TViseeHabi*>(table_.Visee(ligne));
  TVisee* nouvelle = nullptr;
  if (!EditionSansLignes([&] { return (nouvelle = c->HabiEnVisee(h)) != nullptr; })) return;
  vue_.RemplitListeVisees(nouvelle);
  vue_.AnnuleCoordonnees();
  vue_.MajMnuSauve();
}

}  // namespace app
