#pragma once
// What a pixel test does when the machine gives it no OpenGL context (EGL,
// llvmpipe): in CI (CI=true) the test fails with the reason, so that a run
// never loses its pixel tests silently; elsewhere it is skipped, the skip
// naming what is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace testsupport {

// Whether a missing context fails the test rather than skips it.
inline bool ContextRequired() {
  const char* ci = std::getenv("CI");
  return ci && std::string_view(ci) == "true";
}

}  // namespace testsupport

// Ends the test for want of a context: what (a text) names what is missing
// and why.  A statement of its own (safe after an unbraced if).
#define GL_CONTEXT_MISSING(what)                                                                         \
  switch (0)                                                                                             \
  case 0:                                                                                                \
  default:                                                                                               \
    if (const std::string glContextMissing_ = (what); ::testsupport::ContextRequired())                  \
      GTEST_FAIL() << "CI=true and this OpenGL test cannot run: " << glContextMissing_;                 \
    else                                                                                                 \
      GTEST_SKIP() << glContextMissing_
