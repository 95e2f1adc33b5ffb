/*
 * Edits one instrument, new or being corrected, in a modal sheet whose kinds and units depend on
 * what the instrument measures: distance, azimuth or slope. TypeChange shows, hides and relabels
 * the fields that apply to the chosen kind and unit. UnitesChange converts the calibration
 * correction and the precision into a newly chosen angle unit, remembering the value it converted
 * from. OK runs OkClick, which refuses a zero or unreadable coefficient for distances before
 * Transfere writes the fields back and records whether anything changed.
 */
#include "app/saisie/saisie_instr_dlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>

#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "platform/dialogs.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/conversions_qt.h"
#include "platform/qt/windows1252_text.h"
#include "survey/contexte_document.h"
#include "survey/contexte_survey.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;
using platform::qt::Q;
using platform::qt::VersStd;
using survey::TTypeInst;

namespace {

// The validator limits what can be typed to the pattern given; the field may still be empty or
// hold only a sign or a point.
platform::qt::NumberEdit* EditNombre(QWidget* parent, const char* nom, const char* motif) {
  auto* e = new platform::qt::NumberEdit(parent);
  e->setObjectName(QString::fromLatin1(nom));
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(motif)), e));
  return e;
}

// The value of a number field: the instrument's own while the field shows it
// untouched, else the text, '.' as the decimal point; false when the text is
// not a number.
bool LitChamp(const platform::qt::NumberEdit* e, double& x) {
  if (const std::optional<double> garde = e->Kept()) {
    x = *garde;
    return true;
  }
  return foundation::LitReel(foundation::NettoieNombre(VersStd(e->text())), x);
}

// An angle read in an instrument's unit (0 degrees, 1 grades, 2 percent)
// given in another: degrees and grades in proportion, percent through the
// slope's tangent, as the computation reads it.
double ConvertitAngle(double x, int de, int vers) {
  // Worked through: 90 degrees gives 100 grades; 45 degrees gives pi/4 radians, then 100 percent
  // through the tangent, and 100 percent gives back 45 degrees through atan(1).
  constexpr double Pi = std::numbers::pi;
  if (de == vers) return x;
  if (de == 0 && vers == 1) return x * 200 / 180;
  if (de == 1 && vers == 0) return x * 180 / 200;
  const double radians = de == 0 ? x * Pi / 180 : de == 1 ? x * Pi / 200 : std::atan(x / 100);
  return vers == 0 ? radians * 180 / Pi : vers == 1 ? radians * 200 / Pi : 100 * std::tan(radians);
}

// A number shown with w characters and d decimals, given back whole while
// untouched.
void Montre(platform::qt::NumberEdit* e, double x, int w, int d) {
  // The text is fixed to d decimals with blanks removed, while ShowNumber keeps x itself for
  // LitChamp as long as the field is untouched.
  e->ShowNumber(x, Q(foundation::OteBlancs(foundation::ReelEnStrFixe(x, w, d))));
}

// The fields the sheet writes are the same in both.
bool MemesReglages(const survey::TInstrument& a, const survey::TInstrument& b) {
  // TypeInstr is left out of the comparison; the sheet never writes it.
  return a.DesignInstr == b.DesignInstr && a.Marque == b.Marque && a.TiGenre == b.TiGenre &&
         a.CoeffEtalon == b.CoeffEtalon && a.Unites == b.Unites && a.RefPente == b.RefPente &&
         a.CoeffLecture == b.CoeffLecture && a.PrecisionRel == b.PrecisionRel && a.PrecisionAbs == b.PrecisionAbs;
}

}  // namespace

TSaisieInstrDlg::TSaisieInstrDlg(QWidget* AOwner, survey::TInstrument& VInstrument, bool rectifEnCours)
    : QDialog(AOwner), instrument_(VInstrument), rectif_(rectifEnCours) {
  setObjectName(QStringLiteral("SaisieInstrDlg"));
  setWindowTitle(Q(Msg(IdMsg::AppInstrTitre)));
  setModal(true);
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  int ligne = 0;
  auto etiquette = [&](IdMsg id) { return new QLabel(Q(Msg(id)), this); };
  typeMesure_ = new QLabel(this);
  typeMesure_->setObjectName(QStringLiteral("TypeMesureLbl"));
  g->addWidget(etiquette(IdMsg::AppInstrTypeMesure), ligne, 0);
  g->addWidget(typeMesure_, ligne++, 1);
  designation_ = new QLineEdit(this);
  platform::qt::KeepWindows1252(*designation_);
  designation_->setObjectName(QStringLiteral("DesignationEdit"));
  g->addWidget(etiquette(IdMsg::AppInstrDesignation), ligne, 0);
  g->addWidget(designation_, ligne++, 1, 1, 2);
  marque_ = new QLineEdit(this);
  platform::qt::KeepWindows1252(*marque_);
  marque_->setObjectName(QStringLiteral("MarqueEdit"));
  g->addWidget(etiquette(IdMsg::AppInstrMarque), ligne, 0);
  g->addWidget(marque_, ligne++, 1, 1, 2);
  type_ = new QComboBox(this);
  type_->setObjectName(QStringLiteral("TypeInstrBox"));
  g->addWidget(etiquette(IdMsg::AppInstrType), ligne, 0);
  g->addWidget(type_, ligne++, 1, 1, 2);
  unitesLbl_ = etiquette(IdMsg::AppInstrUnites);
  unites_ = new QComboBox(this);
  unites_->setObjectName(QStringLiteral("UnitesBox"));
  g->addWidget(unitesLbl_, ligne, 0);
  g->addWidget(unites_, ligne++, 1);
  zeroLbl_ = etiquette(IdMsg::AppInstrZero);
  zero_ = new QComboBox(this);
  zero_->setObjectName(QStringLiteral("ZeroPentesBox"));
  // Index 0, 1 and 2 stand for RefPente 1, 0 and -1; the value is stored as 1 minus the index.
  zero_->addItems({Q(Msg(IdMsg::AppLeverEnHaut)), Q(Msg(IdMsg::AppLeverHorizontale)), Q(Msg(IdMsg::AppLeverEnBas))});
  zero_->setCurrentIndex(1);
  g->addWidget(zeroLbl_, ligne, 0);
  g->addWidget(zero_, ligne++, 1);
  coeffLectureLbl_ = etiquette(IdMsg::AppInstrCoeffLecture);
  // Reading coefficient: up to six digits, whole. Calibration: an optional minus and up to four
  // digits and four decimals. Precision: up to seven digits and four decimals.
  coeffLecture_ = EditNombre(this, "CoeffLectureEdit", "\\d{0,6}");
  g->addWidget(coeffLectureLbl_, ligne, 0);
  g->addWidget(coeffLecture_, ligne++, 1);
  coeffEtalonLbl_ = etiquette(IdMsg::AppInstrCoeffEtalon);
  coeffEtalonLbl_->setObjectName(QStringLiteral("CoeffEtalonLbl"));
  coeffEtalon_ = EditNombre(this, "CoeffEtalonEdit", "-?\\d{0,4}(\\.\\d{0,4})?");
  coeffEtalonUnite_ = new QLabel(this);
  coeffEtalonUnite_->setObjectName(QStringLiteral("CoeffEtalonUniteLbl"));
  g->addWidget(coeffEtalonLbl_, ligne, 0);
  g->addWidget(coeffEtalon_, ligne, 1);
  g->addWidget(coeffEtalonUnite_, ligne++, 2);
  precision_ = EditNombre(this, "PrecisionEdit", "\\d{0,7}(\\.\\d{0,4})?");
  precisionUnite_ = new QLabel(this);
  precisionUnite_->setObjectName(QStringLiteral("PrecisionUniteLbl"));
  g->addWidget(etiquette(IdMsg::AppInstrPrecision), ligne, 0);
  g->addWidget(precision_, ligne, 1);
  g->addWidget(precisionUnite_, ligne++, 2);
  v->addLayout(g);
  QPushButton* ok = nullptr;
  // OK runs OkClick instead of closing at once, so a refused coefficient keeps the sheet open.
  v->addLayout(platform::qt::BoutonsOKAnnuler(this, ok, nullptr, [this] { OkClick(); }));

  // The kinds and units offered by what the instrument measures.
  typeMesure_->setText(Q(survey::NomTypeInst(instrument_.TypeInstr)));
  // Distances get no unit list, so their unit combo stays empty at index -1 and TypeChange hides
  // it.
  switch (instrument_.TypeInstr) {
    case TTypeInst::tiDist:
      type_->addItems(
          {Q(Msg(IdMsg::AppInstrRuban)), Q(Msg(IdMsg::AppInstrLasermetre)), Q(Msg(IdMsg::AppInstrTopofil))});
      break;
    case TTypeInst::tiAzim:
      type_->addItems({Q(Msg(IdMsg::AppInstrBoussole)), Q(Msg(IdMsg::AppInstrBoussoleElec))});
      unites_->addItems({Q(Msg(IdMsg::AppInstrDegres)), Q(Msg(IdMsg::AppInstrGrades))});
      break;
    case TTypeInst::tiPente:
      type_->addItems(
          {Q(Msg(IdMsg::AppInstrClisimetre)), Q(Msg(IdMsg::AppInstrLasermetre)), Q(Msg(IdMsg::AppInstrProfondimetre))});
      unites_->addItems(
          {Q(Msg(IdMsg::AppInstrDegres)), Q(Msg(IdMsg::AppInstrGrades)), Q(Msg(IdMsg::AppInstrPourcent))});
      break;
    default:
      break;
  }
  type_->setCurrentIndex(type_->count() > 0 ? 0 : -1);
  unites_->setCurrentIndex(unites_->count() > 0 ? 0 : -1);
  // These defaults hold for a new instrument; a correction overwrites them just below.
  coeffLecture_->setText(QStringLiteral("1000"));
  if (instrument_.TypeInstr == TTypeInst::tiDist) coeffEtalon_->setText(QStringLiteral("1.00"));

  if (rectif_) {
    designation_->setText(Q(instrument_.DesignInstr));
    marque_->setText(Q(instrument_.Marque));
    // A RefPente outside -1..1 leaves no zero selected, and Transfere then keeps the stored value.
    zero_->setCurrentIndex(instrument_.RefPente >= -1 && instrument_.RefPente <= 1 ? 1 - instrument_.RefPente : -1);
    // An instrument of no kind shows none, and keeps none until the user
    // picks one; so with a unit the list does not offer.
    int genre = -1;
    if (!instrument_.TiGenre.empty()) {
      genre = type_->findText(Q(instrument_.TiGenre));
      if (genre < 0) {
        // A kind stored that this measure's list lacks is appended so it can still be shown and
        // kept.
        type_->addItem(Q(instrument_.TiGenre));
        genre = type_->count() - 1;
      }
    }
    type_->setCurrentIndex(genre);
    const int u = static_cast<int>(instrument_.Unites);
    // A stored unit beyond the list's length shows none, and Transfere then keeps the stored unit.
    unites_->setCurrentIndex(u < unites_->count() ? u : -1);
    Montre(coeffLecture_, instrument_.CoeffLecture, 6, 0);
    // Four decimals, as the edit accepts; the field gives the stored value
    // back while untouched.
    Montre(coeffEtalon_, instrument_.CoeffEtalon, 12, 4);
    // EstTopofil reads type_, which must already show the stored kind: a topofil's precision is
    // relative, any other's absolute.
    Montre(precision_, EstTopofil() ? instrument_.PrecisionRel : instrument_.PrecisionAbs, 12, 4);
  }
  // The unit the angle fields are expressed in, for UnitesChange to convert from.
  uniteChamps_ = unites_->currentIndex();
  // The signals are connected only after the fields are filled, so the constructor's own index
  // changes trigger no conversion.
  connect(type_, &QComboBox::currentIndexChanged, this, [this] { TypeChange(); });
  connect(unites_, &QComboBox::currentIndexChanged, this, [this] {
    UnitesChange();
    TypeChange();
  });
  TypeChange();
}

bool TSaisieInstrDlg::EstTopofil() const { return type_->currentText() == Q(Msg(IdMsg::AppInstrTopofil)); }

void TSaisieInstrDlg::TypeChange() {
  const TTypeInst t = instrument_.TypeInstr;
  const bool topofil = EstTopofil();
  coeffLectureLbl_->setVisible(topofil);
  coeffLecture_->setVisible(topofil);
  const bool profondimetre = type_->currentText() == Q(Msg(IdMsg::AppInstrProfondimetre));
  // A depth gauge has no angle unit, and distances have none either.
  const bool unites = t == TTypeInst::tiAzim || (t == TTypeInst::tiPente && !profondimetre);
  unitesLbl_->setVisible(unites);
  unites_->setVisible(unites);
  const int u = unites_->currentIndex();
  // The zero reference applies only to degrees or grades; percent has none.
  const bool zero = t == TTypeInst::tiPente && !profondimetre && (u == 0 || u == 1);
  zeroLbl_->setVisible(zero);
  zero_->setVisible(zero);
  if (unites) {
    coeffEtalonLbl_->setText(Q(Msg(IdMsg::AppInstrCorrection)));
    const QString signe = u == 0   ? Q(Msg(IdMsg::AppInstrSigneDegres))
                          : u == 1 ? Q(Msg(IdMsg::AppInstrSigneGrades))
                                   : QString();
    coeffEtalonUnite_->setText(signe);
    precisionUnite_->setText(signe);
  } else if (t == TTypeInst::tiDist) {
    coeffEtalonLbl_->setText(Q(Msg(IdMsg::AppInstrCoeffEtalon)));
    coeffEtalonUnite_->clear();
    precisionUnite_->setText(Q(Msg(topofil ? IdMsg::AppInstrMmParM : IdMsg::AppInstrMetres)));
  } else {
    coeffEtalonLbl_->setText(Q(Msg(IdMsg::AppInstrCoeffEtalon)));
    coeffEtalonUnite_->setText(Q(Msg(IdMsg::AppInstrMmParM)));
    precisionUnite_->setText(Q(Msg(IdMsg::AppInstrMetres)));
  }
}

void TSaisieInstrDlg::UnitesChange() {
  const int unite = unites_->currentIndex();
  // Nothing converts while either the old or the new unit is unset (-1); uniteChamps_ still takes
  // the new unit below.
  if (uniteChamps_ >= 0 && unite >= 0 && unite != uniteChamps_) {
    platform::qt::NumberEdit* const champs[] = {coeffEtalon_, precision_};
    for (size_t k = 0; k < std::size(champs); ++k) {
      platform::qt::NumberEdit* e = champs[k];
      Converti& c = convertis_[k];
      double source = 0;
      int de = uniteChamps_;
      // While the field still shows the last conversion untouched, it converts again from the
      // remembered source. For example, 1.2345 degrees shows 1.3717 grades, and switching back to
      // degrees gives exactly 1.2345 rather than a value rounded twice.
      if (const std::optional<double> garde = e->Kept(); garde && c.valide && c.montre == *garde) {
        source = c.source;
        de = c.unite;
      } else if (!LitChamp(e, source) || e->text().isEmpty()) {
        // An empty field, or a text that does not read, stays as it is.
        c.valide = false;
        continue;
      }
      // Every other case reads the field's value as being in the previous unit.
      const double montre = ConvertitAngle(source, de, unite);
      Montre(e, montre, 12, 4);
      // The source, its unit and the value shown are remembered for the next change.
      c = {source, de, montre, true};
    }
  }
  uniteChamps_ = unite;
}

void TSaisieInstrDlg::OkClick() {
  double x = 0;
  const bool distance = instrument_.TypeInstr == TTypeInst::tiDist;
  // Only distances are checked: a topofil's reading coefficient, then any distance's calibration
  // coefficient, must read as a non-zero number.
  if (distance && EstTopofil() && (!LitChamp(coeffLecture_, x) || x == 0)) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning, Msg(IdMsg::AppInstrCoeffLectureNul));
    coeffLecture_->setFocus();
    return;
  }
  if (distance && (!LitChamp(coeffEtalon_, x) || x == 0)) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning, Msg(IdMsg::AppInstrCoeffEtalonNul));
    coeffEtalon_->setFocus();
    return;
  }
  Transfere();
  accept();
}

void TSaisieInstrDlg::Transfere() {
  survey::TInstrument& i = instrument_;
  // The copy taken before the writes lets modifie_ compare the whole set of fields afterwards.
  const survey::TInstrument avant = i;
  i.DesignInstr = VersStd(designation_->text());
  i.Marque = VersStd(marque_->text());
  // With no kind chosen, the stored kind is kept.
  if (type_->currentIndex() >= 0) i.TiGenre = VersStd(type_->currentText());
  double x = 0;
  // An empty or unreadable calibration field keeps the stored coefficient.
  if (LitChamp(coeffEtalon_, x)) i.CoeffEtalon = x;
  // A name left empty is made of the kind and the make; an instrument stored
  // without a name keeps it while the field stays empty.
  if (i.DesignInstr.empty() && (!rectif_ || !avant.DesignInstr.empty()))
    i.DesignInstr = foundation::OteBlancs(i.TiGenre + " " + i.Marque);
  // isVisibleTo judges visibility within the sheet, so it works before the sheet is shown; a
  // hidden unit list (distances, depth gauge) keeps the stored unit.
  if (unites_->isVisibleTo(this) && unites_->currentIndex() >= 0)
    i.Unites = static_cast<survey::TTypeUnite>(unites_->currentIndex());
  // The zero is written whenever one is selected, even while its combo is hidden; a new instrument
  // therefore gets RefPente 0 from the default horizontal choice.
  if (zero_->currentIndex() >= 0) i.RefPente = 1 - zero_->currentIndex();
  if (LitChamp(coeffLecture_, x)) i.CoeffLecture = x;
  // An empty or unreadable precision is stored as 0.
  const double precision = LitChamp(precision_, x) ? x : 0;
  if (i.TypeInstr == TTypeInst::tiDist && EstTopofil())
    i.PrecisionRel = precision;
  else
    i.PrecisionAbs = precision;
  modifie_ = !MemesReglages(avant, i);
  // The document is marked modified only when correcting an existing instrument and only when a
  // field actually changed.
  if (rectif_ && modifie_) survey::ContexteSurvey().Document.DocumentModifie = true;
}

}  // namespace app
