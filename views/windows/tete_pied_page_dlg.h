#pragma once
// The header and footer editor of a layout (TTetePiedPageDlg): the left,
// centre and right texts, each with its page-1 preview below, and seven
// buttons that insert the substitution codes at the caret.  In the edits a
// code behaves as one character (views/dialogues_mep.h).  OK writes the
// three texts back and marks the layout modified.
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace views {

class TMiseEnPage;
struct TTetePiedPage;

class TTetePiedPageDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TTetePiedPageDlg(QWidget* parent = nullptr);

  QLineEdit* EditGauche = nullptr;
  QLineEdit* EditCentre = nullptr;
  QLineEdit* EditDroite = nullptr;
  QLabel* TexteGauche = nullptr;
  QLabel* TexteCentre = nullptr;
  QLabel* TexteDroit = nullptr;
  // The insertion buttons, in the order of CodesTetePied.
  std::array<QPushButton*, 7> SubstitutsBtns{};
  QPushButton* OKBtn = nullptr;

  TTetePiedPage* TetePiedTmp = nullptr;  // the header or footer edited
  TMiseEnPage* MiseEnPageTmp = nullptr;
  int NbrePagesApercu = -1;  // the pages the previews count; negative: the layout's own
  QLineEdit* EditActif = nullptr;  // the edit with the caret

  // The layout's header (EnTete) or footer, its three texts in the edits,
  // the previews computed, the left edit active.
  // The previews count NbrePages pages (negative: the layout's own).
  void Init(TMiseEnPage& VMiseEnPage, bool EnTete, int NbrePages = -1);
  // FormCloseQuery: with OK, the sections take the edits and the layout is
  // marked modified.
  void done(int resultat) override;

  // Modal: true when closed with OK.
  static bool Execute(TMiseEnPage& VMiseEnPage, bool EnTete, QWidget* parent = nullptr, int NbrePages = -1);

 protected:
  // The edits' focus (EditActif) and EditTexteKeyDown.
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  // The edit's preview label: its text with the codes replaced as for page 1.
  void Apercu(QLineEdit* edit);
  void SubstitutsBtnClick(int code);
  QLabel* LabelApercu(QLineEdit* edit) const;
};

}  // namespace views
