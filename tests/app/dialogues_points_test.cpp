// The coordinate-system frames and the station and surface-point dialogs,
// driven offscreen through their controls; coordinates against PROJ's cs2cs.
#include <gtest/gtest.h>
#include <QPixmap>
#include <QImage>

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <cmath>
#include <cstdio>

#include "app/commun/contexte_app.h"
#include "app/saisie/cadre_saisie_date.h"
#include "app/saisie/choix_pt_surface_dlg.h"
#include "app/saisie/choix_rattach_dlg.h"
#include "app/saisie/coord_dlg.h"
#include "app/saisie/dialogues_points.h"
#include "app/saisie/enregistrer_point_dlg.h"
#include "app/saisie/liste_suite_obs_dlg.h"
#include "app/saisie/rattach_dialog.h"
#include "app/saisie/saisie_suite_et_obs_dlg.h"
#include "drawing/objet_trait.h"
#include "drawing/symbole.h"
#include "projections/regions.h"
#include "projections/services.h"
#include "survey/galerie.h"
#include "survey/liste_points.h"
#include "survey/parties_reseau.h"
#include "tests/app/saisie_essai.h"
#include "tests/support/commande.h"
#include "tests/support/garde_contextes.h"
#include "tests/support/oracles.h"
#include "tests/support/reseau_calcul.h"
#include "views/cadres/cadres_projection.h"
#include "survey/contexte_survey.h"

namespace {

using views::TCadreProjectionSimple;
using views::TCadreProjectionWGS;
using views::TCadreSaisieCoord;
using essai::Enfant;
using essai::SurLaFenetreModale;

using testsupport::SortieCommande;

// The catalogue also lists the southern UTM system.
struct Contextes {
  // Members are built in declaration order and destroyed in reverse, so contextes exists before s
  // is constructed and is still alive when s is torn down.
  testsupport::GardeContextes contextes;
  essai::Saisie s;
  Contextes() {
    // Registering "UTM S" with a southern-hemisphere line is what puts it in the catalogue that
    // the list tests search. Clearing the recorded dialogues afterwards means that later checks of
    // Messages() see only what the test itself produced.
    projections::ChargeParamsProj("UTM S", {"", "", projections::LigneUTMHemisphere(true)});
    s.dialogues.Clear();
  }
};

// Collects every item text in box order, so a caller can compare both the contents and the order
// of a combo box.
QStringList Zones(QComboBox* b) {
  QStringList l;
  for (int i = 0; i < b->count(); ++i) l << b->itemText(i);
  return l;
}

// Selects by exact text and then emits activated by hand, because Qt sends activated only for user
// picks and setCurrentIndex alone would not reach the frame's handler. ASSERT_GE inside a void
// helper ends only this helper, not the calling test.
void Choisit(QComboBox* b, const QString& texte) {
  const int i = b->findText(texte);
  ASSERT_GE(i, 0) << texte.toStdString();
  b->setCurrentIndex(i);
  emit b->activated(i);
}

// An empty system puts the frame on its first choice, with the geodetic panel hidden, no active
// system and -1 as the zone; the other arguments play no part in this first block.
TEST(CadresProjection, ListeEtZones) {
  Contextes c;
  {
    // An empty system: independent coordinates.
    TCadreProjectionSimple f;
    f.InitCadre("", 0, "LT 93", 0);
    EXPECT_EQ(f.SimpleCoordsRdg->ItemIndex(), 0);
    EXPECT_TRUE(f.GeodPanel->isHidden());
    EXPECT_EQ(f.ProjectActive, "");
    EXPECT_EQ(f.ZoneActive(), -1);
    EXPECT_FALSE(f.Rattache());
    // The list: sorted, no free text, each name once whatever its case.
    EXPECT_FALSE(f.ListeProjectBox->isEditable());
    QStringList noms = Zones(f.ListeProjectBox);
    QStringList tries = noms;
    tries.sort(Qt::CaseInsensitive);
    EXPECT_EQ(noms, tries);
    EXPECT_TRUE(noms.contains("UTM S"));
    // removeDuplicates returns how many entries it dropped, so 0 means every listed name was
    // distinct.
    EXPECT_EQ(noms.removeDuplicates(), 0);
  }
  {
    TCadreProjectionSimple f;
    // A negative zone is read as southern: -40 opens on the text "40" of a 60-zone list, and
    // ZoneActive gives back -40.
    f.InitCadre("UTM S", -40, "", 0);
    EXPECT_EQ(f.SimpleCoordsRdg->ItemIndex(), 1);
    EXPECT_FALSE(f.GeodPanel->isHidden());
    EXPECT_EQ(Zones(f.ZoneBox).size(), 60);
    EXPECT_EQ(f.ZoneBox->itemText(0), "1");
    EXPECT_EQ(f.ZoneBox->currentText(), "40");
    EXPECT_EQ(f.ZoneActive(), -40);
    EXPECT_FALSE(f.ZoneBox->isHidden());
    // Zone 1 of the southern system gives -1, as a single-zone system does.
    Choisit(f.ZoneBox, "1");
    EXPECT_EQ(f.ZoneActive(), -1);
    // A single-zone system hides both the zone box and its label, and it still fills the
    // projection text.
    Choisit(f.ListeProjectBox, "LT 93");
    EXPECT_EQ(f.ZoneActive(), -1);
    EXPECT_TRUE(f.ZoneBox->isHidden());
    EXPECT_TRUE(f.ZoneTxt->isHidden());
    EXPECT_FALSE(f.EditProject->text().isEmpty());
  }
  {
    TCadreProjectionSimple f;
    // Zone 12 lies outside the ten zones 29 to 38 of "UTM ED50", so after the switch the frame
    // lands on 31 rather than keeping 12.
    f.InitCadre("UTM", 12, "", 0);
    EXPECT_EQ(f.ZoneActive(), 12);
    Choisit(f.ListeProjectBox, "UTM ED50");
    const QStringList z = Zones(f.ZoneBox);
    ASSERT_EQ(z.size(), 10);
    EXPECT_EQ(z.front(), "29");
    EXPECT_EQ(z.back(), "38");
    EXPECT_EQ(f.ZoneBox->currentText(), "31");
    EXPECT_EQ(f.ZoneActive(), 31);
    EXPECT_EQ(f.ProjectActive, "UTM ED50");
  }
}

TEST(CadresProjection, CadreWGSPiloteLesChamps) {
  Contextes c;
  TCadreSaisieCoord coord;
  TCadreProjectionWGS f;
  // The point's system and zone equal the network's ("UTM", 31), which selects the first choice,
  // index 1. The last argument becomes the tail of LabelIndication, as the next check shows.
  f.InitCadre("UTM", 31, "UTM", 31, &coord, "du point saisi : ");
  EXPECT_EQ(f.LabelIndication->text(), "Indiquez le système de coordonnées du point saisi : ");
  EXPECT_EQ(f.ProjReseauEdit->text(), "UTM / 31");
  EXPECT_EQ(f.RdgTypeCoord->ItemIndex(), 1);
  // The network's own system: no system choice, metres.
  EXPECT_TRUE(f.GeodPanel->isHidden());
  EXPECT_TRUE(f.IdReseau());
  EXPECT_EQ(f.ProjectActive, "UTM");
  EXPECT_EQ(f.ZoneActive(), 31);
  EXPECT_FALSE(coord.PanelMetres->isHidden());
  EXPECT_TRUE(coord.PanelAngles->isHidden());
  // Another system, WGS84: latitude and longitude.
  f.RdgTypeCoord->Item(2)->click();
  EXPECT_TRUE(f.Rattache());
  EXPECT_FALSE(f.GeodPanel->isHidden());
  f.SystemRdg->Item(0)->click();
  EXPECT_TRUE(f.EstWGS);
  EXPECT_TRUE(f.GroupProject->isHidden());
  EXPECT_FALSE(coord.PanelAngles->isHidden());
  EXPECT_TRUE(coord.PanelMetres->isHidden());
  // Back to the network's system from WGS84.
  f.RdgTypeCoord->Item(1)->click();
  EXPECT_FALSE(f.EstWGS);
  EXPECT_EQ(f.ProjectActive, "UTM");
  EXPECT_EQ(f.ZoneActive(), 31);
  EXPECT_TRUE(coord.PanelAngles->isHidden());

  // A differing zone selects "autre projection"; "WGS84" selects the angles.
  TCadreSaisieCoord coord2;
  TCadreProjectionWGS g;
  // A point system of "WGS84" against a network in "LT 93" opens directly on choice 2 and system
  // 0, with the angle panel already shown.
  g.InitCadre("WGS84", 0, "LT 93", 0, &coord2, "");
  EXPECT_EQ(g.RdgTypeCoord->ItemIndex(), 2);
  EXPECT_EQ(g.SystemRdg->ItemIndex(), 0);
  EXPECT_EQ(g.ProjectActive, "WGS84");
  EXPECT_FALSE(coord2.PanelAngles->isHidden());
  coord2.EditLong->setText("2.5");
  // setText does not emit textEdited, so the signal is sent by hand for the frame to read the
  // value. OERdg item 0 is west and negates the longitude, so 2.5 becomes -2.5, and item 1 (east)
  // restores 2.5.
  emit coord2.EditLong->textEdited("2.5");
  coord2.OERdg->Item(0)->click();
  EXPECT_DOUBLE_EQ(coord2.ValResultLong(), -2.5);
  coord2.OERdg->Item(1)->click();
  EXPECT_DOUBLE_EQ(coord2.ValResultLong(), 2.5);
}

TEST(CadresProjection, SexagesimalRelu) {
  Contextes c;
  struct Cas {
    std::string texte;
    double degres;
  };
  // The table also covers text holding only the symbols (read as 0) and a bare number with no
  // symbols (read as whole degrees).
  const Cas lus[] = {
      {"2° 20' 5\"", 2 + 20 / 60.0 + 5 / 3600.0},
      {"2° 20' 14.025\"", 2 + 20 / 60.0 + 14.025 / 3600.0},
      {"  45°  0'  0.0000\"", 45},
      {"°'\"", 0},
      {"12", 12},
  };
  for (const Cas& k : lus) EXPECT_NEAR(views::TexteDMSVersDegres(k.texte), k.degres, 1e-12) << k.texte;
  EXPECT_EQ(views::DegresVersTexteDMS(2 + 20 / 60.0 + 14.025 / 3600.0), "2° 20' 14.0250\"");
  // Every text shown reads back within half a ten-thousandth of a second and
  // is shown again unchanged; no 60 seconds.
  for (double x : {0.0, 1e-9, 2.3372291667, 45.999999999, 59.99999, 179.123456789, 89.5, 3.0 - 1e-12}) {
    const std::string t = views::DegresVersTexteDMS(x);
    const double relu = views::TexteDMSVersDegres(t);
    // The text keeps four decimals of seconds, so the read-back value may differ by half of 1e-4
    // s. Multiplying by 3600 turns the degree error into seconds, and 1e-9 leaves room for
    // floating-point error.
    EXPECT_LE(std::abs(relu - x) * 3600, 0.5e-4 + 1e-9) << t;
    // Printing the read-back value must give the same text, so a value survives any number of edit
    // and display round trips.
    EXPECT_EQ(views::DegresVersTexteDMS(relu), t);
    EXPECT_EQ(t.find(" 60."), std::string::npos) << t;
  }
  // Through the frame: typed in sexagesimal, shown in decimal and back.
  TCadreSaisieCoord coord;
  // FormatWGSRdg item 1 is sexagesimal and item 0 is decimal. 43° 12' 5" is 43.201388…, which the
  // decimal view shows with eight decimals.
  coord.FormatWGSRdg->Item(1)->click();
  coord.EditLat->setText("43° 12' 5\"");
  emit coord.EditLat->textEdited(coord.EditLat->text());
  EXPECT_NEAR(coord.ValLat, 43 + 12 / 60.0 + 5 / 3600.0, 1e-12);
  coord.FormatWGSRdg->Item(0)->click();
  EXPECT_EQ(coord.EditLat->text(), "43.20138889");
  // Clicking the east/west choice changes only the longitude's sign; the latitude text comes back
  // unchanged in sexagesimal with four decimals of seconds.
  coord.OERdg->Item(0)->click();
  coord.FormatWGSRdg->Item(1)->click();
  EXPECT_EQ(coord.EditLat->text(), "43° 12' 5.0000\"");
}

// --- Coordinates dialog ------------------------------------------------------------------------

struct ReseauLT93 {
  // Sets a calculation network with "LT 93" and zone 0, and makes it the document's current
  // network, so that every coordinates dialog converts into it.
  Contextes c;
  testsurvey::ReseauCalcul n;
  ReseauLT93() {
    n.R().Projection = "LT 93";
    n.R().NumFuseau = 0;
    survey::ContexteSurvey().Document.ReseauCourant = &n.R();
  }
};

// Two numbers printed by cs2cs for a line of input.
bool Cs2cs(const std::string& entree, const std::string& de, const std::string& vers, double& a, double& b) {
  // The input is wrapped in single quotes in a shell pipeline, so it must contain none. The call
  // succeeds only when sscanf reads two numbers from what cs2cs prints with six decimals.
  const std::string s = SortieCommande("echo '" + entree + "' | cs2cs -f %.6f " + de + " +to " + vers);
  return std::sscanf(s.c_str(), "%lf %lf", &a, &b) == 2;
}

// The catalogue's own definitions as PROJ strings.
const std::string Wgs84 = "+proj=longlat +datum=WGS84";
// PROJ definitions for the expected values; cs2cs converts from the first one given to the one
// after +to.
const std::string Lt93 =
    "+proj=lcc +lat_0=46.5 +lon_0=3 +lat_1=44 +lat_2=49 +x_0=700000 +y_0=6600000 +ellps=GRS80 +towgs84=0,0,0 "
    "+units=m";
const std::string Lt2Etendu =
    "+proj=lcc +lat_1=46.8 +lat_0=46.8 +lon_0=0 +k_0=0.99987742 +x_0=600000 +y_0=2200000 "
    "+pm=2.337229166667 +a=6378249.2 +rf=293.4660212936269 +towgs84=-168,-60,320 +units=m";

TEST(CoordDlg, WGS84VersLambert93ContreCs2cs) {
  ReseauLT93 r;
  EXIGE_PROGRAMMES("cs2cs");
  struct Cas {
    const char* lat;
    const char* lon;
    bool deci, sud, ouest;
    double latDeg, lonDeg;
  };
  // deci chooses decimal or sexagesimal entry, sud and ouest choose the hemispheres, and latDeg
  // and lonDeg are the signed decimal degrees given to cs2cs. For example, "1.5" with ouest set
  // becomes -1.5.
  const Cas cas[] = {
      {"44.12345678", "1.5", true, false, true, 44.12345678, -1.5},
      {"44° 30' 12.5\"", "3° 10' 2.25\"", false, false, false, 44 + 30 / 60.0 + 12.5 / 3600, 3 + 10 / 60.0 + 2.25 / 3600},
      // The south and far west are still a conversion of the same system.
      {"1.25", "10.5", true, true, true, -1.25, -10.5},
  };
  for (const Cas& k : cas) {
    app::TCoordDlg d;
    ASSERT_FALSE(d.CadreProjection->isHidden());
    d.EditNom->setText("E9");
    // The system is chosen before the format and the values, because only choice 2 with WGS84
    // shows the angle panel that holds these fields.
    d.CadreProjection->RdgTypeCoord->Item(2)->click();
    d.CadreProjection->SystemRdg->Item(0)->click();
    ASSERT_FALSE(d.CadreCoord->PanelAngles->isHidden());
    d.CadreCoord->FormatWGSRdg->Item(k.deci ? 0 : 1)->click();
    d.CadreCoord->EditLat->setText(k.lat);
    d.CadreCoord->EditLong->setText(k.lon);
    // NSRdg item 1 is south and OERdg item 0 is west, the same order as in the frame test above.
    d.CadreCoord->NSRdg->Item(k.sud ? 1 : 0)->click();
    d.CadreCoord->OERdg->Item(k.ouest ? 0 : 1)->click();
    d.CadreCoord->EditZWGS->setText("512.5");
    survey::TPointSpeleo p;
    ASSERT_TRUE(d.Transfere(p)) << k.lat;
    double x = 0, y = 0;
    char entree[128];
    // A longlat PROJ system reads longitude first, so the longitude is written before the
    // latitude, with twelve decimals so that the input adds no rounding.
    std::snprintf(entree, sizeof entree, "%.12f %.12f", k.lonDeg, k.latDeg);
    ASSERT_TRUE(Cs2cs(entree, Wgs84, Lt93, x, y));
    // A millimetre tolerance is well within cs2cs's six printed decimals and checks the dialog's
    // conversion to that precision.
    EXPECT_NEAR(p.X, x, 1e-3) << k.lat;
    EXPECT_NEAR(p.Y, y, 1e-3) << k.lat;
    // Height is not projected: the WGS height field is stored as it was typed.
    EXPECT_DOUBLE_EQ(p.Z, 512.5);
    EXPECT_EQ(p.DesignPTopo, "E9");
    EXPECT_EQ(p.TypePoint, survey::PointSurface);
  }
}

TEST(CoordDlg, AutreSystemeEtKilometres) {
  ReseauLT93 r;
  {
    // 12.5 Km in the network's own system: 12500 m, nothing converted.
    app::TCoordDlg d;
    // Choice 1 is the network's own system, so nothing is converted. UniteGroup item 0 is
    // kilometres, so 12.5 and 6400.25 become 12500 and 6400250 m, and the application context
    // records unit 0.
    d.CadreProjection->RdgTypeCoord->Item(1)->click();
    d.CadreCoord->UniteGroup->Item(0)->click();
    d.CadreCoord->EditX->setText("12.5");
    d.CadreCoord->EditY->setText("6400.25");
    d.CadreCoord->EditZ->setText("100");
    survey::TPointSpeleo p;
    ASSERT_TRUE(d.Transfere(p));
    EXPECT_DOUBLE_EQ(p.X, 12500);
    EXPECT_DOUBLE_EQ(p.Y, 6400250);
    EXPECT_DOUBLE_EQ(p.Z, 100);
    EXPECT_EQ(app::ContexteApp().Coordonnees.Unite, 0);
  }
  EXIGE_PROGRAMMES("cs2cs");
  {
    // A point in Lambert II étendu, in kilometres.
    app::TCoordDlg d;
    d.CadreProjection->RdgTypeCoord->Item(2)->click();
    d.CadreProjection->SystemRdg->Item(1)->click();
    // In "LT 2+", the kilometre values 843.2105 and 1920.13525 are 843210.5 and 1920135.25 m,
    // which is exactly the input given to cs2cs below.
    Choisit(d.CadreProjection->ListeProjectBox, "LT 2+");
    EXPECT_EQ(d.CadreProjection->ProjectActive, "LT 2+");
    d.CadreCoord->UniteGroup->Item(0)->click();
    d.CadreCoord->EditX->setText("843.2105");
    d.CadreCoord->EditY->setText("1920.13525");
    survey::TPointSpeleo p;
    ASSERT_TRUE(d.Transfere(p));
    // accept() stores the system and unit in use, which the next block checks on a new dialog.
    d.accept();
    double x = 0, y = 0;
    ASSERT_TRUE(Cs2cs("843210.5 1920135.25", Lt2Etendu, Lt93, x, y));
    EXPECT_NEAR(p.X, x, 1e-3);
    EXPECT_NEAR(p.Y, y, 1e-3);
  }
  {
    // OK remembered the system: the next point starts in it.
    app::TCoordDlg d;
    EXPECT_EQ(d.CadreProjection->RdgTypeCoord->ItemIndex(), 2);
    EXPECT_EQ(d.CadreProjection->ProjectActive, "LT 2+");
    EXPECT_EQ(d.CadreCoord->UniteGroup->ItemIndex(), 0);
  }
}

TEST(CoordDlg, ConversionImpossibleNeChangeRien) {
  ReseauLT93 r;
  // The document's system is not in the catalogue.
  r.n.R().Projection = "Inconnue";
  app::TCoordDlg d;
  d.CadreProjection->RdgTypeCoord->Item(2)->click();
  d.CadreProjection->SystemRdg->Item(1)->click();
  Choisit(d.CadreProjection->ListeProjectBox, "LT 93");
  d.EditNom->setText("E2");
  d.CadreCoord->EditX->setText("1000");
  d.CadreCoord->EditY->setText("2000");
  survey::TPointSpeleo p;
  p.DesignPTopo = "avant";
  p.X = 7;
  ASSERT_FALSE(d.Transfere(p));
  EXPECT_EQ(p.DesignPTopo, "avant");
  EXPECT_EQ(p.X, 7);
  const auto m = r.c.s.dialogues.Messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].find("LT 93"), std::string::npos) << m[0];
  // Through the port: the dialog stays open on OK; the list is unchanged.
  app::InstalleDialoguesPoints();
  survey::TListedePoints& surface = *r.n.R().LesPointsSurface();
  const int avant = surface.Count();
  SurLaFenetreModale([](QDialog& dlg) {
    auto& cd = static_cast<app::TCoordDlg&>(dlg);
    cd.CadreProjection->RdgTypeCoord->Item(2)->click();
    cd.CadreProjection->SystemRdg->Item(1)->click();
    Choisit(cd.CadreProjection->ListeProjectBox, "LT 93");
    cd.EditNom->setText("E3");
    cd.OKBtn->click();
    EXPECT_TRUE(dlg.isVisible());
    dlg.reject();
  });
  // Adding a surface point goes through the coordinates dialog. After the refused conversion and
  // the reject, no point is returned and the list keeps its count.
  EXPECT_EQ(survey::TPointsSurface(surface).AjoutePoint(), nullptr);
  EXPECT_EQ(surface.Count(), avant);
}

// Without a projection set on the network, the projection frame is hidden. InitRectif writes the
// coordinates with DecimalesCoord decimals, so 1234.5 becomes "1234.50", and it selects metres
// (index 1).
TEST(CoordDlg, SansProjectionEtRectification) {
  Contextes c;
  testsurvey::ReseauCalcul n;
  survey::ContexteSurvey().Document.ReseauCourant = &n.R();
  survey::TPointSpeleo p;
  p.DesignPTopo = "E1";
  p.X = 1234.5;
  p.Y = 99;
  p.Z = -3.25;
  p.Commentaire = {"ligne 1", "ligne 2"};
  survey::ContexteSurvey().Affichage.DecimalesCoord = 2;
  app::TCoordDlg d;
  EXPECT_TRUE(d.CadreProjection->isHidden());
  d.InitRectif(p);
  EXPECT_EQ(d.CadreCoord->EditX->text(), "1234.50");
  EXPECT_EQ(d.CadreCoord->EditZ->text(), "-3.25");
  EXPECT_EQ(d.CadreCoord->UniteGroup->ItemIndex(), 1);
  survey::TPointSpeleo q;
  // Transfere copies the name, coordinates and comment lines into the new point, and it marks the
  // document modified.
  ASSERT_TRUE(d.Transfere(q));
  EXPECT_EQ(q.DesignPTopo, "E1");
  EXPECT_DOUBLE_EQ(q.X, 1234.5);
  EXPECT_DOUBLE_EQ(q.Z, -3.25);
  EXPECT_EQ(q.Commentaire, p.Commentaire);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
}

// A library that holds one surface symbol: a filled square.
class BibliothequeUnSymbole : public survey::TPartieReseau {
 public:
  // Builds one symbol element from a 100-unit square with pen and brush colour 0; PtBase and
  // PtExtrem give its reference segment.
  BibliothequeUnSymbole() {
    drawing::TObjetTrait style;
    style.EpaisseurPlume = 1;
    style.CouleurPlume = style.CouleurPinceau = 0;
    style.NumMotif = 0;
    drawing::TDefinitForme forme;
    const foundation::TPoint points[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    forme.nbPts = 4;
    for (int i = 0; i < 4; ++i) forme.Pts[i] = points[i];
    symbole.AjouteDefElement(forme, 0, &style, 0);
    symbole.PtBase = foundation::PtTopoXY(0, 0);
    symbole.PtExtrem = foundation::PtTopoXY(100, 0);
  }
  // Writing and reading do nothing, but they report success so that the part behaves like a loaded
  // library.
  bool Ecrit(foundation::TFlux&) override { return true; }
  bool Lit(foundation::TFlux&) override { return true; }
  // Only position 0 holds a symbol. The const_cast is needed because this const method returns a
  // non-const pointer to the member.
  survey::TMotifDocument* SymboleSurface(int32_t position) const override {
    return position == 0 ? const_cast<drawing::TSymbSurface*>(&symbole) : nullptr;
  }
  drawing::TSymbSurface symbole;
};

TEST(CoordDlg, ApercuDuSymboleChoisi) {
  Contextes c;
  testsurvey::ReseauCalcul n;
  survey::ContexteSurvey().Document.ReseauCourant = &n.R();
  n.R().Parties[static_cast<size_t>(survey::TGenrePartie::BibliothequeMotifs)] =
      std::make_unique<BibliothequeUnSymbole>();
  app::TCoordDlg d;
  // Two entries: "indéterminé" and the library's single symbol.
  ASSERT_EQ(d.NatureBox->count(), 2);
  // "indéterminé": no preview.
  EXPECT_TRUE(d.VisuSymbole->pixmap().isNull());
  // The symbol: its drawing on a white preview.
  d.NatureBox->setCurrentIndex(1);
  const QImage image = d.VisuSymbole->pixmap().toImage();
  ASSERT_FALSE(image.isNull());
  // Counts pixels darker than mid-grey. Any such pixel on the white preview shows that the filled
  // square was drawn.
  int encre = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++encre;
  EXPECT_GT(encre, 0);
  // A correction shows the point's symbol; back to "indéterminé" the preview goes.
  d.NatureBox->setCurrentIndex(0);
  EXPECT_TRUE(d.VisuSymbole->pixmap().isNull());
  survey::TPointSpeleo p;
  p.DesignPTopo = "E1";
  p.CategorieSurface = n.R().Partie(survey::TGenrePartie::BibliothequeMotifs).SymboleSurface(0);
  // InitRectif selects the entry that matches the point's CategorieSurface, here index 1, and
  // shows its preview again.
  d.InitRectif(p);
  EXPECT_EQ(d.NatureBox->currentIndex(), 1);
  EXPECT_FALSE(d.VisuSymbole->pixmap().isNull());
}

// --- Gallery continuation and attachment choices -------------------------------------------------

TEST(RattachDialog, ChoixEtAnnexes) {
  // Points a, b and d are offered in that order, and each radio item k matches point k-1. For
  // example, Item(2) is "Point 5", which is b, and Choix() gives the point's index.
  Contextes c;
  survey::TPointSpeleo a, b, d;
  a.DesignPTopo = "4";
  b.DesignPTopo = "5";
  d.DesignPTopo = "6";
  b.Annexe = 1;
  d.Annexe = 0;
  a.Annexe = 1;
  {
    app::TRattachDialog dlg;
    // The gallery name is trimmed, and the title is built from the reference point's name.
    dlg.Init("  Galerie  ", "3", {&a, &b, &d});
    EXPECT_EQ(dlg.windowTitle(), "Rattachement au point 3");
    EXPECT_EQ(dlg.LabelGalerie->text(), "Galerie");
    EXPECT_EQ(dlg.LabelTexte->text(), "Il y a déjà au moins un point rattaché à ce point");
    EXPECT_EQ(dlg.PointsRdg->Item(2)->text(), "Point 5");
    EXPECT_EQ(dlg.Choix(), -1);
    // With no choice (-1), Transfere sets every point's Annexe to 1, which turns the sum 1+1+0
    // into 3. Choosing b then sets b to 0 and the other two to 1.
    dlg.Transfere();
    EXPECT_EQ(a.Annexe + b.Annexe + d.Annexe, 3);
    dlg.PointsRdg->Item(2)->click();
    dlg.Transfere();
    EXPECT_EQ(b.Annexe, 0);
    EXPECT_EQ(a.Annexe + d.Annexe, 2);
  }
  {
    // Under correction, the label changes and the point with Annexe 0 is preselected (b, index 1).
    // The flag is reset so that the later blocks start without it.
    survey::ContexteSurvey().Document.RectifEnCours = true;
    app::TRattachDialog dlg;
    dlg.Init("G", "3", {&a, &b, &d});
    EXPECT_EQ(dlg.LabelTexte->text(),
              "rectification - vous pouvez modifier le point qui constitue la suite de la galerie");
    EXPECT_EQ(dlg.Choix(), 1);
    survey::ContexteSurvey().Document.RectifEnCours = false;
  }
  // Through the port the gallery code calls: its caption, the correction
  // preselecting the point on the main line, the index chosen.
  survey::GardePortsSurvey ports;
  app::InstalleDialoguesPoints();
  survey::TDemandeSuiteGalerie demande;
  demande.Titre = "Rattachement au point 3";
  demande.NomGalerie = "G";
  demande.Points = {&a, &b, &d};
  demande.Rectification = true;
  b.Annexe = 1;
  d.Annexe = 0;
  SurLaFenetreModale([](QDialog& dlg) {
    EXPECT_EQ(dlg.windowTitle(), "Rattachement au point 3");
    EXPECT_EQ(static_cast<app::TRattachDialog&>(dlg).Choix(), 2);
    static_cast<app::TRattachDialog&>(dlg).PointsRdg->Item(1)->click();
    dlg.accept();
  });
  EXPECT_EQ(survey::ContexteSurvey().Ports.DialogueSuiteGalerie(demande), std::optional<int>(0));
  EXPECT_FALSE(survey::ContexteSurvey().Document.RectifEnCours);
  // Rejecting the dialog makes the port return an empty optional instead of an index.
  SurLaFenetreModale([](QDialog& dlg) { dlg.reject(); });
  EXPECT_EQ(survey::ContexteSurvey().Ports.DialogueSuiteGalerie(demande), std::nullopt);
}

TEST(ChoixRattachDlg, ParDistanceEtSurface) {
  Contextes c;
  testsurvey::ReseauCalcul n;
  // From station 1 at (10, 0), stations 2 and 3 are both 4 away, E2 at (3, 0) is 7 away and E1 at
  // (0, 0) is 10 away, which gives the expected order 2, 3, E2, E1.
  n.Surface("E1", 0, 0, 0);
  n.Surface("E2", 3, 0, 0);
  survey::TCavite* cav = n.Cavite("Grotte");
  n.Visee(cav, "E1", "1", 90, 0, 10);  // 1 at (10, 0)
  n.Visee(cav, "1", "2", 0, 0, 4);     // 2 at (10, 4)
  n.Visee(cav, "1", "3", 180, 0, 4);   // 3 at (10, -4): as far as 2 from 1
  n.Regenere();
  survey::TPointSpeleo* p1 = n.Point(cav, "1");
  {
    // An empty caption gives the default title. The reference p1 is left out, and the false flag
    // keeps surface points out of the list.
    app::TChoixRattachDlg d(cav, "", p1, false);
    EXPECT_EQ(d.windowTitle(), "Choix d'un point de rattachement");
    QStringList noms;
    for (int i = 0; i < d.ListePoints->count(); ++i) noms << d.ListePoints->item(i)->text();
    // Equal distances keep the list's order; the reference is not offered,
    // nor are surface points unless allowed.
    EXPECT_EQ(noms, (QStringList{"2", "3"}));
    EXPECT_EQ(d.ListePoints->currentRow(), 0);
    EXPECT_TRUE(d.LabelNouveau->isHidden());
    EXPECT_EQ(d.LabelGalerie->text(), "Galerie du point : Galerie d'entrée");
  }
  {
    app::TChoixRattachDlg d(cav, "Choix du point de bouclage", p1, true);
    EXPECT_EQ(d.windowTitle(), "Choix du point de bouclage");
    QStringList noms;
    for (int i = 0; i < d.ListePoints->count(); ++i) noms << d.ListePoints->item(i)->text();
    EXPECT_EQ(noms, (QStringList{"2", "3", "E2", "E1"}));
    // Row 2 is E2 in the distance order, so Execute returns that surface point.
    SurLaFenetreModale([](QDialog& dlg) {
      static_cast<app::TChoixRattachDlg&>(dlg).ListePoints->setCurrentRow(2);
      dlg.accept();
    });
    EXPECT_EQ(d.Execute(), n.Surface("E2"));
  }
  {
    // No candidate.
    testsurvey::ReseauCalcul vide;
    survey::TCavite* seule = vide.Cavite("Vide");
    app::TChoixRattachDlg d(seule, "", nullptr, false);
    EXPECT_EQ(d.Execute(), nullptr);
    EXPECT_EQ(c.s.dialogues.Messages(), (std::vector<std::string>{"il n'y a aucun point"}));
  }
}

// --- Surface-point choice --------------------------------------------------------------------------

TEST(ChoisitPointSurface, ChoixTriEtCreation) {
  Contextes c;
  testsurvey::ReseauCalcul n;
  survey::TCavite* cav = n.Cavite("Grotte");
  survey::GardePortsSurvey ports;
  int creations = 0;
  // The coordinates port is replaced with a stub that counts its calls and names each new point
  // E11, E12 and so on, always accepting.
  survey::ContexteSurvey().Ports.DialogueCoordonnees = [&](survey::TPointSpeleo& p, const std::string&) {
    ++creations;
    p.DesignPTopo = "E" + std::to_string(10 + creations);
    return true;
  };
  // No surface point: the creation runs at once and the surface cave knows it.
  survey::TPointSpeleo* p = app::ChoisitPointSurface(nullptr, *cav, nullptr);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(creations, 1);
  EXPECT_EQ(p->DesignPTopo, "E11");
  EXPECT_EQ(n.R().Cavites.First()->ListePoints.IndexOf(p), 0);

  // e9 is the point named "D". The list upper-cases names before comparing them, so "c" falls
  // between "B" and "D".
  n.Surface("c");
  n.Surface("B");
  survey::TPointSpeleo* e9 = n.Surface("D");
  {
    survey::TListedePoints& surface = *n.R().LesPointsSurface();
    app::TChoixPtSurfaceDlg d(surface, e9, nullptr);
    QStringList noms;
    for (int i = 0; i < d.ListePoints->count(); ++i) noms << d.ListePoints->item(i)->text();
    // Upper-cased names compared as station names.
    EXPECT_EQ(noms, (QStringList{"B", "c", "D", "E11"}));
    EXPECT_EQ(d.ListePoints->currentItem()->text(), "D");
    // The point passed in is selected; with null, the selection falls on E11.
    app::TChoixPtSurfaceDlg sans(surface, nullptr, nullptr);
    EXPECT_EQ(sans.ListePoints->currentItem()->text(), "E11");
  }
  // NouveauBtn goes through the stubbed port, whose second call gives E12, and that point is also
  // added to the surface points.
  SurLaFenetreModale([](QDialog& dlg) { Enfant<QPushButton>(dlg, "NouveauBtn")->click(); });
  survey::TPointSpeleo* nouveau = app::ChoisitPointSurface(nullptr, *cav, e9);
  ASSERT_NE(nouveau, nullptr);
  EXPECT_EQ(nouveau->DesignPTopo, "E12");
  EXPECT_GE(n.R().Cavites.First()->ListePoints.IndexOf(nouveau), 0);
  // Reject gives null and accept gives the selected point, which is the e9 passed in.
  SurLaFenetreModale([](QDialog& dlg) { dlg.reject(); });
  EXPECT_EQ(app::ChoisitPointSurface(nullptr, *cav, e9), nullptr);
  SurLaFenetreModale([](QDialog& dlg) { dlg.accept(); });
  EXPECT_EQ(app::ChoisitPointSurface(nullptr, *cav, e9), e9);
}

// --- Continuation observations --------------------------------------------------------------------

TEST(ListeSuiteObs, PremiereObservationEtListe) {
  Contextes c;
  survey::TPointSpeleo p;
  p.DesignPTopo = "7";
  survey::ContexteSurvey().Document.NomGalerieCourante = "Amont";
  survey::TLever lever;
  lever.LaDate = essai::Date(2020, 5, 3);
  lever.Operateurs.push_back(c.s.Operateur("Martel"));
  int appels = 0;
  {
    // Cancel on the first observation: nothing shown, nothing changed.
    app::TListeSuiteObsDlg d(&lever, p.SuiteObs.Ecrit(), &p);
    d.ExecuteObservation = [&](app::TSaisieSuiteEtObsDlg&) {
      ++appels;
      return false;
    };
    d.Demarre();
    EXPECT_TRUE(d.Termine);
    EXPECT_EQ(appels, 1);
    EXPECT_EQ(p.SuiteObs->Count(), 0);
  }
  {
    // The title takes the point's name and the document's current gallery name.
    app::TListeSuiteObsDlg d(&lever, p.SuiteObs.Ecrit(), &p);
    EXPECT_EQ(d.windowTitle(), "Saisie des suites possibles au point 7 de la galerie Amont");
    d.ExecuteObservation = [&](app::TSaisieSuiteEtObsDlg& o) {
      // The trip's date and operators; the kind chosen here.
      EXPECT_EQ(o.CadreDate->DateSaisie(), lever.LaDate);
      EXPECT_TRUE(o.TypeSuiteBox->isEnabled());
      o.TypeSuiteBox->setCurrentIndex(2);
      o.EtatBox->setCurrentIndex(1);
      o.MemoCommentaires->setPlainText("vu en crue");
      return true;
    };
    d.Demarre();
    // d.SuiteObs is the dialog's own copy: the point keeps no observation until OK.
    EXPECT_FALSE(d.Termine);
    ASSERT_EQ(d.SuiteObs.Count(), 1);
    EXPECT_EQ(d.SuiteObs.SuitePossible, survey::TSuitePossible::spPuits);
    EXPECT_EQ(d.ListeObs->topLevelItem(0)->text(0), "03/05/2020");
    EXPECT_EQ(d.ListeObs->topLevelItem(0)->text(1), "A revoir");
    EXPECT_EQ(d.ListeObs->topLevelItem(0)->text(2), "Martel ");
    // Later the kind is fixed in the observation dialog.
    d.ExecuteObservation = [&](app::TSaisieSuiteEtObsDlg& o) {
      EXPECT_FALSE(o.TypeSuiteBox->isEnabled());
      EXPECT_EQ(o.TypeSuiteBox->currentIndex(), 2);
      o.CadreDate->FixeDateSaisie(essai::Date(2019, 1, 2));
      return true;
    };
    d.AjouteLigne();
    ASSERT_EQ(d.SuiteObs.Count(), 2);
    // Sorted by date.
    EXPECT_EQ(d.ListeObs->topLevelItem(0)->text(0), "02/01/2019");
    // An edit changes the observation in place.
    d.ListeObs->setCurrentItem(d.ListeObs->topLevelItem(1));
    d.ExecuteObservation = [&](app::TSaisieSuiteEtObsDlg& o) {
      EXPECT_EQ(o.MemoCommentaires->toPlainText(), "vu en crue");
      o.EtatBox->setCurrentIndex(3);
      return true;
    };
    d.EditeLigne();
    ASSERT_EQ(d.SuiteObs.Count(), 2);
    EXPECT_EQ(d.ListeObs->topLevelItem(1)->text(1), "Terminé");
    // Entering or clicking the list with nothing selected selects the last line.
    d.ListeObs->setCurrentItem(nullptr);
    // Focus arriving with nothing selected selects the last row, here row 1. A click in the
    // viewport at (1, 1) also leaves a selection.
    QFocusEvent entree(QEvent::FocusIn);
    QCoreApplication::sendEvent(d.ListeObs, &entree);
    EXPECT_EQ(d.ListeObs->currentItem(), d.ListeObs->topLevelItem(1));
    d.ListeObs->setCurrentItem(nullptr);
    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(d.ListeObs->viewport(), &clic);
    EXPECT_NE(d.ListeObs->currentItem(), nullptr);
    // The kind changes only in the list's choice.
    Choisit(d.NatureBox, "Escalade");
    EXPECT_EQ(p.SuiteObs->Count(), 0);
    d.OKBtn->click();
    EXPECT_EQ(p.SuiteObs->Count(), 2);
    EXPECT_EQ(p.SuiteObs->SuitePossible, survey::TSuitePossible::spEscalad);
  }
  {
    // Deleting every line closes with OK and keeps the kind.
    app::TListeSuiteObsDlg d(&lever, p.SuiteObs.Ecrit(), &p);
    EXPECT_FALSE(d.Nouveau);
    for (int i = 0; i < 2; ++i) {
      d.ListeObs->setCurrentItem(d.ListeObs->topLevelItem(0));
      c.s.dialogues.QueueAnswer(platform::Answer::Yes);
      d.SupprimeLigne();
    }
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(p.SuiteObs->Count(), 0);
    EXPECT_EQ(p.SuiteObs->SuitePossible, survey::TSuitePossible::spEscalad);
  }
  {
    // View only.
    app::TListeSuiteObsDlg d(nullptr, p.SuiteObs.Ecrit(), &p, true);
    EXPECT_TRUE(d.windowTitle().startsWith("Visualisation des suites possibles au point 7"));
    EXPECT_TRUE(d.OKBtn->isHidden());
    EXPECT_FALSE(d.NatureBox->isEnabled());
  }
  {
    // Under correction (or the default trip), today's date.
    survey::ContexteSurvey().Document.RectifEnCours = true;
    app::TSaisieSuiteEtObsDlg o(&lever);
    EXPECT_EQ(o.CadreDate->DateSaisie(), foundation::Aujourdhui());
  }
}

}  // namespace

// --- Clicked point -----------------------------------------------------------------------------

namespace {

// The plan window as the dialog sees it.
struct FenetreEssai : app::FenetrePlanPoints {
  // visible is the points layer, marques holds the marks still placed, suivante numbers new marks
  // 0, 1, 2 and so on, and every point maps to the screen position ecran.
  bool visible = false;
  std::vector<int> marques;
  int suivante = 0;
  int dessins = 0;
  QPoint ecran{400, 300};
  bool CouchePointsVisible() const override { return visible; }
  void MontreCouchePoints(bool v) override { visible = v; }
  int AjouteMarque(const foundation::TPointTopo&) override {
    marques.push_back(suivante);
    return suivante++;
  }
  // std::erase removes every entry equal to m, so only that mark disappears.
  void RetireMarque(int m) override { std::erase(marques, m); }
  void Redessine() override { ++dessins; }
  QPoint PositionEcran(const foundation::TPointTopo&) const override { return ecran; }
};

TEST(DlgEnregistrerPoint, NomsMarqueEtAjout) {
  Contextes c;
  testsurvey::ReseauCalcul n;
  survey::ContexteSurvey().Document.ReseauCourant = &n.R();
  survey::ContexteSurvey().Document.NomFichierCourant = "/tmp/a.gtx";
  n.Surface("E1");
  n.Surface("E2");
  FenetreEssai f;
  const foundation::TPointTopo pt = foundation::PtTopoXY(843210.46, 6420135.21);
  {
    app::TDlgEnregistrerPoint d(f, pt);
    EXPECT_EQ(d.windowTitle(), "Coordonnées du point cliqué");
    // Two surface points exist, so the default name is numbered 3. X and Y are shown with one
    // decimal (843210.46 becomes "843210.5"). Opening shows the layer and places mark 0.
    EXPECT_EQ(d.EditNom->text(), "Points de Surface 3");
    EXPECT_EQ(d.EditX->text(), "843210.5");
    EXPECT_EQ(d.EditY->text(), "6420135.2");
    EXPECT_TRUE(f.visible);
    EXPECT_EQ(f.marques.size(), 1u);
    // Something else added to the layer meanwhile stays when the dialog goes.
    f.AjouteMarque(pt);
    d.EditNom->setText("P7");
    d.EditZ->setText("512.25");
    // Adding a point stores the typed name and Z with the unrounded clicked X, disables the
    // button, accepts the dialog and marks the document modified.
    Enfant<QPushButton>(d, "RajouteBtn")->click();
    EXPECT_TRUE(d.SurfAjoute);
    EXPECT_FALSE(d.RajouteBtn->isEnabled());
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  EXPECT_FALSE(f.visible);
  EXPECT_EQ(f.marques, (std::vector<int>{1}));
  survey::TPointSpeleo* p = n.R().LesPointsSurface()->Last();
  EXPECT_EQ(p->DesignPTopo, "P7");
  EXPECT_DOUBLE_EQ(p->X, 843210.46);
  EXPECT_DOUBLE_EQ(p->Z, 512.25);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  {
    // The next name follows the one recorded; the dialog near the point, or
    // moved right and down when it would start too close to the edge.
    f.visible = true;
    f.ecran = QPoint(10, 20);
    app::TDlgEnregistrerPoint d(f, pt);
    EXPECT_EQ(d.EditNom->text(), "P8");
    EXPECT_EQ(d.pos(), QPoint(110, 120));
  }
  EXPECT_TRUE(f.visible);
  {
    // Another document: back to the count rule.
    survey::ContexteSurvey().Document.NomFichierCourant = "/tmp/b.gtx";
    app::TDlgEnregistrerPoint d(f, pt);
    EXPECT_EQ(d.EditNom->text(), "Points de Surface 4");
  }
}

}  // namespace
