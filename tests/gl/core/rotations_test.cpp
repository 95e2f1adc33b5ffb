// Quaternions, Euler angles and matrix decomposition: the documented edge
// cases, then glm (quaternion to matrix and back, slerp, decomposition) as
// the oracle on seeded random cases.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "gl/core/exceptions.h"
#include "gl/core/rotations.h"
#include "gl/core/vector_geometry.h"
#include "tests/gl/core/maths_support.h"

using namespace gl;
using gltest::ExpectMatrixNear;
using gltest::FromGlm;
using gltest::ToGlm;

namespace {

// Lays the quaternion out as imaginary X, Y, Z and then real W, the same x, y, z, w order as glm,
// so comparisons with glm line up component by component.
TVector4f AsVector(const TQuaternion& q) { return {q.ImagPart.X, q.ImagPart.Y, q.ImagPart.Z, q.RealPart}; }

// q and −q are the same rotation.
void ExpectSameRotation(const TQuaternion& actual, const TQuaternion& expected, double tolerance,
                        const std::string& what) {
  const TVector4f a = AsVector(actual), e = AsVector(expected);
  // Flips actual when its dot product with expected is negative, choosing the sign nearest
  // expected. For example, actual (0, 0, 0, −1) against (0, 0, 0, 1) gives a dot of −1 and is
  // compared as (0, 0, 0, 1).
  const float sign = DotProduct4(a, e) < 0 ? -1.0f : 1.0f;
  gltest::ExpectVectorNear(ScaledCopy4(a, sign), e, tolerance, what);
}

// Builds a quaternion from x, y, z, w, in the same order AsVector returns.
TQuaternion Q(float x, float y, float z, float w) { return {{x, y, z}, w}; }

}  // namespace

TEST(Rotations, QuaternionCases) {
  // The axis {1, 2, −0.5} is not of unit length.
  const TQuaternion q = QuaternionFromAngleAxis(37, {1, 2, -0.5f});
  // A tolerance of 0: multiplying by the identity must return q bit for bit.
  gltest::ExpectVectorNear(AsVector(MultiplyQuaternions(IdentityQuaternion, q)), AsVector(q), 0, "identity ⊗ q");
  EXPECT_TRUE(MatricesEqual(QuaternionToMatrix(IdentityQuaternion), IdentityMatrix));
  // A 90 turn about Z takes the X axis to the Y axis, so the angle is in degrees and the turn is
  // counter-clockwise.
  gltest::ExpectVectorNear(TransformVector4({1, 0, 0, 0}, QuaternionToMatrix(QuaternionFromAngleAxis(90, ZVector))),
                           {0, 1, 0, 0}, 1e-6, "a quarter turn about Z");
  // Against q, −q is taken as q: the linear branch between equal quaternions.
  const TQuaternion minus = Q(-q.ImagPart.X, -q.ImagPart.Y, -q.ImagPart.Z, -q.RealPart);
  gltest::ExpectVectorNear(AsVector(QuaternionSlerp(q, minus, 0.5f)), AsVector(q), 1e-7, "slerp (q, -q, 0.5)");

  // Its length, 1e-31, is below the 1e-30 limit.
  TQuaternion tiny = Q(1e-31f, 0, 0, 0);
  NormalizeQuaternion(tiny);
  gltest::ExpectVectorNear(AsVector(tiny), {0, 0, 0, 1}, 0, "a length below 1e-30 normalises to the identity");
  // √(1 + 4 + 4 + 16) = 5.
  EXPECT_FLOAT_EQ(QuaternionMagnitude(Q(1, 2, 2, 4)), 5);

  // Missing imaginary components are 0.
  const std::vector<float> two = {4, 5};
  gltest::ExpectVectorNear(AsVector(MakeQuaternion(two, 7)), {4, 5, 0, 7}, 0, "two values");
  const std::vector<float> four = {1, 2, 3, 4};
  gltest::ExpectVectorNear(AsVector(MakeQuaternion(four, 9)), {1, 2, 3, 9}, 0, "a fourth value is not read");
  gltest::ExpectVectorNear(AsVector(MakeQuaternion({}, 1)), {0, 0, 0, 1}, 0, "no value");
}

TEST(Rotations, EulerOrdersAndTheGimbalCase) {
  const TQuaternion x = QuaternionFromAngleAxis(30, XVector), y = QuaternionFromAngleAxis(-50, YVector),
                    z = QuaternionFromAngleAxis(70, ZVector);
  // m(a, b, c) = a ⊗ (b ⊗ c).
  auto m = [](const TQuaternion& a, const TQuaternion& b, const TQuaternion& c) {
    return MultiplyQuaternions(a, MultiplyQuaternions(b, c));
  };
  // Indexed by order: 0 xyz, 1 xzy, 2 yxz, 3 yzx, 4 zxy, 5 zyx.
  const TQuaternion expected[6] = {m(x, y, z), m(x, z, y), m(y, x, z), m(y, z, x), m(z, x, y), m(z, y, x)};
  for (int order = 0; order < 6; ++order) {
    ExpectSameRotation(QuaternionFromEuler(30, -50, 70, order), expected[order], 1e-6,
                       "order " + std::to_string(order));
    // Angles are first brought into -180..180.
    ExpectSameRotation(QuaternionFromEuler(30 + 720, -50 - 360, 70 + 360, order), expected[order], 1e-5,
                       "order " + std::to_string(order) + ", whole turns added");
  }

  // The middle angle of each order at exactly ±90 (270 is reduced to -90):
  // the half-way slerp of the neighbours 0.001 degree below and above.
  struct Gimbal {
    // The Euler order under test.
    int order;
    float x, y, z;
    // The index (0 x, 1 y, 2 z) of the angle that is middle in this order: y for xyz and zyx, z
    // for xzy and yzx, x for yxz and zxy.
    int middle;
  };
  for (const Gimbal& g : {Gimbal{0, 20, 90, 40, 1}, Gimbal{5, 20, 270, 40, 1}, Gimbal{1, 20, 30, -90, 2},
                          Gimbal{3, 20, 30, 90, 2}, Gimbal{2, 90, 30, 40, 0}, Gimbal{4, -90, 30, 40, 0}}) {
    float angles[3] = {g.x, g.y, g.z};
    // The middle angle is reduced before stepping, so 270 becomes −90 and its neighbours are
    // −90.001 and −89.999.
    angles[g.middle] = NormalizeDegrees(angles[g.middle]);
    float low[3] = {angles[0], angles[1], angles[2]}, high[3] = {angles[0], angles[1], angles[2]};
    low[g.middle] -= 0.001f;
    high[g.middle] += 0.001f;
    const TQuaternion halfway = QuaternionSlerp(ComposeEulerQuaternion(low[0], low[1], low[2], g.order),
                                                ComposeEulerQuaternion(high[0], high[1], high[2], g.order), 0.5f);
    const std::string what = "gimbal, order " + std::to_string(g.order);
    // A tolerance of 0: the gimbal case must be exactly the half-way slerp of the two
    // compositions.
    gltest::ExpectVectorNear(AsVector(QuaternionFromEuler(g.x, g.y, g.z, g.order)), AsVector(halfway), 0, what);
  }
  // 89.9 degrees is no gimbal case: the plain composition.
  gltest::ExpectVectorNear(AsVector(QuaternionFromEuler(20, 89.9f, 40, 0)),
                           AsVector(ComposeEulerQuaternion(20, 89.9f, 40, 0)), 0, "89.9 degrees");

  // Orders run from 0 to 5, so 6 must raise EAssertionFailed carrying the default message, the
  // bare file name, a positive line, and a what() that names the file.
  try {
    QuaternionFromEuler(0, 0, 0, 6);
    FAIL() << "order 6 accepted";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Echec de l'assertion");
    EXPECT_EQ(e.File(), "rotations.cpp");
    EXPECT_GT(e.Line(), 0);
    EXPECT_NE(std::string(e.what()).find("rotations.cpp"), std::string::npos) << e.what();
  }
  // A negative order is rejected as well.
  EXPECT_THROW(QuaternionFromEuler(0, 0, 0, -1), EAssertionFailed);
}

TEST(Rotations, QuaternionsAgreeWithGlm) {
  // The fixed seed 95 makes every failing case reproducible.
  gltest::Random random(95);
  for (int k = 0; k < 200; ++k) {
    const std::string what = "case " + std::to_string(k);
    const TQuaternion q = random.UnitQuaternion();
    ExpectMatrixNear(QuaternionToMatrix(q), FromGlm(glm::mat4_cast(ToGlm(q))), 1e-6, "to a matrix, " + what);
    // Back from the matrix: q or −q.  The trace 4·W² decides the branch
    // whenever it is positive, so the rounding of the matrix shows as an error
    // of a few 1e-7 / |W| when W nears 0 (glm picks the largest component).
    const double tolerance = 1e-6 + 4e-7 / std::fabs(q.RealPart);
    ExpectSameRotation(QuaternionFromMatrix(QuaternionToMatrix(q)), q, tolerance, "round trip, " + what);
    const glm::quat fromMatrix = glm::quat_cast(ToGlm(QuaternionToMatrix(q)));
    ExpectSameRotation(QuaternionFromMatrix(QuaternionToMatrix(q)),
                       Q(fromMatrix.x, fromMatrix.y, fromMatrix.z, fromMatrix.w), tolerance, "glm's quat_cast, " + what);

    const TQuaternion r = random.UnitQuaternion();
    // glm's q * r matches MultiplyQuaternions(q, r) in operand order.
    const glm::quat product = ToGlm(q) * ToGlm(r);
    gltest::ExpectVectorNear(AsVector(MultiplyQuaternions(q, r)), {product.x, product.y, product.z, product.w}, 1e-6,
                             "product, " + what);
    const float t = random.Uniform(0, 1);
    const glm::quat s = glm::slerp(ToGlm(q), ToGlm(r), t);
    // Slerp is allowed 2e-6, twice the tolerance of the product.
    ExpectSameRotation(QuaternionSlerp(q, r, t), Q(s.x, s.y, s.z, s.w), 2e-6, "slerp, " + what);
    // The end points, the shortest arc taken.
    ExpectSameRotation(QuaternionSlerp(q, r, 0), q, 1e-6, "slerp at 0, " + what);
    ExpectSameRotation(QuaternionSlerp(q, r, 1), r, 1e-6, "slerp at 1, " + what);
  }
}

TEST(Rotations, Decomposition) {
  TTransformations e;
  const TVector3f t = {3, -4, 5};
  ASSERT_TRUE(DecomposeMatrix(BuildTranslationMatrix3(t), e));
  // The scales are 1 in entries 0–2, the translation sits in entries 9–11, and all else is zero;
  // the comparison is exact.
  const TTransformations translation = {1, 1, 1, 0, 0, 0, 0, 0, 0, 3, -4, 5, 0, 0, 0, 0};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(e[i], translation[i]) << "translation, entry " << i;
  // The zero matrix cannot be decomposed.
  EXPECT_FALSE(DecomposeMatrix(ZeroMatrix, e));
  TMatrix4f flat = BuildScaleMatrix3({1, 0, 1});
  // A zero Y scale makes the matrix singular, and with no perspective terms decomposition reports
  // failure.
  EXPECT_FALSE(DecomposeMatrix(flat, e)) << "singular without its perspective";

  // Scales come back squared.
  ASSERT_TRUE(DecomposeMatrix(BuildScaleMatrix3({2, 3, 0.5f}), e));
  // 2² = 4, 3² = 9 and 0.5² = 0.25.
  EXPECT_FLOAT_EQ(e[ttScaleX], 4);
  EXPECT_FLOAT_EQ(e[ttScaleY], 9);
  EXPECT_FLOAT_EQ(e[ttScaleZ], 0.25f);

  // Rotations X, then Y, then Z, with the builders' own turning direction.
  const float a = 0.3f, b = -0.7f, c = 1.9f;
  // The X and Y rotations are built from sine and cosine, Z from its angle; the product order is
  // X, then Y, then Z.
  const TMatrix4f rotation = MultiplyMatrices(
      MultiplyMatrices(BuildRotationMatrixXSinCos(std::sin(a), std::cos(a)),
                       BuildRotationMatrixYSinCos(std::sin(b), std::cos(b))),
      BuildRotationMatrixZ(c));
  ASSERT_TRUE(DecomposeMatrix(rotation, e));
  // The angles come back in the same units they went in, and b = −0.7 lies inside ±π/2.
  EXPECT_NEAR(e[ttRotateX], a, 1e-6);
  EXPECT_NEAR(e[ttRotateY], b, 1e-6);
  EXPECT_NEAR(e[ttRotateZ], c, 1e-6);

  // With equal triples the factor 0.4 makes no difference.
  const TVector3f back = AngleLerpVectors3({0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}, 0.4f);
  EXPECT_TRUE(VectorsEqual3(back, {0.1f, 0.2f, 0.3f})) << "equal triples come back as they are";
  const TVector3f halfway = AngleLerpVectors3({0, 0, 0}, {0, 0, 1.0f}, 0.5f);
  gltest::ExpectVectorNear(halfway, {0, 0, 0.5f}, 1e-6, "half a turn about Z");
}

TEST(Rotations, DecompositionAgreesWithGlm) {
  // The fixed seed 96 makes every failing case reproducible.
  gltest::Random random(96);
  for (int k = 0; k < 200; ++k) {
    const std::string what = "case " + std::to_string(k);
    // ry stays strictly inside ±π/2 (about ±1.571), while rx and rz range wider.
    const float rx = random.Uniform(-3, 3), ry = random.Uniform(-1.5f, 1.5f), rz = random.Uniform(-3, 3);
    const TMatrix4f rotation = MultiplyMatrices(
        MultiplyMatrices(BuildRotationMatrixXSinCos(std::sin(rx), std::cos(rx)),
                         BuildRotationMatrixYSinCos(std::sin(ry), std::cos(ry))),
        BuildRotationMatrixZ(rz));
    // A random shear in the three off-diagonal entries [1][0], [2][0] and [2][1], each within
    // ±0.5.
    TMatrix4f shear = IdentityMatrix;
    shear[1][0] = random.Uniform(-0.5f, 0.5f);
    shear[2][0] = random.Uniform(-0.5f, 0.5f);
    shear[2][1] = random.Uniform(-0.5f, 0.5f);
    // Scale components lie between 0.2 and 4; every fourth case negates Y.
    TVector3f scale = random.Vector3(0.2f, 4);
    if (k % 4 == 0) scale.Y = -scale.Y;  // a reflection
    // Composed as scale, shear, rotation and then translation, in that multiplication order.
    TMatrix4f m = MultiplyMatrices(MultiplyMatrices(MultiplyMatrices(BuildScaleMatrix3(scale), shear), rotation),
                                   BuildTranslationMatrix3(random.Vector3(-100, 100)));
    // Odd cases add perspective terms in column 3.
    if (k % 2 == 1) {
      m[0][3] = random.Uniform(-0.1f, 0.1f);
      m[1][3] = random.Uniform(-0.1f, 0.1f);
      m[2][3] = random.Uniform(-0.1f, 0.1f);
    }
    // A random m[3][3] between 0.5 and 2, so both decompositions have to normalise by it.
    m[3][3] = random.Uniform(0.5f, 2);

    TTransformations e;
    ASSERT_TRUE(DecomposeMatrix(m, e)) << what;
    glm::vec3 gScale, gTranslation, gSkew;
    glm::quat gOrientation;
    glm::vec4 gPerspective;
    ASSERT_TRUE(glm::decompose(ToGlm(m), gScale, gOrientation, gTranslation, gSkew, gPerspective)) << what;
    for (int i = 0; i < 3; ++i) {
      // Squared lengths here, signed lengths in glm.
      EXPECT_NEAR(std::copysign(std::sqrt(std::fabs(e[ttScaleX + i])), e[ttScaleX + i]), gScale[i],
                  1e-5 * std::fabs(gScale[i]))
          << what << ", scale " << i;
      EXPECT_NEAR(e[ttTranslateX + i], gTranslation[i], 1e-5 * std::max(1.0f, std::fabs(gTranslation[i])))
          << what << ", translation " << i;
    }
    // The shears are divided by squared lengths here, by lengths in glm.
    EXPECT_NEAR(e[ttShearXY] * std::sqrt(std::fabs(e[ttScaleY])), gSkew.z, 1e-4) << what;
    EXPECT_NEAR(e[ttShearXZ] * std::sqrt(std::fabs(e[ttScaleZ])), gSkew.y, 1e-4) << what;
    EXPECT_NEAR(e[ttShearYZ] * std::sqrt(std::fabs(e[ttScaleZ])), gSkew.x, 1e-4) << what;
    // Without perspective terms, zeros here and (0, 0, 0, 1) in glm.
    const glm::vec4 perspective = k % 2 == 1 ? gPerspective : gPerspective - glm::vec4(0, 0, 0, 1);
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(e[ttPerspectiveX + i], perspective[i], 1e-5 * std::max(1.0f, std::fabs(perspective[i])))
          << what << ", perspective " << i;
    // The angles rebuild glm's orientation.
    const TMatrix4f rebuilt = MultiplyMatrices(
        MultiplyMatrices(BuildRotationMatrixXSinCos(std::sin(e[ttRotateX]), std::cos(e[ttRotateX])),
                         BuildRotationMatrixYSinCos(std::sin(e[ttRotateY]), std::cos(e[ttRotateY]))),
        BuildRotationMatrixZ(e[ttRotateZ]));
    ExpectMatrixNear(rebuilt, FromGlm(glm::mat4_cast(gOrientation)), 1e-5, "rotation, " + what);
  }
}
