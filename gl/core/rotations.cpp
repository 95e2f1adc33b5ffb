/*
 * Builds rotation quaternions from an axis and angle, from Euler angles or from a matrix;
 * multiplies and interpolates them and turns them into matrices; and splits a 4×4 matrix into
 * perspective, translation, scale, shear and rotation entries. AngleLerpVectors3 chains these
 * steps: Euler angles to quaternions, slerp, matrix, then DecomposeMatrix reads the angles back.
 * The quaternion builders take degrees, while the decomposition yields radians.
 */
#include "gl/core/rotations.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gl/core/exceptions.h"
#include "gl/core/vector_geometry.h"

namespace gl {

namespace {

// The position (1, 2 or 3) of the X, Y and Z rotations in each Euler order.
constexpr uint8_t EulerPositions[6][3] = {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {3, 1, 2}, {2, 3, 1}, {3, 2, 1}};

// The position of the middle rotation of each order: 0 for X, 1 for Y, 2 for Z.
int MiddleAxis(int order) {
  // Order 1, {1, 3, 2}, puts Z in the middle and returns 2; order 5, {3, 2, 1}, returns 1 for Y.
  for (int axis = 0; axis < 3; ++axis)
    if (EulerPositions[order][axis] == 2) return axis;
  return 1;
}

float Dot4(const TQuaternion& a, const TQuaternion& b) {
  return a.ImagPart.X * b.ImagPart.X + a.ImagPart.Y * b.ImagPart.Y + a.ImagPart.Z * b.ImagPart.Z +
         a.RealPart * b.RealPart;
}

}  // namespace

TQuaternion MakeQuaternion(std::span<const float> imaginary, float real) {
  TQuaternion q = {{0, 0, 0}, real};
  for (size_t i = 0; i < imaginary.size() && i < 3; ++i) q.ImagPart[static_cast<int>(i)] = imaginary[i];
  return q;
}

float QuaternionMagnitude(const TQuaternion& q) { return std::sqrt(Dot4(q, q)); }

void NormalizeQuaternion(TQuaternion& q) {
  const float m = QuaternionMagnitude(q);
  if (m > SmallThreshold) {
    const float k = 1 / m;
    ScaleVector3InPlace(q.ImagPart, k);
    q.RealPart *= k;
  } else {
    q = IdentityQuaternion;
  }
}

TQuaternion QuaternionFromAngleAxis(float angle, const TVector3f& axis) {
  float s, c;
  // The quaternion uses half the angle: 180 degrees about (0, 0, 2) gives sine 1 and cosine 0, and
  // the axis divided by its length 2 yields ((0, 0, 1), 0).
  SineCosineSingle(DegreesToRadiansSingle(angle * 0.5f), s, c);
  return {ScaledCopy3(axis, s / LengthOfVector3(axis)), c};
}

TQuaternion MultiplyQuaternions(const TQuaternion& l, const TQuaternion& r) {
  TQuaternion q;
  // Hamilton product: the real part is lw·rw − l·r and the imaginary part is l × r + lw·r + rw·l;
  // the cross product makes the order of the operands matter.
  q.RealPart = l.RealPart * r.RealPart - DotProduct3(l.ImagPart, r.ImagPart);
  q.ImagPart = CrossProduct3(l.ImagPart, r.ImagPart);
  AddScaledToVector3(q.ImagPart, r.ImagPart, l.RealPart);
  AddScaledToVector3(q.ImagPart, l.ImagPart, r.RealPart);
  return q;
}

TMatrix4f QuaternionToMatrix(const TQuaternion& quaternion) {
  TQuaternion q = quaternion;
  NormalizeQuaternion(q);
  const float x = q.ImagPart.X, y = q.ImagPart.Y, z = q.ImagPart.Z, w = q.RealPart;
  return {{1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0},
          {2 * (x * y - z * w), 1 - 2 * (z * z + x * x), 2 * (y * z + x * w), 0},
          {2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (y * y + x * x), 0},
          {0, 0, 0, 1}};
}

TQuaternion QuaternionFromMatrix(const TMatrix4f& matrix) {
  auto m = [&](int i, int j) { return static_cast<double>(matrix[i][j]); };
  constexpr double small = SmallThreshold;
  double x, y, z, w;
  // This trace is four times w squared: for the identity, trace 4 gives s = 4, w = 1 and x = y = z
  // = 0.
  const double trace = m(0, 0) + 1 + m(1, 1) + m(2, 2);
  if (trace > small) {
    const double s = 2 * std::sqrt(trace);
    x = (m(1, 2) - m(2, 1)) / s;
    y = (m(2, 0) - m(0, 2)) / s;
    z = (m(0, 1) - m(1, 0)) / s;
    w = s / 4;
  } else if (m(0, 0) > m(1, 1) && m(0, 0) > m(2, 2)) {
    const double s = 2 * std::sqrt(std::max(1 + m(0, 0) - m(1, 1) - m(2, 2), small));
    x = s / 4;
    y = (m(0, 1) + m(1, 0)) / s;
    z = (m(2, 0) + m(0, 2)) / s;
    w = (m(1, 2) - m(2, 1)) / s;
  } else if (m(1, 1) > m(2, 2)) {
    const double s = 2 * std::sqrt(std::max(1 + m(1, 1) - m(0, 0) - m(2, 2), small));
    x = (m(0, 1) + m(1, 0)) / s;
    y = s / 4;
    z = (m(1, 2) + m(2, 1)) / s;
    w = (m(2, 0) - m(0, 2)) / s;
  } else {
    const double s = 2 * std::sqrt(std::max(1 + m(2, 2) - m(0, 0) - m(1, 1), small));
    x = (m(2, 0) + m(0, 2)) / s;
    y = (m(1, 2) + m(2, 1)) / s;
    z = s / 4;
    w = (m(0, 1) - m(1, 0)) / s;
  }
  TQuaternion q = {{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}, static_cast<float>(w)};
  NormalizeQuaternion(q);
  return q;
}

TQuaternion ComposeEulerQuaternion(float x, float y, float z, int order) {
  const TQuaternion rotations[3] = {QuaternionFromAngleAxis(x, XVector), QuaternionFromAngleAxis(y, YVector),
                                    QuaternionFromAngleAxis(z, ZVector)};
  TQuaternion atPosition[3];
  // Each rotation goes to the slot its position names: order 3, {3, 1, 2}, sends X to slot 2, Y to
  // slot 0 and Z to slot 1, giving Y ⊗ (Z ⊗ X).
  for (int axis = 0; axis < 3; ++axis) atPosition[EulerPositions[order][axis] - 1] = rotations[axis];
  return MultiplyQuaternions(atPosition[0], MultiplyQuaternions(atPosition[1], atPosition[2]));
}

TQuaternion QuaternionFromEuler(float x, float y, float z, int order) {
  Assert(order >= 0 && order <= 5);
  // NormalizeDegrees brings each angle into −180..180, so 270 degrees arrives as −90 and is caught
  // by the gimbal test below.
  float angles[3] = {NormalizeDegrees(x), NormalizeDegrees(y), NormalizeDegrees(z)};
  const int middle = MiddleAxis(order);
  // A middle angle at ±90 degrees, within SmallThreshold, is the gimbal case, where the two outer
  // rotations turn about the same axis.
  if (std::fabs(std::fabs(angles[middle]) - 90) <= SmallThreshold) {
    float lowered[3] = {angles[0], angles[1], angles[2]};
    float raised[3] = {angles[0], angles[1], angles[2]};
    lowered[middle] -= 0.001f;
    raised[middle] += 0.001f;
    return QuaternionSlerp(ComposeEulerQuaternion(lowered[0], lowered[1], lowered[2], order),
                           ComposeEulerQuaternion(raised[0], raised[1], raised[2], order), 0.5f);
  }
  return ComposeEulerQuaternion(angles[0], angles[1], angles[2], order);
}

TQuaternion QuaternionSlerp(const TQuaternion& start, const TQuaternion& end, float t) {
  TQuaternion q1 = end;
  float c = Dot4(start, q1);
  // q and −q are the same rotation; flipping end when the dot product is negative makes the
  // interpolation follow the shorter arc.
  if (c < 0) {
    NegateVector3InPlace(q1.ImagPart);
    q1.RealPart = -q1.RealPart;
    c = -c;
  }
  float k0 = 1 - t, k1 = t;
  // Nearly equal quaternions make sin(omega) almost 0, so the linear weights 1 − t and t are kept
  // instead; the normalising step below fixes the length.
  if (1 - c > SmallThreshold) {
    const float omega = std::acos(c);
    const float sine = std::sin(omega);
    k0 = std::sin((1 - t) * omega) / sine;
    k1 = std::sin(t * omega) / sine;
  }
  TQuaternion r;
  r.ImagPart = ScaledCopy3(start.ImagPart, k0);
  AddScaledToVector3(r.ImagPart, q1.ImagPart, k1);
  r.RealPart = k0 * start.RealPart + k1 * q1.RealPart;
  NormalizeQuaternion(r);
  return r;
}

TVector3f AngleLerpVectors3(const TVector3f& a, const TVector3f& b, float t) {
  if (VectorsEqual3(a, b)) return a;
  auto degrees = [](float radians) { return static_cast<float>(radians * RadianToDegreeFactor); };
  // The angles come in radians and are turned into degrees for QuaternionFromEuler; order code 5
  // is the product Z ⊗ (Y ⊗ X).
  const TQuaternion qa = QuaternionFromEuler(degrees(a.X), degrees(a.Y), degrees(a.Z), 5);
  const TQuaternion qb = QuaternionFromEuler(degrees(b.X), degrees(b.Y), degrees(b.Z), 5);
  TTransformations e;
  DecomposeMatrix(QuaternionToMatrix(QuaternionSlerp(qa, qb, t)), e);
  return {e[ttRotateX], e[ttRotateY], e[ttRotateZ]};
}

bool DecomposeMatrix(const TMatrix4f& m, TTransformations& e) {
  TMatrix4f l = m;
  // A zero homogeneous element cannot be divided out; otherwise the whole matrix is scaled so that
  // l[3][3] becomes 1.
  if (l[3][3] == 0) return false;
  ScaleMatrixInPlace(l, 1 / l[3][3]);
  // The part without perspective must be invertible.
  TMatrix4f p = l;
  p[0][3] = p[1][3] = p[2][3] = 0;
  p[3][3] = 1;
  if (MatrixDeterminant(p) == 0) return false;

  // A non-zero last column means perspective: that column is carried through the transpose of the
  // inverse of the non-perspective part to give the four perspective entries, and is then reset to
  // 0, 0, 0, 1.
  if (l[0][3] != 0 || l[1][3] != 0 || l[2][3] != 0) {
    const TVector4f r = {l[0][3], l[1][3], l[2][3], l[3][3]};
    InvertMatrixInPlace(p);
    TransposeMatrixInPlace(p);
    const TVector4f perspective = TransformVector4(r, p);
    for (int i = 0; i < 4; ++i) e[ttPerspectiveX + i] = perspective[i];
    l[0][3] = l[1][3] = l[2][3] = 0;
    l[3][3] = 1;
  } else {
    e[ttPerspectiveX] = e[ttPerspectiveY] = e[ttPerspectiveZ] = e[ttPerspectiveW] = 0;
  }

  for (int i = 0; i < 3; ++i) {
    e[ttTranslateX + i] = l[3][i];
    l[3][i] = 0;
  }

  TVector3f row[3];
  for (int i = 0; i < 3; ++i) row[i] = {l[i][0], l[i][1], l[i][2]};
  // Scale and shear, row by row, each row made orthogonal to the ones before.
  e[ttScaleX] = SquaredLengthOfVector3(row[0]);
  // Gram–Schmidt: each shear is the dot product of an earlier unit row with a later row, and is
  // subtracted from that later row before its squared length is taken.
  ScaleVector3InPlace(row[0], InverseSqrt(e[ttScaleX]));
  e[ttShearXY] = DotProduct3(row[0], row[1]);
  AddScaledToVector3(row[1], row[0], -e[ttShearXY]);
  e[ttScaleY] = SquaredLengthOfVector3(row[1]);
  ScaleVector3InPlace(row[1], InverseSqrt(e[ttScaleY]));
  e[ttShearXY] /= e[ttScaleY];
  e[ttShearXZ] = DotProduct3(row[0], row[2]);
  AddScaledToVector3(row[2], row[0], -e[ttShearXZ]);
  e[ttShearYZ] = DotProduct3(row[1], row[2]);
  AddScaledToVector3(row[2], row[1], -e[ttShearYZ]);
  e[ttScaleZ] = SquaredLengthOfVector3(row[2]);
  ScaleVector3InPlace(row[2], InverseSqrt(e[ttScaleZ]));
  e[ttShearXZ] /= e[ttScaleZ];
  e[ttShearYZ] /= e[ttScaleZ];

  // A reflection: the scales and the rows change sign.
  if (DotProduct3(row[0], CrossProduct3(row[1], row[2])) < 0) {
    for (int i = 0; i < 3; ++i) {
      e[ttScaleX + i] = -e[ttScaleX + i];
      NegateVector3InPlace(row[i]);
    }
  }

  // With the rows orthonormal, row 0's Z component is −sin of the Y angle, and atan2 of its Y and
  // X components gives the Z angle.
  e[ttRotateY] = std::asin(-row[0].Z);
  if (std::cos(e[ttRotateY]) != 0) {
    e[ttRotateX] = std::atan2(row[1].Z, row[2].Z);
    e[ttRotateZ] = std::atan2(row[0].Y, row[0].X);
  } else {
    e[ttRotateX] = std::atan2(row[1].X, row[1].Y);
    e[ttRotateZ] = 0;
  }
  return true;
}

}  // namespace gl
