#pragma once
// "Edition d'un cartouche": the modal rich-text editor of a title block's
// text (font, size, bold, italic, underline, alignment and indents with the
// ruler, clipboard and undo, the survey values of the context menu), and
// "Choix des noms des topographes", the surveyors it inserts.  The text is
// loaded from and written back to the stored lines in memory
// (texte_rtf_qt.h); the remembered font and the survey values are the
// views' context (TEtatCartouche).
#include <QDialog>
#include <QTextCharFormat>
#include <string>
#include <vector>

class QAction;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTextEdit;
class QToolButton;

namespace survey {
class TListeOperateurs;
}

namespace views {

class TChkTopoListDlg : public QDialog {
  Q_OBJECT
 public:
  // Clears every operator's selection flag and lists the operators by name.
  TChkTopoListDlg(QWidget* owner, survey::TListeOperateurs& operateurs);

  QListWidget* ListeToposChk = nullptr;
  QPushButton* TousBtn = nullptr;
  QPushButton* AucunBtn = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* AnnulerBtn = nullptr;

  // Checks every entry (tous) or none, and sets the flags alike.
  void TousBtnClick(bool tous);
  // Every check goes to its operator's flag, whatever the result.
  void done(int resultat) override;

 private:
  survey::TListeOperateurs& operateurs_;
};

class TFicheEditionCartouche : public QDialog {
  Q_OBJECT
 public:
  // The editor of the lines (not owned; written back on OK only), with the
  // document's operators for "Topographes : " (none: no choice is offered).
  // The text is loaded at once.
  TFicheEditionCartouche(QWidget* owner, std::vector<std::string>& UnTexte,
                         survey::TListeOperateurs* operateurs = nullptr);

  QFrame* Ruler = nullptr;
  QLabel* FirstInd = nullptr;
  QLabel* LeftInd = nullptr;
  QLabel* RightInd = nullptr;
  QFrame* RulerLine = nullptr;
  QTextEdit* Editor = nullptr;
  QMenu* PopupValTopo = nullptr;
  QStatusBar* StatusBar = nullptr;
  QLabel* StatusPanel = nullptr;
  QPushButton* OKBtn = nullptr;
  QAction* EditCutCmd = nullptr;
  QAction* EditCopyCmd = nullptr;
  QAction* EditPasteCmd = nullptr;
  QAction* EditUndoCmd = nullptr;
  QComboBox* FontName = nullptr;
  QSpinBox* FontSize = nullptr;
  QToolButton* FontBtn = nullptr;
  QToolButton* BoldButton = nullptr;
  QToolButton* ItalicButton = nullptr;
  QToolButton* UnderlineButton = nullptr;
  QToolButton* LeftAlign = nullptr;
  QToolButton* CenterAlign = nullptr;
  QToolButton* RightAlign = nullptr;
  QButtonGroup* Alignements = nullptr;
  QListWidget* ChkTopoList = nullptr;

  bool FUpdating = false;
  int FDragOfs = 0;
  bool FDragging = false;
  bool FInit = true;
  std::vector<std::string>* LeTexte;

  // The controls follow the caret: ruler markers, style buttons, font, size,
  // alignment and the status text "Ligne: %3d   Col: %3d".
  void SelectionChange();
  // The font dialog of the port on the caret's format; applied on OK.
  void SelectFont();
  // The value of the menu entry at the caret; "Topographes : " with more
  // than one operator asks for the surveyors instead.
  void PopupValTopoClick(int index);
  // On the surveyors' OK: "Topographes : " inserted as the caret's line,
  // then one line per chosen operator, a tab before its name.
  void SelectListeTopo();
  // Remembers the font at the caret (FonteCartouche) and closes with OK.
  void OKBtnClick();
  // With OK, LeTexte takes the editor's text as stored lines.
  void done(int resultat) override;

  // The caret paragraph's indents in points as the ruler shows them: first
  // line from the margin, the other lines from the first, right.
  int PremierRetrait() const;
  int RetraitGauche() const;
  int RetraitDroit() const;

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;
  void resizeEvent(QResizeEvent* evenement) override;

 private:
  void FormCreate();
  void FormShow();
  void Applique(const QTextCharFormat& format);
  void AlignButtonClick(int tag);
  void ActionList2Update();
  void RulerItemMouseDown(QLabel* marqueur);
  void FirstIndMouseUp();
  void LeftIndMouseUp();
  void RightIndMouseUp();
  void FixeRetraits(int premier, int gauche, int droit);
  void RulerResize();
  survey::TListeOperateurs* operateurs_;
};

// Opens the editor on a title block's lines; true when it closed with OK
// (the lines then hold the new text).
bool EditeCartouche(QWidget* owner, std::vector<std::string>& lignes, survey::TListeOperateurs* operateurs = nullptr);

}  // namespace views
