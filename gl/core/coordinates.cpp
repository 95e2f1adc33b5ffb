/*
 * Holds four floats whose style (2D point, point or vector) decides the values Z and W are forced
 * to. Most setters assert the style they fit and go through Store, which assigns the value and
 * notifies. The arithmetic methods edit the components directly, then notify. Every notification
 * reaches the owner first, when it is a coordinates listener, and then the base updatable object.
 * Filing writes a leading integer, a presence flag and the raw bytes of the four floats.
 */
#include "gl/core/coordinates.h"

#include <cmath>

#include "gl/core/exceptions.h"
#include "gl/core/text_format.h"
#include "gl/core/vector_geometry.h"

namespace gl {

namespace {

constexpr const char* UseSetPoint = "When getting assertions here use the SetPoint procedure";
constexpr const char* UseSetVector = "When getting assertions here use the SetVector procedure";
constexpr const char* UseSetVectorOrSetPoint =
    "When getting assertions here use one of the SetVector or SetPoint procedures";

}  // namespace

std::unique_ptr<T3DCustomCoordinates> T3DCustomCoordinates::CreateInitialized(TPersistent* owner,
                                                                               const TVector4f& value,
                                                                               T3DCoordinatesStyle style) {
  auto c = std::make_unique<T3DCustomCoordinates>(owner);
  c->Initialize(value);
  c->SetStyle(style);
  return c;
}

// Stores the value as given, with no style adjustment, then notifies.
void T3DCustomCoordinates::Store(const TVector4f& value) {
  coords_ = value;
  NotifyChange(this);
}

// Example: under csPoint, (1,2,3,0) is stored as (1,2,3,1); under csPoint2D it becomes (1,2,0,0);
// csUnknown reaches AssertionFailed.
void T3DCustomCoordinates::SetAsVector(const TVector4f& value) {
  coords_ = value;
  switch (style_) {
    case T3DCoordinatesStyle::csPoint2D:
      coords_.Z = coords_.W = 0;
      break;
    case T3DCoordinatesStyle::csPoint:
      coords_.W = 1;
      break;
    case T3DCoordinatesStyle::csVector:
      coords_.W = 0;
      break;
    case T3DCoordinatesStyle::csUnknown:
      AssertionFailed();
  }
  NotifyChange(this);
}

void T3DCustomCoordinates::SetAsAffineVector(const TVector3f& value) {
  Assert(style_ != T3DCoordinatesStyle::csUnknown);
  // W follows the style: 1 for csPoint and 0 otherwise, while Z is kept as given even for
  // csPoint2D.
  Store({value.X, value.Y, value.Z, style_ == T3DCoordinatesStyle::csPoint ? 1.0f : 0.0f});
}

void T3DCustomCoordinates::SetAsPoint2D(const TVector2f& value) {
  Assert(style_ != T3DCoordinatesStyle::csUnknown);
  // Z and W are forced to 0 whatever the known style.
  Store({value.X, value.Y, 0, 0});
}

void T3DCustomCoordinates::SetCoordinate(int index, float value) {
  // Writes one component directly, with no style adjustment.
  coords_[index] = value;
  NotifyChange(this);
}

void T3DCustomCoordinates::SetVector(float x, float y, float z, float w) {
  // Only a csVector may take this; W is stored as given.
  Assert(style_ == T3DCoordinatesStyle::csVector, UseSetPoint);
  Store({x, y, z, w});
}

// A three-component vector gets W = 0.
void T3DCustomCoordinates::SetVector(const TVector3f& v) { SetVector(v.X, v.Y, v.Z, 0); }

void T3DCustomCoordinates::SetVector(const TVector4f& v) { SetVector(v.X, v.Y, v.Z, v.W); }

void T3DCustomCoordinates::SetPoint(float x, float y, float z) {
  Assert(style_ == T3DCoordinatesStyle::csPoint, UseSetVector);
  // W is forced to 1, so the four-component overload drops the caller's W.
  Store({x, y, z, 1});
}

void T3DCustomCoordinates::SetPoint(const TVector3f& v) { SetPoint(v.X, v.Y, v.Z); }

void T3DCustomCoordinates::SetPoint(const TVector4f& v) { SetPoint(v.X, v.Y, v.Z); }

void T3DCustomCoordinates::SetPoint2D(float x, float y) {
  Assert(style_ == T3DCoordinatesStyle::csPoint2D, UseSetVectorOrSetPoint);
  Store({x, y, 0, 0});
}

void T3DCustomCoordinates::SetPoint2D(const TVector3f& v) {
  Assert(style_ == T3DCoordinatesStyle::csPoint2D, UseSetVectorOrSetPoint);
  // Unlike the two-component form, Z is kept as given; only W is zeroed.
  Store({v.X, v.Y, v.Z, 0});
}

void T3DCustomCoordinates::SetPoint2D(const TVector4f& v) { SetPoint2D(TVector3f{v.X, v.Y, v.Z}); }

void T3DCustomCoordinates::SetPoint2D(const TVector2f& v) { SetPoint2D(v.X, v.Y); }

void T3DCustomCoordinates::SetToZero() {
  // A zero point keeps W = 1 and so stays a point.
  Store({0, 0, 0, style_ == T3DCoordinatesStyle::csPoint ? 1.0f : 0.0f});
}

void T3DCustomCoordinates::Translate(const TVector4f& v) { Translate(TVector3f{v.X, v.Y, v.Z}); }

// Only X, Y and Z move, so W is kept; the four-component overload drops v's W.
void T3DCustomCoordinates::Translate(const TVector3f& v) {
  coords_.X += v.X;
  coords_.Y += v.Y;
  coords_.Z += v.Z;
  NotifyChange(this);
}

void T3DCustomCoordinates::AddScaledVector(float factor, const TVector4f& v) {
  AddScaledToVector4(coords_, v, factor);
  NotifyChange(this);
}

void T3DCustomCoordinates::AddScaledVector(float factor, const TVector3f& v) {
  AddScaledToVector4By3(coords_, v, factor);
  NotifyChange(this);
}

void T3DCustomCoordinates::Rotate(const TVector3f& axis, float angle) {
  RotateVector4AroundAxis3(coords_, axis, angle);
  NotifyChange(this);
}

void T3DCustomCoordinates::Rotate(const TVector4f& axis, float angle) {
  RotateVector4AroundAxis(coords_, axis, angle);
  NotifyChange(this);
}

void T3DCustomCoordinates::Normalize() {
  NormalizeVector4InPlace(coords_);
  NotifyChange(this);
}

void T3DCustomCoordinates::Invert() {
  NegateVector4InPlace(coords_);
  NotifyChange(this);
}

// W is not scaled, so a point keeps W = 1.
void T3DCustomCoordinates::Scale(float factor) {
  coords_.X *= factor;
  coords_.Y *= factor;
  coords_.Z *= factor;
  NotifyChange(this);
}

float T3DCustomCoordinates::VectorLength() const { return LengthOfVector4(coords_); }

// The squared length, with no square root taken.
float T3DCustomCoordinates::VectorNorm() const { return SquaredLengthOfVector4(coords_); }

float T3DCustomCoordinates::MaxXYZ() const { return MaxComponent3Of4(coords_); }

bool T3DCustomCoordinates::Equals(const TVector4f& v) const {
  // Exact float comparison of all four components.
  return coords_.X == v.X && coords_.Y == v.Y && coords_.Z == v.Z && coords_.W == v.W;
}

// Each style prints only its own components; e.g. a csPoint (1,2,3,1) gives "(1; 2; 3)".
std::string T3DCustomCoordinates::AsString() const {
  switch (style_) {
    case T3DCoordinatesStyle::csPoint2D:
      return Format("(%g; %g)", {coords_.X, coords_.Y});
    case T3DCoordinatesStyle::csPoint:
      return Format("(%g; %g; %g)", {coords_.X, coords_.Y, coords_.Z});
    case T3DCoordinatesStyle::csVector:
      return Format("(%g; %g; %g; %g)", {coords_.X, coords_.Y, coords_.Z, coords_.W});
    case T3DCoordinatesStyle::csUnknown:
      break;
  }
  AssertionFailed();
}

void T3DCustomCoordinates::Assign(const TPersistent* source) {
  // From another coordinates object, only the components are copied: the style is not, and no
  // change is notified.
  if (const auto* other = dynamic_cast<const T3DCustomCoordinates*>(source)) {
    coords_ = other->coords_;
    return;
  }
  T3DUpdateAbleObject::Assign(source);
}

void T3DCustomCoordinates::NotifyChange(TObject* sender) {
  // The owner hears first, when it implements I3DCoordinatesUpdateAble, and then the base class's
  // notification runs.
  if (auto* owner = dynamic_cast<I3DCoordinatesUpdateAble*>(Owner())) owner->CoordinateChanged(this);
  T3DUpdateAbleObject::NotifyChange(sender);
}

void T3DCustomCoordinates::WriteToFiler(T3DVirtualWriter& writer) const {
  // Layout: the integer 0, the boolean true, then the raw bytes of the four floats.
  writer.WriteInteger(0);
  writer.WriteBoolean(true);
  writer.Write(&coords_, sizeof coords_);
}

void T3DCustomCoordinates::ReadFromFiler(T3DVirtualReader& reader) {
  // The integer is read and ignored; when the flag is false, the coordinates are left unchanged.
  reader.ReadInteger();
  if (reader.ReadBoolean()) reader.Read(&coords_, sizeof coords_);
}

}  // namespace gl
