#pragma once
// Guards that clean up when a scope is left, in place of a hand-written
// catch that cleans up and throws again.

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "gl/core/logger.h"

namespace gl {

// Runs its action when the scope is left: always (OnScopeExit) or only
// when an exception leaves it (OnScopeFailure).  The action's own error
// goes on when the scope is left normally; while an exception leaves it, the
// first error goes on and the action's documented error is logged (any
// other error of the action then ends the program).
template <class F, bool OnFailureOnly>
class ScopeGuard {
 public:
  explicit ScopeGuard(F action) : action_(std::move(action)), exceptions_(std::uncaught_exceptions()) {}
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;
  ~ScopeGuard() noexcept(false) {
    const bool failing = std::uncaught_exceptions() > exceptions_;
    if (!failing) {
      if (!OnFailureOnly) action_();
      return;
    }
    try {
      action_();
    } catch (const std::runtime_error& e) {
      GlobalLogSession().LogError(std::string("Cleanup failed while an error went on: ") + e.what());
    }
  }

 private:
  F action_;
  int exceptions_;
};

template <class F>
class OnScopeExit : public ScopeGuard<F, false> {
 public:
  explicit OnScopeExit(F action) : ScopeGuard<F, false>(std::move(action)) {}
};
template <class F>
OnScopeExit(F) -> OnScopeExit<F>;

template <class F>
class OnScopeFailure : public ScopeGuard<F, true> {
 public:
  explicit OnScopeFailure(F action) : ScopeGuard<F, true>(std::move(action)) {}
};
template <class F>
OnScopeFailure(F) -> OnScopeFailure<F>;

}  // namespace gl
