// The arrow line: its shaft, heads and closing disks placed by the stacking
// style, measured on the counting table through the matrix calls it makes,
// and its pixels on llvmpipe.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/scene/arrow_line.h"
#include "tests/gl/scene/primitive_recording.h"
#include "tests/gl/scene/render_support.h"

using gl::T3DArrowHeadStyle;
using gl::T3DArrowLine;
using gl::T3DArrowLinePart;

namespace {

constexpr float Eps = 1e-5f;

// One drawn piece in the object's frame: its kind, the extent of its
// vertices along Z and their largest distance from the Z axis.
struct TPiece {
  // The GL primitive mode given to Begin, so the same kind of piece can be told apart when it is
  // drawn as fans or triangles.
  GLenum mode;
  // Measured after the matrix calls: zMin and zMax bound the vertices along Z, and radius and
  // innerRadius are the largest and smallest distances from the Z axis.
  float zMin, zMax, radius, innerRadius;
};

// The primitives of a drawing with their vertices moved by the matrix calls
// made around them.
std::vector<TPiece> Pieces(scenetest::TCountingFrame& frame, T3DArrowLine& arrow) {
  gl::ContexteGlCore().vCurrentXGL->MapTexCoordToMain();
  // Where this build's calls begin, so calls recorded by earlier builds on the same frame are
  // skipped.
  const size_t from = frame.recorder.calls.size();
  arrow.BuildList(frame.rci);
  // Mirrors the GL matrix stack, starting from the identity so vertices outside any PushMatrix
  // stay in the object's frame.
  std::vector<glm::mat4> stack{glm::mat4(1)};
  std::vector<TPiece> pieces;
  // Reads a call's argument as a float; the matrix and vertex calls carry their values as reals,
  // and Begin's mode is read as an integer instead.
  auto real = [](const testsupport::TGLCall& c, int i) { return static_cast<float>(c.args[i].real); };
  for (size_t k = from; k < frame.recorder.calls.size(); ++k) {
    const testsupport::TGLCall& c = frame.recorder.calls[k];
    if (c.entry == GL_ENTRY_INDEX(PushMatrix)) {
      stack.push_back(stack.back());
    } else if (c.entry == GL_ENTRY_INDEX(PopMatrix)) {
      stack.pop_back();
    } else if (c.entry == GL_ENTRY_INDEX(Translatef)) {
      // Each transform multiplies the current top on the right, as GL does, so the call made last
      // acts on a vertex first.
      stack.back() = glm::translate(stack.back(), {real(c, 0), real(c, 1), real(c, 2)});
    } else if (c.entry == GL_ENTRY_INDEX(Rotatef)) {
      // Rotatef gives the angle in degrees followed by the axis; glm::rotate takes radians.
      stack.back() = glm::rotate(stack.back(), glm::radians(real(c, 0)), {real(c, 1), real(c, 2), real(c, 3)});
    } else if (c.entry == GL_ENTRY_INDEX(Begin)) {
      // Each Begin opens a new piece whose bounds start inverted (min 1e9, max −1e9), so its first
      // vertex sets them.
      pieces.push_back({static_cast<GLenum>(c.args[0].integer), 1e9f, -1e9f, 0, 1e9f});
    } else if (c.entry == GL_ENTRY_INDEX(Vertex3f)) {
      const glm::vec4 p = stack.back() * glm::vec4(real(c, 0), real(c, 1), real(c, 2), 1);
      TPiece& piece = pieces.back();
      piece.zMin = std::min(piece.zMin, p.z);
      piece.zMax = std::max(piece.zMax, p.z);
      // Distance from the Z axis in the XY plane, after the transform.
      const float r = std::hypot(p.x, p.y);
      piece.radius = std::max(piece.radius, r);
      piece.innerRadius = std::min(piece.innerRadius, r);
    }
  }
  return pieces;
}

// The overall extent of the pieces of one kind: flat disks, shafts (one
// radius along them), the head pointing up (+1) or down (−1).
enum class TKind { Disk, Shaft, TopHead, BottomHead };
TKind KindOf(const TPiece& p) {
  // Flatness is tested first, so a ring at z 0.5 running from radius 0.1 to 0.2 is classed as a
  // disk and not as a head.
  if (p.zMax - p.zMin < Eps) return TKind::Disk;
  if (p.radius - p.innerRadius < Eps) return TKind::Shaft;
  // A head is placed by the sign of its centre: 0.5 to 1.0 sums to 1.5 and is a top head, while
  // −1.0 to −0.5 is a bottom head.
  return p.zMin + p.zMax > 0 ? TKind::TopHead : TKind::BottomHead;
}
struct TExtent {
  float zMin = 1e9f, zMax = -1e9f, radius = 0;
  int count = 0;
};
// Merges every piece of one kind; with a count of 0 the bounds keep their sentinels, so callers
// check the count first.
TExtent ExtentOf(const std::vector<TPiece>& pieces, TKind kind) {
  TExtent e;
  for (const TPiece& p : pieces) {
    if (KindOf(p) != kind) continue;
    e.zMin = std::min(e.zMin, p.zMin), e.zMax = std::max(e.zMax, p.zMax), e.radius = std::max(e.radius, p.radius);
    ++e.count;
  }
  return e;
}

}  // namespace

TEST(SceneArrowLine, DefaultArrowIsAShaftWithAHeadAndClosingDisks) {
  scenetest::TCountingFrame frame;
  T3DArrowLine arrow;
  const std::vector<TPiece> pieces = Pieces(frame, arrow);
  // The head: a cone from z 0.5 to 1.0 of radius 0.2.
  const TExtent head = ExtentOf(pieces, TKind::TopHead);
  EXPECT_EQ(head.count, 4);
  EXPECT_NEAR(head.zMin, 0.5f, Eps);
  EXPECT_NEAR(head.zMax, 1.0f, Eps);
  EXPECT_NEAR(head.radius, 0.2f, Eps);
  // The shaft from −0.5 to 0.5 of radius 0.1.
  const TExtent shaft = ExtentOf(pieces, TKind::Shaft);
  EXPECT_EQ(shaft.count, 4);
  EXPECT_NEAR(shaft.zMin, -0.5f, Eps);
  EXPECT_NEAR(shaft.zMax, 0.5f, Eps);
  EXPECT_NEAR(shaft.radius, 0.1f, Eps);
  // A ring from 0.1 to 0.2 under the head, a full disk under the shaft.
  int ring = 0, bottom = 0;
  for (const TPiece& p : pieces) {
    if (KindOf(p) != TKind::Disk) continue;
    // A flat piece at the head's base: a ring closing the step from the shaft's radius of 0.1 out
    // to the head's radius of 0.2.
    if (std::fabs(p.zMin - 0.5f) < Eps && std::fabs(p.zMax - 0.5f) < Eps) {
      ++ring;
      EXPECT_NEAR(p.innerRadius, 0.1f, Eps);
      EXPECT_NEAR(p.radius, 0.2f, Eps);
    } else if (std::fabs(p.zMin + 0.5f) < Eps && std::fabs(p.zMax + 0.5f) < Eps) {
      ++bottom;
      EXPECT_NEAR(p.innerRadius, 0, Eps);
      EXPECT_NEAR(p.radius, 0.1f, Eps);
    } else {
      ADD_FAILURE() << "a flat piece off the ends, from " << p.zMin << " to " << p.zMax;
    }
  }
  EXPECT_GE(ring, 1);
  EXPECT_GE(bottom, 1);
}

TEST(SceneArrowLine, StackingStylesShortenTheShaft) {
  scenetest::TCountingFrame frame;
  struct TCase {
    T3DArrowHeadStyle style;
    bool bottomHead;
    float shaftFrom, shaftTo;  // equal: no shaft
    float topHeadFrom;
  };
  // With a head of length 0.5 on a shaft running from −0.5 to 0.5: stacked puts the head at 0.5 to
  // 1.0; centered moves it in by half, to 0.25; included puts it at 0 to 0.5. With both heads
  // included, nothing is left for the shaft.
  for (const TCase& k : {TCase{T3DArrowHeadStyle::ahssStacked, true, -0.5f, 0.5f, 0.5f},
                         TCase{T3DArrowHeadStyle::ahssCentered, false, -0.5f, 0.25f, 0.25f},
                         TCase{T3DArrowHeadStyle::ahssIncluded, false, -0.5f, 0.0f, 0.0f},
                         TCase{T3DArrowHeadStyle::ahssIncluded, true, 0, 0, 0.0f}}) {
    // The style times ten plus the bottom-head flag, which tells apart the two included cases.
    SCOPED_TRACE(static_cast<int>(k.style) * 10 + k.bottomHead);
    T3DArrowLine arrow;
    arrow.SetHeadStackingStyle(k.style);
    if (k.bottomHead) arrow.SetParts({T3DArrowLinePart::alLine, T3DArrowLinePart::alTopArrow,
                                      T3DArrowLinePart::alBottomArrow});
    const std::vector<TPiece> pieces = Pieces(frame, arrow);
    const TExtent shaft = ExtentOf(pieces, TKind::Shaft), top = ExtentOf(pieces, TKind::TopHead),
                  bottom = ExtentOf(pieces, TKind::BottomHead);
    EXPECT_EQ(bottom.count > 0, k.bottomHead);
    // Equal ends mean the shaft must be missing; its extent would only hold sentinels, so it is
    // not compared.
    if (k.shaftFrom == k.shaftTo) {
      EXPECT_EQ(shaft.count, 0) << "no shaft at all";
    } else {
      EXPECT_NEAR(shaft.zMin, k.shaftFrom, Eps);
      EXPECT_NEAR(shaft.zMax, k.shaftTo, Eps);
    }
    EXPECT_NEAR(top.zMin, k.topHeadFrom, Eps);
    EXPECT_NEAR(top.zMax, k.topHeadFrom + 0.5f, Eps);
    if (k.bottomHead) {
      EXPECT_NEAR(bottom.zMax, -k.topHeadFrom, Eps) << "the bottom head mirrors the top one";
      EXPECT_NEAR(bottom.zMin, -k.topHeadFrom - 0.5f, Eps);
    }
  }
}

TEST(SceneArrowLine, AssignCopiesTheHeadsAndTheShaft) {
  T3DArrowLine a, b;
  a.SetParts({T3DArrowLinePart::alBottomArrow});
  a.SetTopRadius(0.3f);
  a.SetTopArrowHeadHeight(0.7f);
  a.SetTopArrowHeadRadius(0.8f);
  a.SetBottomArrowHeadHeight(0.9f);
  a.SetBottomArrowHeadRadius(1.1f);
  a.SetHeadStackingStyle(T3DArrowHeadStyle::ahssCentered);
  a.SetHeight(3);
  b.Assign(&a);
  EXPECT_EQ(b.Parts(), a.Parts());
  EXPECT_EQ(b.TopRadius(), 0.3f);
  EXPECT_EQ(b.TopArrowHeadHeight(), 0.7f);
  EXPECT_EQ(b.TopArrowHeadRadius(), 0.8f);
  EXPECT_EQ(b.BottomArrowHeadHeight(), 0.9f);
  EXPECT_EQ(b.BottomArrowHeadRadius(), 1.1f);
  EXPECT_EQ(b.HeadStackingStyle(), T3DArrowHeadStyle::ahssCentered);
  EXPECT_EQ(b.Height(), 3) << "the cylinder base's values too";
  // A fresh arrow's bottom radius, not a copied value.
  EXPECT_EQ(T3DArrowLine().BottomRadius(), 0.1f);
}

TEST(SceneArrowLine, ArrowOnPixels) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  T3DArrowLine arrow;
  arrow.SetHeight(4);
  arrow.SetBottomRadius(0.4f);
  arrow.SetTopRadius(0.4f);
  arrow.SetTopArrowHeadHeight(2);
  arrow.SetTopArrowHeadRadius(1.2f);
  arrow.Material().FrontProperties().Diffuse().SetColor(1, 0, 0, 1);
  // Seen from +X, so Y runs across the image and Z runs up it.
  frame.LookAt({10, 0, 0}, {0, 0, 0});
  frame.Clear();
  arrow.Render(c.rci);
  // Height 4 puts the shaft from −2 to 2 with radius 0.4, so (0.4, 0, −1.5) lies on its surface
  // facing the camera.
  EXPECT_NE(frame.At({0.4f, 0, -1.5f})[0], 0) << "the shaft";
  EXPECT_EQ(frame.At({0.4f, 0.75f, -1.5f})[0], 0) << "beside the shaft";
  EXPECT_NE(frame.At({0.9f, 0, 2.3f})[0], 0) << "the head";
  // The head runs from z 2 to 4; at z 2.3 its radius is 1.2 × 1.7 / 2 = 1.02, which is wider than
  // 0.75, while the shaft at 0.4 is narrower.
  EXPECT_NE(frame.At({0.4f, 0.75f, 2.3f})[0], 0) << "the head beyond the shaft's radius";
  EXPECT_EQ(frame.At({0.4f, 0, 4.5f})[0], 0) << "beyond the tip";
}
