/*
 * Builds the shot-entry dialog and carries one shot (TVisee) between its widgets and the survey
 * model. Init prepares a new shot with a fresh point the dialog owns until OK gives it to the
 * shot; Initrectif loads an existing shot for correction. Both end in InitCommune, which sets
 * every widget from cfSaisie while InitEnCours stops the change handlers writing back into
 * cfSaisie. Changing the shot type parks a normal shot's entries in normale_ and restores them
 * when normal is chosen again. On OK, done validates, and Transfere writes the shot and its
 * points, comparing EtatVisee snapshots to decide whether the document changed.
 */
#include "app/saisie/saisie_visee_dlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "app/commun/config_generale.h"
#include "app/saisie/choix_lever_dlg.h"
#include "app/saisie/liste_suite_obs_dlg.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "platform/dialogs.h"
#include "platform/qt/conversions_qt.h"
#include "platform/qt/windows1252_text.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/galerie.h"
#include "survey/lever.h"
#include "survey/observation.h"
#include "survey/point_speleo.h"
#include "survey/ports_survey.h"
#include "survey/rapport_calcul.h"
#include "survey/visee.h"
#include "app/commun/contexte_app.h"
#include "survey/contexte_survey.h"
#include "survey/textes_windows1252.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;
using platform::qt::SansRaccourci;
using survey::TPointSpeleo;
using survey::TVisee;

namespace {

// Reads the std::string as UTF-8 through QString::fromStdString.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Numbers typed with a sign (angles, heights) or without (lengths,
// dimensions, readings); the decimal key of a French keypad gives ','.
QValidator* Validateur(QObject* parent, bool signe, int entiers, int decimales) {
  QString motif = signe ? QStringLiteral("-?") : QString();
  // Example: Validateur(e, false, 3, 2) builds "\d{0,3}([.,]\d{0,2})?", which accepts "123,45" or
  // "7." but not "1234" or "-1".
  motif += QStringLiteral("\\d{0,%1}").arg(entiers);
  if (decimales > 0) motif += QStringLiteral("([.,]\\d{0,%1})?").arg(decimales);
  return new QRegularExpressionValidator(QRegularExpression(motif), parent);
}

// The number of a field: the stored value while the field shows it
// untouched, else the text with ',' read as '.'.
double Nombre(const QLineEdit* e) {
  return platform::qt::FieldNumber(e, [](const QString& texte) {
    std::string t = texte.toStdString();
    // A ',' becomes '.' before the text is cleaned and parsed, so "12,5" is passed on as "12.5".
    for (char& c : t)
      if (c == ',') c = '.';
    return foundation::TexteEnReel(foundation::NettoieNombre(t));
  });
}

QString Texte62(double x) {
  // Two decimals, padded on the left to six characters: 3.5 gives "  3.50".
  return Q(foundation::ReelEnTexteFixe(x, 2)).rightJustified(6, QLatin1Char(' '));
}

// A stored value shown with two decimals, given back whole while untouched.
void Montre(platform::qt::NumberEdit* e, double x) { e->ShowNumber(x, Texte62(x).trimmed()); }

QLineEdit* Edit(QWidget* parent, const char* nom) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(nom));
  return e;
}

platform::qt::NumberEdit* EditNombre(QWidget* parent, const char* nom) {
  auto* e = new platform::qt::NumberEdit(parent);
  e->setObjectName(QLatin1String(nom));
  return e;
}

// The comment lines of a memo: the stored lines while the memo shows them as
// they were shown (joined by blanks), else the memo's lines.
std::vector<std::string> LignesDuMemo(const QPlainTextEdit* memo, const survey::TLignesCommentaire& stockees) {
  const QString texte = memo->toPlainText();
  if (texte == Q(stockees.Texte())) return stockees.Lues();
  std::vector<std::string> lignes;
  // An empty memo gives no lines rather than the single empty line that split would return.
  if (!texte.isEmpty())
    for (const QString& l : texte.split(QLatin1Char('\n'))) lignes.push_back(l.toStdString());
  return lignes;
}

// What the dialog writes of a shot and of the points it names, the stored
// fields (the link to the previous station is rebuilt in memory): two
// readings are equal when an OK changed nothing.
struct EtatVisee {
  struct Point {
    // The point's address is part of the comparison, so pointing the shot at another point with
    // identical fields still counts as a change.
    const TPointSpeleo* Adresse = nullptr;
    std::string Nom;
    bool InvBords = false;
    double LargeurDR = 0, LargeurGA = 0, HauteurSup = 0, HauteurInf = 0;
    std::vector<std::string> Commentaire;
    bool operator==(const Point&) const = default;
  };
  double Az, pente, Long, LH, Deniv;
  uint8_t Typesaisie, Exclue;
  bool SaisieTopoFil, InvAz, InvP, EstHabi, RefPtStat;
  int32_t TopofilDeb, TopofilFin;
  const survey::TLever* LeLever;
  std::vector<std::string> CommentVisee;
  Point Station, Vise;
  // The defaulted comparison checks every member, the doubles by exact value, which is why
  // untouched number fields must give their stored value back whole.
  bool operator==(const EtatVisee&) const = default;
};

EtatVisee::Point RelevePoint(const TPointSpeleo* p) {
  EtatVisee::Point r;
  // A missing point gives a default Point with a null address, equal to any other missing point.
  if (!p) return r;
  r.Adresse = p;
  r.Nom = p->DesignPTopo;
  r.InvBords = p->InvBords;
  r.LargeurDR = p->LargeurDR;
  r.LargeurGA = p->LargeurGA;
  r.HauteurSup = p->HauteurSup;
  r.HauteurInf = p->HauteurInf;
  r.Commentaire = p->Commentaire.Lues();
  return r;
}

EtatVisee Releve(const TVisee& v) {
  return {.Az = v.Az,
          .pente = v.pente,
          .Long = v.Long,
          .LH = v.LH,
          .Deniv = v.Deniv,
          .Typesaisie = v.Typesaisie,
          .Exclue = v.Exclue,
          .SaisieTopoFil = v.SaisieTopoFil,
          .InvAz = v.InvAz,
          .InvP = v.InvP,
          .EstHabi = v.EstHabi,
          .RefPtStat = v.RefPtStat,
          .TopofilDeb = v.TopofilDeb,
          .TopofilFin = v.TopofilFin,
          .LeLever = v.LeLever,
          .CommentVisee = v.CommentVisee.Lues(),
          .Station = RelevePoint(v.PointStation),
          .Vise = RelevePoint(v.PointVise)};
}

QCheckBox* Case(QWidget* parent, IdMsg id, const char* nom) {
  auto* c = new QCheckBox(Q(Msg(id)), parent);
  c->setObjectName(QLatin1String(nom));
  return c;
}

QRadioButton* Radio(QWidget* parent, IdMsg id, const char* nom) {
  auto* r = new QRadioButton(Q(Msg(id)), parent);
  r->setObjectName(QLatin1String(nom));
  return r;
}

// Unit 1 names grades, 2 percent and any other value degrees, matching the "gr", "%" and "°"
// labels FixeMasques shows.
std::string NomUnite(int unite) {
  switch (unite) {
    case 1: return Msg(IdMsg::AppSaisieGrades);
    case 2: return Msg(IdMsg::AppSaisiePourcent);
    default: return Msg(IdMsg::AppSaisieDegres);
  }
}

// The name of the cave's active gallery, the one a shot joins without a new
// gallery.
QString GalerieCourante(const survey::TCavite& c) {
  return c.LaGalerieActive ? Q(c.LaGalerieActive->NomGalerie) : QString();
}

const survey::TLever& Lever(const survey::TLever* l) {
  // The last fallback lets callers always get a reference, even when no default trip exists.
  static const survey::TLever defaut;
  if (l) return *l;
  const survey::TLever* d = survey::LeverParDefaut();
  return d ? *d : defaut;
}

}  // namespace

TSaisieViseeDlg::TSaisieViseeDlg(survey::TCavite& cavite, QWidget* parent) : QDialog(parent), Cavite(cavite) {
  setObjectName(QStringLiteral("TSaisieViseeDlg"));
  setWindowTitle(Q(Msg(IdMsg::AppSaisieTitre)));
  setModal(true);
  auto* principal = new QVBoxLayout(this);

  // Shot type and exclusion.
  TypeViseeRdg = new QGroupBox(Q(Msg(IdMsg::AppSaisieTypeVisee)), this);
  TypeViseeRdg->setObjectName(QStringLiteral("TypeViseeRdg"));
  auto* lt = new QHBoxLayout(TypeViseeRdg);
  RbNormale = Radio(TypeViseeRdg, IdMsg::AppSaisieNormale, "RbNormale");
  RbRattachement = Radio(TypeViseeRdg, IdMsg::AppSaisieRattachement, "RbRattachement");
  RbHabillage = Radio(TypeViseeRdg, IdMsg::AppSaisieHabillage, "RbHabillage");
  RbNormale->setChecked(true);
  lt->addWidget(RbNormale);
  lt->addWidget(RbRattachement);
  lt->addWidget(RbHabillage);
  ExclueCheck = Case(this, IdMsg::AppSaisieExclue, "ExclueCheck");
  ExclueCheck->setToolTip(Q(Msg(IdMsg::AppSaisieExclueAide)));
  auto* haut = new QHBoxLayout;
  haut->addWidget(TypeViseeRdg);
  haut->addWidget(ExclueCheck);
  principal->addLayout(haut);

  // Names, gallery, trip.
  auto* noms = new QGridLayout;
  EditStation = Edit(this, "EditStation");
  EditVise = Edit(this, "EditVise");
  EditGalerie = Edit(this, "EditGalerie");
  // The three name edits keep their text within Windows-1252.
  for (QLineEdit* e : {EditStation, EditVise, EditGalerie}) platform::qt::KeepWindows1252(*e);
  // The gallery shown changes only through NouvelleGalerie or when the shot type changes.
  EditGalerie->setReadOnly(true);
  EditLever = Edit(this, "EditLever");
  // The trip is picked through a dialog: a click on this read-only edit is caught by eventFilter,
  // installed below.
  EditLever->setReadOnly(true);
  NouvelleGalerieBtn = new QPushButton(Q(Msg(IdMsg::AppSaisieNouvelleGalerie)), this);
  NouvelleGalerieBtn->setObjectName(QStringLiteral("NouvelleGalerieBtn"));
  // Without auto-default, Enter keeps going to OKBtn, the default button.
  NouvelleGalerieBtn->setAutoDefault(false);
  InvViseeCheck = Case(this, IdMsg::AppSaisieInversee, "InvViseeCheck");
  NumCroissantCheck = Case(this, IdMsg::AppSaisieCroissant, "NumCroissantCheck");
  noms->addWidget(new QLabel(Q(Msg(IdMsg::AppSaisieStation)), this), 0, 0);
  noms->addWidget(EditStation, 0, 1);
  noms->addWidget(InvViseeCheck, 0, 2);
  noms->addWidget(new QLabel(Q(Msg(IdMsg::AppSaisieVise)), this), 1, 0);
  noms->addWidget(EditVise, 1, 1);
  noms->addWidget(NumCroissantCheck, 1, 2);
  noms->addWidget(new QLabel(Q(Msg(IdMsg::AppSaisieGalerie)), this), 2, 0);
  noms->addWidget(EditGalerie, 2, 1);
  noms->addWidget(NouvelleGalerieBtn, 2, 2);
  noms->addWidget(new QLabel(Q(Msg(IdMsg::AppSaisieLever)), this), 3, 0);
  noms->addWidget(EditLever, 3, 1);
  principal->addLayout(noms);

  DepartHabiGroupe = new QGroupBox(Q(Msg(IdMsg::AppSaisieDepartHabi)), this);
  DepartHabiGroupe->setObjectName(QStringLiteral("DepartHabiGroupe"));
  auto* ld = new QHBoxLayout(DepartHabiGroupe);
  RbDepartStation = new QRadioButton(DepartHabiGroupe);
  RbDepartStation->setObjectName(QStringLiteral("RbDepartStation"));
  RbDepartVise = new QRadioButton(DepartHabiGroupe);
  RbDepartVise->setObjectName(QStringLiteral("RbDepartVise"));
  ld->addWidget(RbDepartStation);
  ld->addWidget(RbDepartVise);
  principal->addWidget(DepartHabiGroupe);

  // The three measurement rows, stacked in the configured input order.
  auto* mesures = new QGridLayout;
  EditAzimut = EditNombre(this, "EditAzimut");
  UniteAzimut = new QLabel(this);
  InvAzCheck = Case(this, IdMsg::AppSaisieInvAz, "InvAzCheck");
  InvAzCheck->setToolTip(Q(Msg(IdMsg::AppSaisieInvAzAide)));
  LabelPente = new QLabel(this);
  LabelPente->setObjectName(QStringLiteral("LabelPente"));
  EditPente = EditNombre(this, "EditPente");
  UnitePente = new QLabel(this);
  UnitePente->setObjectName(QStringLiteral("UnitePente"));
  InvPCheck = Case(this, IdMsg::AppSaisieInvP, "InvPCheck");
  OriginePente = new QLabel(this);
  OriginePente->setObjectName(QStringLiteral("OriginePente"));
  LabelLongueur = new QLabel(this);
  LabelLongueur->setObjectName(QStringLiteral("LabelLongueur"));
  EditLongueur = EditNombre(this, "EditLongueur");
  EditLongueur->setValidator(Validateur(EditLongueur, false, 3, 2));
  LabelLectDeb = new QLabel(Q(Msg(IdMsg::AppSaisieLectDebut)), this);
  EditLectDeb = Edit(this, "EditLectDeb");
  EditLectDeb->setValidator(Validateur(EditLectDeb, false, 6, 0));
  LabelLectFin = new QLabel(Q(Msg(IdMsg::AppSaisieLectFin)), this);
  EditLectFin = Edit(this, "EditLectFin");
  EditLectFin->setValidator(Validateur(EditLectFin, false, 6, 0));
  TopofilCheck = Case(this, IdMsg::AppSaisieTopofil, "TopofilCheck");
  TopofilCheck->setToolTip(Q(Msg(IdMsg::AppSaisieTopofilAide)));
  const ConfigGenerale& cfg = ContexteApp().Config;
  // Configured positions outside 0..2 fall back to row 0; for example, PosAzimut 5 puts the
  // azimuth on the first row.
  auto ligne = [](int32_t pos) { return pos >= 0 && pos <= 2 ? static_cast<int>(pos) : 0; };
  const int la = ligne(cfg.PosAzimut), lp = ligne(cfg.PosPente), ll = ligne(cfg.PosLongueur);
  mesures->addWidget(new QLabel(Q(Msg(IdMsg::AppSaisieAzimut)), this), la, 0);
  mesures->addWidget(EditAzimut, la, 1);
  mesures->addWidget(UniteAzimut, la, 2);
  mesures->addWidget(InvAzCheck, la, 3);
  mesures->addWidget(LabelPente, lp, 0);
  mesures->addWidget(EditPente, lp, 1);
  mesures->addWidget(UnitePente, lp, 2);
  mesures->addWidget(InvPCheck, lp, 3);
  mesures->addWidget(OriginePente, lp, 4);
  auto* longueur = new QHBoxLayout;
  longueur->addWidget(EditLongueur);
  longueur->addWidget(new QLabel(QStringLiteral("m"), this));
  longueur->addWidget(LabelLectDeb);
  longueur->addWidget(EditLectDeb);
  longueur->addWidget(LabelLectFin);
  longueur->addWidget(EditLectFin);
  mesures->addWidget(LabelLongueur, ll, 0);
  // The length row holds either the length edit or the two thread-counter readings, as
  // ChangeTopofil shows one or the other.
  mesures->addLayout(longueur, ll, 1, 1, 2);
  mesures->addWidget(TopofilCheck, ll, 3);
  principal->addLayout(mesures);

  // Input type.
  SaisiePentesRdg = new QGroupBox(Q(Msg(IdMsg::AppSaisiePentes)), this);
  SaisiePentesRdg->setObjectName(QStringLiteral("SaisiePentesRdg"));
  SaisiePentesRdg->setToolTip(Q(Msg(IdMsg::AppSaisiePentesAide)));
  SaisiePentes = new QButtonGroup(this);
  auto* lp2 = new QHBoxLayout(SaisiePentesRdg);
  const IdMsg types[] = {IdMsg::AppSaisiePL, IdMsg::AppSaisiePLh, IdMsg::AppSaisieHL, IdMsg::AppSaisieHLh,
                         IdMsg::AppSaisieProfL};
  for (int i = 0; i < 5; ++i) {
    auto* r = new QRadioButton(Q(Msg(types[i])), SaisiePentesRdg);
    r->setObjectName(QStringLiteral("RbSaisie%1").arg(i));
    // Button ids 0..4 are the csPentes values. LitValeurs reads 0 as slope with length, 1 as slope
    // with LH, 3 as Deniv with LH, and 2 and 4 as Deniv with length.
    SaisiePentes->addButton(r, i);
    lp2->addWidget(r);
  }
  SaisiePentes->button(0)->setChecked(true);
  ConserverCheck = Case(this, IdMsg::AppSaisieConserver, "ConserverCheck");
  auto* lp3 = new QHBoxLayout;
  lp3->addWidget(SaisiePentesRdg);
  lp3->addWidget(ConserverCheck);
  principal->addLayout(lp3);

  // Dimensions, comment, continuations.
  DimGroupe = new QGroupBox(Q(Msg(IdMsg::AppSaisieDimGroupe)), this);
  DimGroupe->setObjectName(QStringLiteral("DimGroupe"));
  auto* lg = new QGridLayout(DimGroupe);
  RbAuStation = Radio(DimGroupe, IdMsg::AppSaisieAuStation, "RbAuStation");
  RbAuVise = Radio(DimGroupe, IdMsg::AppSaisieAuVise, "RbAuVise");
  RbAuVise->setChecked(true);
  SaisirDimCheck = Case(DimGroupe, IdMsg::AppSaisieSaisirDim, "SaisirDimCheck");
  lg->addWidget(RbAuStation, 0, 0);
  lg->addWidget(RbAuVise, 0, 1);
  lg->addWidget(SaisirDimCheck, 0, 2);
  DimBox = new QGroupBox(Q(Msg(IdMsg::AppSaisieDimGalerie)), DimGroupe);
  DimBox->setObjectName(QStringLiteral("DimBox"));
  auto* lb = new QGridLayout(DimBox);
  EditLargeurG = EditNombre(DimBox, "EditLargeurG");
  EditLargeurDr = EditNombre(DimBox, "EditLargeurDr");
  EditHauteurSup = EditNombre(DimBox, "EditHauteurSup");
  EditHauteurInf = EditNombre(DimBox, "EditHauteurInf");
  const std::pair<IdMsg, QLineEdit*> dims[] = {{IdMsg::AppSaisieLargeurG, EditLargeurG},
                                               {IdMsg::AppSaisieLargeurDr, EditLargeurDr},
                                               {IdMsg::AppSaisieHauteurSup, EditHauteurSup},
                                               {IdMsg::AppSaisieHauteurInf, EditHauteurInf}};
  for (int i = 0; i < 4; ++i) {
    dims[i].second->setValidator(Validateur(dims[i].second, false, 3, 2));
    // Four fields in a 2×2 grid: i / 2 gives the row and (i % 2) * 2 the label column, so the
    // widths share row 0 and the heights row 1.
    lb->addWidget(new QLabel(Q(Msg(dims[i].first)), DimBox), i / 2, (i % 2) * 2);
    lb->addWidget(dims[i].second, i / 2, (i % 2) * 2 + 1);
  }
  lg->addWidget(DimBox, 1, 0, 1, 3);
  MemoCommentaire = new QPlainTextEdit(DimGroupe);
  platform::qt::KeepWindows1252(*MemoCommentaire);
  MemoCommentaire->setObjectName(QStringLiteral("MemoCommentaire"));
  MemoCommentaire->setTabChangesFocus(true);
  lg->addWidget(MemoCommentaire, 2, 0, 1, 3);
  SuitesBtn = new QPushButton(Q(Msg(IdMsg::AppSaisieSuites)), DimGroupe);
  SuitesBtn->setObjectName(QStringLiteral("SuitesBtn"));
  SuitesBtn->setAutoDefault(false);
  SuitesBtn->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  lg->addWidget(SuitesBtn, 2, 3);
  principal->addWidget(DimGroupe);

  CommentHabiGroupe = new QGroupBox(Q(Msg(IdMsg::AppSaisieCommentaires)), this);
  CommentHabiGroupe->setObjectName(QStringLiteral("CommentHabiGroupe"));
  auto* lh = new QVBoxLayout(CommentHabiGroupe);
  MemoHabi = new QPlainTextEdit(CommentHabiGroupe);
  platform::qt::KeepWindows1252(*MemoHabi);
  MemoHabi->setObjectName(QStringLiteral("MemoHabi"));
  MemoHabi->setTabChangesFocus(true);
  lh->addWidget(MemoHabi);
  principal->addWidget(CommentHabiGroupe);

  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  OKBtn = new QPushButton(Q(Msg(IdMsg::AppSaisieOK)), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  AnnulerBtn = new QPushButton(Q(Msg(IdMsg::AppSaisieAnnuler)), this);
  AnnulerBtn->setObjectName(QStringLiteral("AnnulerBtn"));
  AnnulerBtn->setAutoDefault(false);
  boutons->addWidget(OKBtn);
  boutons->addWidget(AnnulerBtn);
  principal->addLayout(boutons);
  // accept goes through the overridden done, which validates before closing.
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(AnnulerBtn, &QPushButton::clicked, this, &QDialog::reject);

  // Tab order: names, then the measurements in the configured order.
  QWidget* rangs[3] = {nullptr, nullptr, nullptr};
  // rangs is indexed by row, so tabbing follows the configured order; when two rows coincide, the
  // later assignment wins.
  rangs[la] = EditAzimut;
  rangs[lp] = EditPente;
  rangs[ll] = EditLongueur;
  QWidget* avant = EditVise;
  setTabOrder(EditStation, EditVise);
  for (QWidget* w : rangs)
    if (w) {
      setTabOrder(avant, w);
      avant = w;
      // Example: PosPente 0, PosAzimut 1, PosLongueur 2 tab from station to target, then slope,
      // azimuth, length and the start and end readings.
      if (w == EditLongueur) {
        setTabOrder(EditLongueur, EditLectDeb);
        setTabOrder(EditLectDeb, EditLectFin);
        avant = EditLectFin;
      }
    }

  // With exclusive radios, toggled fires for the button turned off and the one turned on; only the
  // latter calls, so a change is handled once.
  connect(RbNormale, &QRadioButton::toggled, this, [this](bool b) { if (b) TypeViseeChange(); });
  connect(RbRattachement, &QRadioButton::toggled, this, [this](bool b) { if (b) TypeViseeChange(); });
  connect(RbHabillage, &QRadioButton::toggled, this, [this](bool b) { if (b) TypeViseeChange(); });
  connect(InvViseeCheck, &QCheckBox::clicked, this, [this] {
    // The dimensions stay on the same physical point.
    AfficheNomsPoints();
    FixeFocus();
  });
  connect(NumCroissantCheck, &QCheckBox::clicked, this, [this] {
    // Only a user's click outside initialisation becomes the remembered numbering choice for later
    // shots.
    if (!InitEnCours) cfSaisie.csNumCroissant = NumCroissantCheck->isChecked();
    AfficheNomsPoints();
  });
  connect(TopofilCheck, &QCheckBox::clicked, this, [this] { ChangeTopofil(); });
  connect(SaisiePentes, &QButtonGroup::idClicked, this, [this](int) { TypeSaisieChange(); });
  connect(RbAuStation, &QRadioButton::clicked, this, [this] { AfficheDimensions(); });
  connect(RbAuVise, &QRadioButton::clicked, this, [this] { AfficheDimensions(); });
  connect(SaisirDimCheck, &QCheckBox::clicked, this, [this] { AfficheDimensions(); });
  connect(NouvelleGalerieBtn, &QPushButton::clicked, this, [this] { NouvelleGalerie(); });
  connect(SuitesBtn, &QPushButton::clicked, this, [this] { EditeSuites(); });
  // Both continuation lists exist from the start, so CopieSuites and EditeSuites can dereference
  // them before any point is known.
  SuiteObsExist = std::make_unique<survey::TSuiteObs>();
  SuiteObsCree = std::make_unique<survey::TSuiteObs>();
  EditLever->installEventFilter(this);

  const ContexteSaisieVisee& ctx = ContexteApp().SaisieVisee;
  // The position saved by done on the previous close is reused; negative coordinates leave the
  // default placement.
  if (ctx.Gauche >= 0 && ctx.Haut >= 0) move(ctx.Gauche, ctx.Haut);
}

// Frees the new point when no OK handed it to a shot.
TSaisieViseeDlg::~TSaisieViseeDlg() { ReleasePointsNeufs(); }

void TSaisieViseeDlg::ReleasePointsNeufs() {
  // PtNouvVis belongs to the dialog until Transfere nulls it after storing it in the shot, so
  // deleting here never touches a shot's point.
  delete PtNouvVis;
  PtNouvVis = nullptr;
}

int TSaisieViseeDlg::TypeChoisi() const {
  // 0 normal, 1 attachment, 2 splay; the splay radio is tested first.
  if (RbHabillage->isChecked()) return 2;
  if (RbRattachement->isChecked()) return 1;
  return 0;
}

void TSaisieViseeDlg::Init(TVisee& Visee, TVisee* Source) {
  Rectif = false;
  ViseeSaisie = &Visee;
  ViseeSource = Source;
  if (survey::ContexteSurvey().Document.InsertionVisee) setWindowTitle(Q(Msg(IdMsg::AppSaisieTitreInsere)));
  // A new shot starts from the options kept after the last new shot.
  cfSaisie = ContexteApp().SaisieVisee.ConfigSaisieCourante;
  // The new point, whatever shot type is chosen in the meantime.
  ReleasePointsNeufs();
  PtNouvVis = new TPointSpeleo();
  InitCommune();
  EditAzimut->clear();
  EditPente->clear();
  EditLongueur->clear();
  // The start reading is seeded with the end reading kept by Transfere, so consecutive
  // thread-counter shots chain.
  EditLectDeb->setText(Q(ContexteApp().SaisieVisee.DerniereLectureFin));
  EditLectFin->clear();
  FixeFocus();
}

void TSaisieViseeDlg::Initrectif(TVisee& Visee, TVisee* Source) {
  Rectif = true;
  ViseeSaisie = &Visee;
  ViseeSource = Source;
  setWindowTitle(Q(Msg(IdMsg::AppSaisieTitreRectif)));
  // Correction starts from default options, then takes each option from the shot itself rather
  // than from the last entry.
  cfSaisie = TConfigSaisie{};
  cfSaisie.csNumCroissant = false;
  cfSaisie.csMemoPentes = false;
  cfSaisie.csStatOuVis = true;
  if (Visee.EstHabi) {
    // Type 2 makes InitCommune check the splay radio, provided there is a source shot.
    cfSaisie.csTypeSaisie = 2;
    cfSaisie.csInvVisee = false;
    MemoHabi->setPlainText(Q(Visee.CommentVisee.Texte()));
  } else {
    const TPointSpeleo* p = Visee.PointVise;
    // No target point, or all four dimensions at 0, hides the dimension box.
    cfSaisie.csDimNul =
        !p || (p->LargeurDR == 0 && p->LargeurGA == 0 && p->HauteurSup == 0 && p->HauteurInf == 0);
    cfSaisie.csInvDim = p && p->InvBords;
    cfSaisie.csInvVisee = Visee.InvVisee;
  }
  cfSaisie.csTopofil = Visee.SaisieTopoFil;
  // Clamping keeps SaisiePentes->button() in InitCommune from returning null for a stored value
  // outside 0..4.
  cfSaisie.csPentes = std::clamp(static_cast<int>(Visee.Typesaisie), 0, 4);
  cfSaisie.csInvAz = Visee.InvAz;
  cfSaisie.csInvP = Visee.InvP;
  InitCommune();
  if (Visee.PointStation) EditStation->setText(Q(Visee.PointStation->DesignPTopo));
  if (!Visee.EstHabi && Visee.PointVise) EditVise->setText(Q(Visee.PointVise->DesignPTopo));
  EditStation->setEnabled(true);
  double p = 0, l = 0;
  // Mirrors the switch in LitValeurs, so each field shows the quantity it is read back as; shown
  // through Montre, an untouched field gives the same value and an unchanged correction compares
  // equal in Transfere.
  switch (cfSaisie.csPentes) {
    case 0: p = Visee.pente, l = Visee.Long; break;
    case 1: p = Visee.pente, l = Visee.LH; break;
    case 3: p = Visee.Deniv, l = Visee.LH; break;
    default: p = Visee.Deniv, l = Visee.Long; break;
  }
  Montre(EditAzimut, Visee.Az);
  Montre(EditPente, p);
  Montre(EditLongueur, l);
  if (Visee.SaisieTopoFil) {
    // Stored readings are written as plain integers, without the Montre round-trip.
    EditLectDeb->setText(QString::number(Visee.TopofilDeb));
    EditLectFin->setText(QString::number(Visee.TopofilFin));
  }
  FixeFocus();
}

void TSaisieViseeDlg::InitCommune() {
  const bool rectif = Rectif;
  const bool insertion = survey::ContexteSurvey().Document.InsertionVisee;
  // Handlers called below read the widgets but, while this is set, do not store them into
  // cfSaisie; it is cleared at the end.
  InitEnCours = true;
  TopofilCheck->setVisible(ColonnesTopofilVisibles());
  // The shot type is fixed during a correction or an insertion.
  TypeViseeRdg->setEnabled(!rectif && !insertion);
  ExclueCheck->setChecked(ViseeSaisie->EstExclue());
  // A cave without shots takes its position, for the trip's declination,
  // from the surface point its first shot starts at.
  TPointSpeleo* surface = ViseeSaisie->PointStation;
  // Set only when the shot starts at a surface point, otherwise cleared.
  survey::ContexteSurvey().Calcul.PtSurfaceSaisie = surface && surface->EstPointSurface() ? surface : nullptr;
  const survey::TLever* courant = survey::ContexteSurvey().Document.LeverCourant;
  // The trip comes from the shot itself, else from the document's current trip when the cave has
  // trips, else from the default trip.
  if (ViseeSaisie->LeLever) {
    UnLever = ViseeSaisie->LeLever;
  } else if (courant && !Cavite.Levers.Vide()) {
    UnLever = courant;
  } else {
    UnLever = survey::LeverParDefaut();
  }
  // The default trip shows as an empty field.
  EditLever->setText(UnLever && UnLever != survey::LeverParDefaut() ? Q(UnLever->DateTexte()) : QString());
  EditLever->setEnabled(!insertion);
  // Masks depend on UnLever's units, so they are set only after the trip is known.
  FixeMasques();
  // Without a shot to follow, no splay; from a surface point, no attachment.
  if (!ViseeSource) {
    RbHabillage->setVisible(false);
    const TPointSpeleo* s = ViseeSaisie->PointStation;
    if (s && s->EstPointSurface()) RbRattachement->setVisible(false);
  }
  // A splay is restored only when a source shot exists; otherwise the normal radio is checked.
  if (cfSaisie.csTypeSaisie == 2 && ViseeSource)
    RbHabillage->setChecked(true);
  else
    RbNormale->setChecked(true);
  TypeViseeChange();
  NumCroissantCheck->setChecked(cfSaisie.csNumCroissant);
  InvViseeCheck->setChecked(cfSaisie.csInvVisee);
  TopofilCheck->setChecked(cfSaisie.csTopofil);
  (cfSaisie.csStatOuVis ? RbAuVise : RbAuStation)->setChecked(true);
  SaisirDimCheck->setChecked(!cfSaisie.csDimNul);
  InvAzCheck->setChecked(cfSaisie.csInvAz);
  InvPCheck->setChecked(cfSaisie.csInvP);
  ConserverCheck->setChecked(cfSaisie.csMemoPentes);
  // Without "Conserver", a new shot always starts in input type 0; a correction keeps the shot's
  // own type.
  if (!rectif && !cfSaisie.csMemoPentes) cfSaisie.csPentes = 0;
  SaisiePentes->button(cfSaisie.csPentes)->setChecked(true);
  EditGalerie->setText(GalerieCourante(Cavite));
  ChangeTopofil();
  AfficheNomsPoints();
  // A splay shows no dimensions, so they are not loaded for it.
  if (TypeChoisi() != 2) AfficheDimensions();
  TypeSaisieChange();
  CreeGalerie = false;
  const TPointSpeleo* s = ViseeSaisie->PointStation;
  // A new gallery is offered only for a new normal shot that does not start at a surface point,
  // outside insertion.
  NouvelleGalerieBtn->setEnabled(!insertion && !rectif && !(s && s->EstPointSurface()) && TypeChoisi() == 0);
  InitEnCours = false;
}

bool TSaisieViseeDlg::ColonnesTopofilVisibles() const {
  // The thread-counter box is visible if the general config, the display columns or the current
  // options ask for it.
  return ContexteApp().Config.SaisieTopofil || survey::ContexteSurvey().Affichage.ColonnesTopofil || cfSaisie.csTopofil;
}

void TSaisieViseeDlg::FixeMasques() {
  const survey::TLever& l = Lever(UnLever);
  // Example: the azimuth accepts "-?\d{0,4}" with up to two decimals; validators are rebuilt on
  // each call because the units may change with the trip.
  EditAzimut->setValidator(Validateur(EditAzimut, true, 4, 2));
  UniteAzimut->setText(l.UniteAZ == 1 ? QStringLiteral("gr") : QStringLiteral("°"));
  // Input types 2 to 4 take a height in metres and allow five integer digits instead of four.
  if (cfSaisie.csPentes > 1) {
    EditPente->setValidator(Validateur(EditPente, true, 5, 2));
    UnitePente->setText(QStringLiteral("m"));
  } else {
    EditPente->setValidator(Validateur(EditPente, true, 4, 2));
    UnitePente->setText(l.UniteP == 1 ? QStringLiteral("gr") : l.UniteP == 2 ? QStringLiteral("%") : QStringLiteral("°"));
  }
}

void TSaisieViseeDlg::TypeViseeChange() {
  const int type = TypeChoisi();
  const bool habi = type == 2;
  // What was typed for the type being left waits for it to be chosen again.
  if (!InitEnCours && type != typeAffiche_) {
    if (typeAffiche_ == 0) MetDeCoteNormale();
    if (typeAffiche_ == 2) departStation_ = RbDepartStation->isChecked();
  }
  typeAffiche_ = type;
  for (QWidget* w : std::initializer_list<QWidget*>{EditStation, EditVise, InvViseeCheck, NumCroissantCheck,
                                                     ConserverCheck, DimGroupe})
    w->setVisible(!habi);
  DepartHabiGroupe->setVisible(habi);
  CommentHabiGroupe->setVisible(habi);
  EditLever->setEnabled(!habi && !survey::ContexteSurvey().Document.InsertionVisee);
  PtExistVis = ViseeSaisie->PointStation;
  // A normal shot's new point; an attachment's until its point is chosen, a
  // splay's: none.
  PtCreeVis = type != 0 ? nullptr : Rectif ? ViseeSaisie->PointVise : PtNouvVis;
  if (habi && ViseeSource) {
    RbDepartStation->setText(ViseeSource->PointStation ? SansRaccourci(ViseeSource->PointStation->DesignPTopo)
                                                       : QString());
    RbDepartVise->setText(ViseeSource->PointVise ? SansRaccourci(ViseeSource->PointVise->DesignPTopo) : QString());
    (departStation_.value_or(ViseeSaisie->RefPtStat) ? RbDepartStation : RbDepartVise)->setChecked(true);
  }
  NouvelleGalerieBtn->setEnabled(type == 0 && !Rectif && !survey::ContexteSurvey().Document.InsertionVisee);
  NumCroissantCheck->setEnabled(type == 0);
  ExclueCheck->setVisible(!habi);
  EditStation->setReadOnly(type == 1);
  EditVise->setReadOnly(type == 1);
  // The splay's fields leave the names, dimensions and continuations alone.
  if (InitEnCours) {
    if (!habi) CopieSuites();
  } else if (type == 0 && normale_) {
    RendNormale();
  } else if (!habi) {
    CopieSuites();
    AfficheNomsPoints();
    AfficheDimensions();
  }
  // Choosing an attachment asks for its point at once; a refusal checks the normal radio again.
  if (type == 1 && !InitEnCours) ChoixRattachement();
}

void TSaisieViseeDlg::MetDeCoteNormale() {
  SaisieNormale n;
  // When a new shot is reversed, the new point's name sits in the station edit.
  n.NomNouveau = (InvViseeCheck->isChecked() && !Rectif ? EditStation : EditVise)->text();
  n.StatOuVis = cfSaisie.csStatOuVis;
  n.DimNul = cfSaisie.csDimNul;
  // Save keeps each field's stored value with its text, so a field restored untouched gives back
  // the exact number.
  n.Dimensions = {EditLargeurDr->Save(), EditLargeurG->Save(), EditHauteurSup->Save(), EditHauteurInf->Save()};
  n.Commentaire = MemoCommentaire->toPlainText();
  // The parked lists are moved out and the dialog gets empty ones for the type now shown.
  n.SuiteExist = std::exchange(SuiteObsExist, std::make_unique<survey::TSuiteObs>());
  n.SuiteCree = std::exchange(SuiteObsCree, std::make_unique<survey::TSuiteObs>());
  // A new gallery is a normal shot's: the other types join the current one.
  n.CreeGalerie = std::exchange(CreeGalerie, false);
  n.NomGalerie = NomGalerie;
  EditGalerie->setText(GalerieCourante(Cavite));
  normale_ = std::move(n);
}

void TSaisieViseeDlg::RendNormale() {
  SaisieNormale n = std::move(*normale_);
  normale_.reset();
  SuiteObsExist = std::move(n.SuiteExist);
  SuiteObsCree = std::move(n.SuiteCree);
  AfficheNomsPoints(&n.NomNouveau);
  // Reloads the fields from the point first; the parked values then overwrite them only when they
  // still belong to the same point.
  AfficheDimensions();
  // The dimensions typed come back on the point they were typed for.
  if (n.StatOuVis == cfSaisie.csStatOuVis && n.DimNul == cfSaisie.csDimNul) {
    platform::qt::NumberEdit* edits[] = {EditLargeurDr, EditLargeurG, EditHauteurSup, EditHauteurInf};
    for (size_t i = 0; i < n.Dimensions.size(); ++i) edits[i]->Restore(n.Dimensions[i]);
    MemoCommentaire->setPlainText(n.Commentaire);
  }
  CreeGalerie = n.CreeGalerie;
  NomGalerie = n.NomGalerie;
  EditGalerie->setText(CreeGalerie ? Q(NomGalerie) : GalerieCourante(Cavite));
}

void TSaisieViseeDlg::ChoixRattachement() {
  const auto& choix = survey::ContexteSurvey().Ports.ChoisitPointRattachement;
  TPointSpeleo* p = nullptr;
  if (choix && ViseeSaisie->PointStation) {
    survey::TDemandeRattachement d;
    d.Cavite = &Cavite;
    d.Point = ViseeSaisie->PointStation;
    d.PointsSurface = true;
    // The station's dependent points are marked in the cave before the port is asked for a point.
    Cavite.MarquePointsDependants(ViseeSaisie->PointStation);
    p = choix(d);
  }
  // No port, no station, or no point chosen: back to normal, which calls TypeViseeChange again
  // through toggled.
  if (!p) {
    RbNormale->setChecked(true);
    return;
  }
  PtCreeVis = p;
  CopieSuites();
  AfficheNomsPoints();
}

void TSaisieViseeDlg::CopieSuites() {
  *SuiteObsExist = survey::TSuiteObs();
  *SuiteObsCree = survey::TSuiteObs();
  if (PtExistVis) PtExistVis->SuiteObs->CopieListeObs(*SuiteObsExist);
  if (PtCreeVis) PtCreeVis->SuiteObs->CopieListeObs(*SuiteObsCree);
}

void TSaisieViseeDlg::EditeSuites() {
  // "au point visé" is the new point, named in the edit that holds its name.
  const bool cree = RbAuVise->isChecked();
  const bool inv = InvViseeCheck->isChecked() && !Rectif;
  TPointSpeleo temp;
  // The visé point's name is in EditVise unless reversed. For example, "au point visé" with
  // reversal reads EditStation, while "au point station" with reversal reads EditVise.
  temp.DesignPTopo = ((cree != inv) ? EditVise : EditStation)->text().trimmed().toStdString();
  survey::TSuiteObs& liste = cree ? *SuiteObsCree : *SuiteObsExist;
  TListeSuiteObsDlg dlg(UnLever, liste, &temp, false, this);
  dlg.Demarre();
  // Demarre can end the edit without a dialog (Termine); only an accepted dialog counts as an
  // edit, which Transfere needs to write continuations back in a correction.
  if (!dlg.Termine && dlg.exec() == QDialog::Accepted) suitesEditees_ = true;
}

void TSaisieViseeDlg::AfficheNomsPoints(const QString* nouveauSaisi) {
  const TPointSpeleo* s = ViseeSaisie->PointStation;
  const QString preced = s ? Q(s->DesignPTopo) : QString();
  QString nouveau;
  const int type = TypeChoisi();
  // The new name comes from the caller, else from the corrected target, else is incremented from a
  // station at a branch end, else is an attachment point's name; otherwise it is empty.
  if (nouveauSaisi) {
    nouveau = *nouveauSaisi;
  } else if (Rectif) {
    if (ViseeSaisie->PointVise) nouveau = Q(ViseeSaisie->PointVise->DesignPTopo);
  } else if (type == 0 && s && s->EstFinBranche()) {
    nouveau = Q(foundation::IncrementeNom(s->DesignPTopo, NumCroissantCheck->isChecked()));
  } else if (type == 1 && PtCreeVis) {
    nouveau = Q(PtCreeVis->DesignPTopo);
  }
  if (!InitEnCours) cfSaisie.csInvVisee = InvViseeCheck->isChecked();
  const bool inv = InvViseeCheck->isChecked() && !Rectif;
  // Reversal swaps which edit holds the new name; only that edit is enabled, except in a
  // correction, where both are.
  EditStation->setText(inv ? nouveau : preced);
  EditVise->setText(inv ? preced : nouveau);
  EditStation->setEnabled(Rectif || inv);
  EditVise->setEnabled(Rectif || !inv);
}

void TSaisieViseeDlg::AfficheDimensions() {
  if (!InitEnCours) {
    cfSaisie.csDimNul = !SaisirDimCheck->isChecked();
    cfSaisie.csStatOuVis = RbAuVise->isChecked();
  }
  DimBox->setVisible(SaisirDimCheck->isChecked());
  // "au point visé" is the new point whichever order the shot is stored in.
  const TPointSpeleo* p = cfSaisie.csStatOuVis ? PtCreeVis : PtExistVis;
  platform::qt::NumberEdit* edits[] = {EditLargeurDr, EditLargeurG, EditHauteurSup, EditHauteurInf};
  if (p) {
    const double v[] = {p->LargeurDR, p->LargeurGA, p->HauteurSup, p->HauteurInf};
    for (int i = 0; i < 4; ++i) {
      // With dimensions off, the edits are emptied but the point's comment is still shown.
      if (cfSaisie.csDimNul)
        edits[i]->clear();
      else
        Montre(edits[i], v[i]);
    }
    MemoCommentaire->setPlainText(Q(p->Commentaire.Texte()));
  } else {
    // No point, as for an attachment not yet chosen: every field is emptied.
    for (QLineEdit* e : edits) e->clear();
    MemoCommentaire->clear();
  }
  // Focus moves only on a user action, never during initialisation.
  if (SaisirDimCheck->isChecked() && !InitEnCours) EditLargeurG->setFocus();
}

void TSaisieViseeDlg::TypeSaisieChange() {
  // With no checked button (-1), type 0 is used, keeping pentes[t] in range.
  if (!InitEnCours) cfSaisie.csPentes = SaisiePentes->checkedId() < 0 ? 0 : SaisiePentes->checkedId();
  FixeMasques();
  static const IdMsg pentes[] = {IdMsg::AppSaisiePente, IdMsg::AppSaisiePente, IdMsg::AppSaisieHauteur,
                                 IdMsg::AppSaisieHauteur, IdMsg::AppSaisieProfondeur};
  const int t = cfSaisie.csPentes;
  LabelPente->setText(Q(Msg(pentes[t]) + " :"));
  LabelLongueur->setText(Q(Msg(t == 1 || t == 3 ? IdMsg::AppSaisieLongueurH : IdMsg::AppSaisieLongueur) + " :"));
  // Values typed for the previous type would be read as another quantity, so they are cleared.
  if (!InitEnCours) {
    EditPente->clear();
    EditLongueur->clear();
  }
  const int zero = Lever(UnLever).ZeroPente;
  // Heights and depths have no origin mark; slopes show "—" for ZeroPente 0, "↓" above it and "↑"
  // below.
  OriginePente->setText(t > 1 ? QString() : zero == 0 ? QStringLiteral("—") : zero > 0 ? QStringLiteral("↓") : QStringLiteral("↑"));
}

void TSaisieViseeDlg::ChangeTopofil() {
  if (!InitEnCours) cfSaisie.csTopofil = TopofilCheck->isChecked();
  const bool t = TopofilCheck->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{LabelLectDeb, EditLectDeb, LabelLectFin, EditLectFin})
    w->setVisible(t);
  EditLongueur->setVisible(!t);
  // In thread-counter mode the length comes from the readings in LitValeurs, so any typed length
  // is dropped.
  if (t) EditLongueur->clear();
  if (!InitEnCours) (t ? EditLectDeb : EditLongueur)->setFocus();
}

void TSaisieViseeDlg::FixeFocus() {
  const ConfigGenerale& cfg = ContexteApp().Config;
  QWidget* w = EditAzimut;
  // The measurement on row 0 gets the focus, with the length replaced by the start reading in
  // thread-counter mode.
  if (cfg.PosPente == 0) w = EditPente;
  if (cfg.PosLongueur == 0) w = TopofilCheck->isChecked() ? EditLectDeb : EditLongueur;
  const TPointSpeleo* s = ViseeSaisie ? ViseeSaisie->PointStation : nullptr;
  // A new normal shot from a station that is not at a branch end gets no proposed name, so the new
  // point's name edit takes the focus instead.
  if (TypeChoisi() == 0 && !Rectif && !(s && s->EstFinBranche()))
    w = InvViseeCheck->isChecked() ? EditStation : EditVise;
  w->setFocus();
}

void TSaisieViseeDlg::NouvelleGalerie() {
  const auto nom = survey::DemandeNom(Msg(IdMsg::AppSaisieNomGalTitre), Msg(IdMsg::AppSaisieNomGalInvite), std::string());
  // Cancelling the name request changes nothing.
  if (!nom) return;
  CreeGalerie = true;
  NomGalerie = *nom;
  EditGalerie->setText(Q(*nom));
  (InvViseeCheck->isChecked() ? EditStation : EditVise)->clear();
}

void TSaisieViseeDlg::ChoixLever() {
  // eventFilter calls this on any release, so a disabled field (insertion or splay) must not open
  // the chooser.
  if (!EditLever->isEnabled()) return;
  survey::TLever* l = ChoisitLever(this, Cavite.Levers);
  if (l) {
    UnLever = l;
    EditLever->setText(Q(l->DateTexte()));
    // The trip's thread-counter flag drives the box; it is shown when needed but not hidden again.
    TopofilCheck->setChecked(l->Topofil);
    if (l->Topofil) TopofilCheck->setVisible(true);
    ChangeTopofil();
    FixeMasques();
    // Outside initialisation this also clears the slope and length, since the trip's units may
    // differ.
    TypeSaisieChange();
  }
  (EditVise->isEnabled() ? EditVise : EditStation)->setFocus();
}

bool TSaisieViseeDlg::eventFilter(QObject* o, QEvent* e) {
  if (o == EditLever && e->type() == QEvent::MouseButtonRelease) {
    ChoixLever();
    // The release is consumed so the read-only edit does nothing else with it.
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void TSaisieViseeDlg::LitValeurs(survey::TValeurVisee& V) const {
  // All four quantities are zeroed, so only the pair the input type names is set.
  V.pente = V.Long = V.LH = V.Deniv = 0;
  V.LeLever = UnLever;
  V.Az = Nombre(EditAzimut);
  V.Typesaisie = static_cast<uint8_t>(cfSaisie.csPentes);
  V.SaisieTopoFil = TopofilCheck->isChecked();
  double l = 0;
  if (V.SaisieTopoFil) {
    V.TopofilDeb = static_cast<int32_t>(Nombre(EditLectDeb));
    V.TopofilFin = static_cast<int32_t>(Nombre(EditLectFin));
    // Example: readings 1200 and 1450 with EtalonL 0.01 give |1200 − 1450| × 0.01 = 2.5, in either
    // reading order.
    l = std::abs(static_cast<double>(V.TopofilDeb) - V.TopofilFin) * Lever(UnLever).EtalonL;
  } else {
    l = Nombre(EditLongueur);
  }
  const double p = Nombre(EditPente);
  switch (cfSaisie.csPentes) {
    case 0: V.pente = p, V.Long = l; break;
    case 1: V.pente = p, V.LH = l; break;
    case 3: V.Deniv = p, V.LH = l; break;
    default: V.Deniv = p, V.Long = l; break;
  }
  // Near-zero angles and heights are stored as exact zero.
  V.Az = survey::ZeroSiNegligeable(V.Az);
  V.pente = survey::ZeroSiNegligeable(V.pente);
  V.Deniv = survey::ZeroSiNegligeable(V.Deniv);
}

bool TSaisieViseeDlg::Valide() {
  survey::TVisee t;
  LitValeurs(t);
  const survey::TLever& l = Lever(UnLever);
  // A refusal warns, then puts the focus in the field with its text selected so it can be retyped.
  auto refuse = [](const std::string& m, QLineEdit* e) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning, m);
    e->setFocus();
    e->selectAll();
    return false;
  };
  // Example: in degrees, −360 and 360 pass but 360.5 is refused; in grades the limit is 400.
  const int limite = l.UniteAZ == 1 ? 400 : 360;
  if (std::abs(t.Az) > limite) {
    const std::string n = foundation::EntierEnStr(limite);
    return refuse(Msg(IdMsg::AppSaisieErreurAz) + n + Msg(IdMsg::AppSaisieEtPlus) + n + " " + NomUnite(l.UniteAZ),
                  EditAzimut);
  }
  const int type = cfSaisie.csPentes;
  // Percent slopes get no range check.
  if ((type == 0 || type == 1) && l.UniteP != 2) {
    const int demi = l.UniteP == 1 ? 100 : 90;
    // Example: degrees with ZeroPente 0 allow −90..90, and with a non-zero ZeroPente 0..180;
    // grades give −100..100 or 0..200.
    const int centre = l.ZeroPente == 0 ? 0 : demi;
    if (t.pente < centre - demi || t.pente > centre + demi)
      return refuse(Msg(IdMsg::AppSaisieErreurPente) + foundation::EntierEnStr(centre - demi) +
                        Msg(IdMsg::AppSaisieEtPlus) + foundation::EntierEnStr(centre + demi) + " " + NomUnite(l.UniteP),
                    EditPente);
  }
  // For input type 2, a height longer than the length is refused; a length of 0 skips the check.
  if (type == 2 && t.Long != 0 && t.Long < std::abs(t.Deniv))
    return refuse(Msg(IdMsg::AppSaisieErreurLongueur), EditPente);
  return true;
}

void TSaisieViseeDlg::done(int r) {
  // The position is saved on cancel too, for the next opening.
  ContexteApp().SaisieVisee.Gauche = x();
  ContexteApp().SaisieVisee.Haut = y();
  if (r == QDialog::Accepted) {
    // Returning before QDialog::done keeps the dialog open after a refusal.
    if (!Valide()) return;
    Transfere(*ViseeSaisie);
  }
  QDialog::done(r);
}

void TSaisieViseeDlg::Transfere(TVisee& V) {
  const int type = TypeChoisi();
  // Snapshot before writing, compared with the result to detect a correction that changed nothing.
  const EtatVisee avant = Releve(V);
  LitValeurs(V);
  cfSaisie.csTypeSaisie = type;
  cfSaisie.csInvAz = InvAzCheck->isChecked();
  cfSaisie.csInvP = InvPCheck->isChecked();
  V.InvAz = cfSaisie.csInvAz;
  V.InvP = cfSaisie.csInvP;
  if (type == 2) {
    V.EstHabi = true;
    // Only a new splay is attached to the source's start point; a correction only updates
    // RefPtStat.
    if (ViseeSource && !Rectif) {
      TPointSpeleo* depart = RbDepartStation->isChecked() ? ViseeSource->PointStation : ViseeSource->PointVise;
      V.PointStation = V.PtOrigCalc = depart;
    }
    V.RefPtStat = RbDepartStation->isChecked();
    V.CommentVisee = LignesDuMemo(MemoHabi, V.CommentVisee);
  } else {
    V.Exclue = ExclueCheck->isChecked() ? 1 : 0;
    cfSaisie.csInvVisee = InvViseeCheck->isChecked();
    cfSaisie.csMemoPentes = ConserverCheck->isChecked();
    const bool inv = InvViseeCheck->isChecked() && !Rectif;
    if (!Rectif) {
      // A new normal shot joins the existing station to the new point, in the stored order the
      // reversal asks for.
      if (type == 0) {
        if (inv) {
          V.PointStation = PtCreeVis;
          V.PointVise = PtExistVis;
        } else {
          V.PointStation = PtExistVis;
          V.PointVise = PtCreeVis;
        }
        V.InvVisee = inv;
        // The shot now holds the fresh point, so the destructor must not delete it.
        if (PtCreeVis == PtNouvVis) PtNouvVis = nullptr;  // now the shot's
      } else {
        // Without reversal an attachment keeps its station and only gains the chosen point as
        // target.
        V.TypeRattachement = 1;
        if (inv) {
          V.PointVise = PtExistVis;
          V.PointStation = PtCreeVis;
        } else {
          V.PointVise = PtCreeVis;
        }
        V.InvVisee = inv;
      }
    }
    if (type == 0) {
      if (V.PointStation) V.PointStation->DesignPTopo = EditStation->text().trimmed().toStdString();
      if (V.PointVise) {
        // The target is linked to the station it is reached from.
        V.PointVise->vPointOrigine = V.PointStation;
        V.PointVise->DesignPTopo = EditVise->text().trimmed().toStdString();
      }
      // Dimensions and comment go to the point the "au point visé"/"au point station" choice
      // names, not by stored order.
      if (TPointSpeleo* d = cfSaisie.csStatOuVis ? PtCreeVis : PtExistVis) {
        d->InvBords = cfSaisie.csInvDim;
        d->LargeurDR = Nombre(EditLargeurDr);
        d->LargeurGA = Nombre(EditLargeurG);
        d->HauteurSup = Nombre(EditHauteurSup);
        d->HauteurInf = Nombre(EditHauteurInf);
        d->Commentaire = LignesDuMemo(MemoCommentaire, d->Commentaire);
      }
    }
    // A correction gives the continuations back only when their list was
    // confirmed.
    if (!Rectif || suitesEditees_) {
      if (PtExistVis) SuiteObsExist->CopieListeObs(PtExistVis->SuiteObs.Ecrit());
      if (PtCreeVis) SuiteObsCree->CopieListeObs(PtCreeVis->SuiteObs.Ecrit());
    }
  }
  // A new shot always counts as modified; a correction does so only when continuations were
  // confirmed or the snapshot differs.
  modifiee_ = !Rectif || suitesEditees_ || !(Releve(V) == avant);
  if (modifiee_) survey::ContexteSurvey().Document.DocumentModifie = true;
  // Only a new shot updates the options and the last end reading reused by the next Init.
  if (!Rectif) {
    ContexteApp().SaisieVisee.ConfigSaisieCourante = cfSaisie;
    if (cfSaisie.csTopofil) ContexteApp().SaisieVisee.DerniereLectureFin = EditLectFin->text().toStdString();
  }
}

void InstalleDialogueSaisieVisee() {
  survey::ContexteSurvey().Ports.DialogueSaisieVisee = [](survey::TDemandeSaisieVisee& d) {
    // Without a cave or a shot, no dialog is shown and the request fails.
    if (!d.Cavite || !d.Visee) return false;
    TSaisieViseeDlg dlg(*d.Cavite, QApplication::activeWindow());
    if (d.Rectification)
      dlg.Initrectif(*d.Visee, d.Source);
    else
      dlg.Init(*d.Visee, d.Source);
    if (dlg.exec() != QDialog::Accepted) return false;
    // A correction that changed nothing is as if cancelled.
    if (d.Rectification && !dlg.ViseeModifiee()) return false;
    d.NouvelleGalerie = dlg.CreeGalerie;
    d.NomGalerie = dlg.NomGalerie;
    // When no new gallery is asked for and the cave has no gallery yet, the proposed name is used.
    if (!d.NouvelleGalerie && d.Cavite->Galeries.Vide()) d.NomGalerie = d.NomGaleriePropose;
    return true;
  };
}

}  // namespace app
