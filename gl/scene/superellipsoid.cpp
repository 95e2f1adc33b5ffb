/*
 * Draws the superellipsoid by replacing the sphere's point function. The point lambda raises each
 * latitude sine and cosine to VCurve and each longitude one to HCurve through SignedPower. The
 * vertex lambda multiplies by the radius, since no matrix is scaled. Both lambdas feed the same
 * stack routine and the same kind of cap fans as the sphere. Only the front-face inversion is
 * toggled and restored around the drawing.
 */
#include "gl/scene/superellipsoid.h"

#include <cmath>
#include <numbers>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/state_cache.h"
#include "gl/scene/published.h"
#include "gl/scene/sphere_stacks.h"

namespace gl {

namespace {

constexpr double DegToRad = std::numbers::pi / 180;

bool IsEvenInteger(float x) { return x == std::trunc(x) && std::fmod(std::trunc(x), 2.0f) == 0; }

}  // namespace

// For example, SignedPower(-0.5, 2) is -0.25 where pow alone gives 0.25. Raising the negated input
// also avoids the NaN that pow returns for a negative base with a fractional exponent.
double SignedPower(double x, double e) { return x >= 0 ? std::pow(x, e) : -std::pow(-x, e); }

void T3DSuperellipsoid::SetVCurve(float value) { Store(FVCurve, value); }
void T3DSuperellipsoid::SetHCurve(float value) { Store(FHCurve, value); }

void T3DSuperellipsoid::BuildList(T3DRenderContextInfo& rci) {
  T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
  const auto texCoord = RoutedTexCoord2f;
  // For example, a VCurve of 2 is stored back as about 2.000001 and an HCurve of 4 as about
  // 3.999999; the object keeps these values after this call.
  if (IsEvenInteger(FVCurve)) FVCurve += 0.000001f;
  if (IsEvenInteger(FHCurve)) FHCurve -= 0.000001f;
  const double v = FVCurve, h = FHCurve;
  const bool inside = FNormalDirection == T3DNormalDirection::ndInside;
  const float side = inside ? -1.0f : 1.0f;
  const double top = FTop * DegToRad, bottom = FBottom * DegToRad;
  const double start = FStart * DegToRad, stop = FStop * DegToRad;
  const double sliceStep = (stop - start) / FSlices, stackStep = (top - bottom) / FStacks;
  // With both exponents 1 this equals SpherePoint. x and z share cos(phi)^v, so each latitude ring
  // is a scaled copy of one longitude curve.
  auto point = [&](double phi, double theta) {
    const double c = SignedPower(std::cos(phi), v);
    return TPoint3{static_cast<float>(c * SignedPower(std::sin(theta), h)),
                   static_cast<float>(SignedPower(std::sin(phi), v)),
                   static_cast<float>(c * SignedPower(std::cos(theta), h))};
  };
  auto vertex = [&](const TPoint3& p) { g.Vertex3f(FRadius * p.x, FRadius * p.y, FRadius * p.z); };

  if (inside) rci.GLStates->InvertFrontFace();
  // A cap at latitude phi, its rim walked from the given angle by step; up
  // is +1 on the top cap, −1 on the bottom one.
  auto cap = [&](T3DCapType type, double phi, double from, double step, float up) {
    if (type != T3DCapType::ctCenter && type != T3DCapType::ctFlat) return;
    g.Begin(GL_TRIANGLE_FAN);
    texCoord(0.5f, 0.5f);
    g.Normal3f(0, side * up, 0);
    // A flat centre sits at the rim's height, the signed power of sin(phi) times the radius,
    // matching vertex(p) for the rim.
    g.Vertex3f(0, type == T3DCapType::ctFlat ? static_cast<float>(SignedPower(std::sin(phi), v) * FRadius) : 0.0f,
               0);
    for (int i = 0; i <= FSlices; ++i) {
      const double theta = from + i * step;
      const TPoint3 p = point(phi, theta);
      texCoord(static_cast<float>(0.5 + 0.5 * SignedPower(std::sin(theta), h)),
               static_cast<float>(0.5 + 0.5 * SignedPower(std::cos(theta), h)));
      // A flat cap sets no rim normals, so every rim vertex keeps the centre's current normal (0,
      // side * up, 0).
      if (type == T3DCapType::ctCenter)
        g.Normal3f(side * (-up * p.y * p.x), side * (up - up * p.y * p.y), side * (-up * p.y * p.z));
      vertex(p);
    }
    g.End();
  };

  // Same limits as the sphere: no cap at Top 90 or Bottom -90, with the rims walked in opposite
  // directions.
  if (FTop < 90) cap(FTopCap, top, start, sliceStep, 1);
  DrawSphereStacks(g, FStacks, FSlices, top, stackStep, start, sliceStep, side, point, vertex, texCoord);
  if (FBottom > -90) cap(FBottomCap, bottom, stop, -sliceStep, -1);
  if (inside) rci.GLStates->InvertFrontFace();
}

// --- Streaming ---------------------------------------------------------------------

namespace {

// Registered with T3DSphere as its parent name, adding only the two exponents, each with default
// 1.
[[maybe_unused]] const bool registered = [] {
  using C = T3DSuperellipsoid;
  RegisterStreamClass({"T3DSuperellipsoid",
                       "T3DSphere",
                       [] { return new T3DSuperellipsoid(nullptr); },
                       {SingleProperty<C>("VCurve", &C::VCurve, &C::SetVCurve, 1),
                        SingleProperty<C>("HCurve", &C::HCurve, &C::SetHCurve, 1)}});
  return true;
}();

}  // namespace

}  // namespace gl
