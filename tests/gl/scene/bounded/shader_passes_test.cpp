// Renders whose end rests on a bound of the engine itself, run under a time
// limit of their own (tests/CMakeLists.txt): a plane whose library material
// holds a plain shader, which asks for another pass at every
// un-application.  The plane counts its drawings and gives up far beyond
// the bound, so that a lost bound fails the test rather than holding it.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "gl/core/exceptions.h"
#include "gl/materials/material_library.h"
#include "gl/materials/shader.h"
#include "gl/scene/plane.h"
#include "tests/gl/scene/egl_buffer_support.h"

using gl::T3DShader;

namespace {

// A plane that counts its drawings.
class TCountedPlane : public gl::T3DPlane {
 public:
  using gl::T3DPlane::T3DPlane;
  int drawings = 0;
  void BuildList(gl::T3DRenderContextInfo& rci) override {
    if (++drawings > 8 * T3DShader::MaxPasses) throw std::runtime_error("the passes never end");
    gl::T3DPlane::BuildList(rci);
  }
};

}  // namespace

// Each frame draws the plane as many passes as one application may give,
// then fails as an unbalanced application of the shader, in English; the
// buffer comes out of the frame (not rendering, its context released) and
// the shader is inactive, so that the next frame applies it anew and a
// program can disable it.  Disabled, the shader asks for nothing: the plane
// is drawn once, in its material's colour.
TEST(ShaderPasses, APlainShaderFailsAsAnUnbalancedApplication) {
  scenetest::TEglBuffer f;
  BUFFER_OR_SKIP(f, 32, 24);
  f.buffer.SetCamera(f.camera);
  gl::T3DMaterialLibrary library;
  gl::T3DLibMaterial* item = library.Materials().Add();
  item->Material().SetMaterialOptions({gl::T3DMaterialOption::moNoLighting});
  item->Material().FrontProperties().Diffuse().SetColor(0, 1, 0, 1);
  T3DShader shader;
  item->SetShader(&shader);
  auto* plane = gl::T3DBaseSceneObject::CreateAsChild<TCountedPlane>(&f.scene.Objects());
  plane->SetWidth(60);
  plane->SetHeight(60);
  plane->Material().QuickAssignMaterial(&library, item);
  std::vector<uint8_t> rgba;
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    plane->drawings = 0;
    try {
      f.buffer.RenderAndReadBack(rgba);
      ADD_FAILURE() << "the frame ends";
    } catch (const gl::EAssertionFailed& e) {
      EXPECT_EQ(e.Message(), "Unbalanced shader application.");
    }
    EXPECT_EQ(plane->drawings, T3DShader::MaxPasses);
    EXPECT_FALSE(shader.ShaderActive());
    EXPECT_FALSE(f.buffer.Rendering());
    EXPECT_EQ(gl::ContexteGlCore().vCurrentGLContext, nullptr) << "released";
  }
  shader.SetEnabled(false);
  plane->drawings = 0;
  ASSERT_TRUE(f.buffer.RenderAndReadBack(rgba));
  EXPECT_EQ(plane->drawings, 1);
  EXPECT_EQ(scenetest::Pixel(rgba, 32, 16, 12), (std::array<int, 4>{0, 255, 0, 255}));
}
