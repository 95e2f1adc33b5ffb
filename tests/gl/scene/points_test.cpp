// Points: their calls on the counting table (colours, count, locking above
// 64 points, the styles' states, static compilation), the point parameters'
// stored data and calls, and on llvmpipe the pixels of the cloud: one white
// point at the origin, per-point colours, square against round points.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "gl/core/state_cache.h"
#include "gl/scene/points.h"
#include "tests/gl/scene/render_support.h"

using gl::T3DPointParameters;
using gl::T3DPoints;
using gl::T3DPointStyle;
using scenetest::TCountingFrame;

namespace {

// Keeps, in order, each call text starting with one of the prefixes plus "(", so "glColor4f" does
// not match "glColor4fv" calls.
std::vector<std::string> OfEntries(const std::vector<std::string>& calls, const std::vector<std::string>& prefixes) {
  std::vector<std::string> out;
  for (const std::string& c : calls)
    for (const std::string& p : prefixes)
      if (c.rfind(p + "(", 0) == 0) out.push_back(c);
  return out;
}

// Returns only the calls this build adds, since the frame's recorder keeps all earlier ones.
std::vector<std::string> BuildCalls(TCountingFrame& f, T3DPoints& points) {
  const size_t from = f.recorder.calls.size();
  points.BuildList(f.rci);
  return f.recorder.TextsFrom(from);
}

// Empties the positions, puts n points on the x axis at 0, 1, …, n-1, and reports the change after
// the refill.
void Line(T3DPoints& points, int n) {
  points.Positions().Flush();
  for (int i = 0; i < n; ++i) points.Positions().Add(float(i), 0.0f, 0.0f);
  points.StructureChanged();
}

}  // namespace

TEST(Points, ColoursCountAndArraysOnTheCountingTable) {
  TCountingFrame f;
  T3DPoints points;
  std::vector<std::string> calls = BuildCalls(f, points);
  // A new cloud holds one point at the origin: white is sent with glColor4f, the colour array is
  // disabled, and the vertex array is enabled only around a draw of 1 point.
  EXPECT_EQ(OfEntries(calls, {"glColor4f", "glColorPointer", "glEnableClientState", "glDisableClientState",
                              "glDrawArrays"}),
            (std::vector<std::string>{"glColor4f(1, 1, 1, 1)", "glDisableClientState(32886)",
                                      "glEnableClientState(32884)", "glDrawArrays(0, 0, 1)",
                                      "glDisableClientState(32884)"}))
      << "white, no colour array, one point at the origin";
  // The build leaves point size 1 and lighting off in the state cache.
  EXPECT_EQ(f.rci.GLStates->PointSize(), 1.0f);
  EXPECT_FALSE(f.rci.GLStates->States().Contient(gl::T3DState::stLighting));

  // Three positions, two colours: the colour array and two points.
  Line(points, 3);
  // Three positions with two colours draw the smaller count, 2, with both arrays enabled and
  // disabled again in reverse order.
  points.Colors().Add(1, 0, 0, 1);
  points.Colors().Add(0, 1, 0, 1);
  points.SetSize(4);
  calls = BuildCalls(f, points);
  EXPECT_EQ(OfEntries(calls, {"glColor4f", "glColor4fv", "glEnableClientState", "glDisableClientState",
                              "glDrawArrays"}),
            (std::vector<std::string>{"glEnableClientState(32886)", "glEnableClientState(32884)",
                                      "glDrawArrays(0, 0, 2)", "glDisableClientState(32884)",
                                      "glDisableClientState(32886)"}));
  EXPECT_EQ(OfEntries(calls, {"glPointSize"}), (std::vector<std::string>{"glPointSize(4)"}));

  // One colour: sent once, no array.
  points.Colors().DeleteItems(1, 1);
  calls = BuildCalls(f, points);
  EXPECT_EQ(OfEntries(calls, {"glColor4fv", "glDrawArrays"}),
            (std::vector<std::string>{"glColor4fv([1, 0, 0, 1])", "glDrawArrays(0, 0, 3)"}));

  // An empty position list sends no call at all.
  points.Positions().Clear();
  EXPECT_TRUE(BuildCalls(f, points).empty()) << "no position, nothing drawn";

  // The arrays are locked above 64 points, and only when the driver can.
  struct TCase {
    int n;
    bool extension;
    bool locked;
    const char* what;
  };
  for (const TCase& k : {TCase{64, true, false, "64 points"}, TCase{65, true, true, "65 points"},
                         TCase{65, false, false, "65 points without EXT_compiled_vertex_array"}}) {
    // The extension flag is set per case; the last case leaves it off.
    gl::ContexteGlCore().vCurrentGL->EXT_compiled_vertex_array = k.extension;
    Line(points, k.n);
    calls = BuildCalls(f, points);
    // When locked, the lock covers all 65 points and the unlock follows the draw.
    const std::vector<std::string> expected =
        k.locked ? std::vector<std::string>{"glLockArrays(0, 65)", "glDrawArrays(0, 0, 65)", "glUnlockArrays()"}
                 : std::vector<std::string>{"glDrawArrays(0, 0, " + std::to_string(k.n) + ")"};
    EXPECT_EQ(OfEntries(calls, {"glLockArrays", "glDrawArrays", "glUnlockArrays"}), expected) << k.what;
  }
}

TEST(Points, StylesThroughTheStateCache) {
  TCountingFrame f;
  T3DPoints points;
  using gl::T3DBlendFunction;
  using gl::T3DComparisonFunction;
  using gl::T3DState;
  struct TCase {
    T3DPointStyle style;
    bool smooth, alphaTest, blend;
    T3DComparisonFunction alpha;
    float reference;
    T3DBlendFunction destination;
    const char* what;
  };
  const TCase cases[] = {
      {T3DPointStyle::psSquare, false, false, false, {}, 0, {}, "square"},
      {T3DPointStyle::psRound, true, true, false, T3DComparisonFunction::cfGreater, 0.5f, {}, "round"},
      {T3DPointStyle::psSmooth, true, true, true, T3DComparisonFunction::cfNotEqual, 0, T3DBlendFunction::bfOneMinusSrcAlpha,
       "smooth"},
      {T3DPointStyle::psSmoothAdditive, true, true, true, T3DComparisonFunction::cfNotEqual, 0, T3DBlendFunction::bfOne,
       "smooth additive"},
      {T3DPointStyle::psSquareAdditive, false, false, true, {}, 0, T3DBlendFunction::bfOne, "square additive"},
  };
  for (const TCase& k : cases) {
    // A fresh cache for each style: the states set by the previous one
    // would hide a missing call.
    TCountingFrame fresh;
    // The same cloud is reused; only its style changes between cases.
    points.SetStyle(k.style);
    points.BuildList(fresh.rci);
    gl::T3DStateCache& s = *fresh.rci.GLStates;
    EXPECT_EQ(s.States().Contient(T3DState::stPointSmooth), k.smooth) << k.what;
    EXPECT_EQ(s.States().Contient(T3DState::stAlphaTest), k.alphaTest) << k.what;
    EXPECT_EQ(s.States().Contient(T3DState::stBlend), k.blend) << k.what;
    // The alpha function and reference are only compared when the alpha test is on.
    if (k.alphaTest) {
      EXPECT_EQ(s.AlphaFunc(), k.alpha) << k.what;
      EXPECT_EQ(s.AlphaRef(), k.reference) << k.what;
    }
    if (k.blend) {
      // Every blended style uses source alpha; only the destination differs, OneMinusSrcAlpha for
      // smooth and One for the additive styles.
      EXPECT_EQ(s.BlendSrcRGB(), T3DBlendFunction::bfSrcAlpha) << k.what;
      EXPECT_EQ(s.BlendDstRGB(), k.destination) << k.what;
    }
  }
  // NoZWrite turns the depth write mask off in the cache.
  points.SetNoZWrite(true);
  points.BuildList(f.rci);
  EXPECT_FALSE(f.rci.GLStates->DepthWriteMask());
}

TEST(Points, StaticCompilesIntoTheListUntilAChange) {
  TCountingFrame f;
  T3DPoints points;
  struct TCounts {
    int lists = 0, draws = 0, replays = 0;
  };
  // Counts, among the calls of one render of the cloud, the list compilations, direct draws and
  // list replays, each by name prefix.
  auto render = [&] {
    TCounts c;
    for (const std::string& call : f.CallsOf(points)) {
      c.lists += call.rfind("glNewList", 0) == 0;
      c.draws += call.rfind("glDrawArrays", 0) == 0;
      c.replays += call.rfind("glCallList", 0) == 0;
    }
    return c;
  };
  TCounts c = render();
  EXPECT_EQ(c.lists, 0) << "drawn directly by default";
  EXPECT_EQ(c.draws, 1);
  // Static compiles at the next render, with the draw inside the list, then replays it.
  points.SetStatic(true);
  c = render();
  EXPECT_EQ(c.lists, 1);
  EXPECT_EQ(c.draws, 1) << "compiled once";
  c = render();
  EXPECT_EQ(c.lists, 0);
  EXPECT_EQ(c.draws, 0);
  EXPECT_EQ(c.replays, 1) << "replayed";
  // A size change compiles the list again.
  points.SetSize(3);
  EXPECT_EQ(render().lists, 1) << "a change compiles again";
  // A change made through the point parameters compiles again too.
  points.PointParameters().SetMaxSize(10);
  EXPECT_EQ(render().lists, 1) << "and so does a change of the parameters";
  // Turning Static off returns to drawing directly, with no list made or replayed.
  points.SetStatic(false);
  c = render();
  EXPECT_EQ(c.lists + c.replays, 0);
  EXPECT_EQ(c.draws, 1) << "back to direct drawing";
}

TEST(Points, ParametersDataClampsAndCalls) {
  T3DPointParameters p;
  // With every value at its default nothing is stored.
  EXPECT_FALSE(p.PointParamsData().has_value()) << "defaults store no data";
  p.SetMaxSize(64);
  ASSERT_TRUE(p.PointParamsData().has_value());
  EXPECT_EQ(*p.PointParamsData(),
            (std::array<uint8_t, 12>{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x42, 0x00, 0x00, 0x80, 0x3F}));
  // A negative minimum is stored as 0.
  p.SetMinSize(-3);
  EXPECT_EQ(p.MinSize(), 0);
  p.SetFadeTresholdSize(2.5f);

  T3DPointParameters read;
  const std::array<uint8_t, 12> data = *p.PointParamsData();
  // Read back, the 12 bytes give min 0, max 64 and fade threshold 2.5.
  ASSERT_TRUE(read.ReadPointParams(data));
  EXPECT_EQ((std::array<float, 3>{read.MinSize(), read.MaxSize(), read.FadeTresholdSize()}),
            (std::array<float, 3>{0, 64, 2.5f}));
  // 11 bytes are refused and leave every value as it was.
  EXPECT_FALSE(read.ReadPointParams(std::span<const uint8_t>(data.data(), 11))) << "short data";
  EXPECT_EQ(read.MaxSize(), 64) << "unchanged";
  // A negative and a NaN size read as 0.
  const std::array<uint8_t, 12> bad{0x00, 0x00, 0x40, 0xC0, 0x00, 0x00, 0xC0, 0x7F, 0x00, 0x00, 0x80, 0x3F};
  ASSERT_TRUE(read.ReadPointParams(bad));
  EXPECT_EQ(read.MinSize(), 0);
  EXPECT_EQ(read.MaxSize(), 0);

  T3DPointParameters copy;
  // The copy is enabled before Assign; it stays enabled, while max size and attenuation come from
  // p.
  copy.SetEnabled(true);
  p.DistanceAttenuation().SetAsVector({0, 0.5f, 0.25f, 0});
  copy.Assign(&p);
  EXPECT_TRUE(copy.Enabled()) << "Enabled is not copied";
  EXPECT_EQ(copy.MaxSize(), 64);
  EXPECT_EQ(copy.DistanceAttenuation().AsVector().Y, 0.5f);

  // Sent while enabled, with the extension; the defaults back afterwards.
  TCountingFrame f;
  std::vector<std::string> sent;
  // Captures the three floats of each glPointParameterfv, the attenuation vector sent.
  f.recorder.onCall = [&](const testsupport::TGLCall& c) {
    if (c.entry == GL_ENTRY_INDEX(PointParameterfv)) {
      const auto* v = static_cast<const float*>(c.args[1].pointer);
      sent.push_back(std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]));
    }
  };
  T3DPoints points;
  // The cloud's parameters take copy's values, but they stay disabled until the SetEnabled below,
  // as the empty first call list shows.
  points.SetPointParameters(copy);
  auto calls = [&] { return OfEntries(BuildCalls(f, points), {"glPointParameterf"}); };
  gl::ContexteGlCore().vCurrentGL->ARB_point_parameters = true;
  EXPECT_TRUE(calls().empty()) << "disabled";
  points.PointParameters().SetEnabled(true);
  // While enabled, min, max and fade threshold are sent before the draw, then the defaults 0, 128
  // and 1 after it; the attenuation goes the same way, (0, 0.5, 0.25) then (1, 0, 0).
  EXPECT_EQ(calls(), (std::vector<std::string>{"glPointParameterf(33062, 0)", "glPointParameterf(33063, 64)",
                                               "glPointParameterf(33064, 2.5)", "glPointParameterf(33062, 0)",
                                               "glPointParameterf(33063, 128)", "glPointParameterf(33064, 1)"}));
  EXPECT_EQ(sent, (std::vector<std::string>{"0.000000 0.500000 0.250000", "1.000000 0.000000 0.000000"}));
  // Enabled but without the extension flag, nothing is sent.
  gl::ContexteGlCore().vCurrentGL->ARB_point_parameters = false;
  EXPECT_TRUE(calls().empty()) << "without the extension";
}

// On llvmpipe: a frame of points seen from (0, 0, 10).
TEST(Points, PixelsOnLlvmpipe) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  const int W = scenetest::TFrame::W, H = scenetest::TFrame::H;
  // Reads the whole frame back and lists each pixel whose red, green or blue is not 0.
  auto lit = [&] {
    std::vector<unsigned char> px(size_t(W) * H * 4);
    c.GL().ReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    std::vector<std::array<int, 5>> out;  // x, y, r, g, b
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const unsigned char* p = &px[(size_t(y) * W + x) * 4];
        if (p[0] || p[1] || p[2]) out.push_back({x, y, p[0], p[1], p[2]});
      }
    return out;
  };

  {
    T3DPoints points;
    frame.Clear();
    points.Render(c.rci);
    const auto pixels = lit();
    // The default cloud, one point of size 1, lights exactly one pixel within a pixel of the
    // projected origin, in white.
    ASSERT_EQ(pixels.size(), 1u) << "one point of size 1";
    const glm::ivec2 o = frame.PixelOf({0, 0, 0});
    EXPECT_LE(std::abs(pixels[0][0] - o.x), 1);
    EXPECT_LE(std::abs(pixels[0][1] - o.y), 1);
    EXPECT_EQ((std::array<int, 3>{pixels[0][2], pixels[0][3], pixels[0][4]}), (std::array<int, 3>{255, 255, 255}));
  }
  {
    // Two colours for three positions: only the first two points are drawn, each a 4 × 4 square,
    // 32 pixels in all.
    T3DPoints points;
    points.Positions().Flush();
    points.Positions().Add(-2.0f, 0.0f, 0.0f);
    points.Positions().Add(2.0f, 0.0f, 0.0f);
    points.Positions().Add(0.0f, 2.0f, 0.0f);
    points.Colors().Add(1, 0, 0, 1);
    points.Colors().Add(0, 1, 0, 1);
    points.SetSize(4);
    frame.Clear();
    points.Render(c.rci);
    EXPECT_EQ(frame.At({-2, 0, 0}), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(frame.At({2, 0, 0}), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(frame.At({0, 2, 0})[1], 0) << "the third point has no colour: not drawn";
    EXPECT_EQ(lit().size(), 32u) << "two squares of 4 × 4";
  }
  // Size 10 at the origin, which falls on a pixel corner: the square covers
  // 10 × 10 pixels, the round styles drop the corners, whose centres lie
  // 6.4 pixels away, and keep the pixels 4.5 away along the axes.
  const glm::ivec2 o = frame.PixelOf({0, 0, 0});
  struct TCase {
    T3DPointStyle style;
    bool corners;
    const char* what;
  };
  // Only the square style lights the corner pixels.
  for (const TCase& k : {TCase{T3DPointStyle::psSquare, true, "square"}, TCase{T3DPointStyle::psRound, false, "round"},
                         TCase{T3DPointStyle::psSmooth, false, "smooth"}}) {
    T3DPoints points;
    points.SetSize(10);
    points.SetStyle(k.style);
    frame.Clear();
    points.Render(c.rci);
    // Since the origin falls on a pixel corner, the 10-pixel span runs from offset -5 to 4 on each
    // axis, so these pixels lie inside for every style.
    for (const glm::ivec2& d : {glm::ivec2{0, 0}, glm::ivec2{-5, 0}, glm::ivec2{4, 0}, glm::ivec2{0, -5},
                                glm::ivec2{0, 4}})
      EXPECT_GT(frame.Read(o.x + d.x, o.y + d.y)[0], 127) << k.what << " at " << d.x << ", " << d.y;
    for (const glm::ivec2& d : {glm::ivec2{-5, -5}, glm::ivec2{4, 4}, glm::ivec2{-5, 4}, glm::ivec2{4, -5}})
      EXPECT_EQ(frame.Read(o.x + d.x, o.y + d.y)[0] != 0, k.corners) << k.what << " corner " << d.x << ", " << d.y;
    // Offsets -6 and 5 lie just past the span and stay black.
    for (const glm::ivec2& d : {glm::ivec2{-6, 0}, glm::ivec2{5, 0}, glm::ivec2{0, 5}})
      EXPECT_EQ(frame.Read(o.x + d.x, o.y + d.y)[0], 0) << k.what << " outside at " << d.x << ", " << d.y;
  }
}
