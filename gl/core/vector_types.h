#pragma once
// The value types of the engine's single-precision maths: vectors, matrices,
// texture points, viewports, quaternions and frustums.  Plain standard-layout
// records: the vector lists hand whole blocks of them to OpenGL as raw memory,
// so their sizes are fixed and checked below.
//
// Conventions of every routine on them:
// - vectors are row vectors multiplied on the left of a matrix, v' = v × M;
// - a 4×4 matrix is stored row after row, the translation in row W (index 3)
//   and the projective terms in element 3 of each row: the layout OpenGL's
//   matrix loading expects, so a TMatrix4f goes to OpenGL as it is;
// - a point has W = 1, a direction W = 0; angles are radians unless a name
//   says degrees.
// The element view of a vector or matrix is operator[] over its fields.
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace gl {

struct TVector2f {
  float X, Y;
  float& operator[](int i) { return (&X)[i]; }
  const float& operator[](int i) const { return (&X)[i]; }
};

// The affine vector.
struct TVector3f {
  float X, Y, Z;
  float& operator[](int i) { return (&X)[i]; }
  const float& operator[](int i) const { return (&X)[i]; }
};

// The homogeneous vector, also the storage of colours and planes.
struct TVector4f {
  float X, Y, Z, W;
  float& operator[](int i) { return (&X)[i]; }
  const float& operator[](int i) const { return (&X)[i]; }
};

struct TVector4i {
  int32_t X, Y, Z, W;
  int32_t& operator[](int i) { return (&X)[i]; }
  const int32_t& operator[](int i) const { return (&X)[i]; }
};

// Three rows X, Y, Z.
struct TMatrix3f {
  TVector3f X, Y, Z;
  TVector3f& operator[](int i) { return (&X)[i]; }
  const TVector3f& operator[](int i) const { return (&X)[i]; }
};

// Four rows X, Y, Z, W; m[i][j] is element j of row i.
struct TMatrix4f {
  TVector4f X, Y, Z, W;
  TVector4f& operator[](int i) { return (&X)[i]; }
  const TVector4f& operator[](int i) const { return (&X)[i]; }
};

struct TTexPoint {
  float S, T;
};

// A viewport.
struct TRectangle {
  int32_t Left, Top, Width, Height;
};

// A rotation quaternion: the imaginary part then the real part, the same
// storage as a TVector4f (X, Y, Z, W).  The identity is (0, 0, 0, 1).
struct TQuaternion {
  TVector3f ImagPart;
  float RealPart;
};

// The six clipping planes of a view volume, normals pointing inside.
struct TFrustum {
  TVector4f pLeft, pTop, pRight, pBottom, pNear, pFar;
};

static_assert(sizeof(TVector2f) == 8 && sizeof(TVector3f) == 12 && sizeof(TVector4f) == 16);
static_assert(sizeof(TVector4i) == 16 && sizeof(TMatrix3f) == 36 && sizeof(TMatrix4f) == 64);
static_assert(sizeof(TTexPoint) == 8 && sizeof(TRectangle) == 16);
static_assert(sizeof(TQuaternion) == 16 && sizeof(TFrustum) == 96);
static_assert(std::is_standard_layout_v<TMatrix4f> && std::is_trivially_copyable_v<TMatrix4f>);
static_assert(std::is_standard_layout_v<TQuaternion> && std::is_trivially_copyable_v<TFrustum>);

// Views of raw blocks of these values (the vector lists' typed views).
using TAffineVectorArray = std::span<TVector3f>;
using TVectorArray = std::span<TVector4f>;
using TTexPointArray = std::span<TTexPoint>;
using TMatrixArray = std::span<TMatrix4f>;
using TQuaternionArray = std::span<TQuaternion>;
using TSingleArray = std::span<float>;
using TIntegerArray = std::span<int32_t>;
using TByteVector = std::span<uint8_t>;
using TIntegerVector = std::span<int32_t>;
using TFloatVector = std::span<float>;
using TLongWordVector = std::span<uint32_t>;

// --- Constants ----------------------------------------------------------------

// Below it a determinant or squared length counts as zero in the inversions:
// the single nearest to 1e-40, a denormal.
inline constexpr float NearZeroThreshold = 1e-40f;
// The tolerance of the quaternion and intersection routines.
inline constexpr float SmallThreshold = 1e-30f;

inline constexpr float PiDiv180 = 3.14159265358979323846f / 180.0f;
inline constexpr float TwoPi = 2.0f * 3.14159265358979323846f;
inline constexpr float InvThreeSixty = 1.0f / 360.0f;
inline constexpr float OneEighty = 180.0f;
inline constexpr float ThreeSixty = 360.0f;
// Radians to degrees, in extended precision.
inline constexpr long double RadianToDegreeFactor = 57.295779513082320877L;

inline constexpr TMatrix4f IdentityMatrix = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
inline constexpr TMatrix4f ZeroMatrix = {};
inline constexpr TVector3f XVector = {1, 0, 0};
inline constexpr TVector3f YVector = {0, 1, 0};
inline constexpr TVector3f ZVector = {0, 0, 1};
inline constexpr TVector3f NullVector3 = {0, 0, 0};
inline constexpr TVector4f NullVector4 = {0, 0, 0, 0};
// The homogeneous origin (0, 0, 0, 1).
inline constexpr TVector4f NullPoint = {0, 0, 0, 1};
inline constexpr TQuaternion IdentityQuaternion = {{0, 0, 0}, 1};

}  // namespace gl
