// The network a window shows is the one the document handed down when it
// was made: another document opened later does not take its place, and once
// its network goes the window reads none (it never points into a freed
// document).
#include <gtest/gtest.h>

#include <memory>

#include "survey/contexte_reseau.h"
#include "survey/contexte_survey.h"
#include "survey/reseau.h"
#include "survey/reseau_tenu.h"
#include "tests/views/windows/outils_visu.h"
#include "views/reseau_fenetres.h"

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

// The document hands its network down to the views each time one becomes
// the document's; the import of another document's drawing (its network
// read with the document set aside) hands its own for a while, and the
// document's comes back with the rest of it.
TEST_F(ReseauVue, LeDocumentDonneSonReseauAuxFenetres) {
  survey::TCavite* c = Petite();
  EXPECT_EQ(views::ReseauFenetres().Reseau(), &N.R());
  {
    survey::GardeContexteReseau importation;
    survey::TReseau autre;
    EXPECT_EQ(views::ReseauFenetres().Reseau(), &autre);
    Visu surAutre;
    EXPECT_EQ(surAutre.Reseau(), &autre);
  }
  EXPECT_EQ(views::ReseauFenetres().Reseau(), &N.R());
  N.R().LaCaviteActive = c;
  Visu vue;
  EXPECT_EQ(vue.Reseau(), &N.R());
  EXPECT_EQ(vue.CaviteActive(), c);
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
