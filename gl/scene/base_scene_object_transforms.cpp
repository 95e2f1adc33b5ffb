// The transformation of a node: its matrices, kept as caches, the absolute
// vectors, the conversions between local and absolute space, movement,
// rotations and the orbit about a target.
#include <cmath>
#include <vector>

#include "gl/core/vector_geometry.h"
#include "gl/scene/base_scene_object.h"

namespace gl {

namespace {

// ocTransformation marks the local matrix as stale, and the other two mark the cached absolute
// matrix and its inverse as stale. In this file, ocAbsoluteMatrix is cleared only by
// AbsoluteMatrixAsAddress and ForceLocalMatrix, and ocInvAbsoluteMatrix only by
// InvAbsoluteMatrixAsAddress.
constexpr T3DObjectChange ocTransformation = T3DObjectChange::ocTransformation;
constexpr T3DObjectChange ocAbsoluteMatrix = T3DObjectChange::ocAbsoluteMatrix;
constexpr T3DObjectChange ocInvAbsoluteMatrix = T3DObjectChange::ocInvAbsoluteMatrix;

// The orbit keeps this far (radians) from the poles of its up axis.
constexpr float OrbitPoleMargin = 0.025f;
// The upper clamp of the orbit's angle from Up. It keeps the node off the pole opposite Up, where
// Up × offset would vanish and leave no axis to pitch about.
constexpr float OrbitMaxAngle = 3.1165926f;  // pi − 0.025 as a single

// Sets the calculating guard for a scope, cleared also on an exception.
class TCalculating {
 public:
  // Leaving the scope sets the flag to false rather than restoring it, so it ends false even when
  // it was true before the guard was made.
  explicit TCalculating(bool& flag) : flag_(flag) { flag_ = true; }
  ~TCalculating() { flag_ = false; }

 private:
  bool& flag_;
};

float Radians(float degrees) { return degrees * PiDiv180; }

// Drops W without dividing by it.
TVector3f Affine(const TVector4f& v) { return {v.X, v.Y, v.Z}; }

// A zero W means the parent's translation has no effect when the vector is transformed.
TVector4f AsDirection(const TVector4f& v) { return {v.X, v.Y, v.Z, 0}; }

float Degrees(float radians) { return static_cast<float>(radians * RadianToDegreeFactor); }

// The stored pitch, turn or roll of an axis whose elevation is h degrees:
// −h, or 180 + h / −180 + h when the axis points to negative X.
float StoredAngle(float h, float x, float y) {
  // For example, with h = 30: x < 0 and y < 0 gives 210, x < 0 and y ≥ 0 gives −150, and x ≥ 0
  // gives −30.
  if (x < 0) return y < 0 ? 180 + h : -180 + h;
  return -h;
}

// An orthogonal right vector for Direction and Up: Direction × Up, or with
// +Z then +X instead of Direction when those two are parallel.
TVector4f RightOf(const TVector4f& direction, const TVector4f& up) {
  // The result is not normalized; the callers in this file normalize what they build from it.
  TVector4f r = CrossProduct4(direction, up);
  if (LengthOfVector4(r) < 1e-5f) {
    // Example: Direction = Up = (0,1,0) gives a zero cross product, so r = (0,0,1) × (0,1,0) =
    // (−1,0,0). +X is tried only when Up is also parallel to Z.
    r = CrossProduct4({0, 0, 1, 0}, up);
    if (LengthOfVector4(r) < 1e-5f) r = CrossProduct4({1, 0, 0, 0}, up);
  }
  return r;
}

}  // namespace

// --- Change marks --------------------------------------------------------------------

bool T3DBaseSceneObject::MarkTransformationChanged() {
  // Returns false when the node is already marked, so TransformationChanged sends no second notice
  // for the same pending change.
  if (FChanges.Contient(ocTransformation)) return false;
  FChanges.Inclut(ocTransformation);
  // The parent's box of its children follows the node.
  if (FParent && !FParent->FBBChanges.Contient(T3DObjectBBChange::oBBcChild)) {
    T3DObjectBBChanges changes = FParent->FBBChanges;
    changes.Inclut(T3DObjectBBChange::oBBcChild);
    FParent->SetBBChanges(changes);
  }
  // When both absolute marks are already set, the subtree was marked by an earlier pass and the
  // walk is skipped. The result is still true because the local mark is new.
  if (FChanges.Contient(ocAbsoluteMatrix) && FChanges.Contient(ocInvAbsoluteMatrix)) return true;
  FChanges.Inclut(ocAbsoluteMatrix);
  FChanges.Inclut(ocInvAbsoluteMatrix);
  // Down the subtree, stopping at nodes already marked (their subtree is).
  std::vector<T3DBaseSceneObject*> pending;
  // The walk uses an explicit stack instead of recursion, so deep hierarchies do not grow the call
  // stack. The order of marking does not matter.
  for (int i = 0; i < Count(); ++i) pending.push_back(Get(i));
  while (!pending.empty()) {
    T3DBaseSceneObject* node = pending.back();
    pending.pop_back();
    T3DObjectChanges& c = node->FChanges;
    // An already marked node is skipped together with its subtree.
    if (c.Contient(ocAbsoluteMatrix) && c.Contient(ocInvAbsoluteMatrix)) continue;
    c.Inclut(ocAbsoluteMatrix);
    c.Inclut(ocInvAbsoluteMatrix);
    for (int i = 0; i < node->Count(); ++i) pending.push_back(node->Get(i));
  }
  return true;
}

void T3DBaseSceneObject::TransformationChanged() {
  // A notice goes out only for a new mark, and never while loading.
  if (MarkTransformationChanged() && !Loading()) NotifyChange(this);
}

void T3DBaseSceneObject::CoordinateChanged(T3DCustomCoordinates* sender) {
  // Setting Up or Direction below can send a notice back here; the guard makes that nested call
  // return at once.
  if (FIsCalculating) return;
  {
    TCalculating calculating(FIsCalculating);
    // Direction and Up send notices only once they are made.
    TOrientation* o = FOrientation.get();
    if (o && sender == &o->Direction) {
      // A zero Direction is reset to +Z before normalizing, so normalization never divides by
      // zero.
      if (o->Direction.VectorLength() == 0) o->Direction.SetDirectVector({0, 0, 1, 0});
      o->Direction.Normalize();
      // Direction is kept and Up is refitted to be orthogonal to it. Example: Direction (0,0,1)
      // and Up (0,1,1) give r = (−1,0,0), and the new Up is r × Direction = (0,1,0).
      const TVector4f r = RightOf(o->Direction.AsVector(), o->Up.AsVector());
      o->Up.SetAsVector(NormalizedCopy4(CrossProduct4(r, o->Direction.AsVector())));
    } else if (o && sender == &o->Up) {
      if (o->Up.VectorLength() == 0) o->Up.SetDirectVector({0, 1, 0, 0});
      o->Up.Normalize();
      const TVector4f r = RightOf(o->Direction.AsVector(), o->Up.AsVector());
      // The same refit in reverse: Up is kept and Direction becomes Up × r.
      o->Direction.SetAsVector(NormalizedCopy4(CrossProduct4(o->Up.AsVector(), r)));
    }
  }
  // One notice per change: the coordinates' own general notice is not
  // passed on (NotifyChange).
  MarkTransformationChanged();
  if (!Loading()) NotifyChange(this);
}

// --- Matrices ------------------------------------------------------------------------

void T3DBaseSceneObject::RebuildMatrix() {
  // Only a stale matrix is rebuilt. The rows are Left, Up and Direction scaled by the scale's X, Y
  // and Z, with the position as W. Left = Up × Direction, so the default basis gives X = (1,0,0).
  if (!FChanges.Contient(ocTransformation)) return;
  const TVector4f& scale = ScaleVector();
  FLocalMatrix.X = ScaledCopy4(LeftVector(), scale.X);
  FLocalMatrix.Y = ScaledCopy4(UpVector(), scale.Y);
  FLocalMatrix.Z = ScaledCopy4(DirectionVector(), scale.Z);
  FLocalMatrix.W = FPosition.AsVector();
  FChanges.Exclut(ocTransformation);
  // A new local matrix makes both absolute caches stale.
  FChanges.Inclut(ocAbsoluteMatrix);
  FChanges.Inclut(ocInvAbsoluteMatrix);
}

const TMatrix4f& T3DBaseSceneObject::Matrix() {
  RebuildMatrix();
  return FLocalMatrix;
}

const TMatrix4f& T3DBaseSceneObject::AbsoluteMatrixAsAddress() {
  if (FChanges.Contient(ocAbsoluteMatrix)) {
    RebuildMatrix();
    if (FParent) {
      // The parent's absolute matrix is refreshed first, recursively up to the root, and then
      // multiplied after the local matrix.
      MultiplyMatrices(FLocalMatrix, FParent->AbsoluteMatrixAsAddress(), FAbsoluteMatrix);
    } else {
      FAbsoluteMatrix = FLocalMatrix;
    }
    FChanges.Exclut(ocAbsoluteMatrix);
    // A new absolute matrix makes its inverse stale.
    FChanges.Inclut(ocInvAbsoluteMatrix);
  }
  return FAbsoluteMatrix;
}

void T3DBaseSceneObject::SetAbsoluteMatrix(const TMatrix4f& value) {
  if (MatricesEqual(value, FAbsoluteMatrix)) return;
  FAbsoluteMatrix = value;
  if (FParent) {
    // The local matrix is the absolute one times the inverse of the parent's absolute matrix, the
    // reverse of the product in AbsoluteMatrixAsAddress.
    SetMatrix(MultiplyMatrices(value, FParent->InvAbsoluteMatrixAsAddress()));
  } else {
    SetMatrix(value);
  }
}

const TMatrix4f& T3DBaseSceneObject::InvAbsoluteMatrixAsAddress() {
  // The inverse is allocated on first use and marked stale, so it is computed below.
  if (!FInvAbsoluteMatrix) {
    FInvAbsoluteMatrix = std::make_unique<TMatrix4f>(IdentityMatrix);
    FChanges.Inclut(ocInvAbsoluteMatrix);
  }
  if (FChanges.Contient(ocInvAbsoluteMatrix)) {
    TMatrix4f& inverse = *FInvAbsoluteMatrix;
    const TVector4f& s = ScaleVector();
    // Any scale other than (1,1,1,0) takes a general inversion of the absolute matrix. The W check
    // matches SetMatrix, which stores a scaling W of 0.
    if (s.X != 1 || s.Y != 1 || s.Z != 1 || s.W != 0) {
      inverse = AbsoluteMatrixAsAddress();
      InvertMatrixInPlace(inverse);
    } else {
      RebuildMatrix();
      if (FParent) {
        TMatrix4f localInverse;
        InvertScaledRotationMatrix(FLocalMatrix, localInverse);
        // Inverse of (local × parent) = parent⁻¹ × local⁻¹, so the parent's inverse comes first.
        MultiplyMatrices(FParent->InvAbsoluteMatrixAsAddress(), localInverse, inverse);
      } else {
        InvertScaledRotationMatrix(FLocalMatrix, inverse);
      }
    }
    FChanges.Exclut(ocInvAbsoluteMatrix);
  }
  return *FInvAbsoluteMatrix;
}

void T3DBaseSceneObject::SetMatrix(const TMatrix4f& m) {
  FLocalMatrix = m;
  TOrientation& o = Orientation();
  // Only the Y and Z rows set the orientation; Left is later recomputed as Up × Direction, so the
  // X row contributes only its length, as the X scale.
  o.Direction.SetDirectVector(NormalizedCopy4(m.Z));
  o.Up.SetDirectVector(NormalizedCopy4(m.Y));
  o.Scaling.SetVector(LengthOfVector4(m.X), LengthOfVector4(m.Y), LengthOfVector4(m.Z), 0);
  FPosition.SetDirectVector(m.W);
  // This marks the local matrix stale, so the next Matrix() call rebuilds it from the orientation,
  // scale and position set above.
  TransformationChanged();
}

void T3DBaseSceneObject::ForceLocalMatrix(const TMatrix4f& m) {
  // Position and orientation are left unchanged and the matrix is marked fresh, so RebuildMatrix
  // keeps it until the next transformation change. No notice is sent.
  FLocalMatrix = m;
  FChanges.Exclut(ocTransformation);
  FChanges.Inclut(ocAbsoluteMatrix);
  FChanges.Inclut(ocInvAbsoluteMatrix);
}

// --- Absolute vectors ------------------------------------------------------------------

TVector3f T3DBaseSceneObject::AbsoluteAffinePosition() { return Affine(AbsoluteMatrixAsAddress().W); }

// The value is taken through the parent's inverse absolute matrix, or used as it is for a root.
void T3DBaseSceneObject::SetAbsolutePosition(const TVector4f& value) { SetFromAbsolute(FPosition, value); }

void T3DBaseSceneObject::SetAbsoluteAffinePosition(const TVector3f& value) {
  SetAbsolutePosition({value.X, value.Y, value.Z, 1});
}

TVector4f T3DBaseSceneObject::AbsoluteDirection() { return NormalizedCopy4(AbsoluteMatrixAsAddress().Z); }

TVector3f T3DBaseSceneObject::AbsoluteAffineDirection() { return Affine(AbsoluteDirection()); }

void T3DBaseSceneObject::SetAbsoluteDirection(const TVector4f& value) { SetFromAbsolute(Direction(), value); }

// A direction, not a point: the parent's translation does not enter.
void T3DBaseSceneObject::SetAbsoluteAffineDirection(const TVector3f& value) {
  SetAbsoluteDirection({value.X, value.Y, value.Z, 0});
}

TVector4f T3DBaseSceneObject::AbsoluteUp() { return NormalizedCopy4(AbsoluteMatrixAsAddress().Y); }

TVector3f T3DBaseSceneObject::AbsoluteAffineUp() { return Affine(AbsoluteUp()); }

void T3DBaseSceneObject::SetAbsoluteUp(const TVector4f& value) { SetFromAbsolute(Up(), value); }

void T3DBaseSceneObject::SetAbsoluteAffineUp(const TVector3f& value) {
  SetAbsoluteUp({value.X, value.Y, value.Z, 0});
}

TVector4f T3DBaseSceneObject::AbsoluteRight() { return NormalizedCopy4(AbsoluteMatrixAsAddress().X); }

TVector4f T3DBaseSceneObject::AbsoluteLeft() { return NegatedCopy4(AbsoluteRight()); }

TVector4f T3DBaseSceneObject::AbsoluteXVector() { return AsDirection(AbsoluteMatrixAsAddress().X); }

TVector4f T3DBaseSceneObject::AbsoluteYVector() { return AsDirection(AbsoluteMatrixAsAddress().Y); }

TVector4f T3DBaseSceneObject::AbsoluteZVector() { return AsDirection(AbsoluteMatrixAsAddress().Z); }

TVector4f T3DBaseSceneObject::AbsoluteScale() {
  const TMatrix4f& m = AbsoluteMatrixAsAddress();
  // The diagonal equals the scale only when there is no rotation. For example, a 90° turn about Y
  // gives X.X = 0.
  return {m.X.X, m.Y.Y, m.Z.Z, 0};
}

TVector3f T3DBaseSceneObject::AbsoluteAffineScale() { return Affine(AbsoluteScale()); }

void T3DBaseSceneObject::SetAbsoluteScale(const TVector4f& value) { SetFromAbsolute(Scale(), value); }

void T3DBaseSceneObject::SetAbsoluteAffineScale(const TVector3f& value) {
  // The current absolute W is kept.
  SetAbsoluteScale({value.X, value.Y, value.Z, AbsoluteScale().W});
}

// Not normalized: the result is a unit vector only when Direction and Up are unit vectors and
// orthogonal.
TVector4f T3DBaseSceneObject::Right() const { return CrossProduct4(DirectionVector(), UpVector()); }

TVector4f T3DBaseSceneObject::LeftVector() const { return CrossProduct4(UpVector(), DirectionVector()); }

TVector3f T3DBaseSceneObject::AffineRight() const { return CrossProduct4To3(DirectionVector(), UpVector()); }

TVector3f T3DBaseSceneObject::AffineLeftVector() const { return CrossProduct4To3(UpVector(), DirectionVector()); }

// --- Space conversions and distances ------------------------------------------------------

TVector4f T3DBaseSceneObject::AbsoluteToLocal(const TVector4f& v) {
  // A full 4-component transform: a point with W = 1 takes the translation, and a direction with W
  // = 0 does not.
  return TransformVector4(v, InvAbsoluteMatrixAsAddress());
}

TVector4f T3DBaseSceneObject::LocalToAbsolute(const TVector4f& v) {
  return TransformVector4(v, AbsoluteMatrixAsAddress());
}

TVector3f T3DBaseSceneObject::AbsoluteToLocal(const TVector3f& v) {
  return TransformPoint3(v, InvAbsoluteMatrixAsAddress());
}

TVector3f T3DBaseSceneObject::LocalToAbsolute(const TVector3f& v) {
  return TransformPoint3(v, AbsoluteMatrixAsAddress());
}

float T3DBaseSceneObject::DistanceTo(T3DBaseSceneObject* other) { return std::sqrt(SqrDistanceTo(other)); }

float T3DBaseSceneObject::DistanceTo(const TVector4f& point) { return std::sqrt(SqrDistanceTo(point)); }

float T3DBaseSceneObject::DistanceTo(const TVector3f& point) { return std::sqrt(SqrDistanceTo(point)); }

float T3DBaseSceneObject::SqrDistanceTo(T3DBaseSceneObject* other) {
  // A null node gives 0.
  return other ? SqrDistanceTo(other->AbsolutePosition()) : 0;
}

float T3DBaseSceneObject::SqrDistanceTo(const TVector4f& point) {
  return SquaredDistanceBetween4(AbsolutePositionAsAddress(), point);
}

float T3DBaseSceneObject::SqrDistanceTo(const TVector3f& point) {
  // W = 1 makes the vector a point.
  return SqrDistanceTo(TVector4f{point.X, point.Y, point.Z, 1});
}

float T3DBaseSceneObject::BarycenterSqrDistanceTo(const TVector4f& point) {
  return SquaredDistanceBetween4(BarycenterAbsolutePosition(), point);
}

// --- Movement ------------------------------------------------------------------------

void T3DBaseSceneObject::Translate(float tx, float ty, float tz) { FPosition.Translate(TVector3f{tx, ty, tz}); }

// Moves along the local Direction, in the parent's space where FPosition lives.
void T3DBaseSceneObject::Move(float distance) { FPosition.AddScaledVector(distance, DirectionVector()); }

void T3DBaseSceneObject::Lift(float distance) { FPosition.AddScaledVector(distance, UpVector()); }

void T3DBaseSceneObject::Slide(float distance) { FPosition.AddScaledVector(distance, Right()); }

void T3DBaseSceneObject::PointTo(T3DBaseSceneObject* target, const TVector4f& upVector) {
  PointTo(target->AbsolutePosition(), upVector);
}

void T3DBaseSceneObject::PointTo(const TVector4f& absolutePosition, const TVector4f& upVector) {
  const TVector4f toTarget = SubtractVectors4(absolutePosition, AbsolutePosition());
  // A node cannot look at the point it stands on: it keeps its orientation.
  if (LengthOfVector4(toTarget) == 0) return;
  TVector4f d = NormalizedCopy4(toTarget);
  // A new basis: d points at the target, r = d × upVector, and u = r × d is the Up vector made
  // orthogonal to d.
  const TVector4f r = NormalizedCopy4(CrossProduct4(d, upVector));
  TVector4f u = CrossProduct4(r, d);
  if (FParent) {
    // Up and Direction are stored in the parent's space, so the absolute vectors are converted
    // through the parent.
    u = FParent->AbsoluteToLocal(u);
    d = FParent->AbsoluteToLocal(d);
  }
  TOrientation& o = Orientation();
  o.Up.SetAsVector(u);
  o.Direction.SetAsVector(d);
  TransformationChanged();
}

void T3DBaseSceneObject::SetFromAbsolute(T3DCoordinates3& coordinates, const TVector4f& absolute) {
  // Converts an absolute value into the parent's space, where the node's coordinates are kept.
  coordinates.SetAsVector(FParent ? FParent->AbsoluteToLocal(absolute) : absolute);
}

void T3DBaseSceneObject::MoveObjectAround(T3DBaseSceneObject* target, float pitchDelta, float turnDelta) {
  if (!target) return;
  const TVector4f own = AbsolutePosition();
  // v runs from the target to the node, and its length becomes the orbit radius.
  const TVector4f v = SubtractVectors4(own, target->AbsolutePosition());
  const float dist = LengthOfVector4(v);
  // On the target there is no direction to turn: the node stays.
  if (dist == 0) return;
  const TVector4f n = NormalizedCopy4(v);
  const TVector4f up = AbsoluteUp();
  TVector4f r = CrossProduct4(up, n);
  // When the node lies almost along the Up axis through the target, Up × n is near zero, and +X
  // serves as the pitch axis.
  if (LengthOfVector4(r) < 0.001f) {
    r = {1, 0, 0, 0};
  } else {
    NormalizeVector4InPlace(r);
  }
  // Rounding may put the cosine just past 1.
  const float cosine = ClampSingle(DotProduct4(up, n), -1, 1);
  // theta is the angle between the absolute Up and the offset, from 0 to π.
  const float theta = std::acos(cosine);
  // Example: theta = 1.5 with a pitchDelta of 90° gives 3.07, which stays as it is; a pitchDelta
  // of 180° gives 4.64, which is clamped to 3.1166.
  const float newTheta = ClampSingle(theta + Radians(pitchDelta), OrbitPoleMargin, OrbitMaxAngle);
  TVector4f offset = up;
  // offset starts as Up, is tipped to newTheta about r, and is then turned about Up by turnDelta.
  // Its length becomes the same radius.
  RotateVector4AroundAxis(offset, r, -newTheta);
  RotateVector4AroundAxis(offset, up, -Radians(turnDelta));
  ScaleVector4InPlace(offset, dist);
  // own + (offset − v) equals target + offset. Only the position changes; the orientation is left
  // as it is.
  SetAbsolutePosition(AddVectors4(own, SubtractVectors4(offset, v)));
}

void T3DBaseSceneObject::MoveObjectAllAround(T3DBaseSceneObject* target, float pitchDelta, float turnDelta) {
  if (!target) return;
  const TVector4f targetPosition = target->AbsolutePosition();
  const TVector4f toTarget = SubtractVectors4(targetPosition, AbsolutePosition());
  if (LengthOfVector4(toTarget) == 0) return;
  const TVector4f d = NormalizedCopy4(toTarget);
  TVector4f u = NormalizedCopy4(AbsoluteUp());
  TVector4f r;
  // When the line of sight is within about 8° of Up, the frame is built from +X, or from +Y when
  // the sight is also near X.
  if (std::fabs(DotProduct4(d, u)) > 0.99f) {
    TVector4f b = {1, 0, 0, 0};
    if (std::fabs(DotProduct4(b, d)) > 0.99f) b = {0, 1, 0, 0};
    u = CrossProduct4(b, d);
    r = CrossProduct4(d, u);
  } else {
    r = CrossProduct4(d, u);
    u = CrossProduct4(r, d);
  }
  TVector4f p = SubtractVectors4(AbsolutePosition(), targetPosition);
  // The offset is pitched about r and then turned about u. There is no pole clamp here, so the
  // node can pass over the top.
  RotateVector4AroundAxis(p, r, -Radians(pitchDelta));
  RotateVector4AroundAxis(p, u, -Radians(turnDelta));
  SetAbsolutePosition(AddVectors4(targetPosition, p));
  // Up is pitched with the position so that it keeps its relation to the line of sight. A turn
  // about u leaves u unchanged.
  RotateVector4AroundAxis(u, r, -Radians(pitchDelta));
  SetAbsoluteUp(u);
  // After the move, the node is aimed back at the target.
  SetAbsoluteDirection(SubtractVectors4(targetPosition, AbsolutePosition()));
}

// --- Orientation ---------------------------------------------------------------------

void T3DBaseSceneObject::Pitch(float angle) { TurnOrientation(Right(), -Radians(angle), 0); }

// The index selects the stored angle: 0 is pitch, 1 is turn and 2 is roll.
void T3DBaseSceneObject::Turn(float angle) { TurnOrientation(UpVector(), Radians(angle), 1); }

void T3DBaseSceneObject::Roll(float angle) { TurnOrientation(DirectionVector(), Radians(angle), 2); }

// Up and Direction turned by the coordinates' rotation; the angle stored
// comes from the elevation of the new Direction (pitch: above the XZ plane;
// turn: off the YZ plane) or of the new right vector (roll).
void T3DBaseSceneObject::TurnOrientation(TVector4f axis, float radians, int angleIndex) {
  {
    // Up is turned before Direction, so the guard keeps a notice in between from refitting one
    // against a half-turned other.
    TCalculating calculating(FIsCalculating);
    TOrientation& o = Orientation();
    o.Up.Rotate(axis, radians);
    o.Up.Normalize();
    o.Direction.Rotate(axis, radians);
    o.Direction.Normalize();
    const TVector4f v = angleIndex == 2 ? Right() : o.Direction.AsVector();
    // Example of a pitch: a new Direction of (0, 0.5, 0.866) gives h = 30°, and since x = 0 the
    // stored angle is −30.
    const float h = angleIndex == 1 ? Degrees(std::atan2(v.X, std::sqrt(v.Y * v.Y + v.Z * v.Z)))
                                    : Degrees(std::atan2(v.Y, std::sqrt(v.X * v.X + v.Z * v.Z)));
    o.Rotation.SetCoordinate(angleIndex, StoredAngle(h, v.X, v.Y));
  }
  TransformationChanged();
}

// axis: 0 pitch (about Direction × Up), 1 turn (about Up), 2 roll (about
// Direction).
void T3DBaseSceneObject::SetAngle(int axis, float value) {
  const float stored = RotationVector()[axis];
  // An unchanged angle sends no rotation and no notice.
  if (value == stored) return;
  TOrientation& o = Orientation();
  // While loading, only the stored angle is set and the vectors are left as they are.
  if (!Loading()) {
    {
      TCalculating calculating(FIsCalculating);
      const TVector4f about = axis == 0 ? Right() : axis == 1 ? o.Up.AsVector() : o.Direction.AsVector();
      // Turns by the stored angle minus the new one. For example, stored 10 and value 30 give a
      // −20° turn, matching the sign in StoredAngle.
      const TMatrix4f m = BuildAxisRotationMatrix(about, Radians(stored - value));
      o.Up.SetAsVector(NormalizedCopy4(TransformVector4(o.Up.AsVector(), m)));
      o.Direction.SetAsVector(NormalizedCopy4(TransformVector4(o.Direction.AsVector(), m)));
    }
    TransformationChanged();
  }
  TVector4f rotation = o.Rotation.AsVector();
  rotation[axis] = NormalizeDegrees(value);
  o.Rotation.SetDirectVector(rotation);
}

void T3DBaseSceneObject::SetPitchAngle(float value) { SetAngle(0, value); }

void T3DBaseSceneObject::SetTurnAngle(float value) { SetAngle(1, value); }

void T3DBaseSceneObject::SetRollAngle(float value) { SetAngle(2, value); }

void T3DBaseSceneObject::ResetRotations() {
  TOrientation& o = Orientation();
  const TVector4f& s = o.Scaling.AsVector();
  // The local matrix is written directly as the diagonal scale plus the position, which is what
  // RebuildMatrix would give for Direction +Z and Up +Y.
  FLocalMatrix = {{s.X, 0, 0, 0}, {0, s.Y, 0, 0}, {0, 0, s.Z, 0}, FPosition.AsVector()};
  o.Rotation.SetDirectVector({0, 0, 0, 1});
  o.Direction.SetDirectVector({0, 0, 1, 0});
  o.Up.SetDirectVector({0, 1, 0, 0});
  TransformationChanged();
  // TransformationChanged marks the local matrix stale, and this clears the mark, so the matrix
  // built above is kept.
  FChanges.Exclut(ocTransformation);
}

void T3DBaseSceneObject::ResetAndPitchTurnRoll(float degX, float degY, float degZ) {
  ResetRotations();
  TOrientation& o = Orientation();
  const auto turnBoth = [&o](const TVector4f& axis, float degrees) {
    const TMatrix4f m = BuildAxisRotationMatrix(axis, Radians(degrees));
    o.Up.SetDirectVector(NormalizedCopy4(TransformVector4(o.Up.AsVector(), m)));
    o.Direction.SetDirectVector(NormalizedCopy4(TransformVector4(o.Direction.AsVector(), m)));
  };
  // The turns go in order: pitch about Right, turn about the already pitched Up, then roll about
  // the resulting Direction.
  turnBoth(Right(), degX);
  o.Rotation.SetDirectX(NormalizeDegrees(degX));
  turnBoth(o.Up.AsVector(), degY);
  o.Rotation.SetDirectY(NormalizeDegrees(degY));
  turnBoth(o.Direction.AsVector(), degZ);
  o.Rotation.SetDirectZ(NormalizeDegrees(degZ));
  TransformationChanged();
  // Sent even while loading, unlike the notice from TransformationChanged.
  NotifyChange(this);
}

void T3DBaseSceneObject::RotateAbsolute(float rx, float ry, float rz) {
  TMatrix4f m = Matrix();
  const float angles[3] = {rx, ry, rz};
  const TVector3f axes[3] = {XVector, YVector, ZVector};
  for (int i = 0; i < 3; ++i) {
    // Zero angles are skipped, so their axes are never converted.
    if (angles[i] == 0) continue;
    const TVector3f axis = AbsoluteToLocal(axes[i]);
    // Each absolute axis is converted into local space, and its rotation is put before the matrix
    // as accumulated so far.
    m = MultiplyMatrices(BuildAxisRotationMatrix(axis, -Radians(angles[i])), m);
  }
  SetMatrix(m);
}

void T3DBaseSceneObject::RotateAbsolute(const TVector3f& axis, float angle) {
  // A zero angle changes nothing and sends no notice.
  if (angle == 0) return;
  const TVector3f local = AbsoluteToLocal(axis);
  SetMatrix(MultiplyMatrices(BuildAxisRotationMatrix(local, Radians(angle)), Matrix()));
}

}  // namespace gl
