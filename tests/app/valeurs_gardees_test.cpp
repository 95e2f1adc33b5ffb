// The data-entry dialogs show stored coordinates, lengths, angles and
// coefficients rounded for reading; an OK that leaves a field as shown gives
// the stored double back bit for bit and, when nothing at all was edited,
// changes nothing and leaves the document unmarked.  Every dialog of that
// kind in one table: the surface point from its manager, the calibration
// point of a map, a shot and a splay from their correction, a trip and an
// instrument.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "app/commun/contexte_app.h"
#include "app/reseau/fiche_pts_surface.h"
#include "app/saisie/coord_dlg.h"
#include "app/saisie/dialogues_points.h"
#include "app/saisie/levers_dlg.h"
#include "app/saisie/saisie_instr_dlg.h"
#include "app/saisie/saisie_visee_dlg.h"
#include "editor/windows/contexte_editor_windows.h"
#include "editor/windows/coord_clg_dlg.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/contexte_survey.h"
#include "survey/lever.h"
#include "survey/liste_points.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"
#include "tests/app/saisie_essai.h"
#include "tests/support/garde_contextes.h"
#include "tests/support/reseau_calcul.h"
#include "views/cadres/cadres_projection.h"

namespace {

using essai::Clic;
using essai::Enfant;
using essai::SurLaFenetreModale;
using survey::TPointSpeleo;

// Equal down to the last bit (0.0 and -0.0 differ, as they would on disk).
::testing::AssertionResult MemesBits(const char* nom, double attendu, double obtenu) {
  if (std::bit_cast<uint64_t>(attendu) == std::bit_cast<uint64_t>(obtenu)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << nom << ": " << std::hexfloat << obtenu << " au lieu de " << attendu;
}

bool& Modifie() { return survey::ContexteSurvey().Document.DocumentModifie; }

// Every context set aside, the dialogs' ports installed, one decimal for
// coordinates, a network with its surface point and a cave of one shot.
struct Essai {
  testsupport::GardeContextes contextes;
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs gardeDialogues{dialogues};
  testsurvey::ReseauCalcul n;
  survey::TCavite* c = nullptr;
  survey::TVisee* v = nullptr;
  survey::TViseeHabi* h = nullptr;

  Essai() {
    app::ContexteApp().Config = app::ConfigGenerale();
    app::ContexteApp().SaisieVisee = app::ContexteSaisieVisee();
    survey::ContexteSurvey().Document = survey::ContexteDocument();
    survey::ContexteSurvey().Document.ReseauCourant = &n.R();
    survey::ContexteSurvey().Affichage.DecimalesCoord = 1;
    survey::ContexteSurvey().ListesDocument = {&n.R().ListeOperateurs, &n.R().ListeInstruments};
    app::InstalleDialoguesPoints();
    app::InstalleDialogueSaisieVisee();
    n.Surface("Entrée", 700025.66, 6599976.83, 488.93);
    c = n.Cavite("Igue");
    v = n.Visee(c, "Entrée", "1", 123.456, -12.345, 7.005, n.Lever(c));
    n.Regenere();
    TPointSpeleo* vise = v->PointVise;
    vise->LargeurDR = 1.234;
    vise->LargeurGA = 0.555;
    vise->HauteurSup = 2.345;
    vise->HauteurInf = 0.125;
    vise->Commentaire = std::vector<std::string>{"étroiture", "ventilée"};
    auto habi = std::make_unique<survey::TViseeHabi>();
    habi->ViseeDeRef = v;
    habi->Az = 271.239;
    habi->pente = 3.333;
    habi->Long = 2.718;
    habi->CommentVisee = std::vector<std::string>{"paroi", "nord"};
    h = v->AjouteViseeHabi(std::move(habi));
    n.Regenere();
    Modifie() = false;
  }
  TPointSpeleo& Surface() { return *n.R().LesPointsSurface()->First(); }
};

// The manager's double click on the point, OK with the dialog as it opened.
void PointDeSurface(Essai& e) {
  TPointSpeleo& p = e.Surface();
  app::TFichePtsSurface f(e.n.R());
  SurLaFenetreModale([](QDialog& d) {
    auto* cadre = Enfant<views::TCadreSaisieCoord>(d, "CadreCoord");
    // The fields show the rounded values...
    EXPECT_EQ(cadre->EditX->text(), "700025.7");
    EXPECT_EQ(cadre->EditY->text(), "6599976.8");
    EXPECT_EQ(cadre->EditZ->text(), "488.9");
    Clic(d, "OKBtn");
  });
  emit f.Vue()->doubleClicked(f.Modele().index(f.Modele().Ligne(&p), 0));
  // ...and give back the stored ones.
  EXPECT_TRUE(MemesBits("X", 700025.66, p.X));
  EXPECT_TRUE(MemesBits("Y", 6599976.83, p.Y));
  EXPECT_TRUE(MemesBits("Z", 488.93, p.Z));
  EXPECT_FALSE(f.ModifListePoints);
}

// A calibration point typed earlier, the unit last chosen "Km".
void PointDeCalage(Essai&) {
  editor::ContexteEditorWindows().UniteCoordClg = 0;
  foundation::TObjetTopo pt;
  pt.X = 700025.66;
  pt.Y = 6599976.83;
  editor::TCoordClgDlg d;
  d.InitRectif(pt);
  EXPECT_EQ(d.CadreSaisieCoord->EditX->text(), "700025.7");
  foundation::TObjetTopo lu;
  d.Transfere(lu);
  EXPECT_TRUE(MemesBits("X", pt.X, lu.X));
  EXPECT_TRUE(MemesBits("Y", pt.Y, lu.Y));
}

// The same point shown in kilometres, then in metres again.
void PointDeCalageKmPuisM(Essai&) {
  editor::ContexteEditorWindows().UniteCoordClg = 1;
  foundation::TObjetTopo pt;
  pt.X = 700025.66;
  pt.Y = 6599976.83;
  editor::TCoordClgDlg d;
  d.InitRectif(pt);
  d.CadreSaisieCoord->UniteGroup->Item(0)->click();
  EXPECT_EQ(d.CadreSaisieCoord->EditX->text(), "700.0257");
  EXPECT_EQ(d.CadreSaisieCoord->EditY->text(), "6599.9768");
  d.CadreSaisieCoord->UniteGroup->Item(1)->click();
  EXPECT_EQ(d.CadreSaisieCoord->EditX->text(), "700025.7");
  foundation::TObjetTopo lu;
  d.Transfere(lu);
  EXPECT_TRUE(MemesBits("X", pt.X, lu.X));
  EXPECT_TRUE(MemesBits("Y", pt.Y, lu.Y));
}

// The shot's correction: measures and dimensions shown with two decimals,
// its target's two comment lines shown on one line.
void Visee(Essai& e) {
  SurLaFenetreModale([](QDialog& d) {
    EXPECT_EQ(Enfant<QLineEdit>(d, "EditAzimut")->text(), "123.46");
    EXPECT_EQ(Enfant<QLineEdit>(d, "EditLargeurDr")->text(), "1.23");
    Clic(d, "OKBtn");
  });
  EXPECT_FALSE(e.c->RectifVisee(*e.v));
  EXPECT_TRUE(MemesBits("Az", 123.456, e.v->Az));
  EXPECT_TRUE(MemesBits("pente", -12.345, e.v->pente));
  EXPECT_TRUE(MemesBits("Long", 7.005, e.v->Long));
  const TPointSpeleo& p = *e.v->PointVise;
  EXPECT_TRUE(MemesBits("LargeurDR", 1.234, p.LargeurDR));
  EXPECT_TRUE(MemesBits("LargeurGA", 0.555, p.LargeurGA));
  EXPECT_TRUE(MemesBits("HauteurSup", 2.345, p.HauteurSup));
  EXPECT_TRUE(MemesBits("HauteurInf", 0.125, p.HauteurInf));
  EXPECT_EQ(p.Commentaire, (std::vector<std::string>{"étroiture", "ventilée"}));
}

void Habillage(Essai& e) {
  SurLaFenetreModale([](QDialog& d) {
    EXPECT_EQ(Enfant<QLineEdit>(d, "EditLongueur")->text(), "2.72");
    Clic(d, "OKBtn");
  });
  EXPECT_FALSE(e.c->RectifVisee(*e.h));
  EXPECT_TRUE(MemesBits("Az", 271.239, e.h->Az));
  EXPECT_TRUE(MemesBits("pente", 3.333, e.h->pente));
  EXPECT_TRUE(MemesBits("Long", 2.718, e.h->Long));
  EXPECT_EQ(e.h->CommentVisee, (std::vector<std::string>{"paroi", "nord"}));
}

// A length coefficient with more decimals than the field shows.
void Lever(Essai& e) {
  survey::TLever* l = e.c->Levers.First();
  l->EtalonL = 1.00025;
  l->Declinaison = 1.23456;
  const survey::TLever* lever = l;
  std::unique_ptr<survey::TLever> nouveau;
  SurLaFenetreModale([](QDialog& d) {
    EXPECT_EQ(Enfant<QLineEdit>(d, "CoeffLEdit")->text(), "1.000");
    Clic(d, "OKBtn");
  });
  EXPECT_FALSE(app::RectifieLever(nullptr, lever, nouveau));
  EXPECT_EQ(lever, l);
  EXPECT_EQ(nouveau, nullptr);
  EXPECT_TRUE(MemesBits("EtalonL", 1.00025, l->EtalonL));
  EXPECT_TRUE(MemesBits("Declinaison", 1.23456, l->Declinaison));
}

// A trip whose declination is in grades: the unit changed to degrees, then
// back, shows the declination converted and then as it was; OK keeps the
// stored value.
void LeverUniteAllerRetour(Essai& e) {
  survey::TLever* l = e.c->Levers.First();
  l->UniteDeclin = survey::UniteDeclinGrades;
  l->Declinaison = 1.23456;
  const survey::TLever* lever = l;
  std::unique_ptr<survey::TLever> nouveau;
  SurLaFenetreModale([](QDialog& d) {
    auto* unite = Enfant<QComboBox>(d, "UniteDeclinBox");
    auto* declin = Enfant<QLineEdit>(d, "DeclinEdit");
    EXPECT_EQ(declin->text(), "1.23");
    unite->setCurrentIndex(0);
    EXPECT_EQ(declin->text(), "1.11");
    unite->setCurrentIndex(1);
    EXPECT_EQ(declin->text().toStdString(), "1° 7'");
    unite->setCurrentIndex(2);
    EXPECT_EQ(declin->text(), "1.23");
    Clic(d, "OKBtn");
  });
  EXPECT_FALSE(app::RectifieLever(nullptr, lever, nouveau));
  EXPECT_EQ(nouveau, nullptr);
  EXPECT_EQ(l->UniteDeclin, survey::UniteDeclinGrades);
  EXPECT_TRUE(MemesBits("Declinaison", 1.23456, l->Declinaison));
}

// A length instrument's calibration and precision with five decimals.
void Instrument(Essai& e) {
  auto i = std::make_unique<survey::TInstrument>();
  i->DesignInstr = "Décamètre";
  i->TypeInstr = survey::TTypeInst::tiDist;
  i->TiGenre = "Ruban";
  i->CoeffEtalon = 1.00004;
  i->PrecisionAbs = 0.12344;
  survey::TInstrument* instrument = e.n.R().ListeInstruments.Add(std::move(i));
  app::TSaisieInstrDlg fiche(nullptr, *instrument, true);
  SurLaFenetreModale([](QDialog& d) {
    EXPECT_EQ(Enfant<QLineEdit>(d, "CoeffEtalonEdit")->text(), "1.0000");
    Clic(d, "OKBtn");
  });
  fiche.exec();
  EXPECT_FALSE(fiche.InstrumentModifie());
  EXPECT_TRUE(MemesBits("CoeffEtalon", 1.00004, instrument->CoeffEtalon));
  EXPECT_TRUE(MemesBits("PrecisionAbs", 0.12344, instrument->PrecisionAbs));
}

// A compass read in degrees shown in grades, then in degrees again.
void InstrumentGradesPuisDegres(Essai& e) {
  auto i = std::make_unique<survey::TInstrument>();
  i->DesignInstr = "Boussole";
  i->TypeInstr = survey::TTypeInst::tiAzim;
  i->TiGenre = "Boussole";
  i->CoeffEtalon = 0.12345;
  i->PrecisionAbs = 0.45;
  survey::TInstrument* instrument = e.n.R().ListeInstruments.Add(std::move(i));
  app::TSaisieInstrDlg fiche(nullptr, *instrument, true);
  SurLaFenetreModale([](QDialog& d) {
    auto* unites = Enfant<QComboBox>(d, "UnitesBox");
    unites->setCurrentIndex(1);
    EXPECT_EQ(Enfant<QLineEdit>(d, "PrecisionEdit")->text(), "0.5000");
    unites->setCurrentIndex(0);
    EXPECT_EQ(Enfant<QLineEdit>(d, "PrecisionEdit")->text(), "0.4500");
    Clic(d, "OKBtn");
  });
  fiche.exec();
  EXPECT_FALSE(fiche.InstrumentModifie());
  EXPECT_EQ(instrument->Unites, survey::TTypeUnite::tuDegres);
  EXPECT_TRUE(MemesBits("CoeffEtalon", 0.12345, instrument->CoeffEtalon));
  EXPECT_TRUE(MemesBits("PrecisionAbs", 0.45, instrument->PrecisionAbs));
}

// Instruments stored without a kind, or with a unit or a slope zero the sheet
// does not offer: the sheet shows none and OK keeps them as they are.
void InstrumentSansGenre(Essai& e, survey::TTypeInst type, survey::TTypeUnite unites, int32_t refPente) {
  auto i = std::make_unique<survey::TInstrument>();
  i->DesignInstr = "Sans genre";
  i->TypeInstr = type;
  i->Unites = unites;
  i->RefPente = refPente;
  i->CoeffEtalon = 1.00004;
  survey::TInstrument* instrument = e.n.R().ListeInstruments.Add(std::move(i));
  const survey::TInstrument avant = *instrument;
  app::TSaisieInstrDlg fiche(nullptr, *instrument, true);
  SurLaFenetreModale([](QDialog& d) {
    auto* genre = Enfant<QComboBox>(d, "TypeInstrBox");
    EXPECT_EQ(genre->currentIndex(), -1);
    EXPECT_EQ(genre->currentText(), "");
    Clic(d, "OKBtn");
  });
  fiche.exec();
  EXPECT_FALSE(fiche.InstrumentModifie());
  EXPECT_EQ(instrument->TiGenre, "");
  EXPECT_EQ(instrument->DesignInstr, "Sans genre");
  EXPECT_EQ(instrument->Unites, avant.Unites);
  EXPECT_EQ(instrument->RefPente, avant.RefPente);
  EXPECT_TRUE(MemesBits("CoeffEtalon", 1.00004, instrument->CoeffEtalon));
}

TEST(ValeursGardees, OKSansRienChangerRendLesValeursStockeesEtLeDocumentIntact) {
  struct Cas {
    const char* nom;
    std::function<void(Essai&)> ouvreEtValide;
  };
  const Cas cas[] = {
      {"point de surface", PointDeSurface}, {"point de calage", PointDeCalage}, {"visée", Visee},
      {"visée d'habillage", Habillage},     {"lever", Lever},                   {"instrument", Instrument},
      {"lever, unité de déclinaison changée puis remise", LeverUniteAllerRetour},
      {"point de calage, Km puis m", PointDeCalageKmPuisM},
      {"instrument, grades puis degrés", InstrumentGradesPuisDegres},
      {"distance sans genre",
       [](Essai& e) { InstrumentSansGenre(e, survey::TTypeInst::tiDist, survey::TTypeUnite::tuMetres, 0); }},
      {"azimut sans genre, unité hors liste",
       [](Essai& e) { InstrumentSansGenre(e, survey::TTypeInst::tiAzim, survey::TTypeUnite::tuMetres, 0); }},
      {"pente sans genre, zéro hors liste",
       [](Essai& e) { InstrumentSansGenre(e, survey::TTypeInst::tiPente, survey::TTypeUnite::tuGrades, 7); }},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    Essai e;
    k.ouvreEtValide(e);
    EXPECT_FALSE(Modifie());
  }
}

// The field the user edits reads as typed; the others keep their stored
// value, and the document is marked.
TEST(ValeursGardees, UnChampEditeSeulChange) {
  {
    Essai e;
    TPointSpeleo& p = e.Surface();
    app::TCoordDlg d;
    d.InitRectif(p);
    d.CadreCoord->EditZ->setText("490");
    ASSERT_TRUE(d.Transfere(p));
    EXPECT_TRUE(MemesBits("X", 700025.66, p.X));
    EXPECT_TRUE(MemesBits("Y", 6599976.83, p.Y));
    EXPECT_EQ(p.Z, 490);
    EXPECT_TRUE(Modifie());
  }
  {
    Essai e;
    SurLaFenetreModale([](QDialog& d) {
      Enfant<QLineEdit>(d, "EditAzimut")->setText("45");
      Clic(d, "OKBtn");
    });
    EXPECT_TRUE(e.c->RectifVisee(*e.v));
    EXPECT_EQ(e.v->Az, 45);
    EXPECT_TRUE(MemesBits("Long", 7.005, e.v->Long));
    EXPECT_TRUE(MemesBits("LargeurDR", 1.234, e.v->PointVise->LargeurDR));
    EXPECT_EQ(e.v->PointVise->Commentaire, (std::vector<std::string>{"étroiture", "ventilée"}));
    EXPECT_TRUE(Modifie());
  }
  {
    // A value typed again as shown is the shown value: the stored one.
    Essai e;
    SurLaFenetreModale([](QDialog& d) {
      auto* longueur = Enfant<QLineEdit>(d, "EditLongueur");
      const QString montre = longueur->text();
      longueur->setText("7");
      longueur->setText(montre);
      Enfant<QPlainTextEdit>(d, "MemoCommentaire")->setPlainText("étroiture\nventilée\nsiphon");
      Clic(d, "OKBtn");
    });
    EXPECT_TRUE(e.c->RectifVisee(*e.v));
    EXPECT_TRUE(MemesBits("Long", 7.005, e.v->Long));
    EXPECT_EQ(e.v->PointVise->Commentaire, (std::vector<std::string>{"étroiture", "ventilée", "siphon"}));
  }
}

// A change of the declination's unit shows the same declination in the new
// unit and stores it so: the trip's angle is unchanged to the rounding of the
// conversion, the former declination convention kept, the document marked.
// A value typed then converted is the typed one in the new unit.
TEST(ValeursGardees, UnChangementDUniteConvertitLaDeclinaison) {
  struct Cas {
    const char* nom;
    uint8_t uniteLue;
    double lue;
    const char* tape;  // typed before the unit change, or none
    int choix;         // the unit chosen: 0 degrees, 1 degrees and minutes, 2 grades
    const char* montre;
    uint8_t uniteEcrite;
    double attendue;
  };
  const Cas cas[] = {
      {"degrés vers grades", survey::UniteDeclinDegres, 1.23456, nullptr, 2, "1.37", survey::UniteDeclinGrades,
       1.23456 * 200 / 180},
      {"grades vers degrés", survey::UniteDeclinGrades, -2.5, nullptr, 0, "-2.25", survey::UniteDeclinDegres, -2.25},
      {"grades vers degrés et minutes", survey::UniteDeclinGrades, 1.5, nullptr, 1, "1° 21'",
       survey::UniteDeclinDegresMinutes, 1.35},
      {"degrés vers degrés et minutes", survey::UniteDeclinDegres, 1.23456, nullptr, 1, "1° 14'",
       survey::UniteDeclinDegresMinutes, 1.23456},
      {"tapée en degrés puis en grades", survey::UniteDeclinDegres, 1.23456, "0.9", 2, "1.00",
       survey::UniteDeclinGrades, 1},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    Essai e;
    survey::TLever* l = e.c->Levers.First();
    l->UniteDeclin = k.uniteLue;
    l->Declinaison = k.lue;
    l->AncienneDecli = true;
    const survey::TLever* lever = l;
    std::unique_ptr<survey::TLever> nouveau;
    SurLaFenetreModale([&k](QDialog& d) {
      auto* declin = Enfant<QLineEdit>(d, "DeclinEdit");
      if (k.tape) {
        declin->setText(QString::fromLatin1(k.tape));
        emit declin->textEdited(declin->text());
      }
      Enfant<QComboBox>(d, "UniteDeclinBox")->setCurrentIndex(k.choix);
      EXPECT_EQ(declin->text().toStdString(), k.montre);
      Clic(d, "OKBtn");
    });
    ASSERT_TRUE(app::RectifieLever(nullptr, lever, nouveau));
    EXPECT_EQ(lever, l);
    EXPECT_EQ(l->UniteDeclin, k.uniteEcrite);
    EXPECT_NEAR(l->Declinaison, k.attendue, 1e-14);
    EXPECT_EQ(l->AncienneDecli, k.tape == nullptr) << "a declination typed is a new one";
    EXPECT_TRUE(Modifie());
  }
}

// The other dialogs with a unit choice: an instrument's angle correction and
// precision, and coordinates in kilometres, show the same values in the new
// unit and store them so.
TEST(ValeursGardees, UnChangementDUniteConvertitLesAnglesEtLesCoordonnees) {
  struct Cas {
    const char* nom;
    survey::TTypeInst type;
    double correction, precision;
    int unite;  // chosen: 1 grades, 2 percent
    const char* correctionMontree;
    const char* precisionMontree;
    double correctionAttendue, precisionAttendue;
  };
  const Cas cas[] = {
      {"boussole en grades", survey::TTypeInst::tiAzim, 0.9, 0.45, 1, "1.0000", "0.5000", 1, 0.5},
      {"clisimètre en pourcent", survey::TTypeInst::tiPente, -45, 1.5, 2, "-100.0000", "2.6186", -100,
       100 * std::tan(1.5 * std::numbers::pi / 180)},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    Essai e;
    auto i = std::make_unique<survey::TInstrument>();
    i->DesignInstr = "Instrument";
    i->TypeInstr = k.type;
    i->CoeffEtalon = k.correction;
    i->PrecisionAbs = k.precision;
    survey::TInstrument* instrument = e.n.R().ListeInstruments.Add(std::move(i));
    app::TSaisieInstrDlg fiche(nullptr, *instrument, true);
    SurLaFenetreModale([&k](QDialog& d) {
      Enfant<QComboBox>(d, "UnitesBox")->setCurrentIndex(k.unite);
      EXPECT_EQ(Enfant<QLineEdit>(d, "CoeffEtalonEdit")->text().toStdString(), k.correctionMontree);
      EXPECT_EQ(Enfant<QLineEdit>(d, "PrecisionEdit")->text().toStdString(), k.precisionMontree);
      Clic(d, "OKBtn");
    });
    fiche.exec();
    EXPECT_TRUE(fiche.InstrumentModifie());
    EXPECT_EQ(static_cast<int>(instrument->Unites), k.unite);
    EXPECT_NEAR(instrument->CoeffEtalon, k.correctionAttendue, 1e-12);
    EXPECT_NEAR(instrument->PrecisionAbs, k.precisionAttendue, 1e-12);
    EXPECT_TRUE(Modifie());
  }
  {
    // The surface point's X and Y in kilometres: the same place.
    Essai e;
    TPointSpeleo& p = e.Surface();
    app::TCoordDlg d;
    d.InitRectif(p);
    d.CadreCoord->UniteGroup->Item(0)->click();
    EXPECT_EQ(d.CadreCoord->EditX->text(), "700.0257");
    EXPECT_EQ(d.CadreCoord->EditZ->text(), "488.9") << "heights stay in metres";
    ASSERT_TRUE(d.Transfere(p));
    EXPECT_NEAR(p.X, 700025.66, 1e-9);
    EXPECT_NEAR(p.Y, 6599976.83, 1e-9);
    EXPECT_TRUE(MemesBits("Z", 488.93, p.Z));
  }
  {
    // A figure typed in metres, then the unit changed: the typed place.
    editor::ContexteEditorWindows().UniteCoordClg = 1;
    editor::TCoordClgDlg d;
    d.CadreSaisieCoord->EditX->setText("1250");
    d.CadreSaisieCoord->UniteGroup->Item(0)->click();
    EXPECT_EQ(d.CadreSaisieCoord->EditX->text(), "1.2500");
    EXPECT_EQ(d.CadreSaisieCoord->EditY->text(), "") << "an empty field stays empty";
    foundation::TObjetTopo lu;
    d.Transfere(lu);
    EXPECT_EQ(lu.X, 1250);
  }
}

}  // namespace
