/*
 * Holds a sphere's radius, subdivisions, angular limits and cap types. Each setter stores its
 * value through Store, so only a real change marks the structure changed and causes the display
 * list to be rebuilt. BuildList turns the degree limits into radians and splits the longitude
 * range into Slices steps and the latitude range into Stacks steps. It then draws the top cap, the
 * stacks (through the shared DrawSphereStacks) and the bottom cap on the unit sphere, under a
 * Radius scale. Ray casting goes through RayCastLocalSphere in the node's local frame. The
 * streamed Top and Bottom are clamped to [-90, 90], and Start and Stop are clamped against each
 * other.
 */
#include "gl/scene/sphere.h"

#include <cmath>
#include <numbers>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/planes.h"
#include "gl/core/state_cache.h"
#include "gl/core/vector_geometry.h"
#include "gl/scene/published.h"
#include "gl/scene/sphere_stacks.h"

namespace gl {

namespace {

// Turns the integer degree limits into radians; for example, 90 degrees becomes pi / 2.
constexpr double DegToRad = std::numbers::pi / 180;

// The point of the unit sphere at latitude phi and longitude theta.
TPoint3 SpherePoint(double phi, double theta) {
  // y is sin(phi), so phi 0 is the equator and pi / 2 is the +Y pole. Theta 0 lies along +Z and
  // theta pi / 2 along +X; for example, (0, 0) gives (0, 0, 1). The result always has length 1.
  return {static_cast<float>(std::cos(phi) * std::sin(theta)), static_cast<float>(std::sin(phi)),
          static_cast<float>(std::cos(phi) * std::cos(theta))};
}

}  // namespace

void T3DSphere::SetRadius(float value) { Store(FRadius, value); }
// Clamping at 1 keeps the division by FSlices (and by FStacks below) in BuildList away from zero.
void T3DSphere::SetSlices(int value) { Store(FSlices, value < 1 ? 1 : value); }
void T3DSphere::SetStacks(int value) { Store(FStacks, value < 1 ? 1 : value); }
void T3DSphere::SetTop(T3DAngleLimit180 value) { Store(FTop, value); }
void T3DSphere::SetBottom(T3DAngleLimit180 value) { Store(FBottom, value); }
void T3DSphere::SetTopCap(T3DCapType value) { Store(FTopCap, value); }
void T3DSphere::SetBottomCap(T3DCapType value) { Store(FBottomCap, value); }

void T3DSphere::SetStart(T3DAngleLimit360 value) {
  // An equal value returns before the assertion, so setting the current start again never fails
  // and marks no change.
  if (value == FStart) return;
  // Keeps Start <= Stop. The streaming setter clamps to the current Stop first, so loaded values
  // pass this check.
  Assert(value <= FStop);
  Store(FStart, value);
}

void T3DSphere::SetStop(T3DAngleLimit360 value) {
  if (value == FStop) return;
  Assert(value >= FStart);
  Store(FStop, value);
}

void T3DSphere::Assign(const TPersistent* source) {
  // Fields are written directly rather than through the setters, so neither StructureChanged nor
  // the Start/Stop assertion runs here. A source of another type goes only to the base copy.
  if (const auto* other = dynamic_cast<const T3DSphere*>(source)) {
    FRadius = other->FRadius;
    FSlices = other->FSlices;
    FStacks = other->FStacks;
    FTop = other->FTop;
    FBottom = other->FBottom;
    FStart = other->FStart;
    FStop = other->FStop;
  }
  T3DQuadricObject::Assign(source);
}

TVector4f T3DSphere::AxisAlignedDimensionsUnscaled() {
  // fabs keeps the extent positive, because SetRadius accepts a negative radius.
  const float r = std::fabs(FRadius);
  return {r, r, r, 0};
}

bool RayCastLocalSphere(T3DBaseSceneObject& node, float radius, const TVector4f& rayStart,
                        const TVector4f& rayVector, TVector4f* intersectPoint, TVector4f* intersectNormal) {
  // The sphere sits at the local origin. The direction is normalized after conversion so that
  // RayHitsSphere gets a unit vector even if the conversion changed its length.
  const TVector4f start = node.AbsoluteToLocal(rayStart);
  TVector4f vector = node.AbsoluteToLocal(rayVector);
  NormalizeVector4InPlace(vector);
  TVector4f first{}, second{};
  // A count of zero means no intersection. Only first is used after this; second is discarded.
  if (RayHitsSphere(start, vector, {0, 0, 0, 1}, radius, first, second) == 0) return false;
  // W 1 makes first a point, so the conversion applies translation. W 0 below makes the same
  // coordinates a direction, so the normal has length radius, not 1.
  first.W = 1;
  if (intersectPoint) *intersectPoint = node.LocalToAbsolute(first);
  if (intersectNormal) {
    first.W = 0;
    *intersectNormal = node.LocalToAbsolute(first);
  }
  return true;
}

bool T3DSphere::RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector,
                                 TVector4f* intersectPoint, TVector4f* intersectNormal) {
  return RayCastLocalSphere(*this, FRadius, rayStart, rayVector, intersectPoint, intersectNormal);
}

void T3DSphere::BuildList(T3DRenderContextInfo& rci) {
  T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
  const auto texCoord = RoutedTexCoord2f;
  const bool inside = FNormalDirection == T3DNormalDirection::ndInside;
  const float side = inside ? -1.0f : 1.0f;
  const double top = FTop * DegToRad, bottom = FBottom * DegToRad;
  const double start = FStart * DegToRad, stop = FStop * DegToRad;
  // With the defaults (Top 90, Bottom -90, Stacks 16), stackStep is pi / 16 and the stacks walk
  // down from pi / 2. With Start 0, Stop 360 and Slices 16, sliceStep is pi / 8.
  const double sliceStep = (stop - start) / FSlices, stackStep = (top - bottom) / FStacks;

  g.PushAttrib(GL_POLYGON_BIT);
  // The inversion is paired with the one before the pops, so the front-face state leaves as it
  // came.
  if (inside) rci.GLStates->InvertFrontFace();
  g.PushMatrix();
  // The unit-sphere points become radius-sized through this scale. Vertices are therefore sent
  // unscaled.
  g.Scalef(FRadius, FRadius, FRadius);

  // A cap: a fan about the axis at latitude phi, its rim walked from the
  // given angle by step; up is +1 on the top cap, −1 on the bottom one.
  auto cap = [&](T3DCapType type, double phi, double from, double step, float up) {
    // Any other cap type, ctNone included, draws nothing.
    if (type != T3DCapType::ctCenter && type != T3DCapType::ctFlat) return;
    g.Begin(GL_TRIANGLE_FAN);
    texCoord(0.5f, 0.5f);
    g.Normal3f(0, side * up, 0);
    // A flat cap's centre sits at the cut's height sin(phi), giving a disc; a centre cap meets at
    // the origin, giving a cone. For example, Top 60 puts a flat centre at about 0.866.
    g.Vertex3f(0, type == T3DCapType::ctFlat ? static_cast<float>(std::sin(phi)) : 0.0f, 0);
    // FSlices + 1 rim points close the fan on the last slice. Texture coordinates trace a circle
    // of radius 0.5 around (0.5, 0.5).
    for (int i = 0; i <= FSlices; ++i) {
      const double theta = from + i * step;
      const TPoint3 p = SpherePoint(phi, theta);
      texCoord(static_cast<float>(0.5 + 0.5 * std::sin(theta)), static_cast<float>(0.5 + 0.5 * std::cos(theta)));
      if (type == T3DCapType::ctFlat) {
        g.Normal3f(0, side * up, 0);
      } else {
        // The part of the axis perpendicular to the rim point.
        g.Normal3f(side * (-up * p.y * p.x), side * (up - up * p.y * p.y), side * (-up * p.y * p.z));
      }
      g.Vertex3f(p.x, p.y, p.z);
    }
    g.End();
  };

  // At Top 90 or Bottom -90 the cut is a single point, so no cap is drawn. The top rim is walked
  // forward from start and the bottom rim backward from stop, so each fan turns the same way when
  // seen from outside its cap.
  if (FTop < 90) cap(FTopCap, top, start, sliceStep, 1);
  // SpherePoint serves as both position and, multiplied by side, as normal.
  DrawSphereStacks(
      g, FStacks, FSlices, top, stackStep, start, sliceStep, side, SpherePoint,
      [&](const TPoint3& p) { g.Vertex3f(p.x, p.y, p.z); }, texCoord);
  if (FBottom > -90) cap(FBottomCap, bottom, stop, -sliceStep, -1);

  if (inside) rci.GLStates->InvertFrontFace();
  g.PopMatrix();
  g.PopAttrib();
}

// --- Streaming ---------------------------------------------------------------------

namespace {

// Runs once at static initialization and registers the class name, its parent's name, a factory,
// and properties whose defaults match the field initializers.
[[maybe_unused]] const bool registered = [] {
  using C = T3DSphere;
  RegisterStreamClass(
      {"T3DSphere",
       "T3DQuadricObject",
       [] { return new T3DSphere(nullptr); },
       {SingleProperty<C>("Radius", &C::Radius, &C::SetRadius, 0.5f),
        IntegerProperty<C>("Slices", &C::Slices, &C::SetSlices, 16),
        IntegerProperty<C>("Stacks", &C::Stacks, &C::SetStacks, 16),
        IntegerProperty<C>(
            "Top", &C::Top, [](C& o, int32_t v) { o.SetTop(static_cast<T3DAngleLimit180>(Within("Top", v, -90, 90))); },
            90),
        IntegerProperty<C>(
            "Bottom", &C::Bottom,
            [](C& o, int32_t v) { o.SetBottom(static_cast<T3DAngleLimit180>(Within("Bottom", v, -90, 90))); }, -90),
        // The start never above the stop, as the setters require.
        IntegerProperty<C>(
            "Start", &C::Start,
            [](C& o, int32_t v) { o.SetStart(static_cast<T3DAngleLimit360>(Within("Start", v, 0, o.Stop()))); }, 0),
        IntegerProperty<C>(
            "Stop", &C::Stop,
            [](C& o, int32_t v) { o.SetStop(static_cast<T3DAngleLimit360>(Within("Stop", v, o.Start(), 360))); },
            360),
        EnumProperty<C>("TopCap", &C::TopCap, &C::SetTopCap, {"ctNone", "ctCenter", "ctFlat"}, T3DCapType::ctNone),
        EnumProperty<C>("BottomCap", &C::BottomCap, &C::SetBottomCap, {"ctNone", "ctCenter", "ctFlat"}, T3DCapType::ctNone)}});
  return true;
}();

}  // namespace

}  // namespace gl
