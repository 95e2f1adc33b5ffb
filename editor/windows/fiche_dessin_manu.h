#pragma once
// The drawing editor window (TFicheDessinManu), never shown alone: one stored
// drawing of the active cave edited over its computed survey, on the cave
// graphic window of views/windows.  It holds the input modes and their
// buttons, the mode switch, the click and double-click dispatch, the
// keyboard table, the snap radius, the grid, the scale and pattern-library
// buttons, the help panel, saving and closing.  The operations of the
// elements themselves (creation, selection, sections, offset parts,
// backgrounds, imports) are virtual hooks that do nothing yet.
//
// Built in two phases: the constructor makes the widgets, init() runs the
// construction steps (the drawing chosen from the process-wide drawing kind,
// the display memory, InitDessin, then FormCreate) with the derived window's
// own virtual functions.  Lance builds, shows modally and frees a window.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QToolButton>

#include "views/windows/fiche_visu_graphique.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QWidget;

namespace drawing {
class TDonneesDessinBasique;
class TListeDonneesDessin;
class TObjetMotifdeBase;
}

namespace editor {

// The input mode, one byte.
enum class TTypeDeSaisie : uint8_t {
  tsAucun,
  tsRectif,
  tsLigne,
  tsRemplir,
  tsSymbole,
  tsTexte,
  tsInfoTopo,
  tsCoupe,
  tsEcart,
  tsAxe,
  tsInverse,
  tsTexteCourbe
};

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

class TFicheDessinManu : public views::TFicheVisuGraphique {
  Q_OBJECT
 public:
  explicit TFicheDessinManu(QWidget* parent = nullptr);
  ~TFicheDessinManu() override;

  // The construction steps, the display memory and InitDessin, FormCreate.
  virtual void init();
  // Builds a window of class F on the process-wide drawing kind, shows it
  // maximised and modal, frees it; the modal result.
  template <class F>
  static int Lance(QWidget* parent) {
    auto f = std::make_unique<F>(parent);
    f->init();
    return f->Execute();
  }

  // --- Construction ------------------------------------------------------------------------------
  int iTypeFiche() override;
  void InitDessin() override;
  virtual void FormCreate();
  // The stored drawing chosen by the process-wide drawing kind: the active
  // cave's elevation or plan (a section editor sets LeDessinUtile first).
  virtual drawing::TDonneesDessinBasique* DessinChoisi();
  drawing::TListeDonneesDessin* LesDonneesDessin() const;

  // --- Modes -------------------------------------------------------------------------------------
  // Sender: a mode button, the window itself (every button raised, no
  // mode) or none (the previous mode again).
  virtual void TypeSaisieClick(QObject* Sender);
  void PrepareModeDessin();
  bool ModeDessin() const;

  // --- Mouse and keyboard ------------------------------------------------------------------------
  void BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) override;
  void BaseDessinMouseUp(Bouton b, EtatTouches t, int32_t x, int32_t y) override;
  void BaseDessinClick() override;
  void BaseDessinDblClick() override;
  void FormMouseWheel(bool enAvant, int32_t x, int32_t y) override;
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
  void SauveBtnClick();
  virtual void EffaceObjetsDessin();
  void ReGenereDessin() override;
  // Never refuses: an element in progress is abandoned, the drawing purged.
  virtual void FormCloseQuery();

  // --- Grid, scales, patterns, help ------------------------------------------------------------
  void CarroyageBtnClick();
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

  // --- Hooks of the operations built later ---------------------------------------------------------
  // The element or fill in progress is abandoned (creation and modification).
  // Whether the work of an input mode is built: the buttons of the modes
  // that are not stay disabled, and their keys do nothing.
  virtual bool ModeConstruit(TTypeDeSaisie) const { return false; }
  virtual void AbandonBtnClick(QObject*) {}
  virtual void ValidBtnClick() {}
  virtual void EffaceBtnClick() {}
  virtual void PoubelButonClick() {}
  virtual void InfoTopoBtnClick() { TypeSaisieClick(InfoTopoBtn); }
  virtual void CoupeBtnClick() { TypeSaisieClick(CoupeBtn); }
  virtual void DeSelectAxeBtnClick() {}
  virtual void AbandonSelectEcartBtnClick() {}
  virtual void MajSelection() {}
  virtual void InitCalageNote() {}
  virtual void MajBoutonsNotes() {}
  virtual void InitMotifBox() {}
  virtual void ClicDessin() {}
  virtual void ClicSelectPoly() {}
  virtual void ClicSelection() {}
  virtual void ClicNouvelleCoupe() {}
  virtual void ClicRattacheCoupe() {}
  virtual void ClicCoupeLigne() {}
  virtual void AjoutNoteBtnClick() {}
  virtual void RecaleNoteBtnClick() {}
  virtual void OuvreCoupeSousSouris() {}
  virtual void OuvreEcartSousSouris() {}
  virtual void CoupeDepuisCroquis() {}
  virtual void FermeLigne() {}
  virtual void ClicAccroche() {}
  virtual void OuvreTexteEnCours() {}
  virtual void ChercheParNumero() {}
  virtual void EntreModeSommets() {}
  virtual void MajChoixVisees() {}
  virtual void ChoixMotif() {}
  // The movable object in progress turned or resized, then redrawn.
  virtual void TourneObjet(bool sens);
  virtual void DimensionneObjet(bool agrandit);
  // Opens the pattern manager on these kinds (textures 0, line styles 1,
  // fills 2, symbols 3, fonts 6: drawing::TTypeMotif); true when it
  // modified the document.  Nothing here yet: a test may record the kinds.
  virtual bool OuvreGestionMotifs(uint8_t typesMotifs);

  // --- Fields --------------------------------------------------------------------------------------
  bool InitFiche = false;
  bool SaisieDeplace = false;
  bool RemplissageEnCours = false;
  bool SelectPoly = false;
  bool RecalEnCours = false;
  bool ToutesAccrochables = true;
  bool SelectParNum = false;
  drawing::TObjetMotifdeBase* DerMotifEnCours = nullptr;
  TTypeDeSaisie TypeDeSaisie = TTypeDeSaisie::tsAucun;
  drawing::TDonneesDessinBasique* LeDessinUtile = nullptr;
  drawing::TDonneesDessinBasique* DessinParent = nullptr;
  bool SensiActive = false;
  double LastSensibilite = 0;
  bool InverseTopo = false;
  bool SelectionActive = false;
  bool SelectionAxeActive = false;
  bool RectifEcartEnCours = false;
  bool CaleNoteActif = false;
  bool CreationCoupe = false;
  bool RectifCoupeEnCours = false;
  std::vector<TBtnSaisie> ListeBtn;
  int32_t DerAccroche = 2;
  Bouton TheButton = Bouton::Gauche;
  bool EditionEcartOuverte = false;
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
  QWidget* SelectGrBox = nullptr;
  QWidget* SelectViseesEcartBox = nullptr;
  QLabel* imgMotif = nullptr;
  QLabel* editNomFonte = nullptr;

  // The status prompt.
  QString TexteStatut() const;
  void FixeStatut(const QString& s);

 protected:
  bool eventFilter(QObject* objet, QEvent* e) override;
  void done(int r) override;
  // Runs a handler at the window's boundary: a documented error (a runtime
  // error) is reported once through the message port and goes no further.
  void Protege(const std::function<void()>& action);
  QToolButton* NouveauBouton(QWidget* parent, const char* nom, const char* aide, const char* texte, bool bascule);

 private:
  // The bodies of the mouse handlers, run at the window's boundary.
  void SourisRelacheeEditeur(Bouton b, EtatTouches t, int32_t x, int32_t y);
  void ClicEditeur();
  void DoubleClicEditeur();
  void ConstruitListeBtn();
  void ControleMotifsCourants();
  void RestaureSelectablesQuadrillage();
  void AppliqueEchelle(int32_t echelle);
  bool fermeture_ = false;
  Qt::KeyboardModifiers modifsMolette_;
};

}  // namespace editor
