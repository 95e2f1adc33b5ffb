// The process-wide log session (silent), a capturing session installed in
// the context, and the texts of formatted messages and argument lists.
#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "gl/core/color.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/logger.h"
#include "gl/core/text_format.h"
#include "tests/support/garde_contextes.h"

using namespace gl;

namespace {

// Log is overridden to record each message with its level instead of writing it. Messages sent
// through GlobalLogSession end up in lines once this session is installed in the context.
class TCapturingSession : public TLogSession {
 public:
  void Log(const std::string& desc, TLogLevel level) override { lines.emplace_back(level, desc); }
  std::vector<std::pair<TLogLevel, std::string>> lines;
};

}  // namespace

// The global session of a bare context is disabled: every call is accepted and nothing is counted
// or kept.
TEST(Logger, GlobalSessionIsSilent) {
  TLogSession& log = GlobalLogSession();
  log.LogError("lost");
  log.LogWarningFmt("lost %d", {3});
  log.LogEmtryLine();
  log.SetLogLevels({TLogLevel::lkError, TLogLevel::lkFatalError});
  // SetLogLevels on this session leaves the level set empty.
  EXPECT_TRUE(log.LogLevels().Vide()) << "writing the levels changes nothing";
  EXPECT_FALSE(log.Enabled());
  // The six levels, cast from 0 to 5, all count zero.
  for (int level = 0; level < 6; ++level) EXPECT_EQ(log.LogKindCount(static_cast<TLogLevel>(level)), 0);
}

// The tests' guard of every context sets the engine's aside too.
TEST(Logger, ContextGuard) {
  {
    // At the end of the scope the guard restores the context, so the session, the registered class
    // and the seed set here are gone afterwards.
    testsupport::GardeContextes guard;
    ContexteGlCore().LogSession = std::make_shared<TCapturingSession>();
    ContexteGlCore().Classes.Register<TCapturingSession>();
    ContexteGlCore().RandSeed = 77;
  }
  EXPECT_EQ(dynamic_cast<TCapturingSession*>(&GlobalLogSession()), nullptr);
  EXPECT_EQ(ContexteGlCore().Classes.Find("TCapturingSession"), nullptr);
  EXPECT_EQ(ContexteGlCore().RandSeed, 0u);
}

TEST(Logger, CapturingSessionAndLevels) {
  auto capture = std::make_shared<TCapturingSession>();
  ContexteGlCore().LogSession = capture;
  // %.2f gives two decimals, and %% gives one percent sign.
  GlobalLogSession().LogNoticeFmt("%s at %.2f, %d%%", {"context", 1.5, 42});
  GlobalLogSession().LogFatalError("end");
  // LogAdv logs at error level: arguments are joined by "; " inside parentheses and followed by
  // ";", true is shown as True, and a null object as ^(NIL).
  GlobalLogSession().LogAdv({1, 2.5, true, "text", static_cast<const TObject*>(nullptr)});
  T3DColor colour;
  // The object argument is rendered by its class name, and the parameter list comes on its own
  // line after "Input parameters:".
  GlobalLogSession().LogException(std::runtime_error("bad"), "Load", {&colour, -7}, TLogLevel::lkWarning);
  const std::vector<std::pair<TLogLevel, std::string>> expected = {
      {TLogLevel::lkNotice, "context at 1.50, 42%"},
      {TLogLevel::lkFatalError, "end"},
      {TLogLevel::lkError, "(1; 2.5; True; text; ^(NIL));"},
      {TLogLevel::lkWarning, "Exception in Load: bad\nInput parameters:\n(T3DColor; -7);"},
  };
  EXPECT_EQ(capture->lines, expected);
  EXPECT_EQ(RenderLogArguments({}), "");

  struct Level {
    TLogLevel level;
    const char* prefix;
    const char* title;
    int32_t limit;
  };
  // Debug and notices have no practical limit (the int32 maximum); warnings, errors and fatal
  // errors stop at 500, 100 and 10.
  for (const Level& l : {Level{TLogLevel::lkDebug, " (D)  ", "debug info", 2147483647},
                         Level{TLogLevel::lkNotice, " (M)  ", "notices", 2147483647},
                         Level{TLogLevel::lkWarning, " (W)  ", "warnings", 500},
                         Level{TLogLevel::lkError, " (Er)  ", "errors", 100},
                         Level{TLogLevel::lkFatalError, " (!!)  ", "fatal errors", 10}}) {
    EXPECT_STREQ(LogLevelInfo(l.level).Prefix, l.prefix);
    EXPECT_STREQ(LogLevelInfo(l.level).Title, l.title);
    EXPECT_EQ(LogLevelInfo(l.level).MessageLimit, l.limit);
  }
}

TEST(TextFormat, NumbersAndSpecifiers) {
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // Under a French locale the expected texts still use a dot, so the formatting must not follow
  // the locale's decimal separator.
  std::setlocale(LC_ALL, "fr_FR.UTF-8");
  struct General {
    long double x;
    const char* text;
  };
  // Fifteen significant digits: 123456789012345 prints as is, one more digit switches to E15
  // notation, and 1E-6 is the first small value written with an exponent.
  for (const General& g : {General{0, "0"}, {1, "1"}, {0.5, "0.5"}, {-2.25, "-2.25"}, {1e20L, "1E20"},
                           {123456789012345.0L, "123456789012345"}, {1234567890123456.0L, "1.23456789012346E15"},
                           {0.0001L, "0.0001"}, {0.00001L, "0.00001"}, {0.000001L, "1E-6"},
                           {static_cast<double>(0.1f), "0.100000001490116"}}) {
    EXPECT_EQ(FormatGeneral(g.x), g.text);
  }
  struct Case {
    const char* format;
    std::vector<TVarRec> args;
    const char* text;
  };
  // %.3d pads with zeros, %u shows -1 as unsigned 32-bit, and %f defaults to two decimals. %1:s
  // picks argument 1, and the following %s continues after the argument picked by %0:s.
  const Case cases[] = {
      {"%d|%5d|%-5d|%.3d", {7, 7, 7, 7}, "7|    7|7    |007"},
      {"%x %.4X %u", {255, 10, -1}, "FF 000A 4294967295"},
      {"%s|%.2s|%6s", {"abc", "abc", "abc"}, "abc|ab|   abc"},
      {"%f %.0f %.3f", {1.0, 2.6, -0.0626}, "1.00 3 -0.063"},
      {"%e", {1234.5}, "1.23450000000000E+003"},
      {"%.3e", {-0.000125}, "-1.25E-004"},
      {"%g %g", {0.5, 1e-7}, "0.5 1E-7"},
      {"%1:s %0:s %s", {"a", "b"}, "b a b"},
      {"100%%", {}, "100%"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.format, c.args), c.text) << c.format;
  for (const char* bad : {"%d", "%s", "%q", "%"}) {
    // A specifier meets the wrong argument type (%d gets text, %s gets an integer) or is unknown
    // or incomplete, so each must throw EConvertError.
    EXPECT_THROW(Format(bad, {bad[1] == 'd' ? TVarRec("x") : TVarRec(1)}), EConvertError) << bad;
  }
  // Restores the previous locale so that later tests format as before.
  std::setlocale(LC_ALL, previous.c_str());
}
