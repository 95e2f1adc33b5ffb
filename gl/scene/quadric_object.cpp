/*
 * Draws GLU-style quadric tessellations through the engine's own entry points and gives round
 * scene objects their normal and facing settings. Cylinder emits one quad strip per stack.
 * PartialDisk emits an optional centre fan and then one quad strip per remaining loop. Texture
 * coordinates go through RoutedTexCoord2f, which prefers the current multitexture coordinator.
 * T3DQuadricObject stores the normal mode and direction and copies them into a T3DQuadric through
 * PrepareQuadric before a draw. A static initializer registers its two properties for streaming.
 */
#include "gl/scene/quadric_object.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/scene/published.h"

namespace gl {

namespace {

// The context's current entry points are read on every call, so the drawing goes to whichever
// context is current at that moment.
T3DExtensionsAndEntryPoints& GL() { return *ContexteGlCore().vCurrentGL; }

void TexCoord(float s, float t) { RoutedTexCoord2f(s, t); }

}  // namespace

// When a coordinator is current it receives the coordinate. Otherwise the plain entry point does.
void RoutedTexCoord2f(float s, float t) {
  if (T3DMultitextureCoordinator* xgl = ContexteGlCore().vCurrentXGL) {
    xgl->TexCoord2f(s, t);
  } else {
    GL().TexCoord2f(s, t);
  }
}

void T3DQuadric::Cylinder(double baseRadius, double topRadius, double height, int slices, int stacks) const {
  // Negative sizes, fewer than two slices or no stack draw nothing.
  if (slices < 2 || stacks < 1 || baseRadius < 0 || topRadius < 0 || height < 0) return;
  const float deltaRadius = static_cast<float>(baseRadius - topRadius);
  // Length of the slanted side. For example, base 1, top 0 and height 1 give deltaRadius 1 and
  // length √2. If both radii are equal and the height is 0, the length is 0 and the next line
  // returns.
  const float length = std::sqrt(deltaRadius * deltaRadius + static_cast<float>(height * height));
  if (length == 0) return;
  const bool outside = Orientation == T3DNormalDirection::ndOutside;
  const float side = outside ? 1.0f : -1.0f;
  // (xyRatio·sin, xyRatio·cos, zNormal) is a unit normal to the slanted wall. For the cone above,
  // both parts are about 0.707. The inside orientation negates both parts.
  const float zNormal = side * deltaRadius / length;
  const float xyRatio = side * static_cast<float>(height) / length;
  // Vertex directions at the slice edges; flat normals at the slice middles.
  std::vector<float> sine(slices + 1), cosine(slices + 1);
  for (int i = 0; i < slices; ++i) {
    // Vertices use x = r·sin and y = r·cos, so angle 0 lies on +Y.
    const float angle = 2 * std::numbers::pi_v<float> * i / slices;
    sine[i] = std::sin(angle);
    cosine[i] = std::cos(angle);
  }
  // The closing column reuses column 0's values exactly, so the strip shuts without a seam from
  // rounding sin(2π).
  sine[slices] = sine[0];
  cosine[slices] = cosine[0];
  std::vector<float> flatSine, flatCosine;
  // Flat normals are computed only in flat mode. nsNone sends no normal at all.
  if (Normals == T3DNormalSmoothing::nsFlat) {
    flatSine.resize(slices + 1);
    flatCosine.resize(slices + 1);
    for (int i = 0; i < slices; ++i) {
      // Each flat normal points half a slice back, at the middle of the quad that column i closes
      // between columns i−1 and i.
      const float angle = 2 * std::numbers::pi_v<float> * (i - 0.5f) / slices;
      flatSine[i] = xyRatio * std::sin(angle);
      flatCosine[i] = xyRatio * std::cos(angle);
    }
    flatSine[slices] = flatSine[0];
    flatCosine[slices] = flatCosine[0];
  }
  T3DExtensionsAndEntryPoints& g = GL();
  for (int j = 0; j < stacks; ++j) {
    // Each stack spans an equal share of the height and radius. For example, height 1, stacks 4
    // and j = 1 give z from 0.25 to 0.5, and with base 1, top 0 give radii 0.75 to 0.5.
    const float zLow = static_cast<float>(j * height / stacks);
    const float zHigh = static_cast<float>((j + 1) * height / stacks);
    const float radiusLow = static_cast<float>(baseRadius - deltaRadius * (static_cast<float>(j) / stacks));
    const float radiusHigh = static_cast<float>(baseRadius - deltaRadius * (static_cast<float>(j + 1) / stacks));
    const float tLow = static_cast<float>(j) / stacks, tHigh = static_cast<float>(j + 1) / stacks;
    g.Begin(GL_QUAD_STRIP);
    for (int i = 0; i <= slices; ++i) {
      if (Normals == T3DNormalSmoothing::nsFlat) g.Normal3f(flatSine[i], flatCosine[i], zNormal);
      if (Normals == T3DNormalSmoothing::nsSmooth) g.Normal3f(xyRatio * sine[i], xyRatio * cosine[i], zNormal);
      // s falls from 1 at column 0 to 0 at the closing column.
      const float s = 1 - static_cast<float>(i) / slices;
      // Outside: bottom then top of each column; inside: the other way, so
      // that the front faces look at the axis.
      for (int k = 0; k < 2; ++k) {
        // Low is true for k = 0 when outside and for k = 1 when inside, which reverses each quad's
        // winding.
        const bool low = (k == 0) == outside;
        if (Texture) TexCoord(s, low ? tLow : tHigh);
        const float r = low ? radiusLow : radiusHigh;
        g.Vertex3f(r * sine[i], r * cosine[i], low ? zLow : zHigh);
      }
    }
    g.End();
  }
}

// A full ring, starting at 0 degrees and sweeping 360.
void T3DQuadric::Disk(double innerRadius, double outerRadius, int slices, int loops) const {
  PartialDisk(innerRadius, outerRadius, slices, loops, 0, 360);
}

void T3DQuadric::PartialDisk(double innerRadius, double outerRadius, int slices, int loops, double startAngle,
                             double sweepAngle) const {
  // Also draws nothing when the inner radius exceeds the outer one. Equal radii pass this check.
  if (slices < 2 || loops < 1 || outerRadius <= 0 || innerRadius < 0 || innerRadius > outerRadius) return;
  // A sweep beyond ±360 becomes a full ring. A negative sweep is turned round by moving the start
  // back. For example, start 90 and sweep −30 become start 60 and sweep 30.
  if (sweepAngle < -360 || sweepAngle > 360) sweepAngle = 360;
  if (sweepAngle < 0) {
    startAngle += sweepAngle;
    sweepAngle = -sweepAngle;
  }
  std::vector<float> sine(slices + 1), cosine(slices + 1);
  const float offset = static_cast<float>(startAngle / 180 * std::numbers::pi);
  for (int i = 0; i <= slices; ++i) {
    // Slice i lies at the fraction i/slices of the sweep past the start, in radians.
    const float angle = offset + static_cast<float>(std::numbers::pi * sweepAngle / 180) * i / slices;
    sine[i] = std::sin(angle);
    cosine[i] = std::cos(angle);
  }
  // Only a full ring closes onto its first column exactly. A partial sweep keeps its own end
  // angle.
  if (sweepAngle == 360) {
    sine[slices] = sine[0];
    cosine[slices] = cosine[0];
  }
  const bool outside = Orientation == T3DNormalDirection::ndOutside;
  T3DExtensionsAndEntryPoints& g = GL();
  // A single normal serves the whole disk: +Z outside, −Z inside.
  if (Normals != T3DNormalSmoothing::nsNone) g.Normal3f(0, 0, outside ? 1.0f : -1.0f);
  const float outer = static_cast<float>(outerRadius);
  const float deltaRadius = static_cast<float>(outerRadius - innerRadius);
  auto point = [&](float radius, int i) {
    if (Texture) {
      // The outer radius maps to half the texture, so the disk fills the unit square about (0.5,
      // 0.5). At radius outer and angle 0, the coordinate is (0.5, 1).
      const float tex = radius / outer / 2;
      TexCoord(tex * sine[i] + 0.5f, tex * cosine[i] + 0.5f);
    }
    g.Vertex3f(radius * sine[i], radius * cosine[i], 0);
  };
  // Number of quad-strip loops. With a zero inner radius, one loop is drawn as the fan instead.
  int rings = loops;
  if (innerRadius == 0) {
    // The innermost loop is a fan about the centre.
    rings = loops - 1;
    g.Begin(GL_TRIANGLE_FAN);
    if (Texture) TexCoord(0.5f, 0.5f);
    g.Vertex3f(0, 0, 0);
    // Edge of the fan loop. For example, outer 1 and loops 2 give 0.5, and loops 1 gives the whole
    // outer radius.
    const float radius = outer - deltaRadius * (static_cast<float>(loops - 1) / loops);
    // Walking the columns backward when outside gives the fan the opposite winding to the inside
    // case.
    if (outside) {
      for (int i = slices; i >= 0; --i) point(radius, i);
    } else {
      for (int i = 0; i <= slices; ++i) point(radius, i);
    }
    g.End();
  }
  for (int j = 0; j < rings; ++j) {
    // Loop j runs inward from outer − delta·j/loops. With the fan present, the loops stop where
    // the fan begins.
    const float radiusLow = outer - deltaRadius * (static_cast<float>(j) / loops);
    const float radiusHigh = outer - deltaRadius * (static_cast<float>(j + 1) / loops);
    g.Begin(GL_QUAD_STRIP);
    for (int i = 0; i <= slices; ++i) {
      // Swapping the outer and inner vertex per orientation flips the winding, like the cylinder's
      // low/high swap.
      point(outside ? radiusLow : radiusHigh, i);
      point(outside ? radiusHigh : radiusLow, i);
    }
    g.End();
  }
}

// An equal value changes nothing and raises no structure change.
void T3DQuadricObject::SetNormals(T3DNormalSmoothing value) {
  if (value == FNormals) return;
  FNormals = value;
  StructureChanged();
}

void T3DQuadricObject::SetNormalDirection(T3DNormalDirection value) {
  if (value == FNormalDirection) return;
  FNormalDirection = value;
  StructureChanged();
}

// The two settings are copied only from another quadric object. The base copy always runs.
void T3DQuadricObject::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DQuadricObject*>(source)) {
    FNormals = other->FNormals;
    FNormalDirection = other->FNormalDirection;
  }
  T3DSceneObject::Assign(source);
}

void T3DQuadricObject::PrepareQuadric(T3DQuadric& quadric) const {
  quadric.Normals = FNormals;
  ApplyQuadricOrientation(quadric);
  // Texture coordinates are always generated for these objects.
  quadric.Texture = true;
}

void T3DQuadricObject::ApplyQuadricOrientation(T3DQuadric& quadric) const { quadric.Orientation = FNormalDirection; }

// Whichever direction is stored, the quadric gets the other one.
void T3DQuadricObject::ApplyInvertedQuadricOrientation(T3DQuadric& quadric) const {
  quadric.Orientation = FNormalDirection == T3DNormalDirection::ndInside ? T3DNormalDirection::ndOutside
                                                                          : T3DNormalDirection::ndInside;
}

// --- Streaming ---------------------------------------------------------------------

namespace {

// Runs once during static initialization. A null creator means this class is never built from a
// stream by itself. The defaults match the field initializers.
[[maybe_unused]] const bool registered = [] {
  using C = T3DQuadricObject;
  RegisterStreamClass({"T3DQuadricObject",
                       "T3DSceneObject",
                       nullptr,
                       {EnumProperty<C>("Normals", &C::Normals, &C::SetNormals, {"nsFlat", "nsSmooth", "nsNone"},
                                        T3DNormalSmoothing::nsSmooth),
                        EnumProperty<C>("NormalDirection", &C::NormalDirection, &C::SetNormalDirection, {"ndInside", "ndOutside"},
                                        T3DNormalDirection::ndOutside)}});
  return true;
}();

}  // namespace

}  // namespace gl
