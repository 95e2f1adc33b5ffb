#pragma once
// The node that stands for one OpenGL light: its slot in the scene's light
// table is its light number.  It draws nothing itself (only its children)
// and is never hit by a ray; the scene programs OpenGL from it each frame.
#include <cstdint>

#include "gl/core/color.h"
#include "gl/scene/base_scene_object.h"

namespace gl {

enum class T3DLightStyle { lsSpot, lsOmni, lsParallel, lsParallelSpot };

class T3DLightSource : public T3DBaseSceneObject, public I3DRenderLight {
 public:
  // Shining, spot direction −Z, attenuation (1, 0, 0), cut-off 180,
  // exponent 0, spot style, black ambient and specular, white diffuse.
  explicit T3DLightSource(TComponent* owner = nullptr);
  ~T3DLightSource() override;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DLightSource>; }

  // The slot in the scene's light table (GL_LIGHT0 + id).
  uint32_t LightID() const { return FLightID; }
  void SetLightID(uint32_t id) { FLightID = id; }

  bool Shining() const { return FShining; }
  void SetShining(bool value);
  float SpotExponent() const { return FSpotExponent; }
  void SetSpotExponent(float value);
  float SpotCutOff() const { return FSpotCutOff; }
  // Kept only for 0 ≤ angle ≤ 90 or 180; other angles are ignored.
  void SetSpotCutOff(float value);
  float ConstAttenuation() const { return FConstAttenuation; }
  void SetConstAttenuation(float value);
  float LinearAttenuation() const { return FLinearAttenuation; }
  void SetLinearAttenuation(float value);
  float QuadraticAttenuation() const { return FQuadraticAttenuation; }
  void SetQuadraticAttenuation(float value);
  T3DLightStyle LightStyle() const { return FLightStyle; }
  void SetLightStyle(T3DLightStyle value);
  // The spot direction, and the direction the parallel styles shine from;
  // its change marks the light's transformation.
  T3DCoordinates3& SpotDirection() { return FSpotDirection; }
  // The four values with W 0.
  void SetSpotDirection(const T3DCustomCoordinates& value);
  T3DColor& Ambient() { return *FAmbient; }
  T3DColor& Diffuse() { return *FDiffuse; }
  T3DColor& Specular() { return *FSpecular; }
  void SetAmbient(const T3DColor& value) { FAmbient->SetColor(value.Color()); }
  void SetDiffuse(const T3DColor& value) { FDiffuse->SetColor(value.Color()); }
  void SetSpecular(const T3DColor& value) { FSpecular->SetColor(value.Color()); }
  // False for a parallel light and for the attenuation (1, 0, 0).
  bool Attenuated() const;

  TMatrix4f AbsoluteMatrix() override { return T3DBaseSceneObject::AbsoluteMatrix(); }
  void CoordinateChanged(T3DCustomCoordinates* sender) override;
  // The spot direction's notices are taken by CoordinateChanged.
  void NotifyChange(TObject* sender) override;
  bool RayCastIntersect(const TVector4f&, const TVector4f&, TVector4f* = nullptr, TVector4f* = nullptr) override {
    return false;
  }
  void DoRender(T3DRenderContextInfo& rci, bool renderSelf, bool renderChildren) override;

 private:
  template <class T>
  void Store(T& field, T value) {
    if (field == value) return;
    field = value;
    NotifyChange(this);
  }
  uint32_t FLightID = 0;
  T3DCoordinates3 FSpotDirection;
  float FSpotExponent = 0;
  float FSpotCutOff = 180;
  float FConstAttenuation = 1;
  float FLinearAttenuation = 0;
  float FQuadraticAttenuation = 0;
  bool FShining = true;
  std::unique_ptr<T3DColor> FAmbient, FDiffuse, FSpecular;
  T3DLightStyle FLightStyle = T3DLightStyle::lsSpot;
};

}  // namespace gl
