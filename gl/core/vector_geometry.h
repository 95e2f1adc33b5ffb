#pragma once
// The engine's single-precision vector and matrix routines: arithmetic,
// products and lengths, normalisation, matrix builders, products, inversion,
// projection to the window and back, and scalar helpers.  Standalone
// functions on values: none allocates, keeps state or raises.  The per-vertex
// ones are inline here; the builders and inversions are in the .cpp file.
//
// In the names, 3 works on a TVector3f, 4 on all four components of a
// TVector4f; where a 4 routine uses only X, Y and Z it says so.
#include <algorithm>
#include <cmath>
#include <span>

#include "gl/core/vector_types.h"

namespace gl {

// --- Vector arithmetic ----------------------------------------------------------

inline TVector3f AddVectors3(const TVector3f& a, const TVector3f& b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
inline TVector4f AddVectors4(const TVector4f& a, const TVector4f& b) {
  return {a.X + b.X, a.Y + b.Y, a.Z + b.Z, a.W + b.W};
}
inline void AddToVector3(TVector3f& v, const TVector3f& w) {
  v.X += w.X;
  v.Y += w.Y;
  v.Z += w.Z;
}
inline void AddToVector4(TVector4f& v, const TVector4f& w) {
  v.X += w.X;
  v.Y += w.Y;
  v.Z += w.Z;
  v.W += w.W;
}
inline TVector3f SubtractVectors3(const TVector3f& a, const TVector3f& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
inline TVector4f SubtractVectors4(const TVector4f& a, const TVector4f& b) {
  return {a.X - b.X, a.Y - b.Y, a.Z - b.Z, a.W - b.W};
}
// a − b as a direction (W = 0).
inline TVector4f SubtractVectors3To4(const TVector3f& a, const TVector3f& b) {
  return {a.X - b.X, a.Y - b.Y, a.Z - b.Z, 0};
}
// a.xyz − b, keeping a.W.
inline TVector4f SubtractVector3From4(const TVector4f& a, const TVector3f& b) {
  return {a.X - b.X, a.Y - b.Y, a.Z - b.Z, a.W};
}
inline TVector3f SubtractVectors4To3(const TVector4f& a, const TVector4f& b) {
  return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}
inline void SubtractFromVector3(TVector3f& v, const TVector3f& w) {
  v.X -= w.X;
  v.Y -= w.Y;
  v.Z -= w.Z;
}
inline void SubtractFromVector4(TVector4f& v, const TVector4f& w) {
  v.X -= w.X;
  v.Y -= w.Y;
  v.Z -= w.Z;
  v.W -= w.W;
}
// v := v + w·f.
inline void AddScaledToVector3(TVector3f& v, const TVector3f& w, const float& f) {
  v.X += w.X * f;
  v.Y += w.Y * f;
  v.Z += w.Z * f;
}
inline void AddScaledToVector4(TVector4f& v, const TVector4f& w, const float& f) {
  v.X += w.X * f;
  v.Y += w.Y * f;
  v.Z += w.Z * f;
  v.W += w.W * f;
}
// v.xyz := v.xyz + w·f; v.W untouched.
inline void AddScaledToVector4By3(TVector4f& v, const TVector3f& w, const float& f) {
  v.X += w.X * f;
  v.Y += w.Y * f;
  v.Z += w.Z * f;
}
// a + b·f on all four components.
inline TVector4f CombineVectors4(const TVector4f& a, const TVector4f& b, float f) {
  return {a.X + b.X * f, a.Y + b.Y * f, a.Z + b.Z * f, a.W + b.W * f};
}
inline TVector3f NegatedCopy3(const TVector3f& v) { return {-v.X, -v.Y, -v.Z}; }
inline TVector4f NegatedCopy4(const TVector4f& v) { return {-v.X, -v.Y, -v.Z, -v.W}; }
inline void NegateVector3InPlace(TVector3f& v) { v = NegatedCopy3(v); }
inline void NegateVector4InPlace(TVector4f& v) { v = NegatedCopy4(v); }
inline void ScaleVector3InPlace(TVector3f& v, float f) {
  v.X *= f;
  v.Y *= f;
  v.Z *= f;
}
inline void ScaleVector4InPlace(TVector4f& v, float f) {
  v.X *= f;
  v.Y *= f;
  v.Z *= f;
  v.W *= f;
}
inline TVector3f ScaledCopy3(const TVector3f& v, float f) { return {v.X * f, v.Y * f, v.Z * f}; }
inline TVector4f ScaledCopy4(const TVector4f& v, float f) { return {v.X * f, v.Y * f, v.Z * f, v.W * f}; }
inline void MultiplyComponents3InPlace(TVector3f& v, const TVector3f& w) {
  v.X *= w.X;
  v.Y *= w.Y;
  v.Z *= w.Z;
}
inline void MultiplyComponents4InPlace(TVector4f& v, const TVector4f& w) {
  v.X *= w.X;
  v.Y *= w.Y;
  v.Z *= w.Z;
  v.W *= w.W;
}
// v := the component-wise maximum of v and w, on all four components.
inline void MaxComponentsInPlace4(TVector4f& v, const TVector4f& w) {
  for (int i = 0; i < 4; ++i)
    if (w[i] > v[i]) v[i] = w[i];
}
// a + (b − a)·t.
inline TVector3f LerpVectors3(const TVector3f& a, const TVector3f& b, float t) {
  return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, a.Z + (b.Z - a.Z) * t};
}
// a + b·t (angle triples).
inline TVector3f AngleCombineVectors3(const TVector3f& a, const TVector3f& b, float t) {
  return {a.X + b.X * t, a.Y + b.Y * t, a.Z + b.Z * t};
}

// destination[i] := source[i] + delta for n items; source and destination
// may be the same array.
void TranslateVectors3(const TVector3f* source, const TVector3f& delta, int n, TVector3f* destination);
void TranslateTexPoints(const TTexPoint* source, const TTexPoint& delta, int n, TTexPoint* destination);
// destination[i] := source[i]·scale + delta, per component.
void ScaleTranslateTexPoints(const TTexPoint* source, const TTexPoint& scale, const TTexPoint& delta, int n,
                             TTexPoint* destination);
// result[i] := a[i] + (b[i] − a[i])·t for n items.
void LerpVectorArrays3(const TVector3f* a, const TVector3f* b, int n, float t, TVector3f* result);
void LerpVectorArrays4(const TVector4f* a, const TVector4f* b, int n, float t, TVector4f* result);
void LerpTexPointArrays(const TTexPoint* a, const TTexPoint* b, int n, float t, TTexPoint* result);

// --- Products, lengths, distances -------------------------------------------------

inline float DotProduct3(const TVector3f& a, const TVector3f& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
inline float DotProduct4(const TVector4f& a, const TVector4f& b) {
  return a.X * b.X + a.Y * b.Y + a.Z * b.Z + a.W * b.W;
}
// a.xyz · b.
inline float DotProduct4By3(const TVector4f& a, const TVector3f& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
inline TVector3f CrossProduct3(const TVector3f& a, const TVector3f& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
// a.xyz × b.xyz with W = 0.
inline TVector4f CrossProduct4(const TVector4f& a, const TVector4f& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X, 0};
}
inline TVector3f CrossProduct4To3(const TVector4f& a, const TVector4f& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
// (p − origin) · direction.
inline float ProjectOnAxis3(const TVector3f& p, const TVector3f& origin, const TVector3f& direction) {
  return (p.X - origin.X) * direction.X + (p.Y - origin.Y) * direction.Y + (p.Z - origin.Z) * direction.Z;
}
// The same on X, Y and Z.
inline float ProjectOnAxis4(const TVector4f& p, const TVector4f& origin, const TVector4f& direction) {
  return (p.X - origin.X) * direction.X + (p.Y - origin.Y) * direction.Y + (p.Z - origin.Z) * direction.Z;
}
inline float SquaredLengthOfVector3(const TVector3f& v) { return v.X * v.X + v.Y * v.Y + v.Z * v.Z; }
// On X, Y and Z.
inline float SquaredLengthOfVector4(const TVector4f& v) { return v.X * v.X + v.Y * v.Y + v.Z * v.Z; }
inline float LengthOfVector3(const TVector3f& v) { return std::sqrt(SquaredLengthOfVector3(v)); }
inline float LengthOfVector4(const TVector4f& v) { return std::sqrt(SquaredLengthOfVector4(v)); }
inline float SquaredLength2D(float a, float b) { return a * a + b * b; }
inline float Length2D(float a, float b) { return std::sqrt(a * a + b * b); }
inline float SquaredDistanceBetween3(const TVector3f& a, const TVector3f& b) {
  return SquaredLengthOfVector3(SubtractVectors3(b, a));
}
// On X, Y and Z.
inline float SquaredDistanceBetween4(const TVector4f& a, const TVector4f& b) {
  return SquaredLengthOfVector3(SubtractVectors4To3(b, a));
}
inline float DistanceBetween3(const TVector3f& a, const TVector3f& b) { return std::sqrt(SquaredDistanceBetween3(a, b)); }
inline float DistanceBetween4(const TVector4f& a, const TVector4f& b) { return std::sqrt(SquaredDistanceBetween4(a, b)); }
inline float ManhattanDistance3(const TVector3f& a, const TVector3f& b) {
  return std::fabs(b.X - a.X) + std::fabs(b.Y - a.Y) + std::fabs(b.Z - a.Z);
}
// (a · b) / (|a|·|b|); a zero vector divides by zero.
inline float AngleCosine3(const TVector3f& a, const TVector3f& b) {
  return DotProduct3(a, b) / (LengthOfVector3(a) * LengthOfVector3(b));
}
// v − (v · n)·n, n of unit length.
inline TVector3f PerpendicularComponent3(const TVector3f& v, const TVector3f& n) {
  const float d = DotProduct3(v, n);
  return {v.X - d * n.X, v.Y - d * n.Y, v.Z - d * n.Z};
}
inline bool VectorsEqual3(const TVector3f& a, const TVector3f& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; }
inline float InverseSqrt(float x) { return 1.0f / std::sqrt(x); }

// --- Normalisation ---------------------------------------------------------------

// A zero vector is left as it is.
inline void NormalizeVector3InPlace(TVector3f& v) {
  const float s = SquaredLengthOfVector3(v);
  if (s > 0) ScaleVector3InPlace(v, InverseSqrt(s));
}
inline TVector3f NormalizedCopy3(const TVector3f& v) {
  const float s = SquaredLengthOfVector3(v);
  return s != 0 ? ScaledCopy3(v, InverseSqrt(s)) : v;
}
// X, Y, Z normalised as NormalizeVector3InPlace; then W := 0 in every case.
inline void NormalizeVector4InPlace(TVector4f& v) {
  const float s = SquaredLengthOfVector4(v);
  if (s > 0) {
    const float k = InverseSqrt(s);
    v.X *= k;
    v.Y *= k;
    v.Z *= k;
  }
  v.W = 0;
}
inline TVector4f NormalizedCopy4(const TVector4f& v) {
  TVector4f r = v;
  const float s = SquaredLengthOfVector4(v);
  if (s != 0) {
    const float k = InverseSqrt(s);
    r.X *= k;
    r.Y *= k;
    r.Z *= k;
  }
  r.W = 0;
  return r;
}

// --- Matrix builders ----------------------------------------------------------------

TMatrix4f BuildScaleMatrix3(const TVector3f& s);
TMatrix4f BuildTranslationMatrix3(const TVector3f& t);
TMatrix4f BuildTranslationMatrix4(const TVector4f& t);
TMatrix4f BuildScaleTranslationMatrix(const TVector4f& s, const TVector4f& t);
TMatrix4f BuildRotationMatrixXSinCos(float sine, float cosine);
TMatrix4f BuildRotationMatrixYSinCos(float sine, float cosine);
TMatrix4f BuildRotationMatrixZSinCos(float sine, float cosine);
TMatrix4f BuildRotationMatrixZ(float angle);
// The rotation about an arbitrary axis (normalised here; a zero axis stays
// zero).  It turns the other way from the X, Y and Z builders: about the Z
// axis it is BuildRotationMatrixZ (−angle).
TMatrix4f BuildAxisRotationMatrix(const TVector3f& axis, float angle);
TMatrix4f BuildAxisRotationMatrix(const TVector4f& axis, float angle);
TMatrix4f BuildLookAtMatrix(const TVector4f& eye, const TVector4f& centre, const TVector4f& up);
TMatrix4f BuildFrustumMatrix(float left, float right, float bottom, float top, float zNear, float zFar);
// fovy in degrees, kept within 0..179.9.
TMatrix4f BuildPerspectiveMatrix(float fovy, float aspect, float zNear, float zFar);
TMatrix4f BuildOrthoMatrix(float left, float right, float bottom, float top, float zNear, float zFar);
// The identity when deltaX or deltaY is not positive.
TMatrix4f BuildPickMatrix(float x, float y, float deltaX, float deltaY, const TRectangle& viewport);

// v := v × BuildAxisRotationMatrix (axis, angle), all four components.
void RotateVector4AroundAxis(TVector4f& v, const TVector4f& axis, float angle);
void RotateVector4AroundAxis3(TVector4f& v, const TVector3f& axis, float angle);

// --- Matrix operations --------------------------------------------------------------

// result := a × b; result is neither a nor b.
inline void MultiplyMatrices(const TMatrix4f& a, const TMatrix4f& b, TMatrix4f& result) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) result[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j] + a[i][3] * b[3][j];
}
inline TMatrix4f MultiplyMatrices(const TMatrix4f& a, const TMatrix4f& b) {
  TMatrix4f r;
  MultiplyMatrices(a, b, r);
  return r;
}
// v × M on all four components.
inline TVector4f TransformVector4(const TVector4f& v, const TMatrix4f& m) {
  TVector4f r;
  for (int j = 0; j < 4; ++j) r[j] = v.X * m[0][j] + v.Y * m[1][j] + v.Z * m[2][j] + v.W * m[3][j];
  return r;
}
// p × M with W taken as 1, without division; column 3 of M is not read.
inline TVector3f TransformPoint3(const TVector3f& p, const TMatrix4f& m) {
  return {p.X * m[0][0] + p.Y * m[1][0] + p.Z * m[2][0] + m[3][0],
          p.X * m[0][1] + p.Y * m[1][1] + p.Z * m[2][1] + m[3][1],
          p.X * m[0][2] + p.Y * m[1][2] + p.Z * m[2][2] + m[3][2]};
}
inline TVector3f TransformVector3By3x3(const TVector3f& v, const TMatrix3f& m) {
  return {v.X * m[0][0] + v.Y * m[1][0] + v.Z * m[2][0], v.X * m[0][1] + v.Y * m[1][1] + v.Z * m[2][1],
          v.X * m[0][2] + v.Y * m[1][2] + v.Z * m[2][2]};
}
TMatrix3f Matrix3FromMatrix4(const TMatrix4f& m);
float Determinant3x3(float a1, float a2, float a3, float b1, float b2, float b3, float c1, float c2, float c3);
float MatrixDeterminant(const TMatrix4f& m);
// M := its adjugate (the transposed cofactor matrix).
void AdjointMatrixInPlace(TMatrix4f& m);
void ScaleMatrixInPlace(TMatrix4f& m, float f);
void TransposeMatrixInPlace(TMatrix4f& m);
void OrthonormalizeMatrix(TMatrix4f& m);
// A determinant below 1e-40 in magnitude gives the identity.
void InvertMatrixInPlace(TMatrix4f& m);
TMatrix4f InvertedMatrix(const TMatrix4f& m);
// The inverse of a rotation with a uniform scale and a translation.
void InvertScaledRotationMatrix(const TMatrix4f& m, TMatrix4f& result);
// destination[j][i] := factor·source[i][j] over the upper 3×3; the other
// elements of destination are kept.
void ScaledTranspose3x3(const TMatrix4f& source, TMatrix4f& destination, float factor);
bool MatricesEqual(const TMatrix4f& a, const TMatrix4f& b);
// The window coordinates of p through M and the viewport (Y up); False when
// the clip W is 0 (window then holds the clip vector).
bool ProjectPointToWindow(const TVector3f& p, const TMatrix4f& m, const TRectangle& viewport, TVector4f& window);
// The point whose window coordinates are window; False when the un-projected
// W is 0.
bool UnprojectWindowPoint(const TVector3f& window, const TMatrix4f& m, const TRectangle& viewport, TVector4f& point);

// --- Scalar helpers -------------------------------------------------------------------

inline long double DegreesToRadians(long double degrees) { return degrees * (3.14159265358979323846264338327950288L / 180.0L); }
inline float DegreesToRadiansSingle(float degrees) { return degrees * PiDiv180; }
// a brought into −180..180; both −180 and 180 stay.
float NormalizeDegrees(float a);
void SineCosineSingle(float angle, float& sine, float& cosine);
void SineCosineDouble(double angle, double& sine, double& cosine);
// radius·sin, radius·cos.
void ScaledSineCosine(float angle, float radius, float& sine, float& cosine);
inline long double ArcCosine(long double x) { return std::acos(x); }
// base to the power exponent in singles: 1 for a zero exponent, 0 for base 0,
// repeated squaring for an integral exponent.
float PowerSingle(float base, float exponent);
// The integral part of x + 0.5.
inline float RoundHalfUp(float x) { return std::trunc(x + 0.5f); }
// min when min > value, else max when value > max, else value.
inline float ClampSingle(float value, float min, float max) {
  if (min > value) return min;
  if (value > max) return max;
  return value;
}
// value within the closed interval between a and b, in either order.
inline bool IsInRange(float value, float a, float b) {
  return a <= b ? (value >= a && value <= b) : (value >= b && value <= a);
}
inline float MinOfTwoSingles(float a, float b) { return a < b ? a : b; }
inline float MaxOfTwoSingles(float a, float b) { return a > b ? a : b; }
inline double MaxOfTwoDoubles(double a, double b) { return a > b ? a : b; }
inline int MinOfTwoIntegers(int a, int b) { return a < b ? a : b; }
inline int MaxOfTwoIntegers(int a, int b) { return a > b ? a : b; }
inline float MaxOfThreeSingles(float a, float b, float c) { return MaxOfTwoSingles(MaxOfTwoSingles(a, b), c); }
inline float MaxComponent3Of4(const TVector4f& v) { return MaxOfThreeSingles(v.X, v.Y, v.Z); }
// The extremes of a set: the first of equal extremes, 0 when empty.
float MinOfSingles(std::span<const float> values);
float MaxOfSingles(std::span<const float> values);
float MinOfSingleBuffer(const float* buffer, int n);
float MaxOfSingleBuffer(const float* buffer, int n);
void ScaleSingleBuffer(float* buffer, int n, float f);
void OffsetSingleBuffer(float* buffer, int n, float delta);
// a[i] := a[i] + b[i] for n singles.
void AddSingleBuffers(float* a, const float* b, int n);
// 0.5·|(p2 − p1) × (p3 − p1)|.
float TriangleArea(const TVector3f& p1, const TVector3f& p2, const TVector3f& p3);

}  // namespace gl
