/*
 * Builds the dialogs that create, edit and view adjustments tying a cave station to a chosen
 * surface point. TCompensDlg is prepared by Init for a new adjustment, by InitRectif for an
 * existing one, or by InitVisu for a read-only view. It shows the X, Y, Z and plan gaps between
 * the station and the selected surface point. On accept it either updates the edited adjustment or
 * adds a new one to the network. TChoixCompensDlg lists the network's adjustments, opens
 * TCompensDlg on a double-click, and deletes the current row on Delete. Both read the document's
 * RectifEnCours flag to choose between editing and viewing, and mark the document modified when
 * they change something.
 */
#include "app/reseau/compens_dlg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "platform/dialogs.h"
#include "platform/qt/boutons_dialogue.h"
#include "survey/cavite.h"
#include "survey/compens.h"
#include "survey/contexte_document.h"
#include "survey/galerie.h"
#include "survey/liste_points.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "views/cadres/cadres_projection.h"
#include "survey/contexte_survey.h"

namespace app {

using views::TGroupeRadio;

using foundation::IdMsg;
using foundation::Msg;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString M(IdMsg id) { return Q(Msg(id)); }

// A real as the dialogs show it: fixed width 20 with the given decimals, trimmed.
std::string Fixe(double x, int decimales) { return foundation::OteBlancs(foundation::ReelEnStrFixe(x, 20, decimales)); }

// Puts the network's active cave back when the preparation ends, also on an exception.
class GardeCaviteActive {
 public:
  // A null cave leaves the active cave as it is, but the pointer saved here is still written back
  // by the destructor.
  GardeCaviteActive(survey::TReseau& r, survey::TCavite* c) : r_(r), sauve_(r.LaCaviteActive) {
    if (c) r.LaCaviteActive = c;
  }
  ~GardeCaviteActive() { r_.LaCaviteActive = sauve_; }
  GardeCaviteActive(const GardeCaviteActive&) = delete;
  GardeCaviteActive& operator=(const GardeCaviteActive&) = delete;

 private:
  survey::TReseau& r_;
  // The cave that was active when the guard was built; the destructor restores it.
  survey::TCavite* sauve_;
};

// Read-only value label found by its object name, with a minimum width of 100.
QLabel* Valeur(QWidget* parent, const char* nom) {
  auto* l = new QLabel(parent);
  l->setObjectName(nom);
  l->setMinimumWidth(100);
  return l;
}

}  // namespace

// A surface point shows the surface message followed by its designation. Any other point shows its
// designation and gallery name joined by " / ". A null point gives an empty string.
std::string NomPointCompens(const survey::TPointSpeleo* p) {
  if (!p) return {};
  if (p->EstPointSurface()) return Msg(IdMsg::AppCompensSurface) + p->DesignPTopo;
  return p->DesignPTopo + " / " + survey::NomGalerieDuPoint(p);
}

// Any code other than the three known types gives an empty string, which shows as a blank cell in
// the adjustment list.
std::string NomTypeCompensation(int type) {
  switch (type) {
    case survey::CompensPlani: return Msg(IdMsg::AppCompensPlanimetrie);
    case survey::CompensAlti: return Msg(IdMsg::AppCompensAltimetrie);
    case survey::CompensPlaniAlti: return Msg(IdMsg::AppCompensPlaniAlti);
    default: return {};
  }
}

// --- Adjustment -------------------------------------------------------------------------------

TCompensDlg::TCompensDlg(survey::TReseau& reseau, QWidget* parent) : QDialog(parent), reseau_(reseau) {
  setObjectName("CompensDlg");
  setWindowTitle(M(IdMsg::AppCompensCreation));
  auto* haut = new QVBoxLayout(this);

  auto* groupeCavite = new QGroupBox(M(IdMsg::AppCompensPointCavite), this);
  groupeCavite->setObjectName("GroupeCavite");
  auto* fc = new QFormLayout(groupeCavite);
  LabelCavite = Valeur(groupeCavite, "LabelCavite");
  LabelNomPoint = Valeur(groupeCavite, "LabelNomPoint");
  LabelGalerie = Valeur(groupeCavite, "LabelGalerie");
  fc->addRow(LabelCavite);
  fc->addRow(M(IdMsg::AppCompensNomPoint), LabelNomPoint);
  fc->addRow(M(IdMsg::AppCompensGalerie), LabelGalerie);
  haut->addWidget(groupeCavite);

  auto* milieu = new QHBoxLayout;
  auto* groupeSurface = new QGroupBox(M(IdMsg::AppCompensPointSurface), this);
  groupeSurface->setObjectName("GroupeSurface");
  auto* ls = new QVBoxLayout(groupeSurface);
  ListePointsSurface = new QListWidget(groupeSurface);
  ListePointsSurface->setObjectName("ListePointsSurface");
  ls->addWidget(ListePointsSurface);
  milieu->addWidget(groupeSurface, 1);

  auto* groupeEcarts = new QGroupBox(M(IdMsg::AppCompensEcarts), this);
  groupeEcarts->setObjectName("GroupeEcarts");
  auto* fe = new QFormLayout(groupeEcarts);
  EcartX = Valeur(groupeEcarts, "EcartX");
  EcartY = Valeur(groupeEcarts, "EcartY");
  EcartZ = Valeur(groupeEcarts, "EcartZ");
  EcartLh = Valeur(groupeEcarts, "EcartLh");
  fe->addRow(M(IdMsg::AppCompensEnX), EcartX);
  fe->addRow(M(IdMsg::AppCompensEnY), EcartY);
  fe->addRow(M(IdMsg::AppCompensEnZ), EcartZ);
  fe->addRow(M(IdMsg::AppCompensEnLh), EcartLh);
  milieu->addWidget(groupeEcarts);
  haut->addLayout(milieu);

  // The code uses the item index directly as the type code: FixeItemIndex receives a type code,
  // and accept stores ItemIndex as the type. The labels must therefore stay in this order.
  // Plani-alti is the default.
  TypeCompensRdg = new TGroupeRadio(M(IdMsg::AppCompensTypeCompens),
                                    {Msg(IdMsg::AppCompensPlanimetrie), Msg(IdMsg::AppCompensAltimetrie),
                                     Msg(IdMsg::AppCompensPlaniAlti)},
                                    3, this);
  TypeCompensRdg->setObjectName("TypeCompensRdg");
  for (int i = 0; i < TypeCompensRdg->Nombre(); ++i)
    TypeCompensRdg->Item(i)->setObjectName(QStringLiteral("TypeCompensRdg") + QString::number(i));
  TypeCompensRdg->FixeItemIndex(survey::CompensPlaniAlti);
  haut->addWidget(TypeCompensRdg);

  GroupePlani = new QGroupBox(M(IdMsg::AppCompensCorrectionsPlani), this);
  GroupePlani->setObjectName("GroupePlani");
  auto* fp = new QFormLayout(GroupePlani);
  CorrLongueur = Valeur(GroupePlani, "CorrLongueur");
  CorrDirection = Valeur(GroupePlani, "CorrDirection");
  fp->addRow(M(IdMsg::AppCompensEnLongueur), CorrLongueur);
  fp->addRow(M(IdMsg::AppCompensEnDirection), CorrDirection);
  // Both correction groups stay hidden unless InitVisu shows them according to the adjustment's
  // type.
  GroupePlani->hide();
  haut->addWidget(GroupePlani);
  GroupeAlti = new QGroupBox(M(IdMsg::AppCompensCorrectionAlti), this);
  GroupeAlti->setObjectName("GroupeAlti");
  auto* fa = new QFormLayout(GroupeAlti);
  CorrHauteur = Valeur(GroupeAlti, "CorrHauteur");
  fa->addRow(M(IdMsg::AppCompensEnHauteur), CorrHauteur);
  GroupeAlti->hide();
  haut->addWidget(GroupeAlti);

  // InitVisu later uses OKBtn and AnnulerBtn to turn the dialog into a view-only window.
  haut->addLayout(platform::qt::BoutonsOKAnnuler(this, OKBtn, &AnnulerBtn));
  // Every change of the surface selection recomputes the gaps shown.
  connect(ListePointsSurface, &QListWidget::currentRowChanged, this, [this](int) { AfficheEcarts(); });
}

void TCompensDlg::Init(survey::TCavite* cavite, survey::TPointSpeleo* station) {
  // The network is computed first so that the station coordinates copied into Xp, Yp and Zp are
  // current. A null station uses the origin 0, 0, 0 and leaves the point labels empty.
  reseau_.CalculeReseau();
  PtCavit = station;
  LabelCavite->setText(cavite ? Q(cavite->NomCavite) : QString());
  LabelNomPoint->setText(station ? Q(station->DesignPTopo) : QString());
  LabelGalerie->setText(Q(survey::NomGalerieDuPoint(station)));
  Xp = station ? station->X : 0;
  Yp = station ? station->Y : 0;
  Zp = station ? station->Z : 0;
  // The surface points in the network's order; the nearest in plan is
  // selected, the later one among equally near points.
  const QSignalBlocker bloque(ListePointsSurface);
  ListePointsSurface->clear();
  points_.clear();
  int proche = -1;
  long double meilleure = 0;
  if (const survey::TListedePoints* surface = reseau_.LesPointsSurface())
    for (survey::TPointSpeleo* p : *surface) {
      ListePointsSurface->addItem(Q(p->DesignPTopo));
      points_.push_back(p);
      const long double dx = p->X - Xp, dy = p->Y - Yp;
      // Squared plan distances are compared, so no square root is needed. For example, with the
      // station at the origin, points at (3,4) and then (4,3) both give 25, and the `<=` keeps the
      // second.
      const long double d = dx * dx + dy * dy;
      if (proche < 0 || d <= meilleure) {
        proche = static_cast<int>(points_.size()) - 1;
        meilleure = d;
      }
    }
  // With no surface points, proche stays -1. Setting row -1 selects nothing, so AfficheEcarts
  // clears the gaps.
  ListePointsSurface->setCurrentRow(proche);
  AfficheEcarts();
}

void TCompensDlg::InitRectif(survey::TCompens* ACompens) {
  setWindowTitle(M(IdMsg::AppCompensModification));
  // CompensRectif is stored even when null. A null adjustment then returns with the dialog left
  // unfilled, and accept treats it as a creation.
  CompensRectif = ACompens;
  if (!ACompens) return;
  {
    // The guard makes the adjustment's cave active only for this block. Init therefore reads that
    // cave through LaCaviteActive, or the previous active cave when TheCavite gives null. The
    // previous cave is restored when the block ends.
    GardeCaviteActive garde(reseau_, ACompens->TheCavite());
    Init(reseau_.LaCaviteActive, ACompens->PtFin);
    const QSignalBlocker bloque(ListePointsSurface);
    // Selects the row holding the stored exact point. If that point is no longer in the list, the
    // nearest point chosen by Init stays selected.
    for (size_t i = 0; i < points_.size(); ++i)
      if (points_[i] == ACompens->PtJuste) ListePointsSurface->setCurrentRow(static_cast<int>(i));
    // The stored type replaces the plani-alti default.
    TypeCompensRdg->FixeItemIndex(ACompens->typeCompens);
  }
  // The gaps are refreshed here because the row change made under the blocker did not trigger
  // AfficheEcarts.
  AfficheEcarts();
}

void TCompensDlg::InitVisu(survey::TCompens* ACompens) {
  InitRectif(ACompens);
  visu_ = true;
  setWindowTitle(M(IdMsg::AppCompensVisualisation));
  if (ACompens) {
    const survey::TValeurCompens* v = ACompens->Valeur.get();
    // Without a computed value, the length coefficient is taken as 1 and the angle and height as
    // 0, so all three corrections read zero.
    const double coeffLong = v ? static_cast<double>(v->CoeffLong) : 1;
    const double angle = v ? static_cast<double>(v->CorrectAngle) : 0;
    const double haut = v ? static_cast<double>(v->CoeffHaut) : 0;
    GroupePlani->setVisible(ACompens->typeCompens != survey::CompensAlti);
    // The length coefficient is shown as millimetres per metre. For example, CoeffLong 1.0025
    // gives 0.0025 × 1000 = 2.50.
    CorrLongueur->setText(Q(Fixe((coeffLong - 1) * 1000, 2) + Msg(IdMsg::AppCompensMmParM)));
    // Radians are converted to grades with the factor 200/π. For example, 0.01 rad gives 0.63662.
    CorrDirection->setText(Q(Fixe(angle * 200 / std::numbers::pi, 5) + Msg(IdMsg::AppCompensGrades)));
    GroupeAlti->setVisible(ACompens->typeCompens != survey::CompensPlani);
    // CoeffHaut is already a deviation, so it is only scaled to millimetres per metre. For
    // example, 0.0012 gives 1.20.
    CorrHauteur->setText(Q(Fixe(haut * 1000, 2) + Msg(IdMsg::AppCompensMmParM)));
  }
  // Every child widget is disabled, and then only the cancel button is re-enabled, as the default
  // Close button, while OK is hidden.
  for (QWidget* w : findChildren<QWidget*>()) w->setEnabled(false);
  AnnulerBtn->setEnabled(true);
  AnnulerBtn->setText(M(IdMsg::AppCompensFermer));
  AnnulerBtn->setDefault(true);
  OKBtn->hide();
}

// points_ was filled in the same order as the list rows, so the current row indexes it directly.
// Row -1 or an out-of-range row gives null.
survey::TPointSpeleo* TCompensDlg::PointSurfaceChoisi() const {
  const int i = ListePointsSurface->currentRow();
  return i >= 0 && i < static_cast<int>(points_.size()) ? points_[static_cast<size_t>(i)] : nullptr;
}

// Each gap is the surface point minus the station, shown with one decimal. Lh is the plan
// distance: dx 3 and dy 4 give 5.0.
void TCompensDlg::AfficheEcarts() {
  const survey::TPointSpeleo* s = PointSurfaceChoisi();
  if (!s) {
    for (QLabel* l : {EcartX, EcartY, EcartZ, EcartLh}) l->clear();
    return;
  }
  const long double dx = s->X - Xp, dy = s->Y - Yp, dz = s->Z - Zp;
  EcartX->setText(Q(Fixe(static_cast<double>(dx), 1)));
  EcartY->setText(Q(Fixe(static_cast<double>(dy), 1)));
  EcartZ->setText(Q(Fixe(static_cast<double>(dz), 1)));
  EcartLh->setText(Q(Fixe(static_cast<double>(std::sqrt(dx * dx + dy * dy)), 1)));
}

void TCompensDlg::accept() {
  // In view mode, an accept only closes the dialog and changes no data.
  if (visu_) {
    QDialog::reject();
    return;
  }
  survey::TPointSpeleo* juste = PointSurfaceChoisi();
  // The dialog stays open after the warning so the user can pick a point.
  if (!juste) {
    // No adjustment without its exact point.
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning, Msg(IdMsg::AppCompensSansPointSurface));
    return;
  }
  // When no radio item is selected (-1), type 0 is used.
  const int type = std::max(TypeCompensRdg->ItemIndex(), 0);
  // The existing adjustment is edited only while editing is in progress and one was given.
  // Otherwise a new adjustment is created, which needs a station. Without PtCavit the dialog stays
  // open and nothing changes.
  if (survey::ContexteSurvey().Document.RectifEnCours && CompensRectif) {
    CompensRectif->PtJuste = juste;
    CompensRectif->typeCompens = static_cast<uint8_t>(type);
  } else {
    if (!PtCavit) return;
    auto a = std::make_unique<survey::TCompens>();
    a->PtFin = PtCavit;
    a->PtJuste = juste;
    a->typeCompens = static_cast<uint8_t>(type);
    // The new adjustment is moved into the network's list, which takes ownership of it.
    reseau_.Compensations.Add(std::move(a));
  }
  survey::ContexteSurvey().Document.DocumentModifie = true;
  QDialog::accept();
}

// Returns true only when the dialog was accepted, that is, after a surface point was chosen.
bool CreeCompensation(QWidget* owner, survey::TReseau& reseau, survey::TCavite* cavite, survey::TPointSpeleo* station) {
  TCompensDlg dlg(reseau, owner);
  dlg.Init(cavite, station);
  return dlg.exec() == QDialog::Accepted;
}

// --- Adjustment list --------------------------------------------------------------------------

TChoixCompensDlg::TChoixCompensDlg(survey::TReseau& reseau, QWidget* parent) : QDialog(parent), reseau_(reseau) {
  setObjectName("ChoixCompensDlg");
  // The title follows RectifEnCours as it stands when the dialog is built.
  setWindowTitle(M(survey::ContexteSurvey().Document.RectifEnCours ? IdMsg::AppCompensModification : IdMsg::AppCompensVisualisation));
  auto* haut = new QVBoxLayout(this);
  ListeCompens = new QTreeWidget(this);
  ListeCompens->setObjectName("ListeCompens");
  ListeCompens->setRootIsDecorated(false);
  ListeCompens->setUniformRowHeights(true);
  ListeCompens->setSelectionMode(QAbstractItemView::SingleSelection);
  ListeCompens->setHeaderLabels({M(IdMsg::AppCompensColCavite), M(IdMsg::AppCompensColDebut), M(IdMsg::AppCompensColFin),
                                 M(IdMsg::AppCompensColFixe), M(IdMsg::AppCompensColType)});
  ListeCompens->installEventFilter(this);
  haut->addWidget(ListeCompens);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  auto* ok = new QPushButton(M(IdMsg::AppCfgOK), this);
  ok->setObjectName("OKBtn");
  ok->setAutoDefault(false);
  boutons->addWidget(ok);
  haut->addLayout(boutons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(ListeCompens, &QTreeWidget::itemDoubleClicked, this, [this] { ListeDblClick(); });
  resize(720, 360);
  RemplitListe();
}

void TChoixCompensDlg::RemplitListe() {
  // The rows go before anything they show may be freed.
  ListeCompens->clear();
  lignes_.clear();
  QList<QTreeWidgetItem*> items;
  for (survey::TCompens* a : reseau_.Compensations) {
    // Null entries and entries with EstEntreeScnd set are skipped. A row number can therefore
    // differ from the position in Compensations, and lignes_ keeps the row-to-adjustment mapping.
    if (!a || a->EstEntreeScnd) continue;
    const survey::TCavite* c = a->TheCavite();
    auto* item = new QTreeWidgetItem;
    item->setText(0, c ? Q(c->NomCavite) : QString());
    item->setText(1, Q(NomPointCompens(a->PtDebut)));
    item->setText(2, a->PtFin ? Q(a->PtFin->DesignPTopo + " / " + survey::NomGalerieDuPoint(a->PtFin)) : QString());
    item->setText(3, a->PtJuste ? Q(a->PtJuste->DesignPTopo) : QString());
    item->setText(4, Q(NomTypeCompensation(a->typeCompens)));
    items << item;
    lignes_.push_back(a);
  }
  ListeCompens->addTopLevelItems(items);
  // An empty list is disabled. Otherwise the last row becomes current and takes the focus.
  ListeCompens->setEnabled(!items.isEmpty());
  if (items.isEmpty()) return;
  ListeCompens->setCurrentItem(items.back());
  ListeCompens->setFocus();
}

survey::TCompens* TChoixCompensDlg::CompensDeLigne(int ligne) const {
  // A row outside lignes_, including -1 from a missing item, gives null.
  return ligne >= 0 && ligne < static_cast<int>(lignes_.size()) ? lignes_[static_cast<size_t>(ligne)] : nullptr;
}

void TChoixCompensDlg::ListeDblClick() {
  QTreeWidgetItem* item = ListeCompens->currentItem();
  survey::TCompens* a = item ? CompensDeLigne(ListeCompens->indexOfTopLevelItem(item)) : nullptr;
  if (!a) return;
  // The network is computed before the dialog opens, so point coordinates are current. It is
  // computed again after the dialog closes, whether accepted or not.
  reseau_.CalculeReseau();
  TCompensDlg dlg(reseau_, this);
  if (survey::ContexteSurvey().Document.RectifEnCours)
    dlg.InitRectif(a);
  else
    dlg.InitVisu(a);
  // The rows are rebuilt only on accept. In view mode, accept rejects, so the list is left as it
  // is.
  if (dlg.exec() == QDialog::Accepted) RemplitListe();
  reseau_.CalculeReseau();
}

void TChoixCompensDlg::SupprimeCompens() {
  // Deletion is allowed only while editing is in progress. Otherwise Delete is still consumed but
  // does nothing.
  if (!survey::ContexteSurvey().Document.RectifEnCours) return;
  QTreeWidgetItem* item = ListeCompens->currentItem();
  survey::TCompens* a = item ? CompensDeLigne(ListeCompens->indexOfTopLevelItem(item)) : nullptr;
  if (!a) return;
  if (platform::Dialogs::Current().AskYesNo(Msg(IdMsg::AppCompensSupprimer)) != platform::Answer::Yes) return;
  // The position in Compensations is looked up because row numbers skip some entries.
  const int i = reseau_.Compensations.IndexOf(a);
  // The rows and lignes_ are emptied before SupprimeCompensation runs, so no row refers to the
  // removed adjustment.
  ListeCompens->clear();
  lignes_.clear();
  reseau_.SupprimeCompensation(i);
  survey::ContexteSurvey().Document.DocumentModifie = true;
  reseau_.CalculeReseau();
  RemplitListe();
}

bool TChoixCompensDlg::eventFilter(QObject* objet, QEvent* evenement) {
  // Delete on the list is consumed by returning true, so the tree never handles it. All other
  // events go to the base filter.
  if (objet == ListeCompens && evenement->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(evenement)->key() == Qt::Key_Delete) {
    SupprimeCompens();
    return true;
  }
  return QDialog::eventFilter(objet, evenement);
}

}  // namespace app
