// The drawing editor's selection and modification of elements: the
// selection click, the choice between a line and the fills it bounds, the
// frame and multiple selections, an element taken back into the mode that
// made it (a fill with its lines remembered), the abandon that gives it its
// stored state again, vertex mode while Ctrl is held (a vertex moved,
// joined to the end of another line, inserted, deleted), the line cut,
// deletion after the question, and the reference shots of tsAxe.
//
// An element under modification is out of its layer as an element in
// progress is (the core's edited object); its stored element is not touched
// before the validation, so that the abandon finds it as it was.  A fill
// under modification stays in its layer with its lines; those of its own
// lines that the undo takes away are kept aside until the modification ends.
#include <QGroupBox>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "drawing/annexe_cavite.h"
#include "drawing/calque.h"
#include "drawing/def_symbole.h"
#include "drawing/deplacable.h"
#include "drawing/dessin_ferme.h"
#include "drawing/dessin_ligne.h"
#include "drawing/dessin_remplissage.h"
#include "drawing/dessin_symbole.h"
#include "drawing/dessin_texte.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/elements_dessin.h"
#include "drawing/fonte.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/objet_trait.h"
#include "drawing/point_compo.h"
#include "drawing/point_dessin.h"
#include "editor/contexte_editor.h"
#include "editor/windows/contexte_editor_windows.h"
#include "editor/windows/fiche_dessin_manu.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "views/types_fiches.h"

namespace editor {

using drawing::TypeObjetDessin;
using enum drawing::TypeObjetDessin;
using T = TTypeDeSaisie;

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

}  // namespace

// --- Selection ----------------------------------------------------------------------------------------

void TFicheDessinManu::ClicSelection() {
  // The drawing's kinds that are shown; frames only once their editing exists.
  views::TListeObjetDessin genres = 0;
  const auto prend = [&](TypeObjetDessin k) { genres |= drawing::BitTypeObjet(k); };
  if (ObjetsAffichables[odDessin]) {
    prend(odDessin);
    prend(odHabillage);
  }
  if (ObjetsAffichables[odTexte]) prend(odTexte);
  if (ObjetsAffichables[odCoupes] && ModeConstruit(T::tsCoupe)) prend(odCoupes);
  if (ObjetsAffichables[odEcarts] && ModeConstruit(T::tsEcart)) prend(odEcarts);
  RendSelectable(genres);
  drawing::TObjetDessin* choisi = nullptr;
  if (!DebutCadre && ListeObjetsSelectes.size() < 2 && !GroupeTransfertVisible() && (ClickDansRayon() || SelectParNum))
    choisi = ResultatProche.ObjetProche;
  SelectionneObjet(choisi);
  RestoreSelectable();
}

void TFicheDessinManu::SelectDessinParCadre() {
  for (TypeObjetDessin k : {odDessin, odHabillage, odTexte}) SelectCadreCalque(k, ListeObjetsSelectes, CadreSelect);
  if (ModeConstruit(T::tsCoupe)) SelectCadreCalque(odCoupes, ListeObjetsSelectes, CadreSelect);
  if (ModeConstruit(T::tsEcart)) SelectCadreCalque(odEcarts, ListeObjetsSelectes, CadreSelect);
}

void TFicheDessinManu::SelectionneObjet(drawing::TObjetDessin* o) {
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
    RedessineVue();
    SelectGrBox->setVisible(true);
    return;
  }
  SuiteSelection();
}

void TFicheDessinManu::SuiteSelection() {
  drawing::TObjetDessin* o = ObjetDessinSelecte;
  PoubelButon->setEnabled(o != nullptr);
  AbandonBtn->setEnabled(o != nullptr);
  if (!o) {
    MajSelection();
    RedessineVue();
    return;
  }
  if (EstCadreCoupe(o)) {
    ContexteEditorWindows().Etats.EditionObjetExistant = true;
    ModifieCadreCoupe(o);
    InitModif(o);
  } else if (EstCadreEcart(o)) {
    ModifieCadreEcart(o);
  } else if (EstModifiable(o)) {
    PrendPourModification();
  } else {
    RedessineVue();
  }
}

void TFicheDessinManu::MajSelection() {
  const bool transfert = GroupeTransfertVisible();
  if ((ListeObjetsSelectes.size() < 2 && !transfert) || !ClickDansRayon()) {
    CreeCadreSelect(true);
  } else if (drawing::TObjetDessin* o = ResultatProche.ObjetProche) {
    auto& liste = ListeObjetsSelectes;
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
    RedessineVue();
  }
  if (transfert) {
    if (ListeObjetsSelectes.empty()) AbandonTransfert();
    return;
  }
  if (ListeObjetsSelectes.size() == 1) {
    drawing::TObjetDessin* seul = ListeObjetsSelectes.front();
    ListeObjetsSelectes.clear();
    SelectionneObjet(seul);
    return;
  }
  GereBoutons();
  if (PlusieursSelectes())
    ValidBtn->setToolTip(QString::fromUtf8("régénère le rattachement des objets sélectionnés aux visées"));
}

void TFicheDessinManu::DeSelectDessin() {
  PageSelectee = nullptr;
  if (ObjetDessinSelecte) ObjetDessinSelecte->Selecte = false;
  ObjetDessinSelecte = nullptr;
  TFicheVisuGraphique::DeSelectDessin();
  for (QToolButton* b : {PoubelButon, AbandonBtn, ValidBtn}) b->setEnabled(false);
  ValidBtn->setToolTip(HintValidBtn);
}

void TFicheDessinManu::ChangeSelectBtnClick() {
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
  RedessineVue();
}

void TFicheDessinManu::ValidSelectBtnClick() {
  SelectGrBox->setVisible(false);
  UnObjetRempliSelecte = dynamic_cast<drawing::TDessinRemplissage*>(ObjetDessinSelecte) != nullptr;
  SuiteSelection();
}

void TFicheDessinManu::AbandonSelectBtnClick() {
  SelectGrBox->setVisible(false);
  OublieSelection();
  GereBoutons();
  RedessineVue();
}

void TFicheDessinManu::OublieSelection() {
  if (ObjetDessinSelecte) ObjetDessinSelecte->Selecte = false;
  ObjetDessinSelecte = nullptr;
  LigneSelectee = nullptr;
  UnObjetRempliSelecte = false;
}

// --- Modification -------------------------------------------------------------------------------------

void TFicheDessinManu::PrendPourModification() {
  auto* objet = dynamic_cast<drawing::TDessinBasique*>(ObjetDessinSelecte);
  if (!EstModifiable(objet)) return;
  TEtatsEdition& e = ContexteEditorWindows().Etats;
  TReglagesEditeur& r = ContexteEditorWindows().Reglages;
  TReglagesTexte& t = ContexteEditor().Texte;
  drawing::TObjetDonneesBasique* element = objet->ElementMontre();
  CalqueDessin = objet->CalqueObjet;
  calqueRectif_ = objet->CalqueObjet;
  e.EditionObjetExistant = true;
  TraceEnCours = true;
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
    ObjetEnCours = true;
    objet->DessinEnCours = true;
    InitModif(objet);
    if (const drawing::TPointDeBase* bout = objet->PointDuBout(); fil && bout) InitFilAlaPatte(bout->XLoc, bout->YLoc);
  }
  SaisieDeplace = TypeDeSaisie == T::tsSymbole || TypeDeSaisie == T::tsTexte || TypeDeSaisie == T::tsInfoTopo;
  DessinDeplTmp = SaisieDeplace ? dynamic_cast<drawing::TDessinDeplacable*>(objet) : nullptr;
  GereBoutons();
  PrepareModeDessin();
}

void TFicheDessinManu::ModifieRemplissage() {
  auto* rempli = dynamic_cast<drawing::TDessinRemplissage*>(ObjetDessinSelecte);
  if (!rempli) return;
  NouvelObjetRempli = rempli;
  RemplissageEnCours = true;
  rempli->DessinEnCours = true;
  LignesARestaurer = rempli->ListeLignes;
  lignesSorties_.clear();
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
    ObjetEnCours = true;
    InitModif(ligne);
    if (const drawing::TPointDeBase* bout = ligne->PointDuBout()) InitFilAlaPatte(bout->XLoc, bout->YLoc);
  } else {
    FilAlaPatteOff();
  }
  if (drawing::TObjetDonneesBasique* e = rempli->ElementMontre()) ContexteEditorWindows().Reglages.RempliCourant = e->MotifDessin;
  RemplirPanel->setVisible(true);
  LeCalque(odDessin).CalqueModifie = true;
}

void TFicheDessinManu::AbandonModificationRemplissage() {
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
    if (ObjetEdite == l)
      FinModif(false);
    else
      SupprimeObjetDessin(l);
  }
  if (ObjetEdite) FinModif(true);
  NouvelObjetDessin = nullptr;
  ObjetEnCours = false;
  // The lines it had, in their order, back in their layer and in place.
  rempli->ListeLignes = LignesARestaurer;
  for (auto& sortie : lignesSorties_) {
    const TypeObjetDessin k = sortie->CalqueObjet ? sortie->CalqueObjet->NatureCalque : odDessin;
    AjouteObjetDessin(k, std::move(sortie));
  }
  lignesSorties_.clear();
  for (drawing::TDessinLigne* l : LignesARestaurer) {
    if (!l) continue;
    l->DessinEnCours = l->CreationEnCours = false;
    drawing::TObjetDonneesBasique* e = l->ElementMontre();
    if (l->EstVisible || !e) continue;
    e->AffecteCoord(*l);
    l->CourbeBezier.clear();
    ObjetDeplace(l);
  }
  if (drawing::TObjetDonneesBasique* e = rempli->ElementMontre()) rempli->ChangeMotif(Trait(e->MotifDessin));
  rempli->FermeOK = false;
  rempli->DessinEnCours = false;
  rempli->Selecte = false;
  LeCalque(odDessin).CalqueModifie = true;
  RemplissageEnCours = false;
  NouvelObjetRempli = nullptr;
  LignesARestaurer.clear();
}

void TFicheDessinManu::AbandonModification() {
  TEtatsEdition& e = ContexteEditorWindows().Etats;
  // A section frame under modification takes its values back.
  if (EstCadreCoupe(ObjetEdite)) AbandonCadreCoupe();
  // A pending cut half goes; vertex mode and the cut tool end.
  if (e.LigneCoupee) SupprimeObjetDessin(e.LigneCoupee);
  e.LigneCoupee = nullptr;
  e.CoupeLigneActive = false;
  CouperLigneBtn->setChecked(false);
  if (e.ModeSommets) ActiveControles(true);
  e.ModeSommets = e.SommetDeplace = e.SommetSupprime = e.SommetExtremite = false;
  if (ClassObjetRectif == TClasseRectif::Remplissage) {
    AbandonModificationRemplissage();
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
    if (calqueRectif_) objet->CalqueObjet = calqueRectif_;
    objet->Selecte = false;
    objet->DessinEnCours = false;
    if (ObjetEdite == objet)
      FinModif(true);
    else
      ObjetDeplace(objet);
  }
  OublieEnCours();
  RetourRectif();
}

void TFicheDessinManu::RetourRectif() {
  TypeDeSaisie = T::tsRectif;
  imgMotif->setVisible(false);
  editNomFonte->setVisible(false);
  ObjetEnCours = false;
  TraceEnCours = false;
  OublieSelection();
  RemplissageEnCours = SelectPoly = false;
  NouvelObjetRempli = nullptr;
  RemplirPanel->setVisible(false);
  ClassObjetRectif = TClasseRectif::Aucune;
  calqueRectif_ = nullptr;
  LignesARestaurer.clear();
  lignesSorties_.clear();
  ContexteEditor().Texte.TexteSurCourbe = false;
  FixeCurseur(Curseur::Normal);
  GereBoutons();
  RedessineVue();
}

// --- Vertex mode -------------------------------------------------------------------------------------

void TFicheDessinManu::ActiveControles(bool actif) {
  for (QWidget* w : {PanelSaisie, PanelTypeSaisie, MotifsFontesPanel, SensibPanel, QuadrilPanel,
                     static_cast<QWidget*>(imgMotif), PanelZooms, PanelOutils})
    if (w) w->setEnabled(actif);
  const drawing::TAnnexeDessinCavite* annexe =
      drawing::AnnexeDessin(Reseau()
                                ? Reseau()->LaCaviteActive
                                : nullptr);
  PkTpBtn->setEnabled(actif && annexe && annexe->PkTpExiste());
}

void TFicheDessinManu::EntreModeSommets() {
  TEtatsEdition& e = ContexteEditorWindows().Etats;
  if (e.ModeSommets) return;
  e.ModeSommets = true;
  e.SommetDeplace = e.SommetSupprime = e.SommetExtremite = false;
  FilAlaPatteOff();
  ActiveControles(false);
  RedessineVue();
}

void TFicheDessinManu::SortModeSommets() {
  TEtatsEdition& e = ContexteEditorWindows().Etats;
  // A vertex still held stays where it was dragged.
  if (e.SommetDeplace && NouvelObjetDessin) RefaitEnveloppe(*NouvelObjetDessin);
  e.ModeSommets = e.SommetDeplace = e.SommetSupprime = e.SommetExtremite = false;
  if (const drawing::TPointDeBase* bout = NouvelObjetDessin ? NouvelObjetDessin->PointDuBout() : nullptr;
      bout && ObjetEnCours)
    InitFilAlaPatte(bout->XLoc, bout->YLoc);
  ActiveControles(true);
  FixeCurseur(Curseur::Croix);
  RedessineVue();
}

void TFicheDessinManu::AppuiSommet(Bouton b, int32_t x, int32_t y) {
  TEtatsEdition& e = ContexteEditorWindows().Etats;
  drawing::TDessinBasique* objet = NouvelObjetDessin;
  if (!objet) return;
  e.IndiceSommet = objet->PointLePlusProche(x, y);
  if (e.IndiceSommet < 0 || !(objet->UnPointDeBase(e.IndiceSommet).DistancePoint(x, y) < RayonAccrocheLoc())) return;
  if (b == Bouton::Gauche) {
    e.SommetDeplace = true;
    e.SommetExtremite = e.IndiceSommet == 0 || e.IndiceSommet == objet->NombrePoints() - 1;
    FixeCurseur(Curseur::Main);
  } else {
    e.SommetSupprime = true;
    FixeCurseur(Curseur::Croix);
  }
}

void TFicheDessinManu::RelacheSommet(Bouton b, int32_t x, int32_t y) {
  TEtatsEdition& e = ContexteEditorWindows().Etats;
  auto* ligne = dynamic_cast<drawing::TDessinLigne*>(NouvelObjetDessin);
  if (e.SommetSupprime) {
    // A line keeps two points at least.
    e.SommetSupprime = false;
    if (ligne && ligne->NombrePoints() >= 3 && e.IndiceSommet >= 0 && e.IndiceSommet < ligne->NombrePoints()) {
      ligne->PointsList.erase(ligne->PointsList.begin() + e.IndiceSommet);
      RefaitEnveloppe(*ligne);
      ReGenereCompos(false);
      AfficheModif();
    }
    FixeCurseur(Curseur::Croix);
    return;
  }
  if (b != Bouton::Gauche) return;
  if (e.SommetDeplace) {
    // An end pressed and released where it was joins the nearest end of
    // another line.
    if (e.SommetExtremite) JointExtremite();
    e.SommetDeplace = e.SommetExtremite = false;
    if (NouvelObjetDessin) RefaitEnveloppe(*NouvelObjetDessin);
    ReGenereCompos(false);
    FixeCurseur(Curseur::Croix);
    AfficheModif();
    return;
  }
  if (e.ModeSommets) InsereSommet(x, y);
}

void TFicheDessinManu::InsereSommet(int32_t x, int32_t y) {
  auto* ligne = dynamic_cast<drawing::TDessinLigne*>(NouvelObjetDessin);
  if (!ligne || ligne->NombrePoints() < 2) return;
  // Where the mouse was released, on the nearest snap point within the
  // radius; its place in the line from the foot of the perpendicular.
  foundation::TPoint p = foundation::EcranVersDessin({x, y});
  if (RayonAccroche() > 0)
    if (const drawing::TPointCompo* compo = CompoProche(x, y, RayonAccrocheLoc())) p = compo->PtLoc();
  int iPt = -1;
  ligne->PointPerp(drawing::PointPlan(p.X, p.Y), iPt);
  if (iPt < 1 || iPt >= ligne->NombrePoints()) return;
  ligne->PointsList.insert(ligne->PointsList.begin() + iPt, drawing::TPointDeBase(p));
  RefaitEnveloppe(*ligne);
  ReGenereCompos(false);
  AfficheModif();
}

void TFicheDessinManu::JointExtremite() {
  const TEtatsEdition& e = ContexteEditorWindows().Etats;
  auto* ligne = dynamic_cast<drawing::TDessinLigne*>(NouvelObjetDessin);
  if (!ligne || !ligne->CalqueObjet || e.IndiceSommet < 0 || e.IndiceSommet >= ligne->NombrePoints()) return;
  drawing::TPointDeBase& sommet = ligne->UnPointDeBase(e.IndiceSommet);
  const double rayon = RayonAccrocheLoc();
  // The ends of the other lines of the layer near the vertex: the nearest
  // within the radius, the first of equally near ones.
  std::vector<drawing::TObjetDessin*> proches;
  ObjetsDansZone(ligne->CalqueObjet->NatureCalque, views::TBoite::Autour(sommet.XLoc, sommet.YLoc, rayon), false,
                 proches);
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

void TFicheDessinManu::CouperLigneBtnClick() {
  TEtatsEdition& e = ContexteEditorWindows().Etats;
  e.CoupeLigneActive = CouperLigneBtn->isChecked();
  if (e.CoupeLigneActive) {
    for (QToolButton* b : {ValidBtn, EffaceBtn, AbandonBtn, PoubelButon}) b->setEnabled(false);
    FilAlaPatteOff();
    Repeint();
    return;
  }
  GereBoutons();
  if (const drawing::TPointDeBase* bout = NouvelObjetDessin ? NouvelObjetDessin->PointDuBout() : nullptr)
    InitFilAlaPatte(bout->XLoc, bout->YLoc);
  Repeint();
}

void TFicheDessinManu::ClicCoupeLigne() {
  TEtatsEdition& e = ContexteEditorWindows().Etats;
  auto* ligne = dynamic_cast<drawing::TDessinLigne*>(NouvelObjetDessin);
  if (!ligne || ligne->NombrePoints() < 2 || e.LigneCoupee) return;
  const foundation::TPoint clic = DerPointClique;
  const double rayon = RayonAccrocheLoc();
  const int n = ligne->NombrePoints();
  // The nearest vertex within the radius (the first on ties), else the foot
  // of the perpendicular, before the second point of its segment.
  int indice = -1;
  double distance = -1;
  for (int i = 0; i < n; ++i) {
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
    if (iPt < 1 || iPt >= n) return;
    coupe = {static_cast<int32_t>(std::lround(p.X)), static_cast<int32_t>(std::lround(p.Y))};
    indice = iPt;
    distance = foundation::DistancePoints(clic, coupe);
    pied = true;
  } else {
    coupe = ligne->UnPointDeBase(indice).PointLoc();
  }
  if ((!pied && (indice == 0 || indice == n - 1)) || !(distance < rayon)) return;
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
  for (int i = indice; i < n; ++i) moitie->AjoutePointDeBase(ligne->UnPointDeBase(i));
  // The line cut ends at the cut point.
  ligne->PointsList.erase(ligne->PointsList.begin() + indice, ligne->PointsList.end());
  ligne->AjoutePoint(coupe);
  RefaitEnveloppe(*ligne);
  const TypeObjetDessin k = ligne->CalqueObjet ? ligne->CalqueObjet->NatureCalque : odDessin;
  e.LigneCoupee = static_cast<drawing::TDessinLigne*>(AjouteObjetDessin(k, std::move(moitie)));
  ReGenereCompos(false);
  CouperLigneBtn->setChecked(false);
  CouperLigneBtnClick();
  RedessineVue();
}

std::unique_ptr<drawing::TObjetDonneesBasique> TFicheDessinManu::PrepareLigneCoupee() {
  drawing::TDessinLigne* moitie = ContexteEditorWindows().Etats.LigneCoupee;
  auto element = std::make_unique<drawing::TObjetDonneesBasique>();
  moitie->CoeffEchelleDessin = foundation::ContexteFoundation().Vue.EchelleVue;
  AjoutePointsLies(*moitie, *element);
  DonneAttributs(*moitie, *element);
  return element;
}

void TFicheDessinManu::AjouteLigneCoupee(std::unique_ptr<drawing::TObjetDonneesBasique> element,
                                         const std::vector<drawing::TDessinRemplissage*>& remplis) {
  drawing::TDessinLigne*& moitie = ContexteEditorWindows().Etats.LigneCoupee;
  if (!moitie) return;
  moitie->Selecte = false;
  moitie->DessinEnCours = false;
  drawing::TObjetDonneesBasique* stocke = LesDonneesDessin()->AjouteDonneesDessin(std::move(element));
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

void TFicheDessinManu::PoubelButonClick() {
  drawing::TObjetDessin* o = ObjetDessinSelecte;
  const bool plusieurs = PlusieursSelectes();
  if (!plusieurs && dynamic_cast<drawing::TDessinEcart*>(o)) {
    SupprimeCadre(o);
    return;
  }
  if (!plusieurs && !o) return;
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
  EffaceObjetsDessin();
  GereBoutons();
  RedessineVue();
}

void TFicheDessinManu::FinSuppression() {
  TEtatsEdition& e = ContexteEditorWindows().Etats;
  // The objects are gone: nothing points to them any more.
  ListeObjetsSelectes.clear();
  ObjetDessinSelecte = nullptr;
  OublieSelection();
  OublieEnCours();
  NouvelObjetRempli = nullptr;
  RemplissageEnCours = TraceEnCours = SelectPoly = false;
  ReGenereCompos(false);
  SauveBtnOK();
  if (e.EditionObjetExistant) {
    e.EditionObjetExistant = false;
    RetourRectif();
  }
  for (QToolButton* b : {PoubelButon, AbandonBtn, ValidBtn}) b->setEnabled(false);
}

void TFicheDessinManu::SupprimeUnObjet(drawing::TObjetDessin* o) {
  TEtatsEdition& e = ContexteEditorWindows().Etats;
  if (e.LigneCoupee) SupprimeObjetDessin(e.LigneCoupee);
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
  if (DessinDeplTmp == o) DessinDeplTmp = nullptr;
  if (ObjetEdite == o)
    FinModif(false);
  else
    SupprimeObjetDessin(o);
}

void TFicheDessinManu::SupprimeRemplissage(drawing::TDessinRemplissage* rempli) {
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
  SupprimeObjetsDessin(partantes);
  LeCalque(odDessin).CalqueModifie = true;
}

void TFicheDessinManu::SupprimeSelection() {
  SupprimeCadresSelectes();
  std::vector<drawing::TObjetDessin*> selection = ListeObjetsSelectes;
  ListeObjetsSelectes.clear();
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
    for (const auto& o : LeCalque(k).ObjetsDessines)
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
  SupprimeObjetsDessin(partants);
}

// --- Reference shots ---------------------------------------------------------------------------------

void TFicheDessinManu::RedessineViseesHabi() {
  if (!AViseesHabi) return;
  std::vector<survey::TVisee*> visees;
  for (int i = 0; i < LesViseesActives.Count(); ++i)
    if (survey::TVisee* v = LesViseesActives.LaVisee(i)) visees.push_back(v);
  DessineViseesHabi(visees, true);
  RedessineVue();
}

void TFicheDessinManu::MajChoixVisees() {
  if (TypeDeSaisie == T::tsEcart) MajSelectionEcart();
  if (TypeDeSaisie != T::tsAxe) return;
  // Only the shots chosen take points.
  for (int i = 0; i < LesViseesActives.Count(); ++i)
    if (survey::TVisee* v = LesViseesActives.LaVisee(i)) v->Accrochable = v->Marque;
  ToutesAccrochables = false;
  DessinToutesHabi = false;
  RedessineViseesHabi();
}

void TFicheDessinManu::DeSelectAxeBtnClick() {
  if (foundation::EstDessinCoupe()) return;
  ToutesAccrochables = true;
  DessinToutesHabi = true;
  if (!InitFiche) DeSelectToutesVisees(false);
  for (int i = 0; i < LesViseesActives.Count(); ++i)
    if (survey::TVisee* v = LesViseesActives.LaVisee(i)) v->Accrochable = false;
  if (!InitFiche) RedessineViseesHabi();
}

}  // namespace editor
