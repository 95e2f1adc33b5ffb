/*
 * Builds the two-option calibration-method choice, whose labels depend on whether the drawing is
 * an elevation, and encodes the choice into the dialog's exit code in done.
 */
#include "editor/windows/type_calage_dlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/transformation_vue.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/conversions_qt.h"

namespace editor {

using platform::qt::Q;

TTypeCalageDlg::TTypeCalageDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("TypeCalageDlg");
  setWindowTitle(Q("Choix du type de calage"));
  rdgTypeCalage = new QGroupBox(this);
  rdgTypeCalage->setObjectName("rdgTypeCalage");
  Items = new QButtonGroup(this);
  auto* colonne = new QVBoxLayout(rdgTypeCalage);
  // Chooses the label row here; done reads EstDessinAlti again for its offset rather than storing
  // it.
  const bool alti = foundation::EstDessinAlti();
  const char* const textes[2][2] = {{"Orientation + Echelle", "Points de carroyage "},
                                    {"Echelle horizontale", "2 points plani"}};
  for (int i = 0; i < 2; ++i) {
    auto* r = new QRadioButton(Q(textes[alti ? 1 : 0][i]), rdgTypeCalage);
    r->setObjectName(QString("Item%1").arg(i));
    Items->addButton(r, i);
    colonne->addWidget(r);
  }
  // The first item starts checked, so checkedId gives 0 or 1.
  Items->button(0)->setChecked(true);
  auto* tout = new QVBoxLayout(this);
  tout->addWidget(rdgTypeCalage);
  tout->addLayout(platform::qt::BoutonsOKAnnuler(this, BoutonOK, &BoutonAnnuler));
}

int TTypeCalageDlg::ItemIndex() const { return Items->checkedId(); }

void TTypeCalageDlg::done(int resultat) {
  // Cancel, or no checked button, ends with 2 rather than the rejected code 0.
  if (resultat != QDialog::Accepted || ItemIndex() < 0) {
    QDialog::done(2);
    return;
  }
  // In an elevation with item 1: 1000 + 1 + 1 + 2 = 1004, which is method 4, the case for which
  // the values dialog asks no length.
  QDialog::done(ResultatTypeCalage + 1 + ItemIndex() + (foundation::EstDessinAlti() ? 2 : 0));
}

}  // namespace editor
