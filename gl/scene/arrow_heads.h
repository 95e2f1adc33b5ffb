#pragma once
// What the straight and the bent arrow share: the shaft's top radius and a
// cone-shaped head at either end, with the way the heads sit on the shaft.
#include <cstdint>
#include <vector>

#include "gl/scene/quadrics.h"

namespace gl {

struct TPublishedProperty;

// Where the heads go: beyond the shaft, overlapping it by half their
// height, or taken wholly out of it.
enum class T3DArrowHeadStyle : uint8_t { ahssStacked, ahssCentered, ahssIncluded };

class T3DArrowHeads : public T3DCylinderBase {
 public:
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

 protected:
  explicit T3DArrowHeads(TComponent* owner);
  // The share of a head's height that overlaps the shaft: 0 stacked, 0.5
  // centered, 1 included.
  float HeadOverlap() const;
  // TopRadius, the four head values and the style of another arrow.
  void AssignHeads(const T3DArrowHeads& other);
  // A head value changed, before StructureChanged.
  virtual void HeadsChanged() {}

  float FTopRadius = 0.1f;
  float fTopArrowHeadHeight = 0.5f;
  float fTopArrowHeadRadius = 0.2f;
  float fBottomArrowHeadHeight = 0.5f;
  float fBottomArrowHeadRadius = 0.2f;
  T3DArrowHeadStyle FHeadStackingStyle = T3DArrowHeadStyle::ahssStacked;

 private:
  template <class T>
  void StoreHead(T& field, T value) {
    if (field == value) return;
    field = value;
    HeadsChanged();
    StructureChanged();
  }
};

// The stream properties of the heads, in the order the arrows write them
// after their own.
std::vector<TPublishedProperty> ArrowHeadProperties();

}  // namespace gl
