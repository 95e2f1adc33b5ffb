/*
 * Builds the calibration-point dialog around a shared coordinate-entry frame with its Z row
 * hidden, and moves X and Y between that frame and a point. InitRectif fills the fields in metres;
 * Transfere reads them back, scaling kilometres to metres. The unit chosen is kept in
 * ContexteEditorWindows().UniteCoordClg for the next dialog.
 */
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
  // Starts in the unit last stored by Transfere (1, metres, before any).
  CadreSaisieCoord->FixeUnite(ContexteEditorWindows().UniteCoordClg);
  // After either unit button is clicked, focus goes back to X so typing can go on.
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
  const auto montre = [d](platform::qt::NumberEdit* e, double v) {
    // ReelEnStr pads the number to width 15; OteBlancs strips that padding before it is shown.
    e->ShowNumber(v, Q(foundation::OteBlancs(foundation::ReelEnStr(v, 15, d))));
  };
  montre(CadreSaisieCoord->EditX, vPt.X);
  montre(CadreSaisieCoord->EditY, vPt.Y);
  // The values shown are metres: read as kilometres they would be a
  // thousand times too far.
  CadreSaisieCoord->FixeUnite(1);
}

void TCoordClgDlg::Transfere(foundation::TObjetTopo& vPt) {
  // Index 0 is "Km": 1.5 typed there gives 1500 m. Index 1 keeps the value as typed.
  const double facteur = CadreSaisieCoord->UniteGroup->ItemIndex() == 0 ? 1000 : 1;
  vPt.X = views::TCadreSaisieCoord::NombreDuChamp(CadreSaisieCoord->EditX) * facteur;
  vPt.Y = views::TCadreSaisieCoord::NombreDuChamp(CadreSaisieCoord->EditY) * facteur;
  // The unit is remembered only when Transfere runs, so a dialog closed without it leaves the
  // stored unit as it was.
  ContexteEditorWindows().UniteCoordClg = CadreSaisieCoord->UniteGroup->ItemIndex();
}

}  // namespace editor
