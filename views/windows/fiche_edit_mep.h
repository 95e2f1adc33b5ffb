#pragma once
// The layout editor: the modal window in which the items of one page layout
// (title blocks, north arrow, scale bar, vertical scales, images, legend,
// header and footer, white masks) are arranged over the preview of the
// layout's first page, shown as a page (views/noyau_page.h: fitted when it
// opens and by "[ ]", its edge shown, kept in sight by the zooms).
// TFicheEditMEP is the plan editor, TFicheEditMEPAlti the elevation editor
// (no north arrow, vertical scales instead).  The title-block editor offers
// the document's surveyors.
//
// Made through TFicheGraphique::Cree<TFicheEditMEP>(network, pageSet, parent) and
// shown by Execute; the page set's edited layout (EditionMep) is the layout
// edited.  The item dialogs are reached through the views' ports
// (views/ports_vues.h); the title-block editor, the legend dialog and the
// north-arrow chooser through the members below, which a test may replace.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "views/noyau_page.h"
#include "views/windows/fiche_graphique.h"

class QLineEdit;
class QLabel;

namespace drawing {
class TSymbole;
}

namespace views {

class TMiseEnPage;
class TMiseEnPageSemis;
class TPageSemis;
class TObjetDessinMEP;
class TDessinMasqueMep;
class TCartouche;
class TMotifsMep;

class TFicheEditMEP : public TFicheGraphique {
  Q_OBJECT
 public:
  // The window's model: the page view whose form kind, building and mouse
  // and wheel handlers are the window's.
  class Modele : public ModeleSouris<TNoyauPage, TFicheEditMEP> {
   public:
    using ModeleSouris::ModeleSouris;
    int iTypeFiche() override { return f_.iTypeFiche(); }
    void InitDessin() override { f_.InitDessin(); }
    void BaseDessinDblClick() override { f_.BaseDessinDblClick(); }
    void FormMouseWheel(bool enAvant, int32_t x, int32_t y) override { f_.FormMouseWheel(enAvant, x, y); }
  };

  TFicheEditMEP(survey::TReseauTenu reseau, TMiseEnPageSemis& AMiseEnPage, QWidget* parent = nullptr);
  ~TFicheEditMEP() override;

  // The window's own model.
  Modele& Noyau() const { return static_cast<Modele&>(TFicheGraphique::Noyau()); }

  QLineEdit* EditDesign = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* AnnuleBtn = nullptr;
  QToolButton* EnTeteBtn = nullptr;
  QToolButton* PiedPageBtn = nullptr;
  QToolButton* ImageFleches = nullptr;
  QWidget* PanelMep = nullptr;
  QToolButton* CartoucheBtn = nullptr;
  QToolButton* FlecheBtn = nullptr;
  QToolButton* EchelleBtn = nullptr;
  QToolButton* EchelleVBtn = nullptr;
  QToolButton* EffaceBtn = nullptr;
  QToolButton* RasterBtn = nullptr;
  QToolButton* ListeMotifsBtn = nullptr;
  QToolButton* MasquesBtn = nullptr;
  QWidget* PanelMasques = nullptr;
  QToolButton* MasquePlusBtn = nullptr;
  QToolButton* MasqueMoinsBtn = nullptr;
  QToolButton* FinMasquesBtn = nullptr;

  // The dialogs the editor opens itself; the real ones by default.
  // The title-block editor on a block's lines; true on OK.
  std::function<bool(std::vector<std::string>& lignes)> EditeurCartouche;
  // The legend dialog on the layout's legend; true on OK.
  std::function<bool(TMotifsMep& motifs)> EditeurListeMotifs;
  // The north-arrow chooser on the built-in arrows followed by the
  // library's; the chosen one, none on Cancel.
  std::function<drawing::TSymbole*(const std::vector<drawing::TSymbole*>& fleches)> ChoixFleche;

  std::unique_ptr<platform::Canvas> BmpApercu;
  bool ModeEditMasque = false;
  TDessinMasqueMep* MasqueActif = nullptr;
  double XCoefRastToReel = 1;
  TMiseEnPageSemis& MiseEnPageSemis;
  TMiseEnPage* LaMiseEnPage = nullptr;
  TPageSemis* LaPage = nullptr;
  TObjetDessinMEP* NouvelObjetDessin = nullptr;
  TObjetDessinMEP* ObjetSelecte = nullptr;
  bool DeplaceEnCours = false;
  bool Effacer = false;
  bool Capturer = false;

  int iTypeFiche();
  void InitDessin();

  void InitFiche();
  void MAJBtns();
  // The background := a copy of BmpApercu with the masks filled in white.
  void AppliqueMasques();
  // The object in NouvelObjetDessin placed at the mouse, following it.
  void CreeNouvelObjetDessin();
  // Cancels a placement or a drag; true when one was in progress.
  bool Annulation();
  void FinDeplacement();
  // An item put down or resized past the sheet's edge is brought back whole
  // onto it (masks, clipped to the frame, stay where they are put).
  void RameneSurFeuille(TObjetDessinMEP& o);
  // The object under the mouse in the current layer (ObjetSelecte).
  void ChercheObjetSousCurseur();
  // Erases ObjetSelecte, asking first when Confirmer.
  void EffaceObjet(bool Confirmer);

  void CartoucheBtnClick();
  void FlecheBtnClick();
  // The year of the arrow when its symbol has a "_"; false only when
  // cancelled.
  bool ChoixAnneeFleche();
  void ImageFlechesClick();
  void EchelleBtnClick();
  bool ChoixLongueurEchelle();
  virtual void EchelleVBtnClick() {}
  void RasterBtnClick();
  void ListeMotifsBtnClick();
  void EffaceBtnClick();
  void EditTetePiedClick(bool enTete);
  void MasquesBtnClick();
  void ChargeMasques();
  void ActiveMasque(TDessinMasqueMep* masque);
  void MasquePlusBtnClick();
  void MasqueMoinsBtnClick();
  void FinMasquesBtnClick();

  bool EditeCartouche();
  bool ModifieEchelle();
  bool EditeRaster();
  bool EditeListeMotifs();
  // The vertical-scale dialog on the selected scale (elevation editor).
  virtual bool RectifEchelleV() { return false; }

  void BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) override;
  void BaseDessinMouseMove(EtatTouches t, int32_t x, int32_t y) override;
  void BaseDessinMouseUp(Bouton b, EtatTouches t, int32_t x, int32_t y) override;
  void BaseDessinClick() override;
  void BaseDessinDblClick() override;
  void FormMouseWheel(bool enAvant, int32_t x, int32_t y) override;
  // Ctrl down: the vertical scales show their end zones; up: they hide them
  // and a wheel resize ends.
  void CtrlBaisse();
  void CtrlRelache();

  // The close logic: true when the window may close with that result
  // (OK becomes Cancel when nothing changed).
  bool FormCloseQuery(int& resultat);

 protected:
  void done(int r) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  bool eventFilter(QObject* objet, QEvent* e) override;
  // The vertical scales' working values from the page.
  void RempliEchelleV(TObjetDessinMEP& o);
  // Places a display object of an item at its stored origin in a layer.
  TObjetDessinMEP* AjouteObjetMep(std::unique_ptr<TObjetDessinMEP> o, drawing::TypeObjetDessin calque);
  void MontreFlecheCourante();
  void FinRedimMolette();
  // The frame of the page on the preview (pixels), normalised.
  platform::Rect CadrePage() const;
  bool Alti_ = false;

 private:
  struct Gardes;
  std::unique_ptr<Gardes> gardes_;
  bool vueInitiale_ = false;
  bool ctrlMolette_ = false;
};

class TFicheEditMEPAlti : public TFicheEditMEP {
  Q_OBJECT
 public:
  TFicheEditMEPAlti(survey::TReseauTenu reseau, TMiseEnPageSemis& AMiseEnPage, QWidget* parent = nullptr);

  void EchelleVBtnClick() override;
  bool RectifEchelleV() override;
};

// Installs the editor as the views' port EditeurMiseEnPage (the plan or
// elevation editor after the current drawing kind) and its item dialogs as
// the ports it calls.
void InstalleEditeurMiseEnPage();

}  // namespace views
