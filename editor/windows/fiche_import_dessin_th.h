#pragma once
// The preview of a Therion scrap before it joins the edited drawing
// (TFicheImportDessinTh): the scrap's elements and its stations (red,
// named) over the survey stations given by the caller.  When it is first
// shown the scrap is calibrated automatically on the stations of the same
// names; "Incorporer" closes with 1, "Abandon" with 2.
#include <QToolButton>
#include <vector>

#include "foundation/point_topo.h"
#include "views/windows/fiche_graphique.h"

class QShowEvent;

namespace survey {
class TPointSpeleo;
}

namespace editor {

class TListeDonneesTH2;

class TFicheImportDessinTh : public views::TFicheGraphique {
  Q_OBJECT
 public:
  // The window's model: the plain view whose hooks are the window's.
  class Modele : public views::TNoyauGraphique {
   public:
    Modele(TFicheImportDessinTh& f, survey::TReseauTenu reseau) : views::TNoyauGraphique(std::move(reseau)), f_(f) {}
    int iTypeFiche() override { return f_.iTypeFiche(); }
    void InitDessin() override { f_.InitDessin(); }

   private:
    TFicheImportDessinTh& f_;
  };

  // Made through TFicheGraphique::Cree; the scrap is not owned.
  TFicheImportDessinTh(survey::TReseauTenu reseau, QWidget* parent, TListeDonneesTH2* vDessin);
  ~TFicheImportDessinTh() override;

  // Form type 23: odCompos, odPtLever, odDessinSVG.
  int iTypeFiche();
  // The scrap's display objects, the whole scrap in view.
  void InitDessin();
  // The automatic calibration: when it fits, every element and station
  // moves, the scrap's layers are built again over the survey stations
  // (odPtLever) and the view frames them; otherwise nothing changes.  Runs
  // once, when the window is first shown.
  void FormShow();
  void IncorporeBtnClick();
  void AbandonBtnClick();

  TListeDonneesTH2* UnDessinTh2 = nullptr;  // not owned
  // The survey stations to match, given by the caller (not owned).
  std::vector<survey::TPointSpeleo*> ListePointsTopo;
  // The similarity of the last calibration (HelmertOK when it fitted).
  foundation::THelmert Calage;

  QWidget* Panel1 = nullptr;
  QToolButton *CalageManuBtn = nullptr, *IncorporeBtn = nullptr, *AbandonBtn = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // The scrap's extent becomes the view's and the view frames it.
  void CadreScrap();
  bool montree_ = false;
};

}  // namespace editor
