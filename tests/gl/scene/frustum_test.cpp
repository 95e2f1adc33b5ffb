// The frustum: its quads (corners, normals facing out or in, the top left
// out when the apex is the cut), the setters that drag Height and
// ApexHeight along, its stored sizes and box, and its pixels on llvmpipe.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/scene/frustum.h"
#include "tests/gl/scene/primitive_recording.h"
#include "tests/gl/scene/render_support.h"

using gl::T3DFrustrum;
using gl::T3DFrustrumPart;
using gl::T3DNormalDirection;
using scenetest::PrimitivesOf;
using scenetest::TPrimitive;

namespace {

// Tolerance for the float checks on vertex coordinates and normal lengths.
constexpr float Eps = 1e-5f;

// Keeps only the primitives of this one BuildList. The recorder's call count before the build
// marks where they start, so earlier builds on the same frame are left out.
std::vector<TPrimitive> Emitted(scenetest::TCountingFrame& frame, T3DFrustrum& frustum) {
  gl::ContexteGlCore().vCurrentXGL->MapTexCoordToMain();
  const size_t from = frame.recorder.calls.size();
  frustum.BuildList(frame.rci);
  return PrimitivesOf(frame.recorder, from);
}

}  // namespace

// One frame serves both normal directions. Each pass expects a single GL_QUADS primitive of 24
// vertices, that is, six faces of four corners.
TEST(SceneFrustum, DefaultFrustumIsSixQuadsFacingOut) {
  scenetest::TCountingFrame frame;
  for (const T3DNormalDirection direction : {T3DNormalDirection::ndOutside, T3DNormalDirection::ndInside}) {
    SCOPED_TRACE(direction == T3DNormalDirection::ndOutside ? "outside" : "inside");
    T3DFrustrum frustum;
    frustum.SetNormalDirection(direction);
    // side flips the sign of the normal check: the dot of a face normal with the face centre must
    // be positive for ndOutside and negative for ndInside.
    const float side = direction == T3DNormalDirection::ndOutside ? 1 : -1;
    const std::vector<TPrimitive> p = Emitted(frame, frustum);
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(p[0].mode, GLenum(GL_QUADS));
    ASSERT_EQ(p[0].vertices.size(), 24u);
    for (size_t q = 0; q < 6; ++q) {
      glm::vec3 centre(0);
      for (size_t k = 0; k < 4; ++k) {
        const glm::vec3 v = p[0].vertices[4 * q + k].position;
        // The face centre is the mean of its four corners. The origin lies inside the default
        // body, so this centre, taken as a vector, points out of the face.
        centre += v / 4.0f;
        // A 1 × 1 base at −0.25, a 0.5 × 0.5 top at 0.25.
        ASSERT_TRUE(std::fabs(std::fabs(v.y) - 0.25f) < Eps);
        // Top corners sit at 0.25 from the axis (TopWidth 0.5) and base corners at 0.5 (base width
        // 1).
        const float half = v.y > 0 ? 0.25f : 0.5f;
        EXPECT_NEAR(std::fabs(v.x), half, Eps);
        EXPECT_NEAR(std::fabs(v.z), half, Eps);
      }
      const glm::vec3 n = p[0].vertices[4 * q].normal;
      EXPECT_NEAR(glm::length(n), 1, Eps);
      EXPECT_GT(glm::dot(n, centre) * side, 0) << "face " << q;
      // The corners turn counter-clockwise seen from outside, whatever the
      // normals.
      const auto triangles = scenetest::TrianglesOf({GL_QUADS, {p[0].vertices.begin() + 4 * q,
                                                                p[0].vertices.begin() + 4 * q + 4}});
      // This check has no side factor: the winding stays counter-clockwise from outside for both
      // directions, and only the stored normals flip.
      EXPECT_GT(glm::dot(scenetest::FaceNormal(triangles[0]), centre), 0) << "face " << q;
    }
  }
  // With untouched sizes the frustum reports no stored size.
  T3DFrustrum frustum;
  EXPECT_EQ(frustum.TopWidth(), 0.5f);
  EXPECT_EQ(frustum.TopDepth(), 0.5f);
  EXPECT_FALSE(frustum.StoresFrustrumSize());

  // The apex at the cut: no top face, the sides meet in a point.
  frustum.SetHeight(1);
  const std::vector<TPrimitive> p = Emitted(frame, frustum);
  ASSERT_EQ(p[0].vertices.size(), 20u);
  EXPECT_EQ(p[0].vertices[0].position, glm::vec3(0, 0.5f, 0));
  // With only the left part there is one quad of 4 corners.
  frustum.SetParts({T3DFrustrumPart::fpLeft});
  EXPECT_EQ(Emitted(frame, frustum)[0].vertices.size(), 4u);
}

// The defaults are apex 1, height 0.5 and width 1. A height above the apex raises the apex, and an
// apex below the height lowers the height. Negative heights, apexes and widths and a zero apex
// leave all three values unchanged. A zero height is kept.
TEST(SceneFrustum, SettersDragHeightAndApexAlong) {
  struct TCase {
    const char* name;
    void (*change)(T3DFrustrum&);
    float apex, height, width;
  };
  for (const TCase& k : {
           TCase{"height above the apex", [](T3DFrustrum& f) { f.SetHeight(2); }, 2, 2, 1},
           TCase{"apex below the height", [](T3DFrustrum& f) { f.SetApexHeight(0.2f); }, 0.2f, 0.2f, 1},
           TCase{"negative height", [](T3DFrustrum& f) { f.SetHeight(-1); }, 1, 0.5f, 1},
           TCase{"negative apex", [](T3DFrustrum& f) { f.SetApexHeight(-1); }, 1, 0.5f, 1},
           TCase{"zero apex", [](T3DFrustrum& f) { f.SetApexHeight(0); }, 1, 0.5f, 1},
           TCase{"zero height", [](T3DFrustrum& f) { f.SetHeight(0); }, 1, 0, 1},
           TCase{"negative width", [](T3DFrustrum& f) { f.SetBaseWidth(-3); }, 1, 0.5f, 1},
           TCase{"width", [](T3DFrustrum& f) { f.SetBaseWidth(3); }, 1, 0.5f, 3},
       }) {
    SCOPED_TRACE(k.name);
    T3DFrustrum frustum;
    k.change(frustum);
    EXPECT_EQ(frustum.ApexHeight(), k.apex);
    EXPECT_EQ(frustum.Height(), k.height);
    EXPECT_EQ(frustum.BaseWidth(), k.width);
    // TopWidth is derived from the other sizes, so each case, including zero height, must still
    // yield a number.
    EXPECT_FALSE(std::isnan(frustum.TopWidth()));
  }
}

TEST(SceneFrustum, StoredSizesCopiesAndBox) {
  T3DFrustrum frustum;
  // Moving the sizes off their defaults makes the frustum store them.
  frustum.SetApexHeight(3);
  frustum.SetBaseDepth(2);
  frustum.SetBaseWidth(4);
  frustum.SetHeight(1.5f);
  ASSERT_TRUE(frustum.StoresFrustrumSize());
  const std::array<uint8_t, 16> bytes = frustum.FrustrumSize();
  float values[4];
  // FrustrumSize packs four floats into 16 bytes in the order apex, depth, width, height, and
  // memcpy reads them back.
  std::memcpy(values, bytes.data(), 16);
  EXPECT_EQ(values[0], 3) << "apex, depth, width, height";
  EXPECT_EQ(values[1], 2);
  EXPECT_EQ(values[2], 4);
  EXPECT_EQ(values[3], 1.5f);
  T3DFrustrum read;
  // Reading the bytes into a fresh frustum must give the same bytes back.
  read.ReadFrustrumSize(bytes);
  EXPECT_EQ(read.FrustrumSize(), bytes);

  frustum.SetParts({T3DFrustrumPart::fpTop});
  frustum.SetNormalDirection(T3DNormalDirection::ndInside);
  T3DFrustrum copy;
  // Assign copies the sizes, the parts and the normal direction.
  copy.Assign(&frustum);
  EXPECT_EQ(copy.FrustrumSize(), bytes);
  EXPECT_EQ(copy.Parts(), frustum.Parts());
  EXPECT_EQ(copy.NormalDirection(), T3DNormalDirection::ndInside);

  // The box spans y 0 to Height, the child's box merged through its matrix.
  auto* child = gl::T3DBaseSceneObject::CreateAsChild<T3DFrustrum>(&frustum);
  child->Position().SetPoint(0, 5, 0);
  const gl::TAABB box = frustum.AxisAlignedBoundingBoxUnscaled();
  EXPECT_NEAR(box.Min.X, -2, Eps);
  EXPECT_NEAR(box.Max.Z, 1, Eps);
  EXPECT_NEAR(box.Min.Y, 0, Eps);
  EXPECT_NEAR(box.Max.Y, 5.25f, Eps) << "the child's own box (±0.25), not shifted, at y 5";
}

// The default sizes fit a top width of 1 × (1 − 0.5/1) = 0.5. By the same ratio this top is 6 × (1
// − 2/4) = 3 wide, against a base of 6. The red diffuse colour is read through channel 0.
TEST(SceneFrustum, FrustumOnPixels) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  T3DFrustrum frustum;
  frustum.SetBaseWidth(6);
  frustum.SetBaseDepth(6);
  frustum.SetApexHeight(4);
  frustum.SetHeight(2);
  frustum.Material().FrontProperties().Diffuse().SetColor(1, 0, 0, 1);
  frame.LookAt({0, 0, 10}, {0, 0, 0});
  frame.Clear();
  frustum.Render(c.rci);
  EXPECT_NE(frame.At({2.8f, -0.9f, 3})[0], 0) << "near the base";
  // At x 2.8 the base half-width of 3 still covers the point, but the top half-width of 1.5 does
  // not.
  EXPECT_EQ(frame.At({2.8f, 0.9f, 1.5f})[0], 0) << "beside the narrower top";
  EXPECT_NE(frame.At({0, 0.9f, 1.5f})[0], 0);
}
