// The vector and matrix routines: the documented edge cases, then glm (the
// builders, products and inversion, compared as the 16 floats are stored) and
// Mesa's GLU (projection to the window and back) as oracles.
#include <gtest/gtest.h>

#include <GL/glu.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "gl/core/vector_geometry.h"
#include "tests/gl/core/maths_support.h"

using namespace gl;
using gltest::ExpectMatrixNear;
using gltest::ExpectVectorNear;
using gltest::FromGlm;
using gltest::ToGlm;

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// True when both floats carry the same sign bit and are equal or both NaN, so it tells -0 from +0,
// which == alone treats as equal, and treats two NaNs as a match.
bool SameBits(float a, float b) { return std::signbit(a) == std::signbit(b) && (a == b || (a != a && b != b)); }

// A matrix with random elements and a determinant well away from zero.
TMatrix4f WellConditioned(gltest::Random& random) {
  // Redraws until the determinant's magnitude exceeds 0.5, so the inversion tolerances below
  // measure the routines and not an ill-conditioned input; elements are drawn from -2..2.
  for (;;) {
    TMatrix4f m;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) m[i][j] = random.Uniform(-2, 2);
    if (std::fabs(MatrixDeterminant(m)) > 0.5f) return m;
  }
}

}  // namespace

// Each case goes through both the in-place and the copying 4-vector normaliser; every expected W
// is 0 whatever the input W, and a zero XYZ comes out as zeros rather than the NaNs of 0/0.
TEST(VectorGeometry, Normalisation) {
  struct Case {
    const char* name;
    TVector4f in, expected;
  };
  const Case cases[] = {
      {"zero vector, in place: W cleared", {0, 0, 0, 5}, {0, 0, 0, 0}},
      {"3-4-5 triangle, W cleared", {3, 0, 4, 7}, {0.6f, 0, 0.8f, 0}},
      {"already unit", {0, -1, 0, 1}, {0, -1, 0, 0}},
  };
  for (const Case& c : cases) {
    TVector4f v = c.in;
    NormalizeVector4InPlace(v);
    ExpectVectorNear(v, c.expected, 1e-7, std::string("in place, ") + c.name);
    ExpectVectorNear(NormalizedCopy4(c.in), c.expected, 1e-7, std::string("copy, ") + c.name);
  }
  // The 3-vector routines on a zero vector must likewise give zeros, both the copy and the
  // in-place version.
  const TVector3f zero = NormalizedCopy3({0, 0, 0});
  EXPECT_TRUE(zero.X == 0 && zero.Y == 0 && zero.Z == 0);
  TVector3f three = {0, 0, 0};
  NormalizeVector3InPlace(three);
  EXPECT_TRUE(VectorsEqual3(three, {0, 0, 0}));
  // (0, 3, -4) has length 5, so the unit vector is (0, 0.6, -0.8).
  ExpectVectorNear(NormalizedCopy3({0, 3, -4}), {0, 0.6f, -0.8f}, 1e-7, "NormalizedCopy3");
}

TEST(VectorGeometry, RotationBuildersAndTheirDirections) {
  const TVector4f x = {1, 0, 0, 0};
  // With BuildRotationMatrixZ, a quarter turn takes X to +Y.
  ExpectVectorNear(TransformVector4(x, BuildRotationMatrixZ(Pi / 2)), {0, 1, 0, 0}, 1e-7, "Z rotation");
  // The arbitrary-axis builder turns the other way.
  ExpectVectorNear(TransformVector4(x, BuildAxisRotationMatrix(TVector3f{0, 0, 1}, Pi / 2)), {0, -1, 0, 0}, 1e-7,
                   "axis rotation about Z");
  // An axis of length 2 gives the same quarter turn as the unit Z axis, so the axis length does
  // not scale the rotation.
  TVector4f v = x;
  RotateVector4AroundAxis3(v, {0, 0, 2}, Pi / 2);
  ExpectVectorNear(v, {0, -1, 0, 0}, 1e-7, "RotateVector4AroundAxis3 with an axis not of unit length");

  // Each test seeds its own generator with a fixed value, so every random case is the same from
  // run to run.
  gltest::Random random(90);
  for (int k = 0; k < 50; ++k) {
    const TVector3f axis = random.Vector3(-3, 3);
    const float angle = random.Uniform(-7, 7);
    const std::string what = "case " + std::to_string(k);
    // Only glm is given the unit axis; the builder gets the raw axis of length up to about 5, so a
    // match also shows that the builder normalises it.
    const glm::vec3 unit = glm::normalize(glm::vec3(axis.X, axis.Y, axis.Z));
    // Compared as stored floats, the axis builder equals glm's rotation by -angle, while the
    // single-axis builders below equal glm's by +angle: the direction difference shown above.
    ExpectMatrixNear(BuildAxisRotationMatrix(axis, angle), FromGlm(glm::rotate(glm::mat4(1), -angle, unit)), 1e-6,
                     "axis rotation against glm's rotation by -angle, " + what);
    // Tolerance 0: a 4-vector axis gives the same bits as its XYZ, so its W of 9 is not read.
    ExpectMatrixNear(BuildAxisRotationMatrix(TVector4f{axis.X, axis.Y, axis.Z, 9}, angle),
                     BuildAxisRotationMatrix(axis, angle), 0, "axis given as a 4-vector, " + what);
    // The X and Y builders take a precomputed sine and cosine rather than an angle.
    const float s = std::sin(angle), c = std::cos(angle);
    ExpectMatrixNear(BuildRotationMatrixXSinCos(s, c), FromGlm(glm::rotate(glm::mat4(1), angle, glm::vec3(1, 0, 0))),
                     1e-6, "X rotation, " + what);
    ExpectMatrixNear(BuildRotationMatrixYSinCos(s, c), FromGlm(glm::rotate(glm::mat4(1), angle, glm::vec3(0, 1, 0))),
                     1e-6, "Y rotation, " + what);
    ExpectMatrixNear(BuildRotationMatrixZ(angle), FromGlm(glm::rotate(glm::mat4(1), angle, glm::vec3(0, 0, 1))), 1e-6,
                     "Z rotation, " + what);
  }
}

TEST(VectorGeometry, TransformsAndProducts) {
  TMatrix4f translation = BuildTranslationMatrix3({10, 20, 30});
  // Column 3 holds projective terms that TransformPoint3 does not read.
  translation[0][3] = 7;
  // Column 3 is filled with nonzero terms, including W = 5, so a division by W or a projective
  // term would change the result.
  translation[1][3] = -2;
  translation[3][3] = 5;
  // (1, 2, 3) + (10, 20, 30) = (11, 22, 33) exactly.
  const TVector3f moved = TransformPoint3({1, 2, 3}, translation);
  EXPECT_TRUE(VectorsEqual3(moved, {11, 22, 33})) << moved.X << " " << moved.Y << " " << moved.Z;

  // Row vectors: v × (T × S) translates first, then scales.
  const TMatrix4f ts = MultiplyMatrices(BuildTranslationMatrix3({10, 0, 0}), BuildScaleMatrix3({2, 3, 4}));
  // Traced: (1 + 10) × 2 = 22, 2 × 3 = 6, 3 × 4 = 12.
  EXPECT_TRUE(VectorsEqual3(TransformPoint3({1, 2, 3}, ts), {22, 6, 12}));
  // Scale first, then translate: 1 × 2 + 10 = 12, 2 × 3 = 6, 3 × 4 = 12; the W components of 9
  // have no effect on the result.
  const TMatrix4f st = BuildScaleTranslationMatrix({2, 3, 4, 9}, {10, 0, 0, 9});
  EXPECT_TRUE(VectorsEqual3(TransformPoint3({1, 2, 3}, st), {12, 6, 12})) << "scale, then translation";

  gltest::Random random(91);
  for (int k = 0; k < 50; ++k) {
    TMatrix4f a, b;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        a[i][j] = random.Uniform(-10, 10);
        b[i][j] = random.Uniform(-10, 10);
      }
    const std::string what = "case " + std::to_string(k);
    // Row-major A × B is column-major B × A on the same memory.
    ExpectMatrixNear(MultiplyMatrices(a, b), FromGlm(ToGlm(b) * ToGlm(a)), 1e-6, "product, " + what);
    const TVector4f v = {random.Uniform(-5, 5), random.Uniform(-5, 5), random.Uniform(-5, 5), random.Uniform(-5, 5)};
    // glm multiplies the column vector on the right of the column-major reading of a's storage,
    // which is the row vector v times a read row-major: the oracle for TransformVector4.
    const glm::vec4 g = ToGlm(a) * glm::vec4(v.X, v.Y, v.Z, v.W);
    // Elements up to 10 times components up to 5, summed over four terms, reach about 200, hence
    // the looser 1e-4 tolerance.
    ExpectVectorNear(TransformVector4(v, a), {g.x, g.y, g.z, g.w}, 1e-4, "vector × matrix, " + what);
    // The cross product uses only XYZ of both inputs, so v.W and a[0][3] are left out of the glm
    // operands.
    const glm::vec3 c = glm::cross(glm::vec3(v.X, v.Y, v.Z), glm::vec3(a[0][0], a[0][1], a[0][2]));
    ExpectVectorNear(CrossProduct4To3(v, a[0]), {c.x, c.y, c.z}, 1e-4, "cross product, " + what);
  }
  // Edges (4, 0, 0) and (0, 3, 7) have cross product (0, -28, 12), of squared length 784 + 144 =
  // 928 = 9 × 16 + 49 × 16; the area is half its root.
  EXPECT_FLOAT_EQ(TriangleArea({0, 0, 0}, {4, 0, 0}, {0, 3, 7}), 0.5f * std::sqrt(9.0f * 16 + 49 * 16));
  // Removing the part along the unit Z axis from (3, 4, 5) leaves (3, 4, 0) exactly.
  ExpectVectorNear(PerpendicularComponent3({3, 4, 5}, {0, 0, 1}), {3, 4, 0}, 0, "perpendicular component");
}

TEST(VectorGeometry, InversionAndDeterminant) {
  // Zeroing row 1 of a translation makes it singular; InvertMatrixInPlace then leaves the identity
  // rather than infinities or the input.
  TMatrix4f zeroRow = BuildTranslationMatrix3({1, 2, 3});
  zeroRow[1] = {0, 0, 0, 0};
  InvertMatrixInPlace(zeroRow);
  EXPECT_TRUE(MatricesEqual(zeroRow, IdentityMatrix)) << "singular: the identity";
  // A translation's inverse is the negated translation, exact for these values.
  EXPECT_TRUE(MatricesEqual(InvertedMatrix(BuildTranslationMatrix3({1.5f, -2, 8})),
                            BuildTranslationMatrix3({-1.5f, 2, -8})));
  // A determinant of 1e-36 is far above the denormal threshold: inverted.
  const TMatrix4f tiny = BuildScaleMatrix3({1e-12f, 1e-12f, 1e-12f});
  // Only an inversion treated as singular would give the identity here.
  EXPECT_FALSE(MatricesEqual(InvertedMatrix(tiny), IdentityMatrix));
  TMatrix4f flat = IdentityMatrix;
  // A scale with zero X makes the first row zero; the output stays the identity.
  InvertScaledRotationMatrix(BuildScaleMatrix3({0, 1, 1}), flat);
  EXPECT_TRUE(MatricesEqual(flat, IdentityMatrix)) << "zero first row: the identity";

  gltest::Random random(92);
  for (int k = 0; k < 100; ++k) {
    const TMatrix4f m = WellConditioned(random);
    const std::string what = "case " + std::to_string(k);
    const glm::mat4 g = ToGlm(m);
    // Relative tolerance of 1e-5 of glm's determinant, plus 1e-5 absolute.
    EXPECT_NEAR(MatrixDeterminant(m), glm::determinant(g), 1e-5 * std::fabs(glm::determinant(g)) + 1e-5) << what;
    const TMatrix4f inverse = InvertedMatrix(m);
    const TMatrix4f expected = FromGlm(glm::inverse(g));
    // Elements of an inverse can be large, so the tolerance scales with the largest element of
    // glm's inverse.
    const float norm = gltest::LargestElement(expected);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_NEAR(inverse[i][j], expected[i][j], 1e-5 * norm) << what;
    // M × M⁻¹ ≈ I.
    ExpectMatrixNear(MultiplyMatrices(m, inverse), IdentityMatrix, 1e-5 * norm * gltest::LargestElement(m),
                     "M × inverse, " + what);
    TMatrix4f transposed = m;
    TransposeMatrixInPlace(transposed);
    // Tolerance 0: the transpose only moves values.
    ExpectMatrixNear(transposed, FromGlm(glm::transpose(g)), 0, "transpose, " + what);

    // A rotation, a uniform scale and a translation: the cheap inversion.
    const float scale = random.Uniform(0.2f, 5);
    // In row-vector order, scale, then rotate, then translate, with a uniform scale of 0.2..5: the
    // shape InvertScaledRotationMatrix handles.
    const TMatrix4f srt =
        MultiplyMatrices(MultiplyMatrices(BuildScaleMatrix3({scale, scale, scale}),
                                          BuildAxisRotationMatrix(random.Vector3(-1, 1), random.Uniform(-3, 3))),
                         BuildTranslationMatrix3(random.Vector3(-50, 50)));
    // Starting from zeros, any element InvertScaledRotationMatrix failed to write would differ
    // from glm's inverse.
    TMatrix4f cheap = ZeroMatrix;
    InvertScaledRotationMatrix(srt, cheap);
    ExpectMatrixNear(cheap, FromGlm(glm::inverse(ToGlm(srt))), 1e-5, "scaled rotation, " + what);
  }
}

TEST(VectorGeometry, OrthonormalizeKeepsRowOneDirection) {
  // Row 1 is the row whose direction must survive; rows 0 to 2 carry a nonzero W and row 3 is
  // arbitrary, to show they are rewritten.
  TMatrix4f m = {{2, 0.3f, 0, 9}, {0.5f, 3, 0.2f, 9}, {4, 4, 4, 4}, {7, 8, 9, 1}};
  const TVector3f row1 = NormalizedCopy3({0.5f, 3, 0.2f});
  // Afterwards rows 0 to 2 are mutually orthogonal, row 1 has unit length, their W components are
  // 0 and row 3 is reset to (0, 0, 0, 1).
  OrthonormalizeMatrix(m);
  ExpectVectorNear(TVector3f{m.Y.X, m.Y.Y, m.Y.Z}, row1, 1e-6, "row 1 keeps its direction");
  // DotProduct4 includes W, which is 0 by then, so these are the XYZ dot products.
  EXPECT_NEAR(DotProduct4(m.X, m.Y), 0, 1e-6);
  EXPECT_NEAR(DotProduct4(m.X, m.Z), 0, 1e-6);
  EXPECT_NEAR(DotProduct4(m.Y, m.Z), 0, 1e-6);
  EXPECT_NEAR(LengthOfVector4(m.Y), 1, 1e-6);
  EXPECT_TRUE(m.X.W == 0 && m.Y.W == 0 && m.Z.W == 0);
  ExpectVectorNear(m.W, {0, 0, 0, 1}, 0, "row 3");
}

TEST(VectorGeometry, ProjectionBuildersAgreeWithGlm) {
  gltest::Random random(93);
  for (int k = 0; k < 50; ++k) {
    const std::string what = "case " + std::to_string(k);
    // l < 0 < r, b < 0 < t and 0 < n < f, so every frustum is well formed.
    const float l = random.Uniform(-10, -1), r = random.Uniform(1, 10), b = random.Uniform(-10, -1),
                t = random.Uniform(1, 10), n = random.Uniform(0.1f, 2), f = random.Uniform(10, 1000);
    ExpectMatrixNear(BuildFrustumMatrix(l, r, b, t, n, f), FromGlm(glm::frustum(l, r, b, t, n, f)), 1e-6,
                     "frustum, " + what);
    // The near plane is passed as -n, behind the eye, which ortho allows; glm receives the same
    // values.
    ExpectMatrixNear(BuildOrthoMatrix(l, r, b, t, -n, f), FromGlm(glm::ortho(l, r, b, t, -n, f)), 1e-6,
                     "ortho, " + what);
    const float fovy = random.Uniform(5, 170), aspect = random.Uniform(0.3f, 3);
    // BuildPerspectiveMatrix takes the field of view in degrees, glm in radians.
    ExpectMatrixNear(BuildPerspectiveMatrix(fovy, aspect, n, f),
                     FromGlm(glm::perspective(glm::radians(fovy), aspect, n, f)), 1e-6, "perspective, " + what);
    const TVector3f eye = random.Vector3(-100, 100), centre = random.Vector3(-100, 100), up = random.Vector3(-1, 1);
    // Eye and centre are passed as points with W = 1 and up as a direction with W = 0; positions
    // reach 100, hence the 1e-5 tolerance.
    ExpectMatrixNear(BuildLookAtMatrix({eye.X, eye.Y, eye.Z, 1}, {centre.X, centre.Y, centre.Z, 1}, {up.X, up.Y, up.Z, 0}),
                     FromGlm(glm::lookAt(glm::vec3(eye.X, eye.Y, eye.Z), glm::vec3(centre.X, centre.Y, centre.Z),
                                         glm::vec3(up.X, up.Y, up.Z))),
                     1e-5, "look-at, " + what);
    // The viewport reaches glm as Left, Top, Width, Height, in that order.
    const TRectangle viewport = {static_cast<int32_t>(random.Uniform(0, 100)), static_cast<int32_t>(random.Uniform(0, 100)),
                                 static_cast<int32_t>(random.Uniform(200, 1900)),
                                 static_cast<int32_t>(random.Uniform(200, 1000))};
    const float x = random.Uniform(0, 2000), y = random.Uniform(0, 1000), dx = random.Uniform(1, 20),
                dy = random.Uniform(1, 20);
    ExpectMatrixNear(BuildPickMatrix(x, y, dx, dy, viewport),
                     FromGlm(glm::pickMatrix(glm::vec2(x, y), glm::vec2(dx, dy),
                                             glm::ivec4(viewport.Left, viewport.Top, viewport.Width, viewport.Height))),
                     1e-6, "pick, " + what);
  }
  // The field of view is kept within 0..179.9 degrees.
  EXPECT_TRUE(MatricesEqual(BuildPerspectiveMatrix(200, 1.5f, 1, 100), BuildPerspectiveMatrix(179.9f, 1.5f, 1, 100)));
  // Below 0 it is 0 (a flat frustum, whose divisions by zero give the same bits).
  const TMatrix4f negative = BuildPerspectiveMatrix(-5, 1.5f, 1, 100), zero = BuildPerspectiveMatrix(0, 1.5f, 1, 100);
  // Compared byte for byte, since entries produced by dividing by zero may be NaN, and a NaN never
  // compares equal as a float.
  EXPECT_EQ(std::memcmp(&negative, &zero, sizeof zero), 0);
  const TRectangle viewport = {0, 0, 640, 480};
  // A pick region with a zero or negative size gives the identity.
  EXPECT_TRUE(MatricesEqual(BuildPickMatrix(10, 10, 0, 5, viewport), IdentityMatrix));
  EXPECT_TRUE(MatricesEqual(BuildPickMatrix(10, 10, 5, -1, viewport), IdentityMatrix));
}

// gluProject and gluUnProject are pure computations: no OpenGL context.
TEST(VectorGeometry, ProjectionAgreesWithGlu) {
  gltest::Random random(94);
  for (int k = 0; k < 200; ++k) {
    const std::string what = "case " + std::to_string(k);
    const TVector3f eye = random.Vector3(-50, 50);
    // A camera looking at the origin, with Z up, from a random eye.
    const TMatrix4f view = BuildLookAtMatrix({eye.X, eye.Y, eye.Z, 1}, {0, 0, 0, 1}, {0, 0, 1, 0});
    const TMatrix4f projection = BuildPerspectiveMatrix(random.Uniform(20, 120), random.Uniform(0.5f, 2), 0.5f, 500);
    // Row-vector order: view first, then projection; GLU receives the two matrices separately and
    // composes them itself.
    const TMatrix4f m = MultiplyMatrices(view, projection);
    const TRectangle viewport = {static_cast<int32_t>(random.Uniform(-50, 50)), static_cast<int32_t>(random.Uniform(-50, 50)),
                                 static_cast<int32_t>(random.Uniform(100, 2000)),
                                 static_cast<int32_t>(random.Uniform(100, 2000))};
    // GLU takes 16 column-major doubles. The row-major floats, copied in storage order from X.X
    // onwards, are the same matrix read column-major.
    GLdouble model[16], proj[16];
    for (int i = 0; i < 16; ++i) {
      model[i] = (&view.X.X)[i];
      proj[i] = (&projection.X.X)[i];
    }
    // Same order as the viewport fields.
    const GLint vp[4] = {viewport.Left, viewport.Top, viewport.Width, viewport.Height};
    const TVector3f p = random.Vector3(-10, 10);
    TVector4f window;
    GLdouble wx, wy, wz;
    // GLU is the oracle: if it cannot project the point, the case stops instead of comparing
    // garbage.
    ASSERT_EQ(gluProject(p.X, p.Y, p.Z, model, proj, vp, &wx, &wy, &wz), GL_TRUE) << what;
    ASSERT_TRUE(ProjectPointToWindow(p, m, viewport, window)) << what;
    // Pixels are compared to 1e-3; depth lies in 0..1, so it gets 1e-5.
    EXPECT_NEAR(window.X, wx, 1e-3) << what;
    EXPECT_NEAR(window.Y, wy, 1e-3) << what;
    EXPECT_NEAR(window.Z, wz, 1e-5) << what;

    // Window depth is kept to 0.1..0.9, away from the near and far planes where unprojection is
    // least precise.
    const TVector3f w = {random.Uniform(0, 2000), random.Uniform(0, 2000), random.Uniform(0.1f, 0.9f)};
    GLdouble ox, oy, oz;
    ASSERT_EQ(gluUnProject(w.X, w.Y, w.Z, model, proj, vp, &ox, &oy, &oz), GL_TRUE) << what;
    TVector4f back;
    ASSERT_TRUE(UnprojectWindowPoint(w, m, viewport, back)) << what;
    // Far points are known to within a relative error; projected again they
    // fall on the same pixel.
    const double scale = std::max({1.0, std::fabs(ox), std::fabs(oy), std::fabs(oz)});
    // scale is at least 1, so near points keep an absolute bound of 2e-4.
    EXPECT_NEAR(back.X, ox, 2e-4 * scale) << what;
    EXPECT_NEAR(back.Y, oy, 2e-4 * scale) << what;
    EXPECT_NEAR(back.Z, oz, 2e-4 * scale) << what;
    // The point unprojected by this code, projected again by GLU, must land within a tenth of a
    // pixel of the window point it came from.
    ASSERT_EQ(gluProject(back.X, back.Y, back.Z, model, proj, vp, &wx, &wy, &wz), GL_TRUE) << what;
    EXPECT_NEAR(wx, w.X, 1e-1) << what;
    EXPECT_NEAR(wy, w.Y, 1e-1) << what;
  }
  // A point in the eye plane has a clip W of 0.
  const TMatrix4f projection = BuildPerspectiveMatrix(60, 1, 1, 100);
  // With perspective alone, clip W is -z, which is 0 for z = 0.
  TVector4f window;
  EXPECT_FALSE(ProjectPointToWindow({3, 4, 0}, projection, {0, 0, 100, 100}, window));
  // The routine still writes window.W = 0 when it refuses the point.
  EXPECT_EQ(window.W, 0);
}

TEST(VectorGeometry, Scalars) {
  struct Degrees {
    float in, expected;
  };
  // Results fall in -180..180 with both ends possible: 540 gives 180 and -540 gives -180, ±180
  // stay as they are, 190 gives -170 and 359 gives -1.
  for (const Degrees& c : {Degrees{190, -170}, {-190, 170}, {540, 180}, {-540, -180}, {180, 180}, {-180, -180},
                           {720, 0}, {359, -1}, {45, 45}}) {
    EXPECT_EQ(NormalizeDegrees(c.in), c.expected) << "NormalizeDegrees " << c.in;
  }
  struct Power {
    float base, exponent, expected;
  };
  // 0^0 = 1, a negative base with an integral exponent keeps its sign ((-2)^3 = -8), and
  // fractional exponents work for positive bases (4^0.5 = 2).
  for (const Power& c : {Power{0, 0, 1}, {0, 2, 0}, {2, 3, 8}, {2, -1, 0.5f}, {-2, 3, -8}, {3, 0, 1}, {4, 0.5f, 2},
                         {2, 10, 1024}, {10, -2, 0.01f}}) {
    EXPECT_FLOAT_EQ(PowerSingle(c.base, c.exponent), c.expected) << "PowerSingle " << c.base << " " << c.exponent;
  }
  EXPECT_TRUE(std::isnan(PowerSingle(-8, 1.0f / 3))) << "a negative base with a fractional exponent";
  // 1e30 is integral as a float, so 2^1e30 takes the integral path and overflows to infinity.
  EXPECT_EQ(PowerSingle(2, 1e30f), INFINITY) << "a huge integral exponent";

  EXPECT_EQ(RoundHalfUp(2.5f), 3);
  // -2.3 + 0.5 = -1.8, truncated toward zero to -1; a floor would give -2.
  EXPECT_EQ(RoundHalfUp(-2.3f), -1) << "the integral part of -1.8";
  // With min 10 above max 1, the min test comes first and wins.
  EXPECT_EQ(ClampSingle(5, 10, 1), 10) << "min tested first";
  EXPECT_EQ(ClampSingle(5, 1, 3), 3);
  EXPECT_EQ(ClampSingle(-5, 1, 3), 1);
  struct Range {
    float value, a, b;
    bool expected;
  };
  // The bounds may come in either order: 2 lies in 3..1, 0.5 does not, and a single-point range
  // 1..1 holds 1.
  for (const Range& c : {Range{2, 3, 1, true}, {3, 1, 3, true}, {4, 1, 3, false}, {1, 1, 1, true}, {0.5f, 3, 1, false}}) {
    EXPECT_EQ(IsInRange(c.value, c.a, c.b), c.expected) << c.value << " in " << c.a << ".." << c.b;
  }

  // Empty inputs, and a buffer with a zero or negative count, answer 0.
  EXPECT_EQ(MinOfSingles({}), 0);
  EXPECT_EQ(MaxOfSingles({}), 0);
  EXPECT_EQ(MinOfSingleBuffer(nullptr, 0), 0);
  EXPECT_EQ(MaxOfSingleBuffer(nullptr, -3), 0);
  // Duplicates of the extremes (-1 twice, 7 twice) do not change the answer.
  const std::vector<float> values = {3, -1, 7, -1, 7};
  EXPECT_EQ(MinOfSingles(values), -1);
  EXPECT_EQ(MaxOfSingleBuffer(values.data(), 5), 7);
  // The first of equal extremes wins: 0 and -0 tell them apart.
  const std::vector<float> zeros = {-0.0f, 0.0f};
  EXPECT_TRUE(SameBits(MinOfSingles(zeros), -0.0f));
  EXPECT_TRUE(SameBits(MaxOfSingles(zeros), -0.0f));
  // 180 degrees converts to pi, to within a few float ulps.
  EXPECT_FLOAT_EQ(DegreesToRadiansSingle(180), Pi);
  // Only XYZ are compared, so the W of 99 is not the answer.
  EXPECT_EQ(MaxComponent3Of4({1, 5, 2, 99}), 5);
}
