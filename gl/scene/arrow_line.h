#pragma once
// A straight arrow along the local Z axis: a shaft with a cone-shaped head
// at either end, drawn with the quadric drawer; a display-list object.
#include <cstdint>

#include "foundation/flags.h"
#include "gl/scene/arrow_heads.h"

namespace gl {

enum class T3DArrowLinePart : uint8_t { alLine, alTopArrow, alBottomArrow };
using T3DArrowLineParts = foundation::Flags<T3DArrowLinePart>;

class T3DArrowLine : public T3DArrowHeads {
 public:
  explicit T3DArrowLine(TComponent* owner = nullptr);
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DArrowLine>; }

  T3DArrowLineParts Parts() const { return FParts; }
  void SetParts(T3DArrowLineParts value);

  // Parts and the heads, then the cylinder's copy.
  void Assign(const TPersistent* source) override;
  // The top head, the bottom head (turned half a turn about X), then the
  // shaft between them closed by a disk at each end without a head.
  void BuildList(T3DRenderContextInfo& rci) override;

 private:
  T3DArrowLineParts FParts;
};

}  // namespace gl
