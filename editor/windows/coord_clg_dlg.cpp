#include "editor/windows/coord_clg_dlg.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/windows/contexte_editor_windows.h"
#include "foundation/chaines.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/conversions_qt.h"
#include "survey/contexte_survey.h"
#include "views/cadres/cadres_projection.h"

namespace editor {

using platform::qt::Q;

TCoordClgDlg::TCoordClgDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("CoordClgDlg");
  CadreSaisieCoord = new views::TCadreSaisieCoord(this);
  CadreSaisieCoord->setObjectName("CadreSaisieCoord");
  // Only X and Y: the calibration is in plan.
  for (auto* forme : CadreSaisieCoord->PanelMetres->findChildren<QFormLayout*>())
    forme->setRowVisible(CadreSaisieCoord->EditZ, false);
  CadreSaisieCoord->UniteGroup->FixeItemIndex(ContexteEditorWindows().UniteCoordClg);
  for (int i = 0; i < CadreSaisieCoord->UniteGroup->Nombre(); ++i)
    connect(CadreSaisieCoord->UniteGroup->Item(i), &QRadioButton::clicked, this,
            [this] { CadreSaisieCoord->EditX->setFocus(); });
  auto* colonne = new QVBoxLayout(this);
  colonne->addWidget(CadreSaisieCoord);
  colonne->addLayout(platform::qt::BoutonsOKAnnuler(this, BoutonOK));
  CadreSaisieCoord->EditX->setFocus();
}

void TCoordClgDlg::DesignPt(int nPt) { setWindowTitle(Q("Point de calage n° " + std::to_string(nPt))); }

void TCoordClgDlg::InitRectif(const foundation::TObjetTopo& vPt) {
  const int d = survey::ContexteSurvey().Affichage.DecimalesCoord;
  CadreSaisieCoord->EditX->setText(Q(foundation::OteBlancs(foundation::ReelEnStr(vPt.X, 15, d))));
  CadreSaisieCoord->EditY->setText(Q(foundation::OteBlancs(foundation::ReelEnStr(vPt.Y, 15, d))));
}

void TCoordClgDlg::Transfere(foundation::TObjetTopo& vPt) {
  const double facteur = CadreSaisieCoord->UniteGroup->ItemIndex() == 0 ? 1000 : 1;
  vPt.X = views::TCadreSaisieCoord::NombreDuChamp(CadreSaisieCoord->EditX) * facteur;
  vPt.Y = views::TCadreSaisieCoord::NombreDuChamp(CadreSaisieCoord->EditY) * facteur;
  ContexteEditorWindows().UniteCoordClg = CadreSaisieCoord->UniteGroup->ItemIndex();
}

}  // namespace editor
