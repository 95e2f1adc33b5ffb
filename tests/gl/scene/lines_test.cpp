// Line objects on the counting table (style, primitives, spline modes, node
// colours, markers), their setters, extent and list recompilation, and on
// llvmpipe a thick line where glm projects its ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gl/core/state_cache.h"
#include "gl/scene/lines.h"
#include "tests/gl/scene/render_support.h"

using gl::T3DLineNodesAspect;
using gl::T3DLines;
using gl::T3DLineSplineMode;
using gl::T3DLinesOption;
using gl::TVector4f;
using scenetest::TCountingFrame;

namespace {

int CountOf(const std::vector<std::string>& calls, const std::string& prefix) {
  int n = 0;
  // rfind(prefix, 0) == 0 tests whether c starts with prefix.
  for (const std::string& c : calls) n += c.rfind(prefix, 0) == 0;
  return n;
}

// The texts that start with prefix, in recorded order.
std::vector<std::string> Only(const std::vector<std::string>& calls, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& c : calls)
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

// The calls of the line's drawing, the cache first set against the line's
// defaults (lighting, stipple and smoothing on, width 3), so that each
// state the line wants is sent.
// With on false, stipple and smoothing start off instead, so that turning
// them on is seen.
std::vector<std::string> Draw(TCountingFrame& f, T3DLines& lines, bool on = true) {
  gl::T3DStateCache& s = *f.rci.GLStates;
  s.Enable(gl::T3DState::stLighting);
  for (gl::T3DState state : {gl::T3DState::stLineStipple, gl::T3DState::stLineSmooth}) {
    if (on)
      s.Enable(state);
    else
      s.Disable(state);
  }
  // The cache starts with a solid pattern and blending off, so a line that wants stipple or
  // blending shows up as calls.
  s.SetLineStipplePattern(0xFFFF);
  s.Disable(gl::T3DState::stBlend);
  s.SetLineWidth(3);
  const size_t from = f.recorder.calls.size();
  lines.BuildList(f.rci);
  return f.recorder.TextsFrom(from);
}

// The vertices between the first glBegin and its glEnd.
int VerticesOfFirstPrimitive(const std::vector<std::string>& calls) {
  // Evaluator points (glEvalCoord1f) count as vertices too. Without a glEnd the count so far is
  // returned.
  int n = 0;
  bool in = false;
  for (const std::string& c : calls) {
    if (c.rfind("glBegin", 0) == 0) in = true;
    if (c == "glEnd()" && in) return n;
    if (in && (c.rfind("glVertex3f", 0) == 0 || c.rfind("glEvalCoord1f", 0) == 0)) ++n;
  }
  return n;
}

}  // namespace

TEST(Lines, StyleAndPrimitivesOnTheCountingTable) {
  TCountingFrame f;
  T3DLines line;
  line.AddNode(0, 0, 0);
  line.AddNode(1, 2, 3);
  std::vector<std::string> calls = Draw(f, line);
  // The enums are GL_LIGHTING, GL_LINE_STIPPLE and GL_LINE_SMOOTH; glBegin(3) is GL_LINE_STRIP.
  const std::vector<std::string> head(calls.begin(), calls.begin() + 9);
  EXPECT_EQ(head, (std::vector<std::string>{"glDisable(2896)", "glDisable(2852)", "glDisable(2848)", "glLineWidth(1)",
                                            "glColor3fv([1, 1, 1])", "glBegin(3)", "glVertex3f(0, 0, 0)",
                                            "glVertex3f(1, 2, 3)", "glEnd()"}))
      << "unlit, solid, not smoothed, width 1, white, one strip";
  // The default markers are axes: per node a pushed matrix, a translation to the node and a
  // GL_LINES draw.
  EXPECT_EQ(Only(calls, "glTranslatef"), (std::vector<std::string>{"glTranslatef(0, 0, 0)", "glTranslatef(1, 2, 3)"}))
      << "an axes marker per node";
  EXPECT_EQ(CountOf(calls, "glPushMatrix"), 2);
  EXPECT_EQ(CountOf(calls, "glBegin(1)"), 2) << "the axes";
  line.SetNodesAspect(T3DLineNodesAspect::lnaInvisible);
  EXPECT_EQ(CountOf(Draw(f, line), "glPushMatrix"), 0) << "invisible markers";
  line.SetNodesAspect(T3DLineNodesAspect::lnaCube);
  calls = Draw(f, line);
  // The line's strip plus one strip per node for the two wire cubes.
  EXPECT_EQ(CountOf(calls, "glBegin(3)"), 3) << "the line and a wire cube per node";
  EXPECT_EQ(CountOf(calls, "glColor4fv([0, 0, 1, 1])"), 2) << "in the nodes' blue";
  line.SetNodesAspect(T3DLineNodesAspect::lnaInvisible);

  struct TStyle {
    uint16_t pattern;
    float alpha;
    bool smooth;
    std::vector<std::string> expected;  // the calls before glBegin
    const char* what;
  };
  // 3042 is GL_BLEND, and 52428 is 0xCCCC in decimal. Stipple and smoothing start off (Draw with
  // false), so a row that leaves them off shows no call for them.
  const TStyle styles[] = {
      {0xCCCC, 1, false,
       {"glDisable(2896)", "glEnable(2852)", "glEnable(3042)", "glLineStipple(1, 52428)", "glLineWidth(1)",
        "glColor3fv([1, 1, 1])"},
       "stippled: factor 1 and blending"},
      {0xFFFF, 0.5f, false,
       {"glDisable(2896)", "glLineWidth(1)", "glEnable(3042)", "glColor4fv([1, 1, 1, 0.5])"},
       "translucent: blending and four components"},
      {0xFFFF, 0.5f, true,
       {"glDisable(2896)", "glEnable(2848)", "glEnable(3042)", "glLineWidth(1)", "glColor4fv([1, 1, 1, 0.5])"},
       "smoothed: blending by the smoothing"},
  };
  for (const TStyle& s : styles) {
    // Each row sets pattern, alpha and smoothing together, so no setting carries over from the row
    // before.
    line.SetLinePattern(s.pattern);
    line.LineColor().SetAlpha(s.alpha);
    line.SetAntiAliased(s.smooth);
    calls = Draw(f, line, false);
    std::vector<std::string> before;
    for (const std::string& c : calls) {
      if (c.rfind("glBegin", 0) == 0) break;
      if (c.rfind("glBlendFunc", 0) != 0) before.push_back(c);
    }
    // The blend function is sent once by the cache: left out.
    EXPECT_EQ(before, s.expected) << s.what;
  }
}

TEST(Lines, SplineModesAndNodeColours) {
  TCountingFrame f;
  T3DLines line;
  line.SetNodesAspect(T3DLineNodesAspect::lnaInvisible);
  line.AddNode(0, 0, 0);
  line.AddNode(1, 1, 0);
  line.AddNode(2, 0, 0);
  struct TMode {
    T3DLineSplineMode mode;
    int division;
    std::string begin;
    int vertices;
  };
  // A cubic spline through 3 nodes has 2 spans of Division steps each, so division 10 gives 2 × 10
  // + 1 = 21 vertices and division 1 gives the 3 nodes. The Bezier mode gives 4 + 1 evaluator
  // points. Plain lines give the 3 nodes whatever the division.
  for (const TMode& m : {TMode{T3DLineSplineMode::lsmCubicSpline, 10, "glBegin(3)", 21},
                         TMode{T3DLineSplineMode::lsmCubicSpline, 1, "glBegin(3)", 3},
                         TMode{T3DLineSplineMode::lsmBezierSpline, 4, "glBegin(3)", 5},
                         TMode{T3DLineSplineMode::lsmLines, 10, "glBegin(3)", 3}}) {
    line.SetSplineMode(m.mode);
    line.SetDivision(m.division);
    const std::vector<std::string> calls = Draw(f, line);
    EXPECT_EQ(CountOf(calls, m.begin), 1);
    EXPECT_EQ(VerticesOfFirstPrimitive(calls), m.vertices) << int(m.mode) << " / " << m.division;
  }
  // The cubic spline passes through its nodes every Division steps.
  line.SetSplineMode(T3DLineSplineMode::lsmCubicSpline);
  line.SetDivision(10);
  // Index 10 ends the first span and index 20 the second, and both land exactly on nodes.
  std::vector<std::string> vertices = Only(Draw(f, line), "glVertex3f");
  EXPECT_EQ(vertices[10], "glVertex3f(1, 1, 0)");
  EXPECT_EQ(vertices[20], "glVertex3f(2, 0, 0)");

  line.SetSplineMode(T3DLineSplineMode::lsmBezierSpline);
  line.SetDivision(4);
  std::vector<std::string> calls = Draw(f, line);
  // The evaluator runs t from 0 to 1 in steps of 1/Division.
  EXPECT_EQ(Only(calls, "glEvalCoord1f"),
            (std::vector<std::string>{"glEvalCoord1f(0)", "glEvalCoord1f(0.25)", "glEvalCoord1f(0.5)",
                                      "glEvalCoord1f(0.75)", "glEvalCoord1f(1)"}));
  // 65536 is GL_EVAL_BIT, so the evaluator state is pushed and popped around the curve.
  EXPECT_EQ(Only(calls, "glPushAttrib"), (std::vector<std::string>{"glPushAttrib(65536)"})) << "GL_EVAL_BIT";
  EXPECT_EQ(CountOf(calls, "glPopAttrib"), 1);
  EXPECT_EQ(Only(calls, "glMap1f").size(), 2u);

  // A fourth node makes two segments, drawn inside a single glBegin(GL_LINES).
  line.AddNode(3, 1, 0);
  line.SetSplineMode(T3DLineSplineMode::lsmSegments);
  EXPECT_EQ(CountOf(Draw(f, line), "glBegin(1)"), 1) << "separate segments";
  line.SetSplineMode(T3DLineSplineMode::lsmLoop);
  EXPECT_EQ(CountOf(Draw(f, line), "glBegin(2)"), 1) << "a closed loop";
  line.SetSplineMode(T3DLineSplineMode::lsmNURBSCurve);
  EXPECT_EQ(CountOf(Draw(f, line), "glBegin"), 0) << "NURBS without knots: nothing";

  // Red to blue along a span of the cubic spline, the last vertex blue.
  T3DLines coloured;
  coloured.SetNodesAspect(T3DLineNodesAspect::lnaInvisible);
  coloured.AddNode(0, 0, 0);
  coloured.AddNode(1, 0, 0);
  coloured.Nodes()[0]->Color().SetColor(1, 0, 0, 1);
  coloured.SetSplineMode(T3DLineSplineMode::lsmCubicSpline);
  coloured.SetDivision(4);
  coloured.SetOptions({T3DLinesOption::loUseNodeColorForLines});
  EXPECT_EQ(Only(Draw(f, coloured), "glColor4fv"),
            (std::vector<std::string>{"glColor4fv([1, 0, 0, 1])", "glColor4fv([0.75, 0, 0.25, 1])",
                                      "glColor4fv([0.5, 0, 0.5, 1])", "glColor4fv([0.25, 0, 0.75, 1])",
                                      "glColor4fv([0, 0, 1, 1])"}));
  coloured.SetOptions({T3DLinesOption::loColorLogicXor});
  calls = Draw(f, coloured);
  // 3058 is GL_COLOR_LOGIC_OP and 5382 is GL_XOR.
  EXPECT_EQ(CountOf(calls, "glEnable(3058)"), 1) << "colour logic on";
  EXPECT_EQ(CountOf(calls, "glLogicOp(5382)"), 1) << "xor";
  EXPECT_EQ(CountOf(calls, "glDisable(3058)"), 1) << "and off again";

  T3DLines lone;
  lone.AddNode(1, 1, 1);
  // With one node not even state calls are made.
  EXPECT_TRUE(Draw(f, lone).empty()) << "one node: nothing at all";
}

TEST(Lines, SettersNodeColoursExtentAndRecompilation) {
  TCountingFrame f;
  T3DLines line;
  line.SetDivision(0);
  // A division of 0 is stored as 1, and a negative node size as 1.
  EXPECT_EQ(line.Division(), 1);
  line.SetNodeSize(-2);
  EXPECT_EQ(line.NodeSize(), 1);
  line.AddNode(1, -5, 2);
  line.AddNode(-3, 4, 0);
  const TVector4f d = line.AxisAlignedDimensionsUnscaled();
  // Per axis the largest absolute coordinate: x max(1, 3) = 3, y max(5, 4) = 5, z max(2, 0) = 2,
  // with W 1.
  EXPECT_EQ((std::vector<float>{d.X, d.Y, d.Z, d.W}), (std::vector<float>{3, 5, 2, 1}));

  // Blue to green: the nodes still blue follow, the red one stays.
  line.Nodes()[1]->Color().SetColor(1, 0, 0, 1);
  gl::T3DColor green;
  green.SetColor(0, 1, 0, 1);
  line.SetNodeColor(green);
  EXPECT_EQ(line.Nodes()[0]->Color().Green(), 1);
  EXPECT_EQ(line.Nodes()[0]->Color().Blue(), 0);
  EXPECT_EQ(line.Nodes()[1]->Color().Red(), 1);
  line.AddNode(0, 0, 0);
  EXPECT_EQ(line.Nodes()[2]->Color().Green(), 1) << "a new node takes the node colour";

  T3DLines copy;
  copy.Assign(&line);
  EXPECT_EQ(copy.Nodes().Count(), 3);
  EXPECT_EQ(copy.Nodes()[1]->Color().Red(), 1);
  EXPECT_EQ(copy.NodeColor().Green(), 1);
  copy.Nodes()[0]->SetX(100);
  EXPECT_EQ(line.Nodes()[0]->X(), 1) << "the copy is independent";

  // Every change compiles the list again at the next render.
  int lists = 0;
  // Counts glNewList across renders: a list compiled once is replayed without a new compilation.
  auto render = [&] {
    const std::vector<std::string> calls = f.CallsOf(line);
    lists += CountOf(calls, "glNewList");
  };
  render();
  render();
  EXPECT_EQ(lists, 1);
  line.LineColor().SetRed(0);
  render();
  EXPECT_EQ(lists, 2) << "the line colour";
  line.Nodes()[0]->Color().SetBlue(0.5f);
  render();
  EXPECT_EQ(lists, 3) << "a node's colour";
  line.Nodes()[0]->SetY(7);
  render();
  EXPECT_EQ(lists, 4) << "a node's position";
  line.SetLineWidth(2);
  render();
  EXPECT_EQ(lists, 5) << "the width";
}

TEST(Lines, ThickRedLineWhereGlmProjectsIt) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  T3DLines line;
  line.SetNodesAspect(T3DLineNodesAspect::lnaInvisible);
  line.AddNode(-3, -1, 0);
  line.AddNode(3, 2, 0);
  line.SetLineWidth(3);
  line.LineColor().SetColor(1, 0, 0, 1);
  frame.Clear();
  line.Render(c.rci);
  for (float t : {0.2f, 0.5f, 0.8f}) {
    // The point at parameter t along the segment between the two nodes.
    const glm::vec3 p(-3 + 6 * t, -1 + 3 * t, 0);
    const std::array<int, 4> px = frame.At(p);
    EXPECT_EQ(px[0], 255) << "on the line at " << t;
    EXPECT_EQ(px[1], 0);
    // Four pixels across the line (its slope is 1/2 on screen): empty.
    const glm::ivec2 w = frame.PixelOf(p);
    EXPECT_EQ(frame.Read(w.x, w.y + 5)[0], 0) << "above at " << t;
    EXPECT_EQ(frame.Read(w.x, w.y - 5)[0], 0) << "below at " << t;
  }
}

// Four control points as a Bezier curve (OpenGL's evaluators, coloured by
// the nodes: blue) and as the NURBS of the same cubic (GLU's renderer,
// clamped knots, in the line colour: red): both pass where the Bernstein
// form puts the curve, not along the chord.
TEST(Lines, BezierAndNurbsCurvesOnPixels) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  struct TCurve {
    T3DLineSplineMode mode;
    int channel;
  };
  // The Bezier curve is drawn in the node colour, blue (channel 2), and the NURBS in the line
  // colour, red (channel 0).
  for (const TCurve& k : {TCurve{T3DLineSplineMode::lsmBezierSpline, 2}, TCurve{T3DLineSplineMode::lsmNURBSCurve, 0}}) {
    const T3DLineSplineMode mode = k.mode;
    T3DLines curve;
    curve.SetNodesAspect(T3DLineNodesAspect::lnaInvisible);
    curve.SetLineWidth(3);
    curve.LineColor().SetColor(1, 0, 0, 1);
    curve.AddNode(-3, -1, 0);
    curve.AddNode(-1, 3, 0);
    curve.AddNode(1, 3, 0);
    curve.AddNode(3, -1, 0);
    curve.SetSplineMode(mode);
    curve.SetDivision(32);
    curve.SetNURBSOrder(4);
    // Order 4 with knots clamped at 0 and 1 over four control points makes the NURBS the same
    // cubic as the Bezier.
    for (float knot : {0, 0, 0, 0, 1, 1, 1, 1}) curve.NURBSKnots().Add(knot);
    curve.SetNURBSTolerance(1);
    frame.Clear();
    curve.Render(c.rci);
    // The Bernstein form of the cubic through the four control points.
    const auto bezier = [](float t) {
      const float u = 1 - t;
      const float b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
      // At t 0.5 the weights are 1/8, 3/8, 3/8, 1/8, giving x = 0 and y = −1/8 + 9/8 + 9/8 − 1/8 =
      // 2. The chord between the end nodes lies at y −1.
      return glm::vec3(-3 * b0 - b1 + b2 + 3 * b3, -b0 + 3 * b1 + 3 * b2 - b3, 0);
    };
    for (float t : {0.25f, 0.5f, 0.75f})
      EXPECT_EQ(frame.At(bezier(t))[k.channel], 255) << int(mode) << " at " << t;
    EXPECT_EQ(frame.At({0, -1, 0})[k.channel], 0) << int(mode) << ": not along the chord";
  }
}
