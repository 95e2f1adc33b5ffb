#pragma once
// The drawing editor's editing model, without a window: the input mode, the
// element in progress (a display object out of its layer while it is
// edited, or a fill and its lines), snapping's state, and the operations
// that create an element with clicks, undo its last point, store it in the
// drawing (every point tied to its reference shot) or drop it.  It works on
// the view's model it is given (the layers, the snap points, the overlays
// of views/noyau_graphique.h) and on the element list it is given at the
// start of an editing; what the screen must show again and what is asked of
// the user go out through VueEdition, which the editor window implements
// and a test replaces with a recorder.  No Qt here.
#include <cstdint>
#include <memory>
#include <vector>

#include "editor/etats_edition.h"
#include "foundation/point_topo.h"

namespace drawing {
class TCalque;
class TDessinBasique;
class TDessinDeplacable;
class TDessinLigne;
class TDessinRemplissage;
class TListeDonneesDessin;
class TObjetDessin;
class TObjetDonneesBasique;
class TObjetMotifdeBase;
class TPointDessin;
}  // namespace drawing
namespace views {
class TNoyauVisuGraphique;
}

namespace editor {

// What the editing asks of the screen and of the user.
class VueEdition {
 public:
  virtual ~VueEdition() = default;
  // The input buttons' enabled states follow the element in progress.
  virtual void GereBoutons() = 0;
  // A drawing point tied to its reference shot (its ground position from
  // its drawing position).  May throw a runtime error: the validation then
  // stores nothing.
  virtual void RattachePoint(drawing::TPointDessin& point) = 0;
  // The temporary snap is chosen: it serves the first point only.
  virtual bool AccrocheTemporaire() const = 0;
  // A survey-information text has no text yet: its kind and station are
  // asked (the menu of the survey values).
  virtual void ChoisitPointInfoTopo() = 0;
};

// The fills of a line's layer that the line bounds.
std::vector<drawing::TDessinRemplissage*> RemplisProprio(const drawing::TDessinLigne& ligne);

class TModeleEdition {
 public:
  // The settings and states are the editor's (ContexteEditorWindows), or a
  // test's.
  TModeleEdition(views::TNoyauVisuGraphique& noyau, VueEdition& vue, TReglagesEditeur& reglages,
                 TEtatsEdition& etats);
  ~TModeleEdition();
  TModeleEdition(const TModeleEdition&) = delete;
  TModeleEdition& operator=(const TModeleEdition&) = delete;

  // The element list that the validations store into (the drawing's, or a
  // section's), kept until the editing ends; none: nothing is stored.
  void Commence(drawing::TListeDonneesDessin* donnees) { donnees_ = donnees; }
  drawing::TListeDonneesDessin* Donnees() const { return donnees_; }

  // --- Creation ----------------------------------------------------------------------------------
  // The element of the mode, in progress, out of its layer; a fill starts
  // with its first line.  Nothing in a mode that makes no element.
  void CreeObjet();
  // A click of a drawing mode at the core's last clicked point (snapped to
  // the nearest snap point within the radius): the first creates the
  // element, the next add its points (two clicks at one place make one) or
  // fix the movable object where the mouse put it.
  void Clic();
  // The same, at a ground point: the mouse pressed, clicked and released
  // at its pixel in the core, as the paint box gives it.
  void ClicAuSol(const foundation::TPointTopo& sol);
  // The movable object in progress (symbol, text), or none.
  drawing::TDessinDeplacable* ObjetDeplacable() const;
  // The element in progress drawn over the cached drawing, or the view
  // repainted.
  void RedessineObjetEnCours();

  // Snapping on (at LastSensibilite, the circle shown) or off.
  void ActiveAccroche(bool actif);

  // --- Fills -------------------------------------------------------------------------------------
  // The fill's line in progress finished, back in its layer.
  void FinitLigneRemplie();
  // A line taken out of the fill in progress and freed (or put aside when
  // it shows a stored element of a fill under modification).
  void EnleveLigneRemplie(drawing::TDessinLigne* ligne);

  // --- Validation, undo, abandon ---------------------------------------------------------------
  // The element (or fill) in progress finished and stored in the list, its
  // points tied: every stored element is complete before anything is
  // added, so an error on the way leaves the list as it was.  Nothing
  // without an element in progress.
  void Valide();
  // The storing of Valide, on an element already finished.
  void ValideElement();
  // The last point of the element in progress undone; a movable object
  // unfixed (it follows the mouse again).  Not for a fill.
  void EffaceDernierPoint();
  // The element or fill in progress dropped (the view redrawn when asked).
  void Abandonne(bool redessine = true);
  // No element in progress any more (its objects dealt with by the caller).
  void OublieEnCours();
  // The stored points of a display object, tied to the survey.
  void AjoutePointsLies(const drawing::TDessinBasique& objet, drawing::TObjetDonneesBasique& element);
  // The points of the display object, tied, in place of the element's.
  void RemplacePointsLies(const drawing::TDessinBasique& objet, drawing::TObjetDonneesBasique& element);
  // The stored element's attributes from its display object (string, font
  // and flags of a text, symbol, line style).
  void DonneAttributs(drawing::TDessinBasique& objet, drawing::TObjetDonneesBasique& element);
  // The clicked point moved onto the nearest snap point within the radius
  // (the last of equally near ones); unchanged without one.
  void AccrocheAuCompo();

  // --- State ---------------------------------------------------------------------------------------
  TTypeDeSaisie TypeDeSaisie = TTypeDeSaisie::tsAucun;
  // The element in progress is a movable object (symbol, text).
  bool SaisieDeplace = false;
  bool RemplissageEnCours = false;
  // Existing lines are picked into the fill in progress.
  bool SelectPoly = false;
  // Snapping chosen, and its radius in metres.
  bool SensiActive = false;
  double LastSensibilite = 0;
  // The layer that receives the element in progress.
  drawing::TCalque* CalqueDessin = nullptr;
  // The display object in progress (a line of the fill in a fill), out of
  // its layer while it is edited; its stored element once validated.
  drawing::TDessinBasique* NouvelObjetDessin = nullptr;
  drawing::TObjetDonneesBasique* NouvelObjetDonnees = nullptr;
  // The fill in progress, in the odDessin layer.
  drawing::TDessinRemplissage* NouvelObjetRempli = nullptr;
  // The lines of the fill under modification as they were, in their order
  // (not owned).
  std::vector<drawing::TDessinLigne*> LignesARestaurer;
  // Lines of a fill under modification that have a stored element, taken
  // out of their layer and kept until the modification ends.
  std::vector<std::unique_ptr<drawing::TObjetDessin>> LignesSorties;
  // A click at a drawing position of its own (key F), not the pixel's.
  bool PointForce = false;
  foundation::TPoint PointForceVal;

 private:
  void ValideObjet();
  void ValideRemplissage();

  views::TNoyauVisuGraphique& noyau_;
  VueEdition& vue_;
  TReglagesEditeur& reglages_;
  TEtatsEdition& etats_;
  drawing::TListeDonneesDessin* donnees_ = nullptr;
};

}  // namespace editor
