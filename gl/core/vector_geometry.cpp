/*
 * Out-of-line vector and matrix routines: per-item array loops, matrix builders, determinant,
 * adjugate and inverse, projection to the window and back, and scalar helpers. Matrices hold
 * vectors as rows and points are transformed as v × M. Translations therefore live in row W, and
 * the rotation builders are written in row-vector form. Inversion runs MatrixDeterminant, then
 * AdjointMatrixInPlace, then ScaleMatrixInPlace, all resting on the anonymous Minor helper. No
 * function keeps state, so they can be called in any order.
 */
#include "gl/core/vector_geometry.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace gl {

// --- Arrays ---------------------------------------------------------------------------

void TranslateVectors3(const TVector3f* source, const TVector3f& delta, int n, TVector3f* destination) {
  // Each item is read before its slot is written, which is what lets the two arrays coincide; n of
  // zero or less writes nothing.
  for (int i = 0; i < n; ++i) destination[i] = AddVectors3(source[i], delta);
}

void TranslateTexPoints(const TTexPoint* source, const TTexPoint& delta, int n, TTexPoint* destination) {
  for (int i = 0; i < n; ++i) destination[i] = {source[i].S + delta.S, source[i].T + delta.T};
}

void ScaleTranslateTexPoints(const TTexPoint* source, const TTexPoint& scale, const TTexPoint& delta, int n,
                             TTexPoint* destination) {
  for (int i = 0; i < n; ++i)
    destination[i] = {source[i].S * scale.S + delta.S, source[i].T * scale.T + delta.T};
}

void LerpVectorArrays3(const TVector3f* a, const TVector3f* b, int n, float t, TVector3f* result) {
  for (int i = 0; i < n; ++i) result[i] = LerpVectors3(a[i], b[i], t);
}

void LerpVectorArrays4(const TVector4f* a, const TVector4f* b, int n, float t, TVector4f* result) {
  // All four components, W included, are interpolated; t = 0 gives a, t = 1 gives b, and t outside
  // 0..1 extrapolates.
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 4; ++k) result[i][k] = a[i][k] + (b[i][k] - a[i][k]) * t;
}

void LerpTexPointArrays(const TTexPoint* a, const TTexPoint* b, int n, float t, TTexPoint* result) {
  for (int i = 0; i < n; ++i) result[i] = {a[i].S + (b[i].S - a[i].S) * t, a[i].T + (b[i].T - a[i].T) * t};
}

// --- Builders ---------------------------------------------------------------------------

TMatrix4f BuildScaleMatrix3(const TVector3f& s) {
  // Starting from the identity keeps the off-diagonal zeros and the 1 in W: s = (2, 3, 4) gives
  // the diagonal 2, 3, 4, 1.
  TMatrix4f m = IdentityMatrix;
  m[0][0] = s.X;
  m[1][1] = s.Y;
  m[2][2] = s.Z;
  return m;
}

TMatrix4f BuildTranslationMatrix3(const TVector3f& t) {
  TMatrix4f m = IdentityMatrix;
  // Row W carries the offset because points are row vectors: (x, y, z, 1) × M gains t.X, t.Y and
  // t.Z.
  m.W = {t.X, t.Y, t.Z, 1};
  return m;
}

// t.W is ignored.
TMatrix4f BuildTranslationMatrix4(const TVector4f& t) { return BuildTranslationMatrix3({t.X, t.Y, t.Z}); }

TMatrix4f BuildScaleTranslationMatrix(const TVector4f& s, const TVector4f& t) {
  TMatrix4f m = BuildScaleMatrix3({s.X, s.Y, s.Z});
  // Replacing row W after the scale gives p·s + t: with s = (2, 2, 2) and t = (1, 0, 0), the point
  // (1, 1, 1) goes to (3, 2, 2).
  m.W = {t.X, t.Y, t.Z, 1};
  return m;
}

TMatrix4f BuildRotationMatrixXSinCos(float s, float c) {
  // With s = 1 and c = 0 the row-vector product sends +Y (row 1) to (0, 0, 1), so +Y turns to +Z.
  return {{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}};
}

TMatrix4f BuildRotationMatrixYSinCos(float s, float c) {
  // With s = 1 and c = 0, +Z (row 2) goes to (1, 0, 0), so +Z turns to +X.
  return {{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}};
}

TMatrix4f BuildRotationMatrixZSinCos(float s, float c) {
  // With s = 1 and c = 0, +X (row 0) goes to (0, 1, 0), so +X turns to +Y.
  return {{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
}

TMatrix4f BuildRotationMatrixZ(float angle) {
  float s, c;
  // angle is in radians and is handed straight to std::sin and std::cos.
  SineCosineSingle(angle, s, c);
  return BuildRotationMatrixZSinCos(s, c);
}

TMatrix4f BuildAxisRotationMatrix(const TVector3f& axis, float angle) {
  const TVector3f a = NormalizedCopy3(axis);
  const float x = a.X, y = a.Y, z = a.Z;
  float s, c;
  SineCosineSingle(angle, s, c);
  // t = 1 − c weighs the axis outer product. At angle 0, c = 1, s = 0 and t = 0, so the upper 3×3
  // is the identity whatever the axis.
  const float t = 1 - c;
  return {{t * x * x + c, t * x * y - z * s, t * z * x + y * s, 0},
          {t * x * y + z * s, t * y * y + c, t * y * z - x * s, 0},
          {t * z * x - y * s, t * y * z + x * s, t * z * z + c, 0},
          {0, 0, 0, 1}};
}

TMatrix4f BuildAxisRotationMatrix(const TVector4f& axis, float angle) {
  return BuildAxisRotationMatrix(TVector3f{axis.X, axis.Y, axis.Z}, angle);
}

void RotateVector4AroundAxis(TVector4f& v, const TVector4f& axis, float angle) {
  // Row and column W of the rotation are (0, 0, 0, 1), so v.W passes through and never feeds X, Y
  // or Z.
  v = TransformVector4(v, BuildAxisRotationMatrix(axis, angle));
}

void RotateVector4AroundAxis3(TVector4f& v, const TVector3f& axis, float angle) {
  v = TransformVector4(v, BuildAxisRotationMatrix(axis, angle));
}

TMatrix4f BuildLookAtMatrix(const TVector4f& eye, const TVector4f& centre, const TVector4f& up) {
  TVector4f f = SubtractVectors4(centre, eye);
  // NormalizeVector4InPlace also zeroes W, so the basis rows built below carry W = 0 whatever W
  // the inputs had.
  NormalizeVector4InPlace(f);
  // When up is parallel to f the cross product is zero and stays zero after normalising, so the
  // first column of the result is zero.
  TVector4f s = CrossProduct4(f, up);
  NormalizeVector4InPlace(s);
  const TVector4f u = CrossProduct4(s, f);
  TMatrix4f m = {s, u, NegatedCopy4(f), {0, 0, 0, 1}};
  // Transposing turns the rows s, u and −f into columns, so v × m gives (v·s, v·u, −v·f).
  TransposeMatrixInPlace(m);
  // Row W is still (0, 0, 0, 1) here. This yields (−eye·s, −eye·u, eye·f, 1) and moves the eye to
  // the origin.
  m.W = TransformVector4({-eye.X, -eye.Y, -eye.Z, 1}, m);
  return m;
}

// The −1 in row Z, column W makes the clip W equal −z, so the visible region lies at negative z.
// With n = 1 and f = 3, z = −1 gives clip Z −1 with W 1, and z = −3 gives clip Z 3 with W 3. After
// the divide these become −1 and 1.
TMatrix4f BuildFrustumMatrix(float l, float r, float b, float t, float n, float f) {
  return {{2 * n / (r - l), 0, 0, 0},
          {0, 2 * n / (t - b), 0, 0},
          {(r + l) / (r - l), (t + b) / (t - b), -(f + n) / (f - n), -1},
          {0, 0, -2 * f * n / (f - n), 0}};
}

TMatrix4f BuildPerspectiveMatrix(float fovy, float aspect, float n, float f) {
  if (fovy < 0) fovy = 0;
  // The upper bound keeps the half angle below 90°, where std::tan would diverge.
  if (fovy > 179.9f) fovy = 179.9f;
  // ymax = n·tan(fovy / 2): fovy 90 with n = 1 gives ymax 1. Aspect 2 then gives xmax 2, for a
  // frustum centred on the axis.
  const float ymax = n * std::tan(DegreesToRadiansSingle(fovy) * 0.5f);
  const float xmax = ymax * aspect;
  return BuildFrustumMatrix(-xmax, xmax, -ymax, ymax, n, f);
}

TMatrix4f BuildOrthoMatrix(float l, float r, float b, float t, float n, float f) {
  // Offsets sit in row W. With l = 0 and r = 2, x = 0 maps to 0·1 − 1 = −1 and x = 2 maps to 1.
  // With n = 1 and f = 3, z = −1 maps to −1 and z = −3 maps to 1.
  return {{2 / (r - l), 0, 0, 0},
          {0, 2 / (t - b), 0, 0},
          {0, 0, -2 / (f - n), 0},
          {(r + l) / (l - r), (t + b) / (b - t), (f + n) / (n - f), 1}};
}

TMatrix4f BuildPickMatrix(float x, float y, float dx, float dy, const TRectangle& v) {
  // dx and dy are divisors below.
  if (dx <= 0 || dy <= 0) return IdentityMatrix;
  const float width = static_cast<float>(v.Width), height = static_cast<float>(v.Height);
  // Applied to device X it gives (Width/dx)·(X − Xc), where Xc is the pick point's device X. The
  // pick point goes to 0 and a span of dx window units to 2. With Width 100, Left 0, x = 50 and dx
  // = 10, the X offset is 0 and the scale is 10.
  TMatrix4f m = BuildTranslationMatrix3({(width - 2 * (x - static_cast<float>(v.Left))) / dx,
                                         (height - 2 * (y - static_cast<float>(v.Top))) / dy, 0});
  m[0][0] = width / dx;
  m[1][1] = height / dy;
  return m;
}

// --- Matrix operations ---------------------------------------------------------------------

TMatrix3f Matrix3FromMatrix4(const TMatrix4f& m) {
  // Only the upper-left 3×3 is kept, so translation and column W are dropped.
  return {{m[0][0], m[0][1], m[0][2]}, {m[1][0], m[1][1], m[1][2]}, {m[2][0], m[2][1], m[2][2]}};
}

float Determinant3x3(float a1, float a2, float a3, float b1, float b2, float b3, float c1, float c2, float c3) {
  // Cofactor expansion down the first column of the matrix whose rows are a, b and c; the identity
  // gives 1·(1·1 − 0·0) = 1.
  return a1 * (b2 * c3 - b3 * c2) - b1 * (a2 * c3 - a3 * c2) + c1 * (a2 * b3 - a3 * b2);
}

namespace {

// The determinant of m without row r and column c.
float Minor(const TMatrix4f& m, int r, int c) {
  float e[9];
  int k = 0;
  // Kept elements are packed row by row, so e[0..2] is the first kept row; r = 0, c = 0 takes rows
  // 1..3 and columns 1..3.
  for (int i = 0; i < 4; ++i) {
    if (i == r) continue;
    for (int j = 0; j < 4; ++j)
      if (j != c) e[k++] = m[i][j];
  }
  return Determinant3x3(e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8]);
}

}  // namespace

float MatrixDeterminant(const TMatrix4f& m) {
  // Laplace expansion along row 0 with alternating signs, costing four 3×3 determinants.
  return m[0][0] * Minor(m, 0, 0) - m[0][1] * Minor(m, 0, 1) + m[0][2] * Minor(m, 0, 2) - m[0][3] * Minor(m, 0, 3);
}

void AdjointMatrixInPlace(TMatrix4f& m) {
  // A separate result is needed because every Minor call below still reads the untouched m.
  TMatrix4f adjugate;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const float minor = Minor(m, i, j);
      // Cofactor (i, j) is stored at (j, i), the transpose that makes the adjugate.
      adjugate[j][i] = (i + j) % 2 == 0 ? minor : -minor;
    }
  m = adjugate;
}

void ScaleMatrixInPlace(TMatrix4f& m, float f) {
  // All sixteen elements are scaled, row W included.
  for (int i = 0; i < 4; ++i) ScaleVector4InPlace(m[i], f);
}

void TransposeMatrixInPlace(TMatrix4f& m) {
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) std::swap(m[i][j], m[j][i]);
}

void OrthonormalizeMatrix(TMatrix4f& m) {
  m.X.W = 0;
  NormalizeVector4InPlace(m.X);
  m.Y.W = 0;
  NormalizeVector4InPlace(m.Y);
  // Z is rebuilt as X × Y and then X as Y × Z. Y keeps its direction and X is replaced by its part
  // perpendicular to Y, so the three rows end mutually perpendicular. Row W loses any translation.
  m.Z = CrossProduct4(m.X, m.Y);
  m.X = CrossProduct4(m.Y, m.Z);
  m.W = {0, 0, 0, 1};
}

void InvertMatrixInPlace(TMatrix4f& m) {
  // inverse = adjugate / det. The determinant must be taken first because AdjointMatrixInPlace
  // overwrites m. For the diagonal 2, 2, 2, 1, det is 8 and the adjugate is the diagonal 4, 4, 4,
  // 8, giving 0.5, 0.5, 0.5, 1.
  const float det = MatrixDeterminant(m);
  if (std::fabs(det) < NearZeroThreshold) {
    m = IdentityMatrix;
    return;
  }
  AdjointMatrixInPlace(m);
  ScaleMatrixInPlace(m, 1 / det);
}

TMatrix4f InvertedMatrix(const TMatrix4f& m) {
  TMatrix4f r = m;
  InvertMatrixInPlace(r);
  return r;
}

void ScaledTranspose3x3(const TMatrix4f& source, TMatrix4f& destination, float factor) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) destination[j][i] = factor * source[i][j];
}

void InvertScaledRotationMatrix(const TMatrix4f& m, TMatrix4f& r) {
  // For k·R with R a rotation, row X has squared length k², and the inverse of the 3×3 is its
  // transpose divided by k².
  const float s = SquaredLengthOfVector4(m.X);
  if (std::fabs(s) < NearZeroThreshold) {
    r = IdentityMatrix;
    return;
  }
  // ScaledTranspose3x3 leaves column W and element (3, 3) as they were, so they are set here
  // first.
  r[0][3] = r[1][3] = r[2][3] = 0;
  r[3][3] = 1;
  ScaledTranspose3x3(m, r, 1 / s);
  for (int i = 0; i < 3; ++i) r[3][i] = -(r[0][i] * m[3][0] + r[1][i] * m[3][1] + r[2][i] * m[3][2]);
}

bool MatricesEqual(const TMatrix4f& a, const TMatrix4f& b) {
  // Exact float comparison: −0 equals 0, and a NaN element never compares equal.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (a[i][j] != b[i][j]) return false;
  return true;
}

bool ProjectPointToWindow(const TVector3f& p, const TMatrix4f& m, const TRectangle& viewport, TVector4f& window) {
  const TVector4f v = TransformVector4({p.X, p.Y, p.Z, 1}, m);
  window = v;
  if (v.W == 0) return false;
  // The divide gives device coordinates in −1..1, which are mapped to 0..1. With Width 200 and
  // Left 0, a device X of 0 lands at 100. window.W keeps the clip W.
  const float x = (v.X / v.W) * 0.5f + 0.5f;
  const float y = (v.Y / v.W) * 0.5f + 0.5f;
  const float z = (v.Z / v.W) * 0.5f + 0.5f;
  window.X = static_cast<float>(viewport.Width) * x + static_cast<float>(viewport.Left);
  window.Y = static_cast<float>(viewport.Height) * y + static_cast<float>(viewport.Top);
  window.Z = z;
  return true;
}

bool UnprojectWindowPoint(const TVector3f& window, const TMatrix4f& m, const TRectangle& viewport, TVector4f& point) {
  // A singular m is inverted to the identity, so the result is then just the device coordinates.
  const TMatrix4f inverse = InvertedMatrix(m);
  // Undoes the window mapping of ProjectPointToWindow: with Width 200 and Left 0, window X 100
  // gives device X 0, and Z in 0..1 returns to −1..1.
  const TVector4f v = {(window.X - static_cast<float>(viewport.Left)) / static_cast<float>(viewport.Width) * 2 - 1,
                       (window.Y - static_cast<float>(viewport.Top)) / static_cast<float>(viewport.Height) * 2 - 1,
                       window.Z * 2 - 1, 1};
  const TVector4f r = TransformVector4(v, inverse);
  point = r;
  // Only an exact zero W is refused; point.W keeps the un-projected W.
  if (r.W == 0) return false;
  point.X = r.X / r.W;
  point.Y = r.Y / r.W;
  point.Z = r.Z / r.W;
  return true;
}

// --- Scalars ----------------------------------------------------------------------------------

float NormalizeDegrees(float a) {
  // Subtracting the truncated number of whole turns leaves r between −360 and 360 with the sign of
  // a; one more turn then brings it into range. 530 gives 170, 200 gives −160 and −530 gives −170.
  const float r = a - std::trunc(a * InvThreeSixty) * ThreeSixty;
  if (r > OneEighty) return r - ThreeSixty;
  if (r < -OneEighty) return r + ThreeSixty;
  return r;
}

void SineCosineSingle(float angle, float& sine, float& cosine) {
  sine = std::sin(angle);
  cosine = std::cos(angle);
}

void SineCosineDouble(double angle, double& sine, double& cosine) {
  sine = std::sin(angle);
  cosine = std::cos(angle);
}

void ScaledSineCosine(float angle, float radius, float& sine, float& cosine) {
  SineCosineSingle(angle, sine, cosine);
  sine *= radius;
  cosine *= radius;
}

float PowerSingle(float base, float exponent) {
  // A zero exponent returns 1 before the base is looked at, so 0 to the power 0 is 1.
  if (exponent == 0) return 1;
  if (base == 0 && exponent > 0) return 0;
  // The exponent counts as integral when rounding half up leaves it unchanged; 2.5 rounds to 3 and
  // so takes the exp/log path.
  if (RoundHalfUp(exponent) == exponent) {
    // Beyond 2^62 every single is an even integer and the result is already
    // 0, 1 or infinite: the clamp keeps the conversion defined.
    const float clamped = std::fabs(exponent) > 4.6e18f ? std::copysign(4.6e18f, exponent) : exponent;
    int64_t n = static_cast<int64_t>(clamped);
    const bool reciprocal = n < 0;
    if (reciprocal) n = -n;
    float result = 1, square = base;
    // Binary powering, shown for exponent 5 (binary 101). The first step sets result to base and
    // square to base². The second sets square to base⁴, and the last multiplies result up to
    // base⁵.
    while (n != 0) {
      if (n & 1) result *= square;
      square *= square;
      n >>= 1;
    }
    // A negative exponent computes the positive power and takes its reciprocal: 2 to the −3 gives
    // 1/8.
    return reciprocal ? 1 / result : result;
  }
  // Non-integral exponents go through exp and log, so a negative base gives NaN.
  return std::exp(exponent * std::log(base));
}

float MinOfSingleBuffer(const float* buffer, int n) {
  if (n <= 0) return 0;
  // NaN compares false, so a NaN first item stays the result and later NaNs are skipped.
  float r = buffer[0];
  for (int i = 1; i < n; ++i)
    if (buffer[i] < r) r = buffer[i];
  return r;
}

float MaxOfSingleBuffer(const float* buffer, int n) {
  if (n <= 0) return 0;
  float r = buffer[0];
  for (int i = 1; i < n; ++i)
    if (buffer[i] > r) r = buffer[i];
  return r;
}

float MinOfSingles(std::span<const float> values) {
  // The span size is narrowed to int.
  return MinOfSingleBuffer(values.data(), static_cast<int>(values.size()));
}

float MaxOfSingles(std::span<const float> values) {
  return MaxOfSingleBuffer(values.data(), static_cast<int>(values.size()));
}

void ScaleSingleBuffer(float* buffer, int n, float f) {
  for (int i = 0; i < n; ++i) buffer[i] *= f;
}

void OffsetSingleBuffer(float* buffer, int n, float delta) {
  for (int i = 0; i < n; ++i) buffer[i] += delta;
}

void AddSingleBuffers(float* a, const float* b, int n) {
  for (int i = 0; i < n; ++i) a[i] += b[i];
}

float TriangleArea(const TVector3f& p1, const TVector3f& p2, const TVector3f& p3) {
  // Half the length of the cross product: (0,0,0), (2,0,0) and (0,3,0) give the cross product (0,
  // 0, 6) and area 3; collinear points give 0.
  return 0.5f * LengthOfVector3(CrossProduct3(SubtractVectors3(p2, p1), SubtractVectors3(p3, p1)));
}

}  // namespace gl
