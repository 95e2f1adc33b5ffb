/*
 * Adds to the manual drawing editor a switch that hides watermarks, an overlay of a page layout's
 * pages, a hidden spin box that sets Noyau().AngleMaxHabi, and the drawing of neighbouring caves.
 * FormCreate runs after the base editor is ready: it builds the layout list with InitListeMep,
 * enables VisuMepBtn only when a current layout exists, and decides whether neighbouring caves are
 * drawn. Showing pages goes either straight to AfficheMep or through the MepCBox popup, whose
 * choice reaches AfficheMep via MepCBoxCloseUp. Page frames live in the odBrouillon layer, which
 * is emptied each time they are shown or hidden. FiligranesMasques sits in the shared drawing
 * context, so the destructor clears it.
 */
#include "editor/windows/fiche_dessin_general.h"

#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <vector>

#include "drawing/contexte_dessin.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "views/contexte_views.h"
#include "views/dessin_page_semis.h"
#include "views/mise_en_page.h"
#include "views/page_semis.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/reseau.h"

namespace editor {

using enum drawing::TypeObjetDessin;

// Both buttons are created before RangeEnGrille rebuilds PanelOutils into a three-column grid, so
// the grid takes them in along with the base editor's tools.
TFicheDessinGeneral::TFicheDessinGeneral(survey::TReseauTenu reseau, QWidget* parent)
    : TFicheDessinManu(std::move(reseau), parent) {
  setObjectName("FicheDessinGeneral");
  FiliBtn = NouveauBouton(PanelOutils, "FiliBtn", "pour masquer ou afficher les filigranes dans le dessin", "Fil",
                          true);
  VisuMepBtn = NouveauBouton(PanelOutils, "VisuMepBtn", "Affiche / Masque une mise en page", "Mep", true);
  // Stays disabled until FormCreate finds a current layout.
  VisuMepBtn->setEnabled(false);
  // The tool and mode buttons in rows, so that the column fits the window
  // with the offset part's groups shown.
  RangeEnGrille(PanelOutils, 3);
  RangeEnGrille(PanelTypeSaisie, 2);
  // The layout list is a child of the paint box and stays hidden; VisuMepBtnClick shows it at (0,
  // 20) only when there are several layouts to choose from.
  MepCBox = new QComboBox(BaseDessin);
  MepCBox->setObjectName("MepCBox");
  MepCBox->setVisible(false);
  // Range 0 to 90 degrees in steps of 5; UDAngleHabiChange converts the value to radians.
  UDAngleHabi = new QSpinBox(SensibPanel);
  UDAngleHabi->setObjectName("UDAngleHabi");
  UDAngleHabi->setRange(0, 90);
  UDAngleHabi->setSingleStep(5);
  UDAngleHabi->setVisible(false);
  EditAngleHabi = new QLineEdit(QString::fromUtf8("0"), SensibPanel);
  EditAngleHabi->setObjectName("EditAngleHabi");
  EditAngleHabi->setVisible(false);
  // Each handler runs inside Protege, so a runtime_error shows its message and abandons the
  // editing in progress; DessinActif still runs afterwards.
  connect(FiliBtn, &QToolButton::clicked, this, [this] {
    Protege([this] { FiliBtnClick(); });
    DessinActif();
  });
  // The choice of the visible kinds also draws the neighbouring caves.
  disconnect(ChoixObjetsVisuBtn, &QToolButton::clicked, this, nullptr);
  // It is connected after the disconnect, so this is the button's only handler for this window;
  // unlike the other handlers here, it is not followed by DessinActif.
  connect(ChoixObjetsVisuBtn, &QToolButton::clicked, this, [this] { Protege([this] { ChoixObjetsVisuBtnClick(); }); });
  connect(VisuMepBtn, &QToolButton::clicked, this, [this] {
    Protege([this] { VisuMepBtnClick(); });
    DessinActif();
  });
  connect(MepCBox, &QComboBox::activated, this, [this](int i) {
    Protege([this, i] { MepCBoxCloseUp(i); });
    DessinActif();
  });
  connect(UDAngleHabi, &QSpinBox::valueChanged, this, [this](int v) { Protege([this, v] { UDAngleHabiChange(v); }); });
}

// Clearing the shared flag means no other window keeps watermarks hidden once the plan editor has
// gone.
TFicheDessinGeneral::~TFicheDessinGeneral() { drawing::ContexteDrawing().Dessin.Affichage.FiligranesMasques = false; }

// Example: a plan on a network of 3 caves gives true; 2 caves gives false; an altitude drawing or
// a missing network gives false.
bool TFicheDessinGeneral::CalculeVoirCavitesVoisines() const {
  const survey::TReseau* r = Noyau().Reseau();
  return !foundation::EstDessinAlti() && r && r->NombreCavites() > 2;
}

// The base FormCreate runs first (snap on, ListeBtn built); the title is given an empty name when
// there is no active cave.
void TFicheDessinGeneral::FormCreate() {
  TFicheDessinManu::FormCreate();
  const survey::TCavite* c = Noyau().CaviteActive();
  const std::string nom = c ? c->NomCavite : std::string();
  setWindowTitle(QString::fromUtf8("Dessin du plan - cavité : ") + QString::fromStdString(nom));
  InitListeMep();
  VisuMepBtn->setEnabled(CourantVisuMep != nullptr);
  Noyau().VoirCavitesVoisines = CalculeVoirCavitesVoisines();
  // At opening, neighbouring caves are drawn only when the window is open, the option holds, and
  // odAutresCavites is among the shown kinds.
  if (Noyau().FicheOuverte && Noyau().VoirCavitesVoisines &&
      Noyau().ObjetsAffichables.Types[static_cast<size_t>(odAutresCavites)])
    Noyau().DessineCavitesVoisines();
}

// The odAutresCavites flag is recorded before the chooser opens; a cancelled choice returns at
// once, and the view is redrawn only when that flag changed. The caves are drawn only when it
// turned on; turning it off just redraws.
void TFicheDessinGeneral::ChoixObjetsVisuBtnClick() {
  Noyau().VoirCavitesVoisines = CalculeVoirCavitesVoisines();
  const auto autres = static_cast<size_t>(odAutresCavites);
  const bool avant = Noyau().ObjetsAffichables.Types[autres];
  if (!ChoisitComposants()) return;
  if (Noyau().ObjetsAffichables.Types[autres] != avant) {
    if (Noyau().ObjetsAffichables.Types[autres]) Noyau().DessineCavitesVoisines();
    Noyau().RedessineVue();
  }
}

void TFicheDessinGeneral::FiliBtnClick() {
  drawing::ContexteDrawing().Dessin.Affichage.FiligranesMasques = FiliBtn->isChecked();
  Noyau().RedessineVue();
}

// Example: 45 degrees gives about 0.785 radians.
void TFicheDessinGeneral::UDAngleHabiChange(int degres) {
  Noyau().AngleMaxHabi = static_cast<float>(degres * 3.14159265358979323846 / 180.0);
  RedessineViseesHabi();
}

// The drawing's extent comes from the view's low and high corners: SL and Z for an altitude
// drawing, X and Y for a plan. Both corners are converted to drawing coordinates.
void TFicheDessinGeneral::InitListeMep() {
  const auto& v = foundation::ContexteFoundation().Vue;
  const bool alti = foundation::EstDessinAlti();
  foundation::TPointTopo bas, haut;
  if (alti) {
    bas.SlH = v.SLmin;
    bas.Z = v.Zmin;
    haut.SlH = v.SLmax;
    haut.Z = v.Zmax;
  } else {
    bas.X = v.Xmin;
    bas.Y = v.Ymin;
    haut.X = v.Xmax;
    haut.Y = v.Ymax;
  }
  const foundation::TPoint a = foundation::PtTopoVersDessin(bas), b = foundation::PtTopoVersDessin(haut);
  const foundation::TRect etendue{a.X, b.Y, b.X, a.Y};
  MepCBox->clear();
  ListeMep.clear();
  // With no list for the current drawing kind, n is 0: the box stays empty and CourantVisuMep is
  // left as it was.
  const foundation::TListeFichierBase* liste = views::ContexteViews().MisesEnPage.Liste(v.TypeDessinCourant);
  const int n = liste ? liste->Count() : 0;
  int largeur = 0;
  for (int i = 0; i < n; ++i) {
    views::TMiseEnPage* mep = views::MiseEnPageDeListe(liste, i);
    if (!mep) continue;
    // Each page's width and height are recomputed from its real corners before the layout's
    // envelope is asked for.
    for (views::TPageSemis* p : mep->ListePages) {
      p->DimLpage = p->PointBasReel.X - p->PointHautReel.X;
      p->DimHpage = p->PointHautReel.Y - p->PointBasReel.Y;
    }
    // A layout is left out of both MepCBox and ListeMep when its envelope fails or does not meet
    // the extent, so the box's indices and ListeMep's indices stay the same.
    if (!mep->CalculeEnveloppe()) continue;
    foundation::TRect commun;
    if (!foundation::IntersectionRectY(commun, mep->EnvelMEP, etendue)) continue;
    MepCBox->addItem(QString::fromStdString(mep->Design));
    ListeMep.push_back(mep);
    // The first kept layout becomes the current one only when none was set; a current layout from
    // an earlier call is kept.
    if (ListeMep.size() == 1 && !CourantVisuMep) CourantVisuMep = mep;
    largeur = std::max(largeur, MepCBox->fontMetrics().horizontalAdvance(QString::fromStdString(mep->Design)) + 10);
  }
  if (largeur > MepCBox->width()) MepCBox->resize(largeur, MepCBox->height());
  const int ligne = std::max(1, MepCBox->fontMetrics().height());
  MepCBox->setMaxVisibleItems(std::max(1, std::min(Noyau().HauteurBoite() / ligne, n)));
  if (MepCBox->count() > 0) MepCBox->setCurrentIndex(0);
}

// When pressed, odBrouillon is made displayable. With 0 or 1 kept layouts the pages are shown at
// once. Otherwise the list pops up and the button is raised again; AfficheMep presses it once a
// choice is made. When raised, the layer is emptied and hidden.
void TFicheDessinGeneral::VisuMepBtnClick() {
  if (VisuMepBtn->isChecked()) {
    Noyau().RendAffichable(views::EnsembleTypes({odBrouillon}));
    if (MepCBox->count() < 2) {
      AfficheMep();
    } else {
      MepCBox->move(0, 20);
      MepCBox->setVisible(true);
      MepCBox->raise();
      VisuMepBtn->setChecked(false);
      MepCBox->showPopup();
    }
  } else {
    Noyau().EffaceCalque(odBrouillon);
    Noyau().RendNonAffiche(views::EnsembleTypes({odBrouillon}));
  }
  Noyau().RedessineVue();
}

// With several kept layouts the box's index picks the current one; with one or none the current
// layout stays. The layer is emptied first, so repeated calls never stack frames.
void TFicheDessinGeneral::AfficheMep() {
  if (MepCBox->count() > 1) {
    const int i = MepCBox->currentIndex();
    if (i >= 0 && i < static_cast<int>(ListeMep.size())) CourantVisuMep = ListeMep[static_cast<size_t>(i)];
  }
  Noyau().EffaceCalque(odBrouillon);
  if (CourantVisuMep)
    for (views::TPageSemis* p : CourantVisuMep->ListePages) {
      // Each frame is sized before the layer takes ownership of it.
      auto cadre = std::make_unique<views::TDessinPageSemis>(p);
      cadre->InitDimensions();
      Noyau().AjouteObjetDessin(odBrouillon, std::move(cadre));
    }
  Noyau().RendAffichable(views::EnsembleTypes({odBrouillon}));
  VisuMepBtn->setChecked(true);
  Noyau().RedessineVue();
}

// The popup and the box are hidden before the pages are drawn, so the box does not cover the
// drawing.
void TFicheDessinGeneral::MepCBoxCloseUp(int index) {
  MepCBox->setCurrentIndex(index);
  MepCBox->hidePopup();
  MepCBox->setVisible(false);
  AfficheMep();
}

}  // namespace editor
