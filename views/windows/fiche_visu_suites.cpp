/*
 * Adds to the cave graphic window a row of six continuation-kind boxes and four buttons, and draws
 * a continuation marker on the scratch layer for every station that MarquesSuites picks for the
 * checked kinds. The model passes its type, build, rebuild and mouse hooks to the window, which
 * first calls the plain cave view's own version and then redraws the markers. A Ctrl left press
 * arms SaisirSuite, and the next click turns the clicked drawing point into a ground point and
 * edits the nearest station through the EditeSuitesPoint port. TVisuSuitesDlg builds the report,
 * writes it to a file when it has file content, and prints its lines.
 */
#include "views/windows/fiche_visu_suites.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>

#include "drawing/contexte_dessin.h"
#include "drawing/point_compo.h"
#include "survey/contexte_document.h"
#include "survey/contexte_survey.h"
#include "survey/fichier_reseau.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "views/contexte_views.h"
#include "views/ports_vues.h"
#include "views/windows/boutons_outils.h"

namespace views {

using enum drawing::TypeObjetDessin;

namespace {

// The pick radius of the edit's click, in metres.
constexpr double RayonSuite = 2.0;

// Adds a focusless push button to the row; an empty aide leaves it without a tooltip.
QPushButton* BoutonSuites(QWidget* parent, QHBoxLayout* ligne, const char* nom, const char* texte, const char* aide = "") {
  auto* b = new QPushButton(QString::fromUtf8(texte), parent);
  b->setObjectName(nom);
  if (*aide) b->setToolTip(QString::fromUtf8(aide));
  b->setFocusPolicy(Qt::NoFocus);
  ligne->addWidget(b);
  return b;
}

}  // namespace

TFicheVisuSuites::TFicheVisuSuites(survey::TReseauTenu reseau, QWidget* parent)
    : TFicheVisuGraphique(parent, std::make_unique<Modele>(*this, std::move(reseau))) {
  setObjectName("FicheVisuSuites");
  setWindowTitle(QString::fromUtf8("Visualisation des suites possibles"));
  auto* panneau = new QWidget(this);
  panneau->setObjectName("PanelSuites");
  auto* ligne = new QHBoxLayout(panneau);
  // Both arrays are sized by NombreSuitesPossibles, so entry i names and labels BoitesSuites[i].
  static constexpr std::array<const char*, survey::NombreSuitesPossibles> noms{
      "RienBox", "DesobBox", "PuitsBox", "EscaladBox", "PlongeeBox", "AutreBox"};
  static constexpr std::array<const char*, survey::NombreSuitesPossibles> textes{
      "Arrêt sur rien", "Désob", "Puits", "Escalade", "Siphon", "Autre"};
  for (size_t i = 0; i < BoitesSuites.size(); ++i) {
    auto* c = new QCheckBox(QString::fromUtf8(textes[i]), panneau);
    c->setObjectName(noms[i]);
    c->setFocusPolicy(Qt::NoFocus);
    // Checked before the toggled signal is connected, so building the row calls no ChangeSuites;
    // this matches SuitesSelectes.fill(true) below.
    c->setChecked(true);
    ligne->addWidget(c);
    BoitesSuites[i] = c;
    connect(c, &QCheckBox::toggled, this, [this] { ChangeSuites(); });
  }
  TousBtn = BoutonSuites(panneau, ligne, "TousBtn", "Tous");
  AucunBtn = BoutonSuites(panneau, ligne, "AucunBtn", "Aucun");
  ligne->addSpacing(20);
  VisuListeContin = BoutonSuites(panneau, ligne, "VisuListeContin", "Etat", "Génère un état des continuations possibles");
  SauveBtn = BoutonSuites(panneau, ligne, "SauveBtn", "Enregistrer", "Enregistre le fichier");
  ligne->addStretch();
  if (auto* cadre = qobject_cast<QVBoxLayout*>(CadreDessin->layout())) cadre->insertWidget(0, panneau);
  SuitesSelectes.fill(true);
  // Enabled only when the document was already modified before the window opened.
  SauveBtn->setEnabled(survey::ContexteSurvey().Document.DocumentModifie);
  RelieBouton(*this, TousBtn, [this] { TousBtnClick(); });
  RelieBouton(*this, AucunBtn, [this] { AucunBtnClick(); });
  RelieBouton(*this, VisuListeContin, [this] { VisuListeContinClick(); });
  RelieBouton(*this, SauveBtn, [this] { SauveBtnClick(); });
}

TFicheVisuSuites::~TFicheVisuSuites() = default;

int TFicheVisuSuites::iTypeFiche() {
  // Sets the model's default display on each call as well as answering the code.
  Noyau().AffichageDefaut = AffichageDefautCode(cfVisuSuites);
  return cfVisuSuites;
}

void TFicheVisuSuites::InitDessin() {
  // Emplaced only on the first call, so building the view again keeps the first guard.
  if (!typeDessin_) typeDessin_.emplace(foundation::TTypeDeDessin::tddPlani);
  // The qualified call reaches the cave view's own behaviour; an unqualified one would go back
  // through Modele into this method without end.
  Noyau().TNoyauVisuGraphique::InitDessin();
}

void TFicheVisuSuites::Initialise() {
  Noyau().TNoyauVisuGraphique::Initialise();
  AfficheSuites();
}

void TFicheVisuSuites::ReGenereDessin() {
  Noyau().TNoyauVisuGraphique::ReGenereDessin();
  AfficheSuites();
}

void TFicheVisuSuites::AfficheSuites() {
  // Cleared first so that each call leaves exactly one set of markers.
  Noyau().EffaceCalque(odBrouillon);
  if (const survey::TReseau* r = Noyau().Reseau())
    for (const TMarqueSuite& m : MarquesSuites(*r, SuitesSelectes)) {
      Noyau().AjouteObjetDessin(odBrouillon, std::make_unique<drawing::TPointSuite>(
                                                 foundation::XYVersDessin(m.Point->X, m.Point->Y), m.Ouverte));
    }
  Noyau().RendAffichable(EnsembleTypes({odBrouillon}));
  // Redraws only once the paint box has its lasting size.
  if (Noyau().BoiteDimensionnee()) Noyau().RedessineVue();
}

void TFicheVisuSuites::ChangeSuites() {
  // Every box is read again, not just the toggled one.
  for (size_t i = 0; i < BoitesSuites.size(); ++i) SuitesSelectes[i] = BoitesSuites[i]->isChecked();
  if (FaireMaj) AfficheSuites();
}

void TFicheVisuSuites::CocheTout(bool coche) {
  // With FaireMaj off, the up to six toggled signals redraw nothing; the single ChangeSuites
  // afterwards redraws once, for example with all six kinds false after Aucun.
  FaireMaj = false;
  for (QCheckBox* c : BoitesSuites) c->setChecked(coche);
  FaireMaj = true;
  ChangeSuites();
}

void TFicheVisuSuites::TousBtnClick() { CocheTout(true); }

void TFicheVisuSuites::AucunBtnClick() { CocheTout(false); }

void TFicheVisuSuites::BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) {
  Noyau().TNoyauVisuGraphique::BaseDessinMouseDown(b, t, x, y);
  // The cave view handles the press first; the edit is not armed while the ruler is active.
  if (b == Bouton::Gauche && t.Ctrl && !Noyau().RegleActive) SaisirSuite = true;
}

void TFicheVisuSuites::BaseDessinClick() {
  Noyau().TNoyauVisuGraphique::BaseDessinClick();
  if (!SaisirSuite) return;
  // Disarmed before the edit, so one Ctrl press gives one edit.
  SaisirSuite = false;
  foundation::TPointTopo sol;
  foundation::DessinVersPtTopo(Noyau().DerPointClique, sol);
  EditeSuite(sol);
}

bool TFicheVisuSuites::EditeSuite(const foundation::TPointTopo& sol) {
  const auto& edite = ContexteViews().Ports.EditeSuitesPoint;
  survey::TPointSpeleo* s = nullptr;
  {
    // The braces limit the 2 m guard on sensibilita to the nearest-station search.
    drawing::GardeValeur<double> rayon(Noyau().sensibilita, RayonSuite);
    s = Noyau().CherchePointProche(sol);
  }
  // No station within reach, or no port to edit with: nothing changes.
  if (!s || !edite) return false;
  // The trip is null for a station without an arriving shot.
  const survey::TLever* lever = s->ViseeAvant ? s->ViseeAvant->LeLever : nullptr;
  // A cancelled edit leaves the markers, the document and SauveBtn untouched.
  if (!edite(*s, lever, survey::NomGalerieDuPoint(s))) return false;
  AfficheSuites();
  survey::ContexteSurvey().Document.DocumentModifie = true;
  SauveBtn->setEnabled(true);
  return true;
}

void TFicheVisuSuites::SauveBtnClick() {
  // A failed or cancelled save keeps the document modified and the button enabled.
  if (!survey::EnregistreReseauSous()) return;
  survey::ContexteSurvey().Document.DocumentModifie = false;
  SauveBtn->setEnabled(false);
}

void TFicheVisuSuites::VisuListeContinClick() {
  const survey::TReseau* r = Noyau().Reseau();
  if (!r) return;
  TVisuSuitesDlg dlg(*r, this);
  // The report uses the same scripted print dialog as this window.
  dlg.DialogueImpressionScripte = DialogueImpressionScripte;
  dlg.exec();
}

// --- The report ------------------------------------------------------------------------------

TVisuSuitesDlg::TVisuSuitesDlg(const survey::TReseau& reseau, QWidget* parent) : QDialog(parent) {
  setObjectName("VisuSuitesDlg");
  setWindowTitle(QString::fromUtf8("Etat des suites possibles"));
  auto* disposition = new QVBoxLayout(this);
  Memo = new QTextEdit(this);
  Memo->setObjectName("Memo");
  Memo->setReadOnly(true);
  Memo->setLineWrapMode(QTextEdit::NoWrap);
  Memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  disposition->addWidget(Memo);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  ImprimeBtn = new QPushButton(QString::fromUtf8("Imprimer"), this);
  ImprimeBtn->setObjectName("ImprimeBtn");
  boutons->addWidget(ImprimeBtn);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  boutons->addWidget(OKBtn);
  disposition->addLayout(boutons);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(ImprimeBtn, &QPushButton::clicked, this, [this] { ImprimeBtnClick(); });
  resize(700, 560);

  // The file is written only when the report has file content; FichierEcrit stays empty when
  // writing fails.
  Etat = EtatSuites(reseau);
  if (!Etat.Fichier.empty()) {
    const std::string chemin = CheminEtatSuites(reseau);
    if (EcritEtatSuites(chemin, Etat.Fichier)) FichierEcrit = chemin;
  }
  QString texte;
  // Every report line, the last one included, ends with a newline in the memo.
  for (const std::string& l : Etat.Lignes) texte += QString::fromStdString(l) + QLatin1Char('\n');
  Memo->setPlainText(texte);
}

TVisuSuitesDlg::~TVisuSuitesDlg() = default;

bool TVisuSuitesDlg::ImprimeBtnClick() {
  // imprimante_ starts null, and ImprimeLignes then sets it to the first listed printer; a printer
  // chosen in the dialog is kept for the next print.
  return ImprimeLignes(this, windowTitle().toStdString(), Etat.Lignes, imprimante_, DialogueImpressionScripte);
}

}  // namespace views
