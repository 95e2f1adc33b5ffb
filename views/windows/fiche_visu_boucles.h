#pragma once
// The loop-analysis window (TFicheVisuBoucles, form-type code 22, "Analyse
// des écarts de fermeture des boucles des cheminements"): the survey axes of
// the active cave with, over them, each run of shots of one adjustment chain
// (pen width 12) and of one loop (width 5) in the colour of its number
// (views/analyse_boucles.h), and beside them the misclosure list ListeEcarts,
// each row in its chain's or loop's colour.
//
// Three modes cut the network for a while to see the effect: CoupeCompensBtn
// cuts the adjustment chains at the clicked station (every shot of every
// cave at it but one, the station's arriving shot when it has one, goes to a
// substitute of its own: a station left without shots would leave its
// cave), CoupeBoucleBtn cuts the loop at the nearest shot that carries a
// loop correction (its target goes to a substitute), SupprCoupeBtn removes
// the cut whose line (from the real station to its substitute) is nearest to
// the click.  Each change is followed by the stations rebuilt, the network
// computed again and the drawing and list rebuilt.  The cuts are held by the
// window's guard (views/coupes_reseau.h): closing the window, or destroying
// it in any way, leaves the network as it was.  The station-number button
// shows or hides the stations' names.
#include <array>
#include <memory>
#include <optional>

#include "drawing/objet_trait.h"
#include "foundation/transformation_vue.h"
#include "views/coupes_reseau.h"
#include "views/windows/fiche_visu_graphique.h"

class QListWidget;

namespace views {

class TFicheVisuBoucles : public TFicheVisuGraphique {
  Q_OBJECT
 public:
  // The window's model: the cave view whose hooks are the window's.
  using Modele = ModeleOutilReseau<TFicheVisuBoucles>;

  explicit TFicheVisuBoucles(survey::TReseauTenu reseau, QWidget* parent = nullptr);
  ~TFicheVisuBoucles() override;

  QToolButton* CoupeCompensBtn = nullptr;
  QToolButton* CoupeBoucleBtn = nullptr;
  QToolButton* SupprCoupeBtn = nullptr;
  QToolButton* NumPointsBtn = nullptr;
  QListWidget* ListeEcarts = nullptr;
  bool NumVisibles = false;
  std::array<drawing::TObjetTrait, 10> MotifVisuCompens;
  std::array<drawing::TObjetTrait, 10> MotifVisuBoucles;
  // The cuts in force, undone when the window goes.
  GardeCoupes ListeDuoPts;

  // The model's hooks.
  int iTypeFiche();
  // The plan of the active cave alone, its survey axes only, the splay
  // stations selectable, a pick radius of 0.5 m.
  void InitDessin();
  void Initialise();
  // The objects again, with the chains, loops and cuts.
  void ReGenereDessin();
  // The click, then the cut or removal of the mode pressed.
  void BaseDessinClick() override;

  // The mode buttons: each one pressed releases the others.
  void ChoisitMode(QToolButton* bouton);
  void NumPointsBtnClick();
  // The cuts at a station, on a shot, and the removal of the cut nearest to
  // a ground point; each computes the network again when it changed it.
  void CoupeCompens(survey::TPointSpeleo& station);
  void CoupeBoucle(survey::TVisee& visee);
  void SupprimeCoupe(const foundation::TPointTopo& sol);
  // The rows of the list made again from the network.
  void RemplitListeEcarts();

  // Closing undoes every cut and computes the network again.
  void done(int r) override;

 private:
  void GenereChaines();
  void ApresCoupe();
  std::optional<foundation::GardeTypeDessin> typeDessin_;
  drawing::TObjetTrait motifCoupe_;
};

}  // namespace views
