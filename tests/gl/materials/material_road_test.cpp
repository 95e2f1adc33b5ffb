// The 3D view's materials on llvmpipe: a wall material linked to "Dessous"
// leaves OpenGL's front material as the view's table says; the library
// material's disabled texture exists, uploaded, and is bound nowhere; and a
// quad drawn with it under one white light has, at its centre, the colour
// of the fixed-function lighting formula computed here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gl/core/state_cache.h"
#include "gl/materials/material_library.h"
#include "tests/gl/materials/current_context.h"
#include "tests/gl/materials/material_support.h"

using namespace gl;
using testsupport::Bytes;

namespace {

constexpr int kSide = 32;

// The wall's material as the view links it.
struct TWall {
  T3DMaterialLibrary library;
  T3DMaterial material;
  TWall() {
    testsupport::FillViewLibrary(library);
    material.SetMaterialLibrary(&library);
    material.SetLibMaterialName("Dessous");
  }
};

}  // namespace

TEST(ViewMaterialsOnLlvmpipe, DessousSetsTheFrontMaterialAndUploadsItsTexture) {
  CONTEXT_OR_SKIP(c);
  TWall wall;
  ASSERT_TRUE(wall.material.MaterialIsLinkedToLib());
  c.rci.BufferLighting = true;
  c.rci.BufferDepthTest = true;
  wall.material.Apply(c.rci);
  EXPECT_FALSE(wall.material.UnApply(c.rci));

  struct Colour {
    GLenum name;
    TVector4f expected;
  };
  const Colour colours[] = {{GL_AMBIENT, Bytes(59, 53, 30)},
                            {GL_DIFFUSE, Bytes(93, 103, 36)},
                            {GL_EMISSION, Bytes(156, 140, 67)},
                            {GL_SPECULAR, Bytes(12, 16, 20)}};
  for (const Colour& k : colours) {
    GLfloat read[4] = {};
    c.GL().GetMaterialfv(GL_FRONT, k.name, read);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(read[i], (&k.expected.X)[i], 1e-6) << k.name << " " << i;
  }

  T3DTexture& texture = wall.library.LibMaterialByName("Dessous")->Material().Texture();
  EXPECT_TRUE(texture.Disabled());
  const GLuint name = texture.TextureHandle().Handle();
  ASSERT_GT(name, 0u);
  EXPECT_TRUE(c.GL().IsTexture(name));
  for (GLenum unit : {GL_TEXTURE0, GL_TEXTURE1}) {
    c.GL().ActiveTexture(unit);
    GLint bound = -1;
    c.GL().GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0) << unit;
    EXPECT_FALSE(c.GL().IsEnabled(GL_TEXTURE_2D)) << unit;
  }
  c.GL().ActiveTexture(GL_TEXTURE0);
  c.GL().BindTexture(GL_TEXTURE_2D, name);
  GLint width = -1, height = -1;
  c.GL().GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  c.GL().GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  c.GL().BindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 64);
}

TEST(ViewMaterialsOnLlvmpipe, LitQuadHasTheColourOfTheLightingFormula) {
  CONTEXT_OR_SKIP(c, kSide, kSide);
  TWall wall;
  T3DExtensionsAndEntryPoints& g = c.GL();
  g.Viewport(0, 0, kSide, kSide);
  g.MatrixMode(GL_PROJECTION);
  g.LoadIdentity();
  g.MatrixMode(GL_MODELVIEW);
  g.LoadIdentity();
  g.ClearColor(0, 0, 0, 1);
  g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // One white light (OpenGL's light 0: diffuse and specular white, ambient
  // black), directional, in the eye's space.
  const TVector4f lightDirection = {0, 0.8f, 0.6f, 0};
  g.Lightfv(GL_LIGHT0, GL_POSITION, &lightDirection.X);
  c.States().SetLightEnabling(0, true);

  c.rci.BufferLighting = true;
  wall.material.Apply(c.rci);
  g.Begin(GL_QUADS);
  g.Normal3f(0, 0, 1);
  g.Vertex3f(-1, -1, 0);
  g.Vertex3f(1, -1, 0);
  g.Vertex3f(1, 1, 0);
  g.Vertex3f(-1, 1, 0);
  g.End();
  EXPECT_FALSE(wall.material.UnApply(c.rci));
  g.Finish();

  // emission + scene ambient (0.2) × ambient + N·L × diffuse + specular
  // (shininess 0: the specular factor is 1 wherever N·L > 0).
  const TVector4f emission = Bytes(156, 140, 67), ambient = Bytes(59, 53, 30);
  const TVector4f diffuse = Bytes(93, 103, 36), specular = Bytes(12, 16, 20);
  const float nDotL = 0.6f;
  uint8_t pixel[4] = {};
  g.ReadPixels(kSide / 2, kSide / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  for (int i = 0; i < 3; ++i) {
    const float value = (&emission.X)[i] + 0.2f * (&ambient.X)[i] + nDotL * (&diffuse.X)[i] + (&specular.X)[i];
    const double expected = std::min(1.0f, value) * 255.0;
    EXPECT_NEAR(pixel[i], expected, 2.0) << "channel " << i;
  }
}
