/*
 * Node lists and the cubic spline built from them. A node stores four coordinates. Each node
 * setter goes up through its collection to the updatable component that owns the list, unless an
 * update is open. The list offers geometry over its nodes: barycentre, normal, direction at a
 * node, extents and in-place transforms. It can also draw a one-contour tessellated fill straight
 * into GL. Its spline builds a coefficient table per axis once from the node coordinates, then
 * evaluates it, differentiates it or inverts it by bisection.
 */
#include "gl/scene/nodes.h"

#include <GL/glu.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <limits>
#include <numbers>
#include <string>

#include "gl/core/base_classes.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/extensions_and_entry_points.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/core/planes.h"
#include "gl/core/vector_geometry.h"
#include "gl/scene/published.h"

namespace gl {

namespace {

// Angles passed to this file's methods are in degrees.
constexpr double kDegToRad = std::numbers::pi / 180.0;

}  // namespace

// --- Node ----------------------------------------------------------------------------

void T3DNode::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DNode*>(source)) {
    // Copies all four coordinates, W included, without notifying the owner.
    FCoords = other->FCoords;
    return;
  }
  TCollectionItem::Assign(source);
}

std::string T3DNode::DisplayName() const {
  char text[96];
  // Shows only X, Y and Z, to four decimals; W is left out.
  std::snprintf(text, sizeof text, "%.4f; %.4f; %.4f", double(FCoords.X), double(FCoords.Y), double(FCoords.Z));
  return text;
}

void T3DNode::SetAsVector(const TVector4f& value) {
  FCoords = value;
  NotifyOwner();
}

void T3DNode::SetAsAffineVector(const TVector3f& value) {
  // Sets W to 0, while AddNode(x, y, z) uses W 1.
  FCoords = {value.X, value.Y, value.Z, 0};
  NotifyOwner();
}

void T3DNode::SetCoordinate(int index, float value) {
  // Every setter notifies the owner, so batches of edits belong inside BeginUpdate and EndUpdate.
  FCoords[index] = value;
  NotifyOwner();
}

void T3DNode::NotifyOwner() {
  // Nodes in any other kind of collection notify nobody.
  if (auto* nodes = dynamic_cast<T3DNodes*>(Collection())) nodes->NotifyChange();
}

// --- Node list -----------------------------------------------------------------------

T3DNodes::T3DNodes(TPersistent* owner, TItemClass itemClass)
    : TOwnedCollection(owner, itemClass ? std::move(itemClass)
                                        : TItemClass([](TCollection* c) -> TCollectionItem* { return new T3DNode(c); })),
      FNotifiedOwner(dynamic_cast<T3DUpdateAbleComponent*>(owner)) {}

std::unique_ptr<T3DNodes> T3DNodes::CreateCopy(const T3DNodes* source, TPersistent* owner) {
  // A null source gives null rather than an empty list.
  if (!source) return nullptr;
  // Always a plain T3DNodes whose items come from the default node factory, whatever the source's
  // own type.
  auto copy = std::make_unique<T3DNodes>(owner);
  copy->Assign(source);
  return copy;
}

void T3DNodes::AddNode(const T3DCustomCoordinates& coords) { Add()->SetAsVector(coords.AsVector()); }

// Points given as three floats get W 1.
void T3DNodes::AddNode(float x, float y, float z) { Add()->SetAsVector({x, y, z, 1}); }

void T3DNodes::AddNode(const TVector4f& value) { Add()->SetAsVector(value); }

void T3DNodes::AddNode(const TVector3f& value) { Add()->SetAsAffineVector(value); }

void T3DNodes::AddXYArc(float xRadius, float yRadius, float startAngle, float stopAngle, int nbSegments,
                        const TVector3f& centre) {
  struct TUpdate {
    T3DNodes& nodes;
    // The guard opens an update for the whole arc and closes it on every way out, so the
    // individual adds do not notify the owner.
    explicit TUpdate(T3DNodes& n) : nodes(n) { nodes.BeginUpdate(); }
    ~TUpdate() { nodes.EndUpdate(); }
  } update(*this);
  // nbSegments segments give nbSegments + 1 nodes; for example, 0 to 90 in 2 segments puts nodes
  // at 0, 45 and 90.
  const double step = (double(stopAngle) - startAngle) / nbSegments;
  for (int i = 0; i <= nbSegments; ++i) {
    const double a = (startAngle + i * step) * kDegToRad;
    // Every node gets the centre's Z.
    AddNode(float(centre.X + xRadius * std::cos(a)), float(centre.Y + yRadius * std::sin(a)), centre.Z);
  }
}

TVector3f T3DNodes::Barycenter() const {
  TVector3f sum{0, 0, 0};
  const int n = Count();
  // An empty list returns the origin instead of dividing by zero.
  if (n == 0) return sum;
  for (int i = 0; i < n; ++i) AddToVector3(sum, Items(i)->AsAffineVector());
  ScaleVector3InPlace(sum, 1.0f / n);
  return sum;
}

TVector3f T3DNodes::Normal() const {
  // Uses only the first three nodes; fewer than three give the zero vector.
  if (Count() < 3) return {0, 0, 0};
  return TriangleNormal4(Items(0)->AsVector(), Items(1)->AsVector(), Items(2)->AsVector());
}

TVector3f T3DNodes::Vector(int i) const {
  const int n = Count();
  Assert(i >= 0 && i < n, "Node index out of range");
  auto at = [this](int k) { return Items(k)->AsAffineVector(); };
  TVector3f v{0, 0, 0};
  if (i > 0) {
    // For an inner node, the chord between its neighbours; for the last node, the step from the
    // one before it. With nodes at x = 0, 1 and 3, node 1 gets 3 along X before normalising.
    v = i < n - 1 ? SubtractVectors3(at(i + 1), at(i - 1)) : SubtractVectors3(at(i), at(i - 1));
  } else if (n > 1) {
    // For the first node, the step towards the second; a single node keeps zero.
    v = SubtractVectors3(at(1), at(0));
  }
  constexpr float kDegenerate = 1e-5f;
  // A squared length below 1e-5 counts as no direction. The search then looks ahead, then behind,
  // for the first node far enough away.
  if (SquaredLengthOfVector3(v) < kDegenerate) {
    for (int a = 1; i + a < n; ++a) {
      v = SubtractVectors3(at(i + a), at(i));
      if (SquaredLengthOfVector3(v) > kDegenerate) break;
    }
    if (SquaredLengthOfVector3(v) <= kDegenerate) {
      for (int b = 1; i - b > 0; ++b) {
        v = SubtractVectors3(at(i), at(i - b));
        if (SquaredLengthOfVector3(v) > kDegenerate) break;
      }
    }
    // If it is still degenerate, every node searched coincides, so zero is returned instead of
    // normalising a zero vector.
    if (SquaredLengthOfVector3(v) <= kDegenerate) return {0, 0, 0};
  }
  return NormalizedCopy3(v);
}

void T3DNodes::GetExtents(TVector3f& min, TVector3f& max) const {
  constexpr float inf = std::numeric_limits<float>::infinity();
  // Infinite start values, so any node replaces them; an empty list returns min +inf and max −inf.
  min = {inf, inf, inf};
  max = {-inf, -inf, -inf};
  for (int i = 0; i < Count(); ++i) {
    const TVector4f& p = Items(i)->AsVector();
    for (int k = 0; k < 3; ++k) {
      if (p[k] < min[k]) min[k] = p[k];
      if (p[k] > max[k]) max[k] = p[k];
    }
  }
}

template <class F>
void T3DNodes::ForEachNode(F f) {
  // AsAddress exposes the node's coordinates for in-place edits, which bypass the node setters.
  // The owner is therefore notified once, after the loop.
  for (int i = 0; i < Count(); ++i) f(Items(i)->AsAddress());
  NotifyChange();
}

void T3DNodes::Translate(const TVector3f& tv) {
  ForEachNode([&](float* p) {
    p[0] += tv.X;
    p[1] += tv.Y;
    p[2] += tv.Z;
  });
}

void T3DNodes::Scale(const TVector3f& fv) {
  ForEachNode([&](float* p) {
    p[0] *= fv.X;
    p[1] *= fv.Y;
    p[2] *= fv.Z;
  });
}

void T3DNodes::Scale(float f) { Scale(TVector3f{f, f, f}); }

void T3DNodes::RotateAroundX(float angle) {
  // Degrees converted to radians; sine and cosine are computed once for all nodes.
  const float s = float(std::sin(angle * kDegToRad)), c = float(std::cos(angle * kDegToRad));
  ForEachNode([&](float* p) {
    const float y = p[1], z = p[2];
    // Y and Z are saved first because each new value needs both old ones; 90° turns (y, z) = (1,
    // 0) into (0, −1).
    p[1] = c * y + s * z;
    p[2] = c * z - s * y;
  });
}

void T3DNodes::RotateAroundY(float angle) {
  const float s = float(std::sin(angle * kDegToRad)), c = float(std::cos(angle * kDegToRad));
  ForEachNode([&](float* p) {
    const float x = p[0], z = p[2];
    // At 90°, (x, z) = (1, 0) becomes (0, −1).
    p[0] = c * x + s * z;
    p[2] = c * z - s * x;
  });
}

void T3DNodes::RotateAroundZ(float angle) {
  const float s = float(std::sin(angle * kDegToRad)), c = float(std::cos(angle * kDegToRad));
  ForEachNode([&](float* p) {
    const float x = p[0], y = p[1];
    // At 90°, (x, y) = (1, 0) becomes (0, 1).
    p[1] = c * y + s * x;
    p[0] = c * x - s * y;
  });
}

void T3DNodes::NotifyChange() {
  // Held back while an update is open, and sent only if the constructor found an updatable
  // component as owner.
  if (UpdateCount() != 0) return;
  if (FNotifiedOwner) FNotifiedOwner->NotifyChange(this);
}

void T3DNodes::Update(TCollectionItem* item) {
  // Collection-level updates, such as adds and deletes, also reach the owner.
  TOwnedCollection::Update(item);
  NotifyChange();
}

std::unique_ptr<TCubicSpline> T3DNodes::CreateNewCubicSpline() const {
  const int n = Count();
  // One array per axis. No W values are passed, so the spline's W table stays empty.
  std::vector<float> x(n), y(n), z(n);
  for (int i = 0; i < n; ++i) {
    const TVector4f& p = Items(i)->AsVector();
    x[i] = p.X;
    y[i] = p.Y;
    z[i] = p.Z;
  }
  return std::make_unique<TCubicSpline>(x.data(), y.data(), z.data(), nullptr, n);
}

// --- Tessellated polygon ---------------------------------------------------------------

namespace {

// What the tessellator's callbacks share during one drawing: the entry
// points, whether to send texture coordinates, the points made where edges
// cross (a deque: its entries never move while it grows), the first error.
struct TTessellation {
  T3DExtensionsAndEntryPoints* gl = nullptr;
  T3DMultitextureCoordinator* xgl = nullptr;
  bool textured = false;
  // Points made at crossings. A deque keeps the earlier ones at their addresses as it grows, since
  // GLU holds them until the polygon ends.
  std::deque<TVector3f> pool;
  GLenum error = 0;
};

extern "C" {

static void GLAPIENTRY TessBegin(GLenum mode, void* data) { static_cast<TTessellation*>(data)->gl->Begin(mode); }

static void GLAPIENTRY TessVertex(void* vertex, void* data) {
  auto* t = static_cast<TTessellation*>(data);
  const auto* p = static_cast<const float*>(vertex);
  if (t->textured) t->xgl->TexCoord2f(p[0], p[1]);
  t->gl->Vertex3fv(p);
}

static void GLAPIENTRY TessEnd(void* data) { static_cast<TTessellation*>(data)->gl->End(); }

static void GLAPIENTRY TessError(GLenum code, void* data) {
  auto* t = static_cast<TTessellation*>(data);
  // Only the first error code is kept.
  if (t->error == 0) t->error = code;
}

static void GLAPIENTRY TessCombine(GLdouble coords[3], void* /*vertexData*/[4], GLfloat /*weight*/[4],
                                   void** outData, void* data) {
  auto* t = static_cast<TTessellation*>(data);
  // Appended first, then its address handed back as the vertex data that the vertex callback reads
  // as three floats.
  t->pool.push_back({float(coords[0]), float(coords[1]), float(coords[2])});
  *outData = &t->pool.back().X;
}

}  // extern "C"

// The tessellator, deleted on every way out.
struct TTessellator {
  GLUtesselator* tess = gluNewTess();
  ~TTessellator() {
    // Deleted only if creation returned a tessellator.
    if (tess) gluDeleteTess(tess);
  }
};

}  // namespace

void T3DNodes::RenderTesselatedPolygon(bool textured, const TVector3f* normal, int splineDivisions,
                                       bool invertNormals) const {
  const int n = Count();
  // Fewer than three nodes enclose no area, so nothing is drawn.
  if (n < 3) return;
  TTessellation state;
  state.gl = ContexteGlCore().vCurrentGL;
  state.xgl = ContexteGlCore().vCurrentXGL;
  // Texturing only when a multitexture coordinator is present.
  state.textured = textured && state.xgl;
  TTessellator t;
  // Asserted after the guard exists; a null tessellator raises without a delete.
  Assert(t.tess != nullptr, "No tessellator");
  using TCallBack = void(GLAPIENTRY*)();
  gluTessCallback(t.tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<TCallBack>(&TessBegin));
  gluTessCallback(t.tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<TCallBack>(&TessVertex));
  gluTessCallback(t.tess, GLU_TESS_END_DATA, reinterpret_cast<TCallBack>(&TessEnd));
  gluTessCallback(t.tess, GLU_TESS_ERROR_DATA, reinterpret_cast<TCallBack>(&TessError));
  gluTessCallback(t.tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TCallBack>(&TessCombine));
  if (normal) {
    // The normal is sent before any primitive and also given to GLU as the polygon's plane.
    state.gl->Normal3fv(&normal->X);
    gluTessNormal(t.tess, normal->X, normal->Y, normal->Z);
  }
  // The points handed to the tessellator: their single-precision copy is
  // the vertex data the callbacks draw, the double one what GLU reads.
  std::vector<TVector3f> points;
  // More than one division samples the spline. For example, 5 nodes at 4 divisions give 17 points
  // at steps of 0.25.
  if (splineDivisions > 1) {
    const std::unique_ptr<TCubicSpline> spline = CreateNewCubicSpline();
    const int m = splineDivisions * (n - 1);
    const double step = 1.0 / splineDivisions;
    points.reserve(size_t(m) + 1);
    for (int i = 0; i <= m; ++i) {
      // Inverting walks the parameter backwards and so reverses the winding.
      const int k = invertNormals ? m - i : i;
      points.push_back(spline->SplineAffineVector(k * step));
    }
  } else {
    points.reserve(size_t(n));
    // Without a spline the nodes themselves are used, in reverse order when inverting.
    for (int i = 0; i < n; ++i) points.push_back(Items(invertNormals ? n - 1 - i : i)->AsAffineVector());
  }
  // Sized once before any vertex is passed, so the doubles and the points keep their addresses
  // while GLU holds them.
  std::vector<std::array<GLdouble, 3>> coords(points.size());
  gluTessBeginPolygon(t.tess, &state);
  gluTessBeginContour(t.tess);
  for (size_t i = 0; i < points.size(); ++i) {
    coords[i] = {points[i].X, points[i].Y, points[i].Z};
    // The float point is the vertex data the callbacks draw; the double copy is what GLU reads.
    gluTessVertex(t.tess, coords[i].data(), &points[i].X);
  }
  gluTessEndContour(t.tess);
  gluTessEndPolygon(t.tess);
  // Raised as "code: text" once the polygon has ended.
  if (state.error != 0) {
    const std::string message = std::to_string(state.error) + ": " +
                                reinterpret_cast<const char*>(gluErrorString(state.error));
    AssertionFailed(message.c_str());
  }
}

// --- Cubic spline ----------------------------------------------------------------------

namespace {

// The natural cubic spline through y0..y(n−1) on the knots 0..n−1: the knot
// slopes from the tridiagonal system (diagonal 2, 4, ..., 4, 2, off
// diagonals 1) by Cholesky factorisation, then each span's cubic expanded in
// the global parameter.
TCubicSpline::TCubicSplineMatrix BuildMatrix(const float* y, int n) {
  TCubicSpline::TCubicSplineMatrix m;
  // No values, or n below 1, give an empty table, for which Evaluate and Slope return 0.
  if (!y || n < 1) return m;
  if (n == 1) {
    // A single node gives one constant span.
    m.push_back({0, 0, 0, y[0]});
    return m;
  }
  std::vector<double> r(n), l(n), e(n), z(n), d(n);
  // The right-hand side is 3 × (next − previous), one-sided at the ends. For example, y = 0, 1, 4
  // gives r = 3, 12, 9.
  r[0] = 3.0 * (double(y[1]) - y[0]);
  r[n - 1] = 3.0 * (double(y[n - 1]) - y[n - 2]);
  for (int j = 1; j < n - 1; ++j) r[j] = 3.0 * (double(y[j + 1]) - y[j - 1]);
  // Cholesky factorisation of the tridiagonal matrix: l on the diagonal, e = 1 / l beside it.
  l[0] = std::sqrt(2.0);
  e[0] = 1.0 / l[0];
  for (int j = 1; j < n - 1; ++j) {
    l[j] = std::sqrt(4.0 - e[j - 1] * e[j - 1]);
    e[j] = 1.0 / l[j];
  }
  l[n - 1] = std::sqrt(2.0 - e[n - 2] * e[n - 2]);
  z[0] = r[0] / l[0];
  // Forward substitution of L z = r.
  for (int j = 1; j < n; ++j) z[j] = (r[j] - z[j - 1] * e[j - 1]) / l[j];
  d[n - 1] = z[n - 1] / l[n - 1];
  // Back substitution gives the knot slopes d; the example solves to d = 0.5, 2, 3.5.
  for (int j = n - 2; j >= 0; --j) d[j] = (z[j] - d[j + 1] * e[j]) / l[j];
  m.resize(size_t(n - 1));
  for (int j = 0; j < n - 1; ++j) {
    const double delta = double(y[j + 1]) - y[j];
    // On span j with u = t − j, the cubic is y_j + d_j u + g u² + h u³. In the example, span 0 has
    // delta 1, g = 3 − 1 − 2 = 0 and h = 2 + 0.5 − 2 = 0.5, which reaches 1 at u = 1.
    const double g = 3 * delta - 2 * d[j] - d[j + 1];
    const double h = d[j + 1] + d[j] - 2 * delta;
    // Expanded in the global t, so Evaluate needs no offset. The entries are the coefficients of
    // t³, t², t and 1.
    m[j] = {h, g - 3 * j * h, d[j] + j * (3 * j * h - 2 * g), y[j] + j * (j * (g - j * h) - d[j])};
  }
  return m;
}

}  // namespace

// Each axis has its own table; a null w leaves the W table empty.
TCubicSpline::TCubicSpline(const float* x, const float* y, const float* z, const float* w, int nb)
    : matX(BuildMatrix(x, nb)), matY(BuildMatrix(y, nb)), matZ(BuildMatrix(z, nb)), matW(BuildMatrix(w, nb)),
      FNb(nb) {}

const TCubicSpline::TSegment& TCubicSpline::SegmentAt(const TCubicSplineMatrix& m, double t) const {
  int k;
  // The span index is the whole part of t, so t = 2.7 uses span 2. Values of t at or below 0 use
  // span 0, and values past the last knot use the last span, whose cubic extrapolates.
  if (t <= 0)
    k = 0;
  else if (t > FNb - 1)
    k = FNb - 1;
  else
    k = int(t);
  // The table has FNb − 1 spans, so an index of FNb − 1 is pulled back to the last span.
  if (k >= int(m.size())) k = int(m.size()) - 1;
  return m[size_t(k)];
}

float TCubicSpline::Evaluate(const TCubicSplineMatrix& m, double t) const {
  if (m.empty()) return 0;
  const TSegment& s = SegmentAt(m, t);
  // The cubic evaluated in Horner form.
  return float(((s[0] * t + s[1]) * t + s[2]) * t + s[3]);
}

float TCubicSpline::Slope(const TCubicSplineMatrix& m, double t) const {
  if (m.empty()) return 0;
  const TSegment& s = SegmentAt(m, t);
  // The derivative 3at² + 2bt + c, also in Horner form.
  return float((3 * s[0] * t + 2 * s[1]) * t + s[2]);
}

void TCubicSpline::SplineXY(double t, float& x, float& y) const {
  x = SplineX(t);
  y = SplineY(t);
}

void TCubicSpline::SplineXYZ(double t, float& x, float& y, float& z) const {
  SplineXY(t, x, y);
  z = SplineZ(t);
}

void TCubicSpline::SplineXYZW(double t, float& x, float& y, float& z, float& w) const {
  SplineXYZ(t, x, y, z);
  w = SplineW(t);
}

TVector3f TCubicSpline::SplineAffineVector(double t) const { return {SplineX(t), SplineY(t), SplineZ(t)}; }

TVector4f TCubicSpline::SplineVector(double t) const { return {SplineX(t), SplineY(t), SplineZ(t), SplineW(t)}; }

TVector3f TCubicSpline::SplineSlopeVector(double t) const {
  return {SplineSlopeX(t), SplineSlopeY(t), SplineSlopeZ(t)};
}

bool TCubicSpline::Intersect(const TCubicSplineMatrix& m, float value, double& t) const {
  double hi = FNb, lo = 0;
  // The direction between the end values decides which half the bisection keeps. A value outside
  // the end values returns false.
  float fhi = Evaluate(m, hi), flo = Evaluate(m, lo);
  const bool increasing = fhi > flo;
  if (increasing ? (value < flo || value > fhi) : (value < fhi || value > flo)) return false;
  // Bisection; the interval halves each time, so a few hundred steps reach
  // the resolution of a double whatever the values.
  double mid = (hi + lo) / 2;
  for (int step = 0; step < 2000; ++step) {
    mid = (hi + lo) / 2;
    // Stops once the end values lie within 0.0001 of each other.
    if (std::fabs(double(fhi) - flo) <= 0.0001) break;
    const float v = Evaluate(m, mid);
    // A target on the near side of the midpoint value moves the upper end down; otherwise the
    // lower end moves up.
    if (increasing ? value < v : value > v) {
      hi = mid;
      fhi = v;
    } else {
      lo = mid;
      flo = v;
    }
  }
  t = mid;
  return true;
}

bool TCubicSpline::SplineIntersecYZ(float x, float& y, float& z) const {
  double t;
  // X is inverted to a parameter, and Y and Z are read at that parameter.
  if (!Intersect(matX, x, t)) return false;
  y = SplineY(t);
  z = SplineZ(t);
  return true;
}

bool TCubicSpline::SplineIntersecXZ(float y, float& x, float& z) const {
  double t;
  if (!Intersect(matY, y, t)) return false;
  x = SplineX(t);
  z = SplineZ(t);
  return true;
}

bool TCubicSpline::SplineIntersecXY(float z, float& x, float& y) const {
  double t;
  if (!Intersect(matZ, z, t)) return false;
  x = SplineX(t);
  y = SplineY(t);
  return true;
}

// --- Streaming ---------------------------------------------------------------------

std::vector<TPublishedProperty> NodeStreamProperties() {
  // Only X, Y and Z are published; W is not streamed.
  return {SingleProperty<T3DNode>("X", &T3DNode::X, &T3DNode::SetX),
          SingleProperty<T3DNode>("Y", &T3DNode::Y, &T3DNode::SetY),
          SingleProperty<T3DNode>("Z", &T3DNode::Z, &T3DNode::SetZ)};
}

}  // namespace gl
