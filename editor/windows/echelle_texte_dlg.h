#pragma once
// The scale of a drawing (TEchelleTexteDlg): its 1/N denominator, which must
// be set before the first element is drawn.  OK with 0 or no number says
// "l'échelle doit être supérieure à 0" and keeps the dialog open; the
// current value closes it as a Cancel; another value sets the drawing's
// EchelleDessin and the view's EchelleFontes and marks the document
// modified.
#include <QDialog>

#include "survey/reseau_tenu.h"

class QLabel;
class QLineEdit;

namespace drawing {
class TDonneesDessinBasique;
}

namespace editor {

class TEchelleTexteDlg : public QDialog {
  Q_OBJECT
 public:
  // reseau: the network of the editor that asks (its active cave names the title).
  TEchelleTexteDlg(drawing::TDonneesDessinBasique& dessin, survey::TReseauTenu reseau, QWidget* parent = nullptr);

  drawing::TDonneesDessinBasique& UnDessin;
  QLineEdit* EditEchelle = nullptr;
  QLabel* AvertLabel = nullptr;
  // The network of the editor that made the dialog (its active cave names
  // the title).
  survey::TReseauTenu Document;

  void FormShow();
  // The OK button's check; true when the dialog may close.
  bool FormCloseQuery();
  void accept() override;
};

}  // namespace editor
