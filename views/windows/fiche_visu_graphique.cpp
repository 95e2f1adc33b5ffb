/*
 * Adds the cave graphic window's own widgets to the layered drawing window: a zoom button in the
 * zoom panel and a hidden cave chooser row at the top of the drawing frame, both of which pass
 * their action to the model and then call DessinActif. The model calls back through the host hooks
 * to fill the chooser, show a station's dialog or ask for a zone. A model with FicheOuverte false
 * keeps the window hidden, and a view waiting for a size is applied on show and on every resize of
 * the paint box.
 */
#include "views/windows/fiche_visu_graphique.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/qt/combo_box.h"
#include "survey/cavite.h"
#include "views/windows/visu_pt_dlg.h"
#include "views/windows/zoom_gal_pts_dlg.h"

namespace views {

TFicheVisuGraphique::TFicheVisuGraphique(QWidget* parent, std::unique_ptr<TNoyauVisuGraphique> noyau)
    : TFicheGraphique(parent, std::move(noyau)) {
  Construit();
}

// Gives the window a plain TNoyauVisuGraphique; Construit then runs in the constructor it
// delegates to.
TFicheVisuGraphique::TFicheVisuGraphique(survey::TReseauTenu reseau, QWidget* parent)
    : TFicheVisuGraphique(parent, std::make_unique<TNoyauVisuGraphique>(std::move(reseau))) {}

void TFicheVisuGraphique::Construit() {
  setObjectName("FicheVisuGraphique");
  ZoomGalPtsBtn = new QToolButton(PanelZooms);
  ZoomGalPtsBtn->setObjectName("ZoomGalPtsBtn");
  ZoomGalPtsBtn->setToolTip(QString::fromUtf8("Zoome sur une galerie ou un point"));
  ZoomGalPtsBtn->setText(QString::fromUtf8("G"));
  ZoomGalPtsBtn->setFocusPolicy(Qt::NoFocus);
  // Stays disabled until showEvent asks the model whether a zone zoom is available.
  ZoomGalPtsBtn->setEnabled(false);
  PanelZooms->layout()->addWidget(ZoomGalPtsBtn);
  // "Zoom sur :" and the cave box above the drawing.
  LabelZoomCavites = new QLabel(QString::fromUtf8("Zoom sur :"), this);
  LabelZoomCavites->setObjectName("LabelZoomCavites");
  BoxCavites = new QComboBox(this);
  BoxCavites->setObjectName("BoxCavites");
  BoxCavites->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  BoxCavites->setFocusPolicy(Qt::NoFocus);
  LabelZoomCavites->setVisible(false);
  BoxCavites->setVisible(false);
  auto* ligne = new QHBoxLayout;
  ligne->addWidget(LabelZoomCavites);
  ligne->addWidget(BoxCavites);
  ligne->addStretch();
  // Insertion at index 0 of the frame's vertical layout puts the chooser row above the drawing.
  if (auto* cadre = qobject_cast<QVBoxLayout*>(CadreDessin->layout())) cadre->insertLayout(0, ligne);
  connect(BoxCavites, &QComboBox::activated, this, [this](int index) {
    Noyau().BoxCavitesChange(index);
    DessinActif();
  });
  // Lets eventFilter see the paint box's resizes.
  BaseDessin->installEventFilter(this);
  connect(ZoomGalPtsBtn, &QToolButton::clicked, this, [this] {
    Noyau().ZoomGalPtsBtnClick();
    DessinActif();
  });
}

TFicheVisuGraphique::~TFicheVisuGraphique() = default;

void TFicheVisuGraphique::MontreListeCavites() {
  const TNoyauVisuGraphique& n = Noyau();
  // The box's own signals are held back while it is cleared, refilled and given its index.
  const QSignalBlocker bloque(BoxCavites);
  BoxCavites->clear();
  for (const auto& [nom, cavite] : n.ListeCavitesBox) BoxCavites->addItem(QString::fromStdString(nom));
  BoxCavites->setCurrentIndex(n.IndexCaviteBox);
  BoxCavites->setVisible(n.BoxCavitesVisible);
  LabelZoomCavites->setVisible(n.BoxCavitesVisible);
  // Widening is skipped for a hidden box.
  if (n.BoxCavitesVisible) platform::AjusteLargeurListe(*BoxCavites);
}

void TFicheVisuGraphique::MontreInfoPoint(survey::TPointSpeleo& point) {
  TVisuPtDlg d(Noyau(), point, this);
  d.exec();
}

bool TFicheVisuGraphique::DemandeZone(survey::TCavite& cavite, TZoomCavite& r) {
  return TZoomGalPtsDlg::Execute(cavite, r, this);
}

int TFicheVisuGraphique::exec() {
  // Answers Rejected without showing anything.
  if (!Noyau().FicheOuverte) return QDialog::Rejected;
  return TFicheGraphique::exec();
}

void TFicheVisuGraphique::setVisible(bool visible) {
  if (visible && !Noyau().FicheOuverte) return;
  TFicheGraphique::setVisible(visible);
}

void TFicheVisuGraphique::showEvent(QShowEvent* e) {
  // The button is set before the base class shows the window.
  ZoomGalPtsBtn->setEnabled(Noyau().ZoneZoomDisponible());
  TFicheGraphique::showEvent(e);
  // Runs after the base show, so the view waiting for a size gets the shown paint box.
  Noyau().AppliqueVueDifferee();
}

bool TFicheVisuGraphique::eventFilter(QObject* objet, QEvent* e) {
  // Every event still goes on to the base filter.
  if (objet == BaseDessin && e->type() == QEvent::Resize) Noyau().AppliqueVueDifferee();
  return TFicheGraphique::eventFilter(objet, e);
}

}  // namespace views
