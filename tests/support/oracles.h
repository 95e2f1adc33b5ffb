#pragma once
// What a test does when something it needs from the machine is missing: a
// program it checks against (therion, cavern, cs2cs, gpsbabel, poppler's
// tools, inkscape...), a Python module, the CUPS queue, the French locale.
// Outside CI it is skipped, naming what is missing; in CI (CI=true), where
// scripts/install-deps.sh and test.sh provide every one of them, it fails
// naming it, so that a broken package never skips a whole suite silently.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace testsupport {

// CI=true: what a test needs and misses fails it.
inline bool EnIntegrationContinue() {
  const char* ci = std::getenv("CI");
  return ci && std::string_view(ci) == "true";
}

// The outcome of a test that misses something, and what it says.
inline ::testing::TestPartResult::Type IssueManque() {
  return EnIntegrationContinue() ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip;
}
inline std::string TexteManque(const std::string& quoi) {
  return (EnIntegrationContinue() ? "CI=true et il manque " : "il manque ") + quoi;
}

// The programs not found along PATH, joined by ", " ("" when all are).
std::string ProgrammesAbsents(std::initializer_list<const char*> programmes);
// The modules that /usr/bin/python3 cannot import, each as "python3 module
// <name>", joined by ", " ("" when all are).
std::string ModulesPythonAbsents(std::initializer_list<const char*> modules);

// For a comparison that is only a part of a test: whether the programs are
// all there.  When one is missing the test goes on without the comparison
// outside CI (saying so), and records a failure naming it, at the caller's
// line, when CI=true.
bool OraclesPresents(std::initializer_list<const char*> programmes, const char* fichier = __builtin_FILE(),
                     int ligne = __builtin_LINE());
// The same for Python modules that /usr/bin/python3 imports.
bool ModulesPythonPresents(std::initializer_list<const char*> modules, const char* fichier = __builtin_FILE(),
                           int ligne = __builtin_LINE());

// The standard output of an oracle's command (run by the shell) when it ends
// with status 0.  An oracle that runs and fails fails the test, whatever CI:
// when the command cannot start or ends otherwise, a failure at the caller's
// line names the command, how it ended and the end of its output, and none
// is returned.  Check first that the oracle is there (EXIGE_PROGRAMMES,
// EXIGE_MODULES_PYTHON, OraclesPresents).
std::optional<std::string> SortieOracle(const std::string& commande, const char* fichier = __builtin_FILE(),
                                        int ligne = __builtin_LINE());

}  // namespace testsupport

// Ends the test for want of what (a text naming what is missing): skipped
// outside CI, failed when CI=true; more may be streamed after it.  One
// statement with no else (safe after an unbraced if).
#define MANQUE(quoi)                                                                                         \
  return ::testing::internal::AssertHelper(::testsupport::IssueManque(), __FILE__, __LINE__,                \
                                           ::testsupport::TexteManque(quoi).c_str()) = ::testing::Message()

// Ends the test, as MANQUE, when the text of what is absent is not empty.
#define MANQUE_SI_ABSENTS_(absents)                                       \
  switch (0)                                                              \
  case 0:                                                                 \
  default:                                                                \
    if (const std::string manque_ = (absents); manque_.empty()) {         \
    } else                                                                \
      MANQUE(manque_)

// Ends the test, as MANQUE, when one of the programs is not found along PATH.
#define EXIGE_PROGRAMMES(...) MANQUE_SI_ABSENTS_(::testsupport::ProgrammesAbsents({__VA_ARGS__}))

// Ends the test, as MANQUE, when /usr/bin/python3 cannot import one of the modules.
#define EXIGE_MODULES_PYTHON(...) MANQUE_SI_ABSENTS_(::testsupport::ModulesPythonAbsents({__VA_ARGS__}))
