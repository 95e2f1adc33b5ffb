/*
 * Lets the user check a text table before import and set what the file does not say, on top of a
 * formats::TVisuImportTab passed by reference. TModeleVisuImportTab shows its rows in a table
 * view, with red cells in the foreground role. TCadreProjectionTab swaps the inherited coordinate
 * choice for three and switches the entry frame between metres and latitude/longitude. A click on
 * a heading asks the state for the titles that column may take, shows them in a combo box over the
 * heading, and hands the chosen entry back. Unit changes and title choices redraw the table and
 * enable OK only while no cell is red; Execute copies the fields into the state however the dialog
 * is closed.
 */
#include "app/echanges/visu_import_tab_dlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "formats/import/galeries_import.h"
#include "foundation/catalogue.h"
#include "foundation/dates.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/conversions_qt.h"
#include "platform/qt/windows1252_text.h"
#include "formats/contexte_formats.h"

namespace app {

using views::TGroupeRadio;
using views::TCadreProjectionSimple;
using views::TCadreSaisieCoord;

using foundation::IdMsg;
using foundation::Msg;
using platform::qt::Q;

// --- Frame ---------------------------------------------------------------------------------------

TCadreProjectionTab::TCadreProjectionTab(QWidget* parent) : TCadreProjectionSimple(parent) {
  // The inherited choice gives way to the three of the table.
  layout_->removeWidget(SimpleCoordsRdg);
  // The member is then reassigned, so code reading SimpleCoordsRdg, Rattache and RdgTypeCoordClick
  // here included, works on the three-item group.
  delete SimpleCoordsRdg;
  SimpleCoordsRdg = new TGroupeRadio(Q(Msg(IdMsg::AppVisuImportCoordEntree)),
                                     {Msg(IdMsg::AppVisuImportIndependantes), Msg(IdMsg::AppVisuImportProjection),
                                      Msg(IdMsg::AppVisuImportWGS84)},
                                     1, this);
  SimpleCoordsRdg->setObjectName("SimpleCoordsRdg");
  for (int i = 0; i < SimpleCoordsRdg->Nombre(); ++i)
    SimpleCoordsRdg->Item(i)->setObjectName(QString("SimpleCoordsRdg%1").arg(i));
  // The choice starts on index 0, independent coordinates.
  SimpleCoordsRdg->FixeItemIndex(0);
  // The new group goes back at the top of the frame's layout.
  layout_->insertWidget(0, SimpleCoordsRdg);
  GeodPanel->hide();
  connect(SimpleCoordsRdg, &TGroupeRadio::Click, this, [this] { RdgTypeCoordClick(); });
}

// True only for index 1, "projection".
bool TCadreProjectionTab::Rattache() const { return SimpleCoordsRdg->ItemIndex() == 1; }

void TCadreProjectionTab::RdgTypeCoordClick() {
  // EstWGS is set before the inherited handler runs, so it sees the new value.
  EstWGS = SimpleCoordsRdg->ItemIndex() == 2;
  TCadreProjectionSimple::RdgTypeCoordClick();
  if (!vCadreSaisieCoord) return;
  // Latitude and longitude are shown only when the frame is visible (its own window, or not
  // hidden) and WGS is chosen; otherwise the metres panel is shown.
  const bool angles = (isWindow() || !isHidden()) && EstWGS;
  vCadreSaisieCoord->PanelAngles->setVisible(angles);
  vCadreSaisieCoord->PanelMetres->setVisible(!angles);
}

// --- Table model --------------------------------------------------------------------------------

int TModeleVisuImportTab::rowCount(const QModelIndex& parent) const {
  // The table is flat: a valid parent has no rows.
  return parent.isValid() ? 0 : static_cast<int>(visu_.Lignes.size());
}

int TModeleVisuImportTab::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : visu_.NombreColonnes;
}

QVariant TModeleVisuImportTab::data(const QModelIndex& index, int role) const {
  // An invalid index or a row past the end gives an empty value.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole)
    return Q(visu_.Lignes[static_cast<size_t>(index.row())].Cellule(index.column()));
  if (role == Qt::ForegroundRole)
    return QColor(visu_.CelluleRouge(index.row(), index.column()) ? Qt::red : Qt::black);
  return {};
}

QVariant TModeleVisuImportTab::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return Q(visu_.TitreColonne(section));
  // The vertical heading of row i is that row's first cell; rows out of range have none.
  if (section < 0 || section >= rowCount()) return {};
  return Q(visu_.Lignes[static_cast<size_t>(section)].Cellule(0));
}

void TModeleVisuImportTab::Redessine() {
  // An empty table skips dataChanged, since index(rowCount() - 1, ...) would be invalid; only the
  // foreground role is announced.
  if (rowCount() > 0 && columnCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
  // std::max keeps the last section at 0 when there are no columns.
  emit headerDataChanged(Qt::Horizontal, 0, std::max(columnCount() - 1, 0));
}

// --- Dialog -----------------------------------------------------------------------------------

TVisuImportTabDlg::TVisuImportTabDlg(formats::TVisuImportTab& visu, QWidget* parent) : QDialog(parent), visu_(visu) {
  setObjectName("VisuImportTabDlg");
  // The title is the catalogue text followed by the file's designation.
  setWindowTitle(Q(Msg(IdMsg::AppVisuImportTitre) + visu_.DesignFich));
  auto* haut = new QVBoxLayout(this);
  VisuLignes = new QTableView(this);
  VisuLignes->setObjectName("VisuLignes");
  modele_ = new TModeleVisuImportTab(visu_, this);
  VisuLignes->setModel(modele_);
  VisuLignes->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  VisuLignes->horizontalHeader()->setSectionsClickable(true);
  haut->addWidget(VisuLignes, 1);
  // The combo box is a child of the table view, so the geometry set in EnTeteClique is in the
  // view's coordinates; it stays hidden until a heading is clicked.
  EnTeteBox = new QComboBox(VisuLignes);
  EnTeteBox->setObjectName("EnTeteBox");
  EnTeteBox->hide();

  auto* bas = new QHBoxLayout;
  auto* gauche = new QFormLayout;
  NomCavEdit = new QLineEdit(Q(visu_.NomCav), this);
  platform::qt::KeepWindows1252(*NomCavEdit);
  NomCavEdit->setObjectName("NomCavEdit");
  gauche->addRow(Q(Msg(IdMsg::AppVisuImportNomCav)), NomCavEdit);
  DateTopoEdit = new QLineEdit(this);
  DateTopoEdit->setObjectName("DateTopoEdit");
  // The mask accepts two digits each for day, month and year.
  DateTopoEdit->setInputMask("99/99/99");
  gauche->addRow(Q(Msg(IdMsg::AppVisuImportDate)), DateTopoEdit);
  DecliEdit = new QLineEdit(Q(visu_.TexteDecli), this);
  DecliEdit->setObjectName("DecliEdit");
  gauche->addRow(Q(Msg(IdMsg::AppVisuImportDecli)), DecliEdit);
  bas->addLayout(gauche);
  // Each units group has index 0 for degrees and 1 for grades and starts from the value in the
  // state.
  auto unite = [&](const char* nom, IdMsg titre, int valeur) {
    auto* g = new TGroupeRadio(Q(Msg(titre)), {Msg(IdMsg::AppVisuImportDegres), Msg(IdMsg::AppVisuImportGrades)}, 1,
                               this);
    g->setObjectName(nom);
    for (int i = 0; i < g->Nombre(); ++i) g->Item(i)->setObjectName(QString(nom) + QString::number(i));
    g->FixeItemIndex(valeur);
    bas->addWidget(g);
    return g;
  };
  UnitDecliRdg = unite("UnitDecliRdg", IdMsg::AppVisuImportUnitDecli, visu_.UnitDecli);
  UnitAzRdg = unite("UnitAzRdg", IdMsg::AppVisuImportUnitAz, visu_.UnitAz);
  UnitPRdg = unite("UnitPRdg", IdMsg::AppVisuImportUnitP, visu_.UnitP);
  haut->addLayout(bas);

  auto* entree = new QGroupBox(Q(Msg(IdMsg::AppVisuImportEntree)), this);
  entree->setObjectName("EntreeGroup");
  auto* le = new QHBoxLayout(entree);
  auto* fe = new QFormLayout;
  NomEntreeEdit = new QLineEdit(Q(visu_.NomEntree), entree);
  platform::qt::KeepWindows1252(*NomEntreeEdit);
  NomEntreeEdit->setObjectName("NomEntreeEdit");
  fe->addRow(Q(Msg(IdMsg::AppVisuImportDesignation)), NomEntreeEdit);
  le->addLayout(fe);
  CadreSaisieCoord = new TCadreSaisieCoord(entree);
  CadreSaisieCoord->setObjectName("CadreSaisieCoord");
  // The table's coordinates are in metres.
  CadreSaisieCoord->UniteGroup->hide();
  le->addWidget(CadreSaisieCoord);
  CadreProjectionTab = new TCadreProjectionTab(entree);
  CadreProjectionTab->setObjectName("CadreProjectionTab");
  // The link must be set before any type click, since RdgTypeCoordClick returns early without it.
  CadreProjectionTab->vCadreSaisieCoord = CadreSaisieCoord;
  le->addWidget(CadreProjectionTab);
  haut->addWidget(entree);

  // OKBtn is used right after, so this call must have set it.
  haut->addLayout(platform::qt::BoutonsOKAnnuler(this, OKBtn));
  // OK starts disabled while any cell is red.
  OKBtn->setEnabled(!visu_.CelluleRougePresente());

  // The entrance's coordinates: metres and, for "WGS 84", latitude and
  // longitude from the first two.
  CadreSaisieCoord->EditX->setText(Q(visu_.TexteX));
  CadreSaisieCoord->EditY->setText(Q(visu_.TexteY));
  CadreSaisieCoord->EditZ->setText(Q(visu_.TexteZ));
  CadreSaisieCoord->EditZWGS->setText(Q(visu_.TexteZ));
  // The latitude and longitude edits get the X and Y texts.
  CadreSaisieCoord->EditLat->setText(Q(visu_.TexteX));
  CadreSaisieCoord->EditLong->setText(Q(visu_.TexteY));
  // Magnitudes go into ValLat/ValLong and signs into the hemisphere choices: a latitude of -12.5
  // gives 12.5 with NSRdg on 1; a negative longitude puts OERdg on 0, any other on 1.
  CadreSaisieCoord->ValLat = std::fabs(visu_.Latitude);
  CadreSaisieCoord->ValLong = std::fabs(visu_.Longitude);
  CadreSaisieCoord->NSRdg->FixeItemIndex(visu_.Latitude < 0 ? 1 : 0);
  CadreSaisieCoord->OERdg->FixeItemIndex(visu_.Longitude < 0 ? 0 : 1);
  // These four edits turn red when their text is not a number by NombreRouge, checked now and on
  // each change.
  for (QLineEdit* e : std::initializer_list<QLineEdit*>{CadreSaisieCoord->EditX, CadreSaisieCoord->EditY,
                                                        CadreSaisieCoord->EditZ, DecliEdit}) {
    Colore(e, formats::TVisuImportTab::NombreRouge(e->text().toStdString()));
    connect(e, &QLineEdit::textChanged, this,
            [this, e](const QString& t) { Colore(e, formats::TVisuImportTab::NombreRouge(t.toStdString())); });
  }
  // The date as read, red when it does not read.
  if (visu_.DateValide) {
    int a, m, j;
    foundation::DecodeDate(visu_.DateLev, a, m, j);
    DateTopoEdit->setText(QString("%1/%2/%3").arg(j, 2, 10, QChar('0')).arg(m, 2, 10, QChar('0')).arg(a % 100, 2, 10,
                                                                                                      QChar('0')));
  } else {
    DateTopoEdit->setText(Q(visu_.TexteDate));
  }
  Colore(DateTopoEdit, !visu_.DateValide);
  connect(DateTopoEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
    // Each edit asks ChangeDate to take the new text and turns red when it refuses it, but only
    // once initTab is false at the end of the constructor.
    if (!initTab) Colore(DateTopoEdit, !visu_.ChangeDate(t.toStdString()));
  });
  connect(VisuLignes->horizontalHeader(), &QHeaderView::sectionClicked, this, &TVisuImportTabDlg::EnTeteClique);
  connect(EnTeteBox, &QComboBox::activated, this, &TVisuImportTabDlg::EnTeteChoisi);
  // Azimuth and slope units are written into the state on each click and the table redrawn; the
  // declination's unit is read only by Transfere.
  for (TGroupeRadio* g : {UnitAzRdg, UnitPRdg})
    connect(g, &TGroupeRadio::Click, this, [this] {
      visu_.UnitAz = UnitAzRdg->ItemIndex() == 1 ? 1 : 0;
      visu_.UnitP = UnitPRdg->ItemIndex() == 1 ? 1 : 0;
      Redessine();
    });
  resize(900, 650);
  initTab = false;
}

void TVisuImportTabDlg::Colore(QLineEdit* e, bool rouge) {
  QPalette p = e->palette();
  // Not red means the dialog's own text colour.
  p.setColor(QPalette::Text, rouge ? QColor(Qt::red) : palette().color(QPalette::Text));
  e->setPalette(p);
}

void TVisuImportTabDlg::Redessine() {
  modele_->Redessine();
  OKBtn->setEnabled(!visu_.CelluleRougePresente());
}

void TVisuImportTabDlg::EnTeteClique(int colonne) {
  // The state is told first, so ListeTitres holds the titles for this column before the box is
  // filled.
  visu_.CliqueEnTete(colonne);
  ColonneActive = colonne;
  nCol = colonne;
  EnTeteBox->clear();
  for (int rang : visu_.ListeTitres) EnTeteBox->addItem(Q(formats::TitreColonneTab(rang)));
  // The first title is selected.
  EnTeteBox->setCurrentIndex(0);
  // Over the heading, with its width.
  QHeaderView* h = VisuLignes->horizontalHeader();
  // x adds the frame width, the vertical heading's width and the section's position in the
  // viewport: 1 + 40 + 120 gives 161.
  const int x = VisuLignes->frameWidth() + VisuLignes->verticalHeader()->width() + h->sectionViewportPosition(colonne);
  // The box covers the heading exactly, with the section's width and the heading's height.
  EnTeteBox->setGeometry(x, VisuLignes->frameWidth(), h->sectionSize(colonne), h->height());
  EnTeteBox->show();
  EnTeteBox->raise();
  EnTeteBox->setFocus();
  Redessine();
}

void TVisuImportTabDlg::EnTeteChoisi(int entree) {
  // The box is hidden once the state has the title, then the table is redrawn.
  visu_.ChoisitTitre(entree);
  EnTeteBox->hide();
  Redessine();
}

void TVisuImportTabDlg::Transfere() {
  using Type = formats::TVisuImportTab::TypeCoordEntree;
  visu_.NomCav = NomCavEdit->text().toStdString();
  visu_.NomEntree = NomEntreeEdit->text().toStdString();
  visu_.TexteDecli = DecliEdit->text().toStdString();
  visu_.UnitDecli = UnitDecliRdg->ItemIndex() == 1 ? 1 : 0;
  visu_.UnitAz = UnitAzRdg->ItemIndex() == 1 ? 1 : 0;
  visu_.UnitP = UnitPRdg->ItemIndex() == 1 ? 1 : 0;
  const int type = CadreProjectionTab->SimpleCoordsRdg->ItemIndex();
  // Index 2 gives WGS84, 1 gives Projection and 0 gives Independantes.
  visu_.TypeCoord = type == 2 ? Type::WGS84 : type == 1 ? Type::Projection : Type::Independantes;
  // A projection name is kept only for the Projection type; the others get an empty string.
  visu_.Projection = visu_.TypeCoord == Type::Projection ? CadreProjectionTab->ProjectActive : std::string();
  // The zone is kept only when the frame has several zones, otherwise 0.
  visu_.Fuseau = CadreProjectionTab->EstMultiple ? CadreProjectionTab->iFuseau : 0;
  visu_.TexteX = CadreSaisieCoord->EditX->text().toStdString();
  visu_.TexteY = CadreSaisieCoord->EditY->text().toStdString();
  // With WGS 84 the altitude comes from the WGS altitude edit, otherwise from the metres one.
  visu_.TexteZ = (visu_.TypeCoord == Type::WGS84 ? CadreSaisieCoord->EditZWGS : CadreSaisieCoord->EditZ)
                     ->text()
                     .toStdString();
  visu_.Latitude = CadreSaisieCoord->ValResultLat();
  visu_.Longitude = CadreSaisieCoord->ValResultLong();
}

bool TVisuImportTabDlg::Execute() {
  const bool ok = exec() == QDialog::Accepted;
  // Transfere runs on cancel too, so the state always holds the last field values.
  Transfere();
  return ok;
}

void InstalleDialogueVisuImportTab() {
  // Each call builds a new window over the active window and returns Execute's result.
  formats::ContexteFormats().FenetresImport.AfficheVisuImportTab = [](formats::TVisuImportTab& visu) {
    TVisuImportTabDlg dlg(visu, QApplication::activeWindow());
    return dlg.Execute();
  };
}

}  // namespace app
