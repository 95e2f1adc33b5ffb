// The cube: its faces on the counting table (order, normals, both
// directions, shader attributes only with a program), its extent and rays
// as tables, and on llvmpipe the pixels it covers against an independent
// ray-box test of each pixel's ray.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "gl/core/multitexture_coordinator.h"
#include "gl/scene/cube.h"
#include "tests/gl/scene/render_support.h"

using gl::T3DCube;
using gl::T3DCubePart;
using gl::T3DCubeParts;
using gl::T3DNormalDirection;
using gl::TVector4f;
using scenetest::TCountingFrame;

namespace {

// Keeps the calls whose text starts with one of the prefixes followed by "(", so "glNormal3f" does
// not match a longer name such as "glNormal3fv". The outer loop runs over calls, so the output
// keeps the recorded order, not the order of the prefixes.
std::vector<std::string> OfEntries(const std::vector<std::string>& calls, const std::vector<std::string>& prefixes) {
  std::vector<std::string> out;
  for (const std::string& c : calls)
    for (const std::string& p : prefixes)
      if (c.rfind(p + "(", 0) == 0) out.push_back(c);
  return out;
}

// Each call marks the recorder's current size before building, so repeated builds on the same
// frame return only their own calls.
std::vector<std::string> BuildCalls(TCountingFrame& f, T3DCube& cube) {
  gl::ContexteGlCore().vCurrentXGL->MapTexCoordToMain();
  const size_t from = f.recorder.calls.size();
  cube.BuildList(f.rci);
  return f.recorder.TextsFrom(from);
}

}  // namespace

// The default cube is one GL_QUADS block holding six faces. Each face has one normal, then a
// texture coordinate before each of its four corners.
TEST(Cube, FacesOnTheCountingTable) {
  TCountingFrame f;
  T3DCube cube;
  const std::vector<std::string> calls = BuildCalls(f, cube);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "glBegin(7)") << "one GL_QUADS";
  EXPECT_EQ(calls.back(), "glEnd()");
  // Each face emits a single normal, so the six normals give the face order.
  EXPECT_EQ(OfEntries(calls, {"glNormal3f"}),
            (std::vector<std::string>{"glNormal3f(0, 0, 1)", "glNormal3f(0, 0, -1)", "glNormal3f(-1, 0, 0)",
                                      "glNormal3f(1, 0, 0)", "glNormal3f(0, 1, 0)", "glNormal3f(0, -1, 0)"}))
      << "front, back, left, right, top, bottom";
  std::vector<std::string> vertices = OfEntries(calls, {"glVertex3f"});
  // 6 faces × 4 corners = 24.
  ASSERT_EQ(vertices.size(), 24u);
  EXPECT_EQ(OfEntries(calls, {"glTexCoord2f"}).size(), 24u) << "a texture coordinate before each corner";
  EXPECT_EQ(std::vector<std::string>(vertices.begin(), vertices.begin() + 4),
            (std::vector<std::string>{"glVertex3f(0.5, 0.5, 0.5)", "glVertex3f(-0.5, 0.5, 0.5)",
                                      "glVertex3f(-0.5, -0.5, 0.5)", "glVertex3f(0.5, -0.5, 0.5)"}));
  // Every corner of the box, three times (one per face meeting there).
  std::sort(vertices.begin(), vertices.end());
  // Expected multiset: each of the 8 corners three times, 24 strings. Both lists are sorted so the
  // comparison ignores the order.
  std::vector<std::string> corners;
  for (float x : {-0.5f, 0.5f})
    for (float y : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) {
        // Turns a coordinate's sign into the text the recorder prints, "-0.5" or "0.5".
        auto t = [](float v) { return v < 0 ? std::string("-0.5") : std::string("0.5"); };
        for (int k = 0; k < 3; ++k) corners.push_back("glVertex3f(" + t(x) + ", " + t(y) + ", " + t(z) + ")");
      }
  std::sort(corners.begin(), corners.end());
  EXPECT_EQ(vertices, corners);
  EXPECT_TRUE(OfEntries(calls, {"glGetAttribLocation", "glVertexAttrib3f"}).empty()) << "no program, no attribute";

  // Facing in: corners 2 and 4 change places, coordinates stay by slot.
  cube.SetNormalDirection(T3DNormalDirection::ndInside);
  const std::vector<std::string> inside = BuildCalls(f, cube);
  // begin() + 1 skips glBegin. The next nine calls are the front face: the normal flipped to −z,
  // then corners in the order (0.5,0.5), (0.5,−0.5), (−0.5,−0.5), (−0.5,0.5) against the outward
  // (0.5,0.5), (−0.5,0.5), (−0.5,−0.5), (0.5,−0.5).
  EXPECT_EQ(std::vector<std::string>(inside.begin() + 1, inside.begin() + 10),
            (std::vector<std::string>{"glNormal3f(0, 0, -1)", "glTexCoord2f(1, 1)", "glVertex3f(0.5, 0.5, 0.5)",
                                      "glTexCoord2f(0, 1)", "glVertex3f(0.5, -0.5, 0.5)", "glTexCoord2f(0, 0)",
                                      "glVertex3f(-0.5, -0.5, 0.5)", "glTexCoord2f(1, 0)",
                                      "glVertex3f(-0.5, 0.5, 0.5)"}));

  cube.SetNormalDirection(T3DNormalDirection::ndOutside);
  // Only the top face is built, and height 4 puts it at y = 4 / 2 = 2 while width and depth keep
  // ±0.5.
  cube.SetParts({T3DCubePart::cpTop});
  cube.SetCubeHeight(4);
  const std::vector<std::string> top = BuildCalls(f, cube);
  EXPECT_EQ(OfEntries(top, {"glNormal3f", "glVertex3f"}),
            (std::vector<std::string>{"glNormal3f(0, 1, 0)", "glVertex3f(-0.5, 2, -0.5)", "glVertex3f(-0.5, 2, 0.5)",
                                      "glVertex3f(0.5, 2, 0.5)", "glVertex3f(0.5, 2, -0.5)"}));
}

TEST(Cube, TangentAndBinormalOnlyForACurrentProgram) {
  TCountingFrame f;
  T3DCube cube;
  cube.SetParts({T3DCubePart::cpFront, T3DCubePart::cpBack});
  gl::ContexteGlCore().vCurrentGL->ARB_shader_objects = true;
  std::vector<std::string> calls = BuildCalls(f, cube);
  EXPECT_TRUE(OfEntries(calls, {"glGetAttribLocation", "glVertexAttrib3f"}).empty()) << "program 0";

  f.rci.GLStates->SetCurrentProgram(5);
  // The stubbed lookup returns location 3 for "Tangent" and −1 for any other name, so a binormal
  // attribute is absent.
  f.recorder.answers[GL_ENTRY_INDEX(GetAttribLocation)] = [](const testsupport::TGLCall& call) -> int64_t {
    return std::string(static_cast<const char*>(call.args[1].pointer)) == "Tangent" ? 3 : -1;
  };
  calls = BuildCalls(f, cube);
  // Each face's tangent follows its normal: (1, 0, 0) for the front and (−1, 0, 0) for the back.
  // Nothing is sent for the −1 location.
  EXPECT_EQ(OfEntries(calls, {"glVertexAttrib3f", "glNormal3f"}),
            (std::vector<std::string>{"glNormal3f(0, 0, 1)", "glVertexAttrib3f(3, 1, 0, 0)", "glNormal3f(0, 0, -1)",
                                      "glVertexAttrib3f(3, -1, 0, 0)"}))
      << "the tangent to its location, no binormal where the program has none";
  EXPECT_EQ(OfEntries(calls, {"glGetAttribLocation"}).size(), 2u);
}

TEST(Cube, ExtentAndRays) {
  T3DCube cube;
  cube.SetCubeWidth(2);
  cube.SetCubeHeight(4);
  cube.SetCubeDepth(6);
  const TVector4f d = cube.AxisAlignedDimensionsUnscaled();
  // The unscaled dimensions are half the sizes, 2, 4, 6 → 1, 2, 3, with W 0.
  EXPECT_EQ((std::vector<float>{d.X, d.Y, d.Z, d.W}), (std::vector<float>{1, 2, 3, 0}));

  T3DCube unit;
  struct TRay {
    TVector4f start, vector;
    bool hit;
    TVector4f point, normal;
    const char* what;
  };
  // Each row gives the expected hit, point and normal. The 0.00005 and 0.0002 rows show that a ray
  // passing just outside an edge still counts as a hit at the first distance and as a miss at the
  // second.
  const TRay rays[] = {
      {{0, 0, 10, 1}, {0, 0, -1, 0}, true, {0, 0, 0.5f, 1}, {0, 0, 1, 0}, "down onto the front face"},
      {{0, 0, 10, 1}, {0, 0, -7, 0}, true, {0, 0, 0.5f, 1}, {0, 0, 1, 0}, "any length of vector"},
      {{-10, 0.2f, 0.1f, 1}, {1, 0, 0, 0}, true, {-0.5f, 0.2f, 0.1f, 1}, {-1, 0, 0, 0}, "onto the left face"},
      {{0.50005f, 0, 10, 1}, {0, 0, -1, 0}, true, {0.50005f, 0, 0.5f, 1}, {0, 0, 1, 0}, "0.00005 outside an edge"},
      {{0.5002f, 0, 10, 1}, {0, 0, -1, 0}, false, {}, {}, "0.0002 outside an edge"},
      {{0, 0, 0, 1}, {0, 0, 1, 0}, false, {}, {}, "leaving from inside"},
      {{0, 0, 10, 1}, {0, 0, 1, 0}, false, {}, {}, "the cube behind the start"},
  };
  for (const TRay& r : rays) {
    // The sentinel 7s show that a miss leaves the out-arguments unwritten.
    TVector4f point{7, 7, 7, 7}, normal{7, 7, 7, 7};
    EXPECT_EQ(unit.RayCastIntersect(r.start, r.vector, &point, &normal), r.hit) << r.what;
    if (!r.hit) {
      EXPECT_EQ(point.X, 7) << r.what << ": untouched";
      EXPECT_EQ(normal.X, 7) << r.what << ": untouched";
      continue;
    }
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(point[k], r.point[k], 1e-5f) << r.what << " point " << k;
      EXPECT_NEAR(normal[k], r.normal[k], 1e-5f) << r.what << " normal " << k;
    }
  }
  // Moved, scaled and turned: the ray in the cube's frame, the answers back
  // in absolute space.
  T3DCube moved;
  moved.Position().SetPoint(5, 0, 0);
  moved.Scale().SetVector(2, 2, 2);
  moved.Turn(90);
  TVector4f point, normal;
  // The ray down x 5 meets the top face at local z 0.5, which the scale of 2 puts at absolute z 1.
  // The normal's z of 2 is the unit local normal scaled by 2, not renormalised.
  ASSERT_TRUE(moved.RayCastIntersect({5, 0, 10, 1}, {0, 0, -1, 0}, &point, &normal));
  EXPECT_NEAR(point.X, 5, 1e-5f);
  EXPECT_NEAR(point.Z, 1, 1e-5f);
  EXPECT_NEAR(normal.Z, 2, 1e-5f) << "the local normal taken through the scale";
  EXPECT_TRUE(unit.RayCastIntersect({0, 0, 10, 1}, {0, 0, -1, 0})) << "no out-arguments";

  T3DCube copy;
  // Assign copies the depth, 6, and a later change to the copy leaves the source at 6.
  copy.Assign(&cube);
  EXPECT_EQ(copy.CubeDepth(), 6);
  copy.SetCubeDepth(1);
  EXPECT_EQ(cube.CubeDepth(), 6) << "the copy is independent";
}

// The positions OpenGL itself receives, captured in feedback mode with
// identity matrices: six quads spanning −0.5 to 0.5, the front one first.
TEST(Cube, PositionsByFeedbackCapture) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  // With identity projection and view, window coordinates map straight back to object coordinates.
  c.transformation.SetProjectionMatrix(gl::IdentityMatrix);
  c.transformation.SetViewMatrix(gl::IdentityMatrix);
  T3DCube cube;
  std::vector<GLfloat> buffer(1024);
  // GL_3D feedback writes x, y, z per vertex into the 1024 floats. In GL_FEEDBACK mode nothing is
  // rasterised, and RenderMode(GL_RENDER) returns how many floats were written.
  c.GL().FeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
  c.GL().RenderMode(GL_FEEDBACK);
  cube.Render(c.rci);
  const int n = c.GL().RenderMode(GL_RENDER);
  ASSERT_GT(n, 0);
  const float W = scenetest::TFrame::W, H = scenetest::TFrame::H;
  std::vector<std::vector<std::array<float, 3>>> polygons;
  // Each record is a token, a vertex count and then count × 3 floats. Only polygon records are
  // accepted.
  for (int i = 0; i < n;) {
    const GLenum token = GLenum(buffer[size_t(i++)]);
    ASSERT_EQ(token, GLenum(GL_POLYGON_TOKEN));
    const int count = int(buffer[size_t(i++)]);
    auto& polygon = polygons.emplace_back();
    for (int k = 0; k < count; ++k, i += 3) {
      // Window coordinates back to the object's (identity matrices).
      polygon.push_back({2 * buffer[size_t(i)] / W - 1, 2 * buffer[size_t(i + 1)] / H - 1,
                         2 * buffer[size_t(i + 2)] - 1});
    }
  }
  // Each quad may come back as one polygon of four or two triangles.
  size_t corners = 0;
  for (const auto& polygon : polygons)
    for (const auto& p : polygon) {
      ++corners;
      for (float v : p) EXPECT_NEAR(std::fabs(v), 0.5f, 1e-3f);
    }
  // Six quads give 24 corners; twelve triangles give 36.
  EXPECT_TRUE(corners == 24 || corners == 36) << corners;
  ASSERT_FALSE(polygons.empty());
  for (const auto& p : polygons.front()) EXPECT_NEAR(p[2], 0.5f, 1e-3f) << "the front face first";
}

// The cube seen from a corner: a pixel is covered exactly when its ray,
// taken back through glm, crosses the box (slab test), pixels whose
// neighbours disagree (the outline) excepted.
TEST(Cube, CoversThePixelsTheProjectionPredicts) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  frame.LookAt({2.5f, 2, 3}, {0, 0, 0});
  T3DCube cube;
  // Without lighting the faces come out as exactly the diffuse red, so ExpectCoverage can match on
  // colour.
  cube.Material().SetMaterialOptions({gl::T3DMaterialOption::moNoLighting});
  cube.Material().FrontProperties().Diffuse().SetColor(1, 0, 0, 1);
  frame.Clear();
  cube.Render(c.rci);
  const int W = scenetest::TFrame::W, H = scenetest::TFrame::H;
  std::vector<unsigned char> pixels(size_t(W) * H * 4);
  c.GL().ReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Unprojects the pixel centre at depth 0 and depth 1 to a world segment a + t·d with t in [0,
  // 1], then clips t against each axis slab [−0.5, 0.5]. A hit means the clipped interval is not
  // empty.
  auto hits = [&](int x, int y) {
    const glm::vec4 viewport(0, 0, W, H);
    const glm::vec3 a = glm::unProject(glm::vec3(x + 0.5f, y + 0.5f, 0), frame.view, frame.projection, viewport);
    const glm::vec3 b = glm::unProject(glm::vec3(x + 0.5f, y + 0.5f, 1), frame.view, frame.projection, viewport);
    const glm::vec3 d = b - a;
    float t0 = 0, t1 = 1;
    for (int k = 0; k < 3; ++k) {
      // When the ray is parallel to this slab, it is either always inside it or it misses the box.
      if (std::fabs(d[k]) < 1e-12f) {
        if (std::fabs(a[k]) > 0.5f) return false;
        continue;
      }
      // Example: a.x −2, d.x 4 gives ta 0.375 and tb 0.625. The swap orders entry and exit when d
      // is negative.
      float ta = (-0.5f - a[k]) / d[k], tb = (0.5f - a[k]) / d[k];
      if (ta > tb) std::swap(ta, tb);
      t0 = std::max(t0, ta);
      t1 = std::min(t1, tb);
    }
    return t0 <= t1;
  };
  const scenetest::TCoverage r = scenetest::ExpectCoverage(pixels, hits, {255, 0, 0});
  // Requiring over 100 covered and over 100 uncovered checked pixels keeps the comparison from
  // passing on an empty or fully covered frame.
  EXPECT_GT(r.covered, 100);
  EXPECT_GT(r.checked - r.covered, 100);
}
