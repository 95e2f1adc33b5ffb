// The totals of a cave read for the title block, as the cave's statistics
// give them: counted and excluded shots, developed lengths, the lowest and
// highest stations of the galleries with counted shots, the last survey
// date; nothing in the cave moves.
#include <gtest/gtest.h>

#include "foundation/dates.h"
#include "survey/bilan_cavite.h"
#include "survey/lever.h"
#include "survey/point_speleo.h"
#include "tests/support/reseau_calcul.h"
#include "tests/survey/environnement_document.h"

namespace {

using namespace survey;

foundation::TDateTime Date(int a, int m, int j) {
  foundation::TDateTime d = 0;
  EXPECT_TRUE(foundation::EncodeDate(a, m, j, d));
  return d;
}

// A 30 m shaft then 10 m level, a 40 m excluded climb above the entrance,
// the dates of the two trips: excluded lengths stay out, the climb's top is
// still a station of the gallery (as it is for cavern, where the excluded
// leg is a duplicate), the later date is kept.
TEST(BilanCavite, VisesComptesExtremesEtDate) {
  testsurvey::EnvironnementDocument env;
  testsurvey::ReseauCalcul n;
  n.Surface("E", 0, 0, 100);
  TCavite* c = n.Cavite("Gouffre");
  TLever* a = n.Lever(c);
  TLever* b = n.Lever(c);
  a->LaDate = Date(2019, 5, 4);
  b->LaDate = Date(2021, 8, 14);
  n.Visee(c, "E", "1", 0, -90, 30, a);
  n.Visee(c, "1", "2", 90, 0, 10, b);
  TVisee* exclue = n.Visee(c, "2", "3", 0, 90, 40, a);
  exclue->Exclue = 1;
  n.Regenere();
  n.R().CalculeReseau();
  const int points = c->ListePoints.Count();

  const TBilanCavite t = BilanCavite(*c);
  EXPECT_EQ(t.NbreVisees, 2);
  EXPECT_EQ(t.NbExclues, 1);
  EXPECT_NEAR(t.Developpement, 40, 1e-9);
  EXPECT_NEAR(t.DeveloppementHorizontal, 10, 1e-9);
  ASSERT_NE(t.PtMax, nullptr);
  ASSERT_NE(t.PtMin, nullptr);
  EXPECT_EQ(t.PtMax->DesignPTopo, "3");
  EXPECT_EQ(t.PtMin->DesignPTopo, "1");  // the first of the two at 70 m
  EXPECT_NEAR(t.Denivellee(), 40, 1e-9);
  EXPECT_TRUE(t.DateConnue);
  EXPECT_EQ(t.DateDerLever, b->LaDate);
  EXPECT_EQ(c->ListePoints.Count(), points);

  // A trip without date leaves the latest real date; with no trip dated the
  // date is unknown; shots without trip give none.
  b->LaDate = foundation::DateNonRenseignee;
  EXPECT_EQ(BilanCavite(*c).DateDerLever, a->LaDate);
  a->LaDate = foundation::DateNonRenseignee;
  EXPECT_TRUE(BilanCavite(*c).DateConnue);
  EXPECT_EQ(BilanCavite(*c).DateDerLever, foundation::DateNonRenseignee);
  for (TVisee* v : c->Visees) v->LeLever = nullptr;
  EXPECT_FALSE(BilanCavite(*c).DateConnue);
}

}  // namespace
