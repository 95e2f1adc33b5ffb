#pragma once
// The OK and Cancel buttons at the foot of a dialog.
#include <functional>
#include <string>

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace platform::qt {

// A row, right-aligned, with "OK" (objectName "OKBtn", the default button,
// accepting the dialog) and "Annuler" ("AnnulerBtn", rejecting it).  The two
// buttons are given back through ok and, when asked, annuler.
QHBoxLayout* BoutonsOKAnnuler(QDialog* d, QPushButton*& ok, QPushButton** annuler = nullptr);

// The same row for a dialog that checks its fields before it closes: OK runs
// valide, which accepts the dialog itself when the fields are right.
QHBoxLayout* BoutonsOKAnnuler(QDialog* d, QPushButton*& ok, QPushButton** annuler, std::function<void()> valide);

// The row with "OK" alone, accepting the dialog (a list that is only looked
// at and corrected in place).
QHBoxLayout* BoutonOK(QDialog* d, QPushButton*& ok);

// A button of a dialog's own closing row: its caption and its objectName.
struct BoutonRangee {
  std::string Legende;
  const char* Nom;
};

// A row, right-aligned, of two buttons with the dialog's own captions and
// names, without the style's icons: the first (the default button) accepts
// the dialog, the second rejects it.  The buttons are given back through
// boutonAccepte and boutonRejette when asked.
QHBoxLayout* RangeeAccepteRejette(QDialog* d, const BoutonRangee& accepte, const BoutonRangee& rejette,
                                  QPushButton** boutonAccepte = nullptr, QPushButton** boutonRejette = nullptr);

}  // namespace platform::qt
