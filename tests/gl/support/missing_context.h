#pragma once
// What a pixel test does when the machine gives it no OpenGL context (EGL,
// llvmpipe): in CI (CI=true) the test fails with the reason, so that a run
// never loses its pixel tests silently; elsewhere it is skipped, the skip
// naming what is missing.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/oracles.h"

namespace testsupport {

// Whether a missing context fails the test rather than skips it.
inline bool ContextRequired() { return EnIntegrationContinue(); }

// The outcome of a test without a context, and what it says.
inline ::testing::TestPartResult::Type MissingContextOutcome() { return IssueManque(); }
inline std::string MissingContextText(const std::string& what) {
  return ContextRequired() ? "CI=true and this OpenGL test cannot run: " + what : what;
}

}  // namespace testsupport

// Ends the test for want of a context: what (a text) names what is missing
// and why.  One statement with no else (safe after an unbraced if).
#define GL_CONTEXT_MISSING(what)                                                                          \
  return ::testing::internal::AssertHelper(::testsupport::MissingContextOutcome(), __FILE__, __LINE__,   \
                                           ::testsupport::MissingContextText(what).c_str()) =             \
             ::testing::Message()
