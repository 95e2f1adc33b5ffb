#pragma once
// The fog of a scene buffer: colour, start, end, mode and distance, sent to
// OpenGL before the scene when the buffer's FogEnable is set.
#include <cstdint>
#include <memory>
#include <vector>

#include "gl/core/base_classes.h"
#include "gl/core/color.h"

namespace gl {

class T3DSceneBuffer;
struct TPublishedProperty;

enum class TFogMode : uint8_t { fmLinear, fmExp, fmExp2 };
enum class TFogDistance : uint8_t { fdDefault, fdEyeRadial, fdEyePlane };

class T3DFogEnvironment : public T3DUpdateAbleObject {
 public:
  // The owner must be a scene buffer; opaque black, 10 to 1000, linear,
  // the driver's distance.
  explicit T3DFogEnvironment(TPersistent* owner);
  ~T3DFogEnvironment() override;

  T3DColor& FogColor() { return *FFogColor; }
  // Nothing for nullptr; otherwise copied, then a change.
  void SetFogColor(const T3DColor* value);
  float FogStart() const { return FFogStart; }
  void SetFogStart(float value);
  float FogEnd() const { return FFogEnd; }
  void SetFogEnd(float value);
  TFogMode FogMode() const { return FFogMode; }
  void SetFogMode(TFogMode value);
  TFogDistance FogDistance() const { return FFogDistance; }
  void SetFogDistance(TFogDistance value);

  // The defaults of start, end, mode and distance (the colour does not
  // count); the buffer streams a fog only when this is false.
  bool IsAtDefaultValues() const;
  // Nothing without the buffer's context; the context made current for the
  // call when it is not.  The exponential modes take their density from the
  // colour's alpha.
  void ApplyFog();

  void Assign(const TPersistent* source) override;

 private:
  T3DSceneBuffer* FSceneBuffer;
  std::unique_ptr<T3DColor> FFogColor;
  float FFogStart = 10;
  float FFogEnd = 1000;
  TFogMode FFogMode = TFogMode::fmLinear;
  TFogDistance FFogDistance = TFogDistance::fdDefault;
};

// The fog's published properties: colour, start and end always, mode and
// distance when not their defaults.
const std::vector<TPublishedProperty>& FogEnvironmentProperties();

}  // namespace gl
