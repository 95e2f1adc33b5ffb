#pragma once
// "Saisie du texte" (TTexteDessinDlg): the string and presentation of a text
// of the drawing editor, asked before the text is placed or when it is
// modified.  A horizontal text is typed in the multi-line field with its
// alignment; any other text in the single-line field, whose alignment is -1.
// The font is chosen in the document's fonts through the pattern chooser.
// The dialog opens with the last new text's settings and, on OK, writes its
// results to the editor's text settings (ContexteEditor().Texte); the editor
// reads the string from TexteCourant.
#include <QDialog>
#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace drawing {
class TDessinTexte;
class TFontObjetType;
}  // namespace drawing

namespace editor {

// Controls, in order: "EditTexte" (one line) and "MemoTexte" (several lines,
// in the same place, one of them shown), "editNomFonte" ("Type d'écriture :",
// a click opens the font chooser), "CourbeBox" ("Texte sur courbe"),
// "HorizBox" ("Texte horizontal"), "FlecheCkB" ("Texte avec flèche"),
// "TypeFlecheBox" (the four tips) over the tip pictures "VisuFleche0" to
// "VisuFleche3", the group "AlignBox" ("Alignement") with "GaucheBtn",
// "CentreBtn" and "DroiteBtn", the preview "VisuTexte", "OKBtn" (default) and
// "AnnulerBtn".
class TTexteDessinDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int LargeurVisu = 360, HauteurVisu = 90;
  // The tip names, in TypeFlecheTexte order.
  static constexpr std::array<const char*, 4> NomsFleches = {"Pas de pointe", "Flèche pleine", "Flèche ajourée",
                                                             "Point"};

  // The controls with the last new text's settings and FonteSaisie; the
  // preview drawn.
  explicit TTexteDessinDlg(QWidget* parent = nullptr);

  // Presets for an existing text, before the dialog is shown: Modifier, the
  // text's alignment, direction, arrow (more than two points), tip, font,
  // curve (label kind -2) and string.  A survey label keeps its direction and
  // its string (they come from the survey).
  void PrepareModification(const drawing::TDessinTexte& texte);

  // The visible field's text, kept in TexteCourant.
  std::string TexteSaisi();
  // The preview: the text in FonteTmp with the alignment; nothing without a
  // font.  Then the field choice.
  void DessineTexte();
  // -1 when the alignment buttons are hidden, else 2 right, 1 centre, 0 left.
  int GetAlignement() const;
  // Presses the button of that alignment, only while the buttons are shown.
  void SetAlignement(int valeur);

  // Handlers of the controls (also called by the tests).
  void CourbeBoxClick();
  void HorizBoxClick();
  void FlecheCkBClick();
  void TypeFlecheBoxChange();
  // The pattern chooser on the document's fonts, the survey-label fonts put
  // after the others while it is open; a font chosen or created becomes
  // FonteTmp.
  void editNomFonteClick();

  // Always closes; with OK the results go to the editor's text settings.
  void done(int resultat) override;

  QLineEdit* EditTexte;
  QPlainTextEdit* MemoTexte;
  QLineEdit* editNomFonte;
  QCheckBox* CourbeBox;
  QCheckBox* HorizBox;
  QCheckBox* FlecheCkB;
  QComboBox* TypeFlecheBox;
  std::array<QLabel*, 4> VisuFleche{};
  QGroupBox* AlignBox;
  QToolButton* GaucheBtn;
  QToolButton* CentreBtn;
  QToolButton* DroiteBtn;
  QLabel* VisuTexte;
  QPushButton* OKBtn = nullptr;
  QPushButton* AnnulerBtn = nullptr;

  drawing::TFontObjetType* FonteTmp = nullptr;  // not owned
  bool Modifier = false;
  std::string TexteCourant;

 protected:
  // With Modifier: the curve box locked, and for a curve text the direction
  // and arrow too; otherwise the alignment buttons show the text's own.
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* objet, QEvent* e) override;

 private:
  // Presses the button of the alignment (0 left, 1 centre, 2 right), the
  // alignment box shown or not.
  void PresseAlignement(int valeur);
  // The multi-line field when the horizontal box is enabled and ticked, the
  // single-line one otherwise, with the alignment beside the multi-line
  // field; the field shown takes TexteCourant and the focus.
  void ChoixChamp();
  bool MemoChoisi() const;

  bool memoVisible_ = false;
  bool champsFixes_ = false;  // the fields have been chosen once
  bool enChoix_ = false;
  bool info_ = false;         // a survey label: its string is not typed
  int alignementModifie_ = 0;
};

}  // namespace editor
