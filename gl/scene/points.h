#pragma once
// Point clouds: a list of positions drawn as points of one size, in one
// colour or a colour per point, square or round, opaque or blended, with an
// optional distance attenuation of their size.
// - T3DPointParameters: the minimum, maximum and fade threshold sizes and
//   the attenuation, sent while the points are drawn when enabled.
// - T3DPoints: the cloud.  Immaterial (lighting off, its own colours) and
//   drawn directly at every render, unless Static compiles it into the
//   object's display list.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "gl/core/base_classes.h"
#include "gl/core/coordinates.h"
#include "gl/core/vector_lists.h"
#include "gl/scene/custom_scene_object.h"

namespace gl {

class T3DPointParameters : public T3DUpdateAbleObject {
 public:
  // Disabled; sizes 0, 128 and 1; attenuation (1, 0, 0), a vector.
  explicit T3DPointParameters(TPersistent* owner = nullptr);
  ~T3DPointParameters() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  // A negative value is stored as 0; a change is notified.
  float MinSize() const { return FMinSize; }
  void SetMinSize(float value) { SetSize(FMinSize, value); }
  float MaxSize() const { return FMaxSize; }
  void SetMaxSize(float value) { SetSize(FMaxSize, value); }
  float FadeTresholdSize() const { return FFadeTresholdSize; }
  void SetFadeTresholdSize(float value) { SetSize(FFadeTresholdSize, value); }
  T3DCoordinates3& DistanceAttenuation() const { return *FDistanceAttenuation; }
  void SetDistanceAttenuation(const T3DCoordinates3& value) { FDistanceAttenuation->Assign(&value); }

  // The three sizes and the attenuation (not Enabled) from other point
  // parameters; nothing from another class.
  void Assign(const TPersistent* source) override;

  // The stored "PointParams" data: MinSize, MaxSize, FadeTresholdSize as
  // little-endian singles; none while all three hold 0, 128 and 1.
  std::optional<std::array<uint8_t, 12>> PointParamsData() const;
  // Reads that data back into the three sizes, without a notice.  Data of
  // another length changes nothing and answers false; a negative or
  // non-finite size is read as 0.
  bool ReadPointParams(std::span<const uint8_t> data);

  // When enabled and the driver has ARB_point_parameters: the three sizes
  // and the attenuation to OpenGL.
  void Apply() const;
  // Under the same condition, OpenGL's defaults back: 0, 128, 1, (1, 0, 0).
  void UnApply() const;

 private:
  void SetSize(float& field, float value);
  bool FEnabled = false;
  float FMinSize = 0;
  float FMaxSize = 128;
  float FFadeTresholdSize = 1;
  std::unique_ptr<T3DCoordinates3> FDistanceAttenuation;
};

enum class T3DPointStyle : uint8_t { psSquare, psRound, psSmooth, psSmoothAdditive, psSquareAdditive };

class T3DPoints : public T3DImmaterialSceneObject {
 public:
  // One white square point of size 1 at the origin, drawn directly, never
  // culled.
  explicit T3DPoints(TComponent* owner = nullptr);
  ~T3DPoints() override;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DPoints>; }

  // The lists themselves; an edit through them is followed by
  // StructureChanged by whoever made it.
  T3DAffineVectorList& Positions() const { return *FPositions; }
  T3DVectorList& Colors() const { return *FColors; }
  // Copies of value, then a structure change.
  void SetPositions(const T3DAffineVectorList& value);
  void SetColors(const T3DVectorList& value);
  float Size() const { return FSize; }
  void SetSize(float value) { StoreChanged(FSize, value); }
  T3DPointStyle Style() const { return FStyle; }
  void SetStyle(T3DPointStyle value) { StoreChanged(FStyle, value); }
  bool NoZWrite() const { return FNoZWrite; }
  void SetNoZWrite(bool value) { StoreChanged(FNoZWrite, value); }
  bool Static() const { return FStatic; }
  // True: compiled into the object's display list, replayed until a
  // structure change; False: drawn directly at every render.
  void SetStatic(bool value);
  T3DPointParameters& PointParameters() const { return *FPointParameters; }
  void SetPointParameters(const T3DPointParameters& value) { FPointParameters->Assign(&value); }

  // Size, style, positions and colours, a structure change, then the
  // object's copy.
  void Assign(const TPersistent* source) override;
  // A change of the point parameters is a structure change (a static
  // cloud compiled them into its list).
  void NotifyChange(TObject* sender) override;
  // Nothing without positions.  The colour (white, the one colour, or the
  // colour array, cutting the count to the colours'), lighting off, the
  // position array, the depth mask, size and parameters, the style's states
  // through the cache; the arrays locked above 64 points when the driver
  // can; one glDrawArrays of GL_POINTS.
  void BuildList(T3DRenderContextInfo& rci) override;

 private:
  template <class T>
  void StoreChanged(T& field, T value) {
    if (field == value) return;
    field = value;
    StructureChanged();
  }
  std::unique_ptr<T3DAffineVectorList> FPositions;
  std::unique_ptr<T3DVectorList> FColors;
  float FSize = 1;
  T3DPointStyle FStyle = T3DPointStyle::psSquare;
  std::unique_ptr<T3DPointParameters> FPointParameters;
  bool FStatic = false;
  bool FNoZWrite = false;
};

}  // namespace gl
