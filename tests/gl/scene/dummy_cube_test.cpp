// The dummy cube: hidden by default while its children draw, its wire cube
// when visible at run time (the twelve edges, style, colour), the
// visibility handler, amalgamation compiled once and again after its own
// change, extent, barycentre and rays; on llvmpipe its wire cube against the
// same strips drawn by plain OpenGL calls, and its amalgamated runs drawn
// from buffer objects against its children drawn one by one; no texture
// made inside its list, its children's or its proxies' masters'; its lines
// drawn style by style only where the depth test keeps the nearest.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gl/materials/material_library.h"
#include "gl/scene/dummy_cube.h"
#include "gl/scene/group_batches.h"
#include "gl/scene/lines.h"
#include "gl/scene/plane.h"
#include "gl/scene/polygon.h"
#include "gl/scene/proxy_object.h"
#include "tests/gl/scene/render_support.h"
#include "tests/gl/support/list_trace.h"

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

namespace {

// Runs of plain children in an amalgamated dummy cube: walls (both faces,
// lit) of one material with one of another between them, then lines, wide
// and red, thin, yellow and stippled, wide again, crossing the walls; with
// strip, a stippled line of three points at the end.
void FillWithRuns(T3DDummyCube& dummy, bool strip) {
  auto wall = [&](float x, float tilt, bool other) {
    auto face = std::make_unique<gl::T3DPolygon>(nullptr);
    face->AddNode(x, -1.5f, -tilt);
    face->AddNode(x + 0.2f, -1.5f, tilt);
    face->AddNode(x + 0.2f, 1.5f, tilt);
    face->AddNode(x, 1.5f, -tilt);
    if (other) face->Material().FrontProperties().Emission().SetColor(0.6f, 0, 0.3f, 1);
    dummy.AddChild(face.release());
  };
  for (int i = 0; i < 24; ++i) wall(-4 + 0.3f * i, 0.1f * (i % 5), i == 12);
  gl::T3DColor red, yellow;
  red.SetColor(1, 0, 0, 1);
  yellow.SetColor(1, 1, 0.5f, 1);
  auto line = [&](float y, float width, const gl::T3DColor& colour, uint16_t pattern) {
    auto l = std::make_unique<gl::T3DLines>(nullptr);
    l->SetNodesAspect(gl::T3DLineNodesAspect::lnaInvisible);
    l->AddNode(-4.5f, y, -1);
    l->AddNode(4.5f, y + 0.3f, 1);
    l->SetLineWidth(width);
    l->SetLineColor(colour);
    l->SetLinePattern(pattern);
    dummy.AddChild(l.release());
  };
  // Three bands, apart on the screen: drawn style by style, lines of two
  // styles never fall on the same pixel.
  for (int i = 0; i < 80; ++i) {
    const bool wide = i < 35 || i >= 70;
    line(-2 + 0.05f * i + (i >= 35 ? 0.5f : 0) + (i >= 70 ? 0.5f : 0), wide ? 3.0f : 1.0f, wide ? red : yellow,
         wide ? 0xFFFF : 0xCCCC);
  }
  if (strip) {
    auto l = std::make_unique<gl::T3DLines>(nullptr);
    l->SetNodesAspect(gl::T3DLineNodesAspect::lnaInvisible);
    for (float x : {-3.0f, 0.0f, 3.0f}) l->AddNode(x, 2 - x * x / 5, 0.5f);
    l->SetLinePattern(0xF0F0);
    dummy.AddChild(l.release());
  }
}

}  // namespace

// Amalgamated, the runs of walls and lines are drawn from buffer objects and
// the picture is the one of the children drawn one by one, byte for byte,
// from two places, with the same normal and colour left current; a
// stippled strip of three points, which separate lines would draw with
// their stipple restarted, puts the whole group back into one plain list.
TEST(DummyCube, AmalgamatedRunsFromBuffersDrawTheSamePixels) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  const int W = scenetest::TFrame::W, H = scenetest::TFrame::H;
  // The buffer tests depth, as the 3D view's does: the walls' materials
  // keep the test on, so that the lines after them may be drawn style by
  // style.
  c.rci.BufferDepthTest = true;
  c.States().Enable(gl::T3DState::stDepthTest);
  c.States().Enable(gl::T3DState::stLighting);
  c.GL().Enable(GL_LIGHT0);
  for (bool strip : {false, true}) {
    SCOPED_TRACE(strip ? "with a strip" : "runs only");
    T3DDummyCube dummy;
    FillWithRuns(dummy, strip);
    for (const glm::vec3 eye : {glm::vec3(1, 2, 9), glm::vec3(-6, 3, 5)}) {
      frame.LookAt(eye, {0, 0, 0});
      std::vector<unsigned char> pixels[2];
      std::array<float, 4> current[2][2] = {};
      for (int apart = 0; apart < 2; ++apart) {
        dummy.SetAmalgamate(apart == 0);
        for (int twice = 0; twice < 2; ++twice) {  // compiled, then replayed
          frame.Clear();
          dummy.Render(c.rci);
        }
        pixels[apart].resize(size_t(W) * H * 4);
        c.GL().ReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, pixels[apart].data());
        c.GL().GetFloatv(GL_CURRENT_NORMAL, current[apart][0].data());
        c.GL().GetFloatv(GL_CURRENT_COLOR, current[apart][1].data());
        if (apart == 0) {
          EXPECT_EQ(dummy.Batches().BatchCount() > 0, !strip);
          // The walls on each side of the other one, and the lines style by
          // style: the stippled ones but the first (a state it turns on
          // comes after its colour), then the wide ones.
          if (!strip) EXPECT_EQ(dummy.Batches().BatchVertices(), 23 * 8 + 79 * 2);
        }
      }
      int lit = 0;
      for (size_t i = 0; i < pixels[0].size(); i += 4) lit += pixels[0][i] + pixels[0][i + 1] + pixels[0][i + 2] > 0;
      EXPECT_GT(lit, W * H / 8);
      EXPECT_EQ(std::memcmp(pixels[0].data(), pixels[1].data(), pixels[0].size()), 0) << "identical pixels";
      EXPECT_EQ(current[0][0], current[1][0]) << "normal";
      EXPECT_EQ(current[0][1], current[1][1]) << "colour";
    }
  }
}

// A texture of the first unit in use reads the walls' texture coordinates,
// which the runs draw from their buffers: amalgamated, the picture is the
// same byte for byte, and it is not the picture without the texture.
TEST(DummyCube, AmalgamatedTexturedRunsDrawTheSamePixels) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  const int W = scenetest::TFrame::W, H = scenetest::TFrame::H;
  c.States().Enable(gl::T3DState::stDepthTest);
  T3DDummyCube dummy;
  FillWithRuns(dummy, false);
  frame.LookAt({1, 2, 9}, {0, 0, 0});
  GLuint texture = 0;
  c.GL().GenTextures(1, &texture);
  c.GL().BindTexture(GL_TEXTURE_2D, texture);
  const unsigned char texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  c.GL().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  c.GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  c.GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  std::vector<unsigned char> pixels[3];
  for (int pass = 0; pass < 3; ++pass) {
    // 0 amalgamated, 1 apart, both textured; 2 apart without the texture.
    if (pass < 2) {
      c.GL().Enable(GL_TEXTURE_2D);
    } else {
      c.GL().Disable(GL_TEXTURE_2D);
    }
    dummy.SetAmalgamate(pass == 0);
    for (int twice = 0; twice < 2; ++twice) {
      frame.Clear();
      dummy.Render(c.rci);
    }
    pixels[pass].resize(size_t(W) * H * 4);
    c.GL().ReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, pixels[pass].data());
    if (pass == 0) EXPECT_GT(dummy.Batches().BatchCount(), 0);
  }
  c.GL().Disable(GL_TEXTURE_2D);
  c.GL().BindTexture(GL_TEXTURE_2D, 0);
  c.GL().DeleteTextures(1, &texture);
  EXPECT_EQ(std::memcmp(pixels[0].data(), pixels[1].data(), pixels[0].size()), 0) << "identical pixels";
  EXPECT_NE(std::memcmp(pixels[1].data(), pixels[2].data(), pixels[1].size()), 0) << "the texture shows";
}

namespace {

// The group drawn twice amalgamated (compiled, then replayed), its calls
// traced and handed to check, then twice child by child: both pictures.
std::array<std::vector<unsigned char>, 2> RenderTracedThenApart(
    testsupport::TCurrentContext& c, scenetest::TFrame& frame, T3DDummyCube& dummy,
    const std::function<void(const testsupport::TListTrace&)>& check) {
  std::array<std::vector<unsigned char>, 2> pixels;
  for (int apart = 0; apart < 2; ++apart) {
    dummy.SetAmalgamate(apart == 0);
    testsupport::TListTrace trace(c.GL());
    for (int twice = 0; twice < 2; ++twice) {
      frame.Clear();
      dummy.Render(c.rci);
    }
    if (apart == 0) check(trace);
    pixels[size_t(apart)].resize(size_t(scenetest::TFrame::W) * scenetest::TFrame::H * 4);
    c.GL().ReadPixels(0, 0, scenetest::TFrame::W, scenetest::TFrame::H, GL_RGBA, GL_UNSIGNED_BYTE,
                      pixels[size_t(apart)].data());
  }
  return pixels;
}

}  // namespace

// The children's textures are made and uploaded before the group's list
// opens, an enabled one (a wall's own, the error image of its empty
// picture) as a disabled one (a library material's, which its application
// asks for all the same): the list holds no texture's creation, upload or
// parameters, which every replay would make again, and the picture is the
// one of the children drawn one by one.
TEST(DummyCube, AmalgamatedChildrensTexturesAreUploadedBeforeTheList) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  c.States().Enable(gl::T3DState::stDepthTest);
  gl::T3DMaterialLibrary library(nullptr);
  gl::T3DLibMaterial* shared = library.Materials().Add();
  T3DDummyCube dummy;
  FillWithRuns(dummy, false);
  for (int i = 0; i < 24; ++i) {
    gl::T3DMaterial& material = dynamic_cast<gl::T3DPolygon&>(*dummy.Get(i)).Material();
    if (i % 8 == 3) {
      material.Texture().SetTextureMode(gl::T3DTextureMode::tmReplace);
      material.Texture().SetMinFilter(gl::T3DMinFilter::miNearest);
      material.Texture().SetEnabled(true);
    } else {
      material.QuickAssignMaterial(&library, shared);
    }
  }
  const auto pixels = RenderTracedThenApart(c, frame, dummy, [&](const testsupport::TListTrace& trace) {
    EXPECT_EQ(trace.InsideLists(testsupport::TListTrace::TextureMaking()), std::vector<std::string>{});
    EXPECT_EQ(trace.Count("GenTextures"), 4) << "three walls' textures and the library material's";
    EXPECT_EQ(trace.Count("NewList"), 1 + dummy.Batches().BatchCount()) << "one compilation";
  });
  EXPECT_EQ(std::memcmp(pixels[0].data(), pixels[1].data(), pixels[0].size()), 0) << "identical pixels";
}

// Amalgamated, a span of plain opaque lines is drawn style by style (width
// and stipple), each style's lines in their order, the last line's style
// last: where two lines of different styles lie on each other at the same
// depth, the pixel is the one of the style drawn first (the depth test
// passes the nearer or, at equal depth, the first drawn); everywhere else it
// is the picture of the lines drawn in order.  The span leaves the width and
// colour of its last line.
TEST(DummyCube, AmalgamatedLinesAreDrawnStyleByStyle) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  c.States().Enable(gl::T3DState::stDepthTest);
  c.States().SetDepthFunc(gl::T3DComparisonFunction::cfLess);
  gl::T3DColor red, yellow, green;
  red.SetColor(1, 0, 0, 1);
  yellow.SetColor(1, 1, 0, 1);
  green.SetColor(0, 1, 0, 1);
  T3DDummyCube dummy;
  auto line = [&](float y, float width, const gl::T3DColor& colour) {
    auto l = std::make_unique<gl::T3DLines>(nullptr);
    l->SetNodesAspect(gl::T3DLineNodesAspect::lnaInvisible);
    l->AddNode(-4, y, 0);
    l->AddNode(4, y, 0);
    l->SetLineWidth(width);
    l->SetLineColor(colour);
    dummy.AddChild(l.release());
  };
  // 40 wide red lines, a thin yellow one on the first, a wide green one
  // apart, last.
  for (int i = 0; i < 40; ++i) line(-2 + 0.05f * static_cast<float>(i % 2), 3, red);
  line(-2, 1, yellow);
  line(2, 3, green);
  frame.LookAt({0, 0, 10}, {0, 0, 0});
  const glm::ivec2 onBoth = frame.PixelOf({1, -2, 0}), apartOnly = frame.PixelOf({1, 2, 0});
  std::array<int, 4> pixels[2][2];
  float width[2] = {};
  std::array<float, 4> colour[2] = {};
  for (int apart = 0; apart < 2; ++apart) {
    dummy.SetAmalgamate(apart == 0);
    for (int twice = 0; twice < 2; ++twice) {
      frame.Clear();
      dummy.Render(c.rci);
    }
    pixels[apart][0] = frame.Read(onBoth.x, onBoth.y);
    pixels[apart][1] = frame.Read(apartOnly.x, apartOnly.y);
    c.GL().GetFloatv(GL_LINE_WIDTH, &width[apart]);
    c.GL().GetFloatv(GL_CURRENT_COLOR, colour[apart].data());
    if (apart == 0) {
      EXPECT_EQ(dummy.Batches().BatchCount(), 1) << "the wide lines; the yellow one is too short a run";
      EXPECT_EQ(dummy.Batches().BatchVertices(), 41 * 2);
    }
  }
  EXPECT_EQ(pixels[1][0], (std::array<int, 4>{255, 0, 0, 255})) << "in order, the red line first";
  EXPECT_EQ(pixels[0][0], (std::array<int, 4>{255, 255, 0, 255})) << "style by style, the yellow one first";
  EXPECT_EQ(pixels[0][1], pixels[1][1]);
  EXPECT_EQ(pixels[0][1], (std::array<int, 4>{0, 255, 0, 255}));
  EXPECT_EQ(width[0], width[1]);
  EXPECT_EQ(colour[0], colour[1]);
}

// Proxies in an amalgamated group draw their masters into the group's list:
// a plane with a texture of its own standing outside the group and drawn
// nowhere yet, another through a proxy outside the group, and the group
// itself shown again above by a proxy inside it.  The masters' textures are
// made and uploaded before the list opens, in either form of the calls: the
// list holds none of it, which every replay would make again; and the
// picture is the one of the group drawn child by child.
TEST(DummyCube, ProxiesMastersTexturesAreUploadedBeforeTheList) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  const int W = scenetest::TFrame::W, H = scenetest::TFrame::H;
  c.States().Enable(gl::T3DState::stDepthTest);
  // The error image of an empty picture, drawn in place of the colour.
  auto textured = [](gl::T3DPlane& plane) {
    plane.SetWidth(2);
    plane.SetHeight(2);
    gl::T3DTexture& texture = plane.Material().Texture();
    texture.SetTextureMode(gl::T3DTextureMode::tmReplace);
    texture.SetMinFilter(gl::T3DMinFilter::miNearest);
    texture.SetEnabled(true);
  };
  gl::T3DPlane near, far;
  textured(near);
  textured(far);
  gl::T3DProxyObject outside;
  outside.SetMasterObject(&far);
  T3DDummyCube dummy;
  auto proxy = [&](gl::T3DBaseSceneObject* master, float x, float y) {
    auto* p = new gl::T3DProxyObject();
    dummy.AddChild(p);
    p->SetMasterObject(master);
    p->Position().SetPoint(x, y, 0);
    return p;
  };
  proxy(&near, -3, -1.5f);
  proxy(&outside, 3, -1.5f);
  gl::T3DProxyObject* again = proxy(&dummy, 0, 3);
  const auto pixels = RenderTracedThenApart(c, frame, dummy, [&](const testsupport::TListTrace& trace) {
    EXPECT_EQ(trace.InsideLists(testsupport::TListTrace::TextureMaking()), std::vector<std::string>{});
    EXPECT_EQ(trace.Count("GenTextures"), 2) << "the two planes' textures";
    EXPECT_LT(trace.First("GenTextures"), trace.First("NewList"));
    EXPECT_EQ(trace.Count("NewList"), 1 + dummy.Batches().BatchCount()) << "one compilation";
  });
  EXPECT_EQ(std::memcmp(pixels[0].data(), pixels[1].data(), pixels[0].size()), 0) << "identical pixels";
  // Each plane where its proxy puts it, and again above: the error image's
  // marks fall in the squares the planes cover, in each of them.
  const glm::vec2 centres[] = {{-3, -1.5f}, {3, -1.5f}, {-3, 1.5f}, {3, 1.5f}};
  int marks[4] = {};
  int elsewhere = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const unsigned char* px = &pixels[0][(size_t(y) * W + size_t(x)) * 4];
      if (px[0] + px[1] + px[2] == 0) continue;
      bool inside = false;
      for (int k = 0; k < 4; ++k) {
        const glm::ivec2 low = frame.PixelOf({centres[k].x - 1, centres[k].y - 1, 0});
        const glm::ivec2 high = frame.PixelOf({centres[k].x + 1, centres[k].y + 1, 0});
        if (x >= low.x - 1 && x <= high.x + 1 && y >= low.y - 1 && y <= high.y + 1) {
          ++marks[k];
          inside = true;
        }
      }
      elsewhere += !inside;
    }
  for (int k = 0; k < 4; ++k) EXPECT_GT(marks[k], 0) << centres[k].x << ", " << centres[k].y;
  EXPECT_EQ(elsewhere, 0);
  again->SetMasterObject(nullptr);
}

namespace {

// Lines drawn in an amalgamated group under the depth state of a case,
// against the same lines drawn child by child in their order.
struct TDepthCase {
  const char* name;
  bool bufferDepthTest;  // each line turns the test on itself
  bool depthTest;        // the state the group is drawn in
  gl::T3DComparisonFunction func;
  bool write;
  // A wall drawn first, in the group's list, whose material asks for this
  // function and these writes (none: no wall).
  std::optional<std::pair<gl::T3DComparisonFunction, bool>> wall;
  bool styleByStyle;  // the lines are drawn style by style
};

}  // namespace

// A span of lines of two styles, in turn (40 wide red horizontal lines in
// front, 40 thin yellow vertical ones behind), then one more red line apart:
// drawn style by style, the yellow lines come first and the red ones over
// them.  Where the depth test does not keep the nearest line whatever the
// order (off, writes off, a function that passes everything, as the group
// is drawn or as a wall's material in the list leaves it), the last line
// drawn on a pixel colours it: the group draws its lines in their order, the
// picture the children drawn one by one make, a crossing yellow.  Where it
// does (on, less or less-or-equal, writes on), the lines are drawn style by
// style, in two runs from buffers, and the picture is the same, the
// crossing red.  A group drawn style by style under the state it was called
// in, called in another one, is compiled again in order.
TEST(DummyCube, AmalgamatedLinesKeepTheirOrderUnlessTheNearestWins) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  const int W = scenetest::TFrame::W, H = scenetest::TFrame::H;
  using enum gl::T3DComparisonFunction;
  const TDepthCase cases[] = {
      {"depth test off", false, false, cfLess, true, std::nullopt, false},
      {"depth writes off", true, true, cfLess, false, std::nullopt, false},
      {"always passing", true, true, cfAlways, true, std::nullopt, false},
      {"a wall turning writes off", true, true, cfLess, true, std::pair{cfLEqual, false}, false},
      {"a wall passing everything", true, true, cfLess, true, std::pair{cfAlways, true}, false},
      {"less", true, true, cfLess, true, std::nullopt, true},
      {"less or equal", false, true, cfLEqual, true, std::nullopt, true},
      {"a wall asking for less or equal", true, true, cfAlways, false, std::pair{cfLEqual, true}, true},
  };
  gl::T3DColor red, yellow;
  red.SetColor(1, 0, 0, 1);
  yellow.SetColor(1, 1, 0, 1);
  const glm::vec3 crossing(-3, 0.1f, 0);
  // Renders the group in the case's state: amalgamated (compiled at the
  // first frame, replayed at the second) or child by child; its pixels.
  auto render = [&](T3DDummyCube& dummy, const TDepthCase& k, bool amalgamated) {
    dummy.SetAmalgamate(amalgamated);
    c.rci.BufferDepthTest = k.bufferDepthTest;
    for (int twice = 0; twice < 2; ++twice) {
      if (k.depthTest) {
        c.States().Enable(gl::T3DState::stDepthTest);
      } else {
        c.States().Disable(gl::T3DState::stDepthTest);
      }
      c.States().SetDepthFunc(k.func);
      frame.Clear();
      // After the clear, which the depth mask holds back.
      c.States().SetDepthWriteMask(k.write);
      dummy.Render(c.rci);
      c.States().SetDepthWriteMask(true);
    }
    std::vector<unsigned char> pixels(size_t(W) * H * 4);
    c.GL().ReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  };
  auto differing = [](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); i += 4) n += std::memcmp(&a[i], &b[i], 4) != 0;
    return n;
  };
  auto colourAt = [&](const std::vector<unsigned char>& pixels, const glm::vec3& at) {
    const glm::ivec2 p = frame.PixelOf(at);
    const unsigned char* px = &pixels[(size_t(p.y) * W + size_t(p.x)) * 4];
    return std::array<int, 3>{px[0], px[1], px[2]};
  };
  for (const TDepthCase& k : cases) {
    SCOPED_TRACE(k.name);
    T3DDummyCube dummy;
    if (k.wall) {
      // Below the lines, away from the crossing.
      auto wall = std::make_unique<gl::T3DPolygon>(nullptr);
      for (auto [x, y] : {std::pair{2.0f, -4.0f}, {4.0f, -4.0f}, {4.0f, -3.0f}, {2.0f, -3.0f}}) wall->AddNode(x, y, 0);
      wall->Material().DepthProperties().SetDepthCompareFunction(k.wall->first);
      wall->Material().DepthProperties().SetDepthWrite(k.wall->second);
      dummy.AddChild(wall.release());
    }
    auto line = [&](glm::vec3 from, glm::vec3 to, float width, const gl::T3DColor& colour) {
      auto l = std::make_unique<gl::T3DLines>(nullptr);
      l->SetNodesAspect(gl::T3DLineNodesAspect::lnaInvisible);
      l->AddNode(from.x, from.y, from.z);
      l->AddNode(to.x, to.y, to.z);
      l->SetLineWidth(width);
      l->SetLineColor(colour);
      dummy.AddChild(l.release());
    };
    for (int i = 0; i < 40; ++i) {
      line({-6, 0.1f, 0.5f}, {6, 0.1f, 0.5f}, 3, red);
      line({-3, -2, 0}, {-3, 2, 0}, 1, yellow);
    }
    line({-6, 3.1f, 0}, {6, 3.1f, 0}, 3, red);
    const std::vector<unsigned char> grouped = render(dummy, k, true);
    EXPECT_EQ(dummy.Batches().BatchCount(), k.styleByStyle ? 2 : 0);
    const std::vector<unsigned char> inOrder = render(dummy, k, false);
    EXPECT_EQ(differing(grouped, inOrder), 0) << "pixels apart from the lines in order";
    EXPECT_EQ(colourAt(grouped, crossing),
              (k.styleByStyle ? std::array<int, 3>{255, 0, 0} : std::array<int, 3>{255, 255, 0}))
        << "the crossing";
    if (!k.styleByStyle || k.bufferDepthTest) continue;
    // Compiled style by style under the depth test it is called in (the
    // lines do not turn it on), then called with the test off: compiled
    // again, in order.
    const TDepthCase off = {"off", false, false, k.func, k.write, std::nullopt, false};
    render(dummy, k, true);
    const std::vector<unsigned char> groupedOff = render(dummy, off, true);
    EXPECT_EQ(dummy.Batches().BatchCount(), 0);
    EXPECT_EQ(differing(groupedOff, render(dummy, off, false)), 0) << "pixels apart, depth test off";
    EXPECT_EQ(colourAt(groupedOff, crossing), (std::array<int, 3>{255, 255, 0}));
  }
  c.rci.BufferDepthTest = false;
}
