#pragma once
// Rotation quaternions (from an axis and angle, from Euler angles and from a
// matrix, product, interpolation, to a matrix), the interpolation of angle
// triples, and the decomposition of a 4×4 matrix into scale, shear, rotation,
// translation and perspective entries.  Singles; nothing allocates.
#include <array>
#include <span>

#include "gl/core/vector_types.h"

namespace gl {

// The quaternion of X, Y, Z taken from the first three values (a missing one
// is 0) and the real part real.
TQuaternion MakeQuaternion(std::span<const float> imaginary, float real);
float QuaternionMagnitude(const TQuaternion& q);
// A quaternion whose length is not above 1e-30 becomes the identity.
void NormalizeQuaternion(TQuaternion& q);
// angle in degrees; axis of any non-zero length.
TQuaternion QuaternionFromAngleAxis(float angle, const TVector3f& axis);
// left ⊗ right.
TQuaternion MultiplyQuaternions(const TQuaternion& left, const TQuaternion& right);
// The rotation matrix of q (normalised first): a row vector times it is
// rotated by q.
TMatrix4f QuaternionToMatrix(const TQuaternion& q);
TQuaternion QuaternionFromMatrix(const TMatrix4f& m);

// The Euler order codes 0 to 5 give the products X ⊗ (Y ⊗ Z), X ⊗ (Z ⊗ Y),
// Y ⊗ (X ⊗ Z), Y ⊗ (Z ⊗ X), Z ⊗ (X ⊗ Y) and Z ⊗ (Y ⊗ X) of the rotations
// about the axes.  Angles in degrees.
TQuaternion ComposeEulerQuaternion(float x, float y, float z, int order);
// The same after bringing each angle into −180..180; at an exact right middle
// angle (the gimbal case), the half-way slerp between that angle lowered and
// raised by 0.001 degree.  An order code outside 0..5 fails the assertion.
TQuaternion QuaternionFromEuler(float x, float y, float z, int order);
// The shortest-arc interpolation from start (t = 0) to end (t = 1), normalised.
TQuaternion QuaternionSlerp(const TQuaternion& start, const TQuaternion& end, float t);
// The interpolation of two triples of rotation angles about X, Y and Z
// (radians), through the quaternions of order code 5.
TVector3f AngleLerpVectors3(const TVector3f& a, const TVector3f& b, float t);

// The entries of a matrix decomposition, indexes into TTransformations.  The
// scale entries hold squared row lengths.
enum TTransType {
  ttScaleX, ttScaleY, ttScaleZ,
  ttShearXY, ttShearXZ, ttShearYZ,
  ttRotateX, ttRotateY, ttRotateZ,
  ttTranslateX, ttTranslateY, ttTranslateZ,
  ttPerspectiveX, ttPerspectiveY, ttPerspectiveZ, ttPerspectiveW
};
using TTransformations = std::array<float, 16>;

// False for a zero homogeneous element or a singular non-perspective part.
bool DecomposeMatrix(const TMatrix4f& m, TTransformations& entries);

}  // namespace gl
