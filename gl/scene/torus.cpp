/*
 * Builds and draws a torus swept about the local Z axis, optionally cut to an arc and closed by
 * flat end disks. Every setter goes through Store, which empties the cached mesh and signals a
 * structure change. The next BuildList therefore rebuilds the mesh with BuildMesh, then streams
 * the rows through a T3DVertexRecSender: the tube rows as triangles and the disk rims as fans. Ray
 * casts ignore the mesh and solve the full torus analytically in local space. The stream table at
 * the end registers the published properties with their defaults.
 */
#include "gl/scene/torus.h"

#include <cmath>
#include <numbers>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/polynomials.h"
#include "gl/core/state_cache.h"
#include "gl/core/vector_geometry.h"
#include "gl/scene/quadric_object.h"
#include "gl/scene/published.h"

namespace gl {

namespace {

constexpr double DegToRad = std::numbers::pi / 180;

// Right-handed cross product; Cross(Z, radial) gives the direction around the Z axis used as the
// ring tangent.
TVector3f Cross(const TVector3f& a, const TVector3f& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

TVector3f Negated(const TVector3f& v) { return {-v.X, -v.Y, -v.Z}; }

}  // namespace

// All three parts are on from construction, while the stream declares the sides alone as the
// default for Parts.
T3DTorus::T3DTorus(TComponent* owner)
    : T3DSceneObject(owner), FParts{T3DTorusPart::toSides, T3DTorusPart::toStartDisk, T3DTorusPart::toStopDisk} {}

void T3DTorus::SetMajorRadius(float value) { Store(FMajorRadius, value); }
void T3DTorus::SetMinorRadius(float value) { Store(FMinorRadius, value); }
// The value is clamped before Store compares it, so setting 0 or 1 on a torus already at 2 rings
// changes nothing and keeps the mesh.
void T3DTorus::SetRings(uint32_t value) { Store(FRings, value < 2 ? 2u : value); }
void T3DTorus::SetSides(uint32_t value) { Store(FSides, value < 3 ? 3u : value); }
void T3DTorus::SetStartAngle(float value) { Store(FStartAngle, value); }
void T3DTorus::SetStopAngle(float value) { Store(FStopAngle, value); }
void T3DTorus::SetParts(T3DTorusParts value) { Store(FParts, value); }

// Half-extents: the outer radius in X and Y and the tube radius in Z, so R = 0.4 and r = 0.1 give
// (0.5, 0.5, 0.1); the angles and parts play no part.
TVector4f T3DTorus::AxisAlignedDimensionsUnscaled() {
  const float r = std::fabs(FMajorRadius) + std::fabs(FMinorRadius);
  return {r, r, std::fabs(FMinorRadius), 0};
}

bool T3DTorus::RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector, TVector4f* intersectPoint,
                                TVector4f* intersectNormal) {
  const TVector4f s = AbsoluteToLocal(rayStart);
  TVector4f d = AbsoluteToLocal(rayVector);
  // The direction is made unit length so the quartic's leading coefficient is 1 and each root t is
  // a distance along the local ray.
  NormalizeVector4InPlace(d);
  const double R2 = double(FMajorRadius) * FMajorRadius, r2 = double(FMinorRadius) * FMinorRadius;
  const double sx = s.X, sy = s.Y, sz = s.Z, dx = d.X, dy = d.Y, dz = d.Z;
  // Substituting p = s + t·d into (|p|² − R² − r²)² = 4R²(r² − z²) and expanding with |d| = 1
  // gives the coefficients below, lowest power first, with k = |s|² − R² − r² and b = s·d.
  const double k = sx * sx + sy * sy + sz * sz - (R2 + r2);
  const double b = sx * dx + sy * dy + sz * dz;
  const double c[5] = {k * k - 4 * R2 * (r2 - sz * sz), 4 * k * b + 8 * R2 * sz * dz,
                       4 * b * b + 2 * k + 4 * R2 * dz * dz, 4 * b, 1};
  bool found = false;
  // Roots at or behind the start, and roots at or beyond 1e20, count as no hit.
  double t = 1e20;
  for (double root : QuarticRoots(c)) {
    if (root > 0 && root < t) {
      t = root;
      found = true;
    }
  }
  if (!found) return false;
  const TVector4f p{static_cast<float>(sx + t * dx), static_cast<float>(sy + t * dy),
                    static_cast<float>(sz + t * dz), 1};
  if (intersectPoint) *intersectPoint = LocalToAbsolute(p);
  // For a hit at local (0.5, 0, 0) with R = 0.4, scale is 0.8 and the normal is (0.1, 0, 0); the
  // small addend keeps a hit on the Z axis from dividing by zero.
  if (intersectNormal) {
    // The nearest point of the tube's centre circle lies over the hit point
    // at the major radius.
    const float scale = FMajorRadius / (std::sqrt(p.X * p.X + p.Y * p.Y) + 0.000001f);
    *intersectNormal = LocalToAbsolute(TVector4f{p.X - p.X * scale, p.Y - p.Y * scale, p.Z, 0});
  }
  return true;
}

void T3DTorus::BuildMesh() {
  const double R = FMajorRadius, r = FMinorRadius;
  const uint32_t rings = FRings, sides = FSides;
  const double start = FStartAngle * DegToRad, stop = FStopAngle * DegToRad;
  // The angles are in degrees; the span is turned to radians and split into rings steps, so 0 to
  // 360 with 25 rings gives 2π/25 per ring.
  const double ringStep = (FStopAngle - FStartAngle) / 360.0 * 2 * std::numbers::pi / rings;
  const double sideStep = 2 * std::numbers::pi / sides;
  const bool ringRows = FParts.Contient(T3DTorusPart::toSides);
  FMesh.rows.clear();

  if (ringRows) {
    for (uint32_t i = 0; i <= rings; ++i) {
      // Row 0 sits at the stop angle and row rings at the start angle, the order BuildList and the
      // disk rims rely on.
      const double theta = start + (rings - i) * ringStep;
      const double ct = std::cos(theta), st = std::sin(theta);
      std::vector<T3DVertexRec>& row = FMesh.rows.emplace_back(sides + 1);
      for (uint32_t j = 0; j <= sides; ++j) {
        // psi runs from (sides + 1)·step at j = 0 down to step at j = sides, exactly 2π apart, so
        // the first and last vertices share position and normal but get texture coordinates 0 and
        // 1.
        const double psi = (sides + 1.0 - j) * sideStep;
        const double cp = std::cos(psi), sp = std::sin(psi);
        T3DVertexRec& v = row[j];
        const double w = R + r * cp;
        // Y is negated, so a growing theta moves clockwise when seen from +Z.
        v.Position = {static_cast<float>(w * ct), static_cast<float>(-w * st), static_cast<float>(r * sp)};
        v.Normal = {static_cast<float>(ct * cp), static_cast<float>(-st * cp), static_cast<float>(sp)};
        TVector3f radial{v.Position.X, v.Position.Y, 0};
        const float length = std::sqrt(radial.X * radial.X + radial.Y * radial.Y);
        // A vertex on the Z axis (R + r·cos psi = 0) keeps a zero radial, and so a zero tangent
        // and binormal.
        if (length > 0) radial = {radial.X / length, radial.Y / length, 0};
        // Z × (a, b, 0) = (−b, a, 0); because of the negated Y this points toward smaller theta.
        v.Tangent = Cross({0, 0, 1}, radial);
        v.Binormal = Cross(v.Normal, v.Tangent);
        v.TexCoord = {static_cast<float>(i) / rings, static_cast<float>(j) / sides};
      }
    }
  }

  // An end disk's rim: the ring row at its angle when there is one (read
  // before the rim's row is added), the same circle otherwise; facing +1
  // turns the normal along the ring's tangent, −1 against it.
  auto disk = [&](double theta, const std::vector<T3DVertexRec>* ringRow, float facing, float s,
                  T3DVertexRec& centre) {
    const double ct = std::cos(theta), st = std::sin(theta);
    std::vector<T3DVertexRec> row(sides + 1);
    for (uint32_t j = 0; j <= sides; ++j) {
      T3DVertexRec& v = row[j];
      TVector3f tangent;
      // With a ring row, the stored Tangent is the unnormalised horizontal position; without one,
      // it is the unit radial.
      if (ringRow) {
        v.Position = (*ringRow)[j].Position;
        tangent = (*ringRow)[j].Tangent;
        v.Tangent = {v.Position.X, v.Position.Y, 0};
      } else {
        const double psi = (sides + 1.0 - j) * sideStep;
        const double w = R + r * std::cos(psi);
        v.Position = {static_cast<float>(w * ct), static_cast<float>(-w * st), static_cast<float>(r * std::sin(psi))};
        const TVector3f radial{static_cast<float>(ct), static_cast<float>(-st), 0};
        tangent = Cross({0, 0, 1}, radial);
        v.Tangent = radial;
      }
      // With StopAngle above StartAngle, +1 at the start and −1 at the stop both turn the normal
      // away from the arc, because the ring tangent points toward smaller angles.
      v.Normal = facing > 0 ? tangent : Negated(tangent);
      v.Binormal = {0, 0, facing};
      v.TexCoord = {s, static_cast<float>(j) / sides};
    }
    // The centre takes the first rim vertex's normal, tangent and binormal, then moves onto the
    // tube's centre circle.
    centre = row[0];
    centre.Position = {static_cast<float>(R * ct), static_cast<float>(-R * st), 0};
    // The row is pushed only after the loop, since a push can reallocate rows and leave ringRow
    // dangling.
    FMesh.rows.push_back(std::move(row));
  };
  if (FParts.Contient(T3DTorusPart::toStartDisk)) {
    // rows[rings] is the start-angle ring row.
    disk(start, ringRows ? &FMesh.rows[rings] : nullptr, 1, 0, FMesh.startCentre);
    FMesh.startCentre.TexCoord = {1, 1};
  }
  if (FParts.Contient(T3DTorusPart::toStopDisk)) {
    // The first ring row lies at the stop angle (read before the disk's row
    // is added).
    disk(stop, ringRows ? &FMesh.rows[0] : nullptr, -1, 1, FMesh.stopCentre);
    FMesh.stopCentre.TexCoord = {0, 0};
  }
}

// Both locations stay −1 without shader objects, without a state cache or when program 0 is
// current; GetAttribLocation also gives −1 for an attribute the program lacks, and operator()
// skips any attribute at −1.
T3DVertexRecSender::T3DVertexRecSender(T3DRenderContextInfo& rci) : g_(*ContexteGlCore().vCurrentGL) {
  if (g_.ARB_shader_objects && rci.GLStates) {
    if (const GLuint program = rci.GLStates->CurrentProgram(); program != 0) {
      tangentLocation_ = g_.GetAttribLocation(program, "Tangent");
      binormalLocation_ = g_.GetAttribLocation(program, "Binormal");
    }
  }
}

void T3DVertexRecSender::operator()(const T3DVertexRec& v) const {
  RoutedTexCoord2f(v.TexCoord.X, v.TexCoord.Y);
  g_.Normal3fv(&v.Normal.X);
  if (tangentLocation_ >= 0) g_.VertexAttrib3fv(tangentLocation_, &v.Tangent.X);
  if (binormalLocation_ >= 0) g_.VertexAttrib3fv(binormalLocation_, &v.Binormal.X);
  // The position goes last because glVertex emits a vertex with whatever attributes are current at
  // that moment.
  g_.Vertex3fv(&v.Position.X);
}

// rows must hold at least bands + 1 rows of sides + 1 vertices each; 25 rings and 15 sides give
// 750 triangles.
void SendTubeTriangles(const std::vector<std::vector<T3DVertexRec>>& rows, int bands, int sides,
                       const T3DVertexRecSender& send) {
  T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
  g.Begin(GL_TRIANGLES);
  for (int i = bands - 1; i >= 0; --i) {
    for (int j = sides - 1; j >= 0; --j) {
      send(rows[i][j]);
      send(rows[i][j + 1]);
      send(rows[i + 1][j]);
      send(rows[i + 1][j + 1]);
      send(rows[i + 1][j]);
      send(rows[i][j + 1]);
    }
  }
  g.End();
}

void T3DTorus::BuildList(T3DRenderContextInfo& rci) {
  T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
  // Any setter empties the mesh, so a changed torus is rebuilt here before the list is recorded.
  if (FMesh.rows.empty()) BuildMesh();

  const T3DVertexRecSender send(rci);

  size_t next = 0;
  if (FParts.Contient(T3DTorusPart::toSides)) {
    SendTubeTriangles(FMesh.rows, static_cast<int>(FRings), static_cast<int>(FSides), send);
    // The disk rims follow the rings + 1 tube rows; without the sides they start at row 0.
    next = FRings + 1;
  }
  if (FParts.Contient(T3DTorusPart::toStartDisk)) {
    const std::vector<T3DVertexRec>& row = FMesh.rows[next++];
    g.Begin(GL_TRIANGLE_FAN);
    send(FMesh.startCentre);
    for (const T3DVertexRec& v : row) send(v);
    g.End();
  }
  if (FParts.Contient(T3DTorusPart::toStopDisk)) {
    const std::vector<T3DVertexRec>& row = FMesh.rows[next];
    g.Begin(GL_TRIANGLE_FAN);
    send(FMesh.stopCentre);
    // The stop rim is walked backwards, so its fan winds opposite to the start disk's, just as its
    // normals face the other way.
    for (auto v = row.rbegin(); v != row.rend(); ++v) send(*v);
    g.End();
  }
}

// --- Streaming ---------------------------------------------------------------------

namespace {

[[maybe_unused]] const bool registered = [] {
  using C = T3DTorus;
  // The trailing values are the declared defaults and match the fields' initial values; StartAngle
  // declares none.
  RegisterStreamClass(
      {"T3DTorus",
       "T3DSceneObject",
       [] { return new T3DTorus(nullptr); },
       {SingleProperty<C>("MajorRadius", &C::MajorRadius, &C::SetMajorRadius, 0.4f),
        SingleProperty<C>("MinorRadius", &C::MinorRadius, &C::SetMinorRadius, 0.1f),
        IntegerProperty<C>(
            "Rings", &C::Rings, [](C& o, int32_t v) { o.SetRings(static_cast<uint32_t>(v)); }, 25),
        IntegerProperty<C>(
            "Sides", &C::Sides, [](C& o, int32_t v) { o.SetSides(static_cast<uint32_t>(v)); }, 15),
        SingleProperty<C>("StartAngle", &C::StartAngle, &C::SetStartAngle),
        SingleProperty<C>("StopAngle", &C::StopAngle, &C::SetStopAngle, 360),
        // The declared default is the sides alone, so the initial three
        // parts are written.
        SetProperty<C>("Parts", &C::Parts, &C::SetParts, {"toSides", "toStartDisk", "toStopDisk"},
                       T3DTorusParts{T3DTorusPart::toSides})}});
  return true;
}();

}  // namespace

}  // namespace gl
