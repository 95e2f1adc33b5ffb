// The connectivity on a larger mesh (many vertices, high-valence poles,
// signed zeros) and after more triangles are added, against a brute-force
// search; and the cube's outline against the triangles the cube draws.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "gl/scene/cube.h"
#include "gl/scene/silhouette.h"
#include "tests/gl/scene/primitive_recording.h"
#include "tests/gl/scene/render_support.h"
#include "tests/gl/scene/silhouette_support.h"

using gl::T3DConnectivity;
using gl::T3DCube;
using gl::T3DCubePart;
using gl::T3DSilhouetteParameters;
using gl::T3DSilhouetteStyle;
using scenetest::BruteForceOutline;
using scenetest::ClosedLoop;
using scenetest::OutlineOf;

namespace {

using TTriangles = std::vector<std::array<glm::vec3, 3>>;
using scenetest::TPrimitive;

T3DSilhouetteParameters Seen(const glm::vec3& from, bool parallel, bool capping = false) {
  T3DSilhouetteParameters params;
  params.SeenFrom = {from.x, from.y, from.z};
  params.Style = parallel ? T3DSilhouetteStyle::ssParallel : T3DSilhouetteStyle::ssOmni;
  params.CappingRequired = capping;
  return params;
}

void Add(T3DConnectivity& connectivity, TTriangles& soup, const std::array<glm::vec3, 3>& t) {
  soup.push_back(t);
  connectivity.AddTriangle({t[0].x, t[0].y, t[0].z}, {t[1].x, t[1].y, t[1].z}, {t[2].x, t[2].y, t[2].z});
}

// The triangles the cube draws (its quads split on their first diagonal).
TTriangles DrawnTriangles(T3DCube& cube) {
  scenetest::TCountingFrame frame;
  const size_t from = frame.recorder.calls.size();
  cube.BuildList(frame.rci);
  TTriangles triangles;
  for (const TPrimitive& p : scenetest::PrimitivesOf(frame.recorder, from))
    for (const auto& t : scenetest::TrianglesOf(p)) triangles.push_back({t[0].position, t[1].position, t[2].position});
  return triangles;
}

}  // namespace

TEST(SceneConnectivity, LargeSphereMeshMatchesTheBruteForceOutline) {
  // A sphere of 64 slices and 32 stacks: fans of 64 triangles about each
  // pole, whose points come out as +0 and −0 and must merge.
  constexpr int slices = 64, stacks = 32;
  auto point = [](int i, int j) {
    const double a = 2 * std::numbers::pi * (i % slices) / slices, b = std::numbers::pi * j / stacks;
    // sin π is not quite 0: the south pole is made exact, as the north one is.
    const double r = j == stacks ? 0.0 : std::sin(b);
    return glm::vec3(float(r * std::cos(a)), float(r * std::sin(a)), float(std::cos(b)));
  };
  T3DConnectivity sphere;
  TTriangles soup;
  for (int j = 0; j < stacks; ++j) {
    for (int i = 0; i < slices; ++i) {
      if (j > 0) Add(sphere, soup, {point(i, j), point(i + 1, j + 1), point(i + 1, j)});
      if (j < stacks - 1) Add(sphere, soup, {point(i, j), point(i, j + 1), point(i + 1, j + 1)});
    }
  }
  EXPECT_EQ(sphere.VertexCount(), slices * (stacks - 1) + 2) << "one vertex per point, each pole once";
  EXPECT_EQ(sphere.TriangleCount(), 2 * slices * (stacks - 1));

  struct TView {
    glm::vec3 from;
    bool parallel;
  };
  for (const TView& view : {TView{{3, 2, 1}, false}, TView{{0, 0, 5}, false}, TView{{0.2f, -1, 0.3f}, true},
                            TView{{0, 0, 0.5f}, false}}) {
    SCOPED_TRACE(view.from.x + 10 * view.from.y + 100 * view.from.z);
    const auto s = sphere.CreateSilhouette(Seen(view.from, view.parallel, true));
    const auto expected = BruteForceOutline(soup, view.from, view.parallel);
    EXPECT_EQ(OutlineOf(*s), expected);
    EXPECT_EQ(s->Vertices.size(), size_t(sphere.VertexCount()));
    for (const gl::TVector4f& v : s->Vertices) EXPECT_EQ(v.W, 1);
    if (view.from.z != 0.5f) {
      EXPECT_EQ(ClosedLoop(s->Indices), expected.size()) << "one closed rim";
    } else {
      EXPECT_TRUE(expected.empty()) << "from inside no triangle faces the eye";
    }
    // The caps are the facing triangles, in their order.
    size_t facing = 0;
    for (const auto& t : soup) facing += scenetest::Facing(t, view.from, view.parallel);
    EXPECT_EQ(s->CapIndices.size(), 3 * facing);
  }

  // Triangles added after a silhouette: a flap from the north pole outward,
  // with edges used by three triangles and open ones.
  const auto before = sphere.CreateSilhouette(Seen({3, 2, 1}, false));
  Add(sphere, soup, {point(0, 0), point(0, 1), glm::vec3(2, 0, 2)});
  Add(sphere, soup, {point(0, 0), glm::vec3(2, 0, 2), point(0, 1)});
  Add(sphere, soup, {point(0, 1), point(1, 1), glm::vec3(0, 0, 3)});
  for (const glm::vec3& from : {glm::vec3(3, 2, 1), glm::vec3(-1, 5, 4)}) {
    const auto s = sphere.CreateSilhouette(Seen(from, false));
    EXPECT_EQ(OutlineOf(*s), BruteForceOutline(soup, from));
  }
  EXPECT_NE(OutlineOf(*before), OutlineOf(*sphere.CreateSilhouette(Seen({3, 2, 1}, false))))
      << "the new triangles count";
}

TEST(SceneConnectivity, CubeSeenBeyondACornerHasAClosedOutlineOfSixEdges) {
  T3DCube cube;
  cube.SetCubeWidth(1);
  cube.SetCubeHeight(2);
  cube.SetCubeDepth(3);
  const TTriangles drawn = DrawnTriangles(cube);
  ASSERT_EQ(drawn.size(), 12u);
  struct TView {
    glm::vec3 from;
    bool parallel;
  };
  for (const TView& view : {TView{{3, 4, 5}, false}, TView{{-2, 3, -6}, false}, TView{{2, -3, 4}, false},
                            TView{{1, 1, 1}, true}, TView{{-1, -2, 0.5f}, true}}) {
    SCOPED_TRACE(view.from.x + 10 * view.from.y + 100 * view.from.z);
    const auto s = cube.GenerateSilhouette(Seen(view.from, view.parallel, true));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Vertices.size(), 8u) << "the corners merged between faces";
    for (const gl::TVector4f& v : s->Vertices) {
      EXPECT_EQ(std::fabs(v.X), 0.5f);
      EXPECT_EQ(std::fabs(v.Y), 1);
      EXPECT_EQ(std::fabs(v.Z), 1.5f);
      EXPECT_EQ(v.W, 1);
    }
    EXPECT_EQ(ClosedLoop(s->Indices), 6u);
    EXPECT_EQ(OutlineOf(*s), BruteForceOutline(drawn, view.from, view.parallel));
    EXPECT_EQ(s->CapIndices.size(), 3u * 6) << "the three faces turned to the eye";
  }

  // The inside-facing cube has the same outline.
  cube.SetNormalDirection(gl::T3DNormalDirection::ndInside);
  EXPECT_EQ(OutlineOf(*cube.GenerateSilhouette(Seen({3, 4, 5}, false))), BruteForceOutline(drawn, {3, 4, 5}));

  // One face alone: its open rim when it faces the eye, nothing from behind.
  cube.SetNormalDirection(gl::T3DNormalDirection::ndOutside);
  cube.SetParts({T3DCubePart::cpFront});
  auto s = cube.GenerateSilhouette(Seen({0.2f, 0.1f, 5}, false));
  EXPECT_EQ(s->Vertices.size(), 4u);
  EXPECT_EQ(ClosedLoop(s->Indices), 4u);
  for (const gl::TVector4f& v : s->Vertices) EXPECT_EQ(v.Z, 1.5f);
  s = cube.GenerateSilhouette(Seen({0, 0, -5}, false));
  EXPECT_TRUE(s->Indices.empty());
  cube.SetParts({});
  EXPECT_TRUE(cube.GenerateSilhouette(Seen({3, 4, 5}, false))->Vertices.empty());
}
