// Node lists and their spline: additions, arcs, rotations and directions as
// one table; the spline against GSL's natural cubic spline on random knots;
// the bisection; notices to the owner; the tessellated polygon on the
// counting table (the order its outline reaches GLU, by the winding of what
// comes back) and on llvmpipe (a self-intersecting star against a scan of
// its even-odd interior).
#include <gtest/gtest.h>
#include <gsl/gsl_interp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <set>
#include <vector>

#include "gl/core/base_classes.h"
#include "gl/core/exceptions.h"
#include "gl/scene/custom_scene_object.h"
#include "gl/scene/nodes.h"
#include "tests/gl/scene/render_support.h"
#include "tests/gl/scene/tessellation_support.h"

using gl::T3DNodes;
using gl::TCubicSpline;
using gl::TVector3f;
using gl::TVector4f;

namespace {

void ExpectNear3(const TVector3f& v, float x, float y, float z, const char* what, float eps = 1e-6f) {
  EXPECT_NEAR(v.X, x, eps) << what;
  EXPECT_NEAR(v.Y, y, eps) << what;
  EXPECT_NEAR(v.Z, z, eps) << what;
}

// Counts the notices it is sent.
class TNoticeCounter : public gl::T3DUpdateAbleComponent {
 public:
  TNoticeCounter() : gl::T3DUpdateAbleComponent(nullptr) {}
  void NotifyChange(gl::TObject* sender) override {
    ++notices;
    last = sender;
  }
  int notices = 0;
  gl::TObject* last = nullptr;
};

}  // namespace

// Each check builds its own list, so the spans below share no nodes.
TEST(Nodes, AdditionsArcsRotationsAndDirections) {
  T3DNodes nodes(nullptr);
  // The three AddNode forms differ only in W: three floats make a point with W 1, an affine vector
  // gets W 0, and a four-vector keeps its own W.
  nodes.AddNode(1, 2, 3);
  nodes.AddNode(TVector3f{1, 2, 3});
  nodes.AddNode(TVector4f{4, 5, 6, 7});
  EXPECT_EQ(nodes[0]->W(), 1) << "x, y, z: a point";
  EXPECT_EQ(nodes[1]->W(), 0) << "an affine vector: W 0";
  EXPECT_EQ(nodes[2]->W(), 7) << "a vector as it is";
  // DisplayName prints X, Y and Z with four decimals, separated by "; ".
  EXPECT_EQ(nodes[0]->DisplayName(), "1.0000; 2.0000; 3.0000");
  EXPECT_EQ(nodes.First(), nodes[0]);
  EXPECT_EQ(nodes.Last(), nodes[2]);
  EXPECT_EQ(nodes.FindItemID(nodes[1]->ID()), nodes[1]);

  T3DNodes arc(nullptr);
  // The last argument counts steps, not nodes: 2 steps over 0°..90° of the unit circle give 3
  // nodes, at 0°, 45° and 90°.
  arc.AddXYArc(1, 1, 0, 90, 2);
  ASSERT_EQ(arc.Count(), 3);
  const float h = std::numbers::sqrt2_v<float> / 2;
  ExpectNear3(arc[0]->AsAffineVector(), 1, 0, 0, "0°");
  ExpectNear3(arc[1]->AsAffineVector(), h, h, 0, "45°");
  ExpectNear3(arc[2]->AsAffineVector(), 0, 1, 0, "90°");
  T3DNodes ellipse(nullptr);
  // Radii 2 and 3 from 90° to 180° in one step, about (10, 20, 5): 90° gives (10 + 0, 20 + 3) =
  // (10, 23) and 180° gives (10 − 2, 20) = (8, 20). The centre's size needs the looser tolerance.
  ellipse.AddXYArc(2, 3, 90, 180, 1, {10, 20, 5});
  ExpectNear3(ellipse[0]->AsAffineVector(), 10, 23, 5, "radii and centre", 1e-5f);
  ExpectNear3(ellipse[1]->AsAffineVector(), 8, 20, 5, "radii and centre", 1e-5f);

  // A member pointer to one rotation, a start point and the point a rotation by 90° must reach.
  // The expected points fix each sense: X carries +Y to −Z, Y carries +Z to +X, and Z carries +X
  // to +Y.
  struct TRotation {
    void (T3DNodes::*rotate)(float);
    TVector3f from, to;
  };
  for (const TRotation& r : {TRotation{&T3DNodes::RotateAroundX, {0, 1, 0}, {0, 0, -1}},
                             TRotation{&T3DNodes::RotateAroundY, {0, 0, 1}, {1, 0, 0}},
                             TRotation{&T3DNodes::RotateAroundZ, {1, 0, 0}, {0, 1, 0}}}) {
    // A fresh one-node list for each axis, so the rotations do not add up.
    T3DNodes one(nullptr);
    one.AddNode(r.from);
    (one.*r.rotate)(90);
    ExpectNear3(one[0]->AsAffineVector(), r.to.X, r.to.Y, r.to.Z, "rotation by 90°");
  }

  T3DNodes line(nullptr);
  // The first two nodes coincide, so the direction at node 0 cannot come from its neighbour alone.
  for (const TVector3f& p : {TVector3f{0, 0, 0}, TVector3f{0, 0, 0}, TVector3f{2, 0, 0}, TVector3f{2, 2, 0}})
    line.AddNode(p.X, p.Y, p.Z);
  // Traced: node 0 to the first distinct node (2,0,0) gives (1,0,0). Node 1 spans nodes 0 to 2,
  // (2,0,0), also giving (1,0,0). Node 2 spans (0,0,0) to (2,2,0), giving (d,d,0). Node 3 spans
  // node 2 to itself, (0,2,0), giving (0,1,0).
  ExpectNear3(line.Vector(0), 1, 0, 0, "the first node skips its twin");
  ExpectNear3(line.Vector(1), 1, 0, 0, "from the node before to the node after");
  const float d = std::numbers::sqrt2_v<float> / 2;
  ExpectNear3(line.Vector(2), d, d, 0, "inner node");
  ExpectNear3(line.Vector(3), 0, 1, 0, "the last node looks back");
  // Any index outside 0..Count−1 fails the assertion rather than reading past the list.
  EXPECT_THROW(line.Vector(4), gl::EAssertionFailed);
  EXPECT_THROW(line.Vector(-1), gl::EAssertionFailed);
  T3DNodes same(nullptr);
  for (int i = 0; i < 3; ++i) same.AddNode(1, 1, 1);
  // With equal neighbours the difference is zero and comes back as the zero vector, not a
  // normalised NaN.
  ExpectNear3(same.Vector(1), 0, 0, 0, "three equal nodes");

  // Mean of the four nodes: X = (0+0+2+2)/4 = 1, Y = (0+0+0+2)/4 = 0.5.
  ExpectNear3(line.Barycenter(), 1, 0.5f, 0, "barycentre");
  // An empty list gives the origin rather than dividing by a count of zero.
  ExpectNear3(T3DNodes(nullptr).Barycenter(), 0, 0, 0, "barycentre of nothing");
  ExpectNear3(line.Normal(), 0, 0, 0, "the first two nodes coincide");
  T3DNodes tri(nullptr);
  tri.AddNode(0, 0, 0);
  tri.AddNode(1, 0, 0);
  tri.AddNode(0, 1, 0);
  // (1,0,0) × (0,1,0) = (0,0,1): the right-handed normal of the first three nodes.
  ExpectNear3(tri.Normal(), 0, 0, 1, "counter-clockwise in XY");
  TVector3f lo, hi;
  T3DNodes(nullptr).GetExtents(lo, hi);
  // With no nodes the minimum starts at +∞ and the maximum at −∞, so any first node would replace
  // both.
  EXPECT_TRUE(std::isinf(lo.X) && lo.X > 0 && std::isinf(hi.Z) && hi.Z < 0) << "no nodes: infinite extents";
  // Traced: translating gives (1,2,3), (2,2,3) and (1,3,3). Scaling by (2,1,−1) gives (2,2,−3),
  // (4,2,−3) and (2,3,−3). That yields the extents below.
  tri.Translate({1, 2, 3});
  tri.Scale(TVector3f{2, 1, -1});
  tri.GetExtents(lo, hi);
  ExpectNear3(lo, 2, 2, -3, "extent's minimum");
  ExpectNear3(hi, 4, 3, -3, "extent's maximum");
}

TEST(Nodes, NoticesCopiesAndAssignedNodes) {
  TNoticeCounter owner;
  T3DNodes nodes(&owner);
  nodes.AddNode(1, 2, 3);
  // The list passes itself as the sender. Adding may notify more than once, so only a lower bound
  // is checked here; the exact counts start after the reset.
  EXPECT_GE(owner.notices, 1);
  EXPECT_EQ(owner.last, &nodes);
  owner.notices = 0;
  // An edit to a single node reaches the owner through its list.
  nodes[0]->SetY(5);
  EXPECT_EQ(owner.notices, 1) << "one value";
  nodes.Translate({1, 1, 1});
  EXPECT_EQ(owner.notices, 2) << "one notice per bulk edit";
  owner.notices = 0;
  // Nine nodes, one notice: the arc batches its additions.
  nodes.AddXYArc(1, 1, 0, 360, 8);
  EXPECT_EQ(owner.notices, 1) << "an arc is one update";
  // BeginUpdate holds notices back until the matching EndUpdate, which sends one.
  nodes.BeginUpdate();
  nodes[0]->SetX(9);
  EXPECT_EQ(owner.notices, 1) << "nothing inside an update";
  nodes.EndUpdate();
  EXPECT_EQ(owner.notices, 2);

  // Node 0 now holds X 9 (set inside the update) and Y 6 (5, plus 1 from the translation). The
  // copy must carry both.
  std::unique_ptr<T3DNodes> copy = T3DNodes::CreateCopy(&nodes, nullptr);
  ASSERT_EQ(copy->Count(), nodes.Count());
  EXPECT_EQ(copy->Items(0)->X(), 9);
  EXPECT_EQ(copy->Items(0)->Y(), 6);
  copy->Items(0)->SetX(-1);
  EXPECT_EQ(nodes[0]->X(), 9) << "the copy is independent";
  // A null source yields a null copy instead of an empty list.
  EXPECT_EQ(T3DNodes::CreateCopy(nullptr, nullptr), nullptr);
  // SetItems copies the values into node 1 in place; the node object itself is kept.
  nodes.SetItems(1, *copy->Items(0));
  EXPECT_EQ(nodes[1]->X(), -1) << "written into the existing node";
}

// The spline's knots are 0..n−1: GSL's natural cubic spline on the same
// abscissae is the reference, for values between the knots and slopes.
TEST(CubicSpline, MatchesGslNaturalSplineOnRandomKnots) {
  // A fixed seed draws the same knots on every run, so a failure can be reproduced.
  std::mt19937 random(108);
  std::uniform_real_distribution<float> value(-50, 50);
  for (int n : {3, 4, 7, 40, 300}) {
    // X and Y are independent random series. GSL gets the abscissae 0..n−1 and a double copy of Y.
    std::vector<float> y(n), x(n);
    std::vector<double> knots(n), yd(n);
    for (int i = 0; i < n; ++i) {
      y[i] = value(random);
      x[i] = value(random);
      knots[i] = i;
      yd[i] = y[i];
    }
    // The four arrays are X, Y, Z and W, followed by the count. Z and W are absent here.
    const TCubicSpline spline(x.data(), y.data(), nullptr, nullptr, n);
    // gsl_interp_cspline is GSL's natural cubic spline: the second derivative is zero at both end
    // knots.
    gsl_interp* interp = gsl_interp_alloc(gsl_interp_cspline, size_t(n));
    gsl_interp_accel* accel = gsl_interp_accel_alloc();
    ASSERT_EQ(gsl_interp_init(interp, knots.data(), yd.data(), size_t(n)), 0);
    // Seven samples per span, from t = 0 to t = n − 1 inclusive. For n = 3 that is k = 0..14,
    // which takes in every knot and six points inside each span.
    for (int k = 0; k <= 7 * (n - 1); ++k) {
      const double t = k / 7.0;
      const double expected = gsl_interp_eval(interp, knots.data(), yd.data(), t, accel);
      const double slope = gsl_interp_eval_deriv(interp, knots.data(), yd.data(), t, accel);
      // The bound is 1e-5 × 50 = 5e-4, for both values and slopes.
      const double scale = 50;  // the values' range: the relative bound is taken on it
      EXPECT_NEAR(spline.SplineY(t), expected, 1e-5 * scale) << "n " << n << " t " << t;
      EXPECT_NEAR(spline.SplineSlopeY(t), slope, 1e-5 * scale) << "slope, n " << n << " t " << t;
    }
    for (int i = 0; i < n; ++i) EXPECT_NEAR(spline.SplineY(i), y[i], 1e-5 * 50) << "through the knot " << i;
    // With no Z array, SplineZ gives 0 for every t.
    EXPECT_EQ(spline.SplineZ(1.5), 0) << "no values: 0";
    gsl_interp_accel_free(accel);
    gsl_interp_free(interp);
  }
}

TEST(CubicSpline, KnownValuesExtrapolationAndIntersections) {
  // The knots are t = 0, 1, 2. By symmetry s'(1) = 0, and natural ends give s''(0) = 0. So the
  // first span is a t + b t³ with a + b = 1 and a + 3b = 0, giving a = 1.5 and b = −0.5.
  const float y[] = {0, 1, 0};
  const TCubicSpline s(nullptr, y, nullptr, nullptr, 3);
  EXPECT_NEAR(s.SplineY(1), 1, 1e-6);
  EXPECT_NEAR(s.SplineY(0), 0, 1e-6);
  EXPECT_NEAR(s.SplineY(2), 0, 1e-6);
  // s'(t) = 1.5 − 1.5 t², which is 1.5 at t = 0.
  EXPECT_NEAR(s.SplineSlopeY(0), 1.5, 1e-6);
  // Beyond the ends, the first and last spans go on: 1.5 t − 0.5 t³.
  EXPECT_NEAR(s.SplineY(-1), -1, 1e-6);
  // The data are mirrored about t = 1, so t = 3 mirrors t = −1: 1.5·(−1) − 0.5·(−1) = −1.
  EXPECT_NEAR(s.SplineY(3), s.SplineY(-1), 1e-6) << "symmetric";

  const float one[] = {4};
  // A single knot gives the same value for any t.
  EXPECT_EQ(TCubicSpline(one, nullptr, nullptr, nullptr, 1).SplineX(0.5), 4) << "one knot: a constant";

  // X rises 0, 1, 2, 3 while Y = X² and Z = −X on the knots.
  T3DNodes nodes(nullptr);
  // X is linear in t, so its natural spline is exactly X = t. Y and Z are then searched along that
  // X.
  for (int i = 0; i < 4; ++i) nodes.AddNode(float(i), float(i * i), float(-i));
  const std::unique_ptr<TCubicSpline> spline = nodes.CreateNewCubicSpline();
  EXPECT_EQ(spline->Count(), 4);
  // These sentinel values show that a failed search leaves both outputs untouched.
  float yy = 7, zz = 8;
  // SplineIntersecYZ finds where the spline's X equals the given value and returns Y and Z there.
  // X = −0.5 lies below every X searched.
  EXPECT_FALSE(spline->SplineIntersecYZ(-0.5f, yy, zz));
  EXPECT_FALSE(spline->SplineIntersecYZ(4.5f, yy, zz)) << "beyond X at t = 4";
  EXPECT_EQ(yy, 7);
  EXPECT_EQ(zz, 8);
  // X = 2 is met at t = 2: Y is the spline's value there and Z = −2.
  ASSERT_TRUE(spline->SplineIntersecYZ(2, yy, zz));
  EXPECT_NEAR(yy, spline->SplineY(2), 1e-3);
  EXPECT_NEAR(zz, -2, 1e-3);
  // Z decreases: the mirrored search.
  float xx = 0;
  // Z = −t falls, so the search for Z = −1 is mirrored. It stops at t = 1, where X = 1.
  ASSERT_TRUE(spline->SplineIntersecXY(-1, xx, yy));
  EXPECT_NEAR(xx, 1, 1e-3);
  // Z = 1 would need a negative t, which the search does not reach.
  EXPECT_FALSE(spline->SplineIntersecXY(1, xx, yy));
}

// --- Tessellated polygon ---------------------------------------------------------------


TEST(TessellatedPolygon, OutlineOrderNormalAndVertices) {
  // The counting table records every GL call into counting.recorder.calls. Each case clears that
  // record before drawing.
  gl::GardeContexteGlCore guard;
  testsupport::TCountingGL counting;
  T3DNodes square(nullptr);
  for (const TVector3f& p : {TVector3f{0, 0, 0}, TVector3f{2, 0, 0}, TVector3f{2, 2, 0}, TVector3f{0, 2, 0}})
    square.AddNode(p.X, p.Y, p.Z);
  struct TCase {
    bool invert;
    double area;
  };
  // The sign of the triangles' signed area gives their winding: +8 for the square as given, −8
  // with the outline inverted.
  for (const TCase& c : {TCase{false, 8}, TCase{true, -8}}) {
    counting.recorder.calls.clear();
    // The arguments are: untextured, no normal, 1 point per span (the nodes themselves), and the
    // inversion flag.
    square.RenderTesselatedPolygon(false, nullptr, 1, c.invert);
    const auto triangles = scenetest::Triangles(counting.recorder.calls);
    // Without a normal GLU takes the outline's own: the winding of the
    // triangles is the order the nodes were given in.
    EXPECT_NEAR(scenetest::SignedArea(triangles), c.area, 1e-6) << "inverted " << c.invert;
    // Only the four nodes may appear as corners: the tessellation adds no vertices for a convex
    // outline.
    std::set<std::array<float, 3>> corners;
    for (const auto& t : triangles)
      for (const TVector3f& p : t) corners.insert({p.X, p.Y, p.Z});
    EXPECT_EQ(corners, (std::set<std::array<float, 3>>{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}));
  }

  counting.recorder.calls.clear();
  const TVector3f up{0, 0, 1};
  // When a normal is given, it is sent once, ahead of everything the tessellator emits.
  square.RenderTesselatedPolygon(false, &up, 1, false);
  ASSERT_FALSE(counting.recorder.calls.empty());
  EXPECT_EQ(counting.recorder.calls[0].Text(), "glNormal3fv([0, 0, 1])") << "the normal comes first";

  // Textured: every vertex preceded by its X, Y as texture coordinate.
  counting.recorder.calls.clear();
  // MapTexCoordToMain works on the current table, so a context must be active while it is set and
  // the textured polygon is drawn.
  testsupport::TFakeContext context;
  context.SetManager(gl::ContexteGlCore().vContextManager.get());
  context.CreateContext(nullptr);
  context.Activate();
  gl::ContexteGlCore().vCurrentXGL->MapTexCoordToMain();
  square.RenderTesselatedPolygon(true);
  context.Deactivate();
  const auto& calls = counting.recorder.calls;
  int vertices = 0;
  for (size_t i = 0; i < calls.size(); ++i) {
    // Every vertex must be directly preceded by a TexCoord2f that carries that vertex's X and Y.
    if (calls[i].entry != GL_ENTRY_INDEX(Vertex3fv)) continue;
    ++vertices;
    ASSERT_GT(i, 0u);
    ASSERT_EQ(calls[i - 1].entry, GL_ENTRY_INDEX(TexCoord2f));
    EXPECT_EQ(calls[i - 1].args[0].real, calls[i].data[0]);
    EXPECT_EQ(calls[i - 1].args[1].real, calls[i].data[1]);
  }
  EXPECT_GE(vertices, 4) << "two triangles at least";

  // Fewer than three nodes: nothing.
  T3DNodes two(nullptr);
  two.AddNode(0, 0, 0);
  two.AddNode(1, 0, 0);
  counting.recorder.calls.clear();
  // With fewer than three nodes nothing is sent, not even the normal.
  two.RenderTesselatedPolygon(false, &up);
  EXPECT_TRUE(counting.recorder.calls.empty());
}

TEST(TessellatedPolygon, SplineOutlineFollowsTheSpline) {
  gl::GardeContexteGlCore guard;
  testsupport::TCountingGL counting;
  T3DNodes nodes(nullptr);
  for (const TVector3f& p : {TVector3f{0, 0, 0}, TVector3f{2, 1, 0}, TVector3f{0, 2, 0}}) nodes.AddNode(p.X, p.Y, p.Z);
  // 4 points per span on three nodes: t runs 0, 0.25, …, 2, which is 9 points along the open
  // spline.
  nodes.RenderTesselatedPolygon(false, nullptr, 4, false);
  const auto triangles = scenetest::Triangles(counting.recorder.calls);
  const std::unique_ptr<TCubicSpline> spline = nodes.CreateNewCubicSpline();
  std::set<std::array<float, 3>> expected, drawn;
  for (int k = 0; k <= 8; ++k) {
    const TVector3f p = spline->SplineAffineVector(k * 0.25);
    expected.insert({p.X, p.Y, p.Z});
  }
  for (const auto& t : triangles)
    for (const TVector3f& p : t) drawn.insert({p.X, p.Y, p.Z});
  // The drawn corners must equal exactly the 9 spline samples, so the tessellator adds no crossing
  // points.
  EXPECT_EQ(drawn, expected) << "the nine points of the spline, no more";
  // (0,0) → (2,1) → (0,2) turns counter-clockwise: (2,1) × (0,2) = 4 > 0.
  EXPECT_GT(scenetest::SignedArea(triangles), 0);
}

namespace {

// The star {12/5}: a single outline through 12 points on a circle, each
// joined to the fifth after it, crossing itself many times.
std::vector<TVector3f> Star(float radius) {
  // Vertex i lies at position i·5 mod 12 on the circle, stepping 150° each time: 0, 5, 10, 3, 8,
  // 1, and so on. The angles are turned by 0.1 radian.
  std::vector<TVector3f> p;
  for (int i = 0; i < 12; ++i) {
    const double a = (i * 5 % 12) * std::numbers::pi / 6 + 0.1;
    p.push_back({float(radius * std::cos(a)), float(radius * std::sin(a)), 0});
  }
  return p;
}

// A ray is cast towards +X, and each edge crossing it flips the state. The half-open test (a.Y >
// y) != (b.Y > y) counts a vertex shared by two edges once and skips horizontal edges, so b.Y −
// a.Y is never zero in the division.
bool InsideEvenOdd(const std::vector<TVector3f>& poly, float x, float y) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const TVector3f& a = poly[i];
    const TVector3f& b = poly[j];
    if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) + a.X) inside = !inside;
  }
  return inside;
}

// The point is projected onto each segment, clamped to its ends, and the smallest distance is
// kept.
float DistanceToOutline(const std::vector<TVector3f>& poly, float x, float y) {
  float best = 1e9f;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const float ax = poly[j].X, ay = poly[j].Y, bx = poly[i].X, by = poly[i].Y;
    const float dx = bx - ax, dy = by - ay;
    float t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0f, 1.0f);
    best = std::min(best, std::hypot(x - ax - t * dx, y - ay - t * dy));
  }
  return best;
}

}  // namespace

TEST(TessellatedPolygon, SelfIntersectingStarCoversItsEvenOddInterior) {
  // The test is skipped when no context of the frame's size can be had.
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  const std::vector<TVector3f> star = Star(4.5f);
  // The raw pointer serves for the callback; the unique_ptr owns the object and frees it at the
  // end of the test.
  auto* drawing = new gl::T3DDirectOpenGL();
  std::unique_ptr<gl::T3DDirectOpenGL> owned(drawing);
  T3DNodes nodes(nullptr);
  for (const TVector3f& p : star) nodes.AddNode(p.X, p.Y, p.Z);
  // The callback captures nodes by reference. The node list must outlive the render.
  drawing->OnRender = [&](gl::TObject*, gl::T3DRenderContextInfo&) { nodes.RenderTesselatedPolygon(false); };
  frame.Clear();
  drawing->Render(c.rci);
  int inside = 0, outside = 0;
  // A 41 × 41 grid in steps of 0.25, which a float adds exactly, so the loops end on ±5.
  for (float y = -5; y <= 5; y += 0.25f)
    for (float x = -5; x <= 5; x += 0.25f) {
      // Pixels near an edge may fall either way when rasterised, so they are not compared.
      if (DistanceToOutline(star, x, y) < 0.4f) continue;  // edges excepted
      const bool in = InsideEvenOdd(star, x, y);
      (in ? inside : outside)++;
      // A first channel above 128 counts as covered. It must agree with the even-odd test at the
      // same point.
      EXPECT_EQ(frame.At({x, y, 0})[0] > 128, in) << "at " << x << ", " << y;
    }
  // Both bounds ensure that the comparison sampled real areas on each side.
  EXPECT_GT(inside, 30);
  EXPECT_GT(outside, 50);
}
