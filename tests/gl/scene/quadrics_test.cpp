// The disk, cone, cylinder and annulus: the quadric drawer against Mesa's GLU
// quadrics through feedback on llvmpipe, the objects' drawing calls on the
// counting table, their ray tests against closed-form hits, and a few
// pixels.
#include <gtest/gtest.h>

#include <GL/glu.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/scene/quadrics.h"
#include "tests/gl/scene/primitive_recording.h"
#include "tests/gl/scene/render_support.h"

using gl::T3DAnnulus;
using gl::T3DAnnulusPart;
using gl::T3DCone;
using gl::T3DConePart;
using gl::T3DCylinder;
using gl::T3DCylinderAlignment;
using gl::T3DCylinderPart;
using gl::T3DDisk;
using gl::T3DNormalDirection;
using gl::T3DQuadric;
using gl::TVector4f;

namespace {

// The feedback of a drawing (positions, colours and texture coordinates)
// with identity matrices.
std::vector<float> Feedback(testsupport::TCurrentContext& c, const std::function<void()>& draw) {
  gl::T3DExtensionsAndEntryPoints& g = c.GL();
  // The buffer holds 1 << 16 = 65536 floats. GL_3D_COLOR_TEXTURE records each vertex's window
  // position, RGBA colour and four texture coordinates, with tokens between primitives.
  std::vector<float> buffer(1 << 16);
  g.FeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
  g.RenderMode(GL_FEEDBACK);
  draw();
  // Returning to GL_RENDER gives the number of values written, or a negative count if the buffer
  // overflowed; the result is then empty.
  const GLint n = g.RenderMode(GL_RENDER);
  buffer.resize(n < 0 ? 0 : n);
  return buffer;
}

// One comparison case: the same call and arguments given to the drawer and to GLU, and whether
// both face inside.
struct TQuadricCase {
  std::string name;
  bool inside;
  std::function<void(const T3DQuadric&)> ours;
  std::function<void(GLUquadric*)> glu;
};

}  // namespace

TEST(SceneQuadrics, DrawerEmitsWhatGluEmits) {
  CONTEXT_OR_SKIP(c, 64, 64);
  gl::T3DExtensionsAndEntryPoints& g = c.GL();
  g.Viewport(0, 0, 64, 64);
  g.MatrixMode(GL_PROJECTION);
  g.LoadIdentity();
  g.MatrixMode(GL_MODELVIEW);
  g.LoadIdentity();
  // Culling is off so inside-facing polygons still reach the feedback. Lighting is off so both
  // drawings record the same current colour.
  g.Disable(GL_CULL_FACE);
  g.Disable(GL_LIGHTING);
  gl::ContexteGlCore().vCurrentXGL->MapTexCoordToMain();
  const std::vector<TQuadricCase> cases = {
      {"tube", false, [](const T3DQuadric& q) { q.Cylinder(0.5, 0.5, 0.9, 16, 4); },
       [](GLUquadric* q) { gluCylinder(q, 0.5, 0.5, 0.9, 16, 4); }},
      {"truncated cone inside", true, [](const T3DQuadric& q) { q.Cylinder(0.7, 0.2, 0.8, 7, 3); },
       [](GLUquadric* q) { gluCylinder(q, 0.7, 0.2, 0.8, 7, 3); }},
      {"cone", false, [](const T3DQuadric& q) { q.Cylinder(0.6, 0, 0.5, 9, 2); },
       [](GLUquadric* q) { gluCylinder(q, 0.6, 0, 0.5, 9, 2); }},
      {"full disk", false, [](const T3DQuadric& q) { q.Disk(0, 0.8, 16, 3); },
       [](GLUquadric* q) { gluDisk(q, 0, 0.8, 16, 3); }},
      {"ring inside", true, [](const T3DQuadric& q) { q.Disk(0.3, 0.8, 12, 2); },
       [](GLUquadric* q) { gluDisk(q, 0.3, 0.8, 12, 2); }},
      {"sector", false, [](const T3DQuadric& q) { q.PartialDisk(0.2, 0.9, 10, 3, 30, 120); },
       [](GLUquadric* q) { gluPartialDisk(q, 0.2, 0.9, 10, 3, 30, 120); }},
      {"sector backwards inside", true, [](const T3DQuadric& q) { q.PartialDisk(0, 0.9, 6, 2, 200, -90); },
       [](GLUquadric* q) { gluPartialDisk(q, 0, 0.9, 6, 2, 200, -90); }},
      {"nothing below two slices", false, [](const T3DQuadric& q) { q.Cylinder(0.5, 0.5, 1, 1, 4); },
       [](GLUquadric* q) { gluCylinder(q, 0.5, 0.5, 1, 1, 4); }},
  };
  GLUquadric* quadric = gluNewQuadric();
  // GLU texture coordinates are turned on to match the drawer's Texture flag, so both feedbacks
  // carry them.
  gluQuadricTexture(quadric, GL_TRUE);
  for (const TQuadricCase& k : cases) {
    SCOPED_TRACE(k.name);
    T3DQuadric ours;
    ours.Texture = true;
    // Each case gives both quadrics the same orientation before drawing.
    ours.Orientation = k.inside ? T3DNormalDirection::ndInside : T3DNormalDirection::ndOutside;
    gluQuadricOrientation(quadric, k.inside ? GLU_INSIDE : GLU_OUTSIDE);
    // Tilted, so that every vertex lands on a distinct window point.
    g.LoadIdentity();
    // The scale keeps every shape inside the clip cube, so nothing is clipped. The farthest point,
    // the tube's top rim at √(0.5² + 0.9²) ≈ 1.03 from the origin, lands at about 0.82.
    g.Rotatef(35, 1, 0.5f, 0);
    g.Scalef(0.8f, 0.8f, 0.8f);
    const std::vector<float> mine = Feedback(c, [&] { k.ours(ours); });
    const std::vector<float> theirs = Feedback(c, [&] { k.glu(quadric); });
    // Equal sizes mean the same number of tokens and vertices. The element loop then compares
    // tokens, positions, colours and texture coordinates alike, within 1e-3.
    ASSERT_EQ(mine.size(), theirs.size());
    // Every case except the one-slice cylinder must produce real output. That one is only checked
    // for agreeing with GLU, whatever either emits.
    if (k.name.rfind("nothing", 0) != 0) {
      EXPECT_GT(mine.size(), 100u);
    }
    for (size_t i = 0; i < mine.size(); ++i) ASSERT_NEAR(mine[i], theirs[i], 1e-3) << "at " << i;
  }
  gluDeleteQuadric(quadric);
}

TEST(SceneQuadrics, DrawerNormals) {
  testsupport::TCountingGL counting;
  T3DQuadric q;
  // Each call of the lambda returns only the primitives recorded by that one drawing.
  auto normals = [&](const std::function<void()>& draw) {
    const size_t from = counting.recorder.calls.size();
    draw();
    return scenetest::PrimitivesOf(counting.recorder, from);
  };
  // Smooth normals of a cone of base radius 1 and height 2: (2 sin, 2 cos, 1) / √5,
  // negated inside.
  for (bool inside : {false, true}) {
    q.Orientation = inside ? T3DNormalDirection::ndInside : T3DNormalDirection::ndOutside;
    const float side = inside ? -1.0f : 1.0f;
    // The cone has base radius 1, top radius 0 and height 2, with 8 slices and 1 stack.
    for (const scenetest::TPrimitive& p : normals([&] { q.Cylinder(1, 0, 2, 8, 1); }))
      for (const scenetest::TEmittedVertex& v : p.vertices) {
        // atan2(x, y) measures the angle from +Y toward +X. At the vertex (0, 1, 0) the angle is 0
        // and the expected normal is (0, 2, 1)/√5 ≈ (0, 0.894, 0.447).
        const float a = std::atan2(v.position.x, v.position.y);
        // At the apex x and y are both 0, so the angle gives no direction and the vertex is
        // skipped.
        if (glm::length(glm::vec2(v.position)) < 1e-6f) continue;  // the apex
        EXPECT_NEAR(v.normal.x, side * 2 * std::sin(a) / std::sqrt(5.0f), 1e-5);
        EXPECT_NEAR(v.normal.y, side * 2 * std::cos(a) / std::sqrt(5.0f), 1e-5);
        EXPECT_NEAR(v.normal.z, side / std::sqrt(5.0f), 1e-5);
      }
    // Every disk vertex carries the plain axis normal, +Z outside and −Z inside.
    for (const scenetest::TPrimitive& p : normals([&] { q.Disk(0, 1, 8, 2); }))
      for (const scenetest::TEmittedVertex& v : p.vertices) EXPECT_EQ(v.normal, glm::vec3(0, 0, side));
  }
  // Without normals none is sent.
  q.Normals = gl::T3DNormalSmoothing::nsNone;
  // Every call recorded by these two drawings is checked.
  const size_t from = counting.recorder.calls.size();
  q.Cylinder(1, 1, 1, 8, 2);
  q.Disk(0, 1, 8, 2);
  for (size_t i = from; i < counting.recorder.calls.size(); ++i)
    EXPECT_NE(counting.recorder.calls[i].entry, GL_ENTRY_INDEX(Normal3f));
}

TEST(SceneQuadrics, CylinderStandsOnYAsItsAlignmentSays) {
  scenetest::TCountingFrame frame;
  struct TCase {
    T3DCylinderAlignment alignment;
    // The glTranslatef text each alignment must produce along the quadric's own axis.
    std::string translation;
  };
  for (const TCase& k : {TCase{T3DCylinderAlignment::caCenter, "glTranslatef(0, 0, -0.5)"},
                         TCase{T3DCylinderAlignment::caBottom, "glTranslatef(0, 0, 0)"},
                         TCase{T3DCylinderAlignment::caTop, "glTranslatef(0, 0, -1)"}}) {
    SCOPED_TRACE(k.translation);
    T3DCylinder cylinder;
    cylinder.SetAlignment(k.alignment);
    const size_t from = frame.recorder.calls.size();
    cylinder.BuildList(frame.rci);
    const std::vector<std::string> texts = frame.recorder.TextsFrom(from);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "glPushMatrix()");
    // Rotating −90° about X carries the quadric's +Z axis onto +Y, so the cylinder stands on Y.
    EXPECT_EQ(texts[1], "glRotatef(-90, 1, 0, 0)");
    // With the height of 1, centre alignment shifts by half the height, top alignment by all of
    // it, and bottom alignment not at all.
    EXPECT_EQ(texts[2], k.translation);
    EXPECT_EQ(texts.back(), "glPopMatrix()");
    // 4 stacks of 16 slices, the top disk, then the bottom disk facing down.
    const std::vector<scenetest::TPrimitive> p = scenetest::PrimitivesOf(frame.recorder, from);
    // Six primitives: four stacks, then the top fan, then the bottom.
    ASSERT_EQ(p.size(), 6u);
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(p[j].mode, GLenum(GL_QUAD_STRIP));
      // 16 slices give 17 positions around, the first repeated at the end. A quad strip takes two
      // vertices per position, so 17 × 2 = 34.
      EXPECT_EQ(p[j].vertices.size(), 34u);
      // Stack j starts at height j × 0.25 in the quadric's frame, on the radius 0.5 wall.
      EXPECT_NEAR(p[j].vertices[0].position.z, j * 0.25f, 1e-6);
      EXPECT_NEAR(glm::length(glm::vec2(p[j].vertices[0].position)), 0.5f, 1e-6);
    }
    EXPECT_EQ(p[4].mode, GLenum(GL_TRIANGLE_FAN));
    EXPECT_EQ(p[4].vertices[0].normal, glm::vec3(0, 0, 1));
    EXPECT_EQ(p[5].vertices[0].normal, glm::vec3(0, 0, -1));
  }
  const std::vector<std::string> top = [&] {
    T3DCylinder cylinder;
    cylinder.SetParts({T3DCylinderPart::cyTop});
    // With only the top part, the disk is drawn after a translation by the height, 1.
    return frame.CallsOf(cylinder);
  }();
  EXPECT_NE(std::find(top.begin(), top.end(), "glTranslatef(0, 0, 1)"), top.end()) << "the top disk at the height";
}

TEST(SceneQuadrics, SettersCopiesAndExtents) {
  T3DCylinder cylinder;
  cylinder.SetLoops(0);
  // SetLoops(0) leaves the value at 1.
  EXPECT_EQ(cylinder.Loops(), 1) << "below 1 is ignored";
  cylinder.SetLoops(3);
  EXPECT_EQ(cylinder.Loops(), 3);
  cylinder.SetTopRadius(-2);
  cylinder.SetHeight(3);
  cylinder.SetAlignment(T3DCylinderAlignment::caTop);
  cylinder.SetParts({T3DCylinderPart::cySides});
  // The dimensions are half-extents. X and Z take 2, the magnitude of the −2 top radius, and Y is
  // half the height 3, which is 1.5, whatever the alignment.
  TVector4f size = cylinder.AxisAlignedDimensionsUnscaled();
  EXPECT_EQ(size.X, 2);
  EXPECT_EQ(size.Y, 1.5f);
  EXPECT_EQ(size.Z, 2);
  T3DCylinder copy;
  copy.Assign(&cylinder);
  EXPECT_EQ(copy.TopRadius(), -2);
  EXPECT_EQ(copy.Height(), 3);
  EXPECT_EQ(copy.Loops(), 3);
  EXPECT_EQ(copy.Parts(), gl::T3DCylinderParts{T3DCylinderPart::cySides});
  EXPECT_EQ(copy.Alignment(), T3DCylinderAlignment::caCenter) << "the alignment is not copied";

  T3DCone cone;
  cone.SetBottomRadius(-1.5f);
  // A negative bottom radius counts by its magnitude, 1.5. Y is half the height of 1.
  size = cone.AxisAlignedDimensionsUnscaled();
  EXPECT_EQ(size.X, 1.5f);
  EXPECT_EQ(size.Y, 0.5f);
  // A cone reports an effective top radius of 0.
  EXPECT_EQ(cone.EffectiveTopRadius(), 0);

  T3DDisk disk;
  disk.SetOuterRadius(-3);
  disk.SetSweepAngle(45);
  // The flat disk has zero depth. Its box spans the whole outer radius 3 even with only a 45°
  // sweep.
  size = disk.AxisAlignedDimensionsUnscaled();
  EXPECT_EQ(size.X, 3);
  EXPECT_EQ(size.Y, 3);
  EXPECT_EQ(size.Z, 0);
  T3DDisk diskCopy;
  diskCopy.Assign(&disk);
  EXPECT_EQ(diskCopy.OuterRadius(), -3);
  EXPECT_EQ(diskCopy.SweepAngle(), 45);

  T3DAnnulus annulus;
  annulus.SetBottomInnerRadius(0.1f);
  annulus.SetTopRadius(0.9f);
  T3DAnnulus annulusCopy;
  annulusCopy.Assign(&annulus);
  // The copy carries the inner radius, and its X extent comes from the copied top radius 0.9.
  EXPECT_EQ(annulusCopy.BottomInnerRadius(), 0.1f);
  EXPECT_EQ(annulusCopy.AxisAlignedDimensionsUnscaled().X, 0.9f);
}

TEST(SceneQuadrics, AlignBetweenTwoPoints) {
  T3DCylinder cylinder;
  cylinder.SetAlignment(T3DCylinderAlignment::caTop);
  // From (0, 0, 0) to (0, 0, 4), the height becomes the distance 4 and the alignment returns to
  // centre. The up axis follows +Z, and the position is the midpoint (0, 0, 2).
  cylinder.Align(gl::TVector3f{0, 0, 0}, gl::TVector3f{0, 0, 4});
  EXPECT_FLOAT_EQ(cylinder.Height(), 4);
  EXPECT_EQ(cylinder.Alignment(), T3DCylinderAlignment::caCenter);
  const TVector4f up = cylinder.AbsoluteUp(), at = cylinder.AbsolutePosition();
  EXPECT_NEAR(up.Z, 1, 1e-5);
  EXPECT_NEAR(at.X, 0, 1e-5);
  EXPECT_NEAR(at.Y, 0, 1e-5);
  EXPECT_NEAR(at.Z, 2, 1e-5);

  // Under a moved parent, between two objects: the ends are absolute.
  gl::T3DBaseSceneObject parent, a, b;
  parent.Position().SetPoint(5, 0, 0);
  auto* child = new T3DCylinder;
  parent.AddChild(child);
  a.Position().SetPoint(1, 1, 1);
  b.Position().SetPoint(1, 4, 5);
  // a and b are 5 apart, from differences of 0, 3 and 4. The child's absolute centre is their
  // midpoint (1, 2.5, 3), even though its parent sits at x = 5.
  child->Align(&a, &b);
  EXPECT_FLOAT_EQ(child->Height(), 5);
  const TVector4f centre = child->AbsolutePosition();
  EXPECT_NEAR(centre.X, 1, 1e-5);
  EXPECT_NEAR(centre.Y, 2.5f, 1e-5);
  EXPECT_NEAR(centre.Z, 3, 1e-5);
}

namespace {

// One ray with its expected outcome. The point and normal are in absolute space and are read only
// when hit is true.
struct TRayCase {
  std::string name;
  glm::vec3 start, vector;
  bool hit;
  glm::vec3 point{0}, normal{0};
};

void CheckRays(gl::T3DBaseSceneObject& object, const std::vector<TRayCase>& cases) {
  for (const TRayCase& k : cases) {
    SCOPED_TRACE(k.name);
    TVector4f point{}, normal{};
    // The start is passed as a point (w = 1) and the direction as a vector (w = 0).
    const bool hit = object.RayCastIntersect({k.start.x, k.start.y, k.start.z, 1},
                                             {k.vector.x, k.vector.y, k.vector.z, 0}, &point, &normal);
    ASSERT_EQ(hit, k.hit);
    if (!hit) continue;
    EXPECT_NEAR(glm::distance(glm::vec3(point.X, point.Y, point.Z), k.point), 0, 1e-4);
    // The normal is compared as returned, not normalised. The cylinder's expected side normal
    // (−0.5, 0, 0) is as long as the radius, so its length is checked too.
    EXPECT_NEAR(glm::distance(glm::vec3(normal.X, normal.Y, normal.Z), k.normal), 0, 1e-4);
  }
}

}  // namespace

TEST(SceneQuadrics, CylinderRayCasts) {
  T3DCylinder cylinder;
  // The unchanged cylinder has radius 0.5 and spans y from −0.5 to 0.5. A ray at height 0.7
  // therefore passes above it, and one at x = 0.6 passes beside it.
  CheckRays(cylinder, {
                          {"down the axis", {0, 5, 0}, {0, -1, 0}, true, {0, 0.5f, 0}, {0, 1, 0}},
                          {"up the axis", {0.2f, -5, 0}, {0, 1, 0}, true, {0.2f, -0.5f, 0}, {0, -1, 0}},
                          {"across", {-5, 0.2f, 0}, {1, 0, 0}, true, {-0.5f, 0.2f, 0}, {-0.5f, 0, 0}},
                          {"above", {-5, 0.7f, 0}, {1, 0, 0}, false},
                          {"beside", {0.6f, 5, 0}, {0, -1, 0}, false},
                          {"away", {0, 5, 0}, {0, 1, 0}, false},
                      });
  cylinder.SetAlignment(T3DCylinderAlignment::caBottom);
  // Bottom alignment lifts the top from 0.5 to 1.
  CheckRays(cylinder, {{"down onto the raised top", {0, 5, 0}, {0, -1, 0}, true, {0, 1, 0}, {0, 1, 0}}});
  cylinder.SetAlignment(T3DCylinderAlignment::caCenter);
  // With the sides alone, a ray down the axis meets neither cap. A ray from the centre reaches the
  // wall at radius 0.5 with its outward normal.
  cylinder.SetParts({T3DCylinderPart::cySides});
  CheckRays(cylinder, {{"through the open top", {0, 5, 0}, {0, -1, 0}, false},
                       {"inside out", {0, 0, 0}, {0, 0, 1}, true, {0, 0, 0.5f}, {0, 0, 0.5f}}});

  // A truncated cylinder: radius 1 at the bottom, 0.5 at the top.  At height
  // y the wall is at 1 − 0.5 (y + 0.5); its normal leans up by the slope.
  T3DCylinder truncated;
  truncated.SetBottomRadius(1);
  truncated.SetTopRadius(0.5f);
  // At y = −0.4 the wall is at r = 1 − 0.5 × 0.1 = 0.95. The hit is (−0.95, −0.4, 0) and the
  // normal (−0.95, 0.475, 0).
  const float y = -0.4f, r = 1 - 0.5f * (y + 0.5f);
  CheckRays(truncated, {
                           {"low across", {-5, y, 0}, {1, 0, 0}, true, {-r, y, 0}, {-r, 0.5f * r, 0}},
                           {"up through the wide bottom", {0.8f, -5, 0}, {0, 1, 0}, true, {0.8f, -0.5f, 0},
                            {0, -1, 0}},
                       });

  // Moved and turned: the hit and normal come back in absolute space.
  T3DCylinder placed;
  placed.Position().SetPoint(10, 0, 0);
  placed.Scale().SetVector(2, 2, 2);
  // At x = 10 with scale 2, the top sits at y = 1, and the returned normal grows with the scale to
  // (0, 2, 0).
  CheckRays(placed, {{"down onto the scaled top", {10, 5, 0}, {0, -1, 0}, true, {10, 1, 0}, {0, 2, 0}}});
}

TEST(SceneQuadrics, ConeRayCasts) {
  T3DCone cone;
  // Radius 0.5 − 0.5 (y + 0.5) at height y; unit normal ∝ (x, 0.5 r, z).
  const glm::vec3 side = glm::normalize(glm::vec3(-0.25f, 0.125f, 0));
  // At x = 0.1, r = |0.5 − 0.5 (y + 0.5)| is met at y = 0.7 and at y = 0.3. The first lies above
  // the apex at 0.5 and is passed over, so the hit is at 0.3; a ray at height 0.6 is above the
  // apex and misses.
  CheckRays(cone, {
                      {"across the middle", {-5, 0, 0}, {1, 0, 0}, true, {-0.25f, 0, 0}, side},
                      {"up into the base", {0.2f, -5, 0}, {0, 1, 0}, true, {0.2f, -0.5f, 0}, {0, -1, 0}},
                      // Passing the mirrored nappe above the apex first.
                      {"down past the apex", {0.1f, 5, 0}, {0, -1, 0}, true, {0.1f, 0.3f, 0},
                       glm::normalize(glm::vec3(0.1f, 0.05f, 0))},
                      {"above the apex", {-5, 0.6f, 0}, {1, 0, 0}, false},
                  });
  // With the base open, the upward ray at x = 0.1 goes on to the same wall point at y = 0.3 with
  // its outward normal.
  cone.SetParts({T3DConePart::coSides});
  CheckRays(cone, {{"up through the open base", {0.1f, -5, 0}, {0, 1, 0}, true, {0.1f, 0.3f, 0},
                    glm::normalize(glm::vec3(0.1f, 0.05f, 0))}});
}

TEST(SceneQuadrics, AnnulusRayCasts) {
  T3DAnnulus annulus;
  // The hits imply an inner wall at 0.3 and an outer one at 0.5. x = 0.1 falls through the hole, z
  // = 0.4 hits the ring, and the inner wall's normal (−0.3, 0, 0) points toward the axis.
  CheckRays(annulus, {
                         {"down onto the ring", {0.4f, 5, 0}, {0, -1, 0}, true, {0.4f, 0.5f, 0}, {0, 1, 0}},
                         {"down the hole", {0.1f, 5, 0}, {0, -1, 0}, false},
                         {"up onto the ring", {0, -5, 0.4f}, {0, 1, 0}, true, {0, -0.5f, 0.4f}, {0, -1, 0}},
                         {"across", {-5, 0, 0}, {1, 0, 0}, true, {-0.5f, 0, 0}, {-0.5f, 0, 0}},
                         {"from the hole", {0, 0, 0}, {1, 0, 0}, true, {0.3f, 0, 0}, {-0.3f, 0, 0}},
                     });
  annulus.SetParts({T3DAnnulusPart::anOuterSides});
  // Without the inner wall, the ray from the hole goes on to the outer wall at 0.5.
  CheckRays(annulus, {{"from the hole without inner wall", {0, 0, 0}, {1, 0, 0}, true, {0.5f, 0, 0},
                       {0.5f, 0, 0}}});
}

TEST(SceneQuadrics, DiskRayCasts) {
  T3DDisk disk;
  disk.SetInnerRadius(0.1f);
  // (0.05, 0) falls inside the inner radius 0.1. (0.4, 0.4), about 0.57 from the centre, is
  // outside, while (0.2, 0.2), about 0.28, is on the ring. The normal stays +Z when hit from
  // behind, and a ray parallel to the disk in the plane z = 1 misses.
  CheckRays(disk, {
                      {"onto the ring", {0.2f, 0.2f, 5}, {0, 0, -1}, true, {0.2f, 0.2f, 0}, {0, 0, 1}},
                      {"through the hole", {0.05f, 0, 5}, {0, 0, -1}, false},
                      {"outside", {0.4f, 0.4f, 5}, {0, 0, -1}, false},
                      {"from behind", {0.2f, 0.2f, -5}, {0, 0, 1}, true, {0.2f, 0.2f, 0}, {0, 0, 1}},
                      {"parallel", {0, 0, 1}, {1, 0, 0}, false},
                  });
  // Angles run from +Y toward +X. A 90° sweep from 0 covers (0.2, 0.2) at 45° but not (−0.2, 0.2)
  // at 315°.
  disk.SetSweepAngle(90);
  CheckRays(disk, {{"inside the quarter", {0.2f, 0.2f, 5}, {0, 0, -1}, true, {0.2f, 0.2f, 0}, {0, 0, 1}},
                   {"outside the quarter", {-0.2f, 0.2f, 5}, {0, 0, -1}, false}});
  disk.SetStartAngle(300);
  // From 300 a 90° sweep runs to 390, that is, through 0 to 30. So 315° is inside and 45° beyond
  // the end.
  CheckRays(disk, {{"across 0", {-0.2f, 0.2f, 5}, {0, 0, -1}, true, {-0.2f, 0.2f, 0}, {0, 0, 1}},
                   {"beyond the end", {0.2f, 0.2f, 5}, {0, 0, -1}, false}});
  // A negative start is the same sector as its positive turn.
  disk.SetStartAngle(-60);
  // −60 + 360 = 300, so the outcomes match those for a start of 300.
  CheckRays(disk, {{"across 0 from a negative start", {-0.2f, 0.2f, 5}, {0, 0, -1}, true, {-0.2f, 0.2f, 0},
                    {0, 0, 1}},
                   {"beyond the end from a negative start", {0.2f, 0.2f, 5}, {0, 0, -1}, false}});
  disk.SetSweepAngle(0);
  // With a zero sweep no point lies inside the sector.
  CheckRays(disk, {{"nothing without sweep", {-0.2f, 0.2f, 5}, {0, 0, -1}, false}});
}

TEST(SceneQuadrics, CylinderAndDiskOnPixels) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  T3DCylinder cylinder;
  cylinder.SetBottomRadius(2);
  cylinder.SetTopRadius(2);
  cylinder.SetHeight(4);
  cylinder.Material().FrontProperties().Diffuse().SetColor(1, 0, 0, 1);
  frame.Clear();
  cylinder.Render(c.rci);
  // With radius 2 and height 4, centred, the wall spans y from −2 to 2 and passes through z = 2 at
  // x = 0. So (0, ±1.5, 2) lie on it, while (0, 2.6, 2) is above it and (2.4, 0, 0) beyond the
  // radius; index 0 is the red channel.
  EXPECT_NE(frame.At({0, 1.5f, 2})[0], 0);
  EXPECT_NE(frame.At({0, -1.5f, 2})[0], 0);
  EXPECT_EQ(frame.At({0, 2.6f, 2})[0], 0);
  EXPECT_EQ(frame.At({2.4f, 0, 0})[0], 0);
  cylinder.SetAlignment(T3DCylinderAlignment::caBottom);
  frame.Clear();
  cylinder.Render(c.rci);
  // Bottom alignment moves the span to y from 0 to 4, so 3.5 is painted and −1 is not.
  EXPECT_NE(frame.At({0, 3.5f, 2})[0], 0);
  EXPECT_EQ(frame.At({0, -1, 2})[0], 0);

  // A quarter disk from +Y toward +X.
  T3DDisk disk;
  disk.SetOuterRadius(3);
  disk.SetSweepAngle(90);
  disk.Material().FrontProperties().Diffuse().SetColor(0, 1, 0, 1);
  frame.Clear();
  disk.Render(c.rci);
  // (1, 1) lies at 45°, within the quarter and the radius 3, while (−1, 1) and (1, −1) lie outside
  // it. Index 1 is the green channel.
  EXPECT_NE(frame.At({1, 1, 0})[1], 0);
  EXPECT_EQ(frame.At({-1, 1, 0})[1], 0);
  EXPECT_EQ(frame.At({1, -1, 0})[1], 0);
}
