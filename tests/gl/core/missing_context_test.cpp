// A pixel test without an OpenGL context: skipped and saying why outside
// CI, failed with the reason when CI=true.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/gl/support/missing_context.h"

namespace {

// CI set to value (or removed) for the scope, then put back.
class TCiValue {
 public:
  explicit TCiValue(const char* value) {
    if (const char* old = std::getenv("CI")) old_ = old;
    if (value) setenv("CI", value, 1);
    else unsetenv("CI");
  }
  ~TCiValue() {
    if (old_) setenv("CI", old_->c_str(), 1);
    else unsetenv("CI");
  }

 private:
  std::optional<std::string> old_;
};

void WithoutContext(bool* after) {
  if (after) GL_CONTEXT_MISSING(std::string("no EGL display: EGL_NOT_INITIALIZED"));
  *after = true;
}

}  // namespace

TEST(MissingContext, InCiTheTestFailsWithTheReason) {
  TCiValue ci("true");
  static bool after = false;
  EXPECT_FATAL_FAILURE(WithoutContext(&after),
                       "CI=true and this OpenGL test cannot run: no EGL display: EGL_NOT_INITIALIZED");
  EXPECT_FALSE(after) << "the test ends there";
}

TEST(MissingContext, ElsewhereTheTestIsSkippedSayingWhy) {
  for (const char* value : {static_cast<const char*>(nullptr), "false", "1"}) {
    TCiValue ci(value);
    EXPECT_FALSE(testsupport::ContextRequired()) << (value ? value : "unset");
    EXPECT_EQ(testsupport::MissingContextOutcome(), ::testing::TestPartResult::kSkip);
    EXPECT_EQ(testsupport::MissingContextText("no EGL display"), "no EGL display");
  }
  TCiValue ci("true");
  EXPECT_TRUE(testsupport::ContextRequired());
}
