/*
 * Presents the gallery lines of an import model as a checkable tree and turns the dialog's outcome
 * into a formats::ResultatNommeGal. Rows come from modele_.Lignes, one tree item per line with the
 * columns of Colonne. The Tout and Zero buttons change the model and rebuild the whole tree, while
 * a single check or a double-click rename is passed to the model and only that item is touched. A
 * change of origin closes the dialog with a private result code that Execute maps to Reessayer.
 * remplissage_ suppresses the itemChanged signals the dialog causes itself, and
 * InstalleDialogueGaleriesImport registers the window as the formats port.
 */
#include "app/echanges/galeries_import_dlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/catalogue.h"
#include "platform/qt/conversions_qt.h"
#include "formats/contexte_formats.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;

namespace {

using platform::qt::Q;

// Column indices in the order of the header labels; NombreColonnes is the count (6 here), so a
// column added before it keeps setColumnCount in step.
enum Colonne { ColCoche, ColRang, ColRattach, ColDebut, ColFin, ColDesignation, NombreColonnes };

// The result of a dialog closed by the origin window.
constexpr int ResultatReessayer = 2;

}  // namespace

TNommeGalDlg::TNommeGalDlg(formats::TNommeGalDlg& modele, QWidget* parent) : QDialog(parent), modele_(modele) {
  setObjectName("NommeGalDlg");
  setWindowTitle(Q(Msg(IdMsg::NommeGalTitre)));
  auto* haut = new QVBoxLayout(this);
  auto* cochez = new QLabel(Q(Msg(IdMsg::NommeGalCochez)), this);
  cochez->setObjectName("Label1");
  haut->addWidget(cochez);
  liste_ = new QTreeWidget(this);
  liste_->setObjectName("ListeGal");
  liste_->setRootIsDecorated(false);
  liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
  liste_->setColumnCount(NombreColonnes);
  liste_->setHeaderLabels({QString(), Q(Msg(IdMsg::NommeGalColRang)), Q(Msg(IdMsg::NommeGalColRattach)),
                           Q(Msg(IdMsg::NommeGalColDebut)), Q(Msg(IdMsg::NommeGalColFin)),
                           Q(Msg(IdMsg::NommeGalColDesignation))});
  // The rank column is still filled in Remplit, only hidden from view.
  liste_->setColumnHidden(ColRang, true);
  liste_->setColumnWidth(ColDesignation, 400);
  haut->addWidget(liste_);
  auto* doubleClic = new QLabel(Q(Msg(IdMsg::NommeGalDoubleClic)), this);
  doubleClic->setObjectName("Label2");
  haut->addWidget(doubleClic);
  origine_ = new QLabel(Q(modele_.TexteOrigine), this);
  origine_->setObjectName("OrigineLbl");
  haut->addWidget(origine_);
  auto* boutons = new QHBoxLayout;
  auto bouton = [&](const char* nom, IdMsg texte) {
    auto* b = new QPushButton(Q(Msg(texte)), this);
    b->setObjectName(nom);
    // Without auto-default, Enter does not trigger whichever button has focus; only OK is made the
    // default below.
    b->setAutoDefault(false);
    boutons->addWidget(b);
    return b;
  };
  QPushButton* tout = bouton("ToutBtn", IdMsg::NommeGalTout);
  tout->setToolTip(Q(Msg(IdMsg::NommeGalToutAide)));
  QPushButton* zero = bouton("ZeroBtn", IdMsg::NommeGalZero);
  zero->setToolTip(Q(Msg(IdMsg::NommeGalZeroAide)));
  changerOrigine_ = bouton("ChangeOrigineBtn", IdMsg::NommeGalChangerOrigine);
  // Shown only where the origin can change and its window is installed.
  changerOrigine_->setVisible(modele_.BoutonOrigineVisible);
  boutons->addStretch();
  QPushButton* ok = bouton("OKBtn", IdMsg::NommeGalOK);
  ok->setDefault(true);
  QPushButton* annuler = bouton("AnnulerBtn", IdMsg::NommeGalAnnuler);
  haut->addLayout(boutons);
  connect(tout, &QPushButton::clicked, this, [this] {
    modele_.Tout();
    Remplit();
  });
  connect(zero, &QPushButton::clicked, this, [this] {
    modele_.Zero();
    Remplit();
  });
  connect(changerOrigine_, &QPushButton::clicked, this, [this] {
    // done(2) is distinct from Rejected (0) and Accepted (1); the dialog closes only when the
    // model reports that the origin changed.
    if (modele_.ChangeOrigine()) done(ResultatReessayer);
  });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
  connect(liste_, &QTreeWidget::itemChanged, this, &TNommeGalDlg::CocheChangee);
  connect(liste_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i, int) { DoubleClic(i); });
  // Runs after the itemChanged connection, which is why Remplit raises remplissage_.
  Remplit();
  resize(820, 420);
}

void TNommeGalDlg::Remplit() {
  remplissage_ = true;
  liste_->clear();
  for (int i = 0; i < modele_.NombreLignes(); ++i) {
    const formats::TLigneNommeGal& l = modele_.Lignes[static_cast<size_t>(i)];
    auto* item = new QTreeWidgetItem(liste_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ColCoche, l.Cochee ? Qt::Checked : Qt::Unchecked);
    item->setText(ColRang, Q(l.Rang));
    item->setText(ColRattach, Q(l.Rattach));
    item->setText(ColDebut, Q(l.Debut));
    item->setText(ColFin, Q(l.Fin));
    item->setText(ColDesignation, Q(l.Designation));
    // Restores the model's selected row; an index outside the rows selects nothing.
    if (i == modele_.LigneSelectionnee) liste_->setCurrentItem(item);
  }
  remplissage_ = false;
}

void TNommeGalDlg::CocheChangee(QTreeWidgetItem* item, int colonne) {
  // Only the check column is passed on; other itemChanged signals, such as a changed designation,
  // are ignored here.
  if (remplissage_ || colonne != ColCoche) return;
  const int ligne = liste_->indexOfTopLevelItem(item);
  modele_.Coche(ligne, item->checkState(ColCoche) == Qt::Checked);
  // The model may refuse a check, e.g. a line it will not let be checked; the item is then set
  // back to the model's state with the flag raised, so this slot is not re-entered.
  if (modele_.Cochee(ligne) != (item->checkState(ColCoche) == Qt::Checked)) {
    remplissage_ = true;
    item->setCheckState(ColCoche, modele_.Cochee(ligne) ? Qt::Checked : Qt::Unchecked);
    remplissage_ = false;
  }
}

void TNommeGalDlg::DoubleClic(QTreeWidgetItem* item) {
  const int ligne = liste_->indexOfTopLevelItem(item);
  // The text changes only when Renomme reports a rename; the flag keeps the resulting itemChanged
  // from reaching CocheChangee.
  if (modele_.Renomme(ligne)) {
    remplissage_ = true;
    item->setText(ColDesignation, Q(modele_.DesignGal(ligne)));
    remplissage_ = false;
  }
}

formats::ResultatNommeGal TNommeGalDlg::Execute() {
  // Any other code, including Rejected from Cancel or from closing the window, maps to Annuler.
  switch (exec()) {
    case QDialog::Accepted: return formats::ResultatNommeGal::Ok;
    case ResultatReessayer: return formats::ResultatNommeGal::Reessayer;
    default: return formats::ResultatNommeGal::Annuler;
  }
}

void InstalleDialogueGaleriesImport() {
  formats::ContexteFormats().FenetresImport.AfficheNommeGal = [](formats::TNommeGalDlg& modele) {
    TNommeGalDlg dlg(modele, QApplication::activeWindow());
    return dlg.Execute();
  };
}

}  // namespace app
