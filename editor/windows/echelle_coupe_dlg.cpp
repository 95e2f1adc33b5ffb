/*
 * Builds the section-scale dialog as a list of seven scale labels in the same order as
 * Coefficients, so a list index is also an index into Coefficients. InitSaisieEchelle and
 * CoeffCoupe convert between the two.
 */
#include "editor/windows/echelle_coupe_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

TEchelleCoupeDlg::TEchelleCoupeDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("EchelleCoupeDlg");
  setWindowTitle(QString::fromUtf8("Saisie de l'échelle des sections"));
  auto* tout = new QVBoxLayout(this);
  tout->addWidget(new QLabel(QString::fromUtf8("Indiquez l'échelle des sections"), this));
  EchelleCoupeBox = new QComboBox(this);
  EchelleCoupeBox->setObjectName("EchelleCoupeBox");
  for (const char* t : {"/ 10", "/ 5", "/ 2", "1", "x 2", "x 5", "x 10"})
    EchelleCoupeBox->addItem(QString::fromUtf8(t));
  // Nothing is selected until InitSaisieEchelle picks an item.
  EchelleCoupeBox->setCurrentIndex(-1);
  tout->addWidget(EchelleCoupeBox);
  tout->addWidget(new QLabel(QString::fromUtf8("par rapport à celle du dessin"), this));
  auto* boutons = new QDialogButtonBox(this);
  boutons->addButton(QString::fromUtf8("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  boutons->addButton(QString::fromUtf8("Annuler"), QDialogButtonBox::RejectRole);
  connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  tout->addWidget(boutons);
}

void TEchelleCoupeDlg::InitSaisieEchelle(double vCoeff) {
  int index = -1;
  // The comparison is exact: 0.1 matches item 0, but 0.30000001 matches nothing, and CoeffCoupe
  // then gives 1.
  for (size_t i = 0; i < Coefficients.size(); ++i)
    if (Coefficients[i] == vCoeff) index = static_cast<int>(i);
  EchelleCoupeBox->setCurrentIndex(index);
}

double TEchelleCoupeDlg::CoeffCoupe() const {
  const int i = EchelleCoupeBox->currentIndex();
  // Index -1 (no selection) falls back to 1.0, the drawing's own scale.
  return i >= 0 && i < static_cast<int>(Coefficients.size()) ? Coefficients[static_cast<size_t>(i)] : 1.0;
}

}  // namespace editor
