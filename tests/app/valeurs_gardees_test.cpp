// The data-entry dialogs show stored coordinates, lengths, angles and
// coefficients rounded for reading; an OK that leaves a field as shown gives
// the stored double back bit for bit and, when nothing at all was edited,
// changes nothing and leaves the document unmarked.  Every dialog of that
// kind in one table: the surface point from its manager, the calibration
// point of a map, a shot and a splay from their correction, a trip and an
// instrument.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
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
#include "tests/survey/reseau_calcul.h"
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

TEST(ValeursGardees, OKSansRienChangerRendLesValeursStockeesEtLeDocumentIntact) {
  struct Cas {
    const char* nom;
    std::function<void(Essai&)> ouvreEtValide;
  };
  const Cas cas[] = {
      {"point de surface", PointDeSurface}, {"point de calage", PointDeCalage}, {"visée", Visee},
      {"visée d'habillage", Habillage},     {"lever", Lever},                   {"instrument", Instrument},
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

}  // namespace
