#pragma once
// The two choices of a transfer from an SVG drawing into the cave drawing:
// the document line style given to the strokes (TTransfertMotifsDlg,
// "Transfert de traits") and the document font given to the texts
// (TTransfertFontesDlg, "Transfert des textes SVG").  Each lists by name the
// entries of the document's library that fit, preselects the current one
// when listed, else the first; OK stays disabled when nothing fits.
#include <QDialog>
#include <vector>

class QDialogButtonBox;
class QListWidget;

namespace drawing {
class TFontObjetType;
class TObjetTrait;
}  // namespace drawing

namespace editor {

class TTransfertMotifsDlg : public QDialog {
  Q_OBJECT
 public:
  // The line styles whose filling property (estFerme) equals ferme.
  TTransfertMotifsDlg(QWidget* parent, bool ferme, const drawing::TObjetTrait* courant);
  ~TTransfertMotifsDlg() override;

  // The chosen style; none when the list is empty.
  drawing::TObjetTrait* MotifResult() const;

  QListWidget* ListeMotifs = nullptr;
  QDialogButtonBox* Boutons = nullptr;

 private:
  std::vector<drawing::TObjetTrait*> motifs_;
};

class TTransfertFontesDlg : public QDialog {
  Q_OBJECT
 public:
  TTransfertFontesDlg(QWidget* parent, const drawing::TFontObjetType* FonteInit);
  ~TTransfertFontesDlg() override;

  drawing::TFontObjetType* FonteResult() const;

  QListWidget* ListeFontes = nullptr;
  QDialogButtonBox* Boutons = nullptr;

 private:
  std::vector<drawing::TFontObjetType*> fontes_;
};

}  // namespace editor
