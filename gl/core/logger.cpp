/*
 * Formats, writes, counts and rotates log lines for TLogSession. A line goes from Log through
 * WriteLine either straight to the file (AppendLines under fileLock_) or into buffer_ (under
 * bufferLock_), which FlushLoop empties through FlushBuffer on its own thread. A second thread,
 * CheckSizeLoop, calls CheckLogSize and switches currentLogFileName_ to a numbered name once the
 * file is too big. Every append opens and closes the file, so a new current name takes effect at
 * the next write. Both threads wait on threadWake_ under threadLock_, and each Stop call sets its
 * flag, wakes both threads and joins its own.
 */
#include "gl/core/logger.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "foundation/dates.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/utils.h"
#include "platform/shell.h"

namespace gl {

namespace fs = std::filesystem;

namespace {

// Indexed in TLogLevel order. The first three limits are the largest int32_t, so `count <=
// MessageLimit` always holds for them.
constexpr TLogLevelInfo LevelInfos[6] = {
    {" (D)  ", "debug info", 2147483647}, {" (i)  ", "info", 2147483647}, {" (M)  ", "notices", 2147483647},
    {" (W)  ", "warnings", 500},          {" (Er)  ", "errors", 100},     {" (!!)  ", "fatal errors", 10},
};

// vtInteger and vtInt64 both read Integer(). A kind not listed renders as "".
std::string RenderValue(const TVarRec& a) {
  switch (a.Kind()) {
    case TVarRec::TKind::vtInteger:
    case TVarRec::TKind::vtInt64:
      return std::to_string(a.Integer());
    case TVarRec::TKind::vtExtended:
      return FormatGeneral(a.Real());
    case TVarRec::TKind::vtBoolean:
      return a.Integer() ? "True" : "False";
    case TVarRec::TKind::vtString:
      return a.Text();
    case TVarRec::TKind::vtPointer:
      return "^(" + Format("%.8x", {static_cast<unsigned long>(reinterpret_cast<uintptr_t>(a.Pointer()))}) + ")";
    case TVarRec::TKind::vtObject:
      return a.Object() ? a.Object()->ClassName() : "^(NIL)";
  }
  return "";
}

}  // namespace

// No range check: level must be one of the six enumerators.
const TLogLevelInfo& LogLevelInfo(TLogLevel level) { return LevelInfos[static_cast<int>(level)]; }

std::string RenderLogArguments(std::initializer_list<TVarRec> args) {
  if (args.size() == 0) return "";
  std::string text = "(";
  bool first = true;
  for (const TVarRec& a : args) {
    std::string value = RenderValue(a);
    // A value other than a text whose rendering holds a blank before its
    // last character is cut after that blank.
    if (a.Kind() != TVarRec::TKind::vtString) {
      // Example: a rendering "A B" has its blank at 1 and 2 < 3, so it becomes "A ". A rendering
      // whose only blank is its last character is kept whole.
      const size_t blank = value.find(' ');
      if (blank != std::string::npos && blank + 1 < value.size()) value.resize(blank + 1);
    }
    // For example, {1, true} gives "(1; True);".
    text += (first ? "" : "; ") + value;
    first = false;
  }
  return text + ");";
}

// --- Initialised sessions ---------------------------------------------------------------

const char* TLogSession::ModeTitle(TLogTimeFormat format) {
  // Indexed in TLogTimeFormat order.
  static constexpr const char* Titles[6] = {"no timestamp mode.",           "date only mode.",
                                            "time only mode.",              "time mode with milliseconds.",
                                            "date and time mode.",          "elapsed time mode."};
  return Titles[static_cast<int>(format)];
}

TLogSession::TLogSession(const std::string& fileName, TLogTimeFormat timeFormat, TLogLevels levels,
                         bool logThreadId, bool buffered, int64_t maxSize, bool backUpOldLogs, bool clearOldLogs,
                         bool writeInternalMessages)
    : LogThreadId(logThreadId), WriteInternalMessages(writeInternalMessages), logLevels_(levels),
      messageLimitAction_(TLogMessageLimitAction::mlaHalt), initialised_(true), buffered_(buffered),
      timeFormat_(timeFormat), startedMs_(MonotonicMilliseconds()), originalLogFileName_(fileName) {
  // A bare name is made absolute. If current_path fails it returns an empty path, so the name
  // stays relative.
  if (fs::path(fileName).parent_path().empty()) {
    std::error_code error;
    originalLogFileName_ = (fs::current_path(error) / fileName).string();
  }
  // The backup runs before the open, so the file just moved away is created again, empty, by
  // OpenLogFile.
  if (backUpOldLogs) BackUpOldLogs();
  // The session is enabled only if its file could be made. Otherwise Log and LogInternal drop
  // everything.
  enabled_ = OpenLogFile(originalLogFileName_, clearOldLogs);
  // DeleteRotatedLogs spares currentLogFileName_, which OpenLogFile has just set, so this must
  // come after the open.
  if (maxSize > 0) {
    DeleteRotatedLogs();
    SetLogFileMaxSize(maxSize);
  }
  if (writeInternalMessages) {
    LogInternal(std::string("Log subsystem started in ") + ModeTitle(timeFormat));
    // The levels are already stored. This call only logs the "Logging [...]" line.
    SetLogLevels(levels);
    LogInternal(std::string("Buffered mode: ") + (buffered ? "True" : "False"));
  }
  // buffered_ is already true from the initialiser, so the start lines above sit in buffer_ until
  // the thread's first pass writes them.
  if (buffered) flushThread_ = std::thread([this] { FlushLoop(); });
}

TLogSession::~TLogSession() {
  // A default-constructed session owns no threads and no file, so there is nothing to stop.
  if (!initialised_) return;
  // Makes CheckSizeLoop return at its next wake instead of checking the size again.
  destroying_ = true;
  if (WriteInternalMessages) {
    LogInternal("Logged fatal_errors: " + std::to_string(LogKindCount(TLogLevel::lkFatalError)) +
                ", errors: " + std::to_string(LogKindCount(TLogLevel::lkError)) +
                ", warnings: " + std::to_string(LogKindCount(TLogLevel::lkWarning)) +
                ", notices: " + std::to_string(LogKindCount(TLogLevel::lkNotice)) +
                ", info: " + std::to_string(LogKindCount(TLogLevel::lkInfo)) +
                ", debug: " + std::to_string(LogKindCount(TLogLevel::lkDebug)));
    LogInternal("Log session shutdown");
  }
  // Comes after the summary so that the summary lines are written too. It also joins the flush
  // thread.
  SetBuffered(false);
  SetLogFileMaxSize(0);
  // The file is shown once, if any level in DisplayLogOnExitIfItContains was counted at least
  // once.
  for (int level = 0; level < 6; ++level) {
    if (DisplayLogOnExitIfItContains.Contient(static_cast<TLogLevel>(level)) && counts_[level] > 0) {
      DisplayLog();
      break;
    }
  }
}

void TLogSession::Log(const std::string& desc, TLogLevel level) {
  if (!initialised_ || !logLevels_.Contient(level) || !enabled_) return;
  WriteLine(LogLevelInfo(level).Prefix + desc);
  // The line is written before it is counted, so the limit action fires on the line after the
  // limit. With warnings (500), the 501st is written, then the action is taken.
  const int32_t count = ++counts_[static_cast<int>(level)];
  if (count <= LogLevelInfo(level).MessageLimit) return;
  switch (messageLimitAction_) {
    case TLogMessageLimitAction::mlaContinue:
      break;
    case TLogMessageLimitAction::mlaStopLogging:
      // Written while still enabled, then logging stops.
      LogInternal(std::string("Logging stopped due to reaching message limit (") + LogLevelInfo(level).Title +
                  " = " + std::to_string(count) + ")");
      enabled_ = false;
      break;
    case TLogMessageLimitAction::mlaHalt:
      LogInternal(std::string("Application halted due to reaching log message limit (") +
                  LogLevelInfo(level).Title + " = " + std::to_string(count) + ")");
      // Writes any buffered lines before LogHalt.
      SetBuffered(false);
      ContexteGlCore().LogHalt();
      break;
  }
}

void TLogSession::LogInternal(const std::string& desc) {
  // Needs no initialised_ test: enabled_ can only become true in the file constructor.
  if (enabled_) WriteLine(LogLevelInfo(TLogLevel::lkInfo).Prefix + desc);
}

void TLogSession::LogEmtryLine() {
  if (initialised_ && enabled_) WriteLine("");
}

std::string TLogSession::TimeStamp() const {
  const foundation::TDateTime now = foundation::Maintenant();
  switch (timeFormat_) {
    case TLogTimeFormat::lfNone:
      return "";
    case TLogTimeFormat::lfDate:
      return foundation::DateEnTexte(now);
    case TLogTimeFormat::lfTime:
      return foundation::HeureEnTexte(now);
    case TLogTimeFormat::lfTimeExact: {
      int hour, minute, second, milli;
      foundation::DecodeHeure(now, hour, minute, second, milli);
      char text[32];
      std::snprintf(text, sizeof text, "%02d:%02d:%02d %03d ms", hour, minute, second, milli);
      return text;
    }
    case TLogTimeFormat::lfDateTime:
      return foundation::DateEnTexte(now) + " " + foundation::HeureEnTexte(now);
    case TLogTimeFormat::lfElapsed:
      // Whole milliseconds since construction, truncated.
      return std::to_string(static_cast<int64_t>(MonotonicMilliseconds() - startedMs_));
  }
  return "";
}

void TLogSession::WriteLine(const std::string& text) {
  const std::string line = timeFormat_ == TLogTimeFormat::lfNone ? text : TimeStamp() + "\t" + text;
  {
    // buffered_ is tested under bufferLock_, which SetBuffered also holds while it clears the flag
    // and takes the buffer. So no line can be queued into a buffer already taken away.
    std::lock_guard buffer(bufferLock_);
    if (buffered_) {
      buffer_.push_back(line);
      return;
    }
  }
  std::lock_guard file(fileLock_);
  // When unbuffered, a failed write is ignored.
  AppendLines({line});
}

bool TLogSession::AppendLines(const std::vector<std::string>& lines) {
  if (lines.empty()) return true;
  // Binary append, so '\n' is written as is. A missing file is created.
  std::FILE* f = std::fopen(currentLogFileName_.c_str(), "ab");
  if (!f) return false;
  bool written = true;
  for (const std::string& line : lines) {
    // Once one write fails, the && chain skips every later write.
    written = written && std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fputc('\n', f) != EOF;
  }
  return std::fclose(f) == 0 && written;
}

bool TLogSession::FlushBuffer() {
  if (!buffered_) return true;
  // fileLock_ is held throughout, so two flushes, or a flush and a direct write, cannot interleave
  // their lines.
  std::lock_guard file(fileLock_);
  std::vector<std::string> lines;
  {
    std::lock_guard buffer(bufferLock_);
    // The buffer is copied so WriteLine can keep queueing during the file write.
    lines = buffer_;
  }
  if (!AppendLines(lines)) return false;
  std::lock_guard buffer(bufferLock_);
  // Only the copied lines are removed from the front. Lines queued meanwhile stay for the next
  // flush. After a failure nothing is removed.
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(lines.size()));
  return true;
}

bool TLogSession::OpenLogFile(const std::string& fileName, bool clear) {
  std::error_code error;
  const fs::path folder = fs::path(fileName).parent_path();
  if (!folder.empty()) fs::create_directories(folder, error);
  std::lock_guard file(fileLock_);
  // Set under fileLock_, so an append in progress finishes in the old file.
  currentLogFileName_ = fileName;
  if (std::find(usedLogFileNames_.begin(), usedLogFileNames_.end(), fileName) == usedLogFileNames_.end())
    usedLogFileNames_.push_back(fileName);
  // Without clear, an existing file is kept and appended to. The open succeeds only if it is a
  // regular file.
  if (!clear && fs::exists(fileName, error)) return fs::is_regular_file(fileName, error);
  std::FILE* f = std::fopen(fileName.c_str(), "wb");
  return f && std::fclose(f) == 0;
}

std::string TLogSession::NumberedName(int n) const {
  const fs::path path(originalLogFileName_);
  const std::string name = path.filename().string();
  const size_t dot = name.rfind('.');
  const std::string suffix = "_" + std::to_string(n);
  const std::string numbered =
      dot == std::string::npos ? suffix + name : name.substr(0, dot) + suffix + name.substr(dot);
  return (path.parent_path() / numbered).string();
}

bool TLogSession::IsNumberedSibling(const std::string& path) const {
  const fs::path base(originalLogFileName_);
  const fs::path other(path);
  if (other.parent_path() != base.parent_path()) return false;
  const std::string name = base.filename().string();
  const std::string candidate = other.filename().string();
  const size_t dot = name.rfind('.');
  // For "app.log", head is "app_" and tail is ".log". For a name with no dot, head is "_" and tail
  // is the whole name, matching NumberedName.
  const std::string head = dot == std::string::npos ? "_" : name.substr(0, dot) + "_";
  const std::string tail = dot == std::string::npos ? name : name.substr(dot);
  // "app_.log" fails the size test (8 <= 8). "app_x.log" passes it but fails the digit test.
  // "app_12.log" is a sibling.
  if (candidate.size() <= head.size() + tail.size() || candidate.compare(0, head.size(), head) != 0 ||
      candidate.compare(candidate.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  const std::string digits = candidate.substr(head.size(), candidate.size() - head.size() - tail.size());
  return digits.find_first_not_of("0123456789") == std::string::npos;
}

void TLogSession::DeleteRotatedLogs() {
  std::error_code error;
  const fs::path folder = fs::path(originalLogFileName_).parent_path();
  std::vector<fs::path> rotated;
  // Paths are collected first and removed after, so the folder does not change during iteration.
  // An iteration error ends the scan, and removal errors are ignored.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->path().string() != currentLogFileName_ && IsNumberedSibling(it->path().string()))
      rotated.push_back(it->path());
  for (const fs::path& p : rotated) fs::remove(p, error);
}

void TLogSession::BackUpOldLogs() {
  int year, month, day, hour, minute, second, milli;
  const foundation::TDateTime now = foundation::Maintenant();
  foundation::DecodeDate(now, year, month, day);
  foundation::DecodeHeure(now, hour, minute, second, milli);
  char name[32];
  // For example "2024-01-31  09-05-07", with two blanks between date and time.
  std::snprintf(name, sizeof name, "%04d-%02d-%02d  %02d-%02d-%02d", year, month, day, hour, minute, second);
  std::error_code error;
  const fs::path folder = fs::path(originalLogFileName_).parent_path();
  const fs::path backup = folder / name;
  fs::create_directories(backup, error);
  // If the backup folder cannot be made, nothing is moved.
  if (error) return;
  std::vector<fs::path> logs;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string path = it->path().string();
    // Only regular files are moved: the log itself and its numbered siblings.
    if (it->is_regular_file(error) && (path == originalLogFileName_ || IsNumberedSibling(path)))
      logs.push_back(it->path());
  }
  // A log that cannot be moved stays where it is, unless the user, asked
  // when the session shows its errors, has it tried again.
  for (const fs::path& p : logs) {
    for (;;) {
      fs::rename(p, backup / p.filename(), error);
      // The retry loop ends on success, when dialogs are off, or when the user answers no.
      if (!error || !DisplayErrorDialogs ||
          !ConfirmYesNo(Format("Renaming of \"%s\" failed with error : %d. Try again?",
                               {p.string().c_str(), static_cast<int32_t>(error.value())})))
        break;
    }
  }
}

void TLogSession::CheckLogSize() {
  if (!initialised_ || logFileMaxSize_ <= 0) return;
  // Held across the size test and the reopen, so no direct line is appended while the file
  // changes.
  std::lock_guard file(fileLock_);
  std::error_code error;
  const uintmax_t bytes = fs::file_size(currentLogFileName_, error);
  // A size that cannot be read becomes -1. That is below any positive maximum, so nothing happens.
  const int64_t size = error ? -1 : static_cast<int64_t>(bytes);
  if (size < logFileMaxSize_) return;
  std::string next;
  for (int n = 1;; ++n) {
    next = NumberedName(n);
    // Takes the first name from _1 up that does not exist. A name whose existence check fails is
    // skipped.
    if (!fs::exists(next, error) && !error) break;
  }
  // When unbuffered, this line ends the old file: currentLogFileName_ changes only in OpenLogFile,
  // and WriteLine takes fileLock_ again recursively.
  if (WriteInternalMessages)
    LogInternal(Format("Creating new log file \"%s\" because old one became too big (%d bytes)",
                       {next.c_str(), static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX))}));
  if (!OpenLogFile(next, true)) enabled_ = false;
}

// --- Setters and threads ----------------------------------------------------------------------

void TLogSession::SetLogLevels(TLogLevels levels) {
  if (!initialised_) return;
  logLevels_ = levels;
  std::string text;
  for (int level = 0; level < 6; ++level) {
    if (!levels.Contient(static_cast<TLogLevel>(level))) continue;
    std::string prefix = LogLevelInfo(static_cast<TLogLevel>(level)).Prefix;
    // " (D)  " is trimmed to "(D)". Example result: "Logging [warnings (W), errors (Er)]".
    prefix = prefix.substr(prefix.find_first_not_of(' '));
    prefix = prefix.substr(0, prefix.find_last_not_of(' ') + 1);
    text += (text.empty() ? "" : ", ") + std::string(LogLevelInfo(static_cast<TLogLevel>(level)).Title) + " " + prefix;
  }
  LogInternal(std::string("Logging ") + (levels.Vide() ? "nothing" : "[" + text + "]"));
}

void TLogSession::SetEnabled(bool value) {
  if (!initialised_ || value == enabled_) return;
  // LogInternal writes only while enabled_, hence the order: switch on, then log; log, then switch
  // off.
  if (value) {
    enabled_ = true;
    LogInternal("Logging session resumed");
  } else {
    LogInternal("Logging session paused");
    enabled_ = false;
  }
}

void TLogSession::SetBuffered(bool value) {
  if (!initialised_ || value == buffered_) return;
  if (value) {
    {
      std::lock_guard buffer(bufferLock_);
      // Set under bufferLock_ so WriteLine's test sees it.
      buffered_ = true;
    }
    {
      std::lock_guard lock(threadLock_);
      // Cleared before the start, or a previous stop request would end the new thread at once.
      stopFlush_ = false;
    }
    flushThread_ = std::thread([this] { FlushLoop(); });
    return;
  }
  // Joins first, so the thread's flushes are finished before the rest is taken.
  StopFlushThread();
  // Lines logged after the thread's last flush, or that the file refused,
  // are written before any unbuffered line.
  std::lock_guard file(fileLock_);
  std::vector<std::string> rest;
  {
    std::lock_guard buffer(bufferLock_);
    buffered_ = false;
    rest.swap(buffer_);
  }
  AppendLines(rest);
}

void TLogSession::SetLogFileMaxSize(int64_t value) {
  if (!initialised_ || value == logFileMaxSize_) return;
  logFileMaxSize_ = value;
  if (value <= 0) {
    StopCheckSizeThread();
  } else if (!checkSizeThread_.joinable()) {
    {
      std::lock_guard lock(threadLock_);
      stopCheckSize_ = false;
    }
    checkSizeThread_ = std::thread([this] { CheckSizeLoop(); });
  }
}

void TLogSession::FlushLoop() {
  for (;;) {
    // Flushes before waiting, so the first pass happens at once.
    const bool flushed = FlushBuffer();
    std::unique_lock lock(threadLock_);
    if (stopFlush_) {
      // Stops once the buffer is written, or when the file refuses it (the
      // lines stay in the buffer).
      std::lock_guard buffer(bufferLock_);
      // On a stop request the loop keeps flushing without waiting.
      if (buffer_.empty() || !flushed) return;
      continue;
    }
    // The predicate is tested under threadLock_, so a stop requested before the wait is not
    // missed.
    threadWake_.wait_for(lock, std::chrono::milliseconds(FlushBufferPeriod.load()), [this] { return stopFlush_; });
  }
}

void TLogSession::CheckSizeLoop() {
  for (;;) {
    {
      std::unique_lock lock(threadLock_);
      // Waits before checking, so the first check comes one period after the start.
      threadWake_.wait_for(lock, std::chrono::milliseconds(CheckFileSizePeriod.load()),
                           [this] { return stopCheckSize_; });
      if (stopCheckSize_ || destroying_) return;
    }
    CheckLogSize();
  }
}

void TLogSession::StopFlushThread() {
  {
    std::lock_guard lock(threadLock_);
    stopFlush_ = true;
  }
  // Wakes both threads. The one not asked to stop finds its predicate false and waits again.
  threadWake_.notify_all();
  if (flushThread_.joinable()) flushThread_.join();
}

void TLogSession::StopCheckSizeThread() {
  {
    std::lock_guard lock(threadLock_);
    stopCheckSize_ = true;
  }
  threadWake_.notify_all();
  if (checkSizeThread_.joinable()) checkSizeThread_.join();
}

// Opens the current file, which is the latest numbered one after a rotation.
void TLogSession::DisplayLog() { platform::Shell::Current().OpenDocument(currentLogFileName_); }

// --- Every session ------------------------------------------------------------------------

void TLogSession::LogDebugFmt(std::string_view desc, std::initializer_list<TVarRec> args) {
  // The text is formatted even when the level is filtered out. The other five Fmt methods do the
  // same.
  Log(Format(desc, args), TLogLevel::lkDebug);
}

void TLogSession::LogInfoFmt(std::string_view desc, std::initializer_list<TVarRec> args) {
  Log(Format(desc, args), TLogLevel::lkInfo);
}

void TLogSession::LogNoticeFmt(std::string_view desc, std::initializer_list<TVarRec> args) {
  Log(Format(desc, args), TLogLevel::lkNotice);
}

void TLogSession::LogWarningFmt(std::string_view desc, std::initializer_list<TVarRec> args) {
  Log(Format(desc, args), TLogLevel::lkWarning);
}

void TLogSession::LogErrorFmt(std::string_view desc, std::initializer_list<TVarRec> args) {
  Log(Format(desc, args), TLogLevel::lkError);
}

void TLogSession::LogFatalErrorFmt(std::string_view desc, std::initializer_list<TVarRec> args) {
  Log(Format(desc, args), TLogLevel::lkFatalError);
}

// Empty args log just the level's prefix.
void TLogSession::LogAdv(std::initializer_list<TVarRec> args, TLogLevel level) { Log(RenderLogArguments(args), level); }

void TLogSession::LogException(const std::exception& e, std::string_view functionName,
                               std::initializer_list<TVarRec> args, TLogLevel level) {
  // Written as one entry, so only its first line gets the time stamp and prefix.
  Log("Exception in " + std::string(functionName) + ": " + e.what() + "\nInput parameters:\n" +
          RenderLogArguments(args),
      level);
}

// Dereferences the context's LogSession, which must be set.
TLogSession& GlobalLogSession() { return *ContexteGlCore().LogSession; }

}  // namespace gl
