// The plan digitiser, offscreen, over the calibrated plan sheet of the test
// cave: lines clicked from a station turned into shots, their names, their
// gallery, and the line's undo.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <algorithm>
#include <QMouseEvent>

#include "drawing/point_compo.h"
#include "editor/image_notes.h"
#include "editor/windows/fiche_digit_plani.h"
#include "survey/contexte_survey.h"
#include "survey/galerie.h"
#include "tests/editor/windows/outils_digitaliseur.h"

using namespace editor;
using enum drawing::TypeObjetDessin;

namespace {

class DigitPlani : public essaifenetres::BaseDigitaliseur {
 protected:
  // The cave, its plan sheet calibrated on E, the plan digitiser open on it.
  std::unique_ptr<TFicheDigitPlani> OuvrePlani() {
    cavite = Grotte();
    CalePlan(cavite, Feuilles(cavite)["plan"], S(cavite, "E"));
    return Ouvre<TFicheDigitPlani>(cavite, false);
  }
  // The cave's shots as "from-to", in list order.
  std::vector<std::string> Visees() const {
    std::vector<std::string> r;
    for (const survey::TVisee* v : cavite->Visees) r.push_back(v->PointStation->DesignPTopo + "-" + v->PointVise->DesignPTopo);
    return r;
  }
  // The shots not in the list given, in list order.
  std::vector<std::string> Nouvelles(const std::vector<std::string>& avant) const {
    std::vector<std::string> r;
    for (const std::string& v : Visees())
      if (std::find(avant.begin(), avant.end(), v) == avant.end()) r.push_back(v);
    return r;
  }
  // The view on 16 m around a station, where the clicks go.
  static void Autour(TFicheDigitPlani& f, const survey::TPointSpeleo& s) {
    f.ZoomeCavite(views::TZoomCavite{s.X - 8, s.Y - 8, s.X + 8, s.Y + 8});
  }
  survey::TVisee* Visee(const std::string& de, const std::string& a) const {
    for (survey::TVisee* v : cavite->Visees)
      if (v->PointStation->DesignPTopo == de && v->PointVise->DesignPTopo == a) return v;
    return nullptr;
  }
  survey::TCavite* cavite = nullptr;
};

}  // namespace

TEST_F(DigitPlani, Fenetre) {
  auto f = OuvrePlani();
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Numérisation planimétrique d'une topo scannée - cavité : Grotte"));
  ASSERT_TRUE(f->Image()->FicheChargee);
  // The new-line mode is pressed once the image is placed.
  EXPECT_EQ(f->TypeDeSaisieDigit, TTypeDeSaisieDigit::tsdDebutLigne);
  EXPECT_TRUE(f->NouvelleLigneBtn->isChecked());
  EXPECT_EQ(f->TexteStatut(), "digitalisez le point initial de la nouvelle polyligne");
  EXPECT_TRUE(f->NouvelleLigneBtn->isEnabled());
  EXPECT_TRUE(f->HabiBtn->isEnabled());
  EXPECT_EQ(f->CreeGalBtn->text(), QString::fromUtf8("G"));
  // The line button pressed again, a station clicked: a line starts there.
  f->NouvelleLigneBtn->click();
  EXPECT_EQ(f->TypeDeSaisieDigit, TTypeDeSaisieDigit::tsdDebutLigne);
  EXPECT_TRUE(f->NouvelleLigneBtn->isChecked());
  const survey::TPointSpeleo* s = S(cavite, "5");
  Autour(*f, *s);
  CliqueStation(*f, *s);
  EXPECT_EQ(f->TypeDeSaisieDigit, TTypeDeSaisieDigit::tsdCreePoint);
  ASSERT_NE(f->NouvelleLigneDigit, nullptr);
  EXPECT_EQ(f->NouvelleLigneDigit->NombrePoints(), 1);
}

TEST_F(DigitPlani, NomsEtLignes) {
  struct Case {
    const char* nom;
    const char* depart;
    std::vector<std::pair<double, double>> decalages;  // metres from the start, one per click
    std::vector<std::string> attendues;
  };
  const Case cases[] = {
      {"fin de galerie", "11", {{2, 1}, {4, 1.5}}, {"11-12", "12-13"}},
      {"une jonction", "5", {{1, -2}, {2, -4}}, {"5-5a1", "5a1-5a2"}},
  };
  for (const Case& c : cases) {
    auto f = OuvrePlani();
    const std::vector<std::string> avant = Visees();
    const survey::TPointSpeleo* s = S(cavite, c.depart);
    Autour(*f, *s);
    const double x0 = s->X, y0 = s->Y;
    CliqueStation(*f, *s);
    EXPECT_EQ(f->TypeDeSaisieDigit, TTypeDeSaisieDigit::tsdCreePoint) << c.nom;
    EXPECT_EQ(f->LabelGal->text(), QString::fromUtf8("Galerie d'entrée")) << c.nom;
    for (const auto& [dx, dy] : c.decalages) CliqueSurLeSol(*f, x0 + dx, y0 + dy);
    // Another tool: the line becomes shots.
    f->HabiBtn->click();
    EXPECT_EQ(Nouvelles(avant), c.attendues) << c.nom;
    EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
    EXPECT_TRUE(f->LigneSauvee);
    f.reset();
  }
}

TEST_F(DigitPlani, TroisMetresALEst) {
  auto f = OuvrePlani();
  const std::vector<std::string> avant = Visees();
  const survey::TPointSpeleo* s = S(cavite, "11");
  Autour(*f, *s);
  CliqueStation(*f, *s);
  CliqueSurLeSol(*f, s->X + 3, s->Y);
  const auto& v = foundation::ContexteFoundation().Vue;
  f->HabiBtn->click();
  ASSERT_EQ(Nouvelles(avant), std::vector<std::string>{"11-12"});
  const survey::TVisee* w = Visee("11", "12");
  EXPECT_EQ(w->Typesaisie, 1);
  EXPECT_NEAR(w->Az, 90, 1.5);
  EXPECT_EQ(w->pente, 0);
  EXPECT_NEAR(w->LH, 3, 1.0 / v.EchelleVue);
  EXPECT_EQ(w->LeLever, survey::LeverParDefaut());
  // Computed: station 12 lies where it was clicked.
  EXPECT_NEAR(S(cavite, "12")->X, s->X + 3, 1.0 / v.EchelleVue);
  EXPECT_NEAR(S(cavite, "12")->Z, s->Z, 1e-9);
}

TEST_F(DigitPlani, NumeroSuivantEtAnnulation) {
  auto f = OuvrePlani();
  const std::vector<std::string> avant = Visees();
  const survey::TPointSpeleo* s = S(cavite, "11");
  Autour(*f, *s);
  CliqueStation(*f, *s);
  EXPECT_EQ(f->NumSuivantEdit->text(), QString::fromUtf8("12"));
  CliqueSurLeSol(*f, s->X + 2, s->Y);
  // The next number typed in the prompt of NumSuivantEdit.
  scripte_.QueuePrompt(std::string("100"));
  QMouseEvent appui(QEvent::MouseButtonPress, QPointF(3, 3), f->NumSuivantEdit->mapToGlobal(QPointF(3, 3)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(f->NumSuivantEdit, &appui);
  ASSERT_EQ(scripte_.Log().back().caption, "Saisie du Numéro");
  EXPECT_EQ(scripte_.Log().back().text, "Nouveau numéro : ");
  EXPECT_EQ(f->NumSuivantEdit->text(), QString::fromUtf8("100"));
  CliqueSurLeSol(*f, s->X + 4, s->Y);
  CliqueSurLeSol(*f, s->X + 6, s->Y);
  // The last point undone: the name is not stepped back.
  EXPECT_TRUE(f->SupprDerPtBtn->isEnabled());
  f->SupprDerPtBtn->click();
  EXPECT_EQ(f->NouvelleLigneDigit->NombrePoints(), 3);
  EXPECT_EQ(f->NumSuivantEdit->text(), QString::fromUtf8("102"));
  CliqueSurLeSol(*f, s->X + 5, s->Y + 1);
  f->reject();
  EXPECT_EQ(Nouvelles(avant), (std::vector<std::string>{"11-12", "12-100", "100-102"}));
}

TEST_F(DigitPlani, LigneDUnPoint) {
  auto f = OuvrePlani();
  const std::vector<std::string> avant = Visees();
  survey::ContexteSurvey().Document.DocumentModifie = false;
  CliqueStation(*f, *S(cavite, "11"));
  f->HabiBtn->click();
  EXPECT_TRUE(Nouvelles(avant).empty());
  EXPECT_TRUE(f->LigneSauvee);
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
}

TEST_F(DigitPlani, NouvelleGalerie) {
  auto f = OuvrePlani();
  const int galeries = cavite->Galeries.Count();
  scripte_.QueuePrompt(std::string("Affluent"));
  f->CreeGalBtn->click();
  EXPECT_TRUE(f->NouvelleGalCree);
  EXPECT_TRUE(f->NouvelleLigneBtn->isChecked());
  const survey::TPointSpeleo* s = S(cavite, "7");
  Autour(*f, *s);
  CliqueStation(*f, *s);
  EXPECT_EQ(f->LabelGal->text(), QString::fromUtf8("Affluent"));
  CliqueSurLeSol(*f, s->X, s->Y + 2);
  CliqueSurLeSol(*f, s->X + 1, s->Y + 4);
  f->HabiBtn->click();
  EXPECT_FALSE(f->NouvelleGalCree);
  ASSERT_EQ(cavite->Galeries.Count(), galeries + 1);
  const survey::TGalerie* g = cavite->Galeries.Last();
  EXPECT_EQ(g->NomGalerie, "Affluent");
  ASSERT_EQ(g->Points.Count(), 2);
  EXPECT_EQ(g->Points.Item(0)->DesignPTopo, "7a1");
  EXPECT_EQ(g->Points.Item(0)->Annexe, 1) << "the start already branches";
  EXPECT_EQ(g->Points.Item(1)->DesignPTopo, "7a2");
}
