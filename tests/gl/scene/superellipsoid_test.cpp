// The superellipsoid: with both exponents 1 it is the sphere; exponents move
// every sine and cosine to its signed power; even integer exponents are
// moved off once, without compiling the list again; ray tests ignore them.
#include <gtest/gtest.h>

#include <cmath>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/scene/superellipsoid.h"
#include "tests/gl/scene/primitive_recording.h"
#include "tests/gl/scene/render_support.h"

using gl::T3DCapType;
using gl::T3DSphere;
using gl::T3DSuperellipsoid;
using scenetest::TPrimitive;

namespace {

// Returns only the primitives this one build emits, because the frame's recorder also holds the
// calls of every earlier build in the same test.
std::vector<TPrimitive> Emitted(scenetest::TCountingFrame& frame, gl::T3DBaseSceneObject& object) {
  // Texture coordinates are routed to the main unit before the list is built, so the build already
  // sees that routing.
  gl::ContexteGlCore().vCurrentXGL->MapTexCoordToMain();
  // Calls before this index belong to earlier objects drawn on the same frame.
  const size_t from = frame.recorder.calls.size();
  object.BuildList(frame.rci);
  return scenetest::PrimitivesOf(frame.recorder, from);
}

}  // namespace

// Both shapes get the same settings, and the superellipsoid with its default exponents is checked
// against the sphere with no caps and then with centre caps.
TEST(SceneSuperellipsoid, WithExponentsOneItIsTheSphereScaledByItsRadius) {
  scenetest::TCountingFrame frame;
  for (T3DCapType cap : {T3DCapType::ctNone, T3DCapType::ctCenter}) {
    T3DSphere sphere;
    T3DSuperellipsoid shape;
    // Setting both shapes through the sphere pointer makes sure they receive exactly the same
    // setter calls.
    for (T3DSphere* s : {&sphere, static_cast<T3DSphere*>(&shape)}) {
      s->SetRadius(2);
      s->SetTop(60);
      s->SetBottom(-30);
      s->SetStop(270);
      s->SetTopCap(cap);
      s->SetBottomCap(cap);
      s->SetSlices(7);
    }
    const std::vector<TPrimitive> a = Emitted(frame, sphere);
    const size_t from = frame.recorder.calls.size();
    const std::vector<TPrimitive> b = Emitted(frame, shape);
    // The superellipsoid's first recorded call must be glBegin with the mode of its first
    // primitive, so nothing is pushed before it.
    EXPECT_EQ(frame.recorder.calls[from].Text(), "glBegin(" + std::to_string(b[0].mode) + ")")
        << "no attribute nor matrix pushed";
    ASSERT_EQ(a.size(), b.size());
    for (size_t j = 0; j < a.size(); ++j) {
      ASSERT_EQ(a[j].vertices.size(), b[j].vertices.size());
      for (size_t i = 0; i < a[j].vertices.size(); ++i) {
        // Sphere vertices compare at unit radius, so each superellipsoid position must equal twice
        // the sphere's: a sphere vertex at latitude 60 has y ≈ 0.866, and here it is ≈ 1.732.
        EXPECT_NEAR(glm::distance(b[j].vertices[i].position, 2.0f * a[j].vertices[i].position), 0, 1e-5);
        EXPECT_NEAR(glm::distance(b[j].vertices[i].normal, a[j].vertices[i].normal), 0, 1e-5);
        EXPECT_NEAR(glm::distance(b[j].vertices[i].tex, a[j].vertices[i].tex), 0, 1e-5);
      }
    }
  }
}

TEST(SceneSuperellipsoid, SignedPowersAndEvenExponents) {
  scenetest::TCountingFrame frame;
  struct TCase {
    float v, h, storedV, storedH;
  };
  // The even exponents 2 and 4 are read back moved off by 1e-6, 2 upwards and 4 downwards, while
  // 3, 1 and the fractional ones read back unchanged.
  for (const TCase& k : {TCase{2, 4, 2.000001f, 3.999999f}, TCase{3, 1, 3, 1}, TCase{0.5f, 2.5f, 0.5f, 2.5f}}) {
    SCOPED_TRACE(std::to_string(k.v) + " " + std::to_string(k.h));
    T3DSuperellipsoid shape;
    shape.SetRadius(1);
    shape.SetVCurve(k.v);
    shape.SetHCurve(k.h);
    const std::vector<TPrimitive> strips = Emitted(frame, shape);
    // The stored exponents are read after the build.
    EXPECT_FLOAT_EQ(shape.VCurve(), k.storedV);
    EXPECT_FLOAT_EQ(shape.HCurve(), k.storedH);
    for (const TPrimitive& p : strips)
      for (const scenetest::TEmittedVertex& vx : p.vertices) {
        // Back to latitude and longitude through the signs kept.
        const double sinPhi = std::copysign(std::pow(std::fabs(vx.position.y), 1 / k.v), vx.position.y);
        // Clamped at zero so that rounding just past |sinφ| = 1 cannot take the square root of a
        // negative number.
        const double cosPhi = std::sqrt(std::max(0.0, 1 - sinPhi * sinPhi));
        const double c = std::pow(cosPhi, k.v);
        // Near the poles c tends to zero, and dividing by it below would blow up the rounding
        // error.
        if (c < 1e-3) continue;  // the poles
        // x and z are c times the signed h-th powers of sinθ and cosθ, so dividing by c and
        // raising to 1/h recovers them; their squares must then sum to 1.
        const double sinTheta = std::copysign(std::pow(std::fabs(vx.position.x / c), 1 / k.h), vx.position.x);
        const double cosTheta = std::copysign(std::pow(std::fabs(vx.position.z / c), 1 / k.h), vx.position.z);
        EXPECT_NEAR(sinTheta * sinTheta + cosTheta * cosTheta, 1, 1e-3) << "a point of the shape";
        // At radius 1 the emitted normal is expected to be bit-for-bit the position, not merely
        // close to it.
        EXPECT_EQ(vx.normal, vx.position) << "the normal is the point at radius 1";
      }
    // Negative latitudes keep their sign: the lowest band is below.
    EXPECT_LT(strips.back().vertices[1].position.y, -0.99f);
    EXPECT_GT(strips.front().vertices[0].position.y, 0.99f);
  }
}

// Setting the exponent to 2 before three draws must give one compiled list and one move; a later
// radius change recompiles without moving the exponent a second time.
TEST(SceneSuperellipsoid, TheExponentMoveDoesNotCompileTheListAgain) {
  scenetest::TCountingFrame frame;
  T3DSuperellipsoid shape;
  shape.SetVCurve(2);
  frame.CallsOf(shape);
  frame.CallsOf(shape);
  frame.CallsOf(shape);
  // Three draws with no change compile the list only once.
  EXPECT_EQ(frame.recorder.Count(GL_ENTRY_INDEX(NewList)), 1);
  EXPECT_FLOAT_EQ(shape.VCurve(), 2.000001f) << "moved once";
  shape.SetRadius(3);
  frame.CallsOf(shape);
  EXPECT_EQ(frame.recorder.Count(GL_ENTRY_INDEX(NewList)), 2);
  EXPECT_FLOAT_EQ(shape.VCurve(), 2.000001f) << "not moved again";
}

TEST(SceneSuperellipsoid, RayCastIgnoresTheExponentsAndCopyLeavesThem) {
  T3DSuperellipsoid shape;
  shape.SetRadius(2);
  shape.SetVCurve(0.2f);
  shape.SetHCurve(5);
  gl::TVector4f point{}, normal{};
  // A ray from z = 10 along −Z meets the radius-2 sphere at z = 2, as if exponents 0.2 and 5 were
  // both 1.
  ASSERT_TRUE(shape.RayCastIntersect({0, 0, 10, 1}, {0, 0, -1, 0}, &point, &normal));
  EXPECT_NEAR(point.Z, 2, 1e-5);
  // The normal has the length of the radius, 2, and is not normalised.
  EXPECT_NEAR(normal.Z, 2, 1e-5);
  EXPECT_EQ(shape.AxisAlignedDimensionsUnscaled().Y, 2);

  shape.SetTopCap(T3DCapType::ctFlat);
  T3DSuperellipsoid copy;
  // Assign carries the radius over, but the copy keeps exponents of 1 and no top cap.
  copy.Assign(&shape);
  EXPECT_EQ(copy.Radius(), 2);
  EXPECT_EQ(copy.VCurve(), 1);
  EXPECT_EQ(copy.HCurve(), 1);
  EXPECT_EQ(copy.TopCap(), T3DCapType::ctNone);
}

TEST(SceneSuperellipsoid, BoxLikeShapeOnPixels) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  // Small exponents square the outline: the corner region a sphere leaves
  // empty is covered.
  T3DSuperellipsoid shape;
  shape.SetRadius(3);
  shape.SetSlices(32);
  shape.SetStacks(32);
  shape.Material().FrontProperties().Diffuse().SetColor(1, 0, 0, 1);
  // The corner lies at distance ≈ 3.54 from the centre, outside a sphere of radius 3 but inside
  // the near-cube that exponents of 0.2 give.
  const glm::vec3 corner(2.5f, 2.5f, 0);
  frame.Clear();
  shape.Render(c.rci);
  // A red channel of 0 means the background shows through.
  EXPECT_EQ(frame.At(corner)[0], 0);
  shape.SetVCurve(0.2f);
  shape.SetHCurve(0.2f);
  frame.Clear();
  shape.Render(c.rci);
  EXPECT_NE(frame.At(corner)[0], 0);
}
