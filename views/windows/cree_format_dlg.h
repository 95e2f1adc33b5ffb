#pragma once
// "Création d'un format d'impression" (TCreeFormatDlg): the name, width and
// height of a custom paper format, each size beside the largest the printer
// takes.  CreeFormatPapier adds a new one to the document's formats and to
// the format box; RectifieFormatPapier changes one.  Sizes under 10 mm keep
// the dialog open.
#include <QDialog>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;

namespace views {

class TFormatPapier;
class TListeFormatsPapier;

class TCreeFormatDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TCreeFormatDlg(QWidget* parent = nullptr);

  QLineEdit* EditNom = nullptr;
  QLineEdit* EditLargeur = nullptr;
  QLineEdit* EditHauteur = nullptr;
  QLabel* MaxLargeur = nullptr;
  QLabel* MaxHauteur = nullptr;

  // The sizes read at OK, millimetres.
  int32_t lFormat = 0;
  int32_t hFormat = 0;

  // OK (FormCloseQuery): both sizes read, blanks removed; a size under
  // 10 mm shows the refusal and keeps the dialog open.
  void done(int resultat) override;
};

// The dialog captioned "Création ...": on OK the custom format goes into
// formats and, when new, into the box (its designation, the format attached)
// and into the printer's process-wide list; the box then selects its
// position there + 1.  True when OK was pressed.
bool CreeFormatPapier(QComboBox& box, TListeFormatsPapier& formats, QWidget* parent = nullptr);
// The dialog captioned "Rectification ...", filled with the format; on OK
// the format takes the new name and sizes.  True when OK was pressed.
bool RectifieFormatPapier(TFormatPapier& format, QWidget* parent = nullptr);

}  // namespace views
