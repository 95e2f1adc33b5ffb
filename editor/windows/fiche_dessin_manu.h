#pragma once
// The drawing editor window (TFicheDessinManu), never shown alone: one stored
// drawing of the active cave edited over its computed survey, on the cave
// graphic window of views/windows.  It holds the input modes and their
// buttons, the mode switch, the click and double-click dispatch, the
// keyboard table, the snap radius, the grid, the scale and pattern-library
// buttons, the help panel, saving and closing, and the creation of
// elements with the mouse (fiche_dessin_manu_saisie.cpp): the pattern box,
// snapping, each drawing mode's clicks, validation into the stored drawing,
// undo and abandon; the selection and modification of elements
// (fiche_dessin_manu_rectif.cpp): the selection click, the fill/line choice,
// the frame and multiple selections, an element taken back into the mode
// that made it, vertex mode (Ctrl held), the line cut, deletion, points
// tied again to the survey and the reference shots (tsAxe); the cross
// sections (fiche_dessin_manu_coupe.cpp): section mode, a new section at a
// click on a shot or from a sketch section, the section editor opened on
// it, its frame modified, dragged and deleted; the offset parts
// (fiche_dessin_manu_ecart.cpp): their creation from chosen shots, their
// modification group, the transfers of drawing into them, their editor and
// watermark window; the backgrounds (fiche_dessin_manu_notes.cpp); the
// imports and hidden tools (fiche_dessin_manu_imports.cpp).
//
// Built in two phases: the constructor makes the widgets, init() runs the
// construction steps (the drawing chosen from the process-wide drawing kind,
// the display memory, InitDessin, then FormCreate) with the derived window's
// own virtual functions.  Lance builds, shows modally and frees a window.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QToolButton>

#include "editor/modele_edition.h"
#include "foundation/point_topo.h"
#include "platform/dialogs.h"
#include "views/windows/fiche_visu_graphique.h"

class QCheckBox;
class QBoxLayout;
class QComboBox;
class QGroupBox;
class QSlider;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSpinBox;
class QWidget;

namespace drawing {
class TCalque;
class TDessinBasique;
class TDessinDeplacable;
class TDessinLigne;
class TDessinRemplissage;
class TDonneesCoupe;
class TDonneesDessinBasique;
class TDonneesEcart;
class TListeDonneesDessin;
class TListeMotifsBase;
class tListeMtf;
class TObjetDessin;
class TObjetDonneesBasique;
class TObjetMotifdeBase;
class TPointDessin;
}
namespace survey {
class TReseau;
class TVisee;
}

namespace editor {

class GardeAnnexes;
class TConfig;
class TFicheImportDessinTh;
class TListeFDP;
class TFicheDessinSVG;
class TImportDessinAutre;
class TListeNotes;

// A mode button with its mode, its status prompt and whether entering the
// mode switches snapping on.
struct TBtnSaisie {
  QToolButton* UnBouton = nullptr;
  TTypeDeSaisie tsBtn = TTypeDeSaisie::tsAucun;
  std::string UnTexte;
  bool UneAccroche = false;
};

// The modal results of the editor's windows and dialogs.
inline constexpr int mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7;

// The 26 lines of the help panel.
extern const char* const LignesAide[26];

class TFicheDessinManu : public views::TFicheVisuGraphique, public VueEdition {
  Q_OBJECT
 public:
  // The window's model: the cave view whose hooks and mouse handlers are
  // the editor's (each runs the window's, the most derived one).
  class NoyauEditeur : public views::ModeleSouris<views::TNoyauVisuGraphique, TFicheDessinManu> {
   public:
    using ModeleSouris::ModeleSouris;
    // The zoom a section editor keeps after building its view.
    using TNoyauVisuGraphique::ZoomeApresGeneration;
    int iTypeFiche() override { return f_.iTypeFiche(); }
    void InitDessin() override { f_.InitDessin(); }
    void ReGenereDessin() override { f_.ReGenereDessin(); }
    void ReGenereCompos(bool redessine) override { f_.ReGenereCompos(redessine); }
    void DeSelectDessin() override { f_.DeSelectDessin(); }
    void SelectDessinParCadre() override { f_.SelectDessinParCadre(); }
    void BaseDessinDblClick() override { f_.BaseDessinDblClick(); }
    void FormMouseWheel(bool enAvant, int32_t x, int32_t y) override { f_.FormMouseWheel(enAvant, x, y); }
    void FormClose() override { f_.FormClose(); }
  };

  explicit TFicheDessinManu(survey::TReseauTenu reseau, QWidget* parent = nullptr);
  ~TFicheDessinManu() override;

  // The typed model.
  NoyauEditeur& Noyau() const { return static_cast<NoyauEditeur&>(TFicheVisuGraphique::Noyau()); }

  // The construction steps, the display memory and InitDessin, FormCreate.
  virtual void init();
  // Builds a window of class F on the process-wide drawing kind, the
  // network given computed for it (views::CalculePourVue), shows it
  // maximised and modal, frees it; the modal result.
  template <class F>
  static int Lance(survey::TReseauTenu reseau, QWidget* parent) {
    auto f = std::make_unique<F>(std::move(reseau), parent);
    views::CalculePourVue(f->Noyau().Reseau());
    f->init();
    return f->Execute();
  }

  // --- Construction ------------------------------------------------------------------------------
  // The model's hooks, run by its forwarding overrides.
  virtual int iTypeFiche();
  virtual void InitDessin();
  virtual void FormCreate();
  // The stored drawing chosen by the process-wide drawing kind: the active
  // cave's elevation or plan (a section editor sets LeDessinUtile first).
  virtual drawing::TDonneesDessinBasique* DessinChoisi();
  // The element list edited: the drawing's (a section editor's: the section).
  virtual drawing::TListeDonneesDessin* LesDonneesDessin() const;

  // --- Modes -------------------------------------------------------------------------------------
  // Sender: a mode button, the window itself (every button raised, no
  // mode) or none (the previous mode again).
  virtual void TypeSaisieClick(QObject* Sender);
  void PrepareModeDessin() override;
  bool ModeDessin() const;

  // --- Mouse and keyboard ------------------------------------------------------------------------
  void BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) override;
  void BaseDessinMouseMove(EtatTouches t, int32_t x, int32_t y) override;
  void BaseDessinMouseUp(Bouton b, EtatTouches t, int32_t x, int32_t y) override;
  void BaseDessinClick() override;
  void BaseDessinDblClick() override;
  void FormMouseWheel(bool enAvant, int32_t x, int32_t y) override;
  // The model's closing (a derived editor adds its own).
  void FormClose() override;
  // The rows of the keyboard table in order; true when the key was used.
  bool FormKeyDownEditeur(int key, Qt::KeyboardModifiers m);
  void FormKeyUpEditeur(int key);

  // --- Snap ----------------------------------------------------------------------------------------
  void SensiBoxChange(int index);
  void SensiActiveBtnClick();
  void ComposTopoBtnClick();
  void AfficheSensibilite();

  // --- Saving and closing --------------------------------------------------------------------------
  void GereSauveBtn();
  void SauveBtnOK();
  virtual void SauveBtnClick();
  virtual void EffaceObjetsDessin();
  virtual void ReGenereDessin();
  // The model's snap points (a section editor adds its outline).
  virtual void ReGenereCompos(bool redessine);
  // Never refuses: an element in progress is abandoned, the drawing purged.
  virtual void FormCloseQuery();

  // --- Grid, scales, patterns, help ------------------------------------------------------------
  virtual void CarroyageBtnClick();
  void PasQuadrilBoxChange(int index);
  void ClicQuadrillage();
  void EchelleFontesBtnClick(QObject* Sender);
  void EchelleCoupeBtnClick(QObject* Sender);
  void MajVisuEchelleBtn();
  void VisuEchelleBtnClick();
  // The screen's horizontal logical dots per inch (a test may force it).
  virtual double PointsParPouce() const;
  void MotifsBtnClick(QObject* Sender);
  void AideBtnClick();

  // --- Creation of elements -----------------------------------------------------------------------
  // The modes whose operations exist: the drawing modes, selection, the
  // sections, the offset parts and the reference shots (an editor may take
  // some away or add its own); the buttons of the others stay disabled and
  // their keys do nothing.
  bool ModeConstruit(TTypeDeSaisie mode) const override;
  // The pattern box of the mode: imgMotif (line styles, fills, symbols) with
  // the current pattern's preview, or editNomFonte (texts) with the font of
  // the text being placed; then, on a drawing without a scale, the scale
  // dialog, and every mode left when the scale stays undefined.
  virtual void InitMotifBox();
  // The pattern chooser on the mode's list (key A), on the fonts in the
  // text modes.
  void imgMotifClick();
  void editNomFonteClick();
  // Down: the menu of the survey values; up: the mode left.
  virtual void InfoTopoBtnClick();
  // The survey value of that menu item (0 relative altitude, 1 absolute
  // altitude, 2 distance from the entrance, 3 station name), then the mode.
  void mnuInfoTopoClick(int index);
  // The drawing click of the modes (the first creates the element).
  virtual void ClicDessin();
  // With SelectPolyBtn down: the line of the drawing under the click goes
  // into the fill, or out of it.
  virtual void ClicSelectPoly();
  // The clicked point moved onto the nearest snap point (odCompos) within
  // the snap radius, the last of equally near ones; unchanged without one.
  void AccrocheAuCompo() { Modele.AccrocheAuCompo(); }
  // The element in progress stored in the drawing, its points tied to the
  // survey (Enter).
  virtual void ValidBtnClick();
  // The last point undone (Backspace).
  virtual void EffaceBtnClick();
  // The element or fill in progress dropped; the mode prepared again unless
  // the sender is FermerBtn.
  virtual void AbandonBtnClick(QObject* Sender);
  // --- The one end of an editing ---
  // Something is edited that a command must end first: what the editing
  // model edits (Modele.EditionEnCours), an offset part's modification, the
  // line/fill choice, a background's calibration.
  bool EditionEnCours() const;
  // The editing ended through the abandon, AbandonBtnClick with FermerBtn
  // (an existing element takes its stored state again, a new one is
  // dropped, a section frame takes its values back, the offset part's
  // groups close, several selected objects are unselected; the mode is not
  // prepared again); the line/fill choice dropped.  Every end of an editing
  // comes here: the mode switch, the frames' validation and deletion and the
  // offset part's commands end theirs through it too.
  void AbandonneEdition();
  // Run first by every command that rebuilds the layers, opens a window over
  // the editor or changes the element list, by the closing and before the
  // layers are emptied, and by Esc: AbandonneEdition, then a calibration
  // cancelled (the new background waiting for its points goes).
  void TermineEdition() override;
  // The fill's tools: a new line, the line finished, existing lines picked.
  void NouvelleLigneBtnClick();
  void ValidLigneBtnClick();
  void SelectPolyBtnClick();
  // A drawing point tied to its reference shot: its ground position from
  // its drawing position, the shots the drawing accepts (every one, or
  // those chosen in tsAxe), the nearest shot end.
  virtual void RattachePoint2Visee(drawing::TPointDessin& APtDessin);
  // The enabled states of the input buttons after every step.
  void GereBoutons() override;
  // The editing model's questions: a point tied (RattachePoint2Visee), the
  // temporary snap (AccrocheTmpBtn), the survey value's menu.
  void RattachePoint(drawing::TPointDessin& point) override { RattachePoint2Visee(point); }
  bool AccrocheTemporaire() const override;
  void ChoisitPointInfoTopo() override { ChoixPointInfoTopo(); }
  // Key F: a click at the line's first point; key D: one snapped click at
  // the mouse.
  virtual void FermeLigne();
  virtual void ClicAccroche();
  // Ctrl+Enter: the text dialog on the text in progress.
  virtual void OuvreTexteEnCours();
  // Key A.
  virtual void ChoixMotif();
  // A left click at a paint-box pixel, as the mouse gives it (press,
  // click, release).
  void SimuleClic(int32_t x, int32_t y);
  // The movable object in progress turned or resized, then redrawn; a
  // resized text takes another font.
  virtual void TourneObjet(bool sens);
  virtual void DimensionneObjet(bool agrandit);

  // --- Selection and modification (fiche_dessin_manu_rectif.cpp) -------------------------------
  // A left click in tsRectif with no element under modification: the
  // selectable object nearest within the snap radius becomes the selected
  // one (a line of a fill first offers the fill/line choice), else the
  // multiple selection runs.
  virtual void ClicSelection();
  // The selected object unselected, the multiple selection emptied; the
  // delete, abandon and validate buttons disabled.
  virtual void DeSelectDessin();
  // The frames of the layers whose frames can be modified are selected too.
  virtual void SelectDessinParCadre();
  // A frame started or closed, or the clicked object added to the several
  // selected objects or taken out of them; one object left becomes the
  // selected object.
  void MajSelection() override;
  // The fill/line choice: the next of line, first fill, second fill, ...;
  // the one shown taken; nothing selected.
  void ChangeSelectBtnClick();
  void ValidSelectBtnClick();
  void AbandonSelectBtnClick();
  // An object made the selected one, as by a click on it.
  void SelectionneObjet(drawing::TObjetDessin* o);
  // The selected element back in the mode that made it, in progress.
  void PrendPourModification();
  // What the editing model shows of the selection and modification: the
  // frame's own modification, the line/fill choice, the selection's
  // buttons, the fill's tools, the mode's tools put away, the cut tool
  // raised, the save button.
  void ModifieCadre(drawing::TObjetDessin* cadre) override;
  void ProposeChoixRemplissage() override;
  void BoutonsSelection(bool actifs) override;
  void SelectionFinie() override;
  void SelectionMultiple() override;
  void MontreOutilsRemplissage() override;
  void RangeOutilsMode() override;
  void FinCoupeLigne() override;
  void DessinModifie() override;
  // Ctrl pressed and released during a modification with the rubber line.
  virtual void EntreModeSommets();
  void SortModeSommets();
  // The controls vertex mode disables (true: enabled again).
  void ActiveControles(bool actif) override;
  // The cut tool down or up; a click with it down cuts the line in progress.
  void CouperLigneBtnClick();
  virtual void ClicCoupeLigne();
  // The selected object, or every selected object, deleted after the
  // question (Delete).
  virtual void PoubelButonClick();
  // Every point of the selected elements tied again to its reference shot.
  void RattacheObjets2Visee();
  // tsAxe: the shots chosen become the only ones that take points; none
  // chosen: every shot takes them.
  virtual void MajChoixVisees();
  virtual void DeSelectAxeBtnClick();
  // The splay shots of the drawing's shots drawn again, when it has some.
  void RedessineViseesHabi();

  // --- Hooks of the sections and offset parts ---------------------------------------------------
  // The transfer group of an offset part is shown.
  bool GroupeTransfertVisible() const override;
  void AbandonTransfert() override;
  // A section frame or an offset-part frame selected for modification (a
  // section frame: its values kept for the abandon; a click ties it to
  // another shot; with Ctrl its handles move).
  virtual void ModifieCadreCoupe(drawing::TObjetDessin* o);
  virtual void ModifieCadreEcart(drawing::TObjetDessin* o);
  // A frame deleted after its own question; the selected frames deleted.
  void SupprimeCadre(drawing::TObjetDessin* o) override;
  void SupprimeCadresSelectes() override;
  // A selected section frame looks its reference shot up again.
  virtual void RattacheCadreCoupe(drawing::TObjetDessin* o);

  // --- Cross sections (fiche_dessin_manu_coupe.cpp) -----------------------------------------------
  // Section mode: the drawing's scale first when it has none (the mode left
  // when it stays undefined), then a section point awaited on the shots.
  virtual void CoupeBtnClick();
  // A section point awaited on the shots (only they are selectable).
  void AttendPointDeCoupe();
  // A click while a section point is awaited: a new section at the foot of
  // the perpendicular on the nearest shot within the snap radius.
  virtual void ClicNouvelleCoupe();
  // A double click on a sketch section while a section point is awaited.
  virtual void CoupeDepuisCroquis();
  // A double click in tsRectif: the section under the mouse in the section
  // editor, else the offset part under the mouse in its editor.
  virtual void OuvreCoupeSousSouris();
  // The section's outline, gallery and splay points, then the section
  // editor; a validated section is kept and displayed, another freed; the
  // section mode again either way.
  void OuvreNouvelleCoupe(std::unique_ptr<drawing::TDonneesCoupe> coupe);
  // An existing section in the section editor; abandoned, it takes back the
  // copy made at its opening.
  void ReouvreCoupe(drawing::TDonneesCoupe& coupe);
  // The section editor shown modally on the section; its result (mrOk when
  // validated).  A test may drive the editor itself.
  virtual int EditeCoupe(drawing::TDonneesCoupe& coupe);
  // The section's display objects made again from its data.
  void ReconstruitCoupe(drawing::TDonneesCoupe& coupe);
  // The section point at the foot of the perpendicular from the last clicked
  // point on the shot, tied to its shot.
  void PlacePointDeCoupe(drawing::TDonneesCoupe& coupe, const survey::TVisee& visee);
  // A click during a frame's modification ties the section to the nearest
  // shot; Enter validates the modification (the values it has now are kept,
  // then the editing ends as an abandon would), Esc gives the section its
  // values again (through the editing model's abandon).
  virtual void ClicRattacheCoupe();
  void ValideCadreCoupe();
  void AbandonneCadre() override;
  // The mouse on the frames: a handle of the section frame under
  // modification (Ctrl held), or a frame dragged with Ctrl when nothing is
  // selected; true when the press, move or release was theirs.
  bool AppuiCadre(Bouton b, EtatTouches t, int32_t x, int32_t y);
  bool GlisseCadre(int32_t x, int32_t y);
  bool RelacheCadre(Bouton b, int32_t x, int32_t y);

  // --- Offset parts (fiche_dessin_manu_ecart.cpp) -------------------------------------------------
  // tsEcart: the shots chosen, then the part made and its editor opened
  // (or, while a part is modified, its shots chosen again).
  void ValidSelectAxeEcartBtnClick();
  void EffaceSelectEcartBtnClick();
  // The abandon button of the choice: the mode left (back to the part's
  // modification while its shots are chosen again).
  void QuitteChoixVisees();
  // The choice buttons after each shot chosen.
  void MajSelectionEcart();
  void ValideModifSelectAxeEcart();
  // The modification group of the selected part.
  void RectifAxeEcartBtnClick();
  void MajValidRectifEcartBtn();
  // The modification group shown with the scratch settings of the part
  // under modification.
  void MontreCadreEcart();
  // "Nouveau coefficient : " until a finite number greater than 0 or Cancel.
  void CoeffAgrandTextClick();
  void CadreEcartChkbClick();
  // The frame's line style chosen among the library's line styles (the
  // pattern chooser, the current one preselected when the library has it).
  void TraitCadreEcartBtnClick();
  void UDMargeEcartClick();
  void ValidRectifEcartBtnClick();
  // The drawing of the main drawing moved into the part: the choice, its
  // validation (with the question unless sans question) into the part under
  // modification, or into a given part (one being made), its abandon.
  void Dessin2EcartBtnClick();
  void ValidTransfertEcartBtnClick(bool question = true);
  void TransfereDansEcart(drawing::TDonneesEcart& ecart, bool question);
  void AbandonTransfertEcartBtnClick();
  // The watermark window on the part.
  void FiliBtnDes2EcClick();
  // The offset-part editor on a part: its modal result (mrOk when
  // validated).  EcartValide: a new part that received drawing from this
  // one, which its editor can only validate.  A test may open its own.
  virtual int LanceEditeurEcart(drawing::TDonneesEcart& ecart, bool EcartValide);
  // The groups of the part's modification closed (the abandon's end).
  void FermeGroupesEcart();
  // An offset part's frame deleted after its question; the selected
  // offset-part frames deleted (the sections' own do the rest).
  void SupprimeCadreEcart(drawing::TObjetDessin* o);
  void SupprimeCadresEcartSelectes();
  // The part's display objects made again, its layers marked changed.
  void ReconstruitEcart(drawing::TDonneesEcart& ecart);

  QToolButton *ValidSelectAxeEcartBtn = nullptr, *EffaceSelectEcartBtn = nullptr, *AbandonSelectEcartBtn = nullptr;
  QCheckBox* TransfertDessinChkB = nullptr;
  QGroupBox* RectifEcartGrB = nullptr;
  QToolButton* RectifAxeEcartBtn = nullptr;
  QLineEdit* EditCoeffAgrand = nullptr;
  QCheckBox* CadreEcartChkb = nullptr;
  QLineEdit* EditMargeEcart = nullptr;
  QSpinBox* UDMargeEcart = nullptr;
  QToolButton *ValidRectifEcartBtn = nullptr, *AbandonModifsEcartBtn = nullptr, *PoubelEcartBtn = nullptr,
              *TraitCadreEcartBtn = nullptr;
  QGroupBox* FiliGroup = nullptr;
  QToolButton *FiliBtnDes2Ec = nullptr, *Dessin2EcartBtn = nullptr;
  QGroupBox* TransfertEcartDessinGroup = nullptr;
  QToolButton *ValidTransfertEcartBtn = nullptr, *AbandonTransfertEcartBtn = nullptr;

  // The choice of shots abandoned; the part under the mouse in its editor.
  virtual void AbandonSelectEcartBtnClick();
  virtual void OuvreEcartSousSouris();

  // --- The search by number and the pattern manager ------------------------------------------------
  // The object of a number asked for, zoomed on and selected (Ctrl+Alt+F5
  // in tsRectif; fiche_dessin_manu_imports.cpp).
  virtual void ChercheParNumero();
  // Opens the pattern manager on these kinds (textures 0, line styles 1,
  // fills 2, symbols 3, fonts 6: drawing::TTypeMotif); true when it
  // modified the document (the manager itself says so through
  // DocumentModifie).  A test may record the kinds instead.
  virtual bool OuvreGestionMotifs(uint8_t typesMotifs);

  // --- Imports (fiche_dessin_manu_imports.cpp) ------------------------------------------------
  // The SVG drawing window over the survey; with Yes, the elements its
  // transfers made are validated as new elements of the drawing.
  virtual void SVGBtnClick();
  // Opens the SVG drawing window (a test may drive it) and gives its result.
  virtual int OuvreFicheSVG(TFicheDessinSVG& fiche);
  // The drawing of a cave of another document: the file asked for, the
  // other document loaded through the editor's import port, its parts
  // chosen (ChoisitDessinImporte) and copied, the import ended; a drawing
  // without a scale takes the imported one, an oriented elevation's
  // entries follow their shots (MajSensVisees).
  void ImportDessinBtnClick();
  // The parts of the other drawing chosen and copied in the selection
  // window, shown modally in the current drawing kind (a test may copy
  // instead).
  virtual void ChoisitDessinImporte(TImportDessinAutre& import);
  // The Therion scrap ("Th2"): a .th2 file asked through CavOpenDialog
  // with its filter swapped for that one dialog, then imported.
  void ImportTherionBtnClick();
  // A Therion scrap file (also from the backgrounds' "Ajout"): read with
  // the active cave's shots (a plan takes its plan scraps only), shown in
  // its preview over a copy of the cave's stations; on OK its elements join
  // the drawing, tied to the shots, and the drawing is regenerated.
  void ImporteScrapTherion(const std::string& chemin);
  // Shows the scrap's preview modally and gives its result (a test may
  // drive it).
  virtual int OuvreFicheImportTh(TFicheImportDessinTh& fiche);
  // The file dialog of the imports from another document.
  platform::FileDialogOptions CavOpenDialog;
  // An elevation's entries take their shots' directions; nothing in the
  // other editors.
  virtual void MajSensVisees();
  // The hidden tools: the elements of the patterns ticked in the library
  // manager selected; the selected elements deleted after the question.
  void SelectionnerMotifsClick();
  void EffaceSelectionnesClick();
  // The library manager opened for ticking patterns (a test may tick them).
  virtual void ChoisitMotifsConcepteur();
  QToolButton *SVGBtn = nullptr, *ImportDessinBtn = nullptr, *ImportTherionBtn = nullptr, *ConcepteurBtn = nullptr,
              *RegenererBtn = nullptr, *BtnChercheNum = nullptr, *Button1 = nullptr;
  // False in a form that keeps SVGBtn hidden: a calibration's end does not
  // show it.
  bool SVGBtnDansFiche = true;

  // --- Backgrounds (fiche_dessin_manu_notes.cpp) ----------------------------------------------
  // The editor's controls put back (true) or away while an image is
  // calibrated (false): the element in progress abandoned, the panels, the
  // selectable kinds, the survey's snap points and the snap circle.
  virtual void InitCalageNote(bool Value);
  // The notes buttons' states, and the active background shown (SVG in
  // odDessinSVG, raster as FondDePlan in odNotes) or both layers hidden.
  virtual void MajBoutonsNotes(bool SansRedessin = false);
  // AjoutNoteBtn (a new background, or its calibration cancelled), or a
  // click of the calibration (no sender).
  virtual void AjoutNoteBtnClick(QObject* Sender);
  // RecalNoteBtn (the recalibration switched), or one of its four clicks.
  virtual void RecaleNoteBtnClick(QObject* Sender);
  // The active raster background's opacity byte from the bar's position.
  void OpaciteBarChange(int position);
  void NoteVisibleBtnClick();
  // With a sender, after the confirmation.
  void SupprNoteBtnClick(QObject* Sender);
  void SupprToutesBtnClick();
  void NotePrecedBtnClick();
  void NoteSuivBtnClick();
  // The sketches' kind odPkTp shown or hidden.
  void PkTpBtnClick();
  // The position of the bar for an opacity byte.
  static int PositionOpacite(uint8_t opacite);

  TConfig* UneConfig = nullptr;       // the drawing's annexes, not owned
  // The pattern library of the edited document when the editor was made,
  // not owned.
  const drawing::tListeMtf* BibliothequeEditee = nullptr;
  TListeNotes* ImagesNotes = nullptr;  // its raster backgrounds
  std::unique_ptr<TListeFDP> ListeFDP;
  std::vector<foundation::TPointTopo> RecalPts;  // ground points clicked in a calibration

  QGroupBox* NotesGroup = nullptr;
  QToolButton *NoteVisibleBtn = nullptr, *NotePrecedBtn = nullptr, *NoteSuivBtn = nullptr, *AjoutNoteBtn = nullptr,
              *SupprNoteBtn = nullptr, *SupprToutesBtn = nullptr, *RecalNoteBtn = nullptr;
  QSlider* OpaciteBar = nullptr;

  // --- Fields --------------------------------------------------------------------------------------
  // The editing model on this window's view model: the mode, the element
  // in progress, snapping, the selection, the current tools, the sections'
  // and offset parts' editing; the most used of its state under the names
  // the window's code uses.
  TModeleEdition Modele;
  TTypeDeSaisie& TypeDeSaisie = Modele.TypeDeSaisie;
  drawing::TDessinBasique*& NouvelObjetDessin = Modele.NouvelObjetDessin;
  drawing::TDessinRemplissage*& NouvelObjetRempli = Modele.NouvelObjetRempli;
  // The selected object.
  drawing::TObjetDessin*& ObjetDessinSelecte = Modele.ObjetDessinSelecte;
  bool InitFiche = false;
  bool RecalEnCours = false;
  drawing::TDonneesDessinBasique* LeDessinUtile = nullptr;
  drawing::TDonneesDessinBasique* DessinParent = nullptr;
  bool CaleNoteActif = false;
  std::vector<TBtnSaisie> ListeBtn;
  Bouton TheButton = Bouton::Gauche;
  QString HintValidBtn;

  // --- Controls ------------------------------------------------------------------------------------
  QWidget* PanelSaisie = nullptr;
  QToolButton *ValidBtn = nullptr, *EffaceBtn = nullptr, *AbandonBtn = nullptr, *PoubelButon = nullptr,
              *CouperLigneBtn = nullptr;
  QWidget* PanelTypeSaisie = nullptr;
  QToolButton *SelectBtn = nullptr, *LigneBtn = nullptr, *RemplirBtn = nullptr, *SymbBtn = nullptr, *TextBtn = nullptr,
              *InfoTopoBtn = nullptr, *CoupeBtn = nullptr, *CreeEcartBtn = nullptr, *SelectAxeBtn = nullptr;
  QWidget* AxePanel = nullptr;
  QToolButton* DeSelectAxeBtn = nullptr;
  QWidget* SensibPanel = nullptr;
  QToolButton *SensiActiveBtn = nullptr, *AccrocheTmpBtn = nullptr, *ComposTopoBtn = nullptr;
  QComboBox* SensiBox = nullptr;
  QLabel* SensibLabel = nullptr;
  QWidget* QuadrilPanel = nullptr;
  QToolButton* CarroyageBtn = nullptr;
  QComboBox* PasQuadrilBox = nullptr;
  QLabel* PasQuadrilLabel = nullptr;
  QWidget* MotifsFontesPanel = nullptr;
  QToolButton *MotifsBtn = nullptr, *DefSymbBtn = nullptr, *FontesBtn = nullptr, *EchelleFontesBtn = nullptr,
              *EchelleCoupeBtn = nullptr;
  QToolButton *SauveBtn = nullptr, *AideBtn = nullptr, *VisuEchelleBtn = nullptr, *PkTpBtn = nullptr,
              *FermerBtn = nullptr;
  QPlainTextEdit* EditAide = nullptr;
  QLabel* StatusBar1 = nullptr;
  QWidget* RemplirPanel = nullptr;
  QToolButton *NouvelleLigneBtn = nullptr, *ValidLigneBtn = nullptr, *SelectPolyBtn = nullptr;
  QMenu* PopUpInfoTopo = nullptr;
  QGroupBox* SelectGrBox = nullptr;
  QToolButton *ChangeSelectBtn = nullptr, *ValidSelectBtn = nullptr, *AbandonSelectBtn = nullptr;
  QWidget* SelectViseesEcartBox = nullptr;
  QLabel* imgMotif = nullptr;
  QLabel* editNomFonte = nullptr;

  // A tool button of the editor's windows, added to its parent's layout.
  static QToolButton* NouveauBouton(QWidget* parent, const char* nom, const char* aide, const char* texte,
                                    bool bascule);
  // The status prompt.
  QString TexteStatut() const;
  void FixeStatut(const QString& s);

 protected:
  bool eventFilter(QObject* objet, QEvent* e) override;
  void done(int r) override;
  // Runs a handler at the window's boundary: a documented error (a runtime
  // error) is reported once through the message port and goes no further;
  // the element in progress is then dropped, the drawing left as before.
  void Protege(const std::function<void()>& action);
  // The layout of the tool column: zooms, tools and the editor's panels.
  QBoxLayout* ColonneOutils() const;
  // The panel's controls laid out again in that many columns, row by row
  // in their order.
  static void RangeEnGrille(QWidget* panneau, int colonnes);
  // The panel's controls laid out again in rows of that many, each row
  // as wide as its own buttons.
  static void RangeEnRangees(QWidget* panneau, int parRangee);

 private:
  // The bodies of the mouse handlers, run at the window's boundary.
  void SourisAppuyeeEditeur(Bouton b, EtatTouches t, int32_t x, int32_t y);
  void SourisRelacheeEditeur(Bouton b, EtatTouches t, int32_t x, int32_t y);
  void ClicEditeur();
  void DoubleClicEditeur();
  void ConstruitListeBtn();
  // The offset parts' groups and their connections (fiche_dessin_manu_ecart.cpp).
  void ConstruitGroupesEcart();
  void ControleMotifsCourants();
  void RestaureSelectablesQuadrillage();
  // --- Creation (fiche_dessin_manu_saisie.cpp) ---
  // The pattern list of the mode and its current pattern.
  drawing::TListeMotifsBase* ListeDuMode() const;
  drawing::TObjetMotifdeBase** MotifCourantDuMode();
  void DessineApercuMotif();
  // The movable object in progress (symbol, text), or none.
  drawing::TDessinDeplacable* ObjetDeplacable() const { return Modele.ObjetDeplacable(); }
  void ChoixPointInfoTopo();
  // The text dialog for a new text, then the text at the mouse.
  void NouveauTexte();
  // The editing model's operations under the window's names.
  void FinitLigneRemplie() { Modele.FinitLigneRemplie(); }
  void EnleveLigneRemplie(drawing::TDessinLigne* ligne) { Modele.EnleveLigneRemplie(ligne); }
  void ValideObjet() { Modele.ValideElement(); }
  void DonneAttributs(drawing::TDessinBasique& objet, drawing::TObjetDonneesBasique& element) {
    Modele.DonneAttributs(objet, element);
  }
  void AbandonneElement(bool redessine = true) { Modele.Abandonne(redessine); }
  void OublieEnCours() { Modele.OublieEnCours(); }
  void EffaceDansRemplissage();
  void AjoutePointsLies(const drawing::TDessinBasique& objet, drawing::TObjetDonneesBasique& element) {
    Modele.AjoutePointsLies(objet, element);
  }
  void RedessineObjetEnCours() { Modele.RedessineObjetEnCours(); }
  // --- Selection and modification (fiche_dessin_manu_rectif.cpp) ---
  // Back to tsRectif after a modification validated or abandoned.
  void RetourRectif();
  // The selected object unselected, no line picked.
  void OublieSelection();
  // The several selected objects deleted; what a deletion leaves behind.
  void SupprimeSelection();
  void FinSuppression();
  bool fermeture_ = false;
  // --- Backgrounds (fiche_dessin_manu_notes.cpp) ---
  void ConstruitNotes();
  void ConstruitImports();
  // The drawing's annexes become the current ones (ListeSVGCourante,
  // SVGActifCourant), given back at closing.
  void PrendAnnexes();
  void RendAnnexes();
  // The calibration switch of a new background (at most one marker) or of
  // a recalibration (at most three).
  void BasculeCalage(bool& drapeau, QToolButton* bouton, size_t marques);
  // The ground point of a calibration click: the survey's snap point within
  // the snap radius, else the clicked point.
  foundation::TPointTopo PointCalage(bool accroche);
  // A new background made ready by its calibration window; false when
  // cancelled or refused (nothing added).
  bool PrepareNouveauFond(const std::string& chemin);
  std::unique_ptr<GardeAnnexes> gardeAnnexes_;
  Qt::KeyboardModifiers modifsMolette_;
  // The scale dialog of the pattern box is open (its own mode preparation
  // does not ask again).
  bool demandeEchelle_ = false;
  // --- Cross sections (fiche_dessin_manu_coupe.cpp) ---
  void GlissePoigneeCoupe(int32_t x, int32_t y);
  // The section frame under modification leaves the modification display,
  // back in its layer; no handle held.  The one way out of it.
  void SortCadreCoupe();
  // A frame dragged with Ctrl released: the section or offset part moved by
  // the frame's displacement.
  void FinGlisseCadre();
};

}  // namespace editor
