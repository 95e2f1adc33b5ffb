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
// Each window holds one model of its own kind (TNoyauVisuPlan or
// TNoyauVisuCoupe), made by the plan or elevation window, whose event
// handlers and hooks are the window's.
//
// Made through TFicheGraphique::Cree<TFicheVisuPlan>(network) (or Coupe); the main
// window's direct SVG export makes a plan view without showing it and calls
// its model's SVGBtnClick.
#include <cstdint>
#include <memory>

#include "views/mode_page_dessin.h"
#include "views/noyau_visu_dessin.h"
#include "views/windows/fiche_visu_graphique.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QStatusBar;

namespace views {

class TFicheVisuDessin : public TFicheVisuGraphique {
  Q_OBJECT
 public:
  // The model of a drawing view of kind N (plan or elevation) shown by the
  // window W: its event handlers and the wait for the scroll bars are the
  // window's.
  template <class N, class W>
  class ModeleDessin : public ModeleSouris<N, W> {
   public:
    ModeleDessin(W& f, survey::TReseauTenu reseau) : ModeleSouris<N, W>(f, std::move(reseau)) {}
    void BaseDessinDblClick() override { this->f_.BaseDessinDblClick(); }
    bool FormKeyDown(int touche) override { return this->f_.FormKeyDown(touche); }
    bool BoiteDimensionnee() const override { return this->f_.BoiteDimensionnee(); }
  };

  // The window of its model (a plan or an elevation, made by the derived
  // window for it).
  TFicheVisuDessin(QWidget* parent, std::unique_ptr<TNoyauVisuDessin> noyau);
  ~TFicheVisuDessin() override;

  TNoyauVisuDessin& Noyau() const { return static_cast<TNoyauVisuDessin&>(TFicheVisuGraphique::Noyau()); }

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
  bool BoiteDimensionnee() const;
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

class TFicheVisuPlan : public TFicheVisuDessin {
  Q_OBJECT
 public:
  // The plan model whose construction steps are the window's.
  class Modele : public ModeleDessin<TNoyauVisuPlan, TFicheVisuPlan> {
   public:
    using ModeleDessin::ModeleDessin;
    void InitDessin() override { f_.InitDessin(); }
    void Initialise() override { f_.Initialise(); }
  };

  explicit TFicheVisuPlan(survey::TReseauTenu reseau, QWidget* parent = nullptr);
  ~TFicheVisuPlan() override;

  TNoyauVisuPlan& Noyau() const { return static_cast<TNoyauVisuPlan&>(TFicheVisuDessin::Noyau()); }

  QToolButton* GrillePlaniBtn = nullptr;
  QToolButton* DessinCavBtn = nullptr;
  // DessinCavBtn's place in the zoom panel (30 pixels high): hidden with it.
  QWidget* PlaceDessinCav = nullptr;
  // The network's background maps, under the tool panel.
  TPanneauCartes* PanelCartes = nullptr;

  // The plan model's, then the DessinCavBtn place and the background maps.
  void InitDessin();
  // The drawing view's construction, then the widgets from the model.
  void Initialise();
};

class TFicheVisuCoupe : public TFicheVisuDessin {
  Q_OBJECT
 public:
  // The elevation model whose construction's end is the window's.
  class Modele : public ModeleDessin<TNoyauVisuCoupe, TFicheVisuCoupe> {
   public:
    using ModeleDessin::ModeleDessin;
    void Initialise() override { f_.Initialise(); }
  };

  explicit TFicheVisuCoupe(survey::TReseauTenu reseau, QWidget* parent = nullptr);
  ~TFicheVisuCoupe() override;

  TNoyauVisuCoupe& Noyau() const { return static_cast<TNoyauVisuCoupe&>(TFicheVisuDessin::Noyau()); }

  QToolButton* GrilleAbsBtn = nullptr;
  QToolButton* GrilleRelBtn = nullptr;

  // The elevation model's construction, then the widgets from the model.
  void Initialise();
};

}  // namespace views
