/*
 * Draws the five regular solids as flat-shaded immediate-mode primitives from constant vertex and
 * face-index tables, and registers each class for the scene stream. Each BuildList hands its
 * tables to DrawFaces. For every face, DrawFaces computes one normal with FaceNormal from the
 * face's first three vertices, then emits the face's vertices in the order an order table gives. A
 * quad or pentagon therefore relies on its vertices lying in one plane. The solids publish no
 * properties of their own.
 */
#include "gl/scene/polyhedra.h"

#include <array>
#include <cmath>
#include <span>

#include "gl/core/contexte_gl_core.h"
#include "gl/scene/published.h"

namespace gl {

namespace {

using TPoint = std::array<float, 3>;

// Each coordinate is ±0.5. The face tables index into these arrays, so every index must stay below
// the vertex count.
constexpr TPoint TetrahedronVertices[] = {{0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                                          {-0.5f, -0.5f, 0.5f}};
constexpr std::array<int, 3> TetrahedronFaces[] = {{0, 1, 3}, {2, 1, 0}, {3, 2, 0}, {1, 2, 3}};

constexpr TPoint OctahedronVertices[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
constexpr std::array<int, 3> OctahedronFaces[] = {{0, 4, 2}, {1, 2, 4}, {0, 3, 4}, {1, 4, 3},
                                                  {0, 2, 5}, {1, 5, 2}, {0, 5, 3}, {1, 3, 5}};

// Cube corners from −1 to 1. Worked through FaceNormal, face {0, 1, 2, 3} gives u = (2, 0, 0), v =
// (2, 0, 2) and n = (0, −4, 0), normalised to (0, −1, 0): the outward normal of the face at y =
// −1.
constexpr TPoint HexahedronVertices[] = {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1},
                                         {-1, 1, -1},  {1, 1, -1},  {1, 1, 1},  {-1, 1, 1}};
constexpr std::array<int, 4> HexahedronFaces[] = {{0, 1, 2, 3}, {3, 2, 6, 7}, {7, 6, 5, 4},
                                                  {4, 5, 1, 0}, {0, 3, 7, 4}, {1, 5, 6, 2}};

constexpr float A = 0.309017f, B = 0.5f;
// The twelve vertices are the cyclic permutations of (0, ±A, ±B) over the three axes.
constexpr TPoint IcosahedronVertices[] = {{0, -A, -B}, {0, -A, B}, {0, A, -B}, {0, A, B},   {-B, 0, -A}, {-B, 0, A},
                                          {B, 0, -A},  {B, 0, A},  {-A, -B, 0}, {-A, B, 0}, {A, -B, 0},  {A, B, 0}};
constexpr std::array<int, 3> IcosahedronFaces[] = {
    {2, 9, 11}, {3, 11, 9}, {3, 5, 1}, {3, 1, 7},  {2, 6, 0},  {2, 0, 4},  {1, 8, 10}, {0, 10, 8}, {9, 4, 5},  {8, 5, 4},
    {11, 7, 6}, {10, 6, 7}, {3, 9, 5}, {3, 7, 11}, {2, 4, 9}, {2, 11, 6}, {0, 8, 4},  {0, 6, 10}, {1, 5, 8}, {1, 10, 7}};

constexpr float P = 0.48541018f, Q = 0.18541020f, R = 0.3f;
// Eight vertices are (±R, ±R, ±R); the other twelve are the cyclic permutations of (±P, 0, ±Q).
constexpr TPoint DodecahedronVertices[] = {
    {-P, 0, Q}, {-P, 0, -Q}, {P, 0, -Q}, {P, 0, Q},   {Q, -P, 0},   {-Q, -P, 0},  {-Q, P, 0},  {Q, P, 0},   {0, Q, -P}, {0, -Q, -P},
    {0, -Q, P}, {0, Q, P},   {-R, -R, R}, {-R, -R, -R}, {R, -R, -R}, {R, -R, R}, {-R, R, R}, {-R, R, -R}, {R, R, -R}, {R, R, R}};
// Each row lists a pentagon's five corners in order around its edge, which the fan in
// PentagonFanOrder needs.
constexpr std::array<int, 5> DodecahedronFaces[] = {
    {0, 12, 10, 11, 16}, {1, 17, 8, 9, 13},  {2, 14, 9, 8, 18},  {3, 19, 11, 10, 15},
    {4, 14, 2, 3, 15},   {5, 12, 0, 1, 13},  {6, 17, 1, 0, 16},  {7, 19, 3, 2, 18},
    {8, 17, 6, 7, 18},   {9, 14, 4, 5, 13},  {10, 12, 5, 4, 15}, {11, 19, 7, 6, 16}};

// The unit (B − A) × (C − A) of the face's first three vertices; a zero
// length leaves it as it is.
TPoint FaceNormal(const TPoint& a, const TPoint& b, const TPoint& c) {
  const float ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
  const float vx = c[0] - a[0], vy = c[1] - a[1], vz = c[2] - a[2];
  // Example: a = (0, 0, 0), b = (1, 0, 0), c = (0, 1, 0) give u = (1, 0, 0), v = (0, 1, 0) and n =
  // (0, 0, 1), already of length 1.
  TPoint n{uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
  const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // When the first three vertices are collinear the length is zero; skipping the division avoids
  // 0/0, so such a face gets a zero normal.
  if (length > 0)
    for (float& x : n) x /= length;
  return n;
}

// Each face: its normal, then one primitive of the given mode with the
// vertices at the positions `order` lists within the face.
template <size_t N>
void DrawFaces(std::span<const TPoint> vertices, std::span<const std::array<int, N>> faces, GLenum mode,
               std::span<const int> order) {
  // The pointer is dereferenced, so a current GL entry-point table must exist whenever BuildList
  // runs.
  T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
  for (const std::array<int, N>& face : faces) {
    const TPoint n = FaceNormal(vertices[face[0]], vertices[face[1]], vertices[face[2]]);
    // Set before Begin, so every vertex of the primitive shares this one normal and the face is
    // shaded flat.
    g.Normal3f(n[0], n[1], n[2]);
    g.Begin(mode);
    // The order holds positions within the face, not vertex-table indices; for a pentagon it
    // repeats corners to split the face into triangles.
    for (int k : order) {
      const TPoint& v = vertices[face[k]];
      g.Vertex3f(v[0], v[1], v[2]);
    }
    g.End();
  }
}

constexpr int TriangleOrder[] = {0, 1, 2};
constexpr int QuadOrder[] = {0, 1, 2, 3};
// Three triangles fanned from corner 0: (0, 1, 2), (0, 2, 3) and (0, 3, 4), making nine vertices
// per pentagon under GL_TRIANGLES.
constexpr int PentagonFanOrder[] = {0, 1, 2, 0, 2, 3, 0, 3, 4};

}  // namespace

void T3DTetrahedron::BuildList(T3DRenderContextInfo&) {
  DrawFaces<3>(TetrahedronVertices, TetrahedronFaces, GL_TRIANGLES, TriangleOrder);
}

void T3DOctahedron::BuildList(T3DRenderContextInfo&) {
  DrawFaces<3>(OctahedronVertices, OctahedronFaces, GL_TRIANGLES, TriangleOrder);
}

void T3DHexahedron::BuildList(T3DRenderContextInfo&) {
  DrawFaces<4>(HexahedronVertices, HexahedronFaces, GL_QUADS, QuadOrder);
}

void T3DIcosahedron::BuildList(T3DRenderContextInfo&) {
  DrawFaces<3>(IcosahedronVertices, IcosahedronFaces, GL_TRIANGLES, TriangleOrder);
}

void T3DDodecahedron::BuildList(T3DRenderContextInfo&) {
  // Pentagons go out as triangles through the fan order rather than as one five-vertex primitive.
  DrawFaces<5>(DodecahedronVertices, DodecahedronFaces, GL_TRIANGLES, PentagonFanOrder);
}

// --- Streaming ---------------------------------------------------------------------

namespace {

// Runs once during static initialisation; the bool only holds the call. Each class names
// T3DSceneObject as its stream base, adds no properties, and is made without owner. The base need
// not be registered yet, since PublishedProperties resolves bases when first asked and each
// registration clears its cache.
[[maybe_unused]] const bool registered = [] {
  RegisterStreamClass({"T3DDodecahedron", "T3DSceneObject", [] { return new T3DDodecahedron(nullptr); }, {}});
  RegisterStreamClass({"T3DIcosahedron", "T3DSceneObject", [] { return new T3DIcosahedron(nullptr); }, {}});
  RegisterStreamClass({"T3DHexahedron", "T3DSceneObject", [] { return new T3DHexahedron(nullptr); }, {}});
  RegisterStreamClass({"T3DOctahedron", "T3DSceneObject", [] { return new T3DOctahedron(nullptr); }, {}});
  RegisterStreamClass({"T3DTetrahedron", "T3DSceneObject", [] { return new T3DTetrahedron(nullptr); }, {}});
  return true;
}();

}  // namespace

}  // namespace gl
