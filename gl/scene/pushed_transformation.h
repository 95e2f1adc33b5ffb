#pragma once
// The scene's nodes push the transformation stack around their drawing
// through this guard.
#include "gl/core/pipeline_transform.h"
#include "gl/core/vector_geometry.h"

namespace gl {

// A push of the transformation stack, popped back to where it was when the
// guard goes, also when a drawing raises.  A pass that left the view and
// projection as they were below is popped without loading them again: only
// the model-view goes back to OpenGL, and not even that when the model
// matrix is the one below too.
class TPushedTransformation {
 public:
  explicit TPushedTransformation(TgTransformation& t)
      : t_(t),
        depth_(t.StackPos()),
        model_(t.ModelMatrix()),
        view_(t.ViewMatrix()),
        projection_(t.ProjectionMatrix()) {
    t_.Push();
  }
  ~TPushedTransformation() {
    if (t_.StackPos() <= depth_) return;
    const bool loads = t_.LoadMatricesEnabled();
    if (!loads || t_.StackPos() != depth_ + 1 || !MatricesEqual(t_.ViewMatrix(), view_) ||
        !MatricesEqual(t_.ProjectionMatrix(), projection_)) {
      while (t_.StackPos() > depth_) t_.Pop();
      return;
    }
    const bool sameModel = MatricesEqual(t_.ModelMatrix(), model_);
    t_.SetLoadMatricesEnabled(false);
    t_.Pop();
    t_.SetLoadMatricesEnabled(true);
    if (!sameModel) t_.SetModelMatrix(t_.ModelMatrix());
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
  TMatrix4f projection_;
};

}  // namespace gl
