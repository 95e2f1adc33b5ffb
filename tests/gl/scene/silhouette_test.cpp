// Silhouettes: the connectivity's outline against a brute-force search on a
// cube, the bounding-sphere outline of a node, the sphere's rim and the
// cylinder's outline built from its segments.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include <glm/glm.hpp>

#include "gl/core/planes.h"
#include "gl/scene/proxy_object.h"
#include "gl/scene/quadrics.h"
#include "gl/scene/silhouette.h"
#include "gl/scene/sphere.h"
#include "gl/scene/superellipsoid.h"
#include "tests/gl/scene/silhouette_support.h"

using gl::T3DConnectivity;
using gl::T3DSilhouetteParameters;
using gl::T3DSilhouetteStyle;
using scenetest::ClosedLoop;

namespace {

constexpr float Eps = 1e-5f;

glm::vec3 V(const gl::TVector4f& v) { return {v.X, v.Y, v.Z}; }

}  // namespace

// Each quad is split into two triangles that go both to the connectivity and to a plain triangle
// list, so the outline and the brute-force search work on identical geometry.
TEST(SceneSilhouette, ConnectivityOutlineOfACubeEqualsTheBruteForceOne) {
  // A cube of side 2, outward triangles, corners shared between faces.
  T3DConnectivity cube;
  // The first four corners lie on z = −1 and the last four on z = +1, each ring going
  // counter-clockwise seen from +Z.
  const glm::vec3 c[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                          {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  // Each face winds counter-clockwise seen from outside: for {0, 3, 2, 1}, (c3 − c0) × (c2 − c0) =
  // (0, 2, 0) × (2, 2, 0) = (0, 0, −4), which points out of the z = −1 face.
  const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 4, 7, 3}, {1, 2, 6, 5}};
  std::vector<std::array<glm::vec3, 3>> triangles;
  for (const auto& f : faces) {
    // A quad a, b, c, d becomes (a, b, c) and (c, d, a), so both halves keep the quad's winding
    // and share the diagonal a–c.
    for (const auto& t : {std::array{f[0], f[1], f[2]}, std::array{f[2], f[3], f[0]}}) {
      triangles.push_back({c[t[0]], c[t[1]], c[t[2]]});
      cube.AddTriangle({c[t[0]].x, c[t[0]].y, c[t[0]].z}, {c[t[1]].x, c[t[1]].y, c[t[1]].z},
                       {c[t[2]].x, c[t[2]].y, c[t[2]].z});
    }
  }
  // The 12 triangles pass 36 corner positions, and the count of 8 shows that only the cube's
  // distinct corners are stored.
  EXPECT_EQ(cube.VertexCount(), 8) << "equal corners merged";
  EXPECT_EQ(cube.TriangleCount(), 12);

  // The first two eyes lie beyond a corner, with all three coordinates nonzero, so three faces
  // turn toward them; the third eye is straight above the +Z face, so only that face does.
  for (const glm::vec3 eye : {glm::vec3(5, 4, 3), glm::vec3(-5, 4, -3), glm::vec3(0, 0, 5)}) {
    // The trace tags each failure with a number built from the eye, for example 5 + 40 + 300 = 345
    // for (5, 4, 3).
    SCOPED_TRACE(eye.x + 10 * eye.y + 100 * eye.z);
    T3DSilhouetteParameters params;
    params.SeenFrom = {eye.x, eye.y, eye.z};
    params.CappingRequired = true;
    const auto silhouette = cube.CreateSilhouette(params);
    // Brute force: the undirected edges shared by one facing and one
    // turned-away triangle.
    const std::set<scenetest::TEdgeKey> expected = scenetest::BruteForceOutline(triangles, eye);
    EXPECT_EQ(scenetest::OutlineOf(*silhouette), expected);
    std::vector<bool> facing;
    // The facing flags are computed with the same helper the brute force relies on, so the cap
    // count is judged against that helper's idea of facing.
    for (const auto& t : triangles) facing.push_back(scenetest::Facing(t, eye, false));
    const size_t facingCount = std::count(facing.begin(), facing.end(), true);
    // The cap holds one index triple per facing triangle; from (5, 4, 3) three faces, or 6
    // triangles, face the eye, which gives 18 indices.
    EXPECT_EQ(silhouette->CapIndices.size(), 3 * facingCount);
    // The outline's index pairs must chain into one closed loop, and ClosedLoop's result must
    // match the number of brute-force edges.
    EXPECT_EQ(ClosedLoop(silhouette->Indices), expected.size());
    // From (0, 0, 5) only the top face faces the eye, so its outline is that square's 4 edges,
    // which is why that eye is left out of the 6-edge check.
    if (eye.z != 5) {
      EXPECT_EQ(expected.size(), 6u) << "beyond a corner: a closed outline of 6 edges";
    }
  }
}

// Two triangles in z = 0, counter-clockwise from +Z, share the diagonal, and each of the square's
// four border edges belongs to one triangle only.
TEST(SceneSilhouette, OpenEdgesOfFacingTrianglesBelongToTheOutline) {
  T3DConnectivity square;
  square.AddTriangle({0, 0, 0}, {1, 0, 0}, {1, 1, 0});
  square.AddTriangle({1, 1, 0}, {0, 1, 0}, {0, 0, 0});
  T3DSilhouetteParameters params;
  params.Style = T3DSilhouetteStyle::ssParallel;
  params.SeenFrom = {0, 0, 1};
  const auto front = square.CreateSilhouette(params);
  // From +Z both triangles face the eye, so the diagonal, shared by two facing triangles, is not
  // part of the outline; the 4 open borders remain as index pairs, 4 × 2 = 8.
  EXPECT_EQ(front->Indices.size(), 8u);
  EXPECT_EQ(ClosedLoop(front->Indices), 4u);
  // CappingRequired is left at its default here, and no cap indices come back.
  EXPECT_TRUE(front->CapIndices.empty());
  params.SeenFrom = {0, 0, -1};
  // From −Z both triangles turn away, so their open edges belong to no facing triangle and nothing
  // is emitted.
  EXPECT_TRUE(square.CreateSilhouette(params)->Indices.empty()) << "seen from behind";
}

// A bare base node has no geometry, so its outline is a circle built from its bounding sphere.
TEST(SceneSilhouette, NodeOutlineIsItsBoundingSphere) {
  gl::T3DBaseSceneObject node;
  T3DSilhouetteParameters params;
  params.SeenFrom = {0, 0, 10};
  params.CappingRequired = true;
  auto s = node.GenerateSilhouette(params);
  // With capping there are 21 rim points plus one centre; the outline is 21 edges of 2 indices
  // (42) and the cap is 21 fan triangles of 3 indices (63).
  ASSERT_EQ(s->Vertices.size(), 22u);
  EXPECT_EQ(s->Indices.size(), 42u);
  EXPECT_EQ(s->CapIndices.size(), 63u);
  // √0.75 = √3/2 is the radius the test uses for the default node, and the rim is expected at 0.98
  // of its apparent radius from distance 10.
  const float r = gl::ApparentSphereRadius(10, std::sqrt(0.75f)) * 0.98f;
  for (size_t i = 0; i < 21; ++i) {
    EXPECT_NEAR(glm::length(V(s->Vertices[i])), r, Eps);
    EXPECT_NEAR(s->Vertices[i].Z, 0, Eps) << "across the line of sight";
    EXPECT_EQ(s->Vertices[i].W, 1);
  }
  // The 22nd vertex is the origin, the hub the cap's fan triangles share.
  EXPECT_EQ(V(s->Vertices[21]), glm::vec3(0));

  // With the parallel style the rim uses the bounding radius itself, √0.75 × 0.98 ≈ 0.849, and
  // without capping the centre vertex is dropped, which leaves 21 vertices.
  params.CappingRequired = false;
  params.Style = T3DSilhouetteStyle::ssParallel;
  s = node.GenerateSilhouette(params);
  EXPECT_EQ(s->Vertices.size(), 21u);
  EXPECT_TRUE(s->CapIndices.empty());
  EXPECT_NEAR(glm::length(V(s->Vertices[3])), std::sqrt(0.75f) * 0.98f, Eps);

  // From inside or on the bounding sphere: nothing, never NaN.
  params.Style = T3DSilhouetteStyle::ssOmni;
  // A distance of 0.5 is inside the sphere and √0.75 lies exactly on it; both must give empty
  // vertex and index lists.
  for (const gl::TVector3f from : {gl::TVector3f{0, 0, 0.5f}, gl::TVector3f{0, 0, std::sqrt(0.75f)}}) {
    params.SeenFrom = from;
    s = node.GenerateSilhouette(params);
    EXPECT_TRUE(s->Vertices.empty());
    EXPECT_TRUE(s->Indices.empty());
  }
}

TEST(SceneSilhouette, SphereRimAndCylinderOutline) {
  T3DSilhouetteParameters params;
  params.SeenFrom = {0, 3, 0};
  params.CappingRequired = true;
  gl::T3DSphere sphere;
  sphere.SetRadius(2);
  sphere.SetSlices(24);
  gl::T3DSuperellipsoid superellipsoid;
  superellipsoid.SetRadius(2);
  superellipsoid.SetSlices(24);
  superellipsoid.SetVCurve(3);
  // The superellipsoid is used through its sphere base, so even with a V curve of 3 it must give
  // the same rim as the plain sphere of radius 2 and 24 slices.
  for (gl::T3DSphere* round : {&sphere, static_cast<gl::T3DSphere*>(&superellipsoid)}) {
    const auto s = round->GenerateSilhouette(params);
    ASSERT_EQ(s->Vertices.size(), 25u) << "max(Stacks, Slices) and the centre";
    for (size_t i = 0; i < 24; ++i) {
      EXPECT_NEAR(glm::length(V(s->Vertices[i])), 2, Eps);
      // Seen from +Y, the rim lies in the y = 0 plane at the full radius 2.
      EXPECT_NEAR(s->Vertices[i].Y, 0, Eps);
    }
    EXPECT_EQ(V(s->Vertices[24]), glm::vec3(0));
    EXPECT_EQ(ClosedLoop(s->Indices), 24u);
    // 24 fan triangles of 3 indices give the 72 cap indices.
    EXPECT_EQ(s->CapIndices.size(), 72u);
  }

  // Three slices are drawn as five segments for the outline; seen from far
  // above the cylinder's outline is the top rim.
  gl::T3DCylinder cylinder;
  cylinder.SetSlices(3);
  params.SeenFrom = {0, 100, 0};
  params.CappingRequired = false;
  const auto s = cylinder.GenerateSilhouette(params);
  EXPECT_EQ(cylinder.Slices(), 3);
  EXPECT_EQ(s->Vertices.size(), 12u) << "5 points on each rim and the two centres";
  EXPECT_EQ(ClosedLoop(s->Indices), 5u);
  // Every index used lies at y = 0.5, so from far above only the top rim forms the outline.
  for (int i : s->Indices) EXPECT_NEAR(s->Vertices[i].Y, 0.5f, Eps);
  // From the side the outline runs over both rims and the side edges.
  params.SeenFrom = {100, 0.5f, 7};
  // From the side the loop takes in parts of both rims plus the side edges, so it runs longer than
  // one rim's 5 segments.
  EXPECT_GT(ClosedLoop(cylinder.GenerateSilhouette(params)->Indices), 5u);
}

TEST(SceneSilhouette, ProxyAnswersItsMasters) {
  gl::T3DSphere master;
  master.SetRadius(3);
  gl::T3DProxyObject proxy;
  T3DSilhouetteParameters params;
  params.SeenFrom = {0, 0, 10};
  EXPECT_EQ(proxy.GenerateSilhouette(params), nullptr) << "none without master";
  proxy.SetMasterObject(&master);
  const auto s = proxy.GenerateSilhouette(params);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Vertices.size(), 17u);
  // The first vertex lies at the master's radius 3, so the proxy returns its master's outline.
  EXPECT_NEAR(glm::length(V(s->Vertices[0])), 3, Eps);
  // The link is cleared before the locals go out of scope.
  proxy.SetMasterObject(nullptr);
}
