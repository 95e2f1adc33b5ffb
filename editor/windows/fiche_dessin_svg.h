#pragma once
// The SVG drawing window (TFicheDessinSVG, "Intégration d'un Dessin SVG"),
// opened by the drawing editor over the survey of the active cave.  It
// manages the SVG drawings of the annexes in use (ListeSVGCourante and its
// active index SVGActifCourant): adds one with its calibration window then
// two clicks on the survey, recalibrates the active one by four clicks into
// a new drawing of the same file, steps through them, shows or hides and
// deletes them.  Strokes or texts of the drawing shown are selected (a
// click, "M" for every stroke of the same style and width, a frame) and
// copied into the window's cave drawing layers with a document line style
// or font chosen in the transfer dialogs; ObjetsTransferes lists the copies
// for the editor, which takes them in when the window closes with Yes.
// The window holds its cave view (Modele), whose hooks are the window's.
#include <QToolButton>
#include <memory>
#include <vector>

#include "foundation/point_topo.h"
#include "views/windows/fiche_visu_graphique.h"

class QLabel;

namespace drawing {
class TFontObjetType;
class TMotifSVG;
class TObjetDessin;
}  // namespace drawing

namespace editor {

class TDessinSVG;

class TFicheDessinSVG : public views::TFicheVisuGraphique {
  Q_OBJECT
 public:
  // The window's model: the cave view whose hooks and handlers are the
  // window's.
  class Modele : public views::TNoyauVisuGraphique {
   public:
    Modele(TFicheDessinSVG& f, survey::TReseauTenu reseau) : views::TNoyauVisuGraphique(std::move(reseau)), f_(f) {}
    void Initialise() override { f_.Initialise(); }
    int iTypeFiche() override { return f_.iTypeFiche(); }
    void InitDessin() override { f_.InitDessin(); }
    void SelectDessinParCadre() override { f_.SelectDessinParCadre(); }
    void BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) override {
      f_.BaseDessinMouseDown(b, t, x, y);
    }
    void BaseDessinClick() override { f_.BaseDessinClick(); }

   private:
    TFicheDessinSVG& f_;
  };

  explicit TFicheDessinSVG(survey::TReseauTenu reseau, QWidget* parent = nullptr);
  ~TFicheDessinSVG() override;

  Modele& Noyau() const;

  // Made through TFicheGraphique::Cree: the network's objects, then the
  // active SVG drawing shown, the snap radius 1 m, the gallery outlines
  // hidden and the survey points shown.
  void Initialise();
  // Form type 15.
  int iTypeFiche();
  // One cave; no text mode, no addition, no transfer yet.
  void InitDessin();

  // --- The SVG drawings --------------------------------------------------------------------------
  // The active drawing shown (or the layer emptied), the buttons' states,
  // the view redrawn.
  void AfficheSVGActif();
  void MajBoutons();
  TDessinSVG* SVGActif() const;
  void SVGVisibleBtnClick();
  void SVGPrecedBtnClick();
  void SVGSuivBtnClick();
  // With the button: a new drawing (file, calibration window, then the
  // survey clicks), or the one being added dropped; without: a survey click.
  void AjoutSVGBtnClick(QObject* Sender);
  // With the button: the recalibration switched; without: one of its clicks.
  void RecalSVGBtnClick(QObject* Sender);
  void SupprSVGBtnClick();
  void SupprTousBtnClick();

  // --- Selection and transfer ------------------------------------------------------------------
  void BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) override;
  void BaseDessinClick() override;
  // "M" (and the end of a frame): only the strokes of the SVG layer with
  // the line-style entry and pen width of the first one selected stay
  // selected, over the whole layer or the objects the frame meets.
  void SelectMotifBtnClick(QObject* Sender);
  void SelectDessinParCadre();
  void DeselectButnClick();
  void SelectModeClick(bool textes);
  void TransfertBtnClick();

  bool CaleSVGActif = false;
  std::unique_ptr<drawing::TMotifSVG> MotifTransfert;
  drawing::TFontObjetType* FonteTransfert = nullptr;  // not owned
  bool UneModifSVG = false;
  std::vector<foundation::TPointTopo> RecalPts;
  bool RecalEnCours = false;
  bool SelecText = false;
  // A drawing was added, recalibrated or deleted: the annexes changed.
  bool ListeModifiee = false;
  // The objects the transfers added to odDessin, odHabillage and odTexte,
  // in their order (owned by their layers).
  std::vector<drawing::TObjetDessin*> ObjetsTransferes;

  QLabel* StatusBar1 = nullptr;
  QToolButton *SelectMotifBtn = nullptr, *DeselectButn = nullptr, *TransfertBtn = nullptr;
  QToolButton *SVGVisibleBtn = nullptr, *SVGPrecedBtn = nullptr, *SVGSuivBtn = nullptr, *AjoutSVGBtn = nullptr,
              *SupprSVGBtn = nullptr, *SupprTousBtn = nullptr, *RecalSVGBtn = nullptr;
  QToolButton *SelectTraitBtn = nullptr, *SelectTextBtn = nullptr;

 protected:
  // Closing asks, after a transfer, whether to incorporate the drawing
  // (Yes/No/Cancel); Cancel keeps the window open.
  void done(int r) override;

 private:
  void FixeStatut(const char* s);
  // The SVG buttons but the one of the mode under way put away (false) or
  // back.
  void ModeCalage(bool actif);
  void EnleveMarques();
  bool CalqueSVGAffiche() const;
  // Stroke objects matching the first selected one among these.
  void GardeSemblables(const std::vector<drawing::TObjetDessin*>& candidats);
  bool TransfereObjet(drawing::TObjetDessin& o);
  Bouton bouton_ = Bouton::Gauche;
  bool fermeture_ = false;
};

}  // namespace editor
