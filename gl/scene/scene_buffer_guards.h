#pragma once
// The two guards of the scene buffer's operations: the context current for
// a scope, the rendering mark set for a scope; both undone on every way out.
#include "gl/core/context.h"

namespace gl {

// Puts the context back as it found it (inactive) on every way out.
class TActivation {
 public:
  explicit TActivation(T3DContext& context) : context_(context) { context_.Activate(); }
  ~TActivation() { context_.Deactivate(); }
  TActivation(const TActivation&) = delete;
  TActivation& operator=(const TActivation&) = delete;

 private:
  T3DContext& context_;
};

// The rendering mark, cleared on every way out.
class TRenderingMark {
 public:
  explicit TRenderingMark(bool& mark) : mark_(mark) { mark_ = true; }
  ~TRenderingMark() { mark_ = false; }
  TRenderingMark(const TRenderingMark&) = delete;
  TRenderingMark& operator=(const TRenderingMark&) = delete;

 private:
  bool& mark_;
};

}  // namespace gl
