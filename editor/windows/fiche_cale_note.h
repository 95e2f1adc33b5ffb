#pragma once
// The image calibration windows: the image alone, one view unit per image
// pixel (counted from the left edge and the bottom row, Y upwards), where the
// user clicks the calibration points.
//
// TFicheCaleNote ("Ajout d'une  image en fond de plan") takes two points:
// the clicked pixels (BiPoints) and the ground points under them
// (PointsSurDessin), each marked by a point marker in the layer odCompos.
// TFicheCaleRaster ("Calage d'une image") takes any number of points of a
// scanned map into its raster calibration (CalageTmp), each marked by a
// numbered calibration marker; validating opens the point table and closes
// the window only when the table closes with OK.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/point_topo.h"
#include "views/windows/fiche_graphique.h"

class QPushButton;

namespace editor {

class TCalageRaster;

class TFicheCaleNote : public views::TFicheGraphique {
  Q_OBJECT
 public:
  // The window's model: the plain view whose hooks are the window's (the
  // derived windows' when they take them over).
  class Modele : public views::TNoyauGraphique {
   public:
    Modele(TFicheCaleNote& f, survey::TReseauTenu reseau) : views::TNoyauGraphique(std::move(reseau)), f_(f) {}
    int iTypeFiche() override { return f_.iTypeFiche(); }
    void BaseDessinClick() override { f_.BaseDessinClick(); }

   private:
    TFicheCaleNote& f_;
  };

  // Loads the image into the window's background and fits the view to it
  // (no file name: no image).
  TFicheCaleNote(survey::TReseauTenu reseau, QWidget* parent, const std::string& NomFichier);
  ~TFicheCaleNote() override;

  // Form type 12: the markers, the drawing and the background shown.
  virtual int iTypeFiche();
  // A left click adds a point while fewer than two are set.
  void BaseDessinClick() override;
  // ARBtn from one point, ValidBtn from two.
  virtual void MAJBtn();
  virtual void ARBtnClick();
  virtual void ValidBtnClick();
  virtual void AnnuleBtnClick();

  std::array<foundation::TPoint, 2> BiPoints{};
  std::array<foundation::TPointTopo, 2> PointsSurDessin{};
  int8_t PtActif = -1;

  QWidget* PanelCalage = nullptr;
  QPushButton* ARBtn = nullptr;
  QPushButton* ValidBtn = nullptr;
  QPushButton* AnnuleBtn = nullptr;

 protected:
  // Until the first point, the view follows the paint box's size: the whole
  // image shown (set when there is one).
  bool AjusteAuRedimensionnement = false;
  bool eventFilter(QObject* objet, QEvent* e) override;
  // The image pixel under the mouse at the last press.
  foundation::TPoint PixelSouris() const;
  // Redraws when the paint box has its size.
  void Redessine();
};

class TFicheCaleRaster : public TFicheCaleNote {
  Q_OBJECT
 public:
  // The network's system and zone are those of the point table.
  TFicheCaleRaster(survey::TReseauTenu reseau, QWidget* parent, const std::string& NomFichier,
                   const std::string& projReseau = "", int32_t fuseauReseau = -1);
  ~TFicheCaleRaster() override;

  // A left click adds an image point and its numbered marker; no limit.
  void BaseDessinClick() override;
  void MAJBtn() override;
  void ARBtnClick() override;
  // The point table on CalageTmp; the window closes only on its OK.
  void ValidBtnClick() override;
  void AnnuleBtnClick() override;

  std::unique_ptr<TCalageRaster> CalageTmp;

 private:
  std::string projReseau_;
  int32_t fuseauReseau_;
};

}  // namespace editor
