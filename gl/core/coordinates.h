#pragma once
// Four singles X, Y, Z, W with a style (a 2D point, a 3D point with W = 1 or
// a direction with W = 0): the position, direction, up vector, scale and
// rotation of scene objects, the offsets and sizes of materials and shapes.
// Every change made through the notifying operations tells the owner at
// once: first which coordinates changed, then the general notice.
#include <string>
#include <string_view>

#include "gl/core/base_classes.h"
#include "gl/core/filers.h"
#include "gl/core/vector_types.h"

namespace gl {

enum class T3DCoordinatesStyle { csPoint2D, csPoint, csVector, csUnknown };

class T3DCustomCoordinates;

// An owner that hears which of its coordinates changed.
class I3DCoordinatesUpdateAble {
 public:
  virtual ~I3DCoordinatesUpdateAble() = default;
  virtual void CoordinateChanged(T3DCustomCoordinates* sender) = 0;
};

class T3DCustomCoordinates : public T3DUpdateAbleObject {
 public:
  explicit T3DCustomCoordinates(TPersistent* owner = nullptr) : T3DUpdateAbleObject(owner) {}
  // Coordinates of value and style, without a notice.
  static std::unique_ptr<T3DCustomCoordinates> CreateInitialized(TPersistent* owner, const TVector4f& value,
                                                                 T3DCoordinatesStyle style);

  T3DCoordinatesStyle Style() const { return style_; }
  // The style alone: the values stay, nobody is told.
  void SetStyle(T3DCoordinatesStyle style) { style_ = style; }
  // Stores the values without a notice nor a look at the style.
  void Initialize(const TVector4f& value) { coords_ = value; }

  const TVector4f& AsVector() const { return coords_; }
  // Stores the values, then forces them by style (a 2D point clears Z and
  // W, a point has W = 1, a direction W = 0; csUnknown fails the
  // assertion), then notifies.
  void SetAsVector(const TVector4f& value);
  TVector3f AsAffineVector() const { return {coords_.X, coords_.Y, coords_.Z}; }
  // X, Y, Z, and W by style; notifies.
  void SetAsAffineVector(const TVector3f& value);
  TVector2f AsPoint2D() const { return {coords_.X, coords_.Y}; }
  // X, Y, with Z = W = 0; notifies.
  void SetAsPoint2D(const TVector2f& value);

  float X() const { return coords_.X; }
  float Y() const { return coords_.Y; }
  float Z() const { return coords_.Z; }
  float W() const { return coords_.W; }
  float GetCoordinate(int index) const { return coords_[index]; }
  // One component, notified.
  void SetX(float value) { SetCoordinate(0, value); }
  void SetY(float value) { SetCoordinate(1, value); }
  void SetZ(float value) { SetCoordinate(2, value); }
  void SetW(float value) { SetCoordinate(3, value); }
  void SetCoordinate(int index, float value);
  // Without a notice.
  const TVector4f& DirectVector() const { return coords_; }
  void SetDirectVector(const TVector4f& value) { coords_ = value; }
  void SetDirectX(float value) { coords_.X = value; }
  void SetDirectY(float value) { coords_.Y = value; }
  void SetDirectZ(float value) { coords_.Z = value; }
  void SetDirectW(float value) { coords_.W = value; }

  // Setters for one style each, which they check first (the assertion names
  // the setter to use instead); each notifies.
  void SetVector(float x, float y, float z, float w = 0);
  void SetVector(const TVector3f& v);
  void SetVector(const TVector4f& v);
  void SetPoint(float x, float y, float z);
  void SetPoint(const TVector3f& v);
  void SetPoint(const TVector4f& v);
  void SetPoint2D(float x, float y);
  void SetPoint2D(const TVector3f& v);
  void SetPoint2D(const TVector4f& v);
  void SetPoint2D(const TVector2f& v);
  // (0, 0, 0, 1) for a point, zeros otherwise; notifies.
  void SetToZero();

  // Arithmetic, each notified.  W is kept by Translate and Scale.
  void Translate(const TVector4f& v);
  void Translate(const TVector3f& v);
  void AddScaledVector(float factor, const TVector4f& v);
  void AddScaledVector(float factor, const TVector3f& v);
  // The four values times the axis-angle rotation matrix (radians).
  void Rotate(const TVector3f& axis, float angle);
  void Rotate(const TVector4f& axis, float angle);
  // X, Y, Z of unit length (a zero vector stays zero); W = 0 in every case.
  void Normalize();
  // All four negated.
  void Invert();
  void Scale(float factor);

  float VectorLength() const;
  float VectorNorm() const;
  float MaxXYZ() const;
  bool Equals(const TVector4f& v) const;
  float* AsAddress() { return &coords_.X; }
  // "(%g; %g)" for a 2D point, "(%g; %g; %g)" for a point, "(%g; %g; %g; %g)"
  // for a direction, with '.' whatever the locale.
  std::string AsString() const;

  // From other coordinates: the values only (the style stays), no notice;
  // otherwise the assignment of TPersistent.
  void Assign(const TPersistent* source) override;
  // An owner that hears coordinate changes is told first, even inside an
  // update; then the update-able object's rules apply.
  void NotifyChange(TObject* sender) override;

  // The filer form: version 0, True, then the 16 bytes.  Reading a False
  // leaves the values.  Neither notifies.
  void WriteToFiler(T3DVirtualWriter& writer) const;
  void ReadFromFiler(T3DVirtualReader& reader);
  // The 16 bytes of the binary property "Coordinates", read without a
  // notice and without forcing by style.
  std::string CoordinatesData() const { return Vector4Data(coords_); }
  void ReadCoordinatesData(std::string_view data) { ReadVector4Data(data, coords_); }

 private:
  void Store(const TVector4f& value);

  TVector4f coords_ = {0, 0, 0, 0};
  T3DCoordinatesStyle style_ = T3DCoordinatesStyle::csPoint2D;
};

// The registered classes, which differ only in the components they publish.
class T3DCoordinates2 : public T3DCustomCoordinates {
 public:
  using T3DCustomCoordinates::T3DCustomCoordinates;
};
class T3DCoordinates3 : public T3DCustomCoordinates {
 public:
  using T3DCustomCoordinates::T3DCustomCoordinates;
};
class T3DCoordinates4 : public T3DCustomCoordinates {
 public:
  using T3DCustomCoordinates::T3DCustomCoordinates;
};

// A component that hears which of its coordinates changed; descendants say
// what they do.
class T3DCoordinatesUpdateAbleComponent : public T3DUpdateAbleComponent, public I3DCoordinatesUpdateAble {
 public:
  explicit T3DCoordinatesUpdateAbleComponent(TComponent* owner) : T3DUpdateAbleComponent(owner) {}
};

}  // namespace gl
