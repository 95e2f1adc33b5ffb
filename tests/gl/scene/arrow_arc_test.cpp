// The arrow arc: its cached mesh of shaft, head and end rows, the triangles
// and fans it draws on the counting table (points on the tube, the head's
// tip, the faces turned outward), the head angles of the stacking styles,
// the mesh kept across list rebuilds and discarded by a change of shape,
// and the copy.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/scene/arrow_arc.h"
#include "tests/gl/scene/primitive_recording.h"
#include "tests/gl/scene/render_support.h"

using gl::T3DArrowArc;
using gl::T3DArrowArcPart;
using gl::T3DArrowArcParts;
using gl::T3DArrowHeadStyle;
using scenetest::TPrimitive;

namespace {

constexpr float Eps = 1e-5f;

std::vector<TPrimitive> Emitted(scenetest::TCountingFrame& frame, T3DArrowArc& arc) {
  gl::ContexteGlCore().vCurrentXGL->MapTexCoordToMain();
  const size_t from = frame.recorder.calls.size();
  arc.BuildList(frame.rci);
  return scenetest::PrimitivesOf(frame.recorder, from);
}

// The point of the arc's circle (radius R in XY) nearest to p.
glm::vec3 OnArc(const glm::vec3& p, float R) { return glm::vec3(glm::normalize(glm::vec2(p.x, p.y)) * R, 0); }

// The point of the arc at an angle in degrees (clockwise seen from +Z).
glm::vec3 ArcPoint(float degrees, float R) {
  const double a = degrees * std::numbers::pi / 180;
  return {float(R * std::cos(a)), float(-R * std::sin(a)), 0};
}

// The angle in degrees of a point of the XY plane, in [0, 360).
float AngleOf(const glm::vec3& p) {
  const float a = float(std::atan2(-p.y, p.x) * 180 / std::numbers::pi);
  return a < 0 ? a + 360 : a;
}

// Every triangle of the primitives that is not degenerate turns its front
// (counter-clockwise) side the way its vertices' normals point.
void ExpectFacingAlongNormals(const std::vector<TPrimitive>& primitives) {
  for (size_t k = 0; k < primitives.size(); ++k) {
    for (const auto& t : scenetest::TrianglesOf(primitives[k])) {
      const glm::vec3 n = scenetest::FaceNormal(t);
      if (glm::length(n) < 1e-7f) continue;
      EXPECT_GT(glm::dot(n, t[0].normal + t[1].normal + t[2].normal), 0) << "primitive " << k;
    }
  }
}

}  // namespace

TEST(SceneArrowArc, DefaultArcIsAFullTurnWithAHeadAtTheStopEnd) {
  scenetest::TCountingFrame frame;
  T3DArrowArc arc;
  EXPECT_EQ(arc.Stacks(), 16);
  EXPECT_EQ(arc.BottomRadius(), 0.1f);
  EXPECT_EQ(arc.Parts(), (T3DArrowArcParts{T3DArrowArcPart::aaArc, T3DArrowArcPart::aaTopArrow}));
  const std::vector<TPrimitive> p = Emitted(frame, arc);

  // 17 shaft rows, the start end's ring, the head's disk, base and tip.
  ASSERT_EQ(arc.Mesh().rows.size(), 21u);
  for (const auto& row : arc.Mesh().rows) EXPECT_EQ(row.size(), 17u);
  ASSERT_EQ(p.size(), 4u);
  ASSERT_EQ(p[0].mode, GLenum(GL_TRIANGLES));
  ASSERT_EQ(p[0].vertices.size(), 16u * 16 * 6) << "16 bands of 16 quads";
  for (const scenetest::TEmittedVertex& v : p[0].vertices) {
    const glm::vec3 c = OnArc(v.position, 0.5f);
    EXPECT_NEAR(glm::distance(v.position, c), 0.1f, Eps) << "on the tube";
    EXPECT_NEAR(glm::distance(v.normal, (v.position - c) / 0.1f), 0, Eps) << "the unit normal away from the core";
  }
  // A full turn: the rows walk the whole circle from the stop end (row 0)
  // to the start end, 22.5° apart.
  const auto& rows = arc.Mesh().rows;
  for (int i = 1; i < 16; ++i) {
    const glm::vec3 c(rows[size_t(i)][0].Position.X, rows[size_t(i)][0].Position.Y, 0);
    EXPECT_NEAR(AngleOf(c), 360 - 22.5f * i, 1e-3f) << i;
  }

  // The start end closes the shaft with a fan facing back along the arc
  // (+Y at angle 0).
  ASSERT_EQ(p[1].mode, GLenum(GL_TRIANGLE_FAN));
  ASSERT_EQ(p[1].vertices.size(), 18u);
  EXPECT_NEAR(glm::distance(p[1].vertices[0].position, glm::vec3(0.5f, 0, 0)), 0, Eps);
  EXPECT_EQ(p[1].vertices[0].tex, glm::vec2(1, 1));
  for (size_t i = 1; i < 18; ++i) {
    EXPECT_NEAR(p[1].vertices[i].position.y, 0, Eps);
    EXPECT_NEAR(glm::distance(p[1].vertices[i].position, glm::vec3(0.5f, 0, 0)), 0.1f, Eps);
    EXPECT_NEAR(glm::distance(p[1].vertices[i].normal, glm::vec3(0, 1, 0)), 0, Eps);
  }
  // The head at 360°: its disk of radius 0.2 facing the shaft, then the
  // cone to the tip half a unit on along the arc's direction (−Y).
  ASSERT_EQ(p[2].mode, GLenum(GL_TRIANGLE_FAN));
  for (size_t i = 1; i < p[2].vertices.size(); ++i) {
    EXPECT_NEAR(glm::distance(p[2].vertices[i].position, glm::vec3(0.5f, 0, 0)), 0.2f, Eps);
    EXPECT_NEAR(glm::distance(p[2].vertices[i].normal, glm::vec3(0, 1, 0)), 0, Eps);
  }
  ASSERT_EQ(p[3].mode, GLenum(GL_TRIANGLES));
  ASSERT_EQ(p[3].vertices.size(), 16u * 6);
  int tips = 0;
  for (const scenetest::TEmittedVertex& v : p[3].vertices) {
    if (glm::distance(v.position, glm::vec3(0.5f, -0.5f, 0)) < Eps) {
      ++tips;
    } else {
      EXPECT_NEAR(v.position.y, 0, Eps) << "on the head's base";
      EXPECT_NEAR(glm::distance(v.position, glm::vec3(0.5f, 0, 0)), 0.2f, Eps);
    }
    // The cone's normal is across its slope: square to the side line.
    const glm::vec3 side = glm::vec3(0.5f, -0.5f, 0) - v.position;
    if (glm::length(side) > Eps) {
      EXPECT_NEAR(glm::dot(v.normal, glm::normalize(side)), 0, 1e-4f);
    }
  }
  EXPECT_EQ(tips, 16 * 3);
  ExpectFacingAlongNormals(p);
}

TEST(SceneArrowArc, StackingStylesTakeTheHeadsOutOfTheArc) {
  scenetest::TCountingFrame frame;
  // A quarter arc of radius 2 with heads of length 1 at both ends: the
  // shaft's ends move in by the angle the head covers seen from the centre.
  struct TCase {
    T3DArrowHeadStyle style;
    float share;
  };
  for (const TCase& k : {TCase{T3DArrowHeadStyle::ahssStacked, 0}, TCase{T3DArrowHeadStyle::ahssCentered, 0.5f},
                         TCase{T3DArrowHeadStyle::ahssIncluded, 1}}) {
    SCOPED_TRACE(int(k.style));
    T3DArrowArc arc;
    arc.SetArcRadius(2);
    arc.SetStartAngle(10);
    arc.SetStopAngle(100);
    arc.SetBottomRadius(0.2f);
    arc.SetTopRadius(0.3f);
    arc.SetTopArrowHeadHeight(1);
    arc.SetBottomArrowHeadHeight(1);
    arc.SetParts({T3DArrowArcPart::aaArc, T3DArrowArcPart::aaTopArrow, T3DArrowArcPart::aaBottomArrow});
    arc.SetHeadStackingStyle(k.style);
    const std::vector<TPrimitive> p = Emitted(frame, arc);
    ASSERT_EQ(p.size(), 5u) << "the shaft, then a fan and a cone at each end";
    const float g = float(std::atan(k.share / 2) * 180 / std::numbers::pi);
    const auto& rows = arc.Mesh().rows;
    ASSERT_EQ(rows.size(), 17u + 3 + 3);
    auto centreAngle = [&](size_t row) {
      return AngleOf(OnArc({rows[row][0].Position.X, rows[row][0].Position.Y, 0}, 2));
    };
    EXPECT_NEAR(centreAngle(0), 100 - g, 1e-3f) << "the stop end";
    EXPECT_NEAR(centreAngle(16), 10 + g, 1e-3f) << "the start end";
    // The tube narrows from the bottom radius at the start to the top one.
    for (size_t i : {size_t(0), size_t(16)}) {
      const glm::vec3 v(rows[i][3].Position.X, rows[i][3].Position.Y, rows[i][3].Position.Z);
      EXPECT_NEAR(glm::distance(v, OnArc(v, 2)), i == 0 ? 0.3f : 0.2f, Eps);
    }
    // Each tip lies a head's length from its base's centre, straight on
    // along the arc's tangent, away from the shaft.
    const glm::vec3 startTip(rows[19][0].Position.X, rows[19][0].Position.Y, rows[19][0].Position.Z);
    const glm::vec3 stopTip(rows[22][0].Position.X, rows[22][0].Position.Y, rows[22][0].Position.Z);
    const glm::vec3 startBase = ArcPoint(10 + g, 2), stopBase = ArcPoint(100 - g, 2);
    EXPECT_NEAR(glm::distance(startTip, startBase), 1, Eps);
    EXPECT_NEAR(glm::distance(stopTip, stopBase), 1, Eps);
    EXPECT_NEAR(glm::dot(startTip - startBase, startBase), 0, 1e-4f);
    EXPECT_LT(glm::distance(startTip, ArcPoint(10 + g - 1, 2)), glm::distance(startTip, ArcPoint(10 + g + 1, 2)));
    EXPECT_LT(glm::distance(stopTip, ArcPoint(100 - g + 1, 2)), glm::distance(stopTip, ArcPoint(100 - g - 1, 2)));
    // The start head's disk too, though its ring runs as the stop head's.
    ExpectFacingAlongNormals(p);
  }
}

TEST(SceneArrowArc, WithoutHeadsEndRingsCloseTheShaft) {
  scenetest::TCountingFrame frame;
  T3DArrowArc arc;
  arc.SetStartAngle(0);
  arc.SetStopAngle(90);
  arc.SetTopRadius(0.05f);
  arc.SetParts({T3DArrowArcPart::aaArc});
  const std::vector<TPrimitive> p = Emitted(frame, arc);
  ASSERT_EQ(arc.Mesh().rows.size(), 17u + 1 + 1);
  ASSERT_EQ(p.size(), 3u);
  // Start at +X facing +Y, stop at −Y facing −X, each of its own radius.
  const TPrimitive& start = p[1];
  const TPrimitive& stop = p[2];
  EXPECT_NEAR(glm::distance(start.vertices[0].position, glm::vec3(0.5f, 0, 0)), 0, Eps);
  EXPECT_NEAR(glm::distance(stop.vertices[0].position, glm::vec3(0, -0.5f, 0)), 0, Eps);
  EXPECT_EQ(start.vertices[0].tex, glm::vec2(1, 1));
  EXPECT_EQ(stop.vertices[0].tex, glm::vec2(0, 0));
  for (size_t i = 1; i < 18; ++i) {
    EXPECT_NEAR(glm::distance(start.vertices[i].position, glm::vec3(0.5f, 0, 0)), 0.1f, Eps);
    EXPECT_NEAR(glm::distance(start.vertices[i].normal, glm::vec3(0, 1, 0)), 0, Eps);
    EXPECT_NEAR(glm::distance(stop.vertices[i].position, glm::vec3(0, -0.5f, 0)), 0.05f, Eps);
    EXPECT_NEAR(glm::distance(stop.vertices[i].normal, glm::vec3(-1, 0, 0)), 0, Eps);
  }
  EXPECT_EQ(stop.vertices[1].tex, glm::vec2(1, 1)) << "the stop ring walked backwards";
  ExpectFacingAlongNormals(p);

  // Heads without the arc: only the two ends.
  arc.SetParts({T3DArrowArcPart::aaTopArrow, T3DArrowArcPart::aaBottomArrow});
  const std::vector<TPrimitive> heads = Emitted(frame, arc);
  EXPECT_EQ(arc.Mesh().rows.size(), 6u);
  ASSERT_EQ(heads.size(), 4u);
  EXPECT_EQ(heads[0].mode, GLenum(GL_TRIANGLE_FAN));

  // No slice or no stack: nothing drawn, nothing built.
  for (auto empty : std::initializer_list<std::function<void(T3DArrowArc&)>>{
           [](T3DArrowArc& a) { a.SetSlices(0); }, [](T3DArrowArc& a) { a.SetStacks(-2); }}) {
    T3DArrowArc none;
    empty(none);
    EXPECT_TRUE(Emitted(frame, none).empty());
    EXPECT_TRUE(none.Mesh().rows.empty());
  }
}

TEST(SceneArrowArc, MeshOutlivesListRebuildsUntilItsShapeChanges) {
  scenetest::TCountingFrame frame;
  T3DArrowArc arc;
  gl::ContexteGlCore().vCurrentXGL->MapTexCoordToMain();
  frame.CallsOf(arc);
  ASSERT_EQ(arc.Mesh().rows.size(), 21u);
  const gl::T3DVertexRec* first = &arc.Mesh().rows[0][0];
  // Height and Loops play no part in the arc: the list is compiled again,
  // from the same mesh.
  arc.SetHeight(3);
  arc.SetLoops(4);
  ASSERT_FALSE(arc.Mesh().rows.empty());
  frame.CallsOf(arc);
  EXPECT_EQ(frame.recorder.Count(GL_ENTRY_INDEX(NewList)), 2);
  EXPECT_EQ(&arc.Mesh().rows[0][0], first) << "the mesh built once";

  // Every value of the shape discards it, the inherited ones included.
  for (auto change : std::initializer_list<std::function<void(T3DArrowArc&)>>{
           [](T3DArrowArc& a) { a.SetSlices(8); }, [](T3DArrowArc& a) { a.SetStacks(5); },
           [](T3DArrowArc& a) { a.SetBottomRadius(0.2f); }, [](T3DArrowArc& a) { a.SetArcRadius(1); },
           [](T3DArrowArc& a) { a.SetStartAngle(30); }, [](T3DArrowArc& a) { a.SetStopAngle(200); },
           [](T3DArrowArc& a) { a.SetTopRadius(0.04f); }, [](T3DArrowArc& a) { a.SetTopArrowHeadHeight(0.3f); },
           [](T3DArrowArc& a) { a.SetTopArrowHeadRadius(0.3f); },
           [](T3DArrowArc& a) { a.SetBottomArrowHeadHeight(0.3f); },
           [](T3DArrowArc& a) { a.SetBottomArrowHeadRadius(0.3f); },
           [](T3DArrowArc& a) { a.SetHeadStackingStyle(T3DArrowHeadStyle::ahssCentered); },
           [](T3DArrowArc& a) { a.SetParts({T3DArrowArcPart::aaArc}); }}) {
    frame.CallsOf(arc);
    ASSERT_FALSE(arc.Mesh().rows.empty());
    change(arc);
    EXPECT_TRUE(arc.Mesh().rows.empty());
  }
  frame.CallsOf(arc);
  ASSERT_EQ(arc.Mesh().rows.size(), 6u + 1 + 1);
  for (const auto& row : arc.Mesh().rows) EXPECT_EQ(row.size(), 9u) << "rebuilt with the new slices";
}

TEST(SceneArrowArc, AssignCopiesTheArcAndDrawsTheSame) {
  scenetest::TCountingFrame frame;
  T3DArrowArc a, b;
  a.SetArcRadius(1.5f);
  a.SetStartAngle(20);
  a.SetStopAngle(250);
  a.SetParts({T3DArrowArcPart::aaArc, T3DArrowArcPart::aaBottomArrow});
  a.SetTopRadius(0.3f);
  a.SetBottomRadius(0.25f);
  a.SetTopArrowHeadHeight(0.7f);
  a.SetTopArrowHeadRadius(0.8f);
  a.SetBottomArrowHeadHeight(0.9f);
  a.SetBottomArrowHeadRadius(0.6f);
  a.SetHeadStackingStyle(T3DArrowHeadStyle::ahssIncluded);
  a.SetSlices(7);
  Emitted(frame, b);
  ASSERT_FALSE(b.Mesh().rows.empty());
  b.Assign(&a);
  EXPECT_TRUE(b.Mesh().rows.empty()) << "the copy's old mesh is discarded";
  EXPECT_EQ(b.ArcRadius(), 1.5f);
  EXPECT_EQ(b.StartAngle(), 20);
  EXPECT_EQ(b.StopAngle(), 250);
  EXPECT_EQ(b.Parts(), a.Parts());
  EXPECT_EQ(b.TopRadius(), 0.3f);
  EXPECT_EQ(b.TopArrowHeadHeight(), 0.7f);
  EXPECT_EQ(b.TopArrowHeadRadius(), 0.8f);
  EXPECT_EQ(b.BottomArrowHeadHeight(), 0.9f);
  EXPECT_EQ(b.BottomArrowHeadRadius(), 0.6f);
  EXPECT_EQ(b.HeadStackingStyle(), T3DArrowHeadStyle::ahssIncluded);
  EXPECT_EQ(b.BottomRadius(), 0.25f) << "the cylinder base's values too";
  EXPECT_EQ(b.Slices(), 7);
  const std::vector<TPrimitive> pa = Emitted(frame, a), pb = Emitted(frame, b);
  ASSERT_EQ(pa.size(), pb.size());
  for (size_t k = 0; k < pa.size(); ++k) {
    ASSERT_EQ(pa[k].vertices.size(), pb[k].vertices.size());
    for (size_t i = 0; i < pa[k].vertices.size(); ++i)
      EXPECT_EQ(pa[k].vertices[i].position, pb[k].vertices[i].position);
  }
}

TEST(SceneArrowArc, ArcOnPixels) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  // Three quarters of a turn from +X clockwise seen from +Z; the head's
  // base at (0, 2.5), its tip 1.5 on toward +X.
  T3DArrowArc arc;
  arc.SetArcRadius(2.5f);
  arc.SetStopAngle(270);
  arc.SetBottomRadius(0.6f);
  arc.SetTopRadius(0.6f);
  arc.SetTopArrowHeadHeight(1.5f);
  arc.SetTopArrowHeadRadius(1.2f);
  arc.Material().FrontProperties().Diffuse().SetColor(1, 0, 0, 1);
  frame.Clear();
  arc.Render(c.rci);
  EXPECT_NE(frame.At(ArcPoint(135, 2.5f))[0], 0) << "the shaft";
  EXPECT_NE(frame.At(ArcPoint(45, 2.5f))[0], 0);
  EXPECT_EQ(frame.At({0, 0, 0})[0], 0) << "the hole";
  EXPECT_EQ(frame.At(ArcPoint(315, 2.5f))[0], 0) << "the open quarter";
  EXPECT_NE(frame.At({0.3f, 2.5f + 0.9f, 0})[0], 0) << "the head, wider than the shaft";
  EXPECT_EQ(frame.At({2.2f, 2.5f, 0})[0], 0) << "beyond the tip";
}
