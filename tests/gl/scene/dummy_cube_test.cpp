// The dummy cube: hidden by default while its children draw, its wire cube
// when visible at run time (the twelve edges, style, colour), the
// visibility handler, amalgamation compiled once and again after its own
// change, extent, barycentre and rays; on llvmpipe its wire cube against the
// same strips drawn by plain OpenGL calls.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gl/scene/dummy_cube.h"
#include "gl/scene/lines.h"
#include "tests/gl/scene/render_support.h"

using gl::T3DDummyCube;
using gl::TVector4f;
using scenetest::TCountingFrame;
using scenetest::TQuad;

namespace {

int CountOf(const std::vector<std::string>& calls, const std::string& prefix) {
  int n = 0;
  for (const std::string& c : calls) n += c.rfind(prefix, 0) == 0;
  return n;
}

// The edges the recorded strips and line pairs draw, each as its two ends
// in order.
std::set<std::pair<std::array<float, 3>, std::array<float, 3>>> Edges(const std::vector<testsupport::TGLCall>& calls) {
  std::set<std::pair<std::array<float, 3>, std::array<float, 3>>> edges;
  GLenum mode = 0;
  std::vector<std::array<float, 3>> v;
  for (const testsupport::TGLCall& c : calls) {
    if (c.entry == GL_ENTRY_INDEX(Begin)) {
      mode = GLenum(c.args[0].integer);
      v.clear();
    } else if (c.entry == GL_ENTRY_INDEX(Vertex3f)) {
      v.push_back({float(c.args[0].real), float(c.args[1].real), float(c.args[2].real)});
    } else if (c.entry == GL_ENTRY_INDEX(End)) {
      for (size_t i = 1; i < v.size(); ++i) {
        if (mode == GL_LINES && i % 2 == 0) continue;
        edges.insert(std::minmax(v[i - 1], v[i]));
      }
    }
  }
  return edges;
}

}  // namespace

TEST(DummyCube, HiddenByDefaultItsWireCubeWhenVisible) {
  TCountingFrame f;
  std::vector<std::string> log;
  T3DDummyCube dummy;
  dummy.AddChild(new TQuad(&log, "child"));
  std::vector<std::string> calls = f.CallsOf(dummy);
  EXPECT_EQ(log, (std::vector<std::string>{"child"})) << "the children draw";
  EXPECT_EQ(CountOf(calls, "glBegin(3)"), 0) << "no wire cube at run time";

  dummy.SetVisibleAtRunTime(true);
  dummy.SetCubeSize(2);
  f.rci.GLStates->Enable(gl::T3DState::stLighting);
  const size_t from = f.recorder.calls.size();
  calls = f.CallsOf(dummy);
  const std::vector<testsupport::TGLCall> cubeCalls(f.recorder.calls.begin() + long(from),
                                                    f.recorder.calls.end());
  EXPECT_EQ(CountOf(calls, "glLineStipple(1, 52428)"), 1) << "$CCCC, factor 1";
  EXPECT_EQ(CountOf(calls, "glColor4fv([1, 1, 1, 1])"), 1) << "white";
  EXPECT_EQ(CountOf(calls, "glEnable(2848)"), 1) << "smoothed";
  EXPECT_EQ(CountOf(calls, "glDisable(2896)"), 1) << "unlit";
  // The twelve edges of the cube from −1 to 1: each joins two corners that
  // differ on one axis.
  auto edges = Edges(cubeCalls);
  // The child's quad edges are at z = 0: keep the cube's only.
  std::erase_if(edges, [](const auto& e) { return e.first[2] == 0 && e.second[2] == 0; });
  EXPECT_EQ(edges.size(), 12u);
  for (const auto& [a, b] : edges) {
    int differ = 0;
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(std::abs(a[k]), 1);
      EXPECT_EQ(std::abs(b[k]), 1);
      differ += a[k] != b[k];
    }
    EXPECT_EQ(differ, 1);
  }

  // Hidden by its handler: neither the cube nor the children.
  log.clear();
  gl::T3DRenderContextInfo* asked = nullptr;
  dummy.OnVisibilityDetermination = [&](gl::TObject* sender, gl::T3DRenderContextInfo& rci) {
    EXPECT_EQ(sender, &dummy);
    asked = &rci;
    return false;
  };
  calls = f.CallsOf(dummy);
  EXPECT_EQ(asked, &f.rci);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(CountOf(calls, "glBegin"), 0);
}

TEST(DummyCube, AmalgamatedChildrenAreCompiledOnce) {
  TCountingFrame f;
  std::vector<std::string> log;
  T3DDummyCube dummy;
  dummy.AddChild(new TQuad(&log, "a"));
  dummy.AddChild(new TQuad(&log, "b"));
  dummy.SetAmalgamate(true);
  std::vector<std::string> calls;
  for (int i = 0; i < 3; ++i) {
    const std::vector<std::string> frame = f.CallsOf(dummy);
    calls.insert(calls.end(), frame.begin(), frame.end());
  }
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"})) << "compiled once, into one list";
  EXPECT_EQ(CountOf(calls, "glNewList"), 1);
  EXPECT_EQ(CountOf(calls, "glCallList"), 3);
  EXPECT_FALSE(f.rci.Amalgamating) << "the record is back";

  // A change of a child is not seen; the dummy cube's own change is.
  dummy.Get(0)->StructureChanged();
  f.CallsOf(dummy);
  EXPECT_EQ(log.size(), 2u);
  dummy.SetCubeSize(3);
  f.CallsOf(dummy);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "b"}));

  // Inside another amalgamated dummy cube, the inner one draws directly.
  T3DDummyCube outer;
  outer.SetAmalgamate(true);
  auto* inner = new T3DDummyCube();
  outer.AddChild(inner);
  inner->SetAmalgamate(true);
  inner->AddChild(new TQuad(&log, "inner"));
  calls = f.CallsOf(outer);
  EXPECT_EQ(CountOf(calls, "glNewList"), 1) << "one list: the outer one";

  // Switched off, the group list goes and the children draw each time.
  log.clear();
  dummy.SetAmalgamate(false);
  f.CallsOf(dummy);
  f.CallsOf(dummy);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "b"}));
}

TEST(DummyCube, ExtentBarycentreRaysAndCopies) {
  T3DDummyCube dummy;
  dummy.SetCubeSize(-4);
  const TVector4f d = dummy.AxisAlignedDimensionsUnscaled();
  EXPECT_EQ((std::vector<float>{d.X, d.Y, d.Z, d.W}), (std::vector<float>{2, 2, 2, 0}));
  EXPECT_FALSE(dummy.RayCastIntersect({0, 0, 10, 1}, {0, 0, -1, 0}));

  dummy.Position().SetPoint(7, 8, 9);
  TVector4f b = dummy.BarycenterAbsolutePosition();
  EXPECT_EQ((std::vector<float>{b.X, b.Y, b.Z, b.W}), (std::vector<float>{7, 8, 9, 1})) << "no children";
  T3DDummyCube group;
  auto* first = new T3DDummyCube();
  auto* second = new T3DDummyCube();
  group.AddChild(first);
  group.AddChild(second);
  second->Position().SetPoint(2, 4, 6);
  b = group.BarycenterAbsolutePosition();
  EXPECT_EQ((std::vector<float>{b.X, b.Y, b.Z, b.W}), (std::vector<float>{1, 2, 3, 1}));

  dummy.EdgeColor().SetColor(1, 0, 0, 1);
  dummy.SetVisibleAtRunTime(true);
  dummy.SetAmalgamate(true);
  T3DDummyCube copy;
  copy.Assign(&dummy);
  EXPECT_EQ(copy.CubeSize(), -4);
  EXPECT_EQ(copy.EdgeColor().Red(), 1);
  EXPECT_EQ(copy.EdgeColor().Green(), 0);
  EXPECT_TRUE(copy.VisibleAtRunTime());
  EXPECT_FALSE(copy.Amalgamate()) << "not copied";
  copy.EdgeColor().SetGreen(1);
  EXPECT_EQ(dummy.EdgeColor().Green(), 0) << "its own colour";
}

// The wire cube on llvmpipe is the pixels of the same strips drawn by plain
// OpenGL calls in the same state.
TEST(DummyCube, WireCubeMatchesPlainStripsOnPixels) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  frame.LookAt({3, 2.5f, 5}, {0, 0, 0});
  T3DDummyCube dummy;
  dummy.SetVisibleAtRunTime(true);
  dummy.SetCubeSize(2);
  const int W = scenetest::TFrame::W, H = scenetest::TFrame::H;
  std::vector<unsigned char> drawn(size_t(W) * H * 4), reference(drawn.size());
  frame.Clear();
  dummy.Render(c.rci);
  c.GL().ReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, drawn.data());

  // The matrices and states the render left are those it drew with.
  frame.Clear();
  gl::T3DExtensionsAndEntryPoints& g = c.GL();
  g.Color4f(1, 1, 1, 1);
  const float strip[10][3] = {{1, -1, -1}, {1, 1, -1}, {1, 1, 1},   {1, -1, 1},  {1, -1, -1},
                              {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}, {1, 1, -1}};
  g.Begin(GL_LINE_STRIP);
  for (const auto& p : strip) g.Vertex3f(p[0], p[1], p[2]);
  g.End();
  const float pairs[6][3] = {{1, 1, 1}, {-1, 1, 1}, {-1, -1, -1}, {-1, 1, -1}, {1, -1, 1}, {-1, -1, 1}};
  g.Begin(GL_LINES);
  for (const auto& p : pairs) g.Vertex3f(p[0], p[1], p[2]);
  g.End();
  c.GL().ReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, reference.data());

  int lit = 0;
  for (size_t i = 0; i < drawn.size(); i += 4) lit += drawn[i] > 0;
  EXPECT_GT(lit, 50) << "the edges are drawn";
  EXPECT_EQ(std::memcmp(drawn.data(), reference.data(), drawn.size()), 0) << "identical pixels";
  // A corner the projection puts on screen is lit (or its stipple gap's
  // neighbour).
  const glm::ivec2 corner = frame.PixelOf({1, 1, 1});
  int near = 0;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) near = std::max(near, frame.Read(corner.x + dx, corner.y + dy)[0]);
  EXPECT_GT(near, 0);
}
