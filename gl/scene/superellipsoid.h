#pragma once
// A sphere whose latitude and longitude functions are raised to exponents:
// shapes between a sphere, a cylinder-like and a box-like solid, or
// star-like ones for large exponents.  Limits, caps, extent and ray test are
// the sphere's (the ray test ignores the exponents); the radius is applied
// to the vertices, and no attribute or matrix is pushed.
#include "gl/scene/sphere.h"

namespace gl {

class T3DSuperellipsoid : public T3DSphere {
 public:
  using T3DSphere::T3DSphere;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DSuperellipsoid>; }

  // The exponent of the latitude functions.
  float VCurve() const { return FVCurve; }
  void SetVCurve(float value);
  // The exponent of the longitude functions.
  float HCurve() const { return FHCurve; }
  void SetHCurve(float value);

  // Assign is the sphere's: radius, slices, stacks, top, bottom, start and
  // stop (not the exponents nor the caps).
  // The sphere's drawing with every sine and cosine replaced by its signed
  // power.  An exponent that is an even integer is first moved off it, once
  // (VCurve up by 0.000001, HCurve down by 0.000001), so that negative
  // values keep their sign; the move is not a structure change, so the list
  // is not compiled again for it.
  void BuildList(T3DRenderContextInfo& rci) override;

 private:
  float FVCurve = 1;
  float FHCurve = 1;
};

// x^e for x ≥ 0, −((−x)^e) below: the sign of x is kept.
double SignedPower(double x, double e);

}  // namespace gl
