// The fixtures of other programs are read from the tree: a missing one fails
// the test that asks for it at once, naming the path it looked for.
#include "tests/support/fixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

TEST(Fixtures, UneFixtureAbsenteEstNommee) {
  EXPECT_NO_THROW(testsupport::Fixture("vtopo/Olivier.tro"));
  const testsupport::DossierFixtures therion("therion");
  EXPECT_EQ(therion + "rabbit.th", testsupport::DossierDesFixtures() + "/therion/rabbit.th");
  for (const std::string relatif : {"vtopo/Absent.tro", "absent/rabbit.th", "therion"}) {
    try {
      testsupport::Fixture(relatif);
      ADD_FAILURE() << relatif << " accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "fixture introuvable : " + testsupport::DossierDesFixtures() + "/" + relatif);
    }
  }
}
