#pragma once
// A log session that keeps every line with its level, for the tests that
// check what the engine logs.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/logger.h"

namespace testsupport {

class TCapturingSession : public gl::TLogSession {
 public:
  void Log(const std::string& desc, gl::TLogLevel level) override { lines.emplace_back(level, desc); }
  std::vector<std::pair<gl::TLogLevel, std::string>> lines;
};

// Installs a capturing session in the engine's context (the tests' guard
// puts the silent one back).
inline std::shared_ptr<TCapturingSession> CaptureLog() {
  auto session = std::make_shared<TCapturingSession>();
  gl::ContexteGlCore().LogSession = session;
  return session;
}

}  // namespace testsupport
