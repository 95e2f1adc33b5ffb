// Polygons on the counting table (sides, normals, winding of each side,
// smoothing, degenerate outlines, copies, recompilation after a node edit)
// and on llvmpipe with face culling: seen from above and from below.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "gl/core/multitexture_coordinator.h"
#include "gl/core/state_cache.h"
#include "gl/scene/polygon.h"
#include "tests/gl/scene/render_support.h"
#include "tests/gl/scene/tessellation_support.h"

using gl::T3DLineSplineMode;
using gl::T3DPolygon;
using gl::T3DPolygonPart;
using gl::TVector3f;
using scenetest::TCountingFrame;

namespace {

// Four nodes of a 2 by 2 square in the z = 0 plane, in counter-clockwise order seen from +Z.
void Square(T3DPolygon& p) {
  p.AddNode(0, 0, 0);
  p.AddNode(2, 0, 0);
  p.AddNode(2, 2, 0);
  p.AddNode(0, 2, 0);
}

// The calls of the polygon's drawing cut into sides, each starting at its
// glNormal3fv.
std::vector<std::vector<testsupport::TGLCall>> Sides(TCountingFrame& f, T3DPolygon& p) {
  gl::ContexteGlCore().vCurrentXGL->MapTexCoordToMain();
  // The frame's recorder keeps the calls of every earlier build, so only calls from this index on
  // belong to this polygon.
  const size_t from = f.recorder.calls.size();
  p.BuildList(f.rci);
  std::vector<std::vector<testsupport::TGLCall>> sides;
  for (size_t i = from; i < f.recorder.calls.size(); ++i) {
    const testsupport::TGLCall& c = f.recorder.calls[i];
    // A group opens at each Normal3fv, and the first call opens one too. A build that sends no
    // normal still yields one group holding all its calls; only a build that records nothing
    // yields none.
    if (c.entry == GL_ENTRY_INDEX(Normal3fv) || sides.empty()) sides.emplace_back();
    sides.back().push_back(c);
  }
  return sides;
}

// Distinct vertex positions of the triangles in the calls. Being a set, it counts vertices shared
// by several triangles once and ignores their order.
std::set<std::array<float, 3>> Corners(const std::vector<testsupport::TGLCall>& calls) {
  std::set<std::array<float, 3>> corners;
  for (const auto& t : scenetest::Triangles(calls))
    for (const TVector3f& p : t) corners.insert({p.X, p.Y, p.Z});
  return corners;
}

}  // namespace

TEST(Polygon, SidesNormalsAndWinding) {
  TCountingFrame f;
  T3DPolygon square;
  Square(square);
  auto sides = Sides(f, square);
  // By default both the top and the bottom are drawn, one group each.
  ASSERT_EQ(sides.size(), 2u);
  const std::set<std::array<float, 3>> four{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  EXPECT_EQ(sides[0][0].Text(), "glNormal3fv([0, 0, 1])");
  // Both sides cover the same four corners; only the normal and the sign of the winding tell them
  // apart.
  EXPECT_EQ(Corners(sides[0]), four);
  EXPECT_GT(scenetest::SignedArea(scenetest::Triangles(sides[0])), 0) << "the top faces +Z";
  EXPECT_EQ(sides[1][0].Text(), "glNormal3fv([0, 0, -1])");
  EXPECT_EQ(Corners(sides[1]), four);
  EXPECT_LT(scenetest::SignedArea(scenetest::Triangles(sides[1])), 0) << "the bottom faces -Z";
  // One TexCoord2f per Vertex3fv, summed over both sides, means every vertex carries a texture
  // coordinate.
  int texCoords = 0, vertices = 0;
  for (const auto& side : sides)
    for (const auto& c : side) {
      texCoords += c.entry == GL_ENTRY_INDEX(TexCoord2f);
      vertices += c.entry == GL_ENTRY_INDEX(Vertex3fv);
    }
  EXPECT_EQ(texCoords, vertices) << "textured";

  // With the top part alone the build sends a single group, the +Z one.
  square.SetParts({T3DPolygonPart::ppTop});
  sides = Sides(f, square);
  ASSERT_EQ(sides.size(), 1u);
  EXPECT_EQ(sides[0][0].Text(), "glNormal3fv([0, 0, 1])");

  // Collinear nodes: no normal is sent, nothing reported.
  T3DPolygon flat;
  flat.AddNode(0, 0, 0);
  flat.AddNode(1, 0, 0);
  flat.AddNode(2, 0, 0);
  for (const auto& side : Sides(f, flat))
    for (const auto& c : side) EXPECT_NE(c.entry, GL_ENTRY_INDEX(Normal3fv));

  T3DPolygon two;
  two.AddNode(0, 0, 0);
  two.AddNode(1, 0, 0);
  // Two nodes make no outline, so the build must record no call at all.
  EXPECT_TRUE(Sides(f, two).empty()) << "two nodes: nothing";
}

TEST(Polygon, SmoothingCopiesAndRecompilation) {
  TCountingFrame f;
  T3DPolygon p;
  Square(p);
  p.SetParts({T3DPolygonPart::ppTop});
  p.SetSplineMode(T3DLineSplineMode::lsmSegments);
  p.SetDivision(10);
  // The expected points come from the node list's own cubic spline, sampled here apart from the
  // build.
  const std::unique_ptr<gl::TCubicSpline> spline = p.Nodes().CreateNewCubicSpline();
  std::set<std::array<float, 3>> smooth;
  // Parameters 0 to 3 in steps of 0.1 give 31 points: three spans between the four nodes, ten
  // steps each, sharing their ends. The set comparison is exact, so each point must match a drawn
  // vertex bit for bit.
  for (int k = 0; k <= 30; ++k) {
    const TVector3f s = spline->SplineAffineVector(k * (1.0 / 10));
    smooth.insert({s.X, s.Y, s.Z});
  }
  EXPECT_EQ(Corners(Sides(f, p)[0]), smooth) << "ten steps per span along the spline";
  p.SetDivision(0);
  // A division of 0 is raised to 1 by the setter.
  EXPECT_EQ(p.Division(), 1);
  EXPECT_EQ(Corners(Sides(f, p)[0]).size(), 4u) << "one step: the nodes themselves";

  T3DPolygon copy;
  // Assign takes the nodes, parts and spline mode from the source, as the three checks below
  // confirm.
  copy.Assign(&p);
  EXPECT_EQ(copy.Nodes().Count(), 4);
  EXPECT_EQ(copy.Parts().Bits_(), p.Parts().Bits_());
  EXPECT_EQ(copy.SplineMode(), T3DLineSplineMode::lsmSegments);
  // Editing each side after the copy shows that the two node lists are not shared.
  copy.Nodes()[0]->SetX(-5);
  p.Nodes()[1]->SetY(9);
  EXPECT_EQ(p.Nodes()[0]->X(), 0) << "the copy's edit stays there";
  EXPECT_EQ(copy.Nodes()[1]->Y(), 0) << "and the source's";

  int lists = 0;
  auto render = [&] {
    // rfind at position 0 matches only at the start, so this counts calls that begin with
    // glNewList, one per compilation of the list.
    for (const std::string& c : f.CallsOf(p)) lists += c.rfind("glNewList", 0) == 0;
  };
  render();
  // A second render with no change reuses the compiled list and adds no glNewList.
  render();
  EXPECT_EQ(lists, 1);
  // Changing one coordinate of one node is enough to force a new list.
  p.Nodes()[2]->SetZ(1);
  render();
  EXPECT_EQ(lists, 2) << "a node edit rebuilds the polygon";
  p.Nodes().Translate({1, 0, 0});
  render();
  EXPECT_EQ(lists, 3) << "and a bulk edit";
}

TEST(Polygon, SeenFromAboveAndBelowWithCulling) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  T3DPolygon p;
  p.AddNode(-1, -1, 0);
  p.AddNode(1, -1, 0);
  p.AddNode(1, 1, 0);
  p.AddNode(-1, 1, 0);
  // Lighting is off, so the red channel is expected at the full 255 wherever the polygon covers
  // the pixel.
  p.Material().SetMaterialOptions({gl::T3DMaterialOption::moNoLighting});
  p.Material().FrontProperties().Diffuse().SetColor(1, 0, 0, 1);
  c.rci.BufferFaceCull = true;  // the material culls as the buffer asks
  struct TView {
    float eyeZ;
    bool topOnly;
    bool seen;
    const char* what;
  };
  // Seen from below, the bottom side is what shows when both parts are drawn. With the top alone,
  // culling removes it there and the pixel stays black.
  for (const TView& v : {TView{10, false, true, "from above"}, TView{-10, false, true, "from below"},
                         TView{10, true, true, "the top from above"},
                         TView{-10, true, false, "the top alone is culled from below"}}) {
    p.SetParts(v.topOnly ? gl::T3DPolygonParts{T3DPolygonPart::ppTop}
                         : gl::T3DPolygonParts{T3DPolygonPart::ppTop, T3DPolygonPart::ppBottom});
    frame.LookAt({0, 0, v.eyeZ}, {0, 0, 0});
    frame.Clear();
    p.Render(c.rci);
    // The point (0.3, 0.2) lies inside the square spanning −1 to 1; (1.5, 0) lies beyond its edge
    // at x = 1.
    EXPECT_EQ(frame.At({0.3f, 0.2f, 0})[0], v.seen ? 255 : 0) << v.what;
    EXPECT_EQ(frame.At({1.5f, 0, 0})[0], 0) << v.what << ": outside";
  }
}
