// A test that misses a program, a Python module or another part of the
// machine: skipped outside CI, failed naming it when CI=true.
#include "tests/support/oracles.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// CI set to value (or removed) for the scope, then put back.
class ValeurCI {
 public:
  explicit ValeurCI(const char* valeur) {
    if (const char* ancienne = std::getenv("CI")) ancienne_ = ancienne;
    if (valeur) ::setenv("CI", valeur, 1);
    else ::unsetenv("CI");
  }
  ~ValeurCI() {
    if (ancienne_) ::setenv("CI", ancienne_->c_str(), 1);
    else ::unsetenv("CI");
  }
  ValeurCI(const ValeurCI&) = delete;
  ValeurCI& operator=(const ValeurCI&) = delete;

 private:
  std::optional<std::string> ancienne_;
};

constexpr const char* kAbsent = "gravelune-programme-absent";

// The bodies of tests that need what is missing; `apres` tells whether they
// went on.
void SansProgramme(bool* apres) {
  EXIGE_PROGRAMMES("sh", kAbsent);
  *apres = true;
}
void SansModule(bool* apres) {
  EXIGE_MODULES_PYTHON("os", "gravelune_module_absent");
  *apres = true;
}
void AvecTout(bool* apres) {
  EXIGE_PROGRAMMES("sh");
  EXIGE_MODULES_PYTHON("os");
  *apres = true;
}
void SansFile(bool* apres) {
  if (apres) MANQUE("la file CUPS gravelune-pdf") << "(cupsd arrêté ?)";
  *apres = true;
}

}  // namespace

TEST(Oracles, EnCIUnManqueFaitEchouerLeTestEnLeNommant) {
  ValeurCI ci("true");
  static bool apres = false;
  EXPECT_FATAL_FAILURE(SansProgramme(&apres), "CI=true et il manque gravelune-programme-absent");
  EXPECT_FATAL_FAILURE(SansModule(&apres), "CI=true et il manque le module Python gravelune_module_absent");
  EXPECT_FATAL_FAILURE(SansFile(&apres), "CI=true et il manque la file CUPS gravelune-pdf\n(cupsd arrêté ?)");
  EXPECT_FALSE(apres) << "le test s'arrête là";
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(testsupport::OraclesPresents({"sh", kAbsent})),
                          "CI=true et il manque gravelune-programme-absent");
  bool tout = false;
  AvecTout(&tout);
  EXPECT_TRUE(tout);
  EXPECT_TRUE(testsupport::OraclesPresents({"sh"}));
}

TEST(Oracles, HorsCIUnManqueSauteLeTestEnLeNommant) {
  for (const char* valeur : {static_cast<const char*>(nullptr), "false", "1", "TRUE"}) {
    ValeurCI ci(valeur);
    const std::string v = valeur ? valeur : "absente";
    EXPECT_FALSE(testsupport::EnIntegrationContinue()) << v;
    // What the tests record, intercepted.
    ::testing::TestPartResultArray resultats;
    bool apres = false;
    {
      ::testing::ScopedFakeTestPartResultReporter intercepte(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &resultats);
      SansProgramme(&apres);
      SansModule(&apres);
      SansFile(&apres);
      EXPECT_FALSE(testsupport::OraclesPresents({kAbsent}));
    }
    EXPECT_FALSE(apres) << v;
    ASSERT_EQ(resultats.size(), 3) << v;
    const char* textes[] = {"il manque gravelune-programme-absent", "il manque le module Python gravelune_module_absent",
                            "il manque la file CUPS gravelune-pdf\n(cupsd arrêté ?)"};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(resultats.GetTestPartResult(i).type(), ::testing::TestPartResult::kSkip) << v;
      EXPECT_STREQ(resultats.GetTestPartResult(i).message(), textes[i]) << v;
    }
  }
  ValeurCI ci("true");
  EXPECT_EQ(testsupport::ProgrammesAbsents({"sh", kAbsent, "gravelune-autre-absent"}),
            "gravelune-programme-absent, gravelune-autre-absent");
  EXPECT_EQ(testsupport::ModulesPythonAbsents({"os", "sys"}), "");
}

// An oracle that runs and fails fails the test, in CI or not, naming the
// command, how it ended and the end of what it printed; one that succeeds
// gives its output.
TEST(Oracles, UnOracleQuiEchoueFaitEchouerLeTest) {
  for (const char* valeur : {static_cast<const char*>(nullptr), "true"}) {
    ValeurCI ci(valeur);
    const std::string v = valeur ? valeur : "absente";
    EXPECT_EQ(testsupport::SortieOracle("printf 'a b'"), "a b") << v;
    std::optional<std::string> sortie = "?";
    EXPECT_NONFATAL_FAILURE(sortie = testsupport::SortieOracle("echo 'trace du script'; exit 3"),
                            "la commande echo 'trace du script'; exit 3 a fini avec le code 3 ; sa sortie : trace du "
                            "script");
    EXPECT_FALSE(sortie) << v;
    EXPECT_NONFATAL_FAILURE(sortie = testsupport::SortieOracle("kill -9 $$"), "a été arrêtée par le signal 9");
    EXPECT_FALSE(sortie) << v;
    // A long output: its end, where a script's error is.
    EXPECT_NONFATAL_FAILURE(testsupport::SortieOracle("head -c 5000 /dev/zero | tr '\\0' x; echo ' Erreur finale'; exit 1"),
                            "sa sortie : …xxx");
  }
}
