/*
 * A dialog for picking one pattern from a TListeMotifsBase, with one tab per non-empty category.
 * Each tab holds a scrolling grid of preview cells and, when the list's kind has an editor, a
 * red-cross cell that adds a pattern. InitChoixMotif rebuilds the tabs, sizes every grid alike
 * from the largest category and opens the tab holding the list's selected pattern; ActivePage then
 * prepares the grid of each tab shown. The grid frames the initial pattern and follows mouse and
 * arrow keys through SelectionneCellule. On a double click or Enter, Confirme writes the choice to
 * the list, or adds a pattern, and closes with OK or Yes; any other close gives ResultatAnnuler.
 */
#include "views/motifs/choix_motif_dlg.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "drawing/liste_motifs_base.h"
#include "foundation/catalogue.h"
#include "platform/qt/conversions_qt.h"
#include "platform/qt/qt_canvas.h"
#include "views/motifs/editeurs_motifs.h"

namespace views {

using foundation::IdMsg;
using platform::qt::Q;
using platform::qt::SansRaccourci;

namespace {

const QColor CouleurTrait(192, 192, 192);
const QColor Rouge(255, 0, 0);
// The frame of the framed cell: 3 pixels wide, 1 pixel inside the cell on
// the left and top, 2 on the right and bottom.
constexpr int EpaisseurCadre = 3;
// The add cell's cross: strokes 5 pixels wide, arms of 12 pixels.
constexpr int LargeurCroix = 5, BrasCroix = 12;

// The kind's name, shown after the add message; an empty string when there is no list.
QString MotType(const drawing::TListeMotifsBase* liste) {
  return liste ? Q(drawing::NomTypeMotif(liste->TypeMotifListe())) : QString();
}

}  // namespace

// Columns and rows for m cells, with m below 1 counted as 1. Up to 10 cells, the grid has 4
// columns and as many rows as needed (m = 10 gives 4×3). Beyond that, it starts from a square of
// side ⌊√m⌋ and adds a column at a time until it holds m: m = 20 grows from 4 to 5 columns (5×4),
// and m = 30 gives 6×5.
TTailleGrille TailleGrilleMotifs(int m) {
  m = std::max(m, 1);
  if (m <= 10) return {4, (m - 1) / 4 + 1};
  // The two loops correct the floating square root so that n² ≤ m < (n+1)²; the products are
  // 64-bit so they cannot overflow.
  int n = static_cast<int>(std::sqrt(static_cast<double>(m)));
  while (static_cast<int64_t>(n + 1) * (n + 1) <= m) ++n;
  while (static_cast<int64_t>(n) * n > m) --n;
  TTailleGrille t{n, n};
  while (static_cast<int64_t>(t.Colonnes) * t.Lignes < m) ++t.Colonnes;
  return t;
}

// --- The grid ----------------------------------------------------------------

TGrilleMotifs::TGrilleMotifs(TChoixMotifDlg* forme, QStatusBar* barre, int largeurCellule, QWidget* parent)
    : QAbstractScrollArea(parent), forme_(forme), barre_(barre), largeur_(largeurCellule) {
  setObjectName(QStringLiteral("GrilleMotifs"));
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  setFrameShape(QFrame::NoFrame);
}

// Zero without a category, which leaves only the lines and possibly the add cell.
int TGrilleMotifs::Nombre() const { return ListeCatEnCours ? ListeCatEnCours->Count() : 0; }

drawing::TObjetMotifdeBase* TGrilleMotifs::Motif(int i) const {
  return ListeCatEnCours ? ListeCatEnCours->LeMotifDeBase(i) : nullptr;
}

void TGrilleMotifs::Prepare(drawing::TCategorieMotifs* categorie, drawing::TListeMotifsBase* liste, int colonnes,
                            int lignes) {
  ListeCatEnCours = categorie;
  ListeMotifsEnCours = liste;
  NbreCols = std::max(1, colonnes);
  NbreLignes = std::max(1, lignes);
  col_ = ligne_ = -1;
  vObjetselecte = nullptr;
  AjoutOk = SelectOk = false;
  // One empty image per pattern. Apercu fills each one on first paint, so every Prepare redraws
  // the previews afresh.
  apercus_.assign(static_cast<size_t>(Nombre()), QImage());
  // The list's selected pattern when it is in the category, else the first.
  const drawing::TObjetMotifdeBase* selection = liste ? liste->MotifSelecte() : nullptr;
  int initial = Nombre() > 0 ? 0 : -1;
  for (int i = 0; i < Nombre(); ++i)
    if (Motif(i) == selection) initial = i;
  // The initial cell is framed but not selected (SelectOk and AjoutOk stay false), so Confirme
  // does nothing until a click or an arrow key selects a cell.
  InitGrille = initial >= 0;
  InitCol = initial >= 0 ? initial % NbreCols : -1;
  InitLigne = initial >= 0 ? initial / NbreCols : -1;
  // Scroll values are reset before InitRect is computed, because RectCellule subtracts them.
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  InitRect = initial >= 0 ? RectCellule(InitCol, InitLigne) : QRect();
  MajBarres();
  MajStatut();
  viewport()->update();
}

// Cells step by their size plus LargeurTrait for the separating line; the rectangle is in viewport
// coordinates, shifted by the scroll values.
QRect TGrilleMotifs::RectCellule(int colonne, int ligne) const {
  return QRect(colonne * (largeur_ + LargeurTrait) - horizontalScrollBar()->value(),
               ligne * (HauteurCellule + LargeurTrait) - verticalScrollBar()->value(), largeur_, HauteurCellule);
}

// Maps a viewport point to a cell. It is false left of or above the grid and past the last column
// or row; cells past the last pattern still count.
bool TGrilleMotifs::CelluleEn(const QPoint& p, int& colonne, int& ligne) const {
  const int x = p.x() + horizontalScrollBar()->value(), y = p.y() + verticalScrollBar()->value();
  if (x < 0 || y < 0) return false;
  colonne = x / (largeur_ + LargeurTrait);
  ligne = y / (HauteurCellule + LargeurTrait);
  return colonne < NbreCols && ligne < NbreLignes;
}

// Draws a pattern's preview the first time it is asked for and caches it; apercusFaits_ counts
// these draws. i must be below Nombre().
const QImage& TGrilleMotifs::Apercu(int i) {
  QImage& image = apercus_[static_cast<size_t>(i)];
  if (image.isNull()) {
    platform::QtCanvas canvas(largeur_, HauteurCellule);
    Motif(i)->DessineVisuMotif(canvas, {0, 0, largeur_, HauteurCellule});
    image = canvas.Image();
    ++apercusFaits_;
  }
  return image;
}

void TGrilleMotifs::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  const QRect zone = e->rect();
  p.fillRect(zone, Qt::white);
  // Only cells meeting the damaged area are visited: the area is moved into content coordinates,
  // divided by the cell step and clipped to the grid.
  const int pasX = largeur_ + LargeurTrait, pasY = HauteurCellule + LargeurTrait;
  const int x0 = zone.left() + horizontalScrollBar()->value(), y0 = zone.top() + verticalScrollBar()->value();
  const int c0 = std::max(0, x0 / pasX), l0 = std::max(0, y0 / pasY);
  const int c1 = std::min(NbreCols - 1, (x0 + zone.width()) / pasX);
  const int l1 = std::min(NbreLignes - 1, (y0 + zone.height()) / pasY);
  const bool ajout = ListeMotifsEnCours && EditeurMotifDisponible(ListeMotifsEnCours->TypeMotifListe());
  // The frame stays on the initial cell until a selection replaces it.
  const int cadreCol = InitGrille ? InitCol : col_, cadreLigne = InitGrille ? InitLigne : ligne_;
  for (int l = l0; l <= l1; ++l) {
    for (int c = c0; c <= c1; ++c) {
      const QRect r = RectCellule(c, l);
      // Each cell draws the line to its right and the one below it, so each line between two cells
      // is drawn once.
      p.fillRect(QRect(r.right() + 1, r.top(), LargeurTrait, pasY), CouleurTrait);
      p.fillRect(QRect(r.left(), r.bottom() + 1, pasX, LargeurTrait), CouleurTrait);
      const int i = c + l * NbreCols;
      const bool encadree = c == cadreCol && l == cadreLigne;
      if (i < Nombre()) {
        p.drawImage(r.topLeft(), Apercu(i));
      } else if (i == Nombre() && ajout) {
        const QPoint centre(r.left() + largeur_ / 2, r.top() + HauteurCellule / 2);
        p.fillRect(QRect(centre.x() - BrasCroix, centre.y() - LargeurCroix / 2, 2 * BrasCroix + 1, LargeurCroix), Rouge);
        p.fillRect(QRect(centre.x() - LargeurCroix / 2, centre.y() - BrasCroix, LargeurCroix, 2 * BrasCroix + 1), Rouge);
        // The add cell is framed only once it has been selected, never as the initial cell.
        if (InitGrille || !AjoutOk) continue;
      } else {
        // Cells past the add cell stay empty but keep their lines.
        continue;
      }
      if (!encadree) continue;
      const QRect cadre(r.left() + 1, r.top() + 1, r.width() - 3, r.height() - 3);
      p.fillRect(QRect(cadre.left(), cadre.top(), cadre.width(), EpaisseurCadre), Rouge);
      p.fillRect(QRect(cadre.left(), cadre.bottom() - EpaisseurCadre + 1, cadre.width(), EpaisseurCadre), Rouge);
      p.fillRect(QRect(cadre.left(), cadre.top(), EpaisseurCadre, cadre.height()), Rouge);
      p.fillRect(QRect(cadre.right() - EpaisseurCadre + 1, cadre.top(), EpaisseurCadre, cadre.height()), Rouge);
    }
  }
}

void TGrilleMotifs::SelectionneCellule(int colonne, int ligne) {
  if (InitGrille) InitGrille = false;
  col_ = colonne;
  ligne_ = ligne;
  // Index in reading order: column 2, row 1 with 4 columns is pattern 6. A negative column or row
  // clears the selection.
  const int i = colonne >= 0 && ligne >= 0 ? colonne + ligne * NbreCols : -1;
  vObjetselecte = i >= 0 ? Motif(i) : nullptr;
  SelectOk = vObjetselecte != nullptr;
  // The add cell is the one just after the last pattern; with 7 patterns it is index 7.
  AjoutOk = i >= 0 && i == Nombre() && ListeMotifsEnCours &&
            EditeurMotifDisponible(ListeMotifsEnCours->TypeMotifListe());
  if (colonne >= 0 && ligne >= 0) {
    // Scrolled so that the cell is seen whole.
    const QRect r = RectCellule(colonne, ligne);
    const QRect vue = viewport()->rect();
    if (r.left() < 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() + r.left());
    if (r.right() > vue.right()) horizontalScrollBar()->setValue(horizontalScrollBar()->value() + r.right() - vue.right());
    if (r.top() < 0) verticalScrollBar()->setValue(verticalScrollBar()->value() + r.top());
    if (r.bottom() > vue.bottom()) verticalScrollBar()->setValue(verticalScrollBar()->value() + r.bottom() - vue.bottom());
  }
  MajStatut();
  viewport()->update();
}

// A selected pattern becomes the list's selected pattern and closes with ResultatOK. The add cell
// closes with ResultatOui only when AjoutMotif succeeds; otherwise the dialog stays open.
void TGrilleMotifs::Confirme() {
  if (!ListeMotifsEnCours) return;
  if (SelectOk && vObjetselecte) {
    ListeMotifsEnCours->SetMotifSelecte(vObjetselecte);
    forme_->done(TChoixMotifDlg::ResultatOK);
  } else if (AjoutOk) {
    if (ListeMotifsEnCours->AjoutMotif(false)) forme_->done(TChoixMotifDlg::ResultatOui);
  }
}

void TGrilleMotifs::MajStatut() {
  if (!barre_) return;
  if (AjoutOk) {
    barre_->showMessage(Q(foundation::Msg(IdMsg::MotifsAjoutDUn)) + MotType(ListeMotifsEnCours));
    return;
  }
  // Outside the add cell, shows the framed or selected pattern's designation, and clears the bar
  // when there is none.
  const int col = InitGrille ? InitCol : col_, ligne = InitGrille ? InitLigne : ligne_;
  const drawing::TObjetMotifdeBase* m = col >= 0 && ligne >= 0 ? Motif(col + ligne * NbreCols) : nullptr;
  if (m)
    barre_->showMessage(Q(m->DesignMotif));
  else
    barre_->clearMessage();
}

void TGrilleMotifs::mousePressEvent(QMouseEvent* e) {
  int c = 0, l = 0;
  if (e->button() == Qt::LeftButton && CelluleEn(e->position().toPoint(), c, l)) SelectionneCellule(c, l);
  QAbstractScrollArea::mousePressEvent(e);
}

void TGrilleMotifs::mouseDoubleClickEvent(QMouseEvent* e) {
  int c = 0, l = 0;
  if (e->button() == Qt::LeftButton && CelluleEn(e->position().toPoint(), c, l)) {
    // Re-selecting the cell that is already selected is skipped, so the scroll and repaint are not
    // repeated.
    if (c != col_ || l != ligne_) SelectionneCellule(c, l);
    Confirme();
    return;
  }
  QAbstractScrollArea::mouseDoubleClickEvent(e);
}

void TGrilleMotifs::mouseMoveEvent(QMouseEvent* e) {
  int c = 0, l = 0;
  const drawing::TObjetMotifdeBase* m =
      CelluleEn(e->position().toPoint(), c, l) ? Motif(c + l * NbreCols) : nullptr;
  // Hovering a pattern shows its designation; anywhere else the status falls back to the
  // selection.
  if (m && barre_)
    barre_->showMessage(Q(m->DesignMotif));
  else
    MajStatut();
  QAbstractScrollArea::mouseMoveEvent(e);
}

void TGrilleMotifs::keyPressEvent(QKeyEvent* e) {
  // The keypad flag is dropped so that the keypad's Enter confirms like Return.
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
    Confirme();
    return;
  }
  int dc = 0, dl = 0;
  switch (e->key()) {
    case Qt::Key_Left: dc = -1; break;
    case Qt::Key_Right: dc = 1; break;
    case Qt::Key_Up: dl = -1; break;
    case Qt::Key_Down: dl = 1; break;
    default: QAbstractScrollArea::keyPressEvent(e); return;
  }
  int c = col_, l = ligne_;
  if (c < 0 || l < 0) {
    // The first move starts from the framed cell; without one, it selects
    // the first cell.
    c = std::max(InitCol, 0);
    l = std::max(InitLigne, 0);
    if (InitCol < 0) dc = dl = 0;
  }
  // Moves are clamped to the grid, so Right from the last column stays put, and a move can stop on
  // an empty cell.
  SelectionneCellule(std::clamp(c + dc, 0, NbreCols - 1), std::clamp(l + dl, 0, NbreLignes - 1));
}

void TGrilleMotifs::MajBarres() {
  // The content size is the cells plus their lines; the range is the part that exceeds the
  // viewport (zero when it all fits), and one step scrolls one cell.
  const int largeur = NbreCols * (largeur_ + LargeurTrait), hauteur = NbreLignes * (HauteurCellule + LargeurTrait);
  const QSize vue = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, largeur - vue.width()));
  horizontalScrollBar()->setPageStep(vue.width());
  horizontalScrollBar()->setSingleStep(largeur_ + LargeurTrait);
  verticalScrollBar()->setRange(0, std::max(0, hauteur - vue.height()));
  verticalScrollBar()->setPageStep(vue.height());
  verticalScrollBar()->setSingleStep(HauteurCellule + LargeurTrait);
}

void TGrilleMotifs::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  MajBarres();
}

// Painting reads the scroll values itself, so scrolling needs only a repaint.
void TGrilleMotifs::scrollContentsBy(int, int) { viewport()->update(); }

// --- The tab -------------------------------------------------------------------

TMotifSheet::TMotifSheet(drawing::TCategorieMotifs* categorie, TChoixMotifDlg* forme, QStatusBar* barre,
                         int largeurCellule, QWidget* parent)
    : QWidget(parent), Categorie(categorie), Grille(new TGrilleMotifs(forme, barre, largeurCellule, this)) {
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(Grille);
}

// --- The window ------------------------------------------------------------------

TChoixMotifDlg::TChoixMotifDlg(QWidget* parent)
    : QDialog(parent), PagesMotifs(new QTabWidget(this)), BarreEtat(new QStatusBar(this)) {
  setObjectName(QStringLiteral("ChoixMotifDlg"));
  PagesMotifs->setObjectName(QStringLiteral("PagesMotifs"));
  BarreEtat->setObjectName(QStringLiteral("BarreEtat"));
  BarreEtat->setSizeGripEnabled(false);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  l->addWidget(PagesMotifs, 1);
  l->addWidget(BarreEtat);
  connect(PagesMotifs, &QTabWidget::currentChanged, this, &TChoixMotifDlg::ActivePage);
}

void TChoixMotifDlg::InitChoixMotif(drawing::TListeMotifsBase& liste) {
  liste_ = &liste;
  // Cleared before the pages are deleted, and currentChanged is blocked so ActivePage never runs
  // on a page being removed.
  GrilleMotifs = nullptr;
  {
    const QSignalBlocker bloque(PagesMotifs);
    while (PagesMotifs->count() > 0) {
      QWidget* page = PagesMotifs->widget(0);
      PagesMotifs->removeTab(0);
      delete page;
    }
  }
  // The list's categories are built before tabs are made from them.
  liste.CreeListeCategories();
  const drawing::TTypeMotif type = liste.TypeMotifListe();
  const int largeur =
      type == drawing::TTypeMotif::tmFonte ? TGrilleMotifs::LargeurCelluleFonte : TGrilleMotifs::LargeurCellule;
  // m ends as the largest shown category's count plus one for the add cell, and at least 1; every
  // tab shares the grid size computed from it.
  int m = 1;
  const drawing::TObjetMotifdeBase* selection = liste.MotifSelecte();
  int active = 0;
  // Blocked until the end of the method so that setCurrentIndex does not prepare a grid;
  // ActivePage is called once, explicitly.
  const QSignalBlocker bloque(PagesMotifs);
  auto ajoute = [&](drawing::TCategorieMotifs* c, bool memeVide) {
    if (c->Count() == 0 && !memeVide) return;
    const int index =
        PagesMotifs->addTab(new TMotifSheet(c, this, BarreEtat, largeur), SansRaccourci(c->UnNomCategorie));
    // The tab holding the selected pattern is opened; without one, the first tab is opened.
    if (selection && std::find(c->Motifs.begin(), c->Motifs.end(), selection) != c->Motifs.end()) active = index;
    m = std::max(m, c->Count() + 1);
  };
  ajoute(&liste.CatNonDefinie, false);
  for (const auto& c : liste.ListeCategories) ajoute(c.get(), false);
  // An empty list still offers its add cell, on the undefined category's tab.
  if (PagesMotifs->count() == 0) ajoute(&liste.CatNonDefinie, true);

  setWindowTitle(Q(foundation::Msg(IdMsg::MotifsChoixDUn)) + Q(drawing::NomTypeMotif(type)));
  const TTailleGrille t = TailleGrilleMotifs(m);
  NbreCols = t.Colonnes;
  NbreLignes = t.Lignes;
  PagesMotifs->setCurrentIndex(active);
  ActivePage(active);

  const int trait = TGrilleMotifs::LargeurTrait;
  // Width and height in pixels: a line on both sides of every cell plus fixed margins of 35 and
  // 75, with the status bar added to the height.
  TailleCalculee = QSize(trait * (NbreCols + 1) + NbreCols * largeur + 35,
                         trait * (NbreLignes + 1) + BarreEtat->sizeHint().height() +
                             NbreLignes * TGrilleMotifs::HauteurCellule + 75);
  // A grid larger than the screen scrolls inside a window the screen holds.
  QSize taille = TailleCalculee;
  if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
    const QRect dispo = ecran->availableGeometry();
    // Bounded by the available area less 100 pixels, but never below 200×150.
    taille = taille.boundedTo(QSize(std::max(200, dispo.right() - 100), std::max(150, dispo.bottom() - 100)));
  }
  move(100, 100);
  resize(taille);
}

void TChoixMotifDlg::ActivePage(int index) {
  auto* page = qobject_cast<TMotifSheet*>(PagesMotifs->widget(index));
  if (!page) return;
  GrilleMotifs = page->Grille;
  // Each activation prepares the grid again, so its selection and previews start over from the
  // list's selected pattern.
  GrilleMotifs->Prepare(page->Categorie, liste_, NbreCols, NbreLignes);
  GrilleMotifs->setFocus();
}

// Escape and closing the window give ResultatAnnuler rather than QDialog's usual result.
void TChoixMotifDlg::reject() { done(ResultatAnnuler); }

}  // namespace views
