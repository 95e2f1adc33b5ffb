#pragma once
// The engine's levelled logger.  The process-wide session (GlobalLogSession)
// is never initialised: it drops every message, writes no file, counts
// nothing, and writing its levels changes nothing.  A test installs a
// session of its own in the context (ContexteGlCore().LogSession) to hear
// what the engine logs.
//
// An initialised session (the constructor with a file name) writes its lines
// to a text file, at once or through a buffer that a flush thread empties
// every FlushBufferPeriod milliseconds; with a maximum size, a second thread
// checks the file every CheckFileSizePeriod milliseconds and goes on in the
// first free name "<name>_<n>.<ext>".  Each level counts its messages; past
// its limit the session stops logging or ends the program (through
// ContexteGlCore().LogHalt).  The logger's own messages (start, levels,
// pauses, limits, new files, summary) are written whatever the levels.  File
// errors never leave the logger: a session whose file cannot be made is
// disabled.  Two locks: the file's, then the buffer's, never the other way.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "foundation/flags.h"
#include "gl/core/classes.h"
#include "gl/core/text_format.h"

namespace gl {

enum class TLogLevel { lkDebug, lkInfo, lkNotice, lkWarning, lkError, lkFatalError };
using TLogLevels = foundation::Flags<TLogLevel>;
enum class TLogMessageLimitAction { mlaContinue, mlaStopLogging, mlaHalt };
enum class TLogTimeFormat { lfNone, lfDate, lfTime, lfTimeExact, lfDateTime, lfElapsed };

// What each level writes before its lines, its title in summaries and the
// number of messages after which the limit action is taken.
struct TLogLevelInfo {
  const char* Prefix;
  const char* Title;
  int32_t MessageLimit;
};
const TLogLevelInfo& LogLevelInfo(TLogLevel level);

// An argument list as the logger writes it: "" when empty, otherwise
// "(" + the values separated by "; " + ");", each by its kind (numbers in
// decimal with '.', "True"/"False", texts as they are, an address as
// "^(hex)", an object as its class name or "^(NIL)").
std::string RenderLogArguments(std::initializer_list<TVarRec> args);

class TLogSession : public TPersistent {
 public:
  // The plain constructor: a session that logs nothing.
  TLogSession() = default;
  // Init: a session writing to fileName (in the current folder when it names
  // none; missing folders are made).  backUpOldLogs moves the file and its
  // numbered siblings into a folder "yyyy-mm-dd  hh-nn-ss" beside it;
  // clearOldLogs empties the file; a positive maxSize removes the numbered
  // siblings and starts the size check; writeInternalMessages logs the start,
  // each new file and the summary.
  TLogSession(const std::string& fileName, TLogTimeFormat timeFormat, TLogLevels levels, bool logThreadId = true,
              bool buffered = false, int64_t maxSize = 0, bool backUpOldLogs = false, bool clearOldLogs = true,
              bool writeInternalMessages = true);
  // An initialised session logs its summary (internal messages), writes its
  // buffer, stops its threads and, when a level of
  // DisplayLogOnExitIfItContains was logged, shows the file (DisplayLog).
  ~TLogSession() override;

  // Logs desc at level when the level is in LogLevels and the session is
  // enabled: the time stamp and a tab (none for lfNone), the level's prefix,
  // desc.  Nothing for an uninitialised session.
  virtual void Log(const std::string& desc, TLogLevel level = TLogLevel::lkInfo);
  // An empty line, without level or count.
  virtual void LogEmtryLine();

  void LogDebug(const std::string& desc) { Log(desc, TLogLevel::lkDebug); }
  void LogInfo(const std::string& desc) { Log(desc, TLogLevel::lkInfo); }
  void LogNotice(const std::string& desc) { Log(desc, TLogLevel::lkNotice); }
  void LogWarning(const std::string& desc) { Log(desc, TLogLevel::lkWarning); }
  void LogError(const std::string& desc) { Log(desc, TLogLevel::lkError); }
  void LogFatalError(const std::string& desc) { Log(desc, TLogLevel::lkFatalError); }
  // The same with desc formatted with the arguments (text_format.h).
  void LogDebugFmt(std::string_view desc, std::initializer_list<TVarRec> args);
  void LogInfoFmt(std::string_view desc, std::initializer_list<TVarRec> args);
  void LogNoticeFmt(std::string_view desc, std::initializer_list<TVarRec> args);
  void LogWarningFmt(std::string_view desc, std::initializer_list<TVarRec> args);
  void LogErrorFmt(std::string_view desc, std::initializer_list<TVarRec> args);
  void LogFatalErrorFmt(std::string_view desc, std::initializer_list<TVarRec> args);
  // Logs the rendered argument list.
  void LogAdv(std::initializer_list<TVarRec> args, TLogLevel level = TLogLevel::lkError);
  // Logs "Exception in <function>: <message>", then "Input parameters:" and
  // the rendered argument list, each on a line of its own.
  void LogException(const std::exception& e, std::string_view functionName, std::initializer_list<TVarRec> args,
                    TLogLevel level = TLogLevel::lkError);

  TLogLevels LogLevels() const { return logLevels_; }
  // Stores the levels and logs "Logging [<title> (<prefix>), ...]" ("Logging
  // nothing" for none); an uninitialised session keeps its levels.
  virtual void SetLogLevels(TLogLevels levels);
  bool Enabled() const { return enabled_; }
  // Logs "Logging session resumed" after switching on, "Logging session
  // paused" before switching off.
  void SetEnabled(bool value);
  bool Buffered() const { return buffered_; }
  // Starts the flush thread, or stops it once it has written the buffer.
  void SetBuffered(bool value);
  int64_t LogFileMaxSize() const { return logFileMaxSize_; }
  // Positive: the size-check thread runs; 0 or less: it stops.
  void SetLogFileMaxSize(int64_t value);
  TLogMessageLimitAction MessageLimitAction() const { return messageLimitAction_; }
  void SetMessageLimitAction(TLogMessageLimitAction action) { messageLimitAction_ = action; }
  // The messages logged at level.
  int32_t LogKindCount(TLogLevel level) const { return counts_[static_cast<int>(level)]; }

  // Writes the buffered lines in order; false when the file cannot be
  // written (the lines stay).  Nothing unbuffered.
  bool FlushBuffer();
  // One check of the size-check thread: a file of LogFileMaxSize bytes or
  // more is left for the first free numbered name.
  void CheckLogSize();
  // Opens the log file in the desktop's viewer (platform/shell.h).
  void DisplayLog();

  const std::string& CurrentLogFileName() const { return currentLogFileName_; }
  // Every file the session opened, in order.
  const std::vector<std::string>& UsedLogFileNames() const { return usedLogFileNames_; }
  // The time format's text: "no timestamp mode." and the like.
  static const char* ModeTitle(TLogTimeFormat format);

  // Milliseconds between flushes (5000) and between size checks (4000),
  // read by the threads at each wait.
  std::atomic<int32_t> FlushBufferPeriod = 5000;
  std::atomic<int32_t> CheckFileSizePeriod = 4000;
  bool LogThreadId = false;
  bool DisplayErrorDialogs = true;
  bool WriteInternalMessages = false;
  TLogLevels DisplayLogOnExitIfItContains = {TLogLevel::lkError, TLogLevel::lkFatalError};

 protected:
  TLogLevels logLevels_;
  std::atomic<bool> enabled_ = false;
  TLogMessageLimitAction messageLimitAction_ = TLogMessageLimitAction::mlaContinue;
  std::atomic<int32_t> counts_[6] = {};

 private:
  // A line of the logger's own, whatever the levels, not counted.
  void LogInternal(const std::string& desc);
  void WriteLine(const std::string& line);
  std::string TimeStamp() const;
  bool AppendLines(const std::vector<std::string>& lines);
  bool OpenLogFile(const std::string& fileName, bool clear);
  void BackUpOldLogs();
  void DeleteRotatedLogs();
  // The base name with "_<n>" before its extension's dot (at the start of
  // the file's name when it has none).
  std::string NumberedName(int n) const;
  bool IsNumberedSibling(const std::string& path) const;
  void FlushLoop();
  void CheckSizeLoop();
  void StopFlushThread();
  void StopCheckSizeThread();

  bool initialised_ = false;
  std::atomic<bool> destroying_ = false;
  std::atomic<bool> buffered_ = false;
  int64_t logFileMaxSize_ = 0;
  TLogTimeFormat timeFormat_ = TLogTimeFormat::lfNone;
  double startedMs_ = 0;
  std::string originalLogFileName_;
  std::string currentLogFileName_;
  std::vector<std::string> usedLogFileNames_;
  std::vector<std::string> buffer_;
  std::mutex bufferLock_;
  // Taken again by a line the size check logs while it holds it.
  std::recursive_mutex fileLock_;
  // The threads' waits, and their stop requests.
  std::mutex threadLock_;
  std::condition_variable threadWake_;
  bool stopFlush_ = false;
  bool stopCheckSize_ = false;
  std::thread flushThread_;
  std::thread checkSizeThread_;
};

// The process-wide session, held by the folder's context.
TLogSession& GlobalLogSession();

}  // namespace gl
