/*
 * Builds and runs the calibration point table of a raster image, with one row per image point of
 * LeCalage and a check box that decides whether the matching ground point takes part in the fit.
 * Every edit writes into LeCalage's ground points and then goes through MajPoints and MajListe: a
 * check change, a typed point, a blanked point or a generated grid. MajPoints copies the check
 * states into the points, and MajListe recomputes the fit and refreshes the texts and the OK and
 * grid buttons from HelmertOK. Affichage guards the refills so that setting items does not
 * re-enter MajPoints through itemChanged. On OK, done converts the ground points from the frame's
 * system before closing.
 */
#include "editor/windows/saisie_calage_dlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editor/calage_raster.h"
#include "editor/windows/coord_clg_dlg.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/conversions_qt.h"
#include "views/cadres/cadres_projection.h"

namespace editor {

using platform::qt::Q;

namespace {
// The table's columns in order; MajListe loops from ColX to ColEcartL as a range to right-align
// them, so their order matters.
enum Colonne { ColCoche, ColNum, ColX, ColY, ColEcartX, ColEcartY, ColEcartL };
}

TSaisieCalageDlg::TSaisieCalageDlg(QWidget* parent, TCalageRaster& UnCalage, const std::string& projReseau,
                                   int32_t fuseauReseau)
    : QDialog(parent), LeCalage(UnCalage), projReseau_(projReseau), fuseauReseau_(fuseauReseau) {
  setObjectName("SaisieCalageDlg");
  setWindowTitle(Q("Saisie des points de calage de l'image"));
  ListeCalage = new QTreeWidget(this);
  ListeCalage->setObjectName("ListeCalage");
  ListeCalage->setRootIsDecorated(false);
  ListeCalage->setHeaderLabels({"", Q("N°"), "X", "Y", "Ecart X", "Ecart Y", "Ecart L"});
  ListeCalage->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  ListeCalage->setMinimumWidth(560);
  ListeCalage->viewport()->installEventFilter(this);
  CarroyageBtn = new QPushButton(Q("Générer les coordonnées du carroyage"), this);
  CarroyageBtn->setObjectName("CarroyageBtn");
  CadreProjection = new views::TCadreProjectionSimple(this);
  CadreProjection->setObjectName("CadreProjection");
  CadreProjection->InitCadre(projReseau, fuseauReseau, projReseau, fuseauReseau);

  auto* colonne = new QVBoxLayout(this);
  colonne->addWidget(ListeCalage);
  auto* ligne = new QHBoxLayout;
  ligne->addWidget(CarroyageBtn);
  ligne->addStretch();
  colonne->addLayout(ligne);
  colonne->addWidget(CadreProjection);
  colonne->addLayout(platform::qt::BoutonsOKAnnuler(this, BoutonOK));
  // OK stays disabled until MajListe finds a valid fit, which MajPoints below already triggers.
  BoutonOK->setEnabled(false);

  // One checked row per image point, the ground list cut or extended to it.
  LeCalage.AjusteTerrain();
  Affichage = true;
  for (int i = 0; i < LeCalage.PointsImage.Count(); ++i) {
    auto* item = new QTreeWidgetItem(ListeCalage);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ColCoche, Qt::Checked);
  }
  // The last row becomes current and selected, so a right press outside any row blanks the most
  // recent point.
  if (ListeCalage->topLevelItemCount() > 0) {
    QTreeWidgetItem* dernier = ListeCalage->topLevelItem(ListeCalage->topLevelItemCount() - 1);
    ListeCalage->setCurrentItem(dernier);
    dernier->setSelected(true);
  }
  Affichage = false;
  MajPoints();

  // A check-box click makes its row current and refits with the new set of pairs. Changes made by
  // MajListe itself are skipped through Affichage; otherwise each setText would recurse into
  // MajPoints.
  connect(ListeCalage, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
    if (Affichage) return;
    ListeCalage->setCurrentItem(item);
    MajPoints();
  });
  connect(ListeCalage, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { ListeDblClick(item); });
  connect(CarroyageBtn, &QPushButton::clicked, this, [this] { CarroyageBtnClick(); });
}

// Rows and ground points are matched by index, and the loop stops at the shorter list. A checked
// row sets SlH to 0 and an unchecked one to -1, the flag that keeps the pair in or out of the fit.
void TSaisieCalageDlg::MajPoints() {
  for (int i = 0; i < ListeCalage->topLevelItemCount() && i < LeCalage.PointsTerrain.Count(); ++i)
    LeCalage.PointsTerrain[i]->SlH = ListeCalage->topLevelItem(i)->checkState(ColCoche) == Qt::Checked ? 0 : -1;
  MajListe();
}

void TSaisieCalageDlg::MajListe() {
  // The fit is recomputed first, so the residuals and HelmertOK match the current points; a row
  // without a residual (EcartCalage false) gets empty residual cells.
  LeCalage.CalculeAdaptation();
  Affichage = true;
  for (int i = 0; i < ListeCalage->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = ListeCalage->topLevelItem(i);
    item->setText(ColNum, QString::number(i + 1));
    item->setText(ColX, Q(LeCalage.StrX(i)));
    item->setText(ColY, Q(LeCalage.StrY(i)));
    TEcartCalage e;
    const bool ecart = EcartCalage(LeCalage, i, e);
    item->setText(ColEcartX, ecart ? Q(StrEcart(e.X)) : QString());
    item->setText(ColEcartY, ecart ? Q(StrEcart(e.Y)) : QString());
    item->setText(ColEcartL, ecart ? Q(StrEcart(e.L)) : QString());
    for (int c = ColX; c <= ColEcartL; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  }
  Affichage = false;
  // Both OK and the grid generation need a valid fit.
  BoutonOK->setEnabled(LeCalage.HelmertOK);
  CarroyageBtn->setEnabled(LeCalage.HelmertOK);
}

// Unchecked rows and rows beyond the ground list are ignored. A point that is not blank gets its
// coordinates prefilled. After acceptance the point is numbered from its row, so row index 2 gives
// Num 3, matching the N° column.
void TSaisieCalageDlg::ListeDblClick(QTreeWidgetItem* item) {
  if (item == nullptr || item->checkState(ColCoche) != Qt::Checked) return;
  const int i = ListeCalage->indexOfTopLevelItem(item);
  if (i < 0 || i >= LeCalage.PointsTerrain.Count()) return;
  TCoordClgDlg d(this);
  d.DesignPt(i + 1);
  foundation::TObjetTopo& pt = *LeCalage.PointsTerrain[i];
  if (!LeCalage.LePointBlanc(i)) d.InitRectif(pt);
  if (d.exec() != QDialog::Accepted) return;
  d.Transfere(pt);
  pt.Num = static_cast<uint32_t>(i + 1);
  MajListe();
}

// Blanking zeroes Num, X and Y and then refits; the row and its check state stay as they are.
void TSaisieCalageDlg::EffacePointSelectionne() {
  const int i = ListeCalage->indexOfTopLevelItem(ListeCalage->currentItem());
  if (i < 0 || i >= LeCalage.PointsTerrain.Count()) return;
  foundation::TObjetTopo& pt = *LeCalage.PointsTerrain[i];
  pt.Num = 0;
  pt.X = 0;
  pt.Y = 0;
  MajPoints();
}

bool TSaisieCalageDlg::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet == ListeCalage->viewport() && evenement->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(evenement)->button() == Qt::RightButton) {
    // The press selects the row under it, as a left press would.
    if (QTreeWidgetItem* item = ListeCalage->itemAt(static_cast<QMouseEvent*>(evenement)->position().toPoint()))
      ListeCalage->setCurrentItem(item);
    // Blanks the current row: the row under the press, or else the last row or the last one
    // clicked.
    EffacePointSelectionne();
    // Returning true keeps the tree from handling the right press itself.
    return true;
  }
  return QDialog::eventFilter(objet, evenement);
}

void TSaisieCalageDlg::CarroyageBtnClick() {
  // The grid changes the ground points; MajPoints then refits with them.
  LeCalage.GenereCarroyage();
  MajPoints();
}

// Only an accepted close converts. When the conversion runs and fails, the function returns
// without calling QDialog::done.
void TSaisieCalageDlg::done(int resultat) {
  // Points typed in another system are brought into the network's; a
  // network without a system takes them as they are.
  if (resultat == QDialog::Accepted && CadreProjection->Rattache() && !CadreProjection->ProjectActive.empty() &&
      !projReseau_.empty() &&
      !LeCalage.ConvertitPointsTerrain(CadreProjection->ProjectActive, CadreProjection->ZoneActive(), projReseau_,
                                       fuseauReseau_))
    return;
  QDialog::done(resultat);
}

}  // namespace editor
