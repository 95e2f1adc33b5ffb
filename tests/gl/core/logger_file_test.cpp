// Initialised log sessions, each writing in a temporary folder: the lines
// and their levels, the logger's own messages, the message limits (the exit
// hook replaced), rotation to numbered files, the backup of old logs, and
// the buffer written by its thread while two threads log.  No test waits for
// a thread's period: the periods are long, and the checks call the
// operations the threads repeat.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/logger.h"
#include "gl/core/text_format.h"
#include "foundation/dates.h"
#include "platform/dialogs.h"
#include "platform/scripted_dialogs.h"
#include "platform/shell.h"
#include "tests/support/dossier_temp.h"

using namespace gl;
using testsupport::LignesDuFichier;
namespace fs = std::filesystem;

namespace {

constexpr TLogLevels AllLevels = {TLogLevel::lkDebug,   TLogLevel::lkInfo,  TLogLevel::lkNotice,
                                  TLogLevel::lkWarning, TLogLevel::lkError, TLogLevel::lkFatalError};

// A test's log folder, a recording shell and an exit hook that counts.
class LoggerFile : public ::testing::Test {
 protected:
  LoggerFile() : shell_(opened_) {
    ContexteGlCore().LogHalt = [this] {
      ++halts_;
      haltFile_ = Lines("run.log");
    };
  }

  std::string Path(const std::string& name) const { return folder_.Fichier(name); }
  std::vector<std::string> Lines(const std::string& name) const {
    std::vector<std::string> lines = LignesDuFichier(Path(name));
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
  // A plain session on run.log: no time stamp, unbuffered, no internal
  // messages.
  std::unique_ptr<TLogSession> Plain(TLogLevels levels = AllLevels, bool buffered = false) const {
    return std::make_unique<TLogSession>(Path("run.log"), TLogTimeFormat::lfNone, levels, false, buffered, 0, false,
                                         true, false);
  }

  testsupport::DossierTemp folder_;
  GardeContexteGlCore guard_;
  platform::ScriptedShell opened_;
  platform::ScopedShell shell_;
  int halts_ = 0;
  std::vector<std::string> haltFile_;
};

TEST_F(LoggerFile, LinesLevelsAndSetters) {
  {
    auto log = Plain({TLogLevel::lkError, TLogLevel::lkNotice});
    EXPECT_TRUE(log->Enabled());
    log->LogError("text");
    log->LogNoticeFmt("%d shots", {12});
    log->LogWarning("dropped: not a level logged");
    log->LogEmtryLine();
    log->SetLogLevels({TLogLevel::lkError, TLogLevel::lkFatalError});
    log->LogNotice("dropped now");
    log->SetEnabled(false);
    log->LogError("dropped while paused");
    log->SetEnabled(true);
    log->LogAdv({7, "cave", true});
    log->LogException(std::runtime_error("bad"), "Load", {2.5}, TLogLevel::lkFatalError);
    log->SetLogLevels({});
    EXPECT_EQ(log->LogKindCount(TLogLevel::lkError), 2);
    EXPECT_EQ(log->LogKindCount(TLogLevel::lkNotice), 1);
    EXPECT_EQ(log->LogKindCount(TLogLevel::lkWarning), 0);
  }
  const std::vector<std::string> expected = {
      " (Er)  text",
      " (M)  12 shots",
      "",
      " (i)  Logging [errors (Er), fatal errors (!!)]",
      " (i)  Logging session paused",
      " (i)  Logging session resumed",
      " (Er)  (7; cave; True);",
      " (!!)  Exception in Load: bad",
      "Input parameters:",
      "(2.5);",
      " (i)  Logging nothing",
  };
  EXPECT_EQ(Lines("run.log"), expected);
  EXPECT_EQ(opened_.Opened, std::vector<std::string>{Path("run.log")}) << "errors were logged: the log is shown";
}

TEST_F(LoggerFile, TimeStamps) {
  struct Case {
    TLogTimeFormat format;
    const char* pattern;
  };
  const Case cases[] = {
      {TLogTimeFormat::lfNone, R"( \(W\)  x)"},
      {TLogTimeFormat::lfDate, R"(\d\d/\d\d/\d{4}\t \(W\)  x)"},
      {TLogTimeFormat::lfTime, R"(\d\d:\d\d:\d\d\t \(W\)  x)"},
      {TLogTimeFormat::lfTimeExact, R"(\d\d:\d\d:\d\d \d{3} ms\t \(W\)  x)"},
      {TLogTimeFormat::lfDateTime, R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d\t \(W\)  x)"},
      {TLogTimeFormat::lfElapsed, R"(\d+\t \(W\)  x)"},
  };
  for (const Case& k : cases) {
    {
      TLogSession log(Path("run.log"), k.format, AllLevels, false, false, 0, false, true, false);
      log.LogWarning("x");
    }
    const std::vector<std::string> lines = Lines("run.log");
    ASSERT_EQ(lines.size(), 1u) << TLogSession::ModeTitle(k.format);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(k.pattern))) << TLogSession::ModeTitle(k.format) << ": "
                                                                    << lines[0];
  }
}

// The start and the summary, and the log shown at the end only when a level
// asked for was logged.
TEST_F(LoggerFile, InternalMessagesAndSummary) {
  {
    TLogSession log(Path("run.log"), TLogTimeFormat::lfNone, {TLogLevel::lkError, TLogLevel::lkNotice}, false, false);
    log.LogNotice("n");
    log.LogNotice("n");
  }
  const std::vector<std::string> expected = {
      " (i)  Log subsystem started in no timestamp mode.",
      " (i)  Logging [notices (M), errors (Er)]",
      " (i)  Buffered mode: False",
      " (M)  n",
      " (M)  n",
      " (i)  Logged fatal_errors: 0, errors: 0, warnings: 0, notices: 2, info: 0, debug: 0",
      " (i)  Log session shutdown",
  };
  EXPECT_EQ(Lines("run.log"), expected);
  EXPECT_TRUE(opened_.Opened.empty()) << "no error, no fatal error";
}

TEST_F(LoggerFile, MessageLimits) {
  {
    auto log = Plain();
    log->SetMessageLimitAction(TLogMessageLimitAction::mlaStopLogging);
    for (int i = 1; i <= 102; ++i) log->LogError("e" + std::to_string(i));
    EXPECT_FALSE(log->Enabled());
    EXPECT_EQ(log->LogKindCount(TLogLevel::lkError), 101);
    const std::vector<std::string> lines = Lines("run.log");
    ASSERT_EQ(lines.size(), 102u);
    EXPECT_EQ(lines[100], " (Er)  e101");
    EXPECT_EQ(lines[101], " (i)  Logging stopped due to reaching message limit (errors = 101)");
  }
  EXPECT_EQ(halts_, 0);

  // Halting writes the buffer before the program ends.
  auto log = Plain(AllLevels, true);
  EXPECT_EQ(log->MessageLimitAction(), TLogMessageLimitAction::mlaHalt) << "the default";
  log->FlushBufferPeriod = 3600 * 1000;
  for (int i = 1; i <= 11; ++i) log->LogFatalError("f" + std::to_string(i));
  EXPECT_EQ(halts_, 1);
  ASSERT_EQ(haltFile_.size(), 12u) << "the buffer was written when the hook ran";
  EXPECT_EQ(haltFile_[10], " (!!)  f11");
  EXPECT_EQ(haltFile_[11], " (i)  Application halted due to reaching log message limit (fatal errors = 11)");
  EXPECT_FALSE(log->Buffered());
}

// A file of the maximum size goes on in the first free numbered name; the
// logger's message goes to the old file.
TEST_F(LoggerFile, Rotation) {
  struct Case {
    const char* base;
    std::vector<const char*> existing;
    int64_t size;
    const char* next;  // nullptr: no rotation
  };
  const Case cases[] = {
      {"run.log", {}, 1000, "run_1.log"},
      {"run.log", {"run_1.log"}, 1000, "run_2.log"},
      {"run.log", {}, 999, nullptr},
      {"run", {}, 1000, "_1run"},
      {"journal.3d.txt", {"journal.3d_1.txt"}, 4000, "journal.3d_2.txt"},
  };
  for (const Case& k : cases) {
    testsupport::DossierTemp folder;
    const std::string base = folder.Fichier(k.base);
    TLogSession log(base, TLogTimeFormat::lfNone, AllLevels, false, false, 0, false, true, true);
    log.CheckFileSizePeriod = 3600 * 1000;
    for (const char* name : k.existing) testsupport::EcritOctets(folder.Fichier(name), "old");
    testsupport::EcritOctets(base, std::string(static_cast<size_t>(k.size) - 1, 'x') + "\n");
    log.SetLogFileMaxSize(1000);
    log.CheckLogSize();
    log.LogError("after");
    if (!k.next) {
      EXPECT_EQ(log.CurrentLogFileName(), base) << k.base;
      continue;
    }
    const std::string next = folder.Fichier(k.next);
    EXPECT_EQ(log.CurrentLogFileName(), next) << k.base;
    EXPECT_EQ(log.UsedLogFileNames(), (std::vector<std::string>{base, next})) << k.base;
    EXPECT_EQ(LignesDuFichier(next), (std::vector<std::string>{" (Er)  after", ""})) << k.base;
    const std::string message = Format(" (i)  Creating new log file \"%s\" because old one became too big (%d bytes)",
                                       {next.c_str(), static_cast<int32_t>(k.size)});
    EXPECT_EQ(LignesDuFichier(base).at(1), message) << k.base;
    for (const char* name : k.existing)
      EXPECT_EQ(testsupport::LitOctets(folder.Fichier(name)), "old") << k.base << ": a taken name is kept";
  }
}

// At the start: the numbered logs removed under a maximum size, old logs
// backed up into a dated folder, missing folders made; a file that cannot
// be made leaves the session disabled.
TEST_F(LoggerFile, StartWithOldLogs) {
  for (const char* name : {"run.log", "run_1.log", "run_7.log", "runner.log", "notes.txt"})
    testsupport::EcritOctets(Path(name), name);
  { TLogSession log(Path("run.log"), TLogTimeFormat::lfNone, AllLevels, false, false, 5000, false, false, false); }
  EXPECT_FALSE(fs::exists(Path("run_1.log")));
  EXPECT_FALSE(fs::exists(Path("run_7.log")));
  EXPECT_EQ(testsupport::LitOctets(Path("run.log")), "run.log") << "not cleared";
  EXPECT_TRUE(fs::exists(Path("runner.log"))) << "another log's file";

  testsupport::EcritOctets(Path("run_2.log"), "second");
  { TLogSession log(Path("run.log"), TLogTimeFormat::lfNone, AllLevels, false, false, 0, true, true, false); }
  std::vector<fs::path> backups;
  for (const auto& entry : fs::directory_iterator(folder_.Chemin()))
    if (entry.is_directory()) backups.push_back(entry.path());
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_TRUE(std::regex_match(backups[0].filename().string(),
                               std::regex(R"(\d{4}-\d\d-\d\d  \d\d-\d\d-\d\d)")))
      << backups[0];
  EXPECT_EQ(testsupport::LitOctets((backups[0] / "run.log").string()), "run.log");
  EXPECT_EQ(testsupport::LitOctets((backups[0] / "run_2.log").string()), "second");
  EXPECT_TRUE(fs::exists(Path("runner.log")));
  EXPECT_TRUE(fs::exists(Path("notes.txt")));
  EXPECT_EQ(testsupport::LitOctets(Path("run.log")), "") << "a new log";

  {
    TLogSession nested(Path("a/b/deep.log"), TLogTimeFormat::lfNone, AllLevels, false, false, 0, false, true, false);
    EXPECT_TRUE(nested.Enabled());
    nested.LogInfo("deep");
  }
  EXPECT_EQ(LignesDuFichier(Path("a/b/deep.log")).at(0), " (i)  deep");

  fs::create_directory(Path("taken.log"));
  TLogSession refused(Path("taken.log"), TLogTimeFormat::lfNone, AllLevels, false, false, 0, false, true, false);
  EXPECT_FALSE(refused.Enabled());
  refused.LogError("lost");
  EXPECT_EQ(refused.LogKindCount(TLogLevel::lkError), 0);
}

// A log that cannot be moved into the backup folder (a folder of its name
// waits there) brings the question; "Yes" tries again, "No" leaves it.  The
// backup folders of the next minute are all made beforehand.
TEST_F(LoggerFile, BackupMoveRefused) {
  testsupport::EcritOctets(Path("run.log"), "old");
  const foundation::TDateTime now = foundation::Maintenant();
  for (int k = 0; k <= 60; ++k) {
    int year, month, day, hour, minute, second, milli;
    foundation::DecodeDate(now + k / 86400.0, year, month, day);
    foundation::DecodeHeure(now + k / 86400.0, hour, minute, second, milli);
    char name[64];
    std::snprintf(name, sizeof name, "%04d-%02d-%02d  %02d-%02d-%02d/run.log", year, month, day, hour, minute,
                  second);
    fs::create_directories(Path(name));
  }
  platform::ScriptedDialogs dialogs;
  platform::ScopedDialogs scoped(dialogs);
  dialogs.QueueAnswer(platform::Answer::Yes);
  dialogs.QueueAnswer(platform::Answer::No);
  TLogSession log(Path("run.log"), TLogTimeFormat::lfNone, AllLevels, false, false, 0, true, false, false);
  const std::string question =
      Format("Renaming of \"%s\" failed with error : %d. Try again?", {Path("run.log").c_str(), EISDIR});
  ASSERT_EQ(dialogs.Log().size(), 2u);
  EXPECT_EQ(dialogs.Log()[0].text, question);
  EXPECT_EQ(dialogs.Log()[1].text, question);
  EXPECT_EQ(testsupport::LitOctets(Path("run.log")), "old") << "left in place";
}

// Two threads log through the buffer while the main thread flushes it: at
// the end every line is in the file, each thread's in its order.
TEST_F(LoggerFile, BufferedLinesFromTwoThreads) {
  constexpr int kLines = 3000;
  {
    auto log = Plain(AllLevels, true);
    EXPECT_TRUE(log->Buffered());
    auto writer = [&log](const char* name) {
      for (int i = 0; i < kLines; ++i) log->LogInfo(name + std::to_string(i));
    };
    std::thread a(writer, "a"), b(writer, "b");
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(log->FlushBuffer());
    a.join();
    b.join();
    log->LogInfo("last");
  }
  const std::vector<std::string> lines = Lines("run.log");
  ASSERT_EQ(lines.size(), 2u * kLines + 1);
  int next[2] = {0, 0};
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const int who = lines[i][6] == 'a' ? 0 : 1;
    ASSERT_EQ(lines[i], std::string(" (i)  ") + "ab"[who] + std::to_string(next[who])) << "line " << i;
    ++next[who];
  }
  EXPECT_EQ(lines.back(), " (i)  last");
}

// The threads themselves, on short periods: the flush thread writes a line
// without being asked, the size-check thread moves to the next file.  Each
// wait is a bounded retry on what the thread leaves on disk.
TEST_F(LoggerFile, ThreadsAtWork) {
  auto waitFor = [](auto condition) {
    for (int i = 0; i < 2000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return condition();
  };
  auto log = Plain();
  log->FlushBufferPeriod = 10;
  log->CheckFileSizePeriod = 10;
  log->SetBuffered(true);
  log->LogInfo("flushed by the thread");
  EXPECT_TRUE(waitFor([&] { return Lines("run.log") == std::vector<std::string>{" (i)  flushed by the thread"}; }));

  log->SetBuffered(false);
  testsupport::EcritOctets(Path("run.log"), std::string(2000, 'x') + "\n");
  log->SetLogFileMaxSize(1000);
  EXPECT_TRUE(waitFor([&] { return fs::exists(Path("run_1.log")); }));
  log->SetLogFileMaxSize(0);
  log->LogInfo("in the new file");
  EXPECT_EQ(Lines("run_1.log"), std::vector<std::string>{" (i)  in the new file"});
}

// Switching the buffer off writes it before the next direct line.
TEST_F(LoggerFile, BufferSwitchedOff) {
  auto log = Plain(AllLevels, true);
  log->FlushBufferPeriod = 3600 * 1000;
  log->LogInfo("buffered");
  log->SetBuffered(false);
  log->LogInfo("direct");
  EXPECT_EQ(Lines("run.log"), (std::vector<std::string>{" (i)  buffered", " (i)  direct"}));
}

}  // namespace
