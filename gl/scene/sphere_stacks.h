#pragma once
// The stacks the sphere and the superellipsoid share: triangle strips
// between latitude lines, on the points of their unit surface.

#include "gl/core/extensions_and_entry_points.h"

namespace gl {

// A point of a unit surface (also its outward normal on the sphere).
struct TPoint3 {
  float x, y, z;
};

// The stacks from latitude top down by stackStep, each a strip of
// slices + 1 pairs of points from longitude start by sliceStep: texture s
// across the slices, t from 1 at the top to 0, normals along the point
// (inward when side is -1).  point(phi, theta) gives the surface's point,
// vertex(p) sends it.
template <class Point, class Vertex, class TexCoord>
void DrawSphereStacks(T3DExtensionsAndEntryPoints& g, int stacks, int slices, double top, double stackStep,
                      double start, double sliceStep, float side, Point point, Vertex vertex, TexCoord texCoord) {
  for (int j = 0; j < stacks; ++j) {
    const double phi1 = top - j * stackStep;
    const double phi2 = phi1 - stackStep;
    const float t1 = 1 - static_cast<float>(j) / stacks, t2 = 1 - static_cast<float>(j + 1) / stacks;
    g.Begin(GL_TRIANGLE_STRIP);
    for (int i = 0; i <= slices; ++i) {
      const double theta = start + i * sliceStep;
      const float s = static_cast<float>(i) / slices;
      const TPoint3 p1 = point(phi1, theta);
      texCoord(s, t1);
      g.Normal3f(side * p1.x, side * p1.y, side * p1.z);
      vertex(p1);
      const TPoint3 p2 = point(phi2, theta);
      texCoord(s, t2);
      g.Normal3f(side * p2.x, side * p2.y, side * p2.z);
      vertex(p2);
    }
    g.End();
  }
}

}  // namespace gl
