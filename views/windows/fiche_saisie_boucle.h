#pragma once
// The junction window (TFicheSaisieBoucle, "Gestion des jonctions", form-type
// code 11): the plan of the network with a loop marker (TPointBoucle) at the
// mean point of every loop.  "Cree une jonction" (CreeBoucleBtn) asks for two
// stations that are the same place: the first is marked and a rubber line
// follows the mouse from it; a second station that is another one and joined
// to it by no shot links them (each takes the other as associated loop
// station when it has none), then the network is computed again under the
// wait window "Calculs en cours ..." and the markers follow.  "Supprime une
// jonction" (SupprBoucleBtn) asks for a station of a junction: the loop one of
// whose branches arrives there is marked for removal and, after "Voulez-vous
// supprimer la jonction sélectionnée ?", every branch end loses its
// associated loop station and the network is computed again.  Each mode shows
// its status in MessageBar; each button leaves the other's mode first.
// ModifBouclages tells the caller that the loops were changed.  The window
// shows the plan whatever the current drawing kind, which comes back when it
// closes.
#include <optional>

#include "foundation/transformation_vue.h"
#include "views/windows/fiche_visu_graphique.h"

class QLabel;

namespace drawing {
class TPointBoucle;
}

namespace views {

class TFicheSaisieBoucle : public TFicheVisuGraphique {
  Q_OBJECT
 public:
  // The window's model: the cave view whose hooks are the window's.
  using Modele = ModeleOutilReseau<TFicheSaisieBoucle>;

  explicit TFicheSaisieBoucle(survey::TReseauTenu reseau, QWidget* parent = nullptr);
  ~TFicheSaisieBoucle() override;

  QToolButton* CreeBoucleBtn = nullptr;
  QToolButton* SupprBoucleBtn = nullptr;
  QLabel* MessageBar = nullptr;

  bool CreationBoucle = false;
  bool SupprimeBoucle = false;
  bool UnSaisi = false;
  survey::TPointSpeleo* Point1 = nullptr;
  survey::TPointSpeleo* Point2 = nullptr;
  bool ModifBouclages = false;

  // The model's hooks.
  int iTypeFiche();
  // The plan; then the cave window's own.
  void InitDessin();
  // The cave window's construction, then the loop markers.
  void Initialise();
  // The objects again with the loop markers.
  void ReGenereDessin();
  // The click, then the station it picks in the current mode.
  void BaseDessinClick() override;

  void CreeBoucleBtnClick();
  void SupprBoucleBtnClick();

 private:
  void AjouteMarquesBoucles();
  // Leaves creation mode: the rubber line and the first station's marker go.
  void FinCreation();
  void FinSuppression();
  void ChoisitPoint(survey::TPointSpeleo& p);
  void ChoisitJonction(survey::TPointSpeleo& p);
  // The network computed again under the wait window, the drawing rebuilt.
  void Recalcule();
  std::optional<foundation::GardeTypeDessin> typeDessin_;
  drawing::TObjetDessin* marquePoint1_ = nullptr;
};

}  // namespace views
