// Multi-polygons: the outline GLU finds from the contours (pieces, holes,
// spline sampling, degenerate contours, many crossings), the contours'
// bookkeeping (paths, division, extents), the sides drawn on the counting
// table, the outline kept until a contour changes, and on llvmpipe the
// pixels of a ring whose covered area python3-shapely computes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gl/core/multitexture_coordinator.h"
#include "gl/scene/multi_polygon.h"
#include "tests/gl/scene/render_support.h"
#include "tests/gl/scene/tessellation_support.h"
#include "tests/support/oracles.h"

using gl::T3DLineSplineMode;
using gl::T3DMultiPolygon;
using gl::T3DPolygonPart;
using gl::TVector3f;
using scenetest::TCountingFrame;

namespace {

using TPoints = std::set<std::array<float, 3>>;

// Checks T3DMultiPolygon, whose outline GLU builds from its contours and which is drawn as a top
// and a bottom side. The helpers lay square contours, turn an outline piece into a point set, and
// cut the calls that one BuildList records on the counting table into sides. The tests cover
// pieces and holes, spline sampling, a degenerate first contour, a self-crossing star, contour
// paths and extents, and how sides are drawn. They also check that the outline survives a
// recompile until a contour changes, that vector-pool entries stay put, and that the pixels of a
// ring match shapely's area.
void Square(T3DMultiPolygon& p, int contour, float x0, float y0, float side) {
  p.AddNode(contour, x0, y0, 0);
  p.AddNode(contour, x0 + side, y0, 0);
  p.AddNode(contour, x0 + side, y0 + side, 0);
  p.AddNode(contour, x0, y0 + side, 0);
}

// A set drops order and repeats, so pieces compare equal whatever node GLU starts from and
// whichever way it winds.
TPoints PiecePoints(const gl::T3DAffineVectorList& piece) {
  TPoints out;
  for (int i = 0; i < piece.Count(); ++i) out.insert({piece[i].X, piece[i].Y, piece[i].Z});
  return out;
}

// The drawing's calls cut into sides, each starting at its glNormal3fv.
std::vector<std::vector<testsupport::TGLCall>> Sides(TCountingFrame& f, T3DMultiPolygon& p) {
  // Puts the current context's texture coordinates on the main mapping before the list is built,
  // so the recorded calls include the TexCoord2f that SidesNormalsAndWinding counts.
  gl::ContexteGlCore().vCurrentXGL->MapTexCoordToMain();
  // Only calls recorded after this index come from this build; anything the frame recorded earlier
  // stays out of the sides.
  const size_t from = f.recorder.calls.size();
  p.BuildList(f.rci);
  std::vector<std::vector<testsupport::TGLCall>> sides;
  for (size_t i = from; i < f.recorder.calls.size(); ++i) {
    const testsupport::TGLCall& c = f.recorder.calls[i];
    // Each glNormal3fv opens a side, and the first call opens one even without a normal; a build
    // that records nothing gives no sides, which is what the two-node case expects.
    if (c.entry == GL_ENTRY_INDEX(Normal3fv) || sides.empty()) sides.emplace_back();
    sides.back().push_back(c);
  }
  return sides;
}

}  // namespace

TEST(MultiPolygon, OutlinePiecesHolesAndSplines) {
  T3DMultiPolygon ring;
  // A 4-unit square with a 2-unit square from (1, 1) to (3, 3) wholly inside it: two pieces,
  // compared as a set of sets because their order is not fixed.
  Square(ring, 0, 0, 0, 4);
  Square(ring, 1, 1, 1, 2);
  gl::T3DPolygonList& outline = ring.Outline();
  ASSERT_EQ(outline.Count(), 2) << "the outer boundary and the hole";
  std::set<TPoints> pieces{PiecePoints(*outline.GetList(0)), PiecePoints(*outline.GetList(1))};
  EXPECT_EQ(pieces, (std::set<TPoints>{TPoints{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}},
                                       TPoints{{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}}}));

  // A hole crossing the outer boundary: one piece, the notch cut out.
  T3DMultiPolygon notched;
  Square(notched, 0, 0, 0, 4);
  // This square spans x 3 to 5 and crosses the outer edge x = 4, so the crossings (4, 1) and (4,
  // 3) join the outline: eight points, one piece.
  Square(notched, 1, 3, 1, 2);
  ASSERT_EQ(notched.Outline().Count(), 1);
  EXPECT_EQ(PiecePoints(*notched.Outline().GetList(0)),
            (TPoints{{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {3, 1, 0}, {3, 3, 0}, {4, 3, 0}, {4, 4, 0}, {0, 4, 0}}));

  // A smoothed contour is sampled at k / Division along the nodes' spline.
  T3DMultiPolygon smooth;
  Square(smooth, 0, 0, 0, 2);
  smooth.Contours().Items(0)->SetSplineMode(T3DLineSplineMode::lsmCubicSpline);
  smooth.Contours().Items(0)->SetDivision(4);
  // The spline is rebuilt from the same nodes. With four nodes its parameter runs from 0 to 3, so
  // k / 4 for k = 0 to 12 gives the 13 samples that division 4 should yield.
  const std::unique_ptr<gl::TCubicSpline> spline = smooth.GetPath(0).CreateNewCubicSpline();
  TPoints samples;
  for (int k = 0; k <= 12; ++k) {
    const TVector3f s = spline->SplineAffineVector(k / 4.0);
    samples.insert({s.X, s.Y, s.Z});
  }
  ASSERT_EQ(smooth.Outline().Count(), 1);
  EXPECT_EQ(PiecePoints(*smooth.Outline().GetList(0)), samples);
  smooth.Contours().Items(0)->SetDivision(1);
  // With division 1 only the integer parameters remain, which are the four nodes.
  EXPECT_EQ(PiecePoints(*smooth.Outline().GetList(0)).size(), 4u) << "division 1: the nodes themselves";

  // Contour 0 of two nodes: no outline, nothing drawn, even with a hole.
  T3DMultiPolygon two;
  two.AddNode(0, 0, 0, 0);
  two.AddNode(0, 1, 0, 0);
  Square(two, 1, 0, 0, 1);
  // A valid square in contour 1 does not help: a first contour with two nodes leaves the whole
  // outline empty.
  EXPECT_EQ(two.Outline().Count(), 0);
  TCountingFrame f;
  EXPECT_TRUE(Sides(f, two).empty());
}

// A star of 101 points joined every 50th crosses itself thousands of
// times; with holes across it, every crossing point GLU makes lives in the
// call's pool.  Under AddressSanitizer this shows any write past a page.
TEST(MultiPolygon, ManyCrossingsBuildAndDraw) {
  T3DMultiPolygon star;
  constexpr int n = 101;
  for (int i = 0; i < n; ++i) {
    // Since 50 and 101 share no factor, stepping 50 positions visits all 101 points once. For
    // example, i = 1, 2, 3 land on positions 50, 100 and 49, so nearly every edge crosses the
    // others.
    const double a = 2 * M_PI * ((i * 50) % n) / n;
    star.AddNode(0, float(10 * std::cos(a)), float(10 * std::sin(a)), 0);
  }
  // Holes of side 3 over y from -1 to 2, with x from -5, -1 and 3.
  for (int h = 1; h <= 3; ++h) Square(star, h, -9 + 4 * h, -1, 3);
  const gl::T3DPolygonList& outline = star.Outline();
  ASSERT_GT(outline.Count(), 0);
  int points = 0;
  for (int i = 0; i < outline.Count(); ++i) points += outline.GetList(i)->Count();
  EXPECT_GT(points, n) << "crossing points were added";
  TCountingFrame f;
  const auto sides = Sides(f, star);
  ASSERT_EQ(sides.size(), 2u);
  const double top = scenetest::SignedArea(scenetest::Triangles(sides[0]));
  EXPECT_GT(top, 0);
  // The bottom side is the same area wound the other way, within 0.1 % of the top's.
  EXPECT_NEAR(scenetest::SignedArea(scenetest::Triangles(sides[1])), -top, 1e-3 * top);
}

TEST(MultiPolygon, ContoursPathsAndDimensions) {
  T3DMultiPolygon p;
  // Asking for path 3 of an empty polygon makes contours 0 to 3.
  gl::T3DContourNodes& path = p.GetPath(3);
  EXPECT_EQ(p.Contours().Count(), 4);
  EXPECT_EQ(&path, &p.Contours().Items(3)->Nodes());
  EXPECT_THROW(p.GetPath(-1), gl::EAssertionFailed);

  gl::T3DContour& c = *p.Contours().Items(0);
  // Division is clamped to at least 1, for zero and for negatives alike.
  c.SetDivision(0);
  EXPECT_EQ(c.Division(), 1);
  c.SetDivision(-4);
  EXPECT_EQ(c.Division(), 1);
  // The display name reports the node count until a description replaces it.
  EXPECT_EQ(c.DisplayName(), "GLContour: 0 nodes");
  c.SetDescription("Paroi");
  EXPECT_EQ(c.DisplayName(), "Paroi");

  struct TCase {
    std::vector<std::array<float, 3>> nodes0, nodes1;
    std::array<float, 3> expected;
    const char* what;
  };
  // Each axis gives the largest absolute coordinate. For "X from -2 to 5", X = max(2, 5) = 5 and Y
  // = max(1, 3) = 3; with no nodes each axis is 1e30, and W is always 0.
  const TCase cases[] = {
      {{}, {}, {1e30f, 1e30f, 1e30f}, "no contours"},
      {{{-2, 1, 0}, {5, -3, 0}}, {}, {5, 3, 0}, "X from -2 to 5"},
      {{{-2, 1, 0}, {1, 1, 0}}, {{0, -7, 2}}, {2, 7, 2}, "over two contours"},
      {{{-6, -1, -1}, {-4, -2, -3}}, {}, {6, 2, 3}, "all negative"},
  };
  for (const TCase& k : cases) {
    T3DMultiPolygon m;
    for (const auto& n : k.nodes0) m.AddNode(0, n[0], n[1], n[2]);
    for (const auto& n : k.nodes1) m.AddNode(1, n[0], n[1], n[2]);
    const gl::TVector4f d = m.AxisAlignedDimensionsUnscaled();
    EXPECT_EQ((std::array<float, 4>{d.X, d.Y, d.Z, d.W}),
              (std::array<float, 4>{k.expected[0], k.expected[1], k.expected[2], 0}))
        << k.what;
  }
  T3DMultiPolygon m;
  m.AddNode(0, 1, 1, 0);
  EXPECT_EQ(m.AxisAlignedDimensionsUnscaled().X, 1);
  // The cached dimension of 1 must be recomputed after the node moves, giving 8.
  m.GetPath(0)[0]->SetX(-8);
  EXPECT_EQ(m.AxisAlignedDimensionsUnscaled().X, 8) << "a node edit forgets the dimensions";

  T3DMultiPolygon copy;
  m.SetParts({T3DPolygonPart::ppBottom});
  // Assign copies both the contours and the parts; changing the copy's node below must leave the
  // source's Y at 1.
  copy.Assign(&m);
  EXPECT_EQ(copy.Contours().Count(), 1);
  EXPECT_EQ(copy.Parts().Bits_(), m.Parts().Bits_());
  copy.GetPath(0)[0]->SetY(3);
  EXPECT_EQ(m.GetPath(0)[0]->Y(), 1) << "the copy is independent";
}

TEST(MultiPolygon, SidesNormalsAndWinding) {
  TCountingFrame f;
  T3DMultiPolygon square;
  Square(square, 0, 0, 0, 2);
  const auto sides = Sides(f, square);
  ASSERT_EQ(sides.size(), 2u);
  const std::set<std::array<float, 3>> four{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  for (int s = 0; s < 2; ++s) {
    std::set<std::array<float, 3>> corners;
    const auto triangles = scenetest::Triangles(sides[size_t(s)]);
    for (const auto& t : triangles)
      for (const TVector3f& v : t) corners.insert({v.X, v.Y, v.Z});
    EXPECT_EQ(corners, four) << "side " << s;
    EXPECT_NEAR(std::fabs(scenetest::SignedArea(triangles)), 8, 1e-5) << "side " << s;
  }
  EXPECT_EQ(sides[0][0].Text(), "glNormal3fv([0, 0, 1])");
  EXPECT_GT(scenetest::SignedArea(scenetest::Triangles(sides[0])), 0) << "the top faces +Z";
  EXPECT_EQ(sides[1][0].Text(), "glNormal3fv([0, 0, -1])");
  EXPECT_LT(scenetest::SignedArea(scenetest::Triangles(sides[1])), 0) << "the bottom faces -Z";
  int texCoords = 0, vertices = 0;
  for (const auto& side : sides)
    for (const auto& c : side) {
      texCoords += c.entry == GL_ENTRY_INDEX(TexCoord2f);
      vertices += c.entry == GL_ENTRY_INDEX(Vertex3fv);
    }
  EXPECT_EQ(texCoords, vertices) << "textured";
}

TEST(MultiPolygon, OutlineKeptUntilAContourChanges) {
  TCountingFrame f;
  T3DMultiPolygon p;
  Square(p, 0, 0, 0, 2);
  int lists = 0;
  // Each render adds one for every glNewList in the frame's calls, so lists counts compilations.
  auto render = [&] {
    for (const std::string& c : f.CallsOf(p)) lists += c.rfind("glNewList", 0) == 0;
  };
  render();
  ASSERT_TRUE(p.HasOutline());
  const gl::T3DAffineVectorList* piece = p.Outline().GetList(0);
  // The second render reuses the compiled list, so the count stays at 1.
  render();
  EXPECT_EQ(lists, 1);

  // Another side: compiled again from the same outline.
  p.SetParts({T3DPolygonPart::ppTop});
  render();
  EXPECT_EQ(lists, 2);
  // Changing the parts recompiles the list but keeps the same piece object, so the outline was not
  // rebuilt.
  EXPECT_EQ(p.Outline().GetList(0), piece) << "not rebuilt";

  struct TChange {
    std::function<void()> edit;
    const char* what;
  };
  // The edits run in order on the same polygon: contour 1, added by the second edit, is the one
  // the fifth deletes.
  const TChange changes[] = {
      {[&] { p.GetPath(0)[1]->SetX(3); }, "a node moved"},
      {[&] { p.AddNode(1, 0.5f, 0.5f, 0); }, "a node added to a new contour"},
      {[&] { p.Contours().Items(0)->SetSplineMode(T3DLineSplineMode::lsmCubicSpline); }, "the spline mode"},
      {[&] { p.Contours().Items(0)->SetDivision(3); }, "the division"},
      {[&] { p.Contours().Delete(1); }, "a contour deleted"},
      {[&] { p.GetPath(0).Translate({1, 0, 0}); }, "a bulk edit"},
  };
  for (const TChange& c : changes) {
    const int before = lists;
    c.edit();
    EXPECT_FALSE(p.HasOutline()) << c.what << ": discarded";
    // Two renders after an edit must compile exactly once: the first rebuilds the outline and the
    // list, and the second reuses both.
    render();
    render();
    EXPECT_EQ(lists, before + 1) << c.what << ": compiled once";
    EXPECT_TRUE(p.HasOutline()) << c.what;
  }
  p.Contours().Items(0)->SetDescription("no change");
  EXPECT_TRUE(p.HasOutline()) << "the description is not a change";
}

TEST(MultiPolygon, VectorPoolEntriesNeverMove) {
  // Seven entries take four pages, which fits two entries per page. Entries 0 and 1 share a page
  // 12 bytes apart, and all seven still hold their values after the later pages were added.
  gl::T3DVectorPool pool(2, 12);
  std::vector<float*> entries;
  for (int i = 0; i < 7; ++i) {
    auto* e = static_cast<float*>(pool.GetNewVector());
    e[0] = float(i);
    e[1] = float(i) + 0.5f;
    e[2] = -float(i);
    entries.push_back(e);
  }
  EXPECT_EQ(pool.PageCount(), 4);
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ((std::array<float, 3>{entries[size_t(i)][0], entries[size_t(i)][1], entries[size_t(i)][2]}),
              (std::array<float, 3>{float(i), float(i) + 0.5f, -float(i)}))
        << i;
  EXPECT_EQ(reinterpret_cast<char*>(entries[1]) - reinterpret_cast<char*>(entries[0]), 12);
  EXPECT_THROW(gl::T3DVectorPool(0, 12), gl::EAssertionFailed);
  EXPECT_THROW(gl::T3DVectorPool(4, 0), gl::EAssertionFailed);
}

namespace {

// The area of the polygon with one hole, as python3-shapely computes it;
// none, after a failure naming the command, when the computation fails.
std::optional<double> ShapelyArea(const std::vector<std::array<float, 2>>& outer,
                                  const std::vector<std::array<float, 2>>& hole) {
  // Writes each point with std::to_string; Python accepts the trailing comma in the list.
  auto ring = [](const std::vector<std::array<float, 2>>& r) {
    std::string s = "[";
    for (const auto& p : r) s += "(" + std::to_string(p[0]) + "," + std::to_string(p[1]) + "),";
    return s + "]";
  };
  // Python's error output is discarded; only the printed area is read.
  const std::string command = "/usr/bin/python3 -c \"from shapely.geometry import Polygon; print(Polygon(" +
                              ring(outer) + ", [" + ring(hole) + "]).area)\" 2>/dev/null";
  const std::optional<std::string> output = testsupport::SortieOracle(command);
  double area = 0;
  // No output, or output that does not parse as a number, yields no area.
  if (!output || !(std::istringstream(*output) >> area)) return std::nullopt;
  return area;
}

}  // namespace

// Seen straight from above, the plane z = 0 maps to pixels by one scale:
// the pixels covered equal shapely's area of the outer contour less the
// hole, within the pixels the edges cross.
TEST(MultiPolygon, RingPixelsAgainstShapely) {
  // The top edge dips to (0, 1), so the point (0, 2) lies outside the outer contour in a notch;
  // the hole is a triangle.
  const std::vector<std::array<float, 2>> outer{{-3, -2}, {3, -2}, {3, 2.5f}, {0, 1}, {-3, 2.5f}};
  const std::vector<std::array<float, 2>> hole{{-2, -1}, {1, -1.5f}, {-0.5f, 0.5f}};
  // The Python module and shapely's area are settled before the GL context is requested.
  EXIGE_MODULES_PYTHON("shapely");
  const std::optional<double> area = ShapelyArea(outer, hole);
  ASSERT_TRUE(area) << "shapely gives no area";
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  T3DMultiPolygon p;
  for (const auto& v : outer) p.AddNode(0, v[0], v[1], 0);
  for (const auto& v : hole) p.AddNode(1, v[0], v[1], 0);
  p.Material().SetMaterialOptions({gl::T3DMaterialOption::moNoLighting});
  p.Material().FrontProperties().Diffuse().SetColor(1, 0, 0, 1);
  frame.Clear();
  p.Render(c.rci);

  const int W = scenetest::TFrame::W, H = scenetest::TFrame::H;
  std::vector<unsigned char> pixels(size_t(W) * H * 4);
  c.GL().ReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  int covered = 0;
  // Only fully red pixels count as covered by the lit-off red polygon.
  for (size_t i = 0; i < pixels.size(); i += 4) covered += pixels[i] == 255;
  const glm::vec2 a = frame.PixelOf({0, 0, 0}), b = frame.PixelOf({10, 0, 0});
  // Taken from the pixel distance between x = 0 and x = 10 on the z = 0 plane.
  const double scale = (b.x - a.x) / 10.0;  // pixels per unit
  double perimeter = 0;
  for (const auto* r : {&outer, &hole})
    for (size_t i = 0; i < r->size(); ++i) {
      const auto& u = (*r)[i];
      const auto& v = (*r)[(i + 1) % r->size()];
      perimeter += std::hypot(v[0] - u[0], v[1] - u[1]);
    }
  // The tolerance allows one pixel per unit of edge length in both contours, for the pixels that
  // edges cut through.
  EXPECT_NEAR(covered, *area * scale * scale, perimeter * scale) << "shapely's area: " << *area;
  EXPECT_EQ(frame.At({-0.5f, -0.7f, 0})[0], 0) << "the hole shows the background";
  EXPECT_EQ(frame.At({2, 0, 0})[0], 255) << "the ring shows the polygon";
  EXPECT_EQ(frame.At({0, 2, 0})[0], 0) << "the notch of the outer contour";
}
