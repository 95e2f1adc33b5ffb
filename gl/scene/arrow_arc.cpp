#include "gl/scene/arrow_arc.h"

#include <cmath>
#include <numbers>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/vector_geometry.h"
#include "gl/scene/published.h"

namespace gl {

namespace {

constexpr double DegToRad = std::numbers::pi / 180;
constexpr TVector3f ZAxis{0, 0, 1};

// The unit direction from the arc's centre toward angle theta (radians).
TVector3f Radial(double theta) { return {static_cast<float>(std::cos(theta)), static_cast<float>(-std::sin(theta)), 0}; }

// The point at ring angle theta and tube angle psi on a tube of radius rho
// about the circle of radius arc.
TVector3f TubePoint(double arc, double theta, double psi, double rho) {
  const double w = arc + rho * std::cos(psi);
  return {static_cast<float>(w * std::cos(theta)), static_cast<float>(-w * std::sin(theta)),
          static_cast<float>(rho * std::sin(psi))};
}

}  // namespace

T3DArrowArc::T3DArrowArc(TComponent* owner)
    : T3DArrowHeads(owner), FParts{T3DArrowArcPart::aaArc, T3DArrowArcPart::aaTopArrow} {
  FStacks = 16;
}

void T3DArrowArc::SetArcRadius(float value) { Store(fArcRadius, value); }
void T3DArrowArc::SetStartAngle(float value) { Store(FStartAngle, value); }
void T3DArrowArc::SetStopAngle(float value) { Store(FStopAngle, value); }
void T3DArrowArc::SetParts(T3DArrowArcParts value) { Store(FParts, value); }

void T3DArrowArc::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DArrowArc*>(source)) {
    fArcRadius = other->fArcRadius;
    FStartAngle = other->FStartAngle;
    FStopAngle = other->FStopAngle;
    FParts = other->FParts;
    AssignHeads(*other);
    FMesh.rows.clear();
  }
  T3DCylinderBase::Assign(source);
}

void T3DArrowArc::StructureChanged() {
  if (FMesh.bottomRadius != FBottomRadius || FMesh.slices != FSlices || FMesh.stacks != FStacks) FMesh.rows.clear();
  T3DCylinderBase::StructureChanged();
}

void T3DArrowArc::HeadAngles(float& gb, float& gt) const {
  gb = gt = 0;
  const float share = HeadOverlap();
  if (share == 0) return;
  // The angle the head's length covers seen from the arc's centre (a
  // quarter turn on an arc of no radius).
  auto angle = [&](float height) {
    return fArcRadius != 0 ? static_cast<float>(std::atan(height * share / fArcRadius) / DegToRad) : 90.0f;
  };
  if (FParts.Contient(T3DArrowArcPart::aaBottomArrow)) gb = angle(fBottomArrowHeadHeight);
  if (FParts.Contient(T3DArrowArcPart::aaTopArrow)) gt = angle(fTopArrowHeadHeight);
}

void T3DArrowArc::BuildMesh() {
  const double A = fArcRadius;
  const int slices = FSlices, stacks = FStacks;
  float gb, gt;
  HeadAngles(gb, gt);
  const double sideStep = 2 * std::numbers::pi / slices;
  auto psiOf = [&](int j) { return (slices + 1.0 - j) * sideStep; };
  auto texOf = [&](int j) { return static_cast<float>(j) / slices; };
  FMesh.rows.clear();
  FMesh.bottomRadius = FBottomRadius;
  FMesh.slices = slices;
  FMesh.stacks = stacks;

  if (FParts.Contient(T3DArrowArcPart::aaArc)) {
    const double first = (FStartAngle + gb) * DegToRad;
    const double step = ((FStopAngle - gt) - (FStartAngle + gb)) / 360.0 * 2 * std::numbers::pi / stacks;
    for (int i = 0; i <= stacks; ++i) {
      const double theta = first + (stacks - i) * step;
      const double rho = FTopRadius + (FBottomRadius - FTopRadius) * static_cast<double>(i) / stacks;
      const double ct = std::cos(theta), st = std::sin(theta);
      std::vector<T3DVertexRec>& row = FMesh.rows.emplace_back(slices + 1);
      for (int j = 0; j <= slices; ++j) {
        const double psi = psiOf(j), cp = std::cos(psi), sp = std::sin(psi);
        T3DVertexRec& v = row[j];
        v.Position = TubePoint(A, theta, psi, rho);
        v.Normal = {static_cast<float>(ct * cp), static_cast<float>(-st * cp), static_cast<float>(sp)};
        v.Tangent = CrossProduct3(ZAxis, NormalizedCopy3({v.Position.X, v.Position.Y, 0}));
        v.Binormal = CrossProduct3(v.Normal, v.Tangent);
        v.TexCoord = {static_cast<float>(i) / stacks, texOf(j)};
      }
    }
  }

  // One end: with a head, its disk, cone base and tip rows; without, the
  // ring closing the shaft.  `towardTip` is +1 when the tip lies against
  // the arc's direction (the start end), −1 along it (the stop end).
  auto end = [&](double degrees, bool head, float headHeight, float headRadius, float shaftRadius, float towardTip) {
    const double theta = degrees * DegToRad;
    const TVector3f radial = Radial(theta);
    // Along the arc toward the end (start: +1), the direction its disk faces.
    const TVector3f outward = ScaledCopy3(CrossProduct3(ZAxis, radial), towardTip);
    auto ring = [&](float rho, float s) {
      std::vector<T3DVertexRec> row(slices + 1);
      for (int j = 0; j <= slices; ++j) {
        T3DVertexRec& v = row[j];
        v.Position = TubePoint(A, theta, psiOf(j), rho);
        v.Tangent = radial;
        v.TexCoord = {s, texOf(j)};
      }
      return row;
    };
    if (!head) {
      std::vector<T3DVertexRec> row = ring(shaftRadius, towardTip > 0 ? 0.0f : 1.0f);
      for (T3DVertexRec& v : row) {
        v.Normal = outward;
        v.Binormal = {0, 0, towardTip};
      }
      FMesh.rows.push_back(std::move(row));
      return;
    }
    const TVector3f centre = ScaledCopy3(radial, static_cast<float>(A));
    const TVector3f tip = AddVectors3(centre, ScaledCopy3(outward, headHeight));
    // The disk faces the shaft.
    std::vector<T3DVertexRec> disk = ring(headRadius, towardTip > 0 ? 1.0f : 0.0f);
    for (T3DVertexRec& v : disk) {
      v.Normal = NegatedCopy3(outward);
      v.Binormal = ZAxis;
    }
    std::vector<T3DVertexRec> base = ring(headRadius, towardTip > 0 ? 0.0f : 1.0f);
    std::vector<T3DVertexRec> tips = base;
    for (int j = 0; j <= slices; ++j) {
      const double psi = psiOf(j), ct = std::cos(theta), st = std::sin(theta);
      const TVector3f binormal{static_cast<float>(-std::sin(psi) * ct), static_cast<float>(std::sin(psi) * st),
                               static_cast<float>(std::cos(psi))};
      const TVector3f along = SubtractVectors3(base[j].Position, tip);
      const TVector3f tangent = NormalizedCopy3(towardTip > 0 ? along : NegatedCopy3(along));
      for (T3DVertexRec* v : {&base[j], &tips[j]}) {
        v->Binormal = binormal;
        v->Tangent = tangent;
        v->Normal = CrossProduct3(binormal, tangent);
      }
      tips[j].Position = tip;
      tips[j].TexCoord.X = towardTip > 0 ? 1.0f : 0.0f;
    }
    FMesh.rows.push_back(std::move(disk));
    FMesh.rows.push_back(std::move(base));
    FMesh.rows.push_back(std::move(tips));
  };
  end(FStartAngle + gb, FParts.Contient(T3DArrowArcPart::aaBottomArrow), fBottomArrowHeadHeight,
      fBottomArrowHeadRadius, FBottomRadius, 1);
  end(FStopAngle - gt, FParts.Contient(T3DArrowArcPart::aaTopArrow), fTopArrowHeadHeight, fTopArrowHeadRadius,
      FTopRadius, -1);
}

void T3DArrowArc::BuildList(T3DRenderContextInfo& rci) {
  if (FSlices < 1 || FStacks < 1) return;
  if (FMesh.bottomRadius != FBottomRadius || FMesh.slices != FSlices || FMesh.stacks != FStacks) FMesh.rows.clear();
  if (FMesh.rows.empty()) BuildMesh();
  T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
  const T3DVertexRecSender send(rci);
  const auto& rows = FMesh.rows;
  size_t next = 0;
  if (FParts.Contient(T3DArrowArcPart::aaArc)) {
    SendTubeTriangles(rows, FStacks, FSlices, send);
    next = static_cast<size_t>(FStacks) + 1;
  }
  float gb, gt;
  HeadAngles(gb, gt);
  // The fan's centre: on the arc at the ring's angle, oriented as the
  // ring's first vertex.
  auto centreOf = [&](const std::vector<T3DVertexRec>& ring, double degrees, TVector2f tex) {
    T3DVertexRec c = ring[0];
    c.Position = ScaledCopy3(Radial(degrees * DegToRad), fArcRadius);
    c.TexCoord = tex;
    return c;
  };
  // The cone between a base and a tip row, j from the last slice down.
  auto cone = [&](const std::vector<T3DVertexRec>& first, const std::vector<T3DVertexRec>& second) {
    g.Begin(GL_TRIANGLES);
    for (int j = FSlices - 1; j >= 0; --j) {
      send(first[j]);
      send(first[j + 1]);
      send(second[j]);
      send(second[j + 1]);
      send(second[j]);
      send(first[j + 1]);
    }
    g.End();
  };

  if (FParts.Contient(T3DArrowArcPart::aaBottomArrow)) {
    // The head's disk faces the shaft: its ring walked backwards so that
    // the fan winds counter-clockwise on the side its normal points to.
    const auto& disk = rows[next];
    g.Begin(GL_TRIANGLE_FAN);
    send(centreOf(disk, FStartAngle + gb, {0, 0}));
    for (auto v = disk.rbegin(); v != disk.rend(); ++v) send(*v);
    g.End();
    cone(rows[next + 1], rows[next + 2]);
    next += 3;
  } else {
    const auto& ring = rows[next++];
    g.Begin(GL_TRIANGLE_FAN);
    send(centreOf(ring, FStartAngle, {1, 1}));
    for (const T3DVertexRec& v : ring) send(v);
    g.End();
  }

  if (FParts.Contient(T3DArrowArcPart::aaTopArrow)) {
    const auto& disk = rows[next];
    g.Begin(GL_TRIANGLE_FAN);
    send(centreOf(disk, FStopAngle - gt, {1, 1}));
    for (const T3DVertexRec& v : disk) send(v);
    g.End();
    cone(rows[next + 2], rows[next + 1]);
  } else {
    const auto& ring = rows[next];
    g.Begin(GL_TRIANGLE_FAN);
    send(centreOf(ring, FStopAngle, {0, 0}));
    for (auto v = ring.rbegin(); v != ring.rend(); ++v) send(*v);
    g.End();
  }
}

// --- Streaming ---------------------------------------------------------------------

namespace {

// The inherited BottomRadius, Slices and Stacks stream through the cylinder
// base's table; Stacks (16 here) is written because it is not 4.
[[maybe_unused]] const bool registered = [] {
  using C = T3DArrowArc;
  std::vector<TPublishedProperty> properties{
      SingleProperty<C>("ArcRadius", &C::ArcRadius, &C::SetArcRadius, 0.5f),
      SingleProperty<C>("StartAngle", &C::StartAngle, &C::SetStartAngle),
      SingleProperty<C>("StopAngle", &C::StopAngle, &C::SetStopAngle, 360),
      SetProperty<C>("Parts", &C::Parts, &C::SetParts, {"aaArc", "aaTopArrow", "aaBottomArrow"},
                     T3DArrowArcParts{T3DArrowArcPart::aaArc, T3DArrowArcPart::aaTopArrow})};
  for (TPublishedProperty& p : ArrowHeadProperties()) properties.push_back(std::move(p));
  RegisterStreamClass({"T3DArrowArc", "T3DCylinderBase", [] { return new T3DArrowArc(nullptr); }, std::move(properties)});
  return true;
}();

}  // namespace

}  // namespace gl
