#include "gl/scene/arrow_line.h"

#include "gl/core/contexte_gl_core.h"
#include "gl/scene/published.h"

namespace gl {

T3DArrowLine::T3DArrowLine(TComponent* owner)
    : T3DCylinderBase(owner), FParts{T3DArrowLinePart::alLine, T3DArrowLinePart::alTopArrow} {
  FBottomRadius = 0.1f;
}

void T3DArrowLine::SetParts(T3DArrowLineParts value) { Store(FParts, value); }
void T3DArrowLine::SetTopRadius(float value) { Store(FTopRadius, value); }
void T3DArrowLine::SetTopArrowHeadHeight(float value) { Store(fTopArrowHeadHeight, value); }
void T3DArrowLine::SetTopArrowHeadRadius(float value) { Store(fTopArrowHeadRadius, value); }
void T3DArrowLine::SetBottomArrowHeadHeight(float value) { Store(fBottomArrowHeadHeight, value); }
void T3DArrowLine::SetBottomArrowHeadRadius(float value) { Store(fBottomArrowHeadRadius, value); }
void T3DArrowLine::SetHeadStackingStyle(T3DArrowHeadStyle value) { Store(FHeadStackingStyle, value); }

void T3DArrowLine::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DArrowLine*>(source)) {
    FParts = other->FParts;
    FTopRadius = other->FTopRadius;
    fTopArrowHeadHeight = other->fTopArrowHeadHeight;
    fTopArrowHeadRadius = other->fTopArrowHeadRadius;
    fBottomArrowHeadHeight = other->fBottomArrowHeadHeight;
    fBottomArrowHeadRadius = other->fBottomArrowHeadRadius;
    FHeadStackingStyle = other->FHeadStackingStyle;
  }
  T3DCylinderBase::Assign(source);
}

void T3DArrowLine::BuildList(T3DRenderContextInfo&) {
  T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
  const float overlap = FHeadStackingStyle == T3DArrowHeadStyle::ahssIncluded   ? 1.0f
                        : FHeadStackingStyle == T3DArrowHeadStyle::ahssCentered ? 0.5f
                                                                                : 0.0f;
  const bool line = FParts.Contient(T3DArrowLinePart::alLine);
  const bool topHead = FParts.Contient(T3DArrowLinePart::alTopArrow);
  const bool bottomHead = FParts.Contient(T3DArrowLinePart::alBottomArrow);
  float length = FHeight, start = -0.5f * FHeight;
  T3DQuadric quadric;
  PrepareQuadric(quadric);

  if (topHead) {
    length -= fTopArrowHeadHeight * overlap;
    g.PushMatrix();
    g.Translatef(0, 0, 0.5f * FHeight - fTopArrowHeadHeight * overlap);
    quadric.Cylinder(fTopArrowHeadRadius, 0, fTopArrowHeadHeight, FSlices, FStacks);
    ApplyInvertedQuadricOrientation(quadric);
    quadric.Disk(line ? FTopRadius : 0, fTopArrowHeadRadius, FSlices, FLoops);
    g.PopMatrix();
  }
  if (bottomHead) {
    length -= fBottomArrowHeadHeight * overlap;
    start += fBottomArrowHeadHeight * overlap;
    g.PushMatrix();
    g.Rotatef(180, 1, 0, 0);
    g.Translatef(0, 0, 0.5f * FHeight - fBottomArrowHeadHeight * overlap);
    ApplyQuadricOrientation(quadric);
    quadric.Cylinder(fBottomArrowHeadRadius, 0, fBottomArrowHeadHeight, FSlices, FStacks);
    ApplyInvertedQuadricOrientation(quadric);
    quadric.Disk(line ? FBottomRadius : 0, fBottomArrowHeadRadius, FSlices, FLoops);
    g.PopMatrix();
  }
  if (length > 0 && line) {
    g.PushMatrix();
    g.Translatef(0, 0, start);
    ApplyQuadricOrientation(quadric);
    quadric.Cylinder(FBottomRadius, FTopRadius, length, FSlices, FStacks);
    if (!topHead) {
      g.PushMatrix();
      g.Translatef(0, 0, length);
      quadric.Disk(0, FTopRadius, FSlices, FLoops);
      g.PopMatrix();
    }
    if (!bottomHead) {
      ApplyInvertedQuadricOrientation(quadric);
      quadric.Disk(0, FBottomRadius, FSlices, FLoops);
    }
    g.PopMatrix();
  }
}

// --- Streaming ---------------------------------------------------------------------

namespace {

[[maybe_unused]] const bool registered = [] {
  using C = T3DArrowLine;
  RegisterStreamClass(
      {"T3DArrowLine",
       "T3DCylinderBase",
       [] { return new T3DArrowLine(nullptr); },
       {SetProperty<C>("Parts", &C::Parts, &C::SetParts, {"alLine", "alTopArrow", "alBottomArrow"},
                       T3DArrowLineParts{T3DArrowLinePart::alLine, T3DArrowLinePart::alTopArrow}),
        SingleProperty<C>("TopRadius", &C::TopRadius, &C::SetTopRadius, 0.1f),
        SingleProperty<C>("TopArrowHeadHeight", &C::TopArrowHeadHeight, &C::SetTopArrowHeadHeight, 0.5f),
        SingleProperty<C>("TopArrowHeadRadius", &C::TopArrowHeadRadius, &C::SetTopArrowHeadRadius, 0.2f),
        SingleProperty<C>("BottomArrowHeadHeight", &C::BottomArrowHeadHeight, &C::SetBottomArrowHeadHeight, 0.5f),
        SingleProperty<C>("BottomArrowHeadRadius", &C::BottomArrowHeadRadius, &C::SetBottomArrowHeadRadius, 0.2f),
        EnumProperty<C>("HeadStackingStyle", &C::HeadStackingStyle, &C::SetHeadStackingStyle,
                        {"ahssStacked", "ahssCentered", "ahssIncluded"}, T3DArrowHeadStyle::ahssStacked)}});
  return true;
}();

}  // namespace

}  // namespace gl
