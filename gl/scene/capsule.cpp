/*
 * Defines a capsule whose side cylinder and two rounded ends can each be switched on through
 * Parts. Its axis is shifted according to Alignment, and its ends are subdivided by Slices·Stacks.
 * BuildList draws the enabled parts with immediate-mode strips after a −90° turn about Z and the
 * alignment shift. RayCastIntersect works in local space against the side cylinder and flat discs
 * at its ends, keeping the nearest non-negative hit. Align places and sizes the capsule between
 * two points.
 */
#include "gl/scene/capsule.h"

#include <cmath>
#include <numbers>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/polynomials.h"
#include "gl/core/vector_geometry.h"
#include "gl/scene/published.h"

namespace gl {

T3DCapsule::T3DCapsule(TComponent* owner)
    : T3DSceneObject(owner), FParts{T3DCylinderPart::cySides, T3DCylinderPart::cyBottom, T3DCylinderPart::cyTop} {}

void T3DCapsule::SetHeight(float value) { Store(FHeight, value); }
void T3DCapsule::SetRadius(float value) { Store(FRadius, value); }
void T3DCapsule::SetSlices(int value) { Store(FSlices, value); }
void T3DCapsule::SetStacks(int value) { Store(FStacks, value); }
void T3DCapsule::SetParts(T3DCylinderParts value) { Store(FParts, value); }
void T3DCapsule::SetAlignment(T3DCylinderAlignment value) { Store(FAlignment, value); }

void T3DCapsule::Assign(const TPersistent* source) {
  // Only Parts and Radius are copied here, before the base copy.
  if (const auto* other = dynamic_cast<const T3DCapsule*>(source)) {
    FParts = other->FParts;
    FRadius = other->FRadius;
  }
  T3DSceneObject::Assign(source);
}

TVector4f T3DCapsule::AxisAlignedDimensionsUnscaled() {
  // The radius is taken as absolute, so a negative radius gives the same size.
  const float r = std::fabs(FRadius);
  return {r, r, 0.5f * FHeight, 0};
}

float T3DCapsule::Shift() const {
  // The drawing also offsets by −0.5. Example with Height 1: caCenter spans −0.5…0.5, while
  // caBottom, with a shift of −1, spans −2…−1.
  switch (FAlignment) {
    case T3DCylinderAlignment::caTop:
      return FHeight + 1;
    case T3DCylinderAlignment::caBottom:
      return -FHeight;
    default:
      return 0.5f;
  }
}

bool T3DCapsule::RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector, TVector4f* intersectPoint,
                                  TVector4f* intersectNormal) {
  const TVector4f s = AbsoluteToLocal(rayStart);
  const TVector4f d = AbsoluteToLocal(rayVector);
  const double sx = s.X, sy = s.Y, sz = s.Z, dx = d.X, dy = d.Y, dz = d.Z;
  // The sides as drawn: ±Height / 2 about −0.5, then shifted.
  const double h = 0.5 * FHeight, bottom = Shift() - h - 0.5, top = Shift() + h - 0.5;
  const double r = std::fabs(FRadius);
  bool hit = false;
  double t = 0, nx = 0, ny = 0, nz = 0;
  // Keeps only the nearest hit at a non-negative ray parameter.
  auto offer = [&](double at, double x, double y, double z) {
    if (at < 0 || (hit && at >= t)) return;
    hit = true, t = at, nx = x, ny = y, nz = z;
  };
  auto cap = [&](double height, double up) {
    // A ray parallel to the cap plane cannot cross it.
    if (dz == 0) return;
    const double at = (height - sz) / dz;
    const double x = sx + at * dx, y = sy + at * dy;
    if (x * x + y * y <= r * r) offer(at, 0, 0, up);
  };
  if (FParts.Contient(T3DCylinderPart::cyTop)) cap(top, 1);
  if (FParts.Contient(T3DCylinderPart::cyBottom)) cap(bottom, -1);
  if (FParts.Contient(T3DCylinderPart::cySides)) {
    // The coefficients of x² + y² = r² along the ray, constant term first. A ray parallel to the
    // axis, with c[2] near zero, never meets the sides.
    const double c[3] = {sx * sx + sy * sy - r * r, 2 * (sx * dx + sy * dy), dx * dx + dy * dy};
    if (!IsNearZero(c[2])) {
      for (double at : QuadraticRoots(c)) {
        const double z = sz + at * dz;
        // A root counts only if its height lies within the side span.
        if (z >= bottom && z <= top) offer(at, sx + at * dx, sy + at * dy, 0);
      }
    }
  }
  if (!hit) return false;
  if (intersectPoint)
    *intersectPoint = LocalToAbsolute(TVector4f{static_cast<float>(sx + t * dx), static_cast<float>(sy + t * dy),
                                                static_cast<float>(sz + t * dz), 1});
  if (intersectNormal)
    *intersectNormal =
        LocalToAbsolute(TVector4f{static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz), 0});
  return true;
}

void T3DCapsule::BuildList(T3DRenderContextInfo&) {
  T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
  const int n = FSlices * FStacks;
  // Zero or negative slices or stacks draw nothing.
  if (n <= 0) return;
  const double step = 2 * std::numbers::pi / n, h = 0.5 * FHeight, R = FRadius;
  auto tex = [n](int i, int j) { RoutedTexCoord2f(static_cast<float>(i) / n, static_cast<float>(j) / n); };

  g.PushMatrix();
  g.Rotatef(-90, 0, 0, 1);
  g.Translatef(0, 0, Shift());
  if (FParts.Contient(T3DCylinderPart::cySides)) {
    g.Begin(GL_TRIANGLE_STRIP);
    // Running to i = n inclusive repeats the first column and closes the ring; each step emits the
    // top vertex and then the bottom one.
    for (int i = 0; i <= n; ++i) {
      const double s = -std::sin(i * step), c = std::cos(i * step);
      const float u = static_cast<float>(i) / n;
      g.Normal3d(s, c, 0);
      RoutedTexCoord2f(u, 1);
      g.Vertex3d(s * R, c * R, h - 0.5);
      g.Normal3d(s, c, 0);
      RoutedTexCoord2f(u, 0);
      g.Vertex3d(s * R, c * R, -h - 0.5);
    }
    g.End();
  }
  // The bands of an end: latitudes from the rim over the pole, z pointing
  // up (+1, the top) or down (−1, the bottom); the outer latitude first on
  // the top, second on the bottom.
  auto end = [&](double up) {
    // n / FStacks equals FSlices, so the bands step by 2π/n in latitude from the rim.
    for (int j = 0; j <= n / FStacks; ++j) {
      const double phi1 = j * step, phi2 = (j + 1) * step;
      g.PushMatrix();
      g.Translatef(0, 0, -0.5f);
      g.Begin(GL_TRIANGLE_STRIP);
      for (int i = 0; i <= n; ++i) {
        const double theta = i * step;
        auto point = [&](double phi, int v) {
          const double x = std::cos(phi) * std::cos(theta), y = std::cos(phi) * std::sin(theta),
                       z = up * std::sin(phi);
          g.Normal3d(x, y, z);
          tex(i, v);
          g.Vertex3d(R * x, R * y, R * z + up * h);
        };
        // The two latitudes swap order between top and bottom so both ends' strips wind the same
        // way seen from outside.
        if (up > 0) {
          point(phi2, j);
          point(phi1, j - 1);
        } else {
          point(phi1, j - 1);
          point(phi2, j);
        }
      }
      g.End();
      g.PopMatrix();
    }
  };
  if (FParts.Contient(T3DCylinderPart::cyTop)) end(1);
  if (FParts.Contient(T3DCylinderPart::cyBottom)) end(-1);
  g.PopMatrix();
}

void T3DCapsule::Align(const TVector4f& startPoint, const TVector4f& endPoint) {
  SetAbsolutePosition(startPoint);
  TVector4f v = SubtractVectors4(endPoint, startPoint);
  v.W = 0;
  if (Parent()) v = Parent()->AbsoluteToLocal(v);
  Up().SetVector(v);
  // Stored directly, and the list rebuilt for the new length.
  FHeight = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
  StructureChanged();
  Lift(0.5f * FHeight);
  // Switches to centre alignment, under which the lifted position is the midpoint of the segment.
  SetAlignment(T3DCylinderAlignment::caCenter);
}

void T3DCapsule::Align(T3DBaseSceneObject* startObject, T3DBaseSceneObject* endObject) {
  Align(startObject->AbsolutePosition(), endObject->AbsolutePosition());
}

void T3DCapsule::Align(const TVector3f& startPoint, const TVector3f& endPoint) {
  // Both points get W = 1 so they are treated as positions.
  Align(TVector4f{startPoint.X, startPoint.Y, startPoint.Z, 1}, TVector4f{endPoint.X, endPoint.Y, endPoint.Z, 1});
}

// --- Streaming ---------------------------------------------------------------------

namespace {

[[maybe_unused]] const bool registered = [] {
  using C = T3DCapsule;
  // Slices and Stacks are always stored; the other properties use their listed defaults.
  RegisterStreamClass(
      {"T3DCapsule",
       "T3DSceneObject",
       [] { return new T3DCapsule(nullptr); },
       {SingleProperty<C>("Height", &C::Height, &C::SetHeight, 1),
        SingleProperty<C>("Radius", &C::Radius, &C::SetRadius, 0.5f),
        IntegerProperty<C>("Slices", &C::Slices, &C::SetSlices, 4, TStoreRule::srAlways),
        IntegerProperty<C>("Stacks", &C::Stacks, &C::SetStacks, 4, TStoreRule::srAlways),
        SetProperty<C>("Parts", &C::Parts, &C::SetParts, CylinderPartsMembers(),
                       T3DCylinderParts{T3DCylinderPart::cySides, T3DCylinderPart::cyBottom, T3DCylinderPart::cyTop}),
        EnumProperty<C>("Alignment", &C::Alignment, &C::SetAlignment, CylinderAlignmentMembers(),
                        T3DCylinderAlignment::caCenter)}});
  return true;
}();

}  // namespace

}  // namespace gl
