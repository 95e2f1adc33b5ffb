// The network a window shows is the one open when it was made: another
// document opened later does not take its place, and once its network goes
// the window reads none (it never points into a freed document).
#include <gtest/gtest.h>

#include <memory>

#include "survey/contexte_survey.h"
#include "survey/reseau.h"
#include "survey/reseau_tenu.h"
#include "tests/views/windows/outils_visu.h"
#include "views/windows/fiche_visu_graphique.h"

using namespace essaifenetres;

namespace {

class ReseauVue : public Cavites {};

TEST_F(ReseauVue, LaFenetreGardeLeReseauDeSonDocument) {
  survey::TCavite* c = Petite();
  N.R().LaCaviteActive = c;
  Visu vue;
  EXPECT_EQ(vue.Reseau(), &N.R());
  EXPECT_EQ(vue.CaviteActive(), c);
  {
    // A second document read while the window is open: it becomes the open
    // one, the window still shows its own.
    auto autre = std::make_unique<survey::TReseau>();
    ASSERT_EQ(survey::ContexteSurvey().Document.ReseauCourant, autre.get());
    EXPECT_EQ(vue.Reseau(), &N.R());
    EXPECT_EQ(vue.CaviteActive(), c);
    Visu surAutre;
    EXPECT_EQ(surAutre.Reseau(), autre.get());
    autre.reset();
    // Its network went: the window made on it reads none.
    EXPECT_EQ(surAutre.Reseau(), nullptr);
    EXPECT_EQ(surAutre.CaviteActive(), nullptr);
  }
  N.R().Active();
  EXPECT_EQ(vue.Reseau(), &N.R());
}

// A view shows the network it is handed, whatever the open document: a
// second network given while the first is open, or none at all.
TEST_F(ReseauVue, LaVueMontreLeReseauQuOnLuiDonne) {
  survey::TCavite* c = Petite();
  N.R().LaCaviteActive = c;
  survey::GardeDocument garde;
  auto autre = std::make_unique<survey::TReseau>();
  N.R().Active();
  ASSERT_EQ(survey::ContexteSurvey().Document.ReseauCourant, &N.R());
  views::TNoyauVisuGraphique surAutre(survey::TReseauTenu(autre.get()));
  EXPECT_EQ(surAutre.Reseau(), autre.get());
  EXPECT_EQ(surAutre.CaviteActive(), autre->LaCaviteActive);
  views::TNoyauVisuGraphique sansReseau{survey::TReseauTenu()};
  EXPECT_EQ(sansReseau.Reseau(), nullptr);
  EXPECT_EQ(sansReseau.CaviteActive(), nullptr);
  // A window opened from a view is handed that view's network.
  views::TFicheVisuGraphique fenetre(surAutre.ReseauVue());
  EXPECT_EQ(fenetre.Noyau().Reseau(), autre.get());
  autre.reset();
  EXPECT_EQ(fenetre.Noyau().Reseau(), nullptr);
}

TEST_F(ReseauVue, LaPoigneeNeSurvitPasAuReseau) {
  const survey::TReseauTenu vide;
  EXPECT_EQ(vide.Reseau(), nullptr);
  EXPECT_EQ(vide.CaviteActive(), nullptr);
  survey::GardeDocument garde;
  auto reseau = std::make_unique<survey::TReseau>();
  const survey::TReseauTenu tenu = survey::ReseauDuDocument();
  const survey::TReseauTenu copie = tenu;
  EXPECT_EQ(tenu.Reseau(), reseau.get());
  reseau.reset();
  EXPECT_EQ(tenu.Reseau(), nullptr);
  EXPECT_EQ(copie.Reseau(), nullptr);
  EXPECT_EQ(survey::ReseauDuDocument().Reseau(), nullptr);
}

}  // namespace
