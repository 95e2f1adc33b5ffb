// The regular solids: every face emitted on the counting table is a regular
// polygon with its unit normal, the faces close a solid (each edge shared by
// exactly two faces, walked once each way), and the winding is the one the
// tables give: outward for the hexahedron, icosahedron and dodecahedron,
// inward for the tetrahedron and octahedron.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gl/scene/polyhedra.h"
#include "tests/gl/scene/primitive_recording.h"
#include "tests/gl/scene/render_support.h"

namespace {

// One row of expectations per solid: the primitive mode, the count of primitives and of vertices
// in each, the number of distinct corners, and whether normals point away from the centre.
struct TSolid {
  std::string name;
  std::function<std::unique_ptr<gl::T3DSceneObject>()> make;
  GLenum mode;
  size_t primitives, verticesEach, corners;
  bool outward;
};

// A vertex as an exact key.
std::array<long, 3> Key(const glm::vec3& p) {
  // Rounding to 1e-5 units lets a corner that neighbouring faces compute separately map to the
  // same key. For example, 0.577351 becomes 57735.
  return {std::lround(p.x * 1e5), std::lround(p.y * 1e5), std::lround(p.z * 1e5)};
}

}  // namespace

TEST(ScenePolyhedra, ClosedSolidsWithTheirTablesWinding) {
  scenetest::TCountingFrame frame;
  // The dodecahedron's 12 faces are sent as GL_TRIANGLES of 9 vertices, three triangles covering
  // each pentagon.
  const std::vector<TSolid> solids = {
      {"tetrahedron", [] { return std::make_unique<gl::T3DTetrahedron>(); }, GL_TRIANGLES, 4, 3, 4, false},
      {"octahedron", [] { return std::make_unique<gl::T3DOctahedron>(); }, GL_TRIANGLES, 8, 3, 6, false},
      {"hexahedron", [] { return std::make_unique<gl::T3DHexahedron>(); }, GL_QUADS, 6, 4, 8, true},
      {"icosahedron", [] { return std::make_unique<gl::T3DIcosahedron>(); }, GL_TRIANGLES, 20, 3, 12, true},
      {"dodecahedron", [] { return std::make_unique<gl::T3DDodecahedron>(); }, GL_TRIANGLES, 12, 9, 20, true},
  };
  for (const TSolid& s : solids) {
    SCOPED_TRACE(s.name);
    std::unique_ptr<gl::T3DSceneObject> solid = s.make();
    const size_t from = frame.recorder.calls.size();
    solid->BuildList(frame.rci);
    const std::vector<scenetest::TPrimitive> faces = scenetest::PrimitivesOf(frame.recorder, from);
    ASSERT_EQ(faces.size(), s.primitives);
    std::map<std::array<long, 3>, int> corners;
    std::map<std::pair<std::array<long, 3>, std::array<long, 3>>, int> edges;
    std::vector<float> edgeLengths, radii;
    for (const scenetest::TPrimitive& f : faces) {
      ASSERT_EQ(f.mode, s.mode);
      ASSERT_EQ(f.vertices.size(), s.verticesEach);
      // Only the first vertex's normal is checked for unit length; the triangle check below ties
      // every triangle of the face to it.
      EXPECT_NEAR(glm::length(f.vertices[0].normal), 1, 1e-5);
      // The face's outline: the fan's rim for the dodecahedron.
      std::vector<glm::vec3> outline;
      if (s.verticesEach == 9) {
        // The three triangles fan from corner 0 as (c0,c1,c2), (c0,c2,c3) and (c0,c3,c4). Indices
        // 0, 1, 2, 5 and 8 therefore hold the five rim corners in order.
        for (int k : {0, 1, 2, 5, 8}) outline.push_back(f.vertices[k].position);
      } else {
        for (const auto& v : f.vertices) outline.push_back(v.position);
      }
      glm::vec3 centre(0);
      for (const glm::vec3& p : outline) centre += p / float(outline.size());
      for (const auto& t : scenetest::TrianglesOf(f)) {
        const glm::vec3 n = glm::normalize(scenetest::FaceNormal(t));
        EXPECT_NEAR(glm::distance(n, f.vertices[0].normal), 0, 1e-4) << "one normal, the face's own";
        // Every corner is checked to lie on one sphere about the origin, so a positive dot product
        // with the face centre means the triangle's normal points away from the solid.
        EXPECT_EQ(glm::dot(n, centre) > 0, s.outward);
      }
      // Each outline edge is counted as a directed pair. Below, each pair must occur once and its
      // reverse once, which holds only if every edge is shared by two faces wound in opposite
      // directions.
      for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec3 a = outline[i], b = outline[(i + 1) % outline.size()];
        ++corners[Key(a)];
        ++edges[{Key(a), Key(b)}];
        edgeLengths.push_back(glm::distance(a, b));
        radii.push_back(glm::length(a));
      }
    }
    // Corners are counted by key, so a corner shared by several faces counts once.
    EXPECT_EQ(corners.size(), s.corners);
    for (const auto& [edge, count] : edges) {
      EXPECT_EQ(count, 1);
      EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << "each edge walked back by its neighbour";
    }
    for (float l : edgeLengths) EXPECT_NEAR(l, edgeLengths[0], 1e-5) << "regular";
    for (float r : radii) EXPECT_NEAR(r, radii[0], 1e-5) << "on one sphere";
  }
}

TEST(ScenePolyhedra, FirstFaces) {
  scenetest::TCountingFrame frame;
  gl::T3DHexahedron cube;
  size_t from = frame.recorder.calls.size();
  cube.BuildList(frame.rci);
  std::vector<scenetest::TPrimitive> faces = scenetest::PrimitivesOf(frame.recorder, from);
  // The cube's first face is its bottom, at y = −1 with normal −Y. These comparisons are exact.
  EXPECT_EQ(faces[0].vertices[0].normal, glm::vec3(0, -1, 0));
  for (const auto& v : faces[0].vertices) EXPECT_EQ(v.position.y, -1);

  gl::T3DTetrahedron tetrahedron;
  from = frame.recorder.calls.size();
  tetrahedron.BuildList(frame.rci);
  faces = scenetest::PrimitivesOf(frame.recorder, from);
  // The tetrahedron's first face normal is (−1, 1, −1) normalised, about (−0.577, 0.577, −0.577).
  const glm::vec3 expected = glm::vec3(-1, 1, -1) / std::sqrt(3.0f);
  EXPECT_NEAR(glm::distance(faces[0].vertices[0].normal, expected), 0, 1e-6);
}

TEST(ScenePolyhedra, HexahedronOnPixels) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  gl::T3DHexahedron cube;
  // The faces sit at ±1, as the first face at y = −1 shows, so scale 2 puts them at ±2. The point
  // 1.8 lands on the cube and 2.3 beyond it; index 2 of the pixel is the blue channel.
  cube.Scale().SetVector(2, 2, 2);
  cube.Material().FrontProperties().Diffuse().SetColor(0, 0, 1, 1);
  frame.Clear();
  cube.Render(c.rci);
  EXPECT_NE(frame.At({1.8f, 1.8f, 2})[2], 0);
  EXPECT_NE(frame.At({-1.8f, -1.8f, 2})[2], 0);
  EXPECT_EQ(frame.At({2.3f, 0, 2})[2], 0) << "edge 2 scaled by 2";
}
