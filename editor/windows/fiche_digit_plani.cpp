#include "editor/windows/fiche_digit_plani.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <optional>

#include "drawing/contexte_motifs.h"
#include "drawing/dessin_ligne.h"
#include "drawing/point_compo.h"
#include "editor/digitalisation.h"
#include "foundation/chaines.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "platform/qt/conversions_qt.h"
#include "survey/calage_digit.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/galerie.h"
#include "survey/lever.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"

namespace editor {

using enum drawing::TypeObjetDessin;
using platform::qt::Q;
using T = TTypeDeSaisieDigit;

namespace {

survey::TReseau* Reseau() { return survey::ContexteSurvey().Document.ReseauCourant; }

survey::TCavite* CaviteActive() {
  survey::TReseau* r = Reseau();
  return r ? r->LaCaviteActive : nullptr;
}

}  // namespace

TFicheDigitPlani::TFicheDigitPlani(QWidget* parent, survey::TCalageDigit& VCalageDigit)
    : TFicheDigitaliser(parent, VCalageDigit) {
  setObjectName("FicheDigitPlani");
  setWindowTitle(Q("Numérisation planimétrique d'une topo scannée"));
  CreeGalBtn = NouveauBouton("CreeGalBtn", "Créer une nouvelle galerie", "G", false);
  auto* labelNum = new QLabel(Q("N° Suivant :"), PanelCommandes);
  PanelCommandes->layout()->addWidget(labelNum);
  NumSuivantEdit = new QLineEdit(PanelCommandes);
  NumSuivantEdit->setObjectName("NumSuivantEdit");
  NumSuivantEdit->setReadOnly(true);
  NumSuivantEdit->setFocusPolicy(Qt::NoFocus);
  NumSuivantEdit->installEventFilter(this);
  labelNum->setBuddy(NumSuivantEdit);
  PanelCommandes->layout()->addWidget(NumSuivantEdit);
  NouvelleLigneBtn = NouveauBouton("NouvelleLigneBtn", "créer une nouvelle ligne", "Ligne", true);
  LabelGal = new QLabel(PanelCommandes);
  LabelGal->setObjectName("LabelGal");
  PanelCommandes->layout()->addWidget(LabelGal);
  // The altitude adjustment's buttons wait for their work.
  AjusteZaBtn = NouveauBouton("AjusteZaBtn", "Ajustement altimétrique (altitudes absolues)", "Za", true);
  AjusteZrBtn = NouveauBouton("AjusteZrBtn", "Ajustement altimétrique (altitudes relatives)", "Zr", true);
  AjusteZaBtn->setEnabled(false);
  AjusteZrBtn->setEnabled(false);
  connect(NouvelleLigneBtn, &QToolButton::clicked, this, [this] {
    Protege([this] { TypeSaisieClick(NouvelleLigneBtn); });
    DessinActif();
  });
  connect(CreeGalBtn, &QToolButton::clicked, this, [this] {
    Protege([this] { CreeGalBtnClick(); });
    DessinActif();
  });
}

TFicheDigitPlani::~TFicheDigitPlani() = default;

bool TFicheDigitPlani::eventFilter(QObject* objet, QEvent* e) {
  if (objet == NumSuivantEdit && e->type() == QEvent::MouseButtonPress) {
    Protege([this] { NumSuivantEditClick(); });
    return true;
  }
  return TFicheDigitaliser::eventFilter(objet, e);
}

void TFicheDigitPlani::FormCreate() {
  foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  // Registered before the image is placed: the new-line mode is pressed then.
  AjouteBtnDigit(NouvelleLigneBtn, T::tsdDebutLigne, "digitalisez le point initial de la nouvelle polyligne");
  LigneSauvee = true;
  NouvelleGalCree = false;
  TFicheDigitaliser::FormCreate();
  majBoutons();
}

void TFicheDigitPlani::InitFicheDigit() { TypeSaisieClick(NouvelleLigneBtn); }

void TFicheDigitPlani::majBoutons() {
  TFicheDigitaliser::majBoutons();
  NouvelleLigneBtn->setEnabled(ImageCalee());
  CreeGalBtn->setEnabled(ImageCalee());
}

void TFicheDigitPlani::SelectStation() {
  TFicheDigitaliser::SelectStation();
  if (ClickOk && TypeDeSaisieDigit == T::tsdDebutLigne) DebutLigne();
}

void TFicheDigitPlani::CreePointDigitalise() {
  if (TypeDeSaisieDigit == T::tsdCreePoint) AjoutePointLigne();
  TFicheDigitaliser::CreePointDigitalise();
}

void TFicheDigitPlani::CreeGalBtnClick() {
  const std::optional<std::string> nom =
      platform::Dialogs::Current().Prompt("Saisie du nom de la galerie", "Nom de la galerie : ", NomGalerieTmp);
  if (!nom) return;
  NomGalerieTmp = *nom;
  TypeSaisieClick(NouvelleLigneBtn);
  NouvelleGalCree = true;
}

void TFicheDigitPlani::NumSuivantEditClick() {
  const std::optional<std::string> numero =
      platform::Dialogs::Current().Prompt("Saisie du Numéro", "Nouveau numéro : ", NumPtTmp);
  if (!numero) return;
  NumPtTmp = *numero;
  NumSuivantEdit->setText(QString::fromStdString(NumPtTmp));
}

void TFicheDigitPlani::AbandonActionsEnCours() {
  if (!LigneSauvee) {
    SauveLigne();
    NouvelleGalCree = false;
  }
  TFicheDigitaliser::AbandonActionsEnCours();
}

void TFicheDigitPlani::SupprDerPtBtnClick() {
  if (TypeDeSaisieDigit == T::tsdCreePoint && NouvelleLigneDigit && NouvelleLigneDigit->NombrePoints() > 1) {
    NouvelleLigneDigit->PointsList.pop_back();
    const drawing::TPointDeBase& dernier = NouvelleLigneDigit->PointsList.back();
    InitFilAlaPatte(dernier.XLoc, dernier.YLoc);
    SupprDerPtBtn->setEnabled(NouvelleLigneDigit->NombrePoints() > 1);
  }
  TFicheDigitaliser::SupprDerPtBtnClick();
}

void TFicheDigitPlani::FormClose() {
  SauveLigne();
  TFicheDigitaliser::FormClose();
}

// --- Lines ------------------------------------------------------------------------------------------

void TFicheDigitPlani::DebutLigne() {
  survey::TPointSpeleo* S = PointDeRattach;
  if (!S) return;
  // Every button released: an open line is saved first.
  TypeSaisieClick(nullptr);
  DerPointClique = foundation::XYVersDessin(S->X, S->Y);
  auto ligne = std::make_unique<drawing::TDessinLigne>(&drawing::Motifs().TraitDigitGris, S);
  ligne->CreationEnCours = true;
  ligne->CodeAffichage = odPtLever;
  NouvelleLigneDigit = static_cast<drawing::TDessinLigne*>(AjouteObjetDessin(odPtLever, std::move(ligne)));
  ObjetEnCours = true;
  TraceEnCours = true;
  LigneSauvee = false;
  LeverEnCours = survey::LeverParDefaut();
  DebDesign = LeCalque(odCompos).NombreObjets();
  NumPtTmp = NumeroDebutLigne(*S);
  if (S->ViseeAvant) {
    if (survey::TCavite* c = CaviteActive(); c && S->GalduPt) c->LaGalerieActive = S->GalduPt;
    if (!NouvelleGalCree && S->GalduPt) NomGalerieTmp = S->GalduPt->NomGalerie;
  } else {
    // Without an arriving shot the line starts twice on S: its first new
    // station lies on S, tied by a shot of no length.
    AjoutePointLigne();
  }
  TypeDeSaisieDigit = T::tsdCreePoint;
  AjoutePointLigne();
}

void TFicheDigitPlani::AjoutePointLigne() {
  if (!NouvelleLigneDigit) return;
  const foundation::TPoint p = DerPointClique;
  NouvelleLigneDigit->AjoutePoint(p);
  InitFilAlaPatte(p.X, p.Y);
  foundation::TPointTopo sol;
  foundation::DessinVersPtTopo(p, sol);
  const bool premier = NouvelleLigneDigit->NombrePoints() == 1;
  if (premier) LabelGal->setText(QString::fromStdString(NomGalerieTmp));
  AjouteObjetDessin(odCompos, std::make_unique<drawing::TPointDesign>(sol.X, sol.Y, premier ? "" : NumPtTmp));
  NumPtTmp = foundation::IncrementeNom(NumPtTmp, true);
  RedessineVue();
  NumSuivantEdit->setText(QString::fromStdString(NumPtTmp));
  SupprDerPtBtn->setEnabled(NouvelleLigneDigit->NombrePoints() > 1);
}

void TFicheDigitPlani::SauveLigne() {
  if (LigneSauvee) return;
  drawing::TDessinLigne* ligne = NouvelleLigneDigit;
  NouvelleLigneDigit = nullptr;
  ObjetEnCours = false;
  TraceEnCours = false;
  FilAlaPatteOff();
  LigneSauvee = true;
  NumSuivantEdit->clear();
  SupprDerPtBtn->setEnabled(false);
  if (!ligne) return;
  ligne->CreationEnCours = false;
  survey::TCavite* c = CaviteActive();
  survey::TReseau* r = Reseau();
  auto* S = static_cast<survey::TPointSpeleo*>(ligne->ObjetDonnees);
  if (!c || !r || !S || ligne->NombrePoints() < 2) {
    NouvelleGalCree = false;
    return;
  }
  TLigneDigit l;
  l.Depart = S;
  for (const drawing::TPointDeBase& p : ligne->PointsList) l.Points.push_back(p.PointLoc());
  // The names are the labels of the line's markers, after the first one's.
  drawing::TCalque& compos = LeCalque(odCompos);
  for (int i = DebDesign + 1; i < compos.NombreObjets(); ++i)
    if (const auto* d = dynamic_cast<const drawing::TPointDesign*>(compos.UnObjetDessin(i))) l.Noms.push_back(d->design);
  CreeViseesLigne(*c, l, NomGalerieTmp, NouvelleGalCree, LeverEnCours);
  NouvelleGalCree = false;
  survey::ContexteSurvey().Document.DocumentModifie = true;
  // The view does not move: its extents are kept over the computation.
  auto& v = foundation::ContexteFoundation().Vue;
  const double xmax = v.Xmax, ymax = v.Ymax, xmin = v.Xmin, ymin = v.Ymin;
  c->ReGenereListePoints(false);
  r->CalculeReseau();
  v.Xmax = xmax;
  v.Ymax = ymax;
  v.Xmin = xmin;
  v.Ymin = ymin;
}

}  // namespace editor
