/*
 * Implements the plane: a rectangle centred on its local origin, Width by Height in the XY plane.
 * Every setter, SetStyle and Assign clear the cached grid FMesh and raise StructureChanged, so the
 * next BuildList rebuilds the grid from the current values. BuildList sends one normal, tangent
 * and binormal attributes when a shader program uses them, then either two triangles or the tiled
 * grid in immediate mode. Ray casting, the silhouette, screen rectangles and point distance all
 * derive from the half-width and half-height, mapped through the object's local and absolute
 * conversions. A registration at static initialisation makes the class and its properties known to
 * streaming.
 */
#include "gl/scene/plane.h"

#include <algorithm>
#include <cmath>

#include "foundation/arrondi.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/extensions_and_entry_points.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/core/state_cache.h"
#include "gl/scene/scene_buffer.h"
#include "gl/scene/silhouette.h"
#include "gl/scene/published.h"

namespace gl {

T3DPlane::T3DPlane(TComponent* owner) : T3DSceneObject(owner) { ObjectStyle.Inclut(T3DObjectStyle::osDirectDraw); }

T3DPlane::~T3DPlane() = default;

void T3DPlane::SetStyle(T3DPlaneStyles value) {
  // Comparing the raw bits makes an identical set a no-op: the grid is kept and no structure
  // change is raised.
  if (value.Bits_() == FStyle.Bits_()) return;
  FStyle = value;
  // The style picks the texture coordinates baked into grid points, so a kept grid would carry the
  // old ones.
  FMesh.clear();
  StructureChanged();
}

void T3DPlane::Assign(const TPersistent* source) {
  // A source that is not a plane skips the plane fields, but the object's copy below still runs.
  if (const auto* other = dynamic_cast<const T3DPlane*>(source)) {
    FWidth = other->FWidth;
    FHeight = other->FHeight;
    FXOffset = other->FXOffset;
    FYOffset = other->FYOffset;
    FXScope = other->FXScope;
    FYScope = other->FYScope;
    FXTiles = other->FXTiles;
    FYTiles = other->FYTiles;
    FStyle = other->FStyle;
    // The fields are written directly, bypassing StoreChanged, so the grid is cleared and one
    // structure change raised even when every value was already equal.
    FMesh.clear();
    StructureChanged();
  }
  T3DSceneObject::Assign(source);
}

TVector4f T3DPlane::AxisAlignedDimensionsUnscaled() {
  // fabs keeps the extent positive for a mirrored plane: a Width of −4 gives 2.
  return {std::fabs(FWidth) * 0.5f, std::fabs(FHeight) * 0.5f, 0, 0};
}

bool T3DPlane::RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector, TVector4f* intersectPoint,
                                TVector4f* intersectNormal) {
  const TVector4f start = AbsoluteToLocal(rayStart);
  // The direction gets W 0 so it is converted as a direction, not as a point.
  const TVector4f vector = AbsoluteToLocal(TVector4f{rayVector.X, rayVector.Y, rayVector.Z, 0});
  const bool above = start.Z >= 0;
  // A ray starting on the +Z side (Z ≥ 0, the plane itself included) must head toward −Z, and one
  // on the −Z side toward +Z. A parallel ray (vector.Z 0) fails either test, which also keeps the
  // next line from dividing by zero.
  if (above ? !(vector.Z < 0) : !(vector.Z > 0)) return false;
  // The signs of start.Z and vector.Z differ, so k ≤ 0 and start − k·vector lies ahead of the ray
  // at Z 0. For example, start (1, 0, 4) and vector (0, 0, −2) give k −2 and point (1, 0, 0).
  const float k = start.Z / vector.Z;
  const TVector4f point{start.X - k * vector.X, start.Y - k * vector.Y, 0, 1};
  // The test is strict, so a point on the border still counts as a hit.
  if (std::fabs(point.X) > FWidth * 0.5f || std::fabs(point.Y) > FHeight * 0.5f) return false;
  if (intersectPoint) {
    *intersectPoint = LocalToAbsolute(point);
    // W is forced to 1 after the conversion so the result reads as a position.
    intersectPoint->W = 1;
  }
  if (intersectNormal) {
    TVector4f normal = AbsoluteDirection();
    // Adding 0.0f turns a −0 component into +0.
    if (!above) normal = {-normal.X + 0.0f, -normal.Y + 0.0f, -normal.Z + 0.0f, -normal.W + 0.0f};
    *intersectNormal = normal;
  }
  return true;
}

std::unique_ptr<T3DSilhouette> T3DPlane::GenerateSilhouette(const T3DSilhouetteParameters& params) {
  const float w = FWidth * 0.5f, h = FHeight * 0.5f;
  auto silhouette = std::make_unique<T3DSilhouette>();
  silhouette->Vertices = {{w, h, 0, 1}, {w, -h, 0, 1}, {-w, -h, 0, 1}, {-w, h, 0, 1}};
  // Pairs of indices, one per edge, closing from corner 3 back to 0.
  silhouette->Indices = {0, 1, 1, 2, 2, 3, 3, 0};
  // The cap splits the rectangle along the diagonal from corner 0 to corner 2.
  if (params.CappingRequired) silhouette->CapIndices = {0, 1, 2, 2, 3, 0};
  return silhouette;
}

TRect T3DPlane::ScreenRect(const T3DWorldToScreen& worldToScreen) {
  // An empty std::function gives the zero rectangle.
  if (!worldToScreen) return {};
  const float w = FWidth * 0.5f, h = FHeight * 0.5f;
  const float corners[4][2] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
  double left = 0, top = 0, right = 0, bottom = 0;
  for (int i = 0; i < 4; ++i) {
    const TVector4f a = LocalToAbsolute(TVector4f{corners[i][0], corners[i][1], 0, 1});
    const TVector3f s = worldToScreen({a.X, a.Y, a.Z});
    // The first corner seeds all four bounds, so the zero initial values never enter min or max.
    left = i == 0 ? s.X : std::min<double>(left, s.X);
    right = i == 0 ? s.X : std::max<double>(right, s.X);
    top = i == 0 ? s.Y : std::min<double>(top, s.Y);
    bottom = i == 0 ? s.Y : std::max<double>(bottom, s.Y);
  }
  return {foundation::Arrondi(left), foundation::Arrondi(top), foundation::Arrondi(right),
          foundation::Arrondi(bottom)};
}

TRect T3DPlane::ScreenRect(T3DSceneBuffer* buffer) {
  if (!buffer) return {};
  // The lambda holds the raw buffer pointer and lives only for this call.
  return ScreenRect([buffer](const TVector3f& world) { return buffer->WorldToScreen(world); });
}

float T3DPlane::PointDistance(const TVector4f& point) {
  const TVector4f p = AbsolutePosition();
  const TVector4f d = AbsoluteDirection();
  // With position (0, 0, 2), direction (0, 0, 1) and point (5, 5, 5), this gives 3.
  return (point.X - p.X) * d.X + (point.Y - p.Y) * d.Y + (point.Z - p.Z) * d.Z;
}

void T3DPlane::BuildList(T3DRenderContextInfo& rci) {
  T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
  T3DMultitextureCoordinator* xgl = ContexteGlCore().vCurrentXGL;
  // Coordinates go through the multitexture coordinator when one is current, else straight to GL.
  auto texCoord = [&](float s, float t) {
    if (xgl)
      xgl->TexCoord2f(s, t);
    else
      g.TexCoord2f(s, t);
  };
  const float w = FWidth * 0.5f, h = FHeight * 0.5f;
  const float normal[3] = {0, 0, 1};
  // Set once before Begin, this normal stays current for every vertex that follows.
  g.Normal3fv(normal);
  // These attributes are sent only with shader support and a bound program; a location below 0
  // means the program does not declare that name.
  if (g.ARB_shader_objects && rci.GLStates) {
    const GLuint program = rci.GLStates->CurrentProgram();
    if (program != 0) {
      const float tangent[3] = {1, 0, 0}, binormal[3] = {0, 1, 0};
      const GLint t = g.GetAttribLocation(program, "Tangent");
      if (t >= 0) g.VertexAttrib3fv(GLuint(t), tangent);
      const GLint b = g.GetAttribLocation(program, "Binormal");
      if (b >= 0) g.VertexAttrib3fv(GLuint(b), binormal);
    }
  }
  // Without psTileTexture, the texture spans 0 to the scope once. With it, XTiles 3, XScope 0.5
  // and XOffset 0.25 give s from 0.25 to 1.75.
  float s0 = 0, s1 = FXScope, t0 = 0, t1 = FYScope;
  if (FStyle.Contient(T3DPlaneStyle::psTileTexture)) {
    s0 = FXOffset;
    s1 = float(FXTiles) * FXScope + FXOffset;
    t0 = FYOffset;
    t1 = float(FYTiles) * FYScope + FYOffset;
  }
  if (FStyle.Contient(T3DPlaneStyle::psSingleQuad)) {
    // Both triangles wind counterclockwise seen from +Z, matching the +Z normal.
    g.Begin(GL_TRIANGLES);
    texCoord(s1, t1);
    g.Vertex2f(w, h);
    texCoord(s0, t1);
    g.Vertex2f(-w, h);
    texCoord(s0, t0);
    g.Vertex2f(-w, -h);
    texCoord(s0, t0);
    g.Vertex2f(-w, -h);
    texCoord(s1, t0);
    g.Vertex2f(w, -h);
    texCoord(s1, t1);
    g.Vertex2f(w, h);
    g.End();
    // A single quad never reads or fills FMesh.
    return;
  }
  // No tile along an axis: no cell to draw.
  if (FXTiles == 0 || FYTiles == 0) return;
  // N tiles along an axis need N + 1 points.
  const size_t columns = size_t(FXTiles) + 1, rows = size_t(FYTiles) + 1;
  if (FMesh.empty()) {
    // For example, Width 2 with XTiles 4 gives stepX 0.5, so x runs from −1 to 1.
    const float stepX = FWidth / float(FXTiles), stepY = FHeight / float(FYTiles);
    const float stepS = (s1 - s0) / float(FXTiles), stepT = (t1 - t0) / float(FYTiles);
    FMesh.resize(rows * columns);
    for (size_t r = 0; r < rows; ++r)
      for (size_t c = 0; c < columns; ++c)
        FMesh[r * columns + c] = {float(c) * stepX - w, float(r) * stepY - h, 0, float(c) * stepS, float(r) * stepT};
  }
  auto send = [&](size_t r, size_t c) {
    const TMeshPoint& p = FMesh[r * columns + c];
    texCoord(p.s, p.t);
    // Vertex3fv reads three floats from x onward, taking x, y and z of the point.
    g.Vertex3fv(&p.x);
  };
  g.Begin(GL_TRIANGLES);
  for (size_t r = 0; r + 1 < rows; ++r)
    for (size_t c = 0; c + 1 < columns; ++c) {
      // Each cell is two triangles, (r,c) (r,c+1) (r+1,c) and (r+1,c+1) (r+1,c) (r,c+1), both
      // counterclockwise seen from +Z like the single quad.
      send(r, c);
      send(r, c + 1);
      send(r + 1, c);
      send(r + 1, c + 1);
      send(r + 1, c);
      send(r, c + 1);
    }
  g.End();
}

// --- Streaming ---------------------------------------------------------------------

namespace {

// Runs at static initialisation; the flag is kept only to force the call.
[[maybe_unused]] const bool registered = [] {
  using C = T3DPlane;
  // The class name, the parent's name, a factory and the published properties, with defaults
  // matching the constructor's field values.
  RegisterStreamClass(
      {"T3DPlane",
       "T3DSceneObject",
       [] { return new T3DPlane(nullptr); },
       {SingleProperty<C>("Width", &C::Width, &C::SetWidth, 1),
        SingleProperty<C>("Height", &C::Height, &C::SetHeight, 1),
        SingleProperty<C>("XOffset", &C::XOffset, &C::SetXOffset),
        SingleProperty<C>("YOffset", &C::YOffset, &C::SetYOffset),
        SingleProperty<C>("XScope", &C::XScope, &C::SetXScope, 1, TStoreRule::srWhenNotDefault),
        SingleProperty<C>("YScope", &C::YScope, &C::SetYScope, 1, TStoreRule::srWhenNotDefault),
        IntegerProperty<C>(
            "XTiles", &C::XTiles, [](C& o, int32_t v) { o.SetXTiles(static_cast<uint32_t>(v)); }, 1),
        IntegerProperty<C>(
            "YTiles", &C::YTiles, [](C& o, int32_t v) { o.SetYTiles(static_cast<uint32_t>(v)); }, 1),
        SetProperty<C>("Style", &C::Style, &C::SetStyle, {"psSingleQuad", "psTileTexture"},
                       T3DPlaneStyles{T3DPlaneStyle::psSingleQuad, T3DPlaneStyle::psTileTexture})}});
  return true;
}();

}  // namespace

}  // namespace gl
