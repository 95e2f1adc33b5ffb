/*
 * Elevation editors on the general drawing editor. The base editor adds ModifCoupeBtn, copies the
 * section's display settings into the cave's display memory slot at init and copies them back at
 * close, and reruns the selection dialog to change the section's extent, then computes the network
 * again and regenerates the drawing. The oriented editor adds the direction mode: entering
 * tsInverse snapshots each shot's direction and the drawing's angles (SauveSens), the direction
 * buttons force a value on the marked shots and mirror the drawings of those whose side changes,
 * and validating or abandoning leaves the mode, abandoning restoring the snapshot. Closing,
 * saving, ending an edit and starting a calibration all go through abandon or MajFermeture first.
 */
#include "editor/windows/fiche_dessin_alti_manu.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QToolButton>

#include "drawing/annexe_cavite.h"
#include "drawing/croquis.h"
#include "drawing/donnees_coupe.h"
#include "drawing/donnees_coupe_long.h"
#include "editor/windows/fiche_select_visees_coupe.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "views/noyau_visu_dessin.h"
#include "views/types_fiches.h"
#include "views/calcul_document.h"

namespace editor {

using enum drawing::TypeObjetDessin;
using foundation::TTypeDeDessin;
using T = TTypeDeSaisie;

namespace {

// Returns 1, -1 or 0 by the sign of n.
int Signe(int n) { return n > 0 ? 1 : (n < 0 ? -1 : 0); }

// A shot drawn on side s (1 forwards, -1 backwards, 0 vertical) shows its
// drawing mirrored from the one drawn on its saved side.
bool Renverse(int s, int sauve) { return s != 0 && Signe(s) != Signe(sauve); }

// The sketches of the cave, each drawing with its sections, given to f.
template <class F>
void PourLesCroquis(survey::TCavite& c, F f) {
  drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(&c);
  // A cave without drawing annexe calls f on nothing.
  if (!annexe) return;
  for (drawing::TDessinPkTp* s : annexe->DessinsPkTp) f(*s);
}

}  // namespace

// --- Elevation editor ----------------------------------------------------------------------------------

TFicheDessinAltiManu::TFicheDessinAltiManu(survey::TReseauTenu reseau, QWidget* parent)
    : TFicheDessinGeneral(std::move(reseau), parent) {
  setObjectName("FicheDessinAltiManu");
  setWindowTitle(QString::fromUtf8("Dessin de la coupe"));
  ModifCoupeBtn = NouveauBouton(PanelTypeSaisie, "ModifCoupeBtn",
                                "Modifier l'emprise de la coupe ou l'angle de projection", "Emprise", true);
  // The mode buttons two by two, so that the section's own buttons leave
  // the column no taller than the plan editor's.
  RangeEnGrille(PanelTypeSaisie, 2);
  // The handler runs inside Protege, then DessinActif, as for the other buttons in this file.
  connect(ModifCoupeBtn, &QToolButton::clicked, this, [this] {
    Protege([this] { ModifCoupeBtnClick(); });
    DessinActif();
  });
}

TFicheDessinAltiManu::~TFicheDessinAltiManu() = default;

survey::TCavite* TFicheDessinAltiManu::Cavite() const { return Noyau().CaviteActive(); }

drawing::TDonneesCoupeLong* TFicheDessinAltiManu::Coupe() const {
  // Null when no drawing is used or when it is not a long section.
  return dynamic_cast<drawing::TDonneesCoupeLong*>(LeDessinUtile);
}

void TFicheDessinAltiManu::init() {
  // Before the window has its drawing, DessinChoisi() gives the section; the settings go into the
  // slot indexed by iTypeFiche() before the general init runs.
  if (auto* coupe = dynamic_cast<drawing::TDonneesCoupeLong*>(LeDessinUtile ? LeDessinUtile : DessinChoisi()))
    views::MemoiresCaviteActive(Noyau().Reseau())[static_cast<size_t>(iTypeFiche())] = views::SauveAffDessCoupe(*coupe);
  TFicheDessinGeneral::init();
}

int TFicheDessinAltiManu::iTypeFiche() {
  // Run only for what the general editor's iTypeFiche sets; its code is replaced.
  TFicheDessinGeneral::iTypeFiche();
  return views::cfEditeurAltiDev;
}

bool TFicheDessinAltiManu::ModeConstruit(T mode) const {
  return TFicheDessinGeneral::ModeConstruit(mode) || mode == T::tsAucun;
}

void TFicheDessinAltiManu::FormCreate() {
  TFicheDessinGeneral::FormCreate();
  MajEnTete();
  ListeBtn.push_back({ModifCoupeBtn, T::tsAucun, "", false});
  Noyau().MonoCavite = false;
}

void TFicheDessinAltiManu::FormClose() {
  TFicheDessinGeneral::FormClose();
  // The reverse of init: the slot is copied back into the section, only while the drawing is still
  // a long section.
  if (drawing::TDonneesCoupeLong* coupe = Coupe())
    views::SauveAffDessCoupe(*coupe) = views::MemoiresCaviteActive(Noyau().Reseau())[static_cast<size_t>(iTypeFiche())];
}

void TFicheDessinAltiManu::MajEnTete() {
  drawing::TDonneesCoupeLong* coupe = Coupe();
  if (!coupe) return;
  setWindowTitle(QString::fromUtf8("Dessin de la coupe ") + QString::fromStdString(coupe->DesignCoupe) +
                 QString::fromStdString(views::GenreCoupe(*coupe)));
  const TTypeDeDessin type = coupe->TypeDeDessin();
  ModifCoupeBtn->setVisible(coupe->Partielle || type == TTypeDeDessin::tddAltiOr);
  // Tooltip by case: a full section gets the angle text; a partial non-projected one gets the
  // extent text; a partial projected one keeps the constructor's text.
  if (!coupe->Partielle)
    ModifCoupeBtn->setToolTip(QString::fromUtf8("Modifier l'angle de projection de la coupe"));
  else if (type != TTypeDeDessin::tddAltiProj)
    ModifCoupeBtn->setToolTip(QString::fromUtf8("Modifier l'emprise de la coupe"));
}

void TFicheDessinAltiManu::MajSensVisees() {
  drawing::TDonneesCoupeLong* coupe = Coupe();
  survey::TCavite* c = Cavite();
  if (coupe && c) coupe->MajListeViseesCoupe(c->Visees);
}

bool TFicheDessinAltiManu::ModifieEmprise(drawing::TDonneesCoupeLong& coupe) {
  auto f = TFicheSelectCavitesCoupe::Nouvelle(Noyau().ReseauVue(), coupe, this);
  f->CreeViseesCoupe();
  return f->Execute() == QDialog::Accepted;
}

void TFicheDessinAltiManu::ModifCoupeBtnClick() {
  // The mode switch happens first; every early return below raises the button again.
  TypeSaisieClick(ModifCoupeBtn);
  drawing::TDonneesCoupeLong* coupe = Coupe();
  survey::TCavite* c = Cavite();
  survey::TReseau* r = Noyau().Reseau();
  if (!coupe || !c || !r) {
    ModifCoupeBtn->setChecked(false);
    return;
  }
  // An oriented section's entries first take the shots' current directions.
  if (coupe->TypeDeDessin() == TTypeDeDessin::tddAltiOr) MajSensVisees();
  // Virtual points and marks are cleared before the dialog works on the shots.
  c->SupprimeTousPointsEntreeVirtuels();
  c->SupprimePointsVirtuels();
  c->DemarqueVisees();
  c->DemarquePoints();
  const bool ok = ModifieEmprise(*coupe);
  // The view's drawing kind is set back to the section's before the points are regenerated.
  foundation::ContexteFoundation().Vue.TypeDessinCourant = coupe->TypeDeDessin();
  // Points regenerated, network computed and section shots cleaned whether the dialog ended with
  // OK or Cancel.
  c->ReGenereListePoints(false);
  views::DocumentCalcule(*r);
  drawing::NettoieViseesCoupeLong(*coupe);
  // Only OK updates the caption and the save button.
  if (ok) {
    MajEnTete();
    SauveBtnOK();
  }
  ReGenereDessin();
  ModifCoupeBtn->setChecked(false);
}

// --- Oriented elevation editor -------------------------------------------------------------------------

TFicheDessinAltiOrManu::TFicheDessinAltiOrManu(survey::TReseauTenu reseau, QWidget* parent)
    : TFicheDessinAltiManu(std::move(reseau), parent) {
  setObjectName("FicheDessinAltiOrManu");
  BtnInverseVisees = NouveauBouton(PanelTypeSaisie, "BtnInverseVisees", "Modification du sens des visées", "Sens", true);
  RangeEnGrille(PanelTypeSaisie, 2);
  SensViseesBox = new QGroupBox(QString::fromUtf8("Choix du sens des visées"), this);
  SensViseesBox->setObjectName("SensViseesBox");
  auto* grille = new QGridLayout(SensViseesBox);
  grille->setContentsMargins(4, 4, 4, 4);
  const struct {
    QToolButton** bouton;
    const char* nom;
    const char* aide;
    const char* texte;
  } boutons[] = {
      {&MemeSensBtn, "MemeSensBtn", "Auto même sens calculé en fonction de la direction de la coupe", "Même sens"},
      {&SensInverseBtn, "SensInverseBtn", "Auto sens inverse de celui calculé en fonction de la direction de la coupe",
       "Inverse"},
      {&VerticalBtn, "VerticalBtn", "Forcé vertical", "Vertical"},
      {&GaucheBtn, "GaucheBtn", "Forcé à gauche", "Gauche"},
      {&DroiteBtn, "DroiteBtn", "Forcé à droite", "Droite"},
      {&ValideSensBtn, "ValideSensBtn", "valide les modifications", "Valide"},
      {&AbandonSensBtn, "AbandonSensBtn", "abandon des modifications", "Abandon"},
  };
  int rang = 0;
  // Two buttons per row: rang 0 goes to (0,0), 1 to (0,1), 2 to (1,0); the seventh,
  // AbandonSensBtn, is alone at (3,0).
  for (const auto& b : boutons) {
    *b.bouton = NouveauBouton(SensViseesBox, b.nom, b.aide, b.texte, false);
    grille->addWidget(*b.bouton, rang / 2, rang % 2);
    ++rang;
  }
  // Shown only when the direction mode starts.
  SensViseesBox->setVisible(false);
  // Just above the input panel.
  if (QBoxLayout* gauche = ColonneOutils()) {
    // When PanelSaisie is not found (-1), the box goes to the top with the spacing at index 1;
    // otherwise both go in before PanelSaisie, pushing it down.
    const int i = gauche->indexOf(PanelSaisie);
    gauche->insertWidget(i < 0 ? 0 : i, SensViseesBox);
    gauche->insertSpacing(i < 0 ? 1 : i + 1, 5);
  }
  connect(BtnInverseVisees, &QToolButton::clicked, this, [this] {
    Protege([this] { TypeSaisieClick(BtnInverseVisees); });
    DessinActif();
  });
  for (QToolButton* b : {MemeSensBtn, SensInverseBtn, VerticalBtn, GaucheBtn, DroiteBtn})
    connect(b, &QToolButton::clicked, this, [this, b] {
      Protege([this, b] { FixeSensBtnClick(b); });
      DessinActif();
    });
  // Validate and abandon go through TypeSaisieClick, which tells them apart by sender.
  for (QToolButton* b : {ValideSensBtn, AbandonSensBtn})
    connect(b, &QToolButton::clicked, this, [this, b] {
      Protege([this, b] { TypeSaisieClick(b); });
      DessinActif();
    });
}

TFicheDessinAltiOrManu::~TFicheDessinAltiOrManu() = default;

int TFicheDessinAltiOrManu::iTypeFiche() {
  TFicheDessinAltiManu::iTypeFiche();
  return views::cfEditeurAltiOr;
}

bool TFicheDessinAltiOrManu::ModeConstruit(T mode) const {
  return TFicheDessinAltiManu::ModeConstruit(mode) || mode == T::tsInverse;
}

void TFicheDessinAltiOrManu::FormCreate() {
  TFicheDessinAltiManu::FormCreate();
  if (drawing::TDonneesCoupeLong* coupe = Coupe()) AngleCoupeCalcule = drawing::DirectionViseesCoupe(*coupe);
  // -1000 marks an angle as unset; tests below read any value under -900 as unset.
  AngleCoupeInit = AngleCoupeSaisi = -1000;
  // After ModifCoupeBtn: a calibration begun in tsInverse takes back that
  // entry's mode when it ends.
  ListeBtn.push_back({BtnInverseVisees, T::tsInverse, "", true});
}

double TFicheDessinAltiOrManu::DirectionCoupe() const {
  drawing::TDonneesCoupeLong* coupe = Coupe();
  if (!coupe) return 0;
  // A set projection angle wins; an unset one (e.g. -1000) falls back to the direction computed
  // from the shots.
  return coupe->AngleCoupeProj > -900 ? coupe->AngleCoupeProj : drawing::DirectionViseesCoupe(*coupe);
}

void TFicheDessinAltiOrManu::TypeSaisieClick(QObject* Sender) {
  // While in tsInverse, ValideSensBtn validates and every other sender, including another mode
  // button, abandons, before the general editor switches mode.
  if (TypeDeSaisie == T::tsInverse) {
    if (Sender == ValideSensBtn)
      ValideSensBtnClick();
    else
      AbandonSensBtnClick(Sender);
  }
  TFicheDessinAltiManu::TypeSaisieClick(Sender);
  // Entering or staying in tsInverse restarts the mode, snapshot included.
  if (TypeDeSaisie == T::tsInverse) DebutModeSens();
}

void TFicheDessinAltiOrManu::DebutModeSens() {
  Modele.InverseTopo = BtnInverseVisees->isChecked();
  // With the button raised, nothing more happens.
  if (!Modele.InverseTopo) return;
  SauveSens();
  SensViseesBox->setVisible(true);
  // SauveBtnClick checks this hidden state and does nothing while it lasts.
  SauveBtn->setVisible(false);
}

void TFicheDessinAltiOrManu::SauveSens() {
  survey::TCavite* c = Cavite();
  drawing::TDonneesCoupeLong* coupe = Coupe();
  if (!c || !coupe) return;
  // The snapshot holds shot pointers, so RestaureSens needs the same shots to still exist.
  sensSauves_.clear();
  sensSauves_.reserve(static_cast<size_t>(c->Visees.Count()));
  for (survey::TVisee* v : c->Visees) {
    v->SauveSensCoupe = v->SensCoupe;
    v->Modifiee = false;
    sensSauves_.emplace_back(v, v->SensDessinCoupeOr);
  }
  coupe->SauveAnglesDessinTout();
  PourLesCroquis(*c, [](drawing::TDessinPkTp& s) {
    s.pktpDessinAltiOr.SauveAnglesDessin();
    for (drawing::TCoupePkTp* cp : s.pktpCoupesAlti) cp->SauveAnglesDessinCoupe();
  });
}

void TFicheDessinAltiOrManu::RestaureSens() {
  survey::TCavite* c = Cavite();
  drawing::TDonneesCoupeLong* coupe = Coupe();
  if (!c || !coupe) return;
  // Each shot gets back its forced value from the snapshot, with Modifiee cleared.
  for (auto [v, sens] : sensSauves_) {
    v->SensDessinCoupeOr = sens;
    v->Modifiee = false;
  }
  coupe->RestaureAnglesDessinTout();
  PourLesCroquis(*c, [](drawing::TDessinPkTp& s) {
    s.pktpDessinAltiOr.RestaureAnglesDessin();
    for (drawing::TCoupePkTp* cp : s.pktpCoupesAlti) cp->RestaureAnglesDessinCoupe();
  });
}

void TFicheDessinAltiOrManu::InverseDessins() {
  survey::TCavite* c = Cavite();
  drawing::TDonneesCoupeLong* coupe = Coupe();
  if (!c || !coupe) return;
  coupe->InverseDessinTout();
  PourLesCroquis(*c, [](drawing::TDessinPkTp& s) {
    s.pktpDessinAltiOr.InverseDessin();
    for (drawing::TCoupePkTp* cp : s.pktpCoupesAlti) cp->InverseSensViseeCoupeAlti();
  });
}

void TFicheDessinAltiOrManu::FixeSensBtnClick(QObject* Sender) {
  // A sender not in this table forces nothing.
  const std::pair<QObject*, TSensForce> valeurs[] = {{MemeSensBtn, TSensForce::MemeSens},
                                                     {SensInverseBtn, TSensForce::SensInverse},
                                                     {VerticalBtn, TSensForce::Vertical},
                                                     {GaucheBtn, TSensForce::Gauche},
                                                     {DroiteBtn, TSensForce::Droite}};
  for (const auto& [bouton, sens] : valeurs)
    if (bouton == Sender) FixeSens(sens);
}

void TFicheDessinAltiOrManu::FixeSens(TSensForce sens) {
  survey::TCavite* c = Cavite();
  if (!c || !Coupe()) return;
  const int32_t valeur = static_cast<int32_t>(sens);
  const double direction = DirectionCoupe();
  for (survey::TVisee* v : c->Visees) {
    // The marked set is copied into SelecteeAlti and, after ReGenereDessin, back into Marque, so
    // the same shots stay marked whatever the regeneration does to Marque.
    v->SelecteeAlti = v->Marque;
    if (!v->Marque) {
      v->Modifiee = false;
      continue;
    }
    // Mirrored when the side it will be drawn on turns the drawing another
    // way than the side it is drawn on now (both against the saved side).
    const int nouveau = drawing::SensCoupeOriente(*v, valeur, direction);
    // Example: saved side 1, current side 1, new side -1: Renverse(-1,1) is true and Renverse(1,1)
    // false, so Modifiee is true. A new side 0 gives false on both, so no mirroring.
    v->Modifiee = Renverse(nouveau, v->SauveSensCoupe) != Renverse(v->SensCoupe, v->SauveSensCoupe);
    v->SensDessinCoupeOr = valeur;
  }
  InverseDessins();
  ReGenereDessin();
  for (survey::TVisee* v : c->Visees) v->Marque = v->SelecteeAlti;
  // Lines of the selected shots rebuilt in the odPtLever layer.
  Noyau().GenereLignesViseesSelectees(odPtLever);
}

void TFicheDessinAltiOrManu::ValideSensBtnClick() {
  SensViseesBox->setVisible(false);
  SauveBtn->setVisible(true);
  Modele.InverseTopo = false;
  Noyau().DeSelectToutesVisees(false);
  // MajFermeture retakes the snapshot, so a later abandon returns to this validated state.
  MajFermeture();
  SauveBtnOK();
}

void TFicheDessinAltiOrManu::AbandonSensBtnClick(QObject* Sender) {
  // Outside the mode nothing happens, so extra calls are harmless.
  if (!Modele.InverseTopo) return;
  Modele.InverseTopo = false;
  SensViseesBox->setVisible(false);
  RestaureSens();
  if (drawing::TDonneesCoupeLong* coupe = Coupe()) drawing::NettoieViseesCoupeLong(*coupe);
  Noyau().DeSelectToutesVisees(false);
  // The save button the mode hid comes back.
  GereSauveBtn();
  // FormClose passes null, so closing does not regenerate.
  if (Sender) ReGenereDessin();
}

void TFicheDessinAltiOrManu::MajFermeture() {
  survey::TCavite* c = Cavite();
  drawing::TDonneesCoupeLong* coupe = Coupe();
  if (!c || !coupe) return;
  // Example: a shot forced left (-2) counts as reversed, one forced right (2) does not.
  bool inversee = c->UneViseeInversee;
  for (const survey::TVisee* v : c->Visees) inversee = inversee || v->SensDessinCoupeOr < 0;
  // An unset angle takes AngleCoupeCalcule only when a shot is reversed or the drawing has
  // multipoints.
  if (coupe->AngleCoupeProj < -900 && (inversee || !coupe->ListeDonneesDessin.LesMultiPoints.Vide()))
    coupe->AngleCoupeProj = AngleCoupeCalcule;
  coupe->MajListeViseesCoupe(c->Visees);
  SauveSens();
}

void TFicheDessinAltiOrManu::FormClose() {
  // Abandoning first, without regenerating, then the closing update, then the base close that
  // copies the display memory back.
  if (TypeDeSaisie == T::tsInverse) AbandonSensBtnClick(nullptr);
  MajFermeture();
  TFicheDessinAltiManu::FormClose();
}

void TFicheDessinAltiOrManu::SauveBtnClick() {
  // Hidden means the direction mode is on, so nothing is saved.
  if (SauveBtn->isHidden() || !SauveBtn->isEnabled()) return;
  MajFermeture();
  TFicheDessinAltiManu::SauveBtnClick();
}

void TFicheDessinAltiOrManu::TermineEdition() {
  TFicheDessinAltiManu::TermineEdition();
  // The window itself is not ValideSensBtn, so this takes the abandon path.
  if (TypeDeSaisie == T::tsInverse) TypeSaisieClick(this);
}

void TFicheDessinAltiOrManu::InitCalageNote(bool Value) {
  // With this as sender, abandoning regenerates the drawing before the calibration starts.
  if (TypeDeSaisie == T::tsInverse) AbandonSensBtnClick(this);
  if (BtnInverseVisees) BtnInverseVisees->setChecked(false);
  TFicheDessinAltiManu::InitCalageNote(Value);
}

}  // namespace editor
