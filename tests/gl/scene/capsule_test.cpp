// The capsule: its side strip and end bands on the counting table, its
// alignment (the list compiled again), its ray test on the axis it is drawn
// along, and its pixels on llvmpipe.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/scene/capsule.h"
#include "tests/gl/scene/primitive_recording.h"
#include "tests/gl/scene/render_support.h"

using gl::T3DCapsule;
using gl::T3DCylinderAlignment;
using gl::T3DCylinderPart;
using scenetest::PrimitivesOf;
using scenetest::TPrimitive;

namespace {

// Absolute tolerance for every EXPECT_NEAR on positions, normals and hit points in this file.
constexpr float Eps = 1e-5f;

// Counts the recorded calls whose text starts with "glNewList". rfind(…, 0) == 0 is a prefix test
// anchored at position 0, so a name appearing later in a call's text is not counted. The result is
// the number of display lists compiled during the calls passed in.
int ListsCompiled(const std::vector<std::string>& calls) {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                        [](const std::string& c) { return c.rfind("glNewList", 0) == 0; }));
}

}  // namespace

// A default build emits a rotate and a translate, then 11 primitives: p[0] is the side strip,
// p[1..5] are the top end's bands and p[6..10] are the bottom end's.
TEST(SceneCapsule, DefaultCapsuleIsASideStripAndFiveBandsAtEachEnd) {
  scenetest::TCountingFrame frame;
  T3DCapsule capsule;
  gl::ContexteGlCore().vCurrentXGL->MapTexCoordToMain();
  // Marks where this build's calls begin, so TextsFrom and PrimitivesOf see only what BuildList
  // records.
  const size_t from = frame.recorder.calls.size();
  capsule.BuildList(frame.rci);
  const std::vector<std::string> texts = frame.recorder.TextsFrom(from);
  ASSERT_GE(texts.size(), 3u);
  // texts[0] is not checked; the rotation and translation must come in this order, before any
  // geometry.
  EXPECT_EQ(texts[1], "glRotatef(-90, 0, 0, 1)");
  EXPECT_EQ(texts[2], "glTranslatef(0, 0, 0.5)");
  const std::vector<TPrimitive> p = PrimitivesOf(frame.recorder, from);

  // One side strip plus five bands at each of the two ends gives 11.
  ASSERT_EQ(p.size(), 11u);
  // 16 segments make 17 top/bottom pairs because the last pair closes the strip on the first: 2 ×
  // 17 = 34.
  ASSERT_EQ(p[0].vertices.size(), 34u) << "16 segments around";
  for (size_t i = 0; i < p[0].vertices.size(); ++i) {
    const scenetest::TEmittedVertex& v = p[0].vertices[i];
    // Shifted by 0.5: from z −0.5 to 0.5.
    EXPECT_NEAR(v.position.z + 0.5f, i % 2 == 0 ? 0.5f : -0.5f, Eps);
    EXPECT_NEAR(glm::length(glm::vec2(v.position)), 0.5f, Eps);
    // The side normal is the radial unit vector in the xy plane, with z 0.
    EXPECT_NEAR(glm::distance(v.normal, glm::vec3(glm::vec2(v.position) / 0.5f, 0)), 0, Eps);
  }
  for (size_t b = 1; b < 11; ++b) {
    // Bands 1 to 5 round the top end and bands 6 to 10 round the bottom end.
    const bool top = b < 6;
    ASSERT_EQ(p[b].mode, GLenum(GL_TRIANGLE_STRIP));
    ASSERT_EQ(p[b].vertices.size(), 34u) << "17-vertex pairs";
    for (const scenetest::TEmittedVertex& v : p[b].vertices) {
      // Round the end's centre, at ±0.5 before the translation of −0.5.
      const glm::vec3 centre(0, 0, top ? 0.5f : -0.5f);
      EXPECT_NEAR(glm::distance(v.position, centre), 0.5f, Eps);
      EXPECT_NEAR(glm::distance(v.normal, (v.position - centre) / 0.5f), 0, Eps);
    }
  }
  // The first band starts at the rim and climbs toward the pole.
  EXPECT_NEAR(p[1].vertices[1].position.z, 0.5f, Eps);
  // The rim vertex is at index 1, and index 0 lies above it, nearer the pole.
  EXPECT_GT(p[1].vertices[0].position.z, 0.5f);
  // The bottom end mirrors this: index 0 is on the rim and index 1 lies below it.
  EXPECT_NEAR(p[6].vertices[0].position.z, -0.5f, Eps);
  EXPECT_LT(p[6].vertices[1].position.z, -0.5f);
}

TEST(SceneCapsule, RayCastFollowsTheDrawnAxis) {
  T3DCapsule capsule;
  gl::TVector4f point{}, normal{};
  // A ray straight down the axis from z 10 meets the top end at z 0.5.
  ASSERT_TRUE(capsule.RayCastIntersect({0, 0, 10, 1}, {0, 0, -1, 0}, &point, &normal));
  EXPECT_NEAR(point.Z, 0.5f, Eps) << "the top flat cap";
  EXPECT_NEAR(normal.Z, 1, Eps);
  ASSERT_TRUE(capsule.RayCastIntersect({0, 10, 0, 1}, {0, -1, 0, 0}, &point, &normal));
  EXPECT_NEAR(point.Y, 0.5f, Eps) << "the side";
  // The expected normal.Y is 0.5, the radius, rather than 1.
  EXPECT_NEAR(normal.Y, 0.5f, Eps);
  EXPECT_FALSE(capsule.RayCastIntersect({0, 10, 0.7f, 1}, {0, -1, 0, 0})) << "beyond the sides along Z";
  EXPECT_TRUE(capsule.RayCastIntersect({10, 0, 0.3f, 1}, {-1, 0, 0, 0}));

  // Without the top, the ray down the axis meets the bottom cap from inside.
  capsule.SetParts({T3DCylinderPart::cySides, T3DCylinderPart::cyBottom});
  ASSERT_TRUE(capsule.RayCastIntersect({0, 0, 10, 1}, {0, 0, -1, 0}, &point, &normal));
  EXPECT_NEAR(point.Z, -0.5f, Eps);
  EXPECT_NEAR(normal.Z, -1, Eps);

  // These are half-extents: 0.5 on each axis for the default capsule.
  const gl::TVector4f size = capsule.AxisAlignedDimensionsUnscaled();
  EXPECT_EQ(size.X, 0.5f);
  EXPECT_EQ(size.Y, 0.5f);
  EXPECT_EQ(size.Z, 0.5f);
}

TEST(SceneCapsule, AlignRebuildsTheListWithTheNewLength) {
  scenetest::TCountingFrame frame;
  T3DCapsule capsule;
  // The first CallsOf compiles the list once; the second compiles nothing because nothing changed.
  EXPECT_EQ(ListsCompiled(frame.CallsOf(capsule)), 1);
  EXPECT_EQ(ListsCompiled(frame.CallsOf(capsule)), 0) << "unchanged: the list is kept";
  // Aligning from the origin to (0, 0, 4) gives height 4, centre alignment, and a position at the
  // midpoint, z 2.
  capsule.Align(gl::TVector3f{0, 0, 0}, gl::TVector3f{0, 0, 4});
  EXPECT_EQ(capsule.Height(), 4);
  EXPECT_EQ(capsule.Alignment(), T3DCylinderAlignment::caCenter);
  const gl::TVector4f centre = capsule.AbsolutePosition();
  EXPECT_NEAR(centre.Z, 2, Eps);
  gl::ContexteGlCore().vCurrentXGL->MapTexCoordToMain();
  const size_t from = frame.recorder.calls.size();
  EXPECT_EQ(ListsCompiled(frame.CallsOf(capsule)), 1) << "compiled again";
  const std::vector<TPrimitive> p = PrimitivesOf(frame.recorder, from);
  ASSERT_FALSE(p.empty());
  // The first two side vertices are the strip's two ends, so their z difference is the new height.
  EXPECT_NEAR(p[0].vertices[0].position.z - p[0].vertices[1].position.z, 4, Eps) << "sides span 4 along Z";

  T3DCapsule copy;
  capsule.SetRadius(2);
  // Assign copies the radius (2) but leaves the copy's height at its default of 1.
  copy.Assign(&capsule);
  EXPECT_EQ(copy.Radius(), 2);
  EXPECT_EQ(copy.Height(), 1) << "the height is not copied";
}

// With radius 1 and height 4, the sides span z −2 to 2 and the rounded ends reach z ±3. Channel
// [0] of frame.At is red.
TEST(SceneCapsule, CapsuleOnPixels) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  T3DCapsule capsule;
  capsule.SetRadius(1);
  capsule.SetHeight(4);
  capsule.Material().FrontProperties().Diffuse().SetColor(1, 0, 0, 1);
  // Seen from the side: along Z on screen it runs horizontally.
  frame.LookAt({10, 0, 0}, {0, 0, 0});
  frame.Clear();
  capsule.Render(c.rci);
  EXPECT_NE(frame.At({1, 0, 0})[0], 0);
  EXPECT_NE(frame.At({1, 0, 1.8f})[0], 0);
  // (0.5, 0, 2.6) lies about 0.78 from the end centre (0, 0, 2), which is within radius 1.
  EXPECT_NE(frame.At({0.5f, 0, 2.6f})[0], 0) << "the rounded end";
  EXPECT_EQ(frame.At({1, 1.5f, 0})[0], 0) << "beyond the radius";
  EXPECT_EQ(frame.At({1, 0, 3.5f})[0], 0) << "beyond the end";
}
