// The editing model's selection and modification of elements: the
// selection click, the choice between a line and the fills it bounds, the
// frame and multiple selections, an element taken back into the mode that
// made it (a fill with its lines remembered), the abandon that gives it its
// stored state again, vertex mode (a vertex moved, joined to the end of
// another line, inserted, deleted), the line cut and deletion after the
// question.
//
// An element under modification is out of its layer as an element in
// progress is (the core's edited object); its stored element is not touched
// before the validation, so that the abandon finds it as it was.  A fill
// under modification stays in its layer with its lines; those of its own
// lines that the undo takes away are kept aside until the modification ends.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "drawing/calque.h"
#include "drawing/def_symbole.h"
#include "drawing/deplacable.h"
#include "drawing/dessin_ferme.h"
#include "drawing/dessin_ligne.h"
#include "drawing/dessin_remplissage.h"
#include "drawing/dessin_symbole.h"
#include "drawing/dessin_texte.h"
#include "drawing/elements_dessin.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/objet_trait.h"
#include "drawing/point_compo.h"
#include "drawing/point_dessin.h"
#include "editor/contexte_editor.h"
#include "editor/modele_edition.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "views/noyau_visu_graphique.h"
#include "views/types_fiches.h"

namespace editor {

using drawing::TypeObjetDessin;
using enum drawing::TypeObjetDessin;
using T = TTypeDeSaisie;
using Curseur = views::TNoyauGraphique::Curseur;

namespace {

const drawing::TDefObjetTrait* Trait(drawing::TObjetMotifdeBase* m) {
  return dynamic_cast<const drawing::TDefObjetTrait*>(m);
}

// The envelope made again from the points (a moved or removed vertex leaves
// the one the additions widened).
void RefaitEnveloppe(drawing::TDessinBasique& b) {
  std::vector<drawing::TPointDeBase> points = std::move(b.PointsList);
  b.PointsList.clear();
  for (const drawing::TPointDeBase& p : points) b.AjoutePointLoc(p.XLoc, p.YLoc);
  if (auto* l = dynamic_cast<drawing::TDessinLigne*>(&b)) l->CourbeBezier.clear();
}

// A section frame, an offset-part frame (a section frame is one too).
bool EstCadreCoupe(const drawing::TObjetDessin* o) { return dynamic_cast<const drawing::TDessinCoupe*>(o); }
bool EstCadreEcart(const drawing::TObjetDessin* o) {
  return dynamic_cast<const drawing::TDessinEcart*>(o) && !EstCadreCoupe(o);
}

// An element of the drawing that a mode can take back.
bool EstModifiable(const drawing::TObjetDessin* o) {
  if (!o || !o->ElementMontre() || dynamic_cast<const drawing::TDessinRectDepl*>(o)) return false;
  return dynamic_cast<const drawing::TDessinRemplissage*>(o) || dynamic_cast<const drawing::TDessinTexte*>(o) ||
         dynamic_cast<const drawing::TDessinSymbole*>(o) || dynamic_cast<const drawing::TDessinLigne*>(o);
}

// The line taken out of a fill: its display and its stored element.
void DetacheDuRemplissage(drawing::TDessinLigne* ligne, drawing::TDessinRemplissage& rempli) {
  std::erase(rempli.ListeLignes, ligne);
  if (auto* e = dynamic_cast<drawing::TObjetDonneesRemplir*>(rempli.ElementMontre()))
    std::erase(e->ListePoly, ligne->ElementMontre());
  rempli.FermeOK = false;
  if (rempli.CalqueObjet) rempli.CalqueObjet->CalqueModifie = true;
}

// The vertex nearest the position, the first of equally near ones; -1
// without a vertex.
int SommetLePlusProche(const drawing::TDessinBasique& objet, const foundation::TPoint& p) {
  int meilleur = -1;
  double dMin = 0;
  for (size_t i = 0; i < objet.PointsList.size(); ++i) {
    const double d = foundation::DistancePoints(p, objet.PointsList[i].PointLoc());
    if (meilleur < 0 || d < dMin) {
      meilleur = static_cast<int>(i);
      dMin = d;
    }
  }
  return meilleur;
}

}  // namespace

void TModeleEdition::ClicSourisAuSol(const foundation::TPointTopo& sol, void (TModeleEdition::*action)()) {
  using B = views::TNoyauGraphique::Bouton;
  const foundation::TPoint e = foundation::PtTopoVersEcran(sol);
  const views::TNoyauGraphique::EtatTouches t{};
  views::TNoyauGraphique& n = noyau_;
  n.views::TNoyauGraphique::BaseDessinMouseMove(t, e.X, e.Y);
  n.views::TNoyauGraphique::BaseDessinMouseDown(B::Gauche, t, e.X, e.Y);
  n.views::TNoyauGraphique::BaseDessinClick();
  (this->*action)();
  n.views::TNoyauGraphique::BaseDessinMouseUp(B::Gauche, t, e.X, e.Y);
}

// --- Selection ----------------------------------------------------------------------------------------

void TModeleEdition::ClicSelectionAuSol(const foundation::TPointTopo& sol) {
  ClicSourisAuSol(sol, &TModeleEdition::ClicSelection);
}

void TModeleEdition::ClicSelection() {
  views::TNoyauVisuGraphique& n = noyau_;
  // The drawing's kinds that are shown; frames only once their editing exists.
  views::TListeObjetDessin genres = 0;
  const auto prend = [&](TypeObjetDessin k) { genres |= drawing::BitTypeObjet(k); };
  if (n.ObjetsAffichables[odDessin]) {
    prend(odDessin);
    prend(odHabillage);
  }
  if (n.ObjetsAffichables[odTexte]) prend(odTexte);
  if (n.ObjetsAffichables[odCoupes] && vue_.ModeConstruit(T::tsCoupe)) prend(odCoupes);
  if (n.ObjetsAffichables[odEcarts] && vue_.ModeConstruit(T::tsEcart)) prend(odEcarts);
  n.RendSelectable(genres);
  drawing::TObjetDessin* choisi = nullptr;
  if (!n.DebutCadre && n.ListeObjetsSelectes.size() < 2 && !vue_.GroupeTransfertVisible() &&
      (n.ClickDansRayon() || SelectParNum))
    choisi = n.ResultatProche.ObjetProche;
  SelectionneObjet(choisi);
  n.RestoreSelectable();
}

void TModeleEdition::SelectionneParCadre() {
  views::TNoyauVisuGraphique& n = noyau_;
  for (TypeObjetDessin k : {odDessin, odHabillage, odTexte}) n.SelectCadreCalque(k, n.ListeObjetsSelectes, n.CadreSelect);
  if (vue_.ModeConstruit(T::tsCoupe)) n.SelectCadreCalque(odCoupes, n.ListeObjetsSelectes, n.CadreSelect);
  if (vue_.ModeConstruit(T::tsEcart)) n.SelectCadreCalque(odEcarts, n.ListeObjetsSelectes, n.CadreSelect);
}

void TModeleEdition::SelectionneObjet(drawing::TObjetDessin* o) {
  if (ObjetDessinSelecte && ObjetDessinSelecte != o) ObjetDessinSelecte->Selecte = false;
  ObjetDessinSelecte = o;
  UnObjetRempliSelecte = false;
  LigneSelectee = nullptr;
  if (o) {
    o->Selecte = true;
    if (auto* ligne = dynamic_cast<drawing::TDessinLigne*>(o); ligne && ligne->CalqueObjet) {
      LigneSelectee = ligne;
      ligne->CreeListeRemplisProprio(ligne->CalqueObjet->ObjetsDessines);
      UnObjetRempliSelecte = ligne->appartient();
    }
  }
  // A line of a fill: the line or one of its fills is chosen first.
  if (UnObjetRempliSelecte) {
    noyau_.RedessineVue();
    vue_.ProposeChoixRemplissage();
    return;
  }
  SuiteSelection();
}

void TModeleEdition::SuiteSelection() {
  drawing::TObjetDessin* o = ObjetDessinSelecte;
  vue_.BoutonsSelection(o != nullptr);
  if (!o) {
    vue_.MajSelection();
    noyau_.RedessineVue();
    return;
  }
  if (EstCadreCoupe(o)) {
    TientExistant();
    vue_.ModifieCadre(o);
    noyau_.InitModif(o);
  } else if (EstCadreEcart(o)) {
    vue_.ModifieCadre(o);
  } else if (EstModifiable(o)) {
    PrendPourModification();
  } else {
    noyau_.RedessineVue();
  }
}

void TModeleEdition::MajListeSelectes() {
  views::TNoyauVisuGraphique& n = noyau_;
  const bool transfert = vue_.GroupeTransfertVisible();
  if ((n.ListeObjetsSelectes.size() < 2 && !transfert) || !n.ClickDansRayon()) {
    n.CreeCadreSelect(true);
  } else if (drawing::TObjetDessin* o = n.ResultatProche.ObjetProche) {
    auto& liste = n.ListeObjetsSelectes;
    auto* ligne = dynamic_cast<drawing::TDessinLigne*>(o);
    if (std::find(liste.begin(), liste.end(), o) == liste.end()) {
      // Added: a line brings the fills it bounds.
      o->Selecte = true;
      liste.push_back(o);
      if (ligne)
        for (drawing::TDessinRemplissage* r : RemplisProprio(*ligne))
          if (std::find(liste.begin(), liste.end(), r) == liste.end()) {
            r->Selecte = true;
            liste.push_back(r);
          }
    } else {
      // Taken out: a fill goes with the last of its lines selected.
      o->Selecte = false;
      std::erase(liste, o);
      if (ligne)
        std::erase_if(liste, [](drawing::TObjetDessin* s) {
          auto* r = dynamic_cast<drawing::TDessinRemplissage*>(s);
          if (!r || r->BordureSelectee()) return false;
          r->Selecte = false;
          return true;
        });
    }
    n.RedessineVue();
  }
  if (transfert) {
    if (n.ListeObjetsSelectes.empty()) vue_.AbandonTransfert();
    return;
  }
  if (n.ListeObjetsSelectes.size() == 1) {
    drawing::TObjetDessin* seul = n.ListeObjetsSelectes.front();
    n.ListeObjetsSelectes.clear();
    SelectionneObjet(seul);
    return;
  }
  vue_.GereBoutons();
  if (n.PlusieursSelectes()) vue_.SelectionMultiple();
}

void TModeleEdition::ChoixSuivant() {
  auto* ligne = dynamic_cast<drawing::TDessinLigne*>(LigneSelectee);
  if (!ligne) return;
  // Line, first fill, second fill, ..., line.
  std::vector<drawing::TObjetDessin*> cycle{ligne};
  cycle.insert(cycle.end(), ligne->ListeRemplisProprio.begin(), ligne->ListeRemplisProprio.end());
  const auto it = std::find(cycle.begin(), cycle.end(), ObjetDessinSelecte);
  const size_t suivant = it == cycle.end() ? 0 : (static_cast<size_t>(it - cycle.begin()) + 1) % cycle.size();
  if (ObjetDessinSelecte) ObjetDessinSelecte->Selecte = false;
  ObjetDessinSelecte = cycle[suivant];
  ObjetDessinSelecte->Selecte = true;
  noyau_.RedessineVue();
}

void TModeleEdition::ValideChoix() {
  UnObjetRempliSelecte = dynamic_cast<drawing::TDessinRemplissage*>(ObjetDessinSelecte) != nullptr;
  SuiteSelection();
}

void TModeleEdition::AbandonneChoix() {
  OublieSelection();
  vue_.GereBoutons();
  noyau_.RedessineVue();
}

void TModeleEdition::OublieSelection() {
  if (ObjetDessinSelecte) ObjetDessinSelecte->Selecte = false;
  ObjetDessinSelecte = nullptr;
  LigneSelectee = nullptr;
  UnObjetRempliSelecte = false;
}

// --- Modification -------------------------------------------------------------------------------------

void TModeleEdition::PrendPourModification() {
  views::TNoyauVisuGraphique& n = noyau_;
  auto* objet = dynamic_cast<drawing::TDessinBasique*>(ObjetDessinSelecte);
  if (!EstModifiable(objet)) return;
  TReglagesEditeur& r = reglages_;
  TReglagesTexte& t = ContexteEditor().Texte;
  drawing::TObjetDonneesBasique* element = objet->ElementMontre();
  CalqueDessin = objet->CalqueObjet;
  CalqueRectif = objet->CalqueObjet;
  TientExistant();
  n.TraceEnCours = true;
  NouvelObjetDonnees = element;
  if (dynamic_cast<drawing::TDessinRemplissage*>(objet)) {
    ClassObjetRectif = TClasseRectif::Remplissage;
    TypeDeSaisie = T::tsRemplir;
    ModifieRemplissage();
  } else {
    // Lines and curve texts take more points from their last one.
    bool fil = false;
    if (auto* courbe = dynamic_cast<drawing::TTexteSurLigne*>(objet)) {
      ClassObjetRectif = TClasseRectif::TexteSurLigne;
      TypeDeSaisie = T::tsTexteCourbe;
      t.TexteSurCourbe = true;
      t.TexteAvecFleche = t.TexteHoriz = false;
      r.TexteSaisi = courbe->tdTexte;
      t.FonteSaisie = courbe->tdFonte;
      fil = true;
    } else if (auto* texte = dynamic_cast<drawing::TDessinTexte*>(objet)) {
      ClassObjetRectif = TClasseRectif::Texte;
      if (texte->tdTypeInfo < 0) {
        TypeDeSaisie = T::tsTexte;
      } else {
        TypeDeSaisie = T::tsInfoTopo;
        r.TypeInfoTopo = texte->tdTypeInfo + 1;
        if (auto* et = dynamic_cast<drawing::TObjetTexte*>(element)) r.PointInfoTopo = et->PointDeRef;
      }
      t.TexteAvecFleche = texte->NombrePoints() > 2;
      t.TexteHoriz = texte->tdEstHoriz;
      t.TypeFlecheTexte = texte->tdTypeFleche;
      t.AlignementTexte = texte->tdAlignTexte;
      r.TexteSaisi = texte->tdTexte;
      t.FonteSaisie = texte->tdFonte;
    } else if (dynamic_cast<drawing::TDessinSymbole*>(objet)) {
      ClassObjetRectif = TClasseRectif::Symbole;
      TypeDeSaisie = T::tsSymbole;
      r.SymboleCourant = element->MotifDessin;
    } else {
      ClassObjetRectif = TClasseRectif::Ligne;
      TypeDeSaisie = T::tsLigne;
      r.TraitCourant = element->MotifDessin;
      fil = true;
    }
    NouvelObjetDessin = objet;
    n.ObjetEnCours = true;
    objet->DessinEnCours = true;
    n.InitModif(objet);
    if (const drawing::TPointDeBase* bout = objet->PointDuBout(); fil && bout) n.InitFilAlaPatte(bout->XLoc, bout->YLoc);
  }
  SaisieDeplace = TypeDeSaisie == T::tsSymbole || TypeDeSaisie == T::tsTexte || TypeDeSaisie == T::tsInfoTopo;
  n.DessinDeplTmp = SaisieDeplace ? dynamic_cast<drawing::TDessinDeplacable*>(objet) : nullptr;
  vue_.GereBoutons();
  vue_.PrepareModeDessin();
}

void TModeleEdition::ModifieRemplissage() {
  views::TNoyauVisuGraphique& n = noyau_;
  auto* rempli = dynamic_cast<drawing::TDessinRemplissage*>(ObjetDessinSelecte);
  if (!rempli) return;
  NouvelObjetRempli = rempli;
  remplissageEnCours_ = true;
  rempli->DessinEnCours = true;
  LignesARestaurer = rempli->ListeLignes;
  LignesSorties.clear();
  NouvelObjetDessin = nullptr;
  // The selected line when the fill made it, put last; else the last line
  // the fill made: it goes on as the line in progress.
  auto* ligne = dynamic_cast<drawing::TDessinLigne*>(LigneSelectee);
  if (ligne && rempli->ACree(ligne)) {
    std::erase(rempli->ListeLignes, ligne);
    rempli->ListeLignes.push_back(ligne);
  } else {
    ligne = rempli->DerLigneCree();
  }
  if (ligne) {
    LigneSelectee = ligne;
    NouvelObjetDessin = ligne;
    ligne->DessinEnCours = true;
    n.ObjetEnCours = true;
    n.InitModif(ligne);
    if (const drawing::TPointDeBase* bout = ligne->PointDuBout()) n.InitFilAlaPatte(bout->XLoc, bout->YLoc);
  } else {
    n.FilAlaPatteOff();
  }
  if (drawing::TObjetDonneesBasique* e = rempli->ElementMontre()) reglages_.RempliCourant = e->MotifDessin;
  vue_.MontreOutilsRemplissage();
  n.LeCalque(odDessin).CalqueModifie = true;
}

void TModeleEdition::AbandonModificationRemplissage() {
  views::TNoyauVisuGraphique& n = noyau_;
  drawing::TDessinRemplissage* rempli = NouvelObjetRempli;
  if (!rempli) return;
  // The line in progress ends; the lines made during the modification go.
  auto* enCours = dynamic_cast<drawing::TDessinLigne*>(NouvelObjetDessin);
  if (enCours) enCours->DessinEnCours = false;
  std::vector<drawing::TDessinLigne*> nouvelles;
  for (drawing::TDessinLigne* l : rempli->ListeLignes)
    if (l && !l->ElementMontre()) nouvelles.push_back(l);
  for (drawing::TDessinLigne* l : nouvelles) {
    std::erase(rempli->ListeLignes, l);
    if (n.ObjetEdite == l)
      n.FinModif(false);
    else
      n.SupprimeObjetDessin(l);
  }
  if (n.ObjetEdite) n.FinModif(true);
  NouvelObjetDessin = nullptr;
  n.ObjetEnCours = false;
  // The lines it had, in their order, back in their layer and in place.
  rempli->ListeLignes = LignesARestaurer;
  for (auto& sortie : LignesSorties) {
    const TypeObjetDessin k = sortie->CalqueObjet ? sortie->CalqueObjet->NatureCalque : odDessin;
    n.AjouteObjetDessin(k, std::move(sortie));
  }
  LignesSorties.clear();
  for (drawing::TDessinLigne* l : LignesARestaurer) {
    if (!l) continue;
    l->DessinEnCours = l->CreationEnCours = false;
    drawing::TObjetDonneesBasique* e = l->ElementMontre();
    if (l->EstVisible || !e) continue;
    e->AffecteCoord(*l);
    l->CourbeBezier.clear();
    n.ObjetDeplace(l);
  }
  if (drawing::TObjetDonneesBasique* e = rempli->ElementMontre()) rempli->ChangeMotif(Trait(e->MotifDessin));
  rempli->FermeOK = false;
  rempli->DessinEnCours = false;
  rempli->Selecte = false;
  n.LeCalque(odDessin).CalqueModifie = true;
  remplissageEnCours_ = false;
  NouvelObjetRempli = nullptr;
  LignesARestaurer.clear();
}

void TModeleEdition::AbandonModification() {
  views::TNoyauVisuGraphique& n = noyau_;
  TEtatsEdition& e = etats_;
  // A pending cut half goes; vertex mode and the cut tool end.
  if (e.LigneCoupee) n.SupprimeObjetDessin(e.LigneCoupee);
  e.LigneCoupee = nullptr;
  e.CoupeLigneActive = false;
  if (e.ModeSommets) vue_.ActiveControles(true);
  e.ModeSommets = e.SommetDeplace = e.SommetSupprime = e.SommetExtremite = false;
  if (ClassObjetRectif == TClasseRectif::Remplissage) {
    AbandonModificationRemplissage();
  } else if (ClassObjetRectif == TClasseRectif::Aucune && ModifieExistant()) {
    // No element taken back: a frame's modification, which ends and which
    // the editor undoes; whatever it left out of its layer belongs to the
    // drawing.
    e.RectifCoupe = false;
    vue_.AbandonneCadre();
    if (n.ObjetEdite) n.FinModif(true);
  } else if (drawing::TDessinBasique* objet = NouvelObjetDessin) {
    // The stored state again: points, values, pattern, layer, size.
    if (drawing::TObjetDonneesBasique* element = objet->ElementMontre()) {
      element->AffecteCoord(*objet);
      element->AffecteValeurs(*objet);
      if (auto* symbole = dynamic_cast<drawing::TDessinSymbole*>(objet)) {
        symbole->Symbole = dynamic_cast<drawing::TDefSymbole*>(element->MotifDessin);
      } else if (!dynamic_cast<drawing::TDessinTexte*>(objet)) {
        objet->ObjetMotif = Trait(element->MotifDessin);
        objet->EstVisible = objet->ObjetMotif != nullptr;
      }
      if (auto* l = dynamic_cast<drawing::TDessinLigne*>(objet)) l->CourbeBezier.clear();
      auto* d = dynamic_cast<drawing::TDessinDeplacable*>(objet);
      if (d && !dynamic_cast<drawing::TTexteSurLigne*>(objet)) d->InitDimensions();
    }
    if (CalqueRectif) objet->CalqueObjet = CalqueRectif;
    objet->Selecte = false;
    objet->DessinEnCours = false;
    if (n.ObjetEdite == objet)
      n.FinModif(true);
    else
      n.ObjetDeplace(objet);
  }
  OublieEnCours();
  RetourRectif();
}

void TModeleEdition::RetourRectif() {
  views::TNoyauVisuGraphique& n = noyau_;
  TypeDeSaisie = T::tsRectif;
  vue_.RangeOutilsMode();
  n.ObjetEnCours = false;
  n.TraceEnCours = false;
  OublieSelection();
  remplissageEnCours_ = selectPoly_ = false;
  NouvelObjetRempli = nullptr;
  ClassObjetRectif = TClasseRectif::Aucune;
  CalqueRectif = nullptr;
  LignesARestaurer.clear();
  LignesSorties.clear();
  ContexteEditor().Texte.TexteSurCourbe = false;
  n.FixeCurseur(Curseur::Normal);
  vue_.GereBoutons();
  n.RedessineVue();
}

// --- Vertex mode -------------------------------------------------------------------------------------

void TModeleEdition::EntreModeSommets() {
  TEtatsEdition& e = etats_;
  if (e.ModeSommets) return;
  e.ModeSommets = true;
  e.SommetDeplace = e.SommetSupprime = e.SommetExtremite = false;
  noyau_.FilAlaPatteOff();
  vue_.ActiveControles(false);
  noyau_.RedessineVue();
}

void TModeleEdition::SortModeSommets() {
  views::TNoyauVisuGraphique& n = noyau_;
  TEtatsEdition& e = etats_;
  // A vertex still held stays where it was dragged.
  if (e.SommetDeplace && NouvelObjetDessin) RefaitEnveloppe(*NouvelObjetDessin);
  e.ModeSommets = e.SommetDeplace = e.SommetSupprime = e.SommetExtremite = false;
  if (const drawing::TPointDeBase* bout = NouvelObjetDessin ? NouvelObjetDessin->PointDuBout() : nullptr;
      bout && n.ObjetEnCours)
    n.InitFilAlaPatte(bout->XLoc, bout->YLoc);
  vue_.ActiveControles(true);
  n.FixeCurseur(Curseur::Croix);
  n.RedessineVue();
}

void TModeleEdition::AppuiSommet(bool gauche, const foundation::TPoint& dessin) {
  TEtatsEdition& e = etats_;
  drawing::TDessinBasique* objet = NouvelObjetDessin;
  if (!objet) return;
  e.IndiceSommet = SommetLePlusProche(*objet, dessin);
  if (e.IndiceSommet < 0 ||
      !(foundation::DistancePoints(dessin, objet->UnPointDeBase(e.IndiceSommet).PointLoc()) < noyau_.RayonAccrocheLoc()))
    return;
  if (gauche) {
    e.SommetDeplace = true;
    e.SommetExtremite = e.IndiceSommet == 0 || e.IndiceSommet == objet->NombrePoints() - 1;
    noyau_.FixeCurseur(Curseur::Main);
  } else {
    e.SommetSupprime = true;
    noyau_.FixeCurseur(Curseur::Croix);
  }
}

void TModeleEdition::GlisseSommet(const foundation::TPoint& dessin) {
  TEtatsEdition& e = etats_;
  drawing::TDessinBasique* objet = NouvelObjetDessin;
  if (!e.ModeSommets || !e.SommetDeplace || !objet || e.IndiceSommet < 0 || e.IndiceSommet >= objet->NombrePoints())
    return;
  // The vertex follows the mouse: an end dragged is not joined.
  e.SommetExtremite = false;
  objet->UnPointDeBase(e.IndiceSommet).FixePosition(dessin.X, dessin.Y);
  if (auto* l = dynamic_cast<drawing::TDessinLigne*>(objet)) l->CourbeBezier.clear();
  objet->EnveloppeModifiee = true;
  noyau_.AfficheModif();
}

void TModeleEdition::RelacheSommet(bool gauche, const foundation::TPoint& dessin) {
  views::TNoyauVisuGraphique& n = noyau_;
  TEtatsEdition& e = etats_;
  auto* ligne = dynamic_cast<drawing::TDessinLigne*>(NouvelObjetDessin);
  if (e.SommetSupprime) {
    // A line keeps two points at least.
    e.SommetSupprime = false;
    if (ligne && ligne->NombrePoints() >= 3 && e.IndiceSommet >= 0 && e.IndiceSommet < ligne->NombrePoints()) {
      ligne->PointsList.erase(ligne->PointsList.begin() + e.IndiceSommet);
      RefaitEnveloppe(*ligne);
      n.ReGenereCompos(false);
      n.AfficheModif();
    }
    n.FixeCurseur(Curseur::Croix);
    return;
  }
  if (!gauche) return;
  if (e.SommetDeplace) {
    // An end pressed and released where it was joins the nearest end of
    // another line.
    if (e.SommetExtremite) JointExtremite();
    e.SommetDeplace = e.SommetExtremite = false;
    if (NouvelObjetDessin) RefaitEnveloppe(*NouvelObjetDessin);
    n.ReGenereCompos(false);
    n.FixeCurseur(Curseur::Croix);
    n.AfficheModif();
    return;
  }
  if (e.ModeSommets) InsereSommet(dessin);
}

void TModeleEdition::InsereSommet(const foundation::TPoint& dessin) {
  views::TNoyauVisuGraphique& n = noyau_;
  auto* ligne = dynamic_cast<drawing::TDessinLigne*>(NouvelObjetDessin);
  if (!ligne || ligne->NombrePoints() < 2) return;
  // On the nearest snap point within the radius; its place in the line from
  // the foot of the perpendicular.
  foundation::TPoint p = dessin;
  if (n.RayonAccroche() > 0) {
    const foundation::TPoint ecran = foundation::DessinVersEcran(dessin);
    if (const drawing::TPointCompo* compo = n.CompoProche(ecran.X, ecran.Y, n.RayonAccrocheLoc())) p = compo->PtLoc();
  }
  int iPt = -1;
  ligne->PointPerp(drawing::PointPlan(p.X, p.Y), iPt);
  if (iPt < 1 || iPt >= ligne->NombrePoints()) return;
  ligne->PointsList.insert(ligne->PointsList.begin() + iPt, drawing::TPointDeBase(p));
  RefaitEnveloppe(*ligne);
  n.ReGenereCompos(false);
  n.AfficheModif();
}

void TModeleEdition::JointExtremite() {
  const TEtatsEdition& e = etats_;
  auto* ligne = dynamic_cast<drawing::TDessinLigne*>(NouvelObjetDessin);
  if (!ligne || !ligne->CalqueObjet || e.IndiceSommet < 0 || e.IndiceSommet >= ligne->NombrePoints()) return;
  drawing::TPointDeBase& sommet = ligne->UnPointDeBase(e.IndiceSommet);
  const double rayon = noyau_.RayonAccrocheLoc();
  // The ends of the other lines of the layer near the vertex: the nearest
  // within the radius, the first of equally near ones.
  std::vector<drawing::TObjetDessin*> proches;
  noyau_.ObjetsDansZone(ligne->CalqueObjet->NatureCalque, views::TBoite::Autour(sommet.XLoc, sommet.YLoc, rayon),
                        false, proches);
  double meilleure = -1;
  foundation::TPoint cible;
  for (drawing::TObjetDessin* o : proches) {
    auto* autre = dynamic_cast<drawing::TDessinLigne*>(o);
    if (!autre || autre == ligne || autre->PointsList.empty()) continue;
    for (const drawing::TPointDeBase* bout : {&autre->PointsList.front(), &autre->PointsList.back()}) {
      const double d = foundation::DistancePoints(sommet.PointLoc(), bout->PointLoc());
      if (d < rayon && (meilleure < 0 || d < meilleure)) {
        meilleure = d;
        cible = bout->PointLoc();
      }
    }
  }
  if (meilleure >= 0) sommet.FixePosition(cible.X, cible.Y);
}

// --- Line cut -----------------------------------------------------------------------------------------

void TModeleEdition::CoupeLigne(const foundation::TPoint& clic) {
  views::TNoyauVisuGraphique& n = noyau_;
  TEtatsEdition& e = etats_;
  auto* ligne = dynamic_cast<drawing::TDessinLigne*>(NouvelObjetDessin);
  if (!ligne || ligne->NombrePoints() < 2 || e.LigneCoupee) return;
  const double rayon = n.RayonAccrocheLoc();
  const int nb = ligne->NombrePoints();
  // The nearest vertex within the radius (the first on ties), else the foot
  // of the perpendicular, before the second point of its segment.
  int indice = -1;
  double distance = -1;
  for (int i = 0; i < nb; ++i) {
    const double d = foundation::DistancePoints(clic, ligne->UnPointDeBase(i).PointLoc());
    if (d < rayon && (indice < 0 || d < distance)) {
      indice = i;
      distance = d;
    }
  }
  bool pied = false;
  foundation::TPoint coupe;
  if (indice < 0) {
    int iPt = -1;
    const foundation::TPointTopo p = ligne->PointPerp(drawing::PointPlan(clic.X, clic.Y), iPt);
    if (iPt < 1 || iPt >= nb) return;
    coupe = {static_cast<int32_t>(std::lround(p.X)), static_cast<int32_t>(std::lround(p.Y))};
    indice = iPt;
    distance = foundation::DistancePoints(clic, coupe);
    pied = true;
  } else {
    coupe = ligne->UnPointDeBase(indice).PointLoc();
  }
  if ((!pied && (indice == 0 || indice == nb - 1)) || !(distance < rayon)) return;
  // The second half: the same style and visibility, a closed shape when
  // the style is closed.
  const drawing::TDefObjetTrait* style = ligne->ObjetMotif;
  std::unique_ptr<drawing::TDessinLigne> moitie;
  if (ligne->EstVisible && style && style->estFerme())
    moitie = std::make_unique<drawing::TDessinFerme>(style);
  else
    moitie = std::make_unique<drawing::TDessinLigne>(style);
  moitie->EstVisible = ligne->EstVisible;
  moitie->ObjetRempliParent = ligne->ObjetRempliParent;
  moitie->Selecte = true;
  if (pied) moitie->AjoutePoint(coupe);
  for (int i = indice; i < nb; ++i) moitie->AjoutePointDeBase(ligne->UnPointDeBase(i));
  // The line cut ends at the cut point.
  ligne->PointsList.erase(ligne->PointsList.begin() + indice, ligne->PointsList.end());
  ligne->AjoutePoint(coupe);
  RefaitEnveloppe(*ligne);
  const TypeObjetDessin k = ligne->CalqueObjet ? ligne->CalqueObjet->NatureCalque : odDessin;
  e.LigneCoupee = static_cast<drawing::TDessinLigne*>(n.AjouteObjetDessin(k, std::move(moitie)));
  n.ReGenereCompos(false);
  vue_.FinCoupeLigne();
  n.RedessineVue();
}

std::unique_ptr<drawing::TObjetDonneesBasique> TModeleEdition::PrepareLigneCoupee() {
  drawing::TDessinLigne* moitie = etats_.LigneCoupee;
  auto element = std::make_unique<drawing::TObjetDonneesBasique>();
  moitie->CoeffEchelleDessin = foundation::ContexteFoundation().Vue.EchelleVue;
  AjoutePointsLies(*moitie, *element);
  DonneAttributs(*moitie, *element);
  return element;
}

void TModeleEdition::AjouteLigneCoupee(std::unique_ptr<drawing::TObjetDonneesBasique> element,
                                       const std::vector<drawing::TDessinRemplissage*>& remplis) {
  drawing::TDessinLigne*& moitie = etats_.LigneCoupee;
  if (!moitie || !donnees_) return;
  moitie->Selecte = false;
  moitie->DessinEnCours = false;
  drawing::TObjetDonneesBasique* stocke = donnees_->AjouteDonneesDessin(std::move(element));
  moitie->LieElement(stocke);
  // Every fill of the line cut is bounded by both halves.
  for (drawing::TDessinRemplissage* r : remplis) {
    r->ListeLignes.push_back(moitie);
    r->FermeOK = false;
    if (auto* er = dynamic_cast<drawing::TObjetDonneesRemplir*>(r->ElementMontre())) er->ListePoly.push_back(stocke);
  }
  if (moitie->CalqueObjet) moitie->CalqueObjet->CalqueModifie = true;
  moitie = nullptr;
}

// --- Deletion ------------------------------------------------------------------------------------------

bool TModeleEdition::DemandeSuppression() {
  drawing::TObjetDessin* o = ObjetDessinSelecte;
  const bool plusieurs = noyau_.PlusieursSelectes();
  if (!plusieurs && dynamic_cast<drawing::TDessinEcart*>(o)) {
    vue_.SupprimeCadre(o);
    return false;
  }
  if (!plusieurs && !o) return false;
  std::string quoi = "cet objet";
  if (plusieurs)
    quoi = "tous les objets sélectionnés";
  else if (dynamic_cast<drawing::TDessinSymbole*>(o))
    quoi = "ce symbole";
  else if (dynamic_cast<drawing::TDessinTexte*>(o))
    quoi = "ce texte";
  else if (dynamic_cast<drawing::TDessinRemplissage*>(o))
    quoi = "ce dessin rempli";
  else if (dynamic_cast<drawing::TDessinLigne*>(o))
    quoi = "cette ligne";
  if (platform::Dialogs::Current().AskYesNo("Voulez-vous supprimer " + quoi + " ?") == platform::Answer::Yes) {
    if (plusieurs)
      SupprimeSelection();
    else
      SupprimeUnObjet(o);
    FinSuppression();
  }
  return true;
}

void TModeleEdition::FinSuppression() {
  views::TNoyauVisuGraphique& n = noyau_;
  // The objects are gone: nothing points to them any more.
  n.ListeObjetsSelectes.clear();
  ObjetDessinSelecte = nullptr;
  OublieSelection();
  OublieEnCours();
  NouvelObjetRempli = nullptr;
  remplissageEnCours_ = n.TraceEnCours = selectPoly_ = false;
  n.ReGenereCompos(false);
  vue_.DessinModifie();
  if (ModifieExistant()) {
    FinEdition();
    RetourRectif();
  }
  vue_.SelectionFinie();
}

void TModeleEdition::SupprimeUnObjet(drawing::TObjetDessin* o) {
  views::TNoyauVisuGraphique& n = noyau_;
  TEtatsEdition& e = etats_;
  if (e.LigneCoupee) n.SupprimeObjetDessin(e.LigneCoupee);
  e.LigneCoupee = nullptr;
  if (auto* rempli = dynamic_cast<drawing::TDessinRemplissage*>(o)) {
    // Its modification undone first: its lines as they were.
    if (NouvelObjetRempli == rempli) AbandonModificationRemplissage();
    SupprimeRemplissage(rempli);
    return;
  }
  if (auto* ligne = dynamic_cast<drawing::TDessinLigne*>(o))
    for (drawing::TDessinRemplissage* r : RemplisProprio(*ligne)) DetacheDuRemplissage(ligne, *r);
  if (drawing::TObjetDonneesBasique* element = o->ElementMontre()) element->effacer = true;
  if (n.DessinDeplTmp == o) n.DessinDeplTmp = nullptr;
  if (n.ObjetEdite == o)
    n.FinModif(false);
  else
    n.SupprimeObjetDessin(o);
}

void TModeleEdition::SupprimeRemplissage(drawing::TDessinRemplissage* rempli) {
  // Its hidden lines go with it unless another fill uses them; that fill
  // then owns them.  Its visible lines are lines of the drawing: they stay.
  std::vector<drawing::TObjetDessin*> partantes;
  for (drawing::TDessinLigne* l : rempli->ListeLignes) {
    if (!l) continue;
    std::vector<drawing::TDessinRemplissage*> autres = RemplisProprio(*l);
    std::erase(autres, rempli);
    if (l->ObjetRempliParent == rempli) l->ObjetRempliParent = autres.empty() ? nullptr : autres.front();
    if (l->EstVisible || !autres.empty()) continue;
    if (drawing::TObjetDonneesBasique* e = l->ElementMontre()) e->effacer = true;
    partantes.push_back(l);
  }
  if (drawing::TObjetDonneesBasique* e = rempli->ElementMontre()) e->effacer = true;
  rempli->ListeLignes.clear();
  partantes.push_back(rempli);
  noyau_.SupprimeObjetsDessin(partantes);
  noyau_.LeCalque(odDessin).CalqueModifie = true;
}

void TModeleEdition::SupprimeSelection() {
  views::TNoyauVisuGraphique& n = noyau_;
  vue_.SupprimeCadresSelectes();
  std::vector<drawing::TObjetDessin*> selection = n.ListeObjetsSelectes;
  n.ListeObjetsSelectes.clear();
  std::unordered_set<const drawing::TObjetDessin*> partis;
  // The fills first, each with its own lines.
  for (drawing::TObjetDessin* o : selection)
    if (auto* r = dynamic_cast<drawing::TDessinRemplissage*>(o)) {
      for (drawing::TDessinLigne* l : r->ListeLignes)
        if (l && !l->EstVisible && RemplisProprio(*l).size() == 1) partis.insert(l);
      partis.insert(r);
      SupprimeRemplissage(r);
    }
  // The fills each selected line bounds, from one pass over the layers.
  std::unordered_map<const drawing::TDessinLigne*, std::vector<drawing::TDessinRemplissage*>> proprios;
  for (TypeObjetDessin k : {odDessin, odHabillage})
    for (const auto& o : n.LeCalque(k).ObjetsDessines)
      if (auto* r = dynamic_cast<drawing::TDessinRemplissage*>(o.get()))
        for (drawing::TDessinLigne* l : r->ListeLignes) proprios[l].push_back(r);
  std::vector<drawing::TObjetDessin*> partants;
  for (drawing::TObjetDessin* o : selection) {
    if (partis.contains(o) || o->EstRemplissage()) continue;
    auto* ligne = dynamic_cast<drawing::TDessinLigne*>(o);
    if (ligne && ligne->EstLigneRemplie()) continue;
    o->Selecte = false;
    if (!dynamic_cast<drawing::TPointNote*>(o))
      if (drawing::TObjetDonneesBasique* e = o->ElementMontre()) e->effacer = true;
    if (ligne)
      if (const auto it = proprios.find(ligne); it != proprios.end())
        for (drawing::TDessinRemplissage* r : it->second) DetacheDuRemplissage(ligne, *r);
    partants.push_back(o);
  }
  n.SupprimeObjetsDessin(partants);
}

}  // namespace editor
