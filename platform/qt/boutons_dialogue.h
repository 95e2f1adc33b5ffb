#pragma once
// The OK and Cancel buttons at the foot of a dialog.
#include <functional>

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

}  // namespace platform::qt
