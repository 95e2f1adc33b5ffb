// The survey trips' statistics of a cave, and their total length against
// Survex cavern's "Total length of survey legs" on the same shots.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "survey/rapport_calcul.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"
#include "tests/support/reseau_aleatoire.h"
#include "tests/support/reseau_calcul.h"
#include "tests/support/survex_oracle.h"
#include "tests/survey/environnement_document.h"

namespace {

using namespace survey;
using testsurvey::EnvironnementDocument;
using testsurvey::ReseauCalcul;

// Trip a has three counted shots, E1-1 (10 m), 1-2 (4 m) and 3-4 (2 m), so LongLevee is 16 m with
// NbVisees 3. Trip b's only shot, 2-3 (6.5 m), is excluded, so it adds 0 to LongLevee, 6.5 to
// LongExclue, and still 1 to NbVisees. Trip a ends at 4 even though b's shot sits between its
// second and third shots.
TEST(StatsLevers, LongueursExtremitesEtNombreDeVisees) {
  EnvironnementDocument env;
  ReseauCalcul n;
  n.Surface("E1", 0, 0, 0);
  TCavite* c = n.Cavite("Grotte");
  TLever* a = n.Lever(c);
  TLever* b = n.Lever(c);
  // No shot points at this third trip, so InitStatsLevers must drop it and leave the two used
  // trips in their order.
  n.Lever(c);  // used by no shot
  // Trip a: E1-1, 1-2 then, after b's 2-3, 3-4; trip b: 2-3, all excluded.
  n.Visee(c, "E1", "1", 0, 0, 10, a);
  n.Visee(c, "1", "2", 90, 0, 4, a);
  TVisee* exclue = n.Visee(c, "2", "3", 180, 0, 6.5, b);
  n.Visee(c, "3", "4", 0, 0, 2, a);
  exclue->Exclue = 1;
  n.R().CalculeReseau();
  // These values are set by hand and must be overwritten, which shows InitStatsLevers resets each
  // trip's figures instead of adding to them.
  a->LongLevee = 99;  // stale values go
  b->NbVisees = 7;
  c->InitStatsLevers();
  ASSERT_EQ(c->Levers.Count(), 2);  // the unused trip is gone
  EXPECT_EQ(c->Levers.UnObjet(0), a);
  EXPECT_EQ(c->Levers.UnObjet(1), b);
  EXPECT_DOUBLE_EQ(a->LongLevee, 16);
  EXPECT_DOUBLE_EQ(a->LongExclue, 0);
  EXPECT_EQ(a->NbVisees, 3);
  EXPECT_EQ(a->PointDeb, n.Point(c, "E1"));
  EXPECT_EQ(a->PointFin, n.Point(c, "4"));
  EXPECT_DOUBLE_EQ(b->LongLevee, 0);
  EXPECT_DOUBLE_EQ(b->LongExclue, 6.5);
  EXPECT_EQ(b->NbVisees, 1);
  EXPECT_EQ(b->PointDeb, n.Point(c, "2"));
  EXPECT_EQ(b->PointFin, n.Point(c, "3"));
}

// Sums LongLevee over both caves' trips and expects it within 1 cm of Survex's total leg length.
// LongExclue is kept apart, so the match only holds if the written survey keeps excluded shots out
// of that total.
TEST(StatsLevers, LongueurTotaleSelonSurvex) {
  EXIGE_PROGRAMMES("cavern", "dump3d");
  EnvironnementDocument env;
  ReseauCalcul n;
  TCavite* premiere = testsurvey::GenereCaviteAleatoire(n, {.Visees = 400, .Graine = 31}, "Première");
  TCavite* seconde = testsurvey::GenereCaviteAleatoire(n, {.Visees = 300, .Graine = 32}, "Seconde");
  // A fixed seed gives the same excluded shots on every run, so a failure can be reproduced.
  std::mt19937 g(5);
  for (TCavite* c : {premiere, seconde})
    for (TVisee* v : c->Visees) v->Exclue = std::uniform_int_distribution<int>(0, 6)(g) == 0 ? 1 : 0;
  n.R().CalculeReseau();
  double levee = 0, exclue = 0;
  for (TCavite* c : {premiere, seconde}) {
    c->InitStatsLevers();
    for (const TLever* l : c->Levers) {
      levee += l->LongLevee;
      exclue += l->LongExclue;
    }
  }
  // Guards against a draw with no excluded shot, which would not test the split between the two
  // lengths.
  EXPECT_GT(exclue, 0);
  testsurvey::EcrivainSvx svx(n.R().Cavites);
  testsupport::DossierTemp dossier;
  std::string erreur;
  const double survex = testsurvey::LongueurLevesSurvex(svx.Texte(), dossier.Chemin(), erreur);
  std::cout << "[ oracle  ] Survex cavern (total length of survey legs)\n";
  // A negative length means the run failed, and erreur then says why.
  ASSERT_GE(survex, 0) << erreur;
  EXPECT_NEAR(levee, survex, 0.01);
}

}  // namespace
