#pragma once
// The scene's nodes push the transformation stack around their drawing
// through this guard.
#include "gl/core/pipeline_transform.h"
#include "gl/core/vector_geometry.h"

namespace gl {

// A push of the transformation stack, popped back to where it was when the
// guard goes, also when a drawing raises.  A pass that left the model and
// view matrices as they were below is popped without loading them again:
// OpenGL still holds them.
class TPushedTransformation {
 public:
  explicit TPushedTransformation(TgTransformation& t)
      : t_(t), depth_(t.StackPos()), model_(t.ModelMatrix()), view_(t.ViewMatrix()) {
    t_.Push();
  }
  ~TPushedTransformation() {
    if (t_.StackPos() <= depth_) return;
    const bool unchanged = t_.StackPos() == depth_ + 1 && MatricesEqual(t_.ModelMatrix(), model_) &&
                           MatricesEqual(t_.ViewMatrix(), view_);
    const bool loads = t_.LoadMatricesEnabled();
    if (unchanged) t_.SetLoadMatricesEnabled(false);
    while (t_.StackPos() > depth_) t_.Pop();
    t_.SetLoadMatricesEnabled(loads);
  }
  TPushedTransformation(const TPushedTransformation&) = delete;
  TPushedTransformation& operator=(const TPushedTransformation&) = delete;
  // The model matrix below the push.
  const TMatrix4f& ModelBelow() const { return model_; }

 private:
  TgTransformation& t_;
  int depth_;
  TMatrix4f model_;
  TMatrix4f view_;
};

}  // namespace gl
