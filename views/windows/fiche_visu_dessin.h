#pragma once
// The plan and elevation views in view mode: TFicheVisuDessin (the buttons
// of every drawing view: page mode "MenPageBtn", the cave pens, the SVG
// export, the imported sketches "PkTpBtn", the altitude reference shown in
// page mode), TFicheVisuPlan (the plan of the drawn caves: the plan grid
// "GrillePlaniBtn", the choice of the caves drawn "DessinCavBtn", the
// recording of a clicked ground point) and TFicheVisuCoupe (the active
// cave's current elevation: the altitude grids "GrilleAbsBtn" /
// "GrilleRelBtn").  Their model is views/noyau_visu_dessin.h; page mode
// (MenPageBtn down: the printing tools "ImpressionBox", the layouts
// "BoxMep", the status bar "MEPStatusBar") is views/mode_page_dessin.h,
// whose dialogs the window opens (TEchPrnDlg, TCreeFormatDlg, TRenumPageDlg,
// TChoixOptionsMep).  The top row folds on to more lines on a narrow window.
//
// Made through TFicheGraphique::Cree<TFicheVisuPlan>() (or Coupe); the main
// window's direct SVG export makes a plan view without showing it and calls
// SVGBtnClick.
#include <memory>

#include "views/mode_page_dessin.h"
#include "views/noyau_visu_dessin.h"
#include "views/windows/fenetre_heritee.h"
#include "views/windows/fiche_visu_graphique.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QStatusBar;

namespace views {

class TFicheVisuDessin : public TFenetreHeritee<TNoyauVisuDessin, TFicheVisuGraphique> {
  Q_OBJECT
 public:
  explicit TFicheVisuDessin(QWidget* parent = nullptr);
  ~TFicheVisuDessin() override;

  QWidget* PanelHaut = nullptr;
  QToolButton* MenPageBtn = nullptr;
  QToolButton* CouleurCaviteBtn = nullptr;
  QToolButton* SVGBtn = nullptr;
  QToolButton* PkTpBtn = nullptr;
  QLabel* RefAltiLabel = nullptr;
  QLabel* RefAltiText = nullptr;

  // Page mode's printing tools.
  QGroupBox* ImpressionBox = nullptr;
  QComboBox* EchelleBox = nullptr;
  QCheckBox* CarroyageBox = nullptr;
  QCheckBox* CadreBox = nullptr;
  QCheckBox* EnTeteBox = nullptr;
  QCheckBox* PiedPageBox = nullptr;
  QToolButton* OptionsMepBtn = nullptr;
  QToolButton* AjoutCoupeBtn = nullptr;
  QToolButton* AjoutePageBtn = nullptr;
  QToolButton* AnnulePageBtn = nullptr;
  QToolButton* ApercuBtn = nullptr;
  QToolButton* PrnBtn = nullptr;
  QComboBox* FormatBox = nullptr;
  QComboBox* PrinterBox = nullptr;
  QToolButton* ImprimeTABtn = nullptr;
  // Page mode's layouts.
  QGroupBox* BoxMep = nullptr;
  QToolButton* NouvelleMepBtn = nullptr;
  QToolButton* ChargeMepBtn = nullptr;
  QToolButton* EditMepBtn = nullptr;
  QToolButton* SauveMepBtn = nullptr;
  QToolButton* SauveSousMepBtn = nullptr;
  QToolButton* ZoomMep = nullptr;
  QToolButton* ImportMepBtn = nullptr;
  QToolButton* EffaceMepBtn = nullptr;
  QToolButton* RecentreBtn = nullptr;
  QComboBox* MepCBox = nullptr;
  QMenu* MenuMisesEnPage = nullptr;
  QStatusBar* MEPStatusBar = nullptr;
  QLabel* MEPStatusTexte = nullptr;

  // Page mode's model, made once the view is built.
  std::unique_ptr<TModePageDessin> ModePage;

  int iTypeFiche() override { return TNoyauVisuDessin::iTypeFiche(); }

  // Page mode's mouse: a Ctrl press on a page frame takes it; the click
  // that ends a recentring.
  void BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) override;
  void BaseDessinMouseMove(EtatTouches t, int32_t x, int32_t y) override;
  void BaseDessinMouseUp(Bouton b, EtatTouches t, int32_t x, int32_t y) override;
  void BaseDessinClick() override;
  // A double click on an elevation block edits it (plan page mode).
  void BaseDessinDblClick() override;
  // Esc also ends a recentring.
  bool FormKeyDown(int touche) override;

  // MenPageBtn pressed (true) or released; released, the page mode may be
  // kept (the button then stays down).
  void MenPageBtnClick(bool enfonce);
  // The widgets from page mode's model.
  void MajModePage();
  // Not while the window is being shown, until its scroll bars are settled.
  bool BoiteDimensionnee() const override;
  void setVisible(bool visible) override;

 protected:
  // The caption and the sketch button from the model, once it is built.
  void AppliqueModele();
  // Ctrl+S in page mode.
  void keyPressEvent(QKeyEvent* e) override;
  // Closing in page mode asks about a modified layout first.
  void done(int r) override;
  // The scroll bars settled first: the first view is framed on the paint
  // box's lasting size when the 600-pixel minimum calls for a scroll bar.
  void showEvent(QShowEvent* e) override;

 private:
  void ChargeMepBtnClick();
  void DerouleMepCBox(bool alphabetique);
  void ApercuBtnClick();
  void ImprimeTABtnClick();

  // The scroll bars being settled: the paint box has no lasting size yet.
  bool reglageDefilement_ = false;
};

class TPanneauCartes;

class TFicheVisuPlan : public TFicheVisuDessin, public virtual TNoyauVisuPlan {
  Q_OBJECT
 public:
  explicit TFicheVisuPlan(QWidget* parent = nullptr);
  ~TFicheVisuPlan() override;

  QToolButton* GrillePlaniBtn = nullptr;
  QToolButton* DessinCavBtn = nullptr;
  // DessinCavBtn's place in the zoom panel (30 pixels high): hidden with it.
  QWidget* PlaceDessinCav = nullptr;
  // The network's background maps, under the tool panel.
  TPanneauCartes* PanelCartes = nullptr;

  int iTypeFiche() override { return TNoyauVisuDessin::iTypeFiche(); }
  void InitDessin() override;
  void Initialise() override;
  // The plan's close, for the window and its model alike.
  void FormClose() override { TNoyauVisuPlan::FormClose(); }
};

class TFicheVisuCoupe : public TFicheVisuDessin, public virtual TNoyauVisuCoupe {
  Q_OBJECT
 public:
  explicit TFicheVisuCoupe(QWidget* parent = nullptr);
  ~TFicheVisuCoupe() override;

  QToolButton* GrilleAbsBtn = nullptr;
  QToolButton* GrilleRelBtn = nullptr;

  int iTypeFiche() override { return TNoyauVisuDessin::iTypeFiche(); }
  void Initialise() override;
};

}  // namespace views
