#pragma once
// The gallery-creation window (TFicheSelectGal, form-type code 17, the
// cave's name + " création de galeries"): the plan of the active cave alone,
// each gallery in its own colour (views/analyse_boucles.h, pens of width 3).
// A click on a station shows its information ("Informations sur le point");
// elsewhere it selects the nearest shot and the run of shots of its gallery
// that follows it (the cave's MarqueVisees, kept to the shot's gallery);
// CreeGalBtn turns the selection into a new gallery (the cave's
// IndividualiseGalerie, which asks its name), AbandonBtn drops it.
// CoupeBtn cuts a loop for a while so that the selection stops there: a
// click on a loop station redirects its arriving shot to a substitute
// "name (Bis)" (marked by a loop marker), held by the window's guard
// (views/coupes_reseau.h); a station that closes no loop says "il n'y a pas
// de boucle sur ce tronçon".  Releasing CoupeBtn, a gallery created and
// closing the window undo the cut, and closing leaves the network as it was
// but for the galleries created.  The spin ValeurAccroche sets the pick
// radius to its position / 100 (shown in AccrocheEdit).  CaviteModifiee
// tells the caller that a gallery was created.
#include <array>
#include <optional>

#include "drawing/objet_trait.h"
#include "foundation/transformation_vue.h"
#include "views/coupes_reseau.h"
#include "views/windows/fiche_visu_graphique.h"

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace views {

class TFicheSelectGal : public TFicheVisuGraphique {
  Q_OBJECT
 public:
  // The window's model: the cave view whose hooks are the window's.
  using Modele = ModeleOutilReseau<TFicheSelectGal>;

  explicit TFicheSelectGal(survey::TReseauTenu reseau, QWidget* parent = nullptr);
  ~TFicheSelectGal() override;

  QPushButton* CreeGalBtn = nullptr;
  QPushButton* AbandonBtn = nullptr;
  QToolButton* CoupeBtn = nullptr;
  QSpinBox* ValeurAccroche = nullptr;
  QLineEdit* AccrocheEdit = nullptr;
  std::array<drawing::TObjetTrait, 10> MotifVisuGal;
  survey::TVisee* ViseeSelectee = nullptr;
  bool CaviteModifiee = false;
  // The loop cut, when one is in force.
  GardeCoupes Coupes;

  bool CoupeViseeActif() const { return !Coupes.Vide(); }
  survey::TPointSpeleo* PointVirtuel() const;
  survey::TVisee* ViseeDeCoupe() const;

  // The model's hooks.
  int iTypeFiche();
  // The plan of the active cave alone, the splay stations selectable, the
  // pick radius 0.5 m.
  void InitDessin();
  void Initialise();
  // The objects again, with the galleries' colours.
  void ReGenereDessin();
  void BaseDessinClick() override;

  // The run of the shot's gallery from the shot on, selected.
  void SelectionneVisee(survey::TVisee& v);
  // The loop cut at a station (a cut in force is undone first).
  void CoupeBoucle(survey::TPointSpeleo& station);
  void CoupeBtnClick();
  void CreeGalBtnClick();
  void AbandonBtnClick();
  void ValeurAccrocheChanging(int position);

  // Closing undoes the cut and computes the network again.
  void done(int r) override;

 private:
  void GenereDessinGaleries();
  void DefaitCoupe();
  std::optional<foundation::GardeTypeDessin> typeDessin_;
};

}  // namespace views
