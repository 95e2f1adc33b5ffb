// The teapot: its patch data against the public data set, the evaluator
// calls on the counting table (32 meshes on the grid, the grid raised to
// 2), and the surface OpenGL evaluates, captured by feedback, against an
// independent evaluation of the Bézier patches with numpy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gl/core/vector_geometry.h"
#include "gl/scene/teapot.h"
#include "tests/gl/scene/render_support.h"
#include "tests/support/oracles.h"

using gl::T3DTeapot;

namespace {

// The numbers the oracle script prints for its arguments.
std::vector<double> FromScript(const std::string& arguments) {
  const std::string command =
      std::string("/usr/bin/python3 ") + GRAVELUNE_SOURCE_DIR + "/tests/gl/scene/teapot_oracle.py " + arguments;
  std::vector<double> values;
  std::istringstream out(testsupport::SortieOracle(command).value_or(""));
  for (double v = 0; out >> v;) values.push_back(v);
  return values;
}

// The points of the polygons drawn in feedback mode (all triangles), back
// in the frame of identity view and projection matrices.
std::vector<glm::vec3> FeedbackPoints(testsupport::TCurrentContext& c, gl::T3DBaseSceneObject& object,
                                      size_t* polygons) {
  std::vector<GLfloat> buffer(1 << 18);
  c.GL().FeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
  c.GL().RenderMode(GL_FEEDBACK);
  object.Render(c.rci);
  const int n = c.GL().RenderMode(GL_RENDER);
  EXPECT_GT(n, 0) << "the buffer holds the whole drawing";
  const float W = scenetest::TFrame::W, H = scenetest::TFrame::H;
  std::vector<glm::vec3> points;
  *polygons = 0;
  for (int i = 0; i < n;) {
    const GLenum token = GLenum(buffer[size_t(i++)]);
    EXPECT_EQ(token, GLenum(GL_POLYGON_TOKEN));
    if (token != GL_POLYGON_TOKEN) break;
    ++*polygons;
    const int count = int(buffer[size_t(i++)]);
    EXPECT_EQ(count, 3);
    for (int k = 0; k < count; ++k, i += 3)
      points.push_back({2 * buffer[size_t(i)] / W - 1, 2 * buffer[size_t(i + 1)] / H - 1, 2 * buffer[size_t(i + 2)] - 1});
  }
  return points;
}

// The triangles' counter-clockwise normals against the direction away
// from the teapot's axis (the data's Z axis, lifted), over the body (clear
// of the handle, the spout, the lid's undercut knob and the bottom): how
// many point out and how many in.
std::pair<int, int> BodyWinding(const std::vector<glm::vec3>& points) {
  int out = 0, in = 0;
  for (size_t i = 0; i + 2 < points.size(); i += 3) {
    const glm::vec3 centre = (points[i] + points[i + 1] + points[i + 2]) / 3.0f;
    const glm::vec3 n = glm::cross(points[i + 1] - points[i], points[i + 2] - points[i]);
    if (std::fabs(centre.x) > 0.2f || centre.y < 0.03f || centre.y > 0.34f || glm::length(n) < 1e-7f) continue;
    const float d = glm::dot(n, glm::vec3(centre.x, 0, centre.z - 0.0375f));
    (d > 0 ? out : in)++;
  }
  return {out, in};
}

// The distance from p to the nearest of the points.
float Nearest(const glm::vec3& p, const std::vector<glm::vec3>& points) {
  float best = 1e9f;
  for (const glm::vec3& q : points) best = std::min(best, glm::distance(p, q));
  return best;
}

}  // namespace

TEST(SceneTeapot, ControlPointsAreThePublicDataSet) {
  const std::vector<double> data = FromScript("data");
  ASSERT_EQ(data.size(), 127u * 3 + 10 * 16) << "the oracle script ran";
  const auto& points = T3DTeapot::ControlPoints();
  for (size_t i = 0; i < 127; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(points[i].X, float(data[3 * i]));
    EXPECT_EQ(points[i].Y, float(data[3 * i + 1]));
    EXPECT_EQ(points[i].Z, float(data[3 * i + 2]));
  }
  const auto& patches = T3DTeapot::PatchIndexes();
  for (size_t p = 0; p < 10; ++p)
    for (size_t k = 0; k < 16; ++k) EXPECT_EQ(patches[p][k], int(data[127 * 3 + 16 * p + k])) << p << " " << k;
  // The first and last entries as commonly quoted.
  EXPECT_EQ((std::vector<int>(patches[0].begin(), patches[0].begin() + 8)),
            (std::vector<int>{102, 103, 104, 105, 4, 5, 6, 7}));
  for (size_t k = 0; k < 16; ++k) EXPECT_EQ(patches[9][k], int(80 + k));
  EXPECT_EQ(glm::vec3(points[1].X, points[1].Y, points[1].Z), glm::vec3(0.2f, -0.112f, 2.7f));
  EXPECT_EQ(glm::vec3(points[126].X, points[126].Y, points[126].Z), glm::vec3(0.84f, -1.5f, 0.075f));
}

TEST(SceneTeapot, EvaluatesThirtyTwoMeshesOnTheGrid) {
  scenetest::TCountingFrame frame;
  T3DTeapot teapot;
  EXPECT_EQ(teapot.Grid(), 5u);
  const gl::TVector4f size = teapot.AxisAlignedDimensionsUnscaled();
  EXPECT_EQ(glm::vec4(size.X, size.Y, size.Z, size.W), glm::vec4(0.55f, 0.25f, 0.35f, 0));

  struct TCase {
    uint32_t grid, drawn;
  };
  for (const TCase& k : {TCase{5, 5}, TCase{0, 2}, TCase{1, 2}, TCase{2, 2}, TCase{9, 9}}) {
    SCOPED_TRACE(k.grid);
    teapot.SetGrid(k.grid);
    const size_t from = frame.recorder.calls.size();
    teapot.BuildList(frame.rci);
    EXPECT_EQ(teapot.Grid(), k.drawn) << "a grid below 2 is stored back as 2";
    int meshes = 0, grids = 0, textures = 0, vertices = 0;
    for (size_t i = from; i < frame.recorder.calls.size(); ++i) {
      const testsupport::TGLCall& c = frame.recorder.calls[i];
      if (c.entry == GL_ENTRY_INDEX(EvalMesh2)) {
        ++meshes;
        EXPECT_EQ(c.Text(), "glEvalMesh2(6914, 0, " + std::to_string(k.drawn) + ", 0, " + std::to_string(k.drawn) + ")");
      } else if (c.entry == GL_ENTRY_INDEX(MapGrid2f)) {
        ++grids;
        EXPECT_EQ(c.args[0].integer, k.drawn);
        EXPECT_EQ(c.args[3].integer, k.drawn);
      } else if (c.entry == GL_ENTRY_INDEX(Map2f)) {
        (c.args[0].integer == GL_MAP2_TEXTURE_COORD_2 ? textures : vertices)++;
      }
    }
    EXPECT_EQ(meshes, 6 * 4 + 4 * 2);
    EXPECT_EQ(vertices, meshes) << "one control mesh before each evaluation";
    EXPECT_EQ(grids, 10);
    EXPECT_EQ(textures, 10);
  }
  // The evaluators are switched on around the patches only, and the winding
  // comes back.
  const std::vector<std::string> calls = frame.recorder.Texts();
  auto count = [&](const std::string& text) { return std::count(calls.begin(), calls.end(), text); };
  for (const char* capability : {"3456", "3511", "3508"}) {  // GL_AUTO_NORMAL, GL_MAP2_VERTEX_3, GL_MAP2_TEXTURE_COORD_2
    EXPECT_EQ(count(std::string("glEnable(") + capability + ")"), 5) << capability;
    EXPECT_EQ(count(std::string("glDisable(") + capability + ")"), 5) << capability;
  }
  EXPECT_EQ(frame.rci.GLStates->FrontFace(), gl::T3DFaceWinding::fwCounterClockWise);
}

TEST(SceneTeapot, EvaluatedSurfaceEqualsAnIndependentBezierEvaluation) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  c.transformation.SetProjectionMatrix(gl::IdentityMatrix);
  c.transformation.SetViewMatrix(gl::IdentityMatrix);
  T3DTeapot teapot;
  size_t polygons = 0;
  const std::vector<glm::vec3> drawn = FeedbackPoints(c, teapot, &polygons);
  // 32 meshes of 5 × 5 quads, each quad as two triangles.
  EXPECT_EQ(polygons, 32u * 25 * 2);

  // The front-face winding is clockwise while the patches are drawn: every
  // mirrored copy keeps its outer side clockwise.
  const auto [out, in] = BodyWinding(drawn);
  EXPECT_EQ(out, 0);
  EXPECT_GT(in, 100);

  const std::vector<double> values = FromScript("vertices 5");
  ASSERT_EQ(values.size(), 32u * 36 * 3) << "the oracle script ran";
  std::vector<glm::vec3> expected;
  for (size_t i = 0; i + 2 < values.size(); i += 3) expected.push_back({values[i], values[i + 1], values[i + 2]});
  float worst = 0;
  for (const glm::vec3& p : drawn) worst = std::max(worst, Nearest(p, expected));
  EXPECT_LE(worst, 1e-5f) << "every drawn point is an evaluated one";
  worst = 0;
  for (const glm::vec3& p : expected) worst = std::max(worst, Nearest(p, drawn));
  EXPECT_LE(worst, 1e-5f) << "every evaluated point is drawn";

  // The extents: X and Z within the reported dimensions, Y as measured.
  glm::vec3 low(1e9f), high(-1e9f);
  for (const glm::vec3& p : drawn) low = glm::min(low, p), high = glm::max(high, p);
  EXPECT_GE(low.x, -0.55f);
  EXPECT_LE(high.x, 0.55f);
  EXPECT_GE(low.z, -0.35f);
  EXPECT_LE(high.z, 0.35f);
  // The data's Z from 0 to 3.15 scaled by 0.15: the teapot stands on its
  // origin, above the box its dimensions describe.
  EXPECT_NEAR(low.y, 0, 1e-5f);
  EXPECT_NEAR(high.y, 0.4725f, 1e-5f);
  RecordProperty("extent", "x " + std::to_string(low.x) + " " + std::to_string(high.x) + ", y " +
                               std::to_string(low.y) + " " + std::to_string(high.y) + ", z " +
                               std::to_string(low.z) + " " + std::to_string(high.z));
}

// The teapot seen from above and in front, in plain red: a pixel is
// covered exactly when its centre falls in a triangle of the independent
// evaluation's meshes projected by glm; pixels where the two ways of
// cutting a quad disagree, or whose neighbours disagree (the outline),
// are left out.
TEST(SceneTeapot, CoversThePixelsOfTheIndependentEvaluation) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  frame.LookAt({0.4f, 0.5f, 1.0f}, {0, 0.22f, 0});
  T3DTeapot teapot;
  teapot.Material().SetMaterialOptions({gl::T3DMaterialOption::moNoLighting});
  teapot.Material().SetFaceCulling(gl::T3DFaceCulling::fcNoCull);
  teapot.Material().FrontProperties().Diffuse().SetColor(1, 0, 0, 1);
  teapot.Material().BackProperties().Diffuse().SetColor(1, 0, 0, 1);
  frame.Clear();
  teapot.Render(c.rci);
  const int W = scenetest::TFrame::W, H = scenetest::TFrame::H;
  std::vector<unsigned char> pixels(size_t(W) * H * 4);
  c.GL().ReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

  const std::vector<double> values = FromScript("vertices 5");
  ASSERT_EQ(values.size(), 32u * 36 * 3) << "the oracle script ran";
  std::vector<glm::vec2> window;
  for (size_t i = 0; i + 2 < values.size(); i += 3) {
    const glm::vec3 w = glm::project(glm::vec3(values[i], values[i + 1], values[i + 2]), frame.view,
                                     frame.projection, glm::vec4(0, 0, W, H));
    window.push_back({w.x, w.y});
  }
  // Coverage of each pixel centre by either cut of the quads.
  std::vector<unsigned char> cut[2] = {std::vector<unsigned char>(size_t(W) * H),
                                       std::vector<unsigned char>(size_t(W) * H)};
  const auto fill = [&](std::vector<unsigned char>& cover, glm::vec2 a, glm::vec2 b, glm::vec2 d) {
    const auto side = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) {
      return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, d.x}))));
    const int x1 = std::min(W - 1, int(std::ceil(std::max({a.x, b.x, d.x}))));
    const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, d.y}))));
    const int y1 = std::min(H - 1, int(std::ceil(std::max({a.y, b.y, d.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const glm::vec2 p(x + 0.5f, y + 0.5f);
        const float s1 = side(a, b, p), s2 = side(b, d, p), s3 = side(d, a, p);
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) cover[size_t(y) * W + x] = 1;
      }
  };
  for (size_t mesh = 0; mesh < 32; ++mesh)
    for (size_t i = 0; i < 5; ++i)
      for (size_t j = 0; j < 5; ++j) {
        const size_t at = mesh * 36;
        const glm::vec2 p00 = window[at + i * 6 + j], p10 = window[at + (i + 1) * 6 + j];
        const glm::vec2 p11 = window[at + (i + 1) * 6 + j + 1], p01 = window[at + i * 6 + j + 1];
        fill(cut[0], p00, p10, p11);
        fill(cut[0], p00, p11, p01);
        fill(cut[1], p00, p10, p01);
        fill(cut[1], p10, p11, p01);
      }
  const auto hits = [&](int x, int y) { return cut[0][size_t(y) * W + x] != 0; };
  int covered = 0, checked = 0, wrong = 0;
  std::string wrongPixels;
  for (int y = 1; y < H - 1; ++y)
    for (int x = 1; x < W - 1; ++x) {
      const bool h = hits(x, y);
      bool unsure = cut[0][size_t(y) * W + x] != cut[1][size_t(y) * W + x];
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) unsure = unsure || hits(x + dx, y + dy) != h;
      if (unsure) continue;
      ++checked;
      const unsigned char* p = &pixels[(size_t(y) * W + x) * 4];
      const bool red = p[0] == 255 && p[1] == 0 && p[2] == 0;
      if (red != h || (p[0] == 0) == h) {
        ++wrong;
        wrongPixels += " " + std::to_string(x) + "," + std::to_string(y);
      }
      covered += h;
    }
  EXPECT_GT(covered, 300);
  EXPECT_GT(checked - covered, 300);
  // A pixel centre on the seam of two meshes may fall in neither of the
  // rasterised triangles: a few runs of one pixel along the seams, far
  // below one in a hundred.
  EXPECT_LE(wrong * 100, checked) << wrongPixels;
  RecordProperty("seam pixels", wrongPixels);
}
