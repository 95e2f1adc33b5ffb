#pragma once
// The about box ("A propos"): a fixed-size box centred on the desktop with
// the product's name, its line, its version, the credits, the contact
// address, the download address (read-only), the translation line and the
// terms of use in a read-only memo.
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace app {

class TAboutBox : public QDialog {
 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  QLineEdit* Adresse = nullptr;
  QPlainTextEdit* Conditions = nullptr;
};

}  // namespace app
