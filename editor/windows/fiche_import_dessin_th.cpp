/*
 * Displays a Therion scrap in a graphic window and ends with the user's choice to incorporate it
 * or abandon it. The model forwards its iTypeFiche and InitDessin hooks to this window, which then
 * frames the scrap's extent, builds its display objects and shows it whole. On the first show,
 * FormShow tries to calibrate the scrap on the caller's survey stations. When that fits, it
 * rebuilds the scrap's layers in survey coordinates and draws those stations over them. The two
 * live buttons end the modal run with the code the caller reads.
 */
#include "editor/windows/fiche_import_dessin_th.h"

#include <QBoxLayout>
#include <QShowEvent>
#include <algorithm>
#include <memory>

#include "drawing/point_compo.h"
#include "drawing/types_objets_dessin.h"
#include "editor/bornes_dessin.h"
#include "editor/therion/scrap_th2.h"
#include "foundation/arrondi.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "survey/point_speleo.h"
#include "views/types_fiches.h"

namespace editor {

using enum drawing::TypeObjetDessin;

TFicheImportDessinTh::TFicheImportDessinTh(survey::TReseauTenu reseau, QWidget* parent, TListeDonneesTH2* vDessin)
    : views::TFicheGraphique(parent, std::make_unique<Modele>(*this, std::move(reseau))), UnDessinTh2(vDessin) {
  setObjectName("FicheImportDessinTh");
  setWindowTitle(QString::fromUtf8("Import d'un dessin Thérion"));
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  auto* boutons = new QVBoxLayout(Panel1);
  // Each button shows text only and takes no focus, so clicking it leaves the keyboard focus where
  // it was. Buttons are stacked in the panel in the order of the calls.
  const auto bouton = [&](const char* nom, const char* texte, const char* bulle) {
    auto* b = new QToolButton(Panel1);
    b->setObjectName(nom);
    b->setText(QString::fromUtf8(texte));
    b->setToolTip(QString::fromUtf8(bulle));
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    boutons->addWidget(b);
    return b;
  };
  CalageManuBtn = bouton("CalageManuBtn", "Calage", "");
  IncorporeBtn = bouton("IncorporeBtn", "Incorporer", "incorporer ce dessin dans le dessin principal");
  AbandonBtn = bouton("AbandonBtn", "Abandon", "abandonne l'incorporation du dessin TH2");
  // The manual calibration has no action.
  CalageManuBtn->setEnabled(false);
  // On the left, under the zoom and tool panels.
  if (auto* tout = qobject_cast<QBoxLayout*>(layout()))
    if (auto* gauche = qobject_cast<QBoxLayout*>(tout->itemAt(0)->layout())) gauche->insertWidget(2, Panel1);
  // The click handlers close the dialog through done, so the value returned by the modal run is
  // the button's code.
  connect(IncorporeBtn, &QToolButton::clicked, this, [this] { IncorporeBtnClick(); });
  connect(AbandonBtn, &QToolButton::clicked, this, [this] { AbandonBtnClick(); });
}

TFicheImportDessinTh::~TFicheImportDessinTh() = default;

int TFicheImportDessinTh::iTypeFiche() {
  // The default display for this form type is set on the model before the code is returned, so one
  // call gives the model both.
  Noyau().AffichageDefaut = views::AffichageDefautCode(views::cfImportScrap);
  return views::cfImportScrap;
}

// CalculeMinMax gives the extent of the elements, and the loop widens it to each station's
// position, so stations lying outside the drawn elements stay in view. For example, elements
// spanning X 0..50 with a station at X 80 give XmaxSvg 80 and a raster width of 80.
void TFicheImportDessinTh::CadreScrap() {
  if (!UnDessinTh2) return;
  UnDessinTh2->CalculeMinMax();
  for (const TStationTh& s : UnDessinTh2->ListeStations) {
    UnDessinTh2->XminSvg = std::min(UnDessinTh2->XminSvg, s.PtStation->Xhab);
    UnDessinTh2->XmaxSvg = std::max(UnDessinTh2->XmaxSvg, s.PtStation->Xhab);
    UnDessinTh2->YminSvg = std::min(UnDessinTh2->YminSvg, s.PtStation->Yhab);
    UnDessinTh2->YmaxSvg = std::max(UnDessinTh2->YmaxSvg, s.PtStation->Yhab);
  }
  // The extent is written into the shared foundation context's view, not kept on this window.
  auto& v = foundation::ContexteFoundation().Vue;
  v.Xmin = UnDessinTh2->XminSvg;
  v.Ymin = UnDessinTh2->YminSvg;
  v.Xmax = UnDessinTh2->XmaxSvg;
  v.Ymax = UnDessinTh2->YmaxSvg;
  // The size is rounded and held at 1 at least, so a scrap of zero width or height still gives a
  // raster of one unit each way.
  v.LargeurRaster = std::max(1, foundation::Arrondi(UnDessinTh2->XmaxSvg - UnDessinTh2->XminSvg));
  v.HauteurRaster = std::max(1, foundation::Arrondi(UnDessinTh2->YmaxSvg - UnDessinTh2->YminSvg));
}

void TFicheImportDessinTh::InitDessin() {
  // Framing comes before building, so the objects are created against the scrap's extent. Without
  // a scrap, only the general view is reset.
  CadreScrap();
  if (UnDessinTh2) UnDessinTh2->CreeDessinTH2(Noyau());
  Noyau().VueGenerale();
}

void TFicheImportDessinTh::FormShow() {
  if (!UnDessinTh2) return;
  // The survey-station layer is cleared first, so a calibration that does not fit leaves no
  // stations over the uncalibrated scrap.
  Noyau().EffaceCalque(odPtLever);
  // Uncalibrated, the scrap stays in its own coordinates, far from the
  // survey's: only a calibrated scrap is shown over the survey stations.
  if (CaleScrapSurStations(*UnDessinTh2, ListePointsTopo, Calage)) {
    // Stations nearly coincident in the scrap and apart in the survey throw
    // the other points beyond any cave: such a scrap cannot be incorporated.
    if (!DessinDansLesBornes(*UnDessinTh2)) {
      // Only incorporation is blocked: the calibrated scrap is still drawn, so it can be looked at
      // before abandoning.
      IncorporeBtn->setEnabled(false);
      platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, MessageCalageHorsBornes());
    }
    // The old layers hold the scrap's coordinates from before calibration. They are cleared and
    // the extent is recomputed before the objects are built again.
    Noyau().EffaceCalque(odCompos);
    Noyau().EffaceCalque(odDessinSVG);
    CadreScrap();
    UnDessinTh2->CreeDessinTH2(Noyau());
    // Null entries in the caller's list are skipped.
    for (const survey::TPointSpeleo* s : ListePointsTopo)
      if (s) Noyau().AjouteObjetDessin(odPtLever, std::make_unique<drawing::TPointCompo>(s->X, s->Y));
  }
  Noyau().VueGenerale();
}

void TFicheImportDessinTh::showEvent(QShowEvent* e) {
  views::TFicheGraphique::showEvent(e);
  // showEvent runs on every show. The flag limits FormShow, which moves the scrap's elements, to
  // the first show, so showing the window again never calibrates twice.
  if (montree_) return;
  montree_ = true;
  FormShow();
}

void TFicheImportDessinTh::IncorporeBtnClick() { done(1); }

void TFicheImportDessinTh::AbandonBtnClick() { done(2); }

}  // namespace editor
