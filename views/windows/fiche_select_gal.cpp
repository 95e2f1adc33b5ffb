/*
 * Runs the gallery-creation window. It builds the button panel and the pick-radius spin, draws the
 * active cave's galleries in their colours, and routes each plan click to one of three actions:
 * station information, a shot selection, or, while CoupeBtn is down, a temporary loop cut. The
 * selection lives in ViseeSelectee and in the cave's shot marks. The cut lives in Coupes, whose
 * first entry supplies the substitute station drawn with a loop marker. Each change to the cut or
 * to the galleries is followed by ReGenereDessin, and then by a redraw when the view box is sized.
 * done restores every cut before the window closes.
 */
#include "views/windows/fiche_select_gal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <unordered_map>

#include "drawing/dessin_ligne.h"
#include "drawing/point_compo.h"
#include "foundation/chaines.h"
#include "platform/dialogs.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/contexte_survey.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "views/analyse_boucles.h"
#include "views/windows/boutons_outils.h"

namespace views {

using enum drawing::TypeObjetDessin;

namespace {

// The pick radius of the window, in metres, and the spin's position for it.
constexpr double RayonSelectGal = 0.5;

}  // namespace

TFicheSelectGal::TFicheSelectGal(survey::TReseauTenu reseau, QWidget* parent)
    : TFicheVisuGraphique(parent, std::make_unique<Modele>(*this, std::move(reseau))), Coupes(Noyau().Reseau()) {
  setObjectName("FicheSelectGal");
  // The survey axes refer to the substitutes: they go before a cut is undone.
  Coupes.AvantRetablissement = [this] { Noyau().ClearCalques(); };
  const survey::TCavite* c = Noyau().CaviteActive();
  setWindowTitle(QString::fromStdString((c ? c->NomCavite : std::string()) + " création de galeries"));
  // Each of the ten gallery pens takes the loop-palette colour of the same index, so colour number
  // n draws with PaletteBoucles[n] at width 3.
  for (size_t i = 0; i < MotifVisuGal.size(); ++i) {
    MotifVisuGal[i].CouleurPlume = PaletteBoucles[i];
    MotifVisuGal[i].EpaisseurPlume = 3;
  }
  auto* panneau = new QWidget(this);
  panneau->setObjectName("PanelGaleries");
  auto* boutons = new QHBoxLayout(panneau);
  // Every panel button starts disabled and never takes focus; a shot selection enables them later.
  const auto bouton = [&](const char* nom, const char* texte, const char* aide) {
    auto* b = new QPushButton(QString::fromUtf8(texte), panneau);
    b->setObjectName(nom);
    b->setToolTip(QString::fromUtf8(aide));
    b->setFocusPolicy(Qt::NoFocus);
    b->setEnabled(false);
    boutons->addWidget(b);
    return b;
  };
  CreeGalBtn = bouton("CreeGalBtn", "Créer la galerie", "Crée une nouvelle galerie avec les viséees sélectionnées");
  AbandonBtn = bouton("AbandonBtn", "Abandon", "Abandon de la sélection en cours");
  boutons->addSpacing(20);
  boutons->addWidget(new QLabel(QString::fromUtf8("Accrochage (m) :"), panneau));
  AccrocheEdit = new QLineEdit(panneau);
  AccrocheEdit->setObjectName("AccrocheEdit");
  AccrocheEdit->setReadOnly(true);
  AccrocheEdit->setFocusPolicy(Qt::NoFocus);
  AccrocheEdit->setMaximumWidth(70);
  boutons->addWidget(AccrocheEdit);
  ValeurAccroche = new QSpinBox(panneau);
  ValeurAccroche->setObjectName("ValeurAccroche");
  ValeurAccroche->setRange(1, 10000);
  // The spin counts centimetres: 0.5 m gives position 50, and the range 1..10000 covers 0.01 m to
  // 100 m.
  ValeurAccroche->setValue(static_cast<int>(RayonSelectGal * 100));
  ValeurAccroche->setFocusPolicy(Qt::NoFocus);
  boutons->addWidget(ValeurAccroche);
  boutons->addStretch();
  // The panel goes under the drawing only when the drawing frame's layout is a QVBoxLayout;
  // otherwise it is not placed.
  if (auto* cadre = qobject_cast<QVBoxLayout*>(CadreDessin->layout())) cadre->addWidget(panneau);
  CoupeBtn = AjouteOutil(*this, "CoupeBtn", "Coupe", "coupe temporairement une boucle");
  RelieBouton(*this, CreeGalBtn, [this] { CreeGalBtnClick(); });
  RelieBouton(*this, AbandonBtn, [this] { AbandonBtnClick(); });
  RelieBouton(*this, CoupeBtn, [this] { CoupeBtnClick(); });
  connect(ValeurAccroche, &QSpinBox::valueChanged, this, [this](int v) { ValeurAccrocheChanging(v); });
}

TFicheSelectGal::~TFicheSelectGal() = default;

// Only the first cut counts here; CoupeBoucle undoes any cut before making one, so this window
// holds at most one.
survey::TPointSpeleo* TFicheSelectGal::PointVirtuel() const {
  return Coupes.Vide() ? nullptr : Coupes.Coupes().front().PtVirtuel;
}

survey::TVisee* TFicheSelectGal::ViseeDeCoupe() const {
  return Coupes.Vide() ? nullptr : Coupes.Coupes().front().ViseePoint;
}

// Also sets the model's default display for this form type as a side effect.
int TFicheSelectGal::iTypeFiche() {
  Noyau().AffichageDefaut = AffichageDefautCode(cfSelectionGaleries);
  return cfSelectionGaleries;
}

void TFicheSelectGal::InitDessin() {
  // The drawing-kind guard is created on the first call only, so later calls keep the kind saved
  // at the start.
  if (!typeDessin_) typeDessin_.emplace(foundation::TTypeDeDessin::tddPlani);
  Noyau().MonoCavite = true;
  Noyau().TNoyauVisuGraphique::InitDessin();
  Noyau().RendSelectable(EnsembleTypes({odVisHab}));
  // The pick radius is applied again from the spin's current position after the base
  // initialisation.
  ValeurAccrocheChanging(ValeurAccroche->value());
}

void TFicheSelectGal::Initialise() {
  Noyau().TNoyauVisuGraphique::Initialise();
  GenereDessinGaleries();
}

void TFicheSelectGal::ReGenereDessin() {
  Noyau().TNoyauVisuGraphique::ReGenereDessin();
  GenereDessinGaleries();
}

// Clears the gallery layer and rebuilds it: each shot gets its gallery's colour number from
// CouleursGaleries, or -1 when its gallery has none, and each coloured run of shots becomes one
// polyline.
void TFicheSelectGal::GenereDessinGaleries() {
  Noyau().EffaceCalque(odDessinSVG);
  const survey::TCavite* c = Noyau().CaviteActive();
  if (!c) return;
  std::unordered_map<const survey::TGalerie*, int> couleurs;
  for (const auto& [g, n] : CouleursGaleries(*c)) couleurs.emplace(g, n);
  const auto couleur = [&couleurs](const survey::TVisee& v) {
    const auto it = couleurs.find(v.GalDeLaVis());
    return it == couleurs.end() ? -1 : it->second;
  };
  for (const TTronconColore& t : TronconsColores(c->Visees, couleur)) {
    auto l = std::make_unique<drawing::TDessinLigne>(&MotifVisuGal[static_cast<size_t>(t.Numero)]);
    for (const survey::TPointSpeleo* p : t.Points) l->AjoutePoint(foundation::XYVersDessin(p->X, p->Y));
    Noyau().AjouteObjetDessin(odDessinSVG, std::move(l));
  }
  if (const survey::TPointSpeleo* p = PointVirtuel())
    Noyau().AjouteObjetDessin(odDessinSVG, std::make_unique<drawing::TPointBoucle>(p->X, p->Y));
  Noyau().RendAffichable(EnsembleTypes({odDessinSVG}));
  // CreeGalBtn is disabled after every rebuild, so a fresh selection is needed before a gallery
  // can be created.
  CreeGalBtn->setEnabled(false);
}

// Nothing happens past the base click while the ruler is active or a page is selected; a station
// near the click wins over a shot.
void TFicheSelectGal::BaseDessinClick() {
  Noyau().TNoyauVisuGraphique::BaseDessinClick();
  if (Noyau().RegleActive || Noyau().PageSelectee) return;
  foundation::TPointTopo sol;
  foundation::DessinVersPtTopo(Noyau().DerPointClique, sol);
  if (survey::TPointSpeleo* s = Noyau().CherchePointProche(sol)) {
    if (CoupeBtn->isChecked())
      CoupeBoucle(*s);
    else
      Noyau().VisuInfoPoint(*s);
    return;
  }
  // In cut mode, a click that finds no station does nothing.
  if (CoupeBtn->isChecked()) return;
  if (survey::TVisee* v = Noyau().ChercheViseeProche()) SelectionneVisee(*v);
}

// Shots of another cave are ignored. The cave's marking runs from the shot onwards; any marked
// shot of a different gallery is then unmarked, so the selection never crosses into another
// gallery.
void TFicheSelectGal::SelectionneVisee(survey::TVisee& v) {
  survey::TCavite* c = Noyau().CaviteActive();
  if (!c || !c->EstViseeDeLaCavite(&v)) return;
  ViseeSelectee = &v;
  c->MarqueVisees(&v);
  const survey::TGalerie* g = v.GalDeLaVis();
  for (survey::TVisee* w : c->Visees)
    if (w->Marque && w->GalDeLaVis() != g) w->Marque = false;
  Noyau().UneVSelectee = true;
  Noyau().GenereLignesViseesSelectees(odPtLever);
  AbandonBtn->setEnabled(true);
  CreeGalBtn->setEnabled(true);
}

// Always restores index 0 until the list is empty, because each restore shifts the remaining cuts
// down.
void TFicheSelectGal::DefaitCoupe() {
  while (!Coupes.Vide()) Coupes.Retablit(0);
}

void TFicheSelectGal::CoupeBoucle(survey::TPointSpeleo& station) {
  survey::TCavite* c = Noyau().CaviteActive();
  if (!c) return;
  // Records whether a cut was in force: undoing it changes the network, so the drawing must be
  // rebuilt even when no new cut follows.
  const bool defaite = !Coupes.Vide();
  DefaitCoupe();
  // The station must close a loop and have an arriving shot; that shot is the one redirected to
  // the substitute.
  if (!c->EstPointDeBoucle(&station) || !station.ViseeAvant) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information,
                                             "il n'y a pas de boucle sur ce tronçon");
    if (defaite) ReGenereDessin();
  } else {
    // The button is released on success, so the next click selects shots again.
    CoupeBtn->setChecked(false);
    Coupes.Coupe(*station.ViseeAvant, station, true);
    Coupes.ReGenereCavites();
    ReGenereDessin();
  }
  if (Noyau().BoiteDimensionnee()) Noyau().RedessineVue();
}

// Pressing the button drops the whole selection; releasing it undoes the cut in force, if any.
void TFicheSelectGal::CoupeBtnClick() {
  if (CoupeBtn->isChecked()) {
    Noyau().DeSelectToutesVisees(false);
    if (survey::TCavite* c = Noyau().CaviteActive()) c->DemarqueVisees();
    ViseeSelectee = nullptr;
    AbandonBtn->setEnabled(false);
    CreeGalBtn->setEnabled(false);
    if (Noyau().BoiteDimensionnee()) Noyau().RedessineVue();
    return;
  }
  if (Coupes.Vide()) return;
  DefaitCoupe();
  ReGenereDessin();
  if (Noyau().BoiteDimensionnee()) Noyau().RedessineVue();
}

void TFicheSelectGal::CreeGalBtnClick() {
  survey::TCavite* c = Noyau().CaviteActive();
  if (!c || !ViseeSelectee || !c->EstViseeDeLaCavite(ViseeSelectee)) return;
  // The shot's gallery becomes the cave's active gallery before it is individualised.
  if (survey::TGalerie* g = ViseeSelectee->GalDeLaVis()) c->LaGalerieActive = g;
  // When the cave refuses, the selection and the cut stay as they were.
  if (!c->IndividualiseGalerie(ViseeSelectee)) return;
  DefaitCoupe();
  ViseeSelectee = nullptr;
  ReGenereDessin();
  // The document is flagged as modified, and CaviteModifiee tells the caller that a gallery
  // exists.
  survey::ContexteSurvey().Document.DocumentModifie = true;
  CaviteModifiee = true;
  AbandonBtn->setEnabled(false);
  if (Noyau().BoiteDimensionnee()) Noyau().RedessineVue();
}

void TFicheSelectGal::AbandonBtnClick() {
  if (survey::TCavite* c = Noyau().CaviteActive()) c->DemarqueVisees();
  ViseeSelectee = nullptr;
  Noyau().DeSelectToutesVisees(true);
  AbandonBtn->setEnabled(false);
  CreeGalBtn->setEnabled(false);
}

void TFicheSelectGal::ValeurAccrocheChanging(int position) {
  // The radius is the position in metres: position 75 gives 0.75 m, and the same value is shown in
  // AccrocheEdit.
  Noyau().FixeRayonAccroche(position / 100.0);
  AccrocheEdit->setText(QString::fromStdString(foundation::OteBlancs(foundation::ReelEnStr(position / 100.0, 0, 2))));
}

void TFicheSelectGal::done(int r) {
  // The cuts are restored before the base closes, so the caller gets the network back with only
  // the new galleries.
  Coupes.RetablitTout();
  TFicheVisuGraphique::done(r);
}

}  // namespace views
