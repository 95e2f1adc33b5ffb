#pragma once
// What the tests of tessellated drawings share: the triangles the recorded
// calls draw, whatever primitives GLU chose, and their signed area.
#include <array>
#include <vector>

#include "gl/core/vector_types.h"
#include "tests/gl/support/recording_table.h"

namespace scenetest {

using gl::TVector3f;

// The triangles a sequence of recorded calls draws, from glBegin's mode and
// the glVertex3fv data.
inline std::vector<std::array<TVector3f, 3>> Triangles(const std::vector<testsupport::TGLCall>& calls) {
  std::vector<std::array<TVector3f, 3>> out;
  GLenum mode = 0;
  std::vector<TVector3f> v;
  for (const testsupport::TGLCall& c : calls) {
    if (c.entry == GL_ENTRY_INDEX(Begin)) {
      mode = GLenum(c.args[0].integer);
      v.clear();
    } else if (c.entry == GL_ENTRY_INDEX(Vertex3fv)) {
      v.push_back({c.data[0], c.data[1], c.data[2]});
    } else if (c.entry == GL_ENTRY_INDEX(End)) {
      for (size_t i = 2; i < v.size(); ++i) {
        if (mode == GL_TRIANGLES && i % 3 == 2) out.push_back({v[i - 2], v[i - 1], v[i]});
        if (mode == GL_TRIANGLE_FAN) out.push_back({v[0], v[i - 1], v[i]});
        if (mode == GL_TRIANGLE_STRIP)
          out.push_back(i % 2 ? std::array{v[i - 1], v[i - 2], v[i]} : std::array{v[i - 2], v[i - 1], v[i]});
      }
    }
  }
  return out;
}

// Twice the signed area in XY of the triangles: positive counter-clockwise.
inline double SignedArea(const std::vector<std::array<TVector3f, 3>>& triangles) {
  double a = 0;
  for (const auto& t : triangles)
    a += (t[1].X - t[0].X) * double(t[2].Y - t[0].Y) - (t[2].X - t[0].X) * double(t[1].Y - t[0].Y);
  return a;
}


}  // namespace scenetest
