#pragma once
// The engine's levelled logger.  The process-wide session (GlobalLogSession)
// is never initialised: it drops every message, writes no file, counts
// nothing, and writing its levels changes nothing.  A test installs a
// session of its own in the context (ContexteGlCore().LogSession) to hear
// what the engine logs.
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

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

  // Logs desc at level; nothing here.
  virtual void Log(const std::string& desc, TLogLevel level = TLogLevel::lkInfo);
  // An empty line, without level; nothing here.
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
  // An uninitialised session keeps its levels.
  virtual void SetLogLevels(TLogLevels levels);
  bool Enabled() const { return enabled_; }
  TLogMessageLimitAction MessageLimitAction() const { return messageLimitAction_; }
  // The messages logged at level.
  int32_t LogKindCount(TLogLevel level) const { return counts_[static_cast<int>(level)]; }

 protected:
  TLogLevels logLevels_;
  bool enabled_ = false;
  TLogMessageLimitAction messageLimitAction_ = TLogMessageLimitAction::mlaContinue;
  int32_t counts_[6] = {};
};

// The process-wide session, held by the folder's context.
TLogSession& GlobalLogSession();

}  // namespace gl
