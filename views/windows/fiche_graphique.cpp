#include "views/windows/fiche_graphique.h"

#include <algorithm>
#include <type_traits>

#include <QBitmap>
#include <QBoxLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "platform/qt/qt_canvas.h"
#include "views/windows/visu_compo_dlg.h"
#include "foundation/contexte_foundation.h"

namespace views {

namespace {

TNoyauGraphique::Bouton BoutonDe(Qt::MouseButton b) {
  switch (b) {
    case Qt::RightButton: return TNoyauGraphique::Bouton::Droit;
    case Qt::MiddleButton: return TNoyauGraphique::Bouton::Milieu;
    default: return TNoyauGraphique::Bouton::Gauche;
  }
}

TNoyauGraphique::EtatTouches TouchesDe(const QMouseEvent* e, bool dbl) {
  TNoyauGraphique::EtatTouches t;
  t.Ctrl = e->modifiers() & Qt::ControlModifier;
  t.Maj = e->modifiers() & Qt::ShiftModifier;
  t.Double = dbl;
  return t;
}

// Shift+wheel may come as a horizontal turn: its angle is then along X.
int AngleMolette(const QWheelEvent* e) {
  const QPoint a = e->angleDelta();
  return a.y() != 0 ? a.y() : a.x();
}

}  // namespace

// --- Paint box -----------------------------------------------------------------------------------

TBoiteDessin::TBoiteDessin(TBaseGraphGravelune& fenetre, QWidget* parent) : QWidget(parent), fenetre_(fenetre) {
  setObjectName("BaseDessin");
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TBoiteDessin::paintEvent(QPaintEvent* e) { fenetre_.PeintBoite(e); }
void TBoiteDessin::mousePressEvent(QMouseEvent* e) { fenetre_.SourisAppuyee(e); }
void TBoiteDessin::mouseReleaseEvent(QMouseEvent* e) { fenetre_.SourisRelachee(e); }
void TBoiteDessin::mouseDoubleClickEvent(QMouseEvent* e) { fenetre_.SourisDouble(e); }
void TBoiteDessin::mouseMoveEvent(QMouseEvent* e) { fenetre_.SourisBougee(e); }
void TBoiteDessin::wheelEvent(QWheelEvent* e) {
  fenetre_.Molette(AngleMolette(e), e->position().toPoint());
  e->accept();
}

// --- Base window -------------------------------------------------------------------------------

static_assert(!std::is_base_of_v<TNoyauGraphique, TBaseGraphGravelune>,
              "the window holds its model, it is not one");

TBaseGraphGravelune::TBaseGraphGravelune(QWidget* parent, std::unique_ptr<TNoyauGraphique> noyau)
    : QDialog(parent), noyau_(std::move(noyau)) {
  Construit();
}

TBaseGraphGravelune::TBaseGraphGravelune(survey::TReseauTenu reseau, QWidget* parent)
    : TBaseGraphGravelune(parent, std::make_unique<TNoyauGraphique>(std::move(reseau))) {}

void TBaseGraphGravelune::Construit() {
  noyau_->FixeHote(this);
  setObjectName("BaseGraphGravelune");
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  ZoneDessin = new QScrollArea(this);
  ZoneDessin->setObjectName("ZoneDessin");
  ZoneDessin->setWidgetResizable(true);
  ZoneDessin->setFrameShape(QFrame::NoFrame);
  BaseDessin = new TBoiteDessin(*this, ZoneDessin);
  ZoneDessin->setWidget(BaseDessin);
  cadre_ = std::make_unique<platform::QtCanvas>(1, 1);
}

TBaseGraphGravelune::~TBaseGraphGravelune() {
  // The model never calls a window that is going.
  noyau_->FixeHote(nullptr);
  // The widgets, and the windows opened over this one with their models,
  // go before the model they came after.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

int32_t TBaseGraphGravelune::LargeurHote() const { return BaseDessin ? BaseDessin->width() : 0; }
int32_t TBaseGraphGravelune::HauteurHote() const { return BaseDessin ? BaseDessin->height() : 0; }

platform::Rect TBaseGraphGravelune::PartieVisible() const {
  const platform::Rect boite{0, 0, LargeurHote(), HauteurHote()};
  // Not laid out yet: the whole box.
  if (!BaseDessin || !ZoneDessin || !isVisible()) return boite;
  const QRect vue = ZoneDessin->viewport()->rect().translated(-BaseDessin->pos()).intersected(BaseDessin->rect());
  if (vue.isEmpty()) return boite;
  return {vue.left(), vue.top(), vue.right() + 1, vue.bottom() + 1};
}

void TBaseGraphGravelune::Peins() {
  if (!enPeinture_ && BaseDessin) BaseDessin->update();
}

void TBaseGraphGravelune::PeinsZone(const platform::Rect& r) {
  if (!enPeinture_ && BaseDessin && !r.Empty()) BaseDessin->update(QRect(r.Left, r.Top, r.Width(), r.Height()));
}

QCursor TBaseGraphGravelune::CurseurLoupe() {
  // A magnifier of our own: a lens with its handle, hot spot at the lens centre.
  QPixmap image(32, 32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(Qt::white, 4));
  p.drawEllipse(QPoint(12, 12), 8, 8);
  p.drawLine(18, 18, 28, 28);
  p.setPen(QPen(Qt::black, 2));
  p.drawEllipse(QPoint(12, 12), 8, 8);
  p.drawLine(18, 18, 28, 28);
  p.end();
  return QCursor(image, 12, 12);
}

void TBaseGraphGravelune::MontreCurseur(Curseur c) {
  curseur_ = c;
  switch (c) {
    case Curseur::Normal: BaseDessin->unsetCursor(); break;
    case Curseur::Croix: BaseDessin->setCursor(Qt::CrossCursor); break;
    case Curseur::Loupe: BaseDessin->setCursor(CurseurLoupe()); break;
    case Curseur::Main: BaseDessin->setCursor(Qt::PointingHandCursor); break;
  }
}

bool TBaseGraphGravelune::DiffereErreurCalque() {
  // Never a message box from inside the paint: after it, once.
  if (!enPeinture_) return false;
  QTimer::singleShot(0, this, [this] { Noyau().SignaleErreurCalque(); });
  return true;
}

void TBaseGraphGravelune::SourisAppuyee(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  clicGauche_ = e->button() == Qt::LeftButton;
  BaseDessinMouseDown(BoutonDe(e->button()), TouchesDe(e, false), p.x(), p.y());
}

void TBaseGraphGravelune::SourisRelachee(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (e->button() == Qt::LeftButton && clicGauche_ && BaseDessin->rect().contains(p)) {
    clicGauche_ = false;
    BaseDessinClick();
  }
  BaseDessinMouseUp(BoutonDe(e->button()), TouchesDe(e, false), p.x(), p.y());
}

void TBaseGraphGravelune::SourisDouble(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  clicGauche_ = false;
  BaseDessinMouseDown(BoutonDe(e->button()), TouchesDe(e, true), p.x(), p.y());
  if (e->button() == Qt::LeftButton) BaseDessinDblClick();
}

void TBaseGraphGravelune::SourisBougee(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  BaseDessinMouseMove(TouchesDe(e, false), p.x(), p.y());
}

void TBaseGraphGravelune::Molette(int angle, QPoint positionBoite) {
  cumulMolette_ += angle;
  while (cumulMolette_ >= 120) {
    cumulMolette_ -= 120;
    FormMouseWheel(true, positionBoite.x(), positionBoite.y());
  }
  while (cumulMolette_ <= -120) {
    cumulMolette_ += 120;
    FormMouseWheel(false, positionBoite.x(), positionBoite.y());
  }
}

void TBaseGraphGravelune::wheelEvent(QWheelEvent* e) {
  Molette(AngleMolette(e), BaseDessin->mapFrom(this, e->position().toPoint()));
  e->accept();
}

void TBaseGraphGravelune::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    // Esc closes a zoom window, never the window itself.
    FormKeyDown(ToucheEchap);
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TBaseGraphGravelune::PeintBoite(QPaintEvent* e) {
  enPeinture_ = true;
  TNoyauGraphique& n = Noyau();
  const int32_t w = LargeurHote(), h = HauteurHote();
  if (n.BmpDessin->Width() != w || n.BmpDessin->Height() != h) n.AfficheVue(true);
  auto& v = foundation::ContexteFoundation().Vue;
  v.LargeurPaintBox = n.BmpDessin->Width();
  v.HauteurPaintBox = n.BmpDessin->Height();
  const QRect zone = e->rect().intersected(QRect(0, 0, w, h));
  QPainter p(BaseDessin);
  const auto* dessin = dynamic_cast<const platform::QtCanvas*>(n.BmpDessin.get());
  if (n.DeplacementEnCours && dessin) {
    // The finished drawing shifted by the drag, white around it.
    const QRect image(n.XDeplace, n.YDeplace, dessin->Width(), dessin->Height());
    for (const QRect& bande : QRegion(zone).subtracted(QRegion(image))) p.fillRect(bande, Qt::white);
    p.drawImage(QPoint(n.XDeplace, n.YDeplace), dessin->Image());
  } else {
    // The drawing with the overlays, over the rectangle to paint only.
    if (cadre_->Width() != w || cadre_->Height() != h) cadre_ = std::make_unique<platform::QtCanvas>(w, h);
    const platform::Rect r{zone.left(), zone.top(), zone.right() + 1, zone.bottom() + 1};
    cadre_->ClearClipRect();
    cadre_->Copy = platform::CopyMode::SrcCopy;
    cadre_->CopyRect(r, *n.BmpDessin, r);
    cadre_->SetClipRect(r);
    n.DessineSurcouches(*cadre_);
    cadre_->ClearClipRect();
    p.drawImage(zone, cadre_->Image(), zone);
  }
  enPeinture_ = false;
}

// --- Layered drawing window ------------------------------------------------------------------------

TFicheGraphique::TFicheGraphique(QWidget* parent, std::unique_ptr<TNoyauGraphique> noyau)
    : TBaseGraphGravelune(parent, std::move(noyau)) {
  Construit();
}

TFicheGraphique::TFicheGraphique(survey::TReseauTenu reseau, QWidget* parent)
    : TFicheGraphique(parent, std::make_unique<TNoyauGraphique>(std::move(reseau))) {}

void TFicheGraphique::Construit() {
  setObjectName("FicheGraphique");
  PanelZooms = new QWidget(this);
  PanelZooms->setObjectName("PanelZooms");
  auto* zooms = new QVBoxLayout(PanelZooms);
  const auto bouton = [&](QToolButton*& b, const char* nom, const char* aide, const char* texte) {
    b = new QToolButton(PanelZooms);
    b->setObjectName(nom);
    b->setToolTip(QString::fromUtf8(aide));
    b->setText(QString::fromUtf8(texte));
    b->setFocusPolicy(Qt::NoFocus);
    zooms->addWidget(b);
  };
  bouton(ButtonTotal, "ButtonTotal", "Zoom général", "[ ]");
  bouton(ButtonPlus, "ButtonPlus", "Zoom Plus", "+");
  bouton(ButtonMoins, "ButtonMoins", "Zoom Moins", "-");
  bouton(ButtonPreced, "ButtonPreced", "Zoom Précédent", "<");
  bouton(ChoixObjetsVisuBtn, "ChoixObjetsVisuBtn", "Sélection des objets affichables", "...");
  PanelOutils = new QWidget(this);
  PanelOutils->setObjectName("PanelOutils");
  auto* outils = new QVBoxLayout(PanelOutils);
  RegleBtn = new QToolButton(PanelOutils);
  RegleBtn->setObjectName("RegleBtn");
  RegleBtn->setToolTip(QString::fromUtf8("Mesurer une distance"));
  RegleBtn->setText(QString::fromUtf8("↔"));
  RegleBtn->setCheckable(true);
  RegleBtn->setFocusPolicy(Qt::NoFocus);
  outils->addWidget(RegleBtn);
  outils->addStretch();
  auto* gauche = new QVBoxLayout;
  gauche->addWidget(PanelZooms);
  gauche->addWidget(PanelOutils);
  gauche->addStretch();
  CadreDessin = new QFrame(this);
  CadreDessin->setObjectName("CadreDessin");
  CadreDessin->setFrameShape(QFrame::StyledPanel);
  auto* cadre = new QVBoxLayout(CadreDessin);
  cadre->setContentsMargins(2, 2, 2, 2);
  cadre->addWidget(ZoneDessin);
  // The paint frame over the room kept free under it (MargeDessinBas).
  auto* droite = new QVBoxLayout;
  droite->setSpacing(0);
  droite->addWidget(CadreDessin, 1);
  margeBas_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
  droite->addItem(margeBas_);
  auto* tout = new QHBoxLayout(this);
  tout->addLayout(gauche);
  colonne_ = gauche;
  // The panels a mode shows never make the window taller: the window keeps
  // the size it is given and the paint box with it.
  tout->setSizeConstraint(QLayout::SetNoConstraint);
  tout->addLayout(droite, 1);
  margeLayout_ = tout->contentsMargins().bottom();
  connect(ButtonTotal, &QToolButton::clicked, this, [this] {
    Noyau().ZoomTotal();
    DessinActif();
  });
  connect(ButtonPlus, &QToolButton::clicked, this, [this] {
    Noyau().ZoomeValeur(2.0 / 3.0);
    DessinActif();
  });
  connect(ButtonMoins, &QToolButton::clicked, this, [this] {
    Noyau().ZoomeValeur(1.5);
    DessinActif();
  });
  connect(ButtonPreced, &QToolButton::clicked, this, [this] {
    Noyau().ZoomPrecedent();
    DessinActif();
  });
  connect(RegleBtn, &QToolButton::clicked, this, [this] {
    Noyau().ActiveRegle();
    if (!Noyau().RegleActive) Peins();
    DessinActif();
  });
  connect(ChoixObjetsVisuBtn, &QToolButton::clicked, this, [this] { ChoisitComposants(); });
}

TFicheGraphique::~TFicheGraphique() = default;

int TFicheGraphique::Execute() {
  // The screen's whole work area also where no window manager maximises
  // the window (a bare X server), so that the drawing is readable.
  if (const QScreen* ecran = screen()) setGeometry(ecran->availableGeometry());
  setWindowState(windowState() | Qt::WindowMaximized);
  return exec();
}

void TFicheGraphique::DessinActif() { setFocus(); }

bool TFicheGraphique::ChoisitComposants() {
  TNoyauGraphique& n = Noyau();
  TVisuCompoDlg dlg(n.VoirCavitesVoisines, this);
  dlg.Init(n.ObjetsAffichables, n.ComposCoupe, n.AViseesHabi);
  const bool ok = dlg.exec() == QDialog::Accepted;
  if (ok) {
    dlg.TransfereValeurs(n.ObjetsAffichables);
    n.RedessineVue();
  }
  DessinActif();
  return ok;
}

void TFicheGraphique::FormCanResize() {
  const bool barreH = ZoneDessin->horizontalScrollBar()->isVisible();
  if ((HorzTailleMin > 0 && BaseDessin->width() < HorzTailleMin) || barreH)
    BaseDessin->setMinimumWidth(std::max(HorzTailleMin, 0));
  else
    BaseDessin->setMinimumWidth(0);
  BaseDessin->setMinimumHeight(std::max(VertTailleMin, 0));
  if (QLayout* l = layout(); l && MargeDessinBas >= 0) {
    // The layout's own margin under everything, the rest under the frame only.
    QMargins m = l->contentsMargins();
    const int bas = std::min(margeLayout_, static_cast<int>(MargeDessinBas));
    if (m.bottom() != bas) {
      m.setBottom(bas);
      l->setContentsMargins(m);
    }
    if (margeBas_->sizeHint().height() != MargeDessinBas - bas) {
      margeBas_->changeSize(0, MargeDessinBas - bas, QSizePolicy::Minimum, QSizePolicy::Fixed);
      l->invalidate();
    }
  }
}

void TFicheGraphique::resizeEvent(QResizeEvent* e) {
  FormCanResize();
  QDialog::resizeEvent(e);
}

void TFicheGraphique::setVisible(bool visible) {
  // The column's width is settled before the first layout places the paint
  // box, so that the first picture already has the box it keeps.
  if (visible) FixeLargeurColonne();
  TBaseGraphGravelune::setVisible(visible);
}

bool TFicheGraphique::event(QEvent* e) {
  // A panel shown, hidden or added asks for a new layout: the column's width
  // is settled before the layout runs.
  if (e->type() == QEvent::LayoutRequest) FixeLargeurColonne();
  return TBaseGraphGravelune::event(e);
}

void TFicheGraphique::FixeLargeurColonne() {
  if (!colonne_ || !PanelZooms) return;
  // The width the shown panels ask for when the window first opens, then
  // the least width of every panel, shown or hidden: a panel that a mode
  // shows later is laid at the column's width rather than widening it.
  int largeur = largeurColonne_;
  const bool premiere = largeurColonne_ == 0;
  for (int i = 0; i < colonne_->count(); ++i) {
    QLayoutItem* item = colonne_->itemAt(i);
    if (QWidget* w = item->widget()) {
      largeur = std::max({largeur, w->minimumSizeHint().width(), w->minimumWidth()});
      if (premiere && !w->isHidden()) largeur = std::max(largeur, w->sizeHint().width());
    } else if (QLayout* l = item->layout()) {
      largeur = std::max(largeur, premiere ? l->sizeHint().width() : l->minimumSize().width());
    }
  }
  if (largeur == largeurColonne_) return;
  // Each panel is held to the column's width: those that a former width
  // held are freed to the new one, the others keep a narrower maximum of
  // their own.
  for (int i = 0; i < colonne_->count(); ++i) {
    QWidget* w = colonne_->itemAt(i)->widget();
    if (!w) continue;
    if (w->property(kTenuParColonne).toBool() || w->maximumWidth() > largeur) {
      w->setMaximumWidth(largeur);
      w->setProperty(kTenuParColonne, true);
    }
  }
  largeurColonne_ = largeur;
  PanelZooms->setMinimumWidth(largeur);
}

void TFicheGraphique::done(int r) {
  FormClose();
  QDialog::done(r);
}

}  // namespace views
