/*
 * Holds the head settings the arrow classes share. Each setter goes through StoreHead, so a real
 * change calls HeadsChanged and then StructureChanged, and the display list is compiled again; an
 * equal value does nothing. HeadOverlap turns the stacking style into the factor that BuildList
 * multiplies head heights by. AssignHeads copies the settings for Assign, and ArrowHeadProperties
 * gives the stream table, using the same defaults as the fields.
 */
#include "gl/scene/arrow_heads.h"

#include "gl/scene/published.h"

namespace gl {

// The shaft's bottom radius starts at 0.1, the same as the FTopRadius initialiser, so a new
// arrow's shaft has an even width.
T3DArrowHeads::T3DArrowHeads(TComponent* owner) : T3DCylinderBase(owner) { FBottomRadius = 0.1f; }

void T3DArrowHeads::SetTopRadius(float value) { StoreHead(FTopRadius, value); }
void T3DArrowHeads::SetTopArrowHeadHeight(float value) { StoreHead(fTopArrowHeadHeight, value); }
void T3DArrowHeads::SetTopArrowHeadRadius(float value) { StoreHead(fTopArrowHeadRadius, value); }
void T3DArrowHeads::SetBottomArrowHeadHeight(float value) { StoreHead(fBottomArrowHeadHeight, value); }
void T3DArrowHeads::SetBottomArrowHeadRadius(float value) { StoreHead(fBottomArrowHeadRadius, value); }
void T3DArrowHeads::SetHeadStackingStyle(T3DArrowHeadStyle value) { StoreHead(FHeadStackingStyle, value); }

// Any value not matched, ahssStacked included, gives 0, so the heads sit wholly beyond the shaft.
// Example: a head 0.5 high with ahssCentered overlaps the shaft by 0.5 × 0.5 = 0.25.
float T3DArrowHeads::HeadOverlap() const {
  switch (FHeadStackingStyle) {
    case T3DArrowHeadStyle::ahssIncluded: return 1.0f;
    case T3DArrowHeadStyle::ahssCentered: return 0.5f;
    default: return 0.0f;
  }
}

// The fields are written directly rather than through the setters, so no HeadsChanged or
// StructureChanged is sent from here.
void T3DArrowHeads::AssignHeads(const T3DArrowHeads& other) {
  FTopRadius = other.FTopRadius;
  fTopArrowHeadHeight = other.fTopArrowHeadHeight;
  fTopArrowHeadRadius = other.fTopArrowHeadRadius;
  fBottomArrowHeadHeight = other.fBottomArrowHeadHeight;
  fBottomArrowHeadRadius = other.fBottomArrowHeadRadius;
  FHeadStackingStyle = other.FHeadStackingStyle;
}

std::vector<TPublishedProperty> ArrowHeadProperties() {
  using C = T3DArrowHeads;
  // The defaults repeat the field initialisers in the header. The style names are listed in the
  // enum's declaration order, with ahssStacked first.
  return {SingleProperty<C>("TopRadius", &C::TopRadius, &C::SetTopRadius, 0.1f),
          SingleProperty<C>("TopArrowHeadHeight", &C::TopArrowHeadHeight, &C::SetTopArrowHeadHeight, 0.5f),
          SingleProperty<C>("TopArrowHeadRadius", &C::TopArrowHeadRadius, &C::SetTopArrowHeadRadius, 0.2f),
          SingleProperty<C>("BottomArrowHeadHeight", &C::BottomArrowHeadHeight, &C::SetBottomArrowHeadHeight, 0.5f),
          SingleProperty<C>("BottomArrowHeadRadius", &C::BottomArrowHeadRadius, &C::SetBottomArrowHeadRadius, 0.2f),
          EnumProperty<C>("HeadStackingStyle", &C::HeadStackingStyle, &C::SetHeadStackingStyle,
                          {"ahssStacked", "ahssCentered", "ahssIncluded"}, T3DArrowHeadStyle::ahssStacked)};
}

}  // namespace gl
