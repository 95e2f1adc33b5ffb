/*
 * Draws the straight arrow into a display list and registers its stream class. A new arrow shows a
 * shaft and a top head. SetParts goes through Store, and Assign copies the parts and the heads
 * before the cylinder's own fields. BuildList places each head that is present at its end of the
 * shaft, shortening the shaft by the overlapped share of each head's height.
 */
#include "gl/scene/arrow_line.h"

#include "gl/core/contexte_gl_core.h"
#include "gl/scene/published.h"

namespace gl {

T3DArrowLine::T3DArrowLine(TComponent* owner)
    : T3DArrowHeads(owner), FParts{T3DArrowLinePart::alLine, T3DArrowLinePart::alTopArrow} {}

void T3DArrowLine::SetParts(T3DArrowLineParts value) { Store(FParts, value); }

void T3DArrowLine::Assign(const TPersistent* source) {
  // A source of another class skips the arrow fields, and only the cylinder's copy applies.
  if (const auto* other = dynamic_cast<const T3DArrowLine*>(source)) {
    FParts = other->FParts;
    AssignHeads(*other);
  }
  T3DCylinderBase::Assign(source);
}

void T3DArrowLine::BuildList(T3DRenderContextInfo&) {
  T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
  const float overlap = HeadOverlap();
  const bool line = FParts.Contient(T3DArrowLinePart::alLine);
  const bool topHead = FParts.Contient(T3DArrowLinePart::alTopArrow);
  const bool bottomHead = FParts.Contient(T3DArrowLinePart::alBottomArrow);
  // Worked example: FHeight 1, both heads 0.5 high, ahssCentered (overlap 0.5), with the line.
  // Each head's base sits 0.25 inside its end, length becomes 1 − 0.25 − 0.25 = 0.5, and start
  // becomes −0.5 + 0.25 = −0.25, so the shaft spans −0.25 to 0.25.
  float length = FHeight, start = -0.5f * FHeight;
  T3DQuadric quadric;
  PrepareQuadric(quadric);

  if (topHead) {
    length -= fTopArrowHeadHeight * overlap;
    g.PushMatrix();
    // The head's base is moved in from the top end by its overlapped height. The cone then narrows
    // from the head radius to 0 over the head's height.
    g.Translatef(0, 0, 0.5f * FHeight - fTopArrowHeadHeight * overlap);
    quadric.Cylinder(fTopArrowHeadRadius, 0, fTopArrowHeadHeight, FSlices, FStacks);
    ApplyInvertedQuadricOrientation(quadric);
    // When the shaft is drawn, the base is a ring that leaves the shaft's radius open; otherwise
    // it is a full disk. The inverted orientation turns it to face back along −Z.
    quadric.Disk(line ? FTopRadius : 0, fTopArrowHeadRadius, FSlices, FLoops);
    g.PopMatrix();
  }
  if (bottomHead) {
    length -= fBottomArrowHeadHeight * overlap;
    start += fBottomArrowHeadHeight * overlap;
    g.PushMatrix();
    // Half a turn about X mirrors Z, so the top head's placement, repeated here, puts this head at
    // the bottom end, pointing down.
    g.Rotatef(180, 1, 0, 0);
    g.Translatef(0, 0, 0.5f * FHeight - fBottomArrowHeadHeight * overlap);
    // The orientation is set back to outward, because the top head left the quadric inverted.
    ApplyQuadricOrientation(quadric);
    quadric.Cylinder(fBottomArrowHeadRadius, 0, fBottomArrowHeadHeight, FSlices, FStacks);
    ApplyInvertedQuadricOrientation(quadric);
    quadric.Disk(line ? FBottomRadius : 0, fBottomArrowHeadRadius, FSlices, FLoops);
    g.PopMatrix();
  }
  // When the heads' overlapped heights use up the whole height, length is not positive and no
  // shaft is drawn.
  if (length > 0 && line) {
    g.PushMatrix();
    g.Translatef(0, 0, start);
    ApplyQuadricOrientation(quadric);
    quadric.Cylinder(FBottomRadius, FTopRadius, length, FSlices, FStacks);
    // An end that has a head is already closed by that head's ring, so only a bare end gets a cap.
    if (!topHead) {
      g.PushMatrix();
      g.Translatef(0, 0, length);
      quadric.Disk(0, FTopRadius, FSlices, FLoops);
      g.PopMatrix();
    }
    if (!bottomHead) {
      // The bottom cap lies at start and must face down, hence the inversion. No extra push is
      // needed because nothing more is translated.
      ApplyInvertedQuadricOrientation(quadric);
      quadric.Disk(0, FBottomRadius, FSlices, FLoops);
    }
    g.PopMatrix();
  }
}

// --- Streaming ---------------------------------------------------------------------

namespace {

// Runs once during static initialisation. The arrow's own Parts property comes first, followed by
// the head properties in ArrowHeadProperties' order. The factory makes an unowned arrow.
[[maybe_unused]] const bool registered = [] {
  using C = T3DArrowLine;
  std::vector<TPublishedProperty> properties{
      SetProperty<C>("Parts", &C::Parts, &C::SetParts, {"alLine", "alTopArrow", "alBottomArrow"},
                     T3DArrowLineParts{T3DArrowLinePart::alLine, T3DArrowLinePart::alTopArrow})};
  for (TPublishedProperty& p : ArrowHeadProperties()) properties.push_back(std::move(p));
  RegisterStreamClass({"T3DArrowLine", "T3DCylinderBase", [] { return new T3DArrowLine(nullptr); }, std::move(properties)});
  return true;
}();

}  // namespace

}  // namespace gl
