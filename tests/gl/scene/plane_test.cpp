// The plane: what OpenGL receives (feedback capture of the default quad),
// texture ranges and the tile grid on the counting table, its setters'
// bounds, rays from both sides, the screen rectangle through a projection,
// the signed distance and the silhouette.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "gl/core/multitexture_coordinator.h"
#include "gl/scene/plane.h"
#include "gl/scene/silhouette.h"
#include "tests/gl/scene/render_support.h"

using gl::T3DPlane;
using gl::T3DPlaneStyle;
using gl::T3DPlaneStyles;
using gl::TVector4f;
using scenetest::TCountingFrame;

namespace {

// Keeps, in recorded order, each call text that starts with one of the prefixes followed by "(",
// so "glVertex2f" does not also pick up "glVertex2fv" calls; a text matching two listed prefixes
// would be kept twice.
std::vector<std::string> OfEntries(const std::vector<std::string>& calls, const std::vector<std::string>& prefixes) {
  std::vector<std::string> out;
  for (const std::string& c : calls)
    for (const std::string& p : prefixes)
      if (c.rfind(p + "(", 0) == 0) out.push_back(c);
  return out;
}

// What one BuildList sent: the call texts, the (s, t) pairs in order, and the count of vertex
// calls of both forms, glVertex2f for the single quad and glVertex3fv for the grid.
struct TDrawn {
  std::vector<std::string> calls;
  std::vector<std::array<float, 2>> tex;  // each glTexCoord2f's (s, t)
  int vertices = 0;
};

// Reads only what this build adds: the counting frame is reused across cases, so the recorder
// still holds every earlier call.
TDrawn Draw(TCountingFrame& f, T3DPlane& plane) {
  gl::ContexteGlCore().vCurrentXGL->MapTexCoordToMain();
  const size_t from = f.recorder.calls.size();
  plane.BuildList(f.rci);
  TDrawn d;
  d.calls = f.recorder.TextsFrom(from);
  for (size_t i = from; i < f.recorder.calls.size(); ++i) {
    const testsupport::TGLCall& c = f.recorder.calls[i];
    // Only glTexCoord2f is gathered, so the ranges below cover the coordinates this recording
    // captured.
    if (c.entry == GL_ENTRY_INDEX(TexCoord2f)) d.tex.push_back({float(c.args[0].real), float(c.args[1].real)});
    // The comparison adds 1 for each vertex call of either form and 0 otherwise.
    d.vertices += c.entry == GL_ENTRY_INDEX(Vertex2f) || c.entry == GL_ENTRY_INDEX(Vertex3fv);
  }
  return d;
}

// Starts from inverted extremes, so a build that sends no coordinate leaves {1e9, -1e9, 1e9,
// -1e9}, which the "no tile" case expects.
std::array<float, 4> Range(const TDrawn& d) {
  std::array<float, 4> r{1e9f, -1e9f, 1e9f, -1e9f};
  for (const auto& st : d.tex) {
    r[0] = std::min(r[0], st[0]);
    r[1] = std::max(r[1], st[0]);
    r[2] = std::min(r[2], st[1]);
    r[3] = std::max(r[3], st[1]);
  }
  return r;
}

}  // namespace

// With identity matrices, window coordinates give back the object's.
TEST(Plane, DefaultQuadByFeedbackCapture) {
  // Skips the test when no context of the frame's size can be made.
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  // With identity projection and view, window x maps back to object x by 2x / W - 1, which the
  // loop below applies.
  c.transformation.SetProjectionMatrix(gl::IdentityMatrix);
  c.transformation.SetViewMatrix(gl::IdentityMatrix);
  T3DPlane plane;
  gl::ContexteGlCore().vCurrentXGL->MapTexCoordToMain();
  std::vector<GLfloat> buffer(512);
  // GL_3D_COLOR_TEXTURE gives 11 floats per vertex (3 position, 4 colour, 4 texture), so s sits at
  // offset 7 and t at 8.
  c.GL().FeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
  c.GL().RenderMode(GL_FEEDBACK);
  plane.Render(c.rci);
  // Switching back to GL_RENDER returns how many floats feedback wrote.
  const int n = c.GL().RenderMode(GL_RENDER);
  ASSERT_GT(n, 0);
  const float W = scenetest::TFrame::W, H = scenetest::TFrame::H;
  std::vector<std::array<float, 4>> vertices;  // x, y, s, t
  int triangles = 0;
  // Each entry is a polygon token, a vertex count, then that many 11-float vertices.
  for (int i = 0; i < n;) {
    ASSERT_EQ(GLenum(buffer[size_t(i++)]), GLenum(GL_POLYGON_TOKEN));
    const int count = int(buffer[size_t(i++)]);
    EXPECT_EQ(count, 3);
    ++triangles;
    for (int k = 0; k < count; ++k, i += 11)
      vertices.push_back({2 * buffer[size_t(i)] / W - 1, 2 * buffer[size_t(i + 1)] / H - 1, buffer[size_t(i + 7)],
                          buffer[size_t(i + 8)]});
  }
  EXPECT_EQ(triangles, 2);
  for (const auto& v : vertices) {
    // The default plane is 1 × 1 about the origin, so each corner lies at ±0.5; e.g. x = 0.5 must
    // come with s = 1.
    EXPECT_NEAR(std::fabs(v[0]), 0.5f, 1e-3f);
    EXPECT_NEAR(std::fabs(v[1]), 0.5f, 1e-3f);
    EXPECT_NEAR(v[2], v[0] + 0.5f, 1e-3f) << "s from 0 on the left to 1 on the right";
    EXPECT_NEAR(v[3], v[1] + 0.5f, 1e-3f) << "t from 0 at the bottom to 1 at the top";
  }
}

TEST(Plane, TextureRangesAndTheTileGrid) {
  TCountingFrame f;
  T3DPlane plane;
  TDrawn d = Draw(f, plane);
  // The default plane sends one +Z normal, one glBegin and six glVertex2f calls: two triangles
  // over the corners ±0.5, with (-0.5, -0.5) and (0.5, 0.5) each used twice.
  EXPECT_EQ(OfEntries(d.calls, {"glNormal3fv", "glBegin", "glVertex2f"}),
            (std::vector<std::string>{"glNormal3fv([0, 0, 1])", "glBegin(4)", "glVertex2f(0.5, 0.5)",
                                      "glVertex2f(-0.5, 0.5)", "glVertex2f(-0.5, -0.5)", "glVertex2f(-0.5, -0.5)",
                                      "glVertex2f(0.5, -0.5)", "glVertex2f(0.5, 0.5)"}));

  // range is the min and max of s and t over the build; vertices counts vertex calls; meshPoints
  // is the cached grid size after the build.
  struct TCase {
    T3DPlaneStyles style;
    uint32_t xTiles, yTiles;
    float xScope, xOffset, yOffset;
    std::array<float, 4> range;  // s0, s1, t0, t1
    int vertices, meshPoints;
    const char* what;
  };
  const T3DPlaneStyles quadTiled{T3DPlaneStyle::psSingleQuad, T3DPlaneStyle::psTileTexture};
  // Traced: 3 tiles of scope 0.5 from offset 0.25 give s 0.25..1.75; untiled keeps s 0..0.5
  // whatever the tiles and offset; a 3 × 2 grid draws 6 cells of 6 vertices (36) over 4 × 3 = 12
  // mesh points; zero x tiles draw nothing and leave Range's start values.
  const TCase cases[] = {
      {quadTiled, 3, 1, 0.5f, 0.25f, 0, {0.25f, 1.75f, 0, 1}, 6, 0, "tiled quad with offset"},
      {quadTiled, 2, 4, 1, 0, -1, {0, 2, -1, 3}, 6, 0, "tiled quad, negative offset"},
      {{T3DPlaneStyle::psSingleQuad}, 3, 2, 0.5f, 0.25f, 0.5f, {0, 0.5f, 0, 1}, 6, 0, "untiled: the scopes only"},
      {{T3DPlaneStyle::psTileTexture}, 2, 1, 1, 0, 0, {0, 2, 0, 1}, 12, 6, "grid of 2 x 1 cells"},
      {{T3DPlaneStyle::psTileTexture}, 3, 2, 0.5f, 0.25f, 0, {0, 1.5f, 0, 2}, 36, 12, "grid: offsets left out"},
      {{}, 2, 2, 1, 0, 0, {0, 1, 0, 1}, 24, 9, "grid, untiled texture"},
      {{T3DPlaneStyle::psTileTexture}, 0, 2, 1, 0, 0, {1e9f, -1e9f, 1e9f, -1e9f}, 0, 0, "no tile: nothing"},
  };
  // A new plane per case, so no cached grid carries over from the previous case.
  for (const TCase& k : cases) {
    T3DPlane p;
    p.SetStyle(k.style);
    p.SetXTiles(k.xTiles);
    p.SetYTiles(k.yTiles);
    p.SetXScope(k.xScope);
    p.SetXOffset(k.xOffset);
    p.SetYOffset(k.yOffset);
    d = Draw(f, p);
    EXPECT_EQ(Range(d), k.range) << k.what;
    EXPECT_EQ(d.vertices, k.vertices) << k.what;
    EXPECT_EQ(d.tex.size(), size_t(k.vertices)) << k.what << ": a coordinate before each vertex";
    EXPECT_EQ(p.MeshPointCount(), k.meshPoints) << k.what;
  }

  // The grid of 2 x 1 cells, forgotten and built again on a change.
  T3DPlane grid;
  // Without psSingleQuad the plane draws a grid, made at the first build: 2 × 1 cells give 3 × 2 =
  // 6 mesh points.
  grid.SetStyle({T3DPlaneStyle::psTileTexture});
  grid.SetXTiles(2);
  Draw(f, grid);
  ASSERT_EQ(grid.MeshPointCount(), 6);
  // Changing the width drops the cached grid until the next build.
  grid.SetWidth(4);
  EXPECT_EQ(grid.MeshPointCount(), 0) << "Width forgets the grid";
  d = Draw(f, grid);
  // Width 4 splits x at -2, 0 and 2; the default height keeps y at ±0.5; each cell gives two
  // triangles: (x0,y0), (x1,y0), (x0,y1), then (x1,y1), (x0,y1), (x1,y0).
  EXPECT_EQ(OfEntries(d.calls, {"glVertex3fv"}),
            (std::vector<std::string>{"glVertex3fv([-2, -0.5, 0])", "glVertex3fv([0, -0.5, 0])",
                                      "glVertex3fv([-2, 0.5, 0])", "glVertex3fv([0, 0.5, 0])",
                                      "glVertex3fv([-2, 0.5, 0])", "glVertex3fv([0, -0.5, 0])",
                                      "glVertex3fv([0, -0.5, 0])", "glVertex3fv([2, -0.5, 0])",
                                      "glVertex3fv([0, 0.5, 0])", "glVertex3fv([2, 0.5, 0])",
                                      "glVertex3fv([0, 0.5, 0])", "glVertex3fv([2, -0.5, 0])"}));
  // A style change also drops the grid.
  grid.SetStyle({T3DPlaneStyle::psTileTexture, T3DPlaneStyle::psSingleQuad});
  EXPECT_EQ(grid.MeshPointCount(), 0) << "Style forgets the grid";
  // An empty style still takes the grid path, so the offset change builds 6 points again.
  grid.SetStyle({});
  grid.SetXOffset(0.5f);
  Draw(f, grid);
  EXPECT_EQ(grid.MeshPointCount(), 6);
  T3DPlane copy;
  // Assign carries width, tile counts, offset and style bits.
  copy.Assign(&grid);
  EXPECT_EQ(copy.Width(), 4);
  EXPECT_EQ(copy.XTiles(), 2u);
  EXPECT_EQ(copy.XOffset(), 0.5f);
  EXPECT_EQ(copy.Style().Bits_(), grid.Style().Bits_());
}

TEST(Plane, ScopesAttributesAndSilhouette) {
  struct TCase {
    float value, stored;
  };
  // Scopes are stored clamped to at most 1 (3 and 1.0001 become 1); -1 and 0.25 are kept as given.
  for (const TCase& k : {TCase{3, 1}, TCase{-1, -1}, TCase{0.25f, 0.25f}, TCase{1.0001f, 1}}) {
    T3DPlane p;
    p.SetXScope(k.value);
    p.SetYScope(k.value);
    EXPECT_EQ(p.XScope(), k.stored) << k.value;
    EXPECT_EQ(p.YScope(), k.stored) << k.value;
  }

  // Tangent and binormal only to a current program's attributes.
  TCountingFrame f;
  T3DPlane plane;
  // With the shader-object flag forced on, only the current program decides whether attributes are
  // sent.
  gl::ContexteGlCore().vCurrentGL->ARB_shader_objects = true;
  EXPECT_TRUE(OfEntries(Draw(f, plane).calls, {"glGetAttribLocation", "glVertexAttrib3fv"}).empty()) << "program 0";
  f.rci.GLStates->SetCurrentProgram(5);
  // The driver answer gives Tangent location 0, Binormal 4 and anything else -1.
  f.recorder.answers[GL_ENTRY_INDEX(GetAttribLocation)] = [](const testsupport::TGLCall& call) -> int64_t {
    const std::string name = static_cast<const char*>(call.args[1].pointer);
    return name == "Tangent" ? 0 : name == "Binormal" ? 4 : -1;
  };
  // Tangent +X and binormal +Y go to their locations; location 0 is used like any other.
  EXPECT_EQ(OfEntries(Draw(f, plane).calls, {"glVertexAttrib3fv"}),
            (std::vector<std::string>{"glVertexAttrib3fv(0, [1, 0, 0])", "glVertexAttrib3fv(4, [0, 1, 0])"}))
      << "location 0 is a location";

  plane.SetWidth(4);
  plane.SetHeight(2);
  for (bool capping : {false, true}) {
    gl::T3DSilhouetteParameters params;
    params.CappingRequired = capping;
    // Width 4 and height 2 give corners at x ±2 and y ±1 with w 1; the edges close the loop
    // 0-1-2-3-0, and capping adds the two triangles 0,1,2 and 2,3,0.
    const std::unique_ptr<gl::T3DSilhouette> s = plane.GenerateSilhouette(params);
    std::vector<std::array<float, 4>> vertices;
    for (const TVector4f& v : s->Vertices) vertices.push_back({v.X, v.Y, v.Z, v.W});
    EXPECT_EQ(vertices, (std::vector<std::array<float, 4>>{{2, 1, 0, 1}, {2, -1, 0, 1}, {-2, -1, 0, 1}, {-2, 1, 0, 1}}));
    EXPECT_EQ(s->Indices, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0}));
    EXPECT_EQ(s->CapIndices, (capping ? std::vector<int>{0, 1, 2, 2, 3, 0} : std::vector<int>{})) << capping;
  }
}

TEST(Plane, RaysDistanceAndScreenRect) {
  T3DPlane plane;
  struct TRay {
    TVector4f start, vector;
    bool hit;
    TVector4f point, normal;
    const char* what;
  };
  // Rays in plane-local terms, shifted by 0.5 below; the slanted ray meets z = 0 at t = 2, point
  // (0.25 + 0.25, 0.5, 0), the corner of the 1 × 1 rectangle, which counts as a hit, while x = 0.6
  // lies outside; the normal faces the side the ray comes from.
  const TRay rays[] = {
      {{0, 0, 5, 1}, {0, 0, -1, 0}, true, {0, 0, 0, 1}, {0, 0, 1, 0}, "from +Z along -Z"},
      {{0, 0, -5, 1}, {0, 0, 1, 0}, true, {0, 0, 0, 1}, {0, 0, -1, 0}, "from -Z along +Z"},
      {{0.25f, 0, 2, 1}, {0.125f, 0.25f, -1, 0}, true, {0.5f, 0.5f, 0, 1}, {0, 0, 1, 0}, "slanted, to the corner"},
      {{0, 0, 5, 1}, {1, 0, 0, 0}, false, {}, {}, "parallel"},
      {{0, 0, 0, 1}, {1, 0, 0, 0}, false, {}, {}, "parallel, in the plane"},
      {{0, 0, 5, 1}, {0, 0, 1, 0}, false, {}, {}, "pointing away"},
      {{0.6f, 0, 5, 1}, {0, 0, -1, 0}, false, {}, {}, "beside the rectangle"},
  };
  plane.Position().SetPoint(0.5f, 0.5f, 0);
  for (const TRay& r : rays) {
    // Filled with 7s, they are only compared when the ray hits.
    TVector4f point{7, 7, 7, 7}, normal{7, 7, 7, 7};
    // The plane sits at (0.5, 0.5, 0), so each start moves by that much in x and y.
    const TVector4f start{r.start.X + 0.5f, r.start.Y + 0.5f, r.start.Z, 1};
    EXPECT_EQ(plane.RayCastIntersect(start, r.vector, &point, &normal), r.hit) << r.what;
    if (!r.hit) continue;
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(point[k], r.point[k] + (k < 2 ? 0.5f : 0), 1e-5f) << r.what << " point " << k;
      EXPECT_NEAR(normal[k], r.normal[k], 1e-5f) << r.what << " normal " << k;
    }
  }

  // A plane stood up facing +X: its direction is the normal.
  T3DPlane standing;
  standing.Position().SetPoint(3, 0, 0);
  // Setting the direction stands the rectangle up in the plane x = 3, with +X as its normal.
  standing.Direction().SetVector(1, 0, 0);
  TVector4f point, normal;
  ASSERT_TRUE(standing.RayCastIntersect({10, 0.1f, 0, 1}, {-1, 0, 0, 0}, &point, &normal));
  EXPECT_NEAR(point.X, 3, 1e-5f);
  EXPECT_NEAR(point.Y, 0.1f, 1e-5f);
  EXPECT_NEAR(normal.X, 1, 1e-5f);
  // The distance is signed along the normal and ignores y and z: x = 5 gives 2, x = 1 gives -2.
  EXPECT_NEAR(standing.PointDistance({5, 9, -4, 1}), 2, 1e-5f);
  EXPECT_NEAR(standing.PointDistance({1, 0, 0, 1}), -2, 1e-5f) << "signed";

  // Through glm's projection of a camera, the corners made absolute by
  // glm too.
  EXPECT_EQ(plane.ScreenRect({}).Right, 0) << "no conversion: the empty rectangle";
  // Width 3 puts the local corners at x ±1.5; the x scale of 2 doubles that before the move to (1,
  // 0.5, -2).
  T3DPlane p;
  p.Position().SetPoint(1, 0.5f, -2);
  p.Scale().SetVector(2, 1, 1);
  p.SetWidth(3);
  const glm::mat4 view = glm::lookAt(glm::vec3(2, 3, 9), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
  const glm::mat4 projection = glm::perspective(glm::radians(50.0f), 800.0f / 600.0f, 1.0f, 100.0f);
  const glm::vec4 viewport(0, 0, 800, 600);
  auto project = [&](const glm::vec3& v) { return glm::project(v, view, projection, viewport); };
  // Translate then scale, as in glm, so each corner is scaled before it is moved; the same
  // transform the plane is built with.
  const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), glm::vec3(1, 0.5f, -2)), glm::vec3(2, 1, 1));
  // Inverted extremes, widened by each projected corner.
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const glm::vec2 corner : {glm::vec2(-1.5f, -0.5f), glm::vec2(1.5f, -0.5f), glm::vec2(1.5f, 0.5f),
                                 glm::vec2(-1.5f, 0.5f)}) {
    const glm::vec3 w = project(glm::vec3(model * glm::vec4(corner, 0, 1)));
    lo = glm::min(lo, glm::vec2(w));
    hi = glm::max(hi, glm::vec2(w));
  }
  // The callback projects each absolute point exactly as glm did above, so the rectangle must
  // equal the rounded min and max.
  const gl::TRect r = p.ScreenRect([&](const gl::TVector3f& v) {
    const glm::vec3 w = project({v.X, v.Y, v.Z});
    return gl::TVector3f{w.x, w.y, w.z};
  });
  // Left and Top take the minima and Right and Bottom the maxima.
  EXPECT_EQ((std::array<int, 4>{r.Left, r.Top, r.Right, r.Bottom}),
            (std::array<int, 4>{int(std::lround(lo.x)), int(std::lround(lo.y)), int(std::lround(hi.x)),
                                int(std::lround(hi.y))}));
  // Halves round to even.
  T3DPlane half;
  half.SetWidth(0.5f);
  half.SetHeight(1.5f);
  // Width 0.5 and height 1.5 times 10 give x ±2.5 and y ±7.5, expected as ±2 and ±8 with Top -8.
  const gl::TRect h = half.ScreenRect([](const gl::TVector3f& v) { return gl::TVector3f{v.X * 10, v.Y * 10, 0}; });
  EXPECT_EQ((std::array<int, 4>{h.Left, h.Top, h.Right, h.Bottom}), (std::array<int, 4>{-2, -8, 2, 8}));
}

// A plane of 4 × 2 seen at a slant: a pixel is covered exactly when its
// ray, taken back through glm, meets the rectangle in the plane z = 0,
// pixels whose neighbours disagree (the outline) excepted.
TEST(Plane, CoversThePixelsTheProjectionPredicts) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  // The camera at (3, 2, 8) looks at the origin, so the plane is seen at a slant.
  frame.LookAt({3, 2, 8}, {0, 0, 0});
  T3DPlane plane;
  plane.SetWidth(4);
  plane.SetHeight(2);
  // With lighting off the diffuse green reaches the pixels as it is, the colour ExpectCoverage
  // checks for.
  plane.Material().SetMaterialOptions({gl::T3DMaterialOption::moNoLighting});
  plane.Material().FrontProperties().Diffuse().SetColor(0, 1, 0, 1);
  frame.Clear();
  plane.Render(c.rci);
  const int W = scenetest::TFrame::W, H = scenetest::TFrame::H;
  std::vector<unsigned char> pixels(size_t(W) * H * 4);
  c.GL().ReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Unprojects the pixel centre at depths 0 and 1 and intersects that segment with z = 0; the
  // pixel is expected covered when the point lies within |x| ≤ 2, |y| ≤ 1.
  auto hits = [&](int x, int y) {
    const glm::vec4 viewport(0, 0, W, H);
    const glm::vec3 a = glm::unProject(glm::vec3(x + 0.5f, y + 0.5f, 0), frame.view, frame.projection, viewport);
    const glm::vec3 b = glm::unProject(glm::vec3(x + 0.5f, y + 0.5f, 1), frame.view, frame.projection, viewport);
    // A segment parallel to z = 0 never crosses the plane.
    if (std::fabs(b.z - a.z) < 1e-12f) return false;
    const float t = -a.z / (b.z - a.z);
    // A crossing beyond either end of the segment lies outside the view volume.
    if (t < 0 || t > 1) return false;
    const glm::vec3 p = a + t * (b - a);
    return std::fabs(p.x) <= 2 && std::fabs(p.y) <= 1;
  };
  const scenetest::TCoverage r = scenetest::ExpectCoverage(pixels, hits, {0, 255, 0});
  // Both counts must pass 100, so that an empty or a full frame cannot satisfy the comparison.
  EXPECT_GT(r.covered, 100);
  EXPECT_GT(r.checked - r.covered, 100);
}
