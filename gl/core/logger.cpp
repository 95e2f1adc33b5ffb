#include "gl/core/logger.h"

#include "gl/core/contexte_gl_core.h"

namespace gl {

namespace {

constexpr TLogLevelInfo LevelInfos[6] = {
    {" (D)  ", "debug info", 2147483647}, {" (i)  ", "info", 2147483647}, {" (M)  ", "notices", 2147483647},
    {" (W)  ", "warnings", 500},          {" (Er)  ", "errors", 100},     {" (!!)  ", "fatal errors", 10},
};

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
      const size_t blank = value.find(' ');
      if (blank != std::string::npos && blank + 1 < value.size()) value.resize(blank + 1);
    }
    text += (first ? "" : "; ") + value;
    first = false;
  }
  return text + ");";
}

void TLogSession::Log(const std::string&, TLogLevel) {}

void TLogSession::LogEmtryLine() {}

void TLogSession::LogDebugFmt(std::string_view desc, std::initializer_list<TVarRec> args) {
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

void TLogSession::LogAdv(std::initializer_list<TVarRec> args, TLogLevel level) { Log(RenderLogArguments(args), level); }

void TLogSession::LogException(const std::exception& e, std::string_view functionName,
                               std::initializer_list<TVarRec> args, TLogLevel level) {
  Log("Exception in " + std::string(functionName) + ": " + e.what() + "\nInput parameters:\n" +
          RenderLogArguments(args),
      level);
}

void TLogSession::SetLogLevels(TLogLevels) {}

TLogSession& GlobalLogSession() { return *ContexteGlCore().LogSession; }

}  // namespace gl
