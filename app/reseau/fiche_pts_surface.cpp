/*
 * A modal window manages the network's surface points. TModelePtsSurface presents the points as
 * table rows, builds each row's text only when first asked and caches it. TFichePtsSurface fills
 * the model from the network, sorted by the column and order stored in the application context. It
 * adds points, edits one on a double-click, deletes the selection (button or Delete key), imports
 * points and exports them to CSV. Each change sets ModifListePoints and marks the document
 * modified, and done regenerates every cave's point list once, when the window closes. Before
 * points can be freed or replaced, the model is emptied so that no row still holds them, and it is
 * refilled afterwards.
 */
#include "app/reseau/fiche_pts_surface.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/commun/contexte_app.h"
#include "app/commun/protege.h"
#include "app/saisie/coord_dlg.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/codage.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/qt/conversions_qt.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/dossiers.h"
#include "survey/liste_points.h"
#include "survey/point_speleo.h"
#include "survey/points_surface.h"
#include "survey/reseau.h"
#include "survey/sauve_fich_txt.h"
#include "survey/contexte_survey.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;
using platform::qt::Q;
using survey::ColonnePtsSurface;
using survey::TPointSpeleo;

// --- The rows -----------------------------------------------------------------------------------

void TModelePtsSurface::Remplit(std::vector<TPointSpeleo*> points) {
  // All three vectors are reset together inside a single model reset. lignes_ and faites_
  // therefore always match points_ by index, and any cached row text is dropped.
  beginResetModel();
  points_ = std::move(points);
  lignes_.assign(points_.size(), {});
  faites_.assign(points_.size(), false);
  endResetModel();
}

TPointSpeleo* TModelePtsSurface::Point(int ligne) const {
  // Any row outside points_, including -1 from an invalid index, gives null. Texte and data rely
  // on this check.
  return ligne >= 0 && static_cast<size_t>(ligne) < points_.size() ? points_[static_cast<size_t>(ligne)] : nullptr;
}

int TModelePtsSurface::Ligne(const TPointSpeleo* p) const {
  // Linear search that returns -1 when the point is not in the model.
  for (size_t i = 0; i < points_.size(); ++i)
    if (points_[i] == p) return static_cast<int>(i);
  return -1;
}

void TModelePtsSurface::Trie(int colonne, bool croissant) {
  // A copy is sorted, and the model is reset only when TriePointsSurface returns true.
  std::vector<TPointSpeleo*> points = points_;
  if (survey::TriePointsSurface(points, static_cast<ColonnePtsSurface>(colonne), croissant)) Remplit(std::move(points));
}

void TModelePtsSurface::MontreMarques(bool montre) {
  marques_ = montre;
  // Every cell is signalled as changed so that the highlight colours in data follow the new flag.
  // An empty model emits nothing.
  if (!points_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// The caller must pass a valid row; Texte checks this first. The text is built on first request
// and faites_ records that it is cached.
const survey::TLigneListe& TModelePtsSurface::LigneListe(int ligne) const {
  const auto i = static_cast<size_t>(ligne);
  if (!faites_[i]) {
    survey::TPointsSurface::AffecteChaine(lignes_[i], *points_[i]);
    faites_[i] = true;
  }
  return lignes_[i];
}

QString TModelePtsSurface::Texte(int ligne, int colonne) const {
  if (!Point(ligne)) return QString();
  const survey::TLigneListe& l = LigneListe(ligne);
  if (colonne == 0) return Q(l.Caption);
  // Column 0 is the caption, and column c reads SousItems[c-1]. For example, column 3 reads
  // SousItems[2]. A missing sub-item shows as empty.
  const auto k = static_cast<size_t>(colonne - 1);
  return k < l.SousItems.size() ? Q(foundation::OteBlancs(l.SousItems[k])) : QString();
}

int TModelePtsSurface::rowCount(const QModelIndex& parent) const {
  // Flat table: only the invisible root has rows, and only as many as there are points.
  return parent.isValid() ? 0 : static_cast<int>(points_.size());
}

int TModelePtsSurface::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : survey::NombreColonnesPtsSurface;
}

QVariant TModelePtsSurface::data(const QModelIndex& index, int role) const {
  const TPointSpeleo* p = Point(index.row());
  if (!p) return {};
  switch (role) {
    case Qt::DisplayRole: return Texte(index.row(), index.column());
    case Qt::TextAlignmentRole:
      // Columns 1 to 3, the X, Y and Z columns in the header order below, are right-aligned.
      if (index.column() >= 1 && index.column() <= 3) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    case Qt::BackgroundRole:
      // Marked points are highlighted only while marques_ is on, which SupprimeClick sets during
      // the deletion question.
      if (marques_ && p->Marque) return QApplication::palette().color(QPalette::Highlight);
      return {};
    case Qt::ForegroundRole:
      if (marques_ && p->Marque) return QColor(Qt::white);
      return {};
    default: return {};
  }
}

QVariant TModelePtsSurface::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  // One title per column, in column order, so the array must keep exactly NombreColonnesPtsSurface
  // entries.
  static constexpr IdMsg kTitres[survey::NombreColonnesPtsSurface] = {
      IdMsg::AppGestColDesign, IdMsg::AppGestColX,      IdMsg::AppGestColY,
      IdMsg::AppGestColZ,      IdMsg::AppGestColNature, IdMsg::AppGestColCommentaire};
  return section >= 0 && section < survey::NombreColonnesPtsSurface ? Q(Msg(kTitres[section])) : QVariant();
}

// --- The window ---------------------------------------------------------------------------------

namespace {

QPushButton* Bouton(QWidget* parent, const char* nom, IdMsg texte) {
  auto* b = new QPushButton(Q(Msg(texte)), parent);
  b->setObjectName(QString::fromLatin1(nom));
  // No window button is auto-default.
  b->setAutoDefault(false);
  return b;
}


}  // namespace

TFichePtsSurface::TFichePtsSurface(survey::TReseau& reseau, QWidget* parent) : QDialog(parent), reseau_(reseau) {
  setObjectName(QStringLiteral("FichePtsSurface"));
  setWindowTitle(Q(Msg(IdMsg::AppGestPtsSurfTitre)));
  setModal(true);
  auto* v = new QVBoxLayout(this);
  modele_ = new TModelePtsSurface(this);
  vue_ = new QTableView(this);
  vue_->setObjectName(QStringLiteral("ListePoints"));
  vue_->setModel(modele_);
  vue_->setSelectionBehavior(QAbstractItemView::SelectRows);
  vue_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  vue_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  vue_->verticalHeader()->setVisible(false);
  vue_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows have a fixed height: the font height plus 6 pixels.
  vue_->verticalHeader()->setDefaultSectionSize(vue_->fontMetrics().height() + 6);
  vue_->horizontalHeader()->setSectionsClickable(true);
  vue_->horizontalHeader()->setStretchLastSection(true);
  for (int c : {1, 2}) vue_->setColumnWidth(c, 110);
  vue_->setColumnWidth(3, 80);
  vue_->setMinimumSize(720, 360);
  // The filter catches the Delete key on the table.
  vue_->installEventFilter(this);
  v->addWidget(vue_, 1);

  auto* h = new QHBoxLayout;
  ajout_ = Bouton(this, "AjoutBtn", IdMsg::AppGestAjoutPoint);
  supprime_ = Bouton(this, "SupprimeBtn", IdMsg::AppGestSupprimePoints);
  import_ = Bouton(this, "ImportBtn", IdMsg::AppGestImportPoints);
  export_ = Bouton(this, "ExportBtn", IdMsg::AppGestExportPoints);
  export_->setToolTip(Q(Msg(IdMsg::AppGestExportPointsAide)));
  exportWGS_ = Bouton(this, "ExportWGSBtn", IdMsg::AppGestExportWGS);
  exportWGS_->setToolTip(Q(Msg(IdMsg::AppGestExportWGSAide)));
  auto* fermer = Bouton(this, "FermerBtn", IdMsg::AppGestFermer);
  for (QPushButton* b : {ajout_, supprime_, import_, export_, exportWGS_}) h->addWidget(b);
  h->addStretch(1);
  h->addWidget(fermer);
  v->addLayout(h);

  connect(vue_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int c) { Protege([this, c] { EnteteClick(c); }); });
  connect(vue_, &QTableView::doubleClicked, this,
          [this](const QModelIndex& i) { Protege([this, i] { ListeDblClick(i.row()); }); });
  connect(ajout_, &QPushButton::clicked, this, [this] { Protege([this] { AjoutClick(); }); });
  connect(supprime_, &QPushButton::clicked, this, [this] { Protege([this] { SupprimeClick(); }); });
  connect(import_, &QPushButton::clicked, this, [this] { Protege([this] { ImportClick(); }); });
  connect(export_, &QPushButton::clicked, this, [this] { Protege([this] { ExportClick(false); }); });
  connect(exportWGS_, &QPushButton::clicked, this, [this] { Protege([this] { ExportClick(true); }); });
  connect(fermer, &QPushButton::clicked, this, &QDialog::accept);

  setWindowTitle(Q(Msg(IdMsg::AppGestPtsSurfReseau) + reseau_.NomReseau() + Msg(IdMsg::AppGestPtsSurfSuffixe)));
  // The WGS export is shown only when the network has a projection, which the export passes to the
  // conversion.
  exportWGS_->setVisible(!reseau_.Projection.empty());
  // The point imports are reached only once both readers are installed.
  import_->setEnabled(ContexteApp().PtsSurface.ImportDocument && ContexteApp().PtsSurface.ImportFichier);
  Remplit();
}

void TFichePtsSurface::MajBoutons() {
  // Export and delete need at least one row. The import button keeps the state the constructor
  // gave it.
  const bool points = modele_->rowCount() > 0;
  export_->setEnabled(points);
  exportWGS_->setEnabled(points);
  supprime_->setEnabled(points);
}

// The model is rebuilt from the network each time and sorted as the context says. The selection
// goes to aFocaliser if it is still listed, otherwise to the first row, otherwise nowhere.
void TFichePtsSurface::Remplit(TPointSpeleo* aFocaliser) {
  std::vector<TPointSpeleo*> points;
  if (const survey::TListedePoints* l = reseau_.LesPointsSurface()) points = l->Points();
  survey::TriePointsSurface(points, static_cast<ColonnePtsSurface>(ContexteApp().PtsSurface.ColonneTri), ContexteApp().PtsSurface.TriCroissant);
  modele_->Remplit(std::move(points));
  MajBoutons();
  int ligne = aFocaliser ? modele_->Ligne(aFocaliser) : -1;
  if (ligne < 0 && modele_->rowCount() > 0) ligne = 0;
  if (ligne < 0) return;
  const QModelIndex i = modele_->index(ligne, 0);
  vue_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  vue_->scrollTo(i);
}

void TFichePtsSurface::EnteteClick(int colonne) {
  // The comment column cannot be sorted. Clicking the sorted column flips the order; clicking
  // another column sorts it ascending. For example, clicking X twice gives ascending, then
  // descending.
  if (colonne < 0 || colonne >= survey::NombreColonnesPtsSurface ||
      colonne == static_cast<int>(ColonnePtsSurface::Commentaire))
    return;
  EtatPtsSurface& e = ContexteApp().PtsSurface;
  if (colonne == e.ColonneTri) {
    e.TriCroissant = !e.TriCroissant;
  } else {
    e.ColonneTri = colonne;
    e.TriCroissant = true;
  }
  // The current point is taken before the refill so that it stays selected after the new sort.
  TPointSpeleo* courant = modele_->Point(vue_->currentIndex().row());
  Remplit(courant);
}

void TFichePtsSurface::AjoutClick() {
  survey::TListedePoints* l = reseau_.LesPointsSurface();
  if (!l) return;
  survey::TPointsSurface surface(*l);
  // AjoutePoint is called again and again until it returns null, so one click can add several
  // points. Each new point is put in gallery 0 of cave 0, and the table is refilled with that
  // point selected.
  while (TPointSpeleo* p = surface.AjoutePoint()) {
    p->GalduPt = reseau_.UneCavite(0)->UneGalerie(0);
    ModifListePoints = true;
    survey::ContexteSurvey().Document.DocumentModifie = true;
    Remplit(p);
  }
}

void TFichePtsSurface::ListeDblClick(int ligne) {
  TPointSpeleo* p = modele_->Point(ligne);
  if (!p) return;
  // A copy of the point's entered values, compared after the edit.
  const SaisiePointSurface avant(*p);
  bool corrige = false;
  {
    // RectifEnCours is set only while RectifPoint runs, and it is cleared even if RectifPoint
    // throws.
    struct EnCours {
      EnCours() { survey::ContexteSurvey().Document.RectifEnCours = true; }
      ~EnCours() { survey::ContexteSurvey().Document.RectifEnCours = false; }
    } enCours;
    corrige = survey::TPointsSurface(*reseau_.LesPointsSurface()).RectifPoint(*p);
  }
  // OK without a change changes nothing.
  if (!corrige || SaisiePointSurface(*p) == avant) return;
  ModifListePoints = true;
  survey::ContexteSurvey().Document.DocumentModifie = true;
  Remplit(p);
}

std::vector<TPointSpeleo*> TFichePtsSurface::Selection() const {
  std::vector<int> lignes;
  for (const QModelIndex& i : vue_->selectionModel()->selectedRows()) lignes.push_back(i.row());
  // The selected rows are sorted, so the points come in table order whatever the order in which
  // they were selected.
  std::sort(lignes.begin(), lignes.end());
  std::vector<TPointSpeleo*> r;
  r.reserve(lignes.size());
  for (int l : lignes)
    if (TPointSpeleo* p = modele_->Point(l)) r.push_back(p);
  return r;
}

void TFichePtsSurface::SupprimeClick() {
  if (!vue_->currentIndex().isValid()) return;
  platform::Dialogs& d = platform::Dialogs::Current();
  struct Demarque {
    survey::TReseau& r;
    TModelePtsSurface& m;
    // This destructor runs on every exit path, including a "No" answer or nothing to delete, and
    // hides and clears the marks.
    ~Demarque() {
      m.MontreMarques(false);
      survey::DemarquePointsSurface(r);
    }
  } demarque{reseau_, *modele_};
  // The selected points that may be deleted are marked and returned. An empty result means none of
  // them may go.
  const std::vector<TPointSpeleo*> partants = survey::MarquePointsSupprimables(reseau_, Selection());
  if (partants.empty()) {
    d.ShowMessage(platform::MessageKind::Information, Msg(IdMsg::AppGestAucunPointSupprimable));
    return;
  }
  // The marked rows are highlighted before the question so the user sees what will be deleted.
  modele_->MontreMarques(true);
  if (d.AskYesNo(Msg(IdMsg::AppGestConfirmeSuppression)) != platform::Answer::Yes) return;
  // The rows let go of the points before they are freed.
  modele_->Remplit({});
  survey::SupprimePointsSurface(reseau_, partants);
  ModifListePoints = true;
  survey::ContexteSurvey().Document.DocumentModifie = true;
  // With no point to focus, the first remaining row is selected.
  Remplit();
}

void TFichePtsSurface::ImportClick() {
  EtatPtsSurface& e = ContexteApp().PtsSurface;
  if (!e.ImportDocument || !e.ImportFichier) return;
  platform::FileDialogOptions options;
  options.Title = Msg(IdMsg::AppGestImportPointsTitre);
  options.Filter = Msg(IdMsg::AppGestFiltreImportPoints);
  options.InitialFolder = survey::DossierDeTravail();
  const auto choix = platform::Dialogs::Current().OpenFile(options);
  if (!choix) return;
  // The extension, compared in lower case, picks the reader: "Reseau.CAV" goes to ImportDocument,
  // any other file to ImportFichier.
  const bool document = foundation::EnMinuscules(platform::ExtensionOf(choix->Path)) == ".cav";
  // The rows let go of the points: an import may replace some.
  modele_->Remplit({});
  const bool importe = document ? e.ImportDocument(choix->Path) : e.ImportFichier(choix->Path);
  if (importe) {
    ModifListePoints = true;
    survey::ContexteSurvey().Document.DocumentModifie = true;
  }
  // The model is refilled even when the import fails, because it was emptied just before.
  Remplit();
}

void TFichePtsSurface::ExportClick(bool wgs) {
  if (modele_->rowCount() == 0) return;
  survey::TSauveFichTxt fichier;
  // The rows are exported as the model holds them. The file name is the network name plus
  // "-pts-surf", or "-pts-surf-WGS" for the WGS export.
  fichier.Lignes = wgs ? survey::LignesPointsSurfaceWGS(modele_->Points(), reseau_.Projection, reseau_.NumFuseau)
                       : survey::LignesPointsSurface(modele_->Points());
  fichier.EnregistreCsv(reseau_.NomReseau() + (wgs ? "-pts-surf-WGS" : "-pts-surf"));
}

void TFichePtsSurface::done(int r) {
  // done runs for every way the window closes. The caves' point lists are regenerated once here
  // rather than after each change, and the flag is cleared afterwards.
  if (ModifListePoints) {
    Protege([this] {
      for (survey::TCavite* c : reseau_.Cavites) c->ReGenereListePoints(false);
    });
    ModifListePoints = false;
  }
  QDialog::done(r);
}

bool TFichePtsSurface::eventFilter(QObject* objet, QEvent* e) {
  if (objet == vue_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete &&
      vue_->currentIndex().isValid()) {
    Protege([this] { SupprimeClick(); });
    return true;
  }
  return QDialog::eventFilter(objet, e);
}

}  // namespace app
