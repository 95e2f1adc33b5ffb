/*
 * Builds the two image calibration windows and their point taking. The base window adds a column
 * of three buttons (undo the last point, validate, cancel) to the view's left layout, flags the
 * view core as calibrating and loads the image. Each left click is first handled by the core;
 * then, unless the ruler is active, the click records a point and a marker in the odCompos layer.
 * PtActif is the index of the last point taken (-1 for none) and decides, through MAJBtn, which
 * buttons are enabled. The raster window keeps its points in CalageTmp instead, with no count
 * limit, and validates through the point table dialog.
 */
#include "editor/windows/fiche_cale_note.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPushButton>
#include <algorithm>

#include "drawing/point_compo.h"
#include "editor/calage_raster.h"
#include "editor/windows/saisie_calage_dlg.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "views/types_fiches.h"

namespace editor {

using enum drawing::TypeObjetDessin;
using foundation::TPoint;

namespace {
constexpr int CodeFicheCaleNote = 12;
}

TFicheCaleNote::TFicheCaleNote(survey::TReseauTenu reseau, QWidget* parent, const std::string& NomFichier)
    : views::TFicheGraphique(parent, std::make_unique<Modele>(*this, std::move(reseau))) {
  setObjectName("FicheCaleNote");
  setWindowTitle(QString::fromUtf8("Ajout d'une  image en fond de plan"));
  PanelCalage = new QWidget(this);
  PanelCalage->setObjectName("PanelCalage");
  auto* boutons = new QVBoxLayout(PanelCalage);
  // Each button is built in the panel with no keyboard focus policy, so clicking it leaves the
  // focus where it was.
  const auto bouton = [&](QPushButton*& b, const char* nom, const char* texte) {
    b = new QPushButton(QString::fromUtf8(texte), PanelCalage);
    b->setObjectName(nom);
    b->setFocusPolicy(Qt::NoFocus);
    boutons->addWidget(b);
  };
  bouton(ARBtn, "ARBtn", "Annule le dernier point");
  bouton(ValidBtn, "ValidBtn", "Valide le calage");
  bouton(AnnuleBtn, "AnnuleBtn", "Annule le calage");
  // On the left, under the zoom and tool panels.
  if (auto* tout = qobject_cast<QBoxLayout*>(layout()))
    if (auto* gauche = qobject_cast<QBoxLayout*>(tout->itemAt(0)->layout())) gauche->insertWidget(2, PanelCalage);
  // ARBtn and AnnuleBtn call DessinActif after their handler; ValidBtn does not.
  connect(ARBtn, &QPushButton::clicked, this, [this] {
    ARBtnClick();
    DessinActif();
  });
  connect(ValidBtn, &QPushButton::clicked, this, [this] { ValidBtnClick(); });
  connect(AnnuleBtn, &QPushButton::clicked, this, [this] {
    AnnuleBtnClick();
    DessinActif();
  });
  // Cleared again by the destructor.
  Noyau().CalageNotes = true;
  Noyau().AfficherCoord = false;
  // An empty name skips loading; only a successful load fits the view and turns on refitting on
  // resize.
  if (!NomFichier.empty() && Noyau().ChargeFichierTiff(NomFichier)) {
    AjusteAuRedimensionnement = true;
    Noyau().VueGenerale();
  }
  // Lets eventFilter see the paint box's resizes.
  BaseDessin->installEventFilter(this);
  // During construction this is always TFicheCaleNote::MAJBtn, even for a derived window; with
  // PtActif at -1 both ARBtn and ValidBtn start disabled.
  MAJBtn();
}

TFicheCaleNote::~TFicheCaleNote() {
  Noyau().DechargeImage();
  Noyau().CalageNotes = false;
}

// Sets the default layers as a side effect; Modele's iTypeFiche forwards here.
int TFicheCaleNote::iTypeFiche() {
  Noyau().AffichageDefaut = views::EnsembleTypes({odCompos, odDessin, odNotes});
  return CodeFicheCaleNote;
}

bool TFicheCaleNote::eventFilter(QObject* objet, QEvent* e) {
  // Refits only while no point is taken and the box has a size; once PtActif is 0 or more, a
  // resize keeps the current view.
  if (objet == BaseDessin && e->type() == QEvent::Resize && AjusteAuRedimensionnement && PtActif < 0 &&
      Noyau().LargeurBoite() > 0 && Noyau().HauteurBoite() > 0)
    Noyau().VueGenerale();
  return views::TFicheGraphique::eventFilter(objet, e);
}

TPoint TFicheCaleNote::PixelSouris() const { return foundation::EcranVersVue({Noyau().XSourisVd, Noyau().YSourisVd}); }

void TFicheCaleNote::Redessine() {
  if (Noyau().LargeurBoite() > 0 && Noyau().HauteurBoite() > 0) Noyau().RedessineVue();
}

void TFicheCaleNote::BaseDessinClick() {
  // The qualified call runs the core's own handling; an unqualified call would reach Modele's
  // override, which forwards back here and recurses.
  Noyau().views::TNoyauGraphique::BaseDessinClick();
  // PtActif goes -1 to 0 on the first click and 0 to 1 on the second; a third click returns here.
  if (Noyau().RegleActive || PtActif >= 1) return;
  ++PtActif;
  BiPoints[static_cast<size_t>(PtActif)] = PixelSouris();
  foundation::EcranVersPtTopo({Noyau().XSourisVd, Noyau().YSourisVd}, PointsSurDessin[static_cast<size_t>(PtActif)]);
  Noyau().AjouteObjetDessin(odCompos, std::make_unique<drawing::TPointNote>(Noyau().XSourisVd, Noyau().YSourisVd));
  Redessine();
  MAJBtn();
}

void TFicheCaleNote::MAJBtn() {
  ARBtn->setEnabled(PtActif >= 0);
  ValidBtn->setEnabled(PtActif >= 1);
}

void TFicheCaleNote::ARBtnClick() {
  if (PtActif < 0) return;
  // BiPoints and PointsSurDessin keep the undone entry until the next click overwrites it.
  Noyau().EnleveObjetDessin(Noyau().LeCalque(odCompos));
  --PtActif;
  Redessine();
  MAJBtn();
}

// The points stay in BiPoints and PointsSurDessin for whoever opened the window.
void TFicheCaleNote::ValidBtnClick() { accept(); }

void TFicheCaleNote::AnnuleBtnClick() {
  Noyau().EffaceCalque(odCompos);
  PtActif = -1;
  Redessine();
  MAJBtn();
}

// --- Raster calibration window ----------------------------------------------------------------

TFicheCaleRaster::TFicheCaleRaster(survey::TReseauTenu reseau, QWidget* parent, const std::string& NomFichier,
                                   const std::string& projReseau, int32_t fuseauReseau)
    : TFicheCaleNote(std::move(reseau), parent, NomFichier),
      CalageTmp(std::make_unique<TCalageRaster>()),
      projReseau_(projReseau),
      fuseauReseau_(fuseauReseau) {
  setObjectName("FicheCaleRaster");
  setWindowTitle(QString::fromUtf8("Calage d'une image"));
  CalageTmp->NomImage = NomFichier;
  const auto& v = foundation::ContexteFoundation().Vue;
  // The base constructor has already tried to load the image, so the view's raster size is read
  // after that load.
  CalageTmp->PointDeux = TPoint{v.LargeurRaster, v.HauteurRaster};
  // Now dispatched to TFicheCaleRaster::MAJBtn, with CalageTmp set.
  MAJBtn();
}

TFicheCaleRaster::~TFicheCaleRaster() = default;

void TFicheCaleRaster::BaseDessinClick() {
  Noyau().views::TNoyauGraphique::BaseDessinClick();
  if (Noyau().RegleActive) return;
  CalageTmp->AjoutePointImage(PixelSouris());
  // PtActif is the point count minus one, capped at 127 to fit int8_t: 3 points give 2, none gives
  // -1, which turns resize refitting back on.
  PtActif = static_cast<int8_t>(std::min(CalageTmp->PointsImage.Count() - 1, 127));
  // Numbered with the new count, so the first marker is 1.
  Noyau().AjouteObjetDessin(odCompos, std::make_unique<drawing::TPointCalage>(Noyau().XSourisVd, Noyau().YSourisVd,
                                                                              CalageTmp->PointsImage.Count()));
  Redessine();
  MAJBtn();
}

void TFicheCaleRaster::MAJBtn() {
  if (!CalageTmp) return;  // the base constructor's call
  const int n = CalageTmp->PointsImage.Count();
  ARBtn->setEnabled(n >= 1);
  ValidBtn->setEnabled(n >= 2);
}

void TFicheCaleRaster::ARBtnClick() {
  if (CalageTmp->PointsImage.Count() == 0) return;
  CalageTmp->PointsImage.Delete(CalageTmp->PointsImage.Count() - 1);
  PtActif = static_cast<int8_t>(std::min(CalageTmp->PointsImage.Count() - 1, 127));
  Noyau().EnleveObjetDessin(Noyau().LeCalque(odCompos));
  Redessine();
  MAJBtn();
}

void TFicheCaleRaster::ValidBtnClick() {
  TSaisieCalageDlg d(this, *CalageTmp, projReseau_, fuseauReseau_);
  // On Cancel the window stays open with its points; the calibration is computed only on OK,
  // before closing.
  if (d.exec() != QDialog::Accepted) return;
  CalageTmp->CalculeCalage();
  accept();
}

void TFicheCaleRaster::AnnuleBtnClick() {
  while (CalageTmp->PointsImage.Count() > 0) CalageTmp->PointsImage.Delete(CalageTmp->PointsImage.Count() - 1);
  // The base then clears the markers and sets PtActif back to -1.
  TFicheCaleNote::AnnuleBtnClick();
}

}  // namespace editor
