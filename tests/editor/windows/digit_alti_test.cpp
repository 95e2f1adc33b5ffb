// The elevation digitiser, offscreen: its window and tools over the test
// cave's calibrated elevation sheet, and a known survey recovered from its
// scanned sheets, digitised in plan then in elevation with the stations
// clicked at the centroids of their dots found in a grab of the window;
// the digitised shots are checked against the original ones and, when
// Survex is installed, cavern places the stations of both alike.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing/annexe_cavite.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/quadrillage.h"
#include "editor/image_notes.h"
#include "editor/windows/fiche_digit_alti.h"
#include "editor/windows/fiche_digit_plani.h"
#include "survey/contexte_survey.h"
#include "survey/galerie.h"
#include "tests/editor/windows/outils_digitaliseur.h"
#include "tests/support/oracles.h"
#include "tests/support/survex_oracle.h"

using namespace editor;
using enum drawing::TypeObjetDessin;

namespace {

using essaifenetres::Feuille;

class DigitAlti : public essaifenetres::BaseDigitaliseur {
 protected:
  // The cave's elevation calibration as the calibration window sets it
  // from the elevation sheet (the vertical line, a 50 m scale), tied to E.
  static void CaleAlti(survey::TCavite* c, const Feuille& alti, survey::TPointSpeleo* E) {
    Cale(c->CalageDigitAlti, survey::CalageEchellesHV, alti, {"origine", "vertical1", "vertical2", "echelle1", "echelle2"},
         E);
  }
  // The sheets of the cave as its oriented elevation places it.
  std::map<std::string, Feuille> FeuillesAlti(survey::TCavite* c) {
    std::map<std::string, Feuille> r;
    {
      auto f = Ouvre(c, true);
      r = Feuilles(c);
      f->reject();
    }
    return r;
  }
  // The view on the stations given (plan or elevation, by the kind), 2 m
  // around.
  static void Cadre(views::TFicheGraphique& f, const std::vector<survey::TPointSpeleo*>& stations) {
    const bool alti = foundation::EstDessinAlti();
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const survey::TPointSpeleo* s : stations) {
      const double x = alti ? s->Slh : s->X, y = alti ? s->Z : s->Y;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
    f.Noyau().ZoomeCavite(views::TZoomCavite{x0 - 2, y0 - 2, x1 + 2, y1 + 2});
  }
  // The screen position of a ground point (X, Y in plan, SlH, Z in an
  // elevation).
  static QPointF Ecran(double x, double y) {
    const auto& v = foundation::ContexteFoundation().Vue;
    const bool alti = foundation::EstDessinAlti();
    const double gx = x - (alti ? v.SLmin : v.Xmin), gy = y - (alti ? v.Zmin : v.Ymin);
    return QPointF((gx - v.XDebVue) * v.EchelleVue, (v.YDebVue - gy) * v.EchelleVue);
  }
  // The centroid of a dot of the sheet in a grab of the window (the survey
  // layers hidden), searched around where it is expected; a click there.
  static void CliqueDot(editor::TFicheDigitaliser& f, const Feuille::Point& d, QPointF attendu) {
    const QImage g = f.BaseDessin->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double E = foundation::ContexteFoundation().Vue.EchelleVue;
    const int r = static_cast<int>(12 * E / 20) + 3;
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = static_cast<int>(attendu.y()) - r; y <= static_cast<int>(attendu.y()) + r; ++y)
      for (int x = static_cast<int>(attendu.x()) - r; x <= static_cast<int>(attendu.x()) + r; ++x) {
        if (x < 0 || y < 0 || x >= g.width() || y >= g.height()) continue;
        const QColor p = g.pixelColor(x, y);
        if (std::abs(p.red() - d.r) + std::abs(p.green() - d.v) + std::abs(p.blue() - d.b) > 60) continue;
        sx += x + 0.5;
        sy += y + 0.5;
        ++n;
      }
    ASSERT_GT(n, 10) << "le point de " << d.nom << " n'est pas à l'écran";
    CliqueEcran(f, QPointF(sx / n, sy / n));
  }
  static const Feuille::Point& Dot(const Feuille& f, const std::string& nom) {
    for (const Feuille::Point& d : f.dots)
      if (d.nom == nom) return d;
    throw std::logic_error("pas de point " + nom);
  }
  static void Masque(editor::TFicheDigitaliser& f) {
    f.Noyau().RendNonAffiche(views::EnsembleTypes(
        {odPtLever, odPtSurf, odVisHab, odNumPt, odNumSurf, odCompos, odBrouillon, odQuadrill, odGalerie, odCoupes}));
    f.Noyau().RedessineVue();
    QApplication::processEvents();
  }
};

}  // namespace

TEST_F(DigitAlti, Fenetre) {
  survey::TCavite* c = Grotte();
  {
    auto f = Ouvre<TFicheDigitAlti>(c, true);
    EXPECT_EQ(f->windowTitle(),
              QString::fromUtf8("Numérisation altimétrique d'une topo scannée - cavité : Grotte"));
    EXPECT_TRUE(f->PlusBtn->isVisible());
    EXPECT_FALSE(f->PlusBtn->isEnabled()) << "not calibrated";
    EXPECT_FALSE(f->InverseBtn->isEnabled());
    EXPECT_EQ(f->PlusBtn->toolTip(), QString::fromUtf8("Pour rajouter des points en altimétrie"));
    EXPECT_EQ(f->AjoutVerticalBtn->toolTip(), QString::fromUtf8("Ajustement des points à la verticale"));
    EXPECT_EQ(f->InverseBtn->toolTip(), QString::fromUtf8("Inverse le sens de la coupe"));
    EXPECT_EQ(f->TexteStatut(), "Chargez et calez l'image d'une topo pour commencer la digit");
    // One vertical line at each station, at its Slh.
    drawing::TCalque& coupes = f->Noyau().LeCalque(odCoupes);
    ASSERT_EQ(coupes.NombreObjets(), c->IndexFinCavite() + 1);
    for (int i = 0; i < coupes.NombreObjets(); ++i)
      EXPECT_NE(dynamic_cast<drawing::TDessinLigneAlti*>(coupes.UnObjetDessin(i)), nullptr);
    f->reject();
  }
  CaleAlti(c, Feuilles(c)["alti"], S(c, "E"));
  auto f = Ouvre<TFicheDigitAlti>(c, true);
  ASSERT_TRUE(f->Image()->FicheChargee);
  EXPECT_TRUE(f->PlusBtn->isEnabled());
  EXPECT_TRUE(f->InverseBtn->isEnabled());
  EXPECT_TRUE(f->AjoutVerticalBtn->isEnabled());
  EXPECT_EQ(f->TypeDeSaisieDigit, TTypeDeSaisieDigit::tsdAucun) << "no tool at first";
}

TEST_F(DigitAlti, Outils) {
  survey::TCavite* c = Grotte();
  std::map<std::string, Feuille> feuilles = FeuillesAlti(c);
  CaleAlti(c, feuilles["alti"], S(c, "E"));
  auto f = Ouvre<TFicheDigitAlti>(c, true);
  ASSERT_TRUE(f->Image()->FicheChargee);
  Cadre(*f, Stations(c));
  // A point 2 m above station 7: "7-haut", tied to 7 by a shot of -2 m.
  survey::ContexteSurvey().Document.DocumentModifie = false;
  f->PlusBtn->click();
  EXPECT_EQ(f->TypeDeSaisieDigit, TTypeDeSaisieDigit::tsdAjoutPointAlti);
  survey::TPointSpeleo* s7 = S(c, "7");
  const double z7 = s7->Z;
  const int visees = c->Visees.Count();
  CliqueSurLeSol(*f, s7->Slh + 0.1, z7 + 2);
  survey::TPointSpeleo* haut = N.Station(c, "7-haut");
  ASSERT_NE(haut, nullptr);
  EXPECT_NEAR(haut->Z, z7 + 2, 0.1);
  EXPECT_EQ(c->Visees.Count(), visees + 1);
  const survey::TVisee* w = nullptr;
  for (const survey::TVisee* v : c->Visees)
    if (v->PointStation == haut && v->PointVise == s7) w = v;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Typesaisie, survey::SaisieDenivLongueurHoriz);
  EXPECT_NEAR(w->Deniv, z7 - haut->Z, 1e-9);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_EQ(f->Noyau().LeCalque(odCoupes).NombreObjets(), c->IndexFinCavite() + 1) << "its vertical line drawn";
  // Undone once by the button, which is then disabled.
  ASSERT_TRUE(f->SupprDerPtBtn->isEnabled());
  f->SupprDerPtBtn->click();
  EXPECT_EQ(N.Station(c, "7-haut"), nullptr);
  EXPECT_EQ(c->Visees.Count(), visees);
  EXPECT_NEAR(s7->Z, z7, 1e-9);
  EXPECT_FALSE(f->SupprDerPtBtn->isEnabled());
  // A station moved to a clicked altitude: its arriving shot in horizontal
  // length and height difference.
  f->AjoutVerticalBtn->click();
  EXPECT_EQ(f->TypeDeSaisieDigit, TTypeDeSaisieDigit::tsdAjustPointAlti);
  survey::TPointSpeleo* s4 = S(c, "4");
  const double z3 = S(c, "3")->Z;
  CliqueSurLeSol(*f, s4->Slh - 0.1, z3 + 1);
  EXPECT_EQ(s4->ViseeAvant->Typesaisie, survey::SaisieDenivLongueurHoriz);
  EXPECT_NEAR(s4->Z, z3 + 1, 0.1);
  // Inversion from 9-10: 9-10 and 10-11 are drawn the other way; closing
  // stores them in the oriented elevation.
  f->InverseBtn->click();
  EXPECT_EQ(f->TexteStatut(), "Cliquez sur la première visée à partir de laquelle la coupe doit être inversée");
  survey::TPointSpeleo* s9 = S(c, "9");
  survey::TPointSpeleo* s10 = S(c, "10");
  CliqueSurLeSol(*f, (s9->Slh + s10->Slh) / 2, (s9->Z + s10->Z) / 2);
  EXPECT_FALSE(f->InverseBtn->isChecked());
  EXPECT_EQ(f->TypeDeSaisieDigit, TTypeDeSaisieDigit::tsdAucun);
  EXPECT_EQ(s10->ViseeAvant->SensDessinCoupeOr, -1);
  EXPECT_EQ(S(c, "11")->ViseeAvant->SensDessinCoupeOr, -1);
  EXPECT_EQ(s9->ViseeAvant->SensDessinCoupeOr, 1);
  f->reject();
  drawing::TDonneesCoupeLong* coupe = drawing::AnnexeDessin(c)->LeDessinAltiOr;
  ASSERT_EQ(coupe->ViseesCoupe.Count(), 2);
  EXPECT_EQ(coupe->LaViseeCoupe(0), s10->ViseeAvant);
  EXPECT_EQ(coupe->SensViseeCoupe(0), -1);
}

// The known survey: the test cave's twelve stations, drawn at 20 px/m in
// plan and as its elevation.  A new cave is digitised from its sheets.
TEST_F(DigitAlti, LeverRetrouve) {
  survey::TCavite* original = Grotte();
  const std::map<std::string, Feuille> feuilles = FeuillesAlti(original);
  const std::vector<survey::TPointSpeleo*> stations = Stations(original);
  survey::TPointSpeleo* E = S(original, "E");
  survey::TCavite* c = N.Cavite("Numérisée");
  N.R().LaCaviteActive = c;
  // The original station k is the digitised k + 1: the line from E starts
  // with a station on E.
  const auto numerisee = [&](int k) { return N.Station(c, std::to_string(k + 1)); };

  // In plan: one line from E through the dots of 1 ... 11.
  CalePlan(c, feuilles.at("plan"), E);
  {
    auto f = Ouvre<TFicheDigitPlani>(c, false);
    ASSERT_TRUE(f->Image()->FicheChargee);
    ASSERT_EQ(f->TypeDeSaisieDigit, TTypeDeSaisieDigit::tsdDebutLigne);
    Cadre(*f, stations);
    EXPECT_GE(foundation::ContexteFoundation().Vue.EchelleVue, 20.0);
    CliqueStation(*f, *E);
    ASSERT_EQ(f->TypeDeSaisieDigit, TTypeDeSaisieDigit::tsdCreePoint);
    for (int k = 1; k <= 11; ++k) {
      Masque(*f);
      const survey::TPointSpeleo* s = stations[static_cast<size_t>(k)];
      CliqueDot(*f, Dot(feuilles.at("plan"), s->DesignPTopo), Ecran(s->X, s->Y));
    }
    f->NouvelleLigneBtn->click();
    f->reject();
  }
  ASSERT_EQ(c->Visees.Count(), 12);
  for (int k = 1; k <= 11; ++k) {
    const survey::TVisee* o = stations[static_cast<size_t>(k)]->ViseeAvant;
    const survey::TVisee* d = numerisee(k) ? numerisee(k)->ViseeAvant : nullptr;
    ASSERT_NE(d, nullptr) << k;
    EXPECT_EQ(d->Typesaisie, survey::SaisiePenteLongueurHoriz) << k;
    EXPECT_NEAR(d->LH, o->LhCalc, 0.1) << k;
    const double az = o->GTVisee() * 180 / std::numbers::pi;
    const double ecart = std::fabs(std::remainder(d->Az - az, 360.0));
    EXPECT_LE(ecart, std::atan(0.1 / o->LhCalc) * 180 / std::numbers::pi) << k << " : " << d->Az << " / " << az;
  }

  // In elevation, calibrated by method 4 on E and the last station: each
  // station's dot clicked in the vertical mode.
  {
    auto f = Ouvre<TFicheDigitAlti>(c, true);
    const Feuille& alti = feuilles.at("alti");
    CaleParFenetre(*f, alti.png, 1,
                   {alti.Pixel("calage1"), alti.Pixel("calage2"), alti.Pixel("vertical1"), alti.Pixel("vertical2")},
                   "0", "");
    ASSERT_EQ(c->CalageDigitAlti.MethodeOrient, 4);
    Cadre(*f, {E, numerisee(11)});
    CliqueStation(*f, *E);
    CliqueStation(*f, *numerisee(11));
    ASSERT_TRUE(f->Image()->FicheChargee);
    EXPECT_EQ(c->CalageDigitAlti.PointDeuxSpel, numerisee(11));
    f->AjoutVerticalBtn->click();
    for (int k = 1; k <= 11; ++k) {
      Cadre(*f, stations);
      Masque(*f);
      const survey::TPointSpeleo* s = stations[static_cast<size_t>(k)];
      CliqueDot(*f, Dot(alti, s->DesignPTopo), Ecran(s->Slh, s->Z));
      EXPECT_EQ(numerisee(k)->ViseeAvant->Typesaisie, survey::SaisieDenivLongueurHoriz) << k;
    }
    f->reject();
  }
  for (int k = 1; k <= 11; ++k) {
    const survey::TPointSpeleo* s = stations[static_cast<size_t>(k)];
    const survey::TVisee* o = s->ViseeAvant;
    const survey::TVisee* d = numerisee(k)->ViseeAvant;
    const double pente = std::atan2(d->Deniv, d->LH);
    EXPECT_LE(std::fabs(pente - o->PCalc), std::atan(2 / (o->LCalc * 20))) << k;
    EXPECT_NEAR(numerisee(k)->Z, s->Z, 0.1) << k;
  }

  // The oracle: cavern on both caves (the surface point E fixed).
  EXIGE_PROGRAMMES("cavern", "dump3d");
  testsupport::DossierTemp dossier;
  testsurvey::EcrivainSvx svx(N.R().Cavites);
  const testsurvey::ResultatSurvex r = testsurvey::LanceCavern(svx.Texte(), dossier.Chemin());
  ASSERT_TRUE(r.Ok) << r.Erreur;
  for (int k = 1; k <= 11; ++k) {
    const testsurvey::Position& a = r.Positions.at(svx.Nom(stations[static_cast<size_t>(k)]));
    const testsurvey::Position& b = r.Positions.at(svx.Nom(numerisee(k)));
    EXPECT_LE(std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]), 0.15) << k;
  }
}
