/*
 * Builds disk, cone, cylinder and annulus scene objects on T3DQuadricObject. Their setters store a
 * value and signal a structure change. BuildList turns the drawer's +Z onto the local +Y, draws
 * walls with T3DQuadric::Cylinder and caps with Disk, and gives bottoms and inner walls the
 * inverted orientation. The disk is ray cast against its plane and then filtered by radius and
 * angle. The solids use TLocalHits, which moves the ray into the local frame, tests each enabled
 * cap and wall, keeps the nearest hit and maps it back. Static registration at the end publishes
 * their properties and defaults.
 */
#include "gl/scene/quadrics.h"

#include <algorithm>
#include <cmath>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/planes.h"
#include "gl/core/polynomials.h"
#include "gl/core/vector_geometry.h"
#include "gl/scene/published.h"

namespace gl {

namespace {

// The current context's entry points, read on each call.
T3DExtensionsAndEntryPoints& GL() { return *ContexteGlCore().vCurrentGL; }

// The half extents of a solid about the Y axis of that height, between the
// two radii.
TVector4f SolidDimensions(float bottomRadius, float topRadius, float height) {
  // The larger absolute radius sets both horizontal half extents. For example, bottom 0.5, top
  // −0.8 and height 1 give {0.8, 0.5, 0.8}.
  const float r = std::max(std::fabs(topRadius), std::fabs(bottomRadius));
  return {r, 0.5f * height, r, 0};
}

// A ray in the node's local frame and the nearest hit offered so far.
struct TLocalHits {
  // Ray start and direction, already in local coordinates.
  double sx, sy, sz, dx, dy, dz;
  bool hit = false;
  double t = 0;
  double nx = 0, ny = 0, nz = 0;

  TLocalHits(T3DBaseSceneObject& node, const TVector4f& rayStart, const TVector4f& rayVector) {
    const TVector4f s = node.AbsoluteToLocal(rayStart);
    const TVector4f d = node.AbsoluteToLocal(rayVector);
    sx = s.X, sy = s.Y, sz = s.Z, dx = d.X, dy = d.Y, dz = d.Z;
  }
  void Offer(double at, double x, double y, double z) {
    // Hits behind the start are dropped. A later hit at the same distance does not replace an
    // earlier one, so the first part offered wins ties.
    if (at < 0 || (hit && at >= t)) return;
    hit = true;
    t = at;
    nx = x, ny = y, nz = z;
  }
  // The plane y = height, hit inside the ring inner ≤ r ≤ outer; normal
  // (0, up, 0).
  void Ring(double height, double inner, double outer, double up) {
    if (dy == 0) return;
    // Ray parameter where y equals height. For example, sy = 2, dy = −1 and height 0 give 2.
    const double at = (height - sy) / dy;
    const double x = sx + at * dx, z = sz + at * dz;
    const double r2 = x * x + z * z;
    // Squared distances are compared, and both ring borders count as hits.
    if (r2 >= inner * inner && r2 <= outer * outer) Offer(at, 0, up, 0);
  }
  // The wall whose radius goes linearly from rBottom at yBottom to rTop at
  // yTop; normal (x, −slope × r, z) times side (1 away from the axis, −1
  // toward it).
  void Wall(double yBottom, double yTop, double rBottom, double rTop, double side) {
    if (yTop <= yBottom) return;
    // The radius follows r(y) = a + b·y. For a cone from radius 1 at y = −0.5 to 0 at y = 0.5, b =
    // −1 and a = 0.5.
    const double b = (rTop - rBottom) / (yTop - yBottom);
    const double a = rBottom - b * yBottom;
    const double rs = a + b * sy;
    // Substituting the ray into x² + z² = r(y)² gives c[0] + c[1]·t + c[2]·t² = 0, with
    // coefficients ordered constant, linear, quadratic.
    const double c[3] = {sx * sx + sz * sz - rs * rs, 2 * (sx * dx + sz * dz - b * rs * dy),
                         dx * dx + dz * dz - b * b * dy * dy};
    TDoubleArray roots;
    // A vanishing t² term, as for a ray parallel to a cone's slope or running straight up a
    // straight wall, leaves a linear equation or none.
    if (IsNearZero(c[2])) {
      if (!IsNearZero(c[1])) roots.push_back(-c[0] / c[1]);
    } else {
      roots = QuadraticRoots(c);
    }
    for (double at : roots) {
      const double y = sy + at * dy;
      // Squaring also matches the mirrored cone beyond the apex. Keeping y between the two ends
      // discards those roots.
      if (y < yBottom || y > yTop) continue;
      const double x = sx + at * dx, z = sz + at * dz;
      // Half the gradient of x² + z² − r(y)², turned by side. It is not unit length.
      Offer(at, side * x, side * -b * (a + b * y), side * z);
    }
  }
  // The hit and its normal in absolute coordinates.
  bool Answer(T3DBaseSceneObject& node, TVector4f* point, TVector4f* normal, bool unitNormal) const {
    // With no hit, the output vectors are left untouched.
    if (!hit) return false;
    if (point)
      *point = node.LocalToAbsolute(TVector4f{static_cast<float>(sx + t * dx), static_cast<float>(sy + t * dy),
                                              static_cast<float>(sz + t * dz), 1});
    if (normal) {
      TVector4f n{static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz), 0};
      // Only the cone asks for a unit normal. The cylinder and annulus pass the raw gradient
      // through.
      if (unitNormal) NormalizeVector4InPlace(n);
      *normal = node.LocalToAbsolute(n);
    }
    return true;
  }
};

}  // namespace

// --- Disk ---------------------------------------------------------------------------

void T3DDisk::SetStartAngle(float value) {
  // Each disk setter ignores an equal value and otherwise signals a structure change so the
  // drawing is rebuilt.
  if (value == FStartAngle) return;
  FStartAngle = value;
  StructureChanged();
}
void T3DDisk::SetSweepAngle(float value) {
  if (value == FSweepAngle) return;
  FSweepAngle = value;
  StructureChanged();
}
void T3DDisk::SetOuterRadius(float value) {
  if (value == FOuterRadius) return;
  FOuterRadius = value;
  StructureChanged();
}
void T3DDisk::SetInnerRadius(float value) {
  if (value == FInnerRadius) return;
  FInnerRadius = value;
  StructureChanged();
}
void T3DDisk::SetSlices(int value) {
  if (value == FSlices) return;
  FSlices = value;
  StructureChanged();
}
void T3DDisk::SetLoops(int value) {
  if (value == FLoops) return;
  FLoops = value;
  StructureChanged();
}

// Disk fields are copied only from another disk. The quadric settings and node data follow through
// the base Assign.
void T3DDisk::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DDisk*>(source)) {
    FStartAngle = other->FStartAngle;
    FSweepAngle = other->FSweepAngle;
    FOuterRadius = other->FOuterRadius;
    FInnerRadius = other->FInnerRadius;
    FSlices = other->FSlices;
    FLoops = other->FLoops;
  }
  T3DQuadricObject::Assign(source);
}

// The disk lies flat in local z = 0, so it has no depth.
TVector4f T3DDisk::AxisAlignedDimensionsUnscaled() {
  const float r = std::fabs(FOuterRadius);
  return {r, r, 0, 0};
}

bool T3DDisk::RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector, TVector4f* intersectPoint,
                               TVector4f* intersectNormal) {
  // A zero or negative sweep is never hit, although PartialDisk turns a negative sweep round when
  // drawing.
  if (FSweepAngle <= 0) return false;
  TVector4f hit{};
  const TVector4f direction = AbsoluteDirection();
  // The disk's plane passes through its absolute position with its absolute direction as normal.
  if (!RayHitsPlane(rayStart, rayVector, AbsolutePosition(), direction, &hit)) return false;
  hit.W = 1;
  const TVector4f local = AbsoluteToLocal(hit);
  const float d2 = local.X * local.X + local.Y * local.Y + local.Z * local.Z;
  // Squared distance from the local centre, bounded by both radii.
  if (d2 < FInnerRadius * FInnerRadius || d2 > FOuterRadius * FOuterRadius) return false;
  if (FSweepAngle < 360) {
    // Degrees from +Y toward +X, as the drawing measures them.
    double a = std::atan2(local.X, local.Y) * 180 / 3.14159265358979323846;
    if (a < 0) a += 360;
    // Whole degrees brought into [0, 360), negative starts included.
    auto wrap = [](double degrees) { return ((static_cast<long long>(std::trunc(degrees)) % 360) + 360) % 360; };
    const long long s = wrap(FStartAngle);
    const long long e = wrap(static_cast<double>(FStartAngle) + FSweepAngle);
    // When the sector crosses 0 the test becomes an either/or. For example, start 300 and sweep
    // 120 give s 300 and e 60, and a = 10 is inside. Both edges are excluded.
    const bool inside = s <= e ? (a > s && a < e) : (a > s || a < e);
    if (!inside) return false;
  }
  if (intersectPoint) *intersectPoint = hit;
  // The normal is the disk's absolute direction, whichever side the ray comes from.
  if (intersectNormal) *intersectNormal = direction;
  return true;
}

void T3DDisk::BuildList(T3DRenderContextInfo&) {
  T3DQuadric quadric;
  PrepareQuadric(quadric);
  // Sweeps beyond ±360 and negative sweeps are handled by PartialDisk.
  quadric.PartialDisk(FInnerRadius, FOuterRadius, FSlices, FLoops, FStartAngle, FSweepAngle);
}

// --- Cylinder base -------------------------------------------------------------------

void T3DCylinderBase::SetBottomRadius(float value) { Store(FBottomRadius, value); }
// Store is used by every cylinder-family setter.
void T3DCylinderBase::SetHeight(float value) { Store(FHeight, value); }
void T3DCylinderBase::SetSlices(int value) { Store(FSlices, value); }
void T3DCylinderBase::SetStacks(int value) { Store(FStacks, value); }
void T3DCylinderBase::SetLoops(int value) {
  // Loop counts below 1 are refused, since the disk drawer draws nothing with no loop.
  if (value >= 1) Store(FLoops, value);
}

// Only the shared cylinder fields are copied here. Each subclass adds its own before calling this.
void T3DCylinderBase::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DCylinderBase*>(source)) {
    FBottomRadius = other->FBottomRadius;
    FSlices = other->FSlices;
    FStacks = other->FStacks;
    FLoops = other->FLoops;
    FHeight = other->FHeight;
  }
  T3DQuadricObject::Assign(source);
}

// --- Cone ------------------------------------------------------------------------------

T3DCone::T3DCone(TComponent* owner) : T3DCylinderBase(owner), FParts{T3DConePart::coSides, T3DConePart::coBottom} {}

void T3DCone::SetParts(T3DConeParts value) { Store(FParts, value); }

void T3DCone::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DCone*>(source)) FParts = other->FParts;
  T3DCylinderBase::Assign(source);
}

// A cone is a cylinder whose top radius is 0.
TVector4f T3DCone::AxisAlignedDimensionsUnscaled() { return SolidDimensions(FBottomRadius, 0, FHeight); }

bool T3DCone::RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector, TVector4f* intersectPoint,
                               TVector4f* intersectNormal) {
  TLocalHits hits(*this, rayStart, rayVector);
  // The cone is centred on its origin, with the base at −half and the apex at +half.
  const double half = 0.5 * FHeight;
  if (FParts.Contient(T3DConePart::coBottom)) hits.Ring(-half, 0, std::fabs(FBottomRadius), -1);
  if (FParts.Contient(T3DConePart::coSides)) hits.Wall(-half, half, std::fabs(FBottomRadius), 0, 1);
  // Cone normals come back unit length.
  return hits.Answer(*this, intersectPoint, intersectNormal, true);
}

void T3DCone::BuildList(T3DRenderContextInfo&) {
  T3DExtensionsAndEntryPoints& g = GL();
  T3DQuadric quadric;
  PrepareQuadric(quadric);
  g.PushMatrix();
  // Turning −90° about X maps the drawer's +Z onto local +Y. Shifting by −half the height centres
  // the solid on the origin.
  g.Rotatef(-90, 1, 0, 0);
  g.Translatef(0, 0, -0.5f * FHeight);
  if (FParts.Contient(T3DConePart::coSides)) quadric.Cylinder(FBottomRadius, 0, FHeight, FSlices, FStacks);
  if (FParts.Contient(T3DConePart::coBottom)) {
    // This comes after the sides because it changes the quadric's orientation. An outside-facing
    // disk at z = 0 would look up into the cone, so the base is flipped to face down.
    ApplyInvertedQuadricOrientation(quadric);
    quadric.Disk(0, FBottomRadius, FSlices, FLoops);
  }
  g.PopMatrix();
}

// --- Cylinder --------------------------------------------------------------------------

T3DCylinder::T3DCylinder(TComponent* owner)
    : T3DCylinderBase(owner), FParts{T3DCylinderPart::cySides, T3DCylinderPart::cyBottom, T3DCylinderPart::cyTop} {}

void T3DCylinder::SetParts(T3DCylinderParts value) { Store(FParts, value); }
void T3DCylinder::SetTopRadius(float value) { Store(FTopRadius, value); }
void T3DCylinder::SetAlignment(T3DCylinderAlignment value) { Store(FAlignment, value); }

void T3DCylinder::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DCylinder*>(source)) {
    FParts = other->FParts;
    FTopRadius = other->FTopRadius;
  }
  T3DCylinderBase::Assign(source);
}

TVector4f T3DCylinder::AxisAlignedDimensionsUnscaled() { return SolidDimensions(FBottomRadius, FTopRadius, FHeight); }

// For example, height 2 gives −2..0 for caTop, 0..2 for caBottom, and −1..1 for any other
// alignment.
void T3DCylinder::Extent(float& bottom, float& top) const {
  switch (FAlignment) {
    case T3DCylinderAlignment::caTop:
      bottom = -FHeight, top = 0;
      break;
    case T3DCylinderAlignment::caBottom:
      bottom = 0, top = FHeight;
      break;
    default:
      bottom = -0.5f * FHeight, top = 0.5f * FHeight;
      break;
  }
}

bool T3DCylinder::RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector,
                                   TVector4f* intersectPoint, TVector4f* intersectNormal) {
  TLocalHits hits(*this, rayStart, rayVector);
  float bottom = 0, top = 0;
  Extent(bottom, top);
  const double rb = std::fabs(FBottomRadius), rt = std::fabs(FTopRadius);
  // Cylinder normals are returned without normalizing.
  if (FParts.Contient(T3DCylinderPart::cyTop)) hits.Ring(top, 0, rt, 1);
  if (FParts.Contient(T3DCylinderPart::cyBottom)) hits.Ring(bottom, 0, rb, -1);
  if (FParts.Contient(T3DCylinderPart::cySides)) hits.Wall(bottom, top, rb, rt, 1);
  return hits.Answer(*this, intersectPoint, intersectNormal, false);
}

void T3DCylinder::BuildList(T3DRenderContextInfo&) {
  T3DExtensionsAndEntryPoints& g = GL();
  T3DQuadric quadric;
  PrepareQuadric(quadric);
  g.PushMatrix();
  g.Rotatef(-90, 1, 0, 0);
  float bottom = 0, top = 0;
  Extent(bottom, top);
  // The drawer's Z is the local +Y after the turn: the solid starts at the
  // bottom height.
  g.Translatef(0, 0, bottom);
  if (FParts.Contient(T3DCylinderPart::cySides))
    quadric.Cylinder(FBottomRadius, FTopRadius, FHeight, FSlices, FStacks);
  if (FParts.Contient(T3DCylinderPart::cyTop)) {
    // The top cap is pushed up by the height and popped, so the bottom disk stays at z = 0. The
    // top is drawn before the inversion for the bottom, so it keeps the outward orientation.
    g.PushMatrix();
    g.Translatef(0, 0, FHeight);
    quadric.Disk(0, FTopRadius, FSlices, FLoops);
    g.PopMatrix();
  }
  if (FParts.Contient(T3DCylinderPart::cyBottom)) {
    ApplyInvertedQuadricOrientation(quadric);
    quadric.Disk(0, FBottomRadius, FSlices, FLoops);
  }
  g.PopMatrix();
}

void T3DCylinder::Align(const TVector4f& startPoint, const TVector4f& endPoint) {
  // The cylinder is placed at the start point. With caCenter it spans ±half its height about its
  // position, so it is lifted by half the height after its Up and height are set from the end
  // point.
  SetAbsolutePosition(startPoint);
  TVector4f v = SubtractVectors4(endPoint, startPoint);
  // W = 0 keeps the difference a direction when it is brought into the parent's frame.
  v.W = 0;
  if (Parent()) v = Parent()->AbsoluteToLocal(v);
  Up().SetVector(v);
  // The height is the length of the start-to-end vector in the parent's frame.
  SetHeight(std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z));
  Lift(0.5f * FHeight);
  SetAlignment(T3DCylinderAlignment::caCenter);
}

void T3DCylinder::Align(T3DBaseSceneObject* startObject, T3DBaseSceneObject* endObject) {
  Align(startObject->AbsolutePosition(), endObject->AbsolutePosition());
}

void T3DCylinder::Align(const TVector3f& startPoint, const TVector3f& endPoint) {
  // Both points get W = 1 so they act as positions.
  Align(TVector4f{startPoint.X, startPoint.Y, startPoint.Z, 1}, TVector4f{endPoint.X, endPoint.Y, endPoint.Z, 1});
}

// --- Annulus ---------------------------------------------------------------------------

T3DAnnulus::T3DAnnulus(TComponent* owner)
    : T3DCylinderBase(owner),
      FParts{T3DAnnulusPart::anInnerSides, T3DAnnulusPart::anOuterSides, T3DAnnulusPart::anBottom,
             T3DAnnulusPart::anTop} {}

void T3DAnnulus::SetParts(T3DAnnulusParts value) { Store(FParts, value); }
void T3DAnnulus::SetBottomInnerRadius(float value) { Store(FBottomInnerRadius, value); }
void T3DAnnulus::SetTopInnerRadius(float value) { Store(FTopInnerRadius, value); }
void T3DAnnulus::SetTopRadius(float value) { Store(FTopRadius, value); }

void T3DAnnulus::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DAnnulus*>(source)) {
    FParts = other->FParts;
    FBottomInnerRadius = other->FBottomInnerRadius;
    FTopInnerRadius = other->FTopInnerRadius;
    FTopRadius = other->FTopRadius;
  }
  T3DCylinderBase::Assign(source);
}

TVector4f T3DAnnulus::AxisAlignedDimensionsUnscaled() { return SolidDimensions(FBottomRadius, FTopRadius, FHeight); }

bool T3DAnnulus::RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector,
                                  TVector4f* intersectPoint, TVector4f* intersectNormal) {
  TLocalHits hits(*this, rayStart, rayVector);
  // The annulus is always centred on its origin; it has no alignment.
  const double half = 0.5 * FHeight;
  const double rb = std::fabs(FBottomRadius), rt = std::fabs(FTopRadius);
  const double ib = std::fabs(FBottomInnerRadius), it = std::fabs(FTopInnerRadius);
  if (FParts.Contient(T3DAnnulusPart::anTop)) hits.Ring(half, it, rt, 1);
  if (FParts.Contient(T3DAnnulusPart::anBottom)) hits.Ring(-half, ib, rb, -1);
  if (FParts.Contient(T3DAnnulusPart::anOuterSides)) hits.Wall(-half, half, rb, rt, 1);
  // The inner wall's normals point toward the axis.
  if (FParts.Contient(T3DAnnulusPart::anInnerSides)) hits.Wall(-half, half, ib, it, -1);
  return hits.Answer(*this, intersectPoint, intersectNormal, false);
}

void T3DAnnulus::BuildList(T3DRenderContextInfo&) {
  T3DExtensionsAndEntryPoints& g = GL();
  T3DQuadric quadric;
  PrepareQuadric(quadric);
  g.PushMatrix();
  g.Rotatef(-90, 1, 0, 0);
  // Centred like the cone, without the cylinder's alignment.
  g.Translatef(0, 0, -0.5f * FHeight);
  if (FParts.Contient(T3DAnnulusPart::anOuterSides))
    quadric.Cylinder(FBottomRadius, FTopRadius, FHeight, FSlices, FStacks);
  if (FParts.Contient(T3DAnnulusPart::anTop)) {
    g.PushMatrix();
    g.Translatef(0, 0, FHeight);
    quadric.Disk(FTopInnerRadius, FTopRadius, FSlices, FLoops);
    g.PopMatrix();
  }
  // A single inversion serves both the bottom and the inner wall, and both are drawn after the
  // outward parts.
  if (FParts.Contient(T3DAnnulusPart::anBottom) || FParts.Contient(T3DAnnulusPart::anInnerSides)) {
    ApplyInvertedQuadricOrientation(quadric);
    if (FParts.Contient(T3DAnnulusPart::anBottom))
      quadric.Disk(FBottomInnerRadius, FBottomRadius, FSlices, FLoops);
    if (FParts.Contient(T3DAnnulusPart::anInnerSides))
      quadric.Cylinder(FBottomInnerRadius, FTopInnerRadius, FHeight, FSlices, FStacks);
  }
  g.PopMatrix();
}

// --- Streaming ---------------------------------------------------------------------

namespace {

// Registration runs during static initialization. The base class has no creator, and the listed
// defaults must match the fields' initial values. Disks default to 2 loops, the cylinder family to
// 1.
[[maybe_unused]] const bool registered = [] {
  using D = T3DDisk;
  RegisterStreamClass({"T3DDisk",
                       "T3DQuadricObject",
                       [] { return new T3DDisk(nullptr); },
                       {SingleProperty<D>("InnerRadius", &D::InnerRadius, &D::SetInnerRadius),
                        SingleProperty<D>("OuterRadius", &D::OuterRadius, &D::SetOuterRadius, 0.5f),
                        IntegerProperty<D>("Slices", &D::Slices, &D::SetSlices, 16),
                        IntegerProperty<D>("Loops", &D::Loops, &D::SetLoops, 2),
                        SingleProperty<D>("StartAngle", &D::StartAngle, &D::SetStartAngle),
                        SingleProperty<D>("SweepAngle", &D::SweepAngle, &D::SetSweepAngle, 360)}});
  using B = T3DCylinderBase;
  RegisterStreamClass({"T3DCylinderBase",
                       "T3DQuadricObject",
                       nullptr,
                       {SingleProperty<B>("BottomRadius", &B::BottomRadius, &B::SetBottomRadius, 0.5f),
                        SingleProperty<B>("Height", &B::Height, &B::SetHeight, 1),
                        IntegerProperty<B>("Slices", &B::Slices, &B::SetSlices, 16),
                        IntegerProperty<B>("Stacks", &B::Stacks, &B::SetStacks, 4),
                        IntegerProperty<B>("Loops", &B::Loops, &B::SetLoops, 1)}});
  using K = T3DCone;
  RegisterStreamClass({"T3DCone",
                       "T3DCylinderBase",
                       [] { return new T3DCone(nullptr); },
                       {SetProperty<K>("Parts", &K::Parts, &K::SetParts, {"coSides", "coBottom"},
                                       T3DConeParts{T3DConePart::coSides, T3DConePart::coBottom})}});
  using Y = T3DCylinder;
  RegisterStreamClass(
      {"T3DCylinder",
       "T3DCylinderBase",
       [] { return new T3DCylinder(nullptr); },
       {SetProperty<Y>("Parts", &Y::Parts, &Y::SetParts, CylinderPartsMembers(),
                       T3DCylinderParts{T3DCylinderPart::cySides, T3DCylinderPart::cyBottom, T3DCylinderPart::cyTop}),
        SingleProperty<Y>("TopRadius", &Y::TopRadius, &Y::SetTopRadius, 0.5f),
        EnumProperty<Y>("Alignment", &Y::Alignment, &Y::SetAlignment, CylinderAlignmentMembers(),
                        T3DCylinderAlignment::caCenter)}});
  using A = T3DAnnulus;
  RegisterStreamClass({"T3DAnnulus",
                       "T3DCylinderBase",
                       [] { return new T3DAnnulus(nullptr); },
                       {SetProperty<A>("Parts", &A::Parts, &A::SetParts,
                                       {"anInnerSides", "anOuterSides", "anBottom", "anTop"},
                                       T3DAnnulusParts{T3DAnnulusPart::anInnerSides, T3DAnnulusPart::anOuterSides,
                                                       T3DAnnulusPart::anBottom, T3DAnnulusPart::anTop}),
                        SingleProperty<A>("BottomInnerRadius", &A::BottomInnerRadius, &A::SetBottomInnerRadius, 0.3f),
                        SingleProperty<A>("TopInnerRadius", &A::TopInnerRadius, &A::SetTopInnerRadius, 0.3f),
                        SingleProperty<A>("TopRadius", &A::TopRadius, &A::SetTopRadius, 0.5f)}});
  // The value only forces the lambda to run.
  return true;
}();

}  // namespace

}  // namespace gl
