// The torus: its cached mesh and the triangles and fans it draws on the
// counting table (points on the tube, normals, end disks closing the arc),
// the shader attributes, its ray test against an independent root search,
// and its pixels on llvmpipe.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/core/state_cache.h"
#include "gl/scene/torus.h"
#include "tests/gl/scene/primitive_recording.h"
#include "tests/gl/scene/render_support.h"

using gl::T3DTorus;
using gl::T3DTorusPart;
using gl::T3DTorusParts;
using scenetest::PrimitivesOf;
using scenetest::TPrimitive;

namespace {

// Tolerance for comparing single-precision mesh geometry.
constexpr float Eps = 1e-5f;

// Returns only this build's primitives, since the shared frame's recorder keeps all earlier calls;
// texture coordinates are routed to the main unit before the build.
std::vector<TPrimitive> Emitted(scenetest::TCountingFrame& frame, T3DTorus& torus) {
  gl::ContexteGlCore().vCurrentXGL->MapTexCoordToMain();
  const size_t from = frame.recorder.calls.size();
  torus.BuildList(frame.rci);
  return PrimitivesOf(frame.recorder, from);
}

glm::vec3 Vec(const gl::TVector3f& v) { return {v.X, v.Y, v.Z}; }

// The point of the tube's centre circle nearest to p.
glm::vec3 CentreCircle(const glm::vec3& p, float R) {
  // The torus axis is Z, so the nearest core point is p's direction in XY scaled to R; p must not
  // lie on the Z axis, where that direction is undefined.
  const glm::vec2 xy(p.x, p.y);
  return glm::vec3(glm::normalize(xy) * R, 0);
}

}  // namespace

// The default torus has core radius 0.4 and tube radius 0.1; its sides come as one triangle list,
// followed by one fan for each end disk.
TEST(SceneTorus, DefaultTorusIsTrianglesOnTheTubeAndTwoFans) {
  scenetest::TCountingFrame frame;
  T3DTorus torus;
  // The mesh stays empty until the first build fills it.
  EXPECT_TRUE(torus.Mesh().rows.empty()) << "built at the first drawing";
  const std::vector<TPrimitive> p = Emitted(frame, torus);

  // With 25 rings the ring gives 26 rows (rings + 1), plus one row for each disk; each row holds
  // 16 vertices, so the tube has 15 sides.
  ASSERT_EQ(torus.Mesh().rows.size(), 28u) << "26 ring rows and 2 disk rows";
  for (const auto& row : torus.Mesh().rows) EXPECT_EQ(row.size(), 16u);

  ASSERT_EQ(p.size(), 3u);
  ASSERT_EQ(p[0].mode, GLenum(GL_TRIANGLES));
  // 25 row gaps × 15 vertex gaps quads, each quad drawn as 2 triangles of 3 vertices: 2250
  // vertices.
  ASSERT_EQ(p[0].vertices.size(), 25u * 15 * 2 * 3);
  for (const scenetest::TEmittedVertex& v : p[0].vertices) {
    const glm::vec3 c = CentreCircle(v.position, 0.4f);
    EXPECT_NEAR(glm::distance(v.position, c), 0.1f, Eps) << "on the tube";
    // The normal is the offset from the core divided by the tube radius 0.1, so it has unit
    // length.
    EXPECT_NEAR(glm::distance(v.normal, (v.position - c) / 0.1f), 0, Eps) << "the unit normal away from the core";
  }
  // The last ring row lies at the start angle (+X), the first one drawn
  // comes from row Rings − 1.
  const auto& rows = torus.Mesh().rows;
  for (const gl::T3DVertexRec& v : rows[25]) EXPECT_NEAR(v.Position.Y, 0, Eps);
  EXPECT_NEAR(rows[0][3].TexCoord.X, 0, Eps);
  // Texture X runs from 0 at row 0 to 1 at row 25; texture Y is the vertex index over 15, so
  // vertex 3 gets 0.2.
  EXPECT_NEAR(rows[25][3].TexCoord.X, 1, Eps);
  EXPECT_NEAR(rows[25][3].TexCoord.Y, 3 / 15.0f, Eps);
  // The first and last vertices of a row lie on the same point of the tube, so the texture seam
  // has its own vertices.
  EXPECT_EQ(rows[25][0].Position.Z, rows[25][15].Position.Z) << "the side's first and last vertices coincide";
  // Tangent along the ring, binormal = normal × tangent.
  for (const gl::T3DVertexRec& v : rows[10]) {
    EXPECT_NEAR(glm::length(Vec(v.Tangent)), 1, Eps);
    EXPECT_NEAR(v.Tangent.Z, 0, Eps);
    // A unit tangent with no Z that is perpendicular to the position runs along the ring in the XY
    // plane.
    EXPECT_NEAR(glm::dot(Vec(v.Tangent), Vec(v.Position)), 0, Eps);
    EXPECT_NEAR(glm::distance(Vec(v.Binormal), glm::cross(Vec(v.Normal), Vec(v.Tangent))), 0, Eps);
  }

  for (size_t f = 1; f < 3; ++f) {
    ASSERT_EQ(p[f].mode, GLenum(GL_TRIANGLE_FAN));
    // Each fan has its centre plus 16 rim vertices.
    ASSERT_EQ(p[f].vertices.size(), 17u);
    // With a full turn, start and stop both lie at angle 0, so both disk centres sit at (0.4, 0,
    // 0).
    EXPECT_NEAR(glm::distance(p[f].vertices[0].position, glm::vec3(0.4f, 0, 0)), 0, Eps)
        << "a full turn: both disks at the start angle";
  }
}

TEST(SceneTorus, EndDisksCloseTheArcFacingAwayFromIt) {
  scenetest::TCountingFrame frame;
  // With and without the sides, the disks are the same circles.
  for (const bool sides : {true, false}) {
    SCOPED_TRACE(sides ? "with sides" : "disks only");
    T3DTorus torus;
    torus.SetStartAngle(0);
    torus.SetStopAngle(90);
    T3DTorusParts parts{T3DTorusPart::toStartDisk, T3DTorusPart::toStopDisk};
    if (sides) parts.Inclut(T3DTorusPart::toSides);
    torus.SetParts(parts);
    const std::vector<TPrimitive> p = Emitted(frame, torus);
    // The disks are always the last two primitives, after the side triangles when those are drawn.
    ASSERT_EQ(p.size(), sides ? 3u : 2u);
    const TPrimitive& start = p[p.size() - 2];
    const TPrimitive& stop = p.back();
    // The arc runs from +X (angle 0) to −Y (angle 90).
    EXPECT_NEAR(glm::distance(start.vertices[0].position, glm::vec3(0.4f, 0, 0)), 0, Eps);
    // Angle a puts the core point at 0.4·(cos a, −sin a, 0), so 90 degrees lands on (0, −0.4, 0).
    EXPECT_NEAR(glm::distance(stop.vertices[0].position, glm::vec3(0, -0.4f, 0)), 0, Eps);
    EXPECT_EQ(start.vertices[0].tex, glm::vec2(1, 1));
    EXPECT_EQ(stop.vertices[0].tex, glm::vec2(0, 0));
    for (size_t i = 1; i < 17; ++i) {
      EXPECT_NEAR(start.vertices[i].position.y, 0, Eps);
      // The arc leaves angle 0 towards −Y, so the start disk faces +Y, away from it.
      EXPECT_NEAR(glm::distance(start.vertices[i].normal, glm::vec3(0, 1, 0)), 0, Eps);
      EXPECT_NEAR(stop.vertices[i].position.x, 0, Eps);
      // At −Y the arc came from the +X side, so the stop disk faces −X.
      EXPECT_NEAR(glm::distance(stop.vertices[i].normal, glm::vec3(-1, 0, 0)), 0, Eps);
      // Start disk rim points lie 0.1 from the core point (0.4, 0) in the XZ plane.
      EXPECT_NEAR(glm::distance(glm::vec2(start.vertices[i].position.x, start.vertices[i].position.z),
                                glm::vec2(0.4f, 0)),
                  0.1f, Eps);
    }
    // The stop disk walks its rim backwards.
    EXPECT_EQ(stop.vertices[1].tex, glm::vec2(1, 1));
    EXPECT_EQ(start.vertices[1].tex, glm::vec2(0, 0));
    for (const TPrimitive* fan : {&start, &stop}) {
      const glm::vec3 outward = fan->vertices[1].normal;
      // Every fan triangle whose area is not negligible must wind counter-clockwise when seen
      // along its rim normal.
      for (const auto& t : scenetest::TrianglesOf(*fan)) {
        const glm::vec3 n = scenetest::FaceNormal(t);
        if (glm::length(n) > 1e-7f) EXPECT_GT(glm::dot(n, outward), 0) << "counter-clockwise seen from outside";
      }
    }
  }
}

TEST(SceneTorus, SettersBoundTheCountsAndDiscardTheMesh) {
  scenetest::TCountingFrame frame;
  T3DTorus torus;
  struct TCase {
    uint32_t rings, sides, storedRings, storedSides;
  };
  // Rings below 2 are stored as 2 and sides below 3 as 3; larger values are kept as given.
  for (const TCase& k : {TCase{1, 2, 2, 3}, TCase{0, 0, 2, 3}, TCase{2, 3, 2, 3}, TCase{40, 7, 40, 7}}) {
    torus.SetRings(k.rings);
    torus.SetSides(k.sides);
    EXPECT_EQ(torus.Rings(), k.storedRings);
    EXPECT_EQ(torus.Sides(), k.storedSides);
  }

  torus.SetParts({T3DTorusPart::toSides});
  std::vector<TPrimitive> p = Emitted(frame, torus);
  // 40 rings give 41 ring rows, and there are no disk rows when only the sides are drawn.
  EXPECT_EQ(torus.Mesh().rows.size(), 41u);
  EXPECT_EQ(p.size(), 1u);
  torus.SetParts({T3DTorusPart::toSides, T3DTorusPart::toStartDisk, T3DTorusPart::toStopDisk});
  // Changing the parts discards the mesh at once, before the next build.
  EXPECT_TRUE(torus.Mesh().rows.empty());
  p = Emitted(frame, torus);
  // 41 ring rows plus 2 disk rows.
  EXPECT_EQ(torus.Mesh().rows.size(), 43u) << "rebuilt with the disk rows";
  ASSERT_EQ(p.size(), 3u);
  // Drawn again from the kept mesh: the fans keep their centres.
  const std::vector<TPrimitive> again = Emitted(frame, torus);
  ASSERT_EQ(again.size(), 3u);
  // A second build reuses the kept mesh, and the fan centres come out unchanged.
  EXPECT_EQ(again[1].vertices[0].position, p[1].vertices[0].position);
  EXPECT_EQ(again[2].vertices[0].position, p[2].vertices[0].position);

  // The mesh is rebuilt before each change, so an empty mesh afterwards shows that this setter
  // discarded it.
  for (auto change : std::initializer_list<void (*)(T3DTorus&)>{
           [](T3DTorus& t) { t.SetMajorRadius(1); }, [](T3DTorus& t) { t.SetMinorRadius(0.3f); },
           [](T3DTorus& t) { t.SetStartAngle(10); }, [](T3DTorus& t) { t.SetStopAngle(100); },
           [](T3DTorus& t) { t.SetRings(5); }, [](T3DTorus& t) { t.SetSides(5); }}) {
    Emitted(frame, torus);
    ASSERT_FALSE(torus.Mesh().rows.empty());
    change(torus);
    EXPECT_TRUE(torus.Mesh().rows.empty());
  }

  const gl::TVector4f size = torus.AxisAlignedDimensionsUnscaled();
  // Core radius 1 plus tube radius 0.3 gives 1.3; the extents are those of the whole ring even
  // though the arc now runs from 10 to 100 degrees.
  EXPECT_NEAR(size.X, 1.3f, Eps);
  EXPECT_NEAR(size.Y, 1.3f, Eps);
  EXPECT_NEAR(size.Z, 0.3f, Eps);
  EXPECT_EQ(size.W, 0);
}

TEST(SceneTorus, TangentAndBinormalReachTheCurrentProgram) {
  scenetest::TCountingFrame frame;
  T3DTorus torus;
  torus.SetRings(2);
  torus.SetSides(3);
  torus.SetParts({T3DTorusPart::toSides});
  // The stubbed location query answers 3 for "Tangent" and 5 for any other name, so the attribute
  // calls can be sorted by their first argument.
  frame.recorder.answers[GL_ENTRY_INDEX(GetAttribLocation)] = [](const testsupport::TGLCall& c) {
    return std::string(static_cast<const char*>(c.args[1].pointer)) == "Tangent" ? 3 : 5;
  };
  // Without a program: no attribute.
  size_t from = frame.recorder.calls.size();
  // With no current program the build sends no vertex attributes.
  torus.BuildList(frame.rci);
  int attributes = 0;
  for (size_t k = from; k < frame.recorder.calls.size(); ++k)
    attributes += frame.recorder.calls[k].entry == GL_ENTRY_INDEX(VertexAttrib3fv);
  EXPECT_EQ(attributes, 0);

  // Shader objects are marked available and program 7 made current; attribute locations must then
  // be asked of program 7.
  gl::ContexteGlCore().vCurrentGL->ARB_shader_objects = true;
  frame.rci.GLStates->SetCurrentProgram(7);
  from = frame.recorder.calls.size();
  torus.BuildList(frame.rci);
  std::vector<const testsupport::TGLCall*> tangents, binormals;
  int vertices = 0;
  for (size_t k = from; k < frame.recorder.calls.size(); ++k) {
    const testsupport::TGLCall& c = frame.recorder.calls[k];
    if (c.entry == GL_ENTRY_INDEX(GetAttribLocation)) EXPECT_EQ(c.args[0].integer, 7);
    if (c.entry == GL_ENTRY_INDEX(VertexAttrib3fv)) (c.args[0].integer == 3 ? tangents : binormals).push_back(&c);
    vertices += c.entry == GL_ENTRY_INDEX(Vertex3fv);
  }
  // 2 rings × 3 sides quads, each 2 triangles of 3 vertices: 36 vertices, each with one tangent
  // and one binormal.
  ASSERT_EQ(vertices, 2 * 3 * 6);
  ASSERT_EQ(tangents.size(), size_t(vertices));
  ASSERT_EQ(binormals.size(), size_t(vertices));
  // The first vertex sent: row Rings − 1, vertex Sides − 1.
  const gl::T3DVertexRec& first = torus.Mesh().rows[1][2];
  EXPECT_EQ(tangents[0]->data, (std::vector<float>{first.Tangent.X, first.Tangent.Y, first.Tangent.Z}));
  EXPECT_EQ(binormals[0]->data, (std::vector<float>{first.Binormal.X, first.Binormal.Y, first.Binormal.Z}));
  // The current program is put back to 0 so it does not stay current after this test.
  frame.rci.GLStates->SetCurrentProgram(0);
}

TEST(SceneTorus, RayCastMeetsTheTubeWhereAnIndependentSearchFindsIt) {
  T3DTorus torus;
  gl::TVector4f point{}, normal{};
  ASSERT_TRUE(torus.RayCastIntersect({-1, 0, 0, 1}, {1, 0, 0, 0}, &point, &normal));
  // The closed-form quartic solver works partly in single precision.
  EXPECT_NEAR(point.X, -0.5f, 1e-4);
  EXPECT_NEAR(point.Y, 0, 1e-4);
  // The normal runs from the core point (−0.4, 0, 0) to the hit and has the tube radius as its
  // length.
  EXPECT_NEAR(normal.X, -0.1f, 1e-4) << "from the tube's core, not normalised";
  EXPECT_FALSE(torus.RayCastIntersect({-1, 0, 0, 1}, {-1, 0, 0, 0})) << "pointing away";
  // A ray down the Z axis passes through the hole and meets nothing.
  EXPECT_FALSE(torus.RayCastIntersect({0, 0, 1, 1}, {0, 0, -1, 0})) << "through the hole";

  // Random rays in a moved and turned torus: the first sign change of the
  // implicit function along the ray, refined by bisection, in double.
  torus.SetMajorRadius(1);
  torus.SetMinorRadius(0.35f);
  torus.Position().SetPoint(0.5f, -1, 2);
  torus.Up().SetVector(0, 0.6f, 0.8f);
  // A fixed seed makes the 200 rays the same on every run.
  std::mt19937 random(11);
  std::uniform_real_distribution<float> u(-1, 1);
  int hits = 0;
  for (int n = 0; n < 200; ++n) {
    const glm::dvec3 s(3 * u(random), 3 * u(random), 3 * u(random));
    // Each ray starts in a cube of half-side 3 and aims within 1 of the torus position on each
    // axis, so many of the rays hit.
    const glm::dvec3 aim(0.5 + u(random), -1 + u(random), 2 + u(random));
    const glm::dvec3 d = glm::normalize(aim - s);
    const gl::TVector4f ls = torus.AbsoluteToLocal(gl::TVector4f{float(s.x), float(s.y), float(s.z), 1});
    const gl::TVector4f ld = torus.AbsoluteToLocal(gl::TVector4f{float(d.x), float(d.y), float(d.z), 0});
    // The direction has w = 0, so the move into the local frame only turns it; it is normalised
    // again before the search.
    const glm::dvec3 S(ls.X, ls.Y, ls.Z), D = glm::normalize(glm::dvec3(ld.X, ld.Y, ld.Z));
    auto f = [&](double t) {
      const glm::dvec3 p = S + t * D;
      const double q = 1 - std::hypot(p.x, p.y);
      // (R − ρ)² + z² − r² with R = 1 and r = 0.35; it is negative inside the tube.
      return q * q + p.z * p.z - 0.35 * 0.35;
    };
    double expected = -1;
    const double step = 1e-3;
    for (double t = 0; t < 12; t += step) {
      if ((f(t) > 0) != (f(t + step) > 0)) {
        double a = t, b = t + step;
        // 60 halvings narrow the 1e-3 bracket far below double precision, keeping the half whose
        // ends still differ in sign.
        for (int i = 0; i < 60; ++i) ((f(a) > 0) == (f((a + b) / 2) > 0) ? a : b) = (a + b) / 2;
        expected = (a + b) / 2;
        break;
      }
    }
    const bool hit = torus.RayCastIntersect({float(s.x), float(s.y), float(s.z), 1},
                                            {float(d.x), float(d.y), float(d.z), 0}, &point, &normal);
    SCOPED_TRACE(n);
    // A grazing ray may touch the tube between two search steps.
    if (expected < 0 && hit) {
      const gl::TVector4f local = torus.AbsoluteToLocal(point);
      const double q = 1 - std::hypot(local.X, local.Y);
      EXPECT_NEAR(q * q + local.Z * local.Z, 0.35 * 0.35, 1e-4);
      continue;
    }
    ASSERT_EQ(hit, expected >= 0);
    if (!hit) continue;
    ++hits;
    const glm::dvec3 e = s + expected * d;
    EXPECT_NEAR(point.X, e.x, 1e-4);
    EXPECT_NEAR(point.Y, e.y, 1e-4);
    EXPECT_NEAR(point.Z, e.z, 1e-4);
    // The unnormalised normal has the tube radius 0.35 as its length.
    EXPECT_NEAR(std::sqrt(normal.X * normal.X + normal.Y * normal.Y + normal.Z * normal.Z), 0.35, 1e-3);
  }
  // Far fewer hits would mean the aiming no longer reaches the torus.
  EXPECT_GT(hits, 50) << "the random rays mostly meet the torus";
}

TEST(SceneTorus, RingOnPixels) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  T3DTorus torus;
  torus.SetMajorRadius(2.5f);
  torus.SetMinorRadius(0.8f);
  torus.Material().FrontProperties().Diffuse().SetColor(1, 0, 0, 1);
  frame.Clear();
  torus.Render(c.rci);
  // The top of the tube above +X and above −Y, at height 0.8.
  EXPECT_NE(frame.At({2.5f, 0, 0.8f})[0], 0);
  EXPECT_NE(frame.At({0, -2.5f, 0.8f})[0], 0);
  EXPECT_EQ(frame.At({0, 0, 0})[0], 0) << "the hole";
  // 3.6 lies beyond the outer radius 2.5 + 0.8 = 3.3.
  EXPECT_EQ(frame.At({3.6f, 0, 0})[0], 0) << "outside the ring";

  // A quarter arc from +X to −Y.
  torus.SetStopAngle(90);
  frame.Clear();
  torus.Render(c.rci);
  // (1.8, −1.8) lies ≈ 2.55 from the axis inside the drawn quarter; the opposite quadrant stays
  // empty.
  EXPECT_NE(frame.At({1.8f, -1.8f, 0.8f})[0], 0);
  EXPECT_EQ(frame.At({-1.8f, 1.8f, 0.8f})[0], 0);
}
