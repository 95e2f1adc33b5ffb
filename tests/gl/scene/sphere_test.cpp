// The sphere: its strips and caps as emitted on the counting table (points
// on the unit sphere, normals, winding seen from outside), its limits, its
// ray test against the closed-form hit, and its pixels on llvmpipe.
#include <gtest/gtest.h>

#include <cmath>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/scene/sphere.h"
#include "tests/gl/scene/primitive_recording.h"
#include "tests/gl/scene/render_support.h"

using gl::T3DCapType;
using gl::T3DNormalDirection;
using gl::T3DSphere;
using scenetest::PrimitivesOf;
using scenetest::TPrimitive;

namespace {

// Recording starts at the current call count, so only the primitives of this BuildList are
// returned.
std::vector<TPrimitive> Emitted(scenetest::TCountingFrame& frame, T3DSphere& sphere) {
  gl::ContexteGlCore().vCurrentXGL->MapTexCoordToMain();
  const size_t from = frame.recorder.calls.size();
  sphere.BuildList(frame.rci);
  return PrimitivesOf(frame.recorder, from);
}

// This tolerance is used for positions, normals and texture coordinates on the unit sphere.
constexpr float Eps = 1e-5f;

}  // namespace

TEST(SceneSphere, DefaultSphereIsSixteenOutwardStripsOnTheUnitSphereScaledByTheRadius) {
  scenetest::TCountingFrame frame;
  T3DSphere sphere;
  gl::ContexteGlCore().vCurrentXGL->MapTexCoordToMain();
  const size_t from = frame.recorder.calls.size();
  const std::vector<TPrimitive> strips = Emitted(frame, sphere);
  const std::vector<std::string> texts = frame.recorder.TextsFrom(from);
  EXPECT_EQ(texts[0], "glPushAttrib(8)");
  EXPECT_EQ(texts[1], "glPushMatrix()");
  // The vertices are emitted on the unit sphere, and this scale by 0.5, the default radius, sizes
  // them.
  EXPECT_EQ(texts[2], "glScalef(0.5, 0.5, 0.5)");
  EXPECT_EQ(texts[texts.size() - 2], "glPopMatrix()");
  EXPECT_EQ(texts.back(), "glPopAttrib()");

  // With the default 16 stacks and 16 slices each strip has 2 × (16 + 1) = 34 vertices, the last
  // pair closing the band.
  ASSERT_EQ(strips.size(), 16u) << "no cap on a whole sphere";
  for (size_t j = 0; j < strips.size(); ++j) {
    ASSERT_EQ(strips[j].mode, GLenum(GL_TRIANGLE_STRIP));
    ASSERT_EQ(strips[j].vertices.size(), 34u);
    for (const scenetest::TEmittedVertex& v : strips[j].vertices) {
      EXPECT_NEAR(glm::length(v.position), 1, Eps);
      EXPECT_NEAR(glm::distance(v.normal, v.position), 0, Eps) << "the normal is the point";
    }
    // Band j runs from latitude 90 − 11.25 j down to 90 − 11.25 (j + 1).
    const float y1 = std::sin(glm::radians(90 - 11.25f * j)), y2 = std::sin(glm::radians(90 - 11.25f * (j + 1)));
    EXPECT_NEAR(strips[j].vertices[2].position.y, y1, Eps);
    EXPECT_NEAR(strips[j].vertices[3].position.y, y2, Eps);
    // Vertices 2 and 3 are the second pair, one slice along, so u = 1/16, and v runs from 1 at the
    // top pole down by 1/16 per band.
    EXPECT_NEAR(strips[j].vertices[2].tex.x, 1 / 16.0f, Eps);
    EXPECT_NEAR(strips[j].vertices[2].tex.y, 1 - j / 16.0f, Eps);
    EXPECT_NEAR(strips[j].vertices[3].tex.y, 1 - (j + 1) / 16.0f, Eps);
    // Longitude 0 is +Z, 90 is +X.
    EXPECT_NEAR(strips[j].vertices[8].position.z, 0, Eps);
    EXPECT_GE(strips[j].vertices[8].position.x, 0);
    for (const auto& t : scenetest::TrianglesOf(strips[j])) {
      const glm::vec3 n = scenetest::FaceNormal(t);
      // Triangles touching the pole collapse to zero area, and their normal cannot be judged.
      if (glm::length(n) < 1e-6f) continue;  // the pole's degenerate triangles
      const glm::vec3 centre = (t[0].position + t[1].position + t[2].position) / 3.0f;
      EXPECT_GT(glm::dot(n, centre), 0) << "counter-clockwise seen from outside";
    }
  }
}

TEST(SceneSphere, CapsOnTheCutLatitudes) {
  scenetest::TCountingFrame frame;
  // Cutting at ±45° puts the rim at height sin 45° ≈ 0.7071.
  const float h = std::sin(glm::radians(45.0f));
  struct TCase {
    T3DCapType type;
    T3DNormalDirection direction;
    bool top;
  };
  for (const TCase& k : {TCase{T3DCapType::ctFlat, T3DNormalDirection::ndOutside, true},
                         TCase{T3DCapType::ctCenter, T3DNormalDirection::ndOutside, true},
                         TCase{T3DCapType::ctFlat, T3DNormalDirection::ndInside, false},
                         TCase{T3DCapType::ctCenter, T3DNormalDirection::ndInside, false}}) {
    SCOPED_TRACE(std::string(k.top ? "top " : "bottom ") + (k.type == T3DCapType::ctFlat ? "flat" : "centre") +
                 (k.direction == T3DNormalDirection::ndInside ? " inside" : " outside"));
    T3DSphere sphere;
    sphere.SetNormalDirection(k.direction);
    if (k.top) {
      sphere.SetTop(45);
      sphere.SetTopCap(k.type);
    } else {
      sphere.SetBottom(-45);
      sphere.SetBottomCap(k.type);
    }
    const std::vector<TPrimitive> p = Emitted(frame, sphere);
    // There are 16 strips plus one fan; the top cap comes first and the bottom cap last.
    ASSERT_EQ(p.size(), 17u);
    const TPrimitive& fan = k.top ? p.front() : p.back();
    ASSERT_EQ(fan.mode, GLenum(GL_TRIANGLE_FAN));
    // A fan is the hub plus 17 rim points, the 17th closing the ring.
    ASSERT_EQ(fan.vertices.size(), 18u);
    const float y = k.top ? h : -h;
    // The hub's normal points up for an outward top cap and down for an outward bottom cap, and
    // inward normals flip it, so a bottom inward cap gives (−1)(−1) = +1.
    const float up = (k.top ? 1.0f : -1.0f) * (k.direction == T3DNormalDirection::ndInside ? -1.0f : 1.0f);
    // A flat cap's hub lies on the cut plane, and a centre cap's hub at the sphere's centre.
    EXPECT_NEAR(fan.vertices[0].position.y, k.type == T3DCapType::ctFlat ? y : 0, Eps);
    EXPECT_EQ(fan.vertices[0].normal, glm::vec3(0, up, 0));
    EXPECT_EQ(fan.vertices[0].tex, glm::vec2(0.5f, 0.5f));
    for (size_t i = 1; i < fan.vertices.size(); ++i) {
      const scenetest::TEmittedVertex& v = fan.vertices[i];
      EXPECT_NEAR(v.position.y, y, Eps);
      EXPECT_NEAR(glm::length(v.position), 1, Eps);
      if (k.type == T3DCapType::ctFlat) {
        EXPECT_EQ(v.normal, glm::vec3(0, up, 0));
      } else {
        // A centre cap's rim normals are perpendicular to the rim point's vector, while still
        // leaning the same way as the hub's normal.
        EXPECT_NEAR(glm::dot(v.normal, v.position), 0, Eps) << "perpendicular to the rim point";
        EXPECT_GT(v.normal.y * up, 0);
      }
    }
    // The top rim turns from +Z toward +X, the bottom one the other way.
    EXPECT_NEAR(fan.vertices[1].position.x, 0, Eps);
    // The top rim's second point lies toward +X and the bottom's toward −X, so the two fans wind
    // in opposite directions.
    EXPECT_GT(fan.vertices[2].position.x * (k.top ? 1 : -1), 0);
    // Outward caps are counter-clockwise seen from outside.
    if (k.direction == T3DNormalDirection::ndOutside) {
      for (const auto& t : scenetest::TrianglesOf(fan)) EXPECT_GT(scenetest::FaceNormal(t).y * up, 0);
    }
  }

  // At the poles there is nothing to cap.
  T3DSphere whole;
  whole.SetTopCap(T3DCapType::ctFlat);
  whole.SetBottomCap(T3DCapType::ctCenter);
  for (const TPrimitive& p : Emitted(frame, whole)) EXPECT_EQ(p.mode, GLenum(GL_TRIANGLE_STRIP));
}

TEST(SceneSphere, InwardNormalsAreNegatedAndTheWindingFlippedAroundTheDrawing) {
  scenetest::TCountingFrame frame;
  T3DSphere outward, inward;
  inward.SetNormalDirection(T3DNormalDirection::ndInside);
  const std::vector<TPrimitive> a = Emitted(frame, outward);
  const size_t from = frame.recorder.calls.size();
  const std::vector<TPrimitive> b = Emitted(frame, inward);
  ASSERT_EQ(a.size(), b.size());
  for (size_t j = 0; j < a.size(); ++j)
    for (size_t i = 0; i < a[j].vertices.size(); ++i) {
      EXPECT_EQ(b[j].vertices[i].position, a[j].vertices[i].position);
      EXPECT_EQ(b[j].vertices[i].normal, -a[j].vertices[i].normal);
    }
  const std::vector<std::string> texts = frame.recorder.TextsFrom(from);
  // The winding flips to clockwise just after the attribute push and back to counter-clockwise
  // before the matrix and attribute pops, leaving the state cache counter-clockwise.
  EXPECT_EQ(texts[1], "glFrontFace(" + std::to_string(GL_CW) + ")");
  EXPECT_EQ(texts[texts.size() - 3], "glFrontFace(" + std::to_string(GL_CCW) + ")");
  EXPECT_EQ(frame.rci.GLStates->FrontFace(), gl::T3DFaceWinding::fwCounterClockWise);
}

TEST(SceneSphere, LimitsAndCopies) {
  T3DSphere sphere;
  // Slices of 0 and stacks of −4 are clamped to the minimum of 1.
  sphere.SetSlices(0);
  sphere.SetStacks(-4);
  EXPECT_EQ(sphere.Slices(), 1);
  EXPECT_EQ(sphere.Stacks(), 1);
  sphere.SetStop(180);
  // A start beyond the stop of 180 fails the assertion and leaves the start at 0; likewise a stop
  // of 45 below the start of 90 leaves the stop at 180.
  EXPECT_THROW(sphere.SetStart(200), gl::EAssertionFailed);
  EXPECT_EQ(sphere.Start(), 0);
  sphere.SetStart(90);
  EXPECT_THROW(sphere.SetStop(45), gl::EAssertionFailed);
  EXPECT_EQ(sphere.Stop(), 180);

  // The dimensions use the absolute radius, 2, while Radius keeps −2.
  sphere.SetRadius(-2);
  const gl::TVector4f size = sphere.AxisAlignedDimensionsUnscaled();
  EXPECT_EQ(size.X, 2);
  EXPECT_EQ(size.Y, 2);
  EXPECT_EQ(size.Z, 2);
  EXPECT_EQ(size.W, 0);

  sphere.SetTopCap(T3DCapType::ctFlat);
  sphere.SetNormals(gl::T3DNormalSmoothing::nsFlat);
  T3DSphere copy;
  // Assign copies the radius, limits, slices and normal smoothing, but the cap type comes back as
  // ctNone.
  copy.Assign(&sphere);
  EXPECT_EQ(copy.Radius(), -2);
  EXPECT_EQ(copy.Start(), 90);
  EXPECT_EQ(copy.Stop(), 180);
  EXPECT_EQ(copy.Slices(), 1);
  EXPECT_EQ(copy.Normals(), gl::T3DNormalSmoothing::nsFlat);
  EXPECT_EQ(copy.TopCap(), T3DCapType::ctNone) << "the caps are not copied";
}

TEST(SceneSphere, RayCastMeetsTheClosedFormHit) {
  T3DSphere sphere;
  sphere.SetRadius(2);
  sphere.Position().SetPoint(1, 2, 3);
  // From distance 10 toward the centre: the hit at distance 8, the normal
  // of length 2 pointing back to the start.
  const gl::TVector4f start{1, 2, 13, 1}, toward{0, 0, -1, 0};
  gl::TVector4f point{}, normal{};
  ASSERT_TRUE(sphere.RayCastIntersect(start, toward, &point, &normal));
  EXPECT_NEAR(point.X, 1, Eps);
  EXPECT_NEAR(point.Y, 2, Eps);
  EXPECT_NEAR(point.Z, 5, Eps);
  // The normal is the hit minus the centre and is not normalised, so its length equals the radius
  // 2.
  EXPECT_NEAR(normal.Z, 2, Eps);
  EXPECT_NEAR(std::hypot(normal.X, normal.Y), 0, Eps);

  // An oblique ray, off-centre by 1.2: hit where the chord begins.
  const glm::vec3 s(-9, 3.2f, 3), d = glm::normalize(glm::vec3(1, 0, 0.1f));
  const glm::vec3 oc = s - glm::vec3(1, 2, 3);
  const float b = glm::dot(oc, d), c = glm::dot(oc, oc) - 4;
  const float t = -b - std::sqrt(b * b - c);
  const glm::vec3 expected = s + t * d;
  // The direction is passed at three times unit length, so the hit must not depend on how long the
  // direction is.
  ASSERT_TRUE(sphere.RayCastIntersect({s.x, s.y, s.z, 1}, {d.x * 3, d.y * 3, d.z * 3, 0}, &point, &normal));
  EXPECT_NEAR(point.X, expected.x, 1e-4);
  EXPECT_NEAR(point.Y, expected.y, 1e-4);
  EXPECT_NEAR(point.Z, expected.z, 1e-4);
  // The normal's Y is the hit's Y minus the centre's 2.
  EXPECT_NEAR(normal.Y, expected.y - 2, 1e-4);

  // The limits are ignored; a ray passing by misses.
  sphere.SetStop(10);
  EXPECT_TRUE(sphere.RayCastIntersect(start, toward));
  EXPECT_FALSE(sphere.RayCastIntersect({1, 4.5f, 13, 1}, toward));
}

TEST(SceneSphere, HalfSphereOnPixels) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  T3DSphere sphere;
  sphere.SetRadius(3);
  sphere.Material().FrontProperties().Diffuse().SetColor(1, 0, 0, 1);
  frame.Clear();
  sphere.Render(c.rci);
  // (0, 0, 3) is the front pole, and (2, 1.5, 0) lies 2.5 from the centre, within the radius 3.
  EXPECT_NE(frame.At({0, 0, 3})[0], 0);
  EXPECT_NE(frame.At({2, 1.5f, 0})[0], 0);
  // (2.9, 2.9, 0) lies about 4.1 from the centre.
  EXPECT_EQ(frame.At({2.9f, 2.9f, 0})[0], 0) << "outside the outline";

  // Longitudes 0 to 180: only the +X half.
  sphere.SetStop(180);
  frame.Clear();
  sphere.Render(c.rci);
  EXPECT_NE(frame.At({1.5f, 0.5f, 2.5f})[0], 0);
  EXPECT_EQ(frame.At({-1.5f, 0.5f, 2.5f})[0], 0);
}
