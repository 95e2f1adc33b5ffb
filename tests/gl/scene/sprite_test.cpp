// The sprite: on llvmpipe the square it covers from cameras in several
// orientations, its quarter turn and its mirrored texture; on the counting
// table its texture coordinates, rotation and material alpha; its bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "gl/core/multitexture_coordinator.h"
#include "gl/core/state_cache.h"
#include "gl/scene/sprite.h"
#include "tests/gl/scene/render_support.h"

using gl::T3DSprite;
using scenetest::TCountingFrame;

namespace {

// Calls are kept in recording order, and the "(" after the prefix makes a match need the exact
// entry name, so glColor4f would not match glColor4fv.
std::vector<std::string> OfEntries(const std::vector<std::string>& calls, const std::vector<std::string>& prefixes) {
  std::vector<std::string> out;
  for (const std::string& c : calls)
    for (const std::string& p : prefixes)
      if (c.rfind(p + "(", 0) == 0) out.push_back(c);
  return out;
}

// The bounding box (x0, y0, x1, y1) of the pixels whose red is set; x1 < x0
// when none is.
std::array<int, 4> LitBox(testsupport::TCurrentContext& c) {
  // The whole frame is read back and a pixel counts as lit when its red byte exceeds 127.
  const int W = scenetest::TFrame::W, H = scenetest::TFrame::H;
  std::vector<unsigned char> px(size_t(W) * H * 4);
  c.GL().ReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // The box starts at (W, H, −1, −1), so with no lit pixel it stays inverted.
  std::array<int, 4> box{W, H, -1, -1};
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (px[(size_t(y) * W + x) * 4] > 127) box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                                                    std::max(box[3], y)};
  return box;
}

// The window box glm gives the quad of half sizes (hx, hy) along the view's
// right and up axes (the rows of the view's rotation), turned by angle
// degrees in the screen plane.
std::array<float, 4> ProjectedBox(const scenetest::TFrame& frame, float hx, float hy, float angle = 0) {
  // glm matrices are column-major, so view[i][0] walks row 0, the camera's right axis, and
  // view[i][1] walks row 1, its up axis.
  const glm::vec3 right = glm::normalize(glm::vec3(frame.view[0][0], frame.view[1][0], frame.view[2][0]));
  const glm::vec3 up = glm::normalize(glm::vec3(frame.view[0][1], frame.view[1][1], frame.view[2][1]));
  const float a = glm::radians(angle), c = std::cos(a), s = std::sin(a);
  std::array<float, 4> box{1e9f, 1e9f, -1e9f, -1e9f};
  for (const glm::vec2 k : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(-1, -1), glm::vec2(1, -1)}) {
    const float u = k.x * hx, v = k.y * hy;
    // Each corner (u, v) is turned by the angle in the right–up plane before it is projected.
    const glm::vec3 p = right * (c * u - s * v) + up * (s * u + c * v);
    // The viewport (0, 0, W, H) gives window coordinates in pixels, the same ones ReadPixels uses.
    const glm::vec3 w =
        glm::project(p, frame.view, frame.projection, glm::vec4(0, 0, scenetest::TFrame::W, scenetest::TFrame::H));
    box = {std::min(box[0], w.x), std::min(box[1], w.y), std::max(box[2], w.x), std::max(box[3], w.y)};
  }
  return box;
}

void ExpectBox(const std::array<int, 4>& lit, const std::array<float, 4>& projected, const std::string& what) {
  // A pixel is lit when its centre is inside: the box's pixels lie within
  // one of the projected edges.
  EXPECT_NEAR(lit[0], projected[0], 1.0f) << what;
  EXPECT_NEAR(lit[1], projected[1], 1.0f) << what;
  // A lit pixel at index x covers [x, x + 1), so one is added to the right and top pixel indices
  // before they are compared with the projected edges.
  EXPECT_NEAR(lit[2] + 1, projected[2], 1.0f) << what;
  EXPECT_NEAR(lit[3] + 1, projected[3], 1.0f) << what;
}

}  // namespace

TEST(Sprite, FacesTheCameraTurnsAndMirrors) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  scenetest::TFrame frame(c);
  T3DSprite sprite;
  // Lighting is off and culling is disabled, so the red diffuse colour shows from every eye.
  sprite.Material().SetMaterialOptions({gl::T3DMaterialOption::moNoLighting});
  sprite.Material().FrontProperties().Diffuse().SetColor(1, 0, 0, 1);
  sprite.Material().SetFaceCulling(gl::T3DFaceCulling::fcNoCull);
  // Each of the four eyes looks at the origin from a different side, and the lit box must match a
  // 1 × 1 square facing that camera.
  for (const glm::vec3 eye : {glm::vec3(0, 0, 4), glm::vec3(2.5f, 1.5f, 2), glm::vec3(-2, 2.5f, -2.5f),
                              glm::vec3(0.5f, -3, 1.5f)}) {
    frame.LookAt(eye, {0, 0, 0});
    frame.Clear();
    sprite.Render(c.rci);
    ExpectBox(LitBox(c), ProjectedBox(frame, 0.5f, 0.5f),
              "from " + std::to_string(eye.x) + ", " + std::to_string(eye.y) + ", " + std::to_string(eye.z));
  }

  // Two wide and one high; a quarter turn stands it up.
  frame.LookAt({0, 0, 4}, {0, 0, 0});
  // A size of 2 × 1 gives half sizes 1 and 0.5, and at 90° the box becomes tall instead of wide.
  sprite.SetSize(2, 1);
  for (float angle : {0.0f, 90.0f}) {
    sprite.SetRotation(angle);
    frame.Clear();
    sprite.Render(c.rci);
    ExpectBox(LitBox(c), ProjectedBox(frame, 1, 0.5f, angle), "rotation " + std::to_string(angle));
  }
  // The rotation is reset so the texture probes below are read on an upright sprite.
  sprite.SetRotation(0);

  // A texture red on the left, green on the right: mirroring swaps them.
  GLuint texture = 0;
  c.GL().GenTextures(1, &texture);
  c.GL().BindTexture(GL_TEXTURE_2D, texture);
  // The 2 × 1 texture has a red texel on the left and a green one on the right, and nearest
  // filtering keeps each half a pure texel colour.
  const unsigned char texels[8] = {255, 0, 0, 255, 0, 255, 0, 255};
  c.GL().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  c.GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  c.GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl::ContexteGlCore().vCurrentXGL->MapTexCoordToMain();
  for (bool mirror : {false, true}) {
    sprite.SetMirrorU(mirror);
    frame.Clear();
    // BuildList is called directly, so the test itself turns lighting off, enables texturing and
    // sets white, which lets the texel colour reach the pixels.
    c.States().Disable(gl::T3DState::stLighting);
    c.GL().Enable(GL_TEXTURE_2D);
    c.GL().Color4f(1, 1, 1, 1);
    sprite.BuildList(c.rci);
    c.GL().Disable(GL_TEXTURE_2D);
    // At ±0.6 the probes fall in the left and right halves of the sprite, which is still 2 wide.
    const auto left = frame.At({-0.6f, 0, 0}), right = frame.At({0.6f, 0, 0});
    EXPECT_EQ((std::array<int, 2>{left[0], left[1]}), (mirror ? std::array<int, 2>{0, 255} : std::array<int, 2>{255, 0}))
        << "mirror " << mirror;
    EXPECT_EQ((std::array<int, 2>{right[0], right[1]}),
              (mirror ? std::array<int, 2>{255, 0} : std::array<int, 2>{0, 255}))
        << "mirror " << mirror;
  }
  c.GL().DeleteTextures(1, &texture);
}

TEST(Sprite, CoordinatesRotationAlphaAndBounds) {
  TCountingFrame f;
  gl::ContexteGlCore().vCurrentXGL->MapTexCoordToMain();
  T3DSprite sprite;
  auto calls = [&] {
    const size_t from = f.recorder.calls.size();
    sprite.BuildList(f.rci);
    return f.recorder.TextsFrom(from);
  };
  struct TCase {
    bool u, v;
    std::vector<std::string> tex;
  };
  // The corners are emitted as (0.5, 0.5), (−0.5, 0.5), (−0.5, −0.5), (0.5, −0.5); unmirrored, u =
  // 1 on the +X side and v = 1 at the top, MirrorU swaps u and MirrorV swaps v.
  const TCase cases[] = {
      {false, false, {"glTexCoord2f(1, 1)", "glTexCoord2f(0, 1)", "glTexCoord2f(0, 0)", "glTexCoord2f(1, 0)"}},
      {true, false, {"glTexCoord2f(0, 1)", "glTexCoord2f(1, 1)", "glTexCoord2f(1, 0)", "glTexCoord2f(0, 0)"}},
      {false, true, {"glTexCoord2f(1, 0)", "glTexCoord2f(0, 0)", "glTexCoord2f(0, 1)", "glTexCoord2f(1, 1)"}},
      {true, true, {"glTexCoord2f(0, 0)", "glTexCoord2f(1, 0)", "glTexCoord2f(1, 1)", "glTexCoord2f(0, 1)"}},
  };
  for (const TCase& k : cases) {
    sprite.SetMirrorU(k.u);
    sprite.SetMirrorV(k.v);
    EXPECT_EQ(OfEntries(calls(), {"glTexCoord2f"}), k.tex) << "mirror " << k.u << k.v;
  }
  sprite.SetMirrorU(false);
  sprite.SetMirrorV(false);
  // The identity model-view: corners on X and Y.
  EXPECT_EQ(OfEntries(calls(), {"glBegin", "glVertex3fv", "glPushMatrix", "glRotatef"}),
            (std::vector<std::string>{"glBegin(7)", "glVertex3fv([0.5, 0.5, 0])", "glVertex3fv([-0.5, 0.5, 0])",
                                      "glVertex3fv([-0.5, -0.5, 0])", "glVertex3fv([0.5, -0.5, 0])"}));
  sprite.SetRotation(90);
  // A nonzero rotation wraps the quad in a push, a turn about Z by the angle in degrees, and a
  // pop.
  EXPECT_EQ(OfEntries(calls(), {"glPushMatrix", "glRotatef", "glPopMatrix"}),
            (std::vector<std::string>{"glPushMatrix()", "glRotatef(90, 0, 0, 1)", "glPopMatrix()"}));

  struct TAlpha {
    float value, stored;
  };
  // The alpha is clamped to [0, 1]: 1.5 is stored as 1 and −0.2 as 0.
  for (const TAlpha& k : {TAlpha{1.5f, 1}, TAlpha{-0.2f, 0}, TAlpha{0.25f, 0.25f}}) {
    sprite.SetAlphaChannel(k.value);
    EXPECT_EQ(sprite.AlphaChannel(), k.stored) << k.value;
  }
  sprite.SetAlphaChannel(0.25f);
  // Unlit, the alpha reaches the drawing through glColor4fv, which is sent twice.
  EXPECT_EQ(OfEntries(calls(), {"glColor4fv"}), (std::vector<std::string>{"glColor4fv([0, 0, 0, 0.25])",
                                                                          "glColor4fv([0, 0, 0, 0.25])"}))
      << "unlit: the current colour's alpha";
  f.rci.GLStates->Enable(gl::T3DState::stLighting);
  calls();
  // Lit, the alpha goes into the W of both the front and back diffuse material.
  EXPECT_EQ(f.rci.GLStates->GetMaterialDiffuse(gl::T3DCullFaceMode::cmFront).W, 0.25f);
  EXPECT_EQ(f.rci.GLStates->GetMaterialDiffuse(gl::T3DCullFaceMode::cmBack).W, 0.25f);

  sprite.SetSize(3, 2);
  const gl::TVector4f d = sprite.AxisAlignedDimensionsUnscaled();
  // A size of 3 × 2 gives half extents of 1.5 on X and Z and 1 on Y.
  EXPECT_EQ((std::array<float, 4>{d.X, d.Y, d.Z, d.W}), (std::array<float, 4>{1.5f, 1, 1.5f, 0}));
  sprite.SetMirrorU(true);
  T3DSprite copy;
  copy.Assign(&sprite);
  EXPECT_EQ(copy.Width(), 3);
  EXPECT_EQ(copy.Rotation(), 90);
  EXPECT_EQ(copy.AlphaChannel(), 0.25f);
  // Assign copies the width, rotation and alpha, but not MirrorU.
  EXPECT_FALSE(copy.MirrorU()) << "the mirroring is not copied";
}
