#pragma once
// A straight arrow along the local Z axis: a shaft with a cone-shaped head
// at either end, drawn with the quadric drawer; a display-list object.
#include <cstdint>

#include "foundation/flags.h"
#include "gl/scene/quadrics.h"

namespace gl {

// Where the heads go: beyond the shaft, overlapping it by half their
// height, or taken wholly out of it.
enum class T3DArrowHeadStyle : uint8_t { ahssStacked, ahssCentered, ahssIncluded };
enum class T3DArrowLinePart : uint8_t { alLine, alTopArrow, alBottomArrow };
using T3DArrowLineParts = foundation::Flags<T3DArrowLinePart>;

class T3DArrowLine : public T3DCylinderBase {
 public:
  explicit T3DArrowLine(TComponent* owner = nullptr);
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DArrowLine>; }

  T3DArrowLineParts Parts() const { return FParts; }
  void SetParts(T3DArrowLineParts value);
  float TopRadius() const { return FTopRadius; }
  void SetTopRadius(float value);
  float TopArrowHeadHeight() const { return fTopArrowHeadHeight; }
  void SetTopArrowHeadHeight(float value);
  float TopArrowHeadRadius() const { return fTopArrowHeadRadius; }
  void SetTopArrowHeadRadius(float value);
  float BottomArrowHeadHeight() const { return fBottomArrowHeadHeight; }
  void SetBottomArrowHeadHeight(float value);
  float BottomArrowHeadRadius() const { return fBottomArrowHeadRadius; }
  void SetBottomArrowHeadRadius(float value);
  T3DArrowHeadStyle HeadStackingStyle() const { return FHeadStackingStyle; }
  void SetHeadStackingStyle(T3DArrowHeadStyle value);
  float EffectiveTopRadius() const override { return FTopRadius; }

  // Parts, TopRadius, the four head values and the style, then the base's
  // copy.
  void Assign(const TPersistent* source) override;
  // The top head, the bottom head (turned half a turn about X), then the
  // shaft between them closed by a disk at each end without a head.
  void BuildList(T3DRenderContextInfo& rci) override;

 private:
  T3DArrowLineParts FParts;
  float FTopRadius = 0.1f;
  float fTopArrowHeadHeight = 0.5f;
  float fTopArrowHeadRadius = 0.2f;
  float fBottomArrowHeadHeight = 0.5f;
  float fBottomArrowHeadRadius = 0.2f;
  T3DArrowHeadStyle FHeadStackingStyle = T3DArrowHeadStyle::ahssStacked;
};

}  // namespace gl
