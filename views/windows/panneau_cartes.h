#pragma once
// The plan view's map panel (PanelCartes): the label "Cartes", the buttons
// ChoixImageBtn, ImagePlusBtn, ImageMoinsBtn, VisuImageBtn and the vertical
// opacity bar OpaciteBar (1 to 20).  It works on the network's maps through
// views::TCartesVues (ports_vues.h); with none installed every control is
// disabled.  The view redraws when asked (Redessine) and takes the keys
// back after a control (DessinActif).
#include <QWidget>
#include <functional>
#include <string>

#include "survey/reseau_tenu.h"

class QSlider;
class QToolButton;

namespace views {

class TCartesVues;

class TPanneauCartes : public QWidget {
  Q_OBJECT
 public:
  // reseau: the network of the view the panel is in.
  TPanneauCartes(survey::TReseauTenu reseau, QWidget* parent);

  // The view opens: maps shown, the current one made active, the controls
  // set.
  void InitCartes();
  // Makes map Num (-1: the current one) active and shown, the document
  // modified; the controls follow.
  void ActiveCarteVue(int Num);
  // A layout applied names its map (empty: the maps hidden).
  void MajCarteMep(const std::string& nom);

  void ChoixImageBtnClick();
  void ImagePlusBtnClick();
  void ImageMoinsBtnClick();
  void VisuImageBtnClick();
  void OpaciteBarChange(int position);

  QToolButton* ChoixImageBtn = nullptr;
  QToolButton* ImagePlusBtn = nullptr;
  QToolButton* ImageMoinsBtn = nullptr;
  QToolButton* VisuImageBtn = nullptr;
  QSlider* OpaciteBar = nullptr;

  std::function<void()> Redessine;
  std::function<void()> DessinActif;

 private:
  TCartesVues* Cartes() const;
  survey::TReseauTenu reseau_;
  // The buttons by map count, the bar at the active map's opacity.
  void MajBoutons();
  void MajOpacite();
  void Fin(bool redessine);
};

}  // namespace views
