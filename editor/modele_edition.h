#pragma once
// The drawing editor's editing model, without a window: the input mode, the
// element in progress (a display object out of its layer while it is
// edited, or a fill and its lines), snapping's state, the selection, and
// the operations that create an element with clicks, undo its last point,
// store it in the drawing (every point tied to its reference shot) or drop
// it; that select an element by a click or a frame, take it back for
// modification or give it its stored state again, move, insert, delete or
// join its vertices, cut a line in two, and delete the selection after the
// question (the platform's dialogs port).  It works on
// the view's model it is given (the layers, the snap points, the overlays
// of views/noyau_graphique.h) and on the element list it is given at the
// start of an editing; what the screen must show again and what is asked of
// the user go out through VueEdition, which the editor window implements
// and a test replaces with a recorder.  No Qt here.
#include <cstdint>
#include <memory>
#include <vector>

#include "editor/edition_cadres.h"
#include "editor/etats_edition.h"
#include "foundation/point_topo.h"

namespace drawing {
class TCalque;
class TDessinBasique;
class TDonneesEcart;
class TDessinDeplacable;
class TDessinLigne;
class TDessinRemplissage;
class TListeDonneesDessin;
class TObjetDessin;
class TObjetDonneesBasique;
class TObjetMotifdeBase;
class TPointDessin;
struct TypeTrait;
class TDonneesCoupe;
}  // namespace drawing
namespace survey {
class TVisee;
}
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

  // --- Selection and modification ----------------------------------------------------------------
  // The modes whose operations exist: frames of sections and offset parts
  // are selected only once theirs do.
  virtual bool ModeConstruit(TTypeDeSaisie mode) const = 0;
  // An offset part's transfer group is shown: it keeps the several
  // selected objects, and ends when none is left.
  virtual bool GroupeTransfertVisible() const = 0;
  virtual void AbandonTransfert() = 0;
  // A click that chose no single object: the frame or the several selected
  // objects go on (TModeleEdition::MajListeSelectes, and what an editor
  // adds to it).
  virtual void MajSelection() = 0;
  // A section frame or an offset-part frame selected: its own modification.
  virtual void ModifieCadre(drawing::TObjetDessin* cadre) = 0;
  // The frame under modification abandoned (AbandonModification): a section
  // frame leaves the modification display and takes back the values it had
  // when its modification started.
  virtual void AbandonneCadre() = 0;
  // A line that bounds fills selected: the choice between the line and its
  // fills is offered.
  virtual void ProposeChoixRemplissage() = 0;
  // The delete and abandon commands follow the selected object; all three
  // of delete, abandon and validate off once nothing is left selected.
  virtual void BoutonsSelection(bool actifs) = 0;
  virtual void SelectionFinie() = 0;
  // Several objects selected: validation ties them again.
  virtual void SelectionMultiple() = 0;
  // An element taken back: the tools of its mode; the fill's tools shown.
  virtual void PrepareModeDessin() = 0;
  virtual void MontreOutilsRemplissage() = 0;
  // Back to selecting: the mode's tools put away.
  virtual void RangeOutilsMode() = 0;
  // The controls vertex mode disables (true: enabled again).
  virtual void ActiveControles(bool actif) = 0;
  // A line cut: the cut tool raised.
  virtual void FinCoupeLigne() = 0;
  // A frame deleted after its own question; the selected frames deleted.
  virtual void SupprimeCadre(drawing::TObjetDessin* cadre) = 0;
  virtual void SupprimeCadresSelectes() = 0;
  // The drawing changed: it has to be saved.
  virtual void DessinModifie() = 0;

  // --- End of an editing ---------------------------------------------------------------------------
  // The editing in progress ended through the editor's one abandon (the
  // layers are about to be rebuilt): an element or fill under modification
  // takes its stored state again, a new one is dropped, a section frame
  // takes its values back.
  virtual void TermineEdition() = 0;
};

// The display class of the element taken back for modification.
enum class TClasseRectif : uint8_t { Aucune, Remplissage, TexteSurLigne, Texte, Symbole, Ligne };

// The snap a mode starts with: none, snapping (the circle at the snap
// radius) or the temporary snap (the first point only).
enum class TAccroche : int32_t { Aucune = 0, Sensi = 1, Temporaire = 2 };

// The fills of a line's layer that the line bounds.
std::vector<drawing::TDessinRemplissage*> RemplisProprio(const drawing::TDessinLigne& ligne);

class TModeleEdition {
 public:
  // The settings are the editor's (ContexteEditorWindows), or a test's;
  // the editing states are the model's own: an editor opened over another
  // (a section's, an offset part's) has its own, and leaves its opener's
  // as they were.  The model lets go of the layers' objects whenever the view's
  // model empties its layers (views::TNoyauGraphique::AvantVidageCalques).
  TModeleEdition(views::TNoyauVisuGraphique& noyau, VueEdition& vue, TReglagesEditeur& reglages);
  ~TModeleEdition();
  TModeleEdition(const TModeleEdition&) = delete;
  TModeleEdition& operator=(const TModeleEdition&) = delete;

  // The element list that the validations store into (the drawing's, or a
  // section's), kept until the editing ends; none: nothing is stored.
  void Commence(drawing::TListeDonneesDessin* donnees) { donnees_ = donnees; }
  drawing::TListeDonneesDessin* Donnees() const { return donnees_; }

  // --- Modes and tools ---------------------------------------------------------------------------
  // The drawing modes: lines, fills, symbols, texts and survey values.
  bool ModeDessin() const;
  // The mode being left: a drawing mode other than the survey values'
  // remembers its snap (snapping before the temporary snap).
  void QuitteAccroche(bool sensi, bool temporaire);
  // The snap the mode entered starts with: snapping when its button asks
  // for it, else in a drawing mode the one the last drawing mode ended
  // with, else none.
  TAccroche AccrocheDuMode(bool propre) const;
  // The pattern chosen in the mode becomes the last line or fill pattern
  // (a symbol is not one).
  void RetientMotif(drawing::TObjetMotifdeBase* motif);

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
  // The fill in progress, made in the odDessin layer with the current fill
  // pattern when there is none yet.
  drawing::TDessinRemplissage& CommenceRemplissage();
  // A fill is being built (or modified).
  bool RemplissageEnCours() const { return remplissageEnCours_; }
  // Nothing in progress follows the mouse, no fill is built, no line is
  // picked for one (a drawing shown anew).
  void AucuneSaisie();
  // The fill's line in progress finished, back in its layer.
  void FinitLigneRemplie();
  // A line taken out of the fill in progress and freed (or put aside when
  // it shows a stored element of a fill under modification).
  void EnleveLigneRemplie(drawing::TDessinLigne* ligne);

  // --- Validation, undo, abandon ---------------------------------------------------------------
  // The element (or fill) in progress finished and stored in the list, its
  // points tied: every stored element is complete before anything is
  // added, so an error on the way leaves the list as it was.  Nothing
  // without an element in progress.  The second half of a line cut is
  // stored after the line, in every fill the line bounds.
  void Valide();
  // The storing of Valide, on an element already finished.
  void ValideElement();
  // The last point of the element in progress undone; a movable object
  // unfixed (it follows the mouse again).  Not for a fill.
  void EffaceDernierPoint();
  // The element or fill in progress dropped (the view redrawn when asked);
  // what is under modification (ModifieExistant) takes its stored state
  // again instead (AbandonModification): its display object is never freed
  // here.
  void Abandonne(bool redessine = true);
  // The editing took back something stored (an element, a fill, a section
  // frame, an offset part's frame) rather than making a new element: its
  // abandon gives it its stored state again and never drops it.  The one
  // place where the editor tells the two apart.
  bool ModifieExistant() const { return etats_.EditionObjetExistant; }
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

  // --- Selection -----------------------------------------------------------------------------------
  // A selection click at the core's last clicked point: the selectable
  // object nearest within the snap radius becomes the selected one (a line
  // of fills first offers the line/fill choice); else the frame or the
  // several selected objects go on (VueEdition::MajSelection).
  void ClicSelection();
  // The same at a ground point, as ClicAuSol.
  void ClicSelectionAuSol(const foundation::TPointTopo& sol);
  // The objects of the shown kinds inside the core's closed frame added to
  // the several selected ones.
  void SelectionneParCadre();
  // A frame started or closed, or the clicked object added to the several
  // selected objects or taken out of them (a line with the fills it
  // bounds); one object left becomes the selected one.
  void MajListeSelectes();
  // An object made the selected one, as by a click on it.
  void SelectionneObjet(drawing::TObjetDessin* o);
  // The line/fill choice: the next of line, first fill, second fill, ...;
  // the one shown taken; nothing selected.
  void ChoixSuivant();
  void ValideChoix();
  void AbandonneChoix();
  // The selected object unselected, no line picked.
  void OublieSelection();

  // --- Modification ---------------------------------------------------------------------------------
  // The selected element back in the mode that made it, in progress, its
  // stored element untouched until the validation.
  void PrendPourModification();
  // The element under modification given back its stored state (a frame
  // through VueEdition::AbandonneCadre); back to selecting.
  void AbandonModification();
  // Back to selecting after a modification validated or abandoned.
  void RetourRectif();

  // --- Vertices (the positions in drawing units, foundation::PtTopoVersDessin) --------------------
  // Vertex mode on or off (the rubber line and the other controls off).
  void EntreModeSommets();
  void SortModeSommets();
  // A press on a vertex of the element under modification within the snap
  // radius: the left button takes it to move, another deletes it on the
  // release.
  void AppuiSommet(bool gauche, const foundation::TPoint& dessin);
  // The vertex taken follows the mouse.
  void GlisseSommet(const foundation::TPoint& dessin);
  // The release: the vertex deleted (a line keeps two), the vertex moved
  // (an end pressed and released where it was joins the nearest end of
  // another line), or, with nothing taken, a vertex inserted there.
  void RelacheSommet(bool gauche, const foundation::TPoint& dessin);
  // A vertex inserted at the position (on the nearest snap point within the
  // radius), in the segment of the foot of the perpendicular.
  void InsereSommet(const foundation::TPoint& dessin);

  // --- Line cut ---------------------------------------------------------------------------------------
  // The line under modification cut at the vertex (not an end) or the foot
  // of the perpendicular nearest the position within the snap radius: the
  // second half a new line of its layer, stored with the first once that one
  // is validated.
  void CoupeLigne(const foundation::TPoint& dessin);

  // --- Deletion -----------------------------------------------------------------------------------------
  // The selected object, or the several selected ones, deleted after the
  // question; a frame is left to its own question.  False when nothing
  // was asked.
  bool DemandeSuppression();
  // The several selected objects deleted (a fill with its own lines, a line
  // taken out of the fills it bounds).
  void SupprimeSelection();
  // What a deletion leaves: no selection, no element in progress, the snap
  // points made again, the drawing modified.
  void FinSuppression();

  // --- The editing and the layers ------------------------------------------------------------------
  // Something is edited that a rebuilding of the layers would orphan: an
  // element or fill in progress or under modification, a section frame
  // under modification, a line cut pending, vertex mode, an offset part
  // under modification.
  bool EditionEnCours() const;
  // The layers' objects are about to go (a regeneration, the layers
  // emptied): the editing in progress ends through the editor's abandon
  // (VueEdition::TermineEdition), then nothing of the model points into the
  // layers any more: no selected object, no line picked.
  void LibereCalques();

  // --- The editing states ---------------------------------------------------------------------------
  // The states the editor's operations share (TEtatsEdition) change only
  // through these transitions, which the windows call; they read them here.
  const TEtatsEdition& Etats() const { return etats_; }
  // The sections' and the offset parts' editing.
  const TEditionCoupe& Coupe() const { return coupe_; }
  const TEditionEcart& Ecart() const { return ecart_; }
  // An editor starts: nothing held, no vertex mode, no line cut pending, no
  // section awaited, no section frame or handle, no offset part under
  // modification, no line or shot being chosen, the double click free.
  void DebuteEdition();
  // Something stored is held for modification (an element taken back, an
  // offset part's frame); a section frame is also under its own
  // modification (a click ties it to another shot, Ctrl offers its handles).
  void TientExistant();
  void TientCadreCoupe();
  // What was held let go, the editing going on (an offset part's drawing
  // being chosen to move into it).
  void LacheExistant();
  // The editing ended (validated, abandoned, deleted, the editor closed,
  // Esc): nothing held, no section frame under modification, the cut tool
  // raised, the double click free, no section frame's values kept, and no
  // offset part under modification: the part, its scratch settings and its
  // shots chosen again forgotten.
  // The one end of every editing.
  void FinEdition();
  // A section point awaited on the shots (section mode), or no longer.
  void AttendCoupe(bool attendue);
  // A frame under the mouse reopened in its own editor (its release is its
  // own), or no longer.
  void RouvreCadre(bool enCours);
  // The values of the section whose frame is under modification, kept: its
  // abandon gives them back (RendCadreCoupe).  Taken when the modification
  // starts, and again at its validation so that its end leaves it as it is.
  void RetientCadreCoupe(const drawing::TDonneesCoupe& coupe);
  // The section given back the values kept; false, and the section left
  // alone, when it has them already or when none are kept (the editing
  // ended forgets them).
  bool RendCadreCoupe(drawing::TDonneesCoupe& coupe) const;
  // An offset part's frame held for modification, its group open: the
  // scratch settings and the shots chosen again start as the part's own.
  void TientCadreEcart(drawing::TDonneesEcart& ecart);
  // The scratch settings of the part under modification changed (nothing
  // without one): its coefficient, its frame shown or not, its frame's line
  // style and margin.
  void ChangeCoeffEcart(double coeff);
  void ChangeCadreEcart(bool cadre);
  void ChangeTraitCadreEcart(const drawing::TypeTrait& trait);
  void ChangeMargeEcart(int32_t marge);
  // The shots chosen again for the part under modification (in cave order).
  void ChoisitViseesEcart(std::vector<survey::TVisee*> visees);
  // The modification validated: the part takes the scratch settings and the
  // shots chosen again; the part, or none.  The editing goes on until its end.
  drawing::TDonneesEcart* ValideCadreEcart();
  // The editor edits an offset part, its own editor (set when it opens).
  void EditeUnePartie(bool partie);
  // Existing lines picked into the fill in progress (its line choice
  // tool), or its lines drawn: only in the fill mode, nothing picked in
  // another.
  void ChoisitLignes(bool choix);
  bool SelectPoly() const { return selectPoly_; }
  // Shots being chosen (an offset part's, the reference shots: the modes
  // tsEcart and tsAxe, and the shots of a part under modification chosen
  // again), or no longer.
  void ChoisitVisees(bool choix);
  bool SelectionAxeActive() const { return selectionAxeActive_; }
  // The tools of an editing: the line cut's tool down or up; the double
  // click blocked (a section frame tied to another shot); the section
  // frame's handles offered (Ctrl held), one of them taken at its drawing
  // position and let go; a text of an SVG transfer being validated.
  void OutilCoupe(bool actif);
  void BloqueDoubleClic();
  void OffrePoignees(bool offertes);
  void PrendPoignee(int poignee, const foundation::TPoint& position);
  void LachePoignee();
  void TexteSVG(bool enCours);

  // --- State ---------------------------------------------------------------------------------------
  TTypeDeSaisie TypeDeSaisie = TTypeDeSaisie::tsAucun;
  // The element in progress is a movable object (symbol, text).
  bool SaisieDeplace = false;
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
  // The selected object and the line picked in a fill (not owned).
  drawing::TObjetDessin* ObjetDessinSelecte = nullptr;
  drawing::TObjetDessin* LigneSelectee = nullptr;
  // The selected line bounds at least one fill.
  bool UnObjetRempliSelecte = false;
  // The selection click takes the nearest object whatever its distance
  // (an element searched by its number).
  bool SelectParNum = false;
  // The directions of shots are being chosen (tsInverse).
  bool InverseTopo = false;
  // The snap the last drawing mode ended with, taken again by the next.
  TAccroche DerAccroche = TAccroche::Temporaire;
  // Every shot takes the points tied (none chosen in tsAxe, or the chosen
  // ones set aside while the points of the selection are tied again).
  bool ToutesAccrochables = true;
  // The pattern of the last line or fill mode (not owned).
  drawing::TObjetMotifdeBase* DerMotifEnCours = nullptr;
  TClasseRectif ClassObjetRectif = TClasseRectif::Aucune;
  // The layer of the element taken for modification (a new style may send
  // it to another until the modification is validated).
  drawing::TCalque* CalqueRectif = nullptr;

 private:
  void ValideObjet();
  void ValideRemplissage();
  // The mouse pressed, clicked and released at the ground point's pixel in
  // the core, the action run at the click.
  void ClicSourisAuSol(const foundation::TPointTopo& sol, void (TModeleEdition::*action)());
  void SuiteSelection();
  void ModifieRemplissage();
  void AbandonModificationRemplissage();
  void JointExtremite();
  std::unique_ptr<drawing::TObjetDonneesBasique> PrepareLigneCoupee();
  void AjouteLigneCoupee(std::unique_ptr<drawing::TObjetDonneesBasique> element,
                         const std::vector<drawing::TDessinRemplissage*>& remplis);
  void SupprimeUnObjet(drawing::TObjetDessin* o);
  void SupprimeRemplissage(drawing::TDessinRemplissage* rempli);

  views::TNoyauVisuGraphique& noyau_;
  VueEdition& vue_;
  TReglagesEditeur& reglages_;
  TEtatsEdition etats_;
  TEditionCoupe coupe_;
  TEditionEcart ecart_;
  bool remplissageEnCours_ = false;
  bool selectPoly_ = false;
  bool selectionAxeActive_ = false;
  drawing::TListeDonneesDessin* donnees_ = nullptr;
};

}  // namespace editor
