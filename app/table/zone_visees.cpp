/*
 * Builds and drives the shot table area: the tool-bar selectors for cave, gallery, survey trip,
 * longitudinal section and entrance, the shot table over TModeleVisees and TTableVisees, the
 * comment memo, the gallery tree that drops down over its selector, and printing. Choosing a cave
 * goes through SelectionneCavite, which computes as needed, fills the galleries and sections and
 * refills the rows with RemplitListeVisees; selecting a row then sets the active gallery, the
 * trip, the declination, the row's menu and the memo. RegleColonnes lays the columns out from the
 * display context and the widths the user dragged, fed by eventFilter's resize and header events.
 * Edits go through commandes_, and most handlers run inside Protege.
 */
#include "app/table/zone_visees.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <utility>

#include "app/commun/commande_connectee.h"
#include "app/commun/config_generale.h"
#include "app/commun/protege.h"
#include "app/document/document_reseau.h"
#include "app/document/gestion_document.h"
#include "app/document/selecteurs.h"
#include "app/saisie/levers_dlg.h"
#include "app/table/cherche_visee_dlg.h"
#include "app/table/colonnes_visees.h"
#include "app/table/impression_schema.h"
#include "app/table/sortie_imprimante.h"
#include "app/table/liste_imprimee.h"
#include "app/table/modele_visees.h"
#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "foundation/niveau_fichier.h"
#include "foundation/utilitaires.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/qt/combo_box.h"
#include "platform/qt/conversions_qt.h"
#include "platform/qt/qt_canvas.h"
#include "platform/wait_windows.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/galerie.h"
#include "survey/lever.h"
#include "survey/point_speleo.h"
#include "survey/ports_survey.h"
#include "survey/visee.h"
#include "app/commun/contexte_app.h"
#include "foundation/contexte_foundation.h"
#include "survey/contexte_survey.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;
using survey::TCavite;
using survey::TValeurVisee;
using survey::TVisee;
using survey::TViseeHabi;

namespace {

using platform::qt::CouleurQt;
using platform::qt::CouleurWindows;
using platform::qt::Q;

// A catalogue message as a QString.
QString M(IdMsg id) { return Q(Msg(id)); }

// The tool-bar action that shows a widget placed in a tool bar.
QAction* ActionDe(QWidget* w) {
  // Null when the widget's parent is not a tool bar or no action of that bar shows it.
  auto* barre = qobject_cast<QToolBar*>(w->parentWidget());
  if (!barre) return nullptr;
  for (QAction* a : barre->actions())
    if (barre->widgetForAction(a) == w) return a;
  return nullptr;
}

// The widest a selector of the tool bars grows, in characters.
constexpr int kCaracteresSelecteurMax = 48;

// At most this many faulty shots are named in the report of a refill.
constexpr size_t kErreursNommees = 10;

}  // namespace

// When AvantListe is set and returns true, the list is not dropped down: the caller showed
// something else instead.
void TBoiteGaleries::showPopup() {
  if (AvantListe && AvantListe()) return;
  QComboBox::showPopup();
}

// --- Creation ---------------------------------------------------------------------------------

TZoneVisees::TZoneVisees(TGestionDocument& gestion, QWidget* fenetre)
    : QWidget(fenetre), commandes_(gestion, *this), gestion_(gestion) {
  setObjectName(QStringLiteral("ZoneVisees"));
  // The printer output is parented to the window; FixeSortieImpression can replace it.
  sortieImpression_ = std::make_unique<TSortieImprimante>(fenetre);
  CreeSelecteurs();
  auto* v = new QVBoxLayout(this);
  CreeTableVisees();
  v->addWidget(visuVisees_, 1);

  auto* bas = new QHBoxLayout;
  visuComment_ = new QPlainTextEdit(this);
  visuComment_->setObjectName(QStringLiteral("VisuComment"));
  visuComment_->setReadOnly(true);
  // The memo is kept to 60 pixels high below the table.
  visuComment_->setMaximumHeight(60);
  editSuiteBtn_ = new QToolButton(this);
  editSuiteBtn_->setObjectName(QStringLiteral("EditSuiteBtn"));
  editSuiteBtn_->setText(M(IdMsg::AppBtnEditSuite));
  // Shown only for a shot whose station has follow-ups, by VisuViseesSelectItem.
  editSuiteBtn_->setVisible(false);
  ConnecteCommande(editSuiteBtn_, &QToolButton::clicked, this, [this] { EditSuiteBtnClick(); });
  bas->addWidget(visuComment_, 1);
  bas->addWidget(editSuiteBtn_);
  v->addLayout(bas);

  // The gallery tree drops down over the gallery selector (hidden).
  arbreGaleries_ = new QTreeWidget(fenetre);
  arbreGaleries_->setObjectName(QStringLiteral("ArbreGaleries"));
  arbreGaleries_->setHeaderHidden(true);
  arbreGaleries_->setVisible(false);
  // Called last: it installs filters on the table, its viewports, the line edit and the gallery
  // tree, which must exist by then, and lays out the columns.
  ConnecteTable();
}

TZoneVisees::~TZoneVisees() {
  // The table's widgets and model go while the rows, the document and the
  // handlers they reach are still there.
  visuVisees_->removeEventFilter(this);
  zoneTable_->removeEventFilter(this);
  zoneEntete_->removeEventFilter(this);
  leverEdit_->removeEventFilter(this);
  arbreGaleries_->removeEventFilter(this);
  // The gallery tree is parented to the window, not to this widget, so it is deleted here
  // explicitly; the view goes before the model it shows.
  delete visuVisees_;
  delete arbreGaleries_;
  delete modele_;
}

void TZoneVisees::CreeSelecteurs() {
  cavitesBox_ = new QComboBox(this);
  cavitesBox_->setObjectName(QStringLiteral("CavitesBox"));
  // Minimum widths in characters, before AdjustToContents widens each selector to its longest
  // item.
  cavitesBox_->setMinimumContentsLength(11);
  ConnecteCommande(cavitesBox_, &QComboBox::activated, this, [this](int i) { CavitesBoxChange(i); });
  galeriesBox_ = new TBoiteGaleries(this);
  galeriesBox_->setObjectName(QStringLiteral("GaleriesBox"));
  galeriesBox_->setMinimumContentsLength(9);
  // In tree mode the click on the gallery selector opens the tree and keeps the list closed; in
  // list mode the list drops down as usual.
  galeriesBox_->AvantListe = [this] {
    if (!GalParArbre) return false;
    GaleriesBoxClick();
    return true;
  };
  ConnecteCommande(galeriesBox_, &QComboBox::activated, this, [this](int i) { GaleriesBoxChange(i); });
  leverEdit_ = new QLineEdit(this);
  leverEdit_->setObjectName(QStringLiteral("LeverEdit"));
  leverEdit_->setReadOnly(true);
  leverEdit_->setMaximumWidth(120);
  // Right button: the trip's view; double click: its correction.  Both are
  // caught before the line edit sees them (no text menu, no selection).
  leverEdit_->installEventFilter(this);
  declinText_ = new QLabel(this);
  declinText_->setObjectName(QStringLiteral("DeclinText"));
  listeCoupesBox_ = new QComboBox(this);
  listeCoupesBox_->setObjectName(QStringLiteral("ListeCoupesBox"));
  listeCoupesBox_->setMinimumContentsLength(14);
  ConnecteCommande(listeCoupesBox_, &QComboBox::activated, this, [this](int i) { ListeCoupesBoxChange(i); });
  entreeLabel_ = new QLabel(M(IdMsg::AppLblEntree), this);
  entreeLabel_->setObjectName(QStringLiteral("EntreeLabel"));
  entreesBox_ = new QComboBox(this);
  entreesBox_->setObjectName(QStringLiteral("EntreesBox"));
  ConnecteCommande(entreesBox_, &QComboBox::activated, this, [this](int i) { EntreesBoxChange(i); });
  // Each selector takes the width of its longest name (cave names are not
  // cut), within a bound that keeps the tool bar usable.
  for (QComboBox* b : {cavitesBox_, static_cast<QComboBox*>(galeriesBox_), listeCoupesBox_, entreesBox_}) {
    b->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Example: an average character width of 7 pixels caps the selector at 7 * 48 = 336 pixels.
    b->setMaximumWidth(b->fontMetrics().averageCharWidth() * kCaracteresSelecteurMax);
  }
}

void TZoneVisees::AttacheBoutons(QToolButton* coordBtn, QToolButton* dimBtn, QToolButton* basculeAffGalBtn) {
  // The three buttons belong to the window's tool bar; AppliqueEtat, AnnuleCoordonnees,
  // SelectionneCavite and MajBoutonGaleries dereference them, so they are attached before any of
  // these runs.
  coordBtn_ = coordBtn;
  dimBtn_ = dimBtn;
  basculeAffGalBtn_ = basculeAffGalBtn;
  // Checkable: the coordinate and dimension buttons hold the chosen display in their checked
  // state.
  coordBtn_->setCheckable(true);
  ConnecteCommande(coordBtn_, &QToolButton::clicked, this, [this] { CoordBtnClick(); });
  dimBtn_->setCheckable(true);
  ConnecteCommande(dimBtn_, &QToolButton::clicked, this, [this] { DimBtnClick(); });
  ConnecteCommande(basculeAffGalBtn_, &QToolButton::clicked, this, [this] { BasculeAffGalBtnClick(); });
  MajBoutonGaleries();
}

void TZoneVisees::CreeTableVisees() {
  visuVisees_ = new QTableView(this);
  visuVisees_->setObjectName(QStringLiteral("VisuVisees"));
  // The model reads its rows and texts from table_.
  modele_ = new TModeleVisees(table_, this);
  visuVisees_->setModel(modele_);
  visuVisees_->setSelectionBehavior(QAbstractItemView::SelectRows);
  visuVisees_->setSelectionMode(QAbstractItemView::SingleSelection);
  // No editing in the cells: a double click runs the correction command instead.
  visuVisees_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  visuVisees_->setShowGrid(true);
  visuVisees_->setWordWrap(false);
  visuVisees_->verticalHeader()->setVisible(false);
  // Rows of one height: a table of 300,000 rows scrolls without measuring them.
  visuVisees_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The row height is the font's height plus 4 pixels.
  visuVisees_->verticalHeader()->setDefaultSectionSize(visuVisees_->fontMetrics().height() + 4);
  visuVisees_->horizontalHeader()->setStretchLastSection(false);
  visuVisees_->horizontalHeader()->setSectionsClickable(true);
  visuVisees_->horizontalHeader()->setHighlightSections(false);
  // A column dragged wider by the user keeps its width in every layout.
  visuVisees_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // A width is kept as the user's only while the mouse holds the header and RegleColonnes is not
  // setting widths itself; widths of 0 or out-of-range columns are ignored.
  connect(visuVisees_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int largeur) {
    if (tirageEnCours_ && !regleEnCours_ && c >= 0 && c < NombreColonnesVisees && largeur > 0)
      largeursChoisies_[static_cast<size_t>(c)] = largeur;
  });
  // The selection stays visible when the table loses the focus.
  QPalette palette = visuVisees_->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  visuVisees_->setPalette(palette);
  // The model is given the active highlight colour as a Windows colour.
  modele_->FixeSurbrillance(CouleurWindows(palette.color(QPalette::Active, QPalette::Highlight)));
  // Custom policy: the customContextMenuRequested handler below chooses and opens the menu.
  visuVisees_->setContextMenuPolicy(Qt::CustomContextMenu);
  popupMenuLigne_ = new QMenu(this);
  popupMenuLigne_->setObjectName(QStringLiteral("PopupMenuLigne"));
  popupMenuHabi_ = new QMenu(this);
  popupMenuHabi_->setObjectName(QStringLiteral("PopupMenuHabi"));
  CreeMenusLignes();
  // The aimed-point caption starts as for a cave without splays.
  titrePointVise_ = TitrePointVise(false, false);
}

void TZoneVisees::ConnecteTable() {
  visuVisees_->installEventFilter(this);
  // Known by their addresses: the filter still hears them while the table
  // is being destroyed, when its methods may no longer be called.
  zoneTable_ = visuVisees_->viewport();
  zoneEntete_ = visuVisees_->horizontalHeader()->viewport();
  zoneTable_->installEventFilter(this);
  zoneEntete_->installEventFilter(this);
  // During a refill row changes are ignored; RemplitListeVisees selects its row once the rows are
  // in place.
  connect(visuVisees_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& courant) {
            if (!remplissageEnCours_ && courant.isValid()) Protege([this, courant] { VisuViseesSelectItem(courant.row()); });
          });
  connect(visuVisees_, &QTableView::doubleClicked, this, [this] { VisuViseesDblClick(); });
  connect(visuVisees_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int c) { Protege([this, c] { VisuViseesColumnClick(c); }); });
  connect(visuVisees_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    // Before any row was selected, the menu given for that case.
    QMenu* menu = menuTable_ ? menuTable_ : menuSansLigne_;
    if (!menu) return;
    // The items that depend on the row decide their visibility first: a menu
    // with nothing visible is not opened.
    emit menu->aboutToShow();
    const QList<QAction*> actions = menu->actions();
    if (std::any_of(actions.begin(), actions.end(), [](const QAction* a) { return a->isVisible(); }))
      menu->popup(visuVisees_->viewport()->mapToGlobal(p));
  });
  // The drawing errors the table queued are shown together in one message.
  connect(modele_, &TModeleVisees::ErreursDeDessin, this, [this] { RapporteErreurs(table_.ErreursARapporter()); });

  arbreGaleries_->installEventFilter(this);
  QPalette palette = arbreGaleries_->palette();
  palette.setColor(QPalette::Base, Qt::white);
  // The selected gallery is shown in grey on white, focused or not.
  palette.setColor(QPalette::Highlight, CouleurQt(0xC0C0C0));
  palette.setColor(QPalette::Inactive, QPalette::Highlight, CouleurQt(0xC0C0C0));
  palette.setColor(QPalette::HighlightedText, palette.color(QPalette::WindowText));
  arbreGaleries_->setPalette(palette);
  connect(arbreGaleries_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* n) { Protege([this, n] { ArbreGaleriesClick(n); }); });
  // Expanding or collapsing a node arms noClick_, so the click that did it does not choose a
  // gallery.
  connect(arbreGaleries_, &QTreeWidget::itemExpanded, this, [this] { ArbreNoClick(); });
  connect(arbreGaleries_, &QTreeWidget::itemCollapsed, this, [this] { ArbreNoClick(); });
  RegleColonnes();
}

bool TZoneVisees::eventFilter(QObject* objet, QEvent* evenement) {
  // A key VisuViseesKeyDown handles is consumed; any other key goes on to the view.
  if (objet == visuVisees_ && evenement->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evenement);
    bool traitee = false;
    Protege([&] { traitee = VisuViseesKeyDown(k->key(), k->modifiers()); });
    if (traitee) return true;
  } else if (objet == zoneTable_ && evenement->type() == QEvent::Resize) {
    RegleColonnes();
  } else if (objet == zoneEntete_) {
    // A column resized while the mouse holds the header is the user's.
    const QEvent::Type t = evenement->type();
    // A double click counts too: it can resize a column from the header as well.
    if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) tirageEnCours_ = true;
    if (t == QEvent::MouseButtonRelease) tirageEnCours_ = false;
  } else if (objet == arbreGaleries_ && evenement->type() == QEvent::FocusOut) {
    ArbreGaleriesExit();
  } else if (objet == leverEdit_) {
    // The line edit's events are decided wholly by FiltreLeverEdit, never by the base filter.
    return FiltreLeverEdit(evenement);
  }
  return QWidget::eventFilter(objet, evenement);
}

// --- The survey trip of the selected shot ------------------------------------------------------

namespace {

// The trip of the focused row's shot (its main shot for a splay row); none
// for the default trip.
const survey::TLever* LeverDeLaLigne(const TTableVisees& table, int ligne) {
  // The default trip counts as no trip.
  const TVisee* v = table.ViseePrincipale(ligne);
  const survey::TLever* l = v ? v->LeLever : nullptr;
  return l == survey::LeverParDefaut() ? nullptr : l;
}

// "Déclinaison : " and the trip's declination, nothing without declination.
QString TexteDeclinaison(const survey::TLever& l) {
  // Empty when the trip has no declination unit.
  return l.UniteDeclin == survey::UniteDeclinAucune ? QString() : Q(Msg(IdMsg::AppDeclinaison) + l.DeclinStr());
}

}  // namespace

bool TZoneVisees::FiltreLeverEdit(QEvent* evenement) {
  switch (evenement->type()) {
    case QEvent::MouseButtonPress:
      // Other buttons' presses reach the line edit.
      if (static_cast<QMouseEvent*>(evenement)->button() != Qt::RightButton) return false;
      Protege([this] { LeverEditClicDroit(); });
      return true;
    case QEvent::ContextMenu:
      // The right button was handled on its press; the menu key does the same.
      if (static_cast<QContextMenuEvent*>(evenement)->reason() == QContextMenuEvent::Keyboard)
        Protege([this] { LeverEditClicDroit(); });
      // Menus asked for by the mouse are swallowed too, so the line edit's own text menu never
      // shows.
      return true;
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent*>(evenement)->button() != Qt::LeftButton) return false;
      Protege([this] { LeverEditDblClick(); });
      return true;
    default:
      return false;
  }
}

void TZoneVisees::LeverEditClicDroit() {
  // Without a trip, an information message replaces the view.
  if (const survey::TLever* l = LeverDeLaLigne(table_, LigneFocus()))
    VisualiseLever(window(), *l);
  else
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information, Msg(IdMsg::AppAucunLever));
}

void TZoneVisees::LeverEditDblClick() {
  const survey::TLever* lever = LeverDeLaLigne(table_, LigneFocus());
  bool corrige = false;
  if (!lever) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information, Msg(IdMsg::AppAucunLeverRectif));
  } else {
    // The trip becomes the document's current trip before its correction dialog opens.
    survey::ContexteSurvey().Document.LeverCourant = lever;
    // Not the default trip: the correction changes it in its cave's list.
    std::unique_ptr<survey::TLever> nouveau;
    corrige = RectifieLever(window(), lever, nouveau);
    if (corrige) {
      leverEdit_->setText(Q(lever->DateTexte()));
      declinText_->setText(TexteDeclinaison(*lever));
    }
  }
  // Whether or not the trip changed, the coordinates are brought up to date (or hidden) and the
  // save menu refreshed; cached row texts are dropped only after a correction.
  AnnuleCoordonnees();
  MajMnuSauve();
  if (corrige) InvalideTextesVisees();
}

void TZoneVisees::FixeSortieImpression(std::unique_ptr<SortieImpressionListe> sortie) {
  sortieImpression_ = std::move(sortie);
}

// --- Helpers ------------------------------------------------------------------------------------

TCavite* TZoneVisees::CaviteActive() const {
  const DocumentReseau* r = gestion_.Reseau();
  // Null without a document or when no cave sits at the active position.
  return r ? r->UneCavite(r->CaviteActive()) : nullptr;
}

int TZoneVisees::LigneFocus() const {
  const QModelIndex i = visuVisees_->currentIndex();
  // A current index beyond the table's rows gives -1, as no index does.
  return (i.isValid() && i.row() < table_.Nombre()) ? i.row() : -1;
}

void TZoneVisees::SelectionneLigne(int ligne) {
  // Out-of-range rows, such as the -1 of LigneDe for a shot not shown, are ignored.
  if (ligne < 0 || ligne >= table_.Nombre()) return;
  const QModelIndex i = modele_->index(ligne, 0);
  // Selecting the row changes the current row, which runs VisuViseesSelectItem unless a refill is
  // under way.
  visuVisees_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  visuVisees_->scrollTo(i);
}

void TZoneVisees::ViderTableVisees() {
  // The rows are emptied inside the model's reset, so the view never meets pointers to rows that
  // went.
  modele_->Reinitialise([this] { table_.Vide(); });
  LignesModifiees();
  // The document's current trip goes with the rows.
  survey::ContexteSurvey().Document.LeverCourant = nullptr;
  visuComment_->clear();
  editSuiteBtn_->setVisible(false);
}

void TZoneVisees::VideChamps() {
  leverEdit_->clear();
  declinText_->clear();
  listeCoupesBox_->clear();
  visuComment_->clear();
  editSuiteBtn_->setVisible(false);
}

void TZoneVisees::AppliqueEtat(const EtatsControles& r) {
  // The gallery tree lies over the gallery selector.
  if (QWidget* barre = galeriesBox_->parentWidget())
    arbreGaleries_->move(barre->mapTo(arbreGaleries_->parentWidget(), galeriesBox_->geometry().bottomLeft()));
  if (r.ViderDeclinaison) declinText_->clear();
  // Each field applies only when set: an unset optional leaves its control as it is.
  if (r.DeclinaisonVisible) declinText_->setVisible(*r.DeclinaisonVisible);
  if (r.EntreesVisibles) AfficheEntrees(*r.EntreesVisibles);
  if (r.ViderCavites) cavitesBox_->clear();
  if (r.ViderGaleries) {
    galeriesBox_->clear();
    arbreGaleries_->clear();
    arbreGaleries_->setEnabled(false);
  } else if (r.De(Commande::GaleriesBox) == Activation::Active) {
    arbreGaleries_->setEnabled(true);
  }
  if (r.ViderTexteGalerie) galeriesBox_->setCurrentIndex(-1);
  if (r.ViderLever) leverEdit_->clear();
  if (r.ViderCoupes) listeCoupesBox_->clear();
  // The coordinate and dimension columns follow their buttons; a button that
  // goes disabled goes up.
  if (!coordBtn_->isEnabled() && coordBtn_->isChecked()) AnnuleCoordonnees();
  if (!dimBtn_->isEnabled() && dimBtn_->isChecked()) {
    dimBtn_->setChecked(false);
    MasqueColonnesDimensions();
  }
  // A disabled coordinate button also clears the coordinate flag of the display context.
  if (!coordBtn_->isEnabled()) survey::ContexteSurvey().Affichage.CoordonneesAffichees = false;
  RegleColonnes();
  if (visuVisees_->isEnabled()) visuVisees_->setFocus();
}

void TZoneVisees::VideSelecteursCavite() {
  galeriesBox_->clear();
  arbreGaleries_->clear();
  arbreGaleries_->setVisible(false);
  listeCoupesBox_->clear();
  entreesBox_->clear();
}

void TZoneVisees::AucuneLigne() {
  visuVisees_->clearSelection();
  visuVisees_->setCurrentIndex(QModelIndex());
  visuComment_->clear();
  editSuiteBtn_->setVisible(false);
}

// The commands object brackets its row edits with these, so the model announces insertions,
// removals and resets around the table's changes.
void TZoneVisees::AvantInsertion(int ligne) { modele_->AvantInsertion(ligne); }
void TZoneVisees::ApresInsertion() { modele_->ApresInsertion(); }
void TZoneVisees::AvantRetrait(int premier, int dernier) { modele_->AvantRetrait(premier, dernier); }
void TZoneVisees::ApresRetrait() { modele_->ApresRetrait(); }
void TZoneVisees::Reinitialise(const std::function<void()>& changement) { modele_->Reinitialise(changement); }
void TZoneVisees::TextesChanges(int premier, int dernier) { modele_->TextesChanges(premier, dernier); }

void TZoneVisees::LignesModifiees() {
  // Any change of rows makes the last search's results invalid, so repeating it is disabled.
  recherche_.Invalide();
  emit ActiveCommande(Commande::RepeteRechercheBtn, false);
}

void TZoneVisees::RapporteErreurs(const std::vector<std::string>& erreurs) {
  if (erreurs.empty()) return;
  std::string texte;
  // Example: 14 errors name the first 10, one per line, then a line with the message filled with
  // 4.
  for (size_t i = 0; i < erreurs.size() && i < kErreursNommees; ++i) {
    if (i) texte += '\n';
    texte += erreurs[i];
  }
  if (erreurs.size() > kErreursNommees) {
    texte += '\n';
    texte += foundation::RemplaceMarques(Msg(IdMsg::AppAutresErreursVisees),
                                         {std::to_string(erreurs.size() - kErreursNommees)});
  }
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, texte);
}

void TZoneVisees::AfficheEntrees(bool visible) {
  auto* barre = qobject_cast<QToolBar*>(entreeLabel_->parentWidget());
  if (!barre) return;
  for (QAction* a : barre->actions()) {
    QWidget* w = barre->widgetForAction(a);
    // The label and the selector are shown or hidden through their tool-bar actions.
    if (w == entreeLabel_ || w == entreesBox_) a->setVisible(visible);
  }
}

// A splay row gets the splay menu; any other row, -1 included, gets the shot-row menu.
void TZoneVisees::ChoisitMenuTable(int ligne) { menuTable_ = table_.EstHabi(ligne) ? popupMenuHabi_ : popupMenuLigne_; }

// --- Columns --------------------------------------------------------------------------------------

int TZoneVisees::LargeurTexte(const QString& texte) const {
  // The cell lays its text out in fractions of a pixel and cuts it when it
  // is wider than its room by any fraction: the width is rounded up.
  return static_cast<int>(std::ceil(QFontMetricsF(visuVisees_->font()).horizontalAdvance(texte)));
}

int TZoneVisees::LargeurMesures() const {
  // The cell draws its text inside a margin on each side, and the grid line
  // takes one pixel of the column.
  const int marge = visuVisees_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, visuVisees_) + 1;
  int largeur = 0;
  for (const std::string& t : TextesMesuresLesPlusLarges()) largeur = std::max(largeur, LargeurTexte(Q(t)));
  return largeur + 2 * marge + 1;
}

void TZoneVisees::MesureCoordonnees() {
  // The widths start at 0 and stay so when coordinates are hidden or the table has no rows.
  largeursCoordonnees_ = {};
  if (!survey::ContexteSurvey().Affichage.CoordonneesAffichees || table_.Nombre() == 0) return;
  std::array<EtendueValeurs, 4> etendues;
  std::array<bool, 4> vues{};
  const auto ajoute = [&](size_t k, double v) {
    // Zero, undefined and non-finite values do not widen a column's extent.
    if (v == 0 || foundation::EstIndefini(v) || !std::isfinite(v)) return;
    EtendueValeurs& e = etendues[k];
    // The first value seen for a column sets both its minimum and maximum.
    if (!vues[k]) e.Min = e.Max = v;
    e.Min = std::min(e.Min, v);
    e.Max = std::max(e.Max, v);
    vues[k] = true;
  };
  for (const TValeurVisee* v : table_.Lignes()) {
    if (!v) continue;
    if (v->EstHabi) {
      const auto& h = static_cast<const survey::TViseeHabi&>(*v);
      // A splay's coordinates come from the splay itself, a shot's from its computed station; a
      // shot without one adds nothing.
      for (const auto& [k, x] : {std::pair{0, h.X}, {1, h.Y}, {2, h.Z}, {3, h.SlH}}) ajoute(static_cast<size_t>(k), x);
    } else if (const survey::TPointSpeleo* p = static_cast<const survey::TVisee&>(*v).PtCalc) {
      for (const auto& [k, x] : {std::pair{0, p->X}, {1, p->Y}, {2, p->Z}, {3, p->Slh}}) ajoute(static_cast<size_t>(k), x);
    }
  }
  const int marge = visuVisees_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, visuVisees_) + 1;
  const auto textes = TextesCoordonneesLesPlusLarges(etendues, survey::ContexteSurvey().Affichage.DecimalesCoord);
  for (size_t k = 0; k < textes.size(); ++k)
    if (vues[k]) largeursCoordonnees_[k] = LargeurTexte(Q(textes[k])) + 2 * marge + 1;
}

void TZoneVisees::RegleColonnes() {
  const survey::ContexteAffichage& a = survey::ContexteSurvey().Affichage;
  const EtatColonnes etat{a.ColonnesTopofil, a.CoordonneesAffichees, a.DimensionsAffichees};
  // The widths combine the shown columns, the viewport's width, the measurement width, the
  // coordinate widths and the widths the user dragged.
  const LargeursColonnes l = LargeursDisposition(etat, visuVisees_->viewport()->width(), LargeurMesures(),
                                                 largeursCoordonnees_, largeursChoisies_);
  // regleEnCours_ stays set while widths are applied, so the sectionResized signals they cause are
  // not kept as the user's; Fin puts the previous value back on every exit, an exception or a
  // nested call included.
  const bool avant = std::exchange(regleEnCours_, true);
  struct Fin {
    bool& regle;
    bool avant;
    ~Fin() { regle = avant; }
  } fin{regleEnCours_, avant};
  const auto& titres = TitresColonnes();
  for (int c = 0; c < NombreColonnesVisees; ++c) {
    const int largeur = l[static_cast<size_t>(c)];
    // A column of width 0 loses its caption; it gets it back with a width.
    if (largeur == 0) {
      visuVisees_->setColumnHidden(c, true);
      modele_->FixeTitre(c, QString());
      continue;
    }
    visuVisees_->setColumnHidden(c, false);
    // Only changed widths are set, sparing needless resize signals.
    if (visuVisees_->columnWidth(c) != largeur) visuVisees_->setColumnWidth(c, largeur);
    // The aimed-point column's caption follows whether splays exist and are shown.
    modele_->FixeTitre(c, Q(c == ColonnePointVise ? titrePointVise_ : titres[static_cast<size_t>(c)]));
  }
}

void TZoneVisees::AfficheColonnesCoordonnees() {
  MesureCoordonnees();
  RegleColonnes();
}
void TZoneVisees::AfficheColonnesTopo() { RegleColonnes(); }

void TZoneVisees::AfficheColonnesDimensions() {
  survey::ContexteSurvey().Affichage.DimensionsAffichees = true;
  RegleColonnes();
}

void TZoneVisees::MasqueColonnesDimensions() {
  survey::ContexteSurvey().Affichage.DimensionsAffichees = false;
  RegleColonnes();
}

void TZoneVisees::CoordBtnClick() {
  Protege([this] {
    if (coordBtn_->isChecked()) {
      // The network is computed, within a GardeCalcul, before the coordinate columns are shown,
      // and the cached texts are dropped so the new values are drawn.
      GardeCalcul calcul(commandes_);
      commandes_.CalculeReseau();
      InvalideTextesVisees();
      survey::ContexteSurvey().Affichage.CoordonneesAffichees = true;
      // The coordinate widths are measured from the values just computed.
      AfficheColonnesCoordonnees();
    } else {
      survey::ContexteSurvey().Affichage.CoordonneesAffichees = false;
      AfficheColonnesTopo();
    }
    if (visuVisees_->isEnabled()) visuVisees_->setFocus();
  });
}

void TZoneVisees::DimBtnClick() {
  Protege([this] {
    if (dimBtn_->isChecked())
      AfficheColonnesDimensions();
    else
      MasqueColonnesDimensions();
    if (visuVisees_->isEnabled()) visuVisees_->setFocus();
  });
}

void TZoneVisees::AnnuleCoordonnees() {
  // Nothing to do when coordinates are not shown.
  if (!survey::ContexteSurvey().Affichage.CoordonneesAffichees) return;
  // While the button can stay down, the user's choice stays: the
  // coordinates are computed again instead.
  if (coordBtn_->isEnabled()) {
    MajCoordonnees();
    return;
  }
  // Unchecked first, the click handler takes its hiding branch.
  coordBtn_->setChecked(false);
  CoordBtnClick();
}

void TZoneVisees::MajCoordonnees() { commandes_.MajCoordonnees(); }

void TZoneVisees::InvalideTextesVisees() {
  // Every cached text goes, then every row is announced as changed.
  table_.InvalideTout();
  // New values may be wider than the columns.
  if (survey::ContexteSurvey().Affichage.CoordonneesAffichees) {
    MesureCoordonnees();
    RegleColonnes();
  }
  // An empty table announces nothing.
  if (table_.Nombre() > 0) modele_->TextesChanges(0, table_.Nombre() - 1);
  if (visuVisees_->isEnabled()) visuVisees_->setFocus();
}

// --- Caves ----------------------------------------------------------------------------------------

void TZoneVisees::AfficheListeCavites(bool selection) {
  cavitesBox_->clear();
  if (DocumentReseau* reseau = gestion_.Reseau()) {
    // The list of caves comes with the recalled cave to select.
    const ListeCavites liste = app::AfficheListeCavites(*reseau, survey::ContexteSurvey().Document.CaviteRappelee);
    for (const auto& [position, nom] : liste.Cavites) cavitesBox_->addItem(Q(nom), position);
    cavitesBox_->setCurrentIndex(liste.Selection);
    // With selection asked and an active cave, that cave is shown again.
    if (selection && reseau->CaviteActive() >= 0) RafraichitCavite();
    platform::AjusteLargeurListe(*cavitesBox_);
  }
  MajEtatControles();
}

void TZoneVisees::CavitesBoxChange(int index) {
  Protege([this, index] {
    DocumentReseau* r = gestion_.Reseau();
    if (!r || index < 0) return;
    // The item's data is the cave's position in the document, not the selector's index.
    const int32_t position = cavitesBox_->itemData(index).toInt();
    if (!r->UneCavite(position)) {
      // No cave model behind the document: only the active position moves.
      r->FixeCaviteActive(position);
      MajEtatControles();
      return;
    }
    SelectionneCavite(position);
  });
}

// -1 shows the active cave again without changing it; with fewer than two cave names it does
// nothing.
void TZoneVisees::RafraichitCavite() { SelectionneCavite(-1); }

void TZoneVisees::SelectionneCavite(int32_t cavite) {
  DocumentReseau* r = gestion_.Reseau();
  if (!r) return;
  // Nothing to show again: no computation either.
  if (r->NomsCavites().size() < 2 || (cavite >= 0 && cavite == r->CaviteActive())) return;
  GardeCalcul calcul(commandes_);
  survey::ContexteAffichage& affichage = survey::ContexteSurvey().Affichage;
  // With coordinates shown the whole network is computed; otherwise only the active cave's trips
  // are, below.
  if (affichage.CoordonneesAffichees) commandes_.CalculeReseau();
  emit ActiveCommande(Commande::RepeteRechercheBtn, false);
  visuVisees_->clearSelection();
  if (cavite >= 0) {
    // The rows of the cave being left go first.
    ViderTableVisees();
    // The active cave changes only once the old cave's rows are out of the table.
    r->FixeCaviteActive(cavite);
  }
  TCavite* c = CaviteActive();
  if (!affichage.CoordonneesAffichees) r->CalculeLesLevers(r->CaviteActive());
  // Topofil columns show when the configuration asks for topofil input or the cave has topofil
  // shots.
  affichage.ColonnesTopofil = ContexteApp().Config.SaisieTopofil || (c && c->ATopofil);
  AfficheGaleries();
  MajMenuCoupes();
  // A missing or empty cave leaves an empty table.
  if (!c || c->Visees.Vide()) {
    ViderTableVisees();
    MajEtatControles();
    return;
  }
  // The refill selects the cave's last shot.
  RemplitListeVisees(c->Visees.Last());
  // With the coordinate button down, the widths are measured again on the new rows.
  if (coordBtn_->isChecked()) AfficheColonnesCoordonnees();
}

void TZoneVisees::SupprimeCaviteActive() {
  Protege([this] { commandes_.SupprimeCaviteActive(); });
}

std::vector<int32_t> TZoneVisees::PositionsCavites() const {
  std::vector<int32_t> positions;
  // Cave positions in the selector's order.
  for (int i = 0; i < cavitesBox_->count(); ++i) positions.push_back(cavitesBox_->itemData(i).toInt());
  return positions;
}

void TZoneVisees::LacheCavite() {
  ViderTableVisees();
  VideSelecteursCavite();
  cavitesBox_->clear();
  leverEdit_->clear();
  declinText_->clear();
}

// --- Galleries ----------------------------------------------------------------------------------

void TZoneVisees::AfficheGalerieActive() {
  TCavite* c = CaviteActive();
  if (!c || !c->LaGalerieActive) {
    galeriesBox_->setCurrentIndex(-1);
    return;
  }
  // The items' data are gallery indexes in the cave's list; an active gallery not listed gives no
  // current item.
  galeriesBox_->setCurrentIndex(galeriesBox_->findData(c->Galeries.IndexOf(c->LaGalerieActive)));
}

void TZoneVisees::AfficheGaleries() {
  galeriesBox_->clear();
  TCavite* c = CaviteActive();
  if (c) {
    // A cave without galleries has no active gallery; otherwise a missing one becomes the last
    // gallery.
    if (c->Galeries.Vide()) c->LaGalerieActive = nullptr;
    for (const ElementGalerie& e : ElementsGaleries(*c)) galeriesBox_->addItem(Q(e.Texte), e.Position);
    if (!c->LaGalerieActive && !c->Galeries.Vide()) c->LaGalerieActive = c->Galeries.Last();
    AfficheGalerieActive();
    platform::AjusteLargeurListe(*galeriesBox_);
  }
  MajEtatControles();
  AfficheArbreGaleries();
}

void TZoneVisees::AfficheArbreGaleries() {
  TCavite* c = CaviteActive();
  // Without a cave or galleries the tree is left as it was.
  if (!c || c->Galeries.Vide()) return;
  arbreGaleries_->collapseAll();
  arbreGaleries_->clear();
  const ArbreGaleries arbre = CreeArbreGaleries(*c);
  const QFontMetrics fm(arbreGaleries_->font());
  std::vector<QTreeWidgetItem*> noeuds;
  noeuds.reserve(arbre.Noeuds.size());
  int plusLarge = 0;
  for (const NoeudGalerie& n : arbre.Noeuds) {
    // Each node's Parent must index a node created before it: items are looked up in noeuds by
    // that index.
    auto* item = n.Parent < 0 ? new QTreeWidgetItem(arbreGaleries_) : new QTreeWidgetItem(noeuds[static_cast<size_t>(n.Parent)]);
    item->setText(0, Q(n.Nom));
    item->setData(0, Qt::UserRole, n.Position);
    // An unattached gallery in red.
    if (n.Galerie && !n.Galerie->Rattachee()) item->setForeground(0, CouleurQt(CouleurNonRattache));
    // Only nodes carrying a gallery widen the tree.
    if (n.Galerie) plusLarge = std::max(plusLarge, fm.horizontalAdvance(item->text(0)));
    noeuds.push_back(item);
  }
  // Example: a widest name of 120 pixels, 3 levels and "PPpp" 28 pixels wide give 120 + 3 * 28 =
  // 204.
  c->LargeurArbre = plusLarge + arbre.Niveaux * fm.horizontalAdvance(QStringLiteral("PPpp"));
  const int gauche = arbreGaleries_->x();
  // The tree fits beside the table with a 20-pixel gap, and is never narrower than 50 pixels.
  const int largeur = std::min(c->LargeurArbre, visuVisees_->width() - gauche - 20);
  const QPoint hautTable = visuVisees_->mapTo(arbreGaleries_->parentWidget(), QPoint(0, 0));
  // Example: a "T" 12 pixels high and 40 nodes give 12 * 40 * 1.3 = 624 pixels, cut to reach no
  // lower than 50 pixels above the table's bottom, and at least 20.
  const int hauteur = std::min(foundation::Arrondi(fm.boundingRect(QStringLiteral("T")).height() *
                                                   static_cast<double>(noeuds.size()) * 1.3),
                               hautTable.y() + visuVisees_->height() - 50);
  arbreGaleries_->resize(std::max(largeur, 50), std::max(hauteur, 20));
  arbreGaleries_->expandAll();
  // noClick_ is reset after expandAll, whose expansion signals arm it.
  noClick_ = false;
}

void TZoneVisees::MajBoutonGaleries() {
  basculeAffGalBtn_->setCheckable(true);
  basculeAffGalBtn_->setChecked(GalParArbre);
  // The button names the way the gallery selector opens: the tree or the list.
  basculeAffGalBtn_->setText(Q(Msg(GalParArbre ? IdMsg::AppBtnCourtBasculeGal : IdMsg::AppBtnCourtListeGal)));
  // The tree is hidden and the selector enabled again in either mode.
  arbreGaleries_->setVisible(false);
  galeriesBox_->setEnabled(true);
}

void TZoneVisees::BasculeAffGalBtnClick() {
  GalParArbre = !GalParArbre;
  MajBoutonGaleries();
}

void TZoneVisees::GaleriesBoxClick() {
  TCavite* c = CaviteActive();
  if (!GalParArbre || !c || c->Galeries.Vide()) return;
  AfficheArbreGaleries();
  // Each item's place in the iterator's walk is compared with this node index; an index that
  // matches no place leaves no current item.
  const int noeud = CreeArbreGaleries(*c).NoeudDe(c->LaGalerieActive);
  // The node carrying the active gallery (found by its gallery: galleries
  // that do not descend from gallery 0 are not in the tree).
  QTreeWidgetItemIterator it(arbreGaleries_);
  for (int i = 0; *it; ++it, ++i)
    if (i == noeud) arbreGaleries_->setCurrentItem(*it);
  arbreGaleries_->expandAll();
  noClick_ = false;
  // The sections selector is hidden while the tree is open; ArbreGaleriesExit shows it again.
  if (QAction* a = ActionDe(listeCoupesBox_)) a->setVisible(false);
  // The gallery selector stays disabled while the tree is open.
  galeriesBox_->setEnabled(false);
  arbreGaleries_->raise();
  arbreGaleries_->setVisible(true);
  arbreGaleries_->setFocus();
}

void TZoneVisees::ArbreNoClick() { noClick_ = true; }

void TZoneVisees::ArbreGaleriesClick(QTreeWidgetItem* noeud) {
  // The click that came with an expand or collapse is swallowed, once.
  if (noClick_) {
    noClick_ = false;
    return;
  }
  TCavite* c = CaviteActive();
  if (!noeud || !c) {
    visuVisees_->setFocus();
    return;
  }
  const survey::TGalerie* g = c->UneGalerie(noeud->data(0, Qt::UserRole).toInt());
  // An unknown gallery or the active one changes nothing.
  if (!g || g == c->LaGalerieActive) return;
  c->LaGalerieActive = const_cast<survey::TGalerie*>(g);
  // The last shot of the newly active gallery is selected.
  FinGalBtnClick();
}

void TZoneVisees::ArbreGaleriesExit() {
  arbreGaleries_->setVisible(false);
  if (QAction* a = ActionDe(listeCoupesBox_)) a->setVisible(true);
  // The window enables the selector again when the command is available.
  if (gestion_.Reseau() && CaviteActive()) emit ActiveCommande(Commande::GaleriesBox, true);
}

void TZoneVisees::GaleriesBoxChange(int index) {
  Protege([this, index] {
    TCavite* c = CaviteActive();
    if (!c || index < 0) return;
    survey::TGalerie* g = c->UneGalerie(galeriesBox_->itemData(index).toInt());
    if (!g) return;
    // Choosing the active gallery only gives the focus back to the table.
    if (g == c->LaGalerieActive) {
      visuVisees_->setFocus();
      return;
    }
    c->LaGalerieActive = g;
    FinGalBtnClick();
  });
}

// --- Entrances and sections --------------------------------------------------------------------

void TZoneVisees::EntreesBoxChange(int index) {
  Protege([this, index] {
    TCavite* c = CaviteActive();
    // An index outside the entrance list is ignored.
    if (!c || index < 0 || index >= c->ListeEntrees.Count()) return;
    survey::TPointSpeleo* e = c->ListeEntrees.Item(index);
    if (e == c->EntreeSelectee) return;
    c->EntreeSelectee = e;
    // The points are generated again from the new entrance, then the cave is shown again.
    c->ReGenereListePoints(false);
    RafraichitCavite();
  });
}

void TZoneVisees::MajMenuCoupes() {
  listeCoupesBox_->clear();
  DocumentReseau* r = gestion_.Reseau();
  if (!r || !CaviteActive()) return;
  const int32_t cavite = r->CaviteActive();
  std::vector<CoupeCavite> coupes = r->CoupesLongues(cavite);
  // Sorted by the distance along the survey where each starts: only a list
  // of several needs the computed network.
  if (coupes.size() > 1) {
    GardeCalcul calcul(commandes_);
    commandes_.CalculeReseau();
    // The sections are fetched again after the computation, then sorted.
    coupes = r->CoupesLongues(cavite);
    TrieCoupes(coupes);
  }
  for (const CoupeCavite& c : coupes) listeCoupesBox_->addItem(Q(c.Designation), c.Position);
  if (coupes.empty()) return;
  // The drawn section is selected, else the first; its handler is called directly because
  // setCurrentIndex does not emit activated.
  int index = listeCoupesBox_->findData(r->DessinAlti(cavite));
  if (index < 0) index = 0;
  listeCoupesBox_->setCurrentIndex(index);
  ListeCoupesBoxChange(index);
  platform::AjusteLargeurListe(*listeCoupesBox_);
}

void TZoneVisees::ListeCoupesBoxChange(int index) {
  DocumentReseau* r = gestion_.Reseau();
  if (!r || index < 0 || index >= listeCoupesBox_->count()) return;
  // The item's data is the section's position.
  r->FixeDessinAlti(r->CaviteActive(), listeCoupesBox_->itemData(index).toInt());
}

// --- Refill ---------------------------------------------------------------------------------------

void TZoneVisees::RemplitListeVisees(TValeurVisee* aSelectionner) {
  // ListeViseesPrete is false and the view does not paint while the rows are rebuilt.
  ListeViseesPrete = false;
  remplissageEnCours_ = true;
  visuVisees_->setUpdatesEnabled(false);
  TTableVisees::Remplissage resultat;
  TCavite* c = CaviteActive();
  try {
    if (!c || c->Visees.Vide()) {
      modele_->Reinitialise([this] { table_.Vide(); });
      MajEtatControles();
    } else {
      std::optional<platform::WaitMessage> attente;
      // A wait message shows unless SansAttente is set; it goes before the row is selected.
      if (!SansAttente) attente.emplace(Msg(IdMsg::AppCalculsEnCours));
      // The rows are built inside the model's reset.
      modele_->Reinitialise([&] { resultat = table_.Remplit(*c, AfficheViseesHab); });
      // The entrance selector shows only when the cave has more than one entrance.
      const bool entrees = c->ListeEntrees.Count() > 1;
      AfficheEntrees(entrees);
      if (entrees) {
        entreesBox_->clear();
        for (survey::TPointSpeleo* e : c->ListeEntrees) entreesBox_->addItem(Q(e->DesignPTopo));
        entreesBox_->setCurrentIndex(c->ListeEntrees.IndexOf(c->EntreeSelectee));
        platform::AjusteLargeurListe(*entreesBox_);
      }
      titrePointVise_ = TitrePointVise(resultat.HabiExistent, AfficheViseesHab);
      MesureCoordonnees();
      RegleColonnes();
      attente.reset();
      // Cleared before the selection, so the current-row handler runs VisuViseesSelectItem for the
      // chosen row.
      remplissageEnCours_ = false;
      if (aSelectionner) SelectionneLigne(table_.LigneDe(aSelectionner));
    }
  } catch (const std::exception&) {
    // On an exception the flags and painting are restored before it goes on up.
    remplissageEnCours_ = false;
    visuVisees_->setUpdatesEnabled(true);
    ListeViseesPrete = true;
    throw;
  }
  remplissageEnCours_ = false;
  visuVisees_->setUpdatesEnabled(true);
  LignesModifiees();
  MajMnuSauve();
  ListeViseesPrete = true;
  // The faulty shots of the cave, named once.
  RapporteErreurs(resultat.Erreurs);
}

// --- Selection ------------------------------------------------------------------------------------

void TZoneVisees::VisuViseesSelectItem(int ligne) {
  TValeurVisee* v = table_.Visee(ligne);
  TVisee* principale = table_.ViseePrincipale(ligne);
  TCavite* c = CaviteActive();
  // A row without a main shot, or no active cave, changes nothing.
  if (!v || !principale || !c) return;
  survey::ContexteDocument& doc = survey::ContexteSurvey().Document;
  // The shot's gallery becomes the active one.
  if (survey::TGalerie* g = principale->GalDeLaVis()) {
    c->LaGalerieActive = g;
    doc.NomGalerieCourante = g->NomGalerie;
  }
  AfficheGalerieActive();
  // Its survey trip.
  doc.LeverCourant = principale->LeLever;
  leverEdit_->setText(principale->LeLever ? Q(principale->LeLever->DateTexte()) : QString());
  // A shot for which SansDecli holds shows no declination.
  declinText_->setText(principale->SansDecli() ? QString()
                                               : Q(Msg(IdMsg::AppDeclinaison) + principale->LeLever->DeclinStr()));
  // In view, and its popup menu.
  visuVisees_->scrollTo(modele_->index(ligne, 0));
  ChoisitMenuTable(ligne);
  // The comment memo.
  if (v->EstHabi) {
    // A splay shows its own comment and never the follow-ups button.
    visuComment_->setPlainText(Q(static_cast<TViseeHabi*>(v)->CommentVisee.Texte()));
    editSuiteBtn_->setVisible(false);
  } else {
    const survey::TPointSpeleo* p = principale->PtCalc;
    QString texte;
    if (p)
      for (size_t i = 0; i < p->Commentaire.size(); ++i) texte += (i ? QStringLiteral("\n") : QString()) + Q(p->Commentaire[i]);
    visuComment_->setPlainText(texte);
    const bool suites = p && p->SuiteRenseignee();
    editSuiteBtn_->setVisible(suites);
    QPalette palette = editSuiteBtn_->palette();
    // The button's text colour comes from CouleurSuites of the shot.
    palette.setColor(QPalette::ButtonText, CouleurQt(CouleurSuites(*principale)));
    editSuiteBtn_->setPalette(palette);
  }
}

void TZoneVisees::VisuViseesColumnClick(int colonne) {
  TCavite* c = CaviteActive();
  // Only the aimed-point header toggles the splays, and only when the cave has some; the refill
  // selects the focused row's main shot again.
  if (colonne == ColonnePointVise && c) {
    // Whether the cave has splays now (some may have been added since the
    // last refill).
    c->Visees.TesteHabiExiste();
    if (c->Visees.ViseesHabExistent) {
      AfficheViseesHab = !AfficheViseesHab;
      RemplitListeVisees(table_.ViseePrincipale(LigneFocus()));
      return;
    }
  }
  if (visuVisees_->isEnabled()) visuVisees_->setFocus();
}

// --- Navigation -----------------------------------------------------------------------------------

void TZoneVisees::DebutGalBtnClick() {
  Protege([this] {
    if (TCavite* c = CaviteActive()) SelectionneLigne(table_.LigneDe(c->PremiereViseeGalActive()));
  });
}

void TZoneVisees::FinGalBtnClick() {
  Protege([this] {
    TCavite* c = CaviteActive();
    if (!c) return;
    TVisee* v = c->DerniereViseeGalActive();
    if (!v) return;
    // With splays shown, the last splay of the gallery's last shot is selected instead of the
    // shot.
    if (AfficheViseesHab && !v->ViseesHabi->Vide())
      SelectionneLigne(table_.LigneDe(v->ViseesHabi->Last()));
    else
      SelectionneLigne(table_.LigneDe(v));
    if (visuVisees_->isEnabled()) visuVisees_->setFocus();
  });
}

void TZoneVisees::RatgalBtnClick() {
  Protege([this] {
    TCavite* c = CaviteActive();
    const survey::TGalerie* g = c ? c->LaGalerieActive : nullptr;
    // No active gallery or an isolated one: nothing.
    if (!g || g->Isolee()) return;
    const survey::TPointSpeleo* p = g->PointRattach();
    const TVisee* premiere = g->PremiereVisee();
    // An attachment on a surface point, or no attachment or first shot, selects nothing; otherwise
    // the shot preceding the gallery's first shot is selected.
    if (!p || p->EstPointSurface() || !premiere) return;
    SelectionneLigne(table_.LigneDe(premiere->ViseePreced()));
  });
}

void TZoneVisees::CherchePtBtnClick() {
  Protege([this] {
    int ligne = -1;
    // When set, DialogueRecherche replaces the search dialog.
    if (DialogueRecherche) {
      ligne = DialogueRecherche(table_, recherche_);
    } else {
      TChercheViseeDlg dlg(table_, recherche_, this);
      dlg.InitPoints();
      if (dlg.exec() == QDialog::Accepted) ligne = dlg.ViseeCherchee;
    }
    if (ligne >= 0) SelectionneLigne(ligne);
    // Repeating the search is enabled only after a row was found.
    emit ActiveCommande(Commande::RepeteRechercheBtn, ligne >= 0);
  });
}

void TZoneVisees::RepeteRechercheBtnClick() {
  Protege([this] {
    // -1 when nothing further is found: the selection stays.
    const int ligne = recherche_.CherchePointSuivant();
    if (ligne >= 0) SelectionneLigne(ligne);
  });
}

void TZoneVisees::EditSuiteBtnClick() {
  Protege([this] {
    const TVisee* v = table_.ViseePrincipale(LigneFocus());
    // Splay rows never show follow-ups.
    if (v && v->PtCalc && !table_.EstHabi(LigneFocus())) v->PtCalc->VoirSuites();
  });
}

// --- Edits ------------------------------------------------------------------------------------------

void TZoneVisees::AjoutButtonClick() {
  Protege([this] { commandes_.Ajoute(); });
}

void TZoneVisees::InsereVisee() { commandes_.Insere(); }

void TZoneVisees::VisuViseesDblClick() {
  Protege([this] { commandes_.Rectifie(); });
}

void TZoneVisees::SupprimeViseeSelectionnee() { commandes_.SupprimeVisee(); }

void TZoneVisees::VerifieViseesHabi() {
  TCavite* c = CaviteActive();
  if (!c) return;
  c->Visees.TesteHabiExiste();
  if (!c->Visees.ViseesHabExistent) {
    titrePointVise_ = TitrePointVise(false, false);
    RegleColonnes();
  }
}

bool TZoneVisees::VisuViseesKeyDown(int touche, Qt::KeyboardModifiers modificateurs) {
  const bool ctrl = modificateurs & Qt::ControlModifier;
  const bool alt = modificateurs & Qt::AltModifier;
  // Delete and Insert act only with a focused row.
  if (touche == Qt::Key_Delete && LigneFocus() >= 0) {
    SupprimeViseeSelectionnee();
    return true;
  }
  if (touche == Qt::Key_Insert && LigneFocus() >= 0) {
    InsereVisee();
    return true;
  }
  // Ctrl+Alt+F5 shows the software's version and the file version read.
  if (touche == Qt::Key_F5 && ctrl && alt) {
    const foundation::ContexteNiveauFichier& n = foundation::ContexteFoundation().NiveauFichier;
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information,
                                             Msg(IdMsg::AppVersionLogiciel) + n.VersionLogicielFichier + " / " +
                                                 std::to_string(n.VersionFichierLue));
    return true;
  }
  // Ctrl+S asks the window to save, through a signal.
  if (touche == Qt::Key_S && ctrl) {
    emit EnregistrementDemande();
    return true;
  }
  // False lets the view handle the key.
  return false;
}

// --- Printing -----------------------------------------------------------------------------------------

void TZoneVisees::ImprimeButtonClick(bool galerieActive) {
  Protege([this, galerieActive] {
    DocumentReseau* r = gestion_.Reseau();
    TCavite* c = CaviteActive();
    // Nothing to print without a document, cave, rows or output.
    if (!r || !c || table_.Nombre() == 0 || !sortieImpression_) return;
    // The rows in table order, splays included when shown.
    const std::vector<TValeurVisee*> visees = table_.Lignes();
    // The whole table by default; for the active gallery, its first to last shot, and nothing when
    // either is not in the table or they are reversed.
    int premiere = 0, derniere = table_.Nombre() - 1;
    if (galerieActive) {
      premiere = table_.LigneDe(c->PremiereViseeGalActive());
      derniere = table_.LigneDe(c->DerniereViseeGalActive());
      if (premiere < 0 || derniere < premiere) return;
    }
    const std::vector<platform::Printer*> imprimantes = platform::PrinterList();
    // The remembered printer stays if it is still listed; otherwise the first one is taken.
    if (std::find(imprimantes.begin(), imprimantes.end(), imprimante_) == imprimantes.end())
      imprimante_ = imprimantes.front();
    // The pages are laid out on the current printer's landscape measures; when the dialog picks
    // another printer with another page size or resolution, the loop lays them out again for it
    // and shows the dialog again.
    for (;;) {
      imprimante_->SetOrientation(platform::PageOrientation::Landscape);
      const std::optional<platform::PageMetrics> page = imprimante_->Metrics();
      if (!page) return;
      const std::vector<PageListe> pages =
          GenerePagesListe(visees, premiere, derniere, sortieImpression_->Mesures(*page), r->Nom(), c->NomCavite);
      if (pages.empty()) return;
      const auto choix = sortieImpression_->Dialogue(static_cast<int>(pages.size()), *imprimante_);
      if (!choix) return;
      // A choice without a printer keeps the current one.
      platform::Printer* choisie = choix->Imprimante ? choix->Imprimante : imprimante_;
      std::optional<platform::PageMetrics> autre;
      if (choisie != imprimante_) {
        choisie->SetOrientation(platform::PageOrientation::Landscape);
        autre = choisie->Metrics();
      }
      // Another printer or another page size: the pages are made again.
      if (choisie != imprimante_ &&
          (!autre || autre->PageWidth != page->PageWidth || autre->PageHeight != page->PageHeight ||
           autre->DpiX != page->DpiX || autre->DpiY != page->DpiY)) {
        imprimante_ = choisie;
        continue;
      }
      // The pages print with the measures they were laid out on.
      imprimante_ = choisie;
      sortieImpression_->Imprime(*choix, pages, *page);
      return;
    }
  });
}

void TZoneVisees::ImprimeArbreGaleriesClick() {
  Protege([this] {
    TCavite* c = CaviteActive();
    if (!c || c->Galeries.Vide() || !sortieImpression_) return;
    // The tree as the gallery selector shows it, then its diagram printed.
    AfficheArbreGaleries();
    const std::vector<platform::Printer*> imprimantes = platform::PrinterList();
    if (std::find(imprimantes.begin(), imprimantes.end(), imprimante_) == imprimantes.end())
      imprimante_ = imprimantes.front();
    // The diagram prints on the remembered or first listed printer through the same output.
    ImprimeArbreGaleries(*c, *imprimante_, *sortieImpression_);
  });
}

// The menu the table shows before any row menu was chosen.
void TZoneVisees::FixeMenuSansLigne(QMenu* menu) { menuSansLigne_ = menu; }

}  // namespace app
