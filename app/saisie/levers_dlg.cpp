/*
 * A modal dialog that creates, corrects or shows a cave survey trip: its date, operators, the
 * instruments and units for lengths, azimuths and slopes, the precision, comments and the magnetic
 * declination. The constructor builds the widgets, fills the instrument lists and sets a new
 * trip's values. Init then loads an existing trip, with signals blocked where a handler would
 * overwrite its values. The first show reads the entrance position and the date, and these decide
 * whether the declination can be computed. Three members share the declination: declinSource_ and
 * uniteSource_ hold the value last set and its unit, and DeclinTmp holds the value shown now.
 * Transfere writes the fields back, and CreeNouveauLever, RectifieLever and VisualiseLever run one
 * dialog for each usage.
 */
#include "app/saisie/levers_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "app/commun/config_generale.h"
#include "app/commun/contexte_saisie.h"
#include "app/saisie/cadre_saisie_date.h"
#include "app/saisie/cadre_saisie_ope.h"
#include "app/saisie/msg_coeffs_decli.h"
#include "app/saisie/saisie_instr_dlg.h"
#include "foundation/angle_deg_min.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "platform/dialogs.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/conversions_qt.h"
#include "platform/qt/windows1252_text.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/declinaison.h"
#include "survey/lever.h"
#include "survey/listes_document.h"
#include "survey/reseau.h"
#include "app/commun/contexte_app.h"
#include "survey/contexte_survey.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;
using platform::qt::Q;
using platform::qt::VersStd;
using survey::TInstrument;
using survey::TTypeInst;

namespace {

// Item data role under which each instrument-choice entry stores its TInstrument pointer as a
// quintptr.
constexpr int RoleInstrument = Qt::UserRole + 1;
// Indexes in the declination unit box: 0 is decimal degrees, 1 degrees with minutes, 2 grades.
constexpr int ChoixDegMin = 1;
constexpr int ChoixGrades = 2;
constexpr double Pi = std::numbers::pi;

// An index of -1 means nothing is chosen and gives nullptr; otherwise the stored quintptr is
// turned back into the pointer.
TInstrument* InstrumentDe(const QComboBox* b) {
  return b->currentIndex() < 0 ? nullptr
                               : reinterpret_cast<TInstrument*>(b->currentData(RoleInstrument).value<quintptr>());
}

// Case-insensitive order used both for sorting the initial lists and for inserting a new
// instrument.
bool AvantDansChoix(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; }

// Inserts the instrument at its sorted place; its index.
int InsereInstrument(QComboBox* b, TInstrument* i) {
  const QString nom = Q(i->DesignInstr);
  // Linear scan for the first item that the new name sorts before, so equal names go after the
  // existing ones. Example: with items "A" and "C", inserting "B" passes "A" (k becomes 1) and
  // stops at "C", giving index 1.
  int k = 0;
  while (k < b->count() && !AvantDansChoix(nom, b->itemText(k))) ++k;
  b->insertItem(k, nom);
  b->setItemData(k, QVariant::fromValue(reinterpret_cast<quintptr>(i)), RoleInstrument);
  return k;
}

void SelectionneInstrument(QComboBox* b, const TInstrument* i) {
  // Matches by pointer, not by name. A null instrument skips the loop and leaves k at -1, which
  // clears the selection.
  int k = -1;
  for (int j = 0; i && j < b->count() && k < 0; ++j)
    if (reinterpret_cast<TInstrument*>(b->itemData(j, RoleInstrument).value<quintptr>()) == i) k = j;
  b->setCurrentIndex(k);
}

// A declination in one unit choice given in another: degrees and degrees
// with minutes hold the same number, grades another.
double ConvertitDeclinaison(double x, int de, int vers) {
  // Degrees and degrees-minutes store the same number, so only a change to or from grades scales
  // the value. Example: 9 degrees to grades is 9 * 200 / 180 = 10, and degrees-minutes to degrees
  // returns x unchanged.
  const bool grades = vers == ChoixGrades;
  if ((de == ChoixGrades) == grades) return x;
  return grades ? x * 200 / 180 : x * 180 / 200;
}

// Fixed-width number text with its padding blanks removed.
QString Fixe(double x, int w, int d) { return Q(foundation::OteBlancs(foundation::ReelEnStrFixe(x, w, d))); }
// The length coefficient with three decimals, never cut (0.001 stays 0.001).
QString TexteCoeffL(double x) { return Q(foundation::OteBlancs(foundation::ReelEnStr(x, 4, 3))); }

// The fields the dialog writes into a trip are the same in both.
bool MemesValeursSaisies(const survey::TLever& a, const survey::TLever& b) {
  // RectifieLever uses this to tell whether OK actually changed anything. It compares only what
  // Transfere writes.
  return a.LaDate == b.LaDate && a.Operateurs == b.Operateurs && a.InstrumentAz == b.InstrumentAz &&
         a.InstrumentL == b.InstrumentL && a.InstrumentP == b.InstrumentP && a.UniteDeclin == b.UniteDeclin &&
         a.AncienneDecli == b.AncienneDecli && a.Declinaison == b.Declinaison && a.DecliAuto == b.DecliAuto &&
         a.UniteAZ == b.UniteAZ && a.UniteP == b.UniteP && a.ZeroPente == b.ZeroPente && a.Topofil == b.Topofil &&
         a.EtalonL == b.EtalonL && a.Precision == b.Precision && a.Commentaires == b.Commentaires;
}

// Small "+" button that opens the new-instrument form for its group.
QPushButton* BoutonPlus(QWidget* parent, const char* nom) {
  auto* b = new QPushButton(QStringLiteral("+"), parent);
  b->setObjectName(QString::fromLatin1(nom));
  return b;
}

QComboBox* Choix(QWidget* parent, const char* nom) {
  auto* b = new QComboBox(parent);
  b->setObjectName(QString::fromLatin1(nom));
  return b;
}

// An instrument choice: sized by a typical name, not by measuring every item.
QComboBox* ChoixInstrument(QWidget* parent, const char* nom) {
  QComboBox* b = Choix(parent, nom);
  b->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  b->setMinimumContentsLength(16);
  return b;
}

}  // namespace

// Any unit other than grades or degrees-minutes, including "no declination", maps to index 0,
// decimal degrees.
int ChoixDeUniteDeclin(int UniteDeclin) {
  return UniteDeclin == survey::UniteDeclinGrades          ? ChoixGrades
         : UniteDeclin == survey::UniteDeclinDegresMinutes ? ChoixDegMin
                                                           : 0;
}

// Inverse of ChoixDeUniteDeclin for the three box indexes. Any other index gives decimal degrees,
// so the result is never UniteDeclinAucune.
int UniteDeclinDeChoix(int choix) {
  return choix == ChoixGrades   ? survey::UniteDeclinGrades
         : choix == ChoixDegMin ? survey::UniteDeclinDegresMinutes
                                : survey::UniteDeclinDegres;
}

// Builds the widgets once, then applies defaults before the signal connections are made, so
// setting initial values runs no handler.
TLeversDlg::TLeversDlg(QWidget* parent, UsageLever usage) : QDialog(parent), usage_(usage) {
  setObjectName(QStringLiteral("LeversDlg"));
  setWindowTitle(Q(Msg(usage == UsageLever::Creation        ? IdMsg::AppLeverCreation
                       : usage == UsageLever::Rectification ? IdMsg::AppLeverRectification
                                                            : IdMsg::AppLeverVisualisation)));
  setModal(true);
  auto* v = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout;
  date_ = new TCadreSaisieDate(this);
  operateurs_ = new TCadreSaisieOpe(this, ModeOperateurs::Lever);
  haut->addWidget(date_, 0, Qt::AlignTop);
  haut->addWidget(operateurs_, 1);
  v->addLayout(haut);

  auto* instruments = new QHBoxLayout;
  auto etiquette = [this](IdMsg id) { return new QLabel(Q(Msg(id)), this); };
  // Lengths.
  longueurs_ = new QGroupBox(Q(Msg(IdMsg::AppLeverLongueurs)), this);
  longueurs_->setObjectName(QStringLiteral("LongueursGroup"));
  {
    auto* g = new QGridLayout(longueurs_);
    instrL_ = ChoixInstrument(longueurs_, "InstrLBox");
    nouvelInstrL_ = BoutonPlus(longueurs_, "NouvelInstrLBtn");
    topofil_ = new QCheckBox(Q(Msg(IdMsg::AppLeverTopofil)), longueurs_);
    topofil_->setObjectName(QStringLiteral("TopofilChk"));
    coeffL_ = new platform::qt::NumberEdit(longueurs_);
    coeffL_->setObjectName(QStringLiteral("CoeffLEdit"));
    // Accepts up to four digits with an optional point and up to four decimals, for example
    // "1.0005" but not "12345".
    coeffL_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}(\\.\\d{0,4})?")), coeffL_));
    g->addWidget(etiquette(IdMsg::AppLeverInstrument), 0, 0);
    g->addWidget(instrL_, 0, 1);
    g->addWidget(nouvelInstrL_, 0, 2);
    g->addWidget(topofil_, 1, 0, 1, 2);
    g->addWidget(etiquette(IdMsg::AppLeverCoeffL), 2, 0);
    g->addWidget(coeffL_, 2, 1);
  }
  // Azimuths.
  azimuts_ = new QGroupBox(Q(Msg(IdMsg::AppLeverAzimuts)), this);
  azimuts_->setObjectName(QStringLiteral("AzimutsGroup"));
  {
    auto* g = new QGridLayout(azimuts_);
    instrAz_ = ChoixInstrument(azimuts_, "InstrAzBox");
    nouvelInstrAz_ = BoutonPlus(azimuts_, "NouvelInstrAzBtn");
    uniteAz_ = Choix(azimuts_, "UniteAzBox");
    uniteAz_->addItems({Q(Msg(IdMsg::AppInstrDegres)), Q(Msg(IdMsg::AppInstrGrades))});
    g->addWidget(etiquette(IdMsg::AppLeverInstrument), 0, 0);
    g->addWidget(instrAz_, 0, 1);
    g->addWidget(nouvelInstrAz_, 0, 2);
    g->addWidget(etiquette(IdMsg::AppLeverUnites), 1, 0);
    g->addWidget(uniteAz_, 1, 1);
  }
  // Slopes.
  pentes_ = new QGroupBox(Q(Msg(IdMsg::AppLeverPentes)), this);
  pentes_->setObjectName(QStringLiteral("PentesGroup"));
  {
    auto* g = new QGridLayout(pentes_);
    instrP_ = ChoixInstrument(pentes_, "InstrPBox");
    nouvelInstrP_ = BoutonPlus(pentes_, "NouvelInstrPBtn");
    uniteP_ = Choix(pentes_, "UnitePBox");
    uniteP_->addItems({Q(Msg(IdMsg::AppInstrDegres)), Q(Msg(IdMsg::AppInstrGrades)), Q(Msg(IdMsg::AppInstrPourcent))});
    origineP_ = Choix(pentes_, "OriginePBox");
    origineP_->addItems(
        {Q(Msg(IdMsg::AppLeverEnBas)), Q(Msg(IdMsg::AppLeverHorizontale)), Q(Msg(IdMsg::AppLeverEnHaut))});
    unitePLbl_ = etiquette(IdMsg::AppLeverUnites);
    originePLbl_ = etiquette(IdMsg::AppLeverOrigine);
    g->addWidget(etiquette(IdMsg::AppLeverInstrument), 0, 0);
    g->addWidget(instrP_, 0, 1);
    g->addWidget(nouvelInstrP_, 0, 2);
    g->addWidget(unitePLbl_, 1, 0);
    g->addWidget(uniteP_, 1, 1);
    g->addWidget(originePLbl_, 2, 0);
    g->addWidget(origineP_, 2, 1);
  }
  instruments->addWidget(longueurs_);
  instruments->addWidget(azimuts_);
  instruments->addWidget(pentes_);
  v->addLayout(instruments);

  auto* precision = new QHBoxLayout;
  precision_ = Choix(this, "PrecisionBox");
  // Six numbered precision grades followed by an unnumbered "X" grade, giving box indexes 0 to 6.
  for (int i = 1; i <= 6; ++i) precision_->addItem(Q(Msg(IdMsg::AppLeverDegre) + std::to_string(i)));
  precision_->addItem(Q(Msg(IdMsg::AppLeverDegreX)));
  precision->addWidget(etiquette(IdMsg::AppLeverPrecision));
  precision->addWidget(precision_);
  precision->addStretch(1);
  v->addLayout(precision);
  v->addWidget(etiquette(IdMsg::AppLeverCommentaires));
  commentaires_ = new QPlainTextEdit(this);
  platform::qt::KeepWindows1252(*commentaires_);
  commentaires_->setObjectName(QStringLiteral("CommentairesEdit"));
  commentaires_->setMaximumHeight(70);
  v->addWidget(commentaires_);

  // Declination.
  pasDeDeclin_ = new QCheckBox(Q(Msg(IdMsg::AppLeverPasDeDeclin)), this);
  pasDeDeclin_->setObjectName(QStringLiteral("PasDeDeclinChk"));
  v->addWidget(pasDeDeclin_);
  declinGroupe_ = new QGroupBox(Q(Msg(IdMsg::AppLeverDeclinaison)), this);
  declinGroupe_->setObjectName(QStringLiteral("DeclinGroup"));
  {
    auto* g = new QGridLayout(declinGroupe_);
    uniteDeclin_ = Choix(declinGroupe_, "UniteDeclinBox");
    uniteDeclin_->addItems(
        {Q(Msg(IdMsg::AppLeverDegDec)), Q(Msg(IdMsg::AppLeverDegMnSec)), Q(Msg(IdMsg::AppLeverGrades))});
    declin_ = new QLineEdit(declinGroupe_);
    declin_->setObjectName(QStringLiteral("DeclinEdit"));
    declinBtn_ = new QPushButton(Q(Msg(IdMsg::AppLeverCalculDeclin)), declinGroupe_);
    declinBtn_->setObjectName(QStringLiteral("DeclinBtn"));
    calculAuto_ = new QCheckBox(Q(Msg(IdMsg::AppLeverCalculAuto)), declinGroupe_);
    calculAuto_->setObjectName(QStringLiteral("CalculAutoChk"));
    coeffsDecli_ = new QPushButton(Q(Msg(IdMsg::AppLeverCoeffsDecli)), declinGroupe_);
    coeffsDecli_->setObjectName(QStringLiteral("CoeffsDecliBtn"));
    aideDeclin_ = new QPushButton(QStringLiteral("?"), declinGroupe_);
    aideDeclin_->setObjectName(QStringLiteral("AideDeclinBtn"));
    entree_ = new QGroupBox(Q(Msg(IdMsg::AppLeverEntree)), declinGroupe_);
    entree_->setObjectName(QStringLiteral("EntreeGroup"));
    auto* e = new QVBoxLayout(entree_);
    latEntree_ = new QLabel(entree_);
    latEntree_->setObjectName(QStringLiteral("LatEntreeLbl"));
    longEntree_ = new QLabel(entree_);
    longEntree_->setObjectName(QStringLiteral("LongEntreeLbl"));
    e->addWidget(latEntree_);
    e->addWidget(longEntree_);
    g->addWidget(new QLabel(Q(Msg(IdMsg::AppLeverUnitesDeclin)), declinGroupe_), 0, 0);
    g->addWidget(uniteDeclin_, 0, 1);
    g->addWidget(declin_, 1, 0);
    g->addWidget(declinBtn_, 1, 1);
    g->addWidget(aideDeclin_, 1, 2);
    // calculAuto_ and coeffsDecli_ share the same grid cell. DateChange shows one or the other
    // depending on whether a computation is possible.
    g->addWidget(calculAuto_, 2, 0, 1, 2);
    g->addWidget(coeffsDecli_, 2, 0, 1, 2);
    g->addWidget(entree_, 0, 3, 3, 1);
  }
  v->addWidget(declinGroupe_);

  // OK runs OkClick, which checks the length coefficient before accepting.
  v->addLayout(platform::qt::BoutonsOKAnnuler(this, ok_, &annuler_, [this] { OkClick(); }));

  // Every opening: the date of the last new trip, no computation until
  // shown, the automatic-declination setting, the document's operators and
  // instruments.
  DateDecim = 0;
  date_->FixeDateSaisie(ContexteApp().Saisie.DateDernierLever);
  // Stays disabled until DateChange, run on the first show, decides whether the date and entrance
  // allow a computation.
  declinBtn_->setEnabled(false);
  calculAuto_->setChecked(ContexteApp().Config.CalculDecliAuto);
  operateurs_->Initialise();
  struct Groupe {
    QComboBox* choix;
    TTypeInst genre;
  };
  // Each instrument group lists the document's instruments of its own kind, plus those of no type
  // and of indeterminate type.
  const Groupe groupes[] = {{instrAz_, TTypeInst::tiAzim}, {instrL_, TTypeInst::tiDist}, {instrP_, TTypeInst::tiPente}};
  for (const Groupe& g : groupes) {
    std::vector<std::pair<QString, TInstrument*>> liste;
    for (TInstrument* i : survey::InstrumentsDocument())
      if (i->TypeInstr == TTypeInst::tiAucun || i->TypeInstr == g.genre || i->TypeInstr == TTypeInst::tiIndet)
        liste.emplace_back(Q(i->DesignInstr), i);
    // The stable sort keeps document order among names that compare equal.
    std::stable_sort(liste.begin(), liste.end(),
                     [](const auto& a, const auto& b) { return AvantDansChoix(a.first, b.first); });
    for (const auto& [nom, i] : liste) {
      g.choix->addItem(nom);
      g.choix->setItemData(g.choix->count() - 1, QVariant::fromValue(reinterpret_cast<quintptr>(i)), RoleInstrument);
    }
    // Starts with no choice, so Transfere keeps the trip's instrument unless the user picks one.
    g.choix->setCurrentIndex(-1);
  }
  // A new trip's values.
  const survey::TLever neuf;
  uniteAz_->setCurrentIndex(neuf.UniteAZ);
  uniteP_->setCurrentIndex(neuf.UniteP);
  // ZeroPente runs from -1 to 1 and maps to the three origin entries, indexes 0 to 2.
  origineP_->setCurrentIndex(neuf.ZeroPente + 1);
  coeffL_->ShowNumber(neuf.EtalonL, TexteCoeffL(neuf.EtalonL));
  // Keeps the precision inside the seven entries of the box.
  precision_->setCurrentIndex(std::clamp(neuf.Precision, 0, 6));
  uniteDeclin_->setCurrentIndex(0);
  // Shows the starting declination with the validator for unit index 0.
  AfficheDeclinaison();
  MiseAJourOrigine();

  // Connected only now, so none of the initial settings above has triggered a handler.
  connect(date_, &TCadreSaisieDate::DateChange, this, [this] { DateChange(); });
  connect(instrL_, &QComboBox::currentIndexChanged, this, [this] { ChoixInstrL(); });
  connect(instrAz_, &QComboBox::currentIndexChanged, this, [this] { ChoixInstrAz(); });
  connect(instrP_, &QComboBox::currentIndexChanged, this, [this] { ChoixInstrP(); });
  connect(uniteP_, &QComboBox::currentIndexChanged, this, [this] { MiseAJourOrigine(); });
  connect(nouvelInstrL_, &QPushButton::clicked, this, [this] { NouvelInstrument(TTypeInst::tiDist, instrL_); });
  connect(nouvelInstrAz_, &QPushButton::clicked, this, [this] { NouvelInstrument(TTypeInst::tiAzim, instrAz_); });
  connect(nouvelInstrP_, &QPushButton::clicked, this, [this] { NouvelInstrument(TTypeInst::tiPente, instrP_); });
  connect(uniteDeclin_, &QComboBox::currentIndexChanged, this, [this] { UniteDeclinChange(); });
  connect(declin_, &QLineEdit::textEdited, this, [this] { DeclinEdite(); });
  connect(pasDeDeclin_, &QCheckBox::toggled, this, [this] { PasDeDeclinChange(); });
  connect(declinBtn_, &QPushButton::clicked, this, [this] { CalculeDeclinaison(); });
  connect(calculAuto_, &QCheckBox::clicked, this, [this] { CalculAutomatique(); });
  connect(aideDeclin_, &QPushButton::clicked, this, [this] { AideDeclinClick(); });
  connect(coeffsDecli_, &QPushButton::clicked, this, [this] { CoeffsDecliClick(); });
}

void TLeversDlg::Init(const survey::TLever& lever) {
  // Kept for DecliAutoChoisie, which falls back on it when the automatic box is hidden.
  decliAutoInitiale_ = lever.DecliAuto;
  date_->FixeDateSaisie(lever.LaDate);
  operateurs_->InitRectif(lever.Operateurs);
  {
    // Blocked so that selecting the trip's instruments does not run ChoixInstr*, which would
    // replace the trip's units, origin and coefficient with the instrument's.
    const QSignalBlocker a(instrAz_), l(instrL_), p(instrP_);
    SelectionneInstrument(instrAz_, lever.InstrumentAz);
    SelectionneInstrument(instrL_, lever.InstrumentL);
    SelectionneInstrument(instrP_, lever.InstrumentP);
  }
  // An out-of-range stored unit leaves the default index in place.
  if (lever.UniteAZ < uniteAz_->count()) uniteAz_->setCurrentIndex(lever.UniteAZ);
  if (lever.UniteP < uniteP_->count()) uniteP_->setCurrentIndex(lever.UniteP);
  origineP_->setCurrentIndex(std::clamp(lever.ZeroPente + 1, 0, 2));
  // A depth-gauge slope instrument hides the slope unit, and MiseAJourOrigine also hides the
  // origin.
  profondimetre_ = lever.InstrumentP && lever.InstrumentP->EstProfondim();
  unitePLbl_->setVisible(!profondimetre_);
  uniteP_->setVisible(!profondimetre_);
  MiseAJourOrigine();
  calculAuto_->setChecked(lever.DecliAuto);
  // Checking this runs PasDeDeclinChange through its signal and hides the declination group.
  pasDeDeclin_->setChecked(lever.UniteDeclin == survey::UniteDeclinAucune);
  if (lever.UniteDeclin != survey::UniteDeclinAucune) {
    // Blocked so that UniteDeclinChange does not convert the previous declinSource_ into the
    // trip's unit.
    const QSignalBlocker bloque(uniteDeclin_);
    uniteDeclin_->setCurrentIndex(ChoixDeUniteDeclin(lever.UniteDeclin));
    // Provisional until the first show, when DateChange recomputes it from the date, the model
    // range and the entrance.
    declinBtn_->setEnabled(date_->DateRenseignee());
  }
  // Runs after the unit is set, so uniteSource_ records the unit the trip's value is expressed in.
  FixeDeclinaison(lever.Declinaison);
  topofil_->setChecked(lever.Topofil);
  coeffL_->ShowNumber(lever.EtalonL, TexteCoeffL(lever.EtalonL));
  precision_->setCurrentIndex(std::clamp(lever.Precision, 0, 6));
  commentaires_->setPlainText(Q(lever.Commentaires));
  if (usage_ == UsageLever::Visualisation) LectureSeule();
}

void TLeversDlg::LectureSeule() {
  // In view mode only OK stays active: Cancel and the action buttons are hidden and the input
  // areas are disabled.
  for (QWidget* w : std::initializer_list<QWidget*>{annuler_, declinBtn_, coeffsDecli_, nouvelInstrL_, nouvelInstrAz_,
                                                    nouvelInstrP_})
    w->hide();
  operateurs_->LectureSeule();
  for (QWidget* w : std::initializer_list<QWidget*>{date_, pentes_, azimuts_, longueurs_, precision_, pasDeDeclin_,
                                                    declinGroupe_, commentaires_})
    w->setEnabled(false);
}

void TLeversDlg::Transfere(survey::TLever& LeverTemp) const {
  LeverTemp.LaDate = date_->DateSaisie();
  operateurs_->TransfereListe(LeverTemp.Operateurs);
  // An instrument is written only when one is chosen, so an empty choice keeps whatever LeverTemp
  // already holds.
  if (TInstrument* i = InstrumentDe(instrAz_)) LeverTemp.InstrumentAz = i;
  if (TInstrument* i = InstrumentDe(instrL_)) LeverTemp.InstrumentL = i;
  if (TInstrument* i = InstrumentDe(instrP_)) LeverTemp.InstrumentP = i;
  // The former convention holds while the declination is the trip's own,
  // whatever unit it is now shown in.
  LeverTemp.AncienneDecli = LeverTemp.AncienneDecli && declinSource_ == LeverTemp.Declinaison;
  LeverTemp.UniteDeclin = pasDeDeclin_->isChecked()
                              ? survey::UniteDeclinAucune
                              : static_cast<uint8_t>(UniteDeclinDeChoix(uniteDeclin_->currentIndex()));
  LeverTemp.Declinaison = DeclinTmp;
  LeverTemp.DecliAuto = DecliAutoChoisie();
  // An index of -1 is stored as 0.
  LeverTemp.UniteAZ = static_cast<uint8_t>(std::max(uniteAz_->currentIndex(), 0));
  LeverTemp.UniteP = static_cast<uint8_t>(std::max(uniteP_->currentIndex(), 0));
  // Origin indexes 0 to 2 go back to ZeroPente values -1 to 1.
  LeverTemp.ZeroPente = origineP_->currentIndex() - 1;
  LeverTemp.Topofil = topofil_->isChecked();
  double coeff = 0;
  // When the text cannot be read by LitCoeffL, the raw text is converted by TexteEnReel instead.
  LeverTemp.EtalonL = LitCoeffL(coeff) ? coeff : foundation::TexteEnReel(VersStd(coeffL_->text()));
  LeverTemp.Precision = precision_->currentIndex();
  LeverTemp.Commentaires = VersStd(commentaires_->toPlainText());
  // Only a new trip stores its date as the starting date for the next creation.
  if (usage_ == UsageLever::Creation) ContexteApp().Saisie.DateDernierLever = date_->DateDuSelecteur();
}

bool TLeversDlg::LitCoeffL(double& x) const {
  // A number returned by Kept takes precedence over parsing the edit's text.
  if (const std::optional<double> garde = coeffL_->Kept()) {
    x = *garde;
    return true;
  }
  return foundation::LitReel(foundation::NettoieNombre(VersStd(coeffL_->text())), x);
}

bool TLeversDlg::DecliAutoChoisie() const {
  // Checked in order: no declination or a typed value always means not automatic, and only then
  // does the checkbox count.
  if (pasDeDeclin_->isChecked() || declinTapee_) return false;
  if (calculPossible_) return calculAuto_->isChecked();
  // The box is not shown: a new trip keeps the value typed; a trip being
  // corrected keeps its own choice, which the user could not see here.
  return usage_ == UsageLever::Rectification && decliAutoInitiale_;
}

void TLeversDlg::showEvent(QShowEvent* e) {
  // Runs only on the first show: later shows, such as after a nested dialog, neither recompute nor
  // move the focus.
  if (!affiche_) {
    Affiche();
    // The dialog opens on the operators (on OK in the view), not inside the
    // proposed date: the date shows whole, and keys meant for another field
    // do not change it.
    QWidget* premier = operateurs_->findChild<QComboBox*>(QStringLiteral("OperateursBox"));
    // Falls back on OK when the operators frame has no visible combo box, as in view mode.
    if (!premier || premier->isHidden()) premier = ok_;
    premier->setFocus(Qt::OtherFocusReason);
  }
  QDialog::showEvent(e);
}

void TLeversDlg::Affiche() {
  affiche_ = true;
  entreeConnue_ = false;
  const survey::TReseau* r = survey::ContexteSurvey().Document.ReseauCourant;
  // Remembered for CoeffsDecliClick, which explains why no computation is offered.
  sansProjection_ = !r || r->Projection.empty();
  const survey::TCavite* c = r ? r->LaCaviteActive : nullptr;
  std::string lat, lon;
  // The entrance counts as known only with a projection, an active cave, and both its text and its
  // numeric WGS coordinates read. LatA and LongA are later converted with 180 / Pi, so they are
  // held in radians.
  if (r && !r->Projection.empty() && c && c->EntreeWGSStr(lat, lon) && c->EntreeWGS(LatA, LongA)) {
    entreeConnue_ = true;
    // The entrance's height, as the network computation takes it: the value
    // shown is the one the trip will keep.
    AltA = c->PositionEntree()->Z;
    latEntree_->setText(Q(lat));
    longEntree_->setText(Q(lon));
  }
  entree_->setVisible(entreeConnue_);
  // Now that affiche_ is set, DateChange is no longer skipped and sets the declination controls.
  DateChange();
}

void TLeversDlg::DateChange() {
  // Before the first show the entrance is unknown, so nothing is decided yet.
  if (!affiche_) return;
  const bool date = date_->DateRenseignee();
  // A date that gives no decimal year sets DateDecim to 0, which normally falls outside the
  // model's range.
  if (date && !survey::AnneeDecimale(date_->DateSaisie(), DateDecim)) DateDecim = 0;
  const survey::TTableIGRF& table = survey::TableIGRF();
  // The model covers years from AnneeMin inclusive to AnneeMax exclusive. A missing date is not
  // counted as outside the model.
  dateHorsModele_ = date && !(DateDecim >= table.AnneeMin && DateDecim < table.AnneeMax);
  calculPossible_ = date && !dateHorsModele_ && entreeConnue_;
  declinBtn_->setEnabled(calculPossible_);
  calculAuto_->setVisible(calculPossible_);
  calculAuto_->setEnabled(calculPossible_);
  // When nothing can be computed, a button explaining why takes the checkbox's place, except in
  // view mode.
  coeffsDecli_->setVisible(!calculPossible_ && usage_ != UsageLever::Visualisation);
  CalculAutomatique();
}

void TLeversDlg::CalculAutomatique() {
  // isEnabled is tested too, because the box can be checked while disabled, as when Init set it
  // from the trip.
  if (calculPossible_ && calculAuto_->isEnabled() && calculAuto_->isChecked()) CalculeDeclinaison();
}

void TLeversDlg::CalculeDeclinaison() {
  if (!date_->DateRenseignee()) return;
  // The IGRF computation takes degrees for latitude and longitude and the entrance height from
  // Affiche.
  const double d = survey::CalculeDeclinaisonIGRF(DateDecim, LatA * 180 / Pi, LongA * 180 / Pi, AltA);
  // A non-finite result leaves the current declination as it was.
  if (!std::isfinite(d)) return;
  // The result is scaled as radians: d * 180 / Pi gives degrees, used for both degree choices, and
  // d * 200 / Pi gives grades.
  FixeDeclinaison(uniteDeclin_->currentIndex() == ChoixGrades ? d * 200 / Pi : d * 180 / Pi);
}

void TLeversDlg::RetientDeclinaison(double x) {
  // Records the value together with the unit it was given in, so unit changes convert from it and
  // not from a rounded display.
  declinSource_ = x;
  uniteSource_ = uniteDeclin_->currentIndex();
  DeclinTmp = x;
}

void TLeversDlg::FixeDeclinaison(double x) {
  RetientDeclinaison(x);
  AfficheDeclinaison();
}

void TLeversDlg::AfficheDeclinaison() {
  // Signals are blocked while the text is replaced. The old validator, owned by declin_, is
  // deleted before a new one is set.
  const QSignalBlocker bloque(declin_);
  delete declin_->validator();
  if (uniteDeclin_->currentIndex() == ChoixDegMin) {
    // Degrees-minutes form: an optional minus, up to three degree digits, an optional degree sign,
    // up to two minute digits and an optional apostrophe.
    declin_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QString::fromUtf8("-?\\s*\\d{0,3}\\s*°?\\s*\\d{0,2}\\s*'?")), declin_));
    declin_->setText(Q(foundation::AngleDegMinStr(DeclinTmp)));
  } else {
    declin_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+]?\\d{0,3}(\\.\\d{0,3})?")), declin_));
    declin_->setText(Fixe(DeclinTmp, 12, 2));
  }
}

void TLeversDlg::UniteDeclinChange() {
  // The same declination in the new unit, converted from the value as it was
  // last set: shown rounded, kept whole.
  DeclinTmp = ConvertitDeclinaison(declinSource_, uniteSource_, uniteDeclin_->currentIndex());
  AfficheDeclinaison();
  declin_->setFocus();
}

void TLeversDlg::DeclinEdite() {
  // A value typed by hand is the trip's: it is no longer computed.
  calculAuto_->setChecked(false);
  // Stays set for the life of the dialog, so DecliAutoChoisie reports false from then on.
  declinTapee_ = true;
  const std::string texte = VersStd(declin_->text());
  double x = 0;
  if (uniteDeclin_->currentIndex() == ChoixDegMin) {
    // A text that does not read leaves the value as it was.
    if (foundation::LitAngleDegMin(texte, x)) RetientDeclinaison(x);
  } else if (foundation::LitReel(foundation::NettoieNombre(texte), x)) {
    RetientDeclinaison(x);
  }
}

void TLeversDlg::PasDeDeclinChange() {
  declinGroupe_->setVisible(!pasDeDeclin_->isChecked());
  // Resizes the dialog to fit now that the declination group is shown or hidden.
  adjustSize();
}

void TLeversDlg::AideDeclinClick() {
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information,
                                           Msg(IdMsg::AppLeverAideDeclin1) + Msg(IdMsg::AppLeverAideDeclin2));
}

void TLeversDlg::CoeffsDecliClick() {
  // Passes each reason no declination can be computed to the message dialog.
  RaisonsDecli raisons;
  raisons.SansProjection = sansProjection_;
  raisons.EntreeInconnue = !entreeConnue_;
  raisons.SansDate = !date_->DateRenseignee();
  raisons.DateHorsModele = dateHorsModele_;
  TMsgCoeffsDecli m(this, raisons);
  m.exec();
}

void TLeversDlg::ChoixInstrL() {
  const TInstrument* i = InstrumentDe(instrL_);
  if (!i) return;
  // A tape-measure instrument is recognised by its genre text matching the tape-measure message.
  const bool topofil = i->TiGenre == Msg(IdMsg::AppInstrTopofil);
  double coeff = i->CoeffEtalon;
  // Example: CoeffEtalon 2 and CoeffLecture 4 give 0.5. A reading coefficient of 0 leaves
  // CoeffEtalon unchanged.
  if (topofil && i->CoeffLecture != 0) coeff /= i->CoeffLecture;
  coeffL_->ShowNumber(coeff, TexteCoeffL(coeff));
  topofil_->setChecked(topofil);
}

void TLeversDlg::ChoixInstrAz() {
  const TInstrument* i = InstrumentDe(instrAz_);
  if (!i) return;
  // The instrument's unit serves as the box index. A value past the entries leaves the current
  // unit in place.
  const int u = static_cast<int>(i->Unites);
  if (u < uniteAz_->count()) uniteAz_->setCurrentIndex(u);
}

void TLeversDlg::ChoixInstrP() {
  const TInstrument* i = InstrumentDe(instrP_);
  if (!i) return;
  // Set before the unit change below, because that change emits a signal that runs
  // MiseAJourOrigine, which reads profondimetre_.
  profondimetre_ = i->EstProfondim();
  const int u = static_cast<int>(i->Unites);
  if (u < uniteP_->count()) uniteP_->setCurrentIndex(u);
  // RefPente from -1 to 1 maps to origin indexes 0 to 2; other values are clamped.
  origineP_->setCurrentIndex(std::clamp(i->RefPente + 1, 0, 2));
  unitePLbl_->setVisible(!profondimetre_);
  uniteP_->setVisible(!profondimetre_);
  MiseAJourOrigine();
}

void TLeversDlg::MiseAJourOrigine() {
  const int u = uniteP_->currentIndex();
  // Index 2 is percent: the origin is forced to horizontal, index 1.
  if (u == 2) origineP_->setCurrentIndex(1);  // percent: from the horizontal
  // The origin is shown only for degrees or grades, and never for a depth gauge.
  const bool visible = !profondimetre_ && (u == 0 || u == 1);
  originePLbl_->setVisible(visible);
  origineP_->setVisible(visible);
}

void TLeversDlg::NouvelInstrument(TTypeInst genre, QComboBox* choix) {
  // Owned here until the document list takes it. A cancelled form or a missing list destroys it.
  auto instrument = std::make_unique<TInstrument>();
  instrument->TypeInstr = genre;
  TSaisieInstrDlg fiche(this, *instrument, false);
  if (fiche.exec() != QDialog::Accepted) return;
  survey::TListeInstruments* document = survey::ContexteSurvey().ListesDocument.Instruments;
  if (!document) return;
  TInstrument* i = document->Add(std::move(instrument));
  int k = 0;
  {
    // Inserted with signals blocked and then reset to -1. The final setCurrentIndex outside the
    // blocker then always emits a change, so ChoixInstr* applies the new instrument's settings.
    const QSignalBlocker bloque(choix);
    k = InsereInstrument(choix, i);
    choix->setCurrentIndex(-1);
  }
  choix->setCurrentIndex(k);
}

void TLeversDlg::OkClick() {
  double x = 0;
  // An unreadable or zero coefficient keeps the dialog open with the focus on that field.
  if (!LitCoeffL(x) || x == 0) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning, Msg(IdMsg::AppLeverCoeffLNul));
    coeffL_->setFocus();
    return;
  }
  accept();
}

survey::TLever* CreeNouveauLever(QWidget* owner, survey::TLeversList& liste) {
  TLeversDlg d(owner, UsageLever::Creation);
  // Returns nullptr on Cancel. Otherwise the trip is filled from the dialog and handed to the
  // list, and the pointer it returns is given back.
  if (d.exec() != QDialog::Accepted) return nullptr;
  auto lever = std::make_unique<survey::TLever>();
  d.Transfere(*lever);
  return liste.Add(std::move(lever));
}

bool RectifieLever(QWidget* owner, const survey::TLever*& lever, std::unique_ptr<survey::TLever>& nouveau) {
  TLeversDlg d(owner, UsageLever::Rectification);
  d.Init(*lever);
  if (d.exec() != QDialog::Accepted) return false;
  // OK without a change changes nothing, not even the default trip's copy.
  survey::TLever saisi = *lever;
  d.Transfere(saisi);
  if (MemesValeursSaisies(saisi, *lever)) return false;
  // The default trip is not changed: a new trip is filled in, owned through nouveau, and the
  // caller's pointer is redirected to it.
  if (lever == survey::LeverParDefaut()) {
    nouveau = std::make_unique<survey::TLever>();
    d.Transfere(*nouveau);
    lever = nouveau.get();
  } else {
    // Every trip but the default one belongs to a cave's list, which may
    // change it.
    d.Transfere(const_cast<survey::TLever&>(*lever));
  }
  // Reached only when something was changed, so an unchanged OK never marks the document modified.
  survey::ContexteSurvey().Document.DocumentModifie = true;
  return true;
}

void VisualiseLever(QWidget* owner, const survey::TLever& lever) {
  TLeversDlg d(owner, UsageLever::Visualisation);
  d.Init(lever);
  // The result is ignored: a shown trip is never written back.
  d.exec();
}

}  // namespace app
