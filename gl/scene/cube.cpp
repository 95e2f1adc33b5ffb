/*
 * Implements the box from one table of six faces, which drawing and silhouette both read, so they
 * agree on corners and winding. Setters store a new value and call StructureChanged only when it
 * differs. Ray casts work in local space, test only the faces the ray can enter, and return the
 * first hit ahead of the start. A start-up registration gives the streams the class, with the
 * three sizes written together as one 12-byte CubeSize value.
 */
#include "gl/scene/cube.h"

#include <cmath>
#include <cstring>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/extensions_and_entry_points.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/core/state_cache.h"
#include "gl/core/vector_geometry.h"
#include "gl/scene/published.h"
#include "gl/scene/silhouette.h"

namespace gl {

namespace {

// One face facing out: its part, normal, tangent, binormal, and the four
// corners in emission order, each a sign per half-size then (s, t).  The
// winding is counter-clockwise seen from outside.
struct TCubeFace {
  T3DCubePart part;
  TVector3f normal, tangent, binormal;
  struct {
    float x, y, z, s, t;
  } corners[4];
};

// Rows are in drawing order, and part picks the flag each row is tested against. The tangent
// points where s grows and the binormal where t grows: on the front face s goes from 0 at x −1 to
// 1 at x +1, along (1, 0, 0).
constexpr TCubeFace kFaces[6] = {
    {T3DCubePart::cpFront, {0, 0, 1}, {1, 0, 0}, {0, 1, 0},
     {{1, 1, 1, 1, 1}, {-1, 1, 1, 0, 1}, {-1, -1, 1, 0, 0}, {1, -1, 1, 1, 0}}},
    {T3DCubePart::cpBack, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0},
     {{1, 1, -1, 0, 1}, {1, -1, -1, 0, 0}, {-1, -1, -1, 1, 0}, {-1, 1, -1, 1, 1}}},
    {T3DCubePart::cpLeft, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0},
     {{-1, 1, 1, 1, 1}, {-1, 1, -1, 0, 1}, {-1, -1, -1, 0, 0}, {-1, -1, 1, 1, 0}}},
    {T3DCubePart::cpRight, {1, 0, 0}, {0, 0, -1}, {0, 1, 0},
     {{1, 1, 1, 0, 1}, {1, -1, 1, 0, 0}, {1, -1, -1, 1, 0}, {1, 1, -1, 1, 1}}},
    {T3DCubePart::cpTop, {0, 1, 0}, {1, 0, 0}, {0, 0, -1},
     {{-1, 1, -1, 0, 1}, {-1, 1, 1, 0, 0}, {1, 1, 1, 1, 0}, {1, 1, -1, 1, 1}}},
    {T3DCubePart::cpBottom, {0, -1, 0}, {-1, 0, 0}, {0, 0, 1},
     {{-1, -1, -1, 0, 0}, {1, -1, -1, 1, 0}, {1, -1, 1, 1, 1}, {-1, -1, 1, 0, 1}}},
};

}  // namespace

T3DCube::T3DCube(TComponent* owner) : T3DSceneObject(owner) { ObjectStyle.Inclut(T3DObjectStyle::osDirectDraw); }

void T3DCube::SetSize(int index, float value) {
  // Exact float comparison: an equal value raises no structure change.
  if (value == FCubeSize[index]) return;
  FCubeSize[index] = value;
  StructureChanged();
}

void T3DCube::SetParts(T3DCubeParts value) {
  // Compared as raw bits, so only a different set of faces counts as a change.
  if (value.Bits_() == FParts.Bits_()) return;
  FParts = value;
  StructureChanged();
}

void T3DCube::SetNormalDirection(T3DNormalDirection value) {
  if (value == FNormalDirection) return;
  FNormalDirection = value;
  StructureChanged();
}

void T3DCube::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DCube*>(source)) {
    // Fields are copied directly, not through the setters, so this part raises no structure change
    // of its own.
    FCubeSize = other->FCubeSize;
    FParts = other->FParts;
    FNormalDirection = other->FNormalDirection;
  }
  T3DSceneObject::Assign(source);
}

TVector4f T3DCube::AxisAlignedDimensionsUnscaled() {
  return {FCubeSize[0] * 0.5f, FCubeSize[1] * 0.5f, FCubeSize[2] * 0.5f, 0};
}

bool T3DCube::RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector, TVector4f* intersectPoint,
                               TVector4f* intersectNormal) {
  const TVector4f start = AbsoluteToLocal(rayStart);
  // The direction is kept a vector (W 0) and normalised, so t below is a distance along the ray in
  // local units.
  TVector4f direction = AbsoluteToLocal(TVector4f{rayVector.X, rayVector.Y, rayVector.Z, 0});
  direction.W = 0;
  NormalizeVector4InPlace(direction);
  constexpr float kTolerance = 0.0001f;
  // The planes +X, +Y, +Z, −X, −Y, −Z: the ray enters the face whose
  // outward normal is −p when p · direction > 0.
  for (int k = 0; k < 6; ++k) {
    const int axis = k % 3;
    const float sign = k < 3 ? 1.0f : -1.0f;
    const float pd = sign * direction[axis];
    // A ray moving toward +axis (k below 3) can only enter through the −axis face, and the reverse
    // for k 3 to 5. Faces it runs parallel to or away from are skipped, which also keeps pd from
    // being zero below.
    if (pd <= 0) continue;
    // Solves start + t·direction = the entered face. With width 2, start (−5, 0, 0) and direction
    // (1, 0, 0), k 0 gives t = −(−5 + 1) / 1 = 4, point (−1, 0, 0) and outward normal (−1, 0, 0).
    const float t = -(sign * start[axis] + FCubeSize[axis] * 0.5f) / pd;
    const TVector4f point{start.X + direction.X * t, start.Y + direction.Y * t, start.Z + direction.Z * t, 1};
    bool inside = true;
    // The tolerance lets points on an edge, rounded slightly past the face, still count.
    for (int i = 0; i < 3 && inside; ++i) inside = std::fabs(point[i]) <= FCubeSize[i] * 0.5f + kTolerance;
    if (!inside) continue;
    const float ahead = (point.X - start.X) * direction.X + (point.Y - start.Y) * direction.Y +
                        (point.Z - start.Z) * direction.Z;
    // An entry behind the start, as for a ray starting inside the box, is not a hit.
    if (ahead <= 0) continue;
    if (intersectPoint) {
      *intersectPoint = LocalToAbsolute(point);
      intersectPoint->W = 1;
    }
    if (intersectNormal) {
      TVector4f normal{0, 0, 0, 0};
      normal[axis] = -sign;
      *intersectNormal = LocalToAbsolute(normal);
      intersectNormal->W = 0;
    }
    return true;
  }
  return false;
}

void T3DCube::BuildList(T3DRenderContextInfo& rci) {
  T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
  T3DMultitextureCoordinator* xgl = ContexteGlCore().vCurrentXGL;
  // These stay −1 without shader objects, a state cache or a bound program. The lookups happen
  // before Begin, where OpenGL accepts them.
  GLint tangent = -1, binormal = -1;
  if (g.ARB_shader_objects && rci.GLStates) {
    const GLuint program = rci.GLStates->CurrentProgram();
    if (program != 0) {
      tangent = g.GetAttribLocation(program, "Tangent");
      binormal = g.GetAttribLocation(program, "Binormal");
    }
  }
  const float h[3] = {FCubeSize[0] * 0.5f, FCubeSize[1] * 0.5f, FCubeSize[2] * 0.5f};
  const bool inside = FNormalDirection == T3DNormalDirection::ndInside;
  const float nd = inside ? -1.0f : 1.0f;
  // Turned by the direction, without negative zeros.
  auto send = [nd](auto call, const TVector3f& v) { call(v.X * nd + 0.0f, v.Y * nd + 0.0f, v.Z * nd + 0.0f); };
  // One GL_QUADS for all faces: every four vertices make a quad, and the normal and attribute
  // calls between them are allowed inside Begin/End.
  g.Begin(GL_QUADS);
  for (const TCubeFace& face : kFaces) {
    if (!FParts.Contient(face.part)) continue;
    // Set once per face, since all four corners take the current normal and attributes.
    send([&](float x, float y, float z) { g.Normal3f(x, y, z); }, face.normal);
    if (tangent >= 0) send([&](float x, float y, float z) { g.VertexAttrib3f(GLuint(tangent), x, y, z); }, face.tangent);
    if (binormal >= 0)
      send([&](float x, float y, float z) { g.VertexAttrib3f(GLuint(binormal), x, y, z); }, face.binormal);
    for (int slot = 0; slot < 4; ++slot) {
      // Facing in, corners 2 and 4 change places; the texture coordinates
      // stay with their slots.
      const int corner = inside && slot % 2 == 1 ? 4 - slot : slot;
      const auto& p = face.corners[corner];
      const auto& st = face.corners[slot];
      // Goes through the coordinator when there is one, so every mapped unit receives the
      // coordinate. It must come before the vertex that takes it.
      if (xgl)
        xgl->TexCoord2f(st.s, st.t);
      else
        g.TexCoord2f(st.s, st.t);
      g.Vertex3f(p.x * h[0], p.y * h[1], p.z * h[2]);
    }
  }
  g.End();
}

std::unique_ptr<T3DSilhouette> T3DCube::GenerateSilhouette(const T3DSilhouetteParameters& params) {
  const float hx = 0.5f * FCubeSize[0], hy = 0.5f * FCubeSize[1], hz = 0.5f * FCubeSize[2];
  T3DConnectivity connectivity;
  for (const TCubeFace& face : kFaces) {
    if (!FParts.Contient(face.part)) continue;
    int corner[4];
    for (int k = 0; k < 4; ++k) {
      const auto& c = face.corners[k];
      corner[k] = connectivity.AddVertex({c.x * hx, c.y * hy, c.z * hz});
    }
    // Each quad is split along corners 0 and 2 into two triangles with the table's outward
    // winding, whatever NormalDirection is.
    connectivity.AddIndexedTriangle(corner[0], corner[1], corner[2]);
    connectivity.AddIndexedTriangle(corner[2], corner[3], corner[0]);
  }
  return connectivity.CreateSilhouette(params);
}

// --- Streaming ---------------------------------------------------------------------

namespace {

// Runs at static initialisation, before main, adding the class to the scene streams' table.
[[maybe_unused]] const bool registered = [] {
  using C = T3DCube;
  auto sizeData = [](float w, float h, float d) {
    float sizes[3] = {w, h, d};
    std::string data(12, '\0');
    std::memcpy(data.data(), sizes, 12);
    return data;
  };
  // The three single sizes are registered srNever, so only CubeSize carries them in streams, and
  // only when it differs from three 1s.
  RegisterStreamClass(
      {"T3DCube",
       "T3DSceneObject",
       [] { return new T3DCube(nullptr); },
       {SingleProperty<C>("CubeWidth", &C::CubeWidth, &C::SetCubeWidth, 1, TStoreRule::srNever),
        SingleProperty<C>("CubeHeight", &C::CubeHeight, &C::SetCubeHeight, 1, TStoreRule::srNever),
        SingleProperty<C>("CubeDepth", &C::CubeDepth, &C::SetCubeDepth, 1, TStoreRule::srNever),
        EnumProperty<C>("NormalDirection", &C::NormalDirection, &C::SetNormalDirection, {"ndInside", "ndOutside"},
                        T3DNormalDirection::ndOutside),
        SetProperty<C>("Parts", &C::Parts, &C::SetParts, {"cpTop", "cpBottom", "cpFront", "cpBack", "cpLeft", "cpRight"},
                       AllCubeParts),
        // Width, height and depth as three singles, written when one of
        // them is not 1.
        BinaryProperty<C>(
            "CubeSize", [sizeData](C& o) { return sizeData(o.CubeWidth(), o.CubeHeight(), o.CubeDepth()); },
            [](C& o, std::string_view data) {
              // The 12 bytes are read as three floats in width, height, depth order. Each setter
              // raises its own structure change when its value differs.
              float sizes[3];
              std::memcpy(sizes, data.data(), 12);
              o.SetCubeWidth(sizes[0]);
              o.SetCubeHeight(sizes[1]);
              o.SetCubeDepth(sizes[2]);
            },
            12, TStoreRule::srWhenNotDefault, sizeData(1, 1, 1))}});
  return true;
}();

}  // namespace

}  // namespace gl
