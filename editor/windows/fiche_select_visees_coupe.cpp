/*
 * Chooses the shots a section follows and the section's direction, on the shot-transfer selection
 * window. Shots are marked (Marque) through the model's click and keyboard selection. The
 * direction is fitted through the stations of the marked or reference shots and drawn as a red
 * line whose end marks can be dragged; the spin box and Raz change it too. ValideCoupe writes the
 * marks and angle into the section, and done unmarks every cave. The derived window adds the
 * choice of caves and a help panel, and sets each cave's drawn flag back when destroyed.
 */
#include "editor/windows/fiche_select_visees_coupe.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

#include "drawing/annexe_cavite.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_drawing.h"
#include "drawing/dessin_ligne.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/point_compo.h"
#include "editor/windows/contexte_editor_windows.h"
#include "foundation/arrondi.h"
#include "foundation/transformation_vue.h"
#include "foundation/utilitaires.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/liste_points.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "views/types_fiches.h"
#include "views/windows/choix_cav_dlg.h"

namespace editor {

using enum drawing::TypeObjetDessin;
using foundation::TTypeDeDessin;
using std::numbers::pi;

// This is the help panel's text. Its 17 lines also set the panel's height in
// TFicheSelectCavitesCoupe.
const char* const LignesAideSelectionCoupe[17] = {
    "Raccourcis pour la sélection des visées :",
    "",
    "• Un clic gauche sélectionne une visée (s’il y a déjà des visées ",
    "sélectionnées, la sélection est remise à zéro).",
    "• S’il y a au moins une visée sélectionnée, un clic gauche avec la ",
    "  touche shift pressée étend la sélection.",
    "• Un clic gauche avec la touche ctrl pressée démarre une nouvelle ",
    "  zone de sélection, ou désélectionne une visée.",
    "• Un appui sur la flèche droite en tenant la touche ctrl pressée ",
    "  étend la sélection à partir de la dernière visée sélectionnée ",
    "  jusqu’à la fin de la cavité. Cette sélection se fait dans le sens ",
    "  topographique. Dans les cavités à plusieurs entrées, le sens de ",
    "  la sélection dépend de l’entrée choisie pour le calcul.",
    "• Un clic droit avec la touche ctrl pressée désélectionne toutes les ",
    "  visées suivant la visée cliquée.",
    "",
    " ",
};

namespace {

// The threshold under which two directions count as the same.
constexpr double UnDegre = pi / 180;

}  // namespace

// Gives the signed difference a − b brought into [−π, π] by std::remainder, so directions either
// side of north compare as close. For example, 359° and 1° give −2°, not 358°.
double EcartAngles(double a, double b) { return std::remainder(a - b, 2 * pi); }

// --- The shots and the direction of a section ---------------------------------------------------------

TFicheSelectViseesCoupe::TFicheSelectViseesCoupe(survey::TReseauTenu reseau, drawing::TDonneesCoupeLong& coupe,
                                                 QWidget* parent)
    : views::TFicheSelectTransfert(std::move(reseau), parent),
      // No direction yet: a new developed section keeps its angle unset.
      AngleOrient(-1000),
      AngleExistant(foundation::ValeurIndefinie),
      LaCoupeActive(coupe) {
  setObjectName("FicheSelectViseesCoupe");
  setWindowTitle(QString::fromUtf8("sélection des visées et de l'orientation"));
  // Style of the direction line: red, pen width 2. The line objects are given a pointer to this
  // member, so it must outlive them.
  motifLigne_.CouleurPlume = drawing::CouleurRouge;
  motifLigne_.EpaisseurPlume = 2;
  GrBoxAngle = new QGroupBox(Panel1);
  GrBoxAngle->setObjectName("GrBoxAngle");
  auto* angle = new QHBoxLayout(GrBoxAngle);
  angle->setContentsMargins(4, 2, 4, 2);
  angle->addWidget(new QLabel(QString::fromUtf8("Direction de la coupe :"), GrBoxAngle));
  UDDirect = new QSpinBox(GrBoxAngle);
  UDDirect->setObjectName("UDDirect");
  // One step past each end of 0..359 is accepted, so the arrows can step over the ends.
  // UDDirectChange then wraps the value.
  UDDirect->setRange(-1, 360);
  UDDirect->setSuffix(QString::fromUtf8("°"));
  // findChild may find no line edit, so the edit is named only when one is found.
  EditDirect = UDDirect->findChild<QLineEdit*>();
  if (EditDirect) EditDirect->setObjectName("EditDirect");
  angle->addWidget(UDDirect);
  RazBtn = new QPushButton(QString::fromUtf8("Raz"), GrBoxAngle);
  RazBtn->setObjectName("RazBtn");
  RazBtn->setToolTip(QString::fromUtf8("Remet l'angle de coupe à sa valeur calculée"));
  RazBtn->setFocusPolicy(Qt::NoFocus);
  angle->addWidget(RazBtn);
  // The angle group goes just before the last item of the button row.
  if (auto* boutons = qobject_cast<QHBoxLayout*>(Panel1->layout())) boutons->insertWidget(boutons->count() - 1, GrBoxAngle);
  // OK, clear and all do the section's work around the base's.
  for (QPushButton* b : {ValidBtn, EffaceBtn, ToutBtn}) disconnect(b, &QPushButton::clicked, this, nullptr);
  connect(ValidBtn, &QPushButton::clicked, this, [this] { ValideCoupe(); });
  connect(EffaceBtn, &QPushButton::clicked, this, [this] { EffaceSelection(); });
  connect(ToutBtn, &QPushButton::clicked, this, [this] { SelectionTotale(); });
  connect(UDDirect, &QSpinBox::valueChanged, this, [this](int v) { UDDirectChange(v); });
  connect(RazBtn, &QPushButton::clicked, this, [this] {
    RazBtnClick();
    DessinActif();
  });
}

TFicheSelectViseesCoupe::~TFicheSelectViseesCoupe() = default;

int TFicheSelectViseesCoupe::iTypeFiche() {
  const int code = TFicheSelectTransfert::iTypeFiche();
  // The base's form code is kept, but the default display is replaced by the developed-section
  // one.
  Noyau().AffichageDefaut = views::DefautSelectionCoupeLong();
  return code;
}

void TFicheSelectViseesCoupe::InitDessin() {
  TFicheSelectTransfert::InitDessin();
  SelectViseeAutorise = false;
  Noyau().MonoCavite = !MultiCav;
  // Only draft objects, which are the direction marks, can be caught by a click.
  // BaseDessinMouseDown needs that to start a drag.
  Noyau().SetSelectable(views::EnsembleTypes({odBrouillon}));
  const survey::TReseau* r = Noyau().Reseau();
  const drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(r ? r->LaCaviteActive : nullptr);
  const int32_t echelle = annexe ? annexe->LeDessinPlani->EchelleDessin : -1;
  // The catch radius comes from the plan drawing's scale: a scale of 500 gives 0.5. With no annex,
  // or a negative scale, the radius is 1.
  Noyau().FixeRayonAccroche(echelle < 0 ? 1.0 : echelle / 1000.0);
  InitBoxCavites();
}

void TFicheSelectViseesCoupe::InitBoxCavites() {
  TFicheSelectTransfert::InitBoxCavites();
  // The base's cave box is built, then hidden together with its label, and the model is told it is
  // not visible.
  Noyau().BoxCavitesVisible = false;
  BoxCavites->setVisible(false);
  LabelZoomCavites->setVisible(false);
}

void TFicheSelectViseesCoupe::showEvent(QShowEvent* e) {
  // The direction group is hidden for a tddAltiDev section, for which CalculeDirection also
  // returns at once. It is usable only once RectifEmprise is set, as CreeViseesCoupe does.
  GrBoxAngle->setVisible(LaCoupeActive.TypeDeDessin() != TTypeDeDessin::tddAltiDev);
  GrBoxAngle->setEnabled(RectifEmprise);
  TFicheSelectTransfert::showEvent(e);
}

std::vector<survey::TCavite*> TFicheSelectViseesCoupe::CavitesCoupe() const { return Noyau().CavitesDessinees(); }

bool TFicheSelectViseesCoupe::ViseeMarquee() const {
  // Returns true on the first marked shot among the caves being drawn; caves that are not drawn
  // are not searched.
  for (const survey::TCavite* c : CavitesCoupe())
    for (const survey::TVisee* v : c->Visees)
      if (v->Marque) return true;
  return false;
}

// A whole section can always be validated; a partial one needs at least one marked shot.
bool TFicheSelectViseesCoupe::ValidationPossible() const { return !LaCoupeActive.Partielle || ViseeMarquee(); }

void TFicheSelectViseesCoupe::ActiveValidation() {
  // This only enables OK, and MajValidation only disables it. Neither undoes what the other
  // checks.
  if (ValidationPossible()) ValidBtn->setEnabled(true);
}

void TFicheSelectViseesCoupe::MajValidation() {
  if (!ValidationPossible()) ValidBtn->setEnabled(false);
}

void TFicheSelectViseesCoupe::CreeViseesCoupe() {
  // Loads the section's current state. For a partial section its shots are marked, each cave's
  // last marked shot becomes the point from which keyboard selection continues, and the selected
  // flag follows. A whole section only has its direction edited. Both angles start from the stored
  // one.
  RectifEmprise = true;
  drawing::TDonneesCoupeLong& s = LaCoupeActive;
  if (!s.Partielle) {
    setWindowTitle(QString::fromUtf8("mofification de l'orientation (coupe globale)"));
  } else {
    for (const drawing::TViseeCoupe* e : s.ViseesCoupe)
      if (e->UneVisee) e->UneVisee->Marque = true;
    s.GenereListeCavitesCoupe();
    // In each cave the selection goes on from its last shot marked.
    for (survey::TCavite* c : s.ListeCavitesCoupe)
      for (survey::TVisee* v : c->Visees)
        if (v->Marque) c->Visees.DerViseeSelectee = v;
    Noyau().UneVSelectee = ViseeMarquee();
  }
  EffaceBtn->setEnabled(s.Partielle);
  ToutBtn->setEnabled(s.Partielle);
  AngleOrient = AngleExistant = s.AngleCoupeProj;
  Noyau().GenereLignesViseesSelectees(odPtLever);
  CalculeDirection(true);
  Noyau().RedessineVue();
}

void TFicheSelectViseesCoupe::CalculeDirection(bool decidePerso) {
  if (LaCoupeActive.TypeDeDessin() == TTypeDeDessin::tddAltiDev) return;
  // The stations of the reference shots, each once.
  std::vector<survey::TPointSpeleo*> points;
  std::unordered_set<const survey::TPointSpeleo*> vus;
  const auto ajoute = [&](const survey::TVisee* v) {
    for (survey::TPointSpeleo* p : {v->PtOrigCalc, v->PtCalc})
      if (p && vus.insert(p).second) points.push_back(p);
  };
  // A partial section is fitted on its marked shots; a whole one on its reference shots.
  if (LaCoupeActive.Partielle) {
    for (const survey::TCavite* c : CavitesCoupe())
      for (const survey::TVisee* v : c->Visees)
        if (v->Marque) ajoute(v);
  } else {
    const drawing::TViseesDeRef refs = LaCoupeActive.ViseesDeRef();
    for (int i = 0; i < refs.Count(); ++i)
      if (const survey::TVisee* v = refs.LaVisee(i)) ajoute(v);
  }
  // No shot gives no direction: the last one stays.
  if (points.empty()) return;
  // The stations are moved into the list. Besides the azimuth it returns, the list provides the
  // span and centre used to draw the line.
  survey::TListedePoints liste(false);
  liste.Points() = std::move(points);
  OrientCalcule = liste.CalculeDirection();
  // Each end lies 10% further from PtCentre than DistListe: a DistListe of 200 puts each end 220
  // from the centre.
  LongueurOrient = liste.DistListe * 1.1;
  PtCentreOrient = liste.PtCentre;
  // An angle below -900 counts as unset, as the constructor's -1000 is. A set angle more than a
  // degree from the computed one is taken as the user's own and kept; otherwise the computed one
  // replaces it. For example, a stored 30° with a computed 30.5° gives Perso false, and 30.5° is
  // used.
  if (decidePerso) Perso = AngleOrient > -900 && std::abs(EcartAngles(AngleOrient, OrientCalcule)) > UnDegre;
  if (!Perso) AngleOrient = OrientCalcule;
  DessineLigne();
}

void TFicheSelectViseesCoupe::DessineLigne() {
  Noyau().RendAffichable(views::EnsembleTypes({odBrouillon, odDessinSVG}));
  // The angle is brought into NormaliseAngle's range before it is drawn and before its degree
  // value fills the spin box.
  AngleOrient = foundation::NormaliseAngle(AngleOrient);
  // Both layers are cleared, so only one line and one pair of marks exist at any time.
  Noyau().EffaceCalque(odBrouillon);
  Noyau().EffaceCalque(odDessinSVG);
  // Azimuths run clockwise from north: X grows with the sine and Y with the cosine, so 90° puts
  // the end east of the centre.
  const auto bout = [this](double azimut) {
    return foundation::XYVersDessin(PtCentreOrient.X + LongueurOrient * std::sin(azimut),
                                    PtCentreOrient.Y + LongueurOrient * std::cos(azimut));
  };
  const foundation::TPoint arriere = bout(AngleOrient + pi), avant = bout(AngleOrient);
  auto ligne = std::make_unique<drawing::TDessinLigne>(&motifLigne_);
  ligne->AjoutePoint(arriere);
  ligne->AjoutePoint(avant);
  Noyau().AjouteObjetDessin(odDessinSVG, std::move(ligne));
  // Each mark points outwards (its direction counter-clockwise from east,
  // towards the other end).
  Noyau().AjouteObjetDessin(odBrouillon, std::make_unique<drawing::TPointDirectCoupe>(arriere, pi / 2 - AngleOrient));
  Noyau().AjouteObjetDessin(odBrouillon, std::make_unique<drawing::TPointDirectCoupe>(avant, -pi / 2 - AngleOrient));
  Noyau().RedessineVue();
  {
    // Signals are blocked so that setting the box does not call UDDirectChange, which would set
    // Perso and redraw again.
    const QSignalBlocker bloque(UDDirect);
    const int degres = static_cast<int>(foundation::Arrondi(AngleOrient * 180 / pi));
    // Rounding can give 360 for an angle just below 2π: 359.6° rounds to 360 and is shown as 0.
    UDDirect->setValue(degres >= 360 ? degres - 360 : degres);
  }
  const double existant = LaCoupeActive.AngleCoupeProj;
  // OK is offered when the section had no direction yet, or when this one is more than a degree
  // from the stored one, but only once RectifEmprise is set.
  if (RectifEmprise && (existant < -900 || std::abs(EcartAngles(AngleOrient, existant)) > UnDegre)) ActiveValidation();
  // The marks are caught within a hundredth of the line's length.
  Noyau().FixeRayonAccroche(std::max(1.0, 2 * LongueurOrient / 100));
  StatusBar->clear();
  // AngleExistant holds the angle as it was loaded by CreeViseesCoupe, so this flag tells whether
  // the direction now differs from it by more than a degree.
  AngleRectifie = AngleExistant > -900 && std::abs(EcartAngles(AngleOrient, AngleExistant)) > UnDegre;
  // A direction changed from the existing one can be validated.
  if (AngleRectifie) ActiveValidation();
}

double TFicheSelectViseesCoupe::AzimutSouris(int32_t x, int32_t y) const {
  // The screen position goes to drawing coordinates and then to survey coordinates, so the azimuth
  // from PtCentreOrient is in the same frame as AngleOrient.
  foundation::TPointTopo sol;
  foundation::DessinVersPtTopo(foundation::EcranVersDessin({x, y}), sol);
  return foundation::AzimutXY(PtCentreOrient, sol);
}

void TFicheSelectViseesCoupe::BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) {
  TFicheSelectTransfert::BaseDessinMouseDown(b, t, x, y);
  // The angle at the press is kept so MouseUp can tell whether the direction moved. A drag starts
  // only on a left press near one of the direction marks.
  angleAppui_ = AngleOrient;
  glisse_ = false;
  if (b != Bouton::Gauche) return;
  drawing::TInfoObjet proche;
  Noyau().ChercheObjetProcheDans(x, y, Noyau().RayonAccrocheLoc(), proche);
  if (!dynamic_cast<drawing::TPointDirectCoupe*>(proche.ObjetProche)) return;
  Capture = true;
  // The near end follows the mouse; the far one takes it the other way.
  inverse = std::abs(EcartAngles(AzimutSouris(x, y), AngleOrient)) <= pi / 4 ? 0 : pi;
}

void TFicheSelectViseesCoupe::BaseDessinMouseMove(EtatTouches t, int32_t x, int32_t y) {
  TFicheSelectTransfert::BaseDessinMouseMove(t, x, y);
  if (!Capture) return;
  // Adding inverse keeps AngleOrient the forward direction while the back mark is dragged. A mouse
  // at 200° with inverse π gives 380°, which DessineLigne normalises.
  AngleOrient = AzimutSouris(x, y) + inverse;
  Perso = true;
  glisse_ = true;
  DessineLigne();
}

void TFicheSelectViseesCoupe::BaseDessinMouseUp(Bouton b, EtatTouches t, int32_t x, int32_t y) {
  TFicheSelectTransfert::BaseDessinMouseUp(b, t, x, y);
  // A release that ends a drag only settles the direction. Any other release in a partial section
  // goes to shot selection, and the direction is refitted without overriding a user's choice.
  const bool glisse = Capture && glisse_;
  Capture = false;
  glisse_ = false;
  if (LaCoupeActive.Partielle && !glisse) {
    Noyau().MultiSelectVisees(b, t);
    const bool marquee = ViseeMarquee();
    if (marquee) CalculeDirection(false);
    if (Noyau().UneVSelectee && marquee) {
      ActiveValidation();
      EffaceBtn->setEnabled(true);
    }
  }
  // A direction moved more than a degree since the press enables OK. MajValidation still disables
  // it when a partial section has no marked shot.
  if (std::abs(EcartAngles(AngleOrient, angleAppui_)) > UnDegre) ActiveValidation();
  MajValidation();
}

void TFicheSelectViseesCoupe::SuivantesClavier() {
  // The model extends the selection from the last selected shot. The direction is refitted only
  // when a last selected shot exists in the list being searched.
  Noyau().SelectViseesSuivantes();
  if (Noyau().ListeDeViseesRecherche && Noyau().ListeDeViseesRecherche->DerViseeSelectee) CalculeDirection(false);
  MajValidation();
}

void TFicheSelectViseesCoupe::keyPressEvent(QKeyEvent* e) {
  // The keypad flag is ignored, so the keypad's arrow counts too. Any other modifier held with
  // Ctrl passes the key on to the base.
  if (e->key() == Qt::Key_Right && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
    SuivantesClavier();
    e->accept();
    return;
  }
  TFicheSelectTransfert::keyPressEvent(e);
}

void TFicheSelectViseesCoupe::UDDirectChange(int degres) {
  // Out-of-range values wrap: 360 becomes 0 and -1 becomes 359. The box is reset with its signals
  // blocked, so this handler is not called again.
  if (degres > 359 || degres < 0) {
    degres = degres > 359 ? 0 : 359;
    const QSignalBlocker bloque(UDDirect);
    UDDirect->setValue(degres);
  }
  AngleOrient = degres * pi / 180;
  // A typed or stepped angle is a user's choice, and Perso keeps it when shots are selected later.
  Perso = true;
  DessineLigne();
}

void TFicheSelectViseesCoupe::RazBtnClick() {
  // Dropping the user's choice lets later selections move the direction again.
  Perso = false;
  AngleOrient = OrientCalcule;
  DessineLigne();
}

void TFicheSelectViseesCoupe::EffaceSelection() {
  EffaceBtnClick();
  // DessineLigne sets this flag again on its next call.
  AngleRectifie = false;
  // The marks left in the other caves keep their lines.
  if (ViseeMarquee()) Noyau().GenereLignesViseesSelectees(odPtLever);
  DessinActif();
}

void TFicheSelectViseesCoupe::SelectionTotale() {
  ToutBtnClick();
  // Once every shot is selected, the direction is refitted on them unless the user's choice holds.
  CalculeDirection(false);
  MajValidation();
  DessinActif();
}

void TFicheSelectViseesCoupe::ValideCoupe() {
  // For a partial section with RectifEmprise set, entries whose shot lost its mark are removed;
  // entries with no shot stay. Marked shots not yet present are then appended, each once. The
  // angle is stored before the base's OK handling.
  if (!ValidationPossible()) return;
  drawing::TDonneesCoupeLong& s = LaCoupeActive;
  if (s.Partielle) {
    if (RectifEmprise)
      s.ViseesCoupe.SupprimeSi([](const drawing::TViseeCoupe* e) { return e->UneVisee && !e->UneVisee->Marque; });
    std::unordered_set<const survey::TVisee*> deja;
    for (const drawing::TViseeCoupe* e : s.ViseesCoupe) deja.insert(e->UneVisee);
    for (survey::TCavite* c : CavitesCoupe())
      for (survey::TVisee* v : c->Visees)
        if (v->Marque && deja.insert(v).second) s.AjouteViseeCoupe(v);
  }
  s.AngleCoupeProj = AngleOrient;
  ValidBtnClick();
}

void TFicheSelectViseesCoupe::done(int r) {
  // Every cave of the network is unmarked on close, whatever the result, so no marks outlast this
  // window.
  if (survey::TReseau* reseau = Noyau().Reseau())
    for (survey::TCavite* c : reseau->Cavites) c->DemarqueVisees();
  TFicheSelectTransfert::done(r);
}

// --- With the choice of the caves ----------------------------------------------------------------------

TFicheSelectCavitesCoupe::TFicheSelectCavitesCoupe(survey::TReseauTenu reseau, drawing::TDonneesCoupeLong& coupe,
                                                   QWidget* parent)
    : TFicheSelectViseesCoupe(std::move(reseau), coupe, parent) {
  setObjectName("FicheSelectCavitesCoupe");
  GestionCavPanel = new QWidget(this);
  GestionCavPanel->setObjectName("GestionCavPanel");
  auto* panneau = new QHBoxLayout(GestionCavPanel);
  panneau->setContentsMargins(0, 0, 0, 0);
  const auto bouton = [&](QPushButton*& b, const char* nom, const char* texte) {
    b = new QPushButton(QString::fromUtf8(texte), GestionCavPanel);
    b->setObjectName(nom);
    b->setToolTip(QString::fromUtf8(texte));
    b->setFocusPolicy(Qt::NoFocus);
    panneau->addWidget(b);
  };
  bouton(ChoixCaveBtn, "ChoixCaveBtn", "Choix des cavités à inclure dans la coupe");
  bouton(EffaceToutesCavBtn, "EffaceToutesCavBtn", "Désélection des visées de toutes les cavités");
  bouton(SelectToutesCavBtn, "SelectToutesCavBtn", "Sélection des visées de toutes les cavités");
  // Clearing all caves becomes available only once a shot is selected.
  EffaceToutesCavBtn->setEnabled(false);
  panneau->addStretch();
  // The help's button at the view's right edge.
  AideBtn = new QToolButton(GestionCavPanel);
  AideBtn->setObjectName("AideBtn");
  AideBtn->setText(QString::fromUtf8("?"));
  AideBtn->setCheckable(true);
  AideBtn->setFocusPolicy(Qt::NoFocus);
  panneau->addWidget(AideBtn);
  // The cave panel goes at the top of the drawing frame's layout, above the view.
  if (auto* cadre = qobject_cast<QVBoxLayout*>(CadreDessin->layout())) cadre->insertWidget(0, GestionCavPanel);
  // The help is a child of the drawing area, so it floats over the view; AideBtnClick places it.
  AideMemo = new QPlainTextEdit(BaseDessin);
  AideMemo->setObjectName("AideMemo");
  AideMemo->setReadOnly(true);
  AideMemo->setFocusPolicy(Qt::NoFocus);
  QStringList lignes;
  for (const char* l : LignesAideSelectionCoupe) lignes << QString::fromUtf8(l);
  AideMemo->setPlainText(lignes.join('\n'));
  int largeur = 0;
  for (const QString& l : lignes) largeur = std::max(largeur, AideMemo->fontMetrics().horizontalAdvance(l));
  AideMemo->setFixedSize(largeur + 30, 17 * AideMemo->fontMetrics().lineSpacing() + 12);
  AideMemo->setVisible(false);
  connect(ChoixCaveBtn, &QPushButton::clicked, this, [this] {
    ChoixCaveBtnClick();
    DessinActif();
  });
  connect(EffaceToutesCavBtn, &QPushButton::clicked, this, [this] { EffaceToutesCavBtnClick(); });
  connect(SelectToutesCavBtn, &QPushButton::clicked, this, [this] { SelectToutesCavBtnClick(); });
  connect(AideBtn, &QToolButton::clicked, this, [this] {
    AideBtnClick();
    DessinActif();
  });
}

TFicheSelectCavitesCoupe::~TFicheSelectCavitesCoupe() {
  // Each cave gets back the drawn flag it had before Nouvelle changed them.
  for (auto [c, dessinee] : dessinees_) c->Adessiner = dessinee;
}

std::unique_ptr<TFicheSelectCavitesCoupe> TFicheSelectCavitesCoupe::Nouvelle(survey::TReseauTenu reseau,
                                                                             drawing::TDonneesCoupeLong& coupe,
                                                                             QWidget* parent) {
  drawing::ContexteDrawing().Dessin.ContexteCroquis = false;
  auto f = std::make_unique<TFicheSelectCavitesCoupe>(std::move(reseau), coupe, parent);
  survey::TReseau* r = f->Noyau().Reseau();
  // The choice of caves needs more than two caves and a tddAltiProj section: three caves with a
  // developed section do not qualify.
  f->MultiCav = r && r->NombreCavites() > 2 && coupe.TypeDeDessin() == TTypeDeDessin::tddAltiProj;
  // Every cave's objects are made; the window then shows the section's.
  if (r)
    for (survey::TCavite* c : r->Cavites) {
      f->dessinees_.emplace_back(c, c->Adessiner);
      c->Adessiner = true;
    }
  f->Noyau().CreeCalculee();
  // After the objects are made, every cave is hidden and unmarked. The active cave alone is drawn
  // again, and keyboard selection searches its shots.
  survey::TCavite* active = r ? r->LaCaviteActive : nullptr;
  if (r)
    for (survey::TCavite* c : r->Cavites) {
      c->Adessiner = false;
      c->DemarqueVisees();
    }
  if (active) {
    active->Adessiner = true;
    f->Noyau().ListeDeViseesRecherche = &active->Visees;
  }
  f->GestionCavPanel->setVisible(f->MultiCav);
  // The caves the section uses are drawn too, and then the model redraws the drawn caves.
  coupe.GenereListeCavitesCoupe();
  for (survey::TCavite* c : coupe.ListeCavitesCoupe) c->Adessiner = true;
  f->Noyau().RedessinCavitesDessinees();
  // The window opens on the caves of the section whole, not on a view it
  // remembers of another drawing.
  f->Noyau().OuvreAjustee();
  return f;
}

void TFicheSelectCavitesCoupe::CreeViseesCoupe() {
  TFicheSelectViseesCoupe::CreeViseesCoupe();
  if (Noyau().UneVSelectee) EffaceToutesCavBtn->setEnabled(true);
}

void TFicheSelectCavitesCoupe::BaseDessinMouseUp(Bouton b, EtatTouches t, int32_t x, int32_t y) {
  TFicheSelectViseesCoupe::BaseDessinMouseUp(b, t, x, y);
  if (Noyau().UneVSelectee) EffaceToutesCavBtn->setEnabled(true);
}

void TFicheSelectCavitesCoupe::ChoixCaveBtnClick() {
  // The drawn flags are recorded before the dialog, and a false return stops here. For each
  // non-surface cave drawn afterwards, one already drawn has its marks cleared, and keyboard
  // selection moves off its shots to the active cave's; a newly drawn one starts with no shot
  // selected.
  survey::TReseau* r = Noyau().Reseau();
  if (!r) return;
  std::vector<std::pair<survey::TCavite*, bool>> avant;
  for (survey::TCavite* c : r->Cavites) avant.emplace_back(c, c->Adessiner);
  if (!views::TChoixCavDlg::Execute(*r, this)) return;
  for (auto [c, etaitDessinee] : avant) {
    if (!c->Adessiner || c->EstSurface) continue;
    if (etaitDessinee) {
      c->DemarqueVisees();
      views::TNoyauVisuGraphique& n = Noyau();
      if (n.ListeDeViseesRecherche == &c->Visees && r->LaCaviteActive)
        n.ListeDeViseesRecherche = &r->LaCaviteActive->Visees;
    } else {
      c->Visees.DeSelectToutesVisees();
    }
  }
  Noyau().UneVSelectee = ViseeMarquee();
  Noyau().RedessinCavitesDessinees();
  Noyau().GenereLignesViseesSelectees(odPtLever);
  MajValidation();
}

void TFicheSelectCavitesCoupe::EffaceToutesCavBtnClick() {
  // The selections of every cave in the network are cleared, not only those of the drawn caves,
  // before the section's own clearing.
  if (survey::TReseau* r = Noyau().Reseau())
    for (survey::TCavite* c : r->Cavites) c->Visees.DeSelectToutesVisees();
  EffaceSelection();
  EffaceToutesCavBtn->setEnabled(false);
}

void TFicheSelectCavitesCoupe::SelectToutesCavBtnClick() {
  // Only the drawn caves are selected whole; SelectionTotale then refits the direction.
  for (survey::TCavite* c : CavitesCoupe()) c->Visees.SelectToutesVisees();
  SelectionTotale();
  EffaceToutesCavBtn->setEnabled(true);
}

void TFicheSelectCavitesCoupe::AideBtnClick() {
  // The help is kept at the drawing's top right corner, and eventFilter calls this again on each
  // resize while it is visible.
  AideMemo->move(BaseDessin->width() - AideMemo->width(), 0);
  AideMemo->setVisible(AideBtn->isChecked());
  AideMemo->raise();
}

bool TFicheSelectCavitesCoupe::eventFilter(QObject* objet, QEvent* e) {
  if (objet == BaseDessin && e->type() == QEvent::Resize && AideMemo && AideMemo->isVisible()) AideBtnClick();
  return TFicheSelectViseesCoupe::eventFilter(objet, e);
}

void InstalleSelectionCavitesCoupe() {
  // This is the editor's hook for choosing a section's shots. It builds the window and returns
  // true only when the window closes with Accepted.
  ContexteEditorWindows().SelectionCavitesCoupe = [](const survey::TReseauTenu& reseau,
                                                     drawing::TDonneesCoupeLong& coupe, QWidget* parent) {
    auto f = TFicheSelectCavitesCoupe::Nouvelle(reseau, coupe, parent);
    return f->Execute() == QDialog::Accepted;
  };
}

}  // namespace editor
