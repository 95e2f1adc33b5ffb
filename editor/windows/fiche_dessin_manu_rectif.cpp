// The drawing editor's selection and modification of elements, on the
// editing model (editor/modele_selection.cpp): the window turns its clicks,
// keys and buttons into the model's calls and shows what the model asks
// for: the line/fill choice, the selection's buttons, the mode's tools, the
// controls vertex mode disables (Ctrl held), the cut tool; and the
// reference shots of tsAxe.
#include <QGroupBox>
#include <QLabel>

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
#include "editor/windows/fiche_dessin_manu.h"
#include "foundation/transformation_vue.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "views/types_fiches.h"

namespace editor {

using drawing::TypeObjetDessin;
using enum drawing::TypeObjetDessin;
using T = TTypeDeSaisie;

// --- Selection ----------------------------------------------------------------------------------------

void TFicheDessinManu::ClicSelection() { Modele.ClicSelection(); }

void TFicheDessinManu::SelectDessinParCadre() { Modele.SelectionneParCadre(); }

void TFicheDessinManu::SelectionneObjet(drawing::TObjetDessin* o) { Modele.SelectionneObjet(o); }

void TFicheDessinManu::MajSelection() { Modele.MajListeSelectes(); }

// The window's own selected object is released first, then the core's base-class DeSelectDessin.
// The explicit qualification calls the TNoyauVisuGraphique version.
void TFicheDessinManu::DeSelectDessin() {
  Noyau().PageSelectee = nullptr;
  if (ObjetDessinSelecte) ObjetDessinSelecte->Selecte = false;
  ObjetDessinSelecte = nullptr;
  Noyau().TNoyauVisuGraphique::DeSelectDessin();
  SelectionFinie();
}

void TFicheDessinManu::ChangeSelectBtnClick() { Modele.ChoixSuivant(); }

void TFicheDessinManu::ValidSelectBtnClick() {
  // The line/fill choice closes before the model acts on the choice.
  SelectGrBox->setVisible(false);
  Modele.ValideChoix();
}

void TFicheDessinManu::AbandonSelectBtnClick() {
  SelectGrBox->setVisible(false);
  Modele.AbandonneChoix();
}

void TFicheDessinManu::OublieSelection() { Modele.OublieSelection(); }

void TFicheDessinManu::ModifieCadre(drawing::TObjetDessin* cadre) {
  // Frames that are TDessinCoupe go to the section frame's editing; every other frame goes to the
  // part's.
  if (dynamic_cast<drawing::TDessinCoupe*>(cadre))
    ModifieCadreCoupe(cadre);
  else
    ModifieCadreEcart(cadre);
}

void TFicheDessinManu::ProposeChoixRemplissage() { SelectGrBox->setVisible(true); }

void TFicheDessinManu::BoutonsSelection(bool actifs) {
  PoubelButon->setEnabled(actifs);
  AbandonBtn->setEnabled(actifs);
}

void TFicheDessinManu::SelectionFinie() {
  for (QToolButton* b : {PoubelButon, AbandonBtn, ValidBtn}) b->setEnabled(false);
  // Puts back the tooltip that SelectionMultiple replaced.
  ValidBtn->setToolTip(HintValidBtn);
  // No line/fill choice without its line.
  SelectGrBox->setVisible(false);
}

void TFicheDessinManu::SelectionMultiple() {
  ValidBtn->setToolTip(QString::fromUtf8("régénère le rattachement des objets sélectionnés aux visées"));
}

// --- Modification -------------------------------------------------------------------------------------

void TFicheDessinManu::PrendPourModification() { Modele.PrendPourModification(); }

void TFicheDessinManu::MontreOutilsRemplissage() { RemplirPanel->setVisible(true); }

void TFicheDessinManu::RetourRectif() { Modele.RetourRectif(); }

void TFicheDessinManu::RangeOutilsMode() {
  imgMotif->setVisible(false);
  editNomFonte->setVisible(false);
  RemplirPanel->setVisible(false);
}

// --- Vertex mode -------------------------------------------------------------------------------------

void TFicheDessinManu::ActiveControles(bool actif) {
  // The casts give the initializer list a single element type, QWidget*. Null entries are skipped.
  for (QWidget* w : {PanelSaisie, PanelTypeSaisie, static_cast<QWidget*>(NotesGroup), MotifsFontesPanel, SensibPanel,
                     QuadrilPanel, static_cast<QWidget*>(imgMotif), PanelZooms, PanelOutils})
    if (w) w->setEnabled(actif);
  const drawing::TAnnexeDessinCavite* annexe =
      drawing::AnnexeDessin(Noyau().Reseau() ? Noyau().Reseau()->LaCaviteActive : nullptr);
  // PkTp is enabled only when the controls are enabled and the active cave's annexe reports that
  // its PkTp exists.
  PkTpBtn->setEnabled(actif && annexe && annexe->PkTpExiste());
}

void TFicheDessinManu::EntreModeSommets() { Modele.EntreModeSommets(); }

void TFicheDessinManu::SortModeSommets() { Modele.SortModeSommets(); }

// --- Line cut -----------------------------------------------------------------------------------------

void TFicheDessinManu::CouperLigneBtnClick() {
  Modele.OutilCoupe(CouperLigneBtn->isChecked());
  // While the cut tool is on, the editing buttons are disabled and the rubber line is removed.
  if (Modele.Etats().CoupeLigneActive) {
    for (QToolButton* b : {ValidBtn, EffaceBtn, AbandonBtn, PoubelButon}) b->setEnabled(false);
    Noyau().FilAlaPatteOff();
    Noyau().Repeint();
    return;
  }
  GereBoutons();
  // When the tool is turned off, the rubber line starts again from the end point of the element in
  // progress, if it has one.
  if (const drawing::TPointDeBase* bout = NouvelObjetDessin ? NouvelObjetDessin->PointDuBout() : nullptr)
    Noyau().InitFilAlaPatte(bout->XLoc, bout->YLoc);
  Noyau().Repeint();
}

void TFicheDessinManu::ClicCoupeLigne() { Modele.CoupeLigne(Noyau().DerPointClique); }

void TFicheDessinManu::FinCoupeLigne() {
  CouperLigneBtn->setChecked(false);
  // Rerunning the click handler with the button unchecked runs its turn-off branch.
  CouperLigneBtnClick();
}

// --- Deletion ------------------------------------------------------------------------------------------

void TFicheDessinManu::PoubelButonClick() {
  // Nothing is erased when the model declines the deletion.
  if (!Modele.DemandeSuppression()) return;
  EffaceObjetsDessin();
  GereBoutons();
  Noyau().RedessineVue();
}

void TFicheDessinManu::FinSuppression() { Modele.FinSuppression(); }

void TFicheDessinManu::SupprimeSelection() { Modele.SupprimeSelection(); }

void TFicheDessinManu::DessinModifie() { SauveBtnOK(); }

// --- Reference shots ---------------------------------------------------------------------------------

void TFicheDessinManu::RedessineViseesHabi() {
  // Nothing is drawn unless AViseesHabi is set; null shots in the active list are skipped.
  if (!Noyau().AViseesHabi) return;
  std::vector<survey::TVisee*> visees;
  for (int i = 0; i < Noyau().LesViseesActives.Count(); ++i)
    if (survey::TVisee* v = Noyau().LesViseesActives.LaVisee(i)) visees.push_back(v);
  Noyau().DessineViseesHabi(visees, true);
  Noyau().RedessineVue();
}

void TFicheDessinManu::MajChoixVisees() {
  if (TypeDeSaisie == T::tsEcart) MajSelectionEcart();
  // In tsEcart mode the part's selection is updated; only tsAxe continues below.
  if (TypeDeSaisie != T::tsAxe) return;
  // Only the shots chosen take points.
  for (int i = 0; i < Noyau().LesViseesActives.Count(); ++i)
    if (survey::TVisee* v = Noyau().LesViseesActives.LaVisee(i)) v->Accrochable = v->Marque;
  Modele.ToutesAccrochables = false;
  Noyau().DessinToutesHabi = false;
  RedessineViseesHabi();
}

void TFicheDessinManu::DeSelectAxeBtnClick() {
  // Section drawings keep their shots as they are.
  if (foundation::EstDessinCoupe()) return;
  Modele.ToutesAccrochables = true;
  Noyau().DessinToutesHabi = true;
  // While the window opens, the shots are neither deselected nor redrawn. Every shot's own flag is
  // cleared, because ToutesAccrochables now allows all of them.
  if (!InitFiche) Noyau().DeSelectToutesVisees(false);
  for (int i = 0; i < Noyau().LesViseesActives.Count(); ++i)
    if (survey::TVisee* v = Noyau().LesViseesActives.LaVisee(i)) v->Accrochable = false;
  if (!InitFiche) RedessineViseesHabi();
}

}  // namespace editor
