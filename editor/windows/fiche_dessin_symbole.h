#pragma once
// The symbol editor windows: a graphic window showing a symbol's elements
// over a grid of 10 symbol units (one symbol unit is one metre of the view),
// where the user creates polylines, circles and arcs point by point with
// snapping, edits their points and styles, and names the symbol.
//
// The window edits a working copy of the library entry; OK writes the copy
// into the entry, "Annuler" leaves the entry as it was (after the question
// "Le ... a été modifié. Voulez-vous abandonner les modifications ?" when
// something changed).  For the window's life the current drawing kind is the
// plan, the font scale 1000 and the grid step 10.
//
// TFicheDessinSymboleBase (form-type code 13) holds the drawing and the
// controls common to every kind; TFicheDessinSymbole adds the fixed size and
// direction of symbols and surface symbols; TFicheDessinFlecheN edits north
// arrows.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/contexte_dessin.h"
#include "foundation/point_topo.h"
#include "foundation/transformation_vue.h"
#include "views/windows/fiche_graphique.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QToolButton;

namespace drawing {
class TDefSymbole;
class tElementSymbole;
class tListeMtf;
class TDessinLigne;
class TDessinTexte;
class TFontObjetType;
}  // namespace drawing

namespace views {
class TCadreCouleur;
}

namespace editor {

class TImageNotes;
class TListeNotes;

class TFicheDessinSymboleBase : public views::TFicheGraphique {
  Q_OBJECT
 public:
  // The window's model: the plain view whose hooks and handlers are the
  // window's (the derived windows' when they take them over).
  class Modele : public views::ModeleSouris<views::TNoyauGraphique, TFicheDessinSymboleBase> {
   public:
    using ModeleSouris::ModeleSouris;
    int iTypeFiche() override { return f_.iTypeFiche(); }
    void InitDessin() override { f_.InitDessin(); }
  };

  // The window on the library entry; the entry is changed only by OK.
  TFicheDessinSymboleBase(survey::TReseauTenu reseau, QWidget* parent, drawing::TDefSymbole& symbole);
  ~TFicheDessinSymboleBase() override;

  // Form type 13: grid, elements, snap points, markers and templates shown.
  int iTypeFiche();
  // Loading: the view's extent, the grid, the elements and their points.
  virtual void InitDessin();

  void BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) override;
  void BaseDessinMouseMove(EtatTouches t, int32_t x, int32_t y) override;
  void BaseDessinMouseUp(Bouton b, EtatTouches t, int32_t x, int32_t y) override;
  void BaseDessinClick() override;

  // The drawing keys without modifiers: Enter validates, Backspace deletes
  // the last point, Escape (also with Ctrl held, in point mode) ends every
  // editing (TermineEdition), Delete
  // deletes the edited element, "F" closes the polyline being traced; true
  // when the key was used.
  bool ToucheSaisie(int touche);
  // The element in progress or taken back abandoned (in point mode too), a
  // template waiting for its clicks cancelled, a recalibration stopped;
  // false when none was under way.
  bool TermineEdition();
  // Ctrl pressed or released while an element is edited: point mode.
  virtual void ModePoints(bool actif);

  // The snapped position of a paint-box pixel, in symbol units: the nearest
  // element point within the snap radius when snapping is on, then each
  // coordinate rounded to a multiple of 10 when the magnet is on.
  foundation::TPointTopo PointAccroche(int32_t x, int32_t y) const;
  // The snap radius in symbol units: a few pixels at the view's scale.
  double RayonSymbole() const;

  // Entry panel.
  virtual void ValideElement();
  void EffaceDernierPoint();
  virtual void AbandonneElement();
  virtual void SupprimeElement();
  // The style controls into the element in progress.
  void StyleVersElement();
  // OK: the element in progress abandoned, the name taken, the extremities
  // computed, the copy written into the entry; false when a control refuses.
  virtual bool FermeBtnClick();
  // "Pour changer la désignation du symbole".
  void ChangeDesignation();
  // The import buttons: another symbol of the entry's library, or of a
  // pattern file or another document chosen in the file dialog (a document
  // read through the pattern port that sets the open document aside).
  void ImporteBibliothequeClick();
  void ImporteFichierClick();
  // The pattern chooser on the symbols, north arrows and surface symbols of
  // a library that have a drawing, the edited entry left out; the chosen
  // one's elements replace the symbol's.  True when one was chosen.
  bool ImporteDe(const drawing::tListeMtf& bibliotheque);

  // Templates ("Modèles"): the image chosen, its two points picked in the
  // calibration window, then the two clicks on the drawing that receive
  // them; pressed again while placing, the placing is cancelled.
  void AjouteModeleClick();
  void ModeleVisibleClick();
  // The previous or next template shown (loaded when needed).
  void ChangeModele(int sens);
  void SupprimeModeleClick();
  void SupprimeTousModelesClick();
  // "recale le modèle affiché": four clicks (ground, image, ground, image);
  // a new template of the same file is then made from them and appended.
  void RecaleModeleClick();
  // The shown template's opacity from the track bar: p x 255 / 20, rounded
  // (SVG images stay opaque).
  void OpaciteChange(int p);
  // The shown template, none without.
  TImageNotes* ModeleAffiche() const;
  // The template list of every symbol editor.
  TListeNotes& ImagesModeles();

  // The library entry and the working copy the window edits.
  drawing::TDefSymbole* Entree;
  drawing::TDefSymbole* UnSymbole;
  std::unique_ptr<drawing::tElementSymbole> ElementEnCours;
  // The north-arrow text shown (owned by the layer odDessin), none without.
  drawing::TDessinTexte* TexteEnCours = nullptr;
  // The element being edited (hidden while its copy is), -1 for none.
  int IndexRectif = -1;
  int CreerCourbe = -1;  // -1 polyline, 0 circle, 1 arc
  bool DebutRectif = false;
  bool BougerPoint = false;
  bool DeplacePt = false;
  bool SupprimePt = false;
  int iPtCapture = -1;
  bool UneModifFiche = false;
  // The singular kind word ("symbole" ...).
  std::string MotGenre;

  QLineEdit* DesignEdit = nullptr;
  QLabel* DesignLabel = nullptr;
  QPushButton* DesignBtn = nullptr;
  QGroupBox* CreerGroupe = nullptr;
  QToolButton* LineaireBtn = nullptr;
  QToolButton* CercleBtn = nullptr;
  QToolButton* ArcBtn = nullptr;
  QCheckBox* RempliBox = nullptr;
  QGroupBox* TraitGroupe = nullptr;
  QComboBox* StyleBox = nullptr;
  QSpinBox* EpaisseurUD = nullptr;
  views::TCadreCouleur* CouleurTrait = nullptr;
  QComboBox* TypeTraitBox = nullptr;
  QGroupBox* RemplissageGroupe = nullptr;
  views::TCadreCouleur* CouleurRemplissage = nullptr;
  QComboBox* TypeRemplissageBox = nullptr;
  QWidget* PanelSaisie = nullptr;
  QPushButton* ValidBtn = nullptr;
  QPushButton* EffacePtBtn = nullptr;
  QPushButton* AbandonBtn = nullptr;
  QPushButton* SupprimeBtn = nullptr;
  QToolButton* AccrocheBtn = nullptr;
  QToolButton* MagnetBtn = nullptr;
  QGroupBox* ModelesGroupe = nullptr;
  QCheckBox* ModeleVisibleBox = nullptr;
  QPushButton* ModelePrecedentBtn = nullptr;
  QPushButton* ModeleSuivantBtn = nullptr;
  QPushButton* AjouteModeleBtn = nullptr;
  QPushButton* SupprimeModeleBtn = nullptr;
  QPushButton* SupprimeTousModelesBtn = nullptr;
  QSlider* OpaciteBar = nullptr;
  QPushButton* RecaleModeleBtn = nullptr;
  // The template being placed and the clicks made (0 or 1).
  bool CaleNoteActif = false;
  int PointsCales = 0;
  // The recalibration under way and its clicks so far.
  bool RecalEnCours = false;
  std::vector<foundation::TPointTopo> RecalPts;
  QPushButton* ImporteBtn = nullptr;
  QPushButton* ImporteFichierBtn = nullptr;
  QPushButton* FermeBtn = nullptr;
  QPushButton* AnnulerBtn = nullptr;
  QLabel* BarreEtat = nullptr;

 protected:
  // The right-hand column of controls, for the derived windows' groups.
  QWidget* PanelDroit = nullptr;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* objet, QEvent* e) override;
  // Closing without OK after a change asks first; No keeps the window open.
  void done(int r) override;
  // The buttons and panels after a change of state.
  virtual void MAJBoutons();
  // The layers rebuilt from the working copy and the element in progress.
  void ReconstruitDessin();
  // Redraws when the paint box has its size.
  void Redessine();
  // Starts editing element i: its copy in progress, the original hidden.
  void DebuteRectif(int i);
  // Ends the edit or the tracing (the edited element shown again).
  void TermineElement();
  bool EnCours() const { return ElementEnCours != nullptr; }

 private:
  // The display object of an element.
  static std::unique_ptr<drawing::TDessinLigne> LigneElement(const drawing::tElementSymbole& e);
  void ControlesDepuisStyle(const drawing::tElementSymbole& e);
  void AppuieCreation(QToolButton* b);
  int ElementSousCurseur(int32_t x, int32_t y);
  foundation::TPointTopo PointEcran(int32_t x, int32_t y) const;
  // Inserts a point at the foot of the perpendicular from the click.
  void InserePointPerp(int32_t x, int32_t y);
  // A click while a template is placed; true when it was one of its points.
  bool ClicCalage();
  void MAJModeles();

  std::unique_ptr<drawing::TDefSymbole> copie_;
  foundation::GardeTypeDessin typeDessin_{foundation::TTypeDeDessin::tddPlani};
  int32_t SauveEchelleFontes = 0;
  drawing::GardeValeur<double> pasQuadrillage_;
  // The display objects of the elements, in element order (nullptr for the
  // hidden one), and of the element in progress.
  std::vector<drawing::TObjetDessin*> affichages_;
  drawing::TObjetDessin* affichageEnCours_ = nullptr;
  bool controlesEnCours_ = false;
  bool modePoints_ = false;
  bool fermeture_ = false;
};

class TFicheDessinSymbole : public TFicheDessinSymboleBase {
  Q_OBJECT
 public:
  TFicheDessinSymbole(survey::TReseauTenu reseau, QWidget* parent, drawing::TDefSymbole& symbole);

  // Adds the size: a size that is not a number is refused with "la taille
  // doit être un nombre"; 0 is no fixed size (-1).
  bool FermeBtnClick() override;

  QGroupBox* TaillePanel = nullptr;
  QCheckBox* TailleFixeBox = nullptr;
  QLineEdit* TailleEdit = nullptr;
  QCheckBox* DirFixeBox = nullptr;

 protected:
  void MAJBoutons() override;
};

// North arrows: the elements and the arrow's text ("Nord magnétique"),
// placed with the mouse and written in the editor's font.
class TFicheDessinFlecheN : public TFicheDessinSymboleBase {
  Q_OBJECT
 public:
  TFicheDessinFlecheN(survey::TReseauTenu reseau, QWidget* parent, drawing::TDefSymbole& symbole);
  ~TFicheDessinFlecheN() override;

  void InitDessin() override;
  // A click places the text that follows the mouse, or picks the text.
  void BaseDessinClick() override;
  // With the text edited: its points, text, font and flag into the symbol.
  void ValideElement() override;
  void AbandonneElement() override;
  void SupprimeElement() override;
  // Ctrl while the text is edited asks for a new text.
  void ModePoints(bool actif) override;
  // "Nord magnétique": asks the text and starts placing it at the mouse.
  void NordMagnetiqueClick();
  // The text group into the editor's font; a size that is not a positive
  // whole number is refused and the first size selected.
  void ChangeFonte();

  std::unique_ptr<drawing::TFontObjetType> FonteParDefaut;
  bool EditTexte = false;

  QPushButton* NordMagBtn = nullptr;
  QGroupBox* TexteGroupe = nullptr;
  QComboBox* PoliceBox = nullptr;
  QComboBox* TailleBox = nullptr;
  views::TCadreCouleur* CouleurTexte = nullptr;
  QCheckBox* GrasBox = nullptr;
  QCheckBox* ItaliqueBox = nullptr;

 protected:
  void MAJBoutons() override;

 private:
  // The text object made, shown and followed by the mouse (or fixed).
  void CreeTexte(const std::string& texte, bool fixe);
  void FinEditTexte();
  bool controles_ = false;
  // The points of the edited text before its edit.
  std::vector<foundation::TPoint> pointsAvant_;
};

// Opens the kind's window modal on a symbol, north arrow or surface symbol,
// over the network given (whose active cave keeps the window's display
// memory); true on OK.
bool EditeSymbole(survey::TReseauTenu reseau, drawing::TDefSymbole& symbole);
// Installs EditeSymbole behind the pattern editors (at start-up); reseau
// gives the open document's network when a window opens.
void InstalleEditeursSymboles(std::function<survey::TReseauTenu()> reseau);

}  // namespace editor
