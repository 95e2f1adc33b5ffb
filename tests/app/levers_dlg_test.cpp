// The survey-trip dialog driven through its controls: dates and the field
// model's range, the automatic declination at the entrance of a network in
// Lambert-93 (oracles: PROJ's cs2cs and the declination routine), the units,
// the round trip of Transfere, the operators, the instruments and the
// refusal of a length coefficient of 0.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "app/saisie/cadre_saisie_date.h"
#include "app/saisie/cadre_saisie_ope.h"
#include "app/saisie/levers_dlg.h"
#include "foundation/angle_deg_min.h"
#include "foundation/dates.h"
#include "foundation/flux.h"
#include "foundation/niveau_fichier.h"
#include "platform/shell.h"
#include "survey/declinaison.h"
#include "survey/lever.h"
#include "survey/rapport_calcul.h"
#include "tests/app/saisie_essai.h"
#include "tests/support/commande.h"
#include "tests/support/oracles.h"
#include "tests/support/reseau_calcul.h"
#include "app/commun/contexte_app.h"
#include "foundation/contexte_foundation.h"
#include "survey/contexte_survey.h"

namespace {

using app::TLeversDlg;
using app::UsageLever;
using essai::Clic;
using essai::Date;
using essai::Enfant;
using essai::SurLaFenetreModale;
using survey::TLever;
using survey::TTypeInst;

// Converts the dialog's radians (LatA, LongA, the IGRF result) to degrees; the tests also turn
// degrees into grades with the factor 200/180.
constexpr double Pi = std::numbers::pi;

using testsupport::SortieCommande;

// The "non renseignée" box is unchecked first because the date edit is disabled while it is
// checked. It is clicked only when checked, since a click on an unchecked box would clear the date
// instead. Setting the date is what makes the dialog recompute DateDecim.
void FixeDate(TLeversDlg& d, int a, int m, int j) {
  auto* nr = Enfant<QCheckBox>(d, "NonRenseigneChk");
  if (nr->isChecked()) nr->click();
  Enfant<QDateEdit>(d, "DateEdit")->setDate(QDate(a, m, j));
}

// Typing into the declination edit.
void TapeDeclinaison(TLeversDlg& d, const QString& texte) {
  // QLineEdit::setText does not emit textEdited, which Qt keeps for user edits. The signal is
  // therefore emitted by hand so that the dialog reacts as it would to typing.
  auto* e = Enfant<QLineEdit>(d, "DeclinEdit");
  e->setText(texte);
  emit e->textEdited(texte);
}

// The decimal year is the day of the year divided by the days in that year, added to the year. 1
// July 2008 is day 183 of 366, giving 2008 + 183/366. 1 January counts as day 1, so 31 December
// gives exactly the next year. 2010 has 365 days, so 1 July is 182/365.
TEST(LeversDlg, AnneeDecimaleEtBornesDuModele) {
  essai::Saisie s;
  struct Case {
    int a, m, j;
    double annee;
  };
  const Case cases[] = {
      {2008, 7, 1, 2008 + 183.0 / 366}, {2008, 1, 1, 2008 + 1.0 / 366}, {2008, 12, 31, 2009},
      {2010, 7, 1, 2010 + 182.0 / 365}, {2010, 1, 1, 2010 + 1.0 / 365}, {2010, 12, 31, 2011},
  };
  // Only essai::Saisie is set up and no network is built, so the dialog has no coordinate system
  // to place an entrance.
  TLeversDlg d;
  d.Affiche();
  for (const Case& c : cases) {
    FixeDate(d, c.a, c.m, c.j);
    EXPECT_DOUBLE_EQ(d.DateDecim, c.annee) << c.a << "-" << c.m << "-" << c.j;
  }
  // Without a coordinate system the entrance is hidden, nothing is computed
  // and the user is sent to the online calculator.
  EXPECT_TRUE(Enfant<QGroupBox>(d, "EntreeGroup")->isHidden());
  EXPECT_FALSE(Enfant<QPushButton>(d, "DeclinBtn")->isEnabled());
  EXPECT_TRUE(Enfant<QCheckBox>(d, "CalculAutoChk")->isHidden());
  EXPECT_FALSE(Enfant<QPushButton>(d, "CoeffsDecliBtn")->isHidden());
  // With nothing computed the declination stays 0, and the edit shows it with two decimals.
  EXPECT_EQ(d.DeclinTmp, 0);
  EXPECT_EQ(Enfant<QLineEdit>(d, "DeclinEdit")->text(), "0.00");
}

// A network in Lambert-93 whose cave "Grotte" starts at the surface point
// E1; without its first shot the cave has no position of its own.
struct ReseauLambert {
  essai::Saisie s;
  testsurvey::ReseauCalcul n;
  survey::TCavite* c = nullptr;
  // These Lambert-93 coordinates of E1 also appear literally in the cs2cs command below. Changing
  // one needs the other.
  static constexpr double X = 843210.5, Y = 6420135.25;
  // With premiereVisee false the cave has no shot. The dialog then cannot place the entrance,
  // which is the "entree" message case.
  explicit ReseauLambert(bool premiereVisee = true) {
    n.R().Projection = "LT 93";
    n.Surface("E1", X, Y, 350);
    c = n.Cavite("Grotte");
    if (premiereVisee) PremiereVisee();
  }
  // The optional trip is given to the shot from E1 to 1. DeclinaisonTapee calls this after
  // creating a trip, so that the cave's first shot belongs to it. Regenere follows the shot.
  void PremiereVisee(survey::TLever* l = nullptr) {
    n.Visee(c, "E1", "1", 0, -10, 12, l);
    n.Regenere();
  }
};

TEST(LeversDlg, DeclinaisonAutomatiqueEnLambert93) {
  ReseauLambert r;
  // Both settings are read when the dialog opens. The automatic computation must be on, and 15
  // July 2010 is the date proposed for a new trip.
  app::ContexteApp().Config.CalculDecliAuto = true;
  app::ContexteApp().Saisie.DateDernierLever = Date(2010, 7, 15);
  TLeversDlg d;
  d.Affiche();
  ASSERT_FALSE(Enfant<QGroupBox>(d, "EntreeGroup")->isHidden());
  // Oracle: PROJ, Lambert-93 (EPSG:2154) to WGS 84 latitude and longitude.
  if (testsupport::OraclesPresents({"cs2cs"})) {
    // cs2cs reads "x y" on its input. For EPSG:4326 it writes latitude before longitude, hence the
    // order read below. Ten decimals leave room for the 1e-6 degree tolerance.
    const std::string sortie = SortieCommande("echo 843210.5 6420135.25 | cs2cs -f %.10f EPSG:2154 EPSG:4326");
    double lat = 0, lon = 0;
    ASSERT_EQ(std::sscanf(sortie.c_str(), "%lf %lf", &lat, &lon), 2) << sortie;
    // LatA and LongA are held in radians; only their degree values are compared with the oracle.
    EXPECT_NEAR(d.LatA * 180 / Pi, lat, 1e-6);
    EXPECT_NEAR(d.LongA * 180 / Pi, lon, 1e-6);
    char texte[64];
    // The labels show four decimals with fixed suffixes N and E, built here with the same printf
    // format.
    std::snprintf(texte, sizeof texte, "Lat : %.4f N", lat);
    EXPECT_EQ(Enfant<QLabel>(d, "LatEntreeLbl")->text().toStdString(), texte);
    std::snprintf(texte, sizeof texte, "Long : %.4f E", lon);
    EXPECT_EQ(Enfant<QLabel>(d, "LongEntreeLbl")->text().toStdString(), texte);
  }
  // 15 July 2010, automatic: degrees at the entrance, at its height (350 m),
  // as the network computation takes it.
  EXPECT_TRUE(Enfant<QPushButton>(d, "DeclinBtn")->isEnabled());
  EXPECT_FALSE(Enfant<QCheckBox>(d, "CalculAutoChk")->isHidden());
  EXPECT_TRUE(Enfant<QPushButton>(d, "CoeffsDecliBtn")->isHidden());
  double annee = 0;
  // AnneeDecimale reports failure through its return value; the date is written into annee only on
  // success.
  ASSERT_TRUE(survey::AnneeDecimale(Date(2010, 7, 15), annee));
  EXPECT_EQ(d.AltA, 350);
  // The routine takes the decimal year, latitude and longitude in degrees and the height, and
  // returns radians. The dialog's height of 350 m comes from E1's third coordinate.
  const double radians = survey::CalculeDeclinaisonIGRF(annee, d.LatA * 180 / Pi, d.LongA * 180 / Pi, 350);
  const double degres = radians * 180 / Pi;
  // Keeps a result of zero from passing for a computed value.
  EXPECT_GT(std::fabs(degres), 0.1);
  // The tolerance is tight because the dialog calls the same routine with the same inputs.
  EXPECT_NEAR(d.DeclinTmp, degres, 1e-12);
  auto* edit = Enfant<QLineEdit>(d, "DeclinEdit");
  auto* unite = Enfant<QComboBox>(d, "UniteDeclinBox");
  // Two decimals through the C library, the same format the edit uses for decimal units.
  auto fixe = [](double x) {
    char t[32];
    std::snprintf(t, sizeof t, "%.2f", x);
    return QString::fromLatin1(t);
  };
  EXPECT_EQ(edit->text(), fixe(degres));
  // Another unit shows the same declination: degrees and minutes hold the
  // same number, grades the number converted.
  unite->setCurrentIndex(1);
  EXPECT_NEAR(d.DeclinTmp, degres, 1e-12);
  EXPECT_EQ(edit->text().toStdString(), foundation::AngleDegMinStr(degres));
  // Index 2 is grades: the value itself is converted, for example 1.8° becomes 2 gr.
  unite->setCurrentIndex(2);
  EXPECT_NEAR(d.DeclinTmp, degres * 200 / 180, 1e-12);
  EXPECT_EQ(edit->text(), fixe(degres * 200 / 180));
  // Computed in grades.
  Clic(d, "DeclinBtn");
  EXPECT_NEAR(d.DeclinTmp, degres * 200 / 180, 1e-12);
  EXPECT_EQ(edit->text(), fixe(degres * 200 / 180));
  // Clearing the date stops the computation; the value stays.
  Enfant<QCheckBox>(d, "NonRenseigneChk")->click();
  EXPECT_FALSE(Enfant<QPushButton>(d, "DeclinBtn")->isEnabled());
  EXPECT_TRUE(Enfant<QCheckBox>(d, "CalculAutoChk")->isHidden());
  EXPECT_NEAR(d.DeclinTmp, degres * 200 / 180, 1e-12);
}

// 2041 lies outside the field model, so only the button leading to the online calculator is
// offered. ScriptedShell records the opened address instead of opening it.
TEST(LeversDlg, DateHorsDuModeleEtCalculEnLigne) {
  ReseauLambert r;
  platform::ScriptedShell shell;
  platform::ScopedShell garde(shell);
  app::ContexteApp().Saisie.DateDernierLever = Date(2041, 3, 1);
  TLeversDlg d;
  d.Affiche();
  EXPECT_FALSE(Enfant<QPushButton>(d, "DeclinBtn")->isEnabled());
  EXPECT_TRUE(Enfant<QCheckBox>(d, "CalculAutoChk")->isHidden());
  ASSERT_FALSE(Enfant<QPushButton>(d, "CoeffsDecliBtn")->isHidden());
  EXPECT_EQ(d.DeclinTmp, 0);
  // Clicking CliquezIciBtn must both open the address and close the notice.
  SurLaFenetreModale([](QDialog& m) {
    EXPECT_EQ(m.windowTitle(), "Calcul automatique de la déclinaison");
    Clic(m, "CliquezIciBtn");
    EXPECT_FALSE(m.isVisible());
  });
  Clic(d, "CoeffsDecliBtn");
  ASSERT_EQ(shell.Opened.size(), 1u);
  // rfind with position 0 tests only the prefix.
  EXPECT_EQ(shell.Opened[0].rfind("https://", 0), 0u) << shell.Opened[0];
  // The help box.
  Clic(d, "AideDeclinBtn");
  // Scripted dialogues collect the help text instead of showing it.
  ASSERT_EQ(r.s.dialogues.Messages().size(), 1u);
  EXPECT_EQ(r.s.dialogues.Messages()[0],
            "La déclinaison saisie doit être celle relative au nord géographique. L'écart entre le nord du système de "
            "projection et le nord géographique (ou convergence des méridiens) est automatiquement calculé par le "
            "logiciel");
}

}  // namespace

namespace {

// Every field is set away from its default so that the round trip catches any field Transfere
// drops. AncienneDecli is true so that the test can see when Transfere clears it. The instrument
// pointers may be null, as in Visualisation.
TLever LeverComplet(survey::TInstrument* az, survey::TInstrument* l, survey::TInstrument* p) {
  TLever t;
  t.LaDate = Date(1998, 8, 14);
  t.UniteAZ = 1;
  t.UniteP = 1;
  t.ZeroPente = 1;
  t.EtalonL = 0.987;
  t.Declinaison = -1.5;
  t.UniteDeclin = survey::UniteDeclinDegresMinutes;
  t.Topofil = true;
  t.Precision = 5;
  t.Commentaires = "Équipe du samedi";
  t.InstrumentAz = az;
  t.InstrumentL = l;
  t.InstrumentP = p;
  t.AncienneDecli = true;
  return t;
}

TEST(LeversDlg, TransfereAllerRetour) {
  essai::Saisie s;
  survey::TOperateur* a = s.Operateur("Martin");
  survey::TOperateur* b = s.Operateur("Durand");
  survey::TInstrument* az = s.Instrument("Boussole 1", TTypeInst::tiAzim);
  survey::TInstrument* l = s.Instrument("Décamètre", TTypeInst::tiDist);
  survey::TInstrument* p = s.Instrument("Clino", TTypeInst::tiPente);
  struct Case {
    uint8_t UniteDeclin;
    double Declinaison;
    int32_t ZeroPente;
    uint8_t UniteP;
    uint8_t UniteAZ;
  };
  // The four declination units, ZeroPente values −1, 0 and 1, and slope units 0 to 2.
  const Case cases[] = {
      {survey::UniteDeclinDegres, 2.25, -1, 0, 0},
      {survey::UniteDeclinGrades, -3.125, 0, 1, 1},
      {survey::UniteDeclinDegresMinutes, -1.5, 1, 1, 0},
      {survey::UniteDeclinAucune, 0.75, 0, 2, 1},
  };
  for (const Case& c : cases) {
    TLever t = LeverComplet(az, l, p);
    // Listed in the order b, a, which must come back unchanged and unsorted.
    t.Operateurs = {b, a};
    t.UniteDeclin = c.UniteDeclin;
    t.Declinaison = c.Declinaison;
    t.ZeroPente = c.ZeroPente;
    t.UniteP = c.UniteP;
    t.UniteAZ = c.UniteAZ;
    // Init fills the controls from the trip before Affiche shows the dialog.
    TLeversDlg d(nullptr, UsageLever::Rectification);
    d.Init(t);
    d.Affiche();
    // With UniteDeclinAucune the dialog checks "Pas de déclinaison" and hides the declination
    // group.
    EXPECT_EQ(Enfant<QCheckBox>(d, "PasDeDeclinChk")->isChecked(), c.UniteDeclin == survey::UniteDeclinAucune);
    EXPECT_EQ(Enfant<QGroupBox>(d, "DeclinGroup")->isHidden(), c.UniteDeclin == survey::UniteDeclinAucune);
    // u starts with AncienneDecli set and the same declination. Only a change made in the dialog
    // could then clear the flag.
    TLever u;
    u.AncienneDecli = true;
    u.Declinaison = c.Declinaison;
    d.Transfere(u);
    // The case's index in the array, by pointer difference, for the failure messages.
    const int cas = static_cast<int>(&c - cases);
    EXPECT_EQ(u.LaDate, t.LaDate) << cas;
    EXPECT_EQ(u.Operateurs, t.Operateurs) << cas;
    EXPECT_EQ(u.InstrumentAz, az) << cas;
    EXPECT_EQ(u.InstrumentL, l) << cas;
    EXPECT_EQ(u.InstrumentP, p) << cas;
    EXPECT_EQ(u.UniteDeclin, c.UniteDeclin) << cas;
    EXPECT_EQ(u.Declinaison, c.Declinaison) << cas;
    EXPECT_EQ(u.UniteAZ, c.UniteAZ) << cas;
    EXPECT_EQ(u.UniteP, c.UniteP) << cas;
    // Percent measures from the horizontal.
    EXPECT_EQ(u.ZeroPente, c.UniteP == 2 ? 0 : c.ZeroPente) << cas;
    EXPECT_EQ(u.Topofil, t.Topofil) << cas;
    EXPECT_DOUBLE_EQ(u.EtalonL, t.EtalonL) << cas;
    EXPECT_EQ(u.Precision, t.Precision) << cas;
    EXPECT_EQ(u.Commentaires, t.Commentaires) << cas;
    EXPECT_TRUE(u.AncienneDecli) << cas << ": the declination did not change";
  }
  // Any change of the declination clears the former convention.
  TLever t = LeverComplet(az, l, p);
  TLeversDlg d(nullptr, UsageLever::Rectification);
  d.Init(t);
  d.Affiche();
  // −1.5 in degrees and minutes is shown as −1° 30'.
  EXPECT_EQ(Enfant<QLineEdit>(d, "DeclinEdit")->text().toStdString(), "-1° 30'");
  TapeDeclinaison(d, QString::fromUtf8("-1° 45'"));
  // The sign covers the minutes too: −(1 + 45/60) = −1.75.
  EXPECT_DOUBLE_EQ(d.DeclinTmp, -1.75);
  // A text that does not read leaves the value.
  TapeDeclinaison(d, QString::fromUtf8("x° 5'"));
  // A text that cannot be read keeps the last value that could.
  EXPECT_DOUBLE_EQ(d.DeclinTmp, -1.75);
  // Minutes without their sign.
  TapeDeclinaison(d, QString::fromUtf8("-2°15"));
  // The closing apostrophe may be left out: −(2 + 15/60) = −2.25.
  EXPECT_DOUBLE_EQ(d.DeclinTmp, -2.25);
  d.Transfere(t);
  EXPECT_DOUBLE_EQ(t.Declinaison, -2.25);
  // The typed change clears AncienneDecli when transferred.
  EXPECT_FALSE(t.AncienneDecli);
  // Decimal units read the number.
  Enfant<QComboBox>(d, "UniteDeclinBox")->setCurrentIndex(0);
  EXPECT_EQ(Enfant<QLineEdit>(d, "DeclinEdit")->text(), "-2.25");
  TapeDeclinaison(d, "3.5");
  EXPECT_DOUBLE_EQ(d.DeclinTmp, 3.5);
  d.Transfere(t);
  // The unit stored follows the box, here degrees.
  EXPECT_EQ(t.UniteDeclin, survey::UniteDeclinDegres);
}

TEST(LeversDlg, DateDuDernierNouveauLever) {
  essai::Saisie s;
  survey::TLeversList liste;
  // A new trip proposes this date. Confirming a creation replaces it with the date chosen.
  app::ContexteApp().Saisie.DateDernierLever = Date(2001, 2, 3);
  SurLaFenetreModale([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Création d'un nouveau lever");
    EXPECT_EQ(Enfant<QDateEdit>(d, "DateEdit")->date(), QDate(2001, 2, 3));
    Enfant<QDateEdit>(d, "DateEdit")->setDate(QDate(2005, 4, 3));
    Clic(d, "OKBtn");
  });
  // The trip is added to the list given, and a pointer to it is returned; Count rises by one.
  TLever* nouveau = app::CreeNouveauLever(nullptr, liste);
  ASSERT_NE(nouveau, nullptr);
  EXPECT_EQ(liste.Count(), 1);
  EXPECT_EQ(nouveau->LaDate, Date(2005, 4, 3));
  EXPECT_EQ(app::ContexteApp().Saisie.DateDernierLever, Date(2005, 4, 3));
  // Cancel creates nothing.
  SurLaFenetreModale([](QDialog& d) {
    EXPECT_EQ(Enfant<QDateEdit>(d, "DateEdit")->date(), QDate(2005, 4, 3));
    Clic(d, "AnnulerBtn");
  });
  // Cancelling returns null and leaves the list as it was.
  EXPECT_EQ(app::CreeNouveauLever(nullptr, liste), nullptr);
  EXPECT_EQ(liste.Count(), 1);
  // A correction leaves the proposal.
  SurLaFenetreModale([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Rectification d'un lever");
    EXPECT_EQ(Enfant<QDateEdit>(d, "DateEdit")->date(), QDate(2005, 4, 3));
    Enfant<QDateEdit>(d, "DateEdit")->setDate(QDate(2007, 9, 9));
    Clic(d, "OKBtn");
  });
  const TLever* corrige = nouveau;
  std::unique_ptr<TLever> remplacant;
  // For an ordinary trip the correction is made in place: the pointer is unchanged and no
  // replacement is allocated. The document is marked modified, but the proposed date stays as it
  // was.
  ASSERT_TRUE(app::RectifieLever(nullptr, corrige, remplacant));
  EXPECT_EQ(corrige, nouveau);
  EXPECT_EQ(remplacant, nullptr);
  EXPECT_EQ(nouveau->LaDate, Date(2007, 9, 9));
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_EQ(app::ContexteApp().Saisie.DateDernierLever, Date(2005, 4, 3));
}

TEST(LeversDlg, RectifierLeLeverParDefautEnCreeUnNouveau) {
  essai::Saisie s;
  // The shared default trip is copied so that it can be checked against the copy afterwards.
  const TLever* defaut = survey::LeverParDefaut();
  const TLever avant = *defaut;
  SurLaFenetreModale([](QDialog& d) {
    EXPECT_TRUE(Enfant<QCheckBox>(d, "NonRenseigneChk")->isChecked());
    EXPECT_FALSE(Enfant<QDateEdit>(d, "DateEdit")->isEnabled());
    Enfant<QCheckBox>(d, "NonRenseigneChk")->click();
    Enfant<QDateEdit>(d, "DateEdit")->setDate(QDate(2012, 5, 6));
    Enfant<QLineEdit>(d, "CoeffLEdit")->setText("1.02");
    Enfant<QPlainTextEdit>(d, "CommentairesEdit")->setPlainText("corrigé");
    Clic(d, "OKBtn");
  });
  const TLever* lever = defaut;
  std::unique_ptr<TLever> nouveau;
  // For the default trip RectifieLever leaves it untouched. It allocates a replacement in nouveau
  // and points lever at it, so the caller owns the new trip through the unique_ptr.
  ASSERT_TRUE(app::RectifieLever(nullptr, lever, nouveau));
  ASSERT_NE(nouveau, nullptr);
  EXPECT_EQ(lever, nouveau.get());
  EXPECT_EQ(lever->LaDate, Date(2012, 5, 6));
  EXPECT_DOUBLE_EQ(lever->EtalonL, 1.02);
  EXPECT_EQ(lever->Commentaires, "corrigé");
  EXPECT_EQ(survey::LeverParDefaut(), defaut);
  EXPECT_EQ(defaut->LaDate, avant.LaDate);
  EXPECT_EQ(defaut->EtalonL, avant.EtalonL);
  EXPECT_EQ(defaut->Commentaires, avant.Commentaires);
  EXPECT_EQ(defaut->UniteDeclin, avant.UniteDeclin);
  EXPECT_TRUE(survey::LeversIdentiques(*defaut, avant));
}

TEST(LeversDlg, CoefficientDesLongueursNulRefuse) {
  essai::Saisie s;
  TLever t;
  t.EtalonL = 1.5;
  // Zero, empty, zero with decimals and a lone point are each refused. The dialog stays open with
  // the focus on the edit, and cancel then makes RectifieLever return false.
  for (const char* texte : {"0", "", "0.000", "."}) {
    SurLaFenetreModale([texte](QDialog& d) {
      auto* coeff = Enfant<QLineEdit>(d, "CoeffLEdit");
      coeff->setText(QString::fromLatin1(texte));
      Clic(d, "OKBtn");
      EXPECT_TRUE(d.isVisible()) << texte << ": the dialog stays open";
      EXPECT_EQ(d.focusWidget(), coeff) << texte;
      Clic(d, "AnnulerBtn");
    });
    const TLever* l = &t;
    std::unique_ptr<TLever> nouveau;
    EXPECT_FALSE(app::RectifieLever(nullptr, l, nouveau)) << texte;
    EXPECT_EQ(t.EtalonL, 1.5) << texte;
  }
  // One message per refused attempt, four in all; only the first text is checked.
  ASSERT_EQ(s.dialogues.Messages().size(), 4u);
  EXPECT_EQ(s.dialogues.Messages()[0], "Le coefficient des longueurs doit être un nombre différent de zéro.");
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
}

// The trip has null instruments, which viewing accepts.
TEST(LeversDlg, Visualisation) {
  essai::Saisie s;
  TLever t = LeverComplet(nullptr, nullptr, nullptr);
  SurLaFenetreModale([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Visualisation d'un lever");
    // In viewing, every button that edits or adds is hidden and every group is disabled; OK is the
    // only way out.
    for (const char* nom : {"AnnulerBtn", "DeclinBtn", "CoeffsDecliBtn", "NouvelInstrLBtn", "NouvelInstrAzBtn",
                            "NouvelInstrPBtn", "AjouteOpeBtn", "RetireOpeBtn", "NouvelOpeBtn"})
      EXPECT_TRUE(Enfant<QWidget>(d, nom)->isHidden()) << nom;
    EXPECT_TRUE(Enfant<QWidget>(d, "OperateursBox")->isHidden());
    for (const char* nom : {"CadreSaisieDate", "PentesGroup", "AzimutsGroup", "LongueursGroup", "PrecisionBox",
                            "PasDeDeclinChk", "DeclinGroup", "CommentairesEdit"})
      EXPECT_FALSE(Enfant<QWidget>(d, nom)->isEnabled()) << nom;
    Clic(d, "OKBtn");
  });
  app::VisualiseLever(nullptr, t);
}

TEST(LeversDlg, Operateurs) {
  essai::Saisie s;
  survey::TOperateur* dupont = s.Operateur("DUPONT");
  // A name made of spaces is left out of the choice, so three operators give two entries.
  survey::TOperateur* blanc = s.Operateur("   ");
  survey::TOperateur* abel = s.Operateur("Abel");
  TLever t;
  t.Operateurs = {dupont};
  TLeversDlg d(nullptr, UsageLever::Rectification);
  d.Init(t);
  auto* choix = Enfant<QComboBox>(d, "OperateursBox");
  auto* liste = Enfant<QListWidget>(d, "ListeOpe");
  auto* ajoute = Enfant<QPushButton>(d, "AjouteOpeBtn");
  // Sorted, without the blank name, the first selected.
  ASSERT_EQ(choix->count(), 2);
  EXPECT_EQ(choix->itemText(0), "Abel");
  EXPECT_EQ(choix->currentIndex(), 0);
  EXPECT_TRUE(ajoute->isEnabled());
  choix->setCurrentIndex(1);
  // The add button is disabled for an operator already in the trip's list.
  EXPECT_FALSE(ajoute->isEnabled()) << "DUPONT is already in the trip's list";
  choix->setCurrentIndex(0);
  Clic(d, "AjouteOpeBtn");
  EXPECT_FALSE(ajoute->isEnabled());
  // "+" with a name that exists: the same operator, added again.
  s.dialogues.QueuePrompt(std::string(" Dupont "));
  Clic(d, "NouvelOpeBtn");
  EXPECT_EQ(s.operateurs.Count(), 3);
  ASSERT_EQ(liste->count(), 3);
  // "+" with a new name: created, in the document and the choice.
  s.dialogues.QueuePrompt(std::string("  Martin "));
  Clic(d, "NouvelOpeBtn");
  ASSERT_EQ(s.operateurs.Count(), 4);
  EXPECT_EQ(s.operateurs.Last()->DesignOpe, "Martin");
  EXPECT_EQ(choix->findText("Martin"), 2);
  // Blank or cancelled: nothing.
  s.dialogues.QueuePrompt(std::string("   "));
  Clic(d, "NouvelOpeBtn");
  s.dialogues.QueuePrompt(std::nullopt);
  Clic(d, "NouvelOpeBtn");
  EXPECT_EQ(s.operateurs.Count(), 4);
  ASSERT_EQ(liste->count(), 4);
  const auto& log = s.dialogues.Log();
  EXPECT_EQ(log.back().caption, "Nouvel opérateur");
  EXPECT_EQ(log.back().text, "Indiquez son nom :");
  // "--->" removes the selected line and selects the one before.
  liste->setCurrentRow(1);
  Clic(d, "RetireOpeBtn");
  EXPECT_EQ(liste->count(), 3);
  EXPECT_EQ(liste->currentRow(), 0);
  TLever u;
  d.Transfere(u);
  ASSERT_EQ(u.Operateurs.size(), 3u);
  EXPECT_EQ(u.Operateurs[0], dupont);
  EXPECT_EQ(u.Operateurs[1], dupont);
  EXPECT_EQ(u.Operateurs[2], s.operateurs.Last());
  (void)blanc;
  (void)abel;
}

// Unlike the trip dialog, this frame lists every operator, the empty name included and first. It
// keeps a typed name untrimmed.
TEST(CadreSaisieOpe, DifferencesAvecLeLever) {
  essai::Saisie s;
  s.Operateur("Zoé");
  survey::TOperateur* vide = s.Operateur("");
  survey::TOperateur* abel = s.Operateur("Abel");
  app::TCadreSaisieOpe cadre;
  cadre.Initialise();
  // The frame adds " :" to the label given.
  cadre.FixeDesignPersonne("Observateurs");
  EXPECT_EQ(Enfant<QLabel>(cadre, "DesignPersonne")->text(), "Observateurs :");
  auto* choix = Enfant<QComboBox>(cadre, "OperateursBox");
  ASSERT_EQ(choix->count(), 3) << "every operator";
  EXPECT_EQ(choix->itemText(0), "");
  // The empty line is selected below, and adding it must leave the list at the single operator
  // Abel.
  cadre.InitRectif({abel});
  // The empty line is not added.
  choix->setCurrentIndex(0);
  Clic(cadre, "AjouteOpeBtn");
  auto* liste = Enfant<QListWidget>(cadre, "ListeOpe");
  EXPECT_EQ(liste->count(), 1);
  // The typed name as it stands.
  s.dialogues.QueuePrompt(std::string(" Paul"));
  Clic(cadre, "NouvelOpeBtn");
  EXPECT_EQ(s.operateurs.Last()->DesignOpe, " Paul");
  survey::TListeDOperateurs l{vide, vide};
  // TransfereListe replaces the contents of l rather than appending: its two entries become Abel
  // and Paul.
  cadre.TransfereListe(l);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0], abel);
  EXPECT_EQ(l[1], s.operateurs.Last());
}

}  // namespace

namespace {

TEST(CadreSaisieDate, DateSaisieEtNonRenseignee) {
  essai::Saisie s;
  app::TCadreSaisieDate cadre;
  EXPECT_EQ(cadre.title(), "Date ");
  auto* date = Enfant<QDateEdit>(cadre, "DateEdit");
  auto* nr = Enfant<QCheckBox>(cadre, "NonRenseigneChk");
  EXPECT_EQ(nr->text(), "non renseignée");
  int changements = 0;
  QObject::connect(&cadre, &app::TCadreSaisieDate::DateChange, [&] { ++changements; });
  // Each of the four changes below, including a click on the box, emits DateChange once, hence the
  // count of 4.
  cadre.FixeDateSaisie(foundation::DateNonRenseignee);
  EXPECT_TRUE(nr->isChecked());
  EXPECT_FALSE(date->isEnabled());
  EXPECT_FALSE(cadre.DateRenseignee());
  EXPECT_EQ(cadre.DateSaisie(), foundation::DateNonRenseignee);
  cadre.FixeDateSaisie(Date(1987, 11, 30));
  EXPECT_FALSE(nr->isChecked());
  EXPECT_TRUE(date->isEnabled());
  EXPECT_EQ(date->date(), QDate(1987, 11, 30));
  EXPECT_EQ(cadre.DateSaisie(), Date(1987, 11, 30));
  nr->click();
  EXPECT_FALSE(date->isEnabled());
  EXPECT_EQ(cadre.DateSaisie(), foundation::DateNonRenseignee);
  // While the date is cleared, the edit still holds the last date, and DateDuSelecteur reads it.
  EXPECT_EQ(cadre.DateDuSelecteur(), Date(1987, 11, 30));
  date->setDate(QDate(1990, 1, 2));
  EXPECT_EQ(changements, 4);
}

}  // namespace

namespace {

// The value typed in the declination is the trip's unless "Calcul
// automatique" is shown and left checked: it is stored as typed, with
// DecliAuto off, it survives the record written and read back, and the
// network computation does not replace it.  A cave whose first shot is being
// entered has no position of its own: the box stays hidden until the shot
// dialog publishes the surface point the shot starts at.
TEST(LeversDlg, DeclinaisonTapeeGardeeSaufCalculAutomatique) {
  struct Cas {
    const char* nom;
    bool projection;     // the network is in Lambert-93
    bool visee;          // the cave has its first shot
    bool surfaceSaisie;  // the shot dialog published E1
    int annee;           // of the trip's date
    bool reglageAuto;    // the automatic-declination setting
    const char* tape;    // typed in the declination edit
    bool pasDeDecli;     // "Pas de déclinaison"
    bool caseVisible;    // "Calcul automatique" shown
    bool decliAuto;      // stored
  };
  // The box is shown only with a projection, a known entrance and a date inside the model.
  // DecliAuto is stored only when the box is shown, left checked and nothing is typed or "Pas de
  // déclinaison" chosen.
  const Cas cas[] = {
      {"premiere visee, entree inconnue", true, false, false, 2010, true, "2.72", false, false, false},
      {"sans systeme de coordonnees", false, true, false, 2010, true, "2.72", false, false, false},
      {"date hors du modele", true, true, false, 2041, true, "2.72", false, false, false},
      {"case montree, decochee", true, true, false, 2010, false, "2.72", false, true, false},
      {"case montree, cochee, valeur tapee", true, true, false, 2010, true, "2.72", false, true, false},
      {"case montree, cochee", true, true, false, 2010, true, nullptr, false, true, true},
      {"premiere visee, point de surface publie", true, false, true, 2010, true, nullptr, false, true, true},
      {"pas de declinaison", true, true, false, 2010, true, nullptr, true, true, false},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    // A fresh network per case, with or without the cave's first shot.
    ReseauLambert r(k.visee);
    foundation::GardeNiveauFichier niveau;
    // The read version is set to the current file version, so the record written below is read
    // back in the same format.
    foundation::ContexteFoundation().NiveauFichier.VersionFichierLue = foundation::ContexteNiveauFichier::VersionFichierCourante;
    if (!k.projection) r.n.R().Projection.clear();
    // The shot dialog's published surface point lets the dialog place an entrance for a cave
    // without shots.
    if (k.surfaceSaisie) survey::ContexteSurvey().Calcul.PtSurfaceSaisie = r.n.Surface("E1");
    app::ContexteApp().Config.CalculDecliAuto = k.reglageAuto;
    app::ContexteApp().Saisie.DateDernierLever = Date(k.annee, 7, 15);
    double montree = 0, lat = 0, lon = 0;
    SurLaFenetreModale([&](QDialog& q) {
      // The modal dialog opened by CreeNouveauLever is the trip dialog, and its computed fields
      // are read through it.
      auto& d = static_cast<TLeversDlg&>(q);
      lat = d.LatA * 180 / Pi;
      lon = d.LongA * 180 / Pi;
      auto* calculAuto = Enfant<QCheckBox>(d, "CalculAutoChk");
      // isVisible is tested rather than isHidden because the dialog is shown while the handler
      // runs.
      EXPECT_EQ(calculAuto->isVisible(), k.caseVisible);
      EXPECT_EQ(Enfant<QPushButton>(d, "CoeffsDecliBtn")->isVisible(), !k.caseVisible);
      if (k.tape) {
        TapeDeclinaison(d, QString::fromLatin1(k.tape));
        EXPECT_FALSE(calculAuto->isChecked()) << "a typed value is no longer computed";
      }
      if (k.pasDeDecli) Enfant<QCheckBox>(d, "PasDeDeclinChk")->click();
      // The value read just before OK is the one the trip must store.
      montree = d.DeclinTmp;
      Clic(d, "OKBtn");
    });
    TLever* l = app::CreeNouveauLever(nullptr, r.c->Levers);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->DecliAuto, k.decliAuto);
    if (k.tape) {
      EXPECT_DOUBLE_EQ(l->Declinaison, 2.72);
    } else {
      EXPECT_GT(std::fabs(l->Declinaison), 0.1) << "computed at the entrance";
      EXPECT_DOUBLE_EQ(l->Declinaison, montree);
    }
    // Saved and read back as stored.
    foundation::TFluxMemoire f;
    // Written to memory and read back into an empty trip, to show that both the flag and the value
    // survive a record.
    ASSERT_TRUE(l->EcritObjet(f));
    foundation::TFluxMemoire lecture(f.Octets());
    TLever relu;
    ASSERT_TRUE(relu.LitObjet(lecture));
    EXPECT_EQ(relu.DecliAuto, l->DecliAuto);
    EXPECT_EQ(relu.Declinaison, l->Declinaison);
    // The network computation recomputes only a declination left automatic.
    survey::ContexteSurvey().Calcul.PtSurfaceSaisie = nullptr;
    // A cave that had no shot gets its first one now, on the new trip.
    if (!k.visee) r.PremiereVisee(l);
    const double avant = l->Declinaison;
    // The value 99 is far from any real declination, so a recomputation shows.
    if (k.decliAuto) l->Declinaison = 99;
    r.n.R().CalculeReseau();
    if (k.decliAuto) {
      double annee = 0;
      ASSERT_TRUE(survey::AnneeDecimale(l->LaDate, annee));
      // The model at the entrance, 350 m up.
      EXPECT_NEAR(l->Declinaison, survey::CalculeDeclinaisonIGRF(annee, lat, lon, 350) * 180 / Pi, 1e-9);
      EXPECT_NEAR(l->Declinaison, montree, 1e-9) << "the dialog shows the value the computation keeps";
    } else {
      EXPECT_EQ(l->Declinaison, avant);
    }
  }
}

// A trip being corrected while "Calcul automatique" cannot be shown (no
// coordinate system) keeps its own choice when the user only confirms; a
// declination typed over it, or "Pas de déclinaison", is the user's.
TEST(LeversDlg, RectificationSansCaseGardeLeCalculAutomatique) {
  struct Cas {
    const char* nom;
    const char* tape;
    bool pasDeDecli;
    bool decliAuto;  // stored
  };
  const Cas cas[] = {
      {"confirme", nullptr, false, true},
      {"valeur tapee", "2.72", false, false},
      {"pas de declinaison", nullptr, true, false},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    ReseauLambert r;
    // Without a coordinate system the box cannot be shown, as checked below.
    r.n.R().Projection.clear();
    TLever lever;
    lever.LaDate = Date(2010, 7, 15);
    lever.DecliAuto = true;
    lever.Declinaison = 1.25;
    TLeversDlg d(nullptr, UsageLever::Rectification);
    d.Init(lever);
    d.Affiche();
    EXPECT_TRUE(Enfant<QCheckBox>(d, "CalculAutoChk")->isHidden());
    if (k.tape) TapeDeclinaison(d, QString::fromLatin1(k.tape));
    if (k.pasDeDecli) Enfant<QCheckBox>(d, "PasDeDeclinChk")->click();
    // Transferred back into the same trip, whose DecliAuto was true before.
    d.Transfere(lever);
    EXPECT_EQ(lever.DecliAuto, k.decliAuto);
  }
}

// The notice behind "Calcul impossible..." says why: the coefficients are
// said missing only for a date outside the field model.
TEST(LeversDlg, MessageSelonCeQuiManque) {
  const std::string projection =
      "Le réseau n'a pas de système de coordonnées : la position de l'entrée, nécessaire au calcul automatique de "
      "la déclinaison, n'est pas connue.";
  const std::string entree =
      "La position de l'entrée de la cavité, nécessaire au calcul automatique de la déclinaison, n'est pas encore "
      "connue.";
  const std::string date =
      "La date du lever n'est pas renseignée : elle est nécessaire au calcul automatique de la déclinaison.";
  const std::string coefficients =
      "Les coefficients nécessaires au calcul automatique de la déclinaison pour cette date ne sont pas disponibles.";
  struct Cas {
    bool projection, visee;
    int annee;  // 0: no date
    std::string attendu;
  };
  // Reasons are joined by a line break, the entrance or the coordinate system first and the
  // coefficients after. 2041 and 1850 both fall outside the model. A missing date gives only its
  // own reason.
  const Cas cas[] = {
      {false, true, 2010, projection},
      {true, false, 2010, entree},
      {true, true, 2041, coefficients},
      {true, false, 2041, entree + "\n" + coefficients},
      {true, true, 0, date},
      {false, true, 1850, projection + "\n" + coefficients},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.attendu);
    ReseauLambert r(k.visee);
    if (!k.projection) r.n.R().Projection.clear();
    // 0 stands for a trip without a date.
    app::ContexteApp().Saisie.DateDernierLever = k.annee ? Date(k.annee, 7, 15) : foundation::DateNonRenseignee;
    TLeversDlg d;
    d.Affiche();
    ASSERT_FALSE(Enfant<QPushButton>(d, "CoeffsDecliBtn")->isHidden());
    std::string lu;
    SurLaFenetreModale([&lu](QDialog& m) {
      EXPECT_EQ(m.windowTitle(), "Calcul automatique de la déclinaison");
      lu = Enfant<QLabel>(m, "RaisonsLbl")->text().toStdString();
      Clic(m, "OKBtn");
    });
    Clic(d, "CoeffsDecliBtn");
    EXPECT_EQ(lu, k.attendu);
  }
}

// Sets the C library's and Qt's locale for the life of the object.
class GardeLangue {
 public:
  // The current C locale's name is copied, since a later setlocale call may overwrite the string
  // it returns. qt_ is built before the body runs, so it holds Qt's default locale from before the
  // change.
  explicit GardeLangue(const char* nom) : c_(std::setlocale(LC_ALL, nullptr)) {
    std::setlocale(LC_ALL, nom);  // may be missing on the machine: Qt's still changes
    // Qt gets the name without its codeset, for example "fr_FR" from "fr_FR.UTF-8".
    QLocale::setDefault(QLocale(QString::fromLatin1(nom).section(QLatin1Char('.'), 0, 0)));
  }
  ~GardeLangue() {
    std::setlocale(LC_ALL, c_.c_str());
    QLocale::setDefault(qt_);
  }
  // Not copyable, so that both locales are restored exactly once.
  GardeLangue(const GardeLangue&) = delete;
  GardeLangue& operator=(const GardeLangue&) = delete;

 private:
  std::string c_;
  QLocale qt_;
};

// A new trip proposes today (Qt's clock as the oracle) in every language,
// shown whole as dd/mm/yyyy with the focus elsewhere, so that no key meant
// for another field lands in the date; dates whose day and month could be
// swapped go through the frame unchanged.
TEST(LeversDlg, DateProposeeAujourdhuiQuelleQueSoitLaLangue) {
  for (const char* langue : {"C", "fr_FR.UTF-8", "en_US.UTF-8", "de_DE.UTF-8"}) {
    SCOPED_TRACE(langue);
    GardeLangue l(langue);
    essai::Saisie s;
    // Read again when the day changed meanwhile.
    QDate aujourdhui, apres;
    QDate propose;
    QString texte;
    // The day is read before and after the dialog. The loop runs again, up to three times, only
    // when midnight passed in between.
    for (int tour = 0; tour < 3 && (tour == 0 || aujourdhui != apres); ++tour) {
      aujourdhui = QDate::currentDate();
      // A fresh ContexteSaisie holds no last date, so the dialog proposes today.
      app::ContexteApp().Saisie = app::ContexteSaisie();
      SurLaFenetreModale([&](QDialog& d) {
        auto* date = Enfant<QDateEdit>(d, "DateEdit");
        propose = date->date();
        texte = date->text();
        // The focus starts on the operators, away from the date edit.
        EXPECT_NE(d.focusWidget(), date) << "the proposed date is not under the cursor";
        EXPECT_EQ(d.focusWidget(), Enfant<QWidget>(d, "OperateursBox"));
        Clic(d, "AnnulerBtn");
      });
      survey::TLeversList liste;
      EXPECT_EQ(app::CreeNouveauLever(nullptr, liste), nullptr);
      apres = QDate::currentDate();
    }
    EXPECT_EQ(propose, aujourdhui);
    // The text is dd/MM/yyyy whatever the locale.
    EXPECT_EQ(texte, aujourdhui.toString(QStringLiteral("dd/MM/yyyy")));
    app::TCadreSaisieDate cadre;
    // In each date the day and month could be swapped. A frame that read them in the wrong order
    // would return another date.
    for (const QDate& q : {QDate(2026, 12, 1), QDate(2026, 1, 12), QDate(2026, 12, 11), QDate(2026, 11, 12)}) {
      cadre.FixeDateSaisie(Date(q.year(), q.month(), q.day()));
      EXPECT_EQ(Enfant<QDateEdit>(cadre, "DateEdit")->date(), q);
      EXPECT_EQ(cadre.DateSaisie(), Date(q.year(), q.month(), q.day()));
      // The edit's text matches the application's own text form of the date.
      EXPECT_EQ(Enfant<QDateEdit>(cadre, "DateEdit")->text().toStdString(),
                foundation::DateEnTexte(cadre.DateSaisie()));
    }
  }
}

}  // namespace
