#pragma once
// The primitives a drawing emits on the counting table: each glBegin/glEnd
// with its vertices, every vertex with the normal and texture coordinate
// current when it was sent; and the window pixels a frame paints.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gl/core/gl_entry_points_table.h"
#include "tests/gl/support/recording_table.h"

namespace scenetest {

struct TEmittedVertex {
  glm::vec3 position{0}, normal{0, 0, 1};
  glm::vec2 tex{0};
};

struct TPrimitive {
  GLenum mode = 0;
  std::vector<TEmittedVertex> vertices;
};

// The primitives among the calls from position `from` on.
inline std::vector<TPrimitive> PrimitivesOf(const testsupport::TGLRecorder& recorder, size_t from = 0) {
  std::vector<TPrimitive> primitives;
  glm::vec3 normal{0, 0, 1};
  glm::vec2 tex{0};
  auto real = [](const testsupport::TGLCall& c, int i) { return static_cast<float>(c.args[i].real); };
  for (size_t k = from; k < recorder.calls.size(); ++k) {
    const testsupport::TGLCall& c = recorder.calls[k];
    if (c.entry == GL_ENTRY_INDEX(Begin)) {
      primitives.push_back({static_cast<GLenum>(c.args[0].integer), {}});
    } else if (c.entry == GL_ENTRY_INDEX(Normal3f) || c.entry == GL_ENTRY_INDEX(Normal3d)) {
      normal = {real(c, 0), real(c, 1), real(c, 2)};
    } else if (c.entry == GL_ENTRY_INDEX(Normal3fv) && c.data.size() == 3) {
      normal = {c.data[0], c.data[1], c.data[2]};
    } else if (c.entry == GL_ENTRY_INDEX(TexCoord2f)) {
      tex = {real(c, 0), real(c, 1)};
    } else if (c.entry == GL_ENTRY_INDEX(Vertex3f) || c.entry == GL_ENTRY_INDEX(Vertex3d)) {
      primitives.back().vertices.push_back({{real(c, 0), real(c, 1), real(c, 2)}, normal, tex});
    } else if (c.entry == GL_ENTRY_INDEX(Vertex3fv) && c.data.size() == 3) {
      primitives.back().vertices.push_back({{c.data[0], c.data[1], c.data[2]}, normal, tex});
    }
  }
  return primitives;
}

// The triangles of a primitive in the order OpenGL would draw them, each
// wound as OpenGL takes it (strips alternate, quad strips keep the order of
// their quads).
inline std::vector<std::array<TEmittedVertex, 3>> TrianglesOf(const TPrimitive& p) {
  std::vector<std::array<TEmittedVertex, 3>> t;
  const std::vector<TEmittedVertex>& v = p.vertices;
  const size_t n = v.size();
  switch (p.mode) {
    case GL_TRIANGLES:
      for (size_t i = 0; i + 2 < n; i += 3) t.push_back({v[i], v[i + 1], v[i + 2]});
      break;
    case GL_TRIANGLE_STRIP:
      for (size_t i = 0; i + 2 < n; ++i)
        t.push_back(i % 2 == 0 ? std::array{v[i], v[i + 1], v[i + 2]} : std::array{v[i + 1], v[i], v[i + 2]});
      break;
    case GL_TRIANGLE_FAN:
    case GL_POLYGON:
      for (size_t i = 1; i + 1 < n; ++i) t.push_back({v[0], v[i], v[i + 1]});
      break;
    case GL_QUADS:
      for (size_t i = 0; i + 3 < n; i += 4) {
        t.push_back({v[i], v[i + 1], v[i + 2]});
        t.push_back({v[i], v[i + 2], v[i + 3]});
      }
      break;
    case GL_QUAD_STRIP:
      // Quad (2i, 2i+1, 2i+3, 2i+2).
      for (size_t i = 0; i + 3 < n; i += 2) {
        t.push_back({v[i], v[i + 1], v[i + 3]});
        t.push_back({v[i], v[i + 3], v[i + 2]});
      }
      break;
    default:
      break;
  }
  return t;
}

// The unnormalised face normal of a triangle as wound.
inline glm::vec3 FaceNormal(const std::array<TEmittedVertex, 3>& t) {
  return glm::cross(t[1].position - t[0].position, t[2].position - t[0].position);
}

}  // namespace scenetest
